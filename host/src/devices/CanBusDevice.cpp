// The vehicle-settings parser's simulated device (WM_KVTCANBUSSETINFO,
// "canbus"): funcs and funcs2 (item 255, the function bitmap's bits 0-31 and
// 32-38, a script's numbers being of 32 bits; every sub page offered at
// first). Its parser objects record the keys with their sub-page ids.
//
// The setting pages: each offers every row and starts with the values below;
// a row's minus and plus keys (KEY_CANBUS_MINUS, KEY_CANBUS_PLUS + the value's
// offset in its record) step the value within its range, a switch either key
// flips, a choice of named options goes round from its last to its first
// and back, and the new value record is sent. Each value a key changes is a
// field (the page's name and the offset: units0, doorlock4, ...), which the
// host keeps across a restart as the car keeps its settings. The pages with
// bodies of their own start with records of their own: climate control,
// engine pre-heating (its timers' hours, minutes and days going round as a
// clock's), speed warning, driving data (a key KEY_CANBUS_CHOICE + t shows
// tab t, a setting kept as the others) and maintenance.
//
// The units the unit page (sub page 12) sets are the car's, each row of its
// own quantity: its distance, consumption and speed choices feed the unit
// fields of the fuel and trip, driving data and maintenance records (the oil
// check's record has none), and the car reports those records' numbers, and
// the speed warning's speeds, in them. The pre-heating timers read in the
// clock of the time page (sub page 11); the cluster lighting's level steps
// by 10 and wraps at its top, its number following it; the tyre settings
// (sub page 27) step their switch and warning temperature, and the
// calibrate question's answers start a calibration the car tells once.
//
// The record and information pages: the active messages by bit (warn:
// warnings 0-31; state: state messages 8-39; carstate1, carstate2: the car
// state's lists, messages 0-31, and its overview saying which have any;
// comfort: comfort messages 0-31), all of table index 0; a fuel record with
// some missing values; the tyres' values in tenths (tyre1-tyre4, below 0
// none) with their unit and warning bits.
//
// The comfort electronics page (sub page 35): its row's minus and plus (keys
// 1, 2) step the comfort level (comfortlevel, in tenths of the maximum 10)
// by 0.5, sent with the level record. The key pages (sub pages 15 and 16)
// work the car's body: 1 the tailgate (trunk) and 2 the fuel door
// (fueldoor) open or shut, 3 and 4 the windows up and down (windows, 1
// down), 5 the sunroof (sunroof) and 6 the mirrors (mirrors, 1 folded), 0x12
// the hazard lights (hazard) and 0x14 the panic alarm (panic) on or off;
// the horn (0x11) and the find-car signal (0x13) are counted (horn,
// findcar). Nothing of them shows on the unit. The park alarm page's rear
// camera (sub page 10, key 1) is counted too (rearcamera): the car sends its
// picture to the unit's screen, where the host stands in for it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "DeviceParser.h"
#include "KVTCanBusSetDouble.h"
#include "KVTCommRecords.h"

namespace {

// A setting page's codes, starting values and each value's largest (1: a
// switch; 0: no key changes it). A value a key changes is the person's
// setting: a field of the car named by the page and the value's offset
// ("units0"), kept across a restart as the car keeps it.
// A value whose keys step otherwise than by one from 0: its smallest, its
// step, whether it wraps round (from its largest up to its smallest and
// back), as a value whose row has only a plus key does and a choice of named
// options or a clock's hour, minute and day do, and whether the record holds
// it as a float of the field's tenths.
struct Steps {
    size_t uOffset;
    BYTE bySmallest, byStep;
    bool bWraps;
    bool bFloatTenths = false;
};
// Choices of named options at the offsets: each steps by one and wraps round.
std::vector<Steps> Choices(std::initializer_list<size_t> offsets) {
    std::vector<Steps> steps;
    for (size_t uOffset : offsets) steps.push_back({uOffset, 0, 1, true});
    return steps;
}
struct SettingValues {
    UINT uSubPageID;
    const char* name;  // of its fields
    UINT uSupportCode, uValueCode;
    std::vector<BYTE> start, largest;
    std::vector<Steps> steps = {};
};

// A record's bytes.
template <class Record>
std::vector<BYTE> BytesOf(const Record& record) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(record));
}

// The pages with bodies of their own: their first records.
std::vector<BYTE> AirCondStart() {
    CARAIRCONDINFO info = {};
    info.byState[0] = 1;
    info.byMode = 1;
    info.byLevelMax = 7;
    info.byLevel = 3;
    info.byImage7 = 1;
    info.fTemp1 = 22.5f;
    info.fTemp2 = 24.0f;
    info.byShow21[0] = 1;
    info.byPanel24[0] = 1;
    return BytesOf(info);
}
std::vector<BYTE> EngineHeatStart() {
    CARENGINEHEATINFO info = {};
    info.bySwitch = 1;
    info.byNumber = 30;
    info.timers[0] = {1, 6, 30, 2};
    info.timers[1] = {0, 17, 45, 0};
    info.timers[2] = {1, 12, 0, 8};
    return BytesOf(info);
}
// The timers' hours, minutes and days go round as a clock's do.
std::vector<Steps> EngineHeatSteps() {
    std::vector<Steps> steps;
    for (size_t t = 0; t < 3; ++t) {
        const size_t uTimer = offsetof(CARENGINEHEATINFO, timers) + t * sizeof(CARENGINEHEATTIMER);
        for (size_t uField : {offsetof(CARENGINEHEATTIMER, byHour), offsetof(CARENGINEHEATTIMER, byMinute),
                              offsetof(CARENGINEHEATTIMER, byDay)})
            steps.push_back({uTimer + uField, 0, 1, true});
    }
    return steps;
}
std::vector<BYTE> SpeedStart() {
    CARDRIVERASSPEED speed = {};
    speed.byOn = 1;
    for (int i = 0; i < 5; ++i) {
        speed.byItemOn[i] = i % 2 == 0;
        speed.byItemNumber[i] = static_cast<BYTE>(30 + 20 * i);
    }
    return BytesOf(speed);
}
std::vector<BYTE> DriverDataStart() {
    CARDRIVERDATAINFO info = {};
    info.tabs[0] = {64, 38, 1250, 52, 45};
    info.tabs[1] = {71, 412, 6830, 48, 312};
    info.tabs[2] = {68, 12804, 190412, 55, 16022};
    return BytesOf(info);
}
std::vector<BYTE> MaintainStart() {
    CARMAINTAININFO info = {};
    CopyText(info.szText, u"Service due soon");
    info.nDays1 = 45;
    info.nDistance1 = 2300;
    info.nDays2 = 120;
    info.nDistance2 = 8100;
    return BytesOf(info);
}
// Each value's largest for the keys (0: no key changes it): climate control's
// switches, mode and level; engine pre-heating's switch, number and timers
// (the panel's keys change the timer it shows; its 24-hour flag is the
// clock the time page sets); speed warning's switches.
std::vector<BYTE> Largest(size_t uSize, std::initializer_list<std::pair<size_t, BYTE>> values) {
    std::vector<BYTE> largest(uSize);
    for (const auto& [uOffset, byLargest] : values) largest[uOffset] = byLargest;
    return largest;
}

// The key pages' keys and what each does to the car's field: flips it, sets
// it to a value, or counts one more.
enum class BodyAction { Flip, Set, Count };
struct BodyKey {
    UINT uSubPageID, uKeyID;
    const char* field;
    BodyAction action;
    long long value;  // of Set
};
const BodyKey kBodyKeys[] = {
    {15, 0x01, "trunk", BodyAction::Flip, 0},     {15, 0x02, "fueldoor", BodyAction::Flip, 0},
    {15, 0x03, "windows", BodyAction::Set, 0},    {15, 0x04, "windows", BodyAction::Set, 1},
    {15, 0x05, "sunroof", BodyAction::Flip, 0},   {15, 0x06, "mirrors", BodyAction::Flip, 0},
    {10, 0x01, "rearcamera", BodyAction::Count, 0},
    {16, 0x11, "horn", BodyAction::Count, 0},     {16, 0x12, "hazard", BodyAction::Flip, 0},
    {16, 0x13, "findcar", BodyAction::Count, 0},  {16, 0x14, "panic", BodyAction::Flip, 0},
};
constexpr long long kMostSignals = 999999;

// The comfort electronics page's row: its level in tenths, stepped by 0.5.
constexpr UINT kComfortSubPage = 35, kComfortMinusKey = 1, kComfortPlusKey = 2;
constexpr long long kComfortMaxTenths = 100, kComfortStepTenths = 5;
// The level is a number of steps of 10, not a share: the car names no unit.
constexpr BYTE kComfortNoUnit = 6;

// The tyre settings page: its calibrate question's three sets of tyres
// (front, rear, all: keys KEY_CANBUS_CHOICE + 0-2) start a calibration,
// which the car tells once with its message 2, "Calibration started.".
constexpr UINT kTyreSubPage = 27, kTyreSets = 3;
constexpr BYTE kCalibrationStarted = 2;

// The cluster lighting's level (CARCLUSTERINFO byte 8) and the number the
// car shows for it: a tenth of the level.
constexpr size_t kClusterLevel = offsetof(CARCLUSTERINFO, byLevel);

// The driving data's tab shown: its record's byte 4, a setting of its page
// the car keeps.
static_assert(offsetof(CARDRIVERDATAINFO, byTab) == 4, "the driving data's tab field");
constexpr char kDrivingDataTab[] = "driverdata4";
constexpr BYTE kClusterStart = 60, kClusterTop = 100, kClusterStep = 10;

const SettingValues kSettingPages[] = {
    {3, "doorlock", WPARAM_CANBUS_DOORLOCKFUNS, WPARAM_CANBUS_DOORLOCKINFO,
     {1, 0, 1, 1, 15, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2},
     {1, 1, 1, 2, 250, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 4}},
    // Remote: rows 2 and 3 choose between two (the driver's door or all).
    {4, "remote", WPARAM_CANBUS_REMOTEFUNS, WPARAM_CANBUS_REMOTEINFO, {1, 2, 0, 1, 0, 1}, {1, 3, 1, 1, 1, 1},
     Choices({1})},
    {26, "esc", WPARAM_CANBUS_ESCFUNS, WPARAM_CANBUS_ESCINFO, {1}, {1}},
    {28, "driver", WPARAM_CANBUS_DRIVERFUNS, WPARAM_CANBUS_DRIVERINFO,
     {1, 1, 2, 0, 1, 1, 0, 1, 0}, {1, 2, 4, 1, 1, 1, 1, 1, 1}},
    {29, "carlight", WPARAM_CANBUS_CARLIGHTFUNS, WPARAM_CANBUS_CARLIGHTINFO, {1, 1, 0, 0, 30, 50, 80, 30, 60},
     {2, 1, 1, 1, 100, 100, 100, 240, 240}},
    {31, "windoor", WPARAM_CANBUS_WINDOORFUNS, WPARAM_CANBUS_WINDOORINFO, {1, 0, 2}, {2, 1, 2}, Choices({0, 2})},
    {32, "morefunc", WPARAM_CANBUS_MOREFUNCFUNS, WPARAM_CANBUS_MOREFUNCINFO, {1, 0, 1, 1, 0, 1, 0, 0, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {40, "carset", WPARAM_CANBUS_CARSETFUNS, WPARAM_CANBUS_CARSETINFO, {1, 0, 1}, {1, 1, 1}},
    // The pages with bodies of their own.
    {6, "aircond", WPARAM_CANBUS_AIRCONDFUNS, WPARAM_CANBUS_AIRCONDINFO, AirCondStart(),
     Largest(sizeof(CARAIRCONDINFO), {{1, 1}, {2, 1}, {3, 1}, {4, 3}, {6, 7}, {7, 1}, {8, 1}, {24, 1}, {25, 1}})},
    {18, "engineheat", WPARAM_CANBUS_ENGINEHEATFUNS, WPARAM_CANBUS_ENGINEHEATINFO, EngineHeatStart(),
     Largest(sizeof(CARENGINEHEATINFO), {{0, 1}, {1, 60}, {2, 1}, {3, 23}, {4, 59}, {5, 8}, {6, 1}, {7, 23}, {8, 59},
                                         {9, 8}, {10, 1}, {11, 23}, {12, 59}, {13, 8}}),
     EngineHeatSteps()},
    {20, "speedwarn", WPARAM_CANBUS_SPEEDFUNS, WPARAM_CANBUS_SPEEDINFO, SpeedStart(),
     Largest(sizeof(CARDRIVERASSPEED), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}})},
    // Driving data: the tab shown, which its tab keys choose.
    {33, "driverdata", WPARAM_CANBUS_DRIVERDATAFUNS, WPARAM_CANBUS_DRIVERDATAINFO, DriverDataStart(),
     Largest(sizeof(CARDRIVERDATAINFO), {{offsetof(CARDRIVERDATAINFO, byTab), 2}})},
    {34, "maintain", WPARAM_CANBUS_MAINTAINFUNS, WPARAM_CANBUS_MAINTAININFO, MaintainStart(), {}},
    // Climate and comfort, light, assistance, time and units, cluster, reset
    // (support bits only: its value code is asked for, never read).
    {2, "airctrl", WPARAM_CANBUS_AIRCTRLFUNS, WPARAM_CANBUS_AIRCTRLINFO,
     {1, 2, 1, 0, 1, 2, 1, 0}, {3, 3, 1, 1, 2, 2, 1, 1}, Choices({0, 1, 4, 5})},
    {7, "comfortset", WPARAM_CANBUS_COMFORTFUNS, WPARAM_CANBUS_COMFORTINFO,
     {1, 0, 1, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
    {30, "mirrorwiper", WPARAM_CANBUS_MIRRORWIPERFUNS, WPARAM_CANBUS_MIRRORWIPERINFO, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}},
    {38, "wipers", WPARAM_CANBUS_WIPERSFUNS, WPARAM_CANBUS_WIPERSINFO, {1}, {1}},
    {39, "caraudio", WPARAM_CANBUS_AUDIOFUNS, WPARAM_CANBUS_AUDIOINFO, {1, 0, 3, 1, 0}, {1, 1, 6, 1, 1}},
    // Light: 30 s, a signed 75 s, the dashboard light's delay 2.5 s (a
    // float, 0.5 to 10 s in steps of 0.5).
    {5, "lightset", WPARAM_CANBUS_LIGHTSETFUNS, WPARAM_CANBUS_LIGHTSETINFO,
     {30, 1, 0, 2, 75, 0, 0, 0, 25, 0, 0, 0},
     {240, 1, 1, 4, 240, 0, 0, 0, 100, 0, 0, 0},
     {{offsetof(CARLIGHTSETINFO, fNumber8), 5, 5, false, true}}},
    {17, "carsetting", WPARAM_CANBUS_CARSETTINGFUNS, WPARAM_CANBUS_CARSETTINGINFO, {1, 0, 1, 0, 2}, {1, 1, 1, 1, 4}},
    {9, "assist", WPARAM_CANBUS_ASSISTSYSFUNS, WPARAM_CANBUS_ASSISTSYSINFO,
     {1, 0, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1}},
    {10, "parkalarm", WPARAM_CANBUS_PARKALARMFUNS, WPARAM_CANBUS_PARKALARMINFO,
     {1, 2, 0, 0, 5, 3, 4, 6}, {1, 3, 0, 0, 9, 9, 9, 9}},
    // Driver's personal: 45 s and 125 s, level 5 of 10.
    {23, "driveself", WPARAM_CANBUS_DRIVESELFFUNS, WPARAM_CANBUS_DRIVESELFINFO,
     {1, 1, 0, 1, 0, 45, 125, 3, 1, 10, 5, 0},
     {1, 1, 1, 1, 1, 240, 240, 9, 3, 0, 10, 1}},
    {11, "timeset", WPARAM_CANBUS_TIMESETFUNS, WPARAM_CANBUS_TIMESETINFO, {1, 0}, {1, 2}},
    // Units, each row of its own quantity: distance km, mile, nmi;
    // consumption L/100km, mpg, kWh/100km; temperature; pressure; volume L
    // or gal (the row's texts 1 and 2); speed km/h or mph.
    {12, "units", WPARAM_CANBUS_UNITFUNS, WPARAM_CANBUS_UNITINFO, {0, 0, 0, 1, 1, 0}, {2, 2, 1, 1, 2, 1},
     {{4, 1, 1, false}}},
    // Cluster lighting: on, level 60 of 100 in steps of 10, shown as its
    // number 6 (the value the car reports follows the level); its row has
    // only plus, so the level wraps from the top to 0.
    {14, "cluster", WPARAM_CANBUS_CLUSTERFUNS, WPARAM_CANBUS_CLUSTERINFO,
     {1, 0, 0, 0, 0, 0, 0, 0, kClusterStart, 0, 0, 0},
     {1, 0, 0, 0, 0, 0, 0, 0, kClusterTop, 0, 0, 0},
     {{kClusterLevel, 0, kClusterStep, true}}},
    // Tyres: the pressure warning on, a warning at 40 degrees (20-90) in
    // Celsius.
    {27, "tyreset", WPARAM_CANBUS_TIREFUNS, WPARAM_CANBUS_TIREINFO, {0, 1, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0},
     {0, 1, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0}, {{offsetof(CARTIREINFO, nValue), 20, 1, false}}},
    {8, "factory", WPARAM_CANBUS_FACTORYFUNS, WPARAM_CANBUS_FACTORYINFO, {}, {}},
};

// How the keys step a setting page's value at the offset: by one from 0
// unless the page says otherwise.
Steps StepsOf(const SettingValues& page, size_t uOffset) {
    for (const Steps& steps : page.steps)
        if (steps.uOffset == uOffset) return steps;
    return {uOffset, 0, 1, false};
}

// The field of a setting page's value at the offset.
std::string SettingField(const SettingValues& page, size_t uOffset) { return page.name + std::to_string(uOffset); }

// The units the car reports in, and each one's value of a metric one (km,
// L/100km, km/h): the car measures in metric and reports in the unit the
// record names. Petrol holds 8.9 kWh a litre.
enum class Unit { Km, Mile, Nmi, LitresPer100Km, MpgUs, KWhPer100Km, KmH, Mph };
double FromMetric(Unit unit, double value) {
    switch (unit) {
    case Unit::Mile:
    case Unit::Mph: return value / 1.609344;
    case Unit::Nmi: return value / 1.852;
    case Unit::MpgUs: return value > 0 ? 235.214583 / value : 0;
    case Unit::KWhPer100Km: return value * 8.9;
    default: return value;
    }
}

// A value of a record the car reports in the unit of its quantity: its
// offset and form (a signed 32-bit number, a float, a number of tenths or a
// byte; missing-value marks, below 0 or 65535, are kept).
enum class Form { Int32, Float, Tenths, Byte };
struct Measured {
    size_t uOffset;
    Form form;
};

// Driving data's values at the offsets within each of its three tabs.
std::vector<Measured> DriveTabValues(std::initializer_list<size_t> offsets, Form form) {
    std::vector<Measured> values;
    for (size_t t = 0; t < 3; ++t)
        for (size_t uOffset : offsets)
            values.push_back({offsetof(CARDRIVERDATAINFO, tabs) + t * sizeof(CARDRIVERDATATAB) + uOffset, form});
    return values;
}

// A unit field of a record the unit page's choice feeds: the record's code,
// the field's offset and width (1 or 4 bytes; 0: the record names no unit,
// its page shows the numbers alone), the unit page's row
// (CARUNITINFO: 0 distance, 1 consumption, 5 speed), the field's code and
// unit for each choice of the row (a choice beyond them: the first), and the
// record's values of that quantity.
struct UnitChoice {
    int nCode;
    Unit unit;
};
struct UnitFeed {
    UINT uCode;
    size_t uOffset, uWidth;
    size_t uRow;
    std::vector<UnitChoice> choices;
    std::vector<Measured> values;
};
enum emUnitRow : size_t { kDistanceRow = 0, kConsumptionRow = 1, kSpeedRow = 5 };
const std::vector<UnitChoice> kDistances = {{0, Unit::Km}, {1, Unit::Mile}, {2, Unit::Nmi}};
const std::vector<UnitChoice> kSpeeds = {{0, Unit::KmH}, {1, Unit::Mph}};
const UnitFeed kUnitFeeds[] = {
    // Fuel and trip: L/100km, mpg(US) (no kWh: L/100km); km, mls (no nmi:
    // km); km/h, mls/h. Its ranges and distances, consumptions and speeds.
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nFuelUnit), 4, kConsumptionRow,
     {{0, Unit::LitresPer100Km}, {1, Unit::MpgUs}},
     {{offsetof(CAROILROADLICHENGINFOEX, fValue8), Form::Float},
      {offsetof(CAROILROADLICHENGINFOEX, fValue16), Form::Float},
      {offsetof(CAROILROADLICHENGINFOEX, fValue32), Form::Float}}},
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nDistUnit), 4, kDistanceRow,
     {{0, Unit::Km}, {1, Unit::Mile}},
     {{offsetof(CAROILROADLICHENGINFOEX, nValue0), Form::Int32},
      {offsetof(CAROILROADLICHENGINFOEX, nValue12), Form::Int32},
      {offsetof(CAROILROADLICHENGINFOEX, nValue28), Form::Int32}}},
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nSpeedUnit), 4, kSpeedRow, kSpeeds,
     {{offsetof(CAROILROADLICHENGINFOEX, nValue4), Form::Int32},
      {offsetof(CAROILROADLICHENGINFOEX, nValue20), Form::Int32},
      {offsetof(CAROILROADLICHENGINFOEX, nValue36), Form::Int32}}},
    // Driving data: km, mile, nmi; km/h, mph; L/100km, mpg, kWh/100km.
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byUnitA), 1, kDistanceRow, kDistances,
     DriveTabValues({offsetof(CARDRIVERDATATAB, nCounter2), offsetof(CARDRIVERDATATAB, nCounter3)}, Form::Int32)},
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byUnitB), 1, kSpeedRow, kSpeeds,
     DriveTabValues({offsetof(CARDRIVERDATATAB, nCounter5)}, Form::Int32)},
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byConsumptionUnit), 1, kConsumptionRow,
     {{0, Unit::LitresPer100Km}, {1, Unit::MpgUs}, {4, Unit::KWhPer100Km}},
     DriveTabValues({offsetof(CARDRIVERDATATAB, nConsumption)}, Form::Tenths)},
    // Speed warning: its five speeds, in km/h or mph.
    {WPARAM_CANBUS_SPEEDINFO, 0, 0, kSpeedRow, kSpeeds,
     {{offsetof(CARDRIVERASSPEED, byItemNumber) + 0, Form::Byte}, {offsetof(CARDRIVERASSPEED, byItemNumber) + 1, Form::Byte},
      {offsetof(CARDRIVERASSPEED, byItemNumber) + 2, Form::Byte}, {offsetof(CARDRIVERASSPEED, byItemNumber) + 3, Form::Byte},
      {offsetof(CARDRIVERASSPEED, byItemNumber) + 4, Form::Byte}}},
    // Maintenance: km, mile, nmi.
    {WPARAM_CANBUS_MAINTAININFO, offsetof(CARMAINTAININFO, byDistanceUnit), 1, kDistanceRow, kDistances,
     {{offsetof(CARMAINTAININFO, nDistance1), Form::Int32}, {offsetof(CARMAINTAININFO, nDistance2), Form::Int32}}},
};

// A value of the record in the unit from its metric one; a missing value
// kept.
void ReportIn(Unit unit, const Measured& measured, BYTE* pRecord) {
    BYTE* p = pRecord + measured.uOffset;
    if (measured.form == Form::Byte) {
        *p = static_cast<BYTE>(std::lround(FromMetric(unit, *p)));
        return;
    }
    if (measured.form == Form::Float) {
        float value;
        std::memcpy(&value, p, sizeof(value));
        if (value < 0) return;
        value = static_cast<float>(FromMetric(unit, value));
        std::memcpy(p, &value, sizeof(value));
        return;
    }
    int32_t value;
    std::memcpy(&value, p, sizeof(value));
    if (value < 0 || value == 65535) return;
    const double scale = measured.form == Form::Tenths ? 10.0 : 1.0;
    value = static_cast<int32_t>(std::lround(FromMetric(unit, value / scale) * scale));
    std::memcpy(p, &value, sizeof(value));
}

// Bits 0-31 and 32-38 of the function bitmap: sub pages 2-33 and 34-40.
constexpr long long kAllFuncs = 0xFFFFFFFFLL;
constexpr long long kAllFuncs2 = 0x7F;

class CCanBusDevice final : public CParserDevice {
public:
    CCanBusDevice();
    IUnknown* NewParser() override;
    // A key pressed on a sub page: what its row of the key table does.
    void Key(UINT uSubPageID, UINT uKeyID);

    // The key table's actions.
    void Body(UINT uSubPageID, UINT uKeyID);
    void ComfortLevel(UINT uSubPageID, UINT uKeyID);
    void DrivingDataTab(UINT uSubPageID, UINT uKeyID);
    void CalibrateTyres(UINT uSubPageID, UINT uKeyID);
    void StepSetting(UINT uSubPageID, UINT uKeyID);
    void RestoreSettings(UINT uSubPageID, UINT uKeyID);
    void Nothing(UINT uSubPageID, UINT uKeyID);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    std::map<UINT, std::vector<BYTE>> m_values;  // by value code
    // The record and information pages' items; false for another code.
    bool AnswerInfoPage(UINT code, KVTItem& item);
    // The unit fields of a record of the code set to the unit page's choices.
    void FeedUnits(UINT code, BYTE* pRecord, size_t uSize);
    // The person's settings of a setting page's value record (its fields)
    // set into it.
    void SettingsInto(UINT uValueCode, std::vector<BYTE>& record) const;
    // What a record shows of settings made elsewhere: the pre-heating
    // timers in the car's clock, the cluster lighting's number from its
    // level, the tyres' calibration message once.
    void FollowSettings(UINT code, std::vector<BYTE>& record);

    bool m_bTyresCalibrating = false;  // a set of tyres chosen, not yet told
};

// Asks the device for every code requested, and hands it the keys pressed.
class CCanBusParser final : public CDeviceParser<CKVTCanBusSetDouble, CCanBusDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTCanBusSetDouble::RequestInfo(uCode, uParam);
        Ask(uCode);
        return S_OK;
    }
    HRESULT OnKeyDown(UINT uSubPageID, UINT uKeyID) override {
        CKVTCanBusSetDouble::OnKeyDown(uSubPageID, uKeyID);
        With([&](CCanBusDevice& device) {
            PressDeviceKey(device, uKeyID, [&] { device.Key(uSubPageID, uKeyID); });
        });
        return S_OK;
    }
};

CCanBusDevice::CCanBusDevice() : CParserDevice("canbus", CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, kCanBusSetItems) {
    AddField("funcs", kAllFuncs, 0, kAllFuncs, {WPARAM_CANBUS_FUNCBITMAP});
    AddField("funcs2", kAllFuncs2, 0, kAllFuncs2, {WPARAM_CANBUS_FUNCBITMAP});
    for (const SettingValues& page : kSettingPages) {
        if (!page.start.empty()) m_values[page.uValueCode] = page.start;
        for (size_t uOffset = 0; uOffset < page.largest.size(); ++uOffset)
            if (page.largest[uOffset] > 0)
                AddField(SettingField(page, uOffset), page.start[uOffset], StepsOf(page, uOffset).bySmallest,
                         page.largest[uOffset], {page.uValueCode});
    }
    AddField("warn", 0x12D, 0, 0xFFFFFFFF, {WPARAM_CANBUS_WARNREC});
    AddField("state", 0x61, 0, 0xFFFFFFFF, {WPARAM_CANBUS_STATEREC});
    AddField("carstate1", 0x7, 0, 0xFFFFFFFF, {WPARAM_CANBUS_CARSTATEINFO, WPARAM_CANBUS_CARSTATEREC1});
    AddField("carstate2", 0x12, 0, 0xFFFFFFFF, {WPARAM_CANBUS_CARSTATEINFO, WPARAM_CANBUS_CARSTATEREC2});
    AddField("comfort", 0x3, 0, 0xFFFFFFFF, {WPARAM_CANBUS_COMFORTELECTREC});
    const long long tyres[] = {330, 345, 320, -1};
    for (int k = 0; k < 4; ++k)
        AddField("tyre" + std::to_string(k + 1), tyres[k], -1, 999, {WPARAM_CANBUS_TIREVIEWINFO});
    AddField("tyreunit", 1, 0, 3, {WPARAM_CANBUS_TIREVIEWINFO});
    AddField("tyrewarn", 0, 0, 15, {WPARAM_CANBUS_TIREVIEWINFO});
    AddField("comfortlevel", 25, 0, kComfortMaxTenths, {WPARAM_CANBUS_COMFORTELECTINFO});
    // The trip the fuel record shows (its tab), which the fuel tip's keys
    // choose through the microcontroller.
    AddField("triptab", 0, 0, 2, {WPARAM_CANBUS_OILINFO});
    for (const char* field : {"trunk", "fueldoor", "windows", "sunroof", "mirrors", "hazard", "panic"})
        AddField(field, 0, 0, 1);
    for (const char* field : {"horn", "findcar", "rearcamera"}) AddField(field, 0, 0, kMostSignals);
}

IUnknown* CCanBusDevice::NewParser() { return NewParserOf<CCanBusParser>(*this); }

// The car's keys, one row a kind: the sub page (0: every setting page's),
// the keys, what the car does with them and reports.
struct KeyRow {
    UINT uSubPageID;
    UINT uFirstKey, uLastKey;
    const char* lpszWhat;
    void (CCanBusDevice::*pfnPress)(UINT uSubPageID, UINT uKeyID);
};
// The factory reset page's Yes (key n + 1 for its row n) restores the
// settings of its group: the sub pages whose values go back to the car's
// own.
constexpr UINT kFactorySubPage = 8, kRestoreButtonKey = 40, kNoKey = 42;
const std::vector<UINT> kResetGroups[] = {
    {2, 6},                            // air conditioning
    {7, 23, 30, 31, 32, 38, 39},       // comfort
    {5, 29},                           // lights
    {3, 4},                            // locks
    {9, 10, 17, 20, 26, 27, 28, 40},   // assistance
    {11, 12, 14},                      // display
    {},                                // all settings: every page
};

const KeyRow kKeyRows[] = {
    {15, 0x01, 0x06, "opens or shuts the tailgate, the fuel door, the windows, the sunroof, the mirrors (shown nowhere)",
     &CCanBusDevice::Body},
    {10, 0x01, 0x01, "sends the rear camera's picture to the unit's screen (counted; the host's stand-in)",
     &CCanBusDevice::Body},
    {16, 0x11, 0x14, "sounds the horn, the hazard lights, the find-car signal, the panic alarm (shown nowhere)",
     &CCanBusDevice::Body},
    {kComfortSubPage, kComfortMinusKey, kComfortPlusKey, "steps the comfort level by 0.5; its record",
     &CCanBusDevice::ComfortLevel},
    {33, KEY_CANBUS_CHOICE, KEY_CANBUS_CHOICE + 2, "shows the driving data's tab; its record",
     &CCanBusDevice::DrivingDataTab},
    {kTyreSubPage, KEY_CANBUS_CHOICE, KEY_CANBUS_CHOICE + kTyreSets - 1,
     "calibrates the tyres chosen; the record with its message", &CCanBusDevice::CalibrateTyres},
    {kFactorySubPage, 1, static_cast<UINT>(std::size(kResetGroups)),
     "restores the settings of the reset's group; their pages' records", &CCanBusDevice::RestoreSettings},
    {kFactorySubPage, kRestoreButtonKey, kRestoreButtonKey,
     "nothing: a row's Restore opens the unit's own question, the car acts on its Yes", &CCanBusDevice::Nothing},
    {kFactorySubPage, kNoKey, kNoKey, "nothing: the question's No closes it, nothing is restored",
     &CCanBusDevice::Nothing},
    {0, KEY_CANBUS_MINUS, KEY_CANBUS_PLUS + 0xFF, "steps the setting at the key's offset; the page's record",
     &CCanBusDevice::StepSetting},
};

const KeyRow* KeyRowOf(UINT uSubPageID, UINT uKeyID) {
    for (const KeyRow& row : kKeyRows)
        if ((row.uSubPageID == 0 || row.uSubPageID == uSubPageID) && uKeyID >= row.uFirstKey && uKeyID <= row.uLastKey)
            return &row;
    return nullptr;
}

void CCanBusDevice::Key(UINT uSubPageID, UINT uKeyID) {
    if (const KeyRow* row = KeyRowOf(uSubPageID, uKeyID)) (this->*row->pfnPress)(uSubPageID, uKeyID);
}

void CCanBusDevice::Nothing(UINT uSubPageID, UINT uKeyID) {
    NKDbgPrintfW(u"KVTHost: device canbus: key %u of sub page %u does %S\r\n", uKeyID, uSubPageID,
                 KeyRowOf(uSubPageID, uKeyID)->lpszWhat);
}

void CCanBusDevice::RestoreSettings(UINT, UINT uKeyID) {
    const std::vector<UINT>& group = kResetGroups[uKeyID - 1];
    for (const SettingValues& page : kSettingPages) {
        if (!group.empty() && std::find(group.begin(), group.end(), page.uSubPageID) == group.end()) continue;
        for (size_t uOffset = 0; uOffset < page.largest.size(); ++uOffset)
            if (page.largest[uOffset] > 0) SetOrSay(*this, SettingField(page, uOffset).c_str(), page.start[uOffset]);
    }
}

void CCanBusDevice::Body(UINT uSubPageID, UINT uKeyID) {
    for (const BodyKey& body : kBodyKeys) {
        if (body.uSubPageID != uSubPageID || body.uKeyID != uKeyID) continue;
        const long long now = Field(body.field);
        const long long next = body.action == BodyAction::Flip ? !now
                               : body.action == BodyAction::Set ? body.value
                                                                : std::min(now + 1, kMostSignals);
        return SetOrSay(*this, body.field, next);
    }
}

void CCanBusDevice::ComfortLevel(UINT, UINT uKeyID) {
    const long long step = uKeyID == kComfortPlusKey ? kComfortStepTenths : -kComfortStepTenths;
    SetOrSay(*this, "comfortlevel", std::clamp(Field("comfortlevel") + step, 0LL, kComfortMaxTenths));
}

void CCanBusDevice::DrivingDataTab(UINT, UINT uKeyID) {
    SetOrSay(*this, kDrivingDataTab, uKeyID - KEY_CANBUS_CHOICE);
}

void CCanBusDevice::CalibrateTyres(UINT, UINT) {
    m_bTyresCalibrating = true;
    Request(WPARAM_CANBUS_TIREINFO);
}

void CCanBusDevice::StepSetting(UINT uSubPageID, UINT uKeyID) {
    const UINT uOffset = uKeyID & 0xFF;
    const UINT uKind = uKeyID & ~0xFFu;
    for (const SettingValues& page : kSettingPages) {
        if (page.uSubPageID != uSubPageID || uOffset >= page.largest.size()) continue;
        const long long largest = page.largest[uOffset];
        if (largest == 0) {  // a value no key changes: the record sent as it is
            Request(page.uValueCode);
            return;
        }
        const std::string field = SettingField(page, uOffset);
        const long long value = Field(field);
        const Steps steps = StepsOf(page, uOffset);
        const long long smallest = steps.bySmallest;
        long long next = largest == 1 ? !value : value + (uKind == KEY_CANBUS_PLUS ? steps.byStep : -steps.byStep);
        if (next > largest) next = steps.bWraps ? smallest : largest;
        if (next < smallest) next = steps.bWraps ? largest : smallest;
        return SetOrSay(*this, field.c_str(), next);
    }
}

bool CCanBusDevice::Answer(UINT code, KVTItem& item) {
    if (AnswerInfoPage(code, item)) return true;
    auto values = m_values.find(code);
    if (values != m_values.end()) {
        std::vector<BYTE> record = values->second;
        SettingsInto(code, record);
        FollowSettings(code, record);
        FeedUnits(code, record.data(), record.size());
        item = KVTItem::Bytes(record.data(), record.size());
        return true;
    }
    for (const SettingValues& page : kSettingPages) {
        if (page.uSupportCode != code) continue;
        CARSETSUBPAGEFUNS every;
        std::memset(every.byFuns, 0xFF, sizeof(every.byFuns));
        item = KVTItem::Record(every);
        return true;
    }
    if (code != WPARAM_CANBUS_FUNCBITMAP) return false;
    CARSETSUBPAGEFUNS funcs = {};
    const long long bits = Field("funcs") | Field("funcs2") << 32;
    for (UINT k = 0; k < 39; ++k)
        if (bits >> k & 1) funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    item = KVTItem::Record(funcs);
    return true;
}

void CCanBusDevice::SettingsInto(UINT uValueCode, std::vector<BYTE>& record) const {
    for (const SettingValues& page : kSettingPages) {
        if (page.uValueCode != uValueCode) continue;
        for (size_t uOffset = 0; uOffset < page.largest.size() && uOffset < record.size(); ++uOffset) {
            if (page.largest[uOffset] == 0) continue;
            const long long value = Field(SettingField(page, uOffset));
            if (!StepsOf(page, uOffset).bFloatTenths) {
                record[uOffset] = static_cast<BYTE>(value);
                continue;
            }
            const float fValue = static_cast<float>(value) / 10.0f;
            if (uOffset + sizeof(fValue) <= record.size()) std::memcpy(&record[uOffset], &fValue, sizeof(fValue));
        }
    }
}

void CCanBusDevice::FollowSettings(UINT code, std::vector<BYTE>& record) {
    switch (code) {
    case WPARAM_CANBUS_ENGINEHEATINFO:
        record.at(offsetof(CARENGINEHEATINFO, by24Hour)) = Field("timeset0") != 0;
        break;
    case WPARAM_CANBUS_CLUSTERINFO: {
        const float fNumber = static_cast<float>(record.at(kClusterLevel)) / kClusterStep;
        std::memcpy(&record.at(offsetof(CARCLUSTERINFO, fValue)), &fNumber, sizeof(fNumber));
        break;
    }
    case WPARAM_CANBUS_TIREINFO:
        if (!m_bTyresCalibrating) break;
        record.at(offsetof(CARTIREINFO, byShowTip)) = 1;
        record.at(offsetof(CARTIREINFO, byTipText)) = kCalibrationStarted;
        m_bTyresCalibrating = false;
        break;
    default: break;
    }
}

void CCanBusDevice::FeedUnits(UINT code, BYTE* pRecord, size_t uSize) {
    std::vector<BYTE> units = m_values[WPARAM_CANBUS_UNITINFO];
    SettingsInto(WPARAM_CANBUS_UNITINFO, units);
    for (const UnitFeed& feed : kUnitFeeds) {
        if (feed.uCode != code || feed.uOffset + feed.uWidth > uSize || feed.uRow >= units.size()) continue;
        const BYTE byChoice = units[feed.uRow];
        const UnitChoice& choice = byChoice < feed.choices.size() ? feed.choices[byChoice] : feed.choices[0];
        const int32_t nCode = choice.nCode;
        if (feed.uWidth == sizeof(int32_t))
            std::memcpy(pRecord + feed.uOffset, &nCode, sizeof(nCode));
        else if (feed.uWidth == 1)
            pRecord[feed.uOffset] = static_cast<BYTE>(nCode);
        for (const Measured& value : feed.values)
            if (value.uOffset + (value.form == Form::Byte ? 1 : sizeof(int32_t)) <= uSize)
                ReportIn(choice.unit, value, pRecord);
    }
}

// Messages 0-31 of a field, from bit uFirst on, into a message bitmap.
template <class Record>
Record MessageRecord(long long bits, UINT uFirst) {
    Record rec = {};
    for (UINT j = 0; j < 32; ++j)
        if (bits >> j & 1) rec.byBitmap[(uFirst + j) / 8] |= static_cast<BYTE>(1u << ((uFirst + j) % 8));
    return rec;
}

bool CCanBusDevice::AnswerInfoPage(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CANBUS_OILFUNS:
    case WPARAM_CANBUS_CHECKOILFUNS:
    case WPARAM_CANBUS_COMFORTELECTFUNS: {
        CARSETSUBPAGEFUNS every;
        std::memset(every.byFuns, 0xFF, sizeof(every.byFuns));
        item = KVTItem::Record(every);
        return true;
    }
    case WPARAM_CANBUS_WARNREC:
        item = KVTItem::Record(MessageRecord<CARSETEX_STRUCT_CARINFOREC>(Field("warn"), 0));
        return true;
    case WPARAM_CANBUS_STATEREC:
        item = KVTItem::Record(MessageRecord<CARSETEX_STRUCT_CARINFOREC>(Field("state"), 8));
        return true;
    case WPARAM_CANBUS_COMFORTELECTREC:
        item = KVTItem::Record(MessageRecord<CARSETEX_STRUCT_CARINFOREC>(Field("comfort"), 0));
        return true;
    case WPARAM_CANBUS_CARSTATEREC1:
        item = KVTItem::Record(MessageRecord<CARSTATEREC>(Field("carstate1"), 0));
        return true;
    case WPARAM_CANBUS_CARSTATEREC2:
        item = KVTItem::Record(MessageRecord<CARSTATEREC>(Field("carstate2"), 0));
        return true;
    case WPARAM_CANBUS_CARSTATEINFO: {
        CARSTATEINFO info = {};
        info.byList1 = Field("carstate1") != 0;
        info.byList2 = Field("carstate2") != 0;
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CANBUS_OILINFO: {
        // Range, consumption and speed of three trips; a few values missing.
        CAROILROADLICHENGINFOEX info = {};
        info.nValue0 = 412;
        info.nValue4 = 65535;
        info.fValue8 = 7.4f;
        info.nValue12 = 1250;
        info.fValue16 = 6.8f;
        info.nValue20 = 54;
        info.nValue28 = -1;
        info.fValue32 = -1.0f;
        info.nValue36 = 61;
        info.byTab = Byte(Field("triptab"));
        FeedUnits(code, reinterpret_cast<BYTE*>(&info), sizeof(info));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CANBUS_OILSHOW: item = KVTItem::Record(CAROILSHOWINFO{5}); return true;
    case WPARAM_CANBUS_OILTIME: item = KVTItem::Record(CAROILTIMEINFO{0, 12, 34}); return true;
    case WPARAM_CANBUS_CHECKOILINFO:
        item = KVTItem::Record(CARCHECKOILINFO{5000, 12, 15000, 65535, 100, 62, 1, {}});
        return true;
    case WPARAM_CANBUS_COMFORTELECTINFO:
        item = KVTItem::Record(CARCOMFORTELECTINFO{kComfortNoUnit, {}, static_cast<float>(Field("comfortlevel")) / 10.0f,
                                                   static_cast<float>(kComfortMaxTenths) / 10.0f});
        return true;
    case WPARAM_CANBUS_TIREVIEWINFO: {
        CARTIREVIEWINFO info = {};
        info.byUnit = static_cast<BYTE>(Field("tyreunit"));
        for (int k = 0; k < 4; ++k) {
            info.byWarn[k] = Field("tyrewarn") >> k & 1;
            const long long tenths = Field("tyre" + std::to_string(k + 1));
            info.fValue[k] = tenths < 0 ? -1.0f : static_cast<float>(tenths) / 10.0f;
        }
        info.byState = Field("tyrewarn") != 0;
        item = KVTItem::Record(info);
        return true;
    }
    default: return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCanBusDevice() { return std::make_shared<CCanBusDevice>(); }
