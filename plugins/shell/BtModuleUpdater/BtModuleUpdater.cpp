/*
 * Runs the page as two event chains that meet on the user-interface thread. The card timer notices
 * a card and starts the search thread, whose posted end makes OnSearchDone take over the found
 * files and UpdateList offer the first. The update button asks the parser for the port, and its
 * answer reaches OnPortReleased through WindowProc, which starts the update thread, and
 * OnUpdateDone reports the result. A thread handle stays non-null from start until its done
 * handler has joined the thread, so it doubles as the "still running" test and guards the data
 * shared with that thread.
 */
#include "BtModuleUpdater.h"

#include <deque>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// Has to be a static object: a timer procedure gets no user pointer, so PageTimerProc names this
// holder as a template argument to reach the page.
CKVTSinglePage<CBtModuleUpdater> s_page;

const kvtpage::PageFiles kFiles{PAGEID_BTMODULEUPDATE, u"BtUpdatePage.KSkin", u"BtUpdate.lng", u"BtUpdatePage.Xml"};

const UINT kCardTime = 2000, kProgressTime = 200;
const WCHAR kStorageCard[] = u"\\Storagecard";
const WCHAR kNotifyClass[] = u"BtModuleUpdaterNotify";
// Posted by the threads to the page's message window as they end.
const UINT kSearchDone = WM_APP + 1, kUpdateDone = WM_APP + 2;

// Texts of "BtUpdate.lng".
const int kTextFileFound = 1, kTextStart = 2, kTextNoFile = 6, kTextSucceeded = 7, kTextUpdating = 8,
          kTextFailed = 9, kTextTitle = 114;

// A REG_SZ value of at most cbMax bytes; false when it cannot be read.
bool ReadString(HKEY hKey, LPCWSTR lpszName, DWORD cbMax, std::u16string& strValue) {
    // One character more than cbMax holds, zero-filled, so a value stored without its terminator
    // still ends in a null: cbMax 20 gives 11 characters. A longer value makes the query fail and
    // returns false.
    std::vector<WCHAR> buffer(cbMax / sizeof(WCHAR) + 1, 0);
    DWORD dwType = 0, cbData = cbMax;
    if (RegQueryValueExW(hKey, lpszName, nullptr, &dwType, reinterpret_cast<LPBYTE>(buffer.data()), &cbData) !=
            ERROR_SUCCESS ||
        dwType != REG_SZ)
        return false;
    strValue = buffer.data();
    return true;
}

// Blocks until the thread ends, then nulls the caller's handle, so a second call does nothing and
// the start methods see that a new thread may run.
void JoinThread(HANDLE& hThread) {
    if (!hThread) return;
    WaitForSingleObject(hThread, INFINITE);
    CloseHandle(hThread);
    hThread = nullptr;
}

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_BTMODULEUPDATE)

CBtModuleUpdater::CBtModuleUpdater() : m_notify(kNotifyClass, *this) {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CBtModuleUpdater::~CBtModuleUpdater() {
    m_bluetooth.Unbind();
    // The flag ends the search early; an update has no such flag and is waited for until the
    // loader returns. Both joins must come before FreeLoader, since the update thread runs code
    // inside the loader's DLL, and before the members the threads write to are destroyed.
    m_bStopSearch = 1;
    JoinThread(m_hSearchThread);
    JoinThread(m_hUpdateThread);
    if (m_uCardTimer) KillTimer(nullptr, m_uCardTimer);
    KillProgressTimer();
    FreeLoader();
}

BOOL CBtModuleUpdater::InitPage() {
    CKVTPage::InitPage();
    LoadLoader();
    kvtpage::WithCtrl(*this, IDC_BTUPDATE_FILELIST, [](IKVTCtrlBase& list) {
        RECT rc = {};
        list.GetWindowRect(&rc);
        KVTLISTCOLUMN column = {0, rc.right - rc.left - 20, 36};
        list.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        list.BaseMsgEx(LSTCMD_BLINK, 1, 0);
        list.BaseMsgEx(LSTCMD_MARQUEE, 2, 0);
    });
    // The layout gives the bar its range 0-100.
    kvtpage::EnableCtrl(*this, IDC_BTUPDATE_PROGRESS, false);
    // Walks the whole id range 63745 to 63755 and leaves 63754, the status text, as the one
    // visible control; UpdateList shows the buttons once a file is found.
    for (UINT uID = IDC_BTUPDATE_FIRST; uID <= IDC_BTUPDATE_LAST; ++uID)
        kvtpage::ShowCtrl(*this, uID, uID == IDC_BTUPDATE_STATUS);
    SetStatus(GetLanguageFileText(nullptr, kTextStart).c_str());
    // With no window given, SetTimer makes a new timer per call, so a repeated InitPage would
    // leave the old one ticking under a lost id.
    if (m_uCardTimer) KillTimer(nullptr, m_uCardTimer);
    m_uCardTimer = SetTimer(nullptr, 0, kCardTime, kvtpage::PageTimerProc<s_page, &CBtModuleUpdater::OnTimer>);
    return m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth) ? TRUE : FALSE;
}

// The head page reads the text from the file named: this page's own.
BOOL CBtModuleUpdater::InitLanguage() { return SetTitleText(m_szLanguagePath, kTextTitle); }

BOOL CBtModuleUpdater::CreateCtrls() { return TRUE; }

LRESULT CBtModuleUpdater::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        // Only the host's keys: the page has no key parser.
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        return kvtpage::PumpKey(bComm ? m_pIKVTCommNew : nullptr, kvtpage::kCommKeyOps, uKey, lParam);
    }
    // The whole wParam is compared, so a command with a notification code other than 0 in its high
    // word does not match.
    if (uMsg == WM_COMMAND && wParam == IDC_BTUPDATE_UPDATE) {
        // Cleared first, so a press without a file or parser also cancels an earlier request. It
        // is set again before the command goes out, so that an answer arriving during SendCmdEx
        // already finds it set.
        m_scReadyToUpdate = 0;
        if (!m_strUpdateFile.empty() && m_bluetooth) {
            m_scReadyToUpdate = 1;
            m_bluetooth->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCLOSE, 0);
        }
    } else if (uMsg == WM_COMMAND && wParam == IDC_BTUPDATE_SECOND && m_bluetooth) {
        m_bluetooth->SendCmdEx(BTUPDATE_CMD, BTUPDATE_SECONDKEY, 0);
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CBtModuleUpdater::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_COMMCCLOSE) OnPortReleased();
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// While an update runs the page refuses to close and only hides; otherwise
// the loader goes first, then the usual closing and deletion. FALSE either
// way.
BOOL CBtModuleUpdater::ClosePage() {
    if (!m_bCanClose) return s_page.HideOnly();
    // m_bCanClose is nonzero here, so no update thread is using the loader: it is 0 from
    // OnPortReleased until OnUpdateDone has joined that thread.
    FreeLoader();
    s_page.CloseAndDelete();
    return FALSE;
}

int CBtModuleUpdater::ReadComConfig() {
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Serial\\DeviceName", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition) != ERROR_SUCCESS)
        return 1;
    std::u16string strPort;
    bool bRead = ReadString(hKey, u"BT", 20, strPort);
    RegCloseKey(hKey);
    if (!bRead) return 1;
    // An empty value gives port 0, unlike an unreadable one, which gives 1. "COM7" yields "7",
    // then 7, from which StartUpdtaThread builds "COM7:".
    if (strPort.empty()) return 0;
    const WCHAR szLast[2] = {strPort.back(), 0};
    return _wtoi(szLast);
}

// Given "fw.v2.dfu" it returns "dfu"; a name ending in a dot gives an empty string.
std::u16string CBtModuleUpdater::ExtractExtName(const std::u16string& strPath) {
    size_t nDot = strPath.rfind(u'.');
    return nDot == std::u16string::npos ? std::u16string() : strPath.substr(nDot + 1);
}

std::u16string CBtModuleUpdater::UpdateFolder() {
    for (LPCWSTR lpszProfile :
         {u"System\\StorageManager\\Profiles\\SDMemory", u"System\\StorageManager\\Profiles\\SDMMC"}) {
        HKEY hKey = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, lpszProfile, 0, KEY_READ, &hKey) != ERROR_SUCCESS) continue;
        std::u16string strFolder;
        bool bRead = ReadString(hKey, u"Folder", 512, strFolder);
        RegCloseKey(hKey);
        // The first profile key that opens decides: if it has no readable "Folder", the root
        // folder is used without trying the next profile. "Folder" = "Card" gives
        // "\Card\BtUpdate\"; the search appends names directly, so the closing backslash is
        // needed.
        return bRead ? u"\\" + strFolder + u"\\BtUpdate\\" : u"\\BtUpdate\\";
    }
    return u"\\BtUpdate\\";
}

// Keeps m_strUpdateFile in step with the list: the first entry, or empty when there is none, which
// is what the update button tests.
void CBtModuleUpdater::UpdateList() {
    m_strUpdateFile = m_vecUpdateFiles.empty() ? std::u16string() : m_vecUpdateFiles.front();
    kvtpage::SendCtrlCmd(*this, IDC_BTUPDATE_PROGRESS, SLDCMD_SETPOSNOW, 0, 0);
    const bool bFile = !m_vecUpdateFiles.empty();
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_SECOND, bFile);
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_UPDATE, bFile);
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_PROGRESS, false);
    SetStatus(GetLanguageFileText(nullptr, bFile ? kTextFileFound : kTextNoFile).c_str());
}

void CBtModuleUpdater::StartSearchThread() {
    // Until OnSearchDone has joined the last search, its thread may still be writing
    // m_vecFoundFiles, so neither the clearing below nor a second thread may happen.
    if (m_hSearchThread) return;
    m_vecFoundFiles.clear();
    m_hSearchThread = CreateThread(nullptr, 0, &CBtModuleUpdater::ProcSreachUpdatePath, this, 0, nullptr);
}

void CBtModuleUpdater::StartTimeGetProcess() {
    KillProgressTimer();
    m_uUpdtaProcess =
        SetTimer(nullptr, 0, kProgressTime, kvtpage::PageTimerProc<s_page, &CBtModuleUpdater::OnTimer>);
}

void CBtModuleUpdater::KillProgressTimer() {
    if (m_uUpdtaProcess) KillTimer(nullptr, m_uUpdtaProcess);
    // Zero means "not running", which makes repeated calls harmless and lets OnTimer tell the two
    // timers apart.
    m_uUpdtaProcess = 0;
}

void CBtModuleUpdater::StartUpdtaThread() {
    if (m_hUpdateThread) return;
    StartTimeGetProcess();
    // The run is filled in before the thread exists and then left alone until it is joined, so it
    // needs no lock. The file name is a copy, so a later UpdateList cannot change what is being
    // written.
    m_updateRun = CUpdateRun();
    m_updateRun.strPort = PlatFormat(u"COM%d:", ReadComConfig());
    m_updateRun.strFile = m_strUpdateFile;
    if (m_stBtUpdatedll.pfnBtDFU && m_bluetooth)
        m_bluetooth->SendCmdEx(BTUPDATE_CMD, BTUPDATE_STARTED, 0);
    m_hUpdateThread = CreateThread(nullptr, 0, &CBtModuleUpdater::ProcUpdateBt, this, 0, nullptr);
    // No thread means no posted end, so the end is handled here; bRan is still false, which takes
    // the failure path and makes the page closable again.
    if (!m_hUpdateThread) OnUpdateDone();
}

void CBtModuleUpdater::OnPortReleased() {
    // Only the release the update button asked for starts an update, and
    // only one at a time.
    if (!m_scReadyToUpdate || m_hUpdateThread) return;
    // Uses up the request, so a further port-released message does not start another update
    // without a new press.
    m_scReadyToUpdate = 0;
    m_bCanClose = 0;
    SetStatus(GetLanguageFileText(nullptr, kTextUpdating).c_str());
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_PROGRESS, true);
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_UPDATE, false);
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_SECOND, false);
    StartUpdtaThread();
}

DWORD CBtModuleUpdater::ProcSreachUpdatePath(void* pPage) {
    CBtModuleUpdater* pThis = static_cast<CBtModuleUpdater*>(pPage);
    std::vector<std::u16string> vecFound;
    // A queue makes the search breadth-first: with "a.dfu" in the update folder and "b.dfu" in a
    // subfolder, "a.dfu" comes first and is the one offered.
    std::deque<std::u16string> folders = {UpdateFolder()};
    while (!folders.empty() && !pThis->m_bStopSearch) {
        const std::u16string strFolder = folders.front();
        folders.pop_front();
        WIN32_FIND_DATAW fd = {};
        HANDLE hFind = FindFirstFileW((strFolder + u"*.*").c_str(), &fd);
        // A folder that is missing or cannot be listed is skipped; if it is the update folder
        // itself, the result is an empty list.
        if (hFind == INVALID_HANDLE_VALUE) continue;
        do {
            const std::u16string strName = fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                // The comparison ignores case, so "FW.DFU" is found too.
                if (_wcsicmp(ExtractExtName(strName).c_str(), u"dfu") == 0) vecFound.push_back(strFolder + strName);
            } else if (strName != u"." && strName != u".." &&
                       fd.dwFileAttributes != (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
                folders.push_back(strFolder + strName + u"\\");
            }
        } while (!pThis->m_bStopSearch && FindNextFileW(hFind, &fd));
        FindClose(hFind);
    }
    // Stored before the post, as the handler reads it next. A stopped search also hands over what
    // it had found; with the card gone, a later card tick empties the list.
    pThis->m_vecFoundFiles = std::move(vecFound);
    pThis->m_notify.Post(kSearchDone);
    return 0;
}

DWORD CBtModuleUpdater::ProcUpdateBt(void* pPage) {
    CBtModuleUpdater* pThis = static_cast<CBtModuleUpdater*>(pPage);
    const CBtUpdateDll& dll = pThis->m_stBtUpdatedll;
    CUpdateRun& run = pThis->m_updateRun;
    if (dll.pfnBtDFU) {
        run.nResult = dll.pfnBtDFU(run.strPort.c_str(), run.strFile.c_str(), 115200, 115200, 1024, 2);
        // nResult starts at 0, which also means success, so bRan is what tells a finished update
        // from one where the loader was missing.
        run.bRan = true;
        if (run.nResult != 0 && dll.pfnGetDFUError)
            dll.pfnGetDFUError(&run.anError[0], &run.anError[1], &run.anError[2], &run.anError[3]);
    }
    pThis->m_notify.Post(kUpdateDone);
    return 0;
}

void CBtModuleUpdater::OnSearchDone() {
    // A null handle means this search was already dealt with, so a late message must not replace
    // the list with an empty one.
    if (!m_hSearchThread) return;
    JoinThread(m_hSearchThread);
    m_vecUpdateFiles = std::move(m_vecFoundFiles);
    m_vecFoundFiles.clear();
    UpdateList();
}

void CBtModuleUpdater::OnUpdateDone() {
    // Joining first makes m_updateRun ready to read; after a failed thread start the handle is
    // null and this does nothing.
    JoinThread(m_hUpdateThread);
    m_bCanClose = 1;
    const CUpdateRun& run = m_updateRun;
    if (run.bRan && run.nResult == 0) {
        // The progress timer goes on until the loader reports 100.
        SetStatus(GetLanguageFileText(nullptr, kTextSucceeded).c_str());
        if (m_bluetooth) m_bluetooth->SendCmdEx(BTUPDATE_CMD, BTUPDATE_SUCCEEDED, 0);
        return;
    }
    std::u16string strReport = GetLanguageFileText(nullptr, kTextFailed);
    // Error values 2, 5, 7, 0 add " Stage:2, Event:5, ErrCode:7, AdvErrCode:0"; they stay 0 when
    // the loader did not run or has no GetDFUError.
    strReport += PlatFormat(u" Stage:%d, Event:%d, ErrCode:%d, AdvErrCode:%d\n", run.anError[0], run.anError[1],
                            run.anError[2], run.anError[3]);
    SetStatus(strReport.c_str());
    KillProgressTimer();
    kvtpage::ShowCtrl(*this, IDC_BTUPDATE_PROGRESS, false);
    if (m_bluetooth) m_bluetooth->SendCmdEx(BTUPDATE_CMD, BTUPDATE_FAILED, 0);
}

// Acts on changes of card state, not on the state itself, so a card left in is searched once, not
// every two seconds.
void CBtModuleUpdater::OnCardTick() {
    const bool bCard = GetFileAttributesW(kStorageCard) != INVALID_FILE_ATTRIBUTES;
    if (bCard && !m_bCardPresent) {
        m_bRefreshList = 0;
        m_bCardPresent = 1;
        // Must be reset before the thread starts: the 1 left by a removal would end the new search
        // at once.
        m_bStopSearch = 0;
        StartSearchThread();
    } else if (!bCard && m_bCardPresent) {
        m_bRefreshList = 0;
        m_bCardPresent = 0;
        m_bStopSearch = 1;  // a running search stops
    } else if (!bCard) {
        // The list is emptied on a tick after the one that noticed the removal, and not before a
        // running search has been joined, since its result would fill the list again.
        if (!m_hSearchThread && !m_vecUpdateFiles.empty()) {
            m_vecUpdateFiles.clear();
            // m_bRefreshList starts at 1, so a page opened without a card shows the "no file" text
            // once, on its first tick; later ticks leave the controls alone.
            UpdateList();
        } else if (m_bRefreshList && !m_hSearchThread) {
            UpdateList();
        }
        m_bRefreshList = 0;
    }
}

void CBtModuleUpdater::OnProgressTick() {
    // Ends the timer when the loader is missing, lacks GetProgress or has been freed. Otherwise
    // this asks the loader from the user-interface thread while BtDFU may still be running on the
    // other.
    if (!m_stBtUpdatedll.m_hModule || !m_stBtUpdatedll.pfnGetProgress) {
        KillProgressTimer();
        return;
    }
    int nProgress = m_stBtUpdatedll.pfnGetProgress();
    kvtpage::SendCtrlCmd(*this, IDC_BTUPDATE_PROGRESS, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nProgress), 0);
    if (nProgress == 100) KillProgressTimer();
}

void CBtModuleUpdater::LoadLoader() {
    CBtUpdateDll& dll = m_stBtUpdatedll;
    if (dll.m_hModule) return;
    dll.m_hModule = LoadLibraryW(KVT_DFU_DLL);
    if (!dll.m_hModule) return;
    dll.pfnBtDFU = reinterpret_cast<PFN_BtDFU>(GetProcAddress(dll.m_hModule, "BtDFU"));
    dll.pfnGetDFUError = reinterpret_cast<PFN_GetDFUError>(GetProcAddress(dll.m_hModule, "GetDFUError"));
    dll.pfnGetProgress = reinterpret_cast<PFN_GetProgress>(GetProcAddress(dll.m_hModule, "GetProgress"));
}

void CBtModuleUpdater::FreeLoader() {
    if (m_stBtUpdatedll.m_hModule) FreeLibrary(m_stBtUpdatedll.m_hModule);
    // Resets the entry points along with the module, as the callers test those pointers and would
    // otherwise jump into an unloaded DLL.
    m_stBtUpdatedll = CBtUpdateDll();
}

void CBtModuleUpdater::SetStatus(LPCWSTR lpszText) {
    kvtpage::SetCtrlWindowText(*this, IDC_BTUPDATE_STATUS, lpszText);
}

void CBtModuleUpdater::OnTimer(UINT_PTR idEvent) {
    // A timer that is not running has id 0, so an event id of 0 would wrongly match it.
    if (!idEvent) return;
    if (idEvent == m_uCardTimer)
        OnCardTick();
    else if (idEvent == m_uUpdtaProcess)
        OnProgressTick();
}

bool CBtModuleUpdater::OnNotify(UINT uMsg, WPARAM, LPARAM) {
    if (uMsg == kSearchDone) {
        OnSearchDone();
        return true;
    }
    if (uMsg == kUpdateDone) {
        // Skips an end that was already handled, so the result is not reported twice.
        if (m_hUpdateThread) OnUpdateDone();
        return true;
    }
    return false;
}
