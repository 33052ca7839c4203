// Benchmarks of the vehicle plug-in in the host (virtual clock, fresh unit
// root, the vehicle-settings parser's double bound):
// - BM_VehicleDoorLockOpen: SwitchSubPage(3) on the root, the door-lock
//   page's layout loaded, its 16-row support bits and its values answered
//   (as the parser answers the page's requests), through the first paint.
#include <benchmark/benchmark.h>

#include "KVTCanBusSetDouble.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

const UINT kDoorLockPage = 3;

void BM_VehicleDoorLockOpen(benchmark::State& state) {
    plat::TestWorld world;
    if (!CKVTPageKit::InstallBuiltFiles({u"CanBusPageBass.xml", u"CanBusPage.KSkin", u"CanBusBase.lng",
                                         u"CanBusCtrlLockPage.Xml", u"CanBusAirCtrlPage.KSkin",
                                         u"CtrlLockLang.lng"}))
        return state.SkipWithError("the built files are missing");
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    kit.AddParser<CKVTCanBusSetDouble>();
    CKVTPage* root = kit.Load(u"VehicleSetupPlus.dll", 24);
    if (!root) return state.SkipWithError("the page did not load");
    HWND window = kit.Host().Window();
    CARSETSUBPAGEFUNS support = {{0xFF, 0xFF}};
    CARDOORLOCKINFO values = {};
    values.byNumber4 = 15;
    values.byMode5 = 1;
    values.byFontText22 = 2;
    UpdateWindow(window);
    for (auto _ : state) {
        state.PauseTiming();
        root->SwitchSubPage(24);
        UpdateWindow(window);
        state.ResumeTiming();
        root->SwitchSubPage(kDoorLockPage);
        kvtparsers::SendClassEvent(CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, WPARAM_CANBUS_DOORLOCKFUNS,
                                   reinterpret_cast<LPARAM>(&support));
        kvtparsers::SendClassEvent(CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, WPARAM_CANBUS_DOORLOCKINFO,
                                   reinterpret_cast<LPARAM>(&values));
        UpdateWindow(window);
    }
}
BENCHMARK(BM_VehicleDoorLockOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
