// What the tests of the two sound pages (the sound page, the settings' sound
// sub page) write, send and read alike: the attribute record, a small
// "Audio.xml" with the five controls of each level column (KVTSoundItems.h)
// and the commands a test control (kvtframe_fixtures) was given.
//
//   Info(kvtsoundtest::Attributes(7));
//   CKVTPageKit::WriteFile(u"Audio.xml", kvtsoundtest::Layout(44, 24, kvtsoundtest::Ctrl(id, "KVTButton", "0,0,9,9")));
#pragma once

#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTSoundItems.h"
#include "TestCtrl.h"

namespace kvtsoundtest {

// The columns of items 0-3 and 6-11.
inline const UINT kColumns[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11};

// Items 0-3, 6 and 7 (levels of 14 steps), the switches unless not, and the
// effect preset; the field of n steps when n is given (items 8-11 without it).
inline STAUDIOATBU Attributes(int nSteps = 0, bool bSwitches = true) {
    STAUDIOATBU info = {};
    info.byLevel6Max = info.byLevelMax = info.byLevel3Max = 14;
    info.byGridSize = static_cast<BYTE>(nSteps);
    for (int32_t& item : info.bSetting) item = 1;
    info.bSwitch4 = info.bSwitch17 = bSwitches;
    info.bEqPreset = info.bSetting6 = info.bSetting7 = 1;
    info.bHasGrid = nSteps != 0;
    return info;
}

// One control line of a layout.
inline std::string Ctrl(UINT id, const char* cls, const char* rect) {
    return "  <Ctrl id=\"" + std::to_string(id) + "\" class=\"" + cls + "\" rect=\"" + rect + "\"/>\n";
}

// A layout of "Gongfang.KSkin" and "Audio.lng": each column's step buttons
// (nButton square), slider (nSliderWidth x 125), name and value labels
// (nButton wide, 40 and 30 high), then rows, the view switch, the sound
// field's pad and more; no level area.
inline std::string Layout(int nButton, int nSliderWidth, const std::string& rows, const std::string& more = "") {
    const std::string b = std::to_string(nButton);
    const std::string button = "0,0," + b + "," + b, slider = "0,0," + std::to_string(nSliderWidth) + ",125";
    const std::string name = "0,0," + b + ",40", value = "0,0," + b + ",30";
    std::string xml = "<?xml version=\"1.0\"?>\n<Layout skin=\"Gongfang.KSkin\" language=\"Audio.lng\">\n";
    for (UINT i : kColumns) {
        xml += Ctrl(SOUND_UPPER(i), "KVTButton", button.c_str());
        xml += Ctrl(SOUND_LOWER(i), "KVTButton", button.c_str());
        xml += Ctrl(SOUND_SLIDER(i), "KVTSlider", slider.c_str());
        xml += Ctrl(SOUND_NAME(i), "KVTLable", name.c_str());
        xml += Ctrl(SOUND_VALUE(i), "KVTLable", value.c_str());
    }
    xml += rows;
    xml += Ctrl(IDC_SOUND_TAB, "KVTCheckBox", "670,83,103,66");
    xml += Ctrl(IDC_SOUND_GRIDPAD, "KVTGridPad", "303,155,200,200");
    return xml + more + "</Layout>\n";
}

// The commands of one code ("PADCMD_ADDPRESET") the test control was given,
// in order, as it recorded them; none for another control.
inline std::vector<std::string> Commands(IKVTCtrlBase* pCtrl, const std::string& code) {
    std::vector<std::string> commands;
    if (const TestCtrlRecord* record = TestRecordOf(pCtrl))
        for (const std::string& c : record->calls)
            if (c.rfind("BaseMsgEx " + code + " ", 0) == 0) commands.push_back(c);
    return commands;
}

}  // namespace kvtsoundtest
