// Benchmark of the settings root in the host (virtual clock, fresh unit
// root): one SwitchSubPage to a page of the creation table (the test build's
// page beside the fifteen-button menu), with the repaint it causes.
#include <benchmark/benchmark.h>

#include "KVTPageKit.h"
#include "KVTSettingDouble.h"
#include "TestSettingPage.h"
#include "plat/Testing.h"

namespace {

void BM_SettingsSwitchSubPage(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    if (!CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingPublic.KSkin"}))
        return state.SkipWithError("the page's files are missing");
    CKVTSettingDouble::Register();
    CKVTPage* root = kit.Load(u"SystemSetupViewTest.dll", kTestSubPageID);
    if (!root) return state.SkipWithError("the page did not load");
    kit.Host().Pump();
    for (auto _ : state) {
        root->SwitchSubPage(kTestSubPageID);
        kit.Host().Pump();
    }
}
BENCHMARK(BM_SettingsSwitchSubPage)->Unit(benchmark::kMicrosecond);

}  // namespace
