// The online start page in the host: what InitPage asks, the online and
// offline screens by the 3G and Wi-Fi states, where the browser is found and
// which copy starts, the check timer, the page's end, and its screen.
#include "KVTCommRecords.h"
#include "KVTWifiDouble.h"
#include "LauncherPageTest.h"

namespace {

// The page and control ids written out again as numbers; they must stay equal to
// PAGEID_ONLINESTART and the IDC_3G_ values.
const UINT kPage = 24, kButton = 61681, kMessage = 61682, kOffline = 61688;
// These must match texts 1 and 2 of IE.lng, which ShowBrowserState puts in the message line.
const char16_t kOfflineText[] = u"Not connected. Please connect first.";
const char16_t kNoBrowser[] = u"Browser not installed.";
const std::u16string kOnCard = u"\\StorageCard\\Opera\\Opera.exe", kInFlash = u"\\NandFlash\\Opera\\Opera.exe";

class OnlineStartTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test's body, so no test runs
    // without the page's files.
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"IE.lng", u"iEStartPage.KSkin"})); }
    CKVTPage* Load(bool withWifi = true) {
        // The parser is added before the page loads because InitPage binds it just once. The pump
        // afterwards lets the first answers arrive, so a test can expect the offline screen
        // straight after Load.
        if (withWifi) m_kit.AddParser<CKVTWifiDouble>();
        m_page = m_kit.Load(u"OnlineStartView.dll");
        m_kit.Host().Pump();
        return m_page;
    }
    CKVTWifiDouble* Wifi() { return m_kit.Parser<CKVTWifiDouble>(); }
    void Wifi(UINT code, LPARAM value) { Wifi()->SendEvent(WM_KVTWIFIINFO, code, value); }
    void ThreeG(LPARAM value) { m_kit.Host().Comm().SetItem(WPARAM_COMM_3GCONNCECT, value); }
    // Leaves out the message and the enabled state, which depend on the browser being found.
    // Offline also checks the text, so the two are not exact opposites.
    bool Online() { return m_kit.Visible(kButton) && !m_kit.Visible(kOffline); }
    bool Offline() {
        return !m_kit.Visible(kButton) && m_kit.Visible(kOffline) && m_kit.Text(kMessage) == kOfflineText;
    }
    // Counts every matching request in the recorded calls. Loading already makes at least one, so
    // tests about later requests compare with a count taken after Load.
    int ThreeGRequests() {
        int n = 0;
        for (const ParserCall& c : m_kit.CommCalls())
            n += c == ParserCall{"SendCommCmd", {COMMCMD_REQUESTINFO, WPARAM_COMM_3GCONNCECT, 0}};
        return n;
    }
    std::vector<std::u16string> Starts() { return ProgramStarts(m_kit); }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(OnlineStartTest, InitPageAsksThe3GStateAndTheWifiItemsInOrder) {
    ASSERT_NE(Load(), nullptr);
    // InitPage and InitLanguage both ask for this state, so only a lower bound is checked.
    EXPECT_GE(ThreeGRequests(), 1);
    std::vector<ParserCall> wifi;
    for (const ParserCall& c : Wifi()->Calls())
        if (c.name == "RequestInfo") wifi.push_back(c);
    ASSERT_GE(wifi.size(), 5u);
    // Only the first five requests are compared, code 1 at index 0 up to code 5 at index 4; later
    // ones are allowed.
    for (long long code = 1; code <= 5; ++code) EXPECT_EQ(wifi[code - 1].args, (std::vector<long long>{code, 0}));
    EXPECT_TRUE(Offline()) << "the host's 3G state 0 answered";
    EXPECT_EQ(m_kit.BoxOf(kMessage), (Box{200, 308, 400, 80}));

    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->InitLanguage();
    EXPECT_EQ(head.calls, std::vector<std::string>{"IE.lng 4"});
    // The recorder is a local object, so the page must let go of it before the test returns.
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

TEST_F(OnlineStartTest, OnlineThrough3GOrWifiShowsTheButton) {
    ASSERT_NE(Load(), nullptr);
    // Without a browser file the online message would be the "not installed" text, and the check
    // for an empty message would fail.
    CKVTPageKit::WriteUnitFile(kInFlash, "browser");
    struct Case {
        LPARAM threeG, wifi;
        bool online;
    } cases[] = {{1, 0, true}, {0, 1, true}, {1, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "3G " << c.threeG << " Wi-Fi " << c.wifi);
        // States carry over between cases. In the second, 3G is still 1 when Wi-Fi turns 1; then
        // 3G drops to 0 and the button must stay on Wi-Fi alone.
        Wifi(WPARAM_WIFI_CONNECTSTATE, c.wifi);
        ThreeG(c.threeG);
        EXPECT_EQ(Online(), c.online);
        EXPECT_EQ(Offline(), !c.online);
        if (c.online) {
            EXPECT_EQ(m_kit.Text(kMessage), u"");
        }
    }
}

TEST_F(OnlineStartTest, RemovingTheWifiCardKeepsTheScreenUntilTheNextState) {
    ASSERT_NE(Load(), nullptr);
    Wifi(WPARAM_WIFI_CARDSTATE, 1);
    Wifi(WPARAM_WIFI_CONNECTSTATE, 1);
    EXPECT_TRUE(Online());
    Wifi(WPARAM_WIFI_CARDSTATE, 0);
    EXPECT_TRUE(Online());
    // Any 3G report runs ShowBrowserState, which now sees the connection flag that the card's
    // removal had already cleared.
    ThreeG(0);
    EXPECT_TRUE(Offline()) << "the card's removal ended the connection";
    Wifi(WPARAM_WIFI_CONNECTSTATE, 1);
    // The stored card state is already 0, so this is no change and the connection just reported
    // stays.
    Wifi(WPARAM_WIFI_CARDSTATE, 0);
    EXPECT_TRUE(Online());
    Wifi(WPARAM_WIFI_CONNECTSTATE, 0);
    EXPECT_TRUE(Offline());
}

// Where the browser is: the card's copy alone starts; with both, the flash
// copy; a running browser without files keeps the button; nothing disables it.
TEST_F(OnlineStartTest, TheBrowserFoundDecidesTheButtonAndTheCopyStarted) {
    ASSERT_NE(Load(), nullptr);
    ThreeG(1);
    EXPECT_FALSE(m_kit.Enabled(kButton));
    EXPECT_EQ(m_kit.Text(kMessage), kNoBrowser);
    // Sent straight to the page although the button is disabled: the handler finds neither file
    // and must start nothing.
    m_kit.Send(WM_COMMAND, kButton, 0);
    EXPECT_TRUE(Starts().empty());

    CKVTPageKit::WriteUnitFile(kOnCard, "browser");
    // Writing the file changes nothing on screen; the repeated 3G report makes the page look for
    // the browser again.
    ThreeG(1);
    EXPECT_TRUE(m_kit.Enabled(kButton));
    EXPECT_EQ(m_kit.Text(kMessage), u"");
    m_kit.Send(WM_COMMAND, kButton, 0);
    EXPECT_EQ(Starts(), std::vector<std::u16string>{kOnCard});

    CKVTPageKit::WriteUnitFile(kInFlash, "browser");
    // No new report is needed here, as the press itself checks the files, flash first.
    m_kit.Send(WM_COMMAND, kButton, 0);
    EXPECT_EQ(Starts().back(), kInFlash);

    ASSERT_TRUE(DeleteFileW(kOnCard.c_str()));
    ASSERT_TRUE(DeleteFileW(kInFlash.c_str()));
    // The path is spelled in another case than the page's constants, so the window search has to
    // match without regard to case.
    PlatOpenProgramWindow(u"Opera", nullptr, u"\\storagecard\\opera\\OPERA.EXE");
    ThreeG(1);
    EXPECT_TRUE(m_kit.Enabled(kButton)) << "the running browser";
    EXPECT_EQ(m_kit.Text(kMessage), u"");
}

// Every 2 s the page looks for the card's browser; when it came or went the
// page asks for the 3G state again.
TEST_F(OnlineStartTest, TheTimerAsksAgainWhenTheCardsBrowserComesOrGoes) {
    ASSERT_NE(Load(), nullptr);
    const int asked = ThreeGRequests();
    // Two ticks with no browser on the card: the stored value stays 0 and nothing is asked.
    m_kit.Advance(4000);
    EXPECT_EQ(ThreeGRequests(), asked);
    CKVTPageKit::WriteUnitFile(kOnCard, "browser");
    // One tick sees 0 become 1 and asks once; the next sees 1 again and stays quiet; after the
    // deletion 1 becomes 0 and asks a second time.
    m_kit.Advance(2000);
    EXPECT_EQ(ThreeGRequests(), asked + 1);
    m_kit.Advance(2000);
    EXPECT_EQ(ThreeGRequests(), asked + 1);
    ASSERT_TRUE(DeleteFileW(kOnCard.c_str()));
    m_kit.Advance(2000);
    EXPECT_EQ(ThreeGRequests(), asked + 2);

    // Closed: the timer stops with the page object.
    ASSERT_TRUE(m_kit.Host().ClosePage(kPage));
    EXPECT_EQ(m_kit.Host().Page(kPage), nullptr);
    // The last tick saw no file, so a timer still running would take this one as a change and
    // raise the count.
    CKVTPageKit::WriteUnitFile(kOnCard, "browser");
    m_kit.Advance(4000);
    EXPECT_EQ(ThreeGRequests(), asked + 2);
}

// Without a Wi-Fi parser only the 3G state decides, and the page ends cleanly.
TEST_F(OnlineStartTest, WithoutAWifiParserThe3GStateAloneDecides) {
    // Loaded without the parser, so InitPage must skip its Wi-Fi requests.
    ASSERT_NE(Load(false), nullptr);
    EXPECT_TRUE(Offline());
    ThreeG(1);
    EXPECT_TRUE(Online());
    ASSERT_TRUE(m_kit.Host().ClosePage(kPage));
}

// A control with a key sends it to the host for the three button states and
// answers 0 for every state; a control without a key answers 1.
TEST_F(OnlineStartTest, AButtonsKeyGoesToTheHostAndEveryStateAnswersZero) {
    ASSERT_NE(Load(), nullptr);
    m_page->SetPageCtrlKeyID(kButton, 9, false);
    struct Case {
        LPARAM state;
        std::vector<ParserCall> keys;
    } cases[] = {
        {BTNSTATE_PRESSED, {{"OnKeyDown", {9}}}}, {BTNSTATE_HELD, {{"OnKeyHold", {9}}}},
        {BTNSTATE_RELEASED, {{"OnKeyUp", {9}}}},  {3, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that one state's key call is not counted for the next. The
        // states 3 and -1 must send nothing yet still answer 0.
        m_kit.Host().Comm().ClearCalls();
        EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kButton, c.state), 0) << c.state;
        EXPECT_EQ(m_kit.KeyCalls(), c.keys) << c.state;
    }
    // No key was set for the message line, so the page returns 1 before it reaches the key pump.
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kMessage, BTNSTATE_PRESSED), 1);
}

TEST_F(OnlineStartTest, TheScreenShowsTheOfflinePictureAndMessageOrTheButton) {
    ASSERT_NE(Load(), nullptr);
    {
        CKVTScreen shot(m_kit.Host());
        ASSERT_TRUE(shot.Read());
        // The point (330, 218) lies inside the 180 by 180 place shared by picture and button. It
        // is read again once online, where another colour shows that the two were swapped.
        EXPECT_TRUE(shot.Near(310 + 20, 128 + 90, RGB(0x2C, 0x30, 0x36))) << "the offline picture";
        EXPECT_TRUE(shot.Near(310 + 75, 128 + 90, RGB(0xC0, 0x40, 0x40))) << "the globe struck through";
        // The reference pixel at x 195 lies 5 pixels left of the message's edge, so a different
        // colour inside the rectangle means text was drawn.
        EXPECT_TRUE(shot.OtherThan(200, 308, 400, 80, shot.At(195, 320))) << "the offline message";
    }
    // The file has to exist before the 3G report, or the button would be shown disabled.
    CKVTPageKit::WriteUnitFile(kInFlash, "browser");
    ThreeG(1);
    m_kit.Host().Pump();
    CKVTScreen shot(m_kit.Host());
    EXPECT_TRUE(shot.Near(310 + 20, 128 + 90, RGB(0x16, 0x3A, 0x60))) << "the browser button";
    EXPECT_TRUE(shot.Near(310 + 60, 128 + 60, RGB(0x3C, 0x8C, 0xD8)));
}

}  // namespace
