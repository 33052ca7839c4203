/*
 * Reads whole files into a byte string; a unit path is first turned into its host path.
 */
#include "UnitFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "plat/HostFile.h"

namespace kvtframe {

bool ReadHostFile(const std::string& hostPath, std::string& bytes, size_t size) {
    const int fd = PlatOpenRegularFile(hostPath, O_RDONLY);
    if (fd < 0) return false;
    bytes.resize(size != 0 ? size + 1 : 16384);
    size_t got = 0;
    bool ok = true;
    for (;;) {
        if (got == bytes.size()) bytes.resize(2 * bytes.size() + 16384);  // longer than it was
        const size_t asked = bytes.size() - got;
        const ssize_t n = read(fd, &bytes[got], asked);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<size_t>(n);
        // With size 100 the buffer holds 101, so a read that brings 100 falls one short of what
        // was asked and is taken as the end.
        if (got == size && static_cast<size_t>(n) < asked) break;
    }
    close(fd);
    // A read that fails midway drops what it had got; a failed open leaves bytes untouched.
    bytes.resize(ok ? got : 0);
    return ok;
}

bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes) {
    std::string host = PlatHostPath(unitPath.c_str());
    return !host.empty() && ReadHostFile(host, bytes);
}

}  // namespace kvtframe
