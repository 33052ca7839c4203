// The analogue clock: its hands for a time, the time it reads and keeps, and
// its once-a-second redraw.
#include <set>

#include "KVTClock.h"
#include "SkinnedCtrlTest.h"

namespace {

const COLORREF kHourColour = 0x0000FF, kMinuteColour = 0x00FF00, kSecondColour = 0xFF0000;

// A 200 x 200 clock at (100, 100): centre (200, 200), hands of 100 pixels.
class ClockTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pClock = MakeCtrl<CKVTClock>();
        Place(m_pClock.Get(), 7, {100, 100, 300, 300});
        ASSERT_EQ(m_pClock->SetTextColor(3, kHourColour, kMinuteColour, kSecondColour), 0);
    }
    void TearDown() override {
        m_pClock.Reset();
        SkinnedCtrlTest::TearDown();
    }
    void StopAt(int nHour, int nMinute, int nSecond) {
        m_pClock->BaseMsgEx(CLKCMD_RUN, 0, 0);
        m_pClock->BaseMsgEx(CLKCMD_SETTIME, CLKPART_HOUR, nHour);
        m_pClock->BaseMsgEx(CLKCMD_SETTIME, CLKPART_MINUTE, nMinute);
        m_pClock->BaseMsgEx(CLKCMD_SETTIME, CLKPART_SECOND, nSecond);
    }
    void Redraw() {
        Clear();
        DrawCtrl(m_pClock.Get());
    }
    std::vector<WORD> ClockPixels() const {
        std::vector<WORD> pixels;
        for (int y = 100; y < 300; ++y)
            for (int x = 100; x < 300; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // The columns of a row (or the rows of a column) in the second hand's colour.
    std::set<int> SecondHandAcross(bool bRow, int nAt) const {
        std::set<int> found;
        for (int i = 100; i < 300; ++i)
            if ((bRow ? Pixel(i, nAt) : Pixel(nAt, i)) == PlatRgb555(kSecondColour)) found.insert(i);
        return found;
    }

    plat::ComPtr<CKVTClock> m_pClock;
};

TEST_F(ClockTest, HalfPastThreeTurnsTheHourHandAQuarterStepOnAndTheMinuteHandDown) {
    m_pClock->BaseMsgEx(CLKCMD_SHOWSECOND, 0, 0);
    StopAt(3, 0, 0);
    Redraw();
    ExpectPixels({{260, 200, PlatRgb555(kHourColour)}, {200, 150, PlatRgb555(kMinuteColour)}});
    StopAt(3, 30, 0);
    Redraw();
    // The hour hand at pi/2 + pi/12: 50 pixels out it passes (248, 213).
    ExpectPixels({{248, 213, PlatRgb555(kHourColour)}, {260, 200, kKey}, {200, 280, PlatRgb555(kMinuteColour)},
                  {200, 150, kKey}});
}

TEST_F(ClockTest, HoursTwelveApartDrawAlike) {
    const int pairs[][2] = {{12, 0}, {15, 3}, {23, 11}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        StopAt(pair[0], 10, 20);
        Redraw();
        std::vector<WORD> first = ClockPixels();
        StopAt(pair[1], 10, 20);
        Redraw();
        EXPECT_EQ(ClockPixels(), first);
    }
}

TEST_F(ClockTest, TheSecondHandEndsOnTheAxisAtEachQuarter) {
    // Hour and minute hands point down-left, out of the way.
    struct Case {
        int nSecond;
        bool bVertical;
        int nNear, nFar;  // rows (vertical hand) or columns crossed near the centre and near the end
    } cases[] = {{0, true, 160, 110}, {15, false, 240, 290}, {30, true, 240, 290}, {45, false, 160, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSecond);
        StopAt(7, 37, c.nSecond);
        Redraw();
        std::set<int> near = SecondHandAcross(c.bVertical, c.nNear);
        EXPECT_EQ(near.count(200), 1u);
        EXPECT_EQ(SecondHandAcross(c.bVertical, c.nFar), near);
    }
    m_pClock->BaseMsgEx(CLKCMD_SHOWSECOND, 0, 0);
    Redraw();
    EXPECT_TRUE(SecondHandAcross(false, 160).empty());
}

// The clock starts from the local time of its construction (08:00:00).
TEST_F(ClockTest, AClockStoppedAtOnceKeepsTheTimeItRead) {
    plat::ComPtr<CKVTClock> pRunning = MakeCtrl<CKVTClock>();
    Place(pRunning.Get(), 8, {100, 100, 300, 300});
    pRunning->SetTextColor(3, kHourColour, kMinuteColour, kSecondColour);
    m_pClock->BaseMsgEx(CLKCMD_RUN, 0, 0);
    PlatAdvanceClock(2 * 3600 * 1000);
    Redraw();
    // Eight o'clock: the hour hand towards 240 degrees, the minute hand up.
    ExpectPixels({{157, 225, PlatRgb555(kHourColour)}, {203, 150, PlatRgb555(kMinuteColour)}});
    Clear();
    DrawCtrl(pRunning.Get());
    // Ten o'clock, read at the drawing.
    ExpectPixels({{157, 175, PlatRgb555(kHourColour)}, {157, 225, kKey}});
}

TEST_F(ClockTest, AnInactiveClockLosesItsTimerAtTheNextTickUntilRunAgain) {
    auto ticks = [this](DWORD ms) {
        ClearLogs();
        PlatAdvanceClock(ms);
        return Invalidated().size();
    };
    EXPECT_EQ(ticks(3000), 3u);
    m_pClock->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    EXPECT_EQ(ticks(1000), 0u);
    m_pClock->BaseMsgEx(CTRLCMD_ACTIVE, 1, CTRLCMD_ACTIVE_KEY);
    EXPECT_EQ(ticks(3000), 0u);  // the timer is gone
    EXPECT_EQ(m_pClock->BaseMsgEx(CLKCMD_RUN, 1, 0), 0);
    EXPECT_EQ(ticks(2000), 2u);
}

TEST_F(ClockTest, ImagesCentredUnderAndOverTheHandsAndColoursNeedThree) {
    EXPECT_EQ(m_pClock->LoadImage(CTRL_TEST_SKIN, 2, 20, 21), 0);
    StopAt(3, 0, 0);
    EXPECT_EQ(m_pClock->SetTextColor(2, 0xFFFFFF, 0xFFFFFF), 1);
    Redraw();
    ExpectPixels({{140, 140, PlatRgb555(0x808080)}, {259, 259, PlatRgb555(0x808080)}, {260, 260, kKey},
                  {200, 200, kWhite}, {260, 200, PlatRgb555(kHourColour)}});
    // A part that is no hand only redraws.
    ClearLogs();
    EXPECT_EQ(m_pClock->BaseMsgEx(CLKCMD_SETTIME, 4, 9), 0);
    EXPECT_EQ(Invalidated().size(), 1u);
    Redraw();
    EXPECT_EQ(Pixel(260, 200), PlatRgb555(kHourColour));
}

TEST_F(ClockTest, NothingIsDrawnIntoANullTarget) {
    m_pClock->LoadImage(CTRL_TEST_SKIN, 2, 20, 21);
    Clear();
    EXPECT_EQ(m_pClock->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480}), 0);
    EXPECT_EQ(Pixel(200, 200), kKey);
}

}  // namespace
