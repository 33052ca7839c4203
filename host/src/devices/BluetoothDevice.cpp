// The Bluetooth parser's simulated device (WM_KVTBLUETOOTHINFO,
// "bluetooth"): the phone's state (state, item 2), the levels of the
// phones (level and level2, items 48 and 49), the module's type (moduletype,
// item 32), its PIN code (pin, four digits, item 6), its fixed device name
// (item 5) and the voice assistant's state (voiceassist, item 65). Key 3
// sets up a call: state 3, then 5 two seconds later. The PIN is never
// written to the debug output.
#include "DeviceParser.h"
#include "KVTBluetoothDouble.h"
#include "KVTCommItems.h"

#include <cstdio>

namespace {

class CBluetoothDevice final : public CParserDevice {
public:
    CBluetoothDevice();
    ~CBluetoothDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The call set up by key 3 is answered.
    void CallAnswered();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    UINT_PTR m_callTimer = 0;
};

class CBluetoothParser final : public CKeyParser<CKVTBluetoothDouble, CBluetoothDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTBluetoothDouble::RequestInfo(uCode);
        Ask(uCode);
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

CBluetoothDevice::CBluetoothDevice()
    : CParserDevice("bluetooth", CLSID_KVTBluetooth, WM_KVTBLUETOOTHINFO, kBluetoothItems) {
    AddField("state", 2, 0, 15, {WPARAM_BT_STATE});  // a phone connected
    AddField("level", 4, 0, 255, {WPARAM_BT_PHONELEVELA});
    AddField("level2", 255, 0, 255, {WPARAM_BT_PHONELEVELB});  // no second phone
    AddField("moduletype", 4, 0, 255, {WPARAM_BT_MODULETYPE});
    AddField("pin", 0, 0, 9999, {WPARAM_BT_PINCODE});
    AddField("voiceassist", 0, 0, 255, {WPARAM_BT_VOICEASSIST});
}

CBluetoothDevice::~CBluetoothDevice() {
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
}

void CBluetoothDevice::Key(UINT uKey) {
    if (uKey != kCallKey || m_callTimer) return;
    SetOrSay(*this, "state", kStateCalling);
    m_callTimer = SetTimer(nullptr, 0, kCallSetUpMs, &CallAnswerTimer);
}

void CBluetoothDevice::CallAnswered() {
    if (m_callTimer) KillTimer(nullptr, m_callTimer);
    m_callTimer = 0;
    if (Field("state") == kStateCalling) SetOrSay(*this, "state", kStateInCall);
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
