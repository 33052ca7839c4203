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

// A control's place on the page: x, y, width, height.
struct Place {
    int x, y, w, h;
};

// The strip of keys along the top of the disc, virtual disc and media player
// pages: right under the status bar's top strip (y 0-65), above the pages'
// panels (from y 112).
constexpr int kStripTop = 65, kStripHeight = 47;
// A cover that takes the page's touches behind a dialogue: from the top
// strip down to the shortcut row (y 414), leaving the status bar live.
constexpr int kCoverHeight = 349;

// The column of six keys down the left of the DVD page (its function keys)
// and the virtual disc's pages (the discs), between the status bar's top
// strip and its shortcut row (y 414): its panel, the keys top to bottom and
// the lines between them.
constexpr Place kColumnPanel = {0, 65, 171, 349};
constexpr Place kColumnKeys[] = {{0, 65, 137, 54},  {0, 123, 150, 54}, {16, 181, 139, 54},
                                 {20, 239, 135, 54}, {0, 297, 153, 54}, {0, 355, 142, 54}};
constexpr Place kColumnLines[] = {{0, 119, 143, 4}, {21, 177, 134, 4}, {23, 235, 136, 4}, {11, 293, 149, 4},
                                  {0, 351, 147, 4}};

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
