/*
 * Runs a media page that shows and controls playback from a card or USB medium through the
 * IKVTArmPlay interface. Player reports come in through WindowProc, are sorted by code in
 * OnKVTArmPlayInfo and end as changed controls plus cached state such as m_playState, m_mediaState
 * and m_listState. User input takes the other way: DefWindowProcW turns keys, scrolls and row taps
 * into calls on m_armPlay, and a new list page appears only once the player reports it.
 * SwitchSubPage chooses the medium and starts a timer whose tick asks the player for everything
 * again. Handlers store the new state first and then call OfferKeys, which works out from the
 * cached state which keys are of use.
 */
#include "LocalMediaView.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCritSec.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"

namespace {

// Plug-in wide: the page the host holds, and the lock of the parser reports,
// the video lock and the close (it outlives the page ClosePage deletes).
CKVTSinglePage<CKVTLocalMediaView> s_page;
CKVTCritSec s_lock;

const kvtpage::PageFiles kFiles{PAGEID_LOCALMEDIA, u"Mp3Page.KSkin", u"DVD.lng", u"LocalMediaView.xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_LOCALMEDIA)

namespace {

const kvtpage::KeyOps<IKVTArmPlay> kArmKeys{&IKVTArmPlay::OnKeyDown, &IKVTArmPlay::OnKeyHold, &IKVTArmPlay::OnKeyUp};

// Left, top, right and bottom, so the area is 305 wide and 183 high.
const RECT kVideoRect = {483, 158, 788, 341};
// Left edge of the strip's first slot, which IDC_ARMPLAY_STRIPFIRST takes; the buttons of
// m_vecBtns follow one button width further right.
const int kStripX = 169, kStripY = kvtmedia::kStripTop;
// Rows on one list page. An entry's list index splits into page index / kRows and row index %
// kRows, and the page relies on this in both directions.
const int kRows = ARM_LIST_ROWS;
const int kLcdDigits = 60;
const UINT kRefreshTime = 1000;
// Image number given to a mode icon when its mode has no image of its own.
const int kNoImage = 10000;

// Texts of "DVD.lng".
const int kCardText = 2, kUsbText = 1, kNoMediumText = 26, kVideoNoteText = 27, kVideoBtnText = 28;
// The sub pages' titles, as the launcher's keys to them read: not the disc
// player's card and USB modes'.
const int kCardTitle = 40, kUsbTitle = 41;
// Play states 0-7: the state label's text and whether the list's play
// animation runs; 0 and 6 also clear what is shown.
struct StateRow {
    int nText;
    bool bAnimate;
    bool bClear;
};
// The row number is the play state: state 3 shows text 15, runs the animation and clears nothing.
const StateRow kStates[] = {{12, false, true},  {13, true, false},  {14, false, false}, {15, true, false},
                            {16, true, false},  {17, false, false}, {20, false, true},  {21, false, false}};
// Play state that means no medium. It lies outside kStates, so UpdateArmPlayState deals with it
// before the table is read.
const int kNoDevice = 255;

// The mode icons' images: repeat modes 1-3, random modes 1 and 2.
const int kRepeatImages[] = {103, 104, 105};
// Indexed by mode minus 1: random mode 2 takes image 77.
const int kRandomImages[] = {116, 77};
// Button 32818's normal and pressed images by code 35.
const int kMediaBtnImagesOn[] = {122, 121}, kMediaBtnImagesOff[] = {119, 118};

// Left to right order on the strip. Stop is last because ExchangeStripBtn adds the joining button
// at the end, so swapping it with the media button keeps the place.
const UINT kStripBtns[] = {IDC_ARMPLAY_PREV, IDC_ARMPLAY_PLAY, IDC_ARMPLAY_NEXT,
                           IDC_ARMPLAY_REPEAT, IDC_ARMPLAY_RANDOM, IDC_ARMPLAY_STOP};
const UINT kLogos[] = {32851, 32889, 32890, 32853, 32854};
// The same index is used for kvtmedia::kCategoryBtnTexts and for kCounts in OfferKeys, so the
// order of all three must agree. The category numbers of a list state follow another order, see
// kCurrent.
const UINT kCategories[] = {IDC_ARMPLAY_FOLDERS, IDC_ARMPLAY_MUSIC, IDC_ARMPLAY_VIDEO, IDC_ARMPLAY_PICTURES};
// The keys that play, seek and page through the list: nothing to do without
// a medium.
// (The list's up and down keys and the video area are offered on their own
// terms besides.)
const UINT kPlayerKeys[] = {IDC_ARMPLAY_PLAY,   IDC_ARMPLAY_PREV,   IDC_ARMPLAY_NEXT,       IDC_ARMPLAY_STOP,
                            IDC_ARMPLAY_RANDOM, IDC_ARMPLAY_REPEAT, IDC_ARMPLAY_LISTSLIDER, IDC_ARMPLAY_PROGRESS};

}  // namespace

CKVTLocalMediaView::CKVTLocalMediaView() { kvtpage::SetPageFiles(*this, kFiles); }

CKVTLocalMediaView::~CKVTLocalMediaView() {
    // The timer was set without a window, so no window's end removes it; left running it would go
    // on ticking after the page is gone.
    if (m_uTimer) KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
    m_armPlay.Unbind();
}

BOOL CKVTLocalMediaView::AddInterfacePointer(void* pInterface, int nID) {
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTLocalMediaView::CreateCtrls() { return TRUE; }

BOOL CKVTLocalMediaView::InitPage() {
    m_armPlay.Bind(this, KVT_ARMPLAY_DLL, CLSID_KVTArmPlay, IID_IKVTArmPlay);
    CKVTPage::InitPage();
    InitCtrlBtns();
    InitList();
    InitArmPlayerLogo();
    // Binding may leave no player, so the pointer is tested before it is used.
    if (m_armPlay) {
        RECT rc = kVideoRect;
        // The player gets the address of a local rectangle, which is valid only until this block
        // ends.
        m_armPlay->SendData(ARMCMD_VIDEORECT, reinterpret_cast<WPARAM>(&rc), 0);
    }
    return TRUE;
}

// Unlike most pages: no framework closing, the page object only goes, under
// the reports' lock, and the answer is FALSE.
BOOL CKVTLocalMediaView::ClosePage() {
    CKVTAutoLock lock(&s_lock);
    // The page object is gone after this call, so nothing below may touch a member. The lock can
    // still be released because s_lock is not part of the page.
    s_page.DeleteOnly();
    return FALSE;
}

BOOL CKVTLocalMediaView::ShowPage(BOOL bShow) {
    CKVTPage::ShowPage(bShow);
    return bShow;
}

// ---- The strip, the list and the logos

void CKVTLocalMediaView::InitCtrlBtns() {
    // Emptied first so that a repeated call does not enter the buttons twice.
    m_vecBtns.clear();
    // The play button sets the size of all slots; without that control a fixed rectangle takes its
    // place.
    if (IKVTCtrlBase* pSizer = GetCtrl(IDC_ARMPLAY_PLAY)) pSizer->GetClientRect(&m_rcBtn);
    else SetRectXYWH(&m_rcBtn, 0, 397, 100, 83);
    const int w = m_rcBtn.right - m_rcBtn.left, h = m_rcBtn.bottom - m_rcBtn.top;
    kvtpage::WithCtrl(*this, IDC_ARMPLAY_STRIPFIRST, [&](IKVTCtrlBase& c) { c.MoveWindow(kStripX, kStripY, w, h); });
    // The icons stay hidden until a play state report brings a medium, see UpdateArmPlayState.
    ShowModeIcons(false);
    for (UINT id : {IDC_ARMPLAY_FOLDERS, IDC_ARMPLAY_PICTURES, IDC_ARMPLAY_MUSIC, IDC_ARMPLAY_VIDEO})
        kvtpage::SendCtrlCmd(*this, id, CTRLCMD_USETEXTDIRECTION, 0, 0);
    for (UINT id : kStripBtns) AddCtrlInVect(id);
    MoveVectBtns();
}

void CKVTLocalMediaView::AddCtrlInVect(UINT uCtrlID) {
    // A missing control is left out, so the vector holds no null pointers and the strip closes up
    // without a gap.
    if (IKVTCtrlBase* pBtn = GetCtrl(uCtrlID)) m_vecBtns.push_back(pBtn);
}

void CKVTLocalMediaView::MoveVectBtns() {
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_STRIPBACK, false);
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_STRIPNEXT, false);
    const int w = m_rcBtn.right - m_rcBtn.left, h = m_rcBtn.bottom - m_rcBtn.top;
    // The first slot belongs to IDC_ARMPLAY_STRIPFIRST. With buttons 100 wide the vector's buttons
    // stand at 269, 369, 469 and so on.
    int x = kStripX + w;
    for (IKVTCtrlBase* pBtn : m_vecBtns) {
        pBtn->MoveWindow(x, kStripY, w, h);
        pBtn->ShowWindow(SW_SHOW);
        x += w;
    }
}

// Puts one button in another's place, but only if the leaving one is in the strip. Callers can
// therefore repeat the same exchange freely: the second call finds nothing to remove and changes
// nothing.
void CKVTLocalMediaView::ExchangeStripBtn(UINT uLeaving, UINT uJoining) {
    for (auto it = m_vecBtns.begin(); it != m_vecBtns.end(); ++it) {
        if ((*it)->GetDlgCtrlID() != uLeaving) continue;
        // Copied out before the erase, which makes the iterator invalid; for the same reason the
        // function returns instead of going on with the loop.
        IKVTCtrlBase* pLeaving = *it;
        m_vecBtns.erase(it);
        // The leaving button is shrunk to nothing, not hidden; MoveVectBtns gives it its size back
        // when it joins again.
        pLeaving->MoveWindow(0, 0, 0, 0);
        AddCtrlInVect(uJoining);
        MoveVectBtns();
        return;
    }
}

void CKVTLocalMediaView::InitList() {
    kvtpage::WithCtrl(*this, IDC_ARMPLAY_LISTSLIDER, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        c.BaseMsgEx(SLDCMD_LISTONRELEASE, 1, 0);
        c.BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        c.BaseMsgEx(SLDCMD_NOTHING, 0, 0);
    });
    kvtmedia::InitPlayList(*this, IDC_ARMPLAY_LIST);
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LCDTIME, LCDCMD_DIGITHEIGHT, kLcdDigits, 0);
}

void CKVTLocalMediaView::InitArmPlayerLogo() {
    m_vecLogoCtrls.clear();
    for (UINT id : kLogos)
        if (IKVTCtrlBase* pLogo = GetCtrl(id)) m_vecLogoCtrls.push_back(pLogo);
    for (IKVTCtrlBase* pLogo : m_vecLogoCtrls) pLogo->ShowWindow(SW_HIDE);
}

// ---- Texts

BOOL CKVTLocalMediaView::InitLanguage() {
    // Nothing to play: the missing medium named again, not the last state.
    if (MediumWithoutFiles()) kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_STATE, kvtmedia::kNothingToPlayText);
    else if (NothingToPlay()) ShowNoMediumText();
    else if (m_nStateText >= 0) kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_STATE, m_nStateText);
    // The track text holds only numbers, so the stored string is set again without any
    // translation.
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_TRACK), m_strTrack);
    for (size_t i = 0; i < std::size(kCategories); ++i)
        kvtpage::SetCtrlLanguageText(*this, kCategories[i], kvtmedia::kCategoryBtnTexts[i]);
    return TRUE;
}

void CKVTLocalMediaView::SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText) {
    kvtmedia::SetKvtCtrlTextCh(pCtrl, lpszText);
}

CKVTString CKVTLocalMediaView::CheckTheTime(const ARMTIME& time) { return kvtmedia::CheckTheTime(time, u"--:--:--"); }

void CKVTLocalMediaView::ShowItemBk(int nRow, int nShow) { kvtmedia::ShowItemBk(*this, nRow, nShow); }

// ---- Sub pages and the refresh a second after each switch

BOOL CKVTLocalMediaView::SwitchSubPage(UINT uSubPageID) {
    // Mode 1 depends on byMedia1 and mode 2 on byMedia2, while mode 3 shares the USB title but is
    // not held up by either, see Blocked. An unknown number keeps title and mode, yet still starts
    // the refresh below.
    switch (uSubPageID) {
    case 1:
        SetTitleText(GetLanguageFileText(nullptr, kCardTitle).c_str());
        m_iSubStyle = 1;
        // Undoes the exchange that OnMediaState may have made in mode 2; if stop is already in the
        // strip, nothing happens.
        ExchangeStripBtn(IDC_ARMPLAY_MEDIABTN, IDC_ARMPLAY_STOP);
        break;
    case 2:
    case 3:
        SetTitleText(GetLanguageFileText(nullptr, kUsbTitle).c_str());
        m_iSubStyle = static_cast<int>(uSubPageID);
        break;
    default: break;
    }
    // One refresh a second after the last switch.
    if (m_uTimer) KillTimer(nullptr, m_uTimer);
    // With no window the system chooses the id, so the returned value is the only handle to this
    // timer. Zero in m_uTimer means that none is running.
    m_uTimer = SetTimer(nullptr, 0, kRefreshTime, kvtpage::PageTimerProc<s_page, &CKVTLocalMediaView::OnTimer>);
    return TRUE;
}

void CKVTLocalMediaView::OnTimer(UINT_PTR idEvent) {
    // KillTimer does not take back a tick that is already queued, so a tick of an earlier timer
    // can still arrive and is dropped here.
    if (idEvent != m_uTimer) return;
    // A system timer repeats; ending it on its first tick makes this a single refresh.
    KillTimer(nullptr, idEvent);
    m_uTimer = 0;
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    if (m_armPlay) {
        // The next media state counts as a change.
        m_mediaState = {};
        // Until the new media state arrives, the cleared one makes Blocked() true in modes 1 and
        // 2, and OnListPage drops pages that come earlier.
        m_armPlay->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
    }
}

// ---- Messages

LRESULT CKVTLocalMediaView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const bool bVideoLock = uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK;
    // Other messages leave before the lock is taken, so they never wait for a close or for a
    // running report.
    if (uMsg != WM_KVTARMPLAYINFO && !bVideoLock) return 1;
    // The lock must come before the page test below. Otherwise ClosePage could delete the page
    // between the test and the handler.
    CKVTAutoLock lock(&s_lock);
    // A report that waited while ClosePage deleted the page ends here.
    if (s_page.Get() != this) return 1;
    if (bVideoLock) OnVideoLock(lParam);
    else OnKVTArmPlayInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

// The code decides what lValue is: the address of a record, the address of a text or a plain
// number. Records are checked for null here, texts in their handlers. Handlers copy what they
// keep, as the address is used only during the call.
LRESULT CKVTLocalMediaView::OnKVTArmPlayInfo(UINT uCode, LPARAM lValue) {
    const void* pRecord = reinterpret_cast<const void*>(lValue);
    const WCHAR* lpszText = reinterpret_cast<const WCHAR*>(lValue);
    switch (uCode) {
    case WPARAM_ARMPLAY_PLAYSTATE:
        if (pRecord) UpdateArmPlayState(*static_cast<const ARMPLAYSTATE*>(pRecord));
        break;
    case WPARAM_ARMPLAY_PLAYINFO:
        if (pRecord) UpdatePlayInfo(*static_cast<const ARMPLAYINFO*>(pRecord));
        break;
    case WPARAM_ARMPLAY_FOLDER: UpdateArmPlayFolder(lpszText); break;
    case WPARAM_ARMPLAY_FILENAME: UpdateArmPlayFileName(lpszText); break;
    case WPARAM_ARMPLAY_ALBUM: UpdateArmPlayAlbums(lpszText); break;
    case WPARAM_ARMPLAY_ARTIST: UpdateArmPlayArtist(lpszText); break;
    case WPARAM_ARMPLAY_SECTS: UpdateArmPlaySects(lpszText); break;
    case WPARAM_ARMPLAY_PLAYTIME:
        if (pRecord) OnPlayTime(*static_cast<const ARMTIME*>(pRecord));
        break;
    case WPARAM_ARMPLAY_LISTINFO:
        if (pRecord) OnListInfo(*static_cast<const ARMLISTINFO*>(pRecord));
        break;
    case WPARAM_ARMPLAY_LISTPAGE:
        // The list is emptied first, also for a missing record.
        ClearList();
        if (pRecord) OnListPage(*static_cast<const ARMLISTPAGE*>(pRecord));
        break;
    case WPARAM_ARMPLAY_LISTSTATE:
        if (pRecord) {
            // Tells a reported set of zero counts from counts that have not come yet; only the
            // former means a medium without files.
            m_bListStateHeard = true;
            UpdateArmPlayListState(*static_cast<const ARMLISTSTATE*>(pRecord));
        }
        break;
    case WPARAM_ARMPLAY_PLAYINDEX: OnPlayIndex(lValue); break;
    case WPARAM_ARMPLAY_MEDIASTATE:
        if (pRecord) OnMediaState(*static_cast<const ARMMEDIASTATE*>(pRecord));
        break;
    case WPARAM_ARMPLAY_MEDIAWINDOW: m_byMediaWindow = lValue != 0; break;
    case WPARAM_ARMPLAY_NUMBERINPUT: OnNumberInput(lValue); break;
    case WPARAM_ARMPLAY_BUTTONSTATE: {
        const int* images = lValue ? kMediaBtnImagesOn : kMediaBtnImagesOff;
        kvtpage::SetCtrlImages(*this, IDC_ARMPLAY_MEDIABTN, {images[0], images[1]});
        break;
    }
    // A key event (code 17) has no receiver here: no effect.
    default: break;
    }
    return 0;
}

LRESULT CKVTLocalMediaView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: {
        bool bComm = false;
        // bComm tells whose key it is: the comm interface's or the player's. Key 0 means the
        // control has none, and the message goes on to the base class.
        const UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (!uKey) break;
        if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
        else kvtpage::PumpKey(m_armPlay.Get(), kArmKeys, uKey, lParam);
        // A key that was passed on ends here and does not reach the base class.
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ARMPLAY_VIDEOBTN:
            if (m_armPlay) m_armPlay->SendData(ARMCMD_BUTTON, 1, 0);
            break;
        case IDC_ARMPLAY_SHIDERUP:
            // m_iPos changes only when a page arrives in OnListPage, so quick taps before the
            // answer ask for the same page again.
            if (m_iPos > 0 && GetCtrl(IDC_ARMPLAY_LISTSLIDER)) AskListPage(static_cast<long long>(m_iPos) - 1);
            break;
        case IDC_ARMPLAY_SHIDERDOWN:
            // Pages count from 0, so m_nLastPage itself is the last one that can be asked for.
            if (m_iPos < m_nLastPage && GetCtrl(IDC_ARMPLAY_LISTSLIDER))
                AskListPage(static_cast<long long>(m_iPos) + 1);
            break;
        default: break;
        }
        break;
    case WM_HSCROLL:
        if (HIWORD(wParam) == IDC_ARMPLAY_PROGRESS) OnSeek();
        break;
    case WM_VSCROLL:
        // Only the end of a drag counts, so dragging the slider does not request every page it
        // passes.
        if (HIWORD(wParam) == IDC_ARMPLAY_LISTSLIDER && LOWORD(wParam) == SB_THUMBPOSITION) {
            kvtmedia::ClickHostKey(*this, 0);
            // The value stays -1 if no slider answers, and the test below then asks for nothing.
            int nPos = -1;
            kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LISTSLIDER, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
            if (nPos >= 0 && nPos != m_iPos) AskListPage(nPos);
        }
        break;
    case WM_LISTITEMCLICK:
        if (wParam == IDC_ARMPLAY_LIST) OnListClick();
        break;
    default: break;
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTLocalMediaView::AskListPage(long long llPage) {
    // Callers add and subtract in 64 bits, so stepping on from the largest int cannot overflow;
    // the range is checked before the value is narrowed.
    if (m_armPlay && llPage >= 0 && llPage <= INT32_MAX) m_armPlay->RequestListPage(static_cast<UINT>(llPage));
}

void CKVTLocalMediaView::OnListClick() {
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LIST, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), 0);
    // A tap beside the rows chooses nothing.
    if (m_armPlay && nRow >= 0 && nRow < kRows) {
        // Index in the whole list: if a page had 5 rows, row 2 on page 3 would be entry 17. The
        // product is formed in 64 bits and capped at INT32_MAX.
        m_nSelIndex = static_cast<int>(std::min<long long>(INT32_MAX, static_cast<long long>(m_iPos) * kRows + nRow));
        // The player is told only the row within the page, not the index.
        m_armPlay->SendData(ARMCMD_PLAYROW, static_cast<WPARAM>(nRow), 0);
    }
    // Reached for taps beside the rows too.
    kvtmedia::ClickHostKey(*this, 0);
}

void CKVTLocalMediaView::OnSeek() {
    int nPos = -1;
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_PROGRESS, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
    if (nPos < 0 || !m_armPlay) return;
    // The slider counts seconds: position 3725 becomes 1 hour, 2 minutes and 5 seconds.
    ARMTIME time = {nPos / 3600, nPos % 3600 / 60, nPos % 60};
    m_armPlay->SendData(ARMCMD_SEEK, reinterpret_cast<WPARAM>(&time), 0);
}

// ---- Play state and times

void CKVTLocalMediaView::ShowModeIcons(bool bShow) {
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_RANDOMICON, bShow);
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_REPEATICON, bShow);
}

// True if the mode's own medium is missing from the last media state. Modes other than 1 and 2 are
// never blocked.
bool CKVTLocalMediaView::Blocked() const {
    return (m_iSubStyle == 1 && !m_mediaState.byMedia1) || (m_iSubStyle == 2 && !m_mediaState.byMedia2);
}

// The medium is there but holds nothing to play. Each stronger reason rules this out, so the label
// names the missing medium first and missing files only after that.
bool CKVTLocalMediaView::MediumWithoutFiles() const {
    return m_bNoFiles && !Blocked() && !m_bNoMedium && m_playState.nPlayState != kNoDevice;
}

// The wider test: any one of the reasons is enough, with or without a medium.
bool CKVTLocalMediaView::NothingToPlay() const {
    return m_playState.nPlayState == kNoDevice || m_bNoMedium || Blocked() || m_bNoFiles;
}

// Must run after each change to the state it reads: play state, media state, counts, page numbers
// or video lock. Otherwise keys stay enabled or disabled by the old state.
void CKVTLocalMediaView::OfferKeys() {
    const bool bPlayer = !NothingToPlay();
    for (UINT id : kPlayerKeys) kvtpage::EnableCtrl(*this, id, bPlayer);
    // A list key with no page that way, and the video's touch area while
    // video is locked, would do nothing.
    kvtpage::EnableCtrl(*this, IDC_ARMPLAY_SHIDERUP, bPlayer && m_iPos > 0);
    kvtpage::EnableCtrl(*this, IDC_ARMPLAY_SHIDERDOWN, bPlayer && m_iPos < m_nLastPage);
    kvtpage::EnableCtrl(*this, IDC_ARMPLAY_VIDEOBTN, bPlayer && !m_byVideoLock);
    // In the order of kCategories. A category key depends on its own count and on Blocked(), not
    // on the wider NothingToPlay().
    const int kCounts[] = {m_listState.nFolders, m_listState.nMusic, m_listState.nVideo, m_listState.nPictures};
    for (size_t i = 0; i < std::size(kCategories); ++i)
        kvtpage::EnableCtrl(*this, kCategories[i], kCounts[i] != 0 && !Blocked());
}

void CKVTLocalMediaView::ShowNoMediumText() {
    // Joined from two language texts, 26 and then 2 for the card or 1 for other modes. No single
    // text number stands for the result, so InitLanguage has to build it again.
    CKVTString text = GetLanguageFileText(nullptr, kNoMediumText).c_str();
    text += u" ";
    text += GetLanguageFileText(nullptr, m_iSubStyle == 1 ? kCardText : kUsbText).c_str();
    kvtpage::SetCtrlWindowText(*this, IDC_ARMPLAY_STATE, text);
}

void CKVTLocalMediaView::ShowNoMedium() {
    ShowNoMediumText();
    ClearCurInfo();
    ShowModeIcons(false);
}

// Unlike ShowNoMedium this leaves the mode icons as they are, since a medium is present.
void CKVTLocalMediaView::ShowNothingToPlay() {
    kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_STATE, kvtmedia::kNothingToPlayText);
    ClearCurInfo();
}

void CKVTLocalMediaView::UpdateArmPlayState(const ARMPLAYSTATE& state) {
    // Stored first because OfferKeys and the tests below read the member, not the parameter.
    m_playState = state;
    const int nState = state.nPlayState;
    if (m_byVideoLock) ShowVideoNotices(nState != kNoDevice);

    // The mode icons: a random mode takes the repeat image away.
    ShowModeIcons(nState != kNoDevice);
    // The range test guards the table: mode 2 gives image 104, and a mode outside 1 to 3 gives
    // kNoImage.
    int nRepeat = state.m_iRepeateMode >= 1 && state.m_iRepeateMode <= 3 ? kRepeatImages[state.m_iRepeateMode - 1]
                                                                         : kNoImage;
    int nRandom = kNoImage;
    if (state.m_bRandom == 1 || state.m_bRandom == 2) {
        nRandom = kRandomImages[state.m_bRandom - 1];
        nRepeat = kNoImage;
    }
    kvtpage::SetCtrlImages(*this, IDC_ARMPLAY_REPEATICON, {nRepeat});
    kvtpage::SetCtrlImages(*this, IDC_ARMPLAY_RANDOMICON, {nRandom});

    OfferKeys();
    // Returns before m_nStateText is touched, so the text of the last real state is kept.
    if (nState == kNoDevice) {
        ShowNoMedium();
        return;
    }
    // A state outside the table leaves the label and the list as they were.
    if (nState >= 0 && nState < static_cast<int>(std::size(kStates))) {
        const StateRow& row = kStates[nState];
        // Kept so that InitLanguage and UpdateArmPlayListState can show the state again later.
        m_nStateText = row.nText;
        kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_STATE, row.nText);
        if (row.bClear) ClearCurInfo();
        else kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LIST, LSTCMD_BLINK, row.bAnimate ? 1 : 0, 0);
    }
    // Comes last so that the notice replaces the state text set just above, while m_nStateText
    // still remembers that state.
    if (Blocked()) ShowNoMedium();
    else if (m_bNoFiles) ShowNothingToPlay();
}

void CKVTLocalMediaView::UpdatePlayInfo(const ARMPLAYINFO& info) {
    // No medium: no file to time or count.
    if (NothingToPlay()) return;
    const CKVTString elapsed = CheckTheTime(info.tmElapsed);
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_LCDTIME), elapsed);
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_ELAPSED), elapsed);
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_TOTAL), CheckTheTime(info.tmTotal));

    // Both times are kept as seconds; OnPlayTime later checks its own time against this total.
    m_llElapsed = kvtmedia::TimeSeconds(info.tmElapsed);
    m_llTotal = kvtmedia::TimeSeconds(info.tmTotal);
    // The slider moves only if both times are in range and the elapsed one does not exceed the
    // total. The labels above are set in any case.
    if (m_llTotal >= 0 && m_llTotal >= m_llElapsed && kvtmedia::SecondsInRange(m_llTotal) &&
        kvtmedia::SecondsInRange(m_llElapsed)) {
        // The range goes first so that the new position is measured against the new total.
        kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_PROGRESS, SLDCMD_SETRANGE, 0, static_cast<LPARAM>(m_llTotal));
        kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_PROGRESS, SLDCMD_SETPOSNOW, static_cast<WPARAM>(m_llElapsed), 0);
    }

    // File 3 of 12 reads " 3/12", file 3 with no known count reads " 3 ", and a file number of 0
    // or less empties the text.
    if (info.nCurFile > 0 && info.nFileCount) m_strTrack.Format(u" %d/%d", info.nCurFile, info.nFileCount);
    else if (info.nCurFile > 0) m_strTrack.Format(u" %d ", info.nCurFile);
    else m_strTrack = u"";
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_TRACK), m_strTrack);
}

void CKVTLocalMediaView::OnPlayTime(const ARMTIME& time) {
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_ELAPSED), CheckTheTime(time));
    m_llElapsed = kvtmedia::TimeSeconds(time);
    // An elapsed time beyond the total sets the slider to its start: with a total of 200 seconds,
    // 205 gives position 0.
    const long long llPos = m_llTotal < m_llElapsed || !kvtmedia::SecondsInRange(m_llElapsed) ? 0 : m_llElapsed;
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_PROGRESS, SLDCMD_SETPOSNOW, static_cast<WPARAM>(llPos), 0);
}

// Resets only what is on the screen; cached members such as m_playState and m_llTotal keep their
// values.
void CKVTLocalMediaView::ClearCurInfo() {
    kvtpage::WithCtrl(*this, IDC_ARMPLAY_LIST, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(LSTCMD_BLINK, 0, 0);
        // Row -1 stands for all rows, as in OnListInfo for an empty list.
        c.BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    });
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_PROGRESS, SLDCMD_SETPOSNOW, 0, 0);
    for (UINT id : {IDC_ARMPLAY_LCDTIME, IDC_ARMPLAY_ELAPSED, IDC_ARMPLAY_TOTAL})
        kvtpage::SetCtrlWindowText(*this, id, u"00:00:00");
    for (UINT id : {IDC_ARMPLAY_TRACK, IDC_ARMPLAY_ALBUM, IDC_ARMPLAY_ARTIST, IDC_ARMPLAY_FILENAME, IDC_ARMPLAY_SECTS})
        kvtpage::SetCtrlWindowText(*this, id, u"");
}

void CKVTLocalMediaView::ClearList() { kvtmedia::ClearList(*this, IDC_ARMPLAY_LIST); }

// ---- The list

void CKVTLocalMediaView::OnListInfo(const ARMLISTINFO& info) {
    if (!GetCtrl(IDC_ARMPLAY_LIST)) return;
    // A negative count is treated as an empty list.
    const int nCount = info.nCount > 0 ? info.nCount : 0;
    m_nSelIndex = info.nCurrent < 0 ? -1 : info.nCurrent;
    if (!nCount) kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LIST, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    // Number of the last page, counted from 0. With 5 rows a page, 10 entries would give 1 and 11
    // entries 2.
    m_nLastPage = nCount ? (nCount - 1) / kRows : 0;
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LISTSLIDER, SLDCMD_SETRANGE, 0, m_nLastPage);
    OfferKeys();
}

void CKVTLocalMediaView::OnListPage(const ARMLISTPAGE& page) {
    IKVTCtrlBase* pList = GetCtrl(IDC_ARMPLAY_LIST);
    // Without a medium the page is dropped. The list stays empty, as OnKVTArmPlayInfo cleared it
    // before this call, and m_iPos does not change.
    if (!pList || Blocked() || m_playState.nPlayState == kNoDevice) return;
    const int nRows = kvtmedia::ArmListRowCount(page);
    for (int r = 0; r < nRows; ++r) {
        const ARMLISTROW& entry = page.rows[r];
        // A negative index has no row.
        if (entry.nIndex < 0) continue;
        // nIndex counts through the whole list; with 5 rows a page, entry 12 would land in row 2.
        const int nRow = entry.nIndex % kRows;
        const std::u16string name = kvtmedia::ArrayText(entry.szName);
        CKVTListItem item(nRow, 0, name.c_str());
        item.nData = 0;
        int nCount = 0;
        // Asked again for each entry, because the rows added for the one before have changed the
        // count.
        pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
        // An entry whose earlier rows did not come lands in its own row.
        for (; nCount < nRow; ++nCount) {
            // With one row present and an entry for row 3, empty rows 1 and 2 are added first, and
            // the entry is then appended as row 3.
            CKVTListItem empty(nCount, 0, u"");
            empty.nData = 0;
            pList->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&empty), KVT_LISTITEM_SIZE);
        }
        // The count is now at least nRow: if equal, the row is new and is appended; if greater,
        // the row exists and is overwritten.
        pList->BaseMsgEx(nRow < nCount ? LSTCMD_SETITEM : LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item),
                         KVT_LISTITEM_SIZE);
        if (entry.bPlaying) {
            pList->BaseMsgEx(LSTCMD_BLINK, 1, 0);
            pList->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 0);
            pList->BaseMsgEx(LSTCMD_SETMARK, static_cast<WPARAM>(nRow), 0);
            m_nPlayIndex = entry.nIndex;
        } else if (m_nPlayIndex >= 0 && nRow == m_nPlayIndex % kRows) {
            // This row matches the playing entry's place on its page, but the entry here is not
            // reported as playing, so the mark is taken off.
            pList->BaseMsgEx(LSTCMD_SETMARK, static_cast<WPARAM>(-1), 0);
        }
        if (entry.nKind >= 1 && entry.nKind <= 4)
            pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(nRow), entry.nKind);
        ShowItemBk(nRow, SW_HIDE);
    }
    // Only now does the page count as current; the up and down keys, row taps and OnPlayIndex all
    // reckon from it.
    m_iPos = page.nPage >= 0 ? page.nPage : 0;
    kvtpage::SendCtrlCmd(*this, IDC_ARMPLAY_LISTSLIDER, SLDCMD_SETPOS, static_cast<WPARAM>(m_iPos), 0);
    OfferKeys();
}

void CKVTLocalMediaView::OnPlayIndex(LPARAM lIndex) {
    // LPARAM is wider than int on 64-bit systems, so the range is tested before the value is
    // narrowed.
    if (lIndex < INT32_MIN || lIndex > INT32_MAX) return;
    // Stored even if the entry is on another page, as OnListPage compares rows with it later.
    m_nPlayIndex = static_cast<int>(lIndex);
    const long long llFirst = static_cast<long long>(m_iPos) * kRows;
    if (lIndex < llFirst || lIndex >= llFirst + kRows) return;
    // Indexes before or after the shown page have already returned, so the remainder is the row on
    // this page.
    const WPARAM wRow = static_cast<WPARAM>(lIndex % kRows);
    kvtpage::WithCtrl(*this, IDC_ARMPLAY_LIST, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(LSTCMD_BLINK, 1, 0);
        c.BaseMsgEx(LSTCMD_SETSEL, wRow, 0);
        c.BaseMsgEx(LSTCMD_SETMARK, wRow, 0);
    });
}

// ---- Categories, media and texts

void CKVTLocalMediaView::UpdateArmPlayListState(const ARMLISTSTATE& state) {
    // OnMediaState passes m_listState itself, so both sides may be the same object; m_listState
    // must not be cleared before state has been read.
    m_listState = state;
    // The old value is needed below to notice the change from no files to some files.
    const bool bHadNoFiles = m_bNoFiles;
    m_bNoFiles = m_bListStateHeard && state.nFolders == 0 && state.nMusic == 0 && state.nVideo == 0 && state.nPictures == 0;
    if (MediumWithoutFiles()) ShowNothingToPlay();
    // Files again: the state and the times of the file to play.
    if (bHadNoFiles && !m_bNoFiles) {
        kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_STATE, m_nStateText);
        if (m_armPlay) m_armPlay->RequestInfo(WPARAM_ARMPLAY_PLAYINFO, 0);
    }
    // All category keys are released before the current one is pressed, so at most one stays down.
    for (UINT id : kCategories) kvtpage::SendCtrlCmd(*this, id, BTNCMD_KEEPPRESSED, 0, 0);
    OfferKeys();
    // Indexed by nCategory, 0 to 3, in an order that differs from kCategories; any other number
    // leaves no key pressed.
    static const UINT kCurrent[] = {IDC_ARMPLAY_MUSIC, IDC_ARMPLAY_VIDEO, IDC_ARMPLAY_PICTURES, IDC_ARMPLAY_FOLDERS};
    if (state.nCategory >= 0 && state.nCategory <= 3)
        kvtpage::SendCtrlCmd(*this, kCurrent[state.nCategory], BTNCMD_KEEPPRESSED, 1, 0);
    ShowTrackTexts();
}

void CKVTLocalMediaView::ShowTrackTexts() {
    const bool bNothing = m_playState.nPlayState == kNoDevice || m_bNoMedium;
    // The video lock hides the track texts as well, and the notices take over. Without a medium
    // both are gone, as there is nothing to lock.
    const bool bHidden = bNothing || m_byVideoLock;
    for (UINT id : {IDC_ARMPLAY_ARTIST, IDC_ARMPLAY_FILENAME, IDC_ARMPLAY_ALBUM}) kvtpage::ShowCtrl(*this, id, !bHidden);
    ShowVideoNotices(m_byVideoLock && !bNothing);
}

void CKVTLocalMediaView::ShowVideoNotices(bool bShow) {
    if (bShow) {
        kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_VIDEOBTN, kVideoBtnText);
        kvtpage::SetCtrlLanguageText(*this, IDC_ARMPLAY_VIDEONOTE, kVideoNoteText);
    } else {
        // Only the texts are emptied. The video button's control stays, so its area can still be
        // touched when OfferKeys enables it.
        kvtpage::SetCtrlWindowText(*this, IDC_ARMPLAY_VIDEOBTN, u"");
        kvtpage::SetCtrlWindowText(*this, IDC_ARMPLAY_VIDEONOTE, u"");
    }
}

void CKVTLocalMediaView::OnVideoLock(LPARAM lLock) {
    // Stored first, since both calls below read it.
    m_byVideoLock = lLock != 0;
    ShowTrackTexts();
    OfferKeys();
}

void CKVTLocalMediaView::OnMediaState(const ARMMEDIASTATE& state) {
    // Before SwitchSubPage has set a mode the report is dropped without being stored, so the same
    // report still counts as new afterwards. The comparison covers the whole record, byte for
    // byte.
    if (m_iSubStyle <= 0 || std::memcmp(&state, &m_mediaState, sizeof state) == 0) return;
    m_mediaState = state;
    switch (m_iSubStyle) {
    case 1:
    case 2:
        m_bNoMedium = (m_iSubStyle == 1 ? state.byMedia1 : state.byMedia2) == 0;
        if (m_bNoMedium) ShowNoMedium();
        break;
    default: m_bNoMedium = 0; break;
    }
    if (m_iSubStyle == 2) {
        // In mode 2 the flag is always taken back; a missing medium is still noticed there,
        // through byMedia2 in Blocked().
        m_bNoMedium = 0;
        // What counts is the number of bits set: a byMedia2 of 3 has two and brings in the media
        // button, a value of 4 has one and brings stop back.
        if (std::bitset<8>(state.byMedia2).count() > 1) ExchangeStripBtn(IDC_ARMPLAY_STOP, IDC_ARMPLAY_MEDIABTN);
        else ExchangeStripBtn(IDC_ARMPLAY_MEDIABTN, IDC_ARMPLAY_STOP);
    }
    // The counts have not changed, but the notices, keys and track texts built on them depend on
    // the new media state.
    UpdateArmPlayListState(m_listState);
}

void CKVTLocalMediaView::ShowTagLabel(UINT uCtrlID, const WCHAR* lpszText) {
    // A null text keeps both the old text and the label's visibility.
    if (!lpszText) return;
    SetKvtCtrlTextCh(GetCtrl(uCtrlID), kvtmedia::PointerText(lpszText).c_str());
    // The same conditions as in ShowTrackTexts, so a text that arrives during the video lock is
    // set but stays hidden.
    kvtpage::ShowCtrl(*this, uCtrlID, !(m_playState.nPlayState == kNoDevice || m_bNoMedium || m_byVideoLock));
}

void CKVTLocalMediaView::UpdateArmPlayFolder(const WCHAR* lpszText) {
    if (lpszText) SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_FOLDER), kvtmedia::PointerText(lpszText).c_str());
}

void CKVTLocalMediaView::UpdateArmPlayFileName(const WCHAR* lpszText) { ShowTagLabel(IDC_ARMPLAY_FILENAME, lpszText); }

void CKVTLocalMediaView::UpdateArmPlayAlbums(const WCHAR* lpszText) { ShowTagLabel(IDC_ARMPLAY_ALBUM, lpszText); }

void CKVTLocalMediaView::UpdateArmPlayArtist(const WCHAR* lpszText) { ShowTagLabel(IDC_ARMPLAY_ARTIST, lpszText); }

void CKVTLocalMediaView::UpdateArmPlaySects(const WCHAR* lpszText) {
    if (!lpszText) return;
    // Without a medium the text is emptied, while the label itself stays visible.
    SetKvtCtrlTextCh(GetCtrl(IDC_ARMPLAY_SECTS), m_bNoMedium ? u"" : kvtmedia::PointerText(lpszText).c_str());
}

void CKVTLocalMediaView::OnNumberInput(LPARAM lNumber) {
    const int nNumber = static_cast<int>(lNumber);
    // -1 ends the number input: the number is hidden and the track text comes back in its stead.
    if (nNumber == -1) {
        kvtpage::SetCtrlWindowText(*this, IDC_ARMPLAY_NUMBER, u"--");
        kvtpage::ShowCtrl(*this, IDC_ARMPLAY_NUMBER, false);
        kvtpage::ShowCtrl(*this, IDC_ARMPLAY_TRACK, true);
        return;
    }
    CKVTString number;
    // An input of 12 reads "  12-", and the track text is hidden for as long as it shows.
    number.Format(u"  %d-", nNumber);
    kvtpage::SetCtrlWindowText(*this, IDC_ARMPLAY_NUMBER, number);
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_NUMBER, true);
    kvtpage::ShowCtrl(*this, IDC_ARMPLAY_TRACK, false);
}
