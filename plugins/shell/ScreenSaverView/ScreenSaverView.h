// The screen-saver page (page id 240): a picture page with two sub pages whose
// buttons send their keys to the host, so that a touch ends the screen saver.
// Every control comes from the layout file, every text from the language file.
#pragma once

#include "KVTPage.h"

#define PAGEID_SCREENSAVER 240

// Control ids of the layout.
#define IDC_SCREENSAVER_PICTURE 61600  // sub page 1
#define IDC_SCREENSAVER_TITLE 61601
#define IDC_SCREENSAVER_HINT 61602
#define IDC_SCREENSAVER_BLANK 61604  // sub page 2

class CScreenSaverView : public CKVTPage {
public:
    CScreenSaverView();

    BOOL InitPage() override;
    // Closes the page the framework's way, then deletes the page object.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    // WM_BTNSTATE of a bound button goes to the host as its key.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    BOOL CreateCtrls() override;
};
