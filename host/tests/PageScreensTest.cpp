// What a person sees of each page on the unit: the controls clear of the
// status bar's strip and its shortcut row, and what a page shows when it
// opens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTScreen.h"
#include "KVTSimDevice.h"
#include "UnitTest.h"

namespace {

const LONG kRowTop = 414;  // the shortcut row: y 414-480, the whole width

// Every page the row shows over (all but the pages it gives way to and the
// two layers), each sub page of its own, in the state a script
// line brings it to (the disc player with a DVD in shows its categories).
struct PageCase {
    UINT uPage, uSub;
    const char* script;
};
const PageCase kPagesUnderTheRow[] = {
    {2, 1, ""},   {3, 1, ""},   {3, 1, "set disc media 1"}, {3, 2, ""},   {3, 3, ""},   {3, 4, ""},
    {3, 5, ""},   {3, 6, ""},   {4, 1, ""},   {4, 2, ""},   {5, 1, ""},   {5, 2, ""},   {7, 1, ""},
    {8, 1, ""},   {8, 2, ""},   {12, 1, ""},  {14, 1, ""},  {18, 1, ""},
    {24, 1, ""},  {25, 1, ""},  {82, 1, ""},  {127, 1, ""}, {128, 1, ""}, {128, 2, ""},
    {241, 1, ""}, {246, 1, ""}, {249, 1, ""}, {13, 2, ""},  {17, 1, ""},  {26, 1, ""},
    {27, 1, ""},  {27, 2, ""},  {27, 3, ""},  {27, 4, ""},  {27, 5, ""},  {29, 1, ""},  {94, 2, ""},
    // The vehicle alerts' layer with a message at position 0.
    {253, 1, "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex 01000000 00000000 00000000 16000000 00000000 00000000"},
    {89, 3, ""},  {89, 3, "set carphone incall 1"},  {89, 6, ""},
    // The tyre monitor's overview and sub pages.
    {16, 1, ""}, {16, 2, ""}, {16, 3, ""}, {16, 4, ""}, {16, 5, ""}, {16, 6, ""},
    // The car phone's pair, settings, pairing and volume pages.
    {89, 7, ""}, {89, 8, ""}, {89, 9, ""}, {89, 10, ""},
    // The older vehicle pages: the menu column beside each sub page.
    {87, 1, ""}, {87, 3, ""}, {87, 4, ""}, {87, 5, ""}, {87, 6, ""}, {87, 7, ""},
    // The language page and the steering-wheel key page.
    {17, 8, ""}, {17, 9, ""},
    // The settings' sound page in its levels view (the sound field's rear
    // arrow, under the row as the unit places it, shows only in the other).
    {17, 15, ""},
    // The navigation and system information page, and in browse mode.
    {17, 3, ""}, {17, 3, "touch 682 168"},
    // The GPS monitor page, the factory settings page locked and unlocked.
    {17, 6, ""}, {17, 5, ""}, {17, 5, "set fsetting unlock 1"},
    // The settings' Wi-Fi page.
    {17, 20, ""},
    // The settings' wallpaper page.
    {17, 13, ""},
    // The settings' 3G network page.
    {17, 18, ""},
    // The settings' car-logo page.
    {17, 12, ""},
    // The vehicle information and settings page's other sub pages (24 has none).
    {94, 3, ""}, {94, 4, ""}, {94, 5, ""}, {94, 6, ""}, {94, 7, ""}, {94, 8, ""}, {94, 9, ""}, {94, 10, ""},
    {94, 11, ""}, {94, 12, ""}, {94, 13, ""}, {94, 14, ""}, {94, 15, ""}, {94, 16, ""}, {94, 17, ""}, {94, 18, ""},
    {94, 19, ""}, {94, 20, ""}, {94, 21, ""}, {94, 22, ""}, {94, 23, ""}, {94, 25, ""}, {94, 26, ""}, {94, 27, ""},
    {94, 28, ""}, {94, 29, ""}, {94, 30, ""}, {94, 31, ""}, {94, 32, ""}, {94, 33, ""}, {94, 34, ""}, {94, 35, ""},
    {94, 36, ""}, {94, 37, ""}, {94, 38, ""}, {94, 39, ""}, {94, 40, ""},
};

// The pages the row gives way to: the home launcher, the parking radar, and
// the CD changer and the satellite radio, whose keys the unit places along
// the bottom.
const UINT kPagesWithoutTheRow[] = {1, 15, 10, 11};
const UINT kRowBackground = 61473;
// The page that covers the whole screen, the status bar not drawn over it.
const UINT kScreenSaver = 240;

// Controls the unit itself places where the row covers them, kept there: the
// AUX input's touch area over the video and the
// spectrum's panel, bars and touch key; the GPS monitor's reset button; the
// settings' wallpaper page's previous, next and save buttons (their upper part
// stays clear).
const std::set<std::pair<UINT, UINT>> kKnownUnderTheRow = {
    {8, 496},
    {241, 5889}, {241, 5890}, {241, 5896},
    // The GPS monitor's reset button.
    {17, 1742},
    {17, 1816}, {17, 1817}, {17, 1818},
};

// A control a person uses by touch (its class says so: buttons, sliders,
// lists and the like), shown and of some size.
bool Touchable(IKVTCtrlBase* pCtrl) {
    plat::ComPtr<IKVTCtrlEvent> events;
    pCtrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    const Box box = BoxOf(pCtrl);
    return events && events->GetClassFlag() == 1 && pCtrl->IsWindowVisible() && box.w > 0 && box.h > 0;
}

// A touchable control with a part in the row.
bool TouchableUnderTheRow(IKVTCtrlBase* pCtrl) {
    const Box box = BoxOf(pCtrl);
    return Touchable(pCtrl) && box.y + box.h > kRowTop;
}

// The pages whose top rows stand below the status bar's strip (y 0-65), in
// the states that move or show them: the launcher's grid pages, the iPod's
// keypad, the AUX input's first input beside the second, both rear-seat
// outputs and the car media page's key row.
const LONG kStripBottom = 65;
const PageCase kPagesBelowTheStrip[] = {
    {1, 1, ""}, {1, 1, "touch 730 440\nwait 300"}, {1, 1, "touch 730 440\nwait 300\ntouch 730 440\nwait 300"},
    {7, 1, ""}, {7, 1, "set ipod mode 2\nwait 300\ntouch 310 89\nwait 300"},  {8, 1, ""}, {8, 2, ""}, {14, 1, ""}, {14, 2, ""}, {82, 1, ""},
};

TEST_F(UnitTest, NoPageKeepsAControlForTouchUnderTheTopStrip) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    for (const PageCase& c : kPagesBelowTheStrip) {
        SCOPED_TRACE("page " + std::to_string(c.uPage) + " sub page " + std::to_string(c.uSub) + " " + c.script);
        ASSERT_TRUE(host.ShowPage(c.uPage, c.uSub));
        kit.Advance(1500);
        ASSERT_EQ(kit.RunScript(c.script), 0);
        ASSERT_FALSE(kvtframe::ShownCtrls(c.uPage).empty());
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(c.uPage)) {
            const Box box = BoxOf(pCtrl);
            if (Touchable(pCtrl) && box.y < kStripBottom)
                ADD_FAILURE() << "control " << pCtrl->GetDlgCtrlID() << " at " << box << " lies under the strip";
        }
    }
}

TEST_F(UnitTest, NoPageKeepsAControlForTouchUnderTheShortcutRow) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    std::set<UINT> listed;
    for (const PageCase& c : kPagesUnderTheRow) {
        const UINT uPage = c.uPage;
        SCOPED_TRACE("page " + std::to_string(uPage) + " sub page " + std::to_string(c.uSub) + " " + c.script);
        listed.insert(uPage);
        ASSERT_TRUE(host.ShowPage(uPage, c.uSub));
        ASSERT_EQ(kit.RunScript(c.script), 0);
        kit.Advance(1500);
        ASSERT_FALSE(kvtframe::ShownCtrls(uPage).empty());
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(uPage)) {
            const UINT uId = pCtrl->GetDlgCtrlID();
            if (TouchableUnderTheRow(pCtrl) && !kKnownUnderTheRow.count({uPage, uId}))
                ADD_FAILURE() << "control " << uId << " at " << BoxOf(pCtrl) << " lies under the row";
        }
    }
    // The pages the row gives way to show none of it.
    for (UINT uPage : kPagesWithoutTheRow) {
        ASSERT_TRUE(host.ShowPage(uPage, 1));
        kit.Advance(500);
        EXPECT_FALSE(Visible(host.Page(KVT_STATUSBAR_PAGE)->GetCtrl(kRowBackground))) << "the row over page " << uPage;
        listed.insert(uPage);
    }
    // The screen saver covers the row with the rest of the status bar.
    for (UINT uSub : {1u, 2u}) {
        ASSERT_TRUE(host.ShowPage(kScreenSaver, uSub));
        kit.Advance(500);
        EXPECT_EQ(host.FindCtrl(kRowBackground), nullptr) << "the row over the screen saver's sub page " << uSub;
    }
    listed.insert(kScreenSaver);
    // Every page of the build is in one table or the other.
    for (UINT uPage : host.PageIds())
        if (uPage != KVT_STATUSBAR_PAGE && uPage != KVT_OVERLAY_PAGE) {
            EXPECT_TRUE(listed.count(uPage)) << "page " << uPage << " is not looked at";
        }
}

// The MP3 page's progress slider, where a person sees it, seeks the disc
// when released: far into the track at three quarters of its length.
TEST_F(UnitTest, TheMp3PagesProgressSliderSeeksWhereItShows) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    ASSERT_TRUE(host.ShowPage(3, 4));
    kit.Advance(1500);
    const Box slider = BoxOf(host.FindCtrl(904));
    ASSERT_GT(slider.w, 0);
    long long llTrack = 0;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->GetField("elapsed", llTrack));
    EXPECT_LT(llTrack, 60);
    kit.Touch(slider.x + slider.w * 3 / 4, slider.y + slider.h / 2);
    kit.Advance(100);
    EXPECT_EQ(host.CurrentPageId(), 3u);
    EXPECT_EQ(host.CurrentSubPageId(), 4u) << "the touch went to the shortcut row";
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->GetField("elapsed", llTrack));
    EXPECT_GT(llTrack, 100) << "the disc did not seek";
}

// A page shows what its device reports at the first pump after it opens.
class PageOpeningTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Start(m_kit);
    }
    CKVTHost& Open(UINT uPage) {
        EXPECT_TRUE(m_kit.Host().ShowPage(uPage, 1));
        m_kit.Host().Pump();
        return m_kit.Host();
    }
    CKVTPageKit m_kit;
};

// The virtual disc: the track list of its disc, no prompt over it.
TEST_F(PageOpeningTest, TheVirtualDiscShowsItsTracksWithoutAPrompt) {
    CKVTHost& host = Open(4);
    EXPECT_FALSE(Visible(host.FindCtrl(1062))) << "the delete prompt";
    std::vector<ListRow> tracks = ListRows(host.FindCtrl(1057));
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.front().text, u"Intro");
}

// The media player: the files of its card as rows.
TEST_F(PageOpeningTest, TheMediaPlayerShowsTheRowsOfItsCard) {
    CKVTHost& host = Open(128);
    std::vector<ListRow> files = ListRows(host.FindCtrl(32847));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front().text, u"01 Open Road.mp3");
}

// The spectrum: the radio as its source and title, with its station.
TEST_F(PageOpeningTest, TheSpectrumShowsTheRadioAndItsStation) {
    CKVTHost& host = Open(241);
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(61450)), u"Radio") << "the title";
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(5897)), u"Radio") << "the source";
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(5891)), u"FM1    94.70  MHz");
    // The frequency alone and its unit read as one: the unit right below it.
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(5892)), u"94.70");
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(5893)), u"MHz");
    const Box frequency = BoxOf(host.FindCtrl(5892)), unit = BoxOf(host.FindCtrl(5893));
    EXPECT_EQ(unit.x, frequency.x);
    EXPECT_EQ(unit.w, frequency.w);
    EXPECT_EQ(unit.y, frequency.y + frequency.h) << "the unit at " << unit << ", the frequency at " << frequency;
}

// The level columns of the sound pages (the settings' sound page and the
// sound settings, one shipped layout): every band's name lies inside the
// panel of the level area, none on or below its bottom border.
TEST_F(PageOpeningTest, TheSoundBandsNamesLieInsideTheirPanel) {
    const UINT kLevelArea = 4717, kFirstName = 4611, kNameStep = 5;
    // The level settings that stand in columns (5 is the effect preset, whose
    // name lies in the row below the area; 4 a switch).
    const UINT kColumns[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11};
    const struct {
        UINT page, sub;
    } cases[] = {{17, 15}, {18, 1}};
    CKVTHost& host = m_kit.Host();
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " sub page " + std::to_string(c.sub));
        ASSERT_TRUE(host.ShowPage(c.page, c.sub));
        m_kit.Advance(500);
        const Box area = BoxOf(host.FindCtrl(kLevelArea));
        ASSERT_GT(area.h, 0);
        int names = 0;
        for (UINT setting : kColumns) {
            IKVTCtrlBase* name = host.FindCtrl(kFirstName + kNameStep * setting);
            if (!Visible(name)) continue;
            ++names;
            const Box b = BoxOf(name);
            EXPECT_TRUE(b.x >= area.x && b.y >= area.y && b.x + b.w <= area.x + area.w && b.y + b.h <= area.y + area.h)
                << "the name of setting " << setting << " at " << b << " crosses the panel at " << area;
        }
        EXPECT_GT(names, 0);
    }
}

// The captions a person reads on their plates, in the state that shows each
// (a chosen entry, a keyboard open): the best contrast of a pixel within
// the letters with the plate beside them is 3:1 or more. A chosen entry's
// caption is one colour on every page.
TEST_F(PageOpeningTest, CaptionsReadOnTheirPlates) {
    const struct {
        UINT page, sub;
        const char* script;
        const char* what;
        int x, y, w, h;  // within the letters
        int gx, gy;      // the plate beside them
    } cases[] = {
        {2, 1, "", "the shortcut of the page shown", 258, 438, 54, 18, 240, 470},
        {17, 1, "", "the settings menu's chosen entry", 44, 87, 56, 14, 100, 80},
        {14, 1, "", "the rear-seat output's caption on its chosen tab", 18, 154, 116, 16, 20, 120},
        {4, 1, "", "the virtual disc's current slot", 58, 81, 38, 16, 20, 80},
        {4, 1, "", "the virtual disc's chosen track", 405, 131, 40, 14, 600, 150},
        {17, 8, "", "the language list's chosen row", 460, 144, 60, 16, 300, 140},
        {17, 12, "", "the car-logo page's OK", 446, 371, 24, 18, 410, 360},
        {18, 1, "set audio level0 14", "the equaliser's digit on its filled level", 247, 189, 9, 12, 241, 215},
        {89, 8, "touch 630 224\nwait 1000", "the car phone keyboard's greyed letter", 209, 259, 12, 14, 195, 290},
    };
    CKVTHost& host = m_kit.Host();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " on page " + std::to_string(c.page) + " sub page " + std::to_string(c.sub));
        ASSERT_TRUE(host.ShowPage(c.page, c.sub));
        ASSERT_EQ(m_kit.RunScript(c.script), 0);
        m_kit.Advance(1500);
        CKVTScreen screen(host);
        ASSERT_TRUE(screen.Read());
        EXPECT_GE(screen.ContrastIn(c.x, c.y, c.w, c.h, screen.At(c.gx, c.gy)), 3.0);
    }
}

// A page that sets no title shows none, whatever page showed before it; the
// radio names itself.
TEST_F(PageOpeningTest, APageShowsItsOwnTitleOrNone) {
    const struct {
        UINT before, page;
        const char16_t* title;
    } cases[] = {{17, 127, u""}, {12, 127, u""}, {17, 2, u"Radio"}, {127, 2, u"Radio"}, {2, 240, u""}};
    for (const auto& c : cases) {
        Open(c.before);
        CKVTHost& host = Open(c.page);
        EXPECT_EQ(CKVTPageKit::TextOf(host.Page(KVT_STATUSBAR_PAGE)->GetCtrl(61450)), c.title)
            << "page " << c.page << " after " << c.before;
    }
    // A sub page a page refuses leaves the page on screen with its title.
    CKVTHost& host = Open(17);
    const std::u16string title = CKVTPageKit::TextOf(host.FindCtrl(61450));
    ASSERT_NE(title, u"");
    EXPECT_FALSE(host.ShowPage(10, 2)) << "the changer makes no page for sub page 2";
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(61450)), title);
}

// The screen saver covers the screen, the status bar's strip and row too:
// a touch anywhere, where the home key and the shortcut keys would be among
// them, wakes it to the page before.
TEST_F(PageOpeningTest, TheScreenSaverCoversTheScreenAndATouchAnywhereWakesIt) {
    const POINT touches[] = {{770, 30}, {400, 30}, {60, 450}, {740, 450}, {400, 240}};
    CKVTHost& host = m_kit.Host();
    for (UINT sub : {1u, 2u})
        for (const POINT& at : touches) {
            SCOPED_TRACE("sub page " + std::to_string(sub) + " touched at " + std::to_string(at.x) + ", " +
                         std::to_string(at.y));
            Open(18);
            ASSERT_TRUE(host.ShowPage(240, sub));
            m_kit.Advance(300);
            CKVTScreen screen(host);
            const COLORREF ground = sub == 1 ? RGB(0x08, 0x10, 0x20) : RGB(0, 0, 0);
            EXPECT_FALSE(screen.OtherThan(300, 20, 4, 4, ground)) << "the strip's place";
            EXPECT_FALSE(screen.OtherThan(300, 470, 4, 4, sub == 1 ? RGB(0x1C, 0x1C, 0x24) : ground))
                << "the row's place";
            m_kit.Touch(at.x, at.y);
            m_kit.Advance(300);
            EXPECT_EQ(host.CurrentPageId(), 18u);
        }
}

// While the microcontroller update runs, the head shows no home key and no
// key or page asked for leaves the page; once it is done, the home key
// shows and leads home.
TEST_F(PageOpeningTest, AMicrocontrollerUpdateRunningIsNotLeft) {
    const UINT kHome = 61440;
    CKVTHost& host = Open(246);
    IKVTCtrlBase* home = host.Page(KVT_STATUSBAR_PAGE)->GetCtrl(kHome);
    ASSERT_TRUE(Visible(home));
    const Box box = BoxOf(home);
    ASSERT_EQ(m_kit.RunScript("set mcuupdate status 2\nwait 300\n"), 0);
    EXPECT_FALSE(Visible(home)) << "the home key while the update runs";
    const POINT touches[] = {{box.x + box.w / 2, box.y + box.h / 2}, {60, 450}, {740, 450}};
    for (const POINT& at : touches) {
        m_kit.Touch(at.x, at.y);
        m_kit.Advance(300);
        EXPECT_EQ(host.CurrentPageId(), 246u) << "touched at " << at.x << ", " << at.y;
    }
    std::string why;
    EXPECT_FALSE(host.ShowPage(1, 1, &why));
    EXPECT_EQ(why, "page 246 runs its update and stays");
    EXPECT_EQ(host.CurrentPageId(), 246u);
    EXPECT_FALSE(Visible(home)) << "shown again, still without the home key";
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(61459)), u"Updating, do not switch off...") << "its tip";

    ASSERT_EQ(m_kit.RunScript("set mcuupdate status 3\nwait 300\n"), 0);
    EXPECT_TRUE(Visible(home)) << "the update done";
    m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
    m_kit.Advance(300);
    EXPECT_EQ(host.CurrentPageId(), 1u);
    EXPECT_EQ(host.Page(246), nullptr) << "left once done, the page is gone";
}

// The voice assistant names itself, whatever page showed before it.
TEST_F(PageOpeningTest, TheVoiceAssistantShowsItsOwnTitle) {
    Open(241);
    CKVTHost& host = Open(29);
    EXPECT_EQ(CKVTPageKit::TextOf(host.FindCtrl(61450)), u"Voice Assistant");
}

// The telematics service's call key sets its call up, also after the
// hands-free dial page showed: from the call screen, Back and the call key
// end the call and set up the service's, answered two seconds later.
TEST_F(PageOpeningTest, TheTelematicsKeyCallsAfterTheHandsFreeDialPage) {
    ASSERT_EQ(m_kit.RunScript("processor runstate 1\npage 13 2\nwait 500\nset bluetooth state 5\npage 26\nwait 500\n"
                              "touch 400 367\nwait 300\ntouch 293 292\nwait 2500\n"),
              0);
    long long llState = 0;
    ASSERT_TRUE(kvtparsers::FindSimDevice("bluetooth")->GetField("state", llState));
    EXPECT_EQ(llState, 5) << "no call set up";
    EXPECT_TRUE(Visible(m_kit.Host().FindCtrl(0x6005))) << "the call screen";
}

}  // namespace
