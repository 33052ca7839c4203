/*
 * Shows one of several screens by hiding and showing ten controls built from one table. InitPage
 * binds the parser, lets the framework set the page up and asks for the hands-free state; reports
 * arrive in WindowProc, which hands them to ShowCtrl. Button events come through DefWindowProcW
 * instead: two of them switch screens locally without telling the parser, while key events are
 * passed on to it. The run state read in InitPage is kept and decides whether a connected phone is
 * offered the call key.
 */
#include "TeleService.h"

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTTeleServicePage> s_page;

// No layout file is named, since CreateCtrls makes the controls from kCtrls.
const kvtpage::PageFiles kFiles{PAGEID_TELESERVICE, u"TeleService.KSkin", TELESERVICE_LANGUAGE, nullptr};

// The service's parser DLL under the name the unit registers it by; the
// parser itself is found by its class id.
const WCHAR kBluetoothDll[] = u"KVTBluetoothPraser.dll";

const UINT kCallKey = 3;  // for the Bluetooth parser

// Texts of "TeleService.lng".
enum : int {
    kTitleText = 0,
    kWaitingText = 1,  // disconnected or connecting
    kCallingText = 2,
    kLeftCallText = 3,
    kCancelText = 4,
    kCallText = 5,
    kNotRunningText = 6,
    kReadyText = 7,  // connected: the call key calls
};

const kvtpage::KeyOps<IBluetooth> kBluetoothKeys{&IBluetooth::OnKeyDown, &IBluetooth::OnKeyHold,
                                                 &IBluetooth::OnKeyUp};

const LONG kFontHeight = 32;

// Unlike the rows from Button, a label starts visible but blank, so before the first state report
// the page shows two empty labels and nothing else.
kvtpage::CtrlRow Label(UINT uID, int x, int y, int w, int h, UINT uFormat) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, x, y, w, h, {}}
        .Font(kFontHeight)
        .Format(uFormat)
        .FixedText(u"")
        .TextMode(0);
}

kvtpage::CtrlRow Button(UINT uID, int x, int y, int w, int h, std::vector<int> images) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, y, w, h, std::move(images)}
        .TextRect(x, y, w, h)
        .Font(kFontHeight)
        .Hidden();
}

// In creation order.
const kvtpage::CtrlRow kCtrls[] = {
    kvtpage::CtrlRow{IDC_TELE_START, &CLSID_KVTPicture, 178, 92, 445, 240, {18}}.Hidden(),
    kvtpage::CtrlRow{IDC_TELE_CALLING, &CLSID_KVTAnimation, 360, 110, 87, 87, {0, 1, 2, 3, 4, 5, 6, 7}}.Hidden(),
    kvtpage::CtrlRow{IDC_TELE_IDLE, &CLSID_KVTPicture, 360, 110, 87, 87, {17}}.Hidden(),
    Label(IDC_TELE_STATE, 186, 188, 430, 64, KVT_TEXT_CENTRED),
    Label(IDC_TELE_NOTRUNNING, 150, 340, 500, 100, DT_CENTER | DT_SINGLELINE),
    Button(IDC_TELE_CALL, 185, 260, 216, 65, {11, 10}).Key(kCallKey),
    Button(IDC_TELE_CANCEL, 401, 260, 216, 65, {13, 12}),
    Button(IDC_TELE_CALLWIDE, 185, 260, 432, 65, {15, 14}).Key(kCallKey).Format(KVT_TEXT_CENTRED),
    kvtpage::CtrlRow{IDC_TELE_INCALL, &CLSID_KVTPicture, 275, 64, 250, 273, {16}}.Hidden(),
    kvtpage::CtrlRow{IDC_TELE_LEAVE, &CLSID_KVTButton, 329, 330, 142, 74, {9, 8}}.Hidden(),
};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_TELESERVICE)

CKVTTeleServicePage::CKVTTeleServicePage() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CKVTTeleServicePage::InitPage() {
    m_bluetooth.Bind(this, kBluetoothDll, CLSID_KVTBluetooth, IID_IBluetooth);
    CKVTPage::InitPage();
    // Without a processor, or one that lacks this interface, m_runState stays empty; ServiceDown
    // then answers false and the call key is still offered.
    if (m_pProcessor) m_pProcessor->QueryInterface(IID_IKVTRunState, m_runState.PutVoid());
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_STATE);
    if (m_runState) {
        m_nRunning = m_runState->GetRunState();
        // A running service leaves this label blank, so ShowCtrl can show it without checking the
        // run state.
        if (!m_nRunning) SetCtrlText(TELESERVICE_LANGUAGE, IDC_TELE_NOTRUNNING, kNotRunningText);
    }
    return TRUE;
}

BOOL CKVTTeleServicePage::CreateCtrls() {
    kvtpage::MakeCtrls(*this, kCtrls);
    return TRUE;
}

// The page only goes: no framework closing.
BOOL CKVTTeleServicePage::ClosePage() { return s_page.DeleteOnly(); }

BOOL CKVTTeleServicePage::InitLanguage() {
    SetTitleText(TELESERVICE_LANGUAGE, kTitleText);
    SetCtrlText(nullptr, IDC_TELE_CANCEL, kCancelText);
    SetCtrlText(nullptr, IDC_TELE_CALL, kCallText);
    // The wide button has the same key as the call button but takes its place while a call is set
    // up, so it carries the cancel text.
    SetCtrlText(nullptr, IDC_TELE_CALLWIDE, kCancelText);
    return CKVTPage::InitLanguage();
}

LRESULT CKVTTeleServicePage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_TELE_LEAVE) {
        // Back to the start screen with both start buttons.
        Show({IDC_TELE_INCALL, IDC_TELE_LEAVE, IDC_TELE_CALLWIDE, IDC_TELE_STATE}, false);
        // The wide button covers the area of these two buttons, so it is hidden before they
        // appear.
        Show({IDC_TELE_START, IDC_TELE_IDLE, IDC_TELE_CALL, IDC_TELE_CANCEL}, true);
        Show({IDC_TELE_CALLING}, false);
        // The label was hidden above and returns only after its text is replaced, so the old text
        // does not show on this screen.
        SetStateText(kLeftCallText);
        Show({IDC_TELE_STATE}, true);
        return 1;
    }
    // The loop needs the ids from 0x6000 to 0x6008 to stay consecutive: it shows 0x6005 and 0x6006
    // and hides the other seven. The notice, 0x6009, lies outside the range and keeps its state.
    if (uMsg == WM_COMMAND && wParam == IDC_TELE_CANCEL) {
        // Back to the call screen.
        for (UINT id = IDC_TELE_START; id <= IDC_TELE_STATE; ++id)
            kvtpage::ShowCtrl(*this, id, id == IDC_TELE_INCALL || id == IDC_TELE_LEAVE);
        return 1;
    }
    // Both call buttons resolve to key 3. A control without a key, such as the cancel button,
    // sends nothing and gives 1.
    if (uMsg == WM_BTNSTATE)
        return kvtpage::PumpKey(m_bluetooth.Get(), kBluetoothKeys, GetPageCtrlKeyID(static_cast<UINT>(wParam)),
                                lParam);
    return 1;
}

LRESULT CKVTTeleServicePage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_STATE) ShowCtrl(static_cast<int>(lParam));
    return 0;
}

// Every state shows its own screen, the state label on it, whatever the
// screen before (the call screen's buttons leave the label hidden).
void CKVTTeleServicePage::ShowCtrl(int nState) {
    switch (nState) {
    case HSHF_DISCONNECTED:
    case HSHF_CONNECTING:
        Show({IDC_TELE_CALLING, IDC_TELE_IDLE, IDC_TELE_CALL, IDC_TELE_CANCEL, IDC_TELE_INCALL, IDC_TELE_LEAVE,
              IDC_TELE_CALLWIDE},
             false);
        Show({IDC_TELE_START, IDC_TELE_STATE, IDC_TELE_NOTRUNNING}, true);
        SetStateText(kWaitingText);
        break;
    case HSHF_CONNECTED:
        // The start screen with its call key: no call to go back to. A
        // service not running has no call key, and the screen says why
        // (once: the line below it is left hidden).
        Show({IDC_TELE_CALLING, IDC_TELE_CANCEL, IDC_TELE_INCALL, IDC_TELE_LEAVE, IDC_TELE_CALLWIDE}, false);
        Show({IDC_TELE_START, IDC_TELE_IDLE, IDC_TELE_STATE}, true);
        // With a stored run state of 0 both controls are hidden and the state label takes text 6.
        // With 1 both are shown, the notice being blank, and the label takes text 7.
        Show({IDC_TELE_CALL, IDC_TELE_NOTRUNNING}, !ServiceDown());
        SetStateText(ServiceDown() ? kNotRunningText : kReadyText);
        break;
    case HSHF_OUTGOING:
    case HSHF_INCOMING:
        Show({IDC_TELE_IDLE, IDC_TELE_CALL, IDC_TELE_CANCEL, IDC_TELE_INCALL, IDC_TELE_LEAVE}, false);
        Show({IDC_TELE_CALLING, IDC_TELE_CALLWIDE, IDC_TELE_START, IDC_TELE_STATE, IDC_TELE_NOTRUNNING}, true);
        SetStateText(kCallingText);
        break;
    case HSHF_ACTIVE:
        Show({IDC_TELE_START, IDC_TELE_CALLING, IDC_TELE_IDLE, IDC_TELE_CALL, IDC_TELE_CANCEL, IDC_TELE_CALLWIDE,
              IDC_TELE_NOTRUNNING},
             false);
        Show({IDC_TELE_INCALL, IDC_TELE_LEAVE, IDC_TELE_STATE}, true);
        // The label stays visible here, so text left from the previous state, such as the calling
        // text after state 3, has to be cleared.
        kvtpage::SetCtrlWindowText(*this, IDC_TELE_STATE, u"");
        break;
    default: break;
    }
}

// Controls not listed keep their visibility, so each state handled in ShowCtrl has to name all ten
// across its calls; one left out would linger from the previous screen.
void CKVTTeleServicePage::Show(std::initializer_list<UINT> ids, bool bShow) {
    for (UINT id : ids) kvtpage::ShowCtrl(*this, id, bShow);
}

void CKVTTeleServicePage::SetStateText(int nIndex) { SetCtrlText(TELESERVICE_LANGUAGE, IDC_TELE_STATE, nIndex); }
