// The unit started anew on the same root: what a person set is there again,
// as the car's own devices keep it; a file that cannot be taken leaves the
// defaults and says so; a file deleted gives the defaults back.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "KVTCommItems.h"
#include "KVTCtrlInterface.h"
#include "KVTPageChecks.h"
#include "KVTScreen.h"
#include "KVTSimDevice.h"
#include "UnitTest.h"

namespace {

const UINT kSettingsPage = 17, kTimeSubPage = 7;
// The status strip over every page (its clock moves by itself).
const int kStatusStripHeight = 66;
// The date and time page: the 24-hour switch, the zone's label and right arrow.
const UINT kHour24Switch = 1642, kZoneLabel = 1907, kZoneNext = 1646;
// The navigation page: the program's path, the browse button, the card's list.
const UINT kNaviSubPage = 3, kNaviPath = 1609, kNaviBrowse = 1610, kNaviList = 1618;

// A setting and the value a person gave it.
struct Setting {
    const char* device;
    const char* field;
    long long value;
};
// The beep and camera switches, the picture's brightness and mode, the
// tri-colour light, the steering-wheel keys learned, the bass and volume,
// the radio's band, station and a station stored on a preset, the car's units, a phone's PIN, the
// virtual disc's recorded discs, the Wi-Fi networks saved; the car's own
// settings of the vehicle pages: its units, a lock's relock time, the
// comfort and light switches, the dashboard light's delay, the driving
// data's tab, the older pages' day and welcome lights.
const Setting kSettings[] = {
    {"settings", "switch0", 1}, {"settings", "switch4", 1},   {"settings", "video1", 80},
    {"settings", "videomode", 3}, {"settings", "light2", 20}, {"settings", "lightcolumn", 5},
    {"settings", "lightrow", 2}, {"settings", "wheelkeys", 0x15}, {"audio", "level1", 3},
    {"audio", "volume", 21},     {"tuner", "band", 1},        {"tuner", "frequency", 101100},
    {"tuner", "af", 0},          {"tuner", "preset0", 91800}, {"fsetting", "toggle1", 1},  {"mcu", "distunit", 1},
    {"bluetooth", "pin", 4321}, {"dvdvirt", "slots", 0x1E}, {"wifi", "saved", 0x5},
    {"canbus", "units0", 1},    {"canbus", "doorlock4", 40},  {"canbus", "comfortset1", 1},
    {"canbus", "lightset0", 90}, {"canbus", "comfortlevel", 60}, {"canbus", "lightset8", 40},
    {"canbus", "driverdata4", 2}, {"mcu", "daylights", 0},    {"mcu", "welcomelight", 1},
};

class RestartTest : public UnitTest {
protected:
    // A host over the root as it is now: the unit switched on.
    void SwitchOn() {
        m_kit.reset();
        m_kit = std::make_unique<CKVTPageKit>();
        Start(*m_kit);
    }
    CKVTHost& Host() { return m_kit->Host(); }
    void Show(UINT uPage, UINT uSubPage) {
        ASSERT_TRUE(Host().ShowPage(uPage, uSubPage));
        m_kit->Advance(300);
    }
    void Tap(UINT uCtrlID) {
        const Box box = BoxOf(Host().FindCtrl(uCtrlID));
        ASSERT_GT(box.w, 0) << "control " << uCtrlID;
        m_kit->Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit->Advance(300);
    }
    // Touches the list's row that shows the text (six rows fill the list).
    void TapRow(UINT uList, const std::u16string& text) {
        const std::vector<ListRow> rows = ListRows(Host().FindCtrl(uList));
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ListRow& r) { return r.text == text; });
        ASSERT_NE(row, rows.end()) << PlatToUtf8(text);
        const Box box = BoxOf(Host().FindCtrl(uList));
        const int nRowHeight = box.h / 6;
        m_kit->Touch(box.x + box.w / 2, box.y + nRowHeight * static_cast<int>(row - rows.begin()) + nRowHeight / 2);
        m_kit->Advance(300);
    }
    long long Field(const char* device, const char* field) {
        long long value = -1;
        EXPECT_TRUE(kvtparsers::FindSimDevice(device)->GetField(field, value)) << device << " " << field;
        return value;
    }
    std::u16string Language() {
        WCHAR name[KVT_LANGUAGE_NAME_SIZE] = {};
        Host().Processor().GetLanguage(nullptr, name);
        return name;
    }
    LPARAM LanguageItem() {
        KVTItem item;
        EXPECT_TRUE(Host().Comm().GetItem(WPARAM_COMM_LANGUAGE, item));
        return item.Param();
    }
    std::u16string ZoneShown() {
        EXPECT_TRUE(Host().ShowPage(kSettingsPage, kTimeSubPage));
        m_kit->Advance(300);
        return CKVTPageKit::TextOf(Host().FindCtrl(kZoneLabel));
    }
    // A person's settings: the clock's form and zone on the date and time
    // page, the language, and the rest as the devices take them from their
    // pages' keys.
    void SetEverything() {
        ASSERT_TRUE(Host().ShowPage(kSettingsPage, kTimeSubPage));
        m_kit->Advance(300);
        Tap(kHour24Switch);
        Tap(kZoneNext);
        m_kit->Advance(1500);  // the zone changes a second after the last press
        for (const Setting& s : kSettings)
            ASSERT_EQ(m_kit->RunScript("set " + std::string(s.device) + " " + s.field + " " + std::to_string(s.value) +
                                       "\n"),
                      0);
        ASSERT_EQ(Host().Processor().SetLanguage(u"Deutsch"), S_OK);
        m_kit->Advance(300);
    }
    std::string KeptFile(const char* owner) { return m_root + "/SimDevices/" + owner + ".txt"; }

    std::unique_ptr<CKVTPageKit> m_kit;
};

TEST_F(RestartTest, WhatAPersonSetIsThereAgainAfterARestart) {
    SwitchOn();
    const std::u16string zoneBefore = ZoneShown();
    SetEverything();
    const std::u16string zoneChosen = ZoneShown();
    ASSERT_NE(zoneChosen, zoneBefore);
    ASSERT_EQ(Field("settings", "timeformat"), 0);

    SwitchOn();
    for (const Setting& s : kSettings) EXPECT_EQ(Field(s.device, s.field), s.value) << s.device << " " << s.field;
    EXPECT_EQ(Field("settings", "timeformat"), 0);
    EXPECT_EQ(Field("comm", "hour24"), 0) << "the unit's one clock form";
    EXPECT_EQ(Language(), u"Deutsch");
    EXPECT_EQ(LanguageItem(), 1) << "the pages read the language's position";
    EXPECT_EQ(ZoneShown(), zoneChosen);
}

// A setting made by a touch on its page looks the same after a restart: the
// page shown anew after the touch (which changed it) and the same page
// shown by a host started again on the root match pixel for pixel below the
// status strip, the shortcut row too.
TEST_F(RestartTest, WhatATouchSetLooksTheSameAfterARestart) {
    const UINT kLauncherPage = 1;
    const struct {
        const char* what;
        UINT page, subPage, ctrl;
        int settleMs;  // until the setting is made
    } touches[] = {
        {"the key light switch", kSettingsPage, 1, 1575, 300},
        {"the next time zone (the hour shown in it)", kSettingsPage, kTimeSubPage, kZoneNext, 1500},
    };
    // The page made anew: shown after another.
    const auto pageAnew = [&](UINT page, UINT subPage) {
        Show(kLauncherPage, 1);
        Show(page, subPage);
        return std::make_unique<CKVTScreen>(Host());
    };
    for (const auto& t : touches) {
        SCOPED_TRACE(t.what);
        m_kit.reset();
        std::filesystem::remove_all(m_root + "/SimDevices");
        SwitchOn();
        const std::unique_ptr<CKVTScreen> unset = pageAnew(t.page, t.subPage);
        Tap(t.ctrl);
        m_kit->Advance(t.settleMs);
        const std::unique_ptr<CKVTScreen> set = pageAnew(t.page, t.subPage);
        ASSERT_GT(Changed(*unset, *set), 0.0) << "the touch shows";

        SwitchOn();
        const std::unique_ptr<CKVTScreen> again = pageAnew(t.page, t.subPage);
        std::string differs;
        for (int y = kStatusStripHeight; y < KVT_PAGE_HEIGHT && differs.empty(); ++y)
            for (int x = 0; x < KVT_PAGE_WIDTH && differs.empty(); ++x)
                if (set->At(x, y) != again->At(x, y)) differs = std::to_string(x) + ", " + std::to_string(y);
        EXPECT_EQ(differs, "") << "the first pixel that differs";
    }
}

// The navigation program a person chose on the card is the one the page
// shows after a restart.
TEST_F(RestartTest, TheNavigationProgramChosenIsThereAgain) {
    SwitchOn();
    Show(kSettingsPage, kNaviSubPage);
    ASSERT_EQ(CKVTPageKit::TextOf(Host().FindCtrl(kNaviPath)), u"");
    Tap(kNaviBrowse);
    TapRow(kNaviList, u"Navi");
    TapRow(kNaviList, u"navi.exe");
    const std::u16string chosen = CKVTPageKit::TextOf(Host().FindCtrl(kNaviPath));
    ASSERT_EQ(chosen, u"\\Storagecard\\Navi\\navi.exe");

    SwitchOn();
    Show(kSettingsPage, kNaviSubPage);
    EXPECT_EQ(CKVTPageKit::TextOf(Host().FindCtrl(kNaviPath)), chosen);
}

// The colour a person chose on the general page colours the pages: that
// page at once, the launcher and the radio when shown; after a restart they
// look as they did before it. A hue kept by an older host is read alike.
TEST_F(RestartTest, TheSkinColourChosenColoursThePagesAndIsThereAgain) {
    const UINT kGeneralSubPage = 2, kRedPreset = 1894, kLauncherPage = 1, kRadioPage = 2;
    const struct {
        UINT page, subPage;
    } pages[] = {{kSettingsPage, kGeneralSubPage}, {kLauncherPage, 1}, {kRadioPage, 1}};
    SwitchOn();
    std::vector<std::unique_ptr<CKVTScreen>> first, chosen;
    for (const auto& p : pages) {
        Show(p.page, p.subPage);
        first.push_back(std::make_unique<CKVTScreen>(Host()));
    }
    Show(kSettingsPage, kGeneralSubPage);
    Tap(kRedPreset);
    EXPECT_GT(Changed(*first[0], CKVTScreen(Host())), 0.05) << "the general page, at once";
    for (size_t i = 0; i < std::size(pages); ++i) {
        Show(pages[i].page, pages[i].subPage);
        chosen.push_back(std::make_unique<CKVTScreen>(Host()));
        EXPECT_GT(Changed(*first[i], *chosen[i]), 0.05) << "page " << pages[i].page;
    }

    SwitchOn();
    for (size_t i = 0; i < std::size(pages); ++i) {
        Show(pages[i].page, pages[i].subPage);
        EXPECT_LT(Changed(*chosen[i], CKVTScreen(Host())), 0.01) << "page " << pages[i].page;
    }

    // A kept hue: "Blue" (280, as an older host kept it) shows the skins as
    // drawn, "Red" (0) the red chosen above; one the unit has not is refused
    // in one line: the first colours.
    const struct {
        const char* file;
        const CKVTScreen* looks;
        const char* said;
    } kept[] = {
        {"hue=280\n", first[0].get(), ""},
        {"hue=0\n", chosen[0].get(), ""},
        {"hue=400\n", first[0].get(), "SimDevices/skin.txt is refused (hue takes 0 to 360)"},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.file);
        m_kit.reset();
        { std::ofstream(KeptFile("skin"), std::ios::binary) << k.file; }
        testing::internal::CaptureStderr();
        SwitchOn();
        const std::string said = testing::internal::GetCapturedStderr();
        if (*k.said) {
            EXPECT_NE(said.find(k.said), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "") << "the file is taken";
        }
        Show(pages[0].page, pages[0].subPage);
        EXPECT_LT(Changed(*k.looks, CKVTScreen(Host())), 0.01);
    }
}

// Each colour preset shows the colour it names on the pictures that take the
// skin colour (the home key's plate), the one naming the skins' own ("Blue")
// every picture as drawn; what a colour tells keeps its colour under each:
// the general page's green ON and the status bar's Bluetooth icon.
TEST_F(RestartTest, EachColourPresetShowsItsColourAndWhatAColourTellsKeepsIt) {
    const UINT kGeneralSubPage = 2;
    const struct {
        const char* name;
        UINT preset;
        int hue;  // the colour's hue on the home key's plate; -1: every picture as drawn
    } presets[] = {{"Red", 1894, 0}, {"Green", 1896, 150}, {"Cyan", 1897, 185}, {"Blue", 1895, -1}};
    const POINT kHomePlate = {14, 14}, kClockOn = {352, 80};
    const RECT kBluetoothIcon = {719, 0, 757, 62};
    // A colour's hue in degrees, 0-359.
    const auto hueOf = [](COLORREF c) {
        const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        const double most = std::max({r, g, b}), least = std::min({r, g, b}), span = most - least;
        if (span == 0) return 0.0;
        const double h = most == r ? (g - b) / span : most == g ? 2 + (b - r) / span : 4 + (r - g) / span;
        return std::fmod(h * 60 + 360, 360);
    };
    SwitchOn();
    Show(kSettingsPage, kGeneralSubPage);
    const CKVTScreen first(Host());
    ASSERT_NEAR(hueOf(first.At(kClockOn.x, kClockOn.y)), 125, 10) << "the clock's switch shows its green ON";
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        Tap(p.preset);
        const CKVTScreen shown(Host());
        if (p.hue < 0) {
            EXPECT_EQ(Changed(first, shown), 0.0);
        } else {
            const double off = std::fabs(hueOf(shown.At(kHomePlate.x, kHomePlate.y)) - p.hue);
            EXPECT_LT(std::min(off, 360 - off), 15) << "the plate's hue " << hueOf(shown.At(kHomePlate.x, kHomePlate.y));
        }
        EXPECT_EQ(shown.At(kClockOn.x, kClockOn.y), first.At(kClockOn.x, kClockOn.y)) << "the green ON";
        int moved = 0;
        for (int y = kBluetoothIcon.top; y < kBluetoothIcon.bottom; ++y)
            for (int x = kBluetoothIcon.left; x < kBluetoothIcon.right; ++x) moved += shown.At(x, y) != first.At(x, y);
        EXPECT_EQ(moved, 0) << "the Bluetooth icon's pixels";
    }
}

// A factory switch a person turned on its page, and a vehicle setting
// stepped on its page, are there again after a restart, shown so.
TEST_F(RestartTest, SwitchesAndCarSettingsTurnedOnTheirPagesAreThereAgain) {
    const UINT kFactorySub = 5, kUnlock = 1900, kToggle4 = 1750, kVehiclePage = 94, kUnitsSub = 12,
               kDistancePlus = 0xC553;
    SwitchOn();
    ASSERT_TRUE(Host().ShowPage(kSettingsPage, kFactorySub));
    m_kit->Advance(300);
    Tap(kUnlock);
    ASSERT_EQ(Field("fsetting", "toggle4"), 0);
    Tap(kToggle4);
    ASSERT_EQ(Field("fsetting", "toggle4"), 1);
    ASSERT_TRUE(Host().ShowPage(kVehiclePage, kUnitsSub));
    m_kit->Advance(300);
    ASSERT_EQ(Field("canbus", "units0"), 0);
    const std::u16string first = CKVTPageKit::TextOf(Host().FindCtrl(kDistancePlus - 1));
    Tap(kDistancePlus);
    ASSERT_EQ(Field("canbus", "units0"), 1);
    const std::u16string distance = CKVTPageKit::TextOf(Host().FindCtrl(kDistancePlus - 1));
    ASSERT_NE(distance, first);

    SwitchOn();
    EXPECT_EQ(Field("fsetting", "toggle4"), 1);
    ASSERT_TRUE(Host().ShowPage(kSettingsPage, kFactorySub));
    m_kit->Advance(300);
    int nCheck = -1;
    Host().FindCtrl(kToggle4)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nCheck), 0);
    EXPECT_EQ(nCheck, 1) << "the page shows the switch kept";
    EXPECT_EQ(Field("canbus", "units0"), 1);
    ASSERT_TRUE(Host().ShowPage(kVehiclePage, kUnitsSub));
    m_kit->Advance(300);
    EXPECT_EQ(CKVTPageKit::TextOf(Host().FindCtrl(kDistancePlus - 1)), distance) << "the page shows the unit kept";
}

// A zone or language the unit does not offer, given by a script, is refused
// at once, so what the unit keeps stays one its next start takes: the
// person's zone and language are there again.
TEST_F(RestartTest, AZoneOrLanguageRefusedWhenGivenLeavesWhatIsKeptReadable) {
    const std::string lines[] = {
        "processor zone \"(GMT+25:00) Nowhere\"\n",
        "processor language Klingon\n",
        "processor languages \"English|Deutsch|" + std::string(17000, 'L') + "\"\nprocessor language " +
            std::string(17000, 'L') + "\n",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 60));
        SwitchOn();
        SetEverything();
        const std::u16string zoneChosen = ZoneShown();
        EXPECT_EQ(m_kit->RunScript(line), 1);
        testing::internal::CaptureStderr();
        SwitchOn();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("is refused"), std::string::npos) << said;
        EXPECT_EQ(Language(), u"Deutsch");
        EXPECT_EQ(ZoneShown(), zoneChosen);
    }
}

// A unit root where nothing can be kept (a file stands where the devices'
// folder goes) says so once as the unit starts, in words a person reads,
// however many settings change: on standard error, and on screen in the
// status strip for ten seconds, clear of every key (the home key, the
// volume bar, the page's). A root that keeps them says nothing of the kind.
TEST_F(RestartTest, SettingsThatCannotBeKeptAreSaidOnce) {
    const RECT kBox = CKVTHost::kNotKeptNoticeBox;
    const UINT kHome = 61440, kVolume = 61448, kRadioPage = 2;
    // Whether the notice is drawn: its lines among the texts drawn anew,
    // those kept within its box.
    const auto noticeDrawn = [&] {
        PlatClearTextLog();
        PlatLogTexts(true);
        InvalidateRect(Host().Window(), nullptr, FALSE);
        UpdateWindow(Host().Window());
        PlatLogTexts(false);
        std::u16string drawn;
        for (const PlatTextRecord& line : PlatTextLog()) {
            if (line.clip.left < kBox.left || line.clip.right > kBox.right || line.clip.top < kBox.top ||
                line.clip.bottom > kBox.bottom)
                continue;
            drawn += (drawn.empty() ? u"" : u"\n") + line.text;
        }
        return drawn == CKVTHost::kNotKeptNotice;
    };
    for (const bool bKept : {true, false}) {
        SCOPED_TRACE(bKept ? "a root that keeps them" : "a file where the devices' folder goes");
        m_kit.reset();
        std::filesystem::remove_all(m_root + "/SimDevices");
        if (!bKept) std::ofstream(m_root + "/SimDevices") << "a file";
        testing::internal::CaptureStderr();
        SwitchOn();
        Show(kRadioPage, 1);
        ASSERT_EQ(m_kit->RunScript("set settings switch0 1\nset audio volume 21\nset settings switch4 1\n"), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, bKept ? "" :
                  "kvthost: the unit root cannot be written (SimDevices): what is set from now on is lost "
                  "when the unit is switched off\n");
        EXPECT_EQ(noticeDrawn(), !bKept);
        for (const UINT uKey : {kHome, kVolume}) {
            const Box key = BoxOf(Host().FindCtrl(uKey));
            ASSERT_GT(key.w, 0) << uKey;
            EXPECT_TRUE(key.x + key.w <= kBox.left || key.x >= kBox.right || key.y + key.h <= kBox.top ||
                        key.y >= kBox.bottom)
                << "key " << uKey << " covered";
        }
        EXPECT_LE(kBox.bottom, 65) << "within the status strip";
        m_kit->Advance(CKVTHost::kNotKeptNoticeMs);
        EXPECT_FALSE(noticeDrawn()) << "gone after ten seconds";
    }
}

// What is not a person's setting starts afresh: a call, a disc's track.
TEST_F(RestartTest, WhatThePersonDidNotSetStartsAfresh) {
    SwitchOn();
    ASSERT_EQ(m_kit->RunScript("set bluetooth calls 1\nset bluetooth state 5\nset settings switch0 1\n"), 0);
    SwitchOn();
    EXPECT_EQ(Field("bluetooth", "calls"), 0);
    EXPECT_EQ(Field("bluetooth", "state"), 2);
    EXPECT_EQ(Field("settings", "switch0"), 1);
}

// A learning of the steering-wheel keys is never brought back by a restart,
// neither one under way as the unit went off nor one an earlier host's file
// still names; the keys learned stay, and the display page's rows step the
// picture.
TEST_F(RestartTest, ALearningRunIsNeverBroughtBackByARestart) {
    const UINT kWheelSub = 9, kVideoSub = 4, kLearn = 1717, kBrightnessPlus = 1582;
    SwitchOn();
    ASSERT_TRUE(Host().ShowPage(kSettingsPage, kWheelSub));
    m_kit->Advance(300);
    const std::u16string idle = CKVTPageKit::TextOf(Host().FindCtrl(kLearn));
    const struct {
        const char* what;
        std::string file;  // the settings file the unit finds; empty: the one a learning left
    } starts[] = {{"learning as the unit went off", ""},
                  {"a file naming learning", "wheelkeys=21\nwheelmode=1\nvideo1=50\n"}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        if (start.file.empty()) {
            ASSERT_EQ(m_kit->RunScript("set settings wheelkeys 21\n"), 0);
            ASSERT_TRUE(Host().ShowPage(kSettingsPage, kWheelSub));
            m_kit->Advance(300);
            Tap(kLearn);
            ASSERT_EQ(Field("settings", "wheelmode"), 1);
            m_kit.reset();
        } else {
            m_kit.reset();
            std::ofstream(KeptFile("settings"), std::ios::binary) << start.file;
        }
        testing::internal::CaptureStderr();
        SwitchOn();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is taken";
        EXPECT_EQ(Field("settings", "wheelmode"), 0);
        EXPECT_EQ(Field("settings", "wheelkeys"), 21) << "the keys learned stay";
        ASSERT_TRUE(Host().ShowPage(kSettingsPage, kWheelSub));
        m_kit->Advance(300);
        EXPECT_EQ(CKVTPageKit::TextOf(Host().FindCtrl(kLearn)), idle);
        ASSERT_TRUE(Host().ShowPage(kSettingsPage, kVideoSub));
        m_kit->Advance(300);
        const long long before = Field("settings", "video1");
        Tap(kBrightnessPlus);
        EXPECT_EQ(Field("settings", "video1"), before + 1) << "brightness + steps the picture";
    }
}

// A file that cannot be taken leaves the device at its defaults, says so in
// one line and is kept as it was; deleting a file gives the defaults back.
TEST_F(RestartTest, ABrokenFileGivesTheDefaultsAndADeletedOneToo) {
    SwitchOn();
    SetEverything();
    // A device's file with a field of the device and its first value.
    const struct {
        const char* owner;
        std::string bytes;
        const char* why;
        const char* field;
        long long first;
    } broken[] = {
        {"settings", "video1=80\nvideo2\n", "no field=value", "video1", 50},
        {"settings", "video1=80\nvideo2=900\n", "takes 0 to 100", "video1", 50},
        {"settings", "video1=eighty\n", "holds no number", "video1", 50},
        {"settings", "gpssats=3\n", "keeps no field", "video1", 50},
        {"tuner", std::string("band=1\0\n", 8), "no field=value", "frequency", 94700},
        {"tuner", std::string(20000, '7'), "at most", "frequency", 94700},
        // A number only as the host writes it: no blank, no '+', no leading
        // zero, no "-0".
        {"tuner", "frequency=101100\nband= 1\n", "holds no number", "frequency", 94700},
        {"tuner", "frequency=101100\nband=1 \n", "holds no number", "frequency", 94700},
        {"tuner", "frequency=101100\nband=+1\n", "holds no number", "frequency", 94700},
        {"tuner", "frequency=101100\nband=-0\n", "holds no number", "frequency", 94700},
        {"tuner", "frequency=101100\nband=01\n", "holds no number", "frequency", 94700},
        {"tuner", "frequency=101100\nband =1\n", "keeps no field", "frequency", 94700},
        {"canbus", "units0=1\ndoorlock4=251\n", "takes 0 to 250", "units0", 0},
        {"canbus", "units0=1\ntrunk=1\n", "keeps no field", "units0", 0},
        {"processor", "zone=(GMT+25:00) Nowhere\nlanguage=Deutsch\n", "does not offer", nullptr, 0},
        {"processor", "colour=blue\n", "keeps no field", nullptr, 0},
        {"processor", "navipath=\\Storagecard\\" + std::string(260, 'n') + ".exe\n", "longer than 259", nullptr, 0},
    };
    for (const auto& b : broken) {
        SwitchOn();
        SetEverything();
        m_kit.reset();
        { std::ofstream(KeptFile(b.owner), std::ios::binary) << b.bytes; }
        testing::internal::CaptureStderr();
        SwitchOn();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("SimDevices/") + b.owner + ".txt is refused"), std::string::npos) << said;
        EXPECT_NE(said.find(b.why), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (!b.field) {
            EXPECT_EQ(Language(), u"English") << b.bytes;
        } else {
            EXPECT_EQ(Field(b.owner, b.field), b.first) << b.bytes;
            EXPECT_EQ(Field("audio", "volume"), 21) << "another device's file is taken";
        }
        std::ifstream still(KeptFile(b.owner), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), b.bytes) << "the file is kept as it was";
    }

    SwitchOn();
    SetEverything();
    m_kit.reset();
    std::filesystem::remove(KeptFile("audio"));
    SwitchOn();
    EXPECT_EQ(Field("audio", "volume"), 12);
    EXPECT_EQ(Field("settings", "video1"), 80);
}

// A link at a kept file (leading out of the root, to nothing, or to itself)
// or at the folder of kept files is a host artefact that may lead out of
// the unit root: it is refused in one line and never read or written
// through. A kept file's link is replaced by the file when a setting
// changes; through a folder that is a link nothing is kept.
TEST_F(RestartTest, ALinkAtAKeptFileOrItsFolderIsRefusedAndNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const std::string outside = m_root + ".outside";
    struct Case {
        const char* what;
        std::string link;    // under the root
        std::string target;  // where it leads
        const char* said;
    } cases[] = {
        {"a file to a file outside", "SimDevices/tuner.txt", outside + "/tuner.txt",
         "SimDevices/tuner.txt is refused (it is a link"},
        {"a file to none", "SimDevices/tuner.txt", outside + "/none.txt",
         "SimDevices/tuner.txt is refused (it is a link"},
        {"a file to itself", "SimDevices/tuner.txt", "tuner.txt", "SimDevices/tuner.txt is refused (it is a link"},
        {"the folder to one outside", "SimDevices", outside, "SimDevices is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_root + "/SimDevices");
        fs::remove_all(outside);
        fs::create_directories(m_root + "/SimDevices");
        fs::create_directories(outside);
        { std::ofstream(outside + "/tuner.txt") << "band=1\nfrequency=101100\n"; }
        if (c.link == "SimDevices") fs::remove(m_root + "/SimDevices");
        fs::create_symlink(c.target, m_root + "/" + c.link);
        testing::internal::CaptureStderr();
        SwitchOn();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(Field("tuner", "frequency"), 94700) << "the defaults";
        ASSERT_EQ(m_kit->RunScript("set tuner frequency 98500\n"), 0);
        std::ifstream kept(outside + "/tuner.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "band=1\nfrequency=101100\n");
        EXPECT_FALSE(fs::exists(outside + "/none.txt"));
        EXPECT_TRUE(fs::is_symlink(m_root + "/SimDevices") == (c.link == "SimDevices"));
        if (c.link != "SimDevices") {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(KeptFile("tuner")))) << "the link replaced";
            SwitchOn();
            EXPECT_EQ(Field("tuner", "frequency"), 98500);
        }
    }
    m_kit.reset();
    fs::remove_all(outside);
}

}  // namespace
