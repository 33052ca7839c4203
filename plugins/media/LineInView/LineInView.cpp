#include "LineInView.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTLineInView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_LINEIN, u"LineInView.KSkin", u"LauncherLang.lng", u"LineInView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_LINEIN)

namespace {

// Texts of "LauncherLang.lng" (the page's own) and of "DVD.lng".
const int kTitleText = 114, kInput1Text = 237, kInput2Text = 238;
const WCHAR kDvdLanguage[] = u"DVD.lng";
const int kLockTitleText = 27, kLockBodyText = 28;

const WCHAR kNoSignal[] = u"No Signal!";
// Bit 15 of the first feature word: the unit has the second AUX input.
const DWORD kFuncSecondInput = 1u << 15;
// The first input's images while it stands tall beside the second input.
const int kTallInput = 4, kTallInputActive = 5;

// The controls when the layout gives none: the notices over the video area
// hidden until the video lock.
const kvtpage::CtrlRow kCtrls[] = {
    {IDC_LINEIN_BACKGROUND, &CLSID_KVTPicture, 0, 0, 800, 480, {2}},
    kvtpage::CtrlRow{IDC_LINEIN_INPUT1, &CLSID_KVTButton, 57, 131, 128, 78, {0, 1, 1, 1}}.HostKey(KEY_LINEIN_1),
    kvtpage::CtrlRow{IDC_LINEIN_INPUT2, &CLSID_KVTButton, 57, 287, 128, 78, {0, 1, 1, 1}}.HostKey(KEY_LINEIN_2),
    kvtpage::CtrlRow{IDC_LINEIN_VIDEOKEY, &CLSID_KVTButton, 299, 82, 482, 337, {}}.HostKey(KEY_LINEIN_VIDEO),
    kvtpage::CtrlRow{IDC_LINEIN_NOSIGNAL, &CLSID_KVTLable, 299, 82, 482, 337, {}}.Font(60).Format(KVT_TEXT_CENTRED),
    kvtpage::CtrlRow{IDC_LINEIN_LOCKTITLE, &CLSID_KVTLable, 299, 98, 488, 59, {}}
        .Font(30, 800)
        .Format(KVT_TEXT_CENTRED)
        .Text(kLockTitleText, kDvdLanguage)
        .Hidden(),
    kvtpage::CtrlRow{IDC_LINEIN_LOCKBODY, &CLSID_KVTLable, 358, 168, 376, 231, {}}
        .Font(26, 800)
        .Format(DT_CENTER | DT_VCENTER)
        .Text(kLockBodyText, kDvdLanguage)
        .TextMode(0)
        .Hidden(),
};

}  // namespace

CKVTLineInView::CKVTLineInView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CKVTLineInView::CreateCtrls() {
    kvtpage::MakeCtrls(*this, kCtrls);
    return TRUE;
}

BOOL CKVTLineInView::InitPage() {
    CKVTPage::InitPage();
    kvtpage::SetCtrlWindowText(*this, IDC_LINEIN_NOSIGNAL, kNoSignal);
    bool bParser = m_aux.Bind(this, KVT_AUX_DLL, CLSID_KVTAux, IID_IKVTAux);
    if (m_pIKVTCommNew) {
        m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
        m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    }
    if (m_aux) {
        m_aux->RequestInfo(WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 0);
        m_aux->RequestInfo(WM_KVTAUXINFO, WPARAM_AUX_INPUTSTATE, 0);
    }
    kvtpage::WithCtrl(*this, IDC_LINEIN_LOCKTITLE, [](IKVTCtrlBase& c) { c.SetTextFormat(DT_CENTER); });
    return bParser;
}

// Unlike most pages: no framework closing, the page object only goes, and
// the answer is FALSE.
BOOL CKVTLineInView::ClosePage() {
    s_page.DeleteOnly();
    return FALSE;
}

BOOL CKVTLineInView::InitLanguage() {
    SetTitleText(nullptr, kTitleText);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_INPUT1, kInput1Text);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_INPUT2, kInput2Text);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_LOCKTITLE, kLockTitleText, kDvdLanguage);
    kvtpage::SendCtrlCmd(*this, IDC_LINEIN_LOCKBODY, CTRLCMD_TEXTMODE, 0, 0);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_LOCKBODY, kLockBodyText, kDvdLanguage);
    return TRUE;
}

LRESULT CKVTLineInView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_BTNSTATE) return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    // Every key of the page is a host key; one bound otherwise is dropped.
    bool bComm = false;
    UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
    return kvtpage::PumpKey(bComm ? m_pIKVTCommNew : nullptr, kvtpage::kCommKeyOps, uKey, lParam);
}

LRESULT CKVTLineInView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO) {
        if (wParam == WPARAM_COMM_VIDEOLOCK) OnVideoLock(lParam);
        else if (wParam == WPARAM_COMM_FUNCINFO) OnFuncEnable(reinterpret_cast<const FUNCENABLEINFO*>(lParam));
    } else if (uMsg == WM_KVTAUXINFO) {
        if (wParam == WPARAM_AUX_WORKSTATUS) {
            m_nAuxState = static_cast<int>(lParam);
            kvtpage::ShowCtrl(*this, IDC_LINEIN_NOSIGNAL, m_nAuxState == AUX_STATUS_NOSIGNAL);
        } else if (wParam == WPARAM_AUX_INPUTSTATE && (lParam == 1 || lParam == 2)) {
            ShowActiveInput(lParam == 1);
        }
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

BOOL CKVTLineInView::SwitchSubPage(UINT uSubPageID) {
    ShowActiveInput(uSubPageID == 1);
    return TRUE;
}

// The active input's button is the disabled one.
void CKVTLineInView::ShowActiveInput(bool bFirst) {
    kvtpage::EnableCtrl(*this, IDC_LINEIN_INPUT1, !bFirst);
    kvtpage::EnableCtrl(*this, IDC_LINEIN_INPUT2, bFirst);
}

void CKVTLineInView::OnVideoLock(LPARAM lLock) {
    kvtpage::ShowCtrl(*this, IDC_LINEIN_LOCKTITLE, lLock != 0);
    kvtpage::ShowCtrl(*this, IDC_LINEIN_LOCKBODY, lLock != 0);
    kvtpage::ShowCtrl(*this, IDC_LINEIN_NOSIGNAL, !lLock && m_nAuxState == AUX_STATUS_NOSIGNAL);
}

void CKVTLineInView::OnFuncEnable(const FUNCENABLEINFO* pInfo) {
    if (!pInfo || !pInfo->bValid) return;
    bool bSecond = (pInfo->dwFunc & kFuncSecondInput) != 0;
    kvtpage::ShowCtrl(*this, IDC_LINEIN_INPUT2, bSecond);
    kvtpage::ShowCtrl(*this, IDC_LINEIN_EXTRA, bSecond);
    // The first input, moved to the top left below the status bar's strip,
    // takes the tall images its caption lies on.
    if (bSecond)
        kvtpage::WithCtrl(*this, IDC_LINEIN_INPUT1, [this](IKVTCtrlBase& c) {
            c.MoveWindow(0, 65, 138, 156);
            c.SetTextRect(30, 171, 108, 40);
            c.LoadImage(m_szSkinPath, 4, kTallInput, kTallInputActive, kTallInputActive, kTallInputActive);
        });
}
