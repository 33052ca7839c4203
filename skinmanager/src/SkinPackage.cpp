/*
 * Reads and writes skin packages: a 16-byte header, a table of fixed-size entries, then names and
 * picture data, with numbers stored low byte first. Parse checks the header and each entry's
 * ranges before it hands out a package, so later look-ups and data access use the offsets without
 * checking again. BuildPackage writes version 2, while Parse also takes version 1.
 */
#include "SkinPackage.h"

#include <algorithm>
#include <cstring>

namespace kskin {

namespace {

constexpr char kMagic[4] = {'K', 'S', 'K', 'N'};
// Version 1's entries lack the flags word of version 2's.
constexpr uint32_t kFirstVersion = 1, kVersion = 2;
constexpr size_t kHeaderSize = 16;
constexpr size_t kFirstEntrySize = 20, kEntrySize = 24;
// An entry's flag: the picture keeps its colours whatever the skin colour.
constexpr uint32_t kKeepsColour = 1;

// The top byte is widened first: shifted as a signed int, a value of 128 or more would reach the
// sign bit.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

void Write32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// True when [offset, offset + size) lies within limit.
bool Inside(uint64_t offset, uint64_t size, uint64_t limit) { return offset <= limit && size <= limit - offset; }

}  // namespace

bool LooksLikePackage(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::shared_ptr<const SkinPackage> SkinPackage::Parse(std::vector<uint8_t> bytes) {
    if (bytes.size() < kHeaderSize || !LooksLikePackage(bytes)) return nullptr;
    const uint8_t* p = bytes.data();
    const uint32_t version = Read32(p + 4), count = Read32(p + 8), total = Read32(p + 12);
    if ((version != kFirstVersion && version != kVersion) || total != bytes.size()) return nullptr;
    const size_t entrySize = version == kVersion ? kEntrySize : kFirstEntrySize;
    // The product is taken in 64 bits, so a huge count cannot wrap and pass. This also bounds the
    // reserves below: 64 bytes leave 48 after the header, room for two version 2 entries, and a
    // count of 3 is refused.
    if (!Inside(kHeaderSize, static_cast<uint64_t>(count) * entrySize, bytes.size())) return nullptr;

    auto package = std::shared_ptr<SkinPackage>(new SkinPackage);
    package->m_entries.reserve(count);
    package->m_byId.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = p + kHeaderSize + i * entrySize;
        SkinEntry entry;
        entry.id = static_cast<int32_t>(Read32(e));
        entry.offset = Read32(e + 4);
        entry.size = Read32(e + 8);
        const uint32_t nameOffset = Read32(e + 12), nameSize = Read32(e + 16);
        // The version test comes first because in version 1 the word at 20 already belongs to the
        // next entry or lies past the table.
        entry.keepsColour = version == kVersion && (Read32(e + 20) & kKeepsColour);
        if (!Inside(entry.offset, entry.size, bytes.size()) || !Inside(nameOffset, nameSize, bytes.size()))
            return nullptr;
        entry.name.assign(reinterpret_cast<const char*>(p + nameOffset), nameSize);
        package->m_byId.emplace_back(entry.id, i);
        package->m_entries.push_back(std::move(entry));
    }
    // Pairs order by id, then position, so entries sharing an id stay in table order.
    std::sort(package->m_byId.begin(), package->m_byId.end());
    package->m_bytes = std::move(bytes);
    return package;
}

const SkinEntry* SkinPackage::ById(int32_t id) const {
    // Position 0 is the lowest possible, so with id 7 at positions 1 and 3 the search lands on 1.
    const auto it = std::lower_bound(m_byId.begin(), m_byId.end(), std::make_pair(id, uint32_t{0}));
    return it != m_byId.end() && it->first == id ? &m_entries[it->second] : nullptr;
}

// Compares exact bytes in table order; an empty name finds nothing, though entries may be unnamed.
const SkinEntry* SkinPackage::ByName(const std::string& name) const {
    for (const auto& e : m_entries)
        if (!name.empty() && e.name == name) return &e;
    return nullptr;
}

std::vector<uint8_t> BuildPackage(const std::vector<SkinImage>& images) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    Write32(out, kVersion);
    Write32(out, static_cast<uint32_t>(images.size()));
    Write32(out, 0);  // total size, set at the end
    const size_t table = out.size();
    out.resize(table + images.size() * kEntrySize);
    for (size_t i = 0; i < images.size(); ++i) {
        const SkinImage& image = images[i];
        const size_t e = table + i * kEntrySize;
        Set32(out, e, static_cast<uint32_t>(image.id));
        // Offsets are the size just before each append: a single image with a 3-byte name has its
        // name at 40 and its picture at 43.
        Set32(out, e + 12, static_cast<uint32_t>(out.size()));
        Set32(out, e + 16, static_cast<uint32_t>(image.name.size()));
        Set32(out, e + 20, image.keepsColour ? kKeepsColour : 0);
        out.insert(out.end(), image.name.begin(), image.name.end());
        Set32(out, e + 4, static_cast<uint32_t>(out.size()));
        Set32(out, e + 8, static_cast<uint32_t>(image.png.size()));
        out.insert(out.end(), image.png.begin(), image.png.end());
    }
    // Must follow the last append, as Parse refuses a total other than the byte count.
    Set32(out, 12, static_cast<uint32_t>(out.size()));
    return out;
}

}  // namespace kskin
