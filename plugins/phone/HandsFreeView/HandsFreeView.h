// The hands-free plug-in (page id 13): one page class, CBluetoothPage, that
// is both the container the host holds and the base class of its sub pages
// (dial 2, pairing 3, paired devices 4, phonebook 5, call log 6, settings 7,
// music 8, device search 9, speed dial 10; 1 is taken as 2).
//
// Every page object, container and sub page alike, binds its own Bluetooth
// parser object, carries its own tab bar and header buttons and its own lock.
// The sub pages are made on first use and kept until the host reports a new
// skin colour (WM_KVTCOMMINFO 250), which deletes them and the container.
//
// Control notifications reach the container alone (the host's page for page
// id 13): it hands them on to the current sub page where the rules below say
// and sends every key itself, once, with page 13's one key table: a host key
// to IKVTCommNew (never while a call is set up or active), any other to the
// shown sub page's parser object, the one told the sub page and given its
// commands (the container's own before a sub page shows). Sub pages hold
// interface ids 0 and 1 only.
#pragma once

#include <initializer_list>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCritSec.h"
#include "KVTCtrlTable.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"

#define PAGEID_HANDSFREE 13
#define BT_SKIN u"BluetoothPage.KSkin"
#define BT_LANGUAGE u"BluetoothPage.lng"
#define BT_LAYOUT u"BluetoothPage.Xml"

namespace handsfree {

// Sub page ids.
enum : UINT {
    kDialPage = 2,
    kPairPage = 3,
    kPairRecordPage = 4,
    kPhonebookPage = 5,
    kCallLogPage = 6,
    kSettingPage = 7,
    kMusicPage = 8,
    kDeviceSearchPage = 9,
    kSpeedDialPage = 10,
};

// The tab bar and header buttons every page object carries, and the level
// icons of its layout.
enum : UINT {
    kTabBack = 5120,
    kSeparator1 = 5330,  // to 5334
    kTabSpeedDial = 5365,
    kTabDial = 5122,
    kTabPhonebook = 5123,
    kTabCallLog = 5124,
    kTabMusic = 5125,
    kTabSetup = 5126,  // pairing, paired devices, device search, settings
    kTopPair = 5121,
    kTopPairRecord = 5129,
    kTopDeviceSearch = 5329,
    kTopSetting = 5371,
    kLevelA = 61572,
    kLevelB = 61573,
};

// Images of "BluetoothPage.KSkin" the page loads itself.
constexpr int kLevelAFirstImage = 184;  // 184-189: level A 0-5
constexpr int kLevelBFirstImage = 162;  // 162-167: level B 0-5
constexpr int kMaxLevel = 5;

// The frames of the pairing and search animation.
inline const std::vector<int> kBtAnimationFrames = {143, 147, 148, 149, 150, 151, 152, 153, 154, 144, 145, 146};

// WPARAM_BT_STATE values.
constexpr int kNotConnected = 0;
constexpr int kConnecting = 1;
constexpr int kConnected = 2;
constexpr int kCallSetUp = 3;  // 3 and 4
constexpr int kCallActive = 5;

// WPARAM_BT_MODULETYPE of the module with device search.
constexpr int kModuleWithSearch = 5;

}  // namespace handsfree

class CBluetoothPage : public CKVTRootPage {
public:
    CBluetoothPage();
    ~CBluetoothPage() override;
    // A copy would release the parser twice.
    CBluetoothPage(const CBluetoothPage&) = delete;
    CBluetoothPage& operator=(const CBluetoothPage&) = delete;

    // Id 4 (the phonebook search service; null: none) is kept for every page
    // object.
    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    // Binds this page object's parser anew (a former one unregistered and
    // released first), then the framework's InitPage, then asks for the
    // module type; TRUE.
    BOOL InitPage() override;
    // The title and the tabs' captions.
    BOOL InitLanguage() override;
    // Key routing and the hand-on of notifications (container only).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The container: skin colour (WM_KVTCOMMINFO 250) ends the plug-in's
    // pages; its parser's reports. A sub page: its parser's reports under its
    // lock. 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The tab bar and header buttons; asks for the level and the state.
    BOOL CreateCtrls() override;

    // The page asks its parser for what it shows, each time it becomes the
    // shown sub page.
    virtual void InqInfo();
    // One WM_KVTBLUETOOTHINFO item; 0.
    virtual LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue);
    // Under the page lock: deletes the controls the page made in code (with
    // the control manager) and forgets them. No caller in the plug-in.
    virtual void DeleteSelfCtrl();

    // Deletes every sub page, then the container; TRUE. Nothing of the page
    // may be touched afterwards.
    BOOL ClosePageEx();
    // The header buttons shown (nShow) or hidden; uButtonID disabled as the
    // current one, the others enabled.
    void ShowTopButtons(int nShow, UINT uButtonID);
    // Places the header buttons for the module type: from x 256 with the
    // device search button for type 5, else from x 310 without it (or from
    // the layout's rectangle of 5121).
    void LayoutTopButtons(int nModuleType);
    // The tab of uTabID disabled (shown as the current one), the others
    // enabled.
    void SetCurrentTab(UINT uTabID);

    // Whether this page object is a sub page (not the container).
    bool IsSubPage() const { return m_bSubPage; }
    // The sub page the container shows; null for a sub page object.
    CBluetoothPage* CurSubPage() const;
    // The sub page of an id while it lives (made, not yet deleted), or null.
    static CBluetoothPage* LiveSubPage(UINT uSubPageID);

protected:
    // The container hides itself and every sub page, deleting nothing; TRUE.
    BOOL CloseRoot() override;
    // The container shows sub page uSubPageID (1 taken as 2), made on first
    // use; an unknown id shows none. The container's ShowPage(1) result.
    BOOL ShowSubPage(UINT uSubPageID) override;
    // The container page, or null.
    static CBluetoothPage* Container();
    // The plug-in's statics, shared by every page object; a container the
    // host deletes takes them back to these values (a new host starts
    // afresh), the one a skin colour ends keeps them.
    static BYTE s_byCurSubPageId;                 // the sub page last switched to
    static IPhonebookSearch* s_pPhonebookSearch;  // interface id 4
    static int s_bInCall;       // 1 while a call is set up or active: no host key is sent
    static int s_nBtState;      // the last WPARAM_BT_STATE
    static int s_nModuleType;   // the last WPARAM_BT_MODULETYPE
    static int s_nPhoneLevelA;  // the last levels; -1 while not connected
    static int s_nPhoneLevelB;
    // s_bInCall from a WPARAM_BT_STATE value (a value above 5 leaves it).
    static void FollowCallState(int nState);

    // A sub page's controls made in code, each id kept for DeleteSelfCtrl.
    template <class Rows>
    void MakeOwnCtrls(const Rows& rows) {
        for (const kvtpage::CtrlRow& row : rows)
            if (kvtpage::MakeCtrl(*this, row)) m_vecCtrlIds.push_back(row.uID);
    }
    // A sub page's CreateCtrls: under the page lock, the tab bar with uTab
    // the current tab (0: none made current), then the page's own controls.
    template <class Rows>
    BOOL CreateCtrlsWith(const Rows& rows, UINT uTab = 0) {
        CKVTAutoLock lock(&m_csPage);
        CBluetoothPage::CreateCtrls();
        if (uTab) SetCurrentTab(uTab);
        MakeOwnCtrls(rows);
        return TRUE;
    }
    // The page's title: text 0.
    void ShowTitle();
    // What a sub page shows each time it becomes the shown one: its tab the
    // current one, the header buttons shown (nTopShow) with uTopButton the
    // current one, or hidden, and the title; the parser, when bound, told
    // the sub page, then asked for each code in order.
    void ShowAsCurrent(UINT uTab, int nTopShow, UINT uTopButton, UINT uSubPageID,
                       std::initializer_list<UINT> codes);

    CKVTCritSec m_csPage;  // a sub page's, around its parser's reports
    std::vector<UINT> m_vecCtrlIds;  // the controls made in code, in order
    // Declared after what its handlers use: unregistered first.
    CKVTParserLink<IBluetooth> m_bluetooth;

private:
    friend CKVTPage* MakeBluetoothSubPage(UINT uSubPageID);
    static void ResetShared();
    // Asks the parser, when bound, for level A and the state.
    void RequestLevelAndState();
    // A button state as a key: 0 once the key is known and the parser bound
    // (sent or dropped), 1 otherwise.
    LRESULT RouteKey(WPARAM wCtrlID, LPARAM lState);
    // The parser object a parser key goes to: the shown sub page's, else
    // the container's own (either may be null).
    IBluetooth* KeyParser();
    // A level icon's image for a level 0-5, shown while connected and not
    // on the speed dial page.
    void ShowLevel(UINT uIconID, int nFirstImage, int nLevel);

    bool m_bSubPage = false;
};

namespace handsfree {

// A sub page class's page while it lives, as its window timer's callback
// reaches it: kvtpage::PageTimerProc<handsfree::kLive<CMusicPage, kMusicPage>,
// &CMusicPage::OnTimer>.
template <class Page, UINT uSubPageID>
struct LiveSubPage {
    Page* Get() const { return static_cast<Page*>(CBluetoothPage::LiveSubPage(uSubPageID)); }
};
template <class Page, UINT uSubPageID>
inline constexpr LiveSubPage<Page, uSubPageID> kLive{};

}  // namespace handsfree

// The sub page of an id as the creation table makes it (its sub page id
// set), or null for an id without a page or when it cannot be made.
CKVTPage* MakeBluetoothSubPage(UINT uSubPageID);
