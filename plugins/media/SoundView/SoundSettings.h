// The sound page's files and what it knows of the eighteen sound settings:
// which are levels with a column of their own, and the parser key of each of
// its buttons; rectangles from place and size.
#pragma once

#include "KVTRect.h"
#include "SoundView.h"

#define SOUND_SKIN u"Gongfang.KSkin"
#define SOUND_LANGUAGE u"Audio.lng"
#define SOUND_LAYOUT u"Audio.xml"
#define SETTING_LANGUAGE u"SettingLang.lng"
#define LAUNCHER_LANGUAGE u"Launcherlang.lng"

namespace kvtsound {

// A rectangle from its place and size.
inline RECT XYWH(int x, int y, int cx, int cy) {
    RECT rc;
    SetRectXYWH(&rc, x, y, cx, cy);
    return rc;
}

// Settings shown as a level: a slider between two step buttons, a name and
// a value.
constexpr UINT kLevelSettings[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 14, 15, 16};
// The levels laid out in columns, left to right.
constexpr UINT kColumnSettings[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11};

constexpr bool IsLevelSetting(UINT uSetting) {
    return uSetting <= 3 || (uSetting >= 6 && uSetting <= 11) || (uSetting >= 14 && uSetting <= 16);
}

// The parser key of a control of the page; 0 for none.
constexpr UINT KeyOf(UINT uCtrlID) {
    switch (uCtrlID) {
    case IDC_SOUND_SWITCH4: return 9;
    case IDC_SOUND_SWITCH17: return 10;
    case IDC_SOUND_PRESETNEXT: return 12;
    case IDC_SOUND_PRESETPREV: return 13;
    case IDC_SOUND_KEY14: return 14;
    case IDC_SOUND_GRIDDOWN: return 27;
    case IDC_SOUND_GRIDUP: return 28;
    case IDC_SOUND_GRIDRIGHT: return 29;
    case IDC_SOUND_GRIDLEFT: return 30;
    default: break;
    }
    // A level's step buttons: 2i + 1 and 2i + 2 for settings 0-3, two more
    // from setting 6 on (keys 9 to 14 serve the others).
    if (uCtrlID < SOUND_UPPER(0)) return 0;
    UINT uSetting = (uCtrlID - SOUND_UPPER(0)) / 5, uPart = (uCtrlID - SOUND_UPPER(0)) % 5;
    if (!IsLevelSetting(uSetting) || uPart > 1) return 0;
    return 2 * uSetting + (uSetting <= 3 ? 1 : 3) + uPart;
}

}  // namespace kvtsound
