/*
 * Builds a settings page from constant tables and keeps its three values and its palette marker in
 * step with the settings parser. CreateCtrls makes the controls and fills them with what
 * ReadSetting returns; later reports arrive in OnSettingInfo and are drawn in the same way. A
 * touch on the palette runs the other way: DefWindowProcW hands the release to ShowColorIdx, which
 * turns the pixel into a cell, moves the marker and sends the cell. ShowColorIdx therefore serves
 * both directions, and its last argument tells whether x and y are a cell or a pixel.
 */
#include "TriColorLightSetPage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "SettingRows.h"

using kvtpage::CtrlRow;

namespace {

const LPCWSTR kLightSkin = u"SettingTriColorLight.KSkin";

// The rows' captions and numbers: bold, centred labels.
CtrlRow BoldLable(UINT uID, int x, int y, int w, int h) {
    return CtrlRow{uID, &CLSID_KVTLable, x, y, w, h, {}}.Font(22, 800).Format(KVT_TEXT_CENTRED).TextRect(x, y, w, h);
}

// A row: minus (its key), plus (its key), the slider showing the value, its
// caption and number; in creation order, and the values' order of
// LIGHTRGBINFO.
struct ValueRow {
    CtrlRow minus, plus, slider, caption, number;
};
const int kValueMax = 100;
// Each number label takes its slider's rectangle, to within a pixel in the second row, so moving a
// slider means moving its number too.
const ValueRow kRows[] = {
    {CtrlRow{1721, &CLSID_KVTButton, 219, 137, 60, 60, {5, 4}}.Key(17),
     CtrlRow{1722, &CLSID_KVTButton, 416, 137, 60, 60, {3, 2}}.Key(16),
     {IDC_LIGHTSET_SLIDER1, &CLSID_KVTSlider, 285, 150, 127, 38, {0, 1}},
     BoldLable(IDC_LIGHTSET_CAPTION1, 317, 107, 64, 24), BoldLable(IDC_LIGHTSET_NUMBER1, 285, 150, 127, 38)},
    {CtrlRow{1724, &CLSID_KVTButton, 219, 244, 60, 60, {5, 4}}.Key(19),
     CtrlRow{1725, &CLSID_KVTButton, 416, 244, 60, 60, {3, 2}}.Key(18),
     {IDC_LIGHTSET_SLIDER2, &CLSID_KVTSlider, 286, 257, 127, 38, {0, 1}},
     BoldLable(IDC_LIGHTSET_CAPTION2, 317, 217, 64, 24), BoldLable(IDC_LIGHTSET_NUMBER2, 285, 257, 127, 38)},
    {CtrlRow{1727, &CLSID_KVTButton, 219, 351, 60, 60, {5, 4}}.Key(21),
     CtrlRow{1728, &CLSID_KVTButton, 416, 351, 60, 60, {3, 2}}.Key(20),
     {IDC_LIGHTSET_SLIDER3, &CLSID_KVTSlider, 285, 364, 127, 38, {0, 1}},
     BoldLable(IDC_LIGHTSET_CAPTION3, 317, 324, 64, 24), BoldLable(IDC_LIGHTSET_NUMBER3, 285, 364, 127, 38)},
};
// The palette (no id of its own) and the marker, placed by ShowColorIdx.
const CtrlRow kPaletteRows[] = {
    {0xFFFFFFFF, &CLSID_KVTPicture, 493, 124, 284, 284, {7}},
    {IDC_LIGHTSET_MARKER, &CLSID_KVTButton, 0, 0, 0, 0, {6, 6}},
};

// The palette: 8 x 8 cells of 35 pixels from (495, 126). A press counts from
// (495, 126) on, a pick from one pixel further; both end before (775, 406).
const int kCellSize = 35, kPaletteLeft = 495, kPaletteTop = 126, kPaletteRight = 775, kPaletteBottom = 406;
// The marker frames a cell with one pixel around it.
const int kMarkerSize = kCellSize + 2;

// The right and bottom edges are excluded: 8 cells of 35 pixels make 280, so 495 + 280 = 775 is
// the first column outside.
bool InPressArea(int x, int y) {
    return x >= kPaletteLeft && x < kPaletteRight && y >= kPaletteTop && y < kPaletteBottom;
}
// With the left and top edges excluded as well, x - kPaletteLeft runs from 1 to 279, and dividing
// by 35 gives 0 to 7, so a pick can't name a cell outside the palette.
bool InPickArea(int x, int y) {
    return x > kPaletteLeft && x < kPaletteRight && y > kPaletteTop && y < kPaletteBottom;
}

// A cell's edge, computed wide and kept in the coordinate range: the parser
// may report any column or row.
LONG CellEdge(int nStart, int nCell) {
    // The product needs 64 bits: a column of 100000000 gives 3500000000, which overflows a 32-bit
    // int and is clamped to INT32_MAX here.
    const int64_t edge = static_cast<int64_t>(nStart) + static_cast<int64_t>(kCellSize) * nCell;
    return static_cast<LONG>(std::clamp<int64_t>(edge, INT32_MIN, INT32_MAX));
}

}  // namespace

BOOL CKVTTriColorLightSetPage::CreateCtrls() {
    HighLightOneBtn(IDC_SETMENU_LIGHT);
    SetSkinPath(kLightSkin);
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    // All three start as kNoValue, so a read that fills nothing still leaves ShowValueRow a
    // defined value to work with.
    LIGHTRGBINFO values = {{kvtsetting::kNoValue, kvtsetting::kNoValue, kvtsetting::kNoValue}};
    for (const ValueRow& row : kRows) {
        kvtpage::MakeCtrl(*this, row.minus);
        kvtpage::MakeCtrl(*this, row.plus);
        // The values, read once the first row's buttons stand.
        if (&row == kRows) ReadSetting(SETTINGDATA_LIGHTRGB, values);
        kvtpage::MakeCtrl(*this, row.slider);
        kvtsetting::SetDisplaySlider(*this, row.slider.uID, kValueMax);
        kvtpage::MakeCtrl(*this, row.caption);
        kvtpage::MakeCtrl(*this, row.number);
        // The index comes from the element's address, so the loop must bind a reference; a copy of
        // the row would give a meaningless difference.
        kvtsetting::ShowValueRow(*this, row.slider.uID, row.number.uID, values.nValue[&row - kRows]);
    }
    kvtpage::MakeCtrls(*this, kPaletteRows);
    // The marker keeps the empty rectangle from kPaletteRows unless both coordinates were read.
    LIGHTPOSINFO cell = {kvtsetting::kNoValue, kvtsetting::kNoValue};
    if (ReadSetting(SETTINGDATA_LIGHTPOS, cell) && cell.nColumn != kvtsetting::kNoValue &&
        cell.nRow != kvtsetting::kNoValue)
        ShowColorIdx(cell.nColumn, cell.nRow, true);
    ShowOnePage(IDC_SETMENU_LIGHT);
    return TRUE;
}

BOOL CKVTTriColorLightSetPage::InitLanguage() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    // The text numbers don't follow the rows: the second row takes 70 and the third 69.
    kvtsetting::SetTexts(*this, {{IDC_LIGHTSET_CAPTION2, 70}, {IDC_LIGHTSET_CAPTION1, 68}, {IDC_LIGHTSET_CAPTION3, 69}});
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTTriColorLightSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

void CKVTTriColorLightSetPage::ShowColorIdx(int x, int y, bool bFromParser) {
    IKVTCtrlBase* pMarker = GetCtrl(IDC_LIGHTSET_MARKER);
    if (bFromParser) {
        if (!pMarker) return;
        const RECT rcHidden = {};
        // For column 2 the left edge is 494 + 70 = 564 and the right edge 531 + 70 = 601, one
        // pixel beyond each side of the cell, which runs from 565 up to 600.
        const RECT rcCell = {CellEdge(kPaletteLeft - 1, x), CellEdge(kPaletteTop - 1, y),
                             CellEdge(kPaletteLeft - 1 + kMarkerSize, x), CellEdge(kPaletteTop - 1 + kMarkerSize, y)};
        pMarker->MoveWindow(x == LIGHTPOS_NOCELL ? &rcHidden : &rcCell);
        return;
    }
    if (!InPickArea(x, y)) return;
    // A release at (600, 200) gives column 105 / 35 = 3 and row 74 / 35 = 2.
    const LIGHTPOSINFO cell = {(x - kPaletteLeft) / kCellSize, (y - kPaletteTop) / kCellSize};
    // This call takes the drawing branch and returns, so it goes one level deep; the marker moves
    // without waiting for the parser's report.
    if (pMarker) ShowColorIdx(cell.nColumn, cell.nRow, true);
    if (m_setting) m_setting->SendData(SETTINGSEND_LIGHTPOS, 0, reinterpret_cast<LPARAM>(&cell));
}

BOOL CKVTTriColorLightSetPage::OnLButtonDown(UINT uFlags, POINT pt) {
    if (InPressArea(pt.x, pt.y)) PressCellKey();
    return CKVTSettingBase::OnLButtonDown(uFlags, pt);
}

LRESULT CKVTTriColorLightSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_LBUTTONUP) {
        const int x = LOWORD(lParam), y = HIWORD(lParam);
        // The cell is sent before the key is pressed. The test below matches the one inside
        // ShowColorIdx, so the key goes out only for a release that picks a cell.
        ShowColorIdx(x, y, false);
        if (InPickArea(x, y)) PressCellKey();
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTTriColorLightSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_LIGHTRGB && lParam) {
        const LIGHTRGBINFO& values = *reinterpret_cast<const LIGHTRGBINFO*>(lParam);
        for (size_t i = 0; i < std::size(kRows); ++i)
            kvtsetting::ShowValueRow(*this, kRows[i].slider.uID, kRows[i].number.uID, values.nValue[i]);
    } else if (uCode == WPARAM_SETTING_LIGHTPOS && lParam) {
        const LIGHTPOSINFO& cell = *reinterpret_cast<const LIGHTPOSINFO*>(lParam);
        ShowColorIdx(cell.nColumn, cell.nRow, true);
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}
