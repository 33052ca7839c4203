// The system version probe "VersionProbe.dll": an outside library that the
// navigation and system information page loads by name and whose one entry
// point it looks up by name (it may be missing). The version text is the
// page's own string, a std::u16string (the element type of KVTTextList).
#pragma once

#include <string>

#include "Platform.h"

#define KVT_VERSIONPROBE_DLL u"VersionProbe.dll"

extern "C" {

// Rewrites the system version text the page is about to show; the page
// shows what the string holds afterwards.
typedef void (*PFN_ShowVersion)(std::u16string& strVersion);

void ShowVersion(std::u16string& strVersion);

}  // extern "C"
