// The vehicle-settings parser's simulated device (WM_KVTCANBUSSETINFO,
// "canbus"): funcs and funcs2 (item 255, the function bitmap's bits 0-31 and
// 32-38, a script's numbers being of 32 bits; every sub page offered at
// first). Its parser objects record the keys with their sub-page ids.
#include "DeviceParser.h"
#include "KVTCanBusSetDouble.h"

namespace {

// Bits 0-31 and 32-38 of the function bitmap: sub pages 2-33 and 34-40.
constexpr long long kAllFuncs = 0xFFFFFFFFLL;
constexpr long long kAllFuncs2 = 0x7F;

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
    AddField("funcs2", kAllFuncs2, 0, kAllFuncs2, {WPARAM_CANBUS_FUNCBITMAP});
}

IUnknown* CCanBusDevice::NewParser() { return NewParserOf<CCanBusParser>(*this); }

bool CCanBusDevice::Answer(UINT code, KVTItem& item) {
    if (code != WPARAM_CANBUS_FUNCBITMAP) return false;
    CARSETSUBPAGEFUNS funcs = {};
    const long long bits = Field("funcs") | Field("funcs2") << 32;
    for (UINT k = 0; k < 39; ++k)
        if (bits >> k & 1) funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    item = KVTItem::Record(funcs);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCanBusDevice() { return std::make_shared<CCanBusDevice>(); }
