// The CD changer parser "ChangerParser.dll". One object answers IKVTCdc and
// IKVTEventSource; it reports with WM_KVTCHANGERINFO. Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DBF1BD6F-BE63-4B70-9E4E-347A48D778DB}
PLAT_GUID(CLSID_KVTCdc, 0xDBF1BD6F, 0xBE63, 0x4B70, 0x9E, 0x4E, 0x34, 0x7A, 0x48, 0xD7, 0x78, 0xDB);
// {F8E68C47-BB05-43E0-8191-BE1926EFD421}
PLAT_GUID(IID_IKVTCdc, 0xF8E68C47, 0xBB05, 0x43E0, 0x81, 0x91, 0xBE, 0x19, 0x26, 0xEF, 0xD4, 0x21);

#define KVT_CDC_DLL u"ChangerParser.dll"

struct IKVTCdc : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode: pages pass WM_KVTCHANGERINFO as uMsg and 0 as
    // uParam; answered later with WM_KVTCHANGERINFO of that code.
    virtual HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) = 0;
};
