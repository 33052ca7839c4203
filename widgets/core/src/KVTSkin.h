// The skin manager binding and the drawing state shared by every control of
// this library: the hue by which images and text colours are turned
// (KVTSkinBinding.h), and the text direction.
#pragma once

#include "KVTSkinBinding.h"

// Loads image nId of the skin package into *pp (releasing what *pp held) and
// turns it by the library hue. Returns the manager's result, or 1 without one.
HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp);
HRESULT CreateSkinDIB(int nWidth, int nHeight, HBITMAP* phBitmap, void** ppBits);

// Sets the text colour turned by the library hue; returns the previous colour
// turned back.
COLORREF SetHueTextColor(HDC hdc, COLORREF cr);
// Applies the library text direction to a DrawTextW format.
UINT AdjustTextFormat(UINT uFormat);

int GetTextDirection();
void SetTextDirection(int nDirection);

// Forgets the binding, the hue and the text direction (a fresh library).
void ResetSkinState();
