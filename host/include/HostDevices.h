// The simulated devices the host runs its pages on, each registered by its
// parser's class id. Page tests bind doubles instead. Also writes what the
// unit's registry holds when absent: the card's folder, "StorageCard".
#pragma once

void RegisterHostDevices();
