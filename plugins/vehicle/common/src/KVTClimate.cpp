#include "KVTClimate.h"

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

}  // namespace climate
