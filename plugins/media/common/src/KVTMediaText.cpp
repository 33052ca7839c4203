#include "KVTMediaText.h"

#include <algorithm>

namespace kvtmedia {

namespace {

// At most limit characters of text, to its NUL.
std::u16string Bounded(const WCHAR* text, size_t limit) {
    if (!text) return std::u16string();
    size_t length = 0;
    while (length < limit && text[length]) ++length;
    return std::u16string(text, length);
}

int Clamp(int count, int most) { return std::min(std::max(count, 0), most); }

}  // namespace

std::u16string PointerText(const WCHAR* lpszText) { return Bounded(lpszText, kMaxPointerText); }

std::u16string TrackRowText(const DVDVIRTTRACKROW& row) {
    if (row.nLength < 0) return std::u16string();
    size_t length = static_cast<size_t>(row.nLength);
    if (row.nCapacity < DVDVIRT_ROW_INLINE)
        return Bounded(row.text.szInline, std::min<size_t>(length, DVDVIRT_ROW_INLINE - 1));
    return Bounded(row.text.pszText, std::min(length, kMaxPointerText));
}

int ArmListRowCount(const ARMLISTPAGE& page) { return Clamp(page.nCount, ARM_LIST_ROWS); }

int IpodMenuCount(const IPODMENU& menu) { return Clamp(menu.nCount, IPOD_MENU_TEXTS); }

}  // namespace kvtmedia
