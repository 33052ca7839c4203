/*
 * Turns a message bitmap into rows of a list control and wires that list to its scroll bar.
 * CollectRecords gives the numbers, and FillRecList looks each one up as a text in the language
 * file and syncs the rows. No state is kept here: the current row count is asked of the control on
 * each fill, and controls are looked up by id on each call.
 */
#include "KVTRecList.h"

#include "KVTCtrlInterface.h"
#include "KVTListItem.h"

namespace kvtvehicle {

namespace {
// DrawText's left, vertically centred, on one line (4 | 32).
constexpr int kRecTextFormat = 36;
// The scroll bar's notification code of a drag onto an end.
constexpr WPARAM kScrollOnEnd = 4;
}  // namespace

std::vector<int> CollectRecords(const BYTE* pBitmap, size_t uBytes, size_t uFirstByte) {
    std::vector<int> numbers;
    // The number counts from the start of the bitmap, not from uFirstByte: with bytes {0xFF, 0x05}
    // and uFirstByte 1 the result is 8 and 10.
    for (size_t k = uFirstByte; k < uBytes; ++k)
        for (int j = 0; j < 8; ++j) {
            if (!(pBitmap[k] >> j & 1)) continue;
            // Tested before the push, so exactly kMaxRecRows numbers fit and the next set bit ends
            // the scan.
            if (numbers.size() == kMaxRecRows) return numbers;
            numbers.push_back(static_cast<int>(8 * k) + j);
        }
    return numbers;
}

CKVTString RecFileName(LPCWSTR lpszPattern, int nTableIndex) {
    CKVTString name;
    name.Format(lpszPattern, nTableIndex);
    return name;
}

void FillRecList(CKVTPage& page, UINT uList, LPCWSTR lpszFile, const std::vector<int>& numbers) {
    IKVTCtrlBase* pList = page.GetCtrl(uList);
    if (!pList) return;
    int nCount = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    const int nRows = static_cast<int>(numbers.size());
    // Deleting from the end leaves the indexes of the other rows unchanged. Afterwards nCount is
    // at most nRows, which the choice between set and add below relies on: 5 rows and 3 numbers
    // delete rows 4 and 3.
    for (; nCount > nRows; --nCount) pList->BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(nCount - 1), 0);
    for (int i = 0; i < nRows; ++i) {
        CKVTString text;
        // The text goes in as an argument, not as the pattern, so a percent sign in it is not
        // taken for a format.
        text.Format(u"%s", page.GetLanguageFileText(lpszFile, numbers[static_cast<size_t>(i)]).c_str());
        CKVTListItem item;
        item.nRow = i;
        item.nColumn = 0;
        item.pszText = text.GetBuffer();
        item.nData = 0;
        // With 2 rows and 4 numbers, rows 0 and 1 are set and rows 2 and 3 added.
        pList->BaseMsgEx(i < nCount ? LSTCMD_SETITEM : LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item),
                         KVT_LISTITEM_SIZE);
        // The list copied the text; the string frees it, not the item.
        item.pszText = nullptr;
    }
}

void SetUpRecList(CKVTPage& page, UINT uList) {
    IKVTCtrlBase* pList = page.GetCtrl(uList);
    if (!pList) return;
    RECT rc = {};
    pList->GetClientRect(&rc);
    KVTLISTCOLUMN column{0, rc.right - rc.left, kRecTextFormat};
    pList->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    pList->BaseMsgEx(LSTCMD_BLINK, 0, 0);
    pList->BaseMsgEx(LSTCMD_MARQUEE, 1, 0);
}

void BindRecScrollBar(CKVTPage& page, UINT uList, UINT uBar) {
    IKVTCtrlBase* pList = page.GetCtrl(uList);
    IKVTCtrlBase* pBar = page.GetCtrl(uBar);
    if (!pList || !pBar) return;
    pBar->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
    pList->BaseMsgEx(LSTCMD_BINDSCROLLBAR, reinterpret_cast<WPARAM>(pBar), 0);
}

void SetUpRecScrollBar(CKVTPage& page, UINT uBar) {
    IKVTCtrlBase* pBar = page.GetCtrl(uBar);
    if (!pBar) return;
    pBar->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
    pBar->BaseMsgEx(SLDCMD_LISTONRELEASE, 1, 0);
    pBar->BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
    pBar->BaseMsgEx(SLDCMD_NOTHING, 0, 0);
}

void OnRecScroll(CKVTPage& page, UINT uBar, WPARAM wParam) {
    // The low byte carries the code and the high word the bar's id, so a bar 0xC172 gives
    // 0xC1720004 here.
    if ((wParam & 0xFF) != kScrollOnEnd || (wParam >> 16 & 0xFFFF) != uBar || !page.m_pIKVTCommNew) return;
    page.m_pIKVTCommNew->OnKeyDown(0);
    page.m_pIKVTCommNew->OnKeyUp(0);
}

}  // namespace kvtvehicle
