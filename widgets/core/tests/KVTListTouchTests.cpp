// The list control's taps, double taps, drags, keys, the scroll bar shown
// while touched, the blinking icon and the scrolling text, under the
// virtual clock. Rows are 36 px from y 60 (row k's middle at 78 + 36 k).
#include <string>

#include "ListCtrlTest.h"

namespace {

POINT RowPoint(int nVisibleRow) { return {150, 78 + 36 * nVisibleRow}; }

class ListTouchTest : public ListTest {
protected:
    // A list of nRows rows (five to a page), nothing logged yet.
    void MakeRows(int nRows) {
        Make();
        LoadImages();
        AddColumn();
        AddRows(nRows);
        ClearLogs();
    }
    void Drag(POINT from, POINT to) {
        Events()->OnLButtonDown(0, from);
        Events()->OnMouseMove(0, to);
        Events()->OnLButtonUp(0, to);
    }
};

TEST_F(ListTouchTest, ATapSelectsAndASecondTapInTimeReachesThePage) {
    MakeRows(8);
    Cmd(LSTCMD_SETMARK, 3);
    Tap(RowPoint(1));
    EXPECT_EQ(Query(LSTCMD_GETSEL), 1);
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_LISTITEMCLICK, kId, 1)}));
    struct Step {
        DWORD wait;
        int row;
        std::vector<Note> notes;
    } steps[] = {
        {300, 1, {Posted(WM_LISTITEMDOWN, kId, 1), Sent(WM_LISTITEMCLICK, kId, 1)}},
        {300, 1, {Sent(WM_LISTITEMCLICK, kId, 1)}},  // a third tap starts again
        {501, 1, {Sent(WM_LISTITEMCLICK, kId, 1)}},  // too late for a double tap
        {100, 3, {Sent(WM_LISTITEMCLICK, kId, 3)}},
        {100, 3, {Sent(WM_LISTITEMCLICK, kId, 3)}},  // the marked row: no double tap
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "row " << s.row << " after " << s.wait << " ms");
        ClearLogs();
        PlatAdvanceClock(s.wait);
        Tap(RowPoint(s.row));
        EXPECT_EQ(Notes(), s.notes);
    }
}

TEST_F(ListTouchTest, TheListFollowsAFingerOnlyPastTwentyPixels) {
    MakeRows(12);
    Events()->OnLButtonDown(0, {150, 150});
    Events()->OnMouseMove(0, {150, 135});
    EXPECT_EQ(m_pList->ScrollOffset(), 0);
    Events()->OnMouseMove(0, {150, 125});
    EXPECT_EQ(m_pList->ScrollOffset(), 25);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    Events()->OnMouseMove(0, {150, 110});  // measured from the last step: 15
    EXPECT_EQ(m_pList->ScrollOffset(), 25);
    Events()->OnMouseMove(0, {150, 90});  // 35 more: a row and 24 px
    EXPECT_EQ(Query(LSTCMD_GETTOP), 1);
    EXPECT_EQ(m_pList->ScrollOffset(), 24);
    Redraw();  // the rows drawn 24 px up: row 1 from 36, clipped at 50
    ExpectPixels({{380, 50, kMaroon}, {380, 71, kMaroon}, {380, 72, kOlive}});  // row 2 pressed: selected, focused
    // The press hit a row, but the release after a drag names none.
    Events()->OnLButtonUp(0, {150, 90});
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_LISTITEMCLICK, kId, -1)}));
    Events()->OnMouseMove(0, {150, 250});  // back to the top
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    EXPECT_EQ(m_pList->ScrollOffset(), 0);
}

TEST_F(ListTouchTest, AListWhoseRowsFitNeverScrolls) {
    MakeRows(5);
    Drag(RowPoint(4), {150, 60});
    EXPECT_EQ(m_pList->ScrollOffset(), 0);
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_LISTITEMCLICK, kId, 4)}));
    MakeRows(12);
    Cmd(LSTCMD_DRAG, 0, 0);  // touch scrolling off
    Drag(RowPoint(4), {150, 60});
    EXPECT_EQ(m_pList->ScrollOffset(), 0);
}

// The end: with the rows area not a multiple of the row height (200 / 36
// leaves 16 px to fill), the first visible row is one earlier and the offset
// that remainder; with a multiple (180), the last page with no offset.
TEST_F(ListTouchTest, DraggingStopsWithTheLastRowAtTheBottom) {
    struct Case {
        LONG itemsHeight;
        int top, offset;
    } cases[] = {{200, 2, 16}, {180, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemsHeight);
        MakeRows(8);
        RECT rcItems = {100, 50, 400, 50 + c.itemsHeight};
        Cmd(LSTCMD_ITEMSRECT, Ptr(&rcItems), sizeof(RECT));
        Events()->OnLButtonDown(0, {150, 240});
        Events()->OnMouseMove(0, {150, 40});
        EXPECT_EQ(Query(LSTCMD_GETTOP), c.top);
        EXPECT_EQ(m_pList->ScrollOffset(), c.offset);
        Events()->OnMouseMove(0, {150, -160});
        EXPECT_EQ(Query(LSTCMD_GETTOP), c.top);
        EXPECT_EQ(m_pList->ScrollOffset(), c.offset);
    }
}

// 20 px rows: a release settles on the nearer whole row.
TEST_F(ListTouchTest, ASnappingReleaseSettlesOnTheNearerRow) {
    struct Case {
        int drag, top;
    } cases[] = {{31, 2}, {30, 1}};  // a row and 11 px, a row and 10 px
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        Make();
        m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 16, 12, 13});
        AddColumn();
        AddRows(30);
        Cmd(LSTCMD_DRAG, 1, 1);
        Drag({150, 200}, {150, 200 - c.drag});
        EXPECT_EQ(Query(LSTCMD_GETTOP), c.top);
        EXPECT_EQ(m_pList->ScrollOffset(), 0);
    }
}

TEST_F(ListTouchTest, PressesOutsideTheRowsOrOnAnEmptyListSelectNothing) {
    MakeRows(8);
    RECT rcItems = {100, 100, 400, 250};
    Cmd(LSTCMD_ITEMSRECT, Ptr(&rcItems), sizeof(RECT));
    EXPECT_EQ(Events()->OnLButtonDown(0, {150, 60}), 1);
    EXPECT_TRUE(m_pList->Focused());
    Events()->OnLButtonUp(0, {150, 60});
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_EQ(Events()->OnLButtonDown(0, {50, 60}), 0);
    MakeRows(0);
    Tap(RowPoint(0));
    Tap(RowPoint(0));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
}

// A row computed from a touch above the first row is none, even where it
// equals the unset selection; rows without height are never hit.
TEST_F(ListTouchTest, OnlyRowsOfTheListAreHit) {
    MakeRows(8);
    m_pList->SetTopIndex(0, -50, 0);  // stored as given
    Tap({150, 55});
    PlatAdvanceClock(100);
    Tap({150, 55});
    EXPECT_TRUE(Notes().empty());
    MakeRows(8);
    EXPECT_EQ(Cmd(LSTCMD_ITEMHEIGHT, 0, 1), 1);
    Drag(RowPoint(1), {150, 0});
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_EQ(m_pList->ScrollOffset(), 0);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ListTouchTest, ReturnReportsTheSelectionUnlessItIsMarked) {
    MakeRows(8);
    Cmd(LSTCMD_SETSEL, 2);
    Cmd(LSTCMD_SETMARK, 3);
    EXPECT_EQ(Events()->OnKeyInput(VK_RETURN, 0), 0);
    Cmd(LSTCMD_SETMARK, 2);
    EXPECT_EQ(Events()->OnKeyInput(VK_RETURN, 0), 1);
    EXPECT_EQ(Events()->OnKeyInput('A', 0), 1);
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_LISTITEMCLICK, kId, 2)}));
}

// Up and Down select the next row and scroll only as far as it takes to
// show it.
TEST_F(ListTouchTest, UpAndDownMoveTheSelectionAndKeepItOnThePage) {
    MakeRows(8);
    struct Step {
        UINT key;
        int result, sel, top;
    } steps[] = {
        {VK_DOWN, 0, 0, 0},  // no selection yet: the first row
        {VK_UP, 1, 0, 0},    {VK_DOWN, 0, 1, 0}, {VK_DOWN, 0, 2, 0}, {VK_DOWN, 0, 3, 0}, {VK_DOWN, 0, 4, 0},
        {VK_DOWN, 0, 5, 1},  // the new bottom row
        {VK_UP, 0, 4, 1},    {VK_UP, 0, 3, 1}, {VK_UP, 0, 2, 1}, {VK_UP, 0, 1, 1},
        {VK_UP, 0, 0, 0},    // the new top row
        {VK_DOWN, 0, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.key == VK_UP ? "up" : "down") << " to " << s.sel);
        EXPECT_EQ(Events()->OnKeyInput(s.key, 0), s.result);
        EXPECT_EQ(Query(LSTCMD_GETSEL), s.sel);
        EXPECT_EQ(Query(LSTCMD_GETTOP), s.top);
    }
    Cmd(LSTCMD_SETSEL, 7, 1);
    EXPECT_EQ(Events()->OnKeyInput(VK_DOWN, 0), 1);
    EXPECT_EQ(Query(LSTCMD_GETSEL), 7);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 3);
}

TEST_F(ListTouchTest, AScrollBarShownWhileTouchedHidesASecondAfterTheRelease) {
    MakeRows(8);
    auto pBar = MakeCtrl<CKVTSlider>();
    Place(pBar.Get(), 3, {410, 50, 430, 250});
    pBar->BaseMsgEx(SLDCMD_BINDLIST, Ptr(static_cast<IKVTCtrlBase*>(m_pList.Get())), 0);
    Cmd(LSTCMD_SCROLLBARMODE, 2);
    EXPECT_FALSE(pBar->IsWindowVisible());
    Events()->OnLButtonDown(0, RowPoint(1));
    EXPECT_TRUE(pBar->IsWindowVisible());
    PlatAdvanceClock(3000);
    Redraw();  // still pressed
    EXPECT_TRUE(pBar->IsWindowVisible());
    Events()->OnLButtonUp(0, RowPoint(1));
    PlatAdvanceClock(1000);
    Redraw();
    EXPECT_TRUE(pBar->IsWindowVisible());
    PlatAdvanceClock(1);
    Redraw();
    EXPECT_FALSE(pBar->IsWindowVisible());
}

// The marked row's icon (image 5, cyan, at x 100-115, y 70-85) blinks: the
// timer redraws its place every 600 ms, drawing shows it lit or dark by an
// 800 ms phase.
TEST_F(ListTouchTest, TheMarkedRowsIconBlinks) {
    Make();
    LoadImages();
    AddColumn();
    AddRow(u"", 1);
    Cmd(LSTCMD_SETMARK, 0);
    Cmd(LSTCMD_BLINK, 1);
    Redraw();
    EXPECT_EQ(m_pList->BlinkRect(), (RECT{100, 70, 116, 86}));
    ClearLogs();
    PlatAdvanceClock(600);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{100, 70, 116, 86}}));
    auto lit = [this] {
        Redraw();
        return Pixel(104, 78) == kCyan;
    };
    PlatAdvanceClock(801);
    const bool bLit = lit();  // the phase flipped just now
    PlatAdvanceClock(800);
    EXPECT_EQ(lit(), bLit);
    PlatAdvanceClock(1);
    EXPECT_EQ(lit(), !bLit);
    // An inactive list's timer does nothing.
    m_pList->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    ClearLogs();
    PlatAdvanceClock(1200);
    EXPECT_TRUE(Invalidated().empty());
}

// A 40-character row (400 px in the test face) in a 263 px cell (x 120-383:
// 20 px at the left, the mark icon's 12 + 5 at the right).
class MarqueeTest : public ListTouchTest {
protected:
    void SetUp() override {
        ListTouchTest::SetUp();
        MakeRows(0);
        UseTestFont();
        AddRow(u"0123456789012345678901234567890123456789");
        AddRow(u"short");
        AddRows(6);
        Cmd(LSTCMD_MARQUEE, 1);
        Cmd(LSTCMD_SETSEL, 0);
    }
    bool Ink(int x, int y = 75) { return Pixel(x, y) == kWhite; }
};

TEST_F(MarqueeTest, ALongRowScrollsTwoPixelsATickClippedToItsCell) {
    Redraw();
    EXPECT_EQ(m_pList->MarqueeRect(), (RECT{120, 60, 520, 96}));
    EXPECT_TRUE(Ink(120));
    EXPECT_TRUE(Ink(127));
    EXPECT_FALSE(Ink(129));
    EXPECT_TRUE(Ink(382));
    EXPECT_FALSE(Ink(384));  // clipped to the cell
    ClearLogs();
    PlatAdvanceClock(35);
    EXPECT_EQ(m_pList->MarqueeRect(), (RECT{118, 60, 518, 96}));
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{118, 60, 400, 96}}));
    Redraw();
    EXPECT_FALSE(Ink(119));
    EXPECT_TRUE(Ink(126));
    EXPECT_FALSE(Ink(127));
    // Once it has passed the left edge it comes in from the right (no
    // column width): after 201 more ticks it starts again at 400.
    PlatAdvanceClock(35 * 200);
    EXPECT_EQ(m_pList->MarqueeRect().left, -282);
    PlatAdvanceClock(35);
    EXPECT_EQ(m_pList->MarqueeRect().left, 398);
}

TEST_F(MarqueeTest, ScrollingStopsWhenTheRowChangesOrItsTextFits) {
    Redraw();
    PlatAdvanceClock(35 * 3);
    Cmd(LSTCMD_SETSEL, 1);  // a short row
    Redraw();
    const RECT rcStopped = m_pList->MarqueeRect();
    EXPECT_TRUE(IsRectEmpty(&rcStopped));
    ClearLogs();
    PlatAdvanceClock(350);
    EXPECT_TRUE(Invalidated().empty());
    // Back to the long row: it starts again from the cell's left edge.
    Cmd(LSTCMD_SETSEL, 0);
    Redraw();
    EXPECT_EQ(m_pList->MarqueeRect().left, 120);
}

TEST_F(MarqueeTest, NoScrollingTextWhileDraggedOrInactive) {
    Redraw();
    PlatAdvanceClock(35);
    Events()->OnLButtonDown(0, RowPoint(3));
    Events()->OnMouseMove(0, {150, 78 + 36 * 3 - 22});
    Redraw();  // the row, 22 px up, drawn plainly (shortened) from the cell's start
    EXPECT_TRUE(Ink(120, 53));
    EXPECT_TRUE(Ink(127, 53));
    Events()->OnLButtonUp(0, {150, 100});
    m_pList->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    const RECT rcBefore = m_pList->MarqueeRect();
    PlatAdvanceClock(350);
    EXPECT_EQ(m_pList->MarqueeRect(), rcBefore);
}

}  // namespace
