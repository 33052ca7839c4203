// Debug output: off by default; on with KVT_DEBUG=1 or PlatSetDebugOutput,
// then written to stderr as UTF-8. Tests can read back what was printed.
#pragma once

#include <string>
#include <vector>

#include "plat/Types.h"

PLAT_API void OutputDebugStringW(LPCWSTR text);
PLAT_API void NKDbgPrintfW(LPCWSTR fmt, ...);
#define RETAILMSG(cond, printf_exp) ((cond) ? (NKDbgPrintfW printf_exp, 1) : 0)
#define DEBUGMSG(cond, printf_exp) RETAILMSG(cond, printf_exp)

PLAT_API void PlatSetDebugOutput(bool toStderr);
// Every text printed since the last clear, whether or not output is on.
PLAT_API std::vector<std::u16string> PlatDebugLog();
PLAT_API void PlatClearDebugLog();
// True when some printed text contains the given words.
PLAT_API bool PlatDebugLogContains(const std::u16string& words);
