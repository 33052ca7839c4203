// What the paired devices and device search pages share: a list of devices
// (name and connection status), its paging buttons and scroll bar, the row
// whose status shows a connection attempt, and the 3 s multimedia timer that
// blanks a "CONNECT FAILED" status.
//
// The timer callback runs on the timer thread and is handed the page that
// armed the timer. It and the user-interface thread share m_uTimerId,
// m_nCurConectingIndex and the status cell under the page's timer lock;
// nobody holds it while waiting in timeKillEvent. The callback does nothing
// for a timer the page no longer holds. It calls the page's virtual
// functions, so the most-derived destructor kills the timer first
// (KillFailTimer, which waits for a callback that runs), before any part of
// the page is destroyed.
//
// Both pages take a connection state alike: an attempt starts with state 1
// ("CONNECTING" in the status row, the mark removed) and fails with state 0
// ("CONNECT FAILED" for 3 s); each page adds what its own rows show.
#pragma once

#include <mutex>

#include "HandsFreeView.h"
#include "KVTCommRecords.h"
#include "KVTSubPage.h"

class CBtDeviceListPage : public CKVTSubPage<CBluetoothPage> {
public:
    // The controls and keys of one such page.
    struct Ids {
        UINT uSubPage;
        UINT uList, uSlider, uPrevPage, uNextPage, uConnect;
        int nListId;          // BtListItem::m_CurList of its rows
        UINT uRowCode;        // the report that brings a row
        bool bSliderFollows;  // the slider bound to the list too
    };
    explicit CBtDeviceListPage(const Ids& ids);

    BOOL InitPage() override;
    // A row tapped tells the parser; the rest as CKVTSubPage.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // What both pages take alike: a row, the page's list cleared, the audio
    // link's state (BothLinksDown) and the connection's state (OnState); 0.
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

protected:
    // Connect clicked makes the selected row the status row (when free); the
    // paging buttons page the list.
    void OnCommand(WPARAM wParam) override;

    // A connection state (WPARAM_BT_STATE).
    virtual void OnState(int nState) = 0;
    // A connection state: kept, the call rule followed; false when the page
    // class acted on it last time (nLastState, the class's), else true with
    // the fail timer stopped.
    bool NewState(int nState, int& nLastState);
    // An attempt starts: "CONNECTING" in the status row, the mark removed.
    void StartAttempt();
    // An attempt failed: "CONNECT FAILED" in the status row for 3 s, the
    // mark removed.
    void FailAttempt();
    // The audio link's state: with the connection down too, true after the
    // statuses are blanked and the mark removed.
    bool BothLinksDown(int nA2dpState);
    // Kills the armed timer, waiting for a callback that runs: also the
    // first thing the most-derived destructor does.
    void KillFailTimer();

    // Whether a Connect click may make the selected row the status row.
    virtual bool StatusRowFree() const { return !m_bConnecting; }
    // The page's keys follow the row chosen and the connection, after each
    // report and choice: a key with nothing to do is disabled.
    virtual void FollowKeys() = 0;

    // A row of the page's list: appended past the end, else row m_uIndex - 1
    // renamed; a row of another list, or index 0, changes nothing.
    void PutDeviceRow(const BtListItem& item);
    void ClearRows();
    // The paging buttons and scroll bar shown while the list has rows.
    void FollowRows();
    int RowCount();
    int SelectedRow();
    void SetMark(int nRow, bool bScroll);
    // Column 1 of a row (outside the list: nothing).
    void SetStatus(int nRow, LPCWSTR lpszText);
    void ClearStatuses();
    // The status row's text, when it is a row of the list.
    void SetConnectingStatus(LPCWSTR lpszText);
    void SelectRow(int nRow);

    const Ids m_ids;
    std::mutex m_timerLock;
    UINT m_uTimerId = 0;              // the armed timer; 0 none (under the timer lock)
    int m_bConnecting = 0;            // an attempt runs (state 1 to the next change)
    int m_nCurConectingIndex = -1;    // the status row; -1 none (under the timer lock)
    int m_nBtState = 0;

private:
    // The timer carries its page.
    static void CALLBACK FailTimerProc(UINT uID, UINT, DWORD_PTR dwPage, DWORD_PTR, DWORD_PTR);
    void SetUpList();
};

// The status texts, fixed.
#define BT_TEXT_CONNECTING u"CONNECTING"
#define BT_TEXT_CONNECTFAILED u"CONNECT FAILED"
