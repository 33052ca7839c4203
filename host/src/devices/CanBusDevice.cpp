// The vehicle-settings parser's simulated device (WM_KVTCANBUSSETINFO,
// "canbus"): funcs and funcs2 (item 255, the function bitmap's bits 0-31 and
// 32-38, a script's numbers being of 32 bits; every sub page offered at
// first). Its parser objects record the keys with their sub-page ids.
//
// The setting pages: each offers every row and starts with the values below;
// a row's minus and plus keys (KEY_CANBUS_MINUS, KEY_CANBUS_PLUS + the value's
// offset in its record) step the value within its range, a switch either key
// flips, and the new value record is sent. Each value a key changes is a
// field (the page's name and the offset: units0, doorlock4, ...), which the
// host keeps across a restart as the car keeps its settings. The pages with
// bodies of their own start with records of their own: climate control,
// engine pre-heating, speed warning, driving data (a key KEY_CANBUS_CHOICE + t
// shows tab t) and maintenance.
//
// The units the unit page (sub page 12) sets are the car's: its distance,
// consumption and speed choices feed the unit fields of the fuel and trip,
// driving data and maintenance records (the oil check's record has none).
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
// findcar). Nothing of them shows on the unit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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
struct SettingValues {
    UINT uSubPageID;
    const char* name;  // of its fields
    UINT uSupportCode, uValueCode;
    std::vector<BYTE> start, largest;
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
// (the panel's keys change the timer it shows); speed warning's switches.
std::vector<BYTE> Largest(size_t uSize, std::initializer_list<std::pair<size_t, BYTE>> values) {
    std::vector<BYTE> largest(uSize);
    for (const auto& [uOffset, byLargest] : values) largest[uOffset] = byLargest;
    return largest;
}

// Keys KEY_CANBUS_CHOICE + n set a page's choice byte to n: driving data's tab.
struct ChoiceByte {
    UINT uSubPageID, uValueCode, uOffset, uCount;
};
const ChoiceByte kChoiceBytes[] = {{33, WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byTab), 3}};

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
    {16, 0x11, "horn", BodyAction::Count, 0},     {16, 0x12, "hazard", BodyAction::Flip, 0},
    {16, 0x13, "findcar", BodyAction::Count, 0},  {16, 0x14, "panic", BodyAction::Flip, 0},
};
constexpr long long kMostSignals = 999999;

// The comfort electronics page's row: its level in tenths, stepped by 0.5.
constexpr UINT kComfortSubPage = 35, kComfortMinusKey = 1, kComfortPlusKey = 2;
constexpr long long kComfortMaxTenths = 100, kComfortStepTenths = 5;

const SettingValues kSettingPages[] = {
    {3, "doorlock", WPARAM_CANBUS_DOORLOCKFUNS, WPARAM_CANBUS_DOORLOCKINFO,
     {1, 0, 1, 1, 15, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2},
     {1, 1, 1, 2, 250, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 4}},
    {4, "remote", WPARAM_CANBUS_REMOTEFUNS, WPARAM_CANBUS_REMOTEINFO, {1, 2, 0, 1, 0, 1}, {1, 3, 2, 2, 1, 1}},
    {26, "esc", WPARAM_CANBUS_ESCFUNS, WPARAM_CANBUS_ESCINFO, {1}, {1}},
    {28, "driver", WPARAM_CANBUS_DRIVERFUNS, WPARAM_CANBUS_DRIVERINFO,
     {1, 1, 2, 0, 1, 1, 0, 1, 0}, {1, 2, 4, 1, 1, 1, 1, 1, 1}},
    {29, "carlight", WPARAM_CANBUS_CARLIGHTFUNS, WPARAM_CANBUS_CARLIGHTINFO, {1, 1, 0, 0, 30, 50, 80, 30, 60},
     {2, 1, 1, 1, 100, 100, 100, 240, 240}},
    {31, "windoor", WPARAM_CANBUS_WINDOORFUNS, WPARAM_CANBUS_WINDOORINFO, {1, 0, 2}, {2, 1, 2}},
    {32, "morefunc", WPARAM_CANBUS_MOREFUNCFUNS, WPARAM_CANBUS_MOREFUNCINFO, {1, 0, 1, 1, 0, 1, 0, 0, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {40, "carset", WPARAM_CANBUS_CARSETFUNS, WPARAM_CANBUS_CARSETINFO, {1, 0, 1}, {1, 1, 1}},
    // The pages with bodies of their own.
    {6, "aircond", WPARAM_CANBUS_AIRCONDFUNS, WPARAM_CANBUS_AIRCONDINFO, AirCondStart(),
     Largest(sizeof(CARAIRCONDINFO), {{1, 1}, {2, 1}, {3, 1}, {4, 3}, {6, 7}, {7, 1}, {8, 1}, {24, 1}, {25, 1}})},
    {18, "engineheat", WPARAM_CANBUS_ENGINEHEATFUNS, WPARAM_CANBUS_ENGINEHEATINFO, EngineHeatStart(),
     Largest(sizeof(CARENGINEHEATINFO), {{0, 1}, {1, 60}, {2, 1}, {3, 23}, {4, 59}, {5, 8}, {6, 1}, {7, 23}, {8, 59},
                                         {9, 8}, {10, 1}, {11, 23}, {12, 59}, {13, 8}, {14, 1}})},
    {20, "speedwarn", WPARAM_CANBUS_SPEEDFUNS, WPARAM_CANBUS_SPEEDINFO, SpeedStart(),
     Largest(sizeof(CARDRIVERASSPEED), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}})},
    {33, "driverdata", WPARAM_CANBUS_DRIVERDATAFUNS, WPARAM_CANBUS_DRIVERDATAINFO, DriverDataStart(), {}},
    {34, "maintain", WPARAM_CANBUS_MAINTAINFUNS, WPARAM_CANBUS_MAINTAININFO, MaintainStart(), {}},
    // Climate and comfort, light, assistance, time and units, cluster, reset
    // (support bits only: its value code is asked for, never read).
    {2, "airctrl", WPARAM_CANBUS_AIRCTRLFUNS, WPARAM_CANBUS_AIRCTRLINFO,
     {1, 2, 1, 0, 1, 2, 1, 0}, {3, 3, 1, 1, 2, 2, 1, 1}},
    {7, "comfortset", WPARAM_CANBUS_COMFORTFUNS, WPARAM_CANBUS_COMFORTINFO,
     {1, 0, 1, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
    {30, "mirrorwiper", WPARAM_CANBUS_MIRRORWIPERFUNS, WPARAM_CANBUS_MIRRORWIPERINFO, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}},
    {38, "wipers", WPARAM_CANBUS_WIPERSFUNS, WPARAM_CANBUS_WIPERSINFO, {1}, {1}},
    {39, "caraudio", WPARAM_CANBUS_AUDIOFUNS, WPARAM_CANBUS_AUDIOINFO, {1, 0, 3, 1, 0}, {1, 1, 6, 1, 1}},
    // Light: 30 s, a signed 75 s, 2.5 (the float's bytes 0x40200000).
    {5, "lightset", WPARAM_CANBUS_LIGHTSETFUNS, WPARAM_CANBUS_LIGHTSETINFO,
     {30, 1, 0, 2, 75, 0, 0, 0, 0x00, 0x00, 0x20, 0x40},
     {240, 1, 1, 4, 240, 0, 0, 0, 0, 0, 0, 0}},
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
    {12, "units", WPARAM_CANBUS_UNITFUNS, WPARAM_CANBUS_UNITINFO, {0, 0, 0, 1, 2, 0}, {2, 3, 1, 1, 4, 2}},
    // Cluster: on, 12.6 (0x4149999A), level 60.
    {14, "cluster", WPARAM_CANBUS_CLUSTERFUNS, WPARAM_CANBUS_CLUSTERINFO,
     {1, 0, 0, 0, 0x9A, 0x99, 0x49, 0x41, 60, 0, 0, 0},
     {1, 0, 0, 0, 0, 0, 0, 0, 111, 0, 0, 0}},
    {8, "factory", WPARAM_CANBUS_FACTORYFUNS, WPARAM_CANBUS_FACTORYINFO, {}, {}},
};

// The field of a setting page's value at the offset.
std::string SettingField(const SettingValues& page, size_t uOffset) { return page.name + std::to_string(uOffset); }

// A unit field of a record the unit page's choice feeds: the record's code,
// the field's offset and width (1 or 4 bytes), the unit page's row
// (CARUNITINFO: 0 distance, 1 consumption, 5 speed) and the field's code for
// each choice of the row (a choice beyond them: the first).
struct UnitFeed {
    UINT uCode;
    size_t uOffset, uWidth;
    size_t uRow;
    std::vector<int> codes;
};
enum emUnitRow : size_t { kDistanceRow = 0, kConsumptionRow = 1, kSpeedRow = 5 };
const UnitFeed kUnitFeeds[] = {
    // Fuel and trip: L/100km, mpg; km, mls; km/h, mls/h.
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nFuelUnit), 4, kConsumptionRow, {0, 1}},
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nDistUnit), 4, kDistanceRow, {0, 1}},
    {WPARAM_CANBUS_OILINFO, offsetof(CAROILROADLICHENGINFOEX, nSpeedUnit), 4, kSpeedRow, {0, 1}},
    // Driving data: km, mile, nmi; km/h, mph; L/100km, mpg, kWh/100km.
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byUnitA), 1, kDistanceRow, {0, 1, 2}},
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byUnitB), 1, kSpeedRow, {0, 1}},
    {WPARAM_CANBUS_DRIVERDATAINFO, offsetof(CARDRIVERDATAINFO, byConsumptionUnit), 1, kConsumptionRow, {0, 1, 4}},
    // Maintenance: km, mile, nmi.
    {WPARAM_CANBUS_MAINTAININFO, offsetof(CARMAINTAININFO, byDistanceUnit), 1, kDistanceRow, {0, 1, 2}},
};

// Bits 0-31 and 32-38 of the function bitmap: sub pages 2-33 and 34-40.
constexpr long long kAllFuncs = 0xFFFFFFFFLL;
constexpr long long kAllFuncs2 = 0x7F;

class CCanBusDevice final : public CParserDevice {
public:
    CCanBusDevice();
    IUnknown* NewParser() override;
    // A setting row's key pressed on a sub page: its value stepped, the
    // record sent.
    void Key(UINT uSubPageID, UINT uKeyID);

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
                AddField(SettingField(page, uOffset), page.start[uOffset], 0, page.largest[uOffset], {page.uValueCode});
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
    for (const char* field : {"trunk", "fueldoor", "windows", "sunroof", "mirrors", "hazard", "panic"})
        AddField(field, 0, 0, 1);
    for (const char* field : {"horn", "findcar"}) AddField(field, 0, 0, kMostSignals);
}

IUnknown* CCanBusDevice::NewParser() { return NewParserOf<CCanBusParser>(*this); }

void CCanBusDevice::Key(UINT uSubPageID, UINT uKeyID) {
    for (const BodyKey& body : kBodyKeys) {
        if (body.uSubPageID != uSubPageID || body.uKeyID != uKeyID) continue;
        const long long now = Field(body.field);
        const long long next = body.action == BodyAction::Flip ? !now
                               : body.action == BodyAction::Set ? body.value
                                                                : std::min(now + 1, kMostSignals);
        return SetOrSay(*this, body.field, next);
    }
    if (uSubPageID == kComfortSubPage && (uKeyID == kComfortMinusKey || uKeyID == kComfortPlusKey)) {
        const long long step = uKeyID == kComfortPlusKey ? kComfortStepTenths : -kComfortStepTenths;
        return SetOrSay(*this, "comfortlevel", std::clamp(Field("comfortlevel") + step, 0LL, kComfortMaxTenths));
    }
    const UINT uOffset = uKeyID & 0xFF;
    const UINT uKind = uKeyID & ~0xFFu;
    for (const ChoiceByte& choice : kChoiceBytes) {
        if (choice.uSubPageID != uSubPageID || uKind != KEY_CANBUS_CHOICE || uOffset >= choice.uCount) continue;
        m_values[choice.uValueCode][choice.uOffset] = static_cast<BYTE>(uOffset);
        Request(choice.uValueCode);
        return;
    }
    for (const SettingValues& page : kSettingPages) {
        if (page.uSubPageID != uSubPageID || uOffset >= page.largest.size()) continue;
        if (uKind != KEY_CANBUS_MINUS && uKind != KEY_CANBUS_PLUS) return;
        const long long largest = page.largest[uOffset];
        if (largest == 0) {  // a value no key changes: the record sent as it is
            Request(page.uValueCode);
            return;
        }
        const std::string field = SettingField(page, uOffset);
        const long long value = Field(field);
        const long long next = largest == 1 ? !value
                               : uKind == KEY_CANBUS_PLUS ? std::min(value + 1, largest)
                                                          : std::max(value - 1, 0LL);
        return SetOrSay(*this, field.c_str(), next);
    }
}

bool CCanBusDevice::Answer(UINT code, KVTItem& item) {
    if (AnswerInfoPage(code, item)) return true;
    auto values = m_values.find(code);
    if (values != m_values.end()) {
        std::vector<BYTE> record = values->second;
        SettingsInto(code, record);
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
        for (size_t uOffset = 0; uOffset < page.largest.size() && uOffset < record.size(); ++uOffset)
            if (page.largest[uOffset] > 0) record[uOffset] = static_cast<BYTE>(Field(SettingField(page, uOffset)));
    }
}

void CCanBusDevice::FeedUnits(UINT code, BYTE* pRecord, size_t uSize) {
    std::vector<BYTE> units = m_values[WPARAM_CANBUS_UNITINFO];
    SettingsInto(WPARAM_CANBUS_UNITINFO, units);
    for (const UnitFeed& feed : kUnitFeeds) {
        if (feed.uCode != code || feed.uOffset + feed.uWidth > uSize || feed.uRow >= units.size()) continue;
        const BYTE byChoice = units[feed.uRow];
        const int32_t nCode = byChoice < feed.codes.size() ? feed.codes[byChoice] : feed.codes[0];
        if (feed.uWidth == sizeof(int32_t))
            std::memcpy(pRecord + feed.uOffset, &nCode, sizeof(nCode));
        else
            pRecord[feed.uOffset] = static_cast<BYTE>(nCode);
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
    case WPARAM_CANBUS_TIREFUNS:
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
        FeedUnits(code, reinterpret_cast<BYTE*>(&info), sizeof(info));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CANBUS_OILSHOW: item = KVTItem::Record(CAROILSHOWINFO{5}); return true;
    case WPARAM_CANBUS_OILTIME: item = KVTItem::Record(CAROILTIMEINFO{0, 12, 34}); return true;
    case WPARAM_CANBUS_CHECKOILINFO:
        item = KVTItem::Record(CARCHECKOILINFO{5000, 12, 15000, 65535, 100, 62, 1, {}});
        return true;
    case WPARAM_CANBUS_TIREINFO: {
        CARTIREINFO info = {};
        info.byState = 1;
        info.nValue = 40;
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CANBUS_COMFORTELECTINFO:
        item = KVTItem::Record(CARCOMFORTELECTINFO{0, {}, static_cast<float>(Field("comfortlevel")) / 10.0f,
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
