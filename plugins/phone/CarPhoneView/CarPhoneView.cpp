#include "CarPhoneView.h"

#include <algorithm>

#include "CarPhonePages.h"
#include "CarPhoneSetupPages.h"
#include "CtrlData.h"
#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTPhoneSubPages.h"
#include "KVTSinglePage.h"

using namespace carphone;

namespace {

// The root and its sub pages, kept once made; sub pages get ids 0 and 1
// only. CreatePage answers 1 when the out pointer holds a page already.
CKVTContainerPage<CKVTCarBtBase> s_root(CKVTSubPages::kKeep, kvtpage::CreateRules().RefuseSetOut(),
                                        CKVTSubPages::kManagerAndHead);
CKVTHandOver s_handed(s_root);

const kvtpage::PageFiles kFiles{PAGEID_CARPHONE, u"CarPhoneView.KSkin", CARPHONE_LANGUAGE, u"CarPhoneView.Xml"};

// The creation table: the page class of each sub page id.
template <class Page>
constexpr auto Make = kvtphone::MakePage<CKVTCarBtBase, Page>;
using SubPageRow = kvtphone::SubPageRow<CKVTCarBtBase>;
const SubPageRow kSubPageRows[] = {
    {kMusicPage, Make<CMusicPage>},   {kDialPage, Make<CDialPage>},
    {kPhonebookPage, Make<CPhonebookPage>}, {kCallLogPage, Make<CCallLogPage>},
    {kSpeedDialPage, Make<CSpeedDialPage>}, {kPairPage, Make<CPairPage>},
    {kSettingPage, Make<CSettingPage>},  {kPairingPage, Make<CPairingPage>},
    {kVolumePage, Make<CVolContorlPage>},
};

// The tab column in tab order, each with its bit of the feature mask.
struct TabRow {
    UINT uID;
    BYTE byBit;
    int nText;  // of "CarPhoneView.lng"
};
const TabRow kTabRows[] = {
    {kTabDial, 0x01, 1},     {kTabSpeedDial, 0x02, 7}, {kTabCallLog, 0x04, 3}, {kTabPhonebook, 0x08, 2},
    {kTabPair, 0x20, 4},     {kTabMusic, 0x40, 6},     {kTabSetting, 0x10, 8},
};
constexpr size_t kAllTabs = std::size(kTabRows);

// The six tab positions: button and text rectangles (x, y, width, height).
struct Place {
    int x, y, cx, cy;
};
// The first begins below the status bar's top strip (y 65) and ends where
// it did.
const Place kTabPlaces[] = {{2, 65, 135, 44},  {22, 111, 135, 56}, {32, 172, 135, 56},
                            {32, 232, 135, 56}, {22, 293, 135, 56}, {5, 354, 135, 56}};
const Place kTabTextPlaces[] = {{38, 65, 110, 44}, {58, 111, 110, 56}, {70, 172, 110, 56},
                                {68, 232, 110, 56}, {61, 293, 110, 56}, {41, 354, 110, 56}};

// Texts of the notice.
const int kPhonebookSyncText = 42;  // + the sync state 0-2, of "CarPhoneView.lng"
const int kSyncNoticeText = 52;     // of "CarBtPage.lng"
const int kConnectText = 53;        // + the text number 0-7, of "CarBtPage.lng"
const int kMaxConnectText = 7;
const BYTE kMaxPhonebookSync = 2;
const BYTE kMaxConnectKind = 4;

// The title: text 241 of the launcher's texts.
const WCHAR kTitleLanguage[] = u"LauncherLang.lng";
const int kTitleText = 241;

// SetHeadPageDisplayMode's value as the root switches.
const int kHeadMode = 7;

const kvtpage::KeyOps<IKVTCarBt> kCarBtKeys{&IKVTCarBt::OnKeyDown, &IKVTCarBt::OnKeyHold, &IKVTCarBt::OnKeyUp};

}  // namespace

KVT_PAGE_EXPORTS(s_root, PAGEID_CARPHONE)

CKVTPage* MakeCarPhoneSubPage(UINT uSubPageID) {
    CKVTCarBtBase* pPage = kvtphone::MakeSubPage(kSubPageRows, uSubPageID);
    if (pPage) pPage->m_bSubPage = true;
    return pPage;
}

IKVTCarBt* CKVTCarBtBase::m_spCarBt = nullptr;
BYTE CKVTCarBtBase::m_sbyFeatures = 0;
int CKVTCarBtBase::m_snTabScreen = 0;
BYTE CKVTCarBtBase::m_sbyNoticeKind = kNoNotice;
int CKVTCarBtBase::m_sbInCall = 0;

void CKVTCarBtBase::ResetShared() {
    ShareParser(nullptr);
    m_sbyFeatures = 0;
    m_snTabScreen = 0;
    m_sbyNoticeKind = kNoNotice;
    m_sbInCall = 0;
}

CKVTCarBtBase::CKVTCarBtBase() : CKVTRootPage(s_handed) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CKVTCarBtBase::~CKVTCarBtBase() {
    m_carBt.Unbind();
    if (m_bSubPage) return;
    // The root goes without its ClosePage (the host lets it go): its sub
    // pages go with it, and the next root starts afresh.
    if (!s_root.SubPages().IsClosing()) s_root.SubPages().Close();
    ResetShared();
}

void CKVTCarBtBase::ShareParser(IKVTCarBt* pCarBt) {
    if (pCarBt) pCarBt->AddRef();
    if (m_spCarBt) m_spCarBt->Release();
    m_spCarBt = pCarBt;
}

void CKVTCarBtBase::RequestInfo(UINT uCode) {
    if (m_spCarBt) m_spCarBt->RequestInfo(uCode, 0);
}

void CKVTCarBtBase::SetText(UINT uCtrlID, const std::u16string& text) {
    kvtpage::SetCtrlWindowText(*this, uCtrlID, text.c_str());
}

void CKVTCarBtBase::ClickKey(UINT uKey) {
    if (!m_spCarBt) return;
    m_spCarBt->OnKeyDown(uKey);
    m_spCarBt->OnKeyUp(uKey);
}

CKVTCarBtBase* CKVTCarBtBase::CurSubPage() const {
    return !m_bSubPage ? static_cast<CKVTCarBtBase*>(s_root.SubPages().Shown()) : nullptr;
}

BOOL CKVTCarBtBase::InitPage() {
    CKVTPage::InitPage();
    ShareParser(nullptr);
    m_carBt.Unbind();
    if (!m_carBt.Bind(this, KVT_CARBT_DLL, CLSID_KVTCarBt, IID_IKVTCarBt)) return FALSE;
    ShareParser(m_carBt.Get());
    // A sub page made while the root's notice shows leaves its kind alone.
    if (m_bSubPage) HideNoticeCtrls();
    else HideNotice();
    RequestInfo(WPARAM_CARBTNEW_FEATURES);
    return TRUE;
}

BOOL CKVTCarBtBase::CloseRoot() {
    s_root.CloseAndDelete();  // deletes this page: nothing of it is touched after
    return TRUE;
}

BOOL CKVTCarBtBase::ShowPage(BOOL bShow) {
    if (bShow) {
        SetTitleText(GetLanguageFileText(kTitleLanguage, kTitleText).c_str());
        RequestInfo(WPARAM_CARBTNEW_DIALSTATE);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTCarBtBase::InitLanguage() {
    CKVTPage::InitLanguage();
    for (const TabRow& tab : kTabRows) kvtpage::SetCtrlLanguageText(*this, tab.uID, tab.nText, CARPHONE_LANGUAGE);
    return TRUE;
}

void CKVTCarBtBase::InqInfo() {
    RequestInfo(WPARAM_CARBTNEW_SYNCNOTICE);
    RequestInfo(WPARAM_CARBTNEW_CONNECTINFO);
}

BOOL CKVTCarBtBase::ShowSubPage(UINT uSubPageID) {
    if (uSubPageID == 1) uSubPageID = kDialPage;
    SetHeadPageDisplayMode(kHeadMode);
    CKVTSubPages& subPages = s_root.SubPages();
    subPages.ForEach([](CKVTPage& page) { page.ShowPage(FALSE); });
    if (kvtphone::FindSubPageRow(kSubPageRows, uSubPageID)) {
        // A kept page takes the language again before it is shown.
        subPages.ForEach([&](CKVTPage& page) {
            if (page.m_uSubPageID == uSubPageID) page.InitLanguage();
        });
        subPages.Show(*this, uSubPageID, MakeCarPhoneSubPage);
        if (auto* pShown = static_cast<CKVTCarBtBase*>(subPages.Shown())) pShown->InqInfo();
    } else {
        RECT rcPage{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
        if (m_hWndParent) InvalidateRect(m_hWndParent, &rcPage, FALSE);
    }
    GreyTabsAsSubPage();
    ShowBackground();
    CoverUnderNotice();
    return ShowPage(TRUE);
}

void CKVTCarBtBase::GreyTabsAsSubPage() {
    UINT tabs[kAllTabs] = {};
    for (size_t i = 0; i < kAllTabs; ++i) tabs[i] = kTabRows[i].uID;
    kvtphone::GreyTabsAsSubPage(*this, CurSubPage(), tabs);
}

void CKVTCarBtBase::ShowBackground() {
    const CKVTPage* pShown = s_root.SubPages().Shown();
    const bool bCovered = pShown && pShown->m_bShowPage;
    for (UINT uID : {kBackground, kTabColumn}) kvtpage::ShowCtrl(*this, uID, !bCovered);
}

LRESULT CKVTCarBtBase::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_KVTCARBTINFO) return 1;
    // A sub page's report may show its buttons (a speed-dial entry's CALL):
    // what the root's notice lies over stays covered, as the report leaves it.
    CKVTCarBtBase* pRoot = m_bSubPage && m_sbyNoticeKind != kNoNotice ? s_root.Get() : nullptr;
    if (pRoot) pRoot->m_noticeCovered.Cover(*this, false, nullptr, {});
    OnKVTCarBTInfo(static_cast<UINT>(wParam), lParam);
    if (pRoot) pRoot->CoverUnderNotice();
    return 1;
}

LRESULT CKVTCarBtBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTCarBtBase* pSub = CurSubPage();
    switch (uMsg) {
    case WM_BTNSTATE: {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        if (!pSub || !pSub->GetCtrl(uCtrlID)) return RouteKey(*this, uCtrlID, lParam);
        // The shown sub page's control: its key of that page's table; the
        // page answers for a control without one, or whose key it sends.
        bool bHost = false;
        if (pSub->TakesButtonState(uCtrlID) || !pSub->KeyOf(uCtrlID, bHost))
            return pSub->DefWindowProcW(uMsg, wParam, lParam);
        return RouteKey(*pSub, uCtrlID, lParam);
    }
    case WM_COMMAND:
        switch (static_cast<UINT>(wParam)) {
        case kScreenBack:
        case kScreenForward: {
            // The sub page's column lies on top: it turns too.
            const int nScreen = wParam == kScreenForward ? 1 : 0;
            ShowTabScreen(nScreen);
            if (pSub) pSub->ShowTabScreen(nScreen);
            return 1;
        }
        case kCallButton:
            ClickKey(kKeyCall);
            return 1;
        case kHangUpButton:
            ClickKey(kKeyHangUp);
            return 1;
        case kNoticeButton:
        case kConnectButton1:
        case kConnectButton2:
            // Its key went to the parser with its press.
            HideNotice();
            return 1;
        default:
            break;
        }
        if (pSub) pSub->DefWindowProcW(uMsg, wParam, lParam);
        return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    case WM_KVTPAGEREFRESH:
        if (pSub) pSub->DefWindowProcW(uMsg, wParam, lParam);
        return 0;
    default:
        if (pSub) pSub->DefWindowProcW(uMsg, wParam, lParam);
        return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    }
}

bool CKVTCarBtBase::TakesButtonState(UINT) { return false; }

IKVTCtrlBase* CKVTCarBtBase::CreateCtrlFromXml(const stCtrlData& data) {
    IKVTCtrlBase* pCtrl = CKVTPage::CreateCtrlFromXml(data);
    // The framework binds the layout's key in the one table of page id 89,
    // where the keys of two layouts' controls of one id would meet: the key
    // moves into this page's own table, the framework's keeps none.
    bool bHost = false;
    const UINT uKey = GetPageCtrlKeyID(data.uCtrlID, bHost);
    SetPageCtrlKeyID(data.uCtrlID, 0, false);
    if (pCtrl) BindKey(data.uCtrlID, uKey, bHost);
    return pCtrl;
}

void CKVTCarBtBase::BindKey(UINT uCtrlID, UINT uKey, bool bHost) {
    if (uKey) m_keys[uCtrlID] = BoundKey{uKey, bHost};
    else m_keys.erase(uCtrlID);
}

UINT CKVTCarBtBase::KeyOf(UINT uCtrlID, bool& bHost) const {
    const auto it = m_keys.find(uCtrlID);
    bHost = it != m_keys.end() && it->second.bHost;
    return it != m_keys.end() ? it->second.uKey : 0;
}

LRESULT CKVTCarBtBase::RouteKey(const CKVTCarBtBase& owner, UINT uCtrlID, LPARAM lState) {
    bool bHost = false;
    const UINT uKey = owner.KeyOf(uCtrlID, bHost);
    if (!uKey) return uCtrlID == kCallButton || uCtrlID == kHangUpButton ? 0 : 1;
    if (!m_spCarBt) return 1;
    if (bHost) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lState);
    else kvtpage::PumpKey(m_spCarBt, kCarBtKeys, uKey, lState);
    return 0;
}

LRESULT CKVTCarBtBase::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    if (uCode == WPARAM_CARBTNEW_SYNCNOTICE) {
        if (lValue & 1) {
            kvtpage::SetCtrlLanguageText(*this, kNoticeText, kSyncNoticeText, CARBTPAGE_LANGUAGE);
            ShowNotice(kNoticeSync);
        } else if (m_sbyNoticeKind == kNoticeSync) {
            HideNotice();
        }
        return 0;
    }
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARBTNEW_FEATURES:
        m_sbyFeatures = reinterpret_cast<const CARBTFEATURES*>(lValue)->byMask;
        BuildTabList();
        // A sub page shown before the first report has no tabs yet: it
        // builds its list now, its tab highlighted.
        if (CKVTCarBtBase* pSub = CurSubPage(); pSub && pSub->m_vtTabs.empty()) pSub->HighLightTab(pSub->m_uHighLighted);
        if (!m_bSubPage) GreyTabsAsSubPage();
        break;
    case WPARAM_CARBTNEW_PBSYNC: {
        const BYTE bySync = reinterpret_cast<const CARBTPBSYNC*>(lValue)->m_byPBSyn;
        if (bySync <= kMaxPhonebookSync) {
            kvtpage::SetCtrlLanguageText(*this, kNoticeText, kPhonebookSyncText + bySync, CARPHONE_LANGUAGE);
            ShowNotice(kNoticePhonebookSync);
        } else if (m_sbyNoticeKind == kNoticePhonebookSync) {
            HideNotice();
        }
        break;
    }
    case WPARAM_CARBTNEW_CONNECTINFO: {
        const auto& info = *reinterpret_cast<const CARBTCONNECTINFO*>(lValue);
        const bool bShows = info.byShow && info.byKind <= kMaxConnectKind;
        const bool bConnectShown = m_sbyNoticeKind == kNoticeConnect || m_sbyNoticeKind == kNoticeConnectOther;
        // Another kind of notice keeps its own text unless this one replaces it.
        const bool bOtherShown = m_sbyNoticeKind != kNoNotice && !bConnectShown;
        if (info.nText >= 0 && info.nText <= kMaxConnectText && (bShows || !bOtherShown))
            kvtpage::SetCtrlLanguageText(*this, kNoticeText, kConnectText + info.nText, CARBTPAGE_LANGUAGE);
        if (info.byKind > kMaxConnectKind) break;
        if (bShows) ShowNotice(info.byKind == 0 ? kNoticeConnect : kNoticeConnectOther);
        else if (bConnectShown) HideNotice();
        break;
    }
    default:
        break;
    }
    return 0;
}

void CKVTCarBtBase::ShowNotice(BYTE byKind) {
    m_sbyNoticeKind = byKind;
    std::vector<UINT> shown{kNoticeFrame, kNoticeText, kNoticeButton};
    if (byKind == kNoticeConnect) shown.insert(shown.end(), {kConnectButton1, kConnectButton2});
    if (m_pICtrlManager) {
        // Taken off the drawing list and put back: drawn above the page.
        for (UINT uID : shown)
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
                m_pICtrlManager->RemoveCtrl(&c);
                m_pICtrlManager->AddCtrl(&c);
                c.ShowWindow(SW_SHOW);
            });
        if (byKind != kNoticeConnect)
            for (UINT uID : {kConnectButton1, kConnectButton2}) kvtpage::ShowCtrl(*this, uID, false);
    }
    kvtpage::ShowCtrl(*this, kNoticeClose, false);
    CoverUnderNotice();
}

void CKVTCarBtBase::HideNotice() {
    m_sbyNoticeKind = kNoNotice;
    HideNoticeCtrls();
    CoverUnderNotice();
}

void CKVTCarBtBase::CoverUnderNotice() {
    if (m_bSubPage) return;
    IKVTCtrlBase* pFrame = GetCtrl(kNoticeFrame);
    CKVTCarBtBase* pSub = CurSubPage();
    const bool bShown = pFrame && pFrame->IsWindowVisible() && pSub;
    // The sub pages' own controls: after the tab column, around the notice's;
    // a row it lies across keeps no key live beside it (a speed-dial entry's
    // CALL).
    m_noticeCovered.Cover(pSub ? *pSub : *this, bShown, pFrame,
                          {{kScreenForward + 1, kNoticeFrame - 1}, {kNoticeClose + 1, kLastSubPageCtrl}}, true);
}

void CKVTCarBtBase::HideNoticeCtrls() {
    for (UINT uID : {kNoticeFrame, kNoticeText, kNoticeButton, kNoticeClose, kConnectButton2, kConnectButton1})
        kvtpage::ShowCtrl(*this, uID, false);
}

// ---- The tab column.

int CKVTCarBtBase::TabsPerScreen() const { return m_vtTabs.size() == kAllTabs ? 5 : 6; }

void CKVTCarBtBase::BuildTabList() {
    m_vtTabs.clear();
    for (const TabRow& tab : kTabRows) {
        if ((m_sbyFeatures & tab.byBit) && GetCtrl(tab.uID)) m_vtTabs.push_back(tab.uID);
        else kvtpage::ShowCtrl(*this, tab.uID, false);  // a tab no longer offered goes
    }
    const bool bTwoScreens = m_vtTabs.size() == kAllTabs;
    const int n = TabsPerScreen();
    // Seven tabs: both screen buttons in the sixth place, each on its screen.
    const Place screenPlace = bTwoScreens ? kTabPlaces[5] : Place{0, 0, 0, 0};
    for (UINT uID : {kScreenBack, kScreenForward})
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
            c.MoveWindow(screenPlace.x, screenPlace.y, screenPlace.cx, screenPlace.cy);
        });
    for (size_t i = 0; i < m_vtTabs.size(); ++i) {
        const Place& place = kTabPlaces[i % n];
        const Place& text = kTabTextPlaces[i % n];
        kvtpage::WithCtrl(*this, m_vtTabs[i], [&](IKVTCtrlBase& c) {
            c.MoveWindow(place.x, place.y, place.cx, place.cy);
            c.SetTextRect(text.x, text.y, text.cx, text.cy);
        });
    }
    // One screen: it is screen 0, whichever was shown before.
    ShowTabScreen(bTwoScreens ? m_snTabScreen : 0);
}

void CKVTCarBtBase::ShowTabScreen(int nScreen) {
    m_snTabScreen = nScreen;
    kvtpage::ShowCtrl(*this, kScreenBack, nScreen == 1);
    kvtpage::ShowCtrl(*this, kScreenForward, nScreen == 0);
    const size_t n = static_cast<size_t>(TabsPerScreen());
    for (size_t i = 0; i < m_vtTabs.size(); ++i) kvtpage::ShowCtrl(*this, m_vtTabs[i], (i < n) == (nScreen == 0));
}

void CKVTCarBtBase::CoverButtons(bool bCover, UINT uFrame, std::initializer_list<std::pair<UINT, UINT>> buttons) {
    m_covered.Cover(*this, bCover, GetCtrl(uFrame), buttons);
}

void CKVTCarBtBase::HighLightTab(UINT uTabID) {
    m_uHighLighted = uTabID;
    if (m_vtTabs.empty()) BuildTabList();
    size_t nIndex = m_vtTabs.size();
    for (size_t i = 0; i < m_vtTabs.size(); ++i) {
        kvtpage::EnableCtrl(*this, m_vtTabs[i], m_vtTabs[i] != uTabID);
        if (m_vtTabs[i] == uTabID) nIndex = i;
    }
    const bool bSecond = m_vtTabs.size() == kAllTabs && nIndex < m_vtTabs.size() &&
                         nIndex >= static_cast<size_t>(TabsPerScreen());
    ShowTabScreen(bSecond ? 1 : 0);
}
