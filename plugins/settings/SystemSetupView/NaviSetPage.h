// The navigation and system information page (sub page 3): the path of the
// navigation program the host starts, a button that opens a file browser
// over the storage card to choose it (browse mode), and the system
// information lines: device id, system version, serial number, the versions
// of the microcontroller, the Bluetooth module, the display controller and
// the media, RAM and flash. They come from the host (IProcessor: the path
// and six information strings; IKVTCommNew: the version and serial texts),
// the Bluetooth parser and the version probe "VersionProbe.dll".
//
// Browse mode is on exactly while the file list is shown: the information
// controls are hidden, the list shows the card's folders and ".exe" files,
// and a chosen file becomes the host's navigation path. A card missing at
// the press is waited for 3.5 s; then a prompt says why, for 3 s or until
// tapped. Both waits and the browser's card poll are window-less timers
// that reach the page alive through the plug-in's page object
// (s_settingPage, SettingPages.h).
#pragma once

#include <string>
#include <vector>

#include "FileBrowser.h"
#include "KVTBluetoothParser.h"
#include "KVTHostInterfaces.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_NAVISET_TITLE = 1608,
    IDC_NAVISET_PATH = 1609,       // the navigation program's path
    IDC_NAVISET_BROWSE = 1610,     // enters browse mode
    IDC_NAVISET_CAPTION = 1611,    // a caption a layout may give (text 9); ours has none
    IDC_NAVISET_ID = 1613,
    IDC_NAVISET_VERSION = 1614,
    IDC_NAVISET_MCUVERSION = 1615,
    IDC_NAVISET_RAM = 1616,
    IDC_NAVISET_FLASH = 1617,
    IDC_NAVISET_FILELIST = 1618,
    IDC_NAVISET_PROMPT = 1619,
    IDC_NAVISET_LEAVE = 1620,      // leaves browse mode
    IDC_NAVISET_PAGEUP = 1621,
    IDC_NAVISET_PAGEDOWN = 1622,
    IDC_NAVISET_SCROLLBAR = 1623,
    IDC_NAVISET_BTVERSION = 1873,
    IDC_NAVISET_SERIAL = 1874,
    IDC_NAVISET_TCONVERSION = 1875,
    IDC_NAVISET_MEDIAVERSION = 1876,
    IDC_NAVISET_BROWSEDECOR1 = 1892,  // the layout's, shown in browse mode
    IDC_NAVISET_BROWSEDECOR2 = 1893,
};
#define SETTING_NAVI_SKIN u"SettingNavi.KSkin"
#define SETTING_NAVI_XML u"SettingNavi.xml"
// The texts of "SettingLang.lng": the heading, the layout's caption, and the
// prompts of no card folder at all and of a card folder other than
// "\Storagecard".
#define NAVISET_TITLE_TEXT 8
#define NAVISET_CAPTION_TEXT 9
#define NAVISET_NOCARD_TEXT 48
#define NAVISET_OTHERCARD_TEXT 50
// The window-less timers: the id asked for, the card retry and the prompt.
#define NAVISET_TIMER_ID 1000
#define NAVISET_RETRY_MS 3500
#define NAVISET_PROMPT_MS 3000
// The six information strings of IProcessor::GetSystemInfo.
enum : size_t {
    SYSINFO_DEVICEID = 0,
    SYSINFO_VERSION = 1,
    SYSINFO_RAMSECOND = 2,  // kilobytes, shown second
    SYSINFO_RAMFIRST = 3,   // kilobytes, shown first
    SYSINFO_FLASHFIRST = 4,
    SYSINFO_FLASHSECOND = 5,
    SYSINFO_COUNT = 6,
};

class CKVTNaviSetPage : public CKVTSettingSubPage {
public:
    CKVTNaviSetPage();
    // Kills the timers; the browser goes with the page.
    ~CKVTNaviSetPage() override;

    // The page's files, the base's (controls and texts), the Bluetooth
    // parser, the information lines, the browser bound to the list, and the
    // version requests.
    BOOL InitPage() override;
    // Shown: RAM and flash read anew. Hidden: the prompt, browse mode and
    // both timers end.
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // The version, serial and navigation state items and the Bluetooth
    // module's version; settings items to OnSettingInfo. 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The list's activations and the buttons released; then the base's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls in code, when the layout makes none.
    BOOL CreateCtrls() override;

protected:
    // Fills the information controls and sets the browse controls up,
    // whichever exist.
    void InitNaviInfo();
    // Enters (true) or leaves browse mode.
    void ShowFileBrowse(bool bBrowse);
    // Shows the card prompt for 3 s.
    void NaviSetErrorPrompt();

private:
    // Browse mode on the card's root.
    void EnterBrowse();
    // The path shown and handed to the host.
    void NaviPathChosen(const std::u16string& strPath);
    // "RAM: ..." and "FLASH: ..." of the information strings.
    void ShowMemory(const KVTTextList& info);
    // The information controls, noted once each.
    void AddInfoCtrl(UINT uCtrlID);
    void KillPageTimer(UINT_PTR& uTimer);
    void SetLineText(UINT uCtrlID, const std::u16string& strText);
    // The prompt's and the retry's timers; another id is the browser's.
    void OnTimer(UINT_PTR idEvent);
    // The procedure of the page's timers, which hands their ticks to OnTimer.
    static const TIMERPROC kTimer;
    static long OnFileBrowser(UINT uCode, UINT_PTR arg, long nLen);

    std::vector<IKVTCtrlBase*> m_vecInfoCtrls;  // not owned; hidden in browse mode
    UINT_PTR m_uPromptTimer = 0;
    UINT_PTR m_uRetryTimer = 0;
    KVTTextList m_arrSysInfo;
    std::u16string m_strMcuVersion;
    std::u16string m_strSerialNo;
    CKVTFileBrowser m_FileBrowser;
    CKVTParserLink<IBluetooth> m_bluetooth;
};
