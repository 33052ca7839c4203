// The phonebook page: rows and batches into the two contacts lists and the
// search service, the load watch, dialling and adding to the speed dial, the
// keyboard and the search.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BtListTestRows.h"
#include "HandsFreeTestKit.h"
#include "KVTListItem.h"
#include "KVTPhonebookSearchRecorder.h"

namespace {

enum : UINT {
    kDial = 5184,
    kShowList2 = 5185,
    kClear = 5187,
    kList2 = 5188,
    kList1 = 5189,
    kScrollUp = 5242,
    kSlider = 5243,
    kScrollDown = 5244,
    kAnimFrames = 5249,
    kBackspace = 5287,
    kLayoutKey = 5288,
    kSearchKey = 5291,
    kSearchLine = 5292,
    kSearchButton = 5293,
    kSidePanel = 5348,
    kAdd = 5366,
    kCount = 5367,
    kLoadMessage = 5369,
    kTip = 5370,
    kLetterA = 5251,
    kDigit0 = 5277,
};
UINT Letter(char c) { return kLetterA + static_cast<UINT>(c - 'A'); }

struct Contact {
    std::u16string name, number;
};
// A batch of contacts in memory of exactly its size, as a sender hands it:
// a read past its last entry shows.
struct BatchRecord {
    std::vector<uint32_t> words;
    const PHONEBOOKBATCH& operator*() const { return *reinterpret_cast<const PHONEBOOKBATCH*>(words.data()); }
};
BatchRecord Batch(const std::vector<Contact>& contacts) {
    const uint32_t uCount = static_cast<uint32_t>(contacts.size());
    BatchRecord record{std::vector<uint32_t>(PHONEBOOKBATCH::SizeFor(uCount) / sizeof(uint32_t))};
    auto& batch = *reinterpret_cast<PHONEBOOKBATCH*>(record.words.data());
    batch.m_uCount = uCount;
    for (uint32_t i = 0; i < uCount; ++i) {
        contacts[i].name.copy(batch.Entry(i).szName, PHONEBOOK_NAME_CHARS - 1);
        contacts[i].number.copy(batch.Entry(i).szNumber, PHONEBOOK_NUMBER_CHARS - 1);
    }
    return record;
}

_pbinfo Entry(const std::u16string& key, const std::u16string& number) {
    _pbinfo entry = {};
    key.copy(entry.szKey, PBINFO_KEY_CHARS - 1);
    number.copy(entry.szNumber, PBINFO_NUMBER_CHARS - 1);
    return entry;
}

}  // namespace

class PhonebookTest : public HandsFreeSubPageTest {
protected:
    PhonebookTest()
        : HandsFreeSubPageTest(5, u"PhoneBookPage.xml", {u"BluetoothPage_6000.lng"}) {}
    void UseRecorder() { m_container->AddInterfacePointer(&m_search, KVT_IFACE_PHONEBOOKSEARCH); }
    void UseNoService() { m_container->AddInterfacePointer(nullptr, KVT_IFACE_PHONEBOOKSEARCH); }
    void UseHostService() {
        m_container->AddInterfacePointer(&m_kit.Host().PhonebookSearch(), KVT_IFACE_PHONEBOOKSEARCH);
    }
    void Type(const std::vector<UINT>& keys) {
        for (UINT id : keys) Command(id);
    }
    // A load holds the list buttons.
    bool Loading() const { return !Enabled(Ctrl(kShowList2)); }
    std::vector<std::u16string> List1() const { return Cells(Ctrl(kList1)); }

    using HandsFreeSubPageTest::Send;
    void Send(const PHONEBOOKBATCH& batch) { Send(WPARAM_BT_PHONEBOOKBATCH, reinterpret_cast<LPARAM>(&batch)); }

    CPhonebookSearchRecorder m_search;
};

// Shown, the page asks for the levels and the state, the load state, names
// itself, then asks for the module type; its keyboard is hidden.
TEST_F(PhonebookTest, AsksForItsDataAndStartsWithTheKeyboardHidden) {
    const CKVTRecordingParser* parser = ParserOf(m_page);
    ASSERT_NE(parser, nullptr);
    std::vector<std::string> calls;
    for (const ParserCall& c : parser->Calls())
        if (c.name == "RequestInfo" || c.name == "SetCurSubPage") calls.push_back(c.name + " " + std::to_string(c.args[0]));
    EXPECT_EQ(calls, (std::vector<std::string>{"RequestInfo 32", "RequestInfo 48", "RequestInfo 2", "RequestInfo 53",
                                               "SetCurSubPage 5", "RequestInfo 32"}));
    EXPECT_FALSE(Enabled(m_page->GetCtrl(5123)));
    for (UINT id : std::vector<UINT>{kSearchLine, kBackspace, kSearchKey, Letter('Q'), 5294}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_FALSE(Enabled(Ctrl(kSearchButton)));
    EXPECT_FALSE(Enabled(Ctrl(kAdd)));
}

// One row, as a table of cases: which list it shows and what it adds.
struct RowCase {
    const char* what;
    bool service;
    int compare;
    std::vector<BtListItem> rows;
    std::vector<std::u16string> list1;
    std::vector<std::string> calls;
};
class PhonebookRowTest : public PhonebookTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PhonebookRowTest, RowsSwitchTheListAndAreEntered) {
    const RowCase& c = GetParam();
    m_search.compareResult = c.compare;
    if (c.service) UseRecorder();
    else UseNoService();
    for (const BtListItem& row : c.rows) Send(row);
    EXPECT_EQ(List1(), c.list1);
    EXPECT_EQ(m_search.calls, c.calls);
    const bool list1 = c.rows.front().m_CurList == 1;
    EXPECT_EQ(Shown(kList1), list1);
    EXPECT_EQ(Enabled(Ctrl(kSlider)), c.rows.front().m_CurList <= 2);
    // List 1 starts loading; its animation lies over the list only while it
    // is empty, never over its rows.
    EXPECT_EQ(Loading(), list1);
    EXPECT_EQ(Shown(kAnimFrames), list1 && c.list1.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhonebookRowTest,
    ::testing::Values(
        RowCase{"kind other than 4: list 1 shown, nothing added", true, 1, {Row(1, 1, u"Ann", u"1", 2)}, {}, {}},
        RowCase{"empty name: the number is the key", true, 1, {Row(1, 1, u"", u"555")}, {u"555|555"},
                {"AddEntry 555 555"}},
        RowCase{"an equal key goes before the row", true, 0, {Row(1, 1, u"Bob", u"1"), Row(1, 2, u"Bob", u"2")},
                {u"Bob|2", u"Bob|1"}, {"AddEntry Bob 1", "AddEntry Bob 2", "Compare Bob Bob"}},
        RowCase{"a later key goes after", true, 1, {Row(1, 1, u"Ann", u"1"), Row(1, 2, u"Bob", u"2")},
                {u"Ann|1", u"Bob|2"}, {"AddEntry Ann 1", "AddEntry Bob 2", "Compare Bob Ann"}},
        RowCase{"no service: index 0 changes nothing", false, 0, {Row(1, 1, u"Ann", u"1"), Row(1, 0, u"Bob", u"2")},
                {u"Ann|1"}, {}},
        RowCase{"no service: an index within overwrites both, the empty name too", false, 0,
                {Row(1, 1, u"Ann", u"1"), Row(1, 2, u"Bob", u"2"), Row(1, 1, u"", u"3")}, {u"|3", u"Bob|2"}, {}},
        RowCase{"no service: a larger index appends", false, 0, {Row(1, 1, u"Ann", u"1"), Row(1, 7, u"Cy", u"9")},
                {u"Ann|1", u"Cy|9"}, {}},
        RowCase{"list 2: list 1 stays hidden, the service is list 1's", true, 1, {Row(2, 1, u"Ann", u"1")}, {}, {}},
        RowCase{"a list other than 1 and 2: nothing", true, 0, {Row(3, 1, u"Ann", u"1")}, {}, {}}));

// A row of list 2 shows list 2 alone; the dial button then dials from it,
// the add button still takes list 1. With no row chosen, nothing is dialled.
TEST_F(PhonebookTest, DialTakesTheShownListAddTakesList1) {
    UseNoService();
    Send(Row(1, 1, u"Ann", u"111"));
    Press(kDial, 1);
    EXPECT_TRUE(Commands().empty());
    Send(Row(2, 1, u"Zed", u"222"));
    EXPECT_TRUE(Shown(kList2));
    EXPECT_FALSE(Shown(kList1));
    Select(kList2, 0);
    Select(kList1, 0);
    Press(kDial, 1);
    std::vector<ParserCall> sent = Commands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<long long>{1, 0, 5}));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(sent[0].records.at(0).data())), u"222");

    Command(kAdd);
    sent = Commands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].args, (std::vector<long long>{WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, 0}));
    SPEEDDIALENTRY entry;
    ASSERT_EQ(sent[1].records.at(0).size(), sizeof(entry));
    std::copy(sent[1].records[0].begin(), sent[1].records[0].end(), reinterpret_cast<BYTE*>(&entry));
    EXPECT_EQ(std::u16string(entry.szName), u"Ann");
    EXPECT_EQ(std::u16string(entry.szNumber), u"111");
}

// The dial button calls only with a phone connected and no call held
// (state 2): the phone gone, connecting or in a call, it is disabled, as
// the call log's; with module type 4 a load ending (the empty lists of no
// phone too) leaves it so.
TEST_F(PhonebookTest, TheDialButtonFollowsThePhone) {
    for (int module : {5, 4}) {
        Send(WPARAM_BT_MODULETYPE, module);
        for (const auto& [state, calls] :
             {std::pair{0, false}, {1, false}, {3, false}, {4, false}, {5, false}, {2, true}}) {
            Info(m_page, WPARAM_BT_STATE, state);
            EXPECT_EQ(Enabled(m_page->GetCtrl(kDial)), calls) << "state " << state;
            Send(WPARAM_BT_PHONELOADSTATE, 0);
            Send(WPARAM_BT_PHONELOADSTATE, 2);
            m_kit.Advance(3000);  // the load watch gives the controls back
            EXPECT_EQ(Enabled(m_page->GetCtrl(kDial)), calls) << "state " << state << " after a load, module " << module;
        }
    }
}

// Contacts coming row by row: the load animation lies over the empty list,
// gives way to the first row and comes back over the list emptied; the
// arrows and slider show while the list in sight has rows.
TEST_F(PhonebookTest, TheLoadAnimationNeverLiesOverRows) {
    UseNoService();
    const UINT kArrows[] = {kScrollUp, kSlider, kScrollDown};
    auto arrows = [&] {
        std::vector<bool> shown;
        for (UINT id : kArrows) shown.push_back(Shown(id));
        return shown;
    };
    const std::vector<bool> kNone(3, false), kAll(3, true);
    EXPECT_EQ(arrows(), kNone);
    Send(WPARAM_BT_LISTLOADSTART, 1);
    EXPECT_TRUE(Shown(kAnimFrames));
    Send(Row(1, 1, u"Ann", u"111"));
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(Shown(kAnimFrames));
    EXPECT_EQ(arrows(), kAll);
    Send(Row(1, 2, u"Bob", u"222"));
    EXPECT_FALSE(Shown(kAnimFrames));
    Send(WPARAM_BT_CLEARLIST, 1);
    EXPECT_TRUE(Shown(kAnimFrames));
    EXPECT_EQ(arrows(), kNone);
    Send(WPARAM_BT_LISTLOADSTART, 0);
    m_kit.Advance(2000);
    EXPECT_FALSE(Shown(kAnimFrames));
}

// Adding with no contact of list 1 chosen sends nothing and the tip box
// says what is missing.
TEST_F(PhonebookTest, AddWithNoContactChosenAsksForOne) {
    UseNoService();
    Send(Row(1, 1, u"Ann", u"111"));
    Command(kAdd);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Shown(kTip));
    EXPECT_EQ(Text(kTip), u"Choose a contact first");
    Select(kList1, 0);
    Command(kAdd);
    EXPECT_EQ(Commands().size(), 1u);
}

// A batch replaces list 1 and the service's entries; a batch of 0 empties
// both and keeps the list shown.
TEST_F(PhonebookTest, ABatchReplacesList1AndTheServiceEntries) {
    UseRecorder();
    m_search.answer = {Entry(u"Ann", u"1"), Entry(u"555", u"555")};
    Send(Row(2, 1, u"Zed", u"9"));
    Send(*Batch({{u"Ann", u"1"}, {u"", u"555"}}));
    EXPECT_EQ(m_search.calls,
              (std::vector<std::string>{"Clear", "AddEntry Ann 1", "AddEntry 555 555", "Reset", "GetAll"}));
    EXPECT_EQ(List1(), (std::vector<std::u16string>{u"Ann|1", u"555|555"}));
    EXPECT_EQ(Text(kCount), u"2");
    EXPECT_TRUE(Shown(kList1));
    EXPECT_FALSE(Shown(kList2));

    m_search.calls.clear();
    m_search.answer.clear();
    Send(Row(2, 2, u"Zed", u"9"));  // list 2 shown again
    Send(*Batch({}));
    EXPECT_EQ(m_search.calls, (std::vector<std::string>{"Compare Zed Zed", "Clear", "Reset", "GetAll"}));
    EXPECT_TRUE(List1().empty());
    EXPECT_EQ(Text(kCount), u"0");
    EXPECT_TRUE(Shown(kList2));
    EXPECT_FALSE(Shown(kList1));
    EXPECT_FALSE(Shown(kLoadMessage));
    Send(WPARAM_BT_PHONEBOOKBATCH, 0);  // a null record: nothing
}

// A new page object counts its own load-watch ticks: after a load it gives
// the controls back from its second tick outside loading on, whatever the
// page before it counted.
TEST_F(PhonebookTest, ANewPageCountsItsOwnLoadWatchTicks) {
    m_kit.Advance(3000);  // the first page's ticks outside loading
    m_container->WindowProc(WM_KVTCOMMINFO, 250, 0);  // every page object goes
    ASSERT_EQ(m_kit.RunScript("close 13\npage 13 5\n"), 0);
    m_container = m_kit.Page();
    ASSERT_NE(m_container, nullptr);
    m_page = Sub();
    ASSERT_NE(m_page, nullptr);
    Send(WPARAM_BT_PHONELOADSTATE, 0);
    ASSERT_TRUE(Loading());
    Send(WPARAM_BT_PHONELOADSTATE, 2);
    m_kit.Advance(1000);
    EXPECT_TRUE(Loading());  // the first tick outside loading
    m_kit.Advance(1000);
    EXPECT_FALSE(Loading());
}

// A phone hands its whole phonebook in one batch: every contact of a long
// one is listed and counted, with the search service and without.
TEST_F(PhonebookTest, ALongBatchListsEveryContact) {
    std::vector<Contact> contacts;
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(100 + i);
        contacts.push_back({u"Name " + std::u16string(n.begin(), n.end()), std::u16string(n.begin(), n.end())});
    }
    for (bool bService : {false, true}) {
        if (bService) UseHostService();
        else UseNoService();
        Send(*Batch(contacts));
        const std::vector<std::u16string> rows = List1();
        ASSERT_EQ(rows.size(), 100u) << bService;
        EXPECT_EQ(rows.back(), u"Name 199|199") << bService;
        EXPECT_EQ(Text(kCount), u"100") << bService;
    }
}

// Code 53 by value, from a page with empty lists: the load message, the
// loading state and what it disables.
TEST_F(PhonebookTest, LoadStatesAsATable) {
    struct Case {
        int state;
        std::u16string message;  // shown; empty: hidden
        bool loading;            // the disabled list buttons show loading
    };
    const Case cases[] = {
        {0, u"Loading contacts...", true}, {1, u"Loading contacts...", true}, {2, u"No contacts", false},
        {3, u"Loading contacts...", false}, {255, u"", false},                {7, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Send(WPARAM_BT_PHONELOADSTATE, 0);
        Send(WPARAM_BT_PHONELOADSTATE, 2);  // every case starts from a load that ended
        m_kit.Advance(2000);                 // the load watch gives the controls back
        ASSERT_FALSE(Loading());
        Send(WPARAM_BT_PHONELOADSTATE, 255);
        Send(WPARAM_BT_PHONELOADSTATE, c.state);
        EXPECT_EQ(Shown(kLoadMessage), !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(Text(kLoadMessage), c.message);
        }
        EXPECT_FALSE(Shown(kAnimFrames));  // the message stands in for the animation
        m_kit.Advance(2000);
        EXPECT_EQ(Loading(), c.loading);
        EXPECT_FALSE(Shown(kSidePanel));  // the tab bar stays
    }
}

// A load that never reports its end stops twelve quiet seconds after the
// last row; each row restarts the count. Outside loading the controls come
// back with search and add only while list 1 has rows; with module type 4
// the dial and clear buttons are disabled while loading.
TEST_F(PhonebookTest, TheLoadWatchEndsAQuietLoad) {
    UseNoService();
    Send(WPARAM_BT_MODULETYPE, 4);
    Send(WPARAM_BT_LISTLOADSTART, 1);
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(Shown(kAnimFrames));
    EXPECT_FALSE(Enabled(Ctrl(kDial)));
    EXPECT_FALSE(Enabled(Ctrl(kClear)));
    m_kit.Advance(8000);
    Send(Row(1, 1, u"Ann", u"1"));
    m_kit.Advance(11000);
    EXPECT_TRUE(Loading());  // eleven quiet seconds after the row
    EXPECT_FALSE(Enabled(Ctrl(kSearchButton)));
    m_kit.Advance(3000);  // the twelfth quiet tick ends it, the next give the controls back
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Enabled(Ctrl(kDial)));
    EXPECT_TRUE(Enabled(Ctrl(kSearchButton)));
    EXPECT_TRUE(Enabled(Ctrl(kAdd)));

    Send(WPARAM_BT_CLEARLIST, 1);
    EXPECT_FALSE(Enabled(Ctrl(kSearchButton)));
    EXPECT_EQ(Text(kCount), u"");
    m_kit.Advance(2000);
    EXPECT_FALSE(Enabled(Ctrl(kSearchButton)));  // list 1 is empty
    EXPECT_FALSE(Enabled(Ctrl(kAdd)));
}

// The speed-dial result: 0, 1, 2 show texts 37, 36, 38, another keeps the
// old text; a second result does not restart the box's time.
TEST_F(PhonebookTest, TheTipBoxShowsTheResultForThreeSeconds) {
    struct Case {
        int result;
        std::u16string text;
    };
    const Case cases[] = {{0, u"Added to speed dial"}, {1, u"Speed dial is full"}, {2, u"Already in speed dial"},
                          {9, u"Already in speed dial"}};
    for (const Case& c : cases) {
        Send(WPARAM_BT_SPEEDDIALADD, c.result);
        EXPECT_TRUE(Shown(kTip));
        EXPECT_EQ(Text(kTip), c.text) << c.result;
    }
    Command(kTip);
    m_kit.Advance(500);  // a tick that finds the box hidden starts the count anew
    Send(WPARAM_BT_SPEEDDIALADD, 0);
    m_kit.Advance(1500);
    Send(WPARAM_BT_SPEEDDIALADD, 1);
    EXPECT_EQ(Text(kTip), u"Speed dial is full");
    m_kit.Advance(1000);
    EXPECT_TRUE(Shown(kTip));  // five ticks
    m_kit.Advance(500);
    EXPECT_FALSE(Shown(kTip));
}

// The tip lies over whole rows of either list.
TEST_F(PhonebookTest, TheTipBoxLiesOverWholeRows) {
    Send(WPARAM_BT_SPEEDDIALADD, 0);
    ASSERT_TRUE(Shown(kTip));
    for (UINT list : {kList1, kList2}) ExpectOverWholeRows(Ctrl(kTip), Ctrl(list));
}

// A state below 2 or above 5 clears both lists; the service keeps its
// entries.
TEST_F(PhonebookTest, LeavingTheConnectionClearsTheLists) {
    UseRecorder();
    Send(Row(1, 1, u"Ann", u"1"));
    Send(Row(2, 1, u"Bob", u"2"));
    for (int state : {2, 3, 5}) {
        Send(WPARAM_BT_STATE, state);
        EXPECT_EQ(List1().size(), 1u) << state;
    }
    m_search.calls.clear();
    Send(WPARAM_BT_STATE, 6);
    EXPECT_TRUE(List1().empty());
    EXPECT_TRUE(Cells(Ctrl(kList2)).empty());
    EXPECT_TRUE(m_search.calls.empty());
    EXPECT_EQ(Text(kCount), u"") << "no phone, no count";
}

// The keyboard: its places, the limit of 17 characters, backspace, the
// layouts and their characters.
TEST_F(PhonebookTest, TheKeyboardTypesUpToSeventeenCharacters) {
    UseHostService();
    Send(*Batch({{u"Ann", u"1"}, {u"Bob", u"2"}}));
    Command(kSearchButton);
    EXPECT_TRUE(Shown(kSearchLine));
    EXPECT_EQ(BoxOf(Ctrl(kBackspace)), (Box{609, 177, 59, 59}));
    EXPECT_EQ(BoxOf(Ctrl(kLayoutKey)), (Box{19, 354, 118, 59}));
    EXPECT_EQ(BoxOf(Ctrl(5299)), (Box{550, 354, 59, 59}));
    EXPECT_FALSE(Shown(5294));
    EXPECT_EQ(kvtphonetest::TouchableUnderShortcutRow(kPageId), std::vector<UINT>{});  // every key can be touched

    Type({Letter('B')});
    EXPECT_EQ(Text(kSearchLine), u"B");
    EXPECT_EQ(List1(), std::vector<std::u16string>{u"Bob|2"});
    EXPECT_EQ(Text(kCount), u"1");
    Type(std::vector<UINT>(16, kDigit0 + 7));
    EXPECT_EQ(Text(kSearchLine), u"B" + std::u16string(16, u'7'));
    Type({kDigit0 + 1});  // an eighteenth character
    EXPECT_EQ(Text(kSearchLine), u"B" + std::u16string(16, u'7'));
    EXPECT_TRUE(List1().empty());
    EXPECT_EQ(Text(kCount), u"0") << "no contact matches";
    Type({kBackspace});
    EXPECT_EQ(Text(kSearchLine), u"B" + std::u16string(15, u'7'));
    Type(std::vector<UINT>(17, kBackspace));  // past empty
    EXPECT_EQ(Text(kSearchLine), u"");
    EXPECT_EQ(List1().size(), 2u);

    // Layout 0 with lower-case captions types upper case; its punctuation nothing.
    Command(5290);
    EXPECT_EQ(Text(Letter('A')), u"a");
    Type({Letter('A'), 5298, 5299});
    EXPECT_EQ(Text(kSearchLine), u"A");
    Type({kBackspace});

    // The layout key cycles 0, 1, 2, 0; digits stay digits; the extra keys
    // show in layout 2 only.
    Command(kLayoutKey);
    EXPECT_EQ(Text(Letter('A')), std::u16string(1, u'\u0636'));
    EXPECT_FALSE(Shown(5294));
    Type({kDigit0 + 3});
    EXPECT_EQ(Text(kSearchLine), u"3");
    Command(kLayoutKey);
    EXPECT_TRUE(Shown(5294) && Shown(5364));
    EXPECT_EQ(kvtphonetest::TouchableUnderShortcutRow(kPageId), std::vector<UINT>{});
    Type({5294, 5299, kDigit0 + 4});
    EXPECT_EQ(Text(kSearchLine), u"3\u0451\u044E4");
    Command(kLayoutKey);
    EXPECT_EQ(Text(Letter('A')), u"A");
    EXPECT_FALSE(Shown(5294));
}

// Layout 1 matches keys that begin with exactly the typed characters, each
// number in its own row; the search key after a search without results
// lists every entry again; without the service the list stays empty.
TEST_F(PhonebookTest, SearchingList1) {
    UseRecorder();
    m_search.answer = {Entry(u"\u0636\u0628", u"1"), Entry(u"\u0636", u"2"), Entry(u"x\u0636", u"3")};
    Command(kLayoutKey);
    m_search.calls.clear();
    Type({Letter('A')});
    EXPECT_EQ(m_search.calls, (std::vector<std::string>{"Reset", "Find "}));
    EXPECT_EQ(List1(), (std::vector<std::u16string>{u"\u0636\u0628|1", u"\u0636|2"}));

    m_search.answer.clear();
    Type({Letter('B')});
    EXPECT_TRUE(List1().empty());
    m_search.answer = {Entry(u"Ann", u"1")};
    m_search.calls.clear();
    Command(kSearchKey);
    EXPECT_EQ(m_search.calls, (std::vector<std::string>{"Reset", "Find "}));
    EXPECT_EQ(Text(kSearchLine), u"");
    EXPECT_EQ(List1(), std::vector<std::u16string>{u"Ann|1"});
    EXPECT_FALSE(Shown(kSearchLine));

    UseNoService();
    Command(kSearchButton);
    Type({kDigit0});
    EXPECT_TRUE(List1().empty());
    EXPECT_EQ(Text(kCount), u"0") << "no contact matches";
}

// A contact of list 2 is list 2's alone: list 1's search does not find it
// and list 1's count stays its own, with the service and without.
TEST_F(PhonebookTest, List2KeepsItsContactsToItself) {
    for (bool service : {true, false}) {
        SCOPED_TRACE(service ? "with the service" : "without");
        if (service) UseHostService();
        else UseNoService();
        Send(*Batch({{u"Ann", u"1"}, {u"Bob", u"2"}}));
        ASSERT_EQ(Text(kCount), u"2");
        Send(Row(2, 1, u"Zed List2", u"9"));
        EXPECT_EQ(Cells(Ctrl(kList2)), std::vector<std::u16string>{u"Zed List2|9"});
        EXPECT_EQ(Text(kCount), u"1") << "list 2 shown, its own count";
        Send(Row(1, 3, u"Cy", u"3"));
        EXPECT_EQ(Text(kCount), u"3");
        if (!service) continue;
        Command(kSearchButton);
        Type({Letter('Z')});
        EXPECT_TRUE(List1().empty());
        Command(kClear);
        EXPECT_EQ(List1(), (std::vector<std::u16string>{u"Ann|1", u"Bob|2", u"Cy|3"}));
    }
}

// The key of the list shown keeps its pressed look and the count is that
// list's; the speed dial's key, which takes list 1's rows, is disabled over
// list 2, the load watch's ticks included.
TEST_F(PhonebookTest, TheListShownHasItsKeyMarkedAndItsCount) {
    UseHostService();
    const UINT kShowList1 = 5186;
    const std::vector<int> kKey1 = {4620, 4621, 4620, 4622}, kKey1Marked = {4621, 4621, 4621, 4622};
    const std::vector<int> kKey2 = {4623, 4624, 4623, 4625}, kKey2Marked = {4624, 4624, 4624, 4625};
    const BatchRecord contacts = Batch({{u"Ann", u"1"}, {u"Bob", u"2"}, {u"Cy", u"3"}});
    const struct {
        const char* what;
        std::function<void()> step;
        std::u16string count;
        bool list2, add;
    } cases[] = {
        {"list 1's batch", [&] { Send(*contacts); }, u"3", false, true},
        {"list 2's first row", [&] { Send(Row(2, 1, u"Zed", u"9")); }, u"1", true, false},
        {"list 2's second row", [&] { Send(Row(2, 2, u"Yan", u"8")); }, u"2", true, false},
        {"the load watch's ticks", [&] { m_kit.Advance(3000); }, u"2", true, false},
        {"key 1", [&] { Command(kShowList1); }, u"3", false, true},
        {"key 2", [&] { Command(kShowList2); }, u"2", true, false},
        {"list 1's row", [&] { Send(Row(1, 4, u"Dee", u"4")); }, u"4", false, false},
        {"its load ended", [&] { m_kit.Advance(15000); }, u"4", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        EXPECT_EQ(Shown(kList2), c.list2);
        EXPECT_EQ(Shown(kList1), !c.list2);
        EXPECT_EQ(Text(kCount), c.count);
        EXPECT_EQ(RecordOf(m_page, kShowList1)->images, c.list2 ? kKey1 : kKey1Marked);
        EXPECT_EQ(RecordOf(m_page, kShowList2)->images, c.list2 ? kKey2Marked : kKey2);
        EXPECT_EQ(Enabled(Ctrl(kAdd)), c.add);
    }
}

// The case key in the header row turns the Latin letters of the open
// keyboard: it takes touches only while they show (a touch with the keyboard
// closed or on another layout changed nothing a person sees).
TEST_F(PhonebookTest, TheCaseKeyTakesTouchesOnlyOverTheOpenLatinKeyboard) {
    EXPECT_FALSE(Enabled(Ctrl(5290)));
    Command(kSearchButton);
    EXPECT_TRUE(Enabled(Ctrl(5290)));
    for (bool latin : {false, false, true}) {
        Command(kLayoutKey);
        EXPECT_EQ(Enabled(Ctrl(5290)), latin);
    }
    Send(WPARAM_BT_SHOWKEYBD, 0);
    EXPECT_FALSE(Shown(kSearchLine));
    EXPECT_FALSE(Enabled(Ctrl(5290)));
}

// The list choice keys, the case key and the count share the header row
// with the page's buttons, each key large enough for a finger, none over
// another.
TEST_F(PhonebookTest, TheListKeysAreFingerSized) {
    const int kFinger = 44;  // pixels, about 8 mm on the unit's screen
    const UINT row[] = {5186, kShowList2, 5290, kCount, kDial, kSearchButton, kAdd, kClear};
    for (UINT id : {5186u, UINT{kShowList2}, 5290u}) {
        const Box box = BoxOf(Ctrl(id));
        EXPECT_GE(box.w, kFinger) << id;
        EXPECT_GE(box.h, kFinger) << id;
    }
    for (UINT a : row) {
        const Box box = BoxOf(Ctrl(a));
        EXPECT_GE(box.y, 65) << a;
        EXPECT_LE(box.y + box.h, 113) << a;  // above the list
        for (UINT b : row) {
            const Box other = BoxOf(Ctrl(b));
            const bool overlap = box.x < other.x + other.w && other.x < box.x + box.w && box.y < other.y + other.h &&
                                 other.y < box.y + box.h;
            EXPECT_TRUE(a == b || !overlap) << a << " " << b;
        }
    }
}

// CLEAR empties the search and shows every contact again, not the list the
// search left.
TEST_F(PhonebookTest, ClearShowsEveryContactAgain) {
    UseHostService();
    Send(*Batch({{u"Ann", u"1"}, {u"Bob", u"2"}}));
    Command(kSearchButton);
    Type({Letter('B'), kSearchKey});
    ASSERT_EQ(List1(), std::vector<std::u16string>{u"Bob|2"});
    Command(kClear);
    EXPECT_EQ(List1(), (std::vector<std::u16string>{u"Ann|1", u"Bob|2"}));
    EXPECT_EQ(Text(kCount), u"2");
    Command(kSearchButton);
    EXPECT_EQ(Text(kSearchLine), u"");
}

// Without its layout the page makes its controls in code: the keyboard
// placed as the layout places it, hidden, and the lists with their columns.
class PhonebookInCodeTest : public PhonebookTest {
protected:
    std::vector<std::u16string> PageFiles() const override {
        return {u"BluetoothPage.Xml", u"BluetoothPage.KSkin", u"BluetoothPage.lng", u"BluetoothPage_6000.lng"};
    }
};

TEST_F(PhonebookInCodeTest, TheKeyboardIsPlacedInCode) {
    const std::pair<UINT, Box> places[] = {
        {kBackspace, {609, 177, 59, 59}}, {kLayoutKey, {19, 354, 118, 59}}, {5299, {550, 354, 59, 59}},
        {5294, {19, 177, 59, 59}},        {Letter('Q'), {19, 236, 59, 59}}, {kDigit0 + 9, {727, 354, 59, 59}},
    };
    for (const auto& [id, box] : places) {
        EXPECT_EQ(BoxOf(Ctrl(id)), box) << id;
        EXPECT_FALSE(Shown(id)) << id;
    }
    EXPECT_EQ(Text(kDigit0 + 9), u"9");
    EXPECT_EQ(Text(Letter('M')), u"M");
    UseNoService();
    Send(Row(1, 1, u"Ann", u"1"));
    EXPECT_EQ(List1(), std::vector<std::u16string>{u"Ann|1"});
    Command(kSearchButton);
    EXPECT_TRUE(Shown(kSearchLine));
}
