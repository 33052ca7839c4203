#include "DiscView.h"

#include <new>

#include "KVTDiscView.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTMp3Page.h"
#include "KVTSinglePage.h"
#include "KVTSubPages.h"

namespace {

// Plug-in wide: the container the host holds, and the sub page of the mode
// shown with the lock that makes forwarding and closing exclusive (made once
// per load of the plug-in).
CKVTSinglePage<CKVTDVDBasePage> s_container;
CKVTSubPages s_subPages;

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

bool IsContainer(const CKVTPage* pPage) { return pPage == s_container.Get(); }

}  // namespace

CKVTDVDBasePage::CKVTDVDBasePage() {
    m_uPageID = PAGEID_DISC;
    SetLanguagePath(DISC_LANGUAGE);
}

CKVTDVDBasePage::~CKVTDVDBasePage() { UnbindParsers(); }

void CKVTDVDBasePage::UnbindParsers() {
    m_pIKVTDvdNew.Unbind();
    m_pIKVTSetAudio.Unbind();
}

int CKVTDVDBasePage::CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    s_subPages.Reopen();
    return s_container.Create(ppPage, uSubPageID);
}

BOOL CKVTDVDBasePage::InitPage() {
    if (!m_pIKVTDvdNew) {
        m_pIKVTDvdNew.Bind(this, KVT_DVDNEW_DLL, CLSID_KVTDvdNew, IID_IKVTDvdNew);
        // Never registered for events: the pages only send it keys and requests.
        m_pIKVTSetAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    }
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTDVDBasePage::ClosePage() {
    if (!IsContainer(this)) return CKVTPage::ClosePage();
    OutputDebugStringW(u"DiscView: closing\n");
    s_subPages.Close();
    BOOL bResult = s_container.Close();
    OutputDebugStringW(u"DiscView: closed\n");
    return bResult;
}

LRESULT CKVTDVDBasePage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTPage* pSub = s_subPages.Shown();
    return pSub ? pSub->DefWindowProcW(uMsg, wParam, lParam) : 1;
}

LRESULT CKVTDVDBasePage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (s_subPages.IsClosing()) return 1;
    if (uMsg == WM_KVTDVDINFO) return s_subPages.Forward(uMsg, wParam, lParam);
    CKVTPage* pSub = s_subPages.Shown();
    return pSub ? pSub->WindowProc(uMsg, wParam, lParam) : 1;
}

BOOL CKVTDVDBasePage::SwitchSubPage(UINT uMode) {
    if (!IsContainer(this)) return CKVTPage::SwitchSubPage(uMode);
    return s_subPages.Show(*this, uMode, MakeModePage, [uMode](CKVTPage& page) {
        static_cast<CKVTDVDBasePage&>(page).SwitchSubPageInMode(uMode);
    });
}

void CKVTDVDBasePage::SwitchSubPageInMode(UINT) {}

LRESULT CKVTDVDBasePage::PumpKey(WPARAM wCtrlID, LPARAM lState) {
    if (wCtrlID == disc::kAudioKeyBtn) return kvtpage::PumpKey(*this, wCtrlID, lState, m_pIKVTSetAudio.Get(), kAudioKeys);
    return kvtpage::PumpKey(*this, wCtrlID, lState, m_pIKVTDvdNew.Get(), kDiscKeys);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_DISC;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return CKVTDVDBasePage::CreatePage(ppPage, uSubPageID); }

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
    int nRepeat = state.nRepeat >= 0 && state.nRepeat <= 3 ? nRepeatFirst + state.nRepeat : disc::kNoImage;
    kvtpage::SetCtrlImages(*this, disc::kRepeatIcon, {nRepeat});
    kvtpage::SetCtrlImages(*this, disc::kRandomIcon, {state.nRandom ? nRandomImage : disc::kNoImage});
}

bool CKVTDVDBasePage::ShowPlayStateText(const DVDPLAYSTATE& state, bool bBlank) {
    CKVTString text;
    auto textOf = [this](int n) { return GetLanguageFileText(nullptr, n); };
    if (!kvtmedia::DvdPlayStateText(state, static_cast<int>(m_uSubPageID),
                                    bBlank ? kvtmedia::StateSeparator::Blank : kvtmedia::StateSeparator::None, textOf,
                                    text))
        return false;
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(disc::kStateLabel), text);
    return true;
}

void CKVTDVDBasePage::ShowMediaType(int nMediaType) {
    kvtmedia::MediaText media = kvtmedia::DvdMediaTypeText(nMediaType);
    const WCHAR* lpszText = media.fixed ? media.fixed : media.nText >= 0 ? GetLanguageFileText(nullptr, media.nText) : u"";
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(disc::kMediaLabel), lpszText);
}

void CKVTDVDBasePage::HostKeyClick() {
    if (!m_pIKVTCommNew) return;
    m_pIKVTCommNew->OnKeyDown(0);
    m_pIKVTCommNew->OnKeyUp(0);
}

void CKVTDVDBasePage::SendRowClick() {
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, disc::kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), 0);
    if (!m_pIKVTDvdNew) return;
    m_pIKVTDvdNew->SendData(DVDCMD_ROWCLICK1, static_cast<WPARAM>(nRow), 0);
    m_pIKVTDvdNew->SendData(DVDCMD_ROWCLICK2, static_cast<WPARAM>(nRow), 0);
}

void CKVTDVDBasePage::ShowItemBk(int nRow, int nShow) { kvtmedia::ShowItemBk(*this, nRow, nShow); }
void CKVTDVDBasePage::ClearList() { kvtmedia::ClearList(*this); }
void CKVTDVDBasePage::InitDVDLogo() { kvtmedia::InitDVDLogo(*this, m_vecLogoCtrls); }
