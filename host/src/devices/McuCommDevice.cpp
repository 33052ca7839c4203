// The microcontroller parser's simulated device (WM_KVTMCUCOMMINFO, "mcu"):
// the outside temperature in tenths of a degree (temperature, item 546; 2550
// is no reading) and its unit (fahrenheit); the car's player: usbstate and
// usbdevice (8), usbtrack (9-11), usbtime (10, seconds), usbkeys (523, a bit
// per key); the alert tips set up (244) answered with 1. The climate (2) and
// its unit (5): airpower, airmode, airtemp1-3 (tenths of a degree; halved
// codes in Celsius: 1265 LOW, 1270 HIGH, 1275 none), airunit (1 Fahrenheit),
// airlevel (of 7).
#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTMcuCommDouble.h"

namespace {

class CMcuCommDevice final : public CParserDevice {
public:
    CMcuCommDevice();
    IUnknown* NewParser() override;
    // A key of the car's player pressed.
    void CarKey(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

// The climate's fan levels.
const int kAirLevels = 7;

// The car's player: a USB stick of ten titles of 3:20, playing title 1.
const int kCarTitles = 10;
const int kCarTitleSeconds = 200;

class CMcuCommParser final : public CDeviceParser<CKVTMcuCommDouble, CMcuCommDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTMcuCommDouble::RequestInfo(uCode);
        if (uCode == WPARAM_CARUSB_INITQUERY)
            for (UINT code : {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_KEYSHOW}) Ask(code);
        else
            Ask(uCode);
        return S_OK;
    }
    // Keys of the car's player: 1 previous and 2 next title, 3 play or pause.
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTMcuCommDouble::SendData(uCmd, wParam, lParam);
        if (uCmd == MCUCMD_KEY && lParam == 1) With([&](CMcuCommDevice& device) { device.CarKey(static_cast<UINT>(wParam)); });
        return S_OK;
    }
};

CMcuCommDevice::CMcuCommDevice() : CParserDevice("mcu", CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, kMcuCommItems) {
    AddField("temperature", 215, -999, 2550, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("fahrenheit", 0, 0, 1, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("usbstate", 1, 0, 7, {WPARAM_CARUSB_STATE});
    AddField("usbdevice", 1, 0, 2, {WPARAM_CARUSB_STATE});
    AddField("usbtrack", 1, 1, kCarTitles, {WPARAM_CARUSB_PLAYINFO});
    AddField("usbtime", 0, 0, kCarTitleSeconds, {WPARAM_CARUSB_PLAYTIME});
    AddField("usbkeys", 0x1FFFF, 0, 0x1FFFF, {WPARAM_CARUSB_KEYSHOW});
    // The climate: on, mode 1 (detail 3), 22.5, 23.0 and 21.5 degrees Celsius, level 3.
    AddField("airpower", 1, 0, 1, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airmode", 1, 0, 255, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp1", 225, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp2", 230, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp3", 215, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airunit", 0, 0, 1, {WPARAM_MCUCOMM_AIRINFO, WPARAM_MCUCOMM_UINTTEMP});
    AddField("airlevel", 3, 0, kAirLevels, {WPARAM_MCUCOMM_AIRINFO});
}

IUnknown* CMcuCommDevice::NewParser() { return NewParserOf<CMcuCommParser>(*this); }

void CMcuCommDevice::CarKey(UINT uKey) {
    long long track = Field("usbtrack"), state = Field("usbstate");
    std::string why;
    if (uKey == 1 || uKey == 2) {
        SetField("usbtime", 0, why);
        SetField("usbtrack", (track + (uKey == 2 ? 0 : kCarTitles - 2)) % kCarTitles + 1, why);
    } else if (uKey == 3) {
        SetField("usbstate", state == 1 ? 2 : 1, why);
    }
}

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
        for (int key = 0; key < CARMEDIA_KEYS; ++key) keys.byKeys[key] = (Field("usbkeys") >> key) & 1;
        item = KVTItem::Record(keys);
        return true;
    }
    case WPARAM_MCUCOMM_AIRINFO: {
        AIRSYSTEMSTU air = {};
        air.nPower = static_cast<int32_t>(Field("airpower"));
        air.nAC = 1;
        air.nMode = static_cast<int32_t>(Field("airmode"));
        air.nModeDetail = 3;
        air.fTemp1 = static_cast<float>(Field("airtemp1")) / 10.0f;
        air.fTemp2 = static_cast<float>(Field("airtemp2")) / 10.0f;
        air.fTemp3 = static_cast<float>(Field("airtemp3")) / 10.0f;
        air.nFahrenheit = static_cast<int32_t>(Field("airunit"));
        air.nLevel1Max = kAirLevels;
        air.nLevel1 = static_cast<int32_t>(Field("airlevel"));
        air.byLevel2Max = kAirLevels;
        air.byLevel2 = 2;
        air.byAuto = 2;
        air.byDual = 1;
        air.byIndicatorC = air.byIndicatorE = 1;
        air.nIndicatorB = 1;
        item = KVTItem::Record(air);
        return true;
    }
    case WPARAM_MCUCOMM_UINTTEMP:
        item = KVTItem::Value(static_cast<LPARAM>(Field("airunit")));
        return true;
    case WPARAM_MCUCOMM_TIPINIT:
        item = KVTItem::Value(1);
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeMcuCommDevice() { return std::make_shared<CMcuCommDevice>(); }
