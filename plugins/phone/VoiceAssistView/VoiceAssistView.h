// The voice assistant page (page id 29), shown while the paired phone's voice
// assistant is active: its state on a check box, set from the Bluetooth
// parser's report 65, and the buttons of its layout, keys for the host.
#pragma once

#include "KVTBluetoothParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"

#define PAGEID_VOICEASSIST 29

#define IDC_VOICEASSIST_STATE 0x8001  // the check box of the assistant's state

class CVoiceAssistView : public CKVTPage {
public:
    CVoiceAssistView();

    // The parser bound (registered for its events), the layout, then the
    // assistant's state asked for; TRUE.
    BOOL InitPage() override;
    BOOL ClosePage() override;
    // WM_BTNSTATE of a host key to IKVTCommNew (0); a parser's key, key 0 or
    // another state: 1, nothing sent. Any other message to the framework's
    // WindowProc.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Report 65 sets the check box's state; every message then to the
    // framework.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

private:
    CKVTParserLink<IBluetooth> m_bluetooth;
};
