/*
 * Draws the rows as a strip on a kept memory surface filled with a key colour, then copies that
 * surface to the page with the key colour left transparent. The scroll position is shared by two
 * fields: m_iTopIndex is the first item and m_nScrollX the pixels of it hidden at the left. A
 * press records the start point and time, a move shifts both fields through NormaliseStrip, and a
 * release either posts a click or glides to an item boundary and sets m_nScrollX back to 0.
 */
#include "KVTScrollList.h"

#include <algorithm>
#include <cstdlib>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const int kDragThreshold = 15;  // px a finger moves before the strip follows
const DWORD kLongestTap = 499;  // ms a press may last and still be a tap
const COLORREF kKeyColour = 0xFF00FF;


}  // namespace

CKVTScrollList::CKVTScrollList() {
    m_uPageSize = static_cast<UINT>(m_nVisibleCount);
    for (ImageDesc& desc : m_ItemImageDescs) ClearImageDesc(desc);
}

CKVTScrollList::~CKVTScrollList() {
    CListLock lock(this);
    for (plat::ComPtr<IKVTImage>& image : m_pIItemImages) image.Reset();
    m_stripDc.reset();
}

// Stores descriptors; the images themselves are loaded when ItemImage first needs them. Ids beyond
// kItemImages are ignored, and an empty list clears every image without asking for a redraw.
int CKVTScrollList::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CListLock lock(this);
    for (plat::ComPtr<IKVTImage>& image : m_pIItemImages) image.Reset();
    for (ImageDesc& desc : m_ItemImageDescs) ClearImageDesc(desc);
    const size_t nCount = std::min<size_t>(vtIds.size(), kItemImages);
    for (size_t i = 0; i < nCount; ++i) SetImageDesc(m_ItemImageDescs[i], lpstrKSkin, vtIds[i]);
    if (nCount) Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTScrollList::ItemWidth(bool bForDrag) const {
    const int w = m_vtColumns.empty() ? 0 : m_vtColumns.front().nWidth;
    if (w > 0) return w;
    return bForDrag ? 0 : 1;
}

IKVTImage* CKVTScrollList::ItemImage(int i) { return LoadFromDesc(m_ItemImageDescs[i], m_pIItemImages[i]); }

void CKVTScrollList::DrawItem(HDC hdcMem, int nItem, const RECT& rcItem) {
    const bool bMarked = nItem == m_iMarkIndex;
    // Without a loaded marked descriptor the marked item falls back to the plain background, but
    // it still gets the marked text colour.
    if (IKVTImage* pImage = ItemImage(bMarked && m_ItemImageDescs[1].bLoaded ? 1 : 0)) {
        const RECT rcSrc = {0, 0, RectWidth(rcItem), RectHeight(rcItem)};
        pImage->DrawToDC(&rcItem, hdcMem, nullptr, nullptr, &rcSrc, KVT_ROP_COPY);
    }
    SetHueTextColor(hdcMem, m_crItemText[bMarked ? 1 : 0]);
    // Only the last part of a path: "\Music\a.mp3" shows as "a.mp3".
    const CKVTString& text = *RowText(nItem);
    // With "\Music\a.mp3" the backslashes stand at 0 and 6, so nStart ends as 7. A text ending in
    // a backslash gives an empty caption.
    int nStart = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text.GetAt(i) == u'\\') nStart = i + 1;
    const CKVTString caption(text.GetBuffer() + nStart, text.GetLength() - nStart);
    const RECT rcText = {rcItem.left + 5, rcItem.top + 2, rcItem.right - 5, rcItem.bottom - 2};
    DrawCtrlText(hdcMem, &caption, rcText, AdjustTextFormat(m_uTextFormat), kKeyColour, nullptr);
}

int CKVTScrollList::Draw(HDC hdc, IKVTImage*, void*, void*, RECT rcPaint) {
    CListLock lock(this);
    RECT rcCommon;
    if (!hdc || !IntersectRect(&rcCommon, &m_rcCtrl, &rcPaint)) return 1;
    const LONG nWidth = RectWidth(m_rcCtrl), nHeight = RectHeight(m_rcCtrl);
    HDC hdcMem = StripDc();
    if (!hdcMem) return 1;
    // The surface keeps the previous frame, so it is wiped first; what stays in the key colour
    // lets the page show through.
    plat::FillSolid(hdcMem, {0, 0, nWidth, nHeight}, kKeyColour);
    HGDIOBJ hOldFont = SelectObject(hdcMem, m_hFont);
    SetBkMode(hdcMem, TRANSPARENT);

    const long long nVisible = m_nVisibleCount;
    // Keeps the window inside the list after rows were removed: with 12 rows, 5 visible and a top
    // of 9 the top becomes 7, and with fewer rows than visible it becomes 0.
    if (m_iTopIndex + nVisible > m_uItemCount)
        m_iTopIndex = static_cast<int>(std::max<long long>(m_uItemCount - nVisible, 0));
    const int w = ItemWidth(false);
    if (m_rcCtrl.left + w < m_rcCtrl.right) {
        for (long long i = 0; m_iTopIndex + i < m_uItemCount; ++i) {
            // With items 60 wide and m_nScrollX 25 the items start at -25, 35 and 95; the surface
            // cuts off the hidden part of the first.
            const long long left = i * w - m_nScrollX;
            if (left >= nWidth) break;  // beyond the right edge
            const RECT rcItem = {static_cast<LONG>(left), 0, static_cast<LONG>(left + w), static_cast<LONG>(m_uItemHeight)};
            DrawItem(hdcMem, static_cast<int>(m_iTopIndex + i), rcItem);
        }
    }

    TransparentBlt(hdc, m_rcCtrl.left - rcPaint.left, m_rcCtrl.top - rcPaint.top, nWidth, nHeight, hdcMem, 0, 0, nWidth,
                   nHeight, kKeyColour);
    SelectObject(hdcMem, hOldFont);
    return 1;
}

HDC CKVTScrollList::StripDc() {
    const SIZE sz = {RectWidth(m_rcCtrl), RectHeight(m_rcCtrl)};
    // A new surface is made when the size changes or the last attempt failed, since a failure
    // leaves m_stripDc empty.
    if (m_stripDc && sz.cx == m_szStrip.cx && sz.cy == m_szStrip.cy) return m_stripDc->Get();
    m_stripDc.reset();
    HBITMAP hBitmap = nullptr;
    void* pBits = nullptr;
    if (CreateSkinDIB(sz.cx, sz.cy, &hBitmap, &pBits) != 0 || !hBitmap) return nullptr;
    m_stripDc.emplace(hBitmap, plat::MemoryDc::kTakeBitmap);
    m_szStrip = sz;
    return m_stripDc->Get();
}

int CKVTScrollList::OnLButtonDown(UINT, POINT pt) {
    m_ptLast = pt;
    if (!PtInRect(&m_rcCtrl, pt)) return 0;
    DoubleClickTime();
    m_dwDownTick = GetTickCount();
    m_bFocus = 1;
    m_ptDown = pt;
    m_bStripPressed = 1;
    if (PtInRect(&m_rcItems, pt)) {
        // m_nScrollX can be left out because the previous release set it to 0. ItemWidth(false) is
        // at least 1, so the division is defined.
        const long long nItem = m_iTopIndex + (static_cast<long long>(pt.x) - m_rcCtrl.left) / ItemWidth(false);
        if (IsRow(nItem)) PressItem(static_cast<int>(nItem));
    }
    return 1;
}

void CKVTScrollList::ApplyStripEnd(int w) {
    // With a control 320 wide and items of 60, 20 pixels are left over, so 40 of the first item
    // are hidden and one more item is counted in the window. The outer remainder turns a full w
    // into 0 when the items fit exactly.
    m_nScrollX = (w - RectWidth(m_rcCtrl) % w) % w;
    m_iTopIndex = static_cast<int>(static_cast<long long>(m_uItemCount) - m_nVisibleCount - (m_nScrollX ? 1 : 0));
}

void CKVTScrollList::NormaliseStrip(int w) {
    // Whole items move from the offset into the top index: w 60, offset -70 and top 3 become
    // offset 50 and top 1. At the first item the strip stops. w must be positive, because
    // ApplyStripEnd divides by it.
    while (m_nScrollX < 0) {
        if (m_iTopIndex <= 0) {
            m_nScrollX = m_iTopIndex = 0;
        } else {
            m_nScrollX += w;
            --m_iTopIndex;
        }
    }
    while (m_nScrollX > w) {
        if (static_cast<UINT>(m_iTopIndex + m_nVisibleCount) < m_uItemCount - 1u) {
            m_nScrollX -= w;
            ++m_iTopIndex;
        } else {
            ApplyStripEnd(w);
            break;
        }
    }
    if (m_nScrollX >= 0 && m_nScrollX <= w) {
        const long long nVisible = m_nVisibleCount, nCount = m_uItemCount;
        if (nVisible < nCount && nCount <= m_iTopIndex + nVisible)
            ApplyStripEnd(w);
        else if (nVisible >= nCount)
            m_nScrollX = 0;
    }
}

int CKVTScrollList::OnMouseMove(UINT, POINT pt) {
    const int w = ItemWidth(true);
    if (!m_bStripPressed || w <= 0) return 0;
    const long long d = static_cast<long long>(m_ptLast.x) - pt.x;
    // m_ptLast moves on only when the strip follows, so small movements add up until they reach
    // the threshold. A finger moving left gives a positive d and scrolls towards later items.
    if (std::llabs(d) < kDragThreshold || !PtInRect(&m_rcCtrl, pt)) return 0;
    m_bItemDown = 0;  // no longer a tap
    m_ptLast = pt;
    m_nScrollX = static_cast<int>(m_nScrollX + d);
    NormaliseStrip(w);
    Invalidate(FALSE, FALSE);
    return 1;
}

// Back to the item's start below half an item, else on to the next item; a
// frame drawn at every step.
void CKVTScrollList::Glide(int w) {
    // The loops end only with a positive m_nGlideStep. They may overshoot the boundary by part of
    // a step, which OnLButtonUp corrects by setting the offset to 0; an offset of w equals offset
    // 0 at the next item.
    if (m_nScrollX <= 0) return;
    if (m_nScrollX < w / 2) {
        while (m_nScrollX > 0) {
            m_nScrollX -= m_nGlideStep;
            Invalidate(FALSE, TRUE);
        }
    } else {
        while (m_nScrollX < w) {
            m_nScrollX += m_nGlideStep;
            Invalidate(FALSE, TRUE);
        }
        ++m_iTopIndex;
    }
}

int CKVTScrollList::OnLButtonUp(UINT, POINT) {
    if (!m_bStripPressed) return 1;
    m_dwUpTick = GetTickCount();
    m_bDown = 0;
    // A drag has cleared m_bItemDown, so it cannot count as a tap. A long press without a drag
    // takes the other branch, where the glide has nothing to do.
    if (m_bItemDown && m_dwUpTick - m_dwDownTick <= kLongestTap) {
        PostToParent(WM_LISTITEMCLICK, m_uID, m_iSelIndex);
    } else {
        Glide(ItemWidth(true));
        m_nScrollX = 0;
        Invalidate(FALSE, FALSE);
    }
    m_bItemDown = 0;
    m_dwDownTick = 0;
    m_bStripPressed = 0;
    return 0;
}

// With top 3, 5 visible and 20 rows, item 8 moves the top to 4, item 17 to 15, item 12 to 12 and
// item 2 to 2.
void CKVTScrollList::ShowItem(int nItem) {
    const long long nVisible = m_nVisibleCount, nCount = m_uItemCount;
    if (nItem >= m_iTopIndex && nItem <= m_iTopIndex + nVisible - 1) return;
    if (nItem < m_iTopIndex)
        m_iTopIndex = nItem;
    else if (nItem == m_iTopIndex + nVisible)
        ++m_iTopIndex;
    else if (nItem >= nCount - nVisible)
        m_iTopIndex = static_cast<int>(std::max(nCount - nVisible, 0LL));
    else
        m_iTopIndex = nItem;
    Invalidate(FALSE, FALSE);
}

LRESULT CKVTScrollList::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    CListLock lock(this);
    const int nValue = ArgInt(wParam);
    switch (uCmd) {
    case LSTCMD_SETMARK:
        m_iMarkIndex = nValue;
        Invalidate(FALSE, FALSE);
        // Only an item of the list moves the window.
        if (lParam && IsRow(nValue)) ShowItem(nValue);
        return 0;
    case SLCMD_VISIBLECOUNT:
        if (nValue != m_nVisibleCount) {
            m_nVisibleCount = nValue;
            Invalidate(FALSE, FALSE);
        }
        return 1;
    default:
        return CKVTListCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}
