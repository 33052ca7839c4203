// Composing a page frame the way the page framework does: the background
// copied into the back buffer, 40 keyed images drawn with transparency and
// 20 lines of antialiased text. The floor is the plain copy alone.
//   skinmanager_bench [--shot=<file.png>]  also writes one composed frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KVTSkinManager.h"
#include "Platform.h"
#include "plat/Testing.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kImages = 40;
constexpr int kLines = 20;

// A 16-bit surface with its context, made by the skin manager.
struct Surface {
    plat::ComPtr<IKVTImage> image;
    std::optional<plat::MemoryDc> memory;  // let go before the image that owns the bitmap
    HDC dc = nullptr;

    Surface(IKSkinMager* manager, int width, int height) {
        HBITMAP bitmap = nullptr;
        void* bits;
        manager->CreateDIBImage(width, height, &bitmap, image.Put(), &bits);
        memory.emplace(bitmap);
        dc = memory->Get();
    }
    void Fill(RECT rc, COLORREF colour) { plat::FillSolid(dc, rc, colour); }
};

class Scene {
public:
    Scene() {
        PlatSetModuleDir(KVT_MODULE_DIR);
        m_module = LoadLibraryW(KSKINMANGER_DLL);
        auto get = reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(m_module, "DllGetClassObject"));
        plat::ComPtr<IClassFactory> factory;
        if (!get || FAILED(get(CLSID_KSkinManger, IID_IClassFactory, factory.PutVoid())) ||
            FAILED(factory->CreateInstance(nullptr, IID_IKSkinMager, manager.PutVoid())))
            std::abort();
        background = std::make_unique<Surface>(manager.Get(), kWidth, kHeight);
        back = std::make_unique<Surface>(manager.Get(), kWidth, kHeight);
        for (int y = 0; y < kHeight; y += 16)
            background->Fill({0, y, kWidth, y + 16}, RGB(20, 30 + y / 4, 60 + y / 8));
        for (int i = 0; i < kImages; ++i) {
            Surface icon(manager.Get(), 100, 60);  // starts as the key colour
            icon.Fill({8, 6, 92, 54}, RGB(40 + i * 5, 120, 200 - i * 4));
            icon.Fill({30, 16, 70, 44}, RGB(255, 255, 255));
            icons.push_back(icon.image);
        }
        LOGFONTW lf{};
        lf.lfHeight = 20;
        lf.lfWeight = FW_NORMAL;
        std::memcpy(lf.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
        font = CreateFontIndirectW(&lf);
        SelectObject(back->dc, font);
        SetBkMode(back->dc, TRANSPARENT);
        SetTextColor(back->dc, RGB(255, 255, 255));
    }
    ~Scene() {
        SelectObject(back->dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }

    void CopyFrame() { BitBlt(back->dc, 0, 0, kWidth, kHeight, background->dc, 0, 0, SRCCOPY); }

    void Compose() {
        CopyFrame();
        for (int i = 0; i < kImages; ++i) {
            RECT dst{(i % 8) * 100, (i / 8) * 60 + 90, (i % 8) * 100 + 100, (i / 8) * 60 + 150};
            icons[i]->Draw(&dst, back->image.Get(), nullptr, KVT_ROP_TRANSPARENT);
        }
        for (int i = 0; i < kLines; ++i) {
            RECT rc{10 + (i % 2) * 400, (i / 2) * 24 + 96, 390 + (i % 2) * 400, (i / 2) * 24 + 120};
            DrawTextW(back->dc, u"Track 07 - Highway Song (Live)", -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }

    plat::ComPtr<IKSkinMager> manager;
    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> back;
    std::vector<plat::ComPtr<IKVTImage>> icons;
    HFONT font = nullptr;

private:
    HMODULE m_module = nullptr;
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

void BM_ComposeFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.Compose();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::string shot;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shot=", 7) == 0)
            shot = argv[i] + 7;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    if (!shot.empty()) {
        TheScene().Compose();
        HBITMAP bitmap;
        TheScene().back->image->GetBitmap(&bitmap);
        PlatSavePng(bitmap, shot);
    }
    benchmark::Shutdown();
    return 0;
}
