/*
 * Brings up the skin manager, registering its module before creating it, and applies the library
 * hue to loaded images and text colours.
 */
#include "KVTImageSkin.h"

#include "KVTComObject.h"

int CreateSkinManager() {
    RegisterComDll(KSKINMANGER_DLL);
    CreateSkinManagerByProgId();
    return 1;
}

HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp) { return LoadHuedSkinImage(lpstrKSkin, nId, pp); }

COLORREF SetHueTextColor(HDC hdc, COLORREF cr) {
    int nHue = GetLibraryHue();
    COLORREF crOld = ::SetTextColor(hdc, TurnColorHue(cr, nHue));
    return TurnColorHue(crOld, 360 - nHue % 360);
}
