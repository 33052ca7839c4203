// The information pages: comfort electronics (rows on the setting engine,
// the level bar, the message list), fuel and trip, oil check, tyre settings
// (rows with a larger first slot, three dialogues) and the tyre view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "InfoPageTestKit.h"
#include "KVTScreen.h"

using namespace vehicletest;

namespace {

// "%0.1f" or "%0.0f" as the unit prints it (a half rounds away from zero).
std::u16string Printed(const char16_t* format, double value) {
    WCHAR text[64];
    swprintf(text, format, value);
    return text;
}

class InfoTest : public InfoPageTest {
protected:
    using InfoPageTest::InfoPageTest;

    // Which of the ids are shown.
    std::vector<UINT> Shown(const std::vector<UINT>& ids) {
        std::vector<UINT> shown;
        for (UINT id : ids)
            if (Visible(id)) shown.push_back(id);
        return shown;
    }
    std::pair<int, int> Range(UINT slider) {
        int low = -1, high = -1;
        if (IKVTCtrlBase* c = Ctrl(slider))
            c->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        return {low, high};
    }
    int Position(UINT slider) {
        int pos = -1;
        if (IKVTCtrlBase* c = Ctrl(slider)) c->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }
    int Checked(UINT box) {
        int checked = -1;
        if (IKVTCtrlBase* c = Ctrl(box)) c->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&checked), 0);
        return checked;
    }
    // Every control of the ids hidden again, so a later show is seen.
    void HideAll(const std::vector<UINT>& ids) {
        for (UINT id : ids)
            if (IKVTCtrlBase* c = Ctrl(id)) c->ShowWindow(SW_HIDE);
    }
};

std::vector<UINT> Ids(UINT first, UINT last) {
    std::vector<UINT> ids;
    for (UINT id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// ---- Comfort electronics (sub page 35) ----

constexpr UINT kComfortPage = 35;
constexpr UINT kLevelBar = 0xCC06, kLevelUnit = 0xCC07, kComfortList = 0xCC0E, kOpenList = 0xCC13,
               kCloseList = 0xCC12;

using ComfortTest = InfoTest;

CARSETSUBPAGEFUNS Funs(std::initializer_list<std::pair<int, BYTE>> bytes) {
    CARSETSUBPAGEFUNS funs = {};
    for (const auto& b : bytes) funs.byFuns[b.first] = b.second;
    return funs;
}

TEST_F(ComfortTest, SupportRecordsRebuildOnlyWhenTheirFirstFourBytesChange) {
    ASSERT_NE(Show(kComfortPage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {59, 0}}, {"RequestInfo", {58, 0}}, {"RequestInfo", {929, 0}}}));
    Deliver(59, Funs({{0, 0x06}}));
    const struct {
        const char* what;
        CARSETSUBPAGEFUNS funs;
        bool rebuilt;
    } cases[] = {
        {"the same record", Funs({{0, 0x06}}), false},
        {"a new byte 0", Funs({{0, 0x07}}), true},
        {"only byte 5 new", Funs({{0, 0x07}, {5, 1}}), false},
        {"a new byte 3", Funs({{0, 0x07}, {3, 1}}), true},
    };
    for (const auto& c : cases) {
        HideAll({0xCC01, 0xCC05});
        Deliver(59, c.funs);
        EXPECT_EQ(Shown({0xCC01, 0xCC05}), c.rebuilt ? (std::vector<UINT>{0xCC01, 0xCC05}) : std::vector<UINT>{})
            << c.what;
    }
}

// Bit 1 is row 1 with its three further controls, bit 2 the level row;
// nothing is moved or disabled. The list panel hides the rows and its
// button; closing it shows all of 0xCC01-0xCC0C again.
TEST_F(ComfortTest, RowsAndTheListPanel) {
    ASSERT_NE(Show(kComfortPage), nullptr);
    const std::vector<UINT> rows = {0xCC01, 0xCC02, 0xCC03, 0xCC04, 0xCC05, 0xCC06, 0xCC07, 0xCC08, 0xCC0A, 0xCC0B, 0xCC0C};
    const std::vector<UINT> panel = Ids(0xCC0D, 0xCC12);
    EXPECT_FALSE(Enabled(kLevelBar));
    EXPECT_EQ(Text(0xCC0A), u"1/4");
    EXPECT_EQ(Text(0xCC0C), u"0");
    const Box row1Label = BoxOf(0xCC01);
    Deliver(59, Funs({{0, 0x04}}));
    EXPECT_EQ(Shown(rows), (std::vector<UINT>{0xCC05, 0xCC06, 0xCC07, 0xCC08}));
    Deliver(59, Funs({{0, 0x02}}));
    EXPECT_EQ(Shown(rows), (std::vector<UINT>{0xCC01, 0xCC02, 0xCC03, 0xCC04}))
        << "row 1's further controls are only hidden by a record";
    EXPECT_EQ(BoxOf(0xCC01), row1Label);

    Command(kOpenList);
    EXPECT_EQ(Shown(rows), std::vector<UINT>{});
    EXPECT_EQ(Shown(panel), panel);
    EXPECT_FALSE(Visible(kOpenList));
    Deliver(59, Funs({{0, 0x06}}));
    EXPECT_EQ(Shown(rows), std::vector<UINT>{}) << "a rebuild keeps the rows hidden while the list is open";
    Command(kCloseList);
    EXPECT_EQ(Shown(rows), rows);
    EXPECT_EQ(Shown(panel), std::vector<UINT>{});
    EXPECT_TRUE(Visible(kOpenList));
}

TEST_F(ComfortTest, LevelInTenthsAndUnit) {
    ASSERT_NE(Show(kComfortPage), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float level, max;
        std::pair<int, int> range;
        int position;
    } cases[] = {
        {2.5f, 10.0f, {0, 100}, 25},
        {2.55f, 10.0f, {0, 100}, 25},
        {nan, 10.0f, {0, 100}, 25},          // no level: the bar stays
        {1.0f, 1e10f, {0, 100}, 25},          // beyond 32 bits: the bar stays
        {3.0f, 5.0f, {0, 50}, 30},
        {1.0f, -std::numeric_limits<float>::infinity(), {0, 50}, 30},
    };
    for (const auto& c : cases) {
        CARCOMFORTELECTINFO info = {};
        info.fLevel = c.level;
        info.fLevelMax = c.max;
        Deliver(58, info);
        EXPECT_EQ(Range(kLevelBar), c.range) << c.level << " of " << c.max;
        EXPECT_EQ(Position(kLevelBar), c.position) << c.level << " of " << c.max;
    }
    const struct {
        BYTE unit;
        std::u16string text;
    } units[] = {{0, LangText(u"Unit.lng", 8)}, {5, LangText(u"Unit.lng", 20)}, {6, u""}, {4, LangText(u"Unit.lng", 12)}};
    for (const auto& u : units) {
        CARCOMFORTELECTINFO info = {};
        info.byUnit = u.unit;
        Deliver(58, info);
        EXPECT_EQ(Text(kLevelUnit), u.text) << int(u.unit);
    }
}

TEST_F(ComfortTest, MessagesFillTheList) {
    ASSERT_NE(Show(kComfortPage), nullptr);
    Deliver(929, Messages<CARSETEX_STRUCT_CARINFOREC>({0, 12}, 1));
    EXPECT_EQ(Rows(kComfortList), RecTexts(u"CarComfotInfoRec", {0, 12}, 1));
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 929, 0);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 59, 0);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 58, 0);
    EXPECT_EQ(Rows(kComfortList), RecTexts(u"CarComfotInfoRec", {0, 12}, 1));
    Deliver(929, MessageRange<CARSETEX_STRUCT_CARINFOREC>(0, 400));
    EXPECT_EQ(Rows(kComfortList).size(), 260u);
}

// ---- Fuel and trip (sub page 19) ----

constexpr UINT kFuelPage = 19;
using FuelTest = InfoTest;

TEST_F(FuelTest, ValuesHonourTheirOwnMissingMarks) {
    ASSERT_NE(Show(kFuelPage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
              (std::vector<ParserCall>{
                  {"RequestInfo", {31, 0}}, {"RequestInfo", {30, 0}}, {"RequestInfo", {72, 0}}, {"RequestInfo", {71, 0}}}));
    CAROILROADLICHENGINFOEX info = {};
    info.nValue0 = 65535;
    info.nValue4 = -1;
    info.fValue8 = -1.0f;
    info.nValue12 = 65535;
    info.fValue16 = -1.25f;
    info.nValue20 = 7;
    info.nValue28 = -1;
    info.fValue32 = 12.34f;
    info.nValue36 = 65535;
    info.byTab = 1;
    info.nFuelUnit = 3;
    info.nDistUnit = 1;
    info.nSpeedUnit = 0;
    Deliver(30, info);
    const struct {
        UINT id;
        std::u16string text;
    } texts[] = {
        {0xC177, u"--"}, {0xC190, u"--"}, {0xC178, u"--"}, {0xC17E, u"65535"},
        {0xC17D, Printed(u"%0.1f", -1.25)}, {0xC17C, u"7"}, {0xC184, u"--"}, {0xC183, u"12.3"},
        {0xC182, u"65535"}, {0xC186, u"km/L"}, {0xC188, u"km/L"}, {0xC18B, u"km/L"},
        {0xC185, u"mls"}, {0xC189, u"mls"}, {0xC18C, u"mls"}, {0xC187, u"km/h"}, {0xC18A, u"km/h"}, {0xC191, u"km/h"},
    };
    for (const auto& t : texts) EXPECT_EQ(Text(t.id), t.text) << std::hex << t.id;
    EXPECT_EQ((std::vector<int>{Checked(0xC172), Checked(0xC173), Checked(0xC174)}), (std::vector<int>{0, 1, 0}));

    // Units and tabs outside their tables leave what was there.
    info.byTab = 5;
    info.nFuelUnit = 4;
    info.nDistUnit = -1;
    info.nSpeedUnit = 1;
    Deliver(30, info);
    EXPECT_EQ(Text(0xC188), u"km/L");
    EXPECT_EQ(Text(0xC189), u"mls");
    EXPECT_EQ(Text(0xC18A), u"mls/h");
    EXPECT_EQ((std::vector<int>{Checked(0xC172), Checked(0xC173), Checked(0xC174)}), (std::vector<int>{0, 1, 0}));
    info.byTab = 0;
    Deliver(30, info);
    EXPECT_EQ((std::vector<int>{Checked(0xC172), Checked(0xC173), Checked(0xC174)}), (std::vector<int>{1, 0, 0}));
}

TEST_F(FuelTest, SupportBitsShowGroupsAndTheTimeRecords) {
    ASSERT_NE(Show(kFuelPage), nullptr);
    const std::vector<UINT> group2 = {0xC173, 0xC179, 0xC17A, 0xC17B, 0xC17C, 0xC17D, 0xC17E, 0xC187, 0xC188,
                                      0xC189, 0xC18D};
    const std::vector<UINT> group3 = {0xC174, 0xC17F, 0xC180, 0xC181, 0xC182, 0xC183, 0xC184, 0xC18A, 0xC18B,
                                      0xC18C, 0xC18E};
    const std::vector<UINT> range = {0xC18F, 0xC190, 0xC191};
    const std::vector<UINT> group1 = {0xC172, 0xC177, 0xC178, 0xC185, 0xC186};
    const struct {
        BYTE bits;
        bool band, g2, g3, r;
    } cases[] = {
        {0x04, true, true, false, false},
        {0x08, true, false, true, false},
        {0x80, false, false, false, true},
        {0x8C, true, true, true, true},
        {0x73, false, false, false, false},
    };
    for (const auto& c : cases) {
        Deliver(31, Funs({{0, c.bits}}));
        EXPECT_EQ(Visible(0xC171), c.band) << int(c.bits);
        EXPECT_EQ(Shown(group2), c.g2 ? group2 : std::vector<UINT>{}) << int(c.bits);
        EXPECT_EQ(Shown(group3), c.g3 ? group3 : std::vector<UINT>{}) << int(c.bits);
        EXPECT_EQ(Shown(range), c.r ? range : std::vector<UINT>{}) << int(c.bits);
        EXPECT_EQ(Shown(group1), group1) << "the first group keeps the layout's visibility";
    }

    const struct {
        BYTE part1, part2;
        std::u16string text;
    } times[] = {{0, 7, u"00:07"}, {12, 34, u"12:34"}, {0, 0, u"--"}};
    for (const auto& t : times) {
        Deliver(71, CAROILTIMEINFO{9, t.part1, t.part2});
        EXPECT_EQ(Text(0xC193), t.text);
        EXPECT_EQ(Text(0xC194), u"mn:s");
    }
    const std::vector<UINT> time = {0xC192, 0xC193, 0xC194};
    Deliver(72, CAROILSHOWINFO{0});
    EXPECT_EQ(Shown(time), std::vector<UINT>{});
    Deliver(72, CAROILSHOWINFO{5});
    EXPECT_EQ(Shown(time), time);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 72, 0);
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 30, 0);
    EXPECT_EQ(Shown(time), time);
}

// ---- Oil check (sub page 13) ----

constexpr UINT kOilPage = 13, kProgress = 0xC598;
using OilCheckTest = InfoTest;

// The distances in km, the counts in days (a word of its own, not the
// missing mark).
TEST_F(OilCheckTest, ValuesOnlyMark65535) {
    ASSERT_NE(Show(kOilPage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {23, 0}}, {"RequestInfo", {22, 0}}}));
    EXPECT_FALSE(Enabled(kProgress));
    const std::u16string unit = LangText(u"Unit.lng", 21);
    ASSERT_EQ(unit, u"days");
    const struct {
        int value;
        std::u16string distance, count;
    } cases[] = {{5000, u"5000 km/", u"5000 " + unit}, {65535, u"-- km/", u"-- " + unit}, {-1, u"-1 km/", u"-1 " + unit}};
    for (const auto& c : cases) {
        Deliver(22, CARCHECKOILINFO{c.value, c.value, c.value, c.value, 100, 40, 0, {}});
        for (UINT id : {0xC593u, 0xC596u}) EXPECT_EQ(Text(id), c.distance) << c.value;
        for (UINT id : {0xC594u, 0xC597u}) EXPECT_EQ(Text(id), c.count) << c.value;
    }
    EXPECT_EQ(Range(kProgress), std::make_pair(0, 100));
    EXPECT_EQ(Position(kProgress), 40);
    Deliver(22, CARCHECKOILINFO{0, 0, 0, 0, 0, 10, 1, {}});
    EXPECT_EQ(Range(kProgress), std::make_pair(0, 0));
    EXPECT_EQ(Position(kProgress), 0);
    EXPECT_FALSE(Enabled(kProgress));
}

// A clear bit hides its controls; a set bit does not show them again.
TEST_F(OilCheckTest, SupportBitsOnlyHide) {
    ASSERT_NE(Show(kOilPage), nullptr);
    const std::vector<UINT> all = {0xC593, 0xC594, 0xC596, 0xC597, 0xC598, 0xC599, 0xC59A,
                                   0xC59B, 0xC59C, 0xC59D, 0xC59E};
    Deliver(23, Funs({{0, 0x7F}}));
    EXPECT_EQ(Shown(all), all);
    Deliver(23, Funs({{0, 0x6F}}));
    EXPECT_EQ(Shown(all), (std::vector<UINT>{0xC593, 0xC594, 0xC596, 0xC597, 0xC59C, 0xC59D, 0xC59E}));
    Deliver(23, Funs({{0, 0x7F}}));
    EXPECT_EQ(Shown(all), (std::vector<UINT>{0xC593, 0xC594, 0xC596, 0xC597, 0xC59C, 0xC59D, 0xC59E}));
    Deliver(23, Funs({{0, 0x1E}}));
    EXPECT_EQ(Shown(all), (std::vector<UINT>{0xC594, 0xC596, 0xC597}));
}

// Image 0 of the page's skin (green) for a non-zero state, image 1 (red) for 0.
TEST_F(OilCheckTest, TheStateByteChoosesImageZeroOrOne) {
    ASSERT_NE(Show(kOilPage), nullptr);
    const COLORREF green = RGB(0x30, 0xB0, 0x50), red = RGB(0xE0, 0x40, 0x30);
    for (const auto& c : {std::make_pair(BYTE{1}, green), std::make_pair(BYTE{0}, red), std::make_pair(BYTE{255}, green)}) {
        Deliver(22, CARCHECKOILINFO{0, 0, 0, 0, 0, 0, c.first, {}});
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        EXPECT_TRUE(screen.Near(519, 356, c.second)) << int(c.first);
    }
}

// ---- Tyre settings (sub page 27) ----

constexpr UINT kTirePage = 27;
const std::vector<UINT> kTireLabels = {0xC830, 0xC834, 0xC838, 0xC83C};
const std::vector<UINT> kDialogue1 = {0xC840, 0xC841, 0xC842, 0xC843, 0xC844};
const std::vector<UINT> kDialogue2 = {0xC845, 0xC846, 0xC847, 0xC848, 0xC849, 0xC84A};
const std::vector<UINT> kDialogue3 = {0xC84B, 0xC84C, 0xC84D};

using TireTest = InfoTest;

// Each row follows its bit and its own admission; the first slot of a screen
// is larger; a row of a label only is a heading across the list.
TEST_F(TireTest, RowsAdmissionAndPlaces) {
    ASSERT_NE(Show(kTirePage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {43, 0}}, {"RequestInfo", {42, 0}}}));
    const struct {
        CARSETSUBPAGEFUNS funs;
        std::vector<UINT> labels;
    } cases[] = {
        {Support({0, 1, 2, 3}), kTireLabels},
        {Support({2, 3}), {0xC838, 0xC83C}},
        {Support({1, 4}), {0xC834}},
        {Support({}), {}},
    };
    for (const auto& c : cases) {
        Deliver(43, c.funs);
        EXPECT_EQ(ShownLabels(kTireLabels), c.labels);
        EXPECT_FALSE(Visible(0xC58D) || Visible(0xC58E) || Visible(0xC58F)) << "one screen";
    }
    Deliver(43, Support({0, 1, 2, 3}));
    EXPECT_TRUE(Enabled(0xC832)) << "row 1's value is a button";
    EXPECT_FALSE(Enabled(0xC834));
    EXPECT_FALSE(Enabled(0xC83A));
    EXPECT_FALSE(Enabled(0xC83E));

    Deliver(43, Support({2, 3}));
    EXPECT_EQ(BoxOf(0xC838), (Box{179, 74, 200, 85}));
    EXPECT_EQ(BoxOf(0xC839), MinusSlot(0));
    EXPECT_EQ(BoxOf(0xC83A), (Box{475, 84, 185, 60}));
    EXPECT_EQ(BoxOf(0xC83B), PlusSlot(0));
    EXPECT_EQ(BoxOf(0xC83C), LabelSlot(1));
    EXPECT_EQ(BoxOf(0xC83E), ValueSlot(1));
    Deliver(43, Support({1, 0}));
    EXPECT_EQ(BoxOf(0xC834), (Box{210, 157, 400, 75})) << "a heading in slot 1";
    Deliver(43, Support({1}));
    EXPECT_EQ(BoxOf(0xC834), (Box{210, 74, 400, 85})) << "a heading in the larger slot 0";
}

TEST_F(TireTest, ValuesAndTheCarsMessage) {
    ASSERT_NE(Show(kTirePage), nullptr);
    Deliver(43, Support({0, 1, 2, 3}));
    const struct {
        BYTE state, unit;
        int value;
        std::u16string stateText, valueText;
    } cases[] = {
        {1, 0, 42, LangText(u"AirSet.lng", 12), u"42 " + LangText(u"Unit.lng", 18)},
        {0, 1, 42, LangText(u"AirSet.lng", 10), u"42 "},
        {7, 2, -5, LangText(u"AirSet.lng", 12), u"-5 "},
    };
    for (const auto& c : cases) {
        CARTIREINFO info = {};
        info.byState = c.state;
        info.byUnit = c.unit;
        info.nValue = c.value;
        Deliver(42, info);
        EXPECT_EQ(Text(0xC83A), c.stateText);
        EXPECT_EQ(Text(0xC83E), c.valueText);
    }

    const std::vector<UINT> dialogues = [] {
        std::vector<UINT> all = kDialogue1;
        all.insert(all.end(), kDialogue2.begin(), kDialogue2.end());
        all.insert(all.end(), kDialogue3.begin(), kDialogue3.end());
        return all;
    }();
    EXPECT_EQ(Shown(dialogues), std::vector<UINT>{}) << "none at the start";
    struct Step {
        const char* what;
        UINT command;       // or 0: the record below
        BYTE show, text;
        std::vector<UINT> shown;
    };
    const Step steps[] = {
        {"row 1's button opens dialogue 1", 0xC832, 0, 0, kDialogue1},
        {"0xC844 goes on to dialogue 2", 0xC844, 0, 0, kDialogue2},
        {"0xC84A closes it", 0xC84A, 0, 0, {}},
        {"dialogue 1 again", 0xC832, 0, 0, kDialogue1},
        {"byte 8 = 0 changes no dialogue", 0, 0, 1, kDialogue1},
        {"byte 8 replaces it with dialogue 3", 0, 1, 1, kDialogue3},
        {"0xC84D closes it", 0xC84D, 0, 0, {}},
        {"0xC842 closes dialogue 1", 0xC832, 0, 0, kDialogue1},
    };
    for (const Step& step : steps) {
        if (step.command) {
            Command(step.command);
        } else {
            CARTIREINFO info = {};
            info.byShowTip = step.show;
            info.byTipText = step.text;
            Deliver(42, info);
        }
        EXPECT_EQ(Shown(dialogues), step.shown) << step.what;
    }
    EXPECT_EQ(Text(0xC84C), LangText(u"TireTipLang.lng", 1));
    Command(0xC842);
    EXPECT_EQ(Shown(dialogues), std::vector<UINT>{});
    m_root->WindowProc(WM_KVTCANBUSSETINFO, 42, 0);
    EXPECT_EQ(Shown(dialogues), std::vector<UINT>{});
}

// ---- Tyre view (sub page 37) ----

constexpr UINT kTyreViewPage = 37;
const UINT kValues[] = {0xCC55, 0xCC57, 0xCC59, 0xCC5B};
const UINT kMarks[] = {0xCC54, 0xCC56, 0xCC58, 0xCC5A};
const std::vector<UINT> kPanel1 = {0xCC5C, 0xCC5D, 0xCC5E, 0xCC5F, 0xCC60};
const std::vector<UINT> kPanel2 = {0xCC61, 0xCC62, 0xCC63, 0xCC64, 0xCC65, 0xCC66};

using TyreViewTest = InfoTest;

TEST_F(TyreViewTest, ValuesUnitsAndMarks) {
    ASSERT_NE(Show(kTyreViewPage), nullptr);
    EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"), (std::vector<ParserCall>{{"RequestInfo", {62, 0}}}));
    CARTIREVIEWINFO info = {};
    info.byState = 1;
    info.byUnit = 0;
    info.byWarn[1] = 1;
    info.byWarn[3] = 9;
    info.fValue[0] = 2.4f;
    info.fValue[1] = 0.0f;
    info.fValue[2] = -1.0f;
    info.fValue[3] = 2.5f;
    Deliver(62, info);
    const std::u16string bar = LangText(u"Unit.lng", 19);
    EXPECT_EQ(Text(0xCC52), LangText(u"LuntaiViewLang.lng", 2));
    EXPECT_EQ(Text(kValues[0]), Printed(u"%0.0f", 2.4) + u" " + bar);
    EXPECT_EQ(Text(kValues[1]), u"0 " + bar);
    EXPECT_FALSE(Visible(kValues[2]));
    EXPECT_EQ(Text(kValues[3]), Printed(u"%0.0f", 2.5) + u" " + bar);
    EXPECT_EQ(Shown(std::vector<UINT>(std::begin(kMarks), std::end(kMarks))), (std::vector<UINT>{kMarks[1], kMarks[3]}));

    const struct {
        BYTE unit;
        std::u16string text;
    } units[] = {{1, LangText(u"Unit.lng", 7)}, {2, LangText(u"Unit.lng", 6)}, {3, u""}};
    info.byState = 0;
    info.fValue[2] = 30.0f;
    for (const auto& u : units) {
        info.byUnit = u.unit;
        Deliver(62, info);
        EXPECT_EQ(Text(kValues[2]), u"30 " + u.text) << int(u.unit);
        EXPECT_TRUE(Visible(kValues[2]));
    }
    EXPECT_EQ(Text(0xCC52), LangText(u"LuntaiViewLang.lng", 1));
    info.fValue[2] = std::numeric_limits<float>::quiet_NaN();
    Deliver(62, info);
    EXPECT_FALSE(Visible(kValues[2]));
    EXPECT_EQ(Text(kValues[2]), u"30 ") << "a hidden value keeps its text";
}

TEST_F(TyreViewTest, ThePanelButtons) {
    ASSERT_NE(Show(kTyreViewPage), nullptr);
    std::vector<UINT> both = kPanel1;
    both.insert(both.end(), kPanel2.begin(), kPanel2.end());
    EXPECT_EQ(Shown(both), std::vector<UINT>{});
    const struct {
        UINT button;
        std::vector<UINT> shown;
    } steps[] = {
        {0xCC53, kPanel1}, {0xCC5E, {}}, {0xCC53, kPanel1}, {0xCC5F, {}}, {0xCC53, kPanel1},
        {0xCC60, kPanel2}, {0xCC66, {}},
    };
    for (const auto& s : steps) {
        Command(s.button);
        std::vector<UINT> shown = Shown(both);
        std::vector<UINT> expected = s.shown;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << std::hex << s.button;
    }
}

// An open panel hides the tyres' marks and values it lies over, also when
// a report comes while it shows; closed, they show as the last report says.
TEST_F(TyreViewTest, AnOpenPanelHidesTheTyresBeneathIt) {
    ASSERT_NE(Show(kTyreViewPage), nullptr);
    CARTIREVIEWINFO info = {};
    info.byWarn[0] = info.byWarn[3] = 1;
    for (float& value : info.fValue) value = 33.0f;
    Deliver(62, info);
    std::vector<UINT> tyres(std::begin(kValues), std::end(kValues));
    tyres.insert(tyres.end(), std::begin(kMarks), std::end(kMarks));
    const std::vector<UINT> shown = Shown(tyres);
    ASSERT_EQ(shown.size(), 6u);
    for (UINT panel : {0xCC53u, 0xCC60u}) {
        Command(panel);
        EXPECT_EQ(Shown(tyres), std::vector<UINT>{}) << std::hex << panel;
    }
    info.byWarn[3] = 0;
    info.fValue[1] = -1.0f;
    Deliver(62, info);
    EXPECT_EQ(Shown(tyres), std::vector<UINT>{}) << "a report while the panel shows";
    Command(0xCC66);
    EXPECT_EQ(Shown(tyres), (std::vector<UINT>{kValues[0], kValues[2], kValues[3], kMarks[0]}));
}

}  // namespace
