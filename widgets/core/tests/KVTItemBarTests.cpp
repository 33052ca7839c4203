// The item strip: windows of items that fit, paging through them, the item
// chosen by a touch, and its backgrounds.
#include <set>
#include <string>

#include "KVTItemBar.h"
#include "SkinnedCtrlTest.h"

namespace {

// A 200 x 30 strip at (100, 100) with the fixed test face: an item of n
// characters takes 10 n + 20 pixels, and fits while the window so far plus
// 10 n + 10 is at most 200.
class ItemBarTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pBar = MakeCtrl<CKVTItemBar>();
        Place(m_pBar.Get(), 13, {100, 100, 300, 130});
        LOGFONTW lf = TestFont();
        m_pBar->SetFonts(1, &lf);
    }
    void TearDown() override {
        m_pBar.Reset();
        SkinnedCtrlTest::TearDown();
    }
    LRESULT SetItems(const std::vector<std::u16string>& texts) {
        std::vector<CKVTString> items;
        for (const std::u16string& t : texts) items.push_back(CKVTString(t.c_str()));
        return m_pBar->BaseMsgEx(ITEMCMD_SETITEMS, reinterpret_cast<WPARAM>(&items), 1);
    }
    std::pair<int, int> Window() const { return {m_pBar->StartIndex(), m_pBar->EndIndex()}; }
    std::vector<Note> Tap(POINT pt) {
        ClearLogs();
        m_pBar->OnLButtonDown(0, pt);
        m_pBar->OnLButtonUp(0, pt);
        return Notes();
    }
    // The text of the item a WM_ITEMSTRIPSELECT note points to.
    static std::u16string ItemOf(const Note& note) {
        return reinterpret_cast<const CKVTString*>(note.wParam)->GetBuffer();
    }

    plat::ComPtr<CKVTItemBar> m_pBar;
};

TEST_F(ItemBarTest, PagingForwardAndBackReachesEveryItemThatFits) {
    ASSERT_EQ(SetItems({u"A0", u"A1", u"A2", u"A3", u"A4", u"B5", u"B6", u"B7", u"B8", u"B9", u"CA"}), 0);
    std::vector<std::pair<int, int>> windows = {Window()};
    while (m_pBar->BaseMsgEx(ITEMCMD_PAGE, 1, 0) == 0) windows.push_back(Window());
    while (m_pBar->BaseMsgEx(ITEMCMD_PAGE, 0, 0) == 0) windows.push_back(Window());
    // Five items of 40 pixels fill a window; the way back ends each window
    // where the next one starts.
    EXPECT_EQ(windows, (std::vector<std::pair<int, int>>{{0, 5}, {5, 10}, {10, 11}, {5, 10}, {0, 5}}));
}

TEST_F(ItemBarTest, OneItemShowsAndIsChosen) {
    SetItems({u"ONE"});
    EXPECT_EQ(Window(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_PAGE, 1, 0), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_PAGE, 0, 0), 1);
    std::vector<Note> notes = Tap({120, 115});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].msg, static_cast<UINT>(WM_ITEMSTRIPSELECT));
    EXPECT_EQ(notes[0].lParam, 0);
    EXPECT_EQ(ItemOf(notes[0]), u"ONE");
}

TEST_F(ItemBarTest, AnItemWiderThanTheStripIsNeverShownYetThoseAfterItAre) {
    const std::u16string wide(20, u'W');  // 200 pixels: can never fit
    SetItems({u"AA", wide, u"BB", u"CC", wide});
    std::vector<std::pair<int, int>> windows = {Window()};
    while (m_pBar->BaseMsgEx(ITEMCMD_PAGE, 1, 0) == 0) windows.push_back(Window());
    while (m_pBar->BaseMsgEx(ITEMCMD_PAGE, 0, 0) == 0) windows.push_back(Window());
    EXPECT_EQ(windows, (std::vector<std::pair<int, int>>{{0, 1}, {2, 4}, {0, 1}}));
    // Chosen from the second window: the item's own list index.
    m_pBar->BaseMsgEx(ITEMCMD_PAGE, 1, 0);
    std::vector<Note> notes = Tap({150, 115});  // the second cell: "CC"
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(ItemOf(notes[0]), u"CC");
    EXPECT_EQ(m_pBar->Selected(), 3);
    // Only too-wide items: nothing is laid out.
    SetItems({wide});
    EXPECT_EQ(Window(), (std::pair<int, int>{-1, -1}));
    EXPECT_TRUE(Tap({120, 115}).empty());
}

TEST_F(ItemBarTest, TouchesBeyondTheCellsOrOutsideSendNothing) {
    SetItems({u"ONE", u"TWO"});  // cells 100-150, 150-200
    EXPECT_TRUE(Tap({250, 115}).empty());
    EXPECT_EQ(m_pBar->Selected(), -1);
    ClearLogs();
    EXPECT_EQ(m_pBar->OnLButtonDown(0, {120, 140}), 0);
    EXPECT_EQ(m_pBar->OnLButtonUp(0, {120, 115}), 0);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Tap({160, 115}).size(), 1u);
    EXPECT_EQ(m_pBar->Selected(), 1);  // stays shown after the release
}

TEST_F(ItemBarTest, CommandsRefuseWhatTheyCannotTake) {
    std::vector<CKVTString> items = {CKVTString(u"X")};
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_SETITEMS, 0, 1), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_SETITEMS, reinterpret_cast<WPARAM>(&items), 0), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_SETITEMS, reinterpret_cast<WPARAM>(&items), 0x100000000), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_CLEAR, 0, 0), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_PAGE, 1, 0), 1);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_SETITEMS, reinterpret_cast<WPARAM>(&items), 1), 0);
    EXPECT_EQ(m_pBar->BaseMsgEx(ITEMCMD_CLEAR, 0, 0), 0);
    EXPECT_EQ(Window(), (std::pair<int, int>{-1, -1}));
    EXPECT_TRUE(Tap({105, 115}).empty());
}

TEST_F(ItemBarTest, CellsDrawTheirBackgroundAndTheSelectedOneItsOwn) {
    SetItems({u"ONE", u"TWO"});
    EXPECT_EQ(m_pBar->LoadImage(CTRL_TEST_SKIN, 2, 26, 27), 0);  // fewer than three: nothing loaded
    Clear();
    DrawCtrl(m_pBar.Get());
    EXPECT_EQ(Pixel(101, 101), kKey);
    m_pBar->LoadImage(CTRL_TEST_SKIN, 3, 26, 27, 26);
    m_pBar->LoadImage(CTRL_TEST_SKIN, 2, 27, 27);
    Tap({160, 115});
    Clear();
    DrawCtrl(m_pBar.Get());
    // Each cell 50 x 30 from its background; the texts in the middle.
    ExpectPixels({{101, 101, kBlue}, {149, 129, kBlue}, {151, 101, kRed}, {199, 129, kRed}, {200, 101, kKey},
                  {112, 110, 0}});
    Clear();
    EXPECT_EQ(m_pBar->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480}), 0);
    EXPECT_EQ(Pixel(101, 101), kKey);
}

}  // namespace
