// The unit's path keeper "PathKeeper.dll": an outside library that the
// settings pages load by name and whose one entry point they look up by name
// (it may be missing). The texts are UTF-16 strings.
#pragma once

#include "Platform.h"

#define KVT_PATHKEEPER_DLL u"PathKeeper.dll"
// What the pages ask it for.
#define PATHKEEPER_SETTINGSKEY 0  // the registry key under HKEY_CURRENT_USER of the pages' own values
#define PATHKEEPER_LOGOFOLDER 1   // the flash folder the boot logo's folder lies in

extern "C" {

// Rewrites the buffer of MAX_PATH (260) characters in place with the path of
// that kind; the caller puts its default there first.
typedef void (*PFN_GetPath)(LPWSTR lpszPath, int nMode);

void GetPath(LPWSTR lpszPath, int nMode);

}  // extern "C"
