// The Wi-Fi page (sub page 20): the network rows and their icons, the card
// and connection notices, the buttons, the keyboard and its key, bad reports.
#include <atomic>
#include <cstring>
#include <deque>
#include <thread>

#include "KVTBoundedText.h"
#include "KVTListItem.h"
#include "KVTScreen.h"
#include "KVTWifiDouble.h"
#include "SettingTestKit.h"
#include "WifiPage.h"
#include "plat/Debug.h"
#include "plat/Testing.h"

namespace {

const UINT kWifiPage = 20;
// Connect states of code 6.
const LPARAM kIdle = 0, kDone = 1, kBusy = 2;

// The fixture plays the Wi-Fi parser: reports go in through the double's SendEvent, and the page's
// answers are read back as SendCmd calls. A network is known by the address of its record, so the
// records live in the fixture and tests compare pointers.
class WifiTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // The double is added after the base set-up and before a test opens the page, which asks
        // its parser for data while it is being made.
        ASSERT_TRUE(kit.AddParser<CKVTWifiDouble>());
    }
    // A fresh page: the plug-in loaded, or the page made anew.
    void Open() {
        if (root) Switch(kWifiPage);
        else ASSERT_NE(Load(u"SystemSetupView.dll", kWifiPage), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // The Wi-Fi double of the page on screen.
    CKVTWifiDouble* Wifi() const { return kit.Parser<CKVTWifiDouble>(); }
    void Report(UINT uCode, LPARAM lParam) { Wifi()->SendEvent(WM_KVTWIFIINFO, uCode, lParam); }
    // A network the parser holds at one address while the test runs.
    LISTWIFIITEMINFO* Network(const std::u16string& name, int nEncryption, int nAuthMode, int nSignal = -60,
                              int bSaved = 0) {
        // A deque keeps references to its elements valid when more are added at the end, so the
        // pointers handed to the page stay good. A vector could move the records when it grows.
        LISTWIFIITEMINFO& info = m_networks.emplace_back();
        info = {};
        // The record was cleared first, so a name shorter than the field ends in a zero. The copy
        // checks no length: the name must fit tchName.
        std::copy(name.begin(), name.end(), info.tchName);
        info.nEncryption = nEncryption;
        info.nAuthMode = nAuthMode;
        info.nSignal = nSignal;
        info.bSaved = bSaved;
        return &info;
    }
    // The card present and networks listed, each reported with code 16.
    void List(const std::vector<LISTWIFIITEMINFO*>& networks) {
        Report(WPARAM_WIFI_CARDSTATE, 1);
        for (size_t i = 0; i < networks.size(); ++i) {
            // nIndex is the place in this call's vector. A second List() counts from 0 again, even
            // when rows are already there.
            networks[i]->nIndex = static_cast<int32_t>(i);
            Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(networks[i]));
        }
    }
    static int ListValue(UINT uCmd) {
        // -2 means that the list did not answer, which differs from -1, the value for no mark.
        int n = -2;
        Shown(IDC_WIFI_LIST)->BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(&n), 0);
        return n;
    }
    static std::u16string Cell(int nRow, int nColumn) {
        CKVTListItem item;
        item.nRow = nRow;
        item.nColumn = nColumn;
        Shown(IDC_WIFI_LIST)->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        return item.pszText ? item.pszText : u"<none>";
    }
    static std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (int row = 0; row < ListValue(LSTCMD_GETCOUNT); ++row) names.push_back(Cell(row, 0));
        return names;
    }
    // This moves the selection in the list control and posts no click to the page. A user's tap is
    // that plus WM_LISTITEMCLICK.
    static void Select(int nRow) { Shown(IDC_WIFI_LIST)->BaseMsgEx(LSTCMD_SETSEL, nRow, 0); }
    void Click(UINT uID) { root->DefWindowProcW(WM_COMMAND, uID, 0); }
    void Type(const std::vector<UINT>& keys) {
        for (UINT uKey : keys) Click(uKey);
    }
    // The commands sent to the parser since the last Forget().
    std::vector<ParserCall> Commands() const { return Wifi()->Calls("SendCmd"); }
    void Forget() const { Wifi()->ClearCalls(); }
    // The pointer is compared as a number, so an expected command matches when it carries the same
    // record, not merely one with equal contents.
    static ParserCall Command(UINT uCode, const void* pData) {
        return {"SendCmd", {WM_KVTWIFIINFO, uCode, static_cast<long long>(reinterpret_cast<LPARAM>(pData))}};
    }
    static std::u16string Notice() { return CKVTPageKit::TextOf(Shown(IDC_WIFI_NOTICE)); }
    static bool NoticeShown() { return Visible(Shown(IDC_WIFI_NOTICE)); }
    // The image an icon shows, read from the screen: a lock for a secured
    // network (images 0-2), then the Wi-Fi fan lit at one, two or three
    // heights of its middle (its point, its middle, its top).
    int IconImage(int nIcon) {
        // A hidden icon gives -1, which none of the six images uses.
        if (!Visible(Shown(IDC_WIFI_SIGNAL1 + nIcon))) return -1;
        CKVTScreen screen(kit.Host());
        const Box box = BoxOf(Shown(IDC_WIFI_SIGNAL1 + nIcon));
        const bool bLock = screen.InkIn(box.x + 1, box.y + 8, 9, 8, RGB(0xFF, 0x80, 0x00));
        int nBars = 0;
        // The three samples lie 24, 18 and 12 pixels below the top of the icon, and each lit one
        // adds a bar.
        for (int b = 0; b < 3; ++b) nBars += screen.Near(box.x + 18, box.y + 24 - 6 * b, RGB(0xFF, 0xFF, 0xFF));
        // Secured images begin at 0 and open ones at 3, with one bar as the first of each group: a
        // lock with one bar gives 0 + 1 - 1 = 0, and no lock with three bars gives 3 + 3 - 1 = 5.
        return (bLock ? 0 : 3) + nBars - 1;
    }

    std::deque<LISTWIFIITEMINFO> m_networks;
};

std::vector<UINT> Digits(const std::string& digits) {
    std::vector<UINT> keys;
    // The digit keys have consecutive IDs, so '7' becomes IDC_WIFIKB_DIGIT0 + 7. The string must
    // hold digits alone.
    for (char c : digits) keys.push_back(IDC_WIFIKB_DIGIT0 + (c - '0'));
    return keys;
}

std::u16string KeyOf(const LISTWIFIITEMINFO& info) { return ReadBoundedField(info.tchKey); }

// ---- Building the page

TEST_F(WifiTest, AsksTheParserAndHighlightsItsMenuButtonAndHidesKeyboardNoticeAndIcons) {
    Open();
    EXPECT_EQ(Wifi()->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {16, 0}}, {"RequestInfo", {1, 0}}, {"RequestInfo", {2, 0}},
                                       {"RequestInfo", {3, 0}}, {"RequestInfo", {4, 0}}, {"RequestInfo", {5, 0}}}));
    // The data of WIFICMD_PAGESHOWN is a flag carried in the pointer: 1 when the page is shown,
    // null when it is hidden.
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_PAGESHOWN, reinterpret_cast<void*>(1))}));
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_WIFI)));
    EXPECT_FALSE(NoticeShown());
    for (UINT id : {IDC_WIFIKB_BOARD, IDC_WIFIKB_FIELD, IDC_WIFIKB_LETTER1, IDC_WIFIKB_SYMBOL1, IDC_WIFI_SIGNAL1})
        EXPECT_FALSE(Visible(Shown(id))) << id;
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_WIFI_CONNECT)), u"Connect");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_WIFI_FORGET)), u"Forget");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_WIFIKB_LETTER1)), u"A");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_WIFIKB_DIGIT0 + 7)), u"7");
}

// ---- Rows

TEST_F(WifiTest, ARowIsTheNameWithItsPrivacySuffix) {
    Open();
    // With encryption 5 the authentication mode picks the text, and modes 2 and 9 both end in "WPA
    // WPA2". Encryption 1 reads PUBLIC with mode 7 as well as with mode 0.
    const struct {
        int nEncryption, nAuthMode;
        std::u16string text;
    } cases[] = {{4, 7, u"Home(WPA2 PSK)"}, {0, 7, u"Home(WEP)"},     {1, 7, u"Home(PUBLIC)"},
                 {1, 0, u"Home(PUBLIC)"},  {5, 0, u"Home(PUBLIC)"},  {5, 1, u"Home(SHARED)"},
                 {5, 3, u"Home(WPA)"},     {5, 4, u"Home(WPA PSK)"}, {5, 5, u"Home(WPA None)"},
                 {5, 6, u"Home(WPA2)"},    {5, 2, u"Home(WPA WPA2)"}, {5, 9, u"Home(WPA WPA2)"}};
    Report(WPARAM_WIFI_CARDSTATE, 1);
    for (const auto& c : cases) {
        Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(Network(u"Home", c.nEncryption, c.nAuthMode)));
        // Each record has its own address and so adds a row, which makes the last row the one just
        // reported.
        EXPECT_EQ(Cell(ListValue(LSTCMD_GETCOUNT) - 1, 0), c.text) << c.nEncryption << "," << c.nAuthMode;
    }
}

TEST_F(WifiTest, ANameWithoutTerminatorIsCutWithinItsField) {
    Open();
    LISTWIFIITEMINFO* pInfo = Network(u"", 4, 7);
    // Neither field keeps a terminator, so reading must stop at the end of the field and not run
    // on into what follows.
    std::fill(std::begin(pInfo->tchName), std::end(pInfo->tchName), u'x');
    std::fill(std::begin(pInfo->tchKey), std::end(pInfo->tchKey), u'y');
    List({pInfo});
    // The cell ends at 259 characters. The suffix that 4 and 7 would give finds no room, and no
    // 'y' from the key appears.
    EXPECT_EQ(Cell(0, 0), std::u16string(259, u'x'));
}

TEST_F(WifiTest, TheSameAddressUpdatesItsRowAndTheMarkShowsSaved) {
    Open();
    LISTWIFIITEMINFO* pHome = Network(u"Home", 4, 7);
    LISTWIFIITEMINFO* pCafe = Network(u"Cafe", 1, 0);
    List({pHome, pCafe});
    EXPECT_EQ(Cell(0, 1), u"");
    pHome->bSaved = 1;
    // sizeof counts the literal's terminator, so the new name is closed and nothing of the old one
    // is left behind it.
    std::memcpy(pHome->tchName, u"Home 2", sizeof u"Home 2");
    // The address is already listed, so this report changes row 0 and adds no third row.
    Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(pHome));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Home 2(WPA2 PSK)", u"Cafe(PUBLIC)"}));
    EXPECT_EQ(Cell(0, 1), u"Saved");
    EXPECT_EQ(Cell(1, 1), u"");
}

// A network's row is its place in the page's table: after a row above it
// goes, its record still names the row it was added at.
TEST_F(WifiTest, AnUpdateAfterADeletedRowChangesTheRightRow) {
    Open();
    LISTWIFIITEMINFO* pA = Network(u"A", 1, 0);
    LISTWIFIITEMINFO* pB = Network(u"B", 1, 0);
    LISTWIFIITEMINFO* pC = Network(u"C", 1, 0);
    List({pA, pB, pC});
    // Removing B moves C up from row 1 + 1 to row 1, while C's record still holds nIndex 2.
    Report(WPARAM_WIFI_DELLIST, reinterpret_cast<LPARAM>(pB));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A(PUBLIC)", u"C(PUBLIC)"}));
    pC->bSaved = 1;
    std::memcpy(pC->tchName, u"C2", sizeof u"C2");
    // Using nIndex as the row here would miss C's row. The page has to find the row from the
    // record's address.
    Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(pC));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A(PUBLIC)", u"C2(PUBLIC)"}));
    EXPECT_EQ(Cell(0, 1), u"");
    EXPECT_EQ(Cell(1, 1), u"Saved");
    // Connecting the second row sends C's record.
    Select(1);
    Forget();
    Click(IDC_WIFI_CONNECT);
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_CONNECT, pC)}));
}

TEST_F(WifiTest, DeletingWithNoRecordClearsEveryRowAndIcon) {
    Open();
    List({Network(u"A", 1, 0), Network(u"B", 4, 7)});
    EXPECT_TRUE(Visible(Shown(IDC_WIFI_SIGNAL1 + 1)));
    // A null record means the whole list, whereas an address takes out just that network's row.
    Report(WPARAM_WIFI_DELLIST, 0);
    EXPECT_EQ(ListValue(LSTCMD_GETCOUNT), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Visible(Shown(IDC_WIFI_SIGNAL1 + i))) << i;
    // The old records are forgotten: one listed again is a new row.
    List({Network(u"C", 1, 0)});
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"C(PUBLIC)"}));
}

// ---- Icons

TEST_F(WifiTest, AnIconShowsTheSignalLevelAndWhetherTheNetworkIsSecured) {
    Open();
    // The secured and open images rise together: -91 and -85 show one bar, -75 shows two, and -70
    // and -50 show three, so -70 already counts as full strength.
    const struct {
        int nSignal;
        int nSecured, nOpen;
    } cases[] = {{-91, 0, 3}, {-85, 0, 3}, {-75, 1, 4}, {-70, 2, 5}, {-50, 2, 5}};
    for (const auto& c : cases) {
        // The list is emptied so that the three networks of each case take rows 0 to 2, and with
        // them icons 0 to 2.
        Report(WPARAM_WIFI_DELLIST, 0);
        // WEP with open authentication counts as open.
        List({Network(u"S", 4, 7, c.nSignal), Network(u"O", 1, 7, c.nSignal), Network(u"W", 0, 0, c.nSignal)});
        kit.Host().Pump();
        EXPECT_EQ(IconImage(0), c.nSecured) << c.nSignal;
        EXPECT_EQ(IconImage(1), c.nOpen) << c.nSignal;
        EXPECT_EQ(IconImage(2), c.nOpen) << c.nSignal;
    }
}

// The list pages on to its last five rows (top row 3 of eight); each icon
// shows its row's network at the place it had when the page was made.
TEST_F(WifiTest, IconsFollowTheVisibleRowsAtTheirOwnPlaces) {
    Open();
    Box boxes[5];
    // The places are noted before anything moves, as the reference for the checks after paging.
    for (int i = 0; i < 5; ++i) boxes[i] = BoxOf(Shown(IDC_WIFI_SIGNAL1 + i));
    std::vector<LISTWIFIITEMINFO*> networks;
    // Rows 0 to 4 are open and 5 to 7 secured, all at -50, so an icon shows image 5 or 2 depending
    // on its row.
    for (int i = 0; i < 8; ++i) networks.push_back(Network(u"N" + std::u16string(1, u'0' + i), i >= 5 ? 4 : 1, 7, -50));
    List(networks);
    // The first icon is moved and shrunk on purpose. Paging must put it back at its original place
    // and size.
    Shown(IDC_WIFI_SIGNAL1)->MoveWindow(0, 0, 10, 10);
    Click(IDC_WIFI_PAGEON);
    ASSERT_EQ(ListValue(LSTCMD_GETTOP), 3);
    for (int i = 0; i < 5; ++i) {
        // With row 3 on top, icons 0 and 1 show the open rows 3 and 4, and icons 2 to 4 show the
        // secured rows 5 to 7.
        EXPECT_EQ(IconImage(i), i < 2 ? 5 : 2) << i;  // rows 5-7 are the secured ones
        EXPECT_EQ(BoxOf(Shown(IDC_WIFI_SIGNAL1 + i)), boxes[i]) << i;
    }
    Click(IDC_WIFI_PAGEBACK);
    // Back at the top, icon 2 belongs to row 2, an open network, and changes from image 2 to 5.
    EXPECT_EQ(IconImage(2), 5);
    // Rows below the last network show no icon.
    Report(WPARAM_WIFI_DELLIST, 0);
    List({Network(u"A", 4, 7), Network(u"B", 1, 0), Network(u"C", 1, 0)});
    EXPECT_TRUE(Visible(Shown(IDC_WIFI_SIGNAL1 + 2)));
    EXPECT_FALSE(Visible(Shown(IDC_WIFI_SIGNAL1 + 3)));
    EXPECT_FALSE(Visible(Shown(IDC_WIFI_SIGNAL1 + 4)));
}

// ---- Card and connection states

TEST_F(WifiTest, NoCardEmptiesTheListShowsItsTextAndDisablesTheControls) {
    Open();
    List({Network(u"A", 1, 0), Network(u"B", 4, 7)});
    for (UINT id : {IDC_WIFI_LIST, IDC_WIFI_CONNECT, IDC_WIFI_PAGEON}) EXPECT_TRUE(Enabled(Shown(id))) << id;
    Report(WPARAM_WIFI_CARDSTATE, 0);
    EXPECT_EQ(ListValue(LSTCMD_GETCOUNT), 0);
    EXPECT_FALSE(Visible(Shown(IDC_WIFI_SIGNAL1)));
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), u"No Wi-Fi card found.");
    for (UINT id : {IDC_WIFI_LIST, IDC_WIFI_CONNECT, IDC_WIFI_PAGEON, IDC_WIFI_COMMAND2, IDC_WIFI_FORGET})
        EXPECT_FALSE(Enabled(Shown(id))) << id;
    // The notice stays: no card.
    Click(IDC_WIFI_NOTICE);
    kit.Advance(WIFI_NOTICE_MS);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(WifiTest, OnlyAChangedCardStateCountsAfterTheFirst) {
    Open();
    Report(WPARAM_WIFI_CARDSTATE, 0);  // the first report is always handled
    EXPECT_EQ(Notice(), u"No Wi-Fi card found.");
    Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(Network(u"A", 1, 0)));
    // A repeated 0 is no change, so the row added after the first report stays. Handled again, it
    // would have emptied the list.
    Report(WPARAM_WIFI_CARDSTATE, 0);
    EXPECT_EQ(ListValue(LSTCMD_GETCOUNT), 1);
    // The change from 0 to 1 takes the notice away and enables the controls.
    Report(WPARAM_WIFI_CARDSTATE, 1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Enabled(Shown(IDC_WIFI_CONNECT)));
}

TEST_F(WifiTest, ConnectingDisablesTheControlsUntilConnected) {
    Open();
    List({Network(u"A", 1, 0)});
    Report(WPARAM_WIFI_CONNECTING, kBusy);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), u"Connecting...");
    EXPECT_FALSE(Enabled(Shown(IDC_WIFI_CONNECT)));
    // Twice the notice time passes to show that this text waits for the next report and not for a
    // timer.
    kit.Advance(2 * WIFI_NOTICE_MS);
    EXPECT_TRUE(NoticeShown());  // no timer while connecting
    Report(WPARAM_WIFI_CONNECTING, kDone);
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(Enabled(Shown(IDC_WIFI_CONNECT)));
}

TEST_F(WifiTest, AnEndedConnectShowsItsTextForThreeSeconds) {
    Open();
    List({Network(u"A", 1, 0)});
    Report(WPARAM_WIFI_CONNECTING, kIdle);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), u"Not connected.");
    // Ten milliseconds before the end the notice is still up, and the next step reaches the limit
    // exactly.
    kit.Advance(WIFI_NOTICE_MS - 10);
    EXPECT_TRUE(NoticeShown());
    kit.Advance(10);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(WifiTest, DisconnectStatesShowTheirTexts) {
    Open();
    List({Network(u"A", 1, 0)});
    Report(WPARAM_WIFI_CONNECTSTATE, 1);
    // Unlike the notice for connecting, this one goes after the notice time even if no further
    // report comes.
    Report(WPARAM_WIFI_DISCONNECTING, kBusy);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), u"Disconnecting...");
    EXPECT_FALSE(Enabled(Shown(IDC_WIFI_CONNECT)));
    // Shown for three seconds.
    kit.Advance(WIFI_NOTICE_MS);
    EXPECT_FALSE(NoticeShown());
    // The notice has timed out by now, so it is brought back first. Otherwise the next check could
    // not show that kDone hides it.
    Report(WPARAM_WIFI_DISCONNECTING, kBusy);
    Report(WPARAM_WIFI_DISCONNECTING, kDone);
    EXPECT_FALSE(NoticeShown());
    // The text is replaced although the notice is hidden, so the hidden control already reads
    // "Disconnected.".
    EXPECT_EQ(Notice(), u"Disconnected.");
    EXPECT_TRUE(Enabled(Shown(IDC_WIFI_CONNECT)));
}

TEST_F(WifiTest, TheConnectedRowIsSelectedAndMarked) {
    Open();
    List({Network(u"A", 1, 0), Network(u"B", 1, 0)});
    // The report moves both the selection and the mark to row 1. Losing the connection below takes
    // the mark off again.
    Report(WPARAM_WIFI_CURCONNECTINDEX, 1);
    EXPECT_EQ(ListValue(LSTCMD_GETSEL), 1);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), 1);
    Report(WPARAM_WIFI_CONNECTSTATE, 0);
    EXPECT_EQ(ListValue(LSTCMD_GETMARK), -1);
}

TEST_F(WifiTest, ClosingThePageStopsTheNoticeTimer) {
    Open();
    List({Network(u"A", 1, 0)});
    Report(WPARAM_WIFI_CONNECTING, kIdle);
    // The pointer is kept because the page is closed and shown again here without being deleted.
    CKVTPage* page = SubPage();
    Forget();
    page->ClosePage();
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_PAGESHOWN, nullptr)}));
    // If the timer had survived the close, it would fire in this interval and the notice would be
    // hidden when the page is shown again.
    kit.Advance(WIFI_NOTICE_MS);
    page->ShowPage(TRUE);
    EXPECT_TRUE(NoticeShown());
}

// The destructor says the page is hidden and lets go of the parser; reports
// from the parser's own thread while the page goes reach no deleted page (the
// sanitizers see any touch of it).
TEST_F(WifiTest, AReportFromAnotherThreadWhileThePageGoesReachesNothing) {
    for (int round = 0; round < 3; ++round) {
        Open();
        List({Network(u"A", 1, 0)});
        CKVTWifiDouble* wifi = Wifi();
        // The ComPtr takes over this extra reference, so the double outlives the page and the
        // reporter thread can go on sending through it.
        wifi->AddRef();
        auto parser = plat::ComPtr<CKVTWifiDouble>::Adopt(wifi);
        // These three are shared by both threads and are atomic for that reason: stop ends the
        // loop, done says it has ended, and sent counts finished rounds.
        std::atomic<bool> stop{false}, done{false};
        std::atomic<int> sent{0};
        std::thread reporter([&] {
            while (!stop) {
                parser->SendEvent(WM_KVTWIFIINFO, WPARAM_WIFI_CONNECTING, kBusy);
                parser->SendEvent(WM_KVTWIFIINFO, WPARAM_WIFI_DELLIST, 0);
                ++sent;
            }
            done = true;
        });
        while (sent < 3) PlatPumpMessages();
        // Clearing the calls while the reporter is running leaves just the commands sent as the
        // page goes for the check below.
        parser->ClearCalls();
        Switch(4);
        // No receiver may be left registered with the parser once Switch(4) has returned, since
        // reports keep coming.
        EXPECT_EQ(parser->RegisteredCount(), 0);
        // Hidden by the close, then by the destructor.
        EXPECT_EQ(parser->Calls("SendCmd"), (std::vector<ParserCall>{Command(WIFICMD_PAGESHOWN, nullptr),
                                                                     Command(WIFICMD_PAGESHOWN, nullptr)}));
        // Twenty more rounds are sent after the page has gone, which gives a late report the
        // chance to touch it.
        const int sentAtClose = sent;
        while (sent < sentAtClose + 20) PlatPumpMessages();
        stop = true;
        while (!done) PlatPumpMessages();
        // This thread keeps handling messages until done is set, and joins after that. Joining at
        // once would stop the pumping while the reporter might still be inside SendEvent.
        reporter.join();
    }
}

// ---- Buttons

TEST_F(WifiTest, ForgetBlanksTheMarkAndSendsOnlyForASavedNetwork) {
    Open();
    LISTWIFIITEMINFO* pSaved = Network(u"S", 4, 7, -60, 1);
    List({Network(u"N", 4, 7), pSaved});
    Forget();
    Select(0);
    Click(IDC_WIFI_FORGET);
    // Forget writes a single space, which differs from the empty text an unsaved row has at first.
    // The mark is blanked here even though no command goes out.
    EXPECT_EQ(Cell(0, 1), u" ");
    EXPECT_TRUE(Commands().empty());
    Select(1);
    Click(IDC_WIFI_FORGET);
    EXPECT_EQ(Cell(1, 1), u" ");
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_COMMAND5, pSaved)}));
}

TEST_F(WifiTest, ConnectSendsAtOnceUnlessASecuredNetworkNeedsItsKey) {
    Open();
    LISTWIFIITEMINFO* pOpen = Network(u"O", 1, 7);
    LISTWIFIITEMINFO* pSaved = Network(u"S", 4, 7, -60, 1);
    LISTWIFIITEMINFO* pWep = Network(u"W", 0, 0);
    LISTWIFIITEMINFO* pSecured = Network(u"K", 4, 7);
    List({pOpen, pSaved, pWep, pSecured});
    Forget();
    // These three need no key: an open network, a secured one already saved, and WEP with open
    // authentication.
    for (int row : {0, 1, 2}) {
        Select(row);
        Click(IDC_WIFI_CONNECT);
    }
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_CONNECT, pOpen), Command(WIFICMD_CONNECT, pSaved),
                                                   Command(WIFICMD_CONNECT, pWep)}));
    EXPECT_FALSE(Visible(Shown(IDC_WIFIKB_BOARD)));
    Forget();
    // The fourth is secured and not saved, so Connect opens the keyboard and sends nothing yet.
    Select(3);
    Click(IDC_WIFI_CONNECT);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Visible(Shown(IDC_WIFIKB_BOARD)));
}

// A row the parser drops moves the selection and mark with the rows below
// it: Connect and Forget act on the network the user chose, and on none
// once that network itself is dropped.
TEST_F(WifiTest, TheSelectionStaysWithItsNetworkWhenARowIsDropped) {
    struct Case {
        const char* name;
        int dropped;  // the row dropped: Cafe, Garage (the chosen one), Street
        int sel;      // Garage's row afterwards, -1 when it went
    } cases[] = {
        {"a row above", 0, 0},
        {"the chosen row", 1, -1},
        {"a row below", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        LISTWIFIITEMINFO* pGarage = Network(u"Garage", 4, 7, -60, 1);
        const std::vector<LISTWIFIITEMINFO*> networks = {Network(u"Cafe", 1, 0), pGarage, Network(u"Street", 1, 0)};
        List(networks);
        Select(1);
        Shown(IDC_WIFI_LIST)->BaseMsgEx(LSTCMD_SETMARK, 1, 0);
        // Dropping Cafe moves Garage from row 1 to 0, dropping Street leaves it at 1, and dropping
        // Garage itself leaves no chosen network.
        Report(WPARAM_WIFI_DELLIST, reinterpret_cast<LPARAM>(networks[static_cast<size_t>(c.dropped)]));
        // When the chosen row itself went, the list's selection is left unchecked. What counts
        // then is that the mark is gone and that the buttons send nothing.
        if (c.sel >= 0) { EXPECT_EQ(ListValue(LSTCMD_GETSEL), c.sel); }
        EXPECT_EQ(ListValue(LSTCMD_GETMARK), c.sel);
        Forget();
        // Garage is saved, so Connect sends at once without the keyboard, and both commands must
        // carry Garage's record.
        Click(IDC_WIFI_CONNECT);
        Click(IDC_WIFI_FORGET);
        const std::vector<ParserCall> expected = c.sel < 0 ? std::vector<ParserCall>{}
                                                           : std::vector<ParserCall>{Command(WIFICMD_CONNECT, pGarage),
                                                                                     Command(WIFICMD_COMMAND5, pGarage)};
        EXPECT_EQ(Commands(), expected);
    }
    // A tap on a row chooses again.
    Shown(IDC_WIFI_LIST)->BaseMsgEx(LSTCMD_SETSEL, 0, 0);
    // The list tells the page of a tap with this message. Row 0 is Cafe, an open network, so
    // Connect then sends exactly one command.
    root->DefWindowProcW(WM_LISTITEMCLICK, IDC_WIFI_LIST, 0);
    Forget();
    Click(IDC_WIFI_CONNECT);
    EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(WifiTest, WithoutASelectionTheButtonsSendNothing) {
    Open();
    List({Network(u"S", 4, 7, -60, 1)});
    Click(IDC_WIFI_COMMAND2);
    // This button works without a selected row and sends null as its data, unlike Connect and
    // Forget below.
    EXPECT_EQ(Commands().back(), Command(WIFICMD_COMMAND2, nullptr));
    Forget();
    Select(-1);
    Click(IDC_WIFI_CONNECT);
    Click(IDC_WIFI_FORGET);
    EXPECT_TRUE(Commands().empty());
}

// ---- The keyboard

class WifiKeyBoardTest : public WifiTest {
protected:
    // The keyboard open on a secured network that is not saved.
    void OpenKeyBoard() {
        Open();
        m_pSecured = Network(u"K", 4, 7);
        List({Network(u"O", 1, 0), m_pSecured});
        Select(1);
        Click(IDC_WIFI_CONNECT);
        ASSERT_TRUE(Visible(Shown(IDC_WIFIKB_BOARD)));
        // The calls made while opening are dropped, so Commands() later holds just what the
        // keyboard caused.
        Forget();
    }
    // The key typed, as confirming writes it into the record.
    std::u16string Confirmed() {
        // Confirming writes the key into the record before connecting, so the record is where the
        // typed text can be read; the field shows bullets.
        Click(IDC_WIFIKB_CONFIRM);
        return KeyOf(*m_pSecured);
    }
    static std::u16string Field() { return CKVTPageKit::TextOf(Shown(IDC_WIFIKB_FIELD)); }

    LISTWIFIITEMINFO* m_pSecured = nullptr;
};

TEST_F(WifiKeyBoardTest, SixteenCharactersAtMostAndBackspace) {
    OpenKeyBoard();
    Click(IDC_WIFIKB_BACKSPACE);  // nothing to remove
    // Seventeen digits are typed and the last is refused. Backspace then leaves fifteen, the 9
    // fills the sixteenth place, and the space after it is refused too.
    Type(Digits("12345678901234567"));
    EXPECT_EQ(Field(), std::u16string(16, u'\u2022'));
    Click(IDC_WIFIKB_BACKSPACE);
    Type(Digits("9"));
    Click(IDC_WIFIKB_SPACE);
    EXPECT_EQ(Confirmed(), u"1234567890123459");
}

TEST_F(WifiKeyBoardTest, TheModeKeyCyclesUpperLowerAndSymbols) {
    OpenKeyBoard();
    const UINT kA = IDC_WIFIKB_LETTER1, kQ = IDC_WIFIKB_LETTER1 + 16;
    // In order this types "A", a space, then "a" and "q" after the change to lower case. The
    // second press of the mode key brings up the symbols, which changes the texts of the letter
    // keys.
    Type({kA, IDC_WIFIKB_SPACE, IDC_WIFIKB_MODE, kA, kQ, IDC_WIFIKB_MODE});
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(kA)), u"=");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(6254)), u"$");
    EXPECT_FALSE(Visible(Shown(IDC_WIFIKB_SPACE)));
    EXPECT_TRUE(Visible(Shown(IDC_WIFIKB_SYMBOL1)));
    // The symbols add "=", "$", "~" and "#", and the digit works in this mode as well. The mode
    // key then returns to upper case, so the same first letter key types "A" again.
    Type({kA, 6254, IDC_WIFIKB_SYMBOL1, 6285, IDC_WIFIKB_DIGIT0 + 5, IDC_WIFIKB_MODE, kA});
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(kA)), u"A");
    EXPECT_FALSE(Visible(Shown(IDC_WIFIKB_SYMBOL1)));
    Type({IDC_WIFIKB_DIGIT0 + 5, IDC_WIFIKB_LAST});  // 6286 types nothing
    EXPECT_EQ(Confirmed(), u"A aq=$~#5A5");
}

TEST_F(WifiKeyBoardTest, ReopenedInSymbolModeItKeepsTheSymbols) {
    OpenKeyBoard();
    // Two presses of the mode key go from upper case through lower case to the symbols, and the
    // keyboard is closed in that state.
    Type({IDC_WIFIKB_MODE, IDC_WIFIKB_MODE, IDC_WIFIKB_CLOSE});
    EXPECT_FALSE(Visible(Shown(IDC_WIFIKB_BOARD)));
    Click(IDC_WIFI_CONNECT);
    for (UINT id : {6280u, 6281u, 6282u, 6283u, 6284u}) EXPECT_TRUE(Visible(Shown(id))) << id;
    // Reopening differs from changing with the mode key: the space key is shown and 6285 is
    // hidden, while the other symbol keys stay.
    EXPECT_FALSE(Visible(Shown(6285)));
    EXPECT_TRUE(Visible(Shown(IDC_WIFIKB_SPACE)));
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_WIFIKB_LETTER1)), u"=");
}

TEST_F(WifiKeyBoardTest, ShowingItDrawsItAboveThePage) {
    OpenKeyBoard();
    Click(IDC_WIFIKB_CLOSE);
    // Drawn last, the list would cover the keyboard, so opening the keyboard must move its
    // controls behind the list in drawing order.
    ASSERT_TRUE(kvtframe::SetCtrlOnDrawingList(Shown(IDC_WIFI_LIST), true));  // the list drawn last
    Click(IDC_WIFI_CONNECT);
    const std::vector<IKVTCtrlBase*> drawn = kvtframe::ShownCtrls(PAGEID_SYSTEMSETUP);
    // The keyboard has 49 controls, and the loop steps back that far from the end, which needs at
    // least as many entries.
    ASSERT_GE(drawn.size(), 49u);
    for (auto it = drawn.end() - 49; it != drawn.end(); ++it) {
        const UINT id = (*it)->GetDlgCtrlID();
        EXPECT_TRUE(id >= IDC_WIFIKB_BOARD && id < IDC_WIFIKB_LAST) << id;
    }
}

// Confirm needs a key and the network the keyboard opened for, while the
// parser still lists it: the key never goes into the record of a row that
// took that network's place.
TEST_F(WifiKeyBoardTest, ConfirmNeedsAKeyAndTheNetworkItOpenedFor) {
    OpenKeyBoard();
    Click(IDC_WIFIKB_CONFIRM);
    EXPECT_TRUE(Commands().empty());
    Type(Digits("1"));
    // The network is dropped while its keyboard is open. The other row then has no claim to the
    // typed key.
    Report(WPARAM_WIFI_DELLIST, reinterpret_cast<LPARAM>(m_pSecured));
    Click(IDC_WIFIKB_CONFIRM);
    EXPECT_TRUE(Commands().empty());
    // A refused confirm leaves the keyboard open with the typed character still in its field.
    EXPECT_TRUE(Visible(Shown(IDC_WIFIKB_BOARD)));
    EXPECT_EQ(Field(), u"\u2022");
}

// Neither a row dropped above nor the parser's connected row moving the
// list's selection sends the key typed for one network to another.
TEST_F(WifiKeyBoardTest, TheKeyGoesToTheNetworkTheKeyboardOpenedFor) {
    Open();
    LISTWIFIITEMINFO* pCafe = Network(u"Cafe", 1, 0);
    LISTWIFIITEMINFO* pOffice = Network(u"Office", 4, 7);
    LISTWIFIITEMINFO* pGarage = Network(u"Garage", 4, 7, -60, 1);
    List({pCafe, pOffice, pGarage});
    Select(1);
    Click(IDC_WIFI_CONNECT);
    ASSERT_TRUE(Visible(Shown(IDC_WIFIKB_BOARD)));
    // Office moves from row 1 to 0 and Garage from 2 to 1, so the row number Office had now
    // belongs to Garage.
    Report(WPARAM_WIFI_DELLIST, reinterpret_cast<LPARAM>(pCafe));
    // The parser's connected row (Garage, now row 1) moves the list's
    // selection under the keyboard.
    Report(WPARAM_WIFI_CURCONNECTINDEX, 1);
    Forget();
    Type(Digits("4242"));
    Click(IDC_WIFIKB_CONFIRM);
    // Both the old row number and the list's selection point to Garage by now. The key can reach
    // Office only if the page remembered the network itself.
    EXPECT_EQ(KeyOf(*pOffice), u"4242");
    EXPECT_EQ(KeyOf(*pGarage), u"");
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_CONNECT, pOffice)}));
}

TEST_F(WifiKeyBoardTest, ConfirmWritesTheKeyIntoTheRecordAndConnects) {
    OpenKeyBoard();
    // The field is filled with 'z' so that anything left behind the new key would be seen. The
    // whole rest of the field must be zero afterwards, not just one terminator.
    std::fill(std::begin(m_pSecured->tchKey), std::end(m_pSecured->tchKey), u'z');
    // The log is emptied so that the last check reads just the lines written while typing and
    // confirming. It looks for overlapping four-digit pieces, so a partly logged key is found too.
    PlatClearDebugLog();
    Type(Digits("73915046"));
    EXPECT_EQ(Field(), std::u16string(8, u'\u2022'));
    Click(IDC_WIFIKB_CONFIRM);
    EXPECT_EQ(std::u16string(m_pSecured->tchKey, 8), u"73915046");
    EXPECT_TRUE(std::all_of(m_pSecured->tchKey + 8, std::end(m_pSecured->tchKey), [](WCHAR c) { return c == 0; }));
    EXPECT_EQ(Commands(), (std::vector<ParserCall>{Command(WIFICMD_CONNECT, m_pSecured)}));
    EXPECT_FALSE(Visible(Shown(IDC_WIFIKB_BOARD)));
    EXPECT_EQ(Field(), u"");
    // The key is in the record only.
    for (const std::u16string& line : PlatDebugLog())
        for (const char16_t* part : {u"7391", u"9150", u"5046"}) EXPECT_EQ(line.find(part), std::u16string::npos) << PlatToUtf8(line);
}

// ---- Bad input

TEST_F(WifiTest, NullUnknownAndHugeReportsAreSafe) {
    Open();
    Report(WPARAM_WIFI_CARDSTATE, 1);
    Report(WPARAM_WIFI_LISTITEM, 0);
    // 12345 is a plain number and no usable address, so reading through it for one of these codes
    // would show up here.
    for (UINT code : {0u, 3u, 4u, 8u, 15u, 18u, 0xFFFFu}) Report(code, 12345);
    // The list is still empty, so index 99 lies outside it, as any row would.
    Report(WPARAM_WIFI_CURCONNECTINDEX, 99);
    Report(WPARAM_WIFI_CONNECTING, 0x7FFFFFFF);
    Report(WPARAM_WIFI_DISCONNECTING, -1);
    // Extreme values fall into the ordinary cases: an unknown mode gives the text "WPA WPA2", the
    // lowest signal one bar and the highest three, which are images 0 and 2 with the lock.
    LISTWIFIITEMINFO* pHuge = Network(u"H", INT32_MIN, INT32_MAX, INT32_MIN);
    LISTWIFIITEMINFO* pHuge2 = Network(u"I", INT32_MAX, INT32_MIN, INT32_MAX);
    // Both records claim the same huge index and still get rows of their own, since the address
    // tells them apart.
    pHuge->nIndex = pHuge2->nIndex = INT32_MAX;
    Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(pHuge));
    Report(WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(pHuge2));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"H(WPA WPA2)", u"I(WPA WPA2)"}));
    kit.Host().Pump();
    EXPECT_EQ(IconImage(0), 0);
    EXPECT_EQ(IconImage(1), 2);
    // This address was never reported as a row, so there is nothing to delete and both rows stay.
    Report(WPARAM_WIFI_DELLIST, reinterpret_cast<LPARAM>(Network(u"never listed", 1, 0)));
    EXPECT_EQ(ListValue(LSTCMD_GETCOUNT), 2);
}

TEST_F(WifiTest, WithoutItsLayoutThePageHasNoControlsAndStillWorks) {
    // The broken layout is written before Open(), because the page builds its controls from it
    // while being made. Without controls, helpers such as ListValue(), which use the list without
    // a check, cannot be called here.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"WifikSet.xml", "not a layout"));
    Open();
    EXPECT_EQ(Shown(IDC_WIFI_LIST), nullptr);
    List({Network(u"A", 4, 7)});
    Report(WPARAM_WIFI_CONNECTING, kBusy);
    Click(IDC_WIFI_CONNECT);
    Click(IDC_WIFIKB_CONFIRM);
    kit.Advance(WIFI_NOTICE_MS);
    EXPECT_EQ(Commands().size(), 1u);  // only the page shown
}

}  // namespace
