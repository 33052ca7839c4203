// The car phone parser's simulated device (WM_KVTCARBTINFO, "carphone"):
// link (item 1280, byte 0), state (512, byte 0), levela (512, byte 6) and
// levelb (512, byte 5); the tabs offered (features, 768), the calls' states
// and the in-call flag (call1, call2, incall: 1280), the dialling byte
// (dialing, 512), the talk times (time1, time2 in seconds: 2048, ticking
// every second for a call talking), the calls' names and numbers (2816,
// made by the device), the number typed in (3073, a text kept as typed:
// the dial pad's keys 40-51 add its digits, "*" and "#"), the speed-dial entries used (speeddial, a bit per
// entry 1-16: 4064 and 254) and the notices (pbsync 5632, connect and
// connecttext 5888, sync 6155). Key 8 places a call to the number typed,
// else to the row of a list last chosen (SelectListItem), else to the last
// number dialled (the dialled list's first row) again; with two calls it
// swaps them, and takes up a call held (call1 4) alone; the speed dial's keys of a used entry (its name 60-67 and call
// button 68-75 on the first tab, 92-107 on the second) call the entry. The
// call's name and number (2816) are the entry's, the row's, or those of the
// contact whose number has the digits typed (the number alone when none
// has); 35 ends it and empties the number typed. A connect
// notice ends with key 182 (OK) or 184 (cancel); 183 (connect) connects the
// first paired device for calls first. The
// phonebook of contacts (5120, its letter index 5125) and the three call
// lists of calls1-calls3 rows (5121-5123): each SetListPos sends the rows
// of a screen from the top row given (3585-3588), SelectListItem the row's
// details (3590). The lists hold rows only while a phone is there (link up
// and a device connected for calls); a phone coming or going sends their
// counts and rows anew, and tells the microcontroller's device (mcu btphone), whose
// music records follow the phone.
//
// Pairing and settings: the paired slots (paired, a bit per device 1-7:
// 2560), the device connected for calls (hfp, 0 none: 1280 byte 1) and for
// music (a2dp: 1536), the PIN (pin, 0-9999: 2304), a pairing (pairing: a
// set line of 1-4 starts it; it steps on every second to 5, the
// confirmation code with it, and waits there for key 180 (6, paired) or
// 181 (7, failed): 1792) and the settings buttons and music offer
// (settings, a bit per byte: 6154). Command 3 connects a device's profiles,
// 4 deletes a pairing, 1 sets the PIN. Twelve volume lines (volume0-volume11:
// 4096), each quieter and louder by keys 140 + 2i and 141 + 2i. The PIN and
// the code are never written to the debug output.
//
// What the car keeps over a restart, as a real one does: the PIN, the
// settings, the pairings and the volume lines (its device file), and the
// calls made, answered and missed here ("\SimDevices\carphone-calls.txt").
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DeviceMemory.h"
#include "DeviceParser.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"

namespace {

const UINT kLists = 4;      // the phonebook, then the call lists 1-3
const int kScreenRows = 8;  // rows sent for one SetListPos
const int kLetters = 26;

// The car phone's states as a person meets them, one bit each: the rows of
// the key table name the states they hold in.
enum CarPhoneState : unsigned {
    kNoPhone = 1u << 0,
    kConnected = 1u << 1,
    kCallingOut = 1u << 2,
    kRinging = 1u << 3,
    kTalking = 1u << 4,
    kTwoCalls = 1u << 5,
    kCallEnded = 1u << 6,  // a phone there, the call just ended by the hang-up key
    kHeld = 1u << 7,       // one call, held (call1 4): left when the one going on of two ended
};
constexpr unsigned kReady = kConnected | kCallEnded, kIdle = kNoPhone | kReady,
                   kInCall = kCallingOut | kRinging | kTalking | kTwoCalls | kHeld, kAnyState = kIdle | kInCall;

class CCarBtDevice;
// A row of the car phone's key table: in the states named, keys first..last
// make the phone act, or, with no act, do nothing for the reason the row
// gives (said in the debug output).
struct CarPhoneRow {
    unsigned states;
    UINT first, last;
    void (CCarBtDevice::*act)(UINT uKey);
    const char16_t* what;
};

class CCarBtDevice final : public CParserDevice {
public:
    CCarBtDevice();
    ~CCarBtDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    unsigned StateNow() const;
    // The acts of the key table.
    void CallTypedOrChosen(UINT);
    void CallEntry(UINT uKey);
    void SayNoPhone(UINT);
    void AnswerCall(UINT);
    void SwapCalls(UINT);
    void ResumeCall(UINT);
    void EndCall(UINT);
    void MoveAudio(UINT);
    void TypeDigit(UINT uKey);
    void AnswerNotice(UINT uKey);
    void ConfirmPairing(UINT uKey);
    void ChangeVolume(UINT uKey);
    // A phone is there while the link is up and a device is connected for
    // calls; without one the lists are empty.
    bool PhoneThere() const { return Field("link") && Field("hfp"); }
    // A command of SendData; lData points to its record for commands 1
    // (16 bytes) and 3 (uLength bytes).
    void Command(UINT uCmd, LPARAM lData, UINT uLength);
    // One second of the calls talking and of a pairing.
    void Tick();
    // The rows of list nList (0 the phonebook, 1-3 the call lists) from
    // nTop on, a screen of them; a row's details.
    void SendRows(UINT uList, UINT uTop);
    // Again from the top row last reported.
    void SendRows(UINT uList) { SendRows(uList, uList < kLists ? m_tops[uList] : 0); }
    void SendDetails(UINT uList, UINT uRow);
    // A row chosen: its details, and the row key 8 calls.
    void Choose(UINT uList, UINT uRow);

protected:
    bool Answer(UINT code, KVTItem& item) override;
    // A phone came or went (the link or the device for calls changed): the
    // lists are sent anew (empty once it is gone) and the car's music
    // follows.
    void FieldSet(const std::string& field, long long value) override;

private:
    void SpeedDialEntry(int nEntry, CARBTSPEEDDIALENTRY& entry) const;
    // Row nRow of a list, or false beyond its rows.
    bool ListRow(UINT uList, int nRow, CARBTLISTITEM& item) const;
    long long Rows(UINT uList) const;
    // Places a call to the number, named; nothing in a call.
    void Call(const std::u16string& name, const std::u16string& number);
    // The call of the first line, its party, added to the head of call list
    // 1-3 (dialled, received, missed), as the phone adds it to its own.
    void LogCall(UINT uList);
    // The number typed becomes the text, and is said (3073).
    void SetTyped(std::u16string typed);
    UINT m_tops[kLists] = {};  // the top rows last reported
    // The row of a list last chosen, -1 none: what key 8 calls with no
    // number typed.
    int m_chosenList = -1, m_chosenRow = -1;
    // The calls' names and numbers (a call a script set has the phone's
    // own): the first, the one going on, and the second.
    std::u16string m_name1, m_number1, m_name2, m_number2;
    // The number typed on the dial pad, as typed: a leading 0 is a digit.
    std::u16string m_typed;
    // Ends a device's links.
    void Disconnect(int nDevice);
    // The calls logged here, written to their file and read back from it.
    void KeepCalls() const;
    void RestoreCalls();
    UINT_PTR m_timer = 0;
    std::atomic<bool> m_phone{false};  // PhoneThere, as last told
    // The calls made, answered and missed here (lists 1-3), newest first,
    // before each list's own rows: names and numbers.
    struct LoggedCall {
        std::u16string name, number;
        SYSTEMTIME time;  // when it was made, answered or missed
    };
    std::vector<LoggedCall> m_logged[kLists];
    bool m_callEnded = false;  // the call just ended by the hang-up key, no call since
};

const BYTE kCallTalking = 3;  // call1, call2: talking (the time counts)
const BYTE kCallHeld = 4;     // call1, call2: held
const UINT kKeyCall = 8, kKeyHangUp = 35;
// The speed dial's keys: a tab's names, then its call buttons, each eight;
// the second tab's 32 on.
const UINT kFirstSpeedDialKey = 60, kSpeedDialTabKeys = 32;
const UINT kFirstPadKey = 40;  // "1"-"9", "*", "0", "#"
const char kPadDigits[] = "123456789*0#";
// The longest number the dial pad types: an international one with its
// prefix and a service code's stars and hashes fit.
const size_t kMostTypedChars = 20;
const BYTE kPairConfirming = 5, kPaired = 6, kPairFailed = 7;
const UINT kKeyCodeMatches = 180, kKeyCodeDiffers = 181;
const UINT kKeyNoticeOk = 182, kKeyNoticeConnect = 183, kKeyNoticeCancel = 184;
const UINT kFirstVolumeKey = 140;
// The party of a call the phone holds that was not placed here.
const char16_t kPartyName[] = u"Anna", kPartyNumber[] = u"0100 200 300";
const char16_t kSecondName[] = u"Ben", kSecondNumber[] = u"0100 200 301";
const BYTE kCallRinging = 1;  // call1 ringing (another state but talking: being set up)
const UINT kKeyAudio = 36;  // the in-call audio button: the sound to the handset and back ("dialing")
const UINT kDialledList = 1, kReceivedList = 2, kMissedList = 3;
const long long kMostCallRows = 99;
const long long kNoticeNone = 255, kNoticeOkOnly = 1, kNoPhoneText = 7;  // "connect": a kind with OK alone
const int kMaxVolume = 15, kStartVolume = 8;
// The field of volume line i.
std::string VolumeField(int i) { return "volume" + std::to_string(i); }
const BYTE kConfirmCode[] = {4, 8, 2, 9, 1, 6};
// The calls logged, kept in "\SimDevices\carphone-calls.txt": a line a call,
// "<list><row>=YYYY-MM-DD hh:mm<tab>name<tab>number", the list "dialled",
// "received" or "missed", the row two digits from 00, the newest.
const char kCallsOwner[] = "carphone-calls";
const char* const kListNames[kLists] = {"", "dialled", "received", "missed"};
const size_t kRowDigits = 2, kTimeChars = 16;
const char* const kVolumeNames[CARBT_VOLUME_LINES] = {"Ring",   "Call",   "Music",   "Prompt", "Mic",   "Bass",
                                                      "Treble", "Balance", "Fader", "Alerts", "Voice", "Keys"};
const char* const kDeviceNames[CARBT_PAIRED_DEVICES] = {"Anna's phone", "Ben's phone", "Car tablet", "Dana's phone",
                                                        "Eli's phone",  "Work phone",  "Guest phone"};

// The car phone's key table: every key its pages send (the dial pad, CALL,
// the hang-up and audio buttons, the speed dial's entries, the notice's,
// the pairing's and the volume lines' keys), in every state. The first row
// that holds answers.
using D = CCarBtDevice;
const UINT kLastSpeedDialKey = kFirstSpeedDialKey + 2 * kSpeedDialTabKeys - 1;
const CarPhoneRow kCarPhoneRows[] = {
    // CALL (the dial page's call button): also answers a call ringing.
    {kReady, kKeyCall, kKeyCall, &D::CallTypedOrChosen,
     u"calls the number typed, else the list row chosen, else the last number dialled again"},
    {kRinging, kKeyCall, kKeyCall, &D::AnswerCall, u"answers: talking, the time counts"},
    {kNoPhone, kKeyCall, kKeyCall, &D::SayNoPhone, u"no phone: no call; the notice says so"},
    {kTwoCalls, kKeyCall, kKeyCall, &D::SwapCalls,
     u"swaps the calls: the one held goes on (the first line), the one going on is held"},
    {kHeld, kKeyCall, kKeyCall, &D::ResumeCall, u"the call held goes on: talking, the time counts on"},
    {kCallingOut | kTalking, kKeyCall, kKeyCall, nullptr, u"a call is held already (the page greys CALL)"},
    // The speed dial's entries.
    {kReady, kFirstSpeedDialKey, kLastSpeedDialKey, &D::CallEntry, u"calls the entry (an unused one: nothing)"},
    {kNoPhone, kFirstSpeedDialKey, kLastSpeedDialKey, &D::SayNoPhone, u"no phone: no call; the notice says so"},
    {kInCall, kFirstSpeedDialKey, kLastSpeedDialKey, nullptr, u"a call is held already"},
    // The hang-up button.
    {kInCall, kKeyHangUp, kKeyHangUp, &D::EndCall,
     u"ends the call (one ringing is rejected: a missed call; of two, the one going on)"},
    {kIdle, kKeyHangUp, kKeyHangUp, &D::EndCall, u"no call: the number typed is emptied"},
    // The audio button, shown in a call.
    {kTalking | kTwoCalls, kKeyAudio, kKeyAudio, &D::MoveAudio,
     u"the call's sound moves to the handset, or back to the car (512 byte 2)"},
    {kAnyState & ~(kTalking | kTwoCalls), kKeyAudio, kKeyAudio, nullptr, u"no call talking: no sound to move"},
    // The dial pad types the number, in a call the tones sent.
    {kAnyState, kFirstPadKey, kFirstPadKey + 11, &D::TypeDigit, u"types its digit, \"*\" or \"#\""},
    // The notice's keys, the pairing's confirmation, the volume lines.
    {kAnyState, kKeyNoticeOk, kKeyNoticeCancel, &D::AnswerNotice,
     u"closes the notice (CONNECT connects the first paired device first)"},
    {kAnyState, kKeyCodeMatches, kKeyCodeDiffers, &D::ConfirmPairing, u"a pairing waiting for it: paired or failed"},
    {kAnyState, kFirstVolumeKey, kFirstVolumeKey + 2 * CARBT_VOLUME_LINES - 1, &D::ChangeVolume,
     u"its line quieter or louder"},
};

// Asks the device for every code requested; keys go to it.
class CCarBtParser final : public CKeyParser<CKVTCarBtDouble, CCarBtDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTCarBtDouble::RequestInfo(uCode, uParam);
        Ask(uCode);
        // A list's count is followed by the rows on screen, as last reported.
        if (uCode >= WPARAM_CARBTNEW_LISTCOUNT0 && uCode <= WPARAM_CARBTNEW_LISTCOUNT3)
            With([&](CCarBtDevice& device) { device.SendRows(uCode - WPARAM_CARBTNEW_LISTCOUNT0); });
        return S_OK;
    }
    HRESULT SetListPos(UINT uList, UINT uRow) override {
        CKVTCarBtDouble::SetListPos(uList, uRow);
        With([&](CCarBtDevice& device) { device.SendRows(uList, uRow); });
        return S_OK;
    }
    HRESULT SelectListItem(UINT uList, UINT uRow) override {
        CKVTCarBtDouble::SelectListItem(uList, uRow);
        With([&](CCarBtDevice& device) { device.Choose(uList, uRow); });
        return S_OK;
    }
    HRESULT SendData(UINT uCmd, LPARAM lData, UINT uLength) override {
        CKVTCarBtDouble::SendData(uCmd, lData, uLength);
        With([&](CCarBtDevice& device) { device.Command(uCmd, lData, uLength); });
        return S_OK;
    }
};

// Contact n of a phonebook of nCount: its letter group, spread evenly.
int LetterOf(int n, long long nCount) { return static_cast<int>(n * kLetters / std::max(nCount, 1LL)); }

void CALLBACK CarBtTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTCarBt);
    if (auto* phone = dynamic_cast<CCarBtDevice*>(device.get())) phone->Tick();
}

CCarBtDevice::CCarBtDevice() : CParserDevice("carphone", CLSID_KVTCarBt, WM_KVTCARBTINFO, kCarBtItems) {
    AddField("link", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("state", 0, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levela", 5, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levelb", 4, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("features", 0x7F, 0, 255, {WPARAM_CARBTNEW_FEATURES});
    AddField("call1", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("call2", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("incall", 0, 0, 1, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("dialing", 0, 0, 1, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("time1", 0, 0, 359999, {WPARAM_CARBTNEW_CALLTIME});
    AddField("time2", 0, 0, 359999, {WPARAM_CARBTNEW_CALLTIME});
    AddField("speeddial", 0x0107, 0, 0xFFFF, {WPARAM_CARBTNEW_SPEEDDIAL, WPARAM_CARBTNEW_SPEEDDIALSTATE});
    AddField("pbsync", 255, 0, 255, {WPARAM_CARBTNEW_PBSYNC});
    AddField("connect", 255, 0, 255, {WPARAM_CARBTNEW_CONNECTINFO});  // the kind; 255 none shown
    AddField("connecttext", 0, 0, kNoPhoneText, {WPARAM_CARBTNEW_CONNECTINFO});
    AddField("sync", 0, 0, 1, {WPARAM_CARBTNEW_SYNCNOTICE});
    AddField("contacts", 300, 0, 999, {WPARAM_CARBTNEW_LISTCOUNT0, WPARAM_CARBTNEW_LISTCOUNT5});
    AddField("calls1", 12, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT1});
    AddField("calls2", 8, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT2});
    AddField("calls3", 5, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT3});
    AddField("paired", 0x05, 0, 0x7F, {WPARAM_CARBTNEW_DEVICEINFO});
    AddField("hfp", 0, 0, CARBT_PAIRED_DEVICES, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("a2dp", 0, 0, CARBT_PAIRED_DEVICES, {WPARAM_CARBTNEW_A2DPSTATE});
    AddField("pin", 7395, 0, 9999, {WPARAM_CARBTNEW_PINCODE});
    AddField("pairing", 0, 0, kPairFailed, {WPARAM_CARBTNEW_PAIRING, WPARAM_CARBTNEW_PINCODE});
    AddField("settings", 0x1F, 0, 0x1F, {WPARAM_CARBTNEW_SETTINGS});
    for (int i = 0; i < CARBT_VOLUME_LINES; ++i)
        AddField(VolumeField(i), kStartVolume, 0, kMaxVolume, {WPARAM_CARBTNEW_VOLUME});
    RestoreCalls();
    m_name1 = kPartyName;
    m_number1 = kPartyNumber;
    m_name2 = kSecondName;
    m_number2 = kSecondNumber;
    m_timer = SetTimer(nullptr, 0, 1000, &CarBtTick);
}

CCarBtDevice::~CCarBtDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CCarBtDevice::NewParser() { return NewParserOf<CCarBtParser>(*this); }

// The speed-dial entry (0-15) a key calls, or -1.
int SpeedDialEntryOf(UINT uKey) {
    for (UINT uTab = 0; uTab < 2; ++uTab) {
        const UINT uFirst = kFirstSpeedDialKey + uTab * kSpeedDialTabKeys;
        if (uKey >= uFirst && uKey < uFirst + 2 * CARBT_SPEEDDIAL_TAB)
            return static_cast<int>(uTab * CARBT_SPEEDDIAL_TAB + (uKey - uFirst) % CARBT_SPEEDDIAL_TAB);
    }
    return -1;
}

// The digits of a number: a number typed matches a contact's written with
// spaces.
std::u16string DigitsOf(const std::u16string& number) {
    std::u16string digits;
    for (char16_t ch : number)
        if (ch >= u'0' && ch <= u'9') digits += ch;
    return digits;
}

void CCarBtDevice::Call(const std::u16string& name, const std::u16string& number) {
    if (Field("incall") || !PhoneThere()) return;
    m_callEnded = false;
    m_name1 = name;
    m_number1 = number;
    LogCall(kDialledList);
    SetOrSay(*this, "time1", 0);
    SetOrSay(*this, "call1", kCallTalking);
    SetOrSay(*this, "incall", 1);
}

void CCarBtDevice::LogCall(UINT uList) {
    auto& logged = m_logged[uList];
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    logged.insert(logged.begin(), {m_name1, m_number1, now});
    if (static_cast<long long>(logged.size()) > kMostCallRows) logged.pop_back();
    KeepCalls();
}

unsigned CCarBtDevice::StateNow() const {
    const long long call1 = Field("call1"), call2 = Field("call2");
    if (Field("incall") && call1 && call2) return kTwoCalls;
    if (Field("incall") && call1 == kCallRinging) return kRinging;
    if (Field("incall") && call1 == kCallTalking) return kTalking;
    if (Field("incall") && call1 == kCallHeld) return kHeld;
    if (Field("incall")) return kCallingOut;
    if (!PhoneThere()) return kNoPhone;
    return m_callEnded ? kCallEnded : kConnected;
}

void CCarBtDevice::CallEntry(UINT uKey) {
    CARBTSPEEDDIALENTRY entry;
    SpeedDialEntry(SpeedDialEntryOf(uKey), entry);
    if (entry.szNumber[0]) Call(entry.szName, entry.szNumber);
}

void CCarBtDevice::SayNoPhone(UINT) {
    SetOrSay(*this, "connecttext", kNoPhoneText);
    SetOrSay(*this, "connect", kNoticeOkOnly);
}

void CCarBtDevice::AnswerCall(UINT) {
    SetOrSay(*this, "time1", 0);
    SetOrSay(*this, "call1", kCallTalking);
    LogCall(kReceivedList);
}

void CCarBtDevice::SwapCalls(UINT) {
    std::swap(m_name1, m_name2);
    std::swap(m_number1, m_number2);
    const long long time1 = Field("time1");
    SetOrSay(*this, "time1", Field("time2"));
    SetOrSay(*this, "time2", time1);
    Request(WPARAM_CARBTNEW_DIALINFO);
}

void CCarBtDevice::ResumeCall(UINT) { SetOrSay(*this, "call1", kCallTalking); }

void CCarBtDevice::EndCall(UINT) {
    const unsigned state = StateNow();
    if (state == kTwoCalls) {
        // The call waiting goes on alone, now the first.
        m_name1 = m_name2;
        m_number1 = m_number2;
        m_name2 = kSecondName;
        m_number2 = kSecondNumber;
        SetOrSay(*this, "time1", Field("time2"));
        SetOrSay(*this, "call1", Field("call2"));
        SetOrSay(*this, "time2", 0);
        SetOrSay(*this, "call2", 0);
        return;
    }
    if (state == kRinging) LogCall(kMissedList);
    SetOrSay(*this, "call1", 0);
    SetOrSay(*this, "call2", 0);
    SetOrSay(*this, "incall", 0);
    if (Field("dialing")) SetOrSay(*this, "dialing", 0);  // the sound is the car's again
    SetTyped(u"");
    m_name1 = kPartyName;
    m_number1 = kPartyNumber;
    m_name2 = kSecondName;
    m_number2 = kSecondNumber;
    m_chosenList = m_chosenRow = -1;
    m_callEnded = state & kInCall;
}

void CCarBtDevice::MoveAudio(UINT) { SetOrSay(*this, "dialing", Field("dialing") ? 0 : 1); }

void CCarBtDevice::TypeDigit(UINT uKey) {
    if (m_typed.size() < kMostTypedChars) SetTyped(m_typed + static_cast<char16_t>(kPadDigits[uKey - kFirstPadKey]));
}

void CCarBtDevice::AnswerNotice(UINT uKey) {
    const long long llPaired = Field("paired");
    if (uKey == kKeyNoticeConnect && llPaired) {
        int nFirst = 1;
        while (!(llPaired & (1LL << (nFirst - 1)))) ++nFirst;
        SetOrSay(*this, "hfp", nFirst);
    }
    SetOrSay(*this, "connect", kNoticeNone);
}

void CCarBtDevice::ConfirmPairing(UINT uKey) {
    if (Field("pairing") == kPairConfirming) SetOrSay(*this, "pairing", uKey == kKeyCodeMatches ? kPaired : kPairFailed);
}

void CCarBtDevice::ChangeVolume(UINT uKey) {
    const std::string field = VolumeField(static_cast<int>(uKey - kFirstVolumeKey) / 2);
    const long long nLevel = Field(field) + ((uKey - kFirstVolumeKey) % 2 ? 1 : -1);
    if (nLevel >= 0 && nLevel <= kMaxVolume) SetOrSay(*this, field.c_str(), nLevel);
}

void CCarBtDevice::CallTypedOrChosen(UINT) {
    CARBTLISTITEM row;
    if (!m_typed.empty()) {
        for (int nRow = 0; nRow < Rows(0); ++nRow)
            if (ListRow(0, nRow, row) && DigitsOf(row.szText[3]) == m_typed) return Call(row.szText[0], row.szText[3]);
        Call(u"", m_typed);
    } else if (ListRow(static_cast<UINT>(m_chosenList), m_chosenRow, row) || ListRow(kDialledList, 0, row)) {
        Call(row.szText[0], row.szText[3]);
    }
}

void CCarBtDevice::Key(UINT uKey) {
    const unsigned state = StateNow();
    for (const CarPhoneRow& row : kCarPhoneRows) {
        if (uKey < row.first || uKey > row.last || !(row.states & state)) continue;
        // The speed dial's keys between its tabs' are none.
        if (row.first == kFirstSpeedDialKey && SpeedDialEntryOf(uKey) < 0) return;
        if (row.act) (this->*row.act)(uKey);
        else NKDbgPrintfW(u"carphone: key %u does nothing: %s\r\n", uKey, row.what);
        return;
    }
}

void CCarBtDevice::SetTyped(std::u16string typed) {
    m_typed = std::move(typed);
    Request(WPARAM_CARBTNEW_DIALNUMBYAPP);
}

void CCarBtDevice::KeepCalls() const {
    // The newest of each list, as many as the file holds (a few short lines).
    for (size_t most = kMostCallRows;; --most) {
        KeptTexts texts;
        for (UINT uList = kDialledList; uList <= kMissedList; ++uList)
            for (size_t n = 0; n < std::min(most, m_logged[uList].size()); ++n) {
                const LoggedCall& call = m_logged[uList][n];
                char when[48];
                std::snprintf(when, sizeof when, "%04u-%02u-%02u %02u:%02u", call.time.wYear, call.time.wMonth,
                              call.time.wDay, call.time.wHour, call.time.wMinute);
                texts[kListNames[uList] + std::string(n < 10 ? "0" : "") + std::to_string(n)] =
                    std::string(when) + "\t" + PlatToUtf8(call.name) + "\t" + PlatToUtf8(call.number);
            }
        if (FitsKeptFile(texts) || most == 0) return WriteKeptTexts(kCallsOwner, texts);
    }
}

void CCarBtDevice::RestoreCalls() {
    const std::optional<KeptTexts> kept = ReadKeptTexts(kCallsOwner);
    if (!kept) return;
    std::vector<LoggedCall> logged[kLists];
    // Every line checked before any is taken: a file refused logs nothing.
    for (const auto& [key, text] : *kept) {
        UINT uList = kDialledList;
        while (uList <= kMissedList && key.rfind(kListNames[uList], 0) != 0) ++uList;
        const size_t nameLength = uList <= kMissedList ? std::string(kListNames[uList]).size() : 0;
        const size_t tab = text.find('\t', kTimeChars + 1);
        LoggedCall call = {};
        unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0;
        const bool taken =
            uList <= kMissedList && key.size() == nameLength + kRowDigits &&
            key.find_first_not_of("0123456789", nameLength) == std::string::npos &&
            text.size() > kTimeChars && text[kTimeChars] == '\t' &&
            std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u", &year, &month, &day, &hour, &minute) == 5 &&
            month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 &&
            tab != std::string::npos && text.find('\t', tab + 1) == std::string::npos &&
            tab - kTimeChars - 1 < CARBT_TEXT_MAX && text.size() - tab - 1 < CARBT_TEXT_MAX;
        if (!taken) {
            RefuseKept(kCallsOwner, "line " + key + " is no <list><row>=YYYY-MM-DD hh:mm<tab>name<tab>number");
            return;
        }
        call.name = PlatFromUtf8(text.substr(kTimeChars + 1, tab - kTimeChars - 1));
        call.number = PlatFromUtf8(text.substr(tab + 1));
        call.time.wYear = static_cast<WORD>(year);
        call.time.wMonth = static_cast<WORD>(month);
        call.time.wDay = static_cast<WORD>(day);
        call.time.wHour = static_cast<WORD>(hour);
        call.time.wMinute = static_cast<WORD>(minute);
        logged[uList].push_back(std::move(call));  // in the file's order of rows, the newest first
    }
    for (UINT uList = kDialledList; uList <= kMissedList; ++uList) {
        if (static_cast<long long>(logged[uList].size()) > kMostCallRows) logged[uList].resize(kMostCallRows);
        m_logged[uList] = std::move(logged[uList]);
    }
}

void CCarBtDevice::Disconnect(int nDevice) {
    if (Field("hfp") == nDevice) SetOrSay(*this, "hfp", 0);
    if (Field("a2dp") == nDevice) SetOrSay(*this, "a2dp", 0);
}

void CCarBtDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    const bool bPhone = PhoneThere();
    if ((field != "link" && field != "hfp") || m_phone.exchange(bPhone) == bPhone) return;
    AskAll(*this, {WPARAM_CARBTNEW_LISTCOUNT0, WPARAM_CARBTNEW_LISTCOUNT1, WPARAM_CARBTNEW_LISTCOUNT2,
                   WPARAM_CARBTNEW_LISTCOUNT3, WPARAM_CARBTNEW_LISTCOUNT5});
    for (UINT uList = 0; uList < kLists; ++uList) SendRows(uList);
    KeepAlike("mcu", "btphone", PhoneThere());
}

void CCarBtDevice::Command(UINT uCmd, LPARAM lData, UINT uLength) {
    switch (uCmd) {
    case CARBT_CMD_SETPIN: {
        const auto* pPin = reinterpret_cast<const CARBTSETPIN*>(lData);
        if (!pPin || std::any_of(std::begin(pPin->byPin), std::end(pPin->byPin), [](BYTE by) { return by > 9; })) return;
        SetOrSay(*this, "pin", pPin->byPin[0] * 1000 + pPin->byPin[1] * 100 + pPin->byPin[2] * 10 + pPin->byPin[3]);
        break;
    }
    case CARBT_CMD_CONNECT: {
        const auto* pRequest = reinterpret_cast<const CARBTCONNECTREQ*>(lData);
        if (!pRequest || uLength < sizeof(CARBTCONNECTREQ)) return;
        const int nDevice = pRequest->byDevice;
        if (nDevice < 1 || nDevice > CARBT_PAIRED_DEVICES || !(Field("paired") & (1 << (nDevice - 1)))) return;
        Disconnect(nDevice);
        if (pRequest->bHFP) SetOrSay(*this, "hfp", nDevice);
        if (pRequest->bA2DP) SetOrSay(*this, "a2dp", nDevice);
        break;
    }
    case CARBT_CMD_DELETE:
        if (lData < 1 || lData > CARBT_PAIRED_DEVICES) return;
        Disconnect(static_cast<int>(lData));
        SetOrSay(*this, "paired", Field("paired") & ~(1LL << (lData - 1)));
        break;
    default:
        break;
    }
}

void CCarBtDevice::Tick() {
    const long long nPairing = Field("pairing");
    if (nPairing >= 1 && nPairing < kPairConfirming) SetOrSay(*this, "pairing", nPairing + 1);
    if (!Field("incall")) return;
    if (Field("call1") == kCallTalking) SetOrSay(*this, "time1", (Field("time1") + 1) % 360000);
    if (Field("call2") == kCallTalking) SetOrSay(*this, "time2", (Field("time2") + 1) % 360000);
}

long long CCarBtDevice::Rows(UINT uList) const {
    static const char* const kFields[kLists] = {"contacts", "calls1", "calls2", "calls3"};
    if (uList >= kLists || !PhoneThere()) return 0;
    const long long rows = Field(kFields[uList]);
    return uList == 0 ? rows : std::min(kMostCallRows, rows + static_cast<long long>(m_logged[uList].size()));
}

bool CCarBtDevice::ListRow(UINT uList, int nRow, CARBTLISTITEM& item) const {
    item = {};
    if (nRow < 0 || nRow >= Rows(uList)) return false;
    item.nRow = nRow;
    // A call list's calls made here first, newest first, then the phone's own.
    const auto& logged = m_logged[uList];
    if (nRow < static_cast<int>(logged.size())) {
        const LoggedCall& call = logged[static_cast<size_t>(nRow)];
        CopyText(item.szText[0], call.name);
        CopyText(item.szText[3], call.number);
        item.byMonth = static_cast<BYTE>(call.time.wMonth);
        item.byDay = static_cast<BYTE>(call.time.wDay);
        item.byHour = static_cast<BYTE>(call.time.wHour);
        item.byMinute = static_cast<BYTE>(call.time.wMinute);
        return true;
    }
    nRow -= static_cast<int>(logged.size());
    const std::string number = std::to_string(nRow + 1);
    const char letter = static_cast<char>('A' + LetterOf(nRow, Rows(0)));
    CopyText(item.szText[0], PlatFromUtf8(uList == 0 ? std::string(1, letter) + ". Contact " + number
                                                      : "Caller " + number));
    CopyText(item.szText[3], PlatFromUtf8("0100 4" + std::to_string(100 + nRow)));  // the mobile number
    CopyText(item.szText[2], PlatFromUtf8("0200 5" + std::to_string(100 + nRow)));  // home
    item.byMonth = static_cast<BYTE>(nRow % 12 + 1);
    item.byDay = static_cast<BYTE>(nRow % 28 + 1);
    item.byHour = static_cast<BYTE>((8 + nRow) % 24);
    item.byMinute = static_cast<BYTE>(nRow * 7 % 60);
    return true;
}

void CCarBtDevice::SendRows(UINT uList, UINT uTop) {
    if (uList >= kLists) return;
    m_tops[uList] = uTop;
    CARBTLISTITEM item;
    for (int nRow = static_cast<int>(uTop); nRow < static_cast<int>(uTop) + kScreenRows; ++nRow)
        if (ListRow(uList, nRow, item)) Announce(WPARAM_CARBTNEW_LISTITEM1 + uList, KVTItem::Record(item));
}

void CCarBtDevice::Choose(UINT uList, UINT uRow) {
    CARBTLISTITEM item;
    if (!ListRow(uList, static_cast<int>(uRow), item)) return;
    m_chosenList = static_cast<int>(uList);
    m_chosenRow = static_cast<int>(uRow);
    SendDetails(uList, uRow);
}

void CCarBtDevice::SendDetails(UINT uList, UINT uRow) {
    CARBTLISTITEM item;
    if (ListRow(uList, static_cast<int>(uRow), item)) Announce(WPARAM_CARBTNEW_LISTITEM6, KVTItem::Record(item));
}

void CCarBtDevice::SpeedDialEntry(int nEntry, CARBTSPEEDDIALENTRY& entry) const {
    entry = {};
    if (!(Field("speeddial") & (1LL << nEntry))) return;
    CopyText(entry.szName, PlatFromUtf8("Speed " + std::to_string(nEntry + 1)));
    CopyText(entry.szNumber, PlatFromUtf8("0100 200 3" + std::to_string(10 + nEntry)));
}

bool CCarBtDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CARBTNEW_CALLSTATE: {
        CARBTCALLSTATE call = {};
        call.byLinkState = Byte(Field("link"));
        call.byDevice = Field("hfp") ? Byte(Field("hfp")) : 255;
        call.byCallState1 = Byte(Field("call1"));
        call.byCallState2 = Byte(Field("call2"));
        call.bInCall = static_cast<int32_t>(Field("incall"));
        item = KVTItem::Record(call);
        return true;
    }
    case WPARAM_CARBTNEW_DIALSTATE: {
        CARBTDIALSTATE phone = {};
        phone.byState = Byte(Field("state"));
        phone.byDialing = Byte(Field("dialing"));
        phone.byLevelA = Byte(Field("levela"));
        phone.byLevelB = Byte(Field("levelb"));
        item = KVTItem::Record(phone);
        return true;
    }
    case WPARAM_CARBTNEW_FEATURES:
        item = KVTItem::Record(CARBTFEATURES{Byte(Field("features")), 0});
        return true;
    case WPARAM_CARBTNEW_CALLTIME: {
        CARBTCALLTIME time = {};
        const long long t1 = Field("time1"), t2 = Field("time2");
        time.byHour1 = Byte(t1 / 3600), time.byMinute1 = Byte(t1 / 60 % 60), time.bySecond1 = Byte(t1 % 60);
        time.byHour2 = Byte(t2 / 3600), time.byMinute2 = Byte(t2 / 60 % 60), time.bySecond2 = Byte(t2 % 60);
        item = KVTItem::Record(time);
        return true;
    }
    case WPARAM_CARBTNEW_DIALINFO: {
        CARBTDIALINFO info = {};
        if (Field("call1")) {
            CopyText(info.szName1, m_name1);
            CopyText(info.szNumber1, m_number1);
        }
        if (Field("call2")) {
            CopyText(info.szName2, m_name2);
            CopyText(info.szNumber2, m_number2);
        }
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARBTNEW_DIALNUMBYAPP:
        item = KVTItem::Text(m_typed);
        return true;
    case WPARAM_CARBTNEW_SPEEDDIAL: {
        CARBTSPEEDDIAL table = {};
        for (int i = 0; i < CARBT_SPEEDDIAL_ENTRIES; ++i) SpeedDialEntry(i, table.entries[i]);
        item = KVTItem::Record(table);
        return true;
    }
    case WPARAM_CARBTNEW_SPEEDDIALSTATE: {
        CARBTSPEEDDIALENTRY tab[CARBT_SPEEDDIAL_TAB] = {};
        for (int i = 0; i < CARBT_SPEEDDIAL_TAB; ++i) SpeedDialEntry(i, tab[i]);
        item = KVTItem::Bytes(tab, sizeof(tab));
        return true;
    }
    case WPARAM_CARBTNEW_PBSYNC:
        item = KVTItem::Record(CARBTPBSYNC{Byte(Field("pbsync"))});
        return true;
    case WPARAM_CARBTNEW_CONNECTINFO: {
        CARBTCONNECTINFO info = {};
        info.byShow = Field("connect") != 255;
        info.byKind = Field("connect") == 255 ? 0 : Byte(Field("connect"));
        info.nText = static_cast<int32_t>(Field("connecttext"));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARBTNEW_SYNCNOTICE:
        item = KVTItem::Value(Field("sync"));
        return true;
    case WPARAM_CARBTNEW_LISTCOUNT0:
    case WPARAM_CARBTNEW_LISTCOUNT1:
    case WPARAM_CARBTNEW_LISTCOUNT2:
    case WPARAM_CARBTNEW_LISTCOUNT3:
        item = KVTItem::Value(Rows(code - WPARAM_CARBTNEW_LISTCOUNT0));
        return true;
    case WPARAM_CARBTNEW_LISTCOUNT5: {
        CARBTPBINDEX index = {};
        const long long nCount = Rows(0);
        for (int n = static_cast<int>(nCount) - 1; n >= 0; --n) {
            const int g = LetterOf(n, nCount);
            index.nFirst[g] = n;
            ++index.nCount[g];
        }
        item = KVTItem::Record(index);
        return true;
    }
    case WPARAM_CARBTNEW_DEVICEINFO: {
        auto info = std::make_unique<CARBTDEVICEINFO>();
        for (int i = 0; i < CARBT_PAIRED_DEVICES; ++i)
            if (Field("paired") & (1LL << i)) CopyText(info->szDevice[i], PlatFromUtf8(kDeviceNames[i]));
        CopyText(info->szCarName, u"KVT Car");
        item = KVTItem::Record(*info);
        return true;
    }
    case WPARAM_CARBTNEW_A2DPSTATE:
        item = KVTItem::Record(CARBTA2DPSTATE{Byte(Field("a2dp") ? CARBT_LINK_CONNECTED : 0), Byte(Field("a2dp"))});
        return true;
    case WPARAM_CARBTNEW_PAIRING:
        item = KVTItem::Record(CARBTPAIRSTATE{Byte(Field("pairing"))});
        return true;
    case WPARAM_CARBTNEW_PINCODE: {
        // The confirmation code only while the pairing waits for it.
        CARBTPINCODE code = {};
        long long nPin = Field("pin");
        for (int i = 3; i >= 0; --i, nPin /= 10) code.byPin[i] = Byte(nPin % 10);
        for (int i = 0; i < 6; ++i) code.byConfirm[i] = Field("pairing") == kPairConfirming ? kConfirmCode[i] : 255;
        item = KVTItem::Record(code);
        return true;
    }
    case WPARAM_CARBTNEW_SETTINGS: {
        const long long nBits = Field("settings");
        item = KVTItem::Record(CARBTSETTINGS{Byte(nBits & 1), Byte(nBits >> 1 & 1), Byte(nBits >> 2 & 1),
                                             Byte(nBits >> 3 & 1), Byte(nBits >> 4 & 1)});
        return true;
    }
    case WPARAM_CARBTNEW_VOLUME: {
        auto volume = std::make_unique<CARBTVOLUMEINFO>();
        for (int i = 0; i < CARBT_VOLUME_LINES; ++i)
            CopyText(volume->entries[i].szText,
                     PlatFromUtf8(std::string(kVolumeNames[i]) + "  " + std::to_string(Field(VolumeField(i)))));
        item = KVTItem::Record(*volume);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCarBtDevice() { return std::make_shared<CCarBtDevice>(); }
