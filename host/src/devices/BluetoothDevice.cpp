// The Bluetooth parser's simulated device (WM_KVTBLUETOOTHINFO,
// "bluetooth"): the phone's state (state, item 2), the levels of the
// phones (level and level2, items 48 and 49), the module's type (moduletype,
// item 32), its PIN code (pin, four digits, item 6), its fixed device name
// (item 5), the voice assistant's state (voiceassist, item 65) and the
// telematics service's notice (notice, item 63: a text number). A call
// is set up (the phone holding it: calls 1 when it held none; state 3, then
// 5 two seconds later) to a number: on the dial page key 1 calls the number
// typed (16 characters at most: its digit keys 177-185, 216 and 217,
// commands 176 and 218 type, 212 and 213 delete; item 4 says the number),
// nothing when none is; in a call those keys and command 176 send their
// tone instead (the call keypad's keys reach it through the host,
// SendCallTone): in a call going on (state 5) the module sends it and says
// the party's number and after it the tones sent so far, the last 128, as
// item 4; a call being set up sends
// none, and 218 and the deletes have nothing to do in a call. The list
// pages send the chosen row's number with
// SendCmdEx(1, number); the speed dial its entry's. The call's party is
// that number and the name of the contact or entry holding it (items 3, 4,
// 7, 245). What the call keys do in each state of the phone (no phone,
// connecting, connected, calling out, ringing, talking, two calls, call
// ended) is the key table's, kPhoneRows: CALL (key 1) answers a call
// ringing (4) from any page and the overlay's call panel, and on the dial
// page calls the number typed (none typed: the last number dialled again), END (3) ends or
// rejects it (state 2, calls 0; of two calls the one going on), PHONE (4)
// moves a call's sound to the handset and back (dialtoggle), a call slot
// (command 41) swaps two calls. Each call made, answered or missed heads the
// dialled, received or missed list; the newest 20 of each are kept over a
// restart, as the phone keeps them. From the telematics service (page 26: a
// parser object that page registered with, whichever page of the hands-free
// was shown before) key 3 ends a call being set up and calls the service
// otherwise. Only a connected module (state 2
// or more) calls and holds the phone's lists: a disconnect ends the call
// and clears every list (item 27), and a module not connected loads empty
// ones. The PIN is never written to the debug output.
//
// The dial, pairing, paired devices and device search pages: the calls the
// phone holds (calls, 0-2: the call records, the party texts and number;
// a second call's party is a contact of the phonebook, Bruno Keller),
// the call time (calltime, counting each second in state 5), the dial
// switch and toggle, the pairing progress and result, the paired phones
// (paired, the connected one current, -1 none: sent when the paired devices
// page is shown) and the phones a search finds (found: SendCmd(221) or the
// SEARCH key, 221, starts a search, which lists them two seconds later; key
// 222 stops it, finding none). The row chosen of either list (SelectListItem) is the phone the
// keys act on: key 8 connects it (state 1 a moment later, then 2 a second
// and a half after it, 0 when connectfails is 1; the paired phone connected
// becomes current; the phone connected already is said again), key 9 disconnects
// (state 0, no phone current; an attempt is called off), key 220 forgets
// the paired phone chosen (disconnected first when it is the one connected;
// the paired list sent anew).
//
// The speed-dial table (item 37; speeddials: how many of the sixteen
// entries are filled) answers command 38 with a call as key 1 does, 39 by
// deleting the entry (the later ones move up) and sending the new table, 40
// by adding the entry (result 0 and the new table, 1 when full, 2 when an
// entry has its number already). The
// phonebook (contacts: how many) is sent on request 53 as load state 0, one
// batch (item 64), then the phone's second list (contacts2: how many; the
// SIM card's), cleared (item 27) and each a row of list 2 (item 9), and load
// state 2.
//
// The call log, music and settings pages: the three call lists (dialled,
// received, missed: rows of lists 3, 4 and 5, sent as one load when the call
// log page is shown or its key 7 pressed, the list last chosen last, at
// first the dialled; keys 16, 17 and 15 choose one and send it alone; key 7
// on the phonebook loads the contacts anew), the music state (a2dp, item 14; keys 160-163 toggle
// playing, 3, and paused, 2), and the settings: the switches autoconnect,
// switch2 and switch3 (items 11, 12, 29; keys 13, 14 and 20 toggle them),
// the letter case (capslock, item 18; key 219 toggles it), the keyboard
// (keyboard, item 10) and the microphone gain (gain, item 241; keys 216-218
// set 0-2). Key 11 or 12 opens the editor on the device name or the PIN
// code: the keyboard shown, the text being edited (item 26); the letter
// keys (186-211), the digit keys (176-185) and the space key (214) type
// (the PIN code takes four digits), the shift key (215) types the next
// letter in the other case, SendCmd(212) deletes one character and 213 all;
// the hide key (18) ends the edit, takes the text and reports it (5 or 6;
// the name kept over a restart). The PIN's editor opens empty. A sub page
// shown (the settings page anew too) or a call coming ends the edit without
// taking the text: the keyboard hidden, the field said as it was. Neither the PIN code
// nor the keys typed reach the debug output.
//
// The information page: the module's fixed version (item 30). The module's
// report of firmware to load (firmware, set to 1) the host answers with the
// module's update page.
#include "DeviceMemory.h"
#include "DeviceParser.h"
#include "KVTBluetoothDouble.h"
#include "KVTBoundedText.h"
#include "KVTCommItems.h"
#include "KVTPage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kDialKey = 1, kHangUpKey = 3;
// SendCmdEx(1, number, sub page): a list page dials its row's number, a
// text of a contact's number field at most.
const UINT kDialCmd = 1;
const size_t kMostNumberChars = std::size(PHONEBOOKENTRY{}.szNumber);
const UINT kServicePage = 26;  // the telematics service
const long long kStateConnected = 2, kStateCalling = 3, kStateInCall = 5;

// The phone's states as a person meets them, one bit each: the rows of the
// key table name the states they hold in.
enum PhoneState : unsigned {
    kNoPhone = 1u << 0,
    kConnecting = 1u << 1,
    kConnected = 1u << 2,
    kCallingOut = 1u << 3,
    kRinging = 1u << 4,
    kTalking = 1u << 5,
    kTwoCalls = 1u << 6,
    kCallEnded = 1u << 7,  // connected, the call just ended by END
};
constexpr unsigned kNoLink = kNoPhone | kConnecting, kReady = kConnected | kCallEnded, kIdle = kNoLink | kReady,
                   kCallGoingOn = kTalking | kTwoCalls, kInCall = kCallingOut | kRinging | kCallGoingOn,
                   kAnyState = kIdle | kInCall;

// What a control of the phone pages or of the overlay's call panel sends
// the module: a key, a command, a number to call (command 1 with the
// number: a list page's CALL) or a speed-dial entry to call (its index).
struct PhoneInput {
    enum Kind { Key, Command, Number, SpeedDial } kind;
    UINT code = 0;  // the key, command or entry
    std::u16string number;
};

class CBluetoothDevice;
// A row of the phone's key table: in the states named, the input (codes
// first..last) from the sub page named (kAnySubPage: from any, the call
// panel too) makes the phone act, or, with no act, do nothing for the reason the
// row gives (said in the debug output).
const UINT kAnySubPage = 0xFFFFFFFF;
struct PhoneRow {
    unsigned states;
    PhoneInput::Kind kind;
    UINT first, last;
    UINT page;
    void (CBluetoothDevice::*act)(const PhoneInput&);
    const char16_t* what;
};

class CBluetoothDevice final : public CParserDevice {
public:
    CBluetoothDevice();
    ~CBluetoothDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    bool InCall() const { return Field("state") >= kStateCalling && Field("state") <= kStateInCall; }
    bool Calling() const { return InCall() && Field("state") != kStateInCall; }
    // A phone connected: the module calls and holds its lists.
    bool Connected() const { return Field("state") >= kStateConnected; }
    // The input as the key table says for the phone's state; false when no
    // row takes it (a key of another page: the settings', the lists').
    bool TakeInput(const PhoneInput& input);
    unsigned StateNow() const;
    // The acts of the key table.
    // The number typed; with none the last number dialled again (the
    // dialled list's first row), as a phone's call key does.
    void CallTyped(const PhoneInput&);
    void CallNumber(const PhoneInput& input);
    void CallEntry(const PhoneInput& input);
    void AnswerCall(const PhoneInput&);
    void EndCall(const PhoneInput&);
    void MoveAudio(const PhoneInput&);
    void TurnDialSwitch(const PhoneInput&);
    void SwapCalls(const PhoneInput&);
    void EditNumber(const PhoneInput& input);
    void SendKeyTone(const PhoneInput& input);
    // Sets up a call to the number, its party named by the contact or
    // speed-dial entry holding it; nothing without a number or a phone.
    void StartCall(const std::u16string& number) { StartCall(number, NameOf(number)); }
    void StartCall(const std::u16string& number, const std::u16string& name);
    // The telematics service's call.
    void CallService();
    // The call set up is answered.
    void CallAnswered();
    // Each second: the call time counts in a call.
    void Second();
    // The attempt of key 8: connecting, then connected (or not).
    void ConnectStep();
    // A row of the shown page's list chosen.
    void Choose(UINT uRow, UINT uSubPage);
    // SendCmd(221), or the device search's SEARCH key (221): a search
    // starts, unless one runs.
    void StartSearch();
    // The search ends with its finds.
    void SearchEnded();
    // Key 222: a search running stops, finding none; the state said.
    void SearchStopped();
    void Command(UINT uCmd);
    // A page became the shown sub page: the paired list for its page.
    void SubPageShown(UINT uSubPage);
    // A speed-dial command (38 call, 39 delete, 40 add with its entry).
    void SpeedDial(UINT uCode, LPARAM lValue);
    // The phonebook sent as a load: state 0, the batch, state 2.
    void LoadPhonebook();
    // The three call lists sent as one load, the one chosen last.
    void LoadCallLists();
    // A key's tone sent in the call going on, the tones sent said (item 4);
    // false without a call going on.
    bool SendTone(char16_t tone);
    // A number called as a list's CALL calls it (the key table's row);
    // false when no call is placed.
    bool Dial(const std::u16string& number);

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    void SendList(int nList, const std::vector<std::u16string>& names);
    // A key of the call log, phonebook, paired devices or device search
    // page; false for another.
    bool ListKey(UINT uKey);
    // Key 8: the chosen phone connected; 9: disconnected; 220: forgotten.
    void Connect();
    void Disconnect();
    void Forget();
    // One call list's rows, after clearing it.
    void SendCallList(int nList);
    // Row i of call list nList (an index of kCallLists): this unit's calls
    // first, newest first, then the phone's own; its name and number.
    std::pair<std::u16string, std::u16string> CallRow(size_t nList, long long i) const;
    // The paired list sent anew, and the phone connected.
    void SendPaired();
    // The paired phones, made anew when the paired field changed.
    std::vector<std::u16string>& Paired();
    void HangUp();
    void SetNumber(std::u16string number);
    // The call held, its party, added to the head of a call list (its index
    // in kCallLists), as the phone adds it to its own, and kept.
    void LogCall(size_t list);
    // The calls logged, written to their file; taken back from it as the
    // device is made.
    void KeepCalls() const;
    void RestoreCalls();
    // A settings key; false for another key.
    bool SettingKey(UINT uKey);
    void Toggle(const char* field);
    // The editor: opened on a field, typed into, ended.
    void OpenEditor(UINT uItem);
    void Type(char16_t ch);
    void EndEdit();
    // The edit ends without taking its text.
    void DropEdit();
    // A shift key pressed before: the letter case back as it was.
    void EndShift();
    void SayEdited();
    // The name a contact or speed-dial entry of the number has, or "".
    std::u16string NameOf(const std::u16string& number);
    // The call over (state out of 3-5 or no call held): the next a script
    // sets has the phone's own party.
    void EndParty();
    // The phone gone: its call ends, its lists are cleared.
    void Disconnected();
    // The table, made anew when the speeddials field changed.
    const SPEEDDIALTABLE& Table();
    int Filled() const;

    UINT_PTR m_callTimer = 0, m_secondTimer = 0, m_connectTimer = 0, m_searchTimer = 0;
    SPEEDDIALTABLE m_table = {};
    long long m_tableMadeFor = -1;  // the speeddials value m_table was made for
    std::u16string m_deviceName;
    UINT m_editing = 0;  // the item being edited: WPARAM_BT_DEVICENAME, WPARAM_BT_PINCODE, 0 none
    bool m_shifted = false;  // the shift key pressed: the next letter in the other case
    UINT m_subPage = 0;  // the sub page last shown
    // The row chosen of the paired and the found phones, -1 none.
    int m_chosenPaired = -1, m_chosenFound = -1;
    int m_connecting = -1;  // the paired row an attempt connects, -1 another phone
    std::vector<std::u16string> m_paired;
    long long m_pairedMadeFor = -1;  // the paired value m_paired was made for
    int m_callList = BT_LIST_CALLS1;  // the call list chosen last
    // The calls made, answered and missed here, newest first, before each
    // call list's own rows: names and numbers.
    std::vector<std::pair<std::u16string, std::u16string>> m_logged[3];
    int m_active = 0;          // of two calls, the one going on (0 the first); the other waits
    bool m_callEnded = false;  // the call just ended by END, no state since
    std::u16string m_number;  // the number typed on the dial page
    std::u16string m_tones;   // the tones sent in the call held
    std::u16string m_edited;
    // The party of the call held: its name and number (a call a script set,
    // one coming in, has the phone's own).
    std::u16string m_party1, m_party2;
    bool m_connected = true;  // the state last set was 2 or more
};

class CBluetoothParser final : public CKeyParser<CKVTBluetoothDouble, CBluetoothDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTBluetoothDouble::RequestInfo(uCode);
        if (uCode == WPARAM_BT_PHONELOADSTATE) With([](CBluetoothDevice& device) { device.LoadPhonebook(); });
        else Ask(uCode);
        return S_OK;
    }
    HRESULT SendCmdEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTBluetoothDouble::SendCmdEx(uCmd, wParam, lParam);
        if (uCmd == WM_KVTBLUETOOTHINFO)
            With([&](CBluetoothDevice& device) { device.SpeedDial(static_cast<UINT>(wParam), lParam); });
        else if (uCmd == kDialCmd && wParam)
            With([&](CBluetoothDevice& device) {
                device.TakeInput(
                    {PhoneInput::Number, 0, ReadBoundedText(reinterpret_cast<const WCHAR*>(wParam), kMostNumberChars)});
            });
        return S_OK;
    }
    HRESULT SendCmd(UINT uCmd) override {
        CKVTBluetoothDouble::SendCmd(uCmd);
        With([&](CBluetoothDevice& device) { device.Command(uCmd); });
        return S_OK;
    }
    HRESULT SelectListItem(UINT uRow, UINT uSubPage) override {
        CKVTBluetoothDouble::SelectListItem(uRow, uSubPage);
        With([&](CBluetoothDevice& device) { device.Choose(uRow, uSubPage); });
        return S_OK;
    }
    HRESULT SetCurSubPage(UINT uSubPage) override {
        CKVTBluetoothDouble::SetCurSubPage(uSubPage);
        With([&](CBluetoothDevice& device) { device.SubPageShown(uSubPage); });
        return S_OK;
    }
    // A page registers the framework's callback with itself as the context:
    // the telematics service's registration marks this object as its own.
    HRESULT RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) override {
        const HRESULT hr = CKeyParser::RegisterCallBack(uReserved, pfnCallBack, pContext);
        if (SUCCEEDED(hr) && pfnCallBack == &CKVTPage::OnMcuEventCallBack && pContext &&
            static_cast<CKVTPage*>(pContext)->GetPageID() == kServicePage)
            m_bService = true;
        return hr;
    }
    // The telematics service's one call key (3) ends a call being set up and
    // sets one up otherwise, whatever sub page the hands-free pages told last;
    // every other page's key 3 only hangs up.
    HRESULT OnKeyDown(UINT uKey) override {
        if (uKey != kHangUpKey || !m_bService) return CKeyParser::OnKeyDown(uKey);
        bool calling = false;
        With([&](CBluetoothDevice& device) { calling = device.Calling(); });
        CKeyParser::OnKeyDown(uKey);  // ends a call in progress
        if (!calling) With([](CBluetoothDevice& device) { device.CallService(); });
        return S_OK;
    }

private:
    bool m_bService = false;  // the telematics service registered with this object
};

const UINT kCallSetUpMs = 2000;

const char16_t kDeviceName[] = u"KVT Car Kit";
// The device name a person gave, kept as the PIN is ("\SimDevices\bluetooth-name.txt").
const char kNameOwner[] = "bluetooth-name";
// The calls made, answered and missed here, kept as the phone keeps its
// lists ("\SimDevices\bluetooth-calls.txt"): the newest of each list.
const char kCallsOwner[] = "bluetooth-calls";
const size_t kKeptCalls = 20;
// A party's text on one line: its control characters made blanks.
std::u16string OneLine(std::u16string text) {
    std::replace_if(text.begin(), text.end(), [](char16_t c) { return c < u' ' || c == 0x7F; }, u' ');
    return text;
}
// The module's version (item 30), which the information page shows.
const char16_t kModuleVersion[] = u"BT 5.2.118";

const UINT kConnectKey = 8, kDisconnectKey = 9, kForgetKey = 220, kStopSearchKey = 222, kSearchCmd = 221,
           kSearchKey = 221;
const UINT kLoadKey = 7;  // the phonebook's and the call log's lists loaded anew
const UINT kPairRecordSubPage = 4, kPhonebookSubPage = 5, kCallLogSubPage = 6, kDeviceSearchSubPage = 9;
// The call log's list keys and their lists; each list's first contact.
const struct {
    UINT uKey;
    int nList;
    const char* field;
    int first;
} kCallLists[] = {{16, BT_LIST_CALLS1, "dialled", 14}, {17, BT_LIST_CALLS2, "received", 0},
                  {15, BT_LIST_CALLS3, "missed", 7}};
const UINT kFirstMusicKey = 160, kLastMusicKey = 163;
const long long kMusicPaused = 2, kMusicPlaying = 3;
const UINT kEditNameKey = 11, kEditPinKey = 12, kHideKey = 18, kSpaceKey = 214, kShiftKey = 215, kCaseKey = 219;
const UINT kFirstDigitKey = 176, kFirstLetterKey = 186, kFirstGainKey = 216;
const UINT kDeleteOneCmd = 212, kDeleteAllCmd = 213;
// The dial page (sub page 2): digits 1-9, star and hash as keys, 0 and +
// (0 held) as commands.
const UINT kDialSubPage = 2, kFirstDialDigitKey = 177, kStarKey = 216, kHashKey = 217, kZeroCmd = 176, kPlusCmd = 218;
// A number of 16 characters at most: the longest international one with
// its "+", as the dial page's number line shows it whole.
const size_t kMostDialChars = 16;
// The tones of a call said after its party's number (the number line
// scrolls them): the last 128, more than a menu of a service asks for.
const size_t kMostTones = 128;
const size_t kPinDigits = 4;
const int kRowKindCall = 4, kRowKindContact = 4;
// The toggle keys and their fields.
const std::pair<UINT, const char*> kToggleKeys[] = {
    {13, "autoconnect"}, {14, "switch2"}, {20, "switch3"}, {kCaseKey, "capslock"}};
const UINT kSecondMs = 1000, kConnectStepMs = 100, kConnectMs = 1500, kSearchMs = 2000;
const long long kStateConnecting = 1, kStateNone = 0, kStateRinging = 4;
const UINT kToggleKey = 4, kDialSwitchKey = 23, kCallSlotCmd = 41;
const size_t kDialledList = 0, kReceivedList = 1, kMissedList = 2;  // in kCallLists
const long long kMostCallRows = 99;
const long long kAudioInCar = 1;  // dialtoggle: the call's sound in the car; 0 on the handset

// The character a dial pad key (177-185, 216, 217) or command (176, 218)
// types.
char16_t DialChar(const PhoneInput& input) {
    if (input.kind == PhoneInput::Command) return input.code == kZeroCmd ? u'0' : u'+';
    if (input.code == kStarKey || input.code == kHashKey) return input.code == kStarKey ? u'*' : u'#';
    return static_cast<char16_t>(u'1' + (input.code - kFirstDialDigitKey));
}

// The phone's key table: every key and command the dial page, the list
// pages' CALL, the speed dial and the overlay's call panel send, in every
// state. The first row that holds answers.
using P = PhoneInput;
using D = CBluetoothDevice;
const PhoneRow kPhoneRows[] = {
    // CALL (the dial page's answer / call key, the call panel's "Answer").
    {kRinging, P::Key, kDialKey, kDialKey, kAnySubPage, &D::AnswerCall, u"answers: talking, the call time counts"},
    {kReady, P::Key, kDialKey, kDialKey, kDialSubPage, &D::CallTyped, u"calls the number typed, none typed the last number dialled"},
    {kReady, P::Key, kDialKey, kDialKey, kAnySubPage, nullptr, u"a list's CALL sends its row's number (command 1)"},
    {kNoLink, P::Key, kDialKey, kDialKey, kAnySubPage, nullptr, u"no phone connected: no call"},
    {kCallingOut, P::Key, kDialKey, kDialKey, kAnySubPage, nullptr, u"the call is being set up already"},
    {kCallGoingOn, P::Key, kDialKey, kDialKey, kAnySubPage, nullptr, u"the call is answered already"},
    // END (the dial page's hang-up key, the call panel's "End").
    {kCallingOut | kRinging | kTalking, P::Key, kHangUpKey, kHangUpKey, kAnySubPage, &D::EndCall,
     u"ends the call (one ringing is rejected: a missed call)"},
    {kTwoCalls, P::Key, kHangUpKey, kHangUpKey, kAnySubPage, &D::EndCall,
     u"ends the call going on; the one waiting goes on alone"},
    {kIdle, P::Key, kHangUpKey, kHangUpKey, kAnySubPage, nullptr, u"no call to end"},
    // PHONE (the dial page's in-call toggle, the call panel's "Phone").
    {kCallGoingOn, P::Key, kToggleKey, kToggleKey, kAnySubPage, &D::MoveAudio,
     u"the call's sound moves to the handset, or back to the car (item 17)"},
    {kIdle | kCallingOut | kRinging, P::Key, kToggleKey, kToggleKey, kAnySubPage, nullptr,
     u"no call going on: no sound to move"},
    // The dial switch and the call slots show only with two calls.
    {kTwoCalls, P::Key, kDialSwitchKey, kDialSwitchKey, kDialSubPage, &D::TurnDialSwitch,
     u"the dial switch turns (item 16)"},
    {kAnyState & ~kTwoCalls, P::Key, kDialSwitchKey, kDialSwitchKey, kDialSubPage, nullptr,
     u"one call or none: no dial switch"},
    {kTwoCalls, P::Command, kCallSlotCmd, kCallSlotCmd, kAnySubPage, &D::SwapCalls,
     u"the call waiting goes on, the other waits (the slots' marks change)"},
    {kAnyState & ~kTwoCalls, P::Command, kCallSlotCmd, kCallSlotCmd, kAnySubPage, nullptr,
     u"one call or none: no call to swap"},
    // The dial pad: the number typed, or in a call going on the key's tone.
    {kIdle, P::Key, kFirstDialDigitKey, kFirstDialDigitKey + 8, kDialSubPage, &D::EditNumber, u"types its digit"},
    {kIdle, P::Key, kStarKey, kHashKey, kDialSubPage, &D::EditNumber, u"types * or #"},
    {kIdle, P::Command, kZeroCmd, kZeroCmd, kDialSubPage, &D::EditNumber, u"types 0"},
    {kIdle, P::Command, kPlusCmd, kPlusCmd, kDialSubPage, &D::EditNumber, u"types +"},
    {kIdle, P::Command, kDeleteOneCmd, kDeleteAllCmd, kDialSubPage, &D::EditNumber,
     u"deletes the last character (212) or all (213)"},
    {kCallGoingOn, P::Key, kFirstDialDigitKey, kFirstDialDigitKey + 8, kDialSubPage, &D::SendKeyTone,
     u"sends its tone"},
    {kCallGoingOn, P::Key, kStarKey, kHashKey, kDialSubPage, &D::SendKeyTone, u"sends its tone"},
    {kCallGoingOn, P::Command, kZeroCmd, kZeroCmd, kDialSubPage, &D::SendKeyTone, u"sends its tone"},
    {kCallingOut | kRinging, P::Key, kFirstDialDigitKey, kFirstDialDigitKey + 8, kDialSubPage, nullptr,
     u"no call going on: no tone"},
    {kCallingOut | kRinging, P::Key, kStarKey, kHashKey, kDialSubPage, nullptr, u"no call going on: no tone"},
    {kCallingOut | kRinging, P::Command, kZeroCmd, kZeroCmd, kDialSubPage, nullptr, u"no call going on: no tone"},
    {kInCall, P::Command, kPlusCmd, kPlusCmd, kDialSubPage, nullptr, u"no number to type in a call"},
    {kInCall, P::Command, kDeleteOneCmd, kDeleteAllCmd, kDialSubPage, nullptr, u"no number to delete in a call"},
    // A list row's number and a speed-dial entry.
    {kReady, P::Number, 0, 0, kAnySubPage, &D::CallNumber, u"calls the number"},
    {kReady, P::SpeedDial, 0, SPEEDDIAL_ENTRIES - 1, kAnySubPage, &D::CallEntry,
     u"calls the entry's number (an empty entry: nothing)"},
    {kNoLink, P::Number, 0, 0, kAnySubPage, nullptr, u"no phone connected: no call"},
    {kNoLink, P::SpeedDial, 0, SPEEDDIAL_ENTRIES - 1, kAnySubPage, nullptr, u"no phone connected: no call"},
    {kInCall, P::Number, 0, 0, kAnySubPage, nullptr, u"a call is held: no second call from here"},
    {kInCall, P::SpeedDial, 0, SPEEDDIAL_ENTRIES - 1, kAnySubPage, nullptr,
     u"a call is held: no second call from here"},
};
// The party of a call the phone holds that was not dialled here.
const char16_t kParty1[] = u"Anna Berg", kParty2[] = u"0171 555 0123";
const char16_t kServiceName[] = u"Telematics service", kServiceNumber[] = u"0800 835 7600";
const char16_t* const kPairedNames[] = {u"Anna's phone", u"Ben's phone", u"Cleo's tablet", u"Dan's phone"};
const char16_t* const kFoundNames[] = {u"Eva's phone", u"Finn's phone", u"Greta's car kit", u"Hugo's tablet",
                                       u"Ida's phone",  u"Jan's phone"};

// Each device timer reaches the device while it lives.
template <void (CBluetoothDevice::*on)()>
void CALLBACK DeviceTimer(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTBluetooth);
    if (auto* bluetooth = dynamic_cast<CBluetoothDevice*>(device.get())) (bluetooth->*on)();
}

// The simulated contacts: a name and a number each, as many as a phone may
// hand in one batch.
const long long kMostContacts = 999;
const char16_t* const kNames[] = {u"Alice Martin", u"Bruno Keller", u"Carla Rossi", u"David Chen", u"Emma Novak",
                                  u"Felix Braun", u"Greta Lind", u"Hugo Petit", u"Ines Costa", u"Jonas Berg",
                                  u"Klara Vogel", u"Luca Bianchi", u"Mira Sato", u"Nils Olsen", u"Olga Ivanova",
                                  u"Paul Weber", u"Quinn Adams", u"Rosa Diaz"};
std::u16string ContactName(int i) {
    const int n = static_cast<int>(std::size(kNames));
    std::u16string name = kNames[i % n];
    if (i >= n) {
        const std::string round = std::to_string(i / n);
        name += u" " + std::u16string(round.begin(), round.end());
    }
    return name;
}
std::u16string ContactNumber(int i) {
    char number[24];
    std::snprintf(number, sizeof number, "+49 170 %04d", 1000 + i * 37);
    return std::u16string(number, number + std::char_traits<char>::length(number));
}
// The contact whose call comes second while the phone holds two.
const int kSecondCallContact = 1;
// The second list's contacts: names of their own, after those of list 1.
const int kSecondListFrom = 500;
// The speed dial's answers to an entry added: added, full, there already.
const int kAdded = 0, kAddedNone = 1, kAddedAlready = 2;
bool IsEmpty(const SPEEDDIALENTRY& entry) { return !entry.szName[0] && !entry.szNumber[0]; }

CBluetoothDevice::CBluetoothDevice()
    : CParserDevice("bluetooth", CLSID_KVTBluetooth, WM_KVTBLUETOOTHINFO, kBluetoothItems) {
    AddField("state", 2, 0, 15, {WPARAM_BT_STATE});  // a phone connected
    AddField("level", 4, 0, 255, {WPARAM_BT_PHONELEVELA});
    AddField("level2", 255, 0, 255, {WPARAM_BT_PHONELEVELB});  // no second phone
    AddField("moduletype", 4, 0, 255, {WPARAM_BT_MODULETYPE});
    AddField("pin", 0, 0, 9999, {WPARAM_BT_PINCODE});
    AddField("voiceassist", 0, 0, 255, {WPARAM_BT_VOICEASSIST});
    AddField("notice", 0, 0, 255, {WPARAM_BT_SERVICENOTICE});  // the service's notice: "being connected"
    AddField("calls", 0, 0, 2, {WPARAM_BT_MORECALLINFO, WPARAM_BT_CALLTEXT1,
                                WPARAM_BT_CALLTEXT2, WPARAM_BT_DAILNUM});
    AddField("calltime", 0, 0, 359999, {WPARAM_BT_CALLTIME});
    AddField("dialswitch", 0, 0, 1, {WPARAM_BT_DIALSWITCH});
    AddField("dialtoggle", 1, 0, 1, {WPARAM_BT_DIALTOGGLE});
    AddField("pairprogress", 0, 0, 100, {WPARAM_BT_PAIRPROGRESS});
    AddField("pairdone", 0, 0, 1, {WPARAM_BT_PAIRDONE});
    AddField("paired", 2, 0, 4, {});
    AddField("current", 0, -1, 3, {WPARAM_BT_CURPAIRINDEX});
    AddField("found", 3, 0, 6, {});
    AddField("connectfails", 0, 0, 1, {});
    AddField("speeddials", 9, 0, SPEEDDIAL_ENTRIES, {WPARAM_BT_SPEEDDIALLIST});
    AddField("contacts", 36, 0, kMostContacts);
    AddField("contacts2", 0, 0, kMostContacts);
    AddField("dialled", 36, 0, 99);
    AddField("received", 9, 0, 99);
    AddField("missed", 25, 0, 99);
    AddField("a2dp", 2, 0, 15, {WPARAM_BT_A2DPSTATE});
    AddField("autoconnect", 1, 0, 1, {WPARAM_BT_AUTOCONNECT});
    AddField("switch2", 0, 0, 1, {WPARAM_BT_SETTINGSWITCH2});
    AddField("switch3", 0, 0, 1, {WPARAM_BT_SETTINGSWITCH3});
    AddField("capslock", 1, 0, 1, {WPARAM_BT_CAPSLOCK});
    AddField("keyboard", 0, 0, 1, {WPARAM_BT_SHOWKEYBD});
    AddField("gain", 1, 0, 2, {WPARAM_BT_MICROGAIN});
    AddField("firmware", 0, 0, 1);
    m_deviceName = kDeviceName;
    if (const std::optional<KeptTexts> kept = ReadKeptTexts(kNameOwner); kept && !kept->empty()) {
        const auto name = kept->find("name");
        const std::u16string text = name != kept->end() ? PlatFromUtf8(name->second) : u"";
        if (name == kept->end() || kept->size() != 1 || text.size() >= BT_DEVICENAME_CHARS)
            RefuseKept(kNameOwner, "no name=TEXT line of at most " + std::to_string(BT_DEVICENAME_CHARS - 1) +
                                       " characters alone");
        else
            m_deviceName = text;
    }
    RestoreCalls();
    m_party1 = kParty1;
    m_party2 = kParty2;
    m_secondTimer = SetTimer(nullptr, 0, kSecondMs, &DeviceTimer<&CBluetoothDevice::Second>);
}

CBluetoothDevice::~CBluetoothDevice() {
    for (UINT_PTR timer : {m_callTimer, m_secondTimer, m_connectTimer, m_searchTimer})
        if (timer) KillTimer(nullptr, timer);
}

void CBluetoothDevice::Second() {
    if (Field("state") == kStateInCall) SetOrSay(*this, "calltime", Field("calltime") + 1);
}

void CBluetoothDevice::Command(UINT uCmd) {
    if (TakeInput({PhoneInput::Command, uCmd, {}})) return;
    if (m_editing && (uCmd == kDeleteOneCmd || uCmd == kDeleteAllCmd)) {
        if (uCmd == kDeleteAllCmd) m_edited.clear();
        else if (!m_edited.empty()) m_edited.pop_back();
        SayEdited();
        return;
    }
    if (uCmd == kSearchCmd) StartSearch();
}

void CBluetoothDevice::StartSearch() {
    if (m_searchTimer) return;
    Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(BT_LIST_FOUND));
    Announce(WPARAM_BT_INQUIRYSTATE, KVTItem::Value(1));
    m_searchTimer = SetTimer(nullptr, 0, kSearchMs, &DeviceTimer<&CBluetoothDevice::SearchEnded>);
}

void CBluetoothDevice::SearchEnded() {
    if (m_searchTimer) KillTimer(nullptr, m_searchTimer);
    m_searchTimer = 0;
    SendList(BT_LIST_FOUND, std::vector<std::u16string>(kFoundNames, kFoundNames + Field("found")));
    Announce(WPARAM_BT_INQUIRYSTATE, KVTItem::Value(0));
}

void CBluetoothDevice::SearchStopped() {
    if (m_searchTimer) KillTimer(nullptr, m_searchTimer);
    m_searchTimer = 0;
    Request(WPARAM_BT_INQUIRYSTATE);
}

void CBluetoothDevice::SubPageShown(UINT uSubPage) {
    m_subPage = uSubPage;
    DropEdit();  // a page shown, the settings' anew too, starts with no edit open
    if (uSubPage == kCallLogSubPage) LoadCallLists();
    if (uSubPage != kPairRecordSubPage) return;
    SendPaired();
}

void CBluetoothDevice::SendPaired() {
    Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(BT_LIST_PAIRED));
    SendList(BT_LIST_PAIRED, Paired());
    if (Connected()) Request(WPARAM_BT_CURPAIRINDEX);
}

void CBluetoothDevice::SendList(int nList, const std::vector<std::u16string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        BtListItem row = {};
        row.m_CurList = nList;
        row.m_uIndex = static_cast<uint32_t>(i + 1);
        CopyText(row.m_szDeviceName, names[i]);
        Announce(nList == BT_LIST_FOUND ? WPARAM_BT_INQUIRYITEM : WPARAM_BT_LISTITEM, KVTItem::Record(row));
    }
}

std::vector<std::u16string>& CBluetoothDevice::Paired() {
    const long long paired = Field("paired");
    if (paired != m_pairedMadeFor) {
        m_paired.assign(kPairedNames, kPairedNames + paired);
        m_pairedMadeFor = paired;
    }
    return m_paired;
}

void CBluetoothDevice::Choose(UINT uRow, UINT uSubPage) {
    const int nRow = static_cast<int>(uRow);  // (UINT)-1: none
    if (uSubPage == kPairRecordSubPage) m_chosenPaired = nRow;
    else if (uSubPage == kDeviceSearchSubPage) m_chosenFound = nRow;
}

void CBluetoothDevice::Connect() {
    if (m_connectTimer) return;  // an attempt runs
    const bool paired = m_subPage == kPairRecordSubPage;
    const int nRow = paired ? m_chosenPaired : m_chosenFound;
    const long long rows = paired ? static_cast<long long>(Paired().size()) : Field("found");
    if (nRow < 0 || nRow >= rows) return;  // no phone chosen
    if (paired && Connected() && Field("current") == nRow) {
        // Connected to it already: the module says so.
        Request(WPARAM_BT_STATE);
        Request(WPARAM_BT_CURPAIRINDEX);
        return;
    }
    m_connecting = paired ? nRow : -1;
    m_connectTimer = SetTimer(nullptr, 0, kConnectStepMs, &DeviceTimer<&CBluetoothDevice::ConnectStep>);
}

void CBluetoothDevice::ConnectStep() {
    if (m_connectTimer) KillTimer(nullptr, m_connectTimer);
    m_connectTimer = 0;
    if (Field("state") != kStateConnecting) {
        SetOrSay(*this, "state", kStateConnecting);  // a phone connected before goes
        m_connectTimer = SetTimer(nullptr, 0, kConnectMs, &DeviceTimer<&CBluetoothDevice::ConnectStep>);
        return;
    }
    if (Field("connectfails")) {
        SetOrSay(*this, "state", kStateNone);
        return;
    }
    SetOrSay(*this, "state", kStateConnected);
    SetOrSay(*this, "current", m_connecting);
}

void CBluetoothDevice::Disconnect() {
    if (m_connectTimer) {
        KillTimer(nullptr, m_connectTimer);
        m_connectTimer = 0;
    } else if (!Connected()) {
        return;  // no phone to disconnect
    }
    SetOrSay(*this, "state", kStateNone);
    SetOrSay(*this, "current", -1);
}

void CBluetoothDevice::Forget() {
    std::vector<std::u16string>& paired = Paired();
    const int nRow = m_chosenPaired;
    if (m_subPage != kPairRecordSubPage || nRow < 0 || nRow >= static_cast<int>(paired.size())) return;
    const long long current = Field("current");
    if (current == nRow && Connected()) Disconnect();
    paired.erase(paired.begin() + nRow);
    m_pairedMadeFor = static_cast<long long>(paired.size());  // the field follows the list
    SetOrSay(*this, "paired", m_pairedMadeFor);
    m_chosenPaired = -1;
    if (Field("current") > nRow) SetOrSay(*this, "current", Field("current") - 1);
    SendPaired();
}

bool CBluetoothDevice::ListKey(UINT uKey) {
    if (m_subPage == kPairRecordSubPage || m_subPage == kDeviceSearchSubPage) {
        if (uKey == kConnectKey) Connect();
        else if (uKey == kDisconnectKey) Disconnect();
        else if (uKey == kForgetKey) Forget();
        else if (uKey == kSearchKey && m_subPage == kDeviceSearchSubPage) StartSearch();
        else if (uKey == kStopSearchKey && m_subPage == kDeviceSearchSubPage) SearchStopped();
        else return false;
        return true;
    }
    if (uKey == kLoadKey && m_subPage == kPhonebookSubPage) {
        LoadPhonebook();
        return true;
    }
    if (m_subPage != kCallLogSubPage) return false;
    if (uKey == kLoadKey) {
        LoadCallLists();
        return true;
    }
    for (const auto& list : kCallLists) {
        if (list.uKey != uKey) continue;
        m_callList = list.nList;
        Announce(WPARAM_BT_LISTLOADSTART, KVTItem::Value(1));
        SendCallList(list.nList);
        Announce(WPARAM_BT_LISTEND, KVTItem::Value(0));
        Announce(WPARAM_BT_LISTLOADSTART, KVTItem::Value(0));
        return true;
    }
    return false;
}

void CBluetoothDevice::Key(UINT uKey) {
    if (TakeInput({PhoneInput::Key, uKey, {}})) return;
    if (!SettingKey(uKey)) ListKey(uKey);
}

unsigned CBluetoothDevice::StateNow() const {
    switch (Field("state")) {
    case kStateNone: return kNoPhone;
    case kStateConnecting: return kConnecting;
    case kStateCalling: return kCallingOut;
    case kStateRinging: return kRinging;
    case kStateInCall: return Field("calls") >= 2 ? kTwoCalls : kTalking;
    default: return m_callEnded ? kCallEnded : kConnected;
    }
}

bool CBluetoothDevice::TakeInput(const PhoneInput& input) {
    const unsigned state = StateNow();
    for (const PhoneRow& row : kPhoneRows) {
        if (row.kind != input.kind || input.code < row.first || input.code > row.last || !(row.states & state) ||
            (row.page != kAnySubPage && row.page != m_subPage))
            continue;
        if (row.act) (this->*row.act)(input);
        else NKDbgPrintfW(u"bluetooth: %u does nothing: %s\r\n", input.code, row.what);
        return true;
    }
    return false;
}

void CBluetoothDevice::CallTyped(const PhoneInput&) {
    if (!m_number.empty()) StartCall(m_number);
    else if (!m_logged[kDialledList].empty() || Field(kCallLists[kDialledList].field) > 0)
        StartCall(CallRow(kDialledList, 0).second);
}

void CBluetoothDevice::CallNumber(const PhoneInput& input) { StartCall(input.number); }

void CBluetoothDevice::CallEntry(const PhoneInput& input) {
    StartCall(ReadBoundedField(Table().entries[input.code].szNumber));
}

void CBluetoothDevice::AnswerCall(const PhoneInput&) {
    if (!Field("calls")) SetOrSay(*this, "calls", 1);
    SetOrSay(*this, "calltime", 0);
    SetOrSay(*this, "state", kStateInCall);
    LogCall(kReceivedList);
}

void CBluetoothDevice::EndCall(const PhoneInput&) {
    if (StateNow() == kTwoCalls) {
        // The call waiting is the one left, now the first.
        if (m_active == 0) {
            m_party1 = ContactName(kSecondCallContact);
            m_party2 = ContactNumber(kSecondCallContact);
        }
        SetOrSay(*this, "calls", 1);
        return;
    }
    if (StateNow() == kRinging) LogCall(kMissedList);
    HangUp();
    m_callEnded = true;
}

void CBluetoothDevice::MoveAudio(const PhoneInput&) { Toggle("dialtoggle"); }

void CBluetoothDevice::TurnDialSwitch(const PhoneInput&) { Toggle("dialswitch"); }

void CBluetoothDevice::SwapCalls(const PhoneInput&) {
    m_active = 1 - m_active;
    for (UINT code : {WPARAM_BT_MORECALLINFO, WPARAM_BT_CALLTEXT1, WPARAM_BT_CALLTEXT2}) Request(code);
}

void CBluetoothDevice::EditNumber(const PhoneInput& input) {
    if (input.kind == PhoneInput::Command && input.code == kDeleteAllCmd) SetNumber(u"");
    else if (input.kind == PhoneInput::Command && input.code == kDeleteOneCmd)
        SetNumber(m_number.substr(0, m_number.empty() ? 0 : m_number.size() - 1));
    else SetNumber(m_number + DialChar(input));
}

void CBluetoothDevice::SendKeyTone(const PhoneInput& input) { SendTone(DialChar(input)); }

void CBluetoothDevice::LogCall(size_t list) {
    auto& logged = m_logged[list];
    logged.insert(logged.begin(), {OneLine(m_party1), OneLine(m_party2)});
    if (logged.size() > kKeptCalls) logged.pop_back();
    KeepCalls();
}

void CBluetoothDevice::KeepCalls() const {
    KeptTexts texts;
    // Row by row across the lists, the newest first: a file too full for
    // names of great length keeps the newest calls of each list.
    for (size_t row = 0; row < kKeptCalls; ++row)
        for (size_t list = 0; list < std::size(m_logged); ++list) {
            if (row >= m_logged[list].size()) continue;
            const auto& [name, number] = m_logged[list][row];
            KeptTexts more = texts;
            more[kCallLists[list].field + std::to_string(row + 1)] = PlatToUtf8(number) + "\t" + PlatToUtf8(name);
            if (!FitsKeptFile(more)) {
                WriteKeptTexts(kCallsOwner, texts);
                return;
            }
            texts = std::move(more);
        }
    WriteKeptTexts(kCallsOwner, texts);
}

void CBluetoothDevice::RestoreCalls() {
    const std::optional<KeptTexts> kept = ReadKeptTexts(kCallsOwner);
    if (!kept) return;
    std::vector<std::map<size_t, std::pair<std::u16string, std::u16string>>> rows(std::size(m_logged));
    for (const auto& entry : *kept) {
        const std::string& key = entry.first;
        const std::string& text = entry.second;
        const auto* list = std::find_if(std::begin(kCallLists), std::end(kCallLists), [&](const auto& l) {
            return key.compare(0, std::strlen(l.field), l.field) == 0;
        });
        const std::string digits = list == std::end(kCallLists) ? "" : key.substr(std::strlen(list->field));
        size_t row = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
        const size_t tab = text.find('\t');
        const std::u16string number = PlatFromUtf8(text.substr(0, tab)),
                             name = tab == std::string::npos ? u"" : PlatFromUtf8(text.substr(tab + 1));
        if (digits.empty() || digits[0] == '0' || error != std::errc() || end != digits.data() + digits.size() ||
            row < 1 || row > kKeptCalls || tab == std::string::npos || number.empty() ||
            number.size() >= kMostNumberChars || name.size() >= std::size(BtListItem{}.m_szName) ||
            OneLine(number) != number || OneLine(name) != name) {
            RefuseKept(kCallsOwner, "line " + key + " is no LIST<1-" + std::to_string(kKeptCalls) +
                                        ">=NUMBER<tab>NAME of a call");
            return;
        }
        rows[static_cast<size_t>(list - std::begin(kCallLists))][row] = {name, number};
    }
    // Each list's calls numbered from 1 without a gap, or none taken.
    for (const auto& list : rows)
        if (!list.empty() && list.rbegin()->first != list.size()) {
            RefuseKept(kCallsOwner, "a list's calls are not numbered 1, 2, 3, ...");
            return;
        }
    for (size_t list = 0; list < rows.size(); ++list)
        for (const auto& [row, call] : rows[list]) m_logged[list].push_back(call);
}

void CBluetoothDevice::HangUp() {
    if (!InCall()) return;
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
    m_callTimer = 0;
    SetOrSay(*this, "calltime", 0);
    SetOrSay(*this, "calls", 0);
    SetOrSay(*this, "state", kStateConnected);
    SetNumber(u"");
}

void CBluetoothDevice::SetNumber(std::u16string number) {
    if (number.size() > kMostDialChars) return;
    m_number = std::move(number);
    Request(WPARAM_BT_DAILNUM);
}

bool CBluetoothDevice::Dial(const std::u16string& number) {
    const bool bHeld = m_callTimer || StateNow() & kInCall;
    TakeInput({PhoneInput::Number, 0, number});
    return !bHeld && (StateNow() & kCallingOut);
}

bool CBluetoothDevice::SendTone(char16_t tone) {
    if (Field("state") != kStateInCall || !Field("calls")) return false;
    m_tones += tone;
    if (m_tones.size() > kMostTones) m_tones.erase(0, m_tones.size() - kMostTones);
    Request(WPARAM_BT_DAILNUM);
    return true;
}

std::u16string CBluetoothDevice::NameOf(const std::u16string& number) {
    const long long contacts = Field("contacts"), contacts2 = Field("contacts2");
    for (int i = 0; i < contacts; ++i)
        if (ContactNumber(i) == number) return ContactName(i);
    for (int i = 0; i < contacts2; ++i)
        if (ContactNumber(kSecondListFrom + i) == number) return ContactName(kSecondListFrom + i);
    for (const SPEEDDIALENTRY& entry : Table().entries)
        if (ReadBoundedField(entry.szNumber) == number) return ReadBoundedField(entry.szName);
    return u"";
}

void CBluetoothDevice::StartCall(const std::u16string& number, const std::u16string& name) {
    if (m_callTimer || number.empty() || !Connected()) return;
    DropEdit();  // a call coming ends an edit
    m_party1 = name;
    m_party2 = number;
    m_tones.clear();
    // The phone holds the call: the dial page shows its call panel.
    if (!Field("calls")) SetOrSay(*this, "calls", 1);
    SetOrSay(*this, "state", kStateCalling);
    LogCall(kDialledList);
    m_callTimer = SetTimer(nullptr, 0, kCallSetUpMs, &DeviceTimer<&CBluetoothDevice::CallAnswered>);
}

void CBluetoothDevice::CallService() { StartCall(kServiceNumber, kServiceName); }

void CBluetoothDevice::CallAnswered() {
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
    m_callTimer = 0;
    if (Field("state") == kStateCalling) SetOrSay(*this, "state", kStateInCall);
}

const SPEEDDIALTABLE& CBluetoothDevice::Table() {
    const long long filled = Field("speeddials");
    if (filled != m_tableMadeFor) {
        m_table = {};
        for (int i = 0; i < filled; ++i) {
            CopyText(m_table.entries[i].szName, ContactName(i));
            CopyText(m_table.entries[i].szNumber, ContactNumber(i));
        }
        m_tableMadeFor = filled;
    }
    return m_table;
}

int CBluetoothDevice::Filled() const {
    return static_cast<int>(std::count_if(std::begin(m_table.entries), std::end(m_table.entries),
                                          [](const SPEEDDIALENTRY& e) { return !IsEmpty(e); }));
}

void CBluetoothDevice::SpeedDial(UINT uCode, LPARAM lValue) {
    Table();
    SPEEDDIALENTRY* entries = m_table.entries;
    if (uCode == WPARAM_BT_SPEEDDIALCALL) {
        if (lValue >= 0 && lValue < SPEEDDIAL_ENTRIES) TakeInput({PhoneInput::SpeedDial, static_cast<UINT>(lValue), {}});
        return;
    }
    if (uCode == WPARAM_BT_SPEEDDIALDEL) {
        if (lValue < 0 || lValue >= SPEEDDIAL_ENTRIES) return;
        std::move(entries + lValue + 1, entries + SPEEDDIAL_ENTRIES, entries + lValue);
        entries[SPEEDDIAL_ENTRIES - 1] = SPEEDDIALENTRY();
    } else if (uCode == WPARAM_BT_SPEEDDIALADD) {
        const int filled = Filled();
        const auto* added = reinterpret_cast<const SPEEDDIALENTRY*>(lValue);
        // An entry of that number is there already: the table keeps one.
        const bool there = added && std::any_of(entries, entries + filled, [&](const SPEEDDIALENTRY& e) {
            return ReadBoundedField(e.szNumber) == ReadBoundedField(added->szNumber);
        });
        const int result = there ? kAddedAlready : filled >= SPEEDDIAL_ENTRIES ? kAddedNone : kAdded;
        Announce(WPARAM_BT_SPEEDDIALADD, KVTItem::Value(result));
        if (result != kAdded || !added) return;
        entries[filled] = *added;
    } else {
        return;
    }
    // The field follows the table without making it anew.
    m_tableMadeFor = Filled();
    SetOrSay(*this, "speeddials", m_tableMadeFor);
}

void CBluetoothDevice::LoadPhonebook() {
    if (!Connected()) {
        // No phone, no contacts: the lists of a phone before are gone.
        for (int list : {BT_LIST_CONTACTS1, BT_LIST_CONTACTS2}) Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(list));
        Announce(WPARAM_BT_PHONELOADSTATE, KVTItem::Value(2));
        return;
    }
    Announce(WPARAM_BT_PHONELOADSTATE, KVTItem::Value(0));
    const uint32_t uCount = static_cast<uint32_t>(Field("contacts"));
    std::vector<uint32_t> words((PHONEBOOKBATCH::SizeFor(uCount) + 3) / 4);  // aligned as the count
    auto& batch = *reinterpret_cast<PHONEBOOKBATCH*>(words.data());
    batch.m_uCount = uCount;
    for (uint32_t i = 0; i < uCount; ++i) {
        CopyText(batch.Entry(i).szName, ContactName(static_cast<int>(i)));
        CopyText(batch.Entry(i).szNumber, ContactNumber(static_cast<int>(i)));
    }
    Announce(WPARAM_BT_PHONEBOOKBATCH, KVTItem::Bytes(&batch, PHONEBOOKBATCH::SizeFor(uCount)));
    // The second list comes anew, row by row: the rows of a load before go.
    Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(BT_LIST_CONTACTS2));
    for (long long i = 0; i < Field("contacts2"); ++i) {
        BtListItem row = {};
        row.m_CurList = BT_LIST_CONTACTS2;
        row.m_uIndex = static_cast<uint32_t>(i + 1);
        row.m_nEntryKind = kRowKindContact;
        CopyText(row.m_szName, ContactName(kSecondListFrom + static_cast<int>(i)));
        CopyText(row.m_szNumber, ContactNumber(kSecondListFrom + static_cast<int>(i)));
        Announce(WPARAM_BT_LISTITEM, KVTItem::Record(row));
    }
    Announce(WPARAM_BT_PHONELOADSTATE, KVTItem::Value(2));
}

void CBluetoothDevice::LoadCallLists() {
    Announce(WPARAM_BT_LISTLOADSTART, KVTItem::Value(1));
    // The list chosen last comes last: the list the page shows.
    for (const auto& list : kCallLists)
        if (list.nList != m_callList) SendCallList(list.nList);
    SendCallList(m_callList);
    Announce(WPARAM_BT_LISTEND, KVTItem::Value(0));
    Announce(WPARAM_BT_LISTLOADSTART, KVTItem::Value(0));
}

void CBluetoothDevice::SendCallList(int nList) {
    const auto* list = std::find_if(std::begin(kCallLists), std::end(kCallLists),
                                    [&](const auto& l) { return l.nList == nList; });
    Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(nList));
    const size_t nIndex = static_cast<size_t>(list - std::begin(kCallLists));
    const long long nLogged = static_cast<long long>(m_logged[nIndex].size());
    const long long rows = Connected() ? std::min(kMostCallRows, nLogged + Field(list->field)) : 0;
    for (long long i = 0; i < rows; ++i) {
        BtListItem row = {};
        row.m_CurList = nList;
        row.m_uIndex = static_cast<uint32_t>(i + 1);
        row.m_nEntryKind = kRowKindCall;
        const auto [name, number] = CallRow(nIndex, i);
        CopyText(row.m_szName, name);
        CopyText(row.m_szNumber, number);
        Announce(WPARAM_BT_LISTITEM, KVTItem::Record(row));
    }
}

std::pair<std::u16string, std::u16string> CBluetoothDevice::CallRow(size_t nList, long long i) const {
    const auto& logged = m_logged[nList];
    if (i < static_cast<long long>(logged.size())) return logged[static_cast<size_t>(i)];
    const int contact = kCallLists[nList].first + static_cast<int>(i - static_cast<long long>(logged.size()));
    return {contact % 5 == 4 ? u"" : ContactName(contact), ContactNumber(contact)};  // a number alone now and then
}

void CBluetoothDevice::Toggle(const char* field) { SetOrSay(*this, field, Field(field) ? 0 : 1); }

bool CBluetoothDevice::SettingKey(UINT uKey) {
    if (uKey >= kFirstMusicKey && uKey <= kLastMusicKey) {
        SetOrSay(*this, "a2dp", Field("a2dp") == kMusicPlaying ? kMusicPaused : kMusicPlaying);
        return true;
    }
    for (const auto& [key, field] : kToggleKeys) {
        if (key != uKey) continue;
        Toggle(field);
        return true;
    }
    if (uKey >= kFirstGainKey && uKey < kFirstGainKey + 3) {
        SetOrSay(*this, "gain", uKey - kFirstGainKey);
        return true;
    }
    if (uKey == kEditNameKey || uKey == kEditPinKey) {
        OpenEditor(uKey == kEditNameKey ? WPARAM_BT_DEVICENAME : WPARAM_BT_PINCODE);
        return true;
    }
    if (!m_editing) return false;
    if (uKey >= kFirstDigitKey && uKey < kFirstDigitKey + 10) Type(static_cast<char16_t>(u'0' + (uKey - kFirstDigitKey)));
    else if (uKey >= kFirstLetterKey && uKey < kFirstLetterKey + 26) {
        Type(static_cast<char16_t>((Field("capslock") ? u'A' : u'a') + (uKey - kFirstLetterKey)));
        EndShift();
    } else if (uKey == kShiftKey) {
        // The next letter in the other case: the keys show it until then.
        m_shifted = !m_shifted;
        Toggle("capslock");
    } else if (uKey == kSpaceKey) Type(u' ');
    else if (uKey == kHideKey) EndEdit();
    else return false;
    return true;
}

void CBluetoothDevice::EndShift() {
    if (!m_shifted) return;
    m_shifted = false;
    Toggle("capslock");
}

void CBluetoothDevice::OpenEditor(UINT uItem) {
    m_editing = uItem;
    // A name is edited from the name; a PIN is typed anew, from none.
    m_edited = uItem == WPARAM_BT_DEVICENAME ? m_deviceName : u"";
    SetOrSay(*this, "keyboard", 1);
    SayEdited();
}

void CBluetoothDevice::Type(char16_t ch) {
    const bool pin = m_editing == WPARAM_BT_PINCODE;
    if (pin && (ch < u'0' || ch > u'9' || m_edited.size() >= kPinDigits)) return;
    if (m_edited.size() >= BT_DEVICENAME_CHARS - 1) return;
    m_edited += ch;
    SayEdited();
}

void CBluetoothDevice::DropEdit() {
    if (!m_editing) return;
    const UINT item = m_editing;
    m_editing = 0;
    EndShift();
    m_edited.clear();
    SetOrSay(*this, "keyboard", 0);
    Request(item);
}

void CBluetoothDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "calls") {
        if (value > 0) DropEdit();  // a call coming
        else EndParty();
        if (value < 2) m_active = 0;
    }
    if (field != "state") return;
    m_callEnded = false;
    if (!InCall()) {
        EndParty();
        // The call over, its sound is the car's again.
        if (Field("dialtoggle") != kAudioInCar) SetOrSay(*this, "dialtoggle", kAudioInCar);
    }
    // The phone going (connected before, not now): a state below 2 that
    // follows another, as a connection attempt's, clears nothing.
    if (m_connected && !Connected()) Disconnected();
    m_connected = Connected();
    if (InCall()) DropEdit();
}

void CBluetoothDevice::EndParty() {
    m_party1 = kParty1;
    m_party2 = kParty2;
    m_tones.clear();
}

void CBluetoothDevice::Disconnected() {
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
    m_callTimer = 0;
    if (Field("calls")) SetOrSay(*this, "calls", 0);
    if (Field("calltime")) SetOrSay(*this, "calltime", 0);
    for (int list : {BT_LIST_CONTACTS1, BT_LIST_CONTACTS2, BT_LIST_CALLS1, BT_LIST_CALLS2, BT_LIST_CALLS3})
        Announce(WPARAM_BT_CLEARLIST, KVTItem::Value(list));
}

void CBluetoothDevice::SayEdited() { Announce(WPARAM_BT_MODULETEXT, KVTItem::Text(m_edited)); }

void CBluetoothDevice::EndEdit() {
    const UINT item = m_editing;
    m_editing = 0;
    EndShift();
    SetOrSay(*this, "keyboard", 0);
    if (item == WPARAM_BT_PINCODE) {
        // A PIN code of four digits is taken (which says it); another is kept.
        if (m_edited.size() == kPinDigits) SetOrSay(*this, "pin", std::stoll(std::string(m_edited.begin(), m_edited.end())));
        else Request(WPARAM_BT_PINCODE);
    } else {
        m_deviceName = m_edited;
        WriteKeptTexts(kNameOwner, {{"name", PlatToUtf8(m_deviceName)}});
        Request(WPARAM_BT_DEVICENAME);
    }
    m_edited.clear();
}

// The module gives up its serial port at once when the update page asks.
IUnknown* CBluetoothDevice::NewParser() {
    auto* parser = new CBluetoothParser(weak_from_this());
    parser->AnswerPortRelease(true);
    return static_cast<IKVTEventSource*>(parser);
}

bool CBluetoothDevice::Answer(UINT code, KVTItem& item) {
    const long long calls = Field("calls");
    // Each call's party: the first the one set up, the second a contact of
    // the phonebook calling in.
    const std::u16string names[] = {m_party1, ContactName(kSecondCallContact)};
    const std::u16string numbers[] = {m_party2, ContactNumber(kSecondCallContact)};
    switch (code) {
    case WPARAM_BT_MORECALLINFO: {
        MORECALLINFO info = {};
        info.nCalls = static_cast<int32_t>(calls);
        for (long long i = 0; i < calls; ++i) {
            info.entries[i].nMark = i == m_active;  // the call going on
            info.entries[i].nPresent = 1;
            CopyText(info.entries[i].szParty1, names[i]);
            CopyText(info.entries[i].szParty2, numbers[i]);
        }
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_BT_IVT_MORECALLINFO: {
        IVT_MORECALLINFO info = {};
        info.nCalls = static_cast<int32_t>(calls);
        for (long long i = 0; i < calls; ++i) {
            info.entries[i].nState = i == m_active ? 5 : 4;
            info.entries[i].byMark = i == m_active;
            info.entries[i].byInUse = 1;
            CopyText(info.entries[i].szParty1, names[i]);
            CopyText(info.entries[i].szParty2, numbers[i]);
        }
        item = KVTItem::Record(info);
        return true;
    }
    // The party of the call going on: its name and number.
    case WPARAM_BT_CALLTEXT1:
        item = KVTItem::Text(calls ? names[calls > 1 ? m_active : 0] : u"");
        return true;
    case WPARAM_BT_CALLTEXT2:
        item = KVTItem::Text(calls ? numbers[calls > 1 ? m_active : 0] : u"");
        return true;
    case WPARAM_BT_DAILNUM:
        // In a call: the party's number and after it the tones sent in it,
        // as the call screen shows the keys a person typed.
        item = KVTItem::Text(!calls ? m_number : m_tones.empty() ? m_party2 : m_party2 + u" " + m_tones);
        return true;
    default:
        break;
    }
    if (code == WPARAM_BT_VERSION) {
        item = KVTItem::Text(kModuleVersion);
        return true;
    }
    if (code == WPARAM_BT_DEVICENAME) {
        item = KVTItem::Text(m_deviceName);
        return true;
    }
    if (code == WPARAM_BT_MODULETEXT) {
        item = KVTItem::Text(m_edited);
        return true;
    }
    if (code == WPARAM_BT_PINCODE) {
        char pin[8];
        std::snprintf(pin, sizeof pin, "%04lld", Field("pin"));
        item = KVTItem::Text(std::u16string(pin, pin + 4));
        return true;
    }
    if (code == WPARAM_BT_SPEEDDIALLIST) {
        item = KVTItem::Record(Table());
        return true;
    }
    if (code == WPARAM_BT_PHONELOADSTATE) {
        item = KVTItem::Value(2);  // loaded
        return true;
    }
    if (code == WPARAM_BT_INQUIRYSTATE) {
        item = KVTItem::Value(m_searchTimer ? 1 : 0);
        return true;
    }
    const char* field = code == WPARAM_BT_STATE         ? "state"
                        : code == WPARAM_BT_PHONELEVELA ? "level"
                        : code == WPARAM_BT_PHONELEVELB ? "level2"
                        : code == WPARAM_BT_MODULETYPE  ? "moduletype"
                        : code == WPARAM_BT_VOICEASSIST ? "voiceassist"
                        : code == WPARAM_BT_SERVICENOTICE ? "notice"
                        : code == WPARAM_BT_CALLTIME    ? "calltime"
                        : code == WPARAM_BT_DIALSWITCH  ? "dialswitch"
                        : code == WPARAM_BT_DIALTOGGLE  ? "dialtoggle"
                        : code == WPARAM_BT_PAIRPROGRESS ? "pairprogress"
                        : code == WPARAM_BT_PAIRDONE    ? "pairdone"
                        : code == WPARAM_BT_CURPAIRINDEX ? "current"
                        : code == WPARAM_BT_A2DPSTATE   ? "a2dp"
                        : code == WPARAM_BT_AUTOCONNECT ? "autoconnect"
                        : code == WPARAM_BT_SETTINGSWITCH2 ? "switch2"
                        : code == WPARAM_BT_SETTINGSWITCH3 ? "switch3"
                        : code == WPARAM_BT_CAPSLOCK    ? "capslock"
                        : code == WPARAM_BT_SHOWKEYBD   ? "keyboard"
                        : code == WPARAM_BT_MICROGAIN   ? "gain"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

bool DialNumber(const std::u16string& number) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTBluetooth);
    auto* bluetooth = dynamic_cast<CBluetoothDevice*>(device.get());
    return bluetooth && bluetooth->Dial(number);
}

bool SendCallTone(char16_t tone) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTBluetooth);
    auto* bluetooth = dynamic_cast<CBluetoothDevice*>(device.get());
    return bluetooth && bluetooth->SendTone(tone);
}

std::shared_ptr<CKVTSimDevice> MakeBluetoothDevice() { return std::make_shared<CBluetoothDevice>(); }
