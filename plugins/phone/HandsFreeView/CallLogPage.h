// The call log page (sub page 6): the phone's three call lists (parser list
// ids 3, 4 and 5), one shown at a time with its slider, filled row by row
// while a load watch keeps the page disabled; the selected row is dialled or
// added to the speed dial, with a tip box for the result.
#pragma once

#include "BtListRows.h"
#include "HandsFreeView.h"
#include "KVTSubPage.h"

class CCallLogPage : public CKVTSubPage<CBluetoothPage> {
public:
    CCallLogPage();
    ~CCallLogPage() override;

    BOOL InitPage() override;
    // A slider let go sends its key; the rest as CKVTSubPage.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Only the parser's reports, under the page lock, none once quitting; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The tab bar, then the page's controls (when the layout made none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

    // The controls a list load disables (bEnable FALSE) or gives back; the
    // same value twice in a row does nothing.
    void EnableCtrlsWhenLoadList(BOOL bEnable);
    // The load watch (1000 ms) and the tip box (500 ms) of the page alive.
    static void CALLBACK TimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    static int m_bCallLogQuit;  // set by the destructor, cleared by CreateCtrls and InitPage
    static CCallLogPage* m_pCallListPage;
    static int m_bLoadList;  // a call list is loading
    static int m_bLoadEnd;   // the opposite of m_bLoadList

protected:
    void OnCommand(WPARAM wParam) override;
    // The dial button pressed dials the selected row; 0.
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override;

private:
    void OnListItem(const BtListItem& item);
    void OnLoadWatch();
    // Shows the list of uListID alone with the slider bound to it.
    void ShowOnlyList(UINT uListID);
    void Dial();
    void AddToSpeedDial();
    void SetLoading(bool bLoading);

    UINT_PTR m_uLoadWatchTimer = 0;
    UINT_PTR m_uTipTimer = 0;
    int m_nCurList = 255;
    int m_nLastEnable = -1;  // the last EnableCtrlsWhenLoadList value; -1: none yet
    int m_nIdleTicks = 0;    // load-watch ticks since loading ended
    btlist::CSpeedDialTip m_tip;
};
