// Text drawing helpers of CKVTCtrl: text shortened with an ellipsis, 7-segment
// digits, and the background image fitted to the text.
#include <algorithm>
#include <iterator>
#include <vector>

#include "KVTCtrl.h"
#include "KVTCtrlText.h"
#include "KVTSkin.h"

namespace {

const DWORD kRopTransparent = 0x008800C6;

}  // namespace

void CKVTCtrl::DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack,
                            const RECT* prcClip) {
    DrawShortenedText(hdc, pText, rc, uFormat, crBack, prcClip);
}

// The digits are pen strokes; each is filled as the rectangle of pixels it
// lights.
int CKVTCtrl::DrawLcdDigits(HDC hdc, CKVTString strText, int nHeight, POINT ptOrigin, COLORREF cr) {
    std::vector<LcdStroke> strokes;
    // The running width of the characters so far, 3 pixels of spacing after each one, the last
    // included; it is both the next character's offset and the result.
    int nOffset = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
        nOffset += LcdStrokes(strText.GetAt(i), ptOrigin.x + nOffset, ptOrigin.y, nHeight, strokes) + 3;
    if (!hdc || strokes.empty()) return nOffset;
    HBRUSH hInk = CreateSolidBrush(TurnColorHue(cr, GetLibraryHue()));
    // A level stroke from x 5 to 9 lights 5 to 8, giving the rectangle 5 to 9; drawn from 9 to 5
    // it lights 9 down to 6, giving 6 to 10. Upright strokes work the same way in y.
    for (const LcdStroke& s : strokes) {
        // The pixels the pen lights, the last point left out, in each column.
        RECT rc = s.y1 == s.y2 ? (s.x1 <= s.x2 ? RECT{s.x1, s.y1, s.x2, s.y1 + 1} : RECT{s.x2 + 1, s.y1, s.x1 + 1, s.y1 + 1})
                               : (s.y1 <= s.y2 ? RECT{s.x1, s.y1, s.x1 + 1, s.y2} : RECT{s.x1, s.y2 + 1, s.x1 + 1, s.y1 + 1});
        // Tested before the widening below, which would give a stroke of no length some pixels.
        if (IsRectEmpty(&rc)) continue;
        rc.right += s.nColumns - 1;
        FillRect(hdc, &rc, hInk);
    }
    DeleteObject(hInk);
    return nOffset;
}

int CKVTCtrl::LcdStrokes(WCHAR ch, int x, int y, int nHeight, std::vector<LcdStroke>& strokes) {
    // Segment bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower
    // left, 5 upper left, 6 middle.
    static const BYTE kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // At height 40, e is 28: each dot is 7 by 7 pixels, their tops are 10 and 30 below y, and the
    // width is 14. Below height 16 no dots are drawn, though the width still counts.
    if (ch == u':') {
        // Two dots, each an upright stroke in e / 4 columns from x + 1.
        const int e = nHeight - 12, nColumns = std::max(0, e / 4);
        if (nColumns)
            for (int nTop : {y + nHeight / 4, y + 3 * nHeight / 4}) strokes.push_back({x + 1, nTop, x + 1, nTop + e / 4, nColumns});
        return e / 2;
    }
    // The 1 is drawn 4 pixels further left but takes the same width as other digits, so those
    // after it do not shift.
    if (ch >= u'0' && ch <= u'9') LcdSegments(ch == u'1' ? x - 4 : x, y, kDigitSegments[ch - u'0'], nHeight, strokes);
    // Characters without strokes, such as a space, advance as far as a digit does.
    return (nHeight * 8) / 16;
}

void CKVTCtrl::LcdSegments(int x, int y, BYTE byMask, int nHeight, std::vector<LcdStroke>& strokes) {
    // At height 20, w is 10 and m is 8: the middle bar's outer stroke lies at y + 9, between upper
    // uprights ending at y + 8 and lower ones starting at y + 10. The digit covers columns x to x
    // + 10, so an advance of 10 + 3 leaves two blank columns.
    const int w = (nHeight * 8) / 16, g = nHeight - 3, m = g / 2;
    const int b1 = y + nHeight - 1, b2 = y + nHeight - 2;
    // Each segment: its outer stroke, then the inner one.
    const LcdStroke segments[7][2] = {
        {{x + 1, y, x + w, y}, {x + 2, y + 1, x + w - 1, y + 1}},                          // top
        {{x + w, y + 1, x + w, y + m + 1}, {x + w - 1, y + 2, x + w - 1, y + m}},          // upper right
        {{x + w, y + m + 2, x + w, b1}, {x + w - 1, y + m + 3, x + w - 1, b2}},            // lower right
        {{x + 1, b1, x + w, b1}, {x + 2, b2, x + w - 1, b2}},                              // bottom
        {{x, y + m + 2, x, b1}, {x + 1, y + m + 3, x + 1, b2}},                            // lower left
        {{x, y + 1, x, y + m + 1}, {x + 1, y + 2, x + 1, y + m}},                          // upper left
        {{x + w - 1, y + m + 1, x, y + m + 1}, {x + w - 2, y + m, x + 1, y + m}},          // middle
    };
    // Appends both strokes of each segment whose bit is set, so one vector collects the strokes of
    // the whole string.
    for (int i = 0; i < 7; ++i)
        if (byMask & (1 << i)) strokes.insert(strokes.end(), std::begin(segments[i]), std::end(segments[i]));
}

int CKVTCtrl::FitBkImageToText(HDC hdc, IKVTImage* pTarget, void*, RECT rcArea, RECT rcRel) {
    if (!m_pBkImage) return 0;
    RECT rcImage{};
    m_pBkImage->GetImageSize(&rcImage);
    LONG nImageWidth = rcImage.right - rcImage.left, nImageHeight = rcImage.bottom - rcImage.top;
    SIZE szText{};
    GetTextExtentPoint32W(hdc, m_strText, m_strText.GetLength(), &szText);
    // The text's width with 6 pixels to spare, compared below with the control's width and with a
    // minimum of 100.
    const LONG t = szText.cx + 6;
    const LONG nWidth = m_rcCtrl.right - m_rcCtrl.left;
    const LONG nRelHeight = rcRel.bottom - rcRel.top;

    // 0 keeps the image as it is. In a control 200 wide, a text of 80 asks for 100 and one of 150
    // for 156; a text of 198 asks for 200, and then only if the image is narrower. A control under
    // 100 wide can get an image wider than itself.
    LONG nWanted = 0;
    if (t >= nWidth) {
        if (nImageWidth < nWidth) nWanted = nWidth;
    } else {
        LONG nTarget = t >= 100 ? t : 100;
        if (nImageWidth != nTarget) nWanted = nTarget;
    }
    if (nWanted) {
        // The height may grow to that of rcRel but is never reduced.
        LONG nHeight = nImageHeight < nRelHeight ? nRelHeight : nImageHeight;
        plat::ComPtr<IKVTImage> pFitted;
        CreateSkinImage(pFitted.Put(), nWanted, nHeight);
        if (pFitted) {
            pFitted->CopyFromImage(m_pBkImage.Get(), 2);
            // The fitted copy replaces the stored image, so a later call with the same text finds
            // the width right and skips this, while another text scales from this copy. If the
            // copy cannot be created, the old image is drawn at its own size.
            m_pBkImage = std::move(pFitted);
            nImageWidth = nWanted;
            nImageHeight = nHeight;
        }
    }
    // Without a target the fitting above has still been done; only the drawing is left out.
    if (!pTarget) return 0;
    LONG x = m_rcCtrl.left + (nWidth - nImageWidth) / 2 - rcArea.left;
    // rcRel is already relative to the target, so rcArea is subtracted for x alone. An image 40
    // high over a rectangle 30 high starts 5 pixels above it.
    LONG y = rcRel.top - (nImageHeight - nRelHeight) / 2;
    RECT rcDest = {x, y, x + nImageWidth, y + nImageHeight};
    RECT rcSource = {0, 0, nImageWidth, nImageHeight};
    m_pBkImage->Draw(&rcDest, pTarget, &rcSource, kRopTransparent);
    return 0;
}

void CKVTCtrl::DrawWrappedText(HDC hdc, RECT rc, UINT uFormat) {
    if (uFormat & DT_VCENTER) {
        RECT rcWrapped = rc;
        // Only measures, in a copy, so rc keeps its top and height. If 100 pixels of width wrap to
        // 70, rc becomes 70 wide and centred lines are centred within those 70.
        DrawTextW(hdc, m_strText, -1, &rcWrapped, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_EDITCONTROL);
        if (m_rcCtrl.bottom - m_rcCtrl.top > rcWrapped.bottom - rcWrapped.top)
            rc.right = rc.left + (rcWrapped.right - rcWrapped.left);
    }
    // DT_SINGLELINE would prevent the wrapping, and DT_VCENTER and DT_BOTTOM have an effect only
    // together with it; the wrapped text therefore starts at the top of rc.
    DrawTextW(hdc, m_strText, -1, &rc, (uFormat & ~(DT_BOTTOM | DT_VCENTER | DT_SINGLELINE)) | DT_WORDBREAK);
}
