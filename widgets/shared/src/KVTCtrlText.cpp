/*
 * Draws a text on one line, whole when it fits and otherwise cut and given a suffix. Widths are
 * measured with the font selected in the device context, so the caller must select it first. A
 * binary search over prefix lengths finds the cut, and the shortened string is then aligned by its
 * own size.
 */
#include "KVTCtrlText.h"

namespace {

SIZE Measure(HDC hdc, const WCHAR* pText, int nLength) {
    SIZE sz{};
    // With no fit count requested, the extent limit of 0 is ignored and the full string is
    // measured.
    GetTextExtentExPointW(hdc, pText, nLength, 0, nullptr, nullptr, &sz);
    return sz;
}

// Top-left of a string of size sz placed in rc by the format's alignment.
POINT Align(const RECT& rc, const SIZE& sz, UINT uFormat) {
    POINT pt = {rc.left, rc.top};
    LONG nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    if (uFormat & DT_CENTER)
        pt.x += (nWidth - sz.cx) / 2;
    else if (uFormat & DT_RIGHT)
        pt.x = rc.right - sz.cx;
    if (uFormat & DT_VCENTER) pt.y += (nHeight - sz.cy) / 2;
    return pt;
}

// Fills the centred box of a string of size sz with the background colour.
void FillTextBox(HDC hdc, const RECT& rc, const SIZE& sz, COLORREF crBack) {
    LONG left = rc.left + ((rc.right - rc.left) - sz.cx) / 2;
    LONG top = rc.top + ((rc.bottom - rc.top) - sz.cy) / 2;
    RECT rcBox = {left, top, left + sz.cx, top + sz.cy};
    HBRUSH hBrush = CreateSolidBrush(crBack);
    FillRect(hdc, &rcBox, hBrush);
    DeleteObject(hBrush);
}

void TextAt(HDC hdc, POINT pt, const RECT& rcClip, const WCHAR* pText, int nLength) {
    ExtTextOutW(hdc, pt.x, pt.y, ETO_CLIPPED, &rcClip, pText, nLength, nullptr);
}

}  // namespace

void DrawShortenedText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack, const RECT* prcClip) {
    if (!pText || !pText->GetBuffer()) return;
    const RECT rcClip = prcClip ? *prcClip : rc;
    const LONG nWidth = rc.right - rc.left;
    const bool bBox = crBack != kNoTextBackground;
    const WCHAR* pChars = pText->GetBuffer();
    const int nLength = pText->GetLength();

    SIZE szText = Measure(hdc, pChars, nLength);
    if (szText.cx <= nWidth) {
        if (bBox) FillTextBox(hdc, rc, szText, crBack);
        TextAt(hdc, Align(rc, szText, uFormat), rcClip, pChars, nLength);
        return;
    }

    // A label keeps its closing colon after the dots, so the search below must reserve the width
    // of the longer suffix.
    const CKVTString strSuffix(nLength > 0 && pChars[nLength - 1] == u':' ? u"...:" : u"...");
    const LONG nSuffix = Measure(hdc, strSuffix, strSuffix.GetLength()).cx;
    if (nWidth < nSuffix) {
        SIZE szDots = Measure(hdc, u"...", 3);
        TextAt(hdc, Align(rc, szDots, uFormat), rcClip, u"...", 3);
        return;
    }

    // The longest prefix that leaves the suffix 0 to 2 pixels of slack.
    int lo = 0, hi = nLength, n = (lo + hi) / 2;
    // With 10-pixel characters, a 12-pixel suffix, width 60 and length 10, n goes 5, 2, 3, 4; then
    // lo is 5 and hi 4, and the search ends with n at 4.
    LONG c = Measure(hdc, pChars, n).cx;
    for (;;) {
        LONG e = c + nSuffix - nWidth;
        if ((e >= -2 && e <= 0) || hi < lo) break;
        if (c + nSuffix > nWidth)
            hi = n - 1;
        else
            lo = n + 1;
        n = (lo + hi) / 2;
        c = Measure(hdc, pChars, n).cx;
    }
    // Steps back until at least 2 pixels are free or no character is left, so a prefix accepted
    // with 0 or 1 to spare loses a character.
    while (c + nSuffix > nWidth - 2 && n > 0) {
        --n;
        c = Measure(hdc, pChars, n).cx;
    }
    // No dot or blank just before the dots ("05 Night Drive..." for "05 Night Drive.mp3").
    while (n > 0 && (pChars[n - 1] == u'.' || pChars[n - 1] == u' ')) --n;

    CKVTString strShort(pChars, n);
    strShort += strSuffix;
    SIZE szShort = Measure(hdc, strShort, strShort.GetLength());
    POINT pt = Align(rc, szShort, uFormat);
    TextAt(hdc, pt, rcClip, strShort, strShort.GetLength());
    if (bBox) {
        FillTextBox(hdc, rc, szShort, crBack);
        // The box has just painted over the first drawing, so the text is drawn again on top.
        TextAt(hdc, pt, rcClip, strShort, strShort.GetLength());
    }
}
