// Benchmark of the local media player page in the host (virtual clock, fresh
// unit root): the parser pages through a folder of 600 files, one list page
// an iteration: its record of six rows (WPARAM_ARMPLAY_LISTPAGE, the third
// the one played) and the repaint of the list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KVTArmPlayDouble.h"
#include "MediaBenchUnit.h"

namespace {

const int kFiles = 600;

void BM_ArmListPaging(benchmark::State& state) {
    CMediaBenchUnit unit;
    CKVTPage* page =
        unit.Load<CKVTArmPlayDouble>(state, {u"LocalMediaView.xml", u"Mp3Page.KSkin"}, u"LocalMediaView.dll");
    if (!page) return;
    CKVTPageKit& kit = unit.Kit();
    kit.Advance(1000);
    ARMMEDIASTATE media = {};
    media.byMedia1 = 1;
    page->WindowProc(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_MEDIASTATE, reinterpret_cast<LPARAM>(&media));
    ARMPLAYSTATE playing = {1, 0, 0, 0};
    page->WindowProc(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, reinterpret_cast<LPARAM>(&playing));
    kit.Host().Pump();
    auto record = std::make_unique<ARMLISTPAGE>();
    int listPage = 0;
    for (auto _ : state) {
        *record = {};
        record->nPage = listPage;
        record->nCount = ARM_LIST_ROWS;
        for (int row = 0; row < ARM_LIST_ROWS; ++row) {
            ARMLISTROW& entry = record->rows[row];
            entry.nIndex = listPage * ARM_LIST_ROWS + row;
            entry.nKind = 2;
            entry.bPlaying = row == 2;
            std::u16string name = u"Track " + std::u16string(1, u'A' + row) + u" of the folder.mp3";
            std::copy(name.begin(), name.end(), entry.szName);
        }
        page->WindowProc(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_LISTPAGE, reinterpret_cast<LPARAM>(record.get()));
        kit.Host().Pump();
        listPage = (listPage + 1) % (kFiles / ARM_LIST_ROWS);
    }
}
BENCHMARK(BM_ArmListPaging)->Unit(benchmark::kMicrosecond);

}  // namespace
