// Window-system and multimedia timers under the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ThreadKit.h"
#include "WindowKit.h"
#include "plat/Testing.h"
#include "plat/Time.h"

namespace {

// What fired, when (virtual tick) and on which thread.
struct Firing {
    // Either "window" or "media". Ids of the two kinds can coincide, so a firing is identified by
    // this and id together.
    std::string what;
    UINT_PTR id;
    DWORD tick;
    DWORD thread;
};

// Collects firings from both kinds of timer in one shared list. WindowTimerProc and MediaProc
// append through Record, and the tests read the list back with Fired or TicksOf. Because the
// callbacks are plain functions, the list is static and has to be cleared before each test. The
// mutex is needed since multimedia callbacks arrive on a thread of their own.
class SysTimer : public ::testing::Test {
protected:
    // Returns a copy, so a test can walk through it while the timer thread goes on adding.
    static std::vector<Firing> Fired() {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_fired;
    }
    // Window-system and multimedia timer ids are counted apart.
    static std::vector<DWORD> TicksOf(const std::string& what, UINT_PTR id) {
        std::vector<DWORD> ticks;
        for (const Firing& f : Fired())
            if (f.what == what && f.id == id) ticks.push_back(f.tick);
        return ticks;
    }
    // The default tick is read anew at each call, on the calling thread. Window timers pass their
    // message time instead.
    static void Record(const std::string& what, UINT_PTR id, DWORD tick = GetTickCount()) {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_fired.push_back({what, id, tick, GetCurrentThreadId()});
    }
    // A window timer is recorded at its message's time: the tick the loop took
    // it at, which under the real clock may lie a little before its dispatch.
    static void WindowTimerProc(HWND, UINT msg, UINT_PTR id, DWORD time) {
        EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
        EXPECT_LE(time, GetTickCount());
        Record("window", id, time);
    }
    static void MediaProc(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
        // A timer that uses this callback must be set with 77 as its user value, or this check
        // fails.
        EXPECT_EQ(user, 77u);
        Record("media", id);
    }

    void SetUp() override { s_fired.clear(); }

    static inline std::mutex s_mutex;
    static inline std::vector<Firing> s_fired;
};

TEST_F(SysTimer, WindowlessTimerFiresEachPeriodOnTheUiThreadAndNeverAfterKill) {
    const UINT_PTR id = SetTimer(nullptr, 1, 500, WindowTimerProc);
    ASSERT_NE(id, 0u);
    // One millisecond short of the period; the next step reaches 10500 exactly.
    PlatAdvanceClock(499);
    EXPECT_TRUE(Fired().empty());
    PlatAdvanceClock(1);
    EXPECT_EQ(TicksOf("window", id), (std::vector<DWORD>{10500}));
    PlatAdvanceClock(1000);
    // A single advance over two periods fires twice, each time at its own due tick, because the
    // advancing thread here is also the one that handles window timers.
    EXPECT_EQ(TicksOf("window", id), (std::vector<DWORD>{10500, 11000, 11500}));
    EXPECT_EQ(Fired().back().thread, GetCurrentThreadId());

    EXPECT_TRUE(KillTimer(nullptr, id));
    PlatAdvanceClock(5000);
    // Also pumps, so that a firing still queued from before the kill would show up.
    PlatPumpMessages();
    EXPECT_EQ(TicksOf("window", id).size(), 3u);
    EXPECT_FALSE(KillTimer(nullptr, id));
}

TEST_F(SysTimer, WindowlessTimersGetDistinctIdsWhateverIdIsAsked) {
    const UINT_PTR a = SetTimer(nullptr, 1, 100, WindowTimerProc);
    const UINT_PTR b = SetTimer(nullptr, 1, 100, WindowTimerProc);
    // Asks for the id of a live timer. Without a window this must not replace a, but create a
    // third timer.
    const UINT_PTR c = SetTimer(nullptr, a, 100, WindowTimerProc);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // With b removed, both a and c are due at 10100, and a comes first because it was set first.
    KillTimer(nullptr, b);
    PlatAdvanceClock(100);
    // Equal due times fire in the order the timers were set.
    std::vector<Firing> fired = Fired();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].id, a);
    EXPECT_EQ(fired[1].id, c);
}

TEST_F(SysTimer, TimerKilledInItsOwnCallbackFiresOnce) {
    static UINT_PTR s_id;
    // The callback reads s_id, which is assigned by then: nothing fires before the clock is
    // advanced. A timer that survived its kill would fire ten times in 200 ms.
    s_id = SetTimer(nullptr, 1, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        Record("window", id);
        KillTimer(nullptr, s_id);
    });
    PlatAdvanceClock(200);
    EXPECT_EQ(TicksOf("window", s_id), (std::vector<DWORD>{10020}));
}

TEST_F(SysTimer, WindowTimerCallsItsProcOrSendsWmTimerAndDiesWithTheWindow) {
    WindowKit kit;
    HWND hwnd = kit.Create();
    // With a window, the id asked for is the one given, unlike the windowless timers above.
    EXPECT_EQ(SetTimer(hwnd, 7, 100, WindowTimerProc), 7u);
    EXPECT_EQ(SetTimer(hwnd, 8, 150, nullptr), 8u);
    PlatAdvanceClock(300);
    EXPECT_EQ(TicksOf("window", 7), (std::vector<DWORD>{10100, 10200, 10300}));
    auto timers = kit.Received(WM_TIMER);
    // Timer 8 has no procedure, so it reaches the window as WM_TIMER with its id in wParam, at
    // 10150 and 10300. Timer 7 goes to its procedure and leaves no such message.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].wParam, 8u);
    EXPECT_EQ(timers[0].threadId, GetCurrentThreadId());

    // Setting an existing id again restarts it with the new period.
    SetTimer(hwnd, 7, 1000, WindowTimerProc);
    PlatAdvanceClock(999);
    EXPECT_EQ(TicksOf("window", 7).size(), 3u);
    PlatAdvanceClock(1);
    EXPECT_EQ(TicksOf("window", 7).back(), 11300u);

    DestroyWindow(hwnd);
    // Forgets what was received up to now, so a WM_TIMER found below can only have come after the
    // window was destroyed.
    kit.Clear();
    PlatAdvanceClock(5000);
    // Three firings before the restart and the one at 11300.
    EXPECT_EQ(TicksOf("window", 7).size(), 4u);
    EXPECT_TRUE(kit.Received(WM_TIMER).empty());
    EXPECT_FALSE(KillTimer(hwnd, 7));
    EXPECT_EQ(SetTimer(hwnd, 9, 10, WindowTimerProc), 0u) << "no timer for a dead window";
}

TEST_F(SysTimer, TimerDueWhileAnotherThreadAdvancesFiresWhenTheUiThreadPumps) {
    const UINT_PTR id = SetTimer(nullptr, 1, 100, WindowTimerProc);
    // Window timers wait for the user-interface thread, so an advance made elsewhere, and the wait
    // inside Join, leave this one pending.
    Join(StartThread([] {
        PlatAdvanceClock(250);
        return 0u;
    }));
    EXPECT_TRUE(Fired().empty());
    EXPECT_EQ(PlatPumpMessages(), 1) << "a late timer fires once, not once per missed period";
    // Recorded at 10250, when the loop took it, and not at 10100 or 10200 when it was due.
    ASSERT_EQ(TicksOf("window", id), (std::vector<DWORD>{10250}));
    EXPECT_EQ(Fired()[0].thread, GetCurrentThreadId());
}

TEST_F(SysTimer, PeriodicMultimediaTimerFiresOnTheTimerThreadEachPeriodUntilKilled) {
    const UINT id = timeSetEvent(50, 1, MediaProc, 77, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    PlatAdvanceClock(49);
    EXPECT_TRUE(Fired().empty());
    PlatAdvanceClock(1);
    // Checked straight after the advance with no further waiting: PlatAdvanceClock returns after
    // the due callbacks have run on the timer thread.
    EXPECT_EQ(TicksOf("media", id), (std::vector<DWORD>{10050}));
    PlatAdvanceClock(100);
    EXPECT_EQ(TicksOf("media", id), (std::vector<DWORD>{10050, 10100, 10150}));
    EXPECT_NE(Fired()[0].thread, GetCurrentThreadId());

    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    PlatAdvanceClock(1000);
    EXPECT_EQ(TicksOf("media", id).size(), 3u);
    // A timer that has already been killed is unknown, and 0 is refused as well.
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
}

TEST_F(SysTimer, OneShotMultimediaTimerFiresOnce) {
    const UINT id = timeSetEvent(30, 1, MediaProc, 77, TIME_ONESHOT);
    PlatAdvanceClock(1000);
    EXPECT_EQ(TicksOf("media", id), (std::vector<DWORD>{10030}));
    // A one-shot timer is gone once it has fired, so there is nothing left to kill.
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
    // Without a callback no timer is made, which 0 reports.
    EXPECT_EQ(timeSetEvent(10, 1, nullptr, 0, TIME_ONESHOT), 0u);
}

TEST_F(SysTimer, AdvancingStepsThroughAllTimersInTimeOrder) {
    const UINT media = timeSetEvent(20, 1, MediaProc, 77, TIME_PERIODIC);
    SetTimer(nullptr, 1, 30, WindowTimerProc);
    PlatAdvanceClock(60);
    std::vector<std::pair<std::string, DWORD>> order;
    // The list keeps the order of recording across both threads. That order is fixed because the
    // advance finishes the multimedia callbacks of a tick before it goes on to the window timers.
    for (const Firing& f : Fired()) order.push_back({f.what, f.tick});
    // At 60 both fall due: the multimedia timer runs first.
    const std::vector<std::pair<std::string, DWORD>> expected = {
        {"media", 10020}, {"window", 10030}, {"media", 10040}, {"media", 10060}, {"window", 10060}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetTickCount(), 10060u);
    timeKillEvent(media);
}

TEST_F(SysTimer, TimeKillEventWaitsForARunningCallback) {
    static HANDLE s_entered, s_release;
    static std::atomic<bool> s_finished;
    // Manual reset, so a signal given before the other side starts waiting is not lost.
    s_entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    s_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    s_finished = false;
    const UINT id = timeSetEvent(10, 1,
                                 [](UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
                                     SetEvent(s_entered);
                                     WaitForSingleObject(s_release, INFINITE);
                                     s_finished = true;
                                 },
                                 0, TIME_PERIODIC);
    // Advances on a helper thread, because the call does not return while the callback is blocked.
    // Made here, it would hang before anything could set s_release.
    HANDLE advancer = StartThread([] {
        PlatAdvanceClock(10);
        return 0u;
    });
    // From here on the callback is known to be running, so the kill below meets it halfway.
    WaitForSingleObject(s_entered, INFINITE);
    // Lets go of the callback after a short pause, by which time timeKillEvent should already be
    // waiting.
    HANDLE releaser = StartThread([] {
        BriefRealPause();
        SetEvent(s_release);
        return 0u;
    });
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    // Set as the last step of the callback, so finding it true means the kill waited for the
    // callback to finish.
    EXPECT_TRUE(s_finished) << "timeKillEvent returned while the callback still ran";
    Join(releaser);
    Join(advancer);
    // Closed after both helpers and the callback are done with them.
    CloseHandle(s_entered);
    CloseHandle(s_release);
}

TEST_F(SysTimer, CallbackMayKillItsOwnTimer) {
    static UINT s_id;
    s_id = timeSetEvent(10, 1,
                        [](UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
                            Record("media", id);
                            // The exception to the waiting tested above: a kill from inside the
                            // callback must return at once, since waiting for itself would never
                            // end.
                            EXPECT_EQ(timeKillEvent(s_id), TIMERR_NOERROR);
                        },
                        0, TIME_PERIODIC);
    PlatAdvanceClock(100);
    // Ten periods pass but one firing is recorded, so the kill took effect straight away.
    EXPECT_EQ(TicksOf("media", s_id), (std::vector<DWORD>{10010}));
}

// A multimedia callback that sends to a window while the user-interface
// thread is itself inside PlatAdvanceClock gets its answer (no deadlock).
TEST_F(SysTimer, MultimediaCallbackCanSendToTheUiThreadDuringAdvance) {
    static HWND s_hwnd;
    static std::atomic<LRESULT> s_result;
    WindowKit kit;
    s_hwnd = kit.Create();
    kit.handler = [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_USER ? 5 : 0; };
    s_result = 0;
    const UINT id = timeSetEvent(10, 1,
                                 [](UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
                                     // Blocks the timer thread until the window's handler has
                                     // answered on the user-interface thread. That thread is
                                     // inside PlatAdvanceClock, which therefore has to serve sent
                                     // messages while it waits for this callback.
                                     s_result = SendMessageW(s_hwnd, WM_USER, 0, 0);
                                 },
                                 0, TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    PlatAdvanceClock(10);
    // The handler's answer to WM_USER, already stored when the advance returns.
    EXPECT_EQ(s_result, 5);
    auto got = kit.Received(WM_USER);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].threadId, GetCurrentThreadId());
}

}  // namespace

namespace {

// Under the real clock nobody advances time: the timer thread and the
// message loop wait for due times by themselves.
TEST_F(SysTimer, UnderTheRealClockTimersFireByThemselves) {
    // Switched before the timers are set, so their due times are counted in real time from the
    // start.
    PlatUseVirtualClock(false);
    const UINT media = timeSetEvent(2, 1, MediaProc, 77, TIME_PERIODIC);
    const UINT_PTR window = SetTimer(nullptr, 1, 5, WindowTimerProc);
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0)) << "the loop wakes for the timer";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    // The procedure runs on dispatch and not in GetMessageW, which is why exactly one window
    // firing is recorded next.
    DispatchMessageW(&msg);
    EXPECT_EQ(TicksOf("window", window).size(), 1u);
    // Eventually pumps on this thread too, so the window timer may fire again meanwhile; from here
    // on no exact count is expected of it.
    EXPECT_TRUE(Eventually([&] { return TicksOf("media", media).size() >= 2; }));
    EXPECT_EQ(timeKillEvent(media), TIMERR_NOERROR);
    KillTimer(nullptr, window);
    // Counted after both kills. The pause of 30 ms spans several periods of either timer, so one
    // that was still alive would raise the number.
    const size_t fired = Fired().size();
    BriefRealPause();
    PlatPumpMessages();
    EXPECT_EQ(Fired().size(), fired);
}

}  // namespace
