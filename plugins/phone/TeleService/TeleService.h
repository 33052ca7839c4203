// The telematics service page (page id 26): the start screen with its two
// buttons, the calling animation while the service's call is set up and the
// call screen while it is active, following the hands-free state the
// Bluetooth parser reports. Its call key goes to that parser; the host's run
// state tells whether the service runs. Its ten controls are made in code.
#pragma once

#include "KVTBluetoothParser.h"
#include "KVTHostInterfaces.h"
#include "KVTParserLink.h"
#include "KVTProcessorPage.h"

#define PAGEID_TELESERVICE 26

#define IDC_TELE_START 0x6000       // the start picture
#define IDC_TELE_CALLING 0x6001     // the calling animation
#define IDC_TELE_IDLE 0x6002        // the picture in the animation's place
#define IDC_TELE_CALL 0x6003        // key 3: call the service
#define IDC_TELE_CANCEL 0x6004      // back to the call screen
#define IDC_TELE_INCALL 0x6005      // the call screen's picture
#define IDC_TELE_LEAVE 0x6006       // leaves the call screen
#define IDC_TELE_CALLWIDE 0x6007    // key 3 while the call is set up
#define IDC_TELE_STATE 0x6008       // what the service does
#define IDC_TELE_NOTRUNNING 0x6009  // the service does not run

#define TELESERVICE_LANGUAGE u"TeleService.lng"

// The hands-free state the page follows (WPARAM_BT_STATE).
enum emHSHFSTATUS {
    HSHF_DISCONNECTED = 0,
    HSHF_CONNECTING = 1,
    HSHF_CONNECTED = 2,
    HSHF_OUTGOING = 3,
    HSHF_INCOMING = 4,
    HSHF_ACTIVE = 5,
};

class CKVTTeleServicePage : public CKVTProcessorPage {
public:
    CKVTTeleServicePage();

    // The parser bound, the controls, the run state asked of the host, the
    // hands-free state asked; TRUE.
    BOOL InitPage() override;
    // Deletes the page object without the framework's closing; TRUE.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    // The screen buttons' releases and the call key (to the Bluetooth
    // parser, whatever its host flag); 1 for anything else.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The hands-free state (code 2) shown; 0 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    // The controls of a hands-free state; a state outside 0-5 changes nothing.
    void ShowCtrl(int nState);

private:
    void Show(std::initializer_list<UINT> ids, bool bShow);
    void SetStateText(int nIndex);

    plat::ComPtr<IKVTRunState> m_runState;
    int m_nRunning = 0;  // the last answer of GetRunState
    // The service asked about and not running.
    bool ServiceDown() const { return m_runState && !m_nRunning; }
    // Declared last: unregistered first.
    CKVTParserLink<IBluetooth> m_bluetooth;
};
