// The system settings page (sub pages 1 and 2): which items the parser
// shows and where they stand, the switch states, and the skin hue the
// presets, the slider and its buttons send and the host reports back.
#include <initializer_list>

#include "KVTCommRecords.h"
#include "KVTScreen.h"
#include "SettingTestKit.h"
#include "SystemSetPage.h"

namespace {

// A switch's "on" image is green where the "off" image is grey.
const COLORREF kSwitchOnColour = RGB(0x2E, 0x7D, 0x32);
const COLORREF kSwitchOffColour = RGB(0x4A, 0x4A, 0x4A);

// Expected box of a control that has no place on the page. The overlap check leaves out controls
// with this box, which would otherwise be compared with one another.
const Box kNowhere{0, 0, 0, 0};

// What the page's touches reach.
const UINT kTouchable[] = {IDC_SYSSET_SWITCH1,     IDC_SYSSET_SWITCH0,      IDC_SYSSET_SWITCH3,
                           IDC_SYSSET_SWITCH2,     IDC_SYSSET_SWITCH4,      IDC_SYSSET_SWITCH9,
                           IDC_SYSSET_PRESET_RED,  IDC_SYSSET_PRESET_BLUE,  IDC_SYSSET_PRESET_GREEN,
                           IDC_SYSSET_PRESET_CYAN, IDC_SYSSET_HUESLIDER,    IDC_SYSSET_HUEPLUS,
                           IDC_SYSSET_HUEMINUS};

// Boxes that only share an edge do not overlap. The hue slider ends at 294 + 349 = 643, just where
// the plus button begins, and 643 < 643 is false.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each number is an index into bShow, used without a range check. The order of the list has no
// effect: {1, 0, 3} gives the same record as {0, 1, 3}.
SYSITEMINFO Items(std::initializer_list<int> shown) {
    SYSITEMINFO info = {};
    for (int i : shown) info.bShow[i] = 1;
    return info;
}

std::vector<BYTE> Bytes(const SYSSWITCHINFO& info) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&info);
    return std::vector<BYTE>(p, p + sizeof info);
}

// The tests feed the page by three ways: answers given inside its request, data it reads while
// being built, and reports sent to it afterwards. They judge the result by boxes, by pixels on the
// screen and by the calls recorded.
class SystemSetTest : public SettingTest {
protected:
    // The page shown (made anew) with the items the parser answers inside
    // the request.
    void Open(const SYSITEMINFO& items) {
        // The answer has to be in place before the page is made, because the page takes its items
        // from the request it sends while being built.
        answers->SetAnswer(WPARAM_SETTING_SYSINFO, KVTItem::Record(items));
        // The first call in a test loads the plug-in, and later ones only switch pages, so a test
        // can call Open in a loop. A failed ASSERT leaves Open alone, not the test that called it.
        if (root) Switch(1);
        else ASSERT_NE(Load(u"SystemSetupView.dll", 1), nullptr);
    }
    // Whether the switch shows "on" ("off" when not), read from the screen.
    bool SwitchOn(UINT uSwitchID) {
        // A new screen is read on each call, so a state reported between two calls is seen by the
        // second.
        const Box box = BoxOf(Shown(uSwitchID));
        CKVTScreen screen(kit.Host());
        EXPECT_TRUE(screen.Read());
        const bool bOn = screen.Near(box.x + 21, box.y + 20, kSwitchOnColour);
        // A point in neither colour fails here. Otherwise a switch that was not drawn at all would
        // pass for one that is off.
        EXPECT_TRUE(bOn || screen.Near(box.x + 21, box.y + 20, kSwitchOffColour)) << uSwitchID << " shows a switch";
        return bOn;
    }
    // The hue slider's position.
    static int HuePos() {
        // The slider writes its position through the pointer in wParam. Without a slider the
        // result stays -1, which no expected position equals.
        int nPos = -1;
        if (IKVTCtrlBase* pSlider = Shown(IDC_SYSSET_HUESLIDER)) pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        return nPos;
    }
    // The host's skin-hue commands.
    std::vector<ParserCall> HueCommands() {
        std::vector<ParserCall> commands;
        for (const ParserCall& call : kit.CommCalls())
            if (call.name == "SendCommCmd" && call.args[0] == COMMCMD_SKINHUE) commands.push_back(call);
        return commands;
    }
    // Goes straight to the root's WindowProc, outside any request of the page. The record is
    // passed by address, so it must live until the call returns.
    void Report(UINT uCode, const void* pRecord) {
        root->WindowProc(WM_KVTSETTINGINFO, uCode, reinterpret_cast<LPARAM>(pRecord));
    }
};

// ---- Items and layout

TEST_F(SystemSetTest, TheShownItemsArePlacedTwoSwitchesALineAndPresetsSpreadEvenly) {
    const struct {
        const char* name;
        SYSITEMINFO items;
        std::vector<std::pair<UINT, Box>> placed;
        std::vector<UINT> unplaced;
    } cases[] = {
        {"nothing shown", Items({}), {},
         {IDC_SYSSET_SWITCH1_LABLE, IDC_SYSSET_SWITCH1, IDC_SYSSET_SWITCH0, IDC_SYSSET_SWITCH9, IDC_SYSSET_PRESET_RED,
          IDC_SYSSET_PRESET_CYAN}},
        {"three switches",
         Items({1, 0, 3}),
         {{IDC_SYSSET_SWITCH1_LABLE, {197, 60, 120, 75}},
          {IDC_SYSSET_SWITCH1, {330, 70, 147, 55}},
          {IDC_SYSSET_SWITCH0_LABLE, {474, 60, 130, 75}},
          {IDC_SYSSET_SWITCH0, {616, 70, 147, 55}},
          {IDC_SYSSET_SWITCH3_LABLE, {197, 150, 120, 75}},
          {IDC_SYSSET_SWITCH3, {330, 160, 147, 55}}},
         {IDC_SYSSET_SWITCH2, IDC_SYSSET_SWITCH4, IDC_SYSSET_SWITCH9}},
        {"two presets", Items({11, 12}),
         {{IDC_SYSSET_PRESET_RED, {310, 340, 119, 65}}, {IDC_SYSSET_PRESET_BLUE, {549, 340, 119, 65}}},
         {IDC_SYSSET_PRESET_GREEN, IDC_SYSSET_PRESET_CYAN}},
        {"four presets", Items({11, 12, 13, 14}),
         {{IDC_SYSSET_PRESET_RED, {214, 340, 119, 65}},
          {IDC_SYSSET_PRESET_BLUE, {357, 340, 119, 65}},
          {IDC_SYSSET_PRESET_GREEN, {500, 340, 119, 65}},
          {IDC_SYSSET_PRESET_CYAN, {643, 340, 119, 65}}},
         {}},
        {"slider beside three presets", Items({11, 12, 13, 15}),
         {{IDC_SYSSET_HUESLIDER, {294, 346, 349, 62}},
          {IDC_SYSSET_HUEPLUS, {643, 345, 62, 64}},
          {IDC_SYSSET_HUEMINUS, {232, 345, 62, 64}}},
         {IDC_SYSSET_PRESET_RED, IDC_SYSSET_PRESET_BLUE, IDC_SYSSET_PRESET_GREEN}},
        // The rows close up so that the presets stand above the slider's
        // group, clear of it.
        {"every item, the slider among them", Items({0, 1, 2, 3, 4, 9, 11, 12, 13, 14, 15}),
         {{IDC_SYSSET_SWITCH1_LABLE, {197, 68, 120, 65}},
          {IDC_SYSSET_SWITCH1, {330, 73, 147, 55}},
          {IDC_SYSSET_SWITCH2, {616, 143, 147, 55}},
          {IDC_SYSSET_SWITCH9_LABLE, {474, 208, 130, 65}},
          {IDC_SYSSET_SWITCH9, {616, 213, 147, 55}},
          {IDC_SYSSET_PRESET_RED, {214, 278, 119, 60}},
          {IDC_SYSSET_PRESET_CYAN, {643, 278, 119, 60}},
          {IDC_SYSSET_HUESLIDER, {294, 346, 349, 62}},
          {IDC_SYSSET_HUEPLUS, {643, 345, 62, 64}},
          {IDC_SYSSET_HUEMINUS, {232, 345, 62, 64}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.items);
        for (const auto& [uID, box] : c.placed) EXPECT_EQ(BoxOf(Shown(uID)), box) << uID;
        for (UINT uID : c.unplaced) EXPECT_EQ(BoxOf(Shown(uID)), kNowhere) << uID;
        // The slider is tested for existence, not just for its box: it is made only when item 15
        // is shown.
        EXPECT_EQ(Shown(IDC_SYSSET_HUESLIDER) != nullptr, c.items.bShow[15] != 0);
        EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_SYSTEM))) << "the menu highlights the page";
        // No two placed touchable controls overlap, and none reaches the
        // shortcut row.
        std::vector<std::pair<UINT, Box>> boxes;
        // Labels are not in the list, since they may reach under a switch: switch 1 ends at 330 +
        // 147 = 477, while the label beside it starts at 474.
        for (UINT uID : kTouchable)
            if (const Box box = BoxOf(Shown(uID)); box != kNowhere) boxes.push_back({uID, box});
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].second.y + boxes[i].second.h, 414) << boxes[i].first;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
        }
    }
}

// The page is opened as sub page 1 but carries the id 2, the same id it has when loaded as 2.
TEST_F(SystemSetTest, OnlyAnAnswerInsideTheRequestShapesTheBuild) {
    Open(Items({1}));
    EXPECT_EQ(SubPage()->m_uSubPageID, 2u);
    EXPECT_EQ(BoxOf(Shown(IDC_SYSSET_SWITCH1)), (Box{330, 70, 147, 55}));
    const SYSITEMINFO all = Items({0, 1, 2, 3, 4, 9, 11, 12, 13, 14});
    Report(WPARAM_SETTING_SYSINFO, &all);
    // Handles whatever the report may have queued, so that a late rebuild would show in the checks
    // below.
    kit.Host().Pump();
    EXPECT_EQ(BoxOf(Shown(IDC_SYSSET_SWITCH0)), kNowhere) << "a later report is only kept";
    EXPECT_EQ(BoxOf(Shown(IDC_SYSSET_PRESET_RED)), kNowhere);
}

// Loads the page directly, because Open would set an answer.
TEST_F(SystemSetTest, WithoutAnAnswerTheDefaultsShowEverySwitchAndPresetButNoSlider) {
    ASSERT_NE(Load(u"SystemSetupView.dll", 2), nullptr);
    EXPECT_EQ(SubPage()->m_uSubPageID, 2u);
    // Switch 9 comes last of six, on the third line: 70 + 2 * 90 = 250.
    EXPECT_EQ(BoxOf(Shown(IDC_SYSSET_SWITCH9)), (Box{616, 250, 147, 55})) << "the sixth row";
    EXPECT_EQ(BoxOf(Shown(IDC_SYSSET_PRESET_CYAN)), (Box{643, 340, 119, 65}));
    EXPECT_EQ(Shown(IDC_SYSSET_HUESLIDER), nullptr);
}

// ---- Switch states

TEST_F(SystemSetTest, TheSwitchesShowTheStatesReadAsTheyAreBuilt) {
    SYSSWITCHINFO states = {};
    states.nState[0] = 1;
    states.nState[1] = 0;
    states.nState[2] = 1;
    // Set before Open, as the states are read during the build. State 3 keeps its zero from the
    // initialiser and so must show off.
    answers->SetReadData(SETTINGDATA_SYSSWITCHES, Bytes(states));
    Open(Items({0, 1, 2, 3}));
    EXPECT_TRUE(SwitchOn(IDC_SYSSET_SWITCH0));
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH1));
    EXPECT_TRUE(SwitchOn(IDC_SYSSET_SWITCH2));
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH3));
    const std::vector<ParserCall> reads = SubPageSetting()->Calls("ReadData");
    // One read serves all four switches.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].args, (std::vector<long long>{SETTINGDATA_SYSSWITCHES, 68}));
}

// No read data is set here, so the switches keep the images they were made with.
TEST_F(SystemSetTest, AFailedReadLeavesTheFirstSwitchAsMadeAndTheOthersOff) {
    Open(Items({0, 1, 2}));
    EXPECT_TRUE(SwitchOn(IDC_SYSSET_SWITCH1)) << "made with the on images";
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH0));
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH2));
}

TEST_F(SystemSetTest, AReportedStateOfTwoMovesOnlyTheSwitchesThatTakeAnyState) {
    Open(Items({0, 1, 2}));
    SYSSWITCHINFO states = {};
    // Switch 1 starts out on, so it is first turned off. Only then can the test tell a 2 that is
    // ignored from a 2 that means on.
    states.nState[1] = 0;
    Report(WPARAM_SETTING_SYSSWITCHES, &states);
    ASSERT_FALSE(SwitchOn(IDC_SYSSET_SWITCH1));
    states.nState[0] = 2;
    states.nState[1] = 2;
    states.nState[2] = 0;
    Report(WPARAM_SETTING_SYSSWITCHES, &states);
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH1)) << "2 leaves the first switch as it was";
    EXPECT_TRUE(SwitchOn(IDC_SYSSET_SWITCH0)) << "2 is on for the others";
    EXPECT_FALSE(SwitchOn(IDC_SYSSET_SWITCH2));
}

TEST_F(SystemSetTest, ASwitchIsASettingsParserKeyNotAHostKey) {
    Open(Items({0, 9}));
    kit.Host().Comm().ClearCalls();
    EXPECT_EQ(Press(IDC_SYSSET_SWITCH9), 0);
    Press(IDC_SYSSET_SWITCH9, BTNSTATE_RELEASED);
    // Comparing whole lists also proves that one press gives exactly one key down and one key up,
    // both with key 49.
    EXPECT_EQ(SubPageSetting()->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {49}}}));
    EXPECT_EQ(SubPageSetting()->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {49}}}));
    EXPECT_TRUE(kit.KeyCalls().empty());
}

// ---- Skin hue

TEST_F(SystemSetTest, PresetsSlidersAndButtonsSendTheHueWithinTheSlidersRange) {
    Open(Items({11, 12, 13, 14, 15}));
    // What the page sends, alone: the host taking a hue makes the page anew.
    kit.Host().Comm().SetCommandReply(COMMCMD_SKINHUE, nullptr);
    // A button moves the hue by one position of 10: from 20, plus sends (20 + 1) * 10 = 210 and
    // minus sends 190. At the ends, 36 and 0, the step would leave the range and nothing is sent.
    // In the scroll cases the low word holds the scroll code and the high word the slider's id.
    const struct {
        int nPos;  // the slider's position first (the host's hue / 10)
        UINT uMsg;
        WPARAM wParam;
        int nHue;  // -1: nothing sent
    } cases[] = {
        {0, WM_COMMAND, IDC_SYSSET_PRESET_RED, 0},       {0, WM_COMMAND, IDC_SYSSET_PRESET_BLUE, 280},
        {0, WM_COMMAND, IDC_SYSSET_PRESET_GREEN, 150},   {0, WM_COMMAND, IDC_SYSSET_PRESET_CYAN, 185},
        {20, WM_COMMAND, IDC_SYSSET_HUEPLUS, 210},       {36, WM_COMMAND, IDC_SYSSET_HUEPLUS, -1},
        {20, WM_COMMAND, IDC_SYSSET_HUEMINUS, 190},      {0, WM_COMMAND, IDC_SYSSET_HUEMINUS, -1},
        {5, WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, IDC_SYSSET_HUESLIDER), 50},
        {5, WM_HSCROLL, MAKELONG(SB_THUMBTRACK, IDC_SYSSET_HUESLIDER), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.nPos << ", control " << LOWORD(c.wParam) << HIWORD(c.wParam));
        // Puts the slider in place through a host report, which sends no command of its own. The
        // calls are cleared afterwards so that only this case's message counts.
        root->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_SKINHUE, c.nPos * 10);
        ASSERT_EQ(HuePos(), c.nPos);
        kit.Host().Comm().ClearCalls();
        root->DefWindowProcW(c.uMsg, c.wParam, 0);
        if (c.nHue < 0) {
            EXPECT_TRUE(HueCommands().empty());
        } else {
            // The hue is expected in both arguments after the command code.
            EXPECT_EQ(HueCommands(), (std::vector<ParserCall>{{"SendCommCmd", {COMMCMD_SKINHUE, c.nHue, c.nHue}}}));
            EXPECT_EQ(HuePos(), c.nPos) << "the slider waits for the host";
        }
        // Finishes this case's queued work before the next one moves the slider.
        kit.Host().Pump();
    }
}

TEST_F(SystemSetTest, TheSliderFollowsTheHostsHueWrappedToItsRange) {
    Open(Items({15}));
    const struct {
        UINT uCode;
        LPARAM lHue;
        int nPos;
    } cases[] = {{WPARAM_COMM_SKINHUE, 365, 36}, {WPARAM_COMM_SKINHUE, 370, 0}, {WPARAM_COMM_SKINCOLOR, 129, 12},
                 {WPARAM_COMM_CURSOURCE, 200, 12}};
    for (const auto& c : cases) {
        root->WindowProc(WM_KVTCOMMINFO, c.uCode, c.lHue);
        EXPECT_EQ(HuePos(), c.nPos) << c.uCode << " " << c.lHue;
    }
}

// The host takes the hue and makes the page anew in it: the new page's
// slider shows the hue (the unit's first is the one naming its skins' own
// colour, "Blue", 280).
TEST_F(SystemSetTest, TheHostAnswersAHueWithItsNewHueAndTheSliderMoves) {
    Open(Items({15}));
    // The starting hue 280 stands at 280 / 10 = 28, so one step of the plus button must end at 29.
    ASSERT_EQ(HuePos(), 28);
    root->DefWindowProcW(WM_COMMAND, IDC_SYSSET_HUEPLUS, 0);
    kit.Host().Pump();
    // The old pointer names the page from before the change, so root is fetched again before the
    // next command goes through it.
    root = kit.Host().Page(PAGEID_SYSTEMSETUP);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(HuePos(), 29);
    root->DefWindowProcW(WM_COMMAND, IDC_SYSSET_PRESET_GREEN, 0);
    kit.Host().Pump();
    root = kit.Host().Page(PAGEID_SYSTEMSETUP);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(HuePos(), 15);
}

}  // namespace
