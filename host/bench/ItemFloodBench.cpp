// Benchmark of the host's item delivery (run by hand, not a test): 10,000
// function-enable records (item 160, a record of its own each, made before
// the flood: what is timed is the delivery, not the making) reported to the
// host's system state as a device reports them (set, then posted and
// delivered at the next pump) to two pages of the host, against one same-format
// 800 x 480 BitBlt frame copy timed in the same run, between the floods.
// BM_RecordItemFloodToTwoPages reports them as one reading of the device,
// BM_RecordItemFloodOneByOne one report at a time.
// On a busy machine both vary: each counter takes the fastest round.
//   counters: "ns_per_item", "ns_reporting_per_item" (its reporting part),
//   "ns_per_frame_copy", "item_in_frame_copies" (one item as a part of a
//   frame copy) and "items_per_frame_copy" (how many items one frame copy's
//   time carries; the goal is 1,000).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FrameCopy.h"
#include "KVTPageKit.h"
#include "TestPage.h"
#include "plat/Testing.h"

namespace {

const int kItems = 10000;

TestPageEventLog* EventsOf(LPCWSTR module) {
    HMODULE loaded = LoadLibraryW(module);
    auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(loaded, "TestPageEvents"));
    FreeLibrary(loaded);  // the host keeps it loaded
    return events ? events() : nullptr;
}

// The flood as one reading of a device (the reports in one call) or as
// reports made one at a time.
void ItemFlood(benchmark::State& state, bool oneReading) {
    plat::TestWorld world;
    CKVTPageKit kit({u"CoreWidgets.dll"});
    CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout/>");
    bool loaded = kit.Load(u"KVTTestPage.dll") && kit.Host().LoadPlugin(u"KVTTestPackedPage.dll") &&
                  kit.Host().ShowLayer(TESTPACKED_ID);
    TestPageEventLog* first = EventsOf(u"KVTTestPage.dll");
    TestPageEventLog* second = EventsOf(u"KVTTestPackedPage.dll");
    if (!loaded || !first || !second) {
        state.SkipWithError("the two pages did not load");
        return;
    }
    CHostComm& comm = kit.Host().Comm();
    std::vector<CHostComm::ItemReport> reports;
    reports.reserve(kItems);
    for (int i = 0; i < kItems; ++i)
        reports.push_back(
            {WPARAM_COMM_FUNCINFO, KVTItem::Record(FUNCENABLEINFO{static_cast<DWORD>(i), {0xFF, 0xFF, 0xFF, 0xFF}, 1})});
    FrameCopy frame;
    double itemNs = 1e300, frameNs = 1e300, reportNs = 1e300;
    for (auto _ : state) {
        first->clear();
        second->clear();
        auto start = std::chrono::steady_clock::now();
        if (oneReading) comm.Report(reports.data(), reports.size());
        else
            for (const CHostComm::ItemReport& report : reports) comm.Report(report.code, report.item);
        auto mid = std::chrono::steady_clock::now();
        kit.Host().Pump();
        double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        reportNs = std::min(reportNs, std::chrono::duration<double, std::nano>(mid - start).count() / kItems);
        itemNs = std::min(itemNs, ns / kItems);
        frameNs = std::min(frameNs, frame.Ns());
        if (first->size() < kItems || second->size() < kItems) state.SkipWithError("an item was lost");
    }
    state.counters["ns_per_item"] = itemNs;
    state.counters["ns_reporting_per_item"] = reportNs;
    state.counters["ns_per_frame_copy"] = frameNs;
    state.counters["items_per_frame_copy"] = frameNs / itemNs;
    state.counters["item_in_frame_copies"] = itemNs / frameNs;
}

void BM_RecordItemFloodToTwoPages(benchmark::State& state) { ItemFlood(state, true); }
BENCHMARK(BM_RecordItemFloodToTwoPages)->Unit(benchmark::kMillisecond);

void BM_RecordItemFloodOneByOne(benchmark::State& state) { ItemFlood(state, false); }
BENCHMARK(BM_RecordItemFloodOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
