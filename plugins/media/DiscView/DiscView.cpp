#include "DiscView.h"

#include <cstdint>
#include <new>

#include "KVTDiscView.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTMediaText.h"
#include "KVTMp3Page.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

const kvtpage::KeyOps<IKVTDvdNew> kDiscKeys{&IKVTDvdNew::OnKeyDown, &IKVTDvdNew::OnKeyHold, &IKVTDvdNew::OnKeyUp};
const kvtpage::KeyOps<IKVTSetAudio> kAudioKeys{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                               &IKVTSetAudio::OnKeyUp};

CKVTPage* MakeModePage(UINT uMode) {
    CKVTPage* pPage = nullptr;
    if (uMode >= 1 && uMode <= 3) pPage = new (std::nothrow) CKVTDiscView();
    else if (uMode >= 4 && uMode <= 6) pPage = new (std::nothrow) CKVTMp3Page();
    if (pPage) pPage->m_uSubPageID = uMode;
    return pPage;
}

// Plug-in wide: the container the host holds, and the sub page of the mode
// shown with the lock that makes forwarding and closing exclusive.
CKVTContainerPage<CKVTDVDBasePage> s_container;
CKVTHandOver s_handed(s_container);

// What a disc key needs to do anything: a medium in (playing, paused or
// stopped); a disc, in or out of the drive (the keys that take it back in);
// the drive's own disc (its eject: a card or stick is taken out by hand);
// a medium that shows a picture (a DVD's or VCD's subtitles, audio tracks,
// angles, search, zoom, slow play, titles; a medium of pictures or video
// files) while video may show; a medium of pictures (its slide show) while
// video may show.
enum class Needs { Medium, Disc, DriveDisc, Picture, Pictures };
const struct {
    UINT uCtrlID;
    Needs needs;
} kDiscKeyNeeds[] = {
    {769, Needs::Disc},    {771, Needs::DriveDisc}, {772, Needs::Medium},   {773, Needs::Medium},
    {774, Needs::Medium},  {775, Needs::Medium},    {783, Needs::Medium},   {777, Needs::Picture},
    {778, Needs::Picture}, {779, Needs::Picture},   {780, Needs::Picture},  {782, Needs::Pictures},
    {785, Needs::Picture}, {786, Needs::Picture},   {791, Needs::Picture},
    // The MP3 page's progress bar and its list's page keys (the DVD page
    // offers its list's keys itself, where the video lies).
    {disc::kProgress, Needs::Medium}, {disc::kListBack, Needs::Medium}, {disc::kListForward, Needs::Medium},
};
const int kStateEjected = 6;
// The category buttons in the order of the list state's counts.
const UINT kCategoryBtns[] = {disc::kCategoryFolders, disc::kCategoryMusic, disc::kCategoryVideo,
                              disc::kCategoryPictures};

// Media types that show a picture: DVD, VCD, picture CD, pictures, video
// files (0: none reported yet).
bool ShowsPicture(int nMediaType) {
    return nMediaType == 0 || nMediaType == 1 || nMediaType == 2 || (nMediaType >= 7 && nMediaType <= 9);
}
// Media types of pictures: picture CD, pictures (0: none reported yet).
bool HoldsPictures(int nMediaType) { return nMediaType == 0 || nMediaType == 7 || nMediaType == 8; }

// The container's files; each sub page names its own.
const kvtpage::PageFiles kFiles{PAGEID_DISC, nullptr, DISC_LANGUAGE, nullptr};

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_DISC)

CKVTDVDBasePage::CKVTDVDBasePage() : CKVTRootPage(s_handed) { kvtpage::SetPageFiles(*this, kFiles); }

CKVTDVDBasePage::~CKVTDVDBasePage() { UnbindParsers(); }

void CKVTDVDBasePage::UnbindParsers() {
    m_dvdNew.Unbind();
    m_setAudio.Unbind();
}

BOOL CKVTDVDBasePage::InitPage() {
    if (!m_dvdNew) {
        m_dvdNew.Bind(this, KVT_DVDNEW_DLL, CLSID_KVTDvdNew, IID_IKVTDvdNew);
        // Never registered for events: the pages only send it keys and requests.
        m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    }
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTDVDBasePage::CloseRoot() {
    // The container's close path, marked at its start and end in the debug output.
    OutputDebugStringW(u"DiscView: closing\n");
    BOOL bResult = s_container.CloseAndDelete();
    OutputDebugStringW(u"DiscView: closed\n");
    return bResult;
}

LRESULT CKVTDVDBasePage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTPage* pSub = s_container.SubPages().Shown();
    return pSub ? pSub->DefWindowProcW(uMsg, wParam, lParam) : 1;
}

LRESULT CKVTDVDBasePage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (s_container.SubPages().IsClosing()) return 1;
    if (uMsg == WM_KVTDVDINFO) return s_container.SubPages().Forward(uMsg, wParam, lParam);
    CKVTPage* pSub = s_container.SubPages().Shown();
    return pSub ? pSub->WindowProc(uMsg, wParam, lParam) : 1;
}

BOOL CKVTDVDBasePage::ShowSubPage(UINT uMode) {
    return s_container.SubPages().Show(*this, uMode, MakeModePage, [uMode](CKVTPage& page) {
        static_cast<CKVTDVDBasePage&>(page).SwitchSubPageInMode(uMode);
    });
}

void CKVTDVDBasePage::SwitchSubPageInMode(UINT) {}

LRESULT CKVTDVDBasePage::PumpKey(WPARAM wCtrlID, LPARAM lState) {
    if (wCtrlID == disc::kAudioKeyBtn) return kvtpage::PumpKey(*this, wCtrlID, lState, m_setAudio.Get(), kAudioKeys);
    return kvtpage::PumpKey(*this, wCtrlID, lState, m_dvdNew.Get(), kDiscKeys);
}

void CKVTDVDBasePage::InitSliderAndTime() {
    kvtpage::WithCtrl(*this, disc::kListSlider, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        c.BaseMsgEx(SLDCMD_LISTONRELEASE, 1, 0);
        c.BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        c.BaseMsgEx(SLDCMD_NOTHING, 0, 0);
    });
    kvtpage::SendCtrlCmd(*this, disc::kTimeLabel, LCDCMD_DIGITHEIGHT, 60, 0);
}

void CKVTDVDBasePage::ShowPlayModeIcons(const DVDPLAYSTATE& state, int nRepeatFirst, int nRandomImage) {
    const int nRepeat = state.nRepeat >= 0 && state.nRepeat <= 3 ? nRepeatFirst + state.nRepeat : disc::kNoImage;
    const int nRandom = state.nRandom ? nRandomImage : disc::kNoImage;
    if (nRepeat != m_nRepeatImage) kvtpage::SetCtrlImages(*this, disc::kRepeatIcon, {nRepeat});
    if (nRandom != m_nRandomImage) kvtpage::SetCtrlImages(*this, disc::kRandomIcon, {nRandom});
    m_nRepeatImage = nRepeat;
    m_nRandomImage = nRandom;
}

bool CKVTDVDBasePage::ShowPlayStateText(const DVDPLAYSTATE& state) {
    CKVTString text;
    auto textOf = [this](int n) { return GetLanguageFileText(nullptr, n); };
    if (!kvtmedia::DvdPlayStateText(state, static_cast<int>(m_uSubPageID), kvtmedia::StateSeparator::Blank, textOf,
                                    text))
        return false;
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(disc::kStateLabel), text);
    return true;
}

void CKVTDVDBasePage::ShowMediaType(int nMediaType) {
    kvtmedia::MediaText media = kvtmedia::DvdMediaTypeText(nMediaType);
    const std::u16string text =
        media.fixed ? media.fixed : media.nText >= 0 ? GetLanguageFileText(nullptr, media.nText) : u"";
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(disc::kMediaLabel), text.c_str());
}

void CKVTDVDBasePage::OfferDiscKeys() {
    const bool bReported = m_nPlayState >= 0;
    const bool bDisc = (!bReported || m_nPlayState != disc::kStateNoDisc) && !m_bNothingToPlay;
    const bool bMedium = bDisc && m_nPlayState != kStateEjected;
    const bool bVideo = bMedium && !m_bVideoLocked;
    const bool bPicture = bVideo && ShowsPicture(m_nMediaType);
    const bool bDrive = m_uSubPageID == 1 || m_uSubPageID == 4;
    auto offered = [&](Needs needs) {
        switch (needs) {
        case Needs::Medium: return bMedium;
        case Needs::Disc: return bDisc;
        case Needs::DriveDisc: return bDisc && bDrive;
        case Needs::Picture: return bPicture;
        case Needs::Pictures: return bVideo && HoldsPictures(m_nMediaType);
        }
        return false;
    };
    for (const auto& key : kDiscKeyNeeds) kvtpage::EnableCtrl(*this, key.uCtrlID, offered(key.needs));
    // A category the medium has, while its list may show (all before the
    // player says which it has).
    for (size_t i = 0; i < std::size(kCategoryBtns); ++i)
        kvtpage::EnableCtrl(*this, kCategoryBtns[i], !m_bVideoLocked && (!m_bListStateHeard || m_bCategories[i]));
    kvtpage::ShowCtrl(*this, disc::kVideoArea, bPicture);
    OfferList(bVideo);
}

void CKVTDVDBasePage::OfferList(bool) {}

void CKVTDVDBasePage::UpdateDVDListState(const DVDLISTSTATE& state) {
    m_bListStateHeard = true;
    const int32_t offered[] = {state.bFolders, state.bMusic, state.bVideo, state.bPictures};
    for (size_t i = 0; i < std::size(kCategoryBtns); ++i) {
        m_bCategories[i] = offered[i] != 0;
        kvtpage::SendCtrlCmd(*this, kCategoryBtns[i], BTNCMD_KEEPPRESSED, 0, 0);
    }
    OfferDiscKeys();
    // The category shown (0 music, 1 video, 2 pictures, 3 folders), lit
    // when the medium has it.
    static const size_t kButtonOf[] = {1, 2, 3, 0};
    if (state.nCategory >= 0 && state.nCategory <= 3 && m_bCategories[kButtonOf[state.nCategory]])
        kvtpage::SendCtrlCmd(*this, kCategoryBtns[kButtonOf[state.nCategory]], BTNCMD_KEEPPRESSED, 1, 0);
}

void CKVTDVDBasePage::SetVideoLock(bool bLocked) {
    m_bVideoLocked = bLocked;
    OfferDiscKeys();
}

void CKVTDVDBasePage::HostKeyClick() {
    if (!m_pIKVTCommNew) return;
    m_pIKVTCommNew->OnKeyDown(0);
    m_pIKVTCommNew->OnKeyUp(0);
}

void CKVTDVDBasePage::SendRowClick() {
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, disc::kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), 0);
    if (!m_dvdNew) return;
    m_dvdNew->SendData(DVDCMD_ROWCLICK1, static_cast<WPARAM>(nRow), 0);
    m_dvdNew->SendData(DVDCMD_ROWCLICK2, static_cast<WPARAM>(nRow), 0);
}

int CKVTDVDBasePage::SetListRange(int nEntries) {
    const int nLastPage = nEntries > 0 ? (nEntries - 1) / kvtmedia::kListRows : 0;
    kvtpage::SendCtrlCmd(*this, disc::kListSlider, SLDCMD_SETRANGE, 0, nLastPage);
    return nLastPage;
}

void CKVTDVDBasePage::FollowListPage(LPARAM lFirstIndex) {
    if (lFirstIndex < 0 || lFirstIndex > INT32_MAX) return;
    int nPage = kvtmedia::DvdListPage(static_cast<int>(lFirstIndex)), nMin = 0, nMax = -1;
    if (!kvtpage::SendCtrlCmd(*this, disc::kListSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin),
                              reinterpret_cast<LPARAM>(&nMax)) ||
        nPage < nMin || nPage > nMax)
        return;
    kvtpage::SendCtrlCmd(*this, disc::kListSlider, SLDCMD_SETPOS, static_cast<WPARAM>(nPage), 0);
    m_nListPage = nPage;
}

int CKVTDVDBasePage::ShowListEntry(const DVDLISTITEM& entry) {
    if (entry.nIndex < 0) return -1;
    const int nRow = kvtmedia::DvdListRow(entry.nIndex);
    if (nRow == 0) ClearList();
    IKVTCtrlBase* pList = GetCtrl(disc::kList);
    const std::u16string name = kvtmedia::ArrayText(entry.szName);
    if (pList && !name.empty()) {
        CKVTListItem item(nRow, 0, name.c_str());
        item.nData = 0;
        int nCount = 0;
        pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
        pList->BaseMsgEx(nRow < nCount ? LSTCMD_SETITEM : LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item),
                         KVT_LISTITEM_SIZE);
        ShowItemBk(nRow, SW_HIDE);
    }
    m_nRowsPage = kvtmedia::DvdListPage(entry.nIndex);
    return nRow;
}

int CKVTDVDBasePage::MarkPlayedRow(int nIndex) {
    const int nRow = nIndex >= 0 && kvtmedia::DvdListPage(nIndex) == m_nRowsPage ? kvtmedia::DvdListRow(nIndex) : -1;
    kvtpage::SendCtrlCmd(*this, disc::kList, LSTCMD_SETMARK, static_cast<WPARAM>(nRow), 0);
    return nRow;
}

void CKVTDVDBasePage::ShowItemBk(int nRow, int nShow) { kvtmedia::ShowItemBk(*this, nRow, nShow); }
void CKVTDVDBasePage::ClearList() { kvtmedia::ClearList(*this); }

void CKVTDVDBasePage::ClearDiscShown() {
    ClearList();
    for (UINT id : {disc::kMediaLabel, disc::kTrackLabel, disc::kTimeLabel, disc::kNoteLabel})
        kvtpage::SetCtrlWindowText(*this, id, u"");
}
void CKVTDVDBasePage::InitDVDLogo() { kvtmedia::InitDVDLogo(*this, m_vecLogoCtrls); }
