// The rear-seat parser "RearSeatParser.dll": which source plays on each of
// the unit's two rear audio/video outputs. One object answers IKVTRearSeat
// and IKVTEventSource; it reports with WM_KVTREARSEATINFO (codes and records:
// KVTCommRecords.h). Operations in their fixed slot order after IUnknown's
// three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DC970F4C-0E2C-43DC-94D4-2AE460A258AB}
PLAT_GUID(CLSID_KVTRearSeat, 0xDC970F4C, 0x0E2C, 0x43DC, 0x94, 0xD4, 0x2A, 0xE4, 0x60, 0xA2, 0x58, 0xAB);
// {036953A3-0402-4A88-87D8-299274B0EDD4}
PLAT_GUID(IID_IKVTRearSeat, 0x036953A3, 0x0402, 0x4A88, 0x87, 0xD8, 0x29, 0x92, 0x74, 0xB0, 0xED, 0xD4);

#define KVT_REARSEAT_DLL u"RearSeatParser.dll"

struct IKVTRearSeat : IUnknown {
    // A control's key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode; answered later with WM_KVTREARSEATINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
