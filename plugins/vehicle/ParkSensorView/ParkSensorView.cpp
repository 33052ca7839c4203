#include "ParkSensorView.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <new>
#include <string>

#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "RadarLayouts.h"

namespace {

const kvtpage::KeyOps<IKVTRadar> kRadarKeys{&IKVTRadar::OnKeyDown, &IKVTRadar::OnKeyHold, &IKVTRadar::OnKeyUp};

// The container and its one layout at a time, plug-in wide.
CKVTContainerPage<CKVTRadarBase> s_container(CKVTSubPages::kReplace);
CKVTHandOver s_handed(s_container);

CKVTPage* MakeLayout(UINT uSubPageID) {
    if (uSubPageID == 1) return new (std::nothrow) CParkSensorView();
    if (uSubPageID == 2) return new (std::nothrow) CKVTFTRadarPage();
    return nullptr;
}

// The container names no files: it has no controls.
const kvtpage::PageFiles kFiles{PAGEID_PARKSENSOR, nullptr, nullptr, nullptr};

const COLORREF kWhite = 0xFFFFFF, kFaultColour = 255, kActiveColour = 65280;
// The place of the moving car: x = 514 - 30 v for a near obstacle (steps 1-7
// and every negative level), else the rest place.
const int kCarNearX = 514, kCarStepX = 30, kCarRestX = 304, kCarY = 329, kCarWidth = 261, kCarHeight = 126;
const int kGaugeSteps = 7, kLowestBarStep = 2;

// A distance text as the unit composes it: in a buffer of 80 characters, so
// cut to 79.
std::u16string Compose(const WCHAR* lpszFormat, ...) {
    WCHAR szText[80];
    va_list args;
    va_start(args, lpszFormat);
    _vsnwprintf(szText, 80, lpszFormat, args);
    va_end(args);
    return szText;
}

// What a distance label shows; kvtpage::kNoColour keeps the label's colour.
struct DistanceText {
    std::u16string text;
    COLORREF colour;
};

void ShowDistanceText(CKVTPage& page, UINT uCtrlID, const DistanceText& shown) {
    kvtpage::WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) {
        if (shown.colour != kvtpage::kNoColour) c.SetTextColor(std::vector<COLORREF>{shown.colour});
        c.SetWindowText(shown.text.c_str());
    });
}

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_PARKSENSOR)

CKVTRadarBase::CKVTRadarBase() : CKVTRootPage(s_handed) { kvtpage::SetPageFiles(*this, kFiles); }

BOOL CKVTRadarBase::InitPage() {
    if (!m_radar) {
        if (!m_radar.Bind(this, KVT_RADAR_DLL, CLSID_KVTRadarParser, IID_IKVTRadar)) return FALSE;
        m_radar->QueryInterface(IID_IKVTRadarInfo, m_radarInfo.PutVoid());
    }
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTRadarBase::CloseRoot() { return s_container.CloseAndDelete(); }

LRESULT CKVTRadarBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) return PumpRadarKey(wParam, lParam);
    if (!IsRoot()) return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    CKVTPage* pLayout = s_container.SubPages().Shown();
    return pLayout ? pLayout->DefWindowProcW(uMsg, wParam, lParam) : 1;
}

LRESULT CKVTRadarBase::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot()) return s_container.SubPages().Forward(uMsg, wParam, lParam);
    if (uMsg == WM_KVTRADARINFO) OnRADARInfo(static_cast<UINT>(wParam), lParam);
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

BOOL CKVTRadarBase::ShowSubPage(UINT uSubPageID) {
    return s_container.SubPages().Show(*this, uSubPageID, MakeLayout);
}

LRESULT CKVTRadarBase::OnRADARInfo(UINT, LPARAM) { return 0; }

LRESULT CKVTRadarBase::PumpRadarKey(WPARAM wCtrlID, LPARAM lState) {
    // Keys, the host's included, go out only while the radar parser is bound.
    if (!m_radar || !GetPageCtrlKeyID(static_cast<UINT>(wCtrlID))) return 1;
    kvtpage::PumpKey(*this, wCtrlID, lState, m_radar.Get(), kRadarKeys);
    return 0;
}

void CKVTRadarBase::ShowDistances(const RADARINFO& info) {
    const int32_t* r = info.r;
    auto text = [this](int nIndex) { return GetLanguageFileText(nullptr, nIndex); };
    // A state's word after the end's word: ready (white), fault (red) or
    // active (green); another state shows nothing and keeps the colour.
    auto stateText = [&](const std::u16string& end, int32_t nState, int nActiveText) {
        const int nWord = nState == RADAR_STATE_READY   ? radar::kReadyText
                          : nState == RADAR_STATE_FAULT ? radar::kFaultText
                          : nState == RADAR_STATE_ACTIVE ? nActiveText
                                                          : -1;
        const COLORREF colour = nState == RADAR_STATE_READY   ? kWhite
                                : nState == RADAR_STATE_FAULT ? kFaultColour
                                                              : kActiveColour;
        if (nWord < 0) return DistanceText{u"", kvtpage::kNoColour};
        return DistanceText{Compose(u"%s %s", Compose(u" %s ", end.c_str()).c_str(), text(nWord).c_str()), colour};
    };

    DistanceText front{u"", kWhite};
    if (r[RADAR_FRONT_ACTIVE] && r[RADAR_FRONT_STATE] == RADAR_STATE_DISTANCE &&
        r[RADAR_FRONT_DISTANCE] != RADAR_NO_DISTANCE)
        front.text = Compose(u"  %s %.2fM  ", text(radar::kFrontWord).c_str(), r[RADAR_FRONT_DISTANCE] / 100.0);
    else if (r[RADAR_FRONT_ACTIVE] && r[RADAR_FRONT_STATE] != RADAR_STATE_DISTANCE)
        front = stateText(text(radar::kFrontWord), r[RADAR_FRONT_STATE], radar::kFrontActiveText);
    else if (!r[RADAR_REAR_ACTIVE] && r[RADAR_FRONT_STATE] != RADAR_STATE_BLANK)
        front.text = Compose(u" %s ", text(radar::kRadarOffText).c_str());
    ShowDistanceText(*this, radar::kFrontText, front);

    DistanceText rear{u"", kWhite};
    if (r[RADAR_REAR_ACTIVE] && r[RADAR_REAR_DISTANCE] != RADAR_NO_DISTANCE &&
        r[RADAR_REAR_STATE] == RADAR_STATE_DISTANCE)
        rear.text = Compose(u" %s %.2fM  ", text(radar::kRearWord).c_str(), r[RADAR_REAR_DISTANCE] / 100.0);
    else if (r[RADAR_REAR_ACTIVE] && r[RADAR_REAR_STATE] != RADAR_STATE_DISTANCE)
        rear = stateText(text(radar::kRearWord), r[RADAR_REAR_STATE], radar::kRearActiveText);
    ShowDistanceText(*this, radar::kRearText, rear);
}

void CKVTRadarBase::ShowGauge(const RADARINFO& info) {
    if (!GetCtrl(radar::kMovingCar)) return;
    // The rear radar switched off after it showed an obstacle: the gauge
    // back at rest, as with nothing seen.
    const bool bRearActive = info.r[RADAR_REAR_ACTIVE] != 0;
    if (!bRearActive && m_nLastGauge == -1) return;
    const int32_t v = bRearActive ? radar::NearestLevel(info.r + RADAR_REAR_A, info.r + RADAR_REAR_D + 1) : 0;
    // The bars of steps 7 to 2, each hidden while the obstacle is nearer.
    for (int step = kGaugeSteps; step >= kLowestBarStep; --step)
        kvtpage::ShowCtrl(*this, radar::kFirstBar + kGaugeSteps - step, !(v != 0 && v < step));
    if (v == m_nLastGauge) return;
    m_nLastGauge = v;
    // Placed in 64 bits, then kept where a rectangle can lie: a record may
    // carry any level.
    long long x = kCarRestX;
    if (v != 0 && v <= kGaugeSteps) x = std::clamp<long long>(kCarNearX - kCarStepX * static_cast<long long>(v), INT_MIN,
                                                              INT_MAX - kCarWidth);
    kvtpage::WithCtrl(*this, radar::kMovingCar,
                      [&](IKVTCtrlBase& c) { c.MoveWindow(static_cast<int>(x), kCarY, kCarWidth, kCarHeight); });
}
