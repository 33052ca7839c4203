/*
 * Builds the strip page and lays out its title, clock and status icons. InitPage binds the
 * parsers, registers the page for their events, fills the control lists and rectangles, and only
 * then asks for the current values, whose answers come back as events and messages.
 * ReloadingColorSkin repeats the control half of that sequence, because a skin change replaces the
 * controls while the fields and parser links stay. HeadPageAutoMove works from two pieces of
 * shared state, the icon list from AddIcon and the right edge from InitTopPos, so both must run
 * before it. Pages change that list through InsertIcon and RemoveIcon.
 */
#include "StatusBarView.h"

#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// The out pointer is cleared first: it stays null when nothing is made.
CKVTSinglePage<CKVTStatusBarView> s_page(kvtpage::CreateRules().ClearOut());

const kvtpage::PageFiles kFiles{PAGEID_STATUSBAR, SB_SKIN, SB_LANGUAGE, SB_LAYOUT};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_STATUSBAR)

namespace {

const RECT kStrip = {0, 0, KVT_PAGE_WIDTH, 65};
// Where the title ends without 61450, and the icon area.
const RECT kTitleDefault = {185, 0, KVT_PAGE_WIDTH, 62};
const RECT kIconAreaDefault = {409, 0, KVT_PAGE_WIDTH, 62};
// An ordinary icon is 38 wide, so this step leaves a gap of 5.
const int kIconStep = 43;
// The images that 61558 cycles through on the page's timer.
const int kTimerImages[] = {32, 33, 34, 35};
// The host's item 1 and the microcontroller's item 5, asked with the
// others; the bar reads no answer to them.
const int kCommItem1 = 1;
const int kMcuItem5 = 5;

// The range is half open: first 61525 with count 6 takes 61525 to 61530.
bool InRow(UINT uID, UINT uFirst, UINT uCount) { return uID >= uFirst && uID < uFirst + uCount; }

}  // namespace

CKVTStatusBarView::CKVTStatusBarView() : m_uTimerId(KVT_PAGE_TIMER(PAGEID_STATUSBAR, 1)), m_strTempUnit(u"\u2103") {
    kvtpage::SetPageFiles(*this, kFiles);
}

// The parsers and the host's communication object let go of the page. The
// framework holds IKVTCommNew without a reference of the page's: it is
// unregistered, never released here.
CKVTStatusBarView::~CKVTStatusBarView() {
    // The destructor body runs before the members are destroyed, so an event that arrives during
    // the unbinding still finds the fields intact.
    m_setAudio.Unbind();
    m_bluetooth.Unbind();
    m_setting.Unbind();
    m_mcuComm.Unbind();
    m_wifiInfo.Unbind();
    m_carBt.Unbind();
    if (m_pIKVTCommNew) kvtpage::UnregisterEvents(m_pIKVTCommNew, this);
}

BOOL CKVTStatusBarView::InitPage() {
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    m_setting.Bind(this, KVT_SETTING_DLL, CLSID_KVTSetting, IID_IKVTSetting, false);
    m_mcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm, false);
    m_carBt.Bind(this, KVT_CARBT_DLL, CLSID_KVTCarBt, IID_IKVTCarBt, false);
    m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth, false);
    m_bluetooth.Register(this);
    if (!m_wifiInfo) m_wifiInfo.Bind(this, KVT_WIFI_DLL, CLSID_KVTWifiInfo, IID_IKVTWifiInfo);
    m_carBt.Register(this);
    m_setAudio.Register(this);
    if (m_pIKVTCommNew) kvtpage::RegisterEvents(m_pIKVTCommNew, this);
    m_mcuComm.Register(this);

    RegeditCommMsg();
    CKVTPage::InitPage();
    HideStartIcons();
    InitLanguage();
    InitShorCupLang();
    InitShotCupState();
    RequestAudioAndMcu();
    AddIcon();
    InitTopPos();
    // Asked after AddIcon and InitTopPos, so that an answer which shows or moves icons finds the
    // lists and rectangles filled.
    for (UINT uCode : {WPARAM_COMM_STATUSICONS, WPARAM_COMM_DATETIME, WPARAM_COMM_FUNCINFO, WPARAM_COMM_CURPAGE2, kCommItem1})
        RequestComm(uCode);
    // Registered before RequestPhones, which sends the settings request whose answer this
    // registration receives.
    m_setting.Register(this);
    RequestPhones(false);
    return TRUE;
}

// New controls show no car-phone icon, and the 3G and Wi-Fi icons only as
// the bar last heard.
void CKVTStatusBarView::HideStartIcons() {
    ShowRow(IDC_SB_CARPHONEA, SB_LEVELS, false);
    ShowRow(IDC_SB_CARPHONEB, SB_LEVELS, false);
    ShowNetIcons();
}

void CKVTStatusBarView::RequestComm(UINT uCode) {
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(uCode);
}

void CKVTStatusBarView::RequestAudioAndMcu() {
    if (m_setAudio) {
        m_setAudio->RequestInfo(WPARAM_AUDIO_ALLATBU, 0);
        m_setAudio->RequestInfo(WPARAM_AUDIO_VOLUME, 0);
    }
    if (m_mcuComm) {
        m_mcuComm->RequestInfo(kMcuItem5);
        m_mcuComm->RequestInfo(WPARAM_MCUCOMM_OUTTEMP);
    }
}

// The settings (the clock switch) through IKVTSettingEx, the car phone, Wi-Fi
// and Bluetooth.
void CKVTStatusBarView::RequestPhones(bool bReload) {
    if (m_setting) {
        // The smart pointer releases the extra interface at the end of the block; a parser that
        // does not offer it is simply not asked.
        plat::ComPtr<IKVTSettingEx> settingEx;
        if (SUCCEEDED(m_setting->QueryInterface(IID_IKVTSettingEx, settingEx.PutVoid())) && settingEx)
            settingEx->RequestInfo(WPARAM_SETTING_SYSSWITCHES, 0);
    }
    if (m_carBt) {
        m_carBt->RequestInfo(WPARAM_CARBTNEW_CALLSTATE, 0);
        m_carBt->RequestInfo(WPARAM_CARBTNEW_DIALSTATE, 0);
    }
    if (m_wifiInfo) m_wifiInfo->RequestInfo(WPARAM_WIFI_CONNECTSTATE, 0);
    if (m_bluetooth) {
        m_bluetooth->RequestInfo(WPARAM_BT_STATE);
        // After a reload AddIcon has hidden both signal rows again, so the levels are needed to
        // show the right icon.
        if (bReload) {
            m_bluetooth->RequestInfo(WPARAM_BT_PHONELEVELB);
            m_bluetooth->RequestInfo(WPARAM_BT_PHONELEVELA);
        }
    }
}

BOOL CKVTStatusBarView::ClosePage() { return s_page.HideOnly(); }

BOOL CKVTStatusBarView::InitLanguage() {
    SetCtrlText(SB_LANGUAGE, IDC_SB_HOME, 217);
    SetCtrlText(SB_LANGUAGE, IDC_SB_VOLTEXT, 239);
    SetShortcutCaptions();
    return CKVTPage::InitLanguage();
}

// Succeeds without making a control. When the layout cannot be loaded the bar therefore runs on
// with none, which is why the lookups in this page allow for null.
BOOL CKVTStatusBarView::CreateCtrls() { return TRUE; }

void CKVTStatusBarView::ReloadingColorSkin() {
    // The title was set by another page and cannot be rebuilt from the bar's own files, so it is
    // carried over from the old control to the new one.
    WCHAR szTitle[KVT_NAME_SIZE] = {};
    if (IKVTCtrlBase* pTitle = GetCtrl(IDC_SB_TITLE)) pTitle->GetWindowText(szTitle, KVT_NAME_SIZE);
    DeleteAllCtrl();
    // The lists hold plain pointers to the controls just deleted, and must be empty before
    // anything can walk them.
    m_vecIcons.clear();
    m_vecModeCtrls.clear();
    if (!CreateXMLCtrls()) CreateCtrls();
    HideStartIcons();
    kvtpage::SetCtrlWindowText(*this, IDC_SB_TITLE, szTitle);
    InitLanguage();
    InitShorCupLang();
    InitShotCupState();
    RequestAudioAndMcu();
    AddIcon();
    InitTopPos();
    // The new controls take the display mode the pages set (an unchanged
    // mode is not applied again by SetHeadPageDisplayMode).
    if (m_nLastDisplayMode >= 0) ApplyDisplayMode(m_nLastDisplayMode);
    for (UINT uCode : {WPARAM_COMM_STATUSICONS, WPARAM_COMM_DATETIME, WPARAM_COMM_FUNCINFO, kCommItem1})
        RequestComm(uCode);
    // The last row goes through the same message as one from the unit, so the shortcut buttons are
    // made again by the usual path. The message gets a local copy, not the field itself.
    SHOTCUPSTATE state = m_stShotCup;
    WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_SHOTCUPSTATE, reinterpret_cast<LPARAM>(&state));
    RequestPhones(true);
}

// List order is screen order from the right: the first visible entry sits at the edge. Refilling
// drops icons that pages inserted, since only the bar's own controls are added.
void CKVTStatusBarView::AddIcon() {
    m_vecIcons.clear();
    m_vecModeCtrls.clear();
    auto add = [this](std::vector<IKVTCtrlBase*>& list, UINT uID) {
        if (IKVTCtrlBase* pCtrl = GetCtrl(uID)) list.push_back(pCtrl);
    };
    for (UINT uID : {IDC_SB_ICON1, IDC_SB_ICON3, IDC_SB_ICON5, IDC_SB_ICON7, IDC_SB_ICON6, IDC_SB_ICON2})
        add(m_vecIcons, uID);
    // The position in this list is the mode bit, so this order must match the one ApplyDisplayMode
    // tests: strip 0, text 1, home 2.
    for (UINT uID : {IDC_SB_STRIP, IDC_SB_VOLTEXT, IDC_SB_HOME}) add(m_vecModeCtrls, uID);
    add(m_vecIcons, IDC_SB_ICONEND);
    for (UINT uFirst : {IDC_SB_LEVELA, IDC_SB_LEVELB})
        for (UINT uID = uFirst; uID < uFirst + SB_LEVELS; ++uID)
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
                // Hidden icons stay listed; the layout skips them and they take no width until a
                // level shows one.
                c.EnableWindow(FALSE);
                c.ShowWindow(SW_HIDE);
                m_vecIcons.push_back(&c);
            });
    add(m_vecIcons, IDC_SB_TEMP);
    for (UINT i = 0; i < SB_LEVELS; ++i) {
        add(m_vecIcons, IDC_SB_CARPHONEB + i);
        add(m_vecIcons, IDC_SB_CARPHONEA + i);
    }
    add(m_vecIcons, IDC_SB_3G);
    add(m_vecIcons, IDC_SB_WIFI);
}

// Needs the title where the layout put it, so it runs on new controls before HeadPageAutoMove
// moves the title.
void CKVTStatusBarView::InitTopPos() {
    m_rcTitle = kTitleDefault;
    if (IKVTCtrlBase* pTitle = GetCtrl(IDC_SB_TITLE)) pTitle->GetWindowRect(&m_rcTitle);
    m_rcIconArea = kIconAreaDefault;
    IKVTCtrlBase* pEnd = GetCtrl(IDC_SB_ICONEND);
    if (!pEnd) return;
    RECT rcEnd = {};
    pEnd->GetWindowRect(&rcEnd);
    // An end control with a width sets both right edges, 10 short of its own: one ending at 790
    // gives 780. With no width, each rectangle keeps its right edge less 10.
    if (rcEnd.right - rcEnd.left > 0) {
        m_rcTitle.right = m_rcIconArea.right = rcEnd.right - 10;
    } else {
        m_rcTitle.right -= 10;
        m_rcIconArea.right -= 10;
    }
}

BOOL CKVTStatusBarView::SetTitleText(LPCWSTR lpszLanguageFile, int nIndex) {
    return SetCtrlText(lpszLanguageFile, IDC_SB_TITLE, nIndex);
}

BOOL CKVTStatusBarView::SetTitleText(LPCWSTR lpszText) {
    return kvtpage::SetCtrlWindowText(*this, IDC_SB_TITLE, lpszText);
}

BOOL CKVTStatusBarView::SetHeadPageDisplayMode(int nMode) {
    // The stored mode starts at -1, so a first call with mode 0 is still applied.
    if (nMode == m_nLastDisplayMode) return TRUE;
    m_nLastDisplayMode = nMode;
    ApplyDisplayMode(nMode);
    return TRUE;
}

void CKVTStatusBarView::ApplyDisplayMode(int nMode) {
    // Mode 5, binary 101, shows the first and third control and hides the second.
    for (size_t i = 0; i < m_vecModeCtrls.size(); ++i)
        m_vecModeCtrls[i]->ShowWindow(nMode & (1 << i) ? SW_SHOW : SW_HIDE);
    IKVTCtrlBase* pHome = GetCtrl(IDC_SB_HOME);
    if (!pHome) return;
    // Read after the loop above, which may just have shown or hidden the control; the clock moves
    // left into the room it frees.
    int x = pHome->IsWindowVisible() ? 120 : 20;
    kvtpage::WithCtrl(*this, IDC_SB_CLOCK, [x](IKVTCtrlBase& c) { c.MoveWindow(x, 0, 120, 53); });
}

// Refuses null and an icon already listed. Position 0 is the rightmost place; a negative position
// or one past the end appends at the left. The list does not own the icon, so it must be removed
// before it is destroyed.
BOOL CKVTStatusBarView::InsertIcon(IKVTCtrlBase* pIcon, int nPos) {
    if (!pIcon || std::find(m_vecIcons.begin(), m_vecIcons.end(), pIcon) != m_vecIcons.end()) return FALSE;
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_vecIcons.size())
        m_vecIcons.push_back(pIcon);
    else
        m_vecIcons.insert(m_vecIcons.begin() + nPos, pIcon);
    return HeadPageAutoMove();
}

// Only takes the icon off the list; the gap closes at the next HeadPageAutoMove.
BOOL CKVTStatusBarView::RemoveIcon(IKVTCtrlBase* pIcon) {
    auto it = std::find(m_vecIcons.begin(), m_vecIcons.end(), pIcon);
    if (it == m_vecIcons.end()) return FALSE;
    m_vecIcons.erase(it);
    return TRUE;
}

// Right to left from the icon area's right edge; the title centred between
// the icons and the same margin on the left.
BOOL CKVTStatusBarView::HeadPageAutoMove() {
    // x is the left edge of the next ordinary icon: a right edge of 790 gives 752.
    int x = m_rcIconArea.right - 38;
    for (IKVTCtrlBase* pIcon : m_vecIcons) {
        if (!pIcon->IsWindowVisible()) continue;
        // The id alone selects size and step, so an inserted icon with an id outside these rows is
        // placed as an ordinary one.
        UINT uID = pIcon->GetDlgCtrlID();
        if (InRow(uID, IDC_SB_LEVELB, SB_LEVELS) || InRow(uID, IDC_SB_CARPHONEB, SB_LEVELS)) {
            pIcon->MoveWindow(x + 13, 6, 20, 34);
            x -= 33;
        } else if (InRow(uID, IDC_SB_LEVELA, SB_LEVELS + 1) || InRow(uID, IDC_SB_CARPHONEA, SB_LEVELS)) {
            pIcon->MoveWindow(x, 8, 44, 31);
            x -= 43;
        } else if (uID == IDC_SB_TEMP) {
            // Wider than the rest, it reaches left from x and keeps the common right edge: x - 58
            // + 96 is x + 38. The step of 101 is its width and a gap of 5.
            pIcon->MoveWindow(x - 58, -10, 96, 62);
            x -= 101;
        } else {
            pIcon->MoveWindow(x, -10, 38, 62);
            x -= kIconStep;
        }
    }
    // Undoes the last step to get back to the icons. On a page 800 wide with one ordinary icon at
    // 752, x ends at 709, the title's right edge is 752 and its left 48.
    m_rcTitle.right = x + kIconStep;
    m_rcTitle.left = KVT_PAGE_WIDTH - m_rcTitle.right;
    kvtpage::WithCtrl(*this, IDC_SB_TITLE, [this](IKVTCtrlBase& c) {
        c.SetTextFormat(KVT_TEXT_CENTRED);
        c.MoveWindow(&m_rcTitle);
    });
    if (m_hWndParent) InvalidateRect(m_hWndParent, &kStrip, FALSE);
    return TRUE;
}

void CKVTStatusBarView::OnTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // A timer callback has no object, so the page is fetched here; a null page or another timer's
    // id ends the call.
    CKVTStatusBarView* pPage = s_page.Get();
    if (!pPage || idEvent != pPage->m_uTimerId) return;
    kvtpage::SetCtrlImages(*pPage, IDC_SB_CARPHONEB, {kTimerImages[pPage->m_nFrame]});
    // The image is set before the frame advances, and the wrap after 3 keeps the index inside the
    // four images.
    pPage->m_nFrame = pPage->m_nFrame >= 3 ? 0 : pPage->m_nFrame + 1;
}
