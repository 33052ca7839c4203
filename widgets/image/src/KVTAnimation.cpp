/*
 * Plays a list of skin images as frames, moved on by a timer that belongs to no window. The timer
 * callback receives just a timer id, so each control enters itself in a shared registry, where the
 * callback looks for the matching id. A tick advances the frame index and invalidates the control;
 * Draw then paints that frame.
 */
#include "KVTAnimation.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlRegistry.h"
#include "KVTImageSkin.h"

namespace {

// The live animations, through which the timer callback finds its control.
CKVTCtrlRegistry<CKVTAnimation> g_animations;

}  // namespace

CKVTAnimation::CKVTAnimation() {
    StartTimer();
    g_animations.Add(this);
}

CKVTAnimation::~CKVTAnimation() {
    g_animations.Remove(this);
    if (m_uTimerID) KillTimer(nullptr, m_uTimerID);
}

// Without a window SetTimer ignores the 1 and returns a new id, so an old timer must be killed
// first or it would keep running.
void CKVTAnimation::StartTimer() { m_uTimerID = SetTimer(nullptr, 1, m_uInterval, AnimationTimerProc); }

int CKVTAnimation::GetClassFlag() { return 0; }

int CKVTAnimation::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    m_vtFrames.clear();
    if (lpstrKSkin) {
        for (int nId : vtIds) {
            plat::ComPtr<IKVTImage> pFrame;
            LoadSkinImage(lpstrKSkin, nId, pFrame.Put());
            // An image that fails to load is skipped, so the later ones move up a place.
            if (pFrame) m_vtFrames.push_back(std::move(pFrame));
        }
    }
    if (!m_vtFrames.empty()) m_nFrame = 0;
    return 0;
}

int CKVTAnimation::Draw(HDC hdc, IKVTImage*, void* pBits, void* pBufDesc, RECT rcPaint) {
    if (m_nFrame >= m_vtFrames.size() || !m_vtFrames[m_nFrame]) return 0;
    RECT d = m_rcCtrl;
    // From page to buffer coordinates: left 220 with a paint area starting at 200 becomes 20.
    OffsetRect(&d, -rcPaint.left, -rcPaint.top);
    const RECT s = {0, 0, CtrlWidth(), CtrlHeight()};
    m_vtFrames[m_nFrame]->DrawToDC(&d, hdc, pBits, pBufDesc, &s, KVT_ROP_COPY);
    return 0;
}

LRESULT CKVTAnimation::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != ANIMCMD_INTERVAL) return CKVTBaseCtrl::BaseMsgEx(uCmd, wParam, lParam);
    m_uInterval = static_cast<UINT>(wParam);
    if (m_uTimerID) KillTimer(nullptr, m_uTimerID);
    StartTimer();
    return 0;
}

void CKVTAnimation::AnimationTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    bool bFound = g_animations.ForFirst([&](CKVTAnimation* p) { return p->m_uTimerID == idEvent; },
                                        [](CKVTAnimation* p) {
                                            // While hidden or inactive the control keeps its frame
                                            // and its timer.
                                            if (!p->IsWindowVisible() || !p->IsActive()) return;
                                            // With three frames the index runs 0, 1, 2, 0; with
                                            // none it stays 0.
                                            if (++p->m_nFrame >= p->m_vtFrames.size()) p->m_nFrame = 0;
                                            p->Invalidate(FALSE);
                                        });
    // A timer whose control is gone, or one that was replaced.
    if (!bFound && idEvent) KillTimer(nullptr, idEvent);
}
