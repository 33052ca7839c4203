// The speed dial page (sub page 10): the parser's table of sixteen stored
// numbers, eight rows at a time, each called with one touch; an edit button
// per row opens a small dialog that deletes the entry. Every control comes
// from "SpeedDialPage.Xml".
#pragma once

#include "HandsFreeView.h"
#include "KVTCommRecords.h"
#include "KVTCoveredButtons.h"
#include "KVTSubPage.h"

class CSpeedDialPage : public CKVTSubPage<CBluetoothPage> {
public:
    CSpeedDialPage();
    ~CSpeedDialPage() override = default;

    // The base's, then the page's own controls that exist are noted.
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    // The base's texts, the dialog's and the empty-table notice.
    BOOL InitLanguage() override;
    // Only the parser's reports, under the page lock, none while closing.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Every control comes from the layout.
    BOOL CreateCtrls() override { return TRUE; }

    void InqInfo() override;
    // The table (WPARAM_BT_SPEEDDIALLIST); every other code is ignored.
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;
    // Drops the page's own controls (stopping the parser's reports first).
    void DeleteSelfCtrl() override;

    // The dialog shown or hidden; while it is open, the rows and paging
    // beneath it are hidden.
    void ShowContactDialog(BOOL bShow);
    // The rows from table index nFirst (0 when that is not below the count).
    void ShowBtnInfo(int nFirst);
    // Every row's four controls shown or hidden.
    void ShowBtn(BOOL bShow);

protected:
    // A row's call or edit button, the dialog's buttons, the paging.
    void OnCommand(WPARAM wParam) override;

private:
    // The table received: copied, counted, the notice and paging set, the
    // rows shown.
    void TakeTable(const SPEEDDIALTABLE& table);
    // Sends (WM_KVTBLUETOOTHINFO, uCode, nIndex) when bound and the index is
    // a table position.
    void SendEntryCmd(UINT uCode, int nIndex);
    // The rows and paging the open dialog lies over hidden, the others
    // shown again; with the dialog closed, every one shown again.
    void CoverRows();

    BOOL m_bClosing = FALSE;
    int m_nFirstIndex = 0;
    int m_nEntryCount = 0;  // the rows: the table up to its last filled entry
    SPEEDDIALENTRY m_arSpeedDial[SPEEDDIAL_ENTRIES];
    int m_nSelIndex = -1;
    int m_nDialIndex = -1;
    BOOL m_bDialogOpen = FALSE;
    kvtpage::CoveredButtons m_covered;  // the rows the open dialog lies over
};
