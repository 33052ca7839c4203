// The sub-page factory of the vehicle plug-in: one table of the sub-page ids
// with the class each makes and the menu button its page highlights, and the
// makers the pages' files register. An id without a registered maker makes
// no page, as 24 (the menu is still shown).
//
// A sub page's file registers its class, the id the table gives it:
//
//   KVT_CANBUS_SUBPAGE(2, CKVTAirCtrlSetPage)
#pragma once

#include <new>

#include "VehicleSetupPlus.h"

namespace canbus {

// The first and last sub-page ids with a page; sub page 24 has none.
constexpr UINT kFirstSubPage = 2;
constexpr UINT kLastSubPage = 40;
// The function bitmap's bit of a sub page is its id less 2.
constexpr UINT kFuncBitOffset = 2;

using SubPageMaker = CKVTCanBusBassPage* (*)();

struct SubPageRow {
    UINT uSubPageID;
    const char* lpszClass;  // the page class the id makes
    UINT uMenuBtn;          // the menu button its page highlights
};

// The row of a sub-page id (2-40 but 24), or null.
const SubPageRow* FindSubPage(UINT uSubPageID);
// The menu button of a sub page; 0 for an id without a page.
UINT MenuButtonOf(UINT uSubPageID);
// Registers the maker of a sub page of the table (a repeat replaces it);
// false for an id the table does not have.
bool RegisterSubPage(UINT uSubPageID, SubPageMaker make);
// A new page of the id with its m_uSubPageID set; null when the id has no
// registered maker or the page cannot be made.
CKVTCanBusBassPage* MakeSubPage(UINT uSubPageID);

template <class Page>
CKVTCanBusBassPage* Make() {
    return new (std::nothrow) Page;
}

}  // namespace canbus

#define KVT_CANBUS_SUBPAGE(id, Page) \
    static const bool s_registered##Page = canbus::RegisterSubPage((id), &canbus::Make<Page>);
