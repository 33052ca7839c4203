// Modules over dlopen. A DLL name ("KVTRadioParser.dll", with or without a
// folder) resolves to "<base name>.so", ignoring case, in the module folder
// (PlatSetModuleDir, default $KVT_MODULE_DIR), else in the "modules" folder
// beside the platform library's own folder. Missing modules fail with
// ERROR_MOD_NOT_FOUND, missing entry points with ERROR_PROC_NOT_FOUND, and a
// handle that is not (or no longer) loaded with ERROR_INVALID_HANDLE.
#pragma once

#include <string>

#include "plat/Error.h"
#include "plat/Types.h"

// An entry point, to be cast to its real type. A pointer to void() may be cast to
// any function type without a -Wcast-function-type warning.
typedef void (*FARPROC)();

PLAT_API HMODULE LoadLibraryW(LPCWSTR name);
PLAT_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
PLAT_API BOOL FreeLibrary(HMODULE module);
#define LoadLibrary LoadLibraryW

// The module (as LoadLibraryW returns it) that holds the given address, with a
// reference added; null when none.
PLAT_API HMODULE PlatModuleFromAddress(const void* address);
// The host file name of a loaded module.
PLAT_API std::string PlatModuleHostPath(HMODULE module);
