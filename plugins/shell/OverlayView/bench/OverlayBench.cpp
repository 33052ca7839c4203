// Benchmarks of the overlay page in the host (virtual clock, fresh unit
// root): a volume bar shown in tip slot 1, one volume report of the audio
// parser (code 14, alternating values) and the repaint it asks for; the media
// line shown in tip slot 0 with the radio as the current source, one station
// report of the radio parser (code 3, alternating frequencies) through the
// composition of the line and its repaint.
#include <benchmark/benchmark.h>

#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "KVTRadioDouble.h"
#include "plat/Testing.h"

namespace {

// The overlay page loaded in the host with its files and the parser doubles
// the caller added, the overlay of a tip slot shown and then a source
// reported; null (the run skipped) when any of it fails.
CKVTPage* ShowOverlay(benchmark::State& state, CKVTPageKit& kit, int nSource, int nSlot, int nType, UINT uFirstCtrl) {
    if (!CKVTPageKit::InstallBuiltFiles({u"OverlayView.KSkin", u"Audio.lng", u"LauncherLang.lng"})) {
        state.SkipWithError("the overlay page's files are missing");
        return nullptr;
    }
    CKVTPage* page = kit.Load(u"OverlayView.dll");
    if (!page) {
        state.SkipWithError("the overlay page did not load");
        return nullptr;
    }
    kit.Host().Pump();
    TIPSHOWINFO tip = {};
    tip.m_bShow[nSlot] = 1;
    tip.m_nType[nSlot] = nType;
    kit.Send(WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip));
    kit.Host().Pump();  // the host answers the overlay's requests
    page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_CURSOURCE, nSource);
    if (!page->GetCtrl(uFirstCtrl)) {
        state.SkipWithError("the overlay was not built");
        delete page;
        return nullptr;
    }
    return page;
}

void BM_VolumeReportThroughRedraw(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* page = ShowOverlay(state, kit, 1, 1, 1, 4887);
    if (!page) return;
    LPARAM volume = 10;
    for (auto _ : state) {
        volume = volume == 10 ? 30 : 10;
        page->WindowProc(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_VOLUME, volume);
        UpdateWindow(kit.Host().Window());
    }
    delete page;
}
BENCHMARK(BM_VolumeReportThroughRedraw)->Unit(benchmark::kMicrosecond);

void BM_RadioReportThroughMediaLine(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    kit.AddParser<CKVTRadioDouble>();
    CKVTPage* page = ShowOverlay(state, kit, 1, 0, 34, 4891);
    if (!page) return;
    RADIOSTATIONINFO station = {0, {}, 1, 3, 98.1f, {}, 0, 0};
    for (auto _ : state) {
        station.fFrequency = station.fFrequency < 100.0f ? 101.7f : 98.1f;
        page->WindowProc(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, reinterpret_cast<LPARAM>(&station));
        UpdateWindow(kit.Host().Window());
    }
    if (kit.Text(4891).empty()) state.SkipWithError("the media line was not composed");
    delete page;
}
BENCHMARK(BM_RadioReportThroughMediaLine)->Unit(benchmark::kMicrosecond);

}  // namespace
