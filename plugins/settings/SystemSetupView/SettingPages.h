// The creation table of the settings sub pages: the page class each sub-page
// id names. A page joins it with one row in SettingPages.cpp:
//
//   {7, 7, &MakeSettingPage<CKVTTimeSetPage>},
//
// Its class derives from CKVTSettingBase, is made with no arguments and
// highlights its menu button (HighLightOneBtn) while it is initialised.
#pragma once

#include <new>

#include "SystemSetupView.h"

struct SettingPageRow {
    UINT uSubPageID;      // the id the host switches to
    UINT uPageSubPageID;  // the page's m_uSubPageID, its controls' sub-page id
    CKVTSettingBase* (*pfnMake)();  // the new page, null when it cannot be allocated
};

template <class Page>
CKVTSettingBase* MakeSettingPage() {
    return new (std::nothrow) Page;
}

// The row of the sub-page id, null for an id that names no page.
const SettingPageRow* FindSettingPage(UINT uSubPageID);
