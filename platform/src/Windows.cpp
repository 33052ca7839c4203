// Window classes, windows and the user-interface thread.
//
// Every window belongs to the user-interface thread. Its state lives under
// the kernel lock (WindowState.h); window procedures always run with the lock
// released, so they may call any platform function.
#include <algorithm>
#include <cstring>

#include "Paths.h"
#include "WindowState.h"
#include "plat/Error.h"
#include "plat/File.h"
#include "plat/Sync.h"
#include "plat/WStr.h"

namespace platint {

std::vector<WindowClass> g_classes;
std::map<HWND, Window> g_windows;
HWND g_focus = nullptr;
std::vector<HWND> g_zorder;
std::map<DWORD, std::u16string> g_programs;
constexpr UINT kDefaultDoubleClickTime = 500;
// Atomic, so GetDoubleClickTime and PlatSetDoubleClickTime work without taking the kernel lock.
std::atomic<UINT> g_doubleClickTime{kDefaultDoubleClickTime};  // PlatSetDoubleClickTime
std::atomic<DWORD> g_uiThread{0};
}  // namespace platint

std::atomic<const void*> plat::g_uiThreadSelf{nullptr};

namespace platint {

// The pointer leads into the map's own entry: inserting other windows leaves it valid, erasing
// this one does not. Use it only while the lock is held, and look the handle up again after a
// window procedure has run. Handles start at 0x10000, so a null handle finds nothing, which is
// what ends the walks up the parent chain.
Window* Find(HWND hwnd) {
    auto it = g_windows.find(hwnd);
    return it == g_windows.end() ? nullptr : &it->second;
}

Window* FindOrFail(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

DWORD UiThreadId() { return g_uiThread; }

namespace {

// Lets go of the thread pointer when the user-interface thread ends, so a
// later thread that gets the same one is not taken for it.
struct UiThreadEnd {
    ~UiThreadEnd() {
        const void* self = __builtin_thread_pointer();
        // Clears the pointer only if it still names this thread; if another thread has taken the
        // role since, its value stays. The exchange writes to its first argument on failure, hence
        // the local variable.
        plat::g_uiThreadSelf.compare_exchange_strong(self, nullptr, std::memory_order_release);
    }
};

}  // namespace

// With true the calling thread takes the role, so this must run on that thread itself; with false
// nobody has it, and the next window created picks its creator.
void SetUiThread(bool calling) {
    g_uiThread = calling ? GetCurrentThreadId() : 0;
    if (calling) {
        thread_local UiThreadEnd end;
        (void)end;  // made on this thread's first call: ends with it
    }
    plat::g_uiThreadSelf.store(calling ? __builtin_thread_pointer() : nullptr, std::memory_order_release);
}

// The counters for handles, atoms and process ids are not reset, so a handle kept from before the
// reset does not match a window made after it.
void ResetWindows() {
    KernelLock lock = LockKernel();
    // Release senders still waiting for a thread that will not answer.
    for (auto& sent : g_sent) sent->done = true;
    // The queue holds shared pointers, so a sender that keeps its own still sees done after this.
    // KernelChanged comes last, when all the state is already cleared.
    g_sent.clear();
    g_classes.clear();
    g_windows.clear();
    g_queues.clear();
    g_focus = nullptr;
    g_zorder.clear();
    g_programs.clear();
    g_doubleClickTime = kDefaultDoubleClickTime;
    SetUiThread(false);
    g_messageLog.clear();
    g_invalidateLog.clear();
    KernelChanged();
}

}  // namespace platint

namespace {

using namespace platint;

WORD g_nextAtom = 0xC000;
uintptr_t g_nextHwnd = 0x10000;
DWORD g_nextProcessId = kOwnProcessId + 1;

// Call with the lock held, since the counter is a plain variable. Handles run 0x10000, 0x10004,
// 0x10008 and are not handed out again, so the order of keys in g_windows is the order of
// creation.
HWND NewHandle() {
    HWND hwnd = reinterpret_cast<HWND>(g_nextHwnd);
    g_nextHwnd += 4;
    return hwnd;
}

// A new window's place: a top-level window comes first in the z-order.
void Insert(HWND hwnd, Window w) {
    if (!w.parent) g_zorder.insert(g_zorder.begin(), hwnd);
    g_windows.emplace(hwnd, std::move(w));
}

// The windows of a level: the top level's z-order, or a parent's children in
// creation order.
std::vector<HWND> Siblings(HWND parent) {
    // Returns a copy in either case. Children are not kept in a list of their own but found by a
    // scan over all windows.
    if (!parent) return g_zorder;
    std::vector<HWND> children;
    for (const auto& [hwnd, w] : g_windows)
        if (w.parent == parent) children.push_back(hwnd);
    return children;
}

// Names match regardless of case. The result points into the g_classes vector, so registering or
// unregistering a class can invalidate it; copy what is needed before the lock is released.
const WindowClass* FindClass(LPCWSTR name) {
    for (const WindowClass& c : g_classes)
        if (_wcsicmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

}  // namespace

// ---- the user-interface thread ----

void PlatSetUiThread() {
    KernelLock lock = LockKernel();
    // Takes the role over even from a thread that has it, whereas CreateWindowExW claims it only
    // when no thread does.
    platint::SetUiThread(true);
    platint::KernelChanged();
}

// ---- classes ----

WORD RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    KernelLock lock = LockKernel();
    if (FindClass(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    const WORD atom = g_nextAtom++;
    // A negative cbWndExtra counts as 0; CreateWindowExW later casts it to size_t, where a
    // negative number would become a huge size.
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
        // An exact comparison is enough here: CreateWindowExW stores the class's registered
        // spelling in the window, not the one its caller used.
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
    // Works in two steps: the window is entered under the lock, then WM_CREATE is sent with the
    // lock released. The handle therefore already works inside the WM_CREATE handler, which may
    // move the window, set its user data or create children.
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
        if (g_uiThread == 0) platint::SetUiThread(true);
        hwnd = NewHandle();
        Window w;
        w.className = cls->name;
        w.text = title ? title : u"";
        w.style = style;
        w.parent = parent;
        // A negative size becomes 0: x = 10 with width = -5 gives left = right = 10, an empty
        // rectangle rather than an inverted one.
        w.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w.proc = cls->proc;
        w.extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
        w.visible = (style & WS_VISIBLE) != 0;
        w.processId = kOwnProcessId;
        Insert(hwnd, std::move(w));
    }
    // The structure lists height before width and y before x. It lives on this stack frame and
    // points at the caller's strings, so a handler must copy what it wants to keep.
    CREATESTRUCTW cs = {param, inst, menu, parent, height, width, y, x, static_cast<LONG>(style),
                        title, className, exStyle};
    // A result of -1 refuses the window. It is already in the maps by then, so it goes the regular
    // way through DestroyWindow and also receives WM_DESTROY.
    if (Notify(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

// The window hears WM_DESTROY first, while it and its children still exist; then the children go,
// each in the same way, and only then is its entry erased. The child handles are collected
// beforehand because the lock cannot be held across the messages.
BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> children;
    {
        KernelLock lock = LockKernel();
        Window* w = FindOrFail(hwnd);
        // The flag stops a second DestroyWindow, for instance from the window's own WM_DESTROY
        // handler, from sending the message again or recursing without end.
        if (!w || w->destroying) return FALSE;
        w->destroying = true;
        for (const auto& [child, cw] : g_windows)
            if (cw.parent == hwnd) children.push_back(child);
    }
    Notify(hwnd, WM_DESTROY, 0, 0);
    // A child that a handler has already destroyed is no longer found, so this call fails without
    // effect and the loop goes on.
    for (HWND child : children) DestroyWindow(child);
    KernelLock lock = LockKernel();
    // Removes what still refers to the handle: z-order, focus, timers and posted messages in every
    // queue. The focus is dropped without a WM_KILLFOCUS, as the window is gone.
    g_windows.erase(hwnd);
    g_zorder.erase(std::remove(g_zorder.begin(), g_zorder.end(), hwnd), g_zorder.end());
    if (g_focus == hwnd) g_focus = nullptr;
    platint::KillWindowTimers(hwnd);
    for (auto& entry : g_queues) {
        auto& posted = entry.second.posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                     posted.end());
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    KernelLock lock = LockKernel();
    // Uses Find, so an unknown handle does not change the last error. A window counts as existing
    // until its entry is erased, so also during its WM_DESTROY.
    return Find(hwnd) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    KernelLock lock = LockKernel();
    // Searches in creation order, not z-order, so the oldest match wins. A null class or title
    // matches anything; the class ignores case, the title must be equal.
    for (const auto& [hwnd, w] : g_windows) {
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

HWND GetWindow(HWND hwnd, UINT cmd) {
    KernelLock lock = LockKernel();
    // A null handle stands for the top level as a whole: GW_HWNDLAST then gives its rearmost
    // window, while GW_HWNDPREV finds nothing and returns null.
    Window* w = hwnd ? FindOrFail(hwnd) : nullptr;
    if (hwnd && !w) return nullptr;
    if (cmd == GW_OWNER) return w ? w->owner : nullptr;
    if (cmd != GW_HWNDLAST && cmd != GW_HWNDPREV) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::vector<HWND> level = Siblings(w ? w->parent : nullptr);
    if (cmd == GW_HWNDLAST) return level.empty() ? nullptr : level.back();
    auto it = std::find(level.begin(), level.end(), hwnd);
    // With a z-order of C, B, A, the window before B is C, and C has none. Among children, the one
    // before is the one created earlier.
    return it == level.end() || it == level.begin() ? nullptr : *(it - 1);
}

BOOL SetForegroundWindow(HWND hwnd) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    // A child window is refused, since g_zorder holds top-level windows only.
    if (!w || w->parent) return FALSE;
    g_zorder.erase(std::remove(g_zorder.begin(), g_zorder.end(), hwnd), g_zorder.end());
    g_zorder.insert(g_zorder.begin(), hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    KernelLock lock = LockKernel();
    return g_zorder.empty() ? nullptr : g_zorder.front();
}

DWORD GetCurrentProcessId() { return kOwnProcessId; }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (processId) *processId = w ? w->processId : 0;
    // Windows of other programs report the same thread too; only the process id tells them apart.
    return w ? g_uiThread.load() : 0;
}

DWORD GetProcessFileNameW(DWORD processId, LPWSTR buf, DWORD size) {
    if (processId == kOwnProcessId) return GetModuleFileNameW(nullptr, buf, size);
    std::u16string program;
    {
        KernelLock lock = LockKernel();
        auto it = g_programs.find(processId);
        if (it == g_programs.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Copied so that the lock is released before CopyFileName runs.
        program = it->second;
    }
    return CopyFileName(program, buf, size);
}

// Stands in for a window of another program: it needs no registered class, gets no WM_CREATE and
// appears in front of the others. Each call makes a new process, the first with id 2, whose path
// GetProcessFileNameW looks up. The owner is not a parent, so the window stays top-level.
HWND PlatOpenProgramWindow(LPCWSTR name, HWND owner, LPCWSTR programPath) {
    KernelLock lock = LockKernel();
    if (owner && !FindOrFail(owner)) return nullptr;
    if (g_uiThread == 0) platint::SetUiThread(true);
    Window w;
    w.className = u"PlatProgramWindow";
    w.text = name ? name : u"";
    w.style = WS_POPUP | WS_VISIBLE;
    w.parent = nullptr;
    w.rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    w.proc = DefWindowProcW;
    w.visible = true;
    w.owner = owner;
    w.processId = g_nextProcessId++;
    g_programs[w.processId] = programPath ? programPath : u"";
    HWND hwnd = NewHandle();
    Insert(hwnd, std::move(w));
    return hwnd;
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
    // Sent only on a real change, and after the lock is released. Every command but SW_HIDE counts
    // as showing.
    if (visible != wasVisible) Notify(hwnd, WM_SHOWWINDOW, visible, 0);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    KernelLock lock = LockKernel();
    // A window is visible only if it and all its ancestors are. An unknown handle skips the loop,
    // so the final Find is what turns that case into FALSE.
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
        // The rectangle must be set first, as ClientRect is computed from it. Shrinking the width
        // from 100 to 60 cuts a pending update of 0 to 80 down to 0 to 60; with repaint the whole
        // new client area replaces it.
        w->update = Intersect(w->update, ClientRect(*w));
        if (repaint) {
            w->update = ClientRect(*w);
            platint::KernelChanged();
        }
    }
    // Compares with the copy taken under the lock, so a pure move sends no WM_SIZE and a pure
    // resize no WM_MOVE. The handler of the first message may even destroy the window, hence
    // handles and not the pointer from here on.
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
    // Turns parent coordinates into screen coordinates by adding each ancestor's corner: a child
    // at (10, 20) in a top-level window at (100, 50) comes out at (110, 70).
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
    // The size includes the terminating zero: "Hello" into a buffer of 4 gives "Hel" and returns
    // 3.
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
    // The whole value must fit: with 16 extra bytes and an 8-byte LONG_PTR, index 8 is the last
    // one accepted. The sign is tested before the cast, which would turn a negative index into a
    // huge one.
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
    // Copied bytewise because an index into the extra bytes need not be aligned for a LONG_PTR.
    std::memcpy(&value, slot, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (index == GWLP_WNDPROC) {
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Replaces the procedure of this window only; its class and other windows keep theirs. The
        // old one is returned so that the new one can pass messages on to it.
        LONG_PTR old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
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
        // The focus changes before either message goes out, so GetFocus in both handlers already
        // gives the new window. The loser is told first, and each message carries the other
        // window's handle, or null.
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

UINT GetDoubleClickTime() { return platint::g_doubleClickTime; }

void PlatSetDoubleClickTime(UINT milliseconds) { platint::g_doubleClickTime = milliseconds; }

// Takes no lock, and PlatOpenProgramWindow calls it while holding the lock.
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

