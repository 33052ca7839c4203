/*
 * Answers requests for the clock, device state, video lock, virtual disc prompt and enabled
 * functions as the simulated "comm" device. The constructor gives each settable value its start,
 * its range and the item that shows it, and Answer builds that item from the current fields on
 * request. The time is no field: each request reads the local clock, and only the hour24 flag sent
 * with it can be set.
 */
#include "CommDevice.h"

#include "DeviceParser.h"

#include "KVTCommItems.h"
#include "KVTHostInterfaces.h"

CCommDevice::CCommDevice() : CKVTSimDevice("comm", CLSID_KVTCommParser, WM_KVTCOMMINFO, kCommItems) {
    // 0xFC is 1111 1100 in binary: bits 2 to 7 are set, one for each of the six devices.
    AddField("devices", 0xFC, 0, 0xFF, {WPARAM_COMM_DEVICESTATE});  // all six devices present
    AddField("mode", 1, 0, 0xFF, {WPARAM_COMM_DEVICESTATE});
    AddField("hour24", 1, 0, 1, {WPARAM_COMM_DATETIME});
    AddField("videolock", 0, 0, 1, {WPARAM_COMM_VIDEOLOCK});  // video may be shown
    AddField("dvdvirtprompt", 0, 0, 0xFF, {WPARAM_COMM_DVDVIRTSTATE});  // no prompt over the virtual disc
}

bool CCommDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_COMM_DATETIME: {
        SYSTEMTIME now = {};
        GetLocalTime(&now);
        DATETIMEINFO info = {};
        info.nYear = now.wYear;
        info.nMonth = now.wMonth;
        info.nDay = now.wDay;
        info.nHour = now.wHour;
        info.nMinute = now.wMinute;
        info.nSecond = now.wSecond;
        info.b24Hour = static_cast<BYTE>(Field("hour24"));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_COMM_DEVICESTATE: {
        // Both fields are declared with the range 0 to 0xFF, so the casts to BYTE drop no bits.
        DEVICESTATEINFO state = {static_cast<BYTE>(Field("devices")), static_cast<BYTE>(Field("mode"))};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_COMM_VIDEOLOCK:
        item = KVTItem::Value(static_cast<LPARAM>(Field("videolock")));
        return true;
    case WPARAM_COMM_DVDVIRTSTATE: {
        DVDVIRTMCUSTATE prompt = {};
        prompt.bActive = 1;
        prompt.nMode = static_cast<int32_t>(Field("dvdvirtprompt"));
        item = KVTItem::Record(prompt);
        return true;
    }
    case WPARAM_COMM_FUNCINFO: {
        FUNCENABLEINFO functions = {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}, 1};
        item = KVTItem::Record(functions);
        return true;
    }
    // An unlisted code leaves item untouched.
    default:
        return false;
    }
}

// Only hour24 is passed on, under the name timeformat in "settings".
void CCommDevice::FieldSet(const std::string& field, long long value) {
    if (field == "hour24") KeepAlike("settings", "timeformat", value);
}

std::shared_ptr<CKVTSimDevice> MakeCommDevice() { return std::make_shared<CCommDevice>(); }
