// The audio parser's simulated device (WM_KVTSETAUDIOINFO, "audio"): the
// sound settings 0-17 (fields levelN; for 5, 12, 13 and 14 eq, balance, fader
// and volume; a page's SetValue sets them too), the capabilities with the
// volume's maximum (maxvolume, item 224, byte 2), the source and its lines
// (source, items 225-228), the spectrum (223), the source lines by pages
// (pagelines, 229) and the spectrum's style (style, 230).
// The sound field's extra switch (extraswitch, item 0xE001: 0 absent, 1 off,
// 2 on; key 11 switches it on and off); keys 27 and 28 step the balance (the
// field's row) down and up, 29 and 30 the fader (its column) right and left,
// within the field. The sound page's keys: a level's up and down keys (1-8
// for settings 0-3, 15-26 for 6-11, 31-36 for 14-16) step it by one within
// 0-14 (the volume within maxvolume), 9 and 10 turn switches 4 and 17, 12
// and 13 step the effect preset (eq) back and on round its five, 14 ("Flat")
// sets every tone level (settings 0-3, 6-11) to 7.
#include <algorithm>
#include <cstdlib>

#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTSetAudioDouble.h"

namespace {

class CAudioDevice final : public CParserDevice {
public:
    CAudioDevice();
    IUnknown* NewParser() override;
    // The field of sound setting 0-17.
    static std::string SettingField(UINT uSetting);
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

// The steps of the balance/fader field the device reports (item 224), and
// of every level but the volume.
const int kFieldSteps = 14;
const long long kLevelMax = 14;
const UINT kExtraSwitchKey = 11;
// The sound page's keys: each level's up key (its down key is the next),
// the two switches, the effect preset's two arrows and "Flat".
struct LevelKeys {
    UINT uSetting, uUp;
};
const LevelKeys kLevelKeys[] = {{0, 1},   {1, 3},   {2, 5},   {3, 7},   {6, 15},  {7, 17}, {8, 19},
                                {9, 21},  {10, 23}, {11, 25}, {14, 31}, {15, 33}, {16, 35}};
const UINT kSwitch4Key = 9, kSwitch17Key = 10, kPresetBackKey = 12, kPresetNextKey = 13, kFlatKey = 14;
const long long kPresets = 5;

class CAudioParser final : public CKeyParser<CKVTSetAudioDouble, CAudioDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTSetAudioDouble::RequestInfo(uCode, uParam);
        // All items as the unit's processor answers them: the attributes
        // record first (the field the balance and fader positions lie on),
        // then the rest.
        if (uCode == WPARAM_AUDIO_ALLITEMS) {
            Ask(WPARAM_AUDIO_ALLATBU);
            for (const KVTItemDecl& decl : kSetAudioItemDecls)
                if (decl.code != WPARAM_AUDIO_ALLATBU) Ask(decl.code);
        } else
            Ask(uCode);
        return S_OK;
    }
    // The device keeps every setting's new value.
    HRESULT SetValue(UINT uSetting, int nValue) override {
        CKVTSetAudioDouble::SetValue(uSetting, nValue);
        if (uSetting <= WPARAM_AUDIO_SWITCH17) Set(CAudioDevice::SettingField(uSetting).c_str(), nValue);
        return S_OK;
    }
};

CAudioDevice::CAudioDevice() : CParserDevice("audio", CLSID_KVTSetAudio, WM_KVTSETAUDIOINFO, kSetAudioItems) {
    for (UINT setting = 0; setting <= WPARAM_AUDIO_SWITCH17; ++setting)
        AddField(SettingField(setting), setting == WPARAM_AUDIO_VOLUME ? 12 : 7, 0, 255, {setting});
    AddField("maxvolume", 40, 0, 255, {WPARAM_AUDIO_ALLATBU});
    AddField("source", AUDIO_SOURCE_RADIO, 0, 255, {WPARAM_AUDIO_CURSOURCE, WPARAM_AUDIO_SOURCEINFO1,
                                                    WPARAM_AUDIO_SOURCEINFO2, WPARAM_AUDIO_SOURCEINFO3});
    AddField("spectrum", 60, 0, 255, {WPARAM_AUDIO_SPECTRUM});
    // The pages compose the source lines from the source's own parser (the
    // radio's station at first).
    AddField("pagelines", 1, 0, 1, {WPARAM_AUDIO_PINPUSHOWSOURCEINFO});
    AddField("style", 0, 0, 7, {WPARAM_AUDIO_SPECTRUMSTYLE});
    AddField("extraswitch", 2, 0, 2, {WPARAM_AUDIO_ALLATBUEX});
}

void CAudioDevice::Key(UINT uKey) {
    if (uKey == kExtraSwitchKey) {
        if (const long long now = Field("extraswitch")) SetOrSay(*this, "extraswitch", now == 1 ? 2 : 1);
        return;
    }
    if (uKey == 27 || uKey == 28 || uKey == 29 || uKey == 30) {
        const char* field = uKey == 27 || uKey == 28 ? "balance" : "fader";
        const long long step = uKey == 27 || uKey == 29 ? 1 : -1;
        SetOrSay(*this, field, std::clamp<long long>(Field(field) + step, 0, kFieldSteps));
        return;
    }
    // A level's step buttons: up, then down.
    for (const LevelKeys& level : kLevelKeys)
        if (uKey == level.uUp || uKey == level.uUp + 1) {
            const std::string field = SettingField(level.uSetting);
            const long long most = level.uSetting == WPARAM_AUDIO_VOLUME ? Field("maxvolume") : kLevelMax;
            SetOrSay(*this, field.c_str(), std::clamp<long long>(Field(field) + (uKey == level.uUp ? 1 : -1), 0, most));
            return;
        }
    switch (uKey) {
    case kSwitch4Key:
    case kSwitch17Key: {
        const std::string field = SettingField(uKey == kSwitch4Key ? WPARAM_AUDIO_SWITCH4 : WPARAM_AUDIO_SWITCH17);
        SetOrSay(*this, field.c_str(), Field(field) ? 0 : 1);
        return;
    }
    case kPresetBackKey:
    case kPresetNextKey: {
        // The five presets in a ring; from none, the first (or the last).
        const bool next = uKey == kPresetNextKey;
        const long long now = Field("eq");
        SetOrSay(*this, "eq",
                 now < 1 || now > kPresets ? (next ? 1 : kPresets) : (now - 1 + (next ? 1 : kPresets - 1)) % kPresets + 1);
        return;
    }
    case kFlatKey:
        // Every tone level to its middle.
        for (const LevelKeys& level : kLevelKeys)
            if (level.uSetting < WPARAM_AUDIO_VOLUME)
                SetOrSay(*this, SettingField(level.uSetting).c_str(), kLevelMax / 2);
        return;
    default:
        return;
    }
}

std::string CAudioDevice::SettingField(UINT uSetting) {
    switch (uSetting) {
    case WPARAM_AUDIO_EQPRESET: return "eq";
    case WPARAM_AUDIO_BALANCE: return "balance";
    case WPARAM_AUDIO_FADER: return "fader";
    case WPARAM_AUDIO_VOLUME: return "volume";
    default: return "level" + std::to_string(uSetting);
    }
}

IUnknown* CAudioDevice::NewParser() { return NewParserOf<CAudioParser>(*this); }

bool CAudioDevice::Answer(UINT code, KVTItem& item) {
    if (code <= WPARAM_AUDIO_SWITCH17) {
        item = KVTItem::Value(static_cast<LPARAM>(Field(SettingField(code))));
        return true;
    }
    switch (code) {
    case WPARAM_AUDIO_ALLATBU: {
        // Every setting, the effect presets and a 15 x 15 balance/fader grid.
        STAUDIOATBU capabilities = {};
        capabilities.byLevel6Max = 14;
        capabilities.byLevelMax = 14;
        capabilities.byVolumeMax = Byte(Field("maxvolume"));
        capabilities.byGridSize = kFieldSteps;
        capabilities.byLevel3Max = 14;
        for (int32_t& setting : capabilities.bSetting) setting = 1;
        capabilities.bSwitch4 = capabilities.bSwitch17 = capabilities.bEqPreset = 1;
        capabilities.bSetting6 = capabilities.bSetting7 = capabilities.bHasGrid = 1;
        item = KVTItem::Record(capabilities);
        return true;
    }
    case WPARAM_AUDIO_ALLATBUEX: {
        STAUDIOATBUEX extra = {};
        extra.bExtraSwitch = Field("extraswitch") != 0;
        extra.bExtraSwitchOn = Field("extraswitch") == 2;
        item = KVTItem::Record(extra);
        return true;
    }
    case WPARAM_AUDIO_SPECTRUM: {
        // A hill of levels around the middle band, scaled by the field.
        BYTE levels[AUDIO_SPECTRUM_BANDS];
        for (int band = 0; band < AUDIO_SPECTRUM_BANDS; ++band)
            levels[band] = Byte(Field("spectrum") * (7 - std::abs(band - 6)) / 7);
        item = KVTItem::Bytes(levels, sizeof(levels));
        return true;
    }
    case WPARAM_AUDIO_CURSOURCE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("source")));
        return true;
    case WPARAM_AUDIO_SOURCEINFO1:
    case WPARAM_AUDIO_SOURCEINFO2:
    case WPARAM_AUDIO_SOURCEINFO3: {
        std::string line = code == WPARAM_AUDIO_SOURCEINFO1   ? "Source " + std::to_string(Field("source"))
                           : code == WPARAM_AUDIO_SOURCEINFO2 ? "Playing"
                                                              : "";
        item = KVTItem::Text(PlatFromUtf8(line));
        return true;
    }
    case WPARAM_AUDIO_PINPUSHOWSOURCEINFO:
        item = KVTItem::Value(static_cast<LPARAM>(Field("pagelines")));
        return true;
    case WPARAM_AUDIO_SPECTRUMSTYLE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("style")));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeAudioDevice() { return std::make_shared<CAudioDevice>(); }
