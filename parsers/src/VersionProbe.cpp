// The host's stand-in for the system version probe "VersionProbe.dll"
// (KVTVersionProbe.h): the version text becomes a fixed one. Built with
// VERSIONPROBE_NO_SHOWVERSION it lacks the entry point (a test variant).
#include "KVTVersionProbe.h"

#ifndef VERSIONPROBE_NO_SHOWVERSION
KVT_EXPORT void ShowVersion(std::u16string& strVersion) { strVersion = u"KVT-HU 6.0.2 (2026-11-30)"; }
#endif
