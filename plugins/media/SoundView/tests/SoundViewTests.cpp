// The sound settings page in the host with the audio parser's double: its
// set-up and requests, the level columns, the bottom row and the grid laid
// out by the capabilities, the values, a dragged level, the paged settings
// menu, showing and closing, bad input and the screen. Commands to the grid
// pad and the switches are read from the test control library's records,
// places, texts and looks from the real controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "KVTSetAudioDouble.h"
#include "KVTSoundLayouts.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

UINT Upper(UINT i) { return 4608 + 5 * i; }
UINT Lower(UINT i) { return 4609 + 5 * i; }
UINT Slider(UINT i) { return 4610 + 5 * i; }
UINT Name(UINT i) { return 4611 + 5 * i; }
UINT Value(UINT i) { return 4612 + 5 * i; }
const UINT kSwitch4 = 4628, kSwitch17 = 4630, kPresetNext = 4633, kPresetPrev = 4634, kPresetBack = 4635;
const UINT kPresetName = 4636, kGridPad = 4671, kTab = 4832, kFirstPage = 4721, kNextPage = 4722;
const UINT kMenuRows[] = {4705, 4706, 4707, 4708, 4726, 4709, 4710, 4711, 4712, 4713, 4714, 4715, 4716};
using kvtsoundtest::Attributes;
using kvtsoundtest::kColumns;
const Box kEmpty = {0, 0, 0, 0};

// A layout with the level controls of settings 0-3 and 6-11 (buttons 57 x
// 57, sliders 57 x 125), the bottom row (switches 53 x 54, preset buttons
// 60 x 60, the display 200 x 40), the tab switch and the grid pad, and what
// `more` adds; no level area or bottom row area.
std::string Layout(const std::string& more = "") {
    using kvtsoundtest::Ctrl;
    const std::string bottomRow = Ctrl(kSwitch4, "KVTCheckBox", "0,390,53,54") +
                                  Ctrl(kSwitch17, "KVTCheckBox", "0,390,53,54") +
                                  Ctrl(kPresetPrev, "KVTButton", "0,385,60,60") +
                                  Ctrl(kPresetNext, "KVTButton", "0,385,60,60") +
                                  Ctrl(kPresetBack, "KVTButton", "0,395,200,40") +
                                  Ctrl(kPresetName, "KVTLable", "0,395,200,40");
    return kvtsoundtest::Layout(57, 57, bottomRow, more);
}

class SoundTest : public ::testing::Test {
protected:
    explicit SoundTest(std::vector<std::u16string> libraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : m_kit(libraries) {}

    // With the built layout, or with another one written in its place.
    CKVTPage* Load(bool parser = true, const std::string& layout = "") {
        if (!CKVTPageKit::InstallBuiltFiles(
                {u"Audio.xml", u"Audio.lng", u"Gongfang.KSkin", u"SettingLang.lng", u"LauncherLang.lng"}))
            return nullptr;
        if (!layout.empty() && !CKVTPageKit::WriteFile(u"Audio.xml", layout)) return nullptr;
        if (parser) m_kit.AddParser<CKVTSetAudioDouble>();
        m_page = m_kit.Load(u"SoundView.dll");
        return m_page;
    }
    CKVTSetAudioDouble* Audio() { return m_kit.Parser<CKVTSetAudioDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    LRESULT Info(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTSETAUDIOINFO, code, value); }
    LRESULT Info(const STAUDIOATBU& info) { return Info(WPARAM_AUDIO_ALLATBU, reinterpret_cast<LPARAM>(&info)); }
    int Checked(UINT id) {
        int check = -1;
        Ctrl(id)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&check), 0);
        return check;
    }
    // The menu rows shown, by their place in the list.
    std::vector<UINT> RowsShown() {
        std::vector<UINT> shown;
        for (UINT id : kMenuRows)
            if (Visible(Ctrl(id)) && BoxOf(Ctrl(id)).y < 480) shown.push_back(id);
        return shown;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

// The grid pad and the switches from the test control library, which records
// every command; the rest from the real libraries.
class SoundCallsTest : public SoundTest {
protected:
    SoundCallsTest() : SoundTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    std::vector<std::string> Commands(UINT id, const std::string& code) {
        return kvtsoundtest::Commands(Ctrl(id), code);
    }
};

// ---- Set-up

TEST_F(SoundCallsTest, InitPageBindsMakesTheControlsSetsTheSwitchesAndAsksInOrder) {
    ASSERT_NE(Load(), nullptr);
    // Registered, then the texts' preset asked for, then every item; the
    // host sets the texts once more after InitPage.
    std::vector<ParserCall> calls = Audio()->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "RegisterCallBack");
    EXPECT_EQ(std::vector<ParserCall>(calls.begin() + 1, calls.end()),
              (std::vector<ParserCall>{{"RequestInfo", {WPARAM_AUDIO_EQPRESET, 0}},
                                       {"RequestInfo", {WPARAM_AUDIO_ALLITEMS, 0}},
                                       {"RequestInfo", {WPARAM_AUDIO_EQPRESET, 0}}}));
    for (UINT id : {kSwitch4, kSwitch17})
        EXPECT_EQ(Commands(id, "CHKCMD_TOGGLE"), std::vector<std::string>{"BaseMsgEx CHKCMD_TOGGLE 0 0"})
            << "a click does not toggle";
    std::vector<ParserCall> comm = m_kit.CommCalls();
    auto functions = std::find(comm.begin(), comm.end(), ParserCall{"RequestCommInfo", {WPARAM_COMM_FUNCINFO}});
    ASSERT_NE(functions, comm.end());
    EXPECT_LT(functions->order, calls[2].order) << "the functions asked for before every audio item";
    EXPECT_GT(functions->order, calls[1].order) << "after the controls and their texts";
    EXPECT_EQ(Text(4706), u"Sound");
    EXPECT_EQ(Text(4726), u"GPS Status");
    EXPECT_EQ(Text(Name(6)), u"Sub Bass");
    EXPECT_EQ(Text(4629), u"Flat");
}

TEST_F(SoundTest, TheMenuRowsFollowTheFirstStoredValidFunctionRecord) {
    // Bytes 2-4 offer 4705 and 4706, 4707 and 4708, 4726 and 4715.
    ASSERT_EQ(m_kit.RunScript("comm 160 hex 0000C006 03000000 01\n"), 0);
    ASSERT_NE(Load(), nullptr);
    m_kit.Advance(0);  // the host's answer
    EXPECT_EQ(RowsShown().size(), 5u) << "the record comes after every row was listed: page 0";
    FUNCENABLEINFO other = {0, {0xFF, 0, 0, 0}, 1};
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&other));
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(RowsShown(), (std::vector<UINT>{4705, 4706, 4707, 4708, 4726, 4715})) << "the later record is ignored";
    EXPECT_EQ(BoxOf(Ctrl(4726)), (Box{0, 297, 200, 58}));
    EXPECT_FALSE(Enabled(Ctrl(4706))) << "this page's row";
    EXPECT_EQ(BoxOf(Ctrl(kFirstPage)).y, 480) << "six rows fit: the paging buttons stay where they were";
}

TEST_F(SoundTest, AnInvalidFunctionRecordLeavesEveryRow) {
    ASSERT_EQ(m_kit.RunScript("comm 160 hex 0000C006 03000000 00\n"), 0);
    ASSERT_NE(Load(), nullptr);
    m_kit.Advance(0);
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(RowsShown().size(), 5u) << "thirteen rows: page 0 of five and the paging buttons";
    EXPECT_TRUE(Visible(Ctrl(kNextPage)));
}

// ---- Levels, bottom row, grid

// A damaged layout: the controls in code, out of sight until the first
// capabilities place them at the default sizes.
TEST_F(SoundTest, WithoutALayoutTheControlsAreMadeInCodeAndPlacedByTheCapabilities) {
    ASSERT_NE(Load(true, "<Layout><Ctrl id=\"4608\" class="), nullptr);
    EXPECT_EQ(BoxOf(Ctrl(kTab)), (Box{670, 83, 103, 66}));
    EXPECT_EQ(BoxOf(Ctrl(kGridPad)), (Box{303, 155, 200, 200}));
    EXPECT_EQ(BoxOf(Ctrl(4674)), (Box{196, 223, 105, 66}));
    EXPECT_EQ(Text(4674), u"Left");
    EXPECT_FALSE(Enabled(Ctrl(kPresetBack)));
    EXPECT_FALSE(Enabled(Ctrl(4670)));
    for (UINT id : {Upper(0), Slider(16), kSwitch4, kPresetName}) EXPECT_EQ(BoxOf(Ctrl(id)), kEmpty) << id;
    EXPECT_EQ(Text(Name(15)), u"Front Level");
    EXPECT_EQ(m_page->GetPageCtrlKeyID(Lower(7)), 18u);
    EXPECT_EQ(m_page->GetPageCtrlKeyID(4629), 14u) << "bound though only a layout makes the key";
    EXPECT_EQ(Audio()->Calls().back(), (ParserCall{"RequestInfo", {WPARAM_AUDIO_EQPRESET, 0}}));

    Info(Attributes());
    Info(Attributes());  // the windows it emptied give no size
    EXPECT_EQ(BoxOf(Ctrl(Upper(0))), (Box{9, 86, 57, 57}));
    EXPECT_EQ(BoxOf(Ctrl(Slider(11))), (Box{9 + 9 * 66, 152, 57, 125}));
    EXPECT_EQ(BoxOf(Ctrl(kPresetPrev)), (Box{234, 384, 60, 60})) << "in the middle of the default row";
    EXPECT_EQ(BoxOf(Ctrl(kPresetName)), (Box{294, 394, 256, 40}));
    EXPECT_EQ(BoxOf(Ctrl(kSwitch17)), (Box{719, 387, 53, 54}));
    STAUDIOATBU without0 = Attributes();
    without0.bSetting[0] = 0;
    Info(without0);
    Info(Attributes());
    EXPECT_EQ(BoxOf(Ctrl(Upper(1))), (Box{75, 86, 57, 57})) << "setting 0 away and back: the same sizes";
}

TEST_F(SoundTest, CapabilitiesLayOutOneColumnPerLevelInTheDefaultArea) {
    ASSERT_NE(Load(true, Layout()), nullptr);
    STAUDIOATBU info = Attributes();
    Info(info);
    EXPECT_EQ(BoxOf(Ctrl(Upper(0))), (Box{9, 86, 57, 57}));
    EXPECT_EQ(BoxOf(Ctrl(Slider(0))), (Box{9, 152, 57, 125}));
    EXPECT_FALSE(Enabled(Ctrl(Slider(0))));
    EXPECT_EQ(BoxOf(Ctrl(Value(0))), (Box{9, 204, 57, 30}));
    EXPECT_EQ(BoxOf(Ctrl(Lower(0))), (Box{9, 286, 57, 57}));
    EXPECT_EQ(BoxOf(Ctrl(Name(0))), (Box{5, 334, 66, 40}));
    EXPECT_EQ(BoxOf(Ctrl(Upper(1))).x, 75);
    EXPECT_EQ(BoxOf(Ctrl(Upper(11))).x, 9 + 9 * 66);
    EXPECT_EQ(BoxOf(Ctrl(kTab)), kEmpty) << "neither the grid nor the keep-tab flag";
    EXPECT_TRUE(Visible(Ctrl(Upper(0))));
    EXPECT_FALSE(Visible(Ctrl(kGridPad)));

    // The same record again lays out the same; the maxima reach the sliders.
    Info(info);
    EXPECT_EQ(BoxOf(Ctrl(Upper(0))), (Box{9, 86, 57, 57}));
    int low = -1, high = -1;
    Ctrl(Slider(3))->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(std::vector<int>({low, high}), std::vector<int>({0, 14}));
}

TEST_F(SoundTest, TheGridTakesTheColumnsOfSettingsEightToElevenAndOffersItsTab) {
    ASSERT_NE(Load(true, Layout()), nullptr);
    Info(Attributes(3));
    for (UINT i : {8u, 9u, 10u, 11u})
        for (UINT id : {Upper(i), Lower(i), Slider(i), Name(i), Value(i)}) EXPECT_EQ(BoxOf(Ctrl(id)), kEmpty) << id;
    // Six columns in the area from y 60: gap (670 - 342) / 7.
    EXPECT_EQ(BoxOf(Ctrl(Upper(0))), (Box{46, 60 + 2 * 9, 57, 57}));
    EXPECT_EQ(BoxOf(Ctrl(kTab)), (Box{670, 83, 103, 66}));

    // The tab switch shows the grid and hides the levels and the bottom row.
    Ctrl(kTab)->BaseMsgEx(CHKCMD_SETCHECK, 1, 0);
    m_page->DefWindowProcW(WM_COMMAND, kTab, 0);
    EXPECT_TRUE(Visible(Ctrl(kGridPad)));
    EXPECT_FALSE(Visible(Ctrl(Upper(0))));
    EXPECT_FALSE(Visible(Ctrl(kPresetName)));
    EXPECT_FALSE(Visible(Ctrl(kSwitch4)));
    // A record without the grid or the keep-tab flag forces the levels back.
    Info(Attributes());
    EXPECT_FALSE(Visible(Ctrl(kGridPad)));
    EXPECT_TRUE(Visible(Ctrl(Upper(0))));
}

// With the shipped layout: the grid hides the bottom row's plate with its
// keys (the grid's "Rear" key stands where it lies); the levels show it again.
TEST_F(SoundTest, TheGridHidesTheBottomRowsPlate) {
    const UINT kBottomArea = 4719, kRear = 4668;
    ASSERT_NE(Load(), nullptr);
    Info(Attributes(3));
    ASSERT_TRUE(Visible(Ctrl(kBottomArea)));
    for (int grid : {1, 0, 1}) {
        Ctrl(kTab)->BaseMsgEx(CHKCMD_SETCHECK, grid, 0);
        m_page->DefWindowProcW(WM_COMMAND, kTab, 0);
        EXPECT_EQ(Visible(Ctrl(kRear)), grid == 1);
        EXPECT_EQ(Visible(Ctrl(kBottomArea)), grid == 0) << "grid " << grid;
    }
}

// With the shipped layout, no key of the balance/fader field crosses the
// edge of a frame shown with it: each stands wholly inside or wholly outside
// every picture shown on the grid tab (the field's own background, whose
// edges its keys straddle, aside).
TEST_F(SoundTest, NoFieldKeyCrossesTheEdgeOfAFrameShownWithIt) {
    const UINT kFieldKeys[] = {4669, 4668, 4674, 4673}, kFieldBack = 4670;
    const UINT kPictures[] = {4600, 4717, 4719, 4720};
    ASSERT_NE(Load(), nullptr);
    Info(Attributes(3));
    Ctrl(kTab)->BaseMsgEx(CHKCMD_SETCHECK, 1, 0);
    m_page->DefWindowProcW(WM_COMMAND, kTab, 0);
    ASSERT_TRUE(Visible(Ctrl(kFieldBack)));
    for (UINT key : kFieldKeys) {
        ASSERT_TRUE(Visible(Ctrl(key))) << key;
        const Box k = BoxOf(Ctrl(key));
        for (UINT picture : kPictures) {
            if (!Visible(Ctrl(picture))) continue;
            const Box p = BoxOf(Ctrl(picture));
            const bool inside = k.x >= p.x && k.y >= p.y && k.x + k.w <= p.x + p.w && k.y + k.h <= p.y + p.h;
            const bool apart = k.x >= p.x + p.w || p.x >= k.x + k.w || k.y >= p.y + p.h || p.y >= k.y + k.h;
            EXPECT_TRUE(inside || apart) << "key " << key << " at " << k << " across the edge of " << picture << " at " << p;
        }
    }
}

TEST_F(SoundTest, NoLevelLeavesEveryColumnEmpty) {
    ASSERT_NE(Load(true, Layout()), nullptr);
    STAUDIOATBU info = Attributes(3);
    for (int32_t& setting : info.bSetting) setting = 0;
    info.bSetting6 = info.bSetting7 = 0;
    Info(info);
    for (UINT i : kColumns)
        for (UINT id : {Upper(i), Lower(i), Slider(i), Name(i), Value(i)}) EXPECT_EQ(BoxOf(Ctrl(id)), kEmpty) << id;
}

TEST_F(SoundTest, TheBottomRowSpreadsOrPacksThePresetAndTheSwitches) {
    struct Case {
        const char* what;
        bool switch4, switch17;
        std::string area;  // the bottom row area, else the default row
        LONG prev, display, width, next, first, second;  // x of the switches shown, in order
    } cases[] = {
        {"both", true, true, "", 234, 294, 256, 550, 638, 719},
        {"none", false, false, "", 274, 334, 336, 670, 0, 0},
        {"switch 17", false, true, "", 250, 310, 288, 598, 702, 0},
        {"switch 4", true, false, "", 250, 310, 288, 598, 702, 0},
        {"both, packed", true, true, "<Ctrl id=\"4719\" class=\"KVTPicture\" rect=\"206,383,300,63\"/>", 206, 266,
         74, 340, 400, 453},
    };
    ASSERT_NE(Load(true, Layout()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"Audio.xml", Layout(c.area)));
        m_page->InitPage();
        STAUDIOATBU info = Attributes();
        info.bSwitch4 = c.switch4;
        info.bSwitch17 = c.switch17;
        Info(info);
        EXPECT_EQ(BoxOf(Ctrl(kPresetPrev)), (Box{c.prev, 385, 60, 60}));
        EXPECT_EQ(BoxOf(Ctrl(kPresetBack)), (Box{c.display, 395, c.width, 40}));
        EXPECT_EQ(BoxOf(Ctrl(kPresetName)), BoxOf(Ctrl(kPresetBack)));
        EXPECT_EQ(BoxOf(Ctrl(kPresetNext)), (Box{c.next, 385, 60, 60}));
        std::vector<UINT> shown;
        if (c.switch4) shown.push_back(kSwitch4);
        if (c.switch17) shown.push_back(kSwitch17);
        std::vector<LONG> xs = {c.first, c.second};
        for (size_t j = 0; j < shown.size(); ++j) EXPECT_EQ(BoxOf(Ctrl(shown[j])), (Box{xs[j], 390, 53, 54}));
        EXPECT_EQ(Visible(Ctrl(kSwitch4)), c.switch4);
        EXPECT_EQ(Visible(Ctrl(kSwitch17)), c.switch17);
    }
}

TEST_F(SoundCallsTest, TheGridHasNPlusOnePointsPerAxisAndSelectsByColumnAndRow) {
    ASSERT_NE(Load(true, Layout()), nullptr);
    Info(Attributes(3));
    std::vector<std::string> points = Commands(kGridPad, "PADCMD_ADDPRESET");
    ASSERT_EQ(points.size(), 16u);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(points[r * 4 + c], "BaseMsgEx PADCMD_ADDPRESET {" + std::to_string(1 + 66 * c) + "," +
                                             std::to_string(1 + 66 * r) + "} 8");
    Info(WPARAM_AUDIO_FADER, 2);
    Info(WPARAM_AUDIO_BALANCE, 1);
    EXPECT_EQ(Commands(kGridPad, "PADCMD_SELECTPRESET2").back(), "BaseMsgEx PADCMD_SELECTPRESET2 6 0");
    size_t selections = Commands(kGridPad, "PADCMD_SELECTPRESET2").size();
    for (UINT code : {WPARAM_AUDIO_FADER, WPARAM_AUDIO_BALANCE})
        for (LPARAM value : {4, -1, -1000}) Info(code, value);
    EXPECT_EQ(Commands(kGridPad, "PADCMD_SELECTPRESET2").size(), selections) << "no point outside the grid";

    // The same size again builds nothing; size 0 keeps the grid; 255 points
    // of no distance still make 256 x 256 points.
    Info(Attributes(3));
    Info(Attributes(0) /* no grid at all */);
    STAUDIOATBU zero = Attributes(3);
    zero.byGridSize = 0;
    Info(zero);
    EXPECT_EQ(Commands(kGridPad, "PADCMD_ADDPRESET").size(), 16u);
    Info(Attributes(255));
    points = Commands(kGridPad, "PADCMD_ADDPRESET");
    ASSERT_EQ(points.size(), 16u + 256u * 256u);
    EXPECT_EQ(points.back(), "BaseMsgEx PADCMD_ADDPRESET {100,100} 8");
    EXPECT_EQ(Commands(kGridPad, "PADCMD_SELECTPRESET2").back(), "BaseMsgEx PADCMD_SELECTPRESET2 258 0")
        << "column 2 + row 1 x 256";
}

// ---- Values and keys

TEST_F(SoundTest, LevelsSwitchesAndPresetsShowTheirValues) {
    ASSERT_NE(Load(), nullptr);
    Info(Attributes());
    Info(WPARAM_AUDIO_LEVEL6, 9);
    EXPECT_EQ(Text(Value(6)), u"9");
    int pos = -1;
    Ctrl(Slider(6))->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
    EXPECT_EQ(pos, 9);
    struct Switch {
        UINT code;
        LPARAM value;
        UINT ctrl;
        int checked;
    } switches[] = {{4, 2, kSwitch4, 1}, {4, 0, kSwitch4, 0}, {17, 1, kSwitch17, 1}, {17, -3, kSwitch17, 0}};
    for (const Switch& s : switches) {
        Info(s.code, s.value);
        EXPECT_EQ(Checked(s.ctrl), s.checked) << s.code << " " << s.value;
    }
    struct Preset {
        LPARAM value;
        std::u16string text;
    } presets[] = {{7, u"User"}, {3, u"Jazz"}, {1, u"Pop"}, {5, u"Vocal"}, {0, u"User"}, {-1, u"User"}};
    for (const Preset& p : presets) {
        Info(WPARAM_AUDIO_EQPRESET, p.value);
        EXPECT_EQ(Text(kPresetName), p.text) << p.value;
    }
    // Another code and a null record change nothing.
    Info(WPARAM_AUDIO_SPECTRUM, 0);
    Info(WPARAM_AUDIO_ALLATBU, 0);
    EXPECT_EQ(Text(kPresetName), u"User");
    EXPECT_EQ(BoxOf(Ctrl(Upper(0))).w, 44);
}

TEST_F(SoundTest, ALevelLetGoSendsItsPositionToTheParser) {
    ASSERT_NE(Load(), nullptr);
    Info(Attributes());
    Info(WPARAM_AUDIO_LEVEL6, 5);
    Audio()->ClearCalls();
    Ctrl(Slider(6))->BaseMsgEx(SLDCMD_SETPOSNOW, 11, 0);
    struct Case {
        UINT id;
        WORD code;
        bool sent;
    } cases[] = {
        {Slider(6), SB_THUMBPOSITION, true}, {Slider(6), SB_THUMBTRACK, false}, {4695, SB_THUMBPOSITION, false},
        {4600, SB_THUMBPOSITION, false},
    };
    for (const Case& c : cases) {
        Audio()->ClearCalls();
        m_page->DefWindowProcW(WM_VSCROLL, MAKELONG(c.code, c.id), 0);
        std::vector<ParserCall> expected;
        if (c.sent) expected.push_back({"SetValue", {6, 11}});
        EXPECT_EQ(Audio()->Calls(), expected) << c.id << " " << c.code;
    }
    EXPECT_EQ(Text(Value(6)), u"11");
}

TEST_F(SoundTest, WithoutTheParserNothingIsSentOrShown) {
    ASSERT_NE(Load(false), nullptr);
    EXPECT_TRUE(m_page->InitPage());
    Info(Attributes());
    Info(WPARAM_AUDIO_LEVEL6, 5);
    Ctrl(Slider(6))->BaseMsgEx(SLDCMD_SETPOSNOW, 11, 0);
    m_page->DefWindowProcW(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, Slider(6)), 0);
    EXPECT_EQ(Text(Value(6)), u"5");
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, Upper(6), BTNSTATE_PRESSED), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(SoundTest, ButtonsAreTheParsersKeys) {
    ASSERT_NE(Load(), nullptr);
    struct Key {
        UINT id;
        LONGLONG key;
    } keys[] = {{Upper(0), 1}, {Lower(3), 8}, {Upper(6), 15}, {Lower(11), 26}, {Upper(14), 31}, {Lower(16), 36},
                {kSwitch4, 9}, {kSwitch17, 10}, {kPresetNext, 12}, {kPresetPrev, 13}, {4629, 14}, {4668, 27},
                {4669, 28},    {4673, 29},      {4674, 30}};
    for (const Key& k : keys) {
        Audio()->ClearCalls();
        for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED})
            EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, k.id, state), 0);
        EXPECT_EQ(Audio()->Calls(), (std::vector<ParserCall>{
                                        {"OnKeyDown", {k.key}}, {"OnKeyHold", {k.key}}, {"OnKeyUp", {k.key}}}))
            << k.id;
    }
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kGridPad, BTNSTATE_PRESSED), 1) << "no key";
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// ---- The settings menu

// Each menu row but the page's own sends the host the settings menu's key of
// its sub page; the effect name's frame and the grid's background only show.
TEST_F(SoundTest, TheMenuRowsAreTheSettingsMenusHostKeysAndTheFramesOnlyShow) {
    ASSERT_NE(Load(), nullptr);
    const struct {
        UINT row;
        LONGLONG key;
    } rows[] = {{4705, 69}, {4707, 67}, {4708, 70}, {4726, 73}, {4709, 74}, {4710, 79},
                {4711, 76}, {4712, 96}, {4713, 77}, {4714, 72}, {4715, 91}, {4716, 76}};
    for (const auto& r : rows) {
        m_kit.Host().Comm().ClearCalls();
        Audio()->ClearCalls();
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, r.row, BTNSTATE_PRESSED), 0) << r.row;
        EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {r.key}}})) << r.row;
        EXPECT_TRUE(Audio()->Calls().empty()) << r.row;
    }
    EXPECT_FALSE(Enabled(Ctrl(4706))) << "the page's own row";
    EXPECT_FALSE(Enabled(Ctrl(kPresetBack)));
    EXPECT_FALSE(Enabled(Ctrl(4670)));
}

TEST_F(SoundTest, ThirteenRowsInSixPlacesArePagesOfFive) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(RowsShown(), (std::vector<UINT>{4705, 4706, 4707, 4708, 4726}));
    // The list area starts at y 65, below the status bar's strip.
    for (size_t p = 0; p < 5; ++p) EXPECT_EQ(BoxOf(Ctrl(kMenuRows[p])).y, 65 + 58 * LONG(p));
    EXPECT_EQ(BoxOf(Ctrl(kMenuRows[5])).y, 65) << "page 1 starts at place 0";
    EXPECT_EQ(BoxOf(Ctrl(kFirstPage)), (Box{0, 355, 200, 58}));
    EXPECT_EQ(BoxOf(Ctrl(kNextPage)), (Box{0, 355, 200, 58}));
    struct Step {
        UINT button;
        std::vector<UINT> rows;
        bool first, next;
    } steps[] = {
        {kNextPage, {4709, 4710, 4711, 4712, 4713}, false, true},
        {kNextPage, {4714, 4715, 4716}, true, false},
        {kNextPage, {4714, 4715, 4716}, true, false},  // page 3 shows the last, page 2
        {kFirstPage, {4705, 4706, 4707, 4708, 4726}, false, true},
        {kFirstPage, {4705, 4706, 4707, 4708, 4726}, false, true},
    };
    for (const Step& s : steps) {
        m_page->DefWindowProcW(WM_COMMAND, s.button, 0);
        EXPECT_EQ(RowsShown(), s.rows);
        EXPECT_EQ(Visible(Ctrl(kFirstPage)), s.first);
        EXPECT_EQ(Visible(Ctrl(kNextPage)), s.next);
    }
}

TEST_F(SoundTest, AListAreaOfOneRowStillHoldsARowAndThePagingButtons) {
    const std::string area = "<Ctrl id=\"4720\" class=\"KVTPicture\" rect=\"0,60,200,70\"/>\n";
    std::string rows;
    for (UINT id : kMenuRows)
        rows += "<Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTButton\" rect=\"0,480,200,50\"/>\n";
    ASSERT_NE(Load(true, Layout(area + rows + "<Ctrl id=\"4721\" class=\"KVTButton\" rect=\"0,0,1,1\"/>\n")), nullptr);
    EXPECT_EQ(RowsShown(), (std::vector<UINT>{4705}));
    // Wider than high: the rows run along it, the paging buttons beside.
    EXPECT_EQ(BoxOf(Ctrl(4706)), (Box{0, 60, 200, 50}));
    EXPECT_EQ(BoxOf(Ctrl(kFirstPage)), (Box{200, 60, 200, 50}));
    for (int i = 0; i < 20; ++i) m_page->DefWindowProcW(WM_COMMAND, kNextPage, 0);
    EXPECT_EQ(RowsShown(), (std::vector<UINT>{4716}));
}

// ---- Showing and closing

TEST_F(SoundTest, ShowingSetsTheHeadModeAndShowsTheFirstMenuPage) {
    ASSERT_NE(Load(), nullptr);
    m_page->DefWindowProcW(WM_COMMAND, kNextPage, 0);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    EXPECT_TRUE(m_page->ShowPage(TRUE));
    EXPECT_EQ(head.calls, std::vector<std::string>{"mode 7"});
    EXPECT_EQ(RowsShown(), (std::vector<UINT>{4705, 4706, 4707, 4708, 4726}));
    head.calls.clear();
    m_page->InitLanguage();
    EXPECT_EQ(head.calls, std::vector<std::string>{"Launcherlang.lng 10"});
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

TEST_F(SoundTest, ClosingOnlyHidesThePageWhichIsHandedOutAgain) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_FALSE(Visible(Ctrl(4725))) << "the access message is hidden when the menu is laid out";
    for (UINT id : {4723u, 4724u, 4725u}) Ctrl(id)->ShowWindow(SW_SHOW);
    EXPECT_FALSE(m_page->ClosePage());
    for (UINT id : {4723u, 4724u, 4725u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_TRUE(kvtframe::IsLivePage(m_page));
    EXPECT_FALSE(m_page->m_bShowPage);
    CKVTPagePlugin plugin(u"SoundView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage* again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&again, 1), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, m_page);
}

// ---- The screen

TEST_F(SoundTest, TheScreenShowsTheLevelColumnsAndTheMenu) {
    ASSERT_NE(Load(), nullptr);
    Info(Attributes(14));
    Info(WPARAM_AUDIO_LEVEL0, 14);
    Info(WPARAM_AUDIO_LEVEL1, 0);
    m_kit.Advance(1000);
    CKVTScreen screen(m_kit.Host());
    Box full = BoxOf(Ctrl(Slider(0))), empty = BoxOf(Ctrl(Slider(1)));
    EXPECT_TRUE(screen.InkIn(full.x, full.y + 2, full.w, 10, RGB(0x1A, 0x80, 0xC8))) << "a full level";
    EXPECT_FALSE(screen.InkIn(empty.x, empty.y + 2, empty.w, 10, RGB(0x1A, 0x80, 0xC8))) << "an empty one";
    EXPECT_TRUE(screen.InkIn(0, 118, 6, 58, RGB(0x30, 0xC0, 0xFF))) << "this page's row, its mark";
    EXPECT_FALSE(screen.InkIn(0, 60, 6, 58, RGB(0x30, 0xC0, 0xFF))) << "the row above";
}

// The menu looks like the settings menu it stands for: each row on the
// first list page carries its button's icon left of its text, ink that
// reads on the row's plate.
TEST_F(SoundTest, EachMenuRowShowsItsIconLeftOfItsText) {
    const UINT kFirstPageRows[] = {4705, 4706, 4707, 4708, 4726};
    ASSERT_NE(Load(), nullptr);
    m_kit.Advance(1000);
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    for (UINT row : kFirstPageRows) {
        ASSERT_TRUE(Visible(Ctrl(row))) << row;
        const Box box = BoxOf(Ctrl(row));
        const COLORREF plate = screen.At(box.x + 15, box.y + 5);
        EXPECT_GE(screen.ContrastIn(box.x + 30, box.y + 15, 28, 28, plate), 3.0) << "row " << row << " at " << box;
    }
}

}  // namespace
