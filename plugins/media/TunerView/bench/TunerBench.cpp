// Benchmark of the radio page in the host (virtual clock, fresh unit root): a
// scan's flood of station reports (WM_KVTRADIOINFO code 3), each a step up
// the FM band, with the repaint of the frequency, the scale and the service
// line they change.
#include <benchmark/benchmark.h>

#include "KVTPageKit.h"
#include "KVTRadioDouble.h"
#include "KVTSetAudioDouble.h"
#include "plat/Testing.h"

namespace {

void BM_TunerScanStations(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"Radio.lng", u"TunerView.KSkin", u"TunerView.Xml"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTRadioDouble>();
    kit.AddParser<CKVTSetAudioDouble>();
    CKVTPage* page = kit.Load(u"TunerView.dll");
    if (!page || !page->GetCtrl(531) || !page->GetCtrl(540)) return state.SkipWithError("the page did not load");
    RADIOSTATIONINFO station = {};
    station.nBandKind = RADIO_BAND_FM;
    station.nBand = 1;
    station.szName[0] = u'S';
    int step = 0;
    for (auto _ : state) {
        station.fFrequency = 87.5f + 0.1f * static_cast<float>(step);
        station.szName[1] = static_cast<WCHAR>(u'A' + step % 26);
        step = (step + 1) % 205;
        page->WindowProc(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, reinterpret_cast<LPARAM>(&station));
        kit.Host().Pump();
    }
}
BENCHMARK(BM_TunerScanStations)->Unit(benchmark::kMicrosecond);

}  // namespace
