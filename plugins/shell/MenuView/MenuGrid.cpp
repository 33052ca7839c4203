// The launcher grid: ten places down both screen edges, paged nine at a time
// when more buttons are offered; the device state and the device tip.
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "MenuView.h"

namespace {

const UINT_PTR kTipTimer = KVT_PAGE_TIMER(PAGEID_MENU, 4000);
const UINT kTipTime = 3000;

// The grid's ten places: a launcher button's images (normal, pressed,
// focused, disabled), its place and its text's place. The columns start
// below the status bar's strip (y 65) and reach the screen's bottom edge,
// one pixel apart, each button its full size; a caption keeps a margin to
// its plate's edges.
const kvtpage::CtrlRow kPlaces[MENU_PLACES] = {
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 0, 65, 149, 81, {12, 11, 10, 13}}.TextRect(8, 65, 133, 81),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 651, 65, 149, 81, {53, 52, 51, 54}}.TextRect(672, 65, 120, 81),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 2, 147, 159, 82, {16, 15, 14, 17}}.TextRect(30, 147, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 639, 147, 159, 82, {57, 56, 55, 58}}.TextRect(650, 147, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 16, 230, 145, 82, {20, 19, 18, 21}}.TextRect(35, 230, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 639, 230, 145, 82, {61, 60, 59, 62}}.TextRect(643, 230, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 0, 313, 156, 82, {24, 23, 22, 25}}.TextRect(17, 313, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 644, 313, 156, 82, {65, 64, 63, 66}}.TextRect(665, 313, 120, 82),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 0, 396, 135, 84, {28, 27, 26, 29}}.TextRect(8, 396, 119, 84),
    kvtpage::CtrlRow{0, &CLSID_KVTButton, 665, 396, 135, 84, {69, 68, 67, 70}}.TextRect(673, 396, 119, 84),
};

// A launcher button as it is made, before a place is given to it: no image
// yet, its key to the host, its caption in Tahoma 30.
kvtpage::CtrlRow LauncherButton(UINT uCtrlID, UINT uKey) {
    const int kNoImage = 10000;
    return kvtpage::CtrlRow{uCtrlID, &CLSID_KVTButton, 0, 0, 0, 0, {kNoImage, kNoImage, kNoImage, kNoImage}}
        .Key(uKey)
        .Font(30);
}

// The device tip: its background and its text, centred on it, clear of its
// frame.
const kvtpage::CtrlRow kTipRows[] = {
    kvtpage::CtrlRow{IDC_MENU_TIPBG, &CLSID_KVTButton, 180, 134, 439, 213, {85, 85}}.Disabled(),
    kvtpage::CtrlRow{IDC_MENU_TIP, &CLSID_KVTLable, 190, 134, 419, 213, {}}
        .Text(232, MENU_LANGUAGE)
        .Format(KVT_TEXT_CENTRED)
        .Font(40),
};

// The clock's texts, which the tip lies over: hidden while it shows, so that
// its message reads alone, and shown again after it while the clock is the
// panel's.
const UINT kClockTexts[] = {IDC_MENU_TIME, IDC_MENU_WEEKDAY, IDC_MENU_DATE};

// The rows whose buttons depend on a device, in the order of the device flags.
const int kDeviceRows[MENU_DEVICES] = {3, 4, 5, 10, 11, 21};

}  // namespace

void CKVTMenuView::PlaceButton(IKVTCtrlBase* pCtrl, int nPlace) {
    const kvtpage::CtrlRow& place = kPlaces[nPlace];
    pCtrl->LoadImage(m_szSkinPath, place.images);
    pCtrl->MoveWindow(place.x, place.y, place.w, place.h);
    pCtrl->SetTextRect(place.rcText.left, place.rcText.top, place.rcText.right, place.rcText.bottom);
}

void CKVTMenuView::CreateMainButtons() {
    // A button the new list leaves out is hidden, not left where it was. The
    // buttons are found again by id: the page's controls may have been made
    // afresh since the last list.
    for (const LauncherRow& row : m_launcherRows)
        if (row.nButton >= 0)
            if (IKVTCtrlBase* pButton = GetCtrl(static_cast<UINT>(row.nCtrlID))) pButton->ShowWindow(SW_HIDE);
    m_buttons.clear();
    for (LauncherRow& row : m_launcherRows) row.nButton = -1;

    for (int nPos = 0; nPos < MENU_ROWS; ++nPos) {
        int nRow = m_byOrder[nPos];
        if (nRow >= MENU_ROWS) break;
        LauncherRow& row = m_launcherRows[nRow];
        // An empty row gives no button: it would be a blank one that sends
        // nothing, made once and listed for every empty row enabled.
        if (!row.nEnabled || row.nCtrlID == 0) continue;
        UINT uCtrlID = static_cast<UINT>(row.nCtrlID);
        IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID);
        if (!pCtrl) {
            pCtrl = kvtpage::MakeCtrl(*this, LauncherButton(uCtrlID, static_cast<UINT>(row.nKey)));
            if (!pCtrl) continue;
            // Four text colours (normal, pressed, focused, disabled): more than a row's one.
            pCtrl->SetTextColor(4, RGB(0xBF, 0xBF, 0xBF), RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x80, 0xFF),
                                RGB(0x6E, 0x6E, 0x6E));
        }
        m_buttons.push_back(pCtrl);
        pCtrl->SetWindowText(GetLanguageFileText(MENU_LANGUAGE, row.nCaption).c_str());
        row.nButton = static_cast<int>(m_buttons.size()) - 1;
    }

    int n = static_cast<int>(m_buttons.size());
    if (n <= MENU_PLACES) {
        m_nPageCount = 1;
        for (int i = 0; i < n; ++i) PlaceButton(m_buttons[static_cast<size_t>(i)], i);
    } else {
        m_nPageCount = (n - 1) / 9 + 1;
        for (int i = 0; i < n; ++i) PlaceButton(m_buttons[static_cast<size_t>(i)], i % 9);
        // The paging keys take the last place.
        const kvtpage::CtrlRow& last = kPlaces[MENU_PLACES - 1];
        const kvtpage::CtrlRow pageKeys[] = {
            {IDC_MENU_PREVPAGE, &CLSID_KVTButton, last.x, last.y, last.w, last.h, {84, 83}},
            {IDC_MENU_NEXTPAGE, &CLSID_KVTButton, last.x, last.y, last.w, last.h, {87, 86}},
        };
        kvtpage::MakeCtrls(*this, pageKeys);
    }
    m_nCurPage = 0;
    TurnTab(0);

    kvtpage::MakeCtrls(*this, kTipRows);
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
        const LauncherRow& row = m_launcherRows[kDeviceRows[i]];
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
            SetTimer(m_hWndParent, kTipTimer, kTipTime, s_pfnTipTimer);
        }
    } else {
        if (m_hWndParent) KillTimer(m_hWndParent, kTipTimer);
        kvtpage::ShowCtrl(*this, IDC_MENU_TIPBG, false);
        kvtpage::ShowCtrl(*this, IDC_MENU_TIP, false);
    }
    IKVTCtrlBase* pClock = GetCtrl(IDC_MENU_CLOCKBG);
    const bool bClock = pClock && pClock->IsWindowVisible();
    for (UINT uID : kClockTexts) kvtpage::ShowCtrl(*this, uID, bClock && !nShow);
}

void CKVTMenuView::OnTipTimer(UINT_PTR idEvent) {
    if (idEvent == kTipTimer) ShowTip(0);
}
