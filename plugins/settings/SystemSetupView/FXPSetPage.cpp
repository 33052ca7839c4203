#include "FXPSetPage.h"

#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "SetMenuView.h"

using kvtpage::CtrlRow;

namespace {

const std::vector<COLORREF> kFourColours = {0x080808, 0xE5E5E5, 0xE5E5E5, 0xE5E5E5};
const std::vector<COLORREF> kTwoColours = {0x080808, 0xE5E5E5};
// The five images of a key button with base n: n+1, n, n, n+3, n+2 (the
// last the marked one, shown for a learned key).
std::vector<int> KeyImages(int n) { return {n + 1, n, n, n + 3, n + 2}; }
CtrlRow KeyRow(UINT uID, int x, int y, int n, UINT uKey) {
    return CtrlRow{uID, &CLSID_KVTButtonEx, x, y, 119, 74, KeyImages(n)}.Key(uKey);
}
const CtrlRow kKeyRows[] = {
    KeyRow(1707, 206, 154, 43, 27), KeyRow(1708, 336, 154, 20, 24), KeyRow(1709, 466, 154, 28, 32),
    KeyRow(1710, 206, 239, 51, 28), KeyRow(1711, 336, 239, 24, 25), KeyRow(1712, 466, 239, 16, 33),
    KeyRow(1713, 206, 324, 12, 31), KeyRow(1714, 336, 324, 8, 26),
    KeyRow(IDC_FXPSET_MODEKEY, 466, 324, 36, 30)
        .FixedText(u"MODE")
        .TextColours(kFourColours)
        .TextRect(466, 324, 119, 74)
        .Font(28, 400),
};
const UINT kCommandKey = 45;
const UINT kModeKeys[2] = {22, 23};  // mode 0, mode 1
const int kModeTexts[3] = {2, 1, 3};
const CtrlRow kCommandRow = CtrlRow{IDC_FXPSET_COMMAND, &CLSID_KVTButtonEx, 616, 303, 151, 95, {6, 5}}
                                .Key(kCommandKey)
                                .TextColours(kFourColours)
                                .Font(25, 800)
                                .TextRect(616, 303, 151, 95)
                                .Format(KVT_TEXT_CENTRED)
                                .Text(54, SETTING_LANGUAGE);
const CtrlRow kModeRow = CtrlRow{IDC_FXPSET_MODE, &CLSID_KVTButton, 616, 154, 151, 95, {41, 40}}
                             .Font(25, 800)
                             .Format(KVT_TEXT_CENTRED)
                             .TextRect(616, 154, 151, 95)
                             .TextColours(kTwoColours)
                             .Key(kModeKeys[0])
                             .Text(kModeTexts[0], SETTING_LANGUAGE);
const CtrlRow kStateRows[] = {
    {IDC_FXPSET_LABLE, &CLSID_KVTLable, 273, 348, 299, 36, {}},
    // The state line's ground only frames the state: it takes no touch.
    CtrlRow{IDC_FXPSET_STATEBACK, &CLSID_KVTButton, 206, 66, 559, 66, {50, 50}}.Disabled(),
    // One line, centred both ways (a line only centres vertically alone).
    CtrlRow{IDC_FXPSET_STATE, &CLSID_KVTLable, 206, 66, 559, 66, {}}
        .Font(30, 400)
        .Format(KVT_TEXT_CENTRED)
        .Cmd(CTRLCMD_TEXTMODE, 0, 0),
};

// The key buttons in the order a key-state record marks them, with the field
// of their key (key 24 + field; key 29 has no button).
struct KeyField {
    UINT uCtrlID;
    int nField;
};
const KeyField kKeyFields[] = {{1709, 8}, {1712, 9}, {1715, 6}, {1714, 2}, {1710, 4},
                               {1713, 7}, {1707, 3}, {1708, 0}, {1711, 1}};
// The learning states' texts: 55 + state, states 1-10.
const int kLearnTextBase = 55;
const BYTE kLearnNoBack = 5;  // its text without showing the background

}  // namespace

BOOL CKVTFXPSetPage::CreateCtrls() {
    HighLightOneBtn(IDC_SETMENU_WHEELKEYS);
    SetSkinPath(FXPSET_SKIN);
    kvtpage::MakeCtrls(*this, kKeyRows);
    kvtpage::MakeCtrl(*this, kCommandRow);
    kvtpage::MakeCtrl(*this, kModeRow);
    if (m_settingEx) {
        stFXPBtnsStatus status = {};
        ReadSetting(SETTINGDATA_WHEELKEYS, status);
        UpdateBntsShow(&status);
    }
    kvtpage::MakeCtrl(*this, kStateRows[0]);
    // Read as the parser expects it; nothing on the page shows it.
    int32_t nExtra = 0;
    ReadSetting(SETTINGDATA_WHEELEXTRA, nExtra);
    kvtpage::MakeCtrls(*this, std::initializer_list<CtrlRow>{kStateRows[1], kStateRows[2]});
    RequestSetting(WPARAM_SETTING_WHEELLEARN);
    RequestSetting(WPARAM_SETTING_WHEELMODE);
    return TRUE;
}

BOOL CKVTFXPSetPage::InitLanguage() {
    SetCtrlText(SETTING_LANGUAGE, IDC_FXPSET_COMMAND, 54);
    if (m_settingEx) {
        stFXPModeInfo mode = {};
        mode.nMode = -1;
        ReadSetting(SETTINGDATA_WHEELMODE, mode);
        ShowMode(mode.nMode == -1 ? 0 : mode.nMode);
        RequestSetting(WPARAM_SETTING_WHEELLEARN);
    }
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTFXPSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

LRESULT CKVTFXPSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_WHEELKEYS) UpdateBntsShow(reinterpret_cast<const stFXPBtnsStatus*>(lParam));
    else if (uCode == WPARAM_SETTING_WHEELMODE && lParam) ShowMode(reinterpret_cast<const stFXPModeInfo*>(lParam)->nMode);
    else if (uCode == WPARAM_SETTING_WHEELLEARN && lParam) ShowLearnState(*reinterpret_cast<const BYTE*>(lParam));
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}

void CKVTFXPSetPage::UpdateBntsShow(const stFXPBtnsStatus* pStatus) {
    if (!pStatus) return;
    // A learned key shows its marked image (its fifth) where the normal one
    // stood, a light ground under a dark caption; the pulse's lightening
    // would wash the caption of the key's image out.
    for (const KeyField& key : kKeyFields) {
        const CtrlRow* pRow = std::find_if(std::begin(kKeyRows), std::end(kKeyRows),
                                           [&](const CtrlRow& row) { return row.uID == key.uCtrlID; });
        std::vector<int> images = pRow->images;
        if (pStatus->nLearned[key.nField]) images.front() = images.back();
        kvtpage::WithCtrl(*this, key.uCtrlID, [&](IKVTCtrlBase& c) { c.LoadImage(FXPSET_SKIN, images); });
    }
    // The command button has no action for it.
    kvtpage::SendCtrlCmd(*this, IDC_FXPSET_COMMAND, CHKCMD_SETCHECK, static_cast<WPARAM>(pStatus->nExtra), 0);
}

void CKVTFXPSetPage::ShowMode(int nMode) {
    if (nMode < 0 || nMode > 2) return;
    SetCtrlText(SETTING_LANGUAGE, IDC_FXPSET_MODE, kModeTexts[nMode]);
    if (nMode < 2) SetPageCtrlKeyID(IDC_FXPSET_MODE, kModeKeys[nMode], false);
}

void CKVTFXPSetPage::ShowLearnState(BYTE byState) {
    IKVTCtrlBase* pBack = GetCtrl(IDC_FXPSET_STATEBACK);
    if (!pBack) return;
    if (byState < 1 || byState > WHEELLEARN_LAST) {
        kvtpage::SetCtrlWindowText(*this, IDC_FXPSET_STATE, u"");
        return;
    }
    kvtpage::SetCtrlLanguageText(*this, IDC_FXPSET_STATE, kLearnTextBase + byState, SETTING_LANGUAGE);
    if (byState != kLearnNoBack) pBack->ShowWindow(SW_SHOW);
}
