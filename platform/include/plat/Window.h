// Windows and messages. One thread is the user-interface thread (the thread
// that called PlatBeginTest or PlatSetUiThread, else the first thread that
// creates a window); every window belongs to it, and window procedures, sent
// messages and window-system timer callbacks run on it. Window positions are
// in the parent's client coordinates (screen coordinates for a top-level
// window); a window has no frame, so its client area is its whole size.
#pragma once

#include "plat/Types.h"

typedef LRESULT (*WNDPROC)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HANDLE hIcon;
    HANDLE hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// WM_CREATE's lParam points to one of these.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Standard messages used by the unit's code.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_COPYDATA 0x004A
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_COMMAND 0x0111
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
// Scroll codes: the low word of WM_HSCROLL's and WM_VSCROLL's wParam.
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_USER 0x0400
#define WM_APP 0x8000

#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u

#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define HWND_BROADCAST ((HWND)(UINT_PTR)0xffff)

// Errors of the window functions (GetLastError).
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L

PLAT_API WORD RegisterClassW(const WNDCLASSW* wc);
PLAT_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE inst);
PLAT_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                              int width, int height, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param);
#define CreateWindowW(cls, title, style, x, y, w, h, parent, menu, inst, param) \
    CreateWindowExW(0, cls, title, style, x, y, w, h, parent, menu, inst, param)
PLAT_API BOOL DestroyWindow(HWND hwnd);
PLAT_API BOOL IsWindow(HWND hwnd);
PLAT_API HWND FindWindowW(LPCWSTR className, LPCWSTR title);
PLAT_API HWND GetParent(HWND hwnd);

// Window relations. Top-level windows lie in one z-order, the foreground
// window first (a new top-level window comes first); child windows follow
// their siblings' creation order. A null window stands for the top level.
#define GW_HWNDLAST 1  // the last window of the same level
#define GW_HWNDPREV 3  // the window before it (above it)
#define GW_OWNER 4     // the owner of a top-level window, or null
PLAT_API HWND GetWindow(HWND hwnd, UINT cmd);
// Puts a top-level window first in the z-order.
PLAT_API BOOL SetForegroundWindow(HWND hwnd);
PLAT_API HWND GetForegroundWindow();

// Processes: the program's own windows belong to its own process; the windows
// of other programs (plat/Testing.h, PlatOpenProgramWindow) to theirs.
PLAT_API DWORD GetCurrentProcessId();
// The thread that owns the window (0 for no window); *processId (when given)
// its process, or 0.
PLAT_API DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);
// The unit path of the program file that a process runs, copied like
// GetModuleFileNameW (cut to size - 1 units when the buffer is too small);
// 0 for an unknown process.
PLAT_API DWORD GetProcessFileNameW(DWORD processId, LPWSTR buf, DWORD size);
PLAT_API BOOL ShowWindow(HWND hwnd, int cmd);
PLAT_API BOOL IsWindowVisible(HWND hwnd);
PLAT_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
PLAT_API BOOL GetWindowRect(HWND hwnd, RECT* rc);
PLAT_API BOOL GetClientRect(HWND hwnd, RECT* rc);
PLAT_API BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
PLAT_API int GetWindowTextW(HWND hwnd, LPWSTR buf, int size);
PLAT_API LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
PLAT_API LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
#define GWLP_WNDPROC (-4)
#define GWLP_USERDATA (-21)
PLAT_API HWND SetFocus(HWND hwnd);
PLAT_API HWND GetFocus();
PLAT_API int GetSystemMetrics(int index);
// Milliseconds within which a second tap makes a double tap: 500 unless a
// test set another value (plat/Testing.h).
PLAT_API UINT GetDoubleClickTime();

// Sent messages run the window procedure at once on the user-interface thread;
// from another thread the call waits until that thread has handled it.
PLAT_API LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API void PostQuitMessage(int exitCode);
PLAT_API BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
PLAT_API BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
PLAT_API BOOL TranslateMessage(const MSG* msg);
PLAT_API LRESULT DispatchMessageW(const MSG* msg);
PLAT_API LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW
#define PostMessage PostMessageW

// Invalidation: a window collects the union of invalidated rectangles (clipped
// to its client area) and gets WM_PAINT when its queue is empty (or at once
// from UpdateWindow). Only InvalidateRect and MoveWindow(repaint) invalidate:
// creating or showing a window does not. ValidateRect removes a rectangle
// where the rest is still a rectangle, and otherwise keeps the bounding
// rectangle (painting more, never less).
PLAT_API BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
PLAT_API BOOL ValidateRect(HWND hwnd, const RECT* rc);
PLAT_API BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
PLAT_API BOOL UpdateWindow(HWND hwnd);
PLAT_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
PLAT_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
