// The tuner's simulated device (WM_KVTRADIOINFO, "tuner"): region (items 11,
// 13), band kind (3, 6), frequency in kHz (3, 14), rds (9), its switches af,
// ta and ptyswitch (9), stereo (7), local (8), pty (10), state (2); key 6
// scans to the next station of the band, keys 11-16 tune presets 1-6, keys
// 31-34 switch AF, TA, the PTY switch and local reception on and off,
// SetFrequency tunes.
#include <algorithm>
#include <vector>

#include "DeviceParser.h"
#include "KVTRadioDouble.h"

namespace {

class CTunerDevice final : public CParserDevice {
public:
    CTunerDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    void Tune(UINT uKHz);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

struct Station {
    int kind;           // RADIO_BAND_*
    UINT kHz;
    const char16_t* name;  // programme service name, "" none
    // The name on its preset button: what the preset record holds room for
    // (five characters), never the service name cut short.
    const char16_t* presetName;
};
const Station kStations[] = {
    {RADIO_BAND_FM, 87500, u"", u""},          {RADIO_BAND_FM, 90300, u"JAZZ 90", u"JAZZ"},
    {RADIO_BAND_FM, 94700, u"KVT FM", u"KVT"}, {RADIO_BAND_FM, 98100, u"CITY", u"CITY"},
    {RADIO_BAND_FM, 101300, u"NEWS", u"NEWS"}, {RADIO_BAND_FM, 104700, u"ROCK", u"ROCK"},
    {RADIO_BAND_FM, 107900, u"", u""},         {RADIO_BAND_AM, 531, u"", u""},
    {RADIO_BAND_AM, 747, u"", u""},            {RADIO_BAND_AM, 1008, u"", u""},
    {RADIO_BAND_FMLOW, 65000, u"", u""},       {RADIO_BAND_FMLOW, 70100, u"", u""},
};
const UINT kTunerScanKey = 6;
const UINT kTunerPresetKey1 = 11;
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

// The presets: the first six stations of the kind.
std::vector<const Station*> PresetsOf(int kind) {
    std::vector<const Station*> presets;
    for (const Station& s : kStations)
        if (s.kind == kind && presets.size() < RADIO_PRESETS) presets.push_back(&s);
    return presets;
}

float Frequency(int kind, UINT kHz) { return kind == RADIO_BAND_AM ? float(kHz) : float(kHz) / 1000.0f; }

class CTunerParser final : public CKeyParser<CKVTRadioDouble, CTunerDevice> {
public:
    using CKeyParser::CKeyParser;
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
    AddField("band", RADIO_BAND_FM, 0, 2, {WPARAM_RADIO_BAND, WPARAM_RADIO_CURSTATION, WPARAM_RADIO_PRESETLIST});
    AddField("frequency", 94700, 100, 200000, {WPARAM_RADIO_CURSTATION, WPARAM_RADIO_RADIOTEXT});
    AddField("rds", 1, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("af", 1, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("ta", 0, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("ptyswitch", 0, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("stereo", 1, 0, 1, {WPARAM_RADIO_STEREO});
    AddField("local", 0, 0, 1, {WPARAM_RADIO_LOCAL});
    AddField("pty", 10, 0, 32, {WPARAM_RADIO_PTY});
    AddField("state", 0, 0, 255, {WPARAM_RADIO_STATE});
}

IUnknown* CTunerDevice::NewParser() { return NewParserOf<CTunerParser>(*this); }

void CTunerDevice::Tune(UINT uKHz) { SetOrSay(*this, "frequency", uKHz); }

void CTunerDevice::Key(UINT uKey) {
    for (const auto& key : kTunerSwitchKeys)
        if (key.uKey == uKey) {
            SetOrSay(*this, key.field, !Field(key.field));
            return;
        }
    int kind = static_cast<int>(Field("band"));
    std::vector<const Station*> presets = PresetsOf(kind);
    if (uKey >= kTunerPresetKey1 && uKey < kTunerPresetKey1 + presets.size()) {
        Tune(presets[uKey - kTunerPresetKey1]->kHz);
    } else if (uKey == kTunerScanKey) {
        // The next station of the band above the frequency, else the first.
        const Station* next = nullptr;
        const Station* first = nullptr;
        for (const Station& s : kStations) {
            if (s.kind != kind) continue;
            if (!first) first = &s;
            if (!next && s.kHz > static_cast<UINT>(Field("frequency"))) next = &s;
        }
        if (next || first) Tune((next ? next : first)->kHz);
    }
}

bool CTunerDevice::Answer(UINT code, KVTItem& item) {
    int kind = static_cast<int>(Field("band"));
    UINT kHz = static_cast<UINT>(Field("frequency"));
    const Station* station = StationAt(kind, kHz);
    switch (code) {
    case WPARAM_RADIO_CURSTATION: {
        RADIOSTATIONINFO info = {};
        info.nBandKind = static_cast<int8_t>(kind);
        info.nBand = 1;
        std::vector<const Station*> presets = PresetsOf(kind);
        auto preset = std::find(presets.begin(), presets.end(), station);
        info.nPreset = station && preset != presets.end() ? static_cast<int32_t>(preset - presets.begin()) + 1 : 0;
        info.fFrequency = Frequency(kind, kHz);
        CopyText(info.szName, station ? station->name : u"");
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_RADIO_PRESETLIST: {
        RADIOPRESETINFO presets[RADIO_PRESETS] = {};
        std::vector<const Station*> stations = PresetsOf(kind);
        for (size_t i = 0; i < stations.size(); ++i) {
            presets[i].nBandKind = static_cast<int8_t>(kind);
            presets[i].nBand = 1;
            presets[i].nPreset = static_cast<int32_t>(i) + 1;
            presets[i].fFrequency = Frequency(kind, stations[i]->kHz);
            CopyText(presets[i].szName, stations[i]->presetName);
        }
        item = KVTItem::Bytes(presets, sizeof(presets));
        return true;
    }
    case WPARAM_RADIO_RDSFLAGS: {
        RADIORDSFLAGS flags = {Byte(Field("af")), Byte(Field("ta")), Byte(Field("ptyswitch")), Byte(Field("rds"))};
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
    case WPARAM_RADIO_BAND:
        item = KVTItem::Value(kind);
        return true;
    default: {
        const char* field = code == WPARAM_RADIO_STATE                                  ? "state"
                            : code == WPARAM_RADIO_STEREO                               ? "stereo"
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
