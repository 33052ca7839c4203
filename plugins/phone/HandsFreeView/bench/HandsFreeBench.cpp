// Benchmark of the phonebook page in the host (virtual clock, fresh unit
// root): the host's search service holds 1,000 contacts, list 1 shows them
// all and the keyboard is open; an iteration types one key (a letter that
// begins many names), which searches and refills the list, pumps the
// repaint, then backspace restores the full list outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "KVTBluetoothDouble.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

const int kContacts = 1000;
const UINT kSearchButton = 5293, kLetterM = 5263, kBackspace = 5287;

void BM_PhonebookSearchKey(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"BluetoothPage.Xml", u"PhoneBookPage.xml", u"BluetoothPage.KSkin",
                                         u"BluetoothPage.lng", u"BluetoothPage_6000.lng"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTBluetoothDouble>();
    CKVTPage* container = kit.Load(u"HandsFreeView.dll", 5);
    if (!container) return state.SkipWithError("the page did not load");
    IPhonebookSearch& search = kit.Host().PhonebookSearch();
    search.Clear();
    const char16_t* const first[] = {u"Anna", u"Ben", u"Mara", u"Mike", u"Nora", u"Omar", u"Paul", u"Rita"};
    for (int i = 0; i < kContacts; ++i) {
        const std::u16string name = std::u16string(first[i % 8]) + u" " + std::u16string(1, u'A' + i % 26) +
                                    u"son " + std::u16string(1, u'0' + i / 100) + std::u16string(1, u'0' + i / 10 % 10) +
                                    std::u16string(1, u'0' + i % 10);
        const std::u16string number = u"+49 170 " + name.substr(name.size() - 3);
        search.AddEntry(name.c_str(), number.c_str());
    }
    auto key = [&](UINT id) { container->DefWindowProcW(WM_COMMAND, id, 0); };
    key(kSearchButton);
    key(kBackspace);  // the whole phonebook listed
    kit.Host().Pump();
    for (auto _ : state) {
        key(kLetterM);
        kit.Host().Pump();
        state.PauseTiming();
        key(kBackspace);
        kit.Host().Pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhonebookSearchKey)->Unit(benchmark::kMicrosecond);

}  // namespace
