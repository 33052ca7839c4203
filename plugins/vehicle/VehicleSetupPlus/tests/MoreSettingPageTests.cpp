// The climate, comfort, light, assistance, time, unit, cluster, factory
// reset and key pages of the vehicle plug-in: rows, value texts, tips and
// keys, bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>

#include "KVTCtrlInterface.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

// Comfort: bit 3 has no row, four rows need no paging; offset 4 reads the
// other way; offset 3 is the wiper page's.
TEST_F(SettingTest, ComfortRowsAndSwitches) {
    ASSERT_NE(Show(7), nullptr);
    // The label ids stand in support-bit order with no entry for bit 3, so the fourth one, 0xC3E1,
    // belongs to bit 4. Here each value control is its label's id plus 2.
    const std::vector<UINT> labels = {0xC3D1, 0xC3D5, 0xC3D9, 0xC3E1, 0xC700, 0xC704, 0xC708};
    Deliver(11, Support({0, 1, 2, 3, 4}));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC3D1, 0xC3D5, 0xC3D9, 0xC3E1}));
    EXPECT_FALSE(Visible(0xC2DD));
    EXPECT_FALSE(Visible(0xC2DE));

    auto text = [&](int n) { return LangText(u"CarComfortSetLang.lng", n); };
    // Each case sets one byte to 1 and leaves the rest 0. Offset 4 answers with text 14, the
    // others with text 15, which the audio test uses for off and on.
    const struct {
        UINT offset, ctrl;
        int text;
    } cases[] = {{4, 0xC3E3, 14}, {0, 0xC3D3, 15}, {2, 0xC3DB, 15}, {5, 0xC702, 15}, {6, 0xC706, 15}, {7, 0xC70A, 15}};
    for (const auto& c : cases) {
        CARCOMFORTINFO info = {};
        info.byValue[c.offset] = 1;
        Deliver(10, info);
        EXPECT_EQ(Text(c.ctrl), text(c.text)) << c.offset;
    }
    // Taken right after the last case, whose record had only offset 7 set. The wiper record keeps
    // that 1, so offset 3 is the only difference between the two deliveries.
    std::vector<std::u16string> before;
    for (UINT id = 0xC3D1; id <= 0xC3E4; ++id) before.push_back(Text(id));
    CARCOMFORTINFO wiper = {{0, 0, 0, 1, 0, 0, 0, 1}};
    Deliver(10, wiper);
    wiper.byValue[3] = 0;
    Deliver(10, wiper);
    std::vector<std::u16string> after;
    for (UINT id = 0xC3D1; id <= 0xC3E4; ++id) after.push_back(Text(id));
    EXPECT_EQ(after, before) << "offset 3 writes no comfort control";
}

// Audio rows in screen order; its level: off, on, or text 16 and the value
// less 1. Air conditioning: two enumerations of their own.
TEST_F(SettingTest, AudioAndAirConditioningTexts) {
    ASSERT_NE(Show(39), nullptr);
    Deliver(68, Support({0}));
    // ShownLabels is given all five ids, yet bit 0 alone must bring up 0xCC89, which is neither
    // the lowest id nor hidden behind gaps left by the others: it takes the first slot.
    EXPECT_EQ(ShownLabels({0xCC89, 0xCC81, 0xCC85, 0xCC8D, 0xCC91}), (std::vector<UINT>{0xCC89}));
    EXPECT_EQ(BoxOf(0xCC89), LabelSlot(0));
    auto comfort = [&](int n) { return LangText(u"CarComfortSetLang.lng", n); };
    // Value 5 shows text 16 with 4, and value 2 shows it with 1. No two neighbouring cases share a
    // text, so one left over from the previous record would fail.
    const struct {
        BYTE value;
        std::u16string shown;
    } levels[] = {{5, comfort(16) + u" 4"}, {1, comfort(15)}, {0, comfort(14)}, {2, comfort(16) + u" 1"}};
    for (const auto& c : levels) {
        CARAUDIOINFO info = {};
        info.byValue[2] = c.value;
        Deliver(67, info);
        // The cast makes a failure print the number; a BYTE would be streamed as a character.
        EXPECT_EQ(Text(0xCC87), c.shown) << int(c.value);
    }

    m_root->SwitchSubPage(2);
    // The switch changes the page on show, so m_page has to be read again before anything is sent
    // to or asked of page 2.
    m_page = Sub();
    auto air = [&](int n) { return LangText(u"AirCtrlLang.lng", n); };
    // Both bytes are 1, yet one control shows text 12 and the other text 6, so the two fields
    // can't share one table.
    Deliver(2, CARAIRCTRLINFO{{1, 1}});
    EXPECT_EQ(Text(0xC257), air(12));
    EXPECT_EQ(Text(0xC253), air(6));
    Deliver(2, CARAIRCTRLINFO{{4, 4}});
    EXPECT_EQ(Text(0xC257), air(12)) << "4 leaves the text";
    EXPECT_EQ(Text(0xC253), air(6));
}

// Mirrors and wipers: seven rows (bit 4 none) on two screens, paged by the
// page's own ids; the shared paging ids do nothing there.
TEST_F(SettingTest, MirrorAndWiperPagesWithItsOwnIds) {
    ASSERT_NE(Show(30), nullptr);
    const std::vector<UINT> labels = {0xC930, 0xC934, 0xC938, 0xC93C, 0xC940, 0xC944, 0xC948};
    Deliver(49, FirstBits(8));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC930, 0xC934, 0xC938, 0xC93C}));
    EXPECT_EQ(BoxOf(0xC930), (Box{210, 74, 400, 75})) << "a heading across the list";
    // Tried on the first screen, where a step forward would be visible. The shared back id is
    // tried later from the second screen for the same reason; on the first it would prove nothing.
    Command(0xC2DE);
    EXPECT_EQ(ShownLabels(labels).front(), 0xC930u);
    Command(0xC94D);
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC940, 0xC944, 0xC948}));
    // On the last screen only the way back is enabled.
    EXPECT_TRUE(Enabled(0xC94C));
    EXPECT_FALSE(Enabled(0xC94D));
    Command(0xC2DD);
    EXPECT_EQ(ShownLabels(labels).front(), 0xC940u);
    Command(0xC94C);
    EXPECT_EQ(ShownLabels(labels).front(), 0xC930u);
    // Offsets 0 and 4 are non-zero, the latter with 7 instead of 1, and 0xC936 and 0xC94A both
    // show text 12 while 0xC93A shows text 10.
    Deliver(48, CARMIRRORWIPERINFO{{1, 0, 0, 0, 7}});
    EXPECT_EQ(Text(0xC936), LangText(u"AirSet.lng", 12));
    EXPECT_EQ(Text(0xC93A), LangText(u"AirSet.lng", 10));
    EXPECT_EQ(Text(0xC94A), LangText(u"AirSet.lng", 12));
}

// The tip of the comfort, wiper and audio pages under the virtual clock.
TEST_F(SettingTest, TipsLastThreeSecondsFromTheLastTrigger) {
    Show(24);
    ASSERT_NE(m_root, nullptr);
    // The three pages use the same ids for the tip and its triggers, so one body covers them; only
    // the support code at the end and the key check depend on the page.
    for (UINT page : {7u, 38u, 39u}) {
        m_root->SwitchSubPage(page);
        m_page = Sub();
        auto shown = [&] { return Visible(0xC3EE) && Visible(0xC3EF); };
        EXPECT_FALSE(shown()) << page;
        Command(0xC3E2);
        // The first trigger is at 0 ms and the second at 2000. The tip must still show at 4999 and
        // be gone at 5000; a timer left running from the first trigger would hide it at 3000.
        m_kit.Advance(2000);
        CKVTCanBusSetDouble* parser = DoubleOf(m_page);
        ASSERT_NE(parser, nullptr);
        // The key check compares the whole list of calls, so whatever was recorded earlier has to
        // go first.
        parser->ClearCalls();
        m_root->DefWindowProcW(WM_BTNSTATE, 0xC3E4, 1);
        Command(0xC3E4);
        if (page == 7) {  // the trigger is the bit-4 row's plus, a key as well
            EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {7, 0x204}}}));
        }
        // A timer with another id runs on the page's parent window every 100 ms, so it can tick
        // many times within the 2999 ms. A page that took any timer for its own would hide the tip
        // early. It is killed before the last millisecond, leaving that step to the tip's own
        // timer.
        const UINT_PTR foreign = KVT_PAGE_TIMER(94, 2);
        SetTimer(m_page->m_hWndParent, foreign, 100, nullptr);
        m_kit.Advance(2999);
        KillTimer(m_page->m_hWndParent, foreign);
        EXPECT_TRUE(shown()) << page;
        m_kit.Advance(1);
        EXPECT_FALSE(shown()) << page;
        // The tip is raised again and no time passes before the record arrives, so it is the
        // record that hides it and not the clock.
        Command(0xC3E2);
        Deliver(page == 7 ? 11 : page == 38 ? 66 : 68, Support({0}));
        EXPECT_FALSE(shown()) << page << ": a support record hides it";
    }
}

// Light durations split at 60 (an unsigned byte and a signed 32-bit field),
// one decimal; the row of bit 1 above bit 0's.
TEST_F(SettingTest, LightDurationsAndDecimal) {
    ASSERT_NE(Show(5), nullptr);
    Deliver(9, Support({0, 1}));
    // The ids are passed in one order and expected back in the other: ShownLabels answers by place
    // on the screen, not by the order of its argument.
    EXPECT_EQ(ShownLabels({0xC392, 0xC396}), (std::vector<UINT>{0xC396, 0xC392}));
    auto text = [&](int n) { return LangText(u"CarLightSysLang.lng", n); };
    const std::u16string min = u" " + text(2), s = u" " + text(3);
    // Whole minutes come first and a zero remainder is dropped: 75 gives 1 and 15, 60 gives only
    // 1, and 3600 stays 60 minutes with no hours. Zero has a text of its own. Division truncates
    // toward zero, so -90 gives -1 and -30, both with a sign. 255 gives 4 and 15, which a byte
    // read as signed could not.
    const struct {
        int value;
        UINT ctrl;
        std::u16string shown;
    } durations[] = {
        {30, 0xC394, u"30" + s},          {60, 0xC394, u"1" + min},     {75, 0xC394, u"1" + min + u" 15" + s},
        {0, 0xC394, text(14)},            {3600, 0xC3A4, u"60" + min},  {-90, 0xC3A4, u"-1" + min + u" -30" + s},
        {0, 0xC3A4, text(14)},            {255, 0xC394, u"4" + min + u" 15" + s},
    };
    for (const auto& c : durations) {
        CARLIGHTSETINFO info = {};
        if (c.ctrl == 0xC394) info.bySeconds0 = static_cast<BYTE>(c.value);
        else info.nSeconds4 = c.value;
        Deliver(8, info);
        EXPECT_EQ(Text(c.ctrl), c.shown) << c.value;
    }
    // std::pair deduces its types by value, so the two literals of different length both become
    // pointers and the pairs can share one initializer list. The value 12.0 shows that the decimal
    // stays even when it is zero.
    for (const auto& [value, shown] : {std::pair{2.5f, u"2.5"}, std::pair{12.0f, u"12.0"}}) {
        CARLIGHTSETINFO info = {};
        info.fNumber8 = value;
        Deliver(8, info);
        EXPECT_EQ(Text(0xC3A8), shown + s);
    }
}

// Vehicle settings: a digit 0-4 (5 keeps it); five rows paged by its ids.
TEST_F(SettingTest, VehicleSettingsDigitAndPaging) {
    ASSERT_NE(Show(17), nullptr);
    Deliver(28, CARSETTINGINFO{{1, 0, 0, 0}, 3});
    EXPECT_EQ(Text(0xC4D3), u"3");
    EXPECT_EQ(Text(0xC4C3), LangText(u"AirSet.lng", 12));
    EXPECT_EQ(Text(0xC4C7), LangText(u"AirSet.lng", 10));
    // The digit from the record before must survive a value outside the range, neither cleared nor
    // shown as 5.
    Deliver(28, CARSETTINGINFO{{}, 5});
    EXPECT_EQ(Text(0xC4D3), u"3");
    Deliver(29, FirstBits(5));
    const std::vector<UINT> labels = {0xC4C1, 0xC4C5, 0xC4C9, 0xC4CD, 0xC4D1};
    EXPECT_EQ(ShownLabels(labels).size(), 4u);
    // Four rows fill a screen, so the fifth stands alone on the second one.
    Command(0xC4D6);
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC4D1}));
    Command(0xC4D5);
    EXPECT_EQ(ShownLabels(labels).size(), 4u);
}

// Driver's personal: durations of texts 20/21, the level, crossed offsets,
// list order.
TEST_F(SettingTest, DriversPersonalTexts) {
    ASSERT_NE(Show(23), nullptr);
    auto text = [&](int n) { return LangText(u"DriverSelfSetLang.lng", n); };
    // The duration splits at 60 as on the light page: 125 gives 2 and 5, and 120 drops the
    // seconds. The level is shown against its maximum: 10 of 10 is MAX, 1 of 3 is 33%, and 0 is
    // OFF. With a maximum of 0 the answer is OFF whatever the level, so nothing is divided by
    // zero.
    const struct {
        BYTE seconds, maximum, level;
        std::u16string duration, shownLevel;
    } cases[] = {
        {45, 10, 10, u"45 " + text(21), u"MAX"},
        {120, 10, 0, u"2 " + text(20), u"OFF"},
        {125, 0, 5, u"2 " + text(20) + u" 5 " + text(21), u"OFF"},
        {0, 3, 1, text(16), u"33%"},
    };
    for (const auto& c : cases) {
        CARDRIVESELFINFO info = {};
        info.bySeconds5[0] = c.seconds;
        info.byMaximum9 = c.maximum;
        info.byLevel10 = c.level;
        // One of these is shown as a digit and the other as a text, so swapping the two offsets
        // would change both controls.
        info.byNumber7 = 7;
        info.byChoice8 = 2;
        Deliver(36, info);
        EXPECT_EQ(Text(0xC5C7), c.duration);
        EXPECT_EQ(Text(0xC5D7), c.shownLevel);
        EXPECT_EQ(Text(0xC5D3), u"7") << "offset 7 on bit 8's row";
        EXPECT_EQ(Text(0xC5CF), text(14)) << "offset 8 on bit 7's row";
    }
    Deliver(37, FirstBits(5));
    const std::vector<UINT> labels = {0xC5B1, 0xC5B5, 0xC5B9, 0xC5BD, 0xC5C1};
    // The list order is not the id order: 0xC5B5 comes last, so it is pushed to the second screen
    // although its id is the second lowest.
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC5B1, 0xC5B9, 0xC5BD, 0xC5C1}));
    Command(0xC2DE);
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC5B5}));
    EXPECT_EQ(BoxOf(0xC5B5), LabelSlot(0));
}

// Park alarm: offsets 5 and 6 crossed; row 6 listed on its label and left
// enabled, its button sending the page's key 1, hidden without its label. Assistance: seven rows on two tabs.
TEST_F(SettingTest, ParkAlarmAndAssistanceRows) {
    ASSERT_NE(Show(10), nullptr);
    CARPARKALARMINFO info = {};
    // The array starts at offset 4, so elements 1 and 2 are offsets 5 and 6. Different values are
    // needed to show which control takes which.
    info.byNumber4[1] = 1;
    info.byNumber4[2] = 2;
    Deliver(16, info);
    EXPECT_EQ(Text(0xC4F3), u"1");
    EXPECT_EQ(Text(0xC4EF), u"2");
    Deliver(17, Support({0, 6}));
    EXPECT_EQ(ShownLabels({0xC4E1, 0xC4F9}), (std::vector<UINT>{0xC4E1, 0xC4F9}));
    EXPECT_TRUE(Enabled(0xC4FB)) << "row 6's button left as it is";
    CKVTCanBusSetDouble* parser = DoubleOf(m_page);
    ASSERT_NE(parser, nullptr);
    parser->ClearCalls();
    m_root->DefWindowProcW(WM_BTNSTATE, 0xC4FB, 1);
    EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {10, 1}}}))
        << "row 6's button asks the car for its rear camera";
    EXPECT_FALSE(Enabled(0xC4E3));

    // Page 10 is left before its layout file is changed, so that coming back builds it again from
    // the new file.
    m_root->SwitchSubPage(24);
    std::ifstream file(CKVTPageKit::HostPathOf(u"ParkAlarmPage.Xml"));
    std::string layout((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = layout.find("<Ctrl id=\"0xC4F9\"");
    // Without this check a missing element would hand npos to erase, which throws.
    ASSERT_NE(at, std::string::npos);
    // Cuts the label's whole element; the 7 is the length of the closing tag. The other controls
    // of row 6 stay in the layout, so the page has a row whose label alone is missing.
    layout.erase(at, layout.find("</Ctrl>", at) + 7 - at);
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"ParkAlarmPage.Xml", layout));
    m_root->SwitchSubPage(10);
    m_page = Sub();
    Deliver(17, Support({0, 6}));
    EXPECT_FALSE(Visible(0xC4FB)) << "row 6 without its label: hidden";
    EXPECT_FALSE(Visible(0xC4FD)) << "and not counted";

    m_root->SwitchSubPage(9);
    m_page = Sub();
    Deliver(15, FirstBits(7));
    const std::vector<UINT> labels = {0xC442, 0xC446, 0xC44A, 0xC70C, 0xC710, 0xC714, 0xC718};
    EXPECT_EQ(ShownLabels(labels).size(), 4u);
    Command(0xC2DE);
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC710, 0xC714, 0xC718}));
}

// Time format: editable rows whatever the bits, display-only rows by bits
// 0 and 1 unless 2 and 3; no paging control. Units: "Unit.lng" texts.
TEST_F(SettingTest, TimeFormatAndUnitRows) {
    ASSERT_NE(Show(11), nullptr);
    // 0xC522 and 0xC526 are the editable values, 0xC530 and 0xC531 the display-only ones. The
    // results below follow this order because the lambda walks this list.
    const std::vector<UINT> values = {0xC522, 0xC530, 0xC526, 0xC531};
    auto shownValues = [&] {
        std::vector<UINT> shown;
        for (UINT id : values)
            if (Visible(id)) shown.push_back(id);
        return shown;
    };
    Deliver(19, Support({}));
    EXPECT_EQ(shownValues(), (std::vector<UINT>{0xC522, 0xC526}));
    Deliver(19, Support({0, 1}));
    EXPECT_EQ(shownValues(), values);
    EXPECT_EQ(BoxOf(0xC520).y, BoxOf(0xC530).y - 10) << "the shared label beside the display";
    EXPECT_EQ(BoxOf(0xC524).y, BoxOf(0xC531).y - 10);
    Deliver(19, Support({0, 1, 2, 3}));
    EXPECT_EQ(shownValues(), (std::vector<UINT>{0xC522, 0xC526}));
    // A format of 7 reads as 24H just as any flag that is set, and the text goes to the editable
    // and the display-only control alike.
    Deliver(18, CARTIMESETINFO{7, 1});
    EXPECT_EQ(Text(0xC522), u"24H");
    EXPECT_EQ(Text(0xC530), u"24H");
    EXPECT_EQ(Text(0xC531), u"DMY");
    // The format in the same record is still applied, so an order out of range spoils only its own
    // field.
    Deliver(18, CARTIMESETINFO{0, 3});
    EXPECT_EQ(Text(0xC530), u"12H");
    EXPECT_EQ(Text(0xC526), u"DMY") << "order 3 leaves the texts";

    m_root->SwitchSubPage(12);
    m_page = Sub();
    Deliver(21, FirstBits(6));
    EXPECT_EQ(ShownLabels({0xC550, 0xC554, 0xC558, 0xC55C, 0xC560, 0xC564}).size(), 4u);
    // On the first of two screens only the step forward is enabled; this page pages by ids of its
    // own.
    EXPECT_TRUE(Enabled(0xC58E));
    EXPECT_FALSE(Enabled(0xC58D));
    Deliver(20, CARUNITINFO{{0, 3, 1, 0, 4, 9}});
    EXPECT_EQ(Text(0xC556), LangText(u"Unit.lng", 2));
    EXPECT_EQ(Text(0xC562), LangText(u"Unit.lng", 12));
    EXPECT_EQ(Text(0xC55A), LangText(u"Unit.lng", 5));
}

// The cluster's level bar keeps its range; the value rounded; a clear bit
// hides the row, not the bar.
TEST_F(SettingTest, ClusterLevelAndValue) {
    ASSERT_NE(Show(14), nullptr);
    auto position = [&] {
        // The start value matches no expected position, so a missing bar or an unanswered message
        // fails the comparison. The bar writes its position through the pointer passed as WPARAM.
        int pos = -100;
        if (IKVTCtrlBase* bar = Ctrl(0xC3F7)) bar->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    };
    EXPECT_FALSE(Enabled(0xC3F7));
    // 200 lies beyond the bar's range and stops at 111, while 0 and 50 pass unchanged. Going from
    // high to low and up again shows that each record moves the bar.
    for (const auto& [level, shown] : {std::pair{200, 111}, std::pair{0, 0}, std::pair{50, 50}}) {
        CARCLUSTERINFO info = {};
        info.byLevel = static_cast<BYTE>(level);
        info.fValue = 12.6f;
        Deliver(38, info);
        EXPECT_EQ(position(), shown) << level;
    }
    // 12.6 must become 13; cutting off the decimals would give 12.
    EXPECT_EQ(Text(0xC3F3), u"13");
    Deliver(39, Support({0}));
    EXPECT_TRUE(Visible(0xC3F1));
    Deliver(39, Support({}));
    for (UINT id = 0xC3F1; id <= 0xC3F4; ++id) EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(0xC3F7));
}

// The cluster's state image: both images of the control, 1 on, 2 off.
class SettingImageTest : public SettingTest {
protected:
    // Hands the base fixture the library of test controls, whose records let a test read back the
    // images and the skin a control was given.
    SettingImageTest() : SettingTest({u"KVTTestCtrls.dll"}) {}
};

TEST_F(SettingImageTest, ClusterStateLoadsItsImageTwice) {
    ASSERT_NE(Show(14), nullptr);
    // State 3 counts as on, not only 1. The record is expected to hold just the latest delivery's
    // pair: {1, 1} after the second round, not {2, 2, 1, 1}.
    for (const auto& [state, image] : {std::pair{0, 2}, std::pair{3, 1}}) {
        CARCLUSTERINFO info = {};
        info.byState = static_cast<BYTE>(state);
        Deliver(38, info);
        const TestCtrlRecord* record = TestRecordOf(Ctrl(0xC3F2));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->images, (std::vector<int>{image, image})) << state;
        EXPECT_EQ(record->skin, u"ZuheyibiaoPage.KSkin");
    }
}

// Factory reset: a row's button opens its question with its key; confirm
// sends the key pressed and released, then closes; a support record keeps
// the question open. The key pages send their keys and ask nothing.
TEST_F(SettingTest, FactoryResetAsksAndKeyPagesSend) {
    ASSERT_NE(Show(8), nullptr);
    EXPECT_FALSE(Visible(0xC405));
    Deliver(13, FirstBits(7));
    Command(0xC2DE);
    EXPECT_EQ(ShownLabels({0xC401, 0xC408, 0xC40C, 0xC410, 0xC414, 0xC418, 0xC41C}),
              (std::vector<UINT>{0xC414, 0xC418, 0xC41C}));
    EXPECT_TRUE(Enabled(0xC41E)) << "a row's button is pressed";
    // For row n the question is text 2n - 1 and the key is n: row 4 has text 7 and key 4, row 7
    // has text 13 and key 7. The first button belongs to a row of the first screen while the
    // second is up, and its command is answered all the same.
    const struct {
        UINT button;
        int text;
        UINT key;
    } cases[] = {{0xC412, 7, 4}, {0xC403, 1, 1}, {0xC41E, 13, 7}};
    CKVTCanBusSetDouble* parser = DoubleOf(m_page);
    for (const auto& c : cases) {
        Command(c.button);
        EXPECT_TRUE(Visible(0xC405));
        EXPECT_EQ(Text(0xC405), LangText(u"CarFactoryLang.lng", c.text)) << c.button;
        Deliver(13, FirstBits(7));
        EXPECT_TRUE(Visible(0xC406)) << "a support record leaves the question open";
        EXPECT_FALSE(Enabled(0xC405));
        parser->ClearCalls();
        // A click arrives as press, release and then command. The press and release carry the key;
        // only the command closes the question.
        m_root->DefWindowProcW(WM_BTNSTATE, 0xC406, 1);
        m_root->DefWindowProcW(WM_BTNSTATE, 0xC406, 0);
        EXPECT_TRUE(Visible(0xC406)) << "open until the command";
        Command(0xC406);
        EXPECT_FALSE(Visible(0xC406));
        // Checked after the command, so the exact lists also show that the command sends no key a
        // second time.
        EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {8, c.key}}}));
        EXPECT_EQ(parser->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {8, c.key}}}));
    }

    // All members carry the u suffix so that the tuples have one type, as the initializer list
    // requires.
    for (const auto& [page, button, key] : {std::tuple{15u, 0xC5F2u, 3u}, std::tuple{16u, 0xC5F8u, 0x11u}}) {
        m_root->SwitchSubPage(page);
        m_page = Sub();
        ASSERT_NE(m_page, nullptr);
        EXPECT_TRUE(DoubleOf(m_page)->Calls("RequestInfo").empty()) << page;
        m_root->DefWindowProcW(WM_BTNSTATE, button, 1);
        EXPECT_EQ(DoubleOf(m_page)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {page, key}}}));
    }
}

// Null and short-coded records, other pages' codes, missing controls.
TEST_F(SettingTest, NewPagesIgnoreBadInput) {
    Show(24);
    ASSERT_NE(m_root, nullptr);
    // The first 12 bytes are 0xFF and the rest are zero, so every field or bit read from the front
    // is at its extreme.
    const BYTE bytes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (UINT page : {2u, 7u, 30u, 38u, 39u, 5u, 17u, 9u, 10u, 23u, 11u, 12u, 14u, 8u, 15u, 16u}) {
        m_root->SwitchSubPage(page);
        m_page = Sub();
        ASSERT_NE(m_page, nullptr) << page;
        // The record pointer is null. The range takes in each record code the tests above deliver,
        // the highest being 68, so every page meets its own codes without data.
        for (UINT code = 0; code < 80; ++code) m_page->WindowProc(WM_KVTCANBUSSETINFO, code, 0);
        // None of the tests above delivers these codes. A page that took the bytes for its support
        // record would see its bits set and could bring up the paging control checked below.
        for (UINT code : {4u, 5u, 46u, 47u, 52u, 53u}) ToPage(code, bytes);
        m_page->DefWindowProcW(WM_COMMAND, 0xFFFF, 0);
        EXPECT_FALSE(Visible(0xC2DE)) << page;
    }
}

}  // namespace
