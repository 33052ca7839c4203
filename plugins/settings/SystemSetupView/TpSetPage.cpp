/*
 * Makes the touch panel page from one layout table: a picture, an OK button and an explanation.
 * The button's row names a host key, so the page handles no messages itself. The explanation comes
 * from SetTexts, which runs on InitLanguage and whenever the page is shown.
 */
#include "TpSetPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlTable.h"

using kvtpage::CtrlRow;

namespace {

// The explanation, of "SettingLang.lng".
const int kExplanationText = 51;

const CtrlRow kRows[] = {
    {IDC_TPSET_PICTURE, &CLSID_KVTPicture, 194, 58, 593, 350, {0}},
    CtrlRow{IDC_TPSET_OK, &CLSID_KVTButton, 432, 271, 119, 65, {2, 1}}
        .HostKey(KEY_TPSET_OK)
        .TextRect(432, 271, 119, 65)
        .Font(28, FW_NORMAL)
        .Format(KVT_TEXT_CENTRED)
        .TextColours({0x101010, 0xFF9000})
        .FixedText(u"OK"),
    CtrlRow{IDC_TPSET_TEXT, &CLSID_KVTLable, 279, 116, 425, 117, {}}
        .Font(28, FW_NORMAL)
        .TextColour(0xE5E5E5)
        .Format(DT_CENTER | DT_VCENTER)
        .TextMode(0),
};

}  // namespace

BOOL CKVTTpSetPage::CreateCtrls() {
    HighLightOneBtn(IDC_SETMENU_TOUCHPANEL);
    SetSkinPath(u"SettingTP.KSkin");
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    kvtpage::MakeCtrls(*this, kRows);
    return TRUE;
}

void CKVTTpSetPage::SetTexts() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    SetCtrlText(SETTING_LANGUAGE, IDC_TPSET_TEXT, kExplanationText);
}

BOOL CKVTTpSetPage::InitLanguage() {
    SetTexts();
    return CKVTSettingBase::InitLanguage();
}

// The label's row carries no text, so it is filled before the base shows the page; hiding needs no
// texts.
BOOL CKVTTpSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTexts();
    return CKVTSettingBase::ShowPage(bShow);
}

