/*
 * Draws a movable point as a cross-hair and turns touches into new positions. Presses, drags and
 * releases go through SetPadPoint, which limits and snaps each axis with PadAxis, stores the
 * result, then redraws and tells the parent. Presets take a shorter path that stores the point as
 * given. The point is relative to the control, so Draw adds the control's place back.
 */
#include "KVTGridPad.h"

#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"

CKVTGridPad::CKVTGridPad() { m_bEnable = FALSE; }

int CKVTGridPad::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    m_pPadImage.Reset();
    if (vtIds.empty()) return 1;
    LoadSkinImage(lpstrKSkin, vtIds[0], m_pPadImage.Put());
    return m_pPadImage ? 0 : 1;
}

int CKVTGridPad::Draw(HDC hdc, IKVTImage*, void* pBits, void* pBufDesc, RECT rcPaint) {
    RECT v;
    if (!IntersectRect(&v, &rcPaint, &m_rcCtrl)) return 1;
    // Shifts page coordinates to the painted area's origin: a control at 100 in an area starting
    // at 80 is drawn at 20.
    const LONG dx = -rcPaint.left, dy = -rcPaint.top;
    if (m_pPadImage) {
        RECT ir{};
        m_pPadImage->GetImageSize(&ir);
        RECT r = ir;
        OffsetRect(&r, m_rcCtrl.left, m_rcCtrl.top);
        // The overlap is tested in page coordinates, so the shift to the painted area has to come
        // after it.
        if (IntersectRect(&v, &r, &rcPaint)) {
            OffsetRect(&r, dx, dy);
            m_pPadImage->DrawToDC(&r, hdc, pBits, pBufDesc, &ir, KVT_ROP_TRANSPARENT);
        }
    }
    HPEN hPen = CreatePen(PS_SOLID, 2, TurnColorHue(m_crLine, GetLibraryHue()));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    LONG l = m_rcCtrl.left, t = m_rcCtrl.top, r = m_rcCtrl.right, b = m_rcCtrl.bottom;
    // The shortened line is centred on the control, not on the point: width 200 with a cross width
    // of 100 pulls each end in by 50. Zero or less keeps the full width.
    if (m_nCrossWidth > 0) {
        l += (CtrlWidth() - m_nCrossWidth) / 2;
        r -= (CtrlWidth() - m_nCrossWidth) / 2;
    }
    if (m_nCrossHeight > 0) {
        t += (CtrlHeight() - m_nCrossHeight) / 2;
        b -= (CtrlHeight() - m_nCrossHeight) / 2;
    }
    const LONG cx = m_rcCtrl.left + m_ptPos.x + dx, cy = m_rcCtrl.top + m_ptPos.y + dy;
    Rectangle(hdc, cx - 4, cy - 4, cx + 4, cy + 4);
    MoveToEx(hdc, cx, t + dy, nullptr);
    LineTo(hdc, cx, b + dy);
    MoveToEx(hdc, l + dx, cy, nullptr);
    LineTo(hdc, r + dx, cy);
    // The pen must be out of the device context before it can be deleted.
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
    return 1;
}

int CKVTGridPad::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&m_rcCtrl, pt)) return 0;
    SetPadPoint(pt);
    m_bPressed = TRUE;
    return 1;
}

int CKVTGridPad::OnMouseMove(UINT, POINT pt) {
    // Moves outside the control are ignored but the press stays on, so the drag resumes when the
    // pointer returns.
    if (!m_bPressed || !PtInRect(&m_rcCtrl, pt)) return 0;
    SetPadPoint(pt);
    return 1;
}

int CKVTGridPad::OnLButtonUp(UINT, POINT pt) {
    if (!m_bPressed) return 0;
    m_bPressed = FALSE;
    // A release may lie outside the control; PadAxis brings it back within the margins.
    SetPadPoint(pt);
    return 1;
}

LRESULT CKVTGridPad::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case PADCMD_ADDPRESET:
        if (!wParam || lParam != sizeof(POINT)) return 1;
        m_vtPresets.push_back(*reinterpret_cast<const POINT*>(wParam));
        return 0;
    case PADCMD_SELECTPRESET:
    case PADCMD_SELECTPRESET2:
        SelectPreset(ArgInt(wParam));
        return 0;
    case PADCMD_CROSSWIDTH:
        m_nCrossWidth = ArgInt(wParam);
        return 0;
    case PADCMD_CROSSHEIGHT:
        m_nCrossHeight = ArgInt(wParam);
        return 0;
    case PADCMD_MARGINS:
        if (wParam && lParam == 4 * sizeof(int)) {
            const int* pMargins = reinterpret_cast<const int*>(wParam);
            m_nMarginLeft = pMargins[0];
            m_nMarginRight = pMargins[1];
            m_nMarginTop = pMargins[2];
            m_nMarginBottom = pMargins[3];
        }
        return 0;
    case PADCMD_STEPS:
        m_nStepX = ArgInt(wParam);
        m_nStepY = ArgInt(lParam);
        return 0;
    case PADCMD_LINECOLOR:
        m_crLine = static_cast<COLORREF>(wParam);
        return 0;
    default:
        return 0;
    }
}

void CKVTGridPad::InvalidatePad() {
    RECT r = m_rcCtrl;
    InflateRect(&r, 5, 5);
    InvalidateScaled(r, {-1, -1, 2, 2});
}

void CKVTGridPad::SelectPreset(int nIndex) {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vtPresets.size()) return;
    // A preset is taken without margins or snapping, and the parent gets no message.
    m_ptPos = m_vtPresets[nIndex];
    if (m_nShow) InvalidatePad();
}

LONG CKVTGridPad::PadAxis(int64_t v, int64_t nStart, int64_t nEnd, int nLow, int nHigh, int nStep) {
    if (v - nStart <= nLow) v = nStart + nLow;
    if (nEnd - v <= nHigh) v = nEnd - nHigh;
    v -= nStart;
    if (nStep != 0) {
        // Rounds to the nearest grid line counted from nLow. With edges 100 and 300, margins 7 and
        // step 11, v = 150 becomes 50, the remainder of 43 is 10, and the result is 51 (7 + 4 *
        // 11).
        const int64_t r = (v - nLow) % nStep;
        v = r > nStep / 2 ? v + nStep - r : v - r;
        if (v < nLow) v = nLow;
        // Rounding up can pass the far margin: in the same example 193 snaps to 194 and is cut
        // back to 193, which is off the grid.
        if (v > nEnd - nStart - nHigh) v = nEnd - nStart - nHigh;
    }
    return static_cast<LONG>(v);
}

void CKVTGridPad::SetPadPoint(POINT pt) {
    const POINT ptNew = {PadAxis(pt.x, m_rcCtrl.left, m_rcCtrl.right, m_nMarginLeft, m_nMarginRight, m_nStepX),
                         PadAxis(pt.y, m_rcCtrl.top, m_rcCtrl.bottom, m_nMarginTop, m_nMarginBottom, m_nStepY)};
    // Movement within one grid cell ends here, without a redraw or a message.
    if (ptNew.x == m_ptPos.x && ptNew.y == m_ptPos.y) return;
    // Stored before the message goes out, because SendMessageW runs the parent's handler before it
    // returns.
    m_ptPos = ptNew;
    if (m_nShow) InvalidatePad();
    SendMessageW(m_hWndParent, WM_AREAPOINT, static_cast<WPARAM>(ptNew.x), static_cast<LPARAM>(ptNew.y));
}
