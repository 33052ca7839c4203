// What the paired devices and device search pages share: a list of devices
// (name and connection status), its paging buttons and scroll bar, the row
// whose status shows a connection attempt, and the 3 s multimedia timer that
// blanks a "CONNECT FAILED" status.
//
// The timer callback runs on the timer thread. It and the user-interface
// thread share the page class's timer slot (its live page), m_uTimerId,
// m_nCurConectingIndex and the status cell under the slot's lock; nobody
// holds it while waiting in timeKillEvent. The callback does nothing without
// a live page. It calls the page's virtual functions, so the page lets the
// slot go in its most-derived destructor (LeaveTimerSlot), before any part
// of it is destroyed.
#pragma once

#include <mutex>

#include "HandsFreeView.h"
#include "KVTCommRecords.h"

class CBtDeviceListPage : public CBluetoothPage {
public:
    // The controls and keys of one such page.
    struct Ids {
        UINT uSubPage;
        UINT uList, uSlider, uPrevPage, uNextPage, uConnect;
        int nListId;          // BtListItem::m_CurList of its rows
        bool bSliderFollows;  // the slider bound to the list too
    };
    // A page class's live page, for its timer callback.
    struct TimerSlot {
        std::mutex lock;
        CBtDeviceListPage* pPage = nullptr;
    };

    CBtDeviceListPage(const Ids& ids, TimerSlot& slot);

    BOOL InitPage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    // The slot's timer fired with id uID.
    static void TimerFired(TimerSlot& slot, UINT uID);
    // A page class's callback: TimerFired with its slot.
    template <TimerSlot& slot>
    static void CALLBACK TimerProc(UINT uID, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
        TimerFired(slot, uID);
    }
    // Arms the 3 s timer that blanks the status row; with the callback of
    // the page's class.
    void ArmFailTimer(LPTIMECALLBACK pfnTimer);
    void KillFailTimer();
    // Lets the slot go and kills the armed timer, waiting for a callback that
    // runs: the first thing the most-derived destructor does.
    void LeaveTimerSlot();

    // Whether a Connect click may make the selected row the status row.
    virtual bool StatusRowFree() const { return !m_bConnecting; }

    // A row of the page's list: appended past the end, else row m_uIndex - 1
    // renamed; a row of another list, or index 0, changes nothing.
    void PutDeviceRow(const BtListItem& item);
    void ClearRows();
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
    TimerSlot& m_slot;
    UINT m_uTimerId = 0;              // the armed timer; 0 none (under the slot's lock)
    int m_bConnecting = 0;            // an attempt runs (state 1 to the next change)
    int m_nCurConectingIndex = -1;    // the status row; -1 none (under the slot's lock)
    int m_nBtState = 0;
    int m_nA2dpState = 0;

private:
    void SetUpList();
};

// The status texts, fixed.
#define BT_TEXT_CONNECTING u"CONNECTING"
#define BT_TEXT_CONNECTFAILED u"CONNECT FAILED"
