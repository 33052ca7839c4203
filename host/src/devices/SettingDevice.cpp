// The settings parser's simulated device (WM_KVTSETTINGINFO, "settings"):
// the system switches switch0-switch16 (item 1, also ReadData's item 0).
// Requests are answered at the next pump, ReadData at once from the same
// fields; keys are recorded by the parser objects. A settings page adds its
// items to Answer (and ReadItem) and its fields to the constructor.
#include <algorithm>
#include <cstring>
#include <string>

#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTSettingDouble.h"

namespace {

// ReadData's items, numbered apart from the message's codes.
const UINT kReadSysSwitches = 0;

class CSettingDevice final : public CParserDevice {
public:
    CSettingDevice();
    IUnknown* NewParser() override;
    // ReadData: the item's bytes into the buffer (at most uSize); false for
    // an item the device has not.
    bool Read(UINT uCode, void* pBuffer, UINT uSize) const;

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    SYSSWITCHINFO Switches() const;
};

class CSettingParser final : public CDeviceParser<CKVTSettingDouble, CSettingDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTSettingDouble::RequestInfo(uCode, uParam);
        Ask(uCode);
        return S_OK;
    }
    BOOL ReadData(UINT uCode, void* pBuffer, UINT uSize) override {
        CKVTSettingDouble::ReadData(uCode, pBuffer, uSize);
        bool bRead = false;
        With([&](CSettingDevice& device) { bRead = device.Read(uCode, pBuffer, uSize); });
        return bRead;
    }
};

CSettingDevice::CSettingDevice() : CParserDevice("settings", CLSID_KVTSetting, WM_KVTSETTINGINFO, kSettingItems) {
    for (int i = 0; i < 17; ++i) AddField("switch" + std::to_string(i), 0, 0, 255, {WPARAM_SETTING_SYSSWITCHES});
}

IUnknown* CSettingDevice::NewParser() { return NewParserOf<CSettingParser>(*this); }

SYSSWITCHINFO CSettingDevice::Switches() const {
    SYSSWITCHINFO info = {};
    for (int i = 0; i < 17; ++i) info.nState[i] = static_cast<int32_t>(Field("switch" + std::to_string(i)));
    return info;
}

bool CSettingDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_SETTING_SYSSWITCHES:
        item = KVTItem::Record(Switches());
        return true;
    default:
        return false;
    }
}

bool CSettingDevice::Read(UINT uCode, void* pBuffer, UINT uSize) const {
    if (!pBuffer) return false;
    switch (uCode) {
    case kReadSysSwitches: {
        const SYSSWITCHINFO info = Switches();
        std::memcpy(pBuffer, &info, std::min<size_t>(uSize, sizeof info));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeSettingDevice() { return std::make_shared<CSettingDevice>(); }
