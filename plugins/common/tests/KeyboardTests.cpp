// The on-screen keyboard: its keys placed row by row from the table, shown
// and hidden as one with what lies beneath it hidden while it is open, and
// its captions by case and layout; on the test control library, whose
// controls record every call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KVTCtrlTable.h"
#include "KVTKeyboard.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "TestCtrl.h"

namespace {

const UINT kPageId = 4714;
enum : UINT { kBack = 100, kLine = 101, kLetterA = 200, kDigit0 = 300, kDone = 400, kSpace = 401, kExtra = 402 };

using Key = kvtpage::CKeyboard::Key;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (CKVTPage* page : {&m_page, &m_other}) {
            page->m_uPageID = kPageId;
            page->SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
        }
        // Two letter keys, a digit, a key of its own width with a parser key,
        // one more that only some layout shows.
        std::vector<Key> keys = {{kLetterA, 10}, {kLetterA + 1, 10}, {kDigit0, 20}, {kSpace, 30, 80, 214}, {kExtra, 40}};
        for (UINT k = 2; k < 26; ++k) keys.push_back({kLetterA + k, 10});
        for (UINT d = 1; d < 10; ++d) keys.push_back({kDigit0 + d, 20});
        m_keyboard = std::make_unique<kvtpage::CKeyboard>(std::vector<UINT>{kBack, kLine}, keys,
                                                          kvtpage::CKeyboard::Runs{kLetterA, kDigit0});
        const kvtpage::CtrlRow others[] = {{kBack, &CLSID_KVTButton, 0, 200, 800, 200, {1}},
                                           {kLine, &CLSID_KVTLable, 10, 200, 300, 40, {}}};
        kvtpage::MakeCtrls(m_page, others);
        kvtpage::MakeCtrls(m_page, m_keyboard->Rows({40, 0x000000}, {{0, 10, 250}, {3, 10, 290}, {5, 500, 10}}));
        // Beneath: on this page and another, under the back and beside it.
        const kvtpage::CtrlRow beneath[] = {{1, &CLSID_KVTButton, 0, 300, 50, 50, {}},
                                            {2, &CLSID_KVTButton, 0, 100, 50, 50, {}},
                                            {3, &CLSID_KVTButton, 60, 300, 50, 50, {}}};
        kvtpage::MakeCtrls(m_page, beneath);
        kvtpage::MakeCtrls(m_other, beneath);
        kvtpage::ShowCtrl(m_page, 3, false);
    }
    bool Shown(CKVTPage& page, UINT uID) { return Visible(page.GetCtrl(uID)); }

    CKVTPageKit m_kit{{u"KVTTestCtrls.dll"}};
    CKVTPage m_page, m_other;
    std::unique_ptr<kvtpage::CKeyboard> m_keyboard;
};

TEST_F(KeyboardTest, KeysArePlacedRowByRowWithTheirImagesAndKeys) {
    const std::pair<UINT, Box> places[] = {{kLetterA, {10, 250, 40, 40}},   {kLetterA + 1, {50, 250, 40, 40}},
                                           {kDigit0, {90, 250, 40, 40}},    {kSpace, {10, 290, 80, 40}},
                                           {kExtra, {90, 290, 40, 40}},     {kLetterA + 2, {500, 10, 40, 40}},
                                           {kLetterA + 3, {540, 10, 40, 40}}};
    for (const auto& [uID, box] : places) EXPECT_EQ(BoxOf(m_page.GetCtrl(uID)), box) << uID;
    const TestCtrlRecord* pRecord = TestRecordOf(m_page.GetCtrl(kSpace));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->images, (std::vector<int>{30, 29, 30, 31}));
    bool bHost = true;
    EXPECT_EQ(m_page.GetPageCtrlKeyID(kSpace, bHost), 214u);
    EXPECT_FALSE(bHost);
    EXPECT_EQ(m_page.GetPageCtrlKeyID(kDigit0, bHost), 0u);
}

// A style of keys wider than high, a gap between the keys of a row, images
// in another order and a font of their own.
TEST_F(KeyboardTest, AStyleGivesHeightGapImagesAndFont) {
    kvtpage::CKeyboard::Style style{40, 0x080808};
    style.nKeyHeight = 30;
    style.nGap = 3;
    style.imageSteps = {0, 1, 0, 0};
    style.lFontHeight = 24;
    const kvtpage::CKeyboard keyboard({}, {{500, 10}, {501, 20, 90}, {502, 30}}, {kLetterA, kDigit0});
    kvtpage::MakeCtrls(m_other, keyboard.Rows(style, {{0, 10, 250}, {2, 200, 300}}));
    const std::pair<UINT, Box> places[] = {{500, {10, 250, 40, 30}}, {501, {53, 250, 90, 30}}, {502, {200, 300, 40, 30}}};
    for (const auto& [uID, box] : places) EXPECT_EQ(BoxOf(m_other.GetCtrl(uID)), box) << uID;
    const TestCtrlRecord* pRecord = TestRecordOf(m_other.GetCtrl(501));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->images, (std::vector<int>{20, 21, 20, 20}));
    EXPECT_EQ(pRecord->font.lfHeight, 24);
    EXPECT_EQ(std::u16string(pRecord->font.lfFaceName), u"Tahoma");
}

// Open, every control shows but the keys the layout lacks, and the shown
// buttons its back meets are hidden, on both pages; closed, everything is
// hidden and enabled again, and the buttons come back (the one hidden
// before stays hidden).
TEST_F(KeyboardTest, ShownAndHiddenAsOneOverWhatLiesBeneath) {
    const std::vector<std::pair<UINT, UINT>> ranges = {{1, 3}};
    m_keyboard->Show(m_page, true, {kExtra}, {{&m_page, ranges}, {&m_other, ranges}});
    for (UINT uID : {UINT{kBack}, UINT{kLine}, UINT{kLetterA}, UINT{kDigit0 + 9}, UINT{kSpace}})
        EXPECT_TRUE(Shown(m_page, uID)) << uID;
    EXPECT_FALSE(Shown(m_page, kExtra));
    for (CKVTPage* page : {&m_page, &m_other}) {
        EXPECT_FALSE(Shown(*page, 1));
        EXPECT_TRUE(Shown(*page, 2));  // beside the back
    }
    EXPECT_FALSE(Shown(m_other, 3));

    kvtpage::EnableCtrl(m_page, kLetterA, false);
    m_keyboard->Show(m_page, false, {}, {{&m_page, ranges}, {&m_other, ranges}});
    for (UINT uID : {UINT{kBack}, UINT{kLetterA}, UINT{kExtra}}) {
        EXPECT_FALSE(Shown(m_page, uID)) << uID;
        EXPECT_TRUE(Enabled(m_page.GetCtrl(uID))) << uID;
    }
    for (CKVTPage* page : {&m_page, &m_other}) EXPECT_TRUE(Shown(*page, 1));
    EXPECT_TRUE(Shown(m_other, 3));
    EXPECT_FALSE(Shown(m_page, 3));
}

TEST_F(KeyboardTest, CaptionsByCaseAndLayout) {
    auto text = [&](UINT uID) { return std::u16string(CKVTPageKit::TextOf(m_page.GetCtrl(uID))); };
    m_keyboard->SetCase(m_page, false);
    EXPECT_EQ(text(kLetterA) + text(kLetterA + 25) + text(kDigit0) + text(kDigit0 + 9), u"az09");
    m_keyboard->SetCase(m_page, true);
    EXPECT_EQ(text(kLetterA) + text(kLetterA + 25), u"AZ");
    m_keyboard->SetLetters(m_page, u"\u0430\u0431");  // a layout's first letters; the others keep theirs
    EXPECT_EQ(text(kLetterA) + text(kLetterA + 1) + text(kLetterA + 2), u"\u0430\u0431C");
    kvtpage::CKeyboard::SetCaptions(m_page, {kExtra, kSpace}, u"?");
    EXPECT_EQ(text(kExtra), u"?");
    EXPECT_EQ(text(kSpace), u"");
}

}  // namespace
