// The file grid: its layout, icons by kind, single and multiple selection,
// select-all, taps and double taps. A 700 x 400 grid at (50, 50): 8 columns
// of 87 px from x 52, rows of 104 px; a cell's 52 px icon 17 px in, its
// caption from 62 px below the cell's top.
#include <climits>

#include "KVTFileList.h"
#include "ListCtrlTest.h"

namespace {

const RECT kGridRect = {50, 50, 750, 450};

class CFileProbe : public CKVTFileList {
public:
    int Cols() const { return m_nGridCols; }
    int Rows() const { return m_nGridRows; }
    int CellWidth() const { return m_nCellWidth; }
    int Left() const { return m_nGridLeft; }
    UINT ItemHeight() const { return m_uItemHeight; }
    UINT PageSize() const { return m_uPageSize; }
    bool Flag(int i) const { return m_vtSelFlags[i] != 0; }
};

// The icon's top-left corner of grid cell i.
POINT IconCorner(int i) { return {52 + (i % 8) * 87 + 17, 50 + (i / 8) * 104}; }
POINT IconMiddle(int i) { return {IconCorner(i).x + 26, IconCorner(i).y + 26}; }

class FileListTest : public ListFixture<CFileProbe> {
protected:
    // A grid of items of the given kinds ("item<i>" captions).
    void MakeGrid(std::vector<int> kinds, RECT rc = kGridRect) {
        Make(rc);
        m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11, 20, 21, 22, 23, 24, 25, 24, 25, 24, 25});
        AddColumn();
        for (int k : kinds) AddRow(u"item", k);
        ClearLogs();
    }
    WORD IconColour(int i) { return Pixel(IconCorner(i).x + 2, IconCorner(i).y + 2); }
};

TEST_F(FileListTest, TheGridFillsTheRowsArea) {
    MakeGrid({});
    EXPECT_EQ(m_pList->Cols(), 8);
    EXPECT_EQ(m_pList->CellWidth(), 87);
    EXPECT_EQ(m_pList->Left(), 2);
    EXPECT_EQ(m_pList->Rows(), 4);
    EXPECT_EQ(m_pList->ItemHeight(), 104u);
    EXPECT_EQ(m_pList->PageSize(), 32u);
    // Set by the page: columns and rows.
    EXPECT_EQ(Cmd(FLCMD_GRID, 4, 2), 0);
    EXPECT_EQ(m_pList->CellWidth(), (700 - 4 * 52) / 4 + 52);
    EXPECT_EQ(m_pList->PageSize(), 8u);
    for (std::pair<int, int> bad : {std::pair<int, int>{0, 2}, {3, 0}, {-1, 2}, {2, -5}}) {
        EXPECT_EQ(Cmd(FLCMD_GRID, Arg(bad.first), bad.second), 1);
        EXPECT_EQ(m_pList->PageSize(), 8u);
    }
}

TEST_F(FileListTest, IconsFollowTheKindAndTheSelection) {
    MakeGrid({0, 1, 2, 5, -1, INT_MAX, 2});
    UseTestFont();
    Cmd(LSTCMD_SETSEL, 6);
    Redraw();
    EXPECT_EQ(IconColour(0), kCyan);
    EXPECT_EQ(IconColour(1), kYellow);
    EXPECT_EQ(IconColour(2), kGreen);
    EXPECT_EQ(IconColour(6), kBlue);  // selected: the next image
    for (int i : {3, 4, 5}) {
        EXPECT_EQ(IconColour(i), kKey) << i;  // no icon
        // but the caption, centred: "item" 40 px in the 77 px caption
        EXPECT_EQ(Pixel(IconCorner(i).x - 17 + 5 + 19, 50 + 62 + 12), kWhite) << i;
    }
    // Multiple selection: the flags, except on kind 0.
    Cmd(FLCMD_MULTISEL, 1);
    Events()->OnLButtonDown(0, IconMiddle(0));
    Events()->OnLButtonDown(0, IconMiddle(2));
    Redraw();
    EXPECT_EQ(IconColour(0), kCyan);
    EXPECT_EQ(IconColour(2), kBlue);
    EXPECT_EQ(IconColour(6), kGreen);
}

TEST_F(FileListTest, MultipleSelectionTogglesAndFoldersCanBeBarred) {
    MakeGrid({1, 2, 1, 3});
    Cmd(FLCMD_MULTISEL, 1);
    Events()->OnLButtonDown(0, IconMiddle(1));
    Events()->OnLButtonDown(0, IconMiddle(0));
    EXPECT_TRUE(m_pList->Flag(1));
    EXPECT_TRUE(m_pList->Flag(0));
    Events()->OnLButtonDown(0, IconMiddle(1));
    EXPECT_FALSE(m_pList->Flag(1));
    EXPECT_EQ(Cmd(FLCMD_SELANYKIND, 0), 1);
    Events()->OnLButtonDown(0, IconMiddle(0));  // a folder: cleared, not toggled
    EXPECT_FALSE(m_pList->Flag(0));
    Events()->OnLButtonDown(0, IconMiddle(2));
    EXPECT_FALSE(m_pList->Flag(2));
    Events()->OnLButtonDown(0, IconMiddle(3));
    EXPECT_TRUE(m_pList->Flag(3));
}

TEST_F(FileListTest, SelectAllTakesTheFilesFromTheFirstToTheEnd) {
    MakeGrid({0, 1, 1, 2, 3, 1});  // the last is a folder: nothing
    Cmd(FLCMD_MULTISEL, 1);
    Cmd(FLCMD_SELANYKIND, 0);
    Cmd(FLCMD_SELECTALL, 0);
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    MakeGrid({0, 1, 1, 2, 1, 4});
    Cmd(FLCMD_MULTISEL, 1);
    Cmd(FLCMD_SELANYKIND, 0);
    EXPECT_EQ(Cmd(FLCMD_SELECTALL, 0), 0);
    EXPECT_EQ(Query(LSTCMD_GETSEL), 3);
    int nStart = -1, nEnd = -1;
    Cmd(LSTCMD_GETSELRANGE, Ptr(&nStart), Ptr(&nEnd));
    EXPECT_EQ(nStart, 3);
    EXPECT_EQ(nEnd, 5);
    int* pItems = nullptr;
    int nCount = -1;
    EXPECT_EQ(Cmd(FLCMD_GETSELITEMS, Ptr(&pItems), Ptr(&nCount)), 0);
    ASSERT_EQ(nCount, 2);  // files only: 3 and 5
    EXPECT_EQ(pItems[0], 3);
    EXPECT_EQ(pItems[1], 5);
    delete[] pItems;  // the caller's
    // Cleared: no items, the array pointer left alone.
    Cmd(FLCMD_SELECTALL, 1);
    int* pNone = reinterpret_cast<int*>(0x10);
    Cmd(FLCMD_GETSELITEMS, Ptr(&pNone), Ptr(&nCount));
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(pNone, reinterpret_cast<int*>(0x10));
    EXPECT_EQ(Cmd(FLCMD_GETSELITEMS, 0, Ptr(&nCount)), 0);
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
}

TEST_F(FileListTest, APressSelectsAndASecondInTimeReachesThePage) {
    MakeGrid({2, 2, 2, 2, 2, 2, 2, 2, 2});
    Cmd(LSTCMD_SETMARK, 8);
    Redraw();
    EXPECT_EQ(Events()->OnLButtonDown(0, IconMiddle(1)), 1);
    EXPECT_EQ(Query(LSTCMD_GETSEL), 1);
    PlatAdvanceClock(200);
    Events()->OnLButtonDown(0, IconMiddle(1));
    PlatAdvanceClock(200);
    Events()->OnLButtonDown(0, IconMiddle(1));  // a new first tap
    PlatAdvanceClock(501);
    Events()->OnLButtonDown(0, IconMiddle(1));  // too late
    Events()->OnLButtonDown(0, IconMiddle(8));
    Events()->OnLButtonDown(0, IconMiddle(8));  // the marked item
    EXPECT_EQ(Notes(), (std::vector<Note>{Posted(WM_LISTITEMCLICK, kId, 1), Posted(WM_LISTITEMDOWN, kId, 1),
                                          Posted(WM_LISTITEMCLICK, kId, 1), Posted(WM_LISTITEMCLICK, kId, 1),
                                          Posted(WM_LISTITEMCLICK, kId, 8)}));
    // Between cells, on no icon or caption: nothing.
    ClearLogs();
    EXPECT_EQ(Events()->OnLButtonDown(0, {IconCorner(2).x - 10, 60}), 1);
    EXPECT_TRUE(Notes().empty());
    // Dragging does not scroll the grid.
    EXPECT_EQ(Events()->OnMouseMove(0, {300, 60}), 1);
    EXPECT_EQ(Events()->OnLButtonUp(0, {300, 60}), 1);
    EXPECT_EQ(Query(LSTCMD_GETTOP), 0);
}

TEST_F(FileListTest, ARowsAreaNarrowerThanAnIconDrawsAndTakesNothing) {
    MakeGrid({2, 2}, {50, 50, 131, 450});  // 81 px: no column
    EXPECT_EQ(m_pList->Cols(), 0);
    Redraw();
    ExpectPixels({{60, 60, kNavy}, {100, 100, kKey}});
    Events()->OnLButtonDown(0, {90, 70});
    EXPECT_EQ(Query(LSTCMD_GETSEL), -1);
    EXPECT_TRUE(Notes().empty());
}

// Each caption becomes the control text while drawing; no redraw follows.
TEST_F(FileListTest, DrawingSetsTheCaptionAsTextWithoutARedraw) {
    Make(kGridRect);
    m_pList->LoadImage(LIST_TEST_SKIN, std::vector<int>{10, 11, 20, 21});
    AddColumn();
    AddRow(u"first", 0);
    AddRow(u"last", 0);
    ClearLogs();
    Redraw();
    WCHAR text[16] = {};
    m_pList->GetWindowText(text, 16);
    EXPECT_EQ(std::u16string(text), u"last");
    EXPECT_TRUE(Invalidated().empty());
}

// The caption's background (image 16, 60 x 20) is widened to the caption.
TEST_F(FileListTest, TheCaptionBackgroundFitsTheCaption) {
    MakeGrid({});
    UseTestFont();
    AddRow(u"a long caption", 2);
    m_pList->LoadBkImage(LIST_TEST_SKIN, 1, 16);
    Redraw();
    // The caption (x 57-134, y 112-137) is 77 px wide; the background 20 px
    // high centred on it: y 114-133.
    ExpectPixels({{58, 115, kMaroon}, {133, 132, kMaroon}, {58, 113, kKey}});
    ExpectPixels({{56, 120, kKey}});
}

}  // namespace
