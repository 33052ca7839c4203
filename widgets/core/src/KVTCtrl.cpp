/*
 * The shared behaviour of the controls, which have no window of their own: they keep rectangles
 * inside a parent window and get drawn by invalidating areas of it. Setters that move something
 * invalidate the old area before storing the new value, then the new area. MayInvalidate decides
 * whether such a request goes through.
 */
#include "KVTCtrl.h"

#include "KVTSkin.h"

namespace {

// The margins of the control's rectangle when it is invalidated.
const RECT kCtrlMargins = {-1, -1, 2, 2};

}  // namespace

BOOL CKVTCtrl::Create(HWND hWndParent, UINT uID, const RECT* prc) {
    if (!hWndParent || !prc) return FALSE;
    // The parent comes before MoveWindow, which already invalidates areas in it.
    m_hWndParent = hWndParent;
    MoveWindow(prc);
    m_uID = uID;
    return TRUE;
}

int CKVTCtrl::GetWindowText(WCHAR* pBuffer, int nSize) {
    int nLength = m_strText.GetLength();
    // Size -1: the caller guarantees room for the whole text and terminator.
    if (pBuffer && (nSize == -1 || nSize > nLength)) {
        for (int i = 0; i < nLength; ++i) pBuffer[i] = m_strText.GetAt(i);
        pBuffer[nLength] = 0;
    }
    return nLength;
}

int CKVTCtrl::MoveWindow(const RECT* prc) {
    if (!prc || EqualRect(prc, &m_rcCtrl)) return 0;
    Invalidate(FALSE, FALSE);
    // Must run before m_rcCtrl is overwritten, as the shift is the difference of the two top-left
    // corners. Moving left from 10 to 30 shifts the text by 20; a change of size alone does not
    // move it.
    if (m_bTextFollow) OffsetRect(&m_rcText, prc->left - m_rcCtrl.left, prc->top - m_rcCtrl.top);
    m_rcCtrl = *prc;
    // A text rectangle that stays where it was is covered already.
    if (!MayInvalidate(FALSE)) return 0;
    InvalidateScaled(GrownCtrlRect(0), kCtrlMargins);
    if (m_bTextFollow) InvalidateText();
    return 0;
}

int CKVTCtrl::LoadImage(const WCHAR*, const std::vector<int>&) { return 1; }

int CKVTCtrl::LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    if (vtIds.size() != 1) return 1;
    return SetBkImage(lpstrKSkin, vtIds[0]);
}

int CKVTCtrl::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.size() != 1) return 1;
    m_crText = vtColors[0];
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTCtrl::SetTextRect(const RECT* prc) {
    if (!prc || EqualRect(prc, &m_rcText)) return 0;
    // Covers the old text rectangle while m_rcText still holds it; otherwise the old text could
    // stay on screen.
    Invalidate(FALSE, FALSE);
    m_rcText = *prc;
    // The control's own area is covered already: the new text rectangle.
    if (MayInvalidate(FALSE)) InvalidateText();
    return 0;
}

int CKVTCtrl::SetTextFormat(UINT uFormat) {
    if (uFormat == m_uTextFormat) return 1;
    m_uTextFormat = uFormat;
    Invalidate(FALSE, FALSE);
    return 0;
}

LRESULT CKVTCtrl::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CTRLCMD_TEXTDIRECTION:
        SetTextDirection(static_cast<int>(lParam));
        return 1;
    case CTRLCMD_ACTIVE:
        // Without the matching key in lParam the active flag stays as it was and the result is 1.
        if (lParam != CTRLCMD_ACTIVE_KEY) return 1;
        m_bActive = static_cast<BOOL>(wParam);
        return 0;
    default:
        return 1;
    }
}

void CKVTCtrl::InvalidateCtrl(BOOL bForce) { Invalidate(bForce, FALSE); }

// bForce overrides hiding but not m_bDrawEnable.
bool CKVTCtrl::MayInvalidate(BOOL bForce) const { return m_bDrawEnable && (m_nShow || bForce); }

RECT CKVTCtrl::GrownCtrlRect(int nGrow) const {
    RECT rcCtrl = m_rcCtrl;
    if (!m_bScale) InflateRect(&rcCtrl, nGrow, nGrow);
    return rcCtrl;
}

void CKVTCtrl::InvalidateText() {
    if (!IsRectEmpty(&m_rcText)) InvalidateScaled(m_rcText, {-1, -1, 1, 1});
}

void CKVTCtrl::Invalidate(BOOL bForce, BOOL bUpdate, int nGrow) {
    if (!MayInvalidate(bForce)) return;
    InvalidateScaled(GrownCtrlRect(nGrow), kCtrlMargins);
    InvalidateText();
    if (bUpdate) UpdateWindow(m_hWndParent);
}

int CKVTCtrl::InvalidatePart(const RECT* prc) {
    // Unlike Invalidate, this does not look at m_nShow.
    if (m_bDrawEnable && prc) InvalidateScaled(*prc, {-1, -1, 3, 3});
    return 1;
}

LRESULT CKVTCtrl::SendToParent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A result of 0 can mean a missing parent as well as the parent's own answer.
    if (!m_hWndParent || !IsWindow(m_hWndParent)) return 0;
    return SendMessageW(m_hWndParent, uMsg, wParam, lParam);
}

BOOL CKVTCtrl::PostToParent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!m_hWndParent || !IsWindow(m_hWndParent)) return FALSE;
    return PostMessageW(m_hWndParent, uMsg, wParam, lParam);
}

int CKVTCtrl::SetBkImage(const WCHAR* lpstrKSkin, int nImageId) {
    // The old image is released before anything can fail, so after a result of 1 the control has
    // no background image.
    ReleaseBkImage();
    if (!lpstrKSkin) return 1;
    LoadSkinImage(lpstrKSkin, nImageId, m_pBkImage.Put());
    return m_pBkImage ? 0 : 1;
}

int CKVTCtrl::ReleaseBkImage() {
    m_pBkImage.Reset();
    return 0;
}
