// The test build's settings page (sub-page id 200): a page of the creation
// table that tests switch to, with a host-key button and a parser-key
// button, highlighting the system button of the menu as it is made. It
// counts the settings items it gets in a label's text, and answers three
// messages of the tests (through the root, which hands them on): its own
// address, the base's RegisterLocalComDll and CreateCtrlFromData.
#pragma once

#include "SettingPages.h"

enum : UINT {
    kTestSubPageID = 200,
    kTestPageSubPageID = 201,  // its m_uSubPageID
    IDC_TEST_HOSTKEY = 4001,
    IDC_TEST_PARSERKEY = 4002,
    IDC_TEST_INFO = 4003,      // "<code>:<count>" of the last settings item
    kTestHostKey = 250,
    kTestParserKey = 251,
    kTestHighlight = 1537,     // the system settings button
};

// The tests' messages to the page (WindowProc's result):
enum : UINT {
    WM_TEST_SELF = 0x8101,      // the page object
    WM_TEST_REGISTER = 0x8102,  // RegisterLocalComDll(lParam: the name)
    WM_TEST_FROMDATA = 0x8103,  // CreateCtrlFromData(lParam: the record, on sub page 7); wParam 1: the
                                // page's control manager cleared first
};

class CTestSettingPage : public CKVTSettingBase {
public:
    BOOL CreateCtrls() override;
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

private:
    int m_nInfos = 0;
};

#define KVT_TEST_SETTING_PAGE_ROW {kTestSubPageID, kTestPageSubPageID, &MakeSettingPage<CTestSettingPage>},
