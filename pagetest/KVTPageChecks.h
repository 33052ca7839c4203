// Small checks page tests share: a control's place and size, a list's rows,
// and screen colours compared as 16-bit pixels keep them.
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"

// The control's x, y, width and height in the parent window; zeros for none.
inline std::vector<LONG> CtrlXYWH(IKVTCtrlBase* pCtrl) {
    RECT rc = {};
    if (pCtrl) pCtrl->GetWindowRect(&rc);
    return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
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
