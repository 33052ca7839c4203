// The external program launcher (page id 127): up to three buttons that start
// the programs an ini file on the storage card lists, or bring a running
// one's window to the front, and a message line below them. The enable record
// tells which buttons the unit offers; they are spread evenly across the
// screen.
//
// Mended on purpose, beyond the unit's page: a button's key goes to the host
// once, and the button state is not also passed on to DefWindowProcW.
#pragma once

#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "KVTProcessorPage.h"
#include "ShellLaunch.h"

#define PAGEID_EXTERNALPROGRAM 127

#define IDC_EXTERNAL_PROGRAM1 32513  // program buttons: the n-th key of the list is 32513 + n
#define IDC_EXTERNAL_PROGRAM2 32514
#define IDC_EXTERNAL_PROGRAM3 32515
#define IDC_EXTERNAL_MESSAGE 32516

// The program list: section "AppPath", one key per program, its value the
// program's path. The section is the last of the file and needs no end line.
#define EXTERNALPROGRAM_LIST u"\\StorageCard\\ThirdApp\\KvtAppPath.ini"

class CKVTExternalProgramView : public CKVTProcessorPage {
public:
    CKVTExternalProgramView();

    // The controls, then the enable record asked for.
    BOOL InitPage() override;
    // Hides the page and deletes the page object (the framework's ClosePage
    // is not called).
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    // The enable record shows the offered buttons.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Program buttons, and keys to the host.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

protected:
    // Shows the offered buttons (bits 5, 6, 7 of the mask) spread evenly.
    void MoveCtrl(BYTE byMask);
    // Brings the program's window to the front, or has the host start it.
    void CreateNewProcess(const WCHAR* lpszPath);

private:
    void OnProgramButton(UINT uCtrlID);

    DWORD m_dwLastPress = 0;  // tick count of the last press of a program button
};
