/*
 * Creates an in-process COM object and, when that fails, registers its DLL before trying once
 * more. CreateComObject initializes COM on the calling thread, then TryCreate settles the class id
 * and asks for the interface. What RegisterComDll returns is not looked at: the next try decides.
 */
#include "KVTComObject.h"

#include <memory>
#include <type_traits>

#include "plat/Debug.h"
#include "plat/Module.h"

namespace {

// Unloads the DLL on each return path of RegisterComDll; unique_ptr does not call it for a null
// module.
struct ModuleRelease {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleRef = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

// One creation try: the class id from progId when given, else clsid.
bool TryCreate(void** ppv, const WCHAR* progId, const GUID* clsid, const GUID* iid) {
    CLSID id;
    // A progId that does not resolve fails the try; clsid is not used in its place.
    if (progId) {
        if (FAILED(CLSIDFromProgID(progId, &id))) return false;
    } else if (clsid) {
        id = *clsid;
    } else {
        return false;
    }
    return iid && SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, *iid, ppv));
}

}  // namespace

int CreateComObject(void** ppv, const WCHAR* dllName, const WCHAR* progId, const GUID* clsid, const GUID* iid) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (!ppv) return 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (TryCreate(ppv, progId, clsid, iid)) return 1;
        // With no DLL to register, one failed try is final.
        if (!dllName) return 0;
        RegisterComDll(dllName);
    }
    return 0;
}

int RegisterComDll(const WCHAR* dllName) {
    if (!dllName) return 1;
    ModuleRef module(LoadLibraryW(dllName));
    if (!module) {
        NKDbgPrintfW(u"Laod Dll  error = %s\n", dllName);
        return 1;
    }
    // Through the generic function type, which any entry may be cast from.
    auto registerServer = reinterpret_cast<PFN_DllRegisterServer>(
        reinterpret_cast<void (*)()>(GetProcAddress(module.get(), "DllRegisterServer")));
    if (!registerServer) {
        NKDbgPrintfW(u"GetProcAddress Dll  error = %s\n", dllName);
        return 1;
    }
    NKDbgPrintfW(u"Regedit Dll = %s\n", dllName);
    registerServer();
    return 0;
}
