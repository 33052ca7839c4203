// The registry file: a file of any bytes loads safely (or is put aside as
// damaged); every string loads with its terminator; and what loaded saves and
// loads back the same.
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <vector>

#include "FuzzWorld.h"
#include "plat/Registry.h"
#include "plat/Testing.h"

namespace {

// Every key and value below a key, by path.
using Snapshot = std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>>;

void Take(HKEY key, const std::u16string& path, int depth, Snapshot& out) {
    out[path + u"\\"] = {};
    for (DWORD i = 0;; ++i) {
        WCHAR name[1024];
        DWORD chars = 1024, type = 0, bytes = 0;
        if (RegEnumValueW(key, i, name, &chars, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(bytes);
        DWORD got = bytes;
        FuzzCheck(RegQueryValueExW(key, name, nullptr, &type, data.data(), &got) == ERROR_SUCCESS && got == bytes,
                  "an enumerated value reads");
        if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)
            FuzzCheck(bytes >= 2 && bytes % 2 == 0 && data[bytes - 1] == 0 && data[bytes - 2] == 0,
                      "a string ends in its terminator");
        out[path + u"=" + name] = {type, data};
    }
    if (depth == 0) return;
    for (DWORD i = 0;; ++i) {
        WCHAR name[1024];
        DWORD chars = 1024;
        if (RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY child = nullptr;
        FuzzCheck(RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS, "an enumerated key opens");
        Take(child, path + u"\\" + name, depth - 1, out);
        RegCloseKey(child);
    }
}

Snapshot TakeAll() {
    Snapshot all;
    Take(HKEY_CLASSES_ROOT, u"HKCR", 64, all);
    Take(HKEY_CURRENT_USER, u"HKCU", 64, all);
    Take(HKEY_LOCAL_MACHINE, u"HKLM", 64, all);
    return all;
}

// The registry is read again whenever the root changes: two roots take turns.
void LoadFrom(const std::string& root) { PlatSetRoot(root); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    static const std::string base = PlatGetRoot();
    static int turn = 0;
    const std::string root = base + "/registry" + std::to_string(turn ^= 1);
    const std::string other = base + "/registry" + std::to_string(turn ^ 1);
    mkdir(root.c_str(), 0700);
    mkdir(other.c_str(), 0700);
    std::ofstream(root + "/.registry", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LoadFrom(root);
    Snapshot loaded = TakeAll();

    // A change saves the whole registry; loading it again gives the same.
    HKEY key = nullptr;
    FuzzCheck(RegCreateKeyExW(HKEY_CURRENT_USER, u"Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
                  ERROR_SUCCESS,
              "a key is created");
    const DWORD one = 1;
    FuzzCheck(RegSetValueExW(key, u"Saved", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4) == ERROR_SUCCESS,
              "a value is set");
    RegCloseKey(key);
    Snapshot changed = TakeAll();
    LoadFrom(other);
    LoadFrom(root);
    FuzzCheck(TakeAll() == changed, "the saved registry loads back the same");
    for (const auto& entry : loaded) {
        auto it = changed.find(entry.first);
        FuzzCheck(it != changed.end() && it->second == entry.second, "a change loses nothing");
    }
    LoadFrom(base);
    return 0;
}
