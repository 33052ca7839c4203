// The 3G network page (sub page 18): the countries of "3GCountryInfo.ini" on
// the left, the chosen country's operators (its operator file, one section
// "0", "1", ... each) on the right, OK, the current choice and the 3G state.
// OK copies the chosen operator's dial-up keys into "RasInfo.ini" in the
// flash root, the file the outside dialer reads, and tells the dialer's
// window "KvtDialer" to reload it. Choosing rows writes nothing.
//
// The keys may hold the operator's user name and password: the page never
// writes a value to the debug output.
//
// The host's reports are handled under the page lock, and none once the
// destructor has begun.
#pragma once

#include <vector>

#include "KVTCritSec.h"
#include "KVTString.h"
#include "NetWorkIds.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

#define NETWORK_LAYOUT u"NetWorkSet.xml"
// The program folder's country file, and the dialer's file in the flash root.
#define NETWORK_COUNTRY_FILE u"3GCountryInfo.ini"
#define NETWORK_RAS_FILE u"RasInfo.ini"
#define NETWORK_DIALER_WINDOW u"KvtDialer"

class CNetWork : public CKVTSettingSubPage {
public:
    CNetWork();
    // Sets the closing flag under the page lock.
    ~CNetWork() override;

    // The controls and their columns, the lists filled and the stored
    // country and operator chosen, the choice line, the 3G state asked. TRUE.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    // The 3G state (WM_KVTCOMMINFO 257), under the page lock.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // OK and the lists' clicks; then the key routing.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls of "NetWorkSet.xml", or the lists and OK in code when the
    // loader gives none.
    BOOL CreateCtrls() override;

private:
    void InitIECtrls();
    // m_strOperator and m_strCountry from "RasInfo.ini"; kept without a flash
    // folder.
    void ReadRasInfo();
    void ReadCountryini();
    // The selected country's operators into the operator list.
    void GetThe3GServerList();
    // A list's answer to LSTCMD_GETMARK (the chosen row, -1 for none) or
    // LSTCMD_GETSEL (the touched row); 0 without the list.
    int ListValue(UINT uListID, UINT uCmd);
    void AppendRows(UINT uListID, const std::vector<CKVTString>& texts);
    // Marks row nRow of the list and scrolls it to the top.
    void ChooseRow(UINT uListID, int nRow);
    // A click on a row: the touched row chosen.
    void ChooseTouchedRow(UINT uListID);
    void ShowChoice();
    // OK: "RasInfo.ini" rewritten in one step, the choice read back, the
    // dialer told; nothing without an operator's keys; a failed write
    // shown on the choice line, the dialer not told.
    void OnOK();
    void TellDialer();

    std::vector<CKVTString> m_AllOperatorList;
    std::vector<CKVTString> m_AllCountryList;
    std::vector<CKVTString> m_AllCountry3GSeaverPath;
    bool m_bClosing = false;
    int m_nOperatorCount = 0;
    WCHAR m_szOperatorFile[MAX_PATH] = {};
    CKVTString m_strCountry;
    CKVTString m_strOperator;
    CKVTCritSec m_csLock;
};
