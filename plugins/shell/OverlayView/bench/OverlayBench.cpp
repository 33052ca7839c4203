// Benchmark of the overlay page in the host (virtual clock, fresh unit root):
// a volume bar shown in tip slot 1, one volume report of the audio parser
// (code 14, alternating values) and the repaint it asks for.
#include <benchmark/benchmark.h>

#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

// A fresh platform world around one benchmark run.
struct World {
    World() { PlatBeginTest(); }
    ~World() { PlatEndTest(); }
};

void BM_VolumeReportThroughRedraw(benchmark::State& state) {
    World world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"OverlayView.KSkin", u"Audio.lng"}))
        return state.SkipWithError("the overlay page's files are missing");
    CKVTPage* page = kit.Load(u"OverlayView.dll");
    if (!page) return state.SkipWithError("the overlay page did not load");
    kit.Host().Pump();
    TIPSHOWINFO tip = {{0, 1, 0}, {0, 1, 0}};
    kit.Send(WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip));
    kit.Host().Pump();
    if (!page->GetCtrl(4887)) return state.SkipWithError("no volume bar");
    LPARAM volume = 10;
    for (auto _ : state) {
        volume = volume == 10 ? 30 : 10;
        page->WindowProc(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_VOLUME, volume);
        UpdateWindow(kit.Host().Window());
    }
    delete page;
}
BENCHMARK(BM_VolumeReportThroughRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
