// A page with a clock, a calendar, a point-set marker, a bar graph, an item
// strip, a writing pad and a tuner scale, as the host shows it: made from a
// layout by the page framework, drawn headless, read back from screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KVTString.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

// The clock stopped at 3:00:45 (centre (100, 100)); the calendar on the unit
// clock's 1 January 2026 (a Thursday); the marker at its starting mark (62,
// 69); four bars; the strip; the pad; the scale at 97.75 MHz.
const char kLayout[] = R"(<Layout>
  <Ctrl id="300" class="KVTClock" rect="0,0,200,200" images="20,21" colors="0x0000FF,0x00FF00,0xFF0000">
    <Msg cmd="0x701" wparam="0" lparam="0"/>
    <Msg cmd="0x702" wparam="1" lparam="3"/>
    <Msg cmd="0x702" wparam="2" lparam="0"/>
    <Msg cmd="0x702" wparam="3" lparam="45"/>
  </Ctrl>
  <Ctrl id="301" class="KVTCalendar" rect="220,0,160,182" images="22,23">
    <Font face="KVT Test Fixed" height="10"/>
  </Ctrl>
  <Ctrl id="302" class="KVTArea" rect="400,0,200,100" images="24"/>
  <Ctrl id="303" class="KVTHistogram" rect="0,250,400,140" images="25">
    <Msg cmd="0xA01" wparam="4" lparam="0"/>
    <Msg cmd="0xA08" wparam="0" lparam="0"/>
  </Ctrl>
  <Ctrl id="304" class="KVTItemBar" rect="420,120,200,30" images="26,27,26">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="305" class="KVTHandWrite" rect="420,200,200,100" images="28"/>
  <Ctrl id="306" class="KVTRadioSlider" rect="0,400,800,80" images="29,30">
    <Msg cmd="0xB02" wparam="100" lparam="100"/>
    <Msg cmd="0xB01" wparam="97750" lparam="0"/>
  </Ctrl>
</Layout>)";

class WidgetsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CKVTPageKit::WriteFile(u"TestPage.xml", kLayout);
        std::filesystem::copy_file(CTRL_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"TestPage.KSkin"));
    }

    // Writes the screen and reads it back.
    void Shoot() { ASSERT_TRUE(m_shot.emplace(kit.Host()).Read()); }
    // The dominant channels of a screenshot pixel: "r", "g", "b", "rg", "rgb", "" (black), "grey".
    std::string At(int x, int y) const {
        COLORREF c = m_shot->At(x, y);
        if (GetRValue(c) > 100 && GetRValue(c) < 150 && GetGValue(c) == GetRValue(c) && GetBValue(c) == GetRValue(c))
            return "grey";
        std::string s;
        if (GetRValue(c) > 200) s += "r";
        if (GetGValue(c) > 200) s += "g";
        if (GetBValue(c) > 200) s += "b";
        return s;
    }

    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    std::optional<CKVTScreen> m_shot;
};

TEST_F(WidgetsPageTest, TheHostShowsHandsDayMarkBarsItemsInkAndPointer) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    POINT pt = {150, 50};
    kit.Ctrl(302)->BaseMsgEx(AREACMD_ADDPOINT, reinterpret_cast<WPARAM>(&pt), sizeof(POINT));
    kit.Ctrl(302)->BaseMsgEx(AREACMD_SELECT, 0, 0);
    std::vector<int> values = {30, 15, 0, 30};
    kit.Ctrl(303)->BaseMsgEx(HISTCMD_SETVALUES, reinterpret_cast<WPARAM>(&values), 0);
    std::vector<CKVTString> items = {CKVTString(u"ONE"), CKVTString(u"TWO")};
    kit.Ctrl(304)->BaseMsgEx(ITEMCMD_SETITEMS, reinterpret_cast<WPARAM>(&items), 1);
    Shoot();

    // Hands: hour to the right, minute up, second to the left; the dial and the cap.
    EXPECT_EQ(At(150, 100), "r");
    EXPECT_EQ(At(103, 40), "g");
    EXPECT_EQ(At(40, 100), "b");
    EXPECT_EQ(At(45, 45), "grey");
    EXPECT_EQ(At(100, 100), "rgb");
    // The day mark beside the "1" of cell 4 (309 to 329, 62 to 82).
    EXPECT_EQ(At(314, 67), "rg");
    EXPECT_EQ(At(230, 140), "grey");
    // The crosshair through (550, 50).
    EXPECT_EQ(At(550, 90), "r");
    EXPECT_EQ(At(420, 50), "r");
    // Bars of 140, 70, 0 and 140 pixels up from y 390.
    EXPECT_EQ(At(5, 251), "g");
    EXPECT_EQ(At(105, 321), "g");
    EXPECT_EQ(At(105, 318), "");
    EXPECT_EQ(At(205, 389), "");
    EXPECT_EQ(At(305, 251), "g");
    // The strip's two cells.
    EXPECT_EQ(At(421, 121), "b");
    EXPECT_EQ(At(519, 149), "b");
    EXPECT_EQ(At(521, 121), "");
    // The scale and its pointer at 300 of 600 pixels.
    EXPECT_EQ(At(101, 401), "grey");
    EXPECT_EQ(At(400, 435), "r");

    // Ink on the pad shows until the pad clears itself.
    EXPECT_EQ(At(500, 250), "rgb");
    kit.Host().TouchDown(450, 250);
    kit.Host().TouchMove(550, 250);
    Shoot();
    EXPECT_EQ(At(500, 250), "");
    EXPECT_EQ(At(500, 230), "rgb");
    kit.Host().TouchUp(550, 250);
    kit.Advance(1000);
    Shoot();
    EXPECT_EQ(At(500, 250), "rgb");
}

}  // namespace
