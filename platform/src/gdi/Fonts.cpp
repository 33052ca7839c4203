// Faces for the LOGFONTW of a font: Noto Sans through FreeType (DejaVu Sans
// for the symbols it lacks, Noto Sans CJK for Chinese), or the fixed-advance
// test face. Faces are cached per style and size for the life of the process,
// with their glyphs.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
//
// Per style (regular, bold, italic, bold italic), the files whose faces are
// asked in turn for a character's glyph, under /usr/share/fonts/: Noto Sans;
// DejaVu Sans, upright, of the same weight, for the symbols Noto Sans has no
// glyph for (arrows, notes, shapes the skins draw as text); the Simplified
// Chinese face of Noto Sans CJK for the Chinese texts (country and language
// names).
struct FaceFile {
    const char* path;
    const char* family = nullptr;  // the face of a collection, or none for a file of one face
};
const char* const kFontRoot = "/usr/share/fonts/";
const char* const kCjkFamily = "Noto Sans CJK SC";
constexpr int kChainLength = 3;
const FaceFile kChains[][kChainLength] = {
    {{"truetype/noto/NotoSans-Regular.ttf"},
     {"truetype/dejavu/DejaVuSans.ttf"},
     {"opentype/noto/NotoSansCJK-Regular.ttc", kCjkFamily}},
    {{"truetype/noto/NotoSans-Bold.ttf"},
     {"truetype/dejavu/DejaVuSans-Bold.ttf"},
     {"opentype/noto/NotoSansCJK-Bold.ttc", kCjkFamily}},
    {{"truetype/noto/NotoSans-Italic.ttf"},
     {"truetype/dejavu/DejaVuSans.ttf"},
     {"opentype/noto/NotoSansCJK-Regular.ttc", kCjkFamily}},
    {{"truetype/noto/NotoSans-BoldItalic.ttf"},
     {"truetype/dejavu/DejaVuSans-Bold.ttf"},
     {"opentype/noto/NotoSansCJK-Bold.ttc", kCjkFamily}},
};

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

// FreeType opens and closes the faces of a library one at a time; faces
// open as their glyphs are first asked for, from any thread.
std::mutex gLibraryLock;

struct FaceCloser {
    void operator()(FT_Face face) const {
        std::lock_guard<std::mutex> g(gLibraryLock);
        FT_Done_Face(face);
    }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// A face of a font file under the fonts' folder, or none.
FacePtr OpenFace(const char* path, long index) {
    const std::string file = std::string(kFontRoot) + path;
    FT_Face face = nullptr;
    std::lock_guard<std::mutex> g(gLibraryLock);
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face)) return nullptr;
    return FacePtr(face);
}

// The index of a file's face: the one of its family in a collection (found
// once per file), -1 if the file cannot be read or has no face of it.
long FaceIndex(const FaceFile& file) {
    if (!file.family) return 0;
    static std::mutex lock;
    static std::map<std::string, long> found;
    std::lock_guard<std::mutex> g(lock);
    const auto known = found.find(file.path);
    if (known != found.end()) return known->second;
    long index = -1;
    for (long i = 0, count = 1; index < 0 && i < count; ++i) {
        const FacePtr face = OpenFace(file.path, i);
        if (!face) break;
        count = face->num_faces;
        if (face->family_name && std::strcmp(face->family_name, file.family) == 0) index = i;
    }
    return found[file.path] = index;
}

// The faces of a chain at one size. The first opens with the face; each after
// it when a character is first looked for beyond the faces before it.
class FreeTypeFace : public CachedFace {
public:
    // height as in LOGFONTW: negative for the character height, positive for
    // the cell height.
    FreeTypeFace(const FaceFile (&chain)[kChainLength], int height) : m_chain(chain), m_height(height) {}

    // false if the first face cannot be opened.
    bool Open() {
        m_faces[0] = OpenSized(m_chain[0]);
        if (!m_faces[0]) return false;
        ascent = static_cast<int>((m_faces[0]->size->metrics.ascender + 63) >> 6);
        descent = static_cast<int>((-m_faces[0]->size->metrics.descender + 63) >> 6);
        return true;
    }

protected:
    Glyph Make(char32_t code) override {
        Glyph g;
        FT_Face face = FaceWith(code);
        g.boxed = code >= U' ' && !FT_Get_Char_Index(face, code);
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
    // The first face of the chain with a glyph for the code; the first face,
    // which draws its box, if none has one (a face that cannot be opened has
    // none).
    FT_Face FaceWith(char32_t code) {
        for (int i = 0; i < kChainLength; ++i) {
            if (i == m_opened) m_faces[m_opened++] = OpenSized(m_chain[i]);
            if (m_faces[i] && FT_Get_Char_Index(m_faces[i].get(), code)) return m_faces[i].get();
        }
        return m_faces[0].get();
    }

    FacePtr OpenSized(const FaceFile& file) const {
        const long index = FaceIndex(file);
        FacePtr face = index < 0 ? nullptr : OpenFace(file.path, index);
        if (!face) return nullptr;
        FT_Size_RequestRec req{};
        req.type = m_height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL;
        req.height = static_cast<FT_Long>(std::abs(m_height)) << 6;
        if (FT_Request_Size(face.get(), &req)) return nullptr;
        return face;
    }

    const FaceFile (&m_chain)[kChainLength];
    const int m_height;
    FacePtr m_faces[kChainLength];
    int m_opened = 1;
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
        auto ft = std::make_shared<FreeTypeFace>(kChains[style], height);
        if (ft->Open()) return face = ft;
        OutputDebugStringW(u"gdi: Noto Sans is missing; text uses the fixed test face\n");
    }
    return face = std::make_shared<TestFace>(std::abs(height));
}

}  // namespace gdi
