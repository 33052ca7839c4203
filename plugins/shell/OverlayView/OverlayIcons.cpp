// The status icon row at the top right of the screen: seven icons laid out
// from the right, each shown by a flag of the host's status icon record.
#include <cstring>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

// The row's controls in the order they are made; each icon with the record
// byte that shows it (-1: the row itself).
struct RowCtrl {
    UINT uID;
    const CLSID* pClsid;
    int nImage;  // -1: none
    int nByte;
};
const RowCtrl kRowCtrls[] = {
    {IDC_OVERLAY_ICONROW, &CLSID_KVTListOne, -1, -1},
    {IDC_OVERLAY_ICONKEY, &CLSID_KVTButton, 54, 1},
    {4904, &CLSID_KVTPicture, 63, 3},
    {4907, &CLSID_KVTPicture, 34, 6},
    {4905, &CLSID_KVTPicture, 24, 4},
    {4906, &CLSID_KVTPicture, 25, 5},
    {4903, &CLSID_KVTPicture, 67, 2},
    {IDC_OVERLAY_ICON0, &CLSID_KVTPicture, 23, 0},
};

const int kRowLeft = 409, kRowRight = 680, kRowHeight = 62;
const int kIconWidth = 38, kIconStep = 43, kIconTop = -10;
const UINT kIconKey = 14;

}  // namespace

// Without a layout: the row, every control at a zero rectangle until laid
// out. The key icon goes to the host and is never touched directly.
BOOL CKVTOverlayView::CreateCtrls() {
    m_vecIconIds.clear();
    for (const RowCtrl& row : kRowCtrls) {
        std::vector<int> images;
        if (row.nImage >= 0) images.push_back(row.nImage);
        IKVTCtrlBase* pCtrl = MakeCtrl(*row.pClsid, row.uID, 0, 0, 0, 0, images);
        if (row.uID == IDC_OVERLAY_ICONKEY) SetPageCtrlKeyID(row.uID, kIconKey, true);
        if (!pCtrl) continue;
        if (m_pCtrlManager) m_pCtrlManager->AddCtrl(pCtrl);
        m_vecIconIds.push_back(static_cast<int>(row.uID));
        if (row.uID == IDC_OVERLAY_ICONKEY) pCtrl->EnableWindow(FALSE);
    }
    return TRUE;
}

// The row area, then the icons whose flags are set from the right edge in
// the order of the table; an icon whose flag is clear (or that is missing)
// takes no cell.
void CKVTOverlayView::AddIncoCtrls(int) {
    IKVTCtrlBase* pRow = GetCtrl(IDC_OVERLAY_ICONROW);
    if (pRow) {
        pRow->MoveWindow(kRowLeft, 0, kRowRight - kRowLeft, kRowHeight);
        pRow->ShowWindow(SW_SHOW);
    }
    int x = kRowRight - kIconWidth;
    for (const RowCtrl& row : kRowCtrls) {
        if (row.nByte < 0) continue;
        IKVTCtrlBase* pIcon = GetCtrl(row.uID);
        if (!pIcon) continue;
        if (m_StatusIcons.byIcons[row.nByte]) {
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
    if (m_bIconsShown && GetCtrl(IDC_OVERLAY_ICONROW)) AddIncoCtrls(0);
    RequestRedraw();
    return 1;
}

LRESULT CKVTOverlayView::OnStatusIconHide(LPARAM lHide) {
    if (!lHide) {
        m_bIconsShown = 1;
        AddIncoCtrls(0);
        if (m_pComm) m_pComm->RequestCommInfo(WPARAM_COMM_STATUSICONS);
    } else {
        m_bIconsShown = 0;
        for (int nID : m_vecIconIds) kvtpage::ShowCtrl(*this, static_cast<UINT>(nID), false);
    }
    RequestRedraw();
    return 1;
}
