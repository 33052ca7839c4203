// What the drawing benchmarks share, linked beside the memcpy floor: the skin
// manager bound once per run the way the control libraries bind it (its
// module registered, the manager made by program id) on a fresh unit root
// holding the run's skin packages; an 800 x 480 back buffer and a background
// frame made by it; and BM_FrameCopy, the plain frame copy (the background
// blitted into the back buffer) that figures are also given in.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "KVTSkinManager.h"

namespace kvtbench {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// A 16-bit surface made by the skin manager: its image, a context with its
// bitmap selected, its pixel memory and description.
struct Surface {
    Surface(IKSkinMager* manager, int width, int height);
    void Fill(RECT rc, COLORREF colour) { plat::FillSolid(dc, rc, colour); }

    plat::ComPtr<IKVTImage> image;
    std::optional<plat::MemoryDc> memory;  // let go before the image that owns the bitmap
    HDC dc = nullptr;
    void* bits = nullptr;
    DWORD desc[4] = {};
};

class SkinBench {
public:
    // The one of the run, made at its first use; a step that fails ends the run.
    static SkinBench& Get();

    // Copies a skin package (a host path) onto the unit root under its file name.
    void Install(const std::string& hostPath);
    IKSkinMager* Manager() const { return m_manager.Get(); }
    Surface& Back() { return *m_back; }
    Surface& Background() { return *m_background; }
    // The background into the back buffer.
    void CopyFrame();
    // A control drawn over the whole back buffer, as the page framework asks.
    template <class Ctrl>
    void Draw(Ctrl* pCtrl) {
        pCtrl->Draw(m_back->dc, m_back->image.Get(), m_back->bits, m_back->desc, {0, 0, kWidth, kHeight});
    }

private:
    SkinBench();
    ~SkinBench();

    plat::ComPtr<IKSkinMager> m_manager;
    std::optional<Surface> m_background;
    std::optional<Surface> m_back;
};

// Times f at every iteration, with what it wrote made visible.
template <class F>
void TimeEach(benchmark::State& state, F&& f) {
    for (auto _ : state) {
        f();
        benchmark::ClobberMemory();
    }
}

}  // namespace kvtbench
