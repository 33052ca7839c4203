// The factory settings page (sub page 5): the locked and unlocked views and
// the toggle pages, the toggles' places, records, keys and states, their
// captions, and the page without the factory parser or its second interface.
#include <climits>
#include <string>
#include <vector>

#include "FSetPage.h"
#include "KVTFSettingDouble.h"
#include "KVTScreen.h"
#include "SettingTestKit.h"

namespace {

// The ids run on from the first toggle's, so the index counts from 0 while the name counts from 1:
// Toggle(0) is IDC_SETTING_FACTORYTOGGLE1 itself and Toggle(31) lies 31 above it.
UINT Toggle(int i) { return IDC_SETTING_FACTORYTOGGLE1 + static_cast<UINT>(i); }
// The toggle indexes nFirst to nEnd - 1.
std::vector<int> Indexes(int nFirst, int nEnd) {
    std::vector<int> indexes;
    for (int i = nFirst; i < nEnd; ++i) indexes.push_back(i);
    return indexes;
}

// A test sets up the table before Open(), because the page reads its captions, keys and states as
// it is made. Later changes reach the page through the double's Send calls, or when the page reads
// the states again after a toggle's release.
class FSetTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // The double has to be registered before the plug-in is loaded, so that the page finds it
        // in place of a factory parser. The table stays shared with it: a test can change a state
        // while the page is open.
        table = CKVTFSettingDouble::Register();
    }
    void Open() {
        ASSERT_NE(Load(u"SystemSetupView.dll", 5), nullptr);
        ASSERT_NE(Factory(), nullptr);
    }
    CKVTFSettingDouble* Factory() { return kit.Parser<CKVTFSettingDouble>(); }
    void Unlock(int nUnlocked) { Factory()->SendUnlock(nUnlocked); }
    // A button's state as the host routes it.
    void Release(UINT uCtrlID) { Press(uCtrlID, BTNSTATE_RELEASED); }
    // The toggles shown, by index.
    static std::vector<int> ShownToggles() {
        // Goes over the toggles of both pages, so one left showing from the other page spoils the
        // comparison.
        std::vector<int> shown;
        for (int i = 0; i < FSETTING_TOGGLES; ++i)
            if (Visible(Shown(Toggle(i)))) shown.push_back(i);
        return shown;
    }
    static bool Locked() {
        // Both halves count: the text and the button show, and nothing of the unlocked view does.
        // A view changed only in part is not taken for locked.
        return Visible(Shown(IDC_SETTING_FACTORYLOCKTEXT)) && Visible(Shown(IDC_SETTING_FACTORYUNLOCK)) &&
               !Visible(Shown(IDC_SETTING_FACTORYFRAME)) && !Visible(Shown(IDC_SETTING_FACTORYPAGE1)) &&
               !Visible(Shown(IDC_SETTING_FACTORYPAGE2)) && ShownToggles().empty();
    }
    // Which page button may be pressed: "1", "2", or "" when neither shows.
    static std::string PageButtons() {
        // One hidden button is enough for "". Two shown but disabled buttons give "" as well. The
        // button of the page in view is the disabled one, so "2" stands for page 0.
        if (!Visible(Shown(IDC_SETTING_FACTORYPAGE1)) || !Visible(Shown(IDC_SETTING_FACTORYPAGE2))) return "";
        return std::string(Enabled(Shown(IDC_SETTING_FACTORYPAGE1)) ? "1" : "") +
               (Enabled(Shown(IDC_SETTING_FACTORYPAGE2)) ? "2" : "");
    }
    static std::vector<int> Marks() {
        std::vector<int> marks;
        for (int i = 0; i < FSETTING_TOGGLES; ++i) {
            // The toggle writes its mark through the pointer. A toggle that does not exist leaves
            // -1, which matches neither 0 nor 1 in a comparison.
            int nMark = -1;
            if (IKVTCtrlBase* pToggle = Shown(Toggle(i))) pToggle->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nMark), 0);
            marks.push_back(nMark);
        }
        return marks;
    }
    static std::u16string Text(UINT uCtrlID) { return CKVTPageKit::TextOf(Shown(uCtrlID)); }
    // A table of n toggles, toggle i with key 100 + i and caption "T<i>".
    void FillTable(int n) {
        // Appends, so on an empty table the position equals the index: entry 19 has key 119 and
        // caption "T19".
        for (int i = 0; i < n; ++i)
            table->buttons.push_back(table->Button(i, 100 + i, 255, 255, 255, u"T" + PlatFormat(u"%d", i)));
    }

    std::shared_ptr<CKVTFSettingDouble::Table> table;
};

// ---- The views

TEST_F(FSetTest, BuiltLockedAndUnlockedOnlyByTheParser) {
    // More than one page of 16 and less than two: page 0 shows toggles 0 to 15, page 1 only 16 to
    // 19.
    table->count = 20;
    Open();
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_FACTORY)));

    Unlock(1);
    EXPECT_EQ(ShownToggles(), Indexes(0, 16));
    EXPECT_EQ(PageButtons(), "2") << "page 0: its own button disabled";
    EXPECT_TRUE(Visible(Shown(IDC_SETTING_FACTORYFRAME)));
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_FACTORYLOCKTEXT)));
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_FACTORYUNLOCK)));

    Release(IDC_SETTING_FACTORYPAGE2);
    EXPECT_EQ(ShownToggles(), Indexes(16, 20));
    EXPECT_EQ(PageButtons(), "1");
    // Sent while the second page is in view, to show that a repeated unlock does not go back to
    // page 0, as a new count does.
    Unlock(1);
    EXPECT_EQ(ShownToggles(), Indexes(16, 20)) << "unlocked again changes nothing";
    Release(IDC_SETTING_FACTORYPAGE1);
    EXPECT_EQ(ShownToggles(), Indexes(0, 16));
    EXPECT_EQ(PageButtons(), "2");

    Unlock(0);
    EXPECT_TRUE(Locked());
}

struct CountCase {
    const char* name;
    int32_t count;
    std::vector<int> shown;  // unlocked, page 0
    std::string pageButtons;
};

class FSetCountTest : public FSetTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FSetCountTest, TheCountInUseDecidesTheTogglesAndPageButtons) {
    const CountCase& c = GetParam();
    Open();
    Factory()->SendCount(c.count);
    EXPECT_TRUE(Locked()) << "a count while locked is only stored";
    Unlock(1);
    EXPECT_EQ(ShownToggles(), c.shown);
    EXPECT_EQ(PageButtons(), c.pageButtons);

    Release(IDC_SETTING_FACTORYPAGE2);
    // The new count has to differ from the one in use, hence 4 for the case of 3. Both fit on one
    // page, so the page buttons go. With 32 the second page was in view just before, and the
    // toggles shown must start at 0 again.
    Factory()->SendCount(c.count == 3 ? 4 : 3);  // a new count while unlocked: page 0 again
    EXPECT_EQ(ShownToggles(), Indexes(0, c.count == 3 ? 4 : 3));
    EXPECT_EQ(PageButtons(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FSetCountTest,
    ::testing::Values(CountCase{"Sixteen", 16, Indexes(0, 16), ""}, CountCase{"Three", 3, Indexes(0, 3), ""},
                      CountCase{"ThirtyTwo", 32, Indexes(0, 16), "2"}, CountCase{"None", 0, {}, ""},
                      CountCase{"Negative", -5, {}, ""}, CountCase{"Huge", INT_MAX, Indexes(0, 16), "2"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(FSetTest, TogglesLieInTwoColumnsOfEightRowsAndShareTheirPlacesAcrossPages) {
    Open();
    // Even indexes stand left, odd ones right, and rows are 40 apart. Toggle 5 is in row 2 on the
    // right: x = 207 + 215 = 422, y = 70 + 2 * 40 = 150. Toggle 31 takes place 31 - 16 = 15, row
    // 7: y = 70 + 280 = 350.
    EXPECT_EQ(BoxOf(Shown(Toggle(0))), (Box{207, 70, 215, 30}));
    EXPECT_EQ(BoxOf(Shown(Toggle(5))), (Box{422, 150, 215, 30}));
    EXPECT_EQ(BoxOf(Shown(Toggle(21))), BoxOf(Shown(Toggle(5))));
    EXPECT_EQ(BoxOf(Shown(Toggle(31))), (Box{422, 350, 215, 30}));
}

// ---- Records, keys and states

TEST_F(FSetTest, AToggleRecordGivesItsCaptionColourAndKey) {
    Open();
    Unlock(1);
    Factory()->SendButton(table->Button(3, 40, 255, 0, 0, u"Mute"));
    EXPECT_EQ(Text(Toggle(3)), u"Mute");
    kit.Host().Pump();
    CKVTScreen screen(kit.Host());
    ASSERT_TRUE(screen.Read());
    const Box box = BoxOf(Shown(Toggle(3)));
    // The toggle's leftmost 30 pixels are left out, so red there would not count as the caption.
    // Toggle 3 lies at 422, 110, and the search covers 185 pixels from x = 452.
    EXPECT_TRUE(screen.InkIn(box.x + 30, box.y, box.w - 30, box.h, RGB(255, 0, 0))) << "the caption in red";

    Press(Toggle(3));
    EXPECT_EQ(Factory()->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {40}}}));
    EXPECT_TRUE(kit.KeyCalls().empty()) << "a parser key, not the host's";

    // One index just past each end of 0 to 31. Every caption is looked at afterwards, so a record
    // landing on a wrong toggle would be noticed too.
    Factory()->SendButton(table->Button(32, 41, 0, 255, 0, u"Out"));
    Factory()->SendButton(table->Button(-1, 41, 0, 255, 0, u"Out"));
    for (int i = 0; i < FSETTING_TOGGLES; ++i) EXPECT_NE(Text(Toggle(i)), u"Out") << "an index of 32 or more is ignored";
}

TEST_F(FSetTest, AToggleReleaseSendsItsKeyThenEveryMarkFollowsTheParser) {
    FillTable(32);
    table->buttons[5].nKey = 0;  // a toggle without a key
    table->states[7] = 1;
    Open();
    Unlock(1);
    EXPECT_EQ(Marks()[7], 1) << "the states read as the page is made";

    // No event goes with this change, so the page can learn of it only by reading the states
    // itself.
    table->states[9] = 1;  // the parser changed a state meanwhile
    // Drops the calls made while opening and unlocking. The list of names below is compared whole
    // and in order.
    Factory()->ClearCalls();
    Press(Toggle(4));
    Release(Toggle(4));
    std::vector<std::string> names;
    for (const ParserCall& call : Factory()->Calls()) names.push_back(call.name);
    // The read has to follow the key: made earlier, it would miss what the key changed, and toggle
    // 4 would keep its old mark.
    EXPECT_EQ(names, (std::vector<std::string>{"OnKeyDown", "OnKeyUp", "ReadData"}));
    EXPECT_EQ(Factory()->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {104}}}));
    // 128 bytes are 32 states of 4 bytes each: one read brings all the marks, not just the
    // released toggle's.
    EXPECT_EQ(Factory()->Calls("ReadData"), (std::vector<ParserCall>{{"ReadData", {FSETTINGDATA_TOGGLES, 128}}}));
    std::vector<int> expected(FSETTING_TOGGLES, 0);
    expected[4] = expected[7] = expected[9] = 1;
    EXPECT_EQ(Marks(), expected);

    table->states[9] = 0;
    Factory()->ClearCalls();
    Press(Toggle(5));
    Release(Toggle(5));
    names.clear();
    for (const ParserCall& call : Factory()->Calls()) names.push_back(call.name);
    // Toggle 5 stays unmarked although it was pressed: a mark comes from the parser's state, not
    // from the touch. The read also clears toggle 9.
    EXPECT_EQ(names, std::vector<std::string>{"ReadData"}) << "no key, still refreshed";
    expected[9] = 0;
    EXPECT_EQ(Marks(), expected);

    Factory()->SendStates();  // code 1: every mark as the parser says
    EXPECT_EQ(Marks(), expected);
}

TEST_F(FSetTest, TheLockedViewsButtonIsASettingsParserKey) {
    Open();
    Press(IDC_SETTING_FACTORYUNLOCK);
    ASSERT_NE(SubPageSetting(), nullptr);
    // Two parsers serve this page. The unlock key goes to the settings parser, and the view
    // changes only when the factory parser reports the unlocking.
    EXPECT_EQ(SubPageSetting()->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {SETTING_FACTORY_UNLOCK_KEY}}}));
    EXPECT_TRUE(Factory()->Calls("OnKeyDown").empty());
    EXPECT_FALSE(Text(IDC_SETTING_FACTORYUNLOCK).empty());
    EXPECT_FALSE(Text(IDC_SETTING_FACTORYLOCKTEXT).empty());
}

// ---- Captions

struct CaptionCase {
    const char* name;
    // The capacity decides where the text is: up to FSETTING_INPLACE_CHARS in the record itself,
    // above that behind the pointer. The length says how many characters to take.
    int32_t length, capacity;
    std::u16string inPlace;   // the characters in place (up to 8, no NUL after the 8th)
    const WCHAR* pointed;     // the pointer form's text
    std::u16string expected;
};

class FSetCaptionTest : public FSetTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(FSetCaptionTest, ACaptionIsReadWithinItsRecord) {
    const CaptionCase& c = GetParam();
    // Zeroed first, because the copy below adds no NUL: a shorter text is ended by the zeros,
    // while eight characters fill the place and leave no end mark.
    FSETTINGBUTTON button = {};
    button.nIndex = 2;
    button.nCaptionLength = c.length;
    button.nCaptionCapacity = c.capacity;
    if (c.capacity <= FSETTING_INPLACE_CHARS) std::copy(c.inPlace.begin(), c.inPlace.end(), button.szCaption);
    else button.pszCaption = c.pointed;

    // Three entries, so that the table reaches toggle 2.
    table->buttons = std::vector<FSETTINGBUTTON>(3, button);
    Open();
    EXPECT_EQ(Text(Toggle(2)), c.expected) << "from the button table";
    // The same record by the other way in, as an event to the open page, must give the same
    // caption.
    Factory()->SendButton(button);
    EXPECT_EQ(Text(Toggle(2)), c.expected) << "from a record";
}

// Length and capacity both limit the text. Length 4 cuts "Loudness" to "Loud"; length 9 with
// capacity 7 takes seven of the eight characters, "ABCDEFG". A null pointer or a negative length
// gives an empty caption.
INSTANTIATE_TEST_SUITE_P(
    Forms, FSetCaptionTest,
    ::testing::Values(CaptionCase{"InPlace", 4, 7, u"Mute", nullptr, u"Mute"},
                      CaptionCase{"Pointer", 8, 15, u"", u"Loudness", u"Loudness"},
                      CaptionCase{"PointerCutToItsLength", 4, 15, u"", u"Loudness", u"Loud"},
                      CaptionCase{"InPlaceClaimingNine", 9, 7, u"ABCDEFGH", nullptr, u"ABCDEFG"},
                      CaptionCase{"NullPointer", 8, 15, u"", nullptr, u""},
                      CaptionCase{"NegativeLength", -1, 15, u"", u"Loudness", u""}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST_F(FSetTest, AShortTableLeavesTheTogglesBeyondItWithoutKeyAndCaption) {
    FillTable(20);
    Open();
    Unlock(1);
    EXPECT_EQ(Text(Toggle(19)), u"T19");
    for (int i = 20; i < FSETTING_TOGGLES; ++i) EXPECT_EQ(Text(Toggle(i)), u"") << i;
    Release(IDC_SETTING_FACTORYPAGE2);
    Factory()->ClearCalls();
    // Toggle 20 is the first one past the table's 20 entries, and it belongs to the second page.
    Press(Toggle(20));
    EXPECT_TRUE(Factory()->Calls("OnKeyDown").empty());
}

TEST_F(FSetTest, ANullTableLeavesEveryToggleWithoutKeyAndCaption) {
    FillTable(32);
    // The table is filled all the same, so the empty captions come from the null table and not
    // from a lack of entries.
    table->bNullTable = true;
    Open();
    for (int i = 0; i < FSETTING_TOGGLES; ++i) EXPECT_EQ(Text(Toggle(i)), u"") << i;
}

TEST_F(FSetTest, WithoutTheSecondInterfaceEveryStateReadsOffAndAllTogglesCount) {
    // Values that would be seen if the page still got them: every mark set and only three toggles
    // shown. Instead the marks read 0 and all 32 toggles count, which gives a full page 0 and a
    // second page.
    std::fill(std::begin(table->states), std::end(table->states), 1);
    table->count = 3;
    table->bWithoutEx = true;
    Open();
    EXPECT_EQ(Marks(), std::vector<int>(FSETTING_TOGGLES, 0));
    Unlock(1);
    EXPECT_EQ(ShownToggles(), Indexes(0, 16));
    EXPECT_EQ(PageButtons(), "2");
    Release(Toggle(0));
    EXPECT_EQ(Marks(), std::vector<int>(FSETTING_TOGGLES, 0));
}

TEST_F(FSetTest, WithoutTheFactoryParserThePageHasNoControls) {
    // Takes back what SetUp registered, and must come before the load. Open() cannot be used here,
    // since it insists on a factory parser.
    kvtparsers::UnregisterParserDouble(CLSID_KVTFSetting);
    ASSERT_NE(Load(u"SystemSetupView.dll", 5), nullptr);
    EXPECT_EQ(Shown(IDC_SETTING_FACTORYUNLOCK), nullptr);
    EXPECT_EQ(Shown(Toggle(0)), nullptr);
    EXPECT_NE(Shown(IDC_SETMENU_FACTORY), nullptr) << "the menu stays";
}

// ---- Bad input

TEST_F(FSetTest, NullRecordsAndHugeValuesAreSafe) {
    FillTable(32);
    Open();
    Unlock(1);
    const std::vector<int> marks = Marks();
    // The unlock code is not in this list, because there 0 is a proper value: it locks the page.
    for (UINT uCode : {WPARAM_FSETTING_TOGGLES, WPARAM_FSETTING_TABCOUNT, WPARAM_FSETTING_BUTTON})
        Factory()->SendEvent(WM_KVTFSETTINGINFO, uCode, 0);
    EXPECT_EQ(Marks(), marks);
    EXPECT_EQ(ShownToggles(), Indexes(0, 16));
    Factory()->SendButton(table->Button(INT_MAX, 1, 0, 0, 0, u"Huge"));
    Factory()->SendButton(table->Button(INT_MIN, 1, 0, 0, 0, u"Huge"));
    Factory()->SendEvent(WM_KVTFSETTINGINFO, 99, 0);
    Factory()->SendUnlock(0);  // code 4's null is the locked view
    EXPECT_TRUE(Locked());
    // Messages of other families are not the page's.
    root->WindowProc(WM_KVTSETTINGINFO, WPARAM_FSETTING_UNLOCK, 1);
    // The page was locked first for this: the same code and value under its own message would have
    // unlocked it.
    EXPECT_TRUE(Locked());
}

}  // namespace
