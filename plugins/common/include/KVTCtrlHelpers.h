// Commands to one control of a page, found by id with GetCtrl. A control the
// page does not have is skipped: each result tells whether it was there.
//
//   kvtpage::ShowCtrl(*this, IDC_PLAY, false);
//   kvtpage::WithCtrl(*this, IDC_LIST, [](IKVTCtrlBase& c) { c.BaseMsgEx(269, 1, 0); });
#pragma once

#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTRect.h"

namespace kvtpage {

// Runs command(control) when the page has the control.
template <class Command>
bool WithCtrl(CKVTPage& page, UINT uCtrlID, Command command) {
    IKVTCtrlBase* pCtrl = page.GetCtrl(uCtrlID);
    if (pCtrl) command(*pCtrl);
    return pCtrl != nullptr;
}

// A control of the page in code (CKVTPage::CreateCtrl with the page's ids,
// creation callback and parent window) at x, y of the given size, its images
// from a skin package (null: the page's); the control, or null when it could
// not be made.
inline IKVTCtrlBase* MakeCtrl(CKVTPage& page, REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy,
                              const std::vector<int>& vtImageIds, LPCWSTR lpszSkin = nullptr) {
    RECT rc;
    SetRectXYWH(&rc, x, y, cx, cy);
    IKVTCtrlBase* pCtrl = nullptr;
    page.CreateCtrl(page.m_uPageID, page.m_uSubPageID, page.m_pFnCreateCallBack, page.m_lpVoid, page.m_hWndParent,
                    &pCtrl, clsid, uCtrlID, rc, lpszSkin ? lpszSkin : page.m_szSkinPath, vtImageIds);
    return pCtrl;
}

// ShowWindow(SW_SHOW) or ShowWindow(SW_HIDE).
inline bool ShowCtrl(CKVTPage& page, UINT uCtrlID, bool bShow) {
    return WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.ShowWindow(bShow ? SW_SHOW : SW_HIDE); });
}

inline bool EnableCtrl(CKVTPage& page, UINT uCtrlID, bool bEnable) {
    return WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.EnableWindow(bEnable); });
}

// SetWindowText with the text as given.
inline bool SetCtrlWindowText(CKVTPage& page, UINT uCtrlID, LPCWSTR lpszText) {
    return WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.SetWindowText(lpszText); });
}

// SetWindowText with text nIndex of a language file (null: the page's own);
// "" when the file has no such text. (CKVTPage::SetCtrlText leaves the text
// alone then.)
inline bool SetCtrlLanguageText(CKVTPage& page, UINT uCtrlID, int nIndex, LPCWSTR lpszLanguageFile = nullptr) {
    return WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) {
        c.SetWindowText(page.GetLanguageFileText(lpszLanguageFile, nIndex).c_str());
    });
}

// LoadImage with image ids of a skin package (null: the page's own).
inline bool SetCtrlImages(CKVTPage& page, UINT uCtrlID, const std::vector<int>& vtImageIds,
                          LPCWSTR lpszSkin = nullptr) {
    return WithCtrl(page, uCtrlID,
                    [&](IKVTCtrlBase& c) { c.LoadImage(lpszSkin ? lpszSkin : page.m_szSkinPath, vtImageIds); });
}

// A face of the given height and weight, character set 1, quality 5, every
// other field 0: the fonts of the pages' texts in code.
inline LOGFONTW PageFont(LPCWSTR lpszFace, LONG lHeight, LONG lWeight) {
    LOGFONTW font = {};
    font.lfHeight = lHeight;
    font.lfWeight = lWeight;
    font.lfCharSet = 1;
    font.lfQuality = 5;
    wcscpy(font.lfFaceName, lpszFace);
    return font;
}

// "Tahoma", the face most pages' texts in code use.
inline LOGFONTW TahomaFont(LONG lHeight, LONG lWeight = 500) { return PageFont(u"Tahoma", lHeight, lWeight); }

// BaseMsgEx(uCmd, wParam, lParam).
inline bool SendCtrlCmd(CKVTPage& page, UINT uCtrlID, UINT uCmd, WPARAM wParam = 0, LPARAM lParam = 0) {
    return WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.BaseMsgEx(uCmd, wParam, lParam); });
}

}  // namespace kvtpage
