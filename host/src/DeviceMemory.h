// What the unit's devices keep across a restart, as the car's own do: the
// settings a person made (the sound, the picture, the clock's form, the
// steering-wheel keys learned, the radio's station, ...), each device's in a
// file of its own in the unit root's "\SimDevices" folder, "<device>.txt",
// one "field=value" line a setting (docs/formats.md, "What the devices
// keep"). A file is written whole beside the old one, flushed and moved over
// it, each time a kept field changes; it is read back when the devices are
// made. A number is written as the host writes it: digits, a '-' before a
// negative one, no blank, '+', leading zero or "-0". A file that cannot be
// taken (a line that is no "field=value", an unknown field, a value that is
// no such number or out of its range, a file past its size, a link in the
// file's place) is refused whole with one line on standard error: that
// device starts from its defaults, and its file is left as it is until the
// device changes a kept field. A missing file gives the defaults. A
// "\SimDevices" folder that is a link is neither read nor written through
// (one line at the start): nothing is kept. A file that cannot be written (a
// unit root that is read-only) is said once on standard error from the
// devices' restoring on: at once when the root is seen to be so then.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

// Sets every kept field of the registered devices from its file; false when
// a file (or the folder) was refused.
bool RestoreDeviceMemory();

// Writes the device's file anew when the field is one it keeps.
void KeepDeviceField(const char* device, const char* field);

// Whether the unit root lets the settings be kept: the "\SimDevices"
// folder (or, before it is made, the root) is a folder that can be written.
// Looked at without writing anything.
bool SettingsCanBeKept();

// The kept texts of another part of the unit (the processor: "zone",
// "language"), from "\SimDevices\<owner>.txt": none when the file is
// missing; nothing at all when it is refused (said on standard error, as a
// device's).
using KeptTexts = std::map<std::string, std::string>;
std::optional<KeptTexts> ReadKeptTexts(const char* owner);
void WriteKeptTexts(const char* owner, const KeptTexts& texts);
// Whether the texts make a file ReadKeptTexts takes back: each on a line of
// its own and the whole within kMostKeptBytes.
bool FitsKeptFile(const KeptTexts& texts);
// A kept file holds a few short lines: anything larger is no such file.
constexpr size_t kMostKeptBytes = 16 * 1024;
// Says on standard error that the owner's file is refused, and why.
void RefuseKept(const std::string& owner, const std::string& why);
