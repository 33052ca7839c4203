// The settings menu (sub-page id 1 of the root, beside every sub page): up
// to fifteen buttons in slots of three groups of five at the left edge, one
// per function the unit offers (the host's function-enable block, item 160,
// taken once), two arrows paging the groups when there are more than five,
// and the button of the sub page on screen highlighted (disabled). A button
// is a host key: the host answers it by switching the sub page.
#pragma once

#include <array>
#include <vector>

#include "KVTCommRecords.h"
#include "SystemSetupView.h"

// The menu's controls.
enum : UINT {
    IDC_SETMENU_NEXT = 1542,   // shows the next group
    IDC_SETMENU_FIRST = 1549,  // back to the first group
    IDC_SETMENU_BACK = 1550,   // the column's background
    IDC_SETMENU_SEPARATOR1 = 1877,  // separator lines 1877-1881
    IDC_SETMENU_WALLPAPER = 1552,   // the wallpaper page's (13)
    // The buttons the sub pages highlight.
    IDC_SETMENU_SYSTEM = 1537,
    IDC_SETMENU_VIDEO = 1539,
    IDC_SETMENU_TOUCHPANEL = 1545,
    IDC_SETMENU_LIGHT = 1546,
    // The date and time page's and the shortcut-key page's.
    IDC_SETMENU_TIME = 1548,
    IDC_SETMENU_SHOTCUP = 1891,
    // The language page's and the steering-wheel key page's.
    IDC_SETMENU_LANGUAGE = 1543,
    IDC_SETMENU_WHEELKEYS = 1544,
    // The sound page's.
    IDC_SETMENU_SOUND = 1538,
    // The navigation and system information page's.
    IDC_SETMENU_NAVI = 1540,
    // The GPS monitor page's and the factory settings page's.
    IDC_SETMENU_GPS = 1541,
    IDC_SETMENU_FACTORY = 1547,
    // The Wi-Fi page's.
    IDC_SETMENU_WIFI = 1902,
    // The 3G network page's.
    IDC_SETMENU_NETWORK = 1901,
    // The car-logo page's.
    IDC_SETMENU_LOGO = 1551,
};

// One button place of the menu.
struct stMenuBtnSlot {
    RECT rcCtrl;
    RECT rcText;
    BOOL bUsed;            // a button was placed here
    IKVTCtrlBase* pCtrl;   // the placed button, null when it could not be made
};

class CKVTSetMenuView : public CKVTSettingSubPage {
public:
    CKVTSetMenuView();

    // The base's (the page's settings parser object, then its buttons and
    // texts); TRUE.
    BOOL InitPage() override;
    // Takes the first function-enable block; 1, and nothing else.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The arrows; the menu's own buttons' keys to the framework, which sends
    // them to the host; every other message to the framework.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Asks the host for the block (an answer inside the call is taken), then
    // builds the buttons of the functions it enables, or every button
    // without a block or with its bits not valid.
    BOOL CreateCtrls() override;
    // The buttons' texts and the page title.
    BOOL InitLanguage() override;

    void ShowOnePage(UINT uBtnID) override;
    void HighLightOneBtn(UINT uBtnID) override;
    // The button of a sub-page id; -1 for an id without one.
    int Subpage2Btnid(UINT uSubPageID) override;

private:
    // The background, separators and the buttons whose bits are set in the
    // block's bytes 2, 3, 4, 6 and 7 (the last row has none), then, when more
    // than five are placed, the arrows and the first group on show.
    void DynamicCreateCtrlsMcu(BYTE byFunc2, BYTE byFunc3, BYTE byFunc4, BYTE byFunc6, BYTE byFunc7);
    // Every button.
    void DynamicCreateCtrlsArm();
    // Shows group nGroup (its five slots), every other button hidden, and the
    // separators of its places that hold a button.
    void ShowGroup(int nGroup);
    // The arrows for group nGroup of nGroups.
    void ShowArrows(int nGroup, int nLastGroup);
    // The placed buttons, in slot order.
    std::vector<IKVTCtrlBase*> PlacedButtons() const;
    // The group of the last slot holding a button (0 when none does).
    int LastGroup() const;

    std::vector<stMenuBtnSlot> m_vecBtnSlots;
    BOOL m_bFunInfoReady = FALSE;
    std::array<BYTE, sizeof(FUNCENABLEINFO)> m_FunEnableInfo = {};
    int m_nCurMenuPage = 0;
};
