// CKVTHistogram: the spectrum pages' bar graph. A row of equal-width bars cut
// from one skin image, one value per bar: a bar rises to a new height at
// once and falls back in steps, one step per drawing; a style switch shows
// only a small cap on each bar. A feed of random values lets it run by itself.
//
// Two multimedia timers drive it (the animation, 50 ms, while something
// moves; the random feed, 100 ms): their callbacks run on the timer thread,
// so the bars are guarded by the control's lock in the callbacks, Draw,
// BaseMsgEx and LoadImage. Timers are killed without that lock held (see
// KVTCtrlRegistry.h).
#pragma once

#include <atomic>

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTHistogram : public CKVTCtrl {
public:
    static const int kImages = 9;
    static const int kMaxCount = 800;  // one bar per pixel column of the screen

    CKVTHistogram();
    ~CKVTHistogram() override;

    // Every live bar graph, for its timers' callbacks.
    static CKVTCtrlRegistry<CKVTHistogram>& Registry();

    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    // Answers every command itself: HISTRESULT_UNKNOWN for one it does not know.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    // Whether a timer of this graph runs.
    bool Animating() const { return m_uTickTimer != 0; }
    bool Feeding() const { return m_uDemoTimer != 0; }

private:
    void ResetBars();
    void SetBarTarget(int i);
    void OnTick();
    void Feed();
    void InvalidateBars(BOOL bForce, BOOL bUpdate);
    void ReleaseImages();
    void OnTimer(UINT uTimer);
    static void CALLBACK TimerProc(UINT uTimer, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);

    int m_nImageIndex = 0;
    int m_nCount = 40;
    std::vector<int> m_vtPeak;
    std::vector<int> m_vtPeakTarget;
    std::vector<int> m_vtHeight;
    std::vector<int> m_vtTarget;
    std::vector<int> m_vtValue;
    std::vector<CKVTString> m_vtText;
    int m_nMax = 30;
    int m_nMin = 0;
    std::vector<int> m_vtStep;
    int m_nPeakGap = 1;
    int m_nPeakHeight = 0;
    std::atomic<UINT> m_uTickTimer{0};
    std::atomic<UINT> m_uDemoTimer{0};
    BOOL m_bDemo = FALSE;
    BOOL m_bTickRedraw = TRUE;
    BOOL m_bPeakStyle = TRUE;
    plat::ComPtr<IKVTImage> m_pImages[kImages];
};
