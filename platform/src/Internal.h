// Internals shared between the platform's own source files.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "plat/Types.h"

namespace platint {

// Reset hooks called by PlatBeginTest / PlatEndTest (Testing.cpp), each owned
// by the file named beside it. They drop all state of their area.
void ResetFiles();     // Files.cpp: open handles, free-space settings
void ResetRegistry();  // Registry.cpp: in-memory registry (reloaded from the new root)
// Registry.cpp: the registry's present state; another one after any change,
// also after the registry of another root was loaded.
uint64_t RegistryGeneration();
void ResetCom();       // Com.cpp: COM state
void ResetWindows();   // Windows.cpp: windows, classes, queues, logs
void ResetTimers();    // Timers.cpp: window and multimedia timers (stops the timer thread)
void ResetGdi();       // gdi/: objects and device contexts
void ResetTextLog();   // gdi/Text.cpp: the text log, off and empty
void ResetHandles();   // Sync.cpp: closes every kernel handle still open
void ResetModules();   // Module.cpp: modules made to fail to load
void ResetClock();     // Clock.cpp: virtual clock at tick 10000, local time 2026-01-01 08:00:00

// Writes a host file whole (Files.cpp): into a new file beside it, named
// "<name>.XXXXXX" and made exclusively (never through a link at any name),
// then moved over it. False, the old file untouched, when any step fails.
bool ReplaceHostFile(const std::string& host, const std::string& bytes);

// Whether PlatFailModuleLoad made the module of this name fail to load
// (Module.cpp); a kept COM server of that name is then not used either.
bool ModuleLoadFails(LPCWSTR name);

// ---------------------------------------------------------------------------
// Kernel handles (Sync.cpp)
//
// Every handle that CloseHandle knows (event, thread, file, find) is an object
// derived from HandleObject, kept in one table. A HANDLE is a number from that
// table, never a raw pointer, and numbers are never reused, so a stale or
// foreign handle is simply not found. Lookups hand out a shared_ptr: an object
// stays alive while a call uses it, even if another thread closes its handle.
//
// Usage (e.g. files):
//   struct FileObject : platint::HandleObject { int fd; ~FileObject() { close(fd); } };
//   HANDLE h = platint::AddHandle(std::make_shared<FileObject>(...));
//   auto file = platint::FindHandle<FileObject>(h);   // null: bad handle
//   CloseHandle(h) removes it from the table; the destructor runs when the
//   last user lets go.
class HandleObject {
public:
    HandleObject() = default;
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;
    virtual ~HandleObject() = default;
    // False for handles that have a close call of their own (a find handle:
    // FindClose); CloseHandle then refuses them with ERROR_INVALID_HANDLE.
    virtual bool ClosedByCloseHandle() const { return true; }
};

// Adds an object to the table; returns its new handle, never null nor
// INVALID_HANDLE_VALUE.
HANDLE AddHandle(std::shared_ptr<HandleObject> object);
// The object behind a handle, or null for a closed or unknown handle.
std::shared_ptr<HandleObject> FindHandleObject(HANDLE handle);
// The object behind a handle when it is of kind T, else null.
template <class T>
std::shared_ptr<T> FindHandle(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(FindHandleObject(handle));
}
// Takes a handle out of the table; returns its object, or null when unknown.
std::shared_ptr<HandleObject> RemoveHandle(HANDLE handle);

// ---------------------------------------------------------------------------
// Kernel lock and waits (Sync.cpp)
//
// One lock guards the kernel state of the platform: events, thread ends, the
// clock's virtual time, message queues and timers. Whoever changes that state
// calls KernelChanged() while holding the lock; it wakes every waiter, which
// then re-checks its own condition (all but the timer thread, which waits for
// its timers or the clock to change only: WakeTimerThread). User code (window procedures, timer
// callbacks) never runs while the lock is held.
using KernelLock = std::unique_lock<std::mutex>;
KernelLock LockKernel();
void KernelChanged();

constexpr int64_t kNoDeadline = INT64_MAX;
// Waits with the lock held until done() is true or the platform clock reaches
// deadlineMs (on NowMs()); returns done()'s last value. Under the virtual
// clock the deadline passes only when virtual time is advanced. On the
// user-interface thread, messages sent from other threads are handled while
// waiting (the lock is released around them), so a worker blocked in
// SendMessageW cannot deadlock a waiting user-interface thread.
bool WaitKernel(KernelLock& lock, int64_t deadlineMs, const std::function<bool()>& done);
// The calling thread's next wait is one half of a sent message's exchange (a
// sender awaiting its result, the user-interface thread that just handled
// one): it watches for the next change a few microseconds before it sleeps,
// since the other side usually answers sooner than a sleeping thread wakes.
void ExpectChangeSoon();
// The deadline for a wait of the given milliseconds from now (INFINITE: none).
int64_t DeadlineAfter(DWORD milliseconds);
// Waits, at most the given real time, until every thread started by
// CreateThread has ended; returns how many still run.
int WaitForPlatformThreads(std::chrono::milliseconds limit);

// ---------------------------------------------------------------------------
// Clock (Clock.cpp)

// The platform's monotonic time in milliseconds: the virtual tick, or the
// host's monotonic clock. GetTickCount is its low 32 bits.
int64_t NowMs();
// Moves virtual time forward to ms (kernel lock held). No-op under the real clock.
void SetVirtualNow(int64_t ms);
// Steps virtual time to target through every timer due on the way (Timers.cpp;
// kernel lock held, released around callbacks): multimedia timers run on the
// timer thread, window-system timers on the calling thread when
// fireWindowTimers. Stops early, at the step where stop() (when given) holds;
// returns stop()'s last value.
bool AdvanceVirtualTime(KernelLock& lock, int64_t target, bool fireWindowTimers,
                        const std::function<bool()>& stop);

// ---------------------------------------------------------------------------
// Between windows (Windows.cpp, Messages.cpp) and timers (Timers.cpp); all
// with the kernel lock held.

// The user-interface thread's id (0 when none is set).
DWORD UiThreadId();
extern std::atomic<DWORD> g_uiThread;  // the same, read without a call (Windows.cpp)
// Makes the calling thread the user-interface thread, or leaves none.
void SetUiThread(bool calling);
// Handles one message that another thread sent to the user-interface thread
// and is waiting for; true when there was one. Releases the lock around the
// window procedure. Call on the user-interface thread only.
bool ServeSentMessage(KernelLock& lock);
// When the next window-system timer falls due (kNoDeadline: none).
int64_t NextWindowTimerDue();
// Fills msg with the WM_TIMER message of the earliest window-system timer
// when it is due by dueBy (wParam: id, lParam: its TIMERPROC); false when
// none is. With remove, the timer is rescheduled one period on.
bool TakeDueWindowTimer(MSG* msg, int64_t dueBy, bool remove);
// Drops every timer of a window (it is being destroyed).
void KillWindowTimers(HWND hwnd);
// Wakes the timer thread to look at its timers and the clock again: called
// where either changes. A message posted or an event set leaves it asleep.
void WakeTimerThread();

// ---------------------------------------------------------------------------
// Drawing hook (defined weakly in Painting.cpp; the drawing layer may define
// both functions to supply the device context that BeginPaint hands out and
// to take it back at EndPaint). By default BeginPaint's hdc is null.
HDC WindowDcFor(HWND hwnd);
void ReleaseWindowDc(HWND hwnd, HDC dc);

}  // namespace platint
