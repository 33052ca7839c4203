// The paired devices page (sub page 4): the phones the module has paired
// with, the connected one marked; the user picks a row and connects,
// disconnects or sends the third list command; an attempt shows in the row
// ("CONNECTING", then "CONNECT FAILED" for 3 s or the status blanked).
#pragma once

#include "BtDeviceListPage.h"

class CPairRecordPage final : public CBtDeviceListPage {
public:
    CPairRecordPage();
    ~CPairRecordPage() override;

    BOOL CreateCtrls() override;
    // Drops the parser's reports while DeleteSelfCtrl runs or has run.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;
    void DeleteSelfCtrl() override;

    static int m_bPairRecQuit;        // set by DeleteSelfCtrl, cleared when shown again
    static int s_nPairRecLastState;   // the last state any paired devices page acted on

protected:
    bool StatusRowFree() const override { return !m_bHasCurPair && !m_bConnecting; }
    void OnState(int nState) override;

private:
    // The connected row (-1 none) marked, selected and told the parser.
    void ShowCurrentPhone(int nRow);
    // CONNECT connects the phone chosen: disabled with none chosen, or with
    // the phone connected chosen (nothing to connect); DISCONN disabled with
    // no phone connected or connecting.
    void FollowKeys() override;

    int m_bHasCurPair = 0;  // the parser reported a connected row
    int m_nCurPair = -1;    // that row
};
