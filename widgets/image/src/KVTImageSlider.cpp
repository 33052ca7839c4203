/*
 * Keeps a position inside a range, turns it into a thumb centre in pixels and turns a touch point
 * back into a position. Touches and commands set m_iPos, then CalcThumbPos derives the target
 * centre; Draw moves the drawn centre toward it, and the timer only asks for more drawings until
 * the two meet. m_iLastPos holds what the parent was last told as final, so a release posts
 * SB_THUMBPOSITION only for an unreported position. Both conversions rest on the measured track,
 * so a change of size, thumb or orientation must measure it again.
 */
#include "KVTImageSlider.h"

#include <algorithm>
#include <cstdlib>

#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlRegistry.h"
#include "KVTImageSkin.h"

namespace {

// The live sliders, through which the glide timer finds its control.
CKVTCtrlRegistry<CKVTImageSlider> g_sliders;

constexpr UINT kGlideFrameMs = 20;
constexpr DWORD kGlideMaxMs = 500;

LONG ImageExtent(IKVTImage* pImage, bool bVertical) {
    RECT rc{};
    if (pImage) pImage->GetImageSize(&rc);
    return bVertical ? rc.bottom - rc.top : rc.right - rc.left;
}

bool Meets(const RECT& a, const RECT& b) {
    RECT rc;
    return IntersectRect(&rc, &a, &b) != FALSE;
}

}  // namespace

// The timer callback gets only a timer id and finds its slider through this list, so a slider must
// be listed while it lives and gone from the list once destroyed.
CKVTImageSlider::CKVTImageSlider() { g_sliders.Add(this); }

CKVTImageSlider::~CKVTImageSlider() {
    g_sliders.Remove(this);
    if (m_uTimerMovePos) KillTimer(nullptr, m_uTimerMovePos);
}

int CKVTImageSlider::MoveWindow(const RECT* prc) {
    int nResult = CKVTBaseCtrl::MoveWindow(prc);
    CalcThumbPos(false);
    return nResult;
}

int CKVTImageSlider::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    // The copies must go with the images: Draw rebuilds them only on a size mismatch and would go
    // on showing the old track. All is dropped before the count is checked, so a single id leaves
    // the slider empty.
    for (auto& pImage : m_pImages) pImage.Reset();
    for (auto& pCopy : m_pTrackCopies) pCopy.Reset();
    int nResult = SLDRES_FEWIMAGES;
    if (vtIds.size() >= 2) {
        const size_t n = std::min<size_t>(vtIds.size(), kImages);
        for (size_t i = 0; i < n; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pImages[i].Put());
        nResult = 0;
    }
    CalcThumbPos(false);
    Invalidate(FALSE);
    return nResult;
}

int CKVTImageSlider::OnSetFocus() { return 0; }

int CKVTImageSlider::OnKillFocus() {
    m_iState = kIdle;
    return 0;
}

// Takes 64 bits so that a computed position beyond int is clamped before it is narrowed.
// std::clamp needs m_iMin <= m_iMax, which SetRange keeps.
int CKVTImageSlider::Limit(int64_t v) const { return static_cast<int>(std::clamp<int64_t>(v, m_iMin, m_iMax)); }

void CKVTImageSlider::SetRange(int nMin, int nMax) {
    // Forgets the last report, so a position of 40 that was already reported is posted again at
    // the next release.
    m_iLastPos = -1;
    if (nMin < nMax) {
        m_iMin = nMin;
        m_iMax = nMax;
    } else {
        m_iMin = m_iMax = m_iPos = 0;
    }
    m_iPos = Limit(m_iPos);
}

LONG CKVTImageSlider::TrackLength() const {
    return IsVertical() ? m_rcTrack.bottom - m_rcTrack.top : m_rcTrack.right - m_rcTrack.left;
}

void CKVTImageSlider::CalcThumbPos(bool bGlide) {
    m_rcTrack = {0, 0, CtrlWidth(), CtrlHeight()};
    if (m_pImages[kThumb]) {
        // Half a thumb comes off both ends, so the thumb stays inside the control at either limit.
        // In a 200 wide control a 20 wide thumb leaves a track from 10 to 190, and position 50 of
        // 0 to 100 lands at 10 + 50 * 180 / 100 = 100.
        const LONG nHalf = ImageExtent(m_pImages[kThumb].Get(), IsVertical()) / 2;
        if (IsVertical()) {
            m_rcTrack.top += nHalf;
            m_rcTrack.bottom -= nHalf;
        } else {
            m_rcTrack.left += nHalf;
            m_rcTrack.right -= nHalf;
        }
    }
    const int64_t nStart = IsVertical() ? m_rcTrack.top : m_rcTrack.left;
    // In 64 bits: a wide range times a long track cannot overflow.
    const int64_t nTarget =
        m_iMax == m_iMin ? nStart
                         : nStart + (static_cast<int64_t>(m_iPos) - m_iMin) * TrackLength() /
                                        (static_cast<int64_t>(m_iMax) - m_iMin);
    m_iDstLeftWidth = static_cast<int>(nTarget);
    if (m_iCurLeftWidth == m_iDstLeftWidth) return;
    if (!bGlide) {
        m_iCurLeftWidth = m_iDstLeftWidth;
        return;
    }
    const int nDistance = m_iDstLeftWidth - m_iCurLeftWidth;
    // The division rounds toward zero, so short ways need a step of one pixel with the right sign:
    // 90 gives 9, -5 gives -1. A step of 0 would leave the thumb standing until the time limit.
    m_iMoveStep = nDistance / 10 != 0 ? nDistance / 10 : (nDistance > 0 ? 1 : -1);
    m_dwMoveStart = GetTickCount();
    // A timer still running is left to its callback, which ends it.
    if (m_bDrawEnable) m_uTimerMovePos = SetTimer(nullptr, 1, kGlideFrameMs, SliderTimerProc);
}

void CKVTImageSlider::SliderTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // SetTimer without a window picks the id itself, so the id it returned is what ties a tick to
    // its slider. The tick moves nothing; it asks for a drawing, and Draw takes the step.
    bool bFound = g_sliders.ForFirst([&](CKVTImageSlider* p) { return p->m_uTimerMovePos == idEvent; },
                                     [](CKVTImageSlider* p) {
                                         if (p->m_iCurLeftWidth == p->m_iDstLeftWidth) {
                                             KillTimer(nullptr, p->m_uTimerMovePos);
                                             p->m_uTimerMovePos = 0;
                                         } else {
                                             p->Invalidate(FALSE);
                                         }
                                     });
    // A timer whose slider is gone, or one that a later glide replaced.
    if (!bFound && idEvent) KillTimer(nullptr, idEvent);
}

void CKVTImageSlider::SetCurPos(int64_t v) {
    if (v == m_iPos) return;
    m_iPos = Limit(v);
    Invalidate(FALSE);
    CalcThumbPos(false);
}

void CKVTImageSlider::SetPosCommand(int v, bool bGlide) {
    // Read before the change: if the old position was already reported, the new one counts as
    // reported too, and the next release stays silent about a move the page itself commanded. From
    // a reported 20 to 50, m_iLastPos becomes 50.
    const bool bReported = m_iLastPos == m_iPos;
    if (m_iState != kDragging && v != m_iPos) {
        m_iPos = Limit(v);
        Invalidate(FALSE);
        CalcThumbPos(bGlide);
    }
    if (bReported) m_iLastPos = m_iPos;
}

// nDirection 1 steps toward the maximum (SB_LINEDOWN), -1 toward the minimum
// (SB_LINEUP); the report is WM_HSCROLL whatever the orientation.
void CKVTImageSlider::StepPos(int nDirection) {
    const bool bUp = nDirection > 0;
    const int nEnd = bUp ? m_iMax : m_iMin;
    const UINT uCode = bUp ? SB_LINEDOWN : SB_LINEUP;
    // The distance to the end, taken unsigned as a 32-bit value.
    const uint32_t uLeft = bUp ? static_cast<uint32_t>(m_iMax) - static_cast<uint32_t>(m_iPos)
                               : static_cast<uint32_t>(m_iPos) - static_cast<uint32_t>(m_iMin);
    // With one step or less to go, the position is set to the end itself: at 99 of 100 with a step
    // of 1, uLeft is 1 and the other branch takes over. Already at the end, nothing is posted.
    if (uLeft > static_cast<uint32_t>(m_iLineStep)) {
        const bool bReported = m_iLastPos == m_iPos;
        if (m_iState != kDragging && m_iLineStep != 0) {
            m_iPos = Limit(static_cast<int64_t>(m_iPos) + (bUp ? m_iLineStep : -int64_t{m_iLineStep}));
            Invalidate(FALSE);
            CalcThumbPos(m_bAnimate);
        }
        if (bReported) m_iLastPos = m_iPos;
        PostScroll(uCode, true);
    } else if (m_iPos != nEnd) {
        SetPosCommand(nEnd, m_bAnimate);
        PostScroll(uCode, true);
    }
}

int64_t CKVTImageSlider::PosOfPoint(POINT pt) const {
    // The inverse of CalcThumbPos. For a control at x 320, a track from 10 to 190 and a range of 0
    // to 100, x 420 lies 90 along and gives 90 * 100 / 180 = 50, while x 320 gives -5, so callers
    // must limit the result.
    const int64_t nAlong = IsVertical() ? int64_t{pt.y} - m_rcCtrl.top - m_rcTrack.top
                                        : int64_t{pt.x} - m_rcCtrl.left - m_rcTrack.left;
    return m_iMin + nAlong * (static_cast<int64_t>(m_iMax) - m_iMin) / TrackLength();
}

void CKVTImageSlider::PostScroll(UINT uCode, bool bAlwaysHorizontal) {
    const UINT uMsg = IsVertical() && !bAlwaysHorizontal ? WM_VSCROLL : WM_HSCROLL;
    // The control id sits above the low 16 bits, the scroll code within them. The position is not
    // sent; the parent can ask for it with ISLDCMD_GETPOS, and it may have moved on by the time
    // the posted message arrives.
    PostMessageW(m_hWndParent, uMsg, static_cast<WPARAM>((m_uID << 16) | uCode), reinterpret_cast<LPARAM>(m_hWndParent));
}

int CKVTImageSlider::OnLButtonDown(UINT, POINT pt) {
    if (!m_bEnable || !PtInRect(&m_rcCtrl, pt)) return 0;
    // A control or a track of no length along its axis takes the touch and
    // does nothing more.
    if ((IsVertical() ? CtrlHeight() : CtrlWidth()) == 0 || TrackLength() == 0) return 1;
    const int64_t v = PosOfPoint(pt);
    // The press that starts a drag reports even when the position stays the same; a further press
    // during a drag counts only for a new position inside the range.
    if ((v != m_iPos && v >= m_iMin && v <= m_iMax) || m_iState != kDragging) {
        SetCurPos(v);
        m_iState = kDragging;
        Invalidate(FALSE);
        PostScroll(SB_THUMBTRACK);
    }
    return 1;
}

int CKVTImageSlider::OnMouseMove(UINT, POINT pt) {
    if (!m_bEnable || m_iState != kDragging) return 0;
    if (TrackLength() == 0) return 1;
    // The point is not tested against the control, so a drag goes on outside it and holds at the
    // nearer end.
    const int v = Limit(PosOfPoint(pt));
    if (v != m_iPos) {
        SetCurPos(v);
        if (!IsVertical()) Invalidate(FALSE);
        PostScroll(SB_THUMBTRACK);
    }
    return 1;
}

int CKVTImageSlider::OnLButtonUp(UINT, POINT) {
    m_iState = kReleased;
    if (m_iLastPos != m_iPos) {
        m_iLastPos = m_iPos;
        PostScroll(SB_THUMBPOSITION);
    }
    return 0;
}

LRESULT CKVTImageSlider::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case ISLDCMD_SETPOS:
        SetPosCommand(ArgInt(wParam), m_bAnimate);
        return 0;
    case ISLDCMD_GETPOS:
        if (wParam && lParam == sizeof(int)) *reinterpret_cast<int*>(wParam) = m_iPos;
        return 0;
    case ISLDCMD_SETRANGE:
        SetRange(ArgInt(wParam), ArgInt(lParam));
        return 0;
    case ISLDCMD_GETRANGE:
        if (!wParam || !lParam) return 1;
        *reinterpret_cast<int*>(wParam) = m_iMin;
        *reinterpret_cast<int*>(lParam) = m_iMax;
        return 0;
    case ISLDCMD_SETSTYLE:
        m_iStyle = ArgInt(wParam);
        // The other axis has its own length and thumb extent, so track and centre must be worked
        // out anew.
        CalcThumbPos(false);
        return 0;
    case ISLDCMD_UNIT:
        if (ArgInt(wParam) == 1 || ArgInt(wParam) == -1) StepPos(ArgInt(wParam));
        return 0;
    case ISLDCMD_ANIMATE:
        m_bAnimate = ArgInt(wParam);
        return 0;
    case ISLDCMD_SETPOSNOW:
        SetPosCommand(ArgInt(wParam), false);
        return 0;
    default:
        return uCmd >= ISLDCMD_NOTHING_FIRST && uCmd <= ISLDCMD_NOTHING_LAST ? 0 : SLDRES_UNKNOWN;
    }
}

void CKVTImageSlider::RebuildTrackCopies() {
    for (auto& pCopy : m_pTrackCopies) {
        pCopy.Reset();
        CreateSkinImage(pCopy.Put(), CtrlWidth(), CtrlHeight());
    }
    if (!m_pTrackCopies[0] || !m_pTrackCopies[1]) return;
    for (int i : {kTrack, kFill})
        if (m_pImages[i]) m_pTrackCopies[i]->CopyFromImage(m_pImages[i].Get(), m_iStyle);
}

int CKVTImageSlider::Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) {
    if (!pBits) return 0;
    const LONG W = CtrlWidth(), H = CtrlHeight();
    SIZE size{};
    if (!m_pTrackCopies[kTrack] || FAILED(m_pTrackCopies[kTrack]->GetSize(&size)) || size.cx != W || size.cy != H)
        RebuildTrackCopies();
    if (!m_pTrackCopies[kTrack] || !m_pTrackCopies[kFill]) return 0;

    int& cur = m_iCurLeftWidth;
    if (cur != m_iDstLeftWidth) {
        // Lands on the target when one more step would reach or pass it, or when time is up. From
        // 10 to 100 in steps of 9, nine drawings reach 91 and the tenth gives 100. The unsigned
        // difference stays right when the tick count wraps.
        if (GetTickCount() - m_dwMoveStart > kGlideMaxMs || std::abs(m_iDstLeftWidth - cur) <= std::abs(m_iMoveStep))
            cur = m_iDstLeftWidth;
        else
            cur += m_iMoveStep;
    }

    const bool bVertical = IsVertical();
    if (bVertical && !Meets(m_rcCtrl, rcPaint)) return 0;
    // Control-local parts drawn at the control's place in the back buffer,
    // each only when it meets the painted area.
    auto drawPart = [&](IKVTImage* pImage, const RECT& rcLocal, const RECT& rcSource, bool bIntoTarget) {
        RECT rcPage = rcLocal;
        OffsetRect(&rcPage, m_rcCtrl.left, m_rcCtrl.top);
        if (!Meets(rcPage, rcPaint)) return;
        RECT rcDest = rcPage;
        // The back buffer starts at the corner of the painted area, so page coordinates are
        // shifted by it.
        OffsetRect(&rcDest, -rcPaint.left, -rcPaint.top);
        if (bIntoTarget) {
            if (pTarget) pImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_COPY);
        } else {
            pImage->DrawToDC(&rcDest, hdc, pBits, pBufDesc, &rcSource, KVT_ROP_COPY);
        }
    };
    const RECT rcFill = bVertical ? RECT{0, 0, W, cur} : RECT{0, 0, cur, H};
    const RECT rcRest = bVertical ? RECT{0, cur, W, H} : RECT{cur, 0, W, H};
    drawPart(m_pTrackCopies[kTrack].Get(), rcRest, rcRest, bVertical);
    drawPart(m_pTrackCopies[kFill].Get(), rcFill, rcFill, bVertical);

    IKVTImage* pThumb = m_pImages[kThumb].Get();
    if (!pThumb) return 0;
    RECT t{};
    pThumb->GetImageSize(&t);
    const LONG tw = t.right - t.left, th = t.bottom - t.top;
    RECT rcSource, rcLocal;
    if (bVertical) {
        // A thumb wider than the control loses the same amount on both sides, a narrower one is
        // centred. Width 60 in 40 gives c = 10, f = 40, x = 0; width 20 in 40 gives c = 0, f = 20,
        // x = 10.
        const LONG c = std::max<LONG>(0, (tw - W) / 2), f = std::min<LONG>(t.right - c, W);
        rcSource = {c, t.top, c + f, t.bottom};
        const LONG x = std::max<LONG>(0, (W - tw) / 2), y = cur - th / 2;
        rcLocal = {x, y, x + f, y + th};
    } else {
        const LONG c = std::max<LONG>(0, (th - H) / 2), f = std::min<LONG>(t.bottom - c, H);
        rcSource = {t.left, c, t.right, c + f};
        const LONG x = cur - tw / 2, y = std::max<LONG>(0, (H - th) / 2);
        rcLocal = {x, y, x + tw, y + f};
    }
    drawPart(pThumb, rcLocal, rcSource, false);
    return 0;
}
