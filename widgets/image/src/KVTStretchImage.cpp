/*
 * Draws one image over the whole control, either through a kept copy of the control's size or by
 * stretching it at each drawing. LoadImage and the mode command drop the copy when it no longer
 * fits, and Draw makes it again when it is missing or of another size.
 */
#include "KVTStretchImage.h"

#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"

int CKVTStretchImage::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    m_pImage.Reset();
    m_pScaled.Reset();
    if (!vtIds.empty()) LoadSkinImage(lpstrKSkin, vtIds[0], m_pImage.Put());
    return 0;
}

int CKVTStretchImage::Draw(HDC hdc, IKVTImage*, void* pBits, void* pBufDesc, RECT rcPaint) {
    RECT v;
    if (!m_pImage || !hdc || !pBufDesc || !IntersectRect(&v, &m_rcCtrl, &rcPaint)) return 0;
    // The whole control is the destination, not just the visible part v, because the source is the
    // whole image; cutting only one of them would change the scale.
    RECT d = m_rcCtrl;
    OffsetRect(&d, -rcPaint.left, -rcPaint.top);
    const LONG w = CtrlWidth(), h = CtrlHeight();
    RECT ir{};
    m_pImage->GetImageSize(&ir);

    if (m_bUseCopy) {
        SIZE size{};
        if (!m_pScaled || FAILED(m_pScaled->GetSize(&size)) || size.cx != w || size.cy != h) {
            m_pScaled.Reset();
            m_pImage->CreateResizedCopy(w, h, m_pScaled.Put(), m_nStretchMode);
        }
        // If no copy could be made nothing is drawn, and the next drawing tries again.
        if (m_pScaled) {
            const RECT rcSource = {0, 0, w, h};
            m_pScaled->DrawToDC(&d, hdc, pBits, pBufDesc, &rcSource, KVT_ROP_COPY);
        }
        return 0;
    }
    const DWORD* pDesc = static_cast<const DWORD*>(pBufDesc);
    m_pImage->StretchToDC(d.left, d.top, w, h, hdc, pBits, static_cast<int>(pDesc[0]), static_cast<int>(pDesc[1]),
                          ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, m_nStretchMode, 0,
                          KVT_ROP_TRANSPARENT);
    return 0;
}

LRESULT CKVTStretchImage::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != STRETCHCMD_MODE) return CKVTBaseCtrl::BaseMsgEx(uCmd, wParam, lParam);
    const int nMode = static_cast<int>(wParam);
    // A copy made in another mode is not drawn again.
    if (lParam == 0 || nMode != m_nStretchMode) m_pScaled.Reset();
    // No redraw is asked for, so a new mode shows at the next drawing.
    m_nStretchMode = nMode;
    m_bUseCopy = static_cast<BOOL>(lParam);
    return 0;
}
