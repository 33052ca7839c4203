// The microcontroller communication parser "KVTMcuCommParse.dll": vehicle
// data, the car's USB player and the car phone's music. One object answers
// IKVTMcuComm and IKVTEventSource; it reports with WM_KVTMCUCOMMINFO (codes,
// commands and records: KVTCommRecords.h). Operations in their fixed slot order after
// IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {7B308710-1564-4103-85B8-69DFE25E4EB6}
PLAT_GUID(CLSID_KVTMcuComm, 0x7B308710, 0x1564, 0x4103, 0x85, 0xB8, 0x69, 0xDF, 0xE2, 0x5E, 0x4E, 0xB6);
// {DA555101-C165-4577-BE87-3ED2121E6F95}
PLAT_GUID(IID_IKVTMcuComm, 0xDA555101, 0xC165, 0x4577, 0xBE, 0x87, 0x3E, 0xD2, 0x12, 0x1E, 0x6F, 0x95);

#define KVT_MCUCOMM_DLL u"KVTMcuCommParse.dll"

struct IKVTMcuComm : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // A command with two values, or with a pointer to the caller's record
    // and its size in bytes: (26, key id, key state), (249, record, 12); the
    // car's player's keys (MCUCMD_KEY, key id, key state 1 pressed, 2 held,
    // 0 released).
    virtual HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
    // Asks for item uCode; answered later with WM_KVTMCUCOMMINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
