// How a list control answers taps, drags, keys and its timers: selection
// and double taps, scrolling by dragging (no inertia), Return, Up and Down,
// the blinking icon and the text of a long row scrolling in its cell.
#include <algorithm>
#include <cstdlib>

#include "KVTCtrlUtil.h"
#include "KVTListCtrl.h"

namespace {

const int kDragThreshold = 20;  // px a finger moves before the list follows
const UINT kMarqueeInterval = 35;
const int kMarqueeStep = 2;


}  // namespace

DWORD CKVTListCtrl::DoubleClickTime() {
    static const DWORD dwTime = GetDoubleClickTime();
    return dwTime;
}

void CKVTListCtrl::FirstTap() {
    m_bClickPending = 1;
    m_dwClickTick = GetTickCount();
}

bool CKVTListCtrl::SecondTap() {
    if (!m_bClickPending || GetTickCount() - m_dwClickTick > DoubleClickTime()) {
        FirstTap();
        return false;
    }
    m_bClickPending = 0;
    m_dwClickTick = 0;
    return true;
}

void CKVTListCtrl::PressItem(int nItem) {
    m_bItemDown = 1;
    if (nItem != m_iSelIndex) {
        SetSelection(nItem);
        FirstTap();
    } else if (SecondTap() && nItem != m_iMarkIndex) {
        PostToParent(WM_LISTITEMDOWN, m_uID, nItem);
    }
}

long long CKVTListCtrl::TopMargin() const {
    const long long h = m_uItemHeight;
    return h ? (std::max<LONG>(RectHeight(m_rcItems), 0) % h + 1) / 2 : 0;
}

long long CKVTListCtrl::EndRemainder() const {
    const long long h = m_uItemHeight;
    return h ? (h - std::max<LONG>(RectHeight(m_rcItems), 0) % h) % h : 0;
}

// Only within the list: a row computed above the first one is none, even
// when it equals the unset selection.
int CKVTListCtrl::RowAt(POINT pt) {
    if (!PtInRect(&m_rcItems, pt) || !m_uItemHeight) return -1;
    const long long nRow =
        m_iTopIndex + (static_cast<long long>(pt.y) - m_rcItems.top - TopMargin() + m_iScrollOffset) / m_uItemHeight;
    return IsRow(nRow) ? static_cast<int>(nRow) : -1;
}

int CKVTListCtrl::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&m_rcCtrl, pt)) return 0;
    DoubleClickTime();
    m_dwDownTick = GetTickCount();
    m_bFocus = 1;
    m_ptDown = pt;
    const int nRow = RowAt(pt);
    if (nRow >= 0) PressItem(nRow);
    if (m_iScrollBarMode == 2) ShowScrollBar(5);
    m_bDown = 1;
    return 1;
}

void CKVTListCtrl::ApplyEndRule(bool bOffsetToo) {
    const long long e = EndRemainder();
    if (e == 0) {
        if (bOffsetToo) m_iScrollOffset = 0;
        m_iTopIndex = static_cast<int>(Excess());
    } else if (e < m_iScrollOffset) {
        if (bOffsetToo) m_iScrollOffset = static_cast<int>(e);
        m_iTopIndex = static_cast<int>(Excess() - 1);
    }
}

// Keeps the offset within one row, moving the first row instead, and stops
// at both ends.
void CKVTListCtrl::NormaliseScroll() {
    const long long h = m_uItemHeight, nCount = m_uItemCount, nPage = m_uPageSize;
    if (m_iScrollOffset <= 0) {
        while (m_iScrollOffset < 0) {
            if (m_iTopIndex <= 0) {
                m_iScrollOffset = m_iTopIndex = 0;
            } else {
                m_iScrollOffset += static_cast<int>(h);
                --m_iTopIndex;
            }
        }
    } else if (m_iScrollOffset > h) {
        while (m_iScrollOffset > h) {
            if (m_iTopIndex + nPage + 2 < nCount) {
                m_iScrollOffset -= static_cast<int>(h);
                ++m_iTopIndex;
            } else {
                ApplyEndRule(true);
                break;
            }
        }
    } else {
        const long long e = EndRemainder();
        const long long j = (e > 0 && e < m_iScrollOffset) ? 1 : 0;
        if (nCount <= m_iTopIndex + nPage + j) ApplyEndRule(true);
    }
}

int CKVTListCtrl::OnMouseMove(UINT, POINT pt) {
    // A list whose rows fit, or rows without height, never scroll.
    if (!m_bDragEnable || Excess() <= 0 || !m_uItemHeight) return 1;
    const long long d = static_cast<long long>(m_ptDown.y) - pt.y;
    if (std::llabs(d) <= kDragThreshold) return 1;
    m_bDragged = 1;
    m_ptDown = pt;
    m_iScrollOffset = static_cast<int>(m_iScrollOffset + d);
    NormaliseScroll();
    SyncScrollBar(m_iTopIndex);
    Invalidate(FALSE, FALSE);
    return 1;
}

int CKVTListCtrl::OnLButtonUp(UINT, POINT) {
    m_dwUpTick = GetTickCount();
    m_bDown = 0;
    if (m_bItemDown) {
        if (!m_bDragged) {
            SendToParent(WM_LISTITEMCLICK, m_uID, m_iSelIndex);
        } else {
            SendToParent(WM_LISTITEMCLICK, m_uID, -1);
            if (m_bSnapRows == 1) {
                // Settles on a whole row: the nearer one.
                if (std::abs(m_iScrollOffset) > static_cast<int>(m_uItemHeight / 2)) {
                    if (m_iScrollOffset < 0) {
                        m_iTopIndex = std::max(m_iTopIndex - 1, 0);
                    } else {
                        ++m_iTopIndex;
                        const long long e = EndRemainder();
                        const long long j = (e > 0 && e < m_iScrollOffset) ? 1 : 0;
                        if (static_cast<long long>(m_uItemCount) <= m_iTopIndex + static_cast<long long>(m_uPageSize) + j)
                            ApplyEndRule(false);
                    }
                }
                m_iScrollOffset = 0;
                SyncScrollBar(m_iTopIndex);
                Invalidate(FALSE, FALSE);
            }
        }
        m_dwDownTick = 0;
        m_bItemDown = 0;
    }
    m_bDragged = 0;
    return 0;
}

void CKVTListCtrl::ShowRow(int nRow) {
    if (nRow < m_iTopIndex)
        SetTopIndex(nRow, 0, 0);
    else if (nRow > m_iTopIndex + static_cast<long long>(m_uPageSize) - 1)
        SetTopIndex(static_cast<int>(nRow - static_cast<long long>(m_uPageSize) + 1), 0, 0);
}

int CKVTListCtrl::OnKeyInput(UINT uKey, UINT) {
    switch (uKey) {
    case VK_RETURN:
        if (m_iMarkIndex == m_iSelIndex) return 1;
        SendToParent(WM_LISTITEMCLICK, m_uID, m_iSelIndex);
        return 0;
    case VK_UP:
    case VK_DOWN: {
        const bool bUp = uKey == VK_UP;
        if (bUp ? m_iSelIndex == 0 : static_cast<long long>(m_iSelIndex) == m_uItemCount - 1LL) return 1;
        // Selects the next row, then scrolls just enough to show it.
        const int nOld = m_iSelIndex;
        SetSelection(static_cast<int>(bUp ? m_iSelIndex - 1LL : m_iSelIndex + 1LL));
        if (m_iSelIndex != nOld) ShowRow(m_iSelIndex);
        return 0;
    }
    default:
        return 1;
    }
}

// The scrolling text of the first cell of the selected (mode 1) or marked
// (mode 2) row, clipped to the cell by m_hMarqueeRgn.
bool CKVTListCtrl::DrawMarquee(HDC hdc, int nRow, const CKVTString& text, const RECT& rcCell, const RECT& rcClip,
                               const RECT& rcPaint, UINT uFormat) {
    SIZE szText{};
    GetTextExtentPoint32W(hdc, text.GetBuffer(), text.GetLength(), &szText);
    if (szText.cx <= RectWidth(rcCell)) {
        StopMarquee();
        return false;
    }
    if (nRow == m_iMarqueeItem) {
        m_rcMarquee.top = rcCell.top;
        m_rcMarquee.bottom = rcCell.bottom;
    } else {
        if (m_uTimerMarquee) KillTimer(nullptr, m_uTimerMarquee);
        m_uTimerMarquee = 0;
        m_rcMarquee = {rcCell.left, rcCell.top, rcCell.left + szText.cx, rcCell.bottom};
        if (m_rcMarquee.top >= m_rcCtrl.top && m_rcMarquee.bottom <= m_rcCtrl.bottom) m_iMarqueeItem = nRow;
    }
    // The region in the drawing's coordinates, made again for each drawing.
    if (m_hMarqueeRgn) DeleteObject(m_hMarqueeRgn);
    m_hMarqueeRgn = CreateRectRgn(rcClip.left - rcPaint.left, rcClip.top - rcPaint.top, rcClip.right - rcPaint.left,
                                  rcClip.bottom - rcPaint.top);
    if (m_hMarqueeRgn) {
        RECT rcText = m_rcMarquee;
        OffsetRect(&rcText, -rcPaint.left, -rcPaint.top);
        SelectClipRgn(hdc, m_hMarqueeRgn);
        DrawCtrlText(hdc, &text, rcText, uFormat, 0xFF00FF, &rcText);
        SelectClipRgn(hdc, nullptr);
        if (!m_uTimerMarquee) m_uTimerMarquee = SetTimer(nullptr, 1, kMarqueeInterval, TimerProc);
    }
    return true;
}

void CKVTListCtrl::StopMarquee() {
    if (m_hMarqueeRgn) DeleteObject(m_hMarqueeRgn);
    m_hMarqueeRgn = nullptr;
    SetRectEmpty(&m_rcMarquee);
    if (m_uTimerMarquee) KillTimer(nullptr, m_uTimerMarquee);
    m_uTimerMarquee = 0;
    m_iMarqueeItem = -1;
}

// Moves the text 2 px left; once it has passed the control's left edge it
// comes in again from the right.
void CKVTListCtrl::OnMarqueeTick() {
    const LONG w = RectWidth(m_rcMarquee);
    if (m_rcMarquee.left + w < m_rcCtrl.left + 20) {
        const int nFirstWidth = m_vtColumns.empty() ? 0 : m_vtColumns.front().nWidth;
        m_rcMarquee.left = nFirstWidth < 1 ? m_rcCtrl.right : m_rcCtrl.left + nFirstWidth + 80;
        m_rcMarquee.right = m_rcMarquee.left + w;
    }
    OffsetRect(&m_rcMarquee, -kMarqueeStep, 0);
    const RECT rc = {m_rcMarquee.left, m_rcMarquee.top, m_rcCtrl.right, m_rcMarquee.bottom};
    InvalidatePart(&rc);
}
