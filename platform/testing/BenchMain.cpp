/*
 * Static RunTimeBenchmarks objects queue their callbacks in one list. main keeps the --shot= path
 * for SaveShot, hands Google Benchmark the other arguments, then runs the callbacks before the
 * chosen benchmarks. An unrecognized flag ends it with 1 first.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/Gdi.h"

namespace {

std::string g_shot;

// A function-local static exists from its first use, whichever file's statics are constructed
// first.
std::vector<void (*)()>& Registrations() {
    static std::vector<void (*)()> registrations;
    return registrations;
}

}  // namespace

kvtbench::RunTimeBenchmarks::RunTimeBenchmarks(void (*registerThem)()) { Registrations().push_back(registerThem); }

void kvtbench::SaveShot(HBITMAP bitmap) {
    if (!g_shot.empty()) PlatSavePng(bitmap, g_shot);
}

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shot=", 7) == 0)
            g_shot = argv[i] + 7;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    for (void (*registerThem)() : Registrations()) registerThem();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
