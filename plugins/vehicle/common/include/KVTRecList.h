// The record-list fill of the vehicle pages that list active messages (the
// warning, state, car state and comfort electronics lists): message numbers
// in, a list control's rows synced to their texts. Rows that existed are
// overwritten in place (the list keeps its scroll position), surplus rows go
// from the end, missing ones are added.
//
//   const std::vector<int> numbers = kvtvehicle::CollectRecords(rec.byBitmap, 1);
//   kvtvehicle::FillRecList(*this, IDC_LIST, kvtvehicle::RecFileName(u"StateRec%d.lng", rec.byTableIndex), numbers);
#pragma once

#include <cstddef>
#include <vector>

#include "KVTPage.h"
#include "KVTString.h"

namespace kvtvehicle {

// The rows a message list holds at most; set bits after these are dropped.
constexpr size_t kMaxRecRows = 260;

// The numbers 8k + j of the set bits j (0 = least significant) of bitmap
// bytes k from uFirstByte on, ascending, at most kMaxRecRows of them.
std::vector<int> CollectRecords(const BYTE* pBitmap, size_t uBytes, size_t uFirstByte);
template <size_t N>
std::vector<int> CollectRecords(const BYTE (&bitmap)[N], size_t uFirstByte) {
    return CollectRecords(bitmap, N, uFirstByte);
}

// The language file of a table index: the pattern's "%d" formatted with it.
CKVTString RecFileName(LPCWSTR lpszPattern, int nTableIndex);

// Syncs list uList of the page with texts `numbers` of the language file, one
// row each in order. A page without the list writes nothing.
void FillRecList(CKVTPage& page, UINT uList, LPCWSTR lpszFile, const std::vector<int>& numbers);

// A message list made ready: one column across its client width (text
// format 36), the marked row's icon blinking off, the selected row's long
// text scrolling. A page without the list does nothing.
void SetUpRecList(CKVTPage& page, UINT uList);
// The scroll bar and the list bound to each other (the bar's BandList, the
// list's BandScrollBar); nothing when either is missing.
void BindRecScrollBar(CKVTPage& page, UINT uList, UINT uBar);
// A message list's scroll bar made ready: vertical, the list following it on
// release, commanded moves at once. A page without the bar does nothing.
void SetUpRecScrollBar(CKVTPage& page, UINT uBar);
// WM_VSCROLL's wParam: when the page's scroll bar uBar was dragged onto an
// end (code 4), host key 0 pressed and released; else nothing.
void OnRecScroll(CKVTPage& page, UINT uBar, WPARAM wParam);

}  // namespace kvtvehicle
