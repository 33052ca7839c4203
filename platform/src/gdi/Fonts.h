// Font faces: glyph shapes and metrics for the text functions.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/Types.h"

namespace gdi {

// One rendered character: coverage 0-255 per pixel, held in 16 bits so that
// it mixes in 16-bit lanes as it is, top-down rows of stride levels (the
// width rounded up to sixteen, the rest bare), so that a row can be laid on
// in whole steps of sixteen pixels. Each row knows its ink: the whole
// sixteens from the first to the last covered pixel, empty for a bare row.
struct Glyph {
    struct Span {
        uint16_t begin = 0, end = 0;
    };
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // pen movement to the next character
    int stride = 0;
    bool boxed = false;  // no face has the character: the first face's box stands for it
    std::vector<uint16_t> coverage;
    std::vector<Span> ink;  // per row

    // Sizes the coverage for width x rows, all bare.
    void Shape(int w, int h) {
        width = w;
        rows = h;
        stride = (w + 15) / 16 * 16;
        coverage.assign(static_cast<size_t>(stride) * h, 0);
    }
    uint16_t* Row(int y) { return coverage.data() + static_cast<size_t>(y) * stride; }
    const uint16_t* Row(int y) const { return coverage.data() + static_cast<size_t>(y) * stride; }
    // Finds each row's ink once its coverage is drawn.
    void FindInk();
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
