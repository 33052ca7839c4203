// The call log page (sub page 6): the phone's three call lists (parser list
// ids 3, 4 and 5), one shown at a time with its slider, filled row by row
// while a load watch keeps the page disabled; the selected row is dialled or
// added to the speed dial, with a tip box for the result.
#pragma once

#include "BtListPage.h"

class CCallLogPage : public CBtListPage {
public:
    CCallLogPage();
    ~CCallLogPage() override;

    BOOL InitPage() override;
    // The tab bar, then the page's controls (when the layout made none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

    // The controls a list load disables (bEnable FALSE) or gives back; the
    // same value twice in a row does nothing.
    void EnableCtrlsWhenLoadList(BOOL bEnable);
    // The first of lists 3, 4 and 5 in sight.
    IKVTCtrlBase* ShownList() override;

    static int m_bCallLogQuit;  // set by the destructor, cleared by CreateCtrls and InitPage
    static int m_bLoadList;  // a call list is loading
    static int m_bLoadEnd;   // the opposite of m_bLoadList

protected:
    void OnCommand(WPARAM wParam) override;
    // The list the dial button dials from: 5195 or 5196 when shown, else 5194.
    void Dial() override;
    // The controls come back on the second tick after loading ended; a load
    // that never ends keeps them away.
    void OnLoadWatch() override;

private:
    void OnListItem(const BtListItem& item);
    // Shows the list of uListID alone with the slider bound to it.
    void ShowOnlyList(UINT uListID);
    void AddToSpeedDial();
    void SetLoading(bool bLoading);

    int m_nCurList = 255;
    int m_nLastEnable = -1;  // the last EnableCtrlsWhenLoadList value; -1: none yet
    int m_nIdleTicks = 0;    // load-watch ticks since loading ended
};
