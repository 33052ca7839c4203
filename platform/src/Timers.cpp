// Window-system timers, multimedia timers and the stepping of virtual time.
//
// Window-system timers fire on the user-interface thread: its message loop
// takes a due timer as a WM_TIMER message (lParam: the TIMERPROC), whose
// dispatch calls the procedure, or the window's procedure when there is none.
// Multimedia timers fire on one timer thread of the platform, one callback at
// a time.
//
// Under the virtual clock PlatAdvanceClock steps virtual time from one due
// time to the next, so every timer fires exactly when virtual time reaches it
// (a periodic timer once per period), and waits until the callbacks of each
// step have run.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <thread>

#include "Internal.h"
#include "plat/Sync.h"
#include "plat/Testing.h"
#include "plat/Time.h"
#include "plat/Window.h"

namespace {

using platint::KernelLock;
using platint::kNoDeadline;

// All state below is guarded by the kernel lock.

struct WindowTimer {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    int64_t period;
    int64_t due;
    uint64_t order;  // ties of equal due times fire in the order they were set
};
std::vector<WindowTimer> g_windowTimers;
// Window-less timers get ids from here: non-zero and never reused in a test.
UINT_PTR g_nextFreeTimerId = 1;
uint64_t g_nextOrder = 0;

struct MediaTimer {
    LPTIMECALLBACK proc;
    DWORD_PTR user;
    int64_t period;  // 0: one-shot
    int64_t due;
};
std::map<UINT, MediaTimer> g_mediaTimers;
UINT g_nextMediaId = 1;
UINT g_runningMediaId = 0;  // the timer whose callback runs now
std::thread g_timerThread;
std::thread::id g_timerThreadId;
bool g_stopTimerThread = false;
bool g_timerThreadEnded = false;
// The timer thread's own wake (on the kernel lock): its timers, its stop or
// the clock changed.
std::condition_variable g_timerThreadWake;

int64_t PeriodOf(UINT elapse) { return std::max<int64_t>(elapse, 1); }

// The next due time after one that has just fired: one period on, or one
// period from now when the timer fell behind (real clock, busy loop).
int64_t NextDue(int64_t due, int64_t period) {
    const int64_t now = platint::NowMs();
    return due + period > now ? due + period : now + period;
}

std::vector<WindowTimer>::iterator FindWindowTimer(HWND hwnd, UINT_PTR id) {
    return std::find_if(g_windowTimers.begin(), g_windowTimers.end(),
                        [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
}

std::vector<WindowTimer>::iterator EarliestWindowTimer() {
    return std::min_element(g_windowTimers.begin(), g_windowTimers.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

std::map<UINT, MediaTimer>::iterator EarliestMediaTimer() {
    return std::min_element(g_mediaTimers.begin(), g_mediaTimers.end(),
                            [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
}

int64_t NextMediaDue() {
    auto it = EarliestMediaTimer();
    return it == g_mediaTimers.end() ? kNoDeadline : it->second.due;
}

bool OnTimerThread() { return std::this_thread::get_id() == g_timerThreadId; }

// The timer thread: runs each multimedia timer when the platform clock reaches
// its due time.
void TimerThreadMain() {
    KernelLock lock = platint::LockKernel();
    while (!g_stopTimerThread) {
        auto it = EarliestMediaTimer();
        if (it == g_mediaTimers.end() || it->second.due > platint::NowMs()) {
            const int64_t due = NextMediaDue();
            if (due == kNoDeadline || PlatIsVirtualClock())
                g_timerThreadWake.wait(lock);
            else  // the real platform clock is the host's steady clock in milliseconds
                g_timerThreadWake.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::milliseconds(due)));
            continue;
        }
        const UINT id = it->first;
        const MediaTimer timer = it->second;
        if (timer.period > 0)
            it->second.due = NextDue(timer.due, timer.period);
        else
            g_mediaTimers.erase(it);
        g_runningMediaId = id;
        lock.unlock();
        timer.proc(id, 0, timer.user, 0, 0);
        lock.lock();
        g_runningMediaId = 0;
        platint::KernelChanged();
    }
    g_timerThreadEnded = true;
    platint::KernelChanged();
}

void StopTimersAtExit() { platint::ResetTimers(); }

// The thread is stopped before the platform's statics go at the process's
// exit (a joinable thread destroyed would end the process abnormally).
void StartTimerThread() {
    if (g_timerThread.joinable()) return;
    static const bool s_stopAtExit = std::atexit(&StopTimersAtExit) == 0;
    (void)s_stopAtExit;
    g_stopTimerThread = false;
    g_timerThreadEnded = false;
    g_timerThread = std::thread(TimerThreadMain);
    g_timerThreadId = g_timerThread.get_id();
}

}  // namespace

namespace platint {

int64_t NextWindowTimerDue() {
    auto it = EarliestWindowTimer();
    return it == g_windowTimers.end() ? kNoDeadline : it->due;
}

bool TakeDueWindowTimer(MSG* msg, int64_t dueBy, bool remove) {
    auto it = EarliestWindowTimer();
    const int64_t now = NowMs();
    if (it == g_windowTimers.end() || it->due > dueBy) return false;
    *msg = MSG{it->hwnd, WM_TIMER, it->id, reinterpret_cast<LPARAM>(it->proc), static_cast<DWORD>(now), {0, 0}};
    if (remove) it->due = NextDue(it->due, it->period);
    return true;
}

void KillWindowTimers(HWND hwnd) {
    g_windowTimers.erase(std::remove_if(g_windowTimers.begin(), g_windowTimers.end(),
                                        [hwnd](const WindowTimer& t) { return t.hwnd == hwnd; }),
                         g_windowTimers.end());
}

void WakeTimerThread() { g_timerThreadWake.notify_all(); }

void ResetTimers() {
    KernelLock lock = LockKernel();
    if (g_timerThread.joinable()) {
        g_stopTimerThread = true;
        KernelChanged();
        WakeTimerThread();
        // Waiting this way answers a running callback that sends to the
        // user-interface thread.
        WaitKernel(lock, kNoDeadline, [] { return g_timerThreadEnded; });
        std::thread thread = std::move(g_timerThread);
        lock.unlock();
        thread.join();
        lock.lock();
    }
    g_timerThreadId = std::thread::id();
    g_windowTimers.clear();
    g_mediaTimers.clear();
    g_runningMediaId = 0;
    g_nextFreeTimerId = 1;
    g_nextMediaId = 1;
}

}  // namespace platint

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC proc) {
    if (hwnd && !IsWindow(hwnd)) return 0;
    KernelLock lock = platint::LockKernel();
    const int64_t period = PeriodOf(elapse);
    const int64_t due = platint::NowMs() + period;
    if (!hwnd) {
        // A window-less timer is always a new timer with an id of its own,
        // whatever id the caller passed.
        const UINT_PTR id = g_nextFreeTimerId++;
        g_windowTimers.push_back({nullptr, id, proc, period, due, g_nextOrder++});
        platint::KernelChanged();
        return id;
    }
    auto it = FindWindowTimer(hwnd, idEvent);
    if (it != g_windowTimers.end())
        *it = {hwnd, idEvent, proc, period, due, g_nextOrder++};
    else
        g_windowTimers.push_back({hwnd, idEvent, proc, period, due, g_nextOrder++});
    platint::KernelChanged();
    return idEvent != 0 ? idEvent : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent) {
    KernelLock lock = platint::LockKernel();
    auto it = FindWindowTimer(hwnd, idEvent);
    if (it == g_windowTimers.end()) return FALSE;
    g_windowTimers.erase(it);
    return TRUE;
}

MMRESULT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK proc, DWORD_PTR user, UINT flags) {
    if (!proc) return 0;
    KernelLock lock = platint::LockKernel();
    const int64_t period = PeriodOf(delay);
    const UINT id = g_nextMediaId++;
    g_mediaTimers[id] = {proc, user, (flags & TIME_PERIODIC) ? period : 0, platint::NowMs() + period};
    StartTimerThread();
    platint::KernelChanged();
    platint::WakeTimerThread();
    return id;
}

MMRESULT timeKillEvent(UINT id) {
    KernelLock lock = platint::LockKernel();
    const bool known = g_mediaTimers.erase(id) > 0;
    if (!known && (id == 0 || g_runningMediaId != id)) return MMSYSERR_INVALPARAM;
    platint::KernelChanged();
    platint::WakeTimerThread();
    // A callback that kills its own timer returns to the timer thread at once.
    if (!OnTimerThread())
        platint::WaitKernel(lock, kNoDeadline, [id] { return g_runningMediaId != id; });
    return TIMERR_NOERROR;
}

namespace platint {

bool AdvanceVirtualTime(KernelLock& lock, int64_t target, bool fireWindowTimers, const std::function<bool()>& stop) {
    for (;;) {
        if (stop && stop()) return true;
        // Multimedia timers cannot run while the timer thread itself advances:
        // they run once its current callback returns.
        const int64_t windowDue = fireWindowTimers ? NextWindowTimerDue() : kNoDeadline;
        const int64_t mediaDue = OnTimerThread() ? kNoDeadline : NextMediaDue();
        const int64_t step = std::min(windowDue, mediaDue);
        if (step > target) break;
        SetVirtualNow(step);
        if (mediaDue == step)
            WaitKernel(lock, kNoDeadline, [step] { return g_runningMediaId == 0 && NextMediaDue() > step; });
        MSG msg;
        while (fireWindowTimers && TakeDueWindowTimer(&msg, NowMs(), true)) {
            lock.unlock();
            DispatchMessageW(&msg);
            lock.lock();
        }
    }
    SetVirtualNow(target);
    return stop && stop();
}

}  // namespace platint

void PlatAdvanceClock(DWORD milliseconds) {
    if (!PlatIsVirtualClock()) return;
    KernelLock lock = platint::LockKernel();
    // Window timers fire here only on the user-interface thread; elsewhere
    // they fall due and its message loop takes them.
    const bool onUiThread = GetCurrentThreadId() == platint::UiThreadId();
    platint::AdvanceVirtualTime(lock, platint::NowMs() + milliseconds, onUiThread, nullptr);
}
