#include "UnitFiles.h"

#include <fstream>

namespace kvtframe {

bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes) {
    std::string host = PlatHostPath(unitPath.c_str());
    if (host.empty()) return false;
    std::ifstream in(host, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
    return !in.bad();
}

}  // namespace kvtframe
