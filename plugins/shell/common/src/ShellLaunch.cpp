/*
 * Builds a launcher's two controls from a small table, and tells from file attributes and a walk
 * over sibling windows whether a program exists or is running.
 */
#include "ShellLaunch.h"

#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"

namespace kvtshell {

void CreateLaunchCtrls(CKVTPage& page, UINT uButtonID, int nButtonTop, UINT uLabelID, int nLabelTop) {
    const kvtpage::CtrlRow rows[] = {
        {uButtonID, &CLSID_KVTButton, 310, nButtonTop, 180, 180, {1, 0}},
        kvtpage::CtrlRow{uLabelID, &CLSID_KVTLable, 0, nLabelTop, 800, 60, {}}.Font(40).Format(KVT_TEXT_CENTRED),
    };
    kvtpage::MakeCtrls(page, rows);
}

bool IsProgramFile(LPCWSTR lpszPath) {
    // A null path takes the value a failed query returns, so one test below rejects both.
    DWORD dwAttributes = lpszPath ? GetFileAttributesW(lpszPath) : INVALID_FILE_ATTRIBUTES;
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kvtshell

HWND EnumWindow(HWND hStart, LPCWSTR lpszPath) {
    if (!lpszPath) return nullptr;
    for (HWND hWnd = GetWindow(hStart, GW_HWNDLAST); hWnd; hWnd = GetWindow(hWnd, GW_HWNDPREV)) {
        if (hWnd == hStart || GetWindow(hWnd, GW_OWNER)) continue;
        DWORD dwProcess = 0;
        GetWindowThreadProcessId(hWnd, &dwProcess);
        WCHAR szProgram[MAX_PATH] = {};
        // A window whose process gives no path is passed over and the search goes on.
        if (GetProcessFileNameW(dwProcess, szProgram, MAX_PATH) && _wcsicmp(szProgram, lpszPath) == 0) return hWnd;
    }
    return nullptr;
}
