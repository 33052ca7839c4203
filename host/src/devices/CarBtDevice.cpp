// The car phone parser's simulated device (WM_KVTCARBTINFO, "carphone"):
// link (item 1280, byte 0), state (512, byte 0), levela (512, byte 6) and
// levelb (512, byte 5); the tabs offered (features, 768), the calls' states
// and the in-call flag (call1, call2, incall: 1280), the dialling byte
// (dialing, 512), the talk times (time1, time2 in seconds: 2048, ticking
// every second for a call talking), the calls' names and numbers (2816,
// made by the device), the number typed in (number, 3073; the dial pad's
// keys 40-51 add digits), the speed-dial entries used (speeddial, a bit per
// entry 1-16: 4064 and 254) and the notices (pbsync 5632, connect and
// connecttext 5888, sync 6155). Key 8 places a call, 35 ends it. The
// phonebook of contacts (5120, its letter index 5125) and the three call
// lists of calls1-calls3 rows (5121-5123): each SetListPos sends the rows
// of a screen from the top row given (3585-3588), SelectListItem the row's
// details (3590).
#include <algorithm>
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
    // One second of the calls talking.
    void Tick();
    // The rows of list nList (0 the phonebook, 1-3 the call lists) from
    // nTop on, a screen of them; a row's details.
    void SendRows(UINT uList, UINT uTop);
    // Again from the top row last reported.
    void SendRows(UINT uList) { SendRows(uList, uList < kLists ? m_tops[uList] : 0); }
    void SendDetails(UINT uList, UINT uRow);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    void SpeedDialEntry(int nEntry, CARBTSPEEDDIALENTRY& entry) const;
    // Row nRow of a list, or false beyond its rows.
    bool ListRow(UINT uList, int nRow, CARBTLISTITEM& item) const;
    long long Rows(UINT uList) const;
    UINT m_tops[kLists] = {};  // the top rows last reported
    UINT_PTR m_timer = 0;
};

const BYTE kTalking = 3;
const UINT kKeyCall = 8, kKeyHangUp = 35;
const UINT kFirstPadKey = 40;  // "1"-"9", "*", "0", "#"
const char kPadDigits[] = "123456789*0#";
const long long kMaxNumber = 999999999;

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
        With([&](CCarBtDevice& device) { device.SendDetails(uList, uRow); });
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
    AddField("number", 0, 0, kMaxNumber, {WPARAM_CARBTNEW_DIALNUMBYAPP});
    AddField("speeddial", 0x0107, 0, 0xFFFF, {WPARAM_CARBTNEW_SPEEDDIAL, WPARAM_CARBTNEW_SPEEDDIALSTATE});
    AddField("pbsync", 255, 0, 255, {WPARAM_CARBTNEW_PBSYNC});
    AddField("connect", 255, 0, 255, {WPARAM_CARBTNEW_CONNECTINFO});  // the kind; 255 none shown
    AddField("connecttext", 0, 0, 6, {WPARAM_CARBTNEW_CONNECTINFO});
    AddField("sync", 0, 0, 1, {WPARAM_CARBTNEW_SYNCNOTICE});
    AddField("contacts", 300, 0, 999, {WPARAM_CARBTNEW_LISTCOUNT0, WPARAM_CARBTNEW_LISTCOUNT5});
    AddField("calls1", 12, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT1});
    AddField("calls2", 8, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT2});
    AddField("calls3", 5, 0, 99, {WPARAM_CARBTNEW_LISTCOUNT3});
    m_timer = SetTimer(nullptr, 0, 1000, &CarBtTick);
}

CCarBtDevice::~CCarBtDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CCarBtDevice::NewParser() { return NewParserOf<CCarBtParser>(*this); }

void CCarBtDevice::Key(UINT uKey) {
    if (uKey == kKeyCall && !Field("incall")) {
        SetOrSay(*this, "time1", 0);
        SetOrSay(*this, "call1", kTalking);
        SetOrSay(*this, "incall", 1);
    } else if (uKey == kKeyHangUp) {
        SetOrSay(*this, "call1", 0);
        SetOrSay(*this, "call2", 0);
        SetOrSay(*this, "incall", 0);
        SetOrSay(*this, "number", 0);
    } else if (uKey >= kFirstPadKey && uKey < kFirstPadKey + 12) {
        const char digit = kPadDigits[uKey - kFirstPadKey];
        if (digit >= '0' && digit <= '9' && Field("number") * 10 + 9 <= kMaxNumber)
            SetOrSay(*this, "number", Field("number") * 10 + (digit - '0'));
    }
}

void CCarBtDevice::Tick() {
    if (!Field("incall")) return;
    if (Field("call1") == kTalking) SetOrSay(*this, "time1", (Field("time1") + 1) % 360000);
    if (Field("call2") == kTalking) SetOrSay(*this, "time2", (Field("time2") + 1) % 360000);
}

long long CCarBtDevice::Rows(UINT uList) const {
    static const char* const kFields[kLists] = {"contacts", "calls1", "calls2", "calls3"};
    return uList < kLists ? Field(kFields[uList]) : 0;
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
        call.byDevice = 255;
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
            CopyText(info.szName1, u"Anna");
            CopyText(info.szNumber1, u"0100 200 300");
        }
        if (Field("call2")) {
            CopyText(info.szName2, u"Ben");
            CopyText(info.szNumber2, u"0100 200 301");
        }
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARBTNEW_DIALNUMBYAPP:
        item = KVTItem::Text(Field("number") ? PlatFromUtf8(std::to_string(Field("number"))) : std::u16string());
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
        const long long nCount = Field("contacts");
        for (int n = static_cast<int>(nCount) - 1; n >= 0; --n) {
            const int g = LetterOf(n, nCount);
            index.nFirst[g] = n;
            ++index.nCount[g];
        }
        item = KVTItem::Record(index);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCarBtDevice() { return std::make_shared<CCarBtDevice>(); }
