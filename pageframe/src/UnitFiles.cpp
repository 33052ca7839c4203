#include "UnitFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kvtframe {

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char chunk[16384];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) != 0) {
        if (n > 0) bytes.append(chunk, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    }
    close(fd);
    return n == 0;
}

bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes) {
    std::string host = PlatHostPath(unitPath.c_str());
    return !host.empty() && ReadHostFile(host, bytes);
}

}  // namespace kvtframe
