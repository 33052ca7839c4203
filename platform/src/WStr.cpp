// UTF-16 string functions over WCHAR, and conversions to and from UTF-8.
#include "plat/WStr.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// Digit value of c in any radix up to 36, or 99 when c is no digit.
int DigitValue(WCHAR c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    // 99 lies above the largest radix, 36, so a digit loop that compares this value with its base
    // also stops at the terminating zero.
    return 99;
}

bool IsSpace(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Parses an integer the strtol way: white space, an optional sign, an
// optional "0x" for base 16 (base 0 picks 8, 10 or 16 from the prefix), then
// digits. The magnitude saturates at limit + 1 so callers can clamp.
struct ParsedInt {
    bool negative = false;
    uint64_t magnitude = 0;
    // Once set, this stays set while the remaining digits are read, and magnitude no longer holds
    // the number, so the converters must take the flag into account.
    bool overflow = false;
    // Equal to the start of the input when no digit was read; callers use that to tell "no number"
    // from a parsed zero.
    const WCHAR* end = nullptr;
};

ParsedInt ParseInt(const WCHAR* s, int base, uint64_t limit) {
    ParsedInt r;
    r.end = s;
    if (!s || base < 0 || base == 1 || base > 36) return r;
    const WCHAR* p = s;
    while (IsSpace(*p)) ++p;
    if (*p == u'+' || *p == u'-') r.negative = *p++ == u'-';
    // The prefix counts only with a hex digit behind it: in base 16 "0x1F" gives 31, while "0xg"
    // reads just the 0 and leaves end at the x. Each test guards the next, so nothing past the
    // terminator is read.
    bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16;
    if ((base == 0 || base == 16) && hexPrefix) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        // The leading 0 is not skipped but read as an octal digit, so a lone "0" still counts as a
        // number. "010" gives 8, and "08" gives 0 with end at the 8.
        base = p[0] == u'0' ? 8 : 10;
    }
    const WCHAR* digits = p;
    for (int d; (d = DigitValue(*p)) < base; ++p) {
        // Testing before multiplying keeps magnitude within limit. With limit 4294967295, base 10
        // and magnitude 429496729, a 5 still fits and a 6 sets overflow. The loop runs on
        // afterwards so that end lies behind the whole number.
        if (r.magnitude > (limit - d) / base) {
            r.overflow = true;
        } else {
            r.magnitude = r.magnitude * base + d;
        }
    }
    if (p != digits) r.end = p;
    return r;
}

// A signed result of the target's 32-bit width, clamped on overflow.
long SignedResult(const ParsedInt& r) {
    if (r.negative) {
        // The negative side reaches one further: "-2147483648" is exact, while "2147483648" clamps
        // to 2147483647. This is why wcstol passes INT32_MAX + 1 as the limit.
        if (r.overflow || r.magnitude > uint64_t(INT32_MAX) + 1) return INT32_MIN;
        return -static_cast<int64_t>(r.magnitude);
    }
    if (r.overflow || r.magnitude > uint64_t(INT32_MAX)) return INT32_MAX;
    return static_cast<long>(r.magnitude);
}

// Expects a code point up to 0x10FFFF that is no surrogate; ToUtf8 sees to that. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUtf8(const WCHAR* s, size_t n) {
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = s[i];
        // A high surrogate joins only with a low one directly behind it and inside n. D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the ++i consumes the second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so U+FFFD takes its place.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

size_t wcslen(const WCHAR* s) {
    const WCHAR* p = s;
    while (*p) ++p;
    return static_cast<size_t>(p - s);
}

// The loop copies the terminator too, so dst needs room for wcslen(src) + 1 units.
WCHAR* wcscpy(WCHAR* dst, const WCHAR* src) {
    WCHAR* d = dst;
    while ((*d++ = *src++)) {
    }
    return dst;
}

// As in C: copies at most n units and pads the rest of n with zeros; a source
// of n units or more leaves dst unterminated.
WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

WCHAR* wcscat(WCHAR* dst, const WCHAR* src) {
    wcscpy(dst + wcslen(dst), src);
    return dst;
}

// Unlike wcsncpy this always terminates, so dst needs room for its own text, up to n more units
// and the zero.
WCHAR* wcsncat(WCHAR* dst, const WCHAR* src, size_t n) {
    WCHAR* d = dst + wcslen(dst);
    for (size_t i = 0; i < n && src[i]; ++i) *d++ = src[i];
    *d = 0;
    return dst;
}

int wcscmp(const WCHAR* a, const WCHAR* b) { return wcsncmp(a, b, SIZE_MAX); }

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // Compares code units, not code points: a surrogate pair sorts before U+E000 to U+FFFF
        // although its code point is higher.
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (!a[i]) break;
    }
    return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) { return _wcsnicmp(a, b, SIZE_MAX); }

int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // Folding covers only ASCII letters, so accented letters still differ by case. Folding
        // down also puts '_' before the letters.
        WCHAR ca = towlower(a[i]);
        WCHAR cb = towlower(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) break;
    }
    return 0;
}

WCHAR* wcschr(const WCHAR* s, WCHAR c) {
    for (;; ++s) {
        // Testing for a match before the end lets a search for 0 return the terminator's address.
        if (*s == c) return const_cast<WCHAR*>(s);
        if (!*s) return nullptr;
    }
}

WCHAR* wcsrchr(const WCHAR* s, WCHAR c) {
    const WCHAR* found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (!*s) return const_cast<WCHAR*>(found);
    }
}

WCHAR* wcsstr(const WCHAR* s, const WCHAR* find) {
    size_t n = wcslen(find);
    for (; *s; ++s)
        if (wcsncmp(s, find, n) == 0) return const_cast<WCHAR*>(s);
    // Reached at the end of s; only an empty s with an empty find still matches here.
    return n == 0 ? const_cast<WCHAR*>(s) : nullptr;
}

WCHAR* _wcsupr(WCHAR* s) {
    for (WCHAR* p = s; *p; ++p) *p = towupper(*p);
    return s;
}

WCHAR* _wcslwr(WCHAR* s) {
    for (WCHAR* p = s; *p; ++p) *p = towlower(*p);
    return s;
}

int _wtoi(const WCHAR* s) { return static_cast<int>(_wtol(s)); }

long _wtol(const WCHAR* s) { return wcstol(s, nullptr, 10); }

long wcstol(const WCHAR* s, WCHAR** end, int base) {
    ParsedInt r = ParseInt(s, base, uint64_t(INT32_MAX) + 1);
    if (end) *end = const_cast<WCHAR*>(r.end);
    return r.end == s ? 0 : SignedResult(r);
}

unsigned long wcstoul(const WCHAR* s, WCHAR** end, int base) {
    ParsedInt r = ParseInt(s, base, UINT32_MAX);
    if (end) *end = const_cast<WCHAR*>(r.end);
    if (r.end == s) return 0;
    if (r.overflow) return UINT32_MAX;
    uint32_t v = static_cast<uint32_t>(r.magnitude);
    return r.negative ? uint32_t(0u - v) : v;
}

double _wtof(const WCHAR* s) {
    if (!s) return 0;
    while (IsSpace(*s)) ++s;
    // The sign is taken off by hand because from_chars accepts no leading '+'.
    bool negative = *s == u'-';
    if (*s == u'+' || *s == u'-') ++s;
    // Only ASCII text can be a number; anything else ends it.
    std::string narrow;
    for (; *s > 0 && *s < 0x80; ++s) narrow += static_cast<char>(*s);
    double v = 0;
    // Reads the longest number at the front and ignores the rest, so "12.5px" gives 12.5; v stays
    // 0 when there is none. The decimal point is '.' in any locale.
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    return negative ? -v : v;
}

WCHAR* _itow(int value, WCHAR* buf, int radix) {
    if (radix < 2 || radix > 36) {
        buf[0] = 0;
        return buf;
    }
    // Only base 10 shows a sign; other bases print the 32-bit pattern.
    bool negative = radix == 10 && value < 0;
    // Negating as unsigned also works for INT_MIN, whose positive value does not fit an int. In
    // base 16, -1 prints as "ffffffff".
    uint32_t v = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    WCHAR digits[33];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse. Testing at the end makes 0
    // print as "0"; base 2 needs at most 32 digits.
    do {
        uint32_t d = v % radix;
        digits[n++] = static_cast<WCHAR>(d < 10 ? u'0' + d : u'a' + d - 10);
        v /= radix;
    } while (v);
    WCHAR* p = buf;
    if (negative) *p++ = u'-';
    while (n) *p++ = digits[--n];
    *p = 0;
    return buf;
}

WCHAR towupper(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - 32) : c; }

WCHAR towlower(WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c + 32) : c; }

std::string PlatToUtf8(const WCHAR* s) { return s ? ToUtf8(s, wcslen(s)) : std::string(); }

std::string PlatToUtf8(const std::u16string& s) { return ToUtf8(s.data(), s.size()); }

// Malformed UTF-8 (a stray continuation byte, a cut or overlong sequence, an
// encoded surrogate, a value past U+10FFFF) gives one U+FFFD per bad byte run.
std::u16string PlatFromUtf8(const std::string& s) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF, so they
        // count as bad lead bytes, like stray continuation bytes.
        int extra = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        int got = 0;
        while (extra > 0 && got < extra && i + 1 + got < s.size() &&
               (static_cast<unsigned char>(s[i + 1 + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + 1 + got]) & 0x3F);
            ++got;
        }
        bool valid = extra >= 0 && got == extra;
        if (valid && extra == 2) valid = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        if (valid && extra == 3) valid = cp >= 0x10000 && cp <= 0x10FFFF;
        if (!valid) {
            out += u'\xFFFD';
            // Skips the lead and only the continuation bytes that matched: E2 82 41 gives one
            // U+FFFD, and the 41 is then read as 'A'.
            i += 1 + got;
            continue;
        }
        i += 1 + extra;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives D83D and
            // DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}
