// The Wi-Fi page (sub page 20), made from "WifikSet.xml": the networks the
// Wi-Fi parser ("KVTWifiInfo.dll") reports, each row its name with a privacy
// suffix and a mark column (the saved text); a signal icon beside each of the
// five visible rows; connect, command 2, command 5 and paging buttons; and a
// notice with the connection texts (hidden again by a 3 s timer) or the
// no-card text. The page keeps no setting: networks, keys and the connection
// are the parser's. The parser owns each network's record and keeps it at one
// address; the page keeps the addresses in row order and hands them back.
//
// Connecting to a secured network that is not saved opens the on-screen
// keyboard (WifiKeyBoard.cpp) for its key; confirming writes the key into the
// network's record and connects. The key is shown as dots and never written
// to the debug output.
//
// The parser's reports are handled under the page lock, and none once the
// destructor has begun.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTCritSec.h"
#include "KVTKeyboard.h"
#include "KVTParserLink.h"
#include "KVTWifiParser.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_WIFI_LISTAREA1 = 6161,
    IDC_WIFI_LIST = 6162,
    IDC_WIFI_LISTAREA2 = 6164,
    IDC_WIFI_PAGEBACK = 6165,
    IDC_WIFI_PAGEON = 6166,
    IDC_WIFI_COMMAND2 = 6168,
    IDC_WIFI_CONNECT = 6169,
    IDC_WIFI_SIGNAL1 = 6180,  // the five visible rows' icons: 6180-6184
    IDC_WIFI_ICONRANGELAST = 6195,
    IDC_WIFI_FORGET = 6197,  // command 5
    IDC_WIFI_NOTICE = 6198,
    // The keyboard: 6237-6285, and 6286 stacked with it.
    IDC_WIFIKB_BOARD = 6237,
    IDC_WIFIKB_LETTER1 = 6238,  // 'A' + n: 6238-6263
    IDC_WIFIKB_DIGIT0 = 6264,   // '0' + n: 6264-6273
    IDC_WIFIKB_BACKSPACE = 6274,
    IDC_WIFIKB_CONFIRM = 6275,
    IDC_WIFIKB_SPACE = 6276,
    IDC_WIFIKB_MODE = 6277,
    IDC_WIFIKB_CLOSE = 6278,
    IDC_WIFIKB_FIELD = 6279,
    IDC_WIFIKB_SYMBOL1 = 6280,  // symbols only: 6280-6285
    IDC_WIFIKB_LAST = 6286,
};
#define WIFI_LANGUAGE u"IE.lng"
#define NETWORK_SKIN u"NetWorkPage.KSkin"
#define WIFI_LAYOUT u"WifikSet.xml"
// The notice timer: its number on the host window and its period.
#define WIFI_NOTICE_TIMER 10000
#define WIFI_NOTICE_MS 3000
// The most characters a key takes.
#define WIFI_KEY_MAX 16

class CWifiPage : public CKVTSettingSubPage {
public:
    CWifiPage();
    // Under the page lock: the closing flag set, the parser told the page is
    // hidden (command 6 with 0), unregistered and released.
    ~CWifiPage() override;

    // The controls, the notice, the hidden keyboard, the list set up; the
    // Wi-Fi parser bound and its items asked. TRUE.
    BOOL InitPage() override;
    // Hides the page and stops the notice timer; FALSE.
    BOOL ClosePage() override;
    // Tells the parser (command 6), then the framework's.
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // The Wi-Fi parser's reports, under the page lock; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The buttons and keys (WM_COMMAND); then the key routing.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls of "WifikSet.xml", each from its description.
    BOOL CreateCtrls() override;

    // A network is secured unless it has no encryption or open
    // authentication; its suffix, "(WPA2 PSK)" and the like.
    static bool IsPrivacy(int nEncryption, int nAuthMode);
    static LPCWSTR GetPrivacyStr(int nEncryption, int nAuthMode);

private:
    void InitIECtrls();
    // The icons of the visible rows: level and privacy of each row's network.
    void ShowSignelCtrls();
    void ShowSignelCtrl(int nIcon, const LISTWIFIITEMINFO& info);
    void ShowWifiConnect();
    void ShowWifiDisconnet();
    // No card: the notice's text 22 shown, the controls disabled.
    void ShowNoticeInfo();
    void EnableWifiCtrl(bool bEnable);
    // The notice's text and whether the controls answer touches.
    void ShowNotice(int nText, bool bEnable);
    // The record's position in the item table (its row), -1 when absent.
    int FindList(const LISTWIFIITEMINFO* pInfo) const;
    // The record of the list's selected row, null when none is.
    LISTWIFIITEMINFO* SelectedRecord();
    // The list's answer to a row command (selection, mark); -1 for none.
    int ListRow(UINT uCmd);
    void AddMyTimer();
    void KillMyTimer();
    // The notice timer: the notice hidden while a card is in (another id: nothing).
    void OnNoticeTimer(UINT_PTR idEvent);

    // A report of the parser.
    void OnWifiInfo(UINT uCode, LPARAM lParam);
    void OnCardState(LPARAM lState);
    void OnListItem(LISTWIFIITEMINFO* pInfo);
    void OnDelList(const LISTWIFIITEMINFO* pInfo);
    void ClearList();
    void SendCmd(UINT uCode, LPARAM lData);

    // The keyboard (WifiKeyBoard.cpp): its back, its field and its keys, as
    // the layout makes them.
    static kvtpage::CKeyboard MakeKeyBoard();
    void ShowKeyBoard(bool bShow);
    void SwitchBigCase(int nMode);
    void OnKeyBroadKey(UINT uKeyID);
    void OnKeyConfirm();
    // The field shows the key typed so far, a dot for each character.
    void ShowConnectKey();

    CKVTCritSec m_csPage;
    bool m_bClosePage = false;
    std::vector<UINT> m_vtEnableCtrls;
    std::vector<LISTWIFIITEMINFO*> m_vtItems;  // the parser's records, in row order
    LISTWIFIITEMINFO* m_pKeyRecord = nullptr;  // the network the open keyboard is for, while listed
    LPARAM m_bWifiCard = 0;
    bool bFirt = true;
    WORD m_wConnected = 0;
    BYTE m_byConnectState = 0;
    BYTE m_byDisconnectState = 0;
    WCHAR m_szConnectKey[WIFI_TEXT_CHARS] = {};
    kvtpage::CKeyboard m_keyboard = MakeKeyBoard();
    int m_nKeyBoardMode = 0;
    bool m_bKeyBoardShown = false;
    // The network the user chose was dropped: no row is chosen until a tap.
    bool m_bChosenGone = false;
    RECT m_rcIcons[5] = {};
    UINT_PTR m_uNoticeTimer = 0;

    CKVTParserLink<IKVTWifiInfo> m_wifi;
};
