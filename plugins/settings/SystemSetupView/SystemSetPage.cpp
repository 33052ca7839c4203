#include "SystemSetPage.h"

#include <algorithm>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "SettingRows.h"

using kvtpage::CtrlRow;

namespace {

const kvtsetting::SwitchImages kSwitchImages{0, 1};
// The DrawText format of the switch labels: right-aligned, vertically centred.
const UINT kLableFormat = DT_RIGHT | DT_VCENTER;

// A switch row: its label, switch, the state it shows (SYSSWITCHINFO), key
// and label text; the row is shown by bShow[nState] of SYSITEMINFO.
struct SwitchRow {
    UINT uLableID;
    UINT uSwitchID;
    int nState;
    UINT uKey;
    int nText;
};
// In creation order.
const SwitchRow kSwitchRows[] = {
    {IDC_SYSSET_SWITCH1_LABLE, IDC_SYSSET_SWITCH1, 1, 2, 19},
    {IDC_SYSSET_SWITCH0_LABLE, IDC_SYSSET_SWITCH0, 0, 1, 20},
    {IDC_SYSSET_SWITCH3_LABLE, IDC_SYSSET_SWITCH3, 3, 5, 21},
    {IDC_SYSSET_SWITCH2_LABLE, IDC_SYSSET_SWITCH2, 2, 3, 22},
    {IDC_SYSSET_SWITCH4_LABLE, IDC_SYSSET_SWITCH4, 4, 4, 23},
    {IDC_SYSSET_SWITCH9_LABLE, IDC_SYSSET_SWITCH9, 9, 49, 66},
};

// A colour preset: its button, hue, text and font height; shown by
// bShow[nShow].
struct PresetRow {
    UINT uBtnID;
    int nHue;
    int nText;
    LONG lFontHeight;
    int nShow;
};
const PresetRow kPresetRows[] = {
    {IDC_SYSSET_PRESET_RED, 0, 69, 24, 11},
    {IDC_SYSSET_PRESET_BLUE, 280, 70, 26, 12},
    {IDC_SYSSET_PRESET_GREEN, 150, 68, 26, 13},
    {IDC_SYSSET_PRESET_CYAN, 185, 71, 26, 14},
};
const std::vector<COLORREF> kPresetTextColours = {0x202020, 0xFFFFFF, 0x202020, 0xFFFFFF};

// The hue slider group, shown by bShow[15]; the slider's position is the hue
// in tens of degrees.
const int kShowHueGroup = 15;
const int kHueMax = 36;
const int kHueStep = 10;
const CtrlRow kHueRows[] = {
    CtrlRow{IDC_SYSSET_HUESLIDER, &CLSID_KVTSlider, 294, 346, 349, 62, {9, 10}}.Cmd(SLDCMD_SETRANGE, 0, kHueMax),
    {IDC_SYSSET_HUEPLUS, &CLSID_KVTButton, 643, 345, 62, 64, {6, 5}},
    {IDC_SYSSET_HUEMINUS, &CLSID_KVTButton, 232, 345, 62, 64, {8, 7}},
};

// Layout: switch rows two a line; presets 119 wide spread evenly over the
// page's 600 pixels from x 190, below the rows.
struct Column {
    int nLableX, nLableWidth, nSwitchX;
};
const Column kColumns[2] = {{197, 120, 330}, {474, 130, 616}};
const int kSwitchWidth = 147, kSwitchHeight = 55;
const int kPresetLeft = 190, kPresetWidth = 119, kPresetArea = 600;
struct Rows {
    int nRowTop, nRowPitch, nLableHeight, nSwitchDown;
    int nPresetTop, nPresetHeight;
};
// Rows from y 60, 90 apart; presets 65 high at y 340.
const Rows kRows = {60, 90, 75, 10, 340, 65};
// With the hue slider's group at y 345-409 the rows close up and the presets
// stand above the group, not over it.
const Rows kRowsAboveHue = {68, 70, 65, 5, 278, 60};

SYSITEMINFO DefaultItems() {
    SYSITEMINFO info = {};
    std::fill(info.bShow, info.bShow + 10, 1);
    std::fill(info.bShow + 11, info.bShow + 15, 1);
    return info;
}

void MoveWithText(IKVTCtrlBase* pCtrl, int x, int y, int w, int h) {
    pCtrl->MoveWindow(x, y, w, h);
    pCtrl->SetTextRect(x, y, w, h);
}

}  // namespace

CKVTSystemSetPage::CKVTSystemSetPage() : m_stSysItemInfo(DefaultItems()) {}

BOOL CKVTSystemSetPage::CreateCtrls() {
    // An answer inside the request shapes this build; a later one is kept.
    RequestSetting(WPARAM_SETTING_SYSINFO);
    HighLightOneBtn(IDC_SETMENU_SYSTEM);
    SetSkinPath(u"SettingSystem.KSkin");
    m_vtSetItems.clear();
    m_vtColorBtns.clear();

    SYSSWITCHINFO states = {};
    const bool bRead = ReadSetting(SETTINGDATA_SYSSWITCHES, states);
    for (const SwitchRow& row : kSwitchRows) {
        IKVTCtrlBase* pLable = kvtpage::MakeCtrl(
            *this, CtrlRow{row.uLableID, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(24, 500).Format(kLableFormat).TextMode(0));
        IKVTCtrlBase* pSwitch = kvtpage::MakeCtrl(
            *this, CtrlRow{row.uSwitchID, &CLSID_KVTButton, 0, 0, 0, 0, {kSwitchImages.nOn, kSwitchImages.nOn}}.Key(row.uKey));
        // The first switch keeps its images when the read failed.
        const int nState = states.nState[row.nState];
        if ((bRead || row.uSwitchID != IDC_SYSSET_SWITCH1) && (nState == 0 || nState == 1))
            kvtsetting::ShowSwitch(*this, row.uSwitchID, nState == 1, kSwitchImages);
        if (m_stSysItemInfo.bShow[row.nState] && pLable && pSwitch) m_vtSetItems.push_back({pLable, pSwitch});
    }
    for (const PresetRow& row : kPresetRows) {
        IKVTCtrlBase* pPreset = kvtpage::MakeCtrl(*this, CtrlRow{row.uBtnID, &CLSID_KVTButton, 0, 0, 0, 0, {3, 2, 3, 2}}
                                                             .Format(KVT_TEXT_CENTRED)
                                                             .TextColours(kPresetTextColours)
                                                             .Font(row.lFontHeight, 500));
        if (m_stSysItemInfo.bShow[row.nShow] && pPreset) m_vtColorBtns.push_back(pPreset);
    }
    if (m_stSysItemInfo.bShow[kShowHueGroup]) {
        kvtpage::MakeCtrls(*this, kHueRows);
        // Beside the slider only a full row of presets is placed.
        if (m_vtColorBtns.size() != std::size(kPresetRows)) m_vtColorBtns.clear();
    }
    MoveCtrlsNew();
    ShowOnePage(IDC_SETMENU_SYSTEM);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_SKINHUE);
    return TRUE;
}

void CKVTSystemSetPage::MoveCtrlsNew() {
    const Rows& rows = m_stSysItemInfo.bShow[kShowHueGroup] ? kRowsAboveHue : kRows;
    for (size_t i = 0; i < m_vtSetItems.size(); ++i) {
        const Column& column = kColumns[i % 2];
        const int y = rows.nRowTop + rows.nRowPitch * static_cast<int>(i / 2);
        MoveWithText(m_vtSetItems[i].pLable, column.nLableX, y, column.nLableWidth, rows.nLableHeight);
        m_vtSetItems[i].pSwitch->MoveWindow(column.nSwitchX, y + rows.nSwitchDown, kSwitchWidth, kSwitchHeight);
    }
    const int n = static_cast<int>(m_vtColorBtns.size());
    const int nGap = n ? (kPresetArea - kPresetWidth * n) / (n + 1) : 0;
    int x = kPresetLeft;
    for (IKVTCtrlBase* pPreset : m_vtColorBtns) {
        x += nGap;
        MoveWithText(pPreset, x, rows.nPresetTop, kPresetWidth, rows.nPresetHeight);
        x += kPresetWidth;
    }
}

BOOL CKVTSystemSetPage::InitLanguage() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    for (const SwitchRow& row : kSwitchRows) SetCtrlText(SETTING_LANGUAGE, row.uLableID, row.nText);
    for (const PresetRow& row : kPresetRows) SetCtrlText(SETTING_LANGUAGE, row.uBtnID, row.nText);
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTSystemSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

void CKVTSystemSetPage::SendHue(int nHue) {
    if (m_pIKVTCommNew) m_pIKVTCommNew->SendCommCmd(COMMCMD_SKINHUE, static_cast<WPARAM>(nHue), nHue);
}

bool CKVTSystemSetPage::HuePosition(int& nPos, int& nMax) {
    IKVTCtrlBase* pSlider = GetCtrl(IDC_SYSSET_HUESLIDER);
    if (!pSlider) return false;
    int nMin = 0;
    nPos = 0;
    nMax = 0;
    pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
    pSlider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    return true;
}

LRESULT CKVTSystemSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    int nPos = 0, nMax = 0;
    if (uMsg == WM_COMMAND) {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        for (const PresetRow& row : kPresetRows)
            if (row.uBtnID == uCtrlID) SendHue(row.nHue);
        // The slider moves when the host reports the new hue.
        if (uCtrlID == IDC_SYSSET_HUEPLUS && HuePosition(nPos, nMax) && nPos < nMax) SendHue((nPos + 1) * kHueStep);
        if (uCtrlID == IDC_SYSSET_HUEMINUS && HuePosition(nPos, nMax) && nPos > 0) SendHue((nPos - 1) * kHueStep);
    } else if (uMsg == WM_HSCROLL && HIWORD(wParam) == IDC_SYSSET_HUESLIDER && HuePosition(nPos, nMax)) {
        SendHue(nPos * kHueStep);
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTSystemSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && (wParam == WPARAM_COMM_SKINHUE || wParam == WPARAM_COMM_SKINCOLOR))
        kvtpage::SendCtrlCmd(*this, IDC_SYSSET_HUESLIDER, SLDCMD_SETPOSNOW,
                             static_cast<WPARAM>(lParam / kHueStep % (kHueMax + 1)));
    return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
}

LRESULT CKVTSystemSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_SYSINFO && lParam) {
        m_stSysItemInfo = *reinterpret_cast<const SYSITEMINFO*>(lParam);
    } else if (uCode == WPARAM_SETTING_SYSSWITCHES && lParam) {
        const SYSSWITCHINFO& states = *reinterpret_cast<const SYSSWITCHINFO*>(lParam);
        for (const SwitchRow& row : kSwitchRows) {
            const int nState = states.nState[row.nState];
            // The first switch takes only 0 and 1; the others any state.
            if (row.uSwitchID == IDC_SYSSET_SWITCH1 && nState != 0 && nState != 1) continue;
            kvtsetting::ShowSwitch(*this, row.uSwitchID, nState != 0, kSwitchImages);
        }
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}
