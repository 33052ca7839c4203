#include "KVTClimate.h"

#include "KVTCtrlHelpers.h"

namespace climate {

TempKind KindOf(float fValue, bool bHalved) {
    const float v = bHalved ? fValue * 2.0f : fValue;
    if (v < kLow) return TempKind::Number;
    if (v == kLow) return TempKind::Low;
    if (v == kHigh) return TempKind::High;
    if (v == kNoValue) return TempKind::None;
    return TempKind::Other;
}

LPCWSTR UnitSign(bool bFahrenheit) { return bFahrenheit ? u"\u2109" : u"\u2103"; }

void ShowOnly(CKVTPage& page) {
    // The level bars, the mode icon and its detail, the indicators and
    // AUTO's two icons.
    for (UINT uCtrl : {0xC15A, 0xC15F, 0xC159, 0xC15B, 0xC160, 0xC161, 0xC162, 0xC163, 0xC164, 0xC165, 0xC166, 0xC167})
        kvtpage::EnableCtrl(page, uCtrl, false);
}

}  // namespace climate
