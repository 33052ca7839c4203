// Folders and empty files on the test's unit root, for the file browser's
// and the navigation page's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform.h"

// A folder, with attributes set when given.
inline void MakeFolder(const std::u16string& path, DWORD dwAttributes = 0) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << PlatToUtf8(path);
    if (dwAttributes) { ASSERT_TRUE(SetFileAttributesW(path.c_str(), dwAttributes)); }
}
// An empty file.
inline void MakeFile(const std::u16string& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << PlatToUtf8(path);
    CloseHandle(h);
}
