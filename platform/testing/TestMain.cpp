// Test entry point: every test runs in a fresh platform world (temporary root,
// virtual clock, the test thread as user-interface thread).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "plat/Testing.h"

namespace {

class PlatformWorld : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { PlatBeginTest(); }
    void OnTestEnd(const ::testing::TestInfo&) override { PlatEndTest(); }
};

// Run outside CTest (no KVT_MODULE_DIR), a test program finds its module
// folder by itself: "testmodules" beside the folder the program lies in.
void FindModuleFolder() {
    if (std::getenv("KVT_MODULE_DIR")) return;
    char szExe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", szExe, sizeof szExe - 1);
    std::string exe(szExe, n > 0 ? static_cast<size_t>(n) : 0);
    std::string::size_type slash = exe.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash) + "/../testmodules";
    struct stat st = {};
    if (!folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        setenv("KVT_MODULE_DIR", folder.c_str(), 0);
    else
        std::fprintf(stderr, "No module folder: KVT_MODULE_DIR is not set and %s is missing.\n",
                     folder.empty() ? "testmodules" : folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    FindModuleFolder();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformWorld);
    return RUN_ALL_TESTS();
}
