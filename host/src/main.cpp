// kvthost: runs the head unit's pages on this machine.
//
//   kvthost [--root DIR] [--modules DIR] [--page ID] [--script FILE]
//           [--screenshot FILE.png] [--headless] [--idle SECONDS]
//
// Loads every page plug-in of the module folder, shows the status bar and the
// overlay page when present and the chosen page (default: the home launcher,
// page 1, else the lowest page id). Left untouched for the idle time (300 s
// unless --idle says otherwise, 0: never) it shows the screen saver. It opens an 800 x 480 window on the
// display where mouse presses are touches; with --headless it plays the
// script on the virtual clock (a wait passes at once), writes the screenshot
// and ends. What keeps it from doing what it was asked ends it with one line
// on standard error and a status that is not 0 (docs/formats.md, "The host's
// command line").
#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "HostDevices.h"
#include "HostScript.h"
#include "KVTHost.h"
#include "KVTFrameHost.h"
#include "plat/Testing.h"

namespace {

struct Options {
    std::string root, modules, script, screenshot;
    std::optional<UINT> page;
    DWORD idleSeconds = CKVTHost::kDefaultIdleTime / 1000;
    bool headless = false;
};

const char kUsage[] =
    "kvthost [--root DIR] [--modules DIR] [--page ID] [--script FILE] [--screenshot FILE.png] [--headless] "
    "[--idle SECONDS]";

// The longest idle time: its milliseconds fit a timer's 32 bits.
const long long kLongestIdleSeconds = UINT32_MAX / 1000;

// The options; false after saying in one line what is wrong.
bool ParseOptions(int argc, char** argv, Options& o) {
    const std::pair<const char*, std::string Options::*> kPaths[] = {
        {"--root", &Options::root}, {"--modules", &Options::modules}, {"--script", &Options::script},
        {"--screenshot", &Options::screenshot}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        auto named = std::find_if(std::begin(kPaths), std::end(kPaths), [&](const auto& f) { return arg == f.first; });
        if (named == std::end(kPaths) && arg != "--page" && arg != "--idle") {
            std::fprintf(stderr, "kvthost: unknown option %s (usage: %s)\n", arg.c_str(), kUsage);
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "kvthost: %s takes a value; none given (usage: %s)\n", arg.c_str(), kUsage);
            return false;
        }
        const char* value = argv[++i];
        if (named != std::end(kPaths)) {
            o.*(named->second) = value;
            continue;
        }
        long long number = 0;
        std::string why;
        if (arg == "--idle") {
            if (ParseHostNumber(value, 0, kLongestIdleSeconds, number, why) != HostNumber::Ok) {
                std::fprintf(stderr, "kvthost: --idle takes the idle time in seconds (0: never): %s\n", why.c_str());
                return false;
            }
            o.idleSeconds = static_cast<DWORD>(number);
            continue;
        }
        if (ParseHostNumber(value, 0, UINT32_MAX, number, why) != HostNumber::Ok) {
            std::fprintf(stderr, "kvthost: --page takes a page id: %s\n", why.c_str());
            return false;
        }
        o.page = static_cast<UINT>(number);
    }
    return true;
}

// The window of the host on this machine: shows the composed screen and turns
// mouse input into touches.
class Display {
public:
    // A window on one of the displays named (SDL's video drivers, "x11" or
    // "wayland"), never an invisible one; false when none can be opened.
    bool Open(const std::string& drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        m_window = SDL_CreateWindow("KVT head unit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, KVT_PAGE_WIDTH,
                                    KVT_PAGE_HEIGHT, 0);
        m_renderer = m_window ? SDL_CreateRenderer(m_window, -1, 0) : nullptr;
        m_texture = m_renderer ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING,
                                                   KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT)
                               : nullptr;
        return m_texture != nullptr;
    }
    ~Display() {
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_Quit();
    }

    // Hands mouse input to the host; false once the window was closed.
    bool HandleEvents(CKVTHost& host) {
        SDL_Event e;
        while (m_open && SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) m_open = false;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) host.TouchDown(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) host.TouchUp(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) host.TouchMove(e.motion.x, e.motion.y);
        }
        return m_open;
    }

    // The screen's rows are stored bottom-up; the texture wants them top-down.
    void Present(CKVTHost& host) {
        const BYTE* bits = static_cast<const BYTE*>(host.Screen().Bits());
        if (!bits) return;
        const int stride = KVT_PAGE_WIDTH * 2;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) return;
        for (int y = 0; y < KVT_PAGE_HEIGHT; ++y)
            std::copy(bits + (KVT_PAGE_HEIGHT - 1 - y) * stride, bits + (KVT_PAGE_HEIGHT - y) * stride,
                      static_cast<BYTE*>(pixels) + y * pitch);
        SDL_UnlockTexture(m_texture);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_open = true;
};

bool FolderReadable(const std::string& root) {
    std::error_code ec;
    return std::filesystem::is_directory(root, ec) && access(root.c_str(), R_OK | X_OK) == 0;
}

// The unit root the host runs on, held for as long as it runs: one host a
// root, since each keeps the unit's saved state and would overwrite the
// other's. False after saying in one line why the host cannot have it.
class UnitRoot {
public:
    UnitRoot() = default;
    UnitRoot(const UnitRoot&) = delete;
    UnitRoot& operator=(const UnitRoot&) = delete;
    bool Take(const Options& options) {
        const std::string root = options.root.empty() ? PlatGetRoot() : options.root;
        const char* chosen = !options.root.empty()   ? ""
                             : std::getenv("KVT_ROOT") ? " (from KVT_ROOT)"
                                                       : " (the default: no --root given)";
        if (!FolderReadable(root)) {
            std::fprintf(stderr, "kvthost: the unit root '%s'%s is missing or cannot be read\n", root.c_str(), chosen);
            return false;
        }
        m_fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0 || flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            std::fprintf(stderr, "kvthost: the unit root '%s'%s is in use by another kvthost\n", root.c_str(), chosen);
            return false;
        }
        PlatSetRoot(root);
        return true;
    }
    ~UnitRoot() {
        if (m_fd >= 0) close(m_fd);
    }

private:
    int m_fd = -1;
};

// The displays the environment names, as SDL's video drivers ("x11" for
// DISPLAY, "wayland" for WAYLAND_DISPLAY) and as said in messages.
struct Displays {
    std::string drivers, named;
};

Displays DisplaysNamed() {
    Displays d;
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        d.drivers += (d.drivers.empty() ? "" : ",") + std::string(driver);
        d.named += (d.named.empty() ? "" : " or ") + std::string(variable) + "=" + value;
    }
    return d;
}

UINT FirstPage(const CKVTHost& host) {
    std::vector<UINT> ids = host.PageIds();
    if (std::find(ids.begin(), ids.end(), 1u) != ids.end()) return 1;
    UINT best = 0;
    bool found = false;
    for (UINT id : ids)
        if (!CKVTHost::IsLayer(id) && (!found || id < best)) best = id, found = true;
    return found ? best : KVT_STATUSBAR_PAGE;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const std::string shotProblem = options.screenshot.empty() ? "" : CKVTHost::ScreenshotProblem(options.screenshot);
    if (!shotProblem.empty()) {
        std::fprintf(stderr, "kvthost: %s\n", shotProblem.c_str());
        return 1;
    }
    // A script that cannot be read ends the host before it does anything.
    if (!options.script.empty() && !CHostScript::Readable(options.script)) return 1;
    UnitRoot root;
    if (!root.Take(options)) return 1;
    std::string modules = !options.modules.empty() ? options.modules : PlatGetModuleDir();
    if (modules.empty() || !FolderReadable(modules)) {
        std::fprintf(stderr, "kvthost: the module folder '%s' is missing or cannot be read\n", modules.c_str());
        return 1;
    }
    Display display;
    const Displays displays = DisplaysNamed();
    if (!options.headless && displays.drivers.empty()) {
        std::fprintf(stderr, "kvthost: no display is named (DISPLAY or WAYLAND_DISPLAY); --headless runs without one\n");
        return 1;
    }
    if (!options.headless && !display.Open(displays.drivers)) {
        std::fprintf(stderr, "kvthost: no window can be opened on %s (SDL: %s); --headless runs without one\n",
                     displays.named.c_str(), SDL_GetError());
        return 1;
    }
    const bool windowed = !options.headless;
    // Headless, nobody watches the time pass: a script's waits pass at once
    // on the virtual clock, which starts at the real time.
    if (!windowed) PlatUseVirtualClock(true);
    PlatSetUiThread();

    CKVTHost host;
    if (!host.Start()) return 1;
    host.SetIdleTime(options.idleSeconds * 1000);
    RegisterHostDevices();
    if (host.LoadPlugins(modules) == 0) {
        std::fprintf(stderr, "kvthost: the module folder '%s' holds no page plug-in (a module exporting QueryPageId and CreatePage)\n",
                     modules.c_str());
        return 1;
    }
    host.ShowLayer(KVT_STATUSBAR_PAGE);
    host.ShowLayer(KVT_VEHICLEALERT_PAGE);
    host.ShowLayer(KVT_OVERLAY_PAGE);
    const UINT first = options.page ? *options.page : FirstPage(host);
    std::string why;
    if (!host.ShowPage(first, 1, &why)) {
        std::fprintf(stderr, "kvthost: page %u cannot be shown: %s\n", first, why.c_str());
        return 1;
    }
    host.Pump();
    for (UINT id : {UINT(KVT_STATUSBAR_PAGE), first, UINT(KVT_OVERLAY_PAGE)}) host.TellPageFileProblems(id);

    CHostScript script(host, windowed ? std::function<void()>([&] {
        display.HandleEvents(host);
        display.Present(host);
    })
                                      : nullptr);
    const bool failed = !options.script.empty() && script.RunFile(options.script) != 0;
    if (!options.screenshot.empty()) {
        if (!host.Screenshot(options.screenshot, &why)) {
            std::fprintf(stderr, "kvthost: %s\n", why.c_str());
            return 1;
        }
        std::printf("kvthost: screenshot written to %s\n", options.screenshot.c_str());
    }
    while (windowed && display.HandleEvents(host)) {
        host.Pump();
        display.Present(host);
        Sleep(16);
    }
    return failed ? 1 : 0;
}
