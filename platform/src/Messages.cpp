// Message queues, sent-message delivery, the message loop and the message log.
//
// A thread's message loop finds, in this order: messages sent to it from other
// threads (handled on the way, never returned), posted messages, WM_QUIT,
// WM_PAINT for a window with something to paint, and WM_TIMER of a due
// window-system timer.
#include <set>

#include "WindowState.h"
#include "plat/Error.h"
#include "plat/File.h"
#include "plat/Sync.h"
#include "plat/Time.h"

namespace platint {

std::map<DWORD, Queue> g_queues;
std::deque<std::shared_ptr<SentMessage>> g_sent;
std::vector<PlatMessageRecord> g_messageLog;

}  // namespace platint

namespace {

using namespace platint;

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> result;
    for (const auto& [hwnd, w] : g_windows)
        if (!w.parent) result.push_back(hwnd);
    return result;
}

bool OnUiThread() {
    const DWORD ui = g_uiThread;
    return ui == 0 || ui == GetCurrentThreadId();
}

Queue& QueueOf(DWORD threadId) { return g_queues[threadId]; }

MSG MakeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(platint::NowMs()), {0, 0}};
}

// Calls a window's procedure (lock not held); 0 when the window is gone.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        KernelLock lock = LockKernel();
        Window* w = Find(hwnd);
        if (!w) return 0;
        proc = w->proc;
    }
    return proc(hwnd, msg, wParam, lParam);
}

// Delivers a sent message: at once on the user-interface thread, otherwise by
// handing it to that thread and waiting for its result.
LRESULT Deliver(KernelLock& lock, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (OnUiThread()) {
        lock.unlock();
        return CallProc(hwnd, msg, wParam, lParam);
    }
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam});
    g_sent.push_back(sent);
    platint::KernelChanged();
    platint::ExpectChangeSoon();
    platint::WaitKernel(lock, platint::kNoDeadline, [&] { return sent->done; });
    return sent->result;
}

struct MessageFilter {
    HWND hwnd = nullptr;
    UINT min = 0;
    UINT max = 0;

    bool Accepts(HWND target, UINT msg) const {
        if (hwnd && target != hwnd) return false;
        return (min == 0 && max == 0) || (msg >= min && msg <= max);
    }
};

// How the pump of PlatPumpMessages differs from a message loop: it leaves
// WM_QUIT in the queue, paints each window at most once and fires only the
// timers that were due when it started, so it always ends.
struct PumpLimits {
    std::set<HWND> painted;
    int64_t timersDueBy;
};

// Finds the calling thread's next message (not sent ones); with remove, takes
// it out of the queue (a WM_PAINT stays until the window is validated).
bool FindMessage(MSG* msg, const MessageFilter& filter, bool remove, const PumpLimits* pump) {
    const DWORD self = GetCurrentThreadId();
    Queue& queue = QueueOf(self);
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!filter.Accepts(it->hwnd, it->message)) continue;
        *msg = *it;
        if (remove) queue.posted.erase(it);
        return true;
    }
    if (queue.quit && !pump) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (remove) queue.quit = false;
        return true;
    }
    if (self != g_uiThread) return false;
    for (const auto& [hwnd, w] : g_windows) {
        if (IsEmpty(w.update) || !filter.Accepts(hwnd, WM_PAINT)) continue;
        if (pump && pump->painted.count(hwnd)) continue;
        *msg = MakeMessage(hwnd, WM_PAINT, 0, 0);
        return true;
    }
    MSG timer;
    const int64_t dueBy = pump ? pump->timersDueBy : platint::NowMs();
    if (platint::TakeDueWindowTimer(&timer, dueBy, false) && filter.Accepts(timer.hwnd, WM_TIMER)) {
        if (remove) platint::TakeDueWindowTimer(&timer, dueBy, true);
        *msg = timer;
        return true;
    }
    return false;
}

// Handles every message sent to the calling (user-interface) thread.
int ServeAllSent(KernelLock& lock) {
    int handled = 0;
    while (GetCurrentThreadId() == g_uiThread && platint::ServeSentMessage(lock)) ++handled;
    return handled;
}

// Enqueues a posted message for a window's thread; false for a dead window.
bool PostToWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!FindOrFail(hwnd)) return false;
    QueueOf(g_uiThread).posted.push_back(MakeMessage(hwnd, msg, wParam, lParam));
    return true;
}

}  // namespace

namespace platint {

LRESULT Notify(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    return Deliver(lock, hwnd, msg, wParam, lParam);
}

bool ServeSentMessage(KernelLock& lock) {
    if (g_sent.empty()) return false;
    std::shared_ptr<SentMessage> sent = g_sent.front();
    g_sent.pop_front();
    lock.unlock();
    const LRESULT result = CallProc(sent->hwnd, sent->msg, sent->wParam, sent->lParam);
    lock.lock();
    sent->result = result;
    sent->done = true;
    KernelChanged();
    ExpectChangeSoon();  // the sender may send the next one at once
    return true;
}

}  // namespace platint

// ---- messages ----

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    AddToLog(g_messageLog, {hwnd, msg, wParam, lParam, false});
    if (hwnd == HWND_BROADCAST) {
        for (HWND target : TopLevelWindows()) {
            Deliver(lock, target, msg, wParam, lParam);
            if (!lock.owns_lock()) lock.lock();
        }
        return 0;
    }
    if (!FindOrFail(hwnd)) return 0;
    return Deliver(lock, hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    AddToLog(g_messageLog, {hwnd, msg, wParam, lParam, true});
    if (!hwnd) {
        // Posting to no window posts to the calling thread.
        QueueOf(GetCurrentThreadId()).posted.push_back(MakeMessage(nullptr, msg, wParam, lParam));
    } else if (hwnd == HWND_BROADCAST) {
        for (HWND target : TopLevelWindows()) PostToWindow(target, msg, wParam, lParam);
    } else if (!PostToWindow(hwnd, msg, wParam, lParam)) {
        return FALSE;
    }
    platint::KernelChanged();
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (threadId == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    KernelLock lock = LockKernel();
    QueueOf(threadId).posted.push_back(MakeMessage(nullptr, msg, wParam, lParam));
    platint::KernelChanged();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    KernelLock lock = LockKernel();
    Queue& queue = QueueOf(GetCurrentThreadId());
    queue.quit = true;
    queue.quitCode = exitCode;
    platint::KernelChanged();
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MessageFilter filter{hwnd, filterMin, filterMax};
    KernelLock lock = LockKernel();
    for (;;) {
        ServeAllSent(lock);
        if (FindMessage(msg, filter, true, nullptr)) return msg->message != WM_QUIT;
        // Under the real clock the next timer ends the wait; under the virtual
        // clock advancing time wakes it.
        const int64_t deadline = PlatIsUiThread() ? platint::NextWindowTimerDue() : platint::kNoDeadline;
        MSG peek;
        platint::WaitKernel(lock, deadline, [&] { return FindMessage(&peek, filter, false, nullptr); });
    }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    KernelLock lock = LockKernel();
    ServeAllSent(lock);
    return FindMessage(msg, MessageFilter{hwnd, filterMin, filterMax}, (remove & PM_REMOVE) != 0, nullptr) ? TRUE
                                                                                                           : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

// A message's handling is one stretch of work: the files it takes that are
// kept while unchanged are looked at once in it (plat/File.h).
LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    plat::FileCheckScope files;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        default:
            return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

int PlatPumpMessages() {
    PumpLimits limits{{}, platint::NowMs()};
    int handled = 0;
    KernelLock lock = LockKernel();
    for (;;) {
        handled += ServeAllSent(lock);
        MSG msg;
        if (!FindMessage(&msg, MessageFilter{}, true, &limits)) break;
        if (msg.message == WM_PAINT) limits.painted.insert(msg.hwnd);
        lock.unlock();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        lock.lock();
        ++handled;
    }
    return handled;
}

// ---- logs ----

std::vector<PlatMessageRecord> PlatMessageLog() {
    KernelLock lock = LockKernel();
    return g_messageLog;
}

void PlatClearMessageLog() {
    KernelLock lock = LockKernel();
    g_messageLog.clear();
}
