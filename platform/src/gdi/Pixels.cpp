// Pixel formats and surfaces.
#include <algorithm>
#include <cstring>
#include <new>

#include "GdiState.h"

namespace gdi {

namespace {

// The smallest channel value that PlatRgb555 turns into v again.
int From5(int v) { return (v * 255 + 30) / 31; }

}  // namespace

// Gives the surface zeroed pixels of its own. It returns false for a refused size or depth,
// leaving s untouched, or when memory runs out, by which time the size fields have already
// changed.
bool MakeSurface(Surface& s, int width, int height, int bpp, bool topDown) {
    if (!SizeAllowed(width, height) || (bpp != 16 && bpp != 24 && bpp != 32)) return false;
    s.width = width;
    s.height = height;
    s.bpp = bpp;
    s.stride = PlatDibStride(width, bpp);
    s.topDown = topDown;
    try {
        s.owned.assign(static_cast<size_t>(s.stride) * height, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // bits points into owned, so resizing owned later would leave it dangling.
    s.bits = s.owned.data();
    return true;
}

// Neither this nor Put checks its coordinates; callers clip first.
uint32_t Surface::Get(int x, int y) const {
    const BYTE* p = Row(y);
    switch (bpp) {
        case 16: {
            uint16_t v;
            std::memcpy(&v, p + x * 2, 2);
            return v;
        }
        case 24:
            p += x * 3;
            return p[0] | (p[1] << 8) | (p[2] << 16);
        default: {
            uint32_t v;
            std::memcpy(&v, p + x * 4, 4);
            // The unused top byte is dropped, so stray bits there don't reach callers that compare
            // or mix raw values.
            return v & 0xFFFFFF;
        }
    }
}

void Surface::Put(int x, int y, uint32_t raw) {
    BYTE* p = Row(y);
    switch (bpp) {
        case 16: {
            uint16_t v = static_cast<uint16_t>(raw);
            std::memcpy(p + x * 2, &v, 2);
            break;
        }
        case 24:
            p += x * 3;
            p[0] = raw & 0xFF;
            p[1] = (raw >> 8) & 0xFF;
            p[2] = (raw >> 16) & 0xFF;
            break;
        default:
            std::memcpy(p + x * 4, &raw, 4);
            break;
    }
}

// A COLORREF keeps red in its low byte, while raw 24- and 32-bit pixels keep blue there: RGB(1, 2,
// 3) is 0x030201 and becomes 0x010203.
uint32_t ToRaw(COLORREF c, int bpp) {
    if (bpp == 16) return PlatRgb555(c);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

COLORREF FromRaw(uint32_t raw, int bpp) {
    // Five-bit 16 widens to (16 * 255 + 30) / 31 = 132, and 31 to 255, so converting back gives
    // the same raw pixel.
    if (bpp == 16) return RGB(From5((raw >> 10) & 31), From5((raw >> 5) & 31), From5(raw & 31));
    return RGB((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
}

uint32_t MixRaw(uint32_t under, COLORREF over, int coverage, int bpp) {
    if (coverage >= 255) return ToRaw(over, bpp);
    // Returns the raw pixel as it is, avoiding a round trip through COLORREF.
    if (coverage <= 0) return under;
    if (bpp == 16) return PlatMix555(static_cast<WORD>(under), PlatRgb555(over), coverage);
    COLORREF u = FromRaw(under, bpp);
    auto mix = [coverage](int a, int b) { return PlatMixChannel(a, b, coverage); };
    return ToRaw(RGB(mix(GetRValue(u), GetRValue(over)), mix(GetGValue(u), GetGValue(over)),
                     mix(GetBValue(u), GetBValue(over))),
                 bpp);
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Disjoint inputs give crossed edges, such as left 20 and right 10; they become all zeros so
    // that later intersections start from a plain empty rectangle.
    if (Empty(r)) r = {0, 0, 0, 0};
    return r;
}

void FillDevice(Surface& s, const RECT& device, const RECT& clip, COLORREF colour) {
    // Clipping to the surface here is what lets the loops below write without further checks.
    RECT r = Intersect(Intersect(device, clip), s.Bounds());
    if (Empty(r)) return;
    uint32_t raw = ToRaw(colour, s.bpp);
    if (s.bpp == 16) {
        uint16_t v = static_cast<uint16_t>(raw);
        // memset can only repeat one byte: 0x0000 qualifies, but 0x7C1F has bytes 7C and 1F and
        // needs the 16-bit fill.
        if ((v & 0xFF) == v >> 8) {
            // Both bytes alike (black, white): whole rows are one block.
            const size_t bytes = static_cast<size_t>(r.right - r.left) * 2;
            // Equal sizes mean full rows without padding, so the rows are contiguous. The block
            // starts at its lowest address, which in a bottom-up surface is the row with the
            // largest y.
            if (bytes == static_cast<size_t>(s.stride)) {
                BYTE* first = s.Row(s.topDown ? r.top : r.bottom - 1);
                std::memset(first, v & 0xFF, bytes * (r.bottom - r.top));
                return;
            }
            for (int y = r.top; y < r.bottom; ++y) std::memset(s.Row(y) + r.left * 2, v & 0xFF, bytes);
            return;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(s.Row(y));
            std::fill(row + r.left, row + r.right, v);
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) s.Put(x, y, raw);
}

RECT Dc::DeviceClip() const {
    RECT r = Intersect(surface().Bounds(), bounds);
    if (bitmap->limited) r = Intersect(r, bitmap->limit);
    if (hasClip) {
        // Only the clip is in logical coordinates; a copy is moved by the origin, so the stored
        // one still follows later origin changes.
        RECT c = clip;
        c.left += origin.x;
        c.right += origin.x;
        c.top += origin.y;
        c.bottom += origin.y;
        r = Intersect(r, c);
    }
    return r;
}

}  // namespace gdi
