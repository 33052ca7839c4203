#include "LineInView.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTLineInView> s_page;

#define LINEIN_SKIN u"LineInView.KSkin"
#define LINEIN_LANGUAGE u"LauncherLang.lng"
#define LINEIN_LAYOUT u"LineInView.Xml"
#define DVD_LANGUAGE u"DVD.lng"

const WCHAR kNoSignal[] = u"No Signal!";
// Bit 15 of the first feature word: the unit has the second AUX input.
const DWORD kFuncSecondInput = 1u << 15;

}  // namespace

CKVTLineInView::CKVTLineInView() {
    m_uPageID = PAGEID_LINEIN;
    m_uSubPageID = 1;
    SetSkinPath(LINEIN_SKIN);
    SetLanguagePath(LINEIN_LANGUAGE);
    SetXMLPath(LINEIN_LAYOUT);
}

CKVTLineInView::~CKVTLineInView() { m_aux.Unbind(); }

BOOL CKVTLineInView::CreateCtrls() {
    auto make = [this](REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images) {
        return kvtpage::MakeCtrl(*this, clsid, uCtrlID, x, y, cx, cy, images);
    };
    auto label = [&](UINT uCtrlID, int x, int y, int cx, int cy, LONG lHeight, LONG lWeight, UINT uFormat) {
        IKVTCtrlBase* pLabel = make(CLSID_KVTLable, uCtrlID, x, y, cx, cy, {});
        if (pLabel) {
            LOGFONTW font = kvtpage::TahomaFont(lHeight, lWeight);
            pLabel->SetFonts(1, &font);
            pLabel->SetTextFormat(uFormat);
        }
        return pLabel;
    };
    auto button = [&](UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images, UINT uKeyID) {
        if (make(CLSID_KVTButton, uCtrlID, x, y, cx, cy, std::move(images)))
            SetPageCtrlKeyID(uCtrlID, uKeyID, true);
    };

    make(CLSID_KVTPicture, IDC_LINEIN_BACKGROUND, 0, 0, 800, 480, {2});
    button(IDC_LINEIN_INPUT1, 57, 131, 128, 78, {0, 1, 1, 1}, KEY_LINEIN_1);
    button(IDC_LINEIN_INPUT2, 57, 287, 128, 78, {0, 1, 1, 1}, KEY_LINEIN_2);
    button(IDC_LINEIN_VIDEOKEY, 299, 82, 482, 337, {}, KEY_LINEIN_VIDEO);
    label(IDC_LINEIN_NOSIGNAL, 299, 82, 482, 337, 60, 500, 37);
    if (IKVTCtrlBase* pTitle = label(IDC_LINEIN_LOCKTITLE, 299, 98, 488, 59, 30, 800, 37)) {
        pTitle->SetWindowText(GetLanguageFileText(DVD_LANGUAGE, 27));
        pTitle->ShowWindow(SW_HIDE);
    }
    if (IKVTCtrlBase* pBody = label(IDC_LINEIN_LOCKBODY, 358, 168, 376, 231, 26, 800, 5)) {
        pBody->SetWindowText(GetLanguageFileText(DVD_LANGUAGE, 28));
        pBody->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
        pBody->ShowWindow(SW_HIDE);
    }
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

BOOL CKVTLineInView::ClosePage() {
    s_page.Delete();
    return FALSE;
}

BOOL CKVTLineInView::InitLanguage() {
    SetTitleText(nullptr, 114);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_INPUT1, 237, LINEIN_LANGUAGE);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_INPUT2, 238, LINEIN_LANGUAGE);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_LOCKTITLE, 27, DVD_LANGUAGE);
    kvtpage::SendCtrlCmd(*this, IDC_LINEIN_LOCKBODY, CTRLCMD_TEXTMODE, 0, 0);
    kvtpage::SetCtrlLanguageText(*this, IDC_LINEIN_LOCKBODY, 28, DVD_LANGUAGE);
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
    if (bSecond)
        kvtpage::WithCtrl(*this, IDC_LINEIN_INPUT1, [](IKVTCtrlBase& c) {
            c.MoveWindow(0, 53, 138, 156);
            c.SetTextRect(30, 159, 108, 40);
        });
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_LINEIN;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }
