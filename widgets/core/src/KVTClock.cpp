/*
 * Each clock starts a timer without a window and enters itself in a shared registry. The timer's
 * callback gets just a timer id, so it searches the registry for the owner and invalidates it; the
 * time itself is read in Draw, not in the callback. While the clock runs, Draw overwrites the
 * stored hour, minute and second, so a time set by CLKCMD_SETTIME lasts only after CLKCMD_RUN with
 * 0 has stopped it. Angles are in radians, clockwise from 12 o'clock.
 */
#include "KVTClock.h"

#include <algorithm>
#include <cmath>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kTickInterval = 1000;
const double kPi = 3.14159265358979323846;

// An angle brought into [0, 2 pi).
float Normalized(float a) {
    // One turn is added or removed per pass. DrawHand goes at most a quarter turn beyond the
    // hand's angle, so a hand at 0 gives -pi/2, which becomes 3 pi/2 in one pass.
    const float kTurn = static_cast<float>(2 * kPi);
    while (a < 0) a += kTurn;
    while (a >= kTurn) a -= kTurn;
    return a;
}

// The sine and cosine of a hand's direction (clockwise from 12 o'clock),
// exact on the four axes so that a hand there ends on the axis itself.
void Direction(float a, double* pSin, double* pCos) {
    // q counts quarter turns. The tolerance absorbs the rounding of the float angle; without the
    // exact values a sine just under 1, times a radius of 15, would be truncated to 14.
    const double q = a / (kPi / 2), n = std::round(q);
    if (std::fabs(q - n) < 1e-6) {
        static const double kSin[4] = {0, 1, 0, -1}, kCos[4] = {1, 0, -1, 0};
        // Brings the quarter count into 0 to 3, negative ones included: -1 gives 3 and 4 gives 0.
        const int k = static_cast<int>(std::fmod(std::fmod(n, 4) + 4, 4));
        *pSin = kSin[k];
        *pCos = kCos[k];
        return;
    }
    *pSin = std::sin(static_cast<double>(a));
    *pCos = std::cos(static_cast<double>(a));
}

// A point of the hour or minute hand: offsets truncated before they are added.
POINT HandPoint(POINT ptCentre, int nRadius, float a) {
    double s, c;
    Direction(a, &s, &c);
    // Truncating the offset alone keeps a hand symmetric about the centre: 10.6 gives 10 and -10.6
    // gives -10. The y offset is subtracted because y grows downwards.
    return {ptCentre.x + static_cast<LONG>(nRadius * s), ptCentre.y - static_cast<LONG>(nRadius * c)};
}

// The second hand's end: the sums truncated.
POINT SecondPoint(POINT ptCentre, int nRadius, float a) {
    double s, c;
    Direction(a, &s, &c);
    // Here the side matters: with the centre at 100, an offset of 10.6 ends at 110 but -10.6 ends
    // at 89, 11 pixels away.
    return {static_cast<LONG>(ptCentre.x + nRadius * s), static_cast<LONG>(ptCentre.y - nRadius * c)};
}

// A hand as a triangle: the tip, and two base points beside the centre.
void DrawHand(HDC hdc, POINT ptCentre, float a, int nTip, int nBase) {
    const float kQuarter = static_cast<float>(kPi / 2);
    // At 12 o'clock with nBase 12 the base points lie 12 pixels left and right of the centre,
    // level with it.
    POINT pts[3] = {HandPoint(ptCentre, nTip, a), HandPoint(ptCentre, nBase, Normalized(a - kQuarter)),
                    HandPoint(ptCentre, nBase, Normalized(a + kQuarter))};
    // The outline is drawn with whatever pen hdc already holds; Draw selects just the brush.
    Polygon(hdc, pts, 3);
}

}  // namespace

CKVTCtrlRegistry<CKVTClock>& CKVTClock::Registry() {
    static CKVTCtrlRegistry<CKVTClock> registry;
    return registry;
}

CKVTClock::CKVTClock() {
    ReadLocalTime();
    // Ticks are delivered by this thread's message loop, so none can arrive before the next line
    // has registered the clock.
    StartTimer();
    Registry().Add(this);
}

CKVTClock::~CKVTClock() {
    // A tick still queued after the timer is killed finds no owner in the registry, so TimerProc
    // never touches the destroyed clock.
    Registry().Remove(this);
    StopTimer();
}

void CKVTClock::ReadLocalTime() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    m_nHour = st.wHour;
    m_nMinute = st.wMinute;
    m_nSecond = st.wSecond;
}

void CKVTClock::StartTimer() {
    // Running an already running clock would otherwise leave the earlier timer ticking with its id
    // lost.
    StopTimer();
    // Without a window the system assigns the id itself, so the returned value, not the 1 passed
    // in, is what TimerProc and KillTimer need.
    m_uTimer = SetTimer(nullptr, 1, kTickInterval, TimerProc);
}

void CKVTClock::StopTimer() {
    if (m_uTimer) KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
}

// A tick redraws the active clock that owns it; a tick no active clock owns
// ends its timer.
void CKVTClock::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    bool bFound = Registry().ForFirst([idEvent](CKVTClock* p) { return p->m_uTimer == idEvent && p->IsActive(); },
                                      [](CKVTClock* p) { p->Invalidate(FALSE, FALSE); });
    if (!bFound) KillTimer(nullptr, idEvent);
}

int CKVTClock::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    // The old images go first: a shorter list leaves the remaining places empty, and ids beyond
    // kImages are ignored.
    for (plat::ComPtr<IKVTImage>& image : m_pImages) image.Reset();
    const size_t nCount = std::min<size_t>(vtIds.size(), kImages);
    for (size_t i = 0; i < nCount; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pImages[i].Put());
    if (!vtIds.empty()) Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTClock::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.size() < 3) return 1;
    m_crHour = vtColors[0];
    m_crMinute = vtColors[1];
    m_crSecond = vtColors[2];
    return 0;
}

LRESULT CKVTClock::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CLKCMD_RUN:
        m_bStopped = ArgInt(wParam) ? FALSE : TRUE;
        if (m_bStopped)
            StopTimer();
        else
            StartTimer();
        return 0;
    case CLKCMD_SETTIME:
        switch (ArgInt(wParam)) {
        case CLKPART_HOUR:
            // The parts are stored unchecked; Draw reduces them, so hour 15 points to 3 and minute
            // 75 to 15.
            m_nHour = ArgInt(lParam);
            break;
        case CLKPART_MINUTE:
            m_nMinute = ArgInt(lParam);
            break;
        case CLKPART_SECOND:
            m_nSecond = ArgInt(lParam);
            break;
        }
        Invalidate(FALSE, FALSE);
        return 0;
    case CLKCMD_SHOWSECOND:
        m_bShowSecond = ArgInt(wParam);
        Invalidate(FALSE, FALSE);
        return 0;
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}

int CKVTClock::GetClassFlag() { return 0; }

int CKVTClock::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    // Read before the paint test, so the stored time advances even when the clock lies outside the
    // painted area.
    if (!m_bStopped) ReadLocalTime();
    if (!pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    DrawCentred(m_pImages[0].Get(), pTarget, m_rcCtrl, rcPaint);

    const POINT ptCentre = {m_rcCtrl.left + RectWidth(m_rcCtrl) / 2 - rcPaint.left,
                            m_rcCtrl.top + RectHeight(m_rcCtrl) / 2 - rcPaint.top};
    const int nLength = RectHeight(m_rcCtrl) / 2;
    // The hour hand moves on with the minutes: 3:30 gives 90 degrees plus half of 30, that is 105.
    const float fHour = static_cast<float>((m_nHour % 12) * kPi / 6 + (m_nMinute % 60) * kPi / 6 / 60);
    const float fMinute = static_cast<float>((m_nMinute % 60) * kPi / 30);
    const float fSecond = static_cast<float>((m_nSecond % 60) * kPi / 30);

    HBRUSH hHour = CreateSolidBrush(m_crHour);
    HGDIOBJ hOldBrush = SelectObject(hdc, hHour);
    DrawHand(hdc, ptCentre, fHour, nLength - 30, 15);
    HBRUSH hMinute = CreateSolidBrush(m_crMinute);
    SelectObject(hdc, hMinute);
    DrawHand(hdc, ptCentre, fMinute, nLength, 12);
    // A GDI object still selected into a device context cannot be deleted, so the previous brush
    // goes back first.
    if (hOldBrush) SelectObject(hdc, hOldBrush);
    DeleteObject(hHour);
    DeleteObject(hMinute);

    if (m_bShowSecond) {
        HPEN hPen = CreatePen(PS_SOLID, 2, TurnColorHue(m_crSecond, GetLibraryHue()));
        HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        MoveToEx(hdc, ptCentre.x, ptCentre.y, nullptr);
        const POINT ptEnd = SecondPoint(ptCentre, nLength, fSecond);
        LineTo(hdc, ptEnd.x, ptEnd.y);
        if (hOldPen) SelectObject(hdc, hOldPen);
        DeleteObject(hPen);
    }
    DrawCentred(m_pImages[1].Get(), pTarget, m_rcCtrl, rcPaint);
    return 0;
}
