// The satellite tuner's simulated device (WM_KVTSATRADIOINFO, "satradio"):
// state (item 2), channel (3), band (3); keys 1-6 presets, 8 and 9 channel
// down and up, 15 the next band.
#include <algorithm>
#include <iterator>

#include "DeviceParser.h"
#include "KVTSatRadioDouble.h"

namespace {

// Keys only change the fields, and Answer builds each item from the fields as they stand when it
// is called, so the preset number and the channel name are derived each time and not stored.
class CSatRadioDevice final : public CParserDevice {
public:
    CSatRadioDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

const char16_t* const kSatChannels[] = {u"Classic Vinyl", u"Road Trip FM",  u"Jazz Lounge", u"Top Hits",
                                        u"Talk Now",      u"Country Roads", u"Blues Hall",  u"Weather Desk"};
// Entry i is the channel of key i + 1; Answer searches the same table to turn a channel back into
// its preset number.
const int kSatPresetChannels[SATRADIO_PRESETS] = {20, 21, 22, 23, 24, 25};

// Eight names serve all channels by remainder: channel 20 gives 20 % 8 = 4, "Talk Now". The
// channel must not be negative, as the cast would turn it into a huge index before the remainder
// is taken.
const char16_t* SatChannelName(long long channel) {
    return kSatChannels[static_cast<size_t>(channel) % (sizeof(kSatChannels) / sizeof(kSatChannels[0]))];
}

class CSatRadioParser final : public CKeyParser<CKVTSatRadioDouble, CSatRadioDevice> {
public:
    using CKeyParser::CKeyParser;
    // Answer has no case for the all-items code, so it is split here into the three items that
    // Answer can build.
    HRESULT RequestInfo(UINT uCode) override {
        CKVTSatRadioDouble::RequestInfo(uCode);
        With([&](CSatRadioDevice& device) {
            if (uCode != WPARAM_SATRADIO_ALLITEMS) device.Request(uCode);
            else
                AskAll(device, {WPARAM_SATRADIO_WORKSTATE, WPARAM_SATRADIO_CURCHANNEL, WPARAM_SATRADIO_PRESETNAMES});
        });
        return S_OK;
    }
};

CSatRadioDevice::CSatRadioDevice()
    : CParserDevice("satradio", CLSID_KVTSatRadio, WM_KVTSATRADIOINFO, kSatRadioItems) {
    AddField("state", 1, 0, 255, {WPARAM_SATRADIO_WORKSTATE});
    // The range 0-999 matches the wrap at 1000 in Key; the starting channel 20 is preset 1.
    AddField("channel", 20, 0, 999, {WPARAM_SATRADIO_CURCHANNEL});
    // Band and channel travel in one record, so both fields name the same item.
    AddField("band", 0, 0, 2, {WPARAM_SATRADIO_CURCHANNEL});
}

IUnknown* CSatRadioDevice::NewParser() { return NewParserOf<CSatRadioParser>(*this); }

void CSatRadioDevice::Key(UINT uKey) {
    long long channel = Field("channel");
    if (uKey >= 1 && uKey <= SATRADIO_PRESETS) SetOrSay(*this, "channel", kSatPresetChannels[uKey - 1]);
    // Adding 999 steps down by one without going negative: 20 gives 1019 % 1000 = 19, and 0 wraps
    // to 999. Upwards, 999 wraps to 0.
    if (uKey == 8 || uKey == 9) SetOrSay(*this, "channel", (channel + (uKey == 9 ? 1 : 999)) % 1000);
    if (uKey == 15) SetOrSay(*this, "band", (Field("band") + 1) % 3);
}

bool CSatRadioDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_SATRADIO_WORKSTATE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("state")));
        return true;
    case WPARAM_SATRADIO_CURCHANNEL: {
        // The names are the device's constant texts: valid through any delivery.
        SATRADIOINFO info = {};
        info.nBand = static_cast<int8_t>(Field("band"));
        info.nChannel = static_cast<int32_t>(Field("channel"));
        const int* preset = std::find(std::begin(kSatPresetChannels), std::end(kSatPresetChannels), info.nChannel);
        // Presets count from 1, and 0 means the channel is none of them: 22 gives 3, 26 gives 0.
        // The band plays no part, and a preset channel reached with keys 8 or 9 counts too.
        info.nPreset = preset != std::end(kSatPresetChannels) ? static_cast<int32_t>(preset - kSatPresetChannels) + 1 : 0;
        info.pszName = SatChannelName(info.nChannel);
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_SATRADIO_PRESETNAMES: {
        SATRADIOPRESETS presets = {};
        for (int i = 0; i < SATRADIO_PRESETS; ++i) presets.presets[i].pszName = SatChannelName(kSatPresetChannels[i]);
        item = KVTItem::Record(presets);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeSatRadioDevice() { return std::make_shared<CSatRadioDevice>(); }
