// The CD changer's simulated device (WM_KVTCHANGERINFO, "changer"): six
// discs; disc 1-6 (items 3, 13), track (3), state (1), elapsed seconds (13);
// keys 3 and 4 previous and next track, 16 and 17 previous and next disc.
#include <algorithm>

#include "DeviceParser.h"
#include "KVTCdcDouble.h"

namespace {

class CChangerDevice final : public CParserDevice {
public:
    CChangerDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

const int kChangerTracks[6] = {12, 10, 14, 9, 11, 13};
const int kChangerTrackSeconds = 240;

class CChangerParser final : public CKeyParser<CKVTCdcDouble, CChangerDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        CKVTCdcDouble::RequestInfo(uMsg, uCode, uParam);
        With([&](CChangerDevice& device) {
            if (uCode != WPARAM_CHANGER_ALLINFO) device.Request(uCode);
            else
                AskAll(device, {WPARAM_CHANGER_PLAYSTATE, WPARAM_CHANGER_PLAYINFO});
        });
        return S_OK;
    }
};

CChangerDevice::CChangerDevice() : CParserDevice("changer", CLSID_KVTCdc, WM_KVTCHANGERINFO, kChangerItems) {
    AddField("disc", 1, 1, 6, {WPARAM_CHANGER_PLAYINFO});
    AddField("track", 1, 1, 14, {WPARAM_CHANGER_PLAYINFO});
    AddField("state", 1, 0, 255, {WPARAM_CHANGER_PLAYSTATE});
    AddField("elapsed", 0, 0, kChangerTrackSeconds, {WPARAM_CHANGER_PLAYTIME});
}

IUnknown* CChangerDevice::NewParser() { return NewParserOf<CChangerParser>(*this); }

void CChangerDevice::Key(UINT uKey) {
    long long disc = Field("disc"), track = Field("track");
    int tracks = kChangerTracks[disc - 1];
    if (uKey == 3 || uKey == 4) {
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", (track - 1 + (uKey == 4 ? 1 : tracks - 1)) % tracks + 1);
    }
    if (uKey == 16 || uKey == 17) {
        SetOrSay(*this, "track", 1);
        SetOrSay(*this, "disc", (disc - 1 + (uKey == 17 ? 1 : 5)) % 6 + 1);
    }
}

bool CChangerDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CHANGER_PLAYSTATE: {
        CHANGERPLAYSTATE state = {static_cast<int32_t>(Field("state")), {0, 0}, 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CHANGER_PLAYINFO:
    case WPARAM_CHANGER_PLAYTIME: {
        int disc = static_cast<int>(Field("disc")), elapsed = static_cast<int>(Field("elapsed"));
        int tracks = kChangerTracks[disc - 1], total = tracks * kChangerTrackSeconds;
        CHANGERPLAYINFO info = {std::min(static_cast<int>(Field("track")), tracks), tracks, disc,
                                total / 3600, total % 3600 / 60, total % 60,
                                elapsed / 3600, elapsed % 3600 / 60, elapsed % 60};
        item = KVTItem::Record(info);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeChangerDevice() { return std::make_shared<CChangerDevice>(); }
