// The vehicle sub pages with bodies or layouts of their own: climate
// information (25) and control (6), engine pre-heating (18), speed warning
// (20), driving data (33) and maintenance (34).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTMcuCommDouble.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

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

    void SetUp() override {
        SettingTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kOwnPageFiles));
    }

    // The climate information page, with or without the microcontroller's double.
    CKVTPage* ShowAirInfo(bool mcu = true) {
        if (mcu) m_kit.AddParser<CKVTMcuCommDouble>();
        return Show(25);
    }
    static CKVTMcuCommDouble* McuDouble() {
        std::vector<CKVTRecordingParser*> parsers = kvtparsers::FindParsers(CLSID_KVTMcuComm);
        return parsers.empty() ? nullptr : dynamic_cast<CKVTMcuCommDouble*>(parsers.back());
    }
    // A climate report as the microcontroller's parser sends it.
    void Air(const AIRSYSTEMSTU& air) {
        kvtparsers::SendClassEvent(CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO,
                                   reinterpret_cast<LPARAM>(&air));
    }
    void Unit(LPARAM unit) { kvtparsers::SendClassEvent(CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_UINTTEMP, unit); }

    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->images : std::vector<int>{};
    }
    std::vector<std::string> Calls(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    // A slider's range and position.
    std::vector<int> Slider(UINT id) {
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
    AIRSYSTEMSTU air = {};
    air.nPower = 1;
    air.fTemp1 = t1;
    air.fTemp2 = t2;
    air.fTemp3 = t3;
    air.nFahrenheit = fahrenheit;
    return air;
}

// ---- Each page: its codes asked in order and its menu button.

TEST_F(OwnPageTest, EachPageAsksForItsCodesAndHighlightsItsButton) {
    const struct {
        UINT page, support, values, menuButton;
    } cases[] = {
        {6, 25, 24, 0xC113}, {18, 27, 26, 0xC11D}, {20, 33, 32, 0xC109}, {33, 55, 54, 0xC12F}, {34, 57, 56, 0xC130},
    };
    Show(24);
    ASSERT_NE(m_root, nullptr);
    for (const auto& c : cases) {
        m_root->SwitchSubPage(c.page);
        m_page = Sub();
        ASSERT_NE(m_page, nullptr) << c.page;
        EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
                  (std::vector<ParserCall>{{"RequestInfo", {c.support, 0}}, {"RequestInfo", {c.values, 0}}}))
            << c.page;
        EXPECT_FALSE(::Enabled(MenuCtrl(c.menuButton))) << c.page;
    }
}

// ---- Climate information (25).

// The microcontroller's parser asked for the climate and its unit; the
// vehicle-settings parser asked nothing; level bar 1 only displays.
TEST_F(OwnPageTest, ClimateInformationAsksTheMicrocontroller) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    ASSERT_NE(McuDouble(), nullptr);
    EXPECT_EQ(McuDouble()->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {WPARAM_MCUCOMM_AIRINFO}}, {"RequestInfo", {WPARAM_MCUCOMM_UINTTEMP}}}));
    EXPECT_TRUE(McuDouble()->IsRegistered(m_page));
    EXPECT_TRUE(DoubleOf(m_page)->Calls("RequestInfo").empty());
    EXPECT_FALSE(Enabled(0xC15A));
    EXPECT_TRUE(Visible(0xC15A));
}

TEST_F(OwnPageTest, ClimateInformationWithoutTheMicrocontrollerStillShows) {
    ASSERT_NE(ShowAirInfo(false), nullptr);
    EXPECT_TRUE(DoubleOf(m_page)->Calls("RequestInfo").empty());
    EXPECT_FALSE(Enabled(0xC15A));
    EXPECT_TRUE(Visible(0xC151));
}

// Temperatures 2 and 3 alone, temperature 1 after its caption: halved codes
// in Celsius, whole ones in Fahrenheit, compared exactly.
TEST_F(OwnPageTest, ClimateInformationTemperatures) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    const std::u16string caption = LangText(u"AirSet.lng", 11);
    ASSERT_NE(caption, u"");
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
        Air(AirOn(c.value, c.value, c.value, c.fahrenheit));
        EXPECT_EQ(Text(0xC153), c.alone) << c.value;
        EXPECT_EQ(Text(0xC155), c.alone) << c.value;
        EXPECT_EQ(Text(0xC157), c.first) << c.value;
        for (UINT unit : {0xC154, 0xC156, 0xC158}) EXPECT_EQ(Visible(unit), c.unit) << c.value << " " << unit;
    }
}

// Power off: "OFF" alone, " " after no caption, states empty, empty bars
// with their range and position kept, the off icon.
TEST_F(OwnPageTest, ClimateInformationPowerOff) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    AIRSYSTEMSTU air = AirOn(22.5f, 22.5f, 255.0f);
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
    EXPECT_EQ(Images(0xC159), (std::vector<int>{31}));
}

// The mode icon by mode and detail; AUTO's two icons; each indicator by its field.
TEST_F(OwnPageTest, ClimateInformationModeAutoAndIndicators) {
    ASSERT_NE(ShowAirInfo(), nullptr);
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
    for (BYTE autoMode : {0, 1, 2, 3}) {
        AIRSYSTEMSTU air = AirOn(22.0f, 22.0f, 22.0f);
        air.byAuto = autoMode;
        Air(air);
        EXPECT_EQ(Text(0xC15E), autoMode ? u"AUTO" : u"") << int(autoMode);
        EXPECT_EQ(Visible(0xC166), autoMode == 2) << int(autoMode);
        EXPECT_EQ(Visible(0xC167), autoMode == 3) << int(autoMode);
    }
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
        for (const auto& other : indicators) EXPECT_EQ(Visible(other.ctrl), other.ctrl == on.ctrl) << on.ctrl;
        air.nPower = 0;
        Air(air);
        EXPECT_FALSE(Visible(on.ctrl)) << on.ctrl << " while off";
    }
}

TEST_F(OwnPageTest, ClimateInformationUnitSigns) {
    ASSERT_NE(ShowAirInfo(), nullptr);
    for (LPARAM unit : {2, 0}) {
        Unit(unit);
        for (UINT id : {0xC154, 0xC156, 0xC158}) EXPECT_EQ(Text(id), unit ? kFahrenheit : kCelsius) << unit;
    }
}

// ---- Climate control (6).

TEST_F(OwnPageTest, ClimateControlTemperatures) {
    ASSERT_NE(Show(6), nullptr);
    const float inf = std::numeric_limits<float>::infinity();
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
    CARAIRCONDINFO info = {};
    info.byMode = 2;
    info.byLevelMax = 5;
    info.byLevel = 3;
    Deliver(24, info);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{18}));
    EXPECT_EQ(Images(0xC46F), (std::vector<int>{13, 12}));
    EXPECT_EQ(Slider(0xC472), (std::vector<int>{0, 5, 3}));
    info.byMode = 5;
    info.byLevelMax = 10;
    info.byLevel = 8;
    Deliver(24, info);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{18})) << "mode 5: left";
    EXPECT_EQ(Images(0xC46B), (std::vector<int>{18}));
    EXPECT_EQ(Images(0xC46F), (std::vector<int>{13, 12}));
    EXPECT_EQ(Slider(0xC472), (std::vector<int>{0, 10, 8})) << "range first, then the position";
    info.byMode = 0;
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

    Command(0xC475);
    for (UINT id : {0xC476, 0xC477, 0xC478, 0xC479}) EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Enabled(0xC476));
    Command(0xC479);
    for (UINT id : {0xC476, 0xC477, 0xC478, 0xC479}) EXPECT_FALSE(Visible(id)) << id;

    const std::u16string before = Text(0xC462);
    Deliver(25, Support({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Text(0xC462), before);
    EXPECT_EQ(Images(0xC46A), (std::vector<int>{10000}));
}

}  // namespace
