#include "KVTHelpers.h"

#include "KVTRect.h"
#include "plat/File.h"

void SetRectXYWH(RECT* rc, int x, int y, int w, int h) {
    if (!rc) return;
    *rc = RECT{x, y, x + w, y + h};
}

int GetAppPath(WCHAR* out, int len, const WCHAR* name) {
    if (!out) return 0;
    WCHAR module[MAX_PATH + 1] = {};
    if (GetModuleFileNameW(nullptr, module, MAX_PATH) == 0) return 0;
    // Clear from the end back to the last backslash; the first character stays
    // even when there is none.
    std::u16string folder(module);
    while (folder.size() > 1 && folder.back() != u'\\') folder.pop_back();
    size_t nameLength = name ? std::char_traits<WCHAR>::length(name) : 0;
    if (len <= 0 || folder.size() + nameLength + 1 > static_cast<size_t>(len)) return 0;
    std::u16string path = folder + (name ? name : u"");
    std::char_traits<WCHAR>::copy(out, path.c_str(), path.size() + 1);
    return static_cast<int>(path.size());
}

std::u16string ProgramFilePath(const WCHAR* name) {
    if (!name || !*name) return std::u16string();
    std::u16string text(name);
    if (text.find_first_of(u"\\/") != std::u16string::npos) return text;
    WCHAR full[MAX_PATH];
    return GetAppPath(full, MAX_PATH, name) == 0 ? std::u16string() : std::u16string(full);
}
