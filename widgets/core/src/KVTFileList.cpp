/*
 * Lays out list rows as a grid of icon-over-caption cells, draws them, and turns presses into
 * selection changes and messages to the parent. Moving the control or loading images runs
 * LayoutGrid, which sets the columns, cell size and page size that drawing and hit testing rely
 * on. Draw also records the rectangles it placed, and once there are any, a press must land in
 * one. Selection is held both as the list's range and index and as a flag per row; the
 * multiple-selection mode decides which is shown.
 */
#include "KVTFileList.h"

#include <algorithm>
#include <climits>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

// Until LayoutGrid runs, a cell is exactly icon plus text, 52 + 25 = 77 pixels, the one case in
// which Draw puts no gap above the caption.
CKVTFileList::CKVTFileList() { m_uItemHeight = static_cast<UINT>(m_nIconSize + m_nTextHeight); }

CKVTFileList::~CKVTFileList() {
    m_vtIconRects.clear();
    m_vtTextRects.clear();
}

int CKVTFileList::MoveWindow(const RECT* prc) {
    int nResult = CKVTListCtrl::MoveWindow(prc);
    // LayoutGrid reads m_rcItems, so it has to follow the base class's handling of the move.
    LayoutGrid();
    return nResult;
}

int CKVTFileList::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    int nResult = CKVTListCtrl::LoadImage(lpstrKSkin, vtIds);
    LayoutGrid();
    Invalidate(FALSE, FALSE);
    return nResult;
}

// Shares the spare width among the columns and halves the rounding remainder into a left margin.
// With a width of 500, 6 columns and 52-pixel icons, (500 - 312) / 6 + 52 gives cells of 83, and
// (500 - 498) / 2 a margin of 1. With no columns the old cell width stays, which avoids a division
// by zero.
void CKVTFileList::PlaceColumns() {
    const LONG w = RectWidth(m_rcItems);
    if (m_nGridCols) m_nCellWidth = (w - m_nGridCols * m_nIconSize) / m_nGridCols + m_nIconSize;
    m_nGridLeft = (w - m_nGridCols * m_nCellWidth) / 2;
}

void CKVTFileList::LayoutGrid() {
    if (IKVTImage* pIcon = ListImage(2)) {
        RECT rc{};
        pIcon->GetImageSize(&rc);
        m_nIconSize = RectWidth(rc);
    }
    m_uItemHeight = static_cast<UINT>(m_nIconSize + m_nTextHeight + 10);
    const int nPitch = m_nIconSize + 30;
    m_nGridCols = nPitch > 0 ? std::max<LONG>(RectWidth(m_rcItems), 0) / nPitch : 0;
    PlaceColumns();
    const UINT h = static_cast<UINT>(std::max<LONG>(RectHeight(m_rcItems), 0));
    m_nGridRows = m_uItemHeight ? static_cast<int>(h / m_uItemHeight) : 0;
    m_uItemHeight += (h - m_nGridRows * m_uItemHeight) / 3;
    m_uPageSize = static_cast<UINT>(m_nGridRows * m_nGridCols);
}

int CKVTFileList::IconOf(int nItem, bool bSelected) {
    const long long nKind = RowData(nItem);
    if (nKind < 0 || nKind >= kKinds) return -1;
    return static_cast<int>(2 + 2 * nKind + (bSelected ? 1 : 0));
}

bool CKVTFileList::IsSelectedItem(int nItem) {
    // Single mode shows the range set by SelAllFile as well as the current row. Multiple mode goes
    // by the flags and does not show kind 0 as selected even when its flag is set.
    if (!m_bMultiSel) return (nItem >= m_iSelStart && nItem <= m_iSelEnd) || nItem == m_iSelIndex;
    return IsRow(nItem) && m_vtSelFlags[nItem] && RowData(nItem) != 0;
}

int CKVTFileList::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CListLock lock(this);
    if (m_iScrollBarMode == 2 && !m_bDown && GetTickCount() - m_dwUpTick > 1000) ShowScrollBar(0);
    if (!pTarget) return 1;
    if (IKVTImage* pBack = ListImage(0)) {
        const RECT rcDst = RectIn(m_rcCtrl, rcPaint);
        pBack->Draw(&rcDst, pTarget, nullptr, KVT_ROP_TRANSPARENT);
    }
    if (!m_uItemHeight || !hdc) return 1;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    SetHueTextColor(hdc, m_crText);
    m_vtIconRects.clear();
    m_vtTextRects.clear();

    const long long h = m_uItemHeight;
    const int g = h - m_nIconSize == m_nTextHeight ? 0 : 10;
    // Items before the first row of the list are none: their cells stay empty.
    for (long long i = std::max(0LL, -static_cast<long long>(m_iTopIndex)); m_nGridCols > 0 && m_iTopIndex + i < m_uItemCount; ++i) {
        const int nItem = static_cast<int>(m_iTopIndex + i);
        const LONG left = static_cast<LONG>(m_rcItems.left + m_nGridLeft + (i % m_nGridCols) * m_nCellWidth);
        const LONG top = static_cast<LONG>(m_rcItems.top - m_iScrollOffset + (i / m_nGridCols) * h);
        // A row that does not fit whole ends the loop, so it is neither drawn nor given rectangles
        // to press.
        if (top + h > m_rcItems.bottom) break;
        const RECT rcCell = {left, top, left + m_nCellWidth,
                             static_cast<LONG>(top + h - (h - m_nIconSize - m_nTextHeight - g) / 2)};
        const LONG iconLeft = left + (m_nCellWidth - m_nIconSize) / 2;
        const RECT rcIcon = {iconLeft, top, iconLeft + m_nIconSize, top + m_nIconSize};
        const RECT rcText = {left + 5, rcIcon.bottom + g, left + m_nCellWidth - 5, rcIcon.bottom + g + m_nTextHeight};
        // Recorded before the paint test, so that a partial redraw still leaves rectangles for the
        // whole visible grid. The two vectors grow together because OnLButtonDown uses one index
        // for both.
        m_vtIconRects.push_back(rcIcon);
        m_vtTextRects.push_back(rcText);
        RECT rcCommon;
        if (!IntersectRect(&rcCommon, &rcCell, &rcPaint)) continue;

        if (IKVTImage* pIcon = ListImage(IconOf(nItem, IsSelectedItem(nItem)))) {
            const RECT rcDst = RectIn(rcIcon, rcPaint);
            const RECT rcSrc = {0, 0, m_nIconSize, m_nIconSize};
            pIcon->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
        }
        // The caption becomes the control text without a redraw: drawing
        // must not ask for another drawing.
        m_strText = *RowText(nItem);
        FitBkImageToText(hdc, pTarget, nullptr, rcPaint, rcText);
        DrawCtrlText(hdc, &m_strText, RectIn(rcText, rcPaint), AdjustTextFormat(m_uTextFormat), 0xFF00FF, nullptr);
    }
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    return 1;
}

// Measures m_strText in the font selected into hdc, so Draw sets both before the call. A caption
// narrower than the icon gets a background at least 100 wide: 40 pixels of text give 46, hence
// 100. Otherwise an image narrower than the caption's rectangle is widened to it, and a wider one
// keeps its width.
int CKVTFileList::FitBkImageToText(HDC hdc, IKVTImage* pTarget, void*, RECT rcArea, RECT rcRel) {
    if (!m_pBkImage) return 0;
    RECT rcImage{};
    m_pBkImage->GetImageSize(&rcImage);
    SIZE szText{};
    GetTextExtentPoint32W(hdc, m_strText.GetBuffer(), m_strText.GetLength(), &szText);
    const LONG t = szText.cx + 6;
    LONG nWanted = RectWidth(rcImage);
    if (t < m_nIconSize)
        nWanted = std::max<LONG>(t, 100);
    else if (RectWidth(rcImage) < RectWidth(rcRel))
        nWanted = RectWidth(rcRel);
    if (nWanted != RectWidth(rcImage) && nWanted > 0) {
        plat::ComPtr<IKVTImage> pFitted;
        CreateSkinImage(pFitted.Put(), nWanted, RectHeight(rcImage));
        // The fitted copy replaces the member, so the next caption starts from this width. If no
        // image could be created, the unfitted one is drawn.
        if (pFitted) {
            pFitted->CopyFromImage(m_pBkImage.Get(), 0);
            m_pBkImage = pFitted;
            m_pBkImage->GetImageSize(&rcImage);
        }
    }
    const LONG x = rcRel.left + (RectWidth(rcRel) - RectWidth(rcImage)) / 2 - rcArea.left;
    const LONG y = rcRel.top + (RectHeight(rcRel) - RectHeight(rcImage)) / 2 - rcArea.top;
    const RECT rcDst = {x, y, x + RectWidth(rcImage), y + RectHeight(rcImage)};
    m_pBkImage->Draw(&rcDst, pTarget, nullptr, KVT_ROP_TRANSPARENT);
    return 0;
}

int CKVTFileList::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&m_rcCtrl, pt)) return 0;
    DoubleClickTime();
    // Only on a caption or icon of the last drawing (any point before one).
    if (!m_vtTextRects.empty()) {
        bool bHit = false;
        for (size_t i = 0; i < m_vtTextRects.size() && !bHit; ++i)
            bHit = PtInRect(&m_vtTextRects[i], pt) || PtInRect(&m_vtIconRects[i], pt);
        if (!bHit) return 1;
    }
    // A grid without columns or cells finds no item.
    if (m_nGridCols <= 0 || m_nCellWidth <= 0 || !m_uItemHeight) return 1;
    // Reverses the cell placement in Draw. With cells of 83 by 100, a margin of 1, 6 columns, no
    // scrolling and top index 0, the point (200, 150) measured from m_rcItems gives row 1, column
    // 199 / 83 = 2, and so item 1 * 6 + 2 = 8.
    const long long nGridRow = (static_cast<long long>(pt.y) - m_rcItems.top + m_iScrollOffset) / m_uItemHeight;
    const long long nGridCol = (static_cast<long long>(pt.x) - m_rcItems.left - m_nGridLeft) / m_nCellWidth;
    const long long nItem = m_iTopIndex + nGridRow * m_nGridCols + nGridCol;
    if (!IsRow(nItem)) return 1;
    const int i = static_cast<int>(nItem);
    if (!m_bMultiSel)
        m_vtSelFlags[i] = 1;
    else if (!m_bSelAnyKind && (RowData(i) == 0 || RowData(i) == 1))
        m_vtSelFlags[i] = 0;
    else
        m_vtSelFlags[i] = !m_vtSelFlags[i];
    Invalidate(FALSE, FALSE);

    m_bFocus = 1;
    if (PtInRect(&m_rcItems, pt)) {
        m_iSelStart = m_iSelEnd = i;
        // A press on a new row selects it and posts a click. On the row already selected the click
        // is posted again unless SecondTap() answers true; then WM_LISTITEMDOWN goes out instead,
        // or nothing for the row in m_iMarkIndex.
        if (i != m_iSelIndex) {
            SetSelection(i);
            PostToParent(WM_LISTITEMCLICK, m_uID, i);
            FirstTap();
        } else if (!SecondTap()) {
            PostToParent(WM_LISTITEMCLICK, m_uID, i);
        } else if (i != m_iMarkIndex) {
            PostToParent(WM_LISTITEMDOWN, m_uID, i);
        }
    }
    return 1;
}

int CKVTFileList::OnMouseMove(UINT, POINT) { return 1; }
int CKVTFileList::OnLButtonUp(UINT, POINT) { return 1; }

// Selects from the first eligible row to the last row. For kinds 0, 1, 1, 2, 2 the start is row 3,
// or row 1 in multiple mode with m_bSelAnyKind on. Checking the last row's kind up front is also
// what guarantees that the search loop ends: a row above the threshold is sure to exist.
void CKVTFileList::SelAllFile() {
    if (m_vtColumns.empty() || !m_uItemCount || RowData(static_cast<int>(m_uItemCount) - 1) <= 1) return;
    const int nThreshold = m_bMultiSel && m_bSelAnyKind ? 0 : 1;
    int nFirst = 0;
    while (RowData(nFirst) <= nThreshold) ++nFirst;
    SetSelection(nFirst);
    m_iSelStart = nFirst;
    m_iSelEnd = static_cast<int>(m_uItemCount) - 1;
    EnsureSelVisible();
    if (m_bMultiSel)
        for (int i = m_iSelStart; i <= m_iSelEnd; ++i)
            if (m_bSelAnyKind || RowData(i) > 1) m_vtSelFlags[i] = 1;
}

// Collects the flagged rows in ascending order. The array comes from new[] and belongs to the
// caller, who releases it with delete[]. With nothing flagged *ppItems is left untouched and the
// count is 0, so the caller must go by the count. A null ppItems writes neither.
void CKVTFileList::GetSelItems(int** ppItems, int* pnCount) {
    if (!ppItems) return;
    std::vector<int> vtItems;
    for (size_t i = 0; i < m_vtSelFlags.size(); ++i)
        if (m_vtSelFlags[i]) vtItems.push_back(static_cast<int>(i));
    if (!vtItems.empty()) {
        *ppItems = new int[vtItems.size()];
        std::copy(vtItems.begin(), vtItems.end(), *ppItems);
    }
    if (pnCount) *pnCount = static_cast<int>(vtItems.size());
}

LRESULT CKVTFileList::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    CListLock lock(this);
    const int nValue = ArgInt(wParam);
    switch (uCmd) {
    case FLCMD_GRID: {
        const int nRows = ArgInt(lParam);
        if (nValue <= 0 || nRows <= 0) return 1;
        // A grid set by command lasts until the next move or image load, when LayoutGrid computes
        // its own.
        m_nGridCols = nValue;
        m_nGridRows = nRows;
        PlaceColumns();
        // Multiplied in 64 bits and capped: 70000 by 70000 is 4900000000, more than a UINT holds.
        m_uPageSize = static_cast<UINT>(std::min<long long>(static_cast<long long>(nValue) * nRows, UINT_MAX));
        Invalidate(FALSE, FALSE);
        return 0;
    }
    case FLCMD_SELECTALL:
        if (nValue == 0) {
            SelAllFile();
        } else {
            m_iSelIndex = m_iSelStart = m_iSelEnd = -1;
            std::fill(m_vtSelFlags.begin(), m_vtSelFlags.end(), 0);
        }
        Invalidate(FALSE, FALSE);
        return 0;
    case FLCMD_MULTISEL:
        m_bMultiSel = nValue;
        return 0;
    case FLCMD_GETSELITEMS:
        GetSelItems(reinterpret_cast<int**>(wParam), reinterpret_cast<int*>(lParam));
        return 0;
    case FLCMD_SELANYKIND:
        m_bSelAnyKind = nValue;
        return 1;
    default:
        return CKVTListCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}
