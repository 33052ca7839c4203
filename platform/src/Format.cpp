// The printf-style formatter for WCHAR text (conventions in plat/WStr.h).
//
// Floating point: the exact decimal digits of the double come from
// std::to_chars (every double has a finite exact decimal form), then this file
// rounds them itself, halves away from zero, and lays them out.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "plat/WStr.h"

namespace {

// Long matters only to the C and S conversions, where it selects wide text. Integer fetches a
// plain int for both Default and Long, so only LongLong reads 64 bits there.
enum class Size { Default, Short, Long, LongLong };

// One parsed directive. Run makes a fresh one each time, so flags never carry over, and a
// conversion still 0 after parsing means the text is copied out literally.
struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    size_t width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Default;
    WCHAR conversion = 0;
};

// Digits of a finite non-negative double: value = d0.d1d2... x 10^exponent.
// Zero is the single digit "0" with exponent 0.
struct Decimal {
    // Never empty. Digits beyond the end count as zeros (see DigitAt), so 1200 may be held as "12"
    // with exponent 3.
    std::string digits;
    int exponent = 0;
};

// Needs a finite, non-negative value; Floating handles the sign, infinities and NaN beforehand.
// For 0.5, frexp gives exponent 0, the precision becomes 17 + 53 = 70, and the text "5.000...e-01"
// is cut down to digits "5" with exponent -1.
Decimal ExactDecimal(double magnitude) {
    Decimal d;
    // Zero has to leave early, because trimming trailing zeros below would erase all its digits.
    if (magnitude == 0) {
        d.digits = "0";
        return d;
    }
    // A double is m x 2^q (m below 2^53): its exact decimal form has at most
    // 17 + |q| significant digits, and none more than 767, so this text is
    // exact; asking for no more digits than that keeps it cheap.
    int exponent2 = 0;
    std::frexp(magnitude, &exponent2);
    const int precision = std::min(767, 17 + std::abs(exponent2 - 53));
    char buf[800];
    // to_chars writes no terminator, so one byte is held back for it; strchr and atoi below depend
    // on it. The longest text is 1 digit, the point, 767 digits and a five-character exponent,
    // which fits in buf.
    char* end = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, precision).ptr;
    *end = 0;
    const char* e = std::strchr(buf, 'e');
    d.digits.assign(1, buf[0]);
    // The precision is at least 17, so buf[1] is always the point and the fraction starts at buf +
    // 2.
    d.digits.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    d.exponent = std::atoi(e + 1);
    return d;
}

// Keeps `keep` significant digits (none or fewer: the value may vanish or
// become one unit of the first dropped place), rounding halves away from zero.
void RoundDigits(Decimal& d, int keep) {
    // Nothing to drop. The digits are not padded up to `keep`, since the layout functions supply
    // missing zeros themselves.
    if (keep >= static_cast<int>(d.digits.size())) return;
    // With a negative `keep` the value is below a tenth of the last kept place, so it can't round
    // up. With `keep` 0 the first digit decides.
    bool up = keep >= 0 && d.digits[keep] >= '5';
    if (keep <= 0) {
        d.digits = up ? "1" : "0";
        // For 0.5 under %.0f the exponent is -1 and `keep` is 0, so the result is "1" with
        // exponent -1 + 1 - 0 = 0, which is 1. Rounding down restores the standard form of zero,
        // exponent 0.
        d.exponent = up ? d.exponent + 1 - keep : 0;
        return;
    }
    d.digits.resize(keep);
    if (!up) return;
    // Carries leftwards through a run of nines, turning each into 0.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        // Every kept digit was a nine: 9.96 to two digits goes from "99" to "00", then "100", then
        // "10" with exponent 1. Dropping the last zero keeps the digit count at `keep`.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
}

// Indexes outside the stored digits read as '0'. Negative ones occur in FixedText for the zeros
// between the point and the first digit of a small value.
char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// Fixed notation of already rounded digits with `precision` fraction digits.
std::u16string FixedText(const Decimal& d, int precision, bool point) {
    std::u16string s;
    if (d.exponent < 0) {
        s += u'0';
    } else {
        for (int i = 0; i <= d.exponent; ++i) s += static_cast<WCHAR>(DigitAt(d, i));
    }
    if (precision > 0 || point) s += u'.';
    // The k-th fraction digit has index exponent + k: for 0.05 (exponent -2) k = 1 gives index -1,
    // a zero, and k = 2 gives index 0, the 5.
    for (int k = 1; k <= precision; ++k) s += static_cast<WCHAR>(DigitAt(d, d.exponent + k));
    return s;
}

// Expects digits already rounded to precision + 1 places. The exponent has a sign and at least
// three digits, so 1500 with precision 1 gives 1.5e+003.
std::u16string ExponentText(const Decimal& d, int precision, bool point, bool upper) {
    std::u16string s(1, static_cast<WCHAR>(d.digits[0]));
    if (precision > 0 || point) s += u'.';
    for (int k = 1; k <= precision; ++k) s += static_cast<WCHAR>(DigitAt(d, k));
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%c%03d", upper ? 'E' : 'e', d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    for (const char* p = exp; *p; ++p) s += static_cast<WCHAR>(*p);
    return s;
}

// %g: the shorter of fixed and exponent notation for `precision` significant
// digits, trailing zeros dropped unless '#' was given.
std::u16string GeneralText(Decimal d, int precision, bool alt, bool upper) {
    int significant = precision == 0 ? 1 : precision;
    // Rounding must come before the choice of notation because it can raise the exponent: 999999.5
    // with precision 6 becomes "100000" with exponent 6, which no longer fits fixed notation and
    // prints as 1e+006.
    RoundDigits(d, significant);
    bool fixed = d.exponent >= -4 && d.exponent < significant;
    // The integer part uses exponent + 1 of the significant digits and the rest go after the
    // point: 123.5 with precision 6 gets 3, giving 123.500 before trimming.
    std::u16string s = fixed ? FixedText(d, significant - 1 - d.exponent, alt)
                             : ExponentText(d, significant - 1, alt, upper);
    // Without a point the zeros belong to the integer part, as in 100000, and must stay.
    if (!alt && s.find(u'.') != std::u16string::npos) {
        // Only the mantissa is trimmed, so `exp` marks where it ends. In 1.00000e+006 the last
        // non-zero unit is the point itself, which goes too, leaving 1e+006.
        size_t exp = fixed ? s.size() : s.find(upper ? u'E' : u'e');
        size_t last = s.find_last_not_of(u'0', exp - 1);
        if (s[last] == u'.') --last;
        s.erase(last + 1, exp - last - 1);
    }
    return s;
}

// Run walks the format, and the conversion methods fetch arguments from m_args in format order.
// All output passes through Put and PutRepeat, which keep m_out within m_keep while m_length goes
// on counting. The argument list is used up on the way, so an object serves for one Run.
class Formatter {
public:
    // Keeps at most `keep` units of the result; the full length is still counted.
    Formatter(va_list args, size_t keep) : m_keep(keep) { va_copy(m_args, args); }
    ~Formatter() { va_end(m_args); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    void Run(const WCHAR* fmt);
    const std::u16string& Text() const { return m_out; }
    // May exceed Text().size(); that is how FormatBounded detects truncation.
    size_t Length() const { return m_length; }

private:
    void Put(const WCHAR* s, size_t n);
    void PutRepeat(WCHAR c, size_t n);
    // Writes prefix and body in a field of the directive's width: spaces on the
    // left (or right with '-'), or zeros between prefix and body with '0'.
    void Field(const Directive& d, const std::u16string& prefix, const std::u16string& body, bool zeroPad);

    const WCHAR* ParseDirective(const WCHAR* p, Directive& d);
    void Convert(const Directive& d);
    void Integer(const Directive& d);
    void Floating(const Directive& d);
    void Character(const Directive& d, bool narrow);
    void String(const Directive& d, bool narrow);
    void StoreCount(const Directive& d);

    va_list m_args;
    size_t m_keep;
    size_t m_length = 0;
    std::u16string m_out;
};

// With 3 units of room left, a 5-unit write stores 3 and counts 5.
void Formatter::Put(const WCHAR* s, size_t n) {
    if (m_out.size() < m_keep) m_out.append(s, std::min(n, m_keep - m_out.size()));
    m_length += n;
}

void Formatter::PutRepeat(WCHAR c, size_t n) {
    if (m_out.size() < m_keep) m_out.append(std::min(n, m_keep - m_out.size()), c);
    m_length += n;
}

// Zero filling needs both the caller's `zeroPad` and the '0' flag, and '-' overrides it. For %06d
// and -42, prefix "-" and body "42" use 3 units, so 3 zeros go between them: -00042.
void Formatter::Field(const Directive& d, const std::u16string& prefix, const std::u16string& body, bool zeroPad) {
    size_t used = prefix.size() + body.size();
    size_t pad = d.width > used ? d.width - used : 0;
    if (!d.left && !(zeroPad && d.zero)) PutRepeat(u' ', pad);
    Put(prefix.data(), prefix.size());
    if (!d.left && zeroPad && d.zero) PutRepeat(u'0', pad);
    Put(body.data(), body.size());
    if (d.left) PutRepeat(u' ', pad);
}

void Formatter::Run(const WCHAR* fmt) {
    const WCHAR* p = fmt;
    while (*p) {
        if (*p != u'%') {
            const WCHAR* start = p;
            while (*p && *p != u'%') ++p;
            Put(start, p - start);
            continue;
        }
        // Only an immediate second '%' is an escape. Something like %5% goes through
        // ParseDirective, finds no conversion and is copied unchanged.
        if (p[1] == u'%') {
            Put(p, 1);
            p += 2;
            continue;
        }
        Directive d;
        const WCHAR* start = p;
        p = ParseDirective(p + 1, d);
        if (!d.conversion) {  // unknown or cut short: copy it as it stands
            Put(start, p - start);
            continue;
        }
        Convert(d);
    }
}

// Reads flags, width, precision, size and conversion after the '%'. Returns
// the position after the directive; d.conversion stays 0 when the directive
// ends in no known conversion.
const WCHAR* Formatter::ParseDirective(const WCHAR* p, Directive& d) {
    // Flags may come in any order and repeat. A leading 0 is consumed here, so the width starts at
    // the first other digit.
    for (;; ++p) {
        if (*p == u'-') d.left = true;
        else if (*p == u'+') d.plus = true;
        else if (*p == u' ') d.space = true;
        else if (*p == u'#') d.alt = true;
        else if (*p == u'0') d.zero = true;
        else break;
    }
    if (*p == u'*') {
        int w = va_arg(m_args, int);
        if (w < 0) d.left = true;
        // A negative '*' width means left alignment with its absolute value. Negating as unsigned
        // also handles INT_MIN, whose absolute value does not fit an int.
        d.width = w < 0 ? 0u - static_cast<unsigned>(w) : static_cast<unsigned>(w);
        ++p;
    } else {
        for (; *p >= u'0' && *p <= u'9'; ++p) d.width = std::min<size_t>(d.width * 10 + (*p - u'0'), INT32_MAX);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            int prec = va_arg(m_args, int);
            // A negative '*' precision counts as none given. The cap at half of INT32_MAX leaves
            // room for sums such as exponent + precision + 1 in Floating.
            d.precision = prec < 0 ? -1 : std::min(prec, INT32_MAX / 2);
            ++p;
        } else {
            // A point with no digits after it means precision 0, not the default.
            d.precision = 0;
            for (; *p >= u'0' && *p <= u'9'; ++p)
                d.precision = static_cast<int>(std::min<long long>(d.precision * 10LL + (*p - u'0'), INT32_MAX / 2));
        }
    }
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        d.size = Size::LongLong;
        p += 3;
    } else if (p[0] == u'l' && p[1] == u'l') {
        d.size = Size::LongLong;
        p += 2;
    } else if (*p == u'l') {
        d.size = Size::Long;
        ++p;
    } else if (*p == u'h') {
        d.size = Size::Short;
        ++p;
    }
    if (*p && std::u16string_view(u"diuxXofeEgGpncCsS").find(*p) != std::u16string_view::npos) {
        d.conversion = *p;
        ++p;
    } else if (*p) {
        // Steps over the unknown unit so Run copies it with the directive. At the terminator the
        // position stays put, so that Run's loop ends there.
        ++p;
    }
    return p;
}

// Lower-case c and s take wide text unless 'h' is given; upper-case C and S take narrow text
// unless 'l' is given.
void Formatter::Convert(const Directive& d) {
    switch (d.conversion) {
        case u'c': Character(d, d.size == Size::Short); break;
        case u'C': Character(d, d.size != Size::Long); break;
        case u's': String(d, d.size == Size::Short); break;
        case u'S': String(d, d.size != Size::Long); break;
        case u'n': StoreCount(d); break;
        case u'f':
        case u'e':
        case u'E':
        case u'g':
        case u'G': Floating(d); break;
        default: Integer(d); break;
    }
}

void Formatter::Integer(const Directive& d) {
    WCHAR conv = d.conversion;
    bool isSigned = conv == u'd' || conv == u'i';
    bool negative = false;
    unsigned long long magnitude;
    if (conv == u'p') {
        magnitude = reinterpret_cast<uintptr_t>(va_arg(m_args, void*));
    } else if (isSigned) {
        // Variadic calls promote a short to int, so it is fetched as int and then cut down: %hd
        // with 70000 prints 4464.
        long long v = d.size == Size::LongLong ? va_arg(m_args, long long)
                      : d.size == Size::Short  ? static_cast<short>(va_arg(m_args, int))
                                               : va_arg(m_args, int);
        negative = v < 0;
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest long
        // long, which has no positive counterpart.
        magnitude = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    } else {
        magnitude = d.size == Size::LongLong ? va_arg(m_args, unsigned long long)
                    : d.size == Size::Short  ? static_cast<unsigned short>(va_arg(m_args, unsigned))
                                             : va_arg(m_args, unsigned);
    }
    unsigned base = conv == u'o' ? 8 : (conv == u'x' || conv == u'X' || conv == u'p') ? 16 : 10;
    const char* digitSet = conv == u'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    std::u16string body;
    // Produces digits from the lowest up, each inserted in front. Zero yields an empty body, and
    // the minimum digit count below decides whether a "0" appears.
    for (unsigned long long v = magnitude; v; v /= base) body.insert(body.begin(), static_cast<WCHAR>(digitSet[v % base]));
    // Pointers show every digit of their width; other numbers at least
    // `precision` digits (none for a zero with precision 0).
    size_t minDigits = conv == u'p' ? 2 * sizeof(void*) : d.precision < 0 ? 1 : static_cast<size_t>(d.precision);
    if (body.size() < minDigits) body.insert(0, minDigits - body.size(), u'0');
    // '#' guarantees a leading zero without doubling one: 8 gives 010, while a plain 0 stays 0.
    if (conv == u'o' && d.alt && (body.empty() || body[0] != u'0')) body.insert(body.begin(), u'0');

    std::u16string prefix;
    if (negative) prefix = u"-";
    else if (isSigned && d.plus) prefix = u"+";
    else if (isSigned && d.space) prefix = u" ";
    else if (d.alt && magnitude && conv == u'x') prefix = u"0x";
    else if (d.alt && magnitude && conv == u'X') prefix = u"0X";
    // An explicit precision turns zero filling off, so %06.3d with 5 gives three spaces and 005.
    Field(d, prefix, body, d.precision < 0);
}

void Formatter::Floating(const Directive& d) {
    double v = va_arg(m_args, double);
    bool upper = d.conversion == u'E' || d.conversion == u'G';
    // signbit also catches negative zero, which a comparison with 0 would miss, so -0.0 prints as
    // -0.000000.
    std::u16string prefix = std::signbit(v) ? u"-" : d.plus ? u"+" : d.space ? u" " : u"";
    if (!std::isfinite(v)) {
        Field(d, prefix, std::isnan(v) ? (upper ? u"NAN" : u"nan") : (upper ? u"INF" : u"inf"), false);
        return;
    }
    int precision = d.precision < 0 ? 6 : d.precision;
    Decimal dec = ExactDecimal(std::fabs(v));
    std::u16string body;
    if (d.conversion == u'f') {
        // Keeps the exponent + 1 integer digits plus the fraction: 3.14159 under %.2f keeps 3. For
        // small values the count can be zero or negative, which RoundDigits accepts.
        RoundDigits(dec, dec.exponent + precision + 1);
        body = FixedText(dec, precision, d.alt);
    } else if (d.conversion == u'e' || d.conversion == u'E') {
        RoundDigits(dec, precision + 1);
        body = ExponentText(dec, precision, d.alt, upper);
    } else {
        // Passed unrounded, since GeneralText does its own rounding before picking a notation.
        body = GeneralText(dec, precision, d.alt, upper);
    }
    Field(d, prefix, body, true);
}

void Formatter::Character(const Directive& d, bool narrow) {
    int c = va_arg(m_args, int);
    std::u16string body;
    if (narrow) {
        body = PlatFromUtf8(std::string(1, static_cast<char>(c)));
    } else {
        body.assign(1, static_cast<WCHAR>(c));
    }
    Field(d, u"", body, true);
}

void Formatter::String(const Directive& d, bool narrow) {
    size_t limit = d.precision < 0 ? SIZE_MAX : static_cast<size_t>(d.precision);
    std::u16string body;
    if (narrow) {
        const char* s = va_arg(m_args, const char*);
        // strnlen stops at the precision, so a narrow string needs no terminator if the precision
        // covers only readable bytes.
        body = s ? PlatFromUtf8(std::string(s, strnlen(s, limit))) : u"(null)";
    } else {
        const WCHAR* s = va_arg(m_args, const WCHAR*);
        if (!s) s = u"(null)";
        // The limit is checked before s[n] is read, so a wide string may also lack a terminator
        // when a precision bounds it.
        size_t n = 0;
        while (n < limit && s[n]) ++n;
        body.assign(s, n);
    }
    // For narrow text the precision first limited the bytes read; here it limits the converted
    // units too, and it also shortens a "(null)" from the narrow branch.
    if (body.size() > limit) body.resize(limit);
    Field(d, u"", body, true);
}

// Stores the full length so far, including units that were not kept. The size prefix must match
// the target's type, as it sets how many bytes are written.
void Formatter::StoreCount(const Directive& d) {
    void* target = va_arg(m_args, void*);
    if (!target) return;
    if (d.size == Size::Short) *static_cast<short*>(target) = static_cast<short>(m_length);
    else if (d.size == Size::LongLong) *static_cast<long long*>(target) = static_cast<long long>(m_length);
    else *static_cast<int*>(target) = static_cast<int>(m_length);
}

// Formats into buf, which holds count units, the bounded way.
int FormatBounded(WCHAR* buf, size_t count, const WCHAR* fmt, va_list args) {
    if (!fmt || (!buf && count)) return -1;
    Formatter f(args, count ? count - 1 : 0);
    f.Run(fmt);
    if (count) {
        std::char_traits<char16_t>::copy(buf, f.Text().data(), f.Text().size());
        buf[f.Text().size()] = 0;
    }
    return f.Length() < count && f.Length() <= INT32_MAX ? static_cast<int>(f.Length()) : -1;
}

// The caller must provide room for the whole result and its terminator. The text is complete
// before buf is written, so arguments may point into buf. A null format leaves an empty string and
// returns 0.
int FormatUnbounded(WCHAR* buf, const WCHAR* fmt, va_list args) {
    if (!buf) return -1;
    std::u16string s = PlatVFormat(fmt, args);
    std::char_traits<char16_t>::copy(buf, s.data(), s.size());
    buf[s.size()] = 0;
    return static_cast<int>(s.size());
}

}  // namespace

int _snwprintf(WCHAR* buf, size_t count, const WCHAR* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = FormatBounded(buf, count, fmt, args);
    va_end(args);
    return n;
}

int _vsnwprintf(WCHAR* buf, size_t count, const WCHAR* fmt, va_list args) {
    return FormatBounded(buf, count, fmt, args);
}

int vswprintf(WCHAR* buf, size_t count, const WCHAR* fmt, va_list args) {
    return FormatBounded(buf, count, fmt, args);
}

// Takes no count, unlike vswprintf above, so the size of buf is the caller's responsibility.
int swprintf(WCHAR* buf, const WCHAR* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = FormatUnbounded(buf, fmt, args);
    va_end(args);
    return n;
}

int wsprintfW(WCHAR* buf, const WCHAR* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = FormatUnbounded(buf, fmt, args);
    va_end(args);
    return n;
}

std::u16string PlatFormat(const WCHAR* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::u16string s = PlatVFormat(fmt, args);
    va_end(args);
    return s;
}

// The SIZE_MAX limit means nothing is cut off. A null format gives an empty string.
std::u16string PlatVFormat(const WCHAR* fmt, va_list args) {
    if (!fmt) return std::u16string();
    Formatter f(args, SIZE_MAX);
    f.Run(fmt);
    return f.Text();
}
