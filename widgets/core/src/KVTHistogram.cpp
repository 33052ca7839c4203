/*
 * Animates a bar graph whose state advances in Draw. Values become target heights in SetBarTarget,
 * which starts the tick timer; ticks ask for redraws, and each drawing moves the bars and caps one
 * step until OnTick finds them at rest and ends the timer. The random feed is a second timer that
 * supplies values to the same path. Both timers call TimerProc, which looks up the owner by timer
 * id; the ids are atomic because that lookup reads them without m_csLock.
 */
#include "KVTHistogram.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kTickInterval = 50;
const UINT kFeedInterval = 100;
const int kFallSteps = 14;  // a fall takes at most height / 14 pixels per drawing
const LONG kCapRoom = 10;   // invalidated above the bars, for the caps

// Moves value toward target by step, or onto the target when it is nearer.
void StepToward(int& value, int target, int step) {
    const int d = target - value;
    value += std::abs(d) > std::abs(step) ? step : d;
}

}  // namespace

CKVTCtrlRegistry<CKVTHistogram>& CKVTHistogram::Registry() {
    static CKVTCtrlRegistry<CKVTHistogram> registry;
    return registry;
}

CKVTHistogram::CKVTHistogram() {
    ResetBars();
    Registry().Add(this);
}

// The feed is stopped first: it starts the animation timer.
CKVTHistogram::~CKVTHistogram() {
    for (std::atomic<UINT>* pTimer : {&m_uDemoTimer, &m_uTickTimer}) {
        // Zeroing the id before the kill means that a late callback no longer finds this graph as
        // its owner.
        const UINT uTimer = pTimer->exchange(0);
        if (uTimer) timeKillEvent(uTimer);
    }
    Registry().Remove(this);
}

// Each of these vectors must hold m_nCount entries, since the loops index them by bar without
// further checks. A change of m_nCount therefore has to come with this call.
void CKVTHistogram::ResetBars() {
    for (std::vector<int>* pBars : {&m_vtHeight, &m_vtTarget, &m_vtPeak, &m_vtPeakTarget, &m_vtValue, &m_vtStep})
        pBars->assign(m_nCount, 0);
    m_vtText.clear();
}

void CKVTHistogram::ReleaseImages() {
    for (plat::ComPtr<IKVTImage>& image : m_pImages) image.Reset();
}

int CKVTHistogram::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CKVTAutoLock lock(&m_csLock);
    ReleaseImages();
    const size_t nCount = std::min<size_t>(vtIds.size(), kImages);
    for (size_t i = 0; i < nCount; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pImages[i].Put());
    InvalidateBars(FALSE, FALSE);
    // The cap is as high as one value unit of the first image: 150 pixels over a range of 0 to 30
    // give 5.
    if (m_pImages[0]) m_nPeakHeight = ImageSize(m_pImages[0].Get()).cy / (m_nMax - m_nMin);
    return 0;
}

// The range is never empty and its span fits an int (HISTCMD_RANGE).
void CKVTHistogram::SetBarTarget(int i) {
    const int64_t nHeight = RectHeight(m_rcCtrl);
    const int nStep = static_cast<int>(nHeight / kFallSteps);
    // HISTCMD_SETVALUES stores a value mirrored, as m_nMax - v, and this turns it back. With a
    // range of 0 to 30, a height of 140 and v = 10, the stored 20 gives 140 - 2800 / 30 = 140 - 93
    // = 47 pixels. The product is taken in 64 bits to keep it from overflowing.
    m_vtTarget[i] =
        static_cast<int>(nHeight - ((int64_t{m_vtValue[i]} - m_nMin) * nHeight) / (int64_t{m_nMax} - m_nMin));
    m_vtPeakTarget[i] = m_vtTarget[i] + m_nPeakHeight + m_nPeakGap;
    if (m_vtHeight[i] == m_vtTarget[i]) return;
    const int d = m_vtTarget[i] - m_vtHeight[i];
    // A rise takes the whole distance in one step, a fall at most nStep. With a height of 140, a
    // bar going from 100 to 47 passes 90, 80, 70, 60 and 50 and lands on 47. Below a height of 14
    // nStep is 0 and the bar would never arrive, so it drops at once.
    m_vtStep[i] = d > 0 || std::abs(d) <= nStep || nStep <= 0 ? d : -nStep;
    if (!m_uTickTimer) m_uTickTimer = timeSetEvent(kTickInterval, 1, TimerProc, 0, TIME_PERIODIC);
}

LRESULT CKVTHistogram::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    UINT uStopFeed = 0;
    {
        CKVTAutoLock lock(&m_csLock);
        switch (uCmd) {
        case HISTCMD_COUNT: {
            const int nCount = ArgInt(wParam);
            if (nCount >= 1 && nCount <= kMaxCount && nCount != m_nCount) {
                m_nCount = nCount;
                ResetBars();
            }
            break;
        }
        case HISTCMD_RANDOMFEED: {
            const BOOL bOn = ArgInt(wParam) ? TRUE : FALSE;
            if (bOn == m_bDemo) break;
            m_bDemo = bOn;
            if (bOn && !m_uDemoTimer)
                m_uDemoTimer = timeSetEvent(kFeedInterval, 1, TimerProc, 0, TIME_PERIODIC);
            else if (!bOn)
                uStopFeed = m_uDemoTimer.exchange(0);  // killed below, without the lock
            break;
        }
        case HISTCMD_RANGE: {
            const int nMin = ArgInt(wParam), nMax = ArgInt(lParam);
            // Keeps the divisor in SetBarTarget and LoadImage above 0 and within an int. A refused
            // range leaves the old one in place, and the command still answers 0.
            if (nMax > nMin && int64_t{nMax} - nMin <= INT_MAX) {
                m_nMin = nMin;
                m_nMax = nMax;
            }
            break;
        }
        case HISTCMD_VALUE:
            break;
        case HISTCMD_SETVALUES: {
            std::vector<int>* pValues = reinterpret_cast<std::vector<int>*>(wParam);
            if (!pValues || m_bDemo) break;
            const size_t nCount = std::min(pValues->size(), static_cast<size_t>(m_nCount));
            for (size_t j = 0; j < nCount; ++j) {
                int& v = (*pValues)[j];
                // The caller's own vector is clamped in place. Surplus values are ignored and bars
                // without a new value keep theirs. No redraw is asked for here; that is left to
                // the tick timer SetBarTarget starts.
                v = std::clamp(v, m_nMin, m_nMax);
                m_vtValue[j] = m_nMax - v;
                SetBarTarget(static_cast<int>(j));
            }
            break;
        }
        case HISTCMD_SETTEXTS: {
            const std::vector<CKVTString>* pTexts = reinterpret_cast<const std::vector<CKVTString>*>(wParam);
            if (!pTexts) break;
            // Texts are replaced by position and the list never gets shorter here; a change of the
            // bar count empties it.
            for (size_t i = 0; i < pTexts->size(); ++i) {
                if (i < m_vtText.size())
                    m_vtText[i] = (*pTexts)[i];
                else
                    m_vtText.push_back((*pTexts)[i]);
            }
            InvalidateBars(FALSE, FALSE);
            break;
        }
        case HISTCMD_IMAGE: {
            const UINT uIndex = static_cast<UINT>(ArgInt(wParam));
            // A negative index becomes a large UINT and fails the test, and an empty image slot
            // cannot be chosen.
            if (uIndex < kImages && m_pImages[uIndex]) {
                m_nImageIndex = static_cast<int>(uIndex);
                InvalidateBars(FALSE, FALSE);
            }
            break;
        }
        case HISTCMD_PEAKSTYLE: {
            const BOOL bPeak = ArgInt(wParam) ? TRUE : FALSE;
            if (bPeak != m_bPeakStyle) {
                m_bPeakStyle = bPeak;
                InvalidateBars(FALSE, FALSE);
            }
            break;
        }
        case HISTCMD_TICKREDRAW:
            m_bTickRedraw = ArgInt(wParam);
            break;
        default:
            return HISTRESULT_UNKNOWN;
        }
    }
    if (uStopFeed) timeKillEvent(uStopFeed);
    return 0;
}

int CKVTHistogram::GetClassFlag() { return 1; }

int CKVTHistogram::Draw(HDC, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CKVTAutoLock lock(&m_csLock);
    IKVTImage* pImage = m_pImages[m_nImageIndex].Get();
    if (!pTarget || !pImage) return 0;
    const LONG nHeight = RectHeight(m_rcCtrl), nBarWidth = RectWidth(m_rcCtrl) / m_nCount;
    const bool bShown = MeetsPaint(m_rcCtrl, rcPaint);
    const LONG dx = m_rcCtrl.left - rcPaint.left, dy = m_rcCtrl.top - rcPaint.top;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_vtHeight[i] != m_vtTarget[i]) StepToward(m_vtHeight[i], m_vtTarget[i], m_vtStep[i]);
        const int nCapOnBar = m_vtHeight[i] + m_nPeakGap + m_nPeakHeight;
        // A cap above its bar follows it down at the bar's step. One that the bar has reached or
        // passed is carried on top, and its target with it, so that OnTick can see it at rest.
        if (m_vtPeak[i] > nCapOnBar)
            StepToward(m_vtPeak[i], m_vtPeakTarget[i], m_vtStep[i]);
        else
            m_vtPeak[i] = m_vtPeakTarget[i] = nCapOnBar;
        // Bars outside the painted area have already taken their step, so the animation still
        // comes to its end.
        if (!bShown) continue;

        RECT rcSource, rcDest;
        if (m_bPeakStyle) {
            const LONG nTop = nHeight - m_vtPeak[i];
            rcSource = {0, nTop, nBarWidth, nTop + m_nPeakHeight};
            rcDest = {i * nBarWidth, nTop, (i + 1) * nBarWidth, nTop + m_nPeakHeight};
        } else {
            const LONG nTop = nHeight - m_vtHeight[i];
            rcSource = {0, nTop, nBarWidth, nHeight};
            rcDest = {i * nBarWidth, nTop, (i + 1) * nBarWidth, nHeight};
        }
        OffsetRect(&rcDest, dx, dy);
        pImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    }
    return 0;
}

// The animation ends once every bar and cap rests.
void CKVTHistogram::OnTick() {
    bool bResting = true;
    for (int i = 0; i < m_nCount && bResting; ++i)
        bResting = m_vtHeight[i] == m_vtTarget[i] && m_vtPeak[i] == m_vtPeakTarget[i];
    if (bResting) {
        timeKillEvent(m_uTickTimer.exchange(0));  // its own callback: returns at once
    } else if (m_bTickRedraw && IsActive()) {
        InvalidateBars(FALSE, FALSE);
    }
}

// Random values while m_nMax is above 0, else 0.
void CKVTHistogram::Feed() {
    for (int j = 0; j < m_nCount; ++j) {
        m_vtValue[j] = m_nMax > 0 ? rand() % m_nMax : 0;
        SetBarTarget(j);
    }
    InvalidateBars(FALSE, FALSE);
}

void CKVTHistogram::OnTimer(UINT uTimer) {
    CKVTAutoLock lock(&m_csLock);
    // The id is compared again under the lock, since it may have been cleared or replaced after
    // TimerProc's lookup.
    if (uTimer == m_uTickTimer)
        OnTick();
    else if (uTimer == m_uDemoTimer)
        Feed();
}

void CKVTHistogram::TimerProc(UINT uTimer, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    bool bOwned = Registry().ForFirst(
        [uTimer](CKVTHistogram* p) { return p->m_uTickTimer == uTimer || p->m_uDemoTimer == uTimer; },
        [uTimer](CKVTHistogram* p) { p->OnTimer(uTimer); });
    if (!bOwned) timeKillEvent(uTimer);
}

void CKVTHistogram::InvalidateBars(BOOL bForce, BOOL bUpdate) {
    if (!m_nShow && !bForce) return;
    RECT rc = m_rcCtrl;
    // A full bar's cap stands above the control: with a gap of 1 and a cap of 5, its top is 6
    // pixels over the edge.
    rc.top -= kCapRoom;
    InvalidateScaled(rc, {-1, -1, 2, 2});
    if (bUpdate) UpdateWindow(m_hWndParent);
}
