/*
 * Shows a start button and a status line for a separate recorder program, which the host is asked
 * to start. InitLanguage works out the status from the program's file and window at the moment it
 * runs, so the line stays as it is until the next call. A press checks the file anew and needs the
 * processor the host hands in. The single page object is held by s_page, through which ClosePage
 * deletes it.
 */
#include "DashRecorderView.h"

#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

CKVTSinglePage<CKVTDashRecorderView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_DASHRECORDER, u"DashRecorderView.KSkin", u"LauncherLang.lng", nullptr};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_DASHRECORDER)

CKVTDashRecorderView::CKVTDashRecorderView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

// The page ends without the framework's closing.
BOOL CKVTDashRecorderView::ClosePage() { return s_page.DeleteOnly(); }

BOOL CKVTDashRecorderView::CreateCtrls() {
    kvtshell::CreateLaunchCtrls(*this, IDC_DASHRECORDER_START, 108, IDC_DASHRECORDER_STATE, 285);
    return TRUE;
}

BOOL CKVTDashRecorderView::InitLanguage() {
    SetTitleText(GetLanguageFileText(nullptr, 244).c_str());
    HWND hRecorder = FindWindowW(nullptr, DASHRECORDER_WINDOW);
    IKVTCtrlBase* pLabel = GetCtrl(IDC_DASHRECORDER_STATE);
    if (!pLabel) return TRUE;
    // The file is checked first, so a missing program is reported even while its window is open.
    if (GetFileAttributesW(DASHRECORDER_PROGRAM) == INVALID_FILE_ATTRIBUTES)
        SetCtrlText(nullptr, IDC_DASHRECORDER_STATE, 123);
    else if (!hRecorder)
        SetCtrlText(nullptr, IDC_DASHRECORDER_STATE, 233);
    else
        pLabel->SetWindowText(u"");
    return TRUE;
}

LRESULT CKVTDashRecorderView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A start does not end the handling: the command still goes on to the base class.
    if (uMsg == WM_COMMAND && wParam == IDC_DASHRECORDER_START &&
        GetFileAttributesW(DASHRECORDER_PROGRAM) != INVALID_FILE_ATTRIBUTES && m_pProcessor)
        m_pProcessor->StartProgram(DASHRECORDER_PROGRAM);
    // Keys go to the host once, whatever their comm flag.
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}
