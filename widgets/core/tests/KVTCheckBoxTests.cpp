// The check box: its notifications (pressed and released posted, held sent),
// the check state a click toggles, the record drawn for each state and the
// placement of its image and text.
#include <vector>

#include "KVTCheckBox.h"
#include "SkinnedCtrlTest.h"

namespace {

const UINT kId = 7;
const RECT kRect = {100, 100, 300, 140};
const POINT kInside = {150, 120};
const POINT kOutside = {400, 300};

// Like the plain button's fixture, it switches state reports on and clears the logs, so tests
// start with an empty list of notes.
class CheckBoxTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pBox = MakeCtrl<CKVTCheckBox>();
        Place(m_pBox.Get(), kId, kRect);
        m_pBox->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
        ClearLogs();
    }
    void TearDown() override {
        m_pBox.Reset();
        SkinnedCtrlTest::TearDown();
    }
    void Redraw() {
        // Fills the target with the key colour first, so a pixel that still has it was not drawn
        // by this pass.
        Clear();
        DrawCtrl(m_pBox.Get());
    }
    void Click(POINT up) {
        // The press is inside each time; where the finger comes up decides whether it is a click.
        m_pBox->OnLButtonDown(0, kInside);
        m_pBox->OnLButtonUp(0, up);
    }

    plat::ComPtr<CKVTCheckBox> m_pBox;
};

TEST_F(CheckBoxTest, ClickPostsPressAndReleaseSendsHoldsAndToggles) {
    EXPECT_EQ(m_pBox->OnLButtonDown(0, kInside), 1);
    // Hold reports come at 500 and 1000 ms, so two are expected. They are sent while the press and
    // release are posted, and the command comes last.
    PlatAdvanceClock(1000);
    EXPECT_EQ(m_pBox->OnLButtonUp(0, kInside), 1);
    std::vector<Note> expected = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Posted(WM_BTNSTATE, kId, BTNSTATE_PRESSED),
        Sent(WM_BTNSTATE, kId, BTNSTATE_HELD),
        Sent(WM_BTNSTATE, kId, BTNSTATE_HELD),
        Posted(WM_BTNSTATE, kId, BTNSTATE_RELEASED),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), expected);
    EXPECT_EQ(m_pBox->GetCheck(), 1);
    EXPECT_EQ(m_pBox->GetState(), CKVTButton::STATE_FOCUSED);
    // The clock has not moved since the first click, yet this one toggles too: the check state
    // does not wait for time to pass between clicks.
    Click(kInside);
    EXPECT_EQ(m_pBox->GetCheck(), 0);
}

TEST_F(CheckBoxTest, WithoutTogglingAClickOnlyPostsItsCommand) {
    m_pBox->BaseMsgEx(CHKCMD_TOGGLE, 0, 0);
    Click(kInside);
    EXPECT_EQ(m_pBox->GetCheck(), 0);
    EXPECT_EQ(Notes().back(), Posted(WM_COMMAND, kId, 0));
}

TEST_F(CheckBoxTest, ReleaseOutsideNeitherTogglesNorPostsACommand) {
    Click(kOutside);
    EXPECT_EQ(m_pBox->GetCheck(), 0);
    // The press took the focus, and a release elsewhere leaves it there.
    EXPECT_EQ(m_pBox->GetState(), CKVTButton::STATE_FOCUSED);
    EXPECT_EQ(Notes().back(), Posted(WM_BTNSTATE, kId, BTNSTATE_RELEASED));
}

TEST_F(CheckBoxTest, SettingTheSameCheckStateRedrawsOnce) {
    EXPECT_EQ(m_pBox->BaseMsgEx(CHKCMD_SETCHECK, 1, 0), 0);
    EXPECT_FALSE(Invalidated().empty());
    ClearLogs();
    m_pBox->BaseMsgEx(CHKCMD_SETCHECK, 1, 0);
    EXPECT_TRUE(Invalidated().empty());
    int nCheck = 0;
    // The state is written as an int through the pointer in the WPARAM.
    m_pBox->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nCheck), 0);
    EXPECT_EQ(nCheck, 1);
    EXPECT_EQ(m_pBox->BaseMsgEx(CHKCMD_GETCHECK, 0, 0), 0);  // no place to write: nothing
}

TEST_F(CheckBoxTest, RecordDrawnForEachStateAndCheckState) {
    const int kNo = CKVTButton::kNoImage;
    struct Case {
        // Record 2 * state + check is the one wanted, so pressed and checked is record 3. When it
        // has no image, a checked box falls back to record 1 and an unchecked one to record 0. If
        // record 1 is missing too, record 0 is drawn: the fourth row never shows record 2,
        // although that has an image, because it would be the unchecked pressed one.
        std::vector<int> ids;  // records 0-7
        int nCheck;
        int records[4];  // drawn in states 0, 1, 2, 3
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 10, 11}, 0, {0, 2, 4, 6}},
        {{1, 2, 3, 4, 5, 6, 10, 11}, 1, {1, 3, 5, 7}},
        {{1, 2, 3, kNo, 5, kNo, 10, kNo}, 1, {1, 1, 1, 1}},  // checked without records 3, 5 and 7
        {{1, kNo, 3, kNo, kNo, kNo, kNo, kNo}, 1, {0, 0, 0, 0}},
        {{1, kNo, kNo, kNo, kNo, kNo, kNo, kNo}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new box for each case, since the steps below leave it disabled and with toggling off.
        plat::ComPtr<CKVTCheckBox> p = MakeCtrl<CKVTCheckBox>();
        Place(p.Get(), kId, kRect);
        p->LoadImage(CTRL_TEST_SKIN, c.ids);
        p->BaseMsgEx(CHKCMD_SETCHECK, c.nCheck, 0);
        int drawn[4];
        DrawCtrl(p.Get());
        drawn[0] = p->GetDrawnRecord();
        p->OnLButtonDown(0, kInside);
        DrawCtrl(p.Get());
        drawn[1] = p->GetDrawnRecord();
        // Toggling is switched off between press and release; otherwise the release would flip the
        // check state and the last two records would belong to the other column.
        p->BaseMsgEx(CHKCMD_TOGGLE, 0, 0);
        p->OnLButtonUp(0, kInside);
        DrawCtrl(p.Get());
        drawn[2] = p->GetDrawnRecord();
        p->EnableWindow(FALSE);
        DrawCtrl(p.Get());
        drawn[3] = p->GetDrawnRecord();
        EXPECT_EQ(std::vector<int>(drawn, drawn + 4), std::vector<int>(c.records, c.records + 4))
            << "check " << c.nCheck << ", record 1 id " << c.ids[1];
    }
}

TEST_F(CheckBoxTest, ImageAtTheLeftAndTheTextBesideIt) {
    LOGFONTW lf = TestFont();
    m_pBox->SetFonts(1, &lf);
    m_pBox->SetWindowText(u"AB CD");
    m_pBox->LoadImage(CTRL_TEST_SKIN, 1, 1);  // 40 x 20: centred at y 110
    // Without this the frame round the text would be drawn during the press below.
    m_pBox->BaseMsgEx(CHKCMD_FOCUSFRAME, 0, 0);
    Redraw();
    // The image fills x 100 to 139 and y 110 to 129. The text starts 5 pixels to its right, at
    // 145, and the dot in the expected string is the space in "AB CD".
    ExpectPixels({{100, 110, kRed}, {139, 129, kRed}, {100, 109, kKey}, {100, 130, kKey}, {140, 120, kKey}});
    EXPECT_EQ(Cells(145, 120, 10), "##.##");
    EXPECT_EQ(Cells(145, 109, 10), "");

    // Pressed without an image of its own: record 0 two pixels lower right.
    m_pBox->OnLButtonDown(0, kInside);
    Redraw();
    // Both corners move by the same two pixels, from (100, 110) to (102, 112) and from (139, 129)
    // to (141, 131).
    ExpectPixels({{101, 111, kKey}, {102, 112, kRed}, {141, 131, kRed}});
}

TEST_F(CheckBoxTest, FocusFrameRoundTheTextWhilePressedOrFocused) {
    LOGFONTW lf = TestFont();
    m_pBox->SetFonts(1, &lf);
    m_pBox->SetWindowText(u"AB");
    m_pBox->LoadImage(CTRL_TEST_SKIN, 1, 1);
    // Column 143 lies between the image, which ends at 139, and the text from 145, so anything
    // found there belongs to the frame. The count is only compared with 0, which leaves the
    // frame's dot pattern open.
    auto frameDots = [&]() {
        int n = 0;
        for (int y = 105; y < 135; ++y) n += Pixel(143, y) != kKey;  // 2 pixels left of the text
        return n;
    };
    Redraw();
    EXPECT_EQ(frameDots(), 0);
    m_pBox->OnSetFocus();
    Redraw();
    EXPECT_GT(frameDots(), 0);
    // The box still has the focus, so it is the switch alone that takes the frame away.
    m_pBox->BaseMsgEx(CHKCMD_FOCUSFRAME, 0, 0);
    Redraw();
    EXPECT_EQ(frameDots(), 0);
}

TEST_F(CheckBoxTest, WithoutAnImageTheTextTakesItsPlace) {
    LOGFONTW lf = TestFont();
    m_pBox->SetFonts(1, &lf);
    m_pBox->SetWindowText(u"AB");
    Redraw();
    // An image of no width and the control's height: text at x 105, centred.
    EXPECT_EQ(Cells(105, 120, 5), "##");
    EXPECT_EQ(Pixel(105, 109), kKey);
    EXPECT_EQ(Pixel(105, 110), kWhite);
}

TEST_F(CheckBoxTest, ImageHitModeTakesOnlyPressesOnTheImage) {
    m_pBox->BaseMsgEx(CHKCMD_HITMODE, 1, 0);
    // The same point is accepted further down once there is an image, so the refusal here comes
    // from the missing image and not from the place.
    EXPECT_EQ(m_pBox->OnLButtonDown(0, {110, 105}), 0);  // no image loaded yet
    EXPECT_TRUE(Notes().empty());
    m_pBox->LoadImage(CTRL_TEST_SKIN, 1, 1);
    Redraw();
    // Both presses are at y 105, above the image drawn from y 110, and differ in x alone: 250 is
    // right of its last column, 139, while 110 is within its width and is taken.
    EXPECT_EQ(m_pBox->OnLButtonDown(0, {250, 105}), 0);
    EXPECT_EQ(m_pBox->OnLButtonDown(0, {110, 105}), 1);
    EXPECT_EQ(m_pBox->GetState(), CKVTButton::STATE_PRESSED);
}

TEST_F(CheckBoxTest, NullTargetOrContextDrawsNothing) {
    m_pBox->LoadImage(CTRL_TEST_SKIN, 1, 1);
    // An image is loaded, so there is something to draw; (120, 120) lies inside it and would turn
    // red if either call got past its null argument.
    Clear();
    m_pBox->Draw(nullptr, m_pTarget.Get(), m_pBits, m_desc, {0, 0, 800, 480});
    m_pBox->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480});
    EXPECT_EQ(Pixel(120, 120), kKey);
}

}  // namespace
