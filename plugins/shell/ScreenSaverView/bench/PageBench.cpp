// Benchmarks of the core controls on a page in the host, with the page test
// kit (virtual clock, fresh unit root):
// - a press on a bound button until its key reaches the host, and a whole tap
//   (press and release, with the repaint the release forces);
// - drawing a page of 40 buttons, each with its skin image and a text, into
//   the 800 x 480 back buffer.
// The screen-saver plug-in serves as the page: for the 40 buttons it is given
// a layout of its own.
//   screensaver_bench [--shot=<file.png>]  also writes the 40-button page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchMain.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

const int kButtons = 40;

// Files go to the program folder once the kit has set it.
void CopyIntoProgramFolder(const std::string& from, const std::u16string& name) {
    std::filesystem::path to = CKVTPageKit::HostPathOf(name);
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void InstallScreenSaver() {
    for (const char16_t* name : {u"ScreenPage.xml", u"Pingbao.lng", u"ScreenSaverView.KSkin"})
        CopyIntoProgramFolder(std::string(SCREENSAVER_FILES) + "/" + PlatToUtf8(name), name);
}

// A layout of 8 x 5 buttons of 96 x 56, each bound to a key, with its text
// from the language file.
void InstallFortyButtons() {
    InstallScreenSaver();
    CopyIntoProgramFolder(BENCH_SKIN, u"Bench.KSkin");
    std::string xml = "<Layout skin=\"Bench.KSkin\" language=\"Bench.lng\">\n";
    std::u16string texts;
    for (int i = 0; i < kButtons; ++i) {
        int x = 4 + (i % 8) * 100, y = 4 + (i / 8) * 96;
        xml += "<Ctrl id=\"" + std::to_string(1000 + i) + "\" class=\"KVTButton\" rect=\"" + std::to_string(x) + "," +
               std::to_string(y) + ",96,90\" images=\"1,2\" texts=\"" + std::to_string(i) +
               "\" textrect=\"" + std::to_string(x) + "," + std::to_string(y + 58) +
               ",96,28\" colors=\"0xFFFFFF\"><Font face=\"Tahoma\" height=\"18\"/><Key id=\"" +
               std::to_string(0x100 + i) + "\" comm=\"1\"/></Ctrl>\n";
        texts += PlatFromUtf8(std::to_string(i) + "=Button " + std::to_string(i + 1) + "\r\n");
    }
    xml += "</Layout>\n";
    CKVTPageKit::WriteFile(u"ScreenPage.xml", xml);
    CKVTPageKit::WriteLanguage(u"Bench.lng", texts);
}

bool HasKey(CKVTPageKit& kit, const char* name) {
    for (const ParserCall& c : kit.CommCalls())
        if (c.name == name) return true;
    return false;
}

// The screen-saver plug-in shown in the host, with the files install() put in
// place, in a world of its own.
struct ShownPage {
    explicit ShownPage(void (*install)()) {
        install();
        page = kit.Load(u"ScreenSaverView.dll");
        kit.Host().Pump();
    }
    // Forgets the keys of a tap and lets the double-tap time pass.
    void NextTap() {
        kit.Host().Comm().ClearCalls();
        PlatAdvanceClock(400);
    }
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    CKVTPage* page = nullptr;
};

void BM_PressToKey(benchmark::State& state) {
    ShownPage shown(InstallScreenSaver);
    if (!shown.page) return state.SkipWithError("the page did not load");
    CKVTHost& host = shown.kit.Host();
    for (auto _ : state) {
        host.TouchDown(400, 100);
        state.PauseTiming();
        if (!HasKey(shown.kit, "OnKeyDown")) return state.SkipWithError("no key reached the host");
        host.TouchUp(400, 100);
        host.Pump();
        shown.NextTap();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PressToKey)->Unit(benchmark::kMicrosecond);

void BM_TapRoundTrip(benchmark::State& state) {
    ShownPage shown(InstallScreenSaver);
    if (!shown.page) return state.SkipWithError("the page did not load");
    CKVTHost& host = shown.kit.Host();
    for (auto _ : state) {
        host.TouchDown(400, 100);
        host.TouchUp(400, 100);
        host.Pump();
        state.PauseTiming();
        if (!HasKey(shown.kit, "OnKeyUp")) return state.SkipWithError("no key reached the host");
        shown.NextTap();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_DrawFortyButtons(benchmark::State& state) {
    ShownPage shown(InstallFortyButtons);
    if (!shown.page) return state.SkipWithError("the page did not load");
    for (int i = 0; i < kButtons; ++i)
        if (!shown.kit.Ctrl(1000 + i)) return state.SkipWithError("a button is missing");
    kvtframe::CKVTBackBuffer buffer;
    const RECT screen = {0, 0, 800, 480};
    const UINT uPageId = shown.page->GetPageID();
    kvtframe::DrawPages({uPageId}, buffer, screen);  // images load at the first drawing
    for (auto _ : state) kvtframe::DrawPages({uPageId}, buffer, screen);
    kvtbench::SaveShot(buffer.Bitmap());
}
BENCHMARK(BM_DrawFortyButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
