// The host's system state: record items, command replies, the simulated
// communication device and the scripted processor.
#include <gtest/gtest.h>

#include "BindParser.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "CommDevice.h"
#include "HostDevices.h"
#include "KVTBluetoothParser.h"
#include "KVTCanBusSetParser.h"
#include "KVTCarBtParser.h"
#include "KVTBoundedText.h"
#include "KVTComObject.h"
#include "KVTHelpers.h"
#include "KVTFSettingParser.h"
#include "KVTItemTables.h"
#include "KVTMcuCommParser.h"
#include "KVTSetAudioParser.h"
#include "KVTSettingParser.h"
#include "KVTSyncParser.h"
#include "KVTTirePresParser.h"
#include "KVTWifiParser.h"
#include "plat/Debug.h"
#include "TestPage.h"
#include "KVTPageKit.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"

namespace {

// A page's handler as the comm object calls it: the bytes a record item
// points to, read when the handler runs.
struct Seen {
    UINT code;
    std::vector<BYTE> bytes;
    LPARAM lParam;
};

class HostStateTest : public ::testing::Test {
protected:
    static LRESULT Handler(UINT msg, UINT code, LPARAM lParam, void* context) {
        auto* self = static_cast<HostStateTest*>(context);
        if (msg != WM_KVTCOMMINFO) return 0;
        self->Take(code, lParam);
        return 0;
    }
    // The second registration: the same handler with another record.
    static LRESULT SecondHandler(UINT msg, UINT code, LPARAM lParam, void* context) {
        auto* self = static_cast<HostStateTest*>(context);
        if (msg == WM_KVTCOMMINFO) self->second.push_back(Seen{code, self->BytesOf(code, lParam), lParam});
        return 0;
    }

    void SetUp() override {
        comm().RegisterCallBack(0, &Handler, this);
        comm().RegisterCallBack(0, &SecondHandler, this);
    }
    void TearDown() override {
        comm().UnregisterCallBack(0, &Handler, this);
        comm().UnregisterCallBack(0, &SecondHandler, this);
    }

    CHostComm& comm() { return kit.Host().Comm(); }

    std::vector<BYTE> BytesOf(UINT code, LPARAM lParam) {
        const KVTItemDecl* decl = kCommItems.Find(code);
        if (!decl || decl->kind != KVTItemKind::Record || !lParam) return {};
        const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
        return std::vector<BYTE>(p, p + decl->size);
    }

    void Take(UINT code, LPARAM lParam) {
        first.push_back(Seen{code, BytesOf(code, lParam), lParam});
        if (onFirst) {
            auto once = std::move(onFirst);
            onFirst = nullptr;
            once();
        }
    }

    CKVTPageKit kit{{u"KVTTestCtrls.dll"}};
    std::vector<Seen> first, second;
    std::function<void()> onFirst;
};

// The first page replaces the item while it handles it: the second still
// reads the bytes it was sent, and both were pointed at the same host copy.
TEST_F(HostStateTest, ARecordItemReachesEveryPageWithTheSameBytesValidThroughTheHandler) {
    DEVICESTATEINFO state{0x80, 1};
    onFirst = [this] { ASSERT_TRUE(comm().SetItem(WPARAM_COMM_DEVICESTATE, KVTItem::Record(DEVICESTATEINFO{0, 2}))); };
    ASSERT_TRUE(comm().SetItem(WPARAM_COMM_DEVICESTATE, KVTItem::Record(state)));

    ASSERT_EQ(first.size(), 2u);  // the item, then its replacement
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0x80, 1}));
    EXPECT_EQ(second[1].bytes, (std::vector<BYTE>{0x80, 1}));  // the outer delivery reaches it last
    EXPECT_EQ(second[1].lParam, first[0].lParam);
    EXPECT_EQ(second[0].bytes, (std::vector<BYTE>{0, 2}));

    first.clear();
    comm().RequestCommInfo(WPARAM_COMM_DEVICESTATE);
    EXPECT_TRUE(first.empty());  // answered at the next pump, not inside the request
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0, 2}));

    first.clear();  // a device's report: set at once, told at the next pump
    ASSERT_TRUE(comm().Report(WPARAM_COMM_DEVICESTATE, KVTItem::Record(DEVICESTATEINFO{0x80, 3})));
    KVTItem held;
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_DEVICESTATE, held));
    EXPECT_EQ(held.Data(), (std::vector<BYTE>{0x80, 3}));
    EXPECT_TRUE(first.empty());
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0x80, 3}));
}

// A device's reading of many reports: each is taken as a report alone would
// be (a refused one left out), and every page gets them at the next pump, in
// order, each with its own bytes, though the host holds only the last.
TEST_F(HostStateTest, AReadingOfManyReportsReachesThePagesInOrderEachWithItsOwnBytes) {
    std::vector<CHostComm::ItemReport> reports;
    for (int i = 0; i < 600; ++i)  // parts of a few hundred a take of the lock
        reports.push_back({WPARAM_COMM_DEVICESTATE,
                           KVTItem::Record(DEVICESTATEINFO{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8)})});
    reports[300] = {WPARAM_COMM_FUNCINFO, KVTItem::Bytes("\1\2\3\4", 4)};  // short: refused
    reports[301] = {WPARAM_COMM_LANGUAGE, KVTItem::Value(7)};

    EXPECT_EQ(comm().Report(reports.data(), reports.size()), 599u);
    KVTItem held;
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_DEVICESTATE, held));
    EXPECT_EQ(held.Data(), (std::vector<BYTE>{599 & 0xFF, 599 >> 8}));
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_LANGUAGE, held));  // reported once, in the middle
    EXPECT_EQ(held.Param(), 7);
    EXPECT_FALSE(comm().GetItem(WPARAM_COMM_FUNCINFO, held));
    EXPECT_TRUE(first.empty());

    kit.Host().Pump();
    ASSERT_EQ(first.size(), 599u);
    ASSERT_EQ(second.size(), 599u);
    for (size_t seen = 0, i = 0; i < reports.size(); ++i) {
        if (i == 300) continue;
        SCOPED_TRACE(i);
        const Seen& got = first[seen++];
        EXPECT_EQ(got.code, reports[i].code);
        if (i == 301) EXPECT_EQ(got.lParam, 7);
        else EXPECT_EQ(got.bytes, (std::vector<BYTE>{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8)}));
    }
}

// Nothing a page could read past, or take for another kind, is stored or sent.
TEST_F(HostStateTest, ItemsTheirDeclarationRefusesAreNotTakenAndReachNoPage) {
    struct Case {
        UINT code;
        KVTItem item;
        const char* why;
    } cases[] = {
        {WPARAM_COMM_FUNCINFO, KVTItem::Bytes("\1\2\3\4", 4), "item 160 (function enable) is a record of 9 bytes; 4 given"},
        {WPARAM_COMM_FUNCINFO, KVTItem::Value(1), "is a record of 9 bytes; a plain value given"},
        {WPARAM_COMM_LANGUAGE, KVTItem::Bytes("\1", 1), "item 16 (language) is a plain value, not a record"},
        {WPARAM_COMM_UUID2, KVTItem::Bytes("a\0b", 3), "is a zero-terminated UTF-16 text"},
        {WPARAM_COMM_UUID2, KVTItem::Bytes("a\0b\0", 4), "is a zero-terminated UTF-16 text"},
        {4242, KVTItem::Value(1), "item 4242 is not declared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string why;
        EXPECT_FALSE(comm().SetItem(c.code, c.item, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_FALSE(comm().Report(c.code, c.item));
        KVTItem held;  // what the host held before: nothing, or language 0
        EXPECT_TRUE(!comm().GetItem(c.code, held) || (held.IsValue() && held.Param() == 0));
    }
    kit.Host().Pump();
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(comm().SetItem(WPARAM_COMM_UUID, KVTItem::Text(u"KVT-1")));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(first[0].lParam)), u"KVT-1");
}

// A chosen logo is announced as item 256, after the page's call; a request
// command is answered like a request; an unknown command is only recorded.
TEST_F(HostStateTest, CommandRepliesChangeItemsAndAnnounceThemAfterTheCall) {
    comm().SendCommCmd(COMMCMD_LOGOCHOSEN, 3, 3);
    EXPECT_TRUE(first.empty());
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].code, static_cast<UINT>(WPARAM_COMM_LOGOCHANGED));
    EXPECT_EQ(first[0].lParam, 3);
    KVTItem logo;
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_LOGOCHANGED, logo));
    EXPECT_EQ(logo.Param(), 3);

    comm().SendCommCmd(COMMCMD_REQUESTINFO, WPARAM_COMM_LANGUAGE, 0);
    comm().SendCommCmd(77, 1, 2);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].code, static_cast<UINT>(WPARAM_COMM_LANGUAGE));
    EXPECT_EQ(comm().Calls().back(), (ParserCall{"SendCommCmd", {77, 1, 2}}));
    EXPECT_TRUE(PlatDebugLogContains(u"command 77 (1, 2)"));

    // A skin hue is kept as item 192 (the skins' own at start) and
    // announced, then told as the skin colour (item 250), which the shell's
    // pages make their controls again for.
    KVTItem hue;
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_SKINHUE, hue));
    EXPECT_EQ(hue.Param(), CHostComm::kSkinOwnHue);
    comm().SendCommCmd(COMMCMD_SKINHUE, 210, 210);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[2].code, static_cast<UINT>(WPARAM_COMM_SKINHUE));
    EXPECT_EQ(first[2].lParam, 210);
    EXPECT_EQ(first[3].code, static_cast<UINT>(WPARAM_COMM_SKINCOLOR));
    EXPECT_EQ(first[3].lParam, 210);

    int replies = 0;
    comm().SetCommandReply(77, [&replies](CHostComm&, WPARAM, LPARAM) { ++replies; });
    comm().SendCommCmd(77, 0, 0);
    EXPECT_EQ(replies, 1);
}

// A skin hue turns the skins' navy ground (hue 215) to the colour it names:
// each preset's hue to its colour, the skins' own ("Blue", 280) not at all;
// the slider's steps go round the colour wheel once, each a little on from
// the one before.
TEST(SkinHue, APresetTurnsTheGroundToItsColourAndTheSliderGoesRoundOnce) {
    const int kGround = 215;
    const struct {
        int hue, ground;
    } presets[] = {{0, 0}, {150, 150}, {185, 185}, {CHostComm::kSkinOwnHue, kGround}, {360, 0}};
    for (const auto& p : presets) EXPECT_EQ((kGround + CHostComm::ControlHueOf(p.hue)) % 360, p.ground) << p.hue;
    int round = 0, last = 0;
    for (int hue = 10; hue <= 360; hue += 10) {
        const int ground = (kGround + CHostComm::ControlHueOf(hue)) % 360, step = (ground - last + 360) % 360;
        EXPECT_GT(step, 0) << hue;
        EXPECT_LT(step, 20) << hue;
        round += step;
        last = ground;
    }
    EXPECT_EQ(round, 360);
}

// Items answered together reach the pages at the next pump in order, on the
// user-interface thread, each record readable in the handler. A callback
// withdrawn and a page closed by a handler early in the run get none of the
// rest (the callback still gets the event it was withdrawn in).
TEST_F(HostStateTest, ARunOfAnsweredItemsStopsAtACallbackWithdrawnOrAPageClosedMidRun) {
    CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout/>");
    ASSERT_TRUE(kit.Load(u"KVTTestPage.dll"));
    ASSERT_TRUE(kit.Host().LoadPlugin(u"KVTTestPackedPage.dll") && kit.Host().ShowLayer(TESTPACKED_ID));
    auto eventsOf = [](LPCWSTR module) {
        HMODULE loaded = LoadLibraryW(module);  // the host keeps it loaded
        auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(loaded, "TestPageEvents"))();
        FreeLibrary(loaded);
        return events;
    };
    TestPageEventLog* staying = eventsOf(u"KVTTestPage.dll");
    TestPageEventLog* packed = eventsOf(u"KVTTestPackedPage.dll");
    // The records' addresses a page's handler was called with.
    auto itemsOf = [](const TestPageEventLog& events) {
        std::vector<LPARAM> items;
        for (const TestPageEvent& e : events)
            if (e.msg == WM_KVTCOMMINFO && e.wParam == WPARAM_COMM_DEVICESTATE && e.onUiThread) items.push_back(e.lParam);
        return items;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        size_t second, packed;
    } cases[] = {
        {"a callback withdrawn", [this] { comm().UnregisterCallBack(0, &SecondHandler, this); }, 1, 3},
        {"a page closed", [this] { ASSERT_TRUE(kit.Host().ClosePage(TESTPACKED_ID)); }, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        comm().RegisterCallBack(0, &SecondHandler, this);
        first.clear();
        second.clear();
        staying->clear();
        packed->clear();
        onFirst = c.act;
        for (BYTE mode = 1; mode <= 3; ++mode) {
            ASSERT_TRUE(comm().StoreItem(WPARAM_COMM_DEVICESTATE, KVTItem::Record(DEVICESTATEINFO{0x80, mode})));
            ASSERT_TRUE(comm().Answer(WPARAM_COMM_DEVICESTATE));
        }
        EXPECT_TRUE(first.empty());
        kit.Host().Pump();

        ASSERT_EQ(first.size(), 3u);
        std::vector<LPARAM> sent;
        for (BYTE i = 0; i < 3; ++i) {
            EXPECT_EQ(first[i].bytes, (std::vector<BYTE>{0x80, static_cast<BYTE>(i + 1)}));
            sent.push_back(first[i].lParam);
        }
        EXPECT_EQ(itemsOf(*staying), sent);
        ASSERT_EQ(second.size(), c.second);
        EXPECT_EQ(second[0].lParam, sent[0]);
        EXPECT_EQ(itemsOf(*packed).size(), c.packed);
    }
}

// The communication device answers the items the status bar and the home
// launcher read, each at the next pump; a field a script sets re-announces
// its item.
TEST_F(HostStateTest, TheCommunicationDeviceAnswersItsItemsOnTheNextPumpOnly) {
    auto device = std::make_shared<CCommDevice>();
    ASSERT_TRUE(kvtparsers::RegisterSimDevice(device));
    SYSTEMTIME now = {};
    GetLocalTime(&now);

    for (UINT code : {WPARAM_COMM_DATETIME, WPARAM_COMM_DEVICESTATE, WPARAM_COMM_FUNCINFO})
        EXPECT_EQ(comm().RequestCommInfo(code), S_OK);
    EXPECT_EQ(comm().RequestCommInfo(4242), S_FALSE);
    EXPECT_TRUE(first.empty());
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 3u);
    DATETIMEINFO date;
    std::memcpy(&date, first[0].bytes.data(), sizeof date);
    EXPECT_EQ(date.nYear, now.wYear);
    EXPECT_EQ(date.nMonth, now.wMonth);
    EXPECT_EQ(date.nDay, now.wDay);
    EXPECT_EQ(date.b24Hour, 1);
    EXPECT_EQ(first[1].bytes, (std::vector<BYTE>{0xFC, 1}));
    EXPECT_EQ(first[2].bytes, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}));
    EXPECT_EQ(second.size(), 3u);

    std::string why;
    ASSERT_TRUE(device->SetField("devices", 0x80, why));
    EXPECT_EQ(first.size(), 3u);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[3].bytes, (std::vector<BYTE>{0x80, 1}));

    EXPECT_FALSE(device->SetField("devices", 256, why));
    EXPECT_EQ(why, "field devices of device comm takes 0 to 255, not 256");
    EXPECT_FALSE(device->SetField("speed", 1, why));
    EXPECT_EQ(why, "device comm has no field speed");
    long long devices = 0;
    ASSERT_TRUE(device->GetField("devices", devices));
    EXPECT_EQ(devices, 0x80);
    EXPECT_EQ(kvtparsers::FindSimDevice("comm"), device);
    EXPECT_EQ(kvtparsers::FindSimDevice(CLSID_KVTCommParser), device);

    // The script's own item wins over the device's.
    ASSERT_TRUE(comm().SetItem(WPARAM_COMM_DEVICESTATE, KVTItem::Record(DEVICESTATEINFO{1, 2})));
    comm().RequestCommInfo(WPARAM_COMM_DEVICESTATE);
    kit.Host().Pump();
    EXPECT_EQ(first.back().bytes, (std::vector<BYTE>{1, 2}));
}

// A device whose state changes on another thread (a disc's timer) answers on
// the user-interface thread, at its next pump.
TEST_F(HostStateTest, ADeviceChangedOnAnotherThreadAnswersOnTheUserInterfaceThread) {
    auto device = std::make_shared<CCommDevice>();
    ASSERT_TRUE(kvtparsers::RegisterSimDevice(device));
    bool set = false;
    std::thread worker([&] {
        std::string why;
        set = device->SetField("mode", 2, why);
    });
    worker.join();
    ASSERT_TRUE(set);
    EXPECT_TRUE(first.empty());
    bool onUiThread = false;
    onFirst = [&onUiThread] { onUiThread = PlatIsUiThread(); };
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0xFC, 2}));
    EXPECT_TRUE(onUiThread);
}

// The unit starts with a few status icons (not muted: byte 0 clear) and a
// volume range of 0-40 in the audio state; item 248 answers the page on
// screen, and item 3 tells the pages when it changes (a new page or sub
// page).
TEST_F(HostStateTest, TheStateHoldsStatusIconsAndFollowsThePageOnScreen) {
    comm().RequestCommInfo(WPARAM_COMM_AUDIOSTATE);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0, 0, 0, 40}));
    first.clear();
    comm().RequestCommInfo(WPARAM_COMM_STATUSICONS);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bytes, (std::vector<BYTE>{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    first.clear();
    ASSERT_NE(kit.Load(u"KVTTestPage.dll", 3), nullptr);
    const BYTE id0 = TESTPAGE_ID & 0xFF, id1 = TESTPAGE_ID >> 8;
    std::vector<BYTE> page3 = {id0, id1, 0, 0, 3, 0, 0, 0};
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].code, static_cast<UINT>(WPARAM_COMM_CURPAGE));
    EXPECT_EQ(first[0].bytes, page3);
    ASSERT_TRUE(kit.Host().SwitchSubPage(3));  // the same page and sub page
    ASSERT_TRUE(kit.Host().ShowPage(TESTPAGE_ID, 3));
    EXPECT_EQ(first.size(), 1u);
    comm().RequestCommInfo(WPARAM_COMM_CURPAGE2);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].code, static_cast<UINT>(WPARAM_COMM_CURPAGE2));
    EXPECT_EQ(first[1].bytes, page3);

    ASSERT_TRUE(kit.Host().SwitchSubPage(5));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2].bytes, (std::vector<BYTE>{id0, id1, 0, 0, 5, 0, 0, 0}));
}

// A proposed shortcut row (command 13) is kept byte for byte as item 249 and
// announced after the call; a null row is only recorded.
TEST_F(HostStateTest, AProposedShortcutRowIsKeptAndAnnouncedAsItem249) {
    SHOTCUPSTATE row = {4, {15, 3, 5, 7}};
    comm().SendCommCmd(COMMCMD_SHOTCUPSTATE, reinterpret_cast<WPARAM>(&row), 0);
    row.byCount = 9;  // the page's copy changes after the call: the host kept its own
    EXPECT_TRUE(first.empty());
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].code, static_cast<UINT>(WPARAM_COMM_SHOTCUPSTATE));
    std::vector<BYTE> expected(sizeof(SHOTCUPSTATE), 0);
    expected[0] = 4;
    expected[1] = 15, expected[2] = 3, expected[3] = 5, expected[4] = 7;
    EXPECT_EQ(first[0].bytes, expected);
    KVTItem kept;
    ASSERT_TRUE(comm().GetItem(WPARAM_COMM_SHOTCUPSTATE, kept));
    EXPECT_EQ(kept.Data(), expected);

    comm().SendCommCmd(COMMCMD_SHOTCUPSTATE, 0, 0);
    kit.Host().Pump();
    EXPECT_EQ(first.size(), 1u);
}

// What a page bound to the parsers' simulated devices receives.
struct DeviceEvent {
    UINT msg, code;
    std::vector<BYTE> bytes;  // a record's
    LPARAM value;             // a plain value
    bool operator==(const DeviceEvent& o) const {
        return msg == o.msg && code == o.code && bytes == o.bytes && value == o.value;
    }
};
std::vector<DeviceEvent> g_deviceEvents;

LRESULT TakeDeviceEvent(UINT msg, UINT code, LPARAM lParam, void*) {
    const KVTItemDecl* decl = KVTItemsOf(msg) ? KVTItemsOf(msg)->Find(code) : nullptr;
    DeviceEvent event{msg, code, {}, 0};
    if (decl && decl->kind == KVTItemKind::Record) {
        const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
        event.bytes.assign(p, p + decl->size);
    } else if (decl && decl->kind == KVTItemKind::Text) {
        const std::string text = PlatToUtf8(reinterpret_cast<const WCHAR*>(lParam));
        event.bytes.assign(text.begin(), text.end());
    } else {
        event.value = lParam;
    }
    g_deviceEvents.push_back(event);
    return 0;
}

// Binds a parser by class id as a page does and registers for its events.
template <class Interface>
plat::ComPtr<Interface> BindDevice(REFCLSID clsid, REFIID iid) {
    return BindParser<Interface>(clsid, iid, &TakeDeviceEvent, nullptr);
}

// The settings parser bound as a page does, with its second interface.
struct SettingsParser {
    plat::ComPtr<IKVTSetting> setting;
    plat::ComPtr<IKVTSettingEx> settingEx;
};
SettingsParser BindSettings() {
    SettingsParser parser{BindDevice<IKVTSetting>(CLSID_KVTSetting, IID_IKVTSetting), {}};
    if (parser.setting) parser.setting->QueryInterface(IID_IKVTSettingEx, parser.settingEx.PutVoid());
    return parser;
}

// The parsers' simulated devices: each answers a request with its item at
// the next pump and tells its pages the items of a field a script sets; the
// audio device keeps the settings a page sets.
TEST_F(HostStateTest, TheParserDevicesAnswerRequestsAndFieldsWithTheirItems) {
    RegisterHostDevices();
    g_deviceEvents.clear();
    auto audio = BindDevice<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    auto bluetooth = BindDevice<IBluetooth>(CLSID_KVTBluetooth, IID_IBluetooth);
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    auto carphone = BindDevice<IKVTCarBt>(CLSID_KVTCarBt, IID_IKVTCarBt);
    auto wifi = BindDevice<IKVTWifiInfo>(CLSID_KVTWifiInfo, IID_IKVTWifiInfo);
    ASSERT_TRUE(audio && bluetooth && mcu && carphone && wifi);

    audio->RequestInfo(WPARAM_AUDIO_ALLATBU, 0);
    audio->RequestInfo(WPARAM_AUDIO_VOLUME, 0);
    bluetooth->RequestInfo(WPARAM_BT_STATE);
    bluetooth->RequestInfo(WPARAM_BT_PHONELEVELA);
    mcu->RequestInfo(WPARAM_MCUCOMM_OUTTEMP);
    carphone->RequestInfo(WPARAM_CARBTNEW_CALLSTATE, 0);
    carphone->RequestInfo(WPARAM_CARBTNEW_DIALSTATE, 0);
    wifi->RequestInfo(WPARAM_WIFI_CONNECTSTATE, 0);
    mcu->RequestInfo(9999);  // an item the device has not: no answer
    EXPECT_TRUE(g_deviceEvents.empty());
    kit.Host().Pump();

    MCUOUTTEMPINFO temperature = {};
    temperature.fTemperature = 21.5f;
    std::vector<BYTE> temperatureBytes(sizeof temperature);
    std::memcpy(temperatureBytes.data(), &temperature, sizeof temperature);
    // Every setting, the effect presets and a 15 x 15 grid; the volume's maximum 40.
    std::vector<BYTE> capabilities(sizeof(STAUDIOATBU), 0);
    capabilities[0] = capabilities[1] = capabilities[4] = capabilities[5] = 14;
    capabilities[2] = 40;
    for (size_t word = 2; word <= 11; ++word) capabilities[4 * word] = 1;
    std::vector<BYTE> call(sizeof(CARBTCALLSTATE), 0);
    call[1] = 255;
    std::vector<DeviceEvent> expected = {
        {WM_KVTSETAUDIOINFO, WPARAM_AUDIO_ALLATBU, capabilities, 0},
        {WM_KVTSETAUDIOINFO, WPARAM_AUDIO_VOLUME, {}, 12},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, {}, 2},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_PHONELEVELA, {}, 4},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_OUTTEMP, temperatureBytes, 0},
        {WM_KVTCARBTINFO, WPARAM_CARBTNEW_CALLSTATE, call, 0},
        {WM_KVTCARBTINFO, WPARAM_CARBTNEW_DIALSTATE, {0, 0, 0, 0, 0, 4, 5, 0}, 0},
        {WM_KVTWIFIINFO, WPARAM_WIFI_CONNECTSTATE, {}, 0},
    };
    EXPECT_EQ(g_deviceEvents, expected);

    g_deviceEvents.clear();
    audio->SetValue(WPARAM_AUDIO_VOLUME, 30);
    audio->SetValue(WPARAM_AUDIO_BALANCE, 3);
    EXPECT_EQ(kit.RunScript("set bluetooth level 1\nset wifi connected 1\nset mcu fahrenheit 1\n"
                            "set carphone link 2\nset audio volume 256\n"),
              1);  // the last is out of range
    long long volume = 0;
    ASSERT_TRUE(kvtparsers::FindSimDevice("audio")->GetField("volume", volume));
    EXPECT_EQ(volume, 30);
    std::vector<UINT> codes;
    for (const DeviceEvent& e : g_deviceEvents) codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<UINT>{WPARAM_AUDIO_VOLUME, WPARAM_AUDIO_BALANCE, WPARAM_BT_PHONELEVELA,
                                        WPARAM_WIFI_CONNECTSTATE, WPARAM_MCUCOMM_OUTTEMP, WPARAM_CARBTNEW_CALLSTATE}));
    EXPECT_EQ(g_deviceEvents[0].value, 30);
    EXPECT_EQ(g_deviceEvents[1].value, 3);
    EXPECT_EQ(g_deviceEvents[5].bytes[0], 2);
}

// The car phone's fields after a script's lines and a key pressed on its
// parser, bound as a page binds it.
std::vector<long long> CarPhoneFieldsAfterKey(CKVTPageKit& kit, const char* lines, UINT key,
                                              std::initializer_list<const char*> fields) {
    auto carphone = BindDevice<IKVTCarBt>(CLSID_KVTCarBt, IID_IKVTCarBt);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("carphone");
    std::vector<long long> values;
    if (!carphone || !device || kit.RunScript(lines) != 0) return values;
    carphone->OnKeyDown(key);
    for (const char* field : fields) {
        long long value = -1;
        device->GetField(field, value);
        values.push_back(value);
    }
    return values;
}

// The car phone device's connect notice ends with its OK, connect and
// cancel keys; connect first connects the first paired device for calls.
TEST_F(HostStateTest, TheCarPhoneNoticeKeysEndTheConnectNotice) {
    RegisterHostDevices();
    const struct {
        UINT key;
        long long hfp;
    } keys[] = {{182, 0}, {184, 0}, {183, 2}};
    for (const auto& k : keys)
        EXPECT_EQ(CarPhoneFieldsAfterKey(kit, "set carphone hfp 0\nset carphone paired 6\nset carphone connect 0\n",
                                         k.key, {"connect", "hfp"}),
                  (std::vector<long long>{255, k.hfp}))
            << k.key;
}

// The car phone device calls a used speed-dial entry by the keys of its name
// and call button, on either tab, with a phone there; an empty entry's keys
// call nothing.
TEST_F(HostStateTest, TheCarPhoneCallsAUsedSpeedDialEntry) {
    RegisterHostDevices();
    const struct {
        UINT key;
        long long incall;
    } keys[] = {{60, 1}, {61, 0}, {67, 1}, {68, 1}, {75, 1}, {69, 0}, {92, 1}, {100, 1}, {93, 0}, {76, 0}, {59, 0}};
    // Entries 1, 8 and 9 used (bits 0, 7 and 8).
    for (const auto& k : keys)
        EXPECT_EQ(CarPhoneFieldsAfterKey(kit, "set carphone link 2\nset carphone hfp 1\nset carphone incall 0\n"
                                              "set carphone speeddial 0x181\n",
                                         k.key, {"incall"}),
                  (std::vector<long long>{k.incall}))
            << k.key;
}

// The settings device: the system switches answered at the next pump, read
// at once with ReadData, told again when a script sets one; its keys are
// recorded.
TEST_F(HostStateTest, TheSettingsDeviceAnswersReadsAndRecordsKeys) {
    RegisterHostDevices();
    g_deviceEvents.clear();
    SettingsParser bound = BindSettings();
    plat::ComPtr<IKVTSetting>& setting = bound.setting;
    plat::ComPtr<IKVTSettingEx>& settingEx = bound.settingEx;
    ASSERT_TRUE(setting);
    ASSERT_TRUE(settingEx);
    EXPECT_EQ(kit.RunScript("set settings switch3 1\nset settings switch17 1\n"), 1) << "switch17 is no field";

    settingEx->RequestInfo(WPARAM_SETTING_SYSSWITCHES, 0);
    settingEx->RequestInfo(99, 0);  // an item the device has not
    g_deviceEvents.clear();
    SYSSWITCHINFO read = {};
    read.nState[16] = 7;
    EXPECT_TRUE(settingEx->ReadData(0, &read, sizeof read));
    EXPECT_EQ(read.nState[3], 1);
    EXPECT_EQ(read.nState[16], 0);
    int32_t first[2] = {5, 5};
    EXPECT_TRUE(settingEx->ReadData(0, first, 4)) << "at most the size asked";
    EXPECT_EQ(first[1], 5);
    EXPECT_FALSE(settingEx->ReadData(99, &read, sizeof read));
    EXPECT_TRUE(g_deviceEvents.empty()) << "requests are answered at the next pump";
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 1u);
    EXPECT_EQ(g_deviceEvents[0].code, static_cast<UINT>(WPARAM_SETTING_SYSSWITCHES));
    EXPECT_EQ(g_deviceEvents[0].bytes[12], 1);

    setting->OnKeyDown(41);
    auto* parser = kvtparsers::FindParsers(CLSID_KVTSetting).back();
    EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {41}}}));
}

// The settings device's pages: the clock switch starts on; keys toggle
// switches and step the video and light values, a sent cell or video value
// is kept, each reported with its item at the next pump; the light's values
// and cell are read at once; the system page is shown every item.
TEST_F(HostStateTest, TheSettingsDeviceKeepsWhatItsKeysAndSentDataChange) {
    RegisterHostDevices();
    SettingsParser bound = BindSettings();
    plat::ComPtr<IKVTSetting>& setting = bound.setting;
    plat::ComPtr<IKVTSettingEx>& settingEx = bound.settingEx;
    ASSERT_TRUE(setting);
    ASSERT_TRUE(settingEx);
    SYSSWITCHINFO switches = {};
    ASSERT_TRUE(settingEx->ReadData(SETTINGDATA_SYSSWITCHES, &switches, sizeof switches));
    EXPECT_EQ(switches.nState[SYSSWITCH_CLOCK], 1);
    EXPECT_EQ(switches.nState[0], 0);

    const struct {
        const char* name;
        std::function<void()> act;
        UINT code;
        std::vector<int32_t> record;  // the last report of the code
    } cases[] = {
        {"key 1 toggles switch 0", [&] { setting->OnKeyDown(1); }, WPARAM_SETTING_SYSSWITCHES, {1, 1}},
        {"key 2 toggles the clock", [&] { setting->OnKeyDown(2); }, WPARAM_SETTING_SYSSWITCHES, {1, 0}},
        {"key 16 raises light row 1", [&] { setting->OnKeyDown(16); }, WPARAM_SETTING_LIGHTRGB, {51, 50, 50}},
        {"key 21 lowers light row 3", [&] { setting->OnKeyDown(21); }, WPARAM_SETTING_LIGHTRGB, {51, 50, 49}},
        {"key 33 raises video row 2", [&] { setting->OnKeyDown(33); }, WPARAM_SETTING_VIDEO, {0, 50, 51, 50}},
        {"SendData 3 sets video row 3", [&] { setting->SendData(3, 0, 100); }, WPARAM_SETTING_VIDEO, {0, 50, 51, 100}},
        {"key 35 at 100 stays", [&] { setting->OnKeyDown(35); }, WPARAM_SETTING_VIDEO, {0, 50, 51, 100}},
        {"key 38 sets mode 3", [&] { setting->OnKeyDown(38); }, WPARAM_SETTING_VIDEO2, {3}},
        {"SendData 5 sets the cell",
         [&] {
             LIGHTPOSINFO cell = {6, 2};
             setting->SendData(SETTINGSEND_LIGHTPOS, 0, reinterpret_cast<LPARAM>(&cell));
         },
         WPARAM_SETTING_LIGHTPOS, {6, 2}},
        // A steering-wheel key outside learning starts learning for itself
        // and learns the key; the keys the video rows share stay theirs.
        {"wheel key 25 outside learning is learned", [&] { setting->OnKeyDown(25); }, WPARAM_SETTING_WHEELKEYS,
         {0, 1}},
    };
    for (const auto& c : cases) {
        g_deviceEvents.clear();
        c.act();
        kit.Host().Pump();
        ASSERT_FALSE(g_deviceEvents.empty()) << c.name;
        const DeviceEvent& last = g_deviceEvents.back();
        EXPECT_EQ(last.code, c.code) << c.name;
        ASSERT_GE(last.bytes.size(), c.record.size() * 4) << c.name;
        EXPECT_EQ(std::vector<int32_t>(reinterpret_cast<const int32_t*>(last.bytes.data()),
                                       reinterpret_cast<const int32_t*>(last.bytes.data()) + c.record.size()),
                  c.record)
            << c.name;
    }
    LIGHTRGBINFO values = {};
    LIGHTPOSINFO cell = {};
    EXPECT_TRUE(settingEx->ReadData(SETTINGDATA_LIGHTRGB, &values, sizeof values));
    EXPECT_TRUE(settingEx->ReadData(SETTINGDATA_LIGHTPOS, &cell, sizeof cell));
    EXPECT_EQ(values.nValue[2], 49);
    EXPECT_EQ(cell.nColumn, 6);
    EXPECT_EQ(cell.nRow, 2);

    g_deviceEvents.clear();
    settingEx->RequestInfo(WPARAM_SETTING_SYSINFO, 0);
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 1u);
    ASSERT_EQ(g_deviceEvents[0].bytes.size(), sizeof(SYSITEMINFO));
    SYSITEMINFO shown = {};
    std::memcpy(&shown, g_deviceEvents[0].bytes.data(), sizeof shown);
    for (int32_t bShow : shown.bShow) EXPECT_EQ(bShow, 1);
}

// The date and time page's switches: read at once, toggled by their keys
// and reported with their items (a pointer to the state; 15 the state
// itself), item 16 always 1; a date and time sent becomes the platform's
// local time, one that does not exist leaves it.
TEST_F(HostStateTest, TheSettingsDeviceKeepsTheTimeSwitchesAndSetsTheClock) {
    RegisterHostDevices();
    SettingsParser bound = BindSettings();
    plat::ComPtr<IKVTSetting>& setting = bound.setting;
    plat::ComPtr<IKVTSettingEx>& settingEx = bound.settingEx;
    ASSERT_TRUE(setting);
    ASSERT_TRUE(settingEx);
    const struct {
        UINT key;
        UINT code;
        int readItem;  // -1: not read with ReadData
        int32_t before;
    } cases[] = {
        {15, WPARAM_SETTING_TIMEFORMAT, SETTINGDATA_TIMEFORMAT, 1},
        {14, WPARAM_SETTING_TIMESWITCH1, SETTINGDATA_TIMESWITCH1, 0},
        {13, WPARAM_SETTING_TIMESWITCH2, SETTINGDATA_TIMESWITCH2, 0},
        {74, WPARAM_SETTING_TIMESWITCH3, -1, 0},
    };
    for (const auto& c : cases) {
        int32_t state = -1;
        if (c.readItem >= 0) {
            ASSERT_TRUE(settingEx->ReadData(static_cast<UINT>(c.readItem), &state, sizeof state)) << c.key;
            EXPECT_EQ(state, c.before) << c.key;
        }
        g_deviceEvents.clear();
        setting->OnKeyDown(c.key);
        kit.Host().Pump();
        ASSERT_EQ(g_deviceEvents.size(), 1u) << c.key;
        EXPECT_EQ(g_deviceEvents[0].code, c.code) << c.key;
        const int32_t after = c.readItem >= 0 ? *reinterpret_cast<const int32_t*>(g_deviceEvents[0].bytes.data())
                                              : static_cast<int32_t>(g_deviceEvents[0].value);
        EXPECT_EQ(after, 1 - c.before) << c.key;
    }
    g_deviceEvents.clear();
    settingEx->RequestInfo(WPARAM_SETTING_TIMEZONE, 0);
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 1u);
    EXPECT_EQ(g_deviceEvents[0].value, 1);

    const struct {
        TIMESETINFO sent;
        SYSTEMTIME shown;  // the local time afterwards, seconds 0
    } times[] = {
        {{13, 7, 5, 8, 9, -1}, {2013, 7, 5, 5, 8, 9, 0, 0}},
        {{24, 2, 29, 23, 59, -1}, {2024, 2, 4, 29, 23, 59, 0, 0}},
        {{23, 2, 29, 23, 59, -1}, {2024, 2, 4, 29, 23, 59, 0, 0}},     // no such day: the clock stays
        {{-2000000000, 1, 1, 0, 0, -1}, {2024, 2, 4, 29, 23, 59, 0, 0}},
    };
    for (const auto& t : times) {
        setting->SendData(SETTINGSEND_DATETIME, 0, reinterpret_cast<LPARAM>(&t.sent));
        SYSTEMTIME now = {};
        GetLocalTime(&now);
        EXPECT_EQ(std::vector<WORD>({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute}),
                  std::vector<WORD>({t.shown.wYear, t.shown.wMonth, t.shown.wDay, t.shown.wHour, t.shown.wMinute}))
            << t.sent.nYear << "-" << t.sent.nMonth << "-" << t.sent.nDay;
    }
}

// The processor's time zones: listed with the current one, a zone's time the
// local time moved by the difference of the offsets the names start with, a
// change making it current and the local time; a zone of no place or a
// refused change changes nothing.
TEST_F(HostStateTest, TheProcessorKeepsTimeZonesOnTheHostsClock) {
    CHostProcessor& processor = kit.Host().Processor();
    KVTTextList zones;
    std::u16string current;
    // The unit's zones from the start: one for each UTC offset it knows.
    ASSERT_TRUE(processor.RetrieveTimeDateOptionParam(&zones, &current));
    ASSERT_EQ(zones.size(), 33u);
    EXPECT_EQ(zones.front(), u"(GMT-12:00) International Date Line West");
    EXPECT_EQ(zones[8], u"(GMT-4:30) Caracas");
    EXPECT_EQ(zones[26], u"(GMT+08:00) Beijing");
    EXPECT_EQ(current, u"(GMT) London");
    zones.clear();
    std::string why;
    ASSERT_TRUE(processor.Set("zones", u"", why));
    EXPECT_FALSE(processor.RetrieveTimeDateOptionParam(&zones, &current)) << "no zones";
    ASSERT_TRUE(processor.Set("zones", u"(GMT) London|(GMT+05:45) Kathmandu|(GMT-4:30) Caracas|Nowhere", why));
    ASSERT_TRUE(processor.Set("zone", u"(GMT) London", why));
    EXPECT_FALSE(processor.Set("zonefails", u"2", why));
    ASSERT_TRUE(processor.RetrieveTimeDateOptionParam(&zones, &current));
    EXPECT_EQ(zones, (KVTTextList{u"(GMT) London", u"(GMT+05:45) Kathmandu", u"(GMT-4:30) Caracas", u"Nowhere"}));
    EXPECT_EQ(current, u"(GMT) London");

    // The virtual clock starts at 2026-01-01 08:00.
    const struct {
        int zone;
        WORD day, hour, minute;
    } zoneTimes[] = {{0, 1, 8, 0}, {1, 1, 13, 45}, {2, 1, 3, 30}, {3, 1, 8, 0}};
    for (const auto& z : zoneTimes) {
        SYSTEMTIME st = {};
        ASSERT_EQ(processor.GetTimeZoneTime(&st, z.zone), S_OK) << z.zone;
        EXPECT_EQ(std::vector<WORD>({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute}),
                  std::vector<WORD>({2026, 1, z.day, z.hour, z.minute}))
            << z.zone;
    }
    SYSTEMTIME result = {};
    EXPECT_NE(processor.GetTimeZoneTime(&result, 4), S_OK);
    EXPECT_EQ(processor.ChangeTimeZone(&result, -1, result), 1);
    EXPECT_EQ(result.wYear, 0) << "a refused change writes nothing";

    ASSERT_TRUE(processor.Set("zonefails", u"1", why));
    EXPECT_EQ(processor.ChangeTimeZone(&result, 1, result), 1);
    EXPECT_EQ(result.wYear, 0);
    ASSERT_TRUE(processor.Set("zonefails", u"0", why));
    ASSERT_EQ(processor.ChangeTimeZone(&result, 1, result), 0);
    EXPECT_EQ(std::vector<WORD>({result.wHour, result.wMinute}), std::vector<WORD>({13, 45}));
    SYSTEMTIME local = {};
    GetLocalTime(&local);
    EXPECT_EQ(std::vector<WORD>({local.wHour, local.wMinute}), std::vector<WORD>({13, 45}));
    ASSERT_TRUE(processor.RetrieveTimeDateOptionParam(&zones, &current));
    EXPECT_EQ(current, u"(GMT+05:45) Kathmandu");
    // London is now 5:45 behind the host's clock.
    ASSERT_EQ(processor.GetTimeZoneTime(&result, 0), S_OK);
    EXPECT_EQ(std::vector<WORD>({result.wHour, result.wMinute}), std::vector<WORD>({8, 0}));
    const std::vector<std::u16string> requests = processor.Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), u"ChangeTimeZone 1"), 2);
}

// A release reaches the page that held the touch as WM_LBUTTONUP too: the
// tri-colour light page picks the palette cell under it, and the settings
// device keeps it.
TEST_F(HostStateTest, AReleaseAlsoReachesTheDefWindowProcOfThePageThatHeldTheTouch) {
    RegisterHostDevices();
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingTriColorLight.KSkin"}));
    ASSERT_NE(kit.Load(u"SystemSetupView.dll", 10), nullptr);
    kit.Host().Pump();
    kit.Host().TouchDown(600, 200);
    kit.Host().TouchUp(600, 200);
    kit.Host().Pump();
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("settings");
    ASSERT_TRUE(device);
    long long column = -1, row = -1;
    ASSERT_TRUE(device->GetField("lightcolumn", column) && device->GetField("lightrow", row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 2);
}

// A record event line reaches the parsers of a class when its message
// declares the item, and is refused when the record is short.
TEST_F(HostStateTest, RecordEventsOfTheParsersMessagesFollowTheirDeclarations) {
    RegisterHostDevices();
    g_deviceEvents.clear();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    std::string line = "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAAFE 546 hex " + std::string(112, '0') + "\n";
    EXPECT_EQ(kit.RunScript(line), 0);
    EXPECT_EQ(kit.RunScript("event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAAFE 546 hex 0000\n"), 1);
    EXPECT_EQ(kit.RunScript("event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA906 48 3\n"), 0);  // no parser bound
    ASSERT_EQ(g_deviceEvents.size(), 1u);
    EXPECT_EQ(g_deviceEvents[0].bytes, std::vector<BYTE>(sizeof(MCUOUTTEMPINFO), 0));
}

TEST_F(HostStateTest, TheProcessorAnswersItsStateAndRefusesWhatItCannotTake) {
    CHostProcessor& processor = kit.Host().Processor();
    std::string why;
    ASSERT_TRUE(processor.Set("runstate", u"1", why));
    ASSERT_TRUE(processor.Set("navitype", u"0x2", why));
    ASSERT_TRUE(processor.Set("navipath", u"\\StorageCard\\Navi\\Navi.exe", why));
    ASSERT_TRUE(processor.Set("navitext", std::u16string(300, u'x'), why));
    EXPECT_EQ(processor.GetRunState(), 1);
    int type = 0;
    WCHAR path[MAX_PATH], text[256];
    ASSERT_EQ(processor.GetNaviPath(&type, path, text), S_OK);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(std::u16string(path), u"\\StorageCard\\Navi\\Navi.exe");
    EXPECT_EQ(std::u16string(text), std::u16string(255, u'x'));  // cut to its buffer

    EXPECT_FALSE(processor.Set("runstate", u"yes", why));
    EXPECT_EQ(why, "processor field runstate takes a number, not 'yes'");
    EXPECT_FALSE(processor.Set("speed", u"1", why));
    EXPECT_NE(why.find("the processor has no field speed"), std::string::npos);
    EXPECT_EQ(processor.GetRunState(), 1);
}

// A page's worker thread calls RunNaviSoft: it blocks until the test releases
// it with a result; later calls return that result at once.
TEST_F(HostStateTest, RunNaviSoftBlocksUntilTheTestReleasesItWithItsResult) {
    CHostProcessor& processor = kit.Host().Processor();
    processor.HoldNaviSoft();
    std::atomic<int> result{-1};
    std::thread worker([&] { result = processor.RunNaviSoft(); });
    while (processor.BlockedNaviSoftCalls() == 0) std::this_thread::yield();
    EXPECT_EQ(result, -1);
    processor.ReleaseNaviSoft(10);
    worker.join();
    EXPECT_EQ(result, 10);
    EXPECT_EQ(processor.BlockedNaviSoftCalls(), 0);
    EXPECT_EQ(processor.RunNaviSoft(), 10);
    EXPECT_EQ(processor.Requests(), (std::vector<std::u16string>{u"RunNaviSoft", u"RunNaviSoft"}));
}

TEST_F(HostStateTest, TheProcessorCanWithholdItsFurtherInterfaces) {
    CHostProcessor& processor = kit.Host().Processor();
    processor.Withhold(IID_IKVTRunState);
    plat::ComPtr<IKVTRunState> runState;
    EXPECT_EQ(processor.QueryInterface(IID_IKVTRunState, runState.PutVoid()), E_NOINTERFACE);
    EXPECT_FALSE(runState);
    plat::ComPtr<IKVTPageNotify> notify;
    EXPECT_EQ(processor.QueryInterface(IID_IKVTPageNotify, notify.PutVoid()), S_OK);
    processor.Withhold(IID_IKVTPageNotify);
    notify.Reset();
    EXPECT_EQ(processor.QueryInterface(IID_IKVTPageNotify, notify.PutVoid()), E_NOINTERFACE);
    processor.Withhold(IID_IKVTRunState, false);
    EXPECT_EQ(processor.QueryInterface(IID_IKVTRunState, runState.PutVoid()), S_OK);
}

// A simulated program: its start opens its window once and raises it later.
TEST_F(HostStateTest, AStartedProgramOpensItsSimulatedWindowOrRaisesIt) {
    CHostProcessor& processor = kit.Host().Processor();
    const std::u16string recorder = u"\\StorageCard\\XCWY\\S3App.exe";
    processor.SetProgramWindow(recorder, u"S3Main");
    processor.StartProgram(u"\\StorageCard\\Other.exe");
    EXPECT_EQ(FindWindowW(nullptr, u"S3Main"), nullptr);

    processor.StartProgram(u"\\storagecard\\xcwy\\s3app.EXE");
    HWND window = FindWindowW(nullptr, u"S3Main");
    ASSERT_NE(window, nullptr);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    WCHAR program[MAX_PATH];
    ASSERT_NE(GetProcessFileNameW(process, program, MAX_PATH), 0u);
    EXPECT_EQ(std::u16string(program), u"\\storagecard\\xcwy\\s3app.EXE");
    EXPECT_EQ(GetForegroundWindow(), window);

    SetForegroundWindow(kit.Host().Window());
    processor.StartProgram(recorder.c_str());
    EXPECT_EQ(GetForegroundWindow(), window) << "raised, not opened again";
    EXPECT_EQ(GetWindow(window, GW_HWNDPREV), nullptr);
    EXPECT_EQ(processor.Requests().size(), 3u);
}

// Item 257, the 3G state, starts at 0 and answers the request command.
TEST_F(HostStateTest, TheRequestCommandAnswersThe3GState) {
    comm().SendCommCmd(COMMCMD_REQUESTINFO, WPARAM_COMM_3GCONNCECT, 0);
    kit.Host().Pump();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].code, static_cast<UINT>(WPARAM_COMM_3GCONNCECT));
    EXPECT_EQ(first[0].lParam, 0);
    EXPECT_TRUE(comm().SetItem(WPARAM_COMM_3GCONNCECT, 1));
    comm().SendCommCmd(COMMCMD_REQUESTINFO, WPARAM_COMM_3GCONNCECT, 0);
    kit.Host().Pump();
    EXPECT_EQ(first.back().lParam, 1);
}

// ---- The Bluetooth device's call lists, music state and settings.

// A Bluetooth report as "code value", a text as "code text", a list row as
// "9 list/index".
std::vector<std::string> g_btReports;
LRESULT TakeBtReport(UINT msg, UINT code, LPARAM lParam, void*) {
    if (msg != WM_KVTBLUETOOTHINFO) return 0;
    std::string value = std::to_string(lParam);
    if (code == WPARAM_BT_LISTITEM) {
        const auto* row = reinterpret_cast<const BtListItem*>(lParam);
        value = std::to_string(row->m_CurList) + "/" + std::to_string(row->m_uIndex);
    } else if (code == WPARAM_BT_DEVICENAME || code == WPARAM_BT_PINCODE || code == WPARAM_BT_MODULETEXT ||
               code == WPARAM_BT_DAILNUM) {
        const std::u16string text(reinterpret_cast<const char16_t*>(lParam));
        value = std::string(text.begin(), text.end());
    }
    g_btReports.push_back(std::to_string(code) + " " + value);
    return 0;
}

// The call log page shown: the three lists as one load, the dialled calls
// last; keys 160-163 toggle the music; the switches and the gain follow
// their keys; the editor types into the device name and the PIN code (four
// digits at most) and takes the text on the done key.
TEST_F(HostStateTest, TheBluetoothDeviceServesTheCallLogMusicAndSettings) {
    RegisterHostDevices();
    plat::ComPtr<IBluetooth> bluetooth;
    ASSERT_TRUE(CreateComObject(bluetooth.PutVoid(), nullptr, nullptr, &CLSID_KVTBluetooth, &IID_IBluetooth));
    plat::ComPtr<IKVTEventSource> events;
    bluetooth->QueryInterface(IID_IKVTEventSource, events.PutVoid());
    ASSERT_TRUE(events);
    events->RegisterCallBack(0, &TakeBtReport, nullptr);
    auto run = [&](const std::function<void()>& action) {
        g_btReports.clear();
        action();
        kit.Host().Pump();
        return g_btReports;
    };
    ASSERT_EQ(kit.RunScript("set bluetooth received 2\nset bluetooth missed 1\nset bluetooth dialled 3\n"), 0);
    EXPECT_EQ(run([&] { bluetooth->SetCurSubPage(6); }),
              (std::vector<std::string>{"36 1", "27 4", "9 4/1", "9 4/2", "27 5", "9 5/1", "27 3", "9 3/1", "9 3/2",
                                        "9 3/3", "25 0", "36 0"}));
    EXPECT_EQ(run([&] {
                  for (UINT key : {160u, 163u, 13u, 14u, 20u, 219u, 218u}) bluetooth->OnKeyDown(key);
              }),
              (std::vector<std::string>{"14 3", "14 2", "11 0", "12 1", "29 1", "18 0", "241 2"}));

    EXPECT_EQ(run([&] {
                  bluetooth->OnKeyDown(11);
                  for (int i = 0; i < 3; ++i) bluetooth->SendCmd(212);
                  bluetooth->OnKeyDown(186 + 1);  // b, lower case now
                  bluetooth->OnKeyDown(214);
                  bluetooth->OnKeyDown(176 + 2);
                  bluetooth->OnKeyDown(18);
              }),
              (std::vector<std::string>{"10 1", "26 KVT Car Kit", "26 KVT Car Ki", "26 KVT Car K", "26 KVT Car ",
                                        "26 KVT Car b", "26 KVT Car b ", "26 KVT Car b 2", "10 0", "5 KVT Car b 2"}));
    EXPECT_EQ(run([&] {
                  bluetooth->OnKeyDown(12);
                  bluetooth->SendCmd(213);
                  for (UINT key : {186u, 176u + 7, 176u + 1, 176u + 2, 176u + 3, 176u + 4}) bluetooth->OnKeyDown(key);
                  bluetooth->OnKeyDown(18);
              }),
              (std::vector<std::string>{"10 1", "26 ", "26 ", "26 7", "26 71", "26 712", "26 7123", "10 0",
                                        "6 7123"}));  // the PIN typed anew: its editor opens empty
    // Outside the editor the typing keys and the delete commands do nothing.
    EXPECT_EQ(run([&] {
                  bluetooth->OnKeyDown(186);
                  bluetooth->SendCmd(212);
                  bluetooth->OnKeyDown(18);
              }),
              std::vector<std::string>{});
    events->UnregisterCallBack(0, &TakeBtReport, nullptr);
}

// The dial page's keys type the number the device says; its call key calls
// only once a number is typed, its hang-up key only ends a call. The
// telematics service's one key (of the parser its page registered with)
// ends a call being set up and sets one up otherwise, whatever sub page the
// hands-free told last; another page's key 3 of a parser that told no sub
// page (the hands-free container's) only hangs up.
TEST_F(HostStateTest, TheBluetoothDeviceDialsTheNumberTypedAndHangsUp) {
    RegisterHostDevices();
    CKVTPage servicePage, handsFreePage;
    servicePage.m_uPageID = 26;
    handsFreePage.m_uPageID = 13;
    auto bind = [](plat::ComPtr<IBluetooth>& parser, CKVTPage* page) {
        ASSERT_TRUE(CreateComObject(parser.PutVoid(), nullptr, nullptr, &CLSID_KVTBluetooth, &IID_IBluetooth));
        plat::ComPtr<IKVTEventSource> events;
        parser->QueryInterface(IID_IKVTEventSource, events.PutVoid());
        ASSERT_TRUE(events);
        events->RegisterCallBack(0, &TakeBtReport, nullptr);
        if (page) events->RegisterCallBack(0, &CKVTPage::OnMcuEventCallBack, page);
    };
    plat::ComPtr<IBluetooth> dial, service, container;
    bind(dial, nullptr);
    bind(service, &servicePage);
    bind(container, &handsFreePage);
    // The state and number reports, each once (each of the three parsers
    // reports them).
    auto run = [&](const std::function<void()>& action, DWORD ms = 0) {
        g_btReports.clear();
        action();
        kit.Advance(ms);
        kit.Host().Pump();
        std::vector<std::string> once;
        for (size_t i = 0; i < g_btReports.size(); i += 3)
            if (g_btReports[i].rfind("2 ", 0) == 0 || g_btReports[i].rfind("4 ", 0) == 0) once.push_back(g_btReports[i]);
        return once;
    };
    // The number of the call the phone holds: the one typed, the service's.
    const std::string party = "4 109", serviceNumber = "4 0800 835 7600";
    dial->SetCurSubPage(2);
    EXPECT_EQ(run([&] { dial->OnKeyDown(3); }), std::vector<std::string>{});  // no call: nothing
    // No number typed: the last number dialled again (the phone's own first).
    EXPECT_EQ(run([&] { dial->OnKeyDown(1); }), (std::vector<std::string>{"4 +49 170 1518", "2 3"}));
    EXPECT_EQ(run([&] { dial->OnKeyDown(3); }), (std::vector<std::string>{"4 ", "2 2", "4 "}));
    EXPECT_EQ(run([&] {
                  dial->OnKeyDown(177);
                  dial->SendCmd(176);
                  dial->OnKeyDown(217);
                  dial->SendCmd(212);
                  dial->OnKeyDown(185);
              }),
              (std::vector<std::string>{"4 1", "4 10", "4 10#", "4 10", "4 109"}));
    EXPECT_EQ(run([&] { dial->OnKeyDown(1); }, 2500), (std::vector<std::string>{party, "2 3", "2 5"}));
    EXPECT_EQ(run([&] { dial->OnKeyDown(3); }), (std::vector<std::string>{"4 109", "2 2", "4 "}));
    EXPECT_EQ(run([&] {
                  for (int i = 0; i < 20; ++i) dial->OnKeyDown(177);
              }).size(),
              16u);  // 16 characters at most
    EXPECT_EQ(run([&] { dial->SendCmd(213); }), std::vector<std::string>{"4 "});
    // The hands-free container's parser tells no sub page: its key 3 only
    // hangs up, whichever sub page was told.
    for (UINT subPage : {2u, 5u}) {
        dial->SetCurSubPage(subPage);
        EXPECT_EQ(run([&] { container->OnKeyDown(3); }), std::vector<std::string>{}) << subPage;
    }
    // The service's key sets a call up though the dial page was told last.
    dial->SetCurSubPage(2);
    EXPECT_EQ(run([&] { service->OnKeyDown(3); }), (std::vector<std::string>{serviceNumber, "2 3"}));
    EXPECT_EQ(run([&] { service->OnKeyDown(3); }), (std::vector<std::string>{"4 ", "2 2", "4 "}));
    EXPECT_EQ(run([&] { service->OnKeyDown(3); }, 2500), (std::vector<std::string>{serviceNumber, "2 3", "2 5"}));
    // From the call screen's start panel, the call going on: a new call.
    EXPECT_EQ(run([&] { service->OnKeyDown(3); }),
              (std::vector<std::string>{"4 ", "2 2", "4 ", serviceNumber, "2 3"}));
}

// The microcontroller's vehicle alert records follow their fields; the
// volume style a page sends becomes the device's.
TEST_F(HostStateTest, TheMicrocontrollersAlertRecordsFollowTheirFields) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    ASSERT_EQ(kit.RunScript("set mcu doors 0x22\nset mcu tyrelow 0x1\nset mcu tyrehigh 0x4\nset mcu warnkind 7\n"
                            "set mcu warntext 5\n"),
              0);
    kit.Host().Pump();
    g_deviceEvents.clear();
    for (UINT code : {WPARAM_MCUCOMM_DOORINFO, WPARAM_MCUCOMM_TIRETIP, WPARAM_MCUCOMM_WARNINGTIP})
        mcu->RequestInfo(code);
    CARVOLSTYLE sent = {{0, 1, 1, 0}, {9}};
    mcu->SendData(WPARAM_MCUCOMM_VOLSTYLE, reinterpret_cast<WPARAM>(&sent), sizeof(sent));
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 4u);
    auto record = [](const DeviceEvent& event, auto& out) {
        ASSERT_EQ(event.bytes.size(), sizeof(out));
        std::memcpy(&out, event.bytes.data(), sizeof(out));
    };
    CARALLDOORINFO doors;
    record(g_deviceEvents[0], doors);
    for (int i = 0; i < CARDOOR_PAIRS; ++i) {
        const int32_t open = i == 1 || i == 5;
        EXPECT_EQ(doors.pairs[i].nFirst, open) << i;
        EXPECT_EQ(doors.pairs[i].nSecond, open) << i;
    }
    CARTIRETIPINFO tyres;
    record(g_deviceEvents[1], tyres);
    const BYTE pairs[CARTIRE_TYRES][2] = {{0, 0}, {1, 1}, {1, 0}, {1, 1}};  // low, fine, high, fine
    for (int t = 0; t < CARTIRE_TYRES; ++t) {
        EXPECT_EQ(tyres.byTyre[t][0], pairs[t][0]) << t;
        EXPECT_EQ(tyres.byTyre[t][1], pairs[t][1]) << t;
    }
    CARWARNINGTIPINFO warning;
    record(g_deviceEvents[2], warning);
    EXPECT_EQ(warning.byKind, 7);
    EXPECT_EQ(warning.nText, 5);
    EXPECT_EQ(warning.nLanguageFile, 1);
    EXPECT_EQ(warning.nSkinFile, 1);
    CARVOLSTYLE style;
    record(g_deviceEvents[3], style);  // told to the pages as the field changed
    EXPECT_EQ(g_deviceEvents[3].code, static_cast<UINT>(WPARAM_MCUCOMM_VOLSTYLE));
    EXPECT_EQ(std::vector<BYTE>(style.byOption, style.byOption + 4), (std::vector<BYTE>{0, 1, 1, 0}));
}

// The alert tips' items answer what was asked: item 500 a record for each
// kind the microcontroller's last tip request shows (the door tip's text is
// the door's, never the tyres'), the gas-station buttons and the text; the
// voice link its tip; the tyre to mark the one whose id was answered last.
TEST_F(HostStateTest, TheAlertAndTyreDevicesAnswerWhatWasAsked) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    auto sync = BindDevice<IKVTSync>(CLSID_CKVTSyncParser, IID_IKVTSync);
    auto tyre = BindDevice<IKVTTirePres>(CLSID_KVTTirePresParser, IID_IKVTTirePres);
    ASSERT_TRUE(mcu && sync && tyre);
    auto warnings = [&](const std::string& tips) {
        g_deviceEvents.clear();
        EXPECT_EQ(kit.RunScript("event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex " + tips + "\n"), 0);
        g_deviceEvents.clear();
        mcu->RequestInfo(WPARAM_MCUCOMM_WARNINGTIP);
        kit.Host().Pump();
        std::vector<std::pair<int, int>> kindTexts;
        for (const DeviceEvent& event : g_deviceEvents) {
            CARWARNINGTIPINFO warning = {};
            if (event.code != WPARAM_MCUCOMM_WARNINGTIP || event.bytes.size() != sizeof(warning)) continue;
            std::memcpy(&warning, event.bytes.data(), sizeof(warning));
            kindTexts.emplace_back(warning.byKind, warning.nText);
        }
        std::sort(kindTexts.begin(), kindTexts.end());
        return kindTexts;
    };
    // Shown flags, then kinds, of the three positions.
    EXPECT_EQ(warnings("01000000 00000000 00000000 07000000 00000000 00000000"),
              (std::vector<std::pair<int, int>>{{7, 0}}));  // "Door open"
    EXPECT_EQ(warnings("01000000 01000000 01000000 06000000 0D000000 16000000"),
              (std::vector<std::pair<int, int>>{{6, 3}, {13, 3}, {22, 7}}));  // kind 13 from the fields
    EXPECT_EQ(warnings("01000000 01000000 00000000 15000000 02000000 0E000000"),
              (std::vector<std::pair<int, int>>{{21, 11}}));  // a climate tip has no texts
    EXPECT_EQ(warnings("00000000 00000000 00000000 07000000 00000000 00000000"),
              (std::vector<std::pair<int, int>>{{13, 3}}));  // none shown: the fields' kind

    g_deviceEvents.clear();
    mcu->RequestInfo(WPARAM_MCUCOMM_GASSTATION);
    mcu->RequestInfo(WPARAM_MCUCOMM_MCUCTROLTEXT);
    sync->RequestInfo(WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, 0);
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 3u);
    CARGASSTATIONINFO gas = {};
    ASSERT_EQ(g_deviceEvents[0].bytes.size(), sizeof(gas));
    std::memcpy(&gas, g_deviceEvents[0].bytes.data(), sizeof(gas));
    EXPECT_TRUE(gas.bListOffered && gas.bListEnabled);
    EXPECT_FALSE(g_deviceEvents[1].bytes.empty());
    SYNCTIPWINDOWINFO voice = {};
    ASSERT_EQ(g_deviceEvents[2].bytes.size(), sizeof(voice));
    std::memcpy(&voice, g_deviceEvents[2].bytes.data(), sizeof(voice));
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) EXPECT_NE(voice.szText[i][0], 0) << i;
    for (int i = 0; i < SYNC_TIP_KEYS; ++i) EXPECT_EQ(voice.bShowKey[i], 1) << i;

    for (UINT uLast : {WPARAM_TIRE_SENSORID4, WPARAM_TIRE_SENSORID2}) {
        tyre->RequestInfo(WPARAM_TIRE_SENSORID1, 0);
        tyre->RequestInfo(uLast, 0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        tyre->RequestInfo(WPARAM_TIRE_SENSORRESET, 0);
        kit.Host().Pump();
        ASSERT_EQ(g_deviceEvents.size(), 1u);
        EXPECT_EQ(g_deviceEvents[0].value, static_cast<LPARAM>(uLast - WPARAM_TIRE_SENSORID1 + 1));
    }
}

// The script line of a tip request of every position from the
// microcontroller's parser objects: the shown flags and kinds of positions
// 0-2.
std::string TipRequestLine(const std::vector<int32_t>& shown, const std::vector<int32_t>& kinds) {
    char line[200];
    std::snprintf(line, sizeof(line),
                  "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex %02X000000 %02X000000 %02X000000 "
                  "%02X000000 %02X000000 %02X000000\n",
                  shown.at(0), shown.at(1), shown.at(2), kinds.at(0), kinds.at(1), kinds.at(2));
    return line;
}

// The tips that ask the driver go only when the car takes them down: each
// key those tips send, pressed while a tip request shows its kinds, and the
// tip request of every position the car answers with at the next pump (the
// shown flags; none: the key is only recorded). One key takes one tip down,
// the one on top, which the person saw. The gas stations' list is
// told in the debug output.
TEST_F(HostStateTest, TheCarAnswersTheKeysOfTheTipsThatAskTheDriver) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    using Shown = std::vector<int32_t>;
    struct Case {
        const char* what;
        Shown shown, kinds;  // of positions 0-2
        UINT key;
        Shown after;  // the shown flags the car sends; empty: no request
        bool said;
    };
    const Case cases[] = {
        {"gas stations, OK", {1, 0, 0}, {20, 0, 0}, 1, {0, 0, 0}, false},
        {"gas stations, the list", {1, 0, 0}, {20, 0, 0}, 65, {0, 0, 0}, true},
        {"gas stations have no Cancel", {1, 0, 0}, {20, 0, 0}, 2, {}, false},
        {"question, OK", {1, 0, 0}, {21, 0, 0}, 1, {0, 0, 0}, false},
        {"question, Cancel", {1, 0, 0}, {21, 0, 0}, 2, {0, 0, 0}, false},
        {"message, OK", {1, 0, 0}, {22, 0, 0}, 1, {0, 0, 0}, false},
        {"message has no Cancel", {1, 0, 0}, {22, 0, 0}, 2, {}, false},
        {"new message, OK", {1, 0, 0}, {24, 0, 0}, 1, {0, 0, 0}, false},
        {"new message, Cancel", {1, 0, 0}, {24, 0, 0}, 2, {0, 0, 0}, false},
        {"message status, OK", {1, 0, 0}, {25, 0, 0}, 1, {0, 0, 0}, false},
        {"message status has no Cancel", {1, 0, 0}, {25, 0, 0}, 2, {}, false},
        {"a warning takes no key", {1, 0, 0}, {13, 0, 0}, 1, {}, false},
        {"the list of a tip that is hidden", {0, 0, 0}, {20, 0, 0}, 65, {}, false},
        {"the other positions stay", {1, 1, 1}, {13, 21, 2}, 2, {1, 0, 1}, false},
        {"only the tip on top of two that take the key", {1, 1, 0}, {22, 25, 0}, 1, {1, 0, 0}, false},
        {"a question under a message stays for its own OK", {1, 1, 0}, {21, 22, 0}, 1, {1, 0, 0}, false},
        {"the tip on top of those that take the key", {1, 1, 0}, {22, 13, 0}, 1, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(TipRequestLine(c.shown, c.kinds)), 0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        PlatClearDebugLog();
        mcu->OnKeyDown(c.key);
        EXPECT_TRUE(g_deviceEvents.empty()) << "an answer inside the call";
        kit.Host().Pump();
        std::vector<TIPSHOWINFO> requests;
        for (const DeviceEvent& event : g_deviceEvents) {
            if (event.msg != WM_KVTCANBUSTIPINFO) continue;
            EXPECT_EQ(event.code, static_cast<UINT>(WPARAM_CANBUSTIP_ALL));
            TIPSHOWINFO tips = {};
            ASSERT_EQ(event.bytes.size(), sizeof(tips));
            std::memcpy(&tips, event.bytes.data(), sizeof(tips));
            requests.push_back(tips);
        }
        if (c.after.empty()) {
            EXPECT_TRUE(requests.empty());
        } else {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(Shown(requests[0].m_bShow, requests[0].m_bShow + TIP_SLOTS), c.after);
            EXPECT_EQ(Shown(requests[0].m_nType, requests[0].m_nType + TIP_SLOTS), c.kinds) << "the kinds kept";
        }
        EXPECT_EQ(PlatDebugLogContains(u"gas-station list"), c.said);
    }
}

// The tyre tip's text says the tyres' state: the warning while a tyre is
// low or high, the all-clear text of table 1 while none is.
TEST_F(HostStateTest, TheTyreTipsTextFollowsTheTyres) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    ASSERT_EQ(kit.RunScript("event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex 01000000 00000000 00000000 "
                            "06000000 00000000 00000000\n"),
              0);
    const struct {
        int low, high, text;
    } cases[] = {{0, 0, 14}, {0x2, 0, 3}, {0, 0x8, 3}, {0xF, 0xF, 3}};
    for (const auto& c : cases) {
        ASSERT_EQ(kit.RunScript("set mcu tyrelow " + std::to_string(c.low) + "\nset mcu tyrehigh " +
                                std::to_string(c.high) + "\n"),
                  0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        mcu->RequestInfo(WPARAM_MCUCOMM_WARNINGTIP);
        kit.Host().Pump();
        ASSERT_EQ(g_deviceEvents.size(), 1u);
        CARWARNINGTIPINFO warning = {};
        ASSERT_EQ(g_deviceEvents[0].bytes.size(), sizeof(warning));
        std::memcpy(&warning, g_deviceEvents[0].bytes.data(), sizeof(warning));
        EXPECT_EQ(warning.byKind, 6);
        EXPECT_EQ(warning.nText, c.text) << c.low << " " << c.high;
    }
}

// The unit page's choices are the car's units: each key on the unit page
// (sub page 12) changes the unit fields of the fuel and trip, driving data
// and maintenance records as they are sent; metric at first.
TEST_F(HostStateTest, TheUnitPagesChoicesReachTheRecordsWithUnits) {
    RegisterHostDevices();
    auto canbus = BindDevice<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    ASSERT_TRUE(canbus);
    constexpr UINT kDistance = 0, kConsumption = 1, kSpeed = 5;
    struct Units {
        int32_t fuel, dist, speed;           // fuel and trip
        int driveDist, driveSpeed, driveUse;  // driving data
        int serviceDist;                      // maintenance
        bool operator==(const Units& o) const {
            return std::memcmp(this, &o, sizeof(*this)) == 0;
        }
    };
    auto units = [&] {
        kit.Host().Pump();  // the unit record a key sent
        g_deviceEvents.clear();
        for (UINT code : {WPARAM_CANBUS_OILINFO, WPARAM_CANBUS_DRIVERDATAINFO, WPARAM_CANBUS_MAINTAININFO})
            canbus->RequestInfo(code, 0);
        kit.Host().Pump();
        Units u = {};
        for (const DeviceEvent& event : g_deviceEvents) {
            if (event.code == WPARAM_CANBUS_OILINFO && event.bytes.size() == sizeof(CAROILROADLICHENGINFOEX)) {
                CAROILROADLICHENGINFOEX info;
                std::memcpy(&info, event.bytes.data(), sizeof(info));
                u.fuel = info.nFuelUnit, u.dist = info.nDistUnit, u.speed = info.nSpeedUnit;
            } else if (event.code == WPARAM_CANBUS_DRIVERDATAINFO && event.bytes.size() == sizeof(CARDRIVERDATAINFO)) {
                CARDRIVERDATAINFO info;
                std::memcpy(&info, event.bytes.data(), sizeof(info));
                u.driveDist = info.byUnitA, u.driveSpeed = info.byUnitB, u.driveUse = info.byConsumptionUnit;
            } else if (event.code == WPARAM_CANBUS_MAINTAININFO && event.bytes.size() == sizeof(CARMAINTAININFO)) {
                CARMAINTAININFO info;
                std::memcpy(&info, event.bytes.data(), sizeof(info));
                u.serviceDist = info.byDistanceUnit;
            } else {
                ADD_FAILURE() << "item " << event.code << " of " << event.bytes.size() << " bytes";
            }
        }
        return u;
    };
    const struct {
        const char* what;
        UINT key;  // 0: none
        Units after;
    } steps[] = {
        {"metric at first", 0, {0, 0, 0, 0, 0, 0, 0}},
        {"mile", KEY_CANBUS_PLUS + kDistance, {0, 1, 0, 1, 0, 0, 1}},
        {"nmi: the fuel record has no such unit", KEY_CANBUS_PLUS + kDistance, {0, 0, 0, 2, 0, 0, 2}},
        {"mpg", KEY_CANBUS_PLUS + kConsumption, {1, 0, 0, 2, 0, 1, 2}},
        {"kWh/100km", KEY_CANBUS_PLUS + kConsumption, {0, 0, 0, 2, 0, 4, 2}},
        {"mph", KEY_CANBUS_PLUS + kSpeed, {0, 0, 1, 2, 1, 4, 2}},
        {"back to mile", KEY_CANBUS_MINUS + kDistance, {0, 1, 1, 1, 1, 4, 1}},
    };
    for (const auto& step : steps) {
        if (step.key) canbus->OnKeyDown(12, step.key);
        const Units u = units();
        EXPECT_TRUE(u == step.after) << step.what << ": " << u.fuel << u.dist << u.speed << " " << u.driveDist
                                     << u.driveSpeed << u.driveUse << " " << u.serviceDist;
    }
}

// ---- The language page's services and the steering-wheel key learning.

// The processor's languages: the list with its countries and the current one,
// set by fields; SetLanguage makes a language of the list current and the
// host reports its position as item 16 at the next pump.
TEST_F(HostStateTest, TheProcessorKeepsTheLanguagesAndReportsAChange) {
    CHostProcessor& processor = kit.Host().Processor();
    plat::ComPtr<IKVTLangInfo> langInfo;
    ASSERT_EQ(processor.QueryInterface(IID_IKVTLangInfo, langInfo.PutVoid()), S_OK);
    KVTTextList names, countries;
    WCHAR current[MAX_PATH] = {};
    langInfo->GetLanguageList(&names, current, &countries);
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(countries.size(), names.size());
    EXPECT_EQ(std::u16string(current), u"English");

    EXPECT_EQ(kit.RunScript("processor languages English|Deutsch|Francais\nprocessor countries UK|Germany\n"
                            "processor language Deutsch\n"),
              0);
    names.clear();
    countries.clear();
    langInfo->GetLanguageList(&names, current, &countries);
    EXPECT_EQ(names, (KVTTextList{u"English", u"Deutsch", u"Francais"}));
    EXPECT_EQ(countries, (KVTTextList{u"UK", u"Germany"}));
    EXPECT_EQ(std::u16string(current), u"Deutsch");

    const struct {
        const char16_t* name;
        HRESULT result;
        const char16_t* current;
        LPARAM reported;  // item 16 after the next pump
    } cases[] = {
        {u"francais", S_OK, u"Francais", 2},
        {u"Klingon", E_INVALIDARG, u"Francais", 2},
        {u"ENGLISH", S_OK, u"English", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(processor.SetLanguage(c.name), c.result) << PlatToUtf8(c.name);
        kit.Host().Pump();
        WCHAR name[KVT_LANGUAGE_NAME_SIZE] = {};
        names.clear();
        processor.GetLanguage(&names, name);
        EXPECT_EQ(std::u16string(name), c.current) << PlatToUtf8(c.name);
        KVTItem item;
        ASSERT_TRUE(kit.Host().Comm().GetItem(WPARAM_COMM_LANGUAGE, item));
        EXPECT_EQ(item.Param(), c.reported) << PlatToUtf8(c.name);
    }
    processor.Withhold(IID_IKVTLangInfo);
    langInfo.Reset();
    EXPECT_EQ(processor.QueryInterface(IID_IKVTLangInfo, langInfo.PutVoid()), E_NOINTERFACE);
}

// The control manager finds an image of a skin package by its name.
TEST_F(HostStateTest, TheControlManagerFindsImagesByName) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"guoqi.KSkin"}));
    plat::ComPtr<IKVTSkinIndex> skinIndex;
    ASSERT_EQ(kit.Host().CtrlManager().QueryInterface(IID_IKVTSkinIndex, skinIndex.PutVoid()), S_OK);
    WCHAR flags[MAX_PATH] = {}, missing[MAX_PATH] = {};
    ASSERT_NE(GetAppPath(flags, MAX_PATH, u"guoqi.KSkin"), 0);
    ASSERT_NE(GetAppPath(missing, MAX_PATH, u"Missing.KSkin"), 0);
    EXPECT_EQ(skinIndex->GetImageIndex(flags, u"France", 0), 2);
    EXPECT_EQ(skinIndex->GetImageIndex(flags, u"Portugal", 0), 6);
    EXPECT_EQ(skinIndex->GetImageIndex(flags, u"Atlantis", 0), -1);
    EXPECT_EQ(skinIndex->GetImageIndex(missing, u"France", 0), -1);
    EXPECT_EQ(skinIndex->GetImageIndex(flags, nullptr, 0), -1);
}

// The settings device's wheel keys: read at once; key 22 starts learning, a
// wheel key then runs the learning states and marks the key, key 23 stops,
// key 45 forgets every key; keys 30-33 from another page's binding (the
// display page's rows) step the video rows.
TEST_F(HostStateTest, TheSettingsDeviceRunsTheWheelKeyLearning) {
    RegisterHostDevices();
    SettingsParser bound = BindSettings();
    ASSERT_TRUE(bound.setting);
    ASSERT_TRUE(bound.settingEx);
    stFXPBtnsStatus keys = {};
    keys.nExtra = 9;
    ASSERT_TRUE(bound.settingEx->ReadData(SETTINGDATA_WHEELKEYS, &keys, sizeof keys));
    EXPECT_EQ(keys.nExtra, 0);
    stFXPModeInfo mode = {};
    mode.nMode = -1;
    ASSERT_TRUE(bound.settingEx->ReadData(SETTINGDATA_WHEELMODE, &mode, sizeof mode));
    EXPECT_EQ(mode.nMode, 0);
    int32_t extra = 5;
    EXPECT_TRUE(bound.settingEx->ReadData(SETTINGDATA_WHEELEXTRA, &extra, sizeof extra));
    EXPECT_EQ(extra, 0);

    // The codes and first bytes (a state, a mode's or a key's field) of the
    // device's reports after an action.
    const auto reports = [&](const std::function<void()>& act) {
        g_deviceEvents.clear();
        act();
        kit.Host().Pump();
        std::vector<std::pair<UINT, int>> seen;
        for (const DeviceEvent& e : g_deviceEvents) {
            int32_t first = 0;
            if (e.code == WPARAM_SETTING_WHEELLEARN) first = e.bytes.at(0);
            else if (e.code == WPARAM_SETTING_WHEELMODE) std::memcpy(&first, e.bytes.data() + 28, 4);
            else if (e.code == WPARAM_SETTING_WHEELKEYS) std::memcpy(&first, e.bytes.data() + 12, 4);
            seen.push_back({e.code, first});
        }
        return seen;
    };
    using Seen = std::vector<std::pair<UINT, int>>;
    const UINT learn = WPARAM_SETTING_WHEELLEARN, wheelMode = WPARAM_SETTING_WHEELMODE;
    const UINT wheelKeys = WPARAM_SETTING_WHEELKEYS;
    EXPECT_EQ(reports([&] { bound.setting->OnKeyDown(22); }), (Seen{{wheelMode, 1}, {learn, 1}}));
    Seen run;
    for (int s = 1; s <= 10; ++s) run.push_back({learn, s});
    run.push_back({wheelKeys, 1});  // key 27: field 3
    EXPECT_EQ(reports([&] { bound.setting->OnKeyDown(27); }), run);
    EXPECT_EQ(reports([&] { bound.setting->OnKeyDown(23); }), (Seen{{wheelMode, 0}, {learn, 9}}));
    {
        SettingsParser display = BindSettings();
        ASSERT_TRUE(display.setting);
        const Seen video = reports([&] { display.setting->OnKeyDown(31); });
        ASSERT_EQ(video.size(), 2u) << "one report, to each binding";
        for (const auto& report : video) EXPECT_EQ(report.first, static_cast<UINT>(WPARAM_SETTING_VIDEO));
    }
    EXPECT_EQ(reports([&] { bound.setting->OnKeyDown(45); }), (Seen{{wheelKeys, 0}, {learn, 8}}));
}

// The unit's registry as the host starts: the card's folder and the key the
// pages' own settings lie under, written when absent; a folder set before stays.
TEST(HostRegistry, TheCardFolderAndTheSettingsKeyAreWrittenWhenAbsentOnly) {
    auto folder = []() {
        HKEY key = nullptr;
        WCHAR text[64] = {};
        DWORD size = sizeof(text), type = 0;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return std::u16string(u"(no key)");
        LONG read = RegQueryValueExW(key, u"Folder", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(key);
        return read == ERROR_SUCCESS && type == REG_SZ ? std::u16string(text) : u"(no value)";
    };
    CKVTPageKit kit;
    RegisterHostDevices();
    EXPECT_EQ(folder(), u"StorageCard");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\TXRSoftware", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, KEY_WRITE, &key),
              ERROR_SUCCESS);
    const std::u16string mine = u"SDCard2";
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(mine.c_str()),
                   static_cast<DWORD>(mine.size() * sizeof(WCHAR)));
    RegCloseKey(key);
    RegisterHostDevices();
    EXPECT_EQ(folder(), u"SDCard2");
}

// ---- The GPS monitor's services and the factory settings device

TEST_F(HostStateTest, TheProcessorRecordsTheGpsServicesAndAnswersThePortStateItsFieldHolds) {
    CHostProcessor& processor = kit.Host().Processor();
    EXPECT_EQ(processor.GetGpsPortState(2), 0) << "free at start";
    std::string why;
    ASSERT_TRUE(processor.Set("gpsport", u"1", why));
    EXPECT_EQ(processor.GetGpsPortState(2), 1);
    EXPECT_FALSE(processor.Set("gpsport", u"busy", why));
    EXPECT_EQ(processor.GetGpsPortState(2), 1);
    processor.StartGpsBaudScan(kit.Host().Window(), 0xFF00FF, 0, 0, 0, 0, RECT{449, 72, 788, 337});
    processor.ResetGpsMonitor();
    processor.GpsDisplayUpdated();
    EXPECT_EQ(processor.Requests(), (std::vector<std::u16string>{u"GetGpsPortState 2", u"GetGpsPortState 2",
                                                                 u"GetGpsPortState 2", u"StartGpsBaudScan",
                                                                 u"ResetGpsMonitor", u"GpsDisplayUpdated"}));
}

// The GPS monitor's texts as a page reads them, at once.
std::vector<std::vector<std::u16string>> g_gpsReports;
LRESULT TakeGpsReport(UINT msg, UINT code, LPARAM lParam, void*) {
    if (msg != WM_KVTSETTINGINFO || code != WPARAM_SETTING_GPSMONITOR || !lParam) return 0;
    const stGpsMonDatas& record = *reinterpret_cast<const stGpsMonDatas*>(lParam);
    std::vector<std::u16string> texts{ReadBoundedText(record.strMonitor.GetBuffer())};
    for (const CKVTString& value : record.strValue) texts.push_back(ReadBoundedText(value.GetBuffer()));
    g_gpsReports.push_back(texts);
    return 0;
}

TEST_F(HostStateTest, TheSettingsDeviceReportsTheGpsMonitorOnceASecond) {
    RegisterHostDevices();
    g_gpsReports.clear();
    plat::ComPtr<IKVTEventSource> settings;
    ASSERT_TRUE(CreateComObject(settings.PutVoid(), nullptr, nullptr, &CLSID_KVTSetting, &IID_IKVTEventSource));
    settings->RegisterCallBack(0, &TakeGpsReport, nullptr);
    kit.Advance(999);
    EXPECT_TRUE(g_gpsReports.empty());
    kit.Advance(1);
    ASSERT_EQ(g_gpsReports.size(), 1u);
    EXPECT_EQ(g_gpsReports[0][0].rfind(u"$GPGGA,", 0), 0u) << PlatToUtf8(g_gpsReports[0][0]);
    EXPECT_EQ(std::vector<std::u16string>(g_gpsReports[0].begin() + 1, g_gpsReports[0].end()),
              (std::vector<std::u16string>{u"8", u"3D", u"31.2304N", u"121.4737E"}));

    EXPECT_EQ(kit.RunScript("set settings gpssats 11\nset settings gpsfix 2\n"), 0);
    kit.Advance(1000);
    ASSERT_EQ(g_gpsReports.size(), 2u) << "the fields shown at the next report";
    EXPECT_EQ(g_gpsReports[1][1], u"11");
    EXPECT_EQ(g_gpsReports[1][2], u"2D");
    kit.Advance(3000);  // three reports before one pump: each record read alive
    ASSERT_EQ(g_gpsReports.size(), 5u);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(g_gpsReports[i][0].rfind(u"$GPGGA,", 0), 0u) << i;
        EXPECT_EQ(g_gpsReports[i][1], u"11") << i;
    }
    settings->UnregisterCallBack(0, &TakeGpsReport, nullptr);
}

TEST_F(HostStateTest, TheFactoryDeviceServesTwentyTogglesLockedUntilAScriptUnlocksIt) {
    RegisterHostDevices();
    g_deviceEvents.clear();
    auto factory = BindDevice<IKVTFSetting>(CLSID_KVTFSetting, IID_IKVTFSetting);
    ASSERT_TRUE(factory);
    plat::ComPtr<IKVTFSettingEx> factoryEx;
    factory->QueryInterface(IID_IKVTFSettingEx, factoryEx.PutVoid());
    ASSERT_TRUE(factoryEx);

    int32_t nCount = 0;
    EXPECT_TRUE(factoryEx->ReadData(FSETTINGDATA_COUNT, &nCount, sizeof nCount));
    EXPECT_EQ(nCount, 20);
    const FSETTINGBUTTONTABLE* pTable = nullptr;
    EXPECT_TRUE(factoryEx->ReadData(FSETTINGDATA_BUTTONS, &pTable, sizeof pTable));
    ASSERT_NE(pTable, nullptr);
    ASSERT_EQ(pTable->size(), 20u);
    const FSETTINGBUTTON& first = (*pTable)[0];
    EXPECT_GT(first.nCaptionCapacity, FSETTING_INPLACE_CHARS) << "a long caption by pointer";
    EXPECT_EQ(ReadBoundedText(first.pszCaption, static_cast<size_t>(first.nCaptionLength)), u"Radio RDS");
    EXPECT_EQ(ReadBoundedText((*pTable)[2].szCaption, FSETTING_INPLACE_CHARS), u"DVD");
    int32_t states[FSETTING_TOGGLES] = {};
    EXPECT_TRUE(factoryEx->ReadData(FSETTINGDATA_TOGGLES, states, sizeof states));
    EXPECT_EQ(states[1], 0);

    factory->OnKeyDown(static_cast<UINT>((*pTable)[1].nKey));
    EXPECT_TRUE(factoryEx->ReadData(FSETTINGDATA_TOGGLES, states, sizeof states));
    EXPECT_EQ(states[1], 1) << "changed before the key's release";
    EXPECT_EQ(kit.RunScript("set fsetting unlock 1\n"), 0);
    kit.Host().Pump();
    ASSERT_EQ(g_deviceEvents.size(), 2u);
    EXPECT_EQ(g_deviceEvents[0].code, static_cast<UINT>(WPARAM_FSETTING_TOGGLES));
    EXPECT_EQ(g_deviceEvents[0].bytes[4], 1);
    EXPECT_EQ(g_deviceEvents[1].code, static_cast<UINT>(WPARAM_FSETTING_UNLOCK));
    EXPECT_EQ(g_deviceEvents[1].value, 1);
}

// ---- The Wi-Fi device's networks.

// What a Wi-Fi page receives: a network report names the record's address.
struct WifiReport {
    UINT code;
    LPARAM value;  // a value, or the record's address
    std::u16string name;
    int bSaved;
    bool operator==(const WifiReport& o) const {
        return code == o.code && value == o.value && name == o.name && bSaved == o.bSaved;
    }
};
std::ostream& operator<<(std::ostream& out, const WifiReport& r) {
    return out << r.code << ":" << r.value << ":" << PlatToUtf8(r.name) << ":" << r.bSaved;
}
std::vector<WifiReport> g_wifiReports;

LRESULT TakeWifiReport(UINT msg, UINT code, LPARAM lParam, void*) {
    WifiReport report{code, lParam, u"", 0};
    if ((code == WPARAM_WIFI_LISTITEM || code == WPARAM_WIFI_DELLIST) && lParam) {
        const auto* info = reinterpret_cast<const LISTWIFIITEMINFO*>(lParam);
        report.name = info->tchName;
        report.bSaved = info->bSaved;
    }
    if (msg == WM_KVTWIFIINFO) g_wifiReports.push_back(report);
    return 0;
}

// The Wi-Fi device bound as a page binds it, its reports taken.
class WifiDeviceTest : public HostStateTest {
protected:
    void SetUp() override {
        HostStateTest::SetUp();
        RegisterHostDevices();
        ASSERT_TRUE(CreateComObject(wifi.PutVoid(), nullptr, nullptr, &CLSID_KVTWifiInfo, &IID_IKVTWifiInfo));
        wifi->QueryInterface(IID_IKVTEventSource, events.PutVoid());
        ASSERT_TRUE(events);
        events->RegisterCallBack(0, &TakeWifiReport, nullptr);
    }
    void TearDown() override {
        if (events) events->UnregisterCallBack(0, &TakeWifiReport, nullptr);
        HostStateTest::TearDown();
    }
    // What the device reported, delivered at the next pump.
    std::vector<WifiReport> take() {
        g_wifiReports.clear();
        kit.Host().Pump();
        return g_wifiReports;
    }

    plat::ComPtr<IKVTWifiInfo> wifi;
    plat::ComPtr<IKVTEventSource> events;
};

// The device lists its five networks at fixed addresses, drops one a script
// removes, connects a network it listed (a secured one once given its key,
// which it keeps out of every log), forgets a saved one and ignores an
// address it did not list.
TEST_F(WifiDeviceTest, TheWifiDeviceKeepsItsNetworksAtOneAddressEach) {
    // A script's lines run, with what they made the device report.
    const auto run = [&](const char* script) {
        g_wifiReports.clear();
        EXPECT_EQ(kit.RunScript(script), 0) << script;
        kit.Host().Pump();
        return g_wifiReports;
    };

    wifi->RequestInfo(WPARAM_WIFI_LISTITEM, 0);
    wifi->RequestInfo(WPARAM_WIFI_CARDSTATE, 0);
    std::vector<WifiReport> listed = take();
    const std::u16string names[] = {u"Home", u"Cafe", u"Office", u"Garage", u"Street"};
    ASSERT_EQ(listed.size(), 6u);
    for (size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(listed[n].code, static_cast<UINT>(WPARAM_WIFI_LISTITEM));
        EXPECT_EQ(listed[n].name, names[n]);
        EXPECT_EQ(listed[n].bSaved, n == 0);
    }
    EXPECT_EQ(listed[5], (WifiReport{WPARAM_WIFI_CARDSTATE, 1, u"", 0}));
    const LPARAM home = listed[0].value, cafe = listed[1].value, office = listed[2].value;
    wifi->RequestInfo(WPARAM_WIFI_LISTITEM, 0);
    EXPECT_EQ(take(), std::vector<WifiReport>(listed.begin(), listed.begin() + 5));

    EXPECT_EQ(run("set wifi removed 2\n"), (std::vector<WifiReport>{{WPARAM_WIFI_DELLIST, cafe, u"Cafe", 0}, {WPARAM_WIFI_CARDSTATE, 1, u"", 0}}));

    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_CONNECT, office);  // secured, no key
    EXPECT_EQ(take(), (std::vector<WifiReport>{{WPARAM_WIFI_CONNECTING, 2, u"", 0}, {WPARAM_WIFI_CONNECTING, 0, u"", 0}}));
    PlatClearDebugLog();
    auto* record = reinterpret_cast<LISTWIFIITEMINFO*>(office);
    std::copy_n(u"84260917", 8, record->tchKey);
    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_CONNECT, office);
    EXPECT_EQ(take(), (std::vector<WifiReport>{{WPARAM_WIFI_CONNECTING, 2, u"", 0},
                                               {WPARAM_WIFI_CONNECTING, 1, u"", 0},
                                               {WPARAM_WIFI_CURCONNECTINDEX, 1, u"", 0},
                                               {WPARAM_WIFI_LISTITEM, office, u"Office", 1},
                                               {WPARAM_WIFI_CONNECTSTATE, 1, u"", 0}}));
    EXPECT_EQ(record->tchKey[0], 0);
    for (const std::u16string& line : PlatDebugLog()) EXPECT_EQ(line.find(u"4260"), std::u16string::npos) << PlatToUtf8(line);

    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_COMMAND5, home);
    EXPECT_EQ(take(), (std::vector<WifiReport>{{WPARAM_WIFI_LISTITEM, home, u"Home", 0}}));
    LISTWIFIITEMINFO foreign = {};
    for (UINT code : {WIFICMD_CONNECT, WIFICMD_COMMAND5}) wifi->SendCmd(WM_KVTWIFIINFO, code, reinterpret_cast<LPARAM>(&foreign));
    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_CONNECT, cafe);  // no longer listed
    EXPECT_TRUE(take().empty());

    // The card taken out ends the list with it; put back, it lists again.
    EXPECT_EQ(run("set wifi card 0\n"), (std::vector<WifiReport>{{WPARAM_WIFI_CARDSTATE, 0, u"", 0}}));
    std::vector<UINT> codes;
    for (const WifiReport& r : run("set wifi card 1\n")) codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<UINT>{16, 16, 16, 16, 1}));

    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_PAGESHOWN, 1);
    long long shown = 0;
    ASSERT_TRUE(kvtparsers::FindSimDevice("wifi")->GetField("shown", shown));
    EXPECT_EQ(shown, 1);
}

// A secured network is joined with its own key only (a key field sets it);
// another key fails with the failure report and saves nothing, and leaves
// the network joined before. Forgetting the network joined leaves it;
// forgetting another saved one does not.
TEST_F(WifiDeviceTest, TheWifiDeviceJoinsWithTheNetworksKeyAndLeavesTheOneForgotten) {
    const auto connected = [] {
        long long value = -1;
        kvtparsers::FindSimDevice("wifi")->GetField("connected", value);
        return value;
    };
    wifi->RequestInfo(WPARAM_WIFI_CARDSTATE, 0);  // the card's networks listed
    const std::vector<WifiReport> listed = take();
    ASSERT_EQ(listed.size(), 6u);
    const LPARAM home = listed[0].value, office = listed[2].value, garage = listed[3].value;
    const auto connect = [&](LPARAM network, const char16_t* key) {
        auto& typed = reinterpret_cast<LISTWIFIITEMINFO*>(network)->tchKey;
        std::fill(std::begin(typed), std::end(typed), WCHAR(0));
        std::u16string(key).copy(typed, std::size(typed) - 1);
        wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_CONNECT, network);
        return take();
    };
    const std::vector<WifiReport> failed = {{WPARAM_WIFI_CONNECTING, 2, u"", 0}, {WPARAM_WIFI_CONNECTING, 0, u"", 0}};

    ASSERT_EQ(connect(home, u"").size(), 5u) << "a saved network needs no key";
    ASSERT_EQ(connected(), 1);
    const struct {
        const char* script;  // run first
        LPARAM network;
        const char16_t* key;
    } wrongKeys[] = {
        {"", office, u"84260918"},
        {"", office, u"8426091"},
        {"", office, u"842609170"},
        {"set wifi key2 55555555\n", office, u"84260917"},
        {"", garage, u"2468"},
    };
    for (const auto& c : wrongKeys) {
        SCOPED_TRACE(PlatToUtf8(c.key));
        ASSERT_EQ(kit.RunScript(c.script), 0);
        take();
        std::vector<WifiReport> expected = failed;
        if (connected() == 1) expected.push_back({WPARAM_WIFI_CONNECTSTATE, 0, u"", 0});
        EXPECT_EQ(connect(c.network, c.key), expected);
        EXPECT_EQ(connected(), 0) << "the network joined before is left";
        EXPECT_EQ(reinterpret_cast<LISTWIFIITEMINFO*>(c.network)->bSaved, 0);
        EXPECT_EQ(reinterpret_cast<LISTWIFIITEMINFO*>(c.network)->tchKey[0], 0) << "nothing typed is kept";
    }
    EXPECT_EQ(connect(office, u"55555555"), (std::vector<WifiReport>{{WPARAM_WIFI_CONNECTING, 2, u"", 0},
                                                                      {WPARAM_WIFI_CONNECTING, 1, u"", 0},
                                                                      {WPARAM_WIFI_CURCONNECTINDEX, 2, u"", 0},
                                                                      {WPARAM_WIFI_LISTITEM, office, u"Office", 1},
                                                                      {WPARAM_WIFI_CONNECTSTATE, 1, u"", 0}}));

    // Home, saved and not joined, is forgotten alone; Office, joined, is left.
    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_COMMAND5, home);
    EXPECT_EQ(take(), (std::vector<WifiReport>{{WPARAM_WIFI_LISTITEM, home, u"Home", 0}}));
    EXPECT_EQ(connected(), 1);
    wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_COMMAND5, office);
    EXPECT_EQ(take(), (std::vector<WifiReport>{{WPARAM_WIFI_LISTITEM, office, u"Office", 0},
                                               {WPARAM_WIFI_DISCONNECTING, 2, u"", 0},
                                               {WPARAM_WIFI_DISCONNECTING, 1, u"", 0},
                                               {WPARAM_WIFI_CONNECTSTATE, 0, u"", 0}}));
    EXPECT_EQ(connected(), 0);
    EXPECT_EQ(connect(office, u""), failed) << "forgotten, it needs its key again";
}

}  // namespace

// The information page's sources: the communication object starts with the
// version and serial texts, the Bluetooth device answers its module's
// version, and the processor keeps the navigation path it is handed and
// answers the system information strings a script sets.
std::vector<std::pair<UINT, std::u16string>> g_texts;
LRESULT TakeText(UINT msg, UINT code, LPARAM lParam, void*) {
    if (msg == WM_KVTCOMMINFO || msg == WM_KVTBLUETOOTHINFO)
        g_texts.emplace_back(code, lParam ? reinterpret_cast<const WCHAR*>(lParam) : u"(null)");
    return 0;
}

TEST_F(HostStateTest, TheInformationPageReadsTheHostsVersionsPathAndSystemInformation) {
    RegisterHostDevices();
    g_texts.clear();
    comm().RegisterCallBack(0, &TakeText, nullptr);
    auto bluetooth = BindDevice<IBluetooth>(CLSID_KVTBluetooth, IID_IBluetooth);
    ASSERT_TRUE(bluetooth);
    plat::ComPtr<IKVTEventSource> events;
    ASSERT_EQ(bluetooth->QueryInterface(IID_IKVTEventSource, events.PutVoid()), S_OK);
    events->RegisterCallBack(0, &TakeText, nullptr);
    for (UINT code : {WPARAM_COMM_MCUVERSION, WPARAM_COMM_TCONVERSION, WPARAM_COMM_MEDIAVERSION,
                      WPARAM_COMM_SERIALNUMBER})
        EXPECT_EQ(comm().RequestCommInfo(code), S_OK);
    bluetooth->RequestInfo(WPARAM_BT_VERSION);
    kit.Host().Pump();
    EXPECT_EQ(g_texts, (std::vector<std::pair<UINT, std::u16string>>{
                           {WPARAM_COMM_MCUVERSION, u"MCU 3.12.4"},
                           {WPARAM_COMM_TCONVERSION, u"TCON 1.08"},
                           {WPARAM_COMM_MEDIAVERSION, u"MEDIA 2.40.1"},
                           {WPARAM_COMM_SERIALNUMBER, u"KVT0042-7781-0316"},
                           {WPARAM_BT_VERSION, u"BT 5.2.118"},
                       }));
    // A script's text replaces the host's.
    g_texts.clear();
    EXPECT_EQ(kit.RunScript("comm 251 text \"SN-2\"\n"), 0);
    kit.Host().Pump();
    EXPECT_EQ(g_texts, (std::vector<std::pair<UINT, std::u16string>>{{WPARAM_COMM_SERIALNUMBER, u"SN-2"}}));
    events->UnregisterCallBack(0, &TakeText, nullptr);
    comm().UnregisterCallBack(0, &TakeText, nullptr);

    CHostProcessor& processor = kit.Host().Processor();
    KVTTextList info = {u"kept"};
    processor.GetSystemInfo(&info);
    EXPECT_EQ(info, (KVTTextList{u"kept", u"KVT-7F3A-0042", u"CE 6.0 R3", u"262144", u"131072", u"4 GB", u"8 GB"}));
    std::string why;
    ASSERT_TRUE(processor.Set("sysinfo", u"a|b", why));
    info.clear();
    processor.GetSystemInfo(&info);
    EXPECT_EQ(info, (KVTTextList{u"a", u"b"}));

    std::u16string path = u"\\StorageCard\\Navi\\navi.exe";
    EXPECT_EQ(processor.SetNaviPath(0, path.data()), S_OK);
    int type = 0;
    WCHAR stored[MAX_PATH], text[256];
    processor.GetNaviPath(&type, stored, text);
    EXPECT_EQ(std::u16string(stored), path);
    EXPECT_EQ(processor.Requests().back(), u"SetNaviPath 0 \\StorageCard\\Navi\\navi.exe");
    // The host keeps a path and never runs it.
    const auto requests = processor.Requests();
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                             [](const std::u16string& r) { return r.rfind(u"StartProgram", 0) == 0; }));
}

// The last record of a code the devices sent, as its type.
template <class Record>
Record LastDeviceRecord(UINT code) {
    Record record = {};
    for (auto it = g_deviceEvents.rbegin(); it != g_deviceEvents.rend(); ++it) {
        if (it->code != code) continue;
        EXPECT_EQ(it->bytes.size(), sizeof(record)) << "code " << code;
        if (it->bytes.size() == sizeof(record)) std::memcpy(&record, it->bytes.data(), sizeof(record));
        return record;
    }
    ADD_FAILURE() << "no record of code " << code;
    return record;
}

// The pairing page's "Digit +1" raises the digit its digit keys chose (the
// last one until one is) of the id of the tyre shown last, F round to 0
// without a carry; the new id comes as that tyre's id item.
TEST_F(HostStateTest, TheTyreDeviceRaisesTheChosenDigitOfTheIdShown) {
    RegisterHostDevices();
    auto tyre = BindDevice<IKVTTirePres>(CLSID_KVTTirePresParser, IID_IKVTTirePres);
    ASSERT_TRUE(tyre);
    const struct {
        const char* script;  // ids set first
        UINT tyreKey, digitKey;  // digit key 0: none pressed
        LPARAM id;               // tyre (tyreKey - 9)'s id after "Digit +1"
    } cases[] = {
        {"", 10, 0, 0x1A2C},              // none chosen yet: the last digit
        {"", 10, 15, 0x2A2C},             // the most significant
        {"", 11, 16, 0x3D4D},
        {"", 11, 18, 0x3D4E},
        {"", 13, 17, 0x7091},
        {"", 14, 15, 0x1000},             // the spare's id was 0
        {"set tyre id1 65535\n", 10, 16, 0xF0FF},  // F to 0, the next digit kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tyreKey) + " " + std::to_string(c.digitKey));
        ASSERT_EQ(kit.RunScript(c.script), 0);
        tyre->OnKeyDown(c.tyreKey);
        kit.Host().Pump();
        if (c.digitKey) tyre->OnKeyDown(c.digitKey);
        kit.Host().Pump();  // a digit chosen: the id reported anew
        g_deviceEvents.clear();
        tyre->OnKeyDown(19);
        kit.Host().Pump();
        ASSERT_EQ(g_deviceEvents.size(), 1u);
        EXPECT_EQ(g_deviceEvents[0].code, WPARAM_TIRE_SENSORID1 + c.tyreKey - 10);
        EXPECT_EQ(g_deviceEvents[0].value, c.id);
    }
}

// The voice link's screens: a soft key of any screen becomes the active
// one of its row; the call screen's Mute turns the microphone off (text
// line 4 says so) and on again, End call ends the call and its time.
TEST_F(HostStateTest, TheVoiceLinkAnswersTheKeysOfItsScreens) {
    RegisterHostDevices();
    auto sync = BindDevice<IKVTSync>(CLSID_CKVTSyncParser, IID_IKVTSync);
    ASSERT_TRUE(sync);
    const struct {
        UINT key;
        int mutedBefore;
        int active;       // the active bits of the key row sent, -1: none sent
        const char* line4;  // text line 4 sent, null: none sent
        int call;         // the call state sent, -1: none sent
    } cases[] = {
        {1, 0, 0x1, nullptr, -1},  {2, 0, 0x2, nullptr, -1},  {4, 0, 0x8, nullptr, -1},
        {11, 0, 0x1, nullptr, -1}, {13, 0, 0x4, nullptr, -1}, {14, 0, 0x8, nullptr, -1},
        {21, 0, 0x1, nullptr, -1}, {24, 0, 0x8, nullptr, -1}, {31, 0, 0x1, nullptr, -1},
        {32, 0, 0x2, nullptr, -1}, {34, 0, 0x8, nullptr, -1},
        {25, 0, -1, "Microphone off", -1}, {25, 1, -1, "Say a command", -1},
        {26, 0, -1, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        ASSERT_EQ(kit.RunScript("set voicelink active 0\nset voicelink call 2\nset voicelink calltime 65\n"
                                "set voicelink muted " + std::to_string(c.mutedBefore) + "\n"), 0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        sync->OnKeyDown(c.key);
        sync->OnKeyUp(c.key);
        kit.Host().Pump();
        int active = -1, call = -1;
        std::string line4 = "(none)";
        for (const DeviceEvent& event : g_deviceEvents) {
            if (event.code == WPARAM_SYNC_STATE) {
                SYNCSOFTKEYS keys = {};
                ASSERT_EQ(event.bytes.size(), sizeof(keys));
                std::memcpy(&keys, event.bytes.data(), sizeof(keys));
                active = 0;
                for (int i = 0; i < 4; ++i) active |= (keys.bActive[i] ? 1 : 0) << i;
            } else if (event.code == WPARAM_SYNC_TEXTLINES) {
                line4 = PlatToUtf8(LastDeviceRecord<SYNCTEXTLINES>(WPARAM_SYNC_TEXTLINES).szLine[4]);
            } else if (event.code == WPARAM_SYNC_PHONESCREEN) {
                const SYNCPHONEINFO phone = LastDeviceRecord<SYNCPHONEINFO>(WPARAM_SYNC_PHONESCREEN);
                call = phone.nState;
                EXPECT_EQ(phone.nHour * 3600 + phone.nMinute * 60 + phone.nSecond, 0) << "the call's time";
            }
        }
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(line4, c.line4 ? c.line4 : "(none)");
        EXPECT_EQ(call, c.call);
    }
}

// The older vehicle pages' control system: its three switches' keys each
// flip theirs, sent in the settings record (bytes 0, 5 and 6).
TEST_F(HostStateTest, TheCarFlipsTheControlSystemsSwitchesByTheirKeys) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    const struct {
        UINT key;
        const char* field;
        size_t byte;
        int before, after;
    } cases[] = {
        {50, "autolock", 0, 1, 0}, {50, "autolock", 0, 0, 1},         {51, "daylights", 5, 1, 0},
        {51, "daylights", 5, 0, 1}, {52, "welcomelight", 6, 0, 1}, {52, "welcomelight", 6, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.before));
        ASSERT_EQ(kit.RunScript(std::string("set mcu ") + c.field + " " + std::to_string(c.before) + "\n"), 0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        mcu->OnKeyDown(c.key);
        kit.Host().Pump();
        const QORC4CARSETINFO info = LastDeviceRecord<QORC4CARSETINFO>(WPARAM_CARCONTRLSYSINFO);
        EXPECT_EQ(info.byValue[c.byte], c.after);
    }
}

// A key id the fuel tip and the control system share (the parser takes a
// key by its id alone) is the tip's while the tip shows: its trip keys
// choose the trip the car bus's fuel record shows, the control system's
// switches stay; without the tip the control system's switch flips. So the
// gas stations' list key and the control system's item switch of the same
// id.
TEST_F(HostStateTest, AKeyAShownTipTakesLeavesTheControlSystemAlone) {
    RegisterHostDevices();
    auto mcu = BindDevice<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    auto canbus = BindDevice<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    ASSERT_TRUE(mcu && canbus);
    std::shared_ptr<CKVTSimDevice> mcuDevice = kvtparsers::FindSimDevice("mcu");
    const struct {
        const char* what;
        int kind;  // shown at position 0; 0: none
        UINT key;
        long long tab, autolock, daylights, lightsoffon;  // after the key
    } cases[] = {
        {"the fuel tip's second trip", 1, 50, 1, 1, 1, 0},
        {"its third", 1, 51, 2, 1, 1, 0},
        {"its first", 1, 49, 0, 1, 1, 0},
        {"no tip: lock when driving", 0, 50, 0, 0, 1, 0},
        {"no tip: daytime lights", 0, 51, 0, 0, 0, 0},
        {"the gas stations' list", 20, 65, 0, 0, 0, 0},
        {"no tip: the lights-off item", 0, 65, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(TipRequestLine({c.kind ? 1 : 0, 0, 0}, {c.kind, 0, 0})), 0);
        kit.Host().Pump();
        mcu->OnKeyDown(c.key);
        kit.Host().Pump();
        g_deviceEvents.clear();
        canbus->RequestInfo(WPARAM_CANBUS_OILINFO, 0);
        kit.Host().Pump();
        EXPECT_EQ(LastDeviceRecord<CAROILROADLICHENGINFOEX>(WPARAM_CANBUS_OILINFO).byTab, c.tab);
        long long autolock = -1, daylights = -1, lightsoffon = -1;
        ASSERT_TRUE(mcuDevice->GetField("autolock", autolock) && mcuDevice->GetField("daylights", daylights) &&
                    mcuDevice->GetField("lightsoffon", lightsoffon));
        EXPECT_EQ(autolock, c.autolock);
        EXPECT_EQ(daylights, c.daylights);
        EXPECT_EQ(lightsoffon, c.lightsoffon);
    }
}

// The factory reset's Yes restores the settings of its row's group to the
// car's own values and leaves the other groups' as the person set them;
// the last row restores every one. Its Restore and No keys change nothing.
TEST_F(HostStateTest, TheFactoryResetRestoresItsGroupsSettings) {
    RegisterHostDevices();
    auto canbus = BindDevice<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    ASSERT_TRUE(canbus);
    std::shared_ptr<CKVTSimDevice> car = kvtparsers::FindSimDevice("canbus");
    ASSERT_TRUE(car);
    // A lock setting (car's own 1), a display one (units0, 0) and a light one (lightset1, 1).
    const struct {
        const char* what;
        UINT key;
        long long lock, units, light;  // after the key
    } cases[] = {
        {"Restore opens the question only", 40, 0, 1, 0},
        {"No restores nothing", 42, 0, 1, 0},
        {"the locks", 4, 1, 1, 0},
        {"the display", 6, 0, 0, 0},
        {"the lights", 3, 0, 1, 1},
        {"all settings", 7, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set canbus doorlock0 0\nset canbus units0 1\nset canbus lightset1 0\n"), 0);
        canbus->OnKeyDown(8, c.key);
        long long lock = -1, units = -1, light = -1;
        ASSERT_TRUE(car->GetField("doorlock0", lock) && car->GetField("units0", units) &&
                    car->GetField("lightset1", light));
        EXPECT_EQ(lock, c.lock);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(light, c.light);
    }
}

// The vehicle pages' keys no row of a setting page holds: the comfort
// electronics row steps the comfort level by 0.5 within 0-10, sent in its
// record; the key pages work the car's body, each key its field.
TEST_F(HostStateTest, TheCarAnswersTheComfortRowAndTheKeyPages) {
    RegisterHostDevices();
    auto canbus = BindDevice<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    ASSERT_TRUE(canbus);
    const struct {
        int before;
        UINT key;
        float level;
    } levels[] = {{25, 2, 3.0f}, {25, 1, 2.0f}, {100, 2, 10.0f}, {0, 1, 0.0f}, {3, 1, 0.0f}};
    for (const auto& c : levels) {
        ASSERT_EQ(kit.RunScript("set canbus comfortlevel " + std::to_string(c.before) + "\n"), 0);
        kit.Host().Pump();
        g_deviceEvents.clear();
        canbus->OnKeyDown(35, c.key);
        kit.Host().Pump();
        const CARCOMFORTELECTINFO info = LastDeviceRecord<CARCOMFORTELECTINFO>(WPARAM_CANBUS_COMFORTELECTINFO);
        EXPECT_FLOAT_EQ(info.fLevel, c.level) << c.before << ", key " << c.key;
        EXPECT_FLOAT_EQ(info.fLevelMax, 10.0f);
    }

    std::shared_ptr<CKVTSimDevice> car = kvtparsers::FindSimDevice("canbus");
    ASSERT_TRUE(car);
    const struct {
        UINT sub, key;
        const char* field;
        long long before, after;
    } bodies[] = {
        {15, 0x01, "trunk", 0, 1},   {15, 0x01, "trunk", 1, 0},     {15, 0x02, "fueldoor", 0, 1},
        {15, 0x03, "windows", 1, 0}, {15, 0x04, "windows", 0, 1},   {15, 0x04, "windows", 1, 1},
        {15, 0x05, "sunroof", 0, 1}, {15, 0x06, "mirrors", 1, 0},   {16, 0x11, "horn", 4, 5},
        {16, 0x12, "hazard", 0, 1},  {16, 0x13, "findcar", 0, 1},   {16, 0x14, "panic", 1, 0},
        {16, 0x01, "trunk", 0, 0},   // key 1 of the second key page is none of them
    };
    for (const auto& c : bodies) {
        SCOPED_TRACE(std::string(c.field) + ", key " + std::to_string(c.key));
        std::string why;
        ASSERT_TRUE(car->SetField(c.field, c.before, why)) << why;
        canbus->OnKeyDown(c.sub, c.key);
        long long now = -1;
        ASSERT_TRUE(car->GetField(c.field, now));
        EXPECT_EQ(now, c.after);
    }
}
