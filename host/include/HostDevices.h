// The simulated devices the host runs its pages on, each registered by its
// parser's class id. Page tests bind doubles instead. Also writes what the
// unit's registry holds when absent: the card's folder, "StorageCard"; and
// opens the simulated dialer program.
#pragma once

#include <functional>
#include <string>

#include "Platform.h"

void RegisterHostDevices();

// The simulated dialer program: its hidden window "KvtDialer", opened once,
// logs each reload notice of the 3G network page (the key names of
// "RasInfo.ini", never their values).
void OpenDialerProgram();

// Told each key a simulated device gets (a page's key to its parser), with
// the device's name ("audio", "disc") and whether the device answered it
// (set a field or sent an item); none: only the device acts on it. The host
// answers some as the unit does: an EQ key with the sound settings.
void SetDeviceKeyListener(std::function<void(const char* device, UINT uKey, bool answered)> listener);
void TellDeviceKey(const char* device, UINT uKey, bool answered);

// A tone of the call the hands-free module holds (a digit, '*' or '#'),
// sent as the module sends it: only in a call going on; false without one.
bool SendCallTone(char16_t tone);
// A call the hands-free module places to the number, as a list's CALL does:
// only with a phone connected and no call held; false when none is placed.
bool DialNumber(const std::u16string& number);

// Told each field a simulated device sets, by the device's name, with its
// value ("mcuupdate", "ask", 1): the host answers a device's report as the
// unit does, the microcontroller asking for its update with its update page.
void SetDeviceReportListener(std::function<void(const char* device, const char* field, long long value)> listener);
void TellDeviceReport(const char* device, const char* field, long long value);

// The storage card taken out of its slot (in: put back), as a person pulls it
// out: its folder (the storage manager's, "\StorageCard") leaves the unit for
// the root's ".card-out" until it is put back, and the media player's device
// reports what it now finds (no medium). A card out already, or in already,
// stays so. False, with why, when the unit names no card folder or the folder
// cannot be moved (another stands where the card goes back).
bool SetCardIn(bool in, std::string& why);
