// A page with a list, its scroll bar and a slider, as the host shows it:
// made from a layout by the page framework, drawn headless, read back from
// the screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

class ListPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CKVTPageKit::WriteFile(u"TestPage.xml", kLayout);
        std::filesystem::copy_file(LIST_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"TestPage.KSkin"));
    }

    COLORREF PixelOfPng(const std::string& path, int x, int y) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        HBITMAP bitmap = PlatDecodePicture(bytes.data(), bytes.size(), nullptr);
        if (!bitmap) return CLR_INVALID;
        return GetPixel(plat::MemoryDc(bitmap, plat::MemoryDc::kTakeBitmap).Get(), x, y);
    }

    CKVTPageKit kit{{u"CoreWidgets.dll"}};
};

// Dominant channels of a screen pixel: "r", "g", "b", "rg", "gb", "rgb" or "".
std::string Channels(COLORREF c) {
    std::string s;
    if (GetRValue(c) > 100) s += "r";
    if (GetGValue(c) > 100) s += "g";
    if (GetBValue(c) > 100) s += "b";
    return s;
}

TEST_F(ListPageTest, TheHostShowsRowsIconsTextsFillsAndThumbs) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    IKVTCtrlBase* list = kit.Ctrl(200);
    IKVTCtrlBase* bar = kit.Ctrl(201);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(bar, nullptr);
    KVTLISTCOLUMN column = {0, 0, DT_VCENTER | DT_SINGLELINE};
    list->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    list->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    for (int row = 0; row < 8; ++row) {
        CKVTListItem item(-1, 0, u"A");
        item.nData = row == 0 ? 1 : -1;  // row 0: icon image 5
        list->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        CKVTListItem second(row, 1, u"BB");
        list->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&second), KVT_LISTITEM_SIZE);
    }
    list->BaseMsgEx(LSTCMD_SETSEL, 1, 0);
    list->BaseMsgEx(LSTCMD_SETMARK, 2, 0);
    EXPECT_EQ(bar->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(list), 0), 0);
    int nMin = -1, nMax = -1;
    bar->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    EXPECT_EQ(nMax, 3);

    std::string png = PlatGetRoot() + "/list.png";
    ASSERT_TRUE(kit.Host().Screenshot(png));
    struct Probe {
        int x, y;
        const char* channels;
        const char* what;
    } probes[] = {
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
    };
    for (const Probe& p : probes) EXPECT_EQ(Channels(PixelOfPng(png, p.x, p.y)), p.channels) << p.what;
}

}  // namespace
