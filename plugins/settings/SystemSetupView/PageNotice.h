// The notice a picture page (the car logo's, the wallpaper's) shows over its
// grid for 3 seconds: a text of "SettingLang.lng" on a control of the page,
// hidden by a tap or when its time is up. Its timer is window-less and
// reaches the page through the page's timer procedure, which hands the id on:
//
//   m_notice.Show(*this, nText, kvtpage::PageTimerProc<s_settingPage<CMyPage>, &CMyPage::OnNoticeTimer>);
//   void CMyPage::OnNoticeTimer(UINT_PTR idEvent) { m_notice.OnTimer(*this, idEvent); }
#pragma once

#include <string>

#include "KVTPage.h"

class CKVTPageNotice {
public:
    explicit CKVTPageNotice(UINT uCtrlID) : m_uCtrlID(uCtrlID) {}
    ~CKVTPageNotice() { StopTimer(); }
    CKVTPageNotice(const CKVTPageNotice&) = delete;
    CKVTPageNotice& operator=(const CKVTPageNotice&) = delete;

    // Shows text nText of "SettingLang.lng" for 3 seconds (a notice shown
    // already starts its time anew).
    void Show(CKVTPage& page, int nText, TIMERPROC pfnTimer);
    // Hides the notice and stops its time.
    void Hide(CKVTPage& page);
    // A tap: hides the notice; its time runs on and only hides it again.
    void Tapped(CKVTPage& page) const;
    // The notice's time is up: hidden (another timer's id: nothing).
    void OnTimer(CKVTPage& page, UINT_PTR idEvent);

private:
    void StopTimer();

    const UINT m_uCtrlID;
    UINT_PTR m_uTimer = 0;
};

// "<path> cannot be written", a reason for SayNotSaved.
std::string CannotWrite(const std::u16string& path);
// Says on standard error that what a person chose was not saved, and why
// ("the car logo", "\KVTFlash\Logo.cfg cannot be written").
void SayNotSaved(const char* what, const std::string& why);
