// The skin manager object: loads images from skin packages and picture
// files, makes blank images and bitmaps, turns colours.
#pragma once

#include "KVTSkinManager.h"

namespace kskin {

class CKSkinManager final : public plat::RefCounted<IKSkinMager, IColorConverter> {
public:
    CKSkinManager() = default;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;

    // IKSkinMager
    HRESULT LoadImage(LPCWSTR skin, int id, IKVTImage** out) override;
    HRESULT CreateImage(IKVTImage** out, int width, int height, WORD bitsPerPixel, BOOL useKey, COLORREF key,
                        BOOL flag1, WORD alphaBits, BOOL flag2) override;
    HRESULT DrawHelper(int width, int height, HBITMAP* bitmap, void** bits) override;
    HRESULT GetImageCount(LPCWSTR skin, int* count) override;
    HRESULT LoadImageAt(LPCWSTR skin, int position, IKVTImage** out) override;
    HRESULT FindImage(LPCWSTR skin, LPCWSTR name, int* id) override;
    HRESULT CreateDIBImage(int width, int height, HBITMAP* bitmap, IKVTImage** out, void** bits) override;

    // IColorConverter
    HRESULT TurnColorHue(COLORREF colour, COLORREF* out, int hue) override;

private:
    ~CKSkinManager() = default;
};

}  // namespace kskin
