// The one main of every benchmark program (kvt_benchfloor): Google
// Benchmark's run with its flags, and
//   <program> --shot=<file.png>
// with which a benchmark that draws also writes what it drew.
#pragma once

#include <vector>

#include "plat/Types.h"

namespace kvtbench {

// Writes the bitmap to the file --shot= named; nothing without one.
void SaveShot(HBITMAP bitmap);

// Benchmarks a program learns only as it runs (one for every page of the
// build): a static RunTimeBenchmarks names the function that registers them,
// which main calls once the flags are read, before the benchmarks chosen run.
struct RunTimeBenchmarks {
    explicit RunTimeBenchmarks(void (*registerThem)());
};

}  // namespace kvtbench
