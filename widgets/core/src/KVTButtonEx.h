// CKVTButtonEx: a button with a pulse. Command 0x2F1 starts or stops a
// multimedia timer that swings the button's level between 0 and 90 and
// redraws it at every step; the plain image is drawn lightened by the level.
// Everything else is the button's, except that the text is always drawn on
// one line in the text colour, shortened with "...".
#pragma once

#include <atomic>

#include "KVTButton.h"

class CKVTButtonEx : public CKVTButton {
public:
    CKVTButtonEx();
    ~CKVTButtonEx() override;

    // Every live animated button, for the pulse timer's callback (which runs
    // on the multimedia timer thread).
    static CKVTCtrlRegistry<CKVTButtonEx>& PulseRegistry();

    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    int GetLevel();
    bool IsPulsing() const { return m_bPulse; }
    bool HasPulseTimer() const { return m_uPulseTimer != 0; }

protected:
    void DrawImages(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, const RECT& rcPaint) override;
    COLORREF CaptionColor() override;
    UINT CaptionFormat() override;
    void DrawCaptionIn(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcArea) override;

private:
    // Starting and stopping run without the control's lock: stopping waits
    // for a running step, which takes that lock.
    void StartPulse();
    void StopPulse();
    void PulseStep();
    static void CALLBACK PulseProc(UINT uTimer, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);

    int m_nPulseDir = 1;  // under the control's lock, as the level
    BOOL m_bPulse = FALSE;
    std::atomic<UINT> m_uPulseTimer{0};
    UINT m_uPulseInterval = 100;
};
