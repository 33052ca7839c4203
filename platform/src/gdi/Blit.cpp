// Blits between device contexts: raster operations, stretching, colour keys
// and coverage.
#include <algorithm>
#include <cstring>
#include <vector>

#include "GdiState.h"
#include "plat/Error.h"

using namespace gdi;

namespace {

bool NeedsSource(DWORD rop) { return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT; }

bool KnownRop(DWORD rop) {
    return NeedsSource(rop) || rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

// A source pixel value in the target's format.
uint32_t Convert(uint32_t raw, int fromBpp, int toBpp) {
    if (fromBpp == toBpp || (fromBpp != 16 && toBpp != 16)) return raw;
    return ToRaw(FromRaw(raw, fromBpp), toBpp);
}

uint32_t ApplyRop(DWORD rop, uint32_t dst, uint32_t src, const Dc& dc, int bpp) {
    switch (rop) {
        case SRCCOPY: return src;
        case SRCPAINT: return dst | src;
        case SRCAND: return dst & src;
        case SRCINVERT: return dst ^ src;
        case PATCOPY: return ToRaw(dc.brush->colour, bpp);
        case DSTINVERT: return dst ^ ToRaw(0xFFFFFF, bpp);
        case BLACKNESS: return 0;
        default: return ToRaw(0xFFFFFF, bpp);
    }
}

// The general blit: rop applies when blend is null, else the blend.
BOOL Blit(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop,
          const PlatBlend* blend) {
    auto dst = FindDc(hdst);
    const bool needsSource = blend || NeedsSource(rop);
    auto src = needsSource ? FindDc(hsrc) : nullptr;
    if (!dst || (needsSource && !src) || (!blend && !KnownRop(rop)) || w < 0 || h < 0 || sw < 0 || sh < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (w == 0 || h == 0 || (needsSource && (sw == 0 || sh == 0))) return TRUE;

    Surface& d = dst->surface();
    const RECT target{x + dst->origin.x, y + dst->origin.y, x + dst->origin.x + w, y + dst->origin.y + h};
    const RECT area = Intersect(Intersect(target, dst->DeviceClip()), d.Bounds());
    if (Empty(area)) return TRUE;

    // Reading and writing one surface: read from a copy.
    Surface copy;
    const Surface* s = nullptr;
    RECT sourceBounds{};
    int sox = 0, soy = 0;
    if (src) {
        s = &src->surface();
        sourceBounds = Intersect(s->Bounds(), src->bounds);
        sox = sx + src->origin.x;
        soy = sy + src->origin.y;
        if (s->bits == d.bits) {
            copy = *s;
            copy.owned.assign(s->bits, s->bits + static_cast<size_t>(s->stride) * s->height);
            copy.bits = copy.owned.data();
            s = &copy;
        }
    }

    // Source column and row of each target column and row (nearest pixel).
    auto mapAxis = [](int from, int to, int offset, int size, int srcSize, int low, int high) {
        std::vector<int> map(to - from);
        for (int i = from; i < to; ++i) {
            int k = i - offset;
            int v = srcSize == size ? k : static_cast<int>((2LL * k + 1) * srcSize / (2LL * size));
            map[i - from] = v;
        }
        for (int& v : map) v = (v < low || v >= high) ? -1 : v;
        return map;
    };
    std::vector<int> cols, rows;
    if (s) {
        cols = mapAxis(area.left, area.right, target.left, w, sw, sourceBounds.left - sox, sourceBounds.right - sox);
        rows = mapAxis(area.top, area.bottom, target.top, h, sh, sourceBounds.top - soy, sourceBounds.bottom - soy);
        for (int& v : cols) v = v < 0 ? -1 : v + sox;
        for (int& v : rows) v = v < 0 ? -1 : v + soy;
    }

    const bool plain = s && !blend && rop == SRCCOPY && s->bpp == d.bpp && sw == w && sh == h;
    const uint32_t key = blend && blend->key != CLR_INVALID ? ToRaw(blend->key, s->bpp) : 0xFFFFFFFF;
    const int bytes = d.bpp / 8;

    for (int py = area.top; py < area.bottom; ++py) {
        int row = s ? rows[py - area.top] : 0;
        if (row < 0) continue;
        if (plain) {
            // Whole runs of mapped columns copy at once.
            int px = area.left;
            while (px < area.right) {
                if (cols[px - area.left] < 0) {
                    ++px;
                    continue;
                }
                int start = px;
                while (px < area.right && cols[px - area.left] >= 0) ++px;
                std::memcpy(d.Row(py) + start * bytes, s->Row(row) + cols[start - area.left] * bytes,
                            static_cast<size_t>(px - start) * bytes);
            }
            continue;
        }
        for (int px = area.left; px < area.right; ++px) {
            if (!s) {
                d.Put(px, py, ApplyRop(rop, d.Get(px, py), 0, *dst, d.bpp));
                continue;
            }
            int col = cols[px - area.left];
            if (col < 0) continue;
            uint32_t raw = s->Get(col, row);
            if (!blend) {
                d.Put(px, py, ApplyRop(rop, d.Get(px, py), Convert(raw, s->bpp, d.bpp), *dst, d.bpp));
                continue;
            }
            if (raw == key) continue;
            int coverage = blend->alpha ? blend->alpha[static_cast<size_t>(row) * s->width + col] : 255;
            coverage = coverage * blend->level / 255;
            if (coverage >= 255)
                d.Put(px, py, Convert(raw, s->bpp, d.bpp));
            else if (coverage > 0)
                d.Put(px, py, MixRaw(d.Get(px, py), FromRaw(raw, s->bpp), coverage, d.bpp));
        }
    }
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    return Blit(dst, x, y, width, height, src, sx, sy, width, height, rop, nullptr);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop) {
    return Blit(dst, x, y, width, height, src, sx, sy, swidth, sheight, rop, nullptr);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                    COLORREF key) {
    PlatBlend blend;
    blend.key = key & 0xFFFFFF;
    return Blit(dst, x, y, width, height, src, sx, sy, swidth, sheight, SRCCOPY, &blend);
}

BOOL PlatBlendBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                  const PlatBlend& blend) {
    return Blit(dst, x, y, width, height, src, sx, sy, swidth, sheight, SRCCOPY, &blend);
}
