// The skin manager binding and the hue of one control library. Each library
// compiles its own copy, so the two libraries never share a manager or a hue.
//
// The skin manager is bound once, at the first call that needs it; a failed
// binding is not retried, and every later call then finds no manager. The
// manager is released when the library is unloaded.
#pragma once

#include "KVTSkinManager.h"
#include "Platform.h"

// The library's binding steps; each library defines its own. Returns 1.
int CreateSkinManager();
// The step both libraries end with: the manager created by its program id
// "KSkinManger.Object".
void CreateSkinManagerByProgId();

// Image nId of the skin package into *pp (which must be empty), turned by the
// library hue. Returns the manager's result, or 1 without one.
HRESULT LoadHuedSkinImage(const WCHAR* lpstrKSkin, int nId, IKVTImage** pp);
// A blank image of the given size (the further values as IKSkinMager::CreateImage).
HRESULT CreateSkinImage(IKVTImage** pp, int nWidth, int nHeight);
// The bound manager, or null.
IKSkinMager* SkinManager();

// The colour turned by hue degrees; the colour unchanged without a manager.
COLORREF TurnColorHue(COLORREF cr, int nHue);

int GetLibraryHue();
void SetLibraryHue(int nHue);

// Forgets the binding and the hue (a fresh library).
void ResetSkinBinding();
