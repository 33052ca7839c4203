// Turning colours around the colour wheel.
#pragma once

#include <cstdint>

#include "plat/Types.h"

namespace kskin {

// The colour with its hue turned by hue degrees (any integer; 0 and whole
// turns leave it unchanged), saturation and value kept.
COLORREF TurnHue(COLORREF colour, int hue);

// The same for every RGB555 pixel value: a table of 32768 values, made once
// per angle. A value whose colour does not change maps to itself.
const uint16_t* HueTable(int hue);

}  // namespace kskin
