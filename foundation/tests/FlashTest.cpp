#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "FileBytes.h"
#include "KVTFlash.h"
#include "KVTIni.h"
#include "UnitFile.h"
#include "plat/Testing.h"

namespace {

std::u16string Text(const CKVTString& s) { return s.GetBuffer(); }

// "\KVTFlash" when it can be read, else "\NANDFlash" (whether or not that
// exists).
TEST(FoundFlash, FolderIsKvtFlashWhenPresentElseNandFlash) {
    EXPECT_EQ(Text(FlashFolder()), u"\\NANDFlash");
    EXPECT_EQ(Text(FlashStateFile(u"Buttons.cfg")), u"\\NANDFlash\\$KVT$\\Buttons.cfg");
    ASSERT_TRUE(CreateDirectoryW(u"\\kvtflash", nullptr));  // found ignoring case
    EXPECT_EQ(Text(FlashFolder()), u"\\KVTFlash");
    EXPECT_EQ(Text(FlashRootFile(u"Logo.cfg")), u"\\KVTFlash\\Logo.cfg");
    EXPECT_EQ(Text(FlashStateFile(u"LogoShow.cfg")), u"\\KVTFlash\\$KVT$\\LogoShow.cfg");
}

// Bytes replace the file in one step; a volume too full for them keeps the
// old file and leaves nothing beside it.
TEST(FoundFlash, ReplaceFileBytesKeepsTheOldFileWhenTheWriteFails) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\Data.bin";
    EXPECT_TRUE(ReplaceFileBytes(path, {1, 2, 3}));
    EXPECT_EQ(FileBytes(path), std::string("\x01\x02\x03", 3));
    PlatSetFreeSpace(u"\\KVTFlash", 2);
    EXPECT_FALSE(ReplaceFileBytes(path, {4, 5, 6, 7}));
    EXPECT_EQ(FileBytes(path), std::string("\x01\x02\x03", 3));
    EXPECT_FALSE(FileBytes(u"\\KVTFlash\\Data.bin~"));
}

// Bytes a file holds already are not written again, whichever way they come:
// the replace succeeds on a volume too full for a copy, and the file keeps
// its modification time; other bytes are still refused there.
TEST(FoundFlash, ReplacingAFileWithTheBytesItHoldsWritesNothing) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\ShotCup.cfg";
    const fs::path host = PlatHostPath(path);
    struct Case {
        const char* name;
        BOOL (*replace)(const WCHAR*);
    };
    const Case cases[] = {
        {"ReplaceFileBytes", [](const WCHAR* p) { return ReplaceFileBytes(p, {'$', '|', '$', 0}); }},
        {"ReplaceUtf16File", [](const WCHAR* p) { return ReplaceUtf16File(p, u"$|$"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatSetFreeSpace(u"\\KVTFlash", 1u << 30);
        ASSERT_TRUE(c.replace(path));
        const std::optional<std::string> held = FileBytes(path);
        const fs::file_time_type old = fs::last_write_time(host) - std::chrono::hours(24);
        fs::last_write_time(host, old);
        PlatSetFreeSpace(u"\\KVTFlash", 2);
        EXPECT_TRUE(c.replace(path));
        EXPECT_EQ(FileBytes(path), held);
        EXPECT_FALSE(FileBytes(u"\\KVTFlash\\ShotCup.cfg~"));
        EXPECT_TRUE(fs::last_write_time(host) == old);
        EXPECT_FALSE(ReplaceFileBytes(path, {'1', '0', '4'}));
        EXPECT_EQ(FileBytes(path), held);
    }
}

// A power cut just after a file was replaced finds the new bytes, whichever
// way it was written: the copy is stored before it takes the file's name.
TEST(FoundFlash, AReplacedFileHoldsItsNewBytesAfterAPowerCut) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\Logo.cfg";
    const std::string text = Utf16(u"[S]\r\nK=v\r\n[-S-]\r\n");
    struct Case {
        const char* name;
        BOOL (*replace)(const WCHAR*);
        std::string bytes;
    };
    const Case cases[] = {
        {"ReplaceFileBytes", [](const WCHAR* p) { return ReplaceFileBytes(p, {'1', '0', '4'}); }, "104"},
        {"ReplaceUtf16File", [](const WCHAR* p) { return ReplaceUtf16File(p, u"[S]\r\nK=v\r\n[-S-]\r\n"); }, text},
        {"WriteIniValue", [](const WCHAR* p) { return WriteIniValue(u"S", u"K", u"v", p); }, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(path);
        ASSERT_TRUE(c.replace(path));
        PlatPowerCut();
        EXPECT_EQ(FileBytes(path), c.bytes);
    }
}

// A file cut short after its size was taken reads as failed, wherever the cut
// falls (before its first byte, inside a character, before its last byte);
// a write that starts by reading it (an ini value) writes nothing, so the file
// loses nothing.
TEST(FoundFlash, AShortReadFailsAndLosesNothing) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\RasInfo.ini";
    const std::string old = Utf16(u"[S]\r\nK=v\r\n[-S-]\r\n");
    WriteBytes(path, old);
    for (ULONGLONG cut : {size_t{0}, size_t{1}, size_t{5}, old.size() - 1}) {
        SCOPED_TRACE(cut);
        PlatCutFileReads(path, cut);
        std::vector<BYTE> bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), FileRead::Failed);
        Utf16File text;
        EXPECT_EQ(ReadUtf16File(path, true, text), FileRead::Failed);
        EXPECT_EQ(ReadIniValue(u"S", u"K", u"<default>", path), CKVTString(u"<default>"));
        EXPECT_FALSE(WriteIniValue(u"S", u"K", u"w", path));
        EXPECT_EQ(FileBytes(path), old);
    }
    PlatCutFileReads(path, old.size());  // the cut at its end: read whole
    EXPECT_TRUE(WriteIniValue(u"S", u"K", u"w", path));
    EXPECT_EQ(ReadIniValue(u"S", u"K", u"<default>", path), CKVTString(u"w"));
}

// A folder beside the unit root, outside it: what a link in the root may
// name. Removed with the test.
class OutsideTheRoot {
public:
    OutsideTheRoot() : m_dir(PlatGetRoot() + ".outside") { std::filesystem::create_directories(m_dir); }
    ~OutsideTheRoot() { std::filesystem::remove_all(m_dir); }
    OutsideTheRoot(const OutsideTheRoot&) = delete;
    OutsideTheRoot& operator=(const OutsideTheRoot&) = delete;
    std::string operator/(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

std::string HostBytes(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A link at the name the new bytes are first written under ("Logo.cfg~"),
// or at the file itself, leading out of the unit root (to a file, to none,
// to itself, to a folder): the file is replaced by a plain file of its own
// holding the new bytes, and nothing outside the root is written or made.
// The link at the temporary name is left as it was.
TEST(FoundFlash, ALinkAtTheFileOrItsTemporaryNameIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\Logo.cfg";
    const std::string host = PlatHostPath(path);
    const OutsideTheRoot outside;
    struct Case {
        const char* what;
        std::string link;    // the host name of the link
        std::string target;  // where it leads
    } cases[] = {
        {"temporary name to a file outside", host + "~", outside / "victim"},
        {"temporary name to no file", host + "~", outside / "made"},
        {"temporary name to itself", host + "~", host + "~"},
        {"temporary name to a folder outside", host + "~", outside / "folder"},
        {"the file to a file outside", host, outside / "victim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(host + "~");
        fs::remove(host);
        fs::create_directories(outside / "folder");
        std::ofstream(outside / "victim") << "kept";
        ASSERT_EQ(symlink(c.target.c_str(), c.link.c_str()), 0);
        EXPECT_TRUE(ReplaceFileBytes(path, {'1', '0', '4'}));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(host)));
        EXPECT_EQ(FileBytes(path), "104");
        EXPECT_EQ(HostBytes(outside / "victim"), "kept");
        EXPECT_FALSE(fs::exists(outside / "made"));
        EXPECT_TRUE(fs::is_empty(outside / "folder"));
        if (c.link != host) {
            EXPECT_EQ(fs::read_symlink(c.link), c.target);
        }
    }
}

// Saving over a huge old file (a 3 GB one, sparse) reads none of it: only a
// file of the new bytes' size is compared with them; one that holds them is
// left as it is.
TEST(FoundFlash, ReplacingAFileReadsTheOldOneOnlyWhenItIsOfTheNewSize) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\ShotCup.cfg";
    const std::vector<BYTE> bytes = {'$', '|', '$', 0};
    struct Case {
        const char* what;
        std::function<void()> make;  // the old file
        ULONGLONG mostRead;
    } cases[] = {
        {"3 GB, sparse", [&] { ASSERT_EQ(truncate(PlatHostPath(path).c_str(), 3ll << 30), 0); }, 0},
        {"one byte more", [&] { WriteBytes(path, std::string("$|$\0\0", 5)); }, 0},
        {"shorter", [&] { WriteBytes(path, "$|"); }, 2},
        {"as long, other bytes", [&] { WriteBytes(path, "$|$!"); }, bytes.size()},
        {"the same bytes", [&] { WriteBytes(path, std::string("$|$\0", 4)); }, bytes.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, "");
        c.make();
        const ULONGLONG before = PlatFileBytesRead();
        EXPECT_TRUE(ReplaceFileBytes(path, bytes));
        EXPECT_LE(PlatFileBytesRead() - before, c.mostRead);
        EXPECT_EQ(FileBytes(path), std::string("$|$\0", 4));
    }
}

}  // namespace
