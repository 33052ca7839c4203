#include "KVTDiscView.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "CtrlData.h"
#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTPageFiles.h"

using namespace disc;

namespace {

enum : UINT {
    kBackground = 832,
    kSourceLogo = 889,
    kLockGround = 899,
    kLockLabel = 900,
    kLockText = 901,
};
const kvtpage::PageFiles kFiles{PAGEID_DISC, u"DiscView.KSkin", DISC_LANGUAGE, u"DiscView.Xml"};

// The media type of an audio CD (its tracks fill the list) and the play
// state that shows the mode's picture ("Standby").
const int kMediaDvd = 1, kMediaAudioCd = 3, kStateStandby = 8;
// The repeat icon's first image (repeat 0-3) and the random icon's.
const int kRepeatFirstImage = 83, kRandomImage = 62;

// Items of the host's WM_KVTCOMMINFO the page reads.
const UINT kCommClearList = 13;

// The strip: four buttons a page on one row, or up to five down a column.
const int kStripX = 272, kStripY = kvtmedia::kStripTop, kStripW = 104, kStripH = kvtmedia::kStripHeight;
const int kStripPerPage = 4, kStripColumnMax = 5;
// The CD layout moves these controls left: as far as the information panel,
// which stays, keeps the track and play-state labels on it.
const UINT kCdShifted[] = {858, 859, 861, 862, 864, 865, 860, 863, 838, 839, 840, 857, 856, 833, 834};
const int kCdShift = 14;

const COLORREF kColourG = 0xE5E5E5;

// The source logo of a mode: DVD 6, VCD 8, CD 9.
int SourceLogoImage(UINT uMode) {
    static const int kLogoOfSource[] = {6, 9, 8};  // by the source's text: 0 DVD, 1 CD, 2 VCD
    int nSource = kvtmedia::DvdModeSourceText(static_cast<int>(uMode));
    return nSource >= 0 ? kLogoOfSource[nSource] : kNoImage;
}

}  // namespace

CKVTDiscView::CKVTDiscView() { kvtpage::SetPageFiles(*this, kFiles); }

CKVTDiscView::~CKVTDiscView() { UnbindParsers(); }

BOOL CKVTDiscView::InitPage() {
    CKVTDVDBasePage::InitPage();
    InitList();
    InitDVDLogo();
    UpdateTabPage(0);
    // The logo and the warnings stay hidden until the host reports the lock.
    OnVideoLock(false);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    if (m_dvdNew) m_dvdNew->RequestInfo(WPARAM_DVD_START, 0);
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    kvtpage::WithCtrl(*this, kLockText, [](IKVTCtrlBase& c) {
        c.SetTextFormat(DT_CENTER);
        c.BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    });
    return TRUE;
}

void CKVTDiscView::InitList() {
    InitSliderAndTime();
    kvtmedia::InitPlayList(*this, kList);
    // The row played is lit as a touched one is.
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_MARKLIKEFOCUS, 1, 0);
}

void CKVTDiscView::SwitchSubPageInMode(UINT uMode) {
    // Title and source logo of the mode's source: DVD, VCD or CD.
    int nSource = kvtmedia::DvdModeSourceText(static_cast<int>(uMode));
    if (nSource >= 0) {
        SetTitleText(DISC_LANGUAGE, nSource);
        kvtpage::SetCtrlImages(*this, kSourceLogo, {SourceLogoImage(uMode)});
    }
    m_uSubPageID = uMode;
    if (m_dvdNew) m_dvdNew->RequestInfo(WPARAM_DVD_PLAYSTATE, 0);

    // The strip: the DVD modes have the menu button (781) too.
    bool bDvd = uMode == 1 || uMode == 4;
    m_vecTabBtns.clear();
    m_nStripLaidOut = -1;
    for (UINT id : {785u, 781u, 782u, 786u, 777u, 778u, 779u, 791u, 780u, 783u}) {
        IKVTCtrlBase* pBtn = GetCtrl(id);
        if (!pBtn) continue;
        if (id == 781 && !bDvd) {
            pBtn->ShowWindow(SW_HIDE);
            continue;
        }
        if (id == 781) pBtn->ShowWindow(SW_SHOW);
        m_vecTabBtns.push_back(pBtn);
    }
    UpdateTabPage(0);
    ClearList();
}

void CKVTDiscView::UpdateTabPage(int nPage) {
    // A page below 0 is the first one.
    nPage = std::max(nPage, 0);
    m_byTabPage = static_cast<unsigned char>(nPage);
    m_nTabPages = 0;
    const int n = static_cast<int>(m_vecTabBtns.size());
    if (n == 0) return;
    m_nTabPages = n <= kStripColumnMax ? 1 : (n - 1) / kStripPerPage + 1;
    // The strip's buttons are placed here alone: laid out for this page, they stay.
    if (nPage == m_nStripLaidOut) return;
    m_nStripLaidOut = nPage;
    auto place = [](IKVTCtrlBase* pBtn, int x, int y) {
        pBtn->ShowWindow(SW_SHOW);
        pBtn->MoveWindow(x, y, kStripW, kStripH);
        pBtn->SetTextRect(x, y, kStripW, kStripH);
    };
    if (n <= kStripColumnMax) {
        for (int i = 0; i < n; ++i) place(m_vecTabBtns[i], kStripX, kStripY + kStripH * i);
        kvtpage::ShowCtrl(*this, kStripBack, false);
        kvtpage::ShowCtrl(*this, kStripNext, false);
        return;
    }
    // Not the last page: its four buttons; else the last four.
    bool bLast = static_cast<long long>(nPage) * kStripPerPage + kStripPerPage >= n;
    int nFirst = bLast ? n - kStripPerPage : nPage * kStripPerPage;
    for (IKVTCtrlBase* pBtn : m_vecTabBtns) pBtn->ShowWindow(SW_HIDE);
    for (int i = 0; i < kStripPerPage; ++i) place(m_vecTabBtns[nFirst + i], kStripX + kStripW * i, kStripY);
    kvtpage::ShowCtrl(*this, kStripBack, bLast);
    kvtpage::ShowCtrl(*this, kStripNext, !bLast);
}

LRESULT CKVTDiscView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: return PumpKey(wParam, lParam);
    case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
    case WM_VSCROLL:
        HostKeyClick();
        if ((wParam & 0xFF) == SB_THUMBPOSITION && HIWORD(wParam) == kListSlider) OnListSlider();
        break;
    case WM_LISTITEMCLICK:
        HostKeyClick();
        SendRowClick();
        break;
    default: break;
    }
    return 1;
}

void CKVTDiscView::OnCommand(UINT uCtrlID) {
    switch (uCtrlID) {
    case kStripBack:
    case kStripNext: {
        if (!m_dvdNew) return;
        int nNext = m_byTabPage < m_nTabPages - 1 ? m_byTabPage + 1 : 0;
        int nPage = uCtrlID == kStripBack ? 0 : nNext;
        m_dvdNew->SetTabPage(static_cast<UINT>(nPage));
        UpdateTabPage(nPage);
        break;
    }
    case kListBack: {
        int p = SliderPosition();
        if (p > 0) GoToListPage(p - 1);
        break;
    }
    case kListForward: {
        int p = SliderPosition(), nMin = 0, nMax = 0;
        kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin),
                             reinterpret_cast<LPARAM>(&nMax));
        if (p >= 0 && p < nMax) GoToListPage(p + 1);
        break;
    }
    default: break;
    }
}

void CKVTDiscView::GoToListPage(int nPage) {
    if (!m_dvdNew) return;
    ShowTrackRows(nPage);
    kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_SETPOS, static_cast<WPARAM>(nPage), 0);
    m_nListPage = nPage;
    m_dvdNew->RequestListPage(static_cast<UINT>(nPage));
}

void CKVTDiscView::OnListSlider() {
    int p = SliderPosition();
    if (!m_dvdNew || p < 0 || p == m_nListPage) return;
    m_nListPage = p;
    ShowTrackRows(p);
    m_dvdNew->RequestListPage(static_cast<UINT>(p));
}

void CKVTDiscView::SetListPages(int nEntries) {
    const int nLastPage = SetListRange(nEntries);
    if (m_nListPage > nLastPage) GoToListPage(nLastPage);
}

int CKVTDiscView::SliderPosition() {
    int p = -1;
    kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&p), 0);
    return p;
}

void CKVTDiscView::ShowTrackRows(int nPage) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (m_nMediaType != kMediaAudioCd || !pList) return;
    ClearList();
    m_nRowsPage = nPage;
    int c = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&c), 4);
    const long long llFirst = static_cast<long long>(nPage) * kvtmedia::kListRows;
    while (c < kvtmedia::kListRows && llFirst + c < m_nCdTracks) {
        CKVTString text;
        text.Format(u"Track %d", static_cast<int>(llFirst + c + 1));
        CKVTListItem item(c, 0, text);
        item.nData = 0;
        pList->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        int nAdded = c;
        pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&c), 4);
        if (c <= nAdded) break;  // the list took no row
        pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(item.nRow), 2);
    }
    MarkPlayedRow(m_nPlayedEntry);
}

void CKVTDiscView::MarkPlayed(LPARAM lIndex) {
    const int nIndex = lIndex >= 0 && lIndex <= INT32_MAX ? static_cast<int>(lIndex) : -1;
    const bool bAnother = nIndex != m_nPlayedEntry;
    m_nPlayedEntry = nIndex;
    const int nPage = nIndex >= 0 ? kvtmedia::DvdListPage(nIndex) : m_nListPage;
    if (bAnother && nPage != m_nListPage) GoToListPage(nPage);
    MarkPlayedRow(m_nPlayedEntry);
}


LRESULT CKVTDiscView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTDVDINFO) OnKVTDVDInfo(static_cast<UINT>(wParam), lParam);
    else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK) OnVideoLock(lParam != 0);
    else if (uMsg == WM_KVTCOMMINFO && wParam == kCommClearList && lParam == 1) ClearList();
    return 1;
}

void CKVTDiscView::ShowEntry(const DVDLISTITEM& entry) {
    ShowListEntry(entry);
    if (entry.bSelected) MarkPlayed(entry.nIndex);
}

void CKVTDiscView::OnVideoLock(bool bLocked) {
    kvtpage::ShowCtrl(*this, kSourceLogo, false);
    for (UINT id : {kLockGround, kLockLabel, kLockText}) kvtpage::ShowCtrl(*this, id, bLocked);
    SetVideoLock(bLocked);
}

void CKVTDiscView::OfferList(bool bOffered) {
    for (UINT id : {kList, kListSlider, kListBack, kListForward}) kvtpage::EnableCtrl(*this, id, bOffered);
}

LRESULT CKVTDiscView::OnKVTDVDInfo(UINT uCode, LPARAM lValue) {
    if (kvtmedia::DvdCodeHasRecord(uCode) && !lValue) return 0;
    switch (uCode) {
    case WPARAM_DVD_PLAYSTATE: UpdateDVDState(*reinterpret_cast<const DVDPLAYSTATE*>(lValue)); break;
    case WPARAM_DVD_MEDIATYPE: UpdateDVDMediaState(static_cast<int>(lValue), 0); break;
    case WPARAM_DVD_PLAYINFO: UpdatePlayInfo(*reinterpret_cast<const DVDPLAYINFO*>(lValue)); break;
    // The list of any medium but an audio CD (whose tracks the page lists
    // itself): the disc player's entries of the list page shown.
    case WPARAM_DVD_LISTCOUNT:
        if (m_nMediaType != kMediaAudioCd) {
            const auto& count = *reinterpret_cast<const DVDLISTCOUNT*>(lValue);
            SetListPages(count.nCount);
            MarkPlayed(count.nCurrent);
        }
        break;
    case WPARAM_DVD_LISTITEM:
        if (m_nMediaType != kMediaAudioCd) ShowEntry(*reinterpret_cast<const DVDLISTITEM*>(lValue));
        break;
    case WPARAM_DVD_HIGHLIGHT:
        if (m_nMediaType != kMediaAudioCd) MarkPlayed(lValue);
        break;
    case WPARAM_DVD_LISTPAGE:
        if (m_nMediaType != kMediaAudioCd) FollowListPage(lValue);
        break;
    case WPARAM_DVD_LISTSTATE: UpdateDVDListState(*reinterpret_cast<const DVDLISTSTATE*>(lValue)); break;
    case WPARAM_DVD_NOTE: kvtmedia::SetKvtCtrlTextCh(GetCtrl(kNoteLabel), reinterpret_cast<const WCHAR*>(lValue)); break;
    case WPARAM_DVD_FLAG32: m_nFlag32 = *reinterpret_cast<const int32_t*>(lValue); break;
    case WPARAM_DVD_TABPAGE: UpdateTabPage(static_cast<int>(std::clamp<LPARAM>(lValue, INT_MIN, INT_MAX))); break;
    default: break;
    }
    return 0;
}

void CKVTDiscView::UpdateDVDState(const DVDPLAYSTATE& state) {
    ShowPlayModeIcons(state, kRepeatFirstImage, kRandomImage);
    for (UINT id : {kStatePicture1, kStatePicture2, kStatePicture3}) kvtpage::ShowCtrl(*this, id, false);
    ShowPlayStateText(state);
    m_nPlayState = state.nState;
    OfferDiscKeys();
    if (state.nState == kStateNoDisc) {
        ClearDiscShown();
        // The next disc's tracks and information are shown anew, even if the same.
        m_nCdTracks = 0;
        m_nPlayedEntry = -1;
        m_bPlayInfoShown = false;
    }
    if (state.nState == kStateStandby) {
        static const UINT kStatePictures[] = {kStatePicture1, kStatePicture2, kStatePicture3};
        if (m_uSubPageID >= 1 && m_uSubPageID <= 3) kvtpage::ShowCtrl(*this, kStatePictures[m_uSubPageID - 1], true);
    }
}

void CKVTDiscView::UpdateDVDMediaState(int nMediaType, int) {
    const bool bNewMedium = nMediaType != m_nMediaType;
    m_nMediaType = nMediaType;
    if (nMediaType != kMediaAudioCd) m_nCdTracks = 0;
    if (nMediaType == kMediaAudioCd && !m_bCDLayout) {
        ChangeToCDUI(1);
        m_bCDLayout = 1;
    } else if (nMediaType != kMediaAudioCd && m_bCDLayout) {
        ChangeToCDUI(0);
        m_bCDLayout = 0;
    }
    ShowMediaType(nMediaType);
    OfferDiscKeys();
    // Another medium: the rows of the one before go. An audio CD's tracks
    // come with their count; any other medium's entries are the disc
    // player's, asked for the list page shown.
    if (!bNewMedium) return;
    ClearList();
    if (nMediaType != kMediaAudioCd && m_dvdNew) m_dvdNew->RequestListPage(static_cast<UINT>(m_nListPage));
}

void CKVTDiscView::ChangeToCDUI(int bCD) {
    for (UINT id : {kCategoryPictures, kCategoryVideo, kCategoryFolders, kCategoryMusic})
        kvtpage::ShowCtrl(*this, id, !bCD);
    // A control goes to its layout rectangle, shifted left in the CD layout:
    // the control (null when the page or its layout lacks it) and that rectangle.
    auto layoutRect = [this](UINT id, RECT& rc) -> IKVTCtrlBase* {
        IKVTCtrlBase* pCtrl = GetCtrl(id);
        stCtrlData data;
        if (!pCtrl || !GetCtrlXmlData(nullptr, id, data)) return nullptr;
        rc = data.rcCtrl;
        return pCtrl;
    };
    RECT rc;
    if (IKVTCtrlBase* pBk = layoutRect(kBackground, rc)) {
        pBk->LoadImage(m_szSkinPath, 1, 15);
        if (bCD) pBk->MoveWindow(0, rc.top, KVT_PAGE_WIDTH, rc.bottom - rc.top);
        else pBk->MoveWindow(&rc);
    }
    for (UINT id : kCdShifted) {
        IKVTCtrlBase* pCtrl = layoutRect(id, rc);
        if (!pCtrl) continue;
        int nShift = bCD ? kCdShift : 0;
        pCtrl->MoveWindow(rc.left - nShift, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    }
}

void CKVTDiscView::UpdatePlayInfo(const DVDPLAYINFO& info) {
    const int nTracks = m_nMediaType == kMediaAudioCd ? std::max(info.nTotal, 0) : 0;
    // A new count of tracks: the rows of the list page shown, so that the
    // list is not empty until the user pages it.
    const bool bNewCount = nTracks != m_nCdTracks;
    m_nCdTracks = nTracks;
    if (bNewCount && m_nMediaType == kMediaAudioCd) SetListPages(nTracks);
    if (bNewCount && nTracks > 0) ShowTrackRows(m_nListPage);
    // An audio CD's track played is the row of its number.
    if (m_nMediaType == kMediaAudioCd) MarkPlayed(info.nCurrent - 1LL);
    // The labels show the information and the caption; the same again changes neither.
    // A DVD plays chapters, any other medium tracks.
    std::u16string caption = GetLanguageFileText(nullptr, m_nMediaType == kMediaDvd ? kChapterText : kTrackText);
    if (m_bPlayInfoShown && std::memcmp(&info, &m_shownPlayInfo, sizeof info) == 0 && caption == m_shownTrackCaption)
        return;
    m_bPlayInfoShown = true;
    m_shownPlayInfo = info;
    m_shownTrackCaption = std::move(caption);
    const DVDTIME& total = info.tmTotal;
    CKVTString time;
    if (total.nHour || total.nMinute || total.nSecond)
        time.Format(u"%s %s", static_cast<const WCHAR*>(CheckTheTime(info.tmElapsed)),
                    static_cast<const WCHAR*>(CheckTheTime(total)));
    else
        time = CheckTheTime(info.tmElapsed);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTimeLabel), time);
    CKVTString track;
    const WCHAR* lpszCaption = m_shownTrackCaption.c_str();
    if (info.nTotal) track.Format(u"%s %d/%d", lpszCaption, info.nCurrent, info.nTotal);
    else track.Format(u"%s %d ", lpszCaption, info.nCurrent);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTrackLabel), track);
}

CKVTString CKVTDiscView::CheckTheTime(const DVDTIME& time) { return kvtmedia::CheckTheTime(time, u"--:--:--"); }

namespace {

using kvtpage::CtrlRow;

// A strip button that shows a text of its own: "Tahoma" 28 in the two colours.
CtrlRow TextBtn(UINT uID, UINT uKey, LPCWSTR lpszText) {
    return CtrlRow{uID, &CLSID_KVTButton, 0, 0, 0, 0, {11, 10}}.Key(uKey).FixedText(lpszText).Font(28).TextColours(
        {0x080808, 0xE5E5E5});
}
// A label of the information panel: "Tahoma" 24, 700 in colour G, on one line.
CtrlRow InfoLabel(UINT uID, int x, int y, int w, int h) {
    return CtrlRow{uID, &CLSID_KVTLable, x, y, w, h, {}}.Font(24, 700).Format(DT_SINGLELINE).TextColour(kColourG);
}
// A centred label of "Tahoma" 24, 700.
CtrlRow CentredLabel(UINT uID, int x, int y, int w, int h) {
    return CtrlRow{uID, &CLSID_KVTLable, x, y, w, h, {}}.Font(24, 700).Format(KVT_TEXT_CENTRED);
}
// A row at its place in the column down the left.
CtrlRow AtColumn(CtrlRow row, const kvtmedia::Place& place) {
    row.x = place.x;
    row.y = place.y;
    row.w = place.w;
    row.h = place.h;
    return row;
}
// The row's text format applies as given, not turned by the library's text direction.
CtrlRow OwnFormat(const CtrlRow& row) { return row.Cmd(CTRLCMD_USETEXTDIRECTION, 0, 0); }

// The controls the page makes when its layout gives none, in creation order.
const CtrlRow kMadeCtrls[] = {
    AtColumn(CtrlRow{907, &CLSID_KVTPicture, 0, 0, 0, 0, {7}}, kvtmedia::kColumnPanel),
    AtColumn(CtrlRow{908, &CLSID_KVTPicture, 0, 0, 0, 0, {31}}, kvtmedia::kColumnLines[0]),
    AtColumn(CtrlRow{909, &CLSID_KVTPicture, 0, 0, 0, 0, {32}}, kvtmedia::kColumnLines[1]),
    AtColumn(CtrlRow{910, &CLSID_KVTPicture, 0, 0, 0, 0, {33}}, kvtmedia::kColumnLines[2]),
    AtColumn(CtrlRow{911, &CLSID_KVTPicture, 0, 0, 0, 0, {34}}, kvtmedia::kColumnLines[3]),
    AtColumn(CtrlRow{912, &CLSID_KVTPicture, 0, 0, 0, 0, {35}}, kvtmedia::kColumnLines[4]),
    {kBackground, &CLSID_KVTPicture, 355, 112, 439, 302, {15}},
    {913, &CLSID_KVTPicture, 169, 112, 176, 302, {16}},
    CtrlRow{kSourceLogo, &CLSID_KVTPicture, 423, 182, 241, 150, {}}.Hidden(),  // the mode's logo, given when made
    CtrlRow{kLockLabel, &CLSID_KVTLable, 365, 122, 419, 50, {}}
        .Text(27)
        .Font(30, 800)
        .Format(KVT_TEXT_CENTRED)
        .Hidden(),
    CtrlRow{kLockText, &CLSID_KVTLable, 375, 180, 399, 166, {}}
        .Text(28)
        .Font(26, 800)
        .Format(DT_CENTER | DT_VCENTER)
        .TextMode(0)  // wraps
        .Hidden(),
    CtrlRow{819, &CLSID_KVTButton, 301, 81, 480, 336, {}}.HostKey(88),
    CtrlRow{855, &CLSID_KVTPicture, 0, 0, 800, 480, {15}}.Hidden(),
    CtrlRow{851, &CLSID_KVTPicture, 0, 0, 800, 480, {15}}.Hidden(),
    CtrlRow{852, &CLSID_KVTPicture, 0, 0, 800, 480, {15}}.Hidden(),
    CtrlRow{853, &CLSID_KVTPicture, 0, 0, 800, 480, {15}}.Hidden(),
    CtrlRow{854, &CLSID_KVTPicture, 0, 0, 800, 480, {15}}.Hidden(),
    AtColumn(CtrlRow{773, &CLSID_KVTButton, 0, 0, 0, 0, {48, 47}}.Key(5), kvtmedia::kColumnKeys[2]),
    AtColumn(CtrlRow{774, &CLSID_KVTButton, 0, 0, 0, 0, {78, 77}}.Key(6), kvtmedia::kColumnKeys[3]),
    AtColumn(CtrlRow{769, &CLSID_KVTButton, 0, 0, 0, 0, {19, 18}}.Key(1), kvtmedia::kColumnKeys[0]),
    AtColumn(CtrlRow{775, &CLSID_KVTButton, 0, 0, 0, 0, {68, 67}}.Key(7), kvtmedia::kColumnKeys[1]),
    AtColumn(CtrlRow{771, &CLSID_KVTButton, 0, 0, 0, 0, {38, 37}}.Key(3), kvtmedia::kColumnKeys[5]),
    AtColumn(CtrlRow{772, &CLSID_KVTButton, 0, 0, 0, 0, {29, 28}}.Key(4), kvtmedia::kColumnKeys[4]),
    CtrlRow{816, &CLSID_KVTButton, 168, kStripY, kStripW, kStripH, {57, 56}}.HostKey(68),
    CtrlRow{785, &CLSID_KVTButton, 170, kStripY, 0, 0, {41, 40}}.Key(17),
    CtrlRow{781, &CLSID_KVTButton, 0, 0, 0, 0, {14, 13}}.Key(13),
    TextBtn(782, 14, u"JPEG"),
    TextBtn(786, 18, u"TITLE"),
    TextBtn(777, 9, u"SUB.T"),
    CtrlRow{778, &CLSID_KVTButton, 168, kStripY, 106, kStripH, {51, 50}}.Key(10),
    CtrlRow{779, &CLSID_KVTButton, 378, kStripY, kStripW, kStripH, {81, 80}}.Key(11),
    CtrlRow{791, &CLSID_KVTButton, 274, kStripY, kStripW, kStripH, {60, 59}}.Key(23),
    CtrlRow{780, &CLSID_KVTButton, 482, kStripY, kStripW, kStripH, {22, 21}}.Key(12),
    CtrlRow{818, &CLSID_KVTButton, 0, 0, 0, 0, {75, 74}}.HostKey(67),
    CtrlRow{784, &CLSID_KVTButton, 0, 0, 0, 0, {11, 10}}.Key(16),
    CtrlRow{783, &CLSID_KVTButton, 159, 338, kStripW, kStripH, {54, 53}}.Key(15),
    {kStripBack, &CLSID_KVTButton, 688, kStripY, 106, kStripH, {44, 43}},
    {kStripNext, &CLSID_KVTButton, 688, kStripY, 106, kStripH, {72, 71}},
    InfoLabel(kMediaLabel, 191, 133, 160, 20),
    OwnFormat(InfoLabel(kTrackLabel, 191, 191, 160, 50)).TextMode(0),
    OwnFormat(InfoLabel(kTimeLabel, 192, 306, 145, 50)).TextMode(0),
    OwnFormat(InfoLabel(kStateLabel, 192, 248, 160, 30)),
    OwnFormat(InfoLabel(kNoteLabel, 189, 155, 156, 22)).Font(18, 500),
    CentredLabel(843, 0, 0, 0, 0),
    OwnFormat(CentredLabel(836, 300, 450, 75, 20)),
    OwnFormat(CentredLabel(837, 380, 450, 75, 20)),
    OwnFormat(CentredLabel(838, 460, 450, 75, 20)),
    OwnFormat(CentredLabel(839, 540, 450, 75, 20)),
    OwnFormat(CentredLabel(840, 620, 450, 75, 20)),
    OwnFormat(CentredLabel(841, 700, 450, 75, 20)),
    OwnFormat(CentredLabel(866, 660, 65, 80, 40)),
};

}  // namespace

BOOL CKVTDiscView::CreateCtrls() {
    for (CtrlRow row : kMadeCtrls) {
        if (row.uID == kSourceLogo) row.images = {SourceLogoImage(m_uSubPageID)};
        kvtpage::MakeCtrl(*this, row);
    }
    return TRUE;
}
