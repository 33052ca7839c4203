// The Bluetooth parser's simulated device (WM_KVTBLUETOOTHINFO,
// "bluetooth"): the phone's state (state, item 2), the levels of the
// phones (level and level2, items 48 and 49), the module's type (moduletype,
// item 32), its PIN code (pin, four digits, item 6), its fixed device name
// (item 5) and the voice assistant's state (voiceassist, item 65). Key 3
// sets up a call: state 3, then 5 two seconds later. The PIN is never
// written to the debug output.
//
// The speed-dial table (item 37; speeddials: how many of the sixteen
// entries are filled) answers command 38 with a call as key 3 does, 39 by
// deleting the entry (the later ones move up) and sending the new table, 40
// by adding the entry (result 0 and the new table, 1 when full). The
// phonebook (contacts: how many) is sent on request 53 as load state 0, one
// batch (item 64), load state 2.
#include "DeviceParser.h"
#include "KVTBluetoothDouble.h"
#include "KVTCommItems.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace {

class CBluetoothDevice final : public CParserDevice {
public:
    CBluetoothDevice();
    ~CBluetoothDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The call set up by key 3 is answered.
    void CallAnswered();
    // A speed-dial command (38 call, 39 delete, 40 add with its entry).
    void SpeedDial(UINT uCode, LPARAM lValue);
    // The phonebook sent as a load: state 0, the batch, state 2.
    void LoadPhonebook();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    void StartCall();
    // The table, made anew when the speeddials field changed.
    const SPEEDDIALTABLE& Table();
    int Filled() const;

    UINT_PTR m_callTimer = 0;
    SPEEDDIALTABLE m_table = {};
    long long m_tableMadeFor = -1;  // the speeddials value m_table was made for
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
        return S_OK;
    }
};

const UINT kCallKey = 3;
const UINT kCallSetUpMs = 2000;
const long long kStateCalling = 3, kStateInCall = 5;

void CALLBACK CallAnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTBluetooth);
    if (auto* bluetooth = dynamic_cast<CBluetoothDevice*>(device.get())) bluetooth->CallAnswered();
}

const char16_t kDeviceName[] = u"KVT Car Kit";

// The simulated contacts: a name and a number each.
const char16_t* const kNames[] = {u"Alice Martin", u"Bruno Keller", u"Carla Rossi", u"David Chen", u"Emma Novak",
                                  u"Felix Braun", u"Greta Lind", u"Hugo Petit", u"Ines Costa", u"Jonas Berg",
                                  u"Klara Vogel", u"Luca Bianchi", u"Mira Sato", u"Nils Olsen", u"Olga Ivanova",
                                  u"Paul Weber", u"Quinn Adams", u"Rosa Diaz"};
std::u16string ContactName(int i) {
    const int n = static_cast<int>(std::size(kNames));
    std::u16string name = kNames[i % n];
    if (i >= n) name += u" " + std::u16string(1, static_cast<char16_t>(u'0' + i / n));
    return name;
}
std::u16string ContactNumber(int i) {
    char number[24];
    std::snprintf(number, sizeof number, "+49 170 %04d", 1000 + i * 37);
    return std::u16string(number, number + std::char_traits<char>::length(number));
}
bool IsEmpty(const SPEEDDIALENTRY& entry) { return !entry.szName[0] && !entry.szNumber[0]; }

CBluetoothDevice::CBluetoothDevice()
    : CParserDevice("bluetooth", CLSID_KVTBluetooth, WM_KVTBLUETOOTHINFO, kBluetoothItems) {
    AddField("state", 2, 0, 15, {WPARAM_BT_STATE});  // a phone connected
    AddField("level", 4, 0, 255, {WPARAM_BT_PHONELEVELA});
    AddField("level2", 255, 0, 255, {WPARAM_BT_PHONELEVELB});  // no second phone
    AddField("moduletype", 4, 0, 255, {WPARAM_BT_MODULETYPE});
    AddField("pin", 0, 0, 9999, {WPARAM_BT_PINCODE});
    AddField("voiceassist", 0, 0, 255, {WPARAM_BT_VOICEASSIST});
    AddField("speeddials", 9, 0, SPEEDDIAL_ENTRIES, {WPARAM_BT_SPEEDDIALLIST});
    AddField("contacts", 36, 0, PHONEBOOKBATCH_CAPACITY);
}

CBluetoothDevice::~CBluetoothDevice() {
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
}

void CBluetoothDevice::Key(UINT uKey) {
    if (uKey == kCallKey) StartCall();
}

void CBluetoothDevice::StartCall() {
    if (m_callTimer) return;
    SetOrSay(*this, "state", kStateCalling);
    m_callTimer = SetTimer(nullptr, 0, kCallSetUpMs, &CallAnswerTimer);
}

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
        if (lValue >= 0 && lValue < SPEEDDIAL_ENTRIES && !IsEmpty(entries[lValue])) StartCall();
        return;
    }
    if (uCode == WPARAM_BT_SPEEDDIALDEL) {
        if (lValue < 0 || lValue >= SPEEDDIAL_ENTRIES) return;
        std::move(entries + lValue + 1, entries + SPEEDDIAL_ENTRIES, entries + lValue);
        entries[SPEEDDIAL_ENTRIES - 1] = SPEEDDIALENTRY();
    } else if (uCode == WPARAM_BT_SPEEDDIALADD) {
        const int filled = Filled();
        const bool full = filled >= SPEEDDIAL_ENTRIES;
        Announce(WPARAM_BT_SPEEDDIALADD, KVTItem::Value(full ? 1 : 0));
        if (full || !lValue) return;
        entries[filled] = *reinterpret_cast<const SPEEDDIALENTRY*>(lValue);
    } else {
        return;
    }
    // The field follows the table without making it anew.
    m_tableMadeFor = Filled();
    SetOrSay(*this, "speeddials", m_tableMadeFor);
}

void CBluetoothDevice::LoadPhonebook() {
    Announce(WPARAM_BT_PHONELOADSTATE, KVTItem::Value(0));
    auto batch = std::make_unique<PHONEBOOKBATCH>();
    *batch = {};
    batch->m_uCount = static_cast<uint32_t>(Field("contacts"));
    for (uint32_t i = 0; i < batch->m_uCount; ++i) {
        CopyText(batch->entries[i].szName, ContactName(static_cast<int>(i)));
        CopyText(batch->entries[i].szNumber, ContactNumber(static_cast<int>(i)));
    }
    Announce(WPARAM_BT_PHONEBOOKBATCH, KVTItem::Record(*batch));
    Announce(WPARAM_BT_PHONELOADSTATE, KVTItem::Value(2));
}

// The module gives up its serial port at once when the update page asks.
IUnknown* CBluetoothDevice::NewParser() {
    auto* parser = new CBluetoothParser(weak_from_this());
    parser->AnswerPortRelease(true);
    return static_cast<IKVTEventSource*>(parser);
}

bool CBluetoothDevice::Answer(UINT code, KVTItem& item) {
    if (code == WPARAM_BT_DEVICENAME) {
        item = KVTItem::Text(kDeviceName);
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
    const char* field = code == WPARAM_BT_STATE         ? "state"
                        : code == WPARAM_BT_PHONELEVELA ? "level"
                        : code == WPARAM_BT_PHONELEVELB ? "level2"
                        : code == WPARAM_BT_MODULETYPE  ? "moduletype"
                        : code == WPARAM_BT_VOICEASSIST ? "voiceassist"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeBluetoothDevice() { return std::make_shared<CBluetoothDevice>(); }
