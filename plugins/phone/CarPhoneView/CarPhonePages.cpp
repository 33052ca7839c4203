#include "CarPhonePages.h"

#include <string>

#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTString.h"

using namespace carphone;

namespace {

// ---- The dial page's controls.
enum : UINT {
    kDialNumber = 22891,
    kCall1Name = 22898,
    kCall1Time = 22900,
    kCall2Name = 22892,
    kCall2Time = 22894,
    kTwoCalls1 = 22921,
    kTwoCalls2 = 22922,
    kInCall1 = 22896,
    kAudioButton = 22919,  // its images follow the dial state
    kIdle1 = 22916,
    kIdle2 = 22914,        // shown when no call is in progress, never hidden
    kInCall2 = 22915,      // shown in a call only
    kDialStateMark = 22923,
    kHangUpTip1 = 22924,
    kHangUpTip2 = 22925,
    kHangUpTipCall1 = 22926,
    kHangUpTipCall2 = 22927,
};
const UINT kHangUpTip[] = {kHangUpTipCall1, kHangUpTipCall2, kHangUpTip1, kHangUpTip2};
const UINT kCallLabels[] = {kCall1Name, kCall2Name, kCall1Time, kCall2Time};

// Call states.
const BYTE kNoCall = 0;
const BYTE kRinging = 1;
const BYTE kTalking = 3;
const BYTE kHeld = 4;
const BYTE kNotReported = 255;

// Images of "CarBTDialPage.KSkin" of the audio button (normal, pressed,
// normal, greyed): dialling, or not.
const std::vector<int> kAudioDialling{33, 32, 33, 41};
const std::vector<int> kAudioIdle{26, 25, 26, 40};

void Move(CKVTPage& page, UINT uID, int x, int y, int cx, int cy) {
    kvtpage::WithCtrl(page, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, y, cx, cy); });
}

std::u16string FormatTime(BYTE byHour, BYTE byMinute, BYTE bySecond) {
    CKVTString text;
    text.Format(u"%02d:%02d:%02d", byHour, byMinute, bySecond);
    return text.GetBuffer();
}

// "name number" of a call, each read within its field.
std::u16string NameAndNumber(const WCHAR (&name)[CARBT_TEXT_MAX], const WCHAR (&number)[CARBT_TEXT_MAX]) {
    return ReadBoundedField(name) + u" " + ReadBoundedField(number);
}

// ---- The speed dial page's controls, for position k of the tab shown.
enum : UINT {
    kEntryButton = 23104,  // + k: the name
    kEntryNumber = 23112,  // + k
    kEntryEmpty = 23120,   // + k: the empty-entry mark
    kEntryCall = 23128,    // + k
    kDialogFirst = 23136,  // the contact dialog: 23136-23151
    kDialogClose1 = 23137,
    kDialogText = 23138,
    kDialogClose2 = 23139,
    kDialogLast = 23151,
    kSpeedTab1 = 23187,    // entries 1-8
    kSpeedTab2 = 23188,    // entries 9-16
};
const int kDialogTextIndex = 24;  // of "CarPhoneView.lng"
// Parser keys of a used entry at position k of tab t.
UINT EntryKey(int k, int t) { return 60 + k + 32 * t; }
UINT EntryCallKey(int k, int t) { return 68 + k + 32 * t; }

bool IsUsed(const CARBTSPEEDDIALENTRY& entry) { return entry.szName[0] || entry.szNumber[0]; }

}  // namespace

// ---- CDialPage

CDialPage::CDialPage() {
    SetSkinPath(u"CarBTDialPage.KSkin");
    SetXMLPath(u"CarBTDialPage.Xml");
}

void CDialPage::ShowHangUpTip(BOOL bShow) {
    for (UINT uID : kHangUpTip) kvtpage::ShowCtrl(*this, uID, bShow);
}

void CDialPage::InqInfo() {
    HighLightTab(kTabDial);
    ShowHangUpTip(FALSE);
    RequestInfo(WPARAM_CARBTNEW_CALLSTATE);
    RequestInfo(WPARAM_CARBTNEW_DIALSTATE);
    RequestInfo(WPARAM_CARBTNEW_PBSYNC);
    CKVTCarBtBase::InqInfo();
}

LRESULT CDialPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_CARBTNEW_DIALSTATE:
        if (!lValue) break;
        kvtpage::ShowCtrl(*this, kDialStateMark, false);
        kvtpage::SetCtrlImages(*this, kAudioButton,
                               reinterpret_cast<const CARBTDIALSTATE*>(lValue)->byDialing ? kAudioDialling : kAudioIdle);
        break;
    case WPARAM_CARBTNEW_CALLSTATE:
        if (lValue) OnCallState(*reinterpret_cast<const CARBTCALLSTATE*>(lValue));
        break;
    case WPARAM_CARBTNEW_CALLTIME:
        OnCallTime(reinterpret_cast<const CARBTCALLTIME*>(lValue));
        break;
    case WPARAM_CARBTNEW_DIALINFO:
        OnDialInfo(reinterpret_cast<const CARBTDIALINFO*>(lValue));
        break;
    case WPARAM_CARBTNEW_DIALNUMBYAPP:
        if (!lValue) break;
        SetText(kDialNumber, ReadBoundedText(reinterpret_cast<const WCHAR*>(lValue)));
        m_bTyped = *reinterpret_cast<const WCHAR*>(lValue) != 0;
        EnableHangUp();
        break;
    default:
        break;
    }
    return 0;
}

void CDialPage::OnCallState(const CARBTCALLSTATE& state) {
    const BYTE by1 = state.byCallState1, by2 = state.byCallState2;
    if (by1 == kNoCall) ShowHangUpTip(FALSE);
    const bool bTwoCalls = by1 != kNoCall && by1 != kNotReported && by2 != kNoCall && by2 != kNotReported;
    kvtpage::ShowCtrl(*this, kTwoCalls1, bTwoCalls);
    kvtpage::ShowCtrl(*this, kTwoCalls2, bTwoCalls);
    if (bTwoCalls) {
        Move(*this, kCall1Name, 284, 59, 283, 40);
        Move(*this, kCall2Name, 284, 99, 280, 40);
        Move(*this, kCall1Time, 573, 62, 127, 40);
        Move(*this, kCall2Time, 573, 102, 127, 40);
    } else if (by1 == kNoCall) {  // the second call takes the single call's place
        Move(*this, kCall2Name, 284, 78, 283, 40);
        Move(*this, kCall2Time, 573, 85, 127, 30);
    } else if (by2 == kNoCall) {
        Move(*this, kCall1Name, 284, 78, 283, 40);
        Move(*this, kCall1Time, 573, 85, 127, 30);
    }
    kvtpage::ShowCtrl(*this, kCall1Time, by1 == kTalking);
    kvtpage::ShowCtrl(*this, kCall2Time, by2 == kTalking);
    m_sbInCall = state.bInCall ? 1 : 0;
    // Only a call talking has a sound to move (not one ringing or being set up).
    kvtpage::EnableCtrl(*this, kAudioButton, by1 == kTalking || by2 == kTalking);
    // CALL calls outside a call, answers one ringing, swaps two and takes up
    // one held; a call being set up or talking alone leaves it nothing to do.
    kvtpage::EnableCtrl(*this, kCallButton,
                        !state.bInCall || bTwoCalls || (by2 == kNoCall && (by1 == kRinging || by1 == kHeld)));
    EnableHangUp();
    if (m_sbInCall) {
        kvtpage::ShowCtrl(*this, kIdle1, false);
        for (UINT uID : {kInCall1, kAudioButton, kInCall2}) kvtpage::ShowCtrl(*this, uID, true);
        RequestInfo(WPARAM_CARBTNEW_DIALINFO);
        RequestInfo(WPARAM_CARBTNEW_CALLTIME);
    } else {
        for (UINT uID : {kInCall1, kInCall2}) kvtpage::ShowCtrl(*this, uID, false);
        kvtpage::ShowCtrl(*this, kIdle1, true);
        kvtpage::ShowCtrl(*this, kIdle2, true);
        kvtpage::ShowCtrl(*this, kAudioButton, false);
        for (UINT uID : kCallLabels) SetText(uID, u"");
        RequestInfo(WPARAM_CARBTNEW_DIALNUMBYAPP);
    }
}

// Hanging up ends a call, or outside one empties the number typed: with
// neither it has nothing to do.
void CDialPage::EnableHangUp() { kvtpage::EnableCtrl(*this, kHangUpButton, m_sbInCall || m_bTyped); }

// Outside a call both times are emptied, whatever the report holds.
void CDialPage::OnCallTime(const CARBTCALLTIME* pTime) {
    if (!m_sbInCall) {
        SetText(kCall1Time, u"");
        SetText(kCall2Time, u"");
        return;
    }
    if (!pTime) return;
    SetText(kCall1Time, FormatTime(pTime->byHour1, pTime->byMinute1, pTime->bySecond1));
    SetText(kCall2Time, FormatTime(pTime->byHour2, pTime->byMinute2, pTime->bySecond2));
}

// Outside a call the call labels are emptied, whatever the report holds.
void CDialPage::OnDialInfo(const CARBTDIALINFO* pInfo) {
    if (!m_sbInCall) {
        for (UINT uID : kCallLabels) SetText(uID, u"");
        SetText(kHangUpTipCall1, u"");
        SetText(kHangUpTipCall2, u"");
        return;
    }
    if (!pInfo) return;
    const std::u16string first = NameAndNumber(pInfo->szName1, pInfo->szNumber1);
    const std::u16string second = NameAndNumber(pInfo->szName2, pInfo->szNumber2);
    SetText(kCall1Name, first);
    SetText(kHangUpTipCall1, first);
    SetText(kCall2Name, second);
    SetText(kHangUpTipCall2, second);
}

void CDialPage::OnCommand(WPARAM wParam) {
    if (wParam == kHangUpTip2 || wParam == kHangUpTipCall1 || wParam == kHangUpTipCall2) ShowHangUpTip(FALSE);
}

// ---- CSpeedDialPage

CSpeedDialPage::CSpeedDialPage() {
    SetSkinPath(u"CarBTSpeedDialPage.KSkin");
    SetXMLPath(u"CarBTSpeedDialPage.Xml");
}

BOOL CSpeedDialPage::InitPage() {
    CKVTCarBtBase::InitPage();
    return TRUE;
}

BOOL CSpeedDialPage::InitLanguage() {
    CKVTCarBtBase::InitLanguage();
    kvtpage::SetCtrlLanguageText(*this, kDialogText, kDialogTextIndex, CARPHONE_LANGUAGE);
    return TRUE;
}

void CSpeedDialPage::InqInfo() {
    HighLightTab(kTabSpeedDial);
    TurnTab(m_byTab);
    ShowContactDialog(FALSE);
    RequestInfo(WPARAM_CARBTNEW_SPEEDDIAL);
    RequestInfo(WPARAM_CARBTNEW_PBSYNC);
    CKVTCarBtBase::InqInfo();
}

void CSpeedDialPage::ShowContactDialog(BOOL bShow) {
    CoverButtons(bShow, kDialogFirst,
                 {{kEntryButton, kEntryButton + CARBT_SPEEDDIAL_TAB - 1},
                  {kEntryNumber, kEntryNumber + CARBT_SPEEDDIAL_TAB - 1},
                  {kEntryEmpty, kEntryEmpty + CARBT_SPEEDDIAL_TAB - 1},
                  {kEntryCall, kEntryCall + CARBT_SPEEDDIAL_TAB - 1}});
    for (UINT uID = kDialogFirst; uID <= kDialogLast; ++uID) kvtpage::ShowCtrl(*this, uID, bShow);
    kvtpage::SetCtrlLanguageText(*this, kDialogText, kDialogTextIndex, CARPHONE_LANGUAGE);
}

void CSpeedDialPage::NameCalledEntry(int k) {
    const CARBTSPEEDDIALENTRY& entry = m_table.entries[CARBT_SPEEDDIAL_TAB * m_byTab + k];
    std::u16string name = ReadBoundedField(entry.szName);
    if (name.empty()) name = ReadBoundedField(entry.szNumber);
    SetText(kDialogText, GetLanguageFileText(CARPHONE_LANGUAGE, kDialogTextIndex) + u" " + name);
}

void CSpeedDialPage::TurnTab(BYTE byTab) {
    m_byTab = byTab;
    kvtpage::EnableCtrl(*this, kSpeedTab1, byTab != 0);
    kvtpage::EnableCtrl(*this, kSpeedTab2, byTab != 1);
    for (int k = 0; k < CARBT_SPEEDDIAL_TAB; ++k) ShowEntry(k, m_table.entries[CARBT_SPEEDDIAL_TAB * byTab + k]);
}

// An entry's buttons shown enabled carry its keys at once: an entry the car
// reports while the page shows is touched as any other.
void CSpeedDialPage::ShowEntryButtons(int k, const CARBTSPEEDDIALENTRY& entry) {
    const bool bUsed = IsUsed(entry);
    SetText(kEntryButton + k, ReadBoundedField(entry.szName));
    kvtpage::EnableCtrl(*this, kEntryButton + k, bUsed);
    SetText(kEntryNumber + k, ReadBoundedField(entry.szNumber));
    kvtpage::ShowCtrl(*this, kEntryCall + k, bUsed);
    if (!bUsed) return;
    BindKey(kEntryButton + k, EntryKey(k, m_byTab), false);
    BindKey(kEntryCall + k, EntryCallKey(k, m_byTab), false);
}

void CSpeedDialPage::ShowEntry(int k, const CARBTSPEEDDIALENTRY& entry) {
    ShowEntryButtons(k, entry);
    kvtpage::ShowCtrl(*this, kEntryEmpty + k, !IsUsed(entry));
}

LRESULT CSpeedDialPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARBTNEW_SPEEDDIAL: {
        m_table = *reinterpret_cast<const CARBTSPEEDDIAL*>(lValue);
        bool bSecondUsed = false;
        for (int i = CARBT_SPEEDDIAL_TAB; i < CARBT_SPEEDDIAL_ENTRIES; ++i) bSecondUsed |= IsUsed(m_table.entries[i]);
        kvtpage::ShowCtrl(*this, kSpeedTab1, bSecondUsed);
        kvtpage::ShowCtrl(*this, kSpeedTab2, bSecondUsed);
        if (!bSecondUsed && m_byTab == 1) {  // no tab button left to leave the empty tab with
            TurnTab(0);
            break;
        }
        for (int k = 0; k < CARBT_SPEEDDIAL_TAB; ++k) ShowEntry(k, m_table.entries[CARBT_SPEEDDIAL_TAB * m_byTab + k]);
        break;
    }
    case WPARAM_CARBTNEW_SPEEDDIALSTATE: {
        // Buttons, labels and keys only: the table and the marks stay.
        const auto* pEntries = reinterpret_cast<const CARBTSPEEDDIALENTRY*>(lValue);
        for (int k = 0; k < CARBT_SPEEDDIAL_TAB; ++k) ShowEntryButtons(k, pEntries[k]);
        break;
    }
    case WPARAM_CARBTNEW_CONNECTINFO:
        // The car's notice that no phone is there, come after the call
        // dialog opened: no call is being made.
        if (reinterpret_cast<const CARBTCONNECTINFO*>(lValue)->byShow) ShowContactDialog(FALSE);
        break;
    default:
        break;
    }
    return 0;
}

void CSpeedDialPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (uID >= kEntryCall && uID < kEntryCall + CARBT_SPEEDDIAL_TAB) {
        // The car answered the press: with no phone its notice shows, and
        // no call is being made.
        if (ConnectNoticeShown()) return;
        ShowContactDialog(TRUE);
        NameCalledEntry(static_cast<int>(uID - kEntryCall));
    }
    else if (uID == kDialogClose1 || uID == kDialogClose2) ShowContactDialog(FALSE);
    else if (uID == kSpeedTab1 && m_byTab == 1) TurnTab(0);
    else if (uID == kSpeedTab2 && m_byTab == 0) TurnTab(1);
}
