/*
 * Keeps a row of strings with one current index and paints that string over a background merged in
 * advance. Commands reach BaseMsgEx, which edits m_vtStr or moves m_Index, and Draw reads both at
 * the next paint. The background is merged again when images are loaded or the control is moved,
 * because it is made at the control's size. m_Index may point outside the list, so reads of the
 * current string go through HasCurrent first.
 */
#include "KVTListOne.h"

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

int CKVTListOne::MoveWindow(const RECT* prc) {
    int nResult = CKVTCtrl::MoveWindow(prc);
    BuildComposite();
    return nResult;
}

int CKVTListOne::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    // Everything old goes first, so a shorter id list leaves the remaining slots empty instead of
    // keeping earlier images.
    m_pComposite.Reset();
    for (plat::ComPtr<IKVTImage>& pImage : m_pImage) pImage.Reset();
    for (size_t i = 0; i < vtIds.size() && i < 2; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pImage[i].Put());
    if (!vtIds.empty()) Invalidate(FALSE, FALSE);
    BuildComposite();
    return 0;
}

void CKVTListOne::BuildComposite() {
    m_pComposite.Reset();
    // The second image is only an overlay: without the first there is no composite, and Draw
    // paints the text alone.
    if (!m_pImage[0]) return;
    CreateSkinImage(m_pComposite.Put(), RectWidth(m_rcCtrl), RectHeight(m_rcCtrl));
    if (!m_pComposite) return;
    if (m_pImage[1])
        m_pComposite->CopyFromImages(m_pImage[0].Get(), m_pImage[1].Get(), 0);
    else
        m_pComposite->CopyFromImage(m_pImage[0].Get(), 0);
}

LRESULT CKVTListOne::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    const int nCount = static_cast<int>(m_vtStr.size());
    switch (uCmd) {
    case LSTONECMD_GET:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_Index;
        if (lParam) *reinterpret_cast<CKVTString*>(lParam) = HasCurrent() ? m_vtStr[m_Index] : CKVTString();
        break;
    case LSTONECMD_SELECT: {
        // As unsigned, a negative index becomes a huge one and fails the same range check.
        const UINT uIndex = static_cast<UINT>(ArgInt(wParam));
        if (uIndex >= static_cast<UINT>(nCount)) break;
        m_Index = static_cast<int>(uIndex);
        // A text overrides the index, which must still be valid. The first match wins, and without
        // a match the index stands: in A, B, B, index 0 with text B selects 1.
        if (const WCHAR* pText = reinterpret_cast<const WCHAR*>(lParam)) {
            for (int i = 0; i < nCount; ++i) {
                if (m_vtStr[i].Compare(pText) == 0) {
                    m_Index = i;
                    break;
                }
            }
        }
        Invalidate(FALSE, FALSE);
        break;
    }
    case LSTONECMD_INSERT: {
        const WCHAR* pText = reinterpret_cast<const WCHAR*>(wParam);
        const int nPos = ArgInt(lParam);
        if (!pText) break;
        // -1 appends and 0 to nCount - 1 inserts before that item; other positions are ignored, so
        // an empty list accepts only -1.
        if (nPos == -1)
            m_vtStr.emplace_back(pText);
        else if (nPos >= 0 && nPos < nCount)
            m_vtStr.emplace(m_vtStr.begin() + nPos, pText);
        break;
    }
    case LSTONECMD_DELETE: {
        // Compared unsigned, so -1 alone of the negative values means all.
        const int nIndex = ArgInt(wParam);
        if (nIndex == -1) {
            m_vtStr.clear();
            m_Index = 0;
        } else if (static_cast<UINT>(nIndex) < static_cast<UINT>(nCount)) {
            m_vtStr.erase(m_vtStr.begin() + nIndex);
            // nCount is still the size before the erase, so nCount - 2 is the new last index: of
            // three items with 2 current, deleting one makes 1 current.
            if (m_Index >= nCount - 1) m_Index = nCount - 2;
        }
        break;
    }
    case LSTONECMD_STEP:
        if (wParam)
            Next();
        else
            Prev();
        break;
    case LSTONECMD_GETCOUNT:
        if (wParam) *reinterpret_cast<int*>(wParam) = nCount;
        break;
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
    return 0;
}

void CKVTListOne::Next() {
    const int nCount = static_cast<int>(m_vtStr.size());
    if (m_Index < nCount - 1) {
        ++m_Index;
        Invalidate(FALSE, FALSE);
    } else if (nCount > 0) {
        m_Index = 0;
        Invalidate(FALSE, FALSE);
    }
}

void CKVTListOne::Prev() {
    const int nCount = static_cast<int>(m_vtStr.size());
    if (m_Index > 0) {
        Invalidate(FALSE, FALSE);
        --m_Index;
    } else if (nCount > 0) {
        m_Index = nCount - 1;
        Invalidate(FALSE, FALSE);
    }
}

int CKVTListOne::GetClassFlag() { return 0; }

int CKVTListOne::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    if (!hdc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    if (m_pComposite) {
        SIZE sz{};
        m_pComposite->GetSize(&sz);
        RECT rcDest = m_rcCtrl;
        OffsetRect(&rcDest, -rcPaint.left, -rcPaint.top);
        // A narrower composite is centred; a wider one starts at the control's left edge.
        const LONG nMargin = (RectWidth(m_rcCtrl) - sz.cx) / 2;
        if (nMargin > 0) rcDest.left += nMargin;
        rcDest.right = rcDest.left + sz.cx;
        RECT rcSource = {0, 0, sz.cx, sz.cy};
        m_pComposite->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    }
    if (!HasCurrent()) return 0;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    SetHueTextColor(hdc, m_crText);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    // A text rectangle of its own, if set, replaces the control's area, and the text then also
    // gets the paint area as a limit.
    const bool bOwnRect = !IsRectEmpty(&m_rcText);
    RECT rc = bOwnRect ? m_rcText : m_rcCtrl;
    rc.left += m_nMarginLeft;
    rc.right -= m_nMarginRight;
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
    const RECT rcArea = {0, 0, RectWidth(rcPaint), RectHeight(rcPaint)};
    DrawCtrlText(hdc, &m_vtStr[m_Index], rc, AdjustTextFormat(m_uTextFormat), kNoTextBackground, bOwnRect ? &rcArea : nullptr);
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    return 0;
}
