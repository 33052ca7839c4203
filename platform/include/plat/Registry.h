// Registry over HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE,
// kept in a file under the platform root so values survive a restart. Key
// names ignore case. A damaged registry file gives an empty registry and a
// warning on the debug output (the file is kept as ".registry.damaged").
//
// Buffers: a value's data too big for *cbData gives ERROR_MORE_DATA with
// *cbData set to the bytes needed (a null data pointer just asks the size); a
// name too long for *cchName gives ERROR_MORE_DATA with *cchName set to the
// units needed, terminator included. Strings are stored with their
// terminator (added when the caller left it out); REG_DWORD takes 4 bytes.
// RegDeleteKeyW deletes the key with everything below it.
#pragma once

#include "plat/Error.h"
#include "plat/Types.h"

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

PLAT_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, DWORD sam, HKEY* result);
PLAT_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR cls, DWORD options, DWORD sam,
                              LPVOID security, HKEY* result, LPDWORD disposition);
PLAT_API LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                               LPDWORD cbData);
PLAT_API LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData);
PLAT_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD reserved, LPWSTR cls,
                            LPDWORD cchClass, FILETIME* lastWrite);
PLAT_API LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD reserved, LPDWORD type,
                            LPBYTE data, LPDWORD cbData);
PLAT_API LONG RegDeleteValueW(HKEY key, LPCWSTR name);
PLAT_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
PLAT_API LONG RegFlushKey(HKEY key);
PLAT_API LONG RegCloseKey(HKEY key);
