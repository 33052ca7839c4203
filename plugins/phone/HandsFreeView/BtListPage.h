// What the phonebook and call log pages are besides their rows: the parser's
// reports taken under the page lock (none once the page class quits), the
// slider let go as a host key, the dial button pressed dialling the selected
// row, the speed-dial tip box, and two window-less timers, the load watch
// (1000 ms) and the tip box's (500 ms); the list's furniture following its
// rows after every report, command and tick. The timers reach the page of the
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
    // The controls a list page gives (the two parts of its load animation
    // among them); the tip box's text asking for a row to add to the speed
    // dial.
    struct Ids {
        UINT uDialButton, uScrollUp, uScrollBar, uScrollDown, uAnimFirst, uAnimFrames, uTipBox;
        int nChooseRowText;
    };

    // A slider let go sends its key; the rest as CKVTSubPage, then the
    // list's furniture follows a command's change.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Only the parser's reports, under the page lock, none once quitting,
    // each followed by the list's furniture; 1.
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

    // The selected row of the list added to the speed dial (the parser's
    // answer shows the tip box); without a list or a row chosen the tip box
    // asks for one.
    void AddChosenToSpeedDial(IKVTCtrlBase* pList);
    // The selected row of the list the page dials from, dialled.
    virtual void Dial() = 0;
    // The list in sight, or null.
    virtual IKVTCtrlBase* ShownList() = 0;
    // Whether a load message lies over the list in the animation's stead.
    virtual bool LoadMessageShown() { return false; }
    // The page's load look on (controls disabled while a list loads) or off.
    void SetLoadLook(bool bLoading);
    // The dial button follows the phone's state: a row is called only with
    // a phone connected and no call held (state 2), and, where the module
    // allows no call while a list loads, once it is loaded; disabled
    // otherwise.
    void FollowPhone(int nState);
    void AllowDial(bool bAllow);
    // The furniture of the list in sight follows its rows: the arrows and
    // slider show only while it has rows to scroll, and the load animation,
    // while the load look is on, lies only over it empty, never over rows
    // (the load key's look tells the load beside them).
    void FollowRows();
    // One load-watch tick.
    virtual void OnLoadWatch() = 0;

    const Ids m_ids;
    int& m_bQuit;  // the page class's
    btlist::CSpeedDialTip m_tip;
    int m_nPhoneState = handsfree::kConnected;  // until the page is told
    bool m_bDialAllowed = true;

private:
    UINT_PTR m_uLoadWatchTimer = 0;
    UINT_PTR m_uTipTimer = 0;
    bool m_bLoadLook = false;
};
