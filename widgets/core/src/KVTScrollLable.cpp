#include "KVTScrollLable.h"

#include <string>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const int kMaxLineChars = 120;  // characters a drawn line holds at the most
const int kMaxKeptLines = 8;    // CR LF-ended lines an append keeps at the most
const std::u16string kCrLf = u"\r\n";


SIZE Extent(HDC hdc, const std::u16string& w, int n) {
    SIZE sz{};
    GetTextExtentExPointW(hdc, w.data(), n, 0, nullptr, nullptr, &sz);
    return sz;
}

// Removes the CR LF pairs at the front of w; how many there were.
int StripLeadingCrLf(std::u16string& w) {
    int nPairs = 0;
    while (w.compare(0, 2, kCrLf) == 0) {
        w.erase(0, 2);
        ++nPairs;
    }
    return nPairs;
}

// The first display line of w (which starts with no CR LF): its length and
// width. A line fills the available width to within 2 pixels, ends at a CR
// LF and holds 120 characters at the most; one the text goes on after ends
// after its last comma or space. When trimming, a line is never
// empty: a search that finds no character takes w up to its first CR LF.
struct Line {
    int n;
    LONG cx;
};
Line FindLine(HDC hdc, const std::u16string& w, LONG nAvail, bool bTrim) {
    const size_t nCrLf = w.find(kCrLf);
    const int n = static_cast<int>(std::min<size_t>({w.size(), nCrLf, static_cast<size_t>(kMaxLineChars)}));
    int lo = 0, hi = n, m = n / 2;
    LONG cx = Extent(hdc, w, m).cx;
    while (!(nAvail - 2 <= cx && cx <= nAvail) && hi >= lo) {
        if (cx > nAvail)
            hi = m - 1;
        else
            lo = m + 1;
        m = (lo + hi) / 2;
        cx = Extent(hdc, w, m).cx;
    }
    if (bTrim && m < 1) {
        m = static_cast<int>(nCrLf == std::u16string::npos ? w.size() : nCrLf);
        return {m, Extent(hdc, w, m).cx};
    }
    const int nLeast = bTrim ? 1 : 0;
    while (m > nLeast && nAvail - cx < 2) cx = Extent(hdc, w, --m).cx;
    // A line the text goes on after breaks after its last comma or space,
    // so that no field or word is cut in two; one without either by width.
    if (m > 0 && static_cast<size_t>(m) < w.size() && static_cast<size_t>(m) != nCrLf) {
        const size_t nBreak = w.find_last_of(u", ", static_cast<size_t>(m - 1));
        if (nBreak != std::u16string::npos && nBreak + 1 < static_cast<size_t>(m)) {
            m = static_cast<int>(nBreak + 1);
            cx = Extent(hdc, w, m).cx;
        }
    }
    return {m, cx};
}

// Removes a line of n characters from the front of w, with the CR LF ending it.
void RemoveLine(std::u16string& w, int n) {
    const size_t nCrLf = w.find(kCrLf);
    w.erase(0, nCrLf == static_cast<size_t>(n) ? n + 2 : n);
}

}  // namespace

LRESULT CKVTScrollLable::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != SCRLBLCMD_APPEND) return CKVTLable::BaseMsgEx(uCmd, wParam, lParam);
    AppendText(reinterpret_cast<const WCHAR*>(wParam));
    Invalidate(FALSE, FALSE);
    return 0;
}

void CKVTScrollLable::AppendText(const WCHAR* pText) {
    if (!pText || !*pText || !IsActive()) return;
    m_strText += pText;
    if (!m_hWndParent) return;
    HDC hdc = GetDC(m_hWndParent);
    if (!hdc) return;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    const COLORREF crOld = SetHueTextColor(hdc, m_crText);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    LayoutText(LAYOUT_TRIM, hdc, m_rcCtrl);
    SetBkMode(hdc, nOldMode);
    SetHueTextColor(hdc, crOld);
    SelectObject(hdc, hOldFont);
    ReleaseDC(m_hWndParent, hdc);
    Invalidate(FALSE, FALSE);
}

void CKVTScrollLable::LayoutText(LayoutMode mode, HDC hdc, const RECT& rcArea) {
    std::u16string w(m_strText.GetBuffer() ? m_strText.GetBuffer() : u"", m_strText.GetLength());
    const LONG nAvail = RectWidth(rcArea);

    if (mode == LAYOUT_DRAW) {
        const LONG nEmptyLine = Extent(hdc, u"test", 4).cy;
        LONG y = rcArea.top;
        while (y < rcArea.bottom && !w.empty()) {
            y += StripLeadingCrLf(w) * nEmptyLine;
            if (w.empty() || y >= rcArea.bottom) break;
            // A line of no characters ends the drawing (it would come again and again).
            const Line line = FindLine(hdc, w, nAvail, false);
            if (line.n < 1) break;
            const LONG nHeight = Extent(hdc, w, line.n).cy;
            // A line the bottom would cut is left out, with those after it.
            if (y + nHeight > rcArea.bottom) break;
            RECT rcClip = {rcArea.left, y, rcArea.left + line.cx, y + nHeight};
            ExtTextOutW(hdc, rcArea.left, y, ETO_CLIPPED, &rcClip, w.data(), static_cast<UINT>(line.n), nullptr);
            y += nHeight;
            RemoveLine(w, line.n);
        }
        return;
    }

    // The text up to and including its 8th CR LF.
    size_t nPos = 0;
    for (int i = 0; i < kMaxKeptLines && nPos != std::u16string::npos; ++i) {
        nPos = w.find(kCrLf, nPos);
        if (nPos != std::u16string::npos) nPos += 2;
    }
    if (nPos != std::u16string::npos) w.resize(nPos);

    // The oldest lines leave while the text, wrapped, passes the lines that
    // fit by more than 2. An empty control, or no line height, trims nothing more.
    SIZE sz = Extent(hdc, w, static_cast<int>(w.size()));
    while (nAvail > 0 && RectHeight(rcArea) > 0 && sz.cy > 0 && sz.cx / nAvail > RectHeight(rcArea) / sz.cy + 2) {
        StripLeadingCrLf(w);
        if (w.empty()) break;
        RemoveLine(w, FindLine(hdc, w, nAvail, true).n);
        sz = Extent(hdc, w, static_cast<int>(w.size()));
    }
    m_strText = CKVTString(w.data(), static_cast<int>(w.size()));
}

int CKVTScrollLable::Draw(HDC hdc, IKVTImage* pTarget, void*, void* pBufDesc, RECT rcPaint) {
    if (!hdc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    const COLORREF crOld = SetHueTextColor(hdc, m_crText);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    RECT rc = m_rcCtrl;
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
    FitBkImageToText(hdc, pTarget, pBufDesc, rcPaint, rc);
    LayoutText(LAYOUT_DRAW, hdc, rc);
    SetBkMode(hdc, nOldMode);
    SetHueTextColor(hdc, crOld);
    SelectObject(hdc, hOldFont);
    return 0;
}
