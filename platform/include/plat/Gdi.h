// Drawing: device contexts, pens, brushes, fonts, bitmaps, clip rectangles,
// text, shapes and blits over 16-bit pixel surfaces.
//
// Pixels. A bitmap is a device-independent bitmap of 16, 24 or 32 bits per
// pixel; rows are stored bottom-up (top-down when a DIB header gives a negative
// height) and each row is padded to 4 bytes. 16 bits are RGB555: five bits each
// of red, green and blue, red highest, top bit 0, so COLORREF 0x0000FF (red)
// is 0x7C00; a channel c of 0-255 becomes (c * 31) / 255, and five bits v read
// back as the smallest channel that gives v again, (v * 255 + 30) / 31, so a
// pixel read and written back stays the same. 24 and 32 bits are
// blue, green, red (and an unused byte) in memory. The screen and every
// compatible bitmap are 16 bits per pixel.
//
// Text. Every face name draws with Noto Sans from Debian's fonts-noto-core
// (bold from weight 600, italic for italics), antialiased, a positive height
// being its cell height (ascent and descent) and a negative one its em: the
// stand-in for the unit's Tahoma, whose boxes its captions fit; a character
// it lacks comes from DejaVu Sans (fonts-dejavu-core: notes, arrows), else
// from Noto Sans CJK SC (fonts-noto-cjk: Chinese), of the same weight; one
// none has is Noto Sans's box. The face name PLAT_TEST_FACE
// ("KVT Test Fixed") selects a fixed-advance face for exact layout tests
// instead: for a cell height H (|lfHeight|, 16 when 0) every character
// advances H / 2 pixels (at least 1); a space draws nothing, '.' draws a
// solid square of (H / 2) / 2 pixels in the bottom-left corner of its cell,
// every other character a solid box of H / 2 - 1 by H pixels (at least one
// pixel wide) filling its cell but the last column. Its ascent is H * 4 / 5.
//
// Handles of drawing objects and device contexts are numbers of the
// platform's own table, never reused; a deleted or unknown handle is refused.
// An object stays usable while a device context has it selected, even after
// DeleteObject. A device context is used by one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plat/Types.h"

#define PLAT_TEST_FACE u"KVT Test Fixed"

#define CLR_INVALID 0xFFFFFFFFu
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Pen and brush styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Object types (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Region results.
#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2

// Raster operations of the blits.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define PATCOPY 0x00F00021u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Font values.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// DrawTextW formats.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_EDITCONTROL 0x00002000u
#define DT_END_ELLIPSIS 0x00008000u

// ExtTextOutW options.
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

// Bitmap headers.
#define BI_RGB 0u
#define DIB_RGB_COLORS 0u

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: rows stored top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER layout");

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

// Device contexts. GetDC(NULL) draws on the screen (GetSystemMetrics size,
// 800 x 480 when unknown); GetDC(hwnd) on the window's part of it, in client
// coordinates and clipped to the window. A memory context starts with a 1 x 1
// stock bitmap selected.
PLAT_API HDC GetDC(HWND hwnd);
PLAT_API int ReleaseDC(HWND hwnd, HDC hdc);
PLAT_API HDC CreateCompatibleDC(HDC hdc);
PLAT_API BOOL DeleteDC(HDC hdc);

// Objects. SelectObject returns the previously selected object of the same
// kind (for a region: the region result of SelectClipRgn), or null for a bad
// handle.
PLAT_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects are never deleted (the call still succeeds).
PLAT_API BOOL DeleteObject(HGDIOBJ object);
// Copies BITMAP, LOGFONTW, LOGPEN or LOGBRUSH (at most size bytes); with a
// null buffer returns the size needed; 0 for a bad handle.
PLAT_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
#define GetObject GetObjectW
PLAT_API DWORD GetObjectType(HGDIOBJ object);
PLAT_API HGDIOBJ GetStockObject(int index);

PLAT_API HFONT CreateFontIndirectW(const LOGFONTW* font);
#define CreateFontIndirect CreateFontIndirectW
PLAT_API HPEN CreatePen(int style, int width, COLORREF colour);
PLAT_API HBRUSH CreateSolidBrush(COLORREF colour);
PLAT_API HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// 16, 24 or 32 bits per pixel, BI_RGB; *bits receives the pixel memory, which
// lives as long as the bitmap. The section arguments must be null and 0.
PLAT_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                  DWORD offset);

// Clip rectangles, in the context's coordinates. A null region removes the
// clip. SelectClipRgn copies the region.
PLAT_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLAT_API HRGN CreateRectRgnIndirect(const RECT* rc);
PLAT_API int SelectClipRgn(HDC hdc, HRGN region);
// The area drawing can reach: the clip rectangle or the whole surface.
PLAT_API int GetClipBox(HDC hdc, RECT* rc);

// Text colours and background. Defaults: black text, white background,
// OPAQUE mode (text cells are filled with the background colour).
PLAT_API COLORREF SetTextColor(HDC hdc, COLORREF colour);
PLAT_API COLORREF GetTextColor(HDC hdc);
PLAT_API int SetBkMode(HDC hdc, int mode);
PLAT_API int GetBkMode(HDC hdc);
PLAT_API COLORREF SetBkColor(HDC hdc, COLORREF colour);
PLAT_API COLORREF GetBkColor(HDC hdc);

// Text. count -1: up to the terminator. DrawTextW breaks lines at CR LF, LF
// or CR unless DT_SINGLELINE; DT_VCENTER and DT_BOTTOM apply to single lines;
// DT_WORDBREAK wraps at spaces (with DT_EDITCONTROL a word wider than the
// rectangle is broken between characters and, when drawing, a last line that
// would be cut by the bottom is left out); DT_END_ELLIPSIS ends a line that
// does not fit with "..."; without DT_NOPREFIX "&x" draws x and "&&" draws
// "&"; DT_CALCRECT draws nothing and sets the right edge to left + the widest
// line and the bottom to top + the height of all lines. Returns the text height (with
// DT_VCENTER or DT_BOTTOM: from the rectangle's top to the text's bottom).
PLAT_API int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rc, UINT format);
#define DrawText DrawTextW
// Draws with the cell's top-left at (x, y); dx: optional advance per character.
PLAT_API BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT count,
                          const int* dx);
#define ExtTextOut ExtTextOutW
// size: the whole text; fit: how many characters fit in maxExtent; extents:
// the width of the first 1, 2, ... count characters.
PLAT_API BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* extents,
                                    SIZE* size);
PLAT_API BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentExPoint GetTextExtentExPointW

// Shapes. Lines leave out their last point. Polygon, Rectangle fill with the
// selected brush and outline with the selected pen; FillRect fills
// [left, right) x [top, bottom); DrawFocusRect inverts every other pixel of
// the rectangle's border.
PLAT_API BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
PLAT_API BOOL LineTo(HDC hdc, int x, int y);
PLAT_API BOOL Polygon(HDC hdc, const POINT* points, int count);
PLAT_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
PLAT_API int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
PLAT_API BOOL DrawFocusRect(HDC hdc, const RECT* rc);
PLAT_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
// CLR_INVALID outside the surface or the clip.
PLAT_API COLORREF GetPixel(HDC hdc, int x, int y);

// Blits between contexts, clipped to both surfaces and to the target's clip.
// Raster operations: SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, PATCOPY (the
// selected brush), DSTINVERT, BLACKNESS, WHITENESS. StretchBlt samples the
// nearest source pixel.
PLAT_API BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
PLAT_API BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                         int sheight, DWORD rop);
// Copies, stretching like StretchBlt, every source pixel but those of the key
// colour (compared in the source's pixel format).
PLAT_API BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                             int sheight, COLORREF key);

// Rectangle helpers.
PLAT_API BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
PLAT_API BOOL SetRectEmpty(RECT* rc);
PLAT_API BOOL CopyRect(RECT* dst, const RECT* src);
PLAT_API BOOL PtInRect(const RECT* rc, POINT pt);
PLAT_API BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
PLAT_API BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
PLAT_API BOOL OffsetRect(RECT* rc, int dx, int dy);
PLAT_API BOOL InflateRect(RECT* rc, int dx, int dy);
PLAT_API BOOL IsRectEmpty(const RECT* rc);
PLAT_API BOOL EqualRect(const RECT* a, const RECT* b);

// ---------------------------------------------------------------------------
// The platform's own drawing services (no counterpart on the unit).

// The RGB555 value of a colour.
inline WORD PlatRgb555(COLORREF c) {
    return static_cast<WORD>((((c & 0xFF) * 31 / 255) << 10) | ((((c >> 8) & 0xFF) * 31 / 255) << 5) |
                             (((c >> 16) & 0xFF) * 31 / 255));
}

// A colour channel: over laid on under with coverage 0-255, rounded to the
// nearest; coverage 0 gives under, 255 gives over.
inline int PlatMixChannel(int under, int over, int coverage) {
    const int d = (over - under) * coverage;
    return under + (d + (d >= 0 ? 127 : -127)) / 255;
}

// The same for the three five-bit channels of RGB555 values.
inline WORD PlatMix555(WORD under, WORD over, int coverage) {
    auto mix = [&](int shift) { return PlatMixChannel((under >> shift) & 31, (over >> shift) & 31, coverage) << shift; };
    return static_cast<WORD>(mix(10) | mix(5) | mix(0));
}

// The rows of a 16-bit picture cut into spans by what a transparent copy does
// with them under one key colour and coverage: leaves them out (the key, no
// coverage), copies them whole (no key, full coverage) or mixes them pixel by
// pixel. Found once per picture; they hold while its pixels stay as they are.
struct PlatKeySpans {
    enum Kind : BYTE { kSkip, kCopy, kMix };
    struct Span {
        int begin;
        int end;
        Kind kind;
    };
    int width = 0;
    int height = 0;
    std::vector<size_t> rows;  // the spans of top-down row y: spans[rows[y]] up to spans[rows[y + 1]]
    std::vector<Span> spans;
    std::vector<int> sameUntil;  // rows y up to sameUntil[y] are cut as row y is
    bool opaque = false;  // every pixel copied: no key, full coverage
};
// The spans of a 16-bit bitmap under key (CLR_INVALID: none) and alpha
// (coverage per pixel in top-down rows, or null); null for another bitmap.
PLAT_API std::shared_ptr<const PlatKeySpans> PlatFindKeySpans(HBITMAP bitmap, COLORREF key, const BYTE* alpha);

// How PlatBlendBlt lays source pixels over the target.
struct PlatBlend {
    COLORREF key = CLR_INVALID;  // source pixels of this colour are left out
    const BYTE* alpha = nullptr;  // coverage per source pixel: top-down rows of the source bitmap's width
    BYTE level = 255;             // coverage applied to every pixel on top
    // The source's spans under this key and alpha, when known: an unscaled
    // blend at full level skips and copies them whole.
    const PlatKeySpans* spans = nullptr;
};
// Draws src's (sx, sy, swidth, sheight) into dst's (x, y, width, height),
// stretching like StretchBlt, each pixel mixed with the target by its coverage.
PLAT_API BOOL PlatBlendBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                           int sheight, const PlatBlend& blend);

// The screen that GetDC draws on becomes this bitmap (16 bits per pixel), so
// a program that shows a bitmap of its own (the host) shows what is drawn
// through GetDC too; null gives the platform its own screen again. The bitmap
// stays the screen after DeleteObject. FALSE for a handle that is no bitmap.
PLAT_API BOOL PlatSetScreenBitmap(HBITMAP bitmap);

// Drawing into the bitmap, through every device context that draws on it
// (GetDC's too while it is the screen), reaches only area, in the bitmap's
// pixels, until the limit is lifted with null: a clip that a context's own
// SelectClipRgn cannot widen, and that GetClipBox and GetPixel heed. A blit
// from the bitmap reads it whole; a bitmap made over the same memory
// (PlatCreateBitmapOver) is not limited. FALSE for a handle that is no bitmap.
PLAT_API BOOL PlatLimitDrawing(HBITMAP bitmap, const RECT* area);
// TRUE and the area while drawing into the bitmap is limited; FALSE when it
// is not, or for a handle that is no bitmap.
PLAT_API BOOL PlatGetDrawingLimit(HBITMAP bitmap, RECT* area);

// A bitmap over pixel memory that the caller owns and keeps alive while the
// bitmap exists. description: width, height, bytes per row, bits per pixel
// (16, 24 or 32); rows bottom-up.
PLAT_API HBITMAP PlatCreateBitmapOver(void* bits, const DWORD description[4]);

// Pictures. BMP files of 16, 24 or 32 bits per pixel and PNG files decode into
// a 16-bit bitmap; alpha: when not null, receives the coverage of each pixel
// (top-down rows) for a picture with partial transparency, else stays empty.
// Fully transparent pixels become 0xFF00FF. Null for data that is not a
// complete picture of these kinds.
PLAT_API HBITMAP PlatDecodePicture(const void* data, size_t size, std::vector<BYTE>* alpha);
// The same for a file on the unit (unit path).
PLAT_API HBITMAP PlatLoadPicture(LPCWSTR unitPath, std::vector<BYTE>* alpha);
// PNG encoding of a bitmap (with alpha: coverage per pixel, top-down rows, as
// PlatDecodePicture gives it). Empty on failure.
PLAT_API std::vector<BYTE> PlatEncodePng(HBITMAP bitmap, const std::vector<BYTE>* alpha);
// Writes a bitmap (e.g. a back buffer) as a PNG file at a host path.
PLAT_API BOOL PlatSavePng(HBITMAP bitmap, const std::string& hostPath);

// Bytes per row of a bitmap: rows are padded to 4 bytes.
inline int PlatDibStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// A 16-bit bitmap with rows bottom-up, as CreateDIBSection makes it; *bits
// (when bits is not null) receives its pixel memory. Null for a size it
// cannot have.
inline HBITMAP PlatCreateDib16(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

namespace plat {

// A memory device context with a bitmap selected into it while it lives. A
// bitmap handed over with kTakeBitmap is deleted after the context; a
// borrowed one stays its owner's.
class MemoryDc {
public:
    enum Ownership { kBorrowBitmap, kTakeBitmap };

    explicit MemoryDc(HBITMAP bitmap, Ownership ownership = kBorrowBitmap)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_bitmap(bitmap),
          m_old(SelectObject(m_dc, bitmap)),
          m_ownsBitmap(ownership == kTakeBitmap) {}
    ~MemoryDc() {
        if (m_old) SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        if (m_ownsBitmap && m_bitmap) DeleteObject(m_bitmap);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    bool m_ownsBitmap;
};

// Drawing into a bitmap limited to an area while it lives (PlatLimitDrawing);
// within a limit already set, to the part of the area inside it, and that
// limit again afterwards.
class DrawingLimit {
public:
    DrawingLimit(HBITMAP bitmap, const RECT& area) : m_bitmap(bitmap) {
        m_nested = PlatGetDrawingLimit(bitmap, &m_outer);
        RECT limit = area;
        if (m_nested) IntersectRect(&limit, &area, &m_outer);  // empty where they do not meet
        PlatLimitDrawing(bitmap, &limit);
    }
    ~DrawingLimit() { PlatLimitDrawing(m_bitmap, m_nested ? &m_outer : nullptr); }
    DrawingLimit(const DrawingLimit&) = delete;
    DrawingLimit& operator=(const DrawingLimit&) = delete;

private:
    HBITMAP m_bitmap;
    RECT m_outer{};
    bool m_nested = false;
};

// Fills a rectangle with one colour.
inline void FillSolid(HDC hdc, const RECT& rc, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

}  // namespace plat
