/*
 * Builds the navigation settings page and keeps its lines current from the host, the Bluetooth
 * parser and the card browser. InitPage makes the controls and fills in what the host can give at
 * once, then asks for the versions, whose answers reach WindowProc as messages and are written
 * line by line. Released buttons arrive in DefWindowProcW, which enters or leaves browse mode; a
 * chosen file comes back through the static OnFileBrowser to NaviPathChosen. The file list's own
 * visibility is the browse state, and m_vecInfoCtrls holds the controls that swap places with it.
 * The timers have no window, so their ids are kept in members and OnTimer tells them apart by id.
 */
#include "NaviSetPage.h"

#include <algorithm>
#include <iterator>

#include "KVTBoundedText.h"
#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTStorage.h"
#include "KVTVersionProbe.h"
#include "SetMenuView.h"
#include "SettingPages.h"

using kvtpage::CtrlRow;


namespace {

const LONG kFontHeight = 22, kPromptFontHeight = 30, kFontWeight = 800;
const int kNoImage = 10000;

// The rows step by 30 from y 220 to 400, which equals the line height, so the lines stack without
// gaps. The device id passes 506 for its width and ends at x 725 (219 + 506), level with the right
// edge of the browse button (640 + 85); the others end at 779.
CtrlRow InfoLine(UINT uID, int y, int w = 560) {
    return CtrlRow{uID, &CLSID_KVTLable, 219, y, w, 30, {}}.Font(kFontHeight, kFontWeight).Format(KVT_TEXT_LEFT);
}

// The controls in code, in the order made; RAM and flash get no size there.
const CtrlRow kNaviRows[] = {
    CtrlRow{IDC_NAVISET_TITLE, &CLSID_KVTLable, 229, 81, 496, 50, {}}
        .Font(kFontHeight, kFontWeight)
        .Format(KVT_TEXT_LEFT)
        .TextRect(229, 81, 496, 50)
        .Text(NAVISET_TITLE_TEXT),
    CtrlRow{IDC_NAVISET_PATH, &CLSID_KVTButton, 219, 138, 403, 65, {9, 9}}
        .Font(kFontHeight, kFontWeight)
        .Format(KVT_TEXT_LEFT)
        .TextRect(232, 138, 371, 65)
        .Cmd(CTRLCMD_TEXTMODE, 2),
    {IDC_NAVISET_BROWSE, &CLSID_KVTButton, 640, 131, 85, 75, {3, 2}},
    InfoLine(IDC_NAVISET_ID, 220, 506),
    InfoLine(IDC_NAVISET_VERSION, 250),
    InfoLine(IDC_NAVISET_SERIAL, 280),
    InfoLine(IDC_NAVISET_MCUVERSION, 310),
    InfoLine(IDC_NAVISET_BTVERSION, 340),
    InfoLine(IDC_NAVISET_TCONVERSION, 370),
    InfoLine(IDC_NAVISET_MEDIAVERSION, 400),
    CtrlRow{IDC_NAVISET_RAM, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(kFontHeight, kFontWeight),
    CtrlRow{IDC_NAVISET_FLASH, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(kFontHeight, kFontWeight),
    CtrlRow{IDC_NAVISET_PROMPT, &CLSID_KVTButton, 247, 194, 439, 213, {0, 0}}
        .Font(kPromptFontHeight, kFontWeight)
        .Format(KVT_TEXT_CENTRED)
        .TextRect(362, 194, 324, 213)
        .Hidden(),
    CtrlRow{IDC_NAVISET_FILELIST, &CLSID_KVTListCtrl, 212, 81, 521, 324, {kNoImage, 8, 7, kNoImage, kNoImage, 17, 21, 14}}
        .Hidden(),
    CtrlRow{IDC_NAVISET_LEAVE, &CLSID_KVTButton, 450, 406, 103, 63, {6, 5}}.Hidden(),
    CtrlRow{IDC_NAVISET_PAGEUP, &CLSID_KVTButton, 735, 81, 49, 49, {12, 11}}.Hidden(),
    CtrlRow{IDC_NAVISET_PAGEDOWN, &CLSID_KVTButton, 735, 358, 49, 49, {19, 18}}.Hidden(),
    CtrlRow{IDC_NAVISET_SCROLLBAR, &CLSID_KVTSlider, 735, 132, 49, 226, {15, 15, 15, 16, 16, 16}}.Hidden(),
};

// The information controls of the rows, in the order made.
const UINT kInfoRowIDs[] = {IDC_NAVISET_TITLE,      IDC_NAVISET_PATH,       IDC_NAVISET_BROWSE,
                            IDC_NAVISET_ID,         IDC_NAVISET_VERSION,    IDC_NAVISET_SERIAL,
                            IDC_NAVISET_MCUVERSION, IDC_NAVISET_BTVERSION,  IDC_NAVISET_TCONVERSION,
                            IDC_NAVISET_MEDIAVERSION, IDC_NAVISET_RAM,      IDC_NAVISET_FLASH,
                            IDC_NAVISET_PROMPT};

// The file list's one wide column and two empty ones.
const KVTLISTCOLUMN kListColumns[] = {{0, 548, KVT_TEXT_LEFT}, {1, 0, KVT_TEXT_LEFT}, {2, 0, KVT_TEXT_LEFT}};

// Used both to test whether the card is there and as the folder the browser opens, so the two
// cannot disagree.
const WCHAR kCardRoot[] = BROWSE_CARD_ROOT;
// Stands in for an empty Bluetooth, TCON or media version; the MCU version and the serial number
// are shown empty instead.
const WCHAR kUnknown[] = u"UNKNOWN";

// A text that arrives as an item's value; empty for null.
std::u16string ItemText(LPARAM lParam) { return ReadBoundedText(reinterpret_cast<const WCHAR*>(lParam)); }

// The decimal kilobytes of an information string in megabytes.
int Megabytes(const std::u16string& strKilobytes) {
    // Reading stops at the first character that is not a digit, and a text without digits gives 0.
    // The division drops the remainder: "524288" gives 512, "1000" gives 0.
    return static_cast<int>(wcstol(strKilobytes.c_str(), nullptr, 10) / 1024);
}

// The version probe rewrites the version string, when it has its entry point.
void ProbeVersion(KVTTextList& info) {
    // The library is loaded for this one call. Without it, or without its entry point, the host's
    // version string stays as it was.
    HMODULE hProbe = LoadLibraryW(KVT_VERSIONPROBE_DLL);
    if (!hProbe) return;
    auto pfnShowVersion = reinterpret_cast<PFN_ShowVersion>(GetProcAddress(hProbe, "ShowVersion"));
    // The size test keeps the index valid, because the host may have delivered fewer strings or
    // none.
    if (pfnShowVersion && info.size() > SYSINFO_VERSION) pfnShowVersion(info[SYSINFO_VERSION]);
    FreeLibrary(hProbe);
}

}  // namespace

// A timer procedure is given no pointer of the caller's, so the page object and the method to call
// are fixed here as template arguments.
const TIMERPROC CKVTNaviSetPage::kTimer = kvtpage::PageTimerProc<s_settingPage<CKVTNaviSetPage>, &CKVTNaviSetPage::OnTimer>;

CKVTNaviSetPage::CKVTNaviSetPage() {
    m_uSubPageID = 3;
}

// Timers without a window do not end with one, so the page has to kill its own here.
CKVTNaviSetPage::~CKVTNaviSetPage() {
    KillPageTimer(m_uPromptTimer);
    KillPageTimer(m_uRetryTimer);
}

// The order matters: the skin and layout paths are set before the base makes the controls, and
// InitNaviInfo and the browser look those controls up afterwards. The version requests come last,
// when the lines their answers are written to have been set up.
BOOL CKVTNaviSetPage::InitPage() {
    SetSkinPath(SETTING_NAVI_SKIN);
    SetXMLPath(SETTING_NAVI_XML);
    const BOOL bResult = CKVTSettingBase::InitPage();
    m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth);
    InitNaviInfo();
    IKVTCtrlBase* pList = FindCtrl(IDC_NAVISET_FILELIST);
    IKVTCtrlBase* pUp = FindCtrl(IDC_NAVISET_PAGEUP);
    IKVTCtrlBase* pDown = FindCtrl(IDC_NAVISET_PAGEDOWN);
    IKVTCtrlBase* pScrollBar = FindCtrl(IDC_NAVISET_SCROLLBAR);
    // The browser is bound only when its four controls exist. It gets the page's timer procedure,
    // so its poll ticks also arrive in OnTimer.
    if (pList && pUp && pDown && pScrollBar) m_FileBrowser.Bind(pList, pUp, pDown, pScrollBar, u"exe|", OnFileBrowser, kTimer);
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_VERSION);
    // The MCU version is asked for here whatever the host's information strings were; InitNaviInfo
    // asks only when they were complete.
    if (m_pIKVTCommNew)
        for (UINT uCode : {WPARAM_COMM_MCUVERSION, WPARAM_COMM_SERIALNUMBER, WPARAM_COMM_TCONVERSION,
                           WPARAM_COMM_MEDIAVERSION, WPARAM_COMM_UUID})
            m_pIKVTCommNew->RequestCommInfo(uCode);
    HighLightOneBtn(IDC_SETMENU_NAVI);
    return bResult;
}

BOOL CKVTNaviSetPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    HighLightOneBtn(IDC_SETMENU_NAVI);
    SetSkinPath(SETTING_NAVI_SKIN);
    kvtpage::MakeCtrls(*this, kNaviRows);
    for (UINT uID : kInfoRowIDs) AddInfoCtrl(uID);
    return TRUE;
}

void CKVTNaviSetPage::AddInfoCtrl(UINT uCtrlID) {
    // CreateCtrls and InitNaviInfo both register controls, so one already noted is skipped, as is
    // an id without a control. The order of registration is the order in which ShowFileBrowse
    // switches them.
    IKVTCtrlBase* pCtrl = FindCtrl(uCtrlID);
    if (pCtrl && std::find(m_vecInfoCtrls.begin(), m_vecInfoCtrls.end(), pCtrl) == m_vecInfoCtrls.end())
        m_vecInfoCtrls.push_back(pCtrl);
}

void CKVTNaviSetPage::SetLineText(UINT uCtrlID, const std::u16string& strText) {
    kvtpage::SetCtrlWindowText(*this, uCtrlID, strText.c_str());
}

void CKVTNaviSetPage::InitNaviInfo() {
    AddInfoCtrl(IDC_NAVISET_TITLE);
    kvtpage::SetCtrlLanguageText(*this, IDC_NAVISET_TITLE, NAVISET_TITLE_TEXT, SETTING_LANGUAGE);
    if (m_spProcessor && FindCtrl(IDC_NAVISET_PATH)) {
        AddInfoCtrl(IDC_NAVISET_PATH);
        int nKind = 0;
        WCHAR szPath[MAX_PATH] = {};
        WCHAR szExtra[256] = {};
        m_spProcessor->GetNaviPath(&nKind, szPath, szExtra);
        // Ends the text inside the buffer whatever the host wrote, before it is read as a string.
        szPath[MAX_PATH - 1] = 0;
        SetLineText(IDC_NAVISET_PATH, szPath);
    }
    // The path only shows the program chosen; the browse button beside it
    // chooses one. A touch on the field is nobody's.
    kvtpage::EnableCtrl(*this, IDC_NAVISET_PATH, false);
    AddInfoCtrl(IDC_NAVISET_BROWSE);
    if (m_spProcessor) m_spProcessor->GetSystemInfo(&m_arrSysInfo);
    // The indices used below run up to 5, so the strings are used only when at least six arrived;
    // otherwise those lines keep their text.
    const bool bInfo = m_arrSysInfo.size() >= SYSINFO_COUNT;
    AddInfoCtrl(IDC_NAVISET_ID);
    if (bInfo) SetLineText(IDC_NAVISET_ID, u"ID: " + m_arrSysInfo[SYSINFO_DEVICEID]);
    // Must come before the version line is written, since the probe changes the string in place.
    ProbeVersion(m_arrSysInfo);
    AddInfoCtrl(IDC_NAVISET_VERSION);
    if (bInfo) SetLineText(IDC_NAVISET_VERSION, u"VER: " + m_arrSysInfo[SYSINFO_VERSION]);
    AddInfoCtrl(IDC_NAVISET_SERIAL);
    if (bInfo && FindCtrl(IDC_NAVISET_MCUVERSION)) {
        AddInfoCtrl(IDC_NAVISET_MCUVERSION);
        if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_MCUVERSION);
        // Shows what is known so far; until an answer has been stored this is the bare label, and
        // WindowProc rewrites the line when the answer comes.
        SetLineText(IDC_NAVISET_MCUVERSION, u"MCUVER: " + m_strMcuVersion);
    }
    // These are only registered here; their text is written in WindowProc.
    for (UINT uID : {IDC_NAVISET_BTVERSION, IDC_NAVISET_TCONVERSION, IDC_NAVISET_MEDIAVERSION}) AddInfoCtrl(uID);
    if (bInfo) {
        AddInfoCtrl(IDC_NAVISET_RAM);
        AddInfoCtrl(IDC_NAVISET_FLASH);
        ShowMemory(m_arrSysInfo);
    }
    // The prompt counts as an information control, so entering browse mode hides it and leaving
    // shows it again with the rest.
    AddInfoCtrl(IDC_NAVISET_PROMPT);
    kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);

    IKVTCtrlBase* pList = FindCtrl(IDC_NAVISET_FILELIST);
    if (pList) {
        pList->BaseMsgEx(LSTCMD_BLINK, 1, 0);
        for (const KVTLISTCOLUMN& column : kListColumns)
            pList->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        pList->ShowWindow(SW_HIDE);
    }
    for (UINT uID : {IDC_NAVISET_LEAVE, IDC_NAVISET_BROWSEDECOR2, IDC_NAVISET_BROWSEDECOR1, IDC_NAVISET_PAGEUP,
                     IDC_NAVISET_PAGEDOWN})
        kvtpage::ShowCtrl(*this, uID, false);
    kvtpage::WithCtrl(*this, IDC_NAVISET_SCROLLBAR, [&](IKVTCtrlBase& bar) {
        bar.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        if (pList) bar.BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
        bar.BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        // The bar follows the list it is bound to and is disabled; the page buttons turn the list
        // through LSTCMD_PAGE.
        bar.EnableWindow(FALSE);
        bar.ShowWindow(SW_HIDE);
    });
}

void CKVTNaviSetPage::ShowMemory(const KVTTextList& info) {
    // A short list leaves both lines as they are, which also covers a page without a processor.
    if (info.size() < SYSINFO_COUNT) return;
    // With "262144" at index 3 and "524288" at index 2 the line reads "RAM: 256 MB/512 MB". The
    // flash strings below are shown as they come, without conversion.
    SetLineText(IDC_NAVISET_RAM, u"RAM: " + PlatFormat(u"%d MB/%d MB", Megabytes(info[SYSINFO_RAMFIRST]),
                                                       Megabytes(info[SYSINFO_RAMSECOND])));
    SetLineText(IDC_NAVISET_FLASH, u"FLASH: " + info[SYSINFO_FLASHFIRST] + u"/" + info[SYSINFO_FLASHSECOND]);
}

BOOL CKVTNaviSetPage::ShowPage(BOOL bShow) {
    if (bShow) {
        SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
        // A local list, so that m_arrSysInfo keeps the version string the probe rewrote.
        KVTTextList info;
        if (m_spProcessor) m_spProcessor->GetSystemInfo(&info);
        ShowMemory(info);
    } else {
        KillPageTimer(m_uPromptTimer);
        kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);
        ShowFileBrowse(false);
        // Ends a wait for the card, so that its tick cannot open the browser or the prompt on a
        // hidden page.
        KillPageTimer(m_uRetryTimer);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTNaviSetPage::InitLanguage() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    SetCtrlText(SETTING_LANGUAGE, IDC_NAVISET_TITLE, NAVISET_TITLE_TEXT);
    SetCtrlText(SETTING_LANGUAGE, IDC_NAVISET_CAPTION, NAVISET_CAPTION_TEXT);
    return CKVTPage::InitLanguage();
}

LRESULT CKVTNaviSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTSETTINGINFO) {
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    } else if (uMsg == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_VERSION && lParam) {
        // A null item never gets here and leaves the line alone; an empty text shows as UNKNOWN.
        const std::u16string version = ItemText(lParam);
        SetLineText(IDC_NAVISET_BTVERSION, u"BLUETOOTH: " + (version.empty() ? std::u16string(kUnknown) : version));
    } else if (uMsg == WM_KVTCOMMINFO) {
        switch (wParam) {
        case WPARAM_COMM_MCUVERSION:
            m_strMcuVersion = ItemText(lParam);
            SetLineText(IDC_NAVISET_MCUVERSION, u"MCUVER: " + m_strMcuVersion);
            break;
        case WPARAM_COMM_TCONVERSION:
        case WPARAM_COMM_MEDIAVERSION: {
            const std::u16string version = ItemText(lParam);
            const bool bTcon = wParam == WPARAM_COMM_TCONVERSION;
            SetLineText(bTcon ? IDC_NAVISET_TCONVERSION : IDC_NAVISET_MEDIAVERSION,
                        (bTcon ? u"TCONVER: " : u"MEDIAVER: ") + (version.empty() ? std::u16string(kUnknown) : version));
            break;
        }
        case WPARAM_COMM_SERIALNUMBER:
            m_strSerialNo = ItemText(lParam);
            SetLineText(IDC_NAVISET_SERIAL, u"SN: " + m_strSerialNo);
            break;
        case WPARAM_COMM_NAVISTATE: {
            const auto* pState = reinterpret_cast<const NAVISTATEINFO*>(lParam);
            // Only a path-set state with data goes on; it ends browse mode and shows the path the
            // host reports.
            if (!pState || pState->nState != NAVISTATE_PATHSET) break;
            ShowFileBrowse(false);
            // The limit is one less than the array's length, so reading stays inside it even when
            // the text has no terminator.
            SetLineText(IDC_NAVISET_PATH, ReadBoundedText(pState->szPath, std::size(pState->szPath) - 1));
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

LRESULT CKVTNaviSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_LISTITEMCLICK && lParam != -1) {
        m_FileBrowser.OnItemActivated();
    } else if (uMsg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED) {
        switch (wParam) {
        case IDC_NAVISET_BROWSE:
            if (PathExists(kCardRoot)) {
                EnterBrowse();
            } else {
                // A second press during the wait restarts it. The old timer is killed first
                // because its id would be lost when the new one is stored.
                KillPageTimer(m_uRetryTimer);
                m_uRetryTimer = SetTimer(nullptr, NAVISET_TIMER_ID, NAVISET_RETRY_MS, kTimer);
            }
            break;
        case IDC_NAVISET_PROMPT:
            kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);
            break;
        case IDC_NAVISET_LEAVE:
            ShowFileBrowse(false);
            // Has to follow ShowFileBrowse, which shows the information controls again, the prompt
            // among them.
            kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);
            break;
        case IDC_NAVISET_PAGEUP:
        case IDC_NAVISET_PAGEDOWN:
            // The comparison is the direction: 1 for page down, 0 for page up.
            kvtpage::SendCtrlCmd(*this, IDC_NAVISET_FILELIST, LSTCMD_PAGE, wParam == IDC_NAVISET_PAGEDOWN);
            break;
        default:
            break;
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTNaviSetPage::ShowFileBrowse(bool bBrowse) {
    IKVTCtrlBase* pList = FindCtrl(IDC_NAVISET_FILELIST);
    // Nothing is switched when the list already is in the wanted state, so leaving twice does not
    // bring the prompt back.
    if (pList && (pList->IsWindowVisible() != 0) != bBrowse) {
        pList->ShowWindow(bBrowse ? SW_SHOW : SW_HIDE);
        kvtpage::ShowCtrl(*this, IDC_NAVISET_LEAVE, bBrowse);
        // Entering does not show these three; they were handed to the browser in InitPage.
        if (!bBrowse)
            for (UINT uID : {IDC_NAVISET_PAGEUP, IDC_NAVISET_PAGEDOWN, IDC_NAVISET_SCROLLBAR})
                kvtpage::ShowCtrl(*this, uID, false);
        for (IKVTCtrlBase* pCtrl : m_vecInfoCtrls)
            if (pCtrl) pCtrl->ShowWindow(bBrowse ? SW_HIDE : SW_SHOWNORMAL);
    }
    kvtpage::ShowCtrl(*this, IDC_NAVISET_BROWSEDECOR2, bBrowse);
    kvtpage::ShowCtrl(*this, IDC_NAVISET_BROWSEDECOR1, bBrowse);
}

void CKVTNaviSetPage::EnterBrowse() {
    ShowFileBrowse(true);
    m_FileBrowser.Navigate(kCardRoot);
}

void CKVTNaviSetPage::NaviSetErrorPrompt() {
    const std::u16string strSdPath = StorageCardFolder();
    const bool bFolder = !strSdPath.empty() && PathExists(strSdPath);
    // Text 50 is chosen when a storage card folder is named and exists, text 48 when the name is
    // empty or the folder is not there.
    SetCtrlText(SETTING_LANGUAGE, IDC_NAVISET_PROMPT, bFolder ? NAVISET_OTHERCARD_TEXT : NAVISET_NOCARD_TEXT);
    kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, true);
    KillPageTimer(m_uPromptTimer);
    KillPageTimer(m_uRetryTimer);
    m_uPromptTimer = SetTimer(nullptr, NAVISET_TIMER_ID, NAVISET_PROMPT_MS, kTimer);
}

void CKVTNaviSetPage::KillPageTimer(UINT_PTR& uTimer) {
    if (uTimer) KillTimer(nullptr, uTimer);
    // Zero means no timer: a second call does nothing, and OnTimer no longer matches the old id.
    uTimer = 0;
}

void CKVTNaviSetPage::OnTimer(UINT_PTR idEvent) {
    // An idle timer member is 0, so an id of 0 would otherwise be taken for the prompt's.
    if (!idEvent) return;
    if (idEvent == m_uPromptTimer) {
        kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);
        KillPageTimer(m_uPromptTimer);
    } else if (idEvent == m_uRetryTimer) {
        // The prompt's start kills the retry timer itself.
        KillPageTimer(m_uRetryTimer);
        // The card is looked for once more. Pressed at 0 s without a card, the prompt appears at
        // 3.5 s and goes at 6.5 s.
        if (PathExists(kCardRoot)) EnterBrowse();
        else NaviSetErrorPrompt();
    } else {
        m_FileBrowser.OnPollTimer(idEvent);
    }
}

// A static callback without a page argument, so the page is fetched from the plug-in's page
// object, and the call is dropped when there is none.
long CKVTNaviSetPage::OnFileBrowser(UINT uCode, UINT_PTR arg, long nLen) {
    CKVTNaviSetPage* pPage = s_settingPage<CKVTNaviSetPage>.Get();
    if (!pPage || uCode != FILEBROWSER_FILECHOSEN || !arg) return 0;
    const auto* pszPath = reinterpret_cast<const WCHAR*>(arg);
    // The length decides how much is copied, not a terminator; a negative length counts as 0 and
    // gives an empty path.
    pPage->NaviPathChosen(std::u16string(pszPath, pszPath + std::max(nLen, 0L)));
    return 0;
}

void CKVTNaviSetPage::NaviPathChosen(const std::u16string& strPath) {
    ShowFileBrowse(false);
    kvtpage::ShowCtrl(*this, IDC_NAVISET_PROMPT, false);
    SetLineText(IDC_NAVISET_PATH, strPath);
    if (!m_spProcessor) return;
    // SetNaviPath takes a pointer to writable text, so it gets a copy and the caller's string
    // stays untouched.
    std::u16string writable = strPath;
    m_spProcessor->SetNaviPath(0, writable.data());
}
