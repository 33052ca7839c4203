// Benchmark of the virtual disc's play page in the host (virtual clock,
// fresh unit root): the parser fills the track list with 99 rows, one
// WPARAM_DVDVIRT_TRACKROW each (the 50th the track playing), after the list
// is emptied, then the list is repainted; one fill an iteration. Each report
// goes from every parser of the class to its pages, as a device sends it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KVTDvdVirtDouble.h"
#include "MediaBenchUnit.h"

namespace {

const int kRows = 99;

void BM_DVirtTrackRows(benchmark::State& state) {
    CMediaBenchUnit unit;
    CKVTPage* container =
        unit.Load<CKVTDvdVirtDouble>(state, {u"DvdVirtDiscs.KSkin", u"DvdVirt.lng"}, u"DiscVaultView.dll");
    if (!container) return;
    if (!container->SwitchSubPage(1)) return state.SkipWithError("the play page did not show");
    unit.Kit().Host().Pump();
    std::vector<std::u16string> names;
    for (int r = 1; r <= kRows; ++r) names.push_back(u"Track " + std::u16string(1, u'A' + r % 26) + u" of the disc");
    for (auto _ : state) {
        kvtparsers::SendClassEvent(CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_CLEARLIST, 0);
        for (int r = 1; r <= kRows; ++r) {
            DVDVIRTTRACKROW row = {};
            row.nRow = r;
            row.bCurrent = r == 50;
            row.text.pszText = names[r - 1].c_str();
            row.nLength = static_cast<int32_t>(names[r - 1].size());
            row.nCapacity = row.nLength;
            kvtparsers::SendClassEvent(CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_TRACKROW,
                                       reinterpret_cast<LPARAM>(&row));
        }
        unit.Kit().Host().Pump();
    }
}
BENCHMARK(BM_DVirtTrackRows)->Unit(benchmark::kMicrosecond);

}  // namespace
