// Text shortened with an ellipsis and 7-segment digits, drawn in the fixed
// test face (every character 10 pixels wide at height 20) so that what was
// drawn can be read back column by column.
#include <string>

#include "CtrlTestKit.h"
#include "KVTSkin.h"
#include "PlainCtrl.h"

namespace {

const COLORREF kInk = RGB(255, 255, 255);
const COLORREF kPaper = RGB(0, 0, 0);
const COLORREF kBox = RGB(0, 0, 255);

// A 200 x 60 memory surface with the test face selected, black, drawing white.
class Surface {
public:
    Surface() : m_dc(PlatCreateDib16(200, 60, nullptr), plat::MemoryDc::kTakeBitmap) {
        plat::FillSolid(Dc(), {0, 0, 200, 60}, kPaper);
        LOGFONTW lf = TestFont();
        m_hFont = CreateFontIndirectW(&lf);
        m_hOldFont = SelectObject(Dc(), m_hFont);
        ::SetTextColor(Dc(), kInk);
        SetBkMode(Dc(), TRANSPARENT);
    }
    ~Surface() {
        SelectObject(Dc(), m_hOldFont);
        DeleteObject(m_hFont);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC Dc() const { return m_dc.Get(); }

    // One character per column of rows [top, top + 20): '#' ink from top to
    // bottom, '.' ink only in the lower half, 'b' the box colour, ' ' none.
    std::string Columns(int top, int width = 100) const {
        std::string s;
        for (int x = 0; x < width; ++x) {
            bool bTop = GetPixel(Dc(), x, top + 2) == kInk, bBottom = GetPixel(Dc(), x, top + 19) == kInk;
            char c = bTop && bBottom ? '#' : bBottom ? '.' : ' ';
            if (c == ' ' && GetPixel(Dc(), x, top + 2) == kBox) c = 'b';
            s += c;
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

private:
    plat::MemoryDc m_dc;
    HFONT m_hFont = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
};

// A plain control drawing on a surface.
class TextDrawTest : public CtrlTest {
protected:
    plat::ComPtr<CPlainCtrl> m_pCtrl = MakeCtrl<CPlainCtrl>();
    Surface m_surface;
};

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
        {u"ab.defghij", 65, 0, u"ab...", 0},            // cut after a dot or a blank: three dots
        {u"ab defghij", 65, 0, u"ab...", 0},
        {u"a. defghij", 65, 0, u"a...", 0},
        {u"abcdefghij", 65, DT_CENTER, u"abc...", 2},
        {u"abcdefghij", 65, DT_RIGHT, u"abc...", 5},
        {u"abcdefghij", 25, 0, u"...", 0},              // narrower than the suffix: dots alone
        {u"abc", 65, DT_RIGHT, u"abc", 35},
    };
    for (const Case& c : cases) {
        Surface surface;
        CKVTString text(c.text);
        m_pCtrl->DrawCtrlText(surface.Dc(), &text, {0, 0, c.nWidth, 20}, c.uFormat, 0xFF00FF, nullptr);
        std::string expected = FaceColumns(c.drawn, c.x, c.nWidth);
        EXPECT_EQ(surface.Columns(0), expected) << std::string(c.text, c.text + 10) << " in " << c.nWidth;
    }
}

TEST_F(TextDrawTest, BackgroundBoxCoversTheDrawnText) {
    CKVTString text(u"abcdefghij");
    m_pCtrl->DrawCtrlText(m_surface.Dc(), &text, {0, 0, 65, 20}, DT_CENTER, kBox, nullptr);
    // "abc..." centred (x 2 to 62) over its box: box colour in the gaps.
    std::string box = FaceColumns(u"abc...", 0, 60);
    box.resize(60, ' ');
    for (char& c : box)
        if (c == ' ') c = 'b';
    EXPECT_EQ(m_surface.Columns(0, 62), "  " + box);
    EXPECT_EQ(GetPixel(m_surface.Dc(), 63, 5), kPaper);
}

TEST_F(TextDrawTest, ClipRectangleLimitsTheText) {
    CKVTString text(u"abcd");
    RECT rcClip = {0, 0, 25, 20};
    m_pCtrl->DrawCtrlText(m_surface.Dc(), &text, {0, 0, 100, 20}, 0, 0xFF00FF, &rcClip);
    EXPECT_EQ(m_surface.Columns(0), FaceColumns(u"abc", 0, 25));
}

TEST_F(TextDrawTest, LcdDigitsAdvanceByDigitAndColonWidths) {
    // Digits advance 40 * 8 / 16 = 20, the colon (40 - 12) / 2 = 14, each + 3.
    EXPECT_EQ(m_pCtrl->DrawLcdDigits(m_surface.Dc(), CKVTString(u"12:30"), 40, {0, 0}, kInk), 4 * 23 + 17);
    EXPECT_EQ(m_pCtrl->DrawLcdDigits(nullptr, CKVTString(u"x"), 16, {0, 0}, kInk), 8 + 3);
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
    // '7' at height 16: top, upper right and lower right segments, each two
    // lines; the last point of every line is left out.
    m_pCtrl->DrawLcdDigits(m_surface.Dc(), CKVTString(u"7"), 16, {1, 0}, kInk);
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
    EXPECT_EQ(Grid(m_surface.Dc(), 10, 16), expected);
}

TEST_F(TextDrawTest, LcdOneSitsFourPixelsLeft) {
    m_pCtrl->DrawLcdDigits(m_surface.Dc(), CKVTString(u"1"), 16, {5, 0}, kInk);
    std::vector<std::string> grid = Grid(m_surface.Dc(), 12, 16);
    EXPECT_EQ(grid[3], "........##..");  // upper right at 5 - 4 + 8 and one left of it
    EXPECT_EQ(grid[0], "............");
}

TEST_F(TextDrawTest, LcdColonIsTwoDots) {
    // Height 20: e = 8, each dot e / 4 = 2 columns from x + 1 and 2 rows, from
    // y + 5 and y + 15.
    EXPECT_EQ(m_pCtrl->DrawLcdDigits(m_surface.Dc(), CKVTString(u":"), 20, {0, 0}, kInk), 4 + 3);
    std::vector<std::string> grid = Grid(m_surface.Dc(), 4, 20);
    for (int y = 0; y < 20; ++y) {
        const bool bLit = y == 5 || y == 6 || y == 15 || y == 16;
        EXPECT_EQ(grid[y], bLit ? ".##." : "....") << "row " << y;
    }
}

// The pixels DrawLcdDigits lights are those a one-pixel pen lights along the
// character's strokes, whatever the height, position and clip.
TEST_F(TextDrawTest, LcdDigitsLightWhatThePenStrokesLight) {
    struct Case {
        const char16_t* text;
        int nHeight;
        POINT pt;
        RECT rcClip;  // empty: none
    } cases[] = {
        {u"0123456789", 17, {4, 2}, {}},  {u"0123456789", 40, {6, 5}, {}},
        {u"88:88", 24, {0, 0}, {}},       {u"12:34:56", 31, {3, 1}, {}},
        {u"--:--:--", 60, {-10, -5}, {}}, {u"00:00:00", 60, {2, 0}, {}},
        {u"9:7", 45, {0, 10}, {10, 20, 60, 40}}, {u":", 16, {0, 0}, {}}, {u":8", 17, {0, 0}, {}},
        {u"1:", 19, {30, 3}, {}},
    };
    for (const Case& c : cases) {
        Surface drawn, stroked;
        HRGN hClip = IsRectEmpty(&c.rcClip) ? nullptr : CreateRectRgnIndirect(&c.rcClip);
        for (const Surface* s : {&drawn, &stroked})
            if (hClip) SelectClipRgn(s->Dc(), hClip);
        const int nWidth = m_pCtrl->DrawLcdDigits(drawn.Dc(), CKVTString(c.text), c.nHeight, c.pt, kInk);

        std::vector<CPlainCtrl::LcdStroke> strokes;
        int x = c.pt.x;
        for (const char16_t* p = c.text; *p; ++p) x += CPlainCtrl::LcdStrokes(*p, x, c.pt.y, c.nHeight, strokes) + 3;
        EXPECT_EQ(nWidth, x - c.pt.x);
        HPEN hPen = CreatePen(PS_SOLID, 1, kInk);
        HGDIOBJ hOld = SelectObject(stroked.Dc(), hPen);
        for (const CPlainCtrl::LcdStroke& s : strokes)
            for (int i = 0; i < s.nColumns; ++i) {
                MoveToEx(stroked.Dc(), s.x1 + i, s.y1, nullptr);
                LineTo(stroked.Dc(), s.x2 + i, s.y2);
            }
        SelectObject(stroked.Dc(), hOld);
        DeleteObject(hPen);
        if (hClip) DeleteObject(hClip);

        EXPECT_FALSE(strokes.empty());
        EXPECT_EQ(Grid(drawn.Dc(), 200, 60), Grid(stroked.Dc(), 200, 60))
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " at height " << c.nHeight;
    }
}

}  // namespace
