// Faces for the LOGFONTW of a font: Noto Sans through FreeType (DejaVu Sans
// for the symbols it lacks), or the fixed-advance test face. Faces are cached per style and size for the life of
// the process, with their glyphs.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Fonts.h"
#include "GdiState.h"
#include "plat/Debug.h"
#include "plat/WStr.h"

namespace gdi {

namespace {

constexpr int kDefaultCellHeight = 16;
// Every face name is the unit's Tahoma, drawn with Noto Sans at the cell
// height asked for: as narrow as the boxes made for Tahoma need (two digits
// of a 32-pixel font in 30 pixels, "Navigation" of a 30-pixel caption in a
// 114-pixel button), which the wider DejaVu Sans overflows.
const char* const kFontDir = "/usr/share/fonts/truetype/noto/";
const char* const kStyleFiles[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf",
                                   "NotoSans-BoldItalic.ttf"};
// Symbols Noto Sans has no glyph for (arrows, notes, shapes the skins draw as
// text) come from DejaVu Sans, upright, of the same weight.
const char* const kSymbolDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kSymbolFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Glyph cache shared by both kinds of face. An ASCII glyph, once made, is
// found again without the lock.
class CachedFace : public FontFace {
public:
    const Glyph& GlyphOf(char32_t code) override {
        if (code < m_ascii.size())
            if (const Glyph* known = m_ascii[code].load(std::memory_order_acquire)) return *known;
        std::lock_guard<std::mutex> g(m_lock);
        auto& slot = m_glyphs[code];
        if (!slot) {
            slot = std::make_unique<Glyph>(Make(code));
            slot->FindInk();
        }
        if (code < m_ascii.size()) m_ascii[code].store(slot.get(), std::memory_order_release);
        return *slot;
    }

protected:
    virtual Glyph Make(char32_t code) = 0;

private:
    std::mutex m_lock;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> m_glyphs;
    std::array<std::atomic<const Glyph*>, 128> m_ascii{};
};

// Solid boxes of a fixed advance: exact, easily predicted layouts.
class TestFace : public CachedFace {
public:
    explicit TestFace(int cellHeight) : m_cell(cellHeight), m_advance(std::max(1, cellHeight / 2)) {
        ascent = cellHeight * 4 / 5;
        descent = cellHeight - ascent;
    }

protected:
    Glyph Make(char32_t code) override {
        Glyph g;
        g.advance = m_advance;
        if (code == U' ') return g;
        if (code == U'.') {
            const int side = std::max(1, m_advance / 2);
            g.Shape(side, side);
            g.top = g.rows - descent;
        } else {
            g.Shape(std::max(1, m_advance - 1), m_cell);
            g.top = ascent;
        }
        for (int y = 0; y < g.rows; ++y) std::fill(g.Row(y), g.Row(y) + g.width, 255);
        return g;
    }

private:
    int m_cell;
    int m_advance;
};

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) l = nullptr;
        return l;
    }();
    return lib;
}

class FreeTypeFace : public CachedFace {
public:
    ~FreeTypeFace() override {
        if (m_face) FT_Done_Face(m_face);
        if (m_fallback) FT_Done_Face(m_fallback);
    }

    // height as in LOGFONTW: negative for the character height, positive for
    // the cell height.
    bool Open(const std::string& file, int height) {
        if (!OpenSized(file, height, m_face)) return false;
        ascent = static_cast<int>((m_face->size->metrics.ascender + 63) >> 6);
        descent = static_cast<int>((-m_face->size->metrics.descender + 63) >> 6);
        return true;
    }

    // The face that draws the characters this one lacks (none if it cannot
    // be opened: those characters stay blank).
    void OpenFallback(const std::string& file, int height) {
        if (!OpenSized(file, height, m_fallback) && m_fallback) {
            FT_Done_Face(m_fallback);
            m_fallback = nullptr;
        }
    }

protected:
    Glyph Make(char32_t code) override {
        Glyph g;
        FT_Face face = m_fallback && !FT_Get_Char_Index(m_face, code) ? m_fallback : m_face;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return g;
        FT_GlyphSlot slot = face->glyph;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
        g.Shape(static_cast<int>(bm.width), static_cast<int>(bm.rows));
        for (int y = 0; y < g.rows; ++y) std::copy(bm.buffer + y * bm.pitch, bm.buffer + y * bm.pitch + g.width, g.Row(y));
        return g;
    }

private:
    static bool OpenSized(const std::string& file, int height, FT_Face& face) {
        if (!Library() || FT_New_Face(Library(), file.c_str(), 0, &face)) {
            face = nullptr;
            return false;
        }
        FT_Size_RequestRec req{};
        req.type = height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL;
        req.height = static_cast<FT_Long>(std::abs(height)) << 6;
        return FT_Request_Size(face, &req) == 0;
    }

    FT_Face m_face = nullptr;
    FT_Face m_fallback = nullptr;
};

bool IsTestFace(const LOGFONTW& log) { return _wcsicmp(log.lfFaceName, PLAT_TEST_FACE) == 0; }

}  // namespace

void Glyph::FindInk() {
    ink.assign(rows, Span{});
    for (int y = 0; y < rows; ++y) {
        const uint16_t* row = Row(y);
        int first = 0, last = width;
        while (first < width && !row[first]) ++first;
        if (first == width) continue;
        while (!row[last - 1]) --last;
        ink[y] = {static_cast<uint16_t>(first / 16 * 16), static_cast<uint16_t>((last + 15) / 16 * 16)};
    }
}

std::shared_ptr<FontFace> FaceFor(const LOGFONTW& log) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<FontFace>> faces;
    int height = log.lfHeight == 0 ? kDefaultCellHeight : log.lfHeight;
    height = std::max(-1000, std::min(1000, height));
    int style = IsTestFace(log) ? 4 : (log.lfWeight >= FW_SEMIBOLD ? 1 : 0) + (log.lfItalic ? 2 : 0);

    std::lock_guard<std::mutex> g(lock);
    auto& face = faces[{style, height}];
    if (face) return face;
    if (style < 4) {
        auto ft = std::make_shared<FreeTypeFace>();
        if (ft->Open(std::string(kFontDir) + kStyleFiles[style], height)) {
            ft->OpenFallback(std::string(kSymbolDir) + kSymbolFiles[style], height);
            return face = ft;
        }
        OutputDebugStringW(u"gdi: Noto Sans is missing; text uses the fixed test face\n");
    }
    return face = std::make_shared<TestFace>(std::abs(height));
}

}  // namespace gdi
