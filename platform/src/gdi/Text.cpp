// Text measuring, layout and drawing.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Fonts.h"
#include "GdiState.h"
#include "../Internal.h"
#include "plat/Error.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

using namespace gdi;

namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsHigh(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls f(unit index, code point) for each character; a surrogate pair is one
// character on its first unit.
template <class F>
void ForEachChar(const WCHAR* s, int n, F f) {
    for (int i = 0; i < n; ++i) {
        char32_t cp = s[i];
        if (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1])) {
            cp = 0x10000 + ((static_cast<char32_t>(s[i]) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            f(i, cp);
            ++i;
            continue;
        }
        f(i, cp);
    }
}

// The glyphs of one text call: each character beyond ASCII (which the face
// finds without its lock) is asked of the face once, however often the call
// measures and draws it.
class Glyphs {
public:
    explicit Glyphs(FontFace& face) : m_face(face) {}

    const Glyph& Of(char32_t cp) {
        if (cp < 128) return m_face.GlyphOf(cp);
        const Glyph*& slot = m_other[cp];
        if (!slot) slot = &m_face.GlyphOf(cp);
        return *slot;
    }
    int Ascent() const { return m_face.ascent; }
    int Height() const { return m_face.Height(); }

private:
    FontFace& m_face;
    std::unordered_map<char32_t, const Glyph*> m_other;
};

// Width of the first k units for k = 0..n (n + 1 values) into cum.
void Cumulative(Glyphs& glyphs, const WCHAR* s, int n, std::vector<int>& cum) {
    cum.assign(n + 1, 0);
    ForEachChar(s, n, [&](int i, char32_t cp) { cum[i + 1] = glyphs.Of(cp).advance; });
    for (int i = 0; i < n; ++i) cum[i + 1] += cum[i];
}

int Width(Glyphs& glyphs, std::u16string_view s) {
    int width = 0;
    ForEachChar(s.data(), static_cast<int>(s.size()), [&](int, char32_t cp) { width += glyphs.Of(cp).advance; });
    return width;
}

// Over laid on an RGB555 pixel by its coverage c, exactly as PlatMix555 mixes
// (0 keeps the pixel, 255 gives over): per channel u + (o - u) * c / 255 to
// the nearest whole number, which, as that quotient never lies half way, is
// (u * (255 - c) + o * c + 127) / 255 in whole numbers of at most 8032. The
// same steps serve one pixel (T = unsigned) and a vector of 16-bit lanes,
// where the compiler divides with a multiply-high; they mix in place, as
// wide vectors do not pass by value alike with and without their registers.
template <class T>
void Mix555(T& pixel, const T& c, const T& over) {
    T mixed{};
    for (int shift : {10, 5, 0}) {
        const T u = (pixel >> shift) & 31, o = (over >> shift) & 31;
        mixed |= (u * (255 - c) + o * c + 127) / 255 << shift;
    }
    pixel = mixed;
}

// Vectors of eight 16-bit lanes (the baseline machine's registers) and of
// sixteen (those of AVX2).
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

// Lays over on sixteen pixels by their coverage, one vector of lanes L at a
// time. Blank and solid pixels are mixed alike (mixing keeps the one and
// gives over for the other; a glyph row's ink seldom has sixteen of either).
template <class L>
[[gnu::always_inline]] inline void CoverSixteen(uint16_t* out, const uint16_t* coverage, uint16_t over) {
    for (size_t i = 0; i < 16; i += sizeof(L) / 2) {
        L c, under;
        std::memcpy(&c, coverage + i, sizeof c);
        std::memcpy(&under, out + i, sizeof under);
        L mixed = under;
        Mix555(mixed, c, L{} + over);
        // A blank pixel is left as it is, its unused top bit too.
        mixed = c == 0 ? under : mixed;
        std::memcpy(out + i, &mixed, sizeof mixed);
    }
}

// A glyph's rows first..end between its columns left and right, to be laid
// on 16-bit rows: row is the surface row of its first row, the next one pitch
// pixels on; its column x lies on the pixel gx + x.
struct GlyphPart {
    const Glyph& glyph;
    int first, end, left, right;
    uint16_t* row;
    ptrdiff_t pitch;
    int gx;
};

// Lays over on a glyph's part by its coverage: in columns of sixteen pixels,
// each down the rows whose ink it meets; the last few columns of a glyph cut
// by the clip one by one.
template <class L>
[[gnu::always_inline]] inline void CoverWith(const GlyphPart& part, uint16_t over) {
    const Glyph& g = part.glyph;
    const uint16_t* coverage = g.Row(part.first);
    const Glyph::Span* ink = g.ink.data() + part.first;
    const int rows = part.end - part.first, stride = g.stride, right = part.right, gx = part.gx;
    uint16_t* const row = part.row;
    const ptrdiff_t pitch = part.pitch;
    int x = part.left;
    for (; x + 16 <= right; x += 16)
        for (int y = 0; y < rows; ++y)
            if (x < ink[y].end && x + 16 > ink[y].begin)
                CoverSixteen<L>(row + (y * pitch + gx + x), coverage + y * stride + x, over);
    if (x < right)
        for (int y = 0; y < rows; ++y)
            for (int col = std::max<int>(x, ink[y].begin); col < std::min<int>(right, ink[y].end); ++col)
                if (const unsigned c = coverage[y * stride + col]) {
                    unsigned pixel = row[y * pitch + gx + col];
                    Mix555(pixel, c, unsigned{over});
                    row[y * pitch + gx + col] = static_cast<uint16_t>(pixel);
                }
}

// The pixel loop is made for the baseline machine and, where it has them,
// with its wider vector registers, the one chosen by the processor at the
// first call. The choice is a plain pointer rather than one the loader
// resolves, which would run before a sanitizer's runtime is up.
using CoverLoop = void (*)(const GlyphPart&, uint16_t);
void CoverNarrow(const GlyphPart& part, uint16_t over) { CoverWith<Lanes8>(part, over); }
#if defined(__x86_64__)
__attribute__((target("avx2"))) void CoverWide(const GlyphPart& part, uint16_t over) {
    CoverWith<Lanes16>(part, over);
}
CoverLoop PickCover() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? CoverWide : CoverNarrow;
}
#else
CoverLoop PickCover() { return CoverNarrow; }
#endif

void Cover(const GlyphPart& part, uint16_t over) {
    static const CoverLoop loop = PickCover();
    loop(part, over);
}

// Lays a glyph's coverage over the box's part of a surface at (gx, gy).
void PutGlyph(Surface& surf, const Glyph& g, int gx, int gy, const RECT& box, COLORREF colour) {
    const int x0 = std::max(gx, static_cast<int>(box.left)), x1 = std::min(gx + g.width, static_cast<int>(box.right));
    const int y0 = std::max(gy, static_cast<int>(box.top)), y1 = std::min(gy + g.rows, static_cast<int>(box.bottom));
    if (x1 <= x0 || y1 <= y0) return;
    if (surf.bpp == 16) {
        // A glyph whole across, with room in the row for its bare rest, goes
        // in whole steps.
        const bool whole = x0 == gx && x1 == gx + g.width && gx + g.stride <= surf.width;
        const ptrdiff_t pitch = (surf.topDown ? surf.stride : -surf.stride) / 2;
        Cover({g, y0 - gy, y1 - gy, whole ? 0 : x0 - gx, whole ? g.stride : x1 - gx,
               reinterpret_cast<uint16_t*>(surf.Row(y0)), pitch, gx},
              PlatRgb555(colour));
        return;
    }
    const uint32_t solid = ToRaw(colour, surf.bpp);
    for (int py = y0; py < y1; ++py) {
        const uint16_t* cov = g.Row(py - gy);
        for (int px = x0; px < x1; ++px) {
            const int c = cov[px - gx];
            if (c == 255)
                surf.Put(px, py, solid);
            else if (c)
                surf.Put(px, py, MixRaw(surf.Get(px, py), colour, c, surf.bpp));
        }
    }
}

RECT ToDevice(const Dc& dc, const RECT& r) {
    return {r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x, r.bottom + dc.origin.y};
}

struct TextLog {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::vector<PlatTextRecord> records;
};

TextLog& Texts() {
    static TextLog log;
    return log;
}

// Draws one run with its cell's top-left at (x, y), clipped to clip (device).
void DrawRun(Dc& dc, Glyphs& glyphs, int x, int y, const WCHAR* s, int n, const int* dx, const RECT& clip) {
    Surface& surf = dc.surface();
    if (Texts().on) {
        int width = 0;
        if (dx)
            for (int i = 0; i < n; ++i) width += dx[i];
        else
            width = Width(glyphs, {s, static_cast<size_t>(n)});
        PlatTextRecord record{std::u16string(s, static_cast<size_t>(n)),
                              ToDevice(dc, {x, y, x + width, y + glyphs.Height()}), Intersect(clip, surf.Bounds()),
                              dc.textColour, {}};
        ForEachChar(s, n, [&](int i, char32_t cp) {
            if (glyphs.Of(cp).boxed) record.boxed.append(s + i, IsHigh(s[i]) && i + 1 < n ? 2 : 1);
        });
        std::lock_guard<std::mutex> lock(Texts().mutex);
        if (Texts().records.size() < 32768) Texts().records.push_back(std::move(record));
    }
    if (dc.bkMode == OPAQUE) {
        int width = 0;
        if (dx)
            for (int i = 0; i < n; ++i) width += dx[i];
        else
            width = Width(glyphs, {s, static_cast<size_t>(n)});
        FillDevice(surf, ToDevice(dc, {x, y, x + width, y + glyphs.Height()}), clip, dc.bkColour);
    }
    RECT box = Intersect(clip, surf.Bounds());
    if (Empty(box)) return;
    int penX = x + dc.origin.x;
    int baseline = y + dc.origin.y + glyphs.Ascent();
    ForEachChar(s, n, [&](int i, char32_t cp) {
        const Glyph& g = glyphs.Of(cp);
        PutGlyph(surf, g, penX + g.left, baseline - g.top, box, dc.textColour);
        penX += dx ? dx[i] + (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1]) ? dx[i + 1] : 0) : g.advance;
    });
}

// Takes out the prefix marks: "&x" gives x ("&&" an ampersand), a last "&"
// goes.
void StripPrefixes(std::u16string& s) {
    size_t kept = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && ++i == s.size()) break;
        s[kept++] = s[i];
    }
    s.resize(kept);
}

bool IsBreak(WCHAR c) { return c == u'\r' || c == u'\n'; }

// Calls f for each paragraph of a text, split at its line breaks (CR, LF or
// CR LF); a single line has its breaks taken out.
template <class F>
void ForEachParagraph(std::u16string& s, bool singleLine, F f) {
    if (singleLine) {
        s.erase(std::remove_if(s.begin(), s.end(), IsBreak), s.end());
        f(std::u16string_view(s));
        return;
    }
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsBreak(s[i])) continue;
        f(std::u16string_view(s).substr(start, i - start));
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    f(std::u16string_view(s).substr(start));
}

// Wraps one paragraph at spaces to the width; breakWords splits a word wider
// than the width between characters.
void Wrap(Glyphs& glyphs, std::u16string_view p, int width, bool breakWords, std::vector<std::u16string_view>& lines,
          std::vector<int>& cum) {
    const int n = static_cast<int>(p.size());
    Cumulative(glyphs, p.data(), n, cum);
    auto widthOf = [&](int a, int b) { return cum[b] - cum[a]; };
    int pos = 0;
    do {
        int end = pos;  // end of the line's last whole word
        int scan = pos;
        while (scan < n) {
            int wordEnd = scan;
            while (wordEnd < n && p[wordEnd] == u' ') ++wordEnd;
            while (wordEnd < n && p[wordEnd] != u' ') ++wordEnd;
            if (end > pos && widthOf(pos, wordEnd) > width) break;
            if (end == pos && widthOf(pos, wordEnd) > width) {
                if (breakWords) {
                    end = pos + 1;
                    while (end < wordEnd && widthOf(pos, end + 1) <= width) ++end;
                } else {
                    end = wordEnd;
                }
                break;
            }
            end = scan = wordEnd;
        }
        int trimmed = end;
        while (trimmed > pos && p[trimmed - 1] == u' ') --trimmed;
        lines.push_back(p.substr(pos, trimmed - pos));
        pos = end;
        while (pos < n && p[pos] == u' ') ++pos;
    } while (pos < n);
}

// The line shortened to fit the width with "..." at its end, made in store,
// or the line itself where it fits.
std::u16string_view Ellipsize(Glyphs& glyphs, std::u16string_view line, int width, std::u16string& store,
                              std::vector<int>& cum) {
    Cumulative(glyphs, line.data(), static_cast<int>(line.size()), cum);
    if (cum.back() <= width) return line;
    int dots = Width(glyphs, kEllipsis);
    int k = static_cast<int>(line.size());
    while (k > 0 && cum[k] + dots > width) --k;
    if (k > 0 && IsLow(line[k]) && IsHigh(line[k - 1])) --k;
    store.assign(line.substr(0, k)).append(kEllipsis);
    return store;
}

// What the text calls of a thread lay out, kept from call to call so that
// they allocate only for a text longer than any before (no text call runs
// another inside).
struct Scratch {
    std::u16string text;
    std::vector<std::u16string_view> lines;
    std::vector<std::u16string> shortened;
    std::vector<int> cum;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

}  // namespace

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* extents, SIZE* size) {
    auto dc = FindDc(hdc);
    if (!dc || count < 0 || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto face = FaceOf(*dc);
    Glyphs glyphs(*face);
    if (!fit && !extents) {
        if (size) *size = {Width(glyphs, {text, static_cast<size_t>(count)}), face->Height()};
        return TRUE;
    }
    std::vector<int>& cum = ThreadScratch().cum;
    Cumulative(glyphs, text, count, cum);
    if (size) *size = {cum.back(), face->Height()};
    if (extents) std::copy(cum.begin() + 1, cum.end(), extents);
    if (fit) {
        int k = 0;
        while (k < count && cum[k + 1] <= maxExtent) ++k;
        *fit = k;
    }
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT count, const int* dx) {
    auto dc = FindDc(hdc);
    if (!dc || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT clip = dc->DeviceClip();
    if (rc && (options & ETO_CLIPPED)) clip = Intersect(clip, ToDevice(*dc, *rc));
    if (rc && (options & ETO_OPAQUE)) FillDevice(dc->surface(), ToDevice(*dc, *rc), clip, dc->bkColour);
    auto face = FaceOf(*dc);
    Glyphs glyphs(*face);
    DrawRun(*dc, glyphs, x, y, text, static_cast<int>(count), dx, clip);
    return TRUE;
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rc, UINT format) {
    auto dc = FindDc(hdc);
    if (!dc || !text || !rc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Scratch& scratch = ThreadScratch();
    std::u16string& s = scratch.text;
    s.assign(text, count < 0 ? wcslen(text) : static_cast<size_t>(count));
    if (!(format & DT_NOPREFIX)) StripPrefixes(s);
    auto face = FaceOf(*dc);
    Glyphs glyphs(*face);
    const int lineHeight = face->Height();
    const int width = rc->right - rc->left;
    const bool single = format & DT_SINGLELINE;

    std::vector<std::u16string_view>& lines = scratch.lines;
    lines.clear();
    ForEachParagraph(s, single, [&](std::u16string_view p) {
        if (!single && (format & DT_WORDBREAK))
            Wrap(glyphs, p, width, format & DT_EDITCONTROL, lines, scratch.cum);
        else
            lines.push_back(p);
    });
    if (format & DT_END_ELLIPSIS) {
        std::vector<std::u16string>& shortened = scratch.shortened;
        if (shortened.size() < lines.size()) shortened.resize(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i] = Ellipsize(glyphs, lines[i], width, shortened[i], scratch.cum);
    }
    // Measuring covers every line; drawing leaves out a last line cut by the bottom.
    if (!single && (format & DT_EDITCONTROL) && !(format & DT_CALCRECT)) {
        size_t visible = std::max<LONG>(1, (rc->bottom - rc->top) / std::max(1, lineHeight));
        if (lines.size() > visible) lines.resize(visible);
    }

    int top = rc->top;
    if (single && (format & DT_VCENTER)) top += (rc->bottom - rc->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rc->bottom - lineHeight;
    const int total = static_cast<int>(lines.size()) * lineHeight;

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, Width(glyphs, line));
        rc->right = rc->left + widest;
        rc->bottom = rc->top + total;
        return total;
    }

    RECT clip = dc->DeviceClip();
    if (!(format & DT_NOCLIP)) clip = Intersect(clip, ToDevice(*dc, *rc));
    int y = top;
    for (const auto& line : lines) {
        int lw = Width(glyphs, line);
        int x = rc->left;
        if (format & DT_CENTER) x += (width - lw) / 2;
        else if (format & DT_RIGHT) x = rc->right - lw;
        DrawRun(*dc, glyphs, x, y, line.data(), static_cast<int>(line.size()), nullptr, clip);
        y += lineHeight;
    }
    return (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top + lineHeight - rc->top : total;
}

namespace platint {

void ResetTextLog() {
    Texts().on = false;
    PlatClearTextLog();
}

}  // namespace platint

void PlatLogTexts(bool on) { Texts().on = on; }

std::vector<PlatTextRecord> PlatTextLog() {
    std::lock_guard<std::mutex> lock(Texts().mutex);
    return Texts().records;
}

void PlatClearTextLog() {
    std::lock_guard<std::mutex> lock(Texts().mutex);
    Texts().records.clear();
}
