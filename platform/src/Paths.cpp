// Unit paths onto the host: "\KVTFlash\$KVT$\Logo.cfg" (or with forward
// slashes, or relative, which counts from the root) becomes a host file name
// under PlatGetRoot(). Each component is looked up ignoring case against what
// exists: an entry spelt exactly as asked wins; otherwise the first entry in
// byte order of the host names that matches ignoring case. A component that
// does not exist keeps the spelling given, so that files can be created.
//
// Also here: the program's own unit file name (GetModuleFileNameW).
#include "Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "plat/File.h"
#include "plat/Module.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace platint {

std::u16string FoldName(const std::u16string& name) {
    std::u16string folded(name);
    for (WCHAR& c : folded) c = towlower(c);
    return folded;
}

namespace {

bool Exists(const std::string& host) {
    struct stat st;
    return lstat(host.c_str(), &st) == 0;
}

// The entry of folder `dir` that stands for `component`, or "" when none does.
std::string FindEntry(const std::string& dir, const std::u16string& component) {
    std::string exact = PlatToUtf8(component);
    if (Exists(dir + "/" + exact)) return exact;
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    const std::u16string wanted = FoldName(component);
    std::string best;
    while (const dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (FoldName(PlatFromUtf8(name)) == wanted && (best.empty() || name < best)) best = name;
    }
    closedir(d);
    return best;
}

std::string RootFolder() {
    std::string root = PlatGetRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root.empty() ? std::string(".") : root;
}

std::string VolumeKey(const std::vector<std::u16string>& parts, size_t count) {
    return count == 0 ? std::string() : PlatToUtf8(FoldName(parts[0]));
}

}  // namespace

bool IsRegistryFile(const std::u16string& rootEntry) {
    static const std::u16string prefix = PlatFromUtf8(kRegistryFileName);
    return FoldName(rootEntry).compare(0, prefix.size(), prefix) == 0;
}

DWORD ResolveUnitPath(LPCWSTR unitPath, HostPath& out, struct stat* status) {
    if (!unitPath) return ERROR_INVALID_PARAMETER;
    const size_t length = wcslen(unitPath);
    if (length >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;

    std::vector<std::u16string> parts;
    std::u16string component;
    for (size_t i = 0; i <= length; ++i) {
        const WCHAR c = unitPath[i];
        if (c != u'\\' && c != u'/' && c != 0) {
            if (c < 0x20) return ERROR_INVALID_NAME;
            component += c;
            continue;
        }
        if (component == u"..") {
            if (parts.empty()) return ERROR_ACCESS_DENIED;
            parts.pop_back();
        } else if (!component.empty() && component != u".") {
            parts.push_back(component);
        }
        component.clear();
    }
    if (!parts.empty() && IsRegistryFile(parts[0])) return ERROR_ACCESS_DENIED;

    // A path that exists spelt as asked is every component's exact entry:
    // one look at the whole instead of one per component (a link to nothing
    // exists too).
    std::string host = RootFolder();
    for (const std::u16string& part : parts) host += "/" + PlatToUtf8(part);
    out.stated = status && stat(host.c_str(), status) == 0;
    if (!out.stated && !Exists(host)) {
        host = RootFolder();
        bool existing = true;
        for (const std::u16string& part : parts) {
            std::string entry = existing ? FindEntry(host, part) : std::string();
            if (entry.empty()) {
                existing = false;
                entry = PlatToUtf8(part);
            }
            host += "/" + entry;
        }
    }
    out.host = host;
    out.volume = VolumeKey(parts, parts.size());
    out.fileVolume = VolumeKey(parts, parts.size() > 1 ? parts.size() - 1 : 0);
    out.leaf = parts.empty() ? std::string() : PlatToUtf8(parts.back());
    out.isRoot = parts.empty();
    return ERROR_SUCCESS;
}

}  // namespace platint

PLAT_API std::string PlatHostPath(LPCWSTR unitPath) {
    platint::HostPath path;
    return platint::ResolveUnitPath(unitPath, path) == ERROR_SUCCESS ? path.host : std::string();
}

PLAT_API bool PlatHostFileStatus(LPCWSTR unitPath, std::string& host, struct stat& status) {
    platint::HostPath path;
    if (platint::ResolveUnitPath(unitPath, path, &status) != ERROR_SUCCESS) {
        host.clear();
        return false;
    }
    host = std::move(path.host);
    return path.stated || stat(host.c_str(), &status) == 0;
}

namespace {

const char16_t kDefaultModuleFileName[] = u"\\Windows\\KVTHost.exe";

std::mutex g_moduleMutex;
std::u16string g_moduleFileName = kDefaultModuleFileName;

std::u16string ProgramFileName() {
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    return g_moduleFileName;
}

// A loaded module's unit name: the program's folder and the module's base name
// with ".dll", since every module is found through the module folders by its
// base name alone ("\Windows\KVTSkinManger.dll" for KVTSkinManger.so).
std::u16string ModuleUnitName(HMODULE module) {
    const std::string host = PlatModuleHostPath(module);
    if (host.empty()) return {};
    std::string base = host.substr(host.find_last_of('/') + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    std::u16string name = ProgramFileName();
    name.resize(name.find_last_of(u'\\') + 1);  // npos + 1 == 0: no folder
    return name + PlatFromUtf8(base) + u".dll";
}

}  // namespace

PLAT_API void PlatSetModuleFileName(LPCWSTR unitPath) {
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    g_moduleFileName = unitPath && *unitPath ? unitPath : kDefaultModuleFileName;
}

namespace platint {
void ResetModuleFileName() { PlatSetModuleFileName(nullptr); }
}  // namespace platint

DWORD platint::CopyFileName(const std::u16string& name, LPWSTR buf, DWORD size) {
    if (!buf || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (name.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (name.size() >= size) {
        name.copy(buf, size - 1);
        buf[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    name.copy(buf, name.size());
    buf[name.size()] = 0;
    return static_cast<DWORD>(name.size());
}

PLAT_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buf, DWORD size) {
    if (module) return platint::CopyFileName(ModuleUnitName(module), buf, size);
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    return platint::CopyFileName(g_moduleFileName, buf, size);
}
