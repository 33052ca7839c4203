// The dial page (sub page 2, also asked as 1): the number dialled, the dial
// pad, the answer, hang-up and delete keys, the call state picture and the
// call time; while the phone holds calls, a call panel of two slots in place
// of the tab bar (the page's own and the container's beneath it). Every key goes to the page's parser, which reports the
// number, the call texts, the state and the time back.
//
// A call text holds the number line still for five ticks of a 250 ms
// window-less timer before it scrolls again. The timer reaches the dial page
// alive through kvtpage::PageTimerProc.
#pragma once

#include <string>

#include "HandsFreeView.h"
#include "KVTCommRecords.h"
#include "KVTCoveredButtons.h"
#include "KVTSubPage.h"

class CDialPage : public CKVTSubPage<CBluetoothPage> {
public:
    CDialPage();
    ~CDialPage() override;

    BOOL InitPage() override;
    BOOL CreateCtrls() override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

protected:
    // The dial pad's and the call slots' commands that the parser takes.
    void OnCommand(WPARAM wParam) override;

private:
    // One tick of the page's timer: the number line scrolls again once the
    // hold is over.
    void OnTimer(UINT_PTR uID);
    void ShowCallState(int nState);
    void EnableCallKeys();
    void ShowCallTime(int nSeconds);
    void ShowCallText(const WCHAR* pszText);
    // The call panel of either record form: its count, then each slot filled.
    void ShowCallPanel(int nCalls);
    void FillSlots(const MORECALLINFO& info);
    void FillSlots(const IVT_MORECALLINFO& info);
    // A slot's party label from the first party text, else the second.
    void ShowParty(int nSlot, const std::u16string& first, const std::u16string& second);
    void ClearSlot(int nSlot);

    UINT_PTR m_uTimerId = 0;
    int m_nTextHoldTicks = 0;  // ticks left before the number line scrolls again
    bool m_bTyped = false;     // the number line holds a number typed (outside a call: what DELETE deletes)
    kvtpage::CoveredButtons m_containerTabs;  // the container's tab bar the call panel hid
};
