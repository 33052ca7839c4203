#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "KVTIni.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

const WCHAR* const kFile = u"\\KVTFlash\\RasInfo.ini";

class FoundIni : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr)); }

    static void Put(const std::u16string& text) { WriteBytes(kFile, Utf16(text)); }
    static std::u16string Value(const WCHAR* section, const WCHAR* key) {
        return ReadIniValue(section, key, u"<default>", kFile).GetBuffer();
    }
    static std::vector<std::u16string> Keys(const WCHAR* section) {
        std::vector<CKVTString> keys{CKVTString(u"before")};
        ReadIniKeys(keys, section, kFile);
        std::vector<std::u16string> texts;
        for (size_t i = 1; i < keys.size(); ++i) texts.emplace_back(keys[i].GetBuffer());
        return texts;
    }
};

const std::u16string kTwoSections =
    u"[A]\r\nNAME=a\r\nFULLNAME=fa\r\nplain line\r\nX=\r\n[-A-]\r\n"
    u"[B]\r\nONLYB=b\r\nNAME=b\r\n[-B-]\r\n";

}  // namespace

TEST_F(FoundIni, ReadValueMatchesWholeKeysOfItsOwnSection) {
    Put(kTwoSections);
    struct Case {
        const WCHAR* section;
        const WCHAR* key;
        std::u16string value;
    } cases[] = {
        {u"A", u"NAME", u"a"},
        {u"A", u"FULLNAME", u"fa"},
        {u"A", u"X", u""},
        {u"B", u"NAME", u"b"},
        {u"A", u"ONLYB", u"<default>"},  // only in a later section
        {u"A", u"AME", u"<default>"},    // the tail of a key
        {u"A", u"plain line", u"<default>"},
        {u"a", u"NAME", u"<default>"},   // section names keep their case
        {u"C", u"NAME", u"<default>"},
        {u"", u"NAME", u"<default>"},
        {u"A", u"", u"<default>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.section, c.key), c.value) << PlatToUtf8(c.key);
    EXPECT_EQ(std::u16string(ReadIniValue(u"A", u"NAME", u"d", CKVTString()).GetBuffer()), u"d");
}

// A pass of look-ups reads the file once: what it answers is the text read
// when it was made, whatever the file holds or whether it exists afterwards.
TEST_F(FoundIni, AFileReadOnceAnswersEveryLookUpFromThatReading) {
    Put(kTwoSections);
    const CKVTIniFile ini(kFile);
    Put(u"[A]\r\nNAME=changed\r\n[-A-]\r\n");
    EXPECT_EQ(std::u16string(ini.Value(u"A", u"NAME", u"d").GetBuffer()), u"a");
    ASSERT_TRUE(DeleteFileW(kFile));
    EXPECT_EQ(std::u16string(ini.Value(u"B", u"ONLYB", u"d").GetBuffer()), u"b");
    std::vector<CKVTString> keys;
    ini.Keys(keys, u"A");
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_EQ(std::u16string(CKVTIniFile(kFile).Value(u"A", u"NAME", u"d").GetBuffer()), u"d") << "no file now";
}

// A list that runs from its header to the end of the text: the text up to
// each "=" after a line end is a key (a line without "=" joins the next key),
// a missing "=" or line end stops it.
TEST_F(FoundIni, KeysToEndListTheKeysAfterTheHeader) {
    const struct {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> keys;
    } cases[] = {
        {"two keys", u"[L]\r\nA=1\r\nB=2\r\n", {u"A", u"B"}},
        {"past an end line", u"[L]\r\nA=1\r\n[-L-]\r\nC=3\r\n", {u"A", u"[-L-]\r\nC"}},
        {"a line without =", u"[L]\r\nplain\r\nA=1\r\n", {u"plain\r\nA"}},
        {"no last line end", u"[L]\r\nA=1\r\nB=2", {u"A", u"B"}},
        {"no =", u"[L]\r\nA\r\n", {}},
        {"the header inside a line", u"x[L]\r\nA=1\r\n", {u"A"}},
        {"no header", u"[M]\r\nA=1\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.text);
        std::vector<CKVTString> keys;
        CKVTIniFile(kFile).KeysToEnd(keys, u"L");
        std::vector<std::u16string> texts;
        for (const CKVTString& key : keys) texts.emplace_back(key.GetBuffer());
        EXPECT_EQ(texts, c.keys);
    }
}

TEST_F(FoundIni, SectionWithoutEndLineEndsAtTheNextHeader) {
    Put(u"[A]\r\nK=1\r\n[B]\r\nL=2\r\n[-B-]\r\n");
    EXPECT_EQ(Value(u"A", u"K"), u"1");
    EXPECT_EQ(Value(u"A", u"L"), u"<default>");
    EXPECT_EQ(Keys(u"A"), std::vector<std::u16string>{});  // no end line: no keys
    EXPECT_EQ(Keys(u"B"), std::vector<std::u16string>{u"L"});
}

TEST_F(FoundIni, ReadKeysListsTheKeysOfOneSection) {
    Put(kTwoSections);
    EXPECT_EQ(Keys(u"A"), (std::vector<std::u16string>{u"NAME", u"FULLNAME", u"X"}));
    EXPECT_EQ(Keys(u"B"), (std::vector<std::u16string>{u"ONLYB", u"NAME"}));
    EXPECT_EQ(Keys(u"C"), std::vector<std::u16string>{});
    EXPECT_EQ(Keys(u""), std::vector<std::u16string>{});
}

TEST_F(FoundIni, WriteCreatesAMissingFileWithTheBlock) {
    EXPECT_TRUE(WriteIniValue(u"CurRas", u"OPERATOR", u"Internet", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[CurRas]\r\nOPERATOR=Internet\r\n[-CurRas-]\r\n"));
    EXPECT_EQ(Value(u"CurRas", u"OPERATOR"), u"Internet");
}

TEST_F(FoundIni, WritePlacesNewKeysUnderTheHeaderAndReplacesOldValues) {
    Put(u"[S]\r\nFULLNAME=x\r\n[-S-]\r\n[T]\r\nNAME=t\r\n[-T-]\r\n");
    EXPECT_TRUE(WriteIniValue(u"S", u"NAME", u"first", kFile));
    EXPECT_TRUE(WriteIniValue(u"S", u"OTHER", u"o", kFile));
    EXPECT_EQ(FileBytes(kFile),
              Utf16(u"[S]\r\nOTHER=o\r\nNAME=first\r\nFULLNAME=x\r\n[-S-]\r\n[T]\r\nNAME=t\r\n[-T-]\r\n"));
    EXPECT_TRUE(WriteIniValue(u"S", u"NAME", u"a longer value", kFile));
    EXPECT_TRUE(WriteIniValue(u"T", u"NAME", u"", kFile));
    EXPECT_EQ(FileBytes(kFile),
              Utf16(u"[S]\r\nOTHER=o\r\nNAME=a longer value\r\nFULLNAME=x\r\n[-S-]\r\n[T]\r\nNAME=\r\n[-T-]\r\n"));
}

TEST_F(FoundIni, WriteAppendsANewSectionAfterTheLastCharacter) {
    Put(u"[A]\r\nk=v\r\n[-A-]\r\n");
    EXPECT_TRUE(WriteIniValue(u"B", u"k", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[A]\r\nk=v\r\n[-A-]\r\n[B]\r\nk=w\r\n[-B-]\r\n"));
    EXPECT_EQ(Value(u"B", u"k"), u"w");
    EXPECT_EQ(Value(u"A", u"k"), u"v");

    // A text that does not end in a line end gets one first: a header counts
    // only at the start of a line.
    Put(u"[A]\r\nk=v\r\n[-A-]");
    EXPECT_TRUE(WriteIniValue(u"B", u"k", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[A]\r\nk=v\r\n[-A-]\r\n[B]\r\nk=w\r\n[-B-]\r\n"));
    EXPECT_EQ(Value(u"B", u"k"), u"w");
    EXPECT_EQ(Keys(u"A"), std::vector<std::u16string>{u"k"});
}

// Headers and end lines count only at the start of a line, so no value opens
// or closes a section and a replaced value never reaches past its own line.
TEST_F(FoundIni, SectionLinesCountOnlyAtALineStart) {
    struct Case {
        const char* what;
        std::u16string before;
        const WCHAR* section;
        const WCHAR* key;
        const WCHAR* value;
        std::u16string after;
        std::vector<std::u16string> keys;  // of the section, after the write
    } cases[] = {
        {"an end line after a bare LF is no end line",
         u"[s]\r\n[x\r\nk=old\n[-s-]\r\n", u"s", u"k", u"new",
         u"[s]\r\nk=new\r\n[x\r\nk=old\n[-s-]\r\n", {}},
        {"a value holding the end line text",
         u"[s]\r\na=1\r\n[-s-]\r\n", u"s", u"k", u"[-s-]",
         u"[s]\r\nk=[-s-]\r\na=1\r\n[-s-]\r\n", {u"k", u"a"}},
        {"a value holding a header",
         u"[t]\r\nk=[s]\r\n[-t-]\r\n", u"s", u"k", u"v",
         u"[t]\r\nk=[s]\r\n[-t-]\r\n[s]\r\nk=v\r\n[-s-]\r\n", {u"k"}},
        {"a header after other text on its line",
         u"[t]\r\nk=1\r\n[-t-][s]\r\nk=2\r\n[-s-]\r\n", u"s", u"k", u"v",
         u"[t]\r\nk=1\r\n[-t-][s]\r\nk=2\r\n[-s-]\r\n[s]\r\nk=v\r\n[-s-]\r\n", {u"k"}},
    };
    for (const Case& c : cases) {
        Put(c.before);
        EXPECT_TRUE(WriteIniValue(c.section, c.key, c.value, kFile)) << c.what;
        EXPECT_EQ(FileBytes(kFile), Utf16(c.after)) << c.what;
        EXPECT_EQ(Value(c.section, c.key), c.value) << c.what;
        EXPECT_EQ(Keys(c.section), c.keys) << c.what;
    }
    // The keys after a value holding the end line text still read.
    EXPECT_EQ(Value(u"t", u"k"), u"1");
    Put(u"[s]\r\nk=[-s-]\r\na=1\r\n[-s-]\r\n");
    EXPECT_EQ(Value(u"s", u"a"), u"1");
}

TEST_F(FoundIni, WriteRefusesTextsThatWouldBreakTheFormat) {
    const std::u16string old = u"[S]\r\nK=v\r\n[-S-]\r\n";
    struct Case {
        const WCHAR* section;
        const WCHAR* key;
        const WCHAR* value;
    } cases[] = {
        {u"S", u"", u"v"},     {u"S", u"K=2", u"v"}, {u"S", u"K\r\nL", u"v"}, {u"S", u"K\n", u"v"},
        {u"S", u"K", u"v\r"},  {u"S", u"K", u"a\r\nL=b"}, {u"S\r\n", u"K", u"v"},
        {u"", u"K", u"v"},     {u"S", u"[", u"v"},   {u"S", u"[-S-]", u"v"},
    };
    for (const Case& c : cases) {
        Put(old);
        EXPECT_FALSE(WriteIniValue(c.section, c.key, c.value, kFile));
        EXPECT_EQ(FileBytes(kFile), Utf16(old));
    }
    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"v", CKVTString()));
}

TEST_F(FoundIni, KeysStartingWithABracketAreRefused) {
    // Under the header of a section without its end line, the line "[=v"
    // would end the section and the key would not read back.
    const std::u16string old = u"[s]\r\nk=1\r\n";
    Put(old);
    EXPECT_FALSE(WriteIniValue(u"s", u"[", u"v", kFile));
    EXPECT_FALSE(WriteIniValue(u"s", u"[x", u"v", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(old));
    EXPECT_EQ(Value(u"s", u"k"), u"1");
    EXPECT_TRUE(WriteIniValue(u"s", u"x[", u"v", kFile));
    EXPECT_EQ(Value(u"s", u"x["), u"v");
    EXPECT_EQ(Value(u"s", u"k"), u"1");
}

TEST_F(FoundIni, WriteKeepsALastOddByte) {
    // 37 bytes: the last one is no character, and every write keeps it last.
    const std::u16string text = u"[S]\r\nK=v\r\n[-S-]\r\n";
    WriteBytes(kFile, Utf16(text) + "x");
    EXPECT_TRUE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[S]\r\nK=w\r\n[-S-]\r\n") + "x");
    EXPECT_TRUE(WriteIniValue(u"T", u"L", u"1", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[S]\r\nK=w\r\n[-S-]\r\n[T]\r\nL=1\r\n[-T-]\r\n") + "x");
    EXPECT_EQ(Value(u"T", u"L"), u"1");

    // A one-byte file: the block goes before it.
    WriteBytes(kFile, "x");
    EXPECT_TRUE(WriteIniValue(u"S", u"K", u"v", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(text) + "x");
}

TEST_F(FoundIni, ByteOrderMarkIsKept) {
    Put(u"\uFEFF[S]\r\nK=v\r\n[-S-]\r\n");
    EXPECT_EQ(Value(u"S", u"K"), u"v");
    EXPECT_EQ(Keys(u"S"), std::vector<std::u16string>{u"K"});
    EXPECT_TRUE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"\uFEFF[S]\r\nK=w\r\n[-S-]\r\n"));
}

TEST_F(FoundIni, DamagedFilesGiveTheDocumentedResults) {
    // Odd length: the last byte is no character.
    WriteBytes(kFile, Utf16(u"[S]\r\nK=v\r\n[-S-]\r\n") + "x");
    EXPECT_EQ(Value(u"S", u"K"), u"v");
    EXPECT_EQ(Keys(u"S"), std::vector<std::u16string>{u"K"});

    // Cut inside the last line: no line end after the value.
    const std::string cut = Utf16(u"[S]\r\nK=v");
    WriteBytes(kFile, cut);
    EXPECT_EQ(Value(u"S", u"K"), u"<default>");
    EXPECT_EQ(Keys(u"S"), std::vector<std::u16string>{});
    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), cut);

    // Empty file: reads give nothing; a write fills it with the block.
    WriteBytes(kFile, "");
    EXPECT_EQ(Value(u"S", u"K"), u"<default>");
    EXPECT_TRUE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(u"[S]\r\nK=w\r\n[-S-]\r\n"));
}

TEST_F(FoundIni, MissingOrUnreadableFiles) {
    EXPECT_EQ(Value(u"S", u"K"), u"<default>");
    EXPECT_EQ(Keys(u"S"), std::vector<std::u16string>{});
    EXPECT_FALSE(FileBytes(kFile));  // reading creates nothing

    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"v", u"\\KVTFlash\\Missing\\x.ini"));
    EXPECT_FALSE(FileBytes(u"\\KVTFlash\\Missing\\x.ini"));

    const std::u16string old = u"[S]\r\nK=v\r\n[-S-]\r\n";
    Put(old);
    FileLock lock(kFile);
    ASSERT_TRUE(lock.Held());
    EXPECT_EQ(Value(u"S", u"K"), u"<default>");
    EXPECT_EQ(Keys(u"S"), std::vector<std::u16string>{});
    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(old));
}

TEST_F(FoundIni, WriteOnAFullVolumeKeepsTheOldFile) {
    const std::u16string old = u"[S]\r\nK=v\r\n[-S-]\r\n";
    Put(old);
    PlatSetFreeSpace(u"\\KVTFlash", 10);
    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(FileBytes(kFile), Utf16(old));
    EXPECT_FALSE(FileBytes(u"\\KVTFlash\\RasInfo.ini~"));
}

TEST_F(FoundIni, ReadOnlyFileIsNotRewritten) {
    const std::u16string old = u"[S]\r\nK=v\r\n[-S-]\r\n";
    Put(old);
    ASSERT_TRUE(SetFileAttributesW(kFile, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteIniValue(u"S", u"K", u"w", kFile));
    EXPECT_EQ(Value(u"S", u"K"), u"v");
}
