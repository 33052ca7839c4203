// The floor every benchmark is measured against: one memcpy of an 800 x 480
// frame of 16-bit pixels. Linked into each benchmark binary, so every figure
// can be stated as a multiple of it measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void BM_MemcpyFloor(benchmark::State& state) {
    const size_t bytes = size_t{800} * 480 * sizeof(uint16_t);
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
