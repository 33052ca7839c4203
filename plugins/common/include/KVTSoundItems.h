// The audio parser's sound items as the two pages that show them know them
// (the sound page, page 18, and the settings plug-in's sound page): the
// controls each item owns in the shared layout "Audio.xml", which items are
// levels, the parser key of each button, and what the attribute record
// (STAUDIOATBU) says of them.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPage.h"
#include "KVTSetAudioParser.h"

// Item i (0-17, the audio parser's numbering) owns the controls
// IDC_SOUND_FIRST + 5i to IDC_SOUND_FIRST + 5i + 4.
#define IDC_SOUND_FIRST 4608
#define SOUND_UPPER(i) (4608u + 5u * (i))   // upper step button of a level
#define SOUND_LOWER(i) (4609u + 5u * (i))   // lower step button
#define SOUND_SLIDER(i) (4610u + 5u * (i))  // the level's vertical slider
#define SOUND_NAME(i) (4611u + 5u * (i))    // its name label
#define SOUND_VALUE(i) (4612u + 5u * (i))   // its value label
#define SOUND_SETTINGS 18

#define IDC_SOUND_SWITCH4 4628
#define IDC_SOUND_KEY14 4629  // a button of the layout file only
#define IDC_SOUND_SWITCH17 4630
#define IDC_SOUND_PRESETNEXT 4633
#define IDC_SOUND_PRESETPREV 4634
#define IDC_SOUND_PRESETBACK 4635  // the preset display's background, always disabled
#define IDC_SOUND_PRESETNAME 4636
#define IDC_SOUND_GRIDDOWN 4668
#define IDC_SOUND_GRIDUP 4669
#define IDC_SOUND_GRIDBACK 4670
#define IDC_SOUND_GRIDPAD 4671
#define IDC_SOUND_GRIDRIGHT 4673
#define IDC_SOUND_GRIDLEFT 4674
#define IDC_SOUND_LEVELAREA 4717  // of the layout file only: the level columns' area
#define IDC_SOUND_TAB 4832

namespace kvtsound {

// The audio parser's three key operations.
inline constexpr kvtpage::KeyOps<IKVTSetAudio> kAudioKeyOps{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                                            &IKVTSetAudio::OnKeyUp};

// The sound field's controls, and the effect selector's.
constexpr UINT kFieldCtrls[] = {IDC_SOUND_GRIDRIGHT, IDC_SOUND_GRIDLEFT, IDC_SOUND_GRIDDOWN,
                                IDC_SOUND_GRIDUP,    IDC_SOUND_GRIDPAD,  IDC_SOUND_GRIDBACK};
constexpr UINT kEffectCtrls[] = {IDC_SOUND_PRESETNEXT, IDC_SOUND_PRESETPREV, IDC_SOUND_PRESETBACK,
                                 IDC_SOUND_PRESETNAME};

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

// The text of the sound page's language file that names an effect preset:
// 24-28 for presets 1-5, 23 for any other.
constexpr int PresetText(long lPreset) { return lPreset >= 1 && lPreset <= 5 ? 23 + static_cast<int>(lPreset) : 23; }

// A value label's text: the number ("%d").
void ShowNumber(CKVTPage& page, UINT uCtrlID, int nValue);

// Which items the record says are present (non-zero), into entries 0-17 of
// present: the levels 8-11 only without the sound field, whose axes are
// items 12 and 13; 14-16 never.
void PresentItems(const STAUDIOATBU& info, int* present);

// Each column level's bar takes its range from the record (0 to its
// maximum) and goes back to the item's stored value, clamped; the "Flat" key
// follows (ShowFlatKey).
void SetLevelRanges(CKVTPage& page, const STAUDIOATBU& info, const BYTE (&values)[SOUND_SETTINGS]);

// "Flat" (IDC_SOUND_KEY14) sets every tone level to the middle of its bar:
// it is enabled only while a column level with a range stands elsewhere
// (flat already, it would do nothing, and its look says so).
void ShowFlatKey(CKVTPage& page, const BYTE (&values)[SOUND_SETTINGS]);

// The sound field's (n + 1)^2 points given to the pad row by row, spread
// evenly over the middle of its client area (n steps of width / n each way).
void AddFieldPoints(IKVTCtrlBase& pad, int nSteps);

// The levels view's controls shown or hidden: the level area's frame (the
// balance/fader field's keys stand across its edge), the five of every
// column level, and the switches and the effect selector of the items
// present (entries 0-17 of present).
void ShowLevelCtrls(CKVTPage& page, const int* present, bool bShow);

// The sound field's background and the effect name's frame only show: both
// disabled, whether the page or its layout file made them.
void DisableShowingOnly(CKVTPage& page);

// The skin images of the controls a sound page makes in code.
struct MadeImages {
    std::vector<int> tab, fieldBack, arrow, upper, lower, switches, next, prev, effectBack;
};

// The controls a sound page makes when its layout makes none, in the order
// made: the view switch, the field's background and pad at their
// rectangles, the four arrows in the order given, then the controls of items
// 0-17 in item order, out of sight until the attribute record places them.
// Every button is bound to its parser key.
std::vector<kvtpage::CtrlRow> MadeCtrls(const MadeImages& images, const RECT& rcFieldBk, const RECT& rcFieldPad,
                                        const UINT (&arrowOrder)[4]);

}  // namespace kvtsound
