#include "SkinManager.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "Hue.h"
#include "KVTHelpers.h"
#include "KVTImage.h"
#include "SkinPackage.h"
#include "plat/File.h"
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

struct CachedPackage {
    off_t size;
    struct timespec modified;
    std::shared_ptr<PackageImages> package;
};

bool SameStamp(const CachedPackage& c, const struct stat& st) {
    return c.size == st.st_size && c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Opens a skin file: a bare name is a file of the program folder, as pages
// name their skins. Packages are read once and kept, with their decoded
// pictures, while the file stays the same (size and modification time, as
// the platform's case-blind look-up keeps them while nothing on the file's
// way changes); threads may load at once. In a file check scope
// (plat/File.h) a name once found is not looked up again.
SkinSource Open(LPCWSTR skin) {
    static std::mutex lock;
    static std::map<std::string, CachedPackage> cache;  // by host path
    static uint64_t namedIn = 0;  // the file check scope the packages below were found in
    static std::map<std::u16string, std::shared_ptr<PackageImages>, std::less<>> named;  // by the name asked
    SkinSource source;
    const uint64_t scope = PlatFileCheckScope();
    // Under the lock: a package found, for the rest of the scope.
    auto found = [&](std::shared_ptr<PackageImages> package) {
        source.isPackage = true;
        source.package = std::move(package);
        if (scope == 0 || !source.package) return;
        if (namedIn != scope) named.clear();
        namedIn = scope;
        named.emplace(skin, source.package);
    };
    if (scope != 0 && skin) {
        std::lock_guard<std::mutex> g(lock);
        auto it = namedIn == scope ? named.find(std::u16string_view(skin)) : named.end();
        if (it != named.end()) {
            source.isPackage = true;
            source.package = it->second;
            return source;
        }
    }
    const std::u16string path = ProgramFilePath(skin);
    std::string host;
    struct stat st {};
    if (path.empty() || !PlatHostFileStatus(path.c_str(), host, st) || !S_ISREG(st.st_mode)) return source;
    {
        std::lock_guard<std::mutex> g(lock);
        auto it = cache.find(host);
        if (it != cache.end() && SameStamp(it->second, st)) {
            found(it->second.package);
            return source;
        }
    }
    std::ifstream in(host, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LooksLikePackage(bytes)) {
        source.picture = std::move(bytes);
        return source;
    }
    std::shared_ptr<PackageImages> package;  // none for a damaged package
    if (auto parsed = SkinPackage::Parse(std::move(bytes))) package = std::make_shared<PackageImages>(parsed);
    std::lock_guard<std::mutex> g(lock);
    cache[host] = {st.st_size, st.st_mtim, package};
    found(package);
    return source;
}

HRESULT ImageOf(std::shared_ptr<const DecodedPicture> picture, IKVTImage** out) {
    if (!picture) return kFailed;
    *out = CKVTImage::FromPicture(std::move(picture));
    return *out ? S_OK : kFailed;
}

HRESULT LoadEntry(const SkinSource& source, const SkinEntry* entry, IKVTImage** out) {
    if (!entry) return kFailed;
    return ImageOf(source.package->Picture(*entry), out);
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
