/*
 * Keeps a table of texts by column, draws its first column as rows and handles selection and
 * scrolling. Pages fill and read it through BaseMsgEx, whose commands lead to the column, row and
 * text methods. The scroll position is a pair, the top row and the pixels of it hidden above the
 * list area; Scroll changes it, while Draw and the hit test in OnLButtonDown read it. Every column
 * must hold exactly m_nCount texts, so whatever adds a row or a column has to keep them in step.
 */
#include "KVTImageList.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlText.h"
#include "KVTImageSkin.h"

namespace {

// Text buffers ILSTCMD_GETITEMTEXT handed out and has not taken back: only
// these are freed when a record brings one back.
std::unordered_set<WCHAR*> g_handedOut;

constexpr int kListMargin = 5;
constexpr UINT kRowTextFormat = DT_VCENTER | DT_SINGLELINE;

}  // namespace

int CKVTImageList::MoveWindow(const RECT* prc) {
    int nResult = CKVTBaseCtrl::MoveWindow(prc);
    if (prc) {
        // Runs even when the base finds the rectangle unchanged, so the list area always follows
        // the last rectangle given.
        m_rcList = *prc;
        InflateRect(&m_rcList, -kListMargin, -kListMargin);
    }
    return nResult;
}

int CKVTImageList::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    // All images are released first, as LoadSkinImage needs empty pointers; an empty id list
    // therefore clears the skin.
    for (auto& pImage : m_pListImages) pImage.Reset();
    if (vtIds.empty()) return 1;
    const size_t n = std::min<size_t>(vtIds.size(), kImages);
    for (size_t i = 0; i < n; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pListImages[i].Put());
    // Without a row image the previous row height stays, 20 at the start.
    if (m_pListImages[kRow]) {
        RECT rc{};
        m_pListImages[kRow]->GetImageSize(&rc);
        m_nRowHeight = rc.bottom - rc.top;
    }
    return 0;
}

// Rows are drawn at the control's page place: the painted area's origin
// plays no part.
int CKVTImageList::Draw(HDC hdc, IKVTImage*, void* pBits, void* pBufDesc, RECT) {
    if (!pBits) return 0;
    if (m_pListImages[kBackground]) {
        const RECT rcSource = {0, 0, CtrlWidth(), CtrlHeight()};
        m_pListImages[kBackground]->DrawToDC(&m_rcCtrl, hdc, pBits, pBufDesc, &rcSource, KVT_ROP_COPY);
    }
    // Past this point a first column is certain to exist, since rows are only added when there is
    // one.
    if (m_nCount == 0) return 1;
    HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    if (m_pListImages[kSelectedRow]) {
        RECT ir{};
        m_pListImages[kSelectedRow]->GetImageSize(&ir);
        // The selected-row image sets the drawing step, and without it no rows are drawn. Touches
        // count by the row image's height, so a tap meets the drawn row where both images are
        // equally high.
        const LONG nStep = ir.bottom - ir.top;
        const std::vector<CKVTString>& texts = m_columns.front().vtTexts;
        LONG y = m_rcList.top;
        // The top row is -1 until an item has been added.
        for (int i = std::max(m_nTopRow, 0); i < m_nCount; ++i) {
            RECT row = {m_rcList.left, y - m_nTopOffset, m_rcList.right, y - m_nTopOffset + nStep};
            // The uncut rectangle is kept for the text, so a partly visible row has its text
            // centred on the whole row and clipped, not squeezed into the visible part.
            const RECT t = row;
            RECT s = ir;
            if (row.top < m_rcList.top) {
                // Source and target are cut by the same amount, so the image is not rescaled. With
                // the list top at 105, an offset of 8 and a step of 20, the first row spans 97 to
                // 117; it is drawn from 105 with the top 8 lines of the image skipped.
                s.top += m_rcList.top - row.top;
                row.top = m_rcList.top;
            }
            if (row.bottom > m_rcList.bottom) {
                s.bottom -= row.bottom - m_rcList.bottom;
                row.bottom = m_rcList.bottom;
            }
            y += nStep;
            // A row wholly outside the list area (clipped to nothing) is not drawn.
            if (row.bottom > row.top) {
                IKVTImage* pImage = m_pListImages[i == m_nCurIndex ? kSelectedRow : kRow].Get();
                if (pImage) pImage->DrawToDC(&row, hdc, pBits, pBufDesc, &s, KVT_ROP_COPY);
                DrawCtrlText(hdc, &texts[i], t, kRowTextFormat, kNoTextBackground, &row);
            }
            if (y > m_rcList.bottom) break;
        }
    }
    // The page's font back: a list destroyed later leaves no deleted font selected.
    if (hOldFont) SelectObject(hdc, hOldFont);
    return 1;
}

int CKVTImageList::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&m_rcCtrl, pt)) return 0;
    m_ptLast = pt;
    // A row height of 0 (a row image without height) finds no row.
    if (PtInRect(&m_rcList, pt) && m_nRowHeight > 0) {
        // With row height 20, top row 3 and offset 8, a touch 35 pixels below the list top gives
        // (8 + 35) / 20 = 2, so row 5.
        const int64_t nRow = (int64_t{m_nTopOffset} + pt.y - m_rcList.top) / m_nRowHeight + m_nTopRow;
        // A tap on the row already selected posts nothing.
        if (nRow != m_nCurIndex && nRow >= 0 && nRow < m_nCount) {
            SetCurIndex(static_cast<int>(nRow));
            if (IsWindow(m_hWndParent)) PostMessageW(m_hWndParent, WM_LISTITEMCLICK, m_uID, 0);
        }
    }
    m_bTracking = TRUE;
    return 1;
}

int CKVTImageList::OnMouseMove(UINT, POINT pt) {
    // Only the distance since the last point counts, so m_ptLast must be updated after each step.
    Scroll(int64_t{m_ptLast.y} - pt.y);
    m_ptLast = pt;
    return 0;
}

int CKVTImageList::OnLButtonUp(UINT, POINT) {
    m_bTracking = FALSE;
    return 0;
}

// A row per row height, the remainder kept as the offset of the top row. Up
// stops at the last row; down stops at the first row's top. A list without
// rows, or with rows of no height, does not scroll.
void CKVTImageList::Scroll(int64_t nDelta) {
    const int64_t nHeight = m_nRowHeight;
    if (nHeight <= 0 || m_nCount <= 0 || m_nTopRow < 0) return;
    if (nDelta > 0) {
        if (m_nTopRow >= m_nCount - 1) return;
        // With height 20 and offset 15, a delta of 30 gives 45: two rows further and an offset of
        // 5.
        const int64_t nOffset = m_nTopOffset + nDelta;
        const int64_t nRows = nOffset / nHeight;
        m_nTopOffset = static_cast<int>(nOffset % nHeight);
        m_nTopRow = static_cast<int>(std::min<int64_t>(m_nTopRow + nRows, m_nCount - 1));
    } else if (nDelta < 0) {
        if (m_nTopRow == 0 && m_nTopOffset == 0) return;
        const int64_t nOffset = m_nTopOffset + nDelta;
        if (nOffset >= 0) {
            m_nTopOffset = static_cast<int>(nOffset);
            return;
        }
        // Rounded up so that the offset ends at zero or above. With height 20, top row 3 and
        // offset 5, a delta of -30 gives -25: two rows up to row 1, and an offset of -25 + 40 =
        // 15.
        const int64_t nRows = (-nOffset + nHeight - 1) / nHeight;  // rows to go up to cover it
        if (nRows <= m_nTopRow) {
            m_nTopRow -= static_cast<int>(nRows);
            m_nTopOffset = static_cast<int>(nOffset + nRows * nHeight);
        } else {
            m_nTopRow = 0;
            m_nTopOffset = 0;
        }
    }
}

LRESULT CKVTImageList::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case ILSTCMD_INSERTCOLUMN:
    case ILSTCMD_ADDCOLUMN:
        if (wParam && lParam == KVT_LISTCOLUMN_SIZE) {
            const KVTLISTCOLUMN& col = *reinterpret_cast<const KVTLISTCOLUMN*>(wParam);
            if (uCmd == ILSTCMD_INSERTCOLUMN)
                InsertColumn(col.nIndex, col.nWidth, static_cast<UINT>(col.nFormat));
            else
                AppendColumn(col.nWidth, static_cast<UINT>(col.nFormat));
        }
        return 0;
    case ILSTCMD_INSERTITEM:
        InsertItem(reinterpret_cast<const WCHAR*>(wParam), ArgInt(lParam));
        return 0;
    case ILSTCMD_ADDITEM:
        AddItem(reinterpret_cast<const WCHAR*>(wParam));
        return 0;
    case ILSTCMD_SETITEMTEXT:
        if (wParam && lParam == KVT_IMAGELISTITEM_SIZE) SetItemText(*reinterpret_cast<KVTIMAGELISTITEM*>(wParam));
        return 0;
    case ILSTCMD_GETITEMTEXT:
        if (!wParam || lParam != KVT_IMAGELISTITEM_SIZE) return 1;
        return GetItemText(*reinterpret_cast<KVTIMAGELISTITEM*>(wParam));
    case ILSTCMD_GETSEL:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_nCurIndex;
        return 0;
    case ILSTCMD_GETCOUNT:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_nCount;
        return 0;
    case ILSTCMD_SETSEL:
        // The unsigned comparison also refuses negative indexes, so this command cannot clear the
        // selection.
        if (static_cast<uint32_t>(wParam) < static_cast<uint32_t>(m_nCount)) SetCurIndex(ArgInt(wParam));
        return 0;
    default:
        return 1;
    }
}

void CKVTImageList::AppendColumn(int nWidth, UINT uFormat) {
    const int nIndex = m_columns.empty() ? 0 : m_columns.back().nIndex + 1;
    // The new column starts with an empty text for each existing row, which keeps all columns
    // equally long.
    m_columns.push_back({std::vector<CKVTString>(m_nCount), nIndex, nWidth, uFormat});
}

// The new column goes before the column at that place and takes its number;
// the columns after it go up by one.
void CKVTImageList::InsertColumn(int nPosition, int nWidth, UINT uFormat) {
    if (m_columns.empty()) {
        if (nPosition == 0) AppendColumn(nWidth, uFormat);
        return;
    }
    // A position equal to the column count is refused, not treated as an append.
    if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_columns.size()) return;
    const int nIndex = m_columns[nPosition].nIndex;
    auto it = m_columns.insert(m_columns.begin() + nPosition,
                               {std::vector<CKVTString>(m_nCount), nIndex, nWidth, uFormat});
    // Starts behind the new column: inserting at 1 among columns 0, 1, 2 gives the new one 1 and
    // turns the old 1 and 2 into 2 and 3.
    for (++it; it != m_columns.end(); ++it) ++it->nIndex;
}

void CKVTImageList::AddItem(const WCHAR* pText) {
    if (pText && !m_columns.empty()) {
        // Every column gets a text, though only the first is given pText.
        for (stListColumn& col : m_columns) col.vtTexts.emplace_back();
        m_columns.front().vtTexts.back() = pText;
        ++m_nCount;
    }
    // Leaving -1 is what lets Scroll work, as it refuses a negative top row.
    if (m_nTopRow < 0) m_nTopRow = 0;
}

void CKVTImageList::InsertItem(const WCHAR* pText, int nRow) {
    if (!pText) return;
    // Any row outside the list, including one equal to the count, appends instead.
    if (nRow < 0 || nRow >= m_nCount) {
        AddItem(pText);
        return;
    }
    for (stListColumn& col : m_columns) col.vtTexts.insert(col.vtTexts.begin() + nRow, CKVTString());
    m_columns.front().vtTexts[nRow] = pText;
    ++m_nCount;
}

// Searches by column number, not position. The pointer leads into m_columns and is invalid once a
// column is added.
stListColumn* CKVTImageList::FindColumn(int nIndex) {
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const stListColumn& c) { return c.nIndex == nIndex; });
    return it == m_columns.end() ? nullptr : &*it;
}

void CKVTImageList::SetItemText(const KVTIMAGELISTITEM& item) {
    stListColumn* pColumn = FindColumn(item.nColumn);
    if (item.nRow < 0 || item.nRow >= m_nCount || !pColumn) return;
    pColumn->vtTexts[item.nRow] = item.pText ? CKVTString(item.pText) : CKVTString();
}

// Hands out a copy of the text that the page passes back in the same record on its next call,
// where it is freed. A page must therefore not keep using the earlier pointer after that call. On
// failure the record is left untouched.
int CKVTImageList::GetItemText(KVTIMAGELISTITEM& item) {
    stListColumn* pColumn = FindColumn(item.nColumn);
    if (item.nRow < 0 || item.nRow >= m_nCount || !pColumn) return 1;
    const CKVTString& text = pColumn->vtTexts[item.nRow];
    // The new buffer is made before the old one is freed, so a failed allocation leaves the record
    // with a valid pointer.
    WCHAR* pCopy = new (std::nothrow) WCHAR[text.GetLength() + 1];
    if (!pCopy) return 1;
    for (int i = 0; i < text.GetLength(); ++i) pCopy[i] = text.GetAt(i);
    pCopy[text.GetLength()] = 0;
    // A buffer of the page's own is left to the page.
    if (g_handedOut.erase(item.pText)) delete[] item.pText;
    g_handedOut.insert(pCopy);
    item.pText = pCopy;
    return 0;
}

void CKVTImageList::SetCurIndex(int nRow) {
    if (nRow >= 0 && nRow < m_nCount && nRow != m_nCurIndex) m_nCurIndex = nRow;
}

// The columns get the numbers 0, 1 and 2, so items can be added without creating a column first.
CKVTImageListEx::CKVTImageListEx() {
    AppendColumn(214, kRowTextFormat);
    AppendColumn(0, kRowTextFormat);
    AppendColumn(0, kRowTextFormat);
}

int CKVTImageListEx::GetClassFlag() { return 0; }
