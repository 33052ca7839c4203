// CKVTCtrl: the base of every control of this library. It implements both
// control interfaces (one shared reference count), keeps what all controls
// share (rectangles, text, font, colours, background image, drawing
// permission, activity, scaling, a lock) and offers the helpers controls use
// to invalidate themselves, talk to their parent window and draw text.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "KVTCritSec.h"
#include "KVTCtrlInterface.h"
#include "KVTString.h"
#include "plat/Gdi.h"

// A number handed in wParam or lParam: the unit's 32-bit value, read from
// the low 32 bits as a signed int.
inline int ArgInt(WPARAM v) { return static_cast<int>(static_cast<uint32_t>(v)); }
inline int ArgInt(LPARAM v) { return static_cast<int>(static_cast<uint32_t>(v)); }

// Collects nCount variadic values of type T into a vector. Every value type
// of the list operations (int, COLORREF, pointers) passes through "..."
// unpromoted.
template <class T>
std::vector<T> CollectArgs(int nCount, va_list args) {
    std::vector<T> values;
    for (int i = 0; i < nCount; ++i) values.push_back(va_arg(args, T));
    return values;
}

// Fills the vector vt with the nCount values that follow the argument nCount
// of the enclosing variadic operation. va_start and va_end must stay in the
// variadic function itself, hence a macro.
#define COLLECT_ARGS(vt, nCount)                                                   \
    do {                                                                           \
        va_list args;                                                              \
        va_start(args, nCount);                                                    \
        vt = CollectArgs<std::decay_t<decltype(vt)>::value_type>(nCount, args);   \
        va_end(args);                                                              \
    } while (0)

// The background colour that DrawCtrlText takes for none.
constexpr COLORREF kNoTextBackground = 0xFF00FF;

// Stores value in field; whether that changed it.
template <class T>
bool Change(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

class CKVTCtrl : public IKVTCtrlBase, public IKVTCtrlEvent {
public:
    CKVTCtrl();
    CKVTCtrl(const CKVTCtrl&) = delete;
    CKVTCtrl& operator=(const CKVTCtrl&) = delete;
    virtual ~CKVTCtrl();

    // IUnknown, shared by both interfaces. The last Release deletes the control.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IKVTCtrlBase
    BOOL HitTest(POINT pt) override;
    BOOL EnableWindow(BOOL bEnable) override;
    int ShowWindow(int nShow) override;
    BOOL Create(HWND hWndParent, UINT uID, const RECT* prc) override;
    BOOL IsWindowEnabled() override;
    BOOL IsWindowVisible() override;
    BOOL GetClientRect(RECT* prc) override;
    BOOL GetWindowRect(RECT* prc) override;
    UINT GetDlgCtrlID() override;
    int GetWindowText(WCHAR* pBuffer, int nSize) override;
    int SetWindowText(const WCHAR* pText) override;
    int MoveWindow(const RECT* prc) override;
    int MoveWindow(int x, int y, int nWidth, int nHeight) override;
    int LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) override;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int LoadBkImage(const WCHAR* lpstrKSkin, int iImageNum, ...) override;
    int LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int SetTextColor(int nCount, ...) override;
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    int SetWindowTexts(int nCount, ...) override;
    int SetWindowTexts(const std::vector<const WCHAR*>& vtTexts) override;
    int SetFonts(int nCount, ...) override;
    int SetFonts(const std::vector<const LOGFONTW*>& vtFonts) override;
    int SetTextRect(const RECT* prc) override;
    int SetTextRect(int x, int y, int nWidth, int nHeight) override;
    int SetTextFormat(UINT uFormat) override;
    int SetDrawState(int nState) override;
    int Reserved(int n) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    // Draws the background image fitted to the text width (see KVTCtrlDraw.cpp).
    virtual int FitBkImageToText(HDC hdc, IKVTImage* pTarget, void* pBufDesc, RECT rcArea, RECT rcRel);

    // IKVTCtrlEvent (GetClassFlag and Draw are each class's own)
    int OnSetFocus() override;
    int OnKillFocus() override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    int OnKeyInput(UINT uKey, UINT uData) override;
    int OnReserved1(UINT a, UINT b, UINT c) override;
    int OnReserved2(UINT a, UINT b, UINT c) override;
    int SetScale(BOOL bScale, const RECT* prcDesign, const RECT* prcScreen) override;

    // Whether timer callbacks may act for this control.
    BOOL IsActive() const { return m_bActive; }

protected:
    // Invalidates the control (and its text rectangle) in the parent window;
    // nothing unless drawing is permitted and the control is shown or bForce.
    // nGrow widens the control rectangle on every side when not scaling.
    void Invalidate(BOOL bForce, BOOL bUpdate, int nGrow = 0);
    int InvalidatePart(const RECT* prc);
    LRESULT SendToParent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    BOOL PostToParent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    int SetFont(const LOGFONTW* pFont);
    void DeleteFont();
    int SetBkImage(const WCHAR* lpstrKSkin, int nImageId);
    int ReleaseBkImage();

    // Text drawing helpers (KVTCtrlDraw.cpp).
    void DrawCtrlText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack, const RECT* prcClip);
    int DrawLcdDigits(HDC hdc, CKVTString strText, int nHeight, POINT ptOrigin, COLORREF cr);
    int DrawLcdDigit(HDC hdc, WCHAR ch, int x, int y, int nHeight);
    void DrawLcdSegments(HDC hdc, int x, int y, BYTE byMask, int nHeight);
    // The text word-wrapped in rc: the format without its single-line and
    // vertical placement; a format asking for vertical centring narrows rc to
    // the wrapped text's width (left edge kept) when the control is higher
    // than the wrapped text.
    void DrawWrappedText(HDC hdc, RECT rc, UINT uFormat);

    std::atomic<ULONG> m_uRef{0};
    RECT m_rcCtrl{};
    RECT m_rcText{};
    CKVTString m_strText;
    HWND m_hWndParent = nullptr;
    UINT m_uID = 0xFFFFFFFF;
    BOOL m_bEnable = TRUE;
    int m_nShow = 1;
    HFONT m_hFont = nullptr;
    COLORREF m_crText = 0xFFFFFF;
    UINT m_uTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    plat::ComPtr<IKVTImage> m_pBkImage;
    BOOL m_bDrawEnable = FALSE;
    std::atomic<BOOL> m_bActive{TRUE};
    BOOL m_bTextFollow = FALSE;
    BOOL m_bScale = FALSE;
    RECT m_rcDesign{};
    RECT m_rcScreen{};
    CKVTCritSec m_csLock;

    // Hands rc to InvalidateRect of the parent, scaled to the screen with the
    // given margins when scaling is on.
    void InvalidateScaled(const RECT& rc, const RECT& rcMargins);
};
