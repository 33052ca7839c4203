// The COM run-time: GUID text, program ids and in-process servers found in the
// registry under HKEY_CLASSES_ROOT:
//   CLSID\{clsid}\InprocServer32  (default value) = "<Server>.dll"
//   <progid>\CLSID                (default value) = "{clsid}"
// A server module, once it has made an object, stays loaded: objects it made
// may live on anywhere, and unloading their code under them would crash. It
// is kept by the name the registry gives it, so that later creations through
// that name use it without looking for and loading the module again. The
// server a class is registered with is read from the registry once and kept
// until the registry changes (or the registry of another root is loaded). A
// creation that fails keeps nothing loaded, and the end of a test (ResetCom)
// unloads what the test's creations loaded.
#include "plat/Com.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Internal.h"
#include "Paths.h"
#include "plat/Module.h"
#include "plat/Registry.h"
#include "plat/WStr.h"

namespace {

constexpr int kGuidTextLength = 38;

struct ComState {
    std::mutex lock;
    std::set<HMODULE> servers;  // one reference held on each loaded server
    std::map<std::u16string, HMODULE> byName;  // kept servers by their folded registered name
};

ComState& State() {
    static ComState state;
    return state;
}

// Owns an open registry key.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() {
        if (m_key) RegCloseKey(m_key);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    LONG Open(const std::u16string& path) { return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &m_key); }
    LONG Create(const std::u16string& path) {
        return RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &m_key, nullptr);
    }

    // The default value as text; false when it is missing, not text or too long.
    bool ReadDefault(std::u16string& text) const {
        WCHAR buf[MAX_PATH + 1] = {};
        DWORD type = 0;
        DWORD bytes = MAX_PATH * sizeof(WCHAR);
        if (RegQueryValueExW(m_key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &bytes) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return false;
        text.assign(buf, bytes / sizeof(WCHAR));
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
        return true;
    }

    LONG WriteDefault(const std::u16string& text) {
        return RegSetValueExW(m_key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    }

private:
    HKEY m_key = nullptr;
};

// The default value of HKEY_CLASSES_ROOT\<path>, or false.
bool ReadClassesValue(const std::u16string& path, std::u16string& text) {
    RegKey key;
    return key.Open(path) == ERROR_SUCCESS && key.ReadDefault(text);
}

bool WriteClassesValue(const std::u16string& path, const std::u16string& text) {
    RegKey key;
    return key.Create(path) == ERROR_SUCCESS && key.WriteDefault(text) == ERROR_SUCCESS;
}

// True when the key is gone (deleted now or never there).
bool DeleteClassesKey(const std::u16string& path) {
    LONG r = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

std::u16string GuidText(REFGUID guid) {
    WCHAR buf[kGuidTextLength + 1];
    StringFromGUID2(guid, buf, kGuidTextLength + 1);
    return buf;
}

std::u16string ServerKeyPath(REFCLSID clsid) { return u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32"; }

// The server a class is registered with (false: none), kept while the
// registry stays as it was when it was read.
bool RegisteredServer(REFCLSID clsid, std::u16string& dllName) {
    static std::mutex lock;
    static std::map<std::array<BYTE, sizeof(CLSID)>, std::u16string> known;
    static uint64_t knownIn = 0;  // the registry generation they were read in
    std::array<BYTE, sizeof(CLSID)> key;
    std::memcpy(key.data(), &clsid, sizeof(CLSID));
    const uint64_t generation = platint::RegistryGeneration();
    {
        std::lock_guard<std::mutex> guard(lock);
        if (knownIn != generation) known.clear();
        knownIn = generation;
        auto it = known.find(key);
        if (it != known.end()) {
            dllName = it->second;
            return true;
        }
    }
    if (!ReadClassesValue(ServerKeyPath(clsid), dllName) || dllName.empty()) return false;
    std::lock_guard<std::mutex> guard(lock);
    if (knownIn == generation) known[key] = dllName;
    return true;
}

// The kept server registered as dllName, or null.
HMODULE KeptServer(const std::u16string& dllName) {
    ComState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.byName.find(platint::FoldName(dllName));
    return it == s.byName.end() ? nullptr : it->second;
}

// Keeps the reference on a server module that made an object (one for each
// module), under the name it was loaded by; lets go of it otherwise.
void KeepServer(HMODULE module, const std::u16string& dllName, bool madeObject) {
    ComState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (madeObject) s.byName.emplace(platint::FoldName(dllName), module);
    if (!madeObject || !s.servers.insert(module).second) FreeLibrary(module);
}

HRESULT CreateFromServer(HMODULE module, REFCLSID clsid, IUnknown* outer, REFIID riid, void** ppv) {
    auto getClassObject = reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(module, "DllGetClassObject"));
    if (!getClassObject) return CO_E_ERRORINDLL;
    plat::ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.PutVoid());
    if (FAILED(hr)) return hr;
    if (!factory) return E_UNEXPECTED;
    return factory->CreateInstance(outer, riid, ppv);
}

// "<base>.dll" for the module's host file "/folder/<base>.so".
std::u16string DllNameOf(const std::string& hostPath) {
    std::string base = hostPath.substr(hostPath.rfind('/') + 1);
    if (base.size() > 3 && base.compare(base.size() - 3, 3, ".so") == 0) base.resize(base.size() - 3);
    return base.empty() ? std::u16string() : PlatFromUtf8(base + ".dll");
}

}  // namespace

// Every thread may use COM at any time here: initialising only succeeds, and
// plug-ins call it as often as they like.
HRESULT CoInitializeEx(LPVOID, DWORD) { return S_OK; }

void CoUninitialize() {}

HRESULT CLSIDFromString(LPCWSTR text, CLSID* clsid) {
    if (!text || !clsid) return E_INVALIDARG;
    // Positions of the 32 hex digits in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
    static const int kDigitAt[32] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15, 16, 17, 18,
                                     20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    if (wcslen(text) != kGuidTextLength || text[0] != u'{' || text[9] != u'-' || text[14] != u'-' ||
        text[19] != u'-' || text[24] != u'-' || text[37] != u'}')
        return CO_E_CLASSSTRING;
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            WCHAR c = text[kDigitAt[2 * i + k]];
            int digit = c >= u'0' && c <= u'9' ? c - u'0'
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10
                        : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                 : -1;
            if (digit < 0) return CO_E_CLASSSTRING;
            value = value * 16 + digit;
        }
        bytes[i] = static_cast<uint8_t>(value);
    }
    clsid->Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    clsid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    clsid->Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) clsid->Data4[i] = bytes[8 + i];
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPWSTR buf, int size) {
    if (!buf || size < kGuidTextLength + 1) return 0;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case digits.
    WCHAR* out = buf;
    auto hex = [&out](uint32_t value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out++ = u"0123456789ABCDEF"[(value >> shift) & 15];
    };
    *out++ = u'{';
    hex(guid.Data1, 8);
    *out++ = u'-';
    hex(guid.Data2, 4);
    *out++ = u'-';
    hex(guid.Data3, 4);
    *out++ = u'-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) *out++ = u'-';
        hex(guid.Data4[i], 2);
    }
    *out++ = u'}';
    *out = 0;
    return kGuidTextLength + 1;
}

HRESULT CLSIDFromProgID(LPCWSTR progId, CLSID* clsid) {
    if (!progId || !*progId || !clsid) return E_INVALIDARG;
    std::u16string text;
    if (!ReadClassesValue(std::u16string(progId) + u"\\CLSID", text)) return CO_E_CLASSSTRING;
    return CLSIDFromString(text.c_str(), clsid);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    std::u16string dllName;
    if (!(context & CLSCTX_INPROC_SERVER) || !RegisteredServer(clsid, dllName)) return REGDB_E_CLASSNOTREG;
    HMODULE kept = KeptServer(dllName);
    if (kept && !platint::ModuleLoadFails(dllName.c_str())) return CreateFromServer(kept, clsid, outer, riid, ppv);
    HMODULE module = LoadLibraryW(dllName.c_str());
    if (!module) return CO_E_DLLNOTFOUND;
    HRESULT hr = CreateFromServer(module, clsid, outer, riid, ppv);
    KeepServer(module, dllName, SUCCEEDED(hr) && *ppv);
    return hr;
}

HRESULT PlatRegisterInprocServer(REFCLSID clsid, LPCWSTR progId, const void* addressInModule) {
    HMODULE module = PlatModuleFromAddress(addressInModule);
    if (!module) return SELFREG_E_CLASS;
    std::u16string dllName = DllNameOf(PlatModuleHostPath(module));
    FreeLibrary(module);
    if (dllName.empty() || !WriteClassesValue(ServerKeyPath(clsid), dllName)) return SELFREG_E_CLASS;
    if (progId && *progId && !WriteClassesValue(std::u16string(progId) + u"\\CLSID", GuidText(clsid)))
        return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT PlatUnregisterInprocServer(REFCLSID clsid, LPCWSTR progId) {
    std::u16string classKey = u"CLSID\\" + GuidText(clsid);
    bool removed = DeleteClassesKey(classKey + u"\\InprocServer32");
    DeleteClassesKey(classKey);  // kept when it still holds other entries
    if (progId && *progId) {
        removed = DeleteClassesKey(progId + std::u16string(u"\\CLSID")) && removed;
        DeleteClassesKey(progId);
    }
    return removed ? S_OK : SELFREG_E_CLASS;
}

namespace platint {

// Registrations live in the registry, which is reset on its own; the servers
// the test's creations loaded are unloaded (their objects are gone with the
// test).
void ResetCom() {
    std::set<HMODULE> servers;
    {
        ComState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        servers.swap(s.servers);
        s.byName.clear();
    }
    for (HMODULE module : servers) FreeLibrary(module);
}

}  // namespace platint
