// The point-set marker: its points, the mark's jump to a selected point and
// its glide to the point selected by a removal, and the crosshair drawn.
#include <ostream>

#include "KVTArea.h"
#include "SkinnedCtrlTest.h"

// Kept outside the unnamed namespace so that comparing and printing a std::vector of POINT finds
// both functions by argument-dependent lookup.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const POINT& pt, std::ostream* os) { *os << "(" << pt.x << ", " << pt.y << ")"; }

namespace {

// A 200 x 100 marker at (100, 100).
class AreaTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pArea = Make();
    }
    void TearDown() override {
        // Released before the base class destroys the parent window and resets the library; left
        // to the fixture's destructor, the marker would outlive both.
        m_pArea.Reset();
        SkinnedCtrlTest::TearDown();
    }
    plat::ComPtr<CKVTArea> Make() {
        plat::ComPtr<CKVTArea> p = MakeCtrl<CKVTArea>();
        Place(p.Get(), 11, {100, 100, 300, 200});
        return p;
    }
    // The message carries the address of this call's own copy of pt, which is valid only until Add
    // returns. The lParam must be the size of a POINT, or the point is refused.
    static LRESULT Add(CKVTArea* p, POINT pt) {
        return p->BaseMsgEx(AREACMD_ADDPOINT, reinterpret_cast<WPARAM>(&pt), sizeof(POINT));
    }
    // The marks of the next n drawings.
    std::vector<POINT> Glide(CKVTArea* p, int n) {
        // A glide advances by drawings, not by time, so each mark is read after its own DrawCtrl.
        std::vector<POINT> marks;
        for (int i = 0; i < n; ++i) {
            DrawCtrl(p);
            marks.push_back(p->Mark());
        }
        return marks;
    }
    // Points (10, 10) and (110, 60), the second selected, then removed.
    static void GlideBack(CKVTArea* p) {
        Add(p, {10, 10});
        Add(p, {110, 60});
        p->BaseMsgEx(AREACMD_SELECT, 1, 0);
        // This starts the glide to (10, 10), but the mark stays at (110, 60) until drawings move
        // it.
        p->BaseMsgEx(AREACMD_REMOVEPOINT, 1, 0);
    }

    plat::ComPtr<CKVTArea> m_pArea;
};

// Two drawings at the start, then x moves by 25 a drawing while y follows the slope, about 12 for
// each 25 here. The repeated (10, 10) shows that the mark rests once it has arrived.
const std::vector<POINT> kGlideBack = {{110, 60}, {110, 60}, {85, 48}, {60, 36}, {35, 23}, {10, 10}, {10, 10}};

TEST_F(AreaTest, PointsAreAddedOnlyWithTheirSizeAndFoundAtTheMark) {
    POINT pt = {30, 40};
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_ADDPOINT, reinterpret_cast<WPARAM>(&pt), 4), 1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_ADDPOINT, 0, sizeof(POINT)), 1);
    int nIndex = 77;
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, reinterpret_cast<WPARAM>(&nIndex), 0), 1);
    // With no point at the mark, the caller's variable is left as it was.
    EXPECT_EQ(nIndex, 77);
    EXPECT_EQ(Add(m_pArea.Get(), {62, 69}), 0);  // the mark's starting place
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, reinterpret_cast<WPARAM>(&nIndex), 0), 0);
    EXPECT_EQ(nIndex, 0);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, 0, 0), 1);
}

TEST_F(AreaTest, SelectingJumpsTheMarkAndAnIndexOutsideChangesNothing) {
    Add(m_pArea.Get(), {10, 20});
    Add(m_pArea.Get(), {150, 80});
    ClearLogs();
    // The result is 1 for a valid index too, so only Mark and Selected tell whether a selection
    // took effect.
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_SELECT, 1, 0), 1);
    EXPECT_TRUE(m_pArea->Mark() == (POINT{150, 80}));
    EXPECT_EQ(Invalidated().size(), 1u);
    // The order matters: 2 and -1 must leave index 1 selected, and only then does the last value,
    // whose low 32 bits are 0, select index 0.
    for (WPARAM w : {WPARAM{2}, static_cast<WPARAM>(-1), WPARAM{0x100000000}}) {
        EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_SELECT, w, 0), 1);
        EXPECT_EQ(m_pArea->Selected(), w == 0x100000000 ? 0 : 1);  // the low 32 bits count
    }
}

TEST_F(AreaTest, RemovingTheSelectedPointGlidesTheMarkToTheOneBefore) {
    GlideBack(m_pArea.Get());
    EXPECT_EQ(m_pArea->Selected(), 0);
    EXPECT_EQ(Glide(m_pArea.Get(), 7), kGlideBack);
}

TEST_F(AreaTest, APointSharingXOrYWithTheMarkIsNotGlidedTo) {
    for (POINT pt : {POINT{110, 10}, POINT{10, 60}}) {
        SCOPED_TRACE(pt.x);
        // Empties the marker of the previous pass, so that pt gets index 0 and (110, 60) index 1
        // again.
        m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, static_cast<WPARAM>(-1), 0);
        Add(m_pArea.Get(), pt);
        Add(m_pArea.Get(), {110, 60});
        m_pArea->BaseMsgEx(AREACMD_SELECT, 1, 0);
        m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, 1, 0);
        // A glide would leave its start by the third drawing, so four drawings are enough to show
        // that the mark stays put.
        EXPECT_EQ(Glide(m_pArea.Get(), 4), std::vector<POINT>(4, POINT{110, 60}));
    }
}

TEST_F(AreaTest, TwoMarkersGlideIndependently) {
    plat::ComPtr<CKVTArea> pOther = Make();
    GlideBack(m_pArea.Get());
    Add(pOther.Get(), {190, 90});
    Add(pOther.Get(), {40, 30});
    pOther->BaseMsgEx(AREACMD_SELECT, 1, 0);
    pOther->BaseMsgEx(AREACMD_REMOVEPOINT, 1, 0);  // glides right, from (40, 30) to (190, 90)
    std::vector<POINT> mine, other;
    // The drawings alternate, so glide progress shared between the markers would show up in both
    // lists.
    for (int i = 0; i < 7; ++i) {
        mine.push_back(Glide(m_pArea.Get(), 1)[0]);
        other.push_back(Glide(pOther.Get(), 1)[0]);
    }
    EXPECT_EQ(mine, kGlideBack);
    // The way is 150 across and 60 down, so each step is 25 and 10. Seven drawings make five steps
    // and end at (165, 80), one short of the target.
    EXPECT_EQ(other, (std::vector<POINT>{{40, 30}, {40, 30}, {65, 40}, {90, 50}, {115, 60}, {140, 70}, {165, 80}}));
}

TEST_F(AreaTest, ANewSelectionEndsAGlideSoTheNextStartsFromTheMark) {
    GlideBack(m_pArea.Get());
    Glide(m_pArea.Get(), 3);  // under way at (85, 48)
    // The earlier removal left only (10, 10), so this point gets index 1.
    Add(m_pArea.Get(), {160, 80});
    m_pArea->BaseMsgEx(AREACMD_SELECT, 1, 0);
    m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, 1, 0);
    // The start is (160, 80), where the selection put the mark, and not (85, 48), where the first
    // glide was broken off. It rests for two drawings again before its first step of 25.
    EXPECT_EQ(Glide(m_pArea.Get(), 3), (std::vector<POINT>{{160, 80}, {160, 80}, {135, 69}}));
}

TEST_F(AreaTest, RemovalTakesAnUnsignedIndexAndMinusOneRemovesAll) {
    for (POINT pt : {POINT{10, 10}, POINT{20, 20}, POINT{30, 30}}) Add(m_pArea.Get(), pt);
    m_pArea->BaseMsgEx(AREACMD_SELECT, 2, 0);
    int nIndex = -1;
    // Read as unsigned, -2 is far beyond the last index, while 3 is just one past it. Both return
    // 1, as a real removal does, so the index found at the mark has to show that nothing went.
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, static_cast<WPARAM>(-2), 0), 1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, 3, 0), 1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, reinterpret_cast<WPARAM>(&nIndex), 0), 0);
    EXPECT_EQ(nIndex, 2);  // nothing removed
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, 0, 0), 1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, reinterpret_cast<WPARAM>(&nIndex), 0), 0);
    // Removing the point at index 0 moves the later ones down by one; the mark is still on (30,
    // 30), now at index 1.
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_REMOVEPOINT, static_cast<WPARAM>(-1), 0), 1);
    EXPECT_EQ(m_pArea->Selected(), -1);
    EXPECT_EQ(m_pArea->BaseMsgEx(AREACMD_GETMARKED, reinterpret_cast<WPARAM>(&nIndex), 0), 1);
}

TEST_F(AreaTest, DrawsTheBackgroundAndARedCrosshairAtTheMark) {
    m_pArea->LoadImage(CTRL_TEST_SKIN, 1, 24);
    // Points are relative to the control: (50, 40) in a marker placed at (100, 100) is drawn at
    // (150, 140).
    Add(m_pArea.Get(), {50, 40});
    m_pArea->BaseMsgEx(AREACMD_SELECT, 0, 0);
    Clear();
    DrawCtrl(m_pArea.Get());
    const WORD kGrey = PlatRgb555(0x808080);
    // The crosshair through (150, 140), the box's corner at (146, 136).
    ExpectPixels({{150, 101, kRed}, {150, 198, kRed}, {101, 140, kRed}, {298, 140, kRed}, {146, 136, kRed},
                  {120, 120, kGrey}, {299, 199, kGrey}, {300, 140, kKey}});
    Clear();
    // Without a target image Draw still returns 0 but leaves the cleared buffer untouched, even
    // where the crosshair was red before.
    EXPECT_EQ(m_pArea->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480}), 0);
    EXPECT_EQ(Pixel(150, 101), kKey);
}

}  // namespace
