// The slider: geometry, touch, commands, notifications, the gliding thumb
// and its pixels, under the virtual clock.
#include <climits>

#include "KVTSkin.h"
#include "KVTSlider.h"
#include "ListSkinTest.h"
#include "PlainCtrl.h"

namespace {

// The value has to fit 16 bits, because Scroll packs it into the high word above a scroll code.
const UINT kId = 7;
const RECT kWide = {100, 100, 300, 120};  // horizontal: 200 x 20
const RECT kTall = {100, 100, 120, 300};  // vertical: 20 x 200

// A list stand-in that records the first rows a slider tells it.
class CRecordingList : public CPlainCtrl {
public:
    // Answers 0 to every command, so a slider bound to it sees each call succeed. SETTOP values go
    // through ArgInt, which lets the tests compare plain ints.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM) override {
        if (uCmd == LSTCMD_SETTOP) tops.push_back(ArgInt(wParam));
        if (uCmd == LSTCMD_BINDSCROLLBAR) bar = reinterpret_cast<IKVTCtrlBase*>(wParam);
        return 0;
    }
    std::vector<int> tops;
    // Set when a slider binds itself; a plain pointer that holds no reference on the slider.
    IKVTCtrlBase* bar = nullptr;
};

// Widens through the signed LPARAM first, so that a negative int keeps its sign: -1 becomes all
// ones over the full width of WPARAM. Use it for command arguments that may be negative.
WPARAM Arg(int v) { return static_cast<WPARAM>(static_cast<LPARAM>(v)); }

// Drives one slider at a time. A test builds it with Make, feeds it commands through BaseMsgEx or
// touches through Events, and then checks the position, the thumb centre, the logged notes or the
// pixels. Timed behaviour moves only when the test advances the clock.
class SliderTest : public ListSkinTest {
protected:
    void TearDown() override {
        // The slider is released before the base fixture is torn down, so it does not outlive what
        // that fixture set up for it.
        m_pSlider.Reset();
        ListSkinTest::TearDown();
    }
    // A slider of the style with the track images and the thumb (image 4),
    // the given range, animation off.
    CKVTSlider* Make(int nStyle, int bReverse, std::vector<int> ids = {1, 2, 3, 4}, int nMin = 0, int nMax = 100) {
        // The assignment releases the slider of an earlier call, so each round of a case loop
        // starts without the position, state or timers of the one before.
        m_pSlider = MakeCtrl<CKVTSlider>();
        Place(m_pSlider.Get(), kId, nStyle ? kTall : kWide);
        m_pSlider->LoadImage(LIST_TEST_SKIN, ids);
        m_pSlider->BaseMsgEx(SLDCMD_SETSTYLE, nStyle, bReverse);
        m_pSlider->BaseMsgEx(SLDCMD_SETRANGE, Arg(nMin), nMax);
        // With animation on, a commanded move would leave the thumb centre behind the position
        // until frames are drawn. Tests of the glide switch it on again.
        m_pSlider->BaseMsgEx(SLDCMD_ANIMATE, 0, 0);
        // Drops whatever the set-up logged, so that tests can compare the whole log.
        ClearLogs();
        return m_pSlider.Get();
    }
    IKVTCtrlEvent* Events() { return m_pSlider.Get(); }
    int Pos() {
        // A start value that no test expects: a command that failed to write its result would show
        // up as -12345 instead of passing as 0.
        int n = -12345;
        m_pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&n), 0);
        return n;
    }
    LPARAM Parent() const { return reinterpret_cast<LPARAM>(m_hWnd); }
    // The expected scroll note: control id in the high word, scroll code in the low word, parent
    // window as lParam.
    Note Scroll(UINT msg, int nCode) const { return Posted(msg, (kId << 16) | nCode, Parent()); }
    void Redraw() {
        Clear();
        DrawCtrl(Events());
    }

    plat::ComPtr<CKVTSlider> m_pSlider;
};

// The track runs from half the thumb (5 px) to the control's length less
// half the thumb; the position maps onto it, reversed from the far end.
TEST_F(SliderTest, PositionsPlaceTheThumbCentreOnTheShortenedTrack) {
    // The thumb is 10 pixels long, so the 200 pixel control leaves a track of 190. Position 33
    // lies 33 * 190 / 100 = 62 pixels along it, fraction dropped: centre 5 + 62 = 67, or 195 - 62
    // = 133 when reversed. The fraction goes before the direction is applied. The range INT_MIN to
    // INT_MAX spans more than an int can hold, so those rows need wider arithmetic.
    struct Case {
        int style, reverse, min, max, pos, centre;
        bool thumb;
    } cases[] = {
        {0, 0, 0, 100, 0, 5, true},
        {0, 0, 0, 100, 100, 195, true},
        {0, 0, 0, 100, 33, 67, true},
        {0, 1, 0, 100, 33, 133, true},
        {0, 1, 0, 100, 0, 195, true},
        {1, 0, 0, 100, 33, 67, true},
        {1, 1, 0, 100, 33, 133, true},
        {0, 0, -100, -50, -75, 100, true},
        {0, 0, INT_MIN, INT_MAX, 0, 100, true},
        {0, 0, INT_MIN, INT_MAX, INT_MAX, 195, true},
        {1, 1, INT_MIN, INT_MAX, INT_MIN, 195, true},
        {0, 0, 0, 100, 33, 66, false},  // no thumb image: the whole 200 px
        {1, 1, 0, 100, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " reverse " << c.reverse << " pos " << c.pos);
        Make(c.style, c.reverse, c.thumb ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2}, c.min, c.max);
        m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, Arg(c.pos), 0);
        EXPECT_EQ(Pos(), c.pos);
        EXPECT_EQ(m_pSlider->GetThumbCentre(), c.centre);
    }
}

TEST_F(SliderTest, APressPicksThePositionUnderTheFinger) {
    // The inverse mapping, also rounded down before the reversal: y 150 is 50 in the control and
    // 45 on the track, 45 * 100 / 190 = 23, reversed 100 - 23 = 77. In the full int range the
    // middle is 95 / 190 of 4294967295, cut to 2147483647, and INT_MIN plus that is -1.
    struct Case {
        int style, reverse, min, max;
        POINT pt;
        int pos;
    } cases[] = {
        {0, 0, 0, 100, {200, 110}, 50},
        {0, 0, 0, 100, {105, 110}, 0},
        {0, 0, 0, 100, {295, 110}, 100},
        {0, 0, 0, 100, {101, 110}, 0},  // before the track: clamped
        {0, 1, 0, 100, {105, 110}, 100},
        {0, 1, 0, 100, {150, 110}, 77},
        {1, 0, 0, 100, {110, 150}, 23},
        {1, 1, 0, 100, {110, 150}, 77},
        {0, 0, INT_MIN, INT_MAX, {200, 110}, -1},
        {0, 1, INT_MIN, INT_MAX, {105, 110}, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " reverse " << c.reverse << " at " << c.pt.x << ","
                                        << c.pt.y);
        Make(c.style, c.reverse, {1, 2, 3, 4}, c.min, c.max);
        EXPECT_EQ(Events()->OnLButtonDown(0, c.pt), 1);
        EXPECT_EQ(Pos(), c.pos);
        EXPECT_EQ(m_pSlider->GetState(), CKVTSlider::STATE_DRAGGING);
    }
    // A refused press returns 0 and leaves the position alone, whether it falls outside the
    // control or the control is disabled.
    Make(0, 0);
    EXPECT_EQ(Events()->OnLButtonDown(0, {50, 110}), 0);  // outside
    m_pSlider->EnableWindow(FALSE);
    EXPECT_EQ(Events()->OnLButtonDown(0, {200, 110}), 0);
    EXPECT_EQ(Pos(), 0);
}

TEST_F(SliderTest, ARangeWithoutRoomIsZeroToZero) {
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 40, 0);
    // One pair is equal, the other inverted. Both become 0 to 0 and pull the position down from
    // 40, and the thumb must still get a place although the range has no length to divide by.
    for (std::pair<int, int> range : {std::pair<int, int>{5, 5}, {10, 3}}) {
        m_pSlider->BaseMsgEx(SLDCMD_SETRANGE, Arg(range.first), range.second);
        int nMin = -1, nMax = -1;
        EXPECT_EQ(m_pSlider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax)),
                  0);
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nMax, 0);
        EXPECT_EQ(Pos(), 0);
        EXPECT_EQ(m_pSlider->GetThumbCentre(), 5);  // the track start
    }
    // Without places to write to, GETRANGE reports 1. A command number the slider does not know
    // has a result of its own, distinct from that.
    EXPECT_EQ(m_pSlider->BaseMsgEx(SLDCMD_GETRANGE, 0, 0), 1);
    EXPECT_EQ(m_pSlider->BaseMsgEx(0x55, 0, 0), SLDRES_UNKNOWN);
}

// Values arrive as the unit's 32-bit numbers, whatever the upper bits hold.
TEST_F(SliderTest, NumbersAreReadFromTheLow32Bits) {
    Make(0, 0);
    // Passed without Arg on purpose: the upper half of a 64-bit WPARAM stays zero, so reading the
    // full width would give 4294967295, a minimum above the maximum of 10.
    m_pSlider->BaseMsgEx(SLDCMD_SETRANGE, static_cast<WPARAM>(0xFFFFFFFFu), 10);
    int nMin = 0, nMax = 0;
    m_pSlider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    EXPECT_EQ(nMin, -1);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, static_cast<WPARAM>(0xABCD000000000005ull), 0);
    EXPECT_EQ(Pos(), 5);
}

TEST_F(SliderTest, OneImageIsRefusedAndNothingIsDrawn) {
    Make(0, 0, {1});
    // Both ways of loading refuse a single image, as the load inside Make already did. The refusal
    // is not final: the load further down succeeds and the track appears.
    EXPECT_EQ(m_pSlider->LoadImage(LIST_TEST_SKIN, std::vector<int>{1}), SLDRES_FEWIMAGES);
    EXPECT_EQ(m_pSlider->LoadImage(LIST_TEST_SKIN, 1, 1), SLDRES_FEWIMAGES);
    Redraw();
    ExpectPixels({{110, 110, kKey}, {200, 110, kKey}});
    EXPECT_EQ(m_pSlider->LoadImage(LIST_TEST_SKIN, 2, 1, 2), 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 50, 0);
    Redraw();
    ExpectPixels({{110, 110, kGreen}, {290, 110, kRed}});
}

TEST_F(SliderTest, WithoutAThumbImageOnlyTheTrackIsDrawn) {
    Make(0, 0, {1, 2});
    // The fill covers the pixels before the centre: x 199 is the last filled one and x 200 the
    // first empty one.
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 50, 0);  // the whole 200 px: centre 100
    Redraw();
    ExpectPixels({{199, 110, kGreen}, {200, 110, kRed}, {100, 110, kGreen}, {299, 110, kRed}});
    EXPECT_EQ(Events()->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480}), 0);  // no target: nothing
}

TEST_F(SliderTest, PageLineAndUnitCommandsMoveByTheirDirectionRules) {
    // PAGE treats 0 as up and any other argument as down, by 20 here, and reversing swaps the two.
    // LINE runs the other way on a horizontal slider: 0 lowers the position and 1 raises it; a
    // vertical style flips that, and reversing flips it back. UNIT takes 1 and -1 as its
    // directions, also flipped by the vertical style, and 2 moves nothing.
    struct Case {
        int style, reverse;
        UINT cmd;
        int arg, pos;
    } cases[] = {
        {0, 0, SLDCMD_PAGE, 0, 70},  {0, 0, SLDCMD_PAGE, 1, 30},  {0, 1, SLDCMD_PAGE, 0, 30},
        {0, 1, SLDCMD_PAGE, -1, 70}, {0, 0, SLDCMD_LINE, 0, 49},  {0, 0, SLDCMD_LINE, 1, 51},
        {1, 0, SLDCMD_LINE, 0, 51},  {1, 0, SLDCMD_LINE, 1, 49},  {1, 1, SLDCMD_LINE, 0, 49},
        {0, 0, SLDCMD_UNIT, 1, 49},  {0, 0, SLDCMD_UNIT, -1, 51}, {1, 0, SLDCMD_UNIT, 1, 51},
        {1, 0, SLDCMD_UNIT, -1, 49}, {1, 1, SLDCMD_UNIT, 1, 49},  {1, 0, SLDCMD_UNIT, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " reverse " << c.reverse << " cmd " << c.cmd
                                        << " arg " << c.arg);
        Make(c.style, c.reverse);
        m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 50, 0);
        EXPECT_EQ(m_pSlider->BaseMsgEx(c.cmd, Arg(c.arg), 0), 0);
        EXPECT_EQ(Pos(), c.pos);
    }
    // Clamped to the range, also with the largest steps.
    Make(0, 0);
    // 95 + INT_MAX does not fit an int, so the step has to be limited before or outside 32-bit
    // addition; otherwise the sum could wrap and end at the minimum.
    m_pSlider->BaseMsgEx(SLDCMD_SETPAGESTEP, Arg(INT_MAX), 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 95, 0);
    m_pSlider->BaseMsgEx(SLDCMD_PAGE, 0, 0);
    EXPECT_EQ(Pos(), 100);
    m_pSlider->BaseMsgEx(SLDCMD_PAGE, 1, 0);
    EXPECT_EQ(Pos(), 0);
}

// The list hears the maximum + 1 from touch, so that it shows its last row,
// but the position itself from the commands.
TEST_F(SliderTest, ABoundListHearsOneBeyondTheMaximumOnlyFromTouch) {
    Make(1, 0, {1, 2, 3, 4}, 0, 10);
    auto pList = MakeCtrl<CRecordingList>();
    EXPECT_EQ(m_pSlider->BaseMsgEx(SLDCMD_BINDLIST, 0, 0), 1);
    // The cast to IKVTCtrlBase comes before the pointer turns into a number, because the receiver
    // casts the number back to that very type and a base pointer may differ from the object's own
    // address.
    EXPECT_EQ(m_pSlider->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(static_cast<IKVTCtrlBase*>(pList.Get())), 0),
              0);
    // Binding works both ways: the slider hands itself to the list with LSTCMD_BINDSCROLLBAR.
    EXPECT_EQ(pList->bar, static_cast<IKVTCtrlBase*>(m_pSlider.Get()));
    Events()->OnLButtonDown(0, {110, 105});   // the top: 0
    Events()->OnMouseMove(0, {110, 400});     // dragged past the bottom: 10
    Events()->OnLButtonUp(0, {110, 400});
    Events()->OnLButtonDown(0, {110, 295});   // pressed at the bottom
    Events()->OnLButtonUp(0, {110, 295});
    // Five touches give three messages. The position stops at 10, yet the list reads 11 for it.
    EXPECT_EQ(pList->tops, (std::vector<int>{0, 11, 11}));
    pList->tops.clear();
    m_pSlider->BaseMsgEx(SLDCMD_PAGE, 1, 0);  // toward the minimum: 0
    m_pSlider->BaseMsgEx(SLDCMD_PAGE, 0, 0);  // 10
    m_pSlider->BaseMsgEx(SLDCMD_LINE, 0, 0);  // stays 10
    m_pSlider->BaseMsgEx(SLDCMD_UNIT, 3, 0);  // no move, still told
    // The page step of 20 is larger than the range, so both pages end at a limit. A command tells
    // the list even when the position stays the same.
    EXPECT_EQ(pList->tops, (std::vector<int>{0, 10, 10, 10}));

    // Following on release only.
    pList->tops.clear();
    // In this mode the press and the drag leave the list alone, and the release sends one message
    // with the final row, still one beyond the maximum.
    m_pSlider->BaseMsgEx(SLDCMD_LISTONRELEASE, 1, 0);
    Events()->OnLButtonDown(0, {110, 105});
    Events()->OnMouseMove(0, {110, 295});
    EXPECT_TRUE(pList->tops.empty());
    Events()->OnLButtonUp(0, {110, 295});
    EXPECT_EQ(pList->tops, (std::vector<int>{11}));
}

TEST_F(SliderTest, DraggingReportsAtTheEndsAndOnceWhenItRests) {
    Make(0, 0);
    Events()->OnLButtonDown(0, {200, 110});
    Events()->OnMouseMove(0, {210, 110});
    Events()->OnMouseMove(0, {230, 110});
    // Only the press is posted, with code 5; the moves between the ends stay silent.
    EXPECT_EQ(Notes(), (std::vector<Note>{Scroll(WM_HSCROLL, 5)}));
    // The rest takes 500 ms from the last move. At 400 ms another move starts the wait afresh, so
    // the note comes 500 ms after that one and not at 500 ms in total.
    PlatAdvanceClock(400);
    Events()->OnMouseMove(0, {250, 110});  // restarts the wait
    PlatAdvanceClock(499);
    EXPECT_EQ(Notes().size(), 1u);
    PlatAdvanceClock(1);
    EXPECT_EQ(Notes().back(), Sent(WM_SLIDERMOVED, kId, Pos()));
    ClearLogs();
    // The finger is beyond the right edge at x 300, but a drag once begun still follows it,
    // clamped to 100. Reaching the maximum posts code 4, the release posts it again, and the rest
    // note follows once.
    Events()->OnMouseMove(0, {400, 110});  // the maximum
    Events()->OnLButtonUp(0, {400, 110});
    PlatAdvanceClock(1000);
    EXPECT_EQ(Notes(), (std::vector<Note>{Scroll(WM_HSCROLL, 4), Scroll(WM_HSCROLL, 4), Sent(WM_SLIDERMOVED, kId, 100)}));

    // Every change reported when asked to.
    Make(1, 0);
    m_pSlider->BaseMsgEx(SLDCMD_NOTIFYEVERYMOVE, 1, 0);
    Events()->OnLButtonDown(0, {110, 200});
    Events()->OnMouseMove(0, {110, 220});
    Events()->OnMouseMove(0, {110, 220});  // unchanged: nothing
    EXPECT_EQ(Notes(), (std::vector<Note>{Scroll(WM_VSCROLL, 5), Scroll(WM_VSCROLL, 4)}));
}

TEST_F(SliderTest, ClickModeSendsACommandAndNeverMoves) {
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_CLICKMODE, 1, 0);
    // The press is taken (1) although no drag starts, so the move after it is not handled (0). The
    // whole tap leaves one WM_COMMAND and no scroll notes.
    EXPECT_EQ(Events()->OnLButtonDown(0, {250, 110}), 1);
    EXPECT_EQ(Events()->OnMouseMove(0, {280, 110}), 0);
    Events()->OnLButtonUp(0, {280, 110});
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(WM_COMMAND, kId, 0)}));
    EXPECT_EQ(m_pSlider->GetState(), CKVTSlider::STATE_RELEASED);
}

TEST_F(SliderTest, CommandedPositionsWaitWhileTheUserDrags) {
    Make(0, 0);
    // A press at the start of the track keeps the position at 0 and puts the slider into the
    // dragging state, in which both commands leave the position unchanged.
    Events()->OnLButtonDown(0, {105, 110});
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 80, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 80, 0);
    EXPECT_EQ(Pos(), 0);
    Events()->OnLButtonUp(0, {105, 110});
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 80, 0);
    EXPECT_EQ(Pos(), 80);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 120, 0);  // outside the range: ignored
    EXPECT_EQ(Pos(), 80);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 120, 0);  // clamped
    EXPECT_EQ(Pos(), 100);
}

TEST_F(SliderTest, ACommandedMoveGlidesOverTenFramesOrSnapsWithoutThem) {
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_ANIMATE, 1, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 100, 0);
    // The position changes at once; only the thumb lags behind it.
    EXPECT_EQ(Pos(), 100);
    std::vector<int> centres;
    // Each drawn frame moves the thumb a tenth of the way, 190 / 10 = 19 pixels. The clock stands
    // still here, so drawing alone drives the glide. The limit of 12 ends the loop should the
    // thumb miss 195.
    for (int i = 0; i < 12 && m_pSlider->GetThumbCentre() != 195; ++i) {
        Redraw();
        centres.push_back(m_pSlider->GetThumbCentre());
    }
    EXPECT_EQ(centres, (std::vector<int>{24, 43, 62, 81, 100, 119, 138, 157, 176, 195}));

    // No frame drawn: the ticks snap the thumb after 50 of them.
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 0, 0);
    // One tick lasts 20 ms. After 50 ticks without a frame the thumb still stands at its old
    // place, and within the next five it jumps to the target.
    PlatAdvanceClock(20 * 50);
    EXPECT_EQ(m_pSlider->GetThumbCentre(), 195);
    PlatAdvanceClock(20 * 5);
    EXPECT_EQ(m_pSlider->GetThumbCentre(), 5);
    PlatAdvanceClock(40);  // the timer ends
    ClearLogs();
    PlatAdvanceClock(200);
    // A finished glide must stop its timer, or an idle slider would go on invalidating itself.
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(SliderTest, DestroyedWhileItsThumbGlides) {
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_ANIMATE, 1, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOS, 100, 0);
    // Leaves the glide under way, with its timer still running when the slider is released.
    PlatAdvanceClock(60);
    // Kept only as an address to look up in the registry; the object behind it is gone by then and
    // must not be used.
    CKVTSlider* pOld = m_pSlider.Get();
    m_pSlider.Reset();
    EXPECT_FALSE(CKVTSlider::Registry().Contains(pOld));
    ClearLogs();
    PlatAdvanceClock(200);
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(SliderTest, DrawStatesFrom500OnPermitDrawingAndLeaveTheHue) {
    auto pSlider = MakeCtrl<CKVTSlider>();
    ASSERT_TRUE(pSlider->Create(m_hWnd, kId, &kWide));
    pSlider->SetDrawState(530);
    EXPECT_EQ(GetLibraryHue(), 0);
    ClearLogs();
    pSlider->ShowWindow(0);
    EXPECT_FALSE(Invalidated().empty());
    EXPECT_EQ(pSlider->GetState(), CKVTSlider::STATE_IDLE);
}

// Track colours: red the empty track, green the filled one, blue the filled
// one after a release; the thumb white, cyan after a release.
TEST_F(SliderTest, TheHorizontalFillRunsFromTheLeftEvenWhenReversed) {
    // 25 * 190 / 100 gives 47, and half the thumb makes it 52. The 10 x 10 thumb covers x 147 to
    // 156 and y 105 to 114, so the samples in row 101 see the track above it.
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 25, 0);  // centre 52
    Redraw();
    ExpectPixels({{100, 101, kGreen}, {150, 101, kGreen}, {153, 101, kRed}, {299, 119, kRed}, {152, 110, kWhite},
                  {147, 105, kWhite}, {146, 110, kGreen}, {99, 110, kKey}, {300, 110, kKey}});
    Make(0, 1);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 25, 0);  // centre 148
    Redraw();
    ExpectPixels({{100, 101, kGreen}, {246, 101, kGreen}, {249, 101, kRed}, {248, 110, kWhite}});
    // Released: the released fill and thumb.
    Events()->OnLButtonDown(0, {248, 110});
    Events()->OnLButtonUp(0, {248, 110});
    // Loading new images keeps the released state, so the next drawing already uses the released
    // fill and thumb.
    m_pSlider->LoadImage(LIST_TEST_SKIN, std::vector<int>{1, 2, 3, 4, 5, 6});
    Redraw();
    ExpectPixels({{100, 101, kBlue}, {248, 110, kCyan}});
}

// A track drawn again shows its new fill only: nothing of the fill before
// stays where the track is now empty.
TEST_F(SliderTest, ATrackDrawnAgainShowsOnlyItsNewFill) {
    Make(0, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 75, 0);  // centre 248
    Redraw();
    ExpectPixels({{100, 101, kGreen}, {200, 101, kGreen}, {299, 119, kRed}});
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 10, 0);  // centre 124
    Redraw();
    // Redraw clears the surface first, so green at x 200 could only come from pixels the slider
    // itself had kept from the longer fill.
    ExpectPixels({{100, 101, kGreen}, {121, 101, kGreen}, {200, 101, kRed}, {299, 119, kRed}});
}

// A track image named more than once is drawn where each name puts it.
TEST_F(SliderTest, TrackImagesNamedTwiceFillTheirOwnParts) {
    // The order in the list decides the part: empty track, filled track, filled track after a
    // release, thumb. With {2, 1, 2, 4} image 2 therefore has to serve as the empty and the
    // released part at once.
    struct Case {
        std::vector<int> ids;
        WORD crEmpty, crFilled, crReleased;  // RGB555
    } cases[] = {
        {{1, 1, 1, 4}, kRed, kRed, kRed},       {{1, 2, 2, 4}, kRed, kGreen, kGreen},
        {{2, 1, 2, 4}, kGreen, kRed, kGreen},   {{1, 2, 1, 4}, kRed, kGreen, kRed},
        {{1, 2, 3, 4}, kRed, kGreen, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        Make(0, 0, c.ids);
        m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 25, 0);  // centre 52
        Redraw();
        ExpectPixels({{100, 101, c.crFilled}, {299, 119, c.crEmpty}});
        // This press moves the position slightly: 47 of 190 is 24, not 25. The samples lie at the
        // two ends of the track, where that makes no difference.
        Events()->OnLButtonDown(0, {152, 110});
        Events()->OnLButtonUp(0, {152, 110});
        Redraw();
        ExpectPixels({{100, 101, c.crReleased}, {299, 119, c.crEmpty}});
    }
}

TEST_F(SliderTest, AVerticalTrackFillsItsControlAndAReversedOneFillsFromTheThumbDown) {
    Make(1, 0);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 25, 0);  // centre 52 from the top
    Redraw();
    ExpectPixels({{100, 100, kGreen}, {119, 150, kGreen}, {101, 153, kRed}, {119, 299, kRed}, {110, 152, kWhite},
                  {110, 300, kKey}, {120, 200, kKey}});
    // Reversing a vertical slider moves the fill to the other side of the thumb, unlike the
    // horizontal one, whose fill stays on the left. Column 101 lies beside the 10 pixel wide thumb
    // and shows the track alone.
    Make(1, 1);
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 25, 0);  // centre 148 from the top
    Redraw();
    ExpectPixels({{101, 100, kRed}, {101, 246, kRed}, {101, 249, kGreen}, {119, 299, kGreen}, {110, 248, kWhite}});
    // A paint area that misses the control draws nothing of it.
    Clear();
    DrawCtrl(Events(), {400, 0, 800, 480});
    ExpectPixels({{0, 0, kKey}, {10, 200, kKey}});
}

TEST_F(SliderTest, AThumbWiderThanTheControlShowsItsMiddle) {
    Make(0, 0, {1, 2, 3, 7});  // a 30 x 30 thumb on a 20 px high track
    // Half of this thumb is 15, which leaves 170 pixels of track: 15 + 85 = 100. It covers x 185
    // to 214, and 5 of its 30 rows are cut off at the top and 5 at the bottom.
    m_pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, 50, 0);  // track 15 .. 185: centre 100
    Redraw();
    ExpectPixels({{200, 100, kWhite}, {200, 119, kWhite}, {200, 99, kKey}, {200, 120, kKey}, {185, 110, kWhite},
                  {184, 110, kGreen}});
}

}  // namespace
