// CKVTClock: an analogue clock. A dial image, hour and minute hands as filled
// triangles, a second hand as a line and a centre cap over them. Running, it
// shows the local time read at each drawing and asks for a redraw every
// second; stopped, it shows the time the page set.
#pragma once

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTClock : public CKVTCtrl {
public:
    static const int kImages = 5;  // [0] dial, [1] centre cap; the others are kept, not drawn

    CKVTClock();
    ~CKVTClock() override;

    // Every live clock, for its timer's callback.
    static CKVTCtrlRegistry<CKVTClock>& Registry();

    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    using CKVTCtrl::SetTextColor;
    // Hour, minute and second hand colours (at least three).
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

private:
    void ReadLocalTime();
    void StartTimer();
    void StopTimer();
    static void CALLBACK TimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    COLORREF m_crHour = 0x00C8FF;
    COLORREF m_crMinute = 0x00C8FF;
    COLORREF m_crSecond = 0xFFFFFF;
    BOOL m_bShowSecond = TRUE;
    BOOL m_bStopped = FALSE;
    UINT_PTR m_uTimer = 0;
    plat::ComPtr<IKVTImage> m_pImages[kImages];
};
