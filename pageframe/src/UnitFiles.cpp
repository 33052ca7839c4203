#include "UnitFiles.h"

#include <fstream>
#include <iterator>

namespace kvtframe {

bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes) {
    std::string host = PlatHostPath(unitPath.c_str());
    if (host.empty()) return false;
    std::ifstream in(host, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace kvtframe
