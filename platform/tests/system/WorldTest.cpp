// The test world: every test starts with a fresh root and no leftovers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WindowKit.h"
#include "plat/Testing.h"
#include "plat/Time.h"

namespace {

// Checks that PlatEndTest and PlatBeginTest leave nothing of one test to the next (root folder,
// windows, timers, queue, log or clock), that the logs stay bounded, and in what order the root is
// chosen. The tests end and begin the world by hand, so each begins it again before it returns.
// The counter is global because the timer callback captures nothing.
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
    // The clock is set back to its starting value; the 5000 added above are gone.
    EXPECT_EQ(GetTickCount(), 10000u);
    const int firings = g_timerFirings;
    // A surviving timer of 10 ms would be due many times within this second.
    PlatAdvanceClock(1000);
    EXPECT_EQ(g_timerFirings, firings) << "timers do not outlive their test";
    EXPECT_EQ(PlatPumpMessages(), 0);
}

// A program running for long: the logs keep their newest records, and at
// most a bounded number of them.
TEST(SysWorld, LogsKeepTheirNewestRecordsWithinABound) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    const int sent = 70000;
    for (int i = 0; i < sent; ++i) {
        SendMessageW(hwnd, WM_USER, static_cast<WPARAM>(i), 0);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    const std::vector<PlatMessageRecord> messages = PlatMessageLog();
    ASSERT_GE(messages.size(), 32768u);
    EXPECT_LT(messages.size(), 70000u);
    EXPECT_EQ(messages.back().wParam, static_cast<WPARAM>(sent - 1));
    // The newest 32768 records must have no gap: they run from 70000 - 32768 = 37232 up to 69999.
    EXPECT_EQ(messages[messages.size() - 32768].wParam, static_cast<WPARAM>(sent - 32768));
    EXPECT_LT(PlatInvalidateLog().size(), 70000u);
    EXPECT_GE(PlatInvalidateLog().size(), 32768u);
}

TEST(SysWorld, RootDefaultsToTheEnvironmentThenTheWorkingFolder) {
    PlatEndTest();  // no root chosen now
    const char* saved = std::getenv("KVT_ROOT");
    // Copied because changing the environment may invalidate the pointer that getenv returned.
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
