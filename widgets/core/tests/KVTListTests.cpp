// The list control through its commands: rows and columns, selection and
// paging, its scroll bar, and how it draws rows, icons and cells.
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

#include "ListCtrlTest.h"

namespace {

// Whether another thread could take the lock now (its one field is the
// critical section).
bool FreeForOthers(CKVTCritSec& lock) {
    static_assert(std::is_standard_layout_v<CKVTCritSec> && sizeof(CKVTCritSec) == sizeof(CRITICAL_SECTION));
    auto* pSection = reinterpret_cast<CRITICAL_SECTION*>(&lock);
    bool bFree = false;
    std::thread([&] {
        bFree = TryEnterCriticalSection(pSection) != FALSE;
        if (bFree) LeaveCriticalSection(pSection);
    }).join();
    return bFree;
}

// A control that counts the calls it gets while its peer holds its lock.
template <class T>
class CLockWatch : public T {
public:
    bool LockFree() { return FreeForOthers(this->m_csLock); }
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        Note();
        return T::BaseMsgEx(uCmd, wParam, lParam);
    }
    int ShowWindow(int nShow) override {
        Note();
        return T::ShowWindow(nShow);
    }
    BOOL EnableWindow(BOOL bEnable) override {
        Note();
        return T::EnableWindow(bEnable);
    }

    std::function<bool()> fnPeerFree;
    int nCallsUnderPeerLock = 0;

private:
    void Note() {
        if (fnPeerFree && !fnPeerFree()) ++nCallsUnderPeerLock;
    }
};

TEST_F(ListTest, AnEmptyListAndItsFirstRow) {
    Make();
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 0);
    EXPECT_EQ(Query(LSTCMD_GETTOP), -1);
    AddRow(u"lost");  // no column: nothing added, but the top row becomes 0
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 0);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    Cmd(LSTCMD_DELETEITEM, Arg(-1));
    AddColumn();
    CKVTListItem item(-1, 0, u"first");
    item.nData = 4;
    EXPECT_EQ(Cmd(LSTCMD_ADDITEM, Ptr(&item), KVT_LISTITEM_SIZE), 0);
    EXPECT_EQ(item.nRow, 0);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    int nStart = -1, nEnd = -1;
    EXPECT_EQ(Cmd(LSTCMD_GETSELRANGE, Ptr(&nStart), Ptr(&nEnd)), 1);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 0);
    EXPECT_EQ(Cell(0), u"first");
    int nData = 0;
    EXPECT_EQ(Cmd(LSTCMD_GETDATA, 0, reinterpret_cast<LPARAM>(&nData)), 0);
    EXPECT_EQ(nData, 4);
}

// The list copies a record's text; the record keeps owning it.
TEST_F(ListTest, RowsAndCellsGoInAndOutThroughRecords) {
    Make();
    AddColumn();
    AddColumn();
    AddRow(u"a");
    AddRow(u"c");
    CKVTListItem inserted(1, 0, u"b");
    EXPECT_EQ(Cmd(LSTCMD_INSERTITEM, Ptr(&inserted), KVT_LISTITEM_SIZE), 0);
    CKVTListItem appended(99, 0, u"d");  // beyond the list: at the end
    EXPECT_EQ(Cmd(LSTCMD_INSERTITEM, Ptr(&appended), KVT_LISTITEM_SIZE), 0);
    EXPECT_EQ(appended.nRow, 3);
    EXPECT_EQ(Cell(0) + Cell(1) + Cell(2) + Cell(3), u"abcd");
    EXPECT_EQ(Cell(1, 1), u"");

    CKVTListItem set(2, 1, u"x");
    set.nData = 7;
    EXPECT_EQ(Cmd(LSTCMD_SETITEM, Ptr(&set), KVT_LISTITEM_SIZE), 0);
    // A read replaces the record's text, freeing the old one.
    CKVTListItem read(2, 1, u"old text");
    EXPECT_EQ(Cmd(LSTCMD_GETITEM, Ptr(&read), KVT_LISTITEM_SIZE), 0);
    EXPECT_EQ(std::u16string(read.pszText), u"x");
    EXPECT_EQ(read.nData, 7);

    // No such column, row or text: 1, the record untouched.
    CKVTListItem missing(0, 5, u"keep");
    EXPECT_EQ(Cmd(LSTCMD_GETITEM, Ptr(&missing), KVT_LISTITEM_SIZE), 1);
    EXPECT_EQ(std::u16string(missing.pszText), u"keep");
    CKVTListItem beyond(4, 0, u"keep");
    EXPECT_EQ(Cmd(LSTCMD_GETITEM, Ptr(&beyond), KVT_LISTITEM_SIZE), 1);
    CKVTListItem noText(0, 0, nullptr);
    EXPECT_EQ(Cmd(LSTCMD_SETITEM, Ptr(&noText), KVT_LISTITEM_SIZE), 1);
    EXPECT_EQ(Cell(0), u"a");

    Cmd(LSTCMD_DELETEITEM, 1);
    EXPECT_EQ(Cell(0) + Cell(1) + Cell(2), u"acd");
    Cmd(LSTCMD_DELETEITEM, 9);  // no such row
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 3);
    // An inserted column takes its place and empty cells.
    KVTLISTCOLUMN column = {1, 0, 0};
    EXPECT_EQ(Cmd(LSTCMD_INSERTCOLUMN, Ptr(&column), KVT_LISTCOLUMN_SIZE), 0);
    EXPECT_EQ(Cell(1, 1), u"");
    EXPECT_EQ(Cell(1, 0), u"c");
    column.nIndex = 3;
    EXPECT_EQ(Cmd(LSTCMD_INSERTCOLUMN, Ptr(&column), KVT_LISTCOLUMN_SIZE), 1);
}

// Records state the unit's sizes: 16 for a row record, 12 for a column.
TEST_F(ListTest, RecordsOfAnotherSizeAreRefused) {
    Make();
    KVTLISTCOLUMN column = {0, 0, 0};
    EXPECT_EQ(Cmd(LSTCMD_ADDCOLUMN, Ptr(&column), 16), 1);
    EXPECT_EQ(Cmd(LSTCMD_ADDCOLUMN, 0, KVT_LISTCOLUMN_SIZE), 1);
    EXPECT_EQ(Cmd(LSTCMD_INSERTCOLUMN, Ptr(&column), 8), 1);
    AddColumn();
    struct Case {
        UINT cmd;
        int size;
        LRESULT result;
    } cases[] = {
        {LSTCMD_ADDITEM, 12, 0},    {LSTCMD_ADDITEM, static_cast<int>(sizeof(CKVTListItem)), 0},
        {LSTCMD_INSERTITEM, 12, 0}, {LSTCMD_INSERTITEM, 24, 0},
        {LSTCMD_SETITEM, 12, 1},    {LSTCMD_SETITEM, 24, 1},
        {LSTCMD_GETITEM, 12, 1},    {LSTCMD_GETITEM, 24, 1},
    };
    AddRow(u"only");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.cmd << " size " << c.size);
        CKVTListItem item(0, 0, u"new");
        EXPECT_EQ(Cmd(c.cmd, Ptr(&item), c.size), c.result);
        EXPECT_EQ(std::u16string(item.pszText), u"new");
    }
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 1);
    EXPECT_EQ(Cell(0), u"only");
    for (UINT uCmd : {LSTCMD_ADDITEM, LSTCMD_INSERTITEM, LSTCMD_SETITEM, LSTCMD_GETITEM})
        EXPECT_EQ(Cmd(uCmd, 0, KVT_LISTITEM_SIZE), 1);
}

TEST_F(ListTest, NullPointersAreAnsweredWithoutWriting) {
    Make();
    AddColumn();
    AddRow(u"a", 3);
    for (UINT uCmd : {LSTCMD_GETSEL, LSTCMD_GETMARK, LSTCMD_GETCOUNT, LSTCMD_GETSCROLLBAR})
        EXPECT_EQ(Cmd(uCmd, 0), 1) << uCmd;
    EXPECT_EQ(Cmd(LSTCMD_GETDATA, 0, 0), 1);
    EXPECT_EQ(Cmd(LSTCMD_GETDATA, 1, reinterpret_cast<LPARAM>(&m_hWnd)), 1);  // no row 1
    EXPECT_EQ(Cmd(LSTCMD_SETDATA, 0, 8), 0);
    EXPECT_EQ(Cmd(LSTCMD_SETDATA, 1, 8), 1);
    int nData = 0;
    Cmd(LSTCMD_GETDATA, 0, reinterpret_cast<LPARAM>(&nData));
    EXPECT_EQ(nData, 8);
}

// The page size comes from the row image: 200 / 36 = 5 rows.
TEST_F(ListTest, TheScrollBarFollowsTheRowsBeyondAPage) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(3);
    ASSERT_NE(ScrollBar(), nullptr);
    EXPECT_EQ(BarRange(), (std::pair<int, int>{0, 0}));
    int nStep = 0;
    ScrollBar()->BaseMsgEx(SLDCMD_GETPAGESTEP, Ptr(&nStep), 0);
    EXPECT_EQ(nStep, 5);
    m_pList->SetTopIndex(1, 0, 0);  // beyond the last page: the first row
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    EXPECT_FALSE(ScrollBar()->IsWindowEnabled());
    AddRows(5);
    EXPECT_EQ(BarRange(), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(Cmd(LSTCMD_SETTOP, 2), 0);
    EXPECT_TRUE(ScrollBar()->IsWindowEnabled());
    int nPos = -1;
    ScrollBar()->BaseMsgEx(SLDCMD_GETPOS, Ptr(&nPos), 0);
    EXPECT_EQ(nPos, 2);
}

TEST_F(ListTest, PagingAndTheFirstVisibleRow) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(12);  // the last page starts at row 7
    struct Step {
        UINT cmd;
        int arg;
        LRESULT result;
        int top;
    } steps[] = {
        {LSTCMD_PAGE, 1, 1, 5},  {LSTCMD_PAGE, 1, 1, 7},  {LSTCMD_PAGE, 1, 1, 7}, {LSTCMD_PAGE, 0, 1, 2},
        {LSTCMD_PAGE, 0, 1, 0},  {LSTCMD_SETTOP, 3, 0, 3}, {LSTCMD_SETTOP, 3, 1, 3}, {LSTCMD_SETTOP, 11, 0, 7},
        {LSTCMD_SETTOP, 12, 1, 7}, {LSTCMD_SETTOP, -1, 1, 7}, {LSTCMD_SETTOP, 0, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "command " << s.cmd << " " << s.arg);
        EXPECT_EQ(Cmd(s.cmd, Arg(s.arg)), s.result);
        EXPECT_EQ(Query(LSTCMD_GETTOP), s.top);
    }
    // -1 scrolls to the last page; with an offset both are kept as given.
    m_pList->SetTopIndex(-1, 0, 0);
    EXPECT_EQ(m_pList->GetTopIndex(), 7);
    m_pList->SetTopIndex(40, 9, 1);
    EXPECT_EQ(m_pList->GetTopIndex(), 40);
    EXPECT_EQ(Query(LSTCMD_GETSEL), 40);
    Redraw();  // a first row outside the list draws none
    ExpectPixels({{110, 60, kNavy}, {150, 150, kKey}});
}

TEST_F(ListTest, ShowingTheSelectionScrollsItIntoThePage) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(12);
    Cmd(LSTCMD_SETSEL, 9, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 5);
    Cmd(LSTCMD_SETSEL, 2, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 2);
    Cmd(LSTCMD_SETSEL, 11, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 7);
    Cmd(LSTCMD_SETSEL, 12, 1);  // no such row: the selection stays
    EXPECT_EQ(Query(LSTCMD_GETSEL), 11);
    // Without a selection the list moves to its last page.
    Cmd(LSTCMD_DELETEITEM, Arg(-1));
    AddRows(12);
    Cmd(LSTCMD_SETTOP, 1);
    Cmd(LSTCMD_SETMARK, 3, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 7);
    EXPECT_EQ(Query(LSTCMD_GETMARK), 3);
    // Numbers are the unit's 32-bit values.
    Cmd(LSTCMD_SETSEL, static_cast<WPARAM>(0xFFFFFFFF00000004ull));
    EXPECT_EQ(Query(LSTCMD_GETSEL), 4);
}

// Rows deleted under the selection and the mark: the stored rows stay, read
// as none.
TEST_F(ListTest, SelectedAndMarkedRowsBeyondTheListCountAsNone) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(8);
    Cmd(LSTCMD_SETSEL, 7);
    Cmd(LSTCMD_SETMARK, 6);
    Cmd(LSTCMD_DELETEITEM, 7);
    Cmd(LSTCMD_DELETEITEM, 6);
    EXPECT_EQ(Query(LSTCMD_GETSEL), 7);
    EXPECT_EQ(Query(LSTCMD_GETMARK), -1);
    Cmd(LSTCMD_SETSEL, 1, 1);
    Cmd(LSTCMD_SETMARK, 30, 1);
    m_pList->OnSetFocus();
    Redraw();
    ExpectPixels({{150, 61, kMaroon}, {150, 97, kOlive}});
    Cmd(LSTCMD_DELETEITEM, Arg(-1));
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 0);
    Redraw();
    ExpectPixels({{110, 61, kNavy}, {150, 61, kKey}});
}

TEST_F(ListTest, TheOwnScrollBarLivesAsLongAsTheList) {
    Make();
    IKVTCtrlBase* pBar = ScrollBar();
    ASSERT_NE(pBar, nullptr);
    auto* pSlider = static_cast<CKVTSlider*>(pBar);
    EXPECT_TRUE(CKVTSlider::Registry().Contains(pSlider));
    EXPECT_EQ(BarRange(), (std::pair<int, int>{0, 0}));
    // Binding it again keeps it, and the list's hold on it.
    EXPECT_EQ(Cmd(LSTCMD_BINDSCROLLBAR, Ptr(pBar)), 1);
    EXPECT_EQ(ScrollBar(), pBar);
    m_pList.Reset();
    EXPECT_FALSE(CKVTSlider::Registry().Contains(pSlider));
}

TEST_F(ListTest, APagesSliderReplacesTheOwnScrollBarWithoutAReference) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(8);
    auto* pOwn = static_cast<CKVTSlider*>(ScrollBar());
    auto pSlider = MakeCtrl<CKVTSlider>();
    Place(pSlider.Get(), 3, {410, 50, 430, 250});
    pSlider->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
    EXPECT_EQ(pSlider->BaseMsgEx(SLDCMD_BINDLIST, Ptr(static_cast<IKVTCtrlBase*>(m_pList.Get())), 0), 0);
    EXPECT_FALSE(CKVTSlider::Registry().Contains(pOwn));
    EXPECT_EQ(ScrollBar(), static_cast<IKVTCtrlBase*>(pSlider.Get()));
    EXPECT_EQ(pSlider->AddRef(), 2u);
    EXPECT_EQ(pSlider->Release(), 1u);
    int nMin = -1, nMax = -1;
    pSlider->BaseMsgEx(SLDCMD_GETRANGE, Ptr(&nMin), Ptr(&nMax));
    EXPECT_EQ(nMax, 3);
    // The slider moves the list.
    pSlider->BaseMsgEx(SLDCMD_PAGE, 0, 0);  // page step 1: down one
    EXPECT_EQ(Query(LSTCMD_GETTOP), 1);
    pSlider->OnLButtonDown(0, {420, 60});
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
    pSlider->OnMouseMove(0, {420, 400});  // dragged to the maximum: one beyond it
    EXPECT_EQ(Query(LSTCMD_GETTOP), 3);
    pSlider->OnLButtonUp(0, {420, 400});
}

// The list holds its lock while it calls its scroll bar, the slider its own
// while it calls its list: two threads, one at each, would wait for each
// other for ever. Neither side calls the other while holding its lock.
using LockWatchTest = ListFixture<CLockWatch<CKVTListCtrl>>;
TEST_F(LockWatchTest, NeitherSideOfABindingCallsTheOtherWhileHoldingItsLock) {
    Make();
    auto pSlider = MakeCtrl<CLockWatch<CKVTSlider>>();
    Place(pSlider.Get(), 3, {410, 50, 430, 250});
    pSlider->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
    m_pList->fnPeerFree = [&] { return pSlider->LockFree(); };
    pSlider->fnPeerFree = [&] { return m_pList->LockFree(); };
    pSlider->BaseMsgEx(SLDCMD_BINDLIST, Ptr(static_cast<IKVTCtrlBase*>(m_pList.Get())), 0);
    ASSERT_EQ(ScrollBar(), static_cast<IKVTCtrlBase*>(pSlider.Get()));

    LoadImages();
    AddColumn();
    AddRows(8);
    EXPECT_EQ(BarRange(), (std::pair<int, int>{0, 3}));
    Cmd(LSTCMD_SETSEL, 7, 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 3);
    Cmd(LSTCMD_PAGE, 0);
    Cmd(LSTCMD_SETTOP, 2);
    Cmd(LSTCMD_SCROLLBARMODE, 2);
    Tap({200, 70});
    PlatAdvanceClock(1001);
    Redraw();  // hides the scroll bar shown while touched
    EXPECT_FALSE(pSlider->IsWindowVisible());
    pSlider->BaseMsgEx(SLDCMD_PAGE, 0, 0);
    pSlider->BaseMsgEx(SLDCMD_LINE, 1, 0);
    pSlider->BaseMsgEx(SLDCMD_UNIT, 1, 0);
    int nPos = -1;
    pSlider->BaseMsgEx(SLDCMD_GETPOS, Ptr(&nPos), 0);
    EXPECT_EQ(Query(LSTCMD_GETTOP), nPos);
    Cmd(LSTCMD_DELETEITEM, 0);
    Cmd(LSTCMD_DELETEITEM, Arg(-1));
    EXPECT_EQ(BarRange(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(m_pList->nCallsUnderPeerLock, 0);
    EXPECT_EQ(pSlider->nCallsUnderPeerLock, 0);
    m_pList->fnPeerFree = nullptr;
    pSlider->fnPeerFree = nullptr;
}

TEST_F(ListTest, DestroyingEitherSideOfABindingFirstLeavesTheOtherSafe) {
    for (bool bListFirst : {false, true}) {
        SCOPED_TRACE(bListFirst ? "list first" : "slider first");
        Make();
        AddColumn();
        auto pSlider = MakeCtrl<CKVTSlider>();
        Place(pSlider.Get(), 3, {410, 50, 430, 250});
        pSlider->BaseMsgEx(SLDCMD_BINDLIST, Ptr(static_cast<IKVTCtrlBase*>(m_pList.Get())), 0);
        if (bListFirst) {
            m_pList.Reset();
            pSlider->BaseMsgEx(SLDCMD_PAGE, 0, 0);
            pSlider->OnLButtonDown(0, {420, 100});
            pSlider->OnLButtonUp(0, {420, 100});
        } else {
            pSlider.Reset();
            EXPECT_EQ(ScrollBar(), nullptr);
            AddRows(10);
            Cmd(LSTCMD_DELETEITEM, Arg(-1));
            Cmd(LSTCMD_SCROLLBARMODE, 1);
        }
    }
}

// Rows start 10 px below the top of the 200 px rows area (remainder 20,
// halved); the background shows above them.
TEST_F(ListTest, RowsAreCentredInTheRowsArea) {
    Make();
    EXPECT_EQ(LoadImages(), 0);
    AddColumn();
    AddRows(8);
    Redraw();
    ExpectPixels({{110, 59, kNavy}, {110, 60, kMaroon}, {399, 60, kMaroon}, {150, 95, kMaroon}, {150, 96, kMaroon},
                  {150, 249, kMaroon}, {150, 250, kKey}, {99, 60, kKey}, {400, 60, kKey}});
    // A paint area elsewhere draws nothing; a part of the list draws at the
    // paint area's origin.
    Clear();
    DrawCtrl(m_pList.Get(), {500, 0, 800, 480});
    ExpectPixels({{0, 0, kKey}, {110, 60, kKey}});
    DrawCtrl(m_pList.Get(), {100, 50, 400, 250});
    ExpectPixels({{10, 9, kNavy}, {10, 10, kMaroon}});
    EXPECT_EQ(m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{}), 1);
    Clear();
    EXPECT_EQ(m_pList->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480}), 1);  // no target: nothing
    ExpectPixels({{110, 60, kKey}});
}

// Row images already as wide as the rows area are drawn as they are, their
// transparent parts kept.
TEST_F(ListTest, RowImagesAsWideAsTheRowsAreaAreDrawnAsTheyAre) {
    Make({100, 50, 160, 250});
    m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 17, 12, 13});
    AddColumn();
    AddRows(3);
    Cmd(LSTCMD_SETSEL, 1);
    m_pList->OnSetFocus();
    Redraw();
    ExpectPixels({{101, 61, kNavy}, {104, 61, kMaroon}, {159, 95, kMaroon}, {101, 97, kOlive}, {159, 131, kOlive},
                  {104, 133, kMaroon}, {101, 133, kKey}});
}

TEST_F(ListTest, SelectedFocusedAndMarkedRowsTakeTheirImages) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(4);
    Cmd(LSTCMD_SETSEL, 1);
    Cmd(LSTCMD_SETMARK, 2);
    struct Case {
        bool focus, markLikeFocus;
        WORD row1, row2;
    } cases[] = {
        {false, false, kForest, kMaroon},
        {true, false, kOlive, kMaroon},
        {true, true, kForest, kOlive},  // the selected row keeps its plain image
        {false, true, kForest, kOlive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << " mark like focus " << c.markLikeFocus);
        if (c.focus)
            m_pList->OnSetFocus();
        else
            m_pList->OnKillFocus();
        EXPECT_EQ(Cmd(LSTCMD_MARKLIKEFOCUS, c.markLikeFocus), 1);
        Redraw();
        ExpectPixels({{390, 61, kMaroon}, {390, 97, c.row1}, {390, 133, c.row2}});
    }
}

TEST_F(ListTest, MissingImagesLeaveOutTheirParts) {
    struct Case {
        std::vector<int> ids;
        WORD background, row, selected, focused;
    } cases[] = {
        {{1, 11, 12, 13}, kKey, kMaroon, kForest, kOlive},  // no background (id 1 is a 20 px image)
        {{10, 99, 12, 13}, kNavy, kKey, kKey, kKey},        // no row: no rows at all
        {{10, 11, 12, 99}, kNavy, kMaroon, kForest, kForest},
        {{10, 11, 99, 13}, kNavy, kMaroon, kKey, kOlive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ids[0] << "," << c.ids[1] << "," << c.ids[2] << "," << c.ids[3]);
        Make();
        if (c.ids[0] == 1) {
            m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{99, 11, 12, 13});
        } else {
            m_pList->LoadImage(LIST_TEST_SKIN, c.ids);
        }
        AddColumn();
        AddRows(3);
        Cmd(LSTCMD_SETSEL, 1);
        Redraw();
        ExpectPixels({{110, 55, c.background}, {390, 61, c.row}, {390, 97, c.selected}});
        m_pList->OnSetFocus();
        Redraw();
        ExpectPixels({{390, 97, c.focused}});
    }
}

// Icons: the data word + 4 names the image; image 4 (12 x 12, yellow) is
// also the mark icon, image 5 (16 x 16, cyan) another icon.
TEST_F(ListTest, RowIconsComeFromTheDataWord) {
    Make();
    LoadImages();
    AddColumn();
    const int data[] = {0, 1, -1, 9, INT_MAX, INT_MIN};
    for (int d : data) AddRow(u"", d);
    Cmd(LSTCMD_SETTOP, 0);
    Redraw();
    // Mark side 2, icon side 0: icons at the row's left edge, centred.
    ExpectPixels({{100, 72, kYellow}, {111, 83, kYellow}, {112, 72, kMaroon}, {100, 71, kMaroon},
                  {100, 96 + 10, kCyan}, {115, 96 + 25, kCyan}, {116, 106, kMaroon}});
    for (int row = 2; row < 5; ++row) ExpectPixels({{100, static_cast<LONG>(60 + 36 * row + 18), kMaroon}});
}

TEST_F(ListTest, IconAndMarkPlacesFollowTheirSides) {
    struct Case {
        int markSide, iconSide;
        LONG plainIcon, markedIcon, mark;  // left edges; -1: not drawn
    } cases[] = {
        {2, 0, 100, 100, 383},  // mark 5 px inside the right edge
        {0, 0, 105, 122, 105},  // marked row: icon after the mark + 10
        {2, 2, 362, 362, 383},  // icon left of the mark's room
        {0, 2, 384, 384, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark side " << c.markSide << " icon side " << c.iconSide);
        Make();
        LoadImages();
        AddColumn();
        AddRow(u"", 1);
        AddRow(u"", 1);
        Cmd(LSTCMD_SETMARK, 1);
        EXPECT_EQ(Cmd(LSTCMD_ICONSIDES, c.markSide, c.iconSide), 0);
        Redraw();
        // Row 0 (plain) at y 60, row 1 (marked) at y 96; icons 16 px, the mark 12 px.
        ExpectPixels({{c.plainIcon, 78, kCyan}, {c.plainIcon + 15, 78, kCyan}, {c.markedIcon, 114, kCyan},
                      {c.markedIcon + 15, 114, kCyan}, {c.mark, 109, kYellow}, {c.mark + 11, 109, kYellow}});
    }
    Make();
    EXPECT_EQ(Cmd(LSTCMD_ICONSIDES, 1, 3), 1);
    EXPECT_EQ(Cmd(LSTCMD_ICONSIDES, 1, 2), 0);
}

// Three columns without widths share 302 px: 99 px each, 2 px apart. The
// text room is the row less 20 px at the left (no icon) and 5 at the right.
TEST_F(ListTest, ColumnsWithoutWidthShareTheRowEvenly) {
    Make({100, 50, 427, 250});
    m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11, 12, 13});
    UseTestFont();
    for (int i = 0; i < 3; ++i) AddColumn(0, kLeftFormat);
    AddRow(u"A");
    for (int i = 1; i < 3; ++i) {
        CKVTListItem cell(0, i, u"B");
        Cmd(LSTCMD_SETITEM, Ptr(&cell), KVT_LISTITEM_SIZE);
    }
    Redraw();
    ExpectPixels({{119, 75, kMaroon}, {120, 75, kWhite}, {128, 75, kWhite}, {129, 75, kMaroon}, {220, 75, kMaroon},
                  {221, 75, kWhite}, {321, 75, kMaroon}, {322, 75, kWhite}});
    // Widths given: those columns only, from the left.
    Make({100, 50, 427, 250});
    m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11, 12, 13});
    UseTestFont();
    AddColumn(50, kLeftFormat);
    AddColumn(0, kLeftFormat);
    AddColumn(30, kLeftFormat);
    AddRow(u"A");
    CKVTListItem skipped(0, 1, u"B");
    Cmd(LSTCMD_SETITEM, Ptr(&skipped), KVT_LISTITEM_SIZE);
    CKVTListItem third(0, 2, u"C");
    Cmd(LSTCMD_SETITEM, Ptr(&third), KVT_LISTITEM_SIZE);
    Redraw();
    ExpectPixels({{120, 75, kWhite}, {171, 75, kMaroon}, {172, 75, kWhite}, {200, 75, kMaroon}});
}

// Colours: normal, selected and focused rows; fewer than three given set
// only those.
TEST_F(ListTest, TextColoursPerRowKind) {
    Make();
    m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11, 12, 13});
    UseTestFont();
    AddColumn();
    AddRow(u"A");
    AddRow(u"A");
    Cmd(LSTCMD_SETSEL, 1);
    EXPECT_EQ(m_pList->SetTextColor(1, RGB(255, 0, 0)), 0);
    EXPECT_EQ(m_pList->SetTextColor(0), 1);
    Redraw();
    ExpectPixels({{121, 75, kRed}, {121, 111, kWhite}});
    m_pList->SetTextColor(2, RGB(0, 0, 255), RGB(255, 255, 0));
    Redraw();
    ExpectPixels({{121, 75, kBlue}, {121, 111, kYellow}});
}

// Command 0x114 sets the row height; with lParam 0 it empties the list.
TEST_F(ListTest, RowHeightCommandEmptiesTheListWithLParamZero) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(3);
    Cmd(LSTCMD_SETSEL, 2);
    EXPECT_EQ(Cmd(LSTCMD_ITEMHEIGHT, 36, 1), 1);
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 3);
    EXPECT_EQ(Cmd(LSTCMD_ITEMHEIGHT, 36, 0), 1);
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 0);
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_EQ(Cell(0), u"<none>");
    AddRow(u"fresh");
    EXPECT_EQ(Cell(0), u"fresh");
    EXPECT_EQ(Query(LSTCMD_GETCOUNT), 1);
}

TEST_F(ListTest, TheRowsAreaCanBeSetApart) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(2);
    RECT rcItems = {100, 100, 300, 250};
    EXPECT_EQ(Cmd(LSTCMD_ITEMSRECT, Ptr(&rcItems), sizeof(RECT)), 1);
    Redraw();
    // 150 mod 36 = 6: rows from 103, 200 px wide.
    ExpectPixels({{150, 102, kKey}, {150, 103, kMaroon}, {299, 103, kMaroon}, {300, 103, kKey}, {110, 55, kNavy}});
    EXPECT_EQ(Cmd(LSTCMD_ITEMSRECT, 0, 16), 1);
}

// Marking a row, even without scrolling to it, asks for a repaint.
TEST_F(ListTest, MarkingARowAloneAsksForARepaint) {
    Make();
    LoadImages();
    AddColumn();
    AddRows(3);
    Redraw();
    for (int row : {1, 2, -1}) {
        ClearLogs();
        EXPECT_EQ(Cmd(LSTCMD_SETMARK, static_cast<WPARAM>(row), 0), 0);
        EXPECT_FALSE(Invalidated().empty()) << row;
    }
}

TEST_F(ListTest, BlinkingStartsAndStopsItsTimer) {
    Make();
    LoadImages();
    AddColumn();
    AddRow(u"", 1);
    Cmd(LSTCMD_SETMARK, 0);
    EXPECT_EQ(Cmd(LSTCMD_BLINK, 1), 1);
    ClearLogs();
    PlatAdvanceClock(600);
    EXPECT_FALSE(Invalidated().empty());
    EXPECT_EQ(Cmd(LSTCMD_BLINK, 0), 1);
    ClearLogs();
    PlatAdvanceClock(1200);
    EXPECT_TRUE(Invalidated().empty());
    // Blinking hides the mark icon; the marked row's icon blinks instead.
    Cmd(LSTCMD_BLINK, 1);
    Redraw();
    ExpectPixels({{383, 72, kMaroon}});
}

// A skin name longer than a descriptor holds is tried at once (the unit's
// paths are as limited: nothing loads) and not kept for later tries.
TEST_F(ListTest, ASkinNameTooLongForItsDescriptorIsNotKept) {
    const std::u16string name = u"\\" + std::u16string(400, u'a') + u".KSkin";
    Make();
    EXPECT_EQ(m_pList->LoadImage(name.c_str(), std::vector<int>{10, 11}), 0);
    AddColumn();
    AddRow(u"");
    Redraw();
    ExpectPixels({{110, 55, kKey}, {150, 61, kKey}});
    EXPECT_EQ(m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11}), 0);
    Redraw();
    ExpectPixels({{110, 55, kNavy}, {150, 61, kMaroon}});
}

}  // namespace
