// Unit paths inside the platform: how a unit file name becomes a host file
// name under the root folder, shared by the file and registry code.
#pragma once

#include <string>

#include "plat/Types.h"

namespace platint {

// A unit path resolved onto the host.
struct HostPath {
    std::string host;    // host file name under the root (the root itself for "\")
    std::string volume;  // free-space volume of the path taken as a folder: its
                         // first component folded to lower case, "" for the root
    std::string fileVolume;  // volume of the folder holding the path (for files)
    std::string leaf;    // the last component as given (UTF-8), "" for the root
    bool isRoot = false;
};

// Resolves a unit path. Returns ERROR_SUCCESS, or the error that refuses it:
// ERROR_INVALID_PARAMETER (null), ERROR_FILENAME_EXCED_RANGE (MAX_PATH units or
// more), ERROR_INVALID_NAME (control characters), ERROR_ACCESS_DENIED (".."
// climbing out of the root, or the platform's own registry file).
DWORD ResolveUnitPath(LPCWSTR unitPath, HostPath& out);

// The folded (lower-case) form used to compare unit names ignoring case.
std::u16string FoldName(const std::u16string& name);

// Copies a file name as GetModuleFileNameW does: a buffer too small gets the
// name cut to size - 1 units and terminated, returns size and sets
// ERROR_INSUFFICIENT_BUFFER; an empty name gives 0 and ERROR_MOD_NOT_FOUND.
DWORD CopyFileName(const std::u16string& name, LPWSTR buf, DWORD size);

// Drops the folder listings the look-ups keep (a test's end).
void ForgetFolderListings();

// A file or folder was changed through the platform: the next look-up reads
// the kernel's news of changes, inside a file check scope too.
void FilesChanged();
// Calls FilesChanged() when it goes (at the end of a changing call).
struct FilesChangedAtEnd {
    FilesChangedAtEnd() = default;
    FilesChangedAtEnd(const FilesChangedAtEnd&) = delete;
    FilesChangedAtEnd& operator=(const FilesChangedAtEnd&) = delete;
    ~FilesChangedAtEnd() { FilesChanged(); }
};

// Back to the default program file name (ResetFiles).
void ResetModuleFileName();

// The registry file's name in the root folder; the file code hides every root
// entry starting with it from the unit's listings.
inline constexpr const char kRegistryFileName[] = ".registry";
// True for a root entry that belongs to the registry file (its temporary and
// damaged copies included).
bool IsRegistryFile(const std::u16string& rootEntry);

}  // namespace platint
