// The device search page (sub page 9): runs a search through the parser,
// lists the devices found and connects to one or disconnects; shows the
// unit's own name and PIN code. A search starts when the page is shown with
// an empty list. An attempt shows in the row as on the paired devices page.
#pragma once

#include "BtDeviceListPage.h"

class CDeviceSearchPage final : public CBtDeviceListPage {
public:
    CDeviceSearchPage();
    ~CDeviceSearchPage() override;

    BOOL InitPage() override;
    BOOL CreateCtrls() override;
    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

    static int s_nSearchLastState;  // the last state any device search page acted on

protected:
    void OnState(int nState) override;
    // CONNECT connects the phone chosen, or disconnects the one connected:
    // disabled with none chosen and none connected.
    void FollowKeys() override;

private:
    void ShowSearching(bool bSearching);
};
