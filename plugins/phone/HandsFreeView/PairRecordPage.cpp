/*
 * Runs the paired phones list on top of CBtDeviceListPage, adding a connected row and the rules
 * for the connect and disconnect keys. OnBluetoothInfo takes the reports about the connected row
 * and the link state, and passes the rest on to the base. OnState turns a change of state into an
 * attempt begun, failed or finished, and FollowKeys derives both keys from the chosen row, the
 * connected row and the state. The quit flag and the last state are static, so they outlast a page
 * object.
 */
#include "PairRecordPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"

using namespace handsfree;

namespace {

enum : UINT {
    kConnect = 5178,
    kDisconnect = 5179,
    kListCommand = 5180,
    kListBack = 5342,
    kList = 5177,
    kPrevPage = 5343,
    kSlider = 5344,
    kNextPage = 5345,
};
enum : UINT { kKeyConnect = 8, kKeyDisconnect = 9, kKeyListCommand = 220 };

const kvtpage::CtrlRow kPairRecordRows[] = {
    kvtpage::CtrlRow{kConnect, &CLSID_KVTButton, 296, 361, 119, 53, {72, 71, 72, 73}}.Key(kKeyConnect),
    kvtpage::CtrlRow{kDisconnect, &CLSID_KVTButton, 416, 361, 119, 53, {63, 62, 63, 64}}.Key(kKeyDisconnect),
    kvtpage::CtrlRow{kListCommand, &CLSID_KVTButton, 536, 361, 119, 53, {76, 75, 76, 77}}.Key(kKeyListCommand),
    {kListBack, &CLSID_KVTPicture, 195, 112, 590, 250, {60}},
    kvtpage::CtrlRow{kList, &CLSID_KVTListCtrl, 196, 112, 522, 249, {10000, 262, 261, 10000, 80}}.Font(30),
    {kPrevPage, &CLSID_KVTButton, 721, 115, 61, 62, {273, 272}},
    {kSlider, &CLSID_KVTSlider, 721, 180, 61, 112, {276, 276, 276, 190, 190, 190}},
    {kNextPage, &CLSID_KVTButton, 721, 298, 61, 62, {282, 281}},
};

const CBtDeviceListPage::Ids kIds{kPairRecordPage, kList, kSlider, kPrevPage, kNextPage, kConnect, BT_LIST_PAIRED,
                                  WPARAM_BT_LISTITEM, false};

}  // namespace

int CPairRecordPage::m_bPairRecQuit = 0;
int CPairRecordPage::s_nPairRecLastState = 0;

CPairRecordPage::CPairRecordPage() : CBtDeviceListPage(kIds) {
    m_bPairRecQuit = 0;
    SetXMLPath(u"PairRecordPage.xml");
}

CPairRecordPage::~CPairRecordPage() { KillFailTimer(); }

BOOL CPairRecordPage::CreateCtrls() { return CreateCtrlsWith(kPairRecordRows); }

LRESULT CPairRecordPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return m_bPairRecQuit ? 1 : CBtDeviceListPage::WindowProc(uMsg, wParam, lParam);
}

void CPairRecordPage::DeleteSelfCtrl() {
    // The flag goes up before the base deletes the controls, so WindowProc already answers 1 to
    // messages that arrive during the teardown.
    m_bPairRecQuit = 1;
    CBtDeviceListPage::DeleteSelfCtrl();
}

void CPairRecordPage::InqInfo() {
    CBluetoothPage::InqInfo();
    if (m_bluetooth) m_bPairRecQuit = 0;
    ShowAsCurrent(kTabSetup, SW_SHOW, kTopPairRecord, kPairRecordPage, {});
}

LRESULT CPairRecordPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_CURPAIRINDEX:
        ShowCurrentPhone(nValue);
        FollowKeys();
        return 0;
    case WPARAM_BT_CLEARLIST: {
        // Any list cleared forgets the status row.
        std::lock_guard<std::mutex> lock(m_timerLock);
        // An old index would point at whichever phone takes that row next. The break hands the
        // report on to the base, unlike the cases that return 0.
        m_nCurConectingIndex = -1;
        break;
    }
    case WPARAM_BT_A2DPSTATE:
        if (BothLinksDown(nValue)) m_bHasCurPair = 0;
        FollowKeys();
        return 0;
    default:
        break;
    }
    return CBtDeviceListPage::OnBluetoothInfo(uCode, lValue);
}

void CPairRecordPage::FollowKeys() {
    const int nRow = SelectedRow();
    // With row 2 connected, choosing row 2 disables CONNECT and choosing row 3 enables it. Below
    // kConnected any chosen row will do; -1 means none is chosen.
    kvtpage::EnableCtrl(*this, kConnect, nRow >= 0 && !(m_bHasCurPair && nRow == m_nCurPair && m_nBtState >= kConnected));
    kvtpage::EnableCtrl(*this, kDisconnect, m_nBtState >= kConnecting);
}

void CPairRecordPage::ShowCurrentPhone(int nRow) {
    SetMark(-1, false);
    m_bHasCurPair = nRow != -1;
    m_nCurPair = nRow;
    if (!m_bHasCurPair) return;
    SetMark(nRow, true);
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 1);
    SelectRow(nRow);
}

// States 0 and 1 leave no current phone; an attempt that ends
// connected blanks its row's status.
void CPairRecordPage::OnState(int nState) {
    if (!NewState(nState, s_nPairRecLastState)) return;
    if (nState == kNotConnected) {
        // Only an attempt still running fails here: a phone that merely disconnects reports the
        // same state and must not put a failure in a row.
        if (m_bConnecting) FailAttempt();
        m_bHasCurPair = 0;
    } else if (nState == kConnecting) {
        StartAttempt();
        m_bHasCurPair = 0;
    } else {
        m_bConnecting = 0;
        // The row of the attempt is also reset under this lock when a list is cleared, so both
        // places must keep taking it.
        std::lock_guard<std::mutex> lock(m_timerLock);
        if (m_nCurConectingIndex < RowCount()) {
            SetStatus(m_nCurConectingIndex, u"");
            m_nCurConectingIndex = -1;
        }
    }
}
