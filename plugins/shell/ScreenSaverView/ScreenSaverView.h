// The screen-saver page (page id 240): a picture page with two sub pages whose
// buttons send their keys to the host, so that a touch ends the screen saver.
// Every control comes from the layout file, every text from the language file.
#pragma once

#include "KVTPage.h"
#include "KVTSinglePage.h"

#define SCREENSAVER_PAGE_ID 240

// Control ids of the layout.
#define IDC_SCREENSAVER_PICTURE 61600  // sub page 1
#define IDC_SCREENSAVER_TITLE 61601
#define IDC_SCREENSAVER_HINT 61602
#define IDC_SCREENSAVER_BLANK 61604  // sub page 2

class CScreenSaverView : public CKVTPage {
public:
    CScreenSaverView();

    // The one page object of the plug-in: KVT_PAGE_CREATED when made, 1 when
    // it already existed or could not be made (*ppPage then untouched).
    static int CreatePage(CKVTPage** ppPage, UINT uSubPageID);

    BOOL InitPage() override;
    // Closes the page the framework's way, then deletes the page object.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    // WM_BTNSTATE of a bound button goes to the host as its key.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    BOOL CreateCtrls() override;

private:
    static CKVTSinglePage<CScreenSaverView> s_page;
};
