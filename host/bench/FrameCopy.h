// One 16-bit 800 x 480 BitBlt between two memory bitmaps: the plain frame
// copy the host's benchmarks are also stated in.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "KVTPage.h"
#include "plat/Gdi.h"

class FrameCopy {
public:
    FrameCopy()
        : m_from(PlatCreateDib16(KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, &m_bits), plat::MemoryDc::kTakeBitmap),
          m_to(PlatCreateDib16(KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, &m_bits), plat::MemoryDc::kTakeBitmap) {}
    void Copy() { BitBlt(m_to.Get(), 0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, m_from.Get(), 0, 0, SRCCOPY); }
    // Nanoseconds of one copy, over a few.
    double Ns() {
        const int copies = 4;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i) Copy();
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / copies;
    }

private:
    void* m_bits = nullptr;
    plat::MemoryDc m_from, m_to;
};
