/*
 * Every count or length a parser sends is limited before it is used to read anything.
 */
#include "KVTMediaText.h"

#include <algorithm>

namespace kvtmedia {

namespace {

int Clamp(int count, int most) { return std::min(std::max(count, 0), most); }

}  // namespace

std::u16string PointerText(const WCHAR* lpszText) { return ReadBoundedText(lpszText, kMaxPointerText); }

std::u16string TrackRowText(const DVDVIRTTRACKROW& row) {
    // Must precede the cast, which would turn -1 into a huge size.
    if (row.nLength < 0) return std::u16string();
    size_t length = static_cast<size_t>(row.nLength);
    // The capacity decides which member of text is read.
    if (row.nCapacity < DVDVIRT_ROW_INLINE)
        return ReadBoundedText(row.text.szInline, std::min<size_t>(length, DVDVIRT_ROW_INLINE - 1));
    return ReadBoundedText(row.text.pszText, std::min(length, kMaxPointerText));
}

int ArmListRowCount(const ARMLISTPAGE& page) { return Clamp(page.nCount, ARM_LIST_ROWS); }

int IpodMenuCount(const IPODMENU& menu) { return Clamp(menu.nCount, IPOD_MENU_TEXTS); }

}  // namespace kvtmedia
