// The climate controller's temperatures, as every vehicle page reads them: a
// temperature is a number, or one of the codes 253 LOW, 254 HIGH and 255 no
// value. In Celsius the car sends them halved (126.5, 127.0, 127.5), so the
// value is doubled before it is compared; in Fahrenheit it is compared as it
// is. The comparisons are exact, in 32-bit floats: 127.25 in Celsius (254.5)
// is none of the codes and no number. Each page turns the kind into its own
// text.
//
//   switch (climate::KindOf(air.fTemp2, air.nFahrenheit == 0)) {
//   case climate::TempKind::Number: ...   // the value as received
//   case climate::TempKind::Low: ...
#pragma once

#include "Platform.h"

class CKVTPage;

namespace climate {

constexpr float kLow = 253.0f;
constexpr float kHigh = 254.0f;
constexpr float kNoValue = 255.0f;

enum class TempKind {
    Number,  // below 253: the value is shown
    Low,     // 253
    High,    // 254
    None,    // 255: no value
    Other,   // anything else (between or above the codes, not a number)
};

// The kind of a temperature; bHalved: a Celsius value, doubled to compare.
TempKind KindOf(float fValue, bool bHalved);

// The unit sign: "℉" (U+2109) for Fahrenheit, else "℃" (U+2103).
LPCWSTR UnitSign(bool bFahrenheit);

// The climate information layout ("AirInfoPage.Xml", the climate page of
// both vehicle plug-ins) only shows the car's state: its level bars, mode
// icons and indicators are disabled, so that none takes a touch.
void ShowOnly(CKVTPage& page);

}  // namespace climate
