/*
 * Lists the wireless networks that a bound Wi-Fi parser reports and lets the user connect to or
 * forget one. InitPage prepares the controls, binds the parser and requests its state; reports
 * then pass through WindowProc, under the page's lock, to OnWifiInfo, which updates the list, the
 * notice and the signal icons. m_vtItems holds the parser's record pointers in the order of the
 * list's rows, so whatever adds or deletes a row must change both. Buttons arrive in
 * DefWindowProcW, which looks up the selected record and answers the parser through SendCmd.
 */
#include "WifiPage.h"

#include <iterator>
#include <string>

#include "CtrlData.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTHostInterfaces.h"
#include "KVTListItem.h"
#include "SettingPages.h"


namespace {

// The list's two columns (name and privacy, mark), left-aligned, and the
// display value the list gets. Both fit the list's 330-pixel row beside the
// joined network's mark and its margins (55 pixels), so the saved mark is
// never cut at the row's end.
const int kNameColumnWidth = 193, kMarkColumnWidth = 80;
const int kColumnFormat = 4;
const int kListDisplayValue = 49;
const int kVisibleRows = 5;
// A row text: name and suffix cut to this many characters.
const size_t kRowTextMax = 259;

// The texts of "IE.lng".
enum : int {
    kTextCommand2 = 8,
    kTextConnect = 9,
    kTextConnectEnded = 13,
    kTextConnecting = 14,
    kTextDisconnecting = 15,
    kTextDisconnected = 16,
    kTextSaved = 20,
    kTextForget = 21,
    kTextNoCard = 22,
};

// The connect and disconnect states the parser reports.
enum : BYTE { kStateIdle = 0, kStateDone = 1, kStateBusy = 2 };

// The controls enabled and disabled together; 6165 and 6166 stand twice.
const UINT kEnableCtrls[] = {IDC_WIFI_LISTAREA1, IDC_WIFI_PAGEBACK, IDC_WIFI_PAGEON, IDC_WIFI_LIST,
                             IDC_WIFI_PAGEBACK,  IDC_WIFI_LISTAREA2, IDC_WIFI_PAGEON, IDC_WIFI_COMMAND2,
                             IDC_WIFI_CONNECT,   IDC_WIFI_FORGET};

// Signal level (0-4) from dBm, then the icon's image: secured 0-2, open 3-5.
int SignalImage(int nSignal, bool bSecured) {
    // A signal of -75 is level 2 and gives image 1 when secured or 4 when open. Levels 0 and 1
    // share an image, as do 3 and 4, so five levels need three images.
    const int nLevel = nSignal < -90 ? 0 : nSignal < -81 ? 1 : nSignal < -71 ? 2 : nSignal < -67 ? 3 : 4;
    const int nImage = nLevel <= 1 ? 0 : nLevel == 2 ? 1 : 2;
    return bSecured ? nImage : nImage + 3;
}

}  // namespace

CWifiPage::CWifiPage() {
    m_uSubPageID = 20;
    SetSkinPath(NETWORK_SKIN);
}

CWifiPage::~CWifiPage() {
    {
        // WindowProc tests m_bClosePage under this same lock, so the flag can't change while a
        // report is being handled.
        CKVTAutoLock lock(&m_csPage);
        m_bClosePage = true;
        // This has to come before Unbind, while m_wifi can still pass the command on.
        SendCmd(WIFICMD_PAGESHOWN, 0);
        m_wifi.Unbind();
    }
    KillMyTimer();
}

// Either encryption 1 or auth mode 0 is enough to make a network count as open. The result picks
// the icon set and decides whether connecting asks for a key.
bool CWifiPage::IsPrivacy(int nEncryption, int nAuthMode) { return nEncryption != 1 && nAuthMode != 0; }

LPCWSTR CWifiPage::GetPrivacyStr(int nEncryption, int nAuthMode) {
    // Encryption is tested first, so the auth mode matters only when encryption is neither 0 nor
    // 1. Auth mode 2 and unlisted numbers get the default text.
    if (nEncryption == 0) return u"(WEP)";
    if (nEncryption == 1) return u"(PUBLIC)";
    switch (nAuthMode) {
    case 0: return u"(PUBLIC)";
    case 1: return u"(SHARED)";
    case 3: return u"(WPA)";
    case 4: return u"(WPA PSK)";
    case 5: return u"(WPA None)";
    case 6: return u"(WPA2)";
    case 7: return u"(WPA2 PSK)";
    default: return u"(WPA WPA2)";
    }
}

BOOL CWifiPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    SetSkinPath(NETWORK_SKIN);
    // Without a path, a loader or a successful load, the layout's controls are simply left out and
    // the page still returns TRUE.
    WCHAR szLayout[MAX_PATH] = {};
    KVTCtrlDataList* pNodes = nullptr;
    if (GetAppPath(szLayout, MAX_PATH, WIFI_LAYOUT) && m_pIXmlLoader &&
        m_pIXmlLoader->LoadCtrlList(szLayout, &pNodes) == S_OK && pNodes)
        for (const stCtrlData* pData : *pNodes) CreateCtrlFromData(pData, m_uSubPageID);
    HighLightOneBtn(IDC_SETMENU_WIFI);
    return TRUE;
}

BOOL CWifiPage::InitPage() {
    CKVTSettingBase::InitPage();
    ShowWifiDisconnet();
    ShowKeyBoard(false);
    InitIECtrls();
    ShowSignelCtrls();
    // Binding comes last: the reports requested here fill the list and place the icons, which
    // needs the columns and icon rectangles that InitIECtrls sets up.
    if (m_wifi.Bind(this, KVT_WIFI_DLL, CLSID_KVTWifiInfo, IID_IKVTWifiInfo))
        for (UINT uCode : {WPARAM_WIFI_LISTITEM, WPARAM_WIFI_CARDSTATE, WPARAM_WIFI_CONNECTSTATE, WPARAM_WIFI_WIFIINFO,
                           WPARAM_WIFI_NEADKEYINFO, WPARAM_WIFI_CURCONNECTINDEX})
            m_wifi->RequestInfo(uCode, 0);
    return TRUE;
}

void CWifiPage::InitIECtrls() {
    kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, false);
    // Assigning starts the table afresh, so a second run doesn't pile up the IDs added below.
    m_vtEnableCtrls.assign(std::begin(kEnableCtrls), std::end(kEnableCtrls));
    // An ID in this range joins the table only if ShowCtrl returns true for it.
    for (UINT uID = IDC_WIFI_SIGNAL1; uID <= IDC_WIFI_ICONRANGELAST; ++uID)
        if (kvtpage::ShowCtrl(*this, uID, false)) m_vtEnableCtrls.push_back(uID);

    kvtpage::WithCtrl(*this, IDC_WIFI_LIST, [](IKVTCtrlBase& list) {
        list.BaseMsgEx(LSTCMD_ICONSIDES, 0, 0);
        for (int nWidth : {kNameColumnWidth, kMarkColumnWidth}) {
            KVTLISTCOLUMN column{0, nWidth, kColumnFormat};
            list.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        }
        list.BaseMsgEx(LSTCMD_ITEMHEIGHT, kListDisplayValue, 0);
        list.BaseMsgEx(LSTCMD_DRAG, 0, 0);
        list.BaseMsgEx(LSTCMD_MARQUEE, 1, 1);
    });
    // The icons' rectangles are kept because ShowSignelCtrl moves each icon back to its own one
    // after loading an image.
    for (int i = 0; i < kVisibleRows; ++i)
        kvtpage::WithCtrl(*this, IDC_WIFI_SIGNAL1 + i, [&](IKVTCtrlBase& icon) { icon.GetWindowRect(&m_rcIcons[i]); });

    kvtpage::EnableCtrl(*this, IDC_WIFIKB_BOARD, true);
    SwitchBigCase(0);
}

BOOL CWifiPage::InitLanguage() {
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_COMMAND2, kTextCommand2);
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_CONNECT, kTextConnect);
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_FORGET, kTextForget);
    // A missing card outranks the connect state, the same order as in ShowWifiConnect.
    const int nNotice = !m_bWifiCard                       ? kTextNoCard
                        : m_byConnectState == kStateBusy ? kTextConnecting
                                                         : kTextConnectEnded;
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_NOTICE, nNotice);
    return CKVTSettingBase::InitLanguage();
}

BOOL CWifiPage::ShowPage(BOOL bShow) {
    SendCmd(WIFICMD_PAGESHOWN, bShow ? 1 : 0);
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CWifiPage::ClosePage() {
    const BOOL bResult = CKVTSettingSubPage::ClosePage();
    // The timer is set on m_hWndParent, so it has to be stopped here and not left to end with the
    // page.
    KillMyTimer();
    return bResult;
}

// With no parser bound the command is dropped, so callers such as ShowPage needn't check first.
void CWifiPage::SendCmd(UINT uCode, LPARAM lData) {
    if (m_wifi) m_wifi->SendCmd(WM_KVTWIFIINFO, uCode, lData);
}

// ---- Reports

LRESULT CWifiPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The lock is held through the base call as well, so a message from another thread waits until
    // this one has finished with the records and states.
    CKVTAutoLock lock(&m_csPage);
    if (m_bClosePage) return 1;
    if (uMsg == WM_KVTWIFIINFO) OnWifiInfo(static_cast<UINT>(wParam), lParam);
    return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
}

void CWifiPage::OnWifiInfo(UINT uCode, LPARAM lParam) {
    switch (uCode) {
    case WPARAM_WIFI_CARDSTATE: OnCardState(lParam); break;
    case WPARAM_WIFI_CONNECTSTATE:
        m_wConnected = static_cast<WORD>(lParam);
        if (!m_wConnected) {
            kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETMARK, static_cast<WPARAM>(-1), 0);
        } else {
            // ShowWifiConnect hides the notice when m_wConnected is set; the idle state makes it
            // enable the controls again, provided there is a card.
            m_byConnectState = kStateIdle;
            ShowWifiConnect();
        }
        break;
    case WPARAM_WIFI_CURCONNECTINDEX:
        // The reported row becomes both selection and mark, so a network counts as chosen again
        // even if the earlier choice was deleted.
        m_bChosenGone = false;
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETSEL, static_cast<WPARAM>(lParam), 1);
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETMARK, static_cast<WPARAM>(lParam), 0);
        ShowSignelCtrls();
        break;
    case WPARAM_WIFI_CONNECTING:
        m_byConnectState = static_cast<BYTE>(lParam);
        // This is set before ShowWifiConnect, which reads it to decide whether the notice is
        // visible. Only state 1 counts as connected; 0 and 2 clear it.
        m_wConnected = m_byConnectState == kStateDone;
        ShowWifiConnect();
        break;
    case WPARAM_WIFI_DISCONNECTING:
        m_byDisconnectState = static_cast<BYTE>(lParam);
        // The busy state changes nothing here: the connection counts as standing until the
        // disconnect is done, and a return to idle sets it again.
        if (m_byDisconnectState == kStateDone) m_wConnected = 0;
        else if (m_byDisconnectState == kStateIdle) m_wConnected = 1;
        ShowWifiDisconnet();
        break;
    case WPARAM_WIFI_LISTITEM:
        if (lParam) OnListItem(reinterpret_cast<LISTWIFIITEMINFO*>(lParam));
        break;
    // Null is passed on, unlike for a list item, because OnDelList takes it as the order to empty
    // the list.
    case WPARAM_WIFI_DELLIST: OnDelList(reinterpret_cast<const LISTWIFIITEMINFO*>(lParam)); break;
    default: break;
    }
}

void CWifiPage::OnCardState(LPARAM lState) {
    // bFirt lets the first report through even when it equals the starting value of m_bWifiCard,
    // so the controls are set once in either case; later repeats are ignored.
    if (lState == m_bWifiCard && !bFirt) return;
    bFirt = false;
    m_bWifiCard = lState;
    if (m_bWifiCard) {
        kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, false);
        EnableWifiCtrl(true);
        return;
    }
    // Losing the card ends any connection, so both states are reset and the list emptied before
    // the icons and the notice are redrawn.
    m_byConnectState = kStateIdle;
    m_wConnected = 0;
    ClearList();
    ShowSignelCtrls();
    ShowNoticeInfo();
}

void CWifiPage::ClearList() {
    // For this command -1 means all rows. The table and the keyboard's record go with them, since
    // neither may point to a record that is no longer listed.
    kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    m_vtItems.clear();
    m_pKeyRecord = nullptr;
}

void CWifiPage::OnListItem(LISTWIFIITEMINFO* pInfo) {
    // A record is recognised by its address, so a repeated report rewrites its row in place. A new
    // one goes to the end: with three rows listed it becomes row 3.
    int nRow = FindList(pInfo);
    const bool bListed = nRow >= 0;
    if (!bListed) {
        // The table stores the parser's pointer and not a copy, so the record has to stay valid
        // until a report removes it.
        m_vtItems.push_back(pInfo);
        nRow = static_cast<int>(m_vtItems.size()) - 1;
    }
    if (IKVTCtrlBase* pList = GetCtrl(IDC_WIFI_LIST)) {
        std::u16string text = ReadBoundedField(pInfo->tchName);
        text += GetPrivacyStr(pInfo->nEncryption, pInfo->nAuthMode);
        if (text.size() > kRowTextMax) text.resize(kRowTextMax);
        CKVTListItem name(nRow, 0, text.c_str());
        // Only the first column can add a row; the second column is then set on a row that already
        // exists.
        pList->BaseMsgEx(bListed ? LSTCMD_SETITEM : LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&name), KVT_LISTITEM_SIZE);
        const std::u16string strSaved = pInfo->bSaved ? GetLanguageFileText(WIFI_LANGUAGE, kTextSaved) : u"";
        CKVTListItem saved(nRow, 1, strSaved.c_str());
        pList->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&saved), KVT_LISTITEM_SIZE);
    }
    ShowSignelCtrls();
}

void CWifiPage::OnDelList(const LISTWIFIITEMINFO* pInfo) {
    if (!pInfo) {
        ClearList();
    } else if (const int nRow = FindList(pInfo); nRow >= 0) {
        // The list keeps its selection and mark at their row numbers: they
        // move up with the rows below the deleted one, so that they stay on
        // the network the user chose. The chosen network itself dropped, no
        // row is chosen until the user taps one (the list keeps a selection).
        const int nSel = ListRow(LSTCMD_GETSEL), nMark = ListRow(LSTCMD_GETMARK);
        // The table loses the same row as the list, which keeps the numbering equal. Selection and
        // mark were read before this because follow works on the old row numbers.
        m_vtItems.erase(m_vtItems.begin() + nRow);
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_DELETEITEM, static_cast<WPARAM>(nRow), 0);
        // When row 2 is deleted, a selection on row 4 becomes 3, one on row 1 stays, and a mark on
        // row 2 itself becomes -1.
        auto follow = [nRow](int nChosen) { return nChosen > nRow ? nChosen - 1 : nChosen == nRow ? -1 : nChosen; };
        // The list gets no new selection here; the flag makes SelectedRecord return null until a
        // row is tapped or the parser reports a current row.
        if (nSel == nRow) m_bChosenGone = true;
        else kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETSEL, static_cast<WPARAM>(follow(nSel)), 0);
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETMARK, static_cast<WPARAM>(follow(nMark)), 0);
        // A keyboard still open for this network is left without a record, so confirming the key
        // sends nothing.
        if (m_pKeyRecord == pInfo) m_pKeyRecord = nullptr;
    }
    ShowSignelCtrls();
}

int CWifiPage::FindList(const LISTWIFIITEMINFO* pInfo) const {
    for (size_t i = 0; i < m_vtItems.size(); ++i)
        if (m_vtItems[i] == pInfo) return static_cast<int>(i);
    return -1;
}

// ---- Notices and icons

void CWifiPage::EnableWifiCtrl(bool bEnable) {
    for (UINT uID : m_vtEnableCtrls) kvtpage::EnableCtrl(*this, uID, bEnable);
}

void CWifiPage::ShowNotice(int nText, bool bEnable) {
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_NOTICE, nText);
    EnableWifiCtrl(bEnable);
}

void CWifiPage::ShowNoticeInfo() {
    KillMyTimer();
    SetCtrlText(WIFI_LANGUAGE, IDC_WIFI_NOTICE, kTextNoCard);
    kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, true);
    EnableWifiCtrl(false);
}

void CWifiPage::ShowWifiConnect() {
    // Only the last branch starts the timer again: "connecting" stays up, with the controls
    // disabled, until another state arrives, while the final notice is timed.
    KillMyTimer();
    kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, !m_wConnected);
    if (!m_bWifiCard) {
        ShowNotice(kTextNoCard, false);
    } else if (m_byConnectState == kStateBusy) {
        ShowNotice(kTextConnecting, false);
    } else {
        AddMyTimer();
        ShowNotice(kTextConnectEnded, true);
    }
}

void CWifiPage::ShowWifiDisconnet() {
    AddMyTimer();
    kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, m_wConnected != 0);
    if (!m_bWifiCard) ShowNotice(kTextNoCard, false);
    else if (m_byDisconnectState == kStateBusy) ShowNotice(kTextDisconnecting, false);
    else ShowNotice(kTextDisconnected, true);
}

// The icons are separate controls that don't scroll with the list, so this has to run after each
// change of the rows and after paging.
void CWifiPage::ShowSignelCtrls() {
    int nRows = 0, nTop = 0;
    kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nRows), 0);
    if (nRows >= 1) kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&nTop), 0);
    // Icon i belongs to row nTop + i. With 7 rows and row 4 on top, icons 0 to 2 show rows 4 to 6
    // and the last two are hidden.
    for (int i = 0; i < kVisibleRows; ++i) {
        // The list and the table stay in step; a row the table lacks shows no icon.
        const size_t nRow = static_cast<size_t>(nTop) + i;
        if (nRows >= 1 && nTop >= 0 && nTop + i < nRows && nRow < m_vtItems.size())
            ShowSignelCtrl(i, *m_vtItems[nRow]);
        else
            kvtpage::ShowCtrl(*this, IDC_WIFI_SIGNAL1 + i, false);
    }
}

void CWifiPage::ShowSignelCtrl(int nIcon, const LISTWIFIITEMINFO& info) {
    const int nImage = SignalImage(info.nSignal, IsPrivacy(info.nEncryption, info.nAuthMode));
    kvtpage::WithCtrl(*this, IDC_WIFI_SIGNAL1 + nIcon, [&](IKVTCtrlBase& icon) {
        icon.LoadImage(m_szSkinPath, std::vector<int>{nImage});
        icon.MoveWindow(&m_rcIcons[nIcon]);
        icon.ShowWindow(SW_SHOW);
    });
}

void CWifiPage::AddMyTimer() {
    // Stopping the old timer first gives a new notice its full time and leaves one timer at most.
    KillMyTimer();
    m_uNoticeTimer = SetTimer(m_hWndParent, KVT_PAGE_TIMER(PAGEID_SYSTEMSETUP, WIFI_NOTICE_TIMER), WIFI_NOTICE_MS,
                              kvtpage::PageTimerProc<s_settingPage<CWifiPage>, &CWifiPage::OnNoticeTimer>);
}

void CWifiPage::KillMyTimer() {
    if (!m_uNoticeTimer) return;
    KillTimer(m_hWndParent, m_uNoticeTimer);
    // Zero means no timer: a second call then does nothing, and OnNoticeTimer ignores a tick that
    // arrives late.
    m_uNoticeTimer = 0;
}

void CWifiPage::OnNoticeTimer(UINT_PTR idEvent) {
    if (!m_uNoticeTimer || idEvent != m_uNoticeTimer) return;
    // The notice about a missing card isn't hidden by time.
    if (m_bWifiCard) kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, false);
}

// ---- Buttons

int CWifiPage::ListRow(UINT uCmd) {
    // The value stays -1 if the list writes nothing, and callers take that as no row.
    int nRow = -1;
    kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, uCmd, reinterpret_cast<WPARAM>(&nRow), 0);
    return nRow;
}

LISTWIFIITEMINFO* CWifiPage::SelectedRecord() {
    const int nRow = m_bChosenGone ? -1 : ListRow(LSTCMD_GETSEL);
    // The row is checked against the table as well, so a selection beyond its end gives null and
    // not a stray record.
    return nRow >= 0 && static_cast<size_t>(nRow) < m_vtItems.size() ? m_vtItems[nRow] : nullptr;
}

LRESULT CWifiPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_LISTITEMCLICK && wParam == IDC_WIFI_LIST) m_bChosenGone = false;  // a row tapped
    if (uMsg != WM_COMMAND) return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
    const UINT uID = static_cast<UINT>(wParam);
    switch (uID) {
    case IDC_WIFI_NOTICE:
        if (m_bWifiCard) kvtpage::ShowCtrl(*this, IDC_WIFI_NOTICE, false);
        break;
    case IDC_WIFI_COMMAND2: SendCmd(WIFICMD_COMMAND2, 0); break;
    case IDC_WIFI_FORGET: {
        LISTWIFIITEMINFO* pInfo = SelectedRecord();
        if (!pInfo) break;
        // The mark is overwritten at once, without waiting for a report. The parser hears of it
        // only if the network was saved.
        CKVTListItem mark(ListRow(LSTCMD_GETSEL), 1, u" ");
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&mark), KVT_LISTITEM_SIZE);
        if (pInfo->bSaved) SendCmd(WIFICMD_COMMAND5, reinterpret_cast<LPARAM>(pInfo));
        break;
    }
    case IDC_WIFI_CONNECT:
        if (LISTWIFIITEMINFO* pInfo = SelectedRecord()) {
            if (IsPrivacy(pInfo->nEncryption, pInfo->nAuthMode) && !pInfo->bSaved) {
                ShowKeyBoard(true);
                // ShowKeyBoard clears m_pKeyRecord, so the record must be set after it; in the
                // reverse order OnKeyConfirm would find null and send nothing.
                m_pKeyRecord = pInfo;
            }
            else SendCmd(WIFICMD_CONNECT, reinterpret_cast<LPARAM>(pInfo));
        }
        break;
    case IDC_WIFI_PAGEBACK:
    case IDC_WIFI_PAGEON:
        kvtpage::SendCtrlCmd(*this, IDC_WIFI_LIST, LSTCMD_PAGE, uID == IDC_WIFI_PAGEON, uID == IDC_WIFI_PAGEON);
        ShowSignelCtrls();
        break;
    case IDC_WIFIKB_CONFIRM: OnKeyConfirm(); break;
    case IDC_WIFIKB_MODE:
        // The modes cycle 0, 1, 2 and back to 0. The stored mode decides what a key types, while
        // SwitchBigCase changes what the keys show, so the two must change together.
        m_nKeyBoardMode = (m_nKeyBoardMode + 1) % 3;
        SwitchBigCase(m_nKeyBoardMode);
        break;
    case IDC_WIFIKB_CLOSE: ShowKeyBoard(false); break;
    default:
        if ((uID >= IDC_WIFIKB_LETTER1 && uID <= IDC_WIFIKB_BACKSPACE) || uID == IDC_WIFIKB_SPACE ||
            (uID >= IDC_WIFIKB_SYMBOL1 && uID <= IDC_WIFIKB_LAST))
            OnKeyBroadKey(uID);
        break;
    }
    // Commands handled above reach the base class too, since the cases break out of the switch and
    // don't return.
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}
