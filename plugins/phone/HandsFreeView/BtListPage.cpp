/*
 * Runs the parts of a list page around its rows: parser reports, dial button, load look and
 * timers. WindowProc passes a report to OnBluetoothInfo under the page lock and then calls
 * FollowRows, which shows or hides the scroll controls and animation for the list that ShownList
 * returns. OnListTimer sends each timer to its handler, and m_bQuit turns both paths off.
 */
#include "BtListPage.h"

#include "KVTCtrlHelpers.h"
#include "KVTMessages.h"

namespace {

const UINT kLoadWatchTime = 1000, kTipTime = 500;

}  // namespace

CBtListPage::CBtListPage(const Ids& ids, int& bQuit, TIMERPROC pfnTimer)
    : m_ids(ids), m_bQuit(bQuit), m_tip(ids.uTipBox) {
    // With no window given, SetTimer chooses an id of its own; it is kept to tell the timers apart
    // in OnListTimer and to kill them in Quit.
    m_uLoadWatchTimer = SetTimer(nullptr, 0, kLoadWatchTime, pfnTimer);
    m_uTipTimer = SetTimer(nullptr, 0, kTipTime, pfnTimer);
}

void CBtListPage::Quit() {
    m_bQuit = 1;
    // The flag is set before the lock is taken, so a report waiting for the lock finds it set and
    // is dropped.
    CKVTAutoLock lock(&m_csPage);
    for (UINT_PTR* pTimer : {&m_uLoadWatchTimer, &m_uTipTimer}) {
        if (*pTimer) KillTimer(nullptr, *pTimer);
        *pTimer = 0;
    }
}

LRESULT CBtListPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_VSCROLL) btlist::KeyOnSliderRelease(m_pIKVTCommNew, wParam, m_ids.uScrollBar);
    const LRESULT result = CKVTSubPage::DefWindowProcW(uMsg, wParam, lParam);
    // Comes after the base class, since the command may have changed which list is in sight.
    if (uMsg == WM_COMMAND) FollowRows();
    return result;
}

LRESULT CBtListPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&m_csPage);
    if (!m_bQuit && uMsg == WM_KVTBLUETOOTHINFO) {
        OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
        FollowRows();
    }
    return 1;
}

void CBtListPage::FollowPhone(int nState) {
    m_nPhoneState = nState;
    kvtpage::EnableCtrl(*this, m_ids.uDialButton, m_bDialAllowed && m_nPhoneState == handsfree::kConnected);
}

void CBtListPage::AllowDial(bool bAllow) {
    m_bDialAllowed = bAllow;
    FollowPhone(m_nPhoneState);
}

void CBtListPage::SetLoadLook(bool bLoading) {
    m_bLoadLook = bLoading;
    FollowRows();
}

void CBtListPage::FollowRows() {
    IKVTCtrlBase* pList = ShownList();
    const bool bRows = pList && btlist::RowCount(*pList) > 0;
    btlist::ScrollFollowsRows(*this, bRows, {m_ids.uScrollUp, m_ids.uScrollBar, m_ids.uScrollDown});
    const bool bAnimate = m_bLoadLook && !bRows && !LoadMessageShown();
    for (UINT uID : {m_ids.uAnimFirst, m_ids.uAnimFrames}) kvtpage::ShowCtrl(*this, uID, bAnimate);
}

LRESULT CBtListPage::OnButtonState(WPARAM wParam, LPARAM lParam) {
    if (wParam == m_ids.uDialButton && lParam == 1) Dial();
    return 0;
}

void CBtListPage::AddChosenToSpeedDial(IKVTCtrlBase* pList) {
    if (!pList || btlist::SelectedRow(*pList) < 0) m_tip.ShowText(*this, m_ids.nChooseRowText);
    else if (m_bluetooth) btlist::AddSelectedToSpeedDial(*m_bluetooth.Get(), *pList);
}

void CBtListPage::OnListTimer(UINT_PTR idEvent) {
    if (m_bQuit) return;
    if (idEvent == m_uLoadWatchTimer) OnLoadWatch();
    else if (idEvent == m_uTipTimer) m_tip.Tick(*this);
}
