// The platform root folder and the test world.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "Internal.h"
#include "Paths.h"
#include "plat/Debug.h"
#include "plat/Testing.h"

namespace {

std::mutex g_rootMutex;
bool g_rootSet = false;
std::string g_root;
// The temporary root of the running test, removed by PlatEndTest.
std::string g_testRoot;

// How long PlatEndTest waits for threads a test left running.
constexpr std::chrono::seconds kThreadGrace{2};

// Drops the state of every area. Timers stop first, so no callback runs into
// the reset; windows next, which releases threads waiting in SendMessageW.
void ResetWorld() {
    platint::ResetTimers();
    platint::ResetWindows();
    if (int running = platint::WaitForPlatformThreads(kThreadGrace))
        std::fprintf(stderr, "kvt: %d thread(s) started by the test still run after it ended\n", running);
    platint::ResetHandles();
    platint::ResetFiles();
    platint::ForgetFolderListings();
    platint::ResetRegistry();
    platint::ResetCom();
    platint::ResetGdi();
    platint::ResetTextLog();
    platint::ResetModules();
    PlatClearDebugLog();
}

void RemoveTestRoot() {
    std::string root;
    {
        std::lock_guard<std::mutex> lock(g_rootMutex);
        root.swap(g_testRoot);
        g_rootSet = false;
        g_root.clear();
    }
    if (root.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

}  // namespace

void PlatSetRoot(const std::string& hostDir) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_rootSet = true;
    g_root = hostDir;
}

std::string PlatGetRoot() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    if (g_rootSet) return g_root;
    const char* env = std::getenv("KVT_ROOT");
    return env && *env ? env : "./kvtroot";
}

void PlatBeginTest() {
    ResetWorld();
    RemoveTestRoot();
    std::string pattern = (std::filesystem::temp_directory_path() / "kvt-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("kvt: cannot create the test root");
        std::abort();
    }
    {
        std::lock_guard<std::mutex> lock(g_rootMutex);
        g_testRoot = pattern;
        g_rootSet = true;
        g_root = pattern;
    }
    platint::ResetClock();
    PlatSetUiThread();
}

void PlatEndTest() {
    ResetWorld();
    RemoveTestRoot();
}
