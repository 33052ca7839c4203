// The test build's settings page (sub-page id 200): a page of the creation
// table that tests switch to, with a host-key button and a parser-key
// button, highlighting the system button of the menu as it is made. It
// counts its settings items in a label's text.
#pragma once

#include "SettingPages.h"

enum : UINT {
    kTestSubPageID = 200,
    kTestPageSubPageID = 201,  // its m_uSubPageID
    IDC_TEST_HOSTKEY = 4001,
    IDC_TEST_PARSERKEY = 4002,
    IDC_TEST_INFO = 4003,      // "<code>:<count>" of the last settings item
    kTestHostKey = 55,
    kTestParserKey = 56,
    kTestHighlight = 1537,     // the system settings button
};

class CTestSettingPage : public CKVTSettingBase {
public:
    BOOL CreateCtrls() override;
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

private:
    int m_nInfos = 0;
};

#define KVT_TEST_SETTING_PAGE_ROW {kTestSubPageID, kTestPageSubPageID, &MakeSettingPage<CTestSettingPage>},
