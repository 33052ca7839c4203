#include "SkinManager.h"

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "Hue.h"
#include "KVTHelpers.h"
#include "KVTImage.h"
#include "SkinPackage.h"
#include "plat/Debug.h"
#include "plat/File.h"
#include "plat/Gdi.h"
#include "plat/HostFile.h"
#include "plat/WStr.h"

namespace kskin {

namespace {

// The result of every operation that cannot give what was asked for.
constexpr HRESULT kFailed = 1;
constexpr COLORREF kKey = 0xFF00FF;

// A package read once, with the pictures of it decoded so far: each entry is
// decoded at its first load and then shared by every image loaded from it.
// A picture once decoded is never replaced, so later loads read it without
// the lock.
class PackageImages {
public:
    explicit PackageImages(std::shared_ptr<const SkinPackage> package)
        : m_package(std::move(package)), m_decoded(m_package->Count()) {}

    const SkinPackage& Package() const { return *m_package; }

    std::shared_ptr<const DecodedPicture> Picture(const SkinEntry& entry) {
        Decoded& slot = m_decoded[m_package->PositionOf(entry)];
        if (slot.ready.load(std::memory_order_acquire)) return slot.picture;
        std::lock_guard<std::mutex> g(m_lock);
        if (!slot.picture) {
            slot.picture = DecodedPicture::Decode(m_package->Data(entry), entry.size);
            slot.ready.store(slot.picture != nullptr, std::memory_order_release);
        }
        return slot.picture;
    }

private:
    struct Decoded {
        std::atomic<bool> ready{false};  // picture is set and stays
        std::shared_ptr<const DecodedPicture> picture;
    };

    const std::shared_ptr<const SkinPackage> m_package;
    std::mutex m_lock;
    std::vector<Decoded> m_decoded;  // by entry position
};

// What a skin path holds: a package (null when damaged), or else the bytes of
// a file that may be a picture.
struct SkinSource {
    bool isPackage = false;
    std::shared_ptr<PackageImages> package;
    std::vector<uint8_t> picture;
};

SkinSource PackageSource(std::shared_ptr<PackageImages> package) {
    SkinSource source;
    source.isPackage = true;
    source.package = std::move(package);
    return source;
}

struct CachedPackage {
    off_t size;
    struct timespec modified;
    std::shared_ptr<PackageImages> package;
};

bool SameStamp(const CachedPackage& c, const struct stat& st) {
    return c.size == st.st_size && c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// A skin name or unit path and the package found for it in a file check scope.
struct NamedPackage {
    std::u16string name;
    std::shared_ptr<PackageImages> package;
};

// The packages read, by host path, and those found in the current file check
// scope (a page's few skins) by the names they were asked by and their unit
// paths: a bare name and the program folder's path of it find the one look.
class Packages {
public:
    // The package found for a name or path in the scope, or null.
    std::shared_ptr<PackageImages> Found(uint64_t scope, std::u16string_view name) {
        std::lock_guard<std::mutex> g(m_lock);
        if (m_namedIn == scope)
            for (const NamedPackage& n : m_named)
                if (Same(n.name, name)) return n.package;
        return nullptr;
    }

    // The package kept for a host file of that size and time (null for a
    // damaged one), or nothing; remembered in the scope for the name and path.
    std::optional<std::shared_ptr<PackageImages>> Kept(uint64_t scope, const std::string& host,
                                                       const struct stat& st, std::u16string_view name,
                                                       std::u16string_view path) {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_cache.find(host);
        if (it == m_cache.end() || !SameStamp(it->second, st)) return std::nullopt;
        Remember(scope, name, path, it->second.package);
        return it->second.package;
    }

    // A package just read (null when damaged), kept and remembered.
    void Keep(uint64_t scope, const std::string& host, const struct stat& st, std::u16string_view name,
              std::u16string_view path, const std::shared_ptr<PackageImages>& package) {
        std::lock_guard<std::mutex> g(m_lock);
        m_cache[host] = {st.st_size, st.st_mtim, package};
        Remember(scope, name, path, package);
    }

    // Remembers a package the path found under one more name.
    void Remember(uint64_t scope, std::u16string_view name, const std::shared_ptr<PackageImages>& package) {
        std::lock_guard<std::mutex> g(m_lock);
        Remember(scope, name, {}, package);
    }

private:
    // Equal texts (only equality is asked: their bytes compare alike).
    static bool Same(const std::u16string& a, std::u16string_view b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }

    // Under the lock: name and path (when not empty) find the package for the
    // rest of the scope.
    void Remember(uint64_t scope, std::u16string_view name, std::u16string_view path,
                  const std::shared_ptr<PackageImages>& package) {
        if (scope == 0 || !package) return;
        if (m_namedIn != scope) m_named.clear();
        m_namedIn = scope;
        for (std::u16string_view n : {name, path})
            if (!n.empty()) m_named.push_back({std::u16string(n), package});
    }

    std::mutex m_lock;
    std::map<std::string, CachedPackage> m_cache;  // by host path
    uint64_t m_namedIn = 0;                        // the scope m_named was found in
    std::vector<NamedPackage> m_named;
};

// A skin file's bytes: a package, or a picture the unit takes, told by its
// first bytes before the rest is read (a huge picture on the card is never
// read); false for anything else, and for what is no regular file.
bool ReadSkinFile(const std::string& host, uint64_t size, std::vector<uint8_t>& bytes) {
    constexpr size_t kHead = 32, kMostPackageBytes = size_t{64} << 20;
    std::vector<uint8_t> head;
    if (!PlatReadHostFileStart(host, kHead, head)) return false;
    const bool package = LooksLikePackage(head);
    if (!package && !PlatPictureFits(head.data(), head.size(), size)) {
        NKDbgPrintfW(u"SkinManager: %S is no picture the unit takes (too large, or no PNG or BMP): left out\r\n",
                     host.c_str());
        return false;
    }
    return PlatReadHostFile(host, package ? kMostPackageBytes : kPlatMostPictureBytes, bytes);
}

// Opens a skin file: a bare name is a file of the program folder, as pages
// name their skins. Packages are read once and kept, with their decoded
// pictures, while the file stays the same (size and modification time, as
// the platform's case-blind look-up keeps them while nothing on the file's
// way changes); threads may load at once. In a file check scope
// (plat/File.h) a name or path once found is not looked up again.
SkinSource Open(LPCWSTR skin) {
    static Packages packages;
    SkinSource source;
    const uint64_t scope = PlatFileCheckScope();
    if (scope != 0 && skin)
        if (auto package = packages.Found(scope, skin)) return PackageSource(std::move(package));
    const std::u16string path = ProgramFilePath(skin);
    if (path.empty()) return source;
    // A bare name's path may have been found by itself.
    const std::u16string_view pathName = path == skin ? std::u16string_view() : std::u16string_view(path);
    if (scope != 0 && !pathName.empty())
        if (auto package = packages.Found(scope, pathName)) {
            packages.Remember(scope, skin, package);
            return PackageSource(std::move(package));
        }
    std::string host;
    struct stat st {};
    if (!PlatHostFileStatus(path.c_str(), host, st) || !S_ISREG(st.st_mode)) return source;
    if (auto package = packages.Kept(scope, host, st, skin, pathName)) return PackageSource(std::move(*package));
    std::vector<uint8_t> bytes;
    if (!ReadSkinFile(host, static_cast<uint64_t>(st.st_size), bytes)) return source;
    if (!LooksLikePackage(bytes)) {
        source.picture = std::move(bytes);
        return source;
    }
    std::shared_ptr<PackageImages> package;  // none for a damaged package
    if (auto parsed = SkinPackage::Parse(std::move(bytes))) package = std::make_shared<PackageImages>(parsed);
    packages.Keep(scope, host, st, skin, pathName, package);
    return PackageSource(std::move(package));
}

HRESULT ImageOf(std::shared_ptr<const DecodedPicture> picture, IKVTImage** out, bool keepsColour = false) {
    if (!picture) return kFailed;
    *out = CKVTImage::FromPicture(std::move(picture), keepsColour);
    return *out ? S_OK : kFailed;
}

HRESULT LoadEntry(const SkinSource& source, const SkinEntry* entry, IKVTImage** out) {
    if (!entry) return kFailed;
    return ImageOf(source.package->Picture(*entry), out, entry->keepsColour);
}

}  // namespace

HRESULT CKSkinManager::QueryInterface(REFIID riid, void** ppv) {
    return plat::AnswerInterface(riid, ppv,
                                 {{IID_IKSkinMager, static_cast<IKSkinMager*>(this)},
                                  {IID_IColorConverter, static_cast<IColorConverter*>(this)}});
}

HRESULT CKSkinManager::LoadImage(LPCWSTR skin, int id, IKVTImage** out) {
    if (!out) return kFailed;
    *out = nullptr;
    SkinSource source = Open(skin);
    if (source.package) return LoadEntry(source, source.package->Package().ById(id), out);
    if (source.isPackage || id != 0 || source.picture.empty()) return kFailed;
    return ImageOf(DecodedPicture::Decode(source.picture.data(), source.picture.size()), out);
}

HRESULT CKSkinManager::LoadImageAt(LPCWSTR skin, int position, IKVTImage** out) {
    if (!out) return kFailed;
    *out = nullptr;
    SkinSource source = Open(skin);
    if (source.package)
        return position < 0 ? kFailed : LoadEntry(source, source.package->Package().At(static_cast<size_t>(position)), out);
    return position == 0 ? LoadImage(skin, 0, out) : kFailed;
}

HRESULT CKSkinManager::GetImageCount(LPCWSTR skin, int* count) {
    if (!count) return kFailed;
    *count = 0;
    SkinSource source = Open(skin);
    if (source.package) {
        *count = static_cast<int>(source.package->Package().Count());
        return S_OK;
    }
    if (source.isPackage || source.picture.empty()) return kFailed;
    HBITMAP bitmap = PlatDecodePicture(source.picture.data(), source.picture.size(), nullptr);
    if (!bitmap) return kFailed;
    DeleteObject(bitmap);
    *count = 1;
    return S_OK;
}

HRESULT CKSkinManager::FindImage(LPCWSTR skin, LPCWSTR name, int* id) {
    if (!id) return kFailed;
    *id = -1;
    SkinSource source = Open(skin);
    const SkinEntry* entry = source.package && name ? source.package->Package().ByName(PlatToUtf8(name)) : nullptr;
    if (!entry) return kFailed;
    *id = entry->id;
    return S_OK;
}

HRESULT CKSkinManager::CreateImage(IKVTImage** out, int width, int height, WORD bitsPerPixel, BOOL useKey,
                                   COLORREF key, BOOL, WORD, BOOL) {
    if (!out) return kFailed;
    *out = bitsPerPixel == 16 ? CKVTImage::CreateBlank(width, height, key, useKey != FALSE) : nullptr;
    return *out ? S_OK : kFailed;
}

HRESULT CKSkinManager::DrawHelper(int width, int height, HBITMAP* bitmap, void** bits) {
    if (!bitmap || !bits) return kFailed;
    *bitmap = PlatCreateDib16(width, height, bits);
    return *bitmap ? S_OK : kFailed;
}

HRESULT CKSkinManager::CreateDIBImage(int width, int height, HBITMAP* bitmap, IKVTImage** out, void** bits) {
    if (!bitmap || !out || !bits) return kFailed;
    *bitmap = nullptr;
    *bits = nullptr;
    CKVTImage* image = CKVTImage::CreateBlank(width, height, kKey, true);
    *out = image;
    if (!image) return kFailed;
    DWORD description[4];
    image->GetBitmap(bitmap);
    image->GetBits(bits, description);
    return S_OK;
}

HRESULT CKSkinManager::TurnColorHue(COLORREF colour, COLORREF* out, int hue) {
    if (!out) return E_POINTER;
    *out = TurnHue(colour, hue);
    return S_OK;
}

}  // namespace kskin
