// Pieces the settings pages share: a value row (a slider that shows a
// parser's value and the number beside it), the on/off switch images, and
// the texts a page sets from "SettingLang.lng".
#pragma once

#include <initializer_list>

#include "KVTCommRecords.h"

#include "SystemSetupView.h"

namespace kvtsetting {

// A row's value that leaves the row as it is.
constexpr int kNoValue = SETTING_VALUE_NONE;

// Shows a parser's value: the slider moves to it (a slider takes only values
// inside its range) and the number shows it as "%d". kNoValue changes
// nothing; a missing control is skipped.
void ShowValueRow(CKVTPage& page, UINT uSliderID, UINT uNumberID, int nValue);

// A slider that only shows a value: range 0..nMax, ignoring touches.
void SetDisplaySlider(CKVTPage& page, UINT uSliderID, int nMax);

// An on/off switch of a settings page: images {on, on} or {off, off} of the
// page's skin.
struct SwitchImages {
    int nOn;
    int nOff;
};
void ShowSwitch(CKVTPage& page, UINT uSwitchID, bool bOn, SwitchImages images);

// A control's text of "SettingLang.lng".
struct CtrlText {
    UINT uCtrlID;
    int nText;
};
void SetTexts(CKVTPage& page, std::initializer_list<CtrlText> texts);

}  // namespace kvtsetting
