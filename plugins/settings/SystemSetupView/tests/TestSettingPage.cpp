/*
 * Builds a small settings page with two key buttons and a label, and shows in the label the code
 * and running count of the settings items received. Three private messages let a test reach the
 * page object and base calls; the rest go to the base class.
 */
#include "TestSettingPage.h"

#include "KVTCtrlTable.h"

using kvtpage::CtrlRow;

BOOL CTestSettingPage::CreateCtrls() {
    const CtrlRow rows[] = {
        CtrlRow{IDC_TEST_HOSTKEY, &CLSID_KVTButton, 300, 100, 120, 60, {}}.HostKey(kTestHostKey),
        CtrlRow{IDC_TEST_PARSERKEY, &CLSID_KVTButton, 450, 100, 120, 60, {}}.Key(kTestParserKey),
        CtrlRow{IDC_TEST_INFO, &CLSID_KVTLable, 300, 200, 300, 40, {}},
    };
    kvtpage::MakeCtrls(*this, rows);
    HighLightOneBtn(kTestHighlight);
    return TRUE;
}

LRESULT CTestSettingPage::OnSettingInfo(UINT uCode, LPARAM) {
    // Counted before the text is written, so the first item already shows 1.
    ++m_nInfos;
    kvtpage::SetCtrlWindowText(*this, IDC_TEST_INFO, PlatFormat(u"%u:%d", uCode, m_nInfos).c_str());
    return 0;
}

LRESULT CTestSettingPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_TEST_SELF: return reinterpret_cast<LRESULT>(this);
    case WM_TEST_REGISTER: return RegisterLocalComDll(reinterpret_cast<LPCWSTR>(lParam));
    case WM_TEST_FROMDATA:
        if (wParam) ClearInterfacePointer(KVT_IFACE_CTRLMANAGER);
        return CreateCtrlFromData(reinterpret_cast<const stCtrlData*>(lParam), 7);
    default: return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
    }
}
