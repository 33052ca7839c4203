// CKVTRect: the pages' rectangle value, laid out exactly as RECT so it goes
// wherever a RECT is expected. SetRectXYWH places a control in code.
#pragma once

#include <type_traits>

#include "plat/Types.h"

class CKVTRect : public RECT {
public:
    CKVTRect() : RECT{0, 0, 0, 0} {}
    CKVTRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CKVTRect(const RECT& rc) : RECT(rc) {}
};

static_assert(sizeof(CKVTRect) == sizeof(RECT) && std::is_standard_layout<CKVTRect>::value,
              "CKVTRect is laid out as RECT");

// Sets rc to left x, top y, right x + w, bottom y + h.
void SetRectXYWH(RECT* rc, int x, int y, int w, int h);
