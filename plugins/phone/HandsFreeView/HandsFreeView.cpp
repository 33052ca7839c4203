#include "HandsFreeView.h"

#include "CallLogPage.h"
#include "CtrlData.h"
#include "DeviceSearchPage.h"
#include "DialPage.h"
#include "PairPage.h"
#include "PairRecordPage.h"
#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTPhoneSubPages.h"
#include "KVTSinglePage.h"
#include "MusicPage.h"
#include "PhonebookPage.h"
#include "SettingPage.h"
#include "SpeedDialPage.h"
#include "KVTTextColours.h"

using namespace handsfree;

namespace {

const kvtpage::KeyOps<IBluetooth> kBluetoothKeys{&IBluetooth::OnKeyDown, &IBluetooth::OnKeyHold,
                                                 &IBluetooth::OnKeyUp};

// The container the host holds and its sub pages, kept once made. CreatePage
// answers 1 when the out pointer holds a page already; the container keeps
// sub page id 1 whatever it is asked.
CKVTContainerPage<CBluetoothPage> s_container(CKVTSubPages::kKeep,
                                              kvtpage::CreateRules().RefuseSetOut().FixedSubPage(1),
                                              CKVTSubPages::kManagerAndHead);
CKVTHandOver s_handed(s_container);

const kvtpage::PageFiles kFiles{PAGEID_HANDSFREE, BT_SKIN, BT_LANGUAGE, BT_LAYOUT};

// The layout name the header layout reads (the same file as BT_LAYOUT).
const WCHAR kHeaderLayout[] = u"BluetoothPage.xml";

// The creation table: the page class of each sub page id.
template <class Page>
constexpr auto Make = kvtphone::MakePage<CBluetoothPage, Page>;
using SubPageRow = kvtphone::SubPageRow<CBluetoothPage>;
const SubPageRow kSubPageRows[] = {
    {kDialPage, Make<CDialPage>},
    {kPairPage, Make<CPairPage>},
    {kPairRecordPage, Make<CPairRecordPage>},
    {kPhonebookPage, Make<CPhonebookPage>},
    {kCallLogPage, Make<CCallLogPage>},
    {kSettingPage, Make<CSettingPage>},
    {kMusicPage, Make<CMusicPage>},
    {kDeviceSearchPage, Make<CDeviceSearchPage>},
    {kSpeedDialPage, Make<CSpeedDialPage>},
};

// The host keys of the tabs and header buttons.
enum : UINT {
    kKeySpeedDial = 117,
    kKeyDial = 80,
    kKeyPhonebook = 83,
    kKeyCallLog = 84,
    kKeyMusic = 86,
    kKeySetup = 85,  // the set-up tab and the settings header button
    kKeyPair = 81,
    kKeyPairRecord = 82,
    kKeyDeviceSearch = 87,
};

const COLORREF kTabText = 0xCCCBCA;
const COLORREF kTabCurrent = kvtpage::kChosenText;
const COLORREF kTabPressed = 0xFFFFFF;

// The top of what a page shows: the status bar's top strip lies above it.
const int kPageTop = 65;

kvtpage::CtrlRow Tab(UINT uID, int x, int y, std::vector<int> images, UINT uKey, int nText, RECT rcText,
                     UINT uFormat, COLORREF crPressed = kTabPressed, int cy = 56) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, y, 135, cy, std::move(images)}
        .HostKey(uKey)
        .Text(nText)
        .Font(24, 500)
        .Format(uFormat)
        .TextRect(rcText.left, rcText.top, rcText.right, rcText.bottom)
        .TextColours({kTabText, crPressed, kTabText, kTabCurrent})
        .Cmd(CTRLCMD_USETEXTDIRECTION, 0);
}

// The header buttons end where the page's first row begins (y 114).
const int kTopButtonHeight = 49;

kvtpage::CtrlRow TopButton(UINT uID, int x, int w, std::vector<int> images, UINT uKey) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, kPageTop, w, kTopButtonHeight, std::move(images)}
        .HostKey(uKey)
        .Hidden();
}

// The tab bar and the header buttons, as every page object makes them in code.
const kvtpage::CtrlRow kTabBarRows[] = {
    {kTabBack, &CLSID_KVTPicture, 0, 53, 191, 375, {227}},
    {kSeparator1, &CLSID_KVTPicture, 0, 108, 143, 4, {138}},
    {kSeparator1 + 1, &CLSID_KVTPicture, 21, 168, 134, 4, {139}},
    {kSeparator1 + 2, &CLSID_KVTPicture, 23, 228, 136, 4, {140}},
    {kSeparator1 + 3, &CLSID_KVTPicture, 11, 289, 149, 4, {140}},
    {kSeparator1 + 4, &CLSID_KVTPicture, 0, 350, 147, 4, {142}},
    // The first tab begins below the top strip and ends where it did.
    Tab(kTabSpeedDial, 2, kPageTop, {270, 268, 270, 269}, kKeySpeedDial, 39, {55, kPageTop, 80, 44}, KVT_TEXT_LEFT,
        kTabCurrent, 44),
    Tab(kTabDial, 22, 111, {200, 198, 200, 199}, kKeyDial, 1, {77, 118, 100, 50}, KVT_TEXT_LEFT),
    Tab(kTabPhonebook, 32, 172, {230, 228, 230, 229}, kKeyPhonebook, 22, {74, 179, 100, 50}, KVT_TEXT_LEFT),
    Tab(kTabCallLog, 32, 232, {279, 277, 279, 278}, kKeyCallLog, 2, {70, 240, 100, 50}, KVT_TEXT_LEFT),
    Tab(kTabMusic, 25, 293, {238, 236, 238, 237}, kKeyMusic, 24, {71, 314, 100, 50}, DT_SINGLELINE),
    Tab(kTabSetup, 5, 354, {234, 232, 234, 233}, kKeySetup, 5, {60, 373, 100, 50}, DT_SINGLELINE),
    TopButton(kTopPair, 256, 108, {4, 5, 4, 3}, kKeyPair),
    TopButton(kTopPairRecord, 364, 106, {1, 2, 1, 0}, kKeyPairRecord),
    TopButton(kTopDeviceSearch, 470, 106, {7, 8, 7, 6}, kKeyDeviceSearch),
    TopButton(kTopSetting, 576, 108, {10, 11, 10, 9}, kKeySetup),
};

const UINT kTopButtons[] = {kTopPair, kTopPairRecord, kTopDeviceSearch, kTopSetting};

// The tabs' captions: control, text.
const UINT kTabs[] = {kTabSpeedDial, kTabDial, kTabPhonebook, kTabCallLog, kTabMusic, kTabSetup};
const std::pair<UINT, int> kTabTexts[] = {{kTabDial, 1},  {kTabPhonebook, 22}, {kTabCallLog, 2},
                                          {kTabMusic, 24}, {kTabSetup, 5},      {kTabSpeedDial, 39}};
const int kTitleText = 0;

// SetHeadPageDisplayMode's value as the container switches.
const int kHeadMode = 255;
// WM_KVTCOMMINFO code that ends the plug-in's pages.
const WPARAM kSkinColour = 250;

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_HANDSFREE)

BYTE CBluetoothPage::s_byCurSubPageId = kDialPage;
IPhonebookSearch* CBluetoothPage::s_pPhonebookSearch = nullptr;
int CBluetoothPage::s_bInCall = 0;
int CBluetoothPage::s_nBtState = 0;
int CBluetoothPage::s_nModuleType = 0;
int CBluetoothPage::s_nPhoneLevelA = -1;
int CBluetoothPage::s_nPhoneLevelB = -1;

void CBluetoothPage::ResetShared() {
    s_byCurSubPageId = kDialPage;
    s_pPhonebookSearch = nullptr;
    s_bInCall = 0;
    s_nBtState = 0;
    s_nModuleType = 0;
    s_nPhoneLevelA = s_nPhoneLevelB = -1;
    CPairRecordPage::m_bPairRecQuit = 0;
    CPairRecordPage::s_nPairRecLastState = 0;
    CDeviceSearchPage::s_nSearchLastState = 0;
}

CKVTPage* MakeBluetoothSubPage(UINT uSubPageID) {
    CBluetoothPage* pPage = kvtphone::MakeSubPage(kSubPageRows, uSubPageID);
    if (pPage) pPage->m_bSubPage = true;
    return pPage;
}

CBluetoothPage::CBluetoothPage() : CKVTRootPage(s_handed) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CBluetoothPage::~CBluetoothPage() {
    m_bluetooth.Unbind();
    // The host lets the container go without a skin colour change: its sub
    // pages go with it, and the next container starts afresh.
    if (!m_bSubPage && !s_container.SubPages().IsClosing()) {
        s_container.SubPages().Close();
        ResetShared();
    }
}

CBluetoothPage* CBluetoothPage::Container() { return s_container.Get(); }

CBluetoothPage* CBluetoothPage::CurSubPage() const {
    return m_bSubPage ? nullptr : static_cast<CBluetoothPage*>(s_container.SubPages().Shown());
}

CBluetoothPage* CBluetoothPage::LiveSubPage(UINT uSubPageID) {
    CBluetoothPage* pFound = nullptr;
    s_container.SubPages().ForEach([&](CKVTPage& page) {
        if (page.m_uSubPageID == uSubPageID) pFound = static_cast<CBluetoothPage*>(&page);
    });
    return pFound;
}

BOOL CBluetoothPage::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_PHONEBOOKSEARCH) s_pPhonebookSearch = static_cast<IPhonebookSearch*>(pInterface);
    return CKVTRootPage::AddInterfacePointer(pInterface, nID);
}

BOOL CBluetoothPage::InitPage() {
    m_bluetooth.Unbind();
    m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth);
    CKVTPage::InitPage();
    ShowTopButtons(SW_HIDE, 0);  // the set-up pages show them
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_MODULETYPE);
    return TRUE;
}

BOOL CBluetoothPage::CreateCtrls() {
    kvtpage::MakeCtrls(*this, kTabBarRows);
    RequestLevelAndState();
    return TRUE;
}

void CBluetoothPage::InqInfo() { RequestLevelAndState(); }

void CBluetoothPage::RequestLevelAndState() {
    if (!m_bluetooth) return;
    m_bluetooth->RequestInfo(WPARAM_BT_PHONELEVELA);
    m_bluetooth->RequestInfo(WPARAM_BT_STATE);
}

BOOL CBluetoothPage::InitLanguage() {
    CKVTPage::InitLanguage();
    ShowTitle();
    for (const auto& [uID, nText] : kTabTexts) kvtpage::SetCtrlLanguageText(*this, uID, nText);
    return TRUE;
}

// Not the usual closing: the host leaves the page, but every page object
// lives on (parser bindings included) until a skin colour change.
BOOL CBluetoothPage::CloseRoot() {
    ShowPage(FALSE);
    s_container.SubPages().ForEach([](CKVTPage& page) { page.ShowPage(FALSE); });
    return TRUE;
}

BOOL CBluetoothPage::ClosePageEx() {
    s_container.CloseAndDelete();
    return TRUE;
}

BOOL CBluetoothPage::ShowSubPage(UINT uSubPageID) {
    if (uSubPageID == 1) uSubPageID = kDialPage;
    s_byCurSubPageId = static_cast<BYTE>(uSubPageID);
    SetHeadPageDisplayMode(kHeadMode);
    // A new sub page asks for its data before it is shown, one shown again
    // after, and is then told to refresh itself.
    s_container.SubPages().Show(
        *this, uSubPageID, MakeBluetoothSubPage, [](CKVTPage& page) { static_cast<CBluetoothPage&>(page).InqInfo(); },
        [](CKVTPage& page) {
            static_cast<CBluetoothPage&>(page).InqInfo();
            page.DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0);
        });
    kvtphone::GreyTabsAsSubPage(*this, s_container.SubPages().Shown(), kTabs);
    return ShowPage(TRUE);
}

LRESULT CBluetoothPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (m_bSubPage) {
        if (uMsg == WM_KVTBLUETOOTHINFO) {
            CKVTAutoLock lock(&m_csPage);
            OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
        }
        return 1;
    }
    if (uMsg == WM_KVTCOMMINFO && wParam == kSkinColour) {
        ClosePageEx();  // deletes this page: nothing of it is touched after
        return 1;
    }
    if (uMsg == WM_KVTBLUETOOTHINFO) OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CBluetoothPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CBluetoothPage* pSub = CurSubPage();
    switch (uMsg) {
    case WM_BTNSTATE:
        // The phonebook and call log pages see their buttons first; the key
        // is the container's to send.
        if (pSub && (s_byCurSubPageId == kPhonebookPage || s_byCurSubPageId == kCallLogPage))
            pSub->DefWindowProcW(uMsg, wParam, lParam);
        return m_bSubPage ? 1 : RouteKey(wParam, lParam);
    case WM_COMMAND:
        if (pSub) pSub->DefWindowProcW(uMsg, wParam, lParam);
        return 1;
    case WM_KVTPAGEREFRESH:
        if (m_bShowPage) CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
        if (!m_bSubPage) s_container.SubPages().ForEach([&](CKVTPage& page) { page.DefWindowProcW(uMsg, wParam, lParam); });
        return 1;
    default:
        if (pSub) pSub->DefWindowProcW(uMsg, wParam, lParam);
        return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    }
}

LRESULT CBluetoothPage::RouteKey(WPARAM wCtrlID, LPARAM lState) {
    bool bHost = false;
    const UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wCtrlID), bHost);
    if (!uKey || !m_bluetooth) return 1;
    if (!bHost) kvtpage::PumpKey(KeyParser(), kBluetoothKeys, uKey, lState);
    else if (!s_bInCall) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lState);
    return 0;
}

IBluetooth* CBluetoothPage::KeyParser() {
    CBluetoothPage* pSub = CurSubPage();
    return pSub ? pSub->m_bluetooth.Get() : m_bluetooth.Get();
}

void CBluetoothPage::FollowCallState(int nState) {
    if (nState >= kCallSetUp && nState <= kCallActive) s_bInCall = 1;
    else if (nState >= 0 && nState < kCallSetUp) s_bInCall = 0;
}

LRESULT CBluetoothPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_STATE: {
        s_nBtState = nValue;
        const bool bConnected = nValue == kConnected;
        if (!bConnected) s_nPhoneLevelA = s_nPhoneLevelB = -1;
        kvtpage::ShowCtrl(*this, kLevelB, bConnected && s_nPhoneLevelB > 0);
        kvtpage::ShowCtrl(*this, kLevelA, bConnected && s_nPhoneLevelA > 0);
        FollowCallState(nValue);
        break;
    }
    case WPARAM_BT_MODULETYPE:
        s_nModuleType = nValue;
        LayoutTopButtons(nValue);
        // The sub page shown may have shown its header before the type came.
        if (CBluetoothPage* pSub = CurSubPage()) pSub->LayoutTopButtons(nValue);
        break;
    case WPARAM_BT_PHONELEVELA:
        if (lValue < 0 || lValue > kMaxLevel) break;
        s_nPhoneLevelA = nValue;
        ShowLevel(kLevelA, kLevelAFirstImage, nValue);
        break;
    case WPARAM_BT_PHONELEVELB:
        if (lValue < 0 || lValue > kMaxLevel) break;
        s_nPhoneLevelB = nValue;
        ShowLevel(kLevelB, kLevelBFirstImage, nValue);
        break;
    default:
        break;
    }
    return 0;
}

void CBluetoothPage::ShowLevel(UINT uIconID, int nFirstImage, int nLevel) {
    kvtpage::SetCtrlImages(*this, uIconID, {nFirstImage + nLevel});
    kvtpage::ShowCtrl(*this, uIconID, s_nBtState == kConnected && s_byCurSubPageId != kSpeedDialPage);
}

void CBluetoothPage::DeleteSelfCtrl() {
    CKVTAutoLock lock(&m_csPage);
    if (m_pICtrlManager)
        for (UINT uID : m_vecCtrlIds) DeleteCtrl(uID);
    m_vecCtrlIds.clear();
}

void CBluetoothPage::ShowTitle() { SetTitleText(BT_LANGUAGE, kTitleText); }

void CBluetoothPage::ShowAsCurrent(UINT uTab, int nTopShow, UINT uTopButton, UINT uSubPageID,
                                   std::initializer_list<UINT> codes) {
    SetCurrentTab(uTab);
    ShowTopButtons(nTopShow, uTopButton);
    if (m_bluetooth) {
        m_bluetooth->SetCurSubPage(uSubPageID);
        for (UINT uCode : codes) m_bluetooth->RequestInfo(uCode);
    }
    ShowTitle();
}

void CBluetoothPage::SetCurrentTab(UINT uTabID) {
    for (const auto& [uID, nText] : kTabTexts) kvtpage::EnableCtrl(*this, uID, uID != uTabID);
}

void CBluetoothPage::ShowTopButtons(int nShow, UINT uButtonID) {
    // The header shown is laid out for the module once its type is known: no
    // device search but with module type 5.
    if (nShow && s_nModuleType) LayoutTopButtons(s_nModuleType);
    for (UINT uID : kTopButtons) {
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
            c.ShowWindow(nShow);
            c.EnableWindow(uID != uButtonID);
        });
    }
}

void CBluetoothPage::LayoutTopButtons(int nModuleType) {
    const bool bWithSearch = nModuleType == kModuleWithSearch;
    int x = bWithSearch ? 256 : 310, y = kPageTop, w = 108, h = kTopButtonHeight;
    stCtrlData data;
    if (GetCtrlXmlData(kHeaderLayout, kTopPair, data)) {
        x = data.rcCtrl.left + (bWithSearch ? 0 : 48);
        y = data.rcCtrl.top;
        w = data.rcCtrl.right - data.rcCtrl.left;
        h = data.rcCtrl.bottom - data.rcCtrl.top;
    }
    for (UINT uID : kTopButtons) {
        if (uID == kTopDeviceSearch && !bWithSearch) {
            kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
            continue;
        }
        const int nWidth = uID == kTopPairRecord || uID == kTopDeviceSearch ? w - 2 : w;
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, y, nWidth, h); });
        x += nWidth;
    }
}
