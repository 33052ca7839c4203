// The tuner scale: its labels per band, the pointer set by a frequency or
// dragged, the frequency sent on release, and its commands.
#include <climits>
#include <string>

#include "KVTRadioSlider.h"
#include "SkinnedCtrlTest.h"

namespace {

// An 800 x 80 scale at (0, 200) with margins of 100: a scale of 600 pixels
// from x 100.
class RadioSliderTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pScale = MakeCtrl<CKVTRadioSlider>();
        // The third argument is the control's id, 14, which comes back in its notifications, and y
        // runs from 200 to 280. Margins are asserted because the positions expected below are
        // computed from them.
        Place(m_pScale.Get(), 14, {0, 200, 800, 280});
        ASSERT_EQ(m_pScale->BaseMsgEx(RSCMD_MARGINS, 100, 100), 1);
    }
    void TearDown() override {
        // The control is released first, while the base fixture it was made under is still up.
        m_pScale.Reset();
        SkinnedCtrlTest::TearDown();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const CKVTString& s : m_pScale->Labels()) labels.push_back(PlatToUtf8(s.GetBuffer()));
        return labels;
    }
    // A drag from x to x2 on the scale, released there; what was sent.
    std::vector<Note> Drag(LONG x, LONG x2) {
        // Clearing the logs first makes the returned notes those of this drag alone.
        ClearLogs();
        m_pScale->OnLButtonDown(0, {x, 240});
        m_pScale->OnMouseMove(0, {x2, 240});
        m_pScale->OnLButtonUp(0, {x2, 240});
        return Notes();
    }
    // The leading :: is needed, since this member hides the free function of the same name. The
    // frequency travels in the first parameter and the control's id in the second.
    static Note Sent(int nFrequency) { return ::Sent(WM_FRESLIDER, static_cast<UINT>(nFrequency), 14); }

    plat::ComPtr<CKVTRadioSlider> m_pScale;
};

TEST_F(RadioSliderTest, TheFrequencyPicksTheBandOfTheLabels) {
    // The switch lies between these two values: 2000 still gives the AM labels, 2001 the FM ones.
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 2000, 0);
    EXPECT_EQ(Labels().front(), "522");
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 2001, 0);
    EXPECT_EQ(Labels().front(), "87.50");
    m_pScale->BaseMsgEx(RSCMD_BAND2RANGE, 76000, 90000);
    m_pScale->BaseMsgEx(RSCMD_BAND, 2, 0);
    EXPECT_EQ(Labels().front(), "76.00");
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 83000, 0);  // band 2 set: its labels stay
    EXPECT_EQ(Labels().front(), "76.00");
    // Position counts pixels from the scale's left end: (83000 - 76000) * 600 / (90000 - 76000) =
    // 300.
    EXPECT_EQ(m_pScale->Position(), 300);
}

TEST_F(RadioSliderTest, DefaultFmLabelsFallOnTheGrid) {
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    // Ten divisions give eleven labels, (108000 - 87500) / 10 = 2050 apart.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"87.50", "89.55", "91.60", "93.65", "95.70", "97.75", "99.80",
                                                  "101.85", "103.90", "105.95", "108.00"}));
    EXPECT_EQ(m_pScale->Position(), 300);
}

TEST_F(RadioSliderTest, InnerAmLabelsAreRoundedToTheRaster) {
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 999, 0);
    std::vector<std::string> labels = Labels();
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0], "522");
    // One division is (1620 - 522) / 10 = 109.8, so the first inner label starts as 631.8; 630 is
    // 70 * 9.
    EXPECT_EQ(labels[1], "630");  // 631.8 truncated, then down to the raster
    EXPECT_EQ(labels[10], "1620");
    // The loop leaves out both ends, which are checked above as the range's own limits.
    for (size_t i = 1; i < 10; ++i) EXPECT_EQ(std::stoi(labels[i]) % 9, 0) << labels[i];
}

TEST_F(RadioSliderTest, ADragFollowsXClampedAndSendsTheFrequencyOnRelease) {
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);  // FM labels: band 0 on release
    m_pScale->OnLButtonDown(0, {400, 240});
    EXPECT_EQ(m_pScale->Position(), 300);
    // 900 - 100 would be 800, so the pointer stops at the scale's length, 600. The move still
    // counts outside the control because the press began inside it.
    m_pScale->OnMouseMove(0, {900, 500});  // beyond the control
    EXPECT_EQ(m_pScale->Position(), 600);
    m_pScale->OnMouseMove(0, {-50, 0});
    EXPECT_EQ(m_pScale->Position(), 0);
    ClearLogs();
    m_pScale->OnLButtonUp(0, {-50, 0});
    EXPECT_EQ(Notes(), (std::vector<Note>{Sent(87500)}));
    struct Case {
        LONG x;
        int nFrequency;
    } cases[] = {{700, 108000}, {790, 108000}, {400, 97750}, {401, 97800}, {100, 87500}};
    // 790 is inside the control but in the right margin, so it gives the maximum. 401 gives 87500
    // + 301 * 20500 / 600 = 97784, sent as 97800 after rounding. The case at x 100 has to stay
    // last: it leaves the pointer at 0 for the final check below.
    for (const Case& c : cases) EXPECT_EQ(Drag(c.x, c.x), (std::vector<Note>{Sent(c.nFrequency)})) << c.x;
    // A touch outside starts no drag.
    ClearLogs();
    // y 100 is above the control's top at 200, so the later move and release, though inside,
    // change and send nothing.
    m_pScale->OnLButtonDown(0, {400, 100});
    m_pScale->OnMouseMove(0, {500, 240});
    m_pScale->OnLButtonUp(0, {500, 240});
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(m_pScale->Position(), 0);
}

TEST_F(RadioSliderTest, LabelModeKeepsTextsAndDivisionsRebuildThem) {
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    m_pScale->BaseMsgEx(RSCMD_LABELMODE, 2, 0);
    // Setting the mode alone leaves the old two-decimal text; the new format shows once the labels
    // are rebuilt.
    EXPECT_EQ(Labels().front(), "87.50");
    m_pScale->BaseMsgEx(RSCMD_DIVISIONS, 2, 0);
    // Two divisions make three labels, and the middle one, 97.75, is shown as 97.8 with one
    // decimal.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"87.5", "97.8", "108.0"}));
    // Counts of 0, 1001 and -1, which becomes a huge unsigned value, are ignored, so the three
    // labels remain.
    for (WPARAM divisions : {WPARAM{0}, WPARAM{1001}, static_cast<WPARAM>(-1)}) {
        m_pScale->BaseMsgEx(RSCMD_DIVISIONS, divisions, 0);
        EXPECT_EQ(Labels().size(), 3u);
    }
}

TEST_F(RadioSliderTest, EveryCodeAnswersOne) {
    // One control takes all these codes in turn, so each must answer 1 whatever state the earlier
    // ones left.
    for (UINT code : {0xB00u, 0xB01u, 0xB02u, 0xB03u, 0xB04u, 0xB05u, 0xB06u, 0xB07u, 0xB08u, 0xB09u, 0xB0Au, 0xB0Bu,
                      0x4FFu, 0xFFFFu})
        EXPECT_EQ(m_pScale->BaseMsgEx(code, code == 0xB0Au ? 5 : 0, code == 0xFFFFu ? 9999 : 0), 1) << code;
}

// Nothing divides by an empty range, a raster of 0 or a scale shorter than 1.
TEST_F(RadioSliderTest, EmptyRangesRastersAndScalesGiveThePointerZeroAndTheMinimum) {
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    m_pScale->BaseMsgEx(RSCMD_RASTER, 0, 0);
    // Without a raster the computed value goes out as it is, its fraction cut off: 97784.17
    // becomes 97784.
    EXPECT_EQ(Drag(401, 401), (std::vector<Note>{Sent(97784)}));  // not rounded

    m_pScale->BaseMsgEx(RSCMD_FMRANGE, 90000, 90000);
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 90000, 0);
    EXPECT_EQ(m_pScale->Position(), 0);
    EXPECT_EQ(Drag(500, 500), (std::vector<Note>{Sent(90000)}));

    m_pScale->BaseMsgEx(RSCMD_FMRANGE, 87500, 108000);
    // Margins of 400 on each side use up all 800 pixels, leaving a scale of length 0.
    m_pScale->BaseMsgEx(RSCMD_MARGINS, 400, 400);
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    EXPECT_EQ(m_pScale->Position(), 0);
    EXPECT_EQ(Drag(500, 600), (std::vector<Note>{Sent(87500)}));
    EXPECT_EQ(m_pScale->Position(), 0);

    // Band 2 before its range is set: 0 to 0.
    m_pScale->BaseMsgEx(RSCMD_BAND, 2, 0);
    // An empty range still gets its full set of eleven labels, all showing the minimum.
    EXPECT_EQ(Labels(), std::vector<std::string>(11, "0.00"));
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    EXPECT_EQ(m_pScale->Position(), 0);
}

TEST_F(RadioSliderTest, FarFrequenciesSaturateThePointer) {
    m_pScale->BaseMsgEx(RSCMD_FMRANGE, 87500, 87501);
    // The range is 1 wide, so the position would be (INT_MAX - 87500) * 600, far beyond an int; it
    // is held at INT_MAX instead of wrapping.
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, INT_MAX, 0);
    EXPECT_EQ(m_pScale->Position(), INT_MAX);
    m_pScale->LoadImage(CTRL_TEST_SKIN, 2, 29, 30);
    Clear();
    // No pixels are checked here: drawing only has to cope with a pointer at INT_MAX.
    DrawCtrl(m_pScale.Get());
    // This range spans 2^32 - 1, more than an int can hold. INT_MIN is below 2001, so it picks
    // this band and, being its minimum, gives position 0.
    m_pScale->BaseMsgEx(RSCMD_AMRANGE, INT_MIN, INT_MAX);
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, INT_MIN, 0);
    EXPECT_EQ(m_pScale->Position(), 0);
}

TEST_F(RadioSliderTest, DrawsTheScaleThePointerAndTheLabels) {
    LOGFONTW lf = TestFont();
    m_pScale->SetFonts(1, &lf);
    // Colours are in COLORREF order, red in the low byte, so 0x0000FF is red.
    m_pScale->SetTextColor(1, 0x0000FF);
    m_pScale->LoadImage(CTRL_TEST_SKIN, 2, 29, 30);
    m_pScale->BaseMsgEx(RSCMD_SETFREQ, 97750, 0);
    Clear();
    DrawCtrl(m_pScale.Get());
    const WORD kGrey = PlatRgb555(0x808080);
    // The scale from x 100, the pointer over x 398 to 402, "87.50" centred on x 100 from y 241.
    ExpectPixels({{100, 200, kGrey}, {699, 229, kGrey}, {99, 200, kKey}, {700, 200, kKey}, {398, 239, kRed},
                  {402, 200, kRed}, {397, 210, kGrey}, {76, 250, kRed}});
    // Mode 0 draws no labels, so the label pixel that was red above stays at the background.
    m_pScale->BaseMsgEx(RSCMD_LABELMODE, 0, 0);
    Clear();
    DrawCtrl(m_pScale.Get());
    EXPECT_EQ(Pixel(76, 250), kKey);
    Clear();
    // With a null fourth argument Draw returns 0 and leaves the cleared target untouched.
    EXPECT_EQ(m_pScale->Draw(m_hdc, m_pTarget.Get(), m_pBits, nullptr, {0, 0, 800, 480}), 0);
    EXPECT_EQ(Pixel(100, 200), kKey);
}

}  // namespace
