// How a list control draws its background, rows, icons and cells.
#include <algorithm>

#include "KVTListCtrl.h"
#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const COLORREF kNoBackground = 0xFF00FF;
const DWORD kBlinkPhase = 800;  // ms the blinking icon stays lit or dark
const DWORD kScrollBarShowTime = 1000;

// The blink phase every list shares: flipped by a draw that finds it older
// than a phase.
bool g_bBlinkLit = false;
DWORD g_dwBlinkFlip = 0;

// The phase changes only when a draw asks for it, and by one flip however long the gap was: after
// a flip at tick 1000, a draw at 1800 keeps the phase and one at 1801 turns it. The unsigned
// subtraction stays right when the tick count wraps.
bool BlinkLit() {
    DWORD dwNow = GetTickCount();
    if (dwNow - g_dwBlinkFlip > kBlinkPhase) {
        g_bBlinkLit = !g_bBlinkLit;
        g_dwBlinkFlip = dwNow;
    }
    return g_bBlinkLit;
}


}  // namespace

// Paints back to front: background, then each visible row with its icons and text. It holds the
// list's lock throughout, so the scroll bar request below waits until the lock is released on
// return. The result is 1 in every case, also when nothing was painted.
int CKVTListCtrl::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CListLock lock(this);
    // Tested ahead of the clip check, so a paint that misses the control still hides the bar once
    // more than 1000 ms have passed since m_dwUpTick with m_bDown at 0.
    if (m_iScrollBarMode == 2 && !m_bDown && GetTickCount() - m_dwUpTick > kScrollBarShowTime) ShowScrollBar(0);
    RECT rcCommon;
    if (!pTarget || !IntersectRect(&rcCommon, &m_rcCtrl, &rcPaint)) return 1;
    if (IKVTImage* pBack = ListImage(0)) {
        const RECT rcDst = RectIn(m_rcCtrl, rcPaint);
        pBack->Draw(&rcDst, pTarget, nullptr, KVT_ROP_TRANSPARENT);
    }
    IKVTImage* pRow = ListImage(1);
    if (!m_uItemHeight || !pRow) return 1;

    // Without a device context only images are drawn; with one, the font and background mode are
    // put back after the rows.
    HGDIOBJ hOldFont = hdc ? SelectObject(hdc, m_hFont) : nullptr;
    const int nOldMode = hdc ? SetBkMode(hdc, TRANSPARENT) : 0;
    RECT rcRowImage{};
    pRow->GetImageSize(&rcRowImage);
    // Emptied first so that a missing image 4 leaves a width of 0, which the icon and text layout
    // of every row reads as no mark icon.
    SetRectEmpty(&m_rcMarkIcon);
    if (IKVTImage* pMark = ListImage(kFirstIcon)) pMark->GetImageSize(&m_rcMarkIcon);

    const long long h = m_uItemHeight;
    const long long nFirst = std::max(m_iTopIndex, 0);
    // With the area at 100, no margin, top row 5, offset 8 and height 20, row 5 starts at 92. A
    // top row of -2 with offset 0 starts row 0 at 140, leaving two empty rows above it.
    long long y = m_rcItems.top + TopMargin() - m_iScrollOffset + (nFirst - m_iTopIndex) * h;
    for (long long i = nFirst; i < m_uItemCount; ++i, y += h) {
        const RECT rcRow = {m_rcItems.left, static_cast<LONG>(y), m_rcItems.right, static_cast<LONG>(y + RectHeight(rcRowImage))};
        DrawRow(hdc, pTarget, rcPaint, static_cast<int>(i), rcRow);
        // Tested after drawing, so the row cut by the lower edge is still painted. A row ending
        // exactly on the edge lets one more through, whose clip is then empty.
        if (rcRow.bottom > m_rcItems.bottom) break;
    }

    if (hdc) {
        SetBkMode(hdc, nOldMode);
        SelectObject(hdc, hOldFont);
    }
    return 1;
}

// With m_bMarkLikeFocus set, the marked row takes the focused look even when it is also selected,
// and a selected row elsewhere stays at look 1 whatever the focus. Without image 3 the focused
// look borrows the selected row's image but keeps text colour 2.
CKVTListCtrl::RowLook CKVTListCtrl::LookOf(int nRow) {
    IKVTImage* pFocused = ListImage(3) ? RowCopy(2) : RowCopy(1);
    if (m_bMarkLikeFocus && nRow == m_iMarkIndex) return {pFocused, 2};
    if (nRow == m_iSelIndex) {
        if (!m_bFocus || m_bMarkLikeFocus) return {RowCopy(1), 1};
        return {pFocused, 2};
    }
    return {RowCopy(0), 0};
}

// Data words 0 to 8 give icons 4 to 12, and 9 gives -1. A word of -1, also the answer for no row,
// gives 3, which is a row image; DrawRowIcons therefore compares with kFirstIcon. The sum is made
// in 64 bits so that a large word cannot overflow.
int CKVTListCtrl::IconIndex(int nRow) {
    const long long nIndex = static_cast<long long>(RowData(nRow)) + kFirstIcon;
    return nIndex >= 0 && nIndex < kListImages ? static_cast<int>(nIndex) : -1;
}

void CKVTListCtrl::DrawRow(HDC hdc, IKVTImage* pTarget, const RECT& rcPaint, int nRow, const RECT& rcRow) {
    const RowLook look = LookOf(nRow);
    const RECT rcClip = {rcRow.left, std::max(rcRow.top, m_rcItems.top), rcRow.right,
                         std::min(rcRow.bottom, m_rcItems.bottom)};
    if (look.pImage && !IsRectEmpty(&rcClip)) {
        const RECT rcSrc = {0, rcClip.top - rcRow.top, RectWidth(rcRow), rcClip.bottom - rcRow.top};
        const RECT rcDst = RectIn(rcClip, rcPaint);
        look.pImage->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
    }
    // Must run before TextRect and DrawCells, which read the m_rcIcon it sets for this row.
    DrawRowIcons(pTarget, rcPaint, nRow, rcRow);
    if (!hdc) return;
    SetHueTextColor(hdc, m_crItemText[look.nColor]);
    DrawCells(hdc, nRow, TextRect(nRow, rcRow), rcPaint);
}

void CKVTListCtrl::DrawIcon(IKVTImage* pImage, IKVTImage* pTarget, const RECT& rcPaint, LONG x, const RECT& rcRow,
                            const RECT& rcSize) {
    // Centred in the row: a 24 px icon in a 40 px row starts 8 px down. The clip below is vertical
    // only, so the caller's x has to keep the icon within the row.
    const LONG y = rcRow.top + (RectHeight(rcRow) - RectHeight(rcSize)) / 2;
    const RECT rcIcon = {x, y, x + RectWidth(rcSize), y + RectHeight(rcSize)};
    const RECT rcClip = {rcIcon.left, std::max(rcIcon.top, m_rcItems.top), rcIcon.right,
                         std::min(rcIcon.bottom, m_rcItems.bottom)};
    if (IsRectEmpty(&rcClip)) return;
    const RECT rcSrc = {0, rcClip.top - rcIcon.top, RectWidth(rcIcon), rcClip.bottom - rcIcon.top};
    const RECT rcDst = RectIn(rcClip, rcPaint);
    pImage->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
}

// The row icon (image data word + 4) and, on the marked row, the mark icon
// (image 4) or the blinking row icon.
void CKVTListCtrl::DrawRowIcons(IKVTImage* pTarget, const RECT& rcPaint, int nRow, const RECT& rcRow) {
    const int nIcon = IconIndex(nRow);
    IKVTImage* pIcon = nIcon >= kFirstIcon ? ListImage(nIcon) : nullptr;
    // Emptied for each row, or a row without an icon would be laid out with the previous row's
    // icon width.
    SetRectEmpty(&m_rcIcon);
    if (pIcon) pIcon->GetImageSize(&m_rcIcon);
    const LONG nMarkWidth = RectWidth(m_rcMarkIcon);
    const bool bMarked = nRow == m_iMarkIndex;
    if (pIcon) {
        LONG x;
        // On the left, with a 16 px mark icon also on the left, the marked row's icon starts 26 px
        // in and that of other rows 5 px in. On the right, the mark icon's room is kept free on
        // every row, marked or not.
        if (m_iIconSide == 0)
            x = rcRow.left + (m_iMarkIconSide == 0 ? (bMarked ? nMarkWidth + 10 : 5) : 0);
        else
            x = rcRow.right - RectWidth(m_rcIcon) - (m_iMarkIconSide == 2 ? nMarkWidth + 10 : 0);
        bool bShow = true;
        if (bMarked && m_bBlink) {
            const LONG y = rcRow.top + (RectHeight(rcRow) - RectHeight(m_rcIcon)) / 2;
            // Recorded in the dark phase too, when the icon itself is not drawn.
            m_rcBlink = {x, y, x + RectWidth(m_rcIcon), y + RectHeight(m_rcIcon)};
            bShow = BlinkLit();
        }
        if (bShow) DrawIcon(pIcon, pTarget, rcPaint, x, rcRow, m_rcIcon);
    }
    // A positive width means that Draw found image 4, so it is used here without a null check.
    if (bMarked && !m_bBlink && nMarkWidth > 0) {
        const LONG x = m_iMarkIconSide == 0 ? rcRow.left + 5 : rcRow.right - 5 - nMarkWidth;
        DrawIcon(ListImage(kFirstIcon), pTarget, rcPaint, x, rcRow, m_rcMarkIcon);
    }
}

// The row less its icons: the cells' room.
RECT CKVTListCtrl::TextRect(int nRow, const RECT& rcRow) {
    RECT rcText = rcRow;
    const LONG nIconWidth = RectWidth(m_rcIcon), nMarkWidth = RectWidth(m_rcMarkIcon);
    // Both sides reserve the wider of the two icons. In a row from 0 to 300 with a 24 px icon on
    // the left and a 16 px mark on the right, the text runs from 29 to 271; without the row icon
    // it runs from 20 to 279.
    const LONG w = std::max(nIconWidth, nMarkWidth);
    if (nIconWidth == 0)
        rcText.left += 20;
    else if (m_iIconSide == 0)
        rcText.left += w + 5;
    else
        rcText.right -= w + 5;
    if (m_iMarkIconSide == 0) {
        const int nIcon = IconIndex(nRow);
        if ((nIcon >= 0 && ListImage(nIcon)) || nMarkWidth > 0) rcText.left += w + 5;
    } else {
        rcText.right -= w + 5;
    }
    return rcText;
}

// Columns of a positive width side by side from the left, 2 px apart; when
// none has a width, the room shared evenly. A cell ends at the row's text
// room at the latest: a text too long is shortened where it is seen.
void CKVTListCtrl::DrawCells(HDC hdc, int nRow, const RECT& rcText, const RECT& rcPaint) {
    const bool bWidths = std::any_of(m_vtColumns.begin(), m_vtColumns.end(), [](const Column& c) { return c.nWidth > 0; });
    const LONG nColumns = static_cast<LONG>(m_vtColumns.size());
    // Three columns in 244 px lose 4 px to the gaps and get 80 px each.
    LONG nShared = nColumns ? (RectWidth(rcText) - 2 * (nColumns - 1)) / nColumns : 0;
    if (nColumns == 1 && IsRectEmpty(&m_rcMarkIcon)) nShared += RectWidth(m_rcIcon);
    // The row whose first cell may scroll: none while the list is dragged.
    const int nMarqueeRow = m_bDragged ? -1 : m_iMarqueeMode == 1 ? m_iSelIndex : m_iMarqueeMode == 2 ? m_iMarkIndex : -1;
    LONG x = rcText.left;
    for (const Column& column : m_vtColumns) {
        if (bWidths && column.nWidth <= 0) continue;
        const LONG nWidth = bWidths ? column.nWidth : nShared;
        // The cell is cut at the text room, but x moves on by the full width. With room up to 271,
        // a 100 px column at 200 ends at 271, and the next one would start at 302, has an empty
        // clip and is skipped.
        const RECT rcCell = {x, rcText.top, std::min(x + nWidth, rcText.right), rcText.bottom};
        x += nWidth + 2;
        const RECT rcClip = {rcCell.left, std::max(rcCell.top, m_rcItems.top), rcCell.right,
                             std::min(rcCell.bottom, m_rcItems.bottom)};
        if (IsRectEmpty(&rcClip)) continue;
        const UINT uFormat = AdjustTextFormat(column.nFormat);
        // The column is a reference into the vector, so comparing addresses picks out the first
        // column. When DrawMarquee declines, the cell falls through to the plain drawing.
        if (nRow == nMarqueeRow && &column == &m_vtColumns.front() &&
            DrawMarquee(hdc, nRow, column.vtTexts[nRow], rcCell, rcClip, rcPaint, uFormat))
            continue;
        const RECT rcDrawClip = RectIn(rcClip, rcPaint);
        DrawCtrlText(hdc, &column.vtTexts[nRow], RectIn(rcCell, rcPaint), uFormat, kNoBackground, &rcDrawClip);
    }
}
