// The video picture page (sub page 4), made from "SettingVedio.xml": three
// value rows (label, vertical slider, number, minus and plus as settings
// parser keys) and four mode buttons, the current mode shown disabled. The
// page shows what the settings parser reports (VIDEOSETINFO, VIDEOMODEINFO)
// and sends a slider the user moved (SendData 1-3).
#pragma once

#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_VEDIOLABELBRIGHTNESS = 1580,
    IDC_VEDIOSET_SLIDER1 = 1583,
    IDC_VEDIOSET_NUMBER1 = 1584,
    IDC_VEDIOSET_LABEL2 = 1585,
    IDC_VEDIOSET_SLIDER2 = 1588,
    IDC_VEDIOSET_NUMBER2 = 1589,
    IDC_VEDIOSET_LABEL3 = 1590,
    IDC_VEDIOSET_SLIDER3 = 1593,
    IDC_VEDIOSET_NUMBER3 = 1594,
    IDC_VEDIOSET_MODE1 = 1598,  // modes 1-4: 1598-1601
    IDC_VEDIOSET_MODECAPTION = 1602,
};

class CKVTVedioSetPage : public CKVTSettingSubPage {
public:
    CKVTVedioSetPage();
    // The controls of the layout, the sliders set up, the values asked. TRUE.
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // A slider's WM_HSCROLL sends its position; then the key routing.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Every control comes from the layout.
    BOOL CreateCtrls() override { return TRUE; }
    // The values and the mode.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;
};
