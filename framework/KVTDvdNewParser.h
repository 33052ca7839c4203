// The disc parser "KVTDVDNEWParser.dll": the unit's disc player (DVD, CD and
// files on disc). One object answers IKVTDvdNew and IKVTEventSource; it
// reports with WM_KVTDVDINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {29A459B3-63F0-488D-A250-3DE8C4CDAD33}
PLAT_GUID(CLSID_KVTDvdNew, 0x29A459B3, 0x63F0, 0x488D, 0xA2, 0x50, 0x3D, 0xE8, 0xC4, 0xCD, 0xAD, 0x33);
// {F626F284-67F8-40FB-B934-99BA2ECC4DD7}
PLAT_GUID(IID_IKVTDvdNew, 0xF626F284, 0x67F8, 0x40FB, 0xB9, 0x34, 0x99, 0xBA, 0x2E, 0xCC, 0x4D, 0xD7);

#define KVT_DVDNEW_DLL u"KVTDVDNEWParser.dll"

struct IKVTDvdNew : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTDVDINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};
