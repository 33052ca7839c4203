// Benchmark of the home launcher in the host (virtual clock, fresh unit root):
// a grid of 28 launcher buttons turned to its next page (WM_COMMAND 291 as
// the button sends it) and the repaint it causes, back and forth.
#include <benchmark/benchmark.h>

#include "KVTCommItems.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

void BM_TurnGridPage28(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"MenuView.Xml", u"LauncherLang.lng", u"MenuView.KSkin", u"CarLogos.KSkin"}))
        return state.SkipWithError("the launcher's files are missing");
    // 28 launcher buttons: four pages.
    const FUNCENABLEINFO functions = {0x03FFFFFFu, {0, 0xA1, 0xCF, 0x03}, 1};
    kit.Host().Comm().StoreItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
    CKVTPage* page = kit.Load(u"MenuView.dll");
    if (!page) return state.SkipWithError("the launcher did not load");
    kit.Host().Pump();
    if (!page->GetCtrl(291)) return state.SkipWithError("no page-turn button");
    UINT turn = 291;
    for (auto _ : state) {
        kit.Send(WM_COMMAND, turn, 0);
        kit.Host().Pump();
        // Forward to the last page, then back to the first.
        if (!page->GetCtrl(turn)->IsWindowVisible()) turn = turn == 291 ? 290 : 291;
    }
}
BENCHMARK(BM_TurnGridPage28)->Unit(benchmark::kMicrosecond);

}  // namespace
