// CKVTBaseCtrl: the base of every control of this library. On what both
// control libraries share (CKVTCtrlRoot) it invalidates with its own margins;
// it has no text rectangle, text format, text direction or lock: text
// rectangle, format and the reserved operation are answered and ignored.
#pragma once

#include <vector>

#include "KVTCtrlRoot.h"

class CKVTBaseCtrl : public CKVTCtrlRoot {
public:
    // IKVTCtrlBase
    using CKVTCtrlRoot::LoadBkImage;
    using CKVTCtrlRoot::LoadImage;
    using CKVTCtrlRoot::MoveWindow;
    using CKVTCtrlRoot::SetTextColor;
    using CKVTCtrlRoot::SetTextRect;
    BOOL Create(HWND hWndParent, UINT uID, const RECT* prc) override;
    // Copies the text only when nSize exceeds its length (never for -1).
    int GetWindowText(WCHAR* pBuffer, int nSize) override;
    int MoveWindow(const RECT* prc) override;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    // One id: the background image (never drawn by this library's controls),
    // loaded only with a skin file; 0 when one is held. No redraw.
    int LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    // One colour becomes the text colour, without a redraw; always 1.
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    int SetTextRect(const RECT* prc) override;
    int SetTextFormat(UINT uFormat) override;
    // Only CTRLCMD_ACTIVE is common to this library's controls.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    // IKVTCtrlEvent (Draw is each class's own)
    int GetClassFlag() override;

protected:
    // Invalidates the control rectangle in the parent window (scaled and
    // widened by 1 on every side when scaling); nothing unless drawing is
    // permitted and the control is shown or bForce.
    void Invalidate(BOOL bForce);
    void InvalidateCtrl(BOOL bForce) override;
    void DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack, const RECT* prcClip);
};
