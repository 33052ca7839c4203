// The media pages' shared methods on a page with the media list's controls,
// the disc parser's tables, and the bounded reading of parser records
// (under ASan a read past a record or a text fails the test).
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "KVTCommRecords.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTMediaText.h"
#include "KVTPageKit.h"
#include "KVTRadioParser.h"

namespace {

// The list, the backgrounds of rows 0-4 (row 5's is missing), three of the
// five logos, two of the three state pictures and a label.
const char kLayout[] = R"(<Layout>
  <Ctrl id="847" class="KVTListCtrl" rect="0,0,400,300"/>
  <Ctrl id="883" class="KVTLable" rect="0,0,400,50"/>
  <Ctrl id="884" class="KVTLable" rect="0,50,400,50"/>
  <Ctrl id="885" class="KVTLable" rect="0,100,400,50"/>
  <Ctrl id="886" class="KVTLable" rect="0,150,400,50"/>
  <Ctrl id="887" class="KVTLable" rect="0,200,400,50"/>
  <Ctrl id="854" class="KVTLable" rect="500,0,50,50"/>
  <Ctrl id="852" class="KVTLable" rect="500,50,50,50"/>
  <Ctrl id="855" class="KVTLable" rect="500,100,50,50"/>
  <Ctrl id="896" class="KVTLable" rect="600,0,50,50"/>
  <Ctrl id="897" class="KVTLable" rect="600,50,50,50"/>
  <Ctrl id="900" class="KVTLable" rect="0,400,400,50"/>
</Layout>)";

// Runs each test on a freshly loaded test page whose layout is written from m_layout just before
// the load. A derived fixture can therefore change the layout in its constructor, which runs
// before SetUp. Backgrounds and Rows read the state back from the controls themselves, so the
// tests compare what the page shows and not what the functions claim.
class MediaPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CKVTPageKit::WriteFile(u"TestPage.xml", m_layout);
        page = kit.Load(u"KVTTestPage.dll");
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // page without checking it.
        ASSERT_NE(page, nullptr);
    }
    // Which of the row backgrounds 883-888 are visible: "11111-" (- missing).
    std::string Backgrounds() {
        std::string shown;
        for (UINT id = 883; id <= 888; ++id) {
            IKVTCtrlBase* ctrl = kit.Ctrl(id);
            // A missing control is told apart from a hidden one, since ShowItemBk has to skip the
            // first and change the second.
            shown += !ctrl ? '-' : Visible(ctrl) ? '1' : '0';
        }
        return shown;
    }
    int Rows() {
        // The list writes its count through the pointer in WPARAM. If it does not answer, -1
        // remains and cannot be taken for an empty list.
        int rows = -1;
        kit.Ctrl(847)->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
        return rows;
    }

    // A member and not the constant itself, so that a derived fixture can edit its own copy.
    std::string m_layout = kLayout;
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    CKVTPage* page = nullptr;
};

// The cases run in order on one page, and each expected text builds on the one before. Hiding row
// 2 gives 11011-, then -1 hides the rest; 6 and -2 are out of range and change nothing. Row 5 is
// in range but has no control in this layout, so it must be skipped without disturbing the others.
// Row 0 then comes back alone, and -1 shows all five.
TEST_F(MediaPageTest, ShowItemBkChangesOneRowEveryRowOrNothing) {
    struct Case {
        int row, show;
        const char* after;
    } cases[] = {
        {2, SW_HIDE, "11011-"}, {-1, SW_HIDE, "00000-"}, {6, SW_SHOW, "00000-"}, {-2, SW_SHOW, "00000-"},
        {5, SW_SHOW, "00000-"}, {0, SW_SHOW, "10000-"}, {-1, SW_SHOW, "11111-"},
    };
    for (const Case& c : cases) {
        kvtmedia::ShowItemBk(*page, c.row, c.show);
        EXPECT_EQ(Backgrounds(), c.after) << "row " << c.row << " show " << c.show;
    }
}

TEST_F(MediaPageTest, ClearListEmptiesTheListAndShowsTheBackgrounds) {
    KVTLISTCOLUMN column = {0, 400, 36};
    kit.Ctrl(847)->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
    CKVTListItem item;
    for (int i = 0; i < 3; ++i) kit.Ctrl(847)->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    // Hidden first, so that visible backgrounds at the end can only come from ClearList.
    kvtmedia::ShowItemBk(*page, -1, SW_HIDE);
    // Makes sure there are rows to delete; otherwise a count of 0 afterwards would prove nothing.
    ASSERT_EQ(Rows(), 3);
    kvtmedia::ClearList(*page);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Backgrounds(), "11111-");
}

TEST_F(MediaPageTest, InitDVDLogoCollectsTheLogosInOrderAndHidesThemAndTheStatePictures) {
    // The vector starts with an unrelated label, which must be dropped and not hidden: InitDVDLogo
    // empties the vector before it collects and hides.
    std::vector<IKVTCtrlBase*> logos{kit.Ctrl(900)};
    kvtmedia::InitDVDLogo(*page, logos);
    // The layout lists 854, 852, 855, so this order can only come from the function's own id list.
    // The missing 851 and 853 leave no null entries behind.
    EXPECT_EQ(logos, (std::vector<IKVTCtrlBase*>{kit.Ctrl(855), kit.Ctrl(852), kit.Ctrl(854)}));
    for (UINT id : {855u, 852u, 854u, 896u, 897u}) EXPECT_FALSE(kit.Visible(id)) << id;
    EXPECT_TRUE(kit.Visible(900));
}

TEST_F(MediaPageTest, SetKvtCtrlTextChSetsClearsOrLeavesTheText) {
    IKVTCtrlBase* label = kit.Ctrl(900);
    kvtmedia::SetKvtCtrlTextCh(label, u"Track 5");
    EXPECT_EQ(kit.Text(900), u"Track 5");
    // A null text means no change, while the empty text further down clears the label.
    kvtmedia::SetKvtCtrlTextCh(label, nullptr);
    EXPECT_EQ(kit.Text(900), u"Track 5");
    kvtmedia::SetKvtCtrlTextCh(nullptr, u"x");
    kvtmedia::SetKvtCtrlTextCh(label, u"");
    EXPECT_EQ(kit.Text(900), u"");
    // A parser text without a NUL in its first 1024 characters is cut there.
    std::unique_ptr<WCHAR[]> endless(new WCHAR[5000]);
    // No NUL anywhere in the 5000 characters, so only the length limit can end the read.
    std::fill(endless.get(), endless.get() + 5000, u'a');
    kvtmedia::SetKvtCtrlTextCh(label, endless.get());
    EXPECT_EQ(kit.Text(900), std::u16string(1024, u'a'));
}

// The same page without its list, made by cutting one element out of the layout text.
class MediaPageWithoutListTest : public MediaPageTest {
protected:
    MediaPageWithoutListTest() {
        // The base class and its m_layout are complete by now, and SetUp has not yet written the
        // file.
        size_t list = m_layout.find("  <Ctrl id=\"847\"");
        // Erases from the start of the list's line up to the start of the line of 883, which
        // removes exactly the one element.
        m_layout.erase(list, m_layout.find("  <Ctrl id=\"883\"") - list);
    }
};

TEST_F(MediaPageWithoutListTest, ClearListWithoutAListLeavesTheBackgrounds) {
    ASSERT_EQ(kit.Ctrl(847), nullptr);
    // One background is hidden as a marker: if ClearList went on without a list, it would show
    // this one again and the result would be 11111-.
    kvtmedia::ShowItemBk(*page, 1, SW_HIDE);
    kvtmedia::ClearList(*page);
    EXPECT_EQ(Backgrounds(), "10111-");
}

// A null text in a case stands for the fallback. Each of the three fields is set to 60 alone once,
// so a limit dropped from any one of them is noticed, and 59:59:59 marks the largest time that
// passes.
TEST(MediaTimeTest, CheckTheTimeFormatsTimesBelowSixtyElseGivesTheFallback) {
    struct Case {
        DVDTIME time;
        const char16_t* text;
    } cases[] = {
        {{1, 2, 3}, u"01:02:03"},   {{0, 60, 0}, nullptr},  {{59, 59, 59}, u"59:59:59"}, {{-1, 0, 0}, u"-1:00:00"},
        {{60, 0, 0}, nullptr},      {{0, 0, 60}, nullptr},  {{INT_MAX, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        // Two different fallbacks show that the text comes from the argument and is not built in.
        for (const char16_t* fallback : {u"--:--:--", u"00:00:00"}) {
            CKVTString text = kvtmedia::CheckTheTime(c.time, fallback);
            EXPECT_EQ(std::u16string(text), c.text ? c.text : fallback) << c.time.nHour << ":" << c.time.nMinute;
        }
    }
    // A second record type goes through the template, which needs nothing but the members nHour,
    // nMinute and nSecond.
    ARMTIME arm = {0, 3, 9};
    EXPECT_EQ(std::u16string(kvtmedia::CheckTheTime(arm, u"--:--:--")), u"00:03:09");
}

TEST(MediaTimeTest, SecondsAreCountedIn64BitsAndBeyondTheIntRangeAreNoTime) {
    EXPECT_EQ(kvtmedia::TimeSeconds(DVDTIME{1, 2, 3}), 3723);
    long long huge = kvtmedia::TimeSeconds(DVDTIME{INT_MAX, 59, 59});
    // 59 minutes and 59 seconds make 3540 + 59 = 3599; the cast keeps the expected value itself
    // from overflowing.
    EXPECT_EQ(huge, static_cast<long long>(INT_MAX) * 3600 + 3599);
    EXPECT_FALSE(kvtmedia::SecondsInRange(huge));
    // Hours far below zero must fail too, so the lower end of the range is tested as well as the
    // upper.
    EXPECT_FALSE(kvtmedia::SecondsInRange(kvtmedia::TimeSeconds(INT_MIN, 0, 0)));
    EXPECT_TRUE(kvtmedia::SecondsInRange(INT_MAX));
    DVDTIME back = kvtmedia::TimeOfSeconds(3723);
    EXPECT_EQ((std::vector<int>{back.nHour, back.nMinute, back.nSecond}), (std::vector<int>{1, 2, 3}));
}

// Texts of "DVD.lng" as "<n>".
const WCHAR* TextOf(int n) {
    // Static, so the returned pointer outlives the call, with a slot for each number so that a
    // second lookup does not overwrite the first. State 10 asks for two texts in one label. The
    // number must lie in 0-39.
    static std::u16string texts[40];
    texts[n] = u"<" + PlatFromUtf8(std::to_string(n)) + u">";
    return texts[n].c_str();
}

// The angle brackets show which text numbers were looked up and where they were joined. State 3
// with speed 2 gives <15>X2, but state 5 with the same speed stays <17>, since only 3 and 4 show a
// speed. State 10 in mode 5 adds source text 2, while mode 7 has no source and keeps just the
// blank. States -1 and 14 lie directly outside the table.
TEST(MediaTablesTest, PlayStateTextsFollowTheStateTable) {
    using kvtmedia::StateSeparator;
    struct Case {
        int state, speed, mode;
        StateSeparator separator;
        const char16_t* text;  // null: the label keeps its text
    } cases[] = {
        {0, 0, 1, StateSeparator::Blank, u"<12>"},   {3, 0, 1, StateSeparator::Blank, u"<15>"},
        {3, 2, 1, StateSeparator::Blank, u"<15>X2"}, {4, -3, 1, StateSeparator::None, u"<16>X-3"},
        {5, 2, 1, StateSeparator::Blank, u"<17>"},   {9, 0, 1, StateSeparator::Blank, u"<21>"},
        {10, 0, 4, StateSeparator::Blank, u"<26> <0>"}, {10, 0, 4, StateSeparator::None, u"<26><0>"},
        {10, 0, 5, StateSeparator::Blank, u"<26> <2>"}, {10, 0, 3, StateSeparator::None, u"<26><1>"},
        {10, 0, 7, StateSeparator::Blank, u"<26> "},  {11, 0, 1, StateSeparator::Blank, u"<30>"},
        {13, 0, 1, StateSeparator::Blank, u"<32>"},  {14, 0, 1, StateSeparator::Blank, nullptr},
        {-1, 0, 1, StateSeparator::Blank, nullptr},
    };
    for (const Case& c : cases) {
        // A known starting text shows whether a refused state really left the label alone.
        CKVTString text(u"before");
        bool changed = kvtmedia::DvdPlayStateText(DVDPLAYSTATE{c.state, 0, 0, c.speed}, c.mode, c.separator, TextOf, text);
        EXPECT_EQ(changed, c.text != nullptr) << "state " << c.state;
        EXPECT_EQ(std::u16string(text), c.text ? c.text : u"before") << "state " << c.state << " mode " << c.mode;
    }
}

// The values sit at the edges and in the gaps of the tables. File type 4 has no kind between 3
// (audio) and 5 (picture), and neither has 17 between 16 (folder) and 18 (video).
TEST(MediaTablesTest, MediaTypesFileTypesAndListAddressing) {
    struct TypeCase {
        int type;
        const char16_t* fixed;
        int text;
    } types[] = {{0, nullptr, -1}, {1, u"DVD", -1}, {3, u"CD", -1}, {5, u"WMA", -1}, {6, nullptr, 6},
                 {7, nullptr, 5},  {8, nullptr, 22}, {9, nullptr, 23}, {10, nullptr, -1}, {-4, nullptr, -1}};
    for (const TypeCase& c : types) {
        kvtmedia::MediaText text = kvtmedia::DvdMediaTypeText(c.type);
        // A null fixed text is replaced by a word before comparing, because a string cannot be
        // built from a null pointer.
        EXPECT_EQ(text.fixed ? std::u16string(text.fixed) : u"(none)", c.fixed ? c.fixed : u"(none)") << c.type;
        EXPECT_EQ(text.nText, c.text) << c.type;
    }
    std::pair<int, int> kinds[] = {{1, 2}, {3, 2}, {4, 0}, {5, 4}, {8, 2}, {11, 3}, {15, 2}, {16, 1},
                                   {17, 0}, {18, 3}, {22, 3}, {25, 3}, {0, 0}, {-1, 0}};
    for (auto [type, kind] : kinds) EXPECT_EQ(kvtmedia::DvdFileRowKind(type), kind) << type;
    // 13 = 2 x 6 + 1, so the entry is on page 2 in row 1, both counted from 0.
    EXPECT_EQ(kvtmedia::DvdListPage(13), 2);
    EXPECT_EQ(kvtmedia::DvdListRow(13), 1);
    EXPECT_EQ(kvtmedia::DvdListPage(-1), -1);
    // The codes are written as plain numbers, so a changed constant in the parser's header would
    // fail here.
    for (UINT code : {2u, 4u, 14u, 16u, 19u, 32u}) EXPECT_TRUE(kvtmedia::DvdCodeHasRecord(code)) << code;
    for (UINT code : {3u, 17u, 224u}) EXPECT_FALSE(kvtmedia::DvdCodeHasRecord(code)) << code;
}

// Records on the heap, their last array filled without a NUL: a read past
// the record is a heap overflow under ASan.
TEST(MediaTextTest, NamesFillingTheirArraysAreReadToTheirEndOnly) {
    // A name that fills its array has no NUL, so the array size that ArrayText deduces from the
    // type must stop it.
    auto item = std::make_unique<DVDLISTITEM>();
    std::fill(std::begin(item->szName), std::end(item->szName), u'n');
    EXPECT_EQ(kvtmedia::ArrayText(item->szName), std::u16string(DVD_NAME_CHARS, u'n'));
    auto row = std::make_unique<ARMLISTROW>();
    std::fill(std::begin(row->szName), std::end(row->szName), u'r');
    EXPECT_EQ(kvtmedia::ArrayText(row->szName).size(), size_t(ARM_NAME_CHARS));
    auto station = std::make_unique<RADIOSTATIONINFO>();
    std::fill(std::begin(station->szName), std::end(station->szName), u's');
    station->byDisplayMode = 2;
    EXPECT_EQ(kvtmedia::ArrayText(station->szName), std::u16string(RADIO_PS_CHARS, u's'));
    auto usb = std::make_unique<CARUSB_PlayInfo>();
    std::fill(std::begin(usb->szName), std::end(usb->szName), u'u');
    EXPECT_EQ(kvtmedia::ArrayText(usb->szName).size(), size_t(CARUSB_TEXT_CHARS));
    // The other case: a NUL after three characters ends the text although the array goes on.
    usb->szText1[3] = 0;
    std::fill(usb->szText1, usb->szText1 + 3, u'a');
    EXPECT_EQ(kvtmedia::ArrayText(usb->szText1), u"aaa");
}

TEST(MediaTextTest, PointerTextsStopAtTheirNulOr1024Characters) {
    EXPECT_EQ(kvtmedia::PointerText(nullptr), u"");
    EXPECT_EQ(kvtmedia::PointerText(u"Channel 7"), u"Channel 7");
    // Exactly as long as the limit, so reading even one character more would leave the allocation.
    std::unique_ptr<WCHAR[]> endless(new WCHAR[kvtmedia::kMaxPointerText]);
    std::fill(endless.get(), endless.get() + kvtmedia::kMaxPointerText, u'z');
    EXPECT_EQ(kvtmedia::PointerText(endless.get()).size(), kvtmedia::kMaxPointerText);
}

// Builds a row that carries its text inside the record. The count includes the NUL when the text
// has one and may not exceed the 8 places of szInline: "Track 1" takes 7 characters and its NUL.
// Length and capacity are set freely, so they can contradict the text.
DVDVIRTTRACKROW InlineRow(const char16_t* text, size_t count, int length, int capacity) {
    DVDVIRTTRACKROW row = {};
    std::copy(text, text + count, row.text.szInline);
    row.nLength = length;
    row.nCapacity = capacity;
    return row;
}

// Stores only the pointer, so the text must outlive the row; the literals and the test's own
// buffer do.
DVDVIRTTRACKROW PointerRow(const WCHAR* text, int length, int capacity) {
    DVDVIRTTRACKROW row = {};
    row.text.pszText = text;
    row.nLength = length;
    row.nCapacity = capacity;
    return row;
}

// Each case makes a different limit the shortest one. The eight inline characters with length 8
// are cut to min(8, 7) = 7, which gives ABCDEFG. For AB, NUL, DEFG the limit is 6, but the NUL
// stops the read after 2. By pointer, length 3 cuts the title to Tra, length 40 over "Short" ends
// at the NUL, and length 5000 falls back to 1024.
TEST(MediaTextTest, TrackRowsReadInlineOrByPointerWithinLengthAndBound) {
    // Made before the cases, because one of their rows points into it.
    std::unique_ptr<WCHAR[]> endless(new WCHAR[kvtmedia::kMaxPointerText]);
    std::fill(endless.get(), endless.get() + kvtmedia::kMaxPointerText, u'q');
    struct Case {
        const char* what;
        DVDVIRTTRACKROW row;
        std::u16string text;
    } cases[] = {
        {"inline", InlineRow(u"Track 1", 8, 7, 7), u"Track 1"},
        {"inline, length 3 over a longer text", InlineRow(u"Track 1", 8, 3, 7), u"Tra"},
        {"inline, eight characters without a NUL", InlineRow(u"ABCDEFGH", 8, 8, 7), u"ABCDEFG"},
        {"inline, a NUL before the length", InlineRow(u"AB\0DEFG", 8, 6, 7), u"AB"},
        {"inline, negative length", InlineRow(u"Track 1", 8, -1, 7), u""},
        {"pointer", PointerRow(u"Track 12: Overture", 18, 31), u"Track 12: Overture"},
        {"pointer, length 3 over a longer text", PointerRow(u"Track 12: Overture", 3, 31), u"Tra"},
        {"pointer, a NUL before the length", PointerRow(u"Short", 40, 47), u"Short"},
        {"null pointer", PointerRow(nullptr, 10, 15), u""},
        {"pointer, negative length", PointerRow(u"Track", -5, 15), u""},
        {"pointer, length beyond the bound", PointerRow(endless.get(), 5000, 5000),
         std::u16string(kvtmedia::kMaxPointerText, u'q')},
    };
    for (const Case& c : cases) EXPECT_EQ(kvtmedia::TrackRowText(c.row), c.text) << c.what;
}

TEST(MediaTextTest, RowAndNumberCountsNeverReachBeyondTheRecord) {
    auto page = std::make_unique<ARMLISTPAGE>();
    // Full names without a NUL, so the characters read later show exactly how many rows were
    // visited.
    for (ARMLISTROW& row : page->rows) std::fill(std::begin(row.szName), std::end(row.szName), u'r');
    // A count of 7 is one past the last row. The two extremes of int check that limiting the count
    // does not itself go wrong.
    std::pair<int, int> counts[] = {{7, 6}, {-1, 0}, {3, 3}, {INT_MAX, 6}, {INT_MIN, 0}};
    for (auto [count, rows] : counts) {
        page->nCount = count;
        int n = kvtmedia::ArmListRowCount(*page);
        EXPECT_EQ(n, rows) << count;
        size_t read = 0;
        for (int i = 0; i < n; ++i) read += kvtmedia::ArrayText(page->rows[i].szName).size();
        // A count of 7 reads 6 full names and a negative one reads none.
        EXPECT_EQ(read, size_t(rows) * ARM_NAME_CHARS);
    }
    auto menu = std::make_unique<IPODMENU>();
    // Each number is 1, so the sum below equals how many were read.
    std::fill(std::begin(menu->nTexts), std::end(menu->nTexts), 1);
    std::pair<int, int> menus[] = {{1000, IPOD_MENU_TEXTS}, {-1, 0}, {5, 5}};
    for (auto [count, numbers] : menus) {
        menu->nCount = count;
        int n = kvtmedia::IpodMenuCount(*menu), sum = 0;
        // The loop trusts n alone, as a page would; an unlimited 1000 would run past the array.
        for (int i = 0; i < n; ++i) sum += menu->nTexts[i];
        EXPECT_EQ(sum, numbers) << count;
    }
}

}  // namespace
