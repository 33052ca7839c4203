// The platform clock: a monotonic tick (GetTickCount) and a wall clock (local
// and system time).
//
// Real clock (the host): the tick is the host's monotonic clock, local time is
// the host's local time and system time the host's UTC, each plus the
// platform's own offset, which SetLocalTime moves (never the machine's clock).
// Virtual clock (tests): the tick moves only by PlatAdvanceClock and the wall
// clock moves with it; its time zone is UTC, so system time equals local time.
#include <atomic>
#include <chrono>
#include <ctime>

#include "Internal.h"
#include "plat/Error.h"
#include "plat/Testing.h"
#include "plat/Time.h"

namespace {

std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualNow{0};
// Local time in milliseconds since 1970-01-01 00:00 (on the local wall clock)
// is the base of the current mode plus this offset.
std::atomic<int64_t> g_localOffsetMs{0};

int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t HostUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t HostZoneMs(int64_t utcMs) {
    time_t seconds = static_cast<time_t>(utcMs / 1000);
    struct tm local {};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

// The local wall clock of the current mode before the platform's offset.
int64_t LocalBaseMs() {
    if (g_virtual) return g_virtualNow;
    int64_t utc = HostUtcMs();
    return utc + HostZoneMs(utc);
}

int64_t LocalMs() { return LocalBaseMs() + g_localOffsetMs; }

int64_t SystemMs() { return g_virtual ? LocalMs() : HostUtcMs() + g_localOffsetMs; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const SYSTEMTIME& st) {
    return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 &&
           st.wSecond < 60 && st.wMilliseconds < 1000;
}

int64_t ToMs(const SYSTEMTIME& st) {
    struct tm fields {};
    fields.tm_year = st.wYear - 1900;
    fields.tm_mon = st.wMonth - 1;
    fields.tm_mday = st.wDay;
    fields.tm_hour = st.wHour;
    fields.tm_min = st.wMinute;
    fields.tm_sec = st.wSecond;
    return static_cast<int64_t>(timegm(&fields)) * 1000 + st.wMilliseconds;
}

void FromMs(int64_t ms, SYSTEMTIME* st) {
    int64_t seconds = ms / 1000;
    int64_t rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    time_t t = static_cast<time_t>(seconds);
    struct tm fields {};
    gmtime_r(&t, &fields);
    st->wYear = static_cast<WORD>(fields.tm_year + 1900);
    st->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    st->wDay = static_cast<WORD>(fields.tm_mday);
    st->wHour = static_cast<WORD>(fields.tm_hour);
    st->wMinute = static_cast<WORD>(fields.tm_min);
    st->wSecond = static_cast<WORD>(fields.tm_sec);
    st->wMilliseconds = static_cast<WORD>(rest);
}

}  // namespace

namespace platint {

int64_t NowMs() { return g_virtual ? g_virtualNow.load() : RealNowMs(); }

void SetVirtualNow(int64_t ms) {
    if (!g_virtual || ms <= g_virtualNow) return;
    g_virtualNow = ms;
    KernelChanged();
    WakeTimerThread();
}

void ResetClock() {
    const SYSTEMTIME start = {2026, 1, 0, 1, 8, 0, 0, 0};
    KernelLock lock = LockKernel();
    g_virtual = true;
    g_virtualNow = 10000;
    g_localOffsetMs = ToMs(start) - g_virtualNow;
    KernelChanged();
    WakeTimerThread();
}

}  // namespace platint

DWORD GetTickCount() { return static_cast<DWORD>(platint::NowMs()); }

void GetLocalTime(SYSTEMTIME* st) {
    if (st) FromMs(LocalMs(), st);
}

void GetSystemTime(SYSTEMTIME* st) {
    if (st) FromMs(SystemMs(), st);
}

BOOL SetLocalTime(const SYSTEMTIME* st) {
    if (!st || !IsValid(*st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platint::KernelLock lock = platint::LockKernel();
    g_localOffsetMs = ToMs(*st) - LocalBaseMs();
    return TRUE;
}

void PlatUseVirtualClock(bool on) {
    platint::KernelLock lock = platint::LockKernel();
    if (on == g_virtual) return;
    // The tick and the wall clock carry on from where they are.
    const int64_t local = LocalMs();
    if (on) g_virtualNow = RealNowMs();
    g_virtual = on;
    g_localOffsetMs = local - LocalBaseMs();
    platint::KernelChanged();
    platint::WakeTimerThread();
}

bool PlatIsVirtualClock() { return g_virtual; }
