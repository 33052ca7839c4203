/*
 * Holds the run's shared platform setup and a forward-only reader over the input. FuzzWorld comes
 * first; the reader shrinks its remaining size with each piece and yields zeros or shorter pieces
 * once it runs out.
 */
#include "FuzzWorld.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plat/File.h"
#include "plat/Testing.h"

namespace {

// The unit root of the run, removed at exit. The platform's own state may be
// gone by then, so only the folder goes.
char g_root[4096];

void RemoveRoot() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing during exit.
    std::filesystem::remove_all(g_root, error);
}

}  // namespace

void FuzzWorld() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    PlatBeginTest();
    std::snprintf(g_root, sizeof g_root, "%s", PlatGetRoot().c_str());
    std::atexit(RemoveRoot);
    if (PlatGetModuleDir().empty()) PlatSetModuleDir(KVT_MODULE_DIR);
}

void WriteFreshFile(LPCWSTR unitPath, const std::string& bytes) {
    static time_t stamp = 1000000000;
    const std::string host = PlatHostPath(unitPath);
    // The temporary stream closes at this statement's end, so no later flush overrides the time
    // set below.
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
    // Braces evaluate left to right, so both times get the raised stamp: 1000000001 on the first
    // write.
    const timespec times[2] = {{++stamp, 0}, {stamp, 0}};
    utimensat(AT_FDCWD, host.c_str(), times, 0);
}

void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

uint8_t FuzzInput::Byte() {
    if (m_size == 0) return 0;
    --m_size;
    return *m_data++;
}

uint32_t FuzzInput::Number() {
    uint32_t n = 0;
    // Bytes 01 02 at the input's end give 513.
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(Byte()) << (8 * i);
    return n;
}

std::u16string FuzzInput::Text() {
    std::u16string text;
    while (m_size > 0) {
        char16_t unit = static_cast<char16_t>(Byte() | Byte() << 8);
        // The zero unit is already consumed, so the next piece starts after it.
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

std::string FuzzInput::Bytes(size_t n) {
    // Clamping first keeps m_size from wrapping below zero.
    if (n > m_size) n = m_size;
    std::string bytes(reinterpret_cast<const char*>(m_data), n);
    m_data += n;
    m_size -= n;
    return bytes;
}

std::string FuzzInput::Rest() { return Bytes(m_size); }
