// The disc player (3), the virtual disc (4), the CD changer (10) and the media
// player (128) as a person sees them on the unit, over the build's pages,
// files and simulated devices: their rows clear of the status bar, lists that
// fill, captions and titles that say what the keys choose, and pictures that
// show what they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTScreen.h"
#include "KVTSimDevice.h"
#include "SkinPackage.h"
#include "SkinTool.h"
#include "UnitTest.h"
#include "plat/Gdi.h"

namespace {

namespace fs = std::filesystem;

const LONG kStripBottom = 65, kRowTop = 414;  // the status bar's top strip and shortcut row
const UINT kTitle = 61450;                    // the status bar's title

// A page in the state a script brings it to.
struct Screen {
    UINT page, sub;
    const char* script;
};

std::string Name(const Screen& s) {
    return "page " + std::to_string(s.page) + " sub page " + std::to_string(s.sub) + " " + s.script;
}

// A control a person uses by touch (its class says so), shown, with a size.
bool Touchable(IKVTCtrlBase* pCtrl) {
    plat::ComPtr<IKVTCtrlEvent> events;
    pCtrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    const Box box = BoxOf(pCtrl);
    return events && events->GetClassFlag() == 1 && pCtrl->IsWindowVisible() && box.w > 0 && box.h > 0;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class MediaScreensTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Start(m_kit);
    }
    CKVTHost& Show(const Screen& s) {
        CKVTHost& host = m_kit.Host();
        EXPECT_EQ(m_kit.RunScript(s.script), 0) << Name(s);
        EXPECT_TRUE(host.ShowPage(s.page, s.sub)) << Name(s);
        m_kit.Advance(1500);
        return host;
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(m_kit.Host().FindCtrl(id)); }
    CKVTPageKit m_kit;
};

// The top rows of the disc player, the virtual disc, the media player and the
// changer lie under the status bar's top strip, every key whole and
// touchable, none on
// another (but the disc player's touch area over the video, which lies under
// its list's keys), none in the shortcut row.
TEST_F(MediaScreensTest, TheTopRowsLieBetweenTheStripAndTheShortcutRow) {
    const Screen screens[] = {
        {3, 1, ""},                 {3, 1, "set disc media 1"}, {3, 2, "set disc media 2"},
        {3, 4, "set disc media 4"}, {3, 6, "set disc media 4"}, {4, 1, ""},
        {4, 2, ""},                 {128, 1, ""},               {128, 2, ""},
        {10, 1, ""},
    };
    const std::set<std::pair<UINT, UINT>> kUnderTheKeys = {{3, 819}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(Name(s));
        Show(s);
        std::vector<IKVTCtrlBase*> keys;
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(s.page))
            if (Touchable(pCtrl)) keys.push_back(pCtrl);
        ASSERT_GE(keys.size(), 6u);  // the idle record page: its six slot keys
        for (IKVTCtrlBase* pKey : keys) {
            const Box box = BoxOf(pKey);
            EXPECT_GE(box.y, kStripBottom) << "control " << pKey->GetDlgCtrlID() << " at " << box;
            EXPECT_LE(box.y + box.h, kRowTop) << "control " << pKey->GetDlgCtrlID() << " at " << box;
            for (IKVTCtrlBase* pOther : keys) {
                if (pOther->GetDlgCtrlID() <= pKey->GetDlgCtrlID()) continue;
                if (kUnderTheKeys.count({s.page, UINT(pKey->GetDlgCtrlID())}) ||
                    kUnderTheKeys.count({s.page, UINT(pOther->GetDlgCtrlID())}))
                    continue;
                EXPECT_FALSE(Meet(box, BoxOf(pOther))) << "controls " << pKey->GetDlgCtrlID() << " at " << box
                                                       << " and " << pOther->GetDlgCtrlID() << " at " << BoxOf(pOther);
            }
        }
    }
}

// A disc of files: the MP3 page lists its folders and files beside the track
// number, and the list's down key shows the next six.
TEST_F(MediaScreensTest, TheMp3PageListsTheFoldersAndFilesOfTheDisc) {
    CKVTHost& host = Show({3, 4, "set disc media 4\nset disc track 3"});
    EXPECT_EQ(Text(834), u"Track 3/20");
    auto names = [&] {
        std::vector<std::u16string> texts;
        for (const ListRow& row : ListRows(host.FindCtrl(847))) texts.push_back(row.text);
        return texts;
    };
    EXPECT_EQ(names(), (std::vector<std::u16string>{u"Albums", u"Live", u"01 Intro.mp3", u"02 Harbour Lights.mp3",
                                                      u"03 Sunrise.wma", u"04 Coastal Road.mp3"}));
    const Box down = BoxOf(host.FindCtrl(850));
    m_kit.Touch(down.x + down.w / 2, down.y + down.h / 2);
    m_kit.Advance(500);
    ASSERT_EQ(names().size(), 6u);
    EXPECT_EQ(names().front(), u"05 Night Drive.mp3");
}

// A DVD or a VCD in the drive, on the DVD page: the list shows the disc's
// chapters beside the track number, its down key the next six, and a
// chapter touched plays.
TEST_F(MediaScreensTest, TheDvdPageListsTheChaptersOfTheDisc) {
    // A DVD plays chapters, a VCD tracks.
    for (const auto& [s, caption] : {std::pair{Screen{3, 1, "set disc media 1\nset disc track 1"}, u"Chapter"},
                                     {Screen{3, 1, "set disc media 2\nset disc track 1"}, u"Track"}}) {
        SCOPED_TRACE(Name(s));
        const std::u16string label = caption;
        CKVTHost& host = Show(s);
        auto names = [&] {
            std::vector<std::u16string> texts;
            for (const ListRow& row : ListRows(host.FindCtrl(847))) texts.push_back(row.text);
            return texts;
        };
        EXPECT_EQ(Text(834), label + u" 1/20");
        EXPECT_EQ(names(), (std::vector<std::u16string>{u"Chapter 1", u"Chapter 2", u"Chapter 3", u"Chapter 4",
                                                         u"Chapter 5", u"Chapter 6"}));
        const Box down = BoxOf(host.FindCtrl(850)), list = BoxOf(host.FindCtrl(847));
        m_kit.Touch(down.x + down.w / 2, down.y + down.h / 2);
        m_kit.Advance(500);
        ASSERT_EQ(names().size(), 6u);
        EXPECT_EQ(names().front(), u"Chapter 7");
        // The second row (38 pixels high): chapter 8.
        m_kit.Touch(list.x + list.w / 2, list.y + 38 + 19);
        m_kit.Advance(500);
        EXPECT_EQ(Text(834), label + u" 8/20");
    }
}

// The row of what plays is lit among plain ones, on the list page that holds
// it: after NEXT the second row, none once the list shows the next page, the
// played one again after PREV brings the play back to it; the page shown
// again opens its list on the page of the row played, and the list follows
// a play that moves to another page. A DVD's info line names chapters, a
// CD's tracks.
TEST_F(MediaScreensTest, TheDvdPageLightsTheRowPlayed) {
    const UINT kNext = 774, kPrevious = 773, kList = 847, kListDown = 850, kListUp = 849;
    for (const auto& [s, caption, count] : {std::tuple{Screen{3, 1, "set disc media 1\nset disc track 1"}, u"Chapter", 20},
                                            {Screen{3, 1, "set disc media 3\nset disc track 1"}, u"Track", 12}}) {
        SCOPED_TRACE(Name(s));
        CKVTHost& host = Show(s);
        const std::string total = "/" + std::to_string(count);
        const std::u16string label = caption, of(total.begin(), total.end());
        auto touch = [&](UINT id) {
            const Box key = BoxOf(host.FindCtrl(id));
            m_kit.Touch(key.x + key.w / 2, key.y + key.h / 2);
            m_kit.Advance(500);
        };
        // The rows lit brighter than the plainest one (each row's ground right of its text).
        auto lit = [&] {
            CKVTScreen screen(host);
            EXPECT_TRUE(screen.Read());
            const Box list = BoxOf(host.FindCtrl(kList));
            const size_t rows = ListRows(host.FindCtrl(kList)).size();
            std::vector<int> brightness, shown;
            for (size_t row = 0; row < rows; ++row) {
                const COLORREF c = screen.At(list.x + list.w - 6, list.y + static_cast<LONG>(row) * 38 + 19);
                brightness.push_back(GetRValue(c) + GetGValue(c) + GetBValue(c));
            }
            const int plain = brightness.empty() ? 0 : *std::min_element(brightness.begin(), brightness.end());
            for (size_t row = 0; row < rows; ++row)
                if (brightness[row] > plain + 30) shown.push_back(static_cast<int>(row));
            return shown;
        };
        EXPECT_EQ(lit(), std::vector<int>{0});
        touch(kNext);
        EXPECT_EQ(Text(834), label + u" 2" + of);
        EXPECT_EQ(lit(), std::vector<int>{1});
        touch(kListDown);
        EXPECT_EQ(lit(), std::vector<int>{});
        touch(kListUp);
        EXPECT_EQ(lit(), std::vector<int>{1});
        touch(kPrevious);
        EXPECT_EQ(Text(834), label + u" 1" + of);
        EXPECT_EQ(lit(), std::vector<int>{0});
        // Shown again while the seventh plays, the list opens on the page
        // of its row; the one before it played brings the first page back.
        auto firstRow = [&] {
            const std::vector<ListRow> rows = ListRows(host.FindCtrl(kList));
            return rows.empty() ? std::u16string() : rows.front().text;
        };
        EXPECT_EQ(m_kit.RunScript("page 1\nset disc track 7\npage 3 1\nwait 1500"), 0);
        EXPECT_EQ(firstRow(), label + u" 7");
        EXPECT_EQ(lit(), std::vector<int>{0});
        touch(kPrevious);
        EXPECT_EQ(firstRow(), label + u" 1");
        EXPECT_EQ(lit(), std::vector<int>{5});
    }
}

// Another disc in the player plays from its first track: a CD of twelve
// tracks after a DVD's twentieth chapter shows track 1 of 12.
TEST_F(MediaScreensTest, AnotherDiscPlaysFromItsFirstTrack) {
    Show({3, 1, "set disc state 2\nset disc media 1\nset disc track 20\nset disc elapsed 100"});
    EXPECT_EQ(Text(834), u"Chapter 20/20");
    ASSERT_EQ(m_kit.RunScript("set disc media 3\nwait 500"), 0);
    EXPECT_EQ(Text(834), u"Track 1/12");
    EXPECT_EQ(Text(835).substr(0, 8), u"00:00:00");
}

// The touch area over the video (819) ends where the DVD page's row of keys
// begins: each key, shown with a DVD or a VCD, lies clear of it, drawn and
// touched above everything else at its centre.
TEST_F(MediaScreensTest, TheVideoAreaLeavesTheDvdPagesKeysWhole) {
    const UINT kRowKeys[] = {818, 787, 788, 789, 790, 817};
    for (const Screen& s : {Screen{3, 1, "set disc media 1"}, Screen{3, 1, "set disc media 2"}}) {
        SCOPED_TRACE(Name(s));
        CKVTHost& host = Show(s);
        const Box video = BoxOf(host.FindCtrl(819));
        const std::vector<IKVTCtrlBase*> shown = kvtframe::ShownCtrls(3);
        for (UINT id : kRowKeys) {
            IKVTCtrlBase* pKey = host.FindCtrl(id);
            ASSERT_TRUE(pKey && Touchable(pKey)) << "control " << id;
            const Box key = BoxOf(pKey);
            EXPECT_FALSE(Meet(key, video)) << "control " << id << " at " << key << ", the video area at " << video;
            const Box centre{key.x + key.w / 2, key.y + key.h / 2, 1, 1};
            IKVTCtrlBase* pTop = nullptr;  // drawn last there
            for (IKVTCtrlBase* pCtrl : shown)
                if (pCtrl->IsWindowVisible() && Meet(BoxOf(pCtrl), centre)) pTop = pCtrl;
            EXPECT_EQ(pTop, pKey) << "control " << id << " under " << (pTop ? pTop->GetDlgCtrlID() : 0);
        }
    }
}

// The DVD page's track and play-state labels, the mode icons and the lines
// between them stay on the information panel for a disc of tracks (the CD
// layout moves them left) and for a DVD.
TEST_F(MediaScreensTest, TheInformationStaysOnItsPanel) {
    const UINT kOnThePanel[] = {833, 834, 846, 856, 857, 858, 859, 860, 861, 862, 863, 864, 865};
    for (const Screen& s : {Screen{3, 1, "set disc media 3"}, Screen{3, 1, "set disc media 1"}}) {
        CKVTHost& host = Show(s);
        const Box panel = BoxOf(host.FindCtrl(913));
        for (UINT id : kOnThePanel)
            EXPECT_TRUE(Inside(BoxOf(host.FindCtrl(id)), panel))
                << Name(s) << ": control " << id << " at " << BoxOf(host.FindCtrl(id)) << ", the panel at " << panel;
    }
}

// The category buttons say what each chooses (folders, music, video,
// pictures), on the disc player and the media player alike; the lit one reads
// as the disc player's category label does.
TEST_F(MediaScreensTest, TheCategoryButtonsNameWhatTheyChoose) {
    const std::vector<std::u16string> kCaptions = {u"Folders", u"Music", u"Video", u"Pictures"};
    const struct {
        Screen screen;
        UINT firstButton;
    } cases[] = {{{3, 4, "set disc media 4"}, 787}, {{3, 1, "set disc media 1"}, 787}, {{128, 1, ""}, 32777}};
    for (const auto& c : cases) {
        Show(c.screen);
        std::vector<std::u16string> captions;
        for (UINT i = 0; i < 4; ++i) captions.push_back(Text(c.firstButton + i));
        EXPECT_EQ(captions, kCaptions) << Name(c.screen);
    }
    Show({3, 4, "set disc media 4\nset disc category 0"});
    EXPECT_EQ(Text(906), u"Music") << "the music category's label";
    EXPECT_EQ(Text(788), Text(906)) << "the music category's button";
}

// A category key touched is the one lit (its chosen look), the others plain,
// and the list shows that category's files; a category chosen elsewhere is
// lit alone, the key touched last as plain as the others.
TEST_F(MediaScreensTest, TheCategoryChosenIsTheOneKeyLit) {
    enum { kFolders, kMusic, kVideo, kPictures };
    const struct {
        Screen screen;
        UINT firstKey, list;
        std::vector<std::pair<int, std::u16string>> touches;  // a key, the list's first row after it
        const char* elsewhere;                                  // a script that chooses music
    } cases[] = {
        {{128, 1, ""},
         32777,
         32847,
         {{kVideo, u"Coast Drive.avi"}, {kPictures, u"Harbour.jpg"}, {kFolders, u"01 Open Road.mp3"},
          {kMusic, u"01 Open Road.mp3"}, {kVideo, u"Coast Drive.avi"}},
         "set armplay category 0"},
        {{3, 4, "set disc media 4"},
         787,
         847,
         {{kMusic, u"01 Intro.mp3"}, {kFolders, u"Albums"}},
         "set disc category 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.screen));
        CKVTHost& host = Show(c.screen);
        auto lit = [&] {
            CKVTScreen screen(host);
            EXPECT_TRUE(screen.Read());
            std::vector<int> on;
            for (int i = kFolders; i <= kPictures; ++i) {
                const Box key = BoxOf(host.FindCtrl(c.firstKey + i));
                if (GetBValue(screen.At(key.x + 8, key.y + 8)) > 0x80) on.push_back(i);
            }
            return on;
        };
        for (const auto& [key, firstRow] : c.touches) {
            const Box box = BoxOf(host.FindCtrl(c.firstKey + key));
            m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
            m_kit.Advance(500);
            EXPECT_EQ(lit(), std::vector<int>{key}) << "key " << key;
            const std::vector<ListRow> rows = ListRows(host.FindCtrl(c.list));
            ASSERT_FALSE(rows.empty()) << "key " << key;
            EXPECT_EQ(rows.front().text, firstRow) << "key " << key;
        }
        ASSERT_EQ(m_kit.RunScript(std::string(c.elsewhere) + "\nwait 500"), 0);
        EXPECT_EQ(lit(), std::vector<int>{kMusic});
    }
}

// The media player's track number counts the list a category key shows: the
// file played numbered among the rows with their count (a full page, or the
// rest on the last), and no number while the list holds it not.
TEST_F(MediaScreensTest, TheMediaPlayersTrackNumberCountsTheListShown) {
    const UINT kFolders = 32777, kMusic = 32778, kVideo = 32779, kPictures = 32780, kTrack = 32834, kList = 32847,
               kDown = 32850;
    const struct {
        UINT key;
        std::u16string track;
        size_t rows;
    } touches[] = {{kVideo, u"", 1}, {kPictures, u"", 1}, {kFolders, u" 1/9", 6}, {kMusic, u" 1/7", 6}};
    for (UINT sub : {1u, 2u}) {
        SCOPED_TRACE("sub page " + std::to_string(sub));
        CKVTHost& host = Show({128, sub, ""});
        auto touch = [&](UINT id) {
            const Box box = BoxOf(host.FindCtrl(id));
            m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
            m_kit.Advance(500);
        };
        for (const auto& t : touches) {
            touch(t.key);
            EXPECT_EQ(Text(kTrack), t.track) << "key " << t.key;
            EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), t.rows) << "key " << t.key;
        }
        touch(kDown);  // the music's last page: the seventh file
        EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), 1u);
    }
}

// While video is locked the media player's keys do their jobs beside the
// notices: the list's down key shows the next page, the strip's first key
// reaches the unit's system.
TEST_F(MediaScreensTest, TheMediaPlayersKeysWorkWhileVideoIsLocked) {
    const UINT kFirst = 32816, kList = 32847, kDown = 32850, kNotice = 32783;
    CKVTHost& host = Show({128, 1, "set comm videolock 1\nset armplay category 0"});
    ASSERT_FALSE(Text(kNotice).empty());
    auto touch = [&](UINT id) {
        const Box box = BoxOf(host.FindCtrl(id));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(500);
    };
    ASSERT_EQ(ListRows(host.FindCtrl(kList)).size(), 6u);
    touch(kDown);
    const std::vector<ListRow> rows = ListRows(host.FindCtrl(kList));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text, u"07 Last Exit.mp3");
    touch(kFirst);
    EXPECT_EQ(m_kit.RunScript("expect key 68"), 0);
}

// The radio's BAND key steps FM1, FM2, FM3 and AM: the page names the band,
// shows the frequency in its unit and the band's presets, and on AM neither
// the RDS switches, the programme type nor stereo, its PTY key dark.
TEST_F(MediaScreensTest, TheRadiosBandKeyReachesEveryBand) {
    const UINT kBandKey = 512, kBand = 532, kUnit = 533, kFrequency = 531, kPreset1 = 522, kPreset6 = 527,
               kStereo = 528, kAf = 516, kPty = 530, kPtyKey = 538;
    CKVTHost& host = Show({2, 1, ""});
    const struct {
        const char16_t *band, *unit, *frequency, *preset1, *preset6;
        bool rds;
    } cases[] = {
        {u"FM2", u"MHz", u"89.10", u"CLASS", u"99.70", true},
        {u"FM3", u"MHz", u"93.50", u"93.50", u"88.70", true},
        {u"AM1", u"KHz", u"531", u"531", u"1530", false},
        {u"FM1", u"MHz", u"87.50", u"87.50", u"ROCK", true},
    };
    for (const auto& c : cases) {
        const Box key = BoxOf(host.FindCtrl(kBandKey));
        m_kit.Touch(key.x + key.w / 2, key.y + key.h / 2);
        m_kit.Advance(500);
        EXPECT_EQ(Text(kBand), c.band);
        EXPECT_EQ(Text(kUnit), c.unit) << PlatToUtf8(c.band);
        EXPECT_EQ(Text(kFrequency), c.frequency) << PlatToUtf8(c.band);
        EXPECT_EQ(Text(kPreset1), c.preset1) << PlatToUtf8(c.band);
        EXPECT_EQ(Text(kPreset6), c.preset6) << PlatToUtf8(c.band);
        EXPECT_EQ(host.FindCtrl(kAf)->IsWindowVisible() != 0, c.rds) << PlatToUtf8(c.band);
        EXPECT_EQ(host.FindCtrl(kPty)->IsWindowVisible() != 0, c.rds) << PlatToUtf8(c.band);
        EXPECT_EQ(Text(kStereo), c.rds ? u"ST" : u"") << PlatToUtf8(c.band);
        // The PTY key, enabled with RDS alone, never looks lit (pressed).
        EXPECT_EQ(Enabled(host.FindCtrl(kPtyKey)), c.rds) << PlatToUtf8(c.band);
        CKVTScreen screen(host);
        ASSERT_TRUE(screen.Read());
        const Box pty = BoxOf(host.FindCtrl(kPtyKey));
        EXPECT_LT(GetBValue(screen.At(pty.x + 8, pty.y + 8)), 0x80) << PlatToUtf8(c.band);
    }
}

// A radio preset held for two seconds stores the station tuned on it: its
// button names the station at once and the radio stays on it; a shorter
// press tunes the preset.
TEST_F(MediaScreensTest, ARadioPresetHeldStoresTheStationTuned) {
    const UINT kFrequency = 531, kPreset1 = 522;
    CKVTHost& host = Show({2, 1, ""});
    const std::u16string first = Text(kPreset1);
    ASSERT_EQ(first, u"87.50");
    const struct {
        const char* what;
        DWORD dwHeld;
        const char16_t *preset1, *frequency;
    } cases[] = {
        {"a touch", 0, u"87.50", u"87.50"},
        {"held a second", 1000, u"87.50", u"87.50"},
        {"held three seconds", 3000, u"TRAFF", u"91.80"},
        {"a touch after", 0, u"TRAFF", u"91.80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_kit.RunScript("set tuner frequency 91800\nwait 300\n"), 0);
        ASSERT_EQ(Text(kFrequency), u"91.80");
        const Box key = BoxOf(host.FindCtrl(kPreset1));
        host.TouchDown(key.x + key.w / 2, key.y + key.h / 2);
        m_kit.Advance(c.dwHeld);
        host.TouchUp(key.x + key.w / 2, key.y + key.h / 2);
        m_kit.Advance(500);
        EXPECT_EQ(Text(kPreset1), c.preset1);
        EXPECT_EQ(Text(kFrequency), c.frequency);
    }
}

// The rear-seat page: a tab shows its output's page, a source touched plays
// on that output and its label names it; with one screen of sources neither
// paging key is lit.
TEST_F(MediaScreensTest, TheRearSeatPageRoutesTheSourceTouched) {
    const UINT kOut1Tab = 5685, kOut2Tab = 5686, kOut1 = 5688, kOut2 = 5689, kDisc = 5643, kRadio = 5641;
    CKVTHost& host = Show({14, 1, ""});
    const struct {
        UINT touched;
        UINT sub;                     // the sub page then
        UINT label;                   // 0: none to check
        UINT source;
    } cases[] = {
        {kOut2Tab, 2, 0, 0}, {kDisc, 2, kOut2, kDisc}, {kOut1Tab, 1, 0, 0}, {kDisc, 1, kOut1, kDisc},
        {kRadio, 1, kOut1, kRadio},
    };
    for (const auto& c : cases) {
        const Box box = BoxOf(host.FindCtrl(c.touched));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(500);
        EXPECT_EQ(host.CurrentSubPageId(), c.sub) << "control " << c.touched;
        if (c.label) {
            EXPECT_EQ(Text(c.label), (c.label == kOut1 ? u"AV OUT1: " : u"AV OUT2: ") + Text(c.source))
                << "control " << c.touched;
        }
    }
}

TEST_F(MediaScreensTest, TheRearSeatPagesPagingKeysAreDarkWithOneScreen) {
    const UINT kPrev = 5666, kNext = 5667;
    CKVTHost& host = Show({14, 1, "set rearseat sources 0x80"});  // the radio alone
    EXPECT_FALSE(Enabled(host.FindCtrl(kPrev)));
    EXPECT_FALSE(Enabled(host.FindCtrl(kNext)));
}

// The virtual disc's DELETE asks first (YES, NO), then says what it does
// while it deletes, with no key to answer; the slot lists no track after.
TEST_F(MediaScreensTest, TheVirtualDiscDeletesASlotAfterAsking) {
    const UINT kDelete = 1049, kPrompt = 1062, kConfirm = 1063, kIcon = 1064, kYes = 1065, kNo = 1066, kCover = 1067,
               kList = 1057, kTime = 1059, kState = 1060, kDiscLabel = 1061, kSlot2 = 1044;
    CKVTHost& host = Show({4, 1, ""});
    ASSERT_FALSE(ListRows(host.FindCtrl(kList)).empty());
    auto touch = [&](UINT id) {
        const Box box = BoxOf(host.FindCtrl(id));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(500);
    };
    auto shown = [&](UINT id) { return host.FindCtrl(id)->IsWindowVisible() != 0; };
    touch(kDelete);
    EXPECT_TRUE(shown(kYes) && shown(kNo) && shown(kConfirm));
    EXPECT_EQ(Text(kConfirm), u"Delete this slot's discs?");
    EXPECT_FALSE(shown(kPrompt));
    touch(kYes);
    EXPECT_TRUE(shown(kPrompt));
    EXPECT_EQ(Text(kPrompt), u"Deleting the discs of this slot...");
    EXPECT_FALSE(shown(kYes) || shown(kNo));
    m_kit.Advance(2000);
    EXPECT_FALSE(shown(kPrompt));
    EXPECT_TRUE(ListRows(host.FindCtrl(kList)).empty());
    // The deletion done, the page is whole again: no part of the question or
    // its notice stays over it, its texts show and its keys take touches.
    for (UINT id : {kPrompt, kConfirm, kIcon, kYes, kNo, kCover}) EXPECT_FALSE(shown(id)) << id;
    for (UINT id : {kTime, kState, kDiscLabel}) EXPECT_TRUE(shown(id)) << id;
    touch(kSlot2);
    EXPECT_EQ(Text(kDiscLabel), u"DISC 2");
    EXPECT_FALSE(ListRows(host.FindCtrl(kList)).empty());
}

// The record page's disc column: a slot touched, "6 FAV" among them, is the
// slot the unit switches to, and the column marks it once the unit reports
// it (the record page marks no slot of its own for "6 FAV").
TEST_F(MediaScreensTest, TheVirtualDiscsRecordPageMarksTheSlotTouched) {
    const UINT kFirstSlot = 1043;
    CKVTHost& host = Show({4, 2, ""});
    for (UINT touched : {1048u, 1044u, 1048u}) {
        const Box box = BoxOf(host.FindCtrl(touched));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(500);
        for (UINT id = kFirstSlot; id < kFirstSlot + 6; ++id)
            EXPECT_EQ(Enabled(host.FindCtrl(id)), id != touched) << "touched " << touched << ", slot key " << id;
    }
}

// The changer plays as the disc player does: its time runs while it plays.
// Its title says what it is.
TEST_F(MediaScreensTest, TheChangerPlaysAndSaysWhatItIs) {
    const UINT kTime = 1303, kState = 1305;
    Show({10, 1, "set changer elapsed 0"});
    m_kit.Advance(10000);
    EXPECT_EQ(Text(kTime).substr(0, 8), u"00:00:11");
    EXPECT_EQ(Text(kState), u"Play");
    EXPECT_EQ(Text(kTitle), u"CD Changer");
}

// The media player's title follows the launcher's keys to it ("SD Media",
// "USB Media"), not the disc player's card and USB modes.
TEST_F(MediaScreensTest, TheMediaPlayersTitleIsNotTheDiscPlayers) {
    const struct {
        Screen screen;
        const char16_t* title;
    } cases[] = {{{128, 1, ""}, u"SD Media"},
                 {{128, 2, ""}, u"USB Media"},
                 {{3, 2, "set disc media 3"}, u"SD Card"},
                 {{3, 3, "set disc media 3"}, u"USB"}};
    for (const auto& c : cases) {
        Show(c.screen);
        EXPECT_EQ(Text(kTitle), c.title) << Name(c.screen);
    }
}

// An AUX input's key switches the AUX device to that input, as the unit
// does: the device then reports it active and the page marks it so, the
// other input's key offered. The page opened on the second input while the
// device still plays the first offers the second's key.
TEST_F(MediaScreensTest, TheAuxInputTouchedIsTheOneTheDevicePlays) {
    const UINT kFirstInput = 305, kSecondInput = 263;
    CKVTHost& host = Show({8, 2, ""});
    long long input = 0;
    ASSERT_TRUE(kvtparsers::FindSimDevice("aux")->GetField("input", input));
    ASSERT_EQ(input, 1);
    const struct {
        UINT touched;
        long long input;
    } cases[] = {{kSecondInput, 2}, {kFirstInput, 1}};
    for (const auto& c : cases) {
        const Box box = BoxOf(host.FindCtrl(c.touched));
        ASSERT_TRUE(Enabled(host.FindCtrl(c.touched))) << c.touched;
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(500);
        ASSERT_TRUE(kvtparsers::FindSimDevice("aux")->GetField("input", input));
        EXPECT_EQ(input, c.input) << c.touched;
        EXPECT_FALSE(Enabled(host.FindCtrl(c.touched))) << "the active input's key";
        EXPECT_TRUE(Enabled(host.FindCtrl(c.touched == kFirstInput ? kSecondInput : kFirstInput)));
    }
}

// The virtual disc's track list: the rows not played are plain, the one
// played stands out; each row's icon shows a track.
TEST_F(MediaScreensTest, TheVirtualDiscsPlayedRowStandsOutOfThePlainOnes) {
    CKVTHost& host = Show({4, 1, "set dvdvirt track 3"});
    const Box list = BoxOf(host.FindCtrl(1057));
    ASSERT_GE(ListRows(host.FindCtrl(1057)).size(), 4u);
    CKVTScreen screen(host);
    ASSERT_TRUE(screen.Read());
    // Each row's ground, right of its text.
    auto ground = [&](int row) { return screen.At(list.x + list.w - 6, list.y + row * 49 + 24); };
    auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    for (int row : {0, 1, 3})
        EXPECT_LT(brightness(ground(row)), brightness(ground(2))) << "row " << row << " against the row played";
    EXPECT_LT(brightness(ground(0)), 3 * 0x40) << "a row not played is plain";
}

// ---- The pictures of the packages the build ships

// The marks of a picture: its pixels that differ from its ground (the colour
// inside its top left corner), inside its one-pixel border (a key's frame),
// scaled from the box around them to a grid.
const int kGrid = 16;
using Marks = std::vector<bool>;

Marks MarksOf(const uint8_t* png, size_t size) {
    plat::MemoryDc dc(PlatDecodePicture(png, size, nullptr), plat::MemoryDc::kTakeBitmap);
    BITMAP bm{};
    if (!dc.Bitmap() || !GetObjectW(dc.Bitmap(), sizeof(bm), &bm) || bm.bmBitsPixel != 16 || !bm.bmBits) return {};
    auto at = [&](int x, int y) {
        return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(bm.bmBits) + y * bm.bmWidthBytes)[x];
    };
    if (bm.bmWidth < 3 || bm.bmHeight < 3) return {};
    const WORD ground = at(1, 1);
    int left = bm.bmWidth, top = bm.bmHeight, right = -1, bottom = -1;
    for (int y = 1; y + 1 < bm.bmHeight; ++y)
        for (int x = 1; x + 1 < bm.bmWidth; ++x)
            if (at(x, y) != ground) {
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
            }
    Marks marks(kGrid * kGrid, false);
    if (right < left) return marks;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const int x = left + (2 * gx + 1) * (right - left + 1) / (2 * kGrid);
            const int y = top + (2 * gy + 1) * (bottom - top + 1) / (2 * kGrid);
            marks[gy * kGrid + gx] = at(x, y) != ground;
        }
    return marks;
}

// How far two pictures' marks agree: the share of the marks of either that
// both have.
double Agreement(const Marks& a, const Marks& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 0;
}

std::string Drawn(const Marks& m) {
    std::string s = "\n";
    for (size_t i = 0; i < m.size(); ++i) s += std::string(m[i] ? "#" : ".") + ((i + 1) % kGrid ? "" : "\n");
    return s;
}

// An icon of the icon font as the skin tool draws it; names joined by "+"
// side by side ("play_arrow+pause").
Marks IconMarks(const std::string& names) {
    const fs::path file = fs::path(PlatGetRoot()) / "icon.txt";
    std::vector<std::string> icons;
    for (size_t from = 0, plus; from <= names.size(); from = plus + 1) {
        plus = std::min(names.find('+', from), names.size());
        icons.push_back(names.substr(from, plus - from));
    }
    std::ofstream description(file);
    description << "image 1 " << 96 * icons.size() << " 96 000000\n";
    for (size_t i = 0; i < icons.size(); ++i) description << "icon " << 96 * i << " 0 96 FFFFFF " << icons[i] << "\n";
    description.close();
    std::vector<kskin::SkinImage> images;
    std::string error;
    EXPECT_TRUE(kskin::ImagesFromDescription(file.string(), images, error)) << error;
    return images.empty() ? Marks{} : MarksOf(images[0].png.data(), images[0].png.size());
}

// A touch on the MP3 page's progress bar seeks within the track played: the
// track stays, its total is its own length (not the whole disc's), and the
// time shown lies within it.
TEST_F(MediaScreensTest, TheProgressBarSeeksWithinTheTrackPlayed) {
    const UINT kTrack = 834, kTotal = 903, kElapsed = 905, kProgress = 904;
    CKVTHost& host = Show({3, 4, "set disc media 4\nset disc track 3\nset disc elapsed 60"});
    EXPECT_EQ(Text(kTrack), u"Track 3/20");
    const std::u16string total = Text(kTotal);
    EXPECT_LT(total, u"00:06:00");  // a track of music, not the disc's two hours
    EXPECT_GT(total, u"00:02:00");
    const Box bar = BoxOf(host.FindCtrl(kProgress));
    m_kit.Touch(bar.x + bar.w * 3 / 4, bar.y + bar.h / 2);
    m_kit.Advance(500);
    EXPECT_EQ(Text(kTrack), u"Track 3/20");
    EXPECT_EQ(Text(kTotal), total);
    EXPECT_GT(Text(kElapsed), u"00:01:05");  // moved on from 60 s, within the track
    EXPECT_LT(Text(kElapsed), total);
}

// A taken-out disc's list goes with it: with no disc in the drive the DVD
// and MP3 pages show "No Disc" and no rows.
TEST_F(MediaScreensTest, NoDiscShowsNoList) {
    const UINT kState = 833, kList = 847;
    for (UINT mode : {1u, 4u}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        CKVTHost& host = Show({3, 4, "set disc media 4\nset disc track 7\nset disc state 10"});
        Show({3, mode, ""});
        EXPECT_EQ(Text(kState), u"No Disc");
        EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), 0u);
    }
}

// The launcher's keys of the disc player's sources: each shows what it
// holds, the card's and a USB stick's music files in the file mode, the
// drive its disc.
TEST_F(MediaScreensTest, EachDiscSourceShowsWhatItHolds) {
    const UINT kMedia = 846, kList = 847;
    const struct {
        UINT key, mode;
        const char16_t *title, *media, *firstRow;
    } cases[] = {
        {7, 5, u"SD Card", u"MP3", u"01 Open Road.mp3"},
        {6, 6, u"USB", u"MP3", u"Blue Hour.mp3"},
        {5, 1, u"Disc", u"CD", u"Track 1"},
        {7, 5, u"SD Card", u"MP3", u"01 Open Road.mp3"},
    };
    CKVTHost& host = m_kit.Host();
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        host.Comm().OnKeyDown(c.key);
        m_kit.Advance(1500);
        EXPECT_EQ(host.CurrentPageId(), 3u);
        EXPECT_EQ(host.CurrentSubPageId(), c.mode);
        EXPECT_EQ(Text(kTitle), c.title);
        EXPECT_EQ(Text(kMedia), c.media);
        const std::vector<ListRow> rows = ListRows(host.FindCtrl(kList));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().text, c.firstRow);
    }
}

// The media player's list comes back with the card: pulled out, the page
// says "No SD Card", lists nothing and every time reads 00:00:00; put back,
// the files are listed again.
TEST_F(MediaScreensTest, TheMediaPlayersListComesBackWithTheCard) {
    const UINT kState = 32833, kList = 32847, kClock = 32835, kElapsed = 32898;
    // A second played, so that the times have something to clear.
    CKVTHost& host = Show({128, 1, "wait 1000"});
    const size_t rows = ListRows(host.FindCtrl(kList)).size();
    ASSERT_EQ(rows, 6u);
    EXPECT_EQ(m_kit.RunScript("card out\nwait 800"), 0);
    EXPECT_EQ(Text(kState), u"No SD Card");
    EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), 0u);
    // The large time digits read as the small labels do.
    EXPECT_EQ(Text(kClock), u"00:00:00");
    EXPECT_EQ(Text(kElapsed), u"00:00:00");
    EXPECT_EQ(m_kit.RunScript("card in\nwait 800"), 0);
    EXPECT_EQ(Text(kState), u"Play");
    EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), rows);
}

// A card without its media folder is in its slot, with nothing to play: the
// media player's card page says so (not "No SD Card", not "Stop"), its USB
// page that it has no medium; neither shows a total or offers the play key,
// and no time ticks on either.
TEST_F(MediaScreensTest, ACardWithoutMediaHasNothingToPlay) {
    const UINT kState = 32833, kList = 32847, kClock = 32835, kElapsed = 32898, kTotal = 32896, kPlay = 32769;
    fs::remove_all(fs::path(m_root) / "StorageCard" / "Media");
    for (const auto& [sub, state] : {std::pair{1u, u"Nothing to play"}, {2u, u"No USB"}}) {
        SCOPED_TRACE("sub page " + std::to_string(sub));
        CKVTHost& host = Show({128, sub, ""});
        EXPECT_EQ(Text(kState), state);
        EXPECT_EQ(Text(kTotal), u"00:00:00");
        EXPECT_FALSE(Enabled(host.FindCtrl(kPlay)));
        EXPECT_EQ(ListRows(host.FindCtrl(kList)).size(), 0u);
        const std::u16string clock = Text(kClock), elapsed = Text(kElapsed);
        m_kit.Advance(3000);
        EXPECT_EQ(Text(kClock), clock);
        EXPECT_EQ(Text(kElapsed), elapsed);
    }
}

// The disc player's card mode with a card without its media folder says
// there is nothing to play, shows no time, no time ticks and its player keys
// (play, pause, stop, previous, next, repeat, random) are greyed; the card
// put back with its music offers them again.
TEST_F(MediaScreensTest, TheDiscPlayersCardModeSaysItHasNothingToPlay) {
    const UINT kState = 833, kTotal = 903, kElapsed = 905;
    // The player's keys, the progress bar and the list's page keys.
    const UINT kPlayerKeys[] = {769, 772, 773, 774, 775, 783, 904, 849, 850};
    const fs::path media = fs::path(m_root) / "StorageCard" / "Media", aside = fs::path(m_root) / "Media.aside";
    fs::rename(media, aside);
    CKVTHost& host = m_kit.Host();
    host.Comm().OnKeyDown(7);  // the launcher's "SD Card"
    m_kit.Advance(1500);
    ASSERT_EQ(host.CurrentSubPageId(), 5u);
    EXPECT_EQ(Text(kState), u"Nothing to play");
    EXPECT_EQ(Text(kTotal), u"00:00:00");
    for (UINT id : kPlayerKeys) EXPECT_FALSE(Enabled(host.FindCtrl(id))) << "without music, key " << id;
    m_kit.Advance(3000);
    EXPECT_EQ(Text(kElapsed), u"00:00:00");
    EXPECT_EQ(Text(kState), u"Nothing to play");

    // Pulled out, the card's folder is the root's ".card-out".
    EXPECT_EQ(m_kit.RunScript("card out\nwait 800"), 0);
    fs::rename(aside, fs::path(m_root) / ".card-out" / "Media");
    EXPECT_EQ(m_kit.RunScript("card in\nwait 1500"), 0);
    EXPECT_EQ(Text(kState), u"Play");
    for (UINT id : kPlayerKeys) EXPECT_TRUE(Enabled(host.FindCtrl(id))) << "with music, key " << id;
}

// A file of the card is as long on the media player's page as on the disc
// player's card mode, and each file has its own length.
TEST_F(MediaScreensTest, ACardFileHasOneLengthOnEveryPlayer) {
    const UINT kArmTotal = 32896, kArmName = 32837, kDiscTotal = 903;
    const struct {
        int track;  // from 1: the card's music files come first in name order
        const char16_t* name;
    } cases[] = {{1, u"01 Open Road.mp3"}, {3, u"03 Slow River.wma"}, {7, u"07 Last Exit.mp3"}};
    std::set<std::u16string> lengths;
    for (const auto& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.name));
        const std::string file = std::to_string(c.track - 1), track = std::to_string(c.track);
        Show({128, 1, ("set armplay category 3\nset armplay file " + file + "\nset armplay state 2").c_str()});
        EXPECT_EQ(Text(kArmName), c.name);
        const std::u16string total = Text(kArmTotal);
        m_kit.Host().Comm().OnKeyDown(7);  // the launcher's "SD Card": the disc player's card mode
        m_kit.Advance(1500);
        ASSERT_EQ(m_kit.Host().CurrentSubPageId(), 5u);
        EXPECT_EQ(m_kit.RunScript("set disc track " + track + "\nset disc state 2\nwait 500"), 0);
        EXPECT_EQ(Text(kDiscTotal), total);
        lengths.insert(total);
    }
    EXPECT_EQ(lengths.size(), std::size(cases));
}

// The car's player page: while it plays ("Play") its time runs on; the key
// row's end piece is the row's end, no plate of a key without a face.
TEST_F(MediaScreensTest, TheCarPlayersTimeRunsAndItsKeyRowEndsPlain) {
    const UINT kState = 21074, kTime = 21086, kKeyBar = 21098, kKeyEnd = 21099;
    CKVTHost& host = Show({82, 1, ""});
    EXPECT_EQ(Text(kState), u"Play");
    const std::u16string time = Text(kTime);
    m_kit.Advance(2500);
    EXPECT_NE(Text(kTime), time);
    EXPECT_NE(Text(kTime).find(u"00:00:0"), std::u16string::npos) << "a few seconds in";
    const Box bar = BoxOf(host.FindCtrl(kKeyBar)), end = BoxOf(host.FindCtrl(kKeyEnd));
    ASSERT_TRUE(host.FindCtrl(kKeyEnd)->IsWindowVisible());
    const CKVTScreen screen(host);
    const COLORREF ground = screen.At(bar.x + bar.w - 2, bar.y + bar.h / 2);  // the row's own bar
    EXPECT_FALSE(screen.OtherThan(end.x, end.y + 2, end.w * 3 / 4, end.h - 4, ground))
        << "the end piece at " << end << " is no plate of its own";
}

// The car's player answers each key of its row as the key's face says, as
// a person reads it on the page: the folder keys play another folder's
// first title, LIST and MENU show the player's titles or folders in the
// title lines, LEFT and RIGHT their pages, repeat and shuffle light their
// mode; play is greyed while it plays, pause while it is paused. With
// nothing in the player it offers no key.
TEST_F(MediaScreensTest, TheCarPlayersKeysAnswerAsTheirFacesSay) {
    const UINT kNextKeys = 21067, kTrack = 21069, kText3 = 21071, kText1 = 21072,
               kRepeat = 21075, kShuffle = 21076, kPlay = 21060, kPause = 21061, kFolderDown = 21063,
               kFolderUp = 21064, kRepeatKey = 21089, kShuffleKey = 21090, kMenu = 21091, kList = 21092,
               kLeft = 21093, kRight = 21094;
    CKVTHost& host = Show({82, 1, ""});
    auto visible = [&](UINT id) { return Visible(host.FindCtrl(id)); };
    auto touch = [&](UINT id) {
        const Box box = BoxOf(host.FindCtrl(id));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(300);
    };
    // The key row's page holding the key, from its first (the keys offered
    // said again: a page between the first and the last has no way back).
    auto reach = [&](UINT id) {
        ASSERT_EQ(m_kit.RunScript("set mcu usbkeys 0x1FFFF\nwait 300\n"), 0);
        while (!visible(id) && visible(kNextKeys)) touch(kNextKeys);
        ASSERT_TRUE(visible(id)) << id;
    };
    const struct {
        const char* what;
        const char* script;
        UINT uKey, uShown;
        const char16_t* before;
        const char16_t* after;
    } cases[] = {
        {"FOLDER+", "", kFolderUp, kTrack, u"Track 1/10", u"Track 4/10"},
        {"FOLDER+: the folder named", "", kFolderUp, kText3, u"Road Trip", u"Evening Drive"},
        {"FOLDER- from the first folder: the last", "", kFolderDown, kTrack, u"Track 1/10", u"Track 9/10"},
        {"LIST", "", kList, kText1, u"Title 1", u"1. Title 1"},
        {"LIST at title 5: its page", "set mcu usbtrack 5\n", kList, kText3, u"Evening Drive", u"6. Title 6"},
        {"MENU", "", kMenu, kText1, u"Title 1", u"1. Road Trip"},
        {"RIGHT in the titles' list", "set mcu usbview 2\n", kRight, kText1, u"1. Title 1", u"4. Title 4"},
        {"LEFT from its first page: the last", "set mcu usbview 2\n", kLeft, kText1, u"1. Title 1", u"10. Title 10"},
        {"the last page's empty rows", "set mcu usbview 2\n", kLeft, kText3, u"3. Title 3", u""},
        {"RIGHT with no list shown: the titles' list", "", kRight, kText1, u"Title 1", u"1. Title 1"},
        {"LIST again: the title playing", "set mcu usbview 2\n", kList, kText1, u"1. Title 1", u"Title 1"},
    };
    const char* kAsAtStart = "set mcu usbview 0\nset mcu usbtrack 1\nset mcu usbtime 0\nset mcu usblistpage 0\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_kit.RunScript(std::string(kAsAtStart) + c.script + "wait 300\n"), 0);
        EXPECT_EQ(Text(c.uShown), c.before);
        reach(c.uKey);
        touch(c.uKey);
        EXPECT_EQ(Text(c.uShown), c.after);
    }
    // Repeat and shuffle: no mode shows nothing on their buttons, the next
    // one its picture.
    for (const auto& [key, mode] : {std::pair{kRepeatKey, kRepeat}, {kShuffleKey, kShuffle}}) {
        SCOPED_TRACE(mode);
        const Box box = BoxOf(host.FindCtrl(mode));
        EXPECT_FALSE(CKVTScreen(host).LightIn(box.x, box.y, box.w, box.h));
        reach(key);
        touch(key);
        EXPECT_TRUE(CKVTScreen(host).LightIn(box.x, box.y, box.w, box.h));
    }
    // Play greyed while playing; pause touched: pause greyed, play answers.
    reach(kPause);
    EXPECT_FALSE(host.FindCtrl(kPlay)->IsWindowEnabled());
    touch(kPause);
    EXPECT_FALSE(host.FindCtrl(kPause)->IsWindowEnabled());
    EXPECT_TRUE(host.FindCtrl(kPlay)->IsWindowEnabled());
    // Nothing in the player: no key offered, no title, the player says why.
    ASSERT_EQ(m_kit.RunScript("set mcu usbdevice 0\nwait 300\n"), 0);
    for (UINT id = 21057; id <= 21065; ++id) EXPECT_FALSE(visible(id)) << id;
    for (UINT id = 21087; id <= 21094; ++id) EXPECT_FALSE(visible(id)) << id;
    EXPECT_EQ(Text(kTrack), u"");
    EXPECT_EQ(Text(kText1), u"No USB stick or iPod");
    EXPECT_EQ(Text(kText3), u"");
}

// Each image shows its icon: what a mode, a key's action or a row's kind
// stands for, not a letter tile nor another key's picture.
TEST(MediaPictures, EachImageShowsWhatItStandsFor) {
    const struct {
        const char* package;
        std::vector<int> ids;
        const char* icon;
        const char* shows;
    } cases[] = {
        {"DiscView.KSkin", {83, 85}, "repeat", "repeat off and repeat on"},
        {"DiscView.KSkin", {84}, "repeat_one_on", "repeat one"},
        {"DiscView.KSkin", {86}, "repeat_on", "repeat all"},
        {"Mp3Page.KSkin", {102, 104}, "repeat", "repeat off and repeat on"},
        {"Mp3Page.KSkin", {103}, "repeat_one_on", "repeat one"},
        {"Mp3Page.KSkin", {105}, "repeat_on", "repeat all"},
        {"Mp3Page.KSkin", {116}, "shuffle_on", "random play, the media player's first mode"},
        {"DiscView.KSkin", {44, 43}, "first_page", "the strip's key back to its first page"},
        {"DiscView.KSkin", {72, 71}, "navigate_next", "the strip's next page"},
        {"Mp3Page.KSkin", {174, 175}, "navigate_before", "the strip's page before"},
        {"Mp3Page.KSkin", {176, 177}, "navigate_next", "the strip's next page"},
        {"CDC.KSkin", {38}, "navigate_next", "the column's second page"},
        {"CDC.KSkin", {22, 21}, "navigate_before", "the column's first page"},
        {"DiscView.KSkin", {57, 56}, "menu_open", "the strip's menu key (host key 68)"},
        {"Mp3Page.KSkin", {150, 151, 180, 181}, "menu_open", "the strip's menu key (host key 68)"},
        {"Mp3Page.KSkin", {33}, "folder", "a folder's row"},
        {"Mp3Page.KSkin", {50, 49}, "audiotrack", "a music file's row (.mp3, .wma), and played"},
        {"Mp3Page.KSkin", {86, 85}, "movie", "a video's row, and played"},
        {"Mp3Page.KSkin", {8, 7}, "image", "a picture's row, and played"},
        {"DvdVirtDiscs.KSkin", {74}, "music_note", "a track's row"},
        {"DvdVirtDiscs.KSkin", {73}, "play_arrow", "the row of the track played"},
        {"DiscView.KSkin", {19, 18}, "play_arrow+pause", "the DVD page's key that plays or pauses"},
        {"Mp3Page.KSkin", {154, 155}, "play_arrow+pause", "the MP3 page's key that plays or pauses"},
        {"Mp3Page.KSkin", {184, 185}, "play_arrow+pause", "the media player's key that plays or pauses"},
        {"DvdVirtDiscs.KSkin", {12, 11}, "play_arrow+pause", "the virtual disc's key that plays or pauses"},
        {"DockView.KSkin", {76, 74}, "play_arrow+pause", "the iPod's key that plays or pauses"},
    };
    for (const auto& c : cases) {
        std::ifstream in(fs::path(KVT_UNIT_DIR) / "Windows" / c.package, std::ios::binary);
        auto package = kskin::SkinPackage::Parse(
            std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        ASSERT_NE(package, nullptr) << c.package;
        const Marks icon = IconMarks(c.icon);
        for (int id : c.ids) {
            const kskin::SkinEntry* entry = package->ById(id);
            ASSERT_NE(entry, nullptr) << c.package << " has no image " << id;
            const Marks marks = MarksOf(package->Data(*entry), entry->size);
            EXPECT_GT(Agreement(marks, icon), 0.7)
                << c.package << " image " << id << " (" << c.shows << ") does not show the icon " << c.icon
                << Drawn(marks) << Drawn(icon);
        }
    }
}

}  // namespace
