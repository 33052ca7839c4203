// The image controls drawing full-page images into an 800 x 480 back buffer
// as the page framework does. The floor is one plain frame copy (memcpy).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KVTCtrlExInterface.h"
#include "KVTPicture.h"
#include "KVTStretchImage.h"
#include "plat/Testing.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

class Scene {
public:
    Scene() {
        PlatSetModuleDir(KVT_MODULE_DIR);
        std::string root = (std::filesystem::temp_directory_path() / "kvt-imagebench-XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        m_root = root;
        PlatSetRoot(root);
        std::filesystem::copy_file(IMAGE_BENCH_SKIN_FILE, root + "/ImageBench.KSkin");

        HMODULE module = LoadLibraryW(KSKINMANGER_DLL);
        auto get = reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(module, "DllGetClassObject"));
        plat::ComPtr<IClassFactory> factory;
        if (!get || FAILED(get(CLSID_KSkinManger, IID_IClassFactory, factory.PutVoid())) ||
            FAILED(factory->CreateInstance(nullptr, IID_IKSkinMager, m_manager.PutVoid())))
            std::abort();
        HBITMAP bitmap = nullptr;
        if (FAILED(m_manager->CreateDIBImage(kWidth, kHeight, &bitmap, m_target.Put(), &m_bits))) std::abort();
        m_target->GetBits(&m_bits, m_desc);
        m_dc.emplace(bitmap, plat::MemoryDc::kTakeBitmap);
        m_frame.resize(static_cast<size_t>(m_desc[2]) * kHeight);
    }
    ~Scene() {
        m_dc.reset();
        m_target.Reset();
        m_manager.Reset();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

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
        m_manager->LoadImage(u"\\ImageBench.KSkin", nId, p.Put());
        return p;
    }
    void Draw(IKVTCtrlEvent* pCtrl) { pCtrl->Draw(m_dc->Get(), m_target.Get(), m_bits, m_desc, {0, 0, kWidth, kHeight}); }
    void CopyFrame() { std::memcpy(m_bits, m_frame.data(), m_frame.size()); }

private:
    std::string m_root;
    plat::ComPtr<IKSkinMager> m_manager;
    plat::ComPtr<IKVTImage> m_target;
    void* m_bits = nullptr;
    DWORD m_desc[4] = {};
    std::optional<plat::MemoryDc> m_dc;
    std::vector<BYTE> m_frame;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_FrameCopy(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.CopyFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

// range(0): 1 draws from the resized copy, 0 stretches at every drawing.
void BM_StretchImage(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTStretchImage>(1);
    pCtrl->BaseMsgEx(STRETCHCMD_MODE, 1, static_cast<LPARAM>(state.range(0)));
    scene.Draw(pCtrl.Get());  // the copy made before timing
    for (auto _ : state) {
        scene.Draw(pCtrl.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchImage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PictureScaledDown(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTPicture>(2);
    for (auto _ : state) {
        scene.Draw(pCtrl.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PictureScaledDown)->Unit(benchmark::kMicrosecond);

// The same image handed over by a page: squeezed anew at every drawing.
void BM_PictureHandedScaledDown(benchmark::State& state) {
    Scene& scene = TheScene();
    auto pCtrl = scene.Make<CKVTPicture>(2);
    plat::ComPtr<IKVTImage> pImage = scene.Image(2);
    pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0);
    for (auto _ : state) {
        scene.Draw(pCtrl.Get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PictureHandedScaledDown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
