#include "NetWorkPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "CtrlData.h"
#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTFlash.h"
#include "KVTHelpers.h"
#include "KVTHostInterfaces.h"
#include "KVTIni.h"
#include "KVTListItem.h"
#include "KVTMessages.h"
#include "KVTStorage.h"
#include "UnitFile.h"
#include "WifiPage.h"
#include "plat/File.h"

namespace {

// The texts of "IE.lng".
enum : int {
    kTextOK = 6,
    kTextConnected = 17,
    kTextNotConnected = 18,
    kTextChoice = 19,
    kTextNotSaved = 23,
};

// The lists' one column each (left-aligned) and their rows' height.
const int kColumnFormat = 4;
const KVTLISTCOLUMN kOperatorColumn{0, 255, kColumnFormat};
const KVTLISTCOLUMN kCountryColumn{0, 230, kColumnFormat};
const int kRowHeight = 49;
// The mark's icon and the row icons on the right of the rows.
const int kIconsRight = 2;

// "RasInfo.ini": its section, keys and what a missing key reads as.
const WCHAR kRasSection[] = u"CurRas";
const WCHAR kOperatorKey[] = u"OPERATOR";
const WCHAR kCountryKey[] = u"COUNTRY";
const WCHAR kDefaultOperator[] = u"Internet";
const WCHAR kDefaultCountry[] = u"中国";
const WCHAR kCountrySection[] = u"CountryName";
const WCHAR* const kFlashFolders[] = {u"\\KVTFlash", u"\\NANDFlash"};

WPARAM ColumnParam(const KVTLISTCOLUMN& column) { return reinterpret_cast<WPARAM>(&column); }

// The controls made in code when the layout gives none: OK, the countries,
// the operators. (The lists' null and 1000 images name no image.)
const kvtpage::CtrlRow kFallbackRows[] = {
    kvtpage::CtrlRow{IDC_3G_OK, &CLSID_KVTButton, 600, 308, 103, 66, {34, 33}}
        .Font(35)
        .TextRect(600, 308, 103, 66)
        .Format(DT_CENTER | DT_VCENTER),
    kvtpage::CtrlRow{IDC_3G_COUNTRYLIST, &CLSID_KVTListCtrl, 20, 78, 230, 294, {10000, 30, 29, 1000, 35}}
        .Cmd(LSTCMD_ADDCOLUMN, ColumnParam(kCountryColumn), KVT_LISTCOLUMN_SIZE)
        .Cmd(LSTCMD_ICONSIDES, kIconsRight, kIconsRight)
        .Cmd(LSTCMD_ITEMHEIGHT, kRowHeight, 0),
    kvtpage::CtrlRow{IDC_3G_OPERATORLIST, &CLSID_KVTListCtrl, 270, 78, 255, 294, {10000, 32, 31, 1000, 35}}
        .Cmd(LSTCMD_ADDCOLUMN, ColumnParam(kOperatorColumn), KVT_LISTCOLUMN_SIZE)
        .Cmd(LSTCMD_ITEMHEIGHT, kRowHeight, 0),
};

// The first flash folder that exists, or null.
const WCHAR* ExistingFlashFolder() {
    for (const WCHAR* folder : kFlashFolders)
        if (PathExists(folder)) return folder;
    return nullptr;
}

// The "RasInfo.ini" that exists, the one in "\KVTFlash" first; empty when
// neither does.
std::u16string ExistingRasFile() {
    for (const WCHAR* folder : kFlashFolders) {
        const std::u16string path = std::u16string(folder) + u"\\" + NETWORK_RAS_FILE;
        if (PathExists(path)) return path;
    }
    return std::u16string();
}

// Puts text in place as "RasInfo.ini" in the flash root in one step: the
// file the OK sequence leaves; one in the other flash folder goes once the
// new one stands. A write that fails keeps the file there was: false.
bool PutRasFile(const std::u16string& text) {
    const std::u16string existing = ExistingRasFile();
    if (!ExistingFlashFolder()) return false;
    const CKVTString target = FlashRootFile(NETWORK_RAS_FILE);
    if (!ReplaceUtf16File(target, text)) return false;
    if (!existing.empty() && existing != target.GetBuffer()) DeleteFileW(existing.c_str());
    return true;
}

// The stored text begins with prefix (an empty prefix begins every text).
bool StartsWith(const CKVTString& text, const CKVTString& prefix) {
    return wcsncmp(text, prefix, static_cast<size_t>(prefix.GetLength())) == 0;
}

// The index of the first text that begins with prefix, or -1.
int FirstStartingWith(const std::vector<CKVTString>& texts, size_t count, const CKVTString& prefix) {
    for (size_t i = 0; i < count && i < texts.size(); ++i)
        if (StartsWith(texts[i], prefix)) return static_cast<int>(i);
    return -1;
}

}  // namespace

CNetWork::CNetWork() {
    m_uSubPageID = 18;
    SetSkinPath(NETWORK_SKIN);
}

CNetWork::~CNetWork() {
    CKVTAutoLock lock(&m_csLock);
    m_bClosing = true;
}

BOOL CNetWork::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    SetSkinPath(NETWORK_SKIN);
    if (m_pIXmlLoader) {
        WCHAR szLayout[MAX_PATH] = {};
        KVTCtrlDataList* pNodes = nullptr;
        if (GetAppPath(szLayout, MAX_PATH, NETWORK_LAYOUT) &&
            m_pIXmlLoader->LoadCtrlList(szLayout, &pNodes) == S_OK && pNodes && !pNodes->empty()) {
            for (const stCtrlData* pData : *pNodes) CreateCtrlFromData(pData, m_uSubPageID);
        } else {
            kvtpage::MakeCtrls(*this, kFallbackRows);
        }
    }
    HighLightOneBtn(IDC_SETMENU_NETWORK);
    return TRUE;
}

void CNetWork::InitIECtrls() {
    for (auto [uListID, pColumn] : {std::pair{IDC_3G_OPERATORLIST, &kOperatorColumn}, std::pair{IDC_3G_COUNTRYLIST, &kCountryColumn}})
        kvtpage::WithCtrl(*this, uListID, [&, pColumn = pColumn](IKVTCtrlBase& list) {
            list.BaseMsgEx(LSTCMD_ADDCOLUMN, ColumnParam(*pColumn), KVT_LISTCOLUMN_SIZE);
            list.BaseMsgEx(LSTCMD_ICONSIDES, kIconsRight, kIconsRight);
            list.BaseMsgEx(LSTCMD_ITEMHEIGHT, kRowHeight, 0);
            list.BaseMsgEx(LSTCMD_MARQUEE, 1, 1);
        });
}

BOOL CNetWork::InitPage() {
    CKVTSettingBase::InitPage();
    InitIECtrls();
    ReadRasInfo();
    ReadCountryini();
    AppendRows(IDC_3G_COUNTRYLIST, m_AllCountryList);

    const int nCountry = FirstStartingWith(m_AllCountryList, m_AllCountryList.size(), m_strCountry);
    if (nCountry >= 0) {
        ChooseRow(IDC_3G_COUNTRYLIST, nCountry);
        GetThe3GServerList();
    }
    const int nOperator =
        FirstStartingWith(m_AllOperatorList, static_cast<size_t>(std::max(m_nOperatorCount, 0)), m_strOperator);
    if (nOperator >= 0) ChooseRow(IDC_3G_OPERATORLIST, nOperator);

    ShowChoice();
    if (m_pIKVTCommNew) m_pIKVTCommNew->SendCommCmd(WM_KVTCOMMINFO, WPARAM_COMM_3GCONNCECT, 0);
    return TRUE;
}

BOOL CNetWork::InitLanguage() {
    SetCtrlText(WIFI_LANGUAGE, IDC_3G_OK, kTextOK);
    if (m_pIKVTCommNew) m_pIKVTCommNew->SendCommCmd(WM_KVTCOMMINFO, WPARAM_COMM_3GCONNCECT, 0);
    return CKVTSettingBase::InitLanguage();
}

LRESULT CNetWork::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTAutoLock lock(&m_csLock);
    if (m_bClosing) return 1;
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_3GCONNCECT && FindCtrl(IDC_3G_STATE))
        SetCtrlText(WIFI_LANGUAGE, IDC_3G_STATE, lParam ? kTextConnected : kTextNotConnected);
    return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
}

LRESULT CNetWork::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_3G_OK) {
        OnOK();
    } else if (uMsg == WM_LISTITEMCLICK && lParam != -1) {
        if (wParam == IDC_3G_COUNTRYLIST) {
            ChooseTouchedRow(IDC_3G_COUNTRYLIST);
            GetThe3GServerList();
        } else if (wParam == IDC_3G_OPERATORLIST) {
            ChooseTouchedRow(IDC_3G_OPERATORLIST);
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

// ---- The files

void CNetWork::ReadRasInfo() {
    if (!ExistingFlashFolder()) return;
    const CKVTString file = FlashRootFile(NETWORK_RAS_FILE);
    m_strOperator = ReadIniValue(kRasSection, kOperatorKey, kDefaultOperator, file);
    m_strCountry = ReadIniValue(kRasSection, kCountryKey, kDefaultCountry, file);
}

void CNetWork::ReadCountryini() {
    m_AllCountryList.clear();
    m_AllCountry3GSeaverPath.clear();
    WCHAR szFile[MAX_PATH] = {};
    if (!GetAppPath(szFile, MAX_PATH, NETWORK_COUNTRY_FILE)) return;
    const CKVTIniFile countryFile(szFile);
    std::vector<CKVTString> countries;
    countryFile.Keys(countries, kCountrySection);
    for (const CKVTString& country : countries) {
        m_AllCountryList.push_back(country);
        m_AllCountry3GSeaverPath.push_back(countryFile.Value(kCountrySection, country, u""));
    }
}

void CNetWork::GetThe3GServerList() {
    if (!FindCtrl(IDC_3G_COUNTRYLIST)) return;
    const int nCountry = ListValue(IDC_3G_COUNTRYLIST, LSTCMD_GETMARK);
    if (nCountry < 0 || nCountry >= static_cast<int>(m_AllCountry3GSeaverPath.size())) return;
    // A name that does not fit, or none, stands for no file: the list empties.
    const CKVTString& name = m_AllCountry3GSeaverPath[static_cast<size_t>(nCountry)];
    if (name.IsEmpty() || !GetAppPath(m_szOperatorFile, MAX_PATH, name)) m_szOperatorFile[0] = 0;

    m_AllOperatorList.clear();
    if (m_szOperatorFile[0]) {
        const CKVTIniFile operatorFile(m_szOperatorFile);
        CKVTString section;
        for (int n = 0;; ++n) {
            section.Format(u"%d", n);
            CKVTString operatorName = operatorFile.Value(section, kOperatorKey, u"");
            if (operatorName.IsEmpty()) break;
            m_AllOperatorList.push_back(operatorName);
        }
    }
    m_nOperatorCount = static_cast<int>(m_AllOperatorList.size());
    kvtpage::SendCtrlCmd(*this, IDC_3G_OPERATORLIST, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    AppendRows(IDC_3G_OPERATORLIST, m_AllOperatorList);
}

// ---- The lists

int CNetWork::ListValue(UINT uListID, UINT uCmd) {
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, uListID, uCmd, reinterpret_cast<WPARAM>(&nRow), 0);
    return nRow;
}

void CNetWork::AppendRows(UINT uListID, const std::vector<CKVTString>& texts) {
    kvtpage::WithCtrl(*this, uListID, [&](IKVTCtrlBase& list) {
        for (size_t i = 0; i < texts.size(); ++i) {
            CKVTListItem item(static_cast<int>(i), 0, texts[i]);
            list.BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        }
    });
}

void CNetWork::ChooseRow(UINT uListID, int nRow) {
    kvtpage::SendCtrlCmd(*this, uListID, LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 1);
    kvtpage::SendCtrlCmd(*this, uListID, LSTCMD_SETMARK, static_cast<WPARAM>(nRow), 0);
}

void CNetWork::ChooseTouchedRow(UINT uListID) {
    if (!FindCtrl(uListID)) return;
    const int nRow = ListValue(uListID, LSTCMD_GETSEL);
    kvtpage::SendCtrlCmd(*this, uListID, LSTCMD_SETMARK, static_cast<WPARAM>(nRow), 0);
}

void CNetWork::ShowChoice() {
    if (!FindCtrl(IDC_3G_CHOICE)) return;
    CKVTString text;
    text.Format(u"%s %s  %s", GetLanguageFileText(WIFI_LANGUAGE, kTextChoice).c_str(), m_strCountry.GetBuffer(),
                m_strOperator.GetBuffer());
    kvtpage::SetCtrlWindowText(*this, IDC_3G_CHOICE, text);
}

// ---- OK

// The file is what deleting "RasInfo.ini" and writing its keys one by one
// would leave, put in place in one step: never missing or half written for
// the dialer, and kept as it was when the write fails. Without an operator
// whose keys can be read (none chosen, or its section unreadable) nothing
// changes: the file the dialer uses stays.
void CNetWork::OnOK() {
    if (!FindCtrl(IDC_3G_OPERATORLIST)) return;
    const int nOperator = ListValue(IDC_3G_OPERATORLIST, LSTCMD_GETMARK);
    if (nOperator < 0) return;
    CKVTString section;
    section.Format(u"%d", nOperator);
    const CKVTIniFile operatorFile(m_szOperatorFile);
    std::vector<CKVTString> keys;
    operatorFile.Keys(keys, section);
    if (keys.empty()) return;

    std::u16string text;
    bool bWritable = true;
    for (const CKVTString& key : keys)
        bWritable = SetIniValue(text, kRasSection, key, operatorFile.Value(section, key, key)) && bWritable;
    const int nCountry = FindCtrl(IDC_3G_COUNTRYLIST) ? ListValue(IDC_3G_COUNTRYLIST, LSTCMD_GETMARK) : -1;
    if (nCountry >= 0 && nCountry < static_cast<int>(m_AllCountryList.size()))
        bWritable = SetIniValue(text, kRasSection, kCountryKey, m_AllCountryList[static_cast<size_t>(nCountry)]) &&
                    bWritable;
    // A key the file cannot hold, or a write that fails: the dialer keeps
    // the file it has, and the choice line says the choice was not saved.
    if (!bWritable || !PutRasFile(text)) {
        kvtpage::SetCtrlWindowText(*this, IDC_3G_CHOICE, GetLanguageFileText(WIFI_LANGUAGE, kTextNotSaved).c_str());
        return;
    }
    ReadRasInfo();
    ShowChoice();
    TellDialer();
}

void CNetWork::TellDialer() {
    HWND hDialer = FindWindowW(nullptr, NETWORK_DIALER_WINDOW);
    if (hDialer && IsWindow(hDialer)) SendMessageW(hDialer, WM_KVTDIALERRELOAD, 0, 0);
}
