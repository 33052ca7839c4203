#include "BtListPage.h"

#include "KVTMessages.h"

namespace {

const UINT kLoadWatchTime = 1000, kTipTime = 500;

}  // namespace

CBtListPage::CBtListPage(const Ids& ids, int& bQuit, TIMERPROC pfnTimer)
    : m_ids(ids), m_bQuit(bQuit), m_tip(ids.uTipBox) {
    m_uLoadWatchTimer = SetTimer(nullptr, 0, kLoadWatchTime, pfnTimer);
    m_uTipTimer = SetTimer(nullptr, 0, kTipTime, pfnTimer);
}

void CBtListPage::Quit() {
    m_bQuit = 1;
    CKVTAutoLock lock(&m_csPage);
    for (UINT_PTR* pTimer : {&m_uLoadWatchTimer, &m_uTipTimer}) {
        if (*pTimer) KillTimer(nullptr, *pTimer);
        *pTimer = 0;
    }
}

LRESULT CBtListPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_VSCROLL) btlist::KeyOnSliderRelease(m_pIKVTCommNew, wParam, m_ids.uScrollBar);
    return CKVTSubPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CBtListPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&m_csPage);
    if (!m_bQuit && uMsg == WM_KVTBLUETOOTHINFO) OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CBtListPage::OnButtonState(WPARAM wParam, LPARAM lParam) {
    if (wParam == m_ids.uDialButton && lParam == 1) Dial();
    return 0;
}

void CBtListPage::OnListTimer(UINT_PTR idEvent) {
    if (m_bQuit) return;
    if (idEvent == m_uLoadWatchTimer) OnLoadWatch();
    else if (idEvent == m_uTipTimer) m_tip.Tick(*this);
}
