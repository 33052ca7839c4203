/*
 * Saves lists of strings to a unit file and loads them back, checking the returned numbers as well
 * as the stored bytes. On the way out each entry is wrapped in "$|$" on both sides, ends with a
 * line end and is stored as UTF-16; loading picks the entries out again and appends them to the
 * caller's list. Save answers 1 or 0, while Load and Parse answer with a list length. Tests put
 * down and read raw bytes through the host's own streams, so a mistake shared by Save and Load
 * would still show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "KVTListFile.h"
#include "plat/Debug.h"
#include "plat/Testing.h"

namespace {

const WCHAR* const kPath = u"\\KVTFlash\\$KVT$\\Logo.cfg";
// The path plus "~" is where new bytes are first written, so a save that ends or refuses must
// leave nothing here.
const WCHAR* const kTemp = u"\\KVTFlash\\$KVT$\\Logo.cfg~";
// No file is larger than this bound, so Load's size check stays out of the tests that are about
// something else.
const size_t kAnySize = SIZE_MAX;

class FoundListFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
        // CreateDirectoryW makes one level only, so the parent folder has to come first.
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash\\$KVT$", nullptr));
    }

    static std::vector<CKVTString> List(std::initializer_list<const char16_t*> texts) {
        std::vector<CKVTString> list;
        for (const char16_t* t : texts) list.emplace_back(t);
        return list;
    }
    static std::vector<std::u16string> Texts(const std::vector<CKVTString>& list) {
        std::vector<std::u16string> texts;
        for (const CKVTString& s : list) texts.emplace_back(s.GetBuffer());
        return texts;
    }
    // Writes old content, runs a save that must refuse, and checks the file.
    void ExpectRefusedSave(std::vector<CKVTString> items) {
        // Rewritten on every call, so one test can try several refusals in a row, even after it
        // has set the free space to 0.
        std::string old = Utf16(u"$|$old$|$\r\n");
        WriteBytes(kPath, old);
        EXPECT_EQ(CKVTListFile(kPath).Save(std::move(items)), 0);
        EXPECT_EQ(FileBytes(kPath), old);
        EXPECT_FALSE(FileBytes(kTemp));
    }

    // Constructed before SetUp makes the folders, so building it must not need the path to exist.
    CKVTListFile file{CKVTString(kPath)};
};

}  // namespace

TEST_F(FoundListFile, SaveWritesWrappedEntriesWithLineEnds) {
    // The 1 means success, not a count: three entries go in. The empty one becomes two delimiters
    // back to back and still takes a line.
    EXPECT_EQ(file.Save(List({u"a", u"", u"\u4e2d\u56fd"})), 1);
    EXPECT_EQ(FileBytes(kPath), Utf16(u"$|$a$|$\r\n$|$$|$\r\n$|$\u4e2d\u56fd$|$\r\n"));
    EXPECT_FALSE(FileBytes(kTemp));

    // A second save replaces the whole content.
    EXPECT_EQ(file.Save(List({u"7"})), 1);
    EXPECT_EQ(FileBytes(kPath), Utf16(u"$|$7$|$\r\n"));
}

TEST_F(FoundListFile, SaveStopsAtAThousandEntries) {
    std::vector<CKVTString> items;
    for (int i = 0; i < 1001; ++i) {
        CKVTString s;
        s.Format(u"%d", i);
        items.push_back(s);
    }
    // Entries past the thousandth are dropped without failing the save: of "0" to "1000", the last
    // one stored is "999".
    EXPECT_EQ(file.Save(items), 1);
    std::vector<CKVTString> loaded;
    EXPECT_EQ(file.Load(loaded, kAnySize), 1000);
    EXPECT_EQ(Texts(loaded).back(), u"999");
}

TEST_F(FoundListFile, SavingAnEmptyListEmptiesTheFile) {
    WriteBytes(kPath, Utf16(u"$|$old$|$\r\n"));
    // Here 0 does not mean refused: the old content is gone and a file of no bytes remains.
    EXPECT_EQ(file.Save({}), 0);
    EXPECT_EQ(FileBytes(kPath), std::string());
}

TEST_F(FoundListFile, RefusedSavesLeaveTheOldFile) {
    // An entry that would read back as several.
    ExpectRefusedSave(List({u"a", u"b$|$c"}));
    // A volume with 500000 free bytes or less.
    PlatSetFreeSpace(u"\\KVTFlash", 500000);
    ExpectRefusedSave(List({u"new"}));
    PlatSetFreeSpace(u"\\KVTFlash", 0);
    ExpectRefusedSave(List({u"new"}));
    // An entry needing more room than is left, with entries after it.
    PlatSetFreeSpace(u"\\KVTFlash", 600000);
    // After "a", 600000 - 2 = 599998 bytes count as left, less than the 200 x 3000 = 600000 asked
    // for the long entry. As "b" would still follow, the whole save is refused.
    ExpectRefusedSave({CKVTString(u"a"), CKVTString(u'x', 3000), CKVTString(u"b")});
}

TEST_F(FoundListFile, LastEntryThatFillsTheRoomIsStillWritten) {
    PlatSetFreeSpace(u"\\KVTFlash", 600000);
    // The same room as in the refused case, but the long entry is now the last, so the save goes
    // through.
    EXPECT_EQ(file.Save({CKVTString(u"a"), CKVTString(u'x', 3000)}), 1);
    std::vector<CKVTString> loaded;
    EXPECT_EQ(file.Load(loaded, kAnySize), 2);
    EXPECT_EQ(loaded[1].GetLength(), 3000);
    // One byte above the 500000 at which every save is refused.
    PlatSetFreeSpace(u"\\KVTFlash", 500001);
    EXPECT_EQ(file.Save(List({u"b"})), 1);
    EXPECT_EQ(FileBytes(kPath), Utf16(u"$|$b$|$\r\n"));
}

TEST_F(FoundListFile, SpaceRuleCountsTwoBytesPerCharacterOfTheEntriesBefore) {
    // Free bytes minus the bytes of the earlier entries' texts (delimiters and
    // line ends not counted) must exceed 200 per character of the entry.
    struct Case {
        ULONGLONG freeBytes;
        int result;
    } cases[] = {
        {600002, 0},  // 600002 - 2 is 200 x 3000: the long entry is the last one allowed
        {600003, 1},
    };
    for (const Case& c : cases) {
        PlatSetFreeSpace(u"\\KVTFlash", c.freeBytes);
        WriteBytes(kPath, Utf16(u"$|$old$|$\r\n"));
        // With 600003 bytes, 600003 - 2 = 600001 exceeds 600000, so the long entry passes and "b"
        // may follow it.
        EXPECT_EQ(file.Save({CKVTString(u"a"), CKVTString(u'x', 3000), CKVTString(u"b")}), c.result) << c.freeBytes;
        std::vector<CKVTString> loaded;
        EXPECT_EQ(file.Load(loaded, kAnySize), c.result ? 3 : 1) << c.freeBytes;
    }
}

TEST_F(FoundListFile, SaveWithoutAPlaceToWriteGivesZero) {
    EXPECT_EQ(CKVTListFile(CKVTString()).Save(List({u"a"})), 0);
    EXPECT_EQ(CKVTListFile(u"\\KVTFlash\\Missing\\x.cfg").Save(List({u"a"})), 0);
    // A file held open by someone else keeps its content.
    WriteBytes(kPath, Utf16(u"$|$old$|$\r\n"));
    FileLock lock(kPath);
    // Without a held lock the save would simply succeed and the refusal would go untested.
    ASSERT_TRUE(lock.Held());
    EXPECT_EQ(file.Save(List({u"new"})), 0);
    EXPECT_EQ(FileBytes(kPath), Utf16(u"$|$old$|$\r\n"));
    EXPECT_FALSE(FileBytes(kTemp));
}

TEST_F(FoundListFile, LoadAppendsEveryDelimitedEntry) {
    struct Case {
        std::string bytes;
        std::vector<std::u16string> entries;
    } cases[] = {
        {Utf16(u"$|$a$|$\r\n$|$$|$\r\n"), {u"a", u""}},
        {Utf16(u"\uFEFF$|$a$|$junk\r\n$|$b$|$"), {u"a", u"b"}},  // byte-order mark, stray text
        {Utf16(u"$|$a$|$\r\n$|$dangling"), {u"a"}},
        {Utf16(u"$|$a$|$\r\n$|$b$") , {u"a"}},                   // cut inside a delimiter
        {Utf16(u"$|$a$|$\r\n") + "x", {u"a"}},                    // odd length
        {Utf16(u"$|$a$|$\r\n$|$b$|") + "$", {u"a", u"b"}},          // the odd byte is a character
        {Utf16(u"$|$two\r\nlines$|$\r\n"), {u"two\r\nlines"}},
        {Utf16(u"no entries"), {}},
        {"$", {}},                                                  // one byte
    };
    for (const Case& c : cases) {
        WriteBytes(kPath, c.bytes);
        std::vector<CKVTString> loaded = List({u"before"});
        // Load returns the whole list's length, including what was there before: two entries after
        // "before" give 3, and a file without entries still gives 1.
        int expected = c.entries.empty() ? 1 : static_cast<int>(c.entries.size()) + 1;
        EXPECT_EQ(file.Load(loaded, kAnySize), expected);
        std::vector<std::u16string> all{u"before"};
        all.insert(all.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(Texts(loaded), all);
    }
}

TEST_F(FoundListFile, LoadOfNothingGivesZero) {
    std::vector<CKVTString> loaded = List({u"before"});
    // Unlike a file without entries, a missing, empty or locked one gives 0 even though the list
    // holds "before".
    EXPECT_EQ(file.Load(loaded, kAnySize), 0);  // missing
    WriteBytes(kPath, "");
    EXPECT_EQ(file.Load(loaded, kAnySize), 0);
    WriteBytes(kPath, Utf16(u"$|$a$|$"));
    FileLock lock(kPath);
    EXPECT_EQ(file.Load(loaded, kAnySize), 0);  // unreadable
    EXPECT_EQ(Texts(loaded), std::vector<std::u16string>{u"before"});
}

TEST_F(FoundListFile, WrapAndParse) {
    EXPECT_EQ(std::u16string(file.Wrap(u"x").GetBuffer()), u"$|$x$|$");
    std::vector<CKVTString> out = List({u"0"});
    EXPECT_EQ(file.Parse(CKVTString(), out), 0);
    // Delimiters are taken in pairs, so the closing one of "1" may touch the opening one of "2"
    // with no line end between. The 3 counts the "0" already in the list.
    EXPECT_EQ(file.Parse(u"$|$1$|$$|$2$|$", out), 3);
    EXPECT_EQ(Texts(out), (std::vector<std::u16string>{u"0", u"1", u"2"}));
}

// A file of more bytes than its reader's bound is not read at all, and says
// so in one line; one of exactly the bound loads.
TEST_F(FoundListFile, LoadRefusesAFileBeyondItsBound) {
    const std::string bytes = Utf16(u"$|$104$|$\r\n");
    WriteBytes(kPath, bytes);
    const struct {
        size_t bound;
        int entries;
    } cases[] = {{bytes.size(), 1}, {bytes.size() + 1, 1}, {bytes.size() - 1, 0}, {0, 0}};
    // The text is 11 characters, so 22 bytes: bounds 22 and 23 load it, 21 refuses it, and 0 is a
    // real bound, not "no limit".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        // Cleared for each case, so a line logged by an earlier refusal is not counted again.
        PlatClearDebugLog();
        std::vector<CKVTString> loaded;
        EXPECT_EQ(file.Load(loaded, c.bound), c.entries);
        EXPECT_EQ(loaded.size(), static_cast<size_t>(c.entries));
        const std::vector<std::u16string> log = PlatDebugLog();
        const auto said = std::count_if(log.begin(), log.end(), [](const std::u16string& line) {
            return line.find(u"Logo.cfg") != std::u16string::npos;
        });
        EXPECT_EQ(said, c.entries ? 0 : 1);
    }
}
