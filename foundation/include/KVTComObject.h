// Creation of in-process COM objects (device parsers, the communication
// object) with registration of their DLL and one retry.
#pragma once

#include "plat/Com.h"

// Creates the object of progId (when given) or clsid with interface iid into
// *ppv. When a try fails and dllName is given, registers that DLL and tries
// again (two tries at most). 1 when the object was created, else 0.
int CreateComObject(void** ppv, const WCHAR* dllName, const WCHAR* progId, const GUID* clsid, const GUID* iid);

// Loads the DLL and calls its DllRegisterServer. 0 when the entry was called,
// 1 when the name is null or the DLL or its entry is missing.
int RegisterComDll(const WCHAR* dllName);
