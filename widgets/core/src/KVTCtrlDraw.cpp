// Text drawing helpers of CKVTCtrl: text shortened with an ellipsis, 7-segment
// digits, and the background image fitted to the text.
#include "KVTCtrl.h"
#include "KVTCtrlText.h"
#include "KVTSkin.h"

namespace {

const DWORD kRopTransparent = 0x008800C6;

void Line(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

}  // namespace

void CKVTCtrl::DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack,
                            const RECT* prcClip) {
    DrawShortenedText(hdc, pText, rc, uFormat, crBack, prcClip);
}

int CKVTCtrl::DrawLcdDigits(HDC hdc, CKVTString strText, int nHeight, POINT ptOrigin, COLORREF cr) {
    HPEN hPen = CreatePen(PS_SOLID, 1, TurnColorHue(cr, GetLibraryHue()));
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    int nOffset = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
        nOffset += DrawLcdDigit(hdc, strText.GetAt(i), ptOrigin.x + nOffset, ptOrigin.y, nHeight) + 3;
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
    return nOffset;
}

int CKVTCtrl::DrawLcdDigit(HDC hdc, WCHAR ch, int x, int y, int nHeight) {
    // Segment bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower
    // left, 5 upper left, 6 middle.
    static const BYTE kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (ch == u':') {
        int e = nHeight - 12;
        if (hdc) {
            for (int k = 1; e - 4 * (k - 1) > 3; ++k) {
                Line(hdc, x + k, y + nHeight / 4, x + k, y + nHeight / 4 + e / 4);
                Line(hdc, x + k, y + 3 * nHeight / 4, x + k, y + 3 * nHeight / 4 + e / 4);
            }
        }
        return e / 2;
    }
    if (ch >= u'0' && ch <= u'9') DrawLcdSegments(hdc, ch == u'1' ? x - 4 : x, y, kDigitSegments[ch - u'0'], nHeight);
    return (nHeight * 8) / 16;
}

void CKVTCtrl::DrawLcdSegments(HDC hdc, int x, int y, BYTE byMask, int nHeight) {
    if (!hdc) return;
    const int w = (nHeight * 8) / 16, g = nHeight - 3, m = g / 2;
    const int b1 = y + nHeight - 1, b2 = y + nHeight - 2;
    struct Segment {
        int x1, y1, x2, y2, x3, y3, x4, y4;
    };
    const Segment segments[7] = {
        {x + 1, y, x + w, y, x + 2, y + 1, x + w - 1, y + 1},                            // top
        {x + w, y + 1, x + w, y + m + 1, x + w - 1, y + 2, x + w - 1, y + m},            // upper right
        {x + w, y + m + 2, x + w, b1, x + w - 1, y + m + 3, x + w - 1, b2},              // lower right
        {x + 1, b1, x + w, b1, x + 2, b2, x + w - 1, b2},                                // bottom
        {x, y + m + 2, x, b1, x + 1, y + m + 3, x + 1, b2},                              // lower left
        {x, y + 1, x, y + m + 1, x + 1, y + 2, x + 1, y + m},                            // upper left
        {x + w - 1, y + m + 1, x, y + m + 1, x + w - 2, y + m, x + 1, y + m},            // middle
    };
    for (int i = 0; i < 7; ++i) {
        if (!(byMask & (1 << i))) continue;
        const Segment& s = segments[i];
        Line(hdc, s.x1, s.y1, s.x2, s.y2);
        Line(hdc, s.x3, s.y3, s.x4, s.y4);
    }
}

int CKVTCtrl::FitBkImageToText(HDC hdc, IKVTImage* pTarget, void*, RECT rcArea, RECT rcRel) {
    if (!m_pBkImage) return 0;
    RECT rcImage{};
    m_pBkImage->GetImageSize(&rcImage);
    LONG nImageWidth = rcImage.right - rcImage.left, nImageHeight = rcImage.bottom - rcImage.top;
    SIZE szText{};
    GetTextExtentPoint32W(hdc, m_strText, m_strText.GetLength(), &szText);
    const LONG t = szText.cx + 6;
    const LONG nWidth = m_rcCtrl.right - m_rcCtrl.left;
    const LONG nRelHeight = rcRel.bottom - rcRel.top;

    LONG nWanted = 0;
    if (t >= nWidth) {
        if (nImageWidth < nWidth) nWanted = nWidth;
    } else {
        LONG nTarget = t >= 100 ? t : 100;
        if (nImageWidth != nTarget) nWanted = nTarget;
    }
    if (nWanted) {
        LONG nHeight = nImageHeight < nRelHeight ? nRelHeight : nImageHeight;
        plat::ComPtr<IKVTImage> pFitted;
        CreateSkinImage(pFitted.Put(), nWanted, nHeight);
        if (pFitted) {
            pFitted->CopyFromImage(m_pBkImage.Get(), 2);
            m_pBkImage = std::move(pFitted);
            nImageWidth = nWanted;
            nImageHeight = nHeight;
        }
    }
    if (!pTarget) return 0;
    LONG x = m_rcCtrl.left + (nWidth - nImageWidth) / 2 - rcArea.left;
    LONG y = rcRel.top - (nImageHeight - nRelHeight) / 2;
    RECT rcDest = {x, y, x + nImageWidth, y + nImageHeight};
    RECT rcSource = {0, 0, nImageWidth, nImageHeight};
    m_pBkImage->Draw(&rcDest, pTarget, &rcSource, kRopTransparent);
    return 0;
}

void CKVTCtrl::DrawWrappedText(HDC hdc, RECT rc, UINT uFormat) {
    if (uFormat & DT_VCENTER) {
        RECT rcWrapped = rc;
        DrawTextW(hdc, m_strText, -1, &rcWrapped, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_EDITCONTROL);
        if (m_rcCtrl.bottom - m_rcCtrl.top > rcWrapped.bottom - rcWrapped.top)
            rc.right = rc.left + (rcWrapped.right - rcWrapped.left);
    }
    DrawTextW(hdc, m_strText, -1, &rc, (uFormat & ~(DT_BOTTOM | DT_VCENTER | DT_SINGLELINE)) | DT_WORDBREAK);
}
