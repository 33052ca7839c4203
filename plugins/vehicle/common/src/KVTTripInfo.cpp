/*
 * Maps the car's unit value and tab number to control updates. Both functions check the value
 * against the size of a table before they touch a control, so an unknown value leaves the page as
 * it is.
 */
#include "KVTTripInfo.h"

#include <iterator>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"

namespace kvtvehicle {

namespace {

// The car's unit value is the index into these tables, so their order must not change.
const LPCWSTR kDistUnits[] = {u"km", u"mls"};
const LPCWSTR kSpeedUnits[] = {u"km/h", u"mls/h"};
const LPCWSTR kFuelUnits[] = {u"L/100km", u"mpg(US)", u"mpg(UK)", u"km/L"};
const UINT kTripTabs[] = {0xC172, 0xC173, 0xC174};

template <size_t N>
LPCWSTR NameOf(const LPCWSTR (&names)[N], long long nValue) {
    // The bound is each table's own size: value 2 is "mpg(UK)" for consumption but null for
    // distance.
    return nValue >= 0 && static_cast<size_t>(nValue) < N ? names[nValue] : nullptr;
}

}  // namespace

void ShowTripUnit(CKVTPage& page, std::initializer_list<UINT> ctrls, TripUnit unit, long long nValue) {
    LPCWSTR lpszName = unit == TripUnit::Distance ? NameOf(kDistUnits, nValue)
                       : unit == TripUnit::Speed  ? NameOf(kSpeedUnits, nValue)
                                                  : NameOf(kFuelUnits, nValue);
    if (!lpszName) return;
    for (UINT uCtrl : ctrls) kvtpage::SetCtrlWindowText(page, uCtrl, lpszName);
}

void CheckTripTab(CKVTPage& page, long long nTab) {
    if (nTab < 0 || static_cast<size_t>(nTab) >= std::size(kTripTabs)) return;
    // Each tab gets a command, so the old check is cleared without knowing which it was: nTab 1
    // sends 0, 1, 0.
    for (size_t i = 0; i < std::size(kTripTabs); ++i)
        kvtpage::SendCtrlCmd(page, kTripTabs[i], CHKCMD_SETCHECK, i == static_cast<size_t>(nTab), 0);
}

}  // namespace kvtvehicle
