// The item codes of the host's communication object (WM_KVTCOMMINFO) and the
// records they carry, each record's layout fixed by its offsets. Pages read
// them from lParam, valid only while the handler runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTMessages.h"
#include "Platform.h"

#define WPARAM_COMM_READY 0            // value: 1 once the unit is ready
#define WPARAM_COMM_DATETIME 6         // DATETIMEINFO
#define WPARAM_COMM_DEVICESTATE 7      // DEVICESTATEINFO
#define WPARAM_COMM_LANGUAGE 16        // value: language
#define WPARAM_COMM_CURSOURCE 17       // value: current source id in the low byte
#define WPARAM_COMM_FUNCINFO 160       // FUNCENABLEINFO
#define WPARAM_COMM_FUNSORDER 162      // FUNSORDER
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
static_assert(offsetof(DATETIMEINFO, nMonth) == 4 && offsetof(DATETIMEINFO, nDay) == 8);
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

// The launcher's order (WPARAM_COMM_FUNSORDER): key ids in launcher order,
// 0xFF ending the list.
#define FUNSORDER_KEYS 46
#define FUNSORDER_END 0xFF
struct FUNSORDER {
    BYTE byKeys[FUNSORDER_KEYS];
    BYTE byReserved[26];
};
static_assert(offsetof(FUNSORDER, byReserved) == 46 && sizeof(FUNSORDER) == 72);
