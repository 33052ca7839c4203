/*
 * Passes image and bitmap requests to the skin manager, returning 1 when there is none, and
 * applies the library-wide hue and text direction to what controls draw.
 */
#include "KVTSkin.h"

#include <atomic>

namespace {

std::atomic<int> g_nTextDirection{0};

}  // namespace

int CreateSkinManager() {
    CreateSkinManagerByProgId();
    return 1;
}

HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp) {
    if (!SkinManager() || !pp) return 1;
    if (*pp) {
        (*pp)->Release();
        *pp = nullptr;
    }
    return LoadHuedSkinImage(lpstrKSkin, nId, pp);
}

HRESULT CreateSkinDIB(int nWidth, int nHeight, HBITMAP* phBitmap, void** ppBits) {
    IKSkinMager* pManager = SkinManager();
    if (!pManager) return 1;
    return pManager->DrawHelper(nWidth, nHeight, phBitmap, ppBits);
}

COLORREF SetHueTextColor(HDC hdc, COLORREF cr) {
    int nHue = GetLibraryHue();
    COLORREF crOld = ::SetTextColor(hdc, TurnColorHue(cr, nHue));
    // Turning by the rest of the circle undoes the hue: 90 is undone by 270, and 0 stays 0.
    return TurnColorHue(crOld, static_cast<int>((360u - static_cast<unsigned>(nHue)) % 360u));
}

UINT AdjustTextFormat(UINT uFormat) {
    int nDirection = g_nTextDirection;
    // DT_LEFT is 0, so left alignment shows as neither bit set. Direction 1 makes such text
    // right-aligned.
    if (!(uFormat & (DT_CENTER | DT_RIGHT)) && nDirection == 1) return uFormat + DT_RIGHT;
    if ((uFormat & DT_RIGHT) && nDirection == 2) return uFormat - DT_RIGHT;
    return uFormat;
}

int GetTextDirection() { return g_nTextDirection; }
void SetTextDirection(int nDirection) { g_nTextDirection = nDirection; }

void ResetSkinState() {
    ResetSkinBinding();
    g_nTextDirection = 0;
}
