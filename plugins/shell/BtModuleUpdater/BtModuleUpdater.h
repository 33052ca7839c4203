// The Bluetooth-module firmware update page (page id 249): watches for the
// storage card, searches its update folder for firmware files ("*.dfu") on
// a worker thread and offers the first one found; the update button asks
// the Bluetooth parser to give up the module's serial port, and once it has,
// the firmware loader "dfu_lib.dll" writes the file on a second worker
// thread while the progress bar follows it every 200 ms. While an update
// runs the page refuses to close.
//
// Both threads hand their results to the user-interface thread through a
// message window of the page's own: the file list, the offered file, the
// controls and the timers are touched there only.
//
// Mended on purpose, beyond the unit's page: ClosePage also runs
// CKVTPage::ClosePage before the page object goes.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCommRecords.h"
#include "KVTNotifyWindow.h"
#include "KVTDfuLib.h"
#include "KVTPage.h"
#include "KVTParserLink.h"

#define PAGEID_BTMODULEUPDATE 249

#define IDC_BTUPDATE_FIRST 63745
#define IDC_BTUPDATE_FILELIST 63747  // kept hidden
#define IDC_BTUPDATE_UPDATE 63749
#define IDC_BTUPDATE_PROGRESS 63753  // positions 0-100, takes no touch
#define IDC_BTUPDATE_STATUS 63754
#define IDC_BTUPDATE_SECOND 63755    // shown and hidden with the update button
#define IDC_BTUPDATE_LAST 63755

// The Bluetooth parser's update commands: SendCmdEx(3, code, 0).
#define BTUPDATE_CMD 3
#define BTUPDATE_STARTED 1
#define BTUPDATE_SUCCEEDED 2
#define BTUPDATE_FAILED 3
#define BTUPDATE_SECONDKEY 4

class CBtModuleUpdater : public CKVTPage {
public:
    CBtModuleUpdater();
    // Unbinds the parser, stops the search, waits for both threads to end,
    // kills the timers and frees the loader.
    ~CBtModuleUpdater() override;

    // The layout's controls set up, the loader, the card timer, the
    // Bluetooth parser: TRUE when it was bound.
    BOOL InitPage() override;
    // The title (text 114).
    BOOL InitLanguage() override;
    // The controls come from the layout file only.
    BOOL CreateCtrls() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Frees the loader, closes the page the framework's way and deletes it,
    // or while an update runs only hides it; FALSE either way.
    BOOL ClosePage() override;

private:
    // The firmware loader and its entry points (null when missing).
    struct CBtUpdateDll {
        HMODULE m_hModule = nullptr;
        PFN_BtDFU pfnBtDFU = nullptr;
        PFN_GetProgress pfnGetProgress = nullptr;
        PFN_GetDFUError pfnGetDFUError = nullptr;
    };
    // What the update thread is given and hands back.
    struct CUpdateRun {
        std::u16string strPort;
        std::u16string strFile;
        bool bRan = false;  // BtDFU was called
        int nResult = 0;
        int anError[4] = {};  // stage, event, error code, advanced error code
    };

    // The port number: the last character of HKLM "Serial\DeviceName"
    // value "BT" (the key is created when missing); 1 when it cannot be read.
    static int ReadComConfig();
    // The characters after the last ".", or "" when there is none.
    static std::u16string ExtractExtName(const std::u16string& strPath);
    // The card's update folder: "\" + "Folder" of the SDMemory (else SDMMC)
    // storage profile + "\BtUpdate\", or "\BtUpdate\".
    static std::u16string UpdateFolder();

    void UpdateList();
    void StartSearchThread();
    void StartTimeGetProcess();
    void StartUpdtaThread();
    void KillProgressTimer();
    // Both timers' tick.
    void OnTimer(UINT_PTR idEvent);
    void OnCardTick();
    void OnProgressTick();
    void OnPortReleased();
    // The threads' results, on the user-interface thread.
    void OnSearchDone();
    void OnUpdateDone();
    void LoadLoader();
    void FreeLoader();
    void SetStatus(LPCWSTR lpszText);

    static DWORD ProcSreachUpdatePath(void* pPage);
    static DWORD ProcUpdateBt(void* pPage);
    friend class CKVTNotifyWindow<CBtModuleUpdater>;
    bool OnNotify(UINT uMsg, WPARAM wParam, LPARAM lParam);

    std::vector<std::u16string> m_vecUpdateFiles;
    std::vector<std::u16string> m_vecFoundFiles;  // the search thread's, read once it has ended
    std::atomic<int> m_bStopSearch{0};
    HANDLE m_hSearchThread = nullptr;
    HANDLE m_hUpdateThread = nullptr;
    UINT_PTR m_uCardTimer = 0;
    UINT_PTR m_uUpdtaProcess = 0;
    int m_bCardPresent = 0;
    int m_bRefreshList = 1;
    CBtUpdateDll m_stBtUpdatedll;
    std::u16string m_strUpdateFile;
    int m_bCanClose = 1;
    CUpdateRun m_updateRun;
    CKVTNotifyWindow<CBtModuleUpdater> m_notify;  // the threads post their ends here
    // Set by the update button when a file and the parser are there; the
    // port-released message starts an update only then.
    int m_scReadyToUpdate = 0;
    CKVTParserLink<IBluetooth> m_bluetooth;
};
