// Small helpers shared by the file tests: whole-file reads and writes through
// the platform, and a handle that closes itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plat/File.h"
#include "plat/Sync.h"
#include "plat/WStr.h"

namespace filekit {

// Closes a file handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (ok()) CloseHandle(h_);
    }
    HANDLE get() const { return h_; }
    HANDLE release() {
        HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
    }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }

private:
    HANDLE h_;
};

inline HANDLE Open(const char16_t* name, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes the whole file (created or replaced); false when any step fails.
inline bool Put(const char16_t* name, const std::string& bytes) {
    Handle file(Open(name, GENERIC_WRITE, 0, CREATE_ALWAYS));
    DWORD written = 0;
    return file.ok() && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string Get(const char16_t* name) {
    Handle file(Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    if (!file.ok()) return "<missing>";
    std::string bytes;
    char buf[256];
    DWORD got = 0;
    while (ReadFile(file.get(), buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
    return bytes;
}

inline bool Exists(const char16_t* name) { return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES; }

}  // namespace filekit
