// Benchmark of the iPod page in the host (virtual clock, fresh unit root): the
// parser reports a list of 2000 rows (WPARAM_IPOD_LISTSIZE, which empties the
// list and appends them empty), then gives every row its text, one
// WPARAM_IPOD_LISTITEM each, and the list is repainted; one list an
// iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTIpodDouble.h"
#include "MediaBenchUnit.h"

namespace {

const int kRows = 2000;

void BM_IpodListFill2000(benchmark::State& state) {
    CMediaBenchUnit unit;
    CKVTPage* page = unit.Load<CKVTIPodNewDouble>(state, {u"DockView.KSkin", u"iPod.lng"}, u"DockView.dll");
    if (!page) return;
    CKVTPageKit& kit = unit.Kit();
    kit.Host().Pump();
    std::vector<std::u16string> names;
    for (int r = 0; r < kRows; ++r) names.push_back(u"Song " + std::u16string(1, u'A' + r % 26) + u" of the library");
    const IPODLISTSIZE size = {kRows};
    auto fill = [&] {
        page->WindowProc(WM_KVTIPODINFO, WPARAM_IPOD_LISTSIZE, reinterpret_cast<LPARAM>(&size));
        for (int r = 0; r < kRows; ++r) {
            const IPODLISTITEM row = {1, r, names[static_cast<size_t>(r)].c_str()};
            page->WindowProc(WM_KVTIPODINFO, WPARAM_IPOD_LISTITEM, reinterpret_cast<LPARAM>(&row));
        }
        kit.Host().Pump();
    };
    fill();
    int count = 0;
    if (IKVTCtrlBase* list = page->GetCtrl(2058)) list->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count), 0);
    if (count != kRows) return state.SkipWithError("the list does not hold the rows");
    for (auto _ : state) fill();
}
BENCHMARK(BM_IpodListFill2000)->Unit(benchmark::kMillisecond);

}  // namespace
