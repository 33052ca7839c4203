// Small checks page tests share: whether a control is shown or enabled, its
// place and size, a list's rows, and screen colours compared as 16-bit pixels
// keep them. The control checks take the control; CKVTPageKit makes them by
// control id on its page.
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"

// Whether the control is there and shown.
inline bool Visible(IKVTCtrlBase* pCtrl) { return pCtrl && pCtrl->IsWindowVisible(); }
// Whether the control is there and enabled.
inline bool Enabled(IKVTCtrlBase* pCtrl) { return pCtrl && pCtrl->IsWindowEnabled(); }

// A control's rectangle in the parent window as x, y, width and height.
struct Box {
    LONG x, y, w, h;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const Box& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The control's rectangle; zeros for none.
inline Box BoxOf(IKVTCtrlBase* pCtrl) {
    RECT rc = {};
    if (pCtrl) pCtrl->GetWindowRect(&rc);
    return Box{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

// Whether two colours are within 8 of each other in every channel (a 16-bit
// pixel keeps five bits of each).
inline bool NearColour(COLORREF a, COLORREF b) {
    auto close = [](int p, int q) { return std::abs(p - q) <= 8; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// A list control's row as a test reads it: the text of column 0 and the
// row's value word.
struct ListRow {
    std::u16string text;
    int data;
    bool operator==(const ListRow& o) const { return text == o.text && data == o.data; }
};
std::ostream& operator<<(std::ostream& out, const ListRow& row);

// The list control's rows, top first; none for a missing list or one that
// gives no count.
std::vector<ListRow> ListRows(IKVTCtrlBase* pList);
