// Listing folders with FindFirstFileW / FindNextFileW: patterns matched
// ignoring case, what each entry reports, and the end of a listing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileKit.h"
#include "plat/Registry.h"

namespace {

// The names a pattern lists, in listing order; "!<error>" when it fails.
std::string List(const char16_t* pattern) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return "!" + std::to_string(GetLastError());
    std::string names;
    // FindFirstFileW has already filled data with the first entry, so the body runs before the
    // first FindNextFileW; a plain while loop would lose that name.
    do {
        names += (names.empty() ? "" : " ") + PlatToUtf8(data.cFileName);
    } while (FindNextFileW(find, &data));
    // Read before FindClose, which may change the last error. A listing that stops for another
    // reason fails here instead of passing as a shorter one.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    return names;
}

class FindFiles : public testing::Test {
protected:
    // Parents are created before their children. A failed ASSERT here keeps the test body from
    // running on half a tree.
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard\\BtUpdate", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard\\BtUpdate\\Sub", nullptr));
        for (const char16_t* name : {u"\\StorageCard\\BtUpdate\\fw.DFU", u"\\StorageCard\\BtUpdate\\Other.dfu",
                                     u"\\StorageCard\\BtUpdate\\readme.txt", u"\\StorageCard\\BtUpdate\\noext"})
            ASSERT_TRUE(filekit::Put(name, "abc"));
    }
};

TEST_F(FindFiles, Patterns) {
    // Names come in order of their code units, capitals first: O and S before f, n and r. Only the
    // matching ignores case.
    const std::string all = "Other.dfu Sub fw.DFU noext readme.txt";
    const std::string notFound = "!" + std::to_string(ERROR_FILE_NOT_FOUND);
    struct Case {
        // "*.*" lists noext too, though it has no dot, but in "*e*.*t" the dot counts: noext has
        // the e and the final t and still stays out.
        const char16_t* pattern;
        // A folder without a match and a path ending in a backslash give "file not found", a
        // missing folder gives "path not found", and a path climbing above the root is denied.
        std::string names;
    } cases[] = {
        {u"\\StorageCard\\BtUpdate\\*.dfu", "Other.dfu fw.DFU"},
        {u"\\storagecard\\BTUPDATE\\*.Dfu", "Other.dfu fw.DFU"},
        {u"/StorageCard/BtUpdate/*.d?u", "Other.dfu fw.DFU"},
        {u"\\StorageCard\\BtUpdate\\*.*", all},
        {u"\\StorageCard\\BtUpdate\\*", all},
        {u"\\StorageCard\\BtUpdate\\?w.dfu", "fw.DFU"},
        {u"\\StorageCard\\BtUpdate\\F*", "fw.DFU"},
        {u"\\StorageCard\\BtUpdate\\*e*.*t", "readme.txt"},
        {u"\\StorageCard\\BtUpdate\\NOEXT", "noext"},
        {u"\\StorageCard\\BtUpdate\\x*", notFound},
        {u"\\StorageCard\\BtUpdate\\", notFound},
        {u"\\StorageCard\\Missing\\*.*", "!" + std::to_string(ERROR_PATH_NOT_FOUND)},
        {u"\\..\\*", "!" + std::to_string(ERROR_ACCESS_DENIED)},
        {u"\\*", "StorageCard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.pattern));
        EXPECT_EQ(List(c.pattern), c.names);
    }
}

TEST_F(FindFiles, EntriesReportAttributesAndSize) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u"\\StorageCard\\BtUpdate\\*.*", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // Each call overwrites data, so every entry is copied; the first comes from FindFirstFileW
    // itself.
    std::vector<WIN32_FIND_DATAW> entries{data};
    while (FindNextFileW(find, &data)) entries.push_back(data);
    // Four files and Sub, with no "." or ".." entries. It is an ASSERT because the indexes below
    // rely on it.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(std::u16string(entries[1].cFileName), u"Sub");
    // The folder must have this attribute and no other, while for the file only the folder bit is
    // checked.
    EXPECT_EQ(entries[1].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(std::u16string(entries[2].cFileName), u"fw.DFU");
    EXPECT_EQ(entries[2].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(entries[2].nFileSizeLow, 3u);
    EXPECT_EQ(entries[2].nFileSizeHigh, 0u);
    // The high half counts steps of 2^32 * 100 ns, about 429 seconds, so it is nonzero for any
    // time later than the first minutes of 1601.
    EXPECT_NE(entries[2].ftLastWriteTime.dwHighDateTime, 0u);

    // A find handle is closed by FindClose only, and only once.
    EXPECT_FALSE(CloseHandle(find));
    // Succeeds only if the refused CloseHandle left the find handle open.
    EXPECT_TRUE(FindClose(find));
    EXPECT_FALSE(FindNextFileW(find, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindClose(find));
}

TEST_F(FindFiles, ALinkToAFolderIsNotListedAsAFolder) {
    const std::string sub = PlatHostPath(u"\\StorageCard\\BtUpdate\\Sub");
    // Loop points to a folder above Sub. Code that descends into whatever is listed as a folder
    // would go round without end, so the folder bit must be absent.
    ASSERT_EQ(symlink(PlatHostPath(u"\\StorageCard").c_str(), (sub + "/Loop").c_str()), 0);
    ASSERT_EQ(symlink(PlatHostPath(u"\\StorageCard\\BtUpdate\\fw.DFU").c_str(), (sub + "/fw.dfu").c_str()), 0);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u"\\StorageCard\\BtUpdate\\Sub\\*", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<WIN32_FIND_DATAW> entries{data};
    while (FindNextFileW(find, &data)) entries.push_back(data);
    FindClose(find);
    ASSERT_EQ(entries.size(), 2u);
    // L sorts before f, again by code unit.
    EXPECT_EQ(std::u16string(entries[0].cFileName), u"Loop");
    EXPECT_EQ(entries[0].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(std::u16string(entries[1].cFileName), u"fw.dfu");
    EXPECT_EQ(entries[1].nFileSizeLow, 3u);  // a link to a file: the file's size
    // The folder itself still reads as one through its path.
    EXPECT_EQ(GetFileAttributesW(u"\\StorageCard\\BtUpdate\\Sub"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FindFiles, EntriesReportTheTimesSet) {
    // 2026-01-01 08:00:00.1234567 UTC written, read a minute later.
    const timespec times[2] = {{1767254460, 123456700}, {1767254400, 123456700}};
    // utimensat takes the access time first and the write time second.
    ASSERT_EQ(utimensat(AT_FDCWD, PlatHostPath(u"\\StorageCard\\BtUpdate\\fw.DFU").c_str(), times, 0), 0);
    const ULONGLONG written = 134117280001234567ull;  // 100 ns steps since 1601
    // One second is ten million steps of 100 ns.
    const ULONGLONG read = written + 60 * 10000000ull;

    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u"\\StorageCard\\BtUpdate\\fw.dfu", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The entry is already in data, so the handle can go before the checks.
    FindClose(find);
    // The high half is widened before the shift; shifting a 32-bit value by 32 is undefined.
    auto ticks = [](const FILETIME& t) { return ULONGLONG(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
    EXPECT_EQ(ticks(data.ftLastWriteTime), written);
    EXPECT_EQ(ticks(data.ftLastAccessTime), read);
}

TEST_F(FindFiles, TheRegistryFileIsNotListed) {
    HKEY key;
    // Creating a key makes the registry save its file in the root, which the listings below must
    // hide.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(List(u"\\*"), "StorageCard");
    // A pattern aimed at the file finds nothing either, so it is hidden from direct lookups as
    // well as from "*".
    EXPECT_EQ(List(u"\\.reg*"), "!" + std::to_string(ERROR_FILE_NOT_FOUND));
}

}  // namespace
