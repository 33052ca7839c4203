/*
 * Keeps a device list on screen in step with the parser's reports and the user's choices.
 * OnBluetoothInfo sorts the reports: rows go to PutDeviceRow, connection states to the derived
 * page's OnState, which has NewState, StartAttempt and FailAttempt to work with. A Connect click
 * stores the selected row in m_nCurConectingIndex, and later status texts go to that row. NewState
 * belongs before FailAttempt, since it stops a timer still armed and FailAttempt simply overwrites
 * the id.
 */
#include "BtDeviceListPage.h"

#include "BtListRows.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTListItem.h"
#include "KVTListValues.h"

using namespace handsfree;

namespace {

const int kNameColumn = 0, kStatusColumn = 1;
const KVTLISTCOLUMN kColumns[] = {{0, 235, KVT_TEXT_LEFT}, {1, 235, KVT_TEXT_LEFT}, {2, 0, KVT_TEXT_LEFT}};
const UINT kFailShownMs = 3000;

}  // namespace

CBtDeviceListPage::CBtDeviceListPage(const Ids& ids) : m_ids(ids) {}

// The list's columns and colours and its scroll bar, for the controls of the
// layout and those made in code alike.
BOOL CBtDeviceListPage::InitPage() {
    CBluetoothPage::InitPage();
    SetUpList();
    FollowRows();
    return TRUE;
}

void CBtDeviceListPage::SetUpList() {
    IKVTCtrlBase* pList = GetCtrl(m_ids.uList);
    IKVTCtrlBase* pSlider = GetCtrl(m_ids.uSlider);
    if (pList) {
        for (const KVTLISTCOLUMN& column : kColumns)
            pList->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        pList->SetTextColor(btlist::kListColours);
    }
    if (!pSlider) return;
    pSlider->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
    pSlider->BaseMsgEx(SLDCMD_LISTONRELEASE, 0, 0);
    pSlider->EnableWindow(FALSE);
    if (!pList) return;
    pList->BaseMsgEx(LSTCMD_BINDSCROLLBAR, reinterpret_cast<WPARAM>(pSlider), 0);
    if (m_ids.bSliderFollows) pSlider->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
}

LRESULT CBtDeviceListPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_LISTITEMCLICK && wParam == m_ids.uList) {
        SelectRow(SelectedRow());
        FollowKeys();
    }
    return CKVTSubPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CBtDeviceListPage::OnCommand(WPARAM wParam) {
    const UINT uID = LOWORD(wParam);
    if (uID == m_ids.uConnect && StatusRowFree()) {
        const int nRow = SelectedRow();
        std::lock_guard<std::mutex> lock(m_timerLock);
        // With row 2 as the status row and row 4 selected, row 2 is blanked and 4 stored; without
        // a selection -1 is stored, which SetStatus ignores.
        if (m_nCurConectingIndex != -1) SetStatus(m_nCurConectingIndex, u"");
        m_nCurConectingIndex = nRow;
    } else if (uID == m_ids.uPrevPage || uID == m_ids.uNextPage) {
        kvtpage::SendCtrlCmd(*this, m_ids.uList, LSTCMD_PAGE, uID == m_ids.uNextPage);
    }
}

LRESULT CBtDeviceListPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    // An if chain and not a switch, because the row code is a member and cannot be a case label.
    // For this code lValue points to the row; for the others it is a number.
    if (uCode == m_ids.uRowCode) {
        if (lValue) PutDeviceRow(*reinterpret_cast<const BtListItem*>(lValue));
    } else if (uCode == WPARAM_BT_CLEARLIST) {
        if (nValue == m_ids.nListId) ClearRows();
    } else if (uCode == WPARAM_BT_A2DPSTATE) {
        BothLinksDown(nValue);
    } else if (uCode == WPARAM_BT_STATE) {
        OnState(nValue);
    }
    FollowKeys();
    return 0;
}

bool CBtDeviceListPage::NewState(int nState, int& nLastState) {
    // The state is kept and the call rule followed even for a repeated report. A repeat returns
    // before KillFailTimer, so a second failure state does not disturb the timer of the first.
    m_nBtState = nState;
    FollowCallState(nState);
    if (nState == nLastState) return false;
    nLastState = nState;
    KillFailTimer();
    return true;
}

void CBtDeviceListPage::StartAttempt() {
    // While this is 1 the default StatusRowFree refuses a Connect click, so the attempt keeps its
    // row.
    m_bConnecting = 1;
    SetConnectingStatus(BT_TEXT_CONNECTING);
    SetMark(-1, true);
}

void CBtDeviceListPage::FailAttempt() {
    m_bConnecting = 0;
    // The text is written before the lock below is taken: SetConnectingStatus locks the same
    // std::mutex, which a thread must not lock twice.
    SetConnectingStatus(BT_TEXT_CONNECTFAILED);
    SetMark(-1, true);
    // Held until the id is stored, so a callback cannot compare its id with an old m_uTimerId. The
    // timer is periodic; FailTimerProc ends it at the first call that finds its id here.
    std::lock_guard<std::mutex> lock(m_timerLock);
    m_uTimerId = timeSetEvent(kFailShownMs, 1, FailTimerProc, reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
}

bool CBtDeviceListPage::BothLinksDown(int nA2dpState) {
    if (m_nBtState >= kConnected || nA2dpState >= kConnected) return false;
    ClearStatuses();
    SetMark(-1, true);
    return true;
}

void CBtDeviceListPage::SelectRow(int nRow) {
    if (m_bluetooth) m_bluetooth->SelectListItem(static_cast<UINT>(nRow), m_ids.uSubPage);
}

void CBtDeviceListPage::KillFailTimer() {
    UINT uTimer = 0;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        // Taking the id out leaves 0, so a callback that gets the lock later finds no match and
        // returns. The kill comes after the lock is released, or a callback waiting for the lock
        // could not finish.
        std::swap(uTimer, m_uTimerId);
    }
    if (uTimer) timeKillEvent(uTimer);  // waits for a callback that runs
}

// The page lives while its timer can call: its destructor kills the timer
// (waiting for a callback that runs) unless the callback took the timer
// under the lock first, after which the callback touches the page no more.
void CALLBACK CBtDeviceListPage::FailTimerProc(UINT uID, UINT, DWORD_PTR dwPage, DWORD_PTR, DWORD_PTR) {
    auto& page = *reinterpret_cast<CBtDeviceListPage*>(dwPage);
    {
        std::lock_guard<std::mutex> lock(page.m_timerLock);
        if (uID != page.m_uTimerId) return;
        page.m_uTimerId = 0;
        page.SetStatus(page.m_nCurConectingIndex, u" ");
        page.m_nCurConectingIndex = -1;
    }
    timeKillEvent(uID);  // from its own callback: at once
}

void CBtDeviceListPage::PutDeviceRow(const BtListItem& item) {
    if (item.m_CurList != m_ids.nListId || item.m_uIndex == 0) return;
    const std::u16string name = ReadBoundedField(item.m_szDeviceName);
    kvtpage::WithCtrl(*this, m_ids.uList, [&](IKVTCtrlBase& list) {
        // With 2 rows, index 3 is past the end and adds a row, while index 2 sets row 1. Index 0
        // was refused above, since it would give row -1.
        const int nCount = kvtphone::RowCount(list);
        CKVTListItem cell(static_cast<int>(item.m_uIndex) - 1, kNameColumn, name.c_str());
        const bool bAppend = static_cast<unsigned>(nCount) < item.m_uIndex;
        list.BaseMsgEx(bAppend ? LSTCMD_ADDITEM : LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
    });
    FollowRows();
}

void CBtDeviceListPage::ClearRows() {
    kvtpage::SendCtrlCmd(*this, m_ids.uList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1));
    FollowRows();
}

void CBtDeviceListPage::FollowRows() {
    // Offered while there is more than a page of rows: the list sets its
    // slider's range to its last top row.
    int nMin = 0, nMax = 0;
    // Without a slider both ends stay 0 and the paging controls are hidden; a range of 0 to 3
    // shows them if the list has rows.
    kvtpage::WithCtrl(*this, m_ids.uSlider, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    });
    btlist::ScrollFollowsRows(*this, RowCount() > 0 && nMax > nMin, {m_ids.uPrevPage, m_ids.uSlider, m_ids.uNextPage});
}

int CBtDeviceListPage::RowCount() {
    IKVTCtrlBase* pList = GetCtrl(m_ids.uList);
    return pList ? kvtphone::RowCount(*pList) : 0;
}

int CBtDeviceListPage::SelectedRow() {
    IKVTCtrlBase* pList = GetCtrl(m_ids.uList);
    return pList ? kvtphone::ListValue(*pList, LSTCMD_GETSEL, -1) : -1;
}

void CBtDeviceListPage::SetMark(int nRow, bool bScroll) {
    kvtpage::SendCtrlCmd(*this, m_ids.uList, LSTCMD_SETMARK, static_cast<WPARAM>(nRow), bScroll);
}

void CBtDeviceListPage::SetStatus(int nRow, LPCWSTR lpszText) {
    // No lock is taken here, because callers such as FailTimerProc already hold m_timerLock. A row
    // of -1, meaning no status row, ends here.
    if (nRow < 0) return;
    CKVTListItem cell(nRow, kStatusColumn, lpszText);
    kvtpage::SendCtrlCmd(*this, m_ids.uList, LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
}

void CBtDeviceListPage::ClearStatuses() {
    for (int nRow = 0, nCount = RowCount(); nRow < nCount; ++nRow) SetStatus(nRow, u"");
}

void CBtDeviceListPage::SetConnectingStatus(LPCWSTR lpszText) {
    std::lock_guard<std::mutex> lock(m_timerLock);
    // ClearRows leaves the index as it was, so it may lie past the end: index 4 with 3 rows writes
    // nothing. An index of -1 passes this test and is stopped in SetStatus.
    if (m_nCurConectingIndex < RowCount()) SetStatus(m_nCurConectingIndex, lpszText);
}
