// The simulated devices the host runs its pages on, each registered by its
// parser's class id. Page tests bind doubles instead.
#pragma once

void RegisterHostDevices();
