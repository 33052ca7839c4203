// The call log page: rows into the three call lists, the shown list and its
// slider, the load watch, the call states, dialling and adding to the speed
// dial with its tip box, and the controls the layout and the code make.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "BtListTestRows.h"
#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"
#include "KVTListItem.h"

namespace {

enum : UINT {
    kDial = 5190,
    kShowList5 = 5191,
    kShowList3 = 5192,
    kShowList4 = 5193,
    kList5 = 5194,
    kList3 = 5195,
    kList4 = 5196,
    kLoadKey = 5241,
    kScrollUp = 5245,
    kScrollDown = 5247,
    kSlider = 5246,
    kAnimFrames = 5248,
    kAnimFirst = 5347,
    kSidePanel = 5349,
    kAdd = 5372,
    kTip = 5373,
};
const UINT kListButtons[] = {kShowList3, kShowList4, kShowList5, kAdd};

}  // namespace

class CallLogTest : public HandsFreeSubPageTest {
protected:
    CallLogTest()
        : HandsFreeSubPageTest(6, u"CallLogPage.xml") {}
    std::vector<std::u16string> Rows(UINT list) const { return Cells(Ctrl(list)); }
    std::vector<bool> ShownLists() const { return {Shown(kList3), Shown(kList4), Shown(kList5)}; }
    int SliderMaximum() const {
        int low = 0, high = 0;
        Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        return high;
    }
    // Ends a load and lets the load watch give the controls back.
    void EndLoad() {
        Send(WPARAM_BT_LISTEND, 0);
        m_kit.Advance(2000);
    }
};

// Shown, the page asks for the levels and the state, then names itself and
// asks for the module type; its tab is the current one and its lists hidden.
TEST_F(CallLogTest, AsksForItsDataWithItsListsHidden) {
    std::vector<std::string> calls;
    for (const ParserCall& c : ParserOf(m_page)->Calls())
        if (c.name == "RequestInfo" || c.name == "SetCurSubPage") calls.push_back(c.name + " " + std::to_string(c.args[0]));
    // The first three come from InitPage and CreateCtrls.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"RequestInfo 48", "RequestInfo 2", "SetCurSubPage 6", "RequestInfo 32"}));
    EXPECT_FALSE(Enabled(m_page->GetCtrl(handsfree::kTabCallLog)));
    for (UINT id : {kList3, kList4, kList5, kTip, kSidePanel, kAnimFrames}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_FALSE(Enabled(Ctrl(kSlider)));
}

// Rows by index, as a table: within the rows both columns are overwritten
// (the name even when empty), past them a row is appended whatever the
// index, index 0 changes nothing; a kind other than 4 adds nothing.
struct CallRowCase {
    const char* what;
    std::vector<BtListItem> rows;
    std::vector<std::u16string> list3;
};
class CallLogRowTest : public CallLogTest, public ::testing::WithParamInterface<CallRowCase> {};

TEST_P(CallLogRowTest, RowsAreEnteredByIndex) {
    for (const BtListItem& row : GetParam().rows) Send(row);
    EXPECT_EQ(Rows(kList3), GetParam().list3);
    EXPECT_TRUE(Shown(kList3));
    EXPECT_TRUE(Enabled(Ctrl(kSlider)));
    // Every row starts loading; the animation lies over the list only while
    // it is empty.
    EXPECT_EQ(Shown(kAnimFrames), GetParam().list3.empty());
    for (UINT id : kListButtons) EXPECT_FALSE(Enabled(Ctrl(id))) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CallLogRowTest,
    ::testing::Values(
        CallRowCase{"the name is the key", {Row(3, 1, u"Ann", u"111")}, {u"Ann|111"}},
        CallRowCase{"an empty name: the number is the key", {Row(3, 1, u"", u"555")}, {u"555|555"}},
        CallRowCase{"an index within overwrites both columns, the empty name too",
                {Row(3, 1, u"Ann", u"1"), Row(3, 2, u"Bob", u"2"), Row(3, 1, u"", u"3")}, {u"|3", u"Bob|2"}},
        CallRowCase{"a larger index appends", {Row(3, 1, u"Ann", u"1"), Row(3, 9, u"Cy", u"9")}, {u"Ann|1", u"Cy|9"}},
        CallRowCase{"index 0 changes nothing", {Row(3, 1, u"Ann", u"1"), Row(3, 0, u"Bob", u"2")}, {u"Ann|1"}},
        CallRowCase{"a kind other than 4 adds nothing", {Row(3, 1, u"Ann", u"1", 2)}, {}}));

// A row of another list switches the shown list and the slider; a later row
// of the current list shows it again without hiding the others or binding
// the slider anew; the list buttons switch without changing the current
// list.
TEST_F(CallLogTest, RowsAndButtonsSwitchTheShownList) {
    for (unsigned i = 1; i <= 20; ++i) Send(Row(4, i, u"Ann", u"1"));
    EXPECT_TRUE(Shown(kList4));
    const int list4Range = SliderMaximum();
    ASSERT_GT(list4Range, 0);
    Send(Row(5, 1, u"Cy", u"3"));
    EXPECT_EQ(ShownLists(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(SliderMaximum(), 0);  // one row: nothing to scroll

    // The button shows list 4 with the slider bound to it; list 5 stays the
    // current list, so its next row shows it beside list 4.
    Command(kShowList4);
    EXPECT_EQ(ShownLists(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(SliderMaximum(), list4Range);
    Send(Row(5, 2, u"Dee", u"4"));
    EXPECT_EQ(ShownLists(), (std::vector<bool>{false, true, true}));
    Command(kShowList3);
    EXPECT_EQ(ShownLists(), (std::vector<bool>{true, false, false}));
    Command(kShowList5);
    EXPECT_EQ(ShownLists(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Rows(kList5), (std::vector<std::u16string>{u"Cy|3", u"Dee|4"}));

    // Other list ids and a null row take no list, but start loading.
    EndLoad();
    Send(Row(6, 1, u"Eve", u"5"));
    Send(WPARAM_BT_LISTITEM, 0);
    EXPECT_EQ(ShownLists(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(Enabled(Ctrl(kShowList3)));  // loading
    EXPECT_FALSE(Shown(kAnimFrames));         // beside the rows in sight, not over them
}

// The slider made as a button of the test control library, which records
// the lists it is bound to.
class CallLogSliderTest : public CallLogTest {
protected:
    void BeforeLoad() override {
        std::ifstream in(CKVTPageKit::HostPathOf(u"CallLogPage.xml"));
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        const std::string slider = "id=\"5246\" class=\"KVTSlider\"";
        const size_t at = xml.find(slider);
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, slider.size(), "id=\"5246\" class=\"KVTButton\"");
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"CallLogPage.xml", xml));
    }
    // The slider's bindings, as the lists bound in turn (3, 4, 5; 0 another).
    std::vector<int> Bindings() const {
        std::vector<int> lists;
        for (const std::string& call : RecordOf(m_page, kSlider)->calls)
            for (auto [list, id] : {std::pair{3, kList3}, {4, kList4}, {5, kList5}})
                if (call.find(" " + std::to_string(reinterpret_cast<uintptr_t>(Ctrl(id))) + " ") != std::string::npos)
                    lists.push_back(list);
        return lists;
    }
};

// A row of a new current list binds the slider to it; a later row of the
// current list does not bind it again, even while another list is shown;
// the buttons bind the list they show.
TEST_F(CallLogSliderTest, TheSliderFollowsTheShownList) {
    Send(Row(4, 1, u"Ann", u"1"));
    Send(Row(4, 2, u"Bob", u"2"));
    Send(Row(5, 1, u"Cy", u"3"));
    Command(kShowList3);
    Send(Row(5, 2, u"Dee", u"4"));
    EXPECT_EQ(ShownLists(), (std::vector<bool>{true, false, true}));
    Command(kShowList4);
    EXPECT_EQ(Bindings(), (std::vector<int>{4, 5, 3, 4}));
    EXPECT_TRUE(Enabled(Ctrl(kSlider)));
}

// Loading: a row or code 36 disables the list buttons and shows the
// animations (the tab bar stays); codes 25 and 36 with 0 end it, as does
// the connection dropping (state 0), and the controls come back on the
// second load-watch tick. A load that never ends keeps the page disabled.
TEST_F(CallLogTest, TheLoadWatchGivesTheControlsBackAfterTheLoad) {
    for (UINT end : {WPARAM_BT_LISTEND, WPARAM_BT_LISTLOADSTART, WPARAM_BT_STATE}) {
        SCOPED_TRACE(end);
        Send(WPARAM_BT_LISTLOADSTART, 1);
        EXPECT_TRUE(Shown(kAnimFrames));
        EXPECT_TRUE(Shown(kAnimFirst));
        EXPECT_EQ(RecordOf(m_page, kLoadKey)->images, (std::vector<int>{131, 130, 131, 132}));
        m_kit.Advance(5000);
        EXPECT_TRUE(Shown(kAnimFrames));
        Send(end, 0);
        m_kit.Advance(1000);
        EXPECT_TRUE(Shown(kAnimFrames));  // the first tick after the end
        m_kit.Advance(1000);
        EXPECT_FALSE(Shown(kAnimFrames));
        EXPECT_FALSE(Shown(kSidePanel));
        for (UINT id : kListButtons) EXPECT_TRUE(Enabled(Ctrl(id))) << id;
        EXPECT_EQ(RecordOf(m_page, kLoadKey)->images, (std::vector<int>{135, 134, 135, 136}));
    }
    Send(Row(3, 1, u"Ann", u"1"));
    m_kit.Advance(60000);  // no time-out
    EXPECT_EQ(RecordOf(m_page, kLoadKey)->images, (std::vector<int>{131, 130, 131, 132}));
    EXPECT_FALSE(Shown(kAnimFrames));  // the list has a row: the load key tells the load
    EXPECT_FALSE(Enabled(Ctrl(kShowList3)));
}

// The same value twice changes nothing: repeated rows load the parser-key
// button's images once. Module type 4 also disables the dial and
// parser-key buttons, and keeps the parser-key button's normal images.
TEST_F(CallLogTest, RepeatedRowsLoadTheImagesOnceAndModuleFourDisablesDial) {
    const TestCtrlRecord* key = RecordOf(m_page, kLoadKey);
    ASSERT_NE(key, nullptr);
    auto loads = [&] {
        return std::count_if(key->calls.begin(), key->calls.end(),
                             [](const std::string& c) { return c.rfind("LoadImage", 0) == 0; });
    };
    const long before = loads();
    for (unsigned i = 1; i <= 3; ++i) Send(Row(3, i, u"Ann", u"1"));
    EXPECT_EQ(loads(), before + 1);
    EndLoad();

    Send(WPARAM_BT_MODULETYPE, 4);
    Send(WPARAM_BT_LISTLOADSTART, 1);
    EXPECT_FALSE(Enabled(Ctrl(kDial)));
    EXPECT_FALSE(Enabled(Ctrl(kLoadKey)));
    EXPECT_EQ(key->images, (std::vector<int>{135, 134, 135, 136}));
    EndLoad();
    EXPECT_TRUE(Enabled(Ctrl(kDial)));
    EXPECT_TRUE(Enabled(Ctrl(kLoadKey)));
}

// States 2 to 5 keep the three lists, the others clear them; the in-call
// flag follows 0 to 5 only (a host key is dropped while it is set); code 27
// clears one list by its id.
TEST_F(CallLogTest, CallStatesClearTheListsAndSetTheInCallFlag) {
    struct Case {
        int state;
        bool keep;
        bool inCall;  // after a call was set up (state 3) first
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true},
                          {4, true, true},   {5, true, true},   {6, false, true}, {-1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (int list : {3, 4, 5}) Send(Row(list, 1, u"Ann", u"1"));
        Send(WPARAM_BT_STATE, 3);
        Send(WPARAM_BT_STATE, c.state);
        for (UINT list : {kList3, kList4, kList5}) EXPECT_EQ(Rows(list).size(), c.keep ? 1u : 0u) << list;
        m_kit.Host().Comm().ClearCalls();
        Press(handsfree::kTabDial, BTNSTATE_PRESSED);
        EXPECT_EQ(m_kit.KeyCalls().empty(), c.inCall);
        Send(WPARAM_BT_STATE, 0);
    }
    for (int list : {3, 4, 5}) Send(Row(list, 1, u"Ann", u"1"));
    for (int id : {7, 0, 4}) Send(WPARAM_BT_CLEARLIST, id);
    EXPECT_EQ((std::vector<size_t>{Rows(kList3).size(), Rows(kList4).size(), Rows(kList5).size()}),
              (std::vector<size_t>{1, 0, 1}));
}

// Dialling takes list 3 or 4 when shown, else list 5 whether shown or not;
// without a selected row nothing is sent. Adding takes the first shown list
// only, so with none shown it does nothing.
TEST_F(CallLogTest, DialAndAddTakeTheShownList) {
    Send(Row(5, 1, u"Ann", u"555"));
    Send(Row(4, 1, u"Bob", u"444"));
    Command(kShowList4);
    Press(kDial, BTNSTATE_PRESSED);
    EXPECT_TRUE(Commands().empty());  // no row selected

    Select(kList4, 0);
    Select(kList5, 0);
    Press(kDial, BTNSTATE_PRESSED);
    Press(kDial, BTNSTATE_RELEASED);
    Ctrl(kList4)->ShowWindow(SW_HIDE);
    Press(kDial, BTNSTATE_PRESSED);
    Command(kAdd);  // no list shown
    std::vector<ParserCall> sent = Commands();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::u16string> numbers;
    for (const ParserCall& call : sent) {
        EXPECT_EQ(call.args, (std::vector<long long>{1, 0, 6}));
        numbers.emplace_back(reinterpret_cast<const char16_t*>(call.records.at(0).data()));
    }
    EXPECT_EQ(numbers, (std::vector<std::u16string>{u"444", u"555"}));

    Command(kShowList4);
    Command(kAdd);
    sent = Commands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].args, (std::vector<long long>{WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, 0}));
    SPEEDDIALENTRY entry;
    ASSERT_EQ(sent[2].records.at(0).size(), sizeof(entry));
    std::copy(sent[2].records[0].begin(), sent[2].records[0].end(), reinterpret_cast<BYTE*>(&entry));
    EXPECT_EQ(std::u16string(entry.szName), u"Bob");
    EXPECT_EQ(std::u16string(entry.szNumber), u"444");
}

// With two lists in sight, dialling takes the first of lists 3, 4 and 5.
TEST_F(CallLogTest, DialTakesTheFirstOfTwoShownLists) {
    Send(Row(3, 1, u"Cid", u"333"));
    Send(Row(4, 1, u"Bob", u"444"));
    Send(Row(5, 1, u"Ann", u"555"));
    for (UINT list : {kList3, kList4, kList5}) Select(list, 0);
    const struct {
        UINT first, second;
        std::u16string number;
    } cases[] = {{kList3, kList4, u"333"}, {kList4, kList5, u"444"}, {kList3, kList5, u"333"}};
    for (const auto& c : cases) {
        for (UINT list : {kList3, kList4, kList5}) Ctrl(list)->ShowWindow(list == c.first || list == c.second);
        ParserOf(m_page)->ClearCalls();
        Press(kDial, BTNSTATE_PRESSED);
        const std::vector<ParserCall> sent = Commands();
        ASSERT_EQ(sent.size(), 1u) << c.first << " and " << c.second;
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(sent[0].records.at(0).data())), c.number)
            << c.first << " and " << c.second;
    }
}

// Texts that fill the row's fields without a terminator are read within
// them and reach the speed-dial entry whole and terminated.
TEST_F(CallLogTest, UnterminatedTextsAreReadWithinTheirFields) {
    BtListItem row = Row(3, 1, u"", u"");
    std::fill(std::begin(row.m_szNumber), std::end(row.m_szNumber), u'7');  // no terminator
    std::fill(std::begin(row.m_szName), std::end(row.m_szName), u'N');
    Send(row);
    Select(kList3, 0);
    Command(kAdd);
    const std::vector<ParserCall> sent = Commands();
    ASSERT_EQ(sent.size(), 1u);
    SPEEDDIALENTRY entry;
    std::copy(sent[0].records.at(0).begin(), sent[0].records[0].end(), reinterpret_cast<BYTE*>(&entry));
    EXPECT_EQ(std::u16string(entry.szName), std::u16string(BT_NAME_CHARS, u'N'));
    EXPECT_EQ(std::u16string(entry.szNumber), std::u16string(BT_NUMBER_CHARS, u'7'));
}

// The arrows and slider show while the list in sight has rows; the load
// animation lies over it only while it is empty, never over its rows.
TEST_F(CallLogTest, ArrowsAndAnimationFollowTheRowsInSight) {
    const UINT kArrows[] = {kScrollUp, kSlider, kScrollDown};
    auto arrows = [&] {
        std::vector<bool> shown;
        for (UINT id : kArrows) shown.push_back(Shown(id));
        return shown;
    };
    const std::vector<bool> kNone(3, false), kAll(3, true);
    EXPECT_EQ(arrows(), kNone);  // no list yet
    Send(WPARAM_BT_LISTLOADSTART, 1);
    EXPECT_TRUE(Shown(kAnimFrames));  // over the empty list area
    Send(Row(3, 1, u"Ann", u"111"));
    EXPECT_EQ(arrows(), kAll);
    EXPECT_FALSE(Shown(kAnimFrames)) << "never over a row";
    EXPECT_FALSE(Enabled(Ctrl(kShowList4))) << "still loading";
    Send(WPARAM_BT_CLEARLIST, 3);
    EXPECT_EQ(arrows(), kNone);
    EXPECT_TRUE(Shown(kAnimFrames));
    EndLoad();
    EXPECT_FALSE(Shown(kAnimFrames));
    Send(Row(4, 1, u"Bob", u"444"));
    EndLoad();
    EXPECT_EQ(arrows(), kAll);
    Command(kShowList5);  // an empty list in sight
    EXPECT_EQ(arrows(), kNone);
    Command(kShowList4);
    EXPECT_EQ(arrows(), kAll);
    Send(WPARAM_BT_STATE, 0);  // the phone gone: its lists with it
    EXPECT_EQ(arrows(), kNone);
}

// Adding with no call chosen, or no list shown, sends nothing and the tip
// box says what is missing; a call chosen is sent.
TEST_F(CallLogTest, AddWithNoCallChosenAsksForOne) {
    Command(kAdd);  // no list shown
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Shown(kTip));
    EXPECT_EQ(Text(kTip), u"Choose a call first");
    Command(kTip);
    Send(Row(4, 1, u"Bob", u"444"));
    Command(kAdd);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Shown(kTip));
    EXPECT_EQ(Text(kTip), u"Choose a call first");
    Select(kList4, 0);
    Command(kAdd);
    EXPECT_EQ(Commands().size(), 1u);
}

// The tip lies over whole rows of each list.
TEST_F(CallLogTest, TheTipBoxLiesOverWholeRows) {
    Send(WPARAM_BT_SPEEDDIALADD, 0);
    ASSERT_TRUE(Shown(kTip));
    for (UINT list : {kList3, kList4, kList5}) ExpectOverWholeRows(Ctrl(kTip), Ctrl(list));
}

// The speed-dial result shows texts 37, 36, 38 in the tip box (another keeps
// the text), hidden on the sixth 500 ms tick that finds it shown.
TEST_F(CallLogTest, TheTipBoxShowsTheResultForThreeSeconds) {
    const std::pair<int, std::u16string> cases[] = {{0, u"Added to speed dial"},
                                                    {1, u"Speed dial is full"},
                                                    {2, u"Already in speed dial"},
                                                    {9, u"Already in speed dial"}};
    for (const auto& [result, text] : cases) {
        Send(WPARAM_BT_SPEEDDIALADD, result);
        EXPECT_TRUE(Shown(kTip));
        EXPECT_EQ(Text(kTip), text) << result;
    }
    Command(kTip);
    EXPECT_FALSE(Shown(kTip));
    m_kit.Advance(500);
    Send(WPARAM_BT_SPEEDDIALADD, 0);
    m_kit.Advance(2500);
    EXPECT_TRUE(Shown(kTip));  // five ticks
    m_kit.Advance(500);
    EXPECT_FALSE(Shown(kTip));
}

// The page deleted (code 250) takes its timers along: the clock moving on
// reaches no page.
TEST_F(CallLogTest, ThePageDeletedGetsNoTick) {
    Send(WPARAM_BT_SPEEDDIALADD, 0);
    ASSERT_TRUE(m_kit.Host().Comm().SetItem(WPARAM_COMM_SKINCOLOR, 1));
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    m_kit.Advance(5000);
}
