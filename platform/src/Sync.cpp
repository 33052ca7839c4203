// Critical sections, events, threads, waits and the kernel handle table.
//
// Waits count on the platform clock. Under the virtual clock a finite timeout
// on another thread elapses only when virtual time is advanced past it, so a
// test decides exactly when a wait times out. The user-interface thread is the
// one that drives virtual time, so its own Sleep and timed waits move it on
// (see UiTimedWait).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <unordered_map>

#include "Internal.h"
#include "plat/Error.h"
#include "plat/Sync.h"
#include "plat/Testing.h"

namespace platint {
namespace {

// ---- handle table ----

std::mutex g_handleMutex;
std::unordered_map<uintptr_t, std::shared_ptr<HandleObject>> g_handles;
uintptr_t g_nextHandle = 0x100;  // multiples of 4, never reused

// ---- kernel lock ----

std::mutex g_kernelMutex;
std::condition_variable g_kernelChanged;
// Changes of the kernel state so far (counted under the lock), for a waiter
// that watches for one without the lock.
std::atomic<uint64_t> g_kernelChanges{0};
// Whether the thread's next wait watches for a change before it sleeps.
thread_local bool t_expectChange = false;
// How long a watch lasts, in nanoseconds: the longest again each time the
// change came within it (the other side runs at once), halved (down to the
// shortest) each time it did not. On a loaded machine, where the other side
// seldom runs at once, waits soon sleep again almost at once instead of
// taking its processor. A short watch may never see the other side even once
// the machine is quiet again, so each thread's every kProbeEvery-th watch
// lasts the longest, and only its success changes the length.
const int64_t kShortestWatchNs = 1000, kLongestWatchNs = 50000;
const unsigned kProbeEvery = 32;
std::atomic<int64_t> g_watchNs{kLongestWatchNs};
thread_local unsigned t_watches = 0;

// ---- threads ----

std::atomic<DWORD> g_nextThreadId{1};
// The platform library is loaded with the program, never opened later, so
// its thread id is read in place (every page delivery asks it).
thread_local DWORD t_threadId __attribute__((tls_model("initial-exec"))) = 0;

// Threads started by CreateThread that have not ended yet (kernel lock).
int g_runningThreads = 0;

struct EventObject : HandleObject {
    EventObject(bool manual, bool signalled) : manualReset(manual), signalled(signalled) {}
    const bool manualReset;
    bool signalled;  // kernel lock
};

struct ThreadObject : HandleObject {
    DWORD id = 0;
    bool ended = false;             // kernel lock
    DWORD exitCode = STILL_ACTIVE;  // kernel lock
};

}  // namespace

HANDLE AddHandle(std::shared_ptr<HandleObject> object) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    uintptr_t value = g_nextHandle;
    g_nextHandle += 4;
    g_handles.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<HandleObject> FindHandleObject(HANDLE handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    return it == g_handles.end() ? nullptr : it->second;
}

std::shared_ptr<HandleObject> RemoveHandle(HANDLE handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == g_handles.end()) return nullptr;
    std::shared_ptr<HandleObject> object = std::move(it->second);
    g_handles.erase(it);
    return object;
}

void ResetHandles() {
    std::unordered_map<uintptr_t, std::shared_ptr<HandleObject>> closing;
    {
        std::lock_guard<std::mutex> lock(g_handleMutex);
        closing.swap(g_handles);
    }
    // The objects die here, outside the table lock (a file closes its descriptor).
}

KernelLock LockKernel() { return KernelLock(g_kernelMutex); }

void KernelChanged() {
    g_kernelChanges.fetch_add(1, std::memory_order_relaxed);
    g_kernelChanged.notify_all();
}

void ExpectChangeSoon() { t_expectChange = true; }

namespace {

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Watches, with the lock released, for a change of the kernel state a short
// while; the lock is held again on return.
void WatchForChange(KernelLock& lock) {
    using Clock = std::chrono::steady_clock;
    const uint64_t seen = g_kernelChanges.load(std::memory_order_relaxed);
    const int64_t usualNs = g_watchNs.load(std::memory_order_relaxed);
    const bool probe = ++t_watches % kProbeEvery == 0;
    const int64_t watchNs = probe ? kLongestWatchNs : usualNs;
    lock.unlock();
    const Clock::time_point end = Clock::now() + std::chrono::nanoseconds(watchNs);
    bool changed = false;
    while (!(changed = g_kernelChanges.load(std::memory_order_relaxed) != seen) && Clock::now() < end) CpuRelax();
    if (changed) g_watchNs.store(kLongestWatchNs, std::memory_order_relaxed);
    else if (!probe) g_watchNs.store(std::max(usualNs / 2, kShortestWatchNs), std::memory_order_relaxed);
    // Whoever changed it lets the lock go in a moment: tried a while before
    // waiting for it (a thread that waits for a lock sleeps).
    const Clock::time_point tryUntil = Clock::now() + std::chrono::nanoseconds(watchNs);
    while (!lock.try_lock() && Clock::now() < tryUntil) CpuRelax();
    if (!lock.owns_lock()) lock.lock();
}

}  // namespace

bool WaitKernel(KernelLock& lock, int64_t deadlineMs, const std::function<bool()>& done) {
    const bool onUiThread = GetCurrentThreadId() == UiThreadId();
    for (;;) {
        if (done()) return true;
        if (onUiThread && ServeSentMessage(lock)) continue;
        if (NowMs() >= deadlineMs) return false;
        if (t_expectChange) {
            t_expectChange = false;
            WatchForChange(lock);
            continue;
        }
        if (deadlineMs == kNoDeadline || PlatIsVirtualClock()) {
            g_kernelChanged.wait(lock);
        } else {
            // The real platform clock is the host's steady clock in milliseconds.
            g_kernelChanged.wait_until(
                lock, std::chrono::steady_clock::time_point(std::chrono::milliseconds(deadlineMs)));
        }
    }
}

namespace {

// A timed wait (or Sleep, with a done() that never holds) on the
// user-interface thread under the virtual clock. No other thread would move
// virtual time on for it, so it gives the awaited object its timeout in real
// time, then lets virtual time run to the deadline itself, firing the
// multimedia timers due on the way (one of which may still satisfy the wait).
bool UiTimedWait(KernelLock& lock, DWORD milliseconds, bool giveRealTime, const std::function<bool()>& done) {
    const int64_t deadline = NowMs() + milliseconds;
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveRealTime ? milliseconds : 0);
    while (!done() && NowMs() < deadline && std::chrono::steady_clock::now() < realEnd) {
        if (ServeSentMessage(lock)) continue;
        g_kernelChanged.wait_until(lock, realEnd);
    }
    return done() || AdvanceVirtualTime(lock, deadline, false, done);
}

bool UiDrivesTime(DWORD milliseconds) {
    return milliseconds != INFINITE && PlatIsVirtualClock() && GetCurrentThreadId() == UiThreadId();
}

}  // namespace

int64_t DeadlineAfter(DWORD milliseconds) {
    return milliseconds == INFINITE ? kNoDeadline : NowMs() + milliseconds;
}

// Waits (bounded, in real time) for threads started by CreateThread to end, so
// that one test's workers do not run into the next test. Returns how many are
// still running.
int WaitForPlatformThreads(std::chrono::milliseconds limit) {
    KernelLock lock = LockKernel();
    g_kernelChanged.wait_for(lock, limit, [] { return g_runningThreads == 0; });
    return g_runningThreads;
}

}  // namespace platint

using namespace platint;

int PlatWaitForThreads(DWORD milliseconds) {
    return WaitForPlatformThreads(std::chrono::milliseconds(milliseconds));
}

// ---- critical sections ----

void InitializeCriticalSection(CRITICAL_SECTION* cs) { cs->impl = new std::recursive_mutex; }

void DeleteCriticalSection(CRITICAL_SECTION* cs) {
    delete static_cast<std::recursive_mutex*>(cs->impl);
    cs->impl = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* cs) { static_cast<std::recursive_mutex*>(cs->impl)->lock(); }

void LeaveCriticalSection(CRITICAL_SECTION* cs) { static_cast<std::recursive_mutex*>(cs->impl)->unlock(); }

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) {
    return static_cast<std::recursive_mutex*>(cs->impl)->try_lock() ? TRUE : FALSE;
}

// ---- events ----

HANDLE CreateEventW(LPVOID, BOOL manualReset, BOOL initialState, LPCWSTR) {
    return AddHandle(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

namespace {

BOOL SetEventState(HANDLE event, bool signalled) {
    auto object = FindHandle<EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    KernelLock lock = LockKernel();
    object->signalled = signalled;
    if (signalled) KernelChanged();
    return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    std::shared_ptr<HandleObject> object = FindHandleObject(handle);
    auto event = std::dynamic_pointer_cast<EventObject>(object);
    auto thread = std::dynamic_pointer_cast<ThreadObject>(object);
    if (!event && !thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::function<bool()> done;
    if (event)
        done = [&] { return event->signalled; };
    else
        done = [&] { return thread->ended; };
    KernelLock lock = LockKernel();
    const bool signalled = UiDrivesTime(milliseconds) ? UiTimedWait(lock, milliseconds, true, done)
                                                      : WaitKernel(lock, DeadlineAfter(milliseconds), done);
    if (!signalled) return WAIT_TIMEOUT;
    if (event && !event->manualReset) event->signalled = false;
    return WAIT_OBJECT_0;
}

// ---- threads ----

namespace {

DWORD ThisThreadId() {
    if (t_threadId == 0) t_threadId = g_nextThreadId++;
    return t_threadId;
}

}  // namespace

DWORD GetCurrentThreadId() { return ThisThreadId(); }

HANDLE CreateThread(LPVOID, size_t, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD, LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>();
    object->id = g_nextThreadId++;
    {
        KernelLock lock = LockKernel();
        ++g_runningThreads;
    }
    std::thread([object, start, param] {
        t_threadId = object->id;
        DWORD exitCode = start(param);
        KernelLock lock = LockKernel();
        object->exitCode = exitCode;
        object->ended = true;
        --g_runningThreads;
        KernelChanged();
    }).detach();
    if (threadId) *threadId = object->id;
    return AddHandle(object);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto object = FindHandle<ThreadObject>(thread);
    if (!object || !exitCode) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    KernelLock lock = LockKernel();
    *exitCode = object->exitCode;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<HandleObject> object = FindHandleObject(handle);
    if (!object || !object->ClosedByCloseHandle() || !RemoveHandle(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    const auto never = [] { return false; };
    KernelLock lock = LockKernel();
    if (UiDrivesTime(milliseconds))
        UiTimedWait(lock, milliseconds, false, never);
    else
        WaitKernel(lock, DeadlineAfter(milliseconds), never);
}

// ---- interlocked operations ----

LONG InterlockedIncrement(LONG volatile* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedDecrement(LONG volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
