// Benchmarks of the settings root in the host (virtual clock, fresh unit
// root): one SwitchSubPage to a page of the creation table (the test build's
// page beside the fifteen-button menu), with the repaint it causes; one move
// of a drag on the shortcut-key page, with the repaint it causes.
#include <benchmark/benchmark.h>

#include "KVTCommRecords.h"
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

// The drag image of a picked function follows the finger between two points
// over the shortcut bar's strip.
void BM_ShotCupDragMove(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    if (!CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingPublic.KSkin", u"ShotCupSet.KSkin",
                                         u"ShotCupLang.lng"}))
        return state.SkipWithError("the page's files are missing");
    CKVTSettingDouble::Register();
    if (!kit.Load(u"SystemSetupView.dll", 17)) return state.SkipWithError("the page did not load");
    CKVTHost& host = kit.Host();
    FUNCENABLEINFO functions = {};  // bits not valid: the seventeen defaults
    host.Comm().SetItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
    host.Pump();
    host.TouchDown(236, 106);  // the first function's icon
    host.Pump();
    bool bLeft = false;
    for (auto _ : state) {
        host.TouchMove(bLeft ? 300 : 500, 440);
        host.Pump();
        bLeft = !bLeft;
    }
    host.TouchUp(500, 300);
    host.Pump();
}
BENCHMARK(BM_ShotCupDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
