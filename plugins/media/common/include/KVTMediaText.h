// Reading what the media parsers send, bounded: a text to its NUL and never
// past its array (names inside a record) or beyond 1024 characters (texts by
// pointer); row and number counts never beyond what the record holds.
#pragma once

#include <string>

#include "KVTArmPlayParser.h"
#include "KVTBoundedText.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"

namespace kvtmedia {

// The most characters read through a text pointer (the foundation's bounded
// reader, ReadBoundedText).
constexpr size_t kMaxPointerText = KVT_TEXT_MAX;

// A text inside a record: to its NUL, at most N characters.
template <size_t N>
std::u16string ArrayText(const WCHAR (&text)[N]) {
    size_t length = 0;
    while (length < N && text[length]) ++length;
    return std::u16string(text, length);
}

// A text by pointer: to its NUL, at most kMaxPointerText characters; empty
// for null.
std::u16string PointerText(const WCHAR* lpszText);

// A track row's text: inline (capacity below 8) at most 7 characters, by
// pointer at most kMaxPointerText, and never more than its length; empty
// for a null pointer or a negative length.
std::u16string TrackRowText(const DVDVIRTTRACKROW& row);

// The rows of a list page: its count, 0 when negative, at most ARM_LIST_ROWS.
int ArmListRowCount(const ARMLISTPAGE& page);
// The text numbers of a menu: its count, 0 when negative, at most
// IPOD_MENU_TEXTS.
int IpodMenuCount(const IPODMENU& menu);

}  // namespace kvtmedia
