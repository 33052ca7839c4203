// The navigation launcher (page id 12): one large button that runs the
// navigation program through the host, on a thread of its own because that
// call blocks, and a status line that follows whether the program runs and
// whether the program file the host names exists.
//
// Mended on purpose, beyond the unit's page: a button's key goes to the host
// once, and the button state is not also passed on to DefWindowProcW.
#pragma once

#include <memory>
#include <string>

#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "KVTProcessorPage.h"
#include "ShellLaunch.h"

#define PAGEID_ROUTEGUIDE 12

#define IDC_ROUTEGUIDE_START 61454  // the launch button
#define IDC_ROUTEGUIDE_STATE 61456  // the status line

#define ROUTEGUIDE_KEY_NAVI 70  // the button's key while the program file is missing from a card

// The page's window timers on the host window.
#define ROUTEGUIDE_WAIT_TIMER KVT_PAGE_TIMER(PAGEID_ROUTEGUIDE, 1)   // 500 ms, after a launch
#define ROUTEGUIDE_CHECK_TIMER KVT_PAGE_TIMER(PAGEID_ROUTEGUIDE, 2)  // 1000 ms, while shown

class CKVTRouteGuideView : public CKVTProcessorPage {
public:
    CKVTRouteGuideView();
    // Stops the timers, forgets the host's interfaces and lets the run
    // thread go: it sends nothing for this page any more; the page waits up
    // to 2 s for it to end.
    ~CKVTRouteGuideView() override;

    // The controls, then the host's notice that the navigation page is up.
    BOOL InitPage() override;
    // Hides the page and deletes the page object (the framework's ClosePage
    // is not called).
    BOOL ClosePage() override;
    // Shown: the check timer runs and the head page shows all its elements.
    BOOL ShowPage(BOOL bShow) override;
    // The title, the run state and the first state check.
    BOOL InitLanguage() override;
    // The launch button, and keys to the host whatever their comm flag.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    // The run thread's body: runs the navigation program (it blocks) and
    // tells the host its page state when it ends otherwise than already
    // running. pRun: a heap copy of the run's shared state, which it frees.
    static DWORD RunNaviSoftProc(void* pRun);
    // Both timers' tick, reached through the page object.
    void OnTimer(UINT_PTR idEvent);

private:
    struct CRunShared;

    // The state check: the status line and the button's key. bTimer: the
    // check timer's form.
    void CheckState(bool bTimer);
    void ArmWaitTimer();
    // Kills the wait timer, empties the status line, counts from 0 again.
    void EndWait();
    void OnWaitTick();
    // Starts a run thread unless one runs; closes the handle of one that
    // has ended.
    void StartRunThread();
    // The navigation program's path the host names ("" without IProcessor).
    std::u16string NaviPath();
    // Asks IProcessor for IKVTRunState afresh.
    void RenewRunState();
    bool IsRunning();

    HANDLE m_hThread;
    plat::ComPtr<IKVTRunState> m_pRunState;
    UINT_PTR m_uWaitTimer;
    UINT_PTR m_uCheckTimer;
    int m_nWaitTicks;
    std::shared_ptr<CRunShared> m_pRun;  // shared with the current run thread
};
