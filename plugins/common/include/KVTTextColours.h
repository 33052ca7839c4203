// The text colours the pages share, decided once here.
#pragma once

#include "Platform.h"

namespace kvtpage {

// The caption of a chosen entry: the key of the page shown, the chosen row,
// source or setting, the slot in use. A light orange (#FFA040), the unit's
// orange of the frames and marks of its chosen plates made light enough to
// read on them: above 3:1 on the mid blue of a chosen tab (#2A5B95), 5:1 on
// a dark grey key (#404040).
constexpr COLORREF kChosenText = RGB(0xFF, 0xA0, 0x40);

}  // namespace kvtpage
