// The root's sub-page factory: SwitchSubPage's sequence over the creation
// table.
#include "SettingPages.h"

#include <initializer_list>

#include "SetMenuView.h"
#include "AudioSetPage.h"
#include "BkgroundSetPage.h"
#include "FSetPage.h"
#include "FXPSetPage.h"
#include "GpsMonitorPage.h"
#include "LangSetPage.h"
#include "LogoSetPage.h"
#include "NaviSetPage.h"
#include "NetWorkPage.h"
#include "ShotCupSetPage.h"
#include "SystemSetPage.h"
#include "TimeSetPage.h"
#include "TpSetPage.h"
#include "TriColorLightSetPage.h"
#include "VedioSetPage.h"
#include "WifiPage.h"

#ifdef KVT_SETTINGS_TEST_PAGES
#include "TestSettingPage.h"  // the test build's page (tests/)
#endif

namespace {

// Sub-page id, the page's own sub-page id, its maker; ids without a row (0,
// 11, 16, 19, above 20, and the pages not built yet) name no page.
const std::initializer_list<SettingPageRow> kSettingPages = {
    {1, 2, &MakeSettingPage<CKVTSystemSetPage>},
    {2, 2, &MakeSettingPage<CKVTSystemSetPage>},
    {4, 4, &MakeSettingPage<CKVTVedioSetPage>},
    {10, 10, &MakeSettingPage<CKVTTriColorLightSetPage>},
    {14, 14, &MakeSettingPage<CKVTTpSetPage>},
    // The date and time page and the shortcut-key page.
    {7, 7, &MakeSettingPage<CKVTTimeSetPage>},
    {17, 17, &MakeSettingPage<CKVTShotCupSetPage>},
    // The language page and the steering-wheel key page.
    {8, 8, &MakeSettingPage<CKVTLangSetPage>},
    {9, 9, &MakeSettingPage<CKVTFXPSetPage>},
    // The sound page.
    {15, 15, &MakeSettingPage<CKVTAudioSetPage>},
    // The navigation and system information page.
    {3, 3, &MakeSettingPage<CKVTNaviSetPage>},
    // The GPS monitor page and the factory settings page.
    {6, 6, &MakeSettingPage<CKVTGpsMonitorPage>},
    {5, 5, &MakeSettingPage<CKVTFSetPage>},
    // The Wi-Fi page.
    {20, 20, &MakeSettingPage<CWifiPage>},
    // The wallpaper page.
    {13, 13, &MakeSettingPage<CKVTBkgroundSetPage>},
    // The 3G network page.
    {18, 18, &MakeSettingPage<CNetWork>},
    // The car-logo page.
    {12, 12, &MakeSettingPage<KVTLogoSetPage>},
#ifdef KVT_SETTINGS_TEST_PAGES
    KVT_SETTINGS_TEST_PAGES
#endif
};

}  // namespace

const SettingPageRow* FindSettingPage(UINT uSubPageID) {
    for (const SettingPageRow& row : kSettingPages)
        if (row.uSubPageID == uSubPageID) return &row;
    return nullptr;
}

void CKVTSettingBase::Equip(CKVTSettingBase& page) const {
    page.AddInterfacePointer(HandOver().CtrlManager(), KVT_IFACE_CTRLMANAGER);
    page.AddInterfacePointer(m_pIKVTCommNew, KVT_IFACE_COMMNEW);
    page.m_pHeadPage = m_pHeadPage;
}

BOOL CKVTSettingBase::ShowSubPage(UINT uSubPageID) {
    const DWORD dwStart = GetTickCount();
    // Always a fresh page: the one on screen goes first, also for its own id.
    if (m_pCurSubPage) CloseAndDelete(m_pCurSubPage);

    if (!m_spSetMenuView) {
        CKVTSettingBase* pMenu = MakeSettingPage<CKVTSetMenuView>();
        // Without the menu there is no settings screen to show.
        if (!pMenu) return TRUE;
        pMenu->m_uSubPageID = 1;
        Equip(*pMenu);
        m_spSetMenuView = pMenu;
        pMenu->InitPage();
        // Shown at once: the menu stands also while no sub page does.
        pMenu->ShowPage(TRUE);
    }

    const SettingPageRow* pRow = FindSettingPage(uSubPageID);
    CKVTSettingBase* pPage = pRow ? pRow->pfnMake() : nullptr;
    if (!pPage) return TRUE;
    pPage->m_uSubPageID = pRow->uPageSubPageID;
    Equip(*pPage);
    m_pCurSubPage = pPage;
    pPage->InitPage();

    ShowPage(TRUE);
    pPage->ShowPage(TRUE);
    if (m_spSetMenuView) {
        m_spSetMenuView->ShowPage(FALSE);
        m_spSetMenuView->ShowPage(TRUE);
    }
    InvalidateRect(HandOver().ParentWindow(), &kSettingSubPageArea, FALSE);
    NKDbgPrintfW(u"SystemSetupView: sub page %u switched in %u ms\r\n", uSubPageID, GetTickCount() - dwStart);
    return TRUE;
}
