// UTF-16 string runtime: the unit's wide-character C functions over WCHAR
// (char16_t). These overload the C names for 16-bit text; nothing here calls the
// C library's 32-bit wide-character functions.
//
// Formatting follows the target's printf: %s and %ls take a WCHAR string,
// %S and %hs a narrow one, %c a WCHAR (%hc a char), with d i u x X o f e E g G p
// n %, flags "-+ #0", width, precision, '*', and the size prefixes I64, ll, l,
// h ('l' is 32 bits, as the target's long; I64 and ll are 64). A null string
// prints "(null)"; narrow text is UTF-8. Floating point takes the exact decimal
// value of the double and rounds halves away from zero ("%.0f" of 2.5 is "3",
// "%.2f" of 0.125 is "0.13"); exponents have three digits ("1.5e+003"); the
// '0' flag pads strings and characters with zeros too. A directive with an
// unknown conversion is copied as it stands.
#pragma once

#include <cstdarg>
#include <string>

#include "plat/Types.h"

PLAT_API size_t wcslen(const WCHAR* s);
PLAT_API WCHAR* wcscpy(WCHAR* dst, const WCHAR* src);
PLAT_API WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, size_t n);
PLAT_API WCHAR* wcscat(WCHAR* dst, const WCHAR* src);
PLAT_API WCHAR* wcsncat(WCHAR* dst, const WCHAR* src, size_t n);
PLAT_API int wcscmp(const WCHAR* a, const WCHAR* b);
PLAT_API int wcsncmp(const WCHAR* a, const WCHAR* b, size_t n);
// ASCII letters fold; other code units compare raw (so do towupper/towlower,
// _wcsupr and _wcslwr: they change ASCII letters only).
PLAT_API int _wcsicmp(const WCHAR* a, const WCHAR* b);
PLAT_API int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t n);
PLAT_API WCHAR* wcschr(const WCHAR* s, WCHAR c);
PLAT_API WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
PLAT_API WCHAR* wcsstr(const WCHAR* s, const WCHAR* find);
PLAT_API WCHAR* _wcsupr(WCHAR* s);
PLAT_API WCHAR* _wcslwr(WCHAR* s);
// The target's long is 32 bits: these parse like strtol and clamp to the
// 32-bit range (wcstoul: to 0xFFFFFFFF).
PLAT_API int _wtoi(const WCHAR* s);
PLAT_API long _wtol(const WCHAR* s);
PLAT_API long wcstol(const WCHAR* s, WCHAR** end, int base);
PLAT_API unsigned long wcstoul(const WCHAR* s, WCHAR** end, int base);
PLAT_API double _wtof(const WCHAR* s);
PLAT_API WCHAR* _itow(int value, WCHAR* buf, int radix);
PLAT_API WCHAR towupper(WCHAR c);
PLAT_API WCHAR towlower(WCHAR c);

// Bounded formatters: write at most count units including the terminator and
// return the length written, or -1 when the result was cut (the buffer then
// holds the cut text, terminated when count > 0).
PLAT_API int _snwprintf(WCHAR* buf, size_t count, const WCHAR* fmt, ...);
PLAT_API int _vsnwprintf(WCHAR* buf, size_t count, const WCHAR* fmt, va_list args);
PLAT_API int vswprintf(WCHAR* buf, size_t count, const WCHAR* fmt, va_list args);
// The target's unbounded forms: the caller guarantees room.
PLAT_API int swprintf(WCHAR* buf, const WCHAR* fmt, ...);
PLAT_API int wsprintfW(WCHAR* buf, const WCHAR* fmt, ...);
#define wsprintf wsprintfW

// Whole-result formatting into a std::u16string.
PLAT_API std::u16string PlatFormat(const WCHAR* fmt, ...);
PLAT_API std::u16string PlatVFormat(const WCHAR* fmt, va_list args);

// Conversions between UTF-16 and UTF-8 (unpaired surrogates become U+FFFD).
PLAT_API std::string PlatToUtf8(const WCHAR* s);
PLAT_API std::string PlatToUtf8(const std::u16string& s);
PLAT_API std::u16string PlatFromUtf8(const std::string& s);
