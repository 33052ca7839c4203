// The list file: whatever a file holds loads safely, and what loaded saves
// and loads back the same (the first 1000 entries).
#include <algorithm>
#include <cstdint>

#include "FuzzWorld.h"
#include "KVTListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    const WCHAR* const path = u"\\List.cfg";
    WriteFreshFile(path, std::string(reinterpret_cast<const char*>(data), size));
    CKVTListFile file(path);
    std::vector<CKVTString> loaded;
    FuzzCheck(file.Load(loaded, SIZE_MAX) == static_cast<int>(loaded.size()), "Load gives the number of entries");
    if (loaded.empty()) return 0;

    FuzzCheck(file.Save(loaded) == 1, "a loaded list saves");
    std::vector<CKVTString> again;
    file.Load(again, SIZE_MAX);
    loaded.resize(std::min<size_t>(loaded.size(), 1000));
    FuzzCheck(again.size() == loaded.size(), "the saved list loads with as many entries");
    for (size_t i = 0; i < loaded.size(); ++i)
        FuzzCheck(again[i] == loaded[i], "the saved list loads with the same entries");
    return 0;
}
