// UTF-16 string functions and UTF-8 conversions.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "plat/WStr.h"

namespace {

TEST(WStr, CopyConcatAndLength) {
    WCHAR buf[32];
    wcscpy(buf, u"Radio");
    wcscat(buf, u" FM");
    EXPECT_EQ(std::u16string(buf), u"Radio FM");
    EXPECT_EQ(wcslen(buf), 8u);
    EXPECT_EQ(wcslen(u""), 0u);

    wcsncat(buf, u"123456", 2);
    EXPECT_EQ(std::u16string(buf), u"Radio FM12");

    // wcsncpy pads with zeros and leaves a long source unterminated.
    WCHAR pad[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    wcsncpy(pad, u"ab", 5);
    EXPECT_EQ(std::u16string(pad, 6), std::u16string(u"ab\0\0\0x", 6));
    wcsncpy(pad, u"abcdefgh", 3);
    EXPECT_EQ(std::u16string(pad, 6), std::u16string(u"abc\0\0x", 6));
}

TEST(WStr, Compare) {
    struct Case {
        const WCHAR* a;
        const WCHAR* b;
        int cmp;
        int icmp;
    };
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},     {u"abc", u"ABC", 1, 0},       {u"abc", u"abd", -1, -1},
        {u"ab", u"abc", -1, -1},    {u"abc", u"ab", 1, 1},        {u"", u"", 0, 0},
        {u"Tv.lng", u"TV.LNG", 1, 0},
        // Raw code units decide past ASCII letters: no folding of U+00C4/U+00E4.
        {u"\u00e4", u"\u00c4", 1, 1},
        // '_' (0x5F) lies between 'Z' and 'a': folding to lower case puts it first.
        {u"_", u"a", -1, -1},       {u"_", u"A", 1, -1},
        // Code units above 0x7FFF compare as unsigned.
        {u"\uffff", u"a", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.a) + " vs " + PlatToUtf8(c.b));
        EXPECT_EQ(wcscmp(c.a, c.b), c.cmp);
        EXPECT_EQ(_wcsicmp(c.a, c.b), c.icmp);
    }
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 4), -1);
    EXPECT_EQ(_wcsnicmp(u"STORAGECARD\\x", u"StorageCard\\y", 11), 0);
    EXPECT_EQ(_wcsnicmp(u"ab", u"AB", 10), 0);
}

TEST(WStr, Search) {
    const WCHAR* s = u"a\\b\\c.dll";
    EXPECT_EQ(wcschr(s, u'\\'), s + 1);
    EXPECT_EQ(wcsrchr(s, u'\\'), s + 3);
    EXPECT_EQ(wcschr(s, u'z'), nullptr);
    EXPECT_EQ(wcsrchr(s, u'z'), nullptr);
    // The terminator itself can be found.
    EXPECT_EQ(wcschr(s, 0), s + 9);
    EXPECT_EQ(wcsrchr(s, 0), s + 9);

    EXPECT_EQ(wcsstr(s, u".dll"), s + 5);
    EXPECT_EQ(wcsstr(s, u".dllx"), nullptr);
    EXPECT_EQ(wcsstr(s, u""), s);
    const WCHAR* overlap = u"aaab";
    EXPECT_EQ(wcsstr(overlap, u"aab"), overlap + 1);
}

TEST(WStr, UpperAndLowerChangeAsciiOnly) {
    WCHAR s[] = u"Fm \u00e4\u00c4 Zz09";
    EXPECT_EQ(std::u16string(_wcsupr(s)), u"FM \u00e4\u00c4 ZZ09");
    EXPECT_EQ(std::u16string(_wcslwr(s)), u"fm \u00e4\u00c4 zz09");
    EXPECT_EQ(towupper(u'q'), u'Q');
    EXPECT_EQ(towlower(u'@'), u'@');
}

TEST(WStr, ToInteger) {
    struct Case {
        const WCHAR* text;
        int base;
        long value;
        size_t used;  // units consumed by wcstol
    };
    const Case cases[] = {
        {u"42", 10, 42, 2},
        {u"  -17xyz", 10, -17, 5},
        {u"+8", 10, 8, 2},
        {u"0x1F", 16, 31, 4},
        {u"0x1F", 0, 31, 4},
        {u"0755", 0, 493, 4},
        {u"1F", 16, 31, 2},
        {u"zz", 36, 1295, 2},
        {u"0xg", 16, 0, 1},  // the "0x" is no prefix without a hex digit after it
        {u"abc", 10, 0, 0},
        {u"-", 10, 0, 0},
        {u"", 10, 0, 0},
        // The target's long is 32 bits: out-of-range values clamp.
        {u"2147483647", 10, INT32_MAX, 10},
        {u"2147483648", 10, INT32_MAX, 10},
        {u"-2147483648", 10, INT32_MIN, 11},
        {u"-99999999999999999999", 10, INT32_MIN, 21},
        {u"12", 1, 0, 0},  // no such base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.text) + " base " + std::to_string(c.base));
        WCHAR* end = nullptr;
        EXPECT_EQ(wcstol(c.text, &end, c.base), c.value);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used);
        if (c.base == 10) {
            EXPECT_EQ(_wtoi(c.text), static_cast<int>(c.value));
        }
    }
    EXPECT_EQ(_wtol(u"  123 "), 123);

    WCHAR* end = nullptr;
    EXPECT_EQ(wcstoul(u"4294967295", &end, 10), 4294967295ul);
    EXPECT_EQ(wcstoul(u"4294967296", &end, 10), 4294967295ul);
    EXPECT_EQ(wcstoul(u"-1", &end, 10), 4294967295ul);
    EXPECT_EQ(wcstoul(u"FFff", &end, 16), 0xFFFFul);
}

TEST(WStr, ToFloat) {
    EXPECT_DOUBLE_EQ(_wtof(u"87.5"), 87.5);
    EXPECT_DOUBLE_EQ(_wtof(u"  -1.25MHz"), -1.25);
    EXPECT_DOUBLE_EQ(_wtof(u"+3e2"), 300.0);
    EXPECT_DOUBLE_EQ(_wtof(u"x1"), 0.0);
    EXPECT_DOUBLE_EQ(_wtof(u""), 0.0);
    // A non-ASCII unit ends the number.
    EXPECT_DOUBLE_EQ(_wtof(u"2\u00b05"), 2.0);
}

TEST(WStr, IntegerToText) {
    struct Case {
        int value;
        int radix;
        const WCHAR* text;
    };
    const Case cases[] = {
        {0, 10, u"0"},
        {1234, 10, u"1234"},
        {-56, 10, u"-56"},
        {INT_MIN, 10, u"-2147483648"},
        {255, 16, u"ff"},
        {-1, 16, u"ffffffff"},  // other bases show the bit pattern
        {5, 2, u"101"},
        {35, 36, u"z"},
        {7, 1, u""},  // no such radix
        {7, 37, u""},
    };
    for (const Case& c : cases) {
        WCHAR buf[40] = {u'?'};
        EXPECT_EQ(std::u16string(_itow(c.value, buf, c.radix)), c.text) << c.value << " radix " << c.radix;
    }
}

TEST(WStr, Utf8Conversions) {
    const std::u16string text = u"FM \u00b0C \u4e2d\u6587 \U0001F600";
    const std::string utf8 = "FM \xc2\xb0"
                             "C \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80";
    EXPECT_EQ(PlatToUtf8(text), utf8);
    EXPECT_EQ(PlatToUtf8(text.c_str()), utf8);
    EXPECT_EQ(PlatFromUtf8(utf8), text);
    EXPECT_EQ(PlatToUtf8(static_cast<const WCHAR*>(nullptr)), "");

    // Unpaired surrogates become U+FFFD.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0xDC00, 0xD83D, 0};
    EXPECT_EQ(PlatToUtf8(lone), "a\xef\xbf\xbd"
                                "b\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(WStr, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"a\x80z", u"a\ufffdz"},                   // stray continuation byte
        {"a\xe4\xb8", u"a\ufffd"},                 // cut sequence at the end
        {"\xe4\xb8z", u"\ufffdz"},                 // cut sequence before ASCII
        {"\xc0\xaf", u"\ufffd\ufffd"},             // overlong lead byte
        {"\xe0\x80\xaf", u"\ufffd"},               // overlong three-byte form
        {"\xed\xa0\x80", u"\ufffd"},               // encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd"},           // past U+10FFFF
        {"\xff", u"\ufffd"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatFromUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

}  // namespace
