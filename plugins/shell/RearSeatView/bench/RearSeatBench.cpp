// Benchmark of the rear-seat page in the host (virtual clock, fresh unit
// root): a list of twelve sources turned to its other screen (WM_COMMAND 5667
// or 5666 as the paging buttons send it) and the repaint it causes.
#include <benchmark/benchmark.h>

#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "KVTRearSeatDouble.h"
#include "plat/Testing.h"

namespace {

void BM_TurnRearSourceList(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"rearPage.KSkin"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTRearSeatDouble>();
    CKVTPage* page = kit.Load(u"RearSeatView.dll");
    if (!page) return state.SkipWithError("the page did not load");
    REARSEATSOURCEMASK mask = {};
    mask.dwMask = 0x00000FFF;  // twelve sources: two screens
    mask.bySecondOutput = 1;
    page->WindowProc(WM_KVTREARSEATINFO, WPARAM_REARSEAT_SOURCEMASK, reinterpret_cast<LPARAM>(&mask));
    kit.Host().Pump();
    if (!page->GetCtrl(5667)) return state.SkipWithError("no paging button");
    UINT turn = 5667;
    for (auto _ : state) {
        kit.Send(WM_COMMAND, turn, 0);
        kit.Host().Pump();
        turn = turn == 5667 ? 5666 : 5667;
    }
}
BENCHMARK(BM_TurnRearSourceList)->Unit(benchmark::kMicrosecond);

}  // namespace
