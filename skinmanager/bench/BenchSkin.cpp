/*
 * Sets up the one skin manager and the two equal surfaces of a run, and times a plain blit between
 * them. The first call of Get does the whole set-up, so a benchmark has to fetch the object before
 * its timed loop, as BM_FrameCopy does. Failed steps go to Fail, which prints the reason and
 * aborts, so no figures come from a half-made set-up.
 */
#include "BenchSkin.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Platform.h"
#include "plat/Testing.h"

namespace kvtbench {

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what);
    std::abort();
}

void BM_FrameCopy(benchmark::State& state) {
    SkinBench& bench = SkinBench::Get();
    TimeEach(state, [&] { bench.CopyFrame(); });
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

Surface::Surface(IKSkinMager* manager, int width, int height) {
    HBITMAP bitmap = nullptr;
    if (FAILED(manager->CreateDIBImage(width, height, &bitmap, image.Put(), &bits)) ||
        FAILED(image->GetBits(&bits, desc)))
        Fail("no surface");
    // The context borrows the bitmap, so it is made only once both calls above have succeeded.
    memory.emplace(bitmap);
    dc = memory->Get();
}

SkinBench& SkinBench::Get() {
    static SkinBench bench;
    return bench;
}

SkinBench::SkinBench() {
    PlatBeginTest();
    PlatSetModuleDir(KVT_MODULE_DIR);
    HMODULE module = LoadLibraryW(KSKINMANGER_DLL);  // kept for the whole run
    auto reg = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddress(module, "DllRegisterServer"));
    CLSID clsid;
    if (!reg || FAILED(reg()) || FAILED(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, m_manager.PutVoid())))
        Fail("no skin manager");
    m_background.emplace(m_manager.Get(), kWidth, kHeight);
    m_back.emplace(m_manager.Get(), kWidth, kHeight);
}

SkinBench::~SkinBench() {
    // Members would be destroyed only after this body, too late for PlatEndTest, so they are let
    // go by hand in reverse order of making.
    m_back.reset();
    m_background.reset();
    m_manager.Reset();
    PlatEndTest();
}

void SkinBench::Install(const std::string& hostPath) {
    std::error_code error;
    const std::filesystem::path from(hostPath);
    std::filesystem::copy_file(from, std::filesystem::path(PlatGetRoot()) / from.filename(),
                               std::filesystem::copy_options::overwrite_existing, error);
    // The error_code overload does not throw, so a failed copy is noticed only here.
    if (error) Fail(hostPath.c_str());
}

void SkinBench::CopyFrame() { BitBlt(m_back->dc, 0, 0, kWidth, kHeight, m_background->dc, 0, 0, SRCCOPY); }

}  // namespace kvtbench
