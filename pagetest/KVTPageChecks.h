// Small checks page tests share: a control's place and size, and screen
// colours compared as 16-bit pixels keep them.
#pragma once

#include <cstdlib>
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
