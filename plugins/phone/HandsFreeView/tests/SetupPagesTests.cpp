// The set-up pages: pairing, paired devices and device search, their lists,
// connection attempts and timers; the four sub pages built from their
// layouts and in code alike.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CtrlData.h"
#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"
#include "HostDevices.h"
#include "KVTListItem.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

namespace {

using namespace handsfree;

// A set-up page shown on its own, with its parser's reports.
class SetupPageTest : public HandsFreeTest {
protected:
    CKVTPage* Show(UINT subPage) {
        if (!m_container ? !Load(subPage) : !m_container->SwitchSubPage(subPage)) return nullptr;
        m_page = Sub();
        return m_page;
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(m_page->GetCtrl(id)); }
    bool Shown(UINT id) { return Visible(m_page->GetCtrl(id)); }
    std::u16string LanguageText(int n) { return m_page->GetLanguageFileText(nullptr, n); }
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = RecordOf(m_page, id);
        return record ? record->images : std::vector<int>{};
    }
    bool HostKeysSent() {
        m_kit.Host().Comm().ClearCalls();
        Press(kTabPhonebook, BTNSTATE_PRESSED);
        return !m_kit.KeyCalls().empty();
    }
    LRESULT Send(UINT code, const void* record) { return Info(m_page, code, reinterpret_cast<LPARAM>(record)); }

    CKVTPage* m_page = nullptr;
};

// ---- Pairing.

constexpr UINT kStill = 5302, kAnimation = 5127, kMark = 5336, kProgress = 5128, kNameLine = 5130, kPinLine = 5131;

class PairTest : public SetupPageTest {
protected:
    void SetUp() override {
        SetupPageTest::SetUp();
        ASSERT_TRUE(PicturesAsButtons(u"PairPage.xml", {kMark}));
        ASSERT_NE(Show(kPairPage), nullptr);
    }
};

TEST_F(PairTest, AsksForNameAndPinAndShowsThemAfterTheirCaptions) {
    const std::vector<ParserCall> calls = ParserOf(m_page)->Calls();
    std::vector<std::string> asked;
    for (const ParserCall& c : calls)
        if (c.name == "SetCurSubPage" || c.name == "RequestInfo")
            asked.push_back(c.name + " " + std::to_string(c.args.at(0)));
    const std::vector<std::string> shown = {"RequestInfo 48", "RequestInfo 2", "SetCurSubPage 3", "RequestInfo 5",
                                            "RequestInfo 6",  "RequestInfo 32", "RequestInfo 2"};
    ASSERT_GE(asked.size(), shown.size());
    EXPECT_EQ(std::vector<std::string>(asked.end() - shown.size(), asked.end()), shown);

    Send(WPARAM_BT_DEVICENAME, u"Car Kit");
    Send(WPARAM_BT_PINCODE, u"1234");
    Send(WPARAM_BT_DEVICENAME, nullptr);
    Send(WPARAM_BT_PINCODE, nullptr);
    EXPECT_EQ(Text(kNameLine), LanguageText(8) + u"Car Kit");
    EXPECT_EQ(Text(kPinLine), LanguageText(9) + u"1234");

    // Another language: the lines composed again from the values kept.
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"BluetoothPage.lng", u"0=BT\r\n8=Nom : \r\n9=Code : \r\n"));
    m_page->InitLanguage();
    EXPECT_EQ(Text(kNameLine), u"Nom : Car Kit");
    EXPECT_EQ(Text(kPinLine), u"Code : 1234");
}

// Progress shows the animation and its number; the end of pairing, or a
// phone connected or in a call, the still picture with its mark.
TEST_F(PairTest, ProgressAndResultShowOnThePicture) {
    struct Step {
        UINT code;
        int value;
        bool animation;
        std::u16string number;
        int mark;
        bool inCall;
    };
    const Step steps[] = {
        {WPARAM_BT_PAIRPROGRESS, 42, true, u"42", 10000, false},
        {WPARAM_BT_PAIRDONE, 2, true, u"42", 10000, false},  // only 1 ends it
        {WPARAM_BT_PAIRDONE, 1, false, u"", 69, false},
        {WPARAM_BT_PAIRPROGRESS, 7, true, u"7", 10000, false},
        {WPARAM_BT_STATE, 1, true, u"7", 10000, false},
        {WPARAM_BT_STATE, 4, false, u"", 74, true},
        {WPARAM_BT_PAIRPROGRESS, 9, true, u"9", 10000, true},
        {WPARAM_BT_STATE, 1, true, u"9", 10000, false},  // only the call rule
        {WPARAM_BT_STATE, 2, false, u"", 74, false},
    };
    for (const Step& s : steps) {
        Info(m_page, s.code, s.value);
        SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.value));
        EXPECT_EQ(Shown(kAnimation), s.animation);
        EXPECT_EQ(Shown(kStill), !s.animation);
        EXPECT_EQ(Text(kProgress), s.number);
        EXPECT_EQ(Images(kMark), std::vector<int>{s.mark});
        EXPECT_EQ(HostKeysSent(), !s.inCall);
    }
}

// ---- The device lists.

struct ListPage {
    UINT subPage, list, connect;
    UINT listCode;  // the code of its rows
    int listId;     // their list
    std::vector<UINT> scroll;  // its paging buttons and scroll bar
};
const ListPage kPaired{kPairRecordPage, 5177, 5178, WPARAM_BT_LISTITEM, BT_LIST_PAIRED, {5343, 5344, 5345}};
const ListPage kFound{kDeviceSearchPage, 5321, 5322, WPARAM_BT_INQUIRYITEM, BT_LIST_FOUND, {5324, 5326, 5325}};

// A device list page shown.
class DeviceListBase : public SetupPageTest {
protected:
    explicit DeviceListBase(const ListPage& list) : m_list(list) {}
    void SetUp() override {
        SetupPageTest::SetUp();
        ASSERT_NE(Show(m_list.subPage), nullptr);
    }
    static BtListItem Row(int list, unsigned index, const std::u16string& name) {
        BtListItem item = {};
        item.m_CurList = list;
        item.m_uIndex = index;
        name.copy(item.m_szDeviceName, BT_DEVICENAME_CHARS - 1);
        return item;
    }
    void Put(unsigned index, const std::u16string& name, int list = -1) {
        BtListItem item = Row(list < 0 ? m_list.listId : list, index, name);
        Send(m_list.listCode, &item);
    }
    IKVTCtrlBase* List() { return m_page->GetCtrl(m_list.list); }
    int ListValue(UINT cmd) {
        int value = -2;
        List()->BaseMsgEx(cmd, reinterpret_cast<WPARAM>(&value), sizeof(value));
        return value;
    }
    // Every row as "name|status".
    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> rows;
        for (int row = 0, n = ListValue(LSTCMD_GETCOUNT); row < n; ++row) {
            std::u16string text;
            for (int column : {0, 1}) {
                CKVTListItem cell(row, column, nullptr);
                List()->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
                text += (column ? u"|" : u"") + std::u16string(cell.pszText ? cell.pszText : u"");
            }
            rows.push_back(text);
        }
        return rows;
    }
    // The status row chosen as a person does: a row tapped, Connect clicked.
    void Connect(int row) {
        List()->BaseMsgEx(LSTCMD_SETSEL, row, 0);
        m_container->DefWindowProcW(WM_LISTITEMCLICK, m_list.list, row);
        m_container->DefWindowProcW(WM_COMMAND, m_list.connect, 0);
    }
    std::vector<std::string> Selections() {
        std::vector<std::string> rows;
        for (const ParserCall& c : ParserOf(m_page)->Calls("SelectListItem"))
            rows.push_back(std::to_string(c.args.at(0)) + "," + std::to_string(c.args.at(1)));
        return rows;
    }
    void ThreeRows() {
        Put(1, u"Anna");
        Put(2, u"Ben");
        Put(3, u"Cleo");
    }

    const ListPage m_list;
};

class DeviceListTest : public DeviceListBase, public ::testing::WithParamInterface<ListPage> {
protected:
    DeviceListTest() : DeviceListBase(GetParam()) {}
};

TEST_P(DeviceListTest, RowsComeByIndexFromTheirListOnly) {
    ThreeRows();
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
    Connect(1);
    Info(m_page, WPARAM_BT_STATE, 1);
    Put(2, u"Bea");                        // renamed, its status kept
    Put(0, u"None");                       // nothing
    Put(9, u"Dan", m_list.listId ? 0 : 6);  // another list: nothing
    Send(m_list.listCode, nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Bea|CONNECTING", u"Cleo|"}));
    Info(m_page, WPARAM_BT_CLEARLIST, m_list.listId ? 0 : 6);  // another list: rows kept
    EXPECT_EQ(Rows().size(), 3u);
    Info(m_page, WPARAM_BT_CLEARLIST, m_list.listId);
    EXPECT_TRUE(Rows().empty());
}

// The paging buttons and scroll bar show while the list has more rows than
// it shows: an empty list (none yet, or cleared as the phone goes), or one
// shown whole, offers nothing to page.
TEST_P(DeviceListTest, ThePagingShowsOnlyWithRows) {
    auto paging = [&] {
        std::vector<bool> shown;
        for (UINT id : m_list.scroll) shown.push_back(Shown(id));
        return shown;
    };
    const std::vector<bool> kNone(3, false), kAll(3, true);
    EXPECT_EQ(paging(), kNone);
    Put(1, u"Anna");
    EXPECT_EQ(paging(), kNone);  // a row the list shows whole: nothing to page through
    for (UINT row = 2; row <= 12; ++row) Put(row, u"Phone");
    EXPECT_EQ(paging(), kAll);
    Info(m_page, WPARAM_BT_CLEARLIST, m_list.listId ? 0 : 6);  // another list: rows kept
    EXPECT_EQ(paging(), kAll);
    Info(m_page, WPARAM_BT_CLEARLIST, m_list.listId);
    EXPECT_EQ(paging(), kNone);
}

// An attempt: "CONNECTING", then "CONNECT FAILED" for 3 s, then " "; a state
// repeated acts once.
TEST_P(DeviceListTest, AFailedAttemptShowsInItsRowForThreeSeconds) {
    ThreeRows();
    Connect(2);
    EXPECT_EQ(Selections(), std::vector<std::string>{"2," + std::to_string(m_list.subPage)});
    Info(m_page, WPARAM_BT_STATE, 1);
    EXPECT_EQ(Rows()[2], u"Cleo|CONNECTING");
    Info(m_page, WPARAM_BT_STATE, 0);
    EXPECT_EQ(Rows()[2], u"Cleo|CONNECT FAILED");
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), -1);
    Info(m_page, WPARAM_BT_STATE, 0);  // repeated: no new timer
    m_kit.Advance(2999);
    EXPECT_EQ(Rows()[2], u"Cleo|CONNECT FAILED");
    m_kit.Advance(1);
    EXPECT_EQ(Rows()[2], u"Cleo| ");
    m_kit.Advance(6000);  // it fired once
    EXPECT_EQ(Rows()[2], u"Cleo| ");
    // The status row is forgotten: a new attempt without a click shows nowhere.
    Info(m_page, WPARAM_BT_STATE, 1);
    for (const std::u16string& row : Rows()) EXPECT_EQ(row.find(u"CONNECTING"), std::u16string::npos);
}

// A first state 0 (the last seen is 0) changes no row and arms no timer.
TEST_P(DeviceListTest, AFirstStateZeroChangesNothing) {
    ThreeRows();
    Connect(0);
    List()->BaseMsgEx(LSTCMD_SETMARK, 1, 0);
    Info(m_page, WPARAM_BT_STATE, 0);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), 1);
    m_kit.Advance(3000);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
}

// Both pages destroyed with the timer armed, and while its callback runs on
// the timer thread: the page waits for the callback or the callback finds
// its timer gone; nothing reaches the double.
TEST_P(DeviceListTest, APageGoneStopsItsTimer) {
    ThreeRows();
    Connect(1);
    Info(m_page, WPARAM_BT_STATE, 1);
    Info(m_page, WPARAM_BT_STATE, 0);
    CKVTBluetoothDouble* parser = ParserOf(m_page);
    parser->AddRef();
    parser->ClearCalls();
    std::thread clock([] { PlatAdvanceClock(3000); });  // the callback may run as the page goes
    m_container->WindowProc(WM_KVTCOMMINFO, 250, 0);
    clock.join();
    m_kit.Advance(6000);
    EXPECT_EQ(parser->RegisteredCount(), 0);
    for (const ParserCall& c : parser->Calls()) EXPECT_TRUE(c.name == "UnregisterCallBack" || c.name == "Release") << c.name;
    parser->Release();
}

// After a success the paired devices page forgets the status row, the search
// page keeps it: a new attempt without a click shows there only. An attempt
// blanks every other status on the search page, only its own row on the
// paired devices page.
TEST_P(DeviceListTest, ASuccessAndANewAttemptByPage) {
    const bool search = m_list.subPage == kDeviceSearchPage;
    ThreeRows();
    Connect(1);
    Info(m_page, WPARAM_BT_STATE, 1);
    Info(m_page, WPARAM_BT_STATE, 2);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
    Info(m_page, WPARAM_BT_STATE, 1);
    EXPECT_EQ(Rows()[1], search ? u"Ben|CONNECTING" : u"Ben|");
    Info(m_page, WPARAM_BT_STATE, 0);
    EXPECT_EQ(Rows()[1], search ? u"Ben|CONNECT FAILED" : u"Ben|");
    m_kit.Advance(3000);

    // Statuses left in the other rows.
    for (int row : {0, 2}) {
        CKVTListItem cell(row, 1, u"left");
        List()->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
    }
    Connect(1);
    Info(m_page, WPARAM_BT_STATE, 1);
    const std::u16string left = search ? u"" : u"left";
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|" + left, u"Ben|CONNECTING", u"Cleo|" + left}));
}

INSTANTIATE_TEST_SUITE_P(Pages, DeviceListTest, ::testing::Values(kPaired, kFound),
                         [](const ::testing::TestParamInfo<ListPage>& info) {
                             return info.param.subPage == kPairRecordPage ? "PairedDevices" : "DeviceSearch";
                         });

// ---- Paired devices.

class PairRecordTest : public DeviceListBase {
protected:
    PairRecordTest() : DeviceListBase(kPaired) {}
};

// Code 20 marks, selects and confirms the connected row; while a device is
// current a Connect click keeps the status row, after -1 it moves it.
TEST_F(PairRecordTest, TheConnectedRowIsMarkedAndHoldsTheStatusRow) {
    ThreeRows();
    Connect(0);
    Info(m_page, WPARAM_BT_CURPAIRINDEX, 1);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), 1);
    EXPECT_EQ(ListValue(LSTCMD_GETSEL), 1);
    EXPECT_EQ(Selections().back(), "1,4");
    Connect(2);  // a device is current: the status row stays row 0
    Info(m_page, WPARAM_BT_STATE, 1);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|CONNECTING", u"Ben|", u"Cleo|"}));
    Info(m_page, WPARAM_BT_STATE, 2);  // connected: status blanked, row forgotten
    EXPECT_EQ(Rows()[0], u"Anna|");
    Info(m_page, WPARAM_BT_CURPAIRINDEX, -1);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), -1);
    Connect(2);
    Info(m_page, WPARAM_BT_STATE, 1);
    EXPECT_EQ(Rows()[2], u"Cleo|CONNECTING");
    // Code 27 of another list forgets the status row, the rows stay.
    Info(m_page, WPARAM_BT_CLEARLIST, BT_LIST_FOUND);
    Info(m_page, WPARAM_BT_STATE, 0);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|CONNECTING"}));
    // Both links down: every status blanked.
    Info(m_page, WPARAM_BT_A2DPSTATE, 1);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
    // Its keys, sent by the container to the page's own parser.
    ClearParserCalls();
    Press(5178, BTNSTATE_PRESSED);
    Press(5180, BTNSTATE_PRESSED);
    EXPECT_EQ(ParserOf(m_page)->Calls(),
              (std::vector<ParserCall>{{"OnKeyDown", {8}}, {"OnKeyDown", {220}}}));
}

// CONNECT and DISCONN follow the row chosen and the connection: CONNECT
// with a phone chosen that is not the one connected, DISCONN while a phone
// is connected or connecting; a key with nothing to do is disabled.
TEST_F(PairRecordTest, ItsKeysFollowTheChoiceAndTheConnection) {
    const UINT kConnectKey = 5178, kDisconnectKey = 5179;
    ThreeRows();
    const struct {
        const char* what;
        int state, current, chosen;
        bool connect, disconnect;
    } cases[] = {
        {"no phone, none chosen", 0, -1, -1, false, false},
        {"no phone, a row chosen", 0, -1, 2, true, false},
        {"connecting", 1, -1, 2, true, true},
        {"connected, its row chosen", 2, 1, 1, false, true},
        {"connected, another row chosen", 2, 1, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Info(m_page, WPARAM_BT_STATE, c.state);
        Info(m_page, WPARAM_BT_CURPAIRINDEX, c.current);
        List()->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(c.chosen), 0);
        m_container->DefWindowProcW(WM_LISTITEMCLICK, m_list.list, static_cast<LPARAM>(c.chosen));
        EXPECT_EQ(Enabled(m_page->GetCtrl(kConnectKey)), c.connect);
        EXPECT_EQ(Enabled(m_page->GetCtrl(kDisconnectKey)), c.disconnect);
    }
}

// The audio link's state: one link up keeps the current phone (a Connect
// click keeps the status row); both down clear it, the statuses and the
// mark, and the next click moves the status row.
TEST_F(PairRecordTest, BothLinksDownClearTheCurrentPhone) {
    ThreeRows();
    Connect(0);
    Info(m_page, WPARAM_BT_CURPAIRINDEX, 1);
    Info(m_page, WPARAM_BT_A2DPSTATE, kConnected);
    Connect(2);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), 1);
    Info(m_page, WPARAM_BT_A2DPSTATE, kNotConnected);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), -1);
    Connect(2);
    Info(m_page, WPARAM_BT_STATE, 1);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|CONNECTING"}));
}

// ---- Device search.

constexpr UINT kSearch = 5323, kConnect = 5322, kSearchAnimation = 5327;

class DeviceSearchTest : public DeviceListBase {
protected:
    DeviceSearchTest() : DeviceListBase(kFound) {}
    std::vector<long long> Commands() {
        std::vector<long long> cmds;
        for (const ParserCall& c : ParserOf(m_page)->Calls("SendCmd")) cmds.push_back(c.args.at(0));
        return cmds;
    }
    UINT KeyOf(UINT id) {
        bool host = true;
        const UINT key = m_page->GetPageCtrlKeyID(id, host);
        return host ? 0 : key;
    }
};

// An empty list starts a search at each showing; a list with rows none.
TEST_F(DeviceSearchTest, AnEmptyListStartsASearchAtEachShowing) {
    EXPECT_EQ(Commands(), std::vector<long long>{221});
    for (int showing = 0; showing < 2; ++showing) {
        ParserOf(m_page)->ClearCalls();
        ASSERT_TRUE(m_container->SwitchSubPage(kPairPage));
        ASSERT_TRUE(m_container->SwitchSubPage(kDeviceSearchPage));
        EXPECT_EQ(Commands(), std::vector<long long>{221}) << showing;
    }
    Put(1, u"Anna");
    ParserOf(m_page)->ClearCalls();
    ASSERT_TRUE(m_container->SwitchSubPage(kPairPage));
    ASSERT_TRUE(m_container->SwitchSubPage(kDeviceSearchPage));
    EXPECT_TRUE(Commands().empty());
}

// The search button, its key and the animation follow the search; the
// connect button and its key every state, repeated ones too.
TEST_F(DeviceSearchTest, TheButtonsFollowSearchAndState) {
    Info(m_page, WPARAM_BT_INQUIRYSTATE, 1);
    EXPECT_EQ(Images(kSearch), (std::vector<int>{66, 65, 66, 65}));
    EXPECT_EQ(KeyOf(kSearch), 222u);
    EXPECT_TRUE(Shown(kSearchAnimation));
    Info(m_page, WPARAM_BT_INQUIRYSTATE, 0);
    EXPECT_EQ(Images(kSearch), (std::vector<int>{79, 78, 79, 78}));
    EXPECT_EQ(KeyOf(kSearch), 221u);
    EXPECT_FALSE(Shown(kSearchAnimation));
    const std::pair<int, UINT> states[] = {{2, 9}, {2, 9}, {0, 8}, {5, 9}, {1, 8}, {1, 8}};
    for (auto [state, key] : states) {
        m_page->GetCtrl(kConnect)->LoadImage(u"BluetoothPage.KSkin", {0});
        Info(m_page, WPARAM_BT_STATE, state);
        EXPECT_EQ(KeyOf(kConnect), key) << state;
        EXPECT_EQ(Images(kConnect), key == 9 ? (std::vector<int>{63, 62, 63, 62}) : (std::vector<int>{72, 71, 72, 71}))
            << state;
    }
}

// CONNECT connects the phone chosen or, connected, disconnects: disabled
// with none chosen and none connected.
TEST_F(DeviceSearchTest, ConnectFollowsTheChoiceAndTheConnection) {
    ThreeRows();
    const struct {
        int state, chosen;
        bool live;
    } cases[] = {{0, -1, false}, {1, -1, false}, {2, -1, true}, {0, 1, true}, {2, 0, true}};
    for (const auto& c : cases) {
        Info(m_page, WPARAM_BT_STATE, c.state);
        List()->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(c.chosen), 0);
        m_container->DefWindowProcW(WM_LISTITEMCLICK, m_list.list, static_cast<LPARAM>(c.chosen));
        EXPECT_EQ(Enabled(m_page->GetCtrl(kConnect)), c.live) << "state " << c.state << ", row " << c.chosen;
    }
}

// A success leaves the row marked, its status empty; state 0 without an
// attempt clears the mark and arms no timer; the name and PIN lines.
TEST_F(DeviceSearchTest, ASuccessMarksTheRow) {
    ThreeRows();
    Connect(1);
    Info(m_page, WPARAM_BT_STATE, 1);
    Info(m_page, WPARAM_BT_STATE, 2);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), 1);
    Info(m_page, WPARAM_BT_STATE, 0);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), -1);
    m_kit.Advance(3000);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Anna|", u"Ben|", u"Cleo|"}));

    Send(WPARAM_BT_DEVICENAME, u"Car Kit");
    Send(WPARAM_BT_PINCODE, u"0042");
    Send(WPARAM_BT_PINCODE, nullptr);
    EXPECT_EQ(Text(5305), LanguageText(8) + u"Car Kit");
    EXPECT_EQ(Text(5306), LanguageText(9) + u"0042");
}

// ---- Layouts and code.

int Number(const WCHAR* text) {
    std::string digits;
    for (; text && *text; ++text) digits += static_cast<char>(*text);
    return std::stoi(digits);
}

class InCodeTest : public HandsFreeTest {
protected:
    std::vector<std::u16string> PageFiles() const override {
        return {u"BluetoothPage.Xml", u"BluetoothPage.KSkin", u"BluetoothPage.lng"};
    }
};

// Each sub page made in code holds every control of its layout at the same
// place, with the same images and key (the level icons come only from a
// layout).
TEST_F(InCodeTest, EachPageBuiltInCodeMatchesItsLayout) {
    ASSERT_NE(Load(2), nullptr);
    const std::pair<UINT, std::u16string> pages[] = {{kDialPage, u"DialPage.xml"},
                                                     {kPairPage, u"PairPage.xml"},
                                                     {kPairRecordPage, u"PairRecordPage.xml"},
                                                     {kDeviceSearchPage, u"DeviceSearchPage.xml"}};
    for (const auto& [subPage, layout] : pages) {
        ASSERT_TRUE(m_container->SwitchSubPage(subPage));
        CKVTPage* page = Sub();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetCtrl(kLevelA), nullptr) << subPage;  // made in code
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({layout}));
        std::ifstream in(CKVTPageKit::HostPathOf(layout));
        std::stringstream xml;
        xml << in.rdbuf();
        const std::string text = xml.str();
        int compared = 0;
        const std::regex ctrlId("<Ctrl id=\"(\\d+)\"");
        for (std::sregex_iterator it(text.begin(), text.end(), ctrlId), end; it != end; ++it) {
            const UINT id = static_cast<UINT>(std::stoul((*it)[1]));
            if (id == kLevelA || id == kLevelB) continue;
            SCOPED_TRACE(std::to_string(subPage) + ": " + std::to_string(id));
            stCtrlData data;
            ASSERT_TRUE(page->GetCtrlXmlData(layout.c_str(), id, data));
            IKVTCtrlBase* ctrl = page->GetCtrl(id);
            ASSERT_NE(ctrl, nullptr);
            const RECT& rc = data.rcCtrl;
            EXPECT_EQ(BoxOf(ctrl), (Box{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}));
            UINT key = 0;
            for (int m = 0; m < data.byMsgNum; ++m)
                if (data.pCtrlMsg[m].uMsg == 0xFFFE) key = static_cast<UINT>(data.pCtrlMsg[m].wParam);
            bool host = false;
            EXPECT_EQ(page->GetPageCtrlKeyID(id, host), key);
            // Buttons are the test library's, which record their images.
            const bool button = IsEqualGUID(data.clsidCtrl, CLSID_KVTButton) || IsEqualGUID(data.clsidCtrl, CLSID_KVTCheckBox);
            if (const TestCtrlRecord* record = button ? RecordOf(page, id) : nullptr) {
                std::vector<int> images;
                for (int n = 0; n < data.byImageNum; ++n) images.push_back(Number(data.szImageID[n]));
                EXPECT_EQ(record->images, images);
            }
            ++compared;
        }
        EXPECT_GT(compared, 20) << subPage;
    }
}

}  // namespace

namespace {

// On the host's simulated module: the paired list comes when the page
// shows; a row tapped and Connect pressed show "CONNECTING" in it until the
// phone is connected.
class HostModuleTest : public HandsFreeTest {
protected:
    HostModuleTest() : HandsFreeTest({u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    std::u16string Cell(int row, int column) {
        CKVTListItem cell(row, column, nullptr);
        Sub()->GetCtrl(kPaired.list)->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
        return cell.pszText ? cell.pszText : u"";
    }
};

TEST_F(HostModuleTest, APairedPhoneConnects) {
    RegisterHostDevices();
    ASSERT_EQ(m_kit.RunScript("set bluetooth state 0\nset bluetooth current -1\n"), 0);
    ASSERT_NE(Load(kPairRecordPage, false), nullptr);
    m_kit.Advance(500);
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Cell(1, 0), u"Ben's phone");
    ASSERT_EQ(m_kit.RunScript("touch 400 130\ntouch 355 388\nwait 300\n"), 0);
    EXPECT_EQ(Cell(0, 1), u"CONNECTING");
    m_kit.Advance(2000);
    EXPECT_EQ(Cell(0, 1), u"");
}


// The relative luminance of a colour, as the contrast of two is reckoned.
double Luminance(COLORREF c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A selected row's text stands out from its bar (3:1 at least), on the
// paired devices and the contacts as the host fills them: the bar's colour
// at its left end, the text's the pixel that differs most from it.
TEST_F(HostModuleTest, ASelectedRowsTextStandsOutFromItsBar) {
    RegisterHostDevices();
    const struct {
        UINT subPage;
        int x, y;           // the touch that selects the row
        RECT text;          // where its text lies, the row's icons aside
    } cases[] = {{kPairRecordPage, 400, 187, {200, 166, 700, 208}}, {5, 400, 187, {230, 166, 700, 208}}};
    ASSERT_NE(Load(kPairRecordPage, false), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subPage);
        ASSERT_EQ(m_kit.RunScript("page 13 " + std::to_string(c.subPage) + "\nwait 500\n"), 0);
        m_kit.Advance(3000);  // a load over
        ASSERT_EQ(m_kit.RunScript("touch " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 300\n"), 0);
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        const COLORREF bar = screen.At(c.text.left - 3, c.text.top + 3);
        double most = 1;
        for (int y = c.text.top; y < c.text.bottom; ++y)
            for (int x = c.text.left; x < c.text.right; ++x) most = std::max(most, Contrast(screen.At(x, y), bar));
        EXPECT_GE(most, 3.0);
    }
}

}  // namespace
