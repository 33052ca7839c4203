// Benchmarks of the status bar in the host (virtual clock, fresh unit root),
// shown as the layer above no page: the once-a-second clock update (the date
// and time item through the repaint of the strip) and one icon layout with
// every icon shown (through the repaint of the strip).
#include <benchmark/benchmark.h>

#include "KVTCommItems.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

// The bar as the host's layer; null (and the run skipped) when it cannot be.
CKVTPage* LoadBar(CKVTPageKit& kit, benchmark::State& state) {
    if (!CKVTPageKit::InstallBuiltFiles({u"StatusBarView.Xml", u"LauncherLang.lng", u"StatusBarView.KSkin"})) {
        state.SkipWithError("the status bar's files are missing");
        return nullptr;
    }
    if (!kit.Host().LoadPlugin(u"StatusBarView.dll") || !kit.Host().ShowLayer(0)) {
        state.SkipWithError("the status bar did not load");
        return nullptr;
    }
    kit.Host().Pump();
    return kit.Host().Page(0);
}

void BM_StatusBarClockMinute(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* bar = LoadBar(kit, state);
    if (!bar) return;
    DATETIMEINFO time = {2026, 3, 5, 14, 0, 0, 1, {}};
    for (auto _ : state) {
        time.nMinute = (time.nMinute + 1) % 60;
        bar->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_DATETIME, reinterpret_cast<LPARAM>(&time));
        kit.Host().Pump();
    }
}
BENCHMARK(BM_StatusBarClockMinute)->Unit(benchmark::kMicrosecond);

void BM_StatusBarAutoMoveAllIcons(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* bar = LoadBar(kit, state);
    if (!bar) return;
    std::vector<UINT> icons = {61443, 61444, 61445, 61446, 61447, 61451, 61452, 61472, 61570, 61571};
    for (UINT first : {61525u, 61536u, 61552u, 61558u})
        for (UINT i = 0; i < 6; ++i) icons.push_back(first + i);
    for (UINT id : icons)
        if (IKVTCtrlBase* icon = bar->GetCtrl(id)) icon->ShowWindow(SW_SHOW);
    for (auto _ : state) {
        bar->HeadPageAutoMove();
        kit.Host().Pump();
    }
}
BENCHMARK(BM_StatusBarAutoMoveAllIcons)->Unit(benchmark::kMicrosecond);

}  // namespace
