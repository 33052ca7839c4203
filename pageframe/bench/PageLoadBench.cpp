// Benchmark of the page framework (run by hand, not a test): loading a page of
// 60 controls from its layout file (the core library's buttons, each with two
// skin images, a text from the language file, a font, colours and a key) and
// drawing it once into the 800 x 480 back buffer.
//   - Parsed: the layout file has changed (a later time) since the framework
//     last read it (parsed).
//   - Cached: the same file again (its parsed form is kept while it is
//     unchanged on disk).
//   pageframe_bench [--shot=<file.png>]  also writes the page drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "KVTPageKit.h"
#include "TestPage.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const int kCtrls = 60;

// 10 x 6 buttons of 76 x 76.
std::string SixtyControls() {
    std::string xml = "<Layout skin=\"Bench.KSkin\" language=\"Bench.lng\">\n";
    for (int i = 0; i < kCtrls; ++i) {
        int x = 4 + (i % 10) * 80, y = 4 + (i / 10) * 80;
        std::string at = std::to_string(x) + "," + std::to_string(y);
        xml += "<Ctrl id=\"" + std::to_string(1000 + i) + "\" class=\"KVTButton\" rect=\"" + at +
               ",76,76\" images=\"1,2\" texts=\"" + std::to_string(i) + "\" textrect=\"" + at +
               ",76,40\" colors=\"0xFFFFFF,0x00FFFF\" format=\"37\"><Font face=\"Tahoma\" height=\"16\"/>"
               "<Key id=\"" + std::to_string(0x100 + i) + "\" comm=\"1\"/></Ctrl>\n";
    }
    return xml + "</Layout>\n";
}

void Install() {
    std::filesystem::path skin = CKVTPageKit::HostPathOf(u"Bench.KSkin");
    std::filesystem::create_directories(skin.parent_path());
    std::filesystem::copy_file(BENCH_SKIN, skin, std::filesystem::copy_options::overwrite_existing);
    std::u16string texts;
    for (int i = 0; i < kCtrls; ++i) texts += PlatFromUtf8(std::to_string(i) + "=Key " + std::to_string(i + 1) + "\r\n");
    CKVTPageKit::WriteLanguage(u"Bench.lng", texts);
    CKVTPageKit::WriteFile(u"TestPage.xml", SixtyControls());
}

void LoadAndDraw(benchmark::State& state, bool parsed) {
    plat::TestWorld world;
    CKVTPageKit kit({u"CoreWidgets.dll"});
    Install();
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    if (!page || !page->GetCtrl(1000 + kCtrls - 1)) {
        state.SkipWithError("the page did not load");
        return;
    }
    // The test page keeps a record of every control description it is
    // handed: emptied at each round, so that it does not grow with the rounds.
    HMODULE module = LoadLibraryW(u"KVTTestPage.dll");
    std::vector<TestCtrlSummary>* handed = reinterpret_cast<PFN_TestPageHanded>(GetProcAddress(module, "TestPageHanded"))();
    kvtframe::CKVTBackBuffer buffer;
    const RECT screen{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
    // Two files taken in turn, each given a later time before its round, so
    // that the framework finds it changed. Written once: writing a file
    // anew at each round would leave the disk's work to it (the kernel
    // flushes a file truncated and written at its close) running into the
    // measured page load.
    const std::u16string files[2] = {u"Bench0.xml", u"Bench1.xml"};
    for (const std::u16string& name : files) CKVTPageKit::WriteFile(name, SixtyControls());
    int round = 0;
    const auto start = std::filesystem::file_time_type::clock::now();
    for (auto _ : state) {
        handed->clear();
        if (parsed) {
            state.PauseTiming();
            const std::u16string& name = files[round % 2];
            std::filesystem::last_write_time(CKVTPageKit::HostPathOf(name), start + std::chrono::seconds(++round));
            page->SetXMLPath(name.c_str());
            state.ResumeTiming();
        }
        page->DeleteAllCtrl();
        page->CreateXMLCtrls();
        page->InitLanguage();
        kvtframe::DrawPages({TESTPAGE_ID}, buffer, screen);
    }
    state.counters["controls"] = kCtrls;
    kvtbench::SaveShot(buffer.Bitmap());
    FreeLibrary(module);
}

void BM_LoadAndDraw60_Parsed(benchmark::State& state) { LoadAndDraw(state, true); }
void BM_LoadAndDraw60_Cached(benchmark::State& state) { LoadAndDraw(state, false); }
BENCHMARK(BM_LoadAndDraw60_Parsed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDraw60_Cached)->Unit(benchmark::kMillisecond);

}  // namespace
