// The control libraries the framework asks for controls (their
// KVTCreateCtrlEx export), loaded as modules on first use.
#pragma once

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"

namespace kvtframe {

void SetCtrlLibraryNames(const std::vector<std::u16string>& names);
// A new control of the class from the first library that makes it; null
// (said in the debug output) when none does.
plat::ComPtr<IKVTCtrlBase> MakeCtrl(REFCLSID clsid);
// Unloads the libraries; every control must be gone before.
void UnloadCtrlLibraries();

}  // namespace kvtframe
