// Internals of the drawing layer: pixel surfaces, drawing objects, device
// contexts and the handle table that holds them.
#pragma once

#include <atomic>

#include <cstdint>
#include <memory>
#include <vector>

#include "plat/Gdi.h"

namespace gdi {

class FontFace;

// Pixels of a bitmap. Row y counts from the top whatever the storage order.
struct Surface {
    int width = 0;
    int height = 0;
    int bpp = 16;
    int stride = 0;
    bool topDown = false;
    BYTE* bits = nullptr;
    std::vector<BYTE> owned;  // empty when the memory belongs to someone else

    BYTE* Row(int y) const { return bits + static_cast<ptrdiff_t>(topDown ? y : height - 1 - y) * stride; }
    uint32_t Get(int x, int y) const;
    void Put(int x, int y, uint32_t raw);
    RECT Bounds() const { return {0, 0, width, height}; }
};

// Largest bitmaps: a side, and the pixels of one bitmap.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{32} << 20;
inline bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           int64_t{width} * height <= kMaxPixels;
}

// A surface with its own memory, filled with zeros; false for sizes or depths
// that cannot be made or memory that cannot be had.
bool MakeSurface(Surface& s, int width, int height, int bpp, bool topDown);

// Pixel values of a surface depth and colours.
uint32_t ToRaw(COLORREF colour, int bpp);
COLORREF FromRaw(uint32_t raw, int bpp);
// colour over the pixel value with coverage 0-255.
uint32_t MixRaw(uint32_t under, COLORREF over, int coverage, int bpp);

// Clipped rectangle of a and b (may be empty).
RECT Intersect(const RECT& a, const RECT& b);
inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    virtual DWORD Type() const = 0;
    bool stock = false;
    // Taken out of the handle table: a thread's recent look-ups no longer
    // find it.
    std::atomic<bool> removed{false};
};

struct Pen : Object {
    DWORD Type() const override { return OBJ_PEN; }
    static bool Is(DWORD type) { return type == OBJ_PEN; }
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct Brush : Object {
    DWORD Type() const override { return OBJ_BRUSH; }
    static bool Is(DWORD type) { return type == OBJ_BRUSH; }
    int style = BS_SOLID;
    COLORREF colour = 0;
};

struct Font : Object {
    DWORD Type() const override { return OBJ_FONT; }
    static bool Is(DWORD type) { return type == OBJ_FONT; }
    LOGFONTW log{};
    std::shared_ptr<FontFace> face;
};

struct Bitmap : Object {
    DWORD Type() const override { return OBJ_BITMAP; }
    static bool Is(DWORD type) { return type == OBJ_BITMAP; }
    Surface surface;
    bool limited = false;
    RECT limit{};  // while limited: the pixels drawing may reach (PlatLimitDrawing)
};

struct Region : Object {
    DWORD Type() const override { return OBJ_REGION; }
    static bool Is(DWORD type) { return type == OBJ_REGION; }
    RECT rc{};
};

// A device context: the surface it draws on, its selected objects and state.
struct Dc : Object {
    DWORD Type() const override { return memory ? OBJ_MEMDC : OBJ_DC; }
    static bool Is(DWORD type) { return type == OBJ_DC || type == OBJ_MEMDC; }
    bool memory = false;
    HWND window = nullptr;

    std::shared_ptr<Bitmap> bitmap;
    HGDIOBJ bitmapHandle = nullptr;
    std::shared_ptr<Pen> pen;
    HGDIOBJ penHandle = nullptr;
    std::shared_ptr<Brush> brush;
    HGDIOBJ brushHandle = nullptr;
    std::shared_ptr<Font> font;
    HGDIOBJ fontHandle = nullptr;

    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT pos{};

    POINT origin{};          // device position of the context's (0, 0)
    RECT bounds{};           // device area the context may reach
    bool hasClip = false;
    RECT clip{};             // in the context's coordinates

    Surface& surface() const { return bitmap->surface; }
    // The device rectangle drawing may touch: surface, its limit, bounds and
    // clip.
    RECT DeviceClip() const;
};

// The handle table.
HGDIOBJ AddObject(std::shared_ptr<Object> object);
// The object of a handle (null when none) as the calling thread's recent
// look-ups hold it: to be copied before the thread's next drawing call.
const std::shared_ptr<Object>& Look(HGDIOBJ handle);
inline std::shared_ptr<Object> FindObject(HGDIOBJ handle) { return Look(handle); }
// The object, known to be a T, as one.
template <class T>
std::shared_ptr<T> Cast(const std::shared_ptr<Object>& object) {
    return std::shared_ptr<T>(object, static_cast<T*>(object.get()));
}
// The object as a T (Pen, Brush, ...: each knows its types), or null.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<Object>& object) {
    return object && T::Is(object->Type()) ? Cast<T>(object) : nullptr;
}
template <class T>
std::shared_ptr<T> Find(HGDIOBJ handle) {
    return As<T>(Look(handle));
}
inline std::shared_ptr<Dc> FindDc(HDC hdc) { return Find<Dc>(hdc); }

// The font a context draws with (its selected font, else the stock one).
std::shared_ptr<FontFace> FaceOf(const Dc& dc);
std::shared_ptr<FontFace> FaceFor(const LOGFONTW& log);

// Fills a device rectangle (clipped to clip) with a colour.
void FillDevice(Surface& s, const RECT& device, const RECT& clip, COLORREF colour);

}  // namespace gdi
