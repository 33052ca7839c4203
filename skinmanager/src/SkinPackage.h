// Skin packages (.KSkin): an ordered set of PNG images, each with an id and
// an optional name. The layout is described in docs/formats.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kskin {

struct SkinEntry {
    int32_t id = 0;
    std::string name;  // UTF-8, may be empty
    uint32_t offset = 0;
    uint32_t size = 0;
    bool keepsColour = false;  // its colours carry a meaning: no skin colour turns them
};

// A package read into memory and checked: every entry lies inside the data.
class SkinPackage {
public:
    // Null for data that is not a complete package.
    static std::shared_ptr<const SkinPackage> Parse(std::vector<uint8_t> bytes);

    size_t Count() const { return m_entries.size(); }
    const SkinEntry* At(size_t position) const { return position < m_entries.size() ? &m_entries[position] : nullptr; }
    // The position of one of this package's entries.
    size_t PositionOf(const SkinEntry& entry) const { return static_cast<size_t>(&entry - m_entries.data()); }
    // The first entry of the id.
    const SkinEntry* ById(int32_t id) const;
    const SkinEntry* ByName(const std::string& name) const;
    const uint8_t* Data(const SkinEntry& entry) const { return m_bytes.data() + entry.offset; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<SkinEntry> m_entries;
    std::vector<std::pair<int32_t, uint32_t>> m_byId;  // (id, position), sorted
};

// What goes into a package: its PNG data with id and name.
struct SkinImage {
    int32_t id = 0;
    std::string name;
    std::vector<uint8_t> png;
    bool keepsColour = false;
};

// The bytes of a package with the images in the given order.
std::vector<uint8_t> BuildPackage(const std::vector<SkinImage>& images);

// True when the data starts like a package (whether or not it is complete).
bool LooksLikePackage(const std::vector<uint8_t>& bytes);

}  // namespace kskin
