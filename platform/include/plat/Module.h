// Modules over dlopen. A DLL name ("KVTRadioParser.dll", with or without a
// folder) resolves to "<base name>.so" in the module folders (the program
// folder's modules and KVT_MODULE_DIR / PlatSetModuleDir), ignoring case.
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
