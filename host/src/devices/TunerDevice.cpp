// The tuner's simulated device (WM_KVTRADIOINFO, "tuner"): region (items 11,
// 13), band kind and number (3, 5; 6 says a second band; FM1-FM3, AM1-AM3,
// FML1-FML3), frequency in kHz (3, 14), rds (9), its switches af, ta and
// ptyswitch (9), stereo (7), local (8), pty (10), state (2); keys 6 (the
// scan) and 23 seek the next station of the band up, 22 down (round at the
// band's ends), keys 11-16 tune the band's presets 1-6 when released before
// they are held for two seconds; held so long, they store the station tuned
// on that preset instead (the page sends the key's holds every 500 ms). The
// presets are fields preset0-preset29 (kHz): six for each of FM1, FM2, FM3,
// AM and FM-low in turn (AM and FM-low keep one set for their three
// numbers); key 20 steps the band (FM1, FM2, FM3, AM1) and tunes its first preset, key 24
// (the "BAND 2" box) goes to the kind's second band and back to its first,
// key 25 (the AM box) to AM1 and back to FM1, each at its first preset; keys
// 31-34 switch AF, TA, the PTY switch and local reception on and off,
// SetFrequency tunes. AM carries no RDS and no stereo: the tuner reports
// neither there.
#include <algorithm>
#include <string>

#include "DeviceParser.h"
#include "KVTRadioDouble.h"

namespace {

// A band: its kind (RADIO_BAND_*) and number within the kind, from 1.
struct Band {
    int kind, number;
};

class CTunerDevice final : public CParserDevice {
public:
    CTunerDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // A key held (reported every 500 ms while held) and released.
    void KeyHeld(UINT uKey);
    void KeyReleased(UINT uKey);
    void Tune(UINT uKHz);
    // Goes to the band at its first preset.
    void ToBand(Band band);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    Band CurrentBand() const { return {static_cast<int>(Field("band")), static_cast<int>(Field("bandnumber"))}; }
    bool Am() const { return Field("band") == RADIO_BAND_AM; }
    // The band's six presets in kHz; false for a band kind the tuner has not.
    bool Presets(Band band, UINT (&kHz)[RADIO_PRESETS]) const;

    // The preset key pressed and not yet released (0: none), when it was
    // pressed and whether its hold stored the station.
    UINT m_uPresetKey = 0;
    DWORD m_dwPressed = 0;
    bool m_bStored = false;
};

struct Station {
    int kind;           // RADIO_BAND_*
    UINT kHz;
    const char16_t* name;  // programme service name, "" none
    // The name on its preset button: what the preset record holds room for
    // (five characters), never the service name cut short.
    const char16_t* presetName;
};
// In order of frequency within each band kind (the scan takes the next).
const Station kStations[] = {
    {RADIO_BAND_FM, 87500, u"", u""},
    {RADIO_BAND_FM, 89100, u"CLASSIC", u"CLASS"},
    {RADIO_BAND_FM, 90300, u"JAZZ 90", u"JAZZ"},
    {RADIO_BAND_FM, 91800, u"TRAFFIC", u"TRAFF"},
    {RADIO_BAND_FM, 94700, u"KVT FM", u"KVT"},
    {RADIO_BAND_FM, 98100, u"CITY", u"CITY"},
    {RADIO_BAND_FM, 101300, u"NEWS", u"NEWS"},
    {RADIO_BAND_FM, 102500, u"SPORT 1", u"SPORT"},
    {RADIO_BAND_FM, 104700, u"ROCK", u"ROCK"},
    {RADIO_BAND_FM, 107900, u"", u""},
    {RADIO_BAND_AM, 531, u"", u""},
    {RADIO_BAND_AM, 612, u"", u""},
    {RADIO_BAND_AM, 747, u"", u""},
    {RADIO_BAND_AM, 1008, u"", u""},
    {RADIO_BAND_AM, 1296, u"", u""},
    {RADIO_BAND_AM, 1530, u"", u""},
    {RADIO_BAND_FMLOW, 65000, u"", u""},
    {RADIO_BAND_FMLOW, 70100, u"", u""},
};

// The six presets of each band as the tuner comes, by band kind and number
// (AM and FM-low keep one set for their three numbers); the row's place
// numbers its preset fields.
const struct {
    Band band;
    UINT kHz[RADIO_PRESETS];
} kPresets[] = {
    {{RADIO_BAND_FM, 1}, {87500, 90300, 94700, 98100, 101300, 104700}},
    {{RADIO_BAND_FM, 2}, {89100, 91800, 102500, 107900, 88300, 99700}},
    {{RADIO_BAND_FM, 3}, {93500, 100100, 103300, 105900, 106500, 88700}},
    {{RADIO_BAND_AM, 0}, {531, 612, 747, 1008, 1296, 1530}},
    {{RADIO_BAND_FMLOW, 0}, {65000, 66800, 68600, 70100, 71900, 73700}},
};
// The bands the BAND key steps through, in turn.
const Band kBandSteps[] = {{RADIO_BAND_FM, 1}, {RADIO_BAND_FM, 2}, {RADIO_BAND_FM, 3}, {RADIO_BAND_AM, 1}};
const UINT kTunerScanKey = 6;
const UINT kTunerPresetKey1 = 11;
// How long a preset key is held to store the station on it.
const DWORD kStoreHoldMs = 2000;
const UINT kTunerBandKey = 20;
const UINT kTunerSecondBandKey = 24, kTunerAmKey = 25;
const UINT kTunerSeekDownKey = 22, kTunerSeekUpKey = 23;
// The keys that switch a setting on and off, and the field each switches.
const struct {
    UINT uKey;
    const char* field;
} kTunerSwitchKeys[] = {{31, "af"}, {32, "ta"}, {33, "ptyswitch"}, {34, "local"}};

const Station* StationAt(int kind, UINT kHz) {
    for (const Station& s : kStations)
        if (s.kind == kind && s.kHz == kHz) return &s;
    return nullptr;
}

// The row of the band's presets in kPresets; -1 for a band kind the tuner
// has not.
int PresetRow(Band band) {
    for (size_t row = 0; row < std::size(kPresets); ++row)
        if (kPresets[row].band.kind == band.kind &&
            (kPresets[row].band.number == 0 || kPresets[row].band.number == band.number))
            return static_cast<int>(row);
    return -1;
}

// The field of preset n (0-5) of the preset row.
std::string PresetField(int row, int n) { return "preset" + std::to_string(row * RADIO_PRESETS + n); }

// The band the BAND key steps to: the next one in turn, FM1 after the last
// or from a band out of the turn.
Band NextBand(Band band) {
    const Band* end = std::end(kBandSteps);
    const Band* at = std::find_if(std::begin(kBandSteps), end,
                                  [&](const Band& b) { return b.kind == band.kind && b.number == band.number; });
    return at == end || at + 1 == end ? kBandSteps[0] : at[1];
}

float Frequency(int kind, UINT kHz) { return kind == RADIO_BAND_AM ? float(kHz) : float(kHz) / 1000.0f; }

class CTunerParser final : public CKeyParser<CKVTRadioDouble, CTunerDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT OnKeyHold(UINT uKeyID) override {
        CKVTRadioDouble::OnKeyHold(uKeyID);
        With([&](CTunerDevice& device) { device.KeyHeld(uKeyID); });
        return S_OK;
    }
    HRESULT OnKeyUp(UINT uKeyID) override {
        CKVTRadioDouble::OnKeyUp(uKeyID);
        With([&](CTunerDevice& device) { device.KeyReleased(uKeyID); });
        return S_OK;
    }
    HRESULT SetFrequency(UINT uKHz) override {
        CKVTRadioDouble::SetFrequency(uKHz);
        With([&](CTunerDevice& device) { device.Tune(uKHz); });
        return S_OK;
    }
    HRESULT SendCmd(UINT uRow, UINT uCtrlID) override {
        CKVTRadioDouble::SendCmd(uRow, uCtrlID);
        if (uRow <= 32) Set("pty", uRow);
        return S_OK;
    }
    HRESULT RequestInfo(UINT uCode) override {
        CKVTRadioDouble::RequestInfo(uCode);
        With([&](CTunerDevice& device) {
            if (uCode != WPARAM_RADIO_ALLITEMS) device.Request(uCode);
            else
                for (const KVTItemDecl& decl : kRadioItemDecls) device.Request(decl.code);
        });
        return S_OK;
    }
};

CTunerDevice::CTunerDevice() : CParserDevice("tuner", CLSID_KVTRadio, WM_KVTRADIOINFO, kRadioItems) {
    AddField("region", 0, 0, 255, {WPARAM_RADIO_REGION, WPARAM_RADIO_RANGES});
    AddField("band", RADIO_BAND_FM, 0, 2,
             {WPARAM_RADIO_BAND, WPARAM_RADIO_CURSTATION, WPARAM_RADIO_PRESETLIST, WPARAM_RADIO_RDSFLAGS,
              WPARAM_RADIO_STEREO});
    AddField("bandnumber", 1, 1, 3, {WPARAM_RADIO_CURSTATION, WPARAM_RADIO_PRESETLIST, WPARAM_RADIO_BAND});
    AddField("frequency", 94700, 100, 200000, {WPARAM_RADIO_CURSTATION, WPARAM_RADIO_RADIOTEXT});
    AddField("rds", 1, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("af", 1, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("ta", 0, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("ptyswitch", 0, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("stereo", 1, 0, 1, {WPARAM_RADIO_STEREO});
    AddField("local", 0, 0, 1, {WPARAM_RADIO_LOCAL});
    AddField("pty", 10, 0, 32, {WPARAM_RADIO_PTY});
    AddField("state", 0, 0, 255, {WPARAM_RADIO_STATE});
    for (size_t row = 0; row < std::size(kPresets); ++row)
        for (int n = 0; n < RADIO_PRESETS; ++n)
            AddField(PresetField(static_cast<int>(row), n), kPresets[row].kHz[n], 100, 200000,
                     {WPARAM_RADIO_PRESETLIST, WPARAM_RADIO_CURSTATION});
}

bool CTunerDevice::Presets(Band band, UINT (&kHz)[RADIO_PRESETS]) const {
    const int row = PresetRow(band);
    if (row < 0) return false;
    for (int n = 0; n < RADIO_PRESETS; ++n) kHz[n] = static_cast<UINT>(Field(PresetField(row, n)));
    return true;
}

IUnknown* CTunerDevice::NewParser() { return NewParserOf<CTunerParser>(*this); }

void CTunerDevice::Tune(UINT uKHz) { SetOrSay(*this, "frequency", uKHz); }

void CTunerDevice::ToBand(Band band) {
    // The frequency first, so that no report shows a frequency outside the
    // band at the end.
    UINT presets[RADIO_PRESETS] = {};
    if (Presets(band, presets)) Tune(presets[0]);
    SetOrSay(*this, "bandnumber", band.number);
    SetOrSay(*this, "band", band.kind);
}

void CTunerDevice::Key(UINT uKey) {
    for (const auto& key : kTunerSwitchKeys)
        if (key.uKey == uKey) {
            SetOrSay(*this, key.field, !Field(key.field));
            return;
        }
    int kind = static_cast<int>(Field("band"));
    if (uKey >= kTunerPresetKey1 && uKey < kTunerPresetKey1 + RADIO_PRESETS) {
        // Tuned or stored when the key is released or held long enough.
        m_uPresetKey = uKey;
        m_dwPressed = GetTickCount();
        m_bStored = false;
    } else if (uKey == kTunerBandKey) {
        ToBand(NextBand(CurrentBand()));
    } else if (uKey == kTunerSecondBandKey) {
        ToBand({kind, CurrentBand().number == 2 ? 1 : 2});
    } else if (uKey == kTunerAmKey) {
        ToBand(Am() ? Band{RADIO_BAND_FM, 1} : Band{RADIO_BAND_AM, 1});
    } else if (uKey == kTunerScanKey || uKey == kTunerSeekUpKey) {
        // The next station of the band above the frequency, else the first.
        const Station* next = nullptr;
        const Station* first = nullptr;
        for (const Station& s : kStations) {
            if (s.kind != kind) continue;
            if (!first) first = &s;
            if (!next && s.kHz > static_cast<UINT>(Field("frequency"))) next = &s;
        }
        if (next || first) Tune((next ? next : first)->kHz);
    } else if (uKey == kTunerSeekDownKey) {
        // The station of the band below the frequency, else the last.
        const Station* below = nullptr;
        const Station* last = nullptr;
        for (const Station& s : kStations) {
            if (s.kind != kind) continue;
            last = &s;
            if (s.kHz < static_cast<UINT>(Field("frequency"))) below = &s;
        }
        if (below || last) Tune((below ? below : last)->kHz);
    }
}

void CTunerDevice::KeyHeld(UINT uKey) {
    if (uKey != m_uPresetKey || m_bStored || GetTickCount() - m_dwPressed < kStoreHoldMs) return;
    m_bStored = true;
    const int row = PresetRow(CurrentBand());
    if (row >= 0) SetOrSay(*this, PresetField(row, static_cast<int>(uKey - kTunerPresetKey1)).c_str(), Field("frequency"));
}

void CTunerDevice::KeyReleased(UINT uKey) {
    if (uKey != m_uPresetKey) return;
    m_uPresetKey = 0;
    UINT presets[RADIO_PRESETS] = {};
    if (!m_bStored && Presets(CurrentBand(), presets)) Tune(presets[uKey - kTunerPresetKey1]);
}

bool CTunerDevice::Answer(UINT code, KVTItem& item) {
    const Band band = CurrentBand();
    const int kind = band.kind;
    UINT kHz = static_cast<UINT>(Field("frequency"));
    const Station* station = StationAt(kind, kHz);
    UINT presetsKHz[RADIO_PRESETS] = {};
    const UINT* presetKHz = Presets(band, presetsKHz) ? presetsKHz : nullptr;
    switch (code) {
    case WPARAM_RADIO_CURSTATION: {
        RADIOSTATIONINFO info = {};
        info.nBandKind = static_cast<int8_t>(kind);
        info.nBand = band.number;
        const UINT* preset = presetKHz ? std::find(presetKHz, presetKHz + RADIO_PRESETS, kHz) : nullptr;
        info.nPreset = preset && preset != presetKHz + RADIO_PRESETS ? static_cast<int32_t>(preset - presetKHz) + 1 : 0;
        info.fFrequency = Frequency(kind, kHz);
        CopyText(info.szName, station ? station->name : u"");
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_RADIO_PRESETLIST: {
        RADIOPRESETINFO presets[RADIO_PRESETS] = {};
        for (size_t i = 0; presetKHz && i < RADIO_PRESETS; ++i) {
            const Station* preset = StationAt(kind, presetKHz[i]);
            presets[i].nBandKind = static_cast<int8_t>(kind);
            presets[i].nBand = band.number;
            presets[i].nPreset = static_cast<int32_t>(i) + 1;
            presets[i].fFrequency = Frequency(kind, presetKHz[i]);
            CopyText(presets[i].szName, preset ? preset->presetName : u"");
        }
        item = KVTItem::Bytes(presets, sizeof(presets));
        return true;
    }
    case WPARAM_RADIO_RDSFLAGS: {
        RADIORDSFLAGS flags = {Byte(Field("af")), Byte(Field("ta")), Byte(Field("ptyswitch")),
                               Byte(!Am() && Field("rds"))};
        item = KVTItem::Record(flags);
        return true;
    }
    case WPARAM_RADIO_RANGES: {
        // The region's ranges: regions 0 and 8-10 step AM by 10 kHz from 530.
        long long region = Field("region");
        bool americas = region == 0 || (region >= 8 && region <= 10);
        RADIORANGES ranges = {10800, 8750, americas ? 200 : 100, 7400, 6500, 5, 1620, americas ? 530 : 522,
                              americas ? 10 : 9};
        item = KVTItem::Record(ranges);
        return true;
    }
    case WPARAM_RADIO_RADIOTEXT:
        item = KVTItem::Text(station && *station->name ? std::u16string(station->name) + u" - on the road with you"
                                                       : std::u16string());
        return true;
    case WPARAM_RADIO_BAND:  // the page's "BAND 2" box: checked on a kind's second band
        item = KVTItem::Value(band.number == 2);
        return true;
    case WPARAM_RADIO_STEREO:
        item = KVTItem::Value(!Am() && Field("stereo"));
        return true;
    default: {
        const char* field = code == WPARAM_RADIO_STATE                                  ? "state"
                            : code == WPARAM_RADIO_LOCAL                                ? "local"
                            : code == WPARAM_RADIO_PTY || code == WPARAM_RADIO_PTYFOCUS ? "pty"
                            : code == WPARAM_RADIO_REGION                               ? "region"
                                                                                        : nullptr;
        if (!field) return false;
        item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
        return true;
    }
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeTunerDevice() { return std::make_shared<CTunerDevice>(); }
