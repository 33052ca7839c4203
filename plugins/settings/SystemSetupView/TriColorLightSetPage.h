// The tri-colour light page (sub page 10): three value rows (minus and plus
// as settings parser keys, a slider showing the value, a number) and an 8 x 8
// colour palette whose picked cell a marker frames. A pick (the release of a
// touch on the palette) goes to the parser as the cell (SendData
// SETTINGSEND_LIGHTPOS) and presses host key 255; the parser reports the
// values (LIGHTRGBINFO) and the cell (LIGHTPOSINFO) back.
#pragma once

#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_LIGHTSET_SLIDER1 = 1723,
    IDC_LIGHTSET_SLIDER2 = 1726,
    IDC_LIGHTSET_SLIDER3 = 1729,
    IDC_LIGHTSET_CAPTION1 = 1730,
    IDC_LIGHTSET_CAPTION2 = 1731,
    IDC_LIGHTSET_CAPTION3 = 1732,
    IDC_LIGHTSET_NUMBER1 = 1733,
    IDC_LIGHTSET_NUMBER2 = 1734,
    IDC_LIGHTSET_NUMBER3 = 1735,
    IDC_LIGHTSET_MARKER = 1736,
};

class CKVTTriColorLightSetPage : public CKVTSettingSubPage {
public:
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // WM_LBUTTONUP on the palette picks its cell; then the key routing.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A press on the palette presses and releases host key 255.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL CreateCtrls() override;
    // The values and the cell.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

private:
    // bFromParser: the marker to cell (x column, y row) as the parser has it
    // (column LIGHTPOS_NOCELL hides it). Else x, y is a release: on the
    // palette it picks the cell under it, sent to the parser.
    void ShowColorIdx(int x, int y, bool bFromParser);
};
