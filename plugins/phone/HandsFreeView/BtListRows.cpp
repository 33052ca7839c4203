/*
 * Reads and writes the rows of list controls through BaseMsgEx commands, and shows the speed-dial
 * tip. EnterRow places a parser row by its index through AppendRow or SetCell; DialSelected and
 * AddSelectedToSpeedDial go the other way, reading the selected row with ReadCell and handing its
 * text to IBluetooth. Row numbers in the control start at 0, the parser's at 1. The only state
 * that changes between calls here is the tick count of CSpeedDialTip.
 */
#include "BtListRows.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "HandsFreeView.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTListItem.h"

namespace btlist {

namespace {

const int kAddedText = 37, kFullText = 36, kExistsText = 38;
const int kTipTicksShown = 6;

}  // namespace

const std::vector<COLORREF> kListColours = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF9500};

std::u16string CellText(std::u16string text) {
    // A text of 260 characters is cut to 259, leaving room for the terminator.
    if (text.size() >= kCellChars) text.resize(kCellChars - 1);
    return text;
}

int SelectedRow(IKVTCtrlBase& list) { return kvtphone::ListValue(list, LSTCMD_GETSEL, -1); }

void ClearRows(IKVTCtrlBase& list) { list.BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0); }

void SetCell(IKVTCtrlBase& list, int nRow, int nColumn, const std::u16string& text) {
    CKVTListItem item(nRow, nColumn, CellText(text).c_str());
    item.nData = 0;
    list.BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
}

void AppendRow(IKVTCtrlBase& list, const std::u16string& key, const std::u16string& number) {
    CKVTListItem item(-1, 0, CellText(key).c_str());
    item.nData = 0;
    list.BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    // The add command carries only column 0, so the number goes into the last row afterwards: with
    // 3 rows before, the count is now 4 and the new row is 3.
    SetCell(list, RowCount(list) - 1, 1, number);
}

std::u16string ReadCell(IKVTCtrlBase& list, int nRow, int nColumn) {
    CKVTListItem item;
    item.nRow = nRow;
    item.nColumn = nColumn;
    list.BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    return ReadBoundedText(item.pszText, kCellChars);
}

void AddColumns(CKVTPage& page, UINT uListID, int nWidth) {
    kvtpage::WithCtrl(page, uListID, [&](IKVTCtrlBase& c) {
        for (int i = 0; i < 2; ++i) {
            KVTLISTCOLUMN column{0, nWidth, KVT_TEXT_LEFT};
            c.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        }
        c.ShowWindow(SW_HIDE);
        c.SetTextColor(kListColours);
    });
}

std::u16string KeyOf(const std::u16string& name, const std::u16string& number) {
    return name.empty() ? number : name;
}

void EnterRow(IKVTCtrlBase& list, const BtListItem& item) {
    const std::u16string name = ReadBoundedField(item.m_szName);
    const std::u16string number = ReadBoundedField(item.m_szNumber);
    // With 2 rows, index 3 appends and index 2 rewrites row 1. The comparison is unsigned, so
    // index 0 is never past the end and passes both branches by.
    if (static_cast<uint32_t>(RowCount(list)) < item.m_uIndex) {
        AppendRow(list, KeyOf(name, number), number);
    } else if (item.m_uIndex >= 1) {
        const int nRow = static_cast<int>(item.m_uIndex - 1);
        SetCell(list, nRow, 0, name);
        SetCell(list, nRow, 1, number);
    }
}

void DialSelected(IBluetooth& bluetooth, IKVTCtrlBase& list, UINT uSubPage) {
    const int nRow = SelectedRow(list);
    if (nRow < 0) return;  // no row chosen: nothing to dial
    // The command gets a pointer into this string, which lives until SendCmdEx has returned.
    const std::u16string number = ReadCell(list, nRow, 1);
    bluetooth.SendCmdEx(1, reinterpret_cast<WPARAM>(number.c_str()), uSubPage);
}

void AddSelectedToSpeedDial(IBluetooth& bluetooth, IKVTCtrlBase& list) {
    const int nRow = SelectedRow(list);
    if (nRow < 0) return;
    SPEEDDIALENTRY entry;
    CopyField(entry.szName, ReadCell(list, nRow, 0));
    CopyField(entry.szNumber, ReadCell(list, nRow, 1));
    bluetooth.SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, reinterpret_cast<LPARAM>(&entry));
}

void ScrollFollowsRows(CKVTPage& page, bool bRows, std::initializer_list<UINT> scrollIds) {
    for (UINT uID : scrollIds) kvtpage::ShowCtrl(page, uID, bRows);
}

void KeyOnSliderRelease(IKVTCommNew* pComm, WPARAM wParam, UINT uSliderID) {
    // The scroll code is taken from the low byte alone, and the high word carries the slider's id.
    if ((wParam & 0xFF) != SB_THUMBPOSITION || HIWORD(wParam) != uSliderID || !pComm) return;
    pComm->OnKeyDown(0);
    pComm->OnKeyUp(0);
}

void CSpeedDialTip::ShowResult(CKVTPage& page, int nResult) {
    const int kTexts[] = {kAddedText, kFullText, kExistsText};
    if (nResult >= 0 && nResult < static_cast<int>(std::size(kTexts))) ShowText(page, kTexts[nResult]);
    else kvtpage::ShowCtrl(page, m_uID, true);  // with the text it had
}

void CSpeedDialTip::ShowText(CKVTPage& page, int nText) {
    IKVTCtrlBase* pTip = page.GetCtrl(m_uID);
    if (!pTip) return;
    pTip->ShowWindow(SW_SHOW);
    pTip->SetWindowText(page.GetLanguageFileText(BT_LANGUAGE, nText).c_str());
}

void CSpeedDialTip::Tick(CKVTPage& page) {
    IKVTCtrlBase* pTip = page.GetCtrl(m_uID);
    if (!pTip) return;
    // Counting from 0, the sixth tick of 500 ms comes 2.5 to 3 seconds after the box appears.
    // Hiding leaves the count as it is; a later tick that finds the box hidden resets it.
    if (!pTip->IsWindowVisible()) m_nTicks = 0;
    else if (++m_nTicks >= kTipTicksShown) pTip->ShowWindow(SW_HIDE);
}

}  // namespace btlist
