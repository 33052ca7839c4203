/*
 * Animates a button's image by moving its level up and down from a multimedia timer. The pulse
 * command sets the level and interval under the control's lock and then starts the timer; each
 * tick finds its button in the registry by timer id, moves the level one step and asks for a
 * redraw, in which the base class draws the plain image with that level. The timer id is atomic
 * because it is exchanged and compared without the lock. The caption overrides replace the base's
 * state colours, measuring and wrapping.
 */
#include "KVTButtonEx.h"

#include <algorithm>

#include "KVTSkin.h"

namespace {

const int kPulseTop = 90;   // the level swings between 0 and this
const int kPulseStep = 15;  // level change per tick
const UINT kLeastInterval = 10;  // intervals up to this run no timer

}  // namespace

CKVTCtrlRegistry<CKVTButtonEx>& CKVTButtonEx::PulseRegistry() {
    static CKVTCtrlRegistry<CKVTButtonEx> registry;
    return registry;
}

CKVTButtonEx::CKVTButtonEx() { PulseRegistry().Add(this); }

CKVTButtonEx::~CKVTButtonEx() {
    StopPulse();
    PulseRegistry().Remove(this);
}

void CKVTButtonEx::StartPulse() {
    // Ends a timer still running, so a button has one at most.
    StopPulse();
    if (m_uPulseInterval > kLeastInterval)
        m_uPulseTimer = timeSetEvent(m_uPulseInterval, 1, PulseProc, 0, TIME_PERIODIC);
}

void CKVTButtonEx::StopPulse() {
    // The exchange takes the id in one step, so two callers cannot both kill the same timer.
    if (UINT uTimer = m_uPulseTimer.exchange(0)) timeKillEvent(uTimer);
}

LRESULT CKVTButtonEx::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != BTNEXCMD_PULSE) return CKVTButton::BaseMsgEx(uCmd, wParam, lParam);
    // Only the low byte switches the pulse, and only the low 16 bits of lParam give the interval.
    const bool bOn = (wParam & 0xFF) != 0;
    StopPulse();
    {
        CKVTAutoLock lock(&m_csLock);
        m_bPulse = bOn;
        if (bOn) {
            m_uPulseInterval = static_cast<UINT>(lParam & 0xFFFF);
            // Without a timer the mark is steady, at the pulse's full level.
            m_nLevel = m_uPulseInterval > kLeastInterval ? 0 : kPulseTop;
            m_nPulseDir = 1;
        }
    }
    if (bOn) StartPulse();
    CKVTAutoLock lock(&m_csLock);
    Redraw();
    return 0;
}

int CKVTButtonEx::GetLevel() {
    CKVTAutoLock lock(&m_csLock);
    return m_nLevel;
}

void CKVTButtonEx::PulseProc(UINT uTimer, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    // A tick whose id no button holds, such as one from a timer already replaced, is dropped.
    PulseRegistry().ForFirst([uTimer](CKVTButtonEx* p) { return p->m_uPulseTimer == uTimer; },
                             [](CKVTButtonEx* p) { p->PulseStep(); });
}

void CKVTButtonEx::PulseStep() {
    // The timer runs on while the button is inactive; the level waits where it is.
    if (!IsActive()) return;
    CKVTAutoLock lock(&m_csLock);
    if (m_nPulseDir < 0) {
        if (m_nLevel != 0) {
            m_nLevel -= std::min(m_nLevel, kPulseStep);
            Redraw();
        }
        if (m_nLevel == 0) m_nPulseDir = 1;
    } else {
        if (m_nLevel < kPulseTop) {
            m_nLevel += std::min(kPulseTop - m_nLevel, kPulseStep);
            Redraw();
        }
        // Turning in the tick that reaches the end avoids a pause there: 75, 90, 75. A full swing
        // up and down takes 12 ticks.
        if (m_nLevel >= kPulseTop) m_nPulseDir = -1;
    }
}

int CKVTButtonEx::Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) {
    if (!hdc) return 0;
    return CKVTButton::Draw(hdc, pTarget, pBits, pBufDesc, rcPaint);
}

// Draw modes other than the plain one draw the composite, which only the
// composite mode builds: the others draw no image.
void CKVTButtonEx::DrawImages(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, const RECT& rcPaint) {
    if (m_nDrawMode == DRAW_PLAIN || m_nDrawMode == DRAW_COMPOSITE)
        CKVTButton::DrawImages(hdc, pTarget, pBits, pBufDesc, rcPaint);
}

COLORREF CKVTButtonEx::CaptionColor() { return m_crText; }

UINT CKVTButtonEx::CaptionFormat() { return AdjustTextFormat(m_uTextFormat); }

void CKVTButtonEx::DrawCaptionIn(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcArea) {
    DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoTextBackground, &rcArea);
}
