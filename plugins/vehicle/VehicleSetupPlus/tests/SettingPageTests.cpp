// The setting-list pages of the vehicle plug-in: their rows, value texts,
// the more-function page's confirmation, and bad input.
#include <gtest/gtest.h>

#include <cstring>

#include "HostDevices.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

// Each page's support and value codes, as it asks for them.
TEST_F(SettingTest, EachPageAsksForItsSupportThenItsValues) {
    // In each row the support code is the value code plus one. For pages 38, 39 and 40 that makes
    // the support code even, so odd or even alone doesn't tell the two apart.
    const struct {
        UINT page, support, values, menuButton;
    } cases[] = {
        {29, 47, 46, 0xC12B}, {28, 45, 44, 0xC12A}, {26, 41, 40, 0xC128}, {40, 70, 69, 0xC136},
        {32, 53, 52, 0xC12E}, {3, 5, 4, 0xC10C},    {4, 7, 6, 0xC10D},    {31, 51, 50, 0xC12D},
        // The pages with bodies or layouts of their own.
        {6, 25, 24, 0xC113},  {18, 27, 26, 0xC11D}, {20, 33, 32, 0xC109}, {33, 55, 54, 0xC12F},
        {34, 57, 56, 0xC130},
        {2, 3, 2, 0xC10B},    {7, 11, 10, 0xC10F},  {30, 49, 48, 0xC12C}, {38, 66, 65, 0xC134},
        {39, 68, 67, 0xC135}, {5, 9, 8, 0xC10E},    {17, 29, 28, 0xC11C}, {9, 15, 14, 0xC112},
        {10, 17, 16, 0xC114}, {23, 37, 36, 0xC11E}, {11, 19, 18, 0xC108}, {12, 21, 20, 0xC115},
        {14, 39, 38, 0xC119}, {8, 13, 12, 0xC111},
    };
    // Sub page 24 builds no page, so Show returns null here; only the root is checked, and the
    // loop makes each page in turn.
    Show(24);
    ASSERT_NE(m_root, nullptr);
    for (const auto& c : cases) {
        m_root->SwitchSubPage(c.page);
        // SwitchSubPage destroys the old sub page, so m_page must be read again before any helper
        // uses it.
        m_page = Sub();
        ASSERT_NE(m_page, nullptr) << c.page;
        // Each page binds a parser of its own, so this list holds just this page's calls.
        // Comparing it whole also fails on a swapped order or an extra request.
        EXPECT_EQ(DoubleOf(m_page)->Calls("RequestInfo"),
                  (std::vector<ParserCall>{{"RequestInfo", {c.support, 0}}, {"RequestInfo", {c.values, 0}}}))
            << c.page;
        // A highlighted button is a disabled one. The global Enabled is needed because the button
        // belongs to the menu, while the fixture's Enabled looks the id up in m_page.
        EXPECT_FALSE(::Enabled(MenuCtrl(c.menuButton))) << c.page << ": its menu button highlighted";
    }
}

// Lighting: bit 0 offers heading 0 and row 4; headings go across the list;
// rows keep list order; seconds and percentages.
TEST_F(SettingTest, LightingRowsAndValues) {
    ASSERT_NE(Show(29), nullptr);
    // Label ids are 4 apart and a row's value control is its label plus 2: label 0xC8E4 has its
    // value text in 0xC8E6.
    const std::vector<UINT> labels = {0xC8E0, 0xC8E4, 0xC8E8, 0xC8EC, 0xC8F0, 0xC8F4,
                                      0xC8F8, 0xC8FC, 0xC900, 0xC904, 0xC908, 0xC90C};
    Deliver(47, Support({0}));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC8E0, 0xC8F0}));
    EXPECT_EQ(BoxOf(0xC8E0), (Box{210, 74, 400, 75}));
    EXPECT_FALSE(Enabled(0xC8E0));
    // Row 4 moves up to slot 1, y = 74 + 83 = 157, because hidden rows take no slot.
    EXPECT_EQ(BoxOf(0xC8F0), LabelSlot(1));
    // New support bits replace the earlier ones: heading 0 and row 4 go. The three rows left fit
    // on one tab of four, so 0xC58D stays hidden.
    Deliver(47, Support({1, 2, 4}));
    EXPECT_EQ(ShownLabels(labels), (std::vector<UINT>{0xC8E4, 0xC8E8, 0xC8EC}));
    EXPECT_FALSE(Visible(0xC58D));

    CARLIGHTINFO info = {};
    info.byChoice0 = 2;
    info.bySwitch1[0] = 7;
    info.byPercent4[0] = 30;
    info.byPercent4[2] = 100;
    info.bySeconds7[0] = 30;
    // Rows the support bits hide still take their texts: 0xC8FA, 0xC906 and 0xC90E are read below
    // although their labels are not shown.
    Deliver(46, info);
    EXPECT_EQ(Text(0xC8E6), LangText(u"CarLightLang.lng", 14));
    EXPECT_EQ(Text(0xC8EA), LangText(u"CarLightLang.lng", 15));
    EXPECT_EQ(Text(0xC8EE), LangText(u"CarLightLang.lng", 18));
    EXPECT_EQ(Text(0xC8F2), LangText(u"CarLightLang.lng", 17));
    EXPECT_EQ(Text(0xC8FA), u"30 s");
    EXPECT_EQ(Text(0xC906), u"30%");
    EXPECT_EQ(Text(0xC90E), u"100%");
    // This check relies on the record before it: the 2 set text 14, and the 3 must leave that text
    // standing.
    info.byChoice0 = 3;
    info.byChoice3 = 2;
    Deliver(46, info);
    EXPECT_EQ(Text(0xC8E6), LangText(u"CarLightLang.lng", 14)) << "out of the table: left";
    EXPECT_EQ(Text(0xC8EA), LangText(u"CarLightLang.lng", 15));
}

// Driver: all 13 rows make 4 tabs; the heading of bit 8 stands on tab 2
// after the rows of bits 11 and 12; the last tab holds only bit 9's row.
TEST_F(SettingTest, DriverRowsMakeFourTabs) {
    ASSERT_NE(Show(28), nullptr);
    const std::vector<UINT> labels = {0xC890, 0xC894, 0xC898, 0xC89C, 0xC8A0, 0xC8A4, 0xC8A8,
                                      0xC8AC, 0xC8B0, 0xC8B4, 0xC8B8, 0xC8BC, 0xC8C0};
    Deliver(45, FirstBits(13));
    // Thirteen rows at four a tab give 3 full tabs and one row over. The tabs follow the page's
    // list order, which here is also id order.
    const std::vector<std::vector<UINT>> tabs = {
        {0xC890, 0xC894, 0xC898, 0xC89C},
        {0xC8A0, 0xC8A4, 0xC8A8, 0xC8AC},
        {0xC8B0, 0xC8B4, 0xC8B8, 0xC8BC},
        {0xC8C0},
    };
    for (size_t t = 0; t < tabs.size(); ++t) {
        EXPECT_EQ(ShownLabels(labels), tabs[t]) << "tab " << t;
        // The press after the last tab's check finds no further tab, so the button checked below
        // has also been pressed at the end of the list.
        Command(0xC58E);
    }
    EXPECT_FALSE(Enabled(0xC58E));
    // Slot 3 starts at y = 74 + 3 * 83 = 323. The heading is on tab 2 and hidden by now, but keeps
    // its place.
    EXPECT_EQ(BoxOf(0xC8BC), (Box{210, 323, 400, 75})) << "a heading in slot 3";

    CARDRIVERINFO info = {};
    info.byChoice2 = 4;
    info.bySwitch3[5] = 1;
    Deliver(44, info);
    EXPECT_EQ(Text(0xC89E), LangText(u"CarDriverSystem.lng", 18));
    EXPECT_EQ(Text(0xC8C2), LangText(u"CarDriverSystem.lng", 20));
    EXPECT_EQ(Text(0xC89A), LangText(u"CarDriverSystem.lng", 19));
    // 5 is outside this row's table, so the text that 4 selected must remain.
    info.byChoice2 = 5;
    Deliver(44, info);
    EXPECT_EQ(Text(0xC89E), LangText(u"CarDriverSystem.lng", 18));
}

// Value texts as the tables say, records before or after the support bits.
TEST_F(SettingTest, ValueTextsOfLocksRemoteAndWindows) {
    ASSERT_NE(Show(3), nullptr);
    auto lock = [&](int n) { return LangText(u"CtrllockLang.lng", n); };
    CARDOORLOCKINFO door = {};
    // On this page the value control for offsets 0 to 14 is 0xC2E3 + 4 * offset. The 9 at offset 1
    // shows in 0xC2E7 as text 28, the same as a 1, while the 0 at offset 0 gives text 27.
    door.bySwitch0[1] = 9;
    door.byMode3 = 2;
    door.byNumber4 = 15;
    door.byMode5 = 3;
    door.bySwitch6[8] = 1;
    Deliver(4, door);  // before the support bits
    Deliver(5, FirstBits(16));
    // Sixteen rows fill four tabs, so three presses lead from the first to the last.
    Command(0xC2DE);
    Command(0xC2DE);
    Command(0xC2DE);
    EXPECT_TRUE(Visible(0xC31B));
    EXPECT_EQ(Text(0xC31B), lock(28)) << "offset 14, on the last tab";
    EXPECT_EQ(Text(0xC2E3), lock(27));
    EXPECT_EQ(Text(0xC2E7), lock(28));
    EXPECT_EQ(Text(0xC2EF), lock(7));
    EXPECT_EQ(Text(0xC2F3), u"15 " + lock(29));
    EXPECT_EQ(Text(0xC2F7), lock(21));
    // Were the expected text empty, the comparison above would hold even for a control that was
    // never written.
    EXPECT_NE(lock(21), u"");
    door.byMode3 = 3;
    door.byMode5 = 1;
    Deliver(4, door);
    EXPECT_EQ(Text(0xC2EF), lock(7)) << "out of the table: left";
    EXPECT_EQ(Text(0xC2F7), lock(19));
    m_root->SwitchSubPage(4);
    m_page = Sub();
    auto remote = [&](int n) { return LangText(u"CtrlRemoteLang.lng", n); };
    // The same number can mean different texts by offset: 0 gives text 14 at offsets 0 and 5, but
    // text 10 at offset 4.
    CARREMOTEINFO key = {{0, 3, 2, 9, 0, 0}};
    Deliver(6, key);
    EXPECT_EQ(Text(0xC343), remote(14));
    EXPECT_EQ(Text(0xC347), remote(10));
    EXPECT_EQ(Text(0xC34B), remote(7));
    EXPECT_EQ(Text(0xC353), remote(10)) << "offset 4's zero";
    EXPECT_EQ(Text(0xC357), remote(14));
    key.byValue[1] = 4;
    key.byValue[3] = 1;
    Deliver(6, key);
    EXPECT_EQ(Text(0xC347), remote(10));
    EXPECT_EQ(Text(0xC34F), remote(7));

    m_root->SwitchSubPage(31);
    m_page = Sub();
    // Bits are not row numbers on this page: bit 2 brings the second label, 0xC974, and 0xC978
    // stays hidden.
    Deliver(51, Support({0, 2}));
    EXPECT_EQ(ShownLabels({0xC970, 0xC974, 0xC978}), (std::vector<UINT>{0xC970, 0xC974}));
    EXPECT_EQ(BoxOf(0xC970), LabelSlot(0));
    CARWINDOORINFO win = {{2, 1, 0}};
    Deliver(50, win);
    EXPECT_EQ(Text(0xC976), LangText(u"CarWinAndDoor.lng", 8));
    EXPECT_EQ(Text(0xC97A), LangText(u"CarWinAndDoor.lng", 10));
    EXPECT_EQ(Text(0xC972), LangText(u"CarWinAndDoor.lng", 3));
}

// Stability and car setting pages: switches of "AirSet.lng"; the car setting
// page's support on the even code.
TEST_F(SettingTest, StabilityAndCarSettingSwitches) {
    ASSERT_NE(Show(26), nullptr);
    Deliver(41, Support({}));
    EXPECT_FALSE(Visible(0xC800));
    EXPECT_FALSE(Visible(0xC58D));
    Deliver(41, Support({0}));
    EXPECT_TRUE(Visible(0xC802));
    // The 1 comes before the 0 so that text 10 is shown to replace text 12, and is not just what
    // the control started with.
    for (BYTE b : {BYTE{1}, BYTE{2}, BYTE{0}}) Deliver(40, CARESCINFO{b});
    EXPECT_EQ(Text(0xC802), LangText(u"AirSet.lng", 10));
    Deliver(40, CARESCINFO{1});
    Deliver(40, CARESCINFO{2});
    EXPECT_EQ(Text(0xC802), LangText(u"AirSet.lng", 12)) << "2 leaves the text";

    m_root->SwitchSubPage(40);
    m_page = Sub();
    Deliver(70, Support({0, 2}));
    EXPECT_EQ(ShownLabels({0xCD00, 0xCD04, 0xCD08}), (std::vector<UINT>{0xCD00, 0xCD08}));
    // The 5 counts as on here and gives text 12, unlike the 2 on page 26, which changes nothing.
    // Its row is hidden, as bit 1 is not set, but still takes the text.
    Deliver(69, CARSETINFO{{0, 5, 1}});
    EXPECT_EQ(Text(0xCD02), LangText(u"AirSet.lng", 10));
    EXPECT_EQ(Text(0xCD06), LangText(u"AirSet.lng", 12));
}

// More functions: 12 rows on 3 tabs; a restore asks first, its confirm key
// goes to the parser with sub page 32 and the tip closes.
TEST_F(SettingTest, MoreFunctionRestoresAskFirst) {
    ASSERT_NE(Show(32), nullptr);
    EXPECT_FALSE(Visible(0xC405));
    Deliver(53, FirstBits(12));
    Command(0xC58E);
    Command(0xC58E);
    EXPECT_EQ(ShownLabels({0xCB00, 0xCB18, 0xCB04, 0xCB1C, 0xCB08, 0xCB14, 0xCB0C, 0xCB28, 0xCB10, 0xCB2C, 0xCB20,
                           0xCB24}),
              (std::vector<UINT>{0xCB10, 0xCB2C, 0xCB20, 0xCB24}));
    // This label runs to x = 200 + 244 = 444, past x = 400 where an ordinary row's minus button
    // begins.
    EXPECT_EQ(BoxOf(0xCB20), (Box{200, 240, 244, 75}));
    EXPECT_EQ(BoxOf(0xCB22), ValueSlot(2));
    EXPECT_TRUE(Enabled(0xCB22)) << "a restore button is pressed";
    EXPECT_FALSE(Enabled(0xCB2E));

    CKVTCanBusSetDouble* parser = DoubleOf(m_page);
    // Two restores are pressed in a row without an answer. The later one must win: 0xCB22 asks
    // with text 15 and its confirm key is 11.
    Command(0xCB26);
    Command(0xCB22);
    EXPECT_TRUE(Visible(0xC405));
    EXPECT_TRUE(Visible(0xC406));
    EXPECT_EQ(Text(0xC405), LangText(u"CarMoreFuncLang.lng", 15));
    // The button states send the key down and up; the command that follows is the click, which
    // closes the tip.
    m_root->DefWindowProcW(WM_BTNSTATE, 0xC406, 1);
    m_root->DefWindowProcW(WM_BTNSTATE, 0xC406, 0);
    Command(0xC406);
    EXPECT_EQ(parser->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {32, 11}}}));
    EXPECT_EQ(parser->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {32, 11}}}));
    EXPECT_FALSE(Visible(0xC405));
    EXPECT_FALSE(Visible(0xC406));

    Command(0xCB26);
    EXPECT_EQ(Text(0xC405), LangText(u"CarMoreFuncLang.lng", 16));
    Command(0xC407);
    EXPECT_FALSE(Visible(0xC407));
    // The count is still the one from the confirmed restore above, as the parser double keeps its
    // calls for the whole test.
    EXPECT_EQ(parser->Calls("OnKeyDown").size(), 1u) << "cancel sends nothing";

    CARMOREFUNCINFO info = {};
    info.bySwitch[9] = 1;
    Deliver(52, info);
    EXPECT_EQ(Text(0xCB2E), LangText(u"CarMoreFuncLang.lng", 12));
    EXPECT_EQ(Text(0xCB02), LangText(u"CarMoreFuncLang.lng", 11));
}

// A record through the root or to the page alone leaves the same state; null
// records, other pages' codes and a page without parser change nothing.
TEST_F(SettingTest, RecordsEitherWayAndBadInput) {
    ASSERT_NE(Show(3), nullptr);
    CARDOORLOCKINFO door = {};
    door.byNumber4 = 40;
    // Deliver would reach the page twice, by its own registration and through the root, so each
    // way is driven alone here.
    ToRoot(5, Support({4, 5}));
    ToRoot(4, door);
    const std::u16string text = Text(0xC2F3);
    const Box box = BoxOf(0xC2F5);
    ToPage(5, Support({4, 5}));
    ToPage(4, door);
    EXPECT_EQ(Text(0xC2F3), text);
    EXPECT_EQ(BoxOf(0xC2F5), box);

    const BYTE bytes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Null records are sent with the page's own codes 4 and 5 too, since those are the ones it
    // would otherwise read.
    for (UINT code : {4u, 5u, 6u, 7u, 46u, 47u, 255u, 0u}) m_page->WindowProc(WM_KVTCANBUSSETINFO, code, 0);
    // Codes 4 and 5 are left out because the page would rightly apply these bytes; under the other
    // codes the text and the two shown rows must stay.
    for (UINT code : {6u, 7u, 46u, 47u, 52u, 53u, 69u, 70u}) ToPage(code, bytes);
    EXPECT_EQ(Text(0xC2F3), text);
    EXPECT_EQ(ShownLabels({0xC2F1, 0xC2F5}), (std::vector<UINT>{0xC2F1, 0xC2F5}));
}

// Without a parser a page asks nothing and still shows its layout.
TEST_F(SettingTest, APageWithoutParserStillShows) {
    // Show would add the parser double, so the plug-in is loaded directly. m_page stays null, and
    // the messages go through the root.
    m_root = m_kit.Load(u"VehicleSetupPlus.dll", 32);
    ASSERT_NE(m_root, nullptr);
    m_root->DefWindowProcW(WM_COMMAND, 0xCB22, 0);
    m_root->DefWindowProcW(WM_BTNSTATE, 0xC406, 1);
}

// On the simulated CAN bus: the door-lock page shows every row with the
// device's values; plus on a switch flips it, plus on a number steps it.
TEST_F(SettingTest, TheCanBusDeviceAnswersAndTakesKeys) {
    RegisterHostDevices();
    m_root = m_kit.Load(u"VehicleSetupPlus.dll", 3);
    ASSERT_NE(m_root, nullptr);
    // The device's answers arrive at the next pump, so the values can be read only after this
    // call; the same holds after the key presses below.
    m_kit.Advance(0);
    m_page = Sub();
    ASSERT_NE(m_page, nullptr);
    auto lock = [&](int n) { return LangText(u"CtrllockLang.lng", n); };
    EXPECT_TRUE(Visible(0xC2E1));
    EXPECT_TRUE(Visible(0xC2DE));
    EXPECT_EQ(Text(0xC2E3), lock(28));
    EXPECT_EQ(Text(0xC2F3), u"15 " + lock(29));
    // A plus button is its label's id plus 3: 0xC2E1 gives 0xC2E4 and 0xC2F1 gives 0xC2F4.
    for (UINT plus : {0xC2E4u, 0xC2F4u}) {
        m_root->DefWindowProcW(WM_BTNSTATE, plus, 1);
        m_root->DefWindowProcW(WM_BTNSTATE, plus, 0);
    }
    m_kit.Advance(0);
    EXPECT_EQ(Text(0xC2E3), lock(27));
    EXPECT_EQ(Text(0xC2F3), u"16 " + lock(29));
}

// Offset 22 of the door-lock record: a font height and a text; a value out
// of the table keeps both.
class SettingFontTest : public SettingTest {
protected:
    // Fonts and calls are recorded by the test control library, so it takes the place of the
    // default one.
    SettingFontTest() : SettingTest({u"KVTTestCtrls.dll"}) {}
};

TEST_F(SettingFontTest, DoorLockTextSizeSetsFontAndText) {
    ASSERT_NE(Show(3), nullptr);
    const struct {
        BYTE value;
        LONG height;
        int text;
    } cases[] = {{1, 22, 23}, {7, 22, 23}, {3, 18, 25}, {0, 28, 5}, {4, 18, 26}};
    for (const auto& c : cases) {
        CARDOORLOCKINFO door = {};
        door.byFontText22 = c.value;
        ToPage(4, door);
        const TestCtrlRecord* record = TestRecordOf(Ctrl(0xC31F));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->font.lfHeight, c.height) << int(c.value);
        EXPECT_EQ(record->font.lfWeight, 600);
        EXPECT_EQ(Text(0xC31F), LangText(u"CtrllockLang.lng", c.text)) << int(c.value);
    }
}

// A heading across the list: format 4 and the heading font field by field.
TEST_F(SettingFontTest, AHeadingGetsTheHeadingFont) {
    ASSERT_NE(Show(29), nullptr);
    // Bit 0 fills slots 0 and 1 with heading 0 and row 4, so bit 5's heading lands in slot 2, y =
    // 74 + 2 * 83 = 240.
    Deliver(47, Support({0, 5}));
    const TestCtrlRecord* record = TestRecordOf(Ctrl(0xC8F4));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(std::find(record->calls.begin(), record->calls.end(), "SetTextFormat 4"), record->calls.end());
    const LOGFONTW& f = record->font;
    EXPECT_EQ(std::u16string(f.lfFaceName), u"Tahoma");
    EXPECT_EQ(f.lfHeight, 30);
    EXPECT_EQ(f.lfWidth, 0);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfOrientation, 0);
    EXPECT_EQ(f.lfWeight, 600);
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfUnderline, 0);
    EXPECT_EQ(f.lfStrikeOut, 0);
    EXPECT_EQ(f.lfCharSet, 1);
    EXPECT_EQ(f.lfOutPrecision, 0);
    EXPECT_EQ(f.lfClipPrecision, 0);
    EXPECT_EQ(f.lfQuality, 5);
    EXPECT_EQ(f.lfPitchAndFamily, 0);
    EXPECT_EQ(BoxOf(0xC8F4), (Box{210, 240, 400, 75})) << "after heading 0 and row 4";
}

}  // namespace
