// Font faces: glyph shapes and metrics for the text functions.
#pragma once

#include <vector>

#include "plat/Types.h"

namespace gdi {

// One rendered character: coverage 0-255 per pixel, top-down rows of stride
// bytes (the width rounded up to eight, the rest bare), so that a row can be
// laid on in whole steps of eight pixels.
struct Glyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // pen movement to the next character
    int stride = 0;
    std::vector<BYTE> coverage;

    // Sizes the coverage for width x rows, all bare.
    void Shape(int w, int h) {
        width = w;
        rows = h;
        stride = (w + 7) / 8 * 8;
        coverage.assign(static_cast<size_t>(stride) * h, 0);
    }
    BYTE* Row(int y) { return coverage.data() + static_cast<size_t>(y) * stride; }
    const BYTE* Row(int y) const { return coverage.data() + static_cast<size_t>(y) * stride; }
};

// A face at one size. Glyphs are made once and stay valid while the face
// lives; GlyphOf may be called from any thread.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const Glyph& GlyphOf(char32_t code) = 0;
    int ascent = 0;
    int descent = 0;
    int Height() const { return ascent + descent; }
};

}  // namespace gdi
