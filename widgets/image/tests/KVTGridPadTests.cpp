// The two-axis pad: touches snapped inside the margins and reported once per
// new point, presets, commands, invalidation and the cross-hair's pixels.
#include <climits>

#include "ImageCtrlTest.h"
#include "KVTCtrlExInterface.h"
#include "KVTGridPad.h"

namespace {

// A 100 x 100 pad whose top-left is (20, 30): touches are given relative to
// it and handed over in page coordinates.
const POINT kOrigin = {20, 30};
const RECT kPad = {20, 30, 120, 130};

POINT At(LONG x, LONG y) { return {kOrigin.x + x, kOrigin.y + y}; }
Note Point(LONG x, LONG y) { return Sent(WM_AREAPOINT, static_cast<WPARAM>(x), static_cast<LPARAM>(y)); }

class GridPadTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), 9, kPad);
        m_pCtrl->EnableWindow(TRUE);
        ClearLogs();
    }
    void Tap(POINT pt) {
        m_pCtrl->OnLButtonDown(0, pt);
        m_pCtrl->OnLButtonUp(0, pt);
    }
    void Margins(int l, int r, int t, int b) {
        const int m[4] = {l, r, t, b};
        EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_MARGINS, reinterpret_cast<WPARAM>(m), sizeof(m)), 0);
    }
    void AddPreset(POINT pt) {
        EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_ADDPRESET, reinterpret_cast<WPARAM>(&pt), sizeof(pt)), 0);
    }

    plat::ComPtr<CKVTGridPad> m_pCtrl = MakeCtrl<CKVTGridPad>();
};

TEST_F(GridPadTest, TouchesSnapToTheGridInsideTheMargins) {
    struct Case {
        const char* what;
        std::vector<int> margins;  // left, right, top, bottom; empty: the defaults of 7
        int stepX, stepY;
        POINT touch;
        POINT reported;
    } cases[] = {
        {"rounded up to the grid", {}, 11, 11, {50, 50}, {51, 51}},
        {"rounded down to the grid", {}, 11, 11, {22, 33}, {18, 29}},
        {"into the margins, on the grid", {}, 11, 11, {2, 3}, {7, 7}},
        {"snapped past the far margin, limited", {}, 11, 11, {99, 99}, {93, 93}},
        {"a touch on the margin", {}, 11, 11, {7, 93}, {7, 93}},
        {"steps off: the pixel", {}, 0, 0, {50, 43}, {50, 43}},
        {"steps off, still within the margins", {}, 0, 0, {1, 99}, {7, 93}},
        {"one axis snapped", {}, 10, 0, {44, 44}, {47, 44}},
        {"margins left, right, top, bottom", {10, 20, 30, 40}, 0, 0, {0, 0}, {10, 30}},
        {"the far margins", {10, 20, 30, 40}, 0, 0, {99, 99}, {80, 60}},
        {"the grid counts from the margin", {10, 20, 30, 40}, 5, 5, {23, 43}, {25, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pPad = MakeCtrl<CKVTGridPad>();
        Place(pPad.Get(), 9, kPad);
        if (!c.margins.empty()) {
            const int m[4] = {c.margins[0], c.margins[1], c.margins[2], c.margins[3]};
            pPad->BaseMsgEx(PADCMD_MARGINS, reinterpret_cast<WPARAM>(m), sizeof(m));
        }
        pPad->BaseMsgEx(PADCMD_STEPS, static_cast<WPARAM>(c.stepX), c.stepY);
        ClearLogs();
        EXPECT_EQ(pPad->OnLButtonDown(0, At(c.touch.x, c.touch.y)), 1);
        EXPECT_EQ(Notes(), (std::vector<Note>{Point(c.reported.x, c.reported.y)}));
    }
}

TEST_F(GridPadTest, EachNewPointIsSentOnceAlsoForAReleaseOutside) {
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, At(50, 50)), 1);
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, At(52, 49)), 1);          // the same grid point
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, At(30, 50)), 1);
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, At(150, 50)), 0);         // outside: not followed
    EXPECT_EQ(m_pCtrl->OnLButtonUp(0, At(150, -20)), 1);        // outside: still placed
    EXPECT_EQ(Notes(), (std::vector<Note>{Point(51, 51), Point(29, 51), Point(93, 7)}));

    ClearLogs();
    Tap(At(93, 7));  // the point it is at already
    EXPECT_EQ(m_pCtrl->OnMouseMove(0, At(50, 50)), 0);  // no press in progress
    EXPECT_EQ(m_pCtrl->OnLButtonUp(0, At(50, 50)), 0);
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, At(-1, 50)), 0);  // a press outside
    EXPECT_EQ(m_pCtrl->OnLButtonUp(0, At(50, 50)), 0);
    EXPECT_TRUE(Notes().empty());
}

// Presets are control-relative points taken as they are: no margins, no
// grid, no report; the pad is invalidated while shown, drawing permitted or not.
TEST_F(GridPadTest, PresetsBypassTheMarginsAndReportNothing) {
    AddPreset({0, 0});
    AddPreset({40, 60});
    POINT pt = {1, 1};
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_ADDPRESET, reinterpret_cast<WPARAM>(&pt), 16), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_ADDPRESET, 0, sizeof(pt)), 1);
    m_pCtrl->SetDrawState(0);
    for (UINT uCmd : {PADCMD_SELECTPRESET, PADCMD_SELECTPRESET2}) {
        ClearLogs();
        EXPECT_EQ(m_pCtrl->BaseMsgEx(uCmd, 1, 0), 0);
        EXPECT_EQ(m_pCtrl->BaseMsgEx(uCmd, 0, 0), 0);
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(Invalidated(), (std::vector<RECT>(2, {15, 25, 125, 135})));
        Clear();
        DrawCtrl(m_pCtrl.Get());
        ExpectPixels({{kOrigin.x - 3, kOrigin.y - 3, kWhite}});  // the marker round (0, 0)
    }
    ClearLogs();
    for (WPARAM w : {WPARAM(2), static_cast<WPARAM>(-1)}) m_pCtrl->BaseMsgEx(PADCMD_SELECTPRESET, w, 0);
    m_pCtrl->ShowWindow(0);
    m_pCtrl->BaseMsgEx(PADCMD_SELECTPRESET, 1, 0);
    EXPECT_TRUE(Invalidated().empty());  // no such preset, then hidden
    Clear();
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{kOrigin.x + 40 - 3, kOrigin.y + 60 - 3, kWhite}, {kOrigin.x - 3, kOrigin.y - 3, kKey}});
}

TEST_F(GridPadTest, InvalidationIsWidenedByFiveAndScaled) {
    Tap(At(50, 50));
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{15, 25, 125, 135}}));
    const RECT rcDesign = {0, 0, 800, 480}, rcScreen = {0, 0, 400, 240};
    m_pCtrl->SetScale(TRUE, &rcDesign, &rcScreen);
    ClearLogs();
    Tap(At(10, 10));
    // (15, 25, 125, 135) halved, then -1 and +2.
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{6, 11, 64, 69}}));
    EXPECT_EQ(Notes(), (std::vector<Note>{Point(7, 7)}));  // design coordinates
}

TEST_F(GridPadTest, CommandsAndDefaults) {
    auto pFresh = MakeCtrl<CKVTGridPad>();
    EXPECT_FALSE(pFresh->IsWindowEnabled());  // created disabled
    EXPECT_EQ(pFresh->GetClassFlag(), 1);

    EXPECT_EQ(m_pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_TRUE(m_pCtrl->IsActive());
    EXPECT_EQ(m_pCtrl->BaseMsgEx(0x13FF, 0, 0), 0);
    const int m[4] = {1, 2, 3, 4};
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_MARGINS, reinterpret_cast<WPARAM>(m), 12), 0);  // wrong size: ignored
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PADCMD_MARGINS, 0, 16), 0);
    m_pCtrl->BaseMsgEx(PADCMD_STEPS, 0, 0);
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), (std::vector<Note>{Point(7, 7)}));  // the margins are still 7

    // Margins and steps at the ends of int report a point and do not overflow.
    const int huge[4] = {INT_MAX, INT_MIN, INT_MIN, INT_MAX};
    m_pCtrl->BaseMsgEx(PADCMD_MARGINS, reinterpret_cast<WPARAM>(huge), sizeof(huge));
    m_pCtrl->BaseMsgEx(PADCMD_STEPS, static_cast<WPARAM>(INT_MIN), INT_MAX);
    Tap(At(50, 50));
    EXPECT_EQ(Notes().size(), 2u);
}

TEST_F(GridPadTest, LoadImage) {
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 2, 2, 5), 0);
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 77), 1);
    EXPECT_EQ(m_pCtrl->LoadImage(nullptr, 1, 2), 1);
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 0), 1);
}

// The background image with transparency, then the cross-hair through the
// point in 2-pixel lines and the 8 x 8 marker (white inside, the current
// brush), in the line colour turned by the library hue.
TEST_F(GridPadTest, CrossHairAndMarkerPixels) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 2);  // 50 x 50 green
    m_pCtrl->BaseMsgEx(PADCMD_LINECOLOR, RGB(0, 0, 255), 0);
    Tap(At(62, 29));  // on the grid
    DrawCtrl(m_pCtrl.Get());
    const LONG cx = 20 + 62, cy = 30 + 29;
    ExpectPixels({
        {21, 31, kGreen},        {69, 79, kGreen},         {70, 80, kKey},                          // the image
        {cx - 1, 30, kBlue},     {cx, 30, kBlue},          {cx + 1, 30, kKey}, {cx - 2, 30, kKey},  // vertical
        {cx, 128, kBlue},        {cx, 129, kBlue},         {cx, 130, kKey},
        {20, cy - 1, kBlue},     {20, cy, kBlue},          {20, cy + 1, kGreen},                    // horizontal
        {119, cy, kBlue},        {120, cy, kKey},
        {cx - 3, cy - 3, kWhite}, {cx + 1, cy + 1, kWhite},                                         // marker
        {cx - 5, cy - 5, kBlue}, {cx + 3, cy + 3, kBlue},  {cx + 4, cy + 4, kKey},
    });
    EXPECT_FALSE(TouchedOutside({19, 29, 120, 130}));  // the 2-pixel lines reach one pixel before the pad

    // Lines limited and centred: vertical 70 to 90, horizontal 50 to 90; the
    // hue turns the colour. Drawn with the paint area's top-left as origin.
    m_pCtrl->BaseMsgEx(PADCMD_CROSSWIDTH, 40, 0);
    m_pCtrl->BaseMsgEx(PADCMD_CROSSHEIGHT, 20, 0);
    m_pCtrl->SetDrawState(500 + 120);
    Clear();
    const LONG ox = 10, oy = 20;
    DrawCtrl(m_pCtrl.Get(), {ox, oy, 800, 480});
    const WORD turned = Turned(RGB(0, 0, 255), 120);
    ASSERT_NE(turned, kBlue);
    ExpectPixels({
        {cx - ox, 68 - oy, kKey},    {cx - ox, 69 - oy, turned}, {cx - ox, 89 - oy, turned}, {cx - ox, 90 - oy, kKey},
        {48 - ox, cy - oy, kGreen},  {49 - ox, cy - oy, turned}, {89 - ox, cy - oy, turned}, {90 - ox, cy - oy, kKey},
    });
}

}  // namespace
