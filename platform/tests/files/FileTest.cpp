// File handles and whole-file operations: dispositions, reading and writing,
// sharing between handles, attributes, copy and move, folders, free space.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "FileKit.h"
#include "plat/Gdi.h"
#include "plat/HostFile.h"
#include "plat/Testing.h"

namespace {

using filekit::Exists;
using filekit::Get;
using filekit::Handle;
using filekit::Open;
using filekit::Put;

constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
// Stored as the last error before a call, so that an expected ERROR_SUCCESS passes because the
// call itself stored 0 and not because 0 was there already.
constexpr DWORD kMissing = 0xFFFF;  // "no error expected" would be 0

// Runs the five dispositions against a file that exists and one that does not. Two successes still
// report ERROR_ALREADY_EXISTS: create always and open always on an existing file, which is how a
// caller learns that the file was there before.
TEST(Files, Dispositions) {
    struct Case {
        const char* what;
        DWORD disposition;
        bool existed;
        bool opens;
        DWORD error;
        const char* contentAfter;  // the file right after the call
    } cases[] = {
        {"create new, exists", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {"create new, missing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {"create always, exists", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {"create always, missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"open existing, exists", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {"open existing, missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<missing>"},
        {"open always, exists", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {"open always, missing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"truncate, exists", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
        {"truncate, missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file. The result is ignored because the first round has
        // nothing to delete.
        DeleteFileW(u"\\File.txt");
        if (c.existed) {
            ASSERT_TRUE(Put(u"\\File.txt", "old"));
        }
        SetLastError(kMissing);
        {
            // The name is spelled in another case than the one Put used, so the open must find the
            // same file whatever the case of its letters. The inner block closes the handle before
            // Get: this handle has write access, which Get's read-only sharing would not admit,
            // and Get would then answer "<missing>".
            Handle file(Open(u"\\file.TXT", RW, FILE_SHARE_READ, c.disposition));
            EXPECT_EQ(file.ok(), c.opens);
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(Get(u"\\File.txt"), c.contentAfter);
    }
}

// Each refusal has its own error: a missing parent folder, a folder opened as a file, and
// parameters that are wrong in themselves. Truncating needs write access, so with GENERIC_READ it
// is an invalid parameter and not a missing file, although \Dir\File.txt does not exist.
// Dispositions 0 and 9 lie outside the defined values 1 to 5.
TEST(Files, OpenRefusals) {
    ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
    struct Case {
        const char16_t* name;
        DWORD access;
        DWORD disposition;
        DWORD error;
    } cases[] = {
        {u"\\NoSuchDir\\File.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"\\NoSuchDir\\File.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"\\Dir", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\Dir\\File.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
        {u"\\Dir\\File.txt", GENERIC_READ, 0, ERROR_INVALID_PARAMETER},
        {u"\\Dir\\File.txt", GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.name));
        SetLastError(0);
        EXPECT_EQ(Open(c.name, c.access, 0, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
    }
    // None of the invalid opens may have left a file behind.
    EXPECT_FALSE(Exists(u"\\Dir\\File.txt"));
}

// A link at a file's name (the host's, never the unit's) may lead out of
// the unit root: it is read through, but an open that writes, cuts or may
// make the file is refused, and the file the link names (or the missing one)
// is left as it was.
TEST(Files, ALinkIsReadThroughButNeverWrittenThrough) {
    // The suffix is added to the root's own path, so the targets are siblings of the root and not
    // inside it: a root /tmp/r gives /tmp/r.outsidefile and /tmp/r.outsidenone.
    const std::string outside = PlatGetRoot() + ".outside";
    struct Case {
        const char* what;
        const char* target;  // beside the root; "" for the link itself
        DWORD access;
        DWORD disposition;
        DWORD error;  // ERROR_SUCCESS: it opens
    } cases[] = {
        {"read", "file", GENERIC_READ, OPEN_EXISTING, ERROR_SUCCESS},
        {"written", "file", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"made anew", "file", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {"cut", "file", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_ACCESS_DENIED},
        {"opened, else made", "file", GENERIC_READ, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
        {"made new", "file", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
        {"made anew, to no file", "none", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {"made new, to no file", "none", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
        {"opened, else made, to no file", "none", RW, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
        {"written, to itself", "", GENERIC_WRITE, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
    };
    const std::string link = PlatHostPath(u"\\Link.txt");
    // Link and targets are made afresh for each case, so that a case that went wrong cannot change
    // the result of the next. symlink also fails when the link's name is still taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(link.c_str());
        unlink((outside + "file").c_str());
        unlink((outside + "none").c_str());
        { std::ofstream(outside + "file") << "kept"; }
        // An empty target makes the link point to itself, a loop that the host cannot resolve to a
        // file.
        const std::string target = *c.target ? outside + c.target : link;
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        // The read case expects ERROR_SUCCESS, so the last error must start from something else.
        SetLastError(kMissing);
        {
            Handle file(Open(u"\\Link.txt", c.access, 0, c.disposition));
            EXPECT_EQ(file.ok(), c.error == ERROR_SUCCESS);
            EXPECT_EQ(GetLastError(), c.error);
        }
        std::vector<BYTE> bytes;
        // The target is read by its host path, past the link, after the handle is closed. The
        // limit of 16 bytes leaves room for more than the 4 expected, so added bytes would show as
        // well.
        EXPECT_TRUE(PlatReadHostFile(outside + "file", 16, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept");
        // access gives 0 for a file that exists, so any other result shows that the open did not
        // create the missing target through the link.
        EXPECT_NE(access((outside + "none").c_str(), F_OK), 0);
    }
    // This file lies outside the unit root, so the test removes it itself.
    unlink((outside + "file").c_str());
}

// Follows one handle through its whole life. The position carries over from step to step, so the
// expected numbers depend on the order of the calls.
TEST(Files, ReadWriteSeekAndTruncate) {
    Handle file(Open(u"\\Data.bin", RW, 0, CREATE_NEW));
    ASSERT_TRUE(file.ok());
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file.get(), "hello world", 11, &done, nullptr));
    EXPECT_EQ(done, 11u);

    // Starts at 7 so that the 0 below shows that GetFileSize wrote the high part.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(file.get(), &high), 11u);
    EXPECT_EQ(high, 0u);

    char buf[16] = {};
    // "hello " takes 6 bytes, so reading from 6 gives "world": 5 bytes, though the buffer asks for
    // 16. A short read at the end of the file is a success, and done tells how much of buf is
    // valid.
    EXPECT_EQ(SetFilePointer(file.get(), 6, nullptr, FILE_BEGIN), 6u);
    ASSERT_TRUE(ReadFile(file.get(), buf, sizeof buf, &done, nullptr));
    EXPECT_EQ(std::string(buf, done), "world");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(ReadFile(file.get(), buf, sizeof buf, &done, nullptr));
    EXPECT_EQ(done, 0u);

    // From the end 11 - 5 = 6, then from there 6 - 1 = 5. SetEndOfFile cuts at the current
    // position, which leaves the 5 bytes of "hello".
    EXPECT_EQ(SetFilePointer(file.get(), -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(file.get(), -1, nullptr, FILE_CURRENT), 5u);
    ASSERT_TRUE(SetEndOfFile(file.get()));
    EXPECT_EQ(GetFileSize(file.get(), nullptr), 5u);

    // A seek before the start fails and leaves the position alone.
    EXPECT_EQ(SetFilePointer(file.get(), -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Moving by 0 from the current position changes nothing and returns where the handle stands,
    // still 5 after the refused seek to 5 - 6 = -1.
    EXPECT_EQ(SetFilePointer(file.get(), 0, nullptr, FILE_CURRENT), 5u);

    // 64-bit positions travel in the high part.
    LONG seekHigh = 1;
    // High part 1 and low part 3 make the position 4294967299, far past the end. The seek alone
    // does not lengthen the file, as the final "hello" shows.
    EXPECT_EQ(SetFilePointer(file.get(), 3, &seekHigh, FILE_BEGIN), 3u);
    EXPECT_EQ(seekHigh, 1);
    // The high part is both input and output, so it must be set back to 0 to reach the start of
    // the file.
    seekHigh = 0;
    EXPECT_EQ(SetFilePointer(file.get(), 0, &seekHigh, FILE_BEGIN), 0u);

    EXPECT_TRUE(FlushFileBuffers(file.get()));
    // The handle was opened with share mode 0, so Get's second open is refused and Get reports
    // that as "<missing>", the same answer as for a file that is not there.
    EXPECT_EQ(Get(u"\\Data.bin"), "<missing>");  // not shared
    // release takes the handle out of the wrapper, so its destructor does not close it a second
    // time.
    CloseHandle(file.release());
    EXPECT_EQ(Get(u"\\Data.bin"), "hello");
}

// A handle does only what its access allows, and one that is closed, invalid or null is refused by
// every call tried here.
TEST(Files, HandleAccessAndValidity) {
    ASSERT_TRUE(Put(u"\\A.txt", "abc"));
    char buf[4];
    // Starts at 99 so that the 0 expected after the refused write shows that a failing WriteFile
    // still sets the count.
    DWORD done = 99;
    {
        Handle reader(Open(u"\\A.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
        EXPECT_FALSE(WriteFile(reader.get(), "x", 1, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(done, 0u);
        // Cutting the file counts as writing, so a handle opened for reading may not do it either.
        EXPECT_FALSE(SetEndOfFile(reader.get()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    {
        Handle writer(Open(u"\\A.txt", GENERIC_WRITE, 0, OPEN_EXISTING));
        EXPECT_FALSE(ReadFile(writer.get(), buf, sizeof buf, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    // A plain HANDLE and not the Handle wrapper, because the loop below needs its value after it
    // was closed and the wrapper would close it again. No file is opened in between, so the old
    // value cannot have been given to a new handle.
    HANDLE closed = Open(u"\\A.txt", GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_TRUE(CloseHandle(closed));
    for (HANDLE bad : {closed, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        EXPECT_FALSE(ReadFile(bad, buf, sizeof buf, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(WriteFile(bad, "x", 1, &done, nullptr));
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    // None of the refused writes reached the file.
    EXPECT_EQ(Get(u"\\A.txt"), "abc");
}

// Sharing is checked both ways: the second open's access must be allowed by the first's share
// mode, and the first's access by the second's. With R/SR then W/SR|SW the first check fails; with
// W/SR|SW then R/SR the second does.
TEST(Files, SharingBetweenHandles) {
    constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
    struct Case {
        DWORD access1, share1, access2, share2;
        bool secondOpens;
    } cases[] = {
        {R, SR, R, SR, true},
        {R, SR, W, SR | SW, false},      // the first does not share writing
        {R, SR | SW, W, SR | SW, true},
        {W, SR | SW, R, SR, false},      // the second does not share the first's writing
        {R, 0, R, SR, false},
        {R | W, SR | SW, R | W, SR | SW, true},
    };
    ASSERT_TRUE(Put(u"\\Shared.txt", "data"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2);
        // Both handles live for one round and close at its end, so each case starts with the file
        // unopened.
        Handle first(Open(u"\\Shared.txt", c.access1, c.share1, OPEN_EXISTING));
        ASSERT_TRUE(first.ok());
        SetLastError(0);
        // Another spelling of the name must meet the same sharing rules, because they belong to
        // the file and not to the text it was opened by.
        Handle second(Open(u"\\SHARED.txt", c.access2, c.share2, OPEN_EXISTING));
        EXPECT_EQ(second.ok(), c.secondOpens);
        if (!c.secondOpens) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        }
    }
    // Once the first handle is closed the file opens again.
    HANDLE exclusive = Open(u"\\Shared.txt", R, 0, OPEN_EXISTING);
    // Share mode 0 refuses even a reader that would share reading itself.
    EXPECT_EQ(Open(u"\\Shared.txt", R, SR, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    CloseHandle(exclusive);
    Handle again(Open(u"\\Shared.txt", R, SR, OPEN_EXISTING));
    EXPECT_TRUE(again.ok());
}

// The handle shares both reading and writing, yet the file may not be deleted, moved away, or
// replaced by a move or a copy. Each of these fails with ERROR_SHARING_VIOLATION while the handle
// is open.
TEST(Files, OpenFilesCannotBeDeletedMovedOrReplaced) {
    ASSERT_TRUE(Put(u"\\Open.txt", "open"));
    ASSERT_TRUE(Put(u"\\Other.txt", "other"));
    {
        Handle file(Open(u"\\Open.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
        EXPECT_FALSE(DeleteFileW(u"\\Open.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(MoveFileW(u"\\Open.txt", u"\\Moved.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // Here the open file is the target and not the source; the refusal must hold for both ends
        // of a move.
        EXPECT_FALSE(MoveFileW(u"\\Other.txt", u"\\Open.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(CopyFileW(u"\\Other.txt", u"\\Open.txt", FALSE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // Reading a file that others may read is fine.
        EXPECT_TRUE(CopyFileW(u"\\Open.txt", u"\\Copy.txt", TRUE));
    }
    // The refused calls changed neither file, and once the block has closed the handle the same
    // delete succeeds.
    EXPECT_EQ(Get(u"\\Open.txt"), "open");
    EXPECT_EQ(Get(u"\\Other.txt"), "other");
    EXPECT_EQ(Get(u"\\Copy.txt"), "open");
    EXPECT_TRUE(DeleteFileW(u"\\open.txt"));
    EXPECT_FALSE(Exists(u"\\Open.txt"));
}

// A missing file and a missing folder on the way to it give different errors. A folder is refused
// with ERROR_ACCESS_DENIED and stays; RemoveDirectoryW is the call for it.
TEST(Files, DeleteRefusals) {
    ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
    EXPECT_FALSE(DeleteFileW(u"\\Missing.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"\\NoDir\\Missing.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"\\Dir"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(Exists(u"\\Dir"));
}

// The read-only attribute must stop every way to change the contents tried here: opening for
// writing, replacing, deleting and copying over. Taking it off makes the file writable again.
TEST(Files, ReadOnlyAndStoredAttributes) {
    ASSERT_TRUE(Put(u"\\Locked.txt", "keep"));
    // A new file has no attribute set, which is reported as FILE_ATTRIBUTE_NORMAL and not as 0.
    EXPECT_EQ(GetFileAttributesW(u"\\Locked.txt"), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SetFileAttributesW(u"\\LOCKED.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(u"\\Locked.txt"), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(Open(u"\\Locked.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Put opens with CREATE_ALWAYS, so the refusal must come before the old contents are cut; the
    // read of "keep" below checks that.
    EXPECT_FALSE(Put(u"\\Locked.txt", "lost"));
    EXPECT_FALSE(DeleteFileW(u"\\Locked.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(Put(u"\\Other.txt", "other"));
    EXPECT_FALSE(CopyFileW(u"\\Other.txt", u"\\Locked.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Get(u"\\Locked.txt"), "keep");

    ASSERT_TRUE(SetFileAttributesW(u"\\Locked.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(Put(u"\\Locked.txt", "changed"));

    // Folders report the directory bit with what was set on them, as the
    // firmware search expects of hidden system folders.
    ASSERT_TRUE(CreateDirectoryW(u"\\Sys", nullptr));
    ASSERT_TRUE(SetFileAttributesW(u"\\Sys", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    // 0x16 is hidden 0x02, system 0x04 and directory 0x10 together. The directory bit was not
    // among those set, so the platform adds it itself.
    EXPECT_EQ(GetFileAttributesW(u"\\sys"), 0x16u);

    EXPECT_EQ(GetFileAttributesW(u"\\Missing"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The same query gives ERROR_PATH_NOT_FOUND once the missing part is a folder on the way and
    // not the last name.
    EXPECT_EQ(GetFileAttributesW(u"\\Missing\\File"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(SetFileAttributesW(u"\\Missing", FILE_ATTRIBUTE_NORMAL));
}

// A move onto an existing file replaces it, and the source name is gone afterwards. This differs
// from a copy, which replaces only when its last argument is FALSE.
TEST(Files, MoveReplacesTheTarget) {
    ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
    ASSERT_TRUE(Put(u"\\Dir\\New.cfg", "new"));
    ASSERT_TRUE(Put(u"\\Dir\\Logo.cfg", "old"));
    ASSERT_TRUE(MoveFileW(u"\\dir\\new.cfg", u"\\DIR\\LOGO.CFG"));
    EXPECT_EQ(Get(u"\\Dir\\Logo.cfg"), "new");
    EXPECT_FALSE(Exists(u"\\Dir\\New.cfg"));
    // The replaced file keeps the spelling it had on the host, Logo.cfg, although the move asked
    // for LOGO.CFG. PlatHostPath returns the stored spelling, so it shows what Get, which ignores
    // case, cannot.
    EXPECT_EQ(PlatHostPath(u"\\dir\\logo.cfg"), PlatGetRoot() + "/Dir/Logo.cfg");

    // A change of case only renames.
    ASSERT_TRUE(MoveFileW(u"\\Dir\\Logo.cfg", u"\\Dir\\LOGO.cfg"));
    EXPECT_EQ(PlatHostPath(u"\\dir\\logo.cfg"), PlatGetRoot() + "/Dir/LOGO.cfg");
    EXPECT_EQ(Get(u"\\Dir\\Logo.cfg"), "new");

    // Folders move too, with what is in them.
    ASSERT_TRUE(MoveFileW(u"\\Dir", u"\\Moved"));
    EXPECT_EQ(Get(u"\\Moved\\Logo.cfg"), "new");

    // With a missing source the existing target must stay as it is, which the last read of "new"
    // confirms.
    EXPECT_FALSE(MoveFileW(u"\\Missing.cfg", u"\\Moved\\Logo.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryW(u"\\Other", nullptr));
    // A folder is not replaced by a file, even when it is empty.
    EXPECT_FALSE(MoveFileW(u"\\Moved\\Logo.cfg", u"\\Other"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Get(u"\\Moved\\Logo.cfg"), "new");
}

// The last argument of CopyFileW is "fail if it exists": TRUE protects the old target, FALSE
// overwrites it. Names match in any case, and the source stays as it was.
TEST(Files, Copy) {
    ASSERT_TRUE(Put(u"\\Src.txt", "source"));
    ASSERT_TRUE(Put(u"\\Dst.txt", "target"));
    EXPECT_FALSE(CopyFileW(u"\\Src.txt", u"\\Dst.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Get(u"\\Dst.txt"), "target");
    EXPECT_TRUE(CopyFileW(u"\\src.TXT", u"\\dst.txt", FALSE));
    EXPECT_EQ(Get(u"\\Dst.txt"), "source");
    EXPECT_EQ(Get(u"\\Src.txt"), "source");
    // The target exists here, so ERROR_FILE_NOT_FOUND speaks of the source; below, the source
    // exists and ERROR_PATH_NOT_FOUND speaks of the target's folder.
    EXPECT_FALSE(CopyFileW(u"\\Missing.txt", u"\\Dst.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyFileW(u"\\Src.txt", u"\\NoDir\\Dst.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Creating makes one level at a time, so a missing parent is an error, and a name that differs
// only in case counts as taken. Removing takes only an empty folder: one with a file in it, a
// plain file and the root are each refused with their own error.
TEST(Files, Folders) {
    EXPECT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\Storagecard", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(u"\\NoDir\\Sub", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    ASSERT_TRUE(Put(u"\\StorageCard\\File.txt", "x"));
    EXPECT_FALSE(RemoveDirectoryW(u"\\StorageCard"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(RemoveDirectoryW(u"\\StorageCard\\File.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(DeleteFileW(u"\\StorageCard\\File.txt"));
    EXPECT_TRUE(RemoveDirectoryW(u"\\storagecard"));
    EXPECT_FALSE(Exists(u"\\StorageCard"));
}

// A card holding, under picture names, what is no regular file: a pipe
// without a writer (an open for reading would wait for one), a device (read
// for ever) and a socket.
class SpecialFiles : public testing::Test {
protected:
    // The special files are made with host calls inside the card's host folder. An assertion that
    // fails here skips the rest of the set-up and the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(u"\\Card", nullptr));
        const std::string card = PlatHostPath(u"\\Card");
        ASSERT_EQ(mkfifo((card + "/pipe.bmp").c_str(), 0666), 0);
        // The device is reached through a link to /dev/zero, so a check that looked at the link
        // itself and not at what it leads to would miss it.
        ASSERT_EQ(symlink("/dev/zero", (card + "/device.bmp").c_str()), 0);
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = card + "/socket.bmp";
        // Less than, not equal: the path needs one byte more for its closing zero. copy does not
        // write that byte; it comes from address being zeroed above.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        socketPath.copy(address.sun_path, socketPath.size());
        // Binding is what creates the socket file under this name. Closing the socket later does
        // not remove the file.
        ASSERT_EQ(bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override {
        // A set-up that stopped before the socket was made leaves -1 here, and then there is
        // nothing to close.
        if (m_socket >= 0) close(m_socket);
    }

    // The pipe first: a call that waited on it would hang there, before a
    // call that reads the device for ever could fill the disk.
    static constexpr const char16_t* kNames[] = {u"\\Card\\pipe.bmp", u"\\Card\\device.bmp",
                                                 u"\\Card\\socket.bmp"};

private:
    int m_socket = -1;
};

// Only regular files open for their data: whatever else lies on a card
// under a file's name is refused at once, never waited on.
TEST_F(SpecialFiles, OnlyRegularFilesOpen) {
    struct Case {
        const char16_t* name;
        DWORD access;
        DWORD disposition;
    } cases[] = {
        {u"\\Card\\pipe.bmp", GENERIC_WRITE, CREATE_ALWAYS},
        {u"\\Card\\pipe.bmp", GENERIC_READ, OPEN_EXISTING},
        {u"\\Card\\device.bmp", GENERIC_READ, OPEN_EXISTING},
        {u"\\Card\\device.bmp", RW, OPEN_ALWAYS},
        {u"\\Card\\socket.bmp", GENERIC_READ, OPEN_EXISTING},
    };
    // Even create always and open always must refuse, without putting a regular file in the place
    // of the special one.
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.name));
        SetLastError(0);
        // The wrapper closes the handle should an open succeed against expectation, so the later
        // cases do not meet a file still in use.
        Handle file(Open(c.name, c.access, FILE_SHARE_READ, c.disposition));
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // The refusal concerns the data only: the name is still found through its attributes.
        EXPECT_TRUE(Exists(c.name));
    }
}

// Every other call that reads a file by its path refuses them the same way:
// a copy (a page copying a picture off the card into the flash folder), the
// whole or the start of a host file, a picture.
TEST_F(SpecialFiles, NoCallReadsWhatIsNoRegularFile) {
    // An existing target for the first copy, with known contents, so that a copy that cut its
    // target before it checked the source would be noticed.
    ASSERT_TRUE(Put(u"\\Kept.bmp", "kept"));
    for (const char16_t* name : kNames) {
        SCOPED_TRACE(PlatToUtf8(name));
        SetLastError(0);
        EXPECT_FALSE(CopyFileW(name, u"\\Kept.bmp", FALSE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(Get(u"\\Kept.bmp"), "kept") << "the copy's target is untouched";
        // With a target that does not exist yet, the refused copy must not leave an empty file
        // behind.
        EXPECT_FALSE(CopyFileW(name, u"\\New.bmp", TRUE));
        EXPECT_FALSE(Exists(u"\\New.bmp"));

        std::vector<BYTE> bytes;
        // The limit of 1 MiB alone would not do: a pipe without a writer can block before a byte
        // arrives, so the kind of file has to be checked first.
        EXPECT_FALSE(PlatReadHostFile(PlatHostPath(name), 1 << 20, bytes));
        EXPECT_FALSE(PlatReadHostFileStart(PlatHostPath(name), 32, bytes));
        // Both refused reads leave the vector empty, so a caller cannot take part of a device's
        // data for a file.
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(PlatLoadPicture(name, nullptr), nullptr);
        EXPECT_TRUE(Exists(name));
    }
}

// A host file is read whole only up to the size asked for; its start
// whatever its size.
TEST(Files, AHostFileIsReadWithinItsLimit) {
    ASSERT_TRUE(Put(u"\\Ten.txt", "0123456789"));
    const std::string host = PlatHostPath(u"\\Ten.txt");
    std::vector<BYTE> bytes;
    // most is the limit in bytes, and start chooses between reading the first bytes and reading
    // the whole file. For the 10 bytes here a whole read passes with 10 and fails with 9, while a
    // start of 4 gives "0123" and a start of 100 all ten.
    struct Case {
        size_t most;
        bool start;
        bool ok;
        std::string got;
    } cases[] = {
        {10, false, true, "0123456789"}, {100, false, true, "0123456789"}, {9, false, false, ""},
        {0, false, false, ""},           {4, true, true, "0123"},          {100, true, true, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.most << (c.start ? " start" : " whole"));
        // One vector serves all cases. The case with limit 9 follows one that filled it with ten
        // bytes and expects it empty, so a refused read must clear what was there.
        const bool ok = c.start ? PlatReadHostFileStart(host, c.most, bytes) : PlatReadHostFile(host, c.most, bytes);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.got);
    }
    EXPECT_FALSE(PlatReadHostFile(host + ".missing", 100, bytes));
    // errno must be read straight after the call, before another host call can change it. It tells
    // a missing file from one that is too large.
    EXPECT_EQ(errno, ENOENT);
}

// A power cut empties every file written since its last flush, under
// whatever name it has now; a flushed file keeps its bytes.
TEST(Files, APowerCutEmptiesWhatWasNotFlushed) {
    ASSERT_TRUE(Put(u"\\Written.txt", "unflushed"));
    // Written under one name and renamed before the cut: the unflushed state must follow the file
    // to its new name.
    ASSERT_TRUE(Put(u"\\Moved.tmp", "moved"));
    ASSERT_TRUE(MoveFileW(u"\\Moved.tmp", u"\\Moved.txt"));
    {
        Handle file(Open(u"\\Flushed.txt", GENERIC_WRITE, 0, CREATE_ALWAYS));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.get(), "kept", 4, &written, nullptr));
        // Flushed after its last write, and not written again. Closing alone is no flush, since
        // Put closes its file too and \Written.txt is still emptied.
        ASSERT_TRUE(FlushFileBuffers(file.get()));
    }
    PlatPowerCut();
    EXPECT_EQ(Get(u"\\Written.txt"), "");
    EXPECT_EQ(Get(u"\\Moved.txt"), "");
    EXPECT_EQ(Get(u"\\Flushed.txt"), "kept");
}

// Free space of the volume that holds dir, after checking that the caller's share equals the whole
// free space and does not exceed the total. A failed query returns the largest 64-bit number,
// which no test expects, so the comparison at the caller fails.
ULONGLONG FreeBytes(const char16_t* dir) {
    ULARGE_INTEGER free{}, total{}, totalFree{};
    if (!GetDiskFreeSpaceExW(dir, &free, &total, &totalFree)) return ~0ull;
    EXPECT_EQ(free.QuadPart, totalFree.QuadPart);
    EXPECT_GE(total.QuadPart, free.QuadPart);
    return free.QuadPart;
}

// Gives the flash volume a budget of 100 bytes, small enough to follow each write by hand, while
// the card keeps the default. The budget is set after the folders are made, and under another
// spelling of the volume's name.
class FreeSpace : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash\\$KVT$", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
        PlatSetFreeSpace(u"\\kvtflash", 100);
    }
};

TEST_F(FreeSpace, WritesUseItUpAndAWriteThatDoesNotFitWritesNothing) {
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 100u);
    // A folder inside the volume reports the same free space as the volume itself.
    EXPECT_EQ(FreeBytes(u"\\KVTFLASH\\$kvt$"), 100u);
    Handle file(Open(u"\\KVTFlash\\$KVT$\\Logo.cfg", RW, 0, CREATE_ALWAYS));
    ASSERT_TRUE(file.ok());
    DWORD done = 0;
    const std::string sixty(60, 'a');
    ASSERT_TRUE(WriteFile(file.get(), sixty.data(), 60, &done, nullptr));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 40u);

    const std::string fifty(50, 'b');
    // 50 bytes do not fit in the 40 left. Nothing is written, not even the 40 that would fit: the
    // count is 0 and the size stays 60.
    EXPECT_FALSE(WriteFile(file.get(), fifty.data(), 50, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(GetFileSize(file.get(), nullptr), 60u);
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 40u);

    // Overwriting inside the file takes no space; growing to exactly full does.
    EXPECT_EQ(SetFilePointer(file.get(), 20, nullptr, FILE_BEGIN), 20u);
    // The 50 bytes cover positions 20 to 70 of a file of 60, so only 10 are new and the free space
    // falls from 40 to 30. Charging all 50 would refuse a write that fits.
    ASSERT_TRUE(WriteFile(file.get(), fifty.data(), 50, &done, nullptr));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 30u);
    EXPECT_EQ(SetFilePointer(file.get(), 0, nullptr, FILE_CURRENT), 70u);
    // 70 + 30 = 100 bytes fill the volume exactly, which is still allowed; the next single byte is
    // not.
    ASSERT_TRUE(WriteFile(file.get(), fifty.data(), 30, &done, nullptr));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 0u);
    EXPECT_FALSE(WriteFile(file.get(), "z", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));

    // Other volumes and the root are not affected.
    EXPECT_EQ(FreeBytes(u"\\StorageCard"), 4ull << 30);
    EXPECT_EQ(FreeBytes(u"\\"), 4ull << 30);
    EXPECT_EQ(FreeBytes(nullptr), 4ull << 30);
    CloseHandle(file.release());
    // The first 20 bytes are still the old ones; the two writes after them add 50 + 30 = 80.
    EXPECT_EQ(Get(u"\\KVTFlash\\$KVT$\\Logo.cfg"), std::string(20, 'a') + std::string(80, 'b'));
}

// The free space follows the size of the file in both directions: 80 bytes leave 20, and cutting
// the file to 50 leaves 50.
TEST_F(FreeSpace, ShrinkingAndDeletingGiveItBack) {
    ASSERT_TRUE(Put(u"\\KVTFlash\\A.txt", std::string(80, 'a')));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 20u);
    {
        Handle file(Open(u"\\KVTFlash\\A.txt", RW, 0, OPEN_EXISTING));
        EXPECT_EQ(SetFilePointer(file.get(), 50, nullptr, FILE_BEGIN), 50u);
        ASSERT_TRUE(SetEndOfFile(file.get()));
        EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 50u);
        // Seeking past the end is allowed and costs nothing. It is SetEndOfFile that would have to
        // grow the file from 50 to 101, 51 bytes where 50 are free, and it fails with the size
        // unchanged.
        EXPECT_EQ(SetFilePointer(file.get(), 101, nullptr, FILE_BEGIN), 101u);
        EXPECT_FALSE(SetEndOfFile(file.get()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_EQ(GetFileSize(file.get(), nullptr), 50u);
    }
    // Replacing the file frees its old bytes first.
    ASSERT_TRUE(Put(u"\\KVTFlash\\A.txt", std::string(90, 'b')));
    // 90 bytes would not fit in the 50 that were free. They fit because replacing first gives back
    // the old 50, which leaves 100 - 90 = 10.
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 10u);
    ASSERT_TRUE(DeleteFileW(u"\\KVTFlash\\A.txt"));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 100u);
}

// Space is charged on the volume that receives the bytes, for a move as for a copy, since a move
// between volumes has to store the file anew.
TEST_F(FreeSpace, CopyAndMoveBetweenVolumes) {
    ASSERT_TRUE(Put(u"\\StorageCard\\Big.bin", std::string(150, 'x')));
    EXPECT_FALSE(CopyFileW(u"\\StorageCard\\Big.bin", u"\\KVTFlash\\Big.bin", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_FALSE(MoveFileW(u"\\StorageCard\\Big.bin", u"\\KVTFlash\\Big.bin"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // A refused copy or move leaves no partial target and uses no space, and the source of the
    // move is still there.
    EXPECT_FALSE(Exists(u"\\KVTFlash\\Big.bin"));
    EXPECT_TRUE(Exists(u"\\StorageCard\\Big.bin"));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 100u);

    ASSERT_TRUE(Put(u"\\StorageCard\\Small.bin", std::string(30, 'y')));
    ASSERT_TRUE(CopyFileW(u"\\StorageCard\\Small.bin", u"\\KVTFlash\\Small.bin", FALSE));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 70u);
    // Moving the file away gives its 30 bytes back to the flash volume, from 70 to 100.
    ASSERT_TRUE(MoveFileW(u"\\KVTFlash\\Small.bin", u"\\StorageCard\\Back.bin"));
    EXPECT_EQ(FreeBytes(u"\\KVTFlash"), 100u);
    EXPECT_EQ(Get(u"\\StorageCard\\Back.bin"), std::string(30, 'y'));
}

// A folder that does not exist is an error and does not fall back to the root's figures. The
// outputs not needed are passed as null.
TEST_F(FreeSpace, MissingFolder) {
    ULARGE_INTEGER free{};
    EXPECT_FALSE(GetDiskFreeSpaceExW(u"\\NoCard", &free, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
