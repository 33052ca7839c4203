// CKVTSlider: a horizontal or vertical slider. A track from up to three skin
// images stretched to the control, a thumb from up to three more, an integer
// position in a range, touch dragging, commanded moves that glide, and the
// notifications WM_HSCROLL/WM_VSCROLL, WM_SLIDERMOVED and (click mode)
// WM_COMMAND. The list controls use a vertical one as their scroll bar.
#pragma once

#include <mutex>

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTSlider : public CKVTCtrl {
public:
    enum State { STATE_IDLE = 0, STATE_DRAGGING = 1, STATE_RELEASED = 2, STATE_DISABLED = 3 };
    static const int kImages = 9;    // 0-2 track, filled, filled released; 3-5 thumb, dragged, released
    static const int kTrackCopies = 3;

    CKVTSlider();
    ~CKVTSlider() override;

    // Every live slider, for its timer callbacks.
    static CKVTCtrlRegistry<CKVTSlider>& Registry();

    int ShowWindow(int nShow) override;
    using CKVTCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    int LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) override;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int SetDrawState(int nState) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    // Binds a list that follows the slider (no reference is taken) and tells
    // the list to use this slider as its scroll bar; 1 for null.
    virtual int BandList(IKVTCtrlBase* pListData);

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    // A list being destroyed: every slider bound to it forgets it.
    static void ForgetList(IKVTCtrlBase* pList);

    int GetPos() const { return m_iPos; }
    int GetState() const { return m_iState; }
    int GetThumbCentre();

private:
    bool IsVertical() const { return m_iStyle != 0; }
    // The thumb image's length along the axis, 0 without one.
    int ThumbLength();
    void CalcThumbPos(bool bAnimate);
    void SetCurPos(int nValue, bool bAnimate);
    void SetRange(int nMin, int nMax);
    int Clamp(long long v) const;
    // The commands, under the lock; *pbTellList: a bound list is to hear the
    // position.
    LRESULT Command(UINT uCmd, WPARAM wParam, LPARAM lParam, bool* pbTellList);
    // Moves by nStep toward the maximum when bUp, else toward the minimum.
    void StepBy(int nStep, bool bUp);
    static void NotifyList(IKVTCtrlBase* pList, int nPos);
    // Tells a bound list where the thumb was moved to by touch: the
    // position, or one beyond the maximum when at the maximum.
    void NotifyListOfThumb();
    // The position under a touch point; false when the track has no length.
    bool PosFromPoint(POINT pt, long long* pPos);
    void PostScroll(int nCode);
    void StartAnimation();
    void KillTimers();
    void ReleaseImages();

    // Drawing.
    void BuildTrackCopies();
    IKVTImage* FilledCopy();
    void DrawHorizontalTrack(IKVTImage* pTarget, const RECT& rcPaint, int nCur);
    void DrawVerticalTrack(IKVTImage* pTarget, const RECT& rcPaint, int nCur);
    void DrawThumb(IKVTImage* pTarget, const RECT& rcPaint, int nCur);

    void OnAnimationTick();
    static void CALLBACK AnimationProc(UINT uTimer, UINT uMsg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);
    static void CALLBACK MovedProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    plat::ComPtr<IKVTImage> m_pISliderImages[kImages];
    plat::ComPtr<IKVTImage> m_pIMemImage[kTrackCopies];
    plat::ComPtr<IKVTImage> m_pScratch;  // the horizontal track composed, kept at the control's size
    int m_iMax = 100;
    int m_iMin = 0;
    int m_iPageStep = 20;
    int m_iLineStep = 1;
    int m_iPos = 0;
    RECT m_rcTrack{};
    int m_iStyle = 0;
    int m_bReverse = 0;
    int m_iState = STATE_IDLE;
    // The thumb animation: its fields are shared with the multimedia timer
    // thread and guarded by m_animLock, which is held only briefly and never
    // while waiting for a timer.
    std::mutex m_animLock;
    int m_iCurLeftWidth = 0;
    int m_iDstLeftWidth = 0;
    int m_iMoveStep = 0;
    int m_bAnimate = 1;
    UINT m_uTimerMovePos = 0;
    int m_bClickMode = 0;
    int m_bPressed = 0;
    int m_bListOnRelease = 0;
    int m_iMoveTicks = 0;
    int m_bNotifyEveryMove = 0;
    UINT_PTR m_uTimerMoved = 0;
    IKVTCtrlBase* m_pIListData = nullptr;  // not reference-counted
};
