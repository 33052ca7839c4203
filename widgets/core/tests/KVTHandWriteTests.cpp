// The handwriting pad: ink drawn straight onto the parent window, the state
// notifications, the clear 1000 ms after the last stroke, and its background.
#include "KVTHandWrite.h"
#include "SkinnedCtrlTest.h"

namespace {

const COLORREF kPaper = 0xFFFFFF;

// A 200 x 100 pad at (100, 100) in the parent window at the screen's origin;
// the screen is white paper before each test.
class HandWriteTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pPad = MakeCtrl<CKVTHandWrite>();
        Place(m_pPad.Get(), 15, {100, 100, 300, 200});
        HDC hdc = GetDC(nullptr);
        plat::FillSolid(hdc, {0, 0, 800, 480}, kPaper);
        ReleaseDC(nullptr, hdc);
    }
    void TearDown() override {
        m_pPad.Reset();
        SkinnedCtrlTest::TearDown();
    }
    static COLORREF Ink(int x, int y) {
        HDC hdc = GetDC(nullptr);
        COLORREF c = GetPixel(hdc, x, y);
        ReleaseDC(nullptr, hdc);
        return c;
    }
    void Stroke(POINT from, POINT to) {
        m_pPad->OnLButtonDown(0, from);
        m_pPad->OnMouseMove(0, to);
        m_pPad->OnLButtonUp(0, to);
    }
    static Note State(int nState) { return Sent(WM_HANDWRITESTATE, nState, 0); }

    plat::ComPtr<CKVTHandWrite> m_pPad;
};

TEST_F(HandWriteTest, WritingStartsInsideAndTheClearComesASecondAfterTheLastStroke) {
    EXPECT_EQ(m_pPad->OnLButtonDown(0, {50, 50}), 0);
    EXPECT_EQ(m_pPad->OnLButtonUp(0, {50, 50}), 0);  // no writing: no timer
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(m_pPad->OnLButtonDown(0, {110, 110}), 1);
    EXPECT_EQ(Notes(), (std::vector<Note>{State(1)}));
    m_pPad->OnMouseMove(0, {150, 110});
    EXPECT_EQ(m_pPad->OnLButtonUp(0, {150, 110}), 1);
    EXPECT_EQ(Ink(130, 110), 0u);
    ClearLogs();
    PlatAdvanceClock(500);
    Stroke({120, 150}, {180, 150});  // within the second: nothing sent, the clear waits
    PlatAdvanceClock(900);
    EXPECT_TRUE(Notes().empty());
    EXPECT_FALSE(m_pPad->IsCleared());
    PlatAdvanceClock(100);
    EXPECT_EQ(Notes(), (std::vector<Note>{State(0)}));
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{100, 100, 300, 200}}));
    EXPECT_TRUE(m_pPad->IsCleared());
    ClearLogs();
    PlatAdvanceClock(3000);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(HandWriteTest, AMovePausingTheWritingCancelsThePendingClear) {
    Stroke({110, 110}, {150, 110});
    PlatAdvanceClock(600);
    m_pPad->OnMouseMove(0, {160, 120});  // the pen moves on without a new press
    PlatAdvanceClock(2000);
    EXPECT_FALSE(m_pPad->IsCleared());
}

TEST_F(HandWriteTest, MovesOutsideDrawNothingAndKeepTheLastPointInside) {
    m_pPad->OnLButtonDown(0, {150, 110});
    m_pPad->OnMouseMove(0, {500, 300});
    m_pPad->OnMouseMove(0, {150, 150});
    EXPECT_EQ(Ink(150, 130), 0u);  // from (150, 110), not from outside
    EXPECT_EQ(Ink(300, 200), kPaper);
    EXPECT_EQ(Ink(250, 175), kPaper);
}

TEST_F(HandWriteTest, AMoveBeforeAnyPressDrawsNothing) {
    m_pPad->OnMouseMove(0, {120, 120});
    m_pPad->OnMouseMove(0, {180, 120});
    for (POINT pt : {POINT{60, 60}, POINT{110, 110}, POINT{150, 120}}) EXPECT_EQ(Ink(pt.x, pt.y), kPaper);
}

TEST_F(HandWriteTest, ThePenColourIsFixedAtTheFirstSegment) {
    m_pPad->OnLButtonDown(0, {110, 110});
    m_pPad->OnMouseMove(0, {150, 110});
    m_pPad->SetTextColor(1, 0x0000FF);
    m_pPad->SetDrawState(500 + 120);
    m_pPad->OnMouseMove(0, {150, 150});
    EXPECT_EQ(Ink(130, 110), 0u);
    EXPECT_EQ(Ink(150, 130), 0u);
}

TEST_F(HandWriteTest, TheBackgroundIsDrawnOnlyWhileThePadIsClear) {
    m_pPad->LoadImage(CTRL_TEST_SKIN, 1, 28);
    Clear();
    DrawCtrl(m_pPad.Get());
    ExpectPixels({{100, 100, kWhite}, {299, 199, kWhite}, {300, 199, kKey}});
    m_pPad->OnLButtonDown(0, {110, 110});
    Clear();
    DrawCtrl(m_pPad.Get());
    EXPECT_EQ(Pixel(100, 100), kKey);
}

}  // namespace
