// The boot-logo loader's stand-in (BootLogoLoader.h): an in-process server
// of one class, registered by its DllRegisterServer.
#include "BootLogoLoader.h"

#include <cstring>
#include <memory>

#include "KVTSkinManager.h"
#include "Platform.h"

namespace {

// Shared by all loader objects of this module: each operation records its call here and asks here
// which failure to play. Only the opened package's path is kept per object.
CBootLogoState g_state;

struct FileCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, FileCloser>;

FileHandle OpenForReading(LPCWSTR path) {
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // INVALID_HANDLE_VALUE is not null, so it is mapped to null here; unique_ptr then skips
    // CloseHandle and callers can simply test the handle.
    return FileHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// The image count of a skin package (docs/formats.md: "KSKN", version 1 or
// 2, the count), or -1 when the file is none.
int PackageImageCount(LPCWSTR path) {
    FileHandle file = OpenForReading(path);
    BYTE head[12];
    DWORD read = 0;
    // A file shorter than the 12-byte head reads fewer bytes and is rejected before the head is
    // looked at.
    if (!file || !ReadFile(file.get(), head, sizeof head, &read, nullptr) || read != sizeof head ||
        std::memcmp(head, "KSKN", 4) != 0)
        return -1;
    int32_t version = 0, count = 0;
    std::memcpy(&version, head + 4, 4);
    std::memcpy(&count, head + 8, 4);
    // Zero images is a valid count, so callers test for a negative result. Version 2 with count 5
    // gives 5; version 3 gives -1.
    return (version == 1 || version == 2) && count >= 0 ? count : -1;
}

// A file that cannot be opened and an empty one both give no bytes, which HandOut turns into
// E_FAIL.
std::vector<BYTE> FileBytes(LPCWSTR path) {
    FileHandle file = OpenForReading(path);
    std::vector<BYTE> bytes;
    if (!file) return bytes;
    BYTE chunk[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
}

// Appends the low bytes of the value, lowest first: 0x4D42 in 2 bytes becomes 0x42, 0x4D, the
// letters "BM".
void Put(std::vector<BYTE>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// The image as an uncompressed 16-bit (RGB555) BMP, rows bottom-up as the
// image keeps them; empty when its pixels cannot be read.
std::vector<BYTE> ImageBmp(IKVTImage& image) {
    void* bits = nullptr;
    DWORD desc[4] = {};
    std::vector<BYTE> bmp;
    if (image.GetBits(&bits, desc) != S_OK || !bits) return bmp;
    const uint32_t width = desc[0], height = desc[1], stride = desc[2];
    // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 6 bytes and takes 8. With a
    // height of 2 the file is 54 + 16 = 70 bytes.
    const uint32_t row = (width * 2 + 3) & ~3u, header = 14 + 40;
    Put(bmp, 0x4D42, 2);
    Put(bmp, header + row * height, 4);
    Put(bmp, 0, 4);
    Put(bmp, header, 4);
    Put(bmp, 40, 4);
    Put(bmp, width, 4);
    // A positive height declares the rows bottom-up, so they can be copied below in the order they
    // are stored.
    Put(bmp, height, 4);
    Put(bmp, 1, 2);
    Put(bmp, 16, 2);
    // Compression, image size, both resolutions and both colour counts. Compression 0 at 16 bits
    // means RGB555 without colour masks.
    for (int i = 0; i < 6; ++i) Put(bmp, 0, 4);
    const BYTE* pixels = static_cast<const BYTE*>(bits);
    for (uint32_t y = 0; y < height; ++y) {
        // The image's stride may differ from the BMP's row length, so only the pixels are copied
        // and the padding is added separately.
        bmp.insert(bmp.end(), pixels + y * stride, pixels + y * stride + width * 2);
        bmp.resize(bmp.size() + (row - width * 2), 0);
    }
    return bmp;
}

// GetLogoData depends on an earlier successful OpenLogoPackage on the same object; LoadLogoData
// and WriteBootLogo need no open package.
class CBootLogoLoader : public plat::RefCounted<IBootLogoLoader> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_IBootLogoLoader, static_cast<IBootLogoLoader*>(this)}});
    }

    HRESULT OpenLogoPackage(LPCWSTR lpszPath, int* pnSecond, int* pnCount) override {
        // Recorded before any check, so refused calls show up in the state too.
        g_state.Record({BootLogoOp::OpenLogoPackage, lpszPath ? lpszPath : u""});
        // The file must be a valid package even when the state sets the count: a LogoCount() of 0
        // or more only replaces the number reported.
        const int nCount = lpszPath ? PackageImageCount(lpszPath) : -1;
        if (nCount < 0 || !pnCount || g_state.FailureOf(BootLogoOp::OpenLogoPackage) != BootLogoFailure::None)
            return E_FAIL;
        // Reached only on success, so after a failed open GetLogoData still serves the package
        // opened before.
        m_strPackage = lpszPath;
        *pnCount = g_state.LogoCount() < 0 ? nCount : g_state.LogoCount();
        if (pnSecond) *pnSecond = 1;
        return S_OK;
    }

    HRESULT LoadLogoData(BYTE** ppData, LPCWSTR lpszPicture, int* pnSize) override {
        return HandOut(BootLogoOp::LoadLogoData, lpszPicture ? lpszPicture : u"", 0,
                       lpszPicture ? FileBytes(lpszPicture) : std::vector<BYTE>(), ppData, pnSize);
    }

    HRESULT GetLogoData(BYTE** ppData, int nIndex, int* pnSize) override {
        std::vector<BYTE> bmp;
        plat::ComPtr<IKSkinMager> skins;
        plat::ComPtr<IKVTImage> image;
        // Any step that fails leaves bmp empty, and HandOut then records the call and returns
        // E_FAIL. The index is left for LoadImageAt to judge.
        if (!m_strPackage.empty() &&
            CoCreateInstance(CLSID_KSkinManger, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, skins.PutVoid()) ==
                S_OK &&
            skins->LoadImageAt(m_strPackage.c_str(), nIndex, image.Put()) == S_OK && image)
            bmp = ImageBmp(*image.Get());
        return HandOut(BootLogoOp::GetLogoData, u"", nIndex, std::move(bmp), ppData, pnSize);
    }

    HRESULT WriteBootLogo(int nKind, BYTE* pData, int nSize) override {
        g_state.Record({BootLogoOp::WriteBootLogo, u"", nKind, pData, nSize});
        if (!pData || nSize <= 0 || g_state.FailureOf(BootLogoOp::WriteBootLogo) != BootLogoFailure::None)
            return E_FAIL;
        // The state gets its own copy of the bytes; the caller's array is neither kept nor freed.
        g_state.SetBootLogo(std::vector<BYTE>(pData, pData + nSize));
        return S_OK;
    }

private:
    // Hands the bytes out as a new[] array as the operation's failure says;
    // E_FAIL with nothing handed out when there are none.
    static HRESULT HandOut(BootLogoOp op, const std::u16string& path, int nValue, std::vector<BYTE> bytes,
                           BYTE** ppData, int* pnSize) {
        BootLogoCall call{op, path, nValue};
        const BootLogoFailure failure = g_state.FailureOf(op);
        HRESULT hr = E_FAIL;
        // Without both out pointers nothing is written and the result stays E_FAIL, but the call
        // is still recorded.
        if (ppData && pnSize) {
            *ppData = nullptr;
            *pnSize = 0;
            // For 70 bytes, Result gives E_FAIL, null and 0; NullData gives S_OK and size 70 with
            // a null pointer; ZeroSize gives S_OK and a filled array with size 0.
            if (!bytes.empty() && failure != BootLogoFailure::Result) {
                if (failure != BootLogoFailure::NullData) {
                    *ppData = new BYTE[bytes.size()];
                    // The array now belongs to the caller, who has to release it with delete[].
                    std::memcpy(*ppData, bytes.data(), bytes.size());
                }
                *pnSize = failure == BootLogoFailure::ZeroSize ? 0 : static_cast<int>(bytes.size());
                hr = S_OK;
            }
            call.pData = *ppData;
            call.nSize = *pnSize;
        }
        // Recorded last, so that the entry holds the pointer and size the caller really received.
        g_state.Record(call);
        return hr;
    }

    // Empty until the first successful open, which makes GetLogoData fail.
    std::u16string m_strPackage;  // the package opened last
};

}  // namespace

KVT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::ServeClassObject<plat::ClassFactoryOf<CBootLogoLoader>>(CLSID_BootLogoLoader, clsid, riid, ppv);
}

KVT_EXPORT HRESULT DllRegisterServer() {
    return PlatRegisterInprocServer(CLSID_BootLogoLoader, BOOTLOGO_PROGID,
                                    reinterpret_cast<const void*>(&DllRegisterServer));
}

#ifdef BOOTLOGO_LOADER_CONTROL
// Points at the module's own global, so the caller must not free it or use it after the module is
// unloaded.
KVT_EXPORT CBootLogoState* BootLogoLoaderState() { return &g_state; }
#endif
