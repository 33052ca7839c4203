/*
 * Keeps a copy of the parser's speed dial table and shows one page of it, starting at
 * m_nFirstIndex. Reports enter through WindowProc under the page lock; a table goes on to
 * TakeTable, which counts the rows and has ShowBtnInfo draw them. Presses go the other way:
 * OnCommand turns a row's button into a table index and sends it, and a deleted entry stays in the
 * copy until a new table arrives. ShowBtnInfo and ShowContactDialog both end in CoverRows, because
 * the dialog lies over the rows.
 */
#include "SpeedDialPage.h"

#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTMessages.h"

using namespace handsfree;

namespace {

const WCHAR kLayout[] = u"SpeedDialPage.Xml";
const WCHAR kCarPhoneTexts[] = u"CarPhoneView.lng";
const int kDialogText = 23;  // of kCarPhoneTexts
const int kEmptyText = 40;   // of BT_LANGUAGE

constexpr int kRows = 8;
// The four groups of row controls are eight ids each and follow one another directly up to the
// dialog at 23136, so kRows cannot grow without renumbering.
enum : UINT {
    kNameButton = 23104,  // + row
    kNumberLabel = 23112,
    kRowExtra = 23120,
    kEditButton = 23128,
    kDialogFirst = 23136,
    kDialogClose = 23137,
    kDialogLabel = 23138,
    kDialogDelete = 23139,
    kDialogEntry = 23140,  // the entry the dialog deletes
    kDialogLast = 23151,
    kPageUp = 23152,
    kPageDown = 23153,
    kPageSlider = 23154,
    kEmptyNotice = 23155,
    kHasEntries = 23156,
    kLastCtrl = 23157,
};

// An entry with a number but no name counts as filled.
bool IsEmpty(const SPEEDDIALENTRY& entry) { return !entry.szName[0] && !entry.szNumber[0]; }

bool InRow(UINT uID, UINT uFirst) { return uID >= uFirst && uID < uFirst + kRows; }

}  // namespace

CSpeedDialPage::CSpeedDialPage() { SetXMLPath(kLayout); }

BOOL CSpeedDialPage::InitPage() {
    CBluetoothPage::InitPage();
    // Cleared first, so that a repeated call does not note the same ids twice.
    m_vecCtrlIds.clear();
    for (UINT uID = kNameButton; uID <= kLastCtrl; ++uID)
        if (GetCtrl(uID)) m_vecCtrlIds.push_back(uID);
    return TRUE;
}

// Calls CKVTPage directly, so nothing the classes between add to ShowPage is run.
BOOL CSpeedDialPage::ShowPage(BOOL bShow) { return CKVTPage::ShowPage(bShow); }

BOOL CSpeedDialPage::InitLanguage() {
    CBluetoothPage::InitLanguage();
    kvtpage::SetCtrlLanguageText(*this, kDialogLabel, kDialogText, kCarPhoneTexts);
    kvtpage::SetCtrlLanguageText(*this, kEmptyNotice, kEmptyText, BT_LANGUAGE);
    return TRUE;
}

void CSpeedDialPage::InqInfo() {
    CBluetoothPage::InqInfo();
    SetCurrentTab(kTabSpeedDial);
    ShowTopButtons(SW_HIDE, 0);
    m_nFirstIndex = 0;
    ShowContactDialog(FALSE);
    // Must be cleared before the list is requested below, as WindowProc drops reports while it is
    // set.
    m_bClosing = FALSE;
    kvtpage::WithCtrl(*this, kPageSlider, [](IKVTCtrlBase& c) {
        // Sixteen entries at eight a page give the positions 0 and 1. The slider is disabled and
        // only shows the page; ShowBtnInfo sets it to m_nFirstIndex / kRows.
        c.BaseMsgEx(SLDCMD_SETRANGE, 0, 1);
        c.EnableWindow(FALSE);
        c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        c.BaseMsgEx(SLDCMD_LISTONRELEASE, 0, 0);
    });
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_SPEEDDIALLIST);
    kvtpage::EnableCtrl(*this, kDialogFirst, true);
    kvtpage::ShowCtrl(*this, kLevelA, false);
    kvtpage::ShowCtrl(*this, kLevelB, false);
    kvtpage::EnableCtrl(*this, kEmptyNotice, false);
    CBluetoothPage::InqInfo();
}

void CSpeedDialPage::SendEntryCmd(UINT uCode, int nIndex) {
    if (m_bluetooth && nIndex >= 0 && nIndex < SPEEDDIAL_ENTRIES)
        m_bluetooth->SendCmdEx(WM_KVTBLUETOOTHINFO, uCode, static_cast<LPARAM>(nIndex));
}

// Row buttons count from the page shown: with m_nFirstIndex at 8, name button 23106 means entry 8
// + 2 = 10.
void CSpeedDialPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (InRow(uID, kNameButton)) {
        m_nDialIndex = m_nFirstIndex + static_cast<int>(uID - kNameButton);
        SendEntryCmd(WPARAM_BT_SPEEDDIALCALL, m_nDialIndex);
    } else if (InRow(uID, kEditButton)) {
        m_nSelIndex = m_nFirstIndex + static_cast<int>(uID - kEditButton);
        if (m_nSelIndex < SPEEDDIAL_ENTRIES) {
            const SPEEDDIALENTRY& entry = m_arSpeedDial[m_nSelIndex];
            const std::u16string name = ReadBoundedField(entry.szName);
            kvtpage::SetCtrlWindowText(*this, kDialogEntry,
                                       (name.empty() ? ReadBoundedField(entry.szNumber) : name).c_str());
        }
        ShowContactDialog(TRUE);
    } else if (uID == kDialogDelete) {
        if (m_nSelIndex >= 0 && m_nSelIndex < SPEEDDIAL_ENTRIES && !IsEmpty(m_arSpeedDial[m_nSelIndex]))
            SendEntryCmd(WPARAM_BT_SPEEDDIALDEL, m_nSelIndex);
        // Forgotten once used, so that another press on delete sends nothing until an edit button
        // selects an entry again.
        m_nSelIndex = -1;
        ShowContactDialog(FALSE);
    } else if (uID == kDialogClose) {
        m_nSelIndex = -1;
        ShowContactDialog(FALSE);
    } else if (uID == kPageUp) {
        if (m_nFirstIndex - kRows >= 0) ShowBtnInfo(m_nFirstIndex - kRows);
    } else if (uID == kPageDown) {
        // With 9 entries, page down from 0 goes to 8, since 8 < 9; from there 16 < 9 fails and the
        // press is ignored.
        if (m_nFirstIndex + kRows < m_nEntryCount) ShowBtnInfo(m_nFirstIndex + kRows);
    }
}

LRESULT CSpeedDialPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_KVTBLUETOOTHINFO) return 1;
    CKVTAutoLock lock(&m_csPage);
    // Tested with the lock held, so a report that waited for the lock while the page began to
    // close is dropped too.
    if (m_bClosing) return 0;
    OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CSpeedDialPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    if (uCode == WPARAM_BT_SPEEDDIALLIST && lValue)
        TakeTable(*reinterpret_cast<const SPEEDDIALTABLE*>(lValue));
    if (uCode == WPARAM_BT_STATE) {
        // The rows call only with a phone connected and no call held.
        CBluetoothPage::OnBluetoothInfo(uCode, lValue);
        // Follows the base's handling because ShowBtnInfo enables the name buttons by s_nBtState.
        // Passing m_nFirstIndex keeps the page being viewed.
        ShowBtnInfo(m_nFirstIndex);
    }
    return 0;
}

void CSpeedDialPage::TakeTable(const SPEEDDIALTABLE& table) {
    m_covered.Cover(*this, false, nullptr, {});  // rows and paging shown as the table says
    m_nEntryCount = 0;
    // The count is the last filled position plus one, not the number of filled entries: with only
    // 0, 1 and 9 filled it is 10, and paging is shown because 10 > 8. Entries are copied, so later
    // redraws do not need the report's memory.
    for (int i = 0; i < SPEEDDIAL_ENTRIES; ++i) {
        m_arSpeedDial[i] = table.entries[i];
        if (!IsEmpty(m_arSpeedDial[i])) m_nEntryCount = i + 1;  // empty entries before it get rows too
    }
    kvtpage::ShowCtrl(*this, kEmptyNotice, m_nEntryCount == 0);
    kvtpage::ShowCtrl(*this, kHasEntries, m_nEntryCount != 0);
    for (UINT uID : {kPageDown, kPageUp, kPageSlider}) kvtpage::ShowCtrl(*this, uID, m_nEntryCount > kRows);
    ShowBtnInfo(m_nFirstIndex);
}

// Lifts the cover before changing the rows and lets CoverRows lay it again over the new ones. If
// the table shrank from 10 rows to 8 while the page began at 8, the view returns to 0.
void CSpeedDialPage::ShowBtnInfo(int nFirst) {
    m_covered.Cover(*this, false, nullptr, {});
    m_nFirstIndex = nFirst < m_nEntryCount ? nFirst : 0;
    // All eight rows are hidden first, so those past the last entry stay hidden: with 10 rows, the
    // second page shows two.
    for (UINT k = 0; k < kRows; ++k)
        for (UINT uFirst : {kNameButton, kNumberLabel, kEditButton}) kvtpage::ShowCtrl(*this, uFirst + k, false);
    kvtpage::SendCtrlCmd(*this, kPageSlider, SLDCMD_SETPOS, static_cast<WPARAM>(m_nFirstIndex / kRows));
    for (int i = m_nFirstIndex; i < m_nFirstIndex + kRows && i < m_nEntryCount; ++i) {
        const UINT k = static_cast<UINT>(i - m_nFirstIndex);
        const SPEEDDIALENTRY& entry = m_arSpeedDial[i];
        const bool bFilled = !IsEmpty(entry);
        kvtpage::WithCtrl(*this, kNameButton + k, [&](IKVTCtrlBase& c) {
            c.SetWindowText(ReadBoundedField(entry.szName).c_str());
            c.EnableWindow(bFilled && s_nBtState == kConnected);
            c.ShowWindow(SW_SHOW);
        });
        kvtpage::WithCtrl(*this, kNumberLabel + k, [&](IKVTCtrlBase& c) {
            c.SetWindowText(ReadBoundedField(entry.szNumber).c_str());
            c.ShowWindow(SW_SHOW);
        });
        kvtpage::ShowCtrl(*this, kEditButton + k, bFilled);  // an empty entry has nothing to delete
    }
    CoverRows();
}

void CSpeedDialPage::ShowContactDialog(BOOL bShow) {
    for (UINT uID = kDialogFirst; uID <= kDialogLast; ++uID)
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.ShowWindow(bShow ? SW_SHOWNORMAL : SW_HIDE); });
    // Set before CoverRows, which reads it to decide between hiding and showing.
    m_bDialogOpen = bShow;
    CoverRows();
}

// Both ends of a pair are included, hence kRows - 1: the name buttons run from 23104 to 23111.
void CSpeedDialPage::CoverRows() {
    m_covered.Cover(*this, m_bDialogOpen, GetCtrl(kDialogFirst),
                    {{kNameButton, kNameButton + kRows - 1},
                     {kNumberLabel, kNumberLabel + kRows - 1},
                     {kRowExtra, kRowExtra + kRows - 1},
                     {kEditButton, kEditButton + kRows - 1},
                     {kPageUp, kPageSlider}});
}

// Goes by id alone, heeding neither the entries nor an open dialog. A later ShowBtnInfo sets three
// of the groups by the table again, but leaves kRowExtra as it is.
void CSpeedDialPage::ShowBtn(BOOL bShow) {
    for (UINT k = 0; k < kRows; ++k)
        for (UINT uFirst : {kNameButton, kNumberLabel, kRowExtra, kEditButton})
            kvtpage::ShowCtrl(*this, uFirst + k, bShow);
}

// A report already in flight ends before the lock is taken; none starts after.
void CSpeedDialPage::DeleteSelfCtrl() {
    // Stays set until InqInfo clears it.
    m_bClosing = TRUE;
    CBluetoothPage::DeleteSelfCtrl();
}
