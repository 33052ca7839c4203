#include "UnitFile.h"

#include <new>
#include <string>
#include <vector>

#include "plat/Debug.h"
#include "plat/File.h"
#include "plat/Sync.h"
#include "plat/WStr.h"

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : m_h(h) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_h; }
    bool Close() {
        bool closed = !IsOpen() || CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_h;
};

// The file's bytes, at most maxBytes of them: its size is known before
// anything is read.
FileRead ReadAll(HANDLE file, std::vector<BYTE>& bytes, uint64_t maxBytes) {
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return FileRead::Failed;
    if ((uint64_t{high} << 32 | size) > maxBytes) return FileRead::TooLarge;
    if (high != 0) return FileRead::Failed;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return FileRead::Failed;
    }
    DWORD got = 0;
    while (got < size) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + got, size - got, &read, nullptr) || read == 0) return FileRead::Failed;
        got += read;
    }
    return FileRead::Ok;
}

}  // namespace

namespace {

FileRead ReadWhole(const WCHAR* path, DWORD access, std::vector<BYTE>& bytes, uint64_t maxBytes = UINT64_MAX) {
    FileHandle file(CreateFileW(path, access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return GetLastError() == ERROR_FILE_NOT_FOUND ? FileRead::Missing : FileRead::Failed;
    return ReadAll(file.Get(), bytes, maxBytes);
}

}  // namespace

FileRead ReadFileBytes(const WCHAR* path, std::vector<BYTE>& bytes, uint64_t maxBytes) {
    return ReadWhole(path, GENERIC_READ, bytes, maxBytes);
}

FileRead ReadUtf16File(const WCHAR* path, bool forWriting, Utf16File& out, uint64_t maxBytes) {
    std::vector<BYTE> bytes;
    FileRead read = ReadWhole(path, forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, bytes, maxBytes);
    if (read != FileRead::Ok) return read;
    out.text.assign(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.text.size(); ++i)
        out.text[i] = static_cast<WCHAR>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    out.tail.assign(bytes.begin() + 2 * out.text.size(), bytes.end());
    return FileRead::Ok;
}

namespace {

// A new file beside `path` that nothing held before: "<path>~", or when
// that name is taken (a copy a crash left there, or a link, which is never
// written through) "<path>~1", "<path>~2", ...; its name comes back in
// `temp`.
HANDLE CreateTempBeside(const WCHAR* path, std::u16string& temp) {
    constexpr int kMostTries = 100;
    for (int n = 0; n < kMostTries; ++n) {
        temp = std::u16string(path) + u"~" + (n ? PlatFromUtf8(std::to_string(n)) : u"");
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

BOOL ReplaceFileBytes(const WCHAR* path, const std::vector<BYTE>& bytes) {
    {
        // A file that holds these bytes already (every writer here stores
        // what it writes) is left as it is: pages save their state as they
        // open, mostly unchanged, and a write and its flush cost far more
        // than the read. Only a file of their size is read.
        std::vector<BYTE> held;
        if (ReadWhole(path, GENERIC_READ, held, bytes.size()) == FileRead::Ok && held == bytes) return TRUE;
    }
    std::u16string temp;
    bool ok = false;
    FileHandle file(CreateTempBeside(path, temp));
    if (file.IsOpen()) {
        DWORD written = 0;
        ok = bytes.empty() ||
             (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size());
        // Stored before it takes the old one's name: a power cut after the
        // move finds the new bytes, never an empty file.
        ok = ok && FlushFileBuffers(file.Get());
        ok = file.Close() && ok && MoveFileW(temp.c_str(), path);
        if (!ok) DeleteFileW(temp.c_str());
    }
    if (!ok) NKDbgPrintfW(u"%s cannot be written\r\n", path);
    return ok ? TRUE : FALSE;
}

BOOL ReplaceUtf16File(const WCHAR* path, const std::u16string& text, const std::string& tail) {
    std::vector<BYTE> bytes(2 * text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<BYTE>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(text[i] >> 8);
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return ReplaceFileBytes(path, bytes);
}
