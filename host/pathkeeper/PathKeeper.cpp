// The path keeper "PathKeeper.dll" as the host runs it (framework/KVTPathKeeper.h):
// the registry key of the pages' own values and the flash folder the boot
// logo's folder lies in. Built without GetPath (PATHKEEPER_NO_GETPATH) it is
// the tests' library that lacks the entry point.
#include <algorithm>
#include <string>

#include "KVTPathKeeper.h"

#ifndef PATHKEEPER_NO_GETPATH
KVT_EXPORT void GetPath(LPWSTR lpszPath, int nMode) {
    if (!lpszPath) return;
    const char16_t* path = nullptr;
    if (nMode == PATHKEEPER_SETTINGSKEY) path = u"Software\\TXRSoftware";
    if (nMode == PATHKEEPER_LOGOFOLDER) path = u"\\KVTFlash\\$KVT$";
    if (!path) return;  // another kind: the caller's default stays
    const std::u16string text = path;
    std::copy(text.begin(), text.end(), lpszPath);
    lpszPath[text.size()] = 0;
}
#endif
