/*
 * Binds the library's skin manager on first use and routes image loading, image creation and hue
 * changes through it. SkinManager() is the gate: it runs Bind() until one attempt has been made,
 * and later calls read the atomics without the lock.
 */
#include "KVTSkinBinding.h"

#include <atomic>
#include <mutex>

namespace {

// The skin manager and its colour converter, held while the library is
// loaded. Bound once under the lock; afterwards read without it.
struct SkinBinding {
    ~SkinBinding() { Drop(); }
    void Drop() {
        bBound = false;
        if (IColorConverter* p = pConverter.exchange(nullptr)) p->Release();
        if (IKSkinMager* p = pManager.exchange(nullptr)) p->Release();
    }
    std::atomic<IKSkinMager*> pManager{nullptr};
    std::atomic<IColorConverter*> pConverter{nullptr};
    std::atomic<bool> bBound{false};  // set after the first binding attempt, successful or not
};

std::mutex g_bindLock;
SkinBinding g_binding;
std::atomic<int> g_nHue{0};

// The manager being bound, set by CreateSkinManagerByProgId.
IKSkinMager* g_pBinding = nullptr;

void Bind() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    // Checked again under the lock, since two threads may both have found bBound false.
    if (g_binding.bBound) return;
    g_pBinding = nullptr;
    // Runs with g_bindLock held, so it must not call SkinManager(), which would lock the same
    // mutex again.
    CreateSkinManager();
    IColorConverter* pConverter = nullptr;
    if (g_pBinding &&
        FAILED(g_pBinding->QueryInterface(IID_IColorConverter, reinterpret_cast<void**>(&pConverter))))
        pConverter = nullptr;
    g_binding.pConverter = pConverter;
    g_binding.pManager = g_pBinding;
    g_pBinding = nullptr;
    // Set last, so that a thread seeing it true also finds both pointers stored.
    g_binding.bBound = true;
}

}  // namespace

IKSkinMager* SkinManager() {
    if (!g_binding.bBound) Bind();
    // No reference is added: the binding keeps ownership, and callers must not release the
    // pointer.
    return g_binding.pManager;
}

void CreateSkinManagerByProgId() {
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, reinterpret_cast<void**>(&g_pBinding));
}

HRESULT LoadHuedSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp) {
    IKSkinMager* pManager = SkinManager();
    // The result 1 passes SUCCEEDED, so callers should check the image itself.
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
    // Called first because it also binds the converter read below.
    if (!SkinManager()) return cr;
    IColorConverter* pConverter = g_binding.pConverter;
    COLORREF crOut = cr;
    if (pConverter) pConverter->TurnColorHue(cr, &crOut, nHue);
    return crOut;
}

int GetLibraryHue() { return g_nHue; }
void SetLibraryHue(int nHue) { g_nHue = nHue; }

void ResetSkinBinding() {
    std::lock_guard<std::mutex> guard(g_bindLock);
    // Clears bBound too, so the next use binds afresh.
    g_binding.Drop();
    g_nHue = 0;
}
