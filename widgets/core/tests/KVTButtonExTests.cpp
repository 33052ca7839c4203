// The animated button: its pulse on the multimedia timer (levels, interval,
// stopping, destruction while a step runs) and how it draws.
#include <atomic>
#include <thread>
#include <vector>

#include "KVTButtonEx.h"
#include "SkinnedCtrlTest.h"

namespace {

const UINT kId = 9;

// A 100 x 40 animated button at (100, 100); its 40 x 20 images at x 130.
class ButtonExTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pButton = MakeCtrl<CKVTButtonEx>();
        Place(m_pButton.Get(), kId, {100, 100, 200, 140});
        ClearLogs();
    }
    void TearDown() override {
        m_pButton.Reset();
        SkinnedCtrlTest::TearDown();
    }
    void Redraw() {
        Clear();
        DrawCtrl(m_pButton.Get());
    }

    plat::ComPtr<CKVTButtonEx> m_pButton;
};

TEST_F(ButtonExTest, PulseSwingsTheLevelUpToNinetyAndBack) {
    EXPECT_EQ(m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 1, 100), 0);
    EXPECT_EQ(m_pButton->GetLevel(), 0);
    std::vector<int> levels;
    for (int i = 0; i < 12; ++i) {
        PlatAdvanceClock(100);
        levels.push_back(m_pButton->GetLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{15, 30, 45, 60, 75, 90, 75, 60, 45, 30, 15, 0}));
    EXPECT_FALSE(Invalidated().empty());
}

// A short interval (0 among them: a learned key's mark) runs no timer: the
// mark is steady, drawn at full level.
TEST_F(ButtonExTest, ShortIntervalIsASteadyMarkAndLowByteZeroStops) {
    for (LPARAM interval : {0, 5, 10}) {
        m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 1, interval);
        EXPECT_TRUE(m_pButton->IsPulsing());
        EXPECT_FALSE(m_pButton->HasPulseTimer());
        PlatAdvanceClock(1000);
        EXPECT_EQ(m_pButton->GetLevel(), 90) << interval;
    }

    m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 1, 0x10000 + 100);  // the low 16 bits: 100 ms
    PlatAdvanceClock(200);
    EXPECT_EQ(m_pButton->GetLevel(), 30);
    m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 0x100, 100);  // low byte 0: stops
    EXPECT_FALSE(m_pButton->IsPulsing());
    EXPECT_FALSE(m_pButton->HasPulseTimer());
    PlatAdvanceClock(500);
    EXPECT_EQ(m_pButton->GetLevel(), 30);
}

TEST_F(ButtonExTest, ReleasingAHeldButtonLeavesThePulseRunning) {
    m_pButton->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
    m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 1, 100);
    m_pButton->OnLButtonDown(0, {150, 120});
    ClearLogs();
    EXPECT_EQ(m_pButton->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_EQ(Notes(), std::vector<Note>{Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED)});
    PlatAdvanceClock(100);
    EXPECT_EQ(m_pButton->GetLevel(), 15);
}

TEST_F(ButtonExTest, SitsInBothButtonRegistriesWhileItLives) {
    CKVTButtonEx* p = m_pButton.Get();
    EXPECT_TRUE(CKVTButton::Registry().Contains(p));
    EXPECT_TRUE(CKVTButtonEx::PulseRegistry().Contains(p));
    m_pButton.Reset();
    EXPECT_FALSE(CKVTButton::Registry().Contains(p));
    EXPECT_FALSE(CKVTButtonEx::PulseRegistry().Contains(p));
}

// The clock moves on another thread while the button goes: the pulse steps
// run on the timer thread up to the moment the button is destroyed.
TEST_F(ButtonExTest, DestroyedWhileItsPulseStepsRuns) {
    for (int nRound = 0; nRound < 20; ++nRound) {
        plat::ComPtr<CKVTButtonEx> p = MakeCtrl<CKVTButtonEx>();
        Place(p.Get(), kId, {100, 100, 200, 140});
        p->BaseMsgEx(BTNEXCMD_PULSE, 1, 11);
        std::atomic<bool> bStarted{false};
        std::thread clock([&] {
            bStarted = true;
            for (int i = 0; i < 50; ++i) PlatAdvanceClock(11);
        });
        while (!bStarted) std::this_thread::yield();
        p.Reset();
        clock.join();
    }
}

TEST_F(ButtonExTest, PlainImageLightensWithThePulseLevel) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);  // red
    m_pButton->BaseMsgEx(BTNEXCMD_PULSE, 1, 100);
    std::vector<WORD> drawn;
    for (int nTicks : {0, 3, 3}) {  // levels 0, 45, 90
        PlatAdvanceClock(100 * nTicks);
        Redraw();
        drawn.push_back(Pixel(130, 100));
    }
    EXPECT_EQ(drawn[0], kRed);
    auto green = [](WORD v) { return (v >> 5) & 31; };
    EXPECT_EQ(drawn[1] >> 10, 31);
    EXPECT_GT(green(drawn[1]), 0);
    EXPECT_GT(green(drawn[2]), green(drawn[1]));
}

TEST_F(ButtonExTest, OnlyThePlainAndCompositeModesDrawImages) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 2, 1, 2);
    struct Case {
        int nMode;
        WORD at130;  // the pixel at (130, 100)
    } cases[] = {{0, kRed}, {1, kRed}, {2, kKey}, {7, kKey}};
    for (const Case& c : cases) {
        m_pButton->BaseMsgEx(BTNCMD_DRAWMODE, c.nMode, 0);
        Redraw();
        EXPECT_EQ(Pixel(130, 100), c.at130) << "mode " << c.nMode;
    }
    ExpectPixels({{199, 119, kKey}});  // the last mode drew no composite either
}

TEST_F(ButtonExTest, TextOnOneLineInTheTextColourShortened) {
    LOGFONTW lf = TestFont();
    m_pButton->SetFonts(1, &lf);
    m_pButton->SetTextColor(2, RGB(255, 0, 0), RGB(0, 255, 0));  // the pressed state's colour is not used
    m_pButton->SetTextFormat(DT_VCENTER | DT_SINGLELINE);
    m_pButton->SetTextRect(100, 100, 100, 40);
    m_pButton->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);  // no word wrap on this class
    m_pButton->SetWindowText(u"ABCDEFGHIJKLMN");
    m_pButton->OnLButtonDown(0, {150, 120});
    Redraw();
    EXPECT_EQ(Cells(100, 115, 10), "######");
    EXPECT_EQ(Pixel(100, 115), kRed);
    EXPECT_EQ(Cells(100, 135, 10), "");
}

}  // namespace
