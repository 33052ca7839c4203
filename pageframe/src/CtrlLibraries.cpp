/*
 * Finds a control library able to create a requested class and keeps the loaded modules until they
 * are unloaded. MakeCtrl walks the list in order, loading a library when the walk first reaches
 * it, so a later library stays unloaded while earlier ones satisfy the requests. The shared list
 * is replaced or reset under the mutex, but MakeCtrl walks it without the lock, so neither change
 * may overlap a call to it.
 */
#include "CtrlLibraries.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace kvtframe {

namespace {

struct Library {
    explicit Library(std::u16string libraryName) : name(std::move(libraryName)) {}
    std::u16string name;
    HMODULE module = nullptr;
    PFN_KVTCreateCtrlEx create = nullptr;
    std::atomic<bool> tried{false};  // set once module and create are
};

using LibraryList = std::vector<std::unique_ptr<Library>>;

// Entries are held by pointer because the atomic flag makes a Library neither copyable nor
// movable.
LibraryList ListOf(const std::vector<std::u16string>& names) {
    LibraryList list;
    for (const auto& name : names) list.push_back(std::make_unique<Library>(name));
    return list;
}

struct Libraries {
    std::mutex mutex;  // guards loading and the list's changes
    // Changed only while no control lives or is being made (set-up, reset),
    // so a control is made without the lock once its library was tried.
    LibraryList list = ListOf({u"CoreWidgets.dll", u"ExtraWidgets.dll"});
};

Libraries& State() {
    static Libraries libraries;
    return libraries;
}

void Load(Library& lib) {
    lib.module = LoadLibraryW(lib.name.c_str());
    if (!lib.module) {
        NKDbgPrintfW(u"KVTPageFrame: control library %s cannot be loaded\r\n", lib.name.c_str());
    } else {
        lib.create = reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(lib.module, "KVTCreateCtrlEx"));
        if (!lib.create) {
            NKDbgPrintfW(u"KVTPageFrame: control library %s has no KVTCreateCtrlEx\r\n", lib.name.c_str());
            FreeLibrary(lib.module);
            lib.module = nullptr;
        }
    }
    // Set last, with release order, so a thread that sees the flag also sees module and create. It
    // is set after a failure too, so a missing library is not tried again until its entry is
    // replaced.
    lib.tried.store(true, std::memory_order_release);
}

// Leaves module and create dangling in the entries, so each caller replaces them right after.
void Unload(const LibraryList& list) {
    for (const auto& lib : list)
        if (lib->module) FreeLibrary(lib->module);
}

}  // namespace

void SetCtrlLibraryNames(const std::vector<std::u16string>& names) {
    Libraries& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    Unload(state.list);
    state.list = ListOf(names);
}

plat::ComPtr<IKVTCtrlBase> MakeCtrl(REFCLSID clsid) {
    Libraries& state = State();
    for (const auto& lib : state.list) {
        if (!lib->tried.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> lock(state.mutex);
            // Another thread may have finished loading while this one waited for the mutex.
            if (!lib->tried.load(std::memory_order_relaxed)) Load(*lib);
        }
        if (!lib->create) continue;
        void* made = nullptr;
        if (lib->create(clsid, &made) == 0 && made)
            return plat::ComPtr<IKVTCtrlBase>::Adopt(static_cast<IKVTCtrlBase*>(made));
    }
    // A GUID in text form takes 38 characters plus the terminator, 39 in all.
    WCHAR text[40] = {};
    StringFromGUID2(clsid, text, 40);
    NKDbgPrintfW(u"KVTPageFrame: no control library makes class %s\r\n", text);
    return nullptr;
}

void UnloadCtrlLibraries() {
    Libraries& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    Unload(state.list);
    // Fresh entries keep the names, so a later MakeCtrl loads the libraries again.
    for (auto& lib : state.list) lib = std::make_unique<Library>(lib->name);
}

}  // namespace kvtframe
