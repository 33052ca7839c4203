/*
 * Turns touches on a button into messages to the parent window: clicks, repeats, long presses,
 * hold reports and focus notices. A press, if the hit mode accepts it, sets m_nState and
 * m_bPressed; moves switch the state between pressed and focused, and the release decides whether
 * a click is posted. Up to three timers run during a press, and their shared static callback finds
 * the owning button through the registry. A timer id of zero means "not running", and several
 * methods rely on that to tell what has already happened.
 */
#include "KVTButton.h"

#include "KVTSkin.h"

namespace {

const UINT kRepeatInterval = 200;  // auto-repeat WM_COMMAND
const UINT kHoldInterval = 500;    // WM_BTNSTATE held reports
const DWORD kDoubleTapTime = 350;  // WM_BTNUP on a second release within this

RECT GrowRect(const RECT& rc, LONG dx, LONG dy) { return {rc.left - dx, rc.top - dy, rc.right + dx, rc.bottom + dy}; }

}  // namespace

// Shared by all buttons and created on first use. A timer callback receives just an id, so this
// list is the way back from the id to its button.
CKVTCtrlRegistry<CKVTButton>& CKVTButton::Registry() {
    static CKVTCtrlRegistry<CKVTButton> registry;
    return registry;
}

CKVTButton::CKVTButton() {
    for (ImageRec& rec : m_ImageRecs) rec.nId = kNoImage;
    Registry().Add(this);
}

CKVTButton::~CKVTButton() {
    CKVTAutoLock lock(&m_csLock);
    // Only this button's own timers stop here; a held button reports its release.
    if (m_uHoldTimer) {
        SendMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_RELEASED);
        StopTimer(&m_uHoldTimer);
    }
    StopTimer(&m_uRepeatTimer);
    StopTimer(&m_uLongPressTimer);
    Registry().Remove(this);
    ReleaseImages();
}

void CKVTButton::ReleaseImages() {
    for (plat::ComPtr<IKVTImage>* pImage : {&m_pStateImage, &m_pSecondImage, &m_pComposite, &m_pOverlayImage})
        pImage->Reset();
    m_nOverlayIndex = kNotLoaded;
}

void CKVTButton::Redraw() {
    bool bShiftedPress = m_pStateImage && m_ImageRecs[STATE_PRESSED].nId == kNoImage &&
                         m_ImageRecs[STATE_FOCUSED].nId == kNoImage;
    Invalidate(FALSE, FALSE, bShiftedPress ? 2 : 0);
}

BOOL CKVTButton::EnableWindow(BOOL bEnable) {
    // Enabling changes the state only if it was disabled, so a pressed or focused button that is
    // enabled again keeps its state.
    if (bEnable && m_nState == STATE_DISABLED) {
        m_nState = STATE_NORMAL;
    } else if (!bEnable && m_nState != STATE_DISABLED) {
        m_nLoadedState = kNotLoaded;
        m_nState = STATE_DISABLED;
    }
    return CKVTCtrl::EnableWindow(bEnable);
}

int CKVTButton::SetWindowText(const WCHAR* pText) {
    // The kept measurement is dropped only if the text really changes, with null counting as
    // empty. The comparison has to come before the base call, which is given the new text.
    if (pText ? m_strText.Compare(pText) != 0 : !m_strText.IsEmpty()) m_measured.bKept = false;
    return CKVTCtrl::SetWindowText(pText);
}

int CKVTButton::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CKVTAutoLock lock(&m_csLock);
    ReleaseImages();
    for (ImageRec& rec : m_ImageRecs) rec.nId = kNoImage;
    m_strImageSkin.clear();
    // Longer names are cut to MAX_PATH - 1 characters, and a null name leaves the skin empty.
    if (lpstrKSkin) m_strImageSkin.assign(lpstrKSkin, std::min<size_t>(wcslen(lpstrKSkin), MAX_PATH - 1));
    // Surplus ids are ignored, and records without an id stay at kNoImage.
    size_t nCount = std::min<size_t>(vtIds.size(), kImageRecords);
    for (size_t i = 0; i < nCount; ++i) m_ImageRecs[i].nId = vtIds[i];
    Redraw();
    return 0;
}

int CKVTButton::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.empty()) return 1;
    m_crText = vtColors[0];
    // Missing colours fall back to the first one: red and blue give red, blue, red, red.
    for (size_t i = 0; i < 4; ++i) m_crTexts[i] = i < vtColors.size() ? vtColors[i] : vtColors[0];
    Redraw();
    return 0;
}

LRESULT CKVTButton::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&m_csLock);
    switch (uCmd) {
    case BTNCMD_REPEAT:
        m_bRepeat = static_cast<BOOL>(wParam);
        break;
    case BTNCMD_LONGPRESS:
        m_bLongPress = static_cast<BOOL>(wParam);
        m_uLongPressCmd = static_cast<UINT>(lParam);
        break;
    case BTNCMD_LONGPRESSDELAY:
        m_uLongPressDelay = static_cast<UINT>(wParam);
        break;
    case BTNCMD_HITMODE:
        m_nHitMode = static_cast<int>(wParam);
        break;
    case BTNCMD_DRAWMODE:
        if (Change(m_nDrawMode, static_cast<int>(wParam))) Redraw();
        break;
    case BTNCMD_CMDGAP:
        m_uCmdGap = static_cast<UINT>(wParam);
        break;
    case BTNCMD_KEEPPRESSED:
        if (Change(m_bKeepPressed, static_cast<BOOL>(wParam))) {
            // Leaving the mode returns the button to the state that matches m_bEnable, so a
            // disabled button does not come back as normal.
            if (!m_bKeepPressed) m_nState = m_bEnable ? STATE_NORMAL : STATE_DISABLED;
            m_nLoadedState = kNotLoaded;
            Redraw();
        }
        break;
    case BTNCMD_LEVEL:
        // wParam is unsigned, so a negative level is out of range too and is ignored like 101.
        if (wParam <= 100 && Change(m_nLevel, static_cast<int>(wParam))) Redraw();
        break;
    case BTNCMD_TEXTFOLLOW:
        m_bTextFollow = static_cast<BOOL>(wParam);
        break;
    case BTNCMD_GETTEXTRECT:
        if (wParam) *reinterpret_cast<RECT*>(wParam) = m_rcText;
        break;
    case BTNCMD_OVERLAY:
        m_bOverlay = static_cast<BOOL>(wParam);
        Redraw();
        break;
    case BTNCMD_OVERLAYOFFSET:
        m_ptOverlay = {static_cast<LONG>(wParam), static_cast<LONG>(lParam)};
        Redraw();
        break;
    case BTNCMD_SETIMAGE:
        if (wParam) {
            IKVTImage* pImage = reinterpret_cast<IKVTImage*>(wParam);
            // The reference added here is the one handed to Adopt, so the caller's own reference
            // is left alone.
            pImage->AddRef();
            m_pStateImage = plat::ComPtr<IKVTImage>::Adopt(pImage);
            // Shown for the present state, until a state change loads a record.
            m_nLoadedState = m_bKeepPressed ? STATE_PRESSED : m_nState;
            Redraw();
            m_bFitImage = static_cast<BOOL>(lParam);
        }
        break;
    case BTNCMD_STATEREPORT:
        m_bReportState = static_cast<BOOL>(wParam);
        break;
    case CTRLCMD_TEXTMODE:
        m_nTextMode = static_cast<int>(wParam);
        break;
    case CTRLCMD_USETEXTDIRECTION:
        m_bTextDir = static_cast<BOOL>(wParam);
        Redraw();
        break;
    case CTRLCMD_ACTIVE:
        // Resets the button unless it is disabled. A hold report in progress is closed with a
        // release, so that the parent is not left with a key it believes to be held.
        if (wParam == 0 && lParam == CTRLCMD_ACTIVE_KEY && m_nState != STATE_DISABLED) {
            m_nState = STATE_NORMAL;
            if (m_uHoldTimer) {
                SendMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_RELEASED);
                StopTimer(&m_uHoldTimer);
            }
        }
        break;
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
    return 0;
}

int CKVTButton::GetClassFlag() { return 1; }

int CKVTButton::OnSetFocus() {
    // A button that already has the focus neither notifies nor redraws. Pressed and disabled
    // states are kept below, but the parent is still told.
    if (m_nState == STATE_FOCUSED) return 0;
    if (m_nState != STATE_PRESSED && m_nState != STATE_DISABLED) m_nState = STATE_FOCUSED;
    if (IsWindow(m_hWndParent))
        SendMessageW(m_hWndParent, WM_BTNFOCUS, m_uID, reinterpret_cast<LPARAM>(m_hWndParent));
    Redraw();
    return 0;
}

int CKVTButton::OnKillFocus() {
    // With m_bPressed cleared, a later release posts no click. A running hold timer is not stopped
    // here; its next tick finds the flag cleared, reports the release and ends itself.
    m_bPressed = FALSE;
    if (m_nState == STATE_PRESSED || m_nState == STATE_FOCUSED) {
        m_nState = STATE_NORMAL;
        Redraw();
    }
    return 0;
}

bool CKVTButton::GetImageRect(RECT* prc) {
    if (!m_pStateImage) return false;
    SIZE sz{};
    m_pStateImage->GetSize(&sz);
    // Centred across, aligned to the top. In a control from x 100 to 200, an image 60 wide spans
    // 120 to 180; one 140 wide spans 80 to 220.
    LONG left = m_rcCtrl.left + ((m_rcCtrl.right - m_rcCtrl.left) - sz.cx) / 2;
    *prc = {left, m_rcCtrl.top, left + sz.cx, m_rcCtrl.top + sz.cy};
    return true;
}

bool CKVTButton::HitsImage(POINT pt, bool bWideArea) {
    RECT rcImage;
    if (!GetImageRect(&rcImage)) return false;
    // The pixel test takes coordinates relative to the image, so the rectangle is checked first.
    // This mode ignores bWideArea.
    if (m_nHitMode == HIT_PIXELS)
        return PtInRect(&rcImage, pt) && m_pStateImage->HitTestPixel(pt.x - rcImage.left, pt.y - rcImage.top);
    if (!bWideArea) return PtInRect(&rcImage, pt);
    // Three times the image's width and height, centred on the control's centre.
    LONG cx = rcImage.right - rcImage.left, cy = rcImage.bottom - rcImage.top;
    LONG mx = (m_rcCtrl.left + m_rcCtrl.right) / 2, my = (m_rcCtrl.top + m_rcCtrl.bottom) / 2;
    // The right edge is built from the left one plus 3 * cx, so rounding cannot change the width.
    // With the centre at 100, an image 5 wide gives 93 to 108, exactly 15.
    RECT rcWide = {mx - cx * 3 / 2, my - cy * 3 / 2, mx - cx * 3 / 2 + 3 * cx, my - cy * 3 / 2 + 3 * cy};
    return PtInRect(&rcWide, pt);
}

// Without a window, SetTimer ignores the id 1 passed in and returns a new one, which is what
// TimerProc is later called with. On failure it returns zero, which reads as "not running".
void CKVTButton::StartTimer(UINT_PTR* puTimer, UINT uElapse) {
    *puTimer = SetTimer(nullptr, 1, uElapse, TimerProc);
}

void CKVTButton::StopTimer(UINT_PTR* puTimer) {
    // Zeroing the id makes a second stop harmless and keeps a late tick from matching this button
    // in TimerProc.
    if (*puTimer) {
        KillTimer(nullptr, *puTimer);
        *puTimer = 0;
    }
}

int CKVTButton::OnLButtonDown(UINT, POINT pt) {
    if (m_bRepeat && !m_uRepeatTimer) StartTimer(&m_uRepeatTimer, kRepeatInterval);
    if (m_bLongPress && !m_uLongPressTimer) StartTimer(&m_uLongPressTimer, m_uLongPressDelay);

    bool bTaken = false;
    if (m_nHitMode == HIT_RECT)
        bTaken = true;
    else if (m_nHitMode == HIT_PIXELS)
        bTaken = m_ImageRecs[0].nId != kNoImage && HitsImage(pt, false);
    else if (m_nHitMode == HIT_IMAGERECT)
        bTaken = HitsImage(pt, false);
    if (!bTaken) return 0;
    TakePress(pt, false);
    return 1;
}

void CKVTButton::TakePress(POINT pt, bool bPostState) {
    m_ptTouch = pt;
    // Must be set before OnSetFocus: a button still in the focused state would return early there,
    // without notice or redraw. The qualified call below runs this class's version even if a
    // derived class overrides it.
    m_nState = STATE_PRESSED;
    CKVTButton::OnSetFocus();
    m_bPressed = TRUE;
    // The hold timer doubles as a marker that the press has been reported, so BTNSTATE_PRESSED
    // goes out once until the timer is stopped.
    if (m_bReportState && !m_uHoldTimer) {
        StartTimer(&m_uHoldTimer, kHoldInterval);
        if (bPostState)
            PostMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_PRESSED);
        else
            SendMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_PRESSED);
    }
}

int CKVTButton::OnMouseMove(UINT, POINT pt) {
    if (m_nHitMode == HIT_RECT || m_nHitMode == HIT_PIXELS) m_ptTouch = pt;
    if (!m_bPressed) return 1;
    bool bOn;
    if (m_nHitMode == HIT_RECT) {
        bOn = PtInRect(&m_rcCtrl, pt);
    } else {
        if (!m_pStateImage) return 1;
        // In image rectangle mode the press has to start on the image, but the finger may then
        // drift over the wider area and still count as on the button.
        bOn = HitsImage(pt, m_nHitMode == HIT_IMAGERECT);
    }
    // Sliding off shows the focused state but leaves m_bPressed set, so sliding back resumes the
    // press.
    int nState = bOn ? STATE_PRESSED : STATE_FOCUSED;
    if (m_nState != STATE_DISABLED && m_nState != nState) {
        m_nState = nState;
        Redraw();
    }
    return 1;
}

void CKVTButton::ShowReleased() {
    if (m_nState != STATE_DISABLED) m_nState = STATE_FOCUSED;
    Redraw();
    // Paints at once, so the released look is on screen before the click is queued.
    UpdateWindow(m_hWndParent);
}

void CKVTButton::PostClick(bool bWatchDoubleTap) {
    if (m_bLongPress) {
        // Released before the long press fired: a plain click.
        if (m_uLongPressTimer) PostMessageW(m_hWndParent, WM_COMMAND, m_uID, 0);
        return;
    }
    DWORD dwNow = GetTickCount();
    // Releases at 1000 and 1300 ms are 300 apart, under 350, and count as a double tap. The
    // unsigned subtraction stays right when the tick count wraps around to zero.
    if (bWatchDoubleTap && dwNow - m_dwLastUp < kDoubleTapTime) PostMessageW(m_hWndParent, WM_BTNUP, m_uID, 0);
    // The gap holds back clicks that follow too soon: with a gap of 500, a click at 1300 after one
    // at 1000 is dropped. Repeating buttons are exempt.
    if (m_bRepeat || dwNow - m_dwLastCmd >= m_uCmdGap) {
        PostMessageW(m_hWndParent, WM_COMMAND, m_uID, 0);
        m_dwLastCmd = dwNow;
    }
    if (bWatchDoubleTap) m_dwLastUp = dwNow;
}

int CKVTButton::OnLButtonUp(UINT, POINT pt) {
    // The end of the hold is sent before any click is posted, so the parent sees the release
    // first.
    if (m_uHoldTimer) {
        SendMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_RELEASED);
        StopTimer(&m_uHoldTimer);
    }
    if (m_nHitMode == HIT_RECT) {
        // A release without a press, or after the focus was lost, ends here without a click.
        if (m_bPressed) {
            m_bPressed = FALSE;
            ShowReleased();
            // The release area reaches half the button's size beyond it.
            LONG dx = (m_rcCtrl.right - m_rcCtrl.left) / 2, dy = (m_rcCtrl.bottom - m_rcCtrl.top) / 2;
            // A button 100 by 40 at the origin accepts a release from (-50,-20) up to (150,60).
            RECT rcRelease = GrowRect(m_rcCtrl, dx, dy);
            if (PtInRect(&rcRelease, pt) && IsWindow(m_hWndParent)) PostClick(true);
        }
    } else if (m_nHitMode == HIT_PIXELS || m_nHitMode == HIT_IMAGERECT) {
        ShowReleased();
        if (m_bPressed && m_ImageRecs[0].nId != kNoImage) {
            m_bPressed = FALSE;
            bool bCounts = m_nHitMode == HIT_PIXELS ? IsWindow(m_hWndParent) && HitsImage(pt, false)
                                                    : HitsImage(pt, true);
            if (bCounts) PostClick(false);
        }
    }
    // These stops have to follow PostClick, which reads m_uLongPressTimer to tell a short press
    // from a long one.
    StopTimer(&m_uRepeatTimer);
    StopTimer(&m_uLongPressTimer);
    return 1;
}

void CKVTButton::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // Keep the button alive while it notifies: a page may release its
    // controls in answer to a notification.
    plat::ComPtr<IKVTCtrlBase> hold;
    CKVTButton* pButton = nullptr;
    Registry().ForFirst(
        [idEvent](CKVTButton* p) {
            // Stopped timers have id zero and destroyed buttons have left the registry, so a tick
            // that arrives late finds no owner and is dropped.
            return p->m_uRepeatTimer == idEvent || p->m_uLongPressTimer == idEvent || p->m_uHoldTimer == idEvent;
        },
        [&](CKVTButton* p) {
            p->AddRef();
            hold = plat::ComPtr<IKVTCtrlBase>::Adopt(p);
            pButton = p;
        });
    // Runs after the search has ended; hold gives up its reference only when this function
    // returns, once OnTimer is done with the members.
    if (pButton) pButton->OnTimer(idEvent);
}

// The repeat and hold reports go by where the finger is (the button's
// state), not by the state last drawn: a button that has not been painted
// since the press (drawing not yet permitted, the paint still pending) keeps
// its key while held.
void CKVTButton::OnTimer(UINT_PTR uTimer) {
    if (uTimer == m_uRepeatTimer) {
        // The timer keeps running while the finger is off the button and only the command is left
        // out, so repeats go on when the finger returns.
        if (m_bRepeat && m_nState == STATE_PRESSED && IsWindow(m_hWndParent) && PtInRect(&m_rcCtrl, m_ptTouch))
            SendMessageW(m_hWndParent, WM_COMMAND, m_uID, 0);
    } else if (uTimer == m_uLongPressTimer) {
        if (m_bLongPress && IsWindow(m_hWndParent) && m_bPressed)
            PostMessageW(m_hWndParent, WM_COMMAND, m_uLongPressCmd, 0);
        // Makes the long press fire once per press, and the zeroed id tells PostClick to swallow
        // the click on release.
        StopTimer(&m_uLongPressTimer);
    } else if (uTimer == m_uHoldTimer) {
        if (m_bPressed) {
            // Id 0 while the finger is off the button.
            SendMessageW(m_hWndParent, WM_BTNSTATE, m_nState == STATE_PRESSED ? m_uID : 0, BTNSTATE_HELD);
        } else {
            // Reached when the press ended without OnLButtonUp, as after OnKillFocus, so the
            // parent still gets its release.
            SendMessageW(m_hWndParent, WM_BTNSTATE, m_uID, BTNSTATE_RELEASED);
            StopTimer(&m_uHoldTimer);
        }
    }
}
