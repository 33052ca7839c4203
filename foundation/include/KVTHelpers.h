// Helpers for files of the running program's folder.
#pragma once

#include "plat/Types.h"

// Writes the folder of the running program (the host, not the plug-in: its
// full module name up to and including the last backslash) followed by name
// (when not null) into out, and returns the length written. Returns 0 and
// leaves out unchanged when out is null or the folder, the name and the
// terminator do not all fit into len characters.
int GetAppPath(WCHAR* out, int len, const WCHAR* name);
