// The status bar in the host with both control libraries: its page object,
// the order of InitPage, the head-page operations other pages call, the
// indicators and keys, and the skin-colour rebuild.
#include <cmath>
#include <map>

#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "StatusBarTestKit.h"
#include "TestPage.h"

namespace {

const UINT kHome = 61440, kVolText = 61441, kStrip = 61442, kIcon1 = 61443, kIconEnd = 61446, kVolume = 61448,
           kClock = 61449, kTitle = 61450, kTemp = 61472, kLevelA = 61536, kLevelB = 61525, kCarA = 61552,
           kCarB = 61558, k3G = 61570, kWifi = 61571;

// Every icon the bar lays out.
std::vector<UINT> IconIds() {
    std::vector<UINT> ids = {61443, 61445, 61447, 61452, 61451, 61444, kIconEnd, kTemp, k3G, kWifi};
    for (UINT i = 0; i < 6; ++i)
        for (UINT first : {kLevelA, kLevelB, kCarA, kCarB}) ids.push_back(first + i);
    return ids;
}

TEST_F(StatusBarTest, CreatePageMakesOneObjectAndTakesTheLastSubPage) {
    CKVTPagePlugin plugin(u"StatusBarView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 0);
    CKVTPage* first = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    CKVTPage* second = first + 1;  // set to null first, then to the page
    EXPECT_EQ(plugin.CreatePage(&second, 4), KVT_PAGE_EXISTING);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->m_uSubPageID, 4u);
    EXPECT_EQ(first->GetPageID(), 0u);
    EXPECT_EQ(plugin.CreatePage(nullptr, 6), KVT_PAGE_EXISTING);
    EXPECT_EQ(first->m_uSubPageID, 6u);
    delete first;
}

// Every parser bound, then registered in the bar's order; the items asked of
// each in order, across all of them.
TEST_F(StatusBarTest, InitPageBindsRegistersAndAsksInOrder) {
    AddParsers();
    ASSERT_NE(Load(), nullptr);
    std::vector<std::pair<std::string, CKVTRecordingParser*>> sources = {
        {"audio", Double<CKVTSetAudioDouble>()},  {"settings", Double<CKVTSettingDouble>()},
        {"mcu", Double<CKVTMcuCommDouble>()},     {"carphone", Double<CKVTCarBtDouble>()},
        {"bluetooth", Double<CKVTBluetoothDouble>()}, {"wifi", Double<CKVTWifiDouble>()},
        {"comm", &Host().Comm()}};
    std::map<long long, std::string> calls;
    for (auto& source : sources) {
        ASSERT_NE(source.second, nullptr) << source.first;
        EXPECT_TRUE(source.second->IsRegistered(m_bar)) << source.first;
        for (const ParserCall& c : source.second->Calls()) {
            std::string text = source.first + " " + c.name;
            if (c.name == "RegisterCallBack") {
                if (c.args[1] != reinterpret_cast<long long>(m_bar)) continue;
            } else {
                for (long long a : c.args) text += " " + std::to_string(a);
            }
            calls[c.order] = text;
        }
    }
    std::vector<std::string> inOrder;
    for (auto& call : calls) inOrder.push_back(call.second);
    std::vector<std::string> expected = {
        "bluetooth RegisterCallBack", "wifi RegisterCallBack", "carphone RegisterCallBack", "audio RegisterCallBack",
        "comm RegisterCallBack", "mcu RegisterCallBack", "comm RegisterCallBack",  // the framework's RegeditCommMsg
        "audio RequestInfo 224 0", "audio RequestInfo 14 0", "mcu RequestInfo 5", "mcu RequestInfo 546",
        "comm RequestCommInfo 4", "comm RequestCommInfo 6", "comm RequestCommInfo 160", "comm RequestCommInfo 248",
        "comm RequestCommInfo 1", "settings RegisterCallBack", "settings RequestInfo 1 0",
        "carphone RequestInfo 1280 0", "carphone RequestInfo 512 0", "wifi RequestInfo 2 0",
        "bluetooth RequestInfo 2"};
    ASSERT_GE(inOrder.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(inOrder.begin(), inOrder.begin() + expected.size()), expected);
    // The car phone's icons start hidden, and so do the signals, 3G and Wi-Fi.
    EXPECT_EQ(VisibleOf(kLevelB, kCarB + 5), std::vector<UINT>{});
    EXPECT_EQ(VisibleOf(k3G, kWifi), std::vector<UINT>{});
}

// The page's end: every parser is unregistered and let go; the host's
// IKVTCommNew, which the framework holds without a reference of the page's,
// is unregistered but keeps its count.
TEST_F(StatusBarTest, TheDestructorLetsGoOfItsParsersAndLeavesTheHostsCommItsCount) {
    AddParsers();
    ASSERT_NE(Load(), nullptr);
    CHostComm& comm = Host().Comm();
    comm.AddRef();
    const ULONG before = comm.Release();
    ASSERT_TRUE(comm.IsRegistered(m_bar));
    delete m_bar;
    EXPECT_FALSE(comm.IsRegistered(m_bar));
    m_bar = nullptr;
    comm.AddRef();
    EXPECT_EQ(comm.Release(), before - 1);  // only the framework's own reference (RegeditCommMsg) went
    for (const CLSID* clsid : {&CLSID_KVTSetAudio, &CLSID_KVTSetting, &CLSID_KVTMcuComm, &CLSID_KVTCarBt,
                               &CLSID_KVTBluetooth, &CLSID_KVTWifiInfo})
        EXPECT_TRUE(kvtparsers::FindParsers(*clsid).empty());  // released: gone
}

// Without the audio parser (nor the others, one at a time) the bar works on;
// the missing parser's calls are simply not made.
TEST_F(StatusBarTest, AMissingParserSilencesOnlyItsOwnCalls) {
    m_kit.AddParser<CKVTMcuCommDouble>();
    m_kit.AddParser<CKVTCarBtDouble>();
    ASSERT_NE(Load(true), nullptr);
    EXPECT_EQ(CallsOf<CKVTMcuCommDouble>("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {5}}, {"RequestInfo", {546}}}));
    EXPECT_EQ(CallsOf<CKVTCarBtDouble>("RequestInfo").size(), 2u);
    Message(WM_KVTBLUETOOTHINFO, 2, 3);  // asks the missing Bluetooth parser for nothing
    m_kit.Send(WM_HSCROLL, MAKELONG(5, kVolume), 0);
    Comm(WPARAM_COMM_SKINCOLOR, 3);
    EXPECT_NE(Ctrl(kClock), nullptr);
    EXPECT_EQ(CallsOf<CKVTMcuCommDouble>("RequestInfo").size(), 4u);
}

// A page beneath reaches the bar through interface id 1.
TEST_F(StatusBarTest, TheDisplayModeShowsItsControlsOnceAndPlacesTheClock) {
    ASSERT_NE(Load(true), nullptr);
    ASSERT_NE(m_page, nullptr);
    ASSERT_EQ(m_page->m_pHeadPage, m_bar);
    EXPECT_TRUE(m_page->SetHeadPageDisplayMode(3));
    EXPECT_TRUE(Visible(Ctrl(kStrip)));
    EXPECT_TRUE(Visible(Ctrl(kVolText)));
    EXPECT_FALSE(Visible(Ctrl(kHome)));
    EXPECT_EQ(BoxOf(Ctrl(kClock)), (Box{20, 0, 120, 53}));

    ASSERT_NE(Ctrl(kClock), nullptr);
    Ctrl(kClock)->MoveWindow(300, 0, 120, 53);
    ShowCtrl(kHome, SW_SHOW);
    m_page->SetHeadPageDisplayMode(3);  // unchanged: nothing is done
    EXPECT_EQ(BoxOf(Ctrl(kClock)), (Box{300, 0, 120, 53}));
    EXPECT_TRUE(Visible(Ctrl(kHome)));

    m_page->SetHeadPageDisplayMode(4);
    EXPECT_EQ(VisibleOf(kHome, kStrip), std::vector<UINT>{kHome});
    EXPECT_EQ(BoxOf(Ctrl(kClock)), (Box{120, 0, 120, 53}));
}

TEST_F(StatusBarTest, IconsAreLaidOutFromTheRightEdgeAndTheTitleCentredBetween) {
    ASSERT_NE(Load(true), nullptr);
    for (UINT id : IconIds()) ShowCtrl(id, SW_HIDE);
    ShowCtrl(kIcon1, SW_SHOW);
    ShowCtrl(kTemp, SW_SHOW);
    PlatClearInvalidateLog();
    EXPECT_TRUE(m_page->HeadPageAutoMove());
    EXPECT_EQ(BoxOf(Ctrl(kIcon1)), (Box{752, -10, 38, 62}));
    EXPECT_EQ(BoxOf(Ctrl(kTemp)), (Box{651, -10, 96, 62}));
    Box title = BoxOf(Ctrl(kTitle));
    EXPECT_EQ(title.x, 149);
    EXPECT_EQ(title.x + title.w, 651);
    std::vector<PlatInvalidateRecord> invalid = PlatInvalidateLog();
    EXPECT_TRUE(std::any_of(invalid.begin(), invalid.end(), [this](const PlatInvalidateRecord& r) {
        return r.hwnd == Host().Window() && r.rc.left == 0 && r.rc.top == 0 && r.rc.right == 800 && r.rc.bottom == 65;
    }));

    // An icon of another page: at position 0 it takes the right edge, at -1
    // it comes last (leftmost); twice is once.
    IKVTCtrlBase* own = m_page->GetCtrl(TESTPAGE_FALLBACK_ID);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(m_page->InsertIcon(own, 0));
    EXPECT_EQ(BoxOf(Ctrl(kIcon1)), (Box{709, -10, 38, 62}));
    EXPECT_EQ(BoxOf(own).x, 752);
    IKVTCtrlBase* clock = Ctrl(kClock);
    EXPECT_TRUE(m_page->InsertIcon(clock, -1));
    EXPECT_FALSE(m_page->InsertIcon(clock, 0));
    EXPECT_FALSE(m_page->InsertIcon(nullptr, 0));
    EXPECT_EQ(BoxOf(Ctrl(kClock)), (Box{565, -10, 38, 62}));  // after 752, 709 and the temperature's 101
    EXPECT_TRUE(m_page->RemoveIcon(clock));
    EXPECT_FALSE(m_page->RemoveIcon(clock));

    // Every icon shown: laid out without a fault, whatever room is left.
    for (UINT id : IconIds()) ShowCtrl(id, SW_SHOW);
    EXPECT_TRUE(m_page->HeadPageAutoMove());
}

TEST_F(StatusBarTest, TitlesComeAsTextOrFromALanguageFile) {
    ASSERT_NE(Load(true), nullptr);
    m_page->SetTitleText(u"Radio");
    EXPECT_EQ(Text(kTitle), u"Radio");
    m_page->SetTitleText(u"LauncherLang.lng", 78);
    EXPECT_EQ(Text(kTitle), u"Phone");
    EXPECT_EQ(Text(kHome), u"Home");
    EXPECT_EQ(Text(kVolText), u"Vol");
}

TEST_F(StatusBarTest, TheClockShowsTwelveOrTwentyFourHours) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        int hour, minute, h24;
        std::u16string text;
    } cases[] = {
        {0, 5, 0, u"AM 12:05"}, {12, 5, 0, u"PM 12:05"}, {23, 5, 0, u"PM 11:05"}, {9, 30, 0, u"AM 9:30"},
        {14, 7, 1, u"14:07"},   {-1, 0, 0, u""},
    };
    for (const Case& c : cases) {
        DATETIMEINFO time = {2026, 1, 1, c.hour, c.minute, 0, static_cast<BYTE>(c.h24), {}};
        CommRecord(WPARAM_COMM_DATETIME, time);
        EXPECT_EQ(Text(kClock), c.text) << c.hour;
    }
    // The settings' clock switch.
    SYSSWITCHINFO switches = {};
    Record(WM_KVTSETTINGINFO, WPARAM_SETTING_SYSSWITCHES, switches);
    EXPECT_FALSE(Visible(Ctrl(kClock)));
    switches.nState[1] = 1;
    Record(WM_KVTSETTINGINFO, WPARAM_SETTING_SYSSWITCHES, switches);
    EXPECT_TRUE(Visible(Ctrl(kClock)));
}

TEST_F(StatusBarTest, TheOutsideTemperatureShowsItsValueAndUnit) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        float value;
        int fahrenheit;
        std::u16string text;
    } cases[] = {
        {21.5f, 0, u"21.5\u2103"}, {255.0f, 1, u"--\u2109"}, {-4.0f, 1, u"-4.0\u2109"},
        {300.0f, 0, u"--\u2103"},  {std::nanf(""), 0, u"--\u2103"},
    };
    for (const Case& c : cases) {
        MCUOUTTEMPINFO temp = {};
        temp.fTemperature = c.value;
        temp.bFahrenheit = c.fahrenheit;
        Record(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_OUTTEMP, temp);
        EXPECT_EQ(Text(kTemp), c.text) << c.value;
    }
}

// The phone's signal shows one icon of its row, while a phone is connected
// (the flag starts set).
TEST_F(StatusBarTest, ThePhoneSignalShowsWhileAPhoneIsConnected) {
    AddParsers();
    ASSERT_NE(Load(), nullptr);
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELA, 3);
    EXPECT_EQ(VisibleOf(kLevelA, kLevelA + 5), std::vector<UINT>{kLevelA + 3});
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELB, 5);
    EXPECT_EQ(VisibleOf(kLevelB, kLevelB + 5), std::vector<UINT>{kLevelB + 5});
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELA, 6);  // out of range: the row hides
    EXPECT_EQ(VisibleOf(kLevelA, kLevelA + 5), std::vector<UINT>{});

    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, 0);
    EXPECT_EQ(VisibleOf(kLevelB, kLevelB + 5), std::vector<UINT>{});
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELA, 3);
    EXPECT_EQ(VisibleOf(kLevelA, kLevelA + 5), std::vector<UINT>{});

    Double<CKVTBluetoothDouble>()->ClearCalls();
    for (LPARAM state : {-1, 6, 14, 16}) Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, state);
    EXPECT_TRUE(CallsOf<CKVTBluetoothDouble>("RequestInfo").empty());
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, 15);
    EXPECT_EQ(CallsOf<CKVTBluetoothDouble>("RequestInfo"), (std::vector<ParserCall>{{"RequestInfo", {48}}}));
    Message(WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELA, 2);
    EXPECT_EQ(VisibleOf(kLevelA, kLevelA + 5), std::vector<UINT>{kLevelA + 2});
}

TEST_F(StatusBarTest, TheCarPhonesIconsShowOnlyWhenBothRecordsSayConnected) {
    AddParsers();
    ASSERT_NE(Load(), nullptr);
    CKVTCarBtDouble* carBt = Double<CKVTCarBtDouble>();
    carBt->ClearCalls();
    CARBTCALLSTATE call = {2, 1, 0, 0, 0, {}};
    Record(WM_KVTCARBTINFO, WPARAM_CARBTNEW_CALLSTATE, call);
    Record(WM_KVTCARBTINFO, WPARAM_CARBTNEW_CALLSTATE, call);  // the same: asks nothing
    EXPECT_EQ(carBt->Calls(), (std::vector<ParserCall>{{"RequestInfo", {512, 0}}}));

    struct Case {
        BYTE callLink, dialState, levelB, levelA;
        std::vector<UINT> shown;
    } cases[] = {
        {2, 2, 1, 2, {kCarA + 2, kCarB + 1}},
        {2, 1, 1, 2, {}},
        {0, 2, 1, 2, {}},
        {2, 2, 5, 6, {}},  // levels out of range
        {2, 2, 4, 5, {kCarA + 5, kCarB + 4}},
    };
    for (const Case& c : cases) {
        call.byLinkState = c.callLink;
        Record(WM_KVTCARBTINFO, WPARAM_CARBTNEW_CALLSTATE, call);
        CARBTDIALSTATE dial = {c.dialState, 0, 0, {}, c.levelB, c.levelA, 0};
        Record(WM_KVTCARBTINFO, WPARAM_CARBTNEW_DIALSTATE, dial);
        EXPECT_EQ(VisibleOf(kCarA, kCarB + 5), c.shown) << int(c.callLink) << " " << int(c.dialState);
    }
}

TEST_F(StatusBarTest, StatusIconsAndConnectionsFollowTheHost) {
    ASSERT_NE(Load(), nullptr);
    STATUSICONINFO icons = {{1, 0, 5, 0, 1, 0, 0, 1}, {}};
    CommRecord(WPARAM_COMM_STATUSICONS, icons);
    std::vector<UINT> shown;
    for (UINT id : {61443u, 61444u, 61445u, 61446u, 61447u, 61451u, 61452u, 61472u})
        if (Visible(Ctrl(id))) shown.push_back(id);
    EXPECT_EQ(shown, (std::vector<UINT>{61444, 61446, 61452, 61472}));
    EXPECT_EQ(BoxOf(Ctrl(61452)), (Box{752, -10, 38, 62}));  // the icon list's order, right to left
    EXPECT_EQ(BoxOf(Ctrl(kIconEnd)), (Box{666, -10, 38, 62}));

    Comm(WPARAM_COMM_3GCONNCECT, 1);
    Message(WM_KVTWIFIINFO, WPARAM_WIFI_CONNECTSTATE, 0);
    EXPECT_TRUE(Visible(Ctrl(k3G)));
    EXPECT_FALSE(Visible(Ctrl(kWifi)));
    Message(WM_KVTWIFIINFO, WPARAM_WIFI_CONNECTSTATE, 1);
    Comm(WPARAM_COMM_3GCONNCECT, 0);
    EXPECT_FALSE(Visible(Ctrl(k3G)));
    EXPECT_TRUE(Visible(Ctrl(kWifi)));

    size_t before = Requests().size();
    Comm(WPARAM_COMM_READY, 0);
    EXPECT_EQ(Requests().size(), before);
    Comm(WPARAM_COMM_READY, 1);
    EXPECT_EQ(Requests().back(), WPARAM_COMM_STATUSICONS);
}

// Every record the bar reads, null: nothing changes, nothing is asked.
TEST_F(StatusBarTest, NullRecordsChangeNothing) {
    AddParsers();
    ASSERT_NE(Load(), nullptr);
    Host().Pump();
    std::u16string clock = Text(kClock), temp = Text(kTemp);
    std::vector<UINT> visible = VisibleOf(kHome, kCarB + 5);
    size_t requests = Requests().size(), commands = m_kit.CommCalls().size();
    const std::pair<UINT, UINT> kRecords[] = {
        {WM_KVTCOMMINFO, WPARAM_COMM_CURPAGE},        {WM_KVTCOMMINFO, WPARAM_COMM_CURPAGE2},
        {WM_KVTCOMMINFO, WPARAM_COMM_STATUSICONS},    {WM_KVTCOMMINFO, WPARAM_COMM_DATETIME},
        {WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO},       {WM_KVTCOMMINFO, WPARAM_COMM_SHOTCUPSTATE},
        {WM_KVTSETAUDIOINFO, WPARAM_AUDIO_ALLATBU},   {WM_KVTSETTINGINFO, WPARAM_SETTING_SYSSWITCHES},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_OUTTEMP},  {WM_KVTCARBTINFO, WPARAM_CARBTNEW_CALLSTATE},
        {WM_KVTCARBTINFO, WPARAM_CARBTNEW_DIALSTATE},
    };
    for (const auto& r : kRecords) EXPECT_EQ(Message(r.first, r.second, 0), 1) << r.first << " " << r.second;
    EXPECT_EQ(Text(kClock), clock);
    EXPECT_EQ(Text(kTemp), temp);
    EXPECT_EQ(VisibleOf(kHome, kCarB + 5), visible);
    EXPECT_EQ(Requests().size(), requests);
    EXPECT_EQ(m_kit.CommCalls().size(), commands);
    EXPECT_TRUE(CallsOf<CKVTCarBtDouble>("RequestInfo").size() == 2u);
}

TEST_F(StatusBarTest, TheVolumeSliderFollowsTheAudioParserAndSetsIt) {
    ASSERT_TRUE(LoadAtVolume12Of40());
    int low = -1, high = -1;
    ASSERT_NE(Ctrl(kVolume), nullptr);
    Ctrl(kVolume)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(high, 40);

    EXPECT_EQ(m_kit.Send(WM_HSCROLL, MAKELONG(5, kVolume), 0), 1);
    EXPECT_EQ(CallsOf<CKVTSetAudioDouble>("SetValue"), (std::vector<ParserCall>{{"SetValue", {14, 12}}}));
    m_bar->DefWindowProcW(WM_HSCROLL, MAKELONG(5, kClock), 0);  // another slider's
    EXPECT_EQ(CallsOf<CKVTSetAudioDouble>("SetValue").size(), 1u);
}

// A volume report moves the slider's thumb at once, as the overlay's bar
// shows the number at once (it once glided there a step a frame).
TEST_F(StatusBarTest, TheVolumeSliderShowsANewVolumeAtOnce) {
    ASSERT_TRUE(LoadAtVolume12Of40());
    Host().Pump();
    Message(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_VOLUME, 36);
    CKVTScreen screen(Host());
    ASSERT_TRUE(screen.Read());
    // The thumb (16 wide) runs along the track less half of it at each end.
    ASSERT_NE(Ctrl(kVolume), nullptr);
    const Box slider = BoxOf(Ctrl(kVolume));
    const LONG x = slider.x + 8 + 36 * (slider.w - 16) / 40, y = slider.y + slider.h / 2;
    EXPECT_TRUE(screen.Near(x, y, RGB(0xFF, 0xFF, 0xFF))) << "the thumb at " << x;
}

// A key the layout binds for the host is pressed, held and released there;
// a key bound for a parser is not the bar's to send.
TEST_F(StatusBarTest, OnlyHostKeysArePressed) {
    ASSERT_NE(Load(), nullptr);
    for (LPARAM state : {1, 2, 0}) EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kHome, state), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {1}}, {"OnKeyHold", {1}}, {"OnKeyUp", {1}}}));
    m_bar->SetPageCtrlKeyID(kTitle, 9, false);
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kTitle, 1), 1);
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kHome, 7), 1);
    EXPECT_EQ(m_kit.KeyCalls().size(), 3u);
}

// A new skin colour rebuilds the controls: the title stays, the display
// mode holds (the clock's place too), every item is asked again and the
// shortcut row comes back from the state the bar keeps.
TEST_F(StatusBarTest, ASkinColourChangeRebuildsWhatTheBarShowed) {
    AddParsers();
    ASSERT_NE(Load(true), nullptr);
    m_page->SetTitleText(u"Radio");
    m_page->SetHeadPageDisplayMode(3);
    SHOTCUPSTATE row = {4, {15, 3, 5, 7}};
    CommRecord(WPARAM_COMM_SHOTCUPSTATE, row);
    IKVTCtrlBase* oldTitle = Ctrl(kTitle);
    Double<CKVTSetAudioDouble>()->ClearCalls();
    Double<CKVTBluetoothDouble>()->ClearCalls();
    size_t before = Requests().size();

    Comm(WPARAM_COMM_SKINCOLOR, 2);
    EXPECT_NE(Ctrl(kTitle), oldTitle);
    EXPECT_EQ(Text(kTitle), u"Radio");
    EXPECT_FALSE(Visible(Ctrl(kHome)));
    EXPECT_EQ(BoxOf(Ctrl(kClock)), (Box{20, 0, 120, 53}));
    std::vector<long long> asked = Requests();
    EXPECT_EQ(std::vector<long long>(asked.begin() + static_cast<long>(before), asked.end()),
              (std::vector<long long>{4, 6, 160, 1, 248}));  // 248: the rebuilt row's highlight
    EXPECT_EQ(CallsOf<CKVTSetAudioDouble>("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {224, 0}}, {"RequestInfo", {14, 0}}}));
    EXPECT_EQ(CallsOf<CKVTBluetoothDouble>("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {2}}, {"RequestInfo", {49}}, {"RequestInfo", {48}}}));
    for (UINT id = 61474; id < 61478; ++id) EXPECT_NE(Ctrl(id), nullptr) << id;
    EXPECT_EQ(VisibleOf(kCarA, kCarB + 5), std::vector<UINT>{});  // the new controls start as at InitPage
    EXPECT_FALSE(Visible(Ctrl(k3G)));
    EXPECT_EQ(Ctrl(61478), nullptr);

    before = Requests().size();
    Comm(WPARAM_COMM_SKINCOLOR, 2);  // the same colour: nothing
    Comm(WPARAM_COMM_SKINCOLOR, 258);  // never the stored byte: rebuilt
    EXPECT_EQ(Requests().size(), before + 5);
}

}  // namespace
