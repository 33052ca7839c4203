/*
 * Tells whether paths exist, reads registry keys through a small wrapper, and uses that wrapper to
 * find the storage card's folder. The reader holds one key at a time: both ways of opening close
 * the key held before, which also sets the enumeration back to its first subkey. Names and values
 * are read into a zero-filled buffer of the caller's capacity and cut at their first NUL.
 */
#include "KVTStorage.h"

#include <algorithm>

#include "plat/File.h"

namespace {

// The storage manager's profiles the card's folder is read from, in order.
const WCHAR* const kCardProfiles[] = {u"System\\StorageManager\\Profiles\\SDMemory",
                                      u"System\\StorageManager\\Profiles\\SDMMC"};
// The profile's folder value's buffer, its terminator included.
const DWORD kCardFolderCapacity = 256;

}  // namespace

// True for folders as well; IsRegularFile leaves those out.
bool PathExists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsRegularFile(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the key when it is absent and asks for full access; OpenExisting only reads and fails on
// an absent key.
bool CKVTRegReader::Open(HKEY hRoot, LPCWSTR lpszPath) {
    Close();
    return RegCreateKeyExW(hRoot, lpszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hKey,
                           nullptr) == ERROR_SUCCESS;
}

bool CKVTRegReader::OpenExisting(HKEY hRoot, LPCWSTR lpszPath) {
    Close();
    return RegOpenKeyExW(hRoot, lpszPath, 0, KEY_READ, &m_hKey) == ERROR_SUCCESS;
}

bool CKVTRegReader::EnumKey(std::u16string& strName, DWORD dwCapacity) {
    if (!m_hKey || !dwCapacity) return false;
    std::u16string buffer(dwCapacity, u'\0');
    DWORD cch = dwCapacity;
    // The index advances even when the call fails, so a name too long for the buffer is passed
    // over by the next call.
    if (RegEnumKeyExW(m_hKey, m_dwIndex++, buffer.data(), &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    buffer.resize(std::min<DWORD>(cch, dwCapacity - 1));
    strName.assign(buffer.c_str());
    return true;
}

bool CKVTRegReader::ReadString(LPCWSTR lpszValue, std::u16string& strValue, DWORD dwCapacity) {
    if (!m_hKey || !dwCapacity) return false;
    std::u16string buffer(dwCapacity, u'\0');
    DWORD dwType = REG_NONE;
    DWORD cb = dwCapacity * sizeof(WCHAR);
    if (RegQueryValueExW(m_hKey, lpszValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(buffer.data()), &cb) !=
            ERROR_SUCCESS ||
        dwType != REG_SZ)
        return false;
    // Up to the first NUL, within the bytes read and one short of the buffer.
    buffer.resize(std::min<DWORD>(cb / sizeof(WCHAR), dwCapacity - 1));
    strValue.assign(buffer.c_str());
    return true;
}

void CKVTRegReader::Close() {
    if (m_hKey) RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_dwIndex = 0;
}

std::u16string StorageCardFolder() {
    for (const WCHAR* lpszKey : kCardProfiles) {
        CKVTRegReader profile;
        if (!profile.OpenExisting(HKEY_LOCAL_MACHINE, lpszKey)) continue;
        std::u16string folder;
        // The first profile key that opens decides: if its folder cannot be read the result is
        // empty, and the next profile is not tried.
        return profile.ReadString(u"Folder", folder, kCardFolderCapacity) ? u"\\" + folder : std::u16string();
    }
    return {};
}
