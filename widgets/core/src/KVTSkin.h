// The skin manager binding and the drawing state shared by every control of
// this library: the hue by which images and text colours are turned, and the
// text direction.
//
// The skin manager is bound once, at the first call that needs it; a failed
// binding is not retried, and every later call then finds no manager. The
// manager is released when the library is unloaded.
#pragma once

#include "KVTSkinManager.h"
#include "Platform.h"

// Binds the skin manager (program id "KSkinManger.Object"); returns 1.
int CreateSkinManager();

// Loads image nId of the skin package into *pp (releasing what *pp held) and
// turns it by the library hue. Returns the manager's result, or 1 without one.
HRESULT LoadSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp);
// A blank image of the given size (the further values as IKSkinMager::CreateImage).
HRESULT CreateSkinImage(IKVTImage** pp, int nWidth, int nHeight);
HRESULT CreateSkinDIB(int nWidth, int nHeight, HBITMAP* phBitmap, void** ppBits);

// The colour turned by hue degrees; the colour unchanged without a manager.
COLORREF TurnColorHue(COLORREF cr, int nHue);
// Sets the text colour turned by the library hue; returns the previous colour
// turned back.
COLORREF SetHueTextColor(HDC hdc, COLORREF cr);
// Applies the library text direction to a DrawTextW format.
UINT AdjustTextFormat(UINT uFormat);

int GetLibraryHue();
void SetLibraryHue(int nHue);
int GetTextDirection();
void SetTextDirection(int nDirection);

// Forgets the binding, the hue and the text direction (a fresh library).
void ResetSkinState();
