// The simulated devices the host runs its pages on, each registered by its
// parser's class id. Page tests bind doubles instead. Also writes what the
// unit's registry holds when absent: the card's folder, "StorageCard"; and
// opens the simulated dialer program.
#pragma once

#include <functional>

#include "Platform.h"

void RegisterHostDevices();

// The simulated dialer program: its hidden window "KvtDialer", opened once,
// logs each reload notice of the 3G network page (the key names of
// "RasInfo.ini", never their values).
void OpenDialerProgram();

// Told each key a simulated device gets (a page's key to its parser), with
// the device's name ("audio", "disc"); none: only the device acts on it. The
// host answers some as the unit does: an EQ key with the sound settings.
void SetDeviceKeyListener(std::function<void(const char* device, UINT uKey)> listener);
void TellDeviceKey(const char* device, UINT uKey);
