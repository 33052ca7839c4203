// The label's overflow modes in the fixed test face (every character 10
// pixels wide, 20 high), under the virtual clock: what each mode draws, when
// its timers step and stop, and the paged mode's line breaking.
#include <string>
#include <vector>

#include "KVTLable.h"
#include "SkinnedCtrlTest.h"

namespace {

// Nine lines in a label ten characters wide.
const WCHAR kNineLines[] = u"AAAAAAAA BBBBBBBB CCCCCCCC DDDDDDDD EEEEEEEE FFFFFFFF GGGGGGGG HHHHHHHH IIIIIIII";

// A label 100 x 40 at (100, 100): ten characters wide; text rows at y 120.
class LableTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pLable = Make({100, 100, 200, 140});
    }
    void TearDown() override {
        m_pLable.Reset();
        SkinnedCtrlTest::TearDown();
    }
    plat::ComPtr<CKVTLable> Make(RECT rc) {
        plat::ComPtr<CKVTLable> p = MakeCtrl<CKVTLable>();
        Place(p.Get(), 1, rc);
        LOGFONTW lf = TestFont();
        p->SetFonts(1, &lf);
        return p;
    }
    void Redraw(CKVTLable* p = nullptr) {
        Clear();
        DrawCtrl(p ? p : m_pLable.Get());
    }
    std::u16string Text(CKVTLable* p = nullptr) {
        WCHAR buf[256] = {};
        (p ? p : m_pLable.Get())->GetWindowText(buf, 256);
        return buf;
    }
    std::vector<std::u16string> Lines(CKVTLable* p = nullptr) {
        std::vector<std::u16string> lines;
        for (const CKVTString& line : (p ? p : m_pLable.Get())->Lines()) lines.emplace_back(line.GetBuffer());
        return lines;
    }

    plat::ComPtr<CKVTLable> m_pLable;
};

TEST_F(LableTest, FittingTextDrawsWholeInEveryModeAndStartsNoTimer) {
    for (int nMode = 0; nMode <= 5; ++nMode) {
        m_pLable->BaseMsgEx(CTRLCMD_TEXTMODE, nMode, 0);
        m_pLable->SetWindowText(u"AB CD");
        Redraw();
        EXPECT_EQ(Cells(100, 120, 10), "##.##") << "mode " << nMode;
        ClearLogs();
        PlatAdvanceClock(2000);
        EXPECT_EQ(Text(), u"AB CD") << "mode " << nMode;
        EXPECT_TRUE(Invalidated().empty()) << "mode " << nMode;
        m_pLable->SetWindowText(nullptr);
    }
}

TEST_F(LableTest, WrapAndEllipsisDrawWhatDoesNotFit) {
    struct Case {
        int nMode;
        const char16_t* pText;
        std::vector<std::string> rows;  // cells at y 110 and 130 (mode 0), or 120
    } cases[] = {
        {CKVTLable::MODE_WRAP, u"ABCDEF GHIJ", {"######", "####"}},
        {CKVTLable::MODE_ELLIPSIS, u"ABCDEFGHIJKL", {"######"}},
    };
    for (const Case& c : cases) {
        m_pLable->BaseMsgEx(CTRLCMD_TEXTMODE, c.nMode, 0);
        m_pLable->SetWindowText(c.pText);
        Redraw();
        if (c.rows.size() == 2) {
            EXPECT_EQ(Cells(100, 105, 10), c.rows[0]);
            EXPECT_EQ(Cells(100, 125, 10), c.rows[1]);
        } else {
            EXPECT_EQ(Cells(100, 115, 10), c.rows[0]);
            EXPECT_EQ(Cells(100, 128, 10), "#########");  // "...": low squares
        }
    }
}

// A text change is measured again at the next draw: fitting, then too long
// (shortened with "..."), then fitting again.
TEST_F(LableTest, ANewTextIsMeasuredAgainEachTimeItChanges) {
    m_pLable->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_ELLIPSIS, 0);
    struct Case {
        const char16_t* pText;
        std::string top, low;  // cells at y 115 and at y 128 (the dots' row)
    } cases[] = {
        {u"AB CD", "##.##", "##.##"},
        {u"ABCDEFGHIJKL", "######", "#########"},
        {u"AB CD", "##.##", "##.##"},
        {u"ABCDEFGHIJK", "######", "#########"},
        {u"ABCDEFGHI", "#########", "#########"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pText, c.pText + std::char_traits<char16_t>::length(c.pText)));
        m_pLable->SetWindowText(c.pText);
        Redraw();
        EXPECT_EQ(Cells(100, 115, 10), c.top);
        EXPECT_EQ(Cells(100, 128, 10), c.low);
    }
}

TEST_F(LableTest, MarqueeMovesTheFirstCharacterToTheEndAfterFourSpaces) {
    plat::ComPtr<CKVTLable> p = Make({300, 100, 320, 140});  // two characters wide
    p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_MARQUEE, 0);
    p->SetWindowText(u"ABC");
    Redraw(p.Get());
    PlatAdvanceClock(899);
    EXPECT_EQ(Text(p.Get()), u"ABC");
    PlatAdvanceClock(1);
    EXPECT_EQ(Text(p.Get()), u"BC    A");
    PlatAdvanceClock(2700);  // the new text stopped the timer until it is drawn
    EXPECT_EQ(Text(p.Get()), u"BC    A");
    Redraw(p.Get());
    PlatAdvanceClock(900);
    EXPECT_EQ(Text(p.Get()), u"C    AB");

    // The step interval, and a mode command (even the same mode) stops the
    // marquee until the next drawing.
    p->BaseMsgEx(LBLCMD_MARQUEESTEP, 100, 0);
    Redraw(p.Get());
    p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_MARQUEE, 0);
    PlatAdvanceClock(1000);
    EXPECT_EQ(Text(p.Get()), u"C    AB");
    Redraw(p.Get());
    PlatAdvanceClock(100);
    EXPECT_EQ(Text(p.Get()), u"    ABC");
}

TEST_F(LableTest, MarqueeOfAnInactiveLabelWaits) {
    plat::ComPtr<CKVTLable> p = Make({300, 100, 320, 140});
    p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_MARQUEE, 0);
    p->SetWindowText(u"ABC");
    Redraw(p.Get());
    p->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    PlatAdvanceClock(2000);
    EXPECT_EQ(Text(p.Get()), u"ABC");
    p->BaseMsgEx(CTRLCMD_ACTIVE, 1, CTRLCMD_ACTIVE_KEY);
    PlatAdvanceClock(900);
    EXPECT_EQ(Text(p.Get()), u"BC    A");
}

TEST_F(LableTest, TickerEntersAtTheRightEdgeStaysInsideAndRestarts) {
    m_pLable->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_TICKER, 0);
    m_pLable->SetWindowText(u"ABCDEFGHIJKLMNO");  // 150 pixels
    Redraw();
    EXPECT_EQ(m_pLable->TickerRect().left, 200);
    EXPECT_EQ(Cells(100, 120, 10), "");
    ClearLogs();
    PlatAdvanceClock(50);
    EXPECT_EQ(m_pLable->TickerRect().left, 196);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{RECT{100, 100, 200, 140}}));
    Redraw();
    ExpectPixels({{195, 120, kKey}, {196, 120, kWhite}, {199, 120, kWhite}, {200, 120, kKey}});

    PlatAdvanceClock(50 * 30);  // left edge at 76: the text's start is cut at the control's edge
    EXPECT_EQ(m_pLable->TickerRect().left, 76);
    Redraw();
    ExpectPixels({{99, 120, kKey}, {100, 120, kWhite}, {199, 120, kWhite}, {200, 120, kKey}});

    // It restarts once the whole text has left the screen's left edge.
    PlatAdvanceClock(50 * 55);
    EXPECT_EQ(m_pLable->TickerRect().left, -144);
    PlatAdvanceClock(50);
    EXPECT_EQ(m_pLable->TickerRect().left, -148);
    PlatAdvanceClock(50);
    EXPECT_EQ(m_pLable->TickerRect().left, 200);

    m_pLable->ShowWindow(0);  // hidden: no steps
    PlatAdvanceClock(500);
    EXPECT_EQ(m_pLable->TickerRect().left, 200);
}

TEST_F(LableTest, TailModeKeepsTheEndThatFits) {
    plat::ComPtr<CKVTLable> p = Make({300, 100, 350, 140});  // five characters wide
    p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_TAIL, 0);
    p->SetWindowText(u"ABCDEFGH");
    Redraw(p.Get());
    EXPECT_EQ(Text(p.Get()), u"DEFGH");
    EXPECT_EQ(Cells(300, 120, 5), "#####");
    // A new text is cut to the tail length found before.
    p->SetWindowText(u"123456789");
    Redraw(p.Get());
    EXPECT_EQ(Text(p.Get()), u"56789");
    // A text shorter than that length that still does not fit stays whole.
    LOGFONTW lf = TestFont();
    lf.lfHeight = 40;  // 20 pixels a character
    p->SetFonts(1, &lf);
    p->SetWindowText(u"XYZ");
    Redraw(p.Get());
    EXPECT_EQ(Text(p.Get()), u"XYZ");
    // Moving the label finds the tail anew.
    p->MoveWindow(300, 100, 40, 40);
    p->SetWindowText(u"WXYZ");
    Redraw(p.Get());
    EXPECT_EQ(Text(p.Get()), u"YZ");
}

TEST_F(LableTest, PagesOfLinesStepByAPage) {
    plat::ComPtr<CKVTLable> p = Make({300, 100, 400, 200});  // 4 lines of 24 pixels
    p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_PAGES, 0);
    p->SetWindowText(kNineLines);
    ASSERT_EQ(Lines(p.Get()).size(), 9u);
    EXPECT_EQ(Lines(p.Get())[0], u"AAAAAAAA ");
    EXPECT_EQ(Lines(p.Get())[8], u"IIIIIIII");
    int nPages = 0;
    p->BaseMsgEx(LBLCMD_GETPAGECOUNT, reinterpret_cast<WPARAM>(&nPages), 0);
    EXPECT_EQ(nPages, 3);

    struct Step {
        int nDirection;
        int nFirst;
    } steps[] = {{1, 4}, {1, 8}, {1, 8}, {-1, 4}, {-1, 0}, {-1, 0}};
    for (const Step& s : steps) {
        p->BaseMsgEx(LBLCMD_PAGE, static_cast<WPARAM>(s.nDirection), 0);
        EXPECT_EQ(p->FirstLine(), s.nFirst);
    }
    p->BaseMsgEx(LBLCMD_PAGE, 1, 0);
    Redraw(p.Get());
    // Lines 4 to 7 at y 100, 124, 148 and 172; no fifth line below.
    for (int y : {112, 136, 160, 184}) EXPECT_EQ(Cells(300, y, 10), "########") << y;
    EXPECT_EQ(Cells(300, 199, 10), "");
}

TEST_F(LableTest, LinesBreakAtSpacesAfterLettersAnywhereInCjkAndAlwaysEnd) {
    struct Case {
        const char16_t* pText;
        LONG nWidth;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"Hello world again", 100, {u"Hello ", u"world ", u"again"}},
        {u"12345 67890123", 100, {u"12345 6789", u"0123"}},  // a digit before the break: no word rule
        {u"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09\u4E0A\u4E0B", 100,
         {u"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09", u"\u4E0A\u4E0B"}},
        {u"Tail\nlines\n", 30, {u"Tai", u"l", u"lin", u"es", u" "}},
        {u"AB", 5, {u"A", u"B"}},             // a character wider than the control
        {u"ABC\nDEFG", 30, {u"ABC", u"DEF", u"G"}},  // a line ended by a line feed uses it up
        {u"ABCD\n\n\nEF", 30, {u"ABC", u"D", u" ", u" ", u"EF"}},
    };
    for (const Case& c : cases) {
        plat::ComPtr<CKVTLable> p = Make({300, 100, 300 + c.nWidth, 200});
        p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_PAGES, 0);
        p->SetWindowText(c.pText);
        EXPECT_EQ(Lines(p.Get()), c.lines) << PlatToUtf8(c.pText);
    }
}

TEST_F(LableTest, PagedLineHeightIsTheFontHeightsMagnitudePlusFour) {
    struct Case {
        bool bFont;
        LONG nHeight;
        int nPages;  // of the lines in 100 pixels
    } cases[] = {
        {true, 20, 3},   // 24-pixel lines: 4 a page
        {true, -20, 3},  // the same for a negative height
        {false, 0, 1},   // no font (the context's): 4-pixel lines, 25 a page
    };
    for (const Case& c : cases) {
        plat::ComPtr<CKVTLable> p = Make({300, 100, 400, 200});
        LOGFONTW lf = TestFont();
        lf.lfHeight = c.nHeight;
        p->SetFonts(1, c.bFont ? &lf : nullptr);
        p->BaseMsgEx(CTRLCMD_TEXTMODE, CKVTLable::MODE_PAGES, 0);
        p->SetWindowText(kNineLines);
        if (c.bFont) {
            ASSERT_EQ(p->Lines().size(), 9u) << c.nHeight;
        }
        int nPages = 0;
        p->BaseMsgEx(LBLCMD_GETPAGECOUNT, reinterpret_cast<WPARAM>(&nPages), 0);
        EXPECT_EQ(nPages, c.nPages) << c.nHeight;
        if (!c.bFont) continue;
        Redraw(p.Get());  // downward from the top, four lines
        for (int y : {112, 136, 160, 184}) EXPECT_EQ(Cells(300, y, 10), "########") << c.nHeight << " " << y;
        EXPECT_EQ(Cells(300, 99, 10), "");
    }
}

TEST_F(LableTest, NeverEnabled) {
    EXPECT_EQ(m_pLable->EnableWindow(TRUE), 0);
    EXPECT_FALSE(m_pLable->IsWindowEnabled());
    EXPECT_EQ(m_pLable->GetClassFlag(), 0);
}

TEST_F(LableTest, NullTargetOrContextDrawsNothing) {
    m_pLable->SetWindowText(u"ABC");
    Clear();
    m_pLable->Draw(nullptr, m_pTarget.Get(), m_pBits, m_desc, {0, 0, 800, 480});
    m_pLable->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480});
    EXPECT_EQ(Cells(100, 120, 10), "");
}

}  // namespace
