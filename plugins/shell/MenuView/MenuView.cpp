/*
 * Sets up the launcher page, routes host records and button commands to their handlers, and
 * rebuilds the controls when the skin colour changes. State is asked for rather than read: Request
 * sends a code to the host, and WindowProc takes the records as WM_KVTCOMMINFO with the code in
 * wParam. The launcher buttons are built once an enable record reaches OnFuncEnable, which drops
 * it unless it is the first or m_bReloadingCtrls is set. Button commands pass through
 * DefWindowProcW, which pages the grid, swaps logo and clock, and raises the tip.
 */
#include "MenuView.h"

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellSources.h"

#include <utility>

namespace {

// An out pointer that holds a page already is refused with 1.
CKVTSinglePage<CKVTMenuView> s_page(kvtpage::CreateRules().RefuseSetOut());

const kvtpage::PageFiles kFiles{PAGEID_MENU, MENU_SKIN, MENU_LANGUAGE, MENU_LAYOUT};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_MENU)

const TIMERPROC CKVTMenuView::s_pfnTipTimer = kvtpage::PageTimerProc<s_page, &CKVTMenuView::OnTipTimer>;

CKVTMenuView::CKVTMenuView() {
    kvtpage::SetPageFiles(*this, kFiles);
    // Until the host sends an order, position i holds row i; CreateMainButtons stops at the first
    // value of MENU_ROWS or above.
    for (int i = 0; i < MENU_ROWS; ++i) m_byOrder[i] = static_cast<BYTE>(i);
}

// The tip's timer goes with the page: its callback lies in the plug-in.
CKVTMenuView::~CKVTMenuView() {
    // The same id as kTipTimer in MenuGrid.cpp, which is local to that file: the two must stay
    // equal.
    if (m_hWndParent) KillTimer(m_hWndParent, KVT_PAGE_TIMER(PAGEID_MENU, 4000));
}

BOOL CKVTMenuView::InitPage() {
    InitButton();
    // Its files again: a skin-colour reload names the layout otherwise.
    kvtpage::SetPageFiles(*this, kFiles);
    // The extended interface is queried only while m_settingEx is empty, so a repeated InitPage
    // keeps the one it has.
    if (m_setting.Bind(this, KVT_SETTING_DLL, CLSID_KVTSetting, IID_IKVTSetting) && !m_settingEx)
        m_setting->QueryInterface(IID_IKVTSettingEx, m_settingEx.PutVoid());
    // The controls are made anew: the launcher list is rebuilt from the
    // enable record this asks for.
    m_buttons.clear();
    CKVTPage::InitPage();
    Request(WPARAM_COMM_DATETIME);
    SetUpFixedCtrls();
    if (m_pIKVTCommNew) {
        // The order is asked for ahead of the enable record, because the grid is built on the
        // latter and reads m_byOrder then. The flag is set before its request, or a record after
        // the first would be dropped.
        Request(WPARAM_COMM_FUNSORDER);
        m_bReloadingCtrls = 1;
        Request(WPARAM_COMM_FUNCINFO);
        Request(WPARAM_COMM_CURSOURCE);
        Request(WPARAM_COMM_AUDIOSTATE);
        Request(WPARAM_COMM_LANGUAGE);
    }
    RequestSettings();
    return TRUE;
}

// These settings belong to the controls, so they are sent again each time the controls are remade,
// and only after they exist.
void CKVTMenuView::SetUpFixedCtrls() {
    for (UINT id : {IDC_MENU_NAVI, IDC_MENU_RADIO, IDC_MENU_PHONE, IDC_MENU_DISC})
        kvtpage::SendCtrlCmd(*this, id, BTNCMD_HITMODE, 1, 0);
    // Each view's long press carries the command for the other view; it ends in OnLogoCommand.
    kvtpage::SendCtrlCmd(*this, IDC_MENU_CLOCKBTN, BTNCMD_LONGPRESS, 1, IDM_MENU_SHOWLOGO);
    kvtpage::SendCtrlCmd(*this, IDC_MENU_LOGOBTN, BTNCMD_LONGPRESS, 1, IDM_MENU_SHOWCLOCK);
    kvtpage::EnableCtrl(*this, IDC_MENU_DECOR1, false);
    kvtpage::EnableCtrl(*this, IDC_MENU_DECOR2, false);
    ShowLogoOrClock();
}

void CKVTMenuView::Request(UINT uCode) {
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(uCode);
}

void CKVTMenuView::RequestSettings() {
    if (m_settingEx) m_settingEx->RequestInfo(WPARAM_SETTING_SYSSWITCHES, 0);
}

BOOL CKVTMenuView::ClosePage() { return s_page.HideOnly(); }

BOOL CKVTMenuView::ShowPage(BOOL bShow) {
    // While the page is hidden a source change only stores its byte, so the title is brought up to
    // date here on showing.
    m_nPageShown = bShow;
    if (bShow) {
        SetLanguagePath(MENU_LANGUAGE);
        SetSourceTitle();
        SetHeadPageDisplayMode(3);
    }
    return CKVTPage::ShowPage(bShow);
}

// A source that is unknown or not marked for the launcher gives an empty title, which also clears
// the previous one.
void CKVTMenuView::SetSourceTitle() {
    const kvtshell::SourceName* pName = kvtshell::FindSourceName(m_byCurSource);
    if (pName && pName->bLauncher)
        SetTitleText(MENU_LANGUAGE, pName->nLabelText);
    else
        SetTitleText(u"");
}

BOOL CKVTMenuView::SwitchSubPage(UINT) { return SetHeadPageDisplayMode(3); }

// Not the framework's: the launcher's texts all come from its language file.
BOOL CKVTMenuView::InitLanguage() {
    SetLauncherCaptions();
    SetCtrlText(MENU_LANGUAGE, IDC_MENU_TIP, 232);
    SetFixedTexts();
    Request(WPARAM_COMM_LANGUAGE);
    // The weekday is a text of the language file, so a fresh time record is needed to redraw it.
    Request(WPARAM_COMM_DATETIME);
    Request(WPARAM_COMM_CURSOURCE);
    return TRUE;
}

void CKVTMenuView::SetFixedTexts() {
    const std::pair<UINT, int> kFixedTexts[] = {
        {IDC_MENU_NAVI, 1}, {IDC_MENU_PHONE, 78}, {IDC_MENU_RADIO, 112}, {IDC_MENU_DISC, 111}, {IDC_MENU_SETTINGS, 10}};
    for (const auto& text : kFixedTexts) kvtpage::SetCtrlLanguageText(*this, text.first, text.second, MENU_LANGUAGE);
}

BOOL CKVTMenuView::CreateCtrls() { return TRUE; }

BOOL CKVTMenuView::OnLButtonDown(UINT, POINT pt) {
    // A touch on the tip's background closes it before its timer does; touches elsewhere leave it
    // up.
    if (m_nTipShown) {
        IKVTCtrlBase* pTip = GetCtrl(IDC_MENU_TIPBG);
        if (pTip && pTip->HitTest(pt)) ShowTip(0);
    }
    return TRUE;
}

BOOL CKVTMenuView::OnLButtonUp(UINT, POINT) { return TRUE; }
BOOL CKVTMenuView::OnMouseMove(UINT, POINT) { return TRUE; }

LRESULT CKVTMenuView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        LRESULT result = kvtpage::PumpHostKey(*this, wParam, lParam);
        if (result == 0) return 0;
    } else if (uMsg == WM_COMMAND) {
        UINT uID = static_cast<UINT>(wParam);
        // The range check guards CheckDeviceTip, which indexes the device flags by id minus
        // IDC_MENU_DISC: 269 - 267 reads flag 2. Paging stays within 0 to m_nPageCount - 1; twelve
        // buttons give (12 - 1) / 9 + 1 = 2 pages.
        if (uID >= IDC_MENU_DISC && uID <= IDC_MENU_CHANGER) CheckDeviceTip(uID);
        else if (uID == IDC_MENU_PREVPAGE && m_nCurPage > 0) TurnTab(--m_nCurPage);
        else if (uID == IDC_MENU_NEXTPAGE && m_nCurPage < m_nPageCount - 1) TurnTab(++m_nCurPage);
        else if (uID == IDM_MENU_SHOWLOGO || uID == IDM_MENU_SHOWCLOCK) OnLogoCommand(uID);
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTMenuView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO) {
        // Only some codes carry a pointer in lParam; for the language and the source it is the
        // value itself, so pRecord must not be read there.
        const void* pRecord = reinterpret_cast<const void*>(lParam);
        switch (wParam) {
        case WPARAM_COMM_DATETIME:
            OnDateTime(static_cast<const DATETIMEINFO*>(pRecord));
            break;
        case WPARAM_COMM_DEVICESTATE:
            OnDeviceState(static_cast<const DEVICESTATEINFO*>(pRecord));
            break;
        case WPARAM_COMM_LANGUAGE:
            m_nLanguage = static_cast<int>(lParam);
            Request(WPARAM_COMM_DATETIME);
            break;
        case WPARAM_COMM_CURSOURCE:
            m_byCurSource = static_cast<BYTE>(lParam & 0xFF);
            if (m_nPageShown) SetSourceTitle();
            break;
        case WPARAM_COMM_FUNCINFO:
            OnFuncEnable(static_cast<const FUNCENABLEINFO*>(pRecord));
            break;
        case WPARAM_COMM_FUNSORDER:
            // Checked here because the record is dereferenced for the call; the other record
            // handlers test for null themselves.
            if (pRecord) ArderByMcu(*static_cast<const FUNSORDER*>(pRecord));
            break;
        case WPARAM_COMM_SKINCOLOR:
            if (m_skinColour.Changed(lParam)) ReloadingColorSkin();
            break;
        case WPARAM_COMM_LOGOCHANGED:
            ShowLogoOrClock();
            break;
        default:
            break;
        }
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTMenuView::ReloadingColorSkin() {
    DeleteAllCtrl();
    // The list holds plain pointers to the controls just deleted. Rows may keep old button
    // positions until the rebuild, which is why their readers check them against the list's size.
    m_buttons.clear();
    SetXMLPath(u"MenuView.xml");
    if (!CreateXMLCtrls()) CreateCtrls();
    // The new fixed buttons get their captions again.
    SetFixedTexts();
    SetUpFixedCtrls();
    if (m_pIKVTCommNew) {
        Request(WPARAM_COMM_DATETIME);
        // Lets the next enable record through to rebuild the grid. The order is not asked for
        // again, as m_byOrder outlives the controls.
        m_bReloadingCtrls = 1;
        Request(WPARAM_COMM_FUNCINFO);
        Request(WPARAM_COMM_CURSOURCE);
        Request(WPARAM_COMM_AUDIOSTATE);
    }
    RequestSettings();
}
