// The online start page (page id 24), the entry page of the web browser:
// while the unit is online through 3G or Wi-Fi one large button starts the
// browser; offline a picture and a message show instead. The 3G state comes
// from the host (item 257), the Wi-Fi state from the Wi-Fi parser.
#pragma once

#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTWifiParser.h"
#include "KVTProcessorPage.h"
#include "ShellLaunch.h"

#define PAGEID_ONLINESTART 24

#define IDC_3G_BTN 61681        // the browser button
#define IDC_3G_MESSAGE 61682    // the message line
#define IDC_3G_OFFLINE 61688    // the offline picture

#define ONLINESTART_CHECK_TIMER KVT_PAGE_TIMER(PAGEID_ONLINESTART, 1)  // 2000 ms: the card's browser

// The browser on the storage card and in the internal flash.
#define OPERA_ON_CARD u"\\StorageCard\\Opera\\Opera.exe"
#define OPERA_IN_FLASH u"\\NandFlash\\Opera\\Opera.exe"

class COnlineStartView : public CKVTProcessorPage {
public:
    COnlineStartView();

    // The controls, the Wi-Fi parser (bound once), the 3G and Wi-Fi states
    // asked for, the check timer.
    BOOL InitPage() override;
    // Hides the page, stops the timer and deletes the page object (the
    // framework's ClosePage is not called).
    BOOL ClosePage() override;
    // The title, and the 3G state asked for again.
    BOOL InitLanguage() override;
    // The 3G and Wi-Fi states.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The browser button, and keys to the host.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

private:
    // The check timer: asks for the 3G state again when the card's browser
    // came or went.
    void OnTimer(UINT_PTR idEvent);
    // Shows the browser button or the offline picture and message.
    void ShowBrowserState();
    void Ask3GState();

    UINT_PTR m_uCheckTimer;
    int m_bOperaOnCard;   // the card's browser existed at the last tick
    int m_b3GConnect;     // item 257
    int m_bWifiCard;      // Wi-Fi item 1
    int m_bWifiConnect;   // Wi-Fi item 2
    CKVTParserLink<IKVTWifiInfo> m_wifiInfo;
};
