// Whether a unit folder's entries are still those of an earlier look.
#pragma once

#include <cstdint>

#include "plat/Types.h"

// A stamp of a unit folder's entries: the same number while none of them
// comes, goes or is renamed (and the folder and its way stay), so that a
// listing of their names made under it holds; 0 when that cannot be told
// (no such folder, or one that cannot be watched): read it again.
PLAT_API uint64_t PlatFolderStamp(LPCWSTR unitFolder);
