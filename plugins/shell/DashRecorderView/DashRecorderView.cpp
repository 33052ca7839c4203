#include "DashRecorderView.h"

#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "ShellLaunch.h"

CKVTSinglePage<CKVTDashRecorderView> CKVTDashRecorderView::s_page;
IProcessor* CKVTDashRecorderView::s_pProcessor = nullptr;

CKVTDashRecorderView::CKVTDashRecorderView() {
    m_uPageID = DASHRECORDER_PAGE_ID;
    m_uSubPageID = 1;
    SetSkinPath(u"DashRecorderView.KSkin");
    SetLanguagePath(u"LauncherLang.lng");
}

int CKVTDashRecorderView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }

CKVTDashRecorderView::~CKVTDashRecorderView() {
    kvtshell::ReleaseProcessor(s_pProcessor);
}

BOOL CKVTDashRecorderView::AddInterfacePointer(void* pInterface, int nID) {
    kvtshell::KeepProcessor(s_pProcessor, pInterface, nID);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTDashRecorderView::ClosePage() { return s_page.Delete(); }

BOOL CKVTDashRecorderView::CreateCtrls() {
    kvtshell::CreateLaunchCtrls(*this, IDC_DASHRECORDER_START, 108, IDC_DASHRECORDER_STATE, 285);
    return TRUE;
}

BOOL CKVTDashRecorderView::InitLanguage() {
    SetTitleText(GetLanguageFileText(nullptr, 244));
    HWND hRecorder = FindWindowW(nullptr, DASHRECORDER_WINDOW);
    IKVTCtrlBase* pLabel = GetCtrl(IDC_DASHRECORDER_STATE);
    if (!pLabel) return TRUE;
    if (GetFileAttributesW(DASHRECORDER_PROGRAM) == INVALID_FILE_ATTRIBUTES)
        SetCtrlText(nullptr, IDC_DASHRECORDER_STATE, 123);
    else if (!hRecorder)
        SetCtrlText(nullptr, IDC_DASHRECORDER_STATE, 233);
    else
        pLabel->SetWindowText(u"");
    return TRUE;
}

LRESULT CKVTDashRecorderView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_DASHRECORDER_START &&
        GetFileAttributesW(DASHRECORDER_PROGRAM) != INVALID_FILE_ATTRIBUTES && s_pProcessor)
        s_pProcessor->StartProgram(DASHRECORDER_PROGRAM);
    // Keys go to the host once, whatever their comm flag.
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = DASHRECORDER_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return CKVTDashRecorderView::CreatePage(ppPage, uSubPageID);
}
