// The time of day as every clock of the unit shows it, in the clock form the
// unit reports (the 24-hour flag of its date and time record).
#pragma once

#include <string>

namespace kvtpage {

// 24-hour form: "14<sep>07". 12-hour form: "PM 2<sep>07" (the hour without
// a leading zero, 12 for noon and midnight: "AM 12<sep>05", "PM 12<sep>05").
// A negative hour gives an empty text.
std::u16string ClockText(int nHour, int nMinute, bool b24Hour, char16_t separator);

}  // namespace kvtpage
