// The AUX parser's simulated device (WM_KVTAUXINFO, "aux"): status (item 2,
// the work status) and input (3, the active input).
#include "DeviceParser.h"
#include "KVTAuxDouble.h"

namespace {

class CAuxDevice final : public CParserDevice {
public:
    CAuxDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

// The AUX parser asks with the message number first.
class CAuxParser final : public CDeviceParser<CKVTAuxDouble> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        CKVTAuxDouble::RequestInfo(uMsg, uCode, uParam);
        if (uMsg == WM_KVTAUXINFO) Ask(uCode);
        return S_OK;
    }
};

// No signal on the first input.
CAuxDevice::CAuxDevice() : CParserDevice("aux", CLSID_KVTAux, WM_KVTAUXINFO, kAuxItems) {
    AddField("status", AUX_STATUS_NOSIGNAL, 0, 255, {WPARAM_AUX_WORKSTATUS});
    AddField("input", 1, 0, 255, {WPARAM_AUX_INPUTSTATE});
}

IUnknown* CAuxDevice::NewParser() { return NewParserOf<CAuxParser>(*this); }

bool CAuxDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_AUX_WORKSTATUS   ? "status"
                        : code == WPARAM_AUX_INPUTSTATE ? "input"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeAuxDevice() { return std::make_shared<CAuxDevice>(); }
