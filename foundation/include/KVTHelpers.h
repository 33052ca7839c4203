// Helpers for files of the running program's folder.
#pragma once

#include <string>

#include "plat/Types.h"

// Writes the folder of the running program (the host, not the plug-in: its
// full module name up to and including the last backslash) followed by name
// (when not null) into out, and returns the length written. Returns 0 and
// leaves out unchanged when out is null or the folder, the name and the
// terminator do not all fit into len characters.
int GetAppPath(WCHAR* out, int len, const WCHAR* name);

// The unit path of a file the program reads by name (layouts, language files,
// skin packages): a name without a folder lies in the program folder
// (GetAppPath, MAX_PATH characters); a name with a folder stays as given.
// Empty for a null or empty name and for a path that does not fit. In a file
// check scope (plat/File.h) a thread looks at the program folder once.
std::u16string ProgramFilePath(const WCHAR* name);
