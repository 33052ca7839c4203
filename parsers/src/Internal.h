// Shared between the parser library's files.
#pragma once

namespace kvtparsersint {

// Forgets the simulated devices and the work posted to the user-interface
// thread (called when every parser double is unregistered).
void ForgetSimDevices();

}  // namespace kvtparsersint
