// What the fuel and trip pages of both vehicle plug-ins show alike: the unit
// names of distance, speed and consumption by the car's unit value, and the
// three trip memory tabs (check boxes 0xC172-0xC174), one checked.
//
//   kvtvehicle::ShowTripUnit(*this, {0xC186, 0xC188, 0xC18B}, kvtvehicle::TripUnit::Fuel, nUnit);
//   kvtvehicle::CheckTripTab(*this, info.byTab);
#pragma once

#include <initializer_list>

#include "KVTPage.h"

namespace kvtvehicle {

enum class TripUnit {
    Distance,     // 0 "km", 1 "mls"
    Speed,        // 0 "km/h", 1 "mls/h"
    Consumption,  // 0 "L/100km", 1 "mpg(US)", 2 "mpg(UK)", 3 "km/L"
};

// The unit's name on each control; a value without a name changes nothing.
void ShowTripUnit(CKVTPage& page, std::initializer_list<UINT> ctrls, TripUnit unit, long long nValue);

// Tab nTab (0-2) checked, the other two not; another value changes none.
void CheckTripTab(CKVTPage& page, long long nTab);

}  // namespace kvtvehicle
