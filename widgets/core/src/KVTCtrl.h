// CKVTCtrl: the base of every control of this library. On what both control
// libraries share (CKVTCtrlRoot) it adds the text rectangle and format, the
// text direction, a lock, and the helpers controls use to invalidate
// themselves, talk to their parent window and draw text.
#pragma once

#include <vector>

#include "KVTCritSec.h"
#include "KVTCtrlCommon.h"
#include "KVTCtrlRoot.h"
#include "KVTCtrlText.h"  // kNoTextBackground: no background box for DrawCtrlText

// Stores value in field; whether that changed it.
template <class T>
bool Change(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

class CKVTCtrl : public CKVTCtrlRoot {
public:
    CKVTCtrl() = default;

    // IKVTCtrlBase
    using CKVTCtrlRoot::LoadBkImage;
    using CKVTCtrlRoot::LoadImage;
    using CKVTCtrlRoot::MoveWindow;
    using CKVTCtrlRoot::SetTextColor;
    using CKVTCtrlRoot::SetTextRect;
    BOOL Create(HWND hWndParent, UINT uID, const RECT* prc) override;
    int GetWindowText(WCHAR* pBuffer, int nSize) override;
    int MoveWindow(const RECT* prc) override;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    int SetTextRect(const RECT* prc) override;
    int SetTextFormat(UINT uFormat) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    // Draws the background image fitted to the text width (see KVTCtrlDraw.cpp).
    virtual int FitBkImageToText(HDC hdc, IKVTImage* pTarget, void* pBufDesc, RECT rcArea, RECT rcRel);

protected:
    // Invalidates the control (and its text rectangle) in the parent window;
    // nothing unless drawing is permitted and the control is shown or bForce.
    // nGrow widens the control rectangle on every side when not scaling.
    void Invalidate(BOOL bForce, BOOL bUpdate, int nGrow = 0);
    // Its parts: whether Invalidate(bForce) invalidates at all, the control
    // rectangle it invalidates, and the text rectangle's invalidation.
    bool MayInvalidate(BOOL bForce) const;
    RECT GrownCtrlRect(int nGrow) const;
    void InvalidateText();
    void InvalidateCtrl(BOOL bForce) override;
    int InvalidatePart(const RECT* prc);
    LRESULT SendToParent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    BOOL PostToParent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    int SetBkImage(const WCHAR* lpstrKSkin, int nImageId);
    int ReleaseBkImage();

    // Text drawing helpers (KVTCtrlDraw.cpp).
    void DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack, const RECT* prcClip);
    // 7-segment digits and colons from ptOrigin, nHeight high, each followed
    // by 3 pixels; their width. A null hdc only measures.
    int DrawLcdDigits(HDC hdc, CKVTString strText, int nHeight, POINT ptOrigin, COLORREF cr);
    // A stroke of a one-pixel pen from (x1, y1) towards (x2, y2), level or
    // upright, its last point left out; drawn in nColumns columns side by
    // side from x1.
    struct LcdStroke {
        int x1, y1, x2, y2;
        int nColumns = 1;
    };
    // Adds the strokes of one character (a digit or ':'; others have none)
    // at (x, y); its width.
    static int LcdStrokes(WCHAR ch, int x, int y, int nHeight, std::vector<LcdStroke>& strokes);
    static void LcdSegments(int x, int y, BYTE byMask, int nHeight, std::vector<LcdStroke>& strokes);
    // The text word-wrapped in rc: the format without its single-line and
    // vertical placement; a format asking for vertical centring narrows rc to
    // the wrapped text's width (left edge kept) when the control is higher
    // than the wrapped text.
    void DrawWrappedText(HDC hdc, RECT rc, UINT uFormat);

    RECT m_rcText{};
    UINT m_uTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    BOOL m_bTextFollow = FALSE;
    CKVTCritSec m_csLock;
};
