// The panel between the launcher columns: the car logo chosen on the settings
// page, or a clock with weekday and date; a long press switches between them
// and the choice is kept in LogoShow.cfg.
#include <vector>

#include "KVTClockText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTFlash.h"
#include "KVTHelpers.h"
#include "KVTListFile.h"
#include "KVTSkinManager.h"
#include "MenuView.h"

namespace {

const WCHAR kChoiceFile[] = u"LogoShow.cfg";
// Logo.cfg holds one number, the choice file four: a few lines at most are read.
const size_t kLogoFileBytes = ListFileBytes(4, 16);
const WCHAR kLogoFile[] = u"Logo.cfg";
const int kDefaultLogoCount = 101;
const int kWeekdayTexts = 137;  // Sunday; 136: no date

bool IsLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

// The weekday (0 Sunday to 6 Saturday) of a date and time, or -1 when they
// are no time of the calendar.
int WeekdayOf(const DATETIMEINFO& t) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.nYear < 1601 || t.nYear > 30827 || t.nMonth < 1 || t.nMonth > 12 || t.nHour < 0 || t.nHour > 23 ||
        t.nMinute < 0 || t.nMinute > 59)
        return -1;
    int nDays = kDays[t.nMonth - 1] + (t.nMonth == 2 && IsLeapYear(t.nYear) ? 1 : 0);
    if (t.nDay < 1 || t.nDay > nDays) return -1;
    static const int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = t.nMonth < 3 ? t.nYear - 1 : t.nYear;
    return (y + y / 4 - y / 100 + y / 400 + kMonthOffsets[t.nMonth - 1] + t.nDay) % 7;
}

CKVTString DecimalText(int nValue) { return CKVTString(PlatFormat(u"%d", nValue).c_str()); }

}  // namespace

void CKVTMenuView::ShowLogoOrClock() {
    GetCurLogo();
    LoadCfgFile();
    CheckLogoAndTime(m_nLogoAvailable ? m_nLogoChoice : 0);
}

// The page's reference to the image is released on every path.
void CKVTMenuView::GetCurLogo() {
    WCHAR szSkin[MAX_PATH] = {};
    GetAppPath(szSkin, MAX_PATH, MENU_LOGO_SKIN);
    std::vector<CKVTString> items;
    CKVTListFile(FlashRootFile(kLogoFile)).Load(items, kLogoFileBytes);
    int nCount = kDefaultLogoCount;
    if (m_pICtrlManager) m_pICtrlManager->GetKSkinImageCount(szSkin, &nCount);
    if (items.empty() || !m_pICtrlManager) {
        m_nLogoAvailable = 0;
        return;
    }
    int nIndex = _wtoi(items[0]);
    if (static_cast<UINT>(nIndex) >= static_cast<UINT>(nCount)) {
        m_nLogoAvailable = 0;
        return;
    }
    plat::ComPtr<IKVTImage> image;
    if (m_pICtrlManager->LoadKSkinImage(szSkin, nIndex, image.Put()) != 0) {
        m_nLogoAvailable = 0;
    } else if (image && kvtpage::SendCtrlCmd(*this, IDC_MENU_LOGO, PICCMD_SETIMAGE,
                                             reinterpret_cast<WPARAM>(image.Get()), 0)) {
        m_nLogoAvailable = 1;
    }
}

void CKVTMenuView::LoadCfgFile() {
    std::vector<CKVTString> items;
    if (CKVTListFile(FlashStateFile(kChoiceFile)).Load(items, kLogoFileBytes) > 3) m_nLogoChoice = _wtoi(items[3]);
}

void CKVTMenuView::SaveCfgFile() {
    CKVTListFile(FlashStateFile(kChoiceFile)).Save({u"0", u"0", u"0", DecimalText(m_nLogoChoice)});
}

void CKVTMenuView::CheckLogoAndTime(int nLogo) {
    for (UINT id : {IDC_MENU_CLOCKBG, IDC_MENU_CLOCKBTN, IDC_MENU_DATE, IDC_MENU_WEEKDAY, IDC_MENU_TIME})
        kvtpage::ShowCtrl(*this, id, !nLogo);
    for (UINT id : {IDC_MENU_LOGO, IDC_MENU_LOGOBTN}) kvtpage::ShowCtrl(*this, id, nLogo != 0);
}

void CKVTMenuView::OnLogoCommand(UINT uCmd) {
    if (uCmd == IDM_MENU_SHOWLOGO) {
        if (m_nLogoAvailable != 1) return;
        CheckLogoAndTime(1);
        m_nLogoChoice = 1;
    } else {
        m_nLogoChoice = 0;
        CheckLogoAndTime(0);
    }
    SaveCfgFile();
}

void CKVTMenuView::OnDateTime(const DATETIMEINFO* pInfo) {
    if (!pInfo) return;
    kvtpage::SetCtrlWindowText(*this, IDC_MENU_TIME,
                               kvtpage::ClockText(pInfo->nHour, pInfo->nMinute, pInfo->b24Hour != 0, u'.').c_str());
    int nWeekday = WeekdayOf(*pInfo);
    kvtpage::SetCtrlLanguageText(*this, IDC_MENU_WEEKDAY, nWeekday < 0 ? kWeekdayTexts - 1 : kWeekdayTexts + nWeekday,
                                 MENU_LANGUAGE);
    kvtpage::SetCtrlWindowText(
        *this, IDC_MENU_DATE, PlatFormat(u"%02d-%02d-%04d", pInfo->nDay, pInfo->nMonth, pInfo->nYear).c_str());
}
