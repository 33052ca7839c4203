// The simulated devices the host runs its pages on, each registered by its
// parser's class id. Page tests bind doubles instead. Also writes what the
// unit's registry holds when absent: the card's folder, "StorageCard"; and
// opens the simulated dialer program.
#pragma once

void RegisterHostDevices();

// The simulated dialer program: its hidden window "KvtDialer", opened once,
// logs each reload notice of the 3G network page (the key names of
// "RasInfo.ini", never their values).
void OpenDialerProgram();
