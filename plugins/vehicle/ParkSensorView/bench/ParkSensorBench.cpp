// Benchmarks of the parking radar in the host (virtual clock, fresh unit
// root, the radar parser's double bound):
// - BM_RadarOpen: page 15 shown with layout 1 (its controls made in code,
//   the parser started) through its first paint;
// - BM_RadarReportThroughRedraw: one report of a nearer obstacle, sent by
//   both bindings as the parser does (the container hands it on), through
//   the repaint of layout 1's changed segments, texts, bars and car.
#include <benchmark/benchmark.h>

#include "KVTPageKit.h"
#include "KVTRadarDouble.h"
#include "plat/Testing.h"

namespace {

const UINT kRadarPage = 15;

// The radar shown with layout 1 in a world of its own, its files and its
// parser's double in place; page is null when it did not load.
struct ShownRadar {
    ShownRadar() {
        if (!CKVTPageKit::InstallBuiltFiles({u"Radar.KSkin", u"Radar.lng"})) return;
        kit.AddParser<CKVTRadarDouble>();
        page = kit.Load(u"ParkSensorView.dll", 1);
    }
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* page = nullptr;
};

void BM_RadarOpen(benchmark::State& state) {
    ShownRadar shown;
    if (!shown.page) return state.SkipWithError("the page did not load");
    CKVTHost& host = shown.kit.Host();
    HWND window = host.Window();
    for (auto _ : state) {
        state.PauseTiming();
        host.ClosePage(kRadarPage);
        UpdateWindow(window);
        state.ResumeTiming();
        host.ShowPage(kRadarPage, 1);
        UpdateWindow(window);
    }
}
BENCHMARK(BM_RadarOpen)->Unit(benchmark::kMicrosecond);

void BM_RadarReportThroughRedraw(benchmark::State& state) {
    ShownRadar shown;
    if (!shown.page) return state.SkipWithError("the page did not load");
    CKVTHost& host = shown.kit.Host();
    HWND window = host.Window();
    // An obstacle behind the car at 1.20 m (steps 5 and 6), then nearer at
    // 0.40 m (steps 2 and 3): every second report is the nearer one.
    RADARINFO far = {}, near = {};
    for (RADARINFO* info : {&far, &near}) {
        info->r[RADAR_FRONT_ACTIVE] = info->r[RADAR_REAR_ACTIVE] = 1;
        info->r[RADAR_REAR_STATE] = RADAR_STATE_DISTANCE;
    }
    far.r[RADAR_REAR_B] = 5, far.r[RADAR_REAR_C] = 6, far.r[RADAR_REAR_DISTANCE] = 120;
    near.r[RADAR_REAR_B] = 2, near.r[RADAR_REAR_C] = 3, near.r[RADAR_REAR_DISTANCE] = 40;
    auto send = [](const RADARINFO& info) {
        return kvtparsers::SendClassEvent(CLSID_KVTRadarParser, WM_KVTRADARINFO, WPARAM_RADAR_INFO,
                                          reinterpret_cast<LPARAM>(&info));
    };
    if (send(far) != 2) return state.SkipWithError("the page and its layout are not both bound");
    UpdateWindow(window);
    for (auto _ : state) {
        state.PauseTiming();
        send(far);
        UpdateWindow(window);
        state.ResumeTiming();
        send(near);
        UpdateWindow(window);
    }
}
BENCHMARK(BM_RadarReportThroughRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
