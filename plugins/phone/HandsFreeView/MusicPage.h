// The Bluetooth music page (sub page 8): the phone's music source, four
// control keys for the parser and a picture animated while music plays.
#pragma once

#include "HandsFreeView.h"
#include "KVTSubPage.h"

class CMusicPage : public CKVTSubPage<CBluetoothPage> {
public:
    CMusicPage();
    // Stops a running animation.
    ~CMusicPage() override;

    // The tab bar, then the page's controls (when the layout made none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    // The call state and the music state (WPARAM_BT_A2DPSTATE).
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

private:
    // One animation step, from the page's window timer.
    void OnAnimationTimer(UINT_PTR idEvent);
    void StopAnimation();

    UINT_PTR m_uTimerId = 0;
};
