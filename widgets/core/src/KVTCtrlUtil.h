// Small helpers of the control classes: results saturated to an int, and
// skin images placed in a control's drawing.
#pragma once

#include <cmath>
#include <limits>

#include "KVTSkinManager.h"
#include "Platform.h"

// A floating-point result as an int: truncated, saturated, NaN as 0.
inline int SaturateInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline LONG RectWidth(const RECT& rc) { return rc.right - rc.left; }
inline LONG RectHeight(const RECT& rc) { return rc.bottom - rc.top; }
// rc (page coordinates) in the coordinates of a target whose origin is
// rcOrigin's top-left: the paint rectangle's, or the control's.
inline RECT RectIn(RECT rc, const RECT& rcOrigin) {
    OffsetRect(&rc, -rcOrigin.left, -rcOrigin.top);
    return rc;
}

// Whether a control's rectangle meets the area being painted.
inline bool MeetsPaint(const RECT& rcCtrl, const RECT& rcPaint) {
    RECT rc;
    return IntersectRect(&rc, &rcCtrl, &rcPaint) != FALSE;
}

inline SIZE ImageSize(IKVTImage* pImage) {
    SIZE sz{};
    if (pImage) pImage->GetSize(&sz);
    return sz;
}

// Draws an image at its own size, centred in rc (page coordinates), onto the
// target whose origin is the painted area's top-left. Nothing without an image.
inline void DrawCentred(IKVTImage* pImage, IKVTImage* pTarget, const RECT& rc, const RECT& rcPaint) {
    if (!pImage || !pTarget) return;
    const SIZE sz = ImageSize(pImage);
    const LONG x = rc.left + (RectWidth(rc) - sz.cx) / 2 - rcPaint.left;
    const LONG y = rc.top + (RectHeight(rc) - sz.cy) / 2 - rcPaint.top;
    RECT rcDest = {x, y, x + sz.cx, y + sz.cy};
    RECT rcSource = {0, 0, sz.cx, sz.cy};
    pImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
}
