// The one-item list: stepping, selecting, inserting and deleting items, and
// the background and text it draws.
#include <string>
#include <vector>

#include "KVTListOne.h"
#include "SkinnedCtrlTest.h"

namespace {

// A list 100 x 40 at (100, 100).
class ListOneTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pList = MakeCtrl<CKVTListOne>();
        Place(m_pList.Get(), 1, {100, 100, 200, 140});
        // Empty logs here let a test that never clears them itself still see only the repaints it
        // causes.
        ClearLogs();
    }
    void TearDown() override {
        // The control is released before the base fixture takes down what it set up first.
        m_pList.Reset();
        SkinnedCtrlTest::TearDown();
    }
    // The text travels in wParam and the position in lParam; -1 appends, so the items keep the
    // order of the braces.
    void Add(std::initializer_list<const WCHAR*> items) {
        for (const WCHAR* p : items) m_pList->BaseMsgEx(LSTONECMD_INSERT, reinterpret_cast<WPARAM>(p), -1);
    }
    int Index() {
        // No test expects -99, so a query that writes nothing cannot pass for index 0 or for -1,
        // no current item.
        int n = -99;
        m_pList->BaseMsgEx(LSTONECMD_GET, reinterpret_cast<WPARAM>(&n), 0);
        return n;
    }
    // The same command as in Index(), with the other pointer null. The start value "unset" tells
    // an empty text from no answer.
    std::u16string Current() {
        CKVTString str(u"unset");
        m_pList->BaseMsgEx(LSTONECMD_GET, 0, reinterpret_cast<LPARAM>(&str));
        return str.GetBuffer();
    }
    // Reads each text by making its item current, which moves the selection and asks for repaints.
    // Check Index() and Invalidated() before calling this.
    std::vector<std::u16string> Items() {
        int nCount = 0, nIndex = Index();
        m_pList->BaseMsgEx(LSTONECMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
        std::vector<std::u16string> items;
        for (int i = 0; i < nCount; ++i) {
            m_pList->BaseMsgEx(LSTONECMD_SELECT, i, 0);
            items.push_back(Current());
        }
        // Puts the caller's index back, by index alone since the text pointer is null.
        m_pList->BaseMsgEx(LSTONECMD_SELECT, nIndex, 0);
        return items;
    }
    void Redraw() {
        // Wipes the earlier drawing, so a pixel still in kKey was not drawn this time.
        Clear();
        DrawCtrl(m_pList.Get());
    }

    plat::ComPtr<CKVTListOne> m_pList;
};

TEST_F(ListOneTest, NextAndPrevWrapAndDoNothingWhenEmpty) {
    m_pList->BaseMsgEx(LSTONECMD_STEP, 1, 0);
    m_pList->BaseMsgEx(LSTONECMD_STEP, 0, 0);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Current(), u"");
    EXPECT_TRUE(Invalidated().empty());

    Add({u"A", u"B", u"C"});
    // Each step goes on from the one before, starting at index 0: next gives 1, 2 and round to 0,
    // previous gives 2 and 1. The last step shows that any nonzero wParam, here 2, means next.
    struct Step {
        WPARAM wParam;
        int nIndex;
    } steps[] = {{1, 1}, {1, 2}, {1, 0}, {0, 2}, {0, 1}, {2, 2}};
    for (const Step& s : steps) {
        ClearLogs();
        EXPECT_EQ(m_pList->BaseMsgEx(LSTONECMD_STEP, s.wParam, 0), 0);
        EXPECT_EQ(Index(), s.nIndex);
        EXPECT_FALSE(Invalidated().empty());
    }
    EXPECT_EQ(Current(), u"C");
}

TEST_F(ListOneTest, SelectByIndexOrByTextFoundElsewhere) {
    Add({u"A", u"B", u"C"});
    // The cases share one list. In the third, "c" is not found and wParam's 0 applies, moving the
    // index from 2 to 0. In the fourth, index 3 is refused although "B" exists, so the range check
    // also guards a search by text.
    struct Case {
        WPARAM wParam;
        const WCHAR* pText;
        int nIndex;  // afterwards
        bool bRedraw;
    } cases[] = {
        {1, nullptr, 1, true},
        {0, u"C", 2, true},                      // the text wins
        {0, u"c", 0, true},                      // case counts: not found, the index stays
        {3, u"B", 0, false},                     // out of range: nothing
        {static_cast<WPARAM>(-1), u"B", 0, false},
        {0xFFFFFFFFu, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        ClearLogs();
        EXPECT_EQ(m_pList->BaseMsgEx(LSTONECMD_SELECT, c.wParam, reinterpret_cast<LPARAM>(c.pText)), 0);
        EXPECT_EQ(Index(), c.nIndex) << c.wParam;
        EXPECT_EQ(!Invalidated().empty(), c.bRedraw) << c.wParam;
    }
}

TEST_F(ListOneTest, InsertAndDeleteChangeTheListWithoutRedrawing) {
    struct Case {
        UINT uCmd;
        WPARAM wParam;
        LPARAM lParam;
        int nIndexBefore;
        std::vector<std::u16string> items;
        int nIndex;
    } cases[] = {
        {LSTONECMD_INSERT, reinterpret_cast<WPARAM>(u"X"), 1, 0, {u"A", u"X", u"B", u"C"}, 0},
        {LSTONECMD_INSERT, reinterpret_cast<WPARAM>(u"X"), 3, 0, {u"A", u"B", u"C"}, 0},  // not before an item
        {LSTONECMD_INSERT, reinterpret_cast<WPARAM>(u"X"), -2, 0, {u"A", u"B", u"C"}, 0},
        {LSTONECMD_INSERT, 0, -1, 0, {u"A", u"B", u"C"}, 0},
        {LSTONECMD_DELETE, 2, 0, 2, {u"A", u"B"}, 1},  // the current last item
        {LSTONECMD_DELETE, 0, 0, 2, {u"B", u"C"}, 1},  // the current index now past the end
        {LSTONECMD_DELETE, 2, 0, 0, {u"A", u"B"}, 0},
        {LSTONECMD_DELETE, static_cast<WPARAM>(-1), 0, 2, {}, 0},
        {LSTONECMD_DELETE, 0xFFFFFFFFu, 0, 2, {}, 0},
        {LSTONECMD_DELETE, static_cast<WPARAM>(-2), 0, 1, {u"A", u"B", u"C"}, 1},  // nothing
        {LSTONECMD_DELETE, 3, 0, 1, {u"A", u"B", u"C"}, 1},
    };
    for (const Case& c : cases) {
        // -1 deletes all items, so each case starts from A, B, C whatever the last one left.
        m_pList->BaseMsgEx(LSTONECMD_DELETE, static_cast<WPARAM>(-1), 0);
        Add({u"A", u"B", u"C"});
        m_pList->BaseMsgEx(LSTONECMD_SELECT, c.nIndexBefore, 0);
        // Selecting has just asked for a repaint; only the command under test may count.
        ClearLogs();
        EXPECT_EQ(m_pList->BaseMsgEx(c.uCmd, c.wParam, c.lParam), 0);
        EXPECT_TRUE(Invalidated().empty());
        EXPECT_EQ(Index(), c.nIndex) << c.uCmd << " " << c.wParam;
        // Comes last, because Items() selects.
        EXPECT_EQ(Items(), c.items) << c.uCmd << " " << c.wParam;
    }
}

TEST_F(ListOneTest, DeletingTheOnlyItemLeavesNoCurrentItem) {
    LOGFONTW lf = TestFont();
    m_pList->SetFonts(1, &lf);
    Add({u"A"});
    // Deleting the last remaining item by its index leaves -1, while deleting all with -1 leaves
    // 0.
    m_pList->BaseMsgEx(LSTONECMD_DELETE, 0, 0);
    EXPECT_EQ(Index(), -1);
    EXPECT_EQ(Current(), u"");
    Redraw();
    EXPECT_EQ(Cells(100, 120, 10), "");
    Add({u"B"});
    // From -1 the step leads to index 0, the new item.
    m_pList->BaseMsgEx(LSTONECMD_STEP, 1, 0);
    EXPECT_EQ(Current(), u"B");
}

TEST_F(ListOneTest, TextBetweenTheMarginsOverTheBackground) {
    LOGFONTW lf = TestFont();
    m_pList->SetFonts(1, &lf);
    Add({u"AB"});
    m_pList->SetTextFormat(DT_VCENTER | DT_SINGLELINE);
    Redraw();
    // The text starts 5 px inside the left edge, and y 120 is the middle of 100 to 140.
    EXPECT_EQ(Cells(105, 120, 9), "##");
    EXPECT_EQ(Pixel(104, 120), kKey);
    m_pList->SetTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);  // 20 pixels centred in 90
    Redraw();
    // The first character starts at 105 + (90 - 20) / 2 = 140.
    ExpectPixels({{139, 120, kKey}, {140, 120, kWhite}});
    // A text rectangle of its own, with the same margins.
    m_pList->SetTextRect(300, 300, 100, 40);
    m_pList->SetTextFormat(DT_VCENTER | DT_SINGLELINE);
    Redraw();
    // The rectangle is given as position and size: 300 + 5 = 305 across, 300 + 40 / 2 = 320 down.
    // Nothing is left at the old place.
    ExpectPixels({{305, 320, kWhite}, {105, 120, kKey}});
}

TEST_F(ListOneTest, BackgroundFromOneImageOrTwo) {
    m_pList->LoadImage(CTRL_TEST_SKIN, 1, 1);  // red 40 x 20, edges kept, stretched over the control
    Redraw();
    ExpectPixels({{100, 100, kRed}, {199, 139, kRed}, {99, 100, kKey}, {200, 139, kKey}});
    m_pList->LoadImage(CTRL_TEST_SKIN, 3, 1, 5, 2);  // the yellow 10 x 10 at the top right; the third id unused
    Redraw();
    // The second image keeps its size at the right edge: 200 - 10 = 190, rows 100 to 109.
    ExpectPixels({{100, 100, kRed}, {189, 100, kRed}, {190, 100, kYellow}, {199, 109, kYellow}, {199, 110, kRed}});
    // The background follows a new size.
    m_pList->MoveWindow(100, 100, 60, 40);
    Redraw();
    // With no new LoadImage, the yellow corner moves to 160 - 10 = 150.
    ExpectPixels({{150, 100, kYellow}, {159, 100, kYellow}, {160, 100, kKey}});
}

}  // namespace
