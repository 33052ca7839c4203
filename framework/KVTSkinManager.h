// The skin manager: an in-process COM server ("KVTSkinManger.dll", program id
// "KSkinManger.Object") that loads images from skin packages (.KSkin) and
// picture files, makes blank images, and turns colours by a hue angle.
//
// Images are 16 bits per pixel (RGB555, rows bottom-up, see plat/Gdi.h) with a
// key colour whose pixels are transparent (0xFF00FF for loaded images), plus
// a coverage plane where the source picture has partial transparency.
//
// Raster operations handed to the drawing operations: 0x008800C6 (SRCAND)
// draws with transparency (key colour and coverage), 0x00CC0020 (SRCCOPY)
// copies every pixel (between images the coverage too); any other value
// copies. Drawing clips to the target. The operations of each interface keep
// their slots: an operation without a use here is a placeholder answering
// E_NOTIMPL.
#pragma once

#include "plat/Com.h"
#include "plat/Gdi.h"

// {DCA60812-DD77-4C18-BA0F-B6B0A1DE1894}
PLAT_GUID(IID_IKSkinMager, 0xDCA60812, 0xDD77, 0x4C18, 0xBA, 0x0F, 0xB6, 0xB0, 0xA1, 0xDE, 0x18, 0x94);
// {F29B1141-21E5-439E-8DD4-DB2DC953E4AB}
PLAT_GUID(IID_IColorConverter, 0xF29B1141, 0x21E5, 0x439E, 0x8D, 0xD4, 0xDB, 0x2D, 0xC9, 0x53, 0xE4, 0xAB);
// {4FCF7C34-C153-465D-8556-4E344887E809}
PLAT_GUID(IID_IImageColorChanger, 0x4FCF7C34, 0xC153, 0x465D, 0x85, 0x56, 0x4E, 0x34, 0x48, 0x87, 0xE8, 0x09);
// {6E1B3C52-8F0A-4D2B-9C47-3A5E1F0B7D21}
PLAT_GUID(IID_IKVTImage, 0x6E1B3C52, 0x8F0A, 0x4D2B, 0x9C, 0x47, 0x3A, 0x5E, 0x1F, 0x0B, 0x7D, 0x21);
// {B7A4E9D0-2C61-4F3E-8D15-7E9C0A6B4F38}
PLAT_GUID(CLSID_KSkinManger, 0xB7A4E9D0, 0x2C61, 0x4F3E, 0x8D, 0x15, 0x7E, 0x9C, 0x0A, 0x6B, 0x4F, 0x38);

#define KSKINMANGER_PROGID u"KSkinManger.Object"
#define KSKINMANGER_DLL u"KVTSkinManger.dll"

#define KVT_ROP_TRANSPARENT 0x008800C6u
#define KVT_ROP_COPY 0x00CC0020u

// An image. Positions after IUnknown's three are given as numbers.
struct IKVTImage : IUnknown {
    virtual HRESULT Unused01() { return E_NOTIMPL; }
    // 2: the src part of the image into dst on a device context (a 16-bit back
    // buffer's context); without a context, into the back buffer given by its
    // pixel memory and description (width, height, bytes per row, bits per
    // pixel). Null src: the whole image. The part is not stretched: the
    // smaller of the two sizes is drawn.
    virtual HRESULT DrawToDC(const RECT* dst, HDC hdc, void* pBits, void* pBufDesc, const RECT* src, DWORD rop) = 0;
    // 3: the same into another image.
    virtual HRESULT Draw(const RECT* dst, IKVTImage* target, const RECT* src, DWORD rop) = 0;
    // 4
    virtual HRESULT DrawAt(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, DWORD rop) = 0;
    // 5: level 0 draws the image as it is; 1-100 lighten its colours toward
    // white by that percentage.
    virtual HRESULT DrawWithLevel(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int level,
                                  DWORD rop) = 0;
    virtual HRESULT Unused06() { return E_NOTIMPL; }
    virtual HRESULT Unused07() { return E_NOTIMPL; }
    // 8
    virtual HRESULT GetSize(SIZE* size) = 0;
    // 9: (0, 0, width, height).
    virtual HRESULT GetImageSize(RECT* rc) = 0;
    virtual HRESULT Unused10() { return E_NOTIMPL; }
    virtual HRESULT Unused11() { return E_NOTIMPL; }
    virtual HRESULT Unused12() { return E_NOTIMPL; }
    virtual HRESULT Unused13() { return E_NOTIMPL; }
    virtual HRESULT Unused14() { return E_NOTIMPL; }
    virtual HRESULT Unused15() { return E_NOTIMPL; }
    virtual HRESULT Unused16() { return E_NOTIMPL; }
    virtual HRESULT Unused17() { return E_NOTIMPL; }
    virtual HRESULT Unused18() { return E_NOTIMPL; }
    virtual HRESULT Unused19() { return E_NOTIMPL; }
    virtual HRESULT Unused20() { return E_NOTIMPL; }
    virtual HRESULT Unused21() { return E_NOTIMPL; }
    virtual HRESULT Unused22() { return E_NOTIMPL; }
    virtual HRESULT Unused23() { return E_NOTIMPL; }
    virtual HRESULT Unused24() { return E_NOTIMPL; }
    virtual HRESULT Unused25() { return E_NOTIMPL; }
    virtual HRESULT Unused26() { return E_NOTIMPL; }
    virtual HRESULT Unused27() { return E_NOTIMPL; }
    virtual HRESULT Unused28() { return E_NOTIMPL; }
    virtual HRESULT Unused29() { return E_NOTIMPL; }
    virtual HRESULT Unused30() { return E_NOTIMPL; }
    virtual HRESULT Unused31() { return E_NOTIMPL; }
    virtual HRESULT Unused32() { return E_NOTIMPL; }
    virtual HRESULT Unused33() { return E_NOTIMPL; }
    virtual HRESULT Unused34() { return E_NOTIMPL; }
    virtual HRESULT Unused35() { return E_NOTIMPL; }
    virtual HRESULT Unused36() { return E_NOTIMPL; }
    virtual HRESULT Unused37() { return E_NOTIMPL; }
    virtual HRESULT Unused38() { return E_NOTIMPL; }
    virtual HRESULT Unused39() { return E_NOTIMPL; }
    virtual HRESULT Unused40() { return E_NOTIMPL; }
    virtual HRESULT Unused41() { return E_NOTIMPL; }
    virtual HRESULT Unused42() { return E_NOTIMPL; }
    virtual HRESULT Unused43() { return E_NOTIMPL; }
    virtual HRESULT Unused44() { return E_NOTIMPL; }
    virtual HRESULT Unused45() { return E_NOTIMPL; }
    virtual HRESULT Unused46() { return E_NOTIMPL; }
    // 47: first fills this image from first as CopyFromImage(first, mode)
    // does, then lays second over its right end (right-aligned, at the top,
    // with transparency).
    virtual HRESULT CopyFromImages(IKVTImage* first, IKVTImage* second, int mode) = 0;
    // 48: fills this image from source by mode: 2 stretches it to this size;
    // every other mode keeps its edges: the source's left and right halves go
    // to this image's ends and its middle column and row are stretched across
    // the rest.
    virtual HRESULT CopyFromImage(IKVTImage* source, int mode) = 0;
    virtual HRESULT Unused49() { return E_NOTIMPL; }
    virtual HRESULT Unused50() { return E_NOTIMPL; }
    virtual HRESULT Unused51() { return E_NOTIMPL; }
    // 52: non-zero on an opaque pixel (not the key colour, coverage above 0)
    // inside the image.
    virtual BOOL HitTestPixel(int x, int y) = 0;
    virtual HRESULT Unused53() { return E_NOTIMPL; }
    virtual HRESULT Unused54() { return E_NOTIMPL; }
    virtual HRESULT Unused55() { return E_NOTIMPL; }
    virtual HRESULT Unused56() { return E_NOTIMPL; }
    virtual HRESULT Unused57() { return E_NOTIMPL; }
    // 58: the image turned clockwise by angle degrees about its point
    // (px, py), drawn with transparency so that point lands on (cx, cy) of
    // the target; the last two values are accepted and not used.
    virtual HRESULT DrawRotated(IKVTImage* target, double angle, int px, int py, int cx, int cy, int reserved,
                                int quality) = 0;
    virtual HRESULT Unused59() { return E_NOTIMPL; }
    virtual HRESULT Unused60() { return E_NOTIMPL; }
    // 61: the source part stretched into (x, y, width, height) of a device
    // context, or without one, of the 16-bit back buffer at pBits of the
    // given size (rows bottom-up, padded to 4 bytes). Every mode samples the
    // nearest pixel.
    virtual HRESULT StretchToDC(int x, int y, int width, int height, HDC hdc, void* pBits, int bufWidth,
                                int bufHeight, int sx, int sy, int swidth, int sheight, int mode, int reserved,
                                DWORD rop) = 0;
    // 62: the same into another image. Also known as StretchToImage.
    virtual HRESULT StretchDraw(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int swidth,
                                int sheight, int mode, int reserved, DWORD rop) = 0;
    // 63: a new image of the given size holding this one stretched.
    virtual HRESULT CreateResizedCopy(int width, int height, IKVTImage** out, int mode) = 0;

    // Operations of this implementation after the named ones.
    // 64: the pixel memory and its description (width, height, bytes per
    // row, 16 bits per pixel); valid while the image lives.
    virtual HRESULT GetBits(void** bits, DWORD* description) = 0;
    // 65: the image's own bitmap, to select into a memory device context;
    // owned by the image, never deleted by the caller.
    virtual HRESULT GetBitmap(HBITMAP* bitmap) = 0;
    // 66: non-zero when the whole image, drawn unstretched (transparent or
    // not), covers every pixel of its rectangle: no key colour, no partial
    // coverage. Known for a picture as loaded; an image changed since may
    // answer 0.
    virtual BOOL IsOpaque() { return FALSE; }

    // The name the settings pages use for operation 62.
    HRESULT StretchToImage(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int swidth,
                           int sheight, int mode, int reserved, DWORD rop) {
        return StretchDraw(x, y, width, height, target, sx, sy, swidth, sheight, mode, reserved, rop);
    }
};

// Turns the colours of an image (asked for on an image).
struct IImageColorChanger : IUnknown {
    // Turns every colour but the key colour by hue degrees (0: unchanged).
    virtual HRESULT ChangeHue(int hue) = 0;
};

// Turns single colours (asked for on the skin manager).
struct IColorConverter : IUnknown {
    virtual HRESULT TurnColorHue(COLORREF colour, COLORREF* out, int hue) = 0;
};

struct IKSkinMager : IUnknown {
    // 1: a new image of the image with that id in a skin package (unit path),
    // or of a picture file (BMP, PNG) with id 0. 0 with *out set; 1 with *out
    // null for a missing or damaged package, an unknown id or a bad argument.
    virtual HRESULT LoadImage(LPCWSTR skin, int id, IKVTImage** out) = 0;
    // 2: a blank image filled with the key colour. bitsPerPixel must be 16;
    // useKey: whether key marks transparent pixels; flag1, alphaBits and flag2
    // are accepted and not used. 0 with *out set, else 1.
    virtual HRESULT CreateImage(IKVTImage** out, int width, int height, WORD bitsPerPixel, BOOL useKey,
                                COLORREF key, BOOL flag1, WORD alphaBits, BOOL flag2) = 0;
    // 3: a 16-bit bitmap (rows bottom-up) the caller owns and deletes, and its
    // pixel memory. 0, or 1 with both outs null.
    virtual HRESULT DrawHelper(int width, int height, HBITMAP* bitmap, void** bits) = 0;

    // Operations of this implementation after the named ones.
    // 4: the number of images in a skin package (1 for a picture file).
    virtual HRESULT GetImageCount(LPCWSTR skin, int* count) = 0;
    // 5: like LoadImage, by position in the package (0 first).
    virtual HRESULT LoadImageAt(LPCWSTR skin, int position, IKVTImage** out) = 0;
    // 6: the id of the image with that name, or 1 with *id = -1.
    virtual HRESULT FindImage(LPCWSTR skin, LPCWSTR name, int* id) = 0;
    // 7: a blank image (key colour 0xFF00FF) with its bitmap (as GetBitmap
    // gives it) and pixel memory. The caller may delete the bitmap handle;
    // the image keeps its pixels until its last Release.
    virtual HRESULT CreateDIBImage(int width, int height, HBITMAP* bitmap, IKVTImage** out, void** bits) = 0;
};
