// What the phone plug-ins' sub pages share: the creation table that makes a
// sub page from its id. (The split of the messages the root hands a sub page
// on is the page kit's CKVTSubPage.)
#pragma once

#include <cstddef>
#include <new>

#include "KVTPage.h"

namespace kvtphone {

// One row of a plug-in's creation table: a sub page id and how its page is
// made, as the plug-in's base page class.
template <class Base>
struct SubPageRow {
    UINT uID;
    Base* (*make)();
};

// A page of class Page made as the plug-in's base page class; null when it
// cannot be made.
template <class Base, class Page>
Base* MakePage() {
    return new (std::nothrow) Page();
}

// The row of a sub page id, or null.
template <class Base, size_t N>
const SubPageRow<Base>* FindSubPageRow(const SubPageRow<Base> (&rows)[N], UINT uID) {
    for (const SubPageRow<Base>& row : rows)
        if (row.uID == uID) return &row;
    return nullptr;
}

// The page of a sub page id made from its row, its sub-page id set; null for
// an id without a row or when it cannot be made.
template <class Base, size_t N>
Base* MakeSubPage(const SubPageRow<Base> (&rows)[N], UINT uID) {
    const SubPageRow<Base>* pRow = FindSubPageRow(rows, uID);
    Base* pPage = pRow ? pRow->make() : nullptr;
    if (pPage) pPage->m_uSubPageID = uID;
    return pPage;
}

// The root's tabs lie under its shown sub page's own, in the same places:
// each of the root's takes the state of the sub page's tab of its id, so that
// a touch the sub page's greyed current tab lets through finds the root's
// greyed too. With no sub page shown (or a tab the sub page lacks) the
// root's tab takes touches.
template <class Ids>
void GreyTabsAsSubPage(CKVTPage& root, CKVTPage* pSub, const Ids& tabIds) {
    for (UINT uID : tabIds) {
        IKVTCtrlBase* pTab = pSub ? pSub->GetCtrl(uID) : nullptr;
        if (IKVTCtrlBase* pRootTab = root.GetCtrl(uID)) pRootTab->EnableWindow(!pTab || pTab->IsWindowEnabled());
    }
}

}  // namespace kvtphone
