#include "KVTSkin.h"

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
std::atomic<int> g_nTextDirection{0};

// The skin manager, binding it at the first call; null when binding failed.
IKSkinMager* SkinManager() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    if (!g_binding.bBound) {
        g_binding.bBound = true;
        CreateSkinManager();
    }
    return g_binding.pManager;
}

}  // namespace

int CreateSkinManager() {
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(u"KSkinManger.Object", &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, reinterpret_cast<void**>(&g_binding.pManager));
    return 1;
}

HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager || !pp) return 1;
    if (*pp) {
        (*pp)->Release();
        *pp = nullptr;
    }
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

HRESULT CreateSkinDIB(int nWidth, int nHeight, HBITMAP* phBitmap, void** ppBits) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager) return 1;
    return pManager->DrawHelper(nWidth, nHeight, phBitmap, ppBits);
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

COLORREF SetHueTextColor(HDC hdc, COLORREF cr) {
    int nHue = g_nHue;
    COLORREF crOld = ::SetTextColor(hdc, TurnColorHue(cr, nHue));
    return TurnColorHue(crOld, static_cast<int>((360u - static_cast<unsigned>(nHue)) % 360u));
}

UINT AdjustTextFormat(UINT uFormat) {
    int nDirection = g_nTextDirection;
    if (!(uFormat & (DT_CENTER | DT_RIGHT)) && nDirection == 1) return uFormat + DT_RIGHT;
    if ((uFormat & DT_RIGHT) && nDirection == 2) return uFormat - DT_RIGHT;
    return uFormat;
}

int GetLibraryHue() { return g_nHue; }
void SetLibraryHue(int nHue) { g_nHue = nHue; }
int GetTextDirection() { return g_nTextDirection; }
void SetTextDirection(int nDirection) { g_nTextDirection = nDirection; }

void ResetSkinState() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    g_binding.Drop();
    g_nHue = 0;
    g_nTextDirection = 0;
}
