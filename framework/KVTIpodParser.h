// The iPod parser "KVTIpodParser.dll". One object answers IKVTIPodNew and
// IKVTEventSource; it reports with WM_KVTIPODINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {8A571CC7-1CCA-458A-B771-9CD6B1339A79}
PLAT_GUID(CLSID_KVTIPodNew, 0x8A571CC7, 0x1CCA, 0x458A, 0xB7, 0x71, 0x9C, 0xD6, 0xB1, 0x33, 0x9A, 0x79);
// {77A589F8-6EB5-4DA5-A729-A56FD4EC4AE8}
PLAT_GUID(IID_IKVTIPodNew, 0x77A589F8, 0x6EB5, 0x4DA5, 0xA7, 0x29, 0xA5, 0x6F, 0xD4, 0xEC, 0x4A, 0xE8);

#define KVT_IPOD_DLL u"KVTIpodParser.dll"

struct IKVTIPodNew : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTIPODINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
