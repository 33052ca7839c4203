// The TV tuner's simulated device (WM_KVTTVINFO, "tv"): state (item 2: 0
// searching, 1 playing, 2 no signal, 3 scanning), channel (3, 4), fxp (5).
// Its column's keys: 1 and 2 channel down and up, 3 (SEEK) the next channel
// found, playing; 4 (SCAN) scans the band: state 3, a channel a second from
// the first to the last, then the first playing (SCAN again stops the scan
// where it is). MENU (5) is the tuner's own menu over the video, which the
// unit's video system draws.
#include <algorithm>
#include <iterator>

#include "DeviceParser.h"
#include "KVTTVDouble.h"

namespace {

class CTvDevice final : public CParserDevice {
public:
    CTvDevice();
    ~CTvDevice() override;
    CTvDevice(const CTvDevice&) = delete;
    CTvDevice& operator=(const CTvDevice&) = delete;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // One second of a scan: the next channel, or the scan's end.
    void ScanStep();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    void StopScan(long long channel);

    UINT_PTR m_scanTimer = 0;
};

enum emTvState { kTvPlaying = 1, kTvScanning = 3 };
const UINT kTvChannelDown = 1, kTvChannelUp = 2, kTvSeek = 3, kTvScan = 4;
const DWORD kTvScanStepMs = 1000;

const char16_t* const kTvChannels[] = {u"KVT One", u"City TV", u"Sports 24", u"Kids", u"Movies", u"News Live"};
const long long kTvChannelCount = sizeof(kTvChannels) / sizeof(kTvChannels[0]);

void CALLBACK TvScanTimer(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTTV);
    if (auto* tv = dynamic_cast<CTvDevice*>(device.get())) tv->ScanStep();
}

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

CTvDevice::~CTvDevice() {
    if (m_scanTimer) KillTimer(nullptr, m_scanTimer);
}

IUnknown* CTvDevice::NewParser() { return NewParserOf<CTvParser>(*this); }

void CTvDevice::Key(UINT uKey) {
    const long long channel = Field("channel");
    switch (uKey) {
    case kTvChannelDown:
    case kTvChannelUp: SetOrSay(*this, "channel", (channel + (uKey == kTvChannelUp ? 1 : 999)) % 1000); break;
    case kTvSeek:
        // Every channel of the list has a signal: the next one, round to the first.
        SetOrSay(*this, "channel", channel % kTvChannelCount + 1);
        SetOrSay(*this, "state", kTvPlaying);
        break;
    case kTvScan:
        if (m_scanTimer) return StopScan(channel);
        SetOrSay(*this, "state", kTvScanning);
        SetOrSay(*this, "channel", 1);
        m_scanTimer = SetTimer(nullptr, 0, kTvScanStepMs, &TvScanTimer);
        break;
    default: break;
    }
}

void CTvDevice::ScanStep() {
    const long long channel = Field("channel");
    if (channel >= kTvChannelCount) return StopScan(1);
    SetOrSay(*this, "channel", channel + 1);
}

void CTvDevice::StopScan(long long channel) {
    KillTimer(nullptr, m_scanTimer);
    m_scanTimer = 0;
    SetOrSay(*this, "channel", channel);
    SetOrSay(*this, "state", kTvPlaying);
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
        item = KVTItem::Text(kTvChannels[Field("channel") % kTvChannelCount]);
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
