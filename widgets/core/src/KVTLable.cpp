/*
 * Draws a text in its control rectangle and passes one that is too large to the current overflow
 * mode. Changing the text or the position clears m_bMeasured, and the next Draw measures again
 * with the control's font selected, which also stops both timers and resets the ticker. The
 * marquee and ticker timers are started from drawing, and TimerProc finds their label in the
 * registry by timer id. Page lines are broken when a different text is set while MODE_PAGES is
 * already on, so the mode, font and rectangle have to be in place before the text.
 */
#include "KVTLable.h"

#include <algorithm>
#include <cstdlib>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kTickerInterval = 50;  // ms between two ticker steps
const int kTickerStep = 4;        // pixels the ticker moves per step
const WCHAR kMarqueeGap[] = u"    ";
const UINT kLineFormat = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;


// Width of n characters at p on one line.
LONG LineWidth(HDC hdc, const WCHAR* p, int n) {
    // DT_CALCRECT makes DrawTextW fill in rc without drawing, and DT_SINGLELINE keeps a line feed
    // from starting a new line, so the width covers all n characters side by side.
    RECT rc = {0, 0, 0, 0};
    DrawTextW(hdc, p, n, &rc, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return RectWidth(rc);
}

// Everything from 256 up counts as a letter, so 0x4E00 is a letter here and also a break character
// in IsBreakChar.
bool IsLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 256; }

// Characters after which a line may end.
bool IsBreakChar(WCHAR c) {
    // Digits, spaces, line feeds and much punctuation lie below 'A', so a line may end inside a
    // number.
    return c < u'A' || (c >= u'[' && c <= u'`') || c > u'z' || (c >= 0x3000 && c <= 0x9FFF);
}

// The length of the line found in the n characters at p that did not fit:
// up to a line feed, else, after a letter, up to and including the last space
// when no other break character follows it; else all n.
int LineEnd(const WCHAR* p, int n) {
    // A line feed wins over any other break. At index 0 it gives length 0, and BreakLines still
    // moves on because it skips the feed itself.
    for (int i = 0; i < n; ++i)
        if (p[i] == u'\n') return i;
    // Reads p[n - 1], so n must be at least 1; BreakLines ensures that.
    if (!IsLetter(p[n - 1])) return n;
    int nLastSpace = -1, nLastOther = -1;
    for (int i = 0; i < n; ++i) {
        if (p[i] == u' ')
            nLastSpace = i;
        else if (IsBreakChar(p[i]))
            nLastOther = i;
    }
    // "ab cd" has its last space at 2 and no other break, so the line is the 3 characters "ab ".
    // In "ab 1cd" the digit at 3 follows the space, so all 6 are taken. With no break at all both
    // indexes are -1 and n is returned.
    return nLastSpace > nLastOther ? nLastSpace + 1 : n;
}

// The screen's device context with a font selected, for measuring.
class ScreenDc {
public:
    explicit ScreenDc(HFONT hFont) : m_hdc(GetDC(nullptr)), m_hOld(m_hdc ? SelectObject(m_hdc, hFont) : nullptr) {}
    ~ScreenDc() {
        if (!m_hdc) return;
        // The font goes back out before the release, since the context does not own it and must
        // not keep it selected.
        if (m_hOld) SelectObject(m_hdc, m_hOld);
        ReleaseDC(nullptr, m_hdc);
    }
    // A copy would release the same device context twice.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return m_hdc; }

private:
    // Must stay declared before m_hOld: members are initialised in declaration order, and m_hOld's
    // initialiser uses m_hdc.
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

}  // namespace

CKVTCtrlRegistry<CKVTLable>& CKVTLable::Registry() {
    // Built on the first call, which comes from a label's constructor at the latest, so it also
    // outlives labels with static lifetime.
    static CKVTCtrlRegistry<CKVTLable> registry;
    return registry;
}

CKVTLable::CKVTLable() {
    m_uTextFormat = DT_VCENTER | DT_SINGLELINE;
    m_bEnable = FALSE;
    Registry().Add(this);
}

CKVTLable::~CKVTLable() {
    KillTimers();
    // KillTimer does not withdraw a WM_TIMER already queued. Once the label is out of the
    // registry, such a tick finds nothing to step.
    Registry().Remove(this);
}

void CKVTLable::StartTimer(UINT_PTR* puTimer, UINT uElapse) {
    // With no window, SetTimer ignores the id 1 and returns a fresh one, which is what TimerProc
    // matches. Every overflowing Draw may call this, so a running timer is left alone.
    if (!*puTimer) *puTimer = SetTimer(nullptr, 1, uElapse, TimerProc);
}

void CKVTLable::KillTimers() {
    for (UINT_PTR* puTimer : {&m_uMarqueeTimer, &m_uTickerTimer}) {
        if (*puTimer) KillTimer(nullptr, *puTimer);
        *puTimer = 0;
    }
}

BOOL CKVTLable::EnableWindow(BOOL) {
    m_bEnable = FALSE;
    return 0;
}

int CKVTLable::SetWindowText(const WCHAR* pText) {
    m_bMeasured = FALSE;
    // Only a different text stops the marquee and breaks new lines. MarqueeStep comes through here
    // too, so a step normally ends its own timer and the next Draw starts another.
    if (pText && m_strText.Compare(pText) != 0) {
        if (m_uMarqueeTimer) KillTimer(nullptr, m_uMarqueeTimer);
        m_uMarqueeTimer = 0;
        if (m_nMode == MODE_PAGES) BreakLines(pText);
    }
    return CKVTCtrl::SetWindowText(pText);
}

int CKVTLable::MoveWindow(const RECT* prc) {
    int nResult = CKVTCtrl::MoveWindow(prc);
    // Zero makes KeepTail search again for the new width.
    m_nTailLen = 0;
    m_bMeasured = FALSE;
    return nResult;
}

LRESULT CKVTLable::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CTRLCMD_TEXTMODE:
        // Whichever timer the new mode needs is started by the next Draw that overflows.
        KillTimers();
        if (Change(m_nMode, ArgInt(wParam))) Invalidate(FALSE, FALSE);
        break;
    case LBLCMD_REDRAW:
        Invalidate(FALSE, FALSE);
        break;
    case LBLCMD_MARQUEESTEP:
        if (Change(m_uMarqueeInterval, static_cast<UINT>(ArgInt(wParam)))) Invalidate(FALSE, FALSE);
        break;
    case LBLCMD_HUETEXT:
        if (Change(m_bHueText, static_cast<BOOL>(ArgInt(wParam)))) Invalidate(FALSE, FALSE);
        break;
    case LBLCMD_PAGE:
        if (m_nMode == MODE_PAGES) {
            const int nCount = static_cast<int>(m_vtLines.size());
            int nFirst = m_nFirstLine;
            // With 7 lines and 3 per page, paging forward goes 0, 3, 6 and then stays at 6, the
            // last line; paging back from 6 gives 3. Other arguments leave the page where it is.
            if (ArgInt(wParam) == -1)
                nFirst = std::max(0, nFirst - m_nLinesPerPage);
            else if (ArgInt(wParam) == 1 && nCount > 0)
                nFirst = std::min(nFirst + m_nLinesPerPage, nCount - 1);
            if (Change(m_nFirstLine, nFirst)) Invalidate(FALSE, FALSE);
        }
        break;
    case LBLCMD_GETPAGECOUNT:
        // wParam points to the caller's int, which is left untouched while no page size is known.
        // The division rounds up: 7 lines at 3 per page give (7 + 3 - 1) / 3 = 3 pages.
        if (wParam && m_nLinesPerPage > 0) {
            const int nCount = static_cast<int>(m_vtLines.size());
            *reinterpret_cast<int*>(wParam) = (nCount + m_nLinesPerPage - 1) / m_nLinesPerPage;
        }
        break;
    case LBLCMD_NOTHING:
        break;
    case CTRLCMD_USETEXTDIRECTION:
        m_bTextDir = static_cast<BOOL>(ArgInt(wParam));
        Invalidate(FALSE, FALSE);
        break;
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
    return 0;
}

int CKVTLable::GetClassFlag() { return 0; }

int CKVTLable::FontHeight() {
    LOGFONTW lf{};
    if (!m_hFont || !GetObjectW(m_hFont, sizeof lf, &lf)) return 0;
    // lfHeight is negative for a font chosen by character height, so -16 and 16 both give 16.
    return std::abs(lf.lfHeight);
}

// The added 4 keeps the result above zero even without a font, and BreakLines divides by it.
int CKVTLable::LineHeight() { return FontHeight() + 4; }

void CKVTLable::Measure(HDC hdc, const RECT& rc, UINT uFormat) {
    KillTimers();
    m_rcMeasured = rc;
    DrawTextW(hdc, m_strText, -1, &m_rcMeasured, uFormat | DT_CALCRECT);
    // Only the width of m_rcMeasured matters here, as its origin is relative to the paint
    // rectangle while m_rcTicker uses page coordinates. For a wide text the ticker starts with
    // zero width at the control's right edge; each step then moves only its left side, so the
    // rectangle grows leftward.
    if (RectWidth(m_rcCtrl) < RectWidth(m_rcMeasured))
        m_rcTicker = {m_rcCtrl.right, m_rcCtrl.top, m_rcCtrl.right, m_rcCtrl.bottom};
    else
        m_rcTicker = {m_rcCtrl.left, m_rcCtrl.top, m_rcCtrl.left + RectWidth(m_rcMeasured), m_rcCtrl.bottom};
    m_bMeasured = TRUE;
}

int CKVTLable::Draw(HDC hdc, IKVTImage* pTarget, void*, void* pBufDesc, RECT rcPaint) {
    if (!hdc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    const COLORREF crOld = m_bHueText ? SetHueTextColor(hdc, m_crText) : ::SetTextColor(hdc, m_crText);
    RECT rc = m_rcCtrl;
    // From page coordinates to those of the paint rectangle, whose top-left corner is the origin
    // of hdc.
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
    const UINT uFormat = (m_bTextDir ? AdjustTextFormat(m_uTextFormat) : m_uTextFormat) | DT_NOPREFIX;
    // Has to follow the font selection, because DT_CALCRECT measures with the font in hdc.
    if (!m_bMeasured) Measure(hdc, rc, uFormat);
    FitBkImageToText(hdc, pTarget, pBufDesc, rcPaint, rc);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);

    // Both comparisons are strict: a text 200 wide in a control 200 wide already counts as
    // overflowing.
    if (RectWidth(m_rcMeasured) < RectWidth(rc) && RectHeight(m_rcMeasured) < RectHeight(rc))
        DrawTextW(hdc, m_strText, -1, &rc, uFormat);
    else
        DrawOverflow(hdc, rc, uFormat, rcPaint);

    SetBkMode(hdc, nOldMode);
    if (m_bHueText)
        SetHueTextColor(hdc, crOld);
    else
        ::SetTextColor(hdc, crOld);
    SelectObject(hdc, hOldFont);
    return 0;
}

void CKVTLable::DrawOverflow(HDC hdc, RECT rc, UINT uFormat, const RECT& rcPaint) {
    switch (m_nMode) {
    case MODE_WRAP:
        DrawWrappedText(hdc, rc, uFormat);
        break;
    case MODE_ELLIPSIS:
        DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoTextBackground, &rc);
        break;
    case MODE_MARQUEE:
        StartTimer(&m_uMarqueeTimer, m_uMarqueeInterval);
        DrawTextW(hdc, m_strText, -1, &rc, kLineFormat);
        break;
    case MODE_TAIL:
        KeepTail(hdc, rc, uFormat);
        DrawTextW(hdc, m_strText, -1, &rc, uFormat);
        break;
    case MODE_TICKER: {
        StartTimer(&m_uTickerTimer, kTickerInterval);
        // Left-aligned from the ticker's left edge, shown only inside the control.
        RECT rcTicker = m_rcTicker;
        OffsetRect(&rcTicker, -rcPaint.left, -rcPaint.top);
        RECT rcClip;
        // Right after measuring, a wide text's ticker is empty, so nothing is drawn until the
        // first step.
        if (!IntersectRect(&rcClip, &rcTicker, &rc)) break;
        // ExtTextOutW does no vertical centring, so the top is worked out here: a 16-pixel text in
        // a 40-pixel control starts 12 down.
        const int y = rcTicker.top + (RectHeight(rcTicker) - RectHeight(m_rcMeasured)) / 2;
        ExtTextOutW(hdc, rcTicker.left, y, ETO_CLIPPED, &rcClip, m_strText, m_strText.GetLength(), nullptr);
        break;
    }
    case MODE_PAGES:
        DrawPages(hdc, rc, uFormat, rcPaint);
        break;
    default:
        break;
    }
}

void CKVTLable::KeepTail(HDC hdc, const RECT& rc, UINT uFormat) {
    const int nLength = m_strText.GetLength();
    // Drops characters from the front until the rest fits. The cut is made in m_strText itself, so
    // later draws start from the shortened text.
    if (m_nTailLen == 0) {
        int nTail = nLength;
        for (; nTail > 0; --nTail) {
            RECT rcTail = rc;
            DrawTextW(hdc, m_strText.GetBuffer() + nLength - nTail, nTail, &rcTail, uFormat | DT_CALCRECT);
            if (RectWidth(rcTail) <= RectWidth(m_rcCtrl)) break;
        }
        m_nTailLen = nTail;
    }
    // A text no longer than the tail stays whole.
    if (m_nTailLen < nLength) m_strText = CKVTString(m_strText.GetBuffer() + nLength - m_nTailLen, m_nTailLen);
}

void CKVTLable::DrawPages(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcPaint) {
    // No lines means the text fits the width on one line or was never broken; it is then drawn as
    // in MODE_ELLIPSIS.
    if (m_vtLines.empty()) {
        DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoTextBackground, &rc);
        return;
    }
    const int nLineHeight = LineHeight();
    const LONG left = m_rcCtrl.left - rcPaint.left, right = m_rcCtrl.right - rcPaint.left;
    const LONG bottom = m_rcCtrl.bottom - rcPaint.top;
    LONG y = m_rcCtrl.top - rcPaint.top;
    // Only whole lines are drawn: 50 pixels with a line height of 20 hold two, matching the 50 /
    // 20 lines per page of BreakLines.
    for (size_t i = static_cast<size_t>(std::max(0, m_nFirstLine)); i < m_vtLines.size() && y + nLineHeight <= bottom;
         ++i, y += nLineHeight) {
        RECT rcLine = {left, y, right, y + nLineHeight};
        DrawTextW(hdc, m_vtLines[i], -1, &rcLine, kLineFormat);
    }
}

void CKVTLable::BreakLines(const WCHAR* pText) {
    m_vtLines.clear();
    m_nFirstLine = 0;
    m_nLinesPerPage = RectHeight(m_rcCtrl) / LineHeight();
    ScreenDc dc(m_hFont);
    const HDC hdc = dc.Get();
    const int nLength = static_cast<int>(wcslen(pText));
    const LONG nWidth = RectWidth(m_rcCtrl);
    if (!hdc || LineWidth(hdc, pText, nLength) <= nWidth) return;

    // p is the start of the current line and n the length tried next, growing by one until the
    // piece is too wide or the text ends.
    int p = 0, n = 1;
    while (p < nLength) {
        // Never reaches past the end of the text.
        const int k = std::min(n, nLength - p);
        if (LineWidth(hdc, pText + p, k) > nWidth) {
            // Every line takes a character at least; a line feed ending it is used up.
            const int nLine = LineEnd(pText + p, std::max(k - 1, 1));
            m_vtLines.emplace_back(pText + p, nLine);
            // If the line runs to the end of the text, pText[p + nLine] is the terminating zero,
            // so the read stays inside the string.
            p += nLine + (pText[p + nLine] == u'\n' ? 1 : 0);
            // Starts the next line at half the length just tried, which saves measuring from one
            // character: 30 gives 15.
            n = std::max(k / 2, 1);
        } else if (p + k == nLength) {
            // The rest, one line per line feed.
            for (int nStart = p; nStart <= nLength;) {
                const WCHAR* pEnd = std::find(pText + nStart, pText + nLength, u'\n');
                const int nPiece = static_cast<int>(pEnd - (pText + nStart));
                // An empty piece is kept as a line holding one space. As the loop also runs at
                // nStart == nLength, a rest of "a\n" gives "a" and " ".
                m_vtLines.push_back(nPiece ? CKVTString(pText + nStart, nPiece) : CKVTString(u" "));
                nStart += nPiece + 1;
            }
            break;
        } else {
            n = k + 1;
        }
    }
}

void CKVTLable::MarqueeStep() {
    {
        ScreenDc dc(m_hFont);
        if (!dc.Get() || LineWidth(dc.Get(), m_strText, m_strText.GetLength()) <= RectWidth(m_rcCtrl)) return;
    }
    CKVTString strText = m_strText;
    // The gap separates the end of the text from its start. "abcd" first becomes "abcd    ", then
    // its first character moves to the end: "bcd    a".
    if (strText.Find(kMarqueeGap) < 0) strText += kMarqueeGap;
    CKVTString strTurned(strText.GetBuffer() + 1, strText.GetLength() - 1);
    strTurned += CKVTString(strText.GetAt(0), 1);
    // The turned text becomes the control's text, and the next step starts from it.
    SetWindowText(strTurned);
}

void CKVTLable::TickerStep() {
    // A hidden ticker keeps its place.
    if (!m_nShow) return;
    // The test below asks whether the text's right end has passed x = 0. With a width of 300 and a
    // previous left of -297, 300 < 301 holds: the new left would be -301 and the end at -1, so the
    // text starts over.
    const LONG nPrevLeft = m_rcTicker.left;
    m_rcTicker.left -= kTickerStep;
    // Gone past the screen's left edge: again from the control's right edge.
    if (RectWidth(m_rcMeasured) < kTickerStep - nPrevLeft) m_rcTicker.left = m_rcCtrl.right;
    InvalidateRect(m_hWndParent, &m_rcCtrl, TRUE);
}

void CKVTLable::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // Keep the label alive while it steps.
    plat::ComPtr<IKVTCtrlBase> hold;
    CKVTLable* pLable = nullptr;
    // Ids of timers without a window are unique, so at most one label matches; a stopped timer
    // holds 0 and matches none.
    Registry().ForFirst([idEvent](CKVTLable* p) { return p->m_uMarqueeTimer == idEvent || p->m_uTickerTimer == idEvent; },
                        [&](CKVTLable* p) {
                            p->AddRef();
                            hold = plat::ComPtr<IKVTCtrlBase>::Adopt(p);
                            pLable = p;
                        });
    // The step runs after ForFirst has returned, so the registry is not being walked while the
    // text changes.
    if (!pLable || !pLable->IsActive()) return;
    if (idEvent == pLable->m_uMarqueeTimer)
        pLable->MarqueeStep();
    else
        pLable->TickerStep();
}
