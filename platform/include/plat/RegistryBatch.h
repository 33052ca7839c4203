// Saves of the registry file (plat/Registry.h) held while a batch lasts
// (counted: batches nest): the changes made in it are kept in memory and the
// file is written once, when the last batch ends. For many changes made at
// once that a crash may lose together (the host's device classes registered
// at its start, unregistered at its end), not for a person's settings.
#pragma once

#include "plat/Types.h"

PLAT_API void PlatHoldRegistrySaves(bool hold);

namespace plat {

class RegistryBatch {
public:
    RegistryBatch() { PlatHoldRegistrySaves(true); }
    ~RegistryBatch() { PlatHoldRegistrySaves(false); }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
};

}  // namespace plat
