/*
 * Pins down the text, length and allocated byte count of CKVTString through construction,
 * assignment, append, search, deletion and formatting, and then the limit of ReadBoundedText. Most
 * checks go through ExpectString, which compares text, length and allocation together, so a change
 * in buffer policy fails even when the text is right. Allocation sizes are in bytes: two per
 * character, usually with two more for the terminator. Pointer comparisons show whether a buffer
 * was reused or replaced. The later tests cover a string whose allocation failed and which
 * therefore has no buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "KVTBoundedText.h"
#include "KVTString.h"
#include "plat/WStr.h"

namespace {

// A missing buffer becomes a visible marker, so a comparison fails with a readable message instead
// of reading through null.
std::u16string Text(const CKVTString& s) { return s.GetBuffer() ? std::u16string(s.GetBuffer()) : u"<no buffer>"; }

// Length, allocated size and text of a string, checked together; a fresh
// buffer is zero over its whole allocation.
void ExpectString(const CKVTString& s, const std::u16string& text, int allocBytes, bool freshBuffer = true) {
    EXPECT_EQ(Text(s), text);
    EXPECT_EQ(s.GetLength(), static_cast<int>(text.size()));
    EXPECT_EQ(s.GetAllocLength(), allocBytes);
    // ASSERT leaves the helper here, before the lines below index the buffer.
    ASSERT_NE(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetBuffer()[s.GetLength()], 0);
    // A reused buffer may still hold old characters after the terminator, so the zero check
    // applies to new buffers.
    if (!freshBuffer) return;
    for (int i = s.GetLength(); i < allocBytes / 2; ++i) EXPECT_EQ(s.GetBuffer()[i], 0) << "at " << i;
}

}  // namespace

// Three characters take 2 * (3 + 1) = 8 bytes. Empty results differ: the default string reports 0
// bytes yet has a readable terminator, a zero count from a valid text gives 2, and null, negative
// or too large counts give 4. A count beyond the text, as in ("ab", 3), gives an empty string and
// not "ab".
TEST(FoundString, ConstructorsSizeTheirBuffers) {
    ExpectString(CKVTString(), u"", 0);
    ExpectString(CKVTString(u'x', 3), u"xxx", 8);
    ExpectString(CKVTString(u'x', 0), u"", 4);
    ExpectString(CKVTString(u'x', -2), u"", 4);
    ExpectString(CKVTString(u'\0', 3), u"", 4);
    ExpectString(CKVTString(u"abc"), u"abc", 8);
    ExpectString(CKVTString(nullptr), u"", 4);
    ExpectString(CKVTString(u""), u"", 4);
    ExpectString(CKVTString(u"abcdef", 3), u"abc", 8);
    ExpectString(CKVTString(u"abcdef", 0), u"", 2);
    ExpectString(CKVTString(u"ab", 3), u"", 4);
    ExpectString(CKVTString(nullptr, 2), u"", 4);
    ExpectString(CKVTString(u"abc", -1), u"", 4);
}

TEST(FoundString, CopiesAreDeep) {
    CKVTString a(u"hello");
    CKVTString b(a);
    ExpectString(b, u"hello", 12);
    EXPECT_NE(a.GetBuffer(), b.GetBuffer());
    b.GetBuffer()[0] = u'j';
    EXPECT_EQ(Text(a), u"hello");
    CKVTString empty;
    CKVTString copy(empty);
    // The copy is sized from the length, 2 * (0 + 1), and not from the source's reported 0 bytes.
    ExpectString(copy, u"", 2);
}

TEST(FoundString, AssignmentFromStringAlwaysReallocates) {
    CKVTString s(u"longer text");
    s = CKVTString(u"ab");
    // The old buffer of 24 bytes would have held "ab", but assignment from a string takes a new
    // one of 2 * (2 + 1) = 6.
    ExpectString(s, u"ab", 6);
    s = CKVTString();
    ExpectString(s, u"", 2);
    CKVTString same(u"keep");
    const WCHAR* before = same.GetBuffer();
    CKVTString& alias = same;
    // Self-assignment must keep the buffer: releasing it before copying would destroy the source.
    same = alias;
    EXPECT_EQ(same.GetBuffer(), before);
    ExpectString(same, u"keep", 10);
}

TEST(FoundString, AssignmentFromTextReusesTheBufferWhenItFits) {
    CKVTString s(u"abcdef");
    const WCHAR* buffer = s.GetBuffer();
    s = u"xyz";
    EXPECT_EQ(s.GetBuffer(), buffer);
    ExpectString(s, u"xyz", 14, false);
    // The current length, 3, decides and not the allocation: the 14 bytes still there would hold
    // "abcd", yet a buffer of 10 replaces them.
    s = u"abcd";  // longer than the current length: a new buffer
    ExpectString(s, u"abcd", 10);
    // The source lies inside the destination, so the copy must cope with overlap. Two characters
    // fit the current length of 4, and the 10 bytes stay.
    s = s.GetBuffer() + 2;  // its own tail
    ExpectString(s, u"cd", 10, false);
    s = static_cast<const WCHAR*>(nullptr);
    ExpectString(s, u"", 4);
}

TEST(FoundString, AppendBuildsAnExactBuffer) {
    CKVTString s(u"ab");
    s += u"cd";
    ExpectString(s, u"abcd", 10);
    s += CKVTString(u"e");
    ExpectString(s, u"abcde", 12);
    const WCHAR* buffer = s.GetBuffer();
    // Appending null is a no-op that keeps even the buffer address.
    s += static_cast<const WCHAR*>(nullptr);
    EXPECT_EQ(s.GetBuffer(), buffer);
    ExpectString(s, u"abcde", 12);
    // The source length and text must be taken before the old buffer goes: 5 + 5 characters need 2
    // * 11 = 22 bytes.
    s += s;
    ExpectString(s, u"abcdeabcde", 22);
    CKVTString t(u"xy");
    t += t.GetBuffer();  // its own buffer, released only after the copy
    ExpectString(t, u"xyxy", 10);
}

TEST(FoundString, ElementAccessOutsideTheTextGivesZero) {
    CKVTString s(u"ab");
    EXPECT_EQ(s.GetAt(0), u'a');
    EXPECT_EQ(s[1], u'b');
    // Index 2 equals the length and already counts as outside.
    EXPECT_EQ(s.GetAt(2), 0);
    EXPECT_EQ(s[-1], 0);
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    ExpectString(s, u"", 4);
}

TEST(FoundString, CompareUsesRawCodeUnits) {
    CKVTString s(u"abc");
    EXPECT_EQ(s.Compare(u"abc"), 0);
    EXPECT_LT(s.Compare(u"abd"), 0);
    EXPECT_GT(s.Compare(u"ab"), 0);
    EXPECT_TRUE(s == u"abc");
    EXPECT_TRUE(s == CKVTString(u"abc"));
    EXPECT_FALSE(s == u"ABC");
}

TEST(FoundString, CompareNoCaseFoldsOnlyAsciiLetters) {
    struct Case {
        const char16_t* mine;
        const char16_t* theirs;
        int result;
    } cases[] = {
        {u"abc", u"ABC", 0},
        {u"ABC", u"abc", 0},
        {u"abc", u"abd", -1},
        {u"apple", u"Banana", 1},  // raw units decide: 'a' > 'B'
        {u"ab", u"abc", -1},       // the shorter text's terminator takes part
        {u"abc", u"ab", 1},
        {u"", u"", 0},
        {u"`", u"@", 1},            // 32 apart but not letters
        {u"[", u"{", -1},
        {u"\u00e9", u"\u00c9", 1},  // only ASCII folds
        {u"Hello World", u"hELLO wORLD", 0},
    };
    // The results are compared exactly, so a mismatch must give -1 or 1 and not a difference.
    // Folding only decides whether two units match; the sign comes from the unfolded ones. 'a'
    // (0x61) against 'B' (0x42) gives 1, although folded letters would give -1.
    for (const Case& c : cases) EXPECT_EQ(CKVTString(c.mine).CompareNoCase(c.theirs), c.result) << PlatToUtf8(c.mine);
}

// A range that does not fit gives an empty string, not the part that exists. In "abcd", Mid(2, 2)
// ends at 4 and gives "cd", while Mid(2, 3) would end at 5 and gives nothing.
TEST(FoundString, SubstringsAreNeverClamped) {
    CKVTString s(u"abcd");
    struct Case {
        CKVTString result;
        const char16_t* text;
    } cases[] = {
        {s.Mid(1, 2), u"bc"}, {s.Mid(2, 2), u"cd"}, {s.Mid(2, 3), u""}, {s.Mid(-1, 2), u""},
        {s.Mid(1, -1), u""},  {s.Mid(4, 0), u""},   {s.Left(4), u"abcd"}, {s.Left(0), u""},
        {s.Left(5), u""},     {s.Left(-1), u""},    {s.Right(2), u"cd"},  {s.Right(4), u"abcd"},
        {s.Right(5), u""},    {s.Right(-1), u""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(Text(cases[i].result), cases[i].text) << "case " << i;
        EXPECT_EQ(cases[i].result.GetLength(), static_cast<int>(std::u16string(cases[i].text).size()));
    }
}

TEST(FoundString, FindAndReverseFind) {
    CKVTString s(u"abcabc");
    EXPECT_EQ(s.Find(u'c', 0), 2);
    EXPECT_EQ(s.Find(u'c', 3), 5);
    // A start equal to the length finds nothing, just like a negative one.
    EXPECT_EQ(s.Find(u'a', 6), -1);
    EXPECT_EQ(s.Find(u'a', -1), -1);
    EXPECT_EQ(s.Find(u'z', 0), -1);
    EXPECT_EQ(s.ReverseFind(u'a'), 3);
    EXPECT_EQ(s.ReverseFind(u'z'), -1);
    EXPECT_EQ(s.Find(u"bc"), 1);
    EXPECT_EQ(s.Find(u"bc", 2), 4);
    EXPECT_EQ(s.Find(u"bc", 5), -1);
    EXPECT_EQ(s.Find(u"bc", 7), -1);
    EXPECT_EQ(s.Find(u"bc", -1), -1);
    // An empty or null pattern counts as not found, unlike in std::u16string, where an empty one
    // matches at the start.
    EXPECT_EQ(s.Find(u""), -1);
    EXPECT_EQ(s.Find(static_cast<const WCHAR*>(nullptr)), -1);
    EXPECT_EQ(s.Find(u"abcabcx"), -1);
}

// A deletion takes place when index + count stays below the length. With 6 characters, (0, 5)
// leaves "f", while (4, 2) reaches 6 and changes nothing. The return value is -1 in both cases, so
// callers cannot learn from it whether text was removed.
TEST(FoundString, DeleteCannotRemoveTheLastCharacters) {
    struct Case {
        int index;
        int count;
        const char16_t* text;
    } cases[] = {
        {1, 2, u"adef"}, {0, 5, u"f"}, {4, 2, u"abcdef"}, {5, 1, u"abcdef"},
        {-1, 1, u"abcdef"}, {0, 6, u"abcdef"}, {2, -1, u"abcdef"}, {2, 0, u"abcdef"},
    };
    for (const Case& c : cases) {
        CKVTString s(u"abcdef");
        EXPECT_EQ(s.Delete(c.index, c.count), -1);
        EXPECT_EQ(Text(s), c.text) << c.index << "," << c.count;
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::u16string(c.text).size()));
        // Deleting moves characters within the buffer; the allocation stays 2 * 7 = 14.
        EXPECT_EQ(s.GetAllocLength(), 14);
    }
}

TEST(FoundString, FormatReservesTheBoundItsConversionsGive) {
    CKVTString s;
    s.Format(u"%d items", 5);
    // %d reserves 32. Each literal character reserves the count of format characters from itself
    // to the end, so " items" adds 6 + 5 + 4 + 3 + 2 + 1 = 21. That makes 53 characters, or 108
    // bytes.
    ExpectString(s, u"5 items", 2 * (32 + 6 + 5 + 4 + 3 + 2 + 1) + 2);

    // What a formatted string holds, read before it is copied anywhere (a
    // copy reserves only its length).
    struct Formatted {
        int alloc, length;
        std::u16string text;
    };
    struct Case {
        Formatted result;
        std::optional<std::u16string> text;  // none: the platform decides the digits
        int bound;
    };
    int count = 0;
    // Measures the string inside the lambda, since returning the string itself could replace the
    // allocation under test.
    auto format = [](const WCHAR* fmt, auto... args) {
        CKVTString r;
        r.Format(fmt, args...);
        return Formatted{r.GetAllocLength(), r.GetLength(), Text(r)};
    };
    // Integers reserve the larger of 32 and width plus precision, so %20.20d gives 40, and # adds
    // 2. Texts reserve their length, cut to the precision and raised to the width, with at least
    // 1; null counts as the 6 of "(null)". For %f the bound is the value printed with six more
    // decimals than the precision: 1.25 with %.2f becomes "1.25000000", 10 characters. %n reserves
    // nothing.
    Case cases[] = {
        {format(u"%s", u"hello"), u"hello", 5},
        {format(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)", 6},
        {format(u"%s", u""), u"", 1},
        {format(u"%10s", u"ab"), u"        ab", 10},
        {format(u"%.2s", u"abcdef"), u"ab", 2},
        {format(u"%S", "narrow"), u"narrow", 6},
        {format(u"%hs", "nar"), u"nar", 3},
        {format(u"%c", u'x'), u"x", 2},
        {format(u"%3c", u'x'), u"  x", 3},
        {format(u"%%"), u"%", 1},
        {format(u"a%%b"), u"a%b", 4 + 2 + 1},
        {format(u"%#x", 255), u"0xff", 2 + 32},
        {format(u"%5d", 42), u"   42", 32},
        {format(u"%20.20d", 7), u"00000000000000000007", 40},
        {format(u"%*d", 40, 7), std::u16string(39, u' ') + u"7", 40},
        {format(u"%I64d %s", 1099511627776LL, u"x"), u"1099511627776 x", 32 + 3 + 1},
        {format(u"%f", 1.5), u"1.500000", 8},
        {format(u"%.2f", 1.25), u"1.25", 10},
        {format(u"%e", 1.0), std::nullopt, 128},
        {format(u"%p%n", static_cast<void*>(&count), &count), std::nullopt, 32},
        {format(u"%ls", u"abc"), u"abc", 3},
        {format(u"%lS", u"abcd"), u"abcd", 4},
        {format(u"%hS", "xy"), u"xy", 2},
        {format(u"%S", static_cast<const char*>(nullptr)), u"(null)", 6},
        {format(u"%C", 'y'), u"y", 2},
        {format(u"%.*s", 3, u"abcdef"), u"abc", 3},
        {format(u"%10.3s", u"abcdef"), u"       abc", 10},  // cut to the precision, then raised to the width
        {format(u"%-6s|", u"ab"), u"ab    |", 6 + 1},
        {format(u"%-*d|", 5, 3), u"3    |", 32 + 1},
        {format(u"%.*d", 40, 1), std::u16string(39, u'0') + u"1", 40},
        {format(u"%+d", 5), u"+5", 32},
        {format(u"% i", 5), u" 5", 32},
        {format(u"%05d", 42), u"00042", 32},
        {format(u"%#o", 8), u"010", 2 + 32},
        {format(u"%hu", 7), u"7", 32},
        {format(u"%lX", 255), u"FF", 32},
        {format(u"%10.30x", 255), std::u16string(28, u'0') + u"ff", 40},
        {format(u"%g", 0.5), u"0.5", 128},
        {format(u"%20.120G", 0.5), std::u16string(17, u' ') + u"0.5", 140},
        {format(u"%8.1f", 1.5), u"     1.5", 9},  // "1.5000000"
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // Two bytes per reserved character plus the terminator. The length checked below follows
        // the text produced, not this bound.
        EXPECT_EQ(c.result.alloc, 2 * c.bound + 2) << "case " << i;
        if (c.text) {
            EXPECT_EQ(c.result.text, *c.text) << "case " << i;
        }
        EXPECT_EQ(c.result.length, static_cast<int>(c.result.text.size())) << "case " << i;
    }
}

TEST(FoundString, FormatGrowsInsteadOfOverrunning) {
    // A left-justified width from the arguments and an upper-case exponent
    // escape the bound; the buffer grows to the result.
    CKVTString s;
    // A negative width argument means left-justified in 50 columns. The result has 51 characters,
    // beyond the 32 reserved for an integer, so the buffer ends at 2 * 51 + 2 = 104 bytes.
    s.Format(u"%*d|", -50, 7);
    std::u16string expected = u"7" + std::u16string(49, u' ') + u"|";
    ExpectString(s, expected, 2 * static_cast<int>(expected.size()) + 2);

    // An unknown conversion reserves nothing, takes no argument and is copied.
    CKVTString unknown;
    unknown.Format(u"%y%s", u"ab");
    ExpectString(unknown, u"%yab", 2 * 4 + 2);

    CKVTString e;
    e.Format(u"%E %s", 1.0, u"abc");
    // The platform decides the exponent's digits, so the expected text comes from its own
    // formatter.
    std::u16string exponent = PlatFormat(u"%E %s", 1.0, u"abc");
    ExpectString(e, exponent, 2 * static_cast<int>(exponent.size()) + 2);
}

TEST(FoundString, FormatMayTakeItsOwnText) {
    CKVTString s(u"ab");
    // Both arguments point into the string being rewritten, so its old buffer must live until
    // formatting is done.
    s.Format(u"%s-%s", s.GetBuffer(), s.GetBuffer());
    EXPECT_EQ(Text(s), u"ab-ab");
    EXPECT_EQ(s.GetLength(), 5);
}

TEST(FoundString, FailedAllocationLeavesNoBuffer) {
    // INT_MAX characters and a terminator need 4294967296 bytes, more than an int can count. The
    // string must end up empty, and the calls below must work without a buffer.
    CKVTString s(u'x', INT_MAX);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetAllocLength(), 0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetAt(0), 0);
    EXPECT_EQ(s.Compare(u""), 0);
    EXPECT_EQ(s.CompareNoCase(u""), 0);
    EXPECT_EQ(s.Find(u"x"), -1);
    EXPECT_EQ(s.ReverseFind(u'x'), -1);
    EXPECT_EQ(s.Delete(0, 1), -1);
    CKVTString copy(s);
    ExpectString(copy, u"", 2);
    ExpectString(s.Left(0), u"", 4);
    // A string without a buffer is still usable: the append allocates 2 * (2 + 1) = 6 bytes.
    s += u"ok";
    ExpectString(s, u"ok", 6);
}

// A text read by pointer stops at its terminator or after KVT_TEXT_MAX
// characters; a buffer of exactly that many characters and no terminator is
// never read past (ASan watches the heap buffer's end).
TEST(FoundBoundedText, ReadsUpToTheTerminatorOrTheLimit) {
    EXPECT_EQ(ReadBoundedText(nullptr), u"");
    EXPECT_EQ(ReadBoundedText(u""), u"");
    EXPECT_EQ(ReadBoundedText(u"Anna\0Bob"), u"Anna");
    EXPECT_EQ(ReadBoundedText(u"Anna", 2), u"An");
    EXPECT_EQ(ReadBoundedText(u"Anna", 0), u"");

    struct Case {
        size_t size;  // characters in the buffer, none of them a terminator
        bool terminated;  // a terminator right after them
        size_t expectedLength;
    } cases[] = {{KVT_TEXT_MAX, false, KVT_TEXT_MAX}, {5000, false, KVT_TEXT_MAX}, {KVT_TEXT_MAX - 1, true, KVT_TEXT_MAX - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The heap block ends right after the last character, so reading one too many leaves the
        // allocation.
        std::unique_ptr<WCHAR[]> buffer(new WCHAR[c.size + (c.terminated ? 1 : 0)]);
        // The repeating alphabet makes a shifted copy differ from the expected text.
        for (size_t i = 0; i < c.size; ++i) buffer[i] = u'a' + i % 26;
        if (c.terminated) buffer[c.size] = 0;
        EXPECT_EQ(ReadBoundedText(buffer.get()), std::u16string(buffer.get(), c.expectedLength));
    }
}
