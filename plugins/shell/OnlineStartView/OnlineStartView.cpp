#include "OnlineStartView.h"

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTMessages.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

const UINT kCheckTime = 2000;
// The timer looks for the card's browser under this spelling (the file
// system ignores case).
const WCHAR kOperaOnCardCheck[] = u"\\StorageCard\\OPERA\\OPERA.exe";

CKVTSinglePage<COnlineStartView> g_page;
IProcessor* g_pProcessor = nullptr;

bool FileExists(LPCWSTR lpszPath) { return GetFileAttributesW(lpszPath) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

COnlineStartView::COnlineStartView()
    : m_uCheckTimer(0), m_bOperaOnCard(0), m_b3GConnect(0), m_bWifiCard(0), m_bWifiConnect(0) {
    m_uPageID = PAGEID_ONLINESTART;
    m_uSubPageID = 1;
    SetSkinPath(u"iEStartPage.KSkin");
    SetLanguagePath(u"IE.lng");
}

int COnlineStartView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return g_page.Create(ppPage, uSubPageID); }

BOOL COnlineStartView::AddInterfacePointer(void* pInterface, int nID) {
    kvtshell::KeepProcessor(g_pProcessor, pInterface, nID);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

BOOL COnlineStartView::InitPage() {
    CKVTPage::InitPage();
    m_pIKVTWifiInfo.Bind(this, KVT_WIFI_DLL, CLSID_KVTWifiInfo, IID_IKVTWifiInfo);
    Ask3GState();
    if (m_pIKVTWifiInfo)
        for (UINT uCode = 1; uCode <= 5; ++uCode) m_pIKVTWifiInfo->RequestInfo(uCode, 0);
    if (!m_uCheckTimer) m_uCheckTimer = SetTimer(m_hWndParent, ONLINESTART_CHECK_TIMER, kCheckTime, &OnTimer);
    return TRUE;
}

BOOL COnlineStartView::ClosePage() {
    ShowPage(FALSE);
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_uCheckTimer = 0;
    kvtshell::ReleaseProcessor(g_pProcessor);
    return g_page.Delete();
}

BOOL COnlineStartView::CreateCtrls() {
    CKVTRect rc;
    SetRectXYWH(&rc, 310, 128, 180, 180);
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, nullptr, CLSID_KVTPicture,
               IDC_3G_OFFLINE, rc, m_szSkinPath, 1, 2);
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, nullptr, CLSID_KVTButton,
               IDC_3G_BTN, rc, m_szSkinPath, 4, 1, 0, 1, 0);
    IKVTCtrlBase* pLabel = nullptr;
    SetRectXYWH(&rc, 200, 308, 400, 80);
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pLabel, CLSID_KVTLable,
               IDC_3G_MESSAGE, rc, m_szSkinPath, 0);
    if (pLabel) {
        LOGFONTW font = kvtshell::TahomaFont(35);
        pLabel->SetFonts(1, &font);
        pLabel->SetTextFormat(33);  // centred
        pLabel->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    }
    return TRUE;
}

BOOL COnlineStartView::InitLanguage() {
    SetTitleText(m_szLanguagePath, 4);
    Ask3GState();
    return TRUE;
}

void COnlineStartView::Ask3GState() {
    if (m_pIKVTCommNew) m_pIKVTCommNew->SendCommCmd(COMMCMD_REQUESTINFO, WPARAM_COMM_3GCONNCECT, 0);
}

LRESULT COnlineStartView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_3GCONNCECT) {
        m_b3GConnect = static_cast<int>(lParam);
        ShowBrowserState();
    } else if (uMsg == WM_KVTWIFIINFO && wParam == WPARAM_WIFI_CARDSTATE) {
        // A card taken out ends the connection, but the screen waits for
        // the next connection state.
        if (static_cast<int>(lParam) != m_bWifiCard) {
            m_bWifiCard = static_cast<int>(lParam);
            if (!m_bWifiCard) m_bWifiConnect = 0;
        }
    } else if (uMsg == WM_KVTWIFIINFO && wParam == WPARAM_WIFI_CONNECTSTATE) {
        m_bWifiConnect = static_cast<int>(lParam);
        ShowBrowserState();
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

void COnlineStartView::ShowBrowserState() {
    const bool bOnline = m_b3GConnect || m_bWifiConnect;
    kvtpage::ShowCtrl(*this, IDC_3G_OFFLINE, !bOnline);
    kvtpage::ShowCtrl(*this, IDC_3G_BTN, bOnline);
    if (!bOnline) {
        SetCtrlText(nullptr, IDC_3G_MESSAGE, 1);
        return;
    }
    const bool bAvailable = FileExists(OPERA_ON_CARD) || FileExists(OPERA_IN_FLASH) ||
                            EnumWindow(nullptr, OPERA_ON_CARD) || EnumWindow(nullptr, OPERA_IN_FLASH);
    kvtpage::EnableCtrl(*this, IDC_3G_BTN, bAvailable);
    if (bAvailable)
        kvtpage::SetCtrlWindowText(*this, IDC_3G_MESSAGE, u"");
    else
        SetCtrlText(nullptr, IDC_3G_MESSAGE, 2);
}

LRESULT COnlineStartView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        if (wParam == IDC_3G_BTN && g_pProcessor) {
            if (FileExists(OPERA_IN_FLASH))
                g_pProcessor->StartProgram(OPERA_IN_FLASH);
            else if (FileExists(OPERA_ON_CARD))
                g_pProcessor->StartProgram(OPERA_ON_CARD);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) return m_pIKVTCommNew ? kvtpage::PumpHostKey(*this, wParam, lParam) : 1;
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void COnlineStartView::OnTimer(HWND, UINT, UINT_PTR idEvent, DWORD) {
    COnlineStartView* pPage = g_page.Get();
    if (!pPage || !idEvent || idEvent != pPage->m_uCheckTimer) return;
    const int bOnCard = FileExists(kOperaOnCardCheck);
    if (bOnCard == pPage->m_bOperaOnCard) return;
    pPage->m_bOperaOnCard = bOnCard;
    pPage->Ask3GState();
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_ONLINESTART;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return COnlineStartView::CreatePage(ppPage, uSubPageID); }
