#include "ShellLaunch.h"

#include "KVTCtrlInterface.h"
#include "KVTRect.h"

namespace kvtshell {

void KeepProcessor(IProcessor*& pHeld, void* pInterface, int nID) {
    if (nID != KVT_IFACE_PROCESSOR || !pInterface) return;
    static_cast<IProcessor*>(pInterface)->AddRef();
    if (pHeld) pHeld->Release();
    pHeld = static_cast<IProcessor*>(pInterface);
}

void ReleaseProcessor(IProcessor*& pHeld) {
    if (pHeld) pHeld->Release();
    pHeld = nullptr;
}

void CreateLaunchCtrls(CKVTPage& page, UINT uButtonID, int nButtonTop, UINT uLabelID, int nLabelTop) {
    CKVTRect rc;
    SetRectXYWH(&rc, 310, nButtonTop, 180, 180);
    page.CreateCtrl(page.m_uPageID, page.m_uSubPageID, page.m_pFnCreateCallBack, page.m_lpVoid, page.m_hWndParent,
                    nullptr, CLSID_KVTButton, uButtonID, rc, page.m_szSkinPath, 2, 1, 0);
    IKVTCtrlBase* pLabel = nullptr;
    SetRectXYWH(&rc, 0, nLabelTop, 800, 60);
    page.CreateCtrl(page.m_uPageID, page.m_uSubPageID, page.m_pFnCreateCallBack, page.m_lpVoid, page.m_hWndParent,
                    &pLabel, CLSID_KVTLable, uLabelID, rc, page.m_szSkinPath, 0);
    if (!pLabel) return;
    LOGFONTW font = TahomaFont(40);
    pLabel->SetFonts(1, &font);
    pLabel->SetTextFormat(37);  // centred on one line
}

bool IsProgramFile(LPCWSTR lpszPath) {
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
        if (GetProcessFileNameW(dwProcess, szProgram, MAX_PATH) && _wcsicmp(szProgram, lpszPath) == 0) return hWnd;
    }
    return nullptr;
}
