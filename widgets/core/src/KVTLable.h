// CKVTLable: a text, with an optional background image fitted to it. A text
// that fits is drawn whole; one that does not is drawn by the label's
// overflow mode: word-wrapped, shortened with "...", rotated as a marquee,
// cut to its tail, scrolled as a ticker, or split into pages of lines. The
// marquee and the ticker run window-system timers. A label is never enabled.
#pragma once

#include <vector>

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTLable : public CKVTCtrl {
public:
    enum Mode { MODE_WRAP = 0, MODE_ELLIPSIS = 1, MODE_MARQUEE = 2, MODE_TAIL = 3, MODE_TICKER = 4, MODE_PAGES = 5 };

    CKVTLable();
    ~CKVTLable() override;

    // Every live label (and scrolling label), for its timer callbacks.
    static CKVTCtrlRegistry<CKVTLable>& Registry();

    BOOL EnableWindow(BOOL bEnable) override;
    int SetWindowText(const WCHAR* pText) override;
    using CKVTCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    // Where the ticker draws the text (page coordinates).
    const RECT& TickerRect() const { return m_rcTicker; }
    const std::vector<CKVTString>& Lines() const { return m_vtLines; }
    int FirstLine() const { return m_nFirstLine; }

protected:
    // The control font's cell height (of the device context's font without one).
    int FontHeight();
    // The paged mode's line height: the font height + 4, never 0.
    int LineHeight();

private:
    void KillTimers();
    void StartTimer(UINT_PTR* puTimer, UINT uElapse);
    void Measure(HDC hdc, const RECT& rc, UINT uFormat);
    // Breaks pText into the lines of the paged mode.
    void BreakLines(const WCHAR* pText);
    void DrawOverflow(HDC hdc, RECT rc, UINT uFormat, const RECT& rcPaint);
    void KeepTail(HDC hdc, const RECT& rc, UINT uFormat);
    void DrawPages(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcPaint);
    void MarqueeStep();
    void TickerStep();
    static void CALLBACK TimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    int m_nMode = MODE_ELLIPSIS;
    UINT m_uMarqueeInterval = 900;
    int m_nTailLen = 0;
    UINT_PTR m_uMarqueeTimer = 0;
    UINT_PTR m_uTickerTimer = 0;
    int m_nFirstLine = 0;
    int m_nLinesPerPage = 0;
    std::vector<CKVTString> m_vtLines;
    RECT m_rcMeasured{};
    RECT m_rcTicker{};
    BOOL m_bMeasured = FALSE;
    BOOL m_bTextDir = TRUE;
    BOOL m_bHueText = TRUE;
};
