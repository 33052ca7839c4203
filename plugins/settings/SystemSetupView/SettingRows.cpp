/*
 * Helpers through which the settings pages put values, switch states and texts on controls named
 * by id; they keep no state of their own.
 */
#include "SettingRows.h"

#include "KVTCtrlHelpers.h"

namespace kvtsetting {

void ShowValueRow(CKVTPage& page, UINT uSliderID, UINT uNumberID, int nValue) {
    // Tested first, or the slider and the number would take the mark for a value.
    if (nValue == kNoValue) return;
    kvtpage::SendCtrlCmd(page, uSliderID, SLDCMD_SETPOS, static_cast<WPARAM>(nValue));
    kvtpage::SetCtrlWindowText(page, uNumberID, PlatFormat(u"%d", nValue).c_str());
}

void SetDisplaySlider(CKVTPage& page, UINT uSliderID, int nMax) {
    kvtpage::WithCtrl(page, uSliderID, [&](IKVTCtrlBase& c) {
        c.EnableWindow(FALSE);
        c.BaseMsgEx(SLDCMD_SETRANGE, 0, nMax);
    });
}

void ShowSwitch(CKVTPage& page, UINT uSwitchID, bool bOn, SwitchImages images) {
    const int nImage = bOn ? images.nOn : images.nOff;
    // One image for both states, so a press does not change the switch's look.
    kvtpage::SetCtrlImages(page, uSwitchID, {nImage, nImage});
}

void SetTexts(CKVTPage& page, std::initializer_list<CtrlText> texts) {
    for (const CtrlText& text : texts) page.SetCtrlText(SETTING_LANGUAGE, text.uCtrlID, text.nText);
}

}  // namespace kvtsetting
