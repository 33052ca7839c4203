/*
 * Builds the control rows of a sound settings page and keeps the made controls in step with the
 * audio unit's data. MadeCtrls gives the rows, most of them without a size until a layout places
 * them. PresentItems turns the unit's flags into an array by setting, which ShowLevelCtrls uses to
 * choose what to show. SetLevelRanges must run before ShowFlatKey can judge the levels, since the
 * ranges are read back from the sliders.
 */
#include "KVTSoundItems.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"

namespace kvtsound {

namespace {

using kvtpage::CtrlRow;

// Rows hold width and height, so the rectangle's edges are subtracted: left 10 and right 110 give
// 100.
CtrlRow RowAt(UINT uCtrlID, const CLSID& clsid, const RECT& rc, std::vector<int> images) {
    return {uCtrlID, &clsid, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, std::move(images)};
}
// A button's row with its parser key; out of sight until the layout places it.
CtrlRow KeyedRow(UINT uCtrlID, const CLSID& clsid, std::vector<int> images) {
    return CtrlRow{uCtrlID, &clsid, 0, 0, 0, 0, std::move(images)}.Key(KeyOf(uCtrlID));
}
// A label's row with text nText of the page's language file (0: none), centred.
CtrlRow LabelRow(UINT uCtrlID, int nText) {
    CtrlRow row = CtrlRow{uCtrlID, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Format(KVT_TEXT_CENTRED);
    return nText ? row.Text(nText) : row;
}

}  // namespace

// Rows come out in the order the controls are to be made: the tab and field first, then the
// arrows, then the controls of each setting.
std::vector<CtrlRow> MadeCtrls(const MadeImages& images, const RECT& rcFieldBk, const RECT& rcFieldPad,
                               const UINT (&arrowOrder)[4]) {
    std::vector<CtrlRow> rows = {
        {IDC_SOUND_TAB, &CLSID_KVTCheckBox, 670, 83, 103, 66, images.tab},
        RowAt(IDC_SOUND_GRIDBACK, CLSID_KVTButton, rcFieldBk, images.fieldBack),
        RowAt(IDC_SOUND_GRIDPAD, CLSID_KVTGridPad, rcFieldPad, {}),
    };
    const struct {
        UINT uCtrlID;
        int x, y, nText;
    } arrows[] = {{IDC_SOUND_GRIDUP, 346, 88, 19},
                  {IDC_SOUND_GRIDDOWN, 346, 370, 20},
                  {IDC_SOUND_GRIDLEFT, 196, 223, 21},
                  {IDC_SOUND_GRIDRIGHT, 498, 223, 22}};
    // The caller's order decides the order of the arrow rows, while place and text stay tied to
    // the ID. An ID not in the table adds no row.
    for (UINT uArrow : arrowOrder)
        for (const auto& arrow : arrows)
            if (arrow.uCtrlID == uArrow)
                rows.push_back(CtrlRow{arrow.uCtrlID, &CLSID_KVTButton, arrow.x, arrow.y, 105, 66, images.arrow}
                                   .Key(KeyOf(arrow.uCtrlID))
                                   .Text(arrow.nText)
                                   .TextRect(arrow.x, arrow.y, 105, 66));

    for (UINT item = 0; item < SOUND_SETTINGS; ++item) {
        if (IsLevelSetting(item)) {
            rows.push_back(KeyedRow(SOUND_UPPER(item), CLSID_KVTButton, images.upper));
            rows.push_back(KeyedRow(SOUND_LOWER(item), CLSID_KVTButton, images.lower));
            rows.push_back(CtrlRow{SOUND_SLIDER(item), &CLSID_KVTSlider, 0, 0, 0, 0, {0, 1}}
                               .Cmd(SLDCMD_SETSTYLE, 1, 1)
                               .Cmd(SLDCMD_NOTHING, 1, 0));
            // Names start at text 1, because LabelRow takes 0 as no text: setting 0 uses text 1.
            // The value label starts empty and is filled in later.
            rows.push_back(LabelRow(SOUND_NAME(item), static_cast<int>(item) + 1));
            rows.push_back(LabelRow(SOUND_VALUE(item), 0));
        } else if (item == WPARAM_AUDIO_SWITCH4 || item == WPARAM_AUDIO_SWITCH17) {
            const bool bSwitch4 = item == WPARAM_AUDIO_SWITCH4;
            rows.push_back(KeyedRow(bSwitch4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17, CLSID_KVTCheckBox, images.switches)
                               .Text(bSwitch4 ? 5 : 18));
        } else if (item == WPARAM_AUDIO_EQPRESET) {
            rows.push_back(KeyedRow(IDC_SOUND_PRESETNEXT, CLSID_KVTButton, images.next));
            rows.push_back(KeyedRow(IDC_SOUND_PRESETPREV, CLSID_KVTButton, images.prev));
            // The backing gets no parser key, unlike the two buttons before it.
            rows.push_back(CtrlRow{IDC_SOUND_PRESETBACK, &CLSID_KVTButton, 0, 0, 0, 0, images.effectBack});
            rows.push_back(LabelRow(IDC_SOUND_PRESETNAME, 0));
        }
    }
    return rows;
}

void DisableShowingOnly(CKVTPage& page) {
    // Both are button controls made without a key, so they are disabled.
    for (UINT uCtrlID : {IDC_SOUND_GRIDBACK, IDC_SOUND_PRESETBACK}) kvtpage::EnableCtrl(page, uCtrlID, false);
}

void ShowNumber(CKVTPage& page, UINT uCtrlID, int nValue) {
    CKVTString text;
    text.Format(u"%d", nValue);
    kvtpage::SetCtrlWindowText(page, uCtrlID, text);
}

// Fills the array by setting index; it must reach at least to WPARAM_AUDIO_LEVEL16.
void PresentItems(const STAUDIOATBU& info, int* present) {
    for (int i = 0; i < 4; ++i) present[i] = info.bSetting[i];
    present[WPARAM_AUDIO_SWITCH4] = info.bSwitch4;
    present[WPARAM_AUDIO_SWITCH17] = info.bSwitch17;
    present[WPARAM_AUDIO_EQPRESET] = info.bEqPreset;
    present[WPARAM_AUDIO_LEVEL6] = info.bSetting6;
    present[WPARAM_AUDIO_LEVEL7] = info.bSetting7;
    // The grid flag swaps two groups: with bHasGrid at 1, levels 8 to 11 are absent and balance
    // and fader present; at 0 it is the other way round.
    for (UINT item = WPARAM_AUDIO_LEVEL8; item <= WPARAM_AUDIO_LEVEL11; ++item) present[item] = info.bHasGrid == 0;
    present[WPARAM_AUDIO_BALANCE] = present[WPARAM_AUDIO_FADER] = info.bHasGrid;
    for (UINT item = WPARAM_AUDIO_VOLUME; item <= WPARAM_AUDIO_LEVEL16; ++item) present[item] = 0;
}

void SetLevelRanges(CKVTPage& page, const STAUDIOATBU& info, const BYTE (&values)[SOUND_SETTINGS]) {
    for (UINT item : kColumnSettings) {
        // Settings 0 to 2 share one maximum, 3 has its own, and the remaining column settings use
        // the level 6 maximum.
        const BYTE byMax = item <= 2 ? info.byLevelMax : item == 3 ? info.byLevel3Max : info.byLevel6Max;
        kvtpage::WithCtrl(page, SOUND_SLIDER(item), [&](IKVTCtrlBase& c) {
            // The range goes first, so that the position is set against the new range and not the
            // old one.
            c.BaseMsgEx(SLDCMD_SETRANGE, 0, byMax);
            c.BaseMsgEx(SLDCMD_SETPOSNOW, values[item], 0);
        });
    }
    // Comes after the loop because it reads back the ranges just set.
    ShowFlatKey(page, values);
}

// Enables key 14 only while some level is off its middle, that is, while there is something to
// flatten.
void ShowFlatKey(CKVTPage& page, const BYTE (&values)[SOUND_SETTINGS]) {
    bool bFlat = true;
    for (UINT item : kColumnSettings)
        kvtpage::WithCtrl(page, SOUND_SLIDER(item), [&](IKVTCtrlBase& c) {
            int nMin = 0, nMax = 0;
            c.BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
            // The middle is a whole number: ranges 0 to 14 and 0 to 15 both give 7. A slider
            // without a range yet, its maximum not above its minimum, does not count.
            if (nMax > nMin && values[item] != (nMin + nMax) / 2) bFlat = false;
        });
    kvtpage::EnableCtrl(page, IDC_SOUND_KEY14, !bFlat);
}

// Adds a square lattice of nSteps + 1 points a side to the pad, row by row from the top left.
// nSteps must not be 0, as the width is divided by it.
void AddFieldPoints(IKVTCtrlBase& pad, int nSteps) {
    RECT rc = {};
    pad.GetClientRect(&rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The step is cut to whole pixels and taken from the width alone. A pad 300 wide with 14 steps
    // gets 21, covering 294.
    const int nStep = static_cast<int>(static_cast<float>(w) / static_cast<float>(nSteps));
    // The pixels left over are split between both sides: 300 - 294 = 6 moves the first point in by
    // 3. The height is centred with the same step.
    const int x0 = rc.left + (w - nSteps * nStep) / 2, y0 = rc.top + (h - nSteps * nStep) / 2;
    for (int row = 0; row <= nSteps; ++row)
        for (int column = 0; column <= nSteps; ++column) {
            POINT pt = {x0 + column * nStep, y0 + row * nStep};
            pad.BaseMsgEx(PADCMD_ADDPRESET, reinterpret_cast<WPARAM>(&pt), sizeof(pt));
        }
}

void ShowLevelCtrls(CKVTPage& page, const int* present, bool bShow) {
    kvtpage::ShowCtrl(page, IDC_SOUND_LEVELAREA, bShow);
    // Walks the IDs from upper button to value label, so a setting's control IDs must be
    // consecutive, with these two at the ends.
    for (UINT item : kColumnSettings)
        for (UINT uCtrlID = SOUND_UPPER(item); uCtrlID <= SOUND_VALUE(item); ++uCtrlID)
            kvtpage::ShowCtrl(page, uCtrlID, bShow);
    // Controls of absent settings are left alone, on hiding as well as on showing.
    if (present[WPARAM_AUDIO_SWITCH4]) kvtpage::ShowCtrl(page, IDC_SOUND_SWITCH4, bShow);
    if (present[WPARAM_AUDIO_SWITCH17]) kvtpage::ShowCtrl(page, IDC_SOUND_SWITCH17, bShow);
    if (present[WPARAM_AUDIO_EQPRESET])
        for (UINT uCtrlID : kEffectCtrls) kvtpage::ShowCtrl(page, uCtrlID, bShow);
}

}  // namespace kvtsound
