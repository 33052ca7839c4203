/*
 * Runs a page whose controls come from an XML layout. InitPage sets up the sliders and then asks
 * the settings parser for the values and the mode, which arrive in OnSettingInfo; a slider the
 * user moves goes back through DefWindowProcW and SendData. The kRows table joins both directions:
 * a row's index selects its reported value, and its send code labels the position sent out.
 */
#include "VedioSetPage.h"

#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "SettingRows.h"

namespace {

const LPCWSTR kVedioSkin = u"SettingVedio.KSkin";
const LPCWSTR kVedioLayout = u"SettingVedio.xml";

// A value row: its slider, number and the item SendData sets.
struct ValueRow {
    UINT uSliderID;
    UINT uNumberID;
    UINT uSendCode;
};
const ValueRow kRows[] = {
    {IDC_VEDIOSET_SLIDER1, IDC_VEDIOSET_NUMBER1, SETTINGSEND_VIDEO1},
    {IDC_VEDIOSET_SLIDER2, IDC_VEDIOSET_NUMBER2, SETTINGSEND_VIDEO1 + 1},
    {IDC_VEDIOSET_SLIDER3, IDC_VEDIOSET_NUMBER3, SETTINGSEND_VIDEO1 + 2},
};
const int kValueMax = 100;
const int kModes = 4;

}  // namespace

CKVTVedioSetPage::CKVTVedioSetPage() {
    SetSkinPath(kVedioSkin);
    SetXMLPath(kVedioLayout);
}

BOOL CKVTVedioSetPage::InitPage() {
    SetSkinPath(kVedioSkin);
    SetXMLPath(kVedioLayout);
    // The base call comes before the loop because the sliders are looked up by ID and have to
    // exist by then.
    CKVTSettingBase::InitPage();
    for (const ValueRow& row : kRows)
        kvtpage::WithCtrl(*this, row.uSliderID, [](IKVTCtrlBase& c) {
            // The sliders start disabled, as no value has been reported yet.
            c.EnableWindow(FALSE);
            // Vertical, the maximum at the top.
            c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 1);
            c.BaseMsgEx(SLDCMD_SETLINESTEP, 1, 0);
            c.BaseMsgEx(SLDCMD_SETRANGE, 0, kValueMax);
        });
    // The requests follow the slider setup, so that an answer finds the range 0 to 100 already in
    // place.
    RequestSetting(WPARAM_SETTING_VIDEO);
    RequestSetting(WPARAM_SETTING_VIDEO2);
    ShowOnePage(IDC_SETMENU_VIDEO);
    return TRUE;
}

BOOL CKVTVedioSetPage::ShowPage(BOOL bShow) {
    if (bShow) {
        SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
        HighLightOneBtn(IDC_SETMENU_VIDEO);
        ShowOnePage(IDC_SETMENU_VIDEO);
    }
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CKVTVedioSetPage::InitLanguage() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    kvtsetting::SetTexts(*this, {{IDC_SETTING_VEDIOLABELBRIGHTNESS, 27},
                                 {IDC_VEDIOSET_LABEL2, 28},
                                 {IDC_VEDIOSET_LABEL3, 29},
                                 {IDC_VEDIOSET_MODE1, 38},
                                 {IDC_VEDIOSET_MODE1 + 1, 39},
                                 {IDC_VEDIOSET_MODE1 + 2, 40},
                                 {IDC_VEDIOSET_MODE1 + 3, 41},
                                 {IDC_VEDIOSET_MODECAPTION, 42}});
    return CKVTSettingBase::InitLanguage();
}

LRESULT CKVTVedioSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_HSCROLL) {
        for (const ValueRow& row : kRows) {
            // The high word of wParam is compared with each slider's ID, so a scroll from another
            // control sends nothing.
            IKVTCtrlBase* pSlider = HIWORD(wParam) == row.uSliderID ? GetCtrl(row.uSliderID) : nullptr;
            if (!pSlider) continue;
            int nPos = 0;
            // The position comes back through the pointer passed as wParam, not as the call's
            // result.
            pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
            if (m_setting) m_setting->SendData(row.uSendCode, 0, nPos);
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTVedioSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_VIDEO && lParam) {
        const VIDEOSETINFO& info = *reinterpret_cast<const VIDEOSETINFO*>(lParam);
        for (size_t i = 0; i < std::size(kRows); ++i)
            kvtsetting::ShowValueRow(*this, kRows[i].uSliderID, kRows[i].uNumberID, info.nValue[i]);
    } else if (uCode == WPARAM_SETTING_VIDEO2 && lParam) {
        const int nMode = reinterpret_cast<const VIDEOMODEINFO*>(lParam)->nMode;
        // The current mode is drawn disabled: the marked choice.
        for (int i = 0; i < kModes; ++i) kvtpage::EnableCtrl(*this, IDC_VEDIOSET_MODE1 + i, true);
        // Modes count from 1: mode 3 disables control 1598 + 3 - 1 = 1600. A number outside 1 to 4
        // leaves all four buttons enabled.
        if (nMode >= 1 && nMode <= kModes) kvtpage::EnableCtrl(*this, IDC_VEDIOSET_MODE1 + nMode - 1, false);
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}
