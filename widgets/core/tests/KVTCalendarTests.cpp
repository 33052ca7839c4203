// The month calendar: its grid for a date, the dates it takes, touches on its
// days, its drawing, and the unit clock it finds at construction.
#include <climits>
#include <functional>
#include <string>

#include "KVTCalendar.h"
#include "SkinnedCtrlTest.h"

namespace {

// Takes the day as it is, so that tests can pass 0 or 32. The weekday field stays 0; the calendar
// has to work out the column from year, month and day.
SYSTEMTIME Date(int nYear, int nMonth, int nDay) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    return st;
}

// A 160 x 182 calendar at (100, 100) over a 143 x 120 background: the grid
// spans 142 pixels from x 109 (margins of 9), from y 162 down, in cells of
// 20 x 20.
class CalendarTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pCal = MakeCtrl<CKVTCalendar>();
        Place(m_pCal.Get(), 9, {100, 100, 260, 282});
        ASSERT_EQ(m_pCal->LoadImage(CTRL_TEST_SKIN, 2, 22, 23), 0);
    }
    void TearDown() override {
        m_pCal.Reset();
        SkinnedCtrlTest::TearDown();
    }
    LRESULT Show(int nYear, int nMonth, int nDay) {
        SYSTEMTIME st = Date(nYear, nMonth, nDay);
        // Answers 0 when the date shown changes and 1 when it does not.
        return m_pCal->BaseMsgEx(CALCMD_SETDATE, reinterpret_cast<WPARAM>(&st), 0);
    }
    SYSTEMTIME Shown() {
        SYSTEMTIME st{};
        EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_GETDATE, reinterpret_cast<WPARAM>(&st), 0), 0);
        return st;
    }
    // Seven cells to a row, counted from 0 at the top left; 119 and 172 are the grid's corner plus
    // half a cell. Cell 10 is column 3 of row 1: (179, 192).
    static POINT CellCentre(int nCell) { return {119 + 20 * (nCell % 7), 172 + 20 * (nCell / 7)}; }

    plat::ComPtr<CKVTCalendar> m_pCal;
};

TEST_F(CalendarTest, FirstDaysFallInTheirWeekdayColumnsAndMonthsHaveTheirLengths) {
    struct Case {
        // Column 0 is Sunday. The years cover the leap rules: 2000 and 2400 divide by 400 and have
        // 29 days in February, 2100 does not and has 28. January 2000 starts in column 6 and ends
        // in cell 6 + 31 - 1 = 36, so a month can reach into a sixth row.
        int nYear, nMonth, nFirstColumn, nDays;
    } cases[] = {{2000, 1, 6, 31}, {2000, 3, 3, 31}, {2000, 2, 2, 29}, {2400, 2, 2, 29},
                 {2100, 2, 1, 28}, {2001, 2, 4, 28}, {2026, 1, 4, 31}, {2049, 12, 3, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nYear << "-" << c.nMonth);
        Show(c.nYear, c.nMonth, 1);
        EXPECT_EQ(m_pCal->SelectedCell(), c.nFirstColumn);
        Show(c.nYear, c.nMonth, c.nDays);  // the last day is taken as it stands
        EXPECT_EQ(m_pCal->SelectedCell(), c.nFirstColumn + c.nDays - 1);
        Show(c.nYear, c.nMonth, c.nDays + 1);  // a day past the end selects the 1st
        EXPECT_EQ(m_pCal->SelectedCell(), c.nFirstColumn);
        EXPECT_EQ(Shown().wDay, 1);
    }
}

TEST_F(CalendarTest, ThirtyFirstFebruaryAndDayZeroSelectTheFirst) {
    for (int nDay : {31, 0}) {
        SCOPED_TRACE(nDay);
        // Moves away from February first. Without it the second round would find 1 February
        // already shown and answer 1 for no change.
        Show(2001, 1, 15);
        EXPECT_EQ(Show(2001, 2, nDay), 0);
        EXPECT_EQ(Shown().wDay, 1);
        EXPECT_EQ(m_pCal->SelectedCell(), 4);
    }
}

TEST_F(CalendarTest, AnEarlyYearOrTheDateShownChangesNothingYetRedraws) {
    ASSERT_EQ(Show(2010, 5, 20), 0);
    struct Case {
        const char* pszWhat;
        // A function and not a stored result, because each command has to run after the logs are
        // cleared. The 1999 case also uses another day, 21, so a date taken in part would show in
        // the day checked below.
        std::function<LRESULT()> command;
    } cases[] = {{"1999", [&] { return Show(1999, 5, 21); }},
                 {"the same date", [&] { return Show(2010, 5, 20); }},
                 {"null", [&] { return m_pCal->BaseMsgEx(CALCMD_SETDATE, 0, 0); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ClearLogs();
        EXPECT_EQ(c.command(), 1);
        // A null pointer is the one case that must not redraw; the other two answer 1 as well but
        // still invalidate.
        EXPECT_EQ(Invalidated().empty(), std::string(c.pszWhat) == "null");
        SYSTEMTIME st = Shown();
        EXPECT_EQ(st.wYear, 2010);
        EXPECT_EQ(st.wDay, 20);
    }
    // Today (the unit clock's 2026-01-01) again: shown, redrawn.
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_TODAY, 0, 0), 0);
    ClearLogs();
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_TODAY, 0, 0), 1);
    EXPECT_FALSE(Invalidated().empty());
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_GETDATE, 0, 0), 1);
}

TEST_F(CalendarTest, FarYearsAndMonthsAreCountedWithoutDelay) {
    // Day 5 exists in any month, so it is kept. Its cell is the first day's column plus 4, hence
    // at least 4; a count that overflowed could give a negative column and fall below that. Going
    // through the months one by one would make this test crawl.
    EXPECT_EQ(m_pCal->SetDate(INT_MAX, INT_MAX, 5), 0);
    EXPECT_EQ(Shown().wDay, 5);
    EXPECT_GE(m_pCal->SelectedCell(), 4);
    EXPECT_LT(m_pCal->SelectedCell(), 42);
}

TEST_F(CalendarTest, ATouchOnAnotherDayOfTheMonthSelectsItAndNotifies) {
    Show(2026, 1, 1);  // cells 4 to 34
    ClearLogs();
    struct Case {
        // Cell 10 comes twice: the second touch hits the day already selected and sends nothing.
        // Cell 2 lies before the 1st, cell 35 after the 31st, and x 105 is in the left margin,
        // which ends at 109.
        POINT pt;
        int nSelected;  // -1: unchanged, nothing sent
    } cases[] = {{CellCentre(10), 10}, {CellCentre(10), -1}, {CellCentre(2), -1},
                 {CellCentre(35), -1}, {{105, 172}, -1},     {CellCentre(34), 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        int nBefore = m_pCal->SelectedCell();
        ClearLogs();
        // The touch is answered with 1 even when it hits no day.
        EXPECT_EQ(m_pCal->OnLButtonDown(0, c.pt), 1);
        if (c.nSelected < 0) {
            EXPECT_TRUE(Notes().empty());
            EXPECT_EQ(m_pCal->SelectedCell(), nBefore);
        } else {
            EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_COMMAND, 9, 0)}));
            EXPECT_EQ(m_pCal->SelectedCell(), c.nSelected);
            // The 1st is in cell 4, so the day is the cell less 3: cell 10 is the 7th, cell 34 the
            // 31st.
            EXPECT_EQ(Shown().wDay, c.nSelected - 3);
        }
    }
}

TEST_F(CalendarTest, WithoutABackgroundThereAreNoCellsAndNothingIsDrawn) {
    plat::ComPtr<CKVTCalendar> pBare = MakeCtrl<CKVTCalendar>();
    Place(pBare.Get(), 10, {100, 100, 260, 282});
    // No background comes from id 99, while the mark's id 23 is the one the fixture uses. The
    // touch below would hit a cell on the fixture's calendar; here it is answered but selects
    // nothing.
    pBare->LoadImage(CTRL_TEST_SKIN, 2, 99, 23);
    EXPECT_EQ(pBare->OnLButtonDown(0, CellCentre(20)), 1);
    EXPECT_TRUE(Notes().empty());
    Clear();
    DrawCtrl(pBare.Get());
    for (int y = 100; y < 282; y += 3)
        for (int x = 100; x < 260; x += 3) ASSERT_EQ(Pixel(x, y), kKey) << x << ", " << y;
}

TEST_F(CalendarTest, DrawsTheBackgroundTheDayMarkAndWeekendNumbersInTheirColour) {
    LOGFONTW lf = TestFont();
    m_pCal->SetFonts(1, &lf);
    // One colour is refused: the calendar needs one for weekdays and one for weekends.
    EXPECT_EQ(m_pCal->SetTextColor(1, 0xFFFFFF), 1);
    // A COLORREF holds blue in its high byte, so 0x00FF00 is green for weekdays and 0xFF0000 is
    // blue for weekends.
    ASSERT_EQ(m_pCal->SetTextColor(2, 0x00FF00, 0xFF0000), 0);
    Show(2026, 1, 1);  // Thursday: cell 4
    Clear();
    DrawCtrl(m_pCal.Get());
    // The 143 x 120 background is centred in 160 x 182: 17 / 2 gives 8 pixels at the left, 62 / 2
    // gives 31 at the top. The numbers are probed 7 pixels into their cells, for example 189 + 7 =
    // 196 for cell 4.
    const WORD kGrey = PlatRgb555(0x808080);
    // Background at (108, 131) to (251, 251); the mark's last column beside the "1".
    ExpectPixels({{108, 131, kGrey}, {250, 250, kGrey}, {107, 131, kKey}, {251, 200, kKey},
                  {203, 170, kYellow}, {204, 170, kGrey}, {196, 170, kGreen}});
    // "2" on Friday, "3" on Saturday, "4" on Sunday.
    ExpectPixels({{216, 172, kGreen}, {236, 172, kBlue}, {116, 192, kBlue}});
}

TEST_F(CalendarTest, MarginsFollowTheImageAndTheCommands) {
    ClearLogs();
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_MARGINSLR, 9, 9), 1);  // as the image gave them
    EXPECT_TRUE(Invalidated().empty());
    // The grid now runs from x 120 to 260, which is 140 pixels or seven columns of 20; the next
    // command moves its top to 100 + 82 = 182.
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_MARGINSLR, 20, 0), 0);
    EXPECT_EQ(m_pCal->BaseMsgEx(CALCMD_MARGINSTB, 82, 0), 0);
    EXPECT_FALSE(Invalidated().empty());
    Show(2026, 1, 1);
    // Cells of 20 x 20 from (120, 182): the 8th is at the second row's start.
    EXPECT_EQ(m_pCal->OnLButtonDown(0, {121, 203}), 1);
    EXPECT_EQ(m_pCal->SelectedCell(), 7);
}

// The calendar counts from 2000 to 2049; a unit clock outside is set to 2011.
TEST(CalendarClockTest, AUnitClockOutsideItsYearsIsSetTo2011) {
    struct Case {
        int nYear, nExpected;
    } cases[] = {{1999, 2011}, {2050, 2011}, {2049, 2049}, {2000, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nYear);
        SYSTEMTIME st = Date(c.nYear, 6, 15);
        st.wHour = 10;
        // Set before the calendar is made, because the constructor is what checks the clock. The
        // cases sit on both sides of each limit.
        ASSERT_TRUE(SetLocalTime(&st));
        plat::ComPtr<CKVTCalendar> pCal = MakeCtrl<CKVTCalendar>();
        SYSTEMTIME now{};
        GetLocalTime(&now);
        EXPECT_EQ(now.wYear, c.nExpected);
        // Only the year is replaced; month and day stay as they were, and the calendar starts on
        // the corrected date.
        EXPECT_EQ(now.wMonth, 6);
        EXPECT_EQ(now.wDay, 15);
        SYSTEMTIME shown{};
        pCal->BaseMsgEx(CALCMD_GETDATE, reinterpret_cast<WPARAM>(&shown), 0);
        EXPECT_EQ(shown.wYear, c.nExpected);
        EXPECT_EQ(shown.wDay, 15);
    }
}

}  // namespace
