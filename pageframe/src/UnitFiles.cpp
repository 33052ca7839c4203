#include "UnitFiles.h"

#include <fstream>
#include <iterator>

#include "KVTHelpers.h"

namespace kvtframe {

std::u16string ResolveUnitName(LPCWSTR name) {
    if (!name || !*name) return std::u16string();
    std::u16string text(name);
    if (text.find_first_of(u"\\/") != std::u16string::npos) return text;
    WCHAR full[MAX_PATH];
    if (GetAppPath(full, MAX_PATH, name) == 0) return std::u16string();
    return full;
}

bool ReadUnitFile(const std::u16string& unitPath, std::string& bytes) {
    std::string host = PlatHostPath(unitPath.c_str());
    if (host.empty()) return false;
    std::ifstream in(host, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace kvtframe
