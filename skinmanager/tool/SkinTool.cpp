/*
 * Turns a folder of PNG files or a text description into a list of SkinImage records, and turns
 * one such record into the bytes of a PNG or BMP file. Both builders clear the caller's list first
 * and fill it as they go, so after a false return it may hold part of the images and only the
 * error text counts. A description is read line by line: an image word opens a Canvas, the drawing
 * words after it paint on that Canvas, and its PNG is encoded only when the next image or png
 * word, or the end of the file, closes it. The parsing helpers report failure by returning false,
 * and the builders add the file, line or image to the message.
 */
#include "SkinTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "IconFont.h"
#include "Platform.h"
#include "plat/Testing.h"

namespace kskin {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector rather than an error, so both builders put
// the result through IsPicture before they keep it.
std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Decodes the whole picture just to learn whether that works; the bitmap is released at once and
// the encoded bytes stay the image's data.
bool IsPicture(const std::vector<uint8_t>& png) {
    HBITMAP bitmap = PlatDecodePicture(png.data(), png.size(), nullptr);
    if (!bitmap) return false;
    DeleteObject(bitmap);
    return true;
}

// The line from its word n + 1 on (words are separated by blanks).
std::string RestAfterWords(const std::string& line, size_t n) {
    // With n = 7, the line "text 0 0 90 20 key 12 A  B" gives "A  B": blanks inside the rest are
    // kept, which joining the split words would lose.
    const char* const kBlanks = " \t";
    size_t at = line.find_first_not_of(kBlanks);
    // Each pass steps over one word and the blanks after it; a line with too few words reaches
    // npos, which ends the loop and gives an empty string.
    for (size_t i = 0; i < n && at != std::string::npos; ++i)
        at = line.find_first_not_of(kBlanks, line.find_first_of(kBlanks, at));
    return at == std::string::npos ? std::string() : line.substr(at);
}

// Decimal only, and the whole text must be used up: "12" and "-3" pass, "12px" and "" do not. The
// value is left untouched on failure.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// "RRGGBB" (optionally after '#'), or "key" for the transparent 0xFF00FF.
bool ParseColour(std::string text, COLORREF& colour) {
    if (text == "key") {
        colour = RGB(255, 0, 255);
        return true;
    }
    // The text is taken by value so that the '#' can be cut off here without changing the caller's
    // word.
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    // Exactly six hex digits are required before the conversion, so stoul below can neither throw
    // nor overflow.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    unsigned long v = std::stoul(text, nullptr, 16);
    // COLORREF keeps red in its lowest byte, the reverse of RRGGBB, so the channels are taken
    // apart and repacked: "FF8000" gives red 255, green 128, blue 0.
    colour = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return true;
}

// The image being drawn by a description.
class Canvas {
public:
    // Background mode is set to transparent once here, so that texts leave the pixels between
    // their strokes as they were.
    Canvas(int width, int height, COLORREF fill)
        : m_surface(PlatCreateDib16(width, height, nullptr), plat::MemoryDc::kTakeBitmap) {
        SetBkMode(m_surface.Get(), TRANSPARENT);
        Fill({0, 0, width, height}, fill);
    }

    // To be asked right after construction: false means that no bitmap could be made for the given
    // size.
    bool Valid() const { return m_surface.Bitmap() != nullptr; }
    void Fill(const RECT& rc, COLORREF colour) { plat::FillSolid(m_surface.Get(), rc, colour); }
    // Four fills one pixel thick, drawn inside the rectangle: right and bottom are exclusive, so
    // the last column and row lie at right - 1 and bottom - 1.
    void Frame(const RECT& rc, COLORREF colour) {
        Fill({rc.left, rc.top, rc.right, rc.top + 1}, colour);
        Fill({rc.left, rc.bottom - 1, rc.right, rc.bottom}, colour);
        Fill({rc.left, rc.top, rc.left + 1, rc.bottom}, colour);
        Fill({rc.right - 1, rc.top, rc.right, rc.bottom}, colour);
    }
    // The text centred in the rectangle; the characters no face has a glyph
    // for (each drawn as a box), from the platform's record of the drawing.
    std::u16string Text(RECT rc, COLORREF colour, int size, const std::string& text) {
        // The zeroed record also ends the face name copied below, which is copied without its
        // terminator.
        LOGFONTW lf{};
        // A positive height asks GDI for the height of the character cell, not of the letters
        // alone.
        lf.lfHeight = size;
        lf.lfWeight = FW_NORMAL;
        std::u16string face = u"Tahoma";
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        HDC dc = m_surface.Get();
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, colour);
        std::u16string wide = PlatFromUtf8(text);
        // The log is emptied before logging starts, so that the characters collected below come
        // from this one text and not from an earlier drawing.
        PlatClearTextLog();
        PlatLogTexts(true);
        // DT_NOPREFIX keeps an '&' in the text as a character instead of an underline mark.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rc,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        PlatLogTexts(false);
        std::u16string boxed;
        for (const PlatTextRecord& record : PlatTextLog()) boxed += record.boxed;
        PlatClearTextLog();
        // The font must be out of the device context before it is deleted, as GDI does not allow
        // deleting a selected object.
        SelectObject(dc, old);
        DeleteObject(font);
        return boxed;
    }
    // A rectangle with corners rounded to the radius (half the shorter side
    // or more: an ellipse).
    void Round(const RECT& rc, int radius, COLORREF colour) {
        // Draws the shape as one horizontal strip per row, shortened at both ends by the ellipse's
        // inset at that row. For a 10 x 10 square with radius 5, row 0 has dy 4.5 and an inset of
        // 2.82, so 3 pixels go on each side and 4 remain; row 4 has dy 0.5 and keeps its full
        // width.
        const int width = rc.right - rc.left, height = rc.bottom - rc.top;
        // Limiting each radius to half its side keeps opposite corners from overlapping; the two
        // may differ, which makes the corners elliptical.
        const double rx = std::min(radius, width / 2), ry = std::min(radius, height / 2);
        for (int y = 0; y < height; ++y) {
            // Distance of the row's middle from the nearer corner circle's centre line.
            const double dy = std::max(0.0, std::max(ry - y - 0.5, y + 0.5 - (height - ry)));
            // A zero ry, from radius 0 or a height of one pixel, would divide by zero, so such
            // rows get no inset and the result is a plain rectangle.
            const double inset = ry > 0 ? rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry))) : 0;
            const int cut = static_cast<int>(std::lround(inset));
            Fill({rc.left + cut, rc.top + y, rc.right - cut, rc.top + y + 1}, colour);
        }
    }
    // An icon's coverage in the colour with its top-left at x, y: blended
    // with the pixels under it; over the transparent key colour, where a
    // blend would fringe the edge, its pixels from half coverage on.
    void Icon(int left, int top, const IconMask& mask, COLORREF colour) {
        HDC dc = m_surface.Get();
        const COLORREF key = RGB(255, 0, 255);
        for (int y = 0; y < mask.size; ++y)
            for (int x = 0; x < mask.size; ++x) {
                const int coverage = mask.coverage[static_cast<size_t>(y) * mask.size + x];
                // GetPixel answers CLR_INVALID outside the bitmap, so an icon that sticks out over
                // the edge is clipped pixel by pixel.
                const COLORREF under = GetPixel(dc, left + x, top + y);
                if (coverage == 0 || under == CLR_INVALID) continue;
                if (under == key) {
                    // Over the key colour a pixel is either set in full or left transparent; 127
                    // leaves it, 128 sets it.
                    if (coverage >= 128) SetPixel(dc, left + x, top + y, colour);
                    continue;
                }
                auto mix = [coverage](int a, int b) { return PlatMixChannel(a, b, coverage); };
                SetPixel(dc, left + x, top + y,
                         RGB(mix(GetRValue(under), GetRValue(colour)), mix(GetGValue(under), GetGValue(colour)),
                             mix(GetBValue(under), GetBValue(colour))));
            }
    }
    std::vector<uint8_t> Png() const { return PlatEncodePng(m_surface.Bitmap(), nullptr); }

private:
    plat::MemoryDc m_surface;
};

// Four numbers x, y, width, height from the words at index 1-4 as a rectangle.
bool ParseRect(const std::vector<std::string>& w, RECT& rc) {
    // Word 0 is the verb. Position and size become exclusive edges: "10 20 30 40" gives left 10,
    // top 20, right 40, bottom 60.
    int x, y, width, height;
    if (w.size() < 5 || !ParseInt(w[1], x) || !ParseInt(w[2], y) || !ParseInt(w[3], width) ||
        !ParseInt(w[4], height))
        return false;
    rc = {x, y, x + width, y + height};
    return true;
}

// A character's code point as "U+XXXX" (a pair of surrogates taken as one).
std::string CodePoint(const std::u16string& text) {
    // Only the first character of the text is named, even if more follow; an empty text gives
    // U+0000.
    char32_t code = text.empty() ? 0 : text[0];
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (text.size() > 1 && code >= 0xD800 && code < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
        code = 0x10000 + ((code - 0xD800) << 10) + (text[1] - 0xDC00);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// An image of a description as its errors name it: its id and name.
std::string Picture(const SkinImage& image) {
    return "image " + std::to_string(image.id) + (image.name.empty() ? "" : " (" + image.name + ")");
}

// The icon font of the build (its paths set by the build, see CMakeLists.txt),
// opened on the first icon a description draws.
IconFont& Icons() {
    // A function-local static is constructed on the first call, so a description without icons
    // never touches the font.
    static IconFont font(KVT_ICON_FONT, KVT_ICON_NAMES);
    return font;
}

}  // namespace

bool ImagesFromFolder(const std::string& folder, std::vector<SkinImage>& images, std::string& error) {
    images.clear();
    std::error_code ec;
    std::set<int> ids;
    // A folder that cannot be opened sets ec and gives an empty range; the check after the loop
    // turns that into the error.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const fs::path& p = item.path();
        std::string ext = p.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (!item.is_regular_file() || ext != ".png") continue;
        const std::string stem = p.stem().string();
        // Only the first underscore separates: "12_play_on.png" has id 12 and name "play_on".
        // Without one, cut is npos and the whole stem must be the id.
        const size_t cut = stem.find('_');
        SkinImage image;
        // A PNG file whose name does not start with a number is passed over silently, while a
        // numbered one that does not decode fails the whole folder.
        if (!ParseInt(stem.substr(0, cut), image.id)) continue;
        if (cut != std::string::npos) image.name = stem.substr(cut + 1);
        image.png = ReadAll(p);
        if (!IsPicture(image.png)) {
            error = p.string() + ": not a PNG picture";
            return false;
        }
        // Compares the numbers, not the spellings, so "5.png" and "05_home.png" clash.
        if (!ids.insert(image.id).second) {
            error = p.string() + ": id " + std::to_string(image.id) + " given twice";
            return false;
        }
        images.push_back(std::move(image));
    }
    if (ec || images.empty()) {
        error = folder + ": no <id>.png files";
        return false;
    }
    // Directory iteration has no set order; sorting by the unique ids makes the result the same on
    // each run.
    std::sort(images.begin(), images.end(), [](const SkinImage& a, const SkinImage& b) { return a.id < b.id; });
    return true;
}

bool ImagesFromDescription(const std::string& file, std::vector<SkinImage>& images, std::string& error) {
    images.clear();
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::set<int> ids;
    std::unique_ptr<Canvas> canvas;
    // While canvas is set, it belongs to the last image in the list. This must therefore run
    // before another image is appended, or the pixels would go to the wrong one.
    auto finish = [&]() {
        if (canvas) images.back().png = canvas->Png();
        canvas.reset();
    };
    std::string line;
    // The counter also advances for blank and comment lines, so messages give the line number an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::vector<std::string> w((std::istream_iterator<std::string>(words)), std::istream_iterator<std::string>());
        if (w.empty() || w[0][0] == '#') continue;
        // Returns false so that each error below can be reported and left in a single return
        // statement.
        auto fail = [&](const std::string& why) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        const std::string& verb = w[0];
        RECT rc{};
        COLORREF colour = 0;
        int id = 0, width = 0, height = 0, size = 0;
        if (verb == "image" || verb == "png") {
            // Closes the previous drawing. After a png word no canvas is open, so a drawing word
            // that follows is refused as coming before an image.
            finish();
            if (w.size() < 3 || !ParseInt(w[1], id)) return fail("expected an id");
            if (!ids.insert(id).second) return fail("id " + w[1] + " given twice");
            SkinImage image;
            image.id = id;
            if (verb == "png") {
                // The path is taken relative to the description's own folder, not the working
                // directory, and as a single word it cannot contain blanks.
                fs::path picture = fs::path(file).parent_path() / w[2];
                image.png = ReadAll(picture);
                if (!IsPicture(image.png)) return fail(picture.string() + " is not a PNG picture");
                if (w.size() > 3) image.name = w[3];
            } else {
                if (w.size() < 5 || !ParseInt(w[2], width) || !ParseInt(w[3], height) || !ParseColour(w[4], colour))
                    return fail("expected: image <id> <width> <height> <colour> [<name>]");
                canvas = std::make_unique<Canvas>(width, height, colour);
                if (!canvas->Valid()) return fail("bad image size");
                if (w.size() > 5) image.name = w[5];
            }
            // A drawn image enters the list with empty PNG data, which finish fills in later; a
            // png image is already complete here.
            images.push_back(std::move(image));
        } else if (verb == "rect" || verb == "frame") {
            if (!canvas) return fail(verb + " before an image");
            if (!ParseRect(w, rc) || w.size() < 6 || !ParseColour(w[5], colour))
                return fail("expected: " + verb + " <x> <y> <width> <height> <colour>");
            verb == "rect" ? canvas->Fill(rc, colour) : canvas->Frame(rc, colour);
        } else if (verb == "text") {
            if (!canvas) return fail("text before an image");
            if (!ParseRect(w, rc) || w.size() < 8 || !ParseColour(w[5], colour) || !ParseInt(w[6], size))
                return fail("expected: text <x> <y> <width> <height> <colour> <size> <text>");
            // Word 7 is where the text starts, after the verb, rectangle, colour and size. It is
            // taken from the raw line to keep its inner spacing.
            const std::u16string boxed = canvas->Text(rc, colour, size, RestAfterWords(line, 7));
            if (!boxed.empty())
                return fail(Picture(images.back()) + ": no font has a glyph for " + CodePoint(boxed) + " of \"" +
                            RestAfterWords(line, 7) + "\": it would be drawn as a box");
        } else if (verb == "round") {
            if (!canvas) return fail("round before an image");
            if (!ParseRect(w, rc) || w.size() < 7 || !ParseInt(w[5], size) || size < 0 || !ParseColour(w[6], colour))
                return fail("expected: round <x> <y> <width> <height> <radius> <colour>");
            canvas->Round(rc, size, colour);
        } else if (verb == "icon") {
            if (!canvas) return fail("icon before an image");
            // Unlike the other drawing words, icon takes no extra words. Its position goes into
            // rc's left and top; the right and bottom stay unused.
            if (w.size() != 6 || !ParseInt(w[1], rc.left) || !ParseInt(w[2], rc.top) || !ParseInt(w[3], size) ||
                size < 1 || size > 1024 || !ParseColour(w[4], colour))
                return fail("expected: icon <x> <y> <size> <colour> <name>");
            IconMask mask;
            std::string why;
            if (!Icons().Draw(w[5], size, mask, why)) return fail(Picture(images.back()) + ": " + why);
            canvas->Icon(rc.left, rc.top, mask, colour);
        } else if (verb == "keepcolour") {
            // Checks the list and not the canvas, so the word works after a png line too.
            if (images.empty()) return fail("keepcolour before an image");
            if (w.size() != 1) return fail("expected: keepcolour");
            images.back().keepsColour = true;
        } else {
            return fail("unknown word " + verb);
        }
    }
    // No further image word follows the last drawing, so it is encoded here; without this its PNG
    // data would stay empty.
    finish();
    if (images.empty()) {
        error = file + ": no images";
        return false;
    }
    return true;
}

std::vector<uint8_t> PictureFile(const SkinImage& image, bool bmp) {
    // The stored PNG data goes out as it is, without a decoding check.
    if (!bmp) return image.png;
    plat::MemoryDc picture(PlatDecodePicture(image.png.data(), image.png.size(), nullptr), plat::MemoryDc::kTakeBitmap);
    BITMAP bm{};
    if (!picture.Bitmap() || !GetObjectW(picture.Bitmap(), sizeof(bm), &bm)) return {};
    const uint32_t stride = static_cast<uint32_t>(PlatDibStride(bm.bmWidth, 24));
    const uint32_t pixels = stride * static_cast<uint32_t>(bm.bmHeight);
    std::vector<uint8_t> file;
    // Appends a value lowest byte first, as BMP fields are stored: put(54, 4) adds the bytes 54,
    // 0, 0, 0.
    auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // File header, then the information header: 24 bits, uncompressed, bottom-up.
    file.push_back('B');
    file.push_back('M');
    // The headers take 54 bytes: 14 for the file header and 40 for the information header. The
    // same 54 is therefore the offset of the pixels below.
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(bm.bmWidth), 4);
    put(static_cast<uint32_t>(bm.bmHeight), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    file.resize(file.size() + 16, 0);  // resolution and palette counts
    // GetPixel counts rows from the top, while a BMP with a positive height stores the bottom row
    // first, so the rows are walked backwards.
    for (int y = bm.bmHeight - 1; y >= 0; --y) {
        for (int x = 0; x < bm.bmWidth; ++x) {
            const COLORREF c = GetPixel(picture.Get(), x, y);
            file.push_back(GetBValue(c));
            file.push_back(GetGValue(c));
            file.push_back(GetRValue(c));
        }
        // Fills the row up to the stride, which the sizes in the header were computed from; with a
        // width of 5 and a stride of 16, the 15 colour bytes get one zero.
        file.resize(file.size() + (stride - 3 * static_cast<uint32_t>(bm.bmWidth)), 0);
    }
    return file;
}

}  // namespace kskin
