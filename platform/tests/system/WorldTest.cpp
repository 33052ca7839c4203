// The test world: every test starts with a fresh root and no leftovers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WindowKit.h"
#include "plat/Testing.h"
#include "plat/Time.h"

namespace {

int g_timerFirings = 0;

TEST(SysWorld, EachTestGetsAFreshEmptyRootThatIsRemovedAfterwards) {
    const std::string root = PlatGetRoot();
    ASSERT_TRUE(std::filesystem::is_directory(root));
    EXPECT_TRUE(std::filesystem::is_empty(root));

    WindowKit kit;
    HWND hwnd = kit.Create();
    g_timerFirings = 0;
    SetTimer(nullptr, 1, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++g_timerFirings; });
    PostMessageW(hwnd, WM_USER, 0, 0);
    PlatAdvanceClock(5000);

    PlatEndTest();
    EXPECT_FALSE(std::filesystem::exists(root));
    PlatBeginTest();
    EXPECT_NE(PlatGetRoot(), root);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(PlatMessageLog().empty());
    EXPECT_EQ(GetTickCount(), 10000u);
    const int firings = g_timerFirings;
    PlatAdvanceClock(1000);
    EXPECT_EQ(g_timerFirings, firings) << "timers do not outlive their test";
    EXPECT_EQ(PlatPumpMessages(), 0);
}

TEST(SysWorld, RootDefaultsToTheEnvironmentThenTheWorkingFolder) {
    PlatEndTest();  // no root chosen now
    const char* saved = std::getenv("KVT_ROOT");
    const std::string savedValue = saved ? saved : "";
    setenv("KVT_ROOT", "/some/unit", 1);
    EXPECT_EQ(PlatGetRoot(), "/some/unit");
    unsetenv("KVT_ROOT");
    EXPECT_EQ(PlatGetRoot(), "./kvtroot");
    PlatSetRoot("/chosen");
    EXPECT_EQ(PlatGetRoot(), "/chosen");
    if (saved) setenv("KVT_ROOT", savedValue.c_str(), 1);
    PlatBeginTest();
}

}  // namespace
