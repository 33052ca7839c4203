// The climate pages: climate information (sub page 25, from the
// microcontroller's climate record) and climate control (sub page 6, from the
// vehicle-settings parser's record, with a small panel of two images).
#include <cmath>
#include <cstring>
#include <iterator>

#include "CanBusInfoPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTClimate.h"
#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"

using climate::TempKind;

namespace {

// Climate information's controls.
constexpr UINT kAirAc = 0xC151;
constexpr UINT kAirTemp2 = 0xC153, kAirUnit2 = 0xC154;
constexpr UINT kAirTemp3 = 0xC155, kAirUnit3 = 0xC156;
constexpr UINT kAirTemp1 = 0xC157, kAirUnit1 = 0xC158;
constexpr UINT kAirMode = 0xC159;
constexpr UINT kAirLevel1 = 0xC15A, kAirLevel2 = 0xC15F;
constexpr UINT kAirMax = 0xC15C, kAirDual = 0xC15D, kAirAuto = 0xC15E;
constexpr UINT kAirAuto2 = 0xC166, kAirAuto3 = 0xC167;
// The mode icon's images; 1000 a mode's detail 3.
enum emAirModeImage { kModeOther = 2, kModeZero = 24, kModeTwo = 30, kModeOff = 31, kModeDetail3 = 1000 };
// The level bars' images: the bar and its thumb; the thumb's place empty while off.
constexpr int kLevelBar = 25, kLevelThumb = 26;
// Text 11 of "AirSet.lng": the caption of temperature 1.
constexpr int kTemp1Caption = 11;

// Climate control's controls and the panel's.
constexpr UINT kCondTemp1 = 0xC462, kCondTemp2 = 0xC463;
constexpr UINT kCondLevel = 0xC472;
constexpr UINT kPanelOpen = 0xC475;
constexpr UINT kPanelBackground = 0xC476, kPanelImage1 = 0xC477, kPanelImage2 = 0xC478, kPanelClose = 0xC479;
// The mode's images of 0xC46A, 0xC46B (one each) and 0xC46F (two), for modes 0-3.
constexpr UINT kCondMode1 = 0xC46A, kCondMode2 = 0xC46B, kCondMode3 = 0xC46F;
constexpr int kNoImage = 10000;
struct ModeImages {
    int nOne, nFirst, nSecond;
};
constexpr ModeImages kCondModes[] = {{kNoImage, 9, 8}, {17, 11, 10}, {18, 13, 12}, {19, 15, 14}};
// The code the temperature 252 (126.0 halved) stands for: the climate off.
constexpr float kCondOff = 252.0f;

const canbus::InfoPage kAirCondPage{0xC113, u"AirConditionPage.KSkin", u"AirCondition.Xml", u"CarAirCondition.lng",
                                    WPARAM_CANBUS_AIRCONDFUNS, WPARAM_CANBUS_AIRCONDINFO};

}  // namespace

// ---- Climate information (sub page 25).

class CKVTCanBusAirInfoPage : public CKVTCanBusBassPage {
public:
    CKVTCanBusAirInfoPage() {
        SetSkinPath(u"CanBusAirInfo.KSkin");
        SetXMLPath(u"AirInfoPage.Xml");
    }

    // The base's, its menu button, the level bars and pictures only show;
    // then the microcontroller's parser bound and asked.
    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(0xC102);
        climate::ShowOnly(*this);
        m_pIKVTMcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm);
        QueryCommInfo();
        return TRUE;
    }

    // The climate record, then the unit; nothing of the vehicle-settings parser.
    void QueryCommInfo() override {
        if (!m_pIKVTMcuComm) return;
        m_pIKVTMcuComm->RequestInfo(WPARAM_MCUCOMM_AIRINFO);
        m_pIKVTMcuComm->RequestInfo(WPARAM_MCUCOMM_UINTTEMP);
    }

    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_KVTMCUCOMMINFO && wParam == WPARAM_MCUCOMM_UINTTEMP) {
            for (UINT uCtrl : {kAirUnit1, kAirUnit2, kAirUnit3})
                kvtpage::SetCtrlWindowText(*this, uCtrl, climate::UnitSign(lParam != 0));
        } else if (uMsg == WM_KVTMCUCOMMINFO && wParam == WPARAM_MCUCOMM_AIRINFO && lParam) {
            AIRSYSTEMSTU air;
            std::memcpy(&air, reinterpret_cast<const void*>(lParam), sizeof(air));
            OnAirInfo(air);
        }
        return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
    }

private:
    void OnAirInfo(const AIRSYSTEMSTU& air) {
        const bool bOn = air.nPower != 0;
        kvtpage::SetCtrlWindowText(*this, kAirAc, bOn && air.nAC ? u"AC" : u"");
        kvtpage::SetCtrlWindowText(*this, kAirMax, bOn && air.nMax ? u"MAX" : u"");
        kvtpage::SetCtrlWindowText(*this, kAirDual, bOn && air.byDual ? u"DUAL" : u"");
        kvtpage::SetCtrlWindowText(*this, kAirAuto, bOn && air.byAuto ? u"AUTO" : u"");
        ShowCtrlById(kAirAuto2, bOn && air.byAuto == 2);
        ShowCtrlById(kAirAuto3, bOn && air.byAuto == 3);

        const bool bCelsius = air.nFahrenheit == 0;
        if (GetCtrl(kAirTemp1)) {
            const TempKind kind = climate::KindOf(air.fTemp1, bCelsius);
            const std::u16string caption = GetLanguageFileText(u"AirSet.lng", kTemp1Caption);
            CKVTString text;
            if (!bOn || kind == TempKind::None || kind == TempKind::Other)
                text = u" ";
            else if (kind == TempKind::Number)
                text.Format(bCelsius ? u"%s  %0.1f" : u"%s  %0.0f", caption.c_str(), static_cast<double>(air.fTemp1));
            else
                text.Format(u"%s  %s", caption.c_str(), kind == TempKind::Low ? u"LOW" : u"HIGH");
            kvtpage::SetCtrlWindowText(*this, kAirTemp1, text.GetBuffer());
            ShowCtrlById(kAirUnit1, bOn && kind == TempKind::Number);
        }
        ShowTemperature(kAirTemp2, kAirUnit2, air.fTemp2, bCelsius, bOn);
        ShowTemperature(kAirTemp3, kAirUnit3, air.fTemp3, bCelsius, bOn);

        ShowLevel(kAirLevel1, bOn, air.nLevel1Max, air.nLevel1);
        ShowLevel(kAirLevel2, bOn, air.byLevel2Max, air.byLevel2);

        int nMode = kModeOff;
        if (bOn) {
            switch (air.nMode) {
            case 2: nMode = kModeTwo; break;
            case 255: nMode = kModeOff; break;
            case 0: nMode = kModeZero; break;
            default: nMode = air.nModeDetail == 3 ? kModeDetail3 : kModeOther; break;
            }
        }
        kvtpage::SetCtrlImages(*this, kAirMode, {nMode});

        const struct {
            UINT uCtrl;
            int nOn;
        } indicators[] = {{0xC161, air.byIndicatorC}, {0xC164, air.byIndicatorF}, {0xC162, air.byIndicatorD},
                          {0xC163, air.byIndicatorE}, {0xC160, air.nIndicatorB},  {0xC165, air.nIndicatorA}};
        for (const auto& indicator : indicators) ShowCtrlById(indicator.uCtrl, bOn && indicator.nOn);
    }

    // Temperature 2 or 3 alone: " " without a value, "OFF" while off
    // (whatever else the value is), the number, LOW, HIGH, " " for another
    // value; its unit shown beside a number (and when the text control is
    // missing).
    void ShowTemperature(UINT uText, UINT uUnit, float fValue, bool bCelsius, bool bOn) {
        const TempKind kind = climate::KindOf(fValue, bCelsius);
        CKVTString text;
        bool bNumber = false;
        if (kind == TempKind::None) {
            text = u" ";
        } else if (!bOn) {
            text = u"OFF";
        } else if (kind == TempKind::Other) {
            text = u" ";
        } else if (kind == TempKind::Number) {
            text.Format(bCelsius ? u"%0.1f" : u"%0.0f", static_cast<double>(fValue));
            bNumber = true;
        } else {
            text = kind == TempKind::Low ? u"LOW" : u"HIGH";
        }
        const bool bHasText = kvtpage::SetCtrlWindowText(*this, uText, text.GetBuffer());
        ShowCtrlById(uUnit, bNumber || !bHasText);
    }

    // A level bar: range and position while on; its empty images while off,
    // range and position left.
    void ShowLevel(UINT uBar, bool bOn, int nMax, int nValue) {
        kvtpage::SetCtrlImages(*this, uBar, {kLevelBar, bOn ? kLevelThumb : kLevelBar});
        if (!bOn) return;
        kvtpage::SendCtrlCmd(*this, uBar, SLDCMD_SETRANGE, 0, nMax);
        kvtpage::SendCtrlCmd(*this, uBar, SLDCMD_SETPOS, static_cast<WPARAM>(nValue), 0);
    }
};

KVT_CANBUS_SUBPAGE(25, CKVTCanBusAirInfoPage)

// ---- Climate control (sub page 6).

class CKVTCarAirConditonPage : public CKVTCanBusInfoPage {
public:
    CKVTCarAirConditonPage() : CKVTCanBusInfoPage(kAirCondPage) {}

    // The base's, the level bar and the mode's two pictures only show, the
    // panel closed.
    BOOL InitPage() override {
        CKVTCanBusInfoPage::InitPage();
        for (UINT uCtrl : {kCondLevel, kCondMode1, kCondMode2}) kvtpage::EnableCtrl(*this, uCtrl, false);
        ShowExertTip(FALSE);
        return TRUE;
    }

    // The panel opened and closed; then the base's (keys to the parser).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND && wParam == kPanelOpen) ShowExertTip(TRUE);
        if (uMsg == WM_COMMAND && wParam == kPanelClose) ShowExertTip(FALSE);
        return CKVTCanBusInfoPage::DefWindowProcW(uMsg, wParam, lParam);
    }

    // The panel: its background (enabled) and its images and close button.
    void ShowExertTip(BOOL bShow) {
        ShowCtrlById(kPanelBackground, bShow);
        kvtpage::EnableCtrl(*this, kPanelBackground, true);
        for (UINT uCtrl : {kPanelImage1, kPanelImage2, kPanelClose}) ShowCtrlById(uCtrl, bShow);
    }

protected:
    void OnValues(const BYTE* pRecord) override {
        CARAIRCONDINFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        const LPCWSTR lpszUnit = climate::UnitSign(info.byFahrenheit != 0);
        kvtpage::SetCtrlWindowText(*this, kCondTemp1, TemperatureText(info.fTemp1, lpszUnit).GetBuffer());
        kvtpage::SetCtrlWindowText(*this, kCondTemp2, TemperatureText(info.fTemp2, lpszUnit).GetBuffer());

        const struct {
            UINT uCtrl;
            BYTE byOn;
        } shown[] = {{0xC466, info.byState[1]}, {0xC464, info.byState[0]}, {0xC465, info.byState[2]},
                     {0xC469, info.byShow21[2]}, {0xC467, info.byShow21[0]}, {0xC468, info.byShow21[1]}};
        for (const auto& s : shown) ShowCtrlById(s.uCtrl, s.byOn != 0);

        SetImagePair(0xC46C, info.byState[1], 37, 38);
        SetImagePair(0xC46D, info.byState[0], 39, 40);
        SetImagePair(0xC46E, info.byState[2], 41, 42);
        if (info.byMode < std::size(kCondModes)) {
            const ModeImages& mode = kCondModes[info.byMode];
            kvtpage::SetCtrlImages(*this, kCondMode1, {mode.nOne});
            kvtpage::SetCtrlImages(*this, kCondMode2, {mode.nOne});
            kvtpage::SetCtrlImages(*this, kCondMode3, {mode.nFirst, mode.nSecond});
        }
        kvtpage::SendCtrlCmd(*this, kCondLevel, SLDCMD_SETRANGE, 0, info.byLevelMax);
        kvtpage::SendCtrlCmd(*this, kCondLevel, SLDCMD_SETPOSNOW, info.byLevel, 0);
        SetImagePair(0xC473, info.byImage7, 30, 31);
        SetImagePair(0xC474, info.byImage8, 34, 35);
        SetImagePair(kPanelImage1, info.byPanel24[0], 28, 29);
        SetImagePair(kPanelImage2, info.byPanel24[1], 28, 29);
    }

private:
    // Image nOn (or nOff for 0), set twice.
    void SetImagePair(UINT uCtrl, BYTE byOn, int nOn, int nOff) {
        const int nImage = byOn ? nOn : nOff;
        kvtpage::SetCtrlImages(*this, uCtrl, {nImage, nImage});
    }

    // A temperature: its doubled value truncated names the codes (252 OFF,
    // 253 LOW, 254 HIGH, 255 none, also a whole 255), whatever the unit; else
    // the number and the unit. A value that is no finite number shows " ".
    static CKVTString TemperatureText(float fValue, LPCWSTR lpszUnit) {
        CKVTString text;
        if (!std::isfinite(fValue)) {
            text = u" ";
            return text;
        }
        const float fCode = std::fabs(std::trunc(fValue * 2.0f));
        const TempKind kind = climate::KindOf(fCode, false);
        if (fCode == kCondOff)
            text = u"OFF";
        else if (kind == TempKind::Low)
            text = u"LOW";
        else if (kind == TempKind::High)
            text = u"HIGH";
        else if (kind == TempKind::None || std::fabs(std::trunc(fValue)) == climate::kNoValue)
            text = u" ";
        else
            text.Format(u"%0.1f %s", static_cast<double>(fValue), lpszUnit);
        return text;
    }
};

KVT_CANBUS_SUBPAGE(6, CKVTCarAirConditonPage)
