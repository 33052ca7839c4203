// The status icon row at the top right of the screen: seven icons laid out
// from the right, each shown by a flag of the host's status icon record.
#include <cstring>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

const UINT kIconKey = 14;

// The row's controls in the order they are made, at a zero rectangle until
// laid out; each icon, 4901 + n, shows byte n of the status record. The key
// icon goes to the host and is never touched directly.
const kvtpage::CtrlRow kRowCtrls[] = {
    {IDC_OVERLAY_ICONROW, &CLSID_KVTListOne, 0, 0, 0, 0, {}},
    kvtpage::CtrlRow{IDC_OVERLAY_ICONKEY, &CLSID_KVTButton, 0, 0, 0, 0, {54}}.HostKey(kIconKey).Disabled(),
    {4904, &CLSID_KVTPicture, 0, 0, 0, 0, {63}},
    {4907, &CLSID_KVTPicture, 0, 0, 0, 0, {34}},
    {4905, &CLSID_KVTPicture, 0, 0, 0, 0, {24}},
    {4906, &CLSID_KVTPicture, 0, 0, 0, 0, {25}},
    {4903, &CLSID_KVTPicture, 0, 0, 0, 0, {67}},
    {IDC_OVERLAY_ICON0, &CLSID_KVTPicture, 0, 0, 0, 0, {23}},
};

const int kRowLeft = 409, kRowRight = 680, kRowHeight = 62;
const int kIconWidth = 38, kIconStep = 43, kIconTop = -10;

}  // namespace

// Without a layout: the row.
BOOL CKVTOverlayView::CreateCtrls() {
    m_vecIconIds.clear();
    for (const kvtpage::CtrlRow& row : kRowCtrls) {
        IKVTCtrlBase* pCtrl = kvtpage::MakeCtrl(*this, row);
        if (!pCtrl) continue;
        if (m_pCtrlManager) m_pCtrlManager->AddCtrl(pCtrl);
        m_vecIconIds.push_back(static_cast<int>(row.uID));
    }
    return TRUE;
}

// The row area, then the icons whose flags are set from the right edge in
// the order of the table; an icon whose flag is clear (or that is missing)
// takes no cell. While the status bar shows, its own icons stand where the
// row would: the row stays hidden, the same icons are not shown twice.
void CKVTOverlayView::AddIncoCtrls() {
    if (m_pHeadPage && m_pHeadPage->m_bShowPage) {
        HideIconRow();
        return;
    }
    IKVTCtrlBase* pRow = GetCtrl(IDC_OVERLAY_ICONROW);
    if (pRow) {
        pRow->MoveWindow(kRowLeft, 0, kRowRight - kRowLeft, kRowHeight);
        pRow->ShowWindow(SW_SHOW);
    }
    int x = kRowRight - kIconWidth;
    for (const kvtpage::CtrlRow& row : kRowCtrls) {
        if (row.uID == IDC_OVERLAY_ICONROW) continue;
        IKVTCtrlBase* pIcon = GetCtrl(row.uID);
        if (!pIcon) continue;
        if (m_StatusIcons.byIcons[row.uID - IDC_OVERLAY_ICON0]) {
            pIcon->MoveWindow(x, kIconTop, kIconWidth, kRowHeight);
            pIcon->ShowWindow(SW_SHOW);
            x -= kIconStep;
        } else {
            pIcon->MoveWindow(0, 0, 0, 0);
        }
    }
}

LRESULT CKVTOverlayView::OnStatusIcons(const STATUSICONINFO* pIcons) {
    if (!pIcons) return 1;
    std::memcpy(&m_StatusIcons, pIcons, sizeof(m_StatusIcons));
    kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARCHECK, CHKCMD_SETCHECK, m_StatusIcons.byIcons[0]);
    if (m_bIconsShown && GetCtrl(IDC_OVERLAY_ICONROW)) AddIncoCtrls();
    RequestRedraw();
    return 1;
}

LRESULT CKVTOverlayView::OnStatusIconHide(LPARAM lHide) {
    if (!lHide) {
        m_bIconsShown = 1;
        AddIncoCtrls();
        if (m_commNew) m_commNew->RequestCommInfo(WPARAM_COMM_STATUSICONS);
    } else {
        m_bIconsShown = 0;
        HideIconRow();
    }
    RequestRedraw();
    return 1;
}

void CKVTOverlayView::HideIconRow() {
    for (int nID : m_vecIconIds) kvtpage::ShowCtrl(*this, static_cast<UINT>(nID), false);
}
