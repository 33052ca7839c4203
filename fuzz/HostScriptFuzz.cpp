// The host script: a script of any text plays safely against the host as it
// runs the unit: the status bar and the overlay page over the screen saver,
// on the simulated devices, with the files the build made for them. The host
// is set up once; each input starts from the screen saver shown, nothing
// held, and the host's record of calls emptied. Two kinds of line are left
// out: a screenshot (the screen is drawn at every line anyway; writing it
// only costs time) and a wait of more than a minute (the virtual clock would
// step through every timer firing on the way).
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "FuzzWorld.h"
#include "HostDevices.h"
#include "KVTPageKit.h"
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
        std::filesystem::copy(KVT_UNIT_DIR, PlatGetRoot(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        g_kit = new CKVTPageKit();
        RegisterHostDevices();
        CKVTHost& host = g_kit->Host();
        FuzzCheck(host.LoadPlugin(u"StatusBarView.dll") && host.LoadPlugin(u"OverlayView.dll") &&
                      host.LoadPlugin(u"ScreenSaverView.dll"),
                  "the status bar, the overlay page and the screen saver load");
    }
    return *g_kit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    CKVTPageKit& kit = Host();
    CKVTHost& host = kit.Host();
    host.TouchUp(0, 0);
    host.Comm().ClearCalls();
    FuzzCheck(host.ShowLayer(KVT_STATUSBAR_PAGE) && host.ShowLayer(KVT_OVERLAY_PAGE) && host.ShowPage(kScreenSaverPage),
              "the status bar, the overlay page and the screen saver are shown");
    static const bool ends = std::atexit(EndHost) == 0;  // once the pages made their controls
    (void)ends;
    kit.RunScript(Playable(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
