/*
 * Formats a time as clock text, in 24-hour form or with AM or PM in front.
 */
#include "KVTClockText.h"

#include "Platform.h"

namespace kvtpage {

std::u16string ClockText(int nHour, int nMinute, bool b24Hour, char16_t separator) {
    const char16_t sep[] = {separator, 0};
    if (b24Hour) return PlatFormat(u"%02d%s%02d", nHour, sep, nMinute);
    if (nHour < 0) return std::u16string();
    const char16_t* half = nHour >= 12 ? u"PM" : u"AM";
    // Hours 0 and 12 both show as 12: 0:05 gives "AM 12:05", 13:05 gives "PM 1:05".
    const int nShown = nHour % 12 == 0 ? 12 : nHour % 12;
    return PlatFormat(u"%s %d%s%02d", half, nShown, sep, nMinute);
}

}  // namespace kvtpage
