// The strip list: items side by side, dragged sideways, gliding to an item
// boundary on release. A 500 x 60 strip at (100, 300) of 100 px items.
#include "KVTFileList.h"
#include "KVTScrollList.h"
#include "ListCtrlTest.h"

namespace {

const RECT kStripRect = {100, 300, 600, 360};

class CStripProbe : public CKVTScrollList {
public:
    int ScrollX() const { return m_nScrollX; }
};

class ScrollListTest : public ListFixture<CStripProbe> {
protected:
    void MakeStrip(int nItems, int nWidth = 100) {
        Make(kStripRect);
        m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{30, 31});
        Cmd(LSTCMD_ITEMHEIGHT, 60, 1);
        AddColumn(nWidth);
        for (int i = 0; i < nItems; ++i) AddRow(u"item");
        ClearLogs();
    }
    void Drag(int from, int to) {
        Events()->OnLButtonDown(0, {from, 330});
        Events()->OnMouseMove(0, {to, 330});
    }
};

TEST_F(ScrollListTest, FewItemsStartAtTheLeftEdge) {
    MakeStrip(3);
    Redraw();
    ExpectPixels({{100, 301, kMaroon}, {399, 358, kMaroon}, {400, 330, kKey}, {99, 330, kKey}});
    Cmd(LSTCMD_SETMARK, 1);
    Redraw();
    ExpectPixels({{150, 305, kMaroon}, {250, 305, kForest}, {350, 305, kMaroon}});
}

TEST_F(ScrollListTest, CaptionsShowTheLastPartOfAPath) {
    MakeStrip(0);
    UseTestFont();
    AddRow(u"\\Music\\a.mp3");
    Redraw();
    // "a.mp3", 50 px centred in x 105-195: 125-174.
    auto ink = [this](int x) { return Pixel(x, 330) == kWhite; };
    EXPECT_FALSE(ink(121));
    EXPECT_TRUE(ink(129));
    EXPECT_TRUE(ink(169));
    EXPECT_FALSE(ink(177));
}

TEST_F(ScrollListTest, TheStripFollowsADragFromFifteenPixels) {
    MakeStrip(10);
    Drag(400, 390);
    EXPECT_EQ(m_pList->ScrollX(), 0);
    Events()->OnMouseMove(0, {380, 330});  // 20 px from the press
    EXPECT_EQ(m_pList->ScrollX(), 20);
    Redraw();
    ExpectPixels({{179, 330, kMaroon}});  // item 0 from x 80, clipped at 100
    Events()->OnMouseMove(0, {280, 330});  // a whole item more: the next one first
    EXPECT_EQ(m_pList->ScrollX(), 20);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 1);
}

// Each glide frame is drawn at once (Invalidate and UpdateWindow); the last
// Invalidate puts the strip to rest.
TEST_F(ScrollListTest, AReleaseGlidesToTheNearerItem) {
    struct Case {
        int drag;
        size_t frames;
        int top;
    } cases[] = {{30, 6, 0}, {60, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        MakeStrip(10);
        Drag(400, 400 - c.drag);
        ASSERT_EQ(m_pList->ScrollX(), c.drag);
        ClearLogs();
        Events()->OnLButtonUp(0, {400 - c.drag, 330});
        EXPECT_EQ(Invalidated().size(), c.frames + 1);
        EXPECT_EQ(m_pList->ScrollX(), 0);
        EXPECT_EQ(Query(LSTCMD_GETTOP), c.top);
        EXPECT_TRUE(Notes().empty());
    }
}

TEST_F(ScrollListTest, ShortTapsClickAndSecondTapsInTimeReachThePage) {
    MakeStrip(10);
    Cmd(LSTCMD_SETMARK, 3);
    struct Step {
        DWORD hold, wait;
        int x;
        std::vector<Note> notes;
    } steps[] = {
        {100, 0, 250, {Posted(WM_LISTITEMCLICK, kId, 1)}},
        {100, 100, 250, {Posted(WM_LISTITEMDOWN, kId, 1), Posted(WM_LISTITEMCLICK, kId, 1)}},
        {600, 100, 250, {}},  // held too long: no click
        {100, 100, 450, {Posted(WM_LISTITEMCLICK, kId, 3)}},
        {100, 100, 450, {Posted(WM_LISTITEMCLICK, kId, 3)}},  // the marked item: no double tap
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        ClearLogs();
        PlatAdvanceClock(s.wait);
        Events()->OnLButtonDown(0, {s.x, 330});
        PlatAdvanceClock(s.hold);
        Events()->OnLButtonUp(0, {s.x, 330});
        EXPECT_EQ(Notes(), s.notes);
        EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    }
}

// Marking an item with lParam set brings it into the window of five.
TEST_F(ScrollListTest, MarkingAnItemMovesTheWindowToIt) {
    struct Case {
        int item, top;
    } cases[] = {{3, 3}, {10, 6}, {17, 15}, {12, 12}, {7, 5}, {-1, 5}, {20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        MakeStrip(20);
        Cmd(LSTCMD_SETTOP, 5);
        EXPECT_EQ(Query(LSTCMD_GETTOP), 5);
        EXPECT_EQ(Cmd(LSTCMD_SETMARK, Arg(c.item), 1), 0);
        EXPECT_EQ(Query(LSTCMD_GETTOP), c.top);
    }
    MakeStrip(20);
    EXPECT_EQ(Cmd(SLCMD_VISIBLECOUNT, 3), 1);
    Cmd(LSTCMD_SETMARK, 10, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 10);
}

// Without an item width the strip neither scrolls nor glides.
TEST_F(ScrollListTest, AStripWithoutItemWidthStaysInPlace) {
    MakeStrip(10, 0);
    Events()->OnLButtonDown(0, {300, 330});
    EXPECT_EQ(Events()->OnMouseMove(0, {200, 330}), 0);
    PlatAdvanceClock(600);
    Events()->OnLButtonUp(0, {200, 330});
    EXPECT_EQ(m_pList->ScrollX(), 0);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
}

TEST_F(ScrollListTest, BothDerivedListsSitInTheListRegistry) {
    MakeStrip(1);
    auto pGrid = MakeCtrl<CKVTFileList>();
    CKVTListCtrl* pStrip = m_pList.Get();
    CKVTListCtrl* pFiles = pGrid.Get();
    EXPECT_TRUE(CKVTListCtrl::Registry().Contains(pStrip));
    EXPECT_TRUE(CKVTListCtrl::Registry().Contains(pFiles));
    m_pList.Reset();
    pGrid.Reset();
    EXPECT_FALSE(CKVTListCtrl::Registry().Contains(pStrip));
    EXPECT_FALSE(CKVTListCtrl::Registry().Contains(pFiles));
}

}  // namespace
