/*
 * Simulates the stereo's parser devices (audio, Bluetooth, car USB player and temperature, car
 * phone, Wi-Fi, rear seat, controller update and AUX) as sets of named numeric fields. A device's
 * constructor registers its fields with a start value, limits and the item codes tied to them, and
 * NewParser hands out a parser object bound to that device. The parser classes written out here
 * first pass a call on to their double and then ask the device for the item code, or change the
 * device when the call is a setting or a key. Answer turns a code into a KVTItem built from the
 * current field values, and returns false for a code the device does not serve. The field names
 * are the shared link: the strings in the constructors, Answer, CarKey and SettingField must
 * agree.
 */
#include "ParserDevices.h"

#include "DeviceParser.h"

#include "KVTAuxDouble.h"
#include "KVTBluetoothDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"
#include "KVTControllerUpdateDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTRearSeatDouble.h"
#include "KVTSetAudioDouble.h"
#include "KVTWifiDouble.h"

namespace {

// Adds two things to the plain asking parser: it spreads a request for all items over the single
// codes, and it writes changed settings back to the device.
class CAudioParser final : public CDeviceParser<CKVTSetAudioDouble, CAudioDevice> {
public:
    using CDeviceParser::CDeviceParser;
    // The double sees the original request once, even when it is then expanded into many Ask
    // calls. uParam goes only to the double, because the items here depend on the code alone.
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTSetAudioDouble::RequestInfo(uCode, uParam);
        if (uCode == WPARAM_AUDIO_ALLITEMS)
            for (const KVTItemDecl& decl : kSetAudioItemDecls) {
                // A new entry in kSetAudioItemDecls is asked for here without further changes.
                // WPARAM_AUDIO_ALLATBUEX is left out of the sweep and is asked for only when a
                // caller names it.
                if (decl.code != WPARAM_AUDIO_ALLATBUEX) Ask(decl.code);
            }
        else
            Ask(uCode);
        return S_OK;
    }
    // The device keeps every setting's new value.
    HRESULT SetValue(UINT uSetting, int nValue) override {
        CKVTSetAudioDouble::SetValue(uSetting, nValue);
        // Setting numbers above WPARAM_AUDIO_SWITCH17 have no field, so they stop at the double.
        // The temporary string from SettingField lives until the end of this statement, which
        // keeps the pointer valid during the Set call.
        if (uSetting <= WPARAM_AUDIO_SWITCH17) Set(CAudioDevice::SettingField(uSetting).c_str(), nValue);
        return S_OK;
    }
};

// The AUX parser asks with the message number first.
class CAuxParser final : public CDeviceParser<CKVTAuxDouble> {
public:
    using CDeviceParser::CDeviceParser;
    // Requests made with another message number than WM_KVTAUXINFO reach the double but ask the
    // device for nothing.
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        CKVTAuxDouble::RequestInfo(uMsg, uCode, uParam);
        if (uMsg == WM_KVTAUXINFO) Ask(uCode);
        return S_OK;
    }
};

using CBluetoothParser = CAskingParser<CKVTBluetoothDouble>;
using CCarBtParser = CAskingParamParser<CKVTCarBtDouble>;
using CWifiParser = CAskingParamParser<CKVTWifiDouble>;
using CRearSeatParser = CAskingParser<CKVTRearSeatDouble>;
using CMcuUpdateParser = CAskingParser<CKVTControllerUpdateDouble>;

}  // namespace

// Setting numbers serve as item codes too, so the loop ties each setting's field to the code of
// the same number. The bound is inclusive and matches the tests in Answer and in the parser's
// SetValue. If one of the three changes alone, a setting would be read or written without a field
// behind it.
CAudioDevice::CAudioDevice() : CParserDevice("audio", CLSID_KVTSetAudio, WM_KVTSETAUDIOINFO, kSetAudioItems) {
    for (UINT setting = 0; setting <= WPARAM_AUDIO_SWITCH17; ++setting)
        AddField(SettingField(setting), setting == WPARAM_AUDIO_VOLUME ? 12 : 7, 0, 255, {setting});
    // This is the top of the volume scale reported in the capabilities record, not the volume
    // itself, which starts at 12. The limit of 255 fits the single byte it is sent in.
    AddField("maxvolume", 40, 0, 255, {WPARAM_AUDIO_ALLATBU});
    AddField("source", AUDIO_SOURCE_RADIO, 0, 255, {WPARAM_AUDIO_CURSOURCE, WPARAM_AUDIO_SOURCEINFO1,
                                                    WPARAM_AUDIO_SOURCEINFO2, WPARAM_AUDIO_SOURCEINFO3});
    AddField("spectrum", 60, 0, 255, {WPARAM_AUDIO_SPECTRUM});
    AddField("pagelines", 0, 0, 1, {WPARAM_AUDIO_PINPUSHOWSOURCEINFO});
    AddField("style", 0, 0, 7, {WPARAM_AUDIO_SPECTRUMSTYLE});
}

// Gives the one field name for a setting, used alike when fields are added, set and read. Settings
// without a name of their own get their number, so setting 5 would become "level5" if it is not
// one of the four cases.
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

// Settings are handled before the switch, since their codes form one range from 0 and need no case
// of their own. The other codes build a record, bytes, a text or a plain value.
bool CAudioDevice::Answer(UINT code, KVTItem& item) {
    if (code <= WPARAM_AUDIO_SWITCH17) {
        item = KVTItem::Value(static_cast<LPARAM>(Field(SettingField(code))));
        return true;
    }
    switch (code) {
    case WPARAM_AUDIO_ALLATBU: {
        // Every setting, the effect presets and a 15 x 15 balance/fader grid.
        STAUDIOATBU capabilities = {};
        // A maximum of 14 gives the 15 positions 0 to 14, so the start value 7 of the settings
        // other than volume lies in the middle.
        capabilities.byLevel6Max = 14;
        capabilities.byLevelMax = 14;
        capabilities.byVolumeMax = Byte(Field("maxvolume"));
        capabilities.byGridSize = 14;
        capabilities.byLevel3Max = 14;
        for (int32_t& setting : capabilities.bSetting) setting = 1;
        capabilities.bSwitch4 = capabilities.bSwitch17 = capabilities.bEqPreset = 1;
        capabilities.bSetting6 = capabilities.bSetting7 = capabilities.bHasGrid = 1;
        item = KVTItem::Record(capabilities);
        return true;
    }
    case WPARAM_AUDIO_SPECTRUM: {
        // A hill of levels around the middle band, scaled by the field.
        BYTE levels[AUDIO_SPECTRUM_BANDS];
        // The factor is 7 at band 6 and drops by one for each band away from it. With the field at
        // 60, band 6 gets 60, band 5 gets 60 * 6 / 7 = 51 and band 0 gets 60 / 7 = 8. Multiplying
        // before dividing matters, because the integer quotient alone would be 0 everywhere but in
        // the middle.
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
        // The first line carries the source number and the second is fixed. The third is empty but
        // still counts as answered, so the caller receives an empty text rather than no item.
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

CBluetoothDevice::CBluetoothDevice()
    : CParserDevice("bluetooth", CLSID_KVTBluetooth, WM_KVTBLUETOOTHINFO, kBluetoothItems) {
    AddField("state", 2, 0, 15, {WPARAM_BT_STATE});  // a phone connected
    AddField("level", 4, 0, 255, {WPARAM_BT_PHONELEVELA});
    AddField("level2", 255, 0, 255, {WPARAM_BT_PHONELEVELB});  // no second phone
}

// The module gives up its serial port at once when the update page asks.
IUnknown* CBluetoothDevice::NewParser() {
    // Built by hand instead of through NewParserOf, because the port release answer must be set
    // before the caller gets the parser. The parser receives a weak reference, so it does not keep
    // the device alive. weak_from_this yields a usable reference only when a shared_ptr already
    // owns the device.
    auto* parser = new CBluetoothParser(weak_from_this());
    parser->AnswerPortRelease(true);
    return static_cast<IKVTEventSource*>(parser);
}

bool CBluetoothDevice::Answer(UINT code, KVTItem& item) {
    // Maps the code to a field name, with a null pointer marking a code this device does not
    // serve. The null test must come before the Field lookup.
    const char* field = code == WPARAM_BT_STATE         ? "state"
                        : code == WPARAM_BT_PHONELEVELA ? "level"
                        : code == WPARAM_BT_PHONELEVELB ? "level2"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

// The car's player: a USB stick of ten titles of 3:20, playing title 1.
namespace {

const int kCarTitles = 10;
const int kCarTitleSeconds = 200;

// Serves the car's USB player: the opening query is split into single items, and key presses are
// turned into changes of the device's fields.
class CMcuCommParser final : public CDeviceParser<CKVTMcuCommDouble, CMcuCommDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTMcuCommDouble::RequestInfo(uCode);
        // The opening query stands for state, title and key items together. Play time and ID3 are
        // not among them, though the title item already carries the same record.
        if (uCode == WPARAM_CARUSB_INITQUERY)
            for (UINT code : {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_KEYSHOW}) Ask(code);
        else
            Ask(uCode);
        return S_OK;
    }
    // Keys of the car's player: 1 previous and 2 next title, 3 play or pause.
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTMcuCommDouble::SendData(uCmd, wParam, lParam);
        // Only a key command with lParam 1 moves the player, so a key sent with another lParam is
        // passed to the double and has no further effect.
        if (uCmd == MCUCMD_KEY && lParam == 1) With([&](CMcuCommDevice& device) { device.CarKey(static_cast<UINT>(wParam)); });
        return S_OK;
    }
};

}  // namespace

CMcuCommDevice::CMcuCommDevice() : CParserDevice("mcu", CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, kMcuCommItems) {
    // The temperature is held in tenths of a degree so that the field can stay an integer: 215 is
    // sent as 21.5, and the limits stand for -99.9 and 255.0.
    AddField("temperature", 215, -999, 2550, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("fahrenheit", 0, 0, 1, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("usbstate", 1, 0, 7, {WPARAM_CARUSB_STATE});
    AddField("usbdevice", 1, 0, 2, {WPARAM_CARUSB_STATE});
    // Titles count from 1, not 0, which is why CarKey adds 1 after its modulo.
    AddField("usbtrack", 1, 1, kCarTitles, {WPARAM_CARUSB_PLAYINFO});
    AddField("usbtime", 0, 0, kCarTitleSeconds, {WPARAM_CARUSB_PLAYTIME});
    AddField("usbkeys", 0x1FFFF, 0, 0x1FFFF, {WPARAM_CARUSB_KEYSHOW});
}

IUnknown* CMcuCommDevice::NewParser() { return NewParserOf<CMcuCommParser>(*this); }

// Applies one key to the fields. Changing title also restarts the play time, while play or pause
// leaves title and time alone. Other key numbers do nothing.
void CMcuCommDevice::CarKey(UINT uKey) {
    long long track = Field("usbtrack"), state = Field("usbstate");
    std::string why;
    if (uKey == 1 || uKey == 2) {
        SetField("usbtime", 0, why);
        // Steps through titles 1 to 10 with wraparound. Next from 10 gives (10 + 0) % 10 + 1 = 1,
        // and previous from 1 gives (1 + 8) % 10 + 1 = 10. Adding kCarTitles - 2 instead of
        // subtracting 2 keeps the left side of the modulo from going negative.
        SetField("usbtrack", (track + (uKey == 2 ? 0 : kCarTitles - 2)) % kCarTitles + 1, why);
    } else if (uKey == 3) {
        // State 1 turns into 2, and any other state, 0 included, turns into 1.
        SetField("usbstate", state == 1 ? 2 : 1, why);
    }
}

// Builds each record afresh from the fields, so a key handled by CarKey shows up in the next
// answer without any cached copy to update.
bool CMcuCommDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_MCUCOMM_OUTTEMP: {
        MCUOUTTEMPINFO temperature = {};
        temperature.fTemperature = static_cast<float>(Field("temperature")) / 10.0f;
        temperature.bFahrenheit = static_cast<int32_t>(Field("fahrenheit"));
        item = KVTItem::Record(temperature);
        return true;
    }
    case WPARAM_CARUSB_STATE: {
        CARUSB_STATE state = {};
        state.nPlayState = static_cast<int32_t>(Field("usbstate"));
        state.nDevice = static_cast<int32_t>(Field("usbdevice"));
        state.bySecondState = 1;
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CARUSB_PLAYINFO:
    case WPARAM_CARUSB_PLAYTIME:
    case WPARAM_CARUSB_ID3: {
        // The three codes share one full record, so each answer carries track, time and texts
        // together. At 50 seconds the progress is 50 * 100 / 200 = 25 and the current time 0:50,
        // while the total stays 3:20.
        CARUSB_PlayInfo info = {};
        int track = static_cast<int>(Field("usbtrack")), seconds = static_cast<int>(Field("usbtime"));
        info.nTrack = track;
        info.nTracks = kCarTitles;
        info.nFile = track;
        info.nProgress = seconds * 100 / kCarTitleSeconds;
        info.tmCurrent = PLAYTIME{0, Byte(seconds / 60), Byte(seconds % 60)};
        info.tmTotal = PLAYTIME{0, Byte(kCarTitleSeconds / 60), Byte(kCarTitleSeconds % 60)};
        std::u16string number = PlatFromUtf8(std::to_string(track));
        CopyText(info.szText1, u"Title " + number);
        CopyText(info.szText2, u"Car Stereo Band");
        CopyText(info.szText3, u"Highway Songs");
        CopyText(info.szName, u"Title " + number + u".mp3");
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARUSB_KEYSHOW: {
        CARMEDIAKEYSTATE keys = {};
        // Bit n of the field becomes entry n of the key table, as 0 or 1. The start value 0x1FFFF
        // has the lowest 17 bits set.
        for (int key = 0; key < CARMEDIA_KEYS; ++key) keys.byKeys[key] = (Field("usbkeys") >> key) & 1;
        item = KVTItem::Record(keys);
        return true;
    }
    default:
        return false;
    }
}

CCarBtDevice::CCarBtDevice() : CParserDevice("carphone", CLSID_KVTCarBt, WM_KVTCARBTINFO, kCarBtItems) {
    AddField("link", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("state", 0, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levela", 5, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levelb", 4, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
}

IUnknown* CCarBtDevice::NewParser() { return NewParserOf<CCarBtParser>(*this); }

// The link travels in the call record, while the state and both levels share the dial record. That
// is why three fields are tied to the same code in the constructor.
bool CCarBtDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CARBTNEW_CALLSTATE: {
        CARBTCALLSTATE call = {};
        call.byLinkState = Byte(Field("link"));
        call.byDevice = 255;
        item = KVTItem::Record(call);
        return true;
    }
    case WPARAM_CARBTNEW_DIALSTATE: {
        CARBTDIALSTATE phone = {};
        phone.byState = Byte(Field("state"));
        phone.byLevelA = Byte(Field("levela"));
        phone.byLevelB = Byte(Field("levelb"));
        item = KVTItem::Record(phone);
        return true;
    }
    default:
        return false;
    }
}

CWifiDevice::CWifiDevice() : CParserDevice("wifi", CLSID_KVTWifiInfo, WM_KVTWIFIINFO, kWifiItems) {
    AddField("card", 1, 0, 1, {WPARAM_WIFI_CARDSTATE});
    AddField("connected", 0, 0, 1, {WPARAM_WIFI_CONNECTSTATE});
}

IUnknown* CWifiDevice::NewParser() { return NewParserOf<CWifiParser>(*this); }

// The two values are reported independently: clearing "card" does not change what "connected"
// answers.
bool CWifiDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_WIFI_CARDSTATE ? "card" : code == WPARAM_WIFI_CONNECTSTATE ? "connected" : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

// Seven sources (front screen, navigation, radio, disc, DVD, TV, digital TV)
// on two outputs: the radio on AV OUT1, the DVD on AV OUT2.
CRearSeatDevice::CRearSeatDevice()
    : CParserDevice("rearseat", CLSID_KVTRearSeat, WM_KVTREARSEATINFO, kRearSeatItems) {
    // Seven bits are set, one for each source: 0, 2, 5, 6, 7, 12 and 17. The upper limit allows
    // bits 0 to 26.
    AddField("sources", 0x000210E5, 0, 0x07FFFFFF, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("second", 1, 0, 1, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("out1", 3, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
    AddField("out2", 7, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
}

IUnknown* CRearSeatDevice::NewParser() { return NewParserOf<CRearSeatParser>(*this); }

bool CRearSeatDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_REARSEAT_SOURCEMASK: {
        REARSEATSOURCEMASK mask = {};
        mask.dwMask = static_cast<uint32_t>(Field("sources"));
        mask.bySecondOutput = Byte(Field("second"));
        item = KVTItem::Record(mask);
        return true;
    }
    case WPARAM_REARSEAT_OUTSOURCE: {
        // The braces fill the record by position, so the first output has to stay in front of the
        // second.
        REARSEATOUTSOURCE out = {Byte(Field("out1")), Byte(Field("out2"))};
        item = KVTItem::Record(out);
        return true;
    }
    default:
        return false;
    }
}

// Idle (status 0), offering all six targets.
CMcuUpdateDevice::CMcuUpdateDevice()
    : CParserDevice("mcuupdate", CLSID_ControllerUpdate, WM_KVTMCUUPDATEINFO, kMcuUpdateItems) {
    AddField("status", 0, 0, 255, {WPARAM_MCUUPDATE_MCUSTATUS});
    // One bit for each target, and the upper limit equals the start value, so targets can be taken
    // away but none added beyond the six.
    AddField("targets", 0x3F, 0, 0x3F, {WPARAM_MCUUPDATE_TARGETMASK});
}

IUnknown* CMcuUpdateDevice::NewParser() { return NewParserOf<CMcuUpdateParser>(*this); }

bool CMcuUpdateDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_MCUUPDATE_MCUSTATUS    ? "status"
                        : code == WPARAM_MCUUPDATE_TARGETMASK ? "targets"
                                                              : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

// No signal on the first input.
CAuxDevice::CAuxDevice() : CParserDevice("aux", CLSID_KVTAux, WM_KVTAUXINFO, kAuxItems) {
    AddField("status", AUX_STATUS_NOSIGNAL, 0, 255, {WPARAM_AUX_WORKSTATUS});
    AddField("input", 1, 0, 255, {WPARAM_AUX_INPUTSTATE});
}

IUnknown* CAuxDevice::NewParser() { return NewParserOf<CAuxParser>(*this); }

// Both fields are sent as plain values. A code other than these two leaves item untouched and
// returns false.
bool CAuxDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_AUX_WORKSTATUS   ? "status"
                        : code == WPARAM_AUX_INPUTSTATE ? "input"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}
