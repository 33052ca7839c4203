// Benchmark of the spectrum page in the host (virtual clock, fresh unit
// root): the audio parser's level reports (WM_KVTSETAUDIOINFO code 223), 1000
// a run, each a new hill of 13 bands, with the bar graph's redraw they cause
// (its animation tick, then the repaint).
#include <benchmark/benchmark.h>

#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "KVTSetAudioDouble.h"
#include "plat/Testing.h"

namespace {

const int kReports = 1000;
const DWORD kTick = 50;  // the bar graph's animation step

void BM_SpectrumLevelReports(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"Pinpu.KSkin", u"Pinpu.xml", u"DVD.lng", u"LauncherLang.lng",
                                         u"SettingLang.lng"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTSetAudioDouble>();
    CKVTPage* page = kit.Load(u"SpectrumView.dll");
    if (!page || !page->GetCtrl(5890)) return state.SkipWithError("the page did not load");
    BYTE levels[AUDIO_SPECTRUM_BANDS];
    int step = 0;
    for (auto _ : state) {
        for (int report = 0; report < kReports; ++report) {
            // A hill that walks across the bands and rises and falls.
            for (int band = 0; band < AUDIO_SPECTRUM_BANDS; ++band) {
                int distance = (band - step % AUDIO_SPECTRUM_BANDS + AUDIO_SPECTRUM_BANDS) % AUDIO_SPECTRUM_BANDS;
                levels[band] = static_cast<BYTE>(20 + (100 - 7 * distance) * (1 + step % 3) / 3);
            }
            ++step;
            page->WindowProc(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_SPECTRUM, reinterpret_cast<LPARAM>(levels));
            kit.Advance(kTick);
            UpdateWindow(kit.Host().Window());
        }
    }
    if (!page->GetCtrl(5890)->IsWindowVisible()) state.SkipWithError("the spectrum was not shown");
}
BENCHMARK(BM_SpectrumLevelReports)->Unit(benchmark::kMillisecond);

}  // namespace
