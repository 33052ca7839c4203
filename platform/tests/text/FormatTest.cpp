// The printf-style formatter: a table of formats and values, the rounding of
// floating point against the C library, and the bounded variants.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "plat/WStr.h"

namespace {

// Both strings are complete when the row is built, so a whole table is formatted before its first
// comparison.
struct Row {
    const char* format;  // for the failure message
    std::u16string got;
    std::u16string want;
};

// Compares as UTF-8 so that a failure prints readable text. EXPECT lets the remaining rows run
// after a mismatch.
void ExpectRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) EXPECT_EQ(PlatToUtf8(r.got), PlatToUtf8(r.want)) << "format " << r.format;
}

// #fmt keeps the format as spelt in the source. At least one value must follow the format, because
// an empty list would leave a trailing comma in the call; a format that takes no value therefore
// gets a dummy 0.
#define ROW(want, fmt, ...) Row{#fmt, PlatFormat(fmt, __VA_ARGS__), want}

// %hd keeps the low 16 bits: 70000 - 65536 = 4464. The l prefix means 32 bits, as for the target's
// long, while I64 and ll read 64.
TEST(Format, Integers) {
    // A precision turns off zero padding (%05.3d of 7 is "  007"), and %.0d of 0 prints nothing. A
    // negative * width means left-justified, and a negative * precision counts as none given. The
    // 0x prefix counts towards the width, and zero gets no prefix.
    ExpectRows({
        ROW(u"5 items", u"%d items", 5),
        ROW(u"   42|42   |00042", u"%5d|%-5d|%05d", 42, 42, 42),
        ROW(u"+7  7 -7", u"%+d % d %+d", 7, 7, -7),
        ROW(u"007| -007|  007|", u"%.3d|%5.3d|%05.3d|%.0d", 7, -7, 7, 0),
        ROW(u"-2147483648 2147483647", u"%i %d", INT_MIN, INT_MAX),
        ROW(u"4294967295 4294967295 -5", u"%u %lu %ld", -1, 0xFFFFFFFFu, -5),
        ROW(u"ff FF 0xff 0XFF 0 0x00ff", u"%x %X %#x %#X %#x %#06x", 255, 255, 255, 255, 0, 255),
        ROW(u"10 010 0", u"%o %#o %#o", 8, 8, 0),
        ROW(u"4464 65535 -1", u"%hd %hu %hd", 70000, -1, 65535),
        ROW(u"-9000000000 9000000000 18446744073709551615 ABCDEF0123", u"%I64d %lld %I64u %I64X", -9000000000LL,
            9000000000LL, ~0ULL, 0xABCDEF0123ULL),
        ROW(u"   1|1   |1   |005|5", u"%*d|%-*d|%*d|%.*d|%.*d", 4, 1, 4, 1, -4, 1, 3, 5, -1, 5),
        ROW(u"08:05:00 00AB", u"%02d:%02d:%02d %04X", 8, 5, 0, 0xAB),
    });
}

// Narrow arguments are read as UTF-8, so six bytes become two units. The 0 flag pads strings with
// zeros as well, and a precision cuts even the "(null)" that stands for a null pointer.
TEST(Format, StringsAndCharacters) {
    const WCHAR unterminated[2] = {u'a', u'b'};
    ExpectRows({
        ROW(u"wide|wide|narrow|narrow|wide", u"%s|%ls|%S|%hs|%lS", u"wide", u"wide", "narrow", "narrow", u"wide"),
        ROW(u"    FM87|FM87    |FM|0000FM", u"%8s|%-8s|%.2s|%06s", u"FM87", u"FM87", u"FM87", u"FM"),
        ROW(u"(null) (null) (nu", u"%s %S %.3s", static_cast<const WCHAR*>(nullptr), static_cast<const char*>(nullptr),
            static_cast<const WCHAR*>(nullptr)),
        ROW(u"\u4e2d\u6587|\u00b0C", u"%S|%hs", "\xe4\xb8\xad\xe6\x96\x87", "\xc2\xb0"
                                                                              "C"),
        ROW(u"ab", u"%.2s", unterminated),  // precision stops the read
        ROW(u"A\u4e2d x y \u4e2d", u"%c%c %hc %C %lc", u'A', 0x4e2d, 'x', 'y', 0x4e2d),
        ROW(u"  a|b  ", u"%3c|%-3c", u'a', u'b'),
        ROW(u"100%", u"100%%", 0),
        ROW(u"0000000000001234", u"%p", reinterpret_cast<void*>(0x1234)),
    });
    // A zero character is written like any other.
    EXPECT_EQ(PlatFormat(u"[%c]", 0), std::u16string(u"[\0]", 3));
}

// The calls pass no values, so an unknown or unfinished directive has to be copied, flags and
// width included, without fetching an argument.
TEST(Format, UnknownDirectivesAreCopied) {
    EXPECT_EQ(PlatFormat(u"%y|%5k|%"), u"%y|%5k|%");
    EXPECT_EQ(PlatFormat(u"a%-"), u"a%-");
}

TEST(Format, CountStoresUnitsWrittenSoFar) {
    int n = -1;
    short h = -1;
    long long ll = -1;
    // The counts are 3 after "abc", 5 after "de" and 10 after the five padded units of %5d; %n
    // itself adds nothing. Each size prefix must match its variable, or the store would have the
    // wrong width.
    EXPECT_EQ(PlatFormat(u"abc%nde%hn%5d%lln", &n, &h, 1, &ll), u"abcde    1");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(ll, 10);
}

// Halves round away from zero on the exact value of the double; a value that
// only looks like a half (2.675 is 2.67499999...) rounds down.
TEST(Format, FixedRoundsExactHalvesAwayFromZero) {
    // 0.125 is an exact half and goes up to 0.13, while 1.005 is stored slightly below its text
    // and gives 1.00. Rounding may carry into a new digit (99.95 to 100.0), and a negative value
    // that rounds to zero keeps its sign. A float arrives as a double, so 0.1f shows its own error
    // at ten decimals.
    ExpectRows({
        ROW(u"1 2 3 -3 0", u"%0.0f %0.0f %0.0f %0.0f %0.0f", 0.5, 1.5, 2.5, -2.5, 0.49999999999999994),
        ROW(u"0.13 2.67 1.00 0.38", u"%0.2f %0.2f %0.2f %0.2f", 0.125, 2.675, 1.005, 0.375),
        ROW(u"0.3 0.3 0.1 100.0 9.9 -0.0", u"%0.1f %0.1f %0.1f %0.1f %0.1f %0.1f", 0.25, 0.35, 0.05, 99.95, 9.95,
            -0.04),
        ROW(u"1.500000 0.000000 0.000000 0.000001", u"%f %f %f %f", 1.5, 1e-7, 5e-7, 5.000000000000001e-7),
        ROW(u"100000000000000000000.00", u"%.2f", 1e20),
        ROW(u"0.10 0.1000000015", u"%0.2f %.10f", 0.1f, 0.1f),
        ROW(u"1.00|   1.000|0.", u"%.*f|%*.*f|%#.0f", 2, 1.0, 8, 3, 1.0, 0.0),
        ROW(u"    3.14|3.14    |00003.14|-0003.14|+3.1| 3.1", u"%8.2f|%-8.2f|%08.2f|%08.2f|%+.1f|% .1f", 3.14159,
            3.14159, 3.14159, -3.14159, 3.14159, 3.14159),
    });
}

TEST(Format, ExponentAndGeneral) {
    // Exponents have at least three digits. %g rounds first and then picks the form: 9.9999996
    // becomes 10 and stays fixed. It uses the exponent form when the exponent is below -4 or
    // reaches the precision, so 1000000 (exponent 6, default precision 6) gives 1e+006. Precision
    // 0 counts as 1.
    ExpectRows({
        ROW(u"1.500000e+003 -1.23E-004 0.000000e+000", u"%e %.2E %e", 1500.0, -0.000123456, 0.0),
        ROW(u"3e+000 2.e+000 1.0e+001 1.0e+300", u"%.0e %#.0e %.1e %.1e", 2.5, 2.0, 9.96, 1e300),
        ROW(u"4.9e-324", u"%.1e", 4.9406564584124654e-324),
        ROW(u"100000 1e+006 0.0001 1e-005 1.5 0", u"%g %g %g %g %g %g", 100000.0, 1000000.0, 0.0001, 0.00001, 1.5,
            0.0),
        ROW(u"1.50000 1.23E+003 1.23457e+008 3 10 1235", u"%#g %.3G %g %.0g %g %.4g", 1.5, 1234.5, 123456789.0, 2.5,
            9.9999996, 1234.5),
        ROW(u"   0.001|1e+100", u"%8g|%g", 0.001, 1e100),
    });
}

TEST(Format, InfinityAndNan) {
    // Width and sign apply to these as to numbers, but the 0 flag pads with spaces and the
    // precision has no effect.
    ExpectRows({
        ROW(u"inf -INF   nan  +inf", u"%f %E %5.1f %+5g", INFINITY, -INFINITY, NAN, INFINITY),
        ROW(u"  inf", u"%05f", INFINITY),
    });
}

// The exact decimal digits of |v|: fixed ("12.5") or significant only ("125").
std::string ExactDigits(double v, bool significantOnly) {
    // A double has at most 1074 decimals and 767 significant digits, so neither format rounds. The
    // test's values stay below about 1e31, so the fixed form fits the buffer too.
    char exact[1200];
    std::snprintf(exact, sizeof exact, significantOnly ? "%.767e" : "%.1100f", std::fabs(v));
    std::string s = exact;
    if (significantOnly) {
        // For 12.5 the text "1.2500...e+01" loses its exponent, then the point at index 1, then
        // the trailing zeros, which leaves "125".
        s.erase(s.find('e'));
        s.erase(1, 1);
    }
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// Outside exact ties, the digits agree with the C library's (which also works
// on the exact value); at an exact tie the C library rounds to even instead.
TEST(Format, FloatingDigitsMatchTheCLibraryOutsideTies) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    int ties = 0;
    for (int i = 0; i < 3000; ++i) {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        // A multiple of 1/64 has at most six decimals, so a cut right before a final 5 is likely
        // enough to be met.
        if (i % 3 == 0) v = std::round(v * 64) / 64;  // binary fractions give exact ties now and then
        if (i % 2) v = -v;
        int precision = i % 9;
        SCOPED_TRACE(testing::Message() << v << " precision " << precision);

        char theirs[1200];
        std::snprintf(theirs, sizeof theirs, "%.*f", precision, v);
        // Only ties with an even lower neighbour differ: 2.5 gives 3 here and 2 in the C library,
        // while 1.5 gives 2 in both. A mismatch must therefore prove to be a tie.
        if (PlatToUtf8(PlatFormat(u"%.*f", precision, v)) != theirs) {
            std::string exact = ExactDigits(v, false);
            // A tie has exactly one decimal more than the precision, and that is a 5. For 0.125 at
            // precision 2, ".125" has 4 characters, which is 2 + 2.
            ASSERT_EQ(exact.size() - exact.find('.'), size_t(precision) + 2);
            ASSERT_EQ(exact.back(), '5');
            ++ties;
        }
        std::snprintf(theirs, sizeof theirs, "%.*e", precision, v);
        std::string theirsE = theirs;
        // The C library writes two exponent digits for values of this size, so "1.5e+03" becomes
        // "1.5e+003".
        theirsE.insert(theirsE.size() - 2, 1, '0');  // three exponent digits
        if (PlatToUtf8(PlatFormat(u"%.*e", precision, v)) != theirsE) {
            std::string exact = ExactDigits(v, true);
            // No point is counted here: %.0e of 2.5 has the digits "25", so size 2 at precision 0.
            ASSERT_EQ(exact.size(), size_t(precision) + 2);
            ASSERT_EQ(exact.back(), '5');
            ++ties;
        }
    }
    EXPECT_GT(ties, 0) << "no tie met: the sample no longer exercises the difference";
}

TEST(Format, BoundedVariantsReportCuts) {
    WCHAR buf[8];
    std::fill(std::begin(buf), std::end(buf), u'#');
    // The size includes the terminator: five digits and a zero just fit in 6, and the result
    // counts only the digits.
    EXPECT_EQ(_snwprintf(buf, 6, u"%d", 12345), 5);
    EXPECT_EQ(std::u16string(buf), u"12345");

    // One unit short: cut, terminated, -1.
    EXPECT_EQ(_snwprintf(buf, 5, u"%d", 12345), -1);
    EXPECT_EQ(std::u16string(buf), u"1234");

    // No room at all: nothing written.
    buf[0] = u'#';
    EXPECT_EQ(_snwprintf(buf, 0, u"%d", 1), -1);
    EXPECT_EQ(buf[0], u'#');

    auto viaVaList = [](WCHAR* b, size_t n, const WCHAR* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        int r1 = vswprintf(b, n, fmt, args);
        va_end(args);
        // The first call used up the argument list, so it has to be started again for the second.
        va_start(args, fmt);
        // Holds 8 units, so n must not exceed 8.
        WCHAR other[8];
        int r2 = _vsnwprintf(other, n, fmt, args);
        va_end(args);
        EXPECT_EQ(std::u16string(b), std::u16string(other));
        EXPECT_EQ(r1, r2);
        return r1;
    };
    EXPECT_EQ(viaVaList(buf, 8, u"%s-%d", u"FM", 2), 4);
    EXPECT_EQ(std::u16string(buf), u"FM-2");
    // "FM-2" needs 5 units with its terminator; 4 leave room for "FM-".
    EXPECT_EQ(viaVaList(buf, 4, u"%s-%d", u"FM", 2), -1);
    EXPECT_EQ(std::u16string(buf), u"FM-");
}

TEST(Format, UnboundedVariants) {
    WCHAR buf[64];
    // This swprintf takes no buffer size, so the caller must provide enough room. The degree sign
    // is a single unit: 4 + 4 + 1 = 9.
    EXPECT_EQ(swprintf(buf, u"%s %0.1f%s", u"Out", 21.5, u"\u2103"), 9);
    EXPECT_EQ(std::u16string(buf), u"Out 21.5\u2103");
    EXPECT_EQ(wsprintfW(buf, u"CH%d %0.2f", 3, 87.5), 9);
    EXPECT_EQ(std::u16string(buf), u"CH3 87.50");

    // Whole results of any length.
    std::u16string longText(5000, u'x');
    EXPECT_EQ(PlatFormat(u"[%s]", longText.c_str()).size(), 5002u);
    EXPECT_EQ(PlatFormat(u"%300d", 1).size(), 300u);
    EXPECT_EQ(PlatFormat(nullptr), u"");
}

}  // namespace
