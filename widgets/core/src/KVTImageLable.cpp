/*
 * Turns a text into a row of indices into the loaded images and draws those images from right to
 * left. SetWindowText builds the row when the text changes. LoadImage empties it, because its
 * indices belong to the old images, and it stays empty until a different text is set, so images
 * have to be loaded before the text.
 */
#include "KVTImageLable.h"

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {


bool IsSeparator(WCHAR c) { return c == u'.' || c == u'-' || c == u':'; }

// The glyph of a character other than a separator: a digit's value, 0 for
// any other character.
int GlyphOf(WCHAR c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

}  // namespace

CKVTImageLable::CKVTImageLable() { m_uTextFormat = DT_RIGHT; }

int CKVTImageLable::SetWindowText(const WCHAR* pText) {
    if (pText) {
        if (m_strText.Compare(pText) != 0) {
            m_strText = pText;
            BuildIndex();
            Invalidate(FALSE, FALSE);
        }
    } else if (!m_strText.IsEmpty()) {
        m_strText.Empty();
        m_vtIndex.clear();
        Invalidate(FALSE, FALSE);
    }
    return m_strText.GetLength();
}

int CKVTImageLable::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    m_vtImages.clear();
    m_vtIndex.clear();
    for (int nId : vtIds) {
        plat::ComPtr<IKVTImage> pImage;
        LoadSkinImage(lpstrKSkin, nId, pImage.Put());
        if (pImage) m_vtImages.push_back(std::move(pImage));
    }
    if (!vtIds.empty()) Invalidate(FALSE, FALSE);
    return 0;
}

void CKVTImageLable::BuildIndex() {
    m_vtIndex.clear();
    const int nGlyphs = static_cast<int>(m_vtImages.size());
    LONG nTotal = 0;
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        const WCHAR c = m_strText.GetAt(i);
        // With 11 images, "12:5" becomes 1, 2, 10, 5. A character whose index has no image is left
        // out; with no images at all a separator gives -1, which the range test also drops.
        const int nGlyph = IsSeparator(c) ? nGlyphs - 1 : GlyphOf(c);
        if (nGlyph < 0 || nGlyph >= nGlyphs) continue;
        m_vtIndex.push_back(nGlyph);
        nTotal += ImageSize(m_vtImages[nGlyph].Get()).cx;
    }
    // A control 100 wide with glyphs totalling 60 gets an offset of 20, the space Draw leaves on
    // the right when centring.
    if (nTotal > 0) m_nOffset = ((m_rcCtrl.right - m_rcCtrl.left) - nTotal) / 2;
}

int CKVTImageLable::GetClassFlag() { return 0; }

int CKVTImageLable::Draw(HDC hdc, IKVTImage* pTarget, void*, void* pBufDesc, RECT rcPaint) {
    if (!hdc || !pTarget || !pBufDesc || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    LONG right = m_rcCtrl.right - ((m_uTextFormat & DT_CENTER) ? m_nOffset : 0);
    for (auto it = m_vtIndex.rbegin(); it != m_vtIndex.rend(); ++it) {
        IKVTImage* pGlyph = m_vtImages[*it].Get();
        const SIZE sz = ImageSize(pGlyph);
        const LONG left = right - sz.cx;
        RECT rcDest = {left, m_rcCtrl.top, right, m_rcCtrl.bottom};
        OffsetRect(&rcDest, -rcPaint.left, -rcPaint.top);
        RECT rcSource = {0, 0, sz.cx, sz.cy};
        pGlyph->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
        right = left;
    }
    return 0;
}
