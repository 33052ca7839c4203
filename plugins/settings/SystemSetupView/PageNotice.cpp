/*
 * Raises one text control over a page and takes it down again by a thread timer, whose id in
 * m_uTimer ties Show, Hide and OnTimer together.
 */
#include "PageNotice.h"

#include <cstdio>

#include "KVTCtrlHelpers.h"
#include "SystemSetupView.h"

namespace {

const UINT_PTR kNoticeTimerID = 1000;
const UINT kNoticeMs = 3000;

}  // namespace

void CKVTPageNotice::Show(CKVTPage& page, int nText, TIMERPROC pfnTimer) {
    page.SetCtrlText(SETTING_LANGUAGE, m_uCtrlID, nText);
    kvtpage::ShowCtrl(page, m_uCtrlID, true);
    StopTimer();
    // Without a window SetTimer picks an id of its own, so the returned one must be kept to
    // compare and kill.
    m_uTimer = SetTimer(nullptr, kNoticeTimerID, kNoticeMs, pfnTimer);
}

void CKVTPageNotice::Hide(CKVTPage& page) {
    StopTimer();
    kvtpage::ShowCtrl(page, m_uCtrlID, false);
}

void CKVTPageNotice::Tapped(CKVTPage& page) const { kvtpage::ShowCtrl(page, m_uCtrlID, false); }

void CKVTPageNotice::OnTimer(CKVTPage& page, UINT_PTR idEvent) {
    // A report still queued from a replaced timer must not cut short the newer notice.
    if (idEvent != m_uTimer) return;
    Hide(page);
}

void CKVTPageNotice::StopTimer() {
    if (m_uTimer) KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
}

std::string CannotWrite(const std::u16string& path) { return PlatToUtf8(path) + " cannot be written"; }

void SayNotSaved(const char* what, const std::string& why) {
    std::fprintf(stderr, "kvthost: %s was not saved: %s\n", what, why.c_str());
}
