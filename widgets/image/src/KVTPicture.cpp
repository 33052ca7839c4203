/*
 * Shows one image, turned, squeezed or as it is, and tells its base which part of the control it
 * covers opaquely. Draw tries the three ways in that order, and OpaqueRect and DrawnInParts must
 * answer for the way Draw will choose, so a change to one needs a look at the others. m_bOwnImage
 * records where the image came from and decides whether a squeezed copy may be kept.
 */
#include "KVTPicture.h"

#include <algorithm>

#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"

CKVTPicture::CKVTPicture() { m_bEnable = FALSE; }

int CKVTPicture::GetClassFlag() { return 0; }

int CKVTPicture::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    // An empty list leaves the present image in place.
    if (vtIds.empty()) return 0;
    m_pImage.Reset();
    m_pSqueezed.Reset();
    LoadSkinImage(lpstrKSkin, vtIds[0], m_pImage.Put());
    m_bOwnImage = TRUE;
    Invalidate(FALSE);
    return 0;
}

int CKVTPicture::Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) {
    RECT v;
    if (!m_pImage || !hdc || !pBufDesc || !IntersectRect(&v, &m_rcCtrl, &rcPaint)) return 0;
    // The visible part is expressed twice, relative to the back buffer and relative to the
    // control. With the control at x 100 and painting from x 120, d starts at 0 and s at 20.
    RECT d = v, s = v;
    OffsetRect(&d, -rcPaint.left, -rcPaint.top);
    OffsetRect(&s, -m_rcCtrl.left, -m_rcCtrl.top);
    const LONG w = CtrlWidth(), h = CtrlHeight();

    if (m_dAngle > 0.0) {
        // A turned image goes into pTarget about the control's centre and is neither squeezed nor
        // cut to the visible part first.
        m_pImage->DrawRotated(pTarget, m_dAngle, w / 2, h / 2, m_rcCtrl.left + w / 2 - rcPaint.left,
                              m_rcCtrl.top + h / 2 - rcPaint.top, 0, 3);
        return 0;
    }
    SIZE size{};
    m_pImage->GetSize(&size);
    // One side too large is enough, and both are then fitted: 200 x 50 in a 100 x 100 control
    // becomes 100 x 100, without keeping its proportions. If no copy can be made, the image is
    // drawn at its own size below.
    if (size.cx > w || size.cy > h) {
        if (plat::ComPtr<IKVTImage> pCopy = Squeezed(size, w, h)) {
            pCopy->DrawToDC(&d, hdc, pBits, pBufDesc, &s, KVT_ROP_COPY);
            return 0;
        }
    }
    m_pImage->DrawToDC(&d, hdc, pBits, pBufDesc, &s, KVT_ROP_COPY);
    return 0;
}

bool CKVTPicture::OpaqueRect(RECT& rc) {
    SIZE size{};
    if (!m_pImage || m_dAngle > 0.0 || FAILED(m_pImage->GetSize(&size))) return false;
    // A squeezed copy fills the whole control; where none can be made the
    // image itself is drawn, cut to the control: the smaller of the two.
    rc = {m_rcCtrl.left, m_rcCtrl.top, m_rcCtrl.left + std::min(CtrlWidth(), size.cx),
          m_rcCtrl.top + std::min(CtrlHeight(), size.cy)};
    return true;
}

bool CKVTPicture::DrawnInParts() const {
    SIZE size{};
    if (!m_pImage || m_dAngle > 0.0 || FAILED(m_pImage->GetSize(&size))) return false;
    // An own image qualifies at any size because its squeezed copy is kept between drawings.
    return m_bOwnImage || (size.cx <= CtrlWidth() && size.cy <= CtrlHeight());
}

plat::ComPtr<IKVTImage> CKVTPicture::Squeezed(SIZE size, LONG w, LONG h) {
    SIZE kept{};
    // Only the own-image branch below fills m_pSqueezed, so a handed-over image never gets an
    // outdated copy from here.
    if (m_pSqueezed && SUCCEEDED(m_pSqueezed->GetSize(&kept)) && kept.cx == w && kept.cy == h) return m_pSqueezed;
    m_pSqueezed.Reset();
    plat::ComPtr<IKVTImage> pCopy;
    if (m_bOwnImage) {
        // A skin image's resized copy: the skin manager keeps those of an
        // unchanged picture, so a page made again does not squeeze it again.
        m_pImage->CreateResizedCopy(w, h, pCopy.Put(), 1);
        m_pSqueezed = pCopy;
        return pCopy;
    }
    CreateSkinImage(pCopy.Put(), w, h);
    if (!pCopy) return pCopy;
    m_pImage->StretchDraw(0, 0, w, h, pCopy.Get(), 0, 0, size.cx, size.cy, 1, 0, KVT_ROP_COPY);
    return pCopy;
}

int CKVTPicture::OnLButtonDown(UINT, POINT pt) {
    if (!m_pImage || !m_pImage->HitTestPixel(pt.x - m_rcCtrl.left, pt.y - m_rcCtrl.top)) return 0;
    m_bPressed = TRUE;
    return 1;
}

int CKVTPicture::OnMouseMove(UINT, POINT) { return m_bPressed; }

int CKVTPicture::OnLButtonUp(UINT, POINT) {
    if (!m_bPressed) return 0;
    m_bPressed = FALSE;
    return 1;
}

LRESULT CKVTPicture::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = CKVTBaseCtrl::BaseMsgEx(uCmd, wParam, lParam);
    switch (uCmd) {
    case PICCMD_ANGLE:
        // The angle comes by pointer; a null one leaves the present angle.
        if (const double* pAngle = reinterpret_cast<const double*>(wParam)) {
            m_dAngle = *pAngle;
            Invalidate(FALSE);
        }
        break;
    case PICCMD_SETIMAGE:
        if (IKVTImage* pImage = reinterpret_cast<IKVTImage*>(wParam)) {
            pImage->AddRef();  // before the held one goes: it may be the same image
            m_pImage = plat::ComPtr<IKVTImage>::Adopt(pImage);
            m_pSqueezed.Reset();
            m_bOwnImage = FALSE;
            Invalidate(FALSE);
        } else if (lParam == 1) {
            m_pImage.Reset();
            m_pSqueezed.Reset();
        }
        break;
    case PICCMD_ENABLE:
        EnableWindow(static_cast<BOOL>(wParam));
        break;
    }
    return lResult;
}
