// The sound page's files, and rectangles from place and size (what it knows
// of the eighteen sound settings: KVTSoundItems.h).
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

}  // namespace kvtsound
