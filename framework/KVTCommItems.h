// Items of the host's communication object (WM_KVTCOMMINFO): the item codes,
// their records and the table that declares each item's kind and size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTItems.h"
#include "KVTMessages.h"

#define WPARAM_COMM_READY 0            // value: 1 once the unit is ready
#define WPARAM_COMM_DATETIME 6         // DATETIMEINFO
#define WPARAM_COMM_DEVICESTATE 7      // DEVICESTATEINFO
#define WPARAM_COMM_LANGUAGE 16        // value: language
#define WPARAM_COMM_CURSOURCE 17       // value: current source id in the low byte
#define WPARAM_COMM_FUNCINFO 160       // FUNCENABLEINFO
#define WPARAM_COMM_UUID 244           // text: the device identity
#define WPARAM_COMM_SKINCOLOR 250      // value: skin colour
#define WPARAM_COMM_LOGOCHANGED 256    // value: index of the car logo chosen
#define WPARAM_COMM_3GCONNCECT 257     // value: non-zero while 3G is connected

// Commands of IKVTCommNew::SendCommCmd that the host answers.
#define COMMCMD_LOGOCHOSEN 14          // (index, index): a car logo was chosen
#define COMMCMD_REQUESTINFO 0xA717     // (code, 0): report item `code`

// Date and time (WPARAM_COMM_DATETIME).
struct DATETIMEINFO {
    int32_t nYear;
    int32_t nMonth;   // 1-12
    int32_t nDay;     // 1-31
    int32_t nHour;    // 0-23
    int32_t nMinute;
    int32_t nSecond;
    BYTE b24Hour;   // non-zero: 24-hour display
    BYTE byReserved[3];
};
static_assert(offsetof(DATETIMEINFO, nHour) == 12 && offsetof(DATETIMEINFO, nMinute) == 16);
static_assert(offsetof(DATETIMEINFO, b24Hour) == 24 && sizeof(DATETIMEINFO) == 28);

// Devices present (WPARAM_COMM_DEVICESTATE): byte 0 bits 7 to 2 flag the
// three disc devices, the iPod, the CD changer and tyre pressure; byte 1 the
// mode (1: enable their launcher buttons by the flags, 2: tip on a press of a
// missing device's button).
struct DEVICESTATEINFO {
    BYTE byDevices;
    BYTE byMode;
};
static_assert(offsetof(DEVICESTATEINFO, byMode) == 1 && sizeof(DEVICESTATEINFO) == 2);

// Functions the unit offers (WPARAM_COMM_FUNCINFO): a feature word, four bytes
// of further feature bits and a valid byte.
#pragma pack(push, 1)
struct FUNCENABLEINFO {
    DWORD dwFunc;
    BYTE byFunc[4];
    BYTE bValid;  // non-zero: the bytes before are valid
};
#pragma pack(pop)
static_assert(offsetof(FUNCENABLEINFO, byFunc) == 4 && offsetof(FUNCENABLEINFO, bValid) == 8);
static_assert(sizeof(FUNCENABLEINFO) == 9);

inline constexpr KVTItemDecl kCommItemDecls[] = {
    {WPARAM_COMM_READY, KVTItemKind::Value, 0, "ready"},
    {WPARAM_COMM_DATETIME, KVTItemKind::Record, sizeof(DATETIMEINFO), "date and time"},
    {WPARAM_COMM_DEVICESTATE, KVTItemKind::Record, sizeof(DEVICESTATEINFO), "device state"},
    {WPARAM_COMM_LANGUAGE, KVTItemKind::Value, 0, "language"},
    {WPARAM_COMM_CURSOURCE, KVTItemKind::Value, 0, "current source"},
    {WPARAM_COMM_FUNCINFO, KVTItemKind::Record, sizeof(FUNCENABLEINFO), "function enable"},
    {WPARAM_COMM_UUID, KVTItemKind::Text, 0, "device identity"},
    {WPARAM_COMM_SKINCOLOR, KVTItemKind::Value, 0, "skin colour"},
    {WPARAM_COMM_LOGOCHANGED, KVTItemKind::Value, 0, "logo changed"},
    {WPARAM_COMM_3GCONNCECT, KVTItemKind::Value, 0, "3G connected"},
};
inline constexpr KVTItemTable kCommItems{kCommItemDecls};
