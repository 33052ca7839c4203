#include "ScreenSaverView.h"

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"

CKVTSinglePage<CScreenSaverView> CScreenSaverView::s_page;

CScreenSaverView::CScreenSaverView() {
    m_uPageID = SCREENSAVER_PAGE_ID;
    m_uSubPageID = 1;
    SetXMLPath(u"ScreenPage.xml");
    SetSkinPath(u"ScreenSaverView.KSkin");
}

int CScreenSaverView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID, 1); }

BOOL CScreenSaverView::InitPage() {
    CKVTPage::InitPage();
    kvtpage::EnableCtrl(*this, IDC_SCREENSAVER_PICTURE, true);
    return TRUE;
}

BOOL CScreenSaverView::ClosePage() { return s_page.Close(); }

BOOL CScreenSaverView::InitLanguage() {
    CKVTPage::InitLanguage();
    SetLanguagePath(u"Pingbao.lng");
    SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
    kvtpage::SendCtrlCmd(*this, IDC_SCREENSAVER_HINT, CTRLCMD_TEXTMODE, 0, 0);  // 0: wraps
    SetCtrlText(nullptr, IDC_SCREENSAVER_HINT, 1);
    return TRUE;
}

// Every key of this page goes to the host, whatever its comm flag.
LRESULT CScreenSaverView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

BOOL CScreenSaverView::SwitchSubPage(UINT uSubPageID) {
    kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_PICTURE, false);
    kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_BLANK, false);
    if (uSubPageID == 1) {
        kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_PICTURE, true);
        SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
        SetCtrlText(nullptr, IDC_SCREENSAVER_HINT, 1);
    } else if (uSubPageID == 2) {
        kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_BLANK, true);
        kvtpage::SetCtrlWindowText(*this, IDC_SCREENSAVER_TITLE, u"");
        kvtpage::SetCtrlWindowText(*this, IDC_SCREENSAVER_HINT, u"");
    }
    return TRUE;
}

BOOL CScreenSaverView::CreateCtrls() { return TRUE; }

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = SCREENSAVER_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return CScreenSaverView::CreatePage(ppPage, uSubPageID); }
