// The CD changer's simulated device (WM_KVTCHANGERINFO, "changer"): six
// discs; disc 1-6 (items 3, 13), track (3), state (1, 1 plays: the time
// ticks every second and the next track follows the last second, as the
// disc player's), elapsed seconds (3, 13: a time set from outside the
// ticks, a script's or a track's start, counts its next second from then);
// keys 1 play, 7 pause, 3 the next track and 4 the one before (the page's
// keys show them so), 5 and 16 the disc before, 6 and 17 the next, 24
// (INTRO) the intro scan on or off (intro: each track plays its first ten
// seconds, then the next follows).
#include <algorithm>
#include <string>

#include "DeviceParser.h"
#include "KVTCdcDouble.h"

namespace {

class CChangerDevice final : public CParserDevice {
public:
    CChangerDevice();
    ~CChangerDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // One second of play.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    void StartTicks();
    UINT_PTR m_timer = 0;
    bool m_ticking = false;  // a tick sets the time
};

const int kChangerTracks[6] = {12, 10, 14, 9, 11, 13};
const int kChangerTrackSeconds = 240;
// What the intro scan plays of each track.
const int kChangerIntroSeconds = 10;
const UINT kIntroKey = 24;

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

const int kChangerPlaying = 1, kChangerPaused = 2;
const UINT kNextTrackKey = 3, kPrevTrackKey = 4;

void CALLBACK ChangerTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTCdc);
    if (auto* changer = dynamic_cast<CChangerDevice*>(device.get())) changer->Tick();
}

CChangerDevice::CChangerDevice() : CParserDevice("changer", CLSID_KVTCdc, WM_KVTCHANGERINFO, kChangerItems) {
    AddField("disc", 1, 1, 6, {WPARAM_CHANGER_PLAYINFO});
    AddField("track", 1, 1, 14, {WPARAM_CHANGER_PLAYINFO});
    AddField("state", kChangerPlaying, 0, 255, {WPARAM_CHANGER_PLAYSTATE});
    AddField("elapsed", 0, 0, kChangerTrackSeconds, {WPARAM_CHANGER_PLAYTIME});
    AddField("intro", 0, 0, 1);
    StartTicks();
}

CChangerDevice::~CChangerDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

void CChangerDevice::StartTicks() {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = SetTimer(nullptr, 0, 1000, &ChangerTick);
}

void CChangerDevice::Tick() {
    if (Field("state") != kChangerPlaying) return;
    m_ticking = true;
    const int seconds = Field("intro") ? kChangerIntroSeconds : kChangerTrackSeconds;
    if (Field("elapsed") + 1 < seconds) SetOrSay(*this, "elapsed", Field("elapsed") + 1);
    else Key(kNextTrackKey);
    m_ticking = false;
}

void CChangerDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "elapsed" && !m_ticking) StartTicks();
}

IUnknown* CChangerDevice::NewParser() { return NewParserOf<CChangerParser>(*this); }

void CChangerDevice::Key(UINT uKey) {
    long long disc = Field("disc"), track = Field("track");
    int tracks = kChangerTracks[disc - 1];
    if (uKey == 1 || uKey == 7) SetOrSay(*this, "state", uKey == 1 ? kChangerPlaying : kChangerPaused);
    if (uKey == kNextTrackKey || uKey == kPrevTrackKey) {
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", (track - 1 + (uKey == kNextTrackKey ? 1 : tracks - 1)) % tracks + 1);
    }
    if (uKey == kIntroKey) SetOrSay(*this, "intro", !Field("intro"));
    if (uKey == 5 || uKey == 6 || uKey == 16 || uKey == 17) {
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", 1);
        SetOrSay(*this, "disc", (disc - 1 + (uKey == 6 || uKey == 17 ? 1 : 5)) % 6 + 1);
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
