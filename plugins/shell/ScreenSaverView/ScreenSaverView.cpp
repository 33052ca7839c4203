/*
 * Shows a screen-saver page with two faces: sub-page 1 has the picture with a title and a hint,
 * sub-page 2 the blank control with both texts emptied. InitLanguage fills the texts at first, and
 * SwitchSubPage then changes faces by visibility and text alone, without creating or destroying
 * controls.
 */
#include "ScreenSaverView.h"

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// The existing page is handed out with result 1.
CKVTSinglePage<CScreenSaverView> s_page(kvtpage::CreateRules().Existing(1));

const kvtpage::PageFiles kFiles{PAGEID_SCREENSAVER, u"ScreenSaverView.KSkin", u"Pingbao.lng", u"ScreenPage.xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_SCREENSAVER)

CScreenSaverView::CScreenSaverView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CScreenSaverView::InitPage() {
    CKVTPage::InitPage();
    // Done after the base InitPage, whose result is not passed on: this page reports success
    // either way.
    kvtpage::EnableCtrl(*this, IDC_SCREENSAVER_PICTURE, true);
    return TRUE;
}

BOOL CScreenSaverView::ClosePage() { return s_page.CloseAndDelete(); }

BOOL CScreenSaverView::InitLanguage() {
    CKVTPage::InitLanguage();
    SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
    // The text mode is set before the hint's text is loaded.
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
    // Both are hidden before the id is looked at, so an id other than 1 or 2 leaves neither
    // visible and the texts unchanged.
    kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_PICTURE, false);
    kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_BLANK, false);
    if (uSubPageID == 1) {
        kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_PICTURE, true);
        // Loaded again because sub-page 2 empties both texts.
        SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
        SetCtrlText(nullptr, IDC_SCREENSAVER_HINT, 1);
    } else if (uSubPageID == 2) {
        kvtpage::ShowCtrl(*this, IDC_SCREENSAVER_BLANK, true);
        kvtpage::SetCtrlWindowText(*this, IDC_SCREENSAVER_TITLE, u"");
        kvtpage::SetCtrlWindowText(*this, IDC_SCREENSAVER_HINT, u"");
    }
    return TRUE;
}

// Adds no controls in code and still reports success.
BOOL CScreenSaverView::CreateCtrls() { return TRUE; }
