// The sub pages' outline, the factory, and the three display pages: climate
// (sub pages 1 and 2), fuel and trip (3) and the car key (5).
#include <cstring>
#include <new>

#include "KVTClimate.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"
#include "KVTTripInfo.h"
#include "LegacyPages.h"

CKVTCanBusSubPage::~CKVTCanBusSubPage() { m_pIKVTMcuComm.Unbind(); }

BOOL CKVTCanBusSubPage::InitPage() {
    CKVTCanBusBassPage::InitPage();
    SetSkinPath(m_desc.lpszSkin);
    SetXMLPath(m_desc.lpszLayout);
    if (m_desc.lpszLanguage) SetLanguagePath(m_desc.lpszLanguage);
    CKVTPage::InitPage();
    for (UINT uCtrl : m_desc.unfilled) kvtpage::ShowCtrl(*this, uCtrl, false);
    HighLightOneBtn(m_desc.uMenuBtn);
    OnInit();
    // Asked a second time: the base steps asked already.
    QueryCommInfo();
    return TRUE;
}

void CKVTCanBusSubPage::QueryCommInfo() {
    CKVTCanBusBassPage::QueryCommInfo();
    for (UINT uCode : m_desc.codes) Request(uCode);
}

namespace legacy {

CKVTCanBusBassPage* MakeSubPage(UINT uSubPageID) {
    switch (uSubPageID) {
    case 1:
    case 2: return new (std::nothrow) CKVTCanBusAirInfoPage;
    case 3: return new (std::nothrow) CKVTCanBusOilInfoPage;
    case 4: return new (std::nothrow) CKVTCanBusConSysPage;
    case 5: return new (std::nothrow) CKVTCanBusCarKeyPage;
    case 6: return new (std::nothrow) CKVTCanBusWarnRecPage;
    case 7: return new (std::nothrow) CKVTCanBusStateInfoPage;
    default: return nullptr;
    }
}

}  // namespace legacy

// ---- Climate.

namespace {

enum : UINT {
    kAcText = 0xC151,
    kTempText = 0xC157,
    kTempUnit = 0xC158,
    kModeIcon = 0xC159,
    kLevelBar = 0xC15A,
    kModeDetailIcon = 0xC15B,
};
constexpr int kTempCaption = 1;  // of "AirSet.lng"

// The climate information layout's states, temperatures 2 and 3, second
// level bar and indicators are the newer page's.
const legacy::SubPageDesc kAirInfoPage{u"CanBusAirInfo.KSkin",
                                       u"AirInfoPage.Xml",
                                       nullptr,
                                       0xC102,
                                       {WPARAM_MCUCOMM_AIRINFO, WPARAM_MCUCOMM_UINTTEMP},
                                       {0xC15C, 0xC15D, 0xC15E, 0xC166, 0xC167, 0xC153, 0xC154, 0xC155, 0xC156, 0xC15F,
                                        0xC160, 0xC161, 0xC162, 0xC163, 0xC164, 0xC165}};

// The mode icon's image by mode; another mode, image 1.
int ModeImage(int nMode) {
    switch (nMode) {
    case 1: return 24;
    case 255: return 25;
    case 0: return 21;
    default: return 1;
    }
}

// The mode detail icon's image by detail; 0: the icon left as it is.
int ModeDetailImage(int nDetail) {
    static const int kImages[] = {3, 10, 5, 7, 0, 0, 19, 20, 26};
    return nDetail >= 0 && static_cast<size_t>(nDetail) < std::size(kImages) ? kImages[nDetail] : 0;
}

}  // namespace

CKVTCanBusAirInfoPage::CKVTCanBusAirInfoPage() : CKVTCanBusSubPage(kAirInfoPage) {}

// The level bar and the pictures only show. The unit beside the
// temperature, which the shared layout shows only with the newer page's
// number, stands here beside a number.
void CKVTCanBusAirInfoPage::OnInit() {
    climate::ShowOnly(*this);
    kvtpage::ShowCtrl(*this, kTempUnit, true);
}

LRESULT CKVTCanBusAirInfoPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO) {
        if (wParam == WPARAM_MCUCOMM_AIRINFO && lParam) {
            AIRSYSTEMSTU air;
            std::memcpy(&air, reinterpret_cast<const void*>(lParam), sizeof(air));
            OnAirInfo(air);
        } else if (wParam == WPARAM_MCUCOMM_UINTTEMP) {
            kvtpage::SetCtrlWindowText(*this, kTempUnit, climate::UnitSign(lParam != 0));
        }
    }
    return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTCanBusAirInfoPage::OnAirInfo(const AIRSYSTEMSTU& air) {
    kvtpage::SetCtrlWindowText(*this, kAcText, air.nAC ? u"ACC ON" : u"ACC OFF");
    // Whole degrees as received, with their unit; the LOW and HIGH codes by
    // name and the no-value code (or anything else that is no number) as
    // "--", without a unit, as the newer climate page reads them.
    CKVTString text;
    const std::u16string caption = GetLanguageFileText(u"AirSet.lng", kTempCaption);
    const climate::TempKind kind = climate::KindOf(air.fTemp1, air.nFahrenheit == 0);
    if (kind == climate::TempKind::Number)
        text.Format(u"%s  %0.0f", caption.c_str(), static_cast<double>(air.fTemp1));
    else if (kind == climate::TempKind::Low || kind == climate::TempKind::High)
        text.Format(u"%s  %s", caption.c_str(), kind == climate::TempKind::Low ? u"LOW" : u"HIGH");
    else
        text.Format(u"%s  --", caption.c_str());
    kvtpage::SetCtrlWindowText(*this, kTempText, text.GetBuffer());
    kvtpage::ShowCtrl(*this, kTempUnit, kind == climate::TempKind::Number);
    kvtpage::WithCtrl(*this, kLevelBar, [&](IKVTCtrlBase& bar) {
        if (air.nLevel1Max > 0) {
            bar.LoadImage(m_szSkinPath, 2, 22, 23);
            bar.BaseMsgEx(SLDCMD_SETRANGE, 0, air.nLevel1Max);
        } else {
            bar.LoadImage(m_szSkinPath, 2, 27, 28);
        }
        bar.BaseMsgEx(SLDCMD_SETPOS, static_cast<WPARAM>(air.nLevel1), 0);
    });
    kvtpage::SetCtrlImages(*this, kModeIcon, {ModeImage(air.nMode)});
    if (const int nImage = ModeDetailImage(air.nModeDetail)) kvtpage::SetCtrlImages(*this, kModeDetailIcon, {nImage});
}

// ---- Fuel and trip.

namespace {

// The fuel layout's speed and driving-time row is the newer page's.
const legacy::SubPageDesc kOilInfoPage{u"CanBusOilInfo.KSkin",
                                       u"OilInfoPage.Xml",
                                       nullptr,
                                       0xC103,
                                       {WPARAM_MCUCOMM_OILINFO, WPARAM_MCUCOMM_UINTMILE, WPARAM_MCUCOMM_UINTFUEL},
                                       {0xC18F, 0xC190, 0xC191, 0xC192, 0xC193, 0xC194}};

}  // namespace

CKVTCanBusOilInfoPage::CKVTCanBusOilInfoPage() : CKVTCanBusSubPage(kOilInfoPage) {}

LRESULT CKVTCanBusOilInfoPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO) {
        switch (wParam) {
        case WPARAM_MCUCOMM_UINTMILE:
            kvtvehicle::ShowTripUnit(*this, {0xC185, 0xC189, 0xC18C}, kvtvehicle::TripUnit::Distance, lParam);
            kvtvehicle::ShowTripUnit(*this, {0xC187, 0xC18A}, kvtvehicle::TripUnit::Speed, lParam);
            break;
        case WPARAM_MCUCOMM_UINTFUEL:
            kvtvehicle::ShowTripUnit(*this, {0xC186, 0xC188, 0xC18B}, kvtvehicle::TripUnit::Consumption, lParam);
            break;
        case WPARAM_MCUCOMM_OILINFO:
            if (lParam) {
                CAROILROADLICHENGINFO info;
                std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
                OnOilInfo(info);
            }
            break;
        default: break;
        }
    }
    return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTCanBusOilInfoPage::OnOilInfo(const CAROILROADLICHENGINFO& info) {
    kvtvehicle::CheckTripTab(*this, info.byTripMemory);
    // Values as they come: no value is taken for missing.
    ShowFloat(0xC178, info.fValue12);
    ShowInt(0xC177, info.nValue0);
    ShowFloat(0xC17D, info.fValue16);
    ShowFloat(0xC183, info.fValue20);
    ShowInt(0xC17C, info.nValue28);
    ShowInt(0xC182, info.nValue32);
    ShowInt(0xC17E, info.nValue4);
    ShowInt(0xC184, info.nValue8);
}

void CKVTCanBusOilInfoPage::ShowInt(UINT uCtrl, int nValue) {
    CKVTString text;
    text.Format(u"%d", nValue);
    kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
}

void CKVTCanBusOilInfoPage::ShowFloat(UINT uCtrl, float fValue) {
    CKVTString text;
    text.Format(u"%0.1f", static_cast<double>(fValue));
    kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
}

// ---- The car key: a picture, no data.

namespace {

const legacy::SubPageDesc kCarKeyPage{u"CanBusKey.KSkin", u"CarKeyPage.Xml", nullptr, 0xC105, {}};

}  // namespace

CKVTCanBusCarKeyPage::CKVTCanBusCarKeyPage() : CKVTCanBusSubPage(kCarKeyPage) {}
