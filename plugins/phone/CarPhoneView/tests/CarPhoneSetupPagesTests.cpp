// The car phone's pair, pairing, settings and volume pages.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CarPhoneTestKit.h"
#include "CtrlData.h"
#include "HostDevices.h"
#include "KVTCtrlInterface.h"
#include "TestCtrl.h"
#include "plat/Debug.h"

namespace {

using namespace carphone;

void CopyText(WCHAR (&field)[CARBT_TEXT_MAX], const char16_t* text) {
    std::memcpy(field, text, (std::char_traits<char16_t>::length(text) + 1) * sizeof(WCHAR));
}

// Pair page controls.
const UINT kDeviceButton = 23045, kFreeMark = 23053, kHFPMark = 23061, kA2DPMark = 23069;
const UINT kDialogFrame = 23077, kConnect = 23078, kClose = 23079, kDeviceName = 23080;
const UINT kHFPBox = 23081, kA2DPBox = 23082, kDelete = 23083, kConfirmDelete = 23084, kDialogText = 23086;
// Pairing page controls.
const UINT kNameLine = 23152, kPinLine = 23153, kStateText = 23155, kMark1 = 23157, kMark2 = 23158;
const UINT kConfirmFrame = 23159, kConfirmLabel = 23160;
// Settings page controls.
const UINT kCarName = 22983, kPin = 22985, kSetting3 = 22986, kSetting4 = 22987, kSetting1 = 22988,
           kSetting2 = 22989, kTipText = 22991, kTipConfirm = 22992, kKeyboardFrame = 22997, kDigit = 23024,
           kErase = 23034, kAccept = 23035, kCancelKeyboard = 23037, kEntry = 23038, kVolumeButton = 23040;
const UINT kVolumeLine = 23169;

Box LayoutBox(const RECT& rc) { return Box{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}; }

}  // namespace

class CarPhoneSetupTest : public CarPhoneTest {
protected:
    using CarPhoneTest::CarPhoneTest;
    // The plug-in showing a sub page; that page. Without a parser: the
    // parser gone after the page was made (the root's next binding fails).
    CKVTPage* Open(UINT subPageId, bool parser = true) {
        if (!Load(subPageId)) return nullptr;
        CKVTPage* page = Sub();
        if (!parser) {
            kvtparsers::UnregisterParserDouble(CLSID_KVTCarBt);
            EXPECT_FALSE(m_root->InitPage());
        }
        return page;
    }

    // The last n codes requested: a page's own, its base's, the root's
    // phone state as it is shown.
    static std::vector<long long> LastRequests(size_t n) {
        const std::vector<long long> all = Requests();
        return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
    }
    LRESULT Click(UINT id) { return m_root->DefWindowProcW(WM_COMMAND, id, 0); }
    // A touch as a person gives it, and what it posted delivered.
    void Touch(int x, int y) {
        m_kit.Touch(x, y);
        m_kit.Advance(0);
    }
    void Tap(const Box& box) { Touch(box.x + box.w / 2, box.y + box.h / 2); }
    static bool Checked(CKVTPage* page, UINT id) {
        int state = 0;
        page->GetCtrl(id)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&state), 0);
        return state != 0;
    }
    static void Check(CKVTPage* page, UINT id, bool checked) {
        page->GetCtrl(id)->BaseMsgEx(CHKCMD_SETCHECK, checked, 0);
    }
    std::u16string Text(LPCWSTR file, int index) const { return m_root->GetLanguageFileText(file, index); }
    static Box Layout(CKVTPage* page, LPCWSTR file, UINT id, bool textRect = false) {
        stCtrlData data;
        EXPECT_TRUE(page->GetCtrlXmlData(file, id, data));
        return LayoutBox(textRect ? data.rcText : data.rcCtrl);
    }
    static void Devices(CKVTPage* page, std::initializer_list<std::pair<int, const char16_t*>> used,
                        const char16_t* car = u"") {
        auto info = std::make_unique<CARBTDEVICEINFO>();
        for (const auto& [slot, name] : used) CopyText(info->szDevice[slot - 1], name);
        CopyText(info->szCarName, car);
        Report(page, WPARAM_CARBTNEW_DEVICEINFO, *info);
    }
    static void Link(CKVTPage* page, UINT code, BYTE state, BYTE device) {
        CARBTCALLSTATE call = {};  // the music link reads the same first two bytes
        call.byLinkState = state;
        call.byDevice = device;
        Report(page, code, call);
    }
    static void Settings(CKVTPage* page, CARBTSETTINGS settings) { Report(page, WPARAM_CARBTNEW_SETTINGS, settings); }
    static void PinCode(CKVTPage* page, std::vector<BYTE> pin, std::vector<BYTE> confirm) {
        CARBTPINCODE code = {};
        std::copy(pin.begin(), pin.end(), code.byPin);
        std::copy(confirm.begin(), confirm.end(), code.byConfirm);
        Report(page, WPARAM_CARBTNEW_PINCODE, code);
    }
    static void PairState(CKVTPage* page, BYTE state) { Report(page, WPARAM_CARBTNEW_PAIRING, CARBTPAIRSTATE{state}); }
    // The controls of ids first + 0 .. first + n - 1 that are shown.
    static std::vector<UINT> ShownOf(CKVTPage* page, UINT first, UINT n) {
        std::vector<UINT> shown;
        for (UINT id = first; id < first + n; ++id)
            if (Shown(page, id)) shown.push_back(id);
        return shown;
    }
};

// ---- The pair page.

// Used slots enable their buttons with the names and hide their free marks;
// each link's marks show only the connected device, the dialog's boxes then
// tell which device is connected. Asks for its items in order.
TEST_F(CarPhoneSetupTest, PairPageShowsDevicesAndLinks) {
    CKVTPage* pair = Open(kPairPage);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(LastRequests(8), (std::vector<long long>{WPARAM_CARBTNEW_DEVICEINFO, WPARAM_CARBTNEW_CALLSTATE,
                                                       WPARAM_CARBTNEW_A2DPSTATE, WPARAM_CARBTNEW_PBSYNC,
                                                       WPARAM_CARBTNEW_SETTINGS, WPARAM_CARBTNEW_SYNCNOTICE,
                                                       WPARAM_CARBTNEW_CONNECTINFO, WPARAM_CARBTNEW_DIALSTATE}));
    Devices(pair, {{1, u"Anna"}, {3, u"Ben"}});
    for (UINT i = 0; i < 7; ++i) {
        const bool used = i == 0 || i == 2;
        EXPECT_EQ(On(pair, kDeviceButton + i), used) << i;
        EXPECT_EQ(Shown(pair, kFreeMark + i), !used) << i;
    }
    EXPECT_EQ(TextIn(pair, kDeviceButton), u"Anna");
    EXPECT_EQ(TextIn(pair, kDeviceButton + 2), u"Ben");

    const struct {
        UINT code, firstMark, box;
        BYTE state, device;
        std::vector<UINT> shown;
        bool deviceThreeConnected;
    } links[] = {
        {WPARAM_CARBTNEW_A2DPSTATE, kA2DPMark, kA2DPBox, 2, 3, {kA2DPMark + 2}, true},
        {WPARAM_CARBTNEW_A2DPSTATE, kA2DPMark, kA2DPBox, 1, 3, {}, false},
        {WPARAM_CARBTNEW_A2DPSTATE, kA2DPMark, kA2DPBox, 2, 9, {}, false},  // no such device
        {WPARAM_CARBTNEW_A2DPSTATE, kA2DPMark, kA2DPBox, 2, 8, {kA2DPMark + 7}, false},
        {WPARAM_CARBTNEW_CALLSTATE, kHFPMark, kHFPBox, 2, 3, {kHFPMark + 2}, true},
        {WPARAM_CARBTNEW_CALLSTATE, kHFPMark, kHFPBox, 1, 3, {}, false},
        {WPARAM_CARBTNEW_CALLSTATE, kHFPMark, kHFPBox, 2, 0, {}, false},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(testing::Message() << l.code << " {" << int(l.state) << ", " << int(l.device) << "}");
        Link(pair, l.code, l.state, l.device);
        EXPECT_EQ(ShownOf(pair, l.firstMark, 8), l.shown);
        Click(kDeviceButton + 2);
        EXPECT_EQ(Checked(pair, l.box), l.deviceThreeConnected);
        Click(kClose);
    }
}

// The device dialog leaves no part of what it meets beside or below it (the
// rows' grounds showed stubs at x 190-230 beside it, and it covered the top
// of "PAIR A NEW PHONE"): what it lies over is hidden while it is open, but
// the page's ground that holds it whole, and shown again when it closes.
TEST_F(CarPhoneSetupTest, ThePairDialogCutsNothingBesideIt) {
    const UINT kFirst = 23044, kLast = 23087, kDialogLast = 23086;
    CKVTPage* pair = Open(kPairPage);
    ASSERT_NE(pair, nullptr);
    Devices(pair, {{1, u"Anna"}, {3, u"Ben"}, {7, u"Work"}});
    Link(pair, WPARAM_CARBTNEW_CALLSTATE, 2, 3);
    Link(pair, WPARAM_CARBTNEW_A2DPSTATE, 2, 1);
    auto shown = [&] {
        std::vector<UINT> ids;
        for (UINT id = kFirst; id <= kLast; ++id)
            if (Shown(pair, id)) ids.push_back(id);
        return ids;
    };
    const std::vector<UINT> before = shown();
    Click(kDeviceButton + 2);
    ASSERT_TRUE(Shown(pair, kDialogFrame));
    const Box frame = BoxIn(pair, kDialogFrame);
    for (UINT id = kFirst; id <= kLast; ++id) {
        if ((id >= kDialogFrame && id <= kDialogLast) || !Shown(pair, id)) continue;
        const Box b = BoxIn(pair, id);
        const bool meets = b.x < frame.x + frame.w && frame.x < b.x + b.w && b.y < frame.y + frame.h &&
                           frame.y < b.y + b.h;
        const bool holds = b.x <= frame.x && b.y <= frame.y && b.x + b.w >= frame.x + frame.w &&
                           b.y + b.h >= frame.y + frame.h;
        EXPECT_FALSE(meets && !holds) << "control " << id << " at " << b << " beside the dialog at " << frame;
    }
    Click(kClose);
    EXPECT_FALSE(Shown(pair, kDialogFrame));
    EXPECT_EQ(shown(), before);
}

// The dialog of device 3: its boxes from the links, the A2DP box and the HFP
// box's place from the A2DP offer, connect and delete requests, closing.
TEST_F(CarPhoneSetupTest, PairDialogConnectsAndDeletes) {
    CKVTPage* pair = Open(kPairPage);
    ASSERT_NE(pair, nullptr);
    Devices(pair, {{1, u"Anna"}, {3, u"Ben"}});
    Link(pair, WPARAM_CARBTNEW_CALLSTATE, 2, 3);
    Link(pair, WPARAM_CARBTNEW_A2DPSTATE, 2, 1);
    Click(kDeviceButton + 2);
    EXPECT_TRUE(Shown(pair, kDialogFrame));
    EXPECT_TRUE(On(pair, kDialogFrame));
    EXPECT_EQ(TextIn(pair, kDeviceName), u"Ben");
    EXPECT_TRUE(Checked(pair, kHFPBox));
    EXPECT_FALSE(Checked(pair, kA2DPBox));
    EXPECT_EQ(TextIn(pair, kHFPBox), Text(CARBTPAGE_LANGUAGE, 32));
    EXPECT_EQ(TextIn(pair, kA2DPBox), Text(CARBTPAGE_LANGUAGE, 33));
    EXPECT_EQ(TextIn(pair, kDialogText), Text(CARPHONE_LANGUAGE, 23));
    EXPECT_FALSE(Shown(pair, kConfirmDelete));

    const Box layout = Layout(pair, u"CarBTPairPage.Xml", kHFPBox);
    const Box layoutText = Layout(pair, u"CarBTPairPage.Xml", kHFPBox, true);
    EXPECT_TRUE(Shown(pair, kA2DPBox));
    EXPECT_EQ(BoxIn(pair, kHFPBox), layout);
    Settings(pair, CARBTSETTINGS{1, 1, 1, 1, 0});
    EXPECT_FALSE(Shown(pair, kA2DPBox));
    EXPECT_EQ(BoxIn(pair, kHFPBox), (Box{layout.x + 120, layout.y, layout.w, layout.h}));
    RECT rcText{};
    pair->GetCtrl(kHFPBox)->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&rcText), 0);
    EXPECT_EQ(LayoutBox(rcText), (Box{layoutText.x + 120, layoutText.y, layoutText.w, layoutText.h}));
    Settings(pair, CARBTSETTINGS{1, 1, 1, 1, 1});
    EXPECT_TRUE(Shown(pair, kA2DPBox));
    EXPECT_EQ(BoxIn(pair, kHFPBox), layout);

    // Connect, both boxes checked, A2DP no longer offered.
    Settings(pair, CARBTSETTINGS{1, 1, 1, 1, 0});
    Check(pair, kA2DPBox, true);
    ClearParserCalls();
    Click(kConnect);
    std::vector<BYTE> request(20, 0);
    request[0] = 3;
    request[4] = 1;
    EXPECT_EQ(ParserCalls("SendData"), (std::vector<ParserCall>{{"SendData", {3, 0, 20}, {request}}}));
    EXPECT_FALSE(Shown(pair, kDialogFrame));

    // The delete view and its confirmation.
    Click(kDeviceButton + 2);
    Click(kDelete);
    EXPECT_EQ(TextIn(pair, kDialogText), Text(CARBTPAGE_LANGUAGE, 34));
    EXPECT_TRUE(Shown(pair, kConfirmDelete));
    EXPECT_TRUE(Shown(pair, kDialogFrame));
    EXPECT_FALSE(Shown(pair, kConnect));
    ClearParserCalls();
    Click(kConfirmDelete);
    EXPECT_EQ(ParserCalls("SendData"), (std::vector<ParserCall>{{"SendData", {4, 3, 0}}}));
    EXPECT_FALSE(Shown(pair, kDialogFrame));

    // InqInfo and hiding close it.
    Click(kDeviceButton);
    m_root->SwitchSubPage(kPairPage);
    EXPECT_FALSE(Shown(pair, kDialogFrame));
    Click(kDeviceButton);
    m_root->SwitchSubPage(kDialPage);
    EXPECT_FALSE(Shown(pair, kDialogFrame));
}

// Without a parser connect and confirm-delete leave the dialog open.
TEST_F(CarPhoneSetupTest, PairDialogStaysOpenWithoutAParser) {
    CKVTPage* pair = Open(kPairPage, false);
    ASSERT_NE(pair, nullptr);
    for (UINT button : {kConnect, kConfirmDelete}) {
        Click(kDeviceButton + 1);
        if (button == kConfirmDelete) Click(kDelete);
        Click(button);
        EXPECT_TRUE(Shown(pair, kDialogFrame)) << button;
    }
}

// ---- The pairing page.

TEST_F(CarPhoneSetupTest, PairingPageShowsPinAndConfirmation) {
    CKVTPage* pairing = Open(kPairingPage);
    ASSERT_NE(pairing, nullptr);
    const std::u16string name = Text(u"BluetoothPage.lng", 8), pin = Text(u"BluetoothPage.lng", 9);
    ASSERT_FALSE(pin.empty());
    Devices(pairing, {}, u"My Car");
    EXPECT_EQ(TextIn(pairing, kNameLine), name + u"My Car");

    const std::u16string confirm = u"Check your device.Your device display  059117 ?";
    PinCode(pairing, {1, 2, 3, 4}, {0, 5, 9, 1, 1, 7});
    EXPECT_EQ(TextIn(pairing, kPinLine), pin + u"1234");
    EXPECT_EQ(TextIn(pairing, kConfirmLabel), confirm);

    // A confirmation byte of 12 keeps the old text, the PIN line is refreshed;
    // a PIN byte of 10 keeps the old PIN.
    PinCode(pairing, {4, 3, 2, 1}, {0, 0, 12, 0, 0, 0});
    EXPECT_EQ(TextIn(pairing, kPinLine), pin + u"4321");
    EXPECT_EQ(TextIn(pairing, kConfirmLabel), confirm);
    pairing->GetCtrl(kPinLine)->SetWindowText(u"");
    PinCode(pairing, {1, 10, 3, 4}, {});
    EXPECT_EQ(TextIn(pairing, kPinLine), pin + u"4321");
    EXPECT_EQ(TextIn(pairing, kConfirmLabel), u"Check your device.Your device display  000000 ?");

    // A language change composes both lines again.
    pairing->GetCtrl(kNameLine)->SetWindowText(u"");
    pairing->GetCtrl(kPinLine)->SetWindowText(u"");
    pairing->InitLanguage();
    EXPECT_EQ(TextIn(pairing, kNameLine), name + u"My Car");
    EXPECT_EQ(TextIn(pairing, kPinLine), pin + u"4321");
}

// Each state's text and mark; state 5 opens the confirmation, another closes it.
TEST_F(CarPhoneSetupTest, PairingStatesSetTextAndMarks) {
    CKVTPage* pairing = Open(kPairingPage);
    ASSERT_NE(pairing, nullptr);
    const struct {
        BYTE state;
        int text;  // of "CarBtPage.lng"; 0 none
        bool secondMark;
    } states[] = {{0, 0, false},  {1, 37, true},  {2, 35, true},  {3, 40, true}, {4, 41, true},
                  {5, 0, true},   {6, 38, false}, {7, 39, false}, {8, 0, false}, {255, 0, false}};
    for (const auto& s : states) {
        SCOPED_TRACE(int(s.state));
        PairState(pairing, s.state);
        EXPECT_EQ(TextIn(pairing, kStateText), s.text ? Text(CARBTPAGE_LANGUAGE, s.text) : u"");
        EXPECT_EQ(Shown(pairing, kMark1), !s.secondMark);
        EXPECT_EQ(Shown(pairing, kMark2), s.secondMark);
        EXPECT_EQ(ShownOf(pairing, kConfirmFrame, 4).size(), s.state == 5 ? 4u : 0u);
    }
    PairState(pairing, 5);
    EXPECT_EQ(TextIn(pairing, kConfirmLabel), Text(CARBTPAGE_LANGUAGE, 34));
    PinCode(pairing, {1, 2, 3, 4}, {1, 1, 1, 1, 1, 1});  // digits shown again in the open dialog
    EXPECT_EQ(TextIn(pairing, kConfirmLabel), u"Check your device.Your device display  111111 ?");
    PairState(pairing, 1);
    EXPECT_FALSE(Shown(pairing, kConfirmFrame));
    PairState(pairing, 5);
    Click(23161);
    EXPECT_FALSE(Shown(pairing, kConfirmFrame));
}

// The pairing and volume pages are reached by touch, from the pair and the
// settings page (the host answers the buttons' keys).
TEST_F(CarPhoneSetupTest, ThePairingAndVolumePagesAreReachedByTouch) {
    const struct {
        UINT from, button, to, shown;
    } ways[] = {{kPairPage, 23087, kPairingPage, kNameLine}, {kSettingPage, 23040, kVolumePage, kVolumeLine}};
    for (const auto& way : ways) {
        if (!m_root) { ASSERT_NE(Open(way.from), nullptr); }
        ASSERT_TRUE(m_root->SwitchSubPage(way.from));
        CKVTPage* from = Sub();
        ASSERT_NE(from, nullptr);
        Tap(BoxIn(from, way.button));
        ASSERT_NE(Sub(), nullptr);
        EXPECT_EQ(Sub()->m_uSubPageID, way.to);
        EXPECT_TRUE(Shown(Sub(), way.shown)) << way.to;
    }
    m_root->SwitchSubPage(kPairPage);
    EXPECT_EQ(TextIn(Sub(), 23087), Text(u"CarPhoneView.lng", 25));
}

// ---- The settings page.

TEST_F(CarPhoneSetupTest, SettingsKeyboardTakesFourDigits) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(Shown(set, kKeyboardFrame));
    EXPECT_EQ(TextIn(set, kDigit + 7), u"7");
    EXPECT_EQ(TextIn(set, 22998 + 25), u"Z");
    Click(kSetting4);
    EXPECT_TRUE(Shown(set, kKeyboardFrame));
    EXPECT_TRUE(Shown(set, kDigit));
    EXPECT_FALSE(On(set, kPin));  // its selected look
    EXPECT_EQ(KeySent(kDigit + 1), 0);

    Click(kErase);  // on an empty entry: nothing
    EXPECT_EQ(TextIn(set, kEntry), u"");
    for (int d : {1, 2, 3, 4, 5}) Click(kDigit + d);
    EXPECT_EQ(TextIn(set, kEntry), u"1234");
    Click(kErase);
    EXPECT_EQ(TextIn(set, kEntry), u"123");
    ClearParserCalls();
    Click(kAccept);  // three digits: emptied, the keyboard stays
    EXPECT_EQ(TextIn(set, kEntry), u"");
    EXPECT_TRUE(Shown(set, kKeyboardFrame));
    EXPECT_TRUE(ParserCalls("SendData").empty());

    for (int d : {0, 9, 0, 1}) Click(kDigit + d);
    Click(kAccept);
    std::vector<BYTE> pin(16, 0);
    pin[1] = 9;
    pin[3] = 1;
    EXPECT_EQ(ParserCalls("SendData"), (std::vector<ParserCall>{{"SendData", {1, 0, 0}, {pin}}}));
    EXPECT_FALSE(Shown(set, kKeyboardFrame));
    EXPECT_FALSE(Shown(set, kDigit));
    EXPECT_EQ(TextIn(set, kEntry), u"");
    EXPECT_TRUE(On(set, kCarName));
    EXPECT_TRUE(On(set, kPin));

    // PIN reports: four digits, or a single space.
    PinCode(set, {5, 6, 7, 8}, {});
    EXPECT_EQ(TextIn(set, kPin), u"5678");
    PinCode(set, {5, 6, 10, 8}, {});
    EXPECT_EQ(TextIn(set, kPin), u" ");
    Devices(set, {}, u"My Car");
    EXPECT_EQ(TextIn(set, kCarName), u"My Car");
}

// A key that would change nothing is disabled, its greyed image telling a
// person why: the letters always (a PIN is digits), the digits once four are
// typed, erase and accept while the entry is empty.
TEST_F(CarPhoneSetupTest, SettingsKeyboardGreysTheKeysThatChangeNothing) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    const UINT kLetter = 22998;
    auto enabled = [&](std::initializer_list<UINT> ids) {
        std::vector<bool> on;
        for (UINT id : ids) on.push_back(On(set, id));
        return on;
    };
    using On4 = std::vector<bool>;  // a letter, a digit, erase, accept
    Click(kSetting4);
    EXPECT_EQ(enabled({kLetter, kDigit + 1, kErase, kAccept}), (On4{false, true, false, false}));
    for (UINT id = kLetter; id < kLetter + 26; ++id) EXPECT_FALSE(On(set, id)) << id;
    EXPECT_TRUE(On(set, kCancelKeyboard));
    Click(kDigit + 1);
    EXPECT_EQ(enabled({kLetter + 25, kDigit + 1, kErase, kAccept}), (On4{false, true, true, true}));
    for (int d : {2, 3, 4}) Click(kDigit + d);
    EXPECT_EQ(TextIn(set, kEntry), u"1234");
    for (UINT id = kDigit; id < kDigit + 10; ++id) EXPECT_FALSE(On(set, id)) << id;
    EXPECT_EQ(enabled({kErase, kAccept}), (std::vector<bool>{true, true}));
    Click(kErase);
    EXPECT_EQ(enabled({kDigit, kErase}), (std::vector<bool>{true, true}));
    Click(kAccept);  // three digits: emptied
    EXPECT_EQ(enabled({kDigit + 9, kErase, kAccept}), (std::vector<bool>{true, false, false}));

    // Closed and opened again: every key as for an empty entry.
    Click(kCancelKeyboard);
    Click(kSetting4);
    EXPECT_EQ(enabled({kLetter, kDigit + 1, kErase, kAccept}), (On4{false, true, false, false}));
}

// On the test control library: each key's greyed look is an image of its own
// (normal, pressed, normal, greyed).
class CarSettingKeyImagesTest : public CarPhoneSetupTest {
protected:
    CarSettingKeyImagesTest() : CarPhoneSetupTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

TEST_F(CarSettingKeyImagesTest, EachKeyHasAGreyedImage) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    const std::pair<UINT, std::vector<int>> looks[] = {{22998, {31, 32, 31, 46}},
                                                       {kDigit, {31, 32, 31, 46}},
                                                       {kErase, {33, 34, 33, 48}},
                                                       {kAccept, {36, 37, 36, 51}},
                                                       {kCancelKeyboard, {38, 39, 38, 53}}};
    for (const auto& [id, images] : looks) {
        const TestCtrlRecord* record = TestRecordOf(set->GetCtrl(id));
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(record->images, images) << id;
    }
}

// The open keyboard is typed by touch, and a touch between its keys reaches
// nothing beneath it: the settings buttons its frame lies over are hidden
// while it is open and shown again when it closes.
TEST_F(CarPhoneSetupTest, SettingsKeyboardShieldsThePageBeneath) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    Tap(BoxIn(set, kSetting4));
    ASSERT_TRUE(Shown(set, kKeyboardFrame));
    for (UINT id : {kSetting1, kSetting2, kSetting3, kSetting4, kVolumeButton}) EXPECT_FALSE(Shown(set, id)) << id;
    EXPECT_TRUE(Shown(set, kCarName));  // above the keyboard
    Tap(BoxIn(set, kDigit + 1));
    EXPECT_EQ(TextIn(set, kEntry), u"1");
    const struct {
        int x, y;
        const char* beneath;
    } seams[] = {{245, 300, "the first confirmed setting"}, {245, 380, "the second confirmed setting"},
                 {300, 238, "the third setting"}};
    for (const auto& seam : seams) {
        Touch(seam.x, seam.y);
        EXPECT_FALSE(Shown(set, kTipText)) << seam.beneath;
        EXPECT_FALSE(On(set, kPin)) << seam.beneath;
        EXPECT_TRUE(Shown(set, kKeyboardFrame)) << seam.beneath;
    }
    EXPECT_EQ(TextIn(set, kEntry), u"1");
    Click(kCancelKeyboard);
    EXPECT_FALSE(Shown(set, kKeyboardFrame));
    for (UINT id : {kSetting1, kSetting2, kSetting3, kSetting4, kVolumeButton}) EXPECT_TRUE(Shown(set, id)) << id;
}

// The keys lie in four rows inside the frame, above the status bar's
// shortcut row: digits 1-0, then the letters as a QWERTY keyboard has them,
// erase ending the third row, accept and cancel the fourth; 58 x 52 keys 3
// pixels apart, accept and cancel 88 wide.
TEST_F(CarPhoneSetupTest, SettingsKeyboardKeysKeepTheirRowsAndSizes) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    const UINT kLetter = 22998;
    auto letter = [&](char c) { return kLetter + static_cast<UINT>(c - 'A'); };
    const std::pair<UINT, Box> places[] = {
        {kDigit + 1, {186, 184, 58, 52}}, {kDigit + 2, {247, 184, 58, 52}},     {kDigit, {735, 184, 58, 52}},
        {letter('Q'), {186, 240, 58, 52}}, {letter('P'), {735, 240, 58, 52}},   {letter('A'), {186, 296, 58, 52}},
        {letter('L'), {674, 296, 58, 52}}, {kErase, {735, 296, 58, 52}},        {letter('Z'), {186, 352, 58, 52}},
        {letter('M'), {552, 352, 58, 52}}, {kAccept, {613, 352, 88, 52}},       {kCancelKeyboard, {705, 352, 88, 52}}};
    for (const auto& [id, box] : places) EXPECT_EQ(BoxIn(set, id), box) << id;
    const Box frame = BoxIn(set, kKeyboardFrame);
    std::vector<UINT> keys = {kErase, kAccept, kCancelKeyboard};
    for (UINT id = kLetter; id < kDigit + 10; ++id) keys.push_back(id);
    for (UINT id : keys) {
        const Box key = BoxIn(set, id);
        EXPECT_TRUE(key.x >= frame.x && key.y >= frame.y && key.x + key.w <= frame.x + frame.w &&
                    key.y + key.h <= frame.y + frame.h)
            << id;
        EXPECT_LE(key.y + key.h, 414) << id;
    }
}

// The keyboard stays open over a switch to another tab and back, and what
// it lies over stays hidden: the settings' confirmation pop-up, closed
// again as the page comes back, shows none of the keyboard's buttons.
TEST_F(CarPhoneSetupTest, SettingsKeyboardKeepsShieldingOverATabSwitch) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    Click(kSetting4);
    ASSERT_TRUE(Shown(set, kKeyboardFrame));
    ASSERT_TRUE(m_root->SwitchSubPage(kDialPage));
    ASSERT_TRUE(m_root->SwitchSubPage(kSettingPage));
    EXPECT_TRUE(Shown(set, kKeyboardFrame));
    for (UINT id : {kSetting1, kSetting2, kSetting3, kSetting4, kVolumeButton}) EXPECT_FALSE(Shown(set, id)) << id;
    Click(kCancelKeyboard);
    for (UINT id : {kSetting1, kSetting2, kSetting3, kSetting4, kVolumeButton}) EXPECT_TRUE(Shown(set, id)) << id;
}

TEST_F(CarPhoneSetupTest, SettingsKeyboardWithoutAParserSendsNothing) {
    CKVTPage* set = Open(kSettingPage, false);
    ASSERT_NE(set, nullptr);
    Click(kSetting4);
    for (int d : {1, 2, 3, 4}) Click(kDigit + d);
    Click(kAccept);
    EXPECT_FALSE(Shown(set, kKeyboardFrame));
    EXPECT_EQ(TextIn(set, kEntry), u"");
}

// CAR NAME selects the name (disabled, its selected look) and not the PIN;
// PIN the PIN, with its keyboard; the keyboard's cancel neither.
TEST_F(CarPhoneSetupTest, TheNameAndPinButtonsSelectTheirLine) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    const struct {
        UINT button;
        bool name, pin, keyboard;
    } cases[] = {{kSetting3, false, true, false}, {kSetting4, true, false, true}, {kCancelKeyboard, true, true, false},
                 {kSetting3, false, true, false}};
    for (const auto& c : cases) {
        Click(c.button);
        EXPECT_EQ(On(set, kCarName), c.name) << c.button;
        EXPECT_EQ(On(set, kPin), c.pin) << c.button;
        EXPECT_EQ(Shown(set, kKeyboardFrame), c.keyboard) << c.button;
    }
}

// The settings bytes show the buttons; the second takes the first's place
// when alone; the asking buttons' pop-up binds its confirm key.
TEST_F(CarPhoneSetupTest, SettingsButtonsAskBeforeTheirKey) {
    CKVTPage* set = Open(kSettingPage);
    ASSERT_NE(set, nullptr);
    const Box layout = Layout(set, u"CarBTSetPage.Xml", kSetting2);
    const Box layoutText = Layout(set, u"CarBTSetPage.Xml", kSetting2, true);
    auto textBox = [&] {
        RECT rc{};
        set->GetCtrl(kSetting2)->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&rc), 0);
        return LayoutBox(rc);
    };
    Settings(set, CARBTSETTINGS{0, 1, 1, 1, 0});
    EXPECT_FALSE(Shown(set, kSetting1));
    EXPECT_TRUE(Shown(set, kSetting2));
    EXPECT_TRUE(Shown(set, kSetting3));
    EXPECT_TRUE(Shown(set, kSetting4));
    EXPECT_EQ(BoxIn(set, kSetting2), (Box{layout.x, layout.y - 79, layout.w, layout.h}));
    EXPECT_EQ(textBox(), (Box{layoutText.x, layoutText.y - 79, layoutText.w, layoutText.h}));
    Settings(set, CARBTSETTINGS{0, 0, 0, 0, 0});  // the second hidden where it was
    EXPECT_FALSE(Shown(set, kSetting2));
    EXPECT_FALSE(Shown(set, kSetting3));
    EXPECT_EQ(BoxIn(set, kSetting2).y, layout.y - 79);
    Settings(set, CARBTSETTINGS{1, 1, 0, 0, 0});
    EXPECT_EQ(BoxIn(set, kSetting2), layout);
    EXPECT_EQ(textBox(), layoutText);

    const struct {
        UINT button;
        int text;
        UINT key;
    } tips[] = {{kSetting1, 30, 58}, {kSetting2, 31, 59}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t.button);
        Click(t.button);
        EXPECT_TRUE(Shown(set, kTipConfirm));
        EXPECT_EQ(TextIn(set, kTipText), Text(CARBTPAGE_LANGUAGE, t.text));
        ClearParserCalls();
        EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kTipConfirm, 1), 0);
        EXPECT_EQ(ParserCalls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {t.key}}}));
        Click(kTipConfirm);
        EXPECT_FALSE(Shown(set, kTipConfirm));
    }
}

// ---- The volume page.

TEST_F(CarPhoneSetupTest, VolumePageFillsItsLines) {
    ASSERT_NE(Load(kPairPage), nullptr);
    Features(m_root, 0x7F);
    ClearParserCalls();
    m_root->SwitchSubPage(kVolumePage);
    CKVTPage* volume = Sub();
    ASSERT_NE(volume, nullptr);
    for (UINT tab : {kTabDial, kTabSpeedDial, kTabCallLog, kTabPhonebook, kTabPair}) {
        EXPECT_TRUE(On(volume, tab)) << tab;
        EXPECT_TRUE(Shown(volume, tab)) << tab;
    }
    EXPECT_FALSE(Shown(volume, kTabSetting));  // on the second screen
    EXPECT_EQ(LastRequests(4), (std::vector<long long>{WPARAM_CARBTNEW_VOLUME, WPARAM_CARBTNEW_SYNCNOTICE,
                                                       WPARAM_CARBTNEW_CONNECTINFO, WPARAM_CARBTNEW_DIALSTATE}));

    auto info = std::make_unique<CARBTVOLUMEINFO>();
    for (int i = 0; i < CARBT_VOLUME_LINES; ++i) {
        const std::u16string text = u"Line " + std::u16string(1, u'A' + i);
        std::copy(text.begin(), text.end(), info->entries[i].szText);
    }
    // The last line fills its field without a terminator; the bytes after it
    // lie outside the record's lines.
    std::fill(std::begin(info->entries[11].szText), std::end(info->entries[11].szText), u'v');
    Report(volume, WPARAM_CARBTNEW_VOLUME, *info);
    for (UINT i = 0; i < 11; ++i) EXPECT_EQ(TextIn(volume, kVolumeLine + i), u"Line " + std::u16string(1, u'A' + i));
    EXPECT_EQ(TextIn(volume, kVolumeLine + 11), std::u16string(261, u'v'));
    // Its buttons' keys come from the layout and reach the parser.
    ClearParserCalls();
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, 23215, 1), 0);
    EXPECT_EQ(ParserCalls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {141}}}));
}

// ---- Bad input.

// Null records, unknown codes and reports to pages without a parser change
// nothing and crash nothing.
// A control of the shown page without a key: the pair and settings pages
// take its button state (0), the pairing and volume pages answer as the
// base's routing does (1, no key sent); a refresh is 0 on each.
TEST_F(CarPhoneSetupTest, KeylessButtonStatesAndRefreshesPerPage) {
    const struct {
        UINT page, ctrl;
        LRESULT answer;
    } cases[] = {{kPairPage, kDeviceButton, 0}, {kSettingPage, kSetting3, 0},
                 {kPairingPage, kNameLine, 1}, {kVolumePage, kVolumeLine, 1}};
    ASSERT_NE(Open(kPairPage), nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(m_root->SwitchSubPage(c.page));
        CKVTPage* page = Sub();
        ASSERT_NE(page, nullptr) << c.page;
        ASSERT_NE(page->GetCtrl(c.ctrl), nullptr) << c.page;
        ClearParserCalls();
        EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, c.ctrl, BTNSTATE_RELEASED), c.answer) << c.page;
        EXPECT_TRUE(ParserCalls("OnKeyUp").empty()) << c.page;
        EXPECT_EQ(page->DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0), 0) << c.page;
    }
}

TEST_F(CarPhoneSetupTest, NullRecordsAreIgnored) {
    ASSERT_NE(Load(kPairPage), nullptr);
    for (UINT sub : {kPairPage, kPairingPage, kSettingPage, kVolumePage}) {
        m_root->SwitchSubPage(sub);
        CKVTPage* page = Sub();
        ASSERT_NE(page, nullptr);
        for (int code : {WPARAM_CARBTNEW_DEVICEINFO, WPARAM_CARBTNEW_A2DPSTATE, WPARAM_CARBTNEW_CALLSTATE,
                         WPARAM_CARBTNEW_PAIRING, WPARAM_CARBTNEW_PINCODE, WPARAM_CARBTNEW_SETTINGS,
                         WPARAM_CARBTNEW_VOLUME, 12345})
            EXPECT_EQ(Info(page, code, 0), 1) << sub << " " << code;
    }
}

// A pairing and a PIN change on the simulated car phone: the digits reach
// the pages and never the debug output.
TEST_F(CarPhoneSetupTest, PinsNeverReachTheDebugOutput) {
    RegisterHostDevices();
    PlatSetDebugOutput(true);
    PlatClearDebugLog();
    ASSERT_NE(Load(kSettingPage, false), nullptr);
    m_kit.Advance(100);
    CKVTPage* set = Sub();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(TextIn(set, kPin), u"7395");
    Click(kSetting4);
    for (int d : {8, 6, 4, 2}) Click(kDigit + d);
    Click(kAccept);
    m_kit.Advance(100);
    EXPECT_EQ(TextIn(set, kPin), u"8642");

    ASSERT_EQ(m_kit.RunScript("set carphone pairing 1\n"), 0);
    m_root->SwitchSubPage(kPairingPage);
    CKVTPage* pairing = Sub();
    ASSERT_NE(pairing, nullptr);
    m_kit.Advance(5000);  // steps on to the confirmation
    EXPECT_TRUE(Shown(pairing, kConfirmFrame));
    const std::u16string code = TextIn(pairing, kConfirmLabel);
    EXPECT_NE(code.find(u"display  "), std::u16string::npos);
    PlatSetDebugOutput(false);
    ASSERT_FALSE(PlatDebugLog().empty());
    for (const std::u16string& line : PlatDebugLog())
        for (const char16_t* secret : {u"7395", u"8642", u"8 6 4 2"}) EXPECT_EQ(line.find(secret), std::u16string::npos) << secret;
}

// On the simulated car phone: a speed-dial entry's CALL with no phone makes
// no call; the car's notice says why and no call dialog lies under it. With
// a phone the dialog names the entry called, and no notice shows.
TEST_F(CarPhoneSetupTest, SimulatedCarPhoneCallsASpeedDialEntryOnlyWithAPhone) {
    const UINT kEntryCall = 23128, kCallDialog = 23136, kCallDialogText = 23138;
    const int kNoPhoneText = 53 + 7, kCallingText = 24;  // of the notice's and the page's language files
    const struct {
        const char* what;
        const char* phone;  // the car phone's links
        UINT entry;         // its place on the tab shown
        bool called;
        const char16_t* name;  // the entry, as the simulated table has it
    } cases[] = {
        {"no phone, entry 1", "set carphone link 0\nset carphone hfp 0\n", 0, false, nullptr},
        {"no phone, entry 3", "set carphone link 0\nset carphone hfp 0\n", 2, false, nullptr},
        {"a phone, entry 2", "set carphone link 2\nset carphone hfp 1\n", 1, true, u"Speed 2"},
    };
    RegisterHostDevices();
    ASSERT_NE(Load(kSpeedDialPage, false), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_kit.RunScript(std::string(c.phone) + "set carphone connect 255\n"), 0);
        m_kit.Advance(100);
        CKVTPage* speedDial = Sub();
        ASSERT_NE(speedDial, nullptr);
        ASSERT_FALSE(Shown(m_root, kNoticeFrame));
        ASSERT_TRUE(Shown(speedDial, kEntryCall + c.entry));
        Tap(BoxIn(speedDial, kEntryCall + c.entry));
        m_kit.Advance(100);
        EXPECT_EQ(Shown(m_root, kNoticeFrame), !c.called);
        if (!c.called) {
            EXPECT_EQ(TextIn(m_root, kNoticeText), Text(CARBTPAGE_LANGUAGE, kNoPhoneText));
        }
        EXPECT_EQ(Shown(speedDial, kCallDialog), c.called);
        EXPECT_EQ(Shown(speedDial, kCallDialogText), c.called);
        if (c.called) {
            EXPECT_EQ(TextIn(speedDial, kCallDialogText), Text(CARPHONE_LANGUAGE, kCallingText) + u" " + c.name);
        }
    }
    // A car whose notice comes after the touch ended: the call dialog goes
    // as the notice shows, and is not back when the notice's OK closes it.
    CKVTPage* speedDial = Sub();
    ASSERT_TRUE(Shown(speedDial, kCallDialog));
    const CARBTCONNECTINFO noPhone{1, 1, {}, 7};
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, noPhone);
    Report(speedDial, WPARAM_CARBTNEW_CONNECTINFO, noPhone);
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    EXPECT_FALSE(Shown(speedDial, kCallDialog));
    Click(kNoticeButton);
    ASSERT_FALSE(Shown(m_root, kNoticeFrame));
    EXPECT_FALSE(Shown(speedDial, kCallDialog));
    EXPECT_FALSE(Shown(speedDial, kCallDialogText));
}

// On the simulated car phone: connecting device 3's two profiles moves both
// links to it; deleting device 1 frees its slot; a volume key changes its
// line.
TEST_F(CarPhoneSetupTest, SimulatedCarPhoneConnectsAndDeletes) {
    RegisterHostDevices();
    ASSERT_NE(Load(kPairPage, false), nullptr);
    ASSERT_EQ(m_kit.RunScript("set carphone link 2\nset carphone hfp 1\n"), 0);
    m_kit.Advance(100);
    CKVTPage* pair = Sub();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(ShownOf(pair, kHFPMark, 8), (std::vector<UINT>{kHFPMark}));
    EXPECT_EQ(ShownOf(pair, kA2DPMark, 8), (std::vector<UINT>{}));
    Click(kDeviceButton + 2);
    Check(pair, kHFPBox, true);
    Check(pair, kA2DPBox, true);
    Click(kConnect);
    m_kit.Advance(100);
    EXPECT_EQ(ShownOf(pair, kHFPMark, 8), (std::vector<UINT>{kHFPMark + 2}));
    EXPECT_EQ(ShownOf(pair, kA2DPMark, 8), (std::vector<UINT>{kA2DPMark + 2}));
    Click(kDeviceButton);
    Click(kDelete);
    Click(kConfirmDelete);
    m_kit.Advance(100);
    EXPECT_TRUE(Shown(pair, kFreeMark));
    EXPECT_FALSE(On(pair, kDeviceButton));

    m_root->SwitchSubPage(kVolumePage);
    m_kit.Advance(100);
    CKVTPage* volume = Sub();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(TextIn(volume, kVolumeLine), u"Ring  8");
    m_root->DefWindowProcW(WM_BTNSTATE, 23214, 1);  // quieter
    m_kit.Advance(100);
    EXPECT_EQ(TextIn(volume, kVolumeLine), u"Ring  7");
}
