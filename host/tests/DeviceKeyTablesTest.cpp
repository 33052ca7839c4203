// The simulated devices' tables: for each state a device has and each key
// (or command) its pages send, what the device does (the fields it leaves
// changed) and reports (the items it sends), or why nothing. Every row is
// walked on devices made afresh, brought to its state, over a parser object
// bound as a page binds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BindParser.h"
#include "HostDevices.h"
#include "KVTCanBusSetParser.h"
#include "KVTCommItems.h"
#include "KVTCommRecords.h"
#include "KVTMcuCommParser.h"
#include "KVTPageKit.h"
#include "KVTRadioParser.h"
#include "KVTSettingParser.h"
#include "KVTSimDevice.h"
#include "KVTSyncParser.h"
#include "KVTTirePresParser.h"
#include "KVTWifiParser.h"
#include "plat/Testing.h"

namespace {

std::set<UINT> g_reports;
std::map<std::u16string, LPARAM> g_networks;  // the Wi-Fi networks' records by name
LRESULT TakeReport(UINT msg, UINT code, LPARAM lParam, void*) {
    g_reports.insert(code);
    if (msg == WM_KVTWIFIINFO && code == WPARAM_WIFI_LISTITEM && lParam)
        g_networks[reinterpret_cast<const LISTWIFIITEMINFO*>(lParam)->tchName] = lParam;
    return 0;
}

// What a parser object tells of a device the table does not walk.
LRESULT Ignore(UINT, UINT, LPARAM, void*) { return 0; }

struct Change {
    const char* field;
    long long value;
};

// A key (a command for the Wi-Fi device) in a state of the device's table:
// "any" is every state of the table, each doing the same.
struct KeyRow {
    const char* state;
    UINT key;
    int arg;  // the Wi-Fi command's network (its place in the device's five, -1 none); the
              // tuner's key: how long it is held in ms (0: pressed and released)
    std::vector<Change> changes;  // the device's fields that differ afterwards, with their values
    std::set<UINT> reports;       // the items it reports
    const char* why;              // a row that changes and reports nothing: why
};

// A state of a device's table: the script that brings it there from the
// device's start (what the page's parser object does first is the table's).
struct DeviceState {
    const char* name;
    const char* script;
};

class DeviceKeyTablesTest : public ::testing::Test {
protected:
    // The device's fields by name.
    std::map<std::string, long long> Fields(const char* device) {
        std::map<std::string, long long> fields;
        std::shared_ptr<CKVTSimDevice> sim = kvtparsers::FindSimDevice(device);
        for (const std::string& name : sim->FieldNames()) sim->GetField(name, fields[name]);
        return fields;
    }
    // Walks the table: each row in its state (every state for "any"), the
    // devices made afresh for it, with nothing kept. `bind` binds the page's
    // parser object and readies it for the state; `press` sends the row's
    // key through it.
    void Walk(const char* device, const std::vector<DeviceState>& states, const std::vector<KeyRow>& rows,
              const std::function<void(const DeviceState&, CKVTPageKit&)>& bind,
              const std::function<void(const KeyRow&)>& press) {
        for (const KeyRow& row : rows) {
            for (const DeviceState& state : states) {
                if (std::string(row.state) != "any" && row.state != std::string(state.name)) continue;
                SCOPED_TRACE(std::string(device) + " in state \"" + state.name + "\", key " +
                             std::to_string(row.key) + " (" + std::to_string(row.arg) + ")");
                std::filesystem::remove_all(PlatGetRoot() + "/SimDevices");
                CKVTPageKit kit;
                RegisterHostDevices();
                ASSERT_EQ(kit.RunScript(state.script), 0);
                bind(state, kit);
                kit.Host().Pump();
                const std::map<std::string, long long> before = Fields(device);
                g_reports.clear();
                press(row);
                kit.Host().Pump();
                std::map<std::string, long long> expected = before;
                for (const Change& change : row.changes) {
                    ASSERT_TRUE(expected.count(change.field)) << change.field;
                    expected[change.field] = change.value;
                }
                EXPECT_EQ(Fields(device), expected);
                EXPECT_EQ(g_reports, row.reports);
                if (row.changes.empty() && row.reports.empty()) {
                    EXPECT_STRNE(row.why, "") << "nothing: say why";
                }
                m_settings.Reset();
                m_tuner.Reset();
                m_wifi.Reset();
                m_mcu.Reset();
                m_canbus.Reset();
                m_sync.Reset();
                m_tyre.Reset();
            }
        }
    }

    plat::ComPtr<IKVTSettingEx> m_settings;
    plat::ComPtr<IKVTRadio> m_tuner;
    plat::ComPtr<IKVTWifiInfo> m_wifi;
    plat::ComPtr<IKVTMcuComm> m_mcu;
    plat::ComPtr<IKVTCanBusSet> m_canbus;
    plat::ComPtr<IKVTSync> m_sync;
    plat::ComPtr<IKVTTirePres> m_tyre;
};

// The settings device: the system switches, the tri-colour light, the
// picture, the date and time page's switches and the steering-wheel keys'
// learning, which takes keys 30-33 only from the steering-wheel page.
TEST_F(DeviceKeyTablesTest, TheSettingsDevice) {
    const char* kIdle = "not learning, another page's key";
    const char* kWheelIdle = "not learning, the steering-wheel page's key";
    const char* kWheelPage = "learning, the steering-wheel page's key";
    const char* kOtherPage = "learning, another page's key";
    const std::vector<DeviceState> states = {
        {kIdle, ""},
        {kWheelIdle, ""},
        {kWheelPage, "set settings wheelmode 1\nset settings wheelstate 1\n"},
        {kOtherPage, "set settings wheelmode 1\nset settings wheelstate 1\n"},
    };
    const UINT kSwitches = WPARAM_SETTING_SYSSWITCHES, kLight = WPARAM_SETTING_LIGHTRGB, kVideo = WPARAM_SETTING_VIDEO,
               kMode = WPARAM_SETTING_WHEELMODE, kLearn = WPARAM_SETTING_WHEELLEARN, kKeys = WPARAM_SETTING_WHEELKEYS;
    const std::vector<KeyRow> rows = {
        {"any", 1, 0, {{"switch0", 1}}, {kSwitches}, ""},
        {"any", 2, 0, {{"switch1", 0}}, {kSwitches}, ""},
        {"any", 3, 0, {{"switch2", 1}}, {kSwitches}, ""},
        {"any", 5, 0, {{"switch3", 1}}, {kSwitches}, ""},
        {"any", 4, 0, {{"switch4", 1}}, {kSwitches}, ""},
        {"any", 49, 0, {{"switch9", 1}}, {kSwitches}, ""},
        {"any", 16, 0, {{"light1", 51}}, {kLight}, ""},
        {"any", 17, 0, {{"light1", 49}}, {kLight}, ""},
        {"any", 18, 0, {{"light2", 51}}, {kLight}, ""},
        {"any", 19, 0, {{"light2", 49}}, {kLight}, ""},
        {"any", 20, 0, {{"light3", 51}}, {kLight}, ""},
        {"any", 21, 0, {{"light3", 49}}, {kLight}, ""},
        {"any", 34, 0, {{"video3", 49}}, {kVideo}, ""},
        {"any", 35, 0, {{"video3", 51}}, {kVideo}, ""},
        {"any", 36, 0, {}, {WPARAM_SETTING_VIDEO2}, ""},  // mode 1 already: said again
        {"any", 39, 0, {{"videomode", 4}}, {WPARAM_SETTING_VIDEO2}, ""},
        {"any", 15, 0, {{"timeformat", 0}}, {WPARAM_SETTING_TIMEFORMAT}, ""},
        {"any", 14, 0, {{"timeswitch1", 1}}, {WPARAM_SETTING_TIMESWITCH1}, ""},
        {"any", 13, 0, {{"timeswitch2", 1}}, {WPARAM_SETTING_TIMESWITCH2}, ""},
        {"any", 74, 0, {{"timeswitch3", 1}}, {WPARAM_SETTING_TIMESWITCH3}, ""},
        {"any", 76, 0, {}, {}, "it unlocks the factory settings device, whose field it is"},
        {"any", 45, 0, {{"wheelstate", 8}}, {kKeys, kLearn}, ""},
        {kIdle, 22, 0, {{"wheelmode", 1}, {"wheelstate", 1}}, {kMode, kLearn}, ""},
        {kWheelPage, 22, 0, {}, {kMode, kLearn}, ""},  // learning already: said again
        {kIdle, 23, 0, {{"wheelstate", 9}}, {kMode, kLearn}, ""},
        {kWheelPage, 23, 0, {{"wheelmode", 0}, {"wheelstate", 9}}, {kMode, kLearn}, ""},
        {kIdle, 24, 0, {{"wheelmode", 1}, {"wheelstate", 10}, {"wheelkeys", 0x1}}, {kMode, kLearn, kKeys}, ""},
        {kWheelPage, 24, 0, {{"wheelstate", 10}, {"wheelkeys", 0x1}}, {kLearn, kKeys}, ""},
        {kOtherPage, 29, 0, {{"wheelstate", 10}, {"wheelkeys", 0x20}}, {kLearn, kKeys}, ""},
        {kIdle, 30, 0, {{"video1", 49}}, {kVideo}, ""},
        {kIdle, 33, 0, {{"video2", 51}}, {kVideo}, ""},
        {kWheelIdle, 30, 0, {{"wheelmode", 1}, {"wheelstate", 10}, {"wheelkeys", 0x40}}, {kMode, kLearn, kKeys}, ""},
        {kWheelIdle, 32, 0, {{"wheelmode", 1}, {"wheelstate", 10}, {"wheelkeys", 0x100}}, {kMode, kLearn, kKeys}, ""},
        {kWheelPage, 30, 0, {{"wheelstate", 10}, {"wheelkeys", 0x40}}, {kLearn, kKeys}, ""},
        {kWheelPage, 33, 0, {{"wheelstate", 10}, {"wheelkeys", 0x200}}, {kLearn, kKeys}, ""},
        {kOtherPage, 31, 0, {{"video1", 51}}, {kVideo}, ""},
        {kOtherPage, 32, 0, {{"video2", 49}}, {kVideo}, ""},
    };
    Walk("settings", states, rows,
         [&](const DeviceState& state, CKVTPageKit&) {
             m_settings = BindParser<IKVTSettingEx>(CLSID_KVTSetting, IID_IKVTSettingEx, &TakeReport, nullptr);
             ASSERT_TRUE(m_settings);
             // The steering-wheel page asks for the learning state as it opens.
             if (state.name == kWheelPage || state.name == kWheelIdle)
                 m_settings->RequestInfo(WPARAM_SETTING_WHEELLEARN, 0);
         },
         [&](const KeyRow& row) {
             plat::ComPtr<IKVTSetting> keys;
             ASSERT_EQ(m_settings->QueryInterface(IID_IKVTSetting, keys.PutVoid()), S_OK);
             keys->OnKeyDown(row.key);
         });
}

// The tuner: a key released tunes or seeks, a preset key held two seconds
// stores the station tuned; the bands with their own presets.
TEST_F(DeviceKeyTablesTest, TheTuner) {
    const char* kFm = "FM1 on 91.80, no preset's station";
    const char* kAm = "AM1 on 612, its preset 2";
    const std::vector<DeviceState> states = {
        {kFm, "set tuner frequency 91800\n"},
        {kAm, "set tuner frequency 612\nset tuner band 1\n"},
    };
    const UINT kStation = WPARAM_RADIO_CURSTATION, kText = WPARAM_RADIO_RADIOTEXT, kPresets = WPARAM_RADIO_PRESETLIST,
               kBandBox = WPARAM_RADIO_BAND, kRds = WPARAM_RADIO_RDSFLAGS, kStereo = WPARAM_RADIO_STEREO;
    // A station tuned; a band changed (the station, then the band's number and kind).
    const std::set<UINT> kTuned = {kStation, kText};
    const std::set<UINT> kBand = {kStation, kText, kPresets, kBandBox, kRds, kStereo};
    const std::vector<KeyRow> rows = {
        {kFm, 6, 0, {{"frequency", 94700}}, kTuned, ""},
        {kAm, 6, 0, {{"frequency", 747}}, kTuned, ""},
        {kFm, 23, 0, {{"frequency", 94700}}, kTuned, ""},
        {kFm, 22, 0, {{"frequency", 90300}}, kTuned, ""},
        {kAm, 22, 0, {{"frequency", 531}}, kTuned, ""},
        {kFm, 11, 0, {{"frequency", 87500}}, kTuned, ""},
        {kFm, 16, 0, {{"frequency", 104700}}, kTuned, ""},
        {kAm, 16, 0, {{"frequency", 1530}}, kTuned, ""},
        {kFm, 11, 1000, {{"frequency", 87500}}, kTuned, ""},  // released before two seconds: tuned
        {kFm, 11, 3000, {{"preset0", 91800}}, {kPresets, kStation}, ""},
        {kFm, 16, 3000, {{"preset5", 91800}}, {kPresets, kStation}, ""},
        {kAm, 12, 3000, {}, {kPresets, kStation}, ""},  // 612 is preset 2's already: stored again
        {kAm, 13, 3000, {{"preset20", 612}}, {kPresets, kStation}, ""},
        {kFm, 20, 0, {{"frequency", 89100}, {"bandnumber", 2}}, kBand, ""},
        {kAm, 20, 0, {{"frequency", 87500}, {"band", RADIO_BAND_FM}}, kBand, ""},
        {kFm, 24, 0, {{"frequency", 89100}, {"bandnumber", 2}}, kBand, ""},
        {kAm, 24, 0, {{"frequency", 531}, {"bandnumber", 2}}, kBand, ""},
        {kFm, 25, 0, {{"frequency", 531}, {"band", RADIO_BAND_AM}}, kBand, ""},
        {kAm, 25, 0, {{"frequency", 87500}, {"band", RADIO_BAND_FM}}, kBand, ""},
        {"any", 31, 0, {{"af", 0}}, {kRds}, ""},
        {"any", 32, 0, {{"ta", 1}}, {kRds}, ""},
        {"any", 33, 0, {{"ptyswitch", 1}}, {kRds}, ""},
        {"any", 34, 0, {{"local", 1}}, {WPARAM_RADIO_LOCAL}, ""},
    };
    Walk("tuner", states, rows,
         [&](const DeviceState&, CKVTPageKit&) {
             m_tuner = BindParser<IKVTRadio>(CLSID_KVTRadio, IID_IKVTRadio, &TakeReport, nullptr);
             ASSERT_TRUE(m_tuner);
         },
         [&](const KeyRow& row) {
             m_tuner->OnKeyDown(row.key);
             // The page's holds, every 500 ms while the key is held.
             for (int held = 500; held <= row.arg; held += 500) {
                 PlatAdvanceClock(500);
                 m_tuner->OnKeyHold(row.key);
             }
             m_tuner->OnKeyUp(row.key);
         });
}

// The Wi-Fi device: the Wi-Fi page's commands with a network's record
// (Home saved, Cafe open, Office secured and not saved) or without.
TEST_F(DeviceKeyTablesTest, TheWifiDevice) {
    const char* kNoCard = "no card";
    const char* kFree = "card, none joined";
    const char* kHome = "Home joined";
    const std::vector<DeviceState> states = {
        {kNoCard, "set wifi card 0\n"},
        {kFree, ""},
        {kHome, ""},
    };
    const int kHomeNet = 0, kCafeNet = 1, kOfficeNet = 2, kNone = -1;
    const UINT kConnecting = WPARAM_WIFI_CONNECTING, kRow = WPARAM_WIFI_CURCONNECTINDEX, kItem = WPARAM_WIFI_LISTITEM,
               kConnected = WPARAM_WIFI_CONNECTSTATE, kLeaving = WPARAM_WIFI_DISCONNECTING;
    const std::vector<KeyRow> rows = {
        {kNoCard, WIFICMD_CONNECT, kHomeNet, {}, {}, "no network is listed without the card: the record names none"},
        {kNoCard, WIFICMD_COMMAND2, kNone, {}, {}, "no network is listed without the card"},
        {kNoCard, WIFICMD_COMMAND5, kHomeNet, {}, {}, "no network is listed without the card: the record names none"},
        {kFree, WIFICMD_CONNECT, kHomeNet, {{"connected", 1}}, {kConnecting, kRow, kItem, kConnected}, ""},
        {kFree, WIFICMD_CONNECT, kCafeNet, {{"connected", 1}}, {kConnecting, kRow, kItem, kConnected}, ""},
        {kFree, WIFICMD_CONNECT, kOfficeNet, {}, {kConnecting}, ""},  // no key given: it fails
        {kHome, WIFICMD_CONNECT, kOfficeNet, {{"connected", 0}}, {kConnecting, kConnected}, ""},
        {kHome, WIFICMD_CONNECT, kCafeNet, {}, {kConnecting, kRow, kItem, kConnected}, ""},
        {"any", WIFICMD_PAGESHOWN, 1, {{"shown", 1}}, {}, ""},
        {kFree, WIFICMD_COMMAND2, kNone, {{"scan", 1}}, {kItem}, ""},
        {kHome, WIFICMD_COMMAND2, kNone, {{"scan", 1}}, {kItem}, ""},
        {kFree, WIFICMD_COMMAND5, kHomeNet, {{"saved", 0}}, {kItem}, ""},
        {kFree, WIFICMD_COMMAND5, kCafeNet, {}, {kItem}, ""},  // not saved: its mark said again
        {kHome, WIFICMD_COMMAND5, kHomeNet, {{"saved", 0}, {"connected", 0}}, {kItem, kLeaving, kConnected}, ""},
    };
    const char16_t* const kNames[] = {u"Home", u"Cafe", u"Office"};
    // The networks listed with the card: their records, as the page keeps them.
    std::map<std::u16string, LPARAM> listed;
    Walk("wifi", states, rows,
         [&](const DeviceState& state, CKVTPageKit& kit) {
             m_wifi = BindParser<IKVTWifiInfo>(CLSID_KVTWifiInfo, IID_IKVTWifiInfo, &TakeReport, nullptr);
             ASSERT_TRUE(m_wifi);
             g_networks.clear();
             m_wifi->RequestInfo(WPARAM_WIFI_CARDSTATE, 0);
             m_wifi->RequestInfo(WPARAM_WIFI_LISTITEM, 0);
             kit.Host().Pump();
             listed = g_networks;
             ASSERT_EQ(listed.size(), state.name == kNoCard ? 0u : 5u);
             if (state.name == kHome) m_wifi->SendCmd(WM_KVTWIFIINFO, WIFICMD_CONNECT, listed[u"Home"]);
         },
         [&](const KeyRow& row) {
             // Without the card the page holds no record: it hands back one
             // it kept from before, which the device no longer lists.
             LISTWIFIITEMINFO gone = {};
             LPARAM data = row.arg;
             if (row.key == WIFICMD_CONNECT || row.key == WIFICMD_COMMAND5)
                 data = listed.empty() ? reinterpret_cast<LPARAM>(&gone) : listed[kNames[row.arg]];
             else if (row.key == WIFICMD_COMMAND2)
                 data = 0;
             m_wifi->SendCmd(WM_KVTWIFIINFO, row.key, data);
         });
}

// The car's alert tips shown at positions 0-2 (a kind each, 0 none), as the
// microcontroller's parser objects tell their pages.
std::string TipsShown(int nKind0, int nKind1 = 0, int nKind2 = 0) {
    std::string line = "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex";
    for (int nKind : {nKind0, nKind1, nKind2}) line += nKind ? " 01000000" : " 00000000";
    for (int nKind : {nKind0, nKind1, nKind2}) {
        char word[16];
        std::snprintf(word, sizeof word, " %02X000000", nKind);
        line += word;
    }
    return line + "\n";
}

// The microcontroller: the tips' keys (by the tips shown), the older
// vehicle pages' control-system keys, the car player's keys and the car
// phone music's (with a phone held or none), and the voice link's tip keys,
// which its own system answers.
TEST_F(DeviceKeyTablesTest, TheMicrocontroller) {
    const char* kNone = "no tip, the car phone holding no phone";
    const char* kQuestion = "a question under the service tip";
    const char* kGas = "the gas stations' tip";
    const char* kFuel = "the fuel tip";
    const char* kFuel2 = "the second fuel tip";
    const char* kVoice = "the voice link's tip";
    const char* kPhone = "the car phone holding a phone";
    const std::string question = TipsShown(21, 22), gas = TipsShown(20), fuel = TipsShown(1),
                      fuel2 = TipsShown(0, 17), voice = TipsShown(26);
    const std::vector<DeviceState> states = {
        {kNone, ""},
        {kQuestion, question.c_str()},
        {kGas, gas.c_str()},
        {kFuel, fuel.c_str()},
        {kFuel2, fuel2.c_str()},
        {kVoice, voice.c_str()},
        {kPhone, "set mcu btphone 1\n"},
    };
    // Where a row's key comes from: a page's parser key, the car player's key
    // (pressed and released), the car phone music's, the voice link's.
    enum { kPage, kPlayer, kPhoneMusic, kVoiceLink };
    const UINT kAll = WPARAM_CANBUSTIP_ALL, kConSys = WPARAM_CARCONTRLSYSINFO, kPlayState = WPARAM_CARUSB_STATE,
               kPlayTitle = WPARAM_CARUSB_PLAYINFO, kPlayTexts = WPARAM_CARUSB_ID3, kPlayTime = WPARAM_CARUSB_PLAYTIME;
    const std::set<UINT> kPhoneTitle = {WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_ID3, WPARAM_CARBTMUSIC_PLAYTIME};
    const std::vector<KeyRow> rows = {
        {kQuestion, 1, kPage, {}, {kAll}, ""},  // OK: the service tip on top goes
        {kQuestion, 2, kPage, {}, {kAll}, ""},  // Cancel: the question goes
        {kGas, 1, kPage, {}, {kAll}, ""},
        {kGas, 65, kPage, {}, {kAll}, ""},
        {kNone, 1, kPage, {}, {}, "no tip that asks the driver shows"},
        {kNone, 2, kPage, {}, {}, "no tip that asks the driver shows"},
        {kFuel, 50, kPage, {{"triptab", 1}}, {}, ""},
        {kFuel2, 51, kPage, {{"triptab", 2}}, {}, ""},
        {kFuel, 49, kPage, {{"triptab", 0}}, {}, ""},  // the trip shown: said again (by the car bus)
        {kNone, 49, kPage, {}, {}, "no fuel tip shows"},
        {kNone, 50, kPage, {{"autolock", 0}}, {kConSys}, ""},
        {kNone, 51, kPage, {{"daylights", 0}}, {kConSys}, ""},
        {kNone, 65, kPage, {{"lightsoffon", 1}}, {kConSys}, ""},
        {"any", 57, kPage, {{"wiperlevel", 1}}, {kConSys}, ""},
        {"any", 63, kPage, {{"interiorlevel", 3}}, {kConSys}, ""},
        {"any", 71, kPage, {{"airunit", 1}}, {WPARAM_MCUCOMM_AIRINFO, WPARAM_MCUCOMM_UINTTEMP}, ""},
        {"any", 74, kPage, {{"fuelunit", 3}}, {WPARAM_MCUCOMM_UINTFUEL}, ""},
        {"any", 76, kPage, {{"distunit", 1}}, {WPARAM_MCUCOMM_UINTMILE}, ""},
        {"any", 1, kPlayer, {}, {kPlayTitle, kPlayTexts, kPlayTime}, ""},  // title 1 already: from its start
        {"any", 2, kPlayer, {{"usbtrack", 10}}, {kPlayTitle, kPlayTexts, kPlayTime}, ""},
        {"any", 3, kPlayer, {{"usbtrack", 2}}, {kPlayTitle, kPlayTexts, kPlayTime}, ""},
        {"any", 4, kPlayer, {}, {kPlayState}, ""},  // playing already: said again
        {"any", 5, kPlayer, {{"usbstate", 2}}, {kPlayState}, ""},
        {"any", 6, kPlayer, {{"usbstate", 7}}, {kPlayState, kPlayTime}, ""},
        {"any", 11, kPlayer, {{"usbtime", 10}}, {kPlayState, kPlayTime}, ""},
        {"any", 10, kPlayer, {}, {kPlayState, kPlayTime}, ""},  // at the title's start: stays there
        {kPhone, 125, kPhoneMusic, {{"btstate", 2}}, {WPARAM_CARBTMUSIC_STATE}, ""},
        {kPhone, 122, kPhoneMusic, {{"btstate", 0}}, {WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_PLAYTIME}, ""},
        {kPhone, 127, kPhoneMusic, {{"bttrack", 2}}, kPhoneTitle, ""},
        {kPhone, 126, kPhoneMusic, {{"bttrack", 12}}, kPhoneTitle, ""},
        {kNone, 124, kPhoneMusic, {}, {}, "the car phone holds no phone: its music stands"},
        {kNone, 127, kPhoneMusic, {}, {}, "the car phone holds no phone: its music stands"},
        {kVoice, 1, kVoiceLink, {}, {kAll}, ""},
        {kVoice, 4, kVoiceLink, {}, {kAll}, ""},
        {kNone, 1, kVoiceLink, {}, {}, "no voice-link tip shows: the key is the link's menu's, its own device's"},
    };
    Walk("mcu", states, rows,
         [&](const DeviceState& state, CKVTPageKit& kit) {
             m_mcu = BindParser<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm, &TakeReport, nullptr);
             m_sync = BindParser<IKVTSync>(CLSID_CKVTSyncParser, IID_IKVTSync, &Ignore, nullptr);
             ASSERT_TRUE(m_mcu && m_sync);
             // The tips the state shows reach the device through a bound
             // parser object, as its pages hear them.
             ASSERT_EQ(kit.RunScript(state.script), 0);
         },
         [&](const KeyRow& row) {
             switch (row.arg) {
             case kPage: m_mcu->OnKeyDown(row.key); break;
             case kPlayer:
                 m_mcu->SendData(MCUCMD_KEY, row.key, 1);
                 m_mcu->SendData(MCUCMD_KEY, row.key, 0);
                 break;
             case kPhoneMusic: m_mcu->SendData(MCUCMD_CARBTMUSICKEY, row.key, 1); break;
             default: m_sync->OnKeyDown(row.key); break;
             }
         });
}

// The car bus: a setting page's minus and plus keys (the key's low byte the
// value's offset in the page's record; the row's arg is the sub page), as
// the car left the works and with values at the ends of their ranges; the
// key pages' body, the driving data's tabs, the tyres' calibration, the
// factory reset and the comfort level.
TEST_F(DeviceKeyTablesTest, TheCarBus) {
    const char* kWorks = "as the car left the works";
    const char* kEnds = "values at the ends of their ranges";
    const std::vector<DeviceState> states = {
        {kWorks, ""},
        {kEnds, "set canbus cluster8 100\nset canbus tyreset4 90\nset canbus lightset8 5\nset canbus remote1 3\n"},
    };
    const UINT kMinus = KEY_CANBUS_MINUS, kPlus = KEY_CANBUS_PLUS, kChoice = KEY_CANBUS_CHOICE;
    const std::vector<KeyRow> rows = {
        // Sub page 2: the seat heating's last choice (2 of 0-2) goes round.
        {kWorks, kPlus + 5, 2, {{"airctrl5", 0}}, {WPARAM_CANBUS_AIRCTRLINFO}, ""},
        {kWorks, kMinus + 5, 2, {{"airctrl5", 1}}, {WPARAM_CANBUS_AIRCTRLINFO}, ""},
        {kWorks, kPlus + 3, 4, {{"remote3", 0}}, {WPARAM_CANBUS_REMOTEINFO}, ""},  // two ways: flips
        {kWorks, kPlus + 1, 4, {{"remote1", 3}}, {WPARAM_CANBUS_REMOTEINFO}, ""},
        {kEnds, kPlus + 1, 4, {{"remote1", 0}}, {WPARAM_CANBUS_REMOTEINFO}, ""},
        {kWorks, kPlus + 8, 5, {{"lightset8", 30}}, {WPARAM_CANBUS_LIGHTSETINFO}, ""},  // 2.5 s: 3.0 s
        {kWorks, kMinus + 8, 5, {{"lightset8", 20}}, {WPARAM_CANBUS_LIGHTSETINFO}, ""},
        {kEnds, kMinus + 8, 5, {}, {WPARAM_CANBUS_LIGHTSETINFO}, ""},  // 0.5 s, its shortest: said again
        {kWorks, kPlus + 2, 31, {{"windoor2", 0}}, {WPARAM_CANBUS_WINDOORINFO}, ""},
        // Sub page 18: timer 2's day before its first, timer 3's minute
        // before 0 and its day after the last go round.
        {kWorks, kMinus + 9, 18, {{"engineheat9", 8}}, {WPARAM_CANBUS_ENGINEHEATINFO}, ""},
        {kWorks, kMinus + 12, 18, {{"engineheat12", 59}}, {WPARAM_CANBUS_ENGINEHEATINFO}, ""},
        {kWorks, kPlus + 13, 18, {{"engineheat13", 0}}, {WPARAM_CANBUS_ENGINEHEATINFO}, ""},
        {kWorks, kPlus + 8, 14, {{"cluster8", 70}}, {WPARAM_CANBUS_CLUSTERINFO}, ""},
        {kEnds, kPlus + 8, 14, {{"cluster8", 0}}, {WPARAM_CANBUS_CLUSTERINFO}, ""},
        {kWorks, kPlus + 4, 27, {{"tyreset4", 41}}, {WPARAM_CANBUS_TIREINFO}, ""},
        {kEnds, kPlus + 4, 27, {}, {WPARAM_CANBUS_TIREINFO}, ""},  // 90 degrees, the highest: said again
        {"any", kChoice + 1, 27, {}, {WPARAM_CANBUS_TIREINFO}, ""},  // the calibration's message
        {"any", kChoice + 2, 33, {{"driverdata4", 2}}, {WPARAM_CANBUS_DRIVERDATAINFO}, ""},
        {"any", 1, 10, {{"rearcamera", 1}}, {}, ""},
        {"any", 1, 15, {{"trunk", 1}}, {}, ""},
        {"any", 0x11, 16, {{"horn", 1}}, {}, ""},
        {"any", 2, 35, {{"comfortlevel", 30}}, {WPARAM_CANBUS_COMFORTELECTINFO}, ""},
        // The factory reset's display group: the time, unit and cluster
        // pages' values back to the car's own.
        {kEnds, 6, 8, {{"cluster8", 60}}, {WPARAM_CANBUS_TIMESETINFO, WPARAM_CANBUS_UNITINFO, WPARAM_CANBUS_CLUSTERINFO}, ""},
        {"any", 40, 8, {}, {}, "a row's Restore opens the unit's own question: the car acts on its Yes"},
        {"any", 42, 8, {}, {}, "the question's No: nothing is restored"},
    };
    Walk("canbus", states, rows,
         [&](const DeviceState&, CKVTPageKit&) {
             m_canbus = BindParser<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet, &TakeReport, nullptr);
             ASSERT_TRUE(m_canbus);
         },
         [&](const KeyRow& row) { m_canbus->OnKeyDown(static_cast<UINT>(row.arg), row.key); });
}

}  // namespace

// The tyre monitor: its limits kept in kPa and stepped by what the unit
// chosen shows (0.1 bar, 1 psi, 10 kPa), the high one above the low one;
// the temperature limit, the unit, the sensor ids and their digits, the
// learning, exchange and assist keys.
TEST_F(DeviceKeyTablesTest, TheTyreMonitor) {
    const char* kBar = "bar, the limits 3.0 and 1.8 bar";
    const char* kPsi = "psi, the same limits (44 and 26 psi)";
    const char* kKpa = "kPa";
    const char* kClose = "the limits a step apart (1.9 and 1.8 bar)";
    const std::vector<DeviceState> states = {
        {kBar, ""},
        {kPsi, "set tyre presunit 1\n"},
        {kKpa, "set tyre presunit 2\n"},
        {kClose, "set tyre highpres 190\n"},
    };
    const std::set<UINT> kLimits = {WPARAM_TIRE_PRESLIMIT, WPARAM_TIRE_ALLINFO, WPARAM_TIRE_PRESRESULT};
    const std::set<UINT> kRefused = {WPARAM_TIRE_PRESRESULT};
    const std::vector<KeyRow> rows = {
        {kBar, 1, 0, {{"highpres", 310}}, kLimits, ""},
        {kBar, 2, 0, {{"highpres", 290}}, kLimits, ""},
        {kBar, 3, 0, {{"lowpres", 190}}, kLimits, ""},
        {kBar, 4, 0, {{"lowpres", 170}}, kLimits, ""},
        {kPsi, 1, 0, {{"highpres", 310}}, kLimits, ""},  // 45 psi
        {kPsi, 2, 0, {{"highpres", 296}}, kLimits, ""},  // 43 psi
        {kPsi, 3, 0, {{"lowpres", 186}}, kLimits, ""},   // 27 psi
        {kPsi, 4, 0, {{"lowpres", 172}}, kLimits, ""},   // 25 psi
        {kKpa, 1, 0, {{"highpres", 310}}, kLimits, ""},
        {kKpa, 4, 0, {{"lowpres", 170}}, kLimits, ""},
        {kClose, 2, 0, {}, kRefused, ""},  // the high limit would meet the low one
        {kClose, 3, 0, {}, kRefused, ""},  // the low limit would meet the high one
        {kBar, 5, 0, {{"presunit", 1}}, kLimits, ""},
        {kKpa, 5, 0, {{"presunit", 0}}, kLimits, ""},
        {"any", 6, 0, {{"hightemp", 81}}, {WPARAM_TIRE_TEMPLIMIT, WPARAM_TIRE_ALLINFO, WPARAM_TIRE_TEMPRESULT}, ""},
        {"any", 7, 0, {{"hightemp", 79}}, {WPARAM_TIRE_TEMPLIMIT, WPARAM_TIRE_ALLINFO, WPARAM_TIRE_TEMPRESULT}, ""},
        {"any", 11, 0, {}, {WPARAM_TIRE_SENSORID2}, ""},
        {"any", 19, 0, {{"id1", 0x1A2C}}, {WPARAM_TIRE_SENSORID1}, ""},  // the last digit of tyre 1's id
        {"any", 15, 0, {}, {WPARAM_TIRE_SENSORID1}, ""},                 // the first digit chosen, the id anew
        {"any", 20, 0, {}, {WPARAM_TIRE_PAIRRESULT}, ""},
        {"any", 21, 0, {}, {WPARAM_TIRE_CHANGERESULT}, ""},
        {"any", 22, 0, {{"assist", 1}}, {WPARAM_TIRE_ASSISTSTATE, WPARAM_TIRE_ASSISTRESULT}, ""},
    };
    Walk("tyre", states, rows,
         [&](const DeviceState&, CKVTPageKit&) {
             m_tyre = BindParser<IKVTTirePres>(CLSID_KVTTirePresParser, IID_IKVTTirePres, &TakeReport, nullptr);
             ASSERT_TRUE(m_tyre);
         },
         [&](const KeyRow& row) { m_tyre->OnKeyDown(row.key); });
}

// The car's player (page 82's keys, pressed and released): what is in it
// (a stick, or nothing), playing or paused, its own list shown (titles or
// folders, three rows a page) or the title playing. Ten titles in four
// folders: 1-3, 4-6, 7-8, 9-10.
TEST_F(DeviceKeyTablesTest, TheCarPlayer) {
    const char* kPlaying = "a stick, title 1 playing";
    const char* kPaused = "a stick, title 1 paused";
    const char* kLast = "title 9 of the last folder playing";
    const char* kTitles = "the titles' list at its first page";
    const char* kFolders = "the folders' list at its first page";
    const char* kNothing = "nothing in the player";
    const std::vector<DeviceState> states = {
        {kPlaying, ""},
        {kPaused, "set mcu usbstate 2\n"},
        {kLast, "set mcu usbtrack 9\n"},
        {kTitles, "set mcu usbview 2\n"},
        {kFolders, "set mcu usbview 1\n"},
        {kNothing, "set mcu usbdevice 0\n"},
    };
    const UINT kState = WPARAM_CARUSB_STATE, kList = WPARAM_CARUSB_ID3;
    const std::set<UINT> kTitle = {WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_ID3, WPARAM_CARUSB_PLAYTIME};
    const char* kNoKey = "nothing is in the car's player: it offers no key and has no title";
    const std::vector<KeyRow> rows = {
        {kPlaying, 4, 0, {}, {kState}, ""},  // playing already: said again (the page greys its play key)
        {kPaused, 4, 0, {{"usbstate", 1}}, {kState}, ""},
        {kPlaying, 5, 0, {{"usbstate", 2}}, {kState}, ""},
        {kPlaying, 7, 0, {{"usbtrack", 9}}, kTitle, ""},  // the first folder's previous: the last
        {kPlaying, 8, 0, {{"usbtrack", 4}}, kTitle, ""},
        {kLast, 8, 0, {{"usbtrack", 1}}, kTitle, ""},
        {kLast, 7, 0, {{"usbtrack", 7}}, kTitle, ""},
        {kPlaying, 12, 0, {{"usbrepeat", 1}}, {kState}, ""},
        {kTitles, 12, 0, {{"usbrepeat", 1}}, {kState}, ""},
        {kPaused, 13, 0, {{"usbshuffle", 1}}, {kState}, ""},
        {kPlaying, 14, 0, {{"usbview", 1}}, {kList}, ""},
        {kPlaying, 15, 0, {{"usbview", 2}}, {kList}, ""},
        {kLast, 15, 0, {{"usbview", 2}, {"usblistpage", 2}}, {kList}, ""},  // at the page of title 9
        {kLast, 14, 0, {{"usbview", 1}, {"usblistpage", 1}}, {kList}, ""},  // at the page of folder 4
        {kPlaying, 16, 0, {{"usbview", 2}}, {kList}, ""},  // no list shown: the titles' list opens
        {kPlaying, 17, 0, {{"usbview", 2}}, {kList}, ""},
        {kTitles, 17, 0, {{"usblistpage", 1}}, {kList}, ""},
        {kTitles, 16, 0, {{"usblistpage", 3}}, {kList}, ""},  // from the first page: the last
        {kTitles, 15, 0, {{"usbview", 0}}, {kList}, ""},       // again: the title playing
        {kTitles, 14, 0, {{"usbview", 1}}, {kList}, ""},
        {kFolders, 16, 0, {{"usblistpage", 1}}, {kList}, ""},  // two pages of folders
        {kFolders, 14, 0, {{"usbview", 0}}, {kList}, ""},
        {kNothing, 1, 0, {}, {}, kNoKey},
        {kNothing, 4, 0, {}, {}, kNoKey},
        {kNothing, 8, 0, {}, {}, kNoKey},
        {kNothing, 11, 0, {}, {}, kNoKey},
        {kNothing, 12, 0, {}, {}, kNoKey},
        {kNothing, 15, 0, {}, {}, kNoKey},
        {kNothing, 17, 0, {}, {}, kNoKey},
    };
    Walk("mcu", states, rows,
         [&](const DeviceState&, CKVTPageKit&) {
             m_mcu = BindParser<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm, &TakeReport, nullptr);
             ASSERT_TRUE(m_mcu);
         },
         [&](const KeyRow& row) {
             m_mcu->SendData(MCUCMD_KEY, row.key, 1);
             m_mcu->SendData(MCUCMD_KEY, row.key, 0);
         });
}
