/*
 * Builds the play page's controls, then keeps them in step with two streams of messages. Parser
 * reports enter at WindowProc and go through OnDVirtInfo to one handler per record kind, after
 * which OfferKeys recomputes what the list allows; the host's prompt state goes to OnPromptState,
 * which opens and closes the delete dialogue. Touches arrive at DefWindowProcW, and m_bDeleteMode,
 * set in ShowDeleteBtns, decides there whether they get through. The list control itself holds the
 * rows, their marks and the selection, so handlers ask it for the count or top row and keep no
 * copy. Discs and tracks are counted from 1 in the records, list rows from 0.
 */
#include "KVTDVirtPlayPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaText.h"
#include "KVTTextColours.h"

namespace {

enum : UINT {
    kPlayKey = 1053,
    kPreviousKey = 1050,
    kNextKey = 1052,
    kDeleteKey = 1049,
    kPanel = 1058,
    kListBack = 1054,
    kList = 1057,
    kSlider = 1056,
    kListForward = 1055,
    kTimeLabel = 1059,
    kDiscLabel = 1061,
    kStateLabel = 1060,
    kCover = 1067,
    kPrompt = 1062,
    kConfirmBox = 1063,
    kConfirmIcon = 1064,
    kConfirmYes = 1065,
    kConfirmNo = 1066,
};
// Shown and hidden as one group by ShowDeleteBtns. kPrompt stays out of it because it belongs to
// the step before the confirmation and is hidden when this group appears.
const UINT kDialogue[] = {kConfirmBox, kConfirmIcon, kConfirmYes, kConfirmNo, kCover};

// The track list's height and its rows'.
const int kListHeight = 294, kRowHeight = 49;

// In the order made, in four runs: before the list, the list, the state, the dialogue.
using namespace dvirt;
using kvtpage::CtrlRow;
// The slider has to be in this run: InitList looks it up to bind it to the list, which is made
// next.
const CtrlRow kBeforeList[] = {
    CtrlRow{kPlayKey, &CLSID_KVTButton, 257, kvtmedia::kStripTop, 107, kvtmedia::kStripHeight, {12, 11, 12, 75}}.Key(1),
    CtrlRow{kPreviousKey, &CLSID_KVTButton, 364, kvtmedia::kStripTop, 106, kvtmedia::kStripHeight, {60, 59, 60, 76}}.Key(5),
    CtrlRow{kNextKey, &CLSID_KVTButton, 470, kvtmedia::kStripTop, 106, kvtmedia::kStripHeight, {71, 70, 71, 77}}.Key(6),
    CtrlRow{kDeleteKey, &CLSID_KVTButton, 576, kvtmedia::kStripTop, 107, kvtmedia::kStripHeight, {54, 53, 54, 78}}.Key(28),
    {kPanel, &CLSID_KVTPicture, 175, 112, 190, 298, {48}},
    {kListBack, &CLSID_KVTButton, 721, 115, 61, 62, {57, 56, 57, 58}},
    CtrlRow{kSlider, &CLSID_KVTSlider, 745, 180, 13, 163, {62, 62, 62, 63, 63, 63}}.Cmd(SLDCMD_SETSTYLE, 1, 0),
    {kListForward, &CLSID_KVTButton, 721, 345, 61, 62, {68, 67, 68, 69}},
    CtrlRow{kTimeLabel, &CLSID_KVTLable, 192, 248, 160, 50, {}}.Format(DT_SINGLELINE).TextMode(0),
    CtrlRow{kDiscLabel, &CLSID_KVTLable, 192, 191, 200, 30, {}}.Format(DT_SINGLELINE),
};
const CtrlRow kListRow{kList, &CLSID_KVTListCtrl, 375, 113, 344, kListHeight, {47, 41, 39, 39, 10000, 74, 73}};
const CtrlRow kStateRow = CtrlRow{kStateLabel, &CLSID_KVTLable, 192, 133, 80, 35, {}}.Format(DT_SINGLELINE);
// kPrompt is the one row here without Hidden, so it is on screen from creation until a prompt
// state or ShowDeleteBtns hides it.
const CtrlRow kDialogueCtrls[] = {
    CtrlRow{kCover, &CLSID_KVTButton, 0, kvtmedia::kStripTop, 800, kvtmedia::kCoverHeight, {9, 9}}.Key(33).Hidden(),
    CtrlRow{kPrompt, &CLSID_KVTButton, 160, 97, 478, 271, {6, 6}}
        .Key(33)
        .Format(DT_CENTER | DT_VCENTER)
        .Text(11)
        .TextRect(201, 212, 411, 148)
        .Font(35),
    CtrlRow{kConfirmBox, &CLSID_KVTButton, 160, 97, 478, 271, {38}}
        .Format(DT_TOP | DT_LEFT)
        .Text(12)
        .TextRect(286, 222, 400, 40)
        .Font(30)
        .Disabled()
        .Hidden(),
    CtrlRow{kConfirmIcon, &CLSID_KVTPicture, 357, 126, 87, 87, {66}}.Hidden(),
    CtrlRow{kConfirmYes, &CLSID_KVTButton, 211, 292, 119, 65, {50, 49}}.Key(29).Hidden(),
    CtrlRow{kConfirmNo, &CLSID_KVTButton, 468, 292, 119, 65, {52, 51}}.Key(30).Hidden(),
};

const size_t kDiscRoom = 32, kStateRoom = 32, kTimeRoom = 256;
// The rows the list shows at once.
const int kRowsShown = kListHeight / kRowHeight;

// The list row of a number counted from 1, in the list's unsigned row type:
// a number below 1 or past the list gives a row the list ignores, with no
// signed step to overflow at the ends of the range.
WPARAM RowOfNumber(long long nNumber) { return static_cast<WPARAM>(nNumber) - 1; }

}  // namespace

CKVTDVirtPlayPage::CKVTDVirtPlayPage() {
    kvtpage::SetPageFiles(*this, kSubPageFiles);
    m_uSubPageID = 1;
}

CKVTDVirtPlayPage::~CKVTDVirtPlayPage() { UnbindParser(); }

// The order matters: the slider exists before the list that binds to it, and the list is made and
// set up before the parser is told of it and asked for progress, since OnTrackRow drops rows while
// there is no list.
BOOL CKVTDVirtPlayPage::CreateCtrls() {
    CKVTDVirtBase::CreateCtrls();
    SetTitleText(DVDVIRT_LANGUAGE, 0);
    if (m_dvdVirtEx) HighLightDiscBtn(ReadDisc(0));
    kvtpage::MakeCtrls(*this, kBeforeList);
    // With no disc to read, -1 falls outside ShowDisc's range and leaves the label blank, where 0
    // would read "DISC 0".
    ShowDisc(ReadDisc(-1));
    kvtpage::MakeCtrl(*this, kListRow);
    InitList();
    if (m_dvdVirt) {
        m_dvdVirt->SendCmd(DVDVIRTCMD_LISTUP, 0, 0);
        m_dvdVirt->RequestInfo(WPARAM_DVDVIRT_PROGRESS);
    }
    kvtpage::MakeCtrl(*this, kStateRow);
    // At start-up only speed -1 gives the plain text.
    DVDVIRTWORKSTATUS status{255, {255, 255}, -1};
    // The presets above stand if nothing is read; StateText then gives no start-up text and the
    // label stays empty.
    ReadData(DVDVIRTDATA_WORKSTATUS, &status, sizeof(status));
    WCHAR szState[kStateRoom] = {};
    // The false picks the start-up rule for the speed: status 3 with speed 0 read here shows the
    // speed as "X0", while the same record arriving later as a report shows the state alone.
    if (StateText(status, false, szState, kStateRoom)) kvtpage::SetCtrlWindowText(*this, kStateLabel, szState);
    kvtpage::MakeCtrls(*this, kDialogueCtrls);
    return TRUE;
}

void CKVTDVirtPlayPage::InitList() {
    IKVTCtrlBase* pSlider = GetCtrl(kSlider);
    kvtpage::WithCtrl(*this, kList, [&](IKVTCtrlBase& c) {
        KVTLISTCOLUMN column{0, 254, 36};
        c.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        c.SetTextColor(3, 0xFFFFFF, kvtpage::kChosenText, kvtpage::kChosenText);
        c.BaseMsgEx(LSTCMD_ITEMHEIGHT, kRowHeight, 0);
        c.BaseMsgEx(LSTCMD_ICONSIDES, 2, 0);
        // The binding is made from both ends, so that each control knows the other. Without a
        // slider the list is still set up, only unbound.
        if (pSlider) {
            c.BaseMsgEx(LSTCMD_BINDSCROLLBAR, reinterpret_cast<WPARAM>(pSlider), 0);
            pSlider->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(&c), 0);
        }
    });
}

// Shows "DISC n" for 0 up to and including kDiscSlots. Any other number, such as 7 with six slots,
// sets an empty text, so an earlier disc's number does not linger.
void CKVTDVirtPlayPage::ShowDisc(int nDisc) {
    WCHAR szDisc[kDiscRoom] = {};
    if (nDisc >= 0 && nDisc <= dvirt::kDiscSlots) _snwprintf(szDisc, kDiscRoom, u"DISC %d", nDisc);
    kvtpage::SetCtrlWindowText(*this, kDiscLabel, szDisc);
}

// Switching off leaves kPrompt as it was, because OnPromptState also calls this when it steps back
// from the confirmation to the prompt and has just shown it. Switching off hides kCover too, so a
// caller that still needs the cover must show it afterwards.
void CKVTDVirtPlayPage::ShowDeleteBtns(int bOn) {
    m_bDeleteMode = bOn;
    if (bOn) kvtpage::ShowCtrl(*this, kPrompt, false);
    for (UINT uID : kDialogue) kvtpage::ShowCtrl(*this, uID, bOn != 0);
}

LRESULT CKVTDVirtPlayPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // While the confirmation is up, only messages from its two buttons go further. The test looks
    // at wParam alone, whatever the message, so row clicks, disc buttons and scrolling all end
    // here, before the base class can turn them into keys.
    if (m_bDeleteMode && wParam != kConfirmYes && wParam != kConfirmNo) return wParam == kCover ? 0 : 1;
    // An lParam of -1 is a click that hit no row.
    if (uMsg == WM_LISTITEMCLICK && lParam != -1) PlayClickedRow();
    if (uMsg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED) {
        // Button ids run upwards from kDiscBtnFirst while discs count from 1, hence the 1 added:
        // the third button, at offset 2, highlights disc 3.
        if (wParam >= dvirt::kDiscBtnFirst && wParam < dvirt::kDiscBtnFirst + dvirt::kDiscSlots)
            HighLightDiscBtn(static_cast<int>(wParam - dvirt::kDiscBtnFirst) + 1);
        else if (wParam == kListBack) kvtpage::SendCtrlCmd(*this, kList, LSTCMD_PAGE, 0, 0);
        else if (wParam == kListForward) kvtpage::SendCtrlCmd(*this, kList, LSTCMD_PAGE, 1, 0);
    }
    // Paging and scrolling move the top row, which decides whether the page keys still have rows
    // their way.
    if (uMsg == WM_BTNSTATE || uMsg == WM_VSCROLL) OfferKeys();
    return CKVTDVirtBase::DefWindowProcW(uMsg, wParam, lParam);
}

// Takes the row from the list's selection, counted from 0, rather than from the click message. The
// item read from the parser goes along as the second argument and stays 0 if it can't be read: the
// third row with item 77 is sent as 2 and 77.
void CKVTDVirtPlayPage::PlayClickedRow() {
    int32_t nItem0 = 0;
    ReadData(DVDVIRTDATA_ITEM0, &nItem0, sizeof(nItem0));
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), 0);
    if (m_dvdVirt) m_dvdVirt->SendCmd(DVDVIRTCMD_PLAYROW, nRow, nItem0);
    if (m_pIKVTCommNew) {
        m_pIKVTCommNew->OnKeyDown(0);
        m_pIKVTCommNew->OnKeyUp(0);
    }
}

LRESULT CKVTDVirtPlayPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A zero lParam is passed on here, unlike in the branch below, because some codes carry a
    // plain number or nothing at all. OnDVirtInfo checks for null in the cases that carry a
    // record.
    if (uMsg == WM_KVTDVDVIRTINFO) OnDVirtInfo(static_cast<UINT>(wParam), lParam);
    else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_DVDVIRTSTATE && lParam)
        OnPromptState(*reinterpret_cast<const DVDVIRTMCUSTATE*>(lParam));
    return 1;
}

// Two steps: the prompt mode shows kPrompt over the cover, the confirm mode swaps it for the
// confirmation group. Either mode with bActive 0 closes everything, and so does any other mode
// whatever its bActive. A dialogue mode with a bActive other than 0 or 1 changes nothing.
void CKVTDVirtPlayPage::OnPromptState(const DVDVIRTMCUSTATE& state) {
    bool bDialogue = state.nMode == DVDVIRT_MODE_DELETEPROMPT || state.nMode == DVDVIRT_MODE_DELETECONFIRM;
    if (bDialogue && state.bActive != 1 && state.bActive != 0) return;
    if (bDialogue && state.bActive == 1) {
        if (state.nMode == DVDVIRT_MODE_DELETEPROMPT) {
            kvtpage::ShowCtrl(*this, kPrompt, true);
            if (m_bDeleteMode) ShowDeleteBtns(0);
            // Must follow ShowDeleteBtns(0), which hides the cover together with the confirmation.
            kvtpage::ShowCtrl(*this, kCover, true);
        } else {
            kvtpage::ShowCtrl(*this, kPrompt, false);
            ShowDeleteBtns(1);
        }
        return;
    }
    kvtpage::ShowCtrl(*this, kPrompt, false);
    kvtpage::ShowCtrl(*this, kCover, false);
    ShowDeleteBtns(0);
    if (m_dvdVirtEx) HighLightDiscBtn(ReadDisc(0));
}

long CKVTDVirtPlayPage::OnDVirtInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_DVDVIRT_WORKSTATUS:
        if (lValue) {
            WCHAR szState[kStateRoom] = {};
            // The true picks the rule for reports, where speed 0 adds nothing to the state's text.
            if (StateText(*reinterpret_cast<const DVDVIRTWORKSTATUS*>(lValue), true, szState, kStateRoom))
                kvtpage::SetCtrlWindowText(*this, kStateLabel, szState);
        }
        break;
    case WPARAM_DVDVIRT_PROGRESS:
        if (lValue) OnProgress(*reinterpret_cast<const DVDVIRTPROGRESS*>(lValue));
        break;
    case WPARAM_DVDVIRT_CLEARLIST:
        kvtpage::SendCtrlCmd(*this, kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 1);
        break;
    case WPARAM_DVDVIRT_TIME:
        if (lValue) OnTime(*reinterpret_cast<const DVDVIRTPROGRESS*>(lValue));
        break;
    case WPARAM_DVDVIRT_TRACKROW:
        if (lValue) OnTrackRow(*reinterpret_cast<const DVDVIRTTRACKROW*>(lValue));
        break;
    case WPARAM_DVDVIRT_ROWREMOVE:
        // The row is in the low 16 bits and counts from 0, unlike the number in a row selection:
        // 0x10000 removes the first row.
        kvtpage::SendCtrlCmd(*this, kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(lValue & 0xFFFF), 0);
        break;
    case WPARAM_DVDVIRT_ROWSELECT:
        UnmarkRows();
        kvtpage::SendCtrlCmd(*this, kList, LSTCMD_SETSEL, RowOfNumber(lValue), 1);
        break;
    default:
        break;
    }
    // Run after every code, since a report may have changed the number of rows or the top row.
    OfferKeys();
    return CKVTDVirtBase::OnDVirtInfo(uCode, lValue);
}

// Both numbers start at 0, so a list that gives no answer disables every key and hides the slider.
// With 6 rows nothing can be paged. With 7 rows at the top, 0 + 6 < 7 enables the forward key and
// shows the slider; once the top is row 1, 1 + 6 < 7 fails and only the back key is left.
void CKVTDVirtPlayPage::OfferKeys() {
    int nCount = 0, nTop = 0;
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&nTop), 0);
    for (UINT uID : {kPlayKey, kPreviousKey, kNextKey, kDeleteKey}) kvtpage::EnableCtrl(*this, uID, nCount > 0);
    kvtpage::EnableCtrl(*this, kListBack, nTop > 0);
    kvtpage::EnableCtrl(*this, kListForward, nTop + kRowsShown < nCount);
    kvtpage::ShowCtrl(*this, kSlider, nCount > kRowsShown);
}

// Mark 2 belongs to the current track's row alone, and the list does not move it by itself.
// Callers therefore reset all rows before they mark a new one; the other way round would wipe the
// new mark.
void CKVTDVirtPlayPage::UnmarkRows() {
    kvtpage::WithCtrl(*this, kList, [](IKVTCtrlBase& c) {
        int nCount = 0;
        c.BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
        for (int i = 0; i < nCount; ++i) c.BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(i), 1);
    });
}

void CKVTDVirtPlayPage::OnProgress(const DVDVIRTPROGRESS& progress) {
    HighLightDiscBtn(progress.nDisc);
    // Track 0 or a negative one becomes a row the list ignores, so the rows are then left with no
    // current one among them.
    WPARAM wRow = RowOfNumber(progress.nTrack);
    UnmarkRows();
    kvtpage::WithCtrl(*this, kList, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(LSTCMD_SETSEL, wRow, 1);
        c.BaseMsgEx(LSTCMD_SETDATA, wRow, 2);
    });
    ShowDisc(progress.nDisc);
    kvtpage::SendCtrlCmd(*this, kList, LSTCMD_SETMARK, wRow, 0);
}

// An hour of -1 means that time is not known, and its minutes and seconds are not looked at. With
// both known the elapsed time comes first, as in "00:01:02  00:45:00"; with one known it stands
// alone between blanks. A total of all zeros is still shown here, which the record page does
// differently.
void CKVTDVirtPlayPage::OnTime(const DVDVIRTPROGRESS& p) {
    WCHAR szTime[kTimeRoom] = {};
    if (p.nElapsedH == -1 && p.nTotalH == -1) _snwprintf(szTime, kTimeRoom, u" ");
    else if (p.nElapsedH == -1) _snwprintf(szTime, kTimeRoom, u" %02d:%02d:%02d ", p.nTotalH, p.nTotalM, p.nTotalS);
    else if (p.nTotalH == -1)
        _snwprintf(szTime, kTimeRoom, u" %02d:%02d:%02d ", p.nElapsedH, p.nElapsedM, p.nElapsedS);
    else
        _snwprintf(szTime, kTimeRoom, u"%02d:%02d:%02d  %02d:%02d:%02d", p.nElapsedH, p.nElapsedM, p.nElapsedS,
                   p.nTotalH, p.nTotalM, p.nTotalS);
    kvtpage::WithCtrl(*this, kTimeLabel, [&](IKVTCtrlBase& c) {
        c.SetWindowText(szTime);
        c.ShowWindow(SW_SHOW);
    });
}

void CKVTDVirtPlayPage::OnTrackRow(const DVDVIRTTRACKROW& row) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    // Rows below 1 are dropped before the subtraction below, which could overflow at the lowest
    // number.
    if (!pList || row.nRow < 1) return;
    // Kept in a local because the item is given a pointer into it, which must stay valid until the
    // list has received the item.
    std::u16string text = kvtmedia::TrackRowText(row);
    CKVTListItem item(row.nRow - 1, 0, text.c_str());
    int nCount = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    // A row past the list's end is appended, whatever its number.
    bool bAppend = row.nRow > nCount;
    // With 3 rows listed, number 5 lands at index 3 and becomes the fourth row. The marks below
    // use this index, not the reported number, so they reach the row where it really went.
    if (bAppend) item.nRow = nCount;
    pList->BaseMsgEx(bAppend ? LSTCMD_ADDITEM : LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    WPARAM wRow = static_cast<WPARAM>(item.nRow);
    if (row.bCurrent) {
        UnmarkRows();
        pList->BaseMsgEx(LSTCMD_SETMARK, wRow, 0);
        pList->BaseMsgEx(LSTCMD_SETSEL, wRow, 1);
        pList->BaseMsgEx(LSTCMD_SETDATA, wRow, 2);
    } else {
        // Also clears mark 2 from a row that was current and is now replaced by one that is not.
        pList->BaseMsgEx(LSTCMD_SETDATA, wRow, 1);
    }
}
