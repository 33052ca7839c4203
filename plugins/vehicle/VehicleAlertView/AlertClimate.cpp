// The climate tips: the full tip and the single-setting tips (kinds 2, 8-12)
// take their images from the page's skin by number; the bars along the
// bottom (kinds 3 and 4) from their layout's skin, by the image ids of the
// control's own layout entry.
#include <algorithm>
#include <iterator>

#include "KVTClimate.h"
#include "KVTCtrlHelpers.h"
#include "VehicleAlertView.h"

using climate::TempKind;

namespace {

// The full tip and the single-setting tips.
constexpr UINT kAcText = 0xC016, kFanSlider = 0xC019, kTempText = 0xC01C, kTempSign = 0xC01E, kTempSign2 = 0xC01F;
constexpr UINT kModeIcon = 0xC017, kModeIcon2 = 0xC053, kFanIcon = 0xC04B, kModeText = 0xC041, kSetText = 0xC042;
constexpr UINT kDriverTemp = 0xC044, kPassengerTemp = 0xC047;
constexpr UINT kPowerBox = 0xC051;
// The bars.
constexpr UINT kBarAc = 0xC081, kBarMode = 0xC082, kBarFan = 0xC08A, kBarDriverTemp = 0xC08B;
constexpr UINT kBarPassengerTemp = 0xC08C, kBarAuto = 0xC08D, kBarDual = 0xC08E, kBarMax = 0xC08F;
constexpr UINT kBarHidden = 0xC088, kBarIndicator = 0xC089;
constexpr UINT kWideFanIcon = 0xC090, kWideFanText = 0xC091, kWideFanSlider = 0xC092;

constexpr LPCWSTR kAirSetTexts = u"AirSet.lng";
constexpr LPCWSTR kBarLayout = u"AirSysOverlayView2.xml";
constexpr LPCWSTR kWideBarLayout = u"AirSysOverlayView3.xml";

// Images of the page's skin.
constexpr int kFanIcons = 16;  // 16-23: fan levels 0-7
constexpr int kFanIconLevels = 7;
constexpr int kSliderImages[] = {54, 55}, kSliderOffImages[] = {56, 57};
// A fan level the bars draw with their first image.
constexpr int kSpecialLevel = 15;
constexpr int kNoImage = 10000;

// "AirSet.lng"'s mode texts by the record's selector 0-8 (11 is not used).
constexpr int kModeTexts[] = {5, 6, 7, 8, 9, 10, 12, 13, 14};
constexpr int kSetTextIndex = 0;

// A temperature's text as the climate tip and the single-setting tips show
// it: the number (one decimal in Celsius, none in Fahrenheit), LOW, HIGH or
// "--"; with bSign the unit sign follows the number and "--".
CKVTString TempText(float fValue, bool bCelsius, const CKVTString& sign, bool bSign) {
    CKVTString text;
    switch (climate::KindOf(fValue, bCelsius)) {
    case TempKind::Number: text.Format(bCelsius ? u"%0.1f" : u"%0.0f", static_cast<double>(fValue)); break;
    case TempKind::Low: return CKVTString(u"LOW");
    case TempKind::High: return CKVTString(u"HIGH");
    default: text = u"--"; break;
    }
    if (bSign) text += sign;
    return text;
}

// A temperature's text on a bar: "OFF" while off or without a value, else the
// number with its sign, LOW, HIGH, or " " for any other code.
CKVTString BarTempText(float fValue, bool bCelsius, bool bOn, const CKVTString& sign) {
    const TempKind kind = climate::KindOf(fValue, bCelsius);
    if (!bOn || kind == TempKind::None) return CKVTString(u"OFF");
    if (kind == TempKind::Other) return CKVTString(u" ");
    return TempText(fValue, bCelsius, sign, true);
}

}  // namespace

bool CKVTVehicleAlertView::OnAirInfo(LPARAM lParam) {
    const AIRSYSTEMSTU& air = *reinterpret_cast<const AIRSYSTEMSTU*>(lParam);
    // Each filler once, for the first position that shows one of its kinds.
    bool bBar = false, bWideBar = false, bTip = false;
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        if (!m_iTipShow[pos]) continue;
        const BYTE byKind = m_byTipType[pos];
        if (byKind == 3 && !bBar) {
            bBar = true;
            OnAir2SystemInfo(air, 0);
        } else if (byKind == 4 && !bWideBar) {
            bWideBar = true;
            OnAir2SystemInfo(air, 1);
        } else if ((byKind == 2 || (byKind >= 8 && byKind <= 12)) && !bTip) {
            bTip = true;
            OnAirSystemInfo(air);
        }
    }
    return true;
}

void CKVTVehicleAlertView::OnAirSystemInfo(const AIRSYSTEMSTU& air) {
    const bool bOn = air.nPower != 0;
    const bool bCelsius = air.nFahrenheit == 0;
    kvtpage::SetCtrlWindowText(*this, kAcText, air.nAC ? u"AC ON" : u"AC OFF");
    m_strTempUnit = climate::UnitSign(!bCelsius);
    kvtpage::SetCtrlWindowText(*this, kTempSign2, m_strTempUnit);
    kvtpage::SetCtrlWindowText(*this, kTempSign, m_strTempUnit);

    const TempKind kind = climate::KindOf(air.fTemp1, bCelsius);
    const bool bHasTemp = kvtpage::SetCtrlWindowText(*this, kTempText, TempText(air.fTemp1, bCelsius, m_strTempUnit, false));
    kvtpage::ShowCtrl(*this, kTempSign, !bHasTemp || (kind != TempKind::Low && kind != TempKind::High));
    kvtpage::SetCtrlWindowText(*this, kDriverTemp, TempText(air.fTemp2, bCelsius, m_strTempUnit, true));
    kvtpage::SetCtrlWindowText(*this, kPassengerTemp, TempText(air.fTemp3, bCelsius, m_strTempUnit, true));

    // The fan: the slider only shows the level; the icon stops at level 7
    // (and at 0 for a level below it).
    kvtpage::EnableCtrl(*this, kFanSlider, false);
    if (air.nLevel1Max > 0) {
        kvtpage::SetCtrlImages(*this, kFanSlider, {std::begin(kSliderImages), std::end(kSliderImages)});
        kvtpage::SendCtrlCmd(*this, kFanSlider, SLDCMD_SETRANGE, 0, air.nLevel1Max);
    } else {
        kvtpage::SetCtrlImages(*this, kFanSlider, {std::begin(kSliderOffImages), std::end(kSliderOffImages)});
    }
    kvtpage::SendCtrlCmd(*this, kFanSlider, SLDCMD_SETPOS, static_cast<WPARAM>(air.nLevel1), 0);
    kvtpage::SetCtrlImages(*this, kFanIcon, {kFanIcons + std::clamp(air.nLevel1, 0, kFanIconLevels)});

    int nModeImage = 34, nModeImage2 = 32;
    switch (air.nMode) {
    case 0: nModeImage = 53, nModeImage2 = 51; break;
    case 2: nModeImage = 63, nModeImage2 = 33; break;
    case 3:
    case 255: nModeImage = 64, nModeImage2 = 33; break;
    default: break;
    }
    kvtpage::SetCtrlImages(*this, kModeIcon, {nModeImage});
    kvtpage::SetCtrlImages(*this, kModeIcon2, {nModeImage2});

    // The check boxes show the car's states and take no touch (as the fan
    // slider); the power box stays visible and toggles only as the car says.
    kvtpage::SendCtrlCmd(*this, kPowerBox, CHKCMD_TOGGLE, 0);
    kvtpage::SendCtrlCmd(*this, kPowerBox, CHKCMD_SETCHECK, bOn ? 1 : 0);
    kvtpage::EnableCtrl(*this, kPowerBox, false);
    const struct {
        UINT uCtrl;
        bool bChecked;
    } boxes[] = {
        {0xC04E, air.byIndicatorD != 0},
        {0xC050, air.byIndicatorC != 0 || air.byIndicatorF != 0},
        {0xC04F, air.byIndicatorE != 0},
        {0xC052, air.nMax != 0},
        {0xC054, air.nIndicatorA != 0 || air.nMax != 0},
    };
    for (const auto& box : boxes) {
        kvtpage::ShowCtrl(*this, box.uCtrl, bOn);
        kvtpage::EnableCtrl(*this, box.uCtrl, false);
        kvtpage::SendCtrlCmd(*this, box.uCtrl, CHKCMD_SETCHECK, box.bChecked ? 1 : 0);
    }

    if (air.byModeText < std::size(kModeTexts))
        kvtpage::SetCtrlLanguageText(*this, kModeText, kModeTexts[air.byModeText], kAirSetTexts);
    else
        kvtpage::SetCtrlWindowText(*this, kModeText, u" ");
    kvtpage::SetCtrlLanguageText(*this, kSetText, kSetTextIndex, kAirSetTexts);
}

void CKVTVehicleAlertView::OnAir2SystemInfo(const AIRSYSTEMSTU& air, BYTE bWide) {
    const bool bOn = air.nPower != 0;
    const bool bCelsius = air.nFahrenheit == 0;
    const LPCWSTR lpszLayout = bWide ? kWideBarLayout : kBarLayout;
    const std::u16string skin = TipSkin(lpszLayout);
    // An image of the bar's skin; an id outside the entry's list is never read.
    auto setImage = [&](UINT uCtrl, int nImage) { kvtpage::SetCtrlImages(*this, uCtrl, {nImage}, skin.c_str()); };
    std::vector<int> ids;

    kvtpage::ShowCtrl(*this, kBarAc, bOn && air.nAC);
    kvtpage::ShowCtrl(*this, kBarDual, bOn && air.byDual);
    int nAuto = kNoImage;
    if (bOn && TipEntryImages(lpszLayout, kBarAuto, ids) && ids.size() >= 3 && air.byAuto >= 1 && air.byAuto <= 3)
        nAuto = ids[air.byAuto - 1];
    setImage(kBarAuto, nAuto);
    kvtpage::ShowCtrl(*this, kBarMax, bOn && air.nMax);

    m_strTempUnit = climate::UnitSign(!bCelsius);
    kvtpage::SetCtrlWindowText(*this, kBarDriverTemp, BarTempText(air.fTemp2, bCelsius, bOn, m_strTempUnit));
    kvtpage::SetCtrlWindowText(*this, kBarPassengerTemp, BarTempText(air.fTemp3, bCelsius, bOn, m_strTempUnit));

    const int nLevel = air.nLevel1;
    if (!bWide) {
        // The fan icon: the first image for the special level, else one per
        // level after it, the last for every higher level; the second while
        // off. An empty list or a negative level keeps the image.
        if (TipEntryImages(lpszLayout, kBarFan, ids) && !ids.empty()) {
            const int nCount = static_cast<int>(ids.size());
            if (!bOn) {
                if (nCount >= 2) setImage(kBarFan, ids[1]);
            } else if (nLevel == kSpecialLevel) {
                setImage(kBarFan, ids[0]);
            } else if (nLevel >= 0) {
                setImage(kBarFan, ids[std::min(nLevel + 1, nCount - 1)]);
            }
        }
    } else if (!bOn || nLevel == kSpecialLevel) {
        kvtpage::ShowCtrl(*this, kWideFanSlider, false);
        kvtpage::SetCtrlWindowText(*this, kWideFanText, u"");
        const size_t nImage = bOn ? 1 : 0;
        if (TipEntryImages(lpszLayout, kWideFanIcon, ids) && ids.size() > nImage) setImage(kWideFanIcon, ids[nImage]);
        if (bOn) kvtpage::ShowCtrl(*this, kWideFanIcon, true);
    } else {
        if (TipEntryImages(lpszLayout, kWideFanIcon, ids)) {
            if (!ids.empty()) setImage(kWideFanIcon, ids[0]);
            kvtpage::ShowCtrl(*this, kWideFanIcon, true);
        }
        kvtpage::EnableCtrl(*this, kWideFanSlider, false);
        kvtpage::ShowCtrl(*this, kWideFanSlider, true);
        kvtpage::SendCtrlCmd(*this, kWideFanSlider, SLDCMD_SETRANGE, 0, air.nLevel1Max);
        kvtpage::SendCtrlCmd(*this, kWideFanSlider, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nLevel), 0);
        CKVTString text;
        text.Format(u"%d", nLevel);
        kvtpage::SetCtrlWindowText(*this, kWideFanText, text);
    }

    // The air mode: the first image while off, for an unknown mode, or when the
    // entry has fewer than three; an empty entry keeps the image.
    if (TipEntryImages(lpszLayout, kBarMode, ids) && !ids.empty()) {
        size_t nImage = 0;
        if (ids.size() >= 3 && bOn && air.nMode >= 0 && air.nMode <= 2) nImage = static_cast<size_t>(air.nMode) + 1;
        if (nImage < ids.size()) setImage(kBarMode, ids[nImage]);
    }

    kvtpage::ShowCtrl(*this, kBarHidden, false);
    kvtpage::ShowCtrl(*this, kBarIndicator, bOn && air.nIndicatorA);
    const bool bAirflow = air.byAirflow71 != 0;
    const struct {
        UINT uCtrl;
        bool bShown;
    } airflow[] = {
        {0xC084, air.byIndicatorC && !bAirflow},
        {0xC087, (air.byIndicatorF || air.byIndicatorC) && !bAirflow},
        {0xC085, air.byIndicatorD && !bAirflow},
        {0xC086, air.byIndicatorE && !bAirflow},
        {0xC093, bAirflow},
    };
    for (const auto& icon : airflow) kvtpage::ShowCtrl(*this, icon.uCtrl, bOn && icon.bShown);
}
