// The fuel and trip tips (kinds 1 and 17): three tabs of values, on the first
// a time display that the car shows or hides and makes room for.
#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "VehicleAlertView.h"

namespace {

constexpr UINT kTabButtons[] = {0xC002, 0xC003, 0xC004};
constexpr int kTabs = 3;
constexpr int kTabCtrls = 9;
// The controls each tab shows; tab 0 also the time display.
constexpr UINT kTabCtrlIds[kTabs][kTabCtrls] = {
    {0xC008, 0xC006, 0xC031, 0xC007, 0xC005, 0xC030, 0xC076, 0xC077, 0xC078},
    {0xC00D, 0xC00A, 0xC033, 0xC00C, 0xC009, 0xC032, 0xC00E, 0xC00B, 0xC034},
    {0xC013, 0xC010, 0xC037, 0xC012, 0xC00F, 0xC036, 0xC014, 0xC011, 0xC038},
};
constexpr UINT kTimeDisplay[] = {0xC0E2, 0xC0E0, 0xC0E1};
constexpr UINT kTimeText = 0xC0E1, kTimeUnit = 0xC0E2;
// The six controls the time display moves right while it is hidden, and by how much.
constexpr struct {
    UINT uCtrl;
    int nShift;
} kShifted[] = {{0xC005, 100}, {0xC006, 40}, {0xC007, 100}, {0xC008, 40}, {0xC030, 100}, {0xC031, 40}};
constexpr LPCWSTR kHostLayout = u"CanBusOilHostPage.xml";

// The unit texts: fuel, distance, speed, each on three controls.
constexpr UINT kFuelUnits[] = {0xC031, 0xC033, 0xC037};
constexpr UINT kDistUnits[] = {0xC030, 0xC034, 0xC038};
constexpr UINT kSpeedUnits[] = {0xC032, 0xC036, 0xC078};
constexpr LPCWSTR kFuelUnitTexts[] = {u"L/100km", u"MPG", u"MPG", u"km/L"};
constexpr LPCWSTR kDistUnitTexts[] = {u"km", u"mls"};
constexpr LPCWSTR kSpeedUnitTexts[] = {u"km/h", u"mls/h"};

constexpr int kMissingInt = -1;
constexpr int kMissing16 = 65535;  // also missing in the range and speed (offsets 0 and 4), as page 94 reads them
constexpr float kMissingFloat = -1.0f;

enum class Marks : BYTE { MinusOne, MinusOneOr65535 };

CKVTString IntText(int32_t nValue, Marks marks = Marks::MinusOne) {
    CKVTString text(u"--");
    if (nValue != kMissingInt && !(marks == Marks::MinusOneOr65535 && nValue == kMissing16)) text.Format(u"%d", nValue);
    return text;
}
CKVTString FloatText(float fValue) {
    CKVTString text(u"--");
    if (fValue != kMissingFloat) text.Format(u"%0.1f", static_cast<double>(fValue));
    return text;
}

// A unit's text on its three controls; a unit without a text leaves them.
template <size_t N>
void SetUnit(CKVTPage& page, const UINT (&ctrls)[3], int32_t nUnit, const LPCWSTR (&texts)[N]) {
    if (nUnit < 0 || static_cast<size_t>(nUnit) >= N) return;
    for (UINT uCtrl : ctrls) kvtpage::SetCtrlWindowText(page, uCtrl, texts[nUnit]);
}

}  // namespace

bool CKVTVehicleAlertView::OnOilInfo(LPARAM lParam) {
    const CAROILROADLICHENGINFOEX& oil = *reinterpret_cast<const CAROILROADLICHENGINFOEX*>(lParam);
    bool bFilled = false;
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        if (m_iTipShow[pos] && (m_byTipType[pos] == 1 || m_byTipType[pos] == 17)) {
            OnCarOilInfo(oil);
            bFilled = true;
        }
    }
    return bFilled;
}

void CKVTVehicleAlertView::OnCarOilInfo(const CAROILROADLICHENGINFOEX& oil) {
    // The button of the tab shown is disabled.
    const int nTab = oil.byTab == 1 || oil.byTab == 2 ? oil.byTab : 0;
    for (int tab = 0; tab < kTabs; ++tab) kvtpage::EnableCtrl(*this, kTabButtons[tab], tab != nTab);

    const struct {
        UINT uCtrl;
        CKVTString text;
    } values[] = {
        {0xC008, FloatText(oil.fValue8)}, {0xC007, IntText(oil.nValue0, Marks::MinusOneOr65535)},
        {0xC077, IntText(oil.nValue4, Marks::MinusOneOr65535)},
        {0xC00D, FloatText(oil.fValue16)}, {0xC013, FloatText(oil.fValue32)}, {0xC00C, IntText(oil.nValue20)},
        {0xC012, IntText(oil.nValue36)},  {0xC00E, IntText(oil.nValue12)},  {0xC014, IntText(oil.nValue28)},
    };
    for (const auto& value : values) kvtpage::SetCtrlWindowText(*this, value.uCtrl, value.text);
    SetUnit(*this, kFuelUnits, oil.nFuelUnit, kFuelUnitTexts);
    SetUnit(*this, kDistUnits, oil.nDistUnit, kDistUnitTexts);
    SetUnit(*this, kSpeedUnits, oil.nSpeedUnit, kSpeedUnitTexts);
    ChangeOilTab(oil.byTab);
}

void CKVTVehicleAlertView::ChangeOilTab(int nTab) {
    m_byOilTab = static_cast<BYTE>(nTab);
    for (const auto& tab : kTabCtrlIds)
        for (UINT uCtrl : tab) kvtpage::ShowCtrl(*this, uCtrl, false);
    for (UINT uCtrl : kTimeDisplay) kvtpage::ShowCtrl(*this, uCtrl, false);
    const int nShown = nTab == 1 || nTab == 2 ? nTab : 0;
    for (UINT uCtrl : kTabCtrlIds[nShown]) kvtpage::ShowCtrl(*this, uCtrl, true);
    if (nShown == 0)
        for (UINT uCtrl : kTimeDisplay)
            kvtpage::WithCtrl(*this, uCtrl, [&](IKVTCtrlBase& c) { c.ShowWindow(m_iOilShow); });
}

bool CKVTVehicleAlertView::OnOilTime(LPARAM lParam) {
    const CAROILTIMEINFO& time = *reinterpret_cast<const CAROILTIMEINFO*>(lParam);
    CKVTString text(u"--");
    if (time.byPart1 || time.byPart2) text.Format(u"%02d:%02d", time.byPart1, time.byPart2);
    kvtpage::SetCtrlWindowText(*this, kTimeText, text);
    kvtpage::SetCtrlWindowText(*this, kTimeUnit, u"mn:s");
    // Redrawn only when the time display is shown.
    return time.byTimeShown != 0;
}

bool CKVTVehicleAlertView::ShowsOilHost() const {
    for (int pos = 0; pos < TIP_SLOTS; ++pos)
        if (m_iTipShow[pos] == 1 && m_byTipType[pos] == 1) return true;
    return false;
}

bool CKVTVehicleAlertView::OnOilShow(LPARAM lParam) {
    if (!ShowsOilHost()) return false;
    const BYTE byShow = reinterpret_cast<const CAROILSHOWINFO*>(lParam)->byShow;
    m_iOilShow = byShow;
    // A control's layout place at the current offset; false when unread.
    auto layoutRect = [&](UINT uCtrl, RECT& rc) {
        stCtrlData entry;
        if (!GetCtrlXmlData(kHostLayout, uCtrl, entry)) return false;
        rc = entry.rcCtrl;
        OffsetRect(&rc, m_ptLeftTop.x, m_ptLeftTop.y);
        return true;
    };
    auto standsAt = [](IKVTCtrlBase& c, const RECT& rcPlace) {
        RECT rc = {};
        c.GetWindowRect(&rc);
        return EqualRect(&rc, &rcPlace) != FALSE;
    };
    RECT rcLayout;
    if (byShow) {
        // Back to their layout places.
        for (const auto& shifted : kShifted) {
            IKVTCtrlBase* pCtrl = GetCtrl(shifted.uCtrl);
            if (pCtrl && layoutRect(shifted.uCtrl, rcLayout) && !standsAt(*pCtrl, rcLayout)) pCtrl->MoveWindow(&rcLayout);
        }
    } else if (IKVTCtrlBase* pFirst = GetCtrl(kShifted[0].uCtrl);
               pFirst && layoutRect(kShifted[0].uCtrl, rcLayout) && standsAt(*pFirst, rcLayout)) {
        // Moved right from where they stand, once: the first control tells
        // whether they were moved already.
        for (const auto& shifted : kShifted) {
            kvtpage::WithCtrl(*this, shifted.uCtrl, [&](IKVTCtrlBase& c) {
                RECT rc = {};
                c.GetWindowRect(&rc);
                OffsetRect(&rc, shifted.nShift, 0);
                c.MoveWindow(&rc);
            });
        }
    }
    const bool bTimeShown = byShow && m_byOilTab != 1 && m_byOilTab != 2;
    for (UINT uCtrl : kTimeDisplay) kvtpage::ShowCtrl(*this, uCtrl, bTimeShown);
    if (byShow && m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(WPARAM_CANBUS_OILTIME, 0);
    return true;
}
