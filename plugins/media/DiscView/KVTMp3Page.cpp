/*
 * Turns the disc parser's reports into what the page's controls show, and the user's input into
 * requests and commands. Reports enter at WindowProc and go on to OnKVTDVDInfo, which hands each
 * code to the handler for its part of the page; keys, arrows, slider releases and row clicks enter
 * at DefWindowProcW. InitPage has to run before SwitchSubPageInMode, because it fills the button
 * strip that the mode switch lays out. The handlers share the remembered played entry, the row
 * kinds, the track numbers and the play state, so a language change or a later report can redraw
 * from them. A report may arrive twice, so a handler has to give the same result when run again.
 */
#include "KVTMp3Page.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTPageFiles.h"
#include "KVTRect.h"

using namespace disc;

// Starts at 1, so the strip is built with the virtual disc's button until a function report clears
// the bit.
int CKVTMp3Page::m_bDvdVirt = 1;

namespace {

enum : UINT {
    kStripSizer = 769,  // its client size is every strip button's
    kMenuBtn = 781,     // the virtual disc's button
    kSecondStripBtn = 779,
    kTotalTime = 903,
    kElapsedTime = 905,
    kCategoryLabel = 906,
    kFirstTextLabel = 836,  // codes 5-12: labels 836-843
    kLastTextLabel = 843,
};
const int kStripX = 169, kStripY = kvtmedia::kStripTop;
const int kListScrollWidth = 65;  // the list's column leaves room for its scroll bar
const int kFirstCategoryText = 34;  // category 0-3: texts 34-37
// Row data for the entry played, one above the file kinds 1 to 4. It overwrites the row's own kind
// in the list control, which is why m_nRowKind keeps a copy.
const int kPlayingKind = 5;
const UINT kCardMode = 5, kUsbMode = 6;  // the sub pages of the card's and a stick's files

const kvtpage::PageFiles kFiles{PAGEID_DISC, u"Mp3Page.KSkin", DISC_LANGUAGE, u"Mp3Page.Xml"};

// The strip page shown, shared by every MP3 page of the plug-in, and the
// play-information updates since a seek that left the progress slider alone.
int g_nBtnPage = 0;
int g_nSeekHold = 0;

}  // namespace

CKVTMp3Page::CKVTMp3Page() { kvtpage::SetPageFiles(*this, kFiles); }

// Gives up the parser registrations while the page still exists, so that no later report is
// delivered to a destroyed object.
CKVTMp3Page::~CKVTMp3Page() { UnbindParsers(); }

BOOL CKVTMp3Page::CreateCtrls() { return TRUE; }

BOOL CKVTMp3Page::InitPage() {
    CKVTDVDBasePage::InitPage();
    // The answer arrives in WindowProc and sets m_bDvdVirt, which InitCtrlBtns reads when InitList
    // builds the strip. An answer that comes before then is harmless: MoveVectBtns copes with an
    // empty vector.
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    InitList();
    InitDVDLogo();
    return TRUE;
}

void CKVTMp3Page::InitList() {
    InitSliderAndTime();
    kvtpage::EnableCtrl(*this, kListSlider, false);
    kvtpage::WithCtrl(*this, kList, [](IKVTCtrlBase& c) {
        RECT rc = {};
        c.GetWindowRect(&rc);
        // The column is the list's width less 65, so a list 365 wide gets a column of 300.
        KVTLISTCOLUMN column{0, rc.right - rc.left - kListScrollWidth, KVT_TEXT_LEFT};
        c.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        c.BaseMsgEx(LSTCMD_BLINK, 0, 0);
        c.BaseMsgEx(LSTCMD_MARQUEE, 1, 0);
        c.BaseMsgEx(LSTCMD_DRAG, 0, 0);
    });
    if (GetCtrl(kListBack)) SetPageCtrlKeyID(kListBack, 24, false);
    if (GetCtrl(kListForward)) SetPageCtrlKeyID(kListForward, 25, false);
    InitCtrlBtns();
}

// The mode is stored and the list emptied before the start request goes out. UpdatePlayInfo
// compares m_uSubPageID with the card and stick modes, and rows that come afterwards must not be
// wiped by a late ClearList. A mode without a source text leaves the title as it was.
void CKVTMp3Page::SwitchSubPageInMode(UINT uMode) {
    MoveVectBtns(0);
    int nSource = kvtmedia::DvdModeSourceText(static_cast<int>(uMode));
    if (nSource >= 0) SetTitleText(DISC_LANGUAGE, nSource);
    m_uSubPageID = uMode;
    ClearList();
    if (m_dvdNew) m_dvdNew->RequestInfo(WPARAM_DVD_START, 0);
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
}

BOOL CKVTMp3Page::InitLanguage() {
    ShowStateText();
    m_strTrackLabel = GetLanguageFileText(nullptr, kTrackText).c_str();
    ShowTrack();
    const UINT kCategories[] = {kCategoryFolders, kCategoryMusic, kCategoryVideo, kCategoryPictures};
    for (size_t i = 0; i < std::size(kCategories); ++i)
        kvtpage::SetCtrlLanguageText(*this, kCategories[i], kvtmedia::kCategoryBtnTexts[i]);
    // The category is not kept anywhere in the page, so its label can only be put into the new
    // language by asking for the category again and letting OnCategory write it.
    if (m_dvdNew) m_dvdNew->RequestInfo(WPARAM_DVD_CATEGORY, 0);
    return TRUE;
}

void CKVTMp3Page::ShowStateText() {
    kvtpage::SetCtrlLanguageText(*this, kStateLabel, m_bNothingToPlay ? kvtmedia::kNothingToPlayText : m_nStateText);
}

// With a total the label reads like "Track 3/12"; with a current number but no total, like "Track
// 7 "; with neither it is a single space. It works from stored numbers, so InitLanguage can call
// it without a new report.
void CKVTMp3Page::ShowTrack() {
    CKVTString text;
    if (m_nTrackTotal) text.Format(u"%s %d/%d", static_cast<const WCHAR*>(m_strTrackLabel), m_nTrackCurrent, m_nTrackTotal);
    else if (m_nTrackCurrent) text.Format(u"%s %d ", static_cast<const WCHAR*>(m_strTrackLabel), m_nTrackCurrent);
    else text = u" ";
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTrackLabel), text);
}

void CKVTMp3Page::InitCtrlBtns() {
    m_vecBtns.clear();
    // Only the width and height of this rectangle are used later; the position of each button
    // comes from kStripX and kStripY.
    if (IKVTCtrlBase* pSizer = GetCtrl(kStripSizer)) pSizer->GetClientRect(&m_rcBtn);
    else SetRectXYWH(&m_rcBtn, 0, 397, 100, 83);
    // Twelve entries either way: without the virtual disc 779 twice.
    for (UINT id : {816u, 773u, 769u, 774u, 791u, 779u, 778u}) AddCtrlInVect(id);
    // The second 779 stands at index 7 and the first at index 5. With all controls present they
    // fall on different strip pages, so the one control never has to be in two places at once.
    if (!m_bDvdVirt) AddCtrlInVect(kSecondStripBtn);
    for (UINT id : {775u, 772u, 771u}) AddCtrlInVect(id);
    if (m_bDvdVirt) AddCtrlInVect(kMenuBtn);
    else kvtpage::ShowCtrl(*this, kMenuBtn, false);
    AddCtrlInVect(783);
    MoveVectBtns(0);
}

// A control the layout lacks is skipped, so the vector holds no null pointers and MoveVectBtns can
// use its entries unchecked. The pointers are borrowed; no reference is taken here.
void CKVTMp3Page::AddCtrlInVect(UINT uCtrlID) {
    if (IKVTCtrlBase* pBtn = GetCtrl(uCtrlID)) m_vecBtns.push_back(pBtn);
}

// Direction 0 goes one page back, or just lays the strip out again on page 0, which is why set-up
// code calls it too; direction 1 goes one page on. Up to seven entries fit on one page without
// arrows, and from eight on the arrows show and a page holds six. Twelve entries give (12 - 1) / 7
// = 1 as the last page, so pages 0 and 1.
void CKVTMp3Page::MoveVectBtns(int nDirection) {
    const int n = static_cast<int>(m_vecBtns.size());
    const int nLastPage = n > 0 ? (n - 1) / 7 : 0;
    if (nDirection == 0 && g_nBtnPage > 0) --g_nBtnPage;
    if (nDirection == 1) {
        if (g_nBtnPage >= nLastPage) return;
        ++g_nBtnPage;
    }
    int nPer = 7;
    if (n < 8) {
        kvtpage::ShowCtrl(*this, kStripBack, false);
        kvtpage::ShowCtrl(*this, kStripNext, false);
    } else {
        nPer = 6;
        if (g_nBtnPage == 0) {
            kvtpage::ShowCtrl(*this, kStripBack, false);
            kvtpage::ShowCtrl(*this, kStripNext, true);
        } else if (g_nBtnPage >= nLastPage) {
            kvtpage::ShowCtrl(*this, kStripBack, true);
            kvtpage::ShowCtrl(*this, kStripNext, false);
        }
    }
    // All are hidden before any is shown. Hiding and showing in one pass would let the second
    // entry of a control listed twice hide the button just placed.
    for (IKVTCtrlBase* pBtn : m_vecBtns) pBtn->ShowWindow(SW_HIDE);
    // The page's entries; a short last page is filled with the last ones.
    const int w = m_rcBtn.right - m_rcBtn.left, h = m_rcBtn.bottom - m_rcBtn.top;
    const long long llFirst = static_cast<long long>(g_nBtnPage) * nPer;
    int nShown = 0;
    for (int j = 0; j < n && nShown < nPer; ++j) {
        bool bOnPage = j >= llFirst && j < llFirst + nPer;
        // Entries before the page are skipped unless they are among the last nPer. With eight
        // entries, page 1 starts at 6 and owns only 6 and 7, so 2 to 7 are shown and the row is
        // full.
        if (!bOnPage && j < n - nPer) continue;
        m_vecBtns[j]->ShowWindow(SW_SHOW);
        m_vecBtns[j]->MoveWindow(kStripX + w * nShown, kStripY, w, h);
        ++nShown;
    }
}

LRESULT CKVTMp3Page::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: return PumpKey(wParam, lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == kStripBack) MoveVectBtns(0);
        else if (LOWORD(wParam) == kStripNext) MoveVectBtns(1);
        break;
    case WM_HSCROLL:
        // Only the release of the slider seeks; positions passed during a drag send nothing to the
        // player.
        if (HIWORD(wParam) == kProgress && LOWORD(wParam) == SB_THUMBPOSITION) OnSeek();
        break;
    case WM_LISTITEMCLICK:
        SendRowClick();
        HostKeyClick();
        break;
    default: break;
    }
    return 1;
}

void CKVTMp3Page::OnSeek() {
    // Stays -1 when the slider is missing or gives no position, and then no seek is sent. The
    // position is in seconds, because UpdatePlayInfo sets the range to the total time in seconds.
    int s = -1;
    kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&s), 0);
    if (s < 0 || !m_dvdNew) return;
    DVDTIME time = kvtmedia::TimeOfSeconds(s);
    m_dvdNew->SendData(DVDCMD_SEEK, reinterpret_cast<WPARAM>(&time), 0);
    m_bFollowTime = 0;
    // The first update after the seek counts, even if it repeats the last one.
    m_bLastPlayInfo = false;
}

LRESULT CKVTMp3Page::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTDVDINFO) {
        OnKVTDVDInfo(static_cast<UINT>(wParam), lParam);
    } else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_FUNCINFO && lParam) {
        // Bit 0 of byte 1: the virtual disc is there.
        m_bDvdVirt = reinterpret_cast<const BYTE*>(lParam)[1] & 1;
        // This lays out the buttons already collected, at most one page back; m_vecBtns itself is
        // filled only in InitCtrlBtns.
        MoveVectBtns(0);
    }
    return 1;
}

// For some codes lValue points to a record or text, for others, such as media type, highlight or
// category, it is the number itself. The first check drops a null pointer before anything reads
// through it. Records are used during the call only, and what must last is copied.
LRESULT CKVTMp3Page::OnKVTDVDInfo(UINT uCode, LPARAM lValue) {
    if (kvtmedia::DvdCodeHasRecord(uCode) && !lValue) return 0;
    if (uCode >= WPARAM_DVD_FOLDER && uCode <= WPARAM_DVD_YEAR) {
        // The label follows from the code's distance to the first one: code 7 gives 836 + 2 = 838.
        kvtmedia::SetKvtCtrlTextCh(GetCtrl(kFirstTextLabel + (uCode - WPARAM_DVD_FOLDER)),
                                   reinterpret_cast<const WCHAR*>(lValue));
        return 0;
    }
    switch (uCode) {
    case WPARAM_DVD_PLAYSTATE: UpdateDVDState(*reinterpret_cast<const DVDPLAYSTATE*>(lValue)); break;
    case WPARAM_DVD_MEDIATYPE:
        m_nMediaType = static_cast<int>(lValue);
        ShowMediaType(m_nMediaType);
        OfferDiscKeys();
        break;
    case WPARAM_DVD_PLAYINFO: UpdatePlayInfo(*reinterpret_cast<const DVDPLAYINFO*>(lValue)); break;
    case WPARAM_DVD_LISTCOUNT: OnListCount(*reinterpret_cast<const DVDLISTCOUNT*>(lValue)); break;
    case WPARAM_DVD_LISTITEM: OnListItem(*reinterpret_cast<const DVDLISTITEM*>(lValue)); break;
    case WPARAM_DVD_PLAYINDEX: OnPlayIndex(lValue); break;
    case WPARAM_DVD_LISTSTATE: UpdateDVDListState(*reinterpret_cast<const DVDLISTSTATE*>(lValue)); break;
    case WPARAM_DVD_LISTPAGE: FollowListPage(lValue); break;
    case WPARAM_DVD_HIGHLIGHT: OnHighlight(lValue); break;
    case WPARAM_DVD_CATEGORY: OnCategory(lValue); break;
    case WPARAM_DVD_FLAG32: m_nFlag32 = *reinterpret_cast<const int32_t*>(lValue); break;
    default: break;
    }
    return 0;
}

// The order matters: the old disc is cleared before the state text is written, and the play state
// is stored before the keys are offered. The text remembered for a language change is 12 plus the
// state, so state 1 gives text 13; states 3, 4, 10 and those outside the table leave the
// remembered one unchanged.
void CKVTMp3Page::UpdateDVDState(const DVDPLAYSTATE& state) {
    ShowPlayModeIcons(state, 102, 77);
    // Per state: the list emptied before (8, 10) or after (0) the text, the
    // playing row's animation on (1), off (0) or left (-1).
    struct Effect {
        bool bClearBefore, bClearAfter;
        int nBlink;
    };
    static const Effect kEffects[] = {
        {false, true, 0},  {false, false, 1}, {false, false, 0}, {false, false, 1}, {false, false, 1},
        {false, false, 0}, {false, false, 0}, {false, false, 0}, {true, false, 0},  {false, false, 0},
        {true, false, -1},
    };
    const int nStates = static_cast<int>(std::size(kEffects));
    // A state outside 0 to 10 clears nothing and leaves the animation as it is.
    const Effect effect = state.nState >= 0 && state.nState < nStates ? kEffects[state.nState] : Effect{false, false, -1};
    if (effect.bClearBefore) ClearList();
    if (state.nState == kStateNoDisc) {
        ClearNoDisc();
        // Reset here so that the check further down does not replace the no-disc text with the
        // nothing-to-play one.
        m_bNothingToPlay = false;
    }
    ShowPlayStateText(state);
    m_nPlayState = state.nState;
    // ShowPlayStateText has just written the player's state, so the nothing-to-play text must be
    // put back over it.
    if (m_bNothingToPlay) ShowStateText();
    OfferDiscKeys();
    if (effect.bClearAfter) ClearList();
    if (effect.nBlink >= 0) kvtpage::SendCtrlCmd(*this, kList, LSTCMD_BLINK, static_cast<WPARAM>(effect.nBlink), 0);
    // The label's text to show again when the language changes.
    if ((state.nState >= 0 && state.nState <= 2) || (state.nState >= 5 && state.nState <= 9))
        m_nStateText = 12 + state.nState;
}

void CKVTMp3Page::ClearNoDisc() {
    ClearDiscShown();
    kvtpage::SetCtrlWindowText(*this, kTotalTime, u"");
    kvtpage::SetCtrlWindowText(*this, kElapsedTime, u"");
    for (UINT id = kFirstTextLabel; id <= kLastTextLabel; ++id) kvtpage::SetCtrlWindowText(*this, id, u"");
    kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOSNOW, 0, 0);
    // Without this, a language change would bring the old disc's numbers back through ShowTrack.
    // Dropping the last play information as well makes the next report count as new, even if it
    // equals the old disc's.
    m_nTrackCurrent = m_nTrackTotal = 0;
    m_bLastPlayInfo = false;
}

// Labels and track are written on every report, repeated or not; only the slider's hold count and
// position depend on the report being new.
void CKVTMp3Page::UpdatePlayInfo(const DVDPLAYINFO& info) {
    const DVDTIME &total = info.tmTotal, &elapsed = info.tmElapsed;
    CKVTString time;
    if (total.nHour || total.nMinute || total.nSecond)
        time.Format(u"%s/%s", static_cast<const WCHAR*>(CheckTheTime(elapsed)),
                    static_cast<const WCHAR*>(CheckTheTime(total)));
    else
        time = CheckTheTime(elapsed);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTimeLabel), time);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTotalTime), CheckTheTime(total));
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kElapsedTime), CheckTheTime(elapsed));

    // The page hears each report twice, forwarded by the container and through
    // its own registration: the same information again is no new update.
    const bool bRepeat = m_bLastPlayInfo && std::memcmp(&info, &m_lastPlayInfo, sizeof info) == 0;
    m_lastPlayInfo = info;
    m_bLastPlayInfo = true;

    // The progress slider, in seconds; a time beyond the int range is none.
    const long long llTotal = kvtmedia::TimeSeconds(total), llElapsed = kvtmedia::TimeSeconds(elapsed);
    // Without a usable total the slider is left alone: a total of 0 with 62 seconds elapsed fails
    // the last test.
    if (kvtmedia::SecondsInRange(llTotal) && kvtmedia::SecondsInRange(llElapsed) && llTotal >= 0 &&
        llElapsed <= llTotal) {
        kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETRANGE, 0, static_cast<LPARAM>(llTotal));
        // After a seek with the count at 0, the first new report makes it 1, the second makes it 2
        // and turns following on again, and the third takes the other branch, resets the count and
        // moves the slider. A repeated report neither counts nor moves it, otherwise double
        // delivery would use up the hold after one real update.
        if (!m_bFollowTime && g_nSeekHold < 2) {
            // Left where the user put it for two updates after a seek.
            if (!bRepeat && ++g_nSeekHold == 2) m_bFollowTime = 1;
        } else if (!bRepeat) {
            g_nSeekHold = 0;
            kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOSNOW, static_cast<WPARAM>(llElapsed), 0);
        }
    }

    m_nTrackCurrent = info.nCurrent;
    m_nTrackTotal = info.nTotal;
    ShowTrack();
    const bool bSource = m_uSubPageID == kCardMode || m_uSubPageID == kUsbMode;
    // Only the card and stick modes can report nothing to play, and not while there is no disc,
    // whose own text has to stay.
    const bool bNothing = bSource && info.nTotal == 0 && m_nPlayState != kStateNoDisc;
    if (bNothing != m_bNothingToPlay) {
        m_bNothingToPlay = bNothing;
        if (m_nPlayState != kStateNoDisc) ShowStateText();
        OfferDiscKeys();
    }
}

void CKVTMp3Page::OnListCount(const DVDLISTCOUNT& count) { SetListRange(count.nCount); }

void CKVTMp3Page::OnListItem(const DVDLISTITEM& entry) {
    const int nRow = ShowListEntry(entry);
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (nRow < 0 || !pList) return;
    int nCount = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    // The row must exist in the control before it is marked or given data.
    if (nRow >= nCount) return;
    if (entry.bSelected) {
        pList->BaseMsgEx(LSTCMD_BLINK, 0, 0);
        MarkPlayedRow(entry.nIndex);
        m_nSelIndex = entry.nIndex;
    } else if (nRow == m_nSelIndex % kvtmedia::kListRows) {
        // The marked row now holds an entry that is not played, as when the list has paged. With
        // entry 8 remembered, 8 % 6 is row 2, so an unselected entry 14 arriving in row 2 removes
        // the mark. Afterwards -1 matches no row.
        MarkPlayedRow(-1);
        m_nSelIndex = -1;
    }
    if (int nKind = kvtmedia::DvdFileRowKind(entry.nFileType)) {
        pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(nRow), nKind);
        // Kept apart from the control's data so that OnHighlight can give the row its own icon
        // back once another entry plays. An unknown file type gives 0 and leaves both as they
        // were.
        m_nRowKind[nRow] = nKind;
    }
    if (entry.bSelected) {
        // Runs after the row's kind is stored, since the images for the played row depend on that
        // kind.
        LoadListImages(m_nRowKind[nRow]);
        pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(nRow), kPlayingKind);
    }
}

void CKVTMp3Page::OnHighlight(LPARAM lIndex) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (lIndex < 0 || lIndex > INT32_MAX || !pList) return;
    int nCount = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    // Every shown row gets its own kind back first. This removes the playing kind from the old
    // row, and it also means the kind read further down is the file's and not 5.
    for (int i = 0; i < std::min(nCount, kvtmedia::kListRows); ++i)
        pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(i), m_nRowKind[i]);
    // Remembered even when the entry is on another list page, so the early return below does not
    // lose it.
    m_nSelIndex = static_cast<int>(lIndex);
    // The entry played lies on another list page than the rows shown: no
    // row is it.
    const int nRow = MarkPlayedRow(m_nSelIndex);
    if (nRow < 0) return;
    int nKind = -1;
    pList->BaseMsgEx(LSTCMD_GETDATA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&nKind));
    pList->BaseMsgEx(LSTCMD_BLINK, 0, 0);
    LoadListImages(nKind);
    pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(nRow), kPlayingKind);
}

void CKVTMp3Page::LoadListImages(int nKind) {
    static const int kKindImages[] = {33, 49, 85, 7};  // folder, audio, video, picture
    // The bounds protect the table lookup. Any other kind, including the -1 left by a failed read,
    // keeps the images already loaded.
    if (nKind < 1 || nKind > 4) return;
    // Only the last image varies with the kind: kind 2 puts 49 there.
    kvtpage::SetCtrlImages(*this, kList, {kNoImage, 42, 43, 43, kNoImage, 33, 50, 86, 8, kKindImages[nKind - 1]});
}

void CKVTMp3Page::OnPlayIndex(LPARAM lIndex) {
    if (lIndex < 0 || lIndex > INT32_MAX || !GetCtrl(kList)) return;
    // On list page 2 the rows are entries 12 to 17: index 14 selects a row, while index 3 gives
    // -1, so no row of this page is selected for it.
    const long long llFirst = static_cast<long long>(m_nListPage) * kvtmedia::kListRows;
    bool bShown = lIndex >= llFirst && lIndex < llFirst + kvtmedia::kListRows;
    int nRow = bShown ? kvtmedia::DvdListRow(static_cast<int>(lIndex)) : -1;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 0);
}

// Category 2 shows text 34 + 2 = 36; a value outside 0 to 3 empties the label, so no earlier
// category is left standing.
void CKVTMp3Page::OnCategory(LPARAM lCategory) {
    if (lCategory >= 0 && lCategory <= 3)
        kvtpage::SetCtrlLanguageText(*this, kCategoryLabel, kFirstCategoryText + static_cast<int>(lCategory));
    else
        kvtpage::SetCtrlWindowText(*this, kCategoryLabel, u"");
}

CKVTString CKVTMp3Page::CheckTheTime(const DVDTIME& time) { return kvtmedia::CheckTheTime(time, u"00:00:00"); }
