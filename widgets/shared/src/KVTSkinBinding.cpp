#include "KVTSkinBinding.h"

#include <atomic>
#include <mutex>

namespace {

// The skin manager, held while the library is loaded.
struct SkinBinding {
    ~SkinBinding() { Drop(); }
    void Drop() {
        if (pManager) pManager->Release();
        pManager = nullptr;
        bBound = false;
    }
    IKSkinMager* pManager = nullptr;
    bool bBound = false;  // set at the first binding attempt, successful or not
};

std::mutex g_bindLock;
SkinBinding g_binding;
std::atomic<int> g_nHue{0};

}  // namespace

IKSkinMager* SkinManager() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    if (!g_binding.bBound) {
        g_binding.bBound = true;
        CreateSkinManager();
    }
    return g_binding.pManager;
}

void CreateSkinManagerByProgId() {
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, reinterpret_cast<void**>(&g_binding.pManager));
}

HRESULT LoadHuedSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager || !pp) return 1;
    HRESULT hr = pManager->LoadImage(lpstrKSkin, nId, pp);
    if (*pp) {
        plat::ComPtr<IImageColorChanger> pChanger;
        if (SUCCEEDED((*pp)->QueryInterface(IID_IImageColorChanger, pChanger.PutVoid())) && pChanger)
            pChanger->ChangeHue(g_nHue);
    }
    return hr;
}

HRESULT CreateSkinImage(IKVTImage** pp, int nWidth, int nHeight) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager) return 1;
    return pManager->CreateImage(pp, nWidth, nHeight, 16, 1, 0xFF00FF, 1, 32, 1);
}

COLORREF TurnColorHue(COLORREF cr, int nHue) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager) return cr;
    plat::ComPtr<IColorConverter> pConverter;
    COLORREF crOut = cr;
    if (SUCCEEDED(pManager->QueryInterface(IID_IColorConverter, pConverter.PutVoid())) && pConverter)
        pConverter->TurnColorHue(cr, &crOut, nHue);
    return crOut;
}

int GetLibraryHue() { return g_nHue; }
void SetLibraryHue(int nHue) { g_nHue = nHue; }

void ResetSkinBinding() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    g_binding.Drop();
    g_nHue = 0;
}
