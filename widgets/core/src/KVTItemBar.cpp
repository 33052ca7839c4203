/*
 * Shows a window of text items side by side, pages through them and reports the item pressed. The
 * window runs from m_iStartIndex up to but excluding m_iEndIndex, with one entry in m_vtWidths per
 * item shown. LayoutFrom fills it forward and LayoutBackFrom backward; each sets its own end of
 * the window and returns the other, which BaseMsgEx stores. Cells turns the window into rectangles
 * for both Draw and HitItem, so what is drawn and what is hit agree.
 */
#include "KVTItemBar.h"

#include <cstdint>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {
const COLORREF kNoBackground = 0xFF00FF;
}  // namespace

CKVTItemBar::CKVTItemBar() = default;

int CKVTItemBar::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    if (vtIds.size() < 3) return 0;
    for (int i = 0; i < 3; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pImages[i].Put());
    return 0;
}

// Text widths with the control's font, measured on the screen.
std::vector<int> CKVTItemBar::MeasureItems() {
    std::vector<int> widths;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOldFont = m_hFont && hdc ? SelectObject(hdc, m_hFont) : nullptr;
    for (const CKVTString& item : m_vtItems) {
        SIZE sz{};
        GetTextExtentExPointW(hdc, item, item.GetLength(), 0, nullptr, nullptr, &sz);
        widths.push_back(sz.cx);
    }
    if (hOldFont) SelectObject(hdc, hOldFont);
    if (hdc) ReleaseDC(nullptr, hdc);
    return widths;
}

bool CKVTItemBar::Fits(int nSum, int nWidth) const {
    return int64_t{nSum} + nWidth + m_nSpacing / 2 <= RectWidth(m_rcCtrl);
}

// Returns the index after the last item shown, or -1 with the window unchanged when no item from a
// on fits. With widths 40, 50 and 60, a spacing of 10, a control 160 wide and m_nMaxItems not
// reached, the sums tested are 45, 105 and 175, so from item 0 the window holds items 0 and 1 and
// the result is 2.
int CKVTItemBar::LayoutFrom(int a) {
    const int nCount = static_cast<int>(m_vtItems.size());
    if (a < 0 || a >= nCount) return -1;
    const std::vector<int> widths = MeasureItems();
    while (a < nCount && !Fits(0, widths[a])) ++a;  // a window never starts at a too-wide item
    if (a == nCount) return -1;
    m_iStartIndex = a;
    m_vtWidths.clear();
    int nSum = 0;
    for (int i = a; i < nCount; ++i) {
        if (!Fits(nSum, widths[i]) || i - a >= m_nMaxItems) return i;
        nSum += widths[i] + m_nSpacing;
        m_vtWidths.push_back(widths[i] + m_nSpacing);
    }
    return nCount;
}

// The counterpart of LayoutFrom: a is the last item wanted, and the result is the first one shown.
// In the same example, starting from item 2 tests 65, 125 and 175 and returns 1.
int CKVTItemBar::LayoutBackFrom(int a) {
    const int nCount = static_cast<int>(m_vtItems.size());
    if (a < 0 || a >= nCount) return -1;
    const std::vector<int> widths = MeasureItems();
    while (a >= 0 && !Fits(0, widths[a])) --a;  // nor ends at one
    if (a < 0) return -1;
    m_iEndIndex = a + 1;
    m_vtWidths.clear();
    int nSum = 0;
    for (int i = a; i >= 0; --i) {
        if (!Fits(nSum, widths[i]) || a - i >= m_nMaxItems) return i + 1;
        nSum += widths[i] + m_nSpacing;
        // Inserted at the front, since the items are visited from right to left and Cells reads
        // the widths from left to right.
        m_vtWidths.insert(m_vtWidths.begin(), widths[i] + m_nSpacing);
    }
    return 0;
}

LRESULT CKVTItemBar::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case ITEMCMD_SETITEMS: {
        const std::vector<CKVTString>* pItems = reinterpret_cast<const std::vector<CKVTString>*>(wParam);
        if (!pItems || ArgInt(lParam) <= 0) return 1;
        m_vtItems = *pItems;
        // LayoutFrom leaves the window alone when it fails, so the old indices are cleared first;
        // both ends are then -1 and Cells finds nothing.
        m_iStartIndex = m_iEndIndex = m_nSelected = -1;
        m_vtWidths.clear();
        m_iEndIndex = LayoutFrom(0);
        Invalidate(FALSE, FALSE);
        return 0;
    }
    case ITEMCMD_CLEAR:
        if (m_vtItems.empty()) return 1;
        m_vtItems.clear();
        m_vtWidths.clear();
        m_iStartIndex = m_iEndIndex = -1;
        Invalidate(FALSE, FALSE);
        return 0;
    case ITEMCMD_PAGE: {
        const bool bNext = ArgInt(wParam) != 0;
        // Past either end of the items the index handed over is out of range, the answer is -1,
        // and the page on show stays.
        const int nResult = bNext ? LayoutFrom(m_iEndIndex) : LayoutBackFrom(m_iStartIndex - 1);
        if (nResult == -1) return 1;
        (bNext ? m_iEndIndex : m_iStartIndex) = nResult;
        Invalidate(FALSE, FALSE);
        return 0;
    }
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}

int CKVTItemBar::GetClassFlag() { return 0; }

std::vector<RECT> CKVTItemBar::Cells() const {
    std::vector<RECT> cells;
    LONG x = m_rcCtrl.left;
    for (int i = m_iStartIndex; i < m_iEndIndex && i - m_iStartIndex < static_cast<int>(m_vtWidths.size()); ++i) {
        const LONG w = m_vtWidths[i - m_iStartIndex];
        cells.push_back({x, m_rcCtrl.top, x + w, m_rcCtrl.bottom});
        x += w;
    }
    return cells;
}

int CKVTItemBar::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    if (!pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
    const std::vector<RECT> cells = Cells();
    for (size_t k = 0; k < cells.size(); ++k) {
        const int i = m_iStartIndex + static_cast<int>(k);
        const LONG w = RectWidth(cells[k]), h = RectHeight(cells[k]);
        RECT rcCell = cells[k];
        OffsetRect(&rcCell, -rcPaint.left, -rcPaint.top);
        IKVTImage* pBackground = m_pImages[i == m_nSelected ? 1 : 0].Get();
        plat::ComPtr<IKVTImage> pCell;
        if (pBackground) CreateSkinImage(pCell.Put(), w, h);
        if (pCell) {
            pCell->CopyFromImage(pBackground, 0);
            RECT rcSource = {0, 0, w, h};
            pCell->Draw(&rcCell, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
        }
        DrawCtrlText(hdc, &m_vtItems[i], rcCell, AdjustTextFormat(m_uTextFormat), kNoBackground, nullptr);
    }
    if (hOldFont) SelectObject(hdc, hOldFont);
    return 0;
}

int CKVTItemBar::HitItem(POINT pt) const {
    const std::vector<RECT> cells = Cells();
    for (size_t k = 0; k < cells.size(); ++k)
        if (PtInRect(&cells[k], pt)) return m_iStartIndex + static_cast<int>(k);
    return -1;
}

int CKVTItemBar::OnLButtonDown(UINT, POINT pt) {
    if (!HitTest(pt)) return 0;
    m_bPressed = TRUE;
    // A press inside the bar but beyond the cells gives -1 and so clears the selection.
    m_nSelected = HitItem(pt);
    Invalidate(FALSE, FALSE);
    return 1;
}

// The selection stays shown after the release.
int CKVTItemBar::OnLButtonUp(UINT, POINT) {
    if (!m_bPressed) return 0;
    m_bPressed = FALSE;
    // The selection can be -1, and the items may have been replaced since the press. The parent
    // receives a pointer to the bar's own string, which is good only until the items change.
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_vtItems.size()))
        SendToParent(WM_ITEMSTRIPSELECT, reinterpret_cast<WPARAM>(&m_vtItems[m_nSelected]), 0);
    return 1;
}
