/*
 * Shows what the car's microcontroller reports about a USB or iPod player and sends key presses
 * back to it. Records enter through WindowProc, OnKVTCarUsbInfo picks the record type by its code,
 * and one update method per kind writes the controls. The key row is kept as a list plus a current
 * page, which MoveKeyCtrlToTab turns into positions and visibility. The file line is joined from
 * two kinds of record, so each half is kept in a member until the other arrives. InitPage must
 * bind the parser link before it asks for the first reports.
 */
#include "CarMediaView.h"

#include <iterator>

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "CtrlData.h"

namespace {

// Holds the one page object. The exports, the animation's timer callback and ClosePage all reach
// the page through it.
CKVTSinglePage<CCarMediaView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_CARMEDIA, u"CarMediaView.KSkin", u"DVD.lng", u"CarMediaView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_CARMEDIA)

namespace {

// The transport keys in the order they join the row, with their flag byte of
// CARMEDIAKEYSTATE.
struct KeyFlag {
    int nByte;
    UINT uCtrlID;
};
// Each flag byte from 0 to 16 appears once. The order of the entries alone decides the slots, so
// moving an entry moves its key on the screen, while a changed byte number ties the key to another
// flag.
const KeyFlag kKeyFlags[CARMEDIA_KEYS] = {
    {4, 21061},  {0, 21087},  {14, 21088}, {5, 21062}, {2, 21060},  {15, 21091}, {16, 21092}, {6, 21058}, {7, 21059},
    {11, 21093}, {12, 21094}, {13, 21057}, {1, 21089}, {3, 21090}, {8, 21063},  {9, 21064},  {10, 21065},
};

// Texts of "DVD.lng".
const int kSourceText = 1, kFileText = 3, kTrackText = 24, kConnectingText = 38, kConnectedText = 39;
// The play state's text for states 0-7.
const int kStateTexts[] = {17, 13, 14, 15, 16, 38, 39, 20};
const int kTitleText = 240;  // of "LauncherLang.lng"
// The frames are images 28 to 31, one step every 500 ms, so a full cycle takes two seconds.
const int kAnimFirstFrame = 28, kAnimFrames = 4, kAnimTime = 500;
// The image id loaded when a mode has no picture of its own.
const int kNoImage = 10000;
const int kHeadDisplayMode = 7;

// The key row: keys of 89 x 62 from x 260 at y 65, below the status bar's
// strip.
const int kKeyLeft = 260, kKeyTop = 65, kKeyWidth = 89, kKeyHeight = 62, kEndWidth = 30, kPageButtonsLeft = 616;
// Five keys fit when there is nothing to page. With more, a page holds four, which leaves the
// fifth slot (x 260 + 4 * 89 = 616, kPageButtonsLeft) for a paging button.
const int kKeysOnOnePage = 5, kKeysPerPage = 4;

// An hour of 255 marks a time that is not there. Other hours pass whatever their size, so 99:59:59
// is valid, while 1:99:00 fails on its minutes.
bool TimeValid(const PLAYTIME& t) { return t.byHour != 255 && t.byMinute < 60 && t.bySecond < 60; }

int SlotLeft(int nSlot) { return kKeyLeft + kKeyWidth * nSlot; }

}  // namespace

CCarMediaView::CCarMediaView() { kvtpage::SetPageFiles(*this, kFiles); }

// The timer belongs to the parent window, not to this object, and would go on ticking after the
// page is gone.
CCarMediaView::~CCarMediaView() { StopAnimation(); }

BOOL CCarMediaView::InitPage() {
    m_mcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm);
    CKVTPage::InitPage();
    // The progress of a record is used directly as the slider position, so the range has to be 0
    // to 100.
    kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_SETRANGE, 0, 100);
    kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_ANIMATE, 0, 0);
    // Without a parser the page still comes up, only with nothing requested. The key row is asked
    // for first.
    if (m_mcuComm)
        for (UINT uCode : {WPARAM_CARUSB_KEYSHOW, WPARAM_CARUSB_INITQUERY, WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO,
                           WPARAM_CARUSB_PLAYTIME, WPARAM_CARUSB_ID3})
            m_mcuComm->RequestInfo(uCode);
    // Repeat and shuffle only display a mode here: LoadModeImage changes their picture, and they
    // take no touch.
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_REPEAT, false);
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_SHUFFLE, false);
    return TRUE;
}

// Unlike most pages: no framework closing, the page object only goes, and
// the answer is FALSE.
BOOL CCarMediaView::ClosePage() {
    // The page object is deleted by this call, so no member may be used after it.
    s_page.DeleteOnly();
    return FALSE;
}

BOOL CCarMediaView::CreateCtrls() { return TRUE; }

BOOL CCarMediaView::InitLanguage() {
    kvtpage::SetCtrlLanguageText(*this, IDC_CARMEDIA_SOURCE, kSourceText);
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_ESC, u"ESC");
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_LEFT, u"LEFT");
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_RIGHT, u"RIGHT");
    return TRUE;
}

// The sub page id is only stored: each id gets the same title and head mode.
BOOL CCarMediaView::SwitchSubPage(UINT uSubPageID) {
    m_uSubPageID = uSubPageID;
    SetTitleText(CARMEDIA_TITLE_LANGUAGE, kTitleText);
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_SOURCE, false);
    SetHeadPageDisplayMode(kHeadDisplayMode);
    return TRUE;
}

// Handles the paging buttons and the key states. A paging command still goes on to the base class
// afterwards, while a control with a key id is answered here.
LRESULT CCarMediaView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        // Both tests keep m_iCurPage within 0 to m_iTolNum - 1. Before the first key report
        // m_iTolNum is 0, so neither button does anything.
        if (wParam == IDC_CARMEDIA_PREVKEYS && m_iCurPage > 0) {
            --m_iCurPage;
            MoveKeyCtrlToTab();
        } else if (wParam == IDC_CARMEDIA_NEXTKEYS && m_iCurPage < m_iTolNum - 1) {
            ++m_iCurPage;
            MoveKeyCtrlToTab();
        }
    } else if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        // Gives the key id of the control, 0 for none, and sets bComm when the key is for the host
        // instead of the microcontroller.
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (uKey) {
            if (bComm) return kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam) ? 1 : 0;
            // Only the three known button states are passed on; another value is answered with 1
            // and sent nowhere.
            if (lParam != BTNSTATE_PRESSED && lParam != BTNSTATE_HELD && lParam != BTNSTATE_RELEASED) return 1;
            // Without a parser link the key is dropped, but the answer is still 0, as for a key
            // that was sent.
            if (m_mcuComm) m_mcuComm->SendData(MCUCMD_KEY, uKey, lParam);
            return 0;
        }
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

// The answer is 1 for every message, known or not, and the result of the record handler is not
// passed on.
LRESULT CCarMediaView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO) OnKVTCarUsbInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

// lValue is the address of a record whose type follows from uCode, so a new code needs the
// matching cast. A zero address is turned away before any cast. The address is not kept after the
// call.
LRESULT CCarMediaView::OnKVTCarUsbInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARUSB_STATE: UpdateCarUsbState(*reinterpret_cast<const CARUSB_STATE*>(lValue)); break;
    case WPARAM_CARUSB_PLAYINFO: UpdatePlayInfo(*reinterpret_cast<const CARUSB_PlayInfo*>(lValue)); break;
    // Refreshes the times and the bar only. The track and file lines stay, since this record is
    // not used for them, and false leaves the bar's style and range alone.
    case WPARAM_CARUSB_PLAYTIME: {
        const auto& info = *reinterpret_cast<const CARUSB_PlayInfo*>(lValue);
        ShowTotalTime(info, false);
        CheckTheTime(info.tmCurrent);
        kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(info.nProgress), 0);
        break;
    }
    case WPARAM_CARUSB_ID3: UpdateID3(*reinterpret_cast<const CARUSB_PlayInfo*>(lValue)); break;
    case WPARAM_CARUSB_KEYSHOW: UpdateKeyShow(*reinterpret_cast<const CARMEDIAKEYSTATE*>(lValue)); break;
    default: break;
    }
    return 0;
}

// nUsable counts index 0, which has no picture: with 4, modes 1 to 3 load an image and mode 0
// loads kNoImage. If the layout lists fewer images than nUsable, a mode in range keeps the picture
// it has, while one out of range, such as 9, still clears it.
void CCarMediaView::LoadModeImage(UINT uCtrlID, int nImage, int nUsable) {
    IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID);
    stCtrlData data;
    if (!pCtrl || !GetCtrlXmlData(nullptr, uCtrlID, data)) return;
    bool bUsable = data.byImageNum >= nUsable;
    if (!bUsable && nImage >= 0 && nImage < nUsable) return;  // keeps its image
    int nId = kNoImage;
    // The layout gives image ids as text. The entry is checked for null before it is converted.
    if (bUsable && nImage > 0 && nImage < nUsable && data.szImageID[nImage]) nId = _wtoi(data.szImageID[nImage]);
    pCtrl->LoadImage(m_szSkinPath, 1, nId);
}

void CCarMediaView::UpdateCarUsbState(CARUSB_STATE state) {
    LoadModeImage(IDC_CARMEDIA_REPEAT, state.m_byRepeat, 4);
    LoadModeImage(IDC_CARMEDIA_SHUFFLE, state.byShuffle, 3);

    // Second state 1 shows text 39 and 2 shows text 38; other values blank the line.
    int nSecond = state.bySecondState == 1 ? kConnectedText : state.bySecondState == 2 ? kConnectingText : -1;
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_SECONDSTATE,
                               nSecond < 0 ? u"" : GetLanguageFileText(nullptr, nSecond).c_str());

    // The state comes from outside and indexes kStateTexts, so both ends are checked: -1 and 8
    // give a blank text instead of a read outside the table.
    bool bKnown = state.nPlayState >= 0 && state.nPlayState < static_cast<int>(std::size(kStateTexts));
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_STATE,
                               bKnown ? GetLanguageFileText(nullptr, kStateTexts[state.nPlayState]).c_str() : u"");
    if (state.nPlayState == 1) StartAnimation();
    else StopAnimation();
    // A key that would set the state the player is in does nothing: it is
    // greyed until the state moves (pause only while something plays).
    const bool bPlays = state.nPlayState == 1 || state.nPlayState == 3 || state.nPlayState == 4;
    // State 1 leaves pause and stop, state 7 leaves only play, and states 3 and 4 leave all three.
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_PLAY, state.nPlayState != 1);
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_PAUSE, bPlays);
    kvtpage::EnableCtrl(*this, IDC_CARMEDIA_STOP, state.nPlayState != 7);

    if (state.nDevice == 1) kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_DEVICE, u"Device: USB");
    else if (state.nDevice == 2) kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_DEVICE, u"Device: iPod");
    else {
        kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_DEVICE, u"");
        SetTitleText(u"USB/iPod");
    }
}

void CCarMediaView::StartAnimation() {
    // State 1 may be reported again while the animation runs. The running timer is then kept, so
    // the rhythm is not restarted and no second timer appears.
    if (m_uPlayAnimTimer || !m_hWndParent) return;
    m_uPlayAnimTimer =
        SetTimer(m_hWndParent, CARMEDIA_ANIM_TIMER, kAnimTime, kvtpage::PageTimerProc<s_page, &CCarMediaView::OnTimer>);
}

void CCarMediaView::StopAnimation() {
    if (!m_uPlayAnimTimer) return;
    KillTimer(m_hWndParent, m_uPlayAnimTimer);
    // Zero means not running: StartAnimation may then set a new timer.
    m_uPlayAnimTimer = 0;
}

void CCarMediaView::OnTimer(UINT_PTR idEvent) {
    if (idEvent != m_uPlayAnimTimer) return;
    // Counted before drawing, so the first tick of a new page shows 28 + 1 = 29 and the fourth is
    // back at 28. Stopping does not reset the counter, so play resumes from the frame it left.
    ++m_nAnimFrame;
    kvtpage::SetCtrlImages(*this, IDC_CARMEDIA_ANIM, {kAnimFirstFrame + m_nAnimFrame % kAnimFrames});
}

// Fills both current-time controls with the same text. ShowTotalTime decides which of the two is
// seen.
CKVTString CCarMediaView::CheckTheTime(PLAYTIME time) {
    CKVTString text = kvtmedia::CheckTheTime(time.byHour, time.byMinute, time.bySecond, u"");
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_TIME, text);
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_TIMEALONE, text);
    return text;
}

// With a valid total the time, the total and the bar are shown; without one only the time alone,
// and that only if the current time is valid.
void CCarMediaView::ShowTotalTime(const CARUSB_PlayInfo& info, bool bSetRange) {
    if (TimeValid(info.tmTotal)) {
        ShowCtrl(IDC_CARMEDIA_TIMEALONE, SW_HIDE);
        ShowCtrl(IDC_CARMEDIA_TIME, SW_SHOW);
        CKVTString total;
        total.Format(u"%02d:%02d:%02d", info.tmTotal.byHour, info.tmTotal.byMinute, info.tmTotal.bySecond);
        kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_TOTAL, total);
        ShowCtrl(IDC_CARMEDIA_TOTAL, SW_SHOW);
        ShowCtrl(IDC_CARMEDIA_PROGRESS, SW_SHOW);
        // The bar shows progress and cannot be dragged.
        kvtpage::EnableCtrl(*this, IDC_CARMEDIA_PROGRESS, false);
        if (bSetRange) {
            kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_SETSTYLE, 0, 0);
            kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_SETRANGE, 0, 100);
            kvtpage::SendCtrlCmd(*this, IDC_CARMEDIA_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(info.nProgress), 0);
        }
        return;
    }
    ShowCtrl(IDC_CARMEDIA_TIMEALONE, TimeValid(info.tmCurrent) ? SW_SHOW : SW_HIDE);
    for (UINT uID : {IDC_CARMEDIA_TIME, IDC_CARMEDIA_TOTAL, IDC_CARMEDIA_PROGRESS}) ShowCtrl(uID, SW_HIDE);
}

void CCarMediaView::UpdatePlayInfo(CARUSB_PlayInfo info) {
    CheckTheTime(info.tmCurrent);
    ShowTotalTime(info, true);

    CKVTString track;
    const std::u16string caption = GetLanguageFileText(nullptr, kTrackText);
    // Both 0 and CARUSB_NONE mean the number of tracks is unknown; the line then shows the track
    // number alone.
    bool bTracks = info.nTracks != 0 && info.nTracks != CARUSB_NONE;
    // Only CARUSB_NONE means no track. Track 0 is shown, for instance as 0/5.
    if (info.nTrack != CARUSB_NONE) {
        if (bTracks) track.Format(u"%s %d/%d", caption.c_str(), info.nTrack, info.nTracks);
        else track.Format(u"%s %d ", caption.c_str(), info.nTrack);
    }
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_TRACK, track.IsEmpty() ? u"" : static_cast<const WCHAR*>(track));

    // Starts again from the bare caption, so that numbers of earlier records do not pile up. File
    // 7 then adds ": 007".
    m_strFileNumber = GetLanguageFileText(nullptr, kFileText).c_str();
    m_bFileNumber = GetCtrl(IDC_CARMEDIA_FILE) && info.nFile != CARUSB_NONE;
    if (m_bFileNumber) {
        CKVTString number;
        number.Format(u": %03d", info.nFile);
        m_strFileNumber += number;
    }
    ShowFileLine(u"%s %s");
}

// The format must take exactly two strings, first the caption with its number, then the name. With
// neither a number nor a name the line is blank, so the caption never stands alone.
void CCarMediaView::ShowFileLine(const WCHAR* lpszFormat) {
    CKVTString line;
    if (m_bFileNumber || !m_strFileName.IsEmpty())
        line.Format(lpszFormat, m_strFileNumber.IsEmpty() ? u"" : static_cast<const WCHAR*>(m_strFileNumber),
                    m_strFileName.IsEmpty() ? u"" : static_cast<const WCHAR*>(m_strFileName));
    kvtpage::SetCtrlWindowText(*this, IDC_CARMEDIA_FILE, line.IsEmpty() ? u"" : static_cast<const WCHAR*>(line));
}

// TRUE only if the control exists and the text is not empty. A null text clears the control.
BOOL CCarMediaView::SetKvtCtrlTextCh(UINT uCtrlID, const WCHAR* lpszText) {
    IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID);
    if (!pCtrl) return FALSE;
    pCtrl->SetWindowText(lpszText ? lpszText : u"");
    return lpszText && *lpszText;
}

void CCarMediaView::UpdateID3(CARUSB_PlayInfo info) {
    // Each text is read within its 260 characters, terminated or not.
    std::u16string text1 = kvtmedia::ArrayText(info.szText1), text2 = kvtmedia::ArrayText(info.szText2),
                   text3 = kvtmedia::ArrayText(info.szText3), name = kvtmedia::ArrayText(info.szName);
    SetKvtCtrlTextCh(IDC_CARMEDIA_TEXT1, text1.c_str());
    SetKvtCtrlTextCh(IDC_CARMEDIA_TEXT2, text2.c_str());
    SetKvtCtrlTextCh(IDC_CARMEDIA_TEXT3, text3.c_str());
    // The first text does not count here: a record with only szText1 hides the animation.
    ShowCtrl(IDC_CARMEDIA_ANIM, !text3.empty() || !text2.empty() ? SW_SHOW : SW_HIDE);
    // Kept, so that a later play information record can rebuild the line with the name in it.
    m_strFileName = name.c_str();
    ShowFileLine(u"%s%s");
}

void CCarMediaView::AddKeyToVector(UINT uCtrlID) {
    // A key without a control in the layout takes no slot, which keeps gaps out of the row.
    if (GetCtrl(uCtrlID)) m_vecKeyCtrls.push_back(uCtrlID);
}

void CCarMediaView::UpdateKeyShow(CARMEDIAKEYSTATE keys) {
    m_vecKeyCtrls.clear();
    for (const KeyFlag& key : kKeyFlags) {
        // Keys not offered are hidden here, because MoveKeyCtrlToTab only handles the keys in the
        // list.
        if (keys.byKeys[key.nByte]) AddKeyToVector(key.uCtrlID);
        else ShowCtrl(key.uCtrlID, SW_HIDE);
    }
    // The new list may have fewer pages than the old one, so paging starts over.
    m_iCurPage = 0;
    MoveKeyCtrlToTab();
}

void CCarMediaView::ShowCtrl(UINT uCtrlID, int nShow) {
    kvtpage::WithCtrl(*this, uCtrlID, [&](IKVTCtrlBase& c) { c.ShowWindow(nShow); });
}

// Lays out the row from m_vecKeyCtrls and m_iCurPage and sets m_iTolNum. The keys of every page
// are placed, but only those of the current page are shown, so turning a page is just another
// call.
void CCarMediaView::MoveKeyCtrlToTab() {
    int n = static_cast<int>(m_vecKeyCtrls.size());
    // A key's caption moves with it: its text rectangle is its place.
    auto move = [this](UINT uID, int x, int cx) {
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
            c.MoveWindow(x, kKeyTop, cx, kKeyHeight);
            c.SetTextRect(x, kKeyTop, cx, kKeyHeight);
        });
    };
    if (n == 0) {
        ShowCtrl(IDC_CARMEDIA_KEYEND, SW_HIDE);
        ShowCtrl(IDC_CARMEDIA_KEYBAR, SW_HIDE);
    } else {
        ShowCtrl(IDC_CARMEDIA_KEYEND, SW_SHOW);
        ShowCtrl(IDC_CARMEDIA_KEYBAR, SW_SHOW);
    }
    int a = kKeysPerPage;
    if (n <= kKeysOnOnePage) {
        m_iCurPage = 0;
        m_iTolNum = 1;
        // With a equal to n, i % a is i and all keys fall on page 0. The 5 for an empty row only
        // keeps a from being zero.
        a = n ? n : kKeysOnOnePage;
        move(IDC_CARMEDIA_KEYEND, SlotLeft(n), kEndWidth);
        ShowCtrl(IDC_CARMEDIA_PREVKEYS, SW_HIDE);
        ShowCtrl(IDC_CARMEDIA_NEXTKEYS, SW_HIDE);
    } else {
        // Rounds up: 6 and 8 keys give 2 pages, 9 give 3, 17 give 5.
        m_iTolNum = (n - 1) / kKeysPerPage + 1;
        // Both buttons start in the fifth slot. The cases below move the one that belongs
        // elsewhere, and this puts it back when the page changes again.
        move(IDC_CARMEDIA_PREVKEYS, kPageButtonsLeft, kKeyWidth);
        move(IDC_CARMEDIA_NEXTKEYS, kPageButtonsLeft, kKeyWidth);
    }
    for (int i = 0; i < n; ++i) {
        UINT uID = m_vecKeyCtrls[i];
        move(uID, SlotLeft(i % a), kKeyWidth);
        // With six keys on page 1 the range is 4 to 7, so the keys at index 4 and 5 are shown.
        ShowCtrl(uID, m_iCurPage * a <= i && i < (m_iCurPage + 1) * a ? SW_SHOW : SW_HIDE);
    }
    if (n <= kKeysOnOnePage) return;
    if (m_iCurPage == 0) {
        ShowCtrl(IDC_CARMEDIA_NEXTKEYS, SW_SHOW);
        ShowCtrl(IDC_CARMEDIA_PREVKEYS, SW_HIDE);
        // The row's end takes slot 5 (x 705) at full key width, behind the button for the next
        // page.
        move(IDC_CARMEDIA_KEYEND, SlotLeft(1 + a), kKeyWidth);
    } else if (m_iCurPage == m_iTolNum - 1) {
        // A full last page counts its four keys: the button follows them.
        int r = n % a ? n % a : a;
        ShowCtrl(IDC_CARMEDIA_NEXTKEYS, SW_HIDE);
        ShowCtrl(IDC_CARMEDIA_PREVKEYS, SW_SHOW);
        // With six keys r is 2: the button goes to x 438 and the end to x 527. With eight keys r
        // is 4, giving 616 and 705.
        move(IDC_CARMEDIA_PREVKEYS, SlotLeft(r), kKeyWidth);
        move(IDC_CARMEDIA_KEYEND, SlotLeft(r + 1), kEndWidth);
    } else {
        // A page between: back and on side by side where the keys end, the
        // row's end left out (no room is left for it).
        ShowCtrl(IDC_CARMEDIA_PREVKEYS, SW_SHOW);
        ShowCtrl(IDC_CARMEDIA_NEXTKEYS, SW_SHOW);
        move(IDC_CARMEDIA_NEXTKEYS, SlotLeft(a + 1), kKeyWidth);
        ShowCtrl(IDC_CARMEDIA_KEYEND, SW_HIDE);
    }
}

void CCarMediaView::SetPNGTime(PLAYTIME) {}
void CCarMediaView::SwitchInterfaceStyle(int) {}
