// The registry: three hives of keys holding typed values, kept in memory and
// saved whole to "<root>/.registry" after every change (a key created, a
// value set to another type or data, a key or value deleted; opening a key
// that exists or setting a value to what it holds writes nothing; in a batch,
// PlatHoldRegistrySaves, once at its end), written to a
// temporary file, then renamed over the old one, so a crash leaves either the
// old or the new file. It is loaded lazily from the current root and loaded
// again when the root changes.
//
// File format (UTF-8 text, one record a line):
//   KVTREG 1                         first line
//   K <hive> :<name> :<name> ...     a key: hive HKCR, HKCU or HKLM, then its path
//   V <type> :<name> :<hex data>     a value of the key above it
//   END                              last line; a file without it is damaged
// Names are written as UTF-16 units: printable ASCII other than '%' as is,
// every other unit as "%XXXX" (four hex digits). A file that breaks any of
// these rules gives an empty registry, a warning on the debug output and one
// line on standard error, and is kept aside as ".registry.damaged".
//
// Key and value names compare ignoring case. Subkeys enumerate in name order,
// values in the order they were first set. Deleting a key deletes its subkeys
// too; handles still open on them then get ERROR_KEY_DELETED.
#include <cstdio>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "Internal.h"
#include "Paths.h"
#include "plat/Debug.h"
#include "plat/File.h"
#include "plat/HostFile.h"
#include "plat/Registry.h"
#include "plat/RegistryBatch.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

struct Value {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key {
    std::map<std::u16string, std::shared_ptr<Key>> subkeys;  // by folded name
    std::u16string name;
    std::vector<Value> values;
    bool deleted = false;

    Value* FindValue(const std::u16string& valueName) {
        const std::u16string folded = platint::FoldName(valueName);
        for (Value& value : values)
            if (platint::FoldName(value.name) == folded) return &value;
        return nullptr;
    }
};

const char* const kHiveNames[] = {"HKCR", "HKCU", "HKLM"};
// A registry file larger than this is not read (taken as damaged).
constexpr size_t kMostRegistryBytes = size_t{64} << 20;
constexpr size_t kHiveCount = 3;

struct Registry {
    bool loaded = false;
    bool dirty = false;     // a change that could not be saved yet
    bool canSave = true;    // false when a damaged file could not be put aside
    std::string root;       // the root folder it was loaded from
    std::shared_ptr<Key> hives[kHiveCount];
    std::map<uintptr_t, std::shared_ptr<Key>> handles;
};

std::mutex g_mutex;
Registry g_registry;
uint64_t g_generation = 0;  // a new one at every change and at every registry loaded
// Handle numbers are never reused, not even across a reset, so a stale
// handle is refused rather than meeting another key.
uintptr_t g_nextHandle = 0x10000;
int g_heldSaves = 0;  // batches open (PlatHoldRegistrySaves)

std::string FilePath(const std::string& root) { return root + "/" + platint::kRegistryFileName; }

void Warn(const std::string& text) { OutputDebugStringW(PlatFromUtf8("registry: " + text + "\n").c_str()); }

// --- file format --------------------------------------------------------

std::string EscapeName(const std::u16string& name) {
    std::string out = ":";
    char buf[8];
    for (WCHAR c : name) {
        if (c > 0x20 && c < 0x7f && c != u'%') {
            out += static_cast<char>(c);
        } else {
            snprintf(buf, sizeof buf, "%%%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::string Hex(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out = ":";
    for (BYTE b : data) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseName(const std::string& field, std::u16string& out) {
    if (field.empty() || field[0] != ':') return false;
    out.clear();
    for (size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += static_cast<WCHAR>(static_cast<unsigned char>(field[i]));
            continue;
        }
        if (i + 4 >= field.size()) return false;
        unsigned unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const int d = HexDigit(field[i + k]);
            if (d < 0) return false;
            unit = unit * 16 + d;
        }
        out += static_cast<WCHAR>(unit);
        i += 4;
    }
    return true;
}

bool ParseHex(const std::string& field, std::vector<BYTE>& out) {
    if (field.empty() || field[0] != ':' || field.size() % 2 == 0) return false;
    out.clear();
    for (size_t i = 1; i < field.size(); i += 2) {
        const int hi = HexDigit(field[i]), lo = HexDigit(field[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return true;
}

void WriteKey(std::ostream& out, const std::string& path, const Key& key) {
    out << "K " << path << "\n";
    for (const Value& value : key.values)
        out << "V " << value.type << " " << EscapeName(value.name) << " " << Hex(value.data) << "\n";
    for (const auto& entry : key.subkeys) WriteKey(out, path + " " + EscapeName(entry.second->name), *entry.second);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

std::shared_ptr<Key> Child(Key& parent, const std::u16string& name, bool create) {
    const std::u16string folded = platint::FoldName(name);
    auto it = parent.subkeys.find(folded);
    if (it != parent.subkeys.end()) return it->second;
    if (!create) return nullptr;
    auto child = std::make_shared<Key>();
    child->name = name;
    parent.subkeys[folded] = child;
    return child;
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Strings always end in a terminator (a list of strings in two), so readers
// never run past the value; a last odd byte becomes the low byte of a unit.
void Terminate(DWORD type, std::vector<BYTE>& data) {
    if (!IsStringType(type)) return;
    if (data.size() % 2) data.push_back(0);
    const size_t units = data.size() / 2;
    auto unitZero = [&data](size_t unit) { return data[2 * unit] == 0 && data[2 * unit + 1] == 0; };
    const size_t terminators = type == REG_MULTI_SZ && units > 1 ? 2 : 1;
    size_t zeros = 0;  // zero units at the end, counted up to the terminators needed
    while (zeros < terminators && zeros < units && unitZero(units - 1 - zeros)) ++zeros;
    data.resize(data.size() + 2 * (terminators - zeros), 0);
}

// Data as stored, terminated as above.
LONG StoredData(DWORD type, const BYTE* data, DWORD cbData, std::vector<BYTE>& out) {
    if (cbData && !data) return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && cbData != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    if (IsStringType(type) && cbData % 2) return ERROR_INVALID_PARAMETER;
    out.assign(data, data + cbData);
    Terminate(type, out);
    return ERROR_SUCCESS;
}

// Reads the file into empty hives; false when it is damaged.
bool Parse(std::istream& in, std::shared_ptr<Key> (&hives)[kHiveCount]) {
    std::string line;
    if (!std::getline(in, line) || line != "KVTREG 1") return false;
    std::shared_ptr<Key> current;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (line == "END") return !std::getline(in, line);
        if (f.size() >= 2 && f[0] == "K") {
            current.reset();
            for (size_t h = 0; h < kHiveCount; ++h)
                if (f[1] == kHiveNames[h]) current = hives[h];
            if (!current) return false;
            for (size_t i = 2; i < f.size(); ++i) {
                std::u16string name;
                // A key name that no path could reach (a backslash or a zero
                // unit in it) was never written by us.
                if (!ParseName(f[i], name) || name.empty() || name.find_first_of(std::u16string(u"\\\0", 2)) != std::u16string::npos)
                    return false;
                current = Child(*current, name, true);
            }
        } else if (f.size() == 4 && f[0] == "V" && current) {
            Value value;
            char* end = nullptr;
            const unsigned long type = strtoul(f[1].c_str(), &end, 10);
            if (*end || type > 0xFFFFFFFFul || !ParseName(f[2], value.name) || !ParseHex(f[3], value.data) ||
                value.name.find(u'\0') != std::u16string::npos)
                return false;
            value.type = static_cast<DWORD>(type);
            Terminate(value.type, value.data);  // as a value set now would be
            if (Value* old = current->FindValue(value.name))
                *old = std::move(value);
            else
                current->values.push_back(std::move(value));
        } else {
            return false;
        }
    }
    return false;
}

void Load(Registry& reg) {
    const std::string path = FilePath(reg.root);
    std::vector<BYTE> bytes;
    if (PlatReadHostFile(path, kMostRegistryBytes, bytes)) {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        if (Parse(in, reg.hives)) return;
    } else if (errno == ENOENT) {
        return;  // none saved yet
    }
    // Damaged, or no file to read (a pipe or a device in its place).
    for (auto& hive : reg.hives) hive = std::make_shared<Key>();
    const std::string aside = path + ".damaged";
    // Said on standard error too, as a person should learn it.
    if (rename(path.c_str(), aside.c_str()) == 0) {
        Warn("the registry file is damaged; starting empty, the file is kept as " + aside);
        std::fprintf(stderr, "kvthost: .registry is refused (damaged); the registry starts empty, the file is kept "
                             "as .registry.damaged\n");
    } else {
        reg.canSave = false;
        Warn("the registry file is damaged and cannot be put aside; changes are kept in memory only");
        std::fprintf(stderr, "kvthost: .registry is refused (damaged) and cannot be put aside; the registry starts "
                             "empty and its changes are lost when the unit is switched off\n");
    }
}

bool Write(Registry& reg);

// The registry of the current root, loaded when first used or when the root
// has changed (which drops every open key handle).
Registry& Current() {
    const std::string root = PlatGetRoot();
    if (!g_registry.loaded || g_registry.root != root) {
        if (g_registry.loaded && g_registry.dirty && g_heldSaves > 0) Write(g_registry);  // a batch's changes
        g_registry = Registry{};
        ++g_generation;
        g_registry.loaded = true;
        g_registry.root = root;
        for (auto& hive : g_registry.hives) hive = std::make_shared<Key>();
        Load(g_registry);
    }
    return g_registry;
}

// Writes the registry to its file now.
bool Write(Registry& reg) {
    reg.dirty = true;
    if (!reg.canSave) return false;
    const std::string path = FilePath(reg.root);
    std::ostringstream out;
    out << "KVTREG 1\n";
    for (size_t h = 0; h < kHiveCount; ++h) WriteKey(out, kHiveNames[h], *reg.hives[h]);
    out << "END\n";
    if (!platint::ReplaceHostFile(path, out.str())) {
        Warn("cannot replace " + path + "; changes are kept in memory and saved with the next change");
        return false;
    }
    reg.dirty = false;
    return true;
}

// Saves a change: at once, or in a batch at its end.
bool Save(Registry& reg) {
    ++g_generation;
    reg.dirty = true;
    return g_heldSaves > 0 || Write(reg);
}

// --- keys and handles ---------------------------------------------------

int HiveIndex(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return 0;
    if (key == HKEY_CURRENT_USER) return 1;
    if (key == HKEY_LOCAL_MACHINE) return 2;
    return -1;
}

// The key behind a handle; sets error when there is none.
std::shared_ptr<Key> KeyOf(Registry& reg, HKEY handle, LONG& error) {
    std::shared_ptr<Key> key;
    const int hive = HiveIndex(handle);
    if (hive >= 0) {
        key = reg.hives[hive];
    } else {
        auto it = reg.handles.find(reinterpret_cast<uintptr_t>(handle));
        if (it != reg.handles.end()) key = it->second;
    }
    error = !key ? ERROR_INVALID_HANDLE : key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
    return error == ERROR_SUCCESS ? key : nullptr;
}

HKEY NewHandle(Registry& reg, std::shared_ptr<Key> key) {
    const uintptr_t number = g_nextHandle++;
    reg.handles[number] = std::move(key);
    return reinterpret_cast<HKEY>(number);
}

std::vector<std::u16string> SplitPath(LPCWSTR subKey) {
    std::vector<std::u16string> parts;
    std::u16string part;
    for (const WCHAR* p = subKey; p && *p; ++p) {
        if (*p != u'\\') {
            part += *p;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

void MarkDeleted(Key& key) {
    key.deleted = true;
    for (auto& entry : key.subkeys) MarkDeleted(*entry.second);
}

// Copies a name into a caller's buffer of *cch units (terminator included);
// too small: ERROR_MORE_DATA and *cch = the units needed.
LONG CopyName(const std::u16string& name, LPWSTR buf, LPDWORD cch) {
    if (!buf || !cch) return ERROR_INVALID_PARAMETER;
    if (*cch <= name.size()) {
        *cch = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    name.copy(buf, name.size());
    buf[name.size()] = 0;
    *cch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Hands out a value's type and data by the usual rules: no buffer asks for
// the size; a buffer too small gets ERROR_MORE_DATA and the size needed.
LONG CopyData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD cbData) {
    if (data && !cbData) return ERROR_INVALID_PARAMETER;
    if (type) *type = value.type;
    if (!cbData) return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(value.data.size());
    if (data && *cbData < size) {
        *cbData = size;
        return ERROR_MORE_DATA;
    }
    if (data) std::copy(value.data.begin(), value.data.end(), data);
    *cbData = size;
    return ERROR_SUCCESS;
}


}  // namespace

namespace platint {
void ResetRegistry() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_registry = Registry{};
    ++g_generation;
}

uint64_t RegistryGeneration() {
    std::lock_guard<std::mutex> lock(g_mutex);
    Current();
    return g_generation;
}
}  // namespace platint

PLAT_API LONG RegOpenKeyExW(HKEY handle, LPCWSTR subKey, DWORD, DWORD, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    std::shared_ptr<Key> key = KeyOf(reg, handle, error);
    if (!key) return error;
    for (const std::u16string& part : SplitPath(subKey)) {
        key = Child(*key, part, false);
        if (!key) return ERROR_FILE_NOT_FOUND;
    }
    *result = NewHandle(reg, key);
    return ERROR_SUCCESS;
}

PLAT_API LONG RegCreateKeyExW(HKEY handle, LPCWSTR subKey, DWORD, LPWSTR, DWORD, DWORD, LPVOID, HKEY* result,
                              LPDWORD disposition) {
    if (!result || !subKey) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    std::shared_ptr<Key> key = KeyOf(reg, handle, error);
    if (!key) return error;
    bool created = false;
    for (const std::u16string& part : SplitPath(subKey)) {
        std::shared_ptr<Key> child = Child(*key, part, false);
        if (!child) {
            child = Child(*key, part, true);
            created = true;
        }
        key = child;
    }
    if (created) Save(reg);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(reg, key);
    return ERROR_SUCCESS;
}

PLAT_API LONG RegQueryValueExW(HKEY handle, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cbData) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    std::shared_ptr<Key> key = KeyOf(Current(), handle, error);
    if (!key) return error;
    const Value* value = key->FindValue(name ? name : u"");
    return value ? CopyData(*value, type, data, cbData) : ERROR_FILE_NOT_FOUND;
}

PLAT_API LONG RegSetValueExW(HKEY handle, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
    Value value;
    value.name = name ? name : u"";
    value.type = type;
    if (LONG error = StoredData(type, data, cbData, value.data)) return error;
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    std::shared_ptr<Key> key = KeyOf(reg, handle, error);
    if (!key) return error;
    if (Value* old = key->FindValue(value.name)) {
        if (old->type == value.type && old->data == value.data) return ERROR_SUCCESS;  // nothing to write
        old->type = value.type;
        old->data = std::move(value.data);
    } else {
        key->values.push_back(std::move(value));
    }
    Save(reg);
    return ERROR_SUCCESS;
}

PLAT_API LONG RegEnumKeyExW(HKEY handle, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD, LPWSTR cls,
                            LPDWORD cchClass, FILETIME* lastWrite) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    std::shared_ptr<Key> key = KeyOf(Current(), handle, error);
    if (!key) return error;
    if (index >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = key->subkeys.begin();
    std::advance(it, index);
    if (LONG result = CopyName(it->second->name, name, cchName)) return result;
    if (cls && cchClass && *cchClass) cls[0] = 0;
    if (cchClass) *cchClass = 0;
    if (lastWrite) *lastWrite = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

PLAT_API LONG RegEnumValueW(HKEY handle, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD, LPDWORD type,
                            LPBYTE data, LPDWORD cbData) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LONG error;
    std::shared_ptr<Key> key = KeyOf(Current(), handle, error);
    if (!key) return error;
    if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = key->values[index];
    if (LONG result = CopyName(value.name, name, cchName)) return result;
    return CopyData(value, type, data, cbData);
}

PLAT_API LONG RegDeleteValueW(HKEY handle, LPCWSTR name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    std::shared_ptr<Key> key = KeyOf(reg, handle, error);
    if (!key) return error;
    const Value* value = key->FindValue(name ? name : u"");
    if (!value) return ERROR_FILE_NOT_FOUND;
    key->values.erase(key->values.begin() + (value - key->values.data()));
    Save(reg);
    return ERROR_SUCCESS;
}

PLAT_API LONG RegDeleteKeyW(HKEY handle, LPCWSTR subKey) {
    const std::vector<std::u16string> parts = SplitPath(subKey);
    if (parts.empty()) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    std::shared_ptr<Key> parent = KeyOf(reg, handle, error);
    if (!parent) return error;
    for (size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = Child(*parent, parts[i], false);
    if (!parent) return ERROR_FILE_NOT_FOUND;
    auto it = parent->subkeys.find(platint::FoldName(parts.back()));
    if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    MarkDeleted(*it->second);
    parent->subkeys.erase(it);
    Save(reg);
    return ERROR_SUCCESS;
}

PLAT_API void PlatHoldRegistrySaves(bool hold) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_heldSaves += hold ? 1 : -1;
    if (g_heldSaves > 0) return;
    g_heldSaves = 0;
    if (g_registry.loaded && g_registry.dirty) Write(g_registry);
}

// Saves any change that could not be saved before; fails when it still cannot.
PLAT_API LONG RegFlushKey(HKEY handle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Registry& reg = Current();
    LONG error;
    if (!KeyOf(reg, handle, error)) return error;
    return !reg.dirty || Write(reg) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

PLAT_API LONG RegCloseKey(HKEY handle) {
    if (HiveIndex(handle) >= 0) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_registry.handles.erase(reinterpret_cast<uintptr_t>(handle)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
