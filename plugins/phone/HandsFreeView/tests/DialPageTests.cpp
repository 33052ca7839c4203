// The dial page: call time and texts, call states, the call panel of both
// record forms, its commands and keys, and its timer.
#include <algorithm>
#include <string>
#include <vector>

#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"

namespace {

using namespace handsfree;

constexpr UINT kCallPicture = 5133, kNumberLine = 5134, kCallTime = 5135, kDelete = 5181, kToggle = 5148, kAnswer = 5149, kHangUp = 5150, kPanelBack = 5350, kSlot1 = 5351, kSlot2 = 5352, kParty1 = 5353, kParty2 = 5354, kDialSwitch = 5368, kNumberCopy = 5151;

class DialTest : public HandsFreeTest {
protected:
    using HandsFreeTest::HandsFreeTest;
    void SetUp() override {
        HandsFreeTest::SetUp();
        ASSERT_TRUE(PicturesAsButtons(u"DialPage.xml", {kCallPicture}));
        ASSERT_NE(Load(2), nullptr);
        m_dial = Sub();
        ASSERT_NE(m_dial, nullptr);
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(m_dial->GetCtrl(id)); }
    bool Shown(UINT id) { return Visible(m_dial->GetCtrl(id)); }
    std::u16string LanguageText(int n) { return m_dial->GetLanguageFileText(nullptr, n); }
    // The last value of a command the control was sent ("BaseMsgEx NAME v 0"), or -1.
    int LastCmd(UINT id, const std::string& name) {
        const TestCtrlRecord* record = RecordOf(m_dial, id);
        if (!record) return -1;
        for (auto it = record->calls.rbegin(); it != record->calls.rend(); ++it)
            if (it->rfind("BaseMsgEx " + name + " ", 0) == 0) return std::stoi(it->substr(11 + name.size()));
        return -1;
    }
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = RecordOf(m_dial, id);
        return record ? record->images : std::vector<int>{};
    }
    // Whether a host key goes out now (none while a call is set up or active).
    bool HostKeysSent() {
        m_kit.Host().Comm().ClearCalls();
        Press(kTabPhonebook, BTNSTATE_PRESSED);
        return !m_kit.KeyCalls().empty();
    }
    std::vector<long long> Commands() {
        std::vector<long long> cmds;
        for (const ParserCall& c : ParserOf(m_dial)->Calls("SendCmd")) cmds.push_back(c.args.at(0));
        return cmds;
    }

    CKVTPage* m_dial = nullptr;
};

MORECALLINFO TwoCalls() {
    MORECALLINFO info = {};
    info.nCalls = 2;
    info.entries[0] = {1, 1, {}, {}};
    std::copy_n(u"Anna", 5, info.entries[0].szParty1);
    info.entries[1].nPresent = 1;
    std::copy_n(u"555 12", 7, info.entries[1].szParty2);
    return info;
}

}  // namespace

TEST_F(DialTest, CallTimeShowsMinutesAndSeconds) {
    const std::pair<int, std::u16string> cases[] = {{3725, u"62:05"}, {59, u"00:59"}, {0, u""}};
    for (const auto& [seconds, text] : cases) {
        Info(m_dial, WPARAM_BT_CALLTIME, 61);
        Info(m_dial, WPARAM_BT_CALLTIME, seconds);
        EXPECT_EQ(Text(kCallTime), text) << seconds;
    }
}

// The number dialled so far shows on the number line and in its copy.
TEST_F(DialTest, TheNumberDialledShowsOnTheLineAndItsCopy) {
    for (const char16_t* number : {u"0171", u"+49 171 555"}) {
        Info(m_dial, WPARAM_BT_DAILNUM, reinterpret_cast<LPARAM>(number));
        EXPECT_EQ(Text(kNumberLine), number);
        EXPECT_EQ(Text(kNumberCopy), number);
    }
}

// A call text holds the number line still (mode 0, several lines) for five
// ticks of 250 ms after the last one, then it scrolls again.
TEST_F(DialTest, ACallTextHoldsTheNumberLineStill) {
    Info(m_dial, WPARAM_BT_CALLTEXT1, reinterpret_cast<LPARAM>(u"Anna"));
    EXPECT_EQ(LastCmd(kNumberLine, "CTRLCMD_TEXTMODE"), 0);
    m_kit.Advance(500);
    Info(m_dial, WPARAM_BT_CALLTEXT1, reinterpret_cast<LPARAM>(u"Anna Berg"));
    EXPECT_EQ(Text(kNumberLine), u"Anna Berg");
    const TestCtrlRecord* line = RecordOf(m_dial, kNumberLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->calls.back(), "SetTextFormat 6");
    m_kit.Advance(1000);  // four ticks at most
    EXPECT_EQ(LastCmd(kNumberLine, "CTRLCMD_TEXTMODE"), 0);
    m_kit.Advance(250);
    EXPECT_EQ(LastCmd(kNumberLine, "CTRLCMD_TEXTMODE"), 2);
    Info(m_dial, WPARAM_BT_CALLTEXT2, 0);  // null: nothing
    EXPECT_EQ(LastCmd(kNumberLine, "CTRLCMD_TEXTMODE"), 2);
}

// States 0-5: the call picture, the toggle and delete key, the call rule,
// the call time emptied when idle, the dial pad and delete disabled while a
// call is set up or rings (nothing to type, no call to send a tone in); 7
// touches none of them.
TEST_F(DialTest, TheCallStateShowsOnThePage) {
    struct Case {
        int state;
        int picture;
        bool toggle, del, inCall, timeKept, padLive;
    };
    const Case cases[] = {
        {3, 178, false, true, true, true, false},    {5, 194, true, false, true, true, true},
        {7, 194, true, false, true, true, true},     {4, 178, false, true, true, true, false},
        {0, 10000, false, true, false, false, true}, {1, 10000, false, true, false, false, true},
        {2, 10000, false, true, false, false, true}, {7, 10000, false, true, false, true, true},
    };
    Info(m_dial, WPARAM_BT_DAILNUM, reinterpret_cast<LPARAM>(u"12"));
    for (const Case& c : cases) {
        Info(m_dial, WPARAM_BT_CALLTIME, 65);
        Info(m_dial, WPARAM_BT_STATE, c.state);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Images(kCallPicture), std::vector<int>{c.picture});
        EXPECT_EQ(Shown(kToggle), c.toggle);
        EXPECT_EQ(Shown(kDelete), c.del);
        EXPECT_EQ(HostKeysSent(), !c.inCall);
        EXPECT_EQ(Text(kCallTime), c.timeKept ? u"01:05" : u"");
        for (UINT id = 5136; id <= 5147; ++id) EXPECT_EQ(Enabled(m_dial->GetCtrl(id)), c.padLive) << "dial pad key " << id;
    }
}

// CALL, END and DELETE are greyed where they have nothing to do, by the
// phone's state and whether a number is typed: CALL calls with a phone
// connected (the number typed, else the last number dialled again) and
// answers a call ringing, greyed with no phone, while a call is set up and
// while one goes on; END ends or rejects a call; DELETE deletes what is
// typed. State 7 leaves them as they were.
TEST_F(DialTest, TheCallKeysAreGreyedWhereTheyHaveNothingToDo) {
    struct Case {
        int state;
        const char16_t* number;
        bool call, end, del;
    };
    const Case cases[] = {
        {0, u"12", false, false, true}, {0, u"", false, false, false}, {1, u"12", false, false, true},
        {2, u"12", true, false, true},  {2, u"", true, false, false},  {3, u"12", false, true, false},
        {4, u"", true, true, false},    {5, u"0171 555 0123 1", false, true, false},
        {2, u"", true, false, false},   {7, u"12", true, false, false},
    };
    for (const Case& c : cases) {
        Info(m_dial, WPARAM_BT_STATE, c.state);
        Info(m_dial, WPARAM_BT_DAILNUM, reinterpret_cast<LPARAM>(c.number));
        SCOPED_TRACE(std::to_string(c.state) + " '" + std::string(c.number, c.number + std::char_traits<char16_t>::length(c.number)) + "'");
        EXPECT_EQ(Enabled(m_dial->GetCtrl(kAnswer)), c.call);
        EXPECT_EQ(Enabled(m_dial->GetCtrl(kHangUp)), c.end);
        EXPECT_EQ(Enabled(m_dial->GetCtrl(kDelete)), c.del);
    }
}

TEST_F(DialTest, TheToggleFollowsStateAndModuleInTheirOrder) {
    Info(m_dial, WPARAM_BT_STATE, 5);
    Info(m_dial, WPARAM_BT_MODULETYPE, 4);
    EXPECT_FALSE(Shown(kToggle));
    Info(m_dial, WPARAM_BT_STATE, 2);
    Info(m_dial, WPARAM_BT_MODULETYPE, 4);
    Info(m_dial, WPARAM_BT_STATE, 5);
    EXPECT_TRUE(Shown(kToggle));
    Info(m_dial, WPARAM_BT_MODULETYPE, 5);
    EXPECT_TRUE(Shown(kToggle));
    Info(m_dial, WPARAM_BT_DIALTOGGLE, 0);
    EXPECT_EQ(Images(kToggle), (std::vector<int>{48, 47}));
    Info(m_dial, WPARAM_BT_DIALTOGGLE, 1);
    EXPECT_EQ(Images(kToggle), (std::vector<int>{42, 41}));
}

// Two entries: the marked first shows " " and text 35, disabled; the
// second its second party text, enabled. The tab bar gives way.
TEST_F(DialTest, TwoEntriesFillTheCallPanel) {
    Info(m_container, WPARAM_BT_MODULETYPE, 5);  // the dial switch's module
    MORECALLINFO info = TwoCalls();
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(Shown(kPanelBack));
    for (UINT id : {UINT{kTabSpeedDial}, UINT{kTabBack}, UINT{kTabDial}, UINT{kTabSetup}, UINT{kLevelA}, UINT{kLevelB}}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Text(kSlot1), u" " + LanguageText(35));
    EXPECT_FALSE(Enabled(m_dial->GetCtrl(kSlot1)));
    EXPECT_EQ(Text(kParty1), u"Anna");
    EXPECT_TRUE(Shown(kParty1));
    EXPECT_EQ(Text(kSlot2), u"");
    EXPECT_TRUE(Enabled(m_dial->GetCtrl(kSlot2)));
    EXPECT_EQ(Text(kParty2), u"555 12");
    EXPECT_TRUE(Shown(kDialSwitch));

    info.entries[1].nPresent = 0;
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(Shown(kSlot2));
    EXPECT_FALSE(Shown(kParty2));
    EXPECT_EQ(Text(kParty2), u"");
}

// Five entries, three in use: the first two fill the slots; each state's text.
TEST_F(DialTest, FiveEntriesFillTheSlotsFromTheFirstTwoInUse) {
    const std::pair<int, std::u16string> states[] = {
        {0, u" " + LanguageText(19)}, {1, u" "}, {2, u" " + LanguageText(7)}, {3, u" " + LanguageText(7)},
        {4, u" " + LanguageText(14)}, {5, u" " + LanguageText(14)}, {6, u""}};
    for (const auto& [state, text] : states) {
        IVT_MORECALLINFO info = {};
        info.nCalls = 3;
        for (int i : {1, 3, 4}) {
            info.entries[i].byInUse = 1;
            info.entries[i].nState = state;
            info.entries[i].szParty1[0] = static_cast<WCHAR>(u'A' + i);
        }
        info.entries[3].byMark = 1;
        Info(m_dial, WPARAM_BT_IVT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
        SCOPED_TRACE(state);
        EXPECT_EQ(Text(kSlot1), text);
        EXPECT_EQ(Text(kSlot2), text);
        EXPECT_EQ(Text(kParty1), u"B");
        EXPECT_EQ(Text(kParty2), u"D");
        EXPECT_TRUE(Enabled(m_dial->GetCtrl(kSlot1)));
        EXPECT_FALSE(Enabled(m_dial->GetCtrl(kSlot2)));
    }
}

// No call restores the tab bar, even while the page is hidden; calls while
// hidden change nothing; a null record is ignored.
TEST_F(DialTest, NoCallRestoresTheTabBarShownOrNot) {
    MORECALLINFO info = TwoCalls();
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
    ASSERT_TRUE(m_container->SwitchSubPage(7));
    MORECALLINFO none = {};
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&none));
    for (UINT id : {UINT{kTabSpeedDial}, UINT{kTabBack}, UINT{kTabDial}, UINT{kTabSetup}}) EXPECT_TRUE(Shown(id)) << id;
    for (UINT id : {kPanelBack, kSlot1, kSlot2, kParty1, kParty2, kDialSwitch, UINT{kLevelB}}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Text(kNumberLine), u"");

    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));  // hidden: nothing
    EXPECT_TRUE(Shown(kTabDial));
    EXPECT_FALSE(Shown(kPanelBack));
    EXPECT_EQ(Info(m_dial, WPARAM_BT_MORECALLINFO, 0), 1);
    EXPECT_EQ(Info(m_dial, WPARAM_BT_IVT_MORECALLINFO, 0), 1);
    EXPECT_EQ(Info(m_dial, WPARAM_BT_DAILNUM, 0), 1);
}

// The container's tab bar lies beneath the page's own: the call panel takes
// its place too (no tab under the panel to show through or take a touch) and
// gives back what it hid when the calls end.
TEST_F(DialTest, TheCallPanelHidesTheContainersTabBarUntilTheCallsEnd) {
    const UINT tabs[] = {kTabBack, kTabSpeedDial, kTabDial, kTabPhonebook, kTabCallLog, kTabMusic, kTabSetup};
    for (UINT id : tabs) ASSERT_TRUE(HandsFreeTest::Shown(m_container, id)) << id;
    MORECALLINFO info = TwoCalls();
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
    for (UINT id : tabs) EXPECT_FALSE(HandsFreeTest::Shown(m_container, id)) << id;
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));  // a second report: still hidden
    for (UINT id : tabs) EXPECT_FALSE(HandsFreeTest::Shown(m_container, id)) << id;

    MORECALLINFO none = {};
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&none));
    for (UINT id : tabs) EXPECT_TRUE(HandsFreeTest::Shown(m_container, id)) << id;
}

// A party text fills its whole field without a terminator: read within it.
TEST_F(DialTest, APartyTextIsReadWithinItsField) {
    MORECALLINFO info = TwoCalls();
    std::fill(std::begin(info.entries[0].szParty1), std::end(info.entries[0].szParty1), u'x');
    std::fill(std::begin(info.entries[0].szParty2), std::end(info.entries[0].szParty2), u'y');
    Info(m_dial, WPARAM_BT_MORECALLINFO, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Text(kParty1), std::u16string(MORECALL_TEXT_CHARS, u'x'));
}

// The commands of the page's WM_COMMANDs, handed on by the container, and
// its keys, sent once each by the container to the dial page's parser's key
// slots, the parser object its commands take.
TEST_F(DialTest, CommandsAndKeysReachTheParser) {
    const std::pair<UINT, long long> commands[] = {{5146, 176}, {5182, 218}, {5181, 212},
                                                   {5183, 213}, {5351, 41},  {5352, 41}};
    for (const auto& [id, cmd] : commands) {
        ClearParserCalls();
        m_container->DefWindowProcW(WM_COMMAND, id, 0);
        EXPECT_EQ(Commands(), std::vector<long long>{cmd}) << id;
    }
    const std::pair<UINT, UINT> keys[] = {{5136, 177}, {5140, 181}, {5144, 185}, {5145, 216}, {5147, 217},
                                          {5149, 1},   {5150, 3},   {5148, 4},   {5368, 23}};
    for (const auto& [id, key] : keys) {
        ClearParserCalls();
        for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED}) EXPECT_EQ(Press(id, state), 0);
        const std::vector<ParserCall> expected = {{"OnKeyDown", {key}}, {"OnKeyHold", {key}}, {"OnKeyUp", {key}}};
        EXPECT_EQ(ParserOf(m_dial)->Calls(), expected) << id;
        EXPECT_TRUE(ParserOf(m_container)->Calls().empty()) << id;
    }
}

// The timer reaches the page no more once a skin colour change deleted it.
TEST_F(DialTest, ADeletedDialPageIsNeverReachedByItsTimer) {
    Info(m_dial, WPARAM_BT_CALLTEXT1, reinterpret_cast<LPARAM>(u"Anna"));
    m_container->WindowProc(WM_KVTCOMMINFO, 250, 0);
    EXPECT_FALSE(kvtframe::IsLivePage(m_dial));
    m_kit.Advance(2000);  // the sanitizers see no use of the page
}

class DialScreenTest : public DialTest {
protected:
    DialScreenTest() : DialTest(std::vector<std::u16string>{u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

// Digit 0 and delete as a person presses them: released, or held long.
TEST_F(DialScreenTest, HeldKeysSendTheirCommandOnce) {
    struct Case {
        int x, y, holdMs;
        std::vector<long long> cmds;
    };
    const Case cases[] = {{591, 374, 100, {176}}, {591, 374, 1500, {218}},
                          {285, 157, 100, {212}}, {285, 157, 2500, {213}}};
    for (const Case& c : cases) {
        ClearParserCalls();
        const std::string script = "down " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait " +
                                   std::to_string(c.holdMs) + "\nup " + std::to_string(c.x) + " " +
                                   std::to_string(c.y) + "\n";
        ASSERT_EQ(m_kit.RunScript(script), 0);
        EXPECT_EQ(Commands(), c.cmds) << c.x << " held " << c.holdMs;
    }
}
