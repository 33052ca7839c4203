// Files of the unit on the host, under the platform root (see Paths.cpp).
//
// - File and find handles live in the kernel handle table (Internal.h).
// - Sharing is checked between this platform's own handles, per host file
//   (device and inode): a second open whose access the first one's sharing
//   does not allow, or whose sharing does not allow the first one's access,
//   fails with ERROR_SHARING_VIOLATION. A file that is open cannot be deleted,
//   moved or replaced.
// - Read-only files lose their write permission bits; the platform itself
//   refuses writing, truncating and deleting them (the host user may be
//   privileged). Hidden, system and archive flags, and read-only on folders,
//   are kept in memory for the life of the test world or program.
// - Free space: a volume given free bytes with PlatSetFreeSpace loses them as
//   its files grow and gets them back as they shrink or go; a change that does
//   not fit fails with ERROR_DISK_FULL and changes nothing. Volumes never set
//   report 4 GiB free and never fill.
// - A file cut while it is read (PlatCutFileReads): reads of it end at the
//   cut, though its size still counts the whole file.
// - A power cut (PlatPowerCut): every file written (or cut short) since it was
//   last flushed with FlushFileBuffers is found empty, as on a flash file
//   system that had not yet stored its blocks. MoveFileW stores the folder
//   entries it changes before it returns.
// - Only regular files open for their data: a folder, a pipe, a device or a
//   socket gives ERROR_ACCESS_DENIED at once, never blocking.
// - Links (a host artefact: the unit has none) are followed for reading
//   only. An open that writes, cuts or may make a file refuses a link at its
//   name (ERROR_ACCESS_DENIED; CREATE_NEW: ERROR_FILE_EXISTS), so no write
//   leaves the unit root through one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Internal.h"
#include "Paths.h"
#include "plat/File.h"
#include "plat/HostFile.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

constexpr ULONGLONG kUnsetVolumeBytes = 4ull << 30;
constexpr DWORD kStoredFlags = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

struct FileObject : platint::HandleObject {
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    DWORD access = 0;
    DWORD share = 0;
    std::string volume;
    ~FileObject() override {
        if (fd >= 0) close(fd);
    }
};

struct FindObject : platint::HandleObject {
    std::vector<WIN32_FIND_DATAW> entries;
    size_t next = 0;
    bool ClosedByCloseHandle() const override { return false; }
};

// Guards all state below and orders the file operations among themselves.
std::mutex g_mutex;
std::vector<std::weak_ptr<FileObject>> g_openFiles;
std::map<std::string, ULONGLONG> g_freeBytes;  // by volume
std::map<std::string, DWORD> g_flags;          // by host path
std::map<std::pair<dev_t, ino_t>, ULONGLONG> g_cutReads;  // where reads of a host file end
ULONGLONG g_bytesRead = 0;  // by ReadFile

// A host file written since its last flush: a handle of its own on it (kept
// until the flush or the power cut) and its volume.
struct Unflushed {
    int fd = -1;
    std::string volume;
};
std::map<std::pair<dev_t, ino_t>, Unflushed> g_unflushed;

template <class T>
T Fail(DWORD error, T result) {
    t_lastError = error;
    return result;
}
BOOL Fail(DWORD error) { return Fail<BOOL>(error, FALSE); }

std::string ParentOf(const std::string& host) { return host.substr(0, host.find_last_of('/')); }

bool IsDir(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error for a name that does not exist: its folder missing or not.
DWORD MissingError(const std::string& host) {
    return IsDir(ParentOf(host)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD ErrorFromErrno(int error, const std::string& host) {
    switch (error) {
        case ENOENT: return MissingError(host);
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EINVAL:
        case EBUSY: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ELOOP: return ERROR_ACCESS_DENIED;  // a link where none is followed
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        default: return ERROR_GEN_FAILURE;
    }
}

DWORD Flags(const std::string& host) {
    auto it = g_flags.find(host);
    return it == g_flags.end() ? 0 : it->second;
}

// Moves the stored flags of a name, and of everything below it, to a new name.
void MoveFlags(const std::string& from, const std::string& to) {
    std::map<std::string, DWORD> moved;
    for (auto it = g_flags.begin(); it != g_flags.end();) {
        const std::string& name = it->first;
        if (name == from || name.compare(0, from.size() + 1, from + "/") == 0) {
            moved[to + name.substr(from.size())] = it->second;
            it = g_flags.erase(it);
        } else {
            ++it;
        }
    }
    g_flags.insert(moved.begin(), moved.end());
}

bool IsReadOnly(const struct stat& st, const std::string& host) {
    if (S_ISDIR(st.st_mode)) return (Flags(host) & FILE_ATTRIBUTE_READONLY) != 0;
    return (st.st_mode & kWriteBits) == 0;
}

DWORD AttributesOf(const struct stat& st, const std::string& host) {
    DWORD attributes = Flags(host) & (kStoredFlags | FILE_ATTRIBUTE_READONLY);
    if (S_ISDIR(st.st_mode)) return attributes | FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & kWriteBits) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// The handles open on a host file (dropping entries of closed handles).
std::vector<std::shared_ptr<FileObject>> HandlesOn(const struct stat& st) {
    std::vector<std::shared_ptr<FileObject>> found;
    auto closed = [](const std::weak_ptr<FileObject>& weak) { return weak.expired(); };
    g_openFiles.erase(std::remove_if(g_openFiles.begin(), g_openFiles.end(), closed), g_openFiles.end());
    for (const auto& weak : g_openFiles) {
        auto file = weak.lock();
        if (file && file->dev == st.st_dev && file->ino == st.st_ino) found.push_back(file);
    }
    return found;
}

bool IsOpen(const struct stat& st) { return !HandlesOn(st).empty(); }

// Whether an open with this access and sharing may join the handles already
// open on the file: each side's sharing must allow the other side's access.
bool SharingAllows(const struct stat& st, DWORD access, DWORD share) {
    auto denies = [](DWORD a, DWORD s) {
        return ((a & GENERIC_READ) && !(s & FILE_SHARE_READ)) || ((a & GENERIC_WRITE) && !(s & FILE_SHARE_WRITE));
    };
    for (const auto& other : HandlesOn(st))
        if (denies(access, other->share) || denies(other->access, share)) return false;
    return true;
}

// Takes a size change of a file from the volume's free bytes; false (and no
// change) when a growth does not fit.
bool Resize(const std::string& volume, ULONGLONG oldSize, ULONGLONG newSize) {
    auto it = g_freeBytes.find(volume);
    if (it == g_freeBytes.end()) return true;
    if (newSize > oldSize) {
        if (newSize - oldSize > it->second) return false;
        it->second -= newSize - oldSize;
    } else {
        it->second += oldSize - newSize;
    }
    return true;
}

void MarkUnflushed(const FileObject& file) {
    auto [it, added] = g_unflushed.try_emplace({file.dev, file.ino});
    if (added) it->second = {dup(file.fd), file.volume};
}

void MarkFlushed(const FileObject& file) {
    auto it = g_unflushed.find({file.dev, file.ino});
    if (it == g_unflushed.end()) return;
    if (it->second.fd >= 0) close(it->second.fd);
    g_unflushed.erase(it);
}

// Stores the folder's entries (names made, moved or removed) on the volume.
void SyncFolder(const std::string& host) {
    const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::shared_ptr<FileObject> FindFile(HANDLE handle) { return platint::FindHandle<FileObject>(handle); }

// The file a read or write of size bytes at buf goes to, when the handle is a
// file opened with that access; null with the error set otherwise.
std::shared_ptr<FileObject> FileForTransfer(HANDLE handle, const void* buf, DWORD size, DWORD access) {
    auto file = FindFile(handle);
    DWORD error = ERROR_SUCCESS;
    if (!file)
        error = ERROR_INVALID_HANDLE;
    else if (!buf && size > 0)
        error = ERROR_INVALID_PARAMETER;
    else if (!(file->access & access))
        error = ERROR_ACCESS_DENIED;
    return error == ERROR_SUCCESS ? file : Fail(error, std::shared_ptr<FileObject>());
}

FILETIME ToFileTime(const timespec& ts) {
    constexpr ULONGLONG kSecondsFrom1601 = 11644473600ull;
    const ULONGLONG ticks = (static_cast<ULONGLONG>(ts.tv_sec) + kSecondsFrom1601) * 10000000ull + ts.tv_nsec / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// '*' any run, '?' any one unit; both sides already folded. "*.*" matches
// every name, with or without a dot.
bool Matches(const std::u16string& pattern, const std::u16string& name) {
    if (pattern == u"*.*") return true;
    size_t p = 0, n = 0, starP = std::u16string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

bool ReadAll(int fd, BYTE* buf, DWORD size, DWORD& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = read(fd, buf + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    return true;
}

// How many of size bytes a read of the file gives before its cut, if any.
DWORD BeforeCut(const FileObject& file, DWORD size) {
    auto cut = g_cutReads.find({file.dev, file.ino});
    if (cut == g_cutReads.end()) return size;
    const off_t pos = lseek(file.fd, 0, SEEK_CUR);
    if (pos < 0 || static_cast<ULONGLONG>(pos) >= cut->second) return 0;
    return static_cast<DWORD>(std::min<ULONGLONG>(size, cut->second - static_cast<ULONGLONG>(pos)));
}

bool WriteAll(int fd, const BYTE* buf, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, buf + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file named `stem` and six characters of its own, made exclusively
// (never through a link left at some name); its name comes back in `temp`.
int CreateTemp(const std::string& stem, std::string& temp) {
    temp = stem + "XXXXXX";
    return mkostemp(temp.data(), O_CLOEXEC);
}

// Copies a whole file into a new temporary file beside `to` and renames it
// over `to`, so a failure leaves any old target untouched.
bool CopyContents(const std::string& from, const struct stat& st, const std::string& to, int& error) {
    const int in = PlatOpenRegularFile(from, O_RDONLY);
    if (in < 0) return error = errno, false;
    std::string temp;
    const int out = CreateTemp(ParentOf(to) + "/.kvtcopy.", temp);
    if (out < 0) {
        error = errno;
        close(in);
        return false;
    }
    std::vector<BYTE> buf(1 << 16);
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadAll(in, buf.data(), static_cast<DWORD>(buf.size()), got) || !WriteAll(out, buf.data(), got)) {
            ok = false;
            break;
        }
        if (got == 0) break;
    }
    if (!ok) error = errno;
    if (ok && fchmod(out, st.st_mode & 07777) != 0) ok = false, error = errno;
    close(in);
    close(out);
    if (ok && rename(temp.c_str(), to.c_str()) != 0) ok = false, error = errno;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace

namespace platint {
bool ReplaceHostFile(const std::string& host, const std::string& bytes) {
    std::string temp;
    const int fd = CreateTemp(host + ".", temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()) && fchmod(fd, 0644) == 0;
    ok = close(fd) == 0 && ok && rename(temp.c_str(), host.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}
}  // namespace platint

PLAT_API int PlatOpenRegularFile(const std::string& host, int flags, mode_t mode) {
    // Opened without waiting, so that a pipe with no writer or a device
    // answers at once; what is not a regular file is closed unread.
    const int fd = open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

// Reads a regular host file from its start: the whole of it when it holds at
// most `most` bytes (else false, errno EFBIG), or with `start` only its first
// `most` bytes, whatever its size.
bool ReadHostFile(const std::string& host, size_t most, bool start, std::vector<BYTE>& bytes) {
    bytes.clear();
    most = std::min(most, SIZE_MAX / 2);
    const int fd = PlatOpenRegularFile(host, O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (ok && !start && static_cast<ULONGLONG>(st.st_size) > most) ok = false, errno = EFBIG;
    if (ok) {
        // One byte more than its size, to see it grown since (then read on
        // up to the limit).
        const size_t room = start ? most : most + 1;
        bytes.resize(std::min<size_t>(static_cast<size_t>(st.st_size) + 1, room));
        DWORD got = 0;
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
            ok = ReadAll(fd, bytes.data() + done, chunk, got);
            done += got;
            if (got < chunk) break;
            if (done == bytes.size() && done < room) bytes.resize(std::min(2 * done, room));
        }
        if (ok && done > most) ok = false, errno = EFBIG;
        bytes.resize(ok ? done : 0);
    }
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
}

}  // namespace

PLAT_API bool PlatReadHostFile(const std::string& host, size_t most, std::vector<BYTE>& bytes) {
    return ReadHostFile(host, most, false, bytes);
}

PLAT_API bool PlatReadHostFileStart(const std::string& host, size_t count, std::vector<BYTE>& start) {
    return ReadHostFile(host, count, true, start);
}

PLAT_API DWORD GetLastError() { return t_lastError; }
PLAT_API void SetLastError(DWORD error) { t_lastError = error; }

namespace platint {
void ResetFiles() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_openFiles.clear();
    g_freeBytes.clear();
    g_flags.clear();
    g_cutReads.clear();
    g_bytesRead = 0;
    for (auto& [id, unflushed] : g_unflushed)
        if (unflushed.fd >= 0) close(unflushed.fd);
    g_unflushed.clear();
    ResetModuleFileName();
}
}  // namespace platint

PLAT_API void PlatSetFreeSpace(LPCWSTR unitPath, ULONGLONG freeBytes) {
    platint::HostPath path;
    if (platint::ResolveUnitPath(unitPath, path) != ERROR_SUCCESS) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_freeBytes[path.volume] = freeBytes;
}

PLAT_API void PlatCutFileReads(LPCWSTR unitPath, ULONGLONG size) {
    platint::HostPath path;
    struct stat st;
    if (platint::ResolveUnitPath(unitPath, path) != ERROR_SUCCESS || stat(path.host.c_str(), &st) != 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cutReads[{st.st_dev, st.st_ino}] = size;
}

PLAT_API ULONGLONG PlatFileBytesRead() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_bytesRead;
}

PLAT_API void PlatPowerCut() {
    const platint::FilesChangedAtEnd changes;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& [id, unflushed] : g_unflushed) {
        struct stat st;
        if (unflushed.fd < 0) continue;
        if (fstat(unflushed.fd, &st) == 0 && ftruncate(unflushed.fd, 0) == 0 && st.st_nlink > 0)
            Resize(unflushed.volume, st.st_size, 0);
        close(unflushed.fd);
    }
    g_unflushed.clear();
}

PLAT_API HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPVOID, DWORD disposition, DWORD flags,
                            HANDLE) {
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error, INVALID_HANDLE_VALUE);
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)))
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;

    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    // A link at the name is never written through (it may lead out of the
    // unit root); to CREATE_NEW the name is taken.
    const bool writes = (access & GENERIC_WRITE) || truncates;
    if (lstat(path.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && (writes || disposition != OPEN_EXISTING))
        return Fail(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    const bool existed = stat(path.host.c_str(), &st) == 0;
    if (existed) {
        if (!S_ISREG(st.st_mode)) return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
        if (disposition == CREATE_NEW) return Fail(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
        if (IsReadOnly(st, path.host) && ((access & GENERIC_WRITE) || truncates))
            return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
        if (!SharingAllows(st, access, share)) return Fail(ERROR_SHARING_VIOLATION, INVALID_HANDLE_VALUE);
    } else if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
        return Fail(MissingError(path.host), INVALID_HANDLE_VALUE);
    }

    int mode = O_RDONLY;
    if (access & GENERIC_WRITE) mode = (access & GENERIC_READ) ? O_RDWR : O_WRONLY;
    if (!existed) mode |= O_CREAT | O_EXCL;
    if (writes) mode |= O_NOFOLLOW;
    // A pipe or device put in the file's place since the check above must
    // not block the open (and the lock with it).
    const int fd = PlatOpenRegularFile(path.host, mode, 0666);
    if (fd < 0) return Fail(ErrorFromErrno(errno, path.host), INVALID_HANDLE_VALUE);
    struct stat opened;
    if (fstat(fd, &opened) != 0) {
        close(fd);
        return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }

    auto file = std::make_shared<FileObject>();
    file->fd = fd;
    file->access = access;
    file->share = share;
    file->volume = path.fileVolume;
    file->dev = opened.st_dev;
    file->ino = opened.st_ino;
    if (truncates && opened.st_size > 0) {
        if (ftruncate(fd, 0) != 0) return Fail(ErrorFromErrno(errno, path.host), INVALID_HANDLE_VALUE);
        Resize(file->volume, opened.st_size, 0);
        MarkUnflushed(*file);
    }
    if (!existed) {
        g_flags.erase(path.host);
        if (flags & kStoredFlags) g_flags[path.host] = flags & kStoredFlags;
        if (flags & FILE_ATTRIBUTE_READONLY) fchmod(fd, opened.st_mode & ~kWriteBits);
    }
    g_openFiles.push_back(file);
    if (!existed || truncates) platint::FilesChanged();
    t_lastError = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                         : ERROR_SUCCESS;
    return platint::AddHandle(file);
}

PLAT_API BOOL ReadFile(HANDLE handle, LPVOID buf, DWORD toRead, LPDWORD read, LPVOID) {
    if (read) *read = 0;
    auto file = FileForTransfer(handle, buf, toRead, GENERIC_READ);
    if (!file) return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    DWORD done = 0;
    const bool ok = ReadAll(file->fd, static_cast<BYTE*>(buf), BeforeCut(*file, toRead), done);
    g_bytesRead += done;
    if (read) *read = done;
    return ok ? TRUE : Fail(ErrorFromErrno(errno, {}));
}

PLAT_API BOOL WriteFile(HANDLE handle, LPCVOID buf, DWORD toWrite, LPDWORD written, LPVOID) {
    const platint::FilesChangedAtEnd changes;
    if (written) *written = 0;
    auto file = FileForTransfer(handle, buf, toWrite, GENERIC_WRITE);
    if (!file) return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    const off_t pos = lseek(file->fd, 0, SEEK_CUR);
    if (pos < 0 || fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno, {}));
    const ULONGLONG oldSize = st.st_size;
    const ULONGLONG newSize = std::max<ULONGLONG>(oldSize, static_cast<ULONGLONG>(pos) + toWrite);
    if (!Resize(file->volume, oldSize, newSize)) return Fail(ERROR_DISK_FULL);
    if (!WriteAll(file->fd, static_cast<const BYTE*>(buf), toWrite)) {
        // Nothing of a failed write stays: the file keeps its old size and
        // the position where it was.
        const DWORD error = ErrorFromErrno(errno, {});
        if (ftruncate(file->fd, std::max<off_t>(oldSize, pos)) == 0) lseek(file->fd, pos, SEEK_SET);
        Resize(file->volume, newSize, oldSize);
        return Fail(error);
    }
    if (toWrite > 0) MarkUnflushed(*file);
    if (written) *written = toWrite;
    return TRUE;
}

PLAT_API DWORD GetFileSize(HANDLE handle, LPDWORD high) {
    auto file = FindFile(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
    struct stat st;
    if (fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno, {}), INVALID_FILE_SIZE);
    const ULONGLONG size = st.st_size;
    if (high) *high = static_cast<DWORD>(size >> 32);
    t_lastError = ERROR_SUCCESS;
    return static_cast<DWORD>(size);
}

PLAT_API DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    auto file = FindFile(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    LONGLONG move = distance;
    if (distanceHigh)
        move = static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                     static_cast<DWORD>(distance));
    std::lock_guard<std::mutex> lock(g_mutex);
    LONGLONG base = 0;
    struct stat st;
    switch (method) {
        case FILE_BEGIN: break;
        case FILE_CURRENT: base = lseek(file->fd, 0, SEEK_CUR); break;
        case FILE_END:
            if (fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno, {}), INVALID_SET_FILE_POINTER);
            base = st.st_size;
            break;
        default: return Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    const LONGLONG target = base + move;
    if (target < 0) return Fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    if (lseek(file->fd, target, SEEK_SET) < 0) return Fail(ErrorFromErrno(errno, {}), INVALID_SET_FILE_POINTER);
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<ULONGLONG>(target) >> 32);
    t_lastError = ERROR_SUCCESS;
    return static_cast<DWORD>(target);
}

PLAT_API BOOL SetEndOfFile(HANDLE handle) {
    const platint::FilesChangedAtEnd changes;
    auto file = FindFile(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    const off_t pos = lseek(file->fd, 0, SEEK_CUR);
    if (pos < 0 || fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno, {}));
    if (!Resize(file->volume, st.st_size, pos)) return Fail(ERROR_DISK_FULL);
    if (ftruncate(file->fd, pos) != 0) {
        Resize(file->volume, pos, st.st_size);
        return Fail(ErrorFromErrno(errno, {}));
    }
    if (pos != st.st_size) MarkUnflushed(*file);
    return TRUE;
}

PLAT_API BOOL FlushFileBuffers(HANDLE handle) {
    auto file = FindFile(handle);
    if (!file) return Fail(ERROR_INVALID_HANDLE);
    if (!(file->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    if (fdatasync(file->fd) != 0) return Fail(ErrorFromErrno(errno, {}));
    std::lock_guard<std::mutex> lock(g_mutex);
    MarkFlushed(*file);
    return TRUE;
}

PLAT_API BOOL DeleteFileW(LPCWSTR name) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    if (stat(path.host.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path.host));
    if (S_ISDIR(st.st_mode) || IsReadOnly(st, path.host)) return Fail(ERROR_ACCESS_DENIED);
    if (IsOpen(st)) return Fail(ERROR_SHARING_VIOLATION);
    if (unlink(path.host.c_str()) != 0) return Fail(ErrorFromErrno(errno, path.host));
    Resize(path.fileVolume, st.st_size, 0);
    g_flags.erase(path.host);
    return TRUE;
}

PLAT_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath src, dst;
    if (DWORD error = platint::ResolveUnitPath(from, src)) return Fail(error);
    if (DWORD error = platint::ResolveUnitPath(to, dst)) return Fail(error);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat in, out;
    if (stat(src.host.c_str(), &in) != 0) return Fail(ErrorFromErrno(errno, src.host));
    if (!S_ISREG(in.st_mode)) return Fail(ERROR_ACCESS_DENIED);  // a folder, pipe, device or socket
    // The copy reads the source as an open for reading that lets others read.
    if (!SharingAllows(in, GENERIC_READ, FILE_SHARE_READ)) return Fail(ERROR_SHARING_VIOLATION);
    ULONGLONG oldSize = 0;
    if (stat(dst.host.c_str(), &out) == 0) {
        if (failIfExists) return Fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(out.st_mode) || IsReadOnly(out, dst.host)) return Fail(ERROR_ACCESS_DENIED);
        if (IsOpen(out) || (out.st_dev == in.st_dev && out.st_ino == in.st_ino))
            return Fail(ERROR_SHARING_VIOLATION);
        oldSize = out.st_size;
    } else if (!IsDir(ParentOf(dst.host))) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    if (!Resize(dst.fileVolume, oldSize, in.st_size)) return Fail(ERROR_DISK_FULL);
    int error = 0;
    if (!CopyContents(src.host, in, dst.host, error)) {
        Resize(dst.fileVolume, in.st_size, oldSize);
        return Fail(ErrorFromErrno(error, dst.host));
    }
    const DWORD flags = Flags(src.host);
    g_flags.erase(dst.host);
    if (flags) g_flags[dst.host] = flags;
    return TRUE;
}

PLAT_API BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath src, dst;
    if (DWORD error = platint::ResolveUnitPath(from, src)) return Fail(error);
    if (DWORD error = platint::ResolveUnitPath(to, dst)) return Fail(error);
    if (src.isRoot || dst.isRoot) return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat in, out;
    if (stat(src.host.c_str(), &in) != 0) return Fail(ErrorFromErrno(errno, src.host));
    if (IsOpen(in)) return Fail(ERROR_SHARING_VIOLATION);
    const bool isFile = !S_ISDIR(in.st_mode);
    ULONGLONG oldSize = 0;
    if (stat(dst.host.c_str(), &out) == 0) {
        if (out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
            // The same entry under another spelling: a change of case only.
            dst.host = ParentOf(dst.host) + "/" + dst.leaf;
        } else {
            if (!isFile || S_ISDIR(out.st_mode)) return Fail(ERROR_ALREADY_EXISTS);
            if (IsReadOnly(out, dst.host)) return Fail(ERROR_ACCESS_DENIED);
            if (IsOpen(out)) return Fail(ERROR_SHARING_VIOLATION);
            oldSize = out.st_size;
        }
    }
    const ULONGLONG size = isFile ? in.st_size : 0;
    const bool otherVolume = src.fileVolume != dst.fileVolume;
    if (otherVolume && !Resize(dst.fileVolume, oldSize, size)) return Fail(ERROR_DISK_FULL);
    if (rename(src.host.c_str(), dst.host.c_str()) != 0) {
        const DWORD error = ErrorFromErrno(errno, dst.host);
        if (otherVolume) Resize(dst.fileVolume, size, oldSize);
        return Fail(error);
    }
    if (otherVolume)
        Resize(src.fileVolume, size, 0);
    else
        Resize(dst.fileVolume, oldSize, 0);
    SyncFolder(ParentOf(dst.host));
    if (ParentOf(src.host) != ParentOf(dst.host)) SyncFolder(ParentOf(src.host));
    g_flags.erase(dst.host);
    MoveFlags(src.host, dst.host);
    return TRUE;
}

PLAT_API BOOL CreateDirectoryW(LPCWSTR name, LPVOID) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (mkdir(path.host.c_str(), 0777) != 0) {
        const DWORD error = errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno, path.host);
        return Fail(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
    }
    g_flags.erase(path.host);
    return TRUE;
}

PLAT_API BOOL RemoveDirectoryW(LPCWSTR name) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error);
    if (path.isRoot) return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    if (stat(path.host.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path.host));
    if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
    if (IsReadOnly(st, path.host)) return Fail(ERROR_ACCESS_DENIED);
    if (rmdir(path.host.c_str()) != 0) return Fail(ErrorFromErrno(errno, path.host));
    g_flags.erase(path.host);
    return TRUE;
}

PLAT_API DWORD GetFileAttributesW(LPCWSTR name) {
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error, INVALID_FILE_ATTRIBUTES);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    if (stat(path.host.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path.host), INVALID_FILE_ATTRIBUTES);
    return AttributesOf(st, path.host);
}

PLAT_API BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
    const platint::FilesChangedAtEnd changes;
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(name, path)) return Fail(error);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    if (stat(path.host.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, path.host));
    DWORD stored = attributes & kStoredFlags;
    if (S_ISDIR(st.st_mode)) {
        stored |= attributes & FILE_ATTRIBUTE_READONLY;
    } else {
        const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? st.st_mode & ~kWriteBits : st.st_mode | S_IWUSR;
        if (chmod(path.host.c_str(), mode & 07777) != 0) return Fail(ErrorFromErrno(errno, path.host));
    }
    if (stored)
        g_flags[path.host] = stored;
    else
        g_flags.erase(path.host);
    return TRUE;
}

PLAT_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    if (!pattern || !data) return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    const std::u16string whole = pattern;
    const size_t cut = whole.find_last_of(u"\\/");
    const std::u16string folder = cut == std::u16string::npos ? u"" : whole.substr(0, cut);
    const std::u16string leaf = platint::FoldName(whole.substr(cut == std::u16string::npos ? 0 : cut + 1));
    platint::HostPath dir;
    if (whole.size() >= MAX_PATH) return Fail(ERROR_FILENAME_EXCED_RANGE, INVALID_HANDLE_VALUE);
    if (DWORD error = platint::ResolveUnitPath(folder.c_str(), dir)) return Fail(error, INVALID_HANDLE_VALUE);
    if (leaf.empty()) return Fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);

    std::lock_guard<std::mutex> lock(g_mutex);
    DIR* d = opendir(dir.host.c_str());
    if (!d) return Fail(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    while (const dirent* e = readdir(d)) {
        const std::string host = e->d_name;
        if (host == "." || host == "..") continue;
        const std::u16string unit = PlatFromUtf8(host);
        if (unit.size() >= MAX_PATH || (dir.isRoot && platint::IsRegistryFile(unit))) continue;
        if (Matches(leaf, platint::FoldName(unit))) names.push_back(host);
    }
    std::sort(names.begin(), names.end());

    auto find = std::make_shared<FindObject>();
    for (const std::string& host : names) {
        // Each entry looked at within the folder read: a symbolic link is
        // listed as the file it names, never as a folder, so a walk that
        // enters folders cannot follow a link around in a loop.
        struct stat st;
        if (fstatat(dirfd(d), host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const bool link = S_ISLNK(st.st_mode);
        if (link && fstatat(dirfd(d), host.c_str(), &st, 0) != 0) continue;
        const std::string full = dir.host + "/" + host;
        WIN32_FIND_DATAW entry{};
        entry.dwFileAttributes = AttributesOf(st, full);
        if (link) entry.dwFileAttributes &= ~FILE_ATTRIBUTE_DIRECTORY;
        entry.ftCreationTime = ToFileTime(st.st_ctim);
        entry.ftLastAccessTime = ToFileTime(st.st_atim);
        entry.ftLastWriteTime = ToFileTime(st.st_mtim);
        if (!S_ISDIR(st.st_mode)) {
            entry.nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
            entry.nFileSizeLow = static_cast<DWORD>(st.st_size);
        }
        const std::u16string unit = PlatFromUtf8(host);
        unit.copy(entry.cFileName, unit.size());
        find->entries.push_back(entry);
    }
    closedir(d);
    if (find->entries.empty()) return Fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    *data = find->entries[0];
    find->next = 1;
    t_lastError = ERROR_SUCCESS;
    return platint::AddHandle(find);
}

PLAT_API BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    auto find = platint::FindHandle<FindObject>(handle);
    if (!find) return Fail(ERROR_INVALID_HANDLE);
    if (!data) return Fail(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (find->next >= find->entries.size()) return Fail(ERROR_NO_MORE_FILES);
    *data = find->entries[find->next++];
    return TRUE;
}

PLAT_API BOOL FindClose(HANDLE handle) {
    if (!platint::FindHandle<FindObject>(handle)) return Fail(ERROR_INVALID_HANDLE);
    platint::RemoveHandle(handle);
    return TRUE;
}

PLAT_API BOOL GetDiskFreeSpaceExW(LPCWSTR dir, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                                  ULARGE_INTEGER* totalFree) {
    platint::HostPath path;
    if (DWORD error = platint::ResolveUnitPath(dir ? dir : u"\\", path)) return Fail(error);
    std::lock_guard<std::mutex> lock(g_mutex);
    struct stat st;
    if (stat(path.host.c_str(), &st) != 0) return Fail(ERROR_PATH_NOT_FOUND);
    auto it = g_freeBytes.find(S_ISDIR(st.st_mode) ? path.volume : path.fileVolume);
    const ULONGLONG free = it == g_freeBytes.end() ? kUnsetVolumeBytes : it->second;
    if (freeToCaller) freeToCaller->QuadPart = free;
    if (totalFree) totalFree->QuadPart = free;
    if (total) total->QuadPart = std::max(free, kUnsetVolumeBytes);
    return TRUE;
}

namespace {

std::atomic<uint64_t> g_fileCheckScopes{0};  // scopes opened so far
thread_local uint64_t t_fileCheckScope = 0;  // the outermost one open on this thread
thread_local int t_fileCheckDepth = 0;

}  // namespace

PLAT_API uint64_t PlatFileCheckScope() { return t_fileCheckScope; }

PLAT_API void PlatOpenFileCheckScope() {
    if (t_fileCheckDepth++ == 0) t_fileCheckScope = ++g_fileCheckScopes;
}

PLAT_API void PlatCloseFileCheckScope() {
    if (t_fileCheckDepth > 0 && --t_fileCheckDepth == 0) t_fileCheckScope = 0;
}
