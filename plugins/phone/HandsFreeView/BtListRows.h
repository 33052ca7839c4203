// What the phonebook and call log pages share: the two-column rows of their
// list controls (column 0 the caller's name or number, column 1 the number),
// dialling and adding to the speed dial from the selected row, and the tip
// box that shows the speed-dial result.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTListValues.h"
#include "KVTPage.h"

namespace btlist {

// A cell holds at most kCellChars - 1 characters.
constexpr size_t kCellChars = 260;

// The phone lists' text colours: a row's, a selected row's and a focused
// one's (white: they stand out from the blue bar), a spare.
extern const std::vector<COLORREF> kListColours;

// A text as a cell holds it.
std::u16string CellText(std::u16string text);
// Copies text into a fixed field, cut to fit with its terminator.
template <size_t N>
void CopyField(WCHAR (&field)[N], const std::u16string& text) {
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

using kvtphone::RowCount;
// The selected row, -1 for none.
int SelectedRow(IKVTCtrlBase& list);
void ClearRows(IKVTCtrlBase& list);
// The text of a cell ("" for none).
std::u16string ReadCell(IKVTCtrlBase& list, int nRow, int nColumn);
void SetCell(IKVTCtrlBase& list, int nRow, int nColumn, const std::u16string& text);
// A row of key and number appended.
void AppendRow(IKVTCtrlBase& list, const std::u16string& key, const std::u16string& number);
// Two columns of the width, text from the left on one line; the list hidden,
// with the row text colours.
void AddColumns(CKVTPage& page, UINT uListID, int nWidth);

// The key a row is listed by: the name, or the number when it is empty.
std::u16string KeyOf(const std::u16string& name, const std::u16string& number);
// A parser row entered by its index: an index past the rows appends the row
// (key and number), one within overwrites row index - 1 (the name, even
// empty, and the number); index 0 changes nothing.
void EnterRow(IKVTCtrlBase& list, const BtListItem& item);

// The number of the selected row dialled (SendCmdEx(1, number, uSubPage));
// nothing without a selected row.
void DialSelected(IBluetooth& bluetooth, IKVTCtrlBase& list, UINT uSubPage);
// The selected row handed to the parser as a speed-dial entry, each text cut
// to fit with its terminator; nothing without a selected row.
void AddSelectedToSpeedDial(IBluetooth& bluetooth, IKVTCtrlBase& list);

// The arrows and slider of a list shown while it has rows to scroll,
// hidden while it is empty: an empty list offers nothing to page through.
void ScrollFollowsRows(CKVTPage& page, bool bRows, std::initializer_list<UINT> scrollIds);

// The list's slider released by the user (WM_VSCROLL, thumb position, of
// uSliderID): a key 0 pressed and released to the host.
void KeyOnSliderRelease(IKVTCommNew* pComm, WPARAM wParam, UINT uSliderID);

// The tip box of the speed-dial result: WPARAM_BT_SPEEDDIALADD shows it with
// the result's text (0 added, 1 full, 2 already there; another keeps the
// text it had); a 500 ms tick that finds it shown counts, and the sixth
// hides it; one that finds it hidden starts the count anew.
class CSpeedDialTip {
public:
    explicit CSpeedDialTip(UINT uID) : m_uID(uID) {}
    void ShowResult(CKVTPage& page, int nResult);
    // Shown with the text of "BluetoothPage.lng".
    void ShowText(CKVTPage& page, int nText);
    void Tick(CKVTPage& page);

private:
    UINT m_uID;
    int m_nTicks = 0;
};

}  // namespace btlist
