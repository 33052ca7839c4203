// Pages of lists and sliders as the host shows them: made from a layout by
// the page framework, drawn headless, read back from screenshots. One has a
// list, its scroll bar and a slider; one a file grid, a strip and a list
// being dragged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTListItem.h"
#include "KVTPageKit.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

// The list (300 x 200, 36 px rows from y 60) with the row, selected, focused
// and icon images; a vertical slider beside it as its scroll bar; a
// horizontal slider half way.
const char kLayout[] = R"(<Layout>
  <Ctrl id="200" class="KVTListCtrl" rect="100,50,300,200" images="10,11,12,13,14,15"
        colors="0xFFFFFF,0x00FFFF,0x00FF00">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="201" class="KVTSlider" rect="410,50,20,200" images="1,2,3,4">
    <Msg cmd="8" wparam="1" lparam="0"/>
  </Ctrl>
  <Ctrl id="202" class="KVTSlider" rect="500,300,200,20" images="1,2,3,4">
    <Msg cmd="0xAB" wparam="50" lparam="0"/>
  </Ctrl>
</Layout>)";

// A pixel to read back: where, its dominant channels, what it shows.
struct Probe {
    int x, y;
    const char* channels;
    const char* what;
};

// Dominant channels of a screen pixel: "r", "g", "b", "rg", "gb", "rgb" or "".
std::string Channels(COLORREF c) {
    std::string s;
    if (GetRValue(c) > 100) s += "r";
    if (GetGValue(c) > 100) s += "g";
    if (GetBValue(c) > 100) s += "b";
    return s;
}

class ListPageTest : public ::testing::Test {
protected:
    // The test page made from the layout, with the list test package.
    void Load(const char* pLayout) {
        CKVTPageKit::WriteFile(u"TestPage.xml", pLayout);
        std::filesystem::copy_file(LIST_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"TestPage.KSkin"));
        ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    }

    // Takes a screenshot and checks its pixels.
    void ExpectScreen(const std::vector<Probe>& probes) {
        const std::string png = PlatGetRoot() + "/screen.png";
        ASSERT_TRUE(kit.Host().Screenshot(png));
        for (const Probe& p : probes)
            EXPECT_EQ(Channels(CKVTPageKit::PixelOfPng(png, p.x, p.y)), p.channels) << p.what;
    }

    LRESULT Cmd(UINT uId, UINT uCmd, WPARAM wParam = 0, LPARAM lParam = 0) {
        return kit.Ctrl(uId)->BaseMsgEx(uCmd, wParam, lParam);
    }
    void AddColumn(UINT uId, int nWidth) {
        KVTLISTCOLUMN column = {0, nWidth, DT_VCENTER | DT_SINGLELINE};
        Cmd(uId, LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    }
    void AddRow(UINT uId, const WCHAR* pText, int nData = -1) {
        CKVTListItem item(-1, 0, pText);
        item.nData = nData;
        Cmd(uId, LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    }
    void Tap(int x, int y) {
        kit.Host().TouchDown(x, y);
        kit.Host().TouchUp(x, y);
    }

    CKVTPageKit kit{{u"CoreWidgets.dll"}};
};

TEST_F(ListPageTest, TheHostShowsRowsIconsTextsFillsAndThumbs) {
    Load(kLayout);
    IKVTCtrlBase* list = kit.Ctrl(200);
    IKVTCtrlBase* bar = kit.Ctrl(201);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(bar, nullptr);
    AddColumn(200, 0);
    AddColumn(200, 0);
    for (int row = 0; row < 8; ++row) {
        AddRow(200, u"A", row == 0 ? 1 : -1);  // row 0: icon image 5
        CKVTListItem second(row, 1, u"BB");
        list->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&second), KVT_LISTITEM_SIZE);
    }
    list->BaseMsgEx(LSTCMD_SETSEL, 1, 0);
    list->BaseMsgEx(LSTCMD_SETMARK, 2, 0);
    EXPECT_EQ(bar->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(list), 0), 0);
    int nMin = -1, nMax = -1;
    bar->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    EXPECT_EQ(nMax, 3);

    ExpectScreen({
        {300, 62, "r", "row 0"},
        {300, 98, "g", "row 1, selected"},
        {300, 134, "r", "row 2, marked"},
        {110, 58, "b", "the background above the rows"},
        {104, 75, "gb", "row 0's icon"},
        {125, 75, "rgb", "row 0's first cell"},
        {258, 75, "rgb", "row 0's second cell"},
        {125, 111, "rg", "the selected row's text colour (0x00FFFF)"},
        {388, 150, "rg", "the mark icon"},
        {411, 200, "r", "the scroll bar's track"},
        {411, 51, "g", "the scroll bar's fill"},
        {420, 55, "rgb", "the scroll bar's thumb"},
        {520, 302, "g", "the slider's fill"},
        {680, 302, "r", "the slider's track"},
        {600, 310, "rgb", "the slider's thumb"},
    });
}

// A file grid (330 x 200: four 82 px cells a row, 95 px rows, from (1, 260)),
// a strip of 100 px items and the list of the page above, its marked row's
// text too long for its cell (263 px from x 120).
const char kGridLayout[] = R"(<Layout>
  <Ctrl id="210" class="KVTFileList" rect="0,260,330,200" images="10,11,20,21,22,23,24,25"/>
  <Ctrl id="211" class="KVTScrollList" rect="400,400,400,60" images="30,31"/>
  <Ctrl id="212" class="KVTListCtrl" rect="100,50,300,200" images="10,11,12,13,14"
        colors="0xFFFFFF,0x00FFFF,0x00FF00">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
</Layout>)";

TEST_F(ListPageTest, TheHostShowsAGridAStripAndAListBeingDragged) {
    Load(kGridLayout);
    // Items of kinds 0, 2, 1 and 2; taps select the second and third.
    AddColumn(210, 0);
    for (int nKind : {0, 2, 1, 2}) AddRow(210, u"f", nKind);
    Cmd(210, FLCMD_MULTISEL, 1);
    // Six items, the second marked.
    Cmd(211, LSTCMD_ITEMHEIGHT, 60, 1);
    AddColumn(211, 100);
    for (int i = 0; i < 6; ++i) AddRow(211, u"\\Music\\a.mp3");
    Cmd(211, LSTCMD_SETMARK, 1);
    // Eight rows, the second marked, its 40 characters scrolling.
    AddColumn(212, 0);
    for (int row = 0; row < 8; ++row) AddRow(212, row == 1 ? u"########################################" : u"A");
    Cmd(212, LSTCMD_SETMARK, 1);
    Cmd(212, LSTCMD_MARQUEE, 2);
    kit.Host().Pump();
    Tap(98, 280);
    Tap(180, 280);
    kit.Advance(105);  // three steps of 2 px

    ExpectScreen({
        {20, 280, "gb", "an item of kind 0"},
        {100, 280, "b", "a selected item of kind 2"},
        {180, 280, "r", "a selected item of kind 1"},
        {262, 280, "g", "an item of kind 2"},
        {450, 405, "r", "an item of the strip"},
        {550, 405, "g", "the marked item"},
        {650, 405, "r", "the next item"},
        {116, 114, "r", "left of the scrolling text's cell, where its first character lies"},
        {120, 114, "rgb", "the scrolling text at its cell's left"},
        {123, 114, "r", "between two characters, moved 6 px"},
        {129, 114, "rgb", "a character where a gap was"},
        {382, 106, "rgb", "the scrolling text at its cell's right"},
        {386, 106, "r", "right of the scrolling text's cell"},
    });

    // A finger on the fourth row moves 25 px up: the rows follow at once.
    kit.Host().TouchDown(300, 190);
    kit.Host().TouchMove(300, 165);
    ExpectScreen({
        {300, 141, "r", "the third row"},
        {300, 145, "rg", "the fourth row, selected and focused, 25 px up"},
        {300, 178, "rg", "the fourth row's end"},
        {300, 181, "r", "the fifth row"},
    });
    kit.Host().TouchUp(300, 165);
}

}  // namespace
