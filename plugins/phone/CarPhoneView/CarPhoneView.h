// The car phone plug-in (page id 89): the car's own Bluetooth phone behind
// the microcontroller, reached through the parser "KVTCarBtParser.dll".
//
// One class, CKVTCarBtBase, is the root page the host holds and the base
// class of every sub page. The root owns the tab column, the notice pop-up,
// the key routing and the sub-page switch; a sub page is made on first use
// from the creation table (CarPhoneView.cpp), kept (hidden) while another is
// shown, and deleted with the root. Sub pages hold interface ids 0 and 1
// only.
//
// Control notifications reach only the root (the host's page for page id
// 89), which finds a control's key in the key table of the page it belongs
// to (the shown sub page's, else its own): a host key goes to IKVTCommNew,
// any other to the car phone's parser. Every page keeps its own table, made
// from its layout, so pages whose controls share ids keep their keys apart.
//
// Every page object binds the parser and registers for its reports with
// the object it bound (its own link, unregistered from that object); the
// last object bound is shared by every page for requests and keys.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KVTCarBtParser.h"
#include "KVTCoveredButtons.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"

#define PAGEID_CARPHONE 89
#define CARPHONE_LANGUAGE u"CarPhoneView.lng"
#define CARBTPAGE_LANGUAGE u"CarBtPage.lng"

namespace carphone {

// Sub page ids (1 is taken as the dial page).
enum : UINT {
    kMusicPage = 2,
    kDialPage = 3,
    kPhonebookPage = 4,
    kCallLogPage = 5,
    kSpeedDialPage = 6,
    kPairPage = 7,
    kSettingPage = 8,
    kPairingPage = 9,
    kVolumePage = 10,
};

// The background and tab column pictures every page's layout holds, the
// tab column, and the root's notice pop-up.
enum : UINT {
    kBackground = 22779,  // the root's; each sub page's has an id of its own
    kTabColumn = 22780,
    kTabMusic = 22785,
    kTabDial = 22786,
    kTabPhonebook = 22787,
    kTabCallLog = 22788,
    kTabSpeedDial = 22789,
    kTabPair = 22790,
    kTabSetting = 22791,
    kScreenBack = 22792,     // shows tab screen 0
    kScreenForward = 22793,  // shows tab screen 1
    kNoticeFrame = 23181,
    kNoticeText = 23182,
    kNoticeButton = 23183,
    kConnectButton1 = 23184,  // shown with a connect notice (kind 2)
    kConnectButton2 = 23185,
    kNoticeClose = 23186,
    kLastSubPageCtrl = 23299,  // the sub pages' controls end here
};

// Control ids of the music page's keys: their button states go to it.
constexpr UINT kMusicKeyFirst = 22816;
constexpr UINT kMusicKeyLast = 22854;

// The dial page's call and hang-up buttons: bound to no key, a click sends
// the parser key.
constexpr UINT kCallButton = 22910;
constexpr UINT kHangUpButton = 22917;
constexpr UINT kKeyCall = 8;
constexpr UINT kKeyHangUp = 35;

// The most rows the phonebook and call lists hold; a larger count from the
// parser is cut to it.
constexpr int kMaxListRows = 10000;

// Notice kinds.
enum : BYTE {
    kNoticePhonebookSync = 0,
    kNoticeSync = 1,
    kNoticeConnect = 2,       // with the two connect buttons
    kNoticeConnectOther = 3,
    kNoNotice = 255,
};

}  // namespace carphone

class CKVTCarBtBase : public CKVTRootPage {
public:
    CKVTCarBtBase();
    ~CKVTCarBtBase() override;

    // Binds the parser anew (this page's former registration ended first)
    // and shares it; hides the notice, asks for the tabs. FALSE, with none of
    // that, when the parser cannot be made.
    BOOL InitPage() override;
    // Shown: the title and a request of the phone state.
    BOOL ShowPage(BOOL bShow) override;
    // The tabs' captions.
    BOOL InitLanguage() override;
    // Key routing and the hand-on of notifications (root).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_KVTCARBTINFO to OnKVTCarBTInfo; 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The framework's control, its key (of the layout) in this page's table.
    IKVTCtrlBase* CreateCtrlFromXml(const stCtrlData& data) override;

    // Asks the parser for what the page shows, each time it becomes the
    // shown sub page.
    virtual void InqInfo();
    // One WM_KVTCARBTINFO report; 0.
    virtual LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue);
    // Whether this sub page sends the key of its control itself, the root
    // handing it the button's state; none by default.
    virtual bool TakesButtonState(UINT uCtrlID);

protected:
    // Deletes every sub page and the root; TRUE.
    BOOL CloseRoot() override;
    // Shows sub page uSubPageID (1 taken as 3), made on first use; an id
    // without a page hides them all and keeps the current one.
    BOOL ShowSubPage(UINT uSubPageID) override;
    // The parser every page shares for requests and keys; null when the
    // last binding failed.
    static IKVTCarBt* CarBt() { return m_spCarBt; }
    // Whether the root shows the car's connect notice (no phone connected,
    // or connecting one).
    static bool ConnectNoticeShown() {
        return m_sbyNoticeKind == carphone::kNoticeConnect || m_sbyNoticeKind == carphone::kNoticeConnectOther;
    }
    // RequestInfo(uCode, 0) when the parser is bound.
    static void RequestInfo(UINT uCode);
    // A control's text (none when the control is not there).
    void SetText(UINT uCtrlID, const std::u16string& text);
    // This page's key of a control: a host key (bHost) or the parser's; key
    // 0 unbinds it.
    void BindKey(UINT uCtrlID, UINT uKey, bool bHost);
    // The key bound to a control of this page, 0 for none.
    UINT KeyOf(UINT uCtrlID, bool& bHost) const;

    // Disables the tab uTabID (the current one), enables the others and
    // shows the screen that holds it; 0 enables every tab and shows screen 0.
    // Builds the list first when it is empty.
    void HighLightTab(UINT uTabID);

    // Whether the plug-in's in-call flag is set (the dial page's last call
    // state).
    static int m_sbInCall;

    // The page's buttons (ranges of ids, first and last) that the frame
    // uFrame of an open dialog or keyboard lies over are hidden while it is
    // open (bCover), so a touch meant for it reaches none of them, and shown
    // again when it closes.
    void CoverButtons(bool bCover, UINT uFrame, std::initializer_list<std::pair<UINT, UINT>> buttons);

private:
    // Lists the tabs the feature mask admits, in tab order, and lays them out.
    void BuildTabList();
    // Shows tab screen nScreen (0 or 1) of this page's list.
    void ShowTabScreen(int nScreen);
    int TabsPerScreen() const;
    void ShowNotice(BYTE byKind);
    kvtpage::CoveredButtons m_covered;  // the buttons CoverButtons hid
    // The root's: what of the shown sub page its notice would cut, hidden
    // while the notice shows (CoverUnderNotice).
    kvtpage::CoveredButtons m_noticeCovered;
    // The notice hidden and its kind forgotten; its controls only.
    void HideNotice();
    void HideNoticeCtrls();
    // On the root: hides the shown sub page's controls its notice meets (a
    // ground it lies on kept), so none is cut or touched beneath it, and
    // shows them again when it is hidden or another sub page shows.
    void CoverUnderNotice();
    // The sub page the root shows; null on a sub page.
    CKVTCarBtBase* CurSubPage() const;
    // The root's background and tab column pictures lie under the shown sub
    // page's own, which every sub page's layout holds over the same place:
    // drawn only while no sub page shows.
    void ShowBackground();
    // The root's tabs, under the shown sub page's, greyed as its are.
    void GreyTabsAsSubPage();
    // The key of a control of page owner (this root or its shown sub page)
    // sent: a host key to IKVTCommNew, any other to the parser; 0 when sent
    // (and for the call buttons, which have no key).
    LRESULT RouteKey(const CKVTCarBtBase& owner, UINT uCtrlID, LPARAM lState);
    // A key pressed and released at once on the parser.
    static void ClickKey(UINT uKey);
    static void ShareParser(IKVTCarBt* pCarBt);
    static void ResetShared();

    static IKVTCarBt* m_spCarBt;   // a reference of its own
    static BYTE m_sbyFeatures;     // the tabs' mask
    static int m_snTabScreen;      // 0 or 1
    static BYTE m_sbyNoticeKind;   // carphone::kNotice*

    friend CKVTPage* MakeCarPhoneSubPage(UINT uSubPageID);

    bool m_bSubPage = false;
    std::vector<UINT> m_vtTabs;  // the admitted tabs, in tab order
    UINT m_uHighLighted = 0;     // the tab HighLightTab last disabled
    struct BoundKey {
        UINT uKey;
        bool bHost;
    };
    std::map<UINT, BoundKey> m_keys;  // this page's key table, by control id
    // Declared last: unregistered first.
    CKVTParserLink<IKVTCarBt> m_carBt;
};

// The sub page of an id as the creation table makes it (its sub-page id
// set), or null for an id without a page or when it cannot be made.
CKVTPage* MakeCarPhoneSubPage(UINT uSubPageID);
