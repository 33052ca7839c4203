// Critical sections (recursive), events, threads and waits.
// Under the virtual clock, Sleep and wait timeouts count virtual time: on any
// other thread they end when PlatAdvanceClock moves virtual time past them.
// The user-interface thread drives virtual time itself: its Sleep(n) moves
// virtual time on by n at once, and its timed wait gives the object the
// timeout in real time, then moves virtual time to the deadline and times out.
// Either way multimedia timers due on the way fire; window timers fall due
// and fire when the thread next pumps messages.
#pragma once

#include "plat/Types.h"

struct CRITICAL_SECTION {
    void* impl;  // owned by InitializeCriticalSection / DeleteCriticalSection
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

PLAT_API void InitializeCriticalSection(CRITICAL_SECTION* cs);
PLAT_API void DeleteCriticalSection(CRITICAL_SECTION* cs);
PLAT_API void EnterCriticalSection(CRITICAL_SECTION* cs);
PLAT_API void LeaveCriticalSection(CRITICAL_SECTION* cs);
PLAT_API BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

PLAT_API HANDLE CreateEventW(LPVOID security, BOOL manualReset, BOOL initialState, LPCWSTR name);
PLAT_API BOOL SetEvent(HANDLE event);
PLAT_API BOOL ResetEvent(HANDLE event);
// Events: signalled state; threads: the thread has ended.
PLAT_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID param);
PLAT_API HANDLE CreateThread(LPVOID security, size_t stackSize, LPTHREAD_START_ROUTINE start, LPVOID param,
                             DWORD flags, LPDWORD threadId);
PLAT_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
#define STILL_ACTIVE 259u
PLAT_API DWORD GetCurrentThreadId();
// Closes any handle of the platform: file, event, thread, find handles excepted.
PLAT_API BOOL CloseHandle(HANDLE handle);
PLAT_API void Sleep(DWORD milliseconds);

PLAT_API LONG InterlockedIncrement(LONG volatile* value);
PLAT_API LONG InterlockedDecrement(LONG volatile* value);
PLAT_API LONG InterlockedExchange(LONG volatile* target, LONG value);
