// Benchmarks of the vehicle plug-in in the host (virtual clock, fresh unit
// root, the vehicle-settings parser's double bound):
// - BM_VehicleDoorLockOpen: SwitchSubPage(3) on the root, the door-lock
//   page's layout loaded, its 16-row support bits and its values answered
//   (as the parser answers the page's requests), through the first paint.
// - BM_VehicleWarnListPageDown: on the warning record page (sub page 21)
//   with 260 rows, one page down (WM_COMMAND of its page-down button) with
//   its repaint; back at the top, untimed, once the list's end is reached.
#include <benchmark/benchmark.h>

#include <cstring>

#include "KVTCanBusSetDouble.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

const UINT kDoorLockPage = 3;

void BM_VehicleDoorLockOpen(benchmark::State& state) {
    plat::TestWorld world;
    if (!CKVTPageKit::InstallBuiltFiles({u"CanBusPageBass.Xml", u"CanBusPage.KSkin", u"CanBusBase.lng",
                                         u"CanBusCtrlLockPage.Xml", u"CanBusAirCtrlPage.KSkin",
                                         u"CtrlLockLang.lng"}))
        return state.SkipWithError("the built files are missing");
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    kit.AddParser<CKVTCanBusSetDouble>();
    CKVTPage* root = kit.Load(u"VehicleSetupPlus.dll", 24);
    if (!root) return state.SkipWithError("the page did not load");
    HWND window = kit.Host().Window();
    CARSETSUBPAGEFUNS support = {{0xFF, 0xFF}};
    CARDOORLOCKINFO values = {};
    values.byNumber4 = 15;
    values.byMode5 = 1;
    values.byFontText22 = 2;
    UpdateWindow(window);
    for (auto _ : state) {
        state.PauseTiming();
        root->SwitchSubPage(24);
        UpdateWindow(window);
        state.ResumeTiming();
        root->SwitchSubPage(kDoorLockPage);
        kvtparsers::SendClassEvent(CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, WPARAM_CANBUS_DOORLOCKFUNS,
                                   reinterpret_cast<LPARAM>(&support));
        kvtparsers::SendClassEvent(CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, WPARAM_CANBUS_DOORLOCKINFO,
                                   reinterpret_cast<LPARAM>(&values));
        UpdateWindow(window);
    }
}
BENCHMARK(BM_VehicleDoorLockOpen)->Unit(benchmark::kMicrosecond);

// The page the last vehicle-settings parser double was registered with: the
// sub page, made after the root and the menu.
CKVTPage* LastRegisteredPage() {
    CKVTPage* page = nullptr;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(CLSID_KVTCanBusSet))
        for (const ParserCall& c : parser->Calls())
            if (c.name == "RegisterCallBack") page = reinterpret_cast<CKVTPage*>(c.args[1]);
    return page;
}

void BM_VehicleWarnListPageDown(benchmark::State& state) {
    const UINT kWarnPage = 21, kList = 0xC202, kPageDown = 0xC204;
    plat::TestWorld world;
    if (!CKVTPageKit::InstallBuiltFiles({u"CanBusPageBass.Xml", u"CanBusPage.KSkin", u"CanBusBase.lng",
                                         u"CarWarnRec.xml", u"CanBusRecPage.KSkin", u"WarningRec.lng",
                                         u"WarningRec0.lng"}))
        return state.SkipWithError("the built files are missing");
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    kit.AddParser<CKVTCanBusSetDouble>();
    CKVTPage* root = kit.Load(u"VehicleSetupPlus.dll", kWarnPage);
    CKVTPage* page = LastRegisteredPage();
    IKVTCtrlBase* list = page ? page->GetCtrl(kList) : nullptr;
    if (!root || !list) return state.SkipWithError("the page did not load");
    CARSETEX_STRUCT_CARINFOREC rec = {};
    std::memset(rec.byBitmap, 0xFF, sizeof(rec.byBitmap));
    kvtparsers::SendClassEvent(CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, WPARAM_CANBUS_WARNREC,
                               reinterpret_cast<LPARAM>(&rec));
    HWND window = kit.Host().Window();
    UpdateWindow(window);
    int lastTop = -1;
    for (auto _ : state) {
        root->DefWindowProcW(WM_COMMAND, kPageDown, 0);
        UpdateWindow(window);
        state.PauseTiming();
        int top = 0;
        list->BaseMsgEx(LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&top), 0);
        if (top == lastTop) {
            list->BaseMsgEx(LSTCMD_SETTOP, 0, 0);
            UpdateWindow(window);
            top = 0;
        }
        lastTop = top;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VehicleWarnListPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
