// Locks, events, threads, handles and waits under the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "ThreadKit.h"
#include "plat/Error.h"
#include "plat/File.h"
#include "plat/Sync.h"
#include "plat/Testing.h"
#include "plat/Time.h"
#include "plat/Window.h"

namespace {

// Tests critical sections, events, threads and handles, and how timed waits relate to virtual
// time. Helper threads come from StartThread and are mostly ended with Join, which also keeps
// captured locals alive long enough. A timed wait on a helper thread ends when some other thread
// advances the clock, whereas the user-interface thread moves the clock itself while it sleeps or
// waits. Expected ticks count from 10000.
class CritSec {
public:
    CritSec() { InitializeCriticalSection(&cs); }
    ~CritSec() { DeleteCriticalSection(&cs); }
    CRITICAL_SECTION cs;
};

// Tries the lock on a second thread, because the owner's own try would succeed by recursion. A
// lock that was taken is released again, so the probe changes nothing. Join comes before the
// return, which makes the captured reference and the final read valid.
bool TryFromOtherThread(CRITICAL_SECTION* cs) {
    std::atomic<bool> taken{false};
    Join(StartThread([&] {
        taken = TryEnterCriticalSection(cs) != FALSE;
        if (taken) LeaveCriticalSection(cs);
        return 0u;
    }));
    return taken;
}

TEST(SysSync, CriticalSectionIsRecursiveForItsOwnerAndExcludesOthers) {
    CritSec lock;
    EnterCriticalSection(&lock.cs);
    EnterCriticalSection(&lock.cs);
    // Third hold by the same thread. Two leaves bring the count from 3 to 1, so others are still
    // refused, and the last leave frees the lock.
    EXPECT_TRUE(TryEnterCriticalSection(&lock.cs));
    LeaveCriticalSection(&lock.cs);
    LeaveCriticalSection(&lock.cs);
    EXPECT_FALSE(TryFromOtherThread(&lock.cs)) << "still held once";
    LeaveCriticalSection(&lock.cs);
    EXPECT_TRUE(TryFromOtherThread(&lock.cs));
}

TEST(SysSync, CriticalSectionMakesUpdatesAtomicAcrossThreads) {
    CritSec lock;
    long counter = 0;  // deliberately not atomic
    LONG volatile interlocked = 0;
    std::vector<HANDLE> threads;
    for (int t = 0; t < 4; ++t) {
        // The lambdas use this function's locals by reference, so the joins below must come before
        // it returns.
        threads.push_back(StartThread([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&lock.cs);
                ++counter;
                LeaveCriticalSection(&lock.cs);
                InterlockedIncrement(&interlocked);
            }
            return 0u;
        }));
    }
    for (HANDLE h : threads) Join(h);
    // Four threads times 20000 rounds. A lost update in ++counter would leave less than 80000.
    EXPECT_EQ(counter, 80000);
    EXPECT_EQ(interlocked, 80000);
    // InterlockedDecrement returns the new value, InterlockedExchange the one it replaced; so both
    // give 79999.
    EXPECT_EQ(InterlockedDecrement(&interlocked), 79999);
    EXPECT_EQ(InterlockedExchange(&interlocked, 5), 79999);
    EXPECT_EQ(interlocked, 5);
}

TEST(SysSync, AutoResetEventReleasesOneWaitManualResetStaysSignalled) {
    // The second argument selects manual reset and the third the starting state, so both events
    // begin signalled.
    HANDLE autoEvent = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    HANDLE manualEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    // The wait before used up the signal. A timeout of 0 polls without moving time.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    ResetEvent(manualEvent);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_TIMEOUT);
    SetEvent(autoEvent);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    CloseHandle(autoEvent);
    CloseHandle(manualEvent);
}

TEST(SysSync, SetEventWakesAThreadWaitingWithoutTimeout) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The starting value marks a wait that has not returned; it differs from the wait results
    // tested here.
    std::atomic<DWORD> result{0xDEAD};
    HANDLE thread = StartThread([&] {
        result = WaitForSingleObject(event, INFINITE);
        return 0u;
    });
    // Gives the thread time to enter its wait. If it is late, the auto-reset event stays signalled
    // until it arrives, so the end result is the same.
    BriefRealPause();
    EXPECT_EQ(result, 0xDEADu);
    SetEvent(event);
    Join(thread);
    EXPECT_EQ(result, WAIT_OBJECT_0);
    CloseHandle(event);
}

// A timed wait on another thread returns only once virtual time has passed
// its timeout, however much real time goes by.
TEST(SysSync, TimedWaitsElapseWithVirtualTimeOnly) {
    // Never set, so the waiter can end by timeout alone.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> waitResult{0xDEAD};
    std::atomic<bool> slept{false};
    HANDLE waiter = StartThread([&] {
        waitResult = WaitForSingleObject(event, 10);
        return 0u;
    });
    HANDLE sleeper = StartThread([&] {
        Sleep(10);
        slept = true;
        return 0u;
    });
    BriefRealPause();
    // One millisecond short: the earliest possible deadline is 10010 and this stops at 10009.
    PlatAdvanceClock(9);
    BriefRealPause();
    EXPECT_EQ(waitResult, 0xDEADu);
    EXPECT_FALSE(slept);
    // Step on until both have noticed (a thread that had not started waiting
    // yet counts its timeout from a later tick).
    EXPECT_TRUE(Eventually([&] {
        PlatAdvanceClock(1);
        return waitResult != 0xDEADu && slept;
    }));
    EXPECT_EQ(waitResult, WAIT_TIMEOUT);
    Join(waiter);
    Join(sleeper);
    CloseHandle(event);
}

// The user-interface thread drives virtual time: its own Sleep and timed
// waits cannot wait for somebody else to advance it.
class SysUiWait : public ::testing::Test {
protected:
    static void Record(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
        // The multimedia callback runs on the timer thread while the test reads on its own, so
        // both sides take the mutex.
        std::lock_guard<std::mutex> lock(s_mutex);
        s_ticks.push_back(GetTickCount());
    }
    static std::vector<DWORD> Ticks() {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_ticks;
    }
    void SetUp() override { s_ticks.clear(); }

    // Static because a timer callback is a plain function without an object; SetUp therefore has
    // to clear what an earlier test left.
    static inline std::mutex s_mutex;
    static inline std::vector<DWORD> s_ticks;
};

TEST_F(SysUiWait, SleepMovesVirtualTimeRunningMultimediaTimersButNotWindowTimers) {
    // Static so that the lambda below can reach it without a capture, which a plain callback
    // pointer does not allow.
    static int s_windowTicks;
    s_windowTicks = 0;
    const UINT media = timeSetEvent(30, 1, Record, 0, TIME_PERIODIC);
    SetTimer(nullptr, 1, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++s_windowTicks; });
    Sleep(100);
    EXPECT_EQ(GetTickCount(), 10100u);
    // The next firing would be at 10120, after the sleep ends at 10100.
    EXPECT_EQ(Ticks(), (std::vector<DWORD>{10030, 10060, 10090}));
    EXPECT_EQ(s_windowTicks, 0) << "no messages are handled while sleeping";
    PlatPumpMessages();
    // The window timer came due at 10050 and 10100, but the missed periods merge into one firing.
    EXPECT_EQ(s_windowTicks, 1);
    timeKillEvent(media);
}

TEST_F(SysUiWait, TimedWaitEndsWhenTheObjectComesOrMovesTimeToItsDeadline) {
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(never, 40), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), 10040u);

    HANDLE quick = StartThread([] { return 0u; });
    EXPECT_EQ(WaitForSingleObject(quick, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), 10040u) << "a thread that ends in time costs no virtual time";
    CloseHandle(quick);

    // A multimedia timer that fires before the deadline ends the wait there.
    static HANDLE s_event;
    // Static for the callback's sake. The timer is due at 10040 + 20 = 10060, well before the
    // wait's own deadline at 10100, and the clock must stop at the former.
    s_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const UINT id = timeSetEvent(20, 1, [](UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) { SetEvent(s_event); }, 0,
                                 TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(s_event, 60), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), 10060u);
    CloseHandle(s_event);
    CloseHandle(never);
}

TEST(SysSync, ThreadRunsWithItsIdAndReportsItsExitCode) {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> idInside{0};
    DWORD id = 0;
    // The event travels through the thread parameter, since the thread function has no captures.
    // Until go is set the thread cannot end, which lets the checks below see it running.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID param) -> DWORD {
            WaitForSingleObject(static_cast<HANDLE>(param), INFINITE);
            return 42;
        },
        go, 0, &id);
    ASSERT_NE(thread, nullptr);
    // A second thread, so its id is compared with the caller's and not with id. Joining it first
    // makes idInside ready to read.
    HANDLE probe = StartThread([&] {
        idInside = GetCurrentThreadId();
        return 0u;
    });
    Join(probe);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_NE(idInside.load(), GetCurrentThreadId());

    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    // The exit code stays readable after the thread has ended, as long as its handle is open.
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);
    CloseHandle(go);
}

TEST(SysSync, ClosedAndForeignHandlesAreRefused) {
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(CloseHandle(event));
    // One handle already closed, two special values and one made-up number. Each must fail in
    // CloseHandle, in the wait and in SetEvent.
    const HANDLE bad[] = {event, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x1234)};
    for (HANDLE h : bad) {
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
        EXPECT_FALSE(SetEvent(h));
    }
    // A fresh handle never reuses the closed one's value.
    HANDLE next = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_NE(next, event);
    CloseHandle(next);
}

TEST(SysSync, ClosingAThreadHandleLeavesTheThreadRunning) {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> finished{false};
    // The handle is gone at once, so the thread cannot be joined. The test polls finished instead,
    // and must see it set before go is closed and the locals disappear.
    CloseHandle(StartThread([&] {
        WaitForSingleObject(go, INFINITE);
        finished = true;
        return 0u;
    }));
    SetEvent(go);
    EXPECT_TRUE(Eventually([&] { return finished.load(); }));
    CloseHandle(go);
}

}  // namespace
