// The pages that list active messages: the warning and state record pages
// (the record-list fill, the list and scroll bar set up, the scroll bar's
// key) and the car state page (overview, two list views, one scroll bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "InfoPageTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

constexpr UINT kWarnPage = 21, kStatePage = 22, kCarStatePage = 36;
constexpr UINT kWarnList = 0xC202, kWarnBar = 0xC205, kWarnDown = 0xC204;
constexpr UINT kStateList = 0xC207;

using RecordPageTest = InfoPageTest;
using Rec = CARSETEX_STRUCT_CARINFOREC;

// Each record replaces the list: rows set in place, surplus rows deleted from
// the end, missing rows added; the page's first bitmap byte, its file by the
// table index, and the 260-row cap.
TEST_F(RecordPageTest, RecordsFillTheList) {
    struct Case {
        const char* what;
        UINT page, list;
        std::vector<Rec> records;  // delivered in turn
        std::initializer_list<int> rows;  // the messages listed
        int table;
    };
    const Case cases[] = {
        {"bit 0 of byte 0, warnings", kWarnPage, kWarnList, {Messages<Rec>({0})}, {0}, 0},
        {"bit 0 of byte 0 is not listed on the state page", kStatePage, kStateList, {Messages<Rec>({0, 7})}, {}, 0},
        {"bit 2 of byte 1, table 1", kStatePage, kStateList, {Messages<Rec>({10}, 1)}, {10}, 1},
        {"five rows, then three", kWarnPage, kWarnList, {MessageRange<Rec>(0, 5), Messages<Rec>({1, 3, 5})},
         {1, 3, 5}, 0},
        {"two rows, then four", kWarnPage, kWarnList, {Messages<Rec>({6, 9}), Messages<Rec>({2, 3, 30, 399})},
         {2, 3, 30, 399}, 0},
        {"no bit deletes every row", kStatePage, kStateList, {MessageRange<Rec>(8, 3), Messages<Rec>({1})}, {}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(Open(c.page), nullptr) << c.what;
        for (const Rec& rec : c.records) Deliver(c.page == kWarnPage ? 34u : 35u, rec);
        const std::vector<std::u16string> named =
            RecTexts(c.page == kWarnPage ? u"WarningRec" : u"StateRec", c.rows, c.table);
        EXPECT_EQ(std::count(named.begin(), named.end(), u""), 0) << c.what;
        EXPECT_EQ(Rows(c.list), named) << c.what;
    }
}

// Message 0 is a message of its own: its row is named, not the heading
// above the list.
TEST_F(RecordPageTest, MessageZeroIsNoHeading) {
    const struct {
        UINT page, list, heading;
        UINT code;
        int first;
    } cases[] = {{kWarnPage, kWarnList, 0xC201, 34, 0}, {kStatePage, kStateList, 0xC206, 35, 8}};
    for (const auto& c : cases) {
        ASSERT_NE(Open(c.page), nullptr);
        Deliver(c.code, Messages<Rec>({c.first}));
        const std::vector<std::u16string> rows = Rows(c.list);
        ASSERT_EQ(rows.size(), 1u) << c.page;
        EXPECT_FALSE(rows[0].empty()) << c.page;
        EXPECT_FALSE(Text(c.heading).empty()) << c.page;
        EXPECT_NE(rows[0], Text(c.heading)) << c.page;
    }
}

TEST_F(RecordPageTest, AllBitsGive260Rows) {
    const struct {
        UINT page, list;
        std::u16string pattern;
        int first;
    } cases[] = {{kWarnPage, kWarnList, u"WarningRec", 0}, {kStatePage, kStateList, u"StateRec", 8}};
    for (const auto& c : cases) {
        ASSERT_NE(Open(c.page), nullptr);
        Deliver(c.page == kWarnPage ? 34u : 35u, MessageRange<Rec>(0, 400));
        const std::vector<std::u16string> rows = Rows(c.list);
        ASSERT_EQ(rows.size(), 260u) << c.page;
        EXPECT_EQ(rows.front(), RecText(c.pattern, c.first));
        EXPECT_EQ(rows.back(), RecText(c.pattern, c.first + 259));
    }
}

// The table index names the file as it comes, 0 to 255; a missing file
// leaves its rows empty.
TEST_F(RecordPageTest, TheTableIndexNamesTheFile) {
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"WarningRec255.lng", u"3=From table 255\n"));
    ASSERT_NE(Show(kWarnPage), nullptr);
    Deliver(34, Messages<Rec>({3}, 255));
    EXPECT_EQ(Rows(kWarnList), std::vector<std::u16string>{u"From table 255"});
    Deliver(34, Messages<Rec>({3}, 0));
    EXPECT_EQ(Rows(kWarnList), RecTexts(u"WarningRec", {3}));
    Deliver(34, Messages<Rec>({3, 4}, 7));
    EXPECT_EQ(Rows(kWarnList), (std::vector<std::u16string>{u"", u""}));
}

// One record delivered twice (the root's forwarding and the page's own
// registration) leaves what one delivery leaves; a null record, another
// code and a page without its list change nothing.
TEST_F(RecordPageTest, RepeatsAndBadInputChangeNothing) {
    ASSERT_NE(Show(kWarnPage), nullptr);
    const Rec rec = Messages<Rec>({1, 2});
    ToPage(34, rec);
    const std::vector<std::u16string> once = Rows(kWarnList);
    Deliver(34, rec);
    EXPECT_EQ(Rows(kWarnList), once);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 34, 0);
    Deliver(35, Messages<Rec>({5}));
    Deliver(WPARAM_CANBUS_COMFORTELECTREC, Messages<Rec>({5}));
    EXPECT_EQ(Rows(kWarnList), once);

    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CarWarnRec.xml", "<Layout skin=\"CanBusRecPage.kskin\"/>"));
    ASSERT_NE(Open(kStatePage), nullptr);
    ASSERT_NE(Open(kWarnPage), nullptr);
    Deliver(34, MessageRange<Rec>(0, 400));
    EXPECT_EQ(Ctrl(kWarnList), nullptr);
}

// The scroll bar's release (code 4) is a press and release of host key 0;
// code 5, or code 4 of another control, sends nothing. The page buttons page
// the list.
TEST_F(RecordPageTest, TheScrollBarsReleaseIsHostKeyZero) {
    ASSERT_NE(Show(kWarnPage), nullptr);
    const struct {
        WPARAM wParam;
        bool key;
    } cases[] = {
        {WPARAM{kWarnBar} << 16 | 4, true},
        {WPARAM{kWarnBar} << 16 | 5, false},
        {WPARAM{kWarnList} << 16 | 4, false},
        {WPARAM{0xC20A} << 16 | 4, false},
    };
    for (const auto& c : cases) {
        const size_t before = m_kit.CommCalls().size();
        m_root->DefWindowProcW(WM_VSCROLL, c.wParam, 0);
        const std::vector<ParserCall> calls = m_kit.CommCalls();
        const std::vector<ParserCall> sent(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
        const std::vector<ParserCall> keyZero = {{"OnKeyDown", {0}}, {"OnKeyUp", {0}}};
        EXPECT_EQ(sent, c.key ? keyZero : std::vector<ParserCall>{}) << std::hex << c.wParam;
    }
    Deliver(34, MessageRange<Rec>(0, 100));
    Command(kWarnDown);
    EXPECT_GT(Top(kWarnList), 0);
    Command(0xC203);
    EXPECT_EQ(Top(kWarnList), 0);
}

// The pages' commands, on recording controls: the test library's strip list
// stands in for the list (its commands by name) and a label for the scroll
// bar (its commands in hex: 8 SLDCMD_SETSTYLE, 0xe SLDCMD_LISTONRELEASE,
// 0xaa SLDCMD_ANIMATE, 9 SLDCMD_NOTHING, 0xc SLDCMD_BINDLIST).
class RecordPageCommandTest : public RecordPageTest {
protected:
    RecordPageCommandTest() : RecordPageTest({u"KVTTestCtrls.dll"}) {}
    std::vector<std::string> Commands(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        std::vector<std::string> commands;
        for (const std::string& call : record ? record->calls : std::vector<std::string>{})
            if (call.rfind("BaseMsgEx", 0) == 0) commands.push_back(call);
        return commands;
    }
    static std::string Pointer(IKVTCtrlBase* ctrl) { return std::to_string(reinterpret_cast<WPARAM>(ctrl)); }
    static std::string Layout(UINT list, UINT bar) {
        return "<Layout skin=\"CanBusRecPage.kskin\">\n"
               "  <Ctrl id=\"" + std::to_string(list) + "\" class=\"KVTScrollList\" rect=\"179,98,531,312\"/>\n"
               "  <Ctrl id=\"" + std::to_string(bar) + "\" class=\"KVTLable\" rect=\"728,130,48,212\"/>\n"
               "</Layout>\n";
    }
};

// InitPage: the scroll bar's settings, one column across the list, and the
// two bound to each other; then the one request.
TEST_F(RecordPageCommandTest, InitPageSetsUpListAndScrollBar) {
    const struct {
        UINT page, list, bar, code;
        const char16_t* layout;
    } cases[] = {{kWarnPage, kWarnList, kWarnBar, 34, u"CarWarnRec.xml"},
                 {kStatePage, kStateList, 0xC20A, 35, u"CarStateInfo.xml"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CKVTPageKit::WriteFile(c.layout, Layout(c.list, c.bar)));
        ASSERT_NE(Open(c.page), nullptr);
        EXPECT_EQ(Commands(c.bar), (std::vector<std::string>{
                                       "BaseMsgEx 0x8 1 0",
                                       "BaseMsgEx 0xe 1 0",
                                       "BaseMsgEx 0xaa 0 0",
                                       "BaseMsgEx 0x9 0 0",
                                       "BaseMsgEx 0xc " + Pointer(Ctrl(c.list)) + " 0",
                                   }))
            << c.page;
        EXPECT_EQ(Commands(c.list), (std::vector<std::string>{
                                        "BaseMsgEx LSTCMD_ADDCOLUMN {0,531,36} 12",
                                        "BaseMsgEx LSTCMD_BLINK 0 0",
                                        "BaseMsgEx LSTCMD_MARQUEE 1 0",
                                        "BaseMsgEx LSTCMD_BINDSCROLLBAR " + Pointer(Ctrl(c.bar)) + " 0",
                                    }))
            << c.page;
        EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"), (std::vector<ParserCall>{{"RequestInfo", {c.code, 0}}}));
    }
}

// The other lists of active messages set their scroll bar up as the record
// pages do (a vertical bar whose release pages the list), whether the bar is
// bound to its list at once (the comfort electronics' messages) or when a
// list opens (the car state's two lists); the bar's release is host key 0.
TEST_F(RecordPageCommandTest, EveryMessageListsScrollBarIsSetUpAsTheRecordPagesAre) {
    const struct {
        UINT page, list, bar, open;  // open: the button that opens the list, 0 none
        const char16_t* layout;
    } cases[] = {{35, 0xCC0E, 0xCC10, 0, u"CarComfortElectPage.Xml"},
                 {kCarStatePage, 0xCC26, 0xCC28, 0xCC23, u"CanBusCarStatePage.Xml"}};
    const std::vector<std::string> setUp = {"BaseMsgEx 0x8 1 0", "BaseMsgEx 0xe 1 0", "BaseMsgEx 0xaa 0 0",
                                            "BaseMsgEx 0x9 0 0"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::string layout = Layout(c.list, c.bar);
        if (c.open)
            layout.insert(layout.rfind("</Layout>"),
                          "  <Ctrl id=\"" + std::to_string(c.open) + "\" class=\"KVTButton\" rect=\"204,260,260,80\"/>\n");
        ASSERT_TRUE(CKVTPageKit::WriteFile(c.layout, layout));
        ASSERT_NE(Open(c.page), nullptr);
        if (c.open) Command(c.open);
        std::vector<std::string> expected = setUp;
        expected.push_back("BaseMsgEx 0xc " + Pointer(Ctrl(c.list)) + " 0");
        EXPECT_EQ(Commands(c.bar), expected);
        const size_t before = m_kit.CommCalls().size();
        m_root->DefWindowProcW(WM_VSCROLL, WPARAM{c.bar} << 16 | 4, 0);
        m_root->DefWindowProcW(WM_VSCROLL, WPARAM{c.list} << 16 | 4, 0);
        const std::vector<ParserCall> calls = m_kit.CommCalls();
        EXPECT_EQ(std::vector<ParserCall>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
                  (std::vector<ParserCall>{{"OnKeyDown", {0}}, {"OnKeyUp", {0}}}));
    }
}

// The car state page.
constexpr UINT kOverview = 0xCC21, kNoEntries = 0xCC22, kOpen1 = 0xCC23, kOpen2 = 0xCC24, kListPanel = 0xCC25;
constexpr UINT kList1 = 0xCC26, kList2 = 0xCC2B, kUp = 0xCC27, kBar = 0xCC28, kDown = 0xCC29, kBack = 0xCC2A;

using CarStateTest = InfoPageTest;

CARSTATEINFO Overview(std::initializer_list<std::pair<int, BYTE>> bytes) {
    CARSTATEINFO info = {};
    BYTE* raw = reinterpret_cast<BYTE*>(&info);
    for (const auto& b : bytes) raw[b.first] = b.second;
    return info;
}

TEST_F(CarStateTest, OverviewButtonsFollowTheRecord) {
    ASSERT_NE(Show(kCarStatePage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {60, 0}}, {"RequestInfo", {961, 0}}, {"RequestInfo", {962, 0}}}));
    const std::vector<UINT> ids = {kOverview, kNoEntries, kOpen1, kOpen2, kListPanel, kList1, kList2, kBar, kBack};
    auto shown = [&] {
        std::vector<UINT> visible;
        for (UINT id : ids)
            if (Visible(id)) visible.push_back(id);
        return visible;
    };
    EXPECT_EQ(shown(), (std::vector<UINT>{kOverview, kNoEntries})) << "before any record";
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<UINT> shown;
    };
    const Step steps[] = {
        {"byte 0 = 1: list 1 opens, no \"no entries\" above it", [&] { Deliver(60, Overview({{0, 1}})); },
         {kOverview, kOpen1}},
        {"back with the same record: the same test", [&] { Command(kBack); }, {kOverview, kOpen1}},
        {"only byte 4", [&] { Deliver(60, Overview({{4, 1}})); }, {kOverview, kNoEntries, kOpen2}},
        {"byte 3 and byte 1", [&] { Deliver(60, Overview({{3, 2}, {1, 9}})); }, {kOverview, kOpen1, kOpen2}},
        {"list 1 opened", [&] { Command(kOpen1); }, {kListPanel, kList1, kBar, kBack}},
        {"a record in a list view changes no control", [&] { Deliver(60, Overview({})); },
         {kListPanel, kList1, kBar, kBack}},
        {"list 2 opened", [&] { Command(kOpen2); }, {kListPanel, kList2, kBar, kBack}},
        {"back: the stored record", [&] { Command(kBack); }, {kOverview, kNoEntries}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(shown(), step.shown) << step.what;
    }
}

// Each list record fills its own list (bytes 0-4 play no part); scrolling
// pages the open list only; the one scroll bar binds to the list opened.
TEST_F(CarStateTest, ListsFillScrollAndShareTheScrollBar) {
    ASSERT_NE(Show(kCarStatePage), nullptr);
    CARSTATEREC rec = MessageRange<CARSTATEREC>(0, 100, 1);
    std::fill(rec.byUnused0, rec.byUnused0 + 5, BYTE{0xFF});
    Deliver(961, rec);
    Deliver(962, MessageRange<CARSTATEREC>(200, 60));
    const std::vector<std::u16string> list1 = Rows(kList1), list2 = Rows(kList2);
    ASSERT_EQ(list1.size(), 100u);
    EXPECT_EQ(list1.front(), RecText(u"CarStateInfoRec", 0, 1));
    ASSERT_EQ(list2.size(), 60u);
    EXPECT_EQ(list2.front(), RecText(u"CarStateInfoRec", 200));

    Command(kDown);
    EXPECT_EQ(std::make_pair(Top(kList1), Top(kList2)), std::make_pair(0, 0)) << "the overview scrolls nothing";
    Command(kOpen1);
    EXPECT_EQ(ScrollBarOf(kList1), Ctrl(kBar));
    Command(kOpen2);
    EXPECT_EQ(ScrollBarOf(kList2), Ctrl(kBar));
    Command(kDown);
    EXPECT_GT(Top(kList2), 0);
    EXPECT_EQ(Top(kList1), 0);
    Command(kUp);
    EXPECT_EQ(Top(kList2), 0);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 961, 0);
    EXPECT_EQ(Rows(kList1), list1);
}

}  // namespace
