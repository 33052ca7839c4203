// The skin functions of this library over its own skin manager binding and
// hue (KVTSkinBinding.h). The binding registers the skin manager's module
// first, once per library load, whether or not it is registered already.
#pragma once

#include "KVTSkinBinding.h"

// Loads image nId of the skin package into *pp, turned by the library hue.
// *pp must be empty: callers release their previous image first. Returns the
// manager's result, or 1 without one.
HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp);
// Sets the text colour turned by the library hue; returns the previous colour
// turned back by 360 - (hue mod 360).
COLORREF SetHueTextColor(HDC hdc, COLORREF cr);
