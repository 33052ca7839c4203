// Where things lie on the unit's storage: whether a path is there, the
// registry read with bounds, and the storage card's folder as the storage
// manager's profiles name it.
#pragma once

#include <string>

#include "plat/Registry.h"
#include "plat/Types.h"

// Whether the unit path names a file or a folder.
bool PathExists(const std::u16string& path);
// Whether the unit path names a file (not a folder).
bool IsRegularFile(const std::u16string& path);

// A registry key read with bounds: strings and names are cut to their
// buffers and terminated; a value of another type than a string is missing.
// The key is closed when the reader goes.
class CKVTRegReader {
public:
    CKVTRegReader() = default;
    ~CKVTRegReader() { Close(); }
    CKVTRegReader(const CKVTRegReader&) = delete;
    CKVTRegReader& operator=(const CKVTRegReader&) = delete;

    // Opens the key with every right, creating it when missing.
    bool Open(HKEY hRoot, LPCWSTR lpszPath);
    // Opens an existing key to read (nothing is created).
    bool OpenExisting(HKEY hRoot, LPCWSTR lpszPath);
    // The next sub key's name (the first at the first call); false once
    // there is none.
    bool EnumKey(std::u16string& strName, DWORD dwCapacity);
    // A string value of at most dwCapacity - 1 characters; false when it is
    // missing, of another type or longer than its buffer.
    bool ReadString(LPCWSTR lpszValue, std::u16string& strValue, DWORD dwCapacity);
    void Close();

private:
    HKEY m_hKey = nullptr;
    DWORD m_dwIndex = 0;
};

// The storage card's folder ("\StorageCard"): "\" and the "Folder" value (at
// most 255 characters) of the storage manager's SDMemory profile, of the
// SDMMC profile only when SDMemory's key does not open; empty when the key
// holds no such string or neither key opens.
std::u16string StorageCardFolder();
