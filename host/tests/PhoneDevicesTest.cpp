// The phones' simulated devices, bound as the phone pages bind them: what
// each answers the keys and commands its pages send, a table per device.
#include <gtest/gtest.h>

#include "BindParser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HostDevices.h"
#include "KVTBluetoothParser.h"
#include "KVTCarBtParser.h"
#include "KVTComObject.h"
#include "KVTMcuCommParser.h"
#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"

namespace {

// A report as "code value": a text item as its text, a list row (a phone
// found too) as "list/index", a record as its code alone.
std::vector<std::string> g_reports;
// The last call records of either device, as a page reads them.
MORECALLINFO g_callInfo;
IVT_MORECALLINFO g_ivtCallInfo;
CARBTDIALINFO g_dialInfo;
// The hands-free call lists' rows, "name / number", by list, as the call
// log page last took them.
std::map<int, std::vector<std::string>> g_callRows;
// The car phone's connect notice last reported: "shown kind text".
std::string g_carNotice;
// The car phone's call list rows (list 1-3), "name / number", as reported.
std::map<UINT, std::vector<std::string>> g_carRows;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

LRESULT TakeReport(UINT msg, UINT code, LPARAM lParam, void*) {
    std::string value = std::to_string(lParam);
    if (msg == WM_KVTBLUETOOTHINFO) {
        if (code == WPARAM_BT_LISTITEM || code == WPARAM_BT_INQUIRYITEM) {
            const auto* row = reinterpret_cast<const BtListItem*>(lParam);
            value = std::to_string(row->m_CurList) + "/" + std::to_string(row->m_uIndex);
            g_callRows[row->m_CurList].push_back(Narrow(row->m_szName) + " / " + Narrow(row->m_szNumber));
        } else if (code == WPARAM_BT_CLEARLIST) {
            g_callRows[static_cast<int>(lParam)].clear();
        } else if (code == WPARAM_BT_DEVICENAME || code == WPARAM_BT_PINCODE || code == WPARAM_BT_MODULETEXT || code == WPARAM_BT_DAILNUM ||
                   code == WPARAM_BT_CALLTEXT1 || code == WPARAM_BT_CALLTEXT2) {
            value = Narrow(reinterpret_cast<const char16_t*>(lParam));
        } else if (code == WPARAM_BT_MORECALLINFO) {
            g_callInfo = *reinterpret_cast<const MORECALLINFO*>(lParam);
            value = "";
        } else if (code == WPARAM_BT_IVT_MORECALLINFO) {
            g_ivtCallInfo = *reinterpret_cast<const IVT_MORECALLINFO*>(lParam);
            value = "";
        } else if (code == WPARAM_BT_PHONEBOOKBATCH) {
            value = std::to_string(reinterpret_cast<const PHONEBOOKBATCH*>(lParam)->m_uCount);
        }
    } else if (msg == WM_KVTCARBTINFO) {
        if (code == WPARAM_CARBTNEW_DIALNUMBYAPP) {
            value = "\"" + Narrow(reinterpret_cast<const char16_t*>(lParam)) + "\"";
        } else if (code == WPARAM_CARBTNEW_DIALINFO) {
            g_dialInfo = *reinterpret_cast<const CARBTDIALINFO*>(lParam);
            value = "";
        } else if (code == WPARAM_CARBTNEW_CONNECTINFO) {
            const auto* info = reinterpret_cast<const CARBTCONNECTINFO*>(lParam);
            g_carNotice = std::to_string(info->byShow) + " " + std::to_string(info->byKind) + " " +
                          std::to_string(info->nText);
            return 0;
        } else if (code >= WPARAM_CARBTNEW_LISTITEM1 && code <= WPARAM_CARBTNEW_LISTITEM4) {
            const auto* row = reinterpret_cast<const CARBTLISTITEM*>(lParam);
            g_carRows[code - WPARAM_CARBTNEW_LISTITEM1].push_back(Narrow(row->szText[0]) + " / " +
                                                                  Narrow(row->szText[3]));
            value = "";  // a row of the list
        } else if (code < WPARAM_CARBTNEW_LISTCOUNT0 || code > WPARAM_CARBTNEW_LISTCOUNT3) {
            return 0;
        }
    } else if (msg == WM_KVTMCUCOMMINFO) {
        // The car phone's music as its page reads it.
        const auto* info = reinterpret_cast<const CARUSB_PlayInfo*>(lParam);
        if (code == WPARAM_CARBTMUSIC_DEVICENAME) {
            const auto* names = reinterpret_cast<const CARBTDEVICENAME*>(lParam);
            value = Narrow(names->szHandsFreeName) + "/" + Narrow(names->szMusicName);
        } else if (code == WPARAM_CARBTMUSIC_STATE) {
            value = std::to_string(reinterpret_cast<const CARUSB_STATE*>(lParam)->nPlayState);
        } else if (code == WPARAM_CARBTMUSIC_PLAYINFO) {
            value = std::to_string(info->nTrack) + "/" + std::to_string(info->nTracks) + " " +
                    std::to_string(info->tmTotal.byHour) + " " + Narrow(info->szText1);
        } else if (code == WPARAM_CARBTMUSIC_ID3) {
            value = Narrow(info->szText1) + "/" + Narrow(info->szText2);
        } else if (code == WPARAM_CARBTMUSIC_KEYSHOW) {
            const auto* keys = reinterpret_cast<const CARMEDIAKEYSTATE*>(lParam);
            value = std::to_string(std::count_if(std::begin(keys->byKeys), std::end(keys->byKeys), [](BYTE b) { return b; }));
        } else {
            return 0;
        }
    } else {
        return 0;
    }
    g_reports.push_back(std::to_string(code) + (value.empty() ? "" : " " + value));
    return 0;
}

class PhoneDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterHostDevices();
        g_reports.clear();
    }
    template <class Interface>
    plat::ComPtr<Interface> Bind(REFCLSID clsid, REFIID iid) {
        return BindParser<Interface>(clsid, iid, &TakeReport, nullptr);
    }
    long long Field(const char* device, const char* field) {
        long long value = -1;
        std::shared_ptr<CKVTSimDevice> sim = kvtparsers::FindSimDevice(device);
        if (sim) sim->GetField(field, value);
        return value;
    }
    // The reports of the steps, delivered at the next pump.
    std::vector<std::string> Run(const std::function<void()>& steps) {
        g_reports.clear();
        steps();
        kit.Host().Pump();
        return g_reports;
    }

    CKVTPageKit kit;
};

using Reports = std::vector<std::string>;

// One step a phone page sends its device.
struct Step {
    enum Kind { Key, Command, Dial, SpeedDialCall, SubPage, Choose, Script, Tone } kind;
    UINT value = 0;
    const char16_t* text = nullptr;  // the number dialled
    const char* lines = nullptr;     // a script's lines: the phone's own doing
};
Step KeyOf(UINT key) { return {Step::Key, key}; }
Step CommandOf(UINT cmd) { return {Step::Command, cmd}; }
Step DialOf(const char16_t* number) { return {Step::Dial, 0, number}; }
Step SpeedDialOf(UINT entry) { return {Step::SpeedDialCall, entry}; }
Step SubPageOf(UINT page) { return {Step::SubPage, page}; }
Step ChooseOf(int row) { return {Step::Choose, static_cast<UINT>(row)}; }  // of the sub page shown last
Step ScriptOf(const char* lines) { return {Step::Script, 0, nullptr, lines}; }
Step ToneOf(char16_t tone) { return {Step::Tone, tone}; }  // a key of the call keypad, through the host

class BluetoothDeviceTest : public PhoneDevicesTest {
protected:
    void Do(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Key: bluetooth->OnKeyDown(step.value); break;
            case Step::Command: bluetooth->SendCmd(step.value); break;
            case Step::Dial: bluetooth->SendCmdEx(1, reinterpret_cast<WPARAM>(step.text), 5); break;
            case Step::SpeedDialCall:
                bluetooth->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALCALL, step.value);
                break;
            case Step::SubPage:
                bluetooth->SetCurSubPage(step.value);
                m_subPage = step.value;
                break;
            case Step::Choose: bluetooth->SelectListItem(step.value, m_subPage); break;
            case Step::Script: ASSERT_EQ(kit.RunScript(step.lines), 0) << step.lines; break;
            case Step::Tone: SendCallTone(static_cast<char16_t>(step.value)); break;
            }
            kit.Host().Pump();
        }
    }
    // The call the phone holds, as the dial page reads it: "name / number",
    // or "none".
    std::string Call() {
        if (Field("bluetooth", "calls") == 0 || Field("bluetooth", "state") < 3) return "none";
        g_callInfo = {};
        bluetooth->RequestInfo(WPARAM_BT_MORECALLINFO);
        kit.Host().Pump();
        return Narrow(g_callInfo.entries[0].szParty1) + " / " + Narrow(g_callInfo.entries[0].szParty2);
    }

    void SetUp() override {
        PhoneDevicesTest::SetUp();
        bluetooth = Bind<IBluetooth>(CLSID_KVTBluetooth, IID_IBluetooth);
    }

    plat::ComPtr<IBluetooth> bluetooth;
    UINT m_subPage = 0;  // the sub page shown last
};

// Each page's way to call: the dial page's CALL key calls the number typed
// (none typed: the last number dialled again), a list page sends its chosen
// row's number, the speed dial its entry; the call's party is that number
// with the name of the contact or entry that holds it. Nothing to call, or
// no phone connected, starts no call.
TEST_F(BluetoothDeviceTest, ACallGoesToTheNumberDialledOrTheEntryChosen) {
    ASSERT_TRUE(bluetooth);
    const unsigned kDial = 2, kPhonebook = 5, kCallLog = 6, kSpeedDial = 10;
    const struct {
        const char* what;
        const char* lines;
        std::vector<Step> steps;
        std::string call;
    } cases[] = {
        {"1 2 3 typed, CALL", "", {SubPageOf(kDial), KeyOf(177), KeyOf(178), KeyOf(179), KeyOf(1)}, " / 123"},
        {"0 and + typed, CALL", "", {SubPageOf(kDial), CommandOf(218), CommandOf(176), KeyOf(1)}, " / +0"},
        {"nothing typed, CALL: the last number dialled again", "", {SubPageOf(kDial), KeyOf(1)}, " / +0"},
        {"1 typed and deleted, CALL", "", {SubPageOf(kDial), KeyOf(177), CommandOf(212), KeyOf(1)}, " / +0"},
        {"phonebook row 3, CALL", "", {SubPageOf(kPhonebook), DialOf(u"+49 170 1074"), KeyOf(1)},
         "Carla Rossi / +49 170 1074"},
        {"phonebook, no row, CALL", "", {SubPageOf(kPhonebook), KeyOf(1)}, "none"},
        {"list 2's row", "set bluetooth contacts2 3\n", {SubPageOf(kPhonebook), DialOf(u"+49 170 19574"), KeyOf(1)},
         "Quinn Adams 27 / +49 170 19574"},
        {"call log, a number no contact has", "", {SubPageOf(kCallLog), DialOf(u"0171 99 88"), KeyOf(1)},
         " / 0171 99 88"},
        {"an empty number", "", {SubPageOf(kCallLog), DialOf(u""), KeyOf(1)}, "none"},
        {"speed-dial entry 2", "", {SubPageOf(kSpeedDial), SpeedDialOf(1)}, "Bruno Keller / +49 170 1037"},
        {"an empty speed-dial entry", "set bluetooth speeddials 3\n", {SubPageOf(kSpeedDial), SpeedDialOf(5)}, "none"},
        {"no phone: 1 2 3, CALL", "set bluetooth state 0\n", {SubPageOf(kDial), KeyOf(177), KeyOf(178), KeyOf(1)},
         "none"},
        {"no phone: a row", "set bluetooth state 0\n", {SubPageOf(kPhonebook), DialOf(u"+49 170 1074"), KeyOf(1)},
         "none"},
        {"no phone: an entry", "set bluetooth state 1\n", {SubPageOf(kSpeedDial), SpeedDialOf(1)}, "none"},
        {"a call a script sets after one dialled", "",
         {SubPageOf(kPhonebook), DialOf(u"+49 170 1074"),
          ScriptOf("set bluetooth state 2\nset bluetooth calls 1\nset bluetooth state 5\n")},
         "Anna Berg / 0171 555 0123"},
        {"a second number while calling", "",
         {SubPageOf(kPhonebook), DialOf(u"+49 170 1074"), DialOf(u"+49 170 1037")},
         "Carla Rossi / +49 170 1074"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(std::string("set bluetooth state 2\nset bluetooth calls 0\nset bluetooth speeddials 9\n"
                                            "set bluetooth contacts2 0\n") +
                                c.lines),
                  0);
        bluetooth->OnKeyDown(3);  // the call before ended, the number typed deleted
        bluetooth->SetCurSubPage(kDial);
        bluetooth->SendCmd(213);
        Do(c.steps);
        EXPECT_EQ(Call(), c.call);
        kit.Advance(2500);
        kit.Host().Pump();
        if (c.call != "none") {
            EXPECT_EQ(Field("bluetooth", "state"), 5) << "a call set up is answered";
        }
    }
}

// With two calls each has its own party, in both call records the pages
// read: the first the call set up, the second a contact of the phonebook.
TEST_F(BluetoothDeviceTest, TwoCallsHaveTwoParties) {
    ASSERT_TRUE(bluetooth);
    ASSERT_EQ(kit.RunScript("set bluetooth state 2\nset bluetooth calls 2\nset bluetooth state 5\n"), 0);
    bluetooth->RequestInfo(WPARAM_BT_MORECALLINFO);
    bluetooth->RequestInfo(WPARAM_BT_IVT_MORECALLINFO);
    kit.Host().Pump();
    const auto party = [](const auto& entry) { return Narrow(entry.szParty1) + " / " + Narrow(entry.szParty2); };
    const std::string first = "Anna Berg / 0171 555 0123", second = "Bruno Keller / +49 170 1037";
    EXPECT_EQ(g_callInfo.nCalls, 2);
    EXPECT_EQ(party(g_callInfo.entries[0]), first);
    EXPECT_EQ(party(g_callInfo.entries[1]), second);
    EXPECT_EQ(g_ivtCallInfo.nCalls, 2);
    EXPECT_EQ(party(g_ivtCallInfo.entries[0]), first);
    EXPECT_EQ(party(g_ivtCallInfo.entries[1]), second);
}

// The module holds the phone's lists only while a phone is connected: one
// connected loads them, one not connected loads empty lists, a disconnect
// ends the call and clears every list.
TEST_F(BluetoothDeviceTest, NoPhoneNoCallAndNoLists) {
    ASSERT_TRUE(bluetooth);
    const struct {
        const char* what;
        const char* lines;
        std::function<void(IBluetooth&)> action;
        Reports reports;
    } cases[] = {
        {"phonebook, connected", "set bluetooth contacts2 1\n",
         [](IBluetooth& b) { b.RequestInfo(WPARAM_BT_PHONELOADSTATE); },
         {"53 0", "64 36", "27 2", "9 2/1", "53 2"}},
        {"phonebook, not connected", "set bluetooth contacts2 1\nset bluetooth state 0\n",
         [](IBluetooth& b) { b.RequestInfo(WPARAM_BT_PHONELOADSTATE); }, {"27 1", "27 2", "53 2"}},
        {"phonebook, connecting", "set bluetooth state 1\n",
         [](IBluetooth& b) { b.RequestInfo(WPARAM_BT_PHONELOADSTATE); }, {"27 1", "27 2", "53 2"}},
        {"call log, not connected", "set bluetooth state 0\n", [](IBluetooth& b) { b.SetCurSubPage(6); },
         {"36 1", "27 4", "27 5", "27 3", "25 0", "36 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set bluetooth state 2\nset bluetooth contacts2 0\n"), 0);
        kit.Host().Pump();
        ASSERT_EQ(kit.RunScript(c.lines), 0);
        kit.Host().Pump();
        EXPECT_EQ(Run([&] { c.action(*bluetooth.Get()); }), c.reports);
    }

    // In a call, the phone going ends the call and clears what it held.
    ASSERT_EQ(kit.RunScript("set bluetooth state 2\n"), 0);
    bluetooth->SetCurSubPage(5);
    bluetooth->SendCmdEx(1, reinterpret_cast<WPARAM>(u"+49 170 1074"), 5);
    kit.Advance(2500);
    kit.Host().Pump();
    ASSERT_EQ(Field("bluetooth", "state"), 5);
    const Reports reports = Run([&] { ASSERT_EQ(kit.RunScript("set bluetooth state 0\n"), 0); });
    for (const char* report : {"2 0", "27 1", "27 2", "27 3", "27 4", "27 5"})
        EXPECT_NE(std::find(reports.begin(), reports.end(), report), reports.end()) << report;
    EXPECT_EQ(Field("bluetooth", "calls"), 0);
    kit.Advance(3000);
    kit.Host().Pump();
    EXPECT_EQ(Field("bluetooth", "calltime"), 0) << "no call ticks on";
    EXPECT_EQ(Field("bluetooth", "state"), 0);
}

// The keys of the list pages: the call log's list keys send their list
// alone and its SYNC (7) all three, the list chosen last at the end; the
// phonebook's 7 loads the contacts anew; on the paired devices and device
// search pages 8 connects the phone chosen, 9 disconnects, 220 forgets the
// paired phone chosen, SEARCH (221) starts a search, with a phone or none,
// unless one runs, and 222 stops it. The reports at once, then
// those of the next two and a half seconds.
TEST_F(BluetoothDeviceTest, TheListPagesKeysAct) {
    ASSERT_TRUE(bluetooth);
    const unsigned kPhonebook = 5, kCallLog = 6, kPaired = 4, kSearch = 9;
    const Reports kPhoneGoes = {"27 1", "27 2", "27 3", "27 4", "27 5"};
    const Reports kThreeFound = {"34 6/1", "34 6/2", "34 6/3", "33 0"};
    auto with = [](Reports head, const Reports& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        const char* what;
        const char* lines;
        std::vector<Step> steps;
        UINT key;
        Reports now, later;
    } cases[] = {
        {"call log: OUT", "", {SubPageOf(kCallLog)}, 16, {"36 1", "27 3", "9 3/1", "9 3/2", "25 0", "36 0"}, {}},
        {"call log: IN", "", {SubPageOf(kCallLog)}, 17, {"36 1", "27 4", "9 4/1", "25 0", "36 0"}, {}},
        {"call log: MISSED", "", {SubPageOf(kCallLog)}, 15, {"36 1", "27 5", "9 5/1", "25 0", "36 0"}, {}},
        {"call log: SYNC after IN", "", {SubPageOf(kCallLog), KeyOf(17)}, 7,
         {"36 1", "27 3", "9 3/1", "9 3/2", "27 5", "9 5/1", "27 4", "9 4/1", "25 0", "36 0"}, {}},
        {"call log: OUT, no phone", "set bluetooth state 0\n", {SubPageOf(kCallLog)}, 16,
         {"36 1", "27 3", "25 0", "36 0"}, {}},
        {"phonebook: CLEAR", "", {SubPageOf(kPhonebook)}, 7, {"53 0", "64 2", "27 2", "53 2"}, {}},
        {"paired: CONNECT another phone", "", {SubPageOf(kPaired), ChooseOf(1)}, 8, {},
         with(with({"2 1"}, kPhoneGoes), {"2 2", "20 1"})},
        {"paired: CONNECT the phone connected", "", {SubPageOf(kPaired), ChooseOf(0)}, 8, {"2 2", "20 0"}, {}},
        {"paired: CONNECT, no row chosen", "", {SubPageOf(kPaired), ChooseOf(-1)}, 8, {}, {}},
        {"paired: CONNECT, no phone, failing", "set bluetooth state 0\nset bluetooth connectfails 1\n",
         {SubPageOf(kPaired), ChooseOf(1)}, 8, {}, {"2 1", "2 0"}},
        {"paired: DISCONN", "", {SubPageOf(kPaired)}, 9, with(with({"2 0"}, kPhoneGoes), {"20 -1"}), {}},
        {"paired: DISCONN while connecting", "", {SubPageOf(kPaired), ChooseOf(1), KeyOf(8), ScriptOf("wait 500\n")},
         9, {"2 0", "20 -1"}, {}},
        {"paired: DISCONN, no phone", "set bluetooth state 0\n", {SubPageOf(kPaired)}, 9, {}, {}},
        {"paired: DELETE a phone not connected", "", {SubPageOf(kPaired), ChooseOf(1)}, 220, {"27 0", "9 0/1", "20 0"},
         {}},
        {"paired: DELETE the phone connected", "", {SubPageOf(kPaired), ChooseOf(0)}, 220,
         with(with({"2 0"}, kPhoneGoes), {"20 -1", "27 0", "9 0/1"}), {}},
        {"paired: DELETE, no row chosen", "", {SubPageOf(kPaired), ChooseOf(-1)}, 220, {}, {}},
        {"search: CONNECT a phone found", "", {SubPageOf(kSearch), ChooseOf(2)}, 8, {},
         with(with({"2 1"}, kPhoneGoes), {"2 2", "20 -1"})},
        {"search: SEARCH", "", {SubPageOf(kSearch)}, 221, {"27 6", "33 1"}, kThreeFound},
        {"search: SEARCH, no phone", "set bluetooth state 0\n", {SubPageOf(kSearch)}, 221, {"27 6", "33 1"},
         kThreeFound},
        {"search: SEARCH while a search runs", "", {SubPageOf(kSearch), CommandOf(221)}, 221, {}, kThreeFound},
        {"search: STOP a search", "", {SubPageOf(kSearch), CommandOf(221)}, 222, {"33 0"}, {}},
        {"search: STOP, no phone, as the search would end", "set bluetooth state 0\n",
         {SubPageOf(kSearch), CommandOf(221), ScriptOf("wait 1900\n")}, 222, {"33 0"}, {}},
        {"search: STOP, no search", "", {SubPageOf(kSearch)}, 222, {"33 0"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(std::string("set bluetooth state 2\nset bluetooth current 0\nset bluetooth paired 2\n"
                                            "set bluetooth connectfails 0\nset bluetooth found 3\n"
                                            "set bluetooth dialled 2\nset bluetooth received 1\n"
                                            "set bluetooth missed 1\nset bluetooth contacts 2\n"
                                            "set bluetooth contacts2 0\n") +
                                c.lines),
                  0);
        Do(c.steps);
        EXPECT_EQ(Run([&] { bluetooth->OnKeyDown(c.key); }), c.now);
        EXPECT_EQ(Run([&] { kit.Advance(2500); }), c.later);
    }
}

// The device name's or PIN's editor ends with the settings page (shown
// anew too), or when a call comes: the keyboard hidden, the field as it was; the dial page's
// keys and commands then type and delete the dial number.
TEST_F(BluetoothDeviceTest, TheEditorEndsWithItsPageOrACall) {
    ASSERT_TRUE(bluetooth);
    const unsigned kDial = 2, kSettings = 7;
    const UINT kEditName = 11, kEditPin = 12;
    const struct {
        const char* what;
        UINT edit;
        std::vector<Step> steps;
        Reports reports;
    } cases[] = {
        {"the dial page shown", kEditName, {SubPageOf(kDial)}, {"10 0", "5 KVT Car Kit"}},
        {"the settings page shown anew", kEditName, {SubPageOf(kSettings)}, {"10 0", "5 KVT Car Kit"}},
        {"a call coming", kEditName, {ScriptOf("set bluetooth calls 1\n")}, {"10 0", "5 KVT Car Kit"}},
        {"a call set up", kEditName, {ScriptOf("set bluetooth state 3\n")}, {"10 0", "5 KVT Car Kit"}},
        {"the PIN's edit, the phonebook shown", kEditPin, {KeyOf(177), SubPageOf(5)}, {"10 0", "6 0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set bluetooth state 2\nset bluetooth calls 0\nset bluetooth keyboard 0\n"), 0);
        bluetooth->SetCurSubPage(kSettings);
        bluetooth->OnKeyDown(c.edit);  // EDIT beside "Name:" or "PIN:"
        kit.Host().Pump();
        g_reports.clear();
        Do(c.steps);
        Reports seen;  // the keyboard hidden, the field said
        for (const std::string& r : g_reports)
            if (r == "10 0" || r.rfind("5 ", 0) == 0 || r.rfind("6 ", 0) == 0) seen.push_back(r);
        EXPECT_EQ(seen, c.reports);
        bluetooth->OnKeyDown(18);
        kit.Host().Pump();
    }

    // After the edit the dial page's keys act on the number alone.
    ASSERT_EQ(kit.RunScript("set bluetooth calls 0\nset bluetooth state 2\n"), 0);
    bluetooth->SetCurSubPage(kSettings);
    bluetooth->OnKeyDown(11);
    bluetooth->SetCurSubPage(kDial);
    kit.Host().Pump();
    EXPECT_EQ(Run([&] {
                  bluetooth->OnKeyDown(177);
                  bluetooth->OnKeyDown(178);
                  bluetooth->SendCmd(212);
                  bluetooth->SendCmd(176);
                  bluetooth->SendCmd(218);
              }),
              (Reports{"4 1", "4 12", "4 1", "4 10", "4 10+"}));
    bluetooth->RequestInfo(WPARAM_BT_DEVICENAME);
    EXPECT_EQ(Run([] {}), Reports{"5 KVT Car Kit"}) << "the name keeps every letter";
}

// In a call going on the dial page's keys and the call keypad's send their
// tones: the module says the party's number and the tones sent so far after
// it (item 4), the last 128; the dial page's + and delete commands have
// nothing to do there. A call being set up, or none, sends no tone, and the
// next call starts with none.
TEST_F(BluetoothDeviceTest, TheKeysOfACallSendTheirTones) {
    ASSERT_TRUE(bluetooth);
    const unsigned kDial = 2;
    const char* const kInCall = "set bluetooth calls 1\nset bluetooth state 5\n";
    const std::string kParty = "4 0171 555 0123 ";  // the number line: the party's number, the tones after
    const struct {
        const char* what;
        const char* lines;
        std::vector<Step> steps;
        Reports reports;
    } cases[] = {
        {"the call keypad in a call", kInCall, {ToneOf(u'1'), ToneOf(u'9'), ToneOf(u'#')},
         {kParty + "1", kParty + "19", kParty + "19#"}},
        {"the dial page in a call", kInCall, {KeyOf(177), CommandOf(176), KeyOf(216), KeyOf(217)},
         {kParty + "1", kParty + "10", kParty + "10*", kParty + "10*#"}},
        {"+ and the deletes in a call", kInCall, {KeyOf(177), CommandOf(218), CommandOf(212), CommandOf(213)},
         {kParty + "1"}},
        {"both in a call", kInCall, {KeyOf(178), ToneOf(u'3')}, {kParty + "2", kParty + "23"}},
        {"a call being set up", "set bluetooth calls 1\nset bluetooth state 3\n", {KeyOf(177), ToneOf(u'1')}, {}},
        {"a call coming in", "set bluetooth calls 1\nset bluetooth state 4\n", {KeyOf(177), ToneOf(u'1')}, {}},
        {"no call", "", {ToneOf(u'1')}, {}},
        {"129 tones", kInCall, std::vector<Step>(129, ToneOf(u'7')), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(std::string("set bluetooth calls 0\nset bluetooth state 2\n") + c.lines), 0);
        bluetooth->SetCurSubPage(kDial);
        kit.Host().Pump();
        Reports reports = Run([&] { Do(c.steps); });
        if (c.steps.size() > 128) {
            ASSERT_EQ(reports.size(), c.steps.size());
            EXPECT_EQ(reports.back(), kParty + std::string(128, '7')) << "the last 128";
        } else {
            EXPECT_EQ(reports, c.reports);
        }
    }

    // The next call starts with no tones sent: its party's number said.
    ASSERT_EQ(kit.RunScript(kInCall), 0);
    Do({ToneOf(u'5'), KeyOf(3), ScriptOf(kInCall)});
    bluetooth->RequestInfo(WPARAM_BT_DAILNUM);
    EXPECT_EQ(Run([] {}), Reports{"4 0171 555 0123"});
}

// The phone as a person meets it: every key and command of the dial page,
// the list pages' CALL, the speed dial and the overlay's call panel, in each
// state of the phone, does what the key means there or leaves the phone as
// it was. What is seen: the state, the calls held, where the call's sound is
// (the car or the handset), the dial switch, the slot of two going on and the
// number line (item 4).
TEST_F(BluetoothDeviceTest, EveryCallKeyIsAnsweredInEveryState) {
    ASSERT_TRUE(bluetooth);
    const unsigned kDial = 2, kPhonebook = 5;
    // The states, each reached from a phone connected with "12" typed on
    // the dial page.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } states[] = {
        {"no phone", {ScriptOf("set bluetooth state 0\n")}},
        {"connecting", {ScriptOf("set bluetooth state 1\n")}},
        {"connected", {}},
        {"calling out", {ScriptOf("set bluetooth calls 1\nset bluetooth state 3\n")}},
        {"ringing", {ScriptOf("set bluetooth calls 1\nset bluetooth state 4\n")}},
        {"talking", {ScriptOf("set bluetooth calls 1\nset bluetooth state 5\n")}},
        {"two calls", {ScriptOf("set bluetooth calls 2\nset bluetooth state 5\n")}},
        {"call ended", {ScriptOf("set bluetooth calls 1\nset bluetooth state 5\n"), KeyOf(3)}},
    };
    const std::string party = " '0171 555 0123'";
    const std::string noPhone = "0 0 car '12'", connecting = "1 0 car '12'", connected = "2 0 car '12'",
                      callingOut = "3 1 car" + party, ringing = "4 1 car" + party, talking = "5 1 car" + party,
                      twoCalls = "5 2 car on 1" + party, ended = "2 0 car ''";
    const struct {
        const char* key;
        unsigned page;  // the sub page shown last: the dial page, or another (the call panel over any page)
        Step input;
        std::string seen[8];  // in each state, in the order above
    } keys[] = {
        // Call ended: nothing typed, the last number dialled (12, connected) again.
        {"CALL", kDial, KeyOf(1),
         {noPhone, connecting, "3 1 car '12'", callingOut, talking, talking, twoCalls, "3 1 car '12'"}},
        {"Answer, a list's CALL", kPhonebook, KeyOf(1),
         {noPhone, connecting, connected, callingOut, talking, talking, twoCalls, ended}},
        {"END", kDial, KeyOf(3),
         {noPhone, connecting, connected, ended, ended, ended, "5 1 car '+49 170 1037'", ended}},
        {"End", kPhonebook, KeyOf(3),
         {noPhone, connecting, connected, ended, ended, ended, "5 1 car '+49 170 1037'", ended}},
        {"PHONE", kDial, KeyOf(4),
         {noPhone, connecting, connected, callingOut, ringing, "5 1 handset" + party, "5 2 handset on 1" + party,
          ended}},
        {"Phone", kPhonebook, KeyOf(4),
         {noPhone, connecting, connected, callingOut, ringing, "5 1 handset" + party, "5 2 handset on 1" + party,
          ended}},
        {"the dial switch", kDial, KeyOf(23),
         {noPhone, connecting, connected, callingOut, ringing, talking, "5 2 car switch on 1" + party, ended}},
        {"the second call's slot", kDial, CommandOf(41),
         {noPhone, connecting, connected, callingOut, ringing, talking, "5 2 car on 2" + party, ended}},
        {"1", kDial, KeyOf(177),
         {"0 0 car '121'", "1 0 car '121'", "2 0 car '121'", callingOut, ringing, "5 1 car '0171 555 0123 1'", "5 2 car on 1 '0171 555 0123 1'",
          "2 0 car '1'"}},
        {"#", kDial, KeyOf(217),
         {"0 0 car '12#'", "1 0 car '12#'", "2 0 car '12#'", callingOut, ringing, "5 1 car '0171 555 0123 #'", "5 2 car on 1 '0171 555 0123 #'",
          "2 0 car '#'"}},
        {"0", kDial, CommandOf(176),
         {"0 0 car '120'", "1 0 car '120'", "2 0 car '120'", callingOut, ringing, "5 1 car '0171 555 0123 0'", "5 2 car on 1 '0171 555 0123 0'",
          "2 0 car '0'"}},
        {"0 held: +", kDial, CommandOf(218),
         {"0 0 car '12+'", "1 0 car '12+'", "2 0 car '12+'", callingOut, ringing, talking, twoCalls, "2 0 car '+'"}},
        {"DEL", kDial, CommandOf(212),
         {"0 0 car '1'", "1 0 car '1'", "2 0 car '1'", callingOut, ringing, talking, twoCalls, ended}},
        {"DEL held", kDial, CommandOf(213),
         {"0 0 car ''", "1 0 car ''", "2 0 car ''", callingOut, ringing, talking, twoCalls, ended}},
        {"a contact's CALL", kPhonebook, DialOf(u"+49 170 1074"),
         {noPhone, connecting, "3 1 car '+49 170 1074'", callingOut, ringing, talking, twoCalls,
          "3 1 car '+49 170 1074'"}},
        {"speed-dial entry 2", 10, SpeedDialOf(1),
         {noPhone, connecting, "3 1 car '+49 170 1037'", callingOut, ringing, talking, twoCalls,
          "3 1 car '+49 170 1037'"}},
    };
    const auto seen = [&] {
        g_callInfo = {};
        g_reports.clear();
        bluetooth->RequestInfo(WPARAM_BT_MORECALLINFO);
        bluetooth->RequestInfo(WPARAM_BT_DAILNUM);
        kit.Host().Pump();
        std::string line = std::to_string(Field("bluetooth", "state")) + " " + std::to_string(Field("bluetooth", "calls")) +
                           (Field("bluetooth", "dialtoggle") ? " car" : " handset") +
                           (Field("bluetooth", "dialswitch") ? " switch" : "");
        if (g_callInfo.nCalls == 2) line += g_callInfo.entries[0].nMark ? " on 1" : " on 2";
        const std::string number = g_reports.empty() ? "?" : g_reports.back();
        return line + " '" + (number.size() > 2 ? number.substr(2) : "") + "'";
    };
    for (const auto& k : keys) {
        for (size_t i = 0; i < std::size(states); ++i) {
            SCOPED_TRACE(std::string(k.key) + " in state " + states[i].name);
            ASSERT_EQ(kit.RunScript("set bluetooth calls 0\nset bluetooth state 2\nset bluetooth dialtoggle 1\n"
                                    "set bluetooth dialswitch 0\n"),
                      0);
            Do({SubPageOf(kDial), CommandOf(213), KeyOf(177), KeyOf(178)});
            Do(states[i].steps);
            Do({SubPageOf(k.page), k.input});
            EXPECT_EQ(seen(), k.seen[i]);
        }
    }
}

// A ringing call answered (CALL, the call panel's Answer) talks and its time
// counts; END rejects it. The audio key moves a call's sound to the handset
// and back, and the call ending brings it back to the car; of two calls,
// END ends the one going on and the other goes on alone, its party shown.
TEST_F(BluetoothDeviceTest, ACallRingingIsAnsweredAndACallGoingOnFollowsItsKeys) {
    ASSERT_TRUE(bluetooth);
    ASSERT_EQ(kit.RunScript("set bluetooth calls 1\nset bluetooth state 4\n"), 0);
    Do({SubPageOf(8), KeyOf(1)});  // the call panel's Answer over the music
    kit.Advance(3000);
    kit.Host().Pump();
    EXPECT_EQ(Field("bluetooth", "state"), 5);
    EXPECT_GE(Field("bluetooth", "calltime"), 2) << "the time counts";
    Do({KeyOf(4)});
    EXPECT_EQ(Field("bluetooth", "dialtoggle"), 0) << "on the handset";
    Do({KeyOf(3)});
    EXPECT_EQ(Field("bluetooth", "dialtoggle"), 1) << "the call over, the sound is the car's again";
    EXPECT_EQ(Field("bluetooth", "calltime"), 0);

    // Two calls: the slot swaps them, END ends the one going on.
    ASSERT_EQ(kit.RunScript("set bluetooth calls 2\nset bluetooth state 5\n"), 0);
    Do({SubPageOf(2), CommandOf(41)});
    g_reports.clear();
    bluetooth->RequestInfo(WPARAM_BT_CALLTEXT1);
    kit.Host().Pump();
    EXPECT_EQ(g_reports, Reports{"3 Bruno Keller"}) << "the second call goes on";
    bluetooth->RequestInfo(WPARAM_BT_IVT_MORECALLINFO);
    kit.Host().Pump();
    EXPECT_EQ(g_ivtCallInfo.entries[1].byMark, 1) << "its slot marked";
    Do({KeyOf(3)});
    EXPECT_EQ(Call(), "Anna Berg / 0171 555 0123") << "the first call, waiting, is left";
    Do({CommandOf(41), KeyOf(3)});
    EXPECT_EQ(Call(), "none");
}

// The phone adds each call to its lists as a phone does: the call log
// shows the call just dialled, received or missed first next time it
// loads. The same list left alone starts with the phone's own first call.
TEST_F(BluetoothDeviceTest, TheCallLogShowsTheCallJustMade) {
    ASSERT_TRUE(bluetooth);
    const unsigned kCallLog = 6;
    const struct {
        const char* what;
        std::vector<Step> steps;
        UINT listKey;
        int list;
        std::string first;
    } cases[] = {
        {"left alone", {}, 16, BT_LIST_CALLS1, " / +49 170 1518"},
        {"1 2 3 dialled", {SubPageOf(2), KeyOf(177), KeyOf(178), KeyOf(179), KeyOf(1), KeyOf(3)}, 16, BT_LIST_CALLS1,
         " / 123"},
        {"a contact dialled", {SubPageOf(5), DialOf(u"+49 170 1074"), KeyOf(3)}, 16, BT_LIST_CALLS1,
         "Carla Rossi / +49 170 1074"},
        {"a call answered", {ScriptOf("set bluetooth calls 1\nset bluetooth state 4\n"), KeyOf(1), KeyOf(3)}, 17,
         BT_LIST_CALLS2, "Anna Berg / 0171 555 0123"},
        {"a call rejected", {ScriptOf("set bluetooth calls 1\nset bluetooth state 4\n"), KeyOf(3)}, 15,
         BT_LIST_CALLS3, "Anna Berg / 0171 555 0123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set bluetooth calls 0\nset bluetooth state 2\n"), 0);
        Do(c.steps);
        g_callRows.clear();
        Do({SubPageOf(kCallLog), KeyOf(c.listKey)});
        ASSERT_FALSE(g_callRows[c.list].empty());
        EXPECT_EQ(g_callRows[c.list].front(), c.first);
    }
}

// The calls made, answered and missed here are the phone's: a host started
// again on the same unit root shows each at the head of its list, as it did
// before. A file of calls that is no such file is refused whole: the lists
// start with the phone's own calls.
TEST_F(BluetoothDeviceTest, TheCallLogIsKeptOverARestart) {
    ASSERT_TRUE(bluetooth);
    const std::string file = PlatGetRoot() + "/SimDevices/bluetooth-calls.txt";
    auto restart = [&] {
        bluetooth.Reset();
        RegisterHostDevices();
        bluetooth = Bind<IBluetooth>(CLSID_KVTBluetooth, IID_IBluetooth);
    };
    // The first row of each list (dialled 16, received 17, missed 15).
    auto firstRows = [&] {
        std::vector<std::string> rows;
        for (const auto& [key, list] : {std::pair{16u, BT_LIST_CALLS1}, {17u, BT_LIST_CALLS2}, {15u, BT_LIST_CALLS3}}) {
            g_callRows.clear();
            Do({SubPageOf(6), KeyOf(key)});
            rows.push_back(g_callRows[list].empty() ? "none" : g_callRows[list].front());
        }
        return rows;
    };
    std::filesystem::remove(file);
    restart();
    const std::vector<std::string> phonesOwn = firstRows();
    const std::string ringing = "set bluetooth calls 1\nset bluetooth state 4\n";
    Do({SubPageOf(2), KeyOf(177), KeyOf(178), KeyOf(179), KeyOf(1), KeyOf(3), ScriptOf(ringing.c_str()), KeyOf(1),
        KeyOf(3), ScriptOf(ringing.c_str()), KeyOf(3)});
    const std::vector<std::string> made = {" / 123", "Anna Berg / 0171 555 0123", "Anna Berg / 0171 555 0123"};
    ASSERT_EQ(firstRows(), made);
    restart();
    EXPECT_EQ(firstRows(), made) << "kept over a restart";

    const struct {
        const char* what;
        const char* text;
    } refused[] = {
        {"no list's name", "called1=123\tBob\n"},
        {"a row 0", "dialled0=123\tBob\n"},
        {"a row past the kept ones", "dialled21=123\tBob\n"},
        {"a gap in the rows", "dialled1=123\tBob\ndialled3=456\tEve\n"},
        {"no number", "dialled1=\tBob\n"},
        {"no tab", "dialled1=123 Bob\n"},
        {"a row of leading zero", "dialled01=123\tBob\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        restart();
        EXPECT_EQ(firstRows(), phonesOwn);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "the file is left as it is";
    }
}

// An entry added to the speed dial goes after the last; a full table, or an
// entry of that number there already, takes none and says so (result 1, 2),
// so no number is in the table twice.
TEST_F(BluetoothDeviceTest, AnEntryAddedTwiceIsThereOnce) {
    ASSERT_TRUE(bluetooth);
    const struct {
        const char* what;
        long long filled;
        const char16_t* name;
        const char16_t* number;
        int result;
        long long after;
    } cases[] = {
        {"a new number", 9, u"Zoe Hart", u"+49 170 9999", 0, 10},
        {"entry 2's number", 9, u"Bruno Keller", u"+49 170 1037", 2, 9},
        {"entry 2's number by another name", 9, u"Bruno", u"+49 170 1037", 2, 9},
        {"the last entry's number", 3, u"Carla Rossi", u"+49 170 1074", 2, 3},
        {"a full table", SPEEDDIAL_ENTRIES, u"Zoe Hart", u"+49 170 9999", 1, SPEEDDIAL_ENTRIES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set bluetooth speeddials " + std::to_string(c.filled) + "\n"), 0);
        SPEEDDIALENTRY entry = {};
        std::copy_n(c.name, std::char_traits<char16_t>::length(c.name), entry.szName);
        std::copy_n(c.number, std::char_traits<char16_t>::length(c.number), entry.szNumber);
        const Reports reports = Run([&] {
            bluetooth->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, reinterpret_cast<LPARAM>(&entry));
        });
        const std::string said = std::to_string(WPARAM_BT_SPEEDDIALADD) + " " + std::to_string(c.result);
        EXPECT_NE(std::find(reports.begin(), reports.end(), said), reports.end()) << said;
        EXPECT_EQ(Field("bluetooth", "speeddials"), c.after);
    }
}

// The name a person gives the module is kept over a restart, as its PIN:
// the devices made anew on the same unit root say it.
TEST_F(BluetoothDeviceTest, TheDeviceNameIsKept) {
    ASSERT_TRUE(bluetooth);
    const UINT kEditName = 11, kQ = 186 + 16, kW = 186 + 22, kDone = 18;
    Do({SubPageOf(7), KeyOf(kEditName), KeyOf(kQ), KeyOf(kW), KeyOf(kDone)});
    bluetooth.Reset();
    RegisterHostDevices();
    bluetooth = Bind<IBluetooth>(CLSID_KVTBluetooth, IID_IBluetooth);
    ASSERT_TRUE(bluetooth);
    bluetooth->RequestInfo(WPARAM_BT_DEVICENAME);
    EXPECT_EQ(Run([] {}), Reports{"5 KVT Car KitQW"});
}

// The name's editor types letters in the case the case key set; the shift
// key types the next letter alone in the other case, which the keys show
// (item 18) until it is typed. Pressed twice it types none so.
TEST_F(BluetoothDeviceTest, TheShiftKeyTypesOneLetterInTheOtherCase) {
    ASSERT_TRUE(bluetooth);
    const UINT kEditName = 11, kShift = 215, kQ = 186 + 16, kW = 186 + 22, kDone = 18;
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* name;
    } cases[] = {
        {"no shift", {KeyOf(kQ), KeyOf(kW)}, "5 KVT Car KitQW"},
        {"shift before the first", {KeyOf(kShift), KeyOf(kQ), KeyOf(kW)}, "5 KVT Car KitqW"},
        {"shift twice", {KeyOf(kShift), KeyOf(kShift), KeyOf(kQ)}, "5 KVT Car KitQ"},
        {"shift, then the edit ended", {KeyOf(kShift)}, "5 KVT Car Kit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set bluetooth capslock 1\n"), 0);
        Do({SubPageOf(7), KeyOf(kEditName)});
        Do(c.steps);
        Do({KeyOf(kDone)});
        EXPECT_EQ(Field("bluetooth", "capslock"), 1) << "the case as before the shift";
        bluetooth->RequestInfo(WPARAM_BT_DEVICENAME);
        EXPECT_EQ(Run([] {}), Reports{c.name});
        // The name as it was for the next case: the letters typed deleted.
        Do({KeyOf(kEditName)});
        Do(std::vector<Step>(std::string(c.name).size() - std::string("5 KVT Car Kit").size(), CommandOf(212)));
        Do({KeyOf(kDone)});
    }
}

class CarBtDeviceTest : public PhoneDevicesTest {
protected:
    // The first call as the dial page reads it: "name / number", or "none".
    std::string Call() {
        if (!Field("carphone", "incall")) return "none";
        g_dialInfo = {};
        carphone->RequestInfo(WPARAM_CARBTNEW_DIALINFO, 0);
        kit.Host().Pump();
        return Narrow(g_dialInfo.szName1) + " / " + Narrow(g_dialInfo.szNumber1);
    }

    void SetUp() override {
        PhoneDevicesTest::SetUp();
        carphone = Bind<IKVTCarBt>(CLSID_KVTCarBt, IID_IKVTCarBt);
    }

    plat::ComPtr<IKVTCarBt> carphone;
};

// The car phone's CALL key (8) calls the number typed on the dial pad, else
// the row last chosen of a list, else the last number dialled again (with no
// phone: none, as any call); a used speed-dial entry's
// keys call the entry. The call is named after the entry, the row, or the
// contact whose number has the digits typed.
TEST_F(CarBtDeviceTest, ACallGoesToTheNumberTypedTheRowChosenOrTheEntry) {
    ASSERT_TRUE(carphone);
    const std::function<void(IKVTCarBt&)> kType123 = [](IKVTCarBt& c) {
        for (UINT key : {40u, 41u, 42u}) c.OnKeyDown(key);
    };
    const struct {
        const char* what;
        std::function<void(IKVTCarBt&)> steps;
        std::string call;
    } cases[] = {
        {"1 2 3 typed, CALL",
         [&](IKVTCarBt& c) {
             kType123(c);
             c.OnKeyDown(8);
         },
         " / 123"},
        {"nothing typed, CALL: the last number dialled again", [](IKVTCarBt& c) { c.OnKeyDown(8); }, " / 123"},
        {"a contact's digits typed",
         [](IKVTCarBt& c) {
             for (UINT key : {50u, 40u, 50u, 50u, 43u, 40u, 50u, 50u, 8u}) c.OnKeyDown(key);
         },
         "A. Contact 1 / 0100 4100"},
        {"phonebook row 3 chosen, CALL",
         [](IKVTCarBt& c) {
             c.SelectListItem(0, 2);
             c.OnKeyDown(8);
         },
         "A. Contact 3 / 0100 4102"},
        {"a call list's row chosen, CALL",
         [](IKVTCarBt& c) {
             c.SelectListItem(2, 0);
             c.OnKeyDown(8);
         },
         "Caller 1 / 0100 4100"},
        {"a row beyond the list, CALL: the last number dialled again",
         [](IKVTCarBt& c) {
             c.SelectListItem(3, 40);
             c.OnKeyDown(8);
         },
         "Caller 1 / 0100 4100"},
        {"a row chosen and a number typed",
         [&](IKVTCarBt& c) {
             c.SelectListItem(0, 2);
             kType123(c);
             c.OnKeyDown(8);
         },
         " / 123"},
        {"0 1 7 1 typed, CALL",
         [](IKVTCarBt& c) {
             for (UINT key : {50u, 40u, 46u, 40u, 8u}) c.OnKeyDown(key);
         },
         " / 0171"},
        {"a service code typed, CALL",
         [](IKVTCarBt& c) {
             for (UINT key : {49u, 40u, 50u, 50u, 51u, 8u}) c.OnKeyDown(key);
         },
         " / *100#"},
        {"speed-dial entry 2's name", [](IKVTCarBt& c) { c.OnKeyDown(61); }, "Speed 2 / 0100 200 311"},
        {"speed-dial entry 9's call button", [](IKVTCarBt& c) { c.OnKeyDown(100); }, "Speed 9 / 0100 200 318"},
        {"an unused entry", [](IKVTCarBt& c) { c.OnKeyDown(62); }, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        carphone->OnKeyDown(35);  // the call before ended, its number and row forgotten
        ASSERT_EQ(kit.RunScript("set carphone link 2\nset carphone hfp 1\nset carphone speeddial 0x183\n"), 0);
        kit.Host().Pump();
        c.steps(*carphone.Get());
        kit.Host().Pump();
        EXPECT_EQ(Call(), c.call);
    }
}

// The car phone as a person meets it: every key of its dial page, speed
// dial and in-call buttons, in each state of the phone, does what the key
// means there or leaves the phone as it was; with no phone a call key calls
// nobody and the notice says why. What is seen: the calls' states, the
// in-call flag, where the call's sound is, the number typed and the notice.
TEST_F(CarBtDeviceTest, EveryCallKeyIsAnsweredInEveryState) {
    ASSERT_TRUE(carphone);
    // The states, each reached from a phone there with "12" typed.
    const struct {
        const char* name;
        const char* lines;
        std::vector<UINT> keys;
    } states[] = {
        {"no phone", "set carphone hfp 0\n", {}},
        {"connected", "", {}},
        {"calling out", "set carphone call1 2\nset carphone incall 1\n", {}},
        {"ringing", "set carphone call1 1\nset carphone incall 1\n", {}},
        {"talking", "set carphone call1 3\nset carphone incall 1\n", {}},
        {"two calls", "set carphone call1 3\nset carphone call2 2\nset carphone incall 1\n", {}},
        {"call ended", "set carphone call1 3\nset carphone incall 1\n", {35}},
        {"held", "set carphone call1 4\nset carphone incall 1\n", {}},
    };
    const std::string noPhone = "no phone 0 0 0 car '12'", connected = "0 0 0 car '12'", callingOut = "2 0 1 car '12'",
                      ringing = "1 0 1 car '12'", talking = "3 0 1 car '12'", twoCalls = "3 2 1 car '12'",
                      ended = "0 0 0 car ''", held = "4 0 1 car '12'";
    const std::string noPhoneSaid = noPhone + " notice 7";
    const struct {
        const char* key;
        UINT code;
        std::string seen[8];  // in each state, in the order above
    } keys[] = {
        // Two calls: swapped (the names and times, TwoCallsSwapAndACallHeldGoesOn).
        {"CALL", 8, {noPhoneSaid, talking, callingOut, talking, talking, twoCalls, "3 0 1 car ''", talking}},
        {"speed-dial entry 2", 61,
         {noPhoneSaid, talking, callingOut, ringing, talking, twoCalls, "3 0 1 car ''", held}},
        {"entry 9's call button", 100,
         {noPhoneSaid, talking, callingOut, ringing, talking, twoCalls, "3 0 1 car ''", held}},
        {"hang up", 35,
         {"no phone 0 0 0 car ''", "0 0 0 car ''", ended, ended, ended, "2 0 1 car '12'", ended, ended}},
        {"the audio button", 36,
         {noPhone, connected, callingOut, ringing, "3 0 1 handset '12'", "3 2 1 handset '12'", ended, held}},
        {"1", 40,
         {"no phone 0 0 0 car '121'", "0 0 0 car '121'", "2 0 1 car '121'", "1 0 1 car '121'", "3 0 1 car '121'",
          "3 2 1 car '121'", "0 0 0 car '1'", "4 0 1 car '121'"}},
    };
    const auto seen = [&] {
        g_reports.clear();
        g_carNotice.clear();
        carphone->RequestInfo(WPARAM_CARBTNEW_DIALNUMBYAPP, 0);
        carphone->RequestInfo(WPARAM_CARBTNEW_CONNECTINFO, 0);
        kit.Host().Pump();
        const bool phone = Field("carphone", "link") && Field("carphone", "hfp");
        const std::string typed = g_reports.empty() ? "?" : g_reports.back();
        std::string line = std::string(phone ? "" : "no phone ") + std::to_string(Field("carphone", "call1")) + " " +
                           std::to_string(Field("carphone", "call2")) + " " +
                           std::to_string(Field("carphone", "incall")) +
                           (Field("carphone", "dialing") ? " handset" : " car") + " '" +
                           typed.substr(typed.find('"') + 1, typed.rfind('"') - typed.find('"') - 1) + "'";
        if (g_carNotice.rfind("1 ", 0) == 0) line += " notice " + g_carNotice.substr(g_carNotice.rfind(' ') + 1);
        return line;
    };
    for (const auto& k : keys) {
        for (size_t i = 0; i < std::size(states); ++i) {
            SCOPED_TRACE(std::string(k.key) + " in state " + states[i].name);
            ASSERT_EQ(kit.RunScript("set carphone call1 0\nset carphone call2 0\nset carphone incall 0\n"
                                    "set carphone dialing 0\nset carphone connect 255\nset carphone link 2\n"
                                    "set carphone hfp 1\n"),
                      0);
            for (UINT key : {35u, 40u, 41u}) carphone->OnKeyDown(key);
            ASSERT_EQ(kit.RunScript(states[i].lines), 0);
            for (UINT key : states[i].keys) carphone->OnKeyDown(key);
            kit.Host().Pump();
            carphone->OnKeyDown(k.code);
            kit.Host().Pump();
            EXPECT_EQ(seen(), k.seen[i]);
        }
    }
}

// With two calls CALL swaps them: the one held goes on as the first line,
// the one going on is held as the second, each with its name and time; the
// hang-up key ends the one going on and leaves the other held, alone, which
// CALL then takes up again (talking, its time counting on).
TEST_F(CarBtDeviceTest, TwoCallsSwapAndACallHeldGoesOn) {
    ASSERT_TRUE(carphone);
    const struct {
        const char* what;
        std::vector<UINT> keys;
        std::string seen;  // "name state time" of the first line, " / " those of the second
    } cases[] = {
        {"left alone", {}, "Anna 3 30 / Ben 4 5"},
        {"CALL", {8}, "Ben 3 5 / Anna 4 30"},
        {"CALL twice", {8, 8}, "Anna 3 30 / Ben 4 5"},
        {"hang up", {35}, "Ben 4 5 /  0 0"},
        {"hang up, then CALL", {35, 8}, "Ben 3 5 /  0 0"},
        {"CALL, hang up, CALL", {8, 35, 8}, "Anna 3 30 /  0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript("set carphone link 2\nset carphone hfp 1\nset carphone call1 3\nset carphone call2 4\n"
                                "set carphone time1 30\nset carphone time2 5\nset carphone incall 1\n"),
                  0);
        for (UINT key : c.keys) carphone->OnKeyDown(key);
        g_dialInfo = {};
        carphone->RequestInfo(WPARAM_CARBTNEW_DIALINFO, 0);
        kit.Host().Pump();
        EXPECT_EQ(Narrow(g_dialInfo.szName1) + " " + std::to_string(Field("carphone", "call1")) + " " +
                      std::to_string(Field("carphone", "time1")) + " / " + Narrow(g_dialInfo.szName2) + " " +
                      std::to_string(Field("carphone", "call2")) + " " + std::to_string(Field("carphone", "time2")),
                  c.seen);
        ASSERT_EQ(kit.RunScript("set carphone call1 0\nset carphone call2 0\nset carphone incall 0\n"), 0);
        carphone->OnKeyDown(35);  // the names as a fresh call has them
    }
}

// The car phone adds each call to its lists: the call list shows the call
// just dialled, answered or missed first; left alone it starts with the
// phone's own first call.
TEST_F(CarBtDeviceTest, TheCallListsShowTheCallJustMade) {
    ASSERT_TRUE(carphone);
    const struct {
        const char* what;
        const char* lines;
        std::vector<UINT> keys;
        UINT list;
        std::string first;
    } cases[] = {
        {"left alone", "", {}, 1, "Caller 1 / 0100 4100"},
        {"1 2 3 dialled", "", {40, 41, 42, 8, 35}, 1, " / 123"},
        {"speed-dial entry 2 called", "", {61, 35}, 1, "Speed 2 / 0100 200 311"},
        {"a call answered", "set carphone call1 1\nset carphone incall 1\n", {8, 35}, 2, "Anna / 0100 200 300"},
        {"a call rejected", "set carphone call1 1\nset carphone incall 1\n", {35}, 3, "Anna / 0100 200 300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(std::string("set carphone link 2\nset carphone hfp 1\n") + c.lines), 0);
        for (UINT key : c.keys) carphone->OnKeyDown(key);
        kit.Host().Pump();
        g_carRows.clear();
        carphone->SetListPos(c.list, 0);
        kit.Host().Pump();
        ASSERT_FALSE(g_carRows[c.list].empty());
        EXPECT_EQ(g_carRows[c.list].front(), c.first);
    }
}

// What the car keeps over a restart (the devices made anew on the same unit
// root): the calls it logged, dated, and what a person set on its pages, the
// volume lines and a pairing deleted. A file of calls that is no such file
// is refused whole: the lists start with the phone's own rows.
TEST_F(CarBtDeviceTest, TheCarKeepsItsCallsAndWhatAPersonSetOverARestart) {
    ASSERT_TRUE(carphone);
    const char* const kThere = "set carphone link 2\nset carphone hfp 1\n";
    const char* const kRinging = "set carphone call1 1\nset carphone incall 1\n";
    ASSERT_EQ(kit.RunScript(kThere), 0);
    for (UINT key : {40u, 41u, 42u, 8u, 35u}) carphone->OnKeyDown(key);  // 123 dialled
    ASSERT_EQ(kit.RunScript(kRinging), 0);
    for (UINT key : {8u, 35u}) carphone->OnKeyDown(key);  // answered
    ASSERT_EQ(kit.RunScript(kRinging), 0);
    carphone->OnKeyDown(35);  // rejected: missed
    for (UINT key : {141u, 141u, 142u}) carphone->OnKeyDown(key);  // the ring louder twice, the call quieter
    carphone->SendData(CARBT_CMD_DELETE, 3, 0);
    kit.Host().Pump();
    // The first row of each call list, "name / number".
    auto firstRows = [&] {
        std::vector<std::string> first;
        for (UINT list = 1; list <= 3; ++list) {
            g_carRows.clear();
            carphone->SetListPos(list, 0);
            kit.Host().Pump();
            first.push_back(g_carRows[list].empty() ? "none" : g_carRows[list].front());
        }
        return first;
    };
    const std::vector<std::string> before = firstRows();
    ASSERT_EQ(before, (std::vector<std::string>{" / 123", "Anna / 0100 200 300", "Anna / 0100 200 300"}));
    const auto restart = [&] {
        carphone.Reset();
        RegisterHostDevices();
        carphone = Bind<IKVTCarBt>(CLSID_KVTCarBt, IID_IKVTCarBt);
        ASSERT_TRUE(carphone);
        ASSERT_EQ(kit.RunScript(kThere), 0);  // the phone comes again
    };
    restart();
    EXPECT_EQ(firstRows(), before);
    EXPECT_EQ(Field("carphone", "volume0"), 10);
    EXPECT_EQ(Field("carphone", "volume1"), 7);
    EXPECT_EQ(Field("carphone", "paired"), 0x01);

    const std::vector<std::string> kPhonesOwn(3, "Caller 1 / 0100 4100");
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> first;
    } files[] = {
        {"a dialled and a missed call", "dialled00=2026-03-04 05:06\tBo\t112\nmissed00=2026-01-02 03:04\t\t0700\n",
         {"Bo / 112", "Caller 1 / 0100 4100", " / 0700"}},
        {"no list of that name", "rung00=2026-03-04 05:06\tBo\t112\n", kPhonesOwn},
        {"a row of three digits", "dialled000=2026-03-04 05:06\tBo\t112\n", kPhonesOwn},
        {"no date", "dialled00=Bo\t112\n", kPhonesOwn},
        {"a month 13", "dialled00=2026-13-04 05:06\tBo\t112\n", kPhonesOwn},
        {"a third text", "dialled00=2026-03-04 05:06\tBo\t112\tx\n", kPhonesOwn},
        {"a good line and a bad one", "dialled00=2026-03-04 05:06\tBo\t112\nmissed00=x\n", kPhonesOwn},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\SimDevices\\carphone-calls.txt", f.file));
        restart();
        EXPECT_EQ(firstRows(), f.first);
    }
}

// The car phone's lists and the car's music are the phone's: with the link
// down or no device connected for calls the lists hold no rows and the
// music records are empty. Each situation is reached from the other kind
// (a phone there or gone), so the records sent at the change are checked
// as well as those the page asks for afterwards.
TEST_F(CarBtDeviceTest, NoPhoneNoListsAndNoMusic) {
    plat::ComPtr<IKVTMcuComm> mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(carphone && mcu);
    using Records = std::set<std::string>;
    const Records kPhone = {"5120 300",     "5121 12",        "5122 8",
                            "5123 5",       "3585",           "3586",
                            "3587",         "3588",           "40 My Phone/My Phone",
                            "27 1",         "12 1/12 0 Phone Song 1", "267 Phone Song 1/The Handset Trio",
                            "282 8"};
    const Records kNoPhone = {"5120 0", "5121 0",          "5122 0", "5123 0", "40 /",
                              "27 7",   "12 65535/0 255 ", "267 /",  "282 0"};
    const char* const kThere = "set carphone link 2\nset carphone hfp 1\n";
    const char* const kGone = "set carphone link 0\nset carphone hfp 0\n";
    const struct {
        const char* what;
        const char* lines;
        bool phone;
    } cases[] = {
        {"link up, a device for calls", kThere, true},
        {"link 1, a device for calls", "set carphone link 1\nset carphone hfp 3\n", true},
        {"the link drops", "set carphone link 0\n", false},
        {"the device for calls goes", "set carphone hfp 0\n", false},
        {"both gone", kGone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit.RunScript(c.phone ? kGone : kThere), 0);
        kit.Host().Pump();
        const Records& expected = c.phone ? kPhone : kNoPhone;
        const Reports sent = Run([&] { ASSERT_EQ(kit.RunScript(c.lines), 0); });
        EXPECT_EQ(Records(sent.begin(), sent.end()), expected) << "sent at the change";
        const Reports asked = Run([&] {
            for (UINT code = WPARAM_CARBTNEW_LISTCOUNT0; code <= WPARAM_CARBTNEW_LISTCOUNT3; ++code) carphone->RequestInfo(code, 0);
            for (UINT code : {WPARAM_CARBTMUSIC_DEVICENAME, WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_PLAYINFO,
                              WPARAM_CARBTMUSIC_ID3, WPARAM_CARBTMUSIC_KEYSHOW})
                mcu->RequestInfo(code);
        });
        EXPECT_EQ(Records(asked.begin(), asked.end()), expected) << "asked";
    }

    // With no phone the music neither plays on nor takes its keys.
    ASSERT_EQ(kit.RunScript(kGone), 0);
    const long long time = Field("mcu", "bttime"), track = Field("mcu", "bttrack");
    mcu->SendData(MCUCMD_CARBTMUSICKEY, 127, 1);  // the next title
    kit.Advance(3000);
    kit.Host().Pump();
    EXPECT_EQ(Field("mcu", "bttime"), time);
    EXPECT_EQ(Field("mcu", "bttrack"), track);
    ASSERT_EQ(kit.RunScript(kThere), 0);
    kit.Advance(3000);
    kit.Host().Pump();
    EXPECT_EQ(Field("mcu", "bttime"), time + 3) << "the phone back, its music plays on";
}

// The dial pad's number is a text, kept as typed and said after each key:
// a leading 0 stays, stars and hashes too, up to its 20 characters; the
// hang-up key empties it.
TEST_F(CarBtDeviceTest, TheNumberTypedIsKeptAsTyped) {
    ASSERT_TRUE(carphone);
    carphone->OnKeyDown(35);
    kit.Host().Pump();
    EXPECT_EQ(Run([&] {
                  for (UINT key : {50u, 40u, 46u, 49u, 51u}) carphone->OnKeyDown(key);  // 0 1 7 * #
              }),
              (Reports{"3073 \"0\"", "3073 \"01\"", "3073 \"017\"", "3073 \"017*\"", "3073 \"017*#\""}));
    for (int i = 0; i < 20; ++i) carphone->OnKeyDown(50);
    carphone->RequestInfo(WPARAM_CARBTNEW_DIALNUMBYAPP, 0);
    const Reports full = Run([] {});
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.back(), "3073 \"017*#" + std::string(15, '0') + "\"") << "20 characters at most";
    EXPECT_EQ(Run([&] { carphone->OnKeyDown(35); }).back(), "3073 \"\"");
}

}  // namespace
