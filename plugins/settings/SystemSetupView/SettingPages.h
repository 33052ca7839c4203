// The creation table of the settings sub pages: the page class each sub-page
// id names. A page joins it with one row in SettingPages.cpp:
//
//   {7, 7, &MakeSettingPage<CKVTTimeSetPage>},
//
// Its class derives from CKVTSettingSubPage (its closing only hides it), is
// made with no arguments and highlights its menu button (HighLightOneBtn)
// while it is initialised.
//
// The page object of a class is made through s_settingPage<Page>, which
// knows it while it lives (the root deletes its sub page before it makes the
// next, so there is at most one); a window-less timer of the page reaches it
// through the same object and never a page that is gone:
//
//   SetTimer(nullptr, 0, 1000, kvtpage::PageTimerProc<s_settingPage<CMyPage>, &CMyPage::OnTimer>);
#pragma once

#include "KVTSinglePage.h"
#include "SystemSetupView.h"

struct SettingPageRow {
    UINT uSubPageID;      // the id the host switches to
    UINT uPageSubPageID;  // the page's m_uSubPageID, its controls' sub-page id
    CKVTSettingBase* (*pfnMake)();  // the new page, null when it cannot be allocated
};

// The plug-in's page object of class Page, or none.
template <class Page>
inline CKVTSinglePage<Page, CKVTSettingBase> s_settingPage;

// A new page object of class Page, null when it cannot be allocated.
template <class Page>
CKVTSettingBase* MakeSettingPage() {
    s_settingPage<Page>.CreatePage(nullptr, 0);
    return s_settingPage<Page>.Get();
}

// The row of the sub-page id, null for an id that names no page.
const SettingPageRow* FindSettingPage(UINT uSubPageID);
