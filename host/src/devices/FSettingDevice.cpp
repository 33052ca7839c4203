// The factory settings parser's simulated device (WM_KVTFSETTINGINFO,
// "fsetting"): twenty toggles with captions (those of more than 7 characters
// by pointer), keys 1-20 and states toggle0-toggle19 (0-1, item 1, also
// ReadData's item 0), the count in use (count, 0-32, 20 at first; item 2,
// ReadData's item 1) and the lock (unlock, 0-1, 0 at first; item 4).
// ReadData's item 2 is the device's button table. A toggle's key, pressed,
// flips its state (reported with item 1 at the next pump).
#include <cstring>
#include <iterator>
#include <string>

#include "DeviceParser.h"
#include "KVTFSettingDouble.h"

namespace {

const int kToggles = 20;
const char16_t* const kCaptions[kToggles] = {
    u"Radio RDS",   u"Rear Camera", u"DVD",        u"TV",         u"iPod",        u"Bluetooth", u"AUX",
    u"Navigation",  u"Sat Radio",   u"Parking",    u"Tyres",      u"CAN Bus",     u"Wi-Fi",     u"3G",
    u"Steering",    u"Amplifier",   u"Subwoofer",  u"Dimmer",     u"Beep",        u"Logo",
};
const int32_t kFirstKey = 1;

std::string ToggleField(int i) { return "toggle" + std::to_string(i); }

class CFSettingDevice final : public CParserDevice {
public:
    CFSettingDevice();
    IUnknown* NewParser() override;
    // ReadData: the item's bytes into the buffer (at most uLength); false
    // for an item the device has not.
    bool Read(UINT uItem, void* pBuffer, UINT uLength) const;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    struct States {
        int32_t n[FSETTING_TOGGLES];
    };
    States ToggleStates() const;

    std::u16string m_captions[kToggles];  // the texts the table points to
    FSETTINGBUTTONTABLE m_buttons;
};

class CFSettingParser final : public CKeyParser<CKVTFSettingDouble, CFSettingDevice> {
public:
    using CKeyParser::CKeyParser;
    BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) override {
        Record("ReadData", {uItem, uLength});
        bool bRead = false;
        With([&](CFSettingDevice& device) { bRead = device.Read(uItem, pBuffer, uLength); });
        return bRead;
    }
};

CFSettingDevice::CFSettingDevice()
    : CParserDevice("fsetting", CLSID_KVTFSetting, WM_KVTFSETTINGINFO, kFSettingItems) {
    for (int i = 0; i < kToggles; ++i) {
        AddField(ToggleField(i), i % 3 == 0 ? 1 : 0, 0, 1, {WPARAM_FSETTING_TOGGLES});
        m_captions[i] = kCaptions[i];
        FSETTINGBUTTON button = {};
        button.nIndex = i;
        button.nKey = kFirstKey + i;
        button.nRed = button.nGreen = button.nBlue = 0xE5;
        SetFSettingCaption(button, m_captions[i]);
        m_buttons.push_back(button);
    }
    AddField("count", kToggles, 0, FSETTING_TOGGLES, {WPARAM_FSETTING_TABCOUNT});
    AddField("unlock", 0, 0, 1, {WPARAM_FSETTING_UNLOCK});
}

IUnknown* CFSettingDevice::NewParser() { return NewParserOf<CFSettingParser>(*this); }

CFSettingDevice::States CFSettingDevice::ToggleStates() const {
    States states = {};
    for (int i = 0; i < kToggles; ++i) states.n[i] = static_cast<int32_t>(Field(ToggleField(i)));
    return states;
}

bool CFSettingDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_FSETTING_TOGGLES:
        item = KVTItem::Record(ToggleStates());
        return true;
    case WPARAM_FSETTING_TABCOUNT:
        item = KVTItem::Record(static_cast<int32_t>(Field("count")));
        return true;
    case WPARAM_FSETTING_UNLOCK:
        item = KVTItem::Value(static_cast<LPARAM>(Field("unlock")));
        return true;
    default:
        return false;
    }
}

bool CFSettingDevice::Read(UINT uItem, void* pBuffer, UINT uLength) const {
    if (!pBuffer) return false;
    auto copy = [&](const auto& value) {
        std::memcpy(pBuffer, &value, std::min<size_t>(uLength, sizeof value));
        return true;
    };
    switch (uItem) {
    case FSETTINGDATA_TOGGLES: return copy(ToggleStates());
    case FSETTINGDATA_COUNT: return copy(static_cast<int32_t>(Field("count")));
    case FSETTINGDATA_BUTTONS: return copy(&m_buttons);
    default: return false;
    }
}

void CFSettingDevice::Key(UINT uKey) {
    const int i = static_cast<int>(uKey) - kFirstKey;
    if (i < 0 || i >= kToggles) return;
    SetOrSay(*this, ToggleField(i).c_str(), Field(ToggleField(i)) ? 0 : 1);
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeFSettingDevice() { return std::make_shared<CFSettingDevice>(); }
