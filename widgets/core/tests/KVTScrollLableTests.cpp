// The scrolling label: how appended text is kept (the 8-line rule and the
// lines that fit + 2) and how its lines are drawn, in the fixed test face.
#include <string>

#include "KVTScrollLable.h"
#include "SkinnedCtrlTest.h"

namespace {

// A label 200 x 100 at (100, 100): twenty characters, five lines of 20 pixels.
class ScrollLableTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pLable = Make({100, 100, 300, 200});
    }
    void TearDown() override {
        m_pLable.Reset();
        SkinnedCtrlTest::TearDown();
    }
    plat::ComPtr<CKVTScrollLable> Make(RECT rc, LONG nFontHeight = 20) {
        plat::ComPtr<CKVTScrollLable> p = MakeCtrl<CKVTScrollLable>();
        Place(p.Get(), 1, rc);
        LOGFONTW lf = TestFont();
        lf.lfHeight = nFontHeight;
        p->SetFonts(1, &lf);
        return p;
    }
    static void Append(CKVTScrollLable* p, const WCHAR* pText) {
        EXPECT_EQ(p->BaseMsgEx(SCRLBLCMD_APPEND, reinterpret_cast<WPARAM>(pText), 0), 0);
    }
    static std::u16string Text(CKVTScrollLable* p) {
        WCHAR buf[512] = {};
        p->GetWindowText(buf, 512);
        return buf;
    }
    void Redraw(CKVTScrollLable* p) {
        Clear();
        DrawCtrl(p);
    }

    plat::ComPtr<CKVTScrollLable> m_pLable;
};

TEST_F(ScrollLableTest, LinesBreakByWidthAtCrLfAndAfter120Characters) {
    m_pLable->SetWindowText(u"A\r\n\r\nB");
    Redraw(m_pLable.Get());
    EXPECT_EQ(Cells(100, 110, 20), "#");  // line 1
    EXPECT_EQ(Cells(100, 130, 20), "");   // line 2: empty
    EXPECT_EQ(Cells(100, 150, 20), "#");  // line 3

    // A line holds at most 120 characters however many would fit: 130
    // characters of 2 pixels in 300 pixels give lines of 120 and 10.
    plat::ComPtr<CKVTScrollLable> p = Make({100, 300, 400, 340}, 4);
    p->SetWindowText(std::u16string(130, u'A').c_str());
    Redraw(p.Get());
    ExpectPixels({{100, 301, kWhite}, {338, 301, kWhite}, {340, 301, kKey}, {118, 305, kWhite}, {120, 305, kKey}});

    // Lines are at least 2 pixels narrower than the label: nine characters of ten.
    plat::ComPtr<CKVTScrollLable> q = Make({400, 100, 500, 200});
    q->SetWindowText(u"ABCDEFGHIJKL");
    Redraw(q.Get());
    EXPECT_EQ(Cells(400, 110, 10), "#########");
    EXPECT_EQ(Cells(400, 130, 10), "###");
}

// A line the text goes on after ends after its last comma or space, so that
// no field or word is cut in two; a line without either breaks by width. A
// line the bottom would cut is not drawn.
TEST_F(ScrollLableTest, WrappedLinesEndAfterACommaOrSpaceAndOnlyWholeLinesShow) {
    m_pLable->SetWindowText(u"AAAA,BBBBBB,CCCCCCCCC\r\nDDD EEEE FFFFFFFFFFFFF\r\nGGGGGGGGGGGGGGGGGGGGGG");
    Redraw(m_pLable.Get());
    EXPECT_EQ(Cells(100, 110, 20), "############");         // AAAA,BBBBBB,
    EXPECT_EQ(Cells(100, 130, 20), "#########");            // CCCCCCCCC
    EXPECT_EQ(Cells(100, 150, 20), "###.####");             // "DDD EEEE "
    EXPECT_EQ(Cells(100, 170, 20), "#############");        // FFFFFFFFFFFFF
    EXPECT_EQ(Cells(100, 190, 20), "###################");  // 19 of the G's: by width

    plat::ComPtr<CKVTScrollLable> p = Make({100, 300, 300, 350});  // two whole lines and half a third
    p->SetWindowText(u"A\r\nB\r\nC");
    Redraw(p.Get());
    EXPECT_EQ(Cells(100, 310, 1), "#");
    EXPECT_EQ(Cells(100, 330, 1), "#");
    EXPECT_EQ(Cells(100, 345, 1), "") << "the third line, cut by the bottom";
}

TEST_F(ScrollLableTest, AnAppendKeepsTheFirstEightCrLfLines) {
    for (int i = 0; i < 8; ++i) Append(m_pLable.Get(), u"1\r\n");
    std::u16string eight;
    for (int i = 0; i < 8; ++i) eight += u"1\r\n";
    EXPECT_EQ(Text(m_pLable.Get()), eight);
    Append(m_pLable.Get(), u"dropped");
    EXPECT_EQ(Text(m_pLable.Get()), eight);
}

TEST_F(ScrollLableTest, OldestLinesLeaveWhenTheTextPassesTheLinesThatFitByTwo) {
    plat::ComPtr<CKVTScrollLable> p = Make({300, 300, 400, 340});  // 2 lines of 100 pixels
    const std::u16string fifty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    Append(p.Get(), fifty.substr(0, 40).c_str());  // 400 pixels: 4 lines, kept
    EXPECT_EQ(Text(p.Get()), fifty.substr(0, 40));
    Append(p.Get(), fifty.substr(40).c_str());  // 500 pixels: the first line (9 characters) leaves
    EXPECT_EQ(Text(p.Get()), fifty.substr(9));
}

TEST_F(ScrollLableTest, EmptyAppendsAndInactiveLabelsKeepTheText) {
    Append(m_pLable.Get(), u"kept");
    ClearLogs();
    Append(m_pLable.Get(), u"");
    EXPECT_FALSE(Invalidated().empty());  // the command redraws all the same
    EXPECT_EQ(m_pLable->BaseMsgEx(SCRLBLCMD_APPEND, 0, 0), 0);
    m_pLable->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    Append(m_pLable.Get(), u" more");
    EXPECT_EQ(Text(m_pLable.Get()), u"kept");
}

TEST_F(ScrollLableTest, EmptyOrNarrowLabelsAppendAndDrawWithoutEndlessWork) {
    plat::ComPtr<CKVTScrollLable> pEmpty = Make({300, 300, 300, 300});
    Append(pEmpty.Get(), u"ABC");
    for (int i = 0; i < 9; ++i) Append(pEmpty.Get(), u"x\r\n");  // the 8-line rule still holds
    std::u16string expected = u"ABCx\r\n";
    for (int i = 0; i < 7; ++i) expected += u"x\r\n";
    EXPECT_EQ(Text(pEmpty.Get()), expected);

    // Narrower than a character: no line has a character, so nothing is drawn.
    plat::ComPtr<CKVTScrollLable> pNarrow = Make({300, 300, 301, 400});
    pNarrow->SetWindowText(u"ABC");
    Redraw(pNarrow.Get());
    EXPECT_EQ(Pixel(300, 310), kKey);
}

TEST_F(ScrollLableTest, SitsInTheLabelRegistryWhileItLives) {
    CKVTLable* p = m_pLable.Get();
    EXPECT_TRUE(CKVTLable::Registry().Contains(p));
    m_pLable.Reset();
    EXPECT_FALSE(CKVTLable::Registry().Contains(p));
}

}  // namespace
