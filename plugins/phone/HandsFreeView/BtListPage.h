// What the phonebook and call log pages are besides their rows: the parser's
// reports taken under the page lock (none once the page class quits), the
// slider let go as a host key, the dial button pressed dialling the selected
// row, the speed-dial tip box, and two window-less timers, the load watch
// (1000 ms) and the tip box's (500 ms). The timers reach the page of the
// class alive through kvtpage::PageTimerProc:
//
//   CCallLogPage::CCallLogPage()
//       : CBtListPage(kIds, m_bCallLogQuit,
//                     kvtpage::PageTimerProc<kLive<CCallLogPage, kCallLogPage>, &CCallLogPage::OnListTimer>) {}
//   CCallLogPage::~CCallLogPage() { Quit(); }
#pragma once

#include "BtListRows.h"
#include "HandsFreeView.h"
#include "KVTSubPage.h"

class CBtListPage : public CKVTSubPage<CBluetoothPage> {
public:
    // The controls a list page gives.
    struct Ids {
        UINT uDialButton, uScrollBar, uTipBox;
    };

    // A slider let go sends its key; the rest as CKVTSubPage.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Only the parser's reports, under the page lock, none once quitting; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    // bQuit: the page class's flag, set when a page of the class goes and
    // cleared by the page's CreateCtrls and InitPage; pfnTimer: the class's
    // timer procedure, which hands the live page's timers to OnListTimer.
    CBtListPage(const Ids& ids, int& bQuit, TIMERPROC pfnTimer);
    // The quit flag set, then the timers stopped under the page lock: the
    // first thing the most-derived destructor does.
    void Quit();

    // The dial button pressed (state 1) dials the selected row; 0.
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override;
    // One of the page's timers fired: the load watch or the tip box's tick;
    // nothing once quitting.
    void OnListTimer(UINT_PTR idEvent);

    // The selected row of the list the page dials from, dialled.
    virtual void Dial() = 0;
    // One load-watch tick.
    virtual void OnLoadWatch() = 0;

    const Ids m_ids;
    int& m_bQuit;  // the page class's
    btlist::CSpeedDialTip m_tip;

private:
    UINT_PTR m_uLoadWatchTimer = 0;
    UINT_PTR m_uTipTimer = 0;
};
