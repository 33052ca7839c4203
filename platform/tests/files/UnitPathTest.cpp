// Unit paths onto the root folder: case-blind lookup, separators, names that
// do not exist yet, what the look-up keeps of the folders it read while they
// change on disk, and the names that are refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "FileKit.h"
#include "plat/FolderStamp.h"
#include "plat/Testing.h"

namespace {

std::string Root() { return PlatGetRoot(); }

void MakeHostFile(const std::string& relative) { std::ofstream(Root() + "/" + relative) << "x"; }

TEST(UnitPaths, ComponentsAreFoundIgnoringCase) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash\\Lang", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
    ASSERT_TRUE(filekit::Put(u"\\KVTFlash\\Lang\\TV.lng", "tv"));

    const std::string want = Root() + "/KVTFlash/Lang/TV.lng";
    for (const char16_t* spelling : {u"\\KVTFlash\\Lang\\TV.lng", u"\\kvtflash\\LANG\\Tv.lng",
                                     u"/KVTFLASH/lang/tv.LNG", u"KVTFlash\\Lang\\TV.lng",
                                     u"\\KVTFlash\\.\\Lang\\..\\Lang\\\\Tv.lng"}) {
        SCOPED_TRACE(PlatToUtf8(spelling));
        EXPECT_EQ(PlatHostPath(spelling), want);
        EXPECT_EQ(filekit::Get(spelling), "tv");
    }
    EXPECT_EQ(GetFileAttributesW(u"\\Storagecard"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(PlatHostPath(u"\\"), Root());
}

TEST(UnitPaths, MissingComponentsKeepTheirSpelling) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    EXPECT_EQ(PlatHostPath(u"\\kvtflash\\$KVT$\\Logo.cfg"), Root() + "/KVTFlash/$KVT$/Logo.cfg");
    ASSERT_TRUE(CreateDirectoryW(u"\\kvtflash\\$kvt$", nullptr));
    ASSERT_TRUE(filekit::Put(u"\\KVTFLASH\\$KVT$\\Logo.cfg", "1"));
    struct stat st;
    EXPECT_EQ(stat((Root() + "/KVTFlash/$kvt$/Logo.cfg").c_str(), &st), 0);
}

TEST(UnitPaths, ExactSpellingWinsThenFirstInNameOrder) {
    MakeHostFile("tv.lng");
    MakeHostFile("TV.lng");
    MakeHostFile("Tv.lng");
    EXPECT_EQ(PlatHostPath(u"\\tv.lng"), Root() + "/tv.lng");
    EXPECT_EQ(PlatHostPath(u"\\Tv.lng"), Root() + "/Tv.lng");
    EXPECT_EQ(PlatHostPath(u"\\tV.LNG"), Root() + "/TV.lng");
}

// The look-up keeps the folders it read; what changes on disk between two
// look-ups (by this program's calls or any other's) is seen at the second:
// entries created, removed and renamed, a folder moved away and another made
// in its place, a name spelt exactly made beside one found ignoring case.
TEST(UnitPaths, ALookUpSeesWhatChangedSinceTheLastOne) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char16_t* path;
        std::string before, after;  // relative to the root
    } cases[] = {
        {"a file made", [] { MakeHostFile("Lang/TV.lng"); }, u"\\lang\\tv.lng", "Lang/tv.lng", "Lang/TV.lng"},
        {"a file renamed",
         [] { fs::rename(Root() + "/Lang/Radio.lng", Root() + "/Lang/RADIO.lng"); },
         u"\\lang\\radio.lng", "Lang/Radio.lng", "Lang/RADIO.lng"},
        {"a file removed", [] { fs::remove(Root() + "/Lang/Radio.lng"); }, u"\\lang\\radio.lng", "Lang/Radio.lng",
         "Lang/radio.lng"},
        {"the exact spelling made beside", [] { MakeHostFile("Lang/radio.LNG"); }, u"\\lang\\radio.LNG",
         "Lang/Radio.lng", "Lang/radio.LNG"},
        {"a file through the platform", [] { filekit::Put(u"\\Lang\\a.lng", "a"); }, u"\\LANG\\A.LNG",
         "Lang/A.LNG", "Lang/a.lng"},
        {"a folder moved away and another made",
         [] {
             fs::rename(Root() + "/Lang", Root() + "/Old");
             fs::create_directory(Root() + "/lang");
             MakeHostFile("lang/radio.LNG");
         },
         u"\\LANG\\RADIO.LNG", "Lang/Radio.lng", "lang/radio.LNG"},
        {"a folder moved away with its own and others made",
         [] {
             fs::rename(Root() + "/Lang", Root() + "/Old");
             fs::create_directories(Root() + "/Lang/Sub");
             MakeHostFile("Lang/Sub/x.TXT");
         },
         u"\\lang\\sub\\x.txt", "Lang/Sub/X.txt", "Lang/Sub/x.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        fs::create_directories(Root() + "/Lang/Sub");
        MakeHostFile("Lang/Radio.lng");
        MakeHostFile("Lang/Sub/X.txt");
        EXPECT_EQ(PlatHostPath(c.path), Root() + "/" + c.before);
        EXPECT_EQ(PlatHostPath(c.path), Root() + "/" + c.before);  // as kept
        c.change();
        EXPECT_EQ(PlatHostPath(c.path), Root() + "/" + c.after);
    }
}

// The status comes with the name the look-up settles on, whether the path is
// spelt as on disk or not, and follows links; a name with nothing to stat
// behind it still gets the host name it stands for.
TEST(UnitPaths, HostFileStatusIsThatOfTheFileTheLookUpFinds) {
    ASSERT_TRUE(CreateDirectoryW(u"\\Lang", nullptr));
    std::ofstream(Root() + "/Lang/Big.lng") << "twelve bytes";
    std::ofstream(Root() + "/Lang/big.LNG") << "three";  // spelt exactly, it wins; else it is first in order
    MakeHostFile("Lang/small.lng");
    ASSERT_EQ(symlink("small.lng", (Root() + "/Lang/Link.lng").c_str()), 0);
    ASSERT_EQ(symlink("nothing.lng", (Root() + "/Lang/Dangling.lng").c_str()), 0);
    struct Case {
        const char16_t* name;
        bool found;
        std::string host;  // under the root
        off_t size;
        bool regular;
    } cases[] = {
        {u"\\Lang\\Big.lng", true, "/Lang/Big.lng", 12, true},
        {u"\\lang\\BIG.lng", true, "/Lang/Big.lng", 12, true},
        {u"\\Lang\\big.LNG", true, "/Lang/big.LNG", 5, true},
        {u"\\LANG\\Small.lng", true, "/Lang/small.lng", 1, true},
        {u"\\Lang\\link.lng", true, "/Lang/Link.lng", 1, true},
        {u"\\Lang", true, "/Lang", -1, false},
        {u"\\Lang\\Dangling.lng", false, "/Lang/Dangling.lng", -1, false},
        {u"\\Lang\\Missing.lng", false, "/Lang/Missing.lng", -1, false},
        {u"\\Missing\\Big.lng", false, "/Missing/Big.lng", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.name));
        std::string host = "stale";
        struct stat st {};
        EXPECT_EQ(PlatHostFileStatus(c.name, host, st), c.found);
        EXPECT_EQ(host, Root() + c.host);
        EXPECT_EQ(host, PlatHostPath(c.name));
        if (!c.found) continue;
        EXPECT_EQ(S_ISREG(st.st_mode), c.regular);
        if (c.size >= 0) {
            EXPECT_EQ(st.st_size, c.size);
        }
    }
    std::string host = "stale";
    struct stat st {};
    EXPECT_FALSE(PlatHostFileStatus(u"\\..\\escaped.txt", host, st));
    EXPECT_EQ(host, "");
}

// The status a look-up took is kept while nothing changes; what changes the
// file or its way between two look-ups is seen at the second: the file
// written (by this program or another), its times or mode set, another moved
// over it, it removed, its folder moved away and another made, the file a
// link names written.
TEST(UnitPaths, HostFileStatusSeesWhatChangedSinceTheLastLook) {
    namespace fs = std::filesystem;
    const std::string file = "Lang/Radio.lng";
    struct Case {
        const char* what;
        std::function<void()> change;
        const char16_t* path;
        bool found;  // after the change
    } cases[] = {
        {"written in place", [&] { std::ofstream(Root() + "/" + file, std::ios::app) << "more"; }, u"\\lang\\radio.lng",
         true},
        {"written through the platform", [] { filekit::Put(u"\\Lang\\Radio.lng", "four"); }, u"\\LANG\\RADIO.LNG",
         true},
        {"its times set",
         [&] {
             const struct timespec times[2] = {{1000, 0}, {2000, 5}};
             utimensat(AT_FDCWD, (Root() + "/" + file).c_str(), times, 0);
         },
         u"\\Lang\\Radio.lng", true},
        {"its mode set", [&] { chmod((Root() + "/" + file).c_str(), 0444); }, u"\\Lang\\Radio.lng", true},
        {"another moved over it",
         [&] {
             std::ofstream(Root() + "/Lang/new.tmp") << "a longer content";
             fs::rename(Root() + "/Lang/new.tmp", Root() + "/" + file);
         },
         u"\\lang\\radio.lng", true},
        {"removed", [&] { fs::remove(Root() + "/" + file); }, u"\\lang\\radio.lng", false},
        {"its folder moved away and another made",
         [] {
             fs::rename(Root() + "/Lang", Root() + "/Old");
             fs::create_directory(Root() + "/Lang");
             std::ofstream(Root() + "/Lang/Radio.lng") << "another";
         },
         u"\\lang\\radio.lng", true},
        {"the file a link names written", [] { std::ofstream(Root() + "/Lang/Sub/target.lng") << "written"; },
         u"\\lang\\link.lng", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        fs::create_directories(Root() + "/Lang/Sub");
        MakeHostFile(file);
        MakeHostFile("Lang/Sub/target.lng");
        ASSERT_EQ(symlink("Sub/target.lng", (Root() + "/Lang/Link.lng").c_str()), 0);
        std::string host;
        struct stat st {}, now {};
        for (int look = 0; look < 2; ++look) ASSERT_TRUE(PlatHostFileStatus(c.path, host, st));
        c.change();
        EXPECT_EQ(PlatHostFileStatus(c.path, host, st), c.found);
        if (!c.found) continue;
        ASSERT_EQ(stat(host.c_str(), &now), 0);
        EXPECT_EQ(st.st_size, now.st_size);
        EXPECT_EQ(st.st_mode, now.st_mode);
        EXPECT_EQ(st.st_ino, now.st_ino);
        EXPECT_EQ(st.st_mtim.tv_sec, now.st_mtim.tv_sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, now.st_mtim.tv_nsec);
    }
}

// Inside a file check scope the kernel's news of changes are read once, and
// again after each change made through the platform: those are seen at once.
TEST(UnitPaths, AFileCheckScopeSeesThePlatformsOwnChangesAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool found;  // "\\lang\\radio.lng" after the change
    } cases[] = {
        {"written", [] { filekit::Put(u"\\Lang\\Radio.lng", "a longer text"); }, true},
        {"cut short",
         [] {
             HANDLE file = filekit::Open(u"\\Lang\\Radio.lng", GENERIC_WRITE, 0, OPEN_EXISTING);
             SetEndOfFile(file);
             CloseHandle(file);
         },
         true},
        {"made read-only", [] { SetFileAttributesW(u"\\Lang\\Radio.lng", FILE_ATTRIBUTE_READONLY); }, true},
        {"copied over", [] { CopyFileW(u"\\Lang\\Sub\\target.lng", u"\\Lang\\Radio.lng", FALSE); }, true},
        {"removed", [] { DeleteFileW(u"\\Lang\\Radio.lng"); }, false},
        {"moved away", [] { MoveFileW(u"\\Lang\\Radio.lng", u"\\Lang\\Old.lng"); }, false},
        {"made anew spelt otherwise",
         [] {
             DeleteFileW(u"\\Lang\\Radio.lng");
             filekit::Put(u"\\Lang\\RADIO.LNG", "new");
         },
         true},
        {"its folder made anew spelt otherwise",
         [] {
             DeleteFileW(u"\\Lang\\Radio.lng");
             DeleteFileW(u"\\Lang\\Sub\\target.lng");
             RemoveDirectoryW(u"\\Lang\\Sub");
             RemoveDirectoryW(u"\\Lang");
             CreateDirectoryW(u"\\LANG", nullptr);
             filekit::Put(u"\\LANG\\Radio.lng", "new");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        std::filesystem::create_directories(Root() + "/Lang/Sub");
        MakeHostFile("Lang/Radio.lng");
        std::ofstream(Root() + "/Lang/Sub/target.lng") << "the target";
        plat::FileCheckScope scope;
        std::string host;
        struct stat st {}, now {};
        for (int look = 0; look < 2; ++look) ASSERT_TRUE(PlatHostFileStatus(u"\\lang\\radio.lng", host, st));
        c.change();
        EXPECT_EQ(PlatHostFileStatus(u"\\lang\\radio.lng", host, st), c.found);
        if (!c.found) continue;
        ASSERT_EQ(stat(host.c_str(), &now), 0);
        EXPECT_EQ(st.st_size, now.st_size);
        EXPECT_EQ(st.st_mode, now.st_mode);
        EXPECT_EQ(st.st_ino, now.st_ino);
    }
}

// A path missing from the folder listings the look-up keeps is missing until
// it is made: made by another program (plain POSIX calls) in the middle of a
// file check scope, it is found at the next scope, and outside any scope at
// the next look-up; so is a path whose folders were missing too.
TEST(UnitPaths, APathMissingFromAKeptListingIsFoundOnceMade) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char16_t* path;
        std::function<void()> make;
        bool found;       // after it is made
        std::string host;  // under the root, after it is made
    } cases[] = {
        {"a file", u"\\lang\\tv.lng", [] { MakeHostFile("Lang/tv.lng"); }, true, "/Lang/tv.lng"},
        {"a file spelt otherwise", u"\\LANG\\TV.LNG", [] { MakeHostFile("Lang/tv.lng"); }, true, "/Lang/tv.lng"},
        {"a file in a folder below", u"\\lang\\sub\\tv.lng", [] { MakeHostFile("Lang/Sub/tv.lng"); }, true,
         "/Lang/Sub/tv.lng"},
        {"its folder", u"\\lang\\new\\tv.lng",
         [] {
             fs::create_directory(Root() + "/Lang/New");
             MakeHostFile("Lang/New/tv.lng");
         },
         true, "/Lang/New/tv.lng"},
        {"its folders", u"\\media\\new\\tv.lng",
         [] {
             fs::create_directories(Root() + "/Media/New");
             MakeHostFile("Media/New/tv.lng");
         },
         true, "/Media/New/tv.lng"},
        {"its folder alone", u"\\lang\\new\\tv.lng", [] { fs::create_directory(Root() + "/Lang/New"); }, false,
         "/Lang/New/tv.lng"},
        {"another file beside", u"\\lang\\tv.lng", [] { MakeHostFile("Lang/radio.lng"); }, false, "/Lang/tv.lng"},
    };
    for (const bool inScopes : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inScopes ? " in file check scopes" : " outside any scope"));
            PlatBeginTest();
            fs::create_directories(Root() + "/Lang/Sub");
            MakeHostFile("Lang/Sub/other.lng");
            std::string host;
            struct stat st {};
            std::optional<plat::FileCheckScope> scope;
            if (inScopes) scope.emplace();
            for (int look = 0; look < 2; ++look) ASSERT_FALSE(PlatHostFileStatus(c.path, host, st));
            c.make();
            scope.reset();
            if (inScopes) scope.emplace();
            EXPECT_EQ(PlatHostFileStatus(c.path, host, st), c.found);
            EXPECT_EQ(host, Root() + c.host);
            struct stat now {};
            if (c.found) {
                ASSERT_EQ(stat(host.c_str(), &now), 0);
                EXPECT_EQ(st.st_ino, now.st_ino);
                EXPECT_TRUE(S_ISREG(st.st_mode));
            }
        }
    }
}

// A folder whose listing cannot be kept (here: no file descriptor left to
// watch or read it) is no proof that a path through it is missing: the path
// is stated at every look-up, inside a file check scope too, so a file made
// there by another program is found at once.
TEST(UnitPaths, APathThroughAFolderNotKeptIsStatedAtEveryLookUp) {
    namespace fs = std::filesystem;
    // Lowers the limit of open files to the lowest one free while it lives.
    struct NoFileDescriptorLeft {
        struct rlimit before {};
        NoFileDescriptorLeft() {
            getrlimit(RLIMIT_NOFILE, &before);
            const int lowest = dup(0);
            close(lowest);
            struct rlimit none = before;
            none.rlim_cur = static_cast<rlim_t>(lowest);
            setrlimit(RLIMIT_NOFILE, &none);
        }
        ~NoFileDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &before); }
    };
    for (const bool rootKept : {false, true}) {
        SCOPED_TRACE(rootKept ? "the root's listing kept" : "no listing kept");
        PlatBeginTest();
        fs::create_directories(Root() + "/Lang");
        std::ofstream(Root() + "/Lang/Radio.lng") << "radio";
        if (rootKept) {
            ASSERT_EQ(PlatHostPath(u"\\Lang"), Root() + "/Lang");
        }
        plat::FileCheckScope scope;
        std::string radioHost, tvHost;
        struct stat radio {}, tv {};
        bool radioFound, tvFoundBefore, tvFound;
        {
            NoFileDescriptorLeft noneLeft;
            radioFound = PlatHostFileStatus(u"\\Lang\\Radio.lng", radioHost, radio);
            tvFoundBefore = PlatHostFileStatus(u"\\Lang\\TV.lng", tvHost, tv);
        }
        std::ofstream(Root() + "/Lang/TV.lng") << "tv";
        {
            NoFileDescriptorLeft noneLeft;
            tvFound = PlatHostFileStatus(u"\\Lang\\TV.lng", tvHost, tv);
        }
        EXPECT_TRUE(radioFound);
        EXPECT_EQ(radioHost, Root() + "/Lang/Radio.lng");
        EXPECT_EQ(radio.st_size, 5);
        EXPECT_FALSE(tvFoundBefore);
        EXPECT_TRUE(tvFound);
        EXPECT_EQ(tvHost, Root() + "/Lang/TV.lng");
        EXPECT_EQ(tv.st_size, 2);
    }
}

// A folder's stamp stays while its entries do, and changes with any entry
// that comes, goes or is renamed, or with the folder itself; 0 where nothing
// can be told.
TEST(UnitPaths, AFolderStampChangesWithTheFoldersEntriesAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a file written in place", [] { std::ofstream(Root() + "/Media/a.mp3", std::ios::app) << "more"; }, false},
        {"a file written through the platform", [] { filekit::Put(u"\\Media\\a.mp3", "new"); }, false},
        {"a file in a folder below made", [] { MakeHostFile("Media/Sub/x.mp3"); }, false},
        {"a file made", [] { MakeHostFile("Media/b.mp3"); }, true},
        {"a file made through the platform", [] { filekit::Put(u"\\Media\\b.mp3", "b"); }, true},
        {"a file removed", [] { fs::remove(Root() + "/Media/a.mp3"); }, true},
        {"a file renamed", [] { fs::rename(Root() + "/Media/a.mp3", Root() + "/Media/c.mp3"); }, true},
        {"a folder made", [] { fs::create_directory(Root() + "/Media/New"); }, true},
        {"the folder moved away and another made",
         [] {
             fs::rename(Root() + "/Media", Root() + "/Old");
             fs::create_directory(Root() + "/Media");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        fs::create_directories(Root() + "/Media/Sub");
        MakeHostFile("Media/a.mp3");
        const uint64_t before = PlatFolderStamp(u"\\media");
        ASSERT_NE(before, 0u);
        EXPECT_EQ(PlatFolderStamp(u"\\MEDIA\\"), before);
        c.change();
        EXPECT_EQ(PlatFolderStamp(u"\\Media") != before, c.changes);
    }
    MakeHostFile("Media/a.mp3");
    for (const char16_t* none : {u"\\Nowhere", u"\\Media\\a.mp3", u"\\..\\Media", u"\\.registry"})
        EXPECT_EQ(PlatFolderStamp(none), 0u) << PlatToUtf8(none);
}

TEST(UnitPaths, RefusedNames) {
    // MAX_PATH - 1 units fit (room for the terminator); one more does not.
    const std::u16string folder = u"\\" + std::u16string(128, u'd');
    const std::u16string longest = folder + u"\\" + std::u16string(129, u'f');
    const std::u16string tooLong = longest + u"f";
    ASSERT_EQ(longest.size(), MAX_PATH - 1u);
    struct Case {
        std::u16string name;
        DWORD error;
    } cases[] = {
        {u"\\..\\escaped.txt", ERROR_ACCESS_DENIED},
        {u"\\KVTFlash\\..\\..\\escaped.txt", ERROR_ACCESS_DENIED},
        {u"..\\escaped.txt", ERROR_ACCESS_DENIED},
        {tooLong, ERROR_FILENAME_EXCED_RANGE},
        {u"\\bad\x01name.txt", ERROR_INVALID_NAME},
        {u"\\.registry", ERROR_ACCESS_DENIED},
        {u"\\.Registry.tmp", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.name));
        EXPECT_EQ(PlatHostPath(c.name.c_str()), "");
        std::string host = "stale";
        struct stat status {};
        EXPECT_FALSE(PlatHostFileStatus(c.name.c_str(), host, status));
        EXPECT_EQ(host, "");
        SetLastError(0);
        EXPECT_EQ(filekit::Open(c.name.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
        EXPECT_EQ(GetFileAttributesW(c.name.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
    }
    struct stat st;
    EXPECT_NE(stat((Root() + "/../escaped.txt").c_str(), &st), 0);
    EXPECT_NE(stat((Root() + "/escaped.txt").c_str(), &st), 0);

    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(filekit::Put(longest.c_str(), "ok"));
    EXPECT_EQ(filekit::Get(longest.c_str()), "ok");
    EXPECT_EQ(PlatHostPath(nullptr), "");
}

TEST(UnitPaths, ProgramFileName) {
    WCHAR buf[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf, MAX_PATH), 20u);
    EXPECT_EQ(std::u16string(buf), u"\\Windows\\KVTHost.exe");

    PlatSetModuleFileName(u"\\Program Files\\Kvt\\host.exe");
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf, MAX_PATH), 27u);
    EXPECT_EQ(std::u16string(buf), u"\\Program Files\\Kvt\\host.exe");

    // A buffer too small gets the name cut and terminated.
    WCHAR small[6];
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 6), 6u);
    EXPECT_EQ(std::u16string(small), u"\\Prog");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // A handle that is no loaded module names nothing.
    int notAModule = 0;
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&notAModule), buf, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// A thread keeps the name it read: a change made on another thread reaches
// it all the same.
TEST(UnitPaths, ProgramFileNameChangeReachesOtherThreads) {
    std::promise<void> read, changed;
    std::u16string before, after;
    std::thread reader([&] {
        WCHAR buf[MAX_PATH];
        GetModuleFileNameW(nullptr, buf, MAX_PATH);
        before = buf;
        read.set_value();
        changed.get_future().wait();
        GetModuleFileNameW(nullptr, buf, MAX_PATH);
        after = buf;
    });
    read.get_future().wait();
    PlatSetModuleFileName(u"\\Program Files\\Kvt\\host.exe");
    changed.set_value();
    reader.join();
    EXPECT_EQ(before, u"\\Windows\\KVTHost.exe");
    EXPECT_EQ(after, u"\\Program Files\\Kvt\\host.exe");
}

}  // namespace
