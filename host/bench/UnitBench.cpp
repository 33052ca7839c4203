// Benchmarks of the unit as a person meets it (run by hand, not tests): the
// build's unit root copied into a fresh one, the host over every plug-in of
// the build with its simulated devices, the status bar, the vehicle alerts
// and the overlay shown, under the virtual clock.
//   BM_OpenPage/<id>, one for every page of the build (its plug-ins tell the
//     ids): the page on screen before closed, the page made and shown, its
//     first paint done. The page before is the home launcher (for the
//     launcher itself the lowest other page); a layer (the status bar, the
//     vehicle alerts, the overlay) is closed and made anew. Each is opened
//     once before it is timed.
//   BM_SwitchSubPage/<id>: a container's sub page switched to another of
//     its sub pages and back, each switch with its repaint.
//   BM_HostStart: the host program over every plug-in of the build, from
//     its start to its first paint and its end, as a process of its own
//     (wall time).
//   BM_FrameCopy: the plain frame copy the rows are also given in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "FrameCopy.h"
#include "HostDevices.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const UINT kLayers[] = {KVT_STATUSBAR_PAGE, KVT_VEHICLEALERT_PAGE, KVT_OVERLAY_PAGE};
const UINT kLauncher = 1;

bool IsLayer(UINT pageId) { return std::find(std::begin(kLayers), std::end(kLayers), pageId) != std::end(kLayers); }

// The unit of the build in a fresh root: the host with every plug-in and
// device, its layers shown.
class Unit {
public:
    Unit() {
        fs::copy(KVT_UNIT_DIR, PlatGetRoot(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        m_loaded = m_kit.Host().LoadPlugins(KVT_DELIVERABLE_DIR) > 0;
        RegisterHostDevices();
        for (UINT layer : kLayers) m_kit.Host().ShowLayer(layer);
        m_kit.Host().Pump();
    }
    bool Loaded() const { return m_loaded; }
    CKVTHost& Host() { return m_kit.Host(); }
    // Shows the page, with its first paint; false (the state told why) when it cannot be.
    bool Show(benchmark::State& state, UINT pageId, UINT subPageId = 1) {
        std::string why;
        if (!Host().ShowPage(pageId, subPageId, &why)) {
            state.SkipWithError(("page " + std::to_string(pageId) + " cannot be shown: " + why).c_str());
            return false;
        }
        Host().Pump();
        return true;
    }

private:
    plat::TestWorld m_world;
    CKVTPageKit m_kit;
    bool m_loaded = false;
};

// The page ids of the build's plug-ins.
std::vector<UINT> BuildPageIds() {
    plat::TestWorld world;
    CKVTHost host;
    host.LoadPlugins(KVT_DELIVERABLE_DIR);
    std::vector<UINT> ids = host.PageIds();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void OpenPage(benchmark::State& state, UINT pageId, UINT before) {
    Unit unit;
    if (!unit.Loaded()) return state.SkipWithError("no plug-in loaded");
    CKVTHost& host = unit.Host();
    if (IsLayer(pageId)) {
        host.ClosePage(pageId);
        host.ShowLayer(pageId);
        for (auto _ : state) {
            host.ClosePage(pageId);
            host.ShowLayer(pageId);
            host.Pump();
        }
        return;
    }
    // Opened once before: what is measured is the opening a person meets
    // again and again (the page's files read, its pictures decoded).
    if (!unit.Show(state, pageId)) return;
    for (auto _ : state) {
        state.PauseTiming();
        const bool shown = unit.Show(state, before);
        state.ResumeTiming();
        if (!shown || !unit.Show(state, pageId)) break;
    }
}

// A container and two of its sub pages.
struct Container {
    UINT page, first, second;
};
const Container kContainers[] = {
    {3, 1, 2},    // the disc player: DVD, its second mode
    {4, 1, 2},    // the virtual disc
    {13, 2, 5},   // hands-free: dial, contacts
    {16, 1, 2},   // the tyre monitor: overview, a sub page
    {17, 1, 15},  // the settings: system, sound
    {87, 1, 3},   // the older vehicle pages: climate, a sub page
    {89, 3, 4},   // the car phone: dial, phonebook
    {94, 2, 3},   // the vehicle pages: climate control, door locks
};

void SwitchSubPage(benchmark::State& state, Container container) {
    Unit unit;
    if (!unit.Loaded()) return state.SkipWithError("no plug-in loaded");
    if (!unit.Show(state, container.page, container.second) || !unit.Show(state, container.page, container.first))
        return;
    bool second = true;
    for (auto _ : state) {
        unit.Host().SwitchSubPage(second ? container.second : container.first);
        unit.Host().Pump();
        second = !second;
    }
}

// Runs the host program to its end; false when it did not end well.
bool RunHost(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Headless, with no root but its command line's.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*e, "KVT_ROOT=", 9) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    return !failed && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HostStart(benchmark::State& state) {
    plat::TestWorld world;
    const std::string root = PlatGetRoot() + "/unit";
    fs::copy(KVT_UNIT_DIR, root, fs::copy_options::recursive);
    const std::vector<std::string> args = {KVT_HOST_PROGRAM, "--headless", "--root", root, "--modules",
                                           KVT_DELIVERABLE_DIR};
    for (auto _ : state)
        if (!RunHost(args)) return state.SkipWithError("the host did not end well");
}
BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameCopy(benchmark::State& state) {
    plat::TestWorld world;
    FrameCopy frame;
    for (auto _ : state) {
        frame.Copy();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

void RegisterUnitBenchmarks() {
    const std::vector<UINT> ids = BuildPageIds();
    for (UINT id : ids) {
        UINT before = kLauncher;
        if (id == kLauncher)
            for (UINT other : ids)
                if (other != kLauncher && !IsLayer(other)) {
                    before = other;
                    break;
                }
        benchmark::RegisterBenchmark(("BM_OpenPage/" + std::to_string(id)).c_str(), OpenPage, id, before)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Container& container : kContainers)
        if (std::find(ids.begin(), ids.end(), container.page) != ids.end())
            benchmark::RegisterBenchmark(("BM_SwitchSubPage/" + std::to_string(container.page)).c_str(), SwitchSubPage,
                                         container)
                ->Unit(benchmark::kMicrosecond);
}
const kvtbench::RunTimeBenchmarks kUnitBenchmarks(RegisterUnitBenchmarks);

}  // namespace
