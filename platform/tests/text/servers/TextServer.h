// The interface and ids of the test COM server KvtTextServer.dll.
#pragma once

#include "plat/Com.h"

PLAT_GUID(CLSID_TextCounter, 0x6A1F0C2E, 0x93B4, 0x4D1A, 0x8E, 0x55, 0x0B, 0x7C, 0x21, 0xD4, 0x3F, 0x90);
PLAT_GUID(IID_ITextCounter, 0x6A1F0C2F, 0x93B4, 0x4D1A, 0x8E, 0x55, 0x0B, 0x7C, 0x21, 0xD4, 0x3F, 0x90);
// A class id the server does not serve.
PLAT_GUID(CLSID_TextUnknown, 0x6A1F0C30, 0x93B4, 0x4D1A, 0x8E, 0x55, 0x0B, 0x7C, 0x21, 0xD4, 0x3F, 0x90);

#define TEXT_COUNTER_PROGID u"KvtText.Counter"

// Counts up from 1 on each call.
struct ITextCounter : IUnknown {
    virtual int Next() = 0;
};

// Exported by the server: the number of its objects (class factories and
// counters) alive now.
typedef int (*PFN_TextLiveObjects)();
