// Windows, window classes, message queues, painting and the inspection logs.
//
// Every window belongs to the user-interface thread. Its state and the queues
// live under the kernel lock (Internal.h); window procedures always run with
// the lock released, so they may call any platform function.
//
// A thread's message loop finds, in this order: messages sent to it from other
// threads (handled on the way, never returned), posted messages, WM_QUIT,
// WM_PAINT for a window with something to paint, and WM_TIMER of a due
// window-system timer.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Internal.h"
#include "plat/Error.h"
#include "plat/Sync.h"
#include "plat/Testing.h"
#include "plat/Time.h"
#include "plat/WStr.h"
#include "plat/Window.h"

namespace {

using platint::KernelLock;
using platint::LockKernel;

// All state below is guarded by the kernel lock.

struct WindowClass {
    std::u16string name;
    WNDPROC proc;
    int cbWndExtra;
    WORD atom;
};
// FindClass returns pointers into this vector, so they hold only until a class is added or
// removed, and only under the lock.
std::vector<WindowClass> g_classes;
WORD g_nextAtom = 0xC000;

struct Window {
    std::u16string className;
    std::u16string text;
    DWORD style;
    HWND parent;
    RECT rect;  // in the parent's client coordinates
    WNDPROC proc;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;  // cbWndExtra bytes
    bool visible;
    bool destroying = false;
    RECT update = {0, 0, 0, 0};  // empty: nothing to paint
    bool erase = false;
};
// Handles grow with every window, so the map keeps creation order.
std::map<HWND, Window> g_windows;
// ResetWindows leaves this counter running, so a handle kept from before a reset does not come to
// name a newer window. Starting above zero also means that a null handle is never found, which
// ends the walks up the parent chain.
uintptr_t g_nextHwnd = 0x10000;
HWND g_focus = nullptr;
// Zero until a thread is chosen, by PlatSetUiThread or by the first window created. It is atomic
// because PlatIsUiThread and UiThreadId read it without taking the lock.
std::atomic<DWORD> g_uiThread{0};

struct Queue {
    std::deque<MSG> posted;
    // Kept apart from posted so that WM_QUIT comes out only after the posted messages that pass
    // the filter. A second PostQuitMessage before it is taken just replaces the code.
    bool quit = false;
    int quitCode = 0;
};
std::map<DWORD, Queue> g_queues;

// A message sent to the user-interface thread by another thread, which waits
// until done.
struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};
// Ownership is shared between the waiting sender and the thread that serves the message, so the
// record outlives its removal from this queue.
std::deque<std::shared_ptr<SentMessage>> g_sent;

std::vector<PlatMessageRecord> g_messageLog;
std::vector<PlatInvalidateRecord> g_invalidateLog;

bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Union(const RECT& a, const RECT& b) {
    // An empty rectangle must not take part in the minimum and maximum, or {0, 0, 0, 0} would
    // stretch the result to the origin.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// What is left of rc after taking away cut, where that is a rectangle;
// otherwise rc's bounding rectangle, rc itself.
RECT Subtract(const RECT& rc, const RECT& cut) {
    // A strip can only be cut off when cut covers the full width or height. From {0, 0, 100, 50},
    // cutting {0, 0, 100, 20} leaves {0, 20, 100, 50}; cutting {0, 0, 50, 20} changes nothing, so
    // some validated area may be painted again, but no area still waiting is lost.
    const bool spansWidth = cut.left <= rc.left && cut.right >= rc.right;
    const bool spansHeight = cut.top <= rc.top && cut.bottom >= rc.bottom;
    RECT r = rc;
    // The max and min keep a cut that lies wholly outside rc from making it larger. A cut over all
    // of rc pushes the edges past each other, and the last line turns that into the empty
    // rectangle.
    if (spansWidth && cut.top <= rc.top) r.top = std::max(r.top, cut.bottom);
    if (spansWidth && cut.bottom >= rc.bottom) r.bottom = std::min(r.bottom, cut.top);
    if (spansHeight && cut.left <= rc.left) r.left = std::max(r.left, cut.right);
    if (spansHeight && cut.right >= rc.right) r.right = std::min(r.right, cut.left);
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// Windows here have no frame, so the client area is the whole window moved to the origin.
RECT ClientRect(const Window& w) { return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

// Must be called with the lock held. The pointer stays good while other windows come and go, but
// not once this window is erased, so code that releases the lock has to look the handle up again.
Window* Find(HWND hwnd) {
    auto it = g_windows.find(hwnd);
    return it == g_windows.end() ? nullptr : &it->second;
}

Window* FindOrFail(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

const WindowClass* FindClass(LPCWSTR name) {
    for (const WindowClass& c : g_classes)
        if (_wcsicmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

std::vector<HWND> TopLevelWindows() {
    // A list of handles rather than pointers, because a broadcast releases the lock between
    // deliveries and a window may be gone by its turn.
    std::vector<HWND> result;
    for (const auto& [hwnd, w] : g_windows)
        if (!w.parent) result.push_back(hwnd);
    return result;
}

bool OnUiThread() {
    const DWORD ui = g_uiThread;
    // With no thread chosen yet, any caller counts as the user-interface thread, so messages are
    // delivered directly instead of waiting for a thread that does not exist. PlatIsUiThread
    // answers false in that state.
    return ui == 0 || ui == GetCurrentThreadId();
}

// Creates an empty queue on first use, so posting to a thread that has not yet looked for messages
// keeps them for it.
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
        // Copied out so that the call below runs without the lock. A procedure replaced in the
        // meantime takes effect from the next message.
        proc = w->proc;
    }
    return proc(hwnd, msg, wParam, lParam);
}

// Delivers a sent message: at once on the user-interface thread, otherwise by
// handing it to that thread and waiting for its result.
LRESULT Deliver(KernelLock& lock, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (OnUiThread()) {
        // On this path the function returns with the lock released. A caller that goes on to use
        // shared state must test owns_lock first, as the broadcast in SendMessageW does.
        lock.unlock();
        return CallProc(hwnd, msg, wParam, lParam);
    }
    auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam});
    g_sent.push_back(sent);
    platint::KernelChanged();
    platint::WaitKernel(lock, platint::kNoDeadline, [&] { return sent->done; });
    return sent->result;
}

// A message the platform itself sends to a window (WM_CREATE, WM_SIZE, ...):
// delivered like SendMessageW but not logged.
LRESULT Notify(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    return Deliver(lock, hwnd, msg, wParam, lParam);
}

struct MessageFilter {
    HWND hwnd = nullptr;
    UINT min = 0;
    UINT max = 0;

    bool Accepts(HWND target, UINT msg) const {
        // Only an exact match passes: messages for child windows and thread messages without a
        // window are left in the queue when a window is asked for.
        if (hwnd && target != hwnd) return false;
        return (min == 0 && max == 0) || (msg >= min && msg <= max);
    }
};

// How the pump of PlatPumpMessages differs from a message loop: it leaves
// WM_QUIT in the queue, paints each window at most once and fires only the
// timers that were due when it started, so it always ends.
struct PumpLimits {
    // A procedure that handles WM_PAINT without BeginPaint or ValidateRect leaves its update area
    // in place, and without this set the pump would find the same window again and again.
    std::set<HWND> painted;
    int64_t timersDueBy;
};

// Finds the calling thread's next message (not sent ones); with remove, takes
// it out of the queue (a WM_PAINT stays until the window is validated).
bool FindMessage(MSG* msg, const MessageFilter& filter, bool remove, const PumpLimits* pump) {
    const DWORD self = GetCurrentThreadId();
    Queue& queue = QueueOf(self);
    // Messages that the filter refuses are stepped over and keep their order for a later call.
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!filter.Accepts(it->hwnd, it->message)) continue;
        *msg = *it;
        if (remove) queue.posted.erase(it);
        return true;
    }
    // Neither filter nor window is checked here: a thread that has been told to quit sees WM_QUIT
    // even when it asks for something else.
    if (queue.quit && !pump) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (remove) queue.quit = false;
        return true;
    }
    // Painting and window timers belong to the user-interface thread, so other threads end their
    // search here.
    if (self != g_uiThread) return false;
    for (const auto& [hwnd, w] : g_windows) {
        // The walk follows the map, so among several windows waiting to be painted the oldest
        // comes first.
        if (IsEmpty(w.update) || !filter.Accepts(hwnd, WM_PAINT)) continue;
        if (pump && pump->painted.count(hwnd)) continue;
        *msg = MakeMessage(hwnd, WM_PAINT, 0, 0);
        return true;
    }
    MSG timer;
    const int64_t dueBy = pump ? pump->timersDueBy : platint::NowMs();
    // Asks first without taking the timer, and takes it only after the filter has accepted it and
    // the caller wants removal. A refused or merely peeked timer thus stays due.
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
    // Does not wake anyone itself; PostMessageW calls KernelChanged once after all its posts.
    QueueOf(g_uiThread).posted.push_back(MakeMessage(hwnd, msg, wParam, lParam));
    return true;
}

}  // namespace

namespace platint {

DWORD UiThreadId() { return g_uiThread; }

bool ServeSentMessage(KernelLock& lock) {
    if (g_sent.empty()) return false;
    std::shared_ptr<SentMessage> sent = g_sent.front();
    // Removed before the lock is released, so a message loop run inside the procedure cannot serve
    // the same message twice.
    g_sent.pop_front();
    lock.unlock();
    const LRESULT result = CallProc(sent->hwnd, sent->msg, sent->wParam, sent->lParam);
    lock.lock();
    // The result is stored before done is set, both under the lock, so the sender wakes to a
    // complete answer.
    sent->result = result;
    sent->done = true;
    KernelChanged();
    return true;
}

void ResetWindows() {
    KernelLock lock = LockKernel();
    // Release senders still waiting for a thread that will not answer.
    for (auto& sent : g_sent) sent->done = true;
    g_sent.clear();
    g_classes.clear();
    g_windows.clear();
    g_queues.clear();
    g_focus = nullptr;
    g_uiThread = 0;
    g_messageLog.clear();
    g_invalidateLog.clear();
    KernelChanged();
}

// The drawing layer replaces these with its own definitions.
__attribute__((weak)) HDC WindowDcFor(HWND) { return nullptr; }
__attribute__((weak)) void ReleaseWindowDc(HWND, HDC) {}

}  // namespace platint

// ---- the user-interface thread ----

void PlatSetUiThread() {
    KernelLock lock = LockKernel();
    g_uiThread = GetCurrentThreadId();
    platint::KernelChanged();
}

bool PlatIsUiThread() { return g_uiThread == GetCurrentThreadId(); }

// ---- classes ----

WORD RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    KernelLock lock = LockKernel();
    // Looked up under the same lock as the insertion, so two threads cannot both register a name.
    // Names that differ only in ASCII case count as the same class.
    if (FindClass(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    const WORD atom = g_nextAtom++;
    g_classes.push_back({wc->lpszClassName, wc->lpfnWndProc, std::max(wc->cbWndExtra, 0), atom});
    return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    KernelLock lock = LockKernel();
    auto it = std::find_if(g_classes.begin(), g_classes.end(),
                           [&](const WindowClass& c) { return _wcsicmp(c.name.c_str(), className) == 0; });
    if (it == g_classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    for (const auto& entry : g_windows) {
        // An exact comparison is enough, because a window stores the name as the class registered
        // it and not as its creator spelled it.
        if (entry.second.className == it->name) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    g_classes.erase(it);
    return TRUE;
}

// ---- windows ----

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND hwnd;
    {
        KernelLock lock = LockKernel();
        const WindowClass* cls = FindClass(className);
        if (!cls) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return nullptr;
        }
        if (parent && !FindOrFail(parent)) return nullptr;
        // The first window makes its creator the user-interface thread. Windows created later from
        // other threads still get WM_CREATE on that thread.
        if (g_uiThread == 0) g_uiThread = GetCurrentThreadId();
        hwnd = reinterpret_cast<HWND>(g_nextHwnd);
        g_nextHwnd += 4;
        Window w;
        w.className = cls->name;
        w.text = title ? title : u"";
        w.style = style;
        w.parent = parent;
        w.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        // Procedure, name and extra size are taken from the class here, so SetWindowLongPtrW can
        // later change one window without touching the class or its other windows.
        w.proc = cls->proc;
        w.extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
        w.visible = (style & WS_VISIBLE) != 0;
        // The window has to be in the map before WM_CREATE, since CallProc looks it up there and
        // the procedure may already use its handle. It starts with nothing to paint.
        g_windows.emplace(hwnd, std::move(w));
    }
    // Lives on this stack, also when another thread runs the procedure, because Deliver waits for
    // the answer. The procedure must not keep the pointer. It sees the size as asked for, before
    // negative values are raised to 0.
    CREATESTRUCTW cs = {param, inst, menu, parent, height, width, y, x, static_cast<LONG>(style),
                        title, className, exStyle};
    // A procedure refuses creation by returning -1; the window is then destroyed, so it also
    // receives WM_DESTROY.
    if (Notify(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> children;
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        if (!w || w->destroying) return FALSE;
        // Makes a second DestroyWindow from inside WM_DESTROY return FALSE instead of recursing,
        // and hides the window from FindWindowW.
        w->destroying = true;
        for (const auto& [child, cw] : g_windows)
            if (cw.parent == hwnd) children.push_back(child);
    }
    // The parent hears of it before its children and is still in the map, so its procedure can
    // read its text, extra bytes and children. A child it destroys itself is simply not found in
    // the loop below.
    Notify(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : children) DestroyWindow(child);
    KernelLock lock = LockKernel();
    g_windows.erase(hwnd);
    if (g_focus == hwnd) g_focus = nullptr;
    platint::KillWindowTimers(hwnd);
    // Done last, so that messages posted while WM_DESTROY was handled go as well and none is later
    // dispatched for the dead handle.
    for (auto& entry : g_queues) {
        auto& posted = entry.second.posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                     posted.end());
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    KernelLock lock = LockKernel();
    return Find(hwnd) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    KernelLock lock = LockKernel();
    for (const auto& [hwnd, w] : g_windows) {
        // Only top-level windows that are not being destroyed are considered, and the oldest match
        // wins. A null class or title matches anything; titles are compared with case, class names
        // without.
        if (w.parent || w.destroying) continue;
        if (className && _wcsicmp(w.className.c_str(), className) != 0) continue;
        if (title && w.text != title) continue;
        return hwnd;
    }
    return nullptr;
}

HWND GetParent(HWND hwnd) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    return w ? w->parent : nullptr;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    bool wasVisible;
    const bool visible = cmd != SW_HIDE;
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        if (!w) return FALSE;
        wasVisible = w->visible;
        w->visible = visible;
    }
    // Sent after the lock is released and only on a real change, so showing a visible window again
    // is silent. The return value is the earlier state, not success.
    if (visible != wasVisible) Notify(hwnd, WM_SHOWWINDOW, visible, 0);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    KernelLock lock = LockKernel();
    // A window counts as visible only if its ancestors are too. The walk ends at a null parent; an
    // unknown handle skips the loop and gets FALSE below.
    for (Window* w = Find(hwnd); w; w = Find(w->parent))
        if (!w->visible) return FALSE;
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    RECT old;
    const RECT rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        if (!w) return FALSE;
        old = w->rect;
        w->rect = rect;
        // Keeps the update area inside the new client size, so a window that shrinks does not ask
        // to paint what it no longer has.
        w->update = Intersect(w->update, ClientRect(*w));
        if (repaint) {
            w->update = ClientRect(*w);
            platint::KernelChanged();
        }
    }
    // Moving sends WM_MOVE and resizing WM_SIZE, in that order when both happen; an unchanged
    // rectangle sends neither. MAKELONG keeps 16 bits of each value.
    if (old.left != rect.left || old.top != rect.top) Notify(hwnd, WM_MOVE, 0, MAKELONG(x, y));
    if (old.right - old.left != rect.right - rect.left || old.bottom - old.top != rect.bottom - rect.top)
        Notify(hwnd, WM_SIZE, 0, MAKELONG(rect.right - rect.left, rect.bottom - rect.top));
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rc) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w || !rc) return FALSE;
    *rc = w->rect;
    // Each rectangle is relative to its parent, so the offsets add up on the way to the top: a
    // child at (10, 10) in a top-level window at (100, 50) starts at (110, 60).
    for (Window* p = Find(w->parent); p; p = Find(p->parent)) {
        rc->left += p->rect.left;
        rc->right += p->rect.left;
        rc->top += p->rect.top;
        rc->bottom += p->rect.top;
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rc) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w || !rc) return FALSE;
    *rc = ClientRect(*w);
    return TRUE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return FALSE;
    w->text = text ? text : u"";
    return TRUE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buf, int size) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w || !buf || size <= 0) return 0;
    // One unit is kept for the terminator: "Window" with size 5 gives "Wind" and returns 4. A size
    // of 1 yields an empty string.
    const size_t count = std::min(w->text.size(), static_cast<size_t>(size - 1));
    std::copy_n(w->text.data(), count, buf);
    buf[count] = 0;
    return static_cast<int>(count);
}

namespace {

// The storage behind an index of GetWindowLongPtrW / SetWindowLongPtrW: the
// user data or LONG_PTR-sized bytes of the window's extra bytes.
void* LongSlot(Window& w, int index) {
    if (index == GWLP_USERDATA) return &w.userData;
    // All bytes of the value must fit: with 16 extra bytes and an 8-byte LONG_PTR, index 8 is the
    // last one accepted. Checking the sign first keeps a negative index from turning into a huge
    // size.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w.extra.size())
        return w.extra.data() + index;
    return nullptr;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(w->proc);
    void* slot = LongSlot(*w, index);
    if (!slot) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value;
    // Copied bytewise because an index into the extra bytes need not be aligned for LONG_PTR. A
    // stored 0 looks like a failure; only the last error tells them apart.
    std::memcpy(&value, slot, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (index == GWLP_WNDPROC) {
        // CallProc calls the procedure without a null test, so null must not get in here.
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        // The old procedure lets the caller pass on messages it does not handle through
        // CallWindowProcW.
        return old;
    }
    void* slot = LongSlot(*w, index);
    if (!slot) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR old;
    std::memcpy(&old, slot, sizeof old);
    std::memcpy(slot, &value, sizeof value);
    return old;
}

HWND SetFocus(HWND hwnd) {
    HWND previous;
    {
        KernelLock lock = LockKernel();
        if (hwnd && !FindOrFail(hwnd)) return nullptr;
        previous = g_focus;
        if (previous == hwnd) return previous;
        // Set before either message goes out, so GetFocus called from WM_KILLFOCUS already names
        // the new window. Setting the same focus again sends nothing.
        g_focus = hwnd;
    }
    if (previous) Notify(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd) Notify(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() {
    KernelLock lock = LockKernel();
    return g_focus;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return 800;
        case SM_CYSCREEN:
            return 480;
        default:
            return 0;
    }
}

// ---- messages ----

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    // Logged before the handle is checked, so sends to dead windows show up too. A broadcast is
    // one record under HWND_BROADCAST, not one for each target.
    g_messageLog.push_back({hwnd, msg, wParam, lParam, false});
    if (hwnd == HWND_BROADCAST) {
        for (HWND target : TopLevelWindows()) {
            Deliver(lock, target, msg, wParam, lParam);
            // Deliver may come back with or without the lock, depending on the thread; the next
            // round needs it held.
            if (!lock.owns_lock()) lock.lock();
        }
        return 0;
    }
    if (!FindOrFail(hwnd)) return 0;
    return Deliver(lock, hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    KernelLock lock = LockKernel();
    g_messageLog.push_back({hwnd, msg, wParam, lParam, true});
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
    // Unlike PostMessageW this leaves no record in the message log.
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
        // FALSE ends the usual message loop, so it stands for WM_QUIT; a null msg gives it too.
        if (FindMessage(msg, filter, true, nullptr)) return msg->message != WM_QUIT;
        // Under the real clock the next timer ends the wait; under the virtual
        // clock advancing time wakes it.
        const int64_t deadline = PlatIsUiThread() ? platint::NextWindowTimerDue() : platint::kNoDeadline;
        MSG peek;
        // Only peeks, into a separate MSG. The message is taken at the top of the loop, after sent
        // messages have been served, because their procedures may have changed the queue
        // meanwhile.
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
    // Without PM_REMOVE the message stays, WM_QUIT included, and the next call finds it again.
    // Sent messages have been handled either way.
    return FindMessage(msg, MessageFilter{hwnd, filterMin, filterMax}, (remove & PM_REMOVE) != 0, nullptr) ? TRUE
                                                                                                           : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback bypasses the window procedure. This comes before the window check
    // because such a timer may have no window.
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
            // BeginPaint empties the update area; without that, a window that ignores WM_PAINT
            // would be handed it by each search of the queue.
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
    // The time is fixed here, so timers that fall due while the pump runs wait for the next call.
    PumpLimits limits{{}, platint::NowMs()};
    int handled = 0;
    KernelLock lock = LockKernel();
    for (;;) {
        handled += ServeAllSent(lock);
        MSG msg;
        if (!FindMessage(&msg, MessageFilter{}, true, &limits)) break;
        // Noted before dispatching, so an area invalidated during painting is left for a later
        // pump.
        if (msg.message == WM_PAINT) limits.painted.insert(msg.hwnd);
        // Procedures and timer callbacks run without the lock and are free to call back into this
        // code.
        lock.unlock();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        lock.lock();
        ++handled;
    }
    return handled;
}

// ---- painting ----

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return FALSE;
    const RECT client = ClientRect(*w);
    const RECT asked = rc ? *rc : client;
    // Records the rectangle as asked for, before clipping, so requests that lie wholly outside the
    // client area are logged as well.
    g_invalidateLog.push_back({hwnd, asked});
    const RECT clipped = Intersect(asked, client);
    if (!IsEmpty(clipped)) {
        // Only one bounding rectangle is kept: {0, 0, 10, 10} followed by {50, 50, 60, 60} makes
        // {0, 0, 60, 60}. A request to erase likewise sticks until the area is painted or fully
        // validated.
        w->update = Union(w->update, clipped);
        w->erase = w->erase || erase;
        platint::KernelChanged();
    }
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return FALSE;
    w->update = rc ? Subtract(w->update, *rc) : RECT{0, 0, 0, 0};
    if (IsEmpty(w->update)) w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return FALSE;
    if (rc) *rc = IsEmpty(w->update) ? RECT{0, 0, 0, 0} : w->update;
    return IsEmpty(w->update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        if (!w) return FALSE;
        if (IsEmpty(w->update)) return TRUE;
    }
    // Goes straight to the procedure, ahead of posted messages, and returns once it has been
    // handled.
    Notify(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!ps) return nullptr;
    *ps = PAINTSTRUCT{};
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        if (!w) return nullptr;
        ps->rcPaint = IsEmpty(w->update) ? RECT{0, 0, 0, 0} : w->update;
        ps->fErase = w->erase ? TRUE : FALSE;
        // Cleared at the start of painting rather than in EndPaint, so an InvalidateRect made
        // while painting is kept and leads to another WM_PAINT. The area and erase flag have to be
        // copied to ps first.
        w->update = RECT{0, 0, 0, 0};
        w->erase = false;
    }
    ps->hdc = platint::WindowDcFor(hwnd);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    // Nothing is released when BeginPaint got no device context.
    if (ps && ps->hdc) platint::ReleaseWindowDc(hwnd, ps->hdc);
    return TRUE;
}

// ---- logs ----

std::vector<PlatMessageRecord> PlatMessageLog() {
    KernelLock lock = LockKernel();
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    return g_messageLog;
}

void PlatClearMessageLog() {
    KernelLock lock = LockKernel();
    g_messageLog.clear();
}

std::vector<PlatInvalidateRecord> PlatInvalidateLog() {
    KernelLock lock = LockKernel();
    return g_invalidateLog;
}

void PlatClearInvalidateLog() {
    KernelLock lock = LockKernel();
    g_invalidateLog.clear();
}
