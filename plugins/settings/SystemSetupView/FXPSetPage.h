// The steering-wheel key page (sub page 9): the user teaches the unit the
// codes of the car's wheel keys. Nine key buttons in a 3 x 3 grid, the mode
// button, a command button and the learning-state line; every button is a
// settings parser key, which runs the learning. The parser reports which keys
// hold a code (marked), the mode and the learning state; the page only shows
// them and stores nothing.
#pragma once

#include "KVTCommRecords.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_FXPSET_KEY0 = 1707,     // the key buttons 1707-1715
    IDC_FXPSET_MODEKEY = 1715,  // the last, captioned "MODE"
    IDC_FXPSET_COMMAND = 1716,
    IDC_FXPSET_MODE = 1717,     // its key follows the learning mode
    IDC_FXPSET_LABLE = 1718,    // left empty
    IDC_FXPSET_STATEBACK = 1719,
    IDC_FXPSET_STATE = 1720,
};
#define FXPSET_SKIN u"SettingFXP.KSkin"

class CKVTFXPSetPage : public CKVTSettingSubPage {
public:
    // The title when shown, then the base's.
    BOOL ShowPage(BOOL bShow) override;
    // The command button's text; the mode read from the parser (none read
    // counts as mode 0) and the learning state asked for.
    BOOL InitLanguage() override;
    // The buttons and the state line, the keys learned read and the state
    // and mode asked for.
    BOOL CreateCtrls() override;
    // Keys learned (4), mode (5) and learning state (239); 0.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

private:
    // Marks each key button whose key holds a code; null does nothing.
    void UpdateBntsShow(const stFXPBtnsStatus* pStatus);
    // Mode 0: text 2, key 22; 1: text 1, key 23; 2: text 3, the key kept;
    // another mode changes nothing.
    void ShowMode(int nMode);
    void ShowLearnState(BYTE byState);
};
