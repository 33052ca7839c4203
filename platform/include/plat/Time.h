// Clock and timers. Everything here runs on the platform clock, which is real
// time in the host and virtual time in tests (see plat/Testing.h).
#pragma once

#include "plat/Types.h"

PLAT_API DWORD GetTickCount();
PLAT_API void GetLocalTime(SYSTEMTIME* st);
// Changes the platform's own clock, never the machine's.
PLAT_API BOOL SetLocalTime(const SYSTEMTIME* st);
PLAT_API void GetSystemTime(SYSTEMTIME* st);

// Window-system timers. Callbacks run on the user-interface thread from its
// message loop. A timer without a window gets a fresh non-zero id. An
// elapse of 0 runs every 1 ms (never a busy loop, on either clock).
#define WM_TIMER 0x0113
typedef void (*TIMERPROC)(HWND hwnd, UINT msg, UINT_PTR idEvent, DWORD time);
PLAT_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC proc);
PLAT_API BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);

// Multimedia timers. Callbacks run on the timer thread; timeKillEvent returns
// only after a running callback has finished (unless called from it).
typedef UINT MMRESULT;
typedef void (*LPTIMECALLBACK)(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);
typedef LPTIMECALLBACK TIMECALLBACK;
#define TIME_ONESHOT 0x0000u
#define TIME_PERIODIC 0x0001u
#define TIME_CALLBACK_FUNCTION 0x0000u
#define TIMERR_NOERROR 0u
#define MMSYSERR_INVALPARAM 11u
PLAT_API MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK proc, DWORD_PTR user, UINT flags);
PLAT_API MMRESULT timeKillEvent(UINT id);
