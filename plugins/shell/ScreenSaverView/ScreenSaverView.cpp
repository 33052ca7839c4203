#include "ScreenSaverView.h"

#include <new>

#include "KVTCtrlInterface.h"

CScreenSaverView* CScreenSaverView::s_pPage = nullptr;

CScreenSaverView::CScreenSaverView() {
    m_uPageID = SCREENSAVER_PAGE_ID;
    m_uSubPageID = 1;
    SetXMLPath(u"ScreenPage.xml");
    SetSkinPath(u"ScreenSaverView.KSkin");
}

int CScreenSaverView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    int nResult = 1;
    if (!s_pPage) {
        s_pPage = new (std::nothrow) CScreenSaverView;
        if (!s_pPage) return 1;
        nResult = KVT_PAGE_CREATED;
    }
    if (ppPage) *ppPage = s_pPage;
    s_pPage->m_uSubPageID = uSubPageID;
    return nResult;
}

BOOL CScreenSaverView::InitPage() {
    CKVTPage::InitPage();
    if (IKVTCtrlBase* pCtrl = GetCtrl(IDC_SCREENSAVER_PICTURE)) pCtrl->EnableWindow(TRUE);
    return TRUE;
}

BOOL CScreenSaverView::ClosePage() {
    CScreenSaverView* pPage = s_pPage;
    if (!pPage) return FALSE;
    BOOL bResult = pPage->CKVTPage::ClosePage();
    s_pPage = nullptr;
    delete pPage;  // may be this object: nothing of it is touched afterwards
    return bResult;
}

BOOL CScreenSaverView::InitLanguage() {
    CKVTPage::InitLanguage();
    SetLanguagePath(u"Pingbao.lng");
    SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
    if (IKVTCtrlBase* pCtrl = GetCtrl(IDC_SCREENSAVER_HINT)) pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);  // 0: wraps
    SetCtrlText(nullptr, IDC_SCREENSAVER_HINT, 1);
    return TRUE;
}

LRESULT CScreenSaverView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_BTNSTATE) return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    // Every key of this page goes to the host, whatever its comm flag.
    bool bComm = false;
    UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
    if (!uKey) return 1;
    switch (lParam) {
    case BTNSTATE_PRESSED:
        if (m_pIKVTCommNew) m_pIKVTCommNew->OnKeyDown(uKey);
        return 0;
    case BTNSTATE_HELD:
        if (m_pIKVTCommNew) m_pIKVTCommNew->OnKeyHold(uKey);
        return 0;
    case BTNSTATE_RELEASED:
        if (m_pIKVTCommNew) m_pIKVTCommNew->OnKeyUp(uKey);
        return 0;
    default:
        return 1;
    }
}

BOOL CScreenSaverView::SwitchSubPage(UINT uSubPageID) {
    ShowCtrl(IDC_SCREENSAVER_PICTURE, SW_HIDE);
    ShowCtrl(IDC_SCREENSAVER_BLANK, SW_HIDE);
    if (uSubPageID == 1) {
        ShowCtrl(IDC_SCREENSAVER_PICTURE, SW_SHOW);
        SetCtrlText(nullptr, IDC_SCREENSAVER_TITLE, 0);
        SetCtrlText(nullptr, IDC_SCREENSAVER_HINT, 1);
    } else if (uSubPageID == 2) {
        ShowCtrl(IDC_SCREENSAVER_BLANK, SW_SHOW);
        SetCtrlWindowText(IDC_SCREENSAVER_TITLE, u"");
        SetCtrlWindowText(IDC_SCREENSAVER_HINT, u"");
    }
    return TRUE;
}

BOOL CScreenSaverView::CreateCtrls() { return TRUE; }

void CScreenSaverView::ShowCtrl(UINT uCtrlID, int nShow) {
    if (IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID)) pCtrl->ShowWindow(nShow);
}

void CScreenSaverView::SetCtrlWindowText(UINT uCtrlID, LPCWSTR lpszText) {
    if (IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID)) pCtrl->SetWindowText(lpszText);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = SCREENSAVER_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return CScreenSaverView::CreatePage(ppPage, uSubPageID); }
