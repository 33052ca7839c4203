// The vehicle-settings parser's simulated device (WM_KVTCANBUSSETINFO,
// "canbus"): funcs (item 255, the function bitmap's bits 0-38, every sub page
// offered at first). Its parser objects record the keys with their sub-page
// ids.
#include "DeviceParser.h"
#include "KVTCanBusSetDouble.h"

namespace {

// Bits 0-38 of the function bitmap: sub pages 2-40.
constexpr long long kAllFuncs = (1LL << 39) - 1;

class CCanBusDevice final : public CParserDevice {
public:
    CCanBusDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CCanBusParser = CAskingParamParser<CKVTCanBusSetDouble>;

CCanBusDevice::CCanBusDevice() : CParserDevice("canbus", CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, kCanBusSetItems) {
    AddField("funcs", kAllFuncs, 0, kAllFuncs, {WPARAM_CANBUS_FUNCBITMAP});
}

IUnknown* CCanBusDevice::NewParser() { return NewParserOf<CCanBusParser>(*this); }

bool CCanBusDevice::Answer(UINT code, KVTItem& item) {
    if (code != WPARAM_CANBUS_FUNCBITMAP) return false;
    CARSETSUBPAGEFUNS funcs = {};
    const long long bits = Field("funcs");
    for (UINT k = 0; k < 64; ++k)
        if (bits >> k & 1) funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    item = KVTItem::Record(funcs);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCanBusDevice() { return std::make_shared<CCanBusDevice>(); }
