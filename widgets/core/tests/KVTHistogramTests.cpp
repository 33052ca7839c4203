// The animated bar graph: values to bar heights, the rise and the fall, its
// commands, its two multimedia timers, and its end while they run.
#include <climits>
#include <thread>
#include <utility>

#include "KVTHistogram.h"
#include "SkinnedCtrlTest.h"

namespace {

// A 400 x 140 graph of 4 bars of 100 pixels at (100, 100), drawn as bars;
// range 0-30, so a fall takes 10 pixels per drawing.
class HistogramTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pGraph = MakeCtrl<CKVTHistogram>();
        Place(m_pGraph.Get(), 12, {100, 100, 500, 240});
        ASSERT_EQ(m_pGraph->BaseMsgEx(HISTCMD_COUNT, 4, 0), 0);
        ASSERT_EQ(m_pGraph->BaseMsgEx(HISTCMD_PEAKSTYLE, 0, 0), 0);
        m_pGraph->LoadImage(CTRL_TEST_SKIN, 2, 25, 31);
    }
    void TearDown() override {
        m_pGraph.Reset();
        SkinnedCtrlTest::TearDown();
    }
    LRESULT SetValues(std::vector<int>& values) {
        return m_pGraph->BaseMsgEx(HISTCMD_SETVALUES, reinterpret_cast<WPARAM>(&values), 0);
    }
    void SetValues(std::vector<int>&& values) { SetValues(values); }
    void Redraw() {
        Clear();
        DrawCtrl(m_pGraph.Get());
    }
    // The height of bar i as drawn: its coloured pixels up from the bottom.
    int BarHeight(int i, WORD colour = kGreen) const {
        int n = 0;
        while (n < 140 && Pixel(105 + 100 * i, 239 - n) == colour) ++n;
        return n;
    }
    std::vector<int> Heights() {
        Redraw();
        std::vector<int> heights;
        for (int i = 0; i < 4; ++i) heights.push_back(BarHeight(i));
        return heights;
    }

    plat::ComPtr<CKVTHistogram> m_pGraph;
};

TEST_F(HistogramTest, ValuesAreClampedInTheCallersVectorUpToTheBarCount) {
    std::vector<int> values = {-5, 10, 40, 30, 99};
    EXPECT_EQ(SetValues(values), 0);
    EXPECT_EQ(values, (std::vector<int>{0, 10, 30, 30, 99}));  // the fifth is no bar's
    EXPECT_EQ(Heights(), (std::vector<int>{0, 47, 140, 140}));
}

TEST_F(HistogramTest, ARiseShowsWholeAtTheNextDrawingAndAFallGoesInSteps) {
    SetValues({30, 15, 0, 0});
    EXPECT_EQ(Heights(), (std::vector<int>{140, 70, 0, 0}));
    SetValues({0, 0, 0, 3});
    std::vector<int> falls;
    for (int i = 0; i < 15; ++i) falls.push_back(Heights()[0]);
    EXPECT_EQ(falls, (std::vector<int>{130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0}));
    EXPECT_EQ(BarHeight(3), 14);
}

TEST_F(HistogramTest, CapStyleDrawsOnlyACapAboveEachBar) {
    m_pGraph->BaseMsgEx(HISTCMD_PEAKSTYLE, 1, 0);
    SetValues({15, 0, 0, 0});
    Redraw();
    // A bar of 70, a gap of 1, a cap of 140 / 30 = 4 pixels: rows 165 to 168.
    ExpectPixels({{105, 164, kKey}, {105, 165, kGreen}, {105, 168, kGreen}, {105, 169, kKey}, {105, 239, kKey}});
}

TEST_F(HistogramTest, ValuesAreIgnoredWhileTheFeedRuns) {
    SetValues({10, 10, 10, 10});
    ASSERT_EQ(m_pGraph->BaseMsgEx(HISTCMD_RANDOMFEED, 1, 0), 0);
    EXPECT_TRUE(m_pGraph->Feeding());
    std::vector<int> values = {40, 40, 40, 40};
    EXPECT_EQ(SetValues(values), 0);
    EXPECT_EQ(values, (std::vector<int>(4, 40)));  // not even clamped
    EXPECT_EQ(Heights(), (std::vector<int>(4, 47)));
    m_pGraph->BaseMsgEx(HISTCMD_RANDOMFEED, 0, 0);
    EXPECT_FALSE(m_pGraph->Feeding());
}

TEST_F(HistogramTest, ImageIndexMustNameALoadedImage) {
    SetValues({30, 30, 30, 30});
    struct Case {
        WPARAM index;
        bool bTaken;
        WORD drawn;
    } cases[] = {{9, false, kBlue},
                 {5, false, kBlue},
                 {static_cast<WPARAM>(-1), false, kBlue},
                 {0, true, kGreen},
                 {0x100000001, true, kBlue}};  // the low 32 bits count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        m_pGraph->BaseMsgEx(HISTCMD_IMAGE, 1, 0);
        ClearLogs();
        EXPECT_EQ(m_pGraph->BaseMsgEx(HISTCMD_IMAGE, c.index, 0), 0);
        EXPECT_EQ(Invalidated().empty(), !c.bTaken);
        Redraw();
        EXPECT_EQ(BarHeight(0, c.drawn), 140);
    }
}

TEST_F(HistogramTest, CountsRangesAndCodesOutsideTheirBoundsChangeNothing) {
    SetValues({30, 30, 30, 30});
    for (WPARAM count : {WPARAM{0}, WPARAM{801}, static_cast<WPARAM>(-4)})
        EXPECT_EQ(m_pGraph->BaseMsgEx(HISTCMD_COUNT, count, 0), 0);
    EXPECT_EQ(Heights(), (std::vector<int>(4, 140)));
    for (auto range : {std::pair<int, int>{10, 10}, {20, 5}, {INT_MIN, INT_MAX}})
        EXPECT_EQ(m_pGraph->BaseMsgEx(HISTCMD_RANGE, static_cast<WPARAM>(range.first), range.second), 0);
    std::vector<int> values = {25, 31, -1, 0};
    SetValues(values);
    EXPECT_EQ(values, (std::vector<int>{25, 30, 0, 0}));  // still 0-30
    for (UINT code : {0xA00u, 0xA0Au, 0xFFFFu, 0x4FFu}) EXPECT_EQ(m_pGraph->BaseMsgEx(code, 0, 9999), 0x1000);
    EXPECT_EQ(m_pGraph->BaseMsgEx(HISTCMD_VALUE, 5, 0), 0);
    // A new count restarts every bar at 0, without a redraw.
    ClearLogs();
    EXPECT_EQ(m_pGraph->BaseMsgEx(HISTCMD_COUNT, 2, 0), 0);
    EXPECT_TRUE(Invalidated().empty());
    Redraw();
    EXPECT_EQ(BarHeight(0), 0);
}

TEST_F(HistogramTest, TheAnimationRedrawsWithRoomForCapsAndEndsOnceAllRest) {
    SetValues({0, 0, 0, 20});
    EXPECT_TRUE(m_pGraph->Animating());
    ClearLogs();
    PlatAdvanceClock(50);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{100, 90, 500, 240}}));
    for (int i = 0; i < 3; ++i) Redraw();
    PlatAdvanceClock(50);
    EXPECT_FALSE(m_pGraph->Animating());
    ClearLogs();
    PlatAdvanceClock(500);
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(HistogramTest, TheFeedGivesZeroWhileTheMaximumIsNotAboveZero) {
    m_pGraph->BaseMsgEx(HISTCMD_RANGE, static_cast<WPARAM>(-10), 0);
    m_pGraph->BaseMsgEx(HISTCMD_RANDOMFEED, 1, 0);
    PlatAdvanceClock(300);
    EXPECT_EQ(Heights(), (std::vector<int>(4, 0)));
}

// Timers run on their own thread while the user-interface thread draws,
// commands and finally lets the graph go with both timers running.
TEST_F(HistogramTest, AGraphEndsCleanlyWhileItsTimersRun) {
    m_pGraph->BaseMsgEx(HISTCMD_RANDOMFEED, 1, 0);
    PlatAdvanceClock(120);
    ASSERT_TRUE(m_pGraph->Animating());
    std::thread clock([] {
        for (int i = 0; i < 40; ++i) PlatAdvanceClock(25);
    });
    for (int i = 0; i < 40; ++i) {
        Redraw();
        m_pGraph->BaseMsgEx(HISTCMD_PEAKSTYLE, i % 2, 0);
    }
    m_pGraph.Reset();
    clock.join();
    PlatAdvanceClock(500);
    EXPECT_TRUE(Notes().empty());
}

}  // namespace
