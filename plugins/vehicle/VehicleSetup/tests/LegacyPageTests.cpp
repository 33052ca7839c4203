// The older vehicle pages' sub pages: climate, fuel and trip, the control
// system's tapes and record, the warning and state record lists.
#include <algorithm>
#include <string>

#include "KVTListItem.h"
#include "LegacyTestKit.h"

using namespace legacytest;

namespace {

class LegacyPageTest : public LegacyTest {
protected:
    // The sub page of the id shown (the plug-in loaded the first time).
    CKVTPage* Open(UINT sub) {
        if (!m_root) return Load(sub) ? Sub() : nullptr;
        m_root->SwitchSubPage(sub);
        return Sub();
    }
    LRESULT Command(UINT id) { return m_kit.Send(WM_COMMAND, id, 0); }
    // Warning n's and state text n's texts as shipped (a page shown).
    std::u16string Warning(int n) { return Sub() ? Sub()->GetLanguageFileText(u"WarningRec.lng", n) : u""; }
    std::u16string State(int n) { return Sub() ? Sub()->GetLanguageFileText(u"StateRec.lng", n) : u""; }
    // The check state a check box was set to last ("" for none).
    std::string Check(UINT id) {
        const std::string last = Last(id, "BaseMsgEx CHKCMD_SETCHECK ");
        return last.empty() ? "" : last.substr(26, last.find(' ', 26) - 26);
    }
    // The texts of a list's rows, in order.
    std::vector<std::u16string> Rows(UINT list) {
        std::vector<std::u16string> rows;
        IKVTCtrlBase* ctrl = Ctrl(list);
        int count = 0;
        if (ctrl) ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count), 0);
        for (int row = 0; row < count; ++row) {
            CKVTListItem item(row, 0, nullptr);
            ctrl->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            rows.emplace_back(item.pszText ? item.pszText : u"");
        }
        return rows;
    }
};

// ---- Climate.

constexpr UINT kAc = 0xC151, kTemp = 0xC157, kTempUnit = 0xC158, kMode = 0xC159, kLevel = 0xC15A,
               kModeDetail = 0xC15B;

// The climate page on recording controls: the level bar a label, whose
// commands the record names in hex (0x6 the range, 0x0 the position).
const char kAirLayout[] =
    "<Layout skin=\"CanBusAirInfo.KSkin\">\n"
    "  <Ctrl id=\"0xC151\" class=\"KVTLable\" rect=\"180,66,120,44\"/>\n"
    "  <Ctrl id=\"0xC157\" class=\"KVTLable\" rect=\"180,130,260,50\"/>\n"
    "  <Ctrl id=\"0xC158\" class=\"KVTLable\" rect=\"444,130,50,50\"/>\n"
    "  <Ctrl id=\"0xC159\" class=\"KVTButton\" rect=\"690,120,90,90\" images=\"31\"/>\n"
    "  <Ctrl id=\"0xC15A\" class=\"KVTLable\" rect=\"180,280,280,24\"/>\n"
    "  <Ctrl id=\"0xC15B\" class=\"KVTButton\" rect=\"596,112,90,90\" images=\"10000\"/>\n"
    "</Layout>\n";

AIRSYSTEMSTU Air(float fTemp1, int nLevelMax = 7, int nLevel = 3, int nMode = 1, int nDetail = 0, int nAc = 1) {
    AIRSYSTEMSTU air = {};
    air.nPower = 1;
    air.nAC = nAc;
    air.nMode = nMode;
    air.nModeDetail = nDetail;
    air.fTemp1 = fTemp1;
    air.nLevel1Max = nLevelMax;
    air.nLevel1 = nLevel;
    return air;
}

class ClimateTest : public LegacyPageTest {
protected:
    void SetUp() override {
        LegacyPageTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"AirInfoPage.xml", kAirLayout));
        ASSERT_NE(Open(1), nullptr);
    }
    // The level bar's commands and images since the last look.
    std::vector<std::string> LevelCommands() {
        std::vector<std::string> commands;
        const std::vector<std::string> calls = Calls(kLevel);
        for (size_t i = m_seen; i < calls.size(); ++i)
            if (calls[i].rfind("BaseMsgEx", 0) == 0 || calls[i].rfind("LoadImage", 0) == 0) commands.push_back(calls[i]);
        m_seen = calls.size();
        return commands;
    }
    size_t m_seen = 0;
};

TEST_F(ClimateTest, TheRecordShowsStateTemperatureLevelAndModes) {
    struct Case {
        const char* what;
        AIRSYSTEMSTU air;
        std::u16string ac, temp;
        std::vector<int> levelImages;
        std::vector<std::string> levelCommands;
        int mode, detail;  // the icons' images after it
    };
    const Case cases[] = {
        {"127.5 is no value", Air(127.5f), u"ACC ON", u"Set temp  --", {22, 23},
         {"BaseMsgEx 0x6 0 7", "BaseMsgEx 0x0 3 0"}, 24, 3},
        {"22.4 in whole degrees", Air(22.4f, 7, 5, 0, 1, 0), u"ACC OFF", u"Set temp  22", {22, 23},
         {"BaseMsgEx 0x6 0 7", "BaseMsgEx 0x0 5 0"}, 21, 10},
        {"255 doubled is no temperature", Air(255.0f, 4, 1, 2, 8), u"ACC ON", u"Set temp  --", {22, 23},
         {"BaseMsgEx 0x6 0 4", "BaseMsgEx 0x0 1 0"}, 1, 26},
        {"level maximum 0: no range", Air(21.0f, 0, 3, 255, 5), u"ACC ON", u"Set temp  21", {27, 28},
         {"BaseMsgEx 0x0 3 0"}, 25, 26},
        {"mode detail 7", Air(21.0f, -1, 2, 3, 7), u"ACC ON", u"Set temp  21", {27, 28}, {"BaseMsgEx 0x0 2 0"}, 1,
         20},
    };
    LevelCommands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(WPARAM_MCUCOMM_AIRINFO, c.air);
        EXPECT_EQ(Text(kAc), c.ac);
        EXPECT_EQ(Text(kTemp), c.temp);
        EXPECT_EQ(Images(kLevel), c.levelImages);
        std::vector<std::string> commands;
        for (const std::string& call : LevelCommands())
            if (call.rfind("BaseMsgEx", 0) == 0) commands.push_back(call);
        EXPECT_EQ(commands, c.levelCommands);
        EXPECT_EQ(Images(kMode), std::vector<int>{c.mode});
        EXPECT_EQ(Images(kModeDetail), std::vector<int>{c.detail});
    }
    EXPECT_FALSE(On(kLevel)) << "the level bar only displays";
}

// The temperature codes read as the newer climate page reads them: LOW and
// HIGH by name, halved in Celsius and as they are in Fahrenheit; the unit
// stands beside a number only.
TEST_F(ClimateTest, TheTemperatureCodesShowByName) {
    const struct {
        float fTemp;
        int nFahrenheit;
        std::u16string text;
        bool unit;
    } cases[] = {
        {126.5f, 0, u"Set temp  LOW", false}, {127.0f, 0, u"Set temp  HIGH", false}, {127.5f, 0, u"Set temp  --", false},
        {253.0f, 1, u"Set temp  LOW", false}, {254.0f, 1, u"Set temp  HIGH", false}, {255.0f, 1, u"Set temp  --", false},
        {126.0f, 0, u"Set temp  126", true},  {72.0f, 1, u"Set temp  72", true},
    };
    for (const auto& c : cases) {
        AIRSYSTEMSTU air = Air(c.fTemp);
        air.nFahrenheit = c.nFahrenheit;
        Record(WPARAM_MCUCOMM_AIRINFO, air);
        EXPECT_EQ(Text(kTemp), c.text) << c.fTemp << " " << c.nFahrenheit;
        EXPECT_EQ(Shown(kTempUnit), c.unit) << c.fTemp << " " << c.nFahrenheit;
    }
}

TEST_F(ClimateTest, TheUnitCodeSwapsTheSignAndNullRecordsAreIgnored) {
    Info(WPARAM_MCUCOMM_UINTTEMP, 1);
    EXPECT_EQ(Text(kTempUnit), u"\u2109");
    Info(WPARAM_MCUCOMM_UINTTEMP, 0);
    EXPECT_EQ(Text(kTempUnit), u"\u2103");
    Info(WPARAM_MCUCOMM_AIRINFO, 0);
    EXPECT_EQ(Text(kTemp), u"");
}

// On the shipped layouts it shares with the newer vehicle page, a page shows
// what it fills and nothing of the newer page's: the climate page its unit
// beside the temperature, no states, second temperatures or second level
// bar; the fuel page no speed or driving-time row.
TEST_F(LegacyPageTest, ASharedLayoutShowsWhatThePageFillsOnly) {
    const struct {
        UINT sub;
        std::vector<UINT> shown, hidden;
    } cases[] = {
        {1,
         {0xC151, 0xC157, 0xC158, 0xC159, 0xC15A, 0xC15B},
         {0xC15C, 0xC15D, 0xC15E, 0xC153, 0xC154, 0xC155, 0xC156, 0xC15F}},
        {3,
         {0xC172, 0xC177, 0xC178, 0xC17C, 0xC17D, 0xC17E, 0xC182, 0xC183, 0xC184, 0xC187},
         {0xC18F, 0xC190, 0xC191, 0xC192, 0xC193, 0xC194}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(Open(c.sub), nullptr) << c.sub;
        for (UINT id : c.shown) EXPECT_TRUE(Shown(id)) << c.sub << " " << std::hex << id;
        for (UINT id : c.hidden) EXPECT_FALSE(Shown(id)) << c.sub << " " << std::hex << id;
    }
}

// The climate page on its shipped layout only shows: its level bar, mode
// icon and mode detail icon take no touch.
TEST_F(LegacyPageTest, TheClimatePagesPicturesTakeNoTouch) {
    ASSERT_NE(Open(1), nullptr);
    for (UINT id : {0xC159, 0xC15A, 0xC15B}) {
        ASSERT_NE(Ctrl(id), nullptr) << std::hex << id;
        EXPECT_FALSE(On(id)) << std::hex << id;
    }
}

// ---- Fuel and trip.

constexpr UINT kTabs[] = {0xC172, 0xC173, 0xC174};

TEST_F(LegacyPageTest, FuelUnitsTripMemoryAndValues) {
    ASSERT_NE(Open(3), nullptr);
    // Units: consumption on three labels, distance and speed on theirs; a
    // value without a name changes nothing.
    Info(WPARAM_MCUCOMM_UINTFUEL, 2);
    Info(WPARAM_MCUCOMM_UINTFUEL, 4);
    for (UINT id : {0xC186u, 0xC188u, 0xC18Bu}) EXPECT_EQ(Text(id), u"mpg(UK)") << id;
    Info(WPARAM_MCUCOMM_UINTMILE, 1);
    Info(WPARAM_MCUCOMM_UINTMILE, 2);
    for (UINT id : {0xC185u, 0xC189u, 0xC18Cu}) EXPECT_EQ(Text(id), u"mls") << id;
    for (UINT id : {0xC187u, 0xC18Au}) EXPECT_EQ(Text(id), u"mls/h") << id;

    // The eight values as they come, each on its label; trip 1 marked, and
    // a trip byte of 3 leaves the marks.
    CAROILROADLICHENGINFO info = {};
    info.nValue0 = -1;
    info.nValue4 = 65535;
    info.nValue8 = 8;
    info.fValue12 = 12.34f;
    info.fValue16 = -1.0f;
    info.fValue20 = 20.0f;
    info.nValue28 = 28;
    info.nValue32 = 32;
    info.byTripMemory = 1;
    Record(WPARAM_MCUCOMM_OILINFO, info);
    const std::pair<UINT, std::u16string> values[] = {
        {0xC178, u"12.3"}, {0xC177, u"-1"}, {0xC17D, u"-1.0"}, {0xC183, u"20.0"},
        {0xC17C, u"28"},   {0xC182, u"32"}, {0xC17E, u"65535"}, {0xC184, u"8"},
    };
    for (const auto& v : values) EXPECT_EQ(Text(v.first), v.second) << v.first;
    EXPECT_EQ(Check(kTabs[0]), "0");
    EXPECT_EQ(Check(kTabs[1]), "1");
    EXPECT_EQ(Check(kTabs[2]), "0");
    info.byTripMemory = 3;
    const size_t calls = Calls(kTabs[0]).size();
    Record(WPARAM_MCUCOMM_OILINFO, info);
    EXPECT_EQ(Calls(kTabs[0]).size(), calls);
    EXPECT_EQ(Check(kTabs[1]), "1");
}

// ---- The control system.

constexpr UINT kPrev = 0xC1D5, kNext = 0xC1D6, kIndicator = 0xC1D7;
// A control of each tape.
constexpr UINT kTapeProbe[] = {0xC1C2, 0xC1C8, 0xC1DD, 0xC1E7, 0xC1CE};

class ConSysTest : public LegacyPageTest {
protected:
    void SetUp() override {
        LegacyPageTest::SetUp();
        ASSERT_NE(Open(4), nullptr);
    }
    int ShownTape() {
        int shown = -1;
        for (int tape = 0; tape < 5; ++tape)
            if (Shown(kTapeProbe[tape])) {
                EXPECT_EQ(shown, -1) << "two tapes shown";
                shown = tape;
            }
        return shown;
    }
    int Indicator() {
        int pos = -1;
        if (IKVTCtrlBase* ctrl = Ctrl(kIndicator)) ctrl->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }
};

TEST_F(ConSysTest, PreviousAndNextTurnTheTapes) {
    EXPECT_EQ(ShownTape(), 0);
    EXPECT_FALSE(On(kPrev));
    EXPECT_TRUE(On(kNext));
    EXPECT_FALSE(On(kIndicator)) << "the indicator only displays";
    for (int tape = 1; tape <= 4; ++tape) {
        EXPECT_EQ(Command(kNext), 0);
        EXPECT_EQ(ShownTape(), tape);
        EXPECT_EQ(Indicator(), tape);
        EXPECT_TRUE(On(kPrev));
    }
    EXPECT_FALSE(On(kNext));
    Command(kNext);  // past the last tape: nothing
    EXPECT_EQ(ShownTape(), 4);
    Command(kPrev);
    EXPECT_EQ(ShownTape(), 3);
    EXPECT_TRUE(On(kNext));
}

TEST_F(ConSysTest, TheRecordAndTheUnitsMarkTheirControls) {
    struct Case {
        const char* what;
        int byte, value;
        std::vector<std::pair<UINT, std::string>> checks;  // check box, state set last
    };
    const Case cases[] = {
        {"byte 8 = 2: the second choice", 8, 2, {{0xC1DD, "0"}, {0xC1DE, "1"}, {0xC1DF, "0"}}},
        {"byte 8 = 0: none", 8, 0, {{0xC1DD, "0"}, {0xC1DE, "0"}, {0xC1DF, "0"}}},
        {"byte 10 = 3", 10, 3, {{0xC1E2, "0"}, {0xC1E3, "0"}, {0xC1E4, "1"}}},
        {"byte 0 = 5 passes state 5", 0, 5, {{0xC1C2, "5"}}},
        {"byte 4 = 1", 4, 1, {{0xC1C5, "1"}, {0xC1C4, "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QORC4CARSETINFO info = {};
        info.byValue[c.byte] = static_cast<BYTE>(c.value);
        Record(WPARAM_CARCONTRLSYSINFO, info);
        for (const auto& check : c.checks) EXPECT_EQ(Check(check.first), check.second) << check.first;
    }
    // The numbers unsigned, the images by their bytes.
    QORC4CARSETINFO info = {};
    info.byValue[17] = 200;
    info.byValue[13] = 1;
    info.byValue[7] = 1;
    Record(WPARAM_CARCONTRLSYSINFO, info);
    EXPECT_EQ(Text(0xC1E7), u"200");
    EXPECT_EQ(Images(0xC1E7), std::vector<int>{18});
    EXPECT_EQ(Images(0xC1E8), std::vector<int>{21});
    EXPECT_EQ(Images(0xC1DB), std::vector<int>{0});
    EXPECT_EQ(Images(0xC1E0), std::vector<int>{1});

    // Units: mpg of either gallon marks one button; the temperature's second
    // for any value but 0; an unknown distance unit changes nothing.
    for (LPARAM fuel : {1, 2}) {
        Info(WPARAM_MCUCOMM_UINTFUEL, fuel);
        EXPECT_EQ(Check(0xC1CE) + Check(0xC1CF) + Check(0xC1D0), "010") << fuel;
    }
    Info(WPARAM_MCUCOMM_UINTFUEL, 3);
    EXPECT_EQ(Check(0xC1CE) + Check(0xC1CF) + Check(0xC1D0), "001");
    Info(WPARAM_MCUCOMM_UINTTEMP, 7);
    EXPECT_EQ(Check(0xC1CA) + Check(0xC1CB), "01");
    Info(WPARAM_MCUCOMM_UINTMILE, 1);
    Info(WPARAM_MCUCOMM_UINTMILE, 2);
    EXPECT_EQ(Check(0xC1D2) + Check(0xC1D3), "01");
}

// ---- The record lists.

constexpr UINT kWarnList = 0xC202, kWarnBar = 0xC205, kStateList = 0xC207;

STRUCT_CARINFOREC Bytes(std::initializer_list<std::pair<int, BYTE>> bytes) {
    STRUCT_CARINFOREC rec = {};
    for (const auto& b : bytes) rec.byBitmap[b.first] = b.second;
    return rec;
}

TEST_F(LegacyPageTest, RecordsListTheirTexts) {
    ASSERT_NE(Open(6), nullptr);
    struct Case {
        const char* what;
        UINT sub, code, list;
        STRUCT_CARINFOREC rec;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {"warning byte 1 bit 2: text 10", 6, 245, kWarnList, Bytes({{1, 0x04}}), {Warning(10)}},
        {"state byte 0 is not read", 7, 246, kStateList, Bytes({{0, 0xFF}}), {}},
        {"state byte 1 = 0x01: text 0", 7, 246, kStateList, Bytes({{1, 0x01}}), {State(0)}},
        {"state byte 1 = 0x03: text 1", 7, 246, kStateList, Bytes({{1, 0x03}}), {State(1)}},
        {"state byte 1 = 0x02: no row", 7, 246, kStateList, Bytes({{1, 0x02}}), {}},
        {"state byte 2 = 0x02: text 8", 7, 246, kStateList, Bytes({{2, 0x02}}), {State(8)}},
        {"state byte 2 = 0x01: text 9", 7, 246, kStateList, Bytes({{2, 0x01}}), {State(9)}},
        {"state byte 2 = 0x03: no row", 7, 246, kStateList, Bytes({{2, 0x03}}), {}},
        {"state byte 2 = 0x04: text 10", 7, 246, kStateList, Bytes({{2, 0x04}}), {State(10)}},
        {"state fields in bitmap order", 7, 246, kStateList, Bytes({{3, 0x40}, {1, 0x10}}),
         {State(4), State(22)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::count(c.rows.begin(), c.rows.end(), u""), 0);
        ASSERT_NE(Open(c.sub), nullptr);
        Record(c.code, c.rec);
        EXPECT_EQ(Rows(c.list), c.rows);
    }
}

// Warning 0 and state text 0 are messages of their own: each row names its
// message, not the heading above the list.
TEST_F(LegacyPageTest, TheFirstMessageIsNoHeading) {
    const struct {
        UINT sub, code, list, heading;
        STRUCT_CARINFOREC rec;
    } cases[] = {{6, 245, kWarnList, 0xC201, Bytes({{0, 0x01}})}, {7, 246, kStateList, 0xC206, Bytes({{1, 0x01}})}};
    for (const auto& c : cases) {
        ASSERT_NE(Open(c.sub), nullptr);
        Record(c.code, c.rec);
        const std::vector<std::u16string> rows = Rows(c.list);
        const std::u16string heading = Text(c.heading);
        ASSERT_EQ(rows.size(), 1u) << c.sub;
        EXPECT_FALSE(rows[0].empty()) << c.sub;
        EXPECT_FALSE(heading.empty()) << c.sub;
        EXPECT_NE(rows[0], heading) << c.sub;
    }
}

TEST_F(LegacyPageTest, AllWarningsGive260RowsAndANewRecordReplacesTheRows) {
    ASSERT_NE(Open(6), nullptr);
    STRUCT_CARINFOREC all = {};
    for (BYTE& b : all.byBitmap) b = 0xFF;
    Record(245, all);
    const std::vector<std::u16string> rows = Rows(kWarnList);
    ASSERT_EQ(rows.size(), 260u);
    EXPECT_EQ(rows.back(), Warning(259));
    // Ten rows, then three records: rows 9 to 3 go, rows 0 to 2 are set.
    Record(245, Bytes({{2, 0xFF}, {3, 0x03}}));
    ASSERT_EQ(Rows(kWarnList).size(), 10u);
    Record(245, Bytes({{0, 0x02}, {5, 0x81}}));
    EXPECT_EQ(Rows(kWarnList), (std::vector<std::u16string>{Warning(1), Warning(40), Warning(47)}));
    Record(245, Bytes({}));
    EXPECT_TRUE(Rows(kWarnList).empty());
}

// The scroll bar dragged onto an end sends host key 0 pressed and released;
// another control's scroll message, or another code, nothing.
TEST_F(LegacyPageTest, TheScrollBarsEndIsHostKeyZero) {
    ASSERT_NE(Open(6), nullptr);
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(m_kit.Send(WM_VSCROLL, MAKELONG(4, 0xC20A), 0), 0);
    EXPECT_EQ(m_kit.Send(WM_VSCROLL, MAKELONG(5, kWarnBar), 0), 0);
    EXPECT_TRUE(m_kit.CommCalls().empty());
    EXPECT_EQ(m_kit.Send(WM_VSCROLL, MAKELONG(4, kWarnBar), 0), 0);
    EXPECT_EQ(m_kit.CommCalls(), (std::vector<ParserCall>{{"OnKeyDown", {0}}, {"OnKeyUp", {0}}}));
}

}  // namespace
