/*
 * Holds the defaults that the derived controls inherit or override. Create stores the parent and
 * id and then places the control through MoveWindow. Redraw requests from here pass through
 * Invalidate, which checks drawing permission and visibility before it hands the rectangle on.
 */
#include "KVTBaseCtrl.h"

#include "KVTCtrlText.h"
#include "KVTImageSkin.h"

BOOL CKVTBaseCtrl::Create(HWND hWndParent, UINT uID, const RECT* prc) {
    if (!hWndParent || !prc) return FALSE;
    m_hWndParent = hWndParent;
    m_uID = uID;
    // The call is virtual, so a derived class that lays out its own areas in MoveWindow does so
    // during creation too.
    MoveWindow(prc);
    return TRUE;
}

int CKVTBaseCtrl::GetWindowText(WCHAR* pBuffer, int nSize) {
    int nLength = m_strText.GetLength();
    if (pBuffer && nSize > nLength) {
        for (int i = 0; i < nLength; ++i) pBuffer[i] = m_strText.GetAt(i);
        pBuffer[nLength] = 0;
    }
    // The full length comes back even when nothing was copied, so a caller can size its buffer: 5
    // characters need nSize of at least 6.
    return nLength;
}

int CKVTBaseCtrl::MoveWindow(const RECT* prc) {
    if (!prc || EqualRect(prc, &m_rcCtrl)) return 0;
    // The old rectangle must be invalidated before it is overwritten, or the vacated area would
    // keep stale pixels.
    Invalidate(FALSE);
    m_rcCtrl = *prc;
    Invalidate(FALSE);
    return 0;
}

int CKVTBaseCtrl::LoadImage(const WCHAR*, const std::vector<int>&) { return 1; }

int CKVTBaseCtrl::LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    if (vtIds.size() != 1) return 1;
    m_pBkImage.Reset();
    if (lpstrKSkin) LoadSkinImage(lpstrKSkin, vtIds[0], m_pBkImage.Put());
    return m_pBkImage ? 0 : 1;
}

int CKVTBaseCtrl::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.size() == 1) m_crText = vtColors[0];
    return 1;
}

int CKVTBaseCtrl::SetTextRect(const RECT*) { return 0; }
int CKVTBaseCtrl::SetTextFormat(UINT) { return 0; }

LRESULT CKVTBaseCtrl::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != CTRLCMD_ACTIVE || lParam != CTRLCMD_ACTIVE_KEY) return 1;
    m_bActive = static_cast<BOOL>(wParam);
    return 0;
}

int CKVTBaseCtrl::GetClassFlag() { return 1; }

void CKVTBaseCtrl::InvalidateCtrl(BOOL bForce) { Invalidate(bForce); }

void CKVTBaseCtrl::Invalidate(BOOL bForce) {
    if (!m_bDrawEnable || (!m_nShow && !bForce)) return;
    InvalidateScaled(m_rcCtrl, {-1, -1, 1, 1});
}

void CKVTBaseCtrl::DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack,
                                const RECT* prcClip) {
    DrawShortenedText(hdc, pText, rc, uFormat, crBack, prcClip);
}
