// The Bluetooth music page (sub page 8): the phone's music source, four
// control keys for the parser and a picture animated while music plays.
#pragma once

#include "HandsFreeView.h"

class CMusicPage : public CBluetoothPage {
public:
    CMusicPage();
    // Stops a running animation; the timer callback then finds no page.
    ~CMusicPage() override;

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The tab bar, then the page's controls (when the layout made none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    // The call state and the music state (WPARAM_BT_A2DPSTATE).
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

    // One animation step of the page alive.
    static void CALLBACK TimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    static CMusicPage* m_pThis;

private:
    void StopAnimation();

    UINT_PTR m_uTimerId = 0;
};
