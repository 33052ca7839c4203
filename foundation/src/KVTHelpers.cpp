#include "KVTHelpers.h"

#include <algorithm>
#include <string_view>

#include "KVTRect.h"
#include "plat/File.h"

void SetRectXYWH(RECT* rc, int x, int y, int w, int h) {
    if (!rc) return;
    *rc = RECT{x, y, x + w, y + h};
}

int GetAppPath(WCHAR* out, int len, const WCHAR* name) {
    if (!out) return 0;
    WCHAR module[MAX_PATH + 1];  // terminated by GetModuleFileNameW
    if (GetModuleFileNameW(nullptr, module, MAX_PATH) == 0) return 0;
    // The folder runs to the last backslash; the first character stays even
    // when there is none.
    const std::u16string_view path(module);
    const size_t slash = path.rfind(u'\\');
    const size_t folder = slash == std::u16string_view::npos ? std::min<size_t>(1, path.size()) : slash + 1;
    const size_t nameLength = name ? std::char_traits<WCHAR>::length(name) : 0;
    if (len <= 0 || folder + nameLength + 1 > static_cast<size_t>(len)) return 0;
    std::char_traits<WCHAR>::copy(out, module, folder);
    std::char_traits<WCHAR>::copy(out + folder, name ? name : u"", nameLength);
    out[folder + nameLength] = 0;
    return static_cast<int>(folder + nameLength);
}

namespace {

// The program folder as this thread last found it, in the file check scope
// it was found in (plain data: nothing to destroy when the thread ends,
// whatever became of the module holding it).
struct ProgramFolder {
    uint64_t scope;
    size_t length;
    WCHAR path[MAX_PATH];
};
thread_local ProgramFolder t_programFolder;

}  // namespace

std::u16string ProgramFilePath(const WCHAR* name) {
    if (!name || !*name) return std::u16string();
    for (const WCHAR* p = name; *p; ++p)
        if (*p == u'\\' || *p == u'/') return name;
    const size_t nameLength = std::char_traits<WCHAR>::length(name);
    const uint64_t scope = PlatFileCheckScope();
    ProgramFolder& known = t_programFolder;
    if (scope != 0 && known.scope == scope) {
        if (known.length + nameLength + 1 > MAX_PATH) return std::u16string();
        std::u16string full;
        full.reserve(known.length + nameLength);
        full.append(known.path, known.length).append(name, nameLength);
        return full;
    }
    WCHAR full[MAX_PATH];
    const int length = GetAppPath(full, MAX_PATH, name);
    if (scope != 0 && length > 0) {
        known.scope = scope;
        known.length = static_cast<size_t>(length) - nameLength;
        std::char_traits<WCHAR>::copy(known.path, full, known.length);
    }
    return std::u16string(full, static_cast<size_t>(length));
}
