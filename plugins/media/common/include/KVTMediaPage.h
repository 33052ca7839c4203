// The page methods the disc, media player and TV pages share: each page class
// carries its own exported method of the same name that calls these.
//
//   void CKVTDVDView::ShowItemBk(int row, int show) { kvtmedia::ShowItemBk(*this, row, show); }
//   CKVTString CKVTDVDView::CheckTheTime(DVDTIME t) { return kvtmedia::CheckTheTime(t, u"--:--:--"); }
#pragma once

#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTString.h"

namespace kvtmedia {

// Control ids of the media pages' list.
constexpr UINT kListCtrl = 847;      // the six-row list
constexpr UINT kRowBkFirst = 883;    // backgrounds of rows 0-5: 883-888
constexpr int kListRows = 6;

// Sets the control's text; nothing for a null control or text. A text is
// read to its NUL and at most 1024 characters.
void SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText);

// "%02d:%02d:%02d" while hours, minutes and seconds are each below 60 (a
// negative one passes and is shown as it is); else the page's fallback.
CKVTString CheckTheTime(int nHour, int nMinute, int nSecond, const WCHAR* lpszFallback);
// The same for a time record (DVDTIME, ARMTIME).
template <class Time>
CKVTString CheckTheTime(const Time& time, const WCHAR* lpszFallback) {
    return CheckTheTime(time.nHour, time.nMinute, time.nSecond, lpszFallback);
}

// ShowWindow(nShow) for the background of row 0-5, or of every row for -1;
// any other row changes nothing. A missing background is skipped.
void ShowItemBk(CKVTPage& page, int nRow, int nShow);

// Empties the list (847, or the page's own) and shows every row background;
// nothing without the list.
void ClearList(CKVTPage& page, UINT uListID = kListCtrl);

// The list of files with the entry played marked: one column as wide as the
// list, text on one line, the marked row's icon blinking, no touch scrolling.
void InitPlayList(CKVTPage& page, UINT uListID);

// Key uKey pressed and released to the host (IKVTCommNew's OnKeyDown, then
// OnKeyUp); nothing when the page has no IKVTCommNew.
void ClickHostKey(CKVTPage& page, UINT uKey);

// Collects the logo controls 855, 851, 852, 853 and 854 that exist, in that
// order, into vtLogos (emptied first) and hides them, then hides the play
// state pictures 896, 898 and 897.
void InitDVDLogo(CKVTPage& page, std::vector<IKVTCtrlBase*>& vtLogos);

}  // namespace kvtmedia
