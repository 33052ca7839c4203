// Benchmark of the MP3 page in the host (virtual clock, fresh unit root): the
// parser pages through a folder of 600 entries, one list page an iteration:
// its six entries (WPARAM_DVD_LISTITEM, the first empties the list, the
// third is the one played) and the repaint of the list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "KVTDvdNewDouble.h"
#include "KVTSetAudioDouble.h"
#include "MediaBenchUnit.h"

namespace {

const int kEntries = 600;

void BM_Mp3ListPaging(benchmark::State& state) {
    CMediaBenchUnit unit;
    CKVTPage* container = unit.Load<CKVTDvdNewDouble, CKVTSetAudioDouble>(state, {u"Mp3Page.xml", u"Mp3Page.KSkin"},
                                                                          u"DiscView.dll", 4);
    if (!container) return;
    CKVTPageKit& kit = unit.Kit();
    kit.Host().Pump();
    DVDLISTITEM entry = {};
    int page = 0;
    for (auto _ : state) {
        for (int row = 0; row < 6; ++row) {
            entry.nIndex = page * 6 + row;
            entry.nFileType = row == 0 ? 16 : 1;
            entry.bSelected = row == 2;
            std::u16string name = u"Track " + std::u16string(1, u'A' + row) + u" of the folder";
            std::fill(std::begin(entry.szName), std::end(entry.szName), u'\0');
            std::copy(name.begin(), name.end(), entry.szName);
            container->WindowProc(WM_KVTDVDINFO, WPARAM_DVD_LISTITEM, reinterpret_cast<LPARAM>(&entry));
        }
        kit.Host().Pump();
        page = (page + 1) % (kEntries / 6);
    }
}
BENCHMARK(BM_Mp3ListPaging)->Unit(benchmark::kMicrosecond);

}  // namespace
