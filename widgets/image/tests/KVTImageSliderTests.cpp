// The image slider: the track and thumb mappings in both orientations, its
// reports, steps, gliding under the virtual clock, commands and pixels.
#include <climits>

#include "ImageCtrlTest.h"
#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSlider.h"

namespace {

const UINT kId = 3;
const RECT kHorizontal = {100, 200, 300, 240};  // 200 x 40
const RECT kVertical = {100, 200, 140, 400};    // 40 x 200

// A slider whose glide timer the test can see.
class CSeenSlider : public CKVTImageSlider {
public:
    UINT_PTR GlideTimer() const { return m_uTimerMovePos; }
};

class ImageSliderTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), kId, kHorizontal);
        // Track cyan, fill green, thumb 20 x 20 yellow: the track runs from
        // 10 to 190 along either axis.
        EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 3, 7, 2, 6), 0);
        ClearLogs();
    }
    void MakeVertical() {
        m_pCtrl->BaseMsgEx(ISLDCMD_SETSTYLE, 1, 0);
        m_pCtrl->MoveWindow(&kVertical);
        ClearLogs();
    }
    int Pos() {
        int n = -1;
        EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_GETPOS, reinterpret_cast<WPARAM>(&n), sizeof(n)), 0);
        return n;
    }
    // The thumb's centre along the axis, control-local, read from the pixels.
    int ThumbCentre() {
        Clear();
        DrawCtrl(m_pCtrl.Get());
        RECT rc{};
        m_pCtrl->GetWindowRect(&rc);
        const bool bVertical = rc.bottom - rc.top > rc.right - rc.left;
        for (int i = 0; i < 200; ++i) {
            const WORD w = bVertical ? Pixel(rc.left + 20, rc.top + i) : Pixel(rc.left + i, rc.top + 20);
            if (w == kYellow) return i + 10;
        }
        return -1;
    }
    Note Scroll(UINT uMsg, UINT uCode) const {
        return Posted(uMsg, (kId << 16) | uCode, reinterpret_cast<LPARAM>(m_hWnd));
    }

    plat::ComPtr<CSeenSlider> m_pCtrl = MakeCtrl<CSeenSlider>();
};

TEST_F(ImageSliderTest, ThumbAndTouchMapOntoTheTrackShortenedByHalfTheThumb) {
    struct Case {
        const char* what;
        bool bVertical;
        int nMin, nMax, nPos;
        int nCentre;   // thumb centre for nPos
        int nTouch;    // control-local touch along the axis
        int nTouched;  // the position it gives
    } cases[] = {
        {"horizontal, middle", false, 0, 100, 50, 100, 110, 55},
        {"horizontal, ends", false, 0, 100, 100, 190, 10, 0},
        {"vertical, middle", true, 0, 100, 50, 100, 110, 55},
        {"vertical, minimum at the top", true, 0, 100, 0, 10, 190, 100},
        {"a range that overflows 32 bits", false, 0, 2000000000, 1000000000, 100, 190, 2000000000},
        {"a negative range", true, -50, 50, 25, 145, 55, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bVertical) MakeVertical();
        m_pCtrl->BaseMsgEx(ISLDCMD_SETRANGE, static_cast<WPARAM>(c.nMin), c.nMax);
        m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, static_cast<WPARAM>(c.nPos), 0);
        EXPECT_EQ(ThumbCentre(), c.nCentre);
        const RECT& rc = c.bVertical ? kVertical : kHorizontal;
        const POINT pt = c.bVertical ? POINT{rc.left + 5, rc.top + c.nTouch} : POINT{rc.left + c.nTouch, rc.top + 5};
        EXPECT_EQ(m_pCtrl->OnLButtonDown(0, pt), 1);
        m_pCtrl->OnLButtonUp(0, pt);
        EXPECT_EQ(Pos(), c.nTouched);
        m_pCtrl->BaseMsgEx(ISLDCMD_SETSTYLE, 0, 0);
        m_pCtrl->MoveWindow(&kHorizontal);
    }
}

// A thumb as long as the control leaves a track of no length: a touch is
// taken (1) and does nothing.
TEST_F(ImageSliderTest, AZeroLengthTrackTakesTouchesAndDoesNothing) {
    m_pCtrl->MoveWindow(100, 200, 20, 40);
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, 30, 0);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {115, 210}), 1);
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, {101, 210}), 0);  // no drag began
    EXPECT_EQ(Pos(), 30);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ImageSliderTest, TouchesReportTrackingAndTheFinalPositionOnce) {
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {210, 210}), 1);  // 55
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, {228, 210}), 1);    // 65
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, {228, 230}), 1);    // still 65
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, {900, 230}), 1);    // limited to 100
    EXPECT_EQ(m_pCtrl->OnLButtonUp(0, {900, 230}), 0);
    EXPECT_EQ(Pos(), 100);
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, {210, 210}), 0);    // released: not followed
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {290, 210}), 1);  // at 100 again: tracked, not final
    m_pCtrl->OnLButtonUp(0, {290, 210});
    EXPECT_EQ(Notes(), (std::vector<Note>{Scroll(WM_HSCROLL, SB_THUMBTRACK), Scroll(WM_HSCROLL, SB_THUMBTRACK),
                                          Scroll(WM_HSCROLL, SB_THUMBTRACK), Scroll(WM_HSCROLL, SB_THUMBPOSITION),
                                          Scroll(WM_HSCROLL, SB_THUMBTRACK)}));

    MakeVertical();
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {120, 300}), 1);
    m_pCtrl->OnLButtonUp(0, {120, 300});
    EXPECT_EQ(Notes(), (std::vector<Note>{Scroll(WM_VSCROLL, SB_THUMBTRACK), Scroll(WM_VSCROLL, SB_THUMBPOSITION)}));

    ClearLogs();
    m_pCtrl->EnableWindow(FALSE);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {120, 250}), 0);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {50, 250}), 0);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ImageSliderTest, StepsPostLineCodesAsHorizontalScrollsAndStopAtTheEnds) {
    struct Case {
        bool bVertical;
        int nFrom;
        WPARAM wDirection;
        int nTo;
        std::vector<Note> notes;
    } cases[] = {
        {false, 50, 1, 51, {Posted(WM_HSCROLL, (kId << 16) | SB_LINEDOWN, 0)}},
        {true, 99, 1, 100, {Posted(WM_HSCROLL, (kId << 16) | SB_LINEDOWN, 0)}},
        {false, 100, 1, 100, {}},
        {true, 50, static_cast<WPARAM>(-1), 49, {Posted(WM_HSCROLL, (kId << 16) | SB_LINEUP, 0)}},
        {false, 1, static_cast<WPARAM>(-1), 0, {Posted(WM_HSCROLL, (kId << 16) | SB_LINEUP, 0)}},
        {false, 0, static_cast<WPARAM>(-1), 0, {}},
        {false, 50, 2, 50, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << " by " << ArgInt(c.wDirection));
        if (c.bVertical) MakeVertical();
        m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, static_cast<WPARAM>(c.nFrom), 0);
        ClearLogs();
        EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_UNIT, c.wDirection, 0), 0);
        EXPECT_EQ(Pos(), c.nTo);
        for (Note& n : c.notes) n.lParam = reinterpret_cast<LPARAM>(m_hWnd);
        EXPECT_EQ(Notes(), c.notes);
        m_pCtrl->BaseMsgEx(ISLDCMD_SETSTYLE, 0, 0);
        m_pCtrl->MoveWindow(&kHorizontal);
    }
}

// From position 50 (thumb centre 100) to 80 (centre 154): a tenth of the
// distance per drawing, the last step onto the target; the 20 ms timer asks
// for the drawings and ends at the target.
TEST_F(ImageSliderTest, CommandedMovesGlideATenthPerDrawing) {
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, 50, 0);
    ASSERT_EQ(ThumbCentre(), 100);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_SETPOS, 80, 0), 0);
    EXPECT_EQ(Pos(), 80);
    EXPECT_NE(m_pCtrl->GlideTimer(), 0u);
    ClearLogs();
    PlatAdvanceClock(20);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{kHorizontal}));
    std::vector<int> centres;
    for (int i = 0; i < 11; ++i) centres.push_back(ThumbCentre());
    EXPECT_EQ(centres, (std::vector<int>{105, 110, 115, 120, 125, 130, 135, 140, 145, 150, 154}));
    PlatAdvanceClock(20);
    EXPECT_EQ(m_pCtrl->GlideTimer(), 0u);
    ClearLogs();
    PlatAdvanceClock(100);
    EXPECT_TRUE(Invalidated().empty());

    // Past 500 ms the thumb jumps to its target.
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOS, 0, 0);
    EXPECT_EQ(ThumbCentre(), 140);
    PlatAdvanceClock(501);
    EXPECT_EQ(ThumbCentre(), 10);

    // Without gliding, or without drawing permission (no timer), it is there at once.
    m_pCtrl->BaseMsgEx(ISLDCMD_ANIMATE, 0, 0);
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOS, 100, 0);
    EXPECT_EQ(ThumbCentre(), 190);
    m_pCtrl->BaseMsgEx(ISLDCMD_ANIMATE, 1, 0);
    m_pCtrl->SetDrawState(0);
    PlatAdvanceClock(20);
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOS, 0, 0);
    EXPECT_EQ(m_pCtrl->GlideTimer(), 0u);
}

TEST_F(ImageSliderTest, CommandsRangesAndResults) {
    // A commanded position while dragging is ignored.
    m_pCtrl->OnLButtonDown(0, {210, 210});
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOS, 80, 0);
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, 80, 0);
    EXPECT_EQ(Pos(), 55);
    m_pCtrl->OnLButtonUp(0, {210, 210});
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, 300, 0);
    EXPECT_EQ(Pos(), 100);  // limited to the range

    int nMin = -1, nMax = -1;
    m_pCtrl->BaseMsgEx(ISLDCMD_SETRANGE, 50, 10);  // min >= max: all three 0
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax)),
              0);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 0);
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_GETRANGE, 0, reinterpret_cast<LPARAM>(&nMax)), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), 0), 1);

    int n = 77;
    EXPECT_EQ(m_pCtrl->BaseMsgEx(ISLDCMD_GETPOS, reinterpret_cast<WPARAM>(&n), 8), 0);
    EXPECT_EQ(n, 77);
    for (UINT uCmd = ISLDCMD_NOTHING_FIRST; uCmd <= ISLDCMD_NOTHING_LAST; ++uCmd)
        EXPECT_EQ(m_pCtrl->BaseMsgEx(uCmd, 0, 0), 0);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), SLDRES_UNKNOWN);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(0xAC, 0, 0), SLDRES_UNKNOWN);
    EXPECT_EQ(m_pCtrl->OnSetFocus(), 0);
    EXPECT_EQ(m_pCtrl->OnKillFocus(), 0);

    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 7), SLDRES_FEWIMAGES);
    Clear();
    DrawCtrl(m_pCtrl.Get());
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));  // no images: nothing drawn
}

// Position 50: the fill before the thumb, the track after it, the thumb
// centred across the control; only the part of the page painted moves the
// origin.
TEST_F(ImageSliderTest, FillTrackAndThumbPixels) {
    m_pCtrl->BaseMsgEx(ISLDCMD_SETPOSNOW, 50, 0);
    Clear();
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 205, kGreen}, {199, 205, kGreen}, {200, 205, kCyan}, {299, 235, kCyan},
                  {190, 210, kYellow}, {209, 229, kYellow}, {189, 210, kGreen}, {210, 229, kCyan},
                  {195, 209, kGreen}, {205, 230, kCyan}});
    EXPECT_FALSE(TouchedOutside(kHorizontal));

    MakeVertical();
    Clear();
    DrawCtrl(m_pCtrl.Get(), {50, 100, 800, 480});
    ExpectPixels({{105 - 50, 200 - 100, kGreen}, {105 - 50, 299 - 100, kGreen}, {105 - 50, 300 - 100, kCyan},
                  {139 - 50, 399 - 100, kCyan}, {110 - 50, 290 - 100, kYellow}, {129 - 50, 309 - 100, kYellow},
                  {130 - 50, 300 - 100, kCyan}, {109 - 50, 290 - 100, kGreen}});
}

}  // namespace
