// The virtual disc parser "KVTDvdVirtParser.dll": discs copied to the unit's
// storage. One object answers IKVTDvdVirt and IKVTEventSource; it reports with
// WM_KVTDVDVIRTINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {A1A0C1EC-8947-449A-B8D7-662B32630770}
PLAT_GUID(CLSID_KVTDvdVirt, 0xA1A0C1EC, 0x8947, 0x449A, 0xB8, 0xD7, 0x66, 0x2B, 0x32, 0x63, 0x07, 0x70);
// {879CEEA2-8394-41A7-A93E-190BEE04834F}
PLAT_GUID(IID_IKVTDvdVirt, 0x879CEEA2, 0x8394, 0x41A7, 0xA9, 0x3E, 0x19, 0x0B, 0xEE, 0x04, 0x83, 0x4F);

#define KVT_DVDVIRT_DLL u"KVTDvdVirtParser.dll"

struct IKVTDvdVirt : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    virtual HRESULT Unused7() { return E_NOTIMPL; }
    // Asks for item uCode; answered later with WM_KVTDVDVIRTINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
