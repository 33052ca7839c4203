// The Wi-Fi parser "KVTWifiInfo.dll": the unit's Wi-Fi card. One object
// answers IKVTWifiInfo and IKVTEventSource; it reports with WM_KVTWIFIINFO
// (codes: KVTCommRecords.h). Operations in their fixed slot order after
// IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {44C2D325-3A6E-4732-B3F5-108945618BD7}
PLAT_GUID(CLSID_KVTWifiInfo, 0x44C2D325, 0x3A6E, 0x4732, 0xB3, 0xF5, 0x10, 0x89, 0x45, 0x61, 0x8B, 0xD7);
// {7E2CE807-366A-4ED5-AD76-EB470FB4261C}
PLAT_GUID(IID_IKVTWifiInfo, 0x7E2CE807, 0x366A, 0x4ED5, 0xAD, 0x76, 0xEB, 0x47, 0x0F, 0xB4, 0x26, 0x1C);

#define KVT_WIFI_DLL u"KVTWifiInfo.dll"

struct IKVTWifiInfo : IUnknown {
    // A command: pages pass WM_KVTWIFIINFO as uMsg, the command code and a
    // value or the address of a network's record.
    virtual HRESULT SendCmd(UINT uMsg, UINT uCode, LPARAM lData) = 0;
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTWIFIINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};
