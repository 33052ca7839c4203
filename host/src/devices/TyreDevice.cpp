// The tyre-pressure parser's simulated device (WM_KVTTIREPRESINFO, "tyre"):
// four tyres (pres1-pres4 in kPa, hundredths of a bar, temp1-temp4 in
// degrees), the limits (highpres, lowpres in kPa, presunit, hightemp),
// the warning kind, a sensor id per tyre (id1-id5; the tyre to mark, code 9,
// is the one whose id was answered last) and the assist state. It
// answers each request at the next pump, every pressure in the unit chosen
// (bar, psi or kPa, converted from the kPa it keeps); the pages' parser keys
// change the limits (1-4 high and low plus and minus by a step the unit
// shows: 0.1 bar, 1 psi, 10 kPa; 5 the next unit, 6 and 7 the temperature
// limit plus and minus), report a tyre's id (10-14), learn (20), exchange
// (21) and switch the assist function (22), each followed by its page's
// result: kind 0, or 1 for a limit that would leave its range or pass the
// other limit (the high one stays above the low one).
// The pairing page's digit keys choose a hexadecimal digit of the id shown
// (15-18, from the most significant; the last one until one is chosen; the
// id reported anew) and "Digit +1" (19) raises it by one, F round to 0, the
// id reported anew.
#include <cmath>

#include "DeviceParser.h"
#include "KVTTirePresDouble.h"

namespace {

class CTyreDevice final : public CParserDevice {
public:
    CTyreDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    // A pressure limit a step of the unit chosen up (+1) or down (-1); the
    // result kind of the page's code sent.
    void StepPressure(const char* field, int direction);
    // Adds the step to a field; the result kind of the page's code sent.
    void Step(const char* field, long long step, UINT uResultCode);
    // A pressure kept in kPa, in the unit chosen.
    float InUnit(long long kPa) const;
    void Result(UINT uResultCode, LPARAM lKind) { Announce(uResultCode, KVTItem::Value(lKind)); }
    // The chosen digit of the id shown, one up.
    void RaiseDigit();

    int m_nLastIdTyre = 1;  // the tyre whose id was answered last: the one the pairing page edits
    int m_nDigit = 3;       // the digit of its id the pairing page edits, 0 the most significant
};

class CTyreParser final : public CKeyParser<CKVTTirePresDouble, CTyreDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTTirePresDouble::RequestInfo(uCode, uParam);
        Ask(uCode);
        return S_OK;
    }
};

const long long kPresMax = 9999, kTempMin = -40, kTempMax = 200;
const UINT kFirstDigitKey = 15, kLastDigitKey = 18, kRaiseDigitKey = 19;
// The pressure units by their code: the text, the kPa in one of them, and
// the step a limit's key moves it by, in that unit (as the page shows it:
// bar and kPa with a decimal, psi whole).
struct PresUnitRow {
    LPCWSTR text;
    double kPa;
    double step;
};
const PresUnitRow kPresUnits[] = {{u"bar", 100.0, 0.1}, {u"psi", 6.894757, 1.0}, {u"kPa", 1.0, 10.0}};
const long long kPresUnitCount = 3;

CTyreDevice::CTyreDevice() : CParserDevice("tyre", CLSID_KVTTirePresParser, WM_KVTTIREPRESINFO, kTirePresItems) {
    const long long pressures[] = {230, 232, 228, 231}, temperatures[] = {31, 32, 30, 33};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        AddField("pres" + n, pressures[i], 0, kPresMax, {WPARAM_TIRE_ALLINFO});
        AddField("temp" + n, temperatures[i], kTempMin, kTempMax, {WPARAM_TIRE_ALLINFO});
    }
    AddField("highpres", 300, 0, kPresMax, {WPARAM_TIRE_PRESLIMIT, WPARAM_TIRE_ALLINFO});
    AddField("lowpres", 180, 0, kPresMax, {WPARAM_TIRE_PRESLIMIT, WPARAM_TIRE_ALLINFO});
    AddField("presunit", 0, 0, kPresUnitCount - 1, {WPARAM_TIRE_PRESLIMIT, WPARAM_TIRE_ALLINFO});
    AddField("hightemp", 80, kTempMin, kTempMax, {WPARAM_TIRE_TEMPLIMIT, WPARAM_TIRE_ALLINFO});
    AddField("warning", 0, 0, 255, {WPARAM_TIRE_WARNING});
    const long long ids[] = {0x1A2B, 0x3C4D, 0x5E6F, 0x7081, 0};
    for (int i = 0; i < 5; ++i)
        AddField("id" + std::to_string(i + 1), ids[i], 0, 0xFFFF, {static_cast<UINT>(WPARAM_TIRE_SENSORID1 + i)});
    AddField("assist", 0, 0, 1, {WPARAM_TIRE_ASSISTSTATE});
}

IUnknown* CTyreDevice::NewParser() { return NewParserOf<CTyreParser>(*this); }

void CTyreDevice::Step(const char* field, long long step, UINT uResultCode) {
    std::string why;
    Result(uResultCode, SetField(field, Field(field) + step, why) ? 0 : 1);
}

float CTyreDevice::InUnit(long long kPa) const {
    return static_cast<float>(static_cast<double>(kPa) / kPresUnits[Field("presunit")].kPa);
}

void CTyreDevice::StepPressure(const char* field, int direction) {
    // The value as the unit shows it, a step on, back in kPa: each step
    // moves the number a person reads by one.
    const PresUnitRow& unit = kPresUnits[Field("presunit")];
    const double shown = std::round(static_cast<double>(Field(field)) / unit.kPa / unit.step);
    const long long kPa = std::llround((shown + direction) * unit.step * unit.kPa);
    const bool high = std::string(field) == "highpres";
    const bool apart = high ? kPa > Field("lowpres") : kPa < Field("highpres");
    std::string why;
    Result(WPARAM_TIRE_PRESRESULT, apart && SetField(field, kPa, why) ? 0 : 1);
}

void CTyreDevice::RaiseDigit() {
    const std::string field = "id" + std::to_string(m_nLastIdTyre);
    const int shift = 4 * (3 - m_nDigit);
    const long long id = Field(field), digit = (id >> shift) & 0xF;
    SetOrSay(*this, field.c_str(), (id & ~(0xFLL << shift)) | ((digit + 1) & 0xF) << shift);
}

void CTyreDevice::Key(UINT uKey) {
    if (uKey >= kFirstDigitKey && uKey <= kLastDigitKey) {
        m_nDigit = static_cast<int>(uKey - kFirstDigitKey);
        Request(WPARAM_TIRE_SENSORID1 + static_cast<UINT>(m_nLastIdTyre) - 1);  // the id edited, reported anew
        return;
    }
    switch (uKey) {
    case 1: return StepPressure("highpres", 1);
    case 2: return StepPressure("highpres", -1);
    case 3: return StepPressure("lowpres", 1);
    case 4: return StepPressure("lowpres", -1);
    case 5:
        SetOrSay(*this, "presunit", (Field("presunit") + 1) % kPresUnitCount);
        return Result(WPARAM_TIRE_PRESRESULT, 0);
    case 6: return Step("hightemp", 1, WPARAM_TIRE_TEMPRESULT);
    case 7: return Step("hightemp", -1, WPARAM_TIRE_TEMPRESULT);
    case 20: return Result(WPARAM_TIRE_PAIRRESULT, 0);
    case 21: return Result(WPARAM_TIRE_CHANGERESULT, 0);
    case 22:
        SetOrSay(*this, "assist", !Field("assist"));
        return Result(WPARAM_TIRE_ASSISTRESULT, 0);
    case kRaiseDigitKey: return RaiseDigit();
    default:
        if (uKey >= 10 && uKey <= 14) Request(WPARAM_TIRE_SENSORID1 + uKey - 10);
    }
}

bool CTyreDevice::Answer(UINT code, KVTItem& item) {
    TIREPRESLIMIT pres = {};
    pres.fHighLimit = InUnit(Field("highpres"));
    pres.fLowLimit = InUnit(Field("lowpres"));
    pres.byUnit = Byte(Field("presunit"));
    CopyText(pres.szUnit, kPresUnits[Field("presunit")].text);
    TIRETEMPLIMIT temp = {};
    temp.nHighLimit = static_cast<int32_t>(Field("hightemp"));
    CopyText(temp.szUnit, u"\u2103");
    switch (code) {
    case WPARAM_TIRE_PRESLIMIT:
        item = KVTItem::Record(pres);
        return true;
    case WPARAM_TIRE_TEMPLIMIT:
        item = KVTItem::Record(temp);
        return true;
    case WPARAM_TIRE_ALLINFO: {
        CURALLTIREINFO info = {};
        info.presLimit = pres;
        info.tempLimit = temp;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            info.tires[i].fPressure = InUnit(Field("pres" + n));
            info.tires[i].nTemperature = static_cast<int32_t>(Field("temp" + n));
        }
        info.byWarning = Byte(Field("warning"));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_TIRE_ASSISTSTATE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("assist")));
        return true;
    case WPARAM_TIRE_WARNING:
        item = KVTItem::Value(static_cast<LPARAM>(Field("warning")));
        return true;
    case WPARAM_TIRE_SENSORRESET:
        item = KVTItem::Value(m_nLastIdTyre);  // the tyre whose id the digits show
        return true;
    default:
        if (code >= WPARAM_TIRE_SENSORID1 && code <= WPARAM_TIRE_SENSORID5) {
            m_nLastIdTyre = static_cast<int>(code - WPARAM_TIRE_SENSORID1) + 1;
            item = KVTItem::Value(static_cast<LPARAM>(Field("id" + std::to_string(m_nLastIdTyre))));
            return true;
        }
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeTyreDevice() { return std::make_shared<CTyreDevice>(); }
