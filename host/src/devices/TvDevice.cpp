// The TV tuner's simulated device (WM_KVTTVINFO, "tv"): state (item 2),
// channel (3, 4), fxp (5); keys 1 and 2 channel down and up.
#include <algorithm>
#include <iterator>

#include "DeviceParser.h"
#include "KVTTVDouble.h"

namespace {

class CTvDevice final : public CParserDevice {
public:
    CTvDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

const char16_t* const kTvChannels[] = {u"KVT One", u"City TV", u"Sports 24", u"Kids", u"Movies", u"News Live"};

class CTvParser final : public CKeyParser<CKVTTVDouble, CTvDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTTVDouble::RequestInfo(uCode, uParam);
        With([&](CTvDevice& device) {
            if (uCode != WPARAM_TV_ALLITEMS) device.Request(uCode);
            else
                AskAll(device, {WPARAM_TV_BUTTONLAYOUT, WPARAM_TV_STATE, WPARAM_TV_CHANNEL, WPARAM_TV_NAME});
        });
        return S_OK;
    }
};

CTvDevice::CTvDevice() : CParserDevice("tv", CLSID_KVTTV, WM_KVTTVINFO, kTvItems) {
    AddField("state", 2, 0, 255, {WPARAM_TV_STATE});
    AddField("channel", 5, 0, 999, {WPARAM_TV_CHANNEL, WPARAM_TV_NAME});
    AddField("fxp", 0, 0, 1, {WPARAM_TV_BUTTONLAYOUT});
}

IUnknown* CTvDevice::NewParser() { return NewParserOf<CTvParser>(*this); }

void CTvDevice::Key(UINT uKey) {
    if (uKey == 1 || uKey == 2) SetOrSay(*this, "channel", (Field("channel") + (uKey == 2 ? 1 : 999)) % 1000);
}

bool CTvDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_TV_BUTTONLAYOUT: {
        // Sub page 1: codes 1-13; sub page 2: 14-23 and 48, 49.
        STTVCTRL layout = {};
        for (BYTE i = 0; i < 13; ++i) layout.byCodes1[i] = i + 1;
        BYTE second[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 48, 49};
        std::copy(std::begin(second), std::end(second), layout.byCodes2);
        layout.bFxp1 = static_cast<int32_t>(Field("fxp"));
        item = KVTItem::Record(layout);
        return true;
    }
    case WPARAM_TV_NAME:
        item = KVTItem::Text(kTvChannels[static_cast<size_t>(Field("channel")) % (sizeof(kTvChannels) / sizeof(kTvChannels[0]))]);
        return true;
    case WPARAM_TV_STATE:
    case WPARAM_TV_CHANNEL:
        item = KVTItem::Value(static_cast<LPARAM>(Field(code == WPARAM_TV_STATE ? "state" : "channel")));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeTvDevice() { return std::make_shared<CTvDevice>(); }
