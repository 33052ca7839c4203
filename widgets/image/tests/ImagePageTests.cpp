// The image controls on a page shown by the host, headless: the page's
// layout names them, the host's screenshot shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "KVTCtrlExInterface.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "TestPage.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const char kLayout[] = R"(<Layout skin="ImageTest.KSkin" language="TestPage.lng">
  <Ctrl id="10" class="KVTPicture" rect="0,0,100,100" images="5"/>
  <Ctrl id="11" class="KVTTextCtrl" rect="200,0,200,40" texts="0" colors="0x0000FF">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="12" class="CKVTStretchImage" rect="400,100,100,60" images="4"/>
</Layout>)";

TEST(ImagePage, TheHostShowsPictureTextAndStretchedImage) {
    CKVTPageKit kit;
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", kLayout));
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", u"0=Hello\r\n"));
    std::filesystem::copy_file(IMAGE_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"ImageTest.KSkin"));
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    ASSERT_NE(kit.Ctrl(10), nullptr);
    ASSERT_NE(kit.Ctrl(11), nullptr);
    ASSERT_NE(kit.Ctrl(12), nullptr);

    CKVTScreen screen(kit.Host());
    ASSERT_TRUE(screen.Read());
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {10, 50, RGB(255, 0, 0)},   {90, 50, RGB(0, 255, 0)},      // the picture: red left, green right
        {276, 12, RGB(255, 0, 0)},  {280, 25, RGB(255, 0, 0)},     // "Hello" centred, in red ink
        {200, 12, RGB(0, 0, 0)},                                    // no ink beside it
        {410, 110, RGB(255, 0, 0)}, {490, 110, RGB(0, 255, 0)},    // the four quadrants
        {410, 150, RGB(0, 0, 255)}, {490, 150, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(screen.At(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

// The six further controls: an animation on its first frame, two lists with
// a selected row, a slider at half its range, four bars and a pad point.
const char kMoreLayout[] = R"(<Layout skin="ImageTest.KSkin">
  <Ctrl id="13" class="KVTAnimation" rect="600,0,20,20" images="6,7"/>
  <Ctrl id="14" class="KVTImageListEx" rect="0,200,300,120" images="5,8,9"/>
  <Ctrl id="15" class="KVTImageList" rect="0,340,300,120" images="5,8,9"/>
  <Ctrl id="16" class="KVTImageSlider" rect="320,200,200,40" images="7,2,6">
    <Msg cmd="0xAB" wparam="50" lparam="0"/>
  </Ctrl>
  <Ctrl id="17" class="KVTFreqValue" rect="550,200,200,100">
    <Msg cmd="0x1200" wparam="4" lparam="0"/>
  </Ctrl>
  <Ctrl id="18" class="KVTGridPad" rect="600,350,100,100"/>
</Layout>)";

TEST(ImagePage, TheHostShowsAnimationListsSliderBarsAndPad) {
    CKVTPageKit kit;
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", kMoreLayout));
    std::filesystem::copy_file(IMAGE_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"ImageTest.KSkin"));
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    for (UINT id = 13; id <= 18; ++id) ASSERT_NE(kit.Ctrl(id), nullptr) << id;

    auto cmd = [&](UINT id, UINT uCmd, auto w, LPARAM l) {
        if constexpr (std::is_pointer_v<decltype(w)>)
            kit.Ctrl(id)->BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(w), l);
        else
            kit.Ctrl(id)->BaseMsgEx(uCmd, static_cast<WPARAM>(w), l);
    };
    for (const char16_t* text : {u"A", u"B"}) cmd(14, ILSTCMD_ADDITEM, text, 0);
    cmd(14, ILSTCMD_SETSEL, 1, 0);
    const KVTLISTCOLUMN column = {0, 300, 36};
    cmd(15, ILSTCMD_ADDCOLUMN, &column, KVT_LISTCOLUMN_SIZE);
    cmd(15, ILSTCMD_ADDITEM, u"C", 0);
    cmd(15, ILSTCMD_SETSEL, 0, 0);
    const int levels[] = {250, 125, 0, 250};
    cmd(17, FREQCMD_LEVELS, levels, 4);
    const POINT preset = {40, 60};
    cmd(18, PADCMD_ADDPRESET, &preset, sizeof(preset));
    cmd(18, PADCMD_SELECTPRESET, 0, 0);
    InvalidateRect(kit.Host().Window(), nullptr, FALSE);  // the lists and bars ask for no redraw

    CKVTScreen screen(kit.Host());
    ASSERT_TRUE(screen.Read());
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255),
                   yellow = RGB(255, 255, 0), cyan = RGB(0, 255, 255), black = RGB(0, 0, 0);
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {610, 10, yellow},                                                // the first frame
        {2, 202, red},    {200, 210, green}, {200, 230, blue},            // background, row 0
        {200, 260, white}, {200, 300, black},                             // row 1 selected, no row 2
        {200, 360, white}, {200, 400, black},                             // the other list's one row, selected
        {330, 205, green}, {420, 220, yellow}, {510, 205, cyan},          // fill, thumb at 100, track
        {560, 210, red},  {620, 240, black}, {620, 260, red},             // bars 100, 50, 0, 100 high
        {675, 295, black}, {740, 210, red},
        {640, 360, red},  {610, 410, red},   {637, 407, white},           // cross-hair and marker at (40, 60)
    };
    for (const Probe& p : probes)
        EXPECT_EQ(screen.At(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

}  // namespace
