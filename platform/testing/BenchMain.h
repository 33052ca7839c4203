// The one main of every benchmark program (kvt_benchfloor): Google
// Benchmark's run with its flags, and
//   <program> --shot=<file.png>
// with which a benchmark that draws also writes what it drew.
#pragma once

#include "plat/Types.h"

namespace kvtbench {

// Writes the bitmap to the file --shot= named; nothing without one.
void SaveShot(HBITMAP bitmap);

}  // namespace kvtbench
