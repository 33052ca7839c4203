#include "RouteGuideView.h"

#include <mutex>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "ShellLaunch.h"

namespace {

const UINT kWaitTime = 500, kCheckTime = 1000;
const int kWaitTicks = 16;           // the 17th tick ends the wait (8.5 s)
const int kAlreadyRunning = 10;      // RunNaviSoft: the program ran already
const DWORD kThreadWait = 2000;
const WCHAR kStorageCard[] = u"\\Storagecard";

bool FileExists(LPCWSTR lpszPath) { return GetFileAttributesW(lpszPath) != INVALID_FILE_ATTRIBUTES; }

// A reference of one's own to an interface.
template <class T>
plat::ComPtr<T> Share(T* p) {
    if (p) p->AddRef();
    return plat::ComPtr<T>::Adopt(p);
}

}  // namespace

// What a run thread uses: its own references to the host's interfaces and
// whether its page is gone, under a lock of its own. The page and the
// thread each hold it; the last one frees it.
struct CKVTRouteGuideView::CRunShared {
    std::mutex lock;
    bool bPageGone = false;
    plat::ComPtr<IProcessor> pProcessor;
    plat::ComPtr<IKVTCommNew> pComm;
};

CKVTSinglePage<CKVTRouteGuideView> CKVTRouteGuideView::s_page;
IProcessor* CKVTRouteGuideView::s_pProcessor = nullptr;

CKVTRouteGuideView::CKVTRouteGuideView()
    : m_hThread(nullptr), m_uWaitTimer(0), m_uCheckTimer(0), m_nWaitTicks(0) {
    m_uPageID = ROUTEGUIDE_PAGE_ID;
    m_uSubPageID = 1;
    SetSkinPath(u"RouteGuideView.KSkin");
    SetLanguagePath(u"LauncherLang.lng");
    SetXMLPath(u"RouteGuideView.xml");
}

CKVTRouteGuideView::~CKVTRouteGuideView() {
    if (m_uWaitTimer) KillTimer(m_hWndParent, m_uWaitTimer);
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_pRunState.Reset();
    kvtshell::ReleaseProcessor(s_pProcessor);
    if (m_pRun) {
        std::lock_guard<std::mutex> lock(m_pRun->lock);
        m_pRun->bPageGone = true;
    }
    if (m_hThread) {
        // A thread still blocked after the wait goes on alone on its own state.
        WaitForSingleObject(m_hThread, kThreadWait);
        CloseHandle(m_hThread);
    }
    s_page.Forget(this);
}

int CKVTRouteGuideView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }

BOOL CKVTRouteGuideView::AddInterfacePointer(void* pInterface, int nID) {
    kvtshell::KeepProcessor(s_pProcessor, pInterface, nID);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTRouteGuideView::InitPage() {
    BOOL bResult = CKVTPage::InitPage();
    plat::ComPtr<IKVTPageNotify> pNotify;
    if (s_pProcessor && SUCCEEDED(s_pProcessor->QueryInterface(IID_IKVTPageNotify, pNotify.PutVoid())) && pNotify)
        pNotify->NotifyPageEvent(1002, 0, 0);
    return bResult;
}

BOOL CKVTRouteGuideView::ClosePage() {
    ShowPage(FALSE);
    return s_page.Delete();
}

BOOL CKVTRouteGuideView::ShowPage(BOOL bShow) {
    if (m_uCheckTimer) KillTimer(m_hWndParent, m_uCheckTimer);
    m_uCheckTimer = 0;
    if (bShow) {
        m_uCheckTimer = SetTimer(m_hWndParent, ROUTEGUIDE_CHECK_TIMER, kCheckTime, &CKVTRouteGuideView::TimerProc);
        SetHeadPageDisplayMode(7);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTRouteGuideView::CreateCtrls() {
    kvtshell::CreateLaunchCtrls(*this, IDC_ROUTEGUIDE_START, 168, IDC_ROUTEGUIDE_STATE, 345);
    return TRUE;
}

BOOL CKVTRouteGuideView::InitLanguage() {
    SetTitleText(GetLanguageFileText(nullptr, 1));
    if (!m_pRunState) {
        RenewRunState();
        if (!m_pRunState) return TRUE;
    }
    CheckState(false);
    return TRUE;
}

LRESULT CKVTRouteGuideView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_ROUTEGUIDE_START) {
        int nType = 0;
        WCHAR szPath[MAX_PATH] = {}, szText[256] = {};
        if (s_pProcessor) s_pProcessor->GetNaviPath(&nType, szPath, szText);
        if (!szPath[0] || FileExists(szPath)) {
            StartRunThread();
            RenewRunState();
            if (!m_uWaitTimer) ArmWaitTimer();
        }
    }
    // Keys go to the host once, whatever their comm flag.
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTRouteGuideView::StartRunThread() {
    if (m_hThread && WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hThread || !s_pProcessor) return;
    auto pRun = std::make_shared<CRunShared>();
    pRun->pProcessor = Share(s_pProcessor);
    pRun->pComm = Share(m_pIKVTCommNew);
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
    int nResult = run.pProcessor->RunNaviSoft();
    {
        std::lock_guard<std::mutex> lock(run.lock);
        if (nResult != kAlreadyRunning && !run.bPageGone && run.pComm)
            run.pComm->SetPageState(ROUTEGUIDE_PAGE_ID, 1);
    }
    NKDbgPrintfW(u"RouteGuideView: RunNaviSoft gave %d\r\n", nResult);
    return 0;
}

void CKVTRouteGuideView::RenewRunState() {
    m_pRunState.Reset();
    if (s_pProcessor) s_pProcessor->QueryInterface(IID_IKVTRunState, m_pRunState.PutVoid());
}

bool CKVTRouteGuideView::IsRunning() { return m_pRunState && m_pRunState->GetRunState() != 0; }

void CKVTRouteGuideView::ArmWaitTimer() {
    m_uWaitTimer = SetTimer(m_hWndParent, ROUTEGUIDE_WAIT_TIMER, kWaitTime, &CKVTRouteGuideView::TimerProc);
}

void CKVTRouteGuideView::EndWait() {
    if (m_uWaitTimer) KillTimer(m_hWndParent, m_uWaitTimer);
    m_uWaitTimer = 0;
    kvtpage::SetCtrlWindowText(*this, IDC_ROUTEGUIDE_STATE, u"");
    m_nWaitTicks = 0;
}

void CKVTRouteGuideView::OnWaitTick() {
    ++m_nWaitTicks;
    if (IsRunning() || m_nWaitTicks > kWaitTicks) EndWait();
}

void CKVTRouteGuideView::CheckState(bool bTimer) {
    int nType = 0;
    WCHAR szPath[MAX_PATH] = {}, szText[256] = {};
    if (s_pProcessor) s_pProcessor->GetNaviPath(&nType, szPath, szText);
    const bool bButton = GetCtrl(IDC_ROUTEGUIDE_START) != nullptr;
    if (szPath[0] && !FileExists(szPath)) {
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
        if (!m_uWaitTimer) ArmWaitTimer();
        SetCtrlText(nullptr, IDC_ROUTEGUIDE_STATE, 233);
    } else if (m_uWaitTimer) {
        SetCtrlText(nullptr, IDC_ROUTEGUIDE_STATE, 233);
    } else {
        kvtpage::SetCtrlWindowText(*this, IDC_ROUTEGUIDE_STATE, u"");
    }
    if (bButton) SetPageCtrlKeyID(IDC_ROUTEGUIDE_START, 0, true);
}

void CKVTRouteGuideView::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    CKVTRouteGuideView* pPage = s_page.Get();
    if (!pPage || !idEvent) return;
    if (idEvent == pPage->m_uWaitTimer)
        pPage->OnWaitTick();
    else if (idEvent == pPage->m_uCheckTimer)
        pPage->CheckState(true);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = ROUTEGUIDE_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return CKVTRouteGuideView::CreatePage(ppPage, uSubPageID);
}
