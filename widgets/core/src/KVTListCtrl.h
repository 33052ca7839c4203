// CKVTListCtrl: the list control of the pages. Rows of one or more text
// columns over row images from a skin, an optional icon per row, a selected
// row and a row marked by the page, paging with a bound scroll bar and a
// blinking icon on the marked row.
#pragma once

#include "KVTCtrlRegistry.h"
#include "KVTListData.h"

class CKVTListCtrl : public CKVTListData {
public:
    // 0 background, 1 row, 2 selected row, 3 focused (or marked) row, 4-12 icons.
    static const int kListImages = 13;
    static const int kRowCopies = 3;  // images 1-3 at the width of the rows area
    static const int kFirstIcon = 4;

    CKVTListCtrl();
    ~CKVTListCtrl() override;

    // Every live list control, for its timer callbacks.
    static CKVTCtrlRegistry<CKVTListCtrl>& Registry();
    // A scroll bar being destroyed: every list using it forgets it.
    static void ForgetScrollBar(IKVTCtrlBase* pScrollBar);

    using CKVTCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    using CKVTCtrl::SetTextColor;
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    // Touch and keys (KVTListTouch.cpp); none takes the control's lock.
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    int OnKeyInput(UINT uKey, UINT uData) override;

protected:
    // The system's double-click time, read once at the first press on any list.
    static DWORD DoubleClickTime();
    // A press on row nItem: selects it, or on the selected row completes a
    // double tap (WM_LISTITEMDOWN, unless it is the marked row).
    void PressItem(int nItem);
    // A tap that may be the first of a double tap.
    void FirstTap();
    // A tap on the selected item: true when it completes a double tap (the
    // pending first tap is then cleared), else it becomes the first tap.
    bool SecondTap();
    // The row under a point of the rows area, or -1.
    int RowAt(POINT pt);
    // The first row's top below the top of the rows area.
    long long TopMargin() const;
    // Rows the last page lacks to fill the rows area.
    long long EndRemainder() const;
    // Moves the top row to the end: the last row whole at the bottom.
    void ApplyEndRule(bool bOffsetToo);
    void NormaliseScroll();
    // Scrolls just enough to show row nRow.
    void ShowRow(int nRow);
    // Image i, loaded again from its descriptor when it is missing; null
    // when there is none.
    IKVTImage* ListImage(int i);
    void ReleaseImages();
    void ReleaseRowCopies();
    // The page size, the row height and the row copies from the row image.
    void BuildRowCopies();
    // Row copy k (of image k + 1), made again when it is missing.
    IKVTImage* RowCopy(int k);
    void SetBlink(int bBlink);
    void KillBlinkTimer();
    void OnTimer(UINT_PTR uTimer);
    static void CALLBACK TimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    // Drawing (KVTListCtrlDraw.cpp).
    struct RowLook {
        IKVTImage* pImage;
        int nColor;
    };
    RowLook LookOf(int nRow);
    // The icon index of a row (data word + 4); -1 for a word outside -4..8.
    int IconIndex(int nRow);
    void DrawRow(HDC hdc, IKVTImage* pTarget, const RECT& rcPaint, int nRow, const RECT& rcRow);
    // Draws the row's icons; the width of the row icon (0 without one).
    void DrawRowIcons(IKVTImage* pTarget, const RECT& rcPaint, int nRow, const RECT& rcRow);
    void DrawIcon(IKVTImage* pImage, IKVTImage* pTarget, const RECT& rcPaint, LONG x, const RECT& rcRow,
                  const RECT& rcSize);
    RECT TextRect(int nRow, const RECT& rcRow);
    void DrawCells(HDC hdc, int nRow, const RECT& rcText, const RECT& rcPaint);
    // The first cell of the row whose long text scrolls; false when it is
    // drawn plainly.
    bool DrawMarquee(HDC hdc, int nRow, const CKVTString& text, const RECT& rcCell, const RECT& rcClip,
                     const RECT& rcPaint, UINT uFormat);
    void StopMarquee();
    void OnMarqueeTick();

    plat::ComPtr<IKVTImage> m_pIListImages[kListImages];
    plat::ComPtr<IKVTImage> m_pIRowImages[kRowCopies];
    RECT m_rcItems{};
    COLORREF m_crItemText[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    RECT m_rcIcon{};
    RECT m_rcMarkIcon{};
    POINT m_ptDown{};
    int m_iMarkIconSide = 2;
    int m_iIconSide = 0;
    int m_bClickPending = 0;
    DWORD m_dwClickTick = 0;
    int m_bFocus = 0;
    int m_iScrollBarMode = 1;
    int m_bDown = 1;
    DWORD m_dwUpTick = 0;
    int m_bBlink = 0;
    UINT_PTR m_uTimerBlink = 0;
    RECT m_rcBlink{};
    int m_bMarkLikeFocus = 0;
    DWORD m_dwDownTick = 0;
    int m_bItemDown = 0;
    int m_bDragEnable = 1;
    int m_bDragged = 0;
    int m_iMarqueeMode = 0;
    RECT m_rcMarquee{};
    int m_iMarqueeItem = -1;
    UINT_PTR m_uTimerMarquee = 0;
    int m_bStripPressed = 0;
    HRGN m_hMarqueeRgn = nullptr;
    int m_bSnapRows = 0;
};
