/*
 * Launches the navigation program on a worker thread and keeps a status line in step with it
 * through two window timers. A button press starts the run, asks for the run state afresh and arms
 * the wait timer, whose ticks end the wait. The check timer, live while the page is shown, looks
 * again at the program file and the run state. The window side and the worker share only a
 * CRunShared block, so the page can be destroyed while the worker is still blocked.
 */
#include "RouteGuideView.h"

#include <mutex>
#include <string>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

CKVTSinglePage<CKVTRouteGuideView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_ROUTEGUIDE, u"RouteGuideView.KSkin", u"LauncherLang.lng",
                                u"RouteGuideView.xml"};

// SetTimer takes a plain function, so the page object and its method are bound in as template
// arguments.
const TIMERPROC kTimerProc = kvtpage::PageTimerProc<s_page, &CKVTRouteGuideView::OnTimer>;
const UINT kWaitTime = 500, kCheckTime = 1000;
const int kWaitTicks = 16;           // the 17th tick ends the wait (8.5 s)
const int kAlreadyRunning = 10;      // RunNaviSoft: the program ran already
const DWORD kThreadWait = 2000;
const WCHAR kStorageCard[] = u"\\Storagecard";
const UINT kNaviPageEvent = 1002;  // IKVTPageNotify: the navigation page is up

// True for a folder as well as a file, which lets the same test serve for the program and for the
// card's root.
bool FileExists(LPCWSTR lpszPath) { return GetFileAttributesW(lpszPath) != INVALID_FILE_ATTRIBUTES; }

// A reference of one's own to an interface.
template <class T>
plat::ComPtr<T> Share(T* p) {
    // Adopt takes over a count that already exists, so one is added first; null stays null.
    if (p) p->AddRef();
    return plat::ComPtr<T>::Adopt(p);
}

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_ROUTEGUIDE)

// What a run thread uses: its own references to the host's interfaces and
// whether its page is gone, under a lock of its own. The page and the
// thread each hold it; the last one frees it.
struct CKVTRouteGuideView::CRunShared {
    std::mutex lock;
    bool bPageGone = false;
    plat::ComPtr<IProcessor> pProcessor;
    plat::ComPtr<IKVTCommNew> pComm;
};

CKVTRouteGuideView::CKVTRouteGuideView()
    : m_hThread(nullptr), m_uWaitTimer(0), m_uCheckTimer(0), m_nWaitTicks(0) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CKVTRouteGuideView::~CKVTRouteGuideView() {
    if (m_uWaitTimer) KillTimer(m_hWndParent, m_uWaitTimer);
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_pRunState.Reset();
    m_pProcessor.Reset();
    if (m_pRun) {
        // Once this lock is taken, the thread has either finished its SetPageState or will see the
        // flag and send nothing. The lock is released before the wait below, because the thread
        // needs it to reach its end.
        std::lock_guard<std::mutex> lock(m_pRun->lock);
        m_pRun->bPageGone = true;
    }
    if (m_hThread) {
        // A thread still blocked after the wait goes on alone on its own state.
        WaitForSingleObject(m_hThread, kThreadWait);
        CloseHandle(m_hThread);
    }
}

BOOL CKVTRouteGuideView::InitPage() {
    BOOL bResult = CKVTPage::InitPage();
    plat::ComPtr<IKVTPageNotify> pNotify;
    if (m_pProcessor && SUCCEEDED(m_pProcessor->QueryInterface(IID_IKVTPageNotify, pNotify.PutVoid())) && pNotify)
        pNotify->NotifyPageEvent(kNaviPageEvent, 0, 0);
    return bResult;
}

// The page's own hiding stops the check timer; the framework's closing is
// not run.
BOOL CKVTRouteGuideView::ClosePage() {
    ShowPage(FALSE);
    return s_page.DeleteOnly();
}

BOOL CKVTRouteGuideView::ShowPage(BOOL bShow) {
    // The old timer goes first in both cases, so showing a page that is already shown restarts the
    // one-second period, and hiding leaves the id at 0.
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_uCheckTimer = 0;
    if (bShow) {
        m_uCheckTimer = SetTimer(m_hWndParent, ROUTEGUIDE_CHECK_TIMER, kCheckTime, kTimerProc);
        SetHeadPageDisplayMode(kvtshell::kHeadAllShown);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTRouteGuideView::CreateCtrls() {
    kvtshell::CreateLaunchCtrls(*this, IDC_ROUTEGUIDE_START, 168, IDC_ROUTEGUIDE_STATE, 345);
    return TRUE;
}

BOOL CKVTRouteGuideView::InitLanguage() {
    SetTitleText(GetLanguageFileText(nullptr, 1).c_str());
    if (!m_pRunState) {
        RenewRunState();
        // Without a run state the first check is left out; the check timer makes it once the page
        // is shown.
        if (!m_pRunState) return TRUE;
    }
    CheckState(false);
    return TRUE;
}

LRESULT CKVTRouteGuideView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_ROUTEGUIDE_START) {
        const std::u16string strPath = NaviPath();
        // An empty path does not block the launch; only a named file that is absent does.
        if (strPath.empty() || FileExists(strPath.c_str())) {
            StartRunThread();
            RenewRunState();
            // A wait already under way keeps its timer and its tick count, so a second press does
            // not lengthen it.
            if (!m_uWaitTimer) ArmWaitTimer();
        }
    }
    // Keys go to the host once, whatever their comm flag.
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTRouteGuideView::StartRunThread() {
    // A zero timeout only polls: a finished thread gives up its slot here, while one still blocked
    // keeps its handle and makes the next test return.
    if (m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hThread || !m_pProcessor) return;
    auto pRun = std::make_shared<CRunShared>();
    pRun->pProcessor = m_pProcessor;
    pRun->pComm = Share(m_pIKVTCommNew);
    // CreateThread passes one raw pointer, so the shared_ptr travels in a heap copy. The new
    // thread owns that copy; if no thread starts, it is deleted here.
    auto* pCopy = new std::shared_ptr<CRunShared>(pRun);
    m_hThread = CreateThread(nullptr, 0, &CKVTRouteGuideView::RunNaviSoftProc, pCopy, 0, nullptr);
    if (!m_hThread) {
        delete pCopy;
        return;
    }
    m_pRun = std::move(pRun);
}

DWORD CKVTRouteGuideView::RunNaviSoftProc(void* pRun) {
    if (!pRun) return 0;
    std::unique_ptr<std::shared_ptr<CRunShared>> pHeld(static_cast<std::shared_ptr<CRunShared>*>(pRun));
    CRunShared& run = **pHeld;
    // Called without the lock, since the page's destructor takes the same lock and would otherwise
    // hang for as long as the program runs.
    int nResult = run.pProcessor->RunNaviSoft();
    {
        std::lock_guard<std::mutex> lock(run.lock);
        if (nResult != kAlreadyRunning && !run.bPageGone && run.pComm)
            run.pComm->SetPageState(PAGEID_ROUTEGUIDE, 1);
    }
    NKDbgPrintfW(u"RouteGuideView: RunNaviSoft gave %d\r\n", nResult);
    return 0;
}

void CKVTRouteGuideView::RenewRunState() {
    // Cleared first, so a failed query leaves null, which IsRunning reads as not running, rather
    // than an outdated interface.
    m_pRunState.Reset();
    if (m_pProcessor) m_pProcessor->QueryInterface(IID_IKVTRunState, m_pRunState.PutVoid());
}

bool CKVTRouteGuideView::IsRunning() { return m_pRunState && m_pRunState->GetRunState() != 0; }

void CKVTRouteGuideView::ArmWaitTimer() {
    m_uWaitTimer = SetTimer(m_hWndParent, ROUTEGUIDE_WAIT_TIMER, kWaitTime, kTimerProc);
}

void CKVTRouteGuideView::EndWait() {
    if (m_uWaitTimer) KillTimer(m_hWndParent, m_uWaitTimer);
    m_uWaitTimer = 0;
    kvtpage::SetCtrlWindowText(*this, IDC_ROUTEGUIDE_STATE, u"");
    m_nWaitTicks = 0;
}

void CKVTRouteGuideView::OnWaitTick() {
    ++m_nWaitTicks;
    // The count is raised before the test: tick 16 gives 16 > 16 and goes on, tick 17 ends the
    // wait at 17 x 500 = 8500 ms.
    if (IsRunning() || m_nWaitTicks > kWaitTicks) EndWait();
}

std::u16string CKVTRouteGuideView::NaviPath() {
    int nType = 0;
    // Zeroed buffers make the result an empty string when there is no processor to fill them.
    WCHAR szPath[MAX_PATH] = {}, szText[256] = {};
    if (m_pProcessor) m_pProcessor->GetNaviPath(&nType, szPath, szText);
    return szPath;
}

void CKVTRouteGuideView::CheckState(bool bTimer) {
    const std::u16string strPath = NaviPath();
    const bool bButton = GetCtrl(IDC_ROUTEGUIDE_START) != nullptr;
    if (!strPath.empty() && !FileExists(strPath.c_str())) {
        SetCtrlText(nullptr, IDC_ROUTEGUIDE_STATE, 9);
        if (bButton && FileExists(kStorageCard))
            SetPageCtrlKeyID(IDC_ROUTEGUIDE_START, ROUTEGUIDE_KEY_NAVI, true);
        else if (bButton && bTimer && !m_pRunState)
            SetPageCtrlKeyID(IDC_ROUTEGUIDE_START, 0, true);
        return;
    }
    if (!m_pRunState || IsRunning()) {
        kvtpage::SetCtrlWindowText(*this, IDC_ROUTEGUIDE_STATE, u"");
    } else if (!bTimer) {
        // Only the untimed check starts a wait. The timed one shows the text while a wait is
        // running, so after the 17th tick it blanks the line instead of starting over.
        if (!m_uWaitTimer) ArmWaitTimer();
        SetCtrlText(nullptr, IDC_ROUTEGUIDE_STATE, 233);
    } else if (m_uWaitTimer) {
        SetCtrlText(nullptr, IDC_ROUTEGUIDE_STATE, 233);
    } else {
        kvtpage::SetCtrlWindowText(*this, IDC_ROUTEGUIDE_STATE, u"");
    }
    if (bButton) SetPageCtrlKeyID(IDC_ROUTEGUIDE_START, 0, true);
}

void CKVTRouteGuideView::OnTimer(UINT_PTR idEvent) {
    // A stopped timer's id is stored as 0, so an event id of 0 would match an idle timer.
    if (!idEvent) return;
    if (idEvent == m_uWaitTimer)
        OnWaitTick();
    else if (idEvent == m_uCheckTimer)
        CheckState(true);
}
