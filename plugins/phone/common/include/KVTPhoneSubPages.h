// What the phone plug-ins' sub pages share: the creation table that makes a
// sub page from its id, and the split of the messages the root hands a sub
// page on.
#pragma once

#include <cstddef>
#include <new>

#include "KVTCtrlInterface.h"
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

// A sub page over its plug-in's base page class Base, splitting the messages
// the root hands it on: a command reaches OnCommand, then Base; a button
// state gets OnButtonState's answer (the root sends the keys); a refresh
// repaints this page alone, 0; every other message goes to Base.
template <class Base>
class CSubPage : public Base {
public:
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        switch (uMsg) {
        case WM_COMMAND:
            OnCommand(wParam);
            break;
        case WM_BTNSTATE:
            return OnButtonState(wParam, lParam);
        case WM_KVTPAGEREFRESH:
            CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
            return 0;
        default:
            break;
        }
        return Base::DefWindowProcW(uMsg, wParam, lParam);
    }

protected:
    // A released button's command (wParam as the host sends it).
    virtual void OnCommand(WPARAM) {}
    // A button's state: 0, the page takes it and sends no key.
    virtual LRESULT OnButtonState(WPARAM, LPARAM) { return 0; }
};

}  // namespace kvtphone
