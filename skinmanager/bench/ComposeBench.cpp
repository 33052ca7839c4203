// Composing a page frame the way the page framework does: the background
// copied into the back buffer, 40 keyed images drawn with transparency and
// 20 lines of antialiased text. The floor is the plain copy alone.
//   skinmanager_bench [--shot=<file.png>]  also writes one composed frame.
#include <cstring>
#include <vector>

#include "BenchMain.h"
#include "BenchSkin.h"
#include "Platform.h"

namespace {

using kvtbench::kHeight;
using kvtbench::kWidth;
constexpr int kImages = 40;
constexpr int kLines = 20;

class Scene {
public:
    Scene() : m_bench(kvtbench::SkinBench::Get()) {
        for (int y = 0; y < kHeight; y += 16)
            m_bench.Background().Fill({0, y, kWidth, y + 16}, RGB(20, 30 + y / 4, 60 + y / 8));
        for (int i = 0; i < kImages; ++i) {
            kvtbench::Surface icon(m_bench.Manager(), 100, 60);  // starts as the key colour
            icon.Fill({8, 6, 92, 54}, RGB(40 + i * 5, 120, 200 - i * 4));
            icon.Fill({30, 16, 70, 44}, RGB(255, 255, 255));
            m_icons.push_back(icon.image);
        }
        LOGFONTW lf{};
        lf.lfHeight = 20;
        lf.lfWeight = FW_NORMAL;
        std::memcpy(lf.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
        m_font = CreateFontIndirectW(&lf);
        HDC dc = m_bench.Back().dc;
        SelectObject(dc, m_font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
    }
    ~Scene() {
        SelectObject(m_bench.Back().dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(m_font);
    }

    void Compose() {
        m_bench.CopyFrame();
        for (int i = 0; i < kImages; ++i) {
            RECT dst{(i % 8) * 100, (i / 8) * 60 + 90, (i % 8) * 100 + 100, (i / 8) * 60 + 150};
            m_icons[i]->Draw(&dst, m_bench.Back().image.Get(), nullptr, KVT_ROP_TRANSPARENT);
        }
        for (int i = 0; i < kLines; ++i) {
            RECT rc{10 + (i % 2) * 400, (i / 2) * 24 + 96, 390 + (i % 2) * 400, (i / 2) * 24 + 120};
            DrawTextW(m_bench.Back().dc, u"Track 07 - Highway Song (Live)", -1, &rc,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }

private:
    kvtbench::SkinBench& m_bench;
    std::vector<plat::ComPtr<IKVTImage>> m_icons;
    HFONT m_font = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_ComposeFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    kvtbench::TimeEach(state, [&] { scene.Compose(); });
    HBITMAP bitmap = nullptr;
    kvtbench::SkinBench::Get().Back().image->GetBitmap(&bitmap);
    kvtbench::SaveShot(bitmap);
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
