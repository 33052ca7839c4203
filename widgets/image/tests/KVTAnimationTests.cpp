// The frame animation: frames stepping under the virtual clock while shown,
// on the screen and active; loading, the interval and the timer's end.
#include "ImageCtrlTest.h"
#include "KVTAnimation.h"
#include "KVTCtrlExInterface.h"

namespace {

// An animation whose timer id the test can see.
class CSeenAnimation : public CKVTAnimation {
public:
    UINT_PTR TimerId() const { return m_uTimerID; }
};

class AnimationTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), 5, {10, 10, 30, 30});
        m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 3, 2, 6, 7);  // green, yellow, cyan
    }
    // The colour of the frame drawn now.
    WORD Shown() {
        Clear();
        DrawCtrl(m_pCtrl.Get());
        return Pixel(15, 15);
    }

    plat::ComPtr<CSeenAnimation> m_pCtrl = MakeCtrl<CSeenAnimation>();
};

TEST_F(AnimationTest, FramesStepEveryHundredMillisecondsAndWrapAround) {
    EXPECT_EQ(m_pCtrl->GetClassFlag(), 0);
    std::vector<WORD> shown = {Shown()};
    for (int i = 0; i < 4; ++i) {
        PlatAdvanceClock(99);
        EXPECT_EQ(Shown(), shown.back());
        PlatAdvanceClock(1);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<WORD>{kGreen, kYellow, kCyan, kGreen, kYellow}));
    EXPECT_FALSE(TouchedOutside({10, 10, 30, 30}));
}

TEST_F(AnimationTest, HiddenOffScreenOrInactiveHoldsTheFrameThenResumes) {
    PlatAdvanceClock(100);
    ASSERT_EQ(Shown(), kYellow);
    struct Case {
        const char* what;
        void (*stop)(CSeenAnimation*);
        void (*resume)(CSeenAnimation*);
    } cases[] = {
        {"hidden", [](CSeenAnimation* p) { p->ShowWindow(0); }, [](CSeenAnimation* p) { p->ShowWindow(5); }},
        {"off the screen", [](CSeenAnimation* p) { p->MoveWindow(900, 10, 20, 20); },
         [](CSeenAnimation* p) { p->MoveWindow(10, 10, 20, 20); }},
        {"inactive", [](CSeenAnimation* p) { p->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY); },
         [](CSeenAnimation* p) { p->BaseMsgEx(CTRLCMD_ACTIVE, 1, CTRLCMD_ACTIVE_KEY); }},
    };
    WORD frame = kYellow;
    const WORD kNext[] = {kGreen, kYellow, kCyan};
    auto next = [&](WORD w) { return w == kGreen ? kNext[1] : w == kYellow ? kNext[2] : kNext[0]; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.stop(m_pCtrl.Get());
        ClearLogs();
        PlatAdvanceClock(500);
        EXPECT_TRUE(Invalidated().empty());
        c.resume(m_pCtrl.Get());
        EXPECT_EQ(Shown(), frame);
        PlatAdvanceClock(100);
        frame = next(frame);
        EXPECT_EQ(Shown(), frame);
    }
}

TEST_F(AnimationTest, LoadingSkipsFailedIdsAndRestartsAtTheFirstFrame) {
    PlatAdvanceClock(100);
    ASSERT_EQ(Shown(), kYellow);
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 3, 7, 77, 6), 0);  // the middle id fails
    EXPECT_EQ(Shown(), kCyan);
    PlatAdvanceClock(100);
    EXPECT_EQ(Shown(), kYellow);
    PlatAdvanceClock(100);
    EXPECT_EQ(Shown(), kCyan);

    EXPECT_EQ(m_pCtrl->LoadImage(nullptr, 1, 2), 0);  // no skin file: no frames
    EXPECT_EQ(Shown(), kKey);
    PlatAdvanceClock(300);
    EXPECT_EQ(Shown(), kKey);
}

TEST_F(AnimationTest, ANewIntervalReplacesTheTimer) {
    const UINT_PTR uOld = m_pCtrl->TimerId();
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ANIMCMD_INTERVAL, 500, 0), 0);
    EXPECT_NE(m_pCtrl->TimerId(), uOld);
    EXPECT_FALSE(KillTimer(nullptr, uOld));  // gone already
    PlatAdvanceClock(499);
    EXPECT_EQ(Shown(), kGreen);  // the replaced 100 ms timer steps no more
    PlatAdvanceClock(1);
    EXPECT_EQ(Shown(), kYellow);
    PlatAdvanceClock(500);
    EXPECT_EQ(Shown(), kCyan);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(0x2E1, 0, 0), 1);

    // An interval of 0 steps every millisecond.
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ANIMCMD_INTERVAL, 0, 0), 0);
    PlatAdvanceClock(1);
    EXPECT_EQ(Shown(), kGreen);
    PlatAdvanceClock(2);
    EXPECT_EQ(Shown(), kCyan);
}

// Each animation steps by its own timer; a destroyed one leaves no timer
// that would step another.
TEST_F(AnimationTest, DestroyingARunningAnimationStopsItsTimer) {
    auto pOther = MakeCtrl<CKVTAnimation>();
    Place(pOther.Get(), 6, {50, 10, 70, 30});
    pOther->LoadImage(IMAGE_TEST_SKIN, 2, 6, 7);
    const UINT_PTR uTimer = m_pCtrl->TimerId();
    m_pCtrl.Reset();
    EXPECT_FALSE(KillTimer(nullptr, uTimer));  // killed with its control
    ClearLogs();
    PlatAdvanceClock(100);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{50, 10, 70, 30}}));
    ClearLogs();
    pOther.Reset();
    PlatAdvanceClock(1000);
    EXPECT_TRUE(Invalidated().empty());
}

}  // namespace
