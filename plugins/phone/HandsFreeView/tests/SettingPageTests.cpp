// The Bluetooth settings page: what it asks for, the fields and switches
// the parser reports, the keyboard (its places, keys, captions, what each
// edit enables), the delete key's click and hold, the microphone gain
// group, and the three new pages' controls from their layouts and in code.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"

namespace {

enum : UINT {
    kNameField = 5158,
    kPinField = 5160,
    kEditName = 5161,
    kEditPin = 5162,
    kAutoConnect = 5163,
    kSwitch2 = 5164,
    kSwitch3 = 5320,
    kPinCaption = 5159,
    kSwitch2Caption = 5337,
    kAutoConnectCaption = 5338,
    kSwitch3Caption = 5339,
    kKeyboardBack = 5197,
    kLetterA = 5198,
    kDigit0 = 5224,
    kDelete = 5234,
    kSpace = 5235,
    kCase = 5236,
    kShift = 5237,
    kDone = 5238,
    kTextLine = 5239,
    kDeleteHeld = 5240,
    kMicToggle = 5355,
    kMicGroup = 5357,
    kMicLevel0 = 5358,
};

UINT Letter(char c) { return kLetterA + static_cast<UINT>(c - 'a'); }

// The 43 keyboard controls.
std::vector<UINT> KeyboardCtrls() {
    std::vector<UINT> ids = {kKeyboardBack, kTextLine, kDelete, kDone, kShift, kSpace, kCase};
    for (UINT i = 0; i < 26; ++i) ids.push_back(kLetterA + i);
    for (UINT d = 0; d < 10; ++d) ids.push_back(kDigit0 + d);
    return ids;
}
bool TypingKey(UINT id) { return (id >= kLetterA && id < kLetterA + 26) || (id >= kDigit0 && id < kDigit0 + 10) || id == kSpace; }
bool LetterOrCaseKey(UINT id) { return (id >= kLetterA && id < kLetterA + 26) || id == kShift || id == kCase; }

// The check state a check box of the test control library was last given;
// -1 for none.
int CheckOf(const TestCtrlRecord* record) {
    if (!record) return -1;
    const std::string set = "BaseMsgEx CHKCMD_SETCHECK ";
    for (auto it = record->calls.rbegin(); it != record->calls.rend(); ++it)
        if (it->rfind(set, 0) == 0) return std::stoi(it->substr(set.size()));
    return -1;
}

}  // namespace

class SettingTest : public HandsFreeSubPageTest {
protected:
    SettingTest() : HandsFreeSubPageTest(7, u"BtSettingPage.xml") {}
    void SendText(UINT code, const char16_t* text) { Send(code, reinterpret_cast<LPARAM>(text)); }
    int Check(UINT id) const { return CheckOf(RecordOf(m_page, id)); }
    std::vector<int> GainChecks() const { return {Check(kMicLevel0), Check(kMicLevel0 + 1), Check(kMicLevel0 + 2)}; }
    std::vector<long long> SentCmds() const {
        std::vector<long long> cmds;
        for (const ParserCall& c : ParserOf(m_page)->Calls("SendCmd")) cmds.push_back(c.args.at(0));
        return cmds;
    }
};

// Shown, the page asks for the levels and the state, then for each of its
// settings in order; the settings header button is the current one.
TEST_F(SettingTest, AsksForItsSettingsInOrder) {
    std::vector<long long> calls;
    for (const ParserCall& c : ParserOf(m_page)->Calls())
        if (c.name == "RequestInfo" || c.name == "SetCurSubPage") calls.push_back(c.name == "SetCurSubPage" ? -c.args[0] : c.args[0]);
    ASSERT_GE(calls.size(), 12u);
    EXPECT_EQ(std::vector<long long>(calls.end() - 12, calls.end()),
              (std::vector<long long>{48, 2, -7, 5, 6, 11, 12, 18, 10, 29, 32, 241}));
    EXPECT_FALSE(Enabled(Ctrl(handsfree::kTabSetup)));
    EXPECT_TRUE(Shown(handsfree::kTopSetting));
    EXPECT_FALSE(Enabled(Ctrl(handsfree::kTopSetting)));
    EXPECT_TRUE(Enabled(Ctrl(handsfree::kTopPair)));
    for (UINT id : KeyboardCtrls()) EXPECT_FALSE(Shown(id)) << id;
}

// The texts the parser reports: a null text changes nothing; the switches
// follow codes 11, 12 and 29; module type 2 hides switch 3, not its caption.
TEST_F(SettingTest, FieldsAndSwitchesFollowThePaser) {
    SendText(WPARAM_BT_DEVICENAME, u"Car Kit");
    SendText(WPARAM_BT_PINCODE, u"0000");
    SendText(WPARAM_BT_MODULETEXT, u"Car K");
    for (UINT code : {WPARAM_BT_DEVICENAME, WPARAM_BT_PINCODE, WPARAM_BT_MODULETEXT}) Send(code, 0);
    EXPECT_EQ(Text(kNameField), u"Car Kit");
    EXPECT_EQ(Text(kPinField), u"0000");
    EXPECT_EQ(Text(kTextLine), u"Car K");

    for (auto [code, box] : {std::pair{WPARAM_BT_AUTOCONNECT, kAutoConnect}, {WPARAM_BT_SETTINGSWITCH2, kSwitch2},
                             {WPARAM_BT_SETTINGSWITCH3, kSwitch3}}) {
        for (int value : {1, 0, 7}) {
            Send(code, value);
            EXPECT_EQ(Check(box), value ? 1 : 0) << code << " " << value;
        }
    }
    Send(WPARAM_BT_MODULETYPE, 3);
    EXPECT_TRUE(Shown(kSwitch3));
    Send(WPARAM_BT_MODULETYPE, 2);
    EXPECT_FALSE(Shown(kSwitch3));
    EXPECT_TRUE(Shown(kSwitch3Caption));
}

// The keyboard: code 10 shows and hides it; code 18 switches the letter
// captions only; editing the name enables every key (its EDIT, with nothing
// more to open, disabled), editing the PIN code disables the letters, the
// space and the shift and case keys, and the digits once four are typed; the
// name edit after it enables them again; DEL is disabled while the text is
// empty; hiding gives everything back enabled.
TEST_F(SettingTest, TheKeyboardFollowsTheEdit) {
    Send(WPARAM_BT_SHOWKEYBD, 1);
    for (UINT id : KeyboardCtrls()) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_EQ(kvtphonetest::TouchableUnderShortcutRow(kPageId), std::vector<UINT>{});  // every key can be touched
    for (auto [upper, a, z] : {std::tuple{0, u"a", u"z"}, {1, u"A", u"Z"}}) {
        Send(WPARAM_BT_CAPSLOCK, upper);
        EXPECT_EQ(Text(Letter('a')), a);
        EXPECT_EQ(Text(Letter('z')), z);
        EXPECT_EQ(Text(kDigit0 + 7), u"7");
        EXPECT_EQ(Text(kDelete), u"");
    }

    Command(kEditPin);
    EXPECT_FALSE(Enabled(Ctrl(kPinField)));
    EXPECT_TRUE(Enabled(Ctrl(kNameField)));
    EXPECT_TRUE(Enabled(Ctrl(kEditName)));
    for (UINT id : KeyboardCtrls()) EXPECT_EQ(Enabled(Ctrl(id)), !LetterOrCaseKey(id) && id != kSpace && id != kDelete) << id;
    EXPECT_FALSE(Enabled(Ctrl(kDelete))) << "no digit typed to delete";
    SendText(WPARAM_BT_MODULETEXT, u"123");
    EXPECT_TRUE(Enabled(Ctrl(kDigit0 + 4))) << "a fourth digit";
    EXPECT_TRUE(Enabled(Ctrl(kDelete)));
    SendText(WPARAM_BT_MODULETEXT, u"1234");
    for (UINT id : KeyboardCtrls())
        EXPECT_EQ(Enabled(Ctrl(id)), !TypingKey(id) && !LetterOrCaseKey(id)) << id << " with four digits typed";
    SendText(WPARAM_BT_MODULETEXT, u"KVT Car Kit");
    Command(kEditName);
    EXPECT_FALSE(Enabled(Ctrl(kNameField)));
    EXPECT_TRUE(Enabled(Ctrl(kPinField)));
    EXPECT_FALSE(Enabled(Ctrl(kEditName)));
    for (UINT id : KeyboardCtrls()) EXPECT_TRUE(Enabled(Ctrl(id))) << id;

    Command(kEditPin);
    Send(WPARAM_BT_SHOWKEYBD, 0);
    for (UINT id : KeyboardCtrls()) {
        EXPECT_FALSE(Shown(id)) << id;
        EXPECT_TRUE(Enabled(Ctrl(id))) << id;
    }
    EXPECT_TRUE(Enabled(Ctrl(kNameField)));
    EXPECT_TRUE(Enabled(Ctrl(kPinField)));
    EXPECT_TRUE(Enabled(Ctrl(kEditName)));

    // Another sub page current: the report changes nothing on this page.
    ASSERT_TRUE(m_container->SwitchSubPage(8));
    Send(WPARAM_BT_SHOWKEYBD, 1);
    EXPECT_FALSE(Shown(kKeyboardBack));
    EXPECT_FALSE(Shown(Letter('q')));
}

// The open keyboard hides the tabs and settings it lies over (the
// container's tab bar beneath the page's too), so a touch meant for a key
// reaches none of them (the tabs above it stay); closed, it shows each
// again, the gain group too. The gain group hides the switches it lies over
// and leaves the name and the PIN in sight.
TEST_F(SettingTest, TheOpenKeyboardHidesTheButtonsBeneathIt) {
    Command(kMicToggle);
    ASSERT_TRUE(Shown(kMicLevel0));
    // The switches and their captions beneath the gain group hide with it.
    for (UINT id : {kSwitch2, kSwitch3, kSwitch2Caption, kSwitch3Caption}) EXPECT_FALSE(Shown(id)) << id;
    for (UINT id : {kNameField, kPinField, kEditName, kEditPin, kAutoConnect}) EXPECT_TRUE(Shown(id)) << id;
    Command(kMicToggle);
    for (UINT id : {kNameField, kPinField, kEditName, kEditPin, kSwitch2, kSwitch3, kSwitch2Caption, kSwitch3Caption})
        EXPECT_TRUE(Shown(id)) << id;
    // With the gain group open, the switches beneath it are hidden already.
    const std::vector<UINT> beneath = {handsfree::kTabPhonebook, handsfree::kTabCallLog, handsfree::kTabMusic,
                                       handsfree::kTabSetup,     kAutoConnect,             kMicToggle,
                                       kMicLevel0};
    const std::vector<UINT> above = {handsfree::kTabSpeedDial, handsfree::kTabDial, handsfree::kTopSetting};
    Send(WPARAM_BT_SHOWKEYBD, 1);
    EXPECT_FALSE(Shown(kPinField));
    for (UINT id : {kPinCaption, kAutoConnectCaption}) EXPECT_FALSE(Shown(id)) << id;  // nor their captions
    EXPECT_TRUE(Shown(kNameField) && Shown(kEditName));  // the name's line stays in sight above the keys
    Send(WPARAM_BT_SHOWKEYBD, 0);
    for (UINT id : {kPinCaption, kAutoConnectCaption}) EXPECT_TRUE(Shown(id)) << id;
    Command(kMicToggle);
    ASSERT_TRUE(Shown(kMicLevel0));
    Send(WPARAM_BT_SHOWKEYBD, 1);
    for (UINT id : beneath) EXPECT_FALSE(Shown(id)) << id;
    for (UINT id : above) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(HandsFreeTest::Shown(m_container, handsfree::kTabSetup));
    Send(WPARAM_BT_SHOWKEYBD, 1);  // shown twice: still hidden
    for (UINT id : beneath) EXPECT_FALSE(Shown(id)) << id;
    Send(WPARAM_BT_SHOWKEYBD, 0);
    for (UINT id : beneath) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(Shown(kSwitch2));  // still under the gain group
    EXPECT_TRUE(HandsFreeTest::Shown(m_container, handsfree::kTabSetup));
}

// The open keyboard's keys lie beside the tab column's back (5120, which
// stays beneath the keyboard) or wholly on it: none reaches past its edge.
TEST_F(SettingTest, NoKeyReachesPastTheTabColumnsBack) {
    Send(WPARAM_BT_SHOWKEYBD, 1);
    const Box back = BoxOf(Ctrl(handsfree::kTabBack));
    ASSERT_TRUE(Shown(handsfree::kTabBack));
    for (UINT id : KeyboardCtrls()) {
        if (id == kKeyboardBack || id == kTextLine) continue;
        const Box key = BoxOf(Ctrl(id));
        ASSERT_TRUE(Shown(id)) << id;
        EXPECT_TRUE(key.x >= back.x + back.w || key.x + key.w <= back.x + back.w) << id << " at " << key;
    }
}

// A name typed as wide as its line holds: the keys that type are disabled
// (delete, done, shift and case stay) until a delete gives room again; the
// keyboard closed and opened again starts with every key enabled.
TEST_F(SettingTest, ANameIsTypedOnlyAsLongAsItsLineHolds) {
    Send(WPARAM_BT_SHOWKEYBD, 1);
    Command(kEditName);
    const std::u16string full(24, u'W');
    SendText(WPARAM_BT_MODULETEXT, u"KVT Car Kit");
    for (UINT id : KeyboardCtrls()) EXPECT_TRUE(Enabled(Ctrl(id))) << id;
    SendText(WPARAM_BT_MODULETEXT, full.c_str());
    for (UINT id : KeyboardCtrls()) EXPECT_EQ(Enabled(Ctrl(id)), !TypingKey(id)) << id;
    SendText(WPARAM_BT_MODULETEXT, u"KVT Car Ki");
    for (UINT id : KeyboardCtrls()) EXPECT_TRUE(Enabled(Ctrl(id))) << id;

    SendText(WPARAM_BT_MODULETEXT, full.c_str());
    Send(WPARAM_BT_SHOWKEYBD, 0);
    Send(WPARAM_BT_SHOWKEYBD, 1);
    for (UINT id : KeyboardCtrls()) EXPECT_TRUE(Enabled(Ctrl(id))) << id;
}

// The keys go to the parser as their key ids, the keyboard background to
// the host (dropped while a call is set up or active); the delete key's
// click sends command 212 and its long hold (armed again each time the page
// is shown) 213.
TEST_F(SettingTest, KeysAndTheDeleteKey) {
    Send(WPARAM_BT_SHOWKEYBD, 1);
    ClearParserCalls();
    for (UINT id : std::vector<UINT>{Letter('a'), Letter('z'), kDigit0, kDigit0 + 9, kDone, kShift, kSpace, kCase, kEditName, kEditPin,
                    kAutoConnect, kSwitch2, kSwitch3})
        Press(id, BTNSTATE_PRESSED);
    std::vector<long long> keys;
    for (const ParserCall& c : ParserCalls("OnKeyDown")) keys.push_back(c.args.at(0));
    EXPECT_EQ(keys, (std::vector<long long>{186, 211, 176, 185, 18, 215, 214, 219, 11, 12, 13, 14, 20}));

    for (int state : {0, 3, 5, 2}) {
        Info(m_container, WPARAM_BT_STATE, state);
        m_kit.Host().Comm().ClearCalls();
        Press(kKeyboardBack, BTNSTATE_PRESSED);
        EXPECT_EQ(m_kit.KeyCalls(), (state == 3 || state == 5 ? std::vector<ParserCall>{}
                                                               : std::vector<ParserCall>{{"OnKeyDown", {254}}}))
            << state;
    }

    Command(kDelete);
    Command(kDeleteHeld);
    EXPECT_EQ(SentCmds(), (std::vector<long long>{212, 213}));
    auto arms = [&] {
        const TestCtrlRecord* record = RecordOf(m_page, kDelete);
        return std::count(record->calls.begin(), record->calls.end(), "BaseMsgEx BTNCMD_LONGPRESS 1 5240");
    };
    const long before = arms();
    EXPECT_GE(before, 1);
    ASSERT_TRUE(m_container->SwitchSubPage(8));
    ASSERT_TRUE(m_container->SwitchSubPage(7));
    EXPECT_EQ(arms(), before + 1);
    EXPECT_EQ(std::count(RecordOf(m_page, kDelete)->calls.begin(), RecordOf(m_page, kDelete)->calls.end(),
                         "BaseMsgEx BTNCMD_LONGPRESSDELAY 1200 0"),
              before + 1);
}

// The gain group of the shipped layout: each level checks exactly its box,
// a level outside 0-2 none; the toggle shows and hides the group, and the
// page shown again starts with the group closed, the next toggle showing it.
TEST_F(SettingTest, TheGainGroupOfTheLayout) {
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {1, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 1}}, {3, {0, 0, 0}}, {-1, {0, 0, 0}}};
    for (const auto& [level, checks] : cases) {
        Send(WPARAM_BT_MICROGAIN, level);
        EXPECT_EQ(GainChecks(), checks) << level;
    }
    // The toggle's caption is its own, not the speed dial's "full" notice.
    EXPECT_EQ(Text(kMicToggle), m_page->GetLanguageFileText(u"BluetoothPage.lng", 41));
    EXPECT_NE(Text(kMicToggle), m_page->GetLanguageFileText(u"BluetoothPage.lng", 36));
    EXPECT_FALSE(Shown(kMicGroup));
    Command(kMicToggle);
    EXPECT_TRUE(Shown(kMicGroup));
    EXPECT_TRUE(Shown(kMicLevel0 + 2));
    Command(kMicToggle);
    EXPECT_FALSE(Shown(kMicGroup));
    Command(kMicToggle);
    ASSERT_TRUE(m_container->SwitchSubPage(8));
    ASSERT_TRUE(m_container->SwitchSubPage(7));
    EXPECT_FALSE(Shown(kMicGroup));
    Command(kMicToggle);
    EXPECT_TRUE(Shown(kMicGroup));
    EXPECT_EQ(Text(kMicLevel0), u"Low");
}

// Without its layout the page makes its controls in code: the keyboard at
// its places with its images, no gain group (gain reports change nothing).
class SettingInCodeTest : public SettingTest {
protected:
    std::vector<std::u16string> PageFiles() const override {
        return {u"BluetoothPage.Xml", u"BluetoothPage.KSkin", u"BluetoothPage.lng"};
    }
};

TEST_F(SettingInCodeTest, TheKeyboardIsPlacedInCode) {
    const std::tuple<UINT, Box, std::vector<int>> keys[] = {
        {kDelete, {604, 177, 59, 59}, {222, 221, 222, 223}},  {kDigit0, {663, 177, 59, 59}, {203, 202, 203, 204}},
        {Letter('q'), {14, 236, 59, 59}, {203, 202, 203, 204}}, {kShift, {14, 295, 59, 59}, {219, 218, 219, 220}},
        {kSpace, {14, 354, 118, 59}, {207, 206, 207, 208}},    {kCase, {132, 354, 59, 59}, {213, 212, 213, 214}},
        {kDigit0 + 9, {722, 354, 59, 59}, {203, 202, 203, 204}},
    };
    for (const auto& [id, box, images] : keys) {
        EXPECT_EQ(BoxOf(Ctrl(id)), box) << id;
        EXPECT_EQ(RecordOf(m_page, id)->images, images) << id;
        EXPECT_FALSE(Shown(id)) << id;
    }
    for (UINT id = kMicToggle; id <= kMicGroup + 6; ++id) EXPECT_EQ(Ctrl(id), nullptr) << id;
    Send(WPARAM_BT_MICROGAIN, 1);
    Command(kMicToggle);
    EXPECT_EQ(Text(Letter('m')), u"M");
}

// The call log, settings and music pages hold the same controls, places and
// keys whether built from their shipped layouts or in code (the gain group
// is the layout's alone).
class NewPagesLayoutTest : public HandsFreeTest {
protected:
    std::vector<std::u16string> PageFiles() const override {
        return {u"BluetoothPage.Xml", u"BluetoothPage.KSkin", u"BluetoothPage.lng", u"CallLogPage.xml",
                u"MusicPage.xml",     u"BtSettingPage.xml"};
    }
    struct Made {
        Box box;
        UINT key;
        bool host;
        bool operator==(const Made& o) const { return box == o.box && key == o.key && host == o.host; }
    };
    friend std::ostream& operator<<(std::ostream& out, const Made& m) {
        return out << m.box << " key " << m.key << (m.host ? " host" : "");
    }
    // Every control of the sub page from 5100 to 5399 and the level icons.
    std::map<UINT, Made> Snapshot(UINT subPage) {
        EXPECT_TRUE(m_container->SwitchSubPage(subPage));
        CKVTPage* page = Sub();
        std::map<UINT, Made> made;
        if (!page) return made;
        for (UINT id = 5100; id < 5400; ++id) {
            if (id >= kMicToggle && id <= kMicGroup + 6) continue;
            if (IKVTCtrlBase* ctrl = page->GetCtrl(id)) {
                bool host = false;
                const UINT key = page->GetPageCtrlKeyID(id, host);
                made[id] = Made{BoxOf(ctrl), key, host};
            }
        }
        return made;
    }
};

TEST_F(NewPagesLayoutTest, LayoutAndCodeMakeTheSameControls) {
    ASSERT_NE(Load(6), nullptr);
    std::map<UINT, std::map<UINT, Made>> fromLayout;
    for (UINT sub : {6u, 7u, 8u}) fromLayout[sub] = Snapshot(sub);
    EXPECT_EQ(fromLayout[7].size(), 14u + 41u + 16u);  // the settings, the keys, the tab bar and header

    // Every page object ends; the next ones find no layout.
    ASSERT_TRUE(m_kit.Host().Comm().SetItem(WPARAM_COMM_SKINCOLOR, 1));
    m_kit.Advance(0);
    for (const char16_t* layout : {u"CallLogPage.xml", u"MusicPage.xml", u"BtSettingPage.xml"})
        ASSERT_TRUE(CKVTPageKit::WriteFile(layout, "not a layout"));
    ASSERT_TRUE(m_kit.Host().ShowPage(kPageId, 6));
    m_container = m_kit.Host().Page(kPageId);
    ASSERT_NE(m_container, nullptr);
    for (UINT sub : {6u, 7u, 8u}) EXPECT_EQ(Snapshot(sub), fromLayout[sub]) << sub;
}
