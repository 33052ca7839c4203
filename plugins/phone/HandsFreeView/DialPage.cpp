/*
 * Sends the dial pad's presses to the Bluetooth parser and draws the page from what the parser
 * reports back. Buttons with a key id are routed by the container's RouteKey, while 0, DELETE and
 * the call slots carry none and arrive as commands in OnCommand. Neither path changes the display:
 * OnBluetoothInfo does, through the Show, Enable and Fill methods. These share the static call
 * state, which the base class must store before the keys are set from it, and m_bTyped, which
 * follows the reported number. A timer that runs as long as the page ends the hold of a call text.
 */
#include "DialPage.h"

#include <utility>
#include <vector>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTSinglePage.h"
#include "plat/WStr.h"

using namespace handsfree;

namespace {

enum : UINT {
    kNumberBack = 5132,
    kCallPicture = 5133,
    kNumberLine = 5134,
    kCallTime = 5135,
    kNumberCopy = 5151,
    // The pad's ids run from 5136 to 5147 without a gap, and ShowCallState counts from kDigit1 up
    // to kHash to enable them. An id put between them would be enabled and disabled with the pad.
    kDigit1 = 5136,  // to 5144: digits 1-9
    kStar = 5145,
    kDigit0 = 5146,
    kHash = 5147,
    kDelete = 5181,
    kToggle = 5148,
    kAnswer = 5149,
    kHangUp = 5150,
    kPanelBack = 5350,
    kSlotButton1 = 5351,  // 5352 the second
    kSlotLabel1 = 5353,   // 5354 the second
    kDialSwitch = 5368,
};

// WM_COMMAND ids the long presses post.
enum : UINT { kDigit0Held = 5182, kDeleteHeld = 5183 };

// Parser keys.
enum : UINT {
    kKeyAnswer = 1,
    kKeyHangUp = 3,
    kKeyToggle = 4,
    kKeyDialSwitch = 23,
    // Control ids and keys rise together: digit 5 is control 5136 + 4 = 5140 and key 177 + 4 =
    // 181. The digit 0 has no key here, as its short and long press are sent as two different
    // commands.
    kKeyDigit1 = 177,  // to 185
    kKeyStar = 216,
    kKeyHash = 217,
};

// SendCmd codes.
enum : UINT {
    kCmdDigit0 = 176,
    kCmdDelete = 212,
    kCmdClear = 213,
    kCmdDigit0Held = 218,
    kCmdSwitchCall = 41,
};

const int kCallRinging = 4;  // of the call states set up (3 and 4): one coming in
const int kPictureSetUp = 178, kPictureActive = 194, kNoImage = 10000;
const std::vector<int> kToggleOn = {42, 41}, kToggleOff = {48, 47};
const COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000;
const std::vector<COLORREF> kSlotColours = {kBlack, kWhite, kBlack, kWhite};
const UINT kSlotFormat = DT_CENTER | DT_VCENTER;     // 5
const UINT kCallTextFormat = DT_RIGHT | DT_VCENTER;  // 6: over several lines
const int kScrolling = 2, kStill = 0;                // the number line's text modes
// The timer runs freely and is not restarted by a new text, so the first of the five ticks comes
// anywhere within 250 ms. A text is therefore held for 1000 to 1250 ms.
const int kHoldTicks = 5;
const UINT kTickMs = 250;
// Texts: a marked slot; the slots' call states.
const int kTextMarked = 35, kTextIncoming = 19, kTextDialling = 7, kTextActive = 14;

// The buttons are 119 by 74 and the table places them 134 apart across and 77 down, which leaves
// gaps of 15 and 3.
kvtpage::CtrlRow Digit(UINT uID, int x, int y, std::vector<int> images, UINT uKey) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, y, 119, 74, std::move(images)}.Key(uKey);
}

// The text takes the lower part of the button and the party label the part above it. For the first
// slot the button spans y 65 to 174, the label 76 to 116 and the text 116 to 174; for the second
// they span 174 to 292, 194 to 234 and 234 to 292.
kvtpage::CtrlRow SlotButton(UINT uID, int y, int cy, int textY) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, 5, y, 190, cy, {54, 53, 54, 53}}
        .TextColours(kSlotColours)
        .Format(kSlotFormat)
        .TextRect(10, textY, 180, 58)
        .Hidden();
}

kvtpage::CtrlRow SlotLabel(UINT uID, int y) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, 10, y, 180, 40, {}}
        .TextColours(kSlotColours)
        .Format(kSlotFormat)
        .TextMode(kScrolling)
        .Hidden();
}

// DELETE and the toggle button start at the same point (205, 115), so only one of them may be in
// sight; ShowCallState swaps them as a call becomes active or ends.
const kvtpage::CtrlRow kDialRows[] = {
    {kNumberBack, &CLSID_KVTPicture, 137, 65, 662, 37, {20}},
    {kCallPicture, &CLSID_KVTPicture, 244, 65, 74, 54, {kNoImage}},
    kvtpage::CtrlRow{kNumberLine, &CLSID_KVTLable, 316, 65, 362, 37, {}}
        .Font(48, 800)
        .TextColour(kWhite)
        .Format(KVT_TEXT_RIGHT)
        .TextMode(kScrolling),
    kvtpage::CtrlRow{kCallTime, &CLSID_KVTLable, 678, 65, 120, 37, {}}.Format(KVT_TEXT_CENTRED),
    {kNumberCopy, &CLSID_KVTLable, 0, 0, 0, 0, {}},
    Digit(kDigit1, 398, 106, {19, 18, 19, 4629}, kKeyDigit1),
    Digit(kDigit1 + 1, 532, 106, {22, 21, 22, 4630}, kKeyDigit1 + 1),
    Digit(kDigit1 + 2, 666, 106, {24, 23, 24, 4631}, kKeyDigit1 + 2),
    Digit(kDigit1 + 3, 398, 183, {26, 25, 26, 4632}, kKeyDigit1 + 3),
    Digit(kDigit1 + 4, 532, 183, {28, 27, 28, 4633}, kKeyDigit1 + 4),
    Digit(kDigit1 + 5, 666, 183, {30, 29, 30, 4634}, kKeyDigit1 + 5),
    Digit(kDigit1 + 6, 398, 260, {32, 31, 32, 4635}, kKeyDigit1 + 6),
    Digit(kDigit1 + 7, 532, 260, {34, 33, 34, 4636}, kKeyDigit1 + 7),
    Digit(kDigit1 + 8, 666, 260, {36, 35, 36, 4637}, kKeyDigit1 + 8),
    Digit(kStar, 398, 337, {52, 51, 52, 4638}, kKeyStar),
    kvtpage::CtrlRow{kDigit0, &CLSID_KVTButton, 532, 337, 119, 74, {17, 16, 17, 4639}}
        .Cmd(BTNCMD_LONGPRESS, 1, kDigit0Held)
        .Cmd(BTNCMD_LONGPRESSDELAY, 800),
    Digit(kHash, 666, 337, {15, 14, 15, 4640}, kKeyHash),
    kvtpage::CtrlRow{kDelete, &CLSID_KVTButton, 205, 115, 161, 84, {45, 44, 45, 4641}}
        .Cmd(BTNCMD_LONGPRESS, 1, kDeleteHeld)
        .Cmd(BTNCMD_LONGPRESSDELAY, 1200),
    kvtpage::CtrlRow{kToggle, &CLSID_KVTButton, 205, 115, 161, 95, kToggleOn}.Key(kKeyToggle).Hidden(),
    kvtpage::CtrlRow{kAnswer, &CLSID_KVTButton, 205, 205, 161, 95, {192, 50, 192, 193}}.Key(kKeyAnswer),
    kvtpage::CtrlRow{kHangUp, &CLSID_KVTButton, 205, 305, 161, 95, {171, 38, 171, 172}}.Key(kKeyHangUp),
    kvtpage::CtrlRow{kPanelBack, &CLSID_KVTPicture, 0, 51, 209, 363, {55}}.Hidden(),
    SlotButton(kSlotButton1, 65, 109, 116),  // below the top strip, ending where the second begins
    SlotLabel(kSlotLabel1, 76),
    SlotButton(kSlotButton1 + 1, 174, 118, 234),
    SlotLabel(kSlotLabel1 + 1, 194),
    kvtpage::CtrlRow{kDialSwitch, &CLSID_KVTCheckBox, 10, 320, 184, 92, {37, 40, 39, 39}}
        .Key(kKeyDialSwitch)
        .Cmd(CHKCMD_TOGGLE, 0)
        .Hidden(),
};

// What the call panel replaces: the speed dial tab, the tab bar and the
// pairing header button (which the panel leaves as it finds it when it goes).
const UINT kTabBarHidden[] = {kTabSpeedDial, kTabBack, kTopPair, kTabDial, kTabPhonebook,
                              kTabCallLog,   kTabMusic, kTabSetup};
const UINT kTabBarShown[] = {kTabSpeedDial, kTabBack, kTabDial, kTabPhonebook, kTabCallLog, kTabMusic, kTabSetup};
// The same of the container's tab bar, which lies beneath the page's own.
const std::vector<std::pair<UINT, UINT>> kContainerTabBar = {{kTabBack, kTabSetup}, {kTabSpeedDial, kTabSpeedDial}};

}  // namespace

CDialPage::CDialPage() {
    SetXMLPath(u"DialPage.xml");
    // With no window given, SetTimer ignores the id passed in and returns one of its own, which
    // has to be kept for OnTimer to compare and for the destructor to kill.
    m_uTimerId = SetTimer(nullptr, 0, kTickMs, kvtpage::PageTimerProc<kLive<CDialPage, kDialPage>, &CDialPage::OnTimer>);
}

CDialPage::~CDialPage() {
    if (m_uTimerId) KillTimer(nullptr, m_uTimerId);
}

void CDialPage::OnTimer(UINT_PTR uID) {
    // The count rests at 0 between holds, so the scrolling mode is sent once as a hold ends and
    // not on every tick.
    if (uID != m_uTimerId || m_nTextHoldTicks <= 0) return;
    if (--m_nTextHoldTicks == 0) kvtpage::SendCtrlCmd(*this, kNumberLine, CTRLCMD_TEXTMODE, kScrolling);
}

// Made again, the page keeps only the ids of its new controls.
BOOL CDialPage::CreateCtrls() {
    m_vecCtrlIds.clear();
    return CreateCtrlsWith(kDialRows, kTabDial);
}

// The state CreateCtrls leaves, for the controls of the layout too.
BOOL CDialPage::InitPage() {
    CBluetoothPage::InitPage();
    kvtpage::ShowCtrl(*this, kToggle, false);
    kvtpage::EnableCtrl(*this, kPanelBack, true);
    kvtpage::ShowCtrl(*this, kPanelBack, false);
    for (int i = 0; i < 2; ++i) {
        kvtpage::ShowCtrl(*this, kSlotButton1 + i, false);
        kvtpage::WithCtrl(*this, kSlotLabel1 + i, [](IKVTCtrlBase& c) {
            c.ShowWindow(SW_HIDE);
            c.SetTextColor(kSlotColours);
            c.SetTextFormat(kSlotFormat);
            c.BaseMsgEx(CTRLCMD_TEXTMODE, kScrolling, 0);
        });
    }
    kvtpage::SendCtrlCmd(*this, kDialSwitch, CHKCMD_TOGGLE, 0);
    kvtpage::ShowCtrl(*this, kDialSwitch, false);
    return TRUE;
}

// The order of the codes matters. With no call held, the answer to WPARAM_BT_MORECALLINFO empties
// the number line in ShowCallPanel, so the typed number has to be asked for after it or the line
// could stay blank while a number is there.
void CDialPage::InqInfo() {
    // The number typed last: the line shows what CALL and DELETE act on.
    ShowAsCurrent(kTabDial, SW_HIDE, 0, kDialPage,
                  {WPARAM_BT_MODULETYPE, WPARAM_BT_STATE, WPARAM_BT_CALLTEXT1, WPARAM_BT_CALLTEXT2,
                   WPARAM_BT_MORECALLINFO, WPARAM_BT_DIALSWITCH, WPARAM_BT_DAILNUM});
}

void CDialPage::OnCommand(WPARAM wParam) {
    if (!m_bluetooth) return;
    switch (LOWORD(wParam)) {
    case kDigit0: m_bluetooth->SendCmd(kCmdDigit0); break;
    case kDelete: m_bluetooth->SendCmd(kCmdDelete); break;
    case kDigit0Held: m_bluetooth->SendCmd(kCmdDigit0Held); break;
    case kDeleteHeld: m_bluetooth->SendCmd(kCmdClear); break;
    case kSlotButton1:
    // Both slots send the same command, which names no slot. FillSlots disables the button of a
    // marked call, so the press comes from the slot of an unmarked one.
    case kSlotButton1 + 1: m_bluetooth->SendCmd(kCmdSwitchCall); break;
    default: break;
    }
}

LRESULT CDialPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_STATE:
        // The base class stores the state in s_nBtState, which EnableCallKeys reads at the end of
        // ShowCallState. Called the other way round, the keys would follow the previous state.
        CBluetoothPage::OnBluetoothInfo(uCode, lValue);  // the levels and the call rule
        ShowCallState(nValue);
        break;
    case WPARAM_BT_PHONELEVELA:
    case WPARAM_BT_PHONELEVELB:
        // The page's own level icons get their images: they lie above the
        // container's.
        CBluetoothPage::OnBluetoothInfo(uCode, lValue);
        break;
    case WPARAM_BT_CALLTEXT1:
    case WPARAM_BT_CALLTEXT2:
        ShowCallText(reinterpret_cast<const WCHAR*>(lValue));
        break;
    case WPARAM_BT_DAILNUM: {
        // Null and empty differ: null leaves the line and m_bTyped alone, while an empty text
        // clears the line and greys DELETE.
        if (!lValue) break;
        const std::u16string number = ReadBoundedText(reinterpret_cast<const WCHAR*>(lValue));
        for (UINT uID : {kNumberCopy, kNumberLine}) kvtpage::SetCtrlWindowText(*this, uID, number.c_str());
        m_bTyped = !number.empty();
        EnableCallKeys();
        break;
    }
    case WPARAM_BT_CALLTIME:
        ShowCallTime(nValue);
        break;
    case WPARAM_BT_DIALSWITCH:
        kvtpage::SendCtrlCmd(*this, kDialSwitch, CHKCMD_SETCHECK, static_cast<WPARAM>(lValue));
        break;
    case WPARAM_BT_DIALTOGGLE:
        kvtpage::SetCtrlImages(*this, kToggle, nValue ? kToggleOn : kToggleOff);
        break;
    case WPARAM_BT_MODULETYPE:
        kvtpage::ShowCtrl(*this, kToggle, nValue == kModuleWithSearch && s_nBtState == kCallActive);
        break;
    case WPARAM_BT_MORECALLINFO:
        if (!lValue) break;
        {
            const auto& info = *reinterpret_cast<const MORECALLINFO*>(lValue);
            ShowCallPanel(info.nCalls);
            // ShowCallPanel has to run first, as it takes the panel away even on a page out of
            // sight. Filling needs the page shown, since the slots would otherwise appear without
            // their panel.
            if (info.nCalls >= 1 && m_bShowPage) FillSlots(info);
        }
        break;
    case WPARAM_BT_IVT_MORECALLINFO:
        if (!lValue) break;
        {
            const auto& info = *reinterpret_cast<const IVT_MORECALLINFO*>(lValue);
            ShowCallPanel(info.nCalls);
            if (info.nCalls >= 1 && m_bShowPage) FillSlots(info);
        }
        break;
    default:
        break;
    }
    // The panel and the tab bar replace each other, so the whole page area is redrawn after either
    // record form, without erasing the background first.
    if (lValue && (uCode == WPARAM_BT_MORECALLINFO || uCode == WPARAM_BT_IVT_MORECALLINFO)) {
        RECT rc = {0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
        InvalidateRect(m_hWndParent, &rc, FALSE);
    }
    return 0;
}

// A state outside 0 to kCallActive changes nothing. State 4, a call coming in, shows the set-up
// picture, disables the pad and leaves DELETE in sight but greyed, with CALL and END enabled;
// state 3 differs only in that CALL is greyed.
void CDialPage::ShowCallState(int nState) {
    if (nState < 0 || nState > kCallActive) return;
    const bool bActive = nState == kCallActive;
    const bool bInCall = nState >= kCallSetUp;
    kvtpage::SetCtrlImages(*this, kCallPicture, {bActive ? kPictureActive : bInCall ? kPictureSetUp : kNoImage});
    kvtpage::ShowCtrl(*this, kToggle, bActive);
    kvtpage::ShowCtrl(*this, kDelete, !bActive);
    // While a call is set up or rings the pad has no number to type and no
    // call to send a tone in: its keys are disabled until it is answered.
    const bool bPadLive = !bInCall || bActive;
    for (UINT uID = kDigit1; uID <= kHash; ++uID) kvtpage::EnableCtrl(*this, uID, bPadLive);
    if (!bInCall) kvtpage::SetCtrlWindowText(*this, kCallTime, u"");
    EnableCallKeys();
}

// The keys that have nothing to do in the phone's state are greyed: CALL
// calls with a phone connected (the number typed, else the last number
// dialled again) and answers a call ringing; END ends or rejects a call;
// DELETE deletes what is typed.
void CDialPage::EnableCallKeys() {
    // The state is read from the shared value because a change of the typed number also leads
    // here, and that report carries no state.
    const int nState = s_nBtState;
    if (nState < 0 || nState > kCallActive) return;
    const bool bInCall = nState >= kCallSetUp;
    kvtpage::EnableCtrl(*this, kAnswer, nState == kConnected || nState == kCallRinging);
    kvtpage::EnableCtrl(*this, kHangUp, bInCall);
    kvtpage::EnableCtrl(*this, kDelete, !bInCall && m_bTyped);
}

// Zero gives an empty text, not 00:00. Minutes are not split into hours: 75 seconds show as 01:15
// and 3725 as 62:05.
void CDialPage::ShowCallTime(int nSeconds) {
    WCHAR szTime[32] = {};
    if (nSeconds) swprintf(szTime, u"%02d:%02d", nSeconds / 60, nSeconds % 60);
    kvtpage::SetCtrlWindowText(*this, kCallTime, szTime);
}

void CDialPage::ShowCallText(const WCHAR* pszText) {
    if (!pszText) return;
    kvtpage::WithCtrl(*this, kNumberLine, [&](IKVTCtrlBase& c) {
        // Each new text starts the count again at five, so of several texts in quick succession
        // the last one gets its full hold.
        m_nTextHoldTicks = kHoldTicks;
        c.SetWindowText(ReadBoundedText(pszText).c_str());
        c.BaseMsgEx(CTRLCMD_TEXTMODE, kStill, 0);
        c.SetTextFormat(kCallTextFormat);
    });
}

// No call: the tab bar comes back, shown or not; a call or more on the page
// shown: the panel takes the tab bar's place, the container's too (no tab
// switches a sub page during a call, none shows beside the panel).
void CDialPage::ShowCallPanel(int nCalls) {
    if (nCalls < 1) {
        m_containerTabs.Cover(*this, false, nullptr, {});
        for (UINT uID : kTabBarShown) kvtpage::ShowCtrl(*this, uID, true);
        kvtpage::ShowCtrl(*this, kDialSwitch, false);
        // The same rule as in the base class: connected, a level above 0 and not on the speed dial
        // page. The base sets the level to -1 in any state but connected, so an old level does not
        // come back after a call until it is reported again.
        kvtpage::ShowCtrl(*this, kLevelA,
                          s_nBtState == kConnected && s_byCurSubPageId != kSpeedDialPage && s_nPhoneLevelA > 0);
        for (UINT uID : {UINT{kSlotButton1}, kSlotButton1 + 1, UINT{kSlotLabel1}, kSlotLabel1 + 1, UINT{kPanelBack}})
            kvtpage::ShowCtrl(*this, uID, false);
        kvtpage::ShowCtrl(*this, kLevelB, false);
        kvtpage::SetCtrlWindowText(*this, kNumberLine, u"");
        return;
    }
    // The container's tabs belong to whichever sub page is in sight, so a dial page out of sight
    // must not cover them.
    if (!m_bShowPage) return;
    for (UINT uID : kTabBarHidden) kvtpage::ShowCtrl(*this, uID, false);
    kvtpage::ShowCtrl(*this, kLevelA, false);
    kvtpage::ShowCtrl(*this, kPanelBack, true);
    if (CBluetoothPage* pContainer = Container())
        m_containerTabs.Cover(*pContainer, true, GetCtrl(kPanelBack), kContainerTabBar);
    kvtpage::ShowCtrl(*this, kLevelB, false);
    kvtpage::ShowCtrl(*this, kDialSwitch, s_nModuleType == kModuleWithSearch);
}

// An empty first text and "123" as the second show "123". With both empty the label is left as it
// stands, neither written nor shown.
void CDialPage::ShowParty(int nSlot, const std::u16string& first, const std::u16string& second) {
    const std::u16string& party = first.empty() ? second : first;
    if (party.empty()) return;
    kvtpage::WithCtrl(*this, kSlotLabel1 + nSlot, [&](IKVTCtrlBase& c) {
        c.SetWindowText(party.c_str());
        c.ShowWindow(SW_SHOW);
    });
}

// The texts are emptied as well as hidden, so that a slot shown again does not bring back the
// previous call.
void CDialPage::ClearSlot(int nSlot) {
    for (UINT uID : {kSlotButton1 + nSlot, kSlotLabel1 + nSlot}) {
        kvtpage::ShowCtrl(*this, uID, false);
        kvtpage::SetCtrlWindowText(*this, uID, u"");
    }
}

// The entry's index is the slot's index here, so a call keeps its place when the other one ends.
// An unmarked entry gets an empty text, which removes a mark left from an earlier record.
void CDialPage::FillSlots(const MORECALLINFO& info) {
    for (int i = 0; i < MORECALL_ENTRIES; ++i) {
        const MORECALLENTRY& entry = info.entries[i];
        if (!entry.nPresent) {
            ClearSlot(i);
            continue;
        }
        kvtpage::ShowCtrl(*this, kSlotButton1 + i, true);
        ShowParty(i, ReadBoundedField(entry.szParty1), ReadBoundedField(entry.szParty2));
        const std::u16string text = entry.nMark ? u" " + GetLanguageFileText(nullptr, kTextMarked) : u"";
        kvtpage::SetCtrlWindowText(*this, kSlotButton1 + i, text.c_str());
        kvtpage::EnableCtrl(*this, kSlotButton1 + i, !entry.nMark);
    }
}

// The entries in use are packed into the two slots in order: with entries 0 and 2 in use, entry 2
// goes to the second slot. Further entries in use are passed over once both slots are taken.
void CDialPage::FillSlots(const IVT_MORECALLINFO& info) {
    int nSlot = 0;
    for (int i = 0; i < IVT_MORECALL_ENTRIES; ++i) {
        // Clearing inside the loop cannot wipe a filled slot: nSlot is never above i at this
        // point, so slot i is cleared before anything is written to it.
        if (i < 2) ClearSlot(i);
        const IVT_MORECALLENTRY& entry = info.entries[i];
        if (!entry.byInUse || nSlot >= 2) continue;
        kvtpage::ShowCtrl(*this, kSlotButton1 + nSlot, true);
        ShowParty(nSlot, ReadBoundedField(entry.szParty1), ReadBoundedField(entry.szParty2));
        kvtpage::EnableCtrl(*this, kSlotButton1 + nSlot, !entry.byMark);
        // A state not listed below leaves this empty, which still overwrites the button's earlier
        // text.
        std::u16string text;
        switch (entry.nState) {
        case 0: text = u" " + GetLanguageFileText(nullptr, kTextIncoming); break;
        case 1: text = u" "; break;
        case 2:
        case 3: text = u" " + GetLanguageFileText(nullptr, kTextDialling); break;
        case 4:
        case 5: text = u" " + GetLanguageFileText(nullptr, kTextActive); break;
        default: break;
        }
        kvtpage::SetCtrlWindowText(*this, kSlotButton1 + nSlot, text.c_str());
        ++nSlot;
    }
}
