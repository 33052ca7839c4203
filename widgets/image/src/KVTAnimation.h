// CKVTAnimation: skin images shown one after the other, a frame every
// interval (100 ms unless ANIMCMD_INTERVAL sets another). It steps by itself
// from construction on, only while shown on the screen and active; hidden,
// off the screen or inactive it holds its frame.
#pragma once

#include <vector>

#include "KVTBaseCtrl.h"

class CKVTAnimation : public CKVTBaseCtrl {
public:
    CKVTAnimation();
    ~CKVTAnimation() override;

    using CKVTBaseCtrl::LoadImage;
    int GetClassFlag() override;
    // The frames, in id order; ids that fail are skipped. Restarts at the
    // first frame; 0, no redraw.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

protected:
    static void AnimationTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    void StartTimer();

    unsigned m_nFrame = 0;
    UINT m_uInterval = 100;
    std::vector<plat::ComPtr<IKVTImage>> m_vtFrames;
    UINT_PTR m_uTimerID = 0;
};
