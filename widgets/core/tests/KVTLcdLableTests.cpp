// The LCD label: its digit height command and the exact pixels of its
// 7-segment digits.
#include <set>
#include <utility>

#include "KVTLcdLable.h"
#include "SkinnedCtrlTest.h"

namespace {

const RECT kRect = {100, 100, 300, 160};

class LcdLableTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pLcd = MakeCtrl<CKVTLcdLable>();
        Place(m_pLcd.Get(), 1, kRect);
    }
    void TearDown() override {
        m_pLcd.Reset();
        SkinnedCtrlTest::TearDown();
    }
    // The drawn (not key-coloured) pixels of the control's area.
    std::set<std::pair<int, int>> Lit() const {
        std::set<std::pair<int, int>> lit;
        for (int y = kRect.top - 5; y < kRect.bottom + 5; ++y)
            for (int x = kRect.left - 5; x < kRect.right + 5; ++x)
                if (Pixel(x, y) != kKey) lit.insert({x, y});
        return lit;
    }

    plat::ComPtr<CKVTLcdLable> m_pLcd;
};

// The pixels of a line from (x1, y1) to (x2, y2) without its last point.
void Plot(std::set<std::pair<int, int>>& px, int x1, int y1, int x2, int y2) {
    const int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy) px.insert({x, y});
}

// An '8' of height 40 at (x, y): every segment as two lines.
void PlotEight(std::set<std::pair<int, int>>& px, int x, int y) {
    const int w = 20, m = 18, b1 = y + 39, b2 = y + 38;
    const int lines[][4] = {
        {x + 1, y, x + w, y},          {x + 2, y + 1, x + w - 1, y + 1},          // top
        {x + w, y + 1, x + w, y + m + 1}, {x + w - 1, y + 2, x + w - 1, y + m},  // upper right
        {x + w, y + m + 2, x + w, b1}, {x + w - 1, y + m + 3, x + w - 1, b2},     // lower right
        {x + 1, b1, x + w, b1},        {x + 2, b2, x + w - 1, b2},                // bottom
        {x, y + m + 2, x, b1},         {x + 1, y + m + 3, x + 1, b2},             // lower left
        {x, y + 1, x, y + m + 1},      {x + 1, y + 2, x + 1, y + m},              // upper left
        {x + w - 1, y + m + 1, x, y + m + 1}, {x + w - 2, y + m, x + 1, y + m},  // middle
    };
    for (const auto& l : lines) Plot(px, l[0], l[1], l[2], l[3]);
}

TEST_F(LcdLableTest, DigitHeightTakesOnlyHeightsAboveSixteenThatFit) {
    struct Case {
        WPARAM wParam;
        int nHeight;  // afterwards
        bool bRedraw;
    } cases[] = {
        {16, 25, false},
        {17, 17, true},
        {17, 17, false},
        {static_cast<WPARAM>(-1), 17, false},
        {0xFFFFFFFFu, 17, false},  // -1 as the unit passes it
        {0x10000000, 17, false},
        {0x0FFFFFFF, 0x0FFFFFFF, true},
        {0x100000028ull, 40, true},  // the low 32 bits count
    };
    for (const Case& c : cases) {
        ClearLogs();
        EXPECT_EQ(m_pLcd->BaseMsgEx(LCDCMD_DIGITHEIGHT, c.wParam, 0), 0);
        EXPECT_EQ(m_pLcd->GetDigitHeight(), c.nHeight) << c.wParam;
        EXPECT_EQ(!Invalidated().empty(), c.bRedraw) << c.wParam;
    }
}

TEST_F(LcdLableTest, DrawsExactlyTheSegmentsAndTheColonDots) {
    m_pLcd->BaseMsgEx(LCDCMD_DIGITHEIGHT, 40, 0);
    m_pLcd->SetWindowText(u"8:8");
    Clear();
    DrawCtrl(m_pLcd.Get());
    std::set<std::pair<int, int>> expected;
    PlotEight(expected, 100, 100);
    // The colon at x 123 (20 + 3): e = 28, seven columns of dots.
    for (int k = 1; k <= 7; ++k) {
        Plot(expected, 123 + k, 110, 123 + k, 117);
        Plot(expected, 123 + k, 130, 123 + k, 137);
    }
    PlotEight(expected, 140, 100);  // after the colon's 14 + 3
    EXPECT_EQ(Lit(), expected);
    EXPECT_EQ(Pixel(100, 110), kWhite);  // in the text colour

    // A letter lights nothing and takes a digit's place.
    m_pLcd->SetWindowText(u"8A8");
    Clear();
    DrawCtrl(m_pLcd.Get());
    expected.clear();
    PlotEight(expected, 100, 100);
    PlotEight(expected, 146, 100);
    EXPECT_EQ(Lit(), expected);
}

TEST_F(LcdLableTest, DrawsNothingOutsideTheAreaOrWithoutTarget) {
    m_pLcd->SetWindowText(u"8");
    Clear();
    DrawCtrl(m_pLcd.Get(), {400, 0, 800, 480});
    m_pLcd->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480});
    m_pLcd->Draw(nullptr, m_pTarget.Get(), m_pBits, m_desc, {0, 0, 800, 480});
    EXPECT_TRUE(Lit().empty());
    EXPECT_EQ(m_pLcd->EnableWindow(TRUE), 0);
    EXPECT_FALSE(m_pLcd->IsWindowEnabled());
}

}  // namespace
