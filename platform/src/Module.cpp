// Modules over dlopen. A DLL name loses its folder and ".dll" and is looked up
// as "<base>.so", ignoring case, first in the module folder (PlatSetModuleDir,
// default $KVT_MODULE_DIR), then in the "modules" folder beside the folder of
// this platform library. Handles are the dlopen handles, each reference
// counted both by the loader and by a table here, so that a handle that was
// never handed out (or is already released) is refused instead of crashing.
#include "plat/Module.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Internal.h"
#include "plat/Debug.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

struct ModuleState {
    std::mutex lock;
    bool dirSet = false;
    std::string moduleDir;
    std::map<void*, int> handles;  // references handed out per dlopen handle
    std::vector<std::string> failing;  // base names PlatFailModuleLoad made fail
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// The file in dir named `file` ignoring case: the exact spelling first, else
// the first in name order; empty when there is none.
std::string FindNoCase(const std::string& dir, const std::string& file) {
    if (dir.empty()) return std::string();
    std::string exact = dir + "/" + file;
    if (IsFile(exact)) return exact;
    std::vector<std::string> matches;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (EqualNoCase(e->d_name, file)) matches.push_back(e->d_name);
        closedir(d);
    }
    std::sort(matches.begin(), matches.end());
    for (const std::string& m : matches)
        if (IsFile(dir + "/" + m)) return dir + "/" + m;
    return std::string();
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// "modules" beside the folder that holds this library, if this library has a
// file name at all.
std::string SiblingModuleDir() {
    Dl_info info;
    if (!dladdr(reinterpret_cast<const void*>(&SiblingModuleDir), &info) || !info.dli_fname) return std::string();
    return FolderOf(FolderOf(info.dli_fname)) + "/modules";
}

// "KVTRadioParser.dll", "\Windows\KVTRadioParser.dll" -> "KVTRadioParser".
std::string BaseName(const std::string& name) {
    size_t slash = name.find_last_of("\\/");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.size() > 4 && EqualNoCase(base.substr(base.size() - 4), ".dll")) base.resize(base.size() - 4);
    return base;
}

bool IsFailing(const std::string& base) {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::any_of(s.failing.begin(), s.failing.end(), [&](const std::string& f) { return EqualNoCase(f, base); });
}

HMODULE Adopt(void* handle) {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.handles[handle];
    return static_cast<HMODULE>(handle);
}

bool IsKnown(HMODULE module) {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.handles.count(module) != 0;
}

}  // namespace

void PlatSetModuleDir(const std::string& hostDir) {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.moduleDir = hostDir;
    s.dirSet = true;
}

std::string PlatGetModuleDir() {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.dirSet) {
        const char* env = std::getenv("KVT_MODULE_DIR");
        return env ? env : "";
    }
    return s.moduleDir;
}

void PlatFailModuleLoad(LPCWSTR name) {
    if (!name) return;
    std::string base = BaseName(PlatToUtf8(name));
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failing.push_back(base);
}

bool platint::ModuleLoadFails(LPCWSTR name) { return name && IsFailing(BaseName(PlatToUtf8(name))); }

void platint::ResetModules() {
    ModuleState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.failing.clear();
}

HMODULE LoadLibraryW(LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string base = BaseName(PlatToUtf8(name));
    std::string file = base + ".so";
    std::string path;
    if (!IsFailing(base)) {
        path = FindNoCase(PlatGetModuleDir(), file);
        if (path.empty()) path = FindNoCase(SiblingModuleDir(), file);
    }
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        NKDbgPrintfW(u"LoadLibraryW: %hs\n", dlerror());
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return Adopt(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name || !IsKnown(module)) {
        SetLastError(module && name ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    {
        ModuleState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it = s.handles.find(module);
        if (it == s.handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--it->second == 0) s.handles.erase(it);
    }
    dlclose(module);
    return TRUE;
}

HMODULE PlatModuleFromAddress(const void* address) {
    Dl_info info;
    if (!address || !dladdr(address, &info) || !info.dli_fname) return nullptr;
    // Only shared objects already loaded; the program itself is no module.
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    return handle ? Adopt(handle) : nullptr;
}

std::string PlatModuleHostPath(HMODULE module) {
    link_map* map = nullptr;
    if (!module || !IsKnown(module) || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) return std::string();
    return map->l_name;
}
