// CKVTButton: the push button of every page. Up to eight skin image records
// chosen by the button's state, an optional text, and the notifications
// through which pages learn of presses (WM_BTNSTATE, WM_COMMAND, WM_BTNUP).
#pragma once

#include <string>

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTButton : public CKVTCtrl {
public:
    enum State { STATE_NORMAL = 0, STATE_PRESSED = 1, STATE_FOCUSED = 2, STATE_DISABLED = 3 };
    enum HitMode { HIT_RECT = 0, HIT_PIXELS = 1, HIT_IMAGERECT = 2 };
    enum DrawMode { DRAW_PLAIN = 0, DRAW_COMPOSITE = 1, DRAW_OVERLAY = 2 };
    static const int kImageRecords = 8;
    static const int kNoImage = 0xFFFF;
    static const int kNotLoaded = 255;

    CKVTButton();
    ~CKVTButton() override;

    // Every live button (and button-derived control), for its timer callbacks.
    static CKVTCtrlRegistry<CKVTButton>& Registry();

    BOOL EnableWindow(BOOL bEnable) override;
    int SetWindowText(const WCHAR* pText) override;
    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    using CKVTCtrl::SetTextColor;
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    int GetState() const { return m_nState; }

protected:
    // An image record: the id of an image of the skin m_strImageSkin.
    struct ImageRec {
        int nId;
    };

    // Invalidation of the button: a button that draws its pressed state
    // shifted (no pressed or focused image of its own) covers 2 more pixels.
    void Redraw();
    void ReleaseImages();
    // Loads record nRec into image; false when the record is unset or fails.
    bool LoadRecord(int nRec, plat::ComPtr<IKVTImage>& image);
    // The state image's rectangle, centred horizontally in the control.
    bool GetImageRect(RECT* prc);
    // Whether pt passes the hit test of the current hit mode (modes 1 and 2
    // need a state image; mode 2 counts the release area of three images).
    bool HitsImage(POINT pt, bool bWideArea);
    // A press the button takes: pressed and focused; with state reporting the
    // hold timer starts and WM_BTNSTATE (id, 1) is sent (posted with bPostState).
    void TakePress(POINT pt, bool bPostState);
    void StartTimer(UINT_PTR* puTimer, UINT uElapse);
    void StopTimer(UINT_PTR* puTimer);
    // The focused look after a release (a disabled button stays disabled).
    void ShowReleased();
    // A release that counts as a click: WM_COMMAND, at least m_uCmdGap apart
    // unless repeating, and WM_BTNUP for a second release within 350 ms when
    // bWatchDoubleTap; in long-press mode WM_COMMAND only while the long
    // press has not fired.
    void PostClick(bool bWatchDoubleTap);
    void OnTimer(UINT_PTR uTimer);
    static void CALLBACK TimerProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    // Drawing (KVTButtonDraw.cpp).
    bool LoadStateImages(int nRec);
    void BuildComposite();
    // Before drawing: the pressed look kept, and the images of the state
    // loaded when the state changed since they were.
    void PrepareStateImages();
    // The drawn image's size: the control's in composite mode or without an image.
    SIZE ImageSize();
    // Where the image is drawn on the page: centred across, shifted for a
    // pressed state without an image of its own.
    RECT ImageDrawRect();
    // A plain image that covers its rectangle, drawn as it is.
    bool OpaqueRect(RECT& rc) override;
    virtual void DrawImages(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, const RECT& rcPaint);
    void DrawOverlay(IKVTImage* pTarget, const RECT& rcPaint);
    void DrawCaption(HDC hdc, IKVTImage* pTarget, void* pBufDesc, const RECT& rcPaint);
    // The caption's colour and format, and how it is drawn in a text
    // rectangle that was set (rc, moved into the back buffer): measured, and
    // what does not fit drawn by the text mode.
    virtual COLORREF CaptionColor();
    virtual UINT CaptionFormat();
    virtual void DrawCaptionIn(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcArea);
    // The caption's size in rc (DT_CALCRECT), measured again only when the
    // text, the font, the format or the width changed since.
    SIZE CaptionSize(HDC hdc, const RECT& rc, UINT uFormat);

    int m_nLoadedState = kNotLoaded;
    int m_nDrawnRecord = 0;  // record loaded for m_nLoadedState (after any fallback)
    int m_nState = STATE_NORMAL;
    ImageRec m_ImageRecs[kImageRecords];
    std::u16string m_strImageSkin;  // of every record LoadImage set (at most MAX_PATH - 1 units)
    plat::ComPtr<IKVTImage> m_pStateImage;
    plat::ComPtr<IKVTImage> m_pSecondImage;
    plat::ComPtr<IKVTImage> m_pComposite;
    plat::ComPtr<IKVTImage> m_pOverlayImage;
    int m_nOverlayIndex = kNotLoaded;
    BOOL m_bPressed = FALSE;
    BOOL m_bRepeat = FALSE;
    POINT m_ptTouch{};
    BOOL m_bKeepPressed = FALSE;
    BOOL m_bReportState = FALSE;
    BOOL m_bFitImage = FALSE;
    BOOL m_bLongPress = FALSE;
    UINT m_uLongPressCmd = 0;
    DWORD m_dwLastUp = 0;
    UINT m_uLongPressDelay = 1000;
    int m_nHitMode = HIT_RECT;
    int m_nDrawMode = DRAW_PLAIN;
    int m_nLevel = 0;
    DWORD m_dwLastCmd = 0;
    UINT m_uCmdGap = 50;
    UINT_PTR m_uRepeatTimer = 0;
    UINT_PTR m_uLongPressTimer = 0;
    UINT_PTR m_uHoldTimer = 0;
    POINT m_ptOverlay{};
    BOOL m_bOverlay = TRUE;
    COLORREF m_crTexts[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int m_nTextMode = 0;
    BOOL m_bTextDir = TRUE;
    // The caption measured last (CaptionSize), forgotten when the text changes
    // (SetWindowText); the font is held so that its handle stays its own.
    struct CaptionMeasure {
        bool bKept = false;
        CKVTSharedFont font;
        UINT uFormat = 0;
        LONG nWidth = -1;
        SIZE size{};
    } m_measured;
};
