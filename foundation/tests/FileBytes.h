// Raw bytes of unit files for the foundation's file tests.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "plat/File.h"
#include "plat/Sync.h"

// The UTF-16 little-endian bytes of a text.
inline std::string Utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The bytes of a unit file; none when it does not exist.
inline std::optional<std::string> FileBytes(const WCHAR* unitPath) {
    if (GetFileAttributesW(unitPath) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    std::ifstream in(PlatHostPath(unitPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const WCHAR* unitPath, const std::string& bytes) {
    std::ofstream(PlatHostPath(unitPath), std::ios::binary | std::ios::trunc) << bytes;
}

// Holds a unit file open without sharing, so no one else can open it.
class FileLock {
public:
    explicit FileLock(const WCHAR* unitPath)
        : m_h(CreateFileW(unitPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~FileLock() {
        if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};
