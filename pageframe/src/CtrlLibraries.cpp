#include "CtrlLibraries.h"

#include <mutex>

namespace kvtframe {

namespace {

struct Library {
    std::u16string name;
    HMODULE module = nullptr;
    PFN_KVTCreateCtrlEx create = nullptr;
    bool tried = false;
};

struct Libraries {
    std::mutex mutex;
    std::vector<Library> list{{u"CoreWidgets.dll"}, {u"ExtraWidgets.dll"}};
};

Libraries& State() {
    static Libraries libraries;
    return libraries;
}

void Load(Library& lib) {
    lib.tried = true;
    lib.module = LoadLibraryW(lib.name.c_str());
    if (!lib.module) {
        NKDbgPrintfW(u"KVTPageFrame: control library %s cannot be loaded\r\n", lib.name.c_str());
        return;
    }
    lib.create = reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(lib.module, "KVTCreateCtrlEx"));
    if (!lib.create) {
        NKDbgPrintfW(u"KVTPageFrame: control library %s has no KVTCreateCtrlEx\r\n", lib.name.c_str());
        FreeLibrary(lib.module);
        lib.module = nullptr;
    }
}

void Unload(std::vector<Library>& list) {
    for (Library& lib : list)
        if (lib.module) FreeLibrary(lib.module);
}

}  // namespace

void SetCtrlLibraryNames(const std::vector<std::u16string>& names) {
    Libraries& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    Unload(state.list);
    state.list.clear();
    for (const auto& name : names) state.list.push_back(Library{name});
}

plat::ComPtr<IKVTCtrlBase> MakeCtrl(REFCLSID clsid) {
    Libraries& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (Library& lib : state.list) {
        if (!lib.tried) Load(lib);
        if (!lib.create) continue;
        void* made = nullptr;
        if (lib.create(clsid, &made) == 0 && made) return plat::ComPtr<IKVTCtrlBase>::Adopt(static_cast<IKVTCtrlBase*>(made));
    }
    WCHAR text[40] = {};
    StringFromGUID2(clsid, text, 40);
    NKDbgPrintfW(u"KVTPageFrame: no control library makes class %s\r\n", text);
    return nullptr;
}

void UnloadCtrlLibraries() {
    Libraries& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    Unload(state.list);
    for (Library& lib : state.list) lib = Library{lib.name};
}

}  // namespace kvtframe
