// The button's notifications for presses, holds, releases and timers, under
// the virtual clock.
#include "CtrlTestKit.h"
#include "KVTButton.h"

namespace {

const UINT kId = 61600;
// The button is 100 wide and 60 high with kInside at its centre; the release area test works from
// half of that size, 50 and 30.
const RECT kRect = {100, 100, 200, 160};
const POINT kInside = {150, 130};

// One button on the base fixture's window, with state reports switched on. The logs are cleared
// last, so a test sees the notes of its own steps and none from the set-up; tests that want
// commands alone switch the reports off again.
class ButtonTest : public CtrlTest {
protected:
    void SetUp() override {
        CtrlTest::SetUp();
        m_pButton = MakeCtrl<CKVTButton>();
        Place(m_pButton.Get(), kId, kRect);
        m_pButton->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
        ClearLogs();
    }
    void TearDown() override {
        // A button that goes while held still sends its release, so it is let go while the base
        // fixture is in place.
        m_pButton.Reset();
        CtrlTest::TearDown();
    }
    IKVTCtrlEvent* Events() { return m_pButton.Get(); }
    // The clock stands still between down and up, so the time between two taps is just what a test
    // advances in between.
    void Tap(POINT down, POINT up) {
        Events()->OnLButtonDown(0, down);
        Events()->OnLButtonUp(0, up);
    }

    plat::ComPtr<CKVTButton> m_pButton;
};

// The button is never drawn here: its held reports follow the finger, not the
// last painted state.
TEST_F(ButtonTest, PressHoldAndReleaseReportInOrder) {
    EXPECT_EQ(Events()->OnLButtonDown(0, kInside), 1);
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_PRESSED);
    // 1200 ms lies between the second hold report at 1000 and a third that would be due at 1500,
    // so exactly two are expected.
    PlatAdvanceClock(1200);
    EXPECT_EQ(Events()->OnLButtonUp(0, kInside), 1);
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_FOCUSED);
    std::vector<Note> expected = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Sent(WM_BTNSTATE, kId, BTNSTATE_PRESSED),
        Sent(WM_BTNSTATE, kId, BTNSTATE_HELD),  // 500 ms
        Sent(WM_BTNSTATE, kId, BTNSTATE_HELD),  // 1000 ms
        Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), expected);
    ClearLogs();
    PlatAdvanceClock(2000);  // the hold timer is gone
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ButtonTest, QuickSecondTapPostsButtonUpAndCommandsKeepTheirGap) {
    Tap(kInside, kInside);
    PlatAdvanceClock(30);
    Tap(kInside, kInside);  // 30 ms later: double tap, but within the 50 ms command gap
    PlatAdvanceClock(100);
    Tap(kInside, kInside);  // 100 ms later: double tap and a command
    PlatAdvanceClock(400);
    Tap(kInside, kInside);  // 400 ms later: a plain tap
    std::vector<Note> expected;
    // The taps fall at 0, 30, 130 and 530 ms. bUp marks a tap that follows the last one closely
    // enough to be a double tap (30 and 100 ms are, 400 is not); bCommand marks one outside the
    // command gap. The two are judged apart: the second tap posts WM_BTNUP yet no command. The
    // focus note is sent for each tap, also when the button already has the focus.
    auto tap = [&](bool bUp, bool bCommand) {
        expected.push_back(Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)));
        expected.push_back(Sent(WM_BTNSTATE, kId, BTNSTATE_PRESSED));
        expected.push_back(Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED));
        if (bUp) expected.push_back(Posted(WM_BTNUP, kId, 0));
        if (bCommand) expected.push_back(Posted(WM_COMMAND, kId, 0));
    };
    tap(false, true);
    tap(true, false);
    tap(true, true);
    tap(false, true);
    EXPECT_EQ(Notes(), expected);
}

TEST_F(ButtonTest, ReleaseAreaReachesHalfTheSizeBeyondTheButton) {
    // The button spans 100 to 200 by 100 to 160, so the area is 50 to 250 by 70 to 190. The right
    // and bottom edges are outside it: 249 counts and 250 does not, 189 counts and 190 does not.
    struct Case {
        POINT pt;
        bool bCounts;
    } cases[] = {
        {{51, 130}, true},    // half the width (50) left of the button
        {{249, 130}, true},   // right
        {{150, 71}, true},    // half the height (30) above
        {{150, 189}, true},   // below
        {{49, 130}, false},
        {{250, 130}, false},
        {{150, 69}, false},
        {{150, 190}, false},
    };
    for (const Case& c : cases) {
        ClearLogs();
        // Keeps each press well clear of the 50 ms command gap; otherwise a release inside the
        // area could go without its command because of the case before it.
        PlatAdvanceClock(1000);
        Events()->OnLButtonDown(0, kInside);
        Events()->OnMouseMove(0, c.pt);
        Events()->OnLButtonUp(0, c.pt);
        std::vector<Note> notes = Notes();
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(notes.empty());
        // The command is posted after the release report, so the last note tells whether the
        // release counted.
        EXPECT_EQ(notes.back() == Posted(WM_COMMAND, kId, 0), c.bCounts) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(ButtonTest, HoldReportsCarryIdZeroWhileTheFingerIsOff) {
    Events()->OnLButtonDown(0, kInside);
    // Moving off changes the state but neither stops the hold timer nor reports a release: the 500
    // ms report still comes, with id 0, and the one at 1000 ms has the id again because the finger
    // is back by then. The final release off the button reports with the real id but posts no
    // command.
    Events()->OnMouseMove(0, {400, 400});
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_FOCUSED);
    PlatAdvanceClock(500);
    Events()->OnMouseMove(0, kInside);
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_PRESSED);
    PlatAdvanceClock(500);
    Events()->OnMouseMove(0, {400, 400});
    Events()->OnLButtonUp(0, {400, 400});
    std::vector<Note> expected = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Sent(WM_BTNSTATE, kId, BTNSTATE_PRESSED),
        Sent(WM_BTNSTATE, 0, BTNSTATE_HELD),
        Sent(WM_BTNSTATE, kId, BTNSTATE_HELD),
        Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED),
    };
    EXPECT_EQ(Notes(), expected);
}

TEST_F(ButtonTest, LongPressReleasedEarlyIsAClickAndHeldSendsItsCommand) {
    // The last argument is the command id posted in place of the button's own once the press has
    // lasted long enough. 400 ms is too short for it and 1000 ms is enough.
    m_pButton->BaseMsgEx(BTNCMD_LONGPRESS, 1, 0x5555);
    m_pButton->BaseMsgEx(BTNCMD_STATEREPORT, 0, 0);
    Events()->OnLButtonDown(0, kInside);
    PlatAdvanceClock(400);
    Events()->OnLButtonUp(0, kInside);
    // Running on well past the long press time shows that the early release stopped its timer; a
    // late 0x5555 would turn up in the notes.
    PlatAdvanceClock(2000);
    std::vector<Note> early = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), early);

    ClearLogs();
    Events()->OnLButtonDown(0, kInside);
    PlatAdvanceClock(1000);
    Events()->OnLButtonUp(0, kInside);
    std::vector<Note> held = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Posted(WM_COMMAND, 0x5555, 0),
    };
    EXPECT_EQ(Notes(), held);
}

TEST_F(ButtonTest, AutoRepeatSendsCommandsWhileThePressLasts) {
    m_pButton->BaseMsgEx(BTNCMD_REPEAT, 1, 0);
    m_pButton->BaseMsgEx(BTNCMD_STATEREPORT, 0, 0);
    Events()->OnLButtonDown(0, kInside);
    // The third repeat would be due at 600 ms, after the release. Repeats are sent, while the
    // click at the release is posted as usual, so the two kinds can be told apart in the list.
    PlatAdvanceClock(450);  // 200 and 400 ms
    Events()->OnLButtonUp(0, kInside);
    // Long enough for several more repeats, had the timer outlived the release.
    PlatAdvanceClock(1000);
    std::vector<Note> expected = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Sent(WM_COMMAND, kId, 0),
        Sent(WM_COMMAND, kId, 0),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), expected);
}

TEST_F(ButtonTest, ActivityOffReleasesAHeldButtonOnce) {
    Events()->OnLButtonDown(0, kInside);
    ClearLogs();
    EXPECT_EQ(m_pButton->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_NORMAL);
    EXPECT_TRUE(m_pButton->IsActive());  // the button keeps its activity flag
    // Passes the 500 ms mark of the original press: no held report may follow, as the timer ended
    // with the release. The finger's own release afterwards adds no second report, but it does
    // still post the command.
    PlatAdvanceClock(600);
    Events()->OnLButtonUp(0, kInside);
    std::vector<Note> expected = {
        Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), expected);
}

TEST_F(ButtonTest, NoStateReportsUnlessSwitchedOn) {
    m_pButton->BaseMsgEx(BTNCMD_STATEREPORT, 0, 0);
    Events()->OnLButtonDown(0, kInside);
    // Long enough for two hold reports, which must stay away along with the pressed and released
    // ones.
    PlatAdvanceClock(1200);
    Events()->OnLButtonUp(0, kInside);
    std::vector<Note> expected = {
        Sent(WM_BTNFOCUS, kId, reinterpret_cast<LPARAM>(m_hWnd)),
        Posted(WM_COMMAND, kId, 0),
    };
    EXPECT_EQ(Notes(), expected);
}

TEST_F(ButtonTest, DisabledStateSurvivesFocusMoveAndRelease) {
    // The answers here and below fit Win32's EnableWindow, which tells whether the window was
    // disabled before the call.
    EXPECT_FALSE(m_pButton->EnableWindow(FALSE));
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_DISABLED);
    // Focus coming and going must not overwrite the disabled state, or the button would look
    // usable again without having been enabled.
    Events()->OnSetFocus();
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_DISABLED);
    Events()->OnKillFocus();
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_DISABLED);
    EXPECT_TRUE(m_pButton->EnableWindow(TRUE));
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_NORMAL);
    Events()->OnSetFocus();
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_FOCUSED);
    EXPECT_EQ(Events()->OnSetFocus(), 0);
    Events()->OnKillFocus();
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_NORMAL);
}

TEST_F(ButtonTest, ImageHitModesRefuseAPressWithoutAnImage) {
    // No image is loaded, so neither image mode has anything to hit. The unknown mode 7 refuses as
    // well and does not fall back to the whole rectangle. A refused press answers 0 and sends
    // nothing, not even the focus note.
    m_pButton->BaseMsgEx(BTNCMD_HITMODE, CKVTButton::HIT_IMAGERECT, 0);
    EXPECT_EQ(Events()->OnLButtonDown(0, kInside), 0);
    m_pButton->BaseMsgEx(BTNCMD_HITMODE, CKVTButton::HIT_PIXELS, 0);
    EXPECT_EQ(Events()->OnLButtonDown(0, kInside), 0);
    m_pButton->BaseMsgEx(BTNCMD_HITMODE, 7, 0);
    EXPECT_EQ(Events()->OnLButtonDown(0, kInside), 0);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_NORMAL);
}

TEST_F(ButtonTest, CommandsAnswerZeroAndPassTheRestOn) {
    EXPECT_EQ(m_pButton->BaseMsgEx(BTNCMD_LEVEL, 101, 0), 0);  // out of range: no change, no redraw
    EXPECT_TRUE(Invalidated().empty());
    EXPECT_EQ(m_pButton->BaseMsgEx(BTNCMD_LEVEL, 50, 0), 0);
    EXPECT_EQ(Invalidated().size(), 1u);
    RECT rcText = {1, 2, 3, 4};
    m_pButton->SetTextRect(&rcText);
    RECT rcOut{};
    // The caller's rectangle is passed as a pointer in the WPARAM and filled in; a null pointer
    // also answers 0.
    EXPECT_EQ(m_pButton->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&rcOut), 0), 0);
    EXPECT_EQ(rcOut, rcText);
    EXPECT_EQ(m_pButton->BaseMsgEx(BTNCMD_GETTEXTRECT, 0, 0), 0);
    EXPECT_EQ(m_pButton->BaseMsgEx(CTRLCMD_ACTIVE, 1, 1), 0);
    // An id that is not one of the button's commands is passed on and comes back as 1, which sets
    // it apart from the handled ones.
    EXPECT_EQ(m_pButton->BaseMsgEx(0x3FF, 0, 0), 1);
    EXPECT_EQ(m_pButton->GetClassFlag(), 1);
}

TEST_F(ButtonTest, TextColoursFillPerStateFromTheFirst) {
    // An empty list has no first colour to fill from and is refused with 1; a count followed by
    // its colours answers 0.
    EXPECT_EQ(m_pButton->SetTextColor(std::vector<COLORREF>{}), 1);
    EXPECT_EQ(m_pButton->SetTextColor(2, RGB(1, 1, 1), RGB(2, 2, 2)), 0);
}

// Adds a second button with its own id to the right. It starts at x 300, beyond the first one's
// release area, which ends at 250, so touches on one cannot count for the other.
class TwoButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        m_pOther = MakeCtrl<CKVTButton>();
        Place(m_pOther.Get(), kOtherId, {300, 100, 400, 160});
        m_pOther->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
        ClearLogs();
    }
    void TearDown() override {
        m_pOther.Reset();
        ButtonTest::TearDown();
    }
    static const UINT kOtherId = 61604;
    plat::ComPtr<CKVTButton> m_pOther;
};

TEST_F(TwoButtonTest, DestroyingAButtonStopsAndReportsOnlyItsOwnTimers) {
    Events()->OnLButtonDown(0, kInside);
    static_cast<IKVTCtrlEvent*>(m_pOther.Get())->OnLButtonDown(0, {350, 130});
    ClearLogs();
    // Both buttons are held, so both hold timers are running. The one destroyed must send its
    // release and take its own timer along; a timer left behind would fire for an object that is
    // gone.
    m_pButton.Reset();  // destroyed while held
    EXPECT_EQ(Notes(), std::vector<Note>{Sent(WM_BTNSTATE, kId, BTNSTATE_RELEASED)});
    ClearLogs();
    PlatAdvanceClock(500);  // the other button is still found by its hold timer
    EXPECT_EQ(Notes(), std::vector<Note>{Sent(WM_BTNSTATE, kOtherId, BTNSTATE_HELD)});
}

TEST_F(TwoButtonTest, RegistryHoldsLiveButtonsOnly) {
    // Kept as a bare address to look up after the release; it must not be dereferenced from then
    // on.
    CKVTButton* pFirst = m_pButton.Get();
    EXPECT_TRUE(CKVTButton::Registry().Contains(pFirst));
    EXPECT_TRUE(CKVTButton::Registry().Contains(m_pOther.Get()));
    m_pButton.Reset();
    EXPECT_FALSE(CKVTButton::Registry().Contains(pFirst));
    EXPECT_TRUE(CKVTButton::Registry().Contains(m_pOther.Get()));
}

// A page may release its controls in answer to a notification; the button
// that sent it must survive until its timer callback has finished (ASan
// reports a use after free otherwise).
LRESULT ReleasingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Points to the test's own reference while the page is meant to drop it, and is null otherwise. It
// has to be null again before that reference goes out of scope.
plat::ComPtr<CKVTButton>* g_pReleaseOnUp = nullptr;

LRESULT ReleasingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Dropping the reference here happens inside the button's own SendMessage, with its timer
    // callback still on the stack. If nothing else held the button, the callback would return into
    // freed memory.
    if (msg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED && g_pReleaseOnUp) g_pReleaseOnUp->Reset();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(ButtonTest, ReleasedByThePageDuringItsTimerReport) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReleasingProc;
    wc.lpszClassName = u"ReleasingParent";
    RegisterClassW(&wc);
    HWND hPage = CreateWindowExW(0, u"ReleasingParent", u"", 0, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    auto pButton = MakeCtrl<CKVTButton>();
    RECT rc = kRect;
    // Created directly on the new page, since its notifications must reach ReleasingProc and not
    // the fixture's window.
    pButton->Create(hPage, 5, &rc);
    pButton->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
    static_cast<IKVTCtrlEvent*>(pButton.Get())->OnLButtonDown(0, kInside);
    // The finger is still down, so the hold timer keeps running, but with the pressed state gone
    // its next tick reports a release instead of a hold.
    static_cast<IKVTCtrlEvent*>(pButton.Get())->OnKillFocus();  // no longer pressed
    // Set only now, so that no release sent by the steps above could drop the button before the
    // timer runs.
    g_pReleaseOnUp = &pButton;
    PlatAdvanceClock(500);  // the hold timer reports the release; the page lets go of the button
    g_pReleaseOnUp = nullptr;
    // Empty only if the page's Reset ran, which proves that the report arrived during the
    // callback.
    EXPECT_FALSE(pButton);
    DestroyWindow(hPage);
}

}  // namespace
