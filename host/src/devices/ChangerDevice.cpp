// The CD changer's simulated device (WM_KVTCHANGERINFO, "changer"): a
// magazine of six audio CDs; slots (a bit per slot holding a disc), disc
// 1-6 (items 3, 13), track (3), state (1, 1 plays: the time ticks every
// second and the next track follows the last second, as the disc player's;
// 2 paused, 0 stopped), elapsed seconds (3, 13: a time set from outside
// the ticks, a script's or a track's start, counts its next second from
// then), repeat (1: the track plays again), random and intro (1, the play
// modes: random the next track any other of the disc, intro each track's
// first ten seconds, then the next). What each key does in each state is
// the table kChangerKeys.
#include <algorithm>
#include <iterator>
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
    bool Holds(long long disc) const { return Field("slots") >> (disc - 1) & 1; }
    // The next disc the magazine holds before (-1) or after (1), round.
    void StepDisc(int nBy);
    void StepTrack(int nBy);
    UINT_PTR m_timer = 0;
    bool m_ticking = false;  // a tick sets the time
};

const int kChangerTracks[6] = {12, 10, 14, 9, 11, 13};
const int kChangerTrackSeconds = 240;
// What the intro scan plays of each track.
const int kChangerIntroSeconds = 10;
const int kChangerStopped = 0, kChangerPlaying = 1, kChangerPaused = 2;
const int kRandomMode = 1, kIntroMode = 2;

// What a key does (the faces of the changer page's keys say it).
enum class Does { Nothing, Play, Pause, Stop, NextTrack, PrevTrack, PrevDisc, NextDisc, Repeat, Random, Intro };
// The states a key is answered in: a disc playing or paused, stopped, and
// a magazine without a disc (no slot holds one).
enum Column { kPlaying, kStopped, kEmpty, kColumns };
// The changer's keys, by state; a key without a row does nothing: the
// DVD's keys (9 SUB-T, 18-22 its menu, 23 TITLE) have nothing to act on
// in an audio CD.
const struct ChangerKey {
    UINT uKey;
    Does does[kColumns];
} kChangerKeys[] = {
    {1, {Does::Play, Does::Play, Does::Nothing}},
    {7, {Does::Pause, Does::Nothing, Does::Nothing}},
    {10, {Does::Stop, Does::Nothing, Does::Nothing}},
    {3, {Does::NextTrack, Does::NextTrack, Does::Nothing}},
    {4, {Does::PrevTrack, Does::PrevTrack, Does::Nothing}},
    {5, {Does::PrevDisc, Does::PrevDisc, Does::Nothing}},
    {16, {Does::PrevDisc, Does::PrevDisc, Does::Nothing}},
    {6, {Does::NextDisc, Does::NextDisc, Does::Nothing}},
    {17, {Does::NextDisc, Does::NextDisc, Does::Nothing}},
    {11, {Does::Repeat, Does::Repeat, Does::Nothing}},
    {15, {Does::Random, Does::Random, Does::Nothing}},
    {24, {Does::Intro, Does::Intro, Does::Nothing}},
};
const char* const kWhyNothing[kColumns] = {"an audio CD has no such key", "stopped already, nothing to pause",
                                           "no disc in the magazine"};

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


void CALLBACK ChangerTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTCdc);
    if (auto* changer = dynamic_cast<CChangerDevice*>(device.get())) changer->Tick();
}

CChangerDevice::CChangerDevice() : CParserDevice("changer", CLSID_KVTCdc, WM_KVTCHANGERINFO, kChangerItems) {
    AddField("slots", 0x3F, 0, 0x3F, {WPARAM_CHANGER_PLAYINFO, WPARAM_CHANGER_PLAYSTATE});
    AddField("disc", 1, 1, 6, {WPARAM_CHANGER_PLAYINFO});
    AddField("track", 1, 1, 14, {WPARAM_CHANGER_PLAYINFO});
    AddField("state", kChangerPlaying, 0, 255, {WPARAM_CHANGER_PLAYSTATE});
    AddField("elapsed", 0, 0, kChangerTrackSeconds, {WPARAM_CHANGER_PLAYTIME});
    AddField("repeat", 0, 0, 1, {WPARAM_CHANGER_PLAYSTATE});
    AddField("random", 0, 0, 1, {WPARAM_CHANGER_PLAYSTATE});
    AddField("intro", 0, 0, 1, {WPARAM_CHANGER_PLAYSTATE});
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
    if (Field("state") != kChangerPlaying || !Holds(Field("disc"))) return;
    m_ticking = true;
    const int seconds = Field("intro") ? kChangerIntroSeconds : kChangerTrackSeconds;
    if (Field("elapsed") + 1 < seconds) SetOrSay(*this, "elapsed", Field("elapsed") + 1);
    else if (Field("repeat")) SetOrSay(*this, "elapsed", 0);
    else StepTrack(1);
    m_ticking = false;
}

void CChangerDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "elapsed" && !m_ticking) StartTicks();
}

IUnknown* CChangerDevice::NewParser() { return NewParserOf<CChangerParser>(*this); }

// The track after (1) or before (-1), round, from its start; played at
// random, any other track of the disc.
void CChangerDevice::StepTrack(int nBy) {
    const long long tracks = kChangerTracks[Field("disc") - 1], track = Field("track");
    // At random: a step of 1 to tracks - 1 on, by the track played.
    const long long step = Field("random") && nBy > 0 ? 1 + track * 7 % (tracks - 1) : nBy;
    const long long next = (track - 1 + step + tracks) % tracks + 1;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", next);
}

void CChangerDevice::StepDisc(int nBy) {
    long long disc = Field("disc");
    do disc = (disc - 1 + nBy + 6) % 6 + 1;
    while (!Holds(disc));
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", 1);
    SetOrSay(*this, "disc", disc);
}

void CChangerDevice::Key(UINT uKey) {
    const Column column = Field("slots") == 0                 ? kEmpty
                          : Field("state") == kChangerStopped ? kStopped
                                                              : kPlaying;
    const auto row = std::find_if(std::begin(kChangerKeys), std::end(kChangerKeys),
                                  [&](const ChangerKey& key) { return key.uKey == uKey; });
    const Does does = row == std::end(kChangerKeys) ? Does::Nothing : row->does[column];
    if (does == Does::Nothing)
        NKDbgPrintfW(u"KVTHost: device changer: key %u does nothing: %S\r\n", uKey,
                     kWhyNothing[row == std::end(kChangerKeys) ? kPlaying : column]);
    // A disc no slot holds any longer: the next one the magazine holds first.
    if (does != Does::Nothing && !Holds(Field("disc"))) StepDisc(1);
    switch (does) {
    case Does::Play: SetOrSay(*this, "state", kChangerPlaying); break;
    case Does::Pause: SetOrSay(*this, "state", kChangerPaused); break;
    case Does::Stop:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kChangerStopped);
        break;
    case Does::NextTrack: StepTrack(1); break;
    case Does::PrevTrack: StepTrack(-1); break;
    case Does::PrevDisc: StepDisc(-1); break;
    case Does::NextDisc: StepDisc(1); break;
    case Does::Repeat: SetOrSay(*this, "repeat", !Field("repeat")); break;
    case Does::Random: SetOrSay(*this, "random", !Field("random")); break;
    case Does::Intro: SetOrSay(*this, "intro", !Field("intro")); break;
    case Does::Nothing: break;
    }
}

bool CChangerDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CHANGER_PLAYSTATE: {
        const int32_t modes = (Field("random") ? kRandomMode : 0) | (Field("intro") ? kIntroMode : 0);
        CHANGERPLAYSTATE state = {static_cast<int32_t>(Field("slots") ? Field("state") : kChangerStopped),
                                  static_cast<int32_t>(Field("repeat")), modes, 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CHANGER_PLAYINFO:
    case WPARAM_CHANGER_PLAYTIME: {
        // An empty magazine: no disc, track nor time.
        if (!Field("slots")) {
            item = KVTItem::Record(CHANGERPLAYINFO{0, -1, -1, -1, 0, 0, -1, 0, 0});
            return true;
        }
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
