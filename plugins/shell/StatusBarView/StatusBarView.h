// The status bar (page id 0): the strip across the top of the screen with the
// title of the function shown, the clock, the status icons laid out from the
// right edge and the volume slider, and the shortcut row along the bottom.
// The host makes it first and hands it to every page as the head page
// (interface id 1): their title, display mode and icon calls reach it. The
// page object lives until the plug-in is unloaded: ClosePage only hides it.
//
// The class is kept in three files: the page object and the head-page
// operations (StatusBarView.cpp), the indicators and messages
// (StatusBarIndicators.cpp), the shortcut row and its file
// (StatusBarShortcuts.cpp).
#pragma once

#include <string>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCarBtParser.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSetAudioParser.h"
#include "KVTSettingParser.h"
#include "KVTWifiParser.h"
#include "ShellSkinColour.h"

#define PAGEID_STATUSBAR 0

// Controls of the layout.
#define IDC_SB_HOME 61440        // display mode bit 2; text 217
#define IDC_SB_VOLTEXT 61441     // display mode bit 1; text 239
#define IDC_SB_STRIP 61442       // display mode bit 0
#define IDC_SB_ICON1 61443       // status icons: 61443-61447, 61451, 61452
#define IDC_SB_ICON2 61444
#define IDC_SB_ICON3 61445
#define IDC_SB_ICONEND 61446     // also ends the icon area
#define IDC_SB_ICON5 61447
#define IDC_SB_VOLUME 61448      // the volume slider
#define IDC_SB_CLOCK 61449
#define IDC_SB_TITLE 61450
#define IDC_SB_ICON6 61451
#define IDC_SB_ICON7 61452
#define IDC_SB_TEMP 61472        // the outside temperature, also a status icon
#define IDC_SB_SHORTCUTBG 61473  // the shortcut row's background
#define IDC_SB_SHORTCUT 61474    // 61474-61503: the shortcut buttons, made by the page
#define IDC_SB_LEVELB 61525      // 61525-61530: the second phone's signal
#define IDC_SB_LEVELA 61536      // 61536-61541: the phone's signal
#define IDC_SB_CARPHONEA 61552   // 61552-61557: the car phone's first row
#define IDC_SB_CARPHONEB 61558   // 61558-61563: the car phone's second row
#define IDC_SB_3G 61570
#define IDC_SB_WIFI 61571

#define SB_LEVELS 6              // icons of a signal or car-phone row
#define SB_SHORTCUTS 43          // entries of the shortcut table

// The bar's files.
#define SB_SKIN u"StatusBarView.KSkin"
#define SB_LANGUAGE u"LauncherLang.lng"
#define SB_LAYOUT u"StatusBarView.Xml"

class CKVTStatusBarView : public CKVTPage {
public:
    CKVTStatusBarView();
    ~CKVTStatusBarView() override;

    BOOL InitPage() override;
    // Only hides the page: the object stays.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    // Head-page operations.
    BOOL SetHeadPageDisplayMode(int nMode) override;
    BOOL HeadPageAutoMove() override;
    BOOL InsertIcon(IKVTCtrlBase* pIcon, int nPos) override;
    BOOL RemoveIcon(IKVTCtrlBase* pIcon) override;
    BOOL SetTitleText(LPCWSTR lpszLanguageFile, int nIndex) override;
    BOOL SetTitleText(LPCWSTR lpszText) override;

    // Fills the icon list and the display-mode list from the controls there are.
    virtual void AddIcon();

protected:
    struct ShortcutEntry {
        int nKey;
        int nCaption;  // text of the launcher's language file
        int bEnabled;
    };

    // The title and icon-area rectangles from the layout.
    void InitTopPos();
    // Shows the display-mode controls by the bits of the mode and places the
    // clock beside 61440.
    void ApplyDisplayMode(int nMode);
    // Cycles the images of 61558 on ticks of the page's own timer, reaching
    // the page through its object (no timer of the page is armed with it).
    static void OnTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    void ReloadingColorSkin();
    // Hides the car phone's icons of new controls; 3G and Wi-Fi as last heard.
    void HideStartIcons();
    // The parsers' and the host's items the bar shows, asked again after a
    // reload (reload: no requests 248, and Bluetooth also 49 and 48).
    void RequestAudioAndMcu();
    void RequestPhones(bool bReload);
    void RequestComm(UINT uCode);

    // Indicators (StatusBarIndicators.cpp).
    void OnCommInfo(UINT uCode, LPARAM lParam);
    void OnStatusIcons(const STATUSICONINFO* pIcons);
    void OnDateTime(const DATETIMEINFO* pTime);
    void OnOutTemp(const MCUOUTTEMPINFO* pTemp);
    void OnBtState(LPARAM lState);
    void OnPhoneLevel(UINT uFirst, LPARAM lLevel);
    void OnCarPhoneState(const CARBTCALLSTATE* pState);
    void OnCarPhoneIcons(const CARBTDIALSTATE* pState);
    void OnNetConnectState();
    void ShowNetIcons();
    // Shows or hides a row of icons.
    void ShowRow(UINT uFirst, int nCount, bool bShow);

    // Shortcut row (StatusBarShortcuts.cpp).
    void InitShorCupLang();
    void InitShotCupState();
    void OnShorCupState(SHOTCUPSTATE state);
    void ShowShorCupCtrl(int nShow);
    void HighLightCurPage(int nPageID, int nSubPage);
    void OnFuncEnable(const FUNCENABLEINFO* pInfo);
    void OnCurPage(const CURPAGEINFO* pPage);
    // The caption of a key: the last table entry with that key (0 none).
    int CaptionOfKey(int nKey) const;
    // Each shortcut button below the count gets its key's caption.
    void SetShortcutCaptions();
    // Proposes the stored row to the unit (command 13).
    void ProposeShotCup();
    int ShortcutButtons() const;

private:
    int m_nLastDisplayMode = -1;  // the mode the pages set last
    BYTE m_bPhoneConnected = 1;
    UINT_PTR m_uTimerId;
    int m_nFrame = 0;
    STATUSICONINFO m_stIcons = {};
    std::vector<IKVTCtrlBase*> m_vecIcons;      // laid out by HeadPageAutoMove, right to left
    std::vector<IKVTCtrlBase*> m_vecModeCtrls;  // 61442, 61441, 61440: bits 0, 1, 2
    ShortcutEntry m_shortcuts[SB_SHORTCUTS] = {};
    SHOTCUPSTATE m_stShotCup = {7, {15, 3, 5, 4, 6, 11, 14}};
    int m_bShotCupValid = 0;
    RECT m_rcTitle = {};
    RECT m_rcIconArea = {};
    std::u16string m_strTempUnit;
    kvtshell::CSkinColour m_skinColour;
    int m_nShotCupCount = 7;
    int m_b3GConnected = 0;
    int m_bWifiConnected = 0;
    CARBTCALLSTATE m_stCallState = {0, 255, 255, 255, 0, {}};
    // Last, so that they are let go first: their events reach the fields above.
    CKVTParserLink<IKVTCarBt> m_carBt;
    CKVTParserLink<IKVTWifiInfo> m_wifiInfo;
    CKVTParserLink<IKVTMcuComm> m_mcuComm;
    CKVTParserLink<IKVTSetting> m_setting;
    CKVTParserLink<IBluetooth> m_bluetooth;
    CKVTParserLink<IKVTSetAudio> m_setAudio;
};
