/*
 * Shows a browser button or an offline picture, depending on whether the 3G or the Wi-Fi
 * connection state is nonzero. InitPage asks for both states and starts a timer; the answers come
 * in through WindowProc, which stores them and calls ShowBrowserState. The timer never touches the
 * screen itself: when the card's copy comes or goes it asks for the 3G state again, and that
 * answer updates the page. A press of the button arrives in DefWindowProcW, which looks for the
 * browser files anew before starting one.
 */
#include "OnlineStartView.h"

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTMessages.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

CKVTSinglePage<COnlineStartView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_ONLINESTART, u"iEStartPage.KSkin", u"IE.lng", nullptr};

// The offline picture and the browser button share one place; the message
// wraps (text mode 0).
const kvtpage::CtrlRow kCtrlRows[] = {
    {IDC_3G_OFFLINE, &CLSID_KVTPicture, 310, 128, 180, 180, {2}},
    {IDC_3G_BTN, &CLSID_KVTButton, 310, 128, 180, 180, {1, 0, 1, 0}},
    kvtpage::CtrlRow{IDC_3G_MESSAGE, &CLSID_KVTLable, 200, 308, 400, 80, {}}
        .Font(35)
        .Format(DT_CENTER | DT_SINGLELINE)
        .TextMode(0),
};

const UINT kCheckTime = 2000;
const UINT kLastWifiItem = 5;  // InitPage asks for the Wi-Fi items 1 to 5
// The timer looks for the card's browser under this spelling (the file
// system ignores case).
const WCHAR kOperaOnCardCheck[] = u"\\StorageCard\\OPERA\\OPERA.exe";

bool FileExists(LPCWSTR lpszPath) { return GetFileAttributesW(lpszPath) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_ONLINESTART)

COnlineStartView::COnlineStartView()
    : m_uCheckTimer(0), m_bOperaOnCard(0), m_b3GConnect(0), m_bWifiCard(0), m_bWifiConnect(0) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL COnlineStartView::InitPage() {
    CKVTPage::InitPage();
    // Bound before the requests below go out. With no parser the link tests false and the 3G state
    // alone decides.
    m_wifiInfo.Bind(this, KVT_WIFI_DLL, CLSID_KVTWifiInfo, IID_IKVTWifiInfo);
    Ask3GState();
    if (m_wifiInfo)
        for (UINT uCode = WPARAM_WIFI_CARDSTATE; uCode <= kLastWifiItem; ++uCode) m_wifiInfo->RequestInfo(uCode, 0);
    // A nonzero id means the timer already runs, so a repeated InitPage does not start a second
    // one.
    if (!m_uCheckTimer)
        m_uCheckTimer = SetTimer(m_hWndParent, ONLINESTART_CHECK_TIMER, kCheckTime,
                                 kvtpage::PageTimerProc<s_page, &COnlineStartView::OnTimer>);
    return TRUE;
}

// Hidden and its timer stopped, then the page ends without the framework's
// closing.
BOOL COnlineStartView::ClosePage() {
    ShowPage(FALSE);
    // The timer goes before DeleteOnly, which ends this object; no member may be used after that
    // call.
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_uCheckTimer = 0;
    return s_page.DeleteOnly();
}

BOOL COnlineStartView::CreateCtrls() {
    kvtpage::MakeCtrls(*this, kCtrlRows);
    return TRUE;
}

BOOL COnlineStartView::InitLanguage() {
    SetTitleText(m_szLanguagePath, 4);
    // Only ShowBrowserState writes the message, so the answer to this request gets it written
    // again.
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
            // A repeated state is ignored: with 0 stored, another 0 leaves m_bWifiConnect as it
            // is.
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
    // Offline needs no search for the browser, and the hidden button keeps its enabled state until
    // the next online report.
    if (!bOnline) {
        SetCtrlText(nullptr, IDC_3G_MESSAGE, 1);
        return;
    }
    // The window searches run only when neither file exists, so a browser already running keeps
    // the button enabled.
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
        if (wParam == IDC_3G_BTN && m_pProcessor) {
            // Checked again at the press, since a copy may have come or gone since the last
            // report. With both present the flash copy starts.
            if (FileExists(OPERA_IN_FLASH))
                m_pProcessor->StartProgram(OPERA_IN_FLASH);
            else if (FileExists(OPERA_ON_CARD))
                m_pProcessor->StartProgram(OPERA_ON_CARD);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) {
        // A control with a key answers 0 for every state, one that has no key
        // to send or no host to send it to 1.
        if (!m_pIKVTCommNew || !GetPageCtrlKeyID(static_cast<UINT>(wParam))) return 1;
        kvtpage::PumpHostKey(*this, wParam, lParam);
        return 0;
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void COnlineStartView::OnTimer(UINT_PTR idEvent) {
    // Without a running timer m_uCheckTimer is 0, so an id of 0 must be refused before the
    // comparison.
    if (!idEvent || idEvent != m_uCheckTimer) return;
    const int bOnCard = FileExists(kOperaOnCardCheck);
    // The stored value starts at 0, so a browser already on the card counts as a change at the
    // first tick and causes one request.
    if (bOnCard == m_bOperaOnCard) return;
    m_bOperaOnCard = bOnCard;
    Ask3GState();
}
