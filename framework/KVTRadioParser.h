// The radio parser "KVTRadioParser.dll": the tuner. One object answers
// IKVTRadio and IKVTEventSource; it reports with WM_KVTRADIOINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {F215F3A7-FE66-483F-B948-C1384BC36ED7}
PLAT_GUID(CLSID_KVTRadio, 0xF215F3A7, 0xFE66, 0x483F, 0xB9, 0x48, 0xC1, 0x38, 0x4B, 0xC3, 0x6E, 0xD7);
// {2E5C384F-4BC0-49B1-8189-28B8F685A312}
PLAT_GUID(IID_IKVTRadio, 0x2E5C384F, 0x4BC0, 0x49B1, 0x81, 0x89, 0x28, 0xB8, 0xF6, 0x85, 0xA3, 0x12);

#define KVT_RADIO_DLL u"KVTRadioParser.dll"

struct IKVTRadio : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    virtual HRESULT Unused7() { return E_NOTIMPL; }
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTRADIOINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
