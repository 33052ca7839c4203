/*
 * Turns an icon name into a square mask of coverage values by rendering the matching glyph with
 * FreeType. The first Draw goes through Open, which reads the list of names and loads the font;
 * later calls reuse both through m_font. Draw then looks up the name's code point, renders the
 * glyph at the asked size and copies it into the mask. Failures return false with the reason in
 * error, and the mask is written only once the glyph has rendered.
 */
#include "IconFont.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kskin {

struct IconFont::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::unordered_map<std::string, char32_t> codes;

    ~Font() {
        // The face belongs to the library, so it has to go first.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

IconFont::IconFont(std::string fontFile, std::string namesFile)
    : m_fontFile(std::move(fontFile)), m_namesFile(std::move(namesFile)) {}

IconFont::~IconFont() = default;

bool IconFont::Open(std::string& error) {
    if (m_font) return true;
    // Kept local until everything has loaded: a failed attempt frees it and leaves m_font empty,
    // so the next Draw tries again.
    auto font = std::make_unique<Font>();
    // The names' list is a map of quoted names to hexadecimal code points,
    // one a line:   "bluetooth": e1a7,
    std::ifstream names(m_namesFile);
    for (std::string line; std::getline(names, line);) {
        const size_t open = line.find('"');
        const size_t close = line.find('"', open + 1);
        const size_t colon = line.find(':', close);
        // A failed find gives npos, which the later searches carry along, so testing all three
        // here is enough.
        if (open == std::string::npos || close == std::string::npos || colon == std::string::npos) continue;
        const char* hex = line.c_str() + colon + 1;
        char* end = nullptr;
        const unsigned long value = std::strtoul(hex, &end, 16);
        // Parsing stops at the comma, so "e1a7," gives 0xE1A7. A name listed twice keeps its first
        // code point.
        if (end != hex && value > 0 && value <= 0x10FFFF)
            font->codes.emplace(line.substr(open + 1, close - open - 1), static_cast<char32_t>(value));
    }
    if (font->codes.empty()) {
        error = m_namesFile + ": no icon names (is fonts-material-design-icons-iconfont installed?)";
        return false;
    }
    if (FT_Init_FreeType(&font->library) || FT_New_Face(font->library, m_fontFile.c_str(), 0, &font->face)) {
        error = m_fontFile + ": cannot be read as a font";
        return false;
    }
    m_font = std::move(font);
    return true;
}

bool IconFont::Draw(const std::string& name, int size, IconMask& mask, std::string& error) {
    if (!Open(error)) return false;
    const auto code = m_font->codes.find(name);
    FT_Face face = m_font->face;
    if (code == m_font->codes.end()) {
        error = "no icon named " + name;
        return false;
    }
    if (FT_Get_Char_Index(face, code->second) == 0) {
        char point[16];
        std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(code->second));
        error = "icon " + name + " is " + point + ", for which the icon font has no glyph: it would be drawn as a box";
        return false;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) ||
        FT_Load_Char(face, code->second, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
        error = "icon " + name + " cannot be drawn at " + std::to_string(size) + " pixels";
        return false;
    }
    // The font's em square is the icon's square: the baseline at its foot.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    mask.size = size;
    mask.coverage.assign(static_cast<size_t>(size) * size, 0);
    const int left = face->glyph->bitmap_left;
    // bitmap_top counts up from the baseline, rows count down: at size 24 a bitmap_top of 20
    // starts the glyph at row 4.
    const int top = size - face->glyph->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int y = top + row;
        // Parts of the glyph outside the square are cut off, not wrapped into neighbouring rows.
        if (y < 0 || y >= size) continue;
        for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
            const int x = left + col;
            if (x >= 0 && x < size)
                mask.coverage[static_cast<size_t>(y) * size + x] = bitmap.buffer[row * bitmap.pitch + col];
        }
    }
    return true;
}

}  // namespace kskin
