// The flash folder, where the pages keep their own files: "\KVTFlash" when
// that folder's attributes can be read, else "\NANDFlash". Per-unit state
// files lie in its "$KVT$" folder.
#pragma once

#include "KVTString.h"

// "\KVTFlash" or "\NANDFlash".
CKVTString FlashFolder();
// A file at the flash root: "\KVTFlash\Logo.cfg".
CKVTString FlashRootFile(const WCHAR* name);
// A file in the flash folder's "$KVT$": "\KVTFlash\$KVT$\Buttons.cfg".
CKVTString FlashStateFile(const WCHAR* name);
