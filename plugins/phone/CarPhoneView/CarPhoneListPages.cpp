/*
 * Fills and scrolls the phonebook and call log lists from messages of the Bluetooth source. A page
 * asks with RequestInfo, and the answers come back through OnKVTCarBTInfo: a count makes
 * ResizeList add or remove blank rows, then row records fill them through ShowRow. Counts must
 * come before rows, because ShowRow drops a record whose row does not exist yet. In the other
 * direction, ReportTop tells the source which list is current and which row is at its top. The
 * shared base class does this work for whichever list CurListCtrl names, so a page that switches
 * lists must change that answer first.
 */
#include <algorithm>

#include "CarPhonePages.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTListItem.h"
#include "KVTListValues.h"
#include "KVTString.h"

using namespace carphone;

namespace {

const int kColumnWidth = 250;
const UINT kColumnFormat = 36;

using kvtphone::ListValue;
using kvtphone::RowCount;

int TopRow(IKVTCtrlBase& list) { return ListValue(list, LSTCMD_GETTOP, 0); }

// The order a row's texts are tried in for its first column: the name, then
// the texts at +1568, +1048, +528 and +2088.
const int kRowTextOrder[] = {0, 3, 2, 1, 4};

// ---- The phonebook page's controls.
enum : UINT {
    kPbList = 22928,
    kPbPageUp = 22929,
    kPbScrollBar = 22930,
    kPbPageDown = 22931,
    // OnCommand subtracts this id to index kLetterGroups, so the ten ids must stay consecutive and
    // in the order of that table.
    kLetterFirst = 22932,  // 22932-22941: the letter-group buttons
    kLetterLast = 22941,
    // ShowTipWindow walks every id from here to kTipLast, so a control numbered inside this range
    // is shown and hidden with the pop-up.
    kTipFirst = 22942,     // the contact pop-up: 22942-22956
    kTipClose = 22943,
    kTipName = 22944,
    kTipText1 = 22949,     // 22949-22952: the other texts
    kTipLast = 22956,
    kPbHidden = 22957,
    kPbNoContacts = 22958,
};
// The groups of each letter button, from 22932 on.
struct LetterGroups {
    // Both ends belong to the range.
    int nLow, nHigh;
};
// Button 22935 is entry 3 and covers groups 9 to 11. Together the entries cover groups 0 to 27
// with no gap or overlap.
const LetterGroups kLetterGroups[] = {{0, 2},   {3, 5},   {6, 8},   {9, 11},  {12, 14},
                                      {15, 18}, {19, 21}, {22, 25}, {26, 26}, {27, 27}};
const int kGroups = 28;  // groups 0-27 are used
const int kNoContactsText = 26;  // of "CarPhoneView.lng"

// ---- The call log page's controls, for lists 1-3.
enum : UINT {
    kSelector1 = 22965,  // + list - 1
    kLogList1 = 22968,   // + list - 1
    kLogPageUp = 22971,
    kLogScrollBar = 22972,
    kLogPageDown = 22973,
    kLogHidden = 22974,
    kLogNoCalls = 22976,
};
const int kNoCallsText = 27;  // of "CarPhoneView.lng"
const int kCallLists = 3;
// Lists are counted from 1, so list 2 is control 22969.
UINT LogList(int nList) { return kLogList1 + static_cast<UINT>(nList - 1); }

const WCHAR* const kMonths[] = {u"Jan.", u"Feb.", u"Mar.", u"Apr.", u"May.", u"Jun.",
                                u"Jul.", u"Aug.", u"Sep.", u"Oct.", u"Nov.", u"Dec."};

}  // namespace

// ---- CCarBtListPage

void CCarBtListPage::ReportTop() {
    // The top row is read from the control itself, so this has to run after whatever moved the
    // list. The list number goes along with it because a row number means nothing without its
    // list.
    kvtpage::WithCtrl(*this, CurListCtrl(), [&](IKVTCtrlBase& list) {
        if (CarBt()) CarBt()->SetListPos(static_cast<UINT>(CurList()), static_cast<UINT>(TopRow(list)));
    });
}

void CCarBtListPage::StepPage(bool bDown) {
    // The page command goes first; reporting before it would send the old top row.
    kvtpage::SendCtrlCmd(*this, CurListCtrl(), LSTCMD_PAGE, bDown ? 1 : 0);
    ReportTop();
}

void CCarBtListPage::AddColumns(UINT uListID) {
    kvtpage::WithCtrl(*this, uListID, [](IKVTCtrlBase& list) {
        // Column 0 takes the name and column 1 the call date. The phonebook gets both columns too,
        // but fills only the first.
        for (int i = 0; i < 2; ++i) {
            KVTLISTCOLUMN column{i, kColumnWidth, kColumnFormat};
            list.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        }
    });
}

// Each control is told of the other, so both must exist or neither is bound. The call log calls
// this again at each change of list, as its three lists share one scroll bar.
void CCarBtListPage::BindScrollBar(UINT uSliderID, UINT uListID) {
    IKVTCtrlBase* pSlider = GetCtrl(uSliderID);
    IKVTCtrlBase* pList = GetCtrl(uListID);
    if (!pSlider || !pList) return;
    pList->BaseMsgEx(LSTCMD_BINDSCROLLBAR, reinterpret_cast<WPARAM>(pSlider), 0);
    pSlider->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
}

// Only the difference is added or removed, so rows already filled keep their texts. With 5 rows, a
// count of 3 deletes rows 4 and 3, and a count of 7 adds two blank rows for ShowRow to fill.
void CCarBtListPage::ResizeList(UINT uListID, LPARAM lCount) {
    // The value is limited before it is narrowed to int, so a very large count can't wrap round. A
    // negative count becomes 0 and empties the list.
    const int nCount = static_cast<int>(std::clamp<LPARAM>(lCount, 0, kMaxListRows));
    kvtpage::WithCtrl(*this, uListID, [&](IKVTCtrlBase& list) {
        const int nRows = RowCount(list);
        // Deleting from the end keeps the numbers of the rows still to be deleted unchanged.
        for (int nRow = nRows - 1; nRow >= nCount; --nRow) list.BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(nRow), 0);
        for (int nRow = nRows; nRow < nCount; ++nRow) {
            CKVTListItem item(-1, 0, u"");
            item.nData = 0;
            list.BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        }
    });
    // The page buttons, scroll bar and empty text belong to the list on show. A count for another
    // list must not change them.
    if (uListID != CurListCtrl()) return;
    FollowRows();
    SayEmpty(nCount == 0);
}

// The row count is read from the control, so call this after the rows have changed. A missing list
// counts as one without rows.
void CCarBtListPage::FollowRows() {
    IKVTCtrlBase* pList = GetCtrl(CurListCtrl());
    const bool bRows = pList && RowCount(*pList) > 0;
    for (UINT uID : {m_furniture.uPageUp, m_furniture.uScrollBar, m_furniture.uPageDown})
        kvtpage::ShowCtrl(*this, uID, bRows);
}

void CCarBtListPage::SayEmpty(bool bEmpty) {
    kvtpage::SetCtrlLanguageText(*this, m_furniture.uEmptySaid, m_furniture.nEmptyText, CARPHONE_LANGUAGE);
    kvtpage::ShowCtrl(*this, m_furniture.uEmptySaid, bEmpty);
}

// Returns false when the list is missing or the row lies outside it, for example row 5 of a list
// with 5 rows. The call log uses the result to decide whether to send the row's data as well.
bool CCarBtListPage::ShowRow(UINT uListID, const CARBTLISTITEM& item, const std::u16string* pColumn1) {
    IKVTCtrlBase* pList = GetCtrl(uListID);
    if (!pList || item.nRow < 0 || item.nRow >= RowCount(*pList)) return false;
    std::u16string text;
    // The first text that isn't empty wins: with no name but something in field 3, field 3 is
    // shown. If all five are empty the row is written blank, which also clears an older text.
    for (int i : kRowTextOrder) {
        text = ReadBoundedField(item.szText[i]);
        if (!text.empty()) break;
    }
    CKVTListItem name(item.nRow, 0, text.c_str());
    pList->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&name), KVT_LISTITEM_SIZE);
    if (pColumn1) {
        CKVTListItem date(item.nRow, 1, pColumn1->c_str());
        pList->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&date), KVT_LISTITEM_SIZE);
    }
    return true;
}

// Both messages handled here still go on to the base class afterwards.
LRESULT CCarBtListPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    // The low byte of wParam holds the scroll code and its high word the control's id, so each
    // page decides through IsScroller which ids count.
    case WM_VSCROLL:
        // A scroll let go: the rows on screen are reported. The key 0 the
        // host would get needs IKVTCommNew, which sub pages do not hold.
        if ((wParam & 0xFF) == SB_THUMBPOSITION && IsScroller(HIWORD(wParam))) ReportTop();
        break;
    case WM_LISTITEMCLICK:
        // A click with -1 only reports the position. For other values the row is taken from the
        // list's own selection, not from lParam.
        if (lParam == -1) ReportTop();
        else
            kvtpage::WithCtrl(*this, CurListCtrl(), [&](IKVTCtrlBase& list) {
                const int nRow = ListValue(list, LSTCMD_GETSEL, -1);
                if (CarBt()) CarBt()->SelectListItem(static_cast<UINT>(CurList()), static_cast<UINT>(nRow));
            });
        break;
    default:
        break;
    }
    return CKVTSubPage::DefWindowProcW(uMsg, wParam, lParam);
}

// ---- CPhonebookPage

CPhonebookPage::CPhonebookPage() : CCarBtListPage({kPbPageUp, kPbScrollBar, kPbPageDown, kPbNoContacts, kNoContactsText}) {
    SetSkinPath(u"CarBTPBPage.KSkin");
    SetXMLPath(u"CarBTPBPage.Xml");
}

UINT CPhonebookPage::CurListCtrl() const { return kPbList; }
bool CPhonebookPage::IsScroller(UINT uCtrlID) const { return uCtrlID == kPbScrollBar; }

BOOL CPhonebookPage::InitPage() {
    CKVTCarBtBase::InitPage();
    AddColumns(kPbList);
    BindScrollBar(kPbScrollBar, kPbList);
    // While the list has no rows this hides the page buttons and the scroll bar; the first count
    // above 0 brings them back through ResizeList.
    FollowRows();
    kvtpage::ShowCtrl(*this, kPbHidden, false);
    ShowTipWindow(FALSE);
    return TRUE;
}

// The first answer sizes the list and the second carries the letter index, which OnIndex stores.
// The letter buttons need both.
void CPhonebookPage::InqInfo() {
    HighLightTab(kTabPhonebook);
    RequestInfo(WPARAM_CARBTNEW_LISTCOUNT0);
    RequestInfo(WPARAM_CARBTNEW_LISTCOUNT5);
    RequestInfo(WPARAM_CARBTNEW_PBSYNC);
    CKVTCarBtBase::InqInfo();
}

// Leaving the page closes the pop-up, so it isn't still open with an old contact when the page
// comes back.
BOOL CPhonebookPage::ShowPage(BOOL bShow) {
    if (bShow) ReportTop();
    else ShowTipWindow(FALSE);
    return CKVTCarBtBase::ShowPage(bShow);
}

void CPhonebookPage::ShowTipWindow(BOOL bShow) {
    for (UINT uID = kTipFirst; uID <= kTipLast; ++uID) kvtpage::ShowCtrl(*this, uID, bShow);
}

// lValue is a record's address for three of these codes but a plain number for the count. So 0 is
// skipped for the records, yet passed on as a count, where it empties the list.
LRESULT CPhonebookPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_CARBTNEW_LISTITEM1:
        if (lValue) ShowRow(kPbList, *reinterpret_cast<const CARBTLISTITEM*>(lValue));
        break;
    case WPARAM_CARBTNEW_LISTITEM6:
        if (lValue) OnDetails(*reinterpret_cast<const CARBTLISTITEM*>(lValue));
        break;
    case WPARAM_CARBTNEW_LISTCOUNT0:
        ResizeList(kPbList, lValue);
        break;
    case WPARAM_CARBTNEW_LISTCOUNT5:
        if (lValue) OnIndex(*reinterpret_cast<const CARBTPBINDEX*>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

// The texts are set before the pop-up is shown, so the previous contact doesn't appear first.
// Control 22949 gets field 3 and 22952 gets field 4; an empty field clears its control.
void CPhonebookPage::OnDetails(const CARBTLISTITEM& item) {
    kvtpage::SetCtrlWindowText(*this, kTipName, ReadBoundedField(item.szText[0]).c_str());
    // 22949-22952: the texts at +1568, +1048, +528, +2088.
    const int kOrder[] = {3, 2, 1, 4};
    for (int i = 0; i < 4; ++i)
        kvtpage::SetCtrlWindowText(*this, kTipText1 + i, ReadBoundedField(item.szText[kOrder[i]]).c_str());
    ShowTipWindow(TRUE);
}

void CPhonebookPage::OnIndex(const CARBTPBINDEX& index) {
    // A copy is kept because the letter buttons use the index long after this message has been
    // handled.
    m_index = index;
    for (size_t i = 0; i < std::size(kLetterGroups); ++i) {
        bool bAny = false;
        // One group with entries is enough. Button 22933 covers groups 3 to 5 and is enabled when
        // only group 4 has a contact.
        for (int g = kLetterGroups[i].nLow; g <= kLetterGroups[i].nHigh; ++g) bAny |= m_index.nCount[g] != 0;
        kvtpage::EnableCtrl(*this, kLetterFirst + static_cast<UINT>(i), bAny);
    }
}

// A group is current only when its first row is exactly the top row; a list scrolled into the
// middle of a group gives -1. Groups without entries are passed over, as their first row may equal
// that of another group.
int CPhonebookPage::GetCurZimu() {
    IKVTCtrlBase* pList = GetCtrl(kPbList);
    if (!pList) return -1;
    const int nTop = TopRow(*pList);
    for (int g = 0; g < kGroups; ++g)
        if (m_index.nFirst[g] == nTop && m_index.nCount[g] > 0) return g;
    return -1;
}

// The result tells OnLetterButton whether to stop. 0 means the group has no row to go to and the
// next should be tried; 1 means the list was moved, or that further tries are pointless because
// the group number is out of range or the list is missing.
int CPhonebookPage::SearchToZimu(int nGroup) {
    IKVTCtrlBase* pList = GetCtrl(kPbList);
    if (nGroup < 0 || nGroup >= kGroups || !pList) return 1;
    const int nFirst = m_index.nFirst[nGroup];
    // The index and the row count arrive in separate messages and can disagree for a while, so the
    // first row is checked against the rows really there.
    if (nFirst < 0 || nFirst >= RowCount(*pList) || m_index.nCount[nGroup] < 1) return 0;
    pList->BaseMsgEx(LSTCMD_SETTOP, static_cast<WPARAM>(nFirst), 0);
    ReportTop();
    return 1;
}

// Pressing the same button again steps through its groups. With groups 3 to 5 and the list at the
// start of 3, the search begins at 4, goes on to 5 if 4 is empty, then wraps to 3. From 5, or from
// outside the range, it begins at 3.
void CPhonebookPage::OnLetterButton(int nLow, int nHigh) {
    int nGroup = GetCurZimu() + 1;
    if (nGroup < nLow || nGroup > nHigh) nGroup = nLow;
    // Set before the search, so the first group tried is kept even when none of them has a row.
    m_nCurFirstZimu = nGroup;
    // One try for each group in the range, which ends the loop when all are empty.
    for (int nTry = 0; nTry <= nHigh - nLow; ++nTry) {
        if (SearchToZimu(nGroup)) {
            m_nCurFirstZimu = nGroup;
            return;
        }
        nGroup = nGroup == nHigh ? nLow : nGroup + 1;
    }
}

void CPhonebookPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (uID == kPbPageUp || uID == kPbPageDown) {
        StepPage(uID == kPbPageDown);
    } else if (uID >= kLetterFirst && uID <= kLetterLast) {
        OnLetterButton(kLetterGroups[uID - kLetterFirst].nLow, kLetterGroups[uID - kLetterFirst].nHigh);
    } else if (uID == kTipClose) {
        ShowTipWindow(FALSE);
    }
}

// ---- CCallLogPage

CCallLogPage::CCallLogPage() : CCarBtListPage({kLogPageUp, kLogScrollBar, kLogPageDown, kLogNoCalls, kNoCallsText}) {
    SetSkinPath(u"CarBTCallLogPage.KSkin");
    SetXMLPath(u"CarBTCallLogPage.Xml");
}

UINT CCallLogPage::CurListCtrl() const { return LogList(m_nCurList); }

// The three lists count as scrollers besides the bar. The comparison relies on their ids being
// consecutive, 22968 to 22970.
bool CCallLogPage::IsScroller(UINT uCtrlID) const {
    return uCtrlID == kLogScrollBar || (uCtrlID >= LogList(1) && uCtrlID <= LogList(kCallLists));
}

BOOL CCallLogPage::InitPage() {
    CKVTCarBtBase::InitPage();
    for (int nList = 1; nList <= kCallLists; ++nList) {
        AddColumns(LogList(nList));
        kvtpage::ShowCtrl(*this, LogList(nList), nList == 1);
    }
    BindScrollBar(kLogScrollBar, LogList(1));
    FollowRows();
    kvtpage::ShowCtrl(*this, kLogHidden, false);
    kvtpage::SendCtrlCmd(*this, kLogScrollBar, SLDCMD_SETSTYLE, 1, 0);
    return TRUE;
}

// No list count is asked for here; SelectList does that for the list it shows.
void CCallLogPage::InqInfo() {
    HighLightTab(kTabCallLog);
    RequestInfo(WPARAM_CARBTNEW_PBSYNC);
    CKVTCarBtBase::InqInfo();
}

BOOL CCallLogPage::ShowPage(BOOL bShow) {
    // Selecting the current list again restores its controls and asks for a fresh count each time
    // the page is shown.
    if (bShow) SelectList(m_nCurList);
    return CKVTCarBtBase::ShowPage(bShow);
}

// Without the list's control nothing changes, and the old list stays current. Otherwise m_nCurList
// is set first, because FollowRows and ReportTop find their list through it.
void CCallLogPage::SelectList(int nList) {
    if (!GetCtrl(LogList(nList))) return;
    m_nCurList = nList;
    // The selector of the list shown is the one not offered, as the tab of
    // the page shown is.
    for (int k = 1; k <= kCallLists; ++k) {
        kvtpage::ShowCtrl(*this, LogList(k), k == nList);
        kvtpage::EnableCtrl(*this, kSelector1 + static_cast<UINT>(k - 1), k != nList);
    }
    BindScrollBar(kLogScrollBar, LogList(nList));
    FollowRows();
    SayEmpty(false);  // until its count comes
    // List 2 asks with the code two above LISTCOUNT0, and OnKVTCarBTInfo takes the same distance
    // to find the list again.
    RequestInfo(WPARAM_CARBTNEW_LISTCOUNT0 + static_cast<UINT>(nList));
    ReportTop();
}

void CCallLogPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (uID >= kSelector1 && uID < kSelector1 + kCallLists) SelectList(static_cast<int>(uID - kSelector1) + 1);
    else if (uID == kLogPageUp || uID == kLogPageDown) StepPage(uID == kLogPageDown);
}

// Day 3, month 5, 14:07 gives "3rd May. 14:07". Days 11, 12 and 13 keep "th" although they end in
// 1, 2 and 3, while 21 becomes "21st".
std::u16string CCallLogPage::FormatCallDate(const CARBTLISTITEM& item) {
    const int nDay = item.byDay;
    const WCHAR* lpszSuffix = u"th";
    if (nDay % 10 == 1 && nDay != 11) lpszSuffix = u"st";
    else if (nDay % 10 == 2 && nDay != 12) lpszSuffix = u"nd";
    else if (nDay % 10 == 3 && nDay != 13) lpszSuffix = u"rd";
    // A month outside 1 to 12 is left blank, which also keeps the table from being read out of its
    // bounds.
    const WCHAR* lpszMonth = item.byMonth >= 1 && item.byMonth <= 12 ? kMonths[item.byMonth - 1] : u"";
    // Minute 0 with some seconds is shown as minute 1: 09:00:30 becomes 09:01, while 09:05:30
    // stays 09:05.
    const int nMinute = item.byMinute == 0 && item.bySecond != 0 ? 1 : item.byMinute;
    CKVTString text;
    text.Format(u"%d%s %s %02d:%02d", nDay, lpszSuffix, lpszMonth, item.byHour, nMinute);
    return text.GetBuffer();
}

// Row codes and count codes are numbered differently: LISTITEM2 to 4 and LISTCOUNT1 to 3 both
// stand for lists 1 to 3. So LISTITEM3 and LISTCOUNT2 both lead to control 22969.
LRESULT CCallLogPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    if (uCode >= WPARAM_CARBTNEW_LISTITEM2 && uCode <= WPARAM_CARBTNEW_LISTITEM4) {
        if (!lValue) return 0;
        const auto& item = *reinterpret_cast<const CARBTLISTITEM*>(lValue);
        const UINT uList = LogList(static_cast<int>(uCode - WPARAM_CARBTNEW_LISTITEM2) + 1);
        const std::u16string date = FormatCallDate(item);
        if (ShowRow(uList, item, &date)) kvtpage::SendCtrlCmd(*this, uList, LSTCMD_SETDATA, static_cast<WPARAM>(item.nRow), 0);
        return 0;
    }
    if (uCode >= WPARAM_CARBTNEW_LISTCOUNT1 && uCode <= WPARAM_CARBTNEW_LISTCOUNT3) {
        ResizeList(LogList(static_cast<int>(uCode - WPARAM_CARBTNEW_LISTCOUNT0)), lValue);
    }
    return 0;
}
