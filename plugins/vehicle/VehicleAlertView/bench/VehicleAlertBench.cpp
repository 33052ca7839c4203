// Benchmark of the vehicle alert page in the host (virtual clock, fresh unit
// root, its parsers' doubles bound):
// - BM_ThreeTipsShown: a full request showing a message, a question and a
//   message again at the three positions (each rebuilt from its layout),
//   through the repaint; the tips are taken away between runs.
#include <benchmark/benchmark.h>

#include "KVTCanBusSetDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommDouble.h"
#include "KVTCommRecords.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageKit.h"
#include "KVTSyncDouble.h"
#include "plat/Testing.h"

namespace {

void BM_ThreeTipsShown(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin", u"OKOverlayView.xml", u"OKCancelOverlayView.xml"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTCommDouble>();
    kit.AddParser<CKVTMcuCommDouble>();
    kit.AddParser<CKVTCanBusSetDouble>();
    kit.AddParser<CKVTCarBtDouble>();
    kit.AddParser<CKVTSyncDouble>();
    CKVTPage* page = kit.Load(u"VehicleAlertView.dll");
    if (!page) return state.SkipWithError("the page did not load");
    HWND window = kit.Host().Window();
    const TIPSHOWINFO shown{{1, 1, 1}, {22, 21, 22}};
    const TIPSHOWINFO hidden{{0, 0, 0}, {22, 21, 22}};
    UpdateWindow(window);
    for (auto _ : state) {
        state.PauseTiming();
        page->WindowProc(WM_KVTCANBUSTIPINFO, 1, reinterpret_cast<LPARAM>(&hidden));
        UpdateWindow(window);
        state.ResumeTiming();
        page->WindowProc(WM_KVTCANBUSTIPINFO, 1, reinterpret_cast<LPARAM>(&shown));
        UpdateWindow(window);
    }
}
BENCHMARK(BM_ThreeTipsShown)->Unit(benchmark::kMicrosecond);

}  // namespace
