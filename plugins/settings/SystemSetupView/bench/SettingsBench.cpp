// Benchmarks of the settings root in the host (virtual clock, fresh unit
// root): one SwitchSubPage to a page of the creation table (the test build's
// page beside the fifteen-button menu), with the repaint it causes; one move
// of a drag on the shortcut-key page, with the repaint it causes; a page
// turn of the wallpaper grid over six card pictures, to a page shown before
// and to one not shown yet.
#include <benchmark/benchmark.h>

#include <string>

#include "KVTCommRecords.h"
#include "KVTPageKit.h"
#include "KVTSettingDouble.h"
#include "TestSettingPage.h"
#include "plat/Testing.h"

namespace {

void BM_SettingsSwitchSubPage(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    if (!CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingPublic.KSkin"}))
        return state.SkipWithError("the page's files are missing");
    CKVTSettingDouble::Register();
    CKVTPage* root = kit.Load(u"SystemSetupViewTest.dll", kTestSubPageID);
    if (!root) return state.SkipWithError("the page did not load");
    kit.Host().Pump();
    for (auto _ : state) {
        root->SwitchSubPage(kTestSubPageID);
        kit.Host().Pump();
    }
}
BENCHMARK(BM_SettingsSwitchSubPage)->Unit(benchmark::kMicrosecond);

// The drag image of a picked function follows the finger between two points
// over the shortcut bar's strip.
void BM_ShotCupDragMove(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    if (!CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingPublic.KSkin", u"ShotCupSet.KSkin",
                                         u"ShotCupLang.lng"}))
        return state.SkipWithError("the page's files are missing");
    CKVTSettingDouble::Register();
    if (!kit.Load(u"SystemSetupView.dll", 17)) return state.SkipWithError("the page did not load");
    CKVTHost& host = kit.Host();
    FUNCENABLEINFO functions = {};  // bits not valid: the seventeen defaults
    host.Comm().SetItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
    host.Pump();
    host.TouchDown(236, 106);  // the first function's icon
    host.Pump();
    bool bLeft = false;
    for (auto _ : state) {
        host.TouchMove(bLeft ? 300 : 500, 440);
        host.Pump();
        bLeft = !bLeft;
    }
    host.TouchUp(500, 300);
    host.Pump();
}
BENCHMARK(BM_ShotCupDragMove)->Unit(benchmark::kMicrosecond);

// Twelve 800 x 480 pictures on the card and no skin wallpapers: two grid
// pages of six card pictures. The page is opened and its search has ended;
// null (the state told why) when it did not load.
CKVTPage* OpenWallpaperPage(benchmark::State& state, CKVTPageKit& kit) {
    if (!CKVTPageKit::InstallBuiltFiles({u"SettingLang.lng", u"SettingPublic.KSkin", u"SettingBkground.KSkin"})) {
        state.SkipWithError("the page's files are missing");
        return nullptr;
    }
    CKVTSettingDouble::Register();
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
    const std::u16string folder = u"StorageCard";
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() * sizeof(WCHAR)));
    RegCloseKey(key);
    // Pictures of bands of colour, each its own.
    for (int i = 0; i < 12; ++i) {
        plat::MemoryDc dc(PlatCreateDib16(800, 480, nullptr), plat::MemoryDc::kTakeBitmap);
        for (int band = 0; band < 48; ++band)
            plat::FillSolid(dc.Get(), {0, band * 10, 800, band * 10 + 10},
                            RGB((band * 5 + i * 20) & 0xFF, (band * 3) & 0xFF, (i * 40) & 0xFF));
        const std::vector<BYTE> png = PlatEncodePng(dc.Bitmap(), nullptr);
        CKVTPageKit::WriteUnitFile(u"\\StorageCard\\p" + PlatFromUtf8(std::to_string(i + 10)) + u".png",
                                   std::string(png.begin(), png.end()));
    }
    CKVTPage* root = kit.Load(u"SystemSetupView.dll", 13);
    if (!root) {
        state.SkipWithError("the page did not load");
        return nullptr;
    }
    if (PlatWaitForThreads(60000) != 0) {
        state.SkipWithError("the search did not end");
        return nullptr;
    }
    kit.Host().Pump();
    return root;
}

void PressAndRelease(CKVTHost& host, int x) {
    host.TouchDown(x, 408);
    host.TouchUp(x, 408);
    host.Pump();
}

const int kPrevious = 297, kNext = 697;

// Next, then previous, and so on: after the first two presses each turn goes
// to a grid page shown before, whose thumbnails the page kept.
void BM_WallpaperNextPage(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    if (!OpenWallpaperPage(state, kit)) return;
    bool bNext = true;
    for (auto _ : state) {
        PressAndRelease(kit.Host(), bNext ? kNext : kPrevious);
        bNext = !bNext;
    }
}
BENCHMARK(BM_WallpaperNextPage)->Unit(benchmark::kMicrosecond);

// Next on a page opened anew (not timed, nor its search, which makes the
// card pictures' thumbnails ahead): the second grid page's six thumbnails set.
// A fixed count of turns: each untimed search takes far longer than the
// press timed, which the library would otherwise repeat until the timed
// part alone fills its minimum time.
void BM_WallpaperNewPage(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit;
    CKVTPage* root = OpenWallpaperPage(state, kit);
    if (!root) return;
    for (auto _ : state) {
        state.PauseTiming();
        root->SwitchSubPage(13);
        PlatWaitForThreads(60000);
        kit.Host().Pump();
        state.ResumeTiming();
        PressAndRelease(kit.Host(), kNext);
    }
}
BENCHMARK(BM_WallpaperNewPage)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
