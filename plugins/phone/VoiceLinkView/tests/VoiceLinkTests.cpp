// The voice link plug-in in the host with the voice-link parser's double:
// the container's page object, screens and keys; each screen's requests, key
// row, text lines, pictures, lists and call screen; bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTListItem.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "KVTSyncDouble.h"
#include "TestCtrl.h"

namespace {

// The container's screens and the controls the tests look at.
const UINT SYNC_SCREEN_USB = 1, SYNC_SCREEN_CALLHISTORY = 2, SYNC_SCREEN_VOICE = 3, SYNC_SCREEN_PHONE = 4,
           SYNC_SCREEN_MENU = 5, kNoScreen = 7;
const UINT PAGEID_VOICELINK = 27;
const UINT kMenuHeading = 7057, kMenuKey0 = 7058, kUSBKey0 = 6914, kUSBLine3 = 6919, kUSBLine2 = 6920,
           kUSBLine1 = 6921, kUSBLine5 = 6922, kVoiceList = 6992, kVoicePicture = 6994, kPhoneTimer = 7025,
           kPhoneCallKey1 = 7044, kPhoneCallKey2 = 7045, kPhonePicture = 7048, kHistoryList = 6948,
           kHistoryScroll = 6951;
const int kNoImage = 10000;

const long long kMsg = WM_KVTSYNCINFO;

SYNCSOFTKEYS Keys(bool bShow) {
    SYNCSOFTKEYS keys = {};
    keys.bShow = bShow;
    return keys;
}

void SetText(WCHAR (&to)[SYNC_TEXT_LEN], const std::u16string& text) {
    std::copy(text.begin(), text.end(), to);
    to[text.size()] = 0;
}

// A list record of a kind whose rows hold these texts ("" for none).
SYNCLISTINFO List(int nKind, int nRow, const std::vector<std::u16string>& texts) {
    SYNCLISTINFO list = {};
    list.nKind = nKind;
    list.nRow = nRow;
    for (size_t i = 0; i < texts.size(); ++i) SetText(list.rows[i].szText, texts[i]);
    return list;
}

class VoiceLinkTest : public ::testing::Test {
protected:
    VoiceLinkTest() : m_kit({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}

    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"SyncUSBPage.xml", u"SyncCallHistory.Xml", u"SyncVoicePage.xml",
                                                    u"SyncPhonePage.xml", u"SyncMenuView.xml", u"SyncPage.KSkin",
                                                    u"Sync_Btn.KSkin", u"Sync_Icon.KSkin", u"Sync_Voice.KSkin",
                                                    u"Sync_USBIpod.KSkin"}));
    }
    // The plug-in shown with a screen, its head page the recorder; the
    // container.
    CKVTPage* Load(UINT screen, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTSyncDouble>();
        m_container = m_kit.Load(u"VoiceLinkView.dll", kNoScreen);
        if (!m_container) return nullptr;
        m_container->AddInterfacePointer(&m_head, KVT_IFACE_HEADPAGE);
        m_container->SwitchSubPage(screen);
        return m_container;
    }
    // The newest parser double: the screen's.
    CKVTSyncDouble* Sync() { return m_kit.Parser<CKVTSyncDouble>(); }
    // The page a double registered.
    static CKVTPage* RegisteredBy(const CKVTSyncDouble* sync) {
        for (const ParserCall& c : sync->Calls("RegisterCallBack")) return reinterpret_cast<CKVTPage*>(c.args[1]);
        return nullptr;
    }
    // The screen shown: the page the newest double registered, unless that
    // is the container.
    CKVTPage* Screen() {
        CKVTSyncDouble* sync = Sync();
        CKVTPage* page = sync ? RegisteredBy(sync) : nullptr;
        return page != m_container && kvtframe::IsLivePage(page) ? page : nullptr;
    }
    IKVTCtrlBase* Ctrl(UINT id) {
        CKVTPage* screen = Screen();
        return screen ? screen->GetCtrl(id) : nullptr;
    }
    std::u16string Text(UINT id) { return Ctrl(id) ? CKVTPageKit::TextOf(Ctrl(id)) : u"<none>"; }
    const TestCtrlRecord& Record(UINT id) {
        static const TestCtrlRecord none;
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? *record : none;
    }
    size_t Mark(UINT id) { return Record(id).calls.size(); }
    std::vector<std::string> CallsSince(UINT id, size_t mark) {
        const std::vector<std::string>& calls = Record(id).calls;
        return std::vector<std::string>(calls.begin() + static_cast<long>(std::min(mark, calls.size())), calls.end());
    }

    // A report of the screen's parser, through its own registration.
    template <class Record>
    LRESULT Report(UINT code, const Record& record) {
        return Screen()->WindowProc(WM_KVTSYNCINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    LRESULT Notify(UINT msg, WPARAM w, LPARAM l) { return m_container->DefWindowProcW(msg, w, l); }
    size_t RowCount(UINT list) { return ListRows(Ctrl(list)).size(); }
    // A cell's text.
    std::u16string Cell(UINT list, int row, int column) {
        CKVTListItem cell;
        cell.nRow = row;
        cell.nColumn = column;
        if (!Ctrl(list) || Ctrl(list)->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE))
            return u"<none>";
        return cell.pszText ? cell.pszText : u"";
    }
    int Selected(UINT list) {
        int row = -2;
        if (Ctrl(list)) Ctrl(list)->BaseMsgEx(LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&row), 4);
        return row;
    }

    CHeadRecorder m_head;  // outlives the pages
    CKVTPageKit m_kit;
    CKVTPage* m_container = nullptr;
};

// The container's page object.

TEST_F(VoiceLinkTest, CreatePageMakesOneContainerAndHandsItOutWithOne) {
    CKVTPagePlugin plugin(u"VoiceLinkView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), static_cast<int>(PAGEID_VOICELINK));
    CKVTPage *first = nullptr, *again = nullptr, *fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 0), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(plugin.CreatePage(&again, 1), 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 1u);
    EXPECT_EQ(first->GetPageID(), 27u);

    // Closed with no screen: only the container goes, and a new one is made.
    EXPECT_EQ(first->DefWindowProcW(WM_COMMAND, 1, 0), 1);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    EXPECT_EQ(plugin.CreatePage(&fresh, 5), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_uSubPageID, 5u);
    fresh->ClosePage();
}

// Each switch builds the screen anew with a parser object of its own, which
// it lets go when it goes; an id without a screen leaves none.
TEST_F(VoiceLinkTest, SwitchingBuildsEachScreenAnewAndAnUnknownIdLeavesNone) {
    ASSERT_NE(Load(SYNC_SCREEN_VOICE), nullptr);
    CKVTPage* first = Screen();
    ASSERT_NE(first, nullptr);
    CKVTSyncDouble* firstSync = Sync();
    firstSync->AddRef();
    const unsigned long long firstSerial = kvtframe::PageSerial(first);
    EXPECT_EQ(first->m_uSubPageID, 3u);
    EXPECT_EQ(first->m_pIKVTCommNew, m_container->m_pIKVTCommNew);
    EXPECT_EQ(first->m_pICtrlManager, m_container->m_pICtrlManager);
    EXPECT_TRUE(first->m_bShowPage);

    EXPECT_TRUE(m_container->SwitchSubPage(SYNC_SCREEN_VOICE));
    CKVTPage* second = Screen();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(kvtframe::PageSerial(second), firstSerial);
    EXPECT_NE(Sync(), firstSync);
    EXPECT_EQ(firstSync->RegisteredCount(), 0);
    EXPECT_EQ(firstSync->Calls().back(), ParserCall("UnregisterCallBack", {0, reinterpret_cast<long long>(first)}));
    EXPECT_EQ(Sync()->Calls("RequestInfo").size(), 3u) << "the new screen asks again";
    firstSync->Release();

    CKVTSyncDouble* secondSync = Sync();
    secondSync->AddRef();
    EXPECT_FALSE(m_container->SwitchSubPage(kNoScreen));
    EXPECT_FALSE(kvtframe::IsLivePage(second));
    EXPECT_EQ(secondSync->RegisteredCount(), 0);
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kVoiceList, 0), 1) << "no screen";
    secondSync->Release();
}

// The container's keys: the parser's to its own parser object, a host key to
// the host; anything else to the screen.
TEST_F(VoiceLinkTest, TheContainerSendsKeysAndHandsOtherMessagesToTheScreen) {
    ASSERT_NE(Load(kNoScreen), nullptr);
    CKVTSyncDouble* own = Sync();  // the container's, no screen made yet
    ASSERT_EQ(RegisteredBy(own), m_container);
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kVoiceList, 0), 1) << "no screen";
    ASSERT_TRUE(m_container->SwitchSubPage(SYNC_SCREEN_VOICE));
    CKVTSyncDouble* screenSync = Sync();
    ASSERT_NE(screenSync, own);
    m_container->SetPageCtrlKeyID(9001, 77, true);
    m_container->SetPageCtrlKeyID(9002, 12, false);

    struct Case {
        UINT ctrl;
        LPARAM state;
        LRESULT result;
        std::string host, parser;  // the key call made there, "" for none
    };
    const Case cases[] = {
        {kVoicePicture, BTNSTATE_PRESSED, 1, "", ""},  // no key
        {9002, 3, 1, "", ""},                          // another state
        {9001, BTNSTATE_PRESSED, 0, "OnKeyDown 77", ""},
        {9001, BTNSTATE_RELEASED, 0, "OnKeyUp 77", ""},
        {9002, BTNSTATE_HELD, 0, "", "OnKeyHold 12"},
        {9002, BTNSTATE_RELEASED, 0, "", "OnKeyUp 12"},
    };
    auto Named = [](const std::vector<ParserCall>& calls) {
        for (const ParserCall& c : calls)
            if (c.name.rfind("OnKey", 0) == 0) return c.name + " " + std::to_string(c.args[0]);
        return std::string();
    };
    for (const Case& c : cases) {
        m_kit.Host().Comm().ClearCalls();
        own->ClearCalls();
        EXPECT_EQ(Notify(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl << " " << c.state;
        EXPECT_EQ(Named(m_kit.KeyCalls()), c.host) << c.ctrl << " " << c.state;
        EXPECT_EQ(Named(own->Calls()), c.parser) << c.ctrl << " " << c.state;
    }
    EXPECT_EQ(Named(screenSync->Calls()), "") << "never the screen's parser";

    // Another message reaches the screen's DefWindowProcW (a touched row: 0).
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kVoiceList, 0), 0);
    EXPECT_EQ(screenSync->Calls("SendData").size(), 1u);
}

TEST_F(VoiceLinkTest, AKeyForAMissingParserIsDroppedWithZero) {
    ASSERT_NE(Load(SYNC_SCREEN_USB, false), nullptr);
    EXPECT_EQ(Notify(WM_BTNSTATE, kUSBKey0, BTNSTATE_RELEASED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, kUSBKey0, BTNSTATE_PRESSED), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// The screens' requests, in order, to their own parser objects.
TEST_F(VoiceLinkTest, EachScreenAsksItsParserForItsItemsInOrder) {
    struct Case {
        UINT screen;
        std::vector<std::vector<long long>> requests;
    };
    const Case cases[] = {
        {SYNC_SCREEN_USB, {{kMsg, 3, 0}, {kMsg, 4, 0}, {kMsg, 5, 0}}},
        {SYNC_SCREEN_CALLHISTORY, {{kMsg, 2, 1}, {kMsg, 3, 0}, {kMsg, 4, 0}}},
        {SYNC_SCREEN_VOICE, {{kMsg, 2, 2}, {kMsg, 4, 0}, {kMsg, 5, 0}}},
        {SYNC_SCREEN_PHONE, {{kMsg, 3, 0}, {kMsg, 4, 0}, {kMsg, 6, 0}}},
        {SYNC_SCREEN_MENU, {{kMsg, 8, 0}}},
    };
    ASSERT_NE(Load(SYNC_SCREEN_MENU), nullptr);
    EXPECT_FALSE(::Enabled(Ctrl(kMenuHeading)));
    for (const Case& c : cases) {
        ASSERT_TRUE(m_container->SwitchSubPage(c.screen));
        std::vector<std::vector<long long>> asked;
        for (const ParserCall& call : Sync()->Calls("RequestInfo")) asked.push_back(call.args);
        EXPECT_EQ(asked, c.requests) << c.screen;
    }
}

// Keys 0-3 of a key row: hidden with the row, each drawn as an icon or as a
// label on the key images of its place.
TEST_F(VoiceLinkTest, TheKeyRowDrawsIconsAndLabelsEvenWhileHidden) {
    ASSERT_NE(Load(SYNC_SCREEN_USB), nullptr);
    SYNCSOFTKEYS keys = Keys(false);
    keys.bIcon[2] = 1;
    keys.nIcon[2] = 3;
    keys.bActive[0] = keys.bActive[2] = 1;
    SetText(keys.szLabel[0], u"Play");
    keys.bIcon[3] = 1;
    keys.nIcon[3] = 0x7FFFFFFF;  // no image of it can be
    Report(WPARAM_SYNC_STATE, keys);

    struct Case {
        UINT ctrl;
        std::vector<int> images;
        std::u16string text;
    };
    const Case hidden[] = {
        {kUSBKey0, {8, 9, 8, 10}, u"Play"},
        {kUSBKey0 + 1, {14, 13, 14, 12}, u"-"},
        {kUSBKey0 + 2, {16, 17, 16, 18, 13, 12, 13, 14}, u""},
        {kUSBKey0 + 3, {22, 21, 22, 20, kNoImage, kNoImage, kNoImage, kNoImage}, u""},
    };
    for (const Case& c : hidden) {
        EXPECT_FALSE(::Visible(Ctrl(c.ctrl))) << c.ctrl;
        EXPECT_EQ(Record(c.ctrl).images, c.images) << c.ctrl;
        EXPECT_EQ(Text(c.ctrl), c.text) << c.ctrl;
    }
    const std::vector<std::string>& icon = Record(kUSBKey0 + 2).calls;
    EXPECT_NE(std::find(icon.begin(), icon.end(), "BaseMsgEx BTNCMD_DRAWMODE 2 2"), icon.end());

    keys.bShow = 1;
    keys.bActive[2] = 0;
    Report(WPARAM_SYNC_STATE, keys);
    EXPECT_TRUE(::Visible(Ctrl(kUSBKey0 + 2)));
    EXPECT_EQ(Record(kUSBKey0 + 2).images, (std::vector<int>{18, 17, 18, 16, 14, 12, 14, 13}));
}

// The menu's keys get only their visibility and, label keys, their colours.
TEST_F(VoiceLinkTest, TheMenuSetsOnlyVisibilityAndLabelColours) {
    ASSERT_NE(Load(SYNC_SCREEN_MENU), nullptr);
    std::vector<size_t> marks;
    for (int i = 0; i < 4; ++i) marks.push_back(Mark(kMenuKey0 + i));
    SYNCSOFTKEYS keys = Keys(true);
    keys.bActive[0] = keys.bActive[2] = 1;
    keys.bIcon[2] = keys.bIcon[3] = 1;
    SetText(keys.szLabel[1], u"Ignored");
    Report(WPARAM_SYNC_SOFTKEYS, keys);
    const std::vector<std::string> expected[] = {
        {"ShowWindow 5", "SetTextColor 0xff0000 0xffffff 0xff0000 0xffffff"},
        {"ShowWindow 5", "SetTextColor 0x0 0xffffff 0x0 0xffffff"},
        {"ShowWindow 5"},
        {"ShowWindow 5"},
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CallsSince(kMenuKey0 + i, marks[i]), expected[i]) << i;
    // The USB screen's key row code is not the menu's.
    Report(WPARAM_SYNC_STATE, Keys(false));
    EXPECT_TRUE(::Visible(Ctrl(kMenuKey0)));
}

// The USB screen's lines: " " for an empty one; a text filling its array
// shows exactly its characters.
TEST_F(VoiceLinkTest, TheUSBScreenShowsItsLinesAndPicture) {
    ASSERT_NE(Load(SYNC_SCREEN_USB), nullptr);
    SYNCTEXTLINES lines = {};
    const std::u16string full(SYNC_TEXT_LEN, u'x');
    std::copy(full.begin(), full.end(), lines.szLine[2]);  // no terminator within its array
    SetText(lines.szLine[1], u"Track 3");
    SetText(lines.szLine[4], u"Not shown");
    SetText(lines.szLine[5], u"0:42");
    Report(WPARAM_SYNC_TEXTLINES, lines);
    EXPECT_EQ(m_head.titles.back(), "text ' '");
    EXPECT_EQ(Text(kUSBLine1), u"Track 3");
    EXPECT_EQ(Text(kUSBLine2), full);
    EXPECT_EQ(Text(kUSBLine3), u" ");
    EXPECT_EQ(Text(kUSBLine5), u"0:42");

    EXPECT_EQ(Report(WPARAM_SYNC_SCREEN, SYNCSCREENINFO{2, 0}), 0);
    EXPECT_EQ(Screen()->WindowProc(WM_KVTSYNCINFO, WPARAM_SYNC_TEXTLINES, 0), 0) << "a null record";
    EXPECT_EQ(Screen()->WindowProc(WM_KVTSYNCINFO, 99, 0), 0);
}

// Rows 0-4 with a text, replaced or appended, the record's row selected; a
// touched row: the host's key 0, then the row to the parser.
TEST_F(VoiceLinkTest, TheVoiceListShowsFiveRowsAndSendsATouchedRow) {
    ASSERT_NE(Load(SYNC_SCREEN_VOICE), nullptr);
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_VOICE, 3, {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}));
    ASSERT_EQ(RowCount(kVoiceList), 5u);
    EXPECT_EQ(Cell(kVoiceList, 4, 0), u"e");
    EXPECT_EQ(Selected(kVoiceList), 3);
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_CALLHISTORY, 0, {u"x"}));
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_VOICE, 1, {u"A", u"", u"C"}));
    ASSERT_EQ(RowCount(kVoiceList), 5u) << "no row removed";
    EXPECT_EQ(Cell(kVoiceList, 0, 0), u"A");
    EXPECT_EQ(Cell(kVoiceList, 1, 0), u"b");
    EXPECT_EQ(Cell(kVoiceList, 2, 0), u"C");

    CKVTSyncDouble* sync = Sync();
    sync->ClearCalls();
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kVoiceList, 1), 0);
    std::vector<ParserCall> keys = m_kit.KeyCalls();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], ParserCall("OnKeyDown", {0}));
    EXPECT_EQ(keys[1], ParserCall("OnKeyUp", {0}));
    std::vector<ParserCall> sent = sync->Calls("SendData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<long long>{kMsg, WPARAM_SYNC_LIST, 0}));
    SYNCLISTINFO expected = {};
    expected.nKind = SYNC_LIST_VOICE;
    expected.nRow = 1;
    for (int i = 0; i < SYNC_ROW_COUNT; ++i) expected.rows[i] = SYNCLISTROW{i, {}, 255, 255, {}};
    expected.nUnused = -1;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&expected);
    EXPECT_EQ(sent[0].records[0], std::vector<BYTE>(bytes, bytes + sizeof expected));
}

class CallHistoryTest : public VoiceLinkTest {
protected:
    void SetUp() override {
        VoiceLinkTest::SetUp();
        ASSERT_NE(Load(SYNC_SCREEN_CALLHISTORY), nullptr);
    }
    // The reselect flag sent for a touched row.
    int ReselectOfTouch(int row) {
        Ctrl(kHistoryList)->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(row), 0);
        const size_t before = Sync()->Calls("SendData").size();
        Notify(WM_LISTITEMCLICK, kHistoryList, row);
        std::vector<ParserCall> sent = Sync()->Calls("SendData");
        if (sent.size() != before + 1) return -1;
        const auto* touched = reinterpret_cast<const SYNCLISTINFO*>(sent.back().records[0].data());
        EXPECT_EQ(touched->nKind, SYNC_LIST_CALLHISTORY);
        EXPECT_EQ(touched->nRow, row);
        return touched->bReselect;
    }
};

// Rows up to the first empty one; a row outside the list selects nothing and
// the remembered row stays; the scroll bar stays hidden.
TEST_F(CallHistoryTest, RowsStopAtAnEmptyOneAndTheRememberedRowIsReselected) {
    EXPECT_FALSE(::Visible(Ctrl(kHistoryScroll)));
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_CALLHISTORY, 0, {u"Anna", u"", u"Carl"}));
    ASSERT_EQ(RowCount(kHistoryList), 1u);
    EXPECT_EQ(Cell(kHistoryList, 0, 1), u"Anna");
    EXPECT_EQ(Cell(kHistoryList, 0, 0), u"");

    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_CALLHISTORY, 2, {u"a", u"b", u"c", u"d", u"e"}));
    EXPECT_EQ(Selected(kHistoryList), 2);
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_CALLHISTORY, 7, {u"a", u"b", u"c", u"d", u"e"}));
    EXPECT_EQ(RowCount(kHistoryList), 5u);
    EXPECT_EQ(Selected(kHistoryList), -1);
    Report(WPARAM_SYNC_LIST, List(SYNC_LIST_VOICE, 0, {}));
    EXPECT_EQ(RowCount(kHistoryList), 5u) << "another kind";
    EXPECT_FALSE(::Visible(Ctrl(kHistoryScroll)));

    EXPECT_EQ(ReselectOfTouch(2), 1);
    EXPECT_EQ(ReselectOfTouch(3), 0);
}

// Each row's two icons take the record's image ids (none for a number no
// id can be), the hidden scroll bar the record's range and position; on a
// layout whose icons are buttons of the test control library.
TEST_F(VoiceLinkTest, TheCallHistorysIconsAndScrollRangeFollowTheRecord) {
    std::ifstream in(CKVTPageKit::HostPathOf(u"SyncCallHistory.Xml"));
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    for (UINT id = 6952; id <= 6962; ++id) {
        if (id == 6957) continue;  // between the two columns
        const std::string picture = "id=\"" + std::to_string(id) + "\" class=\"KVTPicture\"";
        const size_t at = xml.find(picture);
        ASSERT_NE(at, std::string::npos) << id;
        xml.replace(at, picture.size(), "id=\"" + std::to_string(id) + "\" class=\"KVTButton\"");
    }
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"SyncCallHistory.Xml", xml));
    ASSERT_NE(Load(SYNC_SCREEN_CALLHISTORY), nullptr);

    SYNCLISTINFO list = List(SYNC_LIST_CALLHISTORY, 0, {u"Anna", u"Bob"});
    const int rows = 5;  // the list's rows on screen, each with its two icons
    const int icons[rows][2] = {{3, 255}, {0, -1}, {7, 8}, {-5, 2}, {1, 0x7FFFFFFF}};
    for (int i = 0; i < rows; ++i) {
        list.rows[i].nIcon1 = icons[i][0];
        list.rows[i].nIcon2 = icons[i][1];
    }
    list.nScrollRange = 20;
    list.nScrollPos = 7;
    Report(WPARAM_SYNC_LIST, list);
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < 2; ++k) {
            const int icon = icons[i][k];
            const UINT id = (k == 0 ? 6952u : 6958u) + static_cast<UINT>(i);
            EXPECT_EQ(Record(id).images, std::vector<int>{icon >= 0 && icon < 0x7FFFFFFF ? icon : kNoImage}) << id;
        }
    int low = -1, high = -1, pos = -1;
    Ctrl(kHistoryScroll)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    Ctrl(kHistoryScroll)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 20);
    EXPECT_EQ(pos, 7);
    EXPECT_FALSE(::Visible(Ctrl(kHistoryScroll)));
}

TEST_F(CallHistoryTest, EveryMessageGoesOnToTheFramework) {
    EXPECT_EQ(Screen()->WindowProc(WM_KVTSYNCINFO, WPARAM_SYNC_TEXTLINES, 0), 1);
    SYNCTEXTLINES lines = {};
    EXPECT_EQ(Report(WPARAM_SYNC_TEXTLINES, lines), 1);
    EXPECT_EQ(m_head.titles.back(), "text ''");
}

// The call timer and picture, and the call buttons, by call state.
TEST_F(VoiceLinkTest, ThePhoneScreenShowsTheCallTimerAndPicture) {
    ASSERT_NE(Load(SYNC_SCREEN_PHONE), nullptr);
    Report(WPARAM_SYNC_PHONESCREEN, SYNCPHONEINFO{1, 0, 5, 60});
    EXPECT_EQ(Text(kPhoneTimer), u"00:00:00");
    EXPECT_FALSE(::Visible(Ctrl(kPhoneTimer)));
    EXPECT_TRUE(::Visible(Ctrl(kPhonePicture)));
    EXPECT_TRUE(::Enabled(Ctrl(kPhoneCallKey1)));
    CKVTScreen dialling(m_kit.Host());
    EXPECT_TRUE(dialling.Near(60, 90, RGB(0x1A, 0x3A, 0x5A)));

    Report(WPARAM_SYNC_PHONESCREEN, SYNCPHONEINFO{2, 1, 2, 3});
    EXPECT_EQ(Text(kPhoneTimer), u"01:02:03");
    EXPECT_TRUE(::Visible(Ctrl(kPhoneTimer)));
    CKVTScreen active(m_kit.Host());
    EXPECT_TRUE(active.Near(60, 90, RGB(0x1A, 0x5A, 0x3A)));

    Report(WPARAM_SYNC_PHONESCREEN, SYNCPHONEINFO{0, 0, -1, 0});
    EXPECT_FALSE(::Enabled(Ctrl(kPhoneCallKey1)));
    EXPECT_FALSE(::Enabled(Ctrl(kPhoneCallKey2)));
    EXPECT_FALSE(::Visible(Ctrl(kPhonePicture)));
    // One set of controls: nothing of the layout's first build shows there.
    CKVTScreen none(m_kit.Host());
    EXPECT_FALSE(none.InkIn(40, 76, 200, 200, RGB(0x1A, 0x3A, 0x5A)));

    Report(WPARAM_SYNC_PHONESCREEN, SYNCPHONEINFO{4, 0, 0, 0});
    EXPECT_FALSE(::Visible(Ctrl(kPhonePicture))) << "an unknown state changes only the timer";
    EXPECT_EQ(Text(kPhoneTimer), u"00:00:00");
}

}  // namespace
