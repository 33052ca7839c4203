#include "ControllerUpdateView.h"

#include <string>

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "ShellLaunch.h"

CKVTSinglePage<CControllerUpdateView> CControllerUpdateView::s_page;

namespace {

const char16_t* const kTargetNames[MCU_TARGETS] = {u"McuUpdateA", u"McuUpdateB", u"McuUpdateC",
                                                   u"McuUpdateD", u"T123",       u"8836"};
// The confirmation text of each target.
const int kConfirmTexts[MCU_TARGETS] = {1, 2, 3, 4, 14, 29};
const UINT kFirstTargetKey = 4, kRetryKey = 10;
const int kButtonWidth = 124, kButtonHeight = 68, kButtonTop = 257;

const kvtpage::KeyOps<IControllerUpdate> kUpdateKeys{&IControllerUpdate::OnKeyDown, &IControllerUpdate::OnKeyHold,
                                                     &IControllerUpdate::OnKeyUp};

// The name a result text is formatted by: target 1-4, else the controller.
std::u16string TargetPrefix(int nTarget, const char16_t* lpszFirst) {
    if (nTarget == 1) return lpszFirst;
    if (nTarget >= 2 && nTarget <= 4) return std::u16string(kTargetNames[nTarget - 1]) + u" ";
    return u"MCU ";
}

}  // namespace

CControllerUpdateView::CControllerUpdateView() {
    m_uPageID = CONTROLLERUPDATE_PAGE_ID;
    m_uSubPageID = 1;
    SetSkinPath(u"ControllerUpdateView.KSkin");
    SetLanguagePath(u"McuUpdate.lng");
    SetXMLPath(u"McuUpdate.xml");
}

CControllerUpdateView::~CControllerUpdateView() {
    m_update.Unbind();
    s_page.Forget(this);
}

int CControllerUpdateView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return s_page.Create(ppPage, uSubPageID);
}

BOOL CControllerUpdateView::ClosePage() {
    s_page.Close();
    return TRUE;
}

BOOL CControllerUpdateView::InitPage() {
    // A parser an earlier call left is unregistered and released first.
    m_update.Unbind();
    if (!m_update.Bind(this, KVT_CONTROLLERUPDATE_DLL, CLSID_ControllerUpdate, IID_IControllerUpdate)) return FALSE;
    CKVTPage::InitPage();
    SetTitleText(u"");
    SetHeadPageDisplayMode(7);
    m_update->RequestInfo(WPARAM_MCUUPDATE_MCUSTATUS);
    m_update->RequestInfo(WPARAM_MCUUPDATE_TARGETMASK);
    return TRUE;
}

BOOL CControllerUpdateView::InitLanguage() {
    SetTip(0);
    return TRUE;
}

BOOL CControllerUpdateView::CreateCtrls() {
    auto make = [this](REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images) {
        return kvtpage::MakeCtrl(*this, clsid, uCtrlID, x, y, cx, cy, images);
    };
    const LOGFONTW buttonFont = kvtshell::TahomaFont(24);
    auto caption = [&](IKVTCtrlBase* pButton, const char16_t* lpszText) {
        pButton->SetWindowText(lpszText);
        pButton->SetFonts(1, &buttonFont);
        pButton->SetTextFormat(37);
    };
    m_vecTargetBtns.clear();
    for (int i = 0; i < MCU_TARGETS; ++i)
        if (IKVTCtrlBase* pButton = make(CLSID_KVTButton, IDC_MCU_TARGET + i, 0, 0, kButtonWidth, kButtonHeight, {3, 2})) {
            caption(pButton, kTargetNames[i]);
            m_vecTargetBtns.push_back(pButton);
        }
    if (IKVTCtrlBase* pRetry = make(CLSID_KVTButton, IDC_MCU_RETRY, 338, 257, 123, 58, {3, 2})) {
        caption(pRetry, u"Try again");
        pRetry->ShowWindow(SW_HIDE);
        SetPageCtrlKeyID(IDC_MCU_RETRY, kRetryKey, false);
    }
    if (IKVTCtrlBase* pStart = make(CLSID_KVTButton, IDC_MCU_START, 232, 257, 123, 58, {5, 4})) pStart->ShowWindow(SW_HIDE);
    if (IKVTCtrlBase* pBack = make(CLSID_KVTButton, IDC_MCU_BACK, 446, 257, 123, 58, {7, 6})) pBack->ShowWindow(SW_HIDE);
    if (IKVTCtrlBase* pTip = make(CLSID_KVTLable, IDC_LABLE_MCUTIP, 100, 130, 600, 90, {})) {
        const LOGFONTW tipFont = kvtshell::TahomaFont(45);
        pTip->SetFonts(1, &tipFont);
        pTip->SetTextFormat(37);
        pTip->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    }
    if (IKVTCtrlBase* pLabel = make(CLSID_KVTLable, IDC_MCU_PROGRESSLABEL, 560, 258, 80, 34, {}))
        pLabel->ShowWindow(SW_HIDE);
    if (IKVTCtrlBase* pBar = make(CLSID_KVTSlider, IDC_MCU_PROGRESS, 270, 258, 279, 34, {0, 1})) {
        pBar->BaseMsgEx(SLDCMD_SETRANGE, 0, 100);
        pBar->EnableWindow(FALSE);
        pBar->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

LRESULT CControllerUpdateView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        UINT uID = static_cast<UINT>(wParam);
        if (uID == IDC_MCU_BACK) {
            ShowTargets(true);
            kvtpage::ShowCtrl(*this, IDC_MCU_START, false);
            kvtpage::ShowCtrl(*this, IDC_MCU_BACK, false);
        } else if (uID >= IDC_MCU_TARGET && uID < IDC_MCU_TARGET + MCU_TARGETS) {
            int nTarget = static_cast<int>(uID - IDC_MCU_TARGET);
            ShowTargets(false);
            kvtpage::ShowCtrl(*this, IDC_MCU_START, true);
            kvtpage::ShowCtrl(*this, IDC_MCU_BACK, true);
            SetTip(kConfirmTexts[nTarget]);
            SetPageCtrlKeyID(IDC_MCU_START, kFirstTargetKey + static_cast<UINT>(nTarget), false);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (bComm) return 1;
        return kvtpage::PumpKey(m_update.Get(), kUpdateKeys, uKey, lParam);
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CControllerUpdateView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_KVTMCUUPDATEINFO) return 1;
    switch (wParam) {
    case WPARAM_MCUUPDATE_TARGET: m_nTarget = static_cast<int>(lParam); break;
    case WPARAM_MCUUPDATE_MCUSTATUS: OnStatus(lParam); break;
    case WPARAM_MCUUPDATE_ERRORMASK: OnErrors(lParam); break;
    case WPARAM_MCUUPDATE_T123STATE:
    case WPARAM_MCUUPDATE_8836STATE: OnStepText(static_cast<UINT>(wParam), static_cast<int>(lParam)); break;
    case WPARAM_MCUUPDATE_T123PROCESS: OnProgress(static_cast<int>(lParam), 16); break;
    case WPARAM_MCUUPDATE_PROCESS2: OnProgress(static_cast<int>(lParam), 23); break;
    case WPARAM_MCUUPDATE_PROCESS3: OnProgress(static_cast<int>(lParam), 22); break;
    case WPARAM_MCUUPDATE_TARGETMASK: OnTargetMask(static_cast<DWORD>(lParam)); break;
    case WPARAM_MCUUPDATE_FINISH: OnFinish(static_cast<int>(lParam)); break;
    default: break;
    }
    return 1;
}

std::u16string CControllerUpdateView::Text(int nIndex) { return GetLanguageFileText(nullptr, nIndex); }

void CControllerUpdateView::SetTip(int nText) { kvtpage::SetCtrlLanguageText(*this, IDC_LABLE_MCUTIP, nText); }

void CControllerUpdateView::SetTipPair(const std::u16string& first, const std::u16string& second) {
    kvtpage::SetCtrlWindowText(*this, IDC_LABLE_MCUTIP, (first + u" " + second).c_str());
}

void CControllerUpdateView::ShowTargets(bool bShow) {
    for (IKVTCtrlBase* pButton : m_vecTargetBtns) pButton->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CControllerUpdateView::ButtonsOff() {
    ShowTargets(false);
    kvtpage::ShowCtrl(*this, IDC_MCU_START, false);
    kvtpage::ShowCtrl(*this, IDC_MCU_BACK, false);
}

void CControllerUpdateView::ShowProgress(bool bShow) {
    kvtpage::ShowCtrl(*this, IDC_MCU_PROGRESS, bShow);
    kvtpage::ShowCtrl(*this, IDC_MCU_PROGRESSLABEL, bShow);
}

void CControllerUpdateView::OnTargetMask(DWORD dwMask) {
    ShowTargets(false);
    m_vecTargetBtns.clear();
    for (int i = 0; i < MCU_TARGETS; ++i)
        if (dwMask & (1u << i))
            if (IKVTCtrlBase* pButton = GetCtrl(IDC_MCU_TARGET + static_cast<UINT>(i))) m_vecTargetBtns.push_back(pButton);
    kvtpage::ShowCtrl(*this, IDC_MCU_START, false);
    kvtpage::ShowCtrl(*this, IDC_MCU_BACK, false);
    unsigned n = static_cast<unsigned>(m_vecTargetBtns.size());
    unsigned gap = (800u - kButtonWidth * n) / (n + 1);
    bool bUpdating = m_byMcuStatus == 2 || m_byMcuStatus == 3;
    for (unsigned k = 0; k < n; ++k) {
        int x = static_cast<int>((k + 1) * gap + kButtonWidth * k);
        m_vecTargetBtns[k]->MoveWindow(x, kButtonTop, kButtonWidth, kButtonHeight);
        m_vecTargetBtns[k]->SetTextRect(x, kButtonTop, kButtonWidth, kButtonHeight);
        m_vecTargetBtns[k]->ShowWindow(bUpdating ? SW_HIDE : SW_SHOW);
    }
    if (bUpdating) return;
    const char16_t* lpszSuffix = nullptr;
    switch (m_byMcuStatus) {
    case 0: case 1: case 4: case -1: lpszSuffix = u"MCU!"; break;
    case 5: lpszSuffix = u"McuUpdateA!"; break;
    case 6: lpszSuffix = u"McuUpdateB!"; break;
    case 7: lpszSuffix = u"McuUpdateC!"; break;
    case 8: lpszSuffix = u"McuUpdateD!"; break;
    case 9: lpszSuffix = u"T123!"; break;
    case 10: lpszSuffix = u"8836!"; break;
    default: break;
    }
    int nText = dwMask ? 8 : 7;
    if (dwMask) SetTip(8);
    if (lpszSuffix) SetTipPair(Text(nText), lpszSuffix);
}

void CControllerUpdateView::OnStatus(LPARAM lStatus) {
    m_byMcuStatus = static_cast<signed char>(lStatus & 0xFF);
    BYTE byStatus = static_cast<BYTE>(lStatus & 0xFF);
    if (byStatus == 2) {
        SetTip(5);
        ButtonsOff();
        ShowProgress(true);
        return;
    }
    if (byStatus == 3) {
        if (!GetCtrl(IDC_LABLE_MCUTIP)) return;
        SetTip(6);
        kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOSNOW, 100, 0);
        ShowProgress(true);
        ButtonsOff();
        return;
    }
    if (byStatus == 4 || byStatus == 255) SetTipPair(Text(7), u"MCU!");
    else if (byStatus >= 5 && byStatus <= 8) SetTipPair(Text(7), std::u16string(kTargetNames[byStatus - 5]) + u"!");
    else if (byStatus == 9) SetTipPair(u" T123 ", Text(9));
    else if (byStatus == 10) SetTipPair(u" 8836 ", Text(9));
    else SetTipPair(Text(8), u"MCU!");
    ShowTargets(true);
    for (UINT uID : {IDC_MCU_RETRY, IDC_MCU_START, IDC_MCU_BACK}) kvtpage::ShowCtrl(*this, uID, false);
    ShowProgress(false);
    if (byStatus == 9) {
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123STATE);
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123PROCESS);
    } else if (byStatus == 10) {
        m_update->RequestInfo(WPARAM_MCUUPDATE_8836STATE);
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123PROCESS);
    }
}

void CControllerUpdateView::OnProgress(int nPos, int nText) {
    ButtonsOff();
    ShowProgress(true);
    kvtpage::ShowCtrl(*this, IDC_MCU_RETRY, false);
    kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(nPos), 0);
    SetTip(nText);
}

void CControllerUpdateView::OnStepText(UINT uCode, int nStep) {
    if (m_byMcuStatus == 9 && uCode == WPARAM_MCUUPDATE_T123STATE) {
        SetTip(15 + nStep);
    } else if (m_byMcuStatus == 10 && uCode == WPARAM_MCUUPDATE_8836STATE) {
        SetTip(22 + nStep);
        if (nStep == 6) {
            kvtpage::ShowCtrl(*this, IDC_MCU_RETRY, true);
            ShowProgress(false);
        }
    }
}

void CControllerUpdateView::OnErrors(LPARAM lErrors) {
    if (!GetCtrl(IDC_LABLE_MCUTIP)) return;
    for (int bit = 0; bit < 3; ++bit)
        if (lErrors & (1 << bit)) SetTip(10 + bit);
    if (lErrors & 8) {
        int nTarget = static_cast<int>(lErrors / 256);
        kvtpage::SetCtrlWindowText(*this, IDC_LABLE_MCUTIP, (TargetPrefix(nTarget, u"McuUpdataA ") + Text(13)).c_str());
    }
}

void CControllerUpdateView::OnFinish(int nPos) {
    ButtonsOff();
    ShowProgress(true);
    kvtpage::ShowCtrl(*this, IDC_MCU_RETRY, false);
    kvtpage::SetCtrlWindowText(*this, IDC_LABLE_MCUTIP, (TargetPrefix(m_nTarget, u"McuUpdateA ") + Text(9)).c_str());
    kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(nPos), 0);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = CONTROLLERUPDATE_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return CControllerUpdateView::CreatePage(ppPage, uSubPageID);
}
