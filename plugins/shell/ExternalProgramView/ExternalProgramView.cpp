#include "ExternalProgramView.h"

#include <cstdint>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTIni.h"
#include "KVTKeyPump.h"
#include "KVTMessages.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

CKVTSinglePage<CKVTExternalProgramView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_EXTERNALPROGRAM, u"ThirdApp.KSkin", u"LauncherLang.lng", nullptr};

const int kButtonWidth = 119, kButtonHeight = 66, kButtonTop = 160;
const UINT kTextFormat = DT_CENTER | DT_VCENTER;  // the buttons' and the message's texts

// A program button: its text over the whole button; hidden until offered.
kvtpage::CtrlRow ProgramButton(UINT uCtrlID, int x) {
    return kvtpage::CtrlRow{uCtrlID, &CLSID_KVTButton, x, kButtonTop, kButtonWidth, kButtonHeight, {1, 0}}
        .TextRect(x, kButtonTop, kButtonWidth, kButtonHeight)
        .Format(kTextFormat)
        .Hidden();
}

const kvtpage::CtrlRow kCtrlRows[] = {
    ProgramButton(IDC_EXTERNAL_PROGRAM1, 105),
    ProgramButton(IDC_EXTERNAL_PROGRAM2, 330),
    ProgramButton(IDC_EXTERNAL_PROGRAM3, 555),
    kvtpage::CtrlRow{IDC_EXTERNAL_MESSAGE, &CLSID_KVTLable, 105, 280, 590, 100, {}}
        .Format(kTextFormat)
        .TextMode(0)
        .Font(40),
};

const DWORD kPressInterval = 500;
const WCHAR kSection[] = u"AppPath";
const WCHAR kNoList[] = u"Without Application path file, please check the path file being in your card!";
const WCHAR kNoProgram[] = u"Cann't find the Application you choose, please check the path being right!";
const WCHAR kListTooLarge[] = u"The Application path file is too large, please check the path file in your card!";
// The list holds a few lines of paths; a file far larger is no such list and
// is not read.
const uint64_t kMostListBytes = 64 * 1024;

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_EXTERNALPROGRAM)

CKVTExternalProgramView::CKVTExternalProgramView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CKVTExternalProgramView::InitPage() {
    CKVTPage::InitPage();
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    return TRUE;
}

// Hidden first, then the page ends without the framework's closing.
BOOL CKVTExternalProgramView::ClosePage() {
    ShowPage(FALSE);
    return s_page.DeleteOnly();
}

// The message wraps (text mode 0); the first button's two text colours are
// more than a row holds.
BOOL CKVTExternalProgramView::CreateCtrls() {
    IKVTCtrlBase* pFirst = kvtpage::MakeCtrls(*this, kCtrlRows).front();
    if (pFirst) pFirst->SetTextColor(2, RGB(0x08, 0x08, 0x08), RGB(0xE5, 0xE5, 0xE5));
    return TRUE;
}

BOOL CKVTExternalProgramView::InitLanguage() {
    for (UINT i = 0; i < 3; ++i) SetCtrlText(nullptr, IDC_EXTERNAL_PROGRAM1 + i, 252 + static_cast<int>(i));
    return TRUE;
}

LRESULT CKVTExternalProgramView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_FUNCINFO && lParam) {
        const auto* pInfo = reinterpret_cast<const FUNCENABLEINFO*>(lParam);
        if (pInfo->bValid) MoveCtrl(pInfo->byFunc[3]);  // byte 7 of the record
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTExternalProgramView::MoveCtrl(BYTE byMask) {
    bool bOffered[3];
    int nOffered = 0;
    for (int i = 0; i < 3; ++i) {
        bOffered[i] = (byMask >> (5 + i)) & 1;
        nOffered += bOffered[i];
    }
    const int nGap = (800 - kButtonWidth * nOffered) / (nOffered + 1);
    int x = 0;
    for (UINT i = 0; i < 3; ++i) {
        if (!bOffered[i]) continue;
        x += nGap;
        kvtpage::WithCtrl(*this, IDC_EXTERNAL_PROGRAM1 + i, [&](IKVTCtrlBase& c) {
            c.MoveWindow(x, kButtonTop, kButtonWidth, kButtonHeight);
            c.SetTextRect(x, kButtonTop, kButtonWidth, kButtonHeight);
            c.ShowWindow(SW_SHOW);
        });
        x += kButtonWidth;
    }
}

LRESULT CKVTExternalProgramView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam >= IDC_EXTERNAL_PROGRAM1 && wParam <= IDC_EXTERNAL_PROGRAM3)
        OnProgramButton(static_cast<UINT>(wParam));
    // Keys go to the host once, whatever their comm flag.
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

// A path of the list is used whole: one too long for a path, or naming no
// regular file, is a missing program.
void CKVTExternalProgramView::OnProgramButton(UINT uCtrlID) {
    const DWORD dwNow = GetTickCount();
    const bool bTooSoon = dwNow - m_dwLastPress < kPressInterval;
    m_dwLastPress = dwNow;
    if (bTooSoon) return;
    if (GetFileAttributesW(EXTERNALPROGRAM_LIST) == INVALID_FILE_ATTRIBUTES) {
        kvtpage::SetCtrlWindowText(*this, IDC_EXTERNAL_MESSAGE, kNoList);
        return;
    }
    // The list is read once; the key's program is the only value looked up
    // (a key without a value stands for its own path).
    const CKVTIniFile list(EXTERNALPROGRAM_LIST, kMostListBytes);
    if (list.Read() == FileRead::TooLarge) {
        kvtpage::SetCtrlWindowText(*this, IDC_EXTERNAL_MESSAGE, kListTooLarge);
        return;
    }
    std::vector<CKVTString> keys;
    list.KeysToEnd(keys, kSection);
    const size_t nIndex = uCtrlID - IDC_EXTERNAL_PROGRAM1;
    const CKVTString program = nIndex < keys.size() ? list.Value(kSection, keys[nIndex], keys[nIndex]) : CKVTString();
    if (nIndex >= keys.size() || program.GetLength() >= MAX_PATH || !kvtshell::IsProgramFile(program)) {
        kvtpage::SetCtrlWindowText(*this, IDC_EXTERNAL_MESSAGE, kNoProgram);
        return;
    }
    CreateNewProcess(program);
    kvtpage::SetCtrlWindowText(*this, IDC_EXTERNAL_MESSAGE, u"");
}

void CKVTExternalProgramView::CreateNewProcess(const WCHAR* lpszPath) {
    if (HWND hWnd = EnumWindow(nullptr, lpszPath))
        SetForegroundWindow(hWnd);
    else if (m_pProcessor)
        m_pProcessor->StartProgram(lpszPath);
}
