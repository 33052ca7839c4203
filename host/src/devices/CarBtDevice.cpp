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
// else to the row of a list last chosen (SelectListItem), else to none: no
// call; the speed dial's keys of a used entry (its name 60-67 and call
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
// 4 deletes a pairing, 1 sets the PIN. Twelve volume lines (4096), each
// quieter and louder by keys 140 + 2i and 141 + 2i. The PIN and the code
// are never written to the debug output.
#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "DeviceParser.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"

namespace {

const UINT kLists = 4;      // the phonebook, then the call lists 1-3
const int kScreenRows = 8;  // rows sent for one SetListPos
const int kLetters = 26;

class CCarBtDevice final : public CParserDevice {
public:
    CCarBtDevice();
    ~CCarBtDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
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
    // Key 8: the number typed, else the row chosen.
    void CallTypedOrChosen();
    // The number typed becomes the text, and is said (3073).
    void SetTyped(std::u16string typed);
    UINT m_tops[kLists] = {};  // the top rows last reported
    // The row of a list last chosen, -1 none: what key 8 calls with no
    // number typed.
    int m_chosenList = -1, m_chosenRow = -1;
    // The first call's name and number (a call a script set has the phone's
    // own).
    std::u16string m_name1, m_number1;
    // The number typed on the dial pad, as typed: a leading 0 is a digit.
    std::u16string m_typed;
    // Ends a device's links.
    void Disconnect(int nDevice);
    UINT_PTR m_timer = 0;
    std::array<int, CARBT_VOLUME_LINES> m_volume;
    std::atomic<bool> m_phone{false};  // PhoneThere, as last told
};

const BYTE kTalking = 3;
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
const int kMaxVolume = 15, kStartVolume = 8;
const BYTE kConfirmCode[] = {4, 8, 2, 9, 1, 6};
const char* const kVolumeNames[CARBT_VOLUME_LINES] = {"Ring",   "Call",   "Music",   "Prompt", "Mic",   "Bass",
                                                      "Treble", "Balance", "Fader", "Alerts", "Voice", "Keys"};
const char* const kDeviceNames[CARBT_PAIRED_DEVICES] = {"Anna's phone", "Ben's phone", "Car tablet", "Dana's phone",
                                                        "Eli's phone",  "Work phone",  "Guest phone"};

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
    AddField("connecttext", 0, 0, 6, {WPARAM_CARBTNEW_CONNECTINFO});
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
    m_volume.fill(kStartVolume);
    m_name1 = kPartyName;
    m_number1 = kPartyNumber;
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
    if (Field("incall")) return;
    m_name1 = name;
    m_number1 = number;
    SetOrSay(*this, "time1", 0);
    SetOrSay(*this, "call1", kTalking);
    SetOrSay(*this, "incall", 1);
}

void CCarBtDevice::CallTypedOrChosen() {
    CARBTLISTITEM row;
    if (!m_typed.empty()) {
        for (int nRow = 0; nRow < Rows(0); ++nRow)
            if (ListRow(0, nRow, row) && DigitsOf(row.szText[3]) == m_typed) return Call(row.szText[0], row.szText[3]);
        Call(u"", m_typed);
    } else if (ListRow(static_cast<UINT>(m_chosenList), m_chosenRow, row)) {
        Call(row.szText[0], row.szText[3]);
    }
}

void CCarBtDevice::Key(UINT uKey) {
    if (const int nEntry = SpeedDialEntryOf(uKey); nEntry >= 0) {
        CARBTSPEEDDIALENTRY entry;
        SpeedDialEntry(nEntry, entry);
        if (entry.szNumber[0]) Call(entry.szName, entry.szNumber);
        return;
    }
    if (uKey == kKeyCall) {
        CallTypedOrChosen();
    } else if (uKey == kKeyHangUp) {
        SetOrSay(*this, "call1", 0);
        SetOrSay(*this, "call2", 0);
        SetOrSay(*this, "incall", 0);
        SetTyped(u"");
        m_name1 = kPartyName;
        m_number1 = kPartyNumber;
        m_chosenList = m_chosenRow = -1;
    } else if (uKey >= kKeyNoticeOk && uKey <= kKeyNoticeCancel) {
        const long long llPaired = Field("paired");
        if (uKey == kKeyNoticeConnect && llPaired) {
            int nFirst = 1;
            while (!(llPaired & (1LL << (nFirst - 1)))) ++nFirst;
            SetOrSay(*this, "hfp", nFirst);
        }
        SetOrSay(*this, "connect", 255);
    } else if (uKey == kKeyCodeMatches || uKey == kKeyCodeDiffers) {
        if (Field("pairing") == kPairConfirming) SetOrSay(*this, "pairing", uKey == kKeyCodeMatches ? kPaired : kPairFailed);
    } else if (uKey >= kFirstVolumeKey && uKey < kFirstVolumeKey + 2 * CARBT_VOLUME_LINES) {
        int& nLevel = m_volume[(uKey - kFirstVolumeKey) / 2];
        nLevel = std::clamp(nLevel + ((uKey - kFirstVolumeKey) % 2 ? 1 : -1), 0, kMaxVolume);
        Request(WPARAM_CARBTNEW_VOLUME);
    } else if (uKey >= kFirstPadKey && uKey < kFirstPadKey + 12) {
        if (m_typed.size() < kMostTypedChars) SetTyped(m_typed + static_cast<char16_t>(kPadDigits[uKey - kFirstPadKey]));
    }
}

void CCarBtDevice::SetTyped(std::u16string typed) {
    m_typed = std::move(typed);
    Request(WPARAM_CARBTNEW_DIALNUMBYAPP);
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
    if (Field("call1") == kTalking) SetOrSay(*this, "time1", (Field("time1") + 1) % 360000);
    if (Field("call2") == kTalking) SetOrSay(*this, "time2", (Field("time2") + 1) % 360000);
}

long long CCarBtDevice::Rows(UINT uList) const {
    static const char* const kFields[kLists] = {"contacts", "calls1", "calls2", "calls3"};
    return uList < kLists && PhoneThere() ? Field(kFields[uList]) : 0;
}

bool CCarBtDevice::ListRow(UINT uList, int nRow, CARBTLISTITEM& item) const {
    item = {};
    if (nRow < 0 || nRow >= Rows(uList)) return false;
    item.nRow = nRow;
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
            CopyText(info.szName2, u"Ben");
            CopyText(info.szNumber2, u"0100 200 301");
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
                     PlatFromUtf8(std::string(kVolumeNames[i]) + "  " + std::to_string(m_volume[i])));
        item = KVTItem::Record(*volume);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCarBtDevice() { return std::make_shared<CCarBtDevice>(); }
