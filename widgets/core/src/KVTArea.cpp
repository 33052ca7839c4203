/*
 * Keeps a list of points and draws a crosshair over a background image at the current mark.
 * Commands coming through BaseMsgEx add, select, look up and remove points under the lock, while
 * Draw both paints the mark and moves it. When a removal lowers the selection the mark stays where
 * it was, and later drawings advance it through GlideStep. No timer drives the glide, so it moves
 * on only as paints arrive.
 */
#include "KVTArea.h"

#include <cstdint>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

CKVTArea::CKVTArea() { m_crText = 0x0000FF; }

CKVTArea::~CKVTArea() {
    CKVTAutoLock lock(&m_csLock);
    m_pImage.Reset();
    m_vtPoints.clear();
}

int CKVTArea::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CKVTAutoLock lock(&m_csLock);
    m_pImage.Reset();
    if (!vtIds.empty()) {
        LoadSkinImage(lpstrKSkin, vtIds[0], m_pImage.Put());
        Invalidate(FALSE, FALSE);
    }
    return 0;
}

LRESULT CKVTArea::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&m_csLock);
    const size_t nCount = m_vtPoints.size();
    switch (uCmd) {
    case AREACMD_ADDPOINT:
        // lParam carries the size of the structure behind wParam and is checked before the pointer
        // is read.
        if (!wParam || ArgInt(lParam) != sizeof(POINT)) return 1;
        m_vtPoints.push_back(*reinterpret_cast<const POINT*>(wParam));
        return 0;
    case AREACMD_SELECT: {
        const UINT uIndex = static_cast<UINT>(ArgInt(wParam));
        if (uIndex < nCount) {
            m_nSelected = static_cast<int>(uIndex);
            m_ptCur = m_vtPoints[uIndex];
            // Ends a running glide, so that the next one starts from this point and not from an
            // old m_nMoveX.
            m_bMoving = FALSE;
            Invalidate(FALSE, FALSE);
        }
        return 1;
    }
    case AREACMD_GETMARKED: {
        int* pIndex = reinterpret_cast<int*>(wParam);
        if (!pIndex) return 1;
        // Compares coordinates, so of two equal points the lower index is reported.
        for (size_t i = 0; i < nCount; ++i) {
            if (m_vtPoints[i].x == m_ptCur.x && m_vtPoints[i].y == m_ptCur.y) {
                *pIndex = static_cast<int>(i);
                return 0;
            }
        }
        return 1;
    }
    case AREACMD_REMOVEPOINT: {
        const int nIndex = ArgInt(wParam);
        if (nIndex == -1) {
            m_vtPoints.clear();
            m_nSelected = -1;
            m_bMoving = FALSE;
        } else if (static_cast<UINT>(nIndex) < nCount) {
            // Removing point 0 while selected gives -1, no selection, and the mark stays put.
            if (nIndex == m_nSelected) --m_nSelected;
            m_vtPoints.erase(m_vtPoints.begin() + nIndex);
        }
        return 1;
    }
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}

int CKVTArea::GetClassFlag() { return 0; }

void CKVTArea::GlideStep(int nIndex) {
    const POINT pt = m_vtPoints[nIndex];
    const LONG x0 = m_ptCur.x, y0 = m_ptCur.y;
    // An equal x would make the divisor below zero.
    if (pt.x == x0) return;
    // The first call only notes the start. From (0,0) to (60,120) the second call stays at (0,0),
    // and the next ones give (25,50), (50,100) and, as 75 is past 60, the point itself.
    if (!m_bMoving) {
        m_nMoveX = x0;
        m_bMoving = TRUE;
        return;
    }
    const bool bRight = x0 < pt.x;
    if (bRight ? m_nMoveX < pt.x : m_nMoveX > pt.x) {
        const int64_t nDy = (int64_t{pt.y} - y0) * (m_nMoveX - x0) / (int64_t{pt.x} - x0);
        m_ptCur = {static_cast<LONG>(m_nMoveX), static_cast<LONG>(y0 + nDy)};
        m_nMoveX += bRight ? kGlideStep : -kGlideStep;
    } else {
        m_ptCur = pt;
        m_bMoving = FALSE;
    }
}

int CKVTArea::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CKVTAutoLock lock(&m_csLock);
    if (!pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    DrawCentred(m_pImage.Get(), pTarget, m_rcCtrl, rcPaint);
    if (m_nSelected >= 0 && static_cast<size_t>(m_nSelected) < m_vtPoints.size()) {
        const POINT& pt = m_vtPoints[m_nSelected];
        if (pt.x != m_ptCur.x && pt.y != m_ptCur.y) GlideStep(m_nSelected);
    }

    HPEN hPen = CreatePen(PS_SOLID, 2, TurnColorHue(m_crText, GetLibraryHue()));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    RECT rc = m_rcCtrl;
    // The drawing surface starts at the top-left of rcPaint, so control coordinates are shifted by
    // it.
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
    const LONG cx = rc.left + m_ptCur.x, cy = rc.top + m_ptCur.y;
    Rectangle(hdc, cx - 4, cy - 4, cx + 4, cy + 4);
    MoveToEx(hdc, cx, rc.top, nullptr);
    LineTo(hdc, cx, rc.bottom);
    MoveToEx(hdc, rc.left, cy, nullptr);
    LineTo(hdc, rc.right, cy);
    // A pen must be out of the device context before it is deleted.
    if (hOldPen) SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
    return 0;
}
