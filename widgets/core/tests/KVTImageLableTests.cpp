// The image digit label: which glyph each character takes, where the row
// is drawn, and when the row is rebuilt.
#include <vector>

#include "KVTImageLable.h"
#include "SkinnedCtrlTest.h"

namespace {

// Glyphs 0-9 (ids 40-49) are 10 x 20, the colon (id 50) 6 x 20; glyph k is
// filled with red 16 (k + 1).
const int kGlyphIds[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
WORD GlyphColour(int k) { return PlatRgb555(RGB(16 * (k + 1), 0, 0)); }

// A label 100 x 20 at (100, 100).
class ImageLableTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pLable = MakeCtrl<CKVTImageLable>();
        Place(m_pLable.Get(), 1, {100, 100, 200, 120});
    }
    void TearDown() override {
        m_pLable.Reset();
        SkinnedCtrlTest::TearDown();
    }
    void LoadGlyphs(std::vector<int> ids = std::vector<int>(std::begin(kGlyphIds), std::end(kGlyphIds))) {
        m_pLable->LoadImage(CTRL_TEST_SKIN, ids);
    }
    void Redraw() {
        Clear();
        DrawCtrl(m_pLable.Get());
    }

    plat::ComPtr<CKVTImageLable> m_pLable;
};

TEST_F(ImageLableTest, DigitsAndSeparatorsEndAtTheRightEdgeOrAreCentred) {
    LoadGlyphs();
    m_pLable->SetWindowText(u"12:30");
    EXPECT_EQ(m_pLable->GlyphRow(), (std::vector<int>{1, 2, 10, 3, 0}));
    Redraw();
    // 46 pixels wide, ending at x 200: 1 at 154, 2 at 164, ':' at 174, 3 at 180, 0 at 190.
    ExpectPixels({{153, 110, kKey}, {154, 110, GlyphColour(1)}, {164, 110, GlyphColour(2)}, {174, 110, GlyphColour(10)},
                  {180, 110, GlyphColour(3)}, {199, 119, GlyphColour(0)}, {200, 110, kKey}});

    m_pLable->SetTextFormat(DT_CENTER);  // 27 pixels from the right edge
    Redraw();
    ExpectPixels({{126, 110, kKey}, {127, 110, GlyphColour(1)}, {172, 110, GlyphColour(0)}, {173, 110, kKey}});
}

TEST_F(ImageLableTest, GlyphOfEachCharacter) {
    struct Case {
        std::vector<int> ids;
        const char16_t* pText;
        std::vector<int> row;
    } cases[] = {
        {{40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}, u"A 7.-", {0, 0, 7, 10, 10}},  // a letter or a space: glyph 0
        {{40, 41, 42, 43, 50}, u"1945", {1, 4}},                                     // no glyph 9 or 5: dropped
        {{40, 99, 41, 42}, u"0123", {0, 1, 2}},  // id 99 fails: later glyphs move down
        {{}, u"12:", {}},
    };
    for (const Case& c : cases) {
        LoadGlyphs(c.ids);
        m_pLable->SetWindowText(c.pText);
        EXPECT_EQ(m_pLable->GlyphRow(), c.row) << PlatToUtf8(c.pText);
        m_pLable->SetWindowText(nullptr);
        EXPECT_TRUE(m_pLable->GlyphRow().empty());
    }
    LoadGlyphs({40, 99, 41});
    m_pLable->SetWindowText(u"1");
    Redraw();
    EXPECT_EQ(Pixel(195, 110), GlyphColour(1));  // glyph 1: the image of id 41, not of the failed 99
}

TEST_F(ImageLableTest, RowChangesOnlyWithADifferentText) {
    LoadGlyphs();
    m_pLable->SetWindowText(u"42");
    ClearLogs();
    EXPECT_EQ(m_pLable->SetWindowText(u"42"), 2);
    EXPECT_TRUE(Invalidated().empty());

    // New images empty the row; it comes back with the next different text.
    LoadGlyphs();
    EXPECT_FALSE(Invalidated().empty());
    EXPECT_TRUE(m_pLable->GlyphRow().empty());
    Redraw();
    EXPECT_EQ(Pixel(195, 110), kKey);
    m_pLable->SetWindowText(u"43");
    EXPECT_EQ(m_pLable->GlyphRow(), (std::vector<int>{4, 3}));
}

TEST_F(ImageLableTest, DrawsNothingWithoutTargetContextOrBufferDescription) {
    LoadGlyphs();
    m_pLable->SetWindowText(u"8");
    Clear();
    m_pLable->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480});
    m_pLable->Draw(nullptr, m_pTarget.Get(), m_pBits, m_desc, {0, 0, 800, 480});
    m_pLable->Draw(m_hdc, m_pTarget.Get(), m_pBits, nullptr, {0, 0, 800, 480});
    EXPECT_EQ(Pixel(195, 110), kKey);
}

}  // namespace
