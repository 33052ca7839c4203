// The system settings page (sub pages 1 and 2): up to six on/off switches
// with their labels, up to four skin colour presets and, when the parser
// shows it, a hue slider with minus and plus buttons. Which items are shown
// comes from the settings parser (SYSITEMINFO, asked as the page is built),
// the switch states too (SYSSWITCHINFO). A switch is a settings parser key;
// a colour goes to the host as its hue (SendCommCmd COMMCMD_SKINHUE), and
// the slider follows the hue the host reports.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SYSSET_SWITCH1_LABLE = 1562,
    IDC_SYSSET_SWITCH1 = 1563,
    IDC_SYSSET_SWITCH0_LABLE = 1564,
    IDC_SYSSET_SWITCH0 = 1565,
    IDC_SYSSET_SWITCH3_LABLE = 1566,
    IDC_SYSSET_SWITCH3 = 1567,
    IDC_SYSSET_SWITCH2_LABLE = 1568,
    IDC_SYSSET_SWITCH2 = 1569,
    IDC_SYSSET_SWITCH4_LABLE = 1572,
    IDC_SYSSET_SWITCH9_LABLE = 1573,
    IDC_SYSSET_SWITCH4 = 1574,
    IDC_SYSSET_SWITCH9 = 1575,
    IDC_SYSSET_PRESET_RED = 1894,
    IDC_SYSSET_PRESET_BLUE = 1895,
    IDC_SYSSET_PRESET_GREEN = 1896,
    IDC_SYSSET_PRESET_CYAN = 1897,
    IDC_SYSSET_HUESLIDER = 1903,
    IDC_SYSSET_HUEPLUS = 1904,
    IDC_SYSSET_HUEMINUS = 1905,
};

class CKVTSystemSetPage : public CKVTSettingSubPage {
public:
    CKVTSystemSetPage();

    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // The presets, plus and minus (WM_COMMAND) and the slider (WM_HSCROLL)
    // send a hue; then the key routing.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The host's hue (WPARAM_COMM_SKINHUE, WPARAM_COMM_SKINCOLOR) places the
    // slider; settings items go to OnSettingInfo. 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;
    // The items shown (kept for the next build only) and the switch states.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

private:
    struct SetItem {
        IKVTCtrlBase* pLable;
        IKVTCtrlBase* pSwitch;
    };
    // Places the shown switch rows two a line and the presets in one row.
    void MoveCtrlsNew();
    // The hue to the host.
    void SendHue(int nHue);
    // The slider's position, its maximum; false without the slider.
    bool HuePosition(int& nPos, int& nMax);

    std::vector<SetItem> m_vtSetItems;        // shown switch rows, in creation order
    std::vector<IKVTCtrlBase*> m_vtColorBtns;  // shown presets, in creation order
    SYSITEMINFO m_stSysItemInfo;
};
