// Text measuring, layout and drawing, exact with the fixed test face and
// plausible with the real font.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "plat/Testing.h"

namespace {

HFONT MakeFont(const char16_t* face, int height, int weight = FW_NORMAL, bool italic = false) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::u16string name(face);
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

// One character in black at (4, 4) of a white 40 x 40 canvas, in the font
// of cell height 26 of a weight and slant.
std::unique_ptr<Canvas> DrawCharacter(const char16_t* character, int weight, bool italic = false) {
    auto c = std::make_unique<Canvas>(40, 40);
    SetBkMode(c->dc, TRANSPARENT);
    SetTextColor(c->dc, RGB(0, 0, 0));
    HFONT font = MakeFont(u"Tahoma", 26, weight, italic);
    HGDIOBJ old = SelectObject(c->dc, font);
    ExtTextOutW(c->dc, 4, 4, 0, nullptr, character, 1, nullptr);
    SelectObject(c->dc, old);
    DeleteObject(font);
    return c;
}

// The pixels in which two 40 x 40 canvases differ.
int PixelsApart(const Canvas& a, const Canvas& b) {
    int differ = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) differ += a.Raw(x, y) != b.Raw(x, y);
    return differ;
}

// The pixels the test face of cell height 20 draws for a text at (x, y).
std::set<std::pair<int, int>> TestFacePixels(const std::u16string& text, int x, int y) {
    const int advance = 10, cell = 20, descent = 4;
    std::set<std::pair<int, int>> out;
    for (char16_t ch : text) {
        if (ch == u'.') {
            for (int py = y + cell - descent - 1; py < y + cell - descent + 4; ++py)
                for (int px = x; px < x + 5; ++px) out.insert({px, py});
        } else if (ch != u' ') {
            for (int py = y; py < y + cell; ++py)
                for (int px = x; px < x + advance - 1; ++px) out.insert({px, py});
        }
        x += advance;
    }
    return out;
}

class GdiTestFace : public ::testing::Test {
protected:
    GdiTestFace() : canvas(120, 60) {
        font = MakeFont(PLAT_TEST_FACE, 20);
        old = SelectObject(canvas.dc, font);
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextColor(canvas.dc, RGB(255, 0, 0));
    }
    ~GdiTestFace() override {
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
    // Every pixel is red where expected and white elsewhere.
    void ExpectPixels(const std::set<std::pair<int, int>>& red) {
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                wrong += canvas.Raw(x, y) != (red.count({x, y}) ? kRed555 : kWhite555);
        EXPECT_EQ(wrong, 0);
    }

    Canvas canvas;
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(GdiTestFace, CentredSingleLine) {
    RECT rc{0, 0, 100, 30};
    int height = DrawTextW(canvas.dc, u"ABC", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // 30 pixels of text centred in 100: from 35; the 20-pixel cell from row 5.
    ExpectPixels(TestFacePixels(u"ABC", 35, 5));
    EXPECT_EQ(height, 25);
}

TEST_F(GdiTestFace, RightAndBottomAligned) {
    RECT rc{0, 0, 100, 50};
    DrawTextW(canvas.dc, u"AB", 2, &rc, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    ExpectPixels(TestFacePixels(u"AB", 80, 30));
}

TEST_F(GdiTestFace, EndEllipsisShortensToFit) {
    RECT rc{0, 0, 55, 20};
    DrawTextW(canvas.dc, u"ABCDEFGH", -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
    // "..." takes 30 pixels: two letters fit before it.
    ExpectPixels(TestFacePixels(u"AB...", 0, 0));
}

TEST_F(GdiTestFace, TextThatFitsExactlyIsDrawnWhole) {
    RECT rc{0, 0, 50, 20};
    DrawTextW(canvas.dc, u"ABCDE", -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
    ExpectPixels(TestFacePixels(u"ABCDE", 0, 0));
}

TEST_F(GdiTestFace, WordBreakWrapsAtSpaces) {
    RECT rc{0, 0, 75, 60};
    EXPECT_EQ(DrawTextW(canvas.dc, u"AAA BBB CCC", -1, &rc, DT_WORDBREAK), 40);
    auto want = TestFacePixels(u"AAA BBB", 0, 0);
    auto second = TestFacePixels(u"CCC", 0, 20);
    want.insert(second.begin(), second.end());
    ExpectPixels(want);
}

TEST_F(GdiTestFace, ClippedToTheRectangle) {
    RECT rc{0, 0, 25, 20};
    DrawTextW(canvas.dc, u"ABC", -1, &rc, DT_SINGLELINE);
    std::set<std::pair<int, int>> want;
    for (auto p : TestFacePixels(u"ABC", 0, 0))
        if (p.first < 25) want.insert(p);
    ExpectPixels(want);
}

TEST_F(GdiTestFace, CalcRectMeasuresLayouts) {
    struct Case {
        const char16_t* text;
        int width;
        UINT format;
        int right;
        int bottom;
    } cases[] = {
        {u"ABC", 100, DT_SINGLELINE, 30, 20},
        {u"AAA BBB CCC", 75, DT_WORDBREAK, 70, 40},
        {u"AAA BBB CCC", 200, DT_WORDBREAK, 110, 20},
        {u"ABCDEFGHIJ", 45, DT_WORDBREAK, 100, 20},                   // a long word stays whole
        {u"ABCDEFGHIJ", 45, DT_WORDBREAK | DT_EDITCONTROL, 40, 60},   // or breaks between letters
        {u"AB\r\nCDE\nF", 100, 0, 30, 60},                            // line breaks
        {u"AB\r\nCDE", 100, DT_SINGLELINE, 50, 20},                   // ignored on a single line
        {u"&A&&B", 100, DT_SINGLELINE, 30, 20},                       // prefixes
        {u"&A&&B", 100, DT_SINGLELINE | DT_NOPREFIX, 50, 20},
        {u"", 100, DT_SINGLELINE, 0, 20},
    };
    for (const auto& k : cases) {
        RECT rc{10, 5, 10 + k.width, 500};
        DrawTextW(canvas.dc, k.text, -1, &rc, k.format | DT_CALCRECT);
        EXPECT_EQ(rc.right, 10 + k.right) << std::string(k.text, k.text + std::char_traits<char16_t>::length(k.text));
        EXPECT_EQ(rc.bottom, 5 + k.bottom) << std::string(k.text, k.text + std::char_traits<char16_t>::length(k.text));
    }
    EXPECT_EQ(canvas.CountNot({0, 0, 120, 60}, kWhite555), 0);
}

// A call's layout owes nothing to the calls before it: each case drawn and
// measured after the others, in either order, comes out as on a thread that
// draws it first.
TEST_F(GdiTestFace, EachCallLaysOutAsIfItWereTheFirst) {
    struct Case {
        const char16_t* text;
        RECT rc;
        UINT format;
    } cases[] = {
        {u"AAAAAAAA BBBBBBBB CCCCCCCC DDDDDDDD", {0, 0, 55, 60}, DT_WORDBREAK | DT_EDITCONTROL},
        {u"ABCDEFGH\nIJKLMNOP\nQ", {0, 0, 55, 60}, DT_END_ELLIPSIS},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 0, 55, 20}, DT_SINGLELINE | DT_END_ELLIPSIS},
        {u"AB", {0, 0, 55, 20}, DT_END_ELLIPSIS},
        {u"&A\r\nB", {0, 0, 120, 60}, DT_SINGLELINE | DT_CENTER},
        {u"A", {0, 0, 120, 60}, 0},
    };
    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    auto run = [&](int i) {
        canvas.Fill(0xFFFFFF);
        RECT measured = cases[i].rc;
        const int height = DrawTextW(canvas.dc, cases[i].text, -1, &measured, cases[i].format | DT_CALCRECT);
        RECT drawn = cases[i].rc;
        DrawTextW(canvas.dc, cases[i].text, -1, &drawn, cases[i].format);
        std::vector<WORD> out{static_cast<WORD>(height), static_cast<WORD>(measured.right),
                              static_cast<WORD>(measured.bottom)};
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) out.push_back(canvas.Raw(x, y));
        return out;
    };
    std::vector<std::vector<WORD>> first(n);
    for (int i = 0; i < n; ++i) std::thread([&] { first[i] = run(i); }).join();
    for (int i = n - 1; i >= 0; --i) EXPECT_EQ(run(i), first[i]) << i;
    for (int i = 0; i < n; ++i) EXPECT_EQ(run(i), first[i]) << i;
}

TEST_F(GdiTestFace, EditControlLeavesOutCutLastLine) {
    RECT rc{0, 0, 40, 50};
    DrawTextW(canvas.dc, u"AAAA BBBB CCCC", -1, &rc, DT_WORDBREAK | DT_EDITCONTROL);
    auto want = TestFacePixels(u"AAAA", 0, 0);
    auto second = TestFacePixels(u"BBBB", 0, 20);
    want.insert(second.begin(), second.end());
    ExpectPixels(want);
    // Measuring counts the line that drawing leaves out.
    EXPECT_EQ(DrawTextW(canvas.dc, u"AAAA BBBB CCCC", -1, &rc, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT), 60);
    EXPECT_EQ(rc.bottom, 60);
}

TEST_F(GdiTestFace, ExtentsAndFit) {
    SIZE size{};
    int fit = -1;
    int extents[5] = {};
    EXPECT_TRUE(GetTextExtentExPointW(canvas.dc, u"ABCDE", 5, 34, &fit, extents, &size));
    EXPECT_EQ(size.cx, 50);
    EXPECT_EQ(size.cy, 20);
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(extents[0], 10);
    EXPECT_EQ(extents[4], 50);
    EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, u"AB", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"AB", -1, &size));

    // A surrogate pair is one glyph, measured on its first unit.
    const int pairExtents[] = {10, 20, 20, 30};
    EXPECT_TRUE(GetTextExtentExPointW(canvas.dc, u"A\U0001F600B", 4, 100, &fit, extents, &size));
    EXPECT_EQ(size.cx, 30);
    EXPECT_EQ(std::vector<int>(extents, extents + 4), std::vector<int>(pairExtents, pairExtents + 4));
}

TEST_F(GdiTestFace, OpaqueModeFillsTheCell) {
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, RGB(0, 0, 255));
    ExtTextOutW(canvas.dc, 10, 10, 0, nullptr, u"A A", 3, nullptr);
    EXPECT_EQ(canvas.CountNot({10, 10, 40, 30}, kBlue555), 2 * 9 * 20);
    EXPECT_EQ(canvas.Raw(39, 29), kBlue555);
    EXPECT_EQ(canvas.Raw(40, 10), kWhite555);
}

TEST_F(GdiTestFace, ExtTextOutClipsWhenAsked) {
    RECT rc{0, 0, 15, 60};
    ExtTextOutW(canvas.dc, 0, 0, ETO_CLIPPED, &rc, u"AB", 2, nullptr);
    std::set<std::pair<int, int>> want;
    for (auto p : TestFacePixels(u"AB", 0, 0))
        if (p.first < 15) want.insert(p);
    ExpectPixels(want);
    canvas.Fill(0xFFFFFF);
    ExtTextOutW(canvas.dc, 0, 0, 0, &rc, u"AB", 2, nullptr);
    ExpectPixels(TestFacePixels(u"AB", 0, 0));
}

// The text log holds each run as drawn, its cells and where it may draw,
// only while it is on.
TEST_F(GdiTestFace, TheTextLogHoldsEachRunWithItsCellsAndClip) {
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
        std::vector<std::u16string> texts;
        RECT box, clip;  // the first run's
    } cases[] = {
        {"centred", [](HDC dc) { RECT rc{0, 0, 100, 30}; DrawTextW(dc, u"ABC", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE); },
         {u"ABC"}, {35, 5, 65, 25}, {0, 0, 100, 30}},
        {"shortened", [](HDC dc) { RECT rc{0, 0, 55, 20}; DrawTextW(dc, u"ABCDEFGH", -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS); },
         {u"AB..."}, {0, 0, 50, 20}, {0, 0, 55, 20}},
        {"cut by its rectangle", [](HDC dc) { RECT rc{0, 0, 15, 60}; ExtTextOutW(dc, 0, 0, ETO_CLIPPED, &rc, u"AB", 2, nullptr); },
         {u"AB"}, {0, 0, 20, 20}, {0, 0, 15, 60}},
        {"cut by the canvas", [](HDC dc) { ExtTextOutW(dc, 110, 0, 0, nullptr, u"AB", 2, nullptr); },
         {u"AB"}, {110, 0, 130, 20}, {0, 0, 120, 60}},
        {"wrapped: a run a line", [](HDC dc) { RECT rc{0, 0, 75, 60}; DrawTextW(dc, u"AAA BBB CCC", -1, &rc, DT_WORDBREAK); },
         {u"AAA BBB", u"CCC"}, {0, 0, 70, 20}, {0, 0, 75, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatClearTextLog();
        PlatLogTexts(true);
        c.draw(canvas.dc);
        PlatLogTexts(false);
        c.draw(canvas.dc);  // not logged
        std::vector<PlatTextRecord> log = PlatTextLog();
        ASSERT_EQ(log.size(), c.texts.size());
        for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(PlatToUtf8(log[i].text), PlatToUtf8(c.texts[i]));
        EXPECT_TRUE(EqualRect(&log[0].box, &c.box)) << log[0].box.left << "," << log[0].box.top << " " << log[0].box.right
                                                    << "," << log[0].box.bottom;
        EXPECT_TRUE(EqualRect(&log[0].clip, &c.clip)) << log[0].clip.left << "," << log[0].clip.top << " "
                                                      << log[0].clip.right << "," << log[0].clip.bottom;
    }
}

// The text log tells each run's ink and the characters of it no face has a
// glyph for (drawn as a box): a symbol, a Chinese character or a letter of
// the captions' face is none; a private-use character, a surrogate pair the
// faces lack, are.
TEST(GdiRealFont, TheTextLogTellsTheInkAndTheCharactersDrawnAsBoxes) {
    struct Case {
        const char16_t* text;
        const char16_t* boxed;
        COLORREF ink;
    } const cases[] = {
        {u"Track 1/12", u"", RGB(255, 255, 255)},
        {u"\u266A \u25B2 \u4E2D\u6587", u"", RGB(0, 0, 0)},
        {u"A\uE000B\uE001", u"\uE000\uE001", RGB(40, 80, 200)},
        {u"x\U000F0001y", u"\U000F0001", RGB(200, 40, 40)},
    };
    Canvas canvas(400, 40);
    HFONT font = MakeFont(u"Tahoma", 26, FW_NORMAL);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.text));
        SetTextColor(canvas.dc, c.ink);
        PlatClearTextLog();
        PlatLogTexts(true);
        RECT rc{0, 0, 400, 40};
        DrawTextW(canvas.dc, c.text, -1, &rc, DT_SINGLELINE);
        PlatLogTexts(false);
        const std::vector<PlatTextRecord> log = PlatTextLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(PlatToUtf8(log[0].boxed), PlatToUtf8(c.boxed));
        EXPECT_EQ(log[0].colour, c.ink);
    }
    SelectObject(canvas.dc, old);
    DeleteObject(font);
}

TEST(GdiRealFont, AntialiasedAndHonoursHeightWeightAndItalics) {
    Canvas c(200, 40);
    SetBkMode(c.dc, TRANSPARENT);
    HFONT regular = MakeFont(u"Tahoma", 25);
    HFONT bold = MakeFont(u"Tahoma", 25, FW_BOLD);
    HFONT italic = MakeFont(u"Tahoma", 25, FW_NORMAL, true);
    HFONT other = MakeFont(u"Arial", 25);
    HFONT small = MakeFont(u"Tahoma", -12);
    HFONT smallCell = MakeFont(u"Tahoma", 12);

    SIZE r{}, b{}, o{}, s{}, sc{};
    SelectObject(c.dc, regular);
    GetTextExtentPoint32W(c.dc, u"Hello World", 11, &r);
    EXPECT_NEAR(r.cy, 25, 1);
    SelectObject(c.dc, bold);
    GetTextExtentPoint32W(c.dc, u"Hello World", 11, &b);
    EXPECT_GT(b.cx, r.cx);
    SelectObject(c.dc, other);
    GetTextExtentPoint32W(c.dc, u"Hello World", 11, &o);
    EXPECT_EQ(o.cx, r.cx);
    SelectObject(c.dc, small);
    GetTextExtentPoint32W(c.dc, u"Hello World", 11, &s);
    // A character height of 12 is smaller than a cell of 25, larger than a
    // cell of 12 (which holds the ascent and descent).
    EXPECT_LT(s.cx, r.cx * 3 / 4);
    EXPECT_GT(s.cy, 12);
    SelectObject(c.dc, smallCell);
    GetTextExtentPoint32W(c.dc, u"Hello World", 11, &sc);
    EXPECT_GT(s.cx, sc.cx);

    SelectObject(c.dc, regular);
    SetTextColor(c.dc, RGB(0, 0, 0));
    RECT rc{0, 0, 200, 40};
    DrawTextW(c.dc, u"Hello", -1, &rc, DT_SINGLELINE | DT_VCENTER);
    int black = 0, grey = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            WORD v = c.Raw(x, y);
            black += v == 0;
            grey += v != 0 && v != kWhite555;
        }
    EXPECT_GT(black, 50);
    EXPECT_GT(grey, 20);  // antialiased edges

    Canvas slanted(200, 40);
    SetBkMode(slanted.dc, TRANSPARENT);
    SelectObject(slanted.dc, italic);
    DrawTextW(slanted.dc, u"Hello", -1, &rc, DT_SINGLELINE | DT_VCENTER);
    int differ = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) differ += c.Raw(x, y) != slanted.Raw(x, y);
    EXPECT_GT(differ, 50);

    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(slanted.dc, GetStockObject(SYSTEM_FONT));
    for (HFONT f : {regular, bold, italic, other, small, smallCell}) DeleteObject(f);
}

// Texts of the unit's pages in the fonts (weight 500) they are given, each
// narrower than the box made for it at Tahoma: a label shows "..." for a
// text as wide as its box, a button wraps it.
TEST(GdiRealFont, TahomaTextsFitTheBoxesMadeForThem) {
    struct Case {
        const char16_t* text;
        int height, box;
    } const cases[] = {
        {u"12", 32, 31},              // the overlay's volume number, 30 wide
        {u"40", 32, 31},
        {u"Navigation", 30, 114},     // a shortcut button of a row of seven
        {u"Virtual Disc", 30, 128},   // the launcher's first place
        {u"McuUpdateA", 24, 124},     // a target button of the update page
        {u"Country Roads", 40, 205},  // a satellite preset
    };
    Canvas c(10, 10);
    for (const Case& k : cases) {
        HFONT font = MakeFont(u"Tahoma", k.height, 500);
        HGDIOBJ old = SelectObject(c.dc, font);
        SIZE size{};
        GetTextExtentPoint32W(c.dc, k.text, static_cast<int>(std::u16string(k.text).size()), &size);
        EXPECT_LT(size.cx, k.box) << PlatToUtf8(k.text);
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
}

// A black 32-bit picture: white text drawn on it shows the text's coverage
// in each channel of a pixel.
struct CoveragePicture {
    CoveragePicture(int w, int h) : width(w), height(h), dc(Make(w, h, &bits), plat::MemoryDc::kTakeBitmap) {
        Clear();
    }
    void Clear() { plat::FillSolid(dc.Get(), {0, 0, width, height}, RGB(0, 0, 0)); }
    BYTE At(int x, int y) const { return static_cast<const BYTE*>(bits)[(y * width + x) * 4]; }

    static HBITMAP Make(int width, int height, void** bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }
    int width, height;
    void* bits = nullptr;
    plat::MemoryDc dc;
};

// Antialiased text mixes each pixel of a 16-bit picture exactly as PlatMix555
// does with the glyph's coverage there, whatever lies under it and wherever
// the pixel falls in a glyph's row. The coverage shows in a 32-bit picture:
// white laid on black by coverage c gives channels of c.
// The symbols the skins draw as text (notes, arrows, triangles, waves), which
// the captions' face lacks, are drawn as themselves, not as the box a face
// draws for a character it has no glyph for (a private-use one here).
TEST(GdiRealFont, SymbolsTheCaptionFaceLacksAreDrawn) {
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        const auto missing = DrawCharacter(u"\uE000", weight);
        for (const char16_t* symbol : {u"\u266A", u"\u25B2", u"\u25BC", u"\u224B"}) {
            const auto drawn = DrawCharacter(symbol, weight);
            EXPECT_GT(PixelsApart(*drawn, *missing), 20) << PlatToUtf8(symbol) << " weight " << weight;
        }
    }
}

// Chinese texts (the default country, language names), which neither the
// captions' face nor the symbols' has, are drawn in every style: each
// character with ink of its own, not the box of a missing one.
TEST(GdiRealFont, ChineseCharactersAreDrawnInEveryStyle) {
    struct Case {
        int weight;
        bool italic;
    } const cases[] = {{FW_NORMAL, false}, {FW_BOLD, false}, {FW_NORMAL, true}, {FW_BOLD, true}};
    const char16_t* const chinese[] = {u"\u4E2D", u"\u56FD", u"\u6587", u"\u8BED"};  // the country, the language
    for (const Case& k : cases) {
        const auto missing = DrawCharacter(u"\uE000", k.weight, k.italic);
        std::vector<std::unique_ptr<Canvas>> drawn;
        for (const char16_t* character : chinese) {
            drawn.push_back(DrawCharacter(character, k.weight, k.italic));
            const std::string what = PlatToUtf8(character) + " weight " + std::to_string(k.weight) +
                                     (k.italic ? " italic" : "");
            EXPECT_GT(drawn.back()->CountNot({0, 0, 40, 40}, kWhite555), 60) << what;
            EXPECT_GT(PixelsApart(*drawn.back(), *missing), 60) << what;
            for (size_t other = 0; other + 1 < drawn.size(); ++other)
                EXPECT_GT(PixelsApart(*drawn.back(), *drawn[other]), 60) << what << " and " << PlatToUtf8(chinese[other]);
        }
    }
}

// Latin texts keep the widths and line height of the captions' face, those
// the pages' boxes were laid out for, also before Chinese characters (which
// take room of their own and leave the line's height alone).
TEST(GdiRealFont, LatinMetricsStayThoseOfTheCaptionFace) {
    struct Case {
        const char16_t* text;
        int height, weight;
        bool italic;
        SIZE size;
    } const cases[] = {
        {u"Hello World", 25, FW_NORMAL, false, {102, 26}},
        {u"Navigation", 30, 500, false, {113, 31}},
        {u"Country Roads", 40, FW_BOLD, false, {215, 41}},
        {u"Key 12 WAVE iljM@%", 22, FW_NORMAL, true, {148, 23}},
        {u"McuUpdateA", -12, FW_BOLD, true, {73, 17}},
    };
    const std::u16string chinese = u"\u4E2D\u56FD";
    Canvas c(10, 10);
    for (const Case& k : cases) {
        HFONT font = MakeFont(u"Tahoma", k.height, k.weight, k.italic);
        HGDIOBJ old = SelectObject(c.dc, font);
        const std::u16string latin = k.text, mixed = latin + chinese;
        SIZE size{}, mixedSize{};
        std::vector<int> latinExtents(latin.size()), mixedExtents(mixed.size());
        GetTextExtentExPointW(c.dc, latin.c_str(), static_cast<int>(latin.size()), 0, nullptr, latinExtents.data(), &size);
        GetTextExtentExPointW(c.dc, mixed.c_str(), static_cast<int>(mixed.size()), 0, nullptr, mixedExtents.data(),
                              &mixedSize);
        const std::string what = PlatToUtf8(k.text);
        EXPECT_EQ(size.cx, k.size.cx) << what;
        EXPECT_EQ(size.cy, k.size.cy) << what;
        EXPECT_EQ(std::vector<int>(mixedExtents.begin(), mixedExtents.begin() + latin.size()), latinExtents) << what;
        EXPECT_GT(mixedSize.cx, size.cx + std::abs(k.height)) << what;
        EXPECT_EQ(mixedSize.cy, size.cy) << what;
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
}

TEST(GdiRealFont, AntialiasedTextMixesEveryPixelByItsCoverage) {
    const int width = 240, height = 40;
    const std::u16string text = u"Key 12 WAVE iljM@%";
    HFONT font = MakeFont(u"Tahoma", 22);
    auto draw = [&](HDC dc, COLORREF colour) {
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour);
        ExtTextOutW(dc, 3, 5, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        SelectObject(dc, old);
    };

    CoveragePicture coverage(width, height);
    ASSERT_TRUE(coverage.bits);
    draw(coverage.dc.Get(), RGB(255, 255, 255));

    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) c.SetRaw(x, y, static_cast<WORD>((x * 131 + y * 977) & 0x7FFF));
    const COLORREF colour = RGB(200, 90, 30);
    std::vector<WORD> under(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) under[y * width + x] = c.Raw(x, y);
    draw(c.dc, colour);
    int partial = 0, wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cov = coverage.At(x, y);
            partial += cov > 0 && cov < 255;
            const WORD u = under[y * width + x];
            const WORD want = cov == 0 ? u : PlatMix555(u, PlatRgb555(colour), cov);
            wrong += c.Raw(x, y) != want;
        }
    EXPECT_GT(partial, 100);
    EXPECT_EQ(wrong, 0);
    DeleteObject(font);
}

// Wherever glyphs are cut (by the picture's edges or the clip rectangle,
// across their columns or their rows), the pixels inside are mixed by their
// coverage as PlatMix555 mixes, and the others, like every bare pixel, keep
// their value to the unused top bit. The coverage is that of the same drawing
// in white on black in a 32-bit picture.
TEST(GdiRealFont, CutGlyphsMixOnlyInsideAndBarePixelsKeepTheirValue) {
    const int width = 150, height = 40;
    const std::u16string text = u"WAVE Mg@ jl";
    HFONT font = MakeFont(u"Tahoma", 30, FW_BOLD);
    struct Case {
        const char* what;
        int x, y;
        RECT clip;
    } cases[] = {
        {"whole", 3, 2, {0, 0, width, height}},
        {"left edge", -9, 2, {-20, 0, width, height}},
        {"right edge", 97, 2, {0, 0, width + 20, height}},
        {"top edge", 3, -12, {0, -20, width, height}},
        {"bottom edge", 3, 21, {0, 0, width, height + 20}},
        {"clip across columns and rows", 3, 2, {13, 9, 71, 27}},
    };
    CoveragePicture coverage(width, height);
    ASSERT_TRUE(coverage.bits);
    Canvas c(width, height);
    const COLORREF colour = RGB(40, 220, 130);

    for (const Case& k : cases) {
        auto draw = [&](HDC dc, COLORREF in) {
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, in);
            ExtTextOutW(dc, k.x, k.y, ETO_CLIPPED, &k.clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
            SelectObject(dc, old);
        };
        coverage.Clear();
        draw(coverage.dc.Get(), RGB(255, 255, 255));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) c.SetRaw(x, y, static_cast<WORD>(x * 1031 + y * 977));
        draw(c.dc, colour);
        int covered = 0, wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int cov = coverage.At(x, y);
                const WORD u = static_cast<WORD>(x * 1031 + y * 977);
                covered += cov > 0;
                wrong += c.Raw(x, y) != (cov == 0 ? u : PlatMix555(u, PlatRgb555(colour), cov));
            }
        EXPECT_GT(covered, 100) << k.what;
        EXPECT_EQ(wrong, 0) << k.what;
    }
    DeleteObject(font);
}

TEST(GdiRealFont, LogFontReadsBack) {
    HFONT f = MakeFont(u"Tahoma", 25, FW_BOLD);
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(f, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    EXPECT_EQ(lf.lfHeight, 25);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
    EXPECT_EQ(GetObjectW(f, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
    DeleteObject(f);
}

}  // namespace
