// The satellite radio parser "KVTSatRadioParser.dll". One object answers
// IKVTSatRadio and IKVTEventSource; it reports with WM_KVTSATRADIOINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {15D3A8D7-B7DE-4778-BF2A-D43EC1B09D71}
PLAT_GUID(CLSID_KVTSatRadio, 0x15D3A8D7, 0xB7DE, 0x4778, 0xBF, 0x2A, 0xD4, 0x3E, 0xC1, 0xB0, 0x9D, 0x71);
// {12AFF6C7-002A-4AED-87B4-C9F8799189C1}
PLAT_GUID(IID_IKVTSatRadio, 0x12AFF6C7, 0x002A, 0x4AED, 0x87, 0xB4, 0xC9, 0xF8, 0x79, 0x91, 0x89, 0xC1);

#define KVT_SATRADIO_DLL u"KVTSatRadioParser.dll"

struct IKVTSatRadio : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTSATRADIOINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};
