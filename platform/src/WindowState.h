// State shared by the window files: Windows.cpp (classes, windows, the
// user-interface thread), Messages.cpp (queues, sent messages, the message
// loop and log) and Painting.cpp (update regions, the invalidate log).
//
// Every variable here is guarded by the kernel lock (Internal.h); window
// procedures always run with the lock released.
#pragma once

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Internal.h"
#include "plat/Testing.h"
#include "plat/Window.h"

namespace platint {

struct WindowClass {
    std::u16string name;
    WNDPROC proc;
    int cbWndExtra;
    WORD atom;
};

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
    HWND owner = nullptr;     // top-level windows of other programs
    DWORD processId = 0;      // kOwnProcessId: the program's own
};

// The program's own process; other programs' processes count up from it.
constexpr DWORD kOwnProcessId = 1;

struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
};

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

// Windows.cpp
extern std::vector<WindowClass> g_classes;
// Handles grow with every window, so the map keeps creation order.
extern std::map<HWND, Window> g_windows;
extern HWND g_focus;
// Top-level windows, the foreground window first.
extern std::vector<HWND> g_zorder;
// The program files of other programs' processes, by process id.
extern std::map<DWORD, std::u16string> g_programs;

// Messages.cpp
extern std::map<DWORD, Queue> g_queues;
extern std::deque<std::shared_ptr<SentMessage>> g_sent;
extern std::vector<PlatMessageRecord> g_messageLog;

// Painting.cpp
extern std::vector<PlatInvalidateRecord> g_invalidateLog;

// The message and invalidate logs keep their newest records, so that a
// program running for long does not grow them without end.
constexpr size_t kLogLimit = size_t{1} << 16;
template <class T>
void AddToLog(std::vector<T>& log, const T& record) {
    if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back(record);
}

inline bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

inline RECT ClientRect(const Window& w) {
    return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

// The window of a handle, or null (Windows.cpp); FindOrFail also sets
// ERROR_INVALID_WINDOW_HANDLE.
Window* Find(HWND hwnd);
Window* FindOrFail(HWND hwnd);

// A message the platform itself sends to a window (WM_CREATE, WM_SIZE, ...):
// delivered like SendMessageW but not logged (Messages.cpp). Lock not held.
LRESULT Notify(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platint
