// Controls of the platform for tests and for the host program: the unit root
// folder, the clock, the module folders, inspection logs.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "plat/Types.h"

namespace plat {
// The thread pointer of the user-interface thread, null while there is none.
PLAT_API extern std::atomic<const void*> g_uiThreadSelf;
}  // namespace plat

// The host folder that unit paths map onto. Default: $KVT_ROOT, else
// "./kvtroot". The registry file lives in it.
PLAT_API void PlatSetRoot(const std::string& hostDir);
PLAT_API std::string PlatGetRoot();

// Extra folder searched by LoadLibraryW. Default: $KVT_MODULE_DIR.
PLAT_API void PlatSetModuleDir(const std::string& hostDir);
PLAT_API std::string PlatGetModuleDir();

// Makes LoadLibraryW fail for the module of that name (folder and ".dll"
// ignored, case-blind) until PlatBeginTest, wherever the module lies.
PLAT_API void PlatFailModuleLoad(LPCWSTR name);

// The program's own unit file name (GetModuleFileNameW(NULL)).
PLAT_API void PlatSetModuleFileName(LPCWSTR unitPath);

// Free bytes of the volume holding a unit path: the first folder of the path
// ("\StorageCard", "\KVTFlash") or the root. Writes use them up; unset volumes
// report 4 GiB free and never fill.
PLAT_API void PlatSetFreeSpace(LPCWSTR unitPath, ULONGLONG freeBytes);

// Cuts the existing file at that unit path while it is read, as another
// program shortening it after its size was taken: reads end at `size` bytes
// (a read there gives nothing) while the file's size still counts them all.
// Until PlatBeginTest.
PLAT_API void PlatCutFileReads(LPCWSTR unitPath, ULONGLONG size);

// The bytes ReadFile has handed out since PlatBeginTest, of every file:
// what a reader of the unit's files costs.
PLAT_API ULONGLONG PlatFileBytesRead();

// Cuts the power: every file written (or shortened) since its last
// FlushFileBuffers is found empty, wherever it lies now.
PLAT_API void PlatPowerCut();

// The clock. Virtual: GetTickCount and local time move only by PlatAdvanceClock
// (and by the user-interface thread's own Sleep and timed waits, see
// plat/Sync.h), which steps from one due time to the next and fires every timer
// exactly when it falls due: window-system timers on the calling thread when it
// is the user-interface thread (else they fire when that thread pumps),
// multimedia timers on the timer thread, waiting until their callbacks have
// run. Under the real clock PlatAdvanceClock does nothing.
PLAT_API void PlatUseVirtualClock(bool on);
PLAT_API bool PlatIsVirtualClock();
PLAT_API void PlatAdvanceClock(DWORD milliseconds);

// The value GetDoubleClickTime gives until the next PlatBeginTest.
PLAT_API void PlatSetDoubleClickTime(UINT milliseconds);

// Makes the calling thread the user-interface thread.
PLAT_API void PlatSetUiThread();
// Asked at every delivery to a page: inline, the thread pointers compared.
inline bool PlatIsUiThread() {
    return __builtin_thread_pointer() == plat::g_uiThreadSelf.load(std::memory_order_acquire);
}
// Handles every queued message (and due paint) on the user-interface thread;
// returns how many were handled.
PLAT_API int PlatPumpMessages();

// Opens a visible top-level window of another program, as if it ran: named
// `name`, owned by `owner` (or none), in a process of its own that runs the
// program file `programPath`; it comes first in the z-order. Its window
// procedure is DefWindowProcW. Null when the owner is no window.
PLAT_API HWND PlatOpenProgramWindow(LPCWSTR name, HWND owner, LPCWSTR programPath);

// Waits up to `milliseconds` in real time for the threads that CreateThread
// started to end; how many still run.
PLAT_API int PlatWaitForThreads(DWORD milliseconds);

// Inspection logs (the newest 32,768 records at least, since the last clear).
struct PlatMessageRecord {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;  // false: sent
};
PLAT_API std::vector<PlatMessageRecord> PlatMessageLog();
PLAT_API void PlatClearMessageLog();
struct PlatInvalidateRecord {
    HWND hwnd;
    RECT rc;  // the window's client area when InvalidateRect got null
};
PLAT_API std::vector<PlatInvalidateRecord> PlatInvalidateLog();
PLAT_API void PlatClearInvalidateLog();
// The texts drawn (ExtTextOutW, DrawTextW: each line a run) while the log is
// on, the first 32,768 since the last clear: off at start and at
// PlatBeginTest, so drawing costs nothing more otherwise.
struct PlatTextRecord {
    std::u16string text;  // as drawn (a shortened one with its "...")
    RECT box;             // its cells: the pen's start, its width and the font's height (surface pixels)
    RECT clip;            // where it may draw: the context's clip, the rectangle given and the surface
    COLORREF colour;      // its ink: the context's text colour
    std::u16string boxed; // its characters no face has a glyph for, each drawn as the first face's box
};
PLAT_API void PlatLogTexts(bool on);
PLAT_API std::vector<PlatTextRecord> PlatTextLog();
PLAT_API void PlatClearTextLog();

// A fresh test world: a new empty temporary root, the virtual clock at a fixed
// start (2026-01-01 08:00:00, tick 10000), the calling thread as user-interface
// thread, no windows, timers, registry, logs or modules made to fail. PlatEndTest stops timers and
// threads of the platform and removes the root.
PLAT_API void PlatBeginTest();
PLAT_API void PlatEndTest();

namespace plat {

// A fresh test world (PlatBeginTest) for as long as it lives (PlatEndTest).
class TestWorld {
public:
    TestWorld() { PlatBeginTest(); }
    ~TestWorld() { PlatEndTest(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;
};

}  // namespace plat
