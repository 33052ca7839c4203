// CKVTImageSlider: a horizontal or vertical slider drawn from three skin
// images (the track after the thumb, the fill before it, the thumb), holding
// a position inside a range. The user drags the thumb; pages set position,
// range, orientation and steps (SLDCMD_*). Commanded moves glide a tenth of
// the distance per drawing, redrawn every 20 ms, for at most 500 ms. Reports
// go to the parent as posted WM_HSCROLL / WM_VSCROLL.
#pragma once

#include <cstdint>
#include <vector>

#include "KVTBaseCtrl.h"

class CKVTImageSlider : public CKVTBaseCtrl {
public:
    CKVTImageSlider();
    ~CKVTImageSlider() override;

    using CKVTBaseCtrl::LoadImage;
    using CKVTBaseCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    // Track, fill, thumb and up to six more held but not drawn; fewer than
    // two ids load nothing and give 0x1001, else 0.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    // Its own commands only; unknown ones give 0x1000.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

protected:
    enum { kTrack, kFill, kThumb, kImages = 9 };
    enum { kIdle, kDragging, kReleased };

    static void SliderTimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    bool IsVertical() const { return m_iStyle != 0; }
    int Limit(int64_t v) const;
    void SetRange(int nMin, int nMax);
    // The track and the thumb's target centre for the position; without
    // bGlide the thumb is put there, else it glides.
    void CalcThumbPos(bool bGlide);
    void SetCurPos(int64_t v);
    void SetPosCommand(int v, bool bGlide);
    void StepPos(int nDirection);
    LONG TrackLength() const;
    // The position of a touch point along the track, not limited to the
    // range; the track must not be empty.
    int64_t PosOfPoint(POINT pt) const;
    void PostScroll(UINT uCode, bool bAlwaysHorizontal = false);
    void RebuildTrackCopies();

    plat::ComPtr<IKVTImage> m_pImages[kImages];
    plat::ComPtr<IKVTImage> m_pTrackCopies[2];  // control-sized track and fill
    int m_iMax = 100;
    int m_iMin = 0;
    int m_iLineStep = 1;
    int m_iPos = 0;
    int m_iLastPos = -1;  // the position last reported as final
    RECT m_rcTrack{};     // control-local
    int m_iStyle = 0;     // 0 horizontal, else vertical
    int m_iState = kIdle;
    int m_iCurLeftWidth = 0;  // thumb centre drawn, along the axis
    int m_iDstLeftWidth = 0;  // thumb centre of the position
    int m_iMoveStep = 0;
    BOOL m_bAnimate = TRUE;
    DWORD m_dwMoveStart = 0;
    UINT_PTR m_uTimerMovePos = 0;
};
