// Font faces: glyph shapes and metrics for the text functions.
#pragma once

#include <vector>

#include "plat/Types.h"

namespace gdi {

// One rendered character: coverage 0-255 per pixel, top-down rows.
struct Glyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // pen movement to the next character
    std::vector<BYTE> coverage;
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
