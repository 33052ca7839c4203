// The home launcher (page id 1): a grid of launcher buttons down both screen
// edges, one per function the unit offers, in the order the unit gives; a
// car-logo or clock panel between them; a tip for a device that is missing.
// Every launcher key goes to the host. The page object lives until the
// plug-in is unloaded: ClosePage only hides it.
//
// The class is kept in four files: the page object and its message dispatch
// (MenuView.cpp), the launcher table and its records (MenuLauncher.cpp), the
// grid, paging and device tip (MenuGrid.cpp) and the logo or clock panel
// (MenuLogo.cpp).
//
// Two mends kept on purpose, beyond the unit's page: reloading the skin
// colours also sets the launcher captions again, and the grid hides the
// buttons a new launcher list leaves out.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSettingParser.h"
#include "ShellSkinColour.h"

#define PAGEID_MENU 1

// Fixed controls of the layout.
#define IDC_MENU_NAVI 257
#define IDC_MENU_PHONE 264
#define IDC_MENU_RADIO 265
#define IDC_MENU_DISC 267      // 267-271: the disc, iPod and CD changer buttons, with a device check
#define IDC_MENU_CHANGER 271
#define IDC_MENU_SETTINGS 295
#define IDC_MENU_DECOR1 429
#define IDC_MENU_DECOR2 430
// The logo group and the clock group of the panel.
#define IDC_MENU_LOGO 419
#define IDC_MENU_LOGOBTN 436
#define IDC_MENU_CLOCKBG 431
#define IDC_MENU_CLOCKBTN 439
#define IDC_MENU_DATE 420
#define IDC_MENU_WEEKDAY 416
#define IDC_MENU_TIME 500
// Made by the grid.
#define IDC_MENU_PREVPAGE 290
#define IDC_MENU_NEXTPAGE 291
#define IDC_MENU_TIPBG 498
#define IDC_MENU_TIP 499
// Long presses on the panel.
#define IDM_MENU_SHOWLOGO 437
#define IDM_MENU_SHOWCLOCK 438

#define MENU_ROWS 46      // rows of the launcher table
#define MENU_PLACES 10    // places of the grid
#define MENU_DEVICES 6    // launcher buttons with a device check

// The launcher's files.
#define MENU_SKIN u"MenuView.kskin"
#define MENU_LANGUAGE u"LauncherLang.lng"
#define MENU_LAYOUT u"MenuView.Xml"
#define MENU_LOGO_SKIN u"CarLogos.kskin"

// A row of the launcher table: one function of the unit (MenuLauncher.cpp).
struct LauncherRow {
    int nCtrlID;       // its button's control id; 0: an empty row
    int nKey;          // the key its button sends to the host
    int nCaption;      // text of the launcher's language file
    int nEnabled;      // non-zero: offered in the launcher
    int nButton = -1;  // position in the list of launcher buttons; -1: none
};

class CKVTMenuView : public CKVTPage {
public:
    CKVTMenuView();
    ~CKVTMenuView() override;

    BOOL InitPage() override;
    // Only hides the page: the object stays.
    BOOL ClosePage() override;
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    BOOL CreateCtrls() override;

    // Writes Buttons.cfg from the launcher buttons: 1 when rows were written,
    // 0 with no button (the file then holds the count 0) or when the write
    // failed (the old file kept).
    int SaveBtnCfg();

protected:
    // 1 from just before the page asks for the enable record until one comes.
    int m_bReloadingCtrls = 0;
    // 1 until the first enable record is taken.
    int m_bFirstEnable = 1;

    // Launcher table and records (MenuLauncher.cpp).
    void InitButton();
    BYTE GetTheMediaOrderOfTheKey(BYTE byKey);
    void ArderByMcu(FUNSORDER order);
    // Reads Buttons.cfg: 1 when the count and exactly count rows were read
    // into rows (room for MENU_ROWS); a count below 0 or above MENU_ROWS reads
    // no row and gives 0.
    int ReadBtnCfg(int& nCount, int* pRows);
    // The enable record; false when it is not taken.
    bool OnFuncEnable(const FUNCENABLEINFO* pInfo);
    // Each launcher button of an enabled row gets its caption.
    void SetLauncherCaptions();

    // Grid, paging and device tip (MenuGrid.cpp).
    void CreateMainButtons();
    void TurnTab(int nPage);
    void ShowTip(int nShow);
    void OnDeviceState(const DEVICESTATEINFO* pState);
    void CheckDeviceTip(UINT uCtrlID);
    // The tip's timer: hides the tip. Its callback reaches the page through
    // the plug-in's page object (MenuView.cpp).
    void OnTipTimer(UINT_PTR idEvent);
    static const TIMERPROC s_pfnTipTimer;

    // Logo or clock panel (MenuLogo.cpp).
    void GetCurLogo();
    void LoadCfgFile();
    void SaveCfgFile();
    void CheckLogoAndTime(int nLogo);
    void ShowLogoOrClock();
    void OnDateTime(const DATETIMEINFO* pInfo);
    void OnLogoCommand(UINT uCmd);

    // The commands to the fixed controls, then the panel (InitPage and the
    // skin-colour reload).
    void SetUpFixedCtrls();
    // The captions of the fixed buttons.
    void SetFixedTexts();
    void ReloadingColorSkin();
    void SetSourceTitle();
    void Request(UINT uCode);
    void RequestSettings();

private:
    // A launcher button's images and rectangles of a place.
    void PlaceButton(IKVTCtrlBase* pCtrl, int nPlace);

    LauncherRow m_launcherRows[MENU_ROWS] = {};
    int m_nDevicePresent[MENU_DEVICES] = {};
    BYTE m_byDeviceMode = 0;
    int m_nTipShown = 0;
    BYTE m_byCurSource = 255;
    int m_nPageShown = 1;
    int m_nLogoAvailable = 0;
    kvtshell::CSkinColour m_skinColour;
    int m_nLanguage = 0;
    int m_nPageCount = 0;
    int m_nCurPage = 0;
    int m_nLogoChoice = 1;  // 1 logo, 0 clock
    BYTE m_byOrder[MENU_ROWS] = {};
    std::vector<IKVTCtrlBase*> m_buttons;  // the launcher buttons, in launcher order
    CKVTParserLink<IKVTSetting> m_setting;
    plat::ComPtr<IKVTSettingEx> m_settingEx;
};
