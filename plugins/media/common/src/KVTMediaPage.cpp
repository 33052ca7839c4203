/*
 * Each function looks up its controls by id when called and skips a control the page does not
 * have, so pages with different layouts can share the code. ClearList goes through ShowItemBk to
 * bring the row backgrounds back, and text from a parser passes PointerText before it reaches a
 * control. No state is kept between calls; InitDVDLogo leaves the controls it finds in the
 * caller's vector.
 */
#include "KVTMediaPage.h"

#include "KVTMediaText.h"

namespace kvtmedia {

void SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText) {
    if (!pCtrl || !lpszText) return;
    pCtrl->SetWindowText(PointerText(lpszText).c_str());
}

CKVTString CheckTheTime(int nHour, int nMinute, int nSecond, const WCHAR* lpszFallback) {
    CKVTString text;
    if (nHour < 60 && nMinute < 60 && nSecond < 60) text.Format(u"%02d:%02d:%02d", nHour, nMinute, nSecond);
    else text = lpszFallback ? lpszFallback : u"";
    return text;
}

void ShowItemBk(CKVTPage& page, int nRow, int nShow) {
    // Tested before any id is formed: row 5 gives 883 + 5 = 888, the last background.
    if (nRow < -1 || nRow >= kListRows) return;
    int first = nRow == -1 ? 0 : nRow, last = nRow == -1 ? kListRows - 1 : nRow;
    for (int row = first; row <= last; ++row)
        if (IKVTCtrlBase* pBk = page.GetCtrl(kRowBkFirst + static_cast<UINT>(row))) pBk->ShowWindow(nShow);
}

void ClearList(CKVTPage& page, UINT uListID) {
    IKVTCtrlBase* pList = page.GetCtrl(uListID);
    if (!pList) return;
    // Index -1 deletes all rows in one message.
    pList->BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    ShowItemBk(page, -1, SW_SHOW);
}

void InitPlayList(CKVTPage& page, UINT uListID) {
    IKVTCtrlBase* pList = page.GetCtrl(uListID);
    if (!pList) return;
    RECT rc = {};
    pList->GetClientRect(&rc);
    KVTLISTCOLUMN column{0, rc.right - rc.left, KVT_TEXT_LEFT};
    pList->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    pList->BaseMsgEx(LSTCMD_BLINK, 1, 0);
    pList->BaseMsgEx(LSTCMD_DRAG, 0, 0);
}

void InitDVDLogo(CKVTPage& page, std::vector<IKVTCtrlBase*>& vtLogos) {
    vtLogos.clear();
    for (UINT id : {855u, 851u, 852u, 853u, 854u})
        if (IKVTCtrlBase* pLogo = page.GetCtrl(id)) vtLogos.push_back(pLogo);
    for (IKVTCtrlBase* pLogo : vtLogos) pLogo->ShowWindow(SW_HIDE);
    for (UINT id : {896u, 898u, 897u})
        if (IKVTCtrlBase* pPicture = page.GetCtrl(id)) pPicture->ShowWindow(SW_HIDE);
}

}  // namespace kvtmedia
