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

// One source pixel laid over a target pixel, both RGB555, as the general
// blit does it: the key is left out, coverage (times level) mixes.
inline void BlendPixel(uint16_t& to, uint16_t raw, uint32_t key, int alpha, int level) {
    if (raw == key) return;
    const int coverage = alpha * level / 255;
    if (coverage >= 255)
        to = raw;
    else if (coverage > 0)
        to = PlatMix555(to, raw, coverage);
}

// Unscaled same-format copy of the target area a from the source displaced
// by (dx, dy): a row at a time, or the whole block at once where the rows of
// both lie back to back alike.
void CopyRows(Surface& d, const Surface& s, const RECT& a, int dx, int dy) {
    const int bytes = d.bpp / 8;
    const size_t span = static_cast<size_t>(a.right - a.left) * bytes;
    const int rows = a.bottom - a.top;
    if (dx == 0 && a.left == 0 && span == static_cast<size_t>(d.stride) && d.stride == s.stride &&
        d.topDown == s.topDown) {
        const int first = d.topDown ? a.top : a.bottom - 1;  // the row lowest in memory
        std::memcpy(d.Row(first), s.Row(first + dy), span * rows);
        return;
    }
    for (int y = a.top; y < a.bottom; ++y)
        std::memcpy(d.Row(y) + a.left * bytes, s.Row(y + dy) + (a.left + dx) * bytes, span);
}

// Copies n pixels between rows that do not overlap: short runs (the usual
// ones of keyed images) in 16-byte moves the compiler makes inline.
inline void CopyPixels(uint16_t* out, const uint16_t* in, int n) {
    if (n < 8 || n > 64) {
        std::memcpy(out, in, static_cast<size_t>(n) * 2);
        return;
    }
    for (int i = 0; i < n - 8; i += 8) std::memcpy(out + i, in + i, 16);
    std::memcpy(out + n - 8, in + n - 8, 16);
}

// A row of pixels laid over out, leaving the key out. Every target pixel is
// written (the key's with its own value) so that the loop has no branch; kept
// out of line, where the compiler makes it one of vector steps.
[[gnu::noinline]] void KeyPixels(uint16_t* __restrict out, const uint16_t* __restrict in, int n, uint16_t key) {
    for (int x = 0; x < n; ++x) out[x] = in[x] == key ? out[x] : in[x];
}

// Unscaled blend of 16-bit pixels into the target area a from the source
// displaced by (dx, dy). The source's spans, when given, skip its key and
// copy its opaque runs whole, for each run of rows that share them at once.
void BlendRows16(Surface& d, const Surface& s, const RECT& a, int dx, int dy, const PlatBlend& blend) {
    const uint32_t key = blend.key != CLR_INVALID ? PlatRgb555(blend.key) : 0xFFFFFFFF;
    const PlatKeySpans* spans = blend.spans;
    if (spans && (blend.level != 255 || spans->width != s.width || spans->height != s.height)) spans = nullptr;
    const ptrdiff_t dstep = (d.topDown ? d.stride : -d.stride) / 2, sstep = (s.topDown ? s.stride : -s.stride) / 2;
    auto mix = [&](int y0, int y1, int x0, int x1, int level) {
        for (int y = y0; y < y1; ++y) {
            uint16_t* out = reinterpret_cast<uint16_t*>(d.Row(y));
            const uint16_t* in = reinterpret_cast<const uint16_t*>(s.Row(y + dy)) + dx;
            const BYTE* alpha = blend.alpha ? blend.alpha + static_cast<size_t>(y + dy) * s.width + dx : nullptr;
            for (int x = x0; x < x1; ++x) BlendPixel(out[x], in[x], key, alpha ? alpha[x] : 255, level);
        }
    };
    if (!spans) {
        if (blend.alpha || blend.level != 255) return mix(a.top, a.bottom, a.left, a.right, blend.level);
        uint16_t* out = reinterpret_cast<uint16_t*>(d.Row(a.top)) + a.left;
        const uint16_t* in = reinterpret_cast<const uint16_t*>(s.Row(a.top + dy)) + a.left + dx;
        const int n = a.right - a.left;
        for (int y = a.top; y < a.bottom; ++y, out += dstep, in += sstep) {
            if (key > 0xFFFF)
                CopyPixels(out, in, n);
            else
                KeyPixels(out, in, n, static_cast<uint16_t>(key));
        }
        return;
    }
    for (int y = a.top; y < a.bottom;) {
        const int sy = y + dy;
        const int end = std::min(static_cast<int>(a.bottom), spans->sameUntil[sy] - dy);
        for (size_t i = spans->rows[sy]; i < spans->rows[sy + 1]; ++i) {
            const PlatKeySpans::Span& sp = spans->spans[i];
            const int x0 = std::max(sp.begin - dx, static_cast<int>(a.left));
            const int x1 = std::min(sp.end - dx, static_cast<int>(a.right));
            if (x0 >= x1 || sp.kind == PlatKeySpans::kSkip) continue;
            if (sp.kind == PlatKeySpans::kMix) {
                mix(y, end, x0, x1, 255);
                continue;
            }
            uint16_t* out = reinterpret_cast<uint16_t*>(d.Row(y)) + x0;
            const uint16_t* in = reinterpret_cast<const uint16_t*>(s.Row(sy)) + x0 + dx;
            for (int k = y; k < end; ++k, out += dstep, in += sstep) CopyPixels(out, in, x1 - x0);
        }
        y = end;
    }
}

// Scaled copy or blend of 16-bit pixels into the target area a: cols and
// rows give each target column's and row's source pixel (-1: none). Target
// rows of one source row repeat the first of them when copying.
void StretchRows16(Surface& d, const Surface& s, const RECT& a, const std::vector<int>& cols,
                   const std::vector<int>& rows, const PlatBlend* blend) {
    const uint32_t key = blend && blend->key != CLR_INVALID ? PlatRgb555(blend->key) : 0xFFFFFFFF;
    const int w = a.right - a.left;
    const uint16_t* done = nullptr;  // the last row copied, when its source row was the same
    // The columns with a source pixel: those without lie at either end.
    int first = 0, last = w;
    while (first < last && cols[first] < 0) ++first;
    while (last > first && cols[last - 1] < 0) --last;
    for (int y = a.top; y < a.bottom; ++y) {
        const int sy = rows[y - a.top];
        if (sy < 0) continue;
        uint16_t* out = reinterpret_cast<uint16_t*>(d.Row(y)) + a.left;
        if (done && rows[y - a.top - 1] == sy) {
            std::memcpy(out + first, done + first, static_cast<size_t>(last - first) * 2);
            done = out;
            continue;
        }
        const uint16_t* in = reinterpret_cast<const uint16_t*>(s.Row(sy));
        if (!blend) {
            for (int i = first; i < last; ++i) out[i] = in[cols[i]];
            done = out;
            continue;
        }
        const BYTE* alpha = blend->alpha ? blend->alpha + static_cast<size_t>(sy) * s.width : nullptr;
        for (int i = first; i < last; ++i)
            BlendPixel(out[i], in[cols[i]], key, alpha ? alpha[cols[i]] : 255, blend->level);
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

    if (s && sw == w && sh == h) {
        // Unscaled: the target area whose source pixels lie in the source.
        const int dx = sox - target.left, dy = soy - target.top;
        const RECT a = Intersect(area, {sourceBounds.left - dx, sourceBounds.top - dy, sourceBounds.right - dx,
                                        sourceBounds.bottom - dy});
        if (Empty(a)) return TRUE;
        if (!blend && rop == SRCCOPY && s->bpp == d.bpp) {
            CopyRows(d, *s, a, dx, dy);
            return TRUE;
        }
        if (blend && s->bpp == 16 && d.bpp == 16) {
            BlendRows16(d, *s, a, dx, dy, *blend);
            return TRUE;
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

    if (s && s->bpp == 16 && d.bpp == 16 && (blend || rop == SRCCOPY)) {
        StretchRows16(d, *s, area, cols, rows, blend);
        return TRUE;
    }

    const uint32_t key = blend && blend->key != CLR_INVALID ? ToRaw(blend->key, s->bpp) : 0xFFFFFFFF;

    for (int py = area.top; py < area.bottom; ++py) {
        int row = s ? rows[py - area.top] : 0;
        if (row < 0) continue;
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

std::shared_ptr<const PlatKeySpans> PlatFindKeySpans(HBITMAP bitmap, COLORREF key, const BYTE* alpha) {
    auto b = Find<Bitmap>(bitmap);
    if (!b || b->surface.bpp != 16) return nullptr;
    const Surface& s = b->surface;
    const uint32_t raw = key != CLR_INVALID ? PlatRgb555(key) : 0xFFFFFFFF;
    auto spans = std::make_shared<PlatKeySpans>();
    spans->width = s.width;
    spans->height = s.height;
    spans->rows.reserve(static_cast<size_t>(s.height) + 1);
    for (int y = 0; y < s.height; ++y) {
        spans->rows.push_back(spans->spans.size());
        const uint16_t* row = reinterpret_cast<const uint16_t*>(s.Row(y));
        const BYTE* coverage = alpha ? alpha + static_cast<size_t>(y) * s.width : nullptr;
        for (int x = 0; x < s.width; ++x) {
            const int a = coverage ? coverage[x] : 255;
            const auto kind = row[x] == raw || a == 0 ? PlatKeySpans::kSkip
                              : a == 255              ? PlatKeySpans::kCopy
                                                      : PlatKeySpans::kMix;
            if (spans->spans.size() > spans->rows.back() && spans->spans.back().kind == kind)
                spans->spans.back().end = x + 1;
            else
                spans->spans.push_back({x, x + 1, kind});
        }
    }
    spans->rows.push_back(spans->spans.size());
    spans->opaque = spans->spans.size() == static_cast<size_t>(s.height) &&
                    std::all_of(spans->spans.begin(), spans->spans.end(),
                                [](const PlatKeySpans::Span& sp) { return sp.kind == PlatKeySpans::kCopy; });
    // Runs of rows cut alike, from the bottom up.
    auto same = [&](int y) {
        return std::equal(spans->spans.begin() + spans->rows[y], spans->spans.begin() + spans->rows[y + 1],
                          spans->spans.begin() + spans->rows[y + 1], spans->spans.begin() + spans->rows[y + 2],
                          [](const PlatKeySpans::Span& p, const PlatKeySpans::Span& q) {
                              return p.begin == q.begin && p.end == q.end && p.kind == q.kind;
                          });
    };
    spans->sameUntil.assign(static_cast<size_t>(s.height), s.height);
    for (int y = s.height - 2; y >= 0; --y) spans->sameUntil[y] = same(y) ? spans->sameUntil[y + 1] : y + 1;
    return spans;
}
