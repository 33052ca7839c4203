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
// angles, zoom, slow play, titles; a medium of pictures or video files).
enum class Needs { Medium, Disc, DriveDisc, Picture };
const struct {
    UINT uCtrlID;
    Needs needs;
} kDiscKeyNeeds[] = {
    {769, Needs::Disc},    {771, Needs::DriveDisc}, {772, Needs::Medium},  {773, Needs::Medium},
    {774, Needs::Medium},  {775, Needs::Medium},    {783, Needs::Medium},  {777, Needs::Picture},
    {778, Needs::Picture}, {779, Needs::Picture},   {780, Needs::Picture}, {782, Needs::Picture},
    {785, Needs::Picture}, {786, Needs::Picture},   {791, Needs::Picture},
};
const int kStateEjected = 6;

// Media types that show a picture: DVD, VCD, picture CD, pictures, video
// files (0: none reported yet).
bool ShowsPicture(int nMediaType) {
    return nMediaType == 0 || nMediaType == 1 || nMediaType == 2 || (nMediaType >= 7 && nMediaType <= 9);
}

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
    const bool bDisc = !bReported || m_nPlayState != disc::kStateNoDisc;
    const bool bMedium = bDisc && m_nPlayState != kStateEjected;
    const bool bPicture = bMedium && ShowsPicture(m_nMediaType);
    const bool bDrive = m_uSubPageID == 1 || m_uSubPageID == 4;
    auto offered = [&](Needs needs) {
        switch (needs) {
        case Needs::Medium: return bMedium;
        case Needs::Disc: return bDisc;
        case Needs::DriveDisc: return bDisc && bDrive;
        case Needs::Picture: return bPicture;
        }
        return false;
    };
    for (const auto& key : kDiscKeyNeeds) kvtpage::EnableCtrl(*this, key.uCtrlID, offered(key.needs));
    kvtpage::ShowCtrl(*this, disc::kVideoArea, bPicture);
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
    return nRow;
}

void CKVTDVDBasePage::ShowItemBk(int nRow, int nShow) { kvtmedia::ShowItemBk(*this, nRow, nShow); }
void CKVTDVDBasePage::ClearList() { kvtmedia::ClearList(*this); }

void CKVTDVDBasePage::ClearDiscShown() {
    ClearList();
    for (UINT id : {disc::kMediaLabel, disc::kTrackLabel, disc::kTimeLabel}) kvtpage::SetCtrlWindowText(*this, id, u"");
}
void CKVTDVDBasePage::InitDVDLogo() { kvtmedia::InitDVDLogo(*this, m_vecLogoCtrls); }
