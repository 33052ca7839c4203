// The driving-recorder launcher (page id 25): one large button that starts
// the recorder program from the storage card through the host, and a status
// line that tells whether the program is missing, not running or running.
//
// Mended on purpose, beyond the unit's page: a button's key goes to the host
// once, and the button state is not also passed on to DefWindowProcW.
#pragma once

#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "KVTProcessorPage.h"
#include "ShellLaunch.h"

#define PAGEID_DASHRECORDER 25

#define IDC_DASHRECORDER_STATE 61466  // the status line
#define IDC_DASHRECORDER_START 61467  // the start button

// The recorder program and the name of its main window.
#define DASHRECORDER_PROGRAM u"\\StorageCard\\XCWY\\S3App.exe"
#define DASHRECORDER_WINDOW u"S3Main"

class CKVTDashRecorderView : public CKVTProcessorPage {
public:
    CKVTDashRecorderView();

    // Deletes the page object (the framework's ClosePage is not called).
    BOOL ClosePage() override;
    // The title, and the status line as the program stands now.
    BOOL InitLanguage() override;
    // The start button, and keys to the host whatever their comm flag.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;
};
