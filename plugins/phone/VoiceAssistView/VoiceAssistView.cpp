#include "VoiceAssistView.h"

#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// The out pointer is cleared first: null when no page is made.
CKVTSinglePage<CVoiceAssistView> s_page(kvtpage::CreateRules().ClearOut());

const WCHAR kLanguage[] = u"VoiceAssist.lng";
const kvtpage::PageFiles kFiles{PAGEID_VOICEASSIST, u"VOICE.KSkin", kLanguage, u"SiriPage.Xml"};
const int kTitleText = 0;

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_VOICEASSIST)

CVoiceAssistView::CVoiceAssistView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CVoiceAssistView::InitPage() {
    m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth);
    CKVTPage::InitPage();
    // The head shows this page's own title, not the one of the page before.
    SetTitleText(kLanguage, kTitleText);
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_VOICEASSIST);
    return TRUE;
}

BOOL CVoiceAssistView::ClosePage() { return s_page.CloseAndDelete(); }

LRESULT CVoiceAssistView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Unlike most pages, what is not a key goes to the framework's
    // WindowProc, not its DefWindowProcW.
    if (uMsg != WM_BTNSTATE) return CKVTPage::WindowProc(uMsg, wParam, lParam);
    bool bComm = false;
    UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
    if (!bComm) return 1;  // the page sends no key to a parser
    return kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
}

LRESULT CVoiceAssistView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_VOICEASSIST)
        kvtpage::SendCtrlCmd(*this, IDC_VOICEASSIST_STATE, CHKCMD_SETCHECK, static_cast<WPARAM>(lParam));
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}
