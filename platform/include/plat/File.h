// Files of the unit. Unit paths ("\KVTFlash\$KVT$\Logo.cfg", '/' works too)
// map onto the platform root folder (see plat/Testing.h); every component of a
// path is looked up ignoring case (ASCII letters), an entry spelt exactly as
// asked winning over others that differ only in case. A relative path is taken
// from the unit's root. Refused: names of MAX_PATH units or more
// (ERROR_FILENAME_EXCED_RANGE), control characters (ERROR_INVALID_NAME), ".."
// above the root and the registry file (ERROR_ACCESS_DENIED).
//
// Sharing is checked between the platform's own handles; a file that is open
// cannot be deleted, moved or replaced (ERROR_SHARING_VIOLATION). Read-only
// files refuse writing, truncating and deleting (ERROR_ACCESS_DENIED).
#pragma once

#include <string>

#include "plat/Error.h"
#include "plat/Types.h"

struct stat;

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u



PLAT_API HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPVOID security, DWORD disposition,
                            DWORD flags, HANDLE templ);
PLAT_API BOOL ReadFile(HANDLE file, LPVOID buf, DWORD toRead, LPDWORD read, LPVOID overlapped);
// Fails with ERROR_DISK_FULL when the volume's free bytes (see PlatSetFreeSpace)
// cannot take the write; nothing is written then.
PLAT_API BOOL WriteFile(HANDLE file, LPCVOID buf, DWORD toWrite, LPDWORD written, LPVOID overlapped);
PLAT_API DWORD GetFileSize(HANDLE file, LPDWORD high);
PLAT_API DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
PLAT_API BOOL SetEndOfFile(HANDLE file);
PLAT_API BOOL FlushFileBuffers(HANDLE file);
PLAT_API BOOL DeleteFileW(LPCWSTR name);
PLAT_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
// Replaces an existing target in one step.
PLAT_API BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
PLAT_API BOOL CreateDirectoryW(LPCWSTR name, LPVOID security);
PLAT_API BOOL RemoveDirectoryW(LPCWSTR name);
PLAT_API DWORD GetFileAttributesW(LPCWSTR name);
PLAT_API BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes);

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};
// Patterns use '*' and '?' in the last component, matched ignoring case. An
// entry that is a symbolic link to a folder is listed without
// FILE_ATTRIBUTE_DIRECTORY, so that a walk entering folders never loops.
PLAT_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
PLAT_API BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
PLAT_API BOOL FindClose(HANDLE find);

PLAT_API BOOL GetDiskFreeSpaceExW(LPCWSTR dir, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                                  ULARGE_INTEGER* totalFree);
// With a null module: the host program's full name in unit terms
// (default "\Windows\KVTHost.exe"; see PlatSetModuleFileName). With a loaded
// module: the program's folder and the module's base name with ".dll"
// ("\Windows\KVTSkinManger.dll"), which LoadLibraryW resolves back to it.
// A buffer too small gets the name cut to size - 1 units, terminated, and the
// result is size with ERROR_INSUFFICIENT_BUFFER.
PLAT_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buf, DWORD size);

// The host file name a unit path stands for, resolved ignoring case where the
// file or its folders exist; empty when the path is refused.
PLAT_API std::string PlatHostPath(LPCWSTR unitPath);
// The same, with the status of what it names as stat(2) gives it, taken in
// the same look-up where it can be: false (host empty when the path is
// refused) when there is nothing there: where a folder listing the look-up
// keeps shows a component missing, that is known without a stat.
PLAT_API bool PlatHostFileStatus(LPCWSTR unitPath, std::string& host, struct stat& status);

// A stretch of work done in one go on a thread (a page's controls made, a
// repaint, a message dispatched with DispatchMessageW), in which files that a component keeps while they are unchanged on
// disk (skin packages) are looked at once instead of at every use: the
// component remembers the scope it last looked in. Scopes nest; the outermost
// one open on the thread counts. PlatFileCheckScope() gives it, a number no
// other scope had, or 0 outside any (then every use looks).
PLAT_API uint64_t PlatFileCheckScope();
PLAT_API void PlatOpenFileCheckScope();
PLAT_API void PlatCloseFileCheckScope();

namespace plat {

// Holds a file check scope open while it lives.
class FileCheckScope {
public:
    FileCheckScope() { PlatOpenFileCheckScope(); }
    ~FileCheckScope() { PlatCloseFileCheckScope(); }
    FileCheckScope(const FileCheckScope&) = delete;
    FileCheckScope& operator=(const FileCheckScope&) = delete;
};

}  // namespace plat
