/*
 * Converts between a value in m_iMin..m_iMax and a thumb pixel, draws track and thumb, and reports
 * drags to the parent and a bound list. CalcThumbPos sets the target pixel m_iDstLeftWidth; the
 * drawn pixel m_iCurLeftWidth jumps there or is moved by Draw, one step a frame, while a periodic
 * timer asks for frames. The timer thread shares these fields, so m_animLock guards them, apart
 * from the slider's own m_csLock. Timer callbacks find their slider by timer id in the registry.
 */
#include "KVTSlider.h"

#include <algorithm>
#include <cstdlib>

#include "KVTListCtrl.h"
#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kAnimationInterval = 20;  // ms between two thumb animation ticks
const UINT kMovedDelay = 500;        // WM_SLIDERMOVED this long after the last dragged change
const int kSnapTicks = 50;           // ticks without a frame after which the thumb snaps
const int kScrollPress = 5;          // scroll codes in the low word of WM_HSCROLL/WM_VSCROLL
const int kScrollMove = 4;



}  // namespace

// Built at first use, so it exists as soon as the first slider registers itself, whatever the
// order in which globals are constructed.
CKVTCtrlRegistry<CKVTSlider>& CKVTSlider::Registry() {
    static CKVTCtrlRegistry<CKVTSlider> registry;
    return registry;
}

CKVTSlider::CKVTSlider() { Registry().Add(this); }

CKVTSlider::~CKVTSlider() {
    // The animation tick may be running on the timer thread: stopped before
    // the lock is taken and before the slider leaves the registry.
    KillTimers();
    CKVTAutoLock lock(&m_csLock);
    ReleaseImages();
    CKVTListCtrl::ForgetScrollBar(this);
    Registry().Remove(this);
}

// The id is cleared under the lock before the event is killed, so a late tick matches no slider
// and AnimationProc ends that timer itself.
void CKVTSlider::KillTimers() {
    UINT uTimer;
    {
        std::lock_guard<std::mutex> guard(m_animLock);
        uTimer = m_uTimerMovePos;
        m_uTimerMovePos = 0;
    }
    if (uTimer) timeKillEvent(uTimer);
    if (m_uTimerMoved) KillTimer(nullptr, m_uTimerMoved);
    m_uTimerMoved = 0;
}

void CKVTSlider::ReleaseImages() {
    for (plat::ComPtr<IKVTImage>& image : m_pISliderImages) image.Reset();
    // Without copies the next Draw rebuilds them from the images then loaded.
    for (plat::ComPtr<IKVTImage>& copy : m_pIMemImage) copy.Reset();
}

// Sliders hold their list as a plain pointer, so it has to be cleared in every slider bound to the
// list before the list goes away.
void CKVTSlider::ForgetList(IKVTCtrlBase* pList) {
    Registry().ForEach([pList](CKVTSlider* p) {
        if (p->m_pIListData == pList) p->m_pIListData = nullptr;
    });
}

int CKVTSlider::ShowWindow(int nShow) {
    int nResult = CKVTCtrl::ShowWindow(nShow);
    // Hiding ends a drag, so a slider shown again does not follow the pointer; a disabled slider
    // stays disabled.
    if (!m_nShow && m_iState != STATE_DISABLED) m_iState = STATE_IDLE;
    return nResult;
}

int CKVTSlider::MoveWindow(const RECT* prc) {
    int nResult = CKVTCtrl::MoveWindow(prc);
    // The track length comes from m_rcCtrl, so the thumb is placed after the base has handled the
    // move, and without animation.
    CalcThumbPos(false);
    return nResult;
}

int CKVTSlider::LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) {
    std::vector<int> vtIds;
    COLLECT_ARGS(vtIds, iImageNum);
    int nResult = LoadImage(lpstrKSkin, vtIds);
    Invalidate(FALSE, FALSE);
    return nResult;
}

// Places 0 to 2 hold the empty track, the filled track and the filled track after a release; 3 to
// 5 hold the thumb at rest, while dragged and after a release. The old images are released first,
// so a call with fewer than two ids leaves the slider without images.
int CKVTSlider::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CKVTAutoLock lock(&m_csLock);
    ReleaseImages();
    int nResult = 0;
    if (vtIds.size() < 2) {
        nResult = SLDRES_FEWIMAGES;
    } else {
        // An image named twice is loaded once and held in both places.
        auto end = vtIds.begin() + std::min<size_t>(vtIds.size(), kImages);
        for (auto it = vtIds.begin(); it != end; ++it) {
            auto first = std::find(vtIds.begin(), it, *it);
            if (first != it) m_pISliderImages[it - vtIds.begin()] = m_pISliderImages[first - vtIds.begin()];
            else LoadSkinImage(lpstrKSkin, *it, m_pISliderImages[it - vtIds.begin()].Put());
        }
        Invalidate(FALSE, FALSE);
    }
    // A new thumb image can change ThumbLength and with it both ends of the track.
    CalcThumbPos(false);
    return nResult;
}

int CKVTSlider::SetDrawState(int nState) {
    m_bDrawEnable = nState;
    bool bMoving;
    {
        std::lock_guard<std::mutex> guard(m_animLock);
        bMoving = m_iCurLeftWidth != m_iDstLeftWidth;
    }
    // While drawing is off CalcThumbPos sets a target but starts no timer, so a pending movement
    // is started here. The mutex is released by now, because StartAnimation locks it again and it
    // is not recursive.
    if (nState && bMoving) StartAnimation();
    return 0;
}

int CKVTSlider::ThumbLength() {
    if (!m_pISliderImages[3]) return 0;
    RECT rc{};
    m_pISliderImages[3]->GetImageSize(&rc);
    return IsVertical() ? RectHeight(rc) : RectWidth(rc);
}

// Works in pixels from the control's corner. The track is shortened by half a thumb at both ends:
// a control 210 wide with a thumb of 10 has a track from 5 to 205. In the range 0..100 position 25
// then lies at 5 + 25 * 200 / 100 = 55, or reversed at 205 - 50 = 155.
void CKVTSlider::CalcThumbPos(bool bAnimate) {
    m_rcTrack = {0, 0, RectWidth(m_rcCtrl), RectHeight(m_rcCtrl)};
    const int nHalf = ThumbLength() / 2;
    LONG& start = IsVertical() ? m_rcTrack.top : m_rcTrack.left;
    LONG& end = IsVertical() ? m_rcTrack.bottom : m_rcTrack.right;
    start += nHalf;
    end -= nHalf;

    int nTarget = start;
    // An empty range leaves the thumb at the start of the track and avoids a division by zero. The
    // product is formed in 64 bits, since range times pixels can exceed an int.
    if (m_iMax != m_iMin) {
        long long s = static_cast<long long>(m_iPos - static_cast<long long>(m_iMin)) * (end - start) /
                      (static_cast<long long>(m_iMax) - m_iMin);
        nTarget = static_cast<int>(m_bReverse ? end - s : start + s);
    }

    bool bStart = false;
    {
        std::lock_guard<std::mutex> guard(m_animLock);
        m_iDstLeftWidth = nTarget;
        if (m_iCurLeftWidth == nTarget) return;
        if (!bAnimate) {
            m_iCurLeftWidth = nTarget;
        } else {
            // A tenth of the way per frame; below ten pixels the division gives 0 and the whole
            // way is taken in one step.
            m_iMoveStep = (nTarget - m_iCurLeftWidth) / 10;
            if (m_iMoveStep == 0) m_iMoveStep = nTarget - m_iCurLeftWidth;
            bStart = m_bDrawEnable;
        }
    }
    if (bStart) StartAnimation();
}

int CKVTSlider::GetThumbCentre() {
    std::lock_guard<std::mutex> guard(m_animLock);
    return m_iCurLeftWidth;
}

int CKVTSlider::Clamp(long long v) const { return static_cast<int>(std::min<long long>(std::max<long long>(v, m_iMin), m_iMax)); }

// Tells neither the parent nor the list; the callers decide who hears of the change. The value is
// clamped, so one outside the range ends at the nearer limit.
void CKVTSlider::SetCurPos(int nValue, bool bAnimate) {
    if (nValue == m_iPos) return;
    m_iPos = Clamp(nValue);
    CalcThumbPos(bAnimate);
    Invalidate(FALSE, FALSE);
}

// A minimum not below the maximum collapses the range to 0..0 with position 0. Otherwise the
// position is kept as far as it fits: 80 becomes 50 when the range shrinks to 0..50.
void CKVTSlider::SetRange(int nMin, int nMax) {
    const int nOld = m_iPos;
    if (nMin < nMax) {
        m_iMin = nMin;
        m_iMax = nMax;
    } else {
        m_iMin = m_iMax = 0;
        m_iPos = 0;
    }
    m_iPos = Clamp(m_iPos);
    CalcThumbPos(false);
    if (m_iPos != 0 || m_iPos != nOld) Invalidate(FALSE, FALSE);
}

void CKVTSlider::StepBy(int nStep, bool bUp) {
    // Added in 64 bits so that a large step cannot overflow before it is clamped: at 95 with step
    // 10 and maximum 100 the slider stops at 100.
    long long target = bUp ? static_cast<long long>(m_iPos) + nStep : static_cast<long long>(m_iPos) - nStep;
    SetCurPos(Clamp(target), m_bAnimate != 0);
}

void CKVTSlider::NotifyList(IKVTCtrlBase* pList, int nPos) {
    // The cast through UINT keeps a negative position in the low 32 bits instead of extending its
    // sign over a 64-bit WPARAM.
    if (pList) pList->BaseMsgEx(LSTCMD_SETTOP, static_cast<WPARAM>(static_cast<UINT>(nPos)), 0);
}

void CKVTSlider::NotifyListOfThumb() {
    // One beyond the maximum, so that the list shows its very last row.
    NotifyList(m_pIListData, m_iPos == m_iMax ? static_cast<int>(static_cast<unsigned>(m_iPos) + 1u) : m_iPos);
}

// A bound list is told of a move, and bound, only once the slider's lock is
// released: the list holds its own lock while it calls its scroll bar.
LRESULT CKVTSlider::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    // Handled before the lock is taken, because BandList locks for itself and then calls the list.
    if (uCmd == SLDCMD_BINDLIST) {
        if (!wParam) return 1;
        BandList(reinterpret_cast<IKVTCtrlBase*>(wParam));
        return 0;
    }
    bool bTellList = false;
    IKVTCtrlBase* pList;
    int nPos;
    LRESULT lResult;
    {
        CKVTAutoLock lock(&m_csLock);
        lResult = Command(uCmd, wParam, lParam, &bTellList);
        pList = m_pIListData;
        nPos = m_iPos;
    }
    if (bTellList) NotifyList(pList, nPos);
    return lResult;
}

// Runs with m_csLock held, so it must not call the list itself; it sets *pbTellList and BaseMsgEx
// makes the call after unlocking.
LRESULT CKVTSlider::Command(UINT uCmd, WPARAM wParam, LPARAM lParam, bool* pbTellList) {
    const int nValue = ArgInt(wParam);
    // For SLDCMD_LINE direction 0 raises the value on a vertical slider that is not reversed and
    // lowers it on all others. SLDCMD_UNIT uses 1 in the role of 0. SLDCMD_PAGE ignores the
    // orientation: there direction 0 raises the value unless the slider is reversed.
    const bool bVerticalUp = IsVertical() && !m_bReverse;  // direction 0 of the line and unit moves
    switch (uCmd) {
    case SLDCMD_SETPOS:
        if (!m_bEnable) m_iState = STATE_DISABLED;
        // A value outside the range is ignored here, whereas SLDCMD_SETPOSNOW clamps it. Both are
        // ignored during a drag, so that the thumb is not pulled away from the pointer.
        if (m_iState != STATE_DRAGGING && nValue != m_iPos && nValue >= m_iMin && nValue <= m_iMax)
            SetCurPos(nValue, m_bAnimate != 0);
        return 0;
    case SLDCMD_GETPOS:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_iPos;
        return 0;
    case SLDCMD_SETPAGESTEP:
        m_iPageStep = nValue;
        return 0;
    case SLDCMD_GETPAGESTEP:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_iPageStep;
        return 0;
    case SLDCMD_SETLINESTEP:
        m_iLineStep = nValue;
        return 0;
    case SLDCMD_GETLINESTEP:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_iLineStep;
        return 0;
    case SLDCMD_SETRANGE:
        SetRange(nValue, ArgInt(lParam));
        return 0;
    case SLDCMD_GETRANGE:
        if (!wParam || !lParam) return 1;
        *reinterpret_cast<int*>(wParam) = m_iMin;
        *reinterpret_cast<int*>(lParam) = m_iMax;
        return 0;
    case SLDCMD_SETSTYLE:
        m_iStyle = nValue;
        m_bReverse = ArgInt(lParam);
        // Orientation and direction both decide the thumb's pixel, so it is recomputed before the
        // redraw.
        CalcThumbPos(false);
        Invalidate(FALSE, FALSE);
        return 0;
    case SLDCMD_NOTHING:
        return 0;
    case SLDCMD_PAGE:
        StepBy(m_iPageStep, (nValue == 0) == !m_bReverse);
        *pbTellList = true;
        return 0;
    case SLDCMD_LINE:
        StepBy(m_iLineStep, (nValue == 0) == bVerticalUp);
        *pbTellList = true;
        return 0;
    case SLDCMD_CLICKMODE:
        m_bClickMode = nValue;
        return 0;
    case SLDCMD_LISTONRELEASE:
        m_bListOnRelease = nValue;
        return 0;
    case SLDCMD_UNIT:
        if (nValue == 1 || nValue == -1) StepBy(1, (nValue == 1) == bVerticalUp);
        *pbTellList = true;  // also when nothing moved
        return 0;
    case SLDCMD_ANIMATE:
        m_bAnimate = nValue;
        return 0;
    case SLDCMD_SETPOSNOW:
        if (m_iState != STATE_DRAGGING) SetCurPos(nValue, false);
        return 0;
    case SLDCMD_NOTIFYEVERYMOVE:
        m_bNotifyEveryMove = nValue;
        return 0;
    default:
        return SLDRES_UNKNOWN;
    }
}

int CKVTSlider::BandList(IKVTCtrlBase* pListData) {
    if (!pListData) return 1;
    {
        CKVTAutoLock lock(&m_csLock);
        m_pIListData = pListData;
    }
    // Called after the lock is released, as the list may call back. The pointer is converted to
    // IKVTCtrlBase* first, because a WPARAM carries no type and the receiver has to cast back to
    // exactly the type put in.
    pListData->BaseMsgEx(LSTCMD_BINDSCROLLBAR, reinterpret_cast<WPARAM>(static_cast<IKVTCtrlBase*>(this)), 0);
    return 0;
}

int CKVTSlider::GetClassFlag() { return 1; }

int CKVTSlider::OnSetFocus() { return 0; }

int CKVTSlider::OnKillFocus() {
    if (m_bEnable) m_iState = STATE_IDLE;
    return 0;
}

// The reverse of CalcThumbPos: with a track from 5 to 205 and the range 0..100, a point 55 pixels
// from the control's left gives 50 * 100 / 200 = 25. The result may lie outside the range, so
// callers clamp it. A track of length 0 has no answer and returns false.
bool CKVTSlider::PosFromPoint(POINT pt, long long* pPos) {
    const long long nLength = IsVertical() ? RectHeight(m_rcTrack) : RectWidth(m_rcTrack);
    if (nLength == 0) return false;
    const long long d = IsVertical() ? static_cast<long long>(pt.y) - m_rcCtrl.top - m_rcTrack.top
                                     : static_cast<long long>(pt.x) - m_rcCtrl.left - m_rcTrack.left;
    const long long nRange = static_cast<long long>(m_iMax) - m_iMin;
    *pPos = m_bReverse ? m_iMax - d * nRange / nLength : m_iMin + d * nRange / nLength;
    return true;
}

void CKVTSlider::PostScroll(int nCode) {
    // The scroll code goes into the low word and the low 16 bits of the control's id into the high
    // word: id 3 with code 5 gives 0x00030005.
    WPARAM wParam = static_cast<WPARAM>(((m_uID & 0xFFFF) << 16) | static_cast<UINT>(nCode));
    PostToParent(IsVertical() ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(m_hWndParent));
}

int CKVTSlider::OnLButtonDown(UINT, POINT pt) {
    if (!m_bEnable || !PtInRect(&m_rcCtrl, pt)) return 0;
    m_bPressed = 1;
    long long p;
    // In click mode the press is merely remembered; the parent hears of it at the release, as a
    // WM_COMMAND.
    if (m_bClickMode || !PosFromPoint(pt, &p)) return 1;
    // A press that does not continue a drag starts one even when the value stays the same. A point
    // beyond the track's ends then sets the nearest limit.
    if ((p != m_iPos && p >= m_iMin && p <= m_iMax) || m_iState != STATE_DRAGGING) {
        SetCurPos(Clamp(p), false);
        if (IsVertical() && !m_bListOnRelease) NotifyListOfThumb();
        m_iState = STATE_DRAGGING;
        Invalidate(FALSE, FALSE);
        PostScroll(kScrollPress);
    }
    return 1;
}

int CKVTSlider::OnMouseMove(UINT, POINT pt) {
    if (!m_bEnable || m_iState != STATE_DRAGGING || m_bClickMode) return 0;
    long long p;
    // There is no test against the control's rectangle, so a drag goes on outside it with the
    // value held at a limit. Moves that do not change the value send nothing and leave the delay
    // timer running.
    if (!PosFromPoint(pt, &p) || Clamp(p) == m_iPos) return 1;
    SetCurPos(Clamp(p), false);
    if (IsVertical()) {
        m_iState = STATE_DRAGGING;
        if (!m_bListOnRelease) NotifyListOfThumb();
    }
    // Reaching either end is always posted; positions between are posted only on request.
    if (m_iPos == m_iMin || m_iPos == m_iMax || m_bNotifyEveryMove) PostScroll(kScrollMove);
    // Each change restarts the delay. SetTimer without a window returns a new id, so the old timer
    // has to be killed or it would fire as well.
    if (m_uTimerMoved) KillTimer(nullptr, m_uTimerMoved);
    m_uTimerMoved = SetTimer(nullptr, 1, kMovedDelay, MovedProc);
    return 1;
}

int CKVTSlider::OnLButtonUp(UINT, POINT) {
    // A release whose press began elsewhere is not reported.
    if (!m_bPressed) return 0;
    // The released state selects the released images in FilledCopy and DrawThumb.
    if (m_iState != STATE_DISABLED) m_iState = STATE_RELEASED;
    if (m_bClickMode) {
        SendToParent(WM_COMMAND, m_uID, 0);
    } else {
        if (IsVertical() && m_bListOnRelease) NotifyListOfThumb();
        PostScroll(kScrollMove);
    }
    m_bPressed = 0;
    return 0;
}

void CALLBACK CKVTSlider::MovedProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    bool bFound = Registry().ForFirst([idEvent](CKVTSlider* p) { return p->m_uTimerMoved == idEvent; },
                                      [](CKVTSlider* p) {
                                          p->SendToParent(WM_SLIDERMOVED, p->m_uID, p->m_iPos);
                                          // SetTimer repeats, so the timer is killed after its
                                          // first message. One that matches no slider is killed
                                          // below for the same reason.
                                          KillTimer(nullptr, p->m_uTimerMoved);
                                          p->m_uTimerMoved = 0;
                                      });
    if (!bFound) KillTimer(nullptr, idEvent);
}

void CKVTSlider::StartAnimation() {
    std::lock_guard<std::mutex> guard(m_animLock);
    // Checked and set under one lock, so a slider has at most one animation timer. A running one
    // serves a new target too, since the tick and Draw read m_iDstLeftWidth afresh.
    if (!m_uTimerMovePos) m_uTimerMovePos = timeSetEvent(kAnimationInterval, 1, AnimationProc, 0, TIME_PERIODIC);
}

void CALLBACK CKVTSlider::AnimationProc(UINT uTimer, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    bool bFound = Registry().ForFirst(
        [uTimer](CKVTSlider* p) {
            // Released when the test returns, because OnAnimationTick locks the same mutex.
            std::lock_guard<std::mutex> guard(p->m_animLock);
            return p->m_uTimerMovePos == uTimer;
        },
        [](CKVTSlider* p) { p->OnAnimationTick(); });
    if (!bFound) timeKillEvent(uTimer);
}

// On the timer thread: ends the animation at its target, or snaps the thumb
// there when no frame has been drawn for too long.
void CKVTSlider::OnAnimationTick() {
    {
        std::lock_guard<std::mutex> guard(m_animLock);
        if (m_iCurLeftWidth == m_iDstLeftWidth) {
            m_iMoveTicks = 0;
            if (m_uTimerMovePos) timeKillEvent(m_uTimerMovePos);
            m_uTimerMovePos = 0;
            return;
        }
        // Draw does not reset this count. The first 51 ticks raise it to 51 and the next one snaps
        // the thumb, after about 1.04 seconds at 20 ms a tick; a movement in tenths normally ends
        // well before.
        if (m_iMoveTicks <= kSnapTicks) {
            ++m_iMoveTicks;
        } else {
            m_iMoveTicks = 0;
            m_iCurLeftWidth = m_iDstLeftWidth;
        }
    }
    // Outside the lock, because Draw takes m_animLock too.
    Invalidate(FALSE, FALSE);
}

// Drawing.

// The copies are only drawn from: a track image held twice makes one copy.
void CKVTSlider::BuildTrackCopies() {
    for (plat::ComPtr<IKVTImage>& copy : m_pIMemImage) copy.Reset();
    for (int i = 0; i < kTrackCopies; ++i) {
        if (!m_pISliderImages[i]) continue;
        // LoadImage puts the same pointer in both places for a repeated id, so comparing pointers
        // is enough to find a copy already made.
        for (int j = 0; j < i && !m_pIMemImage[i]; ++j)
            if (m_pISliderImages[j].Get() == m_pISliderImages[i].Get()) m_pIMemImage[i] = m_pIMemImage[j];
        if (m_pIMemImage[i]) continue;
        CreateSkinImage(m_pIMemImage[i].Put(), RectWidth(m_rcCtrl), RectHeight(m_rcCtrl));
        if (m_pIMemImage[i]) m_pIMemImage[i]->CopyFromImage(m_pISliderImages[i].Get(), m_iStyle);
    }
}

IKVTImage* CKVTSlider::FilledCopy() {
    if (m_iState == STATE_RELEASED && m_pIMemImage[2]) return m_pIMemImage[2].Get();
    return m_pIMemImage[1].Get();
}

int CKVTSlider::Draw(HDC, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CKVTAutoLock lock(&m_csLock);
    if (!pTarget) return 0;
    SIZE szCopy{};
    if (m_pIMemImage[0]) m_pIMemImage[0]->GetSize(&szCopy);
    // The copies have the control's size, so they are rebuilt after a resize or a change of
    // images. Copies 0 and 1 are both required; copy 2 is optional, and FilledCopy falls back to
    // 1.
    if (!m_pIMemImage[0] || szCopy.cx != RectWidth(m_rcCtrl) || szCopy.cy != RectHeight(m_rcCtrl)) BuildTrackCopies();
    if (!m_pIMemImage[0] || !m_pIMemImage[1]) return 0;

    RECT rcCommon;
    const bool bVisible = IntersectRect(&rcCommon, &m_rcCtrl, &rcPaint);
    int nCur;
    {
        std::lock_guard<std::mutex> guard(m_animLock);
        const int nLeft = m_iDstLeftWidth - m_iCurLeftWidth;
        if (bVisible && nLeft != 0) {
            // The step is used only if it points towards the target and does not reach it. For 105
            // pixels the step is 10: ten frames cover 100, and the eleventh takes the remaining 5
            // at once.
            const bool bStepFits = m_iMoveStep != 0 && (m_iMoveStep > 0) == (nLeft > 0) &&
                                   std::abs(static_cast<long long>(m_iMoveStep)) < std::abs(static_cast<long long>(nLeft));
            m_iCurLeftWidth = bStepFits ? m_iCurLeftWidth + m_iMoveStep : m_iDstLeftWidth;
        }
        // Copied so that track and thumb use the same position and the mutex is not held while
        // drawing.
        nCur = m_iCurLeftWidth;
    }
    if (IsVertical())
        DrawVerticalTrack(pTarget, rcPaint, nCur);
    else if (bVisible)
        DrawHorizontalTrack(pTarget, rcPaint, nCur);
    // Drawn last, so that the thumb lies over the track.
    DrawThumb(pTarget, rcPaint, nCur);
    return 0;
}

// The track is composed in a scratch image, the filled part always from the
// left edge, and laid onto the target with transparency. The two parts cover
// the whole scratch image, so it is kept from draw to draw at the control's size.
void CKVTSlider::DrawHorizontalTrack(IKVTImage* pTarget, const RECT& rcPaint, int nCur) {
    const LONG w = RectWidth(m_rcCtrl), h = RectHeight(m_rcCtrl);
    SIZE szScratch{};
    if (m_pScratch) m_pScratch->GetSize(&szScratch);
    if (!m_pScratch || szScratch.cx != w || szScratch.cy != h) CreateSkinImage(m_pScratch.Put(), w, h);
    IKVTImage* pScratch = m_pScratch.Get();
    if (!pScratch) return;
    // The thumb's pixel can lie outside a control shorter than its thumb, so the split is limited
    // to the control. At 55 in a width of 200 the filled part is 0..55 and the empty part 55..200.
    const LONG x = std::min<LONG>(std::max<LONG>(nCur, 0), w);
    const RECT rcEmpty = {x, 0, w, h}, rcFilled = {0, 0, x, h};
    if (!IsRectEmpty(&rcEmpty)) m_pIMemImage[0]->Draw(&rcEmpty, pScratch, &rcEmpty, KVT_ROP_COPY);
    if (!IsRectEmpty(&rcFilled)) FilledCopy()->Draw(&rcFilled, pScratch, &rcFilled, KVT_ROP_COPY);
    RECT rcCommon;
    IntersectRect(&rcCommon, &m_rcCtrl, &rcPaint);
    const RECT rcDst = RectIn(rcCommon, rcPaint);
    const RECT rcSrc = RectIn(rcCommon, m_rcCtrl);
    pScratch->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
}

// The filled part runs from the top to the thumb, or reversed from the thumb
// to the bottom; each part is laid straight onto the target.
void CKVTSlider::DrawVerticalTrack(IKVTImage* pTarget, const RECT& rcPaint, int nCur) {
    const LONG w = RectWidth(m_rcCtrl), h = RectHeight(m_rcCtrl);
    const LONG y = std::min<LONG>(std::max<LONG>(nCur, 0), h);
    const RECT rcTop = {0, 0, w, y}, rcBottom = {0, y, w, h};
    const RECT& rcFilled = m_bReverse ? rcBottom : rcTop;
    const RECT& rcEmpty = m_bReverse ? rcTop : rcBottom;
    struct Part {
        IKVTImage* pImage;
        const RECT& rc;
    } parts[] = {{m_pIMemImage[0].Get(), rcEmpty}, {FilledCopy(), rcFilled}};
    for (const Part& part : parts) {
        RECT rcPage = part.rc, rcCommon;
        OffsetRect(&rcPage, m_rcCtrl.left, m_rcCtrl.top);
        if (!IntersectRect(&rcCommon, &rcPage, &rcPaint)) continue;
        const RECT rcDst = RectIn(rcCommon, rcPaint);
        // The copies have the control's size, so the source is taken relative to the control and
        // not to the part; both parts then meet at y without a shift in the pattern.
        const RECT rcSrc = RectIn(rcCommon, m_rcCtrl);
        part.pImage->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
    }
}

// The thumb centred on nCur along the axis; across it a thumb larger than
// the control shows its middle, a smaller one is centred.
void CKVTSlider::DrawThumb(IKVTImage* pTarget, const RECT& rcPaint, int nCur) {
    if (!m_pISliderImages[3]) return;
    IKVTImage* pThumb = m_pISliderImages[3].Get();
    // A missing dragged or released image falls back to the thumb at rest, which must be present
    // for anything to be drawn.
    if (m_iState == STATE_RELEASED && m_pISliderImages[5])
        pThumb = m_pISliderImages[5].Get();
    else if (m_iState == STATE_DRAGGING && m_pISliderImages[4])
        pThumb = m_pISliderImages[4].Get();
    RECT rcImage{};
    pThumb->GetImageSize(&rcImage);
    const bool bVertical = IsVertical();
    const LONG nAlong = bVertical ? RectHeight(rcImage) : RectWidth(rcImage);
    const LONG nAcross = bVertical ? RectWidth(rcImage) : RectHeight(rcImage);
    const LONG nRoom = bVertical ? RectWidth(m_rcCtrl) : RectHeight(m_rcCtrl);
    const LONG nStart = (bVertical ? m_rcCtrl.top : m_rcCtrl.left) + nCur - nAlong / 2;
    // With 20 pixels of room a thumb 30 across loses 5 on each side and starts at offset 0; one 12
    // across is shown whole at offset 4.
    const LONG nCrop = nAcross > nRoom ? (nAcross - nRoom) / 2 : 0;
    const LONG nShown = nAcross > nRoom ? nRoom : nAcross;
    const LONG nOffset = (bVertical ? m_rcCtrl.left : m_rcCtrl.top) + (nAcross > nRoom ? 0 : (nRoom - nAcross) / 2);
    RECT rcDst, rcSrc;
    if (bVertical) {
        rcDst = {nOffset, nStart, nOffset + nShown, nStart + nAlong};
        rcSrc = {nCrop, 0, nCrop + nShown, nAlong};
    } else {
        rcDst = {nStart, nOffset, nStart + nAlong, nOffset + nShown};
        rcSrc = {0, nCrop, nAlong, nCrop + nShown};
    }
    RECT rcCommon;
    if (!IntersectRect(&rcCommon, &rcDst, &rcPaint)) return;
    // The common part only decides whether to draw. The thumb's full rectangle is passed on, so
    // source and destination keep the same size and nothing is scaled.
    rcDst = RectIn(rcDst, rcPaint);
    pThumb->Draw(&rcDst, pTarget, &rcSrc, KVT_ROP_TRANSPARENT);
}
