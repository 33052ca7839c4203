// The steering-wheel key page (sub page 9): the keys learned marked, the
// learning mode on the mode button (its text and key), the learning state
// line, and the page without its settings parser.
#include <cstring>

#include "FXPSetPage.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

namespace {

const UINT kKeyButtons[] = {1707, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715};

template <class Record>
std::vector<BYTE> BytesOf(const Record& record) {
    std::vector<BYTE> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

stFXPModeInfo Mode(int32_t nMode) {
    stFXPModeInfo mode = {};
    mode.nMode = nMode;
    return mode;
}

class FXPSetTest : public SettingTest {
protected:
    FXPSetTest() : SettingTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}

    void Open() {
        if (root) Switch(9);
        else ASSERT_NE(Load(u"SystemSetupView.dll", 9), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // The parser reports an item to the page (a record by pointer).
    static void Report(UINT uCode, const void* pRecord) {
        SubPageSetting()->SendEvent(WM_KVTSETTINGINFO, uCode, reinterpret_cast<LPARAM>(pRecord));
    }
    // The control's last BaseMsgEx call of that command name ("" none).
    static std::string LastCmd(UINT uCtrlID, const std::string& name) {
        const TestCtrlRecord* record = TestRecordOf(Shown(uCtrlID));
        std::string last;
        for (const std::string& call : record ? record->calls : std::vector<std::string>{})
            if (call.rfind("BaseMsgEx " + name + " ", 0) == 0) last = call;
        return last;
    }
    // The buttons whose images last set show the marked one (the fifth) in
    // the normal one's place.
    static std::vector<UINT> Marked() {
        std::vector<UINT> marked;
        for (UINT id : kKeyButtons)
            if (const TestCtrlRecord* record = TestRecordOf(Shown(id)))
                if (record->images.size() == 5 && record->images.front() == record->images.back()) marked.push_back(id);
        return marked;
    }
    // The keys the sub page's parser got pressed.
    static std::vector<long long> KeysDown() {
        std::vector<long long> keys;
        for (const ParserCall& call : SubPageSetting()->Calls("OnKeyDown")) keys.push_back(call.args[0]);
        return keys;
    }
    static std::u16string Text(UINT uCtrlID) { return CKVTPageKit::TextOf(Shown(uCtrlID)); }
};

// ---- The keys learned

TEST_F(FXPSetTest, KeyStatesMarkTheirButtonsAndFieldTwentyChangesNothing) {
    const struct {
        const char* name;
        int nField;  // the field set (key 24 + field), -1 none
        std::vector<UINT> marked;
    } cases[] = {
        {"None", -1, {}},        {"Key24", 0, {1708}},    {"Key25", 1, {1711}},   {"Key26", 2, {1714}},
        {"Key27", 3, {1707}},    {"Key28", 4, {1710}},    {"Key29NoButton", 5, {}}, {"Key30", 6, {1715}},
        {"Key31", 7, {1713}},    {"Key32", 8, {1709}},    {"Key33", 9, {1712}},
    };
    Open();
    for (const auto& c : cases) {
        stFXPBtnsStatus status = {};
        if (c.nField >= 0) status.nLearned[c.nField] = 7;
        status.nExtra = 40;
        Report(WPARAM_SETTING_WHEELKEYS, &status);
        EXPECT_EQ(Marked(), c.marked) << c.name;
        EXPECT_EQ(LastCmd(IDC_FXPSET_COMMAND, "0x301"), "BaseMsgEx 0x301 40 0") << c.name;
    }
    // Every key learned, then none: each report overwrites the marks.
    stFXPBtnsStatus all = {};
    std::fill(std::begin(all.nLearned), std::end(all.nLearned), 1);
    Report(WPARAM_SETTING_WHEELKEYS, &all);
    EXPECT_EQ(Marked(), std::vector<UINT>(std::begin(kKeyButtons), std::end(kKeyButtons)));
    Report(WPARAM_SETTING_WHEELKEYS, nullptr);  // a null record changes nothing
    EXPECT_EQ(Marked().size(), 9u);
    const stFXPBtnsStatus none = {};
    Report(WPARAM_SETTING_WHEELKEYS, &none);
    EXPECT_TRUE(Marked().empty());
}

TEST_F(FXPSetTest, TheKeysLearnedAreReadWhenThePageIsMadeAndTheStateAndModeAsked) {
    stFXPBtnsStatus status = {};
    status.nLearned[3] = 1;
    answers->SetReadData(SETTINGDATA_WHEELKEYS, BytesOf(status));
    Open();
    EXPECT_EQ(Marked(), std::vector<UINT>{1707});
    std::vector<long long> asked;
    for (const ParserCall& call : SubPageSetting()->Calls("RequestInfo")) asked.push_back(call.args[0]);
    EXPECT_EQ(asked, (std::vector<long long>{WPARAM_SETTING_WHEELLEARN, WPARAM_SETTING_WHEELMODE,
                                             WPARAM_SETTING_WHEELLEARN}));
    EXPECT_EQ(Text(IDC_FXPSET_COMMAND), u"Clear All");
    EXPECT_EQ(Text(IDC_FXPSET_MODEKEY), u"MODE");
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_WHEELKEYS)));
    // Every key button is a parser key.
    Press(1708);
    Press(IDC_FXPSET_COMMAND);
    EXPECT_EQ(KeysDown(), (std::vector<long long>{24, 45}));
}

// ---- The learning mode

TEST_F(FXPSetTest, ModeReportsSetTheModeButtonsTextAndKey) {
    const struct {
        const char* name;
        std::vector<int32_t> modes;  // reported in order
        std::u16string text;
        long long key;
    } cases[] = {
        {"First", {}, u"Learn", 22},
        {"Mode1", {1}, u"Stop", 23},
        {"Mode2AfterMode1KeepsTheKey", {1, 2}, u"Saving", 23},
        {"Mode2KeepsTheFirstKey", {2}, u"Saving", 22},
        {"Mode0", {1, 0}, u"Learn", 22},
        {"MinusOneChangesNothing", {1, -1}, u"Stop", 23},
        {"ThreeChangesNothing", {1, 3}, u"Stop", 23},
    };
    for (const auto& c : cases) {
        Open();
        for (int32_t nMode : c.modes) {
            const stFXPModeInfo mode = Mode(nMode);
            Report(WPARAM_SETTING_WHEELMODE, &mode);
        }
        Report(WPARAM_SETTING_WHEELMODE, nullptr);
        EXPECT_EQ(Text(IDC_FXPSET_MODE), c.text) << c.name;
        SubPageSetting()->ClearCalls();
        Press(IDC_FXPSET_MODE);
        EXPECT_EQ(KeysDown(), std::vector<long long>{c.key}) << c.name;
    }
}

TEST_F(FXPSetTest, TheModeReadAtTheStartShowsMinusOneAsModeZero) {
    const struct {
        int32_t nMode;
        std::u16string text;
        long long key;
    } cases[] = {{-1, u"Learn", 22}, {1, u"Stop", 23}, {2, u"Saving", 22}};
    for (const auto& c : cases) {
        answers->SetReadData(SETTINGDATA_WHEELMODE, BytesOf(Mode(c.nMode)));
        Open();
        EXPECT_EQ(Text(IDC_FXPSET_MODE), c.text) << c.nMode;
        Press(IDC_FXPSET_MODE);
        EXPECT_EQ(KeysDown(), std::vector<long long>{c.key}) << c.nMode;
    }
}

// ---- The learning state

TEST_F(FXPSetTest, LearningStatesSetTheStateLineAndShowItsBackground) {
    const struct {
        BYTE byState;
        std::u16string text;
        bool bShowsBack;
    } cases[] = {
        {0, u"", false},
        {1, u"Touch a key on the screen", true},
        {4, u"Key already learned", true},
        {5, u"Learning, please wait", false},
        {6, u"No signal from the wheel", true},
        {10, u"Learning finished", true},
        {11, u"", false},
        {255, u"", false},
    };
    Open();
    for (const auto& c : cases) {
        const BYTE before = 2;
        Report(WPARAM_SETTING_WHEELLEARN, &before);
        Shown(IDC_FXPSET_STATEBACK)->ShowWindow(SW_HIDE);
        Report(WPARAM_SETTING_WHEELLEARN, &c.byState);
        EXPECT_EQ(Text(IDC_FXPSET_STATE), c.text) << int(c.byState);
        EXPECT_EQ(Visible(Shown(IDC_FXPSET_STATEBACK)), c.bShowsBack) << int(c.byState);
        // No state hides the background once shown.
        Shown(IDC_FXPSET_STATEBACK)->ShowWindow(SW_SHOW);
        Report(WPARAM_SETTING_WHEELLEARN, &c.byState);
        EXPECT_TRUE(Visible(Shown(IDC_FXPSET_STATEBACK))) << int(c.byState);
    }
    // A null record changes nothing.
    const BYTE one = 1;
    Report(WPARAM_SETTING_WHEELLEARN, &one);
    Report(WPARAM_SETTING_WHEELLEARN, nullptr);
    EXPECT_EQ(Text(IDC_FXPSET_STATE), u"Touch a key on the screen");
}

// The state line's ground only frames the state, shown or not: a touch
// there is nobody's, while every key and button of the page takes one.
TEST_F(FXPSetTest, TheStateLinesGroundTakesNoTouchAndTheKeysDo) {
    Open();
    for (BYTE byState : {BYTE(0), BYTE(1), BYTE(10)}) {
        Report(WPARAM_SETTING_WHEELLEARN, &byState);
        EXPECT_FALSE(Enabled(Shown(IDC_FXPSET_STATEBACK))) << int(byState);
    }
    for (UINT id : kKeyButtons) EXPECT_TRUE(Enabled(Shown(id))) << id;
    EXPECT_TRUE(Enabled(Shown(IDC_FXPSET_MODE)));
    EXPECT_TRUE(Enabled(Shown(IDC_FXPSET_COMMAND)));
}

// ---- Without the settings parser

TEST_F(FXPSetTest, WithoutTheSettingsParserModeZeroAndNothingAsked) {
    kvtparsers::UnregisterParserDouble(CLSID_KVTSetting);
    ASSERT_NE(Load(u"SystemSetupView.dll", 9), nullptr);
    EXPECT_EQ(Text(IDC_FXPSET_MODE), u"Learn");
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(Settings().empty());
    EXPECT_EQ(Text(IDC_FXPSET_STATE), u"");
    for (UINT id : kKeyButtons) EXPECT_TRUE(Visible(Shown(id))) << id;
}

}  // namespace
