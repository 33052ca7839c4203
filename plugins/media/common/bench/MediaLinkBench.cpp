// Benchmark of the media parser link: 10,000 play-information records (disc
// code 4, a new record each) sent from a worker thread through one disc
// parser double to a page, each handled by the page's WindowProc on the
// user-interface thread before the send returns. bench.sh gives the median
// as a multiple of the memcpy floor of one 800 x 480 16-bit frame measured in
// the same run.
#include <benchmark/benchmark.h>

#include "KVTDvdNewDouble.h"
#include "KVTPageKit.h"
#include "TestPage.h"
#include "plat/Testing.h"

namespace {

const int kRecords = 10000;

void BM_DiscReportsFromAWorker(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit({u"CoreWidgets.dll"});
    CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout/>");
    kvtparsers::RegisterParserDouble(CLSID_TestParser,
                                     []() -> IUnknown* { return static_cast<IKVTEventSource*>(new CKVTDvdNewDouble()); });
    if (!kit.Load(u"KVTTestPage.dll") || kvtparsers::FindParsers(CLSID_KVTDvdNew).empty()) {
        state.SkipWithError("the test page or its parser double is missing");
        return;
    }
    CKVTRecordingParser* disc = kvtparsers::FindParsers(CLSID_KVTDvdNew).front();
    for (auto _ : state) {
        HANDLE worker = CreateThread(
            nullptr, 0,
            [](LPVOID p) -> DWORD {
                auto* parser = static_cast<CKVTRecordingParser*>(p);
                for (int i = 0; i < kRecords; ++i) {
                    DVDPLAYINFO info = {i % 12 + 1, 12, {0, 48, 0}, {0, i / 60 % 60, i % 60}};
                    parser->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_PLAYINFO, reinterpret_cast<LPARAM>(&info));
                }
                return 0;
            },
            disc, 0, nullptr);
        WaitForSingleObject(worker, INFINITE);  // the user-interface thread runs the handlers meanwhile
        CloseHandle(worker);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DiscReportsFromAWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
