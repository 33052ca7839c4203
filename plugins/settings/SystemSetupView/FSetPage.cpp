/*
 * Shows the factory settings toggles that a settings parser describes, or a message and an unlock
 * button while the page is locked. InitPage binds the parser before the controls are made, because
 * CreateCtrls reads the first states, captions, colours, keys and toggle count through it. From
 * then on the parser's reports arrive in WindowProc and OnSettingInfo changes the controls, while
 * button states travel the other way through DefWindowProcW as keys. The lock state and the toggle
 * count are kept here and together decide what UpdataTabPage shows. Which toggles are on is not
 * kept: it is read from the parser again when needed.
 */
#include "FSetPage.h"

#include <algorithm>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "SetMenuView.h"

using kvtpage::CtrlRow;

namespace {

// The parser methods PumpKey is given to choose from as a control is pressed, held or released.
const kvtpage::KeyOps<IKVTFSetting> kFSettingKeyOps{&IKVTFSetting::OnKeyDown, &IKVTFSetting::OnKeyHold,
                                                    &IKVTFSetting::OnKeyUp};

// The toggles' area: left, top, width, height; two columns of the area's
// width less 80, eight rows of 30 a row step apart.
const int kAreaLeft = 207, kAreaTop = 70, kAreaWidth = 511, kAreaHeight = 323;
const int kColumns = 2, kRows = 8;
// Whole-number division: a toggle is (511 - 80) / 2 = 215 wide and the rows are 323 / 8 = 40
// apart, which leaves 10 between toggles 30 high.
const int kToggleWidth = (kAreaWidth - 80) / kColumns, kToggleHeight = 30, kRowStep = kAreaHeight / kRows;
const LONG kToggleFontHeight = 18, kToggleFontWeight = 400;
// A toggle's box, off and on: our check box shows its mark by its image alone.
const int kToggleOff = 1, kToggleOn = 5;

// Hidden, as the toggles and page buttons are, until the parser reports the page unlocked.
const CtrlRow kFrameRow = CtrlRow{IDC_SETTING_FACTORYFRAME, &CLSID_KVTPicture, 189, 59, 596, 348, {0}}.Hidden();
// The page buttons, the locked view's message and its button.
const CtrlRow kViewRows[] = {
    CtrlRow{IDC_SETTING_FACTORYPAGE1, &CLSID_KVTButton, 721, 140, 61, 62, {3, 2, 3, 4}}.Hidden(),
    CtrlRow{IDC_SETTING_FACTORYPAGE2, &CLSID_KVTButton, 721, 236, 61, 62, {8, 7, 8, 9}}.Hidden(),
    CtrlRow{IDC_SETTING_FACTORYLOCKTEXT, &CLSID_KVTLable, 250, 100, 500, 240, {}}
        .Format(DT_CENTER | DT_VCENTER)
        .TextMode(0)
        .Font(32, 500),
    CtrlRow{IDC_SETTING_FACTORYUNLOCK, &CLSID_KVTButton, 455, 340, 119, 65, {11, 10}}
        .Text(SETTING_FACTORY_UNLOCK_TEXT)
        .TextRect(455, 340, 119, 65)
        .Format(KVT_TEXT_CENTRED)
        .TextColours({0x080808, 0xFCFCFC})
        .Key(SETTING_FACTORY_UNLOCK_KEY),
};

bool IsToggle(UINT uCtrlID) {
    return uCtrlID >= IDC_SETTING_FACTORYTOGGLE1 && uCtrlID < IDC_SETTING_FACTORYTOGGLE1 + FSETTING_TOGGLES;
}

// Toggle i's place: toggles i and i + 16 share one.
CtrlRow ToggleRow(int i) {
    // The place within a page, filled row by row. Toggle 19 has place 3, so column 1 and row 1:
    // left 207 + 215 = 422, top 70 + 40 = 110.
    const int nCell = i % FSETTING_PAGE_TOGGLES;
    return CtrlRow{IDC_SETTING_FACTORYTOGGLE1 + static_cast<UINT>(i), &CLSID_KVTCheckBox,
                   kAreaLeft + (nCell % kColumns) * kToggleWidth, kAreaTop + (nCell / kColumns) * kRowStep,
                   kToggleWidth, kToggleHeight, {kToggleOff, kToggleOn}}
        .Cmd(CHKCMD_TOGGLE, 0)
        .Font(kToggleFontHeight, kToggleFontWeight)
        .Hidden();
}

// A caption as the parser's string holds it: in place, at most 7
// characters; else through its pointer, at most its length's characters (a
// null pointer or a negative length: empty).
std::u16string CaptionOf(const FSETTINGBUTTON& button) {
    // The capacity, not the length, tells where the characters are: up to the in-place size they
    // lie in the record itself.
    if (button.nCaptionCapacity <= FSETTING_INPLACE_CHARS)
        return ReadBoundedText(button.szCaption, FSETTING_INPLACE_CHARS);
    // The sign is tested before the cast below, which would turn a negative length into a huge
    // count.
    if (!button.pszCaption || button.nCaptionLength < 0) return {};
    return ReadBoundedText(button.pszCaption,
                           std::min<size_t>(static_cast<size_t>(button.nCaptionLength), KVT_TEXT_MAX));
}

}  // namespace

CKVTFSetPage::CKVTFSetPage() = default;

BOOL CKVTFSetPage::InitPage() {
    // Without its parser the page has nothing to show: no controls.
    if (!m_fsetting.Bind(this, KVT_FSETTING_DLL, CLSID_KVTFSetting, IID_IKVTFSetting)) return FALSE;
    // The extended interface is optional, so the result is not tested; each use checks the pointer
    // instead.
    if (!m_fsettingEx) m_fsetting->QueryInterface(IID_IKVTFSettingEx, m_fsettingEx.PutVoid());
    return CKVTSettingBase::InitPage();
}

BOOL CKVTFSetPage::ShowPage(BOOL bShow) {
    if (bShow) {
        SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
        SetCtrlText(SETTING_LANGUAGE, IDC_SETTING_FACTORYUNLOCK, SETTING_FACTORY_UNLOCK_TEXT);
        SetCtrlText(SETTING_LANGUAGE, IDC_SETTING_FACTORYLOCKTEXT, SETTING_FACTORY_LOCK_TEXT);
    }
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CKVTFSetPage::InitLanguage() {
    SetCtrlText(SETTING_LANGUAGE, IDC_SETTING_FACTORYLOCKTEXT, SETTING_FACTORY_LOCK_TEXT);
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTFSetPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    HighLightOneBtn(IDC_SETMENU_FACTORY);
    SetSkinPath(SETTING_FACTORY_SKIN);
    kvtpage::MakeCtrl(*this, kFrameRow);

    int32_t states[FSETTING_TOGGLES];
    // Read before the loop so that each box gets its check as soon as it is made.
    ReadStates(states);
    // The button table is read only within its own length.
    const FSETTINGBUTTONTABLE* pTable = nullptr;
    if (m_fsettingEx) m_fsettingEx->ReadData(FSETTINGDATA_BUTTONS, &pTable, sizeof pTable);
    m_vtToggles.clear();
    for (int i = 0; i < FSETTING_TOGGLES; ++i) {
        IKVTCtrlBase* pToggle = kvtpage::MakeCtrl(*this, ToggleRow(i));
        if (!pToggle) continue;
        m_vtToggles.push_back(pToggle);
        pToggle->BaseMsgEx(CHKCMD_SETCHECK, static_cast<WPARAM>(states[i] != 0), 0);
        // A toggle beyond the table's end keeps its default look and gets no key until a button
        // report names it.
        if (pTable && static_cast<size_t>(i) < pTable->size()) ApplyButton(*pToggle, i, (*pTable)[i]);
    }
    kvtpage::MakeCtrls(*this, kViewRows);

    // The count stays at the full number of toggles when the parser has no extended interface to
    // ask.
    int32_t nCount = FSETTING_TOGGLES;
    if (m_fsettingEx) m_fsettingEx->ReadData(FSETTINGDATA_COUNT, &nCount, sizeof nCount);
    m_nToggleCount = nCount;
    return TRUE;
}

LRESULT CKVTFSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTFSETTINGINFO) OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CKVTFSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    switch (uCode) {
    case WPARAM_FSETTING_TOGGLES:
        if (lParam) ShowStates(reinterpret_cast<const int32_t*>(lParam));
        break;
    case WPARAM_FSETTING_TABCOUNT: {
        if (!lParam) break;
        const int nCount = *reinterpret_cast<const int32_t*>(lParam);
        // An unchanged count must stop here: going on would throw the user back to the first page.
        if (nCount == m_nToggleCount) break;
        m_nToggleCount = nCount;
        // While locked the new count is only stored; the unlock report below lays out the toggles
        // with it.
        if (m_bUnlocked) UpdataTabPage(0, nCount);
        break;
    }
    case WPARAM_FSETTING_BUTTON: {
        if (!lParam) break;
        const FSETTINGBUTTON& button = *reinterpret_cast<const FSETTINGBUTTON*>(lParam);
        // The unsigned cast lets one comparison reject both ends: an index of -1 becomes
        // 4294967295, which is past the last toggle.
        const size_t i = static_cast<uint32_t>(button.nIndex);
        if (i < m_vtToggles.size()) ApplyButton(*m_vtToggles[i], static_cast<int>(i), button);
        break;
    }
    case WPARAM_FSETTING_UNLOCK: {
        const int nUnlocked = static_cast<int>(lParam);
        // A repeated unlocked report is dropped, so the page being looked at stays. A locked
        // report always goes through.
        if (m_bUnlocked == 1 && nUnlocked) break;
        m_bUnlocked = nUnlocked;
        if (nUnlocked) {
            UpdataTabPage(0, m_nToggleCount);
            kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYFRAME, true);
        } else {
            for (IKVTCtrlBase* pToggle : m_vtToggles) pToggle->ShowWindow(SW_HIDE);
            for (UINT uID : {IDC_SETTING_FACTORYPAGE1, IDC_SETTING_FACTORYPAGE2, IDC_SETTING_FACTORYFRAME})
                kvtpage::ShowCtrl(*this, uID, false);
        }
        kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYLOCKTEXT, !nUnlocked);
        kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYUNLOCK, !nUnlocked);
        break;
    }
    default:
        break;
    }
    // The base gets every report too, including those handled or dropped above.
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}

// Shows one page of toggles and hides the rest. With 20 toggles, page 0 shows 0 to 15 and page 1
// shows 16 to 19. With 16 or fewer both page buttons hide.
void CKVTFSetPage::UpdataTabPage(int nPage, int nCount) {
    const bool bPaging = nCount > FSETTING_PAGE_TOGGLES;
    kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYPAGE1, bPaging);
    kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYPAGE2, bPaging);
    if (nPage != 0 && nPage != 1) return;
    // The button of the page on show is disabled, so only the other one can be pressed.
    kvtpage::EnableCtrl(*this, IDC_SETTING_FACTORYPAGE1, nPage == 1);
    kvtpage::EnableCtrl(*this, IDC_SETTING_FACTORYPAGE2, nPage == 0);
    const int nFirst = nPage * FSETTING_PAGE_TOGGLES;
    for (int i = 0; i < FSETTING_TOGGLES; ++i)
        kvtpage::ShowCtrl(*this, IDC_SETTING_FACTORYTOGGLE1 + static_cast<UINT>(i),
                          i >= nFirst && i < nFirst + FSETTING_PAGE_TOGGLES && i < nCount);
}

LRESULT CKVTFSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const UINT uCtrlID = static_cast<UINT>(wParam);
    // The unlock button's key is a settings parser key; another page's
    // control is that page's (every page sees every key).
    if (uMsg != WM_BTNSTATE || uCtrlID == IDC_SETTING_FACTORYUNLOCK || !m_fsetting || !GetCtrl(uCtrlID))
        return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
    const bool bReleased = lParam == BTNSTATE_RELEASED;
    // A control with a key belongs to the parser: its states are pumped there and do not reach the
    // base.
    if (GetPageCtrlKeyID(uCtrlID)) {
        kvtpage::PumpKey(*this, wParam, lParam, m_fsetting.Get(), kFSettingKeyOps);
        // After the key is released the boxes are set from the parser's states, so they show what
        // it holds and not what the touch did to them.
        if (bReleased && IsToggle(uCtrlID)) RefreshStates();
        return 0;
    }
    if (bReleased) {
        if (IsToggle(uCtrlID)) RefreshStates();
        else if (uCtrlID == IDC_SETTING_FACTORYPAGE1) UpdataTabPage(0, m_nToggleCount);
        else if (uCtrlID == IDC_SETTING_FACTORYPAGE2) UpdataTabPage(1, m_nToggleCount);
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTFSetPage::ReadStates(int32_t (&states)[FSETTING_TOGGLES]) {
    // Cleared first, so without the extended interface every toggle reads as off.
    std::fill(std::begin(states), std::end(states), 0);
    if (m_fsettingEx) m_fsettingEx->ReadData(FSETTINGDATA_TOGGLES, states, sizeof states);
}

// The array must hold an entry for each toggle made; any value but zero means on.
void CKVTFSetPage::ShowStates(const int32_t* pStates) {
    for (size_t i = 0; i < m_vtToggles.size(); ++i)
        m_vtToggles[i]->BaseMsgEx(CHKCMD_SETCHECK, static_cast<WPARAM>(pStates[i] != 0), 0);
}

void CKVTFSetPage::RefreshStates() {
    int32_t states[FSETTING_TOGGLES];
    ReadStates(states);
    ShowStates(states);
}

void CKVTFSetPage::ApplyButton(IKVTCtrlBase& toggle, int i, const FSETTINGBUTTON& button) {
    // Only the low byte of each colour part counts: 300 gives 44.
    toggle.SetTextColor(std::vector<COLORREF>{RGB(button.nRed & 0xFF, button.nGreen & 0xFF, button.nBlue & 0xFF)});
    toggle.SetWindowText(CaptionOf(button).c_str());
    // The key is bound to the control's ID, where DefWindowProcW looks it up when the toggle is
    // touched.
    SetPageCtrlKeyID(IDC_SETTING_FACTORYTOGGLE1 + static_cast<UINT>(i), static_cast<UINT>(button.nKey), false);
}
