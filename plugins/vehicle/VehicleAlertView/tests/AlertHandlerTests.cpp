// The vehicle alert page's tip kinds filled from their parsers' reports:
// records built by table, fed through the page's dispatcher while tips whose
// layouts the tests write (test controls: every call recorded) are shown.
// Climate tips and bars, doors, tyres, volume style, fuel, warnings and
// messages, gas stations, the car phone and the voice link; the layouts the
// project ships; bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AlertTestKit.h"
#include "../TipLayouts.h"
#include "KVTBoundedText.h"
#include "KVTCommRecords.h"
#include "KVTCanBusSetParser.h"
#include "KVTRedrawCounter.h"
#include "KVTSyncParser.h"
#include "TestCtrl.h"

namespace {

// The two signs serve both ways a tip shows its unit: appended to the number in the same label
// (0xC044, 0xC08B), or in a label of its own (0xC01E). The cases below compare both forms with
// these constants.
constexpr char16_t kCelsius[] = u"\u2103";
constexpr char16_t kFahrenheit[] = u"\u2109";
// It works as a marker because the image ids in the tables are not negative. A case that holds it
// compares the count of LoadImage calls before and after the report, since the recorded images
// alone would not tell a kept image from one loaded twice.
constexpr int kKeep = -1;  // the image is not loaded again

// A control of the test library: a button (records its images; stands in
// for pictures and sliders), a label, a check box.
std::string Ctrl(const char* cls, UINT id, const std::string& images = "", int x = 0, int y = 0) {
    // The last two numbers of the rectangle are fixed, so a caller chooses the place alone; the
    // fuel tests need that to follow controls that move.
    const std::string at = std::to_string(x) + "," + std::to_string(y) + ",40,30";
    // Without ids the images attribute is left out altogether, not written empty. The bar cases
    // with an empty id list depend on this to get a layout entry that names no image.
    return "<Ctrl id=\"" + std::to_string(id) + "\" class=\"" + cls + "\" rect=\"" + at + "\"" +
           (images.empty() ? "" : " images=\"" + images + "\"") + "/>";
}
// The default gives the entry one image id. Pass an empty string where the test needs an entry
// without images.
std::string Icon(UINT id, const std::string& images = "1") { return Ctrl("KVTButton", id, images); }
// Every label stands at 0,0, so the labels of one layout overlap. That does for tests that read
// texts and visibility; a test about places must give each control its own, as the fuel fixture
// does.
std::string Labels(std::initializer_list<UINT> ids) {
    std::string out;
    for (UINT id : ids) out += Ctrl("KVTLable", id);
    return out;
}

// A text into a record's field, with its terminator.
void SetText(WCHAR* field, const std::u16string& text) { std::copy(text.c_str(), text.c_str() + text.size() + 1, field); }

// Fields not set here are zero: Celsius, mode 0, air conditioning off, no indicator. The values
// kept are plain ones (22.5 degrees, level 3 of 7), so a test changes just the field it is about
// and the rest cannot trip a special case.
AIRSYSTEMSTU Air(int power = 1) {
    AIRSYSTEMSTU air = {};
    air.nPower = power;
    air.fTemp1 = air.fTemp2 = air.fTemp3 = 22.5f;
    air.nLevel1Max = 7;
    air.nLevel1 = 3;
    return air;
}

// Fixture for the tests with recorded controls. The order is: SetUp installs the shared files, the
// test writes its layouts, Load brings up the parsers and the page, then Request shows tips and
// Mcu or Report feeds them. The page pointer is null until Load, and Request, Report and Mcu use
// it unchecked.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin", u"AirSet.lng"})); }
    // A layout may be rewritten while the page is loaded: the bar and tyre tests do so in every
    // round, and the request that follows builds the tip from the new text.
    static void Write(const std::u16string& layout, const std::string& ctrls) {
        ASSERT_TRUE(CKVTPageKit::WriteFile(layout, TipLayout(ctrls)));
    }
    // The parsers are added before the page loads, so they are there when it binds them. The
    // function returns void because ASSERT_NE leaves it with a plain return.
    void Load() {
        AddParsers(kit);
        page = kit.Load(u"VehicleAlertView.dll");
        ASSERT_NE(page, nullptr);
        kit.Host().Pump();
    }
    // The 1 asks for a full request, which covers all three positions. The reference lets callers
    // pass a temporary such as Tips(1, 2); it lives until WindowProc has returned, so the address
    // in lParam holds for the whole call.
    LRESULT Request(const TIPSHOWINFO& tips) {
        return page->WindowProc(WM_KVTCANBUSTIPINFO, 1, reinterpret_cast<LPARAM>(&tips));
    }
    // Nothing ties the record's type to the message and code. A wrong pairing compiles, and the
    // handler would then read the bytes as its own record, so check the two against each other
    // when adding a call.
    template <class Record>
    LRESULT Report(UINT msg, UINT code, const Record& record) {
        return page->WindowProc(msg, code, reinterpret_cast<LPARAM>(&record));
    }
    // Takes a bare pointer, unlike Report, because the microcontroller's text report hands over
    // the characters themselves and not a structure.
    LRESULT Mcu(UINT code, const void* record) {
        return page->WindowProc(WM_KVTMCUCOMMINFO, code, reinterpret_cast<LPARAM>(record));
    }
    // A missing control fails the test but yields an empty record, so callers need no null check.
    // Fetch the record again after each Request: a shown tip gets new controls, and a reference
    // kept from before would belong to the old ones.
    const TestCtrlRecord& Rec(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(kit.Ctrl(id));
        EXPECT_NE(record, nullptr) << std::hex << id;
        static const TestCtrlRecord kNone;
        return record ? *record : kNone;
    }
    // The calls of a control that start with the prefix.
    int Count(UINT id, const std::string& prefix) {
        // The count runs from the moment the control was made and takes in whatever building the
        // tip called. Tests about a single report therefore subtract a count taken just before it.
        const std::vector<std::string>& calls = Rec(id).calls;
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    // Searches from the newest call backwards and returns an empty string when no call matches.
    // The slider cases use that empty result to show that no range command was sent.
    std::string Last(UINT id, const std::string& prefix) {
        const std::vector<std::string>& calls = Rec(id).calls;
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->compare(0, prefix.size(), prefix) == 0) return *it;
        return "";
    }
    // The folder in front of a skin's name depends on where the host's files lie, so just the end
    // is compared. The size test comes first because the subtraction would wrap round for a text
    // shorter than the ending.
    bool EndsWith(const std::u16string& text, const std::u16string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // Both accessors dereference what the kit finds by class id, so they may be called only after
    // Load has added the parsers.
    CKVTRecordingParser& CanBus() { return *kit.Parser(CLSID_KVTCanBusSet); }
    CKVTRecordingParser& McuParser() { return *kit.Parser(CLSID_KVTMcuComm); }

    CKVTPageKit kit{{u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* page = nullptr;
};

// ---- Climate

TEST_F(AlertTest, TemperaturesFollowEachTipsRule) {
    // Kind 2 is built from the first layout and kind 3 from the second. Showing both at once lets
    // a single report check the rules of the tip and of the bar side by side.
    Write(u"AirSysOverlayView.xml", Labels({0xC01C, 0xC01E, 0xC044, 0xC047}));
    Write(u"AirSysOverlayView2.xml", Labels({0xC08B, 0xC08C}));
    Load();
    Request(Tips(1, 2, 1, 3));
    const std::u16string c = kCelsius, f = kFahrenheit;
    // Celsius marks LOW with 126.5 and HIGH with 127; Fahrenheit uses twice those, 253 and 254.
    // Other values beyond the range differ by tip: 127.5 gives "--" in the climate tip but OFF in
    // the bar, and 200 gives "--" and a blank. With the power off the bar reads OFF whatever the
    // value, while the climate tip goes on showing the temperature.
    const struct {
        float value;
        bool fahrenheit;
        int power;
        std::u16string tip, tipWithSign, bar;  // 0xC01C; 0xC044 and 0xC047; 0xC08B and 0xC08C
        bool signShown;                        // 0xC01E
    } cases[] = {
        {126.5f, false, 1, u"LOW", u"LOW", u"LOW", false},
        {127.0f, false, 1, u"HIGH", u"HIGH", u"HIGH", false},
        {127.5f, false, 1, u"--", u"--" + c, u"OFF", true},
        {200.0f, false, 1, u"--", u"--" + c, u" ", true},
        {22.5f, false, 1, u"22.5", u"22.5" + c, u"22.5" + c, true},
        {72.0f, true, 1, u"72", u"72" + f, u"72" + f, true},
        {253.0f, true, 1, u"LOW", u"LOW", u"LOW", false},
        {22.5f, false, 0, u"22.5", u"22.5" + c, u"OFF", true},
        {254.0f, true, 0, u"HIGH", u"HIGH", u"OFF", false},
    };
    // The tips stay up between the cases, so each record must undo what the last one left. After
    // LOW and HIGH hide the sign label, 127.5 has to bring it back.
    for (const auto& t : cases) {
        AIRSYSTEMSTU air = Air(t.power);
        // All three temperatures get the same value, so the expectations do not depend on which of
        // them a label takes.
        air.fTemp1 = air.fTemp2 = air.fTemp3 = t.value;
        air.nFahrenheit = t.fahrenheit;
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        const std::string at = std::to_string(t.value) + (t.fahrenheit ? " F" : " C") + " power " + std::to_string(t.power);
        EXPECT_EQ(kit.Text(0xC01C), t.tip) << at;
        EXPECT_EQ(kit.Text(0xC044), t.tipWithSign) << at;
        EXPECT_EQ(kit.Text(0xC047), t.tipWithSign) << at;
        EXPECT_EQ(kit.Text(0xC08B), t.bar) << at;
        EXPECT_EQ(kit.Text(0xC08C), t.bar) << at;
        EXPECT_EQ(kit.Visible(0xC01E), t.signShown) << at;
        // The sign's text is checked while it is hidden too: 253 F hides the label, yet its text
        // must already be the Fahrenheit sign.
        EXPECT_EQ(kit.Text(0xC01E), t.fahrenheit ? f : c) << at;
    }
}

// Shows the climate tip (kind 2) with its icons, state boxes and texts before each test, so a test
// body starts with the report. A test that needs controls without earlier calls repeats the
// request.
class ClimateTipTest : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        std::string boxes;
        for (UINT id : kBoxes) boxes += Ctrl("KVTCheckBox", id);
        Write(u"AirSysOverlayView.xml", Icon(0xC04B) + Icon(0xC019) + Icon(0xC017) + Icon(0xC053) + boxes +
                                            Labels({0xC016, 0xC041, 0xC042}));
        Load();
        Request(Tips(1, 2));
    }
    // The order matters: the box test pairs this list index by index with its expected states. The
    // power box, 0xC051, stands first.
    static constexpr UINT kBoxes[] = {0xC051, 0xC04E, 0xC050, 0xC04F, 0xC052, 0xC054};
};

TEST_F(ClimateTipTest, TheFanIconStopsAtItsLastImageWhileTheSliderCarriesTheLevel) {
    // The icon is 16 plus the level, held between 16 and 23: level 9 gives 23, level -3 gives 16.
    // With no maximum (0 levels) level 4 still gives 16 + 4 = 20, but the slider takes images 56
    // and 57 instead of 54 and 55 and gets no range.
    const struct {
        int levels, level;
        std::vector<int> icon, slider;
        std::string range;  // the last range command; "" none
    } cases[] = {
        {7, 9, {23}, {54, 55}, "BaseMsgEx 0x6 0 7"},
        {7, 0, {16}, {54, 55}, "BaseMsgEx 0x6 0 7"},
        {7, -3, {16}, {54, 55}, "BaseMsgEx 0x6 0 7"},  // below the first: the first
        {0, 4, {20}, {56, 57}, ""},
    };
    for (const auto& t : cases) {
        // Without them the last case would still find the range command of the case before, and
        // its empty expectation would fail.
        Request(Tips(1, 2));  // fresh controls
        AIRSYSTEMSTU air = Air();
        air.nLevel1Max = t.levels;
        air.nLevel1 = t.level;
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        EXPECT_EQ(Rec(0xC04B).images, t.icon) << t.level;
        EXPECT_EQ(Rec(0xC019).images, t.slider) << t.level;
        // The space that ends the prefix is part of the match; without it a command such as 0x60
        // would count as 0x6.
        EXPECT_EQ(Last(0xC019, "BaseMsgEx 0x6 "), t.range) << t.level;
        // The level goes to the slider unclamped: 9 of 7 is sent as 9. A negative level is
        // expected as the unsigned value the cast makes of it, which is why the cast is needed
        // before to_string.
        EXPECT_EQ(Last(0xC019, "BaseMsgEx 0x0 "), "BaseMsgEx 0x0 " + std::to_string(static_cast<WPARAM>(t.level)) + " 0")
            << t.level;
        EXPECT_FALSE(kit.Enabled(0xC019));
    }
}

TEST_F(ClimateTipTest, ModesTextsAndBoxesFollowTheRecord) {
    // The two icons choose from different images for the same mode. Modes 0 to 3 have their own
    // choice; 255 is drawn like 3 and -7 like 1, so a mode out of range still loads a defined
    // image.
    const struct {
        int mode;
        int icon, icon2;
    } modes[] = {{0, 53, 51}, {1, 34, 32}, {2, 63, 33}, {3, 64, 33}, {255, 64, 33}, {-7, 34, 32}};
    for (const auto& t : modes) {
        AIRSYSTEMSTU air = Air();
        air.nMode = t.mode;
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        EXPECT_EQ(Rec(0xC017).images, std::vector<int>{t.icon}) << t.mode;
        EXPECT_EQ(Rec(0xC053).images, std::vector<int>{t.icon2}) << t.mode;
    }
    // Selector 8 still has a text; 9 and 255 give a single space, not an empty string, and the
    // comparison is exact.
    const struct {
        int selector;
        std::u16string text;
    } texts[] = {{0, u"Auto"}, {4, u"Fast"}, {5, u"Off"}, {6, u"On"}, {8, u"Intense"}, {9, u" "}, {255, u" "}};
    for (const auto& t : texts) {
        AIRSYSTEMSTU air = Air();
        air.byModeText = static_cast<BYTE>(t.selector);
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        EXPECT_EQ(kit.Text(0xC041), t.text) << t.selector;
    }
    EXPECT_EQ(kit.Text(0xC042), u"Climate");

    // On: every box shown, each with the state its fields give.
    AIRSYSTEMSTU air = Air();
    air.nAC = 1;
    air.byIndicatorD = 1;  // 0xC04E
    air.byIndicatorF = 1;  // 0xC050 (or byte 67)
    air.nIndicatorA = 1;   // 0xC054 (or the maximum mode)
    Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
    EXPECT_EQ(kit.Text(0xC016), u"AC ON");
    // In the order of kBoxes. 0xC04F and 0xC052 expect 0 because Air() leaves their fields at
    // zero; 0xC051 expects 1 from the power that Air() turns on.
    const int onStates[] = {1, 1, 1, 0, 0, 1};
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        EXPECT_TRUE(kit.Visible(kBoxes[i])) << std::hex << kBoxes[i];
        EXPECT_EQ(Last(kBoxes[i], "BaseMsgEx CHKCMD_SETCHECK"), "BaseMsgEx CHKCMD_SETCHECK " + std::to_string(onStates[i]) + " 0")
            << std::hex << kBoxes[i];
        EXPECT_FALSE(kit.Enabled(kBoxes[i])) << "a box only shows the car's state: " << std::hex << kBoxes[i];
    }
    EXPECT_EQ(Last(0xC051, "BaseMsgEx CHKCMD_TOGGLE"), "BaseMsgEx CHKCMD_TOGGLE 0 0");

    // Off: the boxes hidden but the power box, which reads 0.
    air.nPower = 0;
    // The indicator fields set above stay at 1 in this record, so the boxes that vanish below do
    // so although their own fields are still set.
    air.nAC = 0;
    Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
    EXPECT_EQ(kit.Text(0xC016), u"AC OFF");
    EXPECT_TRUE(kit.Visible(0xC051));
    EXPECT_EQ(Last(0xC051, "BaseMsgEx CHKCMD_SETCHECK"), "BaseMsgEx CHKCMD_SETCHECK 0 0");
    for (UINT id : {0xC04E, 0xC050, 0xC04F, 0xC052, 0xC054}) EXPECT_FALSE(kit.Visible(id)) << std::hex << id;
}

TEST_F(AlertTest, EachClimateFillerRunsOnceForTheTipsShown) {
    // A control only one filler sets in each layout.
    Write(u"AirWindModeTip.xml", Labels({0xC041}));
    Write(u"AirSysOverlayView2.xml", Icon(0xC08A, "80,81"));
    Write(u"AirSysOverlayView3.xml", Labels({0xC091}));
    Load();
    CKVTRedrawCounter redraws(kit.Host().Window());
    // However many tips share a filler, a report runs it once: three tips of kind 12 give one
    // fill, and kinds 4, 3, 4 give one for the bar and one for the wide bar. The fuel and car
    // phone tips work differently and are filled once per tip.
    const struct {
        TIPSHOWINFO tips;
        int tipFills, barFills, wideFills;
    } cases[] = {
        {Tips(1, 12), 1, 0, 0},
        {Tips(1, 12, 1, 12, 1, 12), 1, 0, 0},
        {Tips(1, 3, 1, 12, 1, 3), 1, 1, 0},
        {Tips(1, 4, 1, 3, 1, 4), 0, 1, 1},
    };
    // A case that does not show a layout may have no such control. The check keeps Count from
    // failing the test over it and counts 0 instead.
    auto fills = [&](UINT id, const char* call) { return kit.Ctrl(id) ? Count(id, call) : 0; };
    for (const auto& t : cases) {
        Request(t.tips);
        // Taken after the request, because building the tip may set texts and images itself; the
        // difference is then the report's work alone.
        const int before[] = {fills(0xC041, "SetWindowText"), fills(0xC08A, "LoadImage"), fills(0xC091, "SetWindowText")};
        redraws.Reset();
        const AIRSYSTEMSTU air = Air();
        EXPECT_EQ(Mcu(WPARAM_MCUCOMM_AIRINFO, &air), 1);
        // One redraw covers all the tips, whichever fillers ran.
        EXPECT_EQ(redraws.Count(), 1);
        EXPECT_EQ(fills(0xC041, "SetWindowText") - before[0], t.tipFills);
        EXPECT_EQ(fills(0xC08A, "LoadImage") - before[1], t.barFills);
        EXPECT_EQ(fills(0xC091, "SetWindowText") - before[2], t.wideFills);
    }
}

// The bars' icons take their images from their own layout entries, which
// may hold fewer ids than the choice reads: the icon then keeps its image.
TEST_F(AlertTest, BarIconsPickFromTheirEntriesAndNeverBeyondThem) {
    Load();
    // The choice is an index into the entry's ids. Level 15 takes index 0, power off takes index
    // 1, and any other level from 0 up takes level + 1, held at the last id: level 1 gives index
    // 2, 82, and level 9 gives 83. With the single id 80, level 3 falls back to 80, but power off
    // wants index 1, finds none and keeps the image.
    const struct {
        std::string ids;
        int power, level;
        int fan;  // 0xC08A's image, kKeep: not loaded
    } fans[] = {
        {"80,81,82,83", 1, 15, 80}, {"80,81,82,83", 1, 0, 81}, {"80,81,82,83", 1, 1, 82},
        {"80,81,82,83", 1, 2, 83},  {"80,81,82,83", 1, 9, 83}, {"80,81,82,83", 0, 4, 81},
        {"80,81,82,83", 1, -1, kKeep},  // a negative level keeps the image
        {"80,81", 1, 0, 81},        {"80,81", 0, 0, 81},       {"80", 1, 3, 80},
        {"80", 1, 15, 80},          {"80", 0, 3, kKeep},       {"", 1, 15, kKeep},
        {"", 1, 2, kKeep},          {"", 0, 2, kKeep},
    };
    for (const auto& t : fans) {
        // Both icons get the same ids so that the layout holds each icon the bar sets; this loop
        // checks the fan icon and the next one the automatic icon.
        Write(u"AirSysOverlayView2.xml", Icon(0xC08A, t.ids) + Icon(0xC08D, t.ids));
        Request(Tips(1, 3));
        const int loads = Count(0xC08A, "LoadImage");
        AIRSYSTEMSTU air = Air(t.power);
        air.nLevel1 = t.level;
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        const std::string at = "{" + t.ids + "} power " + std::to_string(t.power) + " level " + std::to_string(t.level);
        if (t.fan == kKeep) {
            EXPECT_EQ(Count(0xC08A, "LoadImage"), loads) << at;
        } else {
            EXPECT_EQ(Rec(0xC08A).images, std::vector<int>{t.fan}) << at;
            // An id means something only together with its skin, so the skin is checked too: it
            // must be the tip layout's own.
            EXPECT_TRUE(EndsWith(Rec(0xC08A).skin, u"CanBusTip.kSkin")) << at;
        }
    }
    // Settings 1 to 3 pick the id at setting - 1, so 3 gives 72. Settings 0 and 4 and power off
    // give 10000. A list of two ids is too short even for setting 1, although its first id exists:
    // the length is judged before the choice.
    const struct {
        std::string ids;
        int power, automatic;
        int icon;  // 0xC08D's image; 10000 none
    } autos[] = {
        {"70,71,72,73", 1, 1, 70}, {"70,71,72,73", 1, 3, 72}, {"70,71,72,73", 1, 0, 10000},
        {"70,71,72,73", 1, 4, 10000}, {"70,71,72,73", 0, 2, 10000}, {"70,71", 1, 1, 10000},
        {"70", 1, 1, 10000},       {"", 1, 1, 10000},
    };
    for (const auto& t : autos) {
        Write(u"AirSysOverlayView2.xml", Icon(0xC08A, t.ids) + Icon(0xC08D, t.ids));
        Request(Tips(1, 3));
        AIRSYSTEMSTU air = Air(t.power);
        air.byAuto = static_cast<BYTE>(t.automatic);
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        // Unlike the fan icon, this one is loaded in every case. 10000 replaces an earlier
        // picture, so a setting that ends does not leave its icon behind.
        EXPECT_EQ(Rec(0xC08D).images, std::vector<int>{t.icon}) << "{" << t.ids << "} auto " << t.automatic;
    }
}

TEST_F(AlertTest, TheWideBarShowsTheFanLevelOrItsSpecialImage) {
    Write(u"AirSysOverlayView3.xml", Icon(0xC090, "89,80") + Icon(0xC092) + Labels({0xC091}));
    Load();
    // Level 3 takes the entry's first id, 89, with the slider and the number shown. Level 15 takes
    // the second, 80, and hides the slider and empties the number. Power off still loads 89 but
    // leaves the icon hidden.
    const struct {
        int power, level;
        int icon;
        bool iconShown, sliderShown;
        std::u16string text;
    } cases[] = {
        {1, 3, 89, true, true, u"3"},
        {1, 15, 80, true, false, u""},
        {0, 3, 89, false, false, u""},
    };
    for (const auto& t : cases) {
        Request(Tips(1, 4));
        // Hidden beforehand, so an icon found visible afterwards was shown by the report and not
        // by the request.
        kit.Ctrl(0xC090)->ShowWindow(SW_HIDE);
        AIRSYSTEMSTU air = Air(t.power);
        air.nLevel1 = t.level;
        Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
        EXPECT_EQ(Rec(0xC090).images, std::vector<int>{t.icon}) << t.power << " " << t.level;
        EXPECT_EQ(kit.Visible(0xC090), t.iconShown) << t.power << " " << t.level;
        EXPECT_EQ(kit.Visible(0xC092), t.sliderShown) << t.power << " " << t.level;
        EXPECT_EQ(kit.Text(0xC091), t.text) << t.power << " " << t.level;
    }
    EXPECT_EQ(Last(0xC092, "BaseMsgEx 0x6 "), "");  // the last record was off
    Request(Tips(1, 4));
    const AIRSYSTEMSTU air = Air();
    Mcu(WPARAM_MCUCOMM_AIRINFO, &air);
    // Both sliders take their range by command 0x6, but this one takes its level by 0xab where the
    // climate tip's takes it by 0x0. A new tip is requested first because the record before it was
    // off and sent neither.
    EXPECT_EQ(Last(0xC092, "BaseMsgEx 0x6 "), "BaseMsgEx 0x6 0 7");
    EXPECT_EQ(Last(0xC092, "BaseMsgEx 0xab "), "BaseMsgEx 0xab 3 0");
}

// ---- Doors, tyres, volume style

TEST_F(AlertTest, EachDoorPairShowsItsOpenOrClosedPicture) {
    std::string doors = Labels({0xC056, 0xC063, 0xC022});
    // Twelve pictures, two for each pair of the record: the open one first, the closed one next.
    // Pair 2 starts at 0xC057 + 2 * 2 = 0xC05B.
    for (UINT id = 0xC057; id <= 0xC062; ++id) doors += Ctrl("KVTLable", id);
    Write(u"CanBusDoorOverlayView.xml", doors);
    Load();
    Request(Tips(1, 7));
    // The first value decides before the second: if it is 0 the closed picture shows whatever the
    // second holds, as in (0, 5). If it is not 0, the open picture needs the second to be set as
    // well, and (1, 0) shows neither.
    const struct {
        int first, second;
        bool open, closed;  // 0xC05B, 0xC05C (pair 2)
    } cases[] = {{1, 1, true, false}, {1, 0, false, false}, {0, 5, false, true}, {0, 0, false, true}};
    for (const auto& t : cases) {
        CARALLDOORINFO doorInfo = {};
        doorInfo.pairs[2] = CARDOORPAIR{t.first, t.second};
        EXPECT_EQ(Mcu(WPARAM_MCUCOMM_DOORINFO, &doorInfo), 1);
        EXPECT_EQ(kit.Visible(0xC05B), t.open) << t.first << "," << t.second;
        EXPECT_EQ(kit.Visible(0xC05C), t.closed) << t.first << "," << t.second;
        EXPECT_FALSE(kit.Visible(0xC057));  // pair 0 is (0, 0): closed
        EXPECT_TRUE(kit.Visible(0xC058));
        for (UINT id : {0xC056, 0xC063, 0xC022}) EXPECT_TRUE(kit.Visible(id));
    }
}

TEST_F(AlertTest, EachTyreShowsThePictureItsBytesChooseFromTheFirstTyresEntry) {
    // The first byte picks the id, 0 for 191 and 1 for 192; the second matters when both are set,
    // which hides the tyre and loads nothing. An entry with a single id loads nothing either, not
    // even for choice 0, but the tyre still shows.
    const struct {
        std::string ids;  // of 0xC0A2's entry, which serves every tyre
        BYTE a, b;        // tyre 1
        bool shown;
        int image;  // 0xC0A4's; kKeep: not loaded
    } cases[] = {
        {"191,192", 0, 0, true, 191}, {"191,192", 1, 0, true, 192}, {"191,192", 0, 7, true, 191},
        {"191,192", 1, 1, false, kKeep}, {"191", 0, 0, true, kKeep},  {"191", 1, 1, false, kKeep},
    };
    for (const auto& t : cases) {
        std::string tyres = Labels({0xC09F, 0xC0A0, 0xC022});
        // The other tyres' entries carry the id 1. If tyre 1 took its picture from its own entry,
        // 0xC0A4 would show image 1 and the case would fail.
        for (UINT id = 0xC0A1; id <= 0xC0A8; ++id) tyres += Icon(id, id == 0xC0A2 ? t.ids : "1");
        Write(u"CarTireOverlayView.xml", tyres);
        // The page is loaded in the first round, once a layout exists. Later rounds just rewrite
        // the file, and the next request reads it.
        if (!page) Load();
        Request(Tips(1, 6));
        const int loads = Count(0xC0A4, "LoadImage");
        CARTIRETIPINFO tyreInfo = {};
        tyreInfo.byTyre[1][0] = t.a;
        tyreInfo.byTyre[1][1] = t.b;
        EXPECT_EQ(Mcu(WPARAM_MCUCOMM_TIRETIP, &tyreInfo), 1);
        const std::string at = "{" + t.ids + "} " + std::to_string(t.a) + "," + std::to_string(t.b);
        EXPECT_EQ(kit.Visible(0xC0A3), t.shown) << at;
        EXPECT_EQ(kit.Visible(0xC0A4), t.shown) << at;
        if (t.image == kKeep) {
            EXPECT_EQ(Count(0xC0A4, "LoadImage"), loads) << at;
        } else {
            EXPECT_EQ(Rec(0xC0A4).images, std::vector<int>{t.image}) << at;
            EXPECT_TRUE(EndsWith(Rec(0xC0A4).skin, u"CanBusTip.kSkin")) << at;
        }
        for (UINT id : {0xC09F, 0xC0A0, 0xC022}) EXPECT_TRUE(kit.Visible(id)) << at;
    }
}

// The option boxes are the core library's, which answer what they hold.
TEST(VehicleAlertVolumeStyle, AnOptionPressSendsTheRecordWithThatOptionTurned) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin"}));
    std::string boxes;
    for (UINT id = 0xC072; id <= 0xC075; ++id)
        boxes += "<Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTCheckBox\" rect=\"0,0,40,40\"/>";
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CarTipVolTypePage.xml", TipLayout(boxes)));
    CKVTPageKit kit;
    AddParsers(kit);
    CKVTPage* page = kit.Load(u"VehicleAlertView.dll");
    ASSERT_NE(page, nullptr);
    CKVTRecordingParser& mcu = *kit.Parser(CLSID_KVTMcuComm);
    CKVTRedrawCounter redraws(kit.Host().Window());
    auto report = [&](const CARVOLSTYLE& style) {
        return page->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_VOLSTYLE, reinterpret_cast<LPARAM>(&style));
    };
    // The expected bytes are the whole record: four option states followed by eight bytes that no
    // option press changes, 12 in all.
    auto sent = [](std::vector<BYTE> bytes) {
        return std::vector<ParserCall>{{"SendData", {WPARAM_MCUCOMM_VOLSTYLE, 0, 12}, {std::move(bytes)}}};
    };

    // Kept while no tip shows it, and not redrawn.
    EXPECT_EQ(report(CARVOLSTYLE{{1, 0, 1, 0}, {9, 8, 7, 6, 5, 4, 3, 2}}), 1);
    // The report is handled and its record kept, but with no tip to update there is nothing to
    // draw.
    EXPECT_EQ(redraws.Count(), 0);
    const TIPSHOWINFO tips = Tips(1, 5);
    page->WindowProc(WM_KVTCANBUSTIPINFO, 1, reinterpret_cast<LPARAM>(&tips));
    // The request itself makes the page ask for the tip's data; without clearing, those calls
    // would stand before the one the press sends.
    mcu.ClearCalls();
    page->DefWindowProcW(WM_COMMAND, 0xC075, 0);  // a new box reads 0: option 3 on
    // The other options come from the kept record and not from their boxes: option 0 goes out as 1
    // although its new box still reads 0. Just the pressed option is taken from its box and
    // turned.
    EXPECT_EQ(mcu.Calls(), sent({1, 0, 1, 1, 9, 8, 7, 6, 5, 4, 3, 2}));

    // While shown: the boxes take the states, and a box reading 1 turns its option off.
    redraws.Reset();
    EXPECT_EQ(report(CARVOLSTYLE{{0, 1, 1, 0}, {1, 2, 3, 4, 5, 6, 7, 8}}), 1);
    EXPECT_EQ(redraws.Count(), 1);
    mcu.ClearCalls();
    redraws.Reset();
    EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, 0xC074, 0), 1);
    EXPECT_EQ(mcu.Calls(), sent({0, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(redraws.Count(), 1);
    // Ids beside the options send nothing.
    mcu.ClearCalls();
    // One id below the first option and one above the last, to hold both ends of the range.
    for (UINT id : {0xC071u, 0xC076u}) page->DefWindowProcW(WM_COMMAND, id, 0);
    EXPECT_EQ(mcu.Calls(), std::vector<ParserCall>{});
}

// A person touches the options of the shipped tip: each touch turns the
// option the box shows (the box does not turn itself), and the box shows what
// the car reports back.
TEST(VehicleAlertVolumeStyle, ATouchOfAShippedOptionTurnsTheOptionItShows) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin", u"CarTipVolTypePage.xml"}));
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    AddParsers(kit);
    CKVTPage* page = kit.Load(u"VehicleAlertView.dll");
    ASSERT_NE(page, nullptr);
    page->AddInterfacePointer(&kit.Host().CtrlManager(), KVT_IFACE_CTRLMANAGER);  // the tips join the drawing list
    CKVTRecordingParser& mcu = *kit.Parser(CLSID_KVTMcuComm);
    const TIPSHOWINFO tips = Tips(1, 5);
    page->WindowProc(WM_KVTCANBUSTIPINFO, 1, reinterpret_cast<LPARAM>(&tips));
    kit.Host().Pump();
    auto report = [&](const CARVOLSTYLE& style) {
        page->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_VOLSTYLE, reinterpret_cast<LPARAM>(&style));
    };
    // Touches the centre of the box where it stands now, so the test holds wherever the tip is
    // placed. The calls are cleared first so that sent() sees this touch alone. ASSERT leaves just
    // the lambda, not the test.
    auto touch = [&](UINT id) {
        RECT rc{};
        IKVTCtrlBase* box = kit.Ctrl(id);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(kit.Visible(id));
        box->GetWindowRect(&rc);
        mcu.ClearCalls();
        kit.Touch((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        kit.Host().Pump();
    };
    // Returns the bytes if exactly one record was sent. A touch that sends nothing or sends twice
    // yields an empty list, which no expectation matches.
    auto sent = [&]() -> std::vector<BYTE> {
        const std::vector<ParserCall> calls = mcu.Calls("SendData");
        return calls.size() == 1 && !calls[0].records.empty() ? calls[0].records[0] : std::vector<BYTE>{};
    };
    auto check = [&](UINT id) {
        // Starts at -1, so a box that does not answer fails the comparison with 0 as well as with
        // 1.
        int nCheck = -1;
        kit.Ctrl(id)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nCheck), 0);
        return nCheck;
    };

    report(CARVOLSTYLE{{0, 1, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}});
    touch(0xC072);  // option 1, off: turned on
    EXPECT_EQ(sent(), (std::vector<BYTE>{1, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(check(0xC072), 0) << "the box waits for the car";
    report(CARVOLSTYLE{{1, 1, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}});
    EXPECT_EQ(check(0xC072), 1);
    touch(0xC073);  // option 2, on: turned off
    EXPECT_EQ(sent(), (std::vector<BYTE>{1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    touch(0xC075);
    // No report came after the last touch, so option 2's box still shows on. The record
    // nevertheless keeps it off: each press builds on the record last sent or received, and two
    // quick presses do not undo each other.
    EXPECT_EQ(sent(), (std::vector<BYTE>{1, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---- Fuel

class FuelTipTest : public AlertTest {
protected:
    // One row for each tab, in three groups of three whose last member is the unit label: 0xC031,
    // 0xC033 and 0xC037 show the fuel unit. The tab test relies on no id standing in two rows.
    static constexpr UINT kTabs[3][9] = {
        {0xC008, 0xC006, 0xC031, 0xC007, 0xC005, 0xC030, 0xC076, 0xC077, 0xC078},
        {0xC00D, 0xC00A, 0xC033, 0xC00C, 0xC009, 0xC032, 0xC00E, 0xC00B, 0xC034},
        {0xC013, 0xC010, 0xC037, 0xC012, 0xC00F, 0xC036, 0xC014, 0xC011, 0xC038},
    };
    static constexpr UINT kTime[] = {0xC0E0, 0xC0E1, 0xC0E2};
    void SetUp() override {
        AlertTest::SetUp();
        std::string ctrls = Icon(0xC002) + Icon(0xC003) + Icon(0xC004);
        // Each label's place comes from its id, so 0xC005 stands at x 10 and 0xC006 at x 12, both
        // at y 10. The test of the moving controls needs to tell them apart.
        for (const auto& tab : kTabs)
            for (UINT id : tab) ctrls += Ctrl("KVTLable", id, "", static_cast<int>(id & 0xFF) * 2, 10);
        for (UINT id : kTime) ctrls += Ctrl("KVTLable", id);
        // Kinds 1 and 17 get the same controls under their two layouts, so a test can tell what
        // depends on the kind from what depends on the controls.
        Write(u"CanBusOilHostPage.xml", ctrls);
        Write(u"CanBusOilHostPage2.xml", ctrls);
        Load();
    }
    LRESULT Oil(const CAROILROADLICHENGINFOEX& oil) { return Report(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILINFO, oil); }
    LRESULT Show(BYTE byShow) { return Report(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILSHOW, CAROILSHOWINFO{byShow}); }
    // Everything but the tab stays zero, which is a valid report: the values read 0 and the units
    // are L/100km, km and km/h.
    static CAROILROADLICHENGINFOEX Values(BYTE byTab = 0) {
        CAROILROADLICHENGINFOEX oil = {};
        oil.byTab = byTab;
        return oil;
    }
};

TEST_F(FuelTipTest, ValuesAndUnitsShowAsTheCarSendsThem) {
    Request(Tips(1, 1));
    // A missing integer is -1. 65535 counts as missing for the range and the speed alone;
    // elsewhere it is shown as a number. A missing real is exactly -1, so -1.5 is a value and
    // shows with its one decimal.
    const struct {
        int32_t integer;
        float real;
        std::u16string intText, realText;
        std::u16string rangeText;  // the range and the speed (offsets 0 and 4), which mark a missing value with 65535 too
    } values[] = {{-1, -1.0f, u"--", u"--", u"--"}, {0, 0.0f, u"0", u"0.0", u"0"}, {123, 7.5f, u"123", u"7.5", u"123"},
                  {65535, -1.5f, u"65535", u"-1.5", u"--"}};
    for (const auto& t : values) {
        CAROILROADLICHENGINFOEX oil = Values();
        oil.nValue0 = oil.nValue4 = oil.nValue12 = oil.nValue20 = oil.nValue28 = oil.nValue36 = t.integer;
        oil.fValue8 = oil.fValue16 = oil.fValue32 = t.real;
        Oil(oil);
        for (UINT id : {0xC007, 0xC077}) EXPECT_EQ(kit.Text(id), t.rangeText) << std::hex << id;
        for (UINT id : {0xC00E, 0xC00C, 0xC014, 0xC012}) EXPECT_EQ(kit.Text(id), t.intText) << std::hex << id;
        for (UINT id : {0xC008, 0xC00D, 0xC013}) EXPECT_EQ(kit.Text(id), t.realText) << std::hex << id;
    }
    // The order of the rows counts: the last one expects MPG and miles just because the row before
    // it set them. Fuel units 1 and 2 share the text MPG.
    const struct {
        int32_t fuel, dist, speed;
        std::u16string fuelText, distText, speedText;  // after the case before
    } units[] = {
        {0, 0, 0, u"L/100km", u"km", u"km/h"}, {1, 1, 1, u"MPG", u"mls", u"mls/h"},
        {3, 0, 0, u"km/L", u"km", u"km/h"},    {2, 1, 1, u"MPG", u"mls", u"mls/h"},
        {7, 2, -1, u"MPG", u"mls", u"mls/h"},  // units without a text leave the texts
    };
    for (const auto& t : units) {
        CAROILROADLICHENGINFOEX oil = Values();
        oil.nFuelUnit = t.fuel;
        oil.nDistUnit = t.dist;
        oil.nSpeedUnit = t.speed;
        Oil(oil);
        for (UINT id : {0xC031, 0xC033, 0xC037}) EXPECT_EQ(kit.Text(id), t.fuelText) << t.fuel;
        for (UINT id : {0xC030, 0xC034, 0xC038}) EXPECT_EQ(kit.Text(id), t.distText) << t.dist;
        for (UINT id : {0xC032, 0xC036, 0xC078}) EXPECT_EQ(kit.Text(id), t.speedText) << t.speed;
    }
}

TEST_F(FuelTipTest, EachTabShowsItsNineControlsAndDisablesItsButton) {
    Request(Tips(1, 1));
    for (BYTE show : {0, 5}) {
        Show(show);
        for (int tab : {0, 1, 2, 3, 255}) {
            Oil(Values(static_cast<BYTE>(tab)));
            // Tabs 1 and 2 select themselves; 0, 3 and 255 all lead to the first tab, so a number
            // the tip does not know cannot leave it without controls.
            const int shown = tab == 1 || tab == 2 ? tab : 0;
            for (int other = 0; other < 3; ++other)
                for (UINT id : kTabs[other]) EXPECT_EQ(kit.Visible(id), other == shown) << tab << " " << std::hex << id;
            // The time belongs to the first tab and also needs a show command that is not 0. The
            // outer loop sets the command before the tabs change, so it must survive a switch away
            // and back.
            for (UINT id : kTime) EXPECT_EQ(kit.Visible(id), shown == 0 && show != 0) << tab << " " << std::hex << id;
            for (int button = 0; button < 3; ++button)
                EXPECT_EQ(kit.Enabled(0xC002 + button), button != shown) << tab << " " << button;
        }
    }
}

TEST_F(FuelTipTest, TheTimeTextsAndWhenTheyAreRedrawn) {
    Request(Tips(1, 17));
    CKVTRedrawCounter redraws(kit.Host().Window());
    // The first field decides the redraw and not the text: 1 redraws, 0 just sets the label. The
    // time shows as two digits each, 5 and 7 as 05:07; "--" stands for both being 0, while 12 and
    // 0 still give 12:00.
    const struct {
        CAROILTIMEINFO time;
        std::u16string text;
        int redraws;
    } cases[] = {{{1, 0, 0}, u"--", 1}, {{0, 5, 7}, u"05:07", 0}, {{1, 12, 0}, u"12:00", 1}, {{0, 0, 59}, u"00:59", 0}};
    for (const auto& t : cases) {
        redraws.Reset();
        EXPECT_EQ(Report(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILTIME, t.time), 1);
        EXPECT_EQ(kit.Text(0xC0E1), t.text);
        EXPECT_EQ(kit.Text(0xC0E2), u"mn:s");
        EXPECT_EQ(redraws.Count(), t.redraws);
    }
}

TEST_F(FuelTipTest, TheTimeDisplayMakesRoomOnceAtTheCurrentOffset) {
    Request(Tips(1, 1));
    // Kind 1's place is 147, 188; the layout's controls stand 10 below its top.
    const Box first = kit.BoxOf(0xC005), second = kit.BoxOf(0xC006);
    ASSERT_EQ(first.y, 198);
    CanBus().ClearCalls();
    CKVTRedrawCounter redraws(kit.Host().Window());
    // The command is sent twice because the move must not add up: 0xC005 stands 100 to the right
    // of its first place after both, not 200 after the second.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Show(0), 1);
        EXPECT_EQ(kit.BoxOf(0xC005), (Box{first.x + 100, first.y, first.w, first.h})) << i;
        EXPECT_EQ(kit.BoxOf(0xC006), (Box{second.x + 40, second.y, second.w, second.h})) << i;
    }
    EXPECT_EQ(CanBus().Calls(), std::vector<ParserCall>{});
    EXPECT_EQ(Show(5), 1);
    EXPECT_EQ(kit.BoxOf(0xC005), first);
    EXPECT_EQ(kit.BoxOf(0xC006), second);
    // The time is asked for when its display is turned on; turning it off, as above, asks for
    // nothing.
    EXPECT_EQ(CanBus().Calls(), (std::vector<ParserCall>{{"RequestInfo", {WPARAM_CANBUS_OILTIME, 0}}}));
    EXPECT_EQ(redraws.Count(), 0);

    // A tip loaded after the fuel tip moves the offset (kind 22's: 135, 188):
    // the fuel tip's controls no longer stand at their place there.
    Request(Tips(1, 1, 1, 22));
    const Box placed = kit.BoxOf(0xC005);
    // 0xC005 was placed at 147 + 10 = 157, while the offset now in force would put it at 135 + 10
    // = 145. As the two differ, the command leaves the control where it is.
    Show(0);
    EXPECT_EQ(kit.BoxOf(0xC005), placed);
}

TEST_F(FuelTipTest, TheLayoutReportWantsKindOneShownAsAskedFor) {
    // The result tells whether the report was handled. Where it is 0, the time stays hidden and
    // the parser is not asked, even though kind 17 holds the same controls. One position with kind
    // 1 and flag 1 is enough, whatever the others show.
    const struct {
        TIPSHOWINFO tips;
        LRESULT result;
    } cases[] = {
        {Tips(1, 17), 0},        // the second layout only
        {Tips(2, 1), 0},         // shown, but not with flag 1
        {Tips(2, 1, 1, 17), 0},
        {Tips(0, 0, 2, 1, 1, 1), 1},
    };
    for (const auto& t : cases) {
        Request(t.tips);
        CanBus().ClearCalls();
        // Hidden first, so that a visible time is the work of this command and not a state left by
        // the request.
        for (UINT id : kTime) kit.Ctrl(id)->ShowWindow(SW_HIDE);
        const Box before = kit.BoxOf(0xC005);
        EXPECT_EQ(Show(5), t.result);
        EXPECT_EQ(kit.Visible(0xC0E1), t.result == 1);
        EXPECT_EQ(kit.BoxOf(0xC005), before);
        EXPECT_EQ(CanBus().Calls().size(), t.result == 1 ? 1u : 0u);
    }
}

TEST_F(FuelTipTest, AValueReportFillsEveryFuelTipShown) {
    CKVTRedrawCounter redraws(kit.Host().Window());
    // The filler runs once for each fuel tip shown, so the control found by this id is set twice
    // for two tips and three times for three. The redraw still comes once, and with no fuel tip
    // the report is handled without one.
    const struct {
        TIPSHOWINFO tips;
        int fills, redraws;
    } cases[] = {{Tips(1, 1, 1, 17), 2, 1}, {Tips(1, 17, 1, 17, 1, 17), 3, 1}, {Tips(1, 22), 0, 0}};
    for (const auto& t : cases) {
        Request(t.tips);
        const int before = kit.Ctrl(0xC007) ? Count(0xC007, "SetWindowText") : 0;
        redraws.Reset();
        EXPECT_EQ(Oil(Values()), 1);
        EXPECT_EQ((kit.Ctrl(0xC007) ? Count(0xC007, "SetWindowText") : 0) - before, t.fills);
        EXPECT_EQ(redraws.Count(), t.redraws);
    }
}

// The fuel tip starts again on its first tab when a full request hides it;
// shown again, or another kind hidden, it keeps its tab.
TEST_F(FuelTipTest, HidingTheFuelTipTakesItBackToItsFirstTab) {
    // What counts is the kind named with the flag 0, not its position: kind 1 hidden at position 1
    // resets the tab, while hiding kind 17 or 22 does not.
    const struct {
        TIPSHOWINFO between;
        bool firstTab;
    } cases[] = {
        {Tips(0, 1), true},
        {Tips(0, 0, 0, 1), true},
        {Tips(1, 1), false},
        {Tips(0, 17), false},
        {Tips(1, 1, 0, 22), false},
    };
    for (const auto& t : cases) {
        Request(Tips(1, 1));
        Oil(Values(2));
        Request(t.between);
        Request(Tips(1, 1));
        // The time display is shown on the first tab alone, so its visibility tells which tab the
        // tip stands on without another value report, which would set the tab itself.
        Show(5);
        EXPECT_EQ(kit.Visible(0xC0E1), t.firstTab);
    }
}

// ---- Warnings, questions, messages, gas stations

class WarningTest : public AlertTest {
protected:
    void SetUp() override {
        AlertTest::SetUp();
        // The numbers are those the sample record carries, 7 for its first text and 8 for its
        // second; the 2 in the file's name is in the record too.
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TipWarning2.lng", u"7=Tyre pressure low\n8=Turn left\n"));
        // Every control a warning record may set, in the first warning's layout.
        Write(u"CanBusWarnOverlayView.xml", Icon(0xC021) + Icon(0xC029) + Icon(0xC02A) + Icon(0xC0D6) +
                                                Labels({0xC022, 0xC02B, 0xC02C, 0xC0D3, 0xC0D5}));
        Load();
        Request(Tips(1, 13));
    }
    // After the kind come image 4, language file 2, text 7, skin file 3, second image 9 and second
    // text 8. All differ, so a field read in place of another gives a wrong file, image or text
    // instead of passing by chance.
    static CARWARNINGTIPINFO Warning(int kind) { return CARWARNINGTIPINFO{static_cast<BYTE>(kind), {}, 4, 2, 7, 3, 9, 8}; }
    // The controls a record changed, by their calls.
    std::vector<UINT> Changed(const CARWARNINGTIPINFO& record) {
        // The result lists the controls in this order, so the expected lists must keep to it: kind
        // 22 is written 0xC0D6 before 0xC0D5.
        const UINT ids[] = {0xC021, 0xC029, 0xC02A, 0xC0D6, 0xC022, 0xC02B, 0xC02C, 0xC0D3, 0xC0D5};
        std::vector<size_t> before;
        for (UINT id : ids) before.push_back(Rec(id).calls.size());
        Mcu(WPARAM_MCUCOMM_WARNINGTIP, &record);
        std::vector<UINT> changed;
        for (size_t i = 0; i < std::size(ids); ++i)
            if (Rec(ids[i]).calls.size() != before[i]) changed.push_back(ids[i]);
        return changed;
    }
};

TEST_F(WarningTest, EachKindSetsItsControlsFromTheNumberedFiles) {
    // The tip shown is of kind 13 throughout. The kind in the record, not the one on the screen,
    // decides which controls are set.
    const struct {
        int kind;
        std::vector<UINT> changed;
    } cases[] = {
        {6, {0xC022}},
        {7, {0xC022}},
        {13, {0xC021, 0xC022}},
        {14, {0xC021, 0xC022}},
        {15, {0xC021, 0xC022}},
        {16, {0xC029, 0xC02A, 0xC02B, 0xC02C}},
        {19, {0xC029, 0xC02A, 0xC02B, 0xC02C}},
        {20, {0xC022}},
        {21, {0xC0D3}},
        {22, {0xC0D6, 0xC0D5}},
        {24, {0xC0D3}},
        {25, {0xC0D3}},
    };
    for (const auto& t : cases) EXPECT_EQ(Changed(Warning(t.kind)), t.changed) << t.kind;
    for (int kind : {0, 5, 8, 9, 10, 11, 12, 17, 18, 23, 26, 255})
        EXPECT_EQ(Changed(Warning(kind)), std::vector<UINT>{}) << kind;

    // Kind 13: image 4 of "TipWarning3.KSkin", text 7 of "TipWarning2.lng",
    // plain and centred.
    Changed(Warning(13));
    EXPECT_EQ(Rec(0xC021).images, std::vector<int>{4});
    EXPECT_TRUE(EndsWith(Rec(0xC021).skin, u"TipWarning3.KSkin"));
    EXPECT_EQ(kit.Text(0xC022), u"Tyre pressure low");
    // Earlier cases have set this label too, so just its newest three calls are compared, and
    // their order is part of the check.
    const std::vector<std::string>& text = Rec(0xC022).calls;
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(text.end() - 3, text.end()),
              (std::vector<std::string>{"SetWindowText Tyre pressure low", "BaseMsgEx CTRLCMD_TEXTMODE 0 0",
                                        "SetTextFormat 5"}));
    // The parking tips' second image and text are the record's bytes.
    Changed(Warning(16));
    EXPECT_EQ(Rec(0xC02A).images, std::vector<int>{9});
    EXPECT_EQ(kit.Text(0xC02C), u"Turn left");
    // Kind 21: the text alone.
    Changed(Warning(21));
    EXPECT_EQ(Rec(0xC0D3).calls.back(), "SetWindowText Tyre pressure low");
}

TEST_F(WarningTest, ARecordIsRedrawnWhenHandledWhileATipShows) {
    CKVTRedrawCounter redraws(kit.Host().Window());
    const struct {
        TIPSHOWINFO tips;
        int kind;
        int redraws;
    } cases[] = {
        {Tips(1, 13), 13, 1},
        {Tips(1, 13), 23, 0},       // not a kind the record sets
        {Tips(0, 0, 1, 22), 6, 1},  // any tip shown
        {Tips(0, 13), 13, 0},       // every position hidden: set, not redrawn
    };
    for (const auto& t : cases) {
        Request(t.tips);
        // Emptied after the request, so the text found at the end comes from this record. The
        // label exists even where no shown tip holds it, since a hidden tip's controls can still
        // be set.
        kit.Ctrl(0xC022)->SetWindowText(u"");
        redraws.Reset();
        const CARWARNINGTIPINFO warning = Warning(t.kind);
        EXPECT_EQ(Mcu(WPARAM_MCUCOMM_WARNINGTIP, &warning), 1);
        EXPECT_EQ(redraws.Count(), t.redraws) << t.kind;
        EXPECT_EQ(kit.Text(0xC022), t.kind == 23 ? u"" : u"Tyre pressure low") << t.kind;
    }
}

// Both side by side within the tip's panel (x 135-664), or OK alone.
TEST_F(AlertTest, TheGasStationButtonsStandWhereTheListOfferPutsThem) {
    Write(u"GasStationList.xml", Icon(0xC021) + Icon(0xC023) + Icon(0xC020));
    Load();
    CKVTRedrawCounter redraws(kit.Host().Window());
    // Alone, OK starts at x 273. With the list offered, OK covers 155 to 387 and the list button
    // 412 to 644, which leaves 20 to the left edge of the panel and 20 to the right. Offered and
    // enabled are separate: the third case shows the list button disabled in the same place.
    const struct {
        int offered, enabled;
        Box list, ok;
    } cases[] = {
        {0, 0, {0, 0, 0, 0}, {273, 306, 232, 58}},
        {1, 1, {412, 306, 232, 58}, {155, 306, 232, 58}},
        {1, 0, {412, 306, 232, 58}, {155, 306, 232, 58}},
    };
    for (const auto& t : cases) {
        Request(Tips(1, 20));
        redraws.Reset();
        CARGASSTATIONINFO gas = {};
        gas.bListOffered = t.offered;
        gas.bListEnabled = t.enabled;
        EXPECT_EQ(Mcu(WPARAM_MCUCOMM_GASSTATION, &gas), 1);
        EXPECT_EQ(kit.Visible(0xC021), t.offered != 0);
        EXPECT_EQ(kit.Enabled(0xC021), t.enabled != 0);
        EXPECT_EQ(kit.BoxOf(0xC021), t.list);
        EXPECT_EQ(kit.BoxOf(0xC023), t.ok);
        // The text's rectangle is set as edges, not as a size: the bottom is 306 + 58 = 364. It
        // has to follow the button, or the caption would stay at the old place.
        EXPECT_EQ(Last(0xC023, "SetTextRect"), "SetTextRect " + std::to_string(t.ok.x) + ",306," + std::to_string(t.ok.x + 232) + ",364");
        EXPECT_EQ(kit.Text(0xC021), u"Gas Station List");
        EXPECT_EQ(kit.Text(0xC023), u"OK");
        EXPECT_FALSE(kit.Enabled(0xC020));
        EXPECT_EQ(redraws.Count(), 0);
    }
}

TEST_F(AlertTest, TheMicrocontrollersTextFillsItsTip) {
    Write(u"McuCtrolText.xml", Labels({0xC022}));
    Load();
    Request(Tips(1, 23));
    // The report must show the label as well as fill it, so it is hidden first.
    kit.Ctrl(0xC022)->ShowWindow(SW_HIDE);
    CKVTRedrawCounter redraws(kit.Host().Window());
    EXPECT_EQ(Mcu(WPARAM_MCUCOMM_MCUCTROLTEXT, u"Please fasten your seat belt"), 1);
    EXPECT_EQ(kit.Text(0xC022), u"Please fasten your seat belt");
    EXPECT_TRUE(kit.Visible(0xC022));
    EXPECT_EQ(redraws.Count(), 1);
    // A text without its end is cut at the longest text that reaches a page.
    std::vector<WCHAR> endless(KVT_TEXT_MAX, u'x');
    // The buffer ends right after its last character and has no terminator. Reading must stop at
    // KVT_TEXT_MAX by count, and the whole text must still arrive.
    Mcu(WPARAM_MCUCOMM_MCUCTROLTEXT, endless.data());
    EXPECT_EQ(kit.Text(0xC022), std::u16string(KVT_TEXT_MAX, u'x'));
}

// ---- The car phone and the voice link

TEST_F(AlertTest, TheVoiceLinkTipShowsItsTextsAndSoftKeys) {
    Write(u"SyncOverlayView.xml", Labels({0xC0C7, 0xC0C8, 0xC0C9, 0xC0CA, 0xC0CB}));
    Load();
    // The record starts all zero, so a field the test does not fill is an empty text or a hidden
    // key.
    auto tip = std::make_unique<SYNCTIPWINDOWINFO>();
    const char16_t* texts[] = {u"Phone", u"", u"Redial", u"Mute", u"End"};
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) SetText(tip->szText[i], texts[i]);
    // Visibility comes from these flags and not from the texts: the first key shows although its
    // text is empty and appears as "-", and Redial stays hidden although it has one. Text 0 is the
    // tip's own, so key j carries text j + 1.
    const BYTE keys[] = {1, 0, 0, 1};
    std::copy(std::begin(keys), std::end(keys), tip->bShowKey);

    // Without the tip shown nothing changes.
    Request(Tips(1, 22));
    EXPECT_EQ(Report(WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, *tip), 1);
    Request(Tips(1, 26));
    const std::u16string shown[] = {u"Phone", u"-", u"Redial", u"Mute", u"End"};
    // The report that came before the tip is not kept for it, unlike the volume style: the new
    // labels are empty until the next report.
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) EXPECT_EQ(kit.Text(0xC0C7 + i), u"") << i;
    CKVTRedrawCounter redraws(kit.Host().Window());
    EXPECT_EQ(Report(WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, *tip), 1);
    EXPECT_EQ(redraws.Count(), 1);
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) EXPECT_EQ(kit.Text(0xC0C7 + i), shown[i]) << i;
    const bool visible[] = {true, false, false, true};
    for (int j = 0; j < SYNC_TIP_KEYS; ++j) EXPECT_EQ(kit.Visible(0xC0C8 + j), visible[j]) << j;
    EXPECT_TRUE(kit.Visible(0xC0C7));

    // Texts without terminators end at their fields.
    std::memset(tip.get(), 0x41, sizeof(SYNCTIPWINDOWINFO));
    Report(WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, *tip);
    // Each character is the filling byte twice, hence 0x4141. A text that did not stop at
    // SYNC_TEXT_LEN would run on into the next field and come out longer.
    for (int i = 0; i < SYNC_TIP_TEXTS; ++i) EXPECT_EQ(kit.Text(0xC0C7 + i), std::u16string(SYNC_TEXT_LEN, u'\x4141')) << i;
}

TEST_F(AlertTest, TheCarPhoneVolumeLinesFillEveryVolumeTipShown) {
    std::string lines;
    for (UINT id = 0xC0B2; id <= 0xC0BD; ++id) lines += Ctrl("KVTLable", id);
    Write(u"TipBTVolControlPage.Xml", lines);
    Load();
    CKVTRedrawCounter redraws(kit.Host().Window());
    // A record of exactly its size, every byte set: no text ends before its entry does.
    auto volume = std::make_unique<CARBTVOLUMEINFO>();
    std::memset(volume.get(), 0x42, sizeof(CARBTVOLUMEINFO));
    const struct {
        TIPSHOWINFO tips;
        int fills, redraws;
    } cases[] = {{Tips(1, 18), 1, 1}, {Tips(1, 18, 0, 0, 1, 18), 2, 1}, {Tips(1, 22), 0, 0}};
    for (const auto& t : cases) {
        Request(t.tips);
        const int before = kit.Ctrl(0xC0BD) ? Count(0xC0BD, "SetWindowText") : 0;
        redraws.Reset();
        EXPECT_EQ(page->WindowProc(WM_KVTCARBTINFO, WPARAM_CARBTNEW_VOLUME, reinterpret_cast<LPARAM>(volume.get())), 1);
        EXPECT_EQ(Count(0xC0BD, "SetWindowText") - before, t.fills);
        EXPECT_EQ(redraws.Count(), t.redraws);
    }
    EXPECT_EQ(kit.Text(0xC0BD), std::u16string(CARBT_VOLUME_TEXT_MAX, u'\x4242'));
    // Line n shows entry n, starting at 0xC0B2. The rest of the entry still holds the filling
    // bytes, so the text must end at its terminator.
    SetText(volume->entries[0].szText, u"Ring 8");
    Request(Tips(1, 18));
    page->WindowProc(WM_KVTCARBTINFO, WPARAM_CARBTNEW_VOLUME, reinterpret_cast<LPARAM>(volume.get()));
    EXPECT_EQ(kit.Text(0xC0B2), u"Ring 8");
}

// ---- The layouts the project ships

std::vector<UINT> Range(UINT first, UINT last) {
    // Both ends are included.
    std::vector<UINT> ids;
    for (UINT id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}
// Takes its left side by value and extends the copy, so the shared lists, such as the bar's, stay
// as they are when a kind adds its own ids.
std::vector<UINT> operator+(std::vector<UINT> a, const std::vector<UINT>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AlertTest, EveryShippedLayoutCarriesItsKindsControlsWithinItsTip) {
    std::vector<std::u16string> files;
    // The file names come from the page's own table of kinds, and numbers without a kind are
    // skipped. A kind with a new layout is thus installed here by itself, but the list below still
    // has to name its controls.
    for (int kind = 1; kind <= 26; ++kind)
        if (const kvtalert::TipKind* tip = kvtalert::FindTipKind(kind)) files.push_back(tip->lpszLayout);
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(files));
    Load();
    const std::vector<UINT> fuel = Range(0xC002, 0xC014) + Range(0xC030, 0xC034) + Range(0xC036, 0xC038) + Range(0xC076, 0xC078) +
                                   Range(0xC0E0, 0xC0E2);
    // What the two bars have in common. They differ in three controls each: 0xC088 to 0xC08A in
    // kind 3, 0xC090 to 0xC092 in kind 4.
    const std::vector<UINT> bar = {0xC081, 0xC082, 0xC084, 0xC085, 0xC086, 0xC087, 0xC08B, 0xC08C, 0xC08D,
                                   0xC08E, 0xC08F, 0xC093};
    const struct {
        int kind;
        Box tip;
        std::vector<UINT> ids;
    } kinds[] = {
        {1, {147, 188, 504, 202}, fuel},
        {2, {135, 188, 529, 202}, std::vector<UINT>{0xC016, 0xC017, 0xC019, 0xC01C, 0xC01E, 0xC01F, 0xC041, 0xC042, 0xC044,
                                                  0xC047, 0xC04B} + Range(0xC04E, 0xC054)},
        {3, {0, 396, 800, 84}, bar + std::vector<UINT>{0xC088, 0xC089, 0xC08A}},
        {4, {0, 396, 800, 84}, bar + Range(0xC090, 0xC092)},
        {5, {147, 188, 504, 202}, Range(0xC072, 0xC075)},
        {6, {147, 188, 504, 202}, Range(0xC09F, 0xC0A8) + std::vector<UINT>{0xC022}},
        {7, {147, 188, 504, 202}, Range(0xC056, 0xC063) + std::vector<UINT>{0xC022}},
        {8, {135, 188, 529, 202}, {0xC016, 0xC017, 0xC041, 0xC053}},
        {9, {135, 188, 529, 202}, {0xC044}},
        {10, {135, 188, 529, 202}, {0xC047}},
        {11, {236, 94, 331, 316}, {0xC019, 0xC04B}},
        {12, {210, 122, 380, 271}, {0xC017, 0xC041, 0xC053}},
        {13, {135, 188, 529, 202}, {0xC021, 0xC022}},
        {14, {147, 188, 504, 202}, {0xC021, 0xC022}},
        {15, {135, 188, 529, 202}, {0xC021, 0xC022}},
        {16, {122, 90, 555, 294}, Range(0xC029, 0xC02C)},
        {17, {147, 188, 504, 202}, fuel},
        {18, {113, 87, 576, 374}, Range(0xC0B2, 0xC0BD)},
        {19, {122, 90, 555, 294}, Range(0xC029, 0xC02C)},
        {20, {135, 188, 529, 202}, Range(0xC020, 0xC023)},
        {21, {135, 188, 529, 202}, {0xC0D3}},
        {22, {135, 188, 529, 202}, {0xC0D5, 0xC0D6}},
        {23, {135, 188, 529, 202}, {0xC022}},
        {24, {135, 188, 529, 202}, {0xC0D3}},
        {25, {135, 188, 529, 202}, {0xC0D3}},
        {26, {160, 97, 478, 271}, Range(0xC0C7, 0xC0CB)},
    };
    for (const auto& k : kinds) {
        Request(Tips(1, k.kind));
        for (UINT id : k.ids) {
            // An assertion, not an expectation, because the place of the control is read next.
            ASSERT_NE(kit.Ctrl(id), nullptr) << "kind " << k.kind << " " << std::hex << id;
            const Box box = kit.BoxOf(id);
            // Touching the edge counts as inside. For kind 1 a control may reach x 147 + 504 = 651
            // and y 188 + 202 = 390.
            EXPECT_TRUE(box.x >= k.tip.x && box.y >= k.tip.y && box.x + box.w <= k.tip.x + k.tip.w &&
                        box.y + box.h <= k.tip.y + k.tip.h)
                << "kind " << k.kind << " " << std::hex << id << " at " << box;
        }
    }
    // The fuel tabs are the microcontroller's keys, the voice link's soft keys its own.
    McuParser().ClearCalls();
    // The calls were cleared before this request and not after it, so the single key below also
    // shows that the fuel tip asks the microcontroller for nothing.
    Request(Tips(1, 1));
    page->DefWindowProcW(WM_BTNSTATE, 0xC003, 1);
    EXPECT_EQ(McuParser().Calls(), (std::vector<ParserCall>{{"OnKeyDown", {0x32}}}));
    Request(Tips(1, 26));
    page->DefWindowProcW(WM_BTNSTATE, 0xC0CA, 1);
    // Soft keys count from 1: 0xC0CA - 0xC0C8 + 1 = 3. Just the last call is compared, since the
    // request for this tip may have made calls of its own.
    EXPECT_EQ(kit.Parser(CLSID_CKVTSyncParser)->Calls().back(), (ParserCall{"OnKeyDown", {3}}));
}

// ---- Bad input

TEST_F(AlertTest, MissingRecordsShortRecordsAndMissingEntriesChangeNothingUnsafely) {
    // The bar's layout lacks both icons, and the tyre layout lacks 0xC0A2, the entry from which
    // every tyre takes its pictures.
    Write(u"AirSysOverlayView2.xml", Labels({0xC08B}));
    Write(u"CarTireOverlayView.xml", Icon(0xC0A3) + Icon(0xC0A4));
    Load();
    // Reports without their records, whatever tip shows.
    const struct {
        UINT msg, code;
    } reports[] = {
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_WARNINGTIP}, {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_GASSTATION},
        {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILINFO},   {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILTIME},
        {WM_KVTCARBTINFO, WPARAM_CARBTNEW_VOLUME},      {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_VOLSTYLE},
    };
    CKVTRedrawCounter redraws(kit.Host().Window());
    // Every report meets every kind, so a null record arrives both while its own tip is shown and
    // while another one is. It must count as handled and cause no redraw.
    for (int kind : {1, 17, 18, 20, 5})
        for (const auto& r : reports) {
            Request(Tips(1, kind));
            redraws.Reset();
            EXPECT_EQ(page->WindowProc(r.msg, r.code, 0), 1) << kind << " " << r.code;
            EXPECT_EQ(redraws.Count(), 0) << kind << " " << r.code;
        }
    // A script's record shorter than its item is refused before any page.
    const std::string mcu = "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAAFE ";
    // The last two give a bare number where the others give bytes. RunScript answers a refusal
    // with a value other than 0.
    for (const char* refused : {"500 hex 0d000000 04000000", "23 hex 01000000", "250 hex 0000", "249 hex 01020304",
                                "251 1", "252 7"})
        EXPECT_NE(kit.RunScript(mcu + refused), 0) << refused;
    EXPECT_NE(kit.RunScript("event {09AE7244-6A69-4C7C-BED9-650932C278B7} 0xAB04 7 hex 00000000"), 0);
    // A bar without its icons' entries, a tyre tip without the pictures' entry.
    Request(Tips(1, 3, 1, 6));
    const AIRSYSTEMSTU air = Air();
    EXPECT_EQ(Mcu(WPARAM_MCUCOMM_AIRINFO, &air), 1);
    // The missing icons do not stop the filler: the temperature that the layout does hold is still
    // set.
    EXPECT_EQ(kit.Text(0xC08B), u"22.5\u2103");
    const int loads = Count(0xC0A4, "LoadImage");
    const CARTIRETIPINFO tyres = {};
    EXPECT_EQ(Mcu(WPARAM_MCUCOMM_TIRETIP, &tyres), 1);
    EXPECT_TRUE(kit.Visible(0xC0A4));
    // A record of zeros shows the tyre and would choose the first picture. Without the entry there
    // is nothing to choose from, so the control shows and keeps the image it has.
    EXPECT_EQ(Count(0xC0A4, "LoadImage"), loads);
}

}  // namespace
