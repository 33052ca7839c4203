// Debug output: the capture log, the stderr switch and use from many threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "plat/Debug.h"
#include "plat/WStr.h"

namespace {

// Each test starts with an empty log; output goes back off after it.
class DebugOutput : public testing::Test {
protected:
    void TearDown() override { PlatSetDebugOutput(false); }
};

// The null pointer and the RETAILMSG whose condition is 0 leave no entry, so five calls give three
// texts. Entries come in call order, with their line ends kept.
TEST_F(DebugOutput, EveryTextIsCaptured) {
    OutputDebugStringW(u"Regedit Dll = KVTAuxParser.dll\n");
    NKDbgPrintfW(u"Laod Dll  error = %s\n", u"Missing.dll");
    OutputDebugStringW(nullptr);
    // The inner parentheses make the format and its values one macro argument.
    RETAILMSG(0, (u"never %d\n", 1));
    RETAILMSG(1, (u"code %d\n", 7));

    EXPECT_EQ(PlatDebugLog(), (std::vector<std::u16string>{u"Regedit Dll = KVTAuxParser.dll\n",
                                                          u"Laod Dll  error = Missing.dll\n", u"code 7\n"}));
    EXPECT_TRUE(PlatDebugLogContains(u"error = Missing"));
    EXPECT_FALSE(PlatDebugLogContains(u"never"));

    PlatClearDebugLog();
    EXPECT_TRUE(PlatDebugLog().empty());
    EXPECT_FALSE(PlatDebugLogContains(u"code"));
}

TEST_F(DebugOutput, StderrOnlyWhenSwitchedOn) {
    PlatSetDebugOutput(false);
    testing::internal::CaptureStderr();
    OutputDebugStringW(u"quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    PlatSetDebugOutput(true);
    testing::internal::CaptureStderr();
    // U+2103 is one UTF-16 unit in the format and reaches stderr as the three UTF-8 bytes e2 84
    // 83.
    NKDbgPrintfW(u"%s \u2103\n", u"loud");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud \xe2\x84\x83\n");

    // Captured either way.
    EXPECT_TRUE(PlatDebugLogContains(u"quiet"));
    EXPECT_TRUE(PlatDebugLogContains(u"loud"));
}

TEST_F(DebugOutput, ManyThreadsLoseNoText) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) NKDbgPrintfW(u"thread %d line %d", t, i);
        });
    // The threads must be joined before the log is read, or the count could miss texts still being
    // written.
    for (std::thread& th : threads) th.join();
    std::vector<std::u16string> log = PlatDebugLog();
    // 4 * 200 = 800 texts, well below the 10000 the log keeps, so none may be missing through age.
    ASSERT_EQ(log.size(), size_t(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(PlatDebugLogContains(PlatFormat(u"thread %d line %d", t, kEach - 1)));
}

TEST_F(DebugOutput, LogKeepsTheMostRecentTexts) {
    // The texts run from #0 to #10004. With room for 10000, the five oldest (#0 to #4) are
    // dropped, which leaves #5 in front. This needs the log to be empty at the start.
    for (int i = 0; i < 10005; ++i) NKDbgPrintfW(u"#%d;", i);
    std::vector<std::u16string> log = PlatDebugLog();
    ASSERT_EQ(log.size(), 10000u);
    EXPECT_EQ(log.front(), u"#5;");
    EXPECT_EQ(log.back(), u"#10004;");
}

}  // namespace
