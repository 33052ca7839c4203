#include "ParserDevices.h"

#include "KVTBluetoothDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"
#include "KVTControllerUpdateDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTRearSeatDouble.h"
#include "KVTSetAudioDouble.h"
#include "KVTWifiDouble.h"

namespace {

// A parser object of a device: the typed double records every call; Ask
// has the device answer an item, while the device lives.
template <class Double>
class CDeviceParser : public Double {
public:
    explicit CDeviceParser(std::weak_ptr<CParserDevice> device) : m_device(std::move(device)) {}

protected:
    void Ask(UINT code) {
        if (std::shared_ptr<CParserDevice> device = m_device.lock()) device->Request(code);
    }
    void Set(const char* field, long long value) {
        std::string why;
        std::shared_ptr<CParserDevice> device = m_device.lock();
        if (device && !device->SetField(field, value, why))
            NKDbgPrintfW(u"KVTHost: device %S: %S\r\n", device->Name().c_str(), why.c_str());
    }

private:
    std::weak_ptr<CParserDevice> m_device;
};

class CAudioParser final : public CDeviceParser<CKVTSetAudioDouble> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTSetAudioDouble::RequestInfo(uCode, uParam);
        if (uCode == WPARAM_AUDIO_ALLITEMS)
            for (UINT code : {WPARAM_AUDIO_ALLATBU, WPARAM_AUDIO_VOLUME}) Ask(code);
        else
            Ask(uCode);
        return S_OK;
    }
    // The volume is the setting the device keeps.
    HRESULT SetValue(UINT uSetting, int nValue) override {
        CKVTSetAudioDouble::SetValue(uSetting, nValue);
        if (uSetting == WPARAM_AUDIO_VOLUME) Set("volume", nValue);
        return S_OK;
    }
};

// Parsers that ask their device for every code requested of them, with or
// without a parameter.
template <class Double>
class CAskingParser final : public CDeviceParser<Double> {
public:
    using CDeviceParser<Double>::CDeviceParser;
    HRESULT RequestInfo(UINT uCode) override {
        Double::RequestInfo(uCode);
        this->Ask(uCode);
        return S_OK;
    }
};

template <class Double>
class CAskingParamParser final : public CDeviceParser<Double> {
public:
    using CDeviceParser<Double>::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        Double::RequestInfo(uCode, uParam);
        this->Ask(uCode);
        return S_OK;
    }
};

using CBluetoothParser = CAskingParser<CKVTBluetoothDouble>;
using CMcuCommParser = CAskingParser<CKVTMcuCommDouble>;
using CCarBtParser = CAskingParamParser<CKVTCarBtDouble>;
using CWifiParser = CAskingParamParser<CKVTWifiDouble>;
using CRearSeatParser = CAskingParser<CKVTRearSeatDouble>;
using CMcuUpdateParser = CAskingParser<CKVTControllerUpdateDouble>;

template <class Parser>
IUnknown* NewParserOf(CParserDevice& device) {
    return static_cast<IKVTEventSource*>(new Parser(device.weak_from_this()));
}

BYTE Byte(long long value) { return static_cast<BYTE>(value); }

}  // namespace

CAudioDevice::CAudioDevice() : CParserDevice("audio", CLSID_KVTSetAudio, WM_KVTSETAUDIOINFO, kSetAudioItems) {
    AddField("volume", 12, 0, 255, {WPARAM_AUDIO_VOLUME});
    AddField("maxvolume", 40, 0, 255, {WPARAM_AUDIO_ALLATBU});
}

IUnknown* CAudioDevice::NewParser() { return NewParserOf<CAudioParser>(*this); }

bool CAudioDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_AUDIO_VOLUME:
        item = KVTItem::Value(static_cast<LPARAM>(Field("volume")));
        return true;
    case WPARAM_AUDIO_ALLATBU: {
        STAUDIOATBU capabilities = {};
        capabilities.byLevel6Max = 14;
        capabilities.byLevelMax = 14;
        capabilities.byVolumeMax = Byte(Field("maxvolume"));
        capabilities.byLevel3Max = 14;
        item = KVTItem::Record(capabilities);
        return true;
    }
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

IUnknown* CBluetoothDevice::NewParser() { return NewParserOf<CBluetoothParser>(*this); }

bool CBluetoothDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_BT_STATE         ? "state"
                        : code == WPARAM_BT_PHONELEVELA ? "level"
                        : code == WPARAM_BT_PHONELEVELB ? "level2"
                                                        : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

CMcuCommDevice::CMcuCommDevice() : CParserDevice("mcu", CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, kMcuCommItems) {
    AddField("temperature", 215, -999, 2550, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("fahrenheit", 0, 0, 1, {WPARAM_MCUCOMM_OUTTEMP});
}

IUnknown* CMcuCommDevice::NewParser() { return NewParserOf<CMcuCommParser>(*this); }

bool CMcuCommDevice::Answer(UINT code, KVTItem& item) {
    if (code != WPARAM_MCUCOMM_OUTTEMP) return false;
    MCUOUTTEMPINFO temperature = {};
    temperature.fTemperature = static_cast<float>(Field("temperature")) / 10.0f;
    temperature.bFahrenheit = static_cast<int32_t>(Field("fahrenheit"));
    item = KVTItem::Record(temperature);
    return true;
}

CCarBtDevice::CCarBtDevice() : CParserDevice("carphone", CLSID_KVTCarBt, WM_KVTCARBTINFO, kCarBtItems) {
    AddField("link", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("state", 0, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levela", 5, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levelb", 4, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
}

IUnknown* CCarBtDevice::NewParser() { return NewParserOf<CCarBtParser>(*this); }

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
