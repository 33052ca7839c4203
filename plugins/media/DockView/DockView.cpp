/*
 * Drives an iPod through a parser object and shows its list, song, times, progress, artwork and
 * video area, with a numeric keypad in mode 2. InitPage binds the parser and requests its data;
 * reports then reach WindowProc, which takes the plug-in's lock and hands them on by code to the
 * handlers that fill the controls. User input goes the other way, through DefWindowProcW, and
 * becomes parser keys, commands or list moves. Play state, mode, video window and video lock are
 * remembered in members, because the handlers combine them to decide what is shown or enabled, in
 * whatever order the reports arrive.
 */
#include "DockView.h"

#include <algorithm>
#include <climits>

#include "KVTCommRecords.h"
#include "KVTCritSec.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTRect.h"
#include "KVTSkinManager.h"
#include "KVTSinglePage.h"
#include "plat/Gdi.h"

using namespace dock;

namespace {

// Plug-in wide: the page the host holds (a set out pointer refused with 1,
// otherwise 0, also when no page could be made), and the lock every parser
// report and the close path take (made once per load of the plug-in).
CKVTSinglePage<CKVTDockView> s_page(kvtpage::CreateRules().RefuseSetOut().Existing(0).NoMemory(0));
CKVTCritSec s_lock;

const kvtpage::PageFiles kFiles{PAGEID_IPOD, u"DockView.KSkin", IPOD_LANGUAGE, u"DockView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_IPOD)

namespace {

// PumpKey gets these three parser methods from OnButtonState, to pass on a button's press, hold
// and release.
const kvtpage::KeyOps<IKVTIPodNew> kIpodKeys{&IKVTIPodNew::OnKeyDown, &IKVTIPodNew::OnKeyHold,
                                             &IKVTIPodNew::OnKeyUp};

// Texts of "DVD.lng".
const WCHAR kDvdLanguage[] = u"DVD.lng";
// These three numbers index DVD.lng; the state texts and menu texts are looked up with a null file
// name instead.
const int kTrackText = 24, kVideoLockTitle = 27, kVideoLockText = 28;
// Images of "DockView.KSkin".
const int kNoImage = 10000, kArtworkImage = 27, kShuffleImages[] = {68, 69}, kRepeatImages[] = {81, 82};
const RECT kArtworkBox = {681, 119, 681 + 105, 119 + 105};
// The part of the parent window repainted when OnArtwork goes back to the stock picture; it
// encloses the artwork box and the three song texts.
const RECT kTrackArea = {482, 116, 789, 406};
// Host keys.
const UINT kHostKeyKeypad = 255;
// OnListSize adds rows one at a time, so this caps the work and the memory that a huge reported
// count can cause.
const int kMaxListRows = 65535;
// The rows' text; on the selected row's blue bar, white (a contrast of 5:1
// with the bar, where a blue text could not be read).
const COLORREF kTextColour = 0xE5E5E5, kSelectedTextColour = 0xFFFFFF;
// Text formats of the labels: one line from the left or to the right, top
// aligned; centred, not held to one line.
const UINT kLeftLine = DT_LEFT | DT_SINGLELINE, kRightLine = DT_RIGHT | DT_SINGLELINE;
const UINT kCentredBlock = DT_CENTER | DT_VCENTER;
// The top row of keys: below the status bar's strip, above the list.
const int kTopRowY = 65, kTopRowHeight = 48;
// The play state that stops the player.
const BYTE kStateStopped = 4;

// The keys that play, browse and page through the iPod's list.
const UINT kPlayerKeys[] = {2049, 2050, 2052, 2053, kTopBtn6, kTopBtn7, kTopBtn8, kPageUp, kPageDown};

// The controls made in code, in creation order: up to label 2069; then the
// parser is told the rows, then the rest. The left column and the top row
// start below the status bar's strip (y 65); the column's keys end above
// the shortcut row (y 414), the top row's above the list.
const kvtpage::CtrlRow kFirstCtrls[] = {
    {2076, &CLSID_KVTPicture, 0, 65, 171, 349, {30}},
    {2077, &CLSID_KVTPicture, 477, 113, 316, 295, {51}},
    {2078, &CLSID_KVTPicture, 2, 150, 152, 4, {42}},
    {2079, &CLSID_KVTPicture, 29, 238, 134, 4, {43}},
    {2080, &CLSID_KVTPicture, 10, 326, 144, 4, {44}},
    kvtpage::CtrlRow{2050, &CLSID_KVTButton, 0, 65, 142, 85, {47, 45, 47, 101}}.Key(2),
    kvtpage::CtrlRow{2052, &CLSID_KVTButton, 16, 242, 136, 84, {57, 55, 57, 102}}.Key(4),
    kvtpage::CtrlRow{2049, &CLSID_KVTButton, 12, 154, 140, 84, {33, 31, 33, 100}}.Key(1),
    kvtpage::CtrlRow{2053, &CLSID_KVTButton, 0, 330, 145, 84, {76, 74, 76, 103}}.Key(5),
    kvtpage::CtrlRow{kTopBtn6, &CLSID_KVTButton, 576, kTopRowY, 107, kTopRowHeight, {79, 78, 79, 104}}.Key(6),
    kvtpage::CtrlRow{kTopBtn7, &CLSID_KVTButton, 470, kTopRowY, 106, kTopRowHeight, {66, 65, 66, 105}}.Key(7),
    kvtpage::CtrlRow{kTopBtn8, &CLSID_KVTButton, 364, kTopRowY, 106, kTopRowHeight, {63, 62, 63, 64}}.Key(8),
    kvtpage::CtrlRow{kKeypadBtn, &CLSID_KVTButton, 257, kTopRowY, 107, kTopRowHeight, {60, 59}}.HostKey(68),
    {2074, &CLSID_KVTPicture, 169, 111, 296, 298, {41}},
    kvtpage::CtrlRow{kList, &CLSID_KVTListCtrl, 169, 112, 232, 294, {kNoImage, 40, 38, 38, 37, 48, 70}}.Font(24),
    kvtpage::CtrlRow{kListSlider, &CLSID_KVTSlider, 425, 180, 13, 163, {28, 28, 28, 29, 29, 29}}.Disabled(),
    kvtpage::CtrlRow{kProgress, &CLSID_KVTSlider, 483, 355, 303, 27, {4, 9}}.Disabled(),
    {kRepeatIcon, &CLSID_KVTPicture, 551, 188, 31, 30, {}},
    {kShuffleIcon, &CLSID_KVTPicture, 505, 188, 31, 30, {68}},
    kvtpage::CtrlRow{kTrackLabel, &CLSID_KVTLable, 506, 128, 180, 30, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour),
    // Right of the top row, not over its last key (576-683), where the
    // state would be drawn over the key's caption.
    kvtpage::CtrlRow{kStateLabel, &CLSID_KVTLable, 688, 75, 106, 31, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour),
    kvtpage::CtrlRow{kElapsedLabel, &CLSID_KVTLable, 483, 380, 100, 30, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour),
    kvtpage::CtrlRow{kTotalLabel, &CLSID_KVTLable, 686, 380, 100, 30, {}}
        .Format(kRightLine)
        .Font(24)
        .TextColour(kTextColour),
    kvtpage::CtrlRow{kText1, &CLSID_KVTLable, 506, 233, 280, 35, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour)
        .TextMode(2),
    kvtpage::CtrlRow{kText2, &CLSID_KVTLable, 506, 271, 280, 35, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour)
        .TextMode(2),
    kvtpage::CtrlRow{kText3, &CLSID_KVTLable, 506, 309, 280, 35, {}}
        .Format(kLeftLine)
        .Font(24)
        .TextColour(kTextColour)
        .TextMode(2),
};
// Made only after the parser has been told the row count. The video area starts hidden and
// ShowVideoArea decides when it appears; the artwork starts hidden until the mode and the video
// window allow it.
const kvtpage::CtrlRow kLaterCtrls[] = {
    {kPageUp, &CLSID_KVTButton, 401, 115, 61, 62, {53, 52, 53, 106}},
    {kPageDown, &CLSID_KVTButton, 401, 345, 61, 62, {72, 71, 72, 107}},
    kvtpage::CtrlRow{kVideoArea, &CLSID_KVTButton, 485, 160, 300, 150, {}}
        .HostKey(88)
        .Hidden()
        .Format(kCentredBlock)
        .TextRect(485, 190, 300, 150)
        .Font(22)
        .TextMode(0),
    kvtpage::CtrlRow{kVideoNotice, &CLSID_KVTLable, 490, 160, 291, 30, {}}
        .Format(kCentredBlock)
        .Font(30, 600)
        .TextMode(0),
    kvtpage::CtrlRow{kArtwork, &CLSID_KVTPicture, 681, 119, 105, 105, {kArtworkImage}}.Hidden(),
};

// Digit buttons: (digit, images) in creation order, 1-9 then 0.
struct DigitBtn {
    // Added to kDigit0 to form the button's control id, and OnCommand subtracts kDigit0 again to
    // get the digit back.
    int nDigit;
    int nUp, nDown;
};
// The order sets the places on the keypad, three to a line, so 0 must stay last to land alone on
// the fourth line beside the send key.
const DigitBtn kDigits[] = {{1, 3, 2},   {2, 8, 7},   {3, 11, 10}, {4, 14, 13}, {5, 16, 15},
                            {6, 18, 17}, {7, 20, 19}, {8, 22, 21}, {9, 24, 23}, {0, 1, 0}};

}  // namespace

// The files are set here, before InitPage or CreateCtrls can run, since both the skin and the
// layout are found through them.
CKVTDockView::CKVTDockView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

// The parser is let go before the artwork is freed, so a report cannot ask for a bitmap that is
// going away. After ClosePage the binding is already gone and this repeats the step.
CKVTDockView::~CKVTDockView() {
    m_iPodNew.Unbind();
    DropArtwork();
}

// Frees the page's own copy of the artwork. Each handle is nulled, so a second call does nothing;
// the destructor and OnArtwork both rely on that. The picture control must have let go of the
// image before this is called on a living page.
void CKVTDockView::DropArtwork() {
    if (m_hArtwork) DeleteObject(m_hArtwork);
    m_hArtwork = nullptr;
    m_pArtworkBits = nullptr;
    if (m_pArtworkImage) m_pArtworkImage->Release();
    m_pArtworkImage = nullptr;
}

// The pointer with id 0 is also kept here as the control manager, because OnArtwork needs it to
// create its bitmap; every pointer still goes on to the base class.
BOOL CKVTDockView::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == 0) m_pCtrlManager = static_cast<ICtrlManger*>(pInterface);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

// Binds the parser before anything else, as CreateCtrls and the requests below use it. A failed
// bind returns FALSE with no request sent. The requests come after the base set-up, so that the
// answers find controls to fill.
BOOL CKVTDockView::InitPage() {
    // A former binding goes first: unregistered, then released.
    m_iPodNew.Unbind();
    if (!m_iPodNew.Bind(this, KVT_IPOD_DLL, CLSID_KVTIPodNew, IID_IKVTIPodNew)) return FALSE;
    CKVTPage::InitPage();
    m_iPodNew->RequestInfo(WPARAM_IPOD_ALLITEMS);
    m_iPodNew->RequestInfo(WPARAM_IPOD_MODE);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    // Hides the keypad controls, which are created visible.
    ShowKeyBoard(0);
    return TRUE;
}

// The parser is let go under the reports' lock before the usual closing, so
// no report is handled while the page goes.
BOOL CKVTDockView::ClosePage() {
    CKVTAutoLock lock(&s_lock);
    m_iPodNew.Unbind();
    // The page object is gone after this call, so no member may be touched any more. The lock is a
    // static of the plug-in, not a member, and can therefore still be released on return.
    return s_page.CloseAndDelete();
}

// Creates the controls in a fixed order: the first table, the title, the row count for the parser,
// the second table, then the keypad. Later controls can depend on earlier ones, as the list slider
// does on the list.
BOOL CKVTDockView::CreateCtrls() {
    for (const kvtpage::CtrlRow& row : kFirstCtrls) SetUpCtrl(kvtpage::MakeCtrl(*this, row));
    SetTitleText(u"iPod");
    // Everything the iPod has is asked for once, by InitPage right after.
    if (m_iPodNew) m_iPodNew->SetListRows(m_nListRows);
    for (const kvtpage::CtrlRow& row : kLaterCtrls) SetUpCtrl(kvtpage::MakeCtrl(*this, row));
    AddKeyBDCtrls();
    return TRUE;
}

// What a row does not say: the list's column and colours, the sliders' set-up.
void CKVTDockView::SetUpCtrl(IKVTCtrlBase* pCtrl) {
    // A control that could not be made arrives as null and is skipped; the others are still set
    // up.
    if (!pCtrl) return;
    switch (pCtrl->GetDlgCtrlID()) {
    case kList: {
        KVTLISTCOLUMN column = {0, 235, static_cast<int>(KVT_TEXT_LEFT)};
        pCtrl->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        pCtrl->BaseMsgEx(LSTCMD_DRAG, 0, 0);
        pCtrl->BaseMsgEx(LSTCMD_MARQUEE, 1, 0);
        pCtrl->SetTextColor(4, kTextColour, kSelectedTextColour, kSelectedTextColour, kSelectedTextColour);
        break;
    }
    case kListSlider:
        // The slider is bound to the list object itself, so kList must stand before kListSlider in
        // the table. In the other order GetCtrl would find no list and the slider would be left
        // without a binding.
        if (IKVTCtrlBase* pList = GetCtrl(kList)) {
            pCtrl->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
            pCtrl->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
            pCtrl->BaseMsgEx(SLDCMD_LISTONRELEASE, 1, 0);
            pCtrl->BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        }
        break;
    case kProgress:
        // The scale is percent, not seconds: OnPlayInfo sets a percentage and OnSeek turns one
        // back into seconds. A change of range here needs both changed.
        pCtrl->BaseMsgEx(SLDCMD_SETRANGE, 0, 100);
        pCtrl->BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        break;
    case kArtwork: pCtrl->EnableWindow(TRUE); break;
    default: break;
    }
}

// Makes the keypad and records the id of every control in it, so that ShowKeyBoard can show or
// hide them together. A control added to the rows is covered without further work.
void CKVTDockView::AddKeyBDCtrls() {
    std::vector<kvtpage::CtrlRow> rows = {
        {kKeypadBack, &CLSID_KVTPicture, 0, 65, 355, 349, {26}},
        kvtpage::CtrlRow{kNumberLabel, &CLSID_KVTLable, 14, 71, 244, 53, {}}.Format(KVT_TEXT_RIGHT),
        {kKeypadDelete, &CLSID_KVTButton, 265, 70, 79, 59, {50, 49}},
    };
    // Buttons are 115 apart, at x 10, 125 and 240; the next step gives 355, past 240, which wraps
    // to x 10 and 70 further down. Digits 1-9 fill y 132, 202 and 272, and 0 lands at 10, 342.
    int x = 10, y = 132;
    for (const DigitBtn& d : kDigits) {
        rows.push_back({kDigit0 + static_cast<UINT>(d.nDigit), &CLSID_KVTButton, x, y, 106, 65, {d.nUp, d.nDown}});
        x += 115;
        if (x > 240) {
            x = 10;
            y += 70;
        }
    }
    // Uses the x left over from the loop: after 0 it is 125, which puts the send key right of 0 on
    // the line at y 342. Adding or removing a digit moves it.
    rows.push_back({kSend, &CLSID_KVTButton, x, 342, 216, 65, {36, 35}});
    kvtpage::MakeCtrls(*this, rows);
    // Emptied first, so that creating the controls again does not list the ids twice.
    m_vecKeypadIds.clear();
    for (const kvtpage::CtrlRow& row : rows) m_vecKeypadIds.push_back(row.uID);
}

// Shows or hides the keypad as a whole. The typed number and its label are emptied in both
// directions, so a keypad always opens blank, and a caller must use m_strNumber before closing it.
void CKVTDockView::ShowKeyBoard(int nShow) {
    for (UINT uID : m_vecKeypadIds) kvtpage::ShowCtrl(*this, uID, nShow != 0);
    m_strNumber = u"";
    kvtpage::SetCtrlWindowText(*this, kNumberLabel, u"");
}

// Takes the reports of the iPod parser and, from the host communication, only the video lock;
// other messages are dropped. The answer is 1 in all cases.
LRESULT CKVTDockView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&s_lock);
    // A report that waited while ClosePage deleted the page ends here.
    if (s_page.Get() != this) return 1;
    if (uMsg == WM_KVTIPODINFO) OnKVTIpodInfo(static_cast<UINT>(wParam), lParam);
    else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK) OnVideoLock(static_cast<int>(lParam));
    return 1;
}

// Hands a report to its handler by code. From the play state to the scrolling play row the value
// is a pointer to a record, and a null one is dropped before it is read. The other codes carry a
// plain number or a bitmap handle, for which 0 is a valid value.
void CKVTDockView::OnKVTIpodInfo(UINT uCode, LPARAM lValue) {
    const void* p = reinterpret_cast<const void*>(lValue);
    if (uCode >= WPARAM_IPOD_PLAYSTATE && uCode <= WPARAM_IPOD_PLAYROWSCROLL && !p) return;
    switch (uCode) {
    case WPARAM_IPOD_PLAYSTATE: OnPlayState(*static_cast<const IPODPLAYSTATE*>(p)); break;
    case WPARAM_IPOD_PLAYINFO: OnPlayInfo(*static_cast<const IPODPLAYINFO*>(p)); break;
    case WPARAM_IPOD_TRACKTEXT: OnTrackText(*static_cast<const IPODTRACKTEXT*>(p)); break;
    case WPARAM_IPOD_LISTSIZE: OnListSize(static_cast<const IPODLISTSIZE*>(p)->nRows); break;
    case WPARAM_IPOD_LISTITEM: OnListItem(*static_cast<const IPODLISTITEM*>(p)); break;
    case WPARAM_IPOD_PLAYROW: OnPlayRow(*static_cast<const int32_t*>(p), false); break;
    case WPARAM_IPOD_MENU: OnMenu(*static_cast<const IPODMENU*>(p)); break;
    case WPARAM_IPOD_PLAYROWSCROLL: OnPlayRow(*static_cast<const int32_t*>(p), true); break;
    case WPARAM_IPOD_RELAYOUT: OnRelayout(static_cast<int>(lValue)); break;
    case WPARAM_IPOD_MODE: OnMode(static_cast<int>(lValue)); break;
    case WPARAM_IPOD_CLEARLIST: kvtpage::SendCtrlCmd(*this, kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0); break;
    case WPARAM_IPOD_VIDEOWINDOW: OnVideoWindow(static_cast<int>(lValue)); break;
    case WPARAM_IPOD_MARKROW: OnMarkRow(static_cast<int>(lValue)); break;
    case WPARAM_IPOD_ARTWORK: OnArtwork(reinterpret_cast<HBITMAP>(lValue)); break;
    default: break;
    }
}

// Applies a new play state. Much of the work depends on entering or leaving the stopped state (4),
// so the old state is compared with the new one. A repeated stopped report therefore does not
// clear the page again.
void CKVTDockView::OnPlayState(const IPODPLAYSTATE& state) {
    const bool bStopped = state.byState == kStateStopped, bWasStopped = m_playState.byState == kStateStopped;
    // Stored before the calls below, because ShowVideoArea, OfferListSlider and OnPlayInfo read
    // the state from the member and would otherwise act on the old one.
    m_playState = state;
    if (bStopped && !bWasStopped) ClearSong();
    if (bStopped != bWasStopped) ShowVideoArea();
    // Without an iPod its keys have nothing to play or browse: disabled,
    // greyed, beside the state label's "No iPod".
    for (UINT uID : kPlayerKeys) kvtpage::EnableCtrl(*this, uID, !bStopped);
    OfferListSlider();
    // OnPlayInfo only records what it hears while the state is stopped, so the record is shown
    // now. The full request is sent only if ClearSong has emptied the page since the last one, and
    // the flag is reset so that it is sent once.
    if (!bStopped && bWasStopped) {
        // An iPod (back): the song last heard of, and after one went, all it has anew.
        if (m_bPlayInfo) OnPlayInfo(m_playInfo);
        if (m_bSongCleared && m_iPodNew) m_iPodNew->RequestInfo(WPARAM_IPOD_ALLITEMS);
        m_bSongCleared = false;
    }
    // Values 1 and 2 pick an image by position: 2 takes kRepeatImages[1], which is 82. 0 hides the
    // icon, and anything above 2 gets kNoImage, so the array is not read past its end. Shuffle
    // below works the same way.
    const int nRepeat = state.byRepeat >= 1 && state.byRepeat <= 2 ? kRepeatImages[state.byRepeat - 1] : kNoImage;
    if (state.byRepeat == 0 || bStopped) kvtpage::ShowCtrl(*this, kRepeatIcon, false);
    else {
        kvtpage::SetCtrlImages(*this, kRepeatIcon, {nRepeat});
        kvtpage::ShowCtrl(*this, kRepeatIcon, true);
    }
    const int nShuffle = state.byShuffle >= 1 && state.byShuffle <= 2 ? kShuffleImages[state.byShuffle - 1] : kNoImage;
    if (state.byShuffle == 0 || bStopped) kvtpage::ShowCtrl(*this, kShuffleIcon, false);
    else {
        kvtpage::SetCtrlImages(*this, kShuffleIcon, {nShuffle});
        kvtpage::ShowCtrl(*this, kShuffleIcon, true);
    }
    int nText = -1;
    switch (state.byState) {
    case 0: nText = 13; break;
    // In state 1 the text appears only once a track number is known. If the number comes later,
    // OnPlayInfo sets this label itself.
    case 1: nText = m_nTrack > 0 ? 9 : -1; break;
    case 2: nText = 10; break;
    case 3: nText = 8; break;
    case 4: nText = 19; break;
    default: break;
    }
    // A state without a text, such as 5 or higher, leaves -1 and blanks the label, so the former
    // state's text does not linger.
    kvtpage::SetCtrlWindowText(*this, kStateLabel, nText >= 0 ? GetLanguageFileText(nullptr, nText).c_str() : u"");
    if (state.byState == 0 || bStopped) {
        kvtpage::WithCtrl(*this, kArtwork, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
        kvtpage::SetCtrlWindowText(*this, kTrackLabel, u"");
    }
}

// No iPod: nothing of the last one's stays, its list, song, times and progress.
void CKVTDockView::ClearSong() {
    // Here and in the other handlers, -1 as the row means the whole list.
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    for (UINT uID : {kText1, kText2, kText3, kTrackLabel, kElapsedLabel, kTotalLabel})
        kvtpage::SetCtrlWindowText(*this, uID, u"");
    kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOSNOW, 0, 0);
    // A total of -1 makes OnSeek return early, so moving the progress slider sends no seek when
    // there is no song.
    m_nTotalSeconds = -1;
    m_bPlayInfo = false;
    m_bSongCleared = true;
}

// Shows the track number, times and progress of the current song. The record is kept before the
// state is checked, so that information arriving while stopped is not lost: OnPlayState plays it
// back when the state changes.
void CKVTDockView::OnPlayInfo(const IPODPLAYINFO& info) {
    m_nTrack = info.nTrack;
    m_playInfo = info;
    m_bPlayInfo = true;
    // Without an iPod there is no song to time.
    if (m_playState.byState == kStateStopped) return;
    const std::u16string caption = GetLanguageFileText(kDvdLanguage, kTrackText);
    CKVTString text;
    // Track 3 of 12 gives the caption and "3/12". If the total is missing or smaller than the
    // track number, only the number follows the caption, and with a track below 1 the text stays
    // empty and clears the label.
    if (info.nTracks > 0 && info.nTracks >= info.nTrack && info.nTrack > 0)
        text.Format(u"%s %d/%d", caption.c_str(), info.nTrack, info.nTracks);
    else if (info.nTrack >= 1)
        text.Format(u"%s %d", caption.c_str(), info.nTrack);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTrackLabel), text);
    // Repeats the choice made in OnPlayState for state 1, since the track number it depends on has
    // just changed.
    if (m_playState.byState == 1)
        kvtpage::SetCtrlWindowText(*this, kStateLabel, m_nTrack >= 1 ? GetLanguageFileText(nullptr, 9).c_str() : u"");
    CKVTString elapsed, total;
    elapsed.Format(u"%02d:%02d:%02d", info.byElapsedH, info.byElapsedM, info.byElapsedS);
    total.Format(u"%02d:%02d:%02d", info.byTotalH, info.byTotalM, info.byTotalS);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kElapsedLabel), elapsed);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTotalLabel), total);
    const int nElapsed = info.byElapsedH * 3600 + info.byElapsedM * 60 + info.byElapsedS;
    m_nTotalSeconds = info.byTotalH * 3600 + info.byTotalM * 60 + info.byTotalS;
    // For example, 90 seconds of 300 give 90 * 100 / 300 = 30; fractions are cut off. A total of 0
    // gives 0 and avoids a division by zero.
    const int nPercent = nElapsed && m_nTotalSeconds ? nElapsed * 100 / m_nTotalSeconds : 0;
    kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nPercent), 0);
}

// The record's order is not the order on the page: from top to bottom the labels show its third,
// first and second text.
void CKVTDockView::OnTrackText(const IPODTRACKTEXT& texts) {
    kvtpage::SetCtrlWindowText(*this, kText1, kvtmedia::PointerText(texts.pszText3).c_str());
    kvtpage::SetCtrlWindowText(*this, kText2, kvtmedia::PointerText(texts.pszText1).c_str());
    kvtpage::SetCtrlWindowText(*this, kText3, kvtmedia::PointerText(texts.pszText2).c_str());
}

// Adds one row with its data value, which OnMarkRow later reads to decide whether the row may be
// marked. The text may be null, as for the blank rows of OnListSize. Without a list nothing
// happens.
void CKVTDockView::AppendRow(int nRow, const WCHAR* lpszText, int nData) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (!pList) return;
    CKVTListItem item(nRow, -1, lpszText);
    item.nData = nData;
    pList->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
}

// Rebuilds the list as blank rows, which OnListItem then fills one by one. A count of 0 or below
// just leaves the list empty. The slider is judged again last, when the new count is in place.
void CKVTDockView::OnListSize(int nRows) {
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    const int n = std::min(nRows, kMaxListRows);
    for (int i = 0; i < n; ++i) AppendRow(i, nullptr, m_bMode2 ? 1 : -1);
    OfferListSlider();
}

// The list slider is usable only when there are more rows than fit on a page and the state is not
// stopped. Both conditions change separately, so OnPlayState and OnListSize each call this. With
// no list the count stays 0 and the slider is disabled.
void CKVTDockView::OfferListSlider() {
    int nCount = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    kvtpage::EnableCtrl(*this, kListSlider, m_playState.byState != kStateStopped && nCount > kRowsPerPage);
}

// Writes the text of one row. In mode 2 the row is first added with its kind as data; otherwise it
// must already exist, made by OnListSize.
void CKVTDockView::OnListItem(const IPODLISTITEM& entry) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (!pList) return;
    CKVTListItem item(entry.nRow, 0, kvtmedia::PointerText(entry.pszText).c_str());
    if (m_bMode2) {
        item.nData = entry.byKind;
        pList->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        // Set again so that the text goes to the reported row, whatever the add has left in the
        // item.
        item.nRow = entry.nRow;
    }
    pList->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
}

// Moves the selection to a row, scrolling it to the top first if asked. Row -1 means no row: the
// list returns to its start with nothing selected.
void CKVTDockView::OnPlayRow(int nRow, bool bScroll) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (!pList) return;
    if (nRow == -1) {
        pList->BaseMsgEx(LSTCMD_SETTOP, 0, 0);
        pList->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    if (bScroll) pList->BaseMsgEx(LSTCMD_SETTOP, static_cast<WPARAM>(nRow), 0);
    pList->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 0);
}

// Kind 1 fills the list with a menu and kind 2 shows a single notice row; for other kinds only the
// number is remembered and the list stays as it is.
void CKVTDockView::OnMenu(const IPODMENU& menu) {
    m_nMenuKind = menu.nKind;
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (menu.nKind == 1) {
        const int n = kvtmedia::IpodMenuCount(menu);
        if (pList) pList->BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
        for (int i = 0; i < n; ++i) {
            const int t = menu.nTexts[i];
            // Text numbers count from 1 with 0 meaning none, while the language file counts from
            // 0: a 20 in the record fetches text 19, and a 0 gives a blank row.
            AppendRow(i, t >= 1 ? GetLanguageFileText(nullptr, t - 1).c_str() : u"", -1);
        }
        // A current entry beyond the last row takes the selection away; one within the menu leaves
        // the selection alone here.
        if (pList && menu.nCurrent >= n) pList->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(-1), 0);
    } else if (menu.nKind == 2) {
        if (pList) pList->BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
        AppendRow(-1, u"No files", 3);
    }
}

// Marks a row only if its data is above 0. Menu rows, and blank rows made outside mode 2, carry -1
// and are passed over. A row that returns no data leaves 0 and is passed over too.
void CKVTDockView::OnMarkRow(int nRow) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (!pList) return;
    int n = 0;
    pList->BaseMsgEx(LSTCMD_GETDATA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&n));
    if (n > 0) pList->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 1);
}

// Artwork belongs to mode 2 only: in any other mode it is hidden whatever the caller asks for.
void CKVTDockView::ShowArtworkForMode(int nShow) {
    kvtpage::WithCtrl(*this, kArtwork, [&](IKVTCtrlBase& c) { c.ShowWindow(m_bMode2 ? nShow : SW_HIDE); });
}

// The mode is stored first, as ShowArtworkForMode reads it. An open video window keeps the artwork
// hidden even in mode 2.
void CKVTDockView::OnMode(int nMode) {
    m_bMode2 = nMode == 2;
    kvtpage::EnableCtrl(*this, kProgress, m_bMode2);
    ShowArtworkForMode(m_nVideoWindow ? SW_HIDE : 1);
}

// Lays out the top row with four keys or three. Each key starts where the one before ends: 257 +
// 107 = 364, 470, 576 for four, and 310 + 107 = 417, 523 for three. Both rows are centred on x
// 470, and the first matches the positions in kFirstCtrls.
void CKVTDockView::OnRelayout(int nValue) {
    auto place = [&](UINT uID, int x, int w) {
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, kTopRowY, w, kTopRowHeight); });
    };
    if (nValue) {
        place(kKeypadBtn, 257, 107);
        place(kTopBtn8, 364, 106);
        place(kTopBtn7, 470, 106);
        place(kTopBtn6, 576, 107);
    } else {
        place(kKeypadBtn, 310, 107);
        // The key is shrunk to nothing rather than hidden, so the other layout brings it back just
        // by placing it.
        kvtpage::WithCtrl(*this, kTopBtn8, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
        place(kTopBtn7, 417, 106);
        place(kTopBtn6, 523, 107);
    }
}

// With 0 the song texts and artwork give way to the lock title and text; otherwise they return and
// both notices are emptied. Callers pass 0 only when the video lock and the video window are both
// set.
void CKVTDockView::EnableVideoShow(int nShow) {
    for (UINT uID : {kText1, kText2, kText3}) kvtpage::ShowCtrl(*this, uID, nShow != 0);
    if (nShow) {
        ShowArtworkForMode(1);
        kvtpage::SetCtrlWindowText(*this, kVideoArea, u"");
        kvtpage::SetCtrlWindowText(*this, kVideoNotice, u"");
    } else {
        kvtpage::ShowCtrl(*this, kArtwork, false);
        kvtpage::SetCtrlLanguageText(*this, kVideoArea, kVideoLockText, kDvdLanguage);
        kvtpage::SetCtrlLanguageText(*this, kVideoNotice, kVideoLockTitle, kDvdLanguage);
    }
}

// While video is up, the repeat and shuffle icons move to the line of the track label. The
// positions used without video repeat those in kFirstCtrls, so both places must be changed
// together.
void CKVTDockView::MoveCtrlsByVideo(int nVideo) {
    auto place = [&](UINT uID, int x, int y) {
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, y, 31, 30); });
    };
    if (nVideo) {
        kvtpage::ShowCtrl(*this, kArtwork, false);
        place(kRepeatIcon, 701, 128);
        place(kShuffleIcon, 660, 128);
    } else {
        ShowArtworkForMode(SW_SHOW);
        place(kRepeatIcon, 551, 188);
        place(kShuffleIcon, 505, 188);
    }
}

void CKVTDockView::OnVideoWindow(int nValue) {
    m_nVideoWindow = nValue;
    ShowVideoArea();
    // This may show the artwork again, so MoveCtrlsByVideo has to follow: it hides the artwork
    // when the window is up. In the other order the artwork would stay over the video.
    EnableVideoShow(m_nVideoLock == 0 || nValue == 0);
    MoveCtrlsByVideo(nValue);
}

// The area over the iPod's video window, while one is up; without an iPod
// there is no video to touch.
void CKVTDockView::ShowVideoArea() {
    // The reported value is kept in m_nVideoWindow even while stopped, so the area comes back by
    // itself when OnPlayState leaves that state.
    const int nShow = m_playState.byState == kStateStopped ? SW_HIDE : m_nVideoWindow;
    kvtpage::WithCtrl(*this, kVideoArea, [&](IKVTCtrlBase& c) { c.ShowWindow(nShow); });
}

// The lock and the window are reported separately and either may come first, so both handlers
// store their value and test the pair: lock 1 with window 0 still shows the song texts.
void CKVTDockView::OnVideoLock(int nValue) {
    m_nVideoLock = nValue;
    EnableVideoShow(nValue == 0 || m_nVideoWindow == 0);
}

// Shows a reported bitmap as a private copy, or the stock picture if the bitmap is null,
// unreadable or without size, or if the video window is up. The reported bitmap is only read here
// and not deleted.
void CKVTDockView::OnArtwork(HBITMAP hBitmap) {
    BITMAP bm = {};
    const bool bReadable = hBitmap && GetObjectW(hBitmap, sizeof(bm), &bm) == sizeof(bm) && bm.bmWidth > 0 &&
                           bm.bmHeight > 0;
    IKVTCtrlBase* pArt = GetCtrl(kArtwork);
    if (!bReadable || m_nVideoWindow) {
        if (!pArt) return;
        pArt->MoveWindow(&kArtworkBox);
        pArt->LoadImage(m_szSkinPath, std::vector<int>{kArtworkImage});
        // The stock picture is loaded in either case, but with a video window up the control is
        // then shrunk and hidden again, so nothing is drawn over the video.
        if (m_nVideoWindow) {
            pArt->MoveWindow(0, 0, 0, 0);
            pArt->ShowWindow(SW_HIDE);
        } else {
            pArt->ShowWindow(SW_SHOW);
        }
        InvalidateRect(m_hWndParent, &kTrackArea, FALSE);
        return;
    }
    // The control is told to give up the old image before DropArtwork releases it; otherwise it
    // would be left drawing from freed memory.
    if (pArt) pArt->BaseMsgEx(PICCMD_SETIMAGE, 0, 1);
    DropArtwork();
    if (m_pCtrlManager &&
        SUCCEEDED(m_pCtrlManager->CreateDIBImage(bm.bmWidth, bm.bmHeight, &m_hArtwork, &m_pArtworkImage,
                                                 &m_pArtworkBits)) &&
        m_hArtwork) {
        plat::MemoryDc source(hBitmap), copy(m_hArtwork);
        BitBlt(copy.Get(), 0, 0, bm.bmWidth, bm.bmHeight, source.Get(), 0, 0, SRCCOPY);
    }
    // If no copy could be made and no image came back, the pointer is still null from DropArtwork,
    // and the control ends up without an image.
    if (pArt) pArt->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(m_pArtworkImage), 0);
}

// Handles what the page's controls send. Only button states return an answer of their own;
// everything else returns 1.
LRESULT CKVTDockView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: return OnButtonState(static_cast<UINT>(wParam), lParam);
    case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
    case WM_VSCROLL:
        // Acts only on the final position, not on drag steps. The slider is bound to the list, so
        // the new first row is read from the list and passed to the parser to keep the two in
        // step.
        if ((wParam & 0xFFFF) == SB_THUMBPOSITION && HIWORD(wParam) == kListSlider && m_iPodNew) {
            int nTop = 0;
            kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&nTop), 0);
            m_iPodNew->SetListTop(nTop);
        }
        break;
    case WM_HSCROLL:
        if (HIWORD(wParam) == kProgress) OnSeek();
        break;
    case WM_LISTITEMCLICK:
        // A click with row -1 hit no row and plays nothing.
        if (lParam != -1) OnListClick();
        break;
    default: break;
    }
    return 1;
}

BOOL CKVTDockView::OnLButtonDown(UINT uFlags, POINT pt) { return CKVTPage::OnLButtonDown(uFlags, pt); }

// In mode 2 the keypad button is kept from the parser and the host, since OnCommand opens the
// page's own keypad for it. In other modes it is sent on like the rest.
LRESULT CKVTDockView::OnButtonState(UINT uCtrlID, LPARAM lState) {
    if (m_bMode2 && uCtrlID == kKeypadBtn) return 0;
    return kvtpage::PumpKey(*this, uCtrlID, lState, m_iPodNew.Get(), kIpodKeys);
}

// The row played is the one the list reports as selected, not the one in the message. Host key 0
// is clicked afterwards, even when no parser is bound.
void CKVTDockView::OnListClick() {
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), 0);
    if (m_iPodNew) m_iPodNew->PlayListItem(nRow);
    kvtmedia::ClickHostKey(*this, 0);
}

// Turns the slider's percentage into seconds: 30 of a 300 second song gives 90. Nothing is sent if
// the slider gave no position, the length is unknown or 0, or no parser is bound.
void CKVTDockView::OnSeek() {
    int p = -1;
    kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&p), 0);
    if (p == -1 || m_nTotalSeconds <= 0 || !m_iPodNew) return;
    // Multiplied as long long, so that the product cannot overflow an int before the division.
    const int s = static_cast<int>(static_cast<long long>(p) * m_nTotalSeconds / 100);
    m_iPodNew->SendCmd(IPODCMD_SEEK, s, s);
}

// Carries out the buttons that the page handles itself. The keypad button counts only in mode 2;
// outside it none of the branches match and nothing happens.
void CKVTDockView::OnCommand(UINT uCtrlID) {
    if (uCtrlID == kKeypadBtn && m_bMode2) {
        m_bKeyboard = true;
        ShowKeyBoard(1);
        kvtmedia::ClickHostKey(*this, kHostKeyKeypad);
    } else if (uCtrlID == kPageUp || uCtrlID == kPageDown) {
        OnListPage(uCtrlID == kPageDown);
    } else if (uCtrlID >= kDigit0 && uCtrlID <= kDigit0 + 9) {
        // Digits beyond kMaxDigits are ignored, and the label is simply drawn again with the same
        // number.
        if (m_strNumber.GetLength() < kMaxDigits) {
            WCHAR digit[2] = {static_cast<WCHAR>(u'0' + (uCtrlID - kDigit0)), 0};
            m_strNumber += digit;
        }
        ShowTypedNumber();
    } else if (uCtrlID == kKeypadDelete) {
        // The length is checked so that deleting from an empty number does not ask for -1
        // characters.
        if (m_strNumber.GetLength() > 0) m_strNumber = m_strNumber.Left(m_strNumber.GetLength() - 1);
        ShowTypedNumber();
    } else if (uCtrlID == kSend) {
        SendTypedNumber();
    }
}

void CKVTDockView::ShowTypedNumber() { kvtmedia::SetKvtCtrlTextCh(GetCtrl(kNumberLabel), m_strNumber); }

// Sends the typed number and closes the keypad. An empty number sends nothing but still closes it.
// ShowKeyBoard empties m_strNumber, so it has to come last.
void CKVTDockView::SendTypedNumber() {
    if (m_strNumber.GetLength() > 0 && m_iPodNew) {
        long long llNumber = 0;
        for (int i = 0; i < m_strNumber.GetLength(); ++i) llNumber = llNumber * 10 + (m_strNumber[i] - u'0');
        // The command takes an int, so a larger number is capped: 9999999999 would go out as
        // 2147483647 and not wrap to some other value.
        m_iPodNew->SendCmd(IPODCMD_NUMBER, static_cast<int>(std::min<long long>(llNumber, INT_MAX)), 0);
    }
    m_bKeyboard = false;
    ShowKeyBoard(0);
}

// Moves the list one page up or down. In mode 2 the list does this alone; otherwise the new first
// row is worked out here, because the parser must be told of it as well.
void CKVTDockView::OnListPage(bool bDown) {
    if (m_bMode2) {
        kvtpage::SendCtrlCmd(*this, kList, LSTCMD_PAGE, bDown ? 1 : 0, 0);
        return;
    }
    if (!m_iPodNew) return;
    int t = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&t), 0);
    if (!bDown) {
        if (t != 0) MoveListTop(t < kRowsPerPage ? 0 : t - kRowsPerPage);
        return;
    }
    int c = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&c), 0);
    // The last step is shortened so that the final page is full. With 20 rows and a page of, say,
    // 6, going down from 12 gives 14 instead of 18, and from 14 nothing moves, as 14 + 6 reaches
    // the end.
    if (t + kRowsPerPage < c) MoveListTop(c < t + 2 * kRowsPerPage ? c - kRowsPerPage : t + kRowsPerPage);
}

// Sets the first row in the parser and in the list together. The parser is not checked here, so a
// caller must have done so, as OnListPage does.
void CKVTDockView::MoveListTop(int nTop) {
    m_iPodNew->SetListTop(nTop);
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_SETTOP, static_cast<WPARAM>(nTop), 0);
}
