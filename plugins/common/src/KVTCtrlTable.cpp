#include "KVTCtrlTable.h"

namespace kvtpage {

IKVTCtrlBase* MakeCtrl(CKVTPage& page, const CtrlRow& row, LPCWSTR lpszLanguage) {
    IKVTCtrlBase* pCtrl = MakeCtrl(page, *row.pClsid, row.uID, row.x, row.y, row.w, row.h, row.images);
    if (!pCtrl) return nullptr;
    if (row.uKey) page.SetPageCtrlKeyID(row.uID, row.uKey, row.bHostKey);
    if (row.nText >= 0) pCtrl->SetWindowText(page.GetLanguageFileText(lpszLanguage, row.nText));
    if (row.rcText.right) pCtrl->SetTextRect(row.rcText.left, row.rcText.top, row.rcText.right, row.rcText.bottom);
    if (row.nFormat >= 0) pCtrl->SetTextFormat(static_cast<UINT>(row.nFormat));
    if (row.lFontHeight) {
        const LOGFONTW font = TahomaFont(row.lFontHeight, row.lFontWeight);
        pCtrl->SetFonts(1, &font);
    }
    if (row.crText != kNoColour) pCtrl->SetTextColor(1, row.crText);
    if (row.nTextMode >= 0) pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, static_cast<WPARAM>(row.nTextMode), 0);
    if (row.bDisabled) pCtrl->EnableWindow(FALSE);
    if (row.bHidden) pCtrl->ShowWindow(SW_HIDE);
    return pCtrl;
}

}  // namespace kvtpage
