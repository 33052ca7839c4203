// The host script: a script of any text plays safely against the host as it
// runs the unit: the status bar and the overlay page over the screen saver,
// on the simulated devices, with the files the build made for them. The host
// is set up once; each input starts from the screen saver shown, nothing
// held, and the host's record of calls emptied. Two kinds of line are left
// out: a screenshot (the screen is drawn at every line anyway; writing it
// only costs time) and a wait of more than a minute (the virtual clock would
// step through every timer firing on the way).
//
// Built with KVT_FUZZ_WHOLE_UNIT (target unitscript), the host runs every
// plug-in of the build with the vehicle alerts' layer as well, so a script
// reaches every page as a person's touches and the car's messages do. Each
// input then has a host of its own, ended before the input returns (the
// control libraries make some of their lists only when a page first needs
// them, so a host kept to the end of the run would outlive them); the
// modules stay loaded for the whole run, as the fuzzer keeps their coverage
// counters.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "FuzzWorld.h"
#include "HostDevices.h"
#include "KVTPageKit.h"
#include "plat/Module.h"
#include "plat/Testing.h"

namespace {

const UINT kScreenSaverPage = 240;

std::string Playable(const std::string& script) {
    std::istringstream lines(script);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::string words = line.substr(0, line.find('#'));
        std::istringstream split(words);
        std::string command, argument, more;
        split >> command >> argument;
        const bool single = !(split >> more);
        if (command == "screenshot") continue;
        if (command == "wait" && single) {
            try {
                if (std::stoll(argument, nullptr, 0) > 60000) continue;
            } catch (...) {
            }
        }
        out += line + "\n";
    }
    return out;
}

CKVTPageKit* g_kit = nullptr;

// The host ends before the statics of the modules it loaded do (at exit, in
// the order opposite to their making), so its pages' controls are released
// while the control libraries still keep their lists.
void EndHost() {
    delete g_kit;
    g_kit = nullptr;
}

CKVTPageKit& Host() {
    if (!g_kit) {
        static const bool copied = [] {
            std::filesystem::copy(KVT_UNIT_DIR, PlatGetRoot(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            return true;
        }();
        (void)copied;
        g_kit = new CKVTPageKit();
        RegisterHostDevices();
        CKVTHost& host = g_kit->Host();
#ifdef KVT_FUZZ_WHOLE_UNIT
        FuzzCheck(host.LoadPlugins(KVT_FUZZ_WHOLE_UNIT) >= 1, "the build's plug-ins load");
#else
        FuzzCheck(host.LoadPlugin(u"StatusBarView.dll") && host.LoadPlugin(u"OverlayView.dll") &&
                      host.LoadPlugin(u"ScreenSaverView.dll"),
                  "the status bar, the overlay page and the screen saver load");
#endif
    }
    return *g_kit;
}

#ifdef KVT_FUZZ_WHOLE_UNIT
void KeepModulesLoaded() {
    static const bool kept = [] {
        for (const auto& entry : std::filesystem::directory_iterator(KVT_FUZZ_WHOLE_UNIT))
            if (entry.path().extension() == ".so") LoadLibraryW(PlatFromUtf8(entry.path().stem().string() + ".dll").c_str());
        return true;
    }();
    (void)kept;
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
#ifdef KVT_FUZZ_WHOLE_UNIT
    KeepModulesLoaded();
    struct EndsWithTheInput {
        ~EndsWithTheInput() { EndHost(); }
    } ends;
#endif
    CKVTPageKit& kit = Host();
    CKVTHost& host = kit.Host();
    host.TouchUp(0, 0);
    host.Comm().ClearCalls();
    FuzzCheck(host.ShowLayer(KVT_STATUSBAR_PAGE) && host.ShowLayer(KVT_OVERLAY_PAGE) && host.ShowPage(kScreenSaverPage),
              "the status bar, the overlay page and the screen saver are shown");
#ifdef KVT_FUZZ_WHOLE_UNIT
    FuzzCheck(host.ShowLayer(KVT_VEHICLEALERT_PAGE), "the vehicle alerts' layer is shown");
#endif
#ifndef KVT_FUZZ_WHOLE_UNIT
    static const bool ends = std::atexit(EndHost) == 0;  // once the pages made their controls
    (void)ends;
#endif
    kit.RunScript(Playable(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
