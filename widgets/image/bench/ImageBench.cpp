// The image controls drawing full-page images into an 800 x 480 back buffer
// as the page framework does, against the memcpy floor and a plain frame
// copy measured in the same run.
#include "BenchSkin.h"
#include "KVTCtrlExInterface.h"
#include "KVTFreqValue.h"
#include "KVTImageList.h"
#include "KVTPicture.h"
#include "KVTStretchImage.h"

namespace {

using kvtbench::kHeight;
using kvtbench::kWidth;

class Scene {
public:
    Scene() : m_bench(kvtbench::SkinBench::Get()) { m_bench.Install(IMAGE_BENCH_SKIN_FILE); }

    // A control of class T over the whole page with image nId of the package.
    template <class T>
    plat::ComPtr<T> Make(int nId) {
        T* p = new T;
        p->AddRef();
        RECT rc = {0, 0, kWidth, kHeight};
        p->Create(reinterpret_cast<HWND>(1), 1, &rc);
        p->LoadImage(u"\\ImageBench.KSkin", 1, nId);
        return plat::ComPtr<T>::Adopt(p);
    }
    // Image nId of the package, as a page loads it.
    plat::ComPtr<IKVTImage> Image(int nId) {
        plat::ComPtr<IKVTImage> p;
        m_bench.Manager()->LoadImage(u"\\ImageBench.KSkin", nId, p.Put());
        return p;
    }
    void Draw(IKVTCtrlEvent* pCtrl) { m_bench.Draw(pCtrl); }

private:
    kvtbench::SkinBench& m_bench;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// range(0): 1 draws from the resized copy, 0 stretches at every drawing.
void BM_StretchImage(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTStretchImage>(1);
    pCtrl->BaseMsgEx(STRETCHCMD_MODE, 1, static_cast<LPARAM>(state.range(0)));
    scene.Draw(pCtrl.Get());  // the copy made before timing
    kvtbench::TimeEach(state, [&] { scene.Draw(pCtrl.Get()); });
}
BENCHMARK(BM_StretchImage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PictureScaledDown(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTPicture>(2);
    kvtbench::TimeEach(state, [&] { scene.Draw(pCtrl.Get()); });
}
BENCHMARK(BM_PictureScaledDown)->Unit(benchmark::kMicrosecond);

// The same image handed over by a page: squeezed anew at every drawing.
void BM_PictureHandedScaledDown(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTPicture>(2);
    plat::ComPtr<IKVTImage> pImage = scene.Image(2);
    pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0);
    kvtbench::TimeEach(state, [&] { scene.Draw(pCtrl.Get()); });
}
BENCHMARK(BM_PictureHandedScaledDown)->Unit(benchmark::kMicrosecond);

// 16 full-height bars of a spectrum over the whole page, written into the
// 16-bit back buffer.
void BM_SpectrumBars(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTFreqValue>(1);
    const std::vector<int> levels(16, 250);
    pCtrl->BaseMsgEx(FREQCMD_LEVELS, reinterpret_cast<WPARAM>(levels.data()), 16);
    for (auto _ : state) {
        scene.Draw(pCtrl.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumBars)->Unit(benchmark::kMicrosecond);

// A full-page image list redrawn: the page background and eight rows of 60
// pixels with their texts, one selected.
void BM_ImageListRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTImageListEx>(1);
    pCtrl->LoadImage(u"\\ImageBench.KSkin", 3, 1, 3, 4);
    for (int i = 0; i < 20; ++i) pCtrl->BaseMsgEx(ILSTCMD_ADDITEM, reinterpret_cast<WPARAM>(u"A row of the list"), 0);
    pCtrl->BaseMsgEx(ILSTCMD_SETSEL, 2, 0);
    for (auto _ : state) {
        scene.Draw(pCtrl.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ImageListRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
