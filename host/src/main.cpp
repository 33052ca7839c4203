// kvthost: runs the head unit's pages on this machine.
//
//   kvthost [--root DIR] [--modules DIR] [--page ID] [--script FILE]
//           [--screenshot FILE.png] [--headless]
//
// Loads every page plug-in of the module folder, shows the status bar and the
// overlay page when present and the chosen page (default: the home launcher,
// page 1, else the lowest page id). With a display it opens an 800 x 480
// window where mouse presses are touches; without one (or with --headless) it
// plays the script, writes the screenshot and ends.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostDevices.h"
#include "HostScript.h"
#include "KVTHost.h"
#include "KVTFrameHost.h"
#include "plat/Testing.h"

namespace {

struct Options {
    std::string root, modules, script, screenshot;
    long page = -1;
    bool headless = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--root" && hasValue) o.root = argv[++i];
        else if (arg == "--modules" && hasValue) o.modules = argv[++i];
        else if (arg == "--script" && hasValue) o.script = argv[++i];
        else if (arg == "--screenshot" && hasValue) o.screenshot = argv[++i];
        else if (arg == "--page" && hasValue) o.page = std::strtol(argv[++i], nullptr, 0);
        else {
            std::fprintf(stderr,
                         "usage: kvthost [--root DIR] [--modules DIR] [--page ID] [--script FILE] "
                         "[--screenshot FILE.png] [--headless]\n");
            return false;
        }
    }
    return true;
}

// The window of the host on this machine: shows the composed screen and turns
// mouse input into touches.
class Display {
public:
    bool Open() {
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
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) host.TouchDown(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) host.TouchUp(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) host.TouchMove(e.motion.x, e.motion.y);
        }
        return true;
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
};

// Says on standard error what keeps the host from running well: a unit root
// that cannot be read, a module folder without page plug-ins (the host then
// ends), and damaged or missing files of the pages shown first.
bool FolderReadable(const std::string& root) {
    std::error_code ec;
    return std::filesystem::is_directory(root, ec) && access(root.c_str(), R_OK | X_OK) == 0;
}

void TellPageFileProblems(const CKVTHost& host) {
    std::vector<UINT> shown{host.CurrentPageId(), KVT_STATUSBAR_PAGE, KVT_OVERLAY_PAGE};
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (UINT id : shown)
        for (const std::string& problem : kvtframe::PageFileProblems(host.Page(id)))
            std::fprintf(stderr, "kvthost: page %u: %s\n", id, problem.c_str());
}

bool DisplayPresent() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

UINT FirstPage(const CKVTHost& host) {
    std::vector<UINT> ids = host.PageIds();
    if (std::find(ids.begin(), ids.end(), 1u) != ids.end()) return 1;
    UINT best = 0;
    bool found = false;
    for (UINT id : ids)
        if (id != KVT_STATUSBAR_PAGE && id != KVT_OVERLAY_PAGE && (!found || id < best)) best = id, found = true;
    return found ? best : KVT_STATUSBAR_PAGE;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!options.root.empty()) {
        if (!FolderReadable(options.root))
            std::fprintf(stderr, "kvthost: the unit root '%s' is missing or cannot be read; pages will find none of their files\n",
                         options.root.c_str());
        PlatSetRoot(options.root);
    }
    std::string modules = !options.modules.empty() ? options.modules : PlatGetModuleDir();
    PlatSetUiThread();

    CKVTHost host;
    if (!host.Start()) return 1;
    RegisterHostDevices();
    if (modules.empty() || !FolderReadable(modules)) {
        std::fprintf(stderr, "kvthost: the module folder '%s' is missing or cannot be read\n", modules.c_str());
        return 1;
    }
    if (host.LoadPlugins(modules) == 0) {
        std::fprintf(stderr, "kvthost: the module folder '%s' holds no page plug-in (a module exporting QueryPageId and CreatePage)\n",
                     modules.c_str());
        return 1;
    }
    host.ShowLayer(KVT_STATUSBAR_PAGE);
    host.ShowLayer(KVT_OVERLAY_PAGE);
    UINT first = options.page >= 0 ? static_cast<UINT>(options.page) : FirstPage(host);
    if (!host.ShowPage(first)) std::fprintf(stderr, "kvthost: page %u cannot be shown (no plug-in has it)\n", first);
    host.Pump();
    TellPageFileProblems(host);

    Display display;
    bool windowed = !options.headless && DisplayPresent() && display.Open();
    CHostScript script(host, [&] {
        if (windowed) {
            display.HandleEvents(host);
            display.Present(host);
        }
    });
    int failed = options.script.empty() ? 0 : script.RunFile(options.script);
    if (!options.screenshot.empty() && !host.Screenshot(options.screenshot)) return 1;
    if (!options.screenshot.empty()) std::printf("kvthost: screenshot written to %s\n", options.screenshot.c_str());
    while (windowed && display.HandleEvents(host)) {
        host.Pump();
        display.Present(host);
        Sleep(16);
    }
    return failed == 0 ? 0 : 1;
}
