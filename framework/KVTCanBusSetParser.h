// The vehicle-settings parser "KVTCanBusSetParser.dll": what the car reports
// over its CAN bus and the car's own settings. One object answers
// IKVTCanBusSet and IKVTEventSource; it reports with WM_KVTCANBUSSETINFO
// (wParam the item code, lParam the item's record, valid during the handler).
// Operations in their fixed slot order after IUnknown's three.
//
// Items come in pairs, one pair per vehicle sub page: the page's support bits
// (CARSETSUBPAGEFUNS) and its value record. Sub pages 2-35 have the support
// bits on the odd code and the values on the even code below it; 38-40 the
// other way round. Code 255 is the function bitmap: bit i set = sub page
// i + 2 exists in this car.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DD0281F2-FE26-452A-B82B-5006DEB3D036}
PLAT_GUID(CLSID_KVTCanBusSet, 0xDD0281F2, 0xFE26, 0x452A, 0xB8, 0x2B, 0x50, 0x06, 0xDE, 0xB3, 0xD0, 0x36);
// {ADF84BBB-FF08-4221-A878-D177AA261825}
PLAT_GUID(IID_IKVTCanBusSet, 0xADF84BBB, 0xFF08, 0x4221, 0xA8, 0x78, 0xD1, 0x77, 0xAA, 0x26, 0x18, 0x25);

#define KVT_CANBUSSET_DLL u"KVTCanBusSetParser.dll"

struct IKVTCanBusSet : IUnknown {
    // A control's key bound as a parser key on a sub page: pressed, held,
    // released.
    virtual HRESULT OnKeyDown(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTCANBUSSETINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};

// The vehicle pages' keys, one scheme for the pages, their layouts, the host
// and the simulated car. A sub page's parser keys go out with its sub-page
// id: a setting's minus and plus keys are KEY_CANBUS_MINUS and
// KEY_CANBUS_PLUS + the value's offset in its record, a choice of a byte's
// value KEY_CANBUS_CHOICE + the value; a page's other keys (key pages,
// confirm buttons) lie below KEY_CANBUS_MINUS. The function menu's buttons
// are host keys, KEY_CANBUS_MENU + the sub-page id (the host shows that sub
// page), so a menu touch never sends what a sub page's control sends. The
// layouts made from row descriptions (the setting-list pages and the menu,
// plugins/vehicle/common/SettingLayout.cmake) read their keys from these
// lines, so keep each a plain "#define NAME number".
#define KEY_CANBUS_MINUS 0x100
#define KEY_CANBUS_PLUS 0x200
#define KEY_CANBUS_CHOICE 0x300
#define KEY_CANBUS_MENU 0x5E00

// Item codes of WM_KVTCANBUSSETINFO.
#define WPARAM_CANBUS_FUNCBITMAP 255  // CARSETSUBPAGEFUNS: bit i = sub page i + 2 offered
// The vehicle alert page's fuel tip (records declared with its handlers).
#define WPARAM_CANBUS_OILINFO 30      // fuel and trip values
#define WPARAM_CANBUS_OILTIME 71      // fuel tip time
#define WPARAM_CANBUS_OILSHOW 72      // fuel tip layout

// 128 bits, bit k = bit (k mod 8) of byte (k div 8): the function bitmap
// (code 255), or a sub page's support bits (one bit per row or group of rows).
struct CARSETSUBPAGEFUNS {
    BYTE byFuns[16];
};
static_assert(sizeof(CARSETSUBPAGEFUNS) == 16, "CARSETSUBPAGEFUNS is 16 bytes");

// Whether bit k of a 16-byte bitmap is set; false beyond bit 127.
inline bool CanBusBitSet(const BYTE (&bits)[16], UINT k) { return k < 128 && (bits[k / 8] >> (k % 8)) & 1; }

// The setting-list sub pages: support bits (CARSETSUBPAGEFUNS) and value
// record codes, and the value records, every field an unsigned byte.
#define WPARAM_CANBUS_DOORLOCKINFO 4    // CARDOORLOCKINFO (sub page 3)
#define WPARAM_CANBUS_DOORLOCKFUNS 5
#define WPARAM_CANBUS_REMOTEINFO 6      // CARREMOTEINFO (sub page 4)
#define WPARAM_CANBUS_REMOTEFUNS 7
#define WPARAM_CANBUS_ESCINFO 40        // CARESCINFO (sub page 26)
#define WPARAM_CANBUS_ESCFUNS 41
#define WPARAM_CANBUS_DRIVERINFO 44     // CARDRIVERINFO (sub page 28)
#define WPARAM_CANBUS_DRIVERFUNS 45
#define WPARAM_CANBUS_CARLIGHTINFO 46   // CARLIGHTINFO (sub page 29)
#define WPARAM_CANBUS_CARLIGHTFUNS 47
#define WPARAM_CANBUS_WINDOORINFO 50    // CARWINDOORINFO (sub page 31)
#define WPARAM_CANBUS_WINDOORFUNS 51
#define WPARAM_CANBUS_MOREFUNCINFO 52   // CARMOREFUNCINFO (sub page 32)
#define WPARAM_CANBUS_MOREFUNCFUNS 53
#define WPARAM_CANBUS_CARSETINFO 69     // CARSETINFO (sub page 40; its support bits on the even code)
#define WPARAM_CANBUS_CARSETFUNS 70
// The climate, comfort, light, assistance, time, unit, cluster and reset
// pages (support bits on the odd code but for the wiper and audio pages').
#define WPARAM_CANBUS_AIRCTRLINFO 2       // CARAIRCTRLINFO (sub page 2)
#define WPARAM_CANBUS_AIRCTRLFUNS 3
#define WPARAM_CANBUS_COMFORTINFO 10      // CARCOMFORTINFO (sub page 7)
#define WPARAM_CANBUS_COMFORTFUNS 11
#define WPARAM_CANBUS_MIRRORWIPERINFO 48  // CARMIRRORWIPERINFO (sub page 30)
#define WPARAM_CANBUS_MIRRORWIPERFUNS 49
#define WPARAM_CANBUS_WIPERSINFO 65       // CARWIPERSINFO (sub page 38)
#define WPARAM_CANBUS_WIPERSFUNS 66
#define WPARAM_CANBUS_AUDIOINFO 67        // CARAUDIOINFO (sub page 39)
#define WPARAM_CANBUS_AUDIOFUNS 68
#define WPARAM_CANBUS_LIGHTSETINFO 8      // CARLIGHTSETINFO (sub page 5)
#define WPARAM_CANBUS_LIGHTSETFUNS 9
#define WPARAM_CANBUS_CARSETTINGINFO 28   // CARSETTINGINFO (sub page 17)
#define WPARAM_CANBUS_CARSETTINGFUNS 29
#define WPARAM_CANBUS_ASSISTSYSINFO 14    // CARASSISTSYSINFO (sub page 9)
#define WPARAM_CANBUS_ASSISTSYSFUNS 15
#define WPARAM_CANBUS_PARKALARMINFO 16    // CARPARKALARMINFO (sub page 10)
#define WPARAM_CANBUS_PARKALARMFUNS 17
#define WPARAM_CANBUS_DRIVESELFINFO 36    // CARDRIVESELFINFO (sub page 23)
#define WPARAM_CANBUS_DRIVESELFFUNS 37
#define WPARAM_CANBUS_TIMESETINFO 18      // CARTIMESETINFO (sub page 11)
#define WPARAM_CANBUS_TIMESETFUNS 19
#define WPARAM_CANBUS_UNITINFO 20         // CARUNITINFO (sub page 12)
#define WPARAM_CANBUS_UNITFUNS 21
#define WPARAM_CANBUS_CLUSTERINFO 38      // CARCLUSTERINFO (sub page 14)
#define WPARAM_CANBUS_CLUSTERFUNS 39
#define WPARAM_CANBUS_FACTORYINFO 12      // asked for by the reset page (sub page 8), not read
#define WPARAM_CANBUS_FACTORYFUNS 13

// Door locks: switches (0-2, 6-14), enumerations (3, 5), a number with its
// unit (4), a text in a font of its own (22); 15-21 unused.
struct CARDOORLOCKINFO {
    BYTE bySwitch0[3];
    BYTE byMode3;
    BYTE byNumber4;
    BYTE byMode5;
    BYTE bySwitch6[9];
    BYTE byUnused15[7];
    BYTE byFontText22;
};
static_assert(sizeof(CARDOORLOCKINFO) == 23 && offsetof(CARDOORLOCKINFO, byFontText22) == 22, "CARDOORLOCKINFO");
// Remote key: switches 0, 4, 5; choices 1-3.
struct CARREMOTEINFO {
    BYTE byValue[6];
};
static_assert(sizeof(CARREMOTEINFO) == 6, "CARREMOTEINFO");
// Stability control: one switch.
struct CARESCINFO {
    BYTE bySwitch;
};
static_assert(sizeof(CARESCINFO) == 1, "CARESCINFO");
// Driver settings: 0 switch, 1 a choice 0-2, 2 a choice 0-4, 3-8 switches.
struct CARDRIVERINFO {
    BYTE bySwitch0;
    BYTE byChoice1;
    BYTE byChoice2;
    BYTE bySwitch3[6];
};
static_assert(sizeof(CARDRIVERINFO) == 9 && offsetof(CARDRIVERINFO, bySwitch3) == 3, "CARDRIVERINFO");
// Lighting: 0 a choice 0-2, 1-2 switches, 3 a choice 0-1, 4-6 percentages,
// 7-8 seconds.
struct CARLIGHTINFO {
    BYTE byChoice0;
    BYTE bySwitch1[2];
    BYTE byChoice3;
    BYTE byPercent4[3];
    BYTE bySeconds7[2];
};
static_assert(sizeof(CARLIGHTINFO) == 9 && offsetof(CARLIGHTINFO, bySeconds7) == 7, "CARLIGHTINFO");
// Window and door: 0 a choice 0-2, 1 a switch, 2 a choice 0-2.
struct CARWINDOORINFO {
    BYTE byValue[3];
};
static_assert(sizeof(CARWINDOORINFO) == 3, "CARWINDOORINFO");
// More functions: ten switches in list order.
struct CARMOREFUNCINFO {
    BYTE bySwitch[10];
};
static_assert(sizeof(CARMOREFUNCINFO) == 10, "CARMOREFUNCINFO");
// Car settings: three switches.
struct CARSETINFO {
    BYTE bySwitch[3];
};
static_assert(sizeof(CARSETINFO) == 3, "CARSETINFO");

// The record and information pages: codes without a support partner (34,
// 35, 60, 961, 962, 62, 929, 72, 71) and the pairs of sub pages 13, 19, 27,
// 35. Integers and floats are little-endian, 32 bits.
#define WPARAM_CANBUS_CHECKOILINFO 22        // CARCHECKOILINFO (sub page 13)
#define WPARAM_CANBUS_CHECKOILFUNS 23
#define WPARAM_CANBUS_OILFUNS 31             // support bits of sub page 19 (values: code 30)
#define WPARAM_CANBUS_WARNREC 34             // CARSETEX_STRUCT_CARINFOREC: active warnings
#define WPARAM_CANBUS_STATEREC 35            // CARSETEX_STRUCT_CARINFOREC: active state messages
#define WPARAM_CANBUS_TIREINFO 42            // CARTIREINFO (sub page 27)
#define WPARAM_CANBUS_TIREFUNS 43
#define WPARAM_CANBUS_COMFORTELECTINFO 58    // CARCOMFORTELECTINFO (sub page 35)
#define WPARAM_CANBUS_COMFORTELECTFUNS 59
#define WPARAM_CANBUS_CARSTATEINFO 60        // CARSTATEINFO: the car state overview
#define WPARAM_CANBUS_TIREVIEWINFO 62        // CARTIREVIEWINFO
#define WPARAM_CANBUS_COMFORTELECTREC 929    // CARSETEX_STRUCT_CARINFOREC: comfort electronics messages
#define WPARAM_CANBUS_CARSTATEREC1 961       // CARSTATEREC: the car state's list 1
#define WPARAM_CANBUS_CARSTATEREC2 962       // CARSTATEREC: list 2

// Active messages: a table index (the numbered language file of the texts)
// and 400 bits, bit j of byte k = message 8k + j.
constexpr size_t kCanBusRecBitmapBytes = 50;
struct CARSETEX_STRUCT_CARINFOREC {
    BYTE byTableIndex;
    BYTE byBitmap[kCanBusRecBitmapBytes];
};
static_assert(sizeof(CARSETEX_STRUCT_CARINFOREC) == 51 && offsetof(CARSETEX_STRUCT_CARINFOREC, byBitmap) == 1,
              "CARSETEX_STRUCT_CARINFOREC");
// The car state overview: list 1 has entries when byte 0 or 3 is non-zero,
// list 2 when byte 1 or 4 is.
struct CARSTATEINFO {
    BYTE byList1;
    BYTE byList2;
    BYTE byUnused2;
    BYTE byList1Again;
    BYTE byList2Again;
    BYTE byUnused5[71];
};
static_assert(sizeof(CARSTATEINFO) == 76 && offsetof(CARSTATEINFO, byList2Again) == 4, "CARSTATEINFO");
// A car state list: bytes 0-4 unread, the table index at 5, the bitmap at 6.
struct CARSTATEREC {
    BYTE byUnused0[5];
    BYTE byTableIndex;
    BYTE byBitmap[kCanBusRecBitmapBytes];
};
static_assert(sizeof(CARSTATEREC) == 56 && offsetof(CARSTATEREC, byTableIndex) == 5 &&
                  offsetof(CARSTATEREC, byBitmap) == 6,
              "CARSTATEREC");
// Comfort electronics: the level's unit (0-5, texts of "Unit.lng"), value
// and maximum.
struct CARCOMFORTELECTINFO {
    BYTE byUnit;
    BYTE byUnused1[3];
    float fLevel;
    float fLevelMax;
};
static_assert(sizeof(CARCOMFORTELECTINFO) == 12 && offsetof(CARCOMFORTELECTINFO, fLevelMax) == 8,
              "CARCOMFORTELECTINFO");
// Fuel and trip (code 30): three groups of values, the selected tab and the
// units. A missing integer is -1 (also 65535 at offsets 0 and 4), a missing
// float exactly -1.0.
struct CAROILROADLICHENGINFOEX {
    int32_t nValue0;
    int32_t nValue4;
    float fValue8;
    int32_t nValue12;
    float fValue16;
    int32_t nValue20;
    int32_t nUnused24;
    int32_t nValue28;
    float fValue32;
    int32_t nValue36;
    int32_t nUnused40;
    BYTE byTab;  // 0, 1 or 2
    BYTE byUnused45[3];
    int32_t nFuelUnit;   // 0 L/100km, 1 mpg(US), 2 mpg(UK), 3 km/L
    int32_t nDistUnit;   // 0 km, 1 mls
    int32_t nSpeedUnit;  // 0 km/h, 1 mls/h
    BYTE byUnused60[28];
};
static_assert(sizeof(CAROILROADLICHENGINFOEX) == 88 && offsetof(CAROILROADLICHENGINFOEX, byTab) == 44 &&
                  offsetof(CAROILROADLICHENGINFOEX, nFuelUnit) == 48 &&
                  offsetof(CAROILROADLICHENGINFOEX, nSpeedUnit) == 56,
              "CAROILROADLICHENGINFOEX");
// Code 72: byte 0 the show command (5 shown, 0 hidden) of the time controls.
struct CAROILSHOWINFO {
    BYTE byShow;
};
static_assert(sizeof(CAROILSHOWINFO) == 1, "CAROILSHOWINFO");
// Code 71: whether the time display is shown (byte 0, non-zero: shown) and a
// time of two parts, bytes 1 and 2.
struct CAROILTIMEINFO {
    BYTE byTimeShown;
    BYTE byPart1;
    BYTE byPart2;
};
static_assert(sizeof(CAROILTIMEINFO) == 3, "CAROILTIMEINFO");
// Oil check (code 22): two distances and two counts (65535: missing), the
// progress bar's maximum and position, the state image.
struct CARCHECKOILINFO {
    int32_t nDistance0;
    int32_t nCount4;
    int32_t nDistance8;
    int32_t nCount12;
    int32_t nProgressMax;
    int32_t nProgress;
    BYTE byState;
    BYTE byUnused25[3];
};
static_assert(sizeof(CARCHECKOILINFO) == 28 && offsetof(CARCHECKOILINFO, byState) == 24, "CARCHECKOILINFO");
// Tyre settings (code 42): row 3's state, row 4's unit selector and value,
// the car's message dialogue (shown when byte 8 is non-zero, text byte 9).
struct CARTIREINFO {
    BYTE byUnused0;
    BYTE byState;
    BYTE byUnit;
    BYTE byUnused3;
    int32_t nValue;
    BYTE byShowTip;
    BYTE byTipText;
    BYTE byUnused10[2];
};
static_assert(sizeof(CARTIREINFO) == 12 && offsetof(CARTIREINFO, nValue) == 4 &&
                  offsetof(CARTIREINFO, byTipText) == 9,
              "CARTIREINFO");
// Tyre view (code 62): state, unit, a warning per tyre and four values
// (below 0.0: none).
struct CARTIREVIEWINFO {
    BYTE byState;
    BYTE byUnit;
    BYTE byWarn[4];
    BYTE byUnused6[2];
    float fValue[4];
};
static_assert(sizeof(CARTIREVIEWINFO) == 24 && offsetof(CARTIREVIEWINFO, fValue) == 8, "CARTIREVIEWINFO");
// Air conditioning: choices 0, 1, 4, 5; switches 2, 3, 6, 7.
struct CARAIRCTRLINFO {
    BYTE byValue[8];
};
static_assert(sizeof(CARAIRCTRLINFO) == 8, "CARAIRCTRLINFO");
// Comfort: switches (4 reversed; 3 the wiper page's), 1 a choice 0-1.
struct CARCOMFORTINFO {
    BYTE byValue[8];
};
static_assert(sizeof(CARCOMFORTINFO) == 8, "CARCOMFORTINFO");
// Mirrors and wipers: five switches.
struct CARMIRRORWIPERINFO {
    BYTE bySwitch[5];
};
static_assert(sizeof(CARMIRRORWIPERINFO) == 5, "CARMIRRORWIPERINFO");
// Wipers: one switch.
struct CARWIPERSINFO {
    BYTE bySwitch;
};
static_assert(sizeof(CARWIPERSINFO) == 1, "CARWIPERSINFO");
// Audio: switches, 2 off, on or a level above 1.
struct CARAUDIOINFO {
    BYTE byValue[5];
};
static_assert(sizeof(CARAUDIOINFO) == 5, "CARAUDIOINFO");
// Lights: 0 seconds (split at 60), 1-2 switches, 3 a choice 0-4, 4 seconds
// (signed), 8 a number with one decimal.
struct CARLIGHTSETINFO {
    BYTE bySeconds0;
    BYTE bySwitch1[2];
    BYTE byChoice3;
    int32_t nSeconds4;
    float fNumber8;
};
static_assert(sizeof(CARLIGHTSETINFO) == 12 && offsetof(CARLIGHTSETINFO, nSeconds4) == 4 &&
                  offsetof(CARLIGHTSETINFO, fNumber8) == 8,
              "CARLIGHTSETINFO");
// Vehicle settings: switches 0-3, a digit 0-4.
struct CARSETTINGINFO {
    BYTE bySwitch[4];
    BYTE byDigit4;
};
static_assert(sizeof(CARSETTINGINFO) == 5, "CARSETTINGINFO");
// Assistance: seven switches.
struct CARASSISTSYSINFO {
    BYTE bySwitch[7];
};
static_assert(sizeof(CARASSISTSYSINFO) == 7, "CARASSISTSYSINFO");
// Park alarm: 0 a switch, 1 a choice 0-3, 4-7 numbers (5 and 6 crossed).
struct CARPARKALARMINFO {
    BYTE bySwitch0;
    BYTE byChoice1;
    BYTE byUnused2[2];
    BYTE byNumber4[4];
};
static_assert(sizeof(CARPARKALARMINFO) == 8 && offsetof(CARPARKALARMINFO, byNumber4) == 4, "CARPARKALARMINFO");
// Driver's personal settings: switches 0-4, seconds 5-6 (split at 60), 7 a
// number, 8 a choice 0-3, 9 a maximum and 10 its level, 11 a choice 0-1.
struct CARDRIVESELFINFO {
    BYTE bySwitch0[5];
    BYTE bySeconds5[2];
    BYTE byNumber7;
    BYTE byChoice8;
    BYTE byMaximum9;
    BYTE byLevel10;
    BYTE byChoice11;
};
static_assert(sizeof(CARDRIVESELFINFO) == 12 && offsetof(CARDRIVESELFINFO, byLevel10) == 10, "CARDRIVESELFINFO");
// Time: 0 the clock (0 12-hour), 1 the date order 0-2.
struct CARTIMESETINFO {
    BYTE byClock;
    BYTE byDateOrder;
};
static_assert(sizeof(CARTIMESETINFO) == 2, "CARTIMESETINFO");
// Units: one choice a row.
struct CARUNITINFO {
    BYTE byUnit[6];
};
static_assert(sizeof(CARUNITINFO) == 6, "CARUNITINFO");
// Instrument cluster: 0 the state, 4 the value, 8 the level.
struct CARCLUSTERINFO {
    BYTE byState;
    BYTE byUnused1[3];
    float fValue;
    BYTE byLevel;
    BYTE byUnused9[3];
};
static_assert(sizeof(CARCLUSTERINFO) == 12 && offsetof(CARCLUSTERINFO, fValue) == 4 &&
                  offsetof(CARCLUSTERINFO, byLevel) == 8,
              "CARCLUSTERINFO");

// The vehicle pages with bodies of their own: climate control, engine
// pre-heating, speed warning, driving data and maintenance (support bits on
// the odd code, values on the even code below it).
#define WPARAM_CANBUS_AIRCONDINFO 24     // CARAIRCONDINFO (sub page 6)
#define WPARAM_CANBUS_AIRCONDFUNS 25     // requested, not read
#define WPARAM_CANBUS_ENGINEHEATINFO 26  // CARENGINEHEATINFO (sub page 18)
#define WPARAM_CANBUS_ENGINEHEATFUNS 27
#define WPARAM_CANBUS_SPEEDINFO 32       // CARDRIVERASSPEED (sub page 20)
#define WPARAM_CANBUS_SPEEDFUNS 33       // requested, not read
#define WPARAM_CANBUS_DRIVERDATAINFO 54  // CARDRIVERDATAINFO (sub page 33)
#define WPARAM_CANBUS_DRIVERDATAFUNS 55  // byte t: tab t (bit 0) and its items 1-5 (bits 1-5)
#define WPARAM_CANBUS_MAINTAININFO 56    // CARMAINTAININFO (sub page 34)
#define WPARAM_CANBUS_MAINTAINFUNS 57

#pragma pack(push, 1)
// Climate control: three states (1-3), the mode 0-3 (4), the level bar's
// maximum and position (5, 6), two images (7, 8), two temperatures (12, 16;
// special codes halved: 126.0 OFF, 126.5 LOW, 127.0 HIGH, 127.5 none), the
// unit (20: non-zero Fahrenheit), three indicators (21-23) and the panel's
// two images (24, 25).
struct CARAIRCONDINFO {
    BYTE byReserved0;
    BYTE byState[3];
    BYTE byMode;
    BYTE byLevelMax;
    BYTE byLevel;
    BYTE byImage7;
    BYTE byImage8;
    BYTE byReserved9[3];
    float fTemp1;
    float fTemp2;
    BYTE byFahrenheit;
    BYTE byShow21[3];
    BYTE byPanel24[2];
};
#pragma pack(pop)
static_assert(offsetof(CARAIRCONDINFO, byMode) == 4 && offsetof(CARAIRCONDINFO, fTemp1) == 12 &&
                  offsetof(CARAIRCONDINFO, byFahrenheit) == 20 && offsetof(CARAIRCONDINFO, byPanel24) == 24 &&
                  sizeof(CARAIRCONDINFO) == 26,
              "CARAIRCONDINFO");
// Engine pre-heating: the switch, a number, three timers {on, hour 0-23,
// minute, day} and the 24-hour clock.
struct CARENGINEHEATTIMER {
    BYTE byOn;
    BYTE byHour;
    BYTE byMinute;
    BYTE byDay;
};
struct CARENGINEHEATINFO {
    BYTE bySwitch;
    BYTE byNumber;
    CARENGINEHEATTIMER timers[3];
    BYTE by24Hour;
};
static_assert(offsetof(CARENGINEHEATINFO, timers) == 2 && offsetof(CARENGINEHEATINFO, by24Hour) == 14 &&
                  sizeof(CARENGINEHEATINFO) == 15,
              "CARENGINEHEATINFO");
// Speed warning: the overall switch, five items' states and numbers; 11-31
// unused.
struct CARDRIVERASSPEED {
    BYTE byOn;
    BYTE byItemOn[5];
    BYTE byItemNumber[5];
    BYTE byUnused11[21];
};
static_assert(offsetof(CARDRIVERASSPEED, byItemNumber) == 6 && sizeof(CARDRIVERASSPEED) == 32, "CARDRIVERASSPEED");
// Driving data: the units, the tab to show and three tabs of five values.
struct CARDRIVERDATATAB {
    int32_t nConsumption;  // item 1, in tenths
    int32_t nCounter2;     // item 2, unit A
    int32_t nCounter3;     // item 3, unit A
    int32_t nCounter5;     // item 5, unit B
    int32_t nTime;         // item 4
};
struct CARDRIVERDATAINFO {
    BYTE byUnitA;          // 0-2
    BYTE byUnitB;          // 0-3
    BYTE byTimeForm;       // 0 two fields, 1 plain
    BYTE byConsumptionUnit;  // 0-4
    BYTE byTab;            // 0-2
    BYTE byUnused5[3];
    CARDRIVERDATATAB tabs[3];
};
static_assert(offsetof(CARDRIVERDATAINFO, tabs) == 8 && sizeof(CARDRIVERDATATAB) == 20 &&
                  sizeof(CARDRIVERDATAINFO) == 68,
              "CARDRIVERDATAINFO");
// Maintenance: the car's text (to its first NUL, never past the field), the
// distance unit (0-2) and two reminders of days and distance.
#define CARMAINTAIN_TEXT_CHARS 260
struct CARMAINTAININFO {
    WCHAR szText[CARMAINTAIN_TEXT_CHARS];
    BYTE byDistanceUnit;
    BYTE byUnused521[3];
    int32_t nDays1;
    int32_t nDistance1;
    int32_t nDays2;
    int32_t nDistance2;
};
static_assert(offsetof(CARMAINTAININFO, byDistanceUnit) == 520 && offsetof(CARMAINTAININFO, nDays1) == 524 &&
                  offsetof(CARMAINTAININFO, nDistance2) == 536 && sizeof(CARMAINTAININFO) == 540,
              "CARMAINTAININFO");

// The support bits of each sub page that has them, by code, then the value
// records.
inline constexpr KVTItemDecl kCanBusSetItemDecls[] = {
    {WPARAM_CANBUS_FUNCBITMAP, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "function bitmap"},
    {3, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 2"},
    {5, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 3"},
    {7, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 4"},
    {9, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 5"},
    {25, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 6"},
    {11, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 7"},
    {13, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 8"},
    {15, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 9"},
    {17, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 10"},
    {19, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 11"},
    {21, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 12"},
    {23, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 13"},
    {39, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 14"},
    {29, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 17"},
    {27, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 18"},
    {31, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 19"},
    {33, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 20"},
    {37, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 23"},
    {41, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 26"},
    {43, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 27"},
    {45, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 28"},
    {47, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 29"},
    {49, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 30"},
    {51, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 31"},
    {53, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 32"},
    {55, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 33"},
    {57, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 34"},
    {59, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 35"},
    {66, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 38"},
    {68, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 39"},
    {70, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 40"},
    // The setting-list pages' value records.
    {WPARAM_CANBUS_DOORLOCKINFO, KVTItemKind::Record, sizeof(CARDOORLOCKINFO), "door-lock values"},
    {WPARAM_CANBUS_REMOTEINFO, KVTItemKind::Record, sizeof(CARREMOTEINFO), "remote-key values"},
    {WPARAM_CANBUS_ESCINFO, KVTItemKind::Record, sizeof(CARESCINFO), "stability control values"},
    {WPARAM_CANBUS_DRIVERINFO, KVTItemKind::Record, sizeof(CARDRIVERINFO), "driver setting values"},
    {WPARAM_CANBUS_CARLIGHTINFO, KVTItemKind::Record, sizeof(CARLIGHTINFO), "lighting values"},
    {WPARAM_CANBUS_WINDOORINFO, KVTItemKind::Record, sizeof(CARWINDOORINFO), "window-and-door values"},
    {WPARAM_CANBUS_MOREFUNCINFO, KVTItemKind::Record, sizeof(CARMOREFUNCINFO), "more-function values"},
    {WPARAM_CANBUS_CARSETINFO, KVTItemKind::Record, sizeof(CARSETINFO), "car setting values"},
    // The record and information pages' records.
    {WPARAM_CANBUS_WARNREC, KVTItemKind::Record, sizeof(CARSETEX_STRUCT_CARINFOREC), "active warnings"},
    {WPARAM_CANBUS_STATEREC, KVTItemKind::Record, sizeof(CARSETEX_STRUCT_CARINFOREC), "active state messages"},
    {WPARAM_CANBUS_CARSTATEINFO, KVTItemKind::Record, sizeof(CARSTATEINFO), "car state overview"},
    {WPARAM_CANBUS_CARSTATEREC1, KVTItemKind::Record, sizeof(CARSTATEREC), "car state list 1"},
    {WPARAM_CANBUS_CARSTATEREC2, KVTItemKind::Record, sizeof(CARSTATEREC), "car state list 2"},
    {WPARAM_CANBUS_COMFORTELECTINFO, KVTItemKind::Record, sizeof(CARCOMFORTELECTINFO), "comfort electronics values"},
    {WPARAM_CANBUS_COMFORTELECTREC, KVTItemKind::Record, sizeof(CARSETEX_STRUCT_CARINFOREC),
     "comfort electronics messages"},
    {WPARAM_CANBUS_OILINFO, KVTItemKind::Record, sizeof(CAROILROADLICHENGINFOEX), "fuel and trip values"},
    {WPARAM_CANBUS_OILSHOW, KVTItemKind::Record, sizeof(CAROILSHOWINFO), "fuel time shown"},
    {WPARAM_CANBUS_OILTIME, KVTItemKind::Record, sizeof(CAROILTIMEINFO), "fuel time"},
    {WPARAM_CANBUS_CHECKOILINFO, KVTItemKind::Record, sizeof(CARCHECKOILINFO), "oil check values"},
    {WPARAM_CANBUS_TIREINFO, KVTItemKind::Record, sizeof(CARTIREINFO), "tyre setting values"},
    {WPARAM_CANBUS_TIREVIEWINFO, KVTItemKind::Record, sizeof(CARTIREVIEWINFO), "tyre view values"},
    {WPARAM_CANBUS_AIRCTRLINFO, KVTItemKind::Record, sizeof(CARAIRCTRLINFO), "air-conditioning setting values"},
    {WPARAM_CANBUS_COMFORTINFO, KVTItemKind::Record, sizeof(CARCOMFORTINFO), "comfort values"},
    {WPARAM_CANBUS_MIRRORWIPERINFO, KVTItemKind::Record, sizeof(CARMIRRORWIPERINFO), "mirror and wiper values"},
    {WPARAM_CANBUS_WIPERSINFO, KVTItemKind::Record, sizeof(CARWIPERSINFO), "wiper values"},
    {WPARAM_CANBUS_AUDIOINFO, KVTItemKind::Record, sizeof(CARAUDIOINFO), "audio setting values"},
    {WPARAM_CANBUS_LIGHTSETINFO, KVTItemKind::Record, sizeof(CARLIGHTSETINFO), "light values"},
    {WPARAM_CANBUS_CARSETTINGINFO, KVTItemKind::Record, sizeof(CARSETTINGINFO), "vehicle setting values"},
    {WPARAM_CANBUS_ASSISTSYSINFO, KVTItemKind::Record, sizeof(CARASSISTSYSINFO), "assistance values"},
    {WPARAM_CANBUS_PARKALARMINFO, KVTItemKind::Record, sizeof(CARPARKALARMINFO), "park alarm values"},
    {WPARAM_CANBUS_DRIVESELFINFO, KVTItemKind::Record, sizeof(CARDRIVESELFINFO), "driver's personal values"},
    {WPARAM_CANBUS_TIMESETINFO, KVTItemKind::Record, sizeof(CARTIMESETINFO), "time format values"},
    {WPARAM_CANBUS_UNITINFO, KVTItemKind::Record, sizeof(CARUNITINFO), "unit values"},
    {WPARAM_CANBUS_CLUSTERINFO, KVTItemKind::Record, sizeof(CARCLUSTERINFO), "instrument cluster values"},
    // The vehicle pages with bodies of their own.
    {WPARAM_CANBUS_AIRCONDINFO, KVTItemKind::Record, sizeof(CARAIRCONDINFO), "climate control values"},
    {WPARAM_CANBUS_ENGINEHEATINFO, KVTItemKind::Record, sizeof(CARENGINEHEATINFO), "engine pre-heating values"},
    {WPARAM_CANBUS_SPEEDINFO, KVTItemKind::Record, sizeof(CARDRIVERASSPEED), "speed warning values"},
    {WPARAM_CANBUS_DRIVERDATAINFO, KVTItemKind::Record, sizeof(CARDRIVERDATAINFO), "driving data values"},
    {WPARAM_CANBUS_MAINTAININFO, KVTItemKind::Record, sizeof(CARMAINTAININFO), "maintenance values"},
};
inline constexpr KVTItemTable kCanBusSetItems{kCanBusSetItemDecls};

