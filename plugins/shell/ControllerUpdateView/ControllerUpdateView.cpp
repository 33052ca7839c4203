/*
 * Shows a page for choosing one of six update targets, confirming the choice and following the
 * update, while the work itself is left to a parser bound in InitPage. Button presses go out
 * through DefWindowProcW: choosing a target gives the start button that target's key, and the key
 * pump passes keys to the parser. Answers come back through WindowProc, which hands each code to
 * an On... method that sets the tip, the buttons and the bar. The shared state is m_byMcuStatus,
 * which decides whether the page may close, what the head shows and which step texts count, and
 * m_vecTargetBtns, the buttons on offer.
 */
#include "ControllerUpdateView.h"

#include <string>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "ShellLaunch.h"

namespace {

CKVTSinglePage<CControllerUpdateView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_CONTROLLERUPDATE, u"ControllerUpdateView.KSkin", u"McuUpdate.lng",
                                u"McuUpdate.xml"};

// The index ties everything together: entry i is the caption of control IDC_MCU_TARGET + i, bit i
// of the target mask, entry i of kConfirmTexts and key kFirstTargetKey + i. The first four also
// serve statuses 5 to 8, so a new order here must be followed in all those places.
const char16_t* const kTargetNames[MCU_TARGETS] = {u"McuUpdateA", u"McuUpdateB", u"McuUpdateC",
                                                   u"McuUpdateD", u"T123",       u"8836"};
// The confirmation text of each target.
const int kConfirmTexts[MCU_TARGETS] = {1, 2, 3, 4, 14, 29};
// The targets take keys 4 to 9, one for each of the six, so the retry key 10 is the next one free.
const UINT kFirstTargetKey = 4, kRetryKey = 10;
// Six buttons need 6 * 124 = 744 of the 800 units OnTargetMask shares out. A width above 133 would
// make its unsigned subtraction wrap when all six are offered.
const int kButtonWidth = 124, kButtonHeight = 68, kButtonTop = 257;
// The parser's status (WPARAM_MCUUPDATE_MCUSTATUS) while it updates and
// steps; the others are results.
const int kStatusUpdating = 2, kStatusDone = 3, kStatusT123 = 9, kStatus8836 = 10;
// The tip while the update runs.
const int kTextUpdating = 5;

// The controls after the target buttons; all but the tip (whose text wraps:
// text mode 0) wait hidden until they are needed.
const kvtpage::CtrlRow kCtrlRows[] = {
    kvtpage::CtrlRow{IDC_MCU_RETRY, &CLSID_KVTButton, 338, 257, 123, 58, {3, 2}}
        .Font(24)
        .Format(KVT_TEXT_CENTRED)
        .Hidden()
        .Key(kRetryKey),
    kvtpage::CtrlRow{IDC_MCU_START, &CLSID_KVTButton, 232, 257, 123, 58, {5, 4}}.Hidden(),
    kvtpage::CtrlRow{IDC_MCU_BACK, &CLSID_KVTButton, 446, 257, 123, 58, {7, 6}}.Hidden(),
    kvtpage::CtrlRow{IDC_LABLE_MCUTIP, &CLSID_KVTLable, 100, 130, 600, 90, {}}
        .Font(45)
        .Format(KVT_TEXT_CENTRED)
        .TextMode(0),
    kvtpage::CtrlRow{IDC_MCU_PROGRESSLABEL, &CLSID_KVTLable, 560, 258, 80, 34, {}}.Hidden(),
    kvtpage::CtrlRow{IDC_MCU_PROGRESS, &CLSID_KVTSlider, 270, 258, 279, 34, {0, 1}}.Disabled().Hidden(),
};

const kvtpage::KeyOps<IControllerUpdate> kUpdateKeys{&IControllerUpdate::OnKeyDown, &IControllerUpdate::OnKeyHold,
                                                     &IControllerUpdate::OnKeyUp};

// The name a result text is formatted by: target 1-4, else the controller.
std::u16string TargetPrefix(int nTarget, const char16_t* lpszFirst) {
    // Targets count from 1 here, unlike the index in DefWindowProcW: 2 gives kTargetNames[1],
    // "McuUpdateB ". Each name ends in a blank because the callers append their text directly.
    if (nTarget == 1) return lpszFirst;
    if (nTarget >= 2 && nTarget <= 4) return std::u16string(kTargetNames[nTarget - 1]) + u" ";
    return u"MCU ";
}

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_CONTROLLERUPDATE)

CControllerUpdateView::CControllerUpdateView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

// While an update runs the page refuses to close and only hides (the host
// keeps it on screen then); otherwise it goes.
BOOL CControllerUpdateView::ClosePage() { return Updating() ? s_page.HideOnly() : s_page.CloseAndDelete(); }

// True for status 2 alone; the result statuses, 3 for done and the stepping ones 9 and 10 leave
// the page free to close.
bool CControllerUpdateView::Updating() const { return m_byMcuStatus == kStatusUpdating; }

// No home key while an update runs: the update is not left.
void CControllerUpdateView::ShowHead() {
    SetHeadPageDisplayMode(Updating() ? kvtshell::kHeadWithoutHome : kvtshell::kHeadAllShown);
}

// Shown again (the host gave the status bar its whole head), the head
// follows the update.
BOOL CControllerUpdateView::ShowPage(BOOL bShow) {
    // The base class goes first, so that the head mode set afterwards is the one that stays.
    const BOOL bResult = CKVTPage::ShowPage(bShow);
    if (bShow) ShowHead();
    return bResult;
}

BOOL CControllerUpdateView::InitPage() {
    // A parser an earlier call left is unregistered and released first.
    m_update.Unbind();
    // Without a parser the page stops here: no base set-up, no title and no requests.
    if (!m_update.Bind(this, KVT_CONTROLLERUPDATE_DLL, CLSID_ControllerUpdate, IID_IControllerUpdate)) return FALSE;
    CKVTPage::InitPage();
    SetTitleText(u"");
    ShowHead();
    // The status is asked for before the mask, because OnTargetMask reads the m_byMcuStatus that
    // OnStatus stores to decide whether the buttons may be seen.
    m_update->RequestInfo(WPARAM_MCUUPDATE_MCUSTATUS);
    m_update->RequestInfo(WPARAM_MCUUPDATE_TARGETMASK);
    return TRUE;
}

// Shown again while an update runs, the tip still says so.
BOOL CControllerUpdateView::InitLanguage() {
    SetTip(Updating() ? kTextUpdating : 0);
    return TRUE;
}

// The buttons' captions are texts of their own, not the language file's.
BOOL CControllerUpdateView::CreateCtrls() {
    // Pointers from an earlier set of controls must not stay in the list, or ShowTargets would go
    // on using them.
    m_vecTargetBtns.clear();
    for (UINT i = 0; i < MCU_TARGETS; ++i) {
        // All six start at 0,0; OnTargetMask gives the offered ones their place in the row.
        const kvtpage::CtrlRow target =
            kvtpage::CtrlRow{IDC_MCU_TARGET + i, &CLSID_KVTButton, 0, 0, kButtonWidth, kButtonHeight, {3, 2}}
                .Font(24)
                .Format(KVT_TEXT_CENTRED);
        if (IKVTCtrlBase* pButton = kvtpage::MakeCtrl(*this, target)) {
            pButton->SetWindowText(kTargetNames[i]);
            m_vecTargetBtns.push_back(pButton);
        }
    }
    kvtpage::MakeCtrls(*this, kCtrlRows);
    kvtpage::SetCtrlWindowText(*this, IDC_MCU_RETRY, u"Try again");
    // The range is 0 to 100, so positions are percentages and OnStatus can fill the bar with 100.
    kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETRANGE, 0, 100);
    return TRUE;
}

LRESULT CControllerUpdateView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        UINT uID = static_cast<UINT>(wParam);
        if (uID == IDC_MCU_BACK) {
            // Brings back only the buttons in m_vecTargetBtns, so a target the mask left out stays
            // hidden.
            ShowTargets(true);
            kvtpage::ShowCtrl(*this, IDC_MCU_START, false);
            kvtpage::ShowCtrl(*this, IDC_MCU_BACK, false);
        } else if (uID >= IDC_MCU_TARGET && uID < IDC_MCU_TARGET + MCU_TARGETS) {
            int nTarget = static_cast<int>(uID - IDC_MCU_TARGET);
            ShowTargets(false);
            kvtpage::ShowCtrl(*this, IDC_MCU_START, true);
            kvtpage::ShowCtrl(*this, IDC_MCU_BACK, true);
            SetTip(kConfirmTexts[nTarget]);
            // Nothing is sent to the parser yet. The start button only takes over the chosen
            // target's key, so one button serves all six: the third target, index 2, makes it key
            // 6.
            SetPageCtrlKeyID(IDC_MCU_START, kFirstTargetKey + static_cast<UINT>(nTarget), false);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) {
        // Here wParam is the control and lParam the button's state. A control whose key is flagged
        // as bComm sends the parser nothing.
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
    // Only remembered: OnFinish needs it later to name the target that was updated.
    case WPARAM_MCUUPDATE_TARGET: m_nTarget = static_cast<int>(lParam); break;
    case WPARAM_MCUUPDATE_MCUSTATUS: OnStatus(lParam); break;
    case WPARAM_MCUUPDATE_ERRORMASK: OnErrors(lParam); break;
    case WPARAM_MCUUPDATE_T123STATE:
    case WPARAM_MCUUPDATE_8836STATE: OnStepText(static_cast<UINT>(wParam), static_cast<int>(lParam)); break;
    // The text numbers match those of OnStepText: 16 is T123 step 1, while 23 and 22 are 8836
    // steps 1 and 0.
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

// The retry button is not touched; OnProgress and OnFinish hide it themselves.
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
    // The old buttons are hidden before the list is cleared, since ShowTargets reaches only listed
    // ones and a target dropped from the mask would otherwise stay on screen.
    ShowTargets(false);
    m_vecTargetBtns.clear();
    for (int i = 0; i < MCU_TARGETS; ++i)
        if (dwMask & (1u << i))
            if (IKVTCtrlBase* pButton = GetCtrl(IDC_MCU_TARGET + static_cast<UINT>(i))) m_vecTargetBtns.push_back(pButton);
    kvtpage::ShowCtrl(*this, IDC_MCU_START, false);
    kvtpage::ShowCtrl(*this, IDC_MCU_BACK, false);
    unsigned n = static_cast<unsigned>(m_vecTargetBtns.size());
    // Equal gaps before, between and after the buttons. Two buttons leave 800 - 248 = 552, so the
    // gap is 184 and they stand at 184 and 492. The n + 1 also keeps an empty mask from dividing
    // by zero.
    unsigned gap = (800u - kButtonWidth * n) / (n + 1);
    bool bUpdating = m_byMcuStatus == kStatusUpdating || m_byMcuStatus == kStatusDone;
    for (unsigned k = 0; k < n; ++k) {
        int x = static_cast<int>((k + 1) * gap + kButtonWidth * k);
        m_vecTargetBtns[k]->MoveWindow(x, kButtonTop, kButtonWidth, kButtonHeight);
        m_vecTargetBtns[k]->SetTextRect(x, kButtonTop, kButtonWidth, kButtonHeight);
        m_vecTargetBtns[k]->ShowWindow(bUpdating ? SW_HIDE : SW_SHOW);
    }
    // While updating or done, the tip belongs to OnStatus and must not be overwritten.
    if (bUpdating) return;
    const char16_t* lpszSuffix = nullptr;
    switch (m_byMcuStatus) {
    // The -1 is status 255, which OnStatus stores in a signed char.
    case 0: case 1: case 4: case -1: lpszSuffix = u"MCU!"; break;
    case 5: lpszSuffix = u"McuUpdateA!"; break;
    case 6: lpszSuffix = u"McuUpdateB!"; break;
    case 7: lpszSuffix = u"McuUpdateC!"; break;
    case 8: lpszSuffix = u"McuUpdateD!"; break;
    case kStatusT123: lpszSuffix = u"T123!"; break;
    case kStatus8836: lpszSuffix = u"8836!"; break;
    default: break;
    }
    int nText = dwMask ? 8 : 7;
    // With targets on offer, text 8 appears even for a status that has no suffix below; with an
    // empty mask such a status leaves the tip as it was.
    if (dwMask) SetTip(8);
    if (lpszSuffix) SetTipPair(Text(nText), lpszSuffix);
}

void CControllerUpdateView::OnStatus(LPARAM lStatus) {
    // Only the low byte counts. It is stored signed, so 255 becomes -1, while byStatus keeps it
    // unsigned for the comparisons below. It must be stored before ShowHead, which reads it
    // through Updating.
    m_byMcuStatus = static_cast<signed char>(lStatus & 0xFF);
    ShowHead();
    BYTE byStatus = static_cast<BYTE>(lStatus & 0xFF);
    if (byStatus == kStatusUpdating) {
        SetTip(kTextUpdating);
        ButtonsOff();
        ShowProgress(true);
        return;
    }
    if (byStatus == kStatusDone) {
        if (!GetCtrl(IDC_LABLE_MCUTIP)) return;
        SetTip(6);
        kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOSNOW, 100, 0);
        ShowProgress(true);
        ButtonsOff();
        return;
    }
    // Statuses 5 to 8 name one of the first four targets, so 7 gives kTargetNames[2],
    // "McuUpdateC!". Whatever no branch names, such as 0 or 1, gets text 8.
    if (byStatus == 4 || byStatus == 255) SetTipPair(Text(7), u"MCU!");
    else if (byStatus >= 5 && byStatus <= 8) SetTipPair(Text(7), std::u16string(kTargetNames[byStatus - 5]) + u"!");
    else if (byStatus == kStatusT123) SetTipPair(u" T123 ", Text(9));
    else if (byStatus == kStatus8836) SetTipPair(u" 8836 ", Text(9));
    else SetTipPair(Text(8), u"MCU!");
    ShowTargets(true);
    for (UINT uID : {IDC_MCU_RETRY, IDC_MCU_START, IDC_MCU_BACK}) kvtpage::ShowCtrl(*this, uID, false);
    ShowProgress(false);
    // The two stepping statuses need more than the status byte, so the step and the position are
    // requested too. An OnProgress that follows hides the target buttons again and shows the bar.
    if (byStatus == kStatusT123) {
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123STATE);
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123PROCESS);
    } else if (byStatus == kStatus8836) {
        m_update->RequestInfo(WPARAM_MCUUPDATE_8836STATE);
        m_update->RequestInfo(WPARAM_MCUUPDATE_T123PROCESS);
    }
}

void CControllerUpdateView::OnProgress(int nPos, int nText) {
    ButtonsOff();
    ShowProgress(true);
    // A position means the update is moving again, so the retry button that step 6 of the 8836
    // brought up goes away.
    kvtpage::ShowCtrl(*this, IDC_MCU_RETRY, false);
    kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(nPos), 0);
    SetTip(nText);
}

void CControllerUpdateView::OnStepText(UINT uCode, int nStep) {
    // A step counts only while the status names the same device, so a late answer for the other
    // one changes nothing. T123 step 1 shows text 16, 8836 step 6 text 28.
    if (m_byMcuStatus == kStatusT123 && uCode == WPARAM_MCUUPDATE_T123STATE) {
        SetTip(15 + nStep);
    } else if (m_byMcuStatus == kStatus8836 && uCode == WPARAM_MCUUPDATE_8836STATE) {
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
    // Bit 3 replaces whatever tip bits 0 to 2 set, and among those the highest wins. The target
    // sits above the low byte: 0x0208 is 520, and 520 / 256 gives target 2.
    if (lErrors & 8) {
        int nTarget = static_cast<int>(lErrors / 256);
        kvtpage::SetCtrlWindowText(*this, IDC_LABLE_MCUTIP, (TargetPrefix(nTarget, u"McuUpdataA ") + Text(13)).c_str());
    }
}

void CControllerUpdateView::OnFinish(int nPos) {
    ButtonsOff();
    ShowProgress(true);
    kvtpage::ShowCtrl(*this, IDC_MCU_RETRY, false);
    // The name comes from the last WPARAM_MCUUPDATE_TARGET, so that must arrive before the finish;
    // a target outside 1 to 4 reads "MCU ".
    kvtpage::SetCtrlWindowText(*this, IDC_LABLE_MCUTIP, (TargetPrefix(m_nTarget, u"McuUpdateA ") + Text(9)).c_str());
    kvtpage::SendCtrlCmd(*this, IDC_MCU_PROGRESS, SLDCMD_SETPOS, static_cast<WPARAM>(nPos), 0);
}
