// The microcontroller update parser "ControllerUpdateParser.dll": updates the
// firmware of the unit's microcontrollers and chips. One object answers
// IControllerUpdate and IKVTEventSource; it reports with WM_KVTMCUUPDATEINFO,
// every code with a plain value (codes: KVTCommRecords.h). Operations in
// their fixed slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {A2D3405E-0712-4AEE-B800-BD5DC710545D}
PLAT_GUID(CLSID_ControllerUpdate, 0xA2D3405E, 0x0712, 0x4AEE, 0xB8, 0x00, 0xBD, 0x5D, 0xC7, 0x10, 0x54, 0x5D);
// {0E0B6E05-7F0C-4A45-B904-ED45AEFE6076}
PLAT_GUID(IID_IControllerUpdate, 0x0E0B6E05, 0x7F0C, 0x4A45, 0xB9, 0x04, 0xED, 0x45, 0xAE, 0xFE, 0x60, 0x76);

#define KVT_CONTROLLERUPDATE_DLL u"ControllerUpdateParser.dll"

struct IControllerUpdate : IUnknown {
    // A control's key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode; answered later with WM_KVTMCUUPDATEINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
