// The Wi-Fi parser's simulated device (WM_KVTWIFIINFO, "wifi"): card (item 1)
// and connected (2).
#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTWifiDouble.h"

namespace {

class CWifiDevice final : public CParserDevice {
public:
    CWifiDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CWifiParser = CAskingParamParser<CKVTWifiDouble>;

CWifiDevice::CWifiDevice() : CParserDevice("wifi", CLSID_KVTWifiInfo, WM_KVTWIFIINFO, kWifiItems) {
    AddField("card", 1, 0, 1, {WPARAM_WIFI_CARDSTATE});
    AddField("connected", 0, 0, 1, {WPARAM_WIFI_CONNECTSTATE});
}

IUnknown* CWifiDevice::NewParser() { return NewParserOf<CWifiParser>(*this); }

bool CWifiDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_WIFI_CARDSTATE ? "card" : code == WPARAM_WIFI_CONNECTSTATE ? "connected" : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeWifiDevice() { return std::make_shared<CWifiDevice>(); }
