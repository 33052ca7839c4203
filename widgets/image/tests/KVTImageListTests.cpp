// The image lists: columns, rows and texts through the commands, touches
// finding rows, drag scrolling, and the rows' pixels.
#include <string>

#include "ImageCtrlTest.h"
#include "KVTImageList.h"

namespace {

const UINT kId = 12;
const RECT kList = {100, 100, 400, 300};  // list area (105, 105, 395, 295)

// A list whose scrolling the test can see and whose row height it can set.
template <class Base>
class CSeen : public Base {
public:
    int Top() const { return this->m_nTopRow; }
    int Offset() const { return this->m_nTopOffset; }
    void SetRowHeight(int n) { this->m_nRowHeight = n; }
};
using CSeenList = CSeen<CKVTImageList>;
using CSeenListEx = CSeen<CKVTImageListEx>;

class ImageListTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), kId, kList);
        // Background 5, rows 8 (40 high, green top), selected row 9 (white).
        EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 3, 5, 8, 9), 0);
        const KVTLISTCOLUMN col = {0, 214, 36};
        m_pCtrl->BaseMsgEx(ILSTCMD_ADDCOLUMN, W(&col), KVT_LISTCOLUMN_SIZE);
        ClearLogs();
    }
    void Add(IKVTCtrlBase* p, const char16_t* text) { EXPECT_EQ(p->BaseMsgEx(ILSTCMD_ADDITEM, W(text), 0), 0); }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i) Add(m_pCtrl.Get(), u"R");
    }
    static WPARAM W(const void* p) { return reinterpret_cast<WPARAM>(p); }
    static int Query(IKVTCtrlBase* p, UINT uCmd) {
        int n = -7;
        p->BaseMsgEx(uCmd, W(&n), 0);
        return n;
    }
    // The text of (row, column) read through ILSTCMD_GETITEMTEXT, or "#" when refused.
    static std::u16string Text(IKVTCtrlBase* p, int nRow, int nColumn) {
        KVTIMAGELISTITEM item = {nRow, nColumn, nullptr, 0};
        if (p->BaseMsgEx(ILSTCMD_GETITEMTEXT, W(&item), KVT_IMAGELISTITEM_SIZE) != 0) return u"#";
        std::u16string s = item.pText;
        delete[] item.pText;
        return s;
    }
    void Drag(int nFromY, std::initializer_list<int> moves) {
        m_pCtrl->OnLButtonDown(0, {300, nFromY});
        for (int y : moves) EXPECT_EQ(m_pCtrl->OnMouseMove(0, {300, y}), 0);
        EXPECT_EQ(m_pCtrl->OnLButtonUp(0, {300, moves.size() ? *(moves.end() - 1) : nFromY}), 0);
    }

    plat::ComPtr<CSeenList> m_pCtrl = MakeCtrl<CSeenList>();
};

TEST_F(ImageListTest, ColumnsRowsAndTextsThroughTheCommands) {
    auto pEx = MakeCtrl<CKVTImageListEx>();
    EXPECT_EQ(pEx->GetClassFlag(), 0);
    Add(pEx.Get(), u"A");
    EXPECT_EQ(Text(pEx.Get(), 0, 0), u"A");
    EXPECT_EQ(Text(pEx.Get(), 0, 1), u"");
    EXPECT_EQ(Text(pEx.Get(), 0, 2), u"");
    EXPECT_EQ(Text(pEx.Get(), 0, 3), u"#");
    EXPECT_EQ(Text(pEx.Get(), 1, 0), u"#");
    EXPECT_EQ(Text(pEx.Get(), -1, 0), u"#");

    // Texts set per column; a null text empties one; wrong sizes are ignored.
    KVTIMAGELISTITEM set = {0, 2, const_cast<WCHAR*>(u"two"), 0};
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_SETITEMTEXT, W(&set), KVT_IMAGELISTITEM_SIZE), 0);
    KVTIMAGELISTITEM wrong = {0, 1, const_cast<WCHAR*>(u"one"), 0};
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_SETITEMTEXT, W(&wrong), sizeof(wrong)), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_SETITEMTEXT, 0, KVT_IMAGELISTITEM_SIZE), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_GETITEMTEXT, W(&wrong), sizeof(wrong)), 1);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_GETITEMTEXT, 0, KVT_IMAGELISTITEM_SIZE), 1);
    EXPECT_EQ(wrong.pText, u"one");
    EXPECT_EQ(Text(pEx.Get(), 0, 1), u"");
    EXPECT_EQ(Text(pEx.Get(), 0, 2), u"two");

    // A column inserted at place 1 takes number 1; those after it go up by one.
    const KVTLISTCOLUMN col = {1, 50, 36};
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_INSERTCOLUMN, W(&col), KVT_LISTCOLUMN_SIZE), 0);
    EXPECT_EQ(Text(pEx.Get(), 0, 3), u"two");
    EXPECT_EQ(Text(pEx.Get(), 0, 1), u"");
    const KVTLISTCOLUMN beyond = {4, 50, 36}, before = {-1, 50, 36};
    pEx->BaseMsgEx(ILSTCMD_INSERTCOLUMN, W(&beyond), KVT_LISTCOLUMN_SIZE);
    pEx->BaseMsgEx(ILSTCMD_INSERTCOLUMN, W(&before), KVT_LISTCOLUMN_SIZE);
    pEx->BaseMsgEx(ILSTCMD_ADDCOLUMN, W(&col), 8);
    EXPECT_EQ(Text(pEx.Get(), 0, 4), u"#");  // none of the three made a column
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_ADDCOLUMN, W(&col), KVT_LISTCOLUMN_SIZE), 0);
    EXPECT_EQ(Text(pEx.Get(), 0, 4), u"");

    // Rows: inserted before a row, appended past the end; the selection stays.
    Add(pEx.Get(), u"B");
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_SETSEL, 1, 0), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_INSERTITEM, W(u"C"), 5), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_INSERTITEM, W(u"D"), 0), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_INSERTITEM, 0, 0), 0);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_ADDITEM, 0, 0), 0);
    EXPECT_EQ(Query(pEx.Get(), ILSTCMD_GETCOUNT), 4);
    EXPECT_EQ(Query(pEx.Get(), ILSTCMD_GETSEL), 1);
    std::u16string rows;
    for (int i = 0; i < 4; ++i) rows += Text(pEx.Get(), i, 0);
    EXPECT_EQ(rows, u"DABC");
    EXPECT_EQ(Text(pEx.Get(), 1, 3), u"two");  // the other columns' texts moved along
    for (WPARAM w : {static_cast<WPARAM>(-1), WPARAM(4)}) pEx->BaseMsgEx(ILSTCMD_SETSEL, w, 0);
    EXPECT_EQ(Query(pEx.Get(), ILSTCMD_GETSEL), 1);

    EXPECT_EQ(pEx->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 1);
    EXPECT_EQ(pEx->BaseMsgEx(0x1A5, 0, 0), 1);
    EXPECT_EQ(pEx->BaseMsgEx(ILSTCMD_GETSEL, 0, 0), 0);
}

// A list without columns keeps no rows; its first column comes from
// ILSTCMD_INSERTCOLUMN at place 0 (or ILSTCMD_ADDCOLUMN) only.
TEST_F(ImageListTest, AListWithoutColumnsKeepsNoRows) {
    auto pList = MakeCtrl<CSeenList>();
    EXPECT_EQ(pList->GetClassFlag(), 1);
    EXPECT_EQ(pList->Top(), -1);
    Add(pList.Get(), u"A");
    EXPECT_EQ(Query(pList.Get(), ILSTCMD_GETCOUNT), 0);
    EXPECT_EQ(pList->Top(), 0);
    const KVTLISTCOLUMN one = {1, 0, 36}, zero = {0, 0, 36};
    pList->BaseMsgEx(ILSTCMD_INSERTCOLUMN, W(&one), KVT_LISTCOLUMN_SIZE);
    EXPECT_EQ(Text(pList.Get(), 0, 0), u"#");
    Add(pList.Get(), u"A");
    EXPECT_EQ(Query(pList.Get(), ILSTCMD_GETCOUNT), 0);
    pList->BaseMsgEx(ILSTCMD_INSERTCOLUMN, W(&zero), KVT_LISTCOLUMN_SIZE);
    Add(pList.Get(), u"A");
    EXPECT_EQ(Text(pList.Get(), 0, 0), u"A");
}

// ILSTCMD_GETITEMTEXT frees a buffer it handed out when it comes back, once;
// a page's own buffer, or one already taken back, is left alone.
TEST_F(ImageListTest, GetItemTextFreesOnlyItsOwnBuffers) {
    auto pEx = MakeCtrl<CKVTImageListEx>();
    Add(pEx.Get(), u"A");
    WCHAR own[8] = u"page";
    KVTIMAGELISTITEM item = {0, 0, own, 0};
    ASSERT_EQ(pEx->BaseMsgEx(ILSTCMD_GETITEMTEXT, W(&item), KVT_IMAGELISTITEM_SIZE), 0);
    EXPECT_EQ(std::u16string(own), u"page");
    WCHAR* pFirst = item.pText;
    ASSERT_NE(pFirst, own);
    ASSERT_EQ(pEx->BaseMsgEx(ILSTCMD_GETITEMTEXT, W(&item), KVT_IMAGELISTITEM_SIZE), 0);  // frees pFirst
    WCHAR* pSecond = item.pText;
    item.pText = pFirst;  // taken back already: not freed again
    ASSERT_EQ(pEx->BaseMsgEx(ILSTCMD_GETITEMTEXT, W(&item), KVT_IMAGELISTITEM_SIZE), 0);
    EXPECT_EQ(std::u16string(item.pText), u"A");
    delete[] item.pText;
    delete[] pSecond;
}

TEST_F(ImageListTest, ATouchSelectsItsRowAndPostsTheControlId) {
    AddRows(6);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {300, 105 + 90}), 1);  // row (0 + 90) / 40
    m_pCtrl->OnLButtonUp(0, {300, 195});
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), 2);
    EXPECT_EQ(Notes(), (std::vector<Note>{Posted(WM_LISTITEMCLICK, kId, 0)}));

    ClearLogs();
    m_pCtrl->OnLButtonDown(0, {300, 190});  // the selected row again: nothing
    m_pCtrl->OnLButtonUp(0, {300, 190});
    m_pCtrl->OnLButtonDown(0, {300, 102});  // above the list area
    m_pCtrl->OnLButtonUp(0, {300, 102});
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {300, 99}), 0);  // outside the control
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), 2);
    EXPECT_TRUE(Notes().empty());

    // Top row 1, offset 10: 25 pixels into the list area is row 1.
    Drag(200, {150});
    ASSERT_EQ(m_pCtrl->Top(), 1);
    ASSERT_EQ(m_pCtrl->Offset(), 10);
    ClearLogs();
    m_pCtrl->OnLButtonDown(0, {300, 105 + 25});
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), 1);

    // A parent that is no window gets nothing.
    HWND hGone = CreateWindowExW(0, u"CtrlTestParent", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    auto pOther = MakeCtrl<CKVTImageList>();
    pOther->Create(hGone, 13, &kList);
    DestroyWindow(hGone);
    const KVTLISTCOLUMN col = {0, 0, 36};
    pOther->BaseMsgEx(ILSTCMD_ADDCOLUMN, W(&col), KVT_LISTCOLUMN_SIZE);
    Add(pOther.Get(), u"A");
    PlatClearMessageLog();
    pOther->OnLButtonDown(0, {300, 110});
    EXPECT_EQ(Query(pOther.Get(), ILSTCMD_GETSEL), 0);
    EXPECT_TRUE(PlatMessageLog().empty());

    // Rows of no height find no row.
    m_pCtrl->SetRowHeight(0);
    m_pCtrl->OnLButtonDown(0, {300, 250});
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), 1);
}

// Three rows of 40 end 120 pixels into the list area: a touch on the last
// pixel selects the last row, one just below it selects nothing and posts
// nothing.
TEST_F(ImageListTest, ATouchJustBelowTheLastRowFindsNoRow) {
    AddRows(3);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {300, 105 + 120}), 1);
    m_pCtrl->OnLButtonUp(0, {300, 105 + 120});
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), -1);
    EXPECT_TRUE(Notes().empty());

    m_pCtrl->OnLButtonDown(0, {300, 105 + 119});
    m_pCtrl->OnLButtonUp(0, {300, 105 + 119});
    EXPECT_EQ(Query(m_pCtrl.Get(), ILSTCMD_GETSEL), 2);
    EXPECT_EQ(Notes(), (std::vector<Note>{Posted(WM_LISTITEMCLICK, kId, 0)}));
}

TEST_F(ImageListTest, DragsScrollARowPerRowHeightKeepingTheRemainder) {
    struct Case {
        const char* what;
        int nRows;
        int nRowHeight;
        std::vector<int> moves;  // finger positions after a touch at 200
        int nTop, nOffset;
    } cases[] = {
        {"up 50", 5, 40, {150}, 1, 10},
        {"up 10, then 30", 5, 40, {190, 160}, 1, 0},
        {"far up: stops at the last row", 5, 40, {200 - 1010}, 4, 10},
        {"three rows of 20, up 100 at once", 3, 20, {100}, 2, 0},
        {"up 50, down 20", 5, 40, {150, 170}, 0, 30},
        {"up 50, down 100: at the top", 5, 40, {150, 250}, 0, 0},
        {"up 90, down 60", 5, 40, {110, 170}, 0, 30},
        {"down at the top: nothing", 5, 40, {260}, 0, 0},
        {"at the last row: up does nothing", 2, 40, {150, 100}, 1, 10},
        {"no rows: nothing", 0, 40, {100}, 0, 0},
        {"rows of no height: nothing", 5, 0, {100}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pCtrl = MakeCtrl<CSeenList>();
        Place(pCtrl.Get(), kId, kList);
        const KVTLISTCOLUMN col = {0, 0, 36};
        pCtrl->BaseMsgEx(ILSTCMD_ADDCOLUMN, W(&col), c.nRows ? KVT_LISTCOLUMN_SIZE : 0);
        for (int i = 0; i < std::max(c.nRows, 1); ++i) Add(pCtrl.Get(), u"R");
        pCtrl->SetRowHeight(c.nRowHeight);
        pCtrl->OnLButtonDown(0, {300, 200});
        for (int y : c.moves) pCtrl->OnMouseMove(0, {300, y});
        pCtrl->OnLButtonUp(0, {300, c.moves.back()});
        EXPECT_EQ(pCtrl->Top(), c.nTop);
        EXPECT_EQ(pCtrl->Offset(), c.nOffset);
    }
}

// The background at the control's page place whatever the painted area; rows
// 40 high from the list area's top, the selected one highlighted; the first
// row scrolled 10 up is cut at the list area's top.
TEST_F(ImageListTest, RowsPixels) {
    AddRows(7);
    m_pCtrl->BaseMsgEx(ILSTCMD_SETSEL, 1, 0);
    DrawCtrl(m_pCtrl.Get(), {50, 60, 800, 480});
    ExpectPixels({
        {101, 101, kRed},  {160, 102, kGreen},  {300, 102, kKey},  // background, 100 x 100
        {300, 105, kGreen}, {300, 114, kGreen}, {300, 115, kBlue}, {300, 144, kBlue},  // row 0
        {300, 145, kWhite}, {300, 184, kWhite},                                        // row 1 selected
        {300, 185, kGreen}, {300, 195, kBlue},                                         // row 2
        {300, 294, kBlue},  {300, 295, kKey},   {396, 200, kKey}, {104, 200, kKey},    // cut to the list area
    });

    Drag(296, {286});  // below the list area: selects nothing
    Clear();
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({
        {300, 102, kKey},  {300, 104, kKey},                        // nothing above the list area
        {300, 105, kBlue}, {300, 134, kBlue},                       // row 0 without its top 10 lines
        {300, 135, kWhite}, {300, 174, kWhite}, {300, 175, kGreen},  // rows 1, 2
    });
}

// Drawn with a font of its own, the list leaves the page's font selected.
TEST_F(ImageListTest, DrawingLeavesThePagesFontSelected) {
    AddRows(1);
    const LOGFONTW lf = TestFont();
    m_pCtrl->SetFonts(1, &lf);
    HFONT hPage = CreateFontIndirectW(&lf);
    HGDIOBJ hBefore = SelectObject(m_hdc, hPage);
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(SelectObject(m_hdc, hBefore), hPage);
    DeleteObject(hPage);
    EXPECT_NE(Pixel(106, 125), kBlue);  // the row's text drawn ...
    EXPECT_EQ(Pixel(300, 125), kBlue);   // ... over its row image
}

}  // namespace
