// The vehicle sub pages with bodies or layouts of their own: climate
// information (25) and control (6), engine pre-heating (18), speed warning
// (20), driving data (33) and maintenance (34).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTMcuCommDouble.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

// Google Test cases that open vehicle sub pages inside a test kit, feed them records as their
// parsers would, and compare what the controls then hold. Climate information gets its data as
// microcontroller messages; the other pages get settings records, where an even code carries the
// values and the next odd code the support bits. The fixture installs the page files before a test
// shows a page, and the base class keeps the root window and current sub page in m_root and
// m_page. User input is played by commands and button states, and keys are checked through the
// calls the parser double recorded.
const std::vector<std::u16string> kOwnPageFiles = {
    u"AirInfoPage.xml",       u"CanBusAirInfo.KSkin",     u"AirCondition.xml",     u"AirConditionPage.KSkin",
    u"CarAirCondition.lng",   u"EngerheatPage.xml",       u"EngerHeatPage.KSkin",  u"EngerHeatingPage.lng",
    u"CarSpeed.xml",          u"SpeedDriverPage.KSkin",   u"CarConSys.lng",        u"CarDriverDataPage.xml",
    u"DriverDataPage.KSkin",  u"CarDriverData.lng",       u"CarMainTainSysPage.xml", u"CarMainTainSysPage.KSkin",
    u"CarMainTainSys.lng",
};

const std::u16string kCelsius = u"\u2103";
const std::u16string kFahrenheit = u"\u2109";

// The pages on the test control library (buttons and labels record what they
// are told; the sliders are the core library's).
class OwnPageTest : public SettingTest {
protected:
    OwnPageTest() : SettingTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll"}) {}

    // The base class has to set up first, since the page files are installed into the kit it
    // prepares. A failed assertion here is fatal, so Google Test skips the test body instead of
    // running it without layouts or skins.
    void SetUp() override {
        SettingTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kOwnPageFiles));
    }

    // The climate information page, with or without the microcontroller's double.
    CKVTPage* ShowAirInfo(bool mcu = true) {
        // The double has to be added before the page opens, because the page sends its requests
        // while opening and a later parser would not record them.
        if (mcu) m_kit.AddParser<CKVTMcuCommDouble>();
        return Show(25);
    }
    // Looks the parser up by class id and takes the last one found. The result is null both when
    // there is none and when the parser is not the recording double, so callers assert it before
    // use.
    static CKVTMcuCommDouble* McuDouble() {
        std::vector<CKVTRecordingParser*> parsers = kvtparsers::FindParsers(CLSID_KVTMcuComm);
        return parsers.empty() ? nullptr : dynamic_cast<CKVTMcuCommDouble*>(parsers.back());
    }
    // A climate report as the microcontroller's parser sends it.
    void Air(const AIRSYSTEMSTU& air) {
        // The message carries the address of the caller's own record. Nothing is copied here, so
        // the record has to live through the call.
        kvtparsers::SendClassEvent(CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO,
                                   reinterpret_cast<LPARAM>(&air));
    }
    // Here LPARAM is the unit value itself, not a pointer as in a climate report.
    void Unit(LPARAM unit) { kvtparsers::SendClassEvent(CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_UINTTEMP, unit); }

    // A control without a test record gives an empty list, which fails a comparison with expected
    // images instead of crashing.
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->images : std::vector<int>{};
    }
    // A slider's range and position.
    std::vector<int> Slider(UINT id) {
        // The slider writes its answers through these pointers. A missing slider leaves {-1, -1,
        // -1}, which no expectation in these tests matches.
        int nMin = -1, nMax = -1, nPos = -1;
        if (IKVTCtrlBase* slider = Ctrl(id)) {
            slider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
            slider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        }
        return {nMin, nMax, nPos};
    }
};

// A climate record with power on and the given temperatures and unit.
AIRSYSTEMSTU AirOn(float t1, float t2, float t3, int fahrenheit = 0) {
    // Fields not set here stay zero, so a test that sets one field afterwards sees the effect of
    // that field alone.
    AIRSYSTEMSTU air = {};
    air.nPower = 1;
    air.fTemp1 = t1;
    air.fTemp2 = t2;
    air.fTemp3 = t3;
    air.nFahrenheit = fahrenheit;
    return air;
}

// ---- Climate information (25).

// The microcontroller's parser asked for the climate and its unit; the
// vehicle-settings parser asked nothing; level bar 1 only displays.
TEST_F(OwnPageTest, ClimateInformationAsksTheMicrocontroller) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    ASSERT_NE(McuDouble(), nullptr);
    // The comparison covers the whole list: exactly two requests, the climate first and its unit
    // second. An extra, missing or swapped request fails.
    EXPECT_EQ(McuDouble()->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {WPARAM_MCUCOMM_AIRINFO}}, {"RequestInfo", {WPARAM_MCUCOMM_UINTTEMP}}}));
    EXPECT_TRUE(McuDouble()->IsRegistered(m_page));
    EXPECT_TRUE(DoubleOf(m_page)->Calls("RequestInfo").empty());
    EXPECT_FALSE(Enabled(0xC15A));
    EXPECT_TRUE(Visible(0xC15A));
}

TEST_F(OwnPageTest, ClimateInformationWithoutTheMicrocontrollerStillShows) {
    // Without the microcontroller's parser the page must not turn to the vehicle-settings parser
    // instead, so that one's request list has to stay empty as well.
    ASSERT_NE(ShowAirInfo(false), nullptr);
    EXPECT_TRUE(DoubleOf(m_page)->Calls("RequestInfo").empty());
    EXPECT_FALSE(Enabled(0xC15A));
    EXPECT_TRUE(Visible(0xC151));
}

// Everything the climate information shows only informs: its level bars,
// mode icons, indicators and AUTO's icons take no touch.
TEST_F(OwnPageTest, ClimateInformationPicturesTakeNoTouch) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    for (UINT id : {0xC15A, 0xC15F, 0xC159, 0xC15B, 0xC160, 0xC161, 0xC162, 0xC163, 0xC164, 0xC165, 0xC166, 0xC167}) {
        // Asserted first so that the check for "not enabled" speaks of a control that really
        // exists.
        ASSERT_NE(Ctrl(id), nullptr) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
}

// Temperatures 2 and 3 alone, temperature 1 after its caption: halved codes
// in Celsius, whole ones in Fahrenheit, compared exactly.
TEST_F(OwnPageTest, ClimateInformationTemperatures) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    const std::u16string caption = LangText(u"AirSet.lng", 11);
    // With an empty caption the expected texts would no longer prove that temperature 1 shows one.
    ASSERT_NE(caption, u"");
    // The special codes are 253 for LOW, 254 for HIGH and 255 for blank. In Celsius they arrive
    // halved: 253 / 2 = 126.5, 254 / 2 = 127.0 and 255 / 2 = 127.5. The value just below, 252 / 2
    // = 126.0, is still an ordinary temperature, while 127.25 falls between two codes and shows
    // blank. NaN equals no code and is blank too.
    const struct {
        float value;
        int fahrenheit;
        std::u16string alone, first;  // temperature 2 or 3; temperature 1
        bool unit;
    } cases[] = {
        {22.5f, 0, u"22.5", caption + u"  22.5", true},
        {126.5f, 0, u"LOW", caption + u"  LOW", false},
        {127.0f, 0, u"HIGH", caption + u"  HIGH", false},
        {127.5f, 0, u" ", u" ", false},
        {127.25f, 0, u" ", u" ", false},
        {126.0f, 0, u"126.0", caption + u"  126.0", true},
        {72.0f, 1, u"72", caption + u"  72", true},
        {253.0f, 1, u"LOW", caption + u"  LOW", false},
        {254.0f, 1, u"HIGH", caption + u"  HIGH", false},
        {255.0f, 1, u" ", u" ", false},
        {std::nanf(""), 0, u" ", u" ", false},
    };
    for (const auto& c : cases) {
        // One value goes into all three temperatures, so a single record checks both the plain
        // form and the form with the caption.
        Air(AirOn(c.value, c.value, c.value, c.fahrenheit));
        EXPECT_EQ(Text(0xC153), c.alone) << c.value;
        EXPECT_EQ(Text(0xC155), c.alone) << c.value;
        EXPECT_EQ(Text(0xC157), c.first) << c.value;
        // A unit label stands only beside a number. The cases switch between numbers and words, so
        // a label left over from the record before is noticed.
        for (UINT unit : {0xC154, 0xC156, 0xC158}) EXPECT_EQ(Visible(unit), c.unit) << c.value << " " << unit;
    }
}

// A layout without the texts of temperatures 2 and 3: their unit labels
// stand whatever the value (the text is missing, not the number).
TEST_F(OwnPageTest, ClimateInformationUnitsStandWithoutTheirTexts) {
    // The replacement has to be written before the page opens and reads it. It lacks 0xC153 and
    // 0xC155, and its unit labels start hidden, so a label found visible was shown by the page
    // itself.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"AirInfoPage.xml", R"(<Layout skin="CanBusAirInfo.KSkin">
  <Ctrl id="0xC157" class="KVTLable" rect="180,130,260,50"/>
  <Ctrl id="0xC158" class="KVTLable" rect="444,130,50,50" visible="0"/>
  <Ctrl id="0xC154" class="KVTLable" rect="324,205,50,50" visible="0"/>
  <Ctrl id="0xC156" class="KVTLable" rect="564,205,50,50" visible="0"/>
</Layout>)"));
    ASSERT_NE(ShowAirInfo(), nullptr);
    for (float value : {126.5f, 22.5f, 127.5f}) {
        Air(AirOn(value, value, value));
        EXPECT_TRUE(Visible(0xC154)) << value;
        EXPECT_TRUE(Visible(0xC156)) << value;
        // Temperature 1 still has its text in this layout, so its unit keeps following the value:
        // shown for 22.5, hidden for LOW and for blank. Comparing floats for equality is sound
        // here because 22.5 is stored exactly and passed through unchanged.
        EXPECT_EQ(Visible(0xC158), value == 22.5f) << value;
    }
}

// Power off: "OFF" alone, " " after no caption, states empty, empty bars
// with their range and position kept, the off icon.
TEST_F(OwnPageTest, ClimateInformationPowerOff) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    // Temperature 3 starts blank with 127.5 while the other two show 22.5. The power-off record
    // below can then tell a field that had a value from one that had none.
    AIRSYSTEMSTU air = AirOn(22.5f, 22.5f, 127.5f);
    // Fills the states, both level bars and the mode icon while power is on, so that the off
    // record has something to clear or to keep.
    air.nAC = air.nMax = 1;
    air.byDual = 1;
    air.byAuto = 3;
    air.nLevel1Max = 7;
    air.nLevel1 = 4;
    air.byLevel2Max = 5;
    air.byLevel2 = 2;
    air.nMode = 1;
    air.nModeDetail = 3;
    Air(air);
    EXPECT_EQ(Text(0xC151), u"AC");
    EXPECT_EQ(Text(0xC15C), u"MAX");
    EXPECT_EQ(Text(0xC15D), u"DUAL");
    EXPECT_EQ(Text(0xC15E), u"AUTO");
    EXPECT_EQ(Slider(0xC15A), (std::vector<int>{0, 7, 4}));
    EXPECT_EQ(Slider(0xC15F), (std::vector<int>{0, 5, 2}));

    air.nPower = 0;
    // Level 9 of 9 differs from the 4 of 7 shown before. If the bar still reads {0, 7, 4}
    // afterwards, the level of an off record was not taken over.
    air.nLevel1Max = 9;
    air.nLevel1 = 9;
    Air(air);
    EXPECT_EQ(Text(0xC153), u"OFF");
    EXPECT_FALSE(Visible(0xC154));
    EXPECT_EQ(Text(0xC155), u" ") << "no value before off";
    EXPECT_EQ(Text(0xC157), u" ");
    EXPECT_FALSE(Visible(0xC158));
    for (UINT id : {0xC151, 0xC15C, 0xC15D, 0xC15E}) EXPECT_EQ(Text(id), u"") << id;
    EXPECT_FALSE(Visible(0xC167));
    EXPECT_EQ(Slider(0xC15A), (std::vector<int>{0, 7, 4})) << "range and position left";
    EXPECT_EQ(Slider(0xC15F), (std::vector<int>{0, 5, 2}));
    // The same image 31 stands for mode 255 while power is on, as the mode test shows.
    EXPECT_EQ(Images(0xC159), (std::vector<int>{31}));

    // A value that is neither a code nor a number reads "OFF" too while off.
    air.fTemp2 = air.fTemp3 = 127.25f;
    // Power is still off in this record. While on, 127.25 and 127.5 both show blank, but while off
    // they part: 127.5 stays blank and 127.25 reads "OFF".
    Air(air);
    EXPECT_EQ(Text(0xC153), u"OFF");
    EXPECT_EQ(Text(0xC155), u"OFF");
    EXPECT_FALSE(Visible(0xC154));
}

// The mode icon by mode and detail; AUTO's two icons; each indicator by its field.
TEST_F(OwnPageTest, ClimateInformationModeAutoAndIndicators) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    // The detail counts within mode 1: detail 3 gives image 1000 and detail 0 gives image 2. Mode
    // 7 gives image 1000 as well.
    const struct {
        int mode, detail, image;
    } modes[] = {{1, 3, 1000}, {1, 0, 2}, {2, 3, 30}, {255, 0, 31}, {0, 3, 24}, {7, 3, 1000}};
    for (const auto& m : modes) {
        AIRSYSTEMSTU air = AirOn(22.0f, 22.0f, 22.0f);
        air.nMode = m.mode;
        air.nModeDetail = m.detail;
        Air(air);
        EXPECT_EQ(Images(0xC159), (std::vector<int>{m.image})) << m.mode << " " << m.detail;
    }
    // Any of the values 1 to 3 shows the word, but the icons exclude each other: 2 shows 0xC166, 3
    // shows 0xC167, and 1 shows the word with neither.
    for (BYTE autoMode : {0, 1, 2, 3}) {
        AIRSYSTEMSTU air = AirOn(22.0f, 22.0f, 22.0f);
        air.byAuto = autoMode;
        Air(air);
        EXPECT_EQ(Text(0xC15E), autoMode ? u"AUTO" : u"") << int(autoMode);
        EXPECT_EQ(Visible(0xC166), autoMode == 2) << int(autoMode);
        EXPECT_EQ(Visible(0xC167), autoMode == 3) << int(autoMode);
    }
    // Pairs each control with a small function that sets its field. The control ids do not follow
    // the order of the field letters: byIndicatorC belongs to 0xC161 but byIndicatorA to 0xC165,
    // so the pairs must not be sorted or derived.
    const struct {
        UINT ctrl;
        void (*set)(AIRSYSTEMSTU&);
    } indicators[] = {
        {0xC161, [](AIRSYSTEMSTU& a) { a.byIndicatorC = 1; }}, {0xC164, [](AIRSYSTEMSTU& a) { a.byIndicatorF = 1; }},
        {0xC162, [](AIRSYSTEMSTU& a) { a.byIndicatorD = 1; }}, {0xC163, [](AIRSYSTEMSTU& a) { a.byIndicatorE = 1; }},
        {0xC160, [](AIRSYSTEMSTU& a) { a.nIndicatorB = 1; }},  {0xC165, [](AIRSYSTEMSTU& a) { a.nIndicatorA = 1; }},
    };
    for (const auto& on : indicators) {
        AIRSYSTEMSTU air = AirOn(22.0f, 22.0f, 22.0f);
        on.set(air);
        Air(air);
        // Checks all six controls for each field, so two swapped indicators fail even though one
        // of them is visible.
        for (const auto& other : indicators) EXPECT_EQ(Visible(other.ctrl), other.ctrl == on.ctrl) << on.ctrl;
        // The indicator's field stays set here; only the power changes. That proves the page tests
        // the power before it shows an indicator.
        air.nPower = 0;
        Air(air);
        EXPECT_FALSE(Visible(on.ctrl)) << on.ctrl << " while off";
    }
}

TEST_F(OwnPageTest, ClimateInformationUnitSigns) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    // Fahrenheit comes first so that the following Celsius sign is a real change. No climate
    // record is sent: the unit message alone rewrites the signs.
    for (LPARAM unit : {2, 0}) {
        Unit(unit);
        for (UINT id : {0xC154, 0xC156, 0xC158}) EXPECT_EQ(Text(id), unit ? kFahrenheit : kCelsius) << unit;
    }
}

// ---- Climate control (6).

TEST_F(OwnPageTest, ClimateControlTemperatures) {
    ASSERT_NE(Show(6), nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    // This page reads its values by other rules than climate information. The unit is part of the
    // text, 126.0 means OFF instead of a temperature, and 126.7 still reads LOW although it is not
    // exactly 126.5. The minus sign is kept for -10.5, yet -126.5 reads LOW. NaN and both
    // infinities are blank. 1.0e30f prints the float's exact value, so the text needs room for 31
    // digits before the point.
    const struct {
        float value;
        BYTE fahrenheit;
        std::u16string text;
    } cases[] = {
        {22.5f, 0, u"22.5 " + kCelsius}, {22.5f, 1, u"22.5 " + kFahrenheit}, {126.5f, 0, u"LOW"},
        {127.0f, 0, u"HIGH"},            {126.0f, 0, u"OFF"},                {127.5f, 0, u" "},
        {255.0f, 0, u" "},               {126.7f, 0, u"LOW"},                {-10.5f, 0, u"-10.5 " + kCelsius},
        {-126.5f, 1, u"LOW"},            {std::nanf(""), 0, u" "},          {inf, 0, u" "},
        {-inf, 1, u" "},                 {1.0e30f, 0, u"1000000015047466219876688855040.0 " + kCelsius},
    };
    for (const auto& c : cases) {
        CARAIRCONDINFO info = {};
        info.fTemp1 = c.value;
        info.fTemp2 = c.value;
        info.byFahrenheit = c.fahrenheit;
        Deliver(24, info);
        EXPECT_EQ(Text(0xC462), c.text) << c.value;
        EXPECT_EQ(Text(0xC463), c.text) << c.value;
    }
}

// Modes 0-3 set the three mode images; another mode leaves them. The level
// bar's range comes before its position; the panel's images are set while
// it is closed; the support record changes nothing.
TEST_F(OwnPageTest, ClimateControlModesLevelAndPanel) {
    ASSERT_NE(Show(6), nullptr);
    EXPECT_FALSE(Visible(0xC476));
    EXPECT_FALSE(Enabled(0xC472));
    EXPECT_FALSE(Enabled(0xC46A)) << "a mode picture takes no touch";
    EXPECT_FALSE(Enabled(0xC46B));
    CARAIRCONDINFO info = {};
    // Mode 2 has to set images first, so that the unknown mode 5 further down has something it
    // could wrongly overwrite.
    info.byMode = 2;
    info.byLevelMax = 5;
    info.byLevel = 3;
    Deliver(24, info);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{18}));
    EXPECT_EQ(Images(0xC46F), (std::vector<int>{13, 12}));
    EXPECT_EQ(Slider(0xC472), (std::vector<int>{0, 5, 3}));
    info.byMode = 5;
    info.byLevelMax = 10;
    // Position 8 lies outside the old range of 0 to 5, so setting it before the new range of 0 to
    // 10 could lose it. The level is taken from this record even though its mode is ignored.
    info.byLevel = 8;
    Deliver(24, info);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{18})) << "mode 5: left";
    EXPECT_EQ(Images(0xC46B), (std::vector<int>{18}));
    EXPECT_EQ(Images(0xC46F), (std::vector<int>{13, 12}));
    EXPECT_EQ(Slider(0xC472), (std::vector<int>{0, 10, 8})) << "range first, then the position";
    info.byMode = 0;
    // Only some elements of these arrays are set, so shown and hidden controls lie side by side:
    // 0xC464 is visible and 0xC465 is not, 0xC468 is visible and 0xC469 is not. An index that is
    // off by one would show up here.
    info.byState[0] = 1;
    info.byState[2] = 0;
    info.byShow21[1] = 1;
    info.byImage7 = 1;
    info.byPanel24[0] = 1;
    Deliver(24, info);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{10000}));
    EXPECT_EQ(Images(0xC46B), (std::vector<int>{10000}));
    EXPECT_EQ(Images(0xC46F), (std::vector<int>{9, 8}));
    EXPECT_TRUE(Visible(0xC464));
    EXPECT_FALSE(Visible(0xC465));
    EXPECT_TRUE(Visible(0xC468));
    EXPECT_FALSE(Visible(0xC469));
    EXPECT_EQ(Images(0xC46D), (std::vector<int>{39, 39}));
    EXPECT_EQ(Images(0xC46E), (std::vector<int>{42, 42}));
    EXPECT_EQ(Images(0xC473), (std::vector<int>{30, 30}));
    EXPECT_EQ(Images(0xC474), (std::vector<int>{35, 35}));
    EXPECT_EQ(Images(0xC477), (std::vector<int>{28, 28})) << "set while the panel is closed";
    EXPECT_EQ(Images(0xC478), (std::vector<int>{29, 29}));
    EXPECT_FALSE(Visible(0xC477));

    // 0xC475 opens the panel and 0xC479, itself a part of the panel, closes it. The four panel
    // controls have to appear and vanish together.
    Command(0xC475);
    for (UINT id : {0xC476, 0xC477, 0xC478, 0xC479}) EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Enabled(0xC476));
    Command(0xC479);
    for (UINT id : {0xC476, 0xC477, 0xC478, 0xC479}) EXPECT_FALSE(Visible(id)) << id;

    const std::u16string before = Text(0xC462);
    // All eight support bits are set, yet the temperature and the mode image have to stay as the
    // last value record left them.
    Deliver(25, Support({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Text(0xC462), before);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{10000}));
}

// ---- Engine pre-heating (18).

CARENGINEHEATINFO Heat(BYTE hour, BYTE minute, BYTE day, BYTE clock24 = 0) {
    // A timer holds its state, hour, minute and day in that order. Timers 2 and 3 stay zero unless
    // a test fills them.
    CARENGINEHEATINFO info = {};
    info.timers[0] = {1, hour, minute, day};
    info.by24Hour = clock24;
    return info;
}

// A timer's text: AM/PM, hour, minute (two digits, as a clock reads) and its
// day.
TEST_F(OwnPageTest, EngineHeatingTimerTexts) {
    ASSERT_NE(Show(18), nullptr);
    // Day texts begin at number 5 of the language file, so day byte 0 shows text 5 and day byte 2
    // shows text 7. The same helper also reads the switch and number texts 14 to 16.
    auto day = [&](int n) { return LangText(u"EngerHeatingPage.lng", n); };
    ASSERT_NE(day(7), u"");
    // On the 12-hour clock both hour 0 and hour 12 read 12, and 13 becomes 1. On the 24-hour clock
    // the hour is shown as it is, without a leading zero.
    const struct {
        BYTE hour, clock24;
        std::u16string start;
    } cases[] = {
        {0, 0, u"AM 12:"},  {11, 0, u"AM 11:"}, {12, 0, u"PM 12:"}, {13, 0, u"PM 1:"}, {19, 0, u"PM 7:"},
        {0, 1, u"0:"},      {11, 1, u"11:"},    {12, 1, u"12:"},    {13, 1, u"13:"},   {19, 1, u"19:"},
    };
    for (const auto& c : cases) {
        Deliver(26, Heat(c.hour, 30, 0, c.clock24));
        EXPECT_EQ(Text(0xC60C), c.start + u"30 " + day(5)) << int(c.hour) << " " << int(c.clock24);
    }
    // 9 and 10 are the two sides of the padding: below ten the minute gets a leading zero.
    const struct {
        BYTE minute;
        std::u16string text;
    } minutes[] = {{0, u"00"}, {5, u"05"}, {9, u"09"}, {10, u"10"}, {59, u"59"}};
    for (const auto& m : minutes) {
        Deliver(26, Heat(12, m.minute, 0));
        EXPECT_EQ(Text(0xC60C), u"PM 12:" + m.text + u" " + day(5)) << int(m.minute);
    }
    Deliver(26, Heat(7, 5, 2));
    EXPECT_EQ(Text(0xC60C), u"AM 7:05 " + day(7));

    CARENGINEHEATINFO info = Heat(7, 5, 2);
    info.bySwitch = 1;
    info.byNumber = 30;
    info.timers[1] = {0, 8, 0, 0};
    // State 2 shows the same image as state 1, so any nonzero state tried here counts as on. Day
    // 255 has no text: the page leaves the space after the minutes and adds nothing.
    info.timers[2] = {2, 9, 0, 255};
    Deliver(26, info);
    EXPECT_EQ(Text(0xC603), day(15));
    EXPECT_EQ(Text(0xC607), u"30 " + day(16));
    EXPECT_EQ(Images(0xC60A), (std::vector<int>{5, 5}));
    EXPECT_EQ(Images(0xC60E), (std::vector<int>{6, 6})) << "timer 2 off";
    EXPECT_EQ(Images(0xC612), (std::vector<int>{5, 5}));
    EXPECT_EQ(Text(0xC614), u"AM 9:00 ") << "a day without a text";
    info.bySwitch = 0;
    Deliver(26, info);
    EXPECT_EQ(Text(0xC603), day(14));
}

// The panel follows each record while open; opened for another timer it
// shows that timer's AM/PM mark at once; closing empties it.
TEST_F(OwnPageTest, EngineHeatingTimerPanel) {
    ASSERT_NE(Show(18), nullptr);
    auto text = [&](int n) { return LangText(u"EngerHeatingPage.lng", n); };
    // The panel's controls have consecutive ids from 0xC615 to 0xC621, and the whole range is
    // hidden until a timer's text is pressed.
    for (UINT id = 0xC615; id <= 0xC621; ++id) EXPECT_FALSE(Visible(id)) << id;
    Command(0xC60C);
    EXPECT_EQ(Text(0xC61A), u"") << "before the first record";
    for (UINT id = 0xC615; id <= 0xC621; ++id) EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Enabled(0xC615));
    EXPECT_EQ(Text(0xC616), text(2));

    CARENGINEHEATINFO info = Heat(9, 15, 1);
    // Timer 2 differs from timer 1 in each value the panel shows: 20:45 on day 3 against 9:15 on
    // day 1. Anything left over from the other timer is therefore visible.
    info.timers[1] = {1, 20, 45, 3};
    Deliver(26, info);
    EXPECT_EQ(Text(0xC61A), u"9");
    EXPECT_EQ(Text(0xC61B), u"AM ");
    EXPECT_EQ(Text(0xC61E), u"15");
    EXPECT_EQ(Text(0xC621), text(6));

    // The panel changes timer without being closed and without a new record, so the page has to
    // fill it from the last record it received. Hour 20 shows as 8 with PM, and day 3 as text 5 +
    // 3 = 8.
    Command(0xC610);
    EXPECT_EQ(Text(0xC616), text(3));
    EXPECT_EQ(Text(0xC61A), u"8");
    EXPECT_EQ(Text(0xC61E), u"45");
    EXPECT_EQ(Text(0xC621), text(8));
    EXPECT_EQ(Text(0xC61B), u"PM ") << "timer 2's, not timer 1's";
    // The same record arrives again while timer 2 is open, and the panel has to stay with timer 2
    // instead of falling back to the first.
    Deliver(26, info);
    EXPECT_EQ(Text(0xC61B), u"PM ");
    Command(0xC60C);
    EXPECT_EQ(Text(0xC61B), u"AM ") << "timer 1's again after timer 2's";

    Command(0xC617);
    for (UINT id = 0xC615; id <= 0xC621; ++id) EXPECT_FALSE(Visible(id)) << id;
    for (UINT id : {0xC616, 0xC61B, 0xC61A, 0xC61E, 0xC621}) EXPECT_EQ(Text(id), u"") << id;
    // The hour changes to 10 so that a closed panel which still followed records would show it.
    info.timers[0].byHour = 10;
    Deliver(26, info);
    EXPECT_EQ(Text(0xC61A), u"") << "a closed panel follows no record";
}

// The panel's keys step the timer the panel shows: its hour, minute and
// day, each a minus or plus key of that value's offset in the record.
TEST_F(OwnPageTest, EngineHeatingPanelKeysStepTheTimerShown) {
    ASSERT_NE(Show(18), nullptr);
    CKVTCanBusSetDouble* parser = DoubleOf(m_page);
    ASSERT_NE(parser, nullptr);
    const struct {
        UINT ctrl, kind, field;
    } keys[] = {{0xC618, KEY_CANBUS_MINUS, 1}, {0xC619, KEY_CANBUS_PLUS, 1}, {0xC61C, KEY_CANBUS_MINUS, 2},
                {0xC61D, KEY_CANBUS_PLUS, 2},  {0xC61F, KEY_CANBUS_MINUS, 3}, {0xC620, KEY_CANBUS_PLUS, 3}};
    // Timer 3 first: a panel opened for another timer takes that timer's keys.
    for (const auto& [timerText, timer] : {std::pair{0xC614u, 3u}, std::pair{0xC60Cu, 1u}, std::pair{0xC610u, 2u}}) {
        Command(timerText);
        for (const auto& k : keys) {
            // Drops the calls recorded so far, so the comparison below sees just this one key.
            parser->ClearCalls();
            m_root->DefWindowProcW(WM_BTNSTATE, k.ctrl, BTNSTATE_PRESSED);
            // Timers start at offset 2 and take four places each, in the order state, hour,
            // minute, day. The day of timer 3 is 2 + 4 * 2 + 3 = 13 and the hour of timer 1 is 2 +
            // 0 + 1 = 3. The key code is this offset added to the minus or plus base.
            const UINT offset = 2 + 4 * (timer - 1) + k.field;
            EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {18, k.kind + offset}}}))
                << "timer " << timer << " control " << std::hex << k.ctrl;
        }
    }
}

// Five rows on two tabs, timer 3 alone on the second; the rows' places.
TEST_F(OwnPageTest, EngineHeatingRows) {
    ASSERT_NE(Show(18), nullptr);
    const std::vector<UINT> labels = {0xC601, 0xC605, 0xC609, 0xC60D, 0xC611};
    // Support bits 0 to 4 offer all five rows. A tab holds four, so the fifth row, timer 3, goes
    // to the second tab.
    Deliver(27, FirstBits(5));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC601, 0xC605, 0xC609, 0xC60D}));
    EXPECT_TRUE(Visible(0xC2DE));
    EXPECT_FALSE(Enabled(0xC2DD));
    EXPECT_FALSE(Enabled(0xC603));
    EXPECT_EQ(BoxOf(0xC605), LabelSlot(1));
    EXPECT_TRUE(Called(0xC605, "BaseMsgEx CTRLCMD_TEXTMODE 0 0"));
    EXPECT_EQ(BoxOf(0xC607), ValueSlot(1));
    EXPECT_EQ(BoxOf(0xC606), MinusSlot(1)) << "the number's buttons in their standard places";
    EXPECT_EQ(BoxOf(0xC608), PlusSlot(1));
    // Rows lie 83 apart, so slot 3 puts the image at 89 + 249 = 338 and the text at 84 + 249 =
    // 333.
    EXPECT_EQ(BoxOf(0xC60E), (Box{400, 89 + 83 * 3, 46, 46})) << "a timer's image";
    EXPECT_EQ(BoxOf(0xC610), (Box{460, 84 + 83 * 3, 258, 55})) << "a timer's text";
    // The text rectangle is given as left, top, right, bottom, unlike the boxes with width and
    // height: 460 + 258 = 718 and 333 + 55 = 388.
    EXPECT_TRUE(Called(0xC610, "SetTextRect 460,333,718,388"));
    EXPECT_EQ(BoxOf(0xC612), (Box{400, 89, 46, 46})) << "timer 3 in slot 0 of tab 1";

    Command(0xC2DE);
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC611}));
    EXPECT_TRUE(Visible(0xC614));
    EXPECT_FALSE(Visible(0xC60C));
    EXPECT_TRUE(Enabled(0xC2DD));
    EXPECT_FALSE(Enabled(0xC2DE));
    Deliver(27, FirstBits(5));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC611})) << "the tab kept";
    // Bits 2 and 4 leave two rows, which fit on one tab. The tab button disappears and the page
    // returns from the second tab to the first; otherwise the rows would be out of reach.
    Deliver(27, Support({2, 4}));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC609, 0xC611}));
    EXPECT_FALSE(Visible(0xC2DE));
    EXPECT_FALSE(Visible(0xC601));
    EXPECT_FALSE(Visible(0xC604));
}

// ---- Speed warning (20).

TEST_F(OwnPageTest, SpeedWarningImagesAndNumbers) {
    ASSERT_NE(Show(20), nullptr);
    CARDRIVERASSPEED speed = {};
    Deliver(32, speed);
    EXPECT_EQ(Images(0xC1E5), (std::vector<int>{1, 1}));
    // Only the first image of each pair depends on the state: item 0 goes from 4 to 3 when it is
    // on, and the second image stays 2.
    const std::vector<std::vector<int>> off = {{4, 2}, {7, 5}, {10, 8}, {13, 11}, {16, 14}};
    const std::vector<std::vector<int>> on = {{3, 2}, {6, 5}, {9, 8}, {12, 11}, {15, 14}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Images(0xC1E7 + i), off[i]) << i;
    speed.byOn = 1;
    for (int i = 0; i < 5; ++i) {
        // The items get the values 1 to 5, so on means nonzero and not just 1. The last number is
        // 255, the largest a byte holds, and has to read as 255 and not as a negative number.
        speed.byItemOn[i] = static_cast<BYTE>(i + 1);
        speed.byItemNumber[i] = static_cast<BYTE>(i == 4 ? 255 : 10 * i);
    }
    Deliver(32, speed);
    EXPECT_EQ(Images(0xC1E5), (std::vector<int>{0, 0}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Images(0xC1E7 + i), on[i]) << i;
    EXPECT_EQ(Text(0xC1E7), u"0");
    EXPECT_EQ(Text(0xC1EA), u"30");
    EXPECT_EQ(Text(0xC1EB), u"255");
    CARDRIVERASSPEED noise = speed;
    std::memset(noise.byUnused11, 0xA5, sizeof(noise.byUnused11));
    Deliver(32, noise);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Images(0xC1E7 + i), on[i]) << "bytes 11-31 read by nothing";
    EXPECT_EQ(Text(0xC1EB), u"255");
    Deliver(33, Support({}));
    EXPECT_EQ(Images(0xC1E5), (std::vector<int>{0, 0})) << "the support record changes nothing";
}

// ---- Driving data (33).

// Every tab with items 1-5 offered; tab 0 shown.
CARSETSUBPAGEFUNS AllDrivingTabs() {
    CARSETSUBPAGEFUNS funs = {};
    // In 0x3F bit 0 offers the tab itself and bits 1 to 5 offer its items.
    funs.byFuns[0] = funs.byFuns[1] = funs.byFuns[2] = 0x3F;
    return funs;
}
// Items count from 1 and each tab takes five ids: item 1 of tab 0 is 0xCB54 and item 5 of tab 2 is
// 0xCB62. An item number of 0 on tab 0 would hit 0xCB53, the third tab's button.
constexpr UINT DataItem(int t, int j) { return 0xCB53 + 5 * t + j; }
const Box kDataSlots[] = {{226, 162, 167, 31}, {587, 162, 167, 31}, {226, 193, 167, 31}, {587, 193, 167, 31}};

TEST_F(OwnPageTest, DrivingDataValues) {
    ASSERT_NE(Show(33), nullptr);
    auto text = [&](int n) { return LangText(u"CarDriverData.lng", n); };
    Deliver(55, AllDrivingTabs());
    CARDRIVERDATAINFO info = {};
    // The first value is in tenths and printed with two decimals: 123 becomes 12.30. The last two
    // fields cross over: the fourth, 90, goes to item 5, and the fifth, 125, to item 4 as a time.
    info.tabs[0] = {123, 4567, -8, 90, 125};
    info.byUnitA = 1;
    info.byUnitB = 3;
    Deliver(54, info);
    EXPECT_EQ(Text(DataItem(0, 1)), u"12.30 " + text(13));
    EXPECT_EQ(Text(DataItem(0, 2)), u"4567 " + text(6));
    EXPECT_EQ(Text(DataItem(0, 3)), u"-8 " + text(6));
    EXPECT_EQ(Text(DataItem(0, 5)), u"90 " + text(23));
    EXPECT_EQ(Text(DataItem(1, 1)), u"0.00 " + text(13)) << "every tab written";
    // Form 0 splits the 125 minutes into 2 * 60 + 5 and shows 02:05; form 1 shows the plain count.
    // An unknown form such as 5 keeps the number and its space but gets no unit.
    const struct {
        BYTE form;
        std::u16string time;
    } times[] = {{0, u"02:05 " + text(4)}, {1, u"125 " + text(3)}, {5, u"125 "}};
    for (const auto& t : times) {
        info.byTimeForm = t.form;
        Deliver(54, info);
        EXPECT_EQ(Text(DataItem(0, 4)), t.time) << int(t.form);
    }
    info.byUnitA = 3;
    info.byConsumptionUnit = 5;
    Deliver(54, info);
    EXPECT_EQ(Text(DataItem(0, 2)), u"4567 ");
    EXPECT_EQ(Text(DataItem(0, 1)), u"12.30 ");
}

// Items take the slots in the order 3, 5, 4, 1; item 2 keeps its place; a
// tab without bit 0 hides its button and items.
TEST_F(OwnPageTest, DrivingDataPlacesItemsBySupport) {
    ASSERT_NE(Show(33), nullptr);
    // Read from the layout before any support record arrives, so that later comparisons show that
    // item 2 is never moved.
    const Box item2 = BoxOf(DataItem(0, 2));
    CARSETSUBPAGEFUNS funs = {};
    funs.byFuns[0] = 0x3F;
    Deliver(55, funs);
    EXPECT_TRUE(Visible(0xCB51));
    EXPECT_FALSE(Visible(0xCB52));
    EXPECT_FALSE(Visible(0xCB53));
    for (int t = 1; t < 3; ++t)
        for (int j = 1; j <= 5; ++j) EXPECT_FALSE(Visible(DataItem(t, j))) << t << " " << j;
    const int order[] = {3, 5, 4, 1};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(BoxOf(DataItem(0, order[s])), kDataSlots[s]) << order[s];
        EXPECT_TRUE(Visible(DataItem(0, order[s])));
    }
    EXPECT_EQ(BoxOf(DataItem(0, 2)), item2);
    EXPECT_TRUE(Visible(DataItem(0, 2)));

    funs.byFuns[0] = 0x2D;  // items 2, 3 and 5
    // 0x2D has bits 0, 2, 3 and 5 set. Items 3 and 5 come first in the order and keep slots 0 and
    // 1, while 4 and 1 lose their places and are hidden.
    Deliver(55, funs);
    EXPECT_EQ(BoxOf(DataItem(0, 3)), kDataSlots[0]);
    EXPECT_EQ(BoxOf(DataItem(0, 5)), kDataSlots[1]);
    EXPECT_FALSE(Visible(DataItem(0, 1)));
    EXPECT_FALSE(Visible(DataItem(0, 4)));
    EXPECT_TRUE(Visible(DataItem(0, 2)));
    EXPECT_EQ(BoxOf(DataItem(0, 2)), item2);
}

// Only the record's tab byte turns the tab; a tab button alone is a key.
TEST_F(OwnPageTest, DrivingDataTabsFollowTheRecord) {
    ASSERT_NE(Show(33), nullptr);
    Deliver(55, AllDrivingTabs());
    EXPECT_FALSE(Enabled(0xCB51));
    EXPECT_TRUE(Visible(DataItem(0, 3)));
    Command(0xCB52);
    m_root->DefWindowProcW(WM_BTNSTATE, 0xCB52, 1);
    EXPECT_FALSE(Enabled(0xCB51)) << "a press alone changes nothing";
    EXPECT_TRUE(Visible(DataItem(0, 3)));
    // Both a command and a press were sent for the tab button, but just one key may reach the
    // parser.
    EXPECT_EQ(DoubleOf(m_page)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {33, 0x301}}}));

    CARDRIVERDATAINFO info = {};
    info.byTab = 1;
    Deliver(54, info);
    EXPECT_TRUE(Enabled(0xCB51));
    EXPECT_FALSE(Enabled(0xCB52));
    EXPECT_TRUE(Enabled(0xCB53));
    for (int j = 1; j <= 5; ++j) {
        EXPECT_TRUE(Visible(DataItem(1, j))) << j;
        EXPECT_FALSE(Visible(DataItem(0, j))) << j;
    }
    Deliver(55, AllDrivingTabs());
    EXPECT_TRUE(Visible(DataItem(1, 1))) << "the support bits keep the tab";
    // Tab 3 lies past the last tab, 2. No tab is then current: all three buttons can be pressed
    // and no item is shown.
    info.byTab = 3;
    Deliver(54, info);
    for (UINT button : {0xCB51, 0xCB52, 0xCB53}) EXPECT_TRUE(Enabled(button));
    for (int t = 0; t < 3; ++t)
        for (int j = 1; j <= 5; ++j) EXPECT_FALSE(Visible(DataItem(t, j))) << t << " " << j;
}

// ---- Maintenance (34).

TEST_F(OwnPageTest, MaintenanceRowsAndCells) {
    ASSERT_NE(Show(34), nullptr);
    // Rows 1 and 3 are offered and row 2 is not, so row 3 has to move up into slot 1.
    Deliver(57, Support({0, 2}));
    EXPECT_TRUE(Visible(0xCBE1));
    EXPECT_FALSE(Visible(0xCBE5));
    EXPECT_FALSE(Visible(0xCBE8));
    EXPECT_EQ(BoxOf(0xCBE1), (Box{213, 59, 570, 34}));
    EXPECT_EQ(BoxOf(0xCBE3), (Box{373, 93, 410, 76})) << "the car's text, three lines high";
    EXPECT_TRUE(Called(0xCBE3, "SetTextFormat 5"));
    EXPECT_TRUE(Called(0xCBE3, "SetTextRect 383,93,773,169"));
    EXPECT_FALSE(Enabled(0xCBE3));
    // Row 1 takes a caption of 34 and a text of 76, ending at 59 + 34 + 76 = 169. The next row
    // starts 3 below, at 172, and its cells follow the caption at 172 + 34 = 206.
    EXPECT_EQ(BoxOf(0xCBE9), (Box{213, 172, 570, 34})) << "row 3 in slot 1";
    EXPECT_TRUE(Called(0xCBE9, "SetTextFormat 0"));
    EXPECT_EQ(BoxOf(0xCBEA), (Box{213, 206, 150, 60}));
    EXPECT_TRUE(Called(0xCBEA, "SetTextFormat 4"));
    EXPECT_EQ(BoxOf(0xCBEC), (Box{373, 206, 200, 60}));
    EXPECT_TRUE(Called(0xCBEC, "SetTextFormat 6"));
    EXPECT_EQ(BoxOf(0xCBEB), (Box{583, 206, 200, 60}));
    EXPECT_TRUE(Called(0xCBEB, "SetTextFormat 4"));
    // Each cell's text keeps clear of its box's edges.
    EXPECT_TRUE(Called(0xCBEC, "SetTextRect 383,206,563,266"));
    // The text is inset by 10 at the left and right only: 583 + 10 = 593 and 783 - 10 = 773. Top
    // and bottom stay those of the box.
    EXPECT_TRUE(Called(0xCBEB, "SetTextRect 593,206,773,266"));
    for (UINT id : {0xCBEB, 0xCBEC}) EXPECT_FALSE(Enabled(id)) << "a cell only informs: " << id;
    for (UINT id : {0xCBED, 0xCBEE, 0xCBEF}) EXPECT_FALSE(Visible(id)) << id;
    Command(0xCBED);
    EXPECT_FALSE(Enabled(0xCBED)) << "previous on screen 0";
    EXPECT_TRUE(Visible(0xCBE1));
}

TEST_F(OwnPageTest, MaintenanceValues) {
    ASSERT_NE(Show(34), nullptr);
    auto unit = [&](int n) { return LangText(u"Unit.lng", n); };
    const std::u16string days = LangText(u"CarDriverData.lng", 3);
    CARMAINTAININFO info = {};
    // The size of the literal includes its terminating NUL, so the text is copied complete with
    // its end.
    std::memcpy(info.szText, u"Service due", sizeof(u"Service due"));
    info.byDistanceUnit = 2;
    info.nDays1 = 30;
    info.nDistance1 = 1500;
    info.nDays2 = -4;
    info.nDistance2 = -120;
    Deliver(56, info);
    EXPECT_EQ(Text(0xCBE3), u"Service due");
    EXPECT_EQ(Text(0xCBE8), u"1500 " + unit(16));
    EXPECT_EQ(Text(0xCBEC), u"-120 " + unit(16));
    EXPECT_EQ(Text(0xCBE7), u"30 " + days);
    EXPECT_EQ(Text(0xCBEB), u"-4 " + days);
    info.byDistanceUnit = 3;
    // Only the first character is cleared and the rest of the old text stays behind it, so the
    // page has to stop at the NUL to show nothing.
    info.szText[0] = 0;
    Deliver(56, info);
    EXPECT_EQ(Text(0xCBE8), u"1500 ") << "no unit";
    EXPECT_EQ(Text(0xCBE3), u"") << "an empty text clears";

    // A text without its NUL, in a record of exactly its size: read to the
    // field's end and no further.
    std::vector<BYTE> record(sizeof(CARMAINTAININFO));
    for (size_t i = 0; i < CARMAINTAIN_TEXT_CHARS; ++i) {
        // Each character is written as two bytes, low byte first, which fills the text field to
        // its end without a NUL.
        record[2 * i] = 'A';
        record[2 * i + 1] = 0;
    }
    record[520] = 0;
    for (CKVTCanBusSetDouble* parser : Doubles())
        parser->SendEvent(WM_KVTCANBUSSETINFO, 56, reinterpret_cast<LPARAM>(record.data()));
    EXPECT_EQ(Text(0xCBE3), std::u16string(CARMAINTAIN_TEXT_CHARS, u'A'));
    EXPECT_EQ(Text(0xCBE8), u"0 " + unit(0));
}

// ---- Bad input: null records and other codes change nothing; pages
// without a parser still show.

TEST_F(OwnPageTest, NullRecordsAndOtherCodesChangeNothing) {
    const struct {
        UINT page;
        std::vector<UINT> codes;
        UINT ctrl;  // a control a record would write
    } cases[] = {
        {6, {24, 25}, 0xC462}, {18, {26, 27}, 0xC603}, {20, {32, 33}, 0xC1E7}, {33, {54, 55}, 0xCB54},
        {34, {56, 57}, 0xCBE8},
    };
    Show(24);
    ASSERT_NE(m_root, nullptr);
    for (const auto& c : cases) {
        m_root->SwitchSubPage(c.page);
        // Switching replaces the current sub page, so the pointer has to be fetched again before
        // controls are looked up.
        m_page = Sub();
        ASSERT_NE(m_page, nullptr);
        const std::u16string before = Text(c.ctrl);
        const bool shown = Visible(c.ctrl);
        // A null record still has to be answered with 1, while the text and visibility compared
        // below stay as they were.
        for (UINT code : c.codes) EXPECT_EQ(m_root->WindowProc(WM_KVTCANBUSSETINFO, code, 0), 1) << c.page;
        BYTE record[600] = {};
        // The bytes are nonzero so that a page which wrongly accepted one of these codes would
        // write something that differs from its starting text.
        std::memset(record, 0x11, sizeof(record));
        for (UINT code : {2u, 5u, 23u, 58u}) m_root->WindowProc(WM_KVTCANBUSSETINFO, code, reinterpret_cast<LPARAM>(record));
        m_root->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO, reinterpret_cast<LPARAM>(record));
        EXPECT_EQ(Text(c.ctrl), before) << c.page;
        EXPECT_EQ(Visible(c.ctrl), shown) << c.page;
    }
    m_kit.AddParser<CKVTMcuCommDouble>();
    m_root->SwitchSubPage(25);
    m_page = Sub();
    ASSERT_NE(m_page, nullptr);
    const std::u16string before = Text(0xC153);
    m_root->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO, 0);
    // The climate code arrives here under the vehicle-settings message. The pointer leads to a
    // string and not to a climate record, so the page has to tell the two messages apart before it
    // reads anything.
    m_root->WindowProc(WM_KVTCANBUSSETINFO, WPARAM_MCUCOMM_AIRINFO, reinterpret_cast<LPARAM>(&before));
    EXPECT_EQ(Text(0xC153), before);
}

TEST_F(OwnPageTest, PagesWithoutAParserStillShow) {
    m_root = m_kit.Load(u"VehicleSetupPlus.dll", 24);
    ASSERT_NE(m_root, nullptr);
    // A control each page shows from its layout (0: every one starts hidden).
    const struct {
        UINT page, ctrl;
    } cases[] = {{25, 0xC151}, {6, 0xC462}, {18, 0}, {20, 0xC1E5}, {33, 0}, {34, 0}};
    for (const auto& c : cases) {
        m_root->SwitchSubPage(c.page);
        // For pages whose controls all start hidden, the check is just that switching to them
        // without a parser works.
        if (c.ctrl) {
            EXPECT_NE(kvtframe::FindShownCtrl({94}, c.ctrl), nullptr) << c.page;
        }
    }
}

}  // namespace
