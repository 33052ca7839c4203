/*
 * Makes one control from a table row, shifted by the origin, and applies just the settings the row
 * gives.
 */
#include "KVTCtrlTable.h"

namespace kvtpage {

IKVTCtrlBase* MakeCtrl(CKVTPage& page, const CtrlRow& row, POINT origin) {
    const int x = origin.x + row.x, y = origin.y + row.y;
    IKVTCtrlBase* pCtrl = MakeCtrl(page, *row.pClsid, row.uID, x, y, row.w, row.h, row.images, row.lpszSkin);
    // Leaving here keeps a key from being registered for a control that was not made.
    if (!pCtrl) return nullptr;
    if (row.uKey) page.SetPageCtrlKeyID(row.uID, row.uKey, row.bHostKey);
    if (row.lpszText) pCtrl->SetWindowText(row.lpszText);
    // Index 0 is a valid text, so a negative number means none.
    if (row.nText >= 0) pCtrl->SetWindowText(page.GetLanguageFileText(row.lpszLanguage, row.nText).c_str());
    // The right and bottom fields hold a width and height, so the origin is added to left and top
    // alone.
    if (row.rcText.right)
        pCtrl->SetTextRect(origin.x + row.rcText.left, origin.y + row.rcText.top, row.rcText.right, row.rcText.bottom);
    if (row.nFormat >= 0) pCtrl->SetTextFormat(static_cast<UINT>(row.nFormat));
    if (row.lFontHeight) {
        const LOGFONTW font = PageFont(row.lpszFontFace, row.lFontHeight, row.lFontWeight);
        pCtrl->SetFonts({&font});
    }
    if (row.crText != kNoColour) pCtrl->SetTextColor(std::vector<COLORREF>{row.crText});
    if (!row.textColours.empty()) pCtrl->SetTextColor(row.textColours);
    if (row.nTextMode >= 0) pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, static_cast<WPARAM>(row.nTextMode), 0);
    // The row's own commands follow its other settings and so can override them; hiding comes
    // last.
    for (const CtrlCmd& cmd : row.cmds) pCtrl->BaseMsgEx(cmd.uCmd, cmd.wParam, cmd.lParam);
    if (row.bDisabled) pCtrl->EnableWindow(FALSE);
    if (row.bHidden) pCtrl->ShowWindow(SW_HIDE);
    return pCtrl;
}

}  // namespace kvtpage
