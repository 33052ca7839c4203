// The launcher grid: ten places down both screen edges, paged nine at a time
// when more buttons are offered; the device state and the device tip.
#include "KVTCtrlHelpers.h"
#include "KVTRect.h"
#include "MenuTable.h"
#include "ShellLaunch.h"

namespace {

const UINT_PTR kTipTimer = KVT_PAGE_TIMER(MENUVIEW_PAGE_ID, 4000);
const UINT kTipTime = 3000;

using kvtshell::TahomaFont;

}  // namespace

IKVTCtrlBase* CKVTMenuView::MakeButton(REFCLSID clsid, UINT uCtrlID, const RECT& rc, std::vector<int> images) {
    IKVTCtrlBase* pCtrl = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, uCtrlID, rc,
               m_szSkinPath, images);
    return pCtrl;
}

void CKVTMenuView::PlaceButton(IKVTCtrlBase* pCtrl, int nPlace) {
    const Place& place = m_places[nPlace];
    pCtrl->LoadImage(m_szSkinPath, 4, place.nImages[0], place.nImages[1], place.nImages[2], place.nImages[3]);
    pCtrl->MoveWindow(&place.rcCtrl);
    pCtrl->SetTextRect(&place.rcText);
}

void CKVTMenuView::CreateMainButtons() {
    // A button the new list leaves out is hidden, not left where it was. The
    // buttons are found again by id: the page's controls may have been made
    // afresh since the last list.
    for (const LauncherRow& row : g_launcherRows)
        if (row.nButton >= 0)
            if (IKVTCtrlBase* pButton = GetCtrl(static_cast<UINT>(row.nCtrlID))) pButton->ShowWindow(SW_HIDE);
    m_buttons.clear();
    for (LauncherRow& row : g_launcherRows) row.nButton = -1;

    for (int nPos = 0; nPos < MENU_ROWS; ++nPos) {
        int nRow = m_byOrder[nPos];
        if (nRow >= MENU_ROWS) break;
        LauncherRow& row = g_launcherRows[nRow];
        if (!row.nEnabled) continue;
        UINT uCtrlID = static_cast<UINT>(row.nCtrlID);
        IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID);
        if (!pCtrl) {
            pCtrl = MakeButton(CLSID_KVTButton, uCtrlID, RECT{0, 0, 0, 0}, {10000, 10000, 10000, 10000});
            if (!pCtrl) continue;
            pCtrl->SetTextColor(4, RGB(0xBF, 0xBF, 0xBF), RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x80, 0xFF),
                                RGB(0x6E, 0x6E, 0x6E));
            pCtrl->SetTextRect(0, 0, 0, 0);
            LOGFONTW font = TahomaFont(30);
            pCtrl->SetFonts(1, &font);
            SetCurCtrlKeyID(uCtrlID);
        }
        m_buttons.push_back(pCtrl);
        pCtrl->SetWindowText(GetLanguageFileText(MENU_LANGUAGE, row.nCaption));
        row.nButton = static_cast<int>(m_buttons.size()) - 1;
    }

    int n = static_cast<int>(m_buttons.size());
    if (n <= MENU_PLACES) {
        m_nPageCount = 1;
        for (int i = 0; i < n; ++i) PlaceButton(m_buttons[static_cast<size_t>(i)], i);
    } else {
        m_nPageCount = (n - 1) / 9 + 1;
        for (int i = 0; i < n; ++i) PlaceButton(m_buttons[static_cast<size_t>(i)], i % 9);
        MakeButton(CLSID_KVTButton, IDC_MENU_PREVPAGE, m_places[9].rcCtrl, {84, 83});
        MakeButton(CLSID_KVTButton, IDC_MENU_NEXTPAGE, m_places[9].rcCtrl, {87, 86});
    }
    m_nCurPage = 0;
    TurnTab(0);

    RECT rc;
    SetRectXYWH(&rc, 180, 134, 439, 213);
    if (IKVTCtrlBase* pTipBg = MakeButton(CLSID_KVTButton, IDC_MENU_TIPBG, rc, {85, 85})) pTipBg->EnableWindow(FALSE);
    SetRectXYWH(&rc, 220, 134, 399, 213);
    if (IKVTCtrlBase* pTip = MakeButton(CLSID_KVTLable, IDC_MENU_TIP, rc, {})) {
        LOGFONTW font = TahomaFont(40);
        pTip->SetFonts(1, &font);
        pTip->SetTextFormat(37);
        pTip->SetWindowText(GetLanguageFileText(MENU_LANGUAGE, 232));
    }
    ShowTip(0);
    Request(WPARAM_COMM_DEVICESTATE);
}

void CKVTMenuView::TurnTab(int nPage) {
    int n = static_cast<int>(m_buttons.size());
    if (n <= MENU_PLACES) {
        for (IKVTCtrlBase* pButton : m_buttons) pButton->ShowWindow(SW_SHOW);
        kvtpage::ShowCtrl(*this, IDC_MENU_PREVPAGE, false);
        kvtpage::ShowCtrl(*this, IDC_MENU_NEXTPAGE, false);
        return;
    }
    bool bLast = nPage == m_nPageCount - 1;
    for (int i = 0; i < n; ++i) {
        IKVTCtrlBase* pButton = m_buttons[static_cast<size_t>(i)];
        // The last page always shows the last nine buttons.
        bool bShown = bLast ? i > n - 10 : (i >= 9 * nPage && i <= 9 * nPage + 8);
        pButton->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
        if (!bLast) PlaceButton(pButton, i % 9);
        else if (bShown) PlaceButton(pButton, i - (n - 9));
    }
    if (nPage == 0) {
        kvtpage::ShowCtrl(*this, IDC_MENU_PREVPAGE, false);
        kvtpage::ShowCtrl(*this, IDC_MENU_NEXTPAGE, true);
    } else if (bLast) {
        kvtpage::ShowCtrl(*this, IDC_MENU_PREVPAGE, true);
        kvtpage::ShowCtrl(*this, IDC_MENU_NEXTPAGE, false);
    }
}

void CKVTMenuView::OnDeviceState(const DEVICESTATEINFO* pState) {
    if (!pState) return;
    m_byDeviceMode = pState->byMode;
    for (int i = 0; i < MENU_DEVICES; ++i) m_nDevicePresent[i] = (pState->byDevices >> (7 - i)) & 1;
    if (m_byDeviceMode != 1 || m_buttons.empty()) return;
    for (int i = 0; i < MENU_DEVICES; ++i) {
        const LauncherRow& row = g_launcherRows[kDeviceRows[i]];
        if (row.nEnabled && row.nButton >= 0 && row.nButton < static_cast<int>(m_buttons.size()))
            m_buttons[static_cast<size_t>(row.nButton)]->EnableWindow(m_nDevicePresent[i] ? TRUE : FALSE);
    }
}

// Buttons 267-271 have the first five device flags; the key of the press
// still goes to the host.
void CKVTMenuView::CheckDeviceTip(UINT uCtrlID) {
    if (m_byDeviceMode == 2 && !m_nDevicePresent[uCtrlID - IDC_MENU_DISC]) ShowTip(1);
}

void CKVTMenuView::ShowTip(int nShow) {
    m_nTipShown = nShow;
    if (nShow) {
        kvtpage::ShowCtrl(*this, IDC_MENU_TIPBG, true);
        kvtpage::ShowCtrl(*this, IDC_MENU_TIP, true);
        if (m_hWndParent) {
            KillTimer(m_hWndParent, kTipTimer);
            SetTimer(m_hWndParent, kTipTimer, kTipTime, &CKVTMenuView::OnTimerProc);
        }
    } else {
        if (m_hWndParent) KillTimer(m_hWndParent, kTipTimer);
        kvtpage::ShowCtrl(*this, IDC_MENU_TIPBG, false);
        kvtpage::ShowCtrl(*this, IDC_MENU_TIP, false);
    }
}

void CKVTMenuView::OnTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    if (idEvent == kTipTimer && s_page.Get()) s_page.Get()->ShowTip(0);
}
