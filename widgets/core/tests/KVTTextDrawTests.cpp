// Text shortened with an ellipsis and 7-segment digits, drawn in the fixed
// test face (every character 10 pixels wide at height 20) so that what was
// drawn can be read back column by column.
#include <string>

#include "CtrlTestKit.h"
#include "KVTSkin.h"

namespace {

const COLORREF kInk = RGB(255, 255, 255);
const COLORREF kPaper = RGB(0, 0, 0);
const COLORREF kBox = RGB(0, 0, 255);

// A 200 x 60 memory surface with the test face selected, black, drawing white.
class Surface {
public:
    Surface() {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, 60, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_hBitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_hdc = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hdc, m_hBitmap);
        RECT rc = {0, 0, 200, 60};
        HBRUSH hBrush = CreateSolidBrush(kPaper);
        FillRect(m_hdc, &rc, hBrush);
        DeleteObject(hBrush);
        LOGFONTW lf{};
        lf.lfHeight = 20;
        std::u16string face = PLAT_TEST_FACE;
        face.copy(lf.lfFaceName, face.size());
        m_hFont = CreateFontIndirectW(&lf);
        SelectObject(m_hdc, m_hFont);
        ::SetTextColor(m_hdc, kInk);
        SetBkMode(m_hdc, TRANSPARENT);
    }
    ~Surface() {
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
        DeleteObject(m_hBitmap);
        DeleteObject(m_hFont);
    }
    HDC Dc() const { return m_hdc; }

    // One character per column of rows [top, top + 20): '#' ink from top to
    // bottom, '.' ink only in the lower half, 'b' the box colour, ' ' none.
    std::string Columns(int top, int width = 100) const {
        std::string s;
        for (int x = 0; x < width; ++x) {
            bool bTop = GetPixel(m_hdc, x, top + 2) == kInk, bBottom = GetPixel(m_hdc, x, top + 19) == kInk;
            char c = bTop && bBottom ? '#' : bBottom ? '.' : ' ';
            if (c == ' ' && GetPixel(m_hdc, x, top + 2) == kBox) c = 'b';
            s += c;
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

private:
    HBITMAP m_hBitmap = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
    HFONT m_hFont = nullptr;
};

// What the test face draws for a text at column x: a 9-column box per
// character, a 5-column low square per '.'.
std::string FaceColumns(const std::u16string& text, int x, int width = 100) {
    std::string s(static_cast<size_t>(width), ' ');
    for (size_t i = 0; i < text.size(); ++i) {
        int cell = x + 10 * static_cast<int>(i);
        for (int c = 0; c < 10; ++c) {
            int col = cell + c;
            if (col < 0 || col >= width) continue;
            if (text[i] == u'.')
                s[col] = c < 5 ? '.' : ' ';
            else if (text[i] != u' ')
                s[col] = c < 9 ? '#' : ' ';
        }
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

using TextDrawTest = CtrlTest;

TEST_F(TextDrawTest, ShortensWithAnEllipsisToTheRectangle) {
    struct Case {
        const char16_t* text;
        LONG nWidth;
        UINT uFormat;
        const char16_t* drawn;
        int x;
    } cases[] = {
        {u"abcdefghij", 100, 0, u"abcdefghij", 0},      // exactly as wide: whole
        {u"abcdefghij", 65, 0, u"abc...", 0},
        {u"abcdefghij", 62, 0, u"abc...", 0},           // 2 pixels of slack are enough
        {u"abcdefghij", 61, 0, u"ab...", 0},            // less: one more character goes
        {u"abcdefghi:", 65, 0, u"ab...:", 0},           // a label keeps its colon
        {u"abcdefghij", 65, DT_CENTER, u"abc...", 2},
        {u"abcdefghij", 65, DT_RIGHT, u"abc...", 5},
        {u"abcdefghij", 25, 0, u"...", 0},              // narrower than the suffix: dots alone
        {u"abc", 65, DT_RIGHT, u"abc", 35},
    };
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    for (const Case& c : cases) {
        Surface surface;
        CKVTString text(c.text);
        pCtrl->DrawCtrlText(surface.Dc(), &text, {0, 0, c.nWidth, 20}, c.uFormat, 0xFF00FF, nullptr);
        std::string expected = FaceColumns(c.drawn, c.x, c.nWidth);
        EXPECT_EQ(surface.Columns(0), expected) << std::string(c.text, c.text + 10) << " in " << c.nWidth;
    }
}

TEST_F(TextDrawTest, BackgroundBoxCoversTheDrawnText) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Surface surface;
    CKVTString text(u"abcdefghij");
    pCtrl->DrawCtrlText(surface.Dc(), &text, {0, 0, 65, 20}, DT_CENTER, kBox, nullptr);
    // "abc..." centred (x 2 to 62) over its box: box colour in the gaps.
    std::string box = FaceColumns(u"abc...", 0, 60);
    box.resize(60, ' ');
    for (char& c : box)
        if (c == ' ') c = 'b';
    EXPECT_EQ(surface.Columns(0, 62), "  " + box);
    EXPECT_EQ(GetPixel(surface.Dc(), 63, 5), kPaper);
}

TEST_F(TextDrawTest, ClipRectangleLimitsTheText) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Surface surface;
    CKVTString text(u"abcd");
    RECT rcClip = {0, 0, 25, 20};
    pCtrl->DrawCtrlText(surface.Dc(), &text, {0, 0, 100, 20}, 0, 0xFF00FF, &rcClip);
    EXPECT_EQ(surface.Columns(0), FaceColumns(u"abc", 0, 25));
}

TEST_F(TextDrawTest, LcdDigitsAdvanceByDigitAndColonWidths) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Surface surface;
    // Digits advance 40 * 8 / 16 = 20, the colon (40 - 12) / 2 = 14, each + 3.
    EXPECT_EQ(pCtrl->DrawLcdDigits(surface.Dc(), CKVTString(u"12:30"), 40, {0, 0}, kInk), 4 * 23 + 17);
    EXPECT_EQ(pCtrl->DrawLcdDigits(nullptr, CKVTString(u"x"), 16, {0, 0}, kInk), 8 + 3);
}

// The lit pixels of a drawn digit, row by row.
std::vector<std::string> Grid(HDC hdc, int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += GetPixel(hdc, x, y) == kInk ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(TextDrawTest, LcdSegmentsLandOnExactPixels) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Surface surface;
    // '7' at height 16: top, upper right and lower right segments, each two
    // lines; the last point of every line is left out.
    pCtrl->DrawLcdDigits(surface.Dc(), CKVTString(u"7"), 16, {1, 0}, kInk);
    std::vector<std::string> expected = {
        "..#######.",  // top (2..8, 0)
        "...#####.#",  // inner top (3..7, 1), right edge starts
        "........##",
        "........##",
        "........##",
        "........##",
        ".........#",
        "..........",
        ".........#",  // lower right from y + m + 2 = 8
        "........##",
        "........##",
        "........##",
        "........##",
        "........##",
        ".........#",
        "..........",
    };
    EXPECT_EQ(Grid(surface.Dc(), 10, 16), expected);
}

TEST_F(TextDrawTest, LcdOneSitsFourPixelsLeft) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Surface surface;
    pCtrl->DrawLcdDigits(surface.Dc(), CKVTString(u"1"), 16, {5, 0}, kInk);
    std::vector<std::string> grid = Grid(surface.Dc(), 12, 16);
    EXPECT_EQ(grid[3], "........##..");  // upper right at 5 - 4 + 8 and one left of it
    EXPECT_EQ(grid[0], "............");
}

}  // namespace
