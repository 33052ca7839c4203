// The settings pages where they meet the rest of the unit and its simulated
// devices: the Wi-Fi network joined is the one marked, the factory page
// unlocked by its button, one clock form and one time for every clock, the
// unit's time zones, the learning states centred, the GPS receiver's
// satellites drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPageChecks.h"
#include "KVTScreen.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"
#include "UnitTest.h"

namespace {

const UINT kSettingsPage = 17, kLauncherPage = 1;
// The Wi-Fi page's list and Connect button.
const UINT kWifiList = 6162, kWifiConnect = 6169;
// The date and time page: the 24-hour switch, the hour's arrow above, the
// zone's label and right arrow.
const UINT kHour24Switch = 1642, kHourBack = 1633, kZoneLabel = 1907, kZoneNext = 1646;
// The status bar's clock and the launcher's.
const UINT kStatusClock = 61449, kLauncherClock = 500;

class SettingsUnitTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Start(m_kit);
    }
    CKVTHost& Host() { return m_kit.Host(); }
    void Open(UINT uPage, UINT uSubPage) {
        ASSERT_TRUE(Host().ShowPage(uPage, uSubPage));
        m_kit.Advance(300);
    }
    void Tap(UINT uCtrlID) {
        const Box box = BoxOf(Host().FindCtrl(uCtrlID));
        ASSERT_GT(box.w, 0) << "control " << uCtrlID;
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(300);
    }
    int Row(UINT uCmd) {
        int nRow = -1;
        Host().FindCtrl(kWifiList)->BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(&nRow), 0);
        return nRow;
    }
    long long Field(const char* device, const char* field) {
        long long value = -1;
        EXPECT_TRUE(kvtparsers::FindSimDevice(device)->GetField(field, value)) << device << " " << field;
        return value;
    }
    std::u16string Text(UINT uCtrlID) { return CKVTPageKit::TextOf(Host().FindCtrl(uCtrlID)); }

    CKVTPageKit m_kit;
};

// The sound page is laid out like a settings page: a row of its menu shows
// the settings page with that row's sub page.
TEST_F(SettingsUnitTest, TheSoundPagesMenuRowsShowTheSettingsSubPages) {
    const UINT kSoundPage = 18;
    const struct {
        UINT row, sub;
    } rows[] = {{4705, 1}, {4707, 4}, {4708, 3}, {4726, 6}};
    for (const auto& r : rows) {
        Open(kSoundPage, 1);
        Tap(r.row);
        EXPECT_EQ(Host().CurrentPageId(), kSettingsPage) << r.row;
        EXPECT_EQ(Host().CurrentSubPageId(), r.sub) << r.row;
    }
}

// A network that left the list and came back stands at its end; selected
// and connected there, it is the row marked, the selection stays on it, and
// a second Connect joins it again.
TEST_F(SettingsUnitTest, TheWifiNetworkJoinedAfterItCameBackIsTheOneMarked) {
    Open(kSettingsPage, 20);
    ASSERT_EQ(m_kit.RunScript("set wifi removed 2\nwait 300\nset wifi removed 0\nwait 300\n"), 0);
    const std::vector<ListRow> rows = ListRows(Host().FindCtrl(kWifiList));
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[4].text, u"Cafe(PUBLIC)") << "the network back stands last";
    Host().FindCtrl(kWifiList)->BaseMsgEx(LSTCMD_SETSEL, 4, 0);
    for (int nConnect = 1; nConnect <= 2; ++nConnect) {
        SCOPED_TRACE("Connect " + std::to_string(nConnect));
        Tap(kWifiConnect);
        EXPECT_EQ(Field("wifi", "connected"), 1);
        EXPECT_EQ(Row(LSTCMD_GETMARK), 4) << "the row marked";
        EXPECT_EQ(Row(LSTCMD_GETSEL), 4) << "the row selected";
    }
}

// The network joined shows its mark (the orange check) while another row is
// chosen; the rows not joined show none.
TEST_F(SettingsUnitTest, TheWifiNetworkJoinedShowsItsMarkWhileAnotherRowIsChosen) {
    const int kRowHeight = 49, kMarkLeft = 5, kMarkWidth = 30;
    const COLORREF kMark = RGB(0xFF, 0x80, 0x00);
    Open(kSettingsPage, 20);
    Host().FindCtrl(kWifiList)->BaseMsgEx(LSTCMD_SETSEL, 0, 0);
    Tap(kWifiConnect);  // "Home", saved
    ASSERT_EQ(Row(LSTCMD_GETMARK), 0);
    Host().FindCtrl(kWifiList)->BaseMsgEx(LSTCMD_SETSEL, 2, 0);
    m_kit.Advance(300);
    const Box list = BoxOf(Host().FindCtrl(kWifiList));
    const CKVTScreen screen(Host());
    for (int nRow = 0; nRow < 4; ++nRow) {
        const bool bMarked = screen.InkIn(list.x + kMarkLeft, list.y + nRow * kRowHeight + 4, kMarkWidth,
                                          kRowHeight - 8, kMark);
        EXPECT_EQ(bMarked, nRow == 0) << "row " << nRow;
    }
}

// "Flat" on both sound pages: disabled while every tone level stands at its
// middle (as the unit starts), enabled once one is stepped off it, and
// touched, it brings the levels back and is disabled again.
TEST_F(SettingsUnitTest, FlatIsOfferedOnlyWhileAToneLevelIsOffItsMiddle) {
    const UINT kFlat = 4629, kBassUp = 4608, kBassValue = 4612;
    const struct {
        UINT page, sub;
    } pages[] = {{18, 1}, {kSettingsPage, 15}};
    for (const auto& p : pages) {
        SCOPED_TRACE(testing::Message() << "page " << p.page << " sub page " << p.sub);
        Open(p.page, p.sub);
        const std::u16string middle = Text(kBassValue);
        EXPECT_FALSE(Host().FindCtrl(kFlat)->IsWindowEnabled()) << "flat already";
        Tap(kBassUp);
        ASSERT_NE(Text(kBassValue), middle);
        EXPECT_TRUE(Host().FindCtrl(kFlat)->IsWindowEnabled());
        Tap(kFlat);
        EXPECT_EQ(Text(kBassValue), middle);
        EXPECT_FALSE(Host().FindCtrl(kFlat)->IsWindowEnabled());
    }
}

// Refresh scans again: the signal icons beside the networks show the
// signals measured anew, the same five networks listed; scans on, the icons
// go on rising and falling.
TEST_F(SettingsUnitTest, RefreshShowsTheNetworksSignalsMeasuredAnew) {
    const UINT kRefresh = 6168, kFirstIcon = 6180, kLastIcon = 6184;
    Open(kSettingsPage, 20);
    const auto icons = [&] {
        const CKVTScreen screen(Host());
        std::vector<COLORREF> pixels;
        for (UINT uIcon = kFirstIcon; uIcon <= kLastIcon; ++uIcon) {
            const Box box = BoxOf(Host().FindCtrl(uIcon));
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x) pixels.push_back(screen.At(x, y));
        }
        return pixels;
    };
    std::vector<COLORREF> shown = icons();
    for (int nScan = 1; nScan <= 4; ++nScan) {
        SCOPED_TRACE("scan " + std::to_string(nScan));
        Tap(kRefresh);
        const std::vector<COLORREF> now = icons();
        EXPECT_NE(now, shown) << "the signals measured anew";
        EXPECT_EQ(ListRows(Host().FindCtrl(kWifiList)).size(), 5u);
        shown = now;
    }
}

// The network joined keeps its mark when the Wi-Fi page is opened again
// (after another settings page, after the radio): the page asks the device
// for the joined network's row. With none joined no row is marked.
TEST_F(SettingsUnitTest, TheWifiNetworkJoinedKeepsItsMarkWhenThePageComesBack) {
    const int kRowHeight = 49, kMarkLeft = 5, kMarkWidth = 30;
    const COLORREF kMark = RGB(0xFF, 0x80, 0x00);
    const UINT kGeneralSub = 1, kRadioPage = 2;
    const auto markedRows = [&] {
        const Box list = BoxOf(Host().FindCtrl(kWifiList));
        const CKVTScreen screen(Host());
        std::vector<int> rows;
        for (int nRow = 0; nRow < 5; ++nRow)
            if (screen.InkIn(list.x + kMarkLeft, list.y + nRow * kRowHeight + 4, kMarkWidth, kRowHeight - 8, kMark))
                rows.push_back(nRow);
        return rows;
    };
    const struct {
        const char* what;
        int nJoin;  // the row joined; -1: none
        UINT uPage, uSub;  // the page between
    } cases[] = {
        {"Cafe, after General", 1, kSettingsPage, kGeneralSub},
        {"Home, after the radio", 0, kRadioPage, 1},
        {"none joined", -1, kSettingsPage, kGeneralSub},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(kSettingsPage, 20);
        if (c.nJoin >= 0) {
            Host().FindCtrl(kWifiList)->BaseMsgEx(LSTCMD_SETSEL, c.nJoin, 0);
            Tap(kWifiConnect);
        } else {
            ASSERT_EQ(m_kit.RunScript("set wifi connected 0\nwait 300\n"), 0);
        }
        const std::vector<int> joined = c.nJoin >= 0 ? std::vector<int>{c.nJoin} : std::vector<int>{};
        ASSERT_EQ(markedRows(), joined);
        Open(c.uPage, c.uSub);
        Open(kSettingsPage, 20);
        m_kit.Advance(2000);
        EXPECT_EQ(Row(LSTCMD_GETMARK), c.nJoin);
        EXPECT_EQ(markedRows(), joined);
    }
}

// The factory settings page's unlock button (key 76 to the settings parser)
// unlocks the factory settings device: the page shows its toggles in place of
// the lock's message and button.
TEST_F(SettingsUnitTest, TheFactoryPagesUnlockButtonShowsTheToggles) {
    const UINT kLockText = 1899, kUnlock = 1900, kFrame = 1785, kFirstToggle = 1746;
    Open(kSettingsPage, 5);
    ASSERT_TRUE(Visible(Host().FindCtrl(kUnlock)));
    EXPECT_FALSE(Visible(Host().FindCtrl(kFirstToggle))) << "locked at first";
    Tap(kUnlock);
    EXPECT_EQ(Field("fsetting", "unlock"), 1);
    EXPECT_FALSE(Visible(Host().FindCtrl(kUnlock)));
    EXPECT_FALSE(Visible(Host().FindCtrl(kLockText)));
    EXPECT_TRUE(Visible(Host().FindCtrl(kFrame)));
    EXPECT_TRUE(Visible(Host().FindCtrl(kFirstToggle)));
}

// An unlocked factory switch turns where a person touches it, on its box or
// on its caption: the factory device takes its key and reports the new
// state, and the switch shows it; a second touch turns it back.
TEST_F(SettingsUnitTest, AFactorySwitchTurnsWhereverItIsTouched) {
    const UINT kUnlock = 1900, kFirstToggle = 1746;
    Open(kSettingsPage, 5);
    Tap(kUnlock);
    const auto marked = [&](UINT uToggle) {
        int nCheck = -1;
        Host().FindCtrl(uToggle)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nCheck), 0);
        return nCheck;
    };
    for (int i : {0, 1, 14}) {
        SCOPED_TRACE("switch " + std::to_string(i));
        const UINT uToggle = kFirstToggle + static_cast<UINT>(i);
        const std::string field = "toggle" + std::to_string(i);
        const long long before = Field("fsetting", field.c_str());
        const Box box = BoxOf(Host().FindCtrl(uToggle));
        ASSERT_GT(box.w, 0);
        for (const POINT at : {POINT{box.x + box.w / 2, box.y + box.h / 2}, POINT{box.x + 10, box.y + box.h / 2}}) {
            const long long now = Field("fsetting", field.c_str());
            m_kit.Touch(at.x, at.y);
            m_kit.Advance(300);
            EXPECT_EQ(Field("fsetting", field.c_str()), !now) << "touched at " << at.x << ", " << at.y;
            EXPECT_EQ(marked(uToggle), !now);
        }
        EXPECT_EQ(Field("fsetting", field.c_str()), before) << "two touches turn it back";
    }
}

// The 12-hour form chosen on the date and time page is the whole unit's:
// the status bar and the launcher show it, and the devices keep one form,
// whichever of them a script sets.
TEST_F(SettingsUnitTest, TheClockFormChosenIsTheWholeUnits) {
    Open(kSettingsPage, 7);
    EXPECT_EQ(Text(kStatusClock), u"08:00");
    Tap(kHour24Switch);
    EXPECT_EQ(Field("settings", "timeformat"), 0);
    EXPECT_EQ(Field("comm", "hour24"), 0);
    EXPECT_EQ(Text(kStatusClock), u"AM 8:00");
    Open(kLauncherPage, 0);
    EXPECT_EQ(Text(kLauncherClock), u"AM 8.00");

    ASSERT_EQ(m_kit.RunScript("set comm hour24 1\nwait 300\n"), 0);
    EXPECT_EQ(Field("settings", "timeformat"), 1);
    EXPECT_EQ(Text(kStatusClock), u"08:00");
    ASSERT_EQ(m_kit.RunScript("set settings timeformat 0\nwait 300\n"), 0);
    EXPECT_EQ(Field("comm", "hour24"), 0);
    EXPECT_EQ(Text(kStatusClock), u"AM 8:00");
}

// An hour stepped on the date and time page is the status bar's at once,
// while the page is still shown.
TEST_F(SettingsUnitTest, TheStatusBarShowsATimeJustSet) {
    Open(kSettingsPage, 7);
    EXPECT_EQ(Text(kStatusClock), u"08:00");
    Tap(kHourBack);
    EXPECT_EQ(Host().CurrentSubPageId(), 7u);
    EXPECT_EQ(Text(kStatusClock), u"07:00");
}

// Every clock of the unit moves on the minute while its page stays on screen,
// as the unit's system tells the time each minute: the status bar's over the
// radio, the launcher's, the date and time page's minute.
TEST_F(SettingsUnitTest, EveryClockMovesOnTheMinuteWhileItsPageStays) {
    const UINT kRadioPage = 2, kTimeSub = 7, kMinuteList = 1638;
    const auto minuteListed = [&] {
        int nIndex = -1;
        if (IKVTCtrlBase* pList = Host().FindCtrl(kMinuteList))
            pList->BaseMsgEx(LSTONECMD_GET, reinterpret_cast<WPARAM>(&nIndex), 0);
        return PlatFormat(u"%d", nIndex);
    };
    const struct {
        const char* what;
        UINT uPage, uSub;
        std::function<std::u16string()> shown;
        std::function<std::u16string(const SYSTEMTIME&)> expected;
    } clocks[] = {
        {"the status bar's over the radio", kRadioPage, 1, [&] { return Text(kStatusClock); },
         [](const SYSTEMTIME& t) { return PlatFormat(u"%02d:%02d", t.wHour, t.wMinute); }},
        {"the launcher's", kLauncherPage, 0, [&] { return Text(kLauncherClock); },
         [](const SYSTEMTIME& t) { return PlatFormat(u"%02d.%02d", t.wHour, t.wMinute); }},
        {"the date and time page's minute", kSettingsPage, kTimeSub, minuteListed,
         [](const SYSTEMTIME& t) { return PlatFormat(u"%d", t.wMinute); }},
    };
    Host().SetIdleTime(0);  // no screen saver over the pages
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.what);
        Open(clock.uPage, clock.uSub);
        std::u16string before = clock.shown();
        for (DWORD dwWait : {125000u, 600000u}) {
            m_kit.Advance(dwWait);
            SYSTEMTIME now = {};
            GetLocalTime(&now);
            const std::u16string shown = clock.shown();
            EXPECT_EQ(shown, clock.expected(now)) << "after " << dwWait << " ms";
            EXPECT_NE(shown, before) << "after " << dwWait << " ms";
            before = shown;
        }
    }
}

// The host offers the unit's time zones from the start: the row names the
// current one and the arrow steps to the next.
TEST_F(SettingsUnitTest, TheTimeZoneRowChoosesAmongTheUnitsZones) {
    Open(kSettingsPage, 7);
    EXPECT_EQ(Text(kZoneLabel), u"(GMT) London");
    Tap(kZoneNext);
    EXPECT_EQ(Text(kZoneLabel), u"(GMT+01:00) Berlin, Paris, Rome");
}

// Every steering-wheel key learned: each key shows its marked ground (the
// light orange of its marked image) and its caption stays dark on it.
TEST_F(SettingsUnitTest, LearnedSteeringWheelKeysAreMarkedAndLegible) {
    const UINT kKeys[] = {1707, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715};
    Open(kSettingsPage, 9);
    ASSERT_EQ(m_kit.RunScript("set settings wheelkeys 0x3FF\nwait 300\n"), 0);
    const CKVTScreen screen(Host());
    for (UINT uKey : kKeys) {
        SCOPED_TRACE("key " + std::to_string(uKey));
        const Box box = BoxOf(Host().FindCtrl(uKey));
        ASSERT_GT(box.w, 0);
        EXPECT_TRUE(screen.Near(box.x + 6, box.y + 6, RGB(0xFF, 0xB0, 0x60))) << "not marked";
        EXPECT_TRUE(screen.InkIn(box.x + 6, box.y + 6, box.w - 12, box.h - 12, RGB(0x08, 0x08, 0x08)))
            << "no dark caption";
    }
}

// A learning run takes only the steering wheel's keys. Its own page's MODE
// key (key 30) is learned while it runs; the display page's rows (keys
// 30-33 too) step the picture whatever the learning mode; and the run ends
// when its page is left, however it is left: back on the steering-wheel
// page it shows the mode it showed before Learn, no state and no key
// learned.
TEST_F(SettingsUnitTest, ALearningRunTakesOnlyTheWheelsKeysAndEndsWithItsPage) {
    const UINT kWheelSub = 9, kVideoSub = 4, kRadioPage = 2;
    const UINT kLearn = 1717, kStateText = 1720, kModeKey = 1715, kBrightnessPlus = 1582, kBrightness = 1584;
    const UINT kWheelKeys[] = {1707, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715};
    const COLORREF kMarked = RGB(0xFF, 0xB0, 0x60);
    const auto marked = [&](UINT uKey) {
        const Box box = BoxOf(Host().FindCtrl(uKey));
        return CKVTScreen(Host()).Near(box.x + 6, box.y + 6, kMarked);
    };
    Open(kSettingsPage, kWheelSub);
    const std::u16string idle = Text(kLearn);
    for (UINT uKey : kWheelKeys) ASSERT_FALSE(marked(uKey)) << uKey;
    Tap(kLearn);
    ASSERT_NE(Text(kLearn), idle) << "learning";
    const std::u16string learning = Text(kStateText);
    Tap(kModeKey);
    // The key touched shows its pressed face; the state line says it is learned.
    EXPECT_NE(Text(kStateText), learning) << "its own page's key 30 is learned";
    EXPECT_EQ(Field("settings", "wheelkeys"), 0x40);
    ASSERT_EQ(m_kit.RunScript("set settings wheelkeys 0\nwait 300\n"), 0);

    // How the steering-wheel page is left while it learns (none: learning
    // left on while the display page is shown, as a script sets it).
    const struct {
        const char* how;
        UINT uPage, uSub;
    } leaves[] = {{"to the display page", kSettingsPage, kVideoSub}, {"to the radio", kRadioPage, 1}, {"none", 0, 0}};
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.how);
        if (leave.uPage) {
            Open(kSettingsPage, kWheelSub);
            Tap(kLearn);
            ASSERT_NE(Text(kLearn), idle);
            Open(leave.uPage, leave.uSub);
            Open(kSettingsPage, kVideoSub);
        } else {
            Open(kSettingsPage, kVideoSub);
            ASSERT_EQ(m_kit.RunScript("set settings wheelmode 1\nwait 300\n"), 0);
        }
        const int nBefore = std::stoi(PlatToUtf8(Text(kBrightness)));
        Tap(kBrightnessPlus);
        Tap(kBrightnessPlus);
        EXPECT_EQ(Text(kBrightness), PlatFormat(u"%d", nBefore + 2)) << "brightness + steps the picture";
        if (!leave.uPage) continue;
        Open(kSettingsPage, kWheelSub);
        EXPECT_EQ(Text(kLearn), idle) << "the run ended with its page";
        EXPECT_EQ(Text(kStateText), u"");
        for (UINT uKey : kWheelKeys) EXPECT_FALSE(marked(uKey)) << "key " << uKey << " learned";
    }
}

// Outside learning each key of the steering-wheel page answers: a wheel
// key, MODE among them, is learned at once, the command forgets every key.
// The page left and shown again shows what it shows after a restart: the
// keys learned marked, the Learn key idle and no state line.
TEST_F(SettingsUnitTest, TheWheelPagesKeysAnswerOutsideLearningAndLeaveNoStateBehind) {
    const UINT kWheelSub = 9, kRadioPage = 2;
    const UINT kLearn = 1717, kStateText = 1720, kCommand = 1716;
    const struct {
        UINT uKey;
        long long keysBefore, keysAfter;
    } touches[] = {{1710, 0, 0x10}, {1715, 0, 0x40}, {1712, 0x1, 0x201}, {kCommand, 0x15, 0}};
    for (const auto& touch : touches) {
        SCOPED_TRACE("key " + std::to_string(touch.uKey));
        ASSERT_EQ(m_kit.RunScript("set settings wheelkeys " + std::to_string(touch.keysBefore) + "\nwait 300\n"), 0);
        Open(kSettingsPage, kWheelSub);
        const std::u16string idle = Text(kLearn);
        ASSERT_EQ(Text(kStateText), u"");
        Tap(touch.uKey);
        EXPECT_NE(Text(kStateText), u"") << "the touch is answered on the state line";
        EXPECT_EQ(Field("settings", "wheelkeys"), touch.keysAfter);
        Open(kRadioPage, 1);
        Open(kSettingsPage, kWheelSub);
        EXPECT_EQ(Text(kLearn), idle);
        EXPECT_EQ(Text(kStateText), u"") << "no state line once the page is shown again";
    }
}

// A satellite as the receiver's $GPGSV sentences report it.
// Every learning state's text stands centred in the state box, "Key
// learned" as the others: the middle of each line drawn lies at the box's.
TEST_F(SettingsUnitTest, EveryLearningStateStandsCentredInItsBox) {
    const UINT kStateText = 1720;
    Open(kSettingsPage, 9);
    const Box box = BoxOf(Host().FindCtrl(kStateText));
    ASSERT_GT(box.h, 0);
    for (int nState = 1; nState <= 10; ++nState) {
        SCOPED_TRACE("state " + std::to_string(nState));
        ASSERT_EQ(m_kit.RunScript("set settings wheelstate " + std::to_string(nState) + "\nwait 300\n"), 0);
        const std::u16string text = Text(kStateText);
        ASSERT_FALSE(text.empty());
        PlatClearTextLog();
        PlatLogTexts(true);
        InvalidateRect(Host().Window(), nullptr, FALSE);
        UpdateWindow(Host().Window());
        PlatLogTexts(false);
        bool bDrawn = false;
        for (const PlatTextRecord& line : PlatTextLog()) {
            if (line.text != text) continue;
            bDrawn = true;
            const LONG nMiddle = (line.box.top + line.box.bottom) / 2;
            EXPECT_NEAR(nMiddle, box.y + box.h / 2, 3) << PlatToUtf8(text);
            EXPECT_NEAR((line.box.left + line.box.right) / 2, box.x + box.w / 2, 3) << PlatToUtf8(text);
        }
        EXPECT_TRUE(bDrawn) << PlatToUtf8(text);
    }
}

struct SkySatellite {
    int nPrn, nElevation, nAzimuth;
};

// The satellites of the GSV sentences of a monitor text, each sentence checked
// whole: "$", its fields, "*" and the exclusive or of the characters between.
std::vector<SkySatellite> SatellitesReported(const std::u16string& text, int& nInView) {
    std::vector<SkySatellite> sky;
    nInView = -1;
    size_t nStart = 0;
    while (nStart < text.size()) {
        size_t nEnd = text.find(u"\r\n", nStart);
        EXPECT_NE(nEnd, std::u16string::npos) << "a sentence ends with CR LF";
        if (nEnd == std::u16string::npos) nEnd = text.size();
        const std::string sentence = PlatToUtf8(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + 2;
        const size_t nStar = sentence.rfind('*');
        EXPECT_TRUE(sentence.size() > 1 && sentence[0] == '$' && nStar == sentence.size() - 3) << sentence;
        if (nStar != sentence.size() - 3) continue;
        unsigned nSum = 0;
        for (size_t i = 1; i < nStar; ++i) nSum ^= static_cast<unsigned char>(sentence[i]);
        EXPECT_EQ(std::stoul(sentence.substr(nStar + 1), nullptr, 16), nSum) << sentence;
        if (sentence.rfind("$GPGSV,", 0) != 0) continue;
        std::vector<int> fields;
        std::string field;
        for (char c : sentence.substr(7, nStar - 7) + ",") {
            if (c != ',') {
                field += c;
                continue;
            }
            fields.push_back(field.empty() ? -1 : std::stoi(field));
            field.clear();
        }
        nInView = fields.size() > 2 ? fields[2] : -1;
        for (size_t i = 3; i + 3 < fields.size() + 1; i += 4) sky.push_back({fields[i], fields[i + 1], fields[i + 2]});
    }
    return sky;
}

// Where the satellite view draws a satellite: the view's rectangle (the GPS
// monitor page's, 449, 72 to 788, 337) holds the sky with the zenith at its
// centre and the horizon 16 pixels inside its nearer edges, north up.
POINT SkyPlace(const SkySatellite& sat) {
    const RECT rc = {449, 72, 788, 337};
    const double kPi = 3.14159265358979323846;
    const double dHorizon = std::min(rc.right - rc.left, rc.bottom - rc.top) / 2 - 16;
    const double r = dHorizon * (90 - sat.nElevation) / 90, a = sat.nAzimuth * kPi / 180;
    return {(rc.left + rc.right) / 2 + static_cast<LONG>(std::lround(r * std::sin(a))),
            (rc.top + rc.bottom) / 2 - static_cast<LONG>(std::lround(r * std::cos(a)))};
}

// The GPS monitor's satellite view draws the satellites the receiver
// reports in its GSV sentences, each where it stands in the sky, as many as
// "Sats:" reads; one that leaves the view leaves no dot.
TEST_F(SettingsUnitTest, TheGpsViewDrawsTheSatellitesTheReceiverReports) {
    const UINT kMonitorText = 1743, kSatsValue = 1738;
    const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
    Open(kSettingsPage, 6);
    m_kit.Advance(2000);  // the view bound after 800 ms, then a report
    int nInView = -1;
    const std::vector<SkySatellite> sky = SatellitesReported(Text(kMonitorText), nInView);
    ASSERT_EQ(nInView, 8);
    ASSERT_EQ(sky.size(), 8u) << PlatToUtf8(Text(kMonitorText));
    const std::u16string sats = Text(kSatsValue);
    EXPECT_EQ(sats.substr(sats.size() - 2), u" 8") << PlatToUtf8(sats);
    {
        const CKVTScreen screen(Host());
        for (const SkySatellite& sat : sky) {
            const POINT pt = SkyPlace(sat);
            EXPECT_TRUE(screen.Near(pt.x, pt.y, kWhite)) << "satellite " << sat.nPrn << " at " << pt.x << ", " << pt.y;
        }
    }

    ASSERT_EQ(m_kit.RunScript("set settings gpssats 3\nwait 1000\n"), 0);
    const std::vector<SkySatellite> three = SatellitesReported(Text(kMonitorText), nInView);
    ASSERT_EQ(three.size(), 3u);
    const CKVTScreen screen(Host());
    for (size_t i = 0; i < sky.size(); ++i) {
        const POINT pt = SkyPlace(sky[i]);
        EXPECT_EQ(screen.Near(pt.x, pt.y, kWhite), i < 3) << "satellite " << sky[i].nPrn;
    }
}

// A reset restarts the receiver: no satellite is drawn over the reset's
// overlay, and once the receiver has them again (3 seconds) they are drawn.
TEST_F(SettingsUnitTest, TheGpsViewDrawsNoSatellitesOverTheResetsOverlay) {
    const UINT kMonitorText = 1743, kReset = 1742;
    const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
    Open(kSettingsPage, 6);
    m_kit.Advance(2000);
    int nInView = -1;
    const std::vector<SkySatellite> sky = SatellitesReported(Text(kMonitorText), nInView);
    ASSERT_EQ(sky.size(), 8u);
    Tap(kReset);
    m_kit.Advance(1700);  // two reports into the reset's 2.4 seconds
    {
        const CKVTScreen screen(Host());
        for (const SkySatellite& sat : sky) {
            const POINT pt = SkyPlace(sat);
            EXPECT_FALSE(screen.Near(pt.x, pt.y, kWhite)) << "satellite " << sat.nPrn << " during the reset";
        }
    }
    m_kit.Advance(2000);
    const CKVTScreen screen(Host());
    for (const SkySatellite& sat : sky) {
        const POINT pt = SkyPlace(sat);
        EXPECT_TRUE(screen.Near(pt.x, pt.y, kWhite)) << "satellite " << sat.nPrn << " after the reset";
    }
}

// A car logo or a wallpaper that cannot be saved (a folder stands where
// Logo.cfg goes; a file where the flash folder's "$KVT$" folder goes) is said
// on the page for 3 seconds and in one line on standard error; saved, nothing
// of the kind is said: the unit confirms a car logo saved on its page
// instead, for 3 seconds too, and a wallpaper saved shows no notice.
TEST_F(SettingsUnitTest, ALogoOrWallpaperNotSavedIsSaidOnThePage) {
    const UINT kLogoSub = 12, kLogoOk = 1791, kLogoNotice = 1793, kWallpaperSub = 13, kWallpaperNext = 1817,
               kWallpaperSave = 1818, kWallpaperCell = 1820, kWallpaperNotice = 1841;
    // The last cell of the wallpaper grid's last page: a card picture, once
    // the page's picture search has ended.
    const auto chooseCardPicture = [&] {
        ASSERT_EQ(PlatWaitForThreads(120000), 0);
        for (int i = 0; i < 10; ++i) Tap(kWallpaperNext);
        UINT last = kWallpaperCell;
        for (UINT id = kWallpaperCell; id < kWallpaperCell + 6; ++id)
            if (Visible(Host().FindCtrl(id))) last = id;
        Tap(last);
    };
    const struct {
        UINT sub;
        std::function<void()> choose;
        UINT save, notice;
        std::function<void(const std::string& root)> block;
        const char* said;
        const char16_t* confirmed;  // the notice of one saved; null: none
    } cases[] = {
        {kLogoSub, [] {}, kLogoOk, kLogoNotice,
         [](const std::string& root) {
             std::filesystem::remove(root + "/KVTFlash/Logo.cfg");
             std::filesystem::create_directory(root + "/KVTFlash/Logo.cfg");
         },
         "kvthost: the car logo was not saved: \\KVTFlash\\Logo.cfg cannot be written\n", u"Car logo saved"},
        {kWallpaperSub, chooseCardPicture, kWallpaperSave, kWallpaperNotice,
         [](const std::string& root) {
             std::filesystem::remove_all(root + "/KVTFlash/$KVT$");
             std::ofstream(root + "/KVTFlash/$KVT$") << "a file";
         },
         "kvthost: the wallpaper was not saved: \\KVTFlash\\$KVT$\\", nullptr},
    };
    for (const auto& c : cases) {
        for (const bool bBlocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sub page " << c.sub << (bBlocked ? ", blocked" : ""));
            if (bBlocked) c.block(m_root);
            Open(kSettingsPage, c.sub);
            c.choose();
            testing::internal::CaptureStderr();
            Tap(c.save);
            const std::string said = testing::internal::GetCapturedStderr();
            IKVTCtrlBase* pNotice = Host().FindCtrl(c.notice);
            if (!bBlocked) {
                EXPECT_EQ(said, "");
                EXPECT_EQ(Visible(pNotice), c.confirmed != nullptr);
                if (c.confirmed) {
                    EXPECT_EQ(Text(c.notice), c.confirmed);
                    m_kit.Advance(3000);
                    EXPECT_FALSE(Visible(Host().FindCtrl(c.notice))) << "hidden after 3 seconds";
                }
                continue;
            }
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            ASSERT_TRUE(Visible(pNotice));
            EXPECT_NE(Text(c.notice).find(u"not saved"), std::u16string::npos);
            m_kit.Advance(3000);
            EXPECT_FALSE(Visible(Host().FindCtrl(c.notice))) << "hidden after 3 seconds";
        }
    }
}

}  // namespace
