// The touch-panel page (sub page 14): an illustration, an explanation and
// an "OK" button, host key 22: the host runs the touch-panel procedure.
#pragma once

#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_TPSET_OK = 1554,
    IDC_TPSET_TEXT = 1557,
    IDC_TPSET_PICTURE = 1558,
    KEY_TPSET_OK = 22,               // host key
};

class CKVTTpSetPage : public CKVTSettingSubPage {
public:
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    BOOL CreateCtrls() override;

private:
    void SetTexts();
};
