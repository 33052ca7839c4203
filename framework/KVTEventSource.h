// The event side of every device parser and of the host's communication
// object: a page registers its callback with a context (the page) and receives
// each event as (message, item code, value or record, context). A record that
// lParam points to belongs to the sender and is valid only during the call.
#pragma once

#include "Platform.h"

// {CF266D44-4430-4825-830B-EFEBD98A39EC}
PLAT_GUID(IID_IKVTEventSource, 0xCF266D44, 0x4430, 0x4825, 0x83, 0x0B, 0xEF, 0xEB, 0xD9, 0x8A, 0x39, 0xEC);

// CKVTPage::OnMcuEventCallBack has this type.
typedef LRESULT (*PFN_KVTEVENTCALLBACK)(UINT uMsg, UINT wParam, LPARAM lParam, void* pContext);

struct IKVTEventSource : IUnknown {
    // uReserved: pages pass 0. Registering the same callback and context twice
    // keeps one registration.
    virtual HRESULT RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) = 0;
    virtual HRESULT UnregisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) = 0;
};
