// Painting: update regions, invalidation, BeginPaint/EndPaint and the
// invalidate log.
#include <algorithm>

#include "WindowState.h"
#include "plat/Error.h"
#include "plat/Sync.h"

namespace platint {

std::vector<PlatInvalidateRecord> g_invalidateLog;

// The drawing layer replaces these with its own definitions.
__attribute__((weak)) HDC WindowDcFor(HWND) { return nullptr; }
__attribute__((weak)) void ReleaseWindowDc(HWND, HDC) {}

}  // namespace platint

namespace {

using namespace platint;

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What is left of rc after taking away cut, where that is a rectangle;
// otherwise rc's bounding rectangle, rc itself.
RECT Subtract(const RECT& rc, const RECT& cut) {
    const bool spansWidth = cut.left <= rc.left && cut.right >= rc.right;
    const bool spansHeight = cut.top <= rc.top && cut.bottom >= rc.bottom;
    RECT r = rc;
    if (spansWidth && cut.top <= rc.top) r.top = std::max(r.top, cut.bottom);
    if (spansWidth && cut.bottom >= rc.bottom) r.bottom = std::min(r.bottom, cut.top);
    if (spansHeight && cut.left <= rc.left) r.left = std::max(r.left, cut.right);
    if (spansHeight && cut.right >= rc.right) r.right = std::min(r.right, cut.left);
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

}  // namespace

// ---- painting ----

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    KernelLock lock = LockKernel();
    Window* w = FindOrFail(hwnd);
    if (!w) return FALSE;
    const RECT client = ClientRect(*w);
    const RECT asked = rc ? *rc : client;
    AddToLog(g_invalidateLog, {hwnd, asked});
    const RECT clipped = Intersect(asked, client);
    if (IsEmpty(clipped)) return TRUE;
    const RECT update = Union(w->update, clipped);
    const bool eraseToo = w->erase || erase;
    // Waiters are woken only when the window has more to paint than before,
    // and only by another thread: the user-interface thread, the one that
    // paints, looks at its windows again before it waits.
    if (!Same(update, w->update) || eraseToo != w->erase) {
        w->update = update;
        w->erase = eraseToo;
        if (GetCurrentThreadId() != UiThreadId()) platint::KernelChanged();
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
        w->update = RECT{0, 0, 0, 0};
        w->erase = false;
    }
    ps->hdc = platint::WindowDcFor(hwnd);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) platint::ReleaseWindowDc(hwnd, ps->hdc);
    return TRUE;
}

std::vector<PlatInvalidateRecord> PlatInvalidateLog() {
    KernelLock lock = LockKernel();
    return g_invalidateLog;
}

void PlatClearInvalidateLog() {
    KernelLock lock = LockKernel();
    g_invalidateLog.clear();
}
