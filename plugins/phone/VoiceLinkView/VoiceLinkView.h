// The voice link plug-in (page id 27): the screens of the car's outside voice
// and phone system, mirrored from what its voice-link parser reports. The
// container page the host holds has no controls: it shows one screen at a
// time (sub pages 1-5, SyncScreens.h), sends the keys of their buttons to its
// own parser (or the host's comm keys to the host) and hands them every other
// control notification. Each screen binds a parser object of its own, asks it
// for its data and draws what it reports.
#pragma once

#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSyncParser.h"

#define PAGEID_VOICELINK 27

// The container's sub pages.
#define SYNC_SCREEN_USB 1
#define SYNC_SCREEN_CALLHISTORY 2
#define SYNC_SCREEN_VOICE 3
#define SYNC_SCREEN_PHONE 4
#define SYNC_SCREEN_MENU 5

class CVoiceLinkView : public CKVTPage {
public:
    CVoiceLinkView();
    ~CVoiceLinkView() override;

    // The framework's InitPage, then the parser bound (when none is) with the
    // page registered for its events; TRUE, with or without a parser.
    BOOL InitPage() override;
    // The container's closing: its screen, then itself.
    BOOL ClosePage() override;
    // The container's: WM_BTNSTATE as a key (a comm key to the host, another
    // to the parser: 0, or 1 for key 0 or another state); any other message
    // to the screen shown (1 without one).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Replaces the screen shown with screen 1-5, built anew; another id
    // leaves none. Whether a screen is shown.
    BOOL SwitchSubPage(UINT uSubPageID) override;
    // Every control comes from the screens' layouts.
    BOOL CreateCtrls() override { return TRUE; }

protected:
    CKVTParserLink<IKVTSync> m_sync;
    // Full paths of the key, list icon, voice and USB picture skins.
    WCHAR m_szKeySkin[MAX_PATH] = {};
    WCHAR m_szIconSkin[MAX_PATH] = {};
    WCHAR m_szVoiceSkin[MAX_PATH] = {};
    WCHAR m_szUSBSkin[MAX_PATH] = {};
};
