/*
 * Mouse handlers and commands change the button state, the check state or both and ask for a
 * repaint; the image itself is chosen later, in Draw. Draw compares m_nState with m_nLoadedState
 * and loads a new record when they differ, so a change of the check state alone needs another way
 * to force the reload. A release inside the control after a press toggles the check, repaints the
 * parent at once and then posts WM_COMMAND, in that order, so the page's handler finds the new
 * state already stored.
 */
#include "KVTCheckBox.h"

#include <algorithm>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const int kTextGap = 5;          // between the image and the text


}  // namespace

// A click toggles by default; CHKCMD_TOGGLE with 0 keeps the WM_COMMAND but leaves the check state
// alone.
CKVTCheckBox::CKVTCheckBox() { m_bRepeat = TRUE; }

LRESULT CKVTCheckBox::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CHKCMD_TOGGLE:
        m_bRepeat = static_cast<BOOL>(ArgInt(wParam));
        break;
    case CHKCMD_SETCHECK:
        if (Change(m_CheckState, ArgInt(wParam))) {
            // The button state has not changed, so Draw would keep the image of the old check
            // state; this mark makes it choose again.
            m_nLoadedState = kNotLoaded;
            Redraw();
        }
        break;
    case CHKCMD_GETCHECK:
        // The check state goes out through the pointer in wParam, not through the return value,
        // which is 0 in either case.
        if (wParam) *reinterpret_cast<int*>(wParam) = m_CheckState;
        break;
    case CHKCMD_FOCUSFRAME:
        m_bFocusFrame = static_cast<BOOL>(ArgInt(wParam));
        Redraw();
        break;
    case CHKCMD_HITMODE:
        m_nHitMode = ArgInt(wParam);
        break;
    default:
        return CKVTButton::BaseMsgEx(uCmd, wParam, lParam);
    }
    return 0;
}

void CKVTCheckBox::InvalidateShifted() {
    RECT rc = m_rcCtrl;
    rc.bottom += 2;
    InvalidatePart(&rc);
}

int CKVTCheckBox::OnLButtonDown(UINT, POINT pt) {
    InvalidateShifted();
    if (m_nHitMode != HIT_RECT) {
        // Only on the image: without one, the press is not taken.
        SIZE sz{};
        if (!m_pStateImage) return 0;
        m_pStateImage->GetSize(&sz);
        RECT rcImage = {m_rcCtrl.left, m_rcCtrl.top, m_rcCtrl.left + sz.cx, m_rcCtrl.top + sz.cy};
        if (!PtInRect(&rcImage, pt)) return 0;
    }
    TakePress(pt, true);
    return 1;
}

int CKVTCheckBox::OnMouseMove(UINT, POINT pt) {
    InvalidateShifted();
    m_ptTouch = pt;
    if (m_bPressed) {
        // m_bPressed stays set while the pointer is dragged outside: the image goes back to
        // focused there, becomes pressed again on return, and a release inside still counts as a
        // click.
        const int nState = PtInRect(&m_rcCtrl, pt) ? STATE_PRESSED : STATE_FOCUSED;
        if (m_nLoadedState != nState && Change(m_nState, nState)) Redraw();
    }
    return 1;
}

int CKVTCheckBox::OnLButtonUp(UINT, POINT pt) {
    InvalidateShifted();
    if (m_uHoldTimer) {
        PostMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_RELEASED);
        StopTimer(&m_uHoldTimer);
    }
    if (m_bPressed) {
        m_bPressed = FALSE;
        m_nState = STATE_FOCUSED;
        const bool bClick = PtInRect(&m_rcCtrl, pt) && IsWindow(m_hWndParent);
        // Any nonzero check state counts as checked: a 5 set by CHKCMD_SETCHECK becomes 0 at the
        // next click and 1 at the one after.
        if (bClick && m_bRepeat) m_CheckState = !m_CheckState;
        Redraw();
        if (IsWindow(m_hWndParent)) UpdateWindow(m_hWndParent);
        if (bClick) PostMessageW(m_hWndParent, WM_COMMAND, m_uID, 0);
    }
    return 1;
}

// Records come in pairs, unchecked at 2 * nState and checked at the odd index after it. For state
// 2, checked tries record 5, then 1, then 0; unchecked tries 4, then 0.
int CKVTCheckBox::RecordOf(int nState) const {
    if (m_CheckState) {
        if (HasImage(2 * nState + 1)) return 2 * nState + 1;
        return HasImage(1) ? 1 : 0;
    }
    return HasImage(2 * nState) ? 2 * nState : 0;
}

int CKVTCheckBox::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    if (!hdc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    if (m_nState != m_nLoadedState || !m_pStateImage) {
        m_nLoadedState = m_nState;
        // The clamp keeps the index RecordOf computes within 0 to 7.
        m_nDrawnRecord = RecordOf(std::clamp(m_nState, 0, 3));
        LoadRecord(m_nDrawnRecord, m_pStateImage);
    }
    RECT rc = m_rcCtrl;
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);

    // The image at the left, centred vertically; without one, the text is
    // laid out as beside an image of no width and the control's height.
    SIZE sz = {0, RectHeight(rc)};
    if (m_pStateImage) m_pStateImage->GetSize(&sz);
    // An image 20 high in a control 30 high starts 5 pixels down; one higher than the control
    // starts at its top edge instead of above it.
    const LONG yImage = rc.top + std::max<LONG>(0, (RectHeight(rc) - sz.cy) / 2);
    if (m_pStateImage) {
        LONG x = rc.left, y = yImage;
        if (m_nLoadedState == STATE_PRESSED) {
            const int nShift = HasImage(2) ? 1 : 2;  // 2 without the pressed state's own record
            x += nShift;
            y += nShift;
        }
        RECT rcDest = {x, y, x + std::min(sz.cx, RectWidth(rc)), y + sz.cy};
        RECT rcSource = {0, 0, sz.cx, sz.cy};
        m_pStateImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    }
    // The focus frame surrounds the text, so a control without text shows none.
    if (m_strText.IsEmpty()) return 0;

    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    SetHueTextColor(hdc, m_crText);
    RECT rcText = {rc.left + sz.cx + kTextGap, rc.top, rc.left + RectWidth(rc) - 10, rc.top + sz.cy};
    RECT rcCalc = rcText;
    DrawTextW(hdc, m_strText, -1, &rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    if (RectWidth(rcCalc) < RectWidth(rc)) {
        // One line, centred on the image.
        const LONG top = yImage + (sz.cy - RectHeight(rcCalc)) / 2;
        rcText = {rcCalc.left, top, rcCalc.right, top + RectHeight(rcCalc)};
        DrawTextW(hdc, m_strText, -1, &rcText, DT_SINGLELINE | DT_VCENTER);
    } else {
        rcText.right = rc.right - 3;
        rcText.bottom = rc.bottom - 3;
        // The first call draws nothing but sets rcText to the size of the wrapped text; the second
        // draws in it, and the focus frame below uses the same rectangle.
        DrawTextW(hdc, m_strText, -1, &rcText, DT_CALCRECT | DT_WORDBREAK);
        DrawTextW(hdc, m_strText, -1, &rcText, DT_WORDBREAK);
    }
    if (m_bFocusFrame && (m_nLoadedState == STATE_PRESSED || m_nLoadedState == STATE_FOCUSED)) {
        RECT rcFrame = {rcText.left - 2, rcText.top, rcText.right + 2, rcText.bottom + 2};
        DrawFocusRect(hdc, &rcFrame);
    }
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    return 0;
}
