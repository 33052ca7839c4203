// The platform clock: virtual tick and wall clock, SetLocalTime, real mode.
#include <gtest/gtest.h>

#include "plat/Error.h"
#include "plat/Testing.h"
#include "plat/Time.h"

namespace {

// Checks the tick count and the wall clock through the Windows time calls, moving time with
// PlatAdvanceClock and switching between virtual and real time with PlatUseVirtualClock. The tests
// read the date back through Local and mostly compare it field by field in ExpectTime. They count
// on a start at tick 10000 and 08:00 on 1 January 2026, so a change to that starting point shifts
// the expected numbers here.
SYSTEMTIME Local() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st;
}

void ExpectTime(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s, int ms, int dow) {
    EXPECT_EQ(st.wYear, y);
    EXPECT_EQ(st.wMonth, mo);
    EXPECT_EQ(st.wDay, d);
    EXPECT_EQ(st.wHour, h);
    EXPECT_EQ(st.wMinute, mi);
    EXPECT_EQ(st.wSecond, s);
    EXPECT_EQ(st.wMilliseconds, ms);
    EXPECT_EQ(st.wDayOfWeek, dow);
}

TEST(SysClock, TestWorldStartsAtAFixedTickAndDate) {
    EXPECT_TRUE(PlatIsVirtualClock());
    EXPECT_EQ(GetTickCount(), 10000u);
    ExpectTime(Local(), 2026, 1, 1, 8, 0, 0, 0, 4);  // a Thursday
}

TEST(SysClock, AdvancingMovesTickAndWallClockTogether) {
    // In numbers: 1501 minutes are 90061 seconds, so step is 90061001 ms. Added to 08:00:00.000 on
    // 1 January, it gives 09:01:01.001 on the 2nd, a Friday.
    const DWORD step = ((25 * 60 + 1) * 60 + 1) * 1000 + 1;  // 1 day 1 h 1 min 1 s 1 ms
    PlatAdvanceClock(step);
    EXPECT_EQ(GetTickCount(), 10000u + step);
    ExpectTime(Local(), 2026, 1, 2, 9, 1, 1, 1, 5);
    // UTC must equal local time here: the virtual world has no zone offset.
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    ExpectTime(utc, 2026, 1, 2, 9, 1, 1, 1, 5);
}

TEST(SysClock, SetLocalTimeMovesOnlyTheWallClock) {
    // SYSTEMTIME puts the weekday between month and day, so this is 4 March 2011, 05:06:07. The
    // weekday is passed as 0 but reads back as 5, which shows it is worked out from the date.
    const SYSTEMTIME target = {2011, 3, 0, 4, 5, 6, 7, 0};
    ASSERT_TRUE(SetLocalTime(&target));
    EXPECT_EQ(GetTickCount(), 10000u);
    ExpectTime(Local(), 2011, 3, 4, 5, 6, 7, 0, 5);
    PlatAdvanceClock(1500);
    ExpectTime(Local(), 2011, 3, 4, 5, 6, 8, 500, 5);
}

TEST(SysClock, SetLocalTimeRefusesImpossibleDates) {
    struct Case {
        SYSTEMTIME st;
        bool valid;
    } cases[] = {
        {{2024, 2, 0, 29, 0, 0, 0, 0}, true},   // leap day
        {{2000, 2, 0, 29, 23, 59, 59, 999}, true},
        {{2025, 2, 0, 29, 0, 0, 0, 0}, false},  // no leap day
        {{1900, 2, 0, 29, 0, 0, 0, 0}, false},
        {{2025, 13, 0, 1, 0, 0, 0, 0}, false},
        {{2025, 0, 0, 1, 0, 0, 0, 0}, false},
        {{2025, 4, 0, 31, 0, 0, 0, 0}, false},
        {{2025, 1, 0, 0, 0, 0, 0, 0}, false},
        {{2025, 1, 0, 1, 24, 0, 0, 0}, false},
        {{2025, 1, 0, 1, 0, 60, 0, 0}, false},
        {{2025, 1, 0, 1, 0, 0, 60, 0}, false},
        {{2025, 1, 0, 1, 0, 0, 0, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.st.wYear << "-" << c.st.wMonth << "-" << c.st.wDay);
        // Taken anew for each case, because accepted cases move the clock. A refused date must
        // leave the last accepted one, 29 February 2000, in place.
        const SYSTEMTIME before = Local();
        // Cleared so that an error code left by an earlier case cannot satisfy the check below.
        SetLastError(0);
        EXPECT_EQ(SetLocalTime(&c.st) != FALSE, c.valid);
        const SYSTEMTIME after = Local();
        if (c.valid) {
            EXPECT_EQ(after.wYear, c.st.wYear);
            EXPECT_EQ(after.wDay, c.st.wDay);
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
            EXPECT_EQ(after.wYear, before.wYear);
            EXPECT_EQ(after.wDay, before.wDay);
        }
    }
    EXPECT_FALSE(SetLocalTime(nullptr));
}

TEST(SysClock, RealClockCarriesOnFromTheVirtualTimeAndIgnoresAdvancing) {
    const SYSTEMTIME target = {2030, 6, 0, 15, 12, 0, 0, 0};
    ASSERT_TRUE(SetLocalTime(&target));
    PlatUseVirtualClock(false);
    EXPECT_FALSE(PlatIsVirtualClock());
    SYSTEMTIME st = Local();
    EXPECT_EQ(st.wYear, 2030);
    EXPECT_EQ(st.wMonth, 6);
    EXPECT_EQ(st.wDay, 15);
    EXPECT_EQ(st.wHour, 12);
    // Holds as long as less than a minute of real time has passed since the switch at 12:00:00.
    EXPECT_EQ(st.wMinute, 0);

    const DWORD tick = GetTickCount();
    PlatAdvanceClock(3600 * 1000);
    // The unsigned difference stays right even if the tick count wraps. An advance that took
    // effect would add 3600000, far above the limit of 60000.
    EXPECT_LT(GetTickCount() - tick, 60u * 1000u) << "advancing does not move the real clock";
    EXPECT_EQ(Local().wHour, 12);

    PlatUseVirtualClock(true);
    // Back under the virtual clock, time stands still between two reads, and the wall clock keeps
    // the year 2030 instead of returning to the starting date.
    const DWORD frozen = GetTickCount();
    EXPECT_EQ(Local().wYear, 2030);
    EXPECT_EQ(GetTickCount(), frozen);
}

}  // namespace
