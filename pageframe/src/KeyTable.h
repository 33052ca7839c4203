// The key bindings of controls: one table per page id, shared by every page
// object with that id (a plug-in's root page and its sub pages).
#pragma once

#include "Platform.h"

namespace kvtframe {

// Key 0 removes the binding.
void SetCtrlKey(UINT pageId, UINT ctrlId, UINT keyId, bool comm);
// The bound key (0: none) and its comm flag (false when none).
UINT GetCtrlKey(UINT pageId, UINT ctrlId, bool& comm);
void ClearCtrlKeys();

}  // namespace kvtframe
