// CKVTCtrlRoot: what the base classes of both control libraries share. It
// implements both control interfaces' reference counting and interface
// lookup (one count for both), the queries, the list forms of the variadic
// operations, the touch and focus defaults, the drawing state and the
// scaling, and keeps the fields every control has. Each library's base class
// adds its own invalidation and the operations that differ.
#pragma once

#include <atomic>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTSharedFont.h"
#include "KVTSkinManager.h"
#include "KVTString.h"
#include "plat/Gdi.h"

class CKVTCtrlRoot : public IKVTCtrlBase, public IKVTCtrlEvent, public IKVTCtrlCover {
public:
    CKVTCtrlRoot();
    CKVTCtrlRoot(const CKVTCtrlRoot&) = delete;
    CKVTCtrlRoot& operator=(const CKVTCtrlRoot&) = delete;
    virtual ~CKVTCtrlRoot();

    // IUnknown, shared by both interfaces. The last Release deletes the control.
    // A null out pointer gives E_POINTER and nothing is written.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IKVTCtrlBase; each library's base class gives the other forms.
    using IKVTCtrlBase::LoadBkImage;
    using IKVTCtrlBase::LoadImage;
    using IKVTCtrlBase::MoveWindow;
    using IKVTCtrlBase::SetTextColor;
    using IKVTCtrlBase::SetTextRect;
    BOOL HitTest(POINT pt) override;
    // The three below invalidate on a change; the first two even when hidden.
    BOOL EnableWindow(BOOL bEnable) override;
    int ShowWindow(int nShow) override;
    int SetWindowText(const WCHAR* pText) override;
    BOOL IsWindowEnabled() override;
    BOOL IsWindowVisible() override;
    BOOL GetClientRect(RECT* prc) override;
    BOOL GetWindowRect(RECT* prc) override;
    UINT GetDlgCtrlID() override;
    int MoveWindow(int x, int y, int nWidth, int nHeight) override;
    int LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) override;
    int LoadBkImage(const WCHAR* lpstrKSkin, int iImageNum, ...) override;
    int SetTextColor(int nCount, ...) override;
    int SetWindowTexts(int nCount, ...) override;
    int SetWindowTexts(const std::vector<const WCHAR*>& vtTexts) override;
    int SetFonts(int nCount, ...) override;
    int SetFonts(const std::vector<const LOGFONTW*>& vtFonts) override;
    int SetTextRect(int x, int y, int nWidth, int nHeight) override;
    int SetDrawState(int nState) override;
    int Reserved(int n) override;

    // IKVTCtrlEvent
    int OnSetFocus() override;
    int OnKillFocus() override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    int OnKeyInput(UINT uKey, UINT uData) override;
    int OnReserved1(UINT a, UINT b, UINT c) override;
    int OnReserved2(UINT a, UINT b, UINT c) override;
    int SetScale(BOOL bScale, const RECT* prcDesign, const RECT* prcScreen) override;

    // IKVTCtrlCover: OpaqueRect's answer, none while scaling is on; and
    // DrawnInParts', never while scaling is on.
    BOOL GetOpaqueRect(RECT* prc) override;
    BOOL DrawsInParts() override;

    // Whether timer callbacks may act for this control.
    BOOL IsActive() const { return m_bActive; }

protected:
    // The library's invalidation of the control when a change needs a redraw.
    virtual void InvalidateCtrl(BOOL bForce) = 0;
    // The page rectangle the next Draw fills opaquely (IKVTCtrlCover); the
    // default knows of none.
    virtual bool OpaqueRect(RECT&) { return false; }
    // Whether the next Draw may be made in parts (IKVTCtrlCover); the default
    // says no.
    virtual bool DrawnInParts() const { return false; }
    // Replaces the font (looked up at its first use); a null pointer leaves
    // the control without one.
    int SetFont(const LOGFONTW* pFont);
    // Hands rc to InvalidateRect of the parent, scaled to the screen and
    // widened by the margins when scaling is on.
    void InvalidateScaled(const RECT& rc, const RECT& rcMargins);

    LONG CtrlWidth() const { return m_rcCtrl.right - m_rcCtrl.left; }
    LONG CtrlHeight() const { return m_rcCtrl.bottom - m_rcCtrl.top; }

    std::atomic<ULONG> m_uRef{0};
    RECT m_rcCtrl{};
    CKVTString m_strText;
    HWND m_hWndParent = nullptr;
    UINT m_uID = 0xFFFFFFFF;
    BOOL m_bEnable = TRUE;
    int m_nShow = 1;
    CKVTSharedFont m_hFont;  // shared with the library's controls of the same font
    COLORREF m_crText = 0xFFFFFF;
    plat::ComPtr<IKVTImage> m_pBkImage;
    BOOL m_bDrawEnable = FALSE;
    std::atomic<BOOL> m_bActive{TRUE};
    BOOL m_bScale = FALSE;
    RECT m_rcDesign{};
    RECT m_rcScreen{};
};
