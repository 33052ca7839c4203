// The function menu: the offered buttons in menu order, six to a screen or
// five and a paging button, their places, paging, highlighting with the
// title, and a bitmap that comes after the highlight.
#include <algorithm>

#include "KVTHeadRecorder.h"
#include "TestCtrl.h"
#include "VehicleTestKit.h"

using namespace vehicletest;

namespace {

class FunctionMenuTest : public VehicleTest {};

std::vector<UINT> Buttons(size_t from, size_t to) {
    return std::vector<UINT>(kMenuOrder.begin() + static_cast<std::ptrdiff_t>(from),
                             kMenuOrder.begin() + static_cast<std::ptrdiff_t>(std::min(to, kMenuOrder.size())));
}

}  // namespace

// How many functions are offered: the screens, the buttons of each and the
// paging button shown with them (down on every screen but the last).
TEST_F(FunctionMenuTest, OfferedFunctionsFillScreensOfSixOrFiveAndAPagingButton) {
    struct Case {
        size_t offered;
        int screens;
    };
    ASSERT_NE(Load(24), nullptr);
    for (const Case& c : {Case{6, 1}, Case{7, 2}, Case{10, 2}, Case{11, 3}, Case{38, 8}}) {
        SCOPED_TRACE(c.offered);
        SendBitmap(FirstButtons(c.offered));
        const size_t perScreen = c.screens == 1 ? 6 : 5;
        for (int screen = 1; screen <= c.screens; ++screen) {
            SCOPED_TRACE(screen);
            EXPECT_EQ(ShownButtons(), Buttons((screen - 1) * perScreen, std::min(screen * perScreen, c.offered)));
            EXPECT_EQ(Shown(kDown), screen < c.screens);
            EXPECT_EQ(Shown(kUp), c.screens > 1 && screen == c.screens);
            m_kit.Send(WM_COMMAND, kDown, 0);
        }
        // Down on the last screen changes nothing; up goes back to the first.
        EXPECT_EQ(ShownButtons(), Buttons((c.screens - 1) * perScreen, c.offered));
        m_kit.Send(WM_COMMAND, kUp, 0);
        EXPECT_EQ(ShownButtons(), Buttons(0, perScreen));
    }
}

TEST_F(FunctionMenuTest, HighlightingTheTwelfthButtonShowsScreenThreeAndTitlesThePage) {
    ASSERT_NE(Load(24), nullptr);
    CHeadRecorder head;
    Menu()->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    SendBitmap(FirstButtons(kMenuOrder.size()));
    m_root->SwitchSubPage(kMenuSubPages[11]);
    EXPECT_EQ(ShownButtons(), Buttons(10, 15));
    EXPECT_FALSE(::Enabled(MenuCtrl(kMenuOrder[11])));
    EXPECT_EQ(head.titles, (std::vector<std::string>{"CanBusBase.lng 0"}));
    EXPECT_TRUE(Shown(kDown));

    // Another page: its button highlighted, the one before enabled again.
    m_root->SwitchSubPage(kMenuSubPages[0]);
    EXPECT_EQ(ShownButtons(), Buttons(0, 5));
    EXPECT_TRUE(::Enabled(MenuCtrl(kMenuOrder[11])));
    EXPECT_FALSE(::Enabled(MenuCtrl(kMenuOrder[0])));
}

// The bitmap arrives after the page highlighted its button (the parser
// answers at the next pump), or a new menu keeps the screen of the one
// before: the menu is laid out and shown all the same, within the new count
// of screens.
TEST_F(FunctionMenuTest, ABitmapAfterTheHighlightStillShowsTheMenu) {
    ASSERT_NE(Load(5), nullptr);
    EXPECT_TRUE(ShownButtons().empty());
    SendBitmap(FirstButtons(kMenuOrder.size()));
    EXPECT_EQ(ShownButtons(), Buttons(0, 5));
    EXPECT_TRUE(Shown(kDown));
    EXPECT_FALSE(::Enabled(MenuCtrl(0xC10E)));
    SendBitmap(FirstButtons(kMenuOrder.size()));  // the same bitmap again changes nothing
    EXPECT_EQ(ShownButtons(), Buttons(0, 5));

    m_root->SwitchSubPage(kMenuSubPages[37]);  // screen 8
    EXPECT_EQ(ShownButtons(), Buttons(35, 38));
    m_root->ClosePage();
    ASSERT_NE(Reload(24), nullptr);  // a new menu, no page to highlight: screen 8 kept
    SendBitmap(FirstButtons(7));     // 2 screens
    EXPECT_EQ(ShownButtons(), Buttons(5, 7));
    EXPECT_TRUE(Shown(kUp));
    SendBitmap(FirstButtons(3));
    EXPECT_EQ(ShownButtons(), Buttons(0, 3));
    EXPECT_FALSE(Shown(kUp));
    EXPECT_FALSE(Shown(kDown));
}

// A page whose button stands past the first screen, shown before the bitmap
// comes: the bitmap shows that button's screen, with the button highlighted.
TEST_F(FunctionMenuTest, ABitmapAfterTheHighlightShowsTheHighlightedButtonsScreen) {
    const struct {
        size_t at;      // the page's button, in menu order
        size_t offered;
        size_t from, to;  // the buttons shown
    } cases[] = {{11, 38, 10, 15}, {37, 38, 35, 38}, {6, 7, 5, 7}, {4, 6, 0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kMenuSubPages[c.at]);
        ASSERT_NE(&c == cases ? Load(kMenuSubPages[c.at]) : Reload(kMenuSubPages[c.at]), nullptr);
        EXPECT_TRUE(ShownButtons().empty());
        SendBitmap(FirstButtons(c.offered));
        EXPECT_EQ(ShownButtons(), Buttons(c.from, c.to));
        EXPECT_FALSE(::Enabled(MenuCtrl(kMenuOrder[c.at])));
        m_root->ClosePage();
    }
}

// A function whose button the layout lacks takes no place.
TEST_F(FunctionMenuTest, AButtonMissingFromTheLayoutTakesNoSlot) {
    std::string layout = "<Layout skin=\"CanBusPage.KSkin\">";
    for (UINT id : Buttons(0, 8))
        if (id != kMenuOrder[1])
            layout += "<Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTButton\" rect=\"0,0,10,10\" visible=\"0\"/>";
    layout += "</Layout>";
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusPageBass.Xml", layout));
    ASSERT_NE(Load(24), nullptr);
    SendBitmap(FirstButtons(7));  // 7 offered, 6 there: one screen
    EXPECT_EQ(ShownButtons(), (std::vector<UINT>{kMenuOrder[0], kMenuOrder[2], kMenuOrder[3], kMenuOrder[4],
                                                 kMenuOrder[5], kMenuOrder[6]}));
    EXPECT_EQ(BoxOf(MenuCtrl(kMenuOrder[2])), (Box{22, 123, 135, 56}));
    EXPECT_EQ(MenuCtrl(kDown), nullptr);
}

// The places of the slots, the same on every screen, all between the status
// bar's strip (y 0-65) and the shortcut row (414-480).
class FunctionMenuSlotTest : public VehicleTest {
protected:
    FunctionMenuSlotTest() : VehicleTest({u"KVTTestCtrls.dll"}) {}
};

TEST_F(FunctionMenuSlotTest, EachSlotHasItsButtonAndTextRectangle) {
    struct Slot {
        Box button;
        const char* text;
    };
    const Slot slots[] = {
        {{2, 65, 135, 56}, "SetTextRect 42,65,152,121"},    {{22, 123, 135, 56}, "SetTextRect 62,123,172,179"},
        {{32, 181, 135, 56}, "SetTextRect 74,181,174,237"}, {{32, 239, 135, 56}, "SetTextRect 72,239,172,295"},
        {{25, 297, 135, 56}, "SetTextRect 65,297,175,353"}, {{5, 355, 135, 56}, "SetTextRect 45,355,155,411"},
    };
    ASSERT_NE(Load(24), nullptr);
    for (size_t offered : {size_t{6}, size_t{12}}) {
        SCOPED_TRACE(offered);
        SendBitmap(FirstButtons(offered));
        const size_t perScreen = offered > 6 ? 5 : 6;
        for (size_t i = 0; i < offered; ++i) {
            SCOPED_TRACE(i);
            IKVTCtrlBase* button = MenuCtrl(kMenuOrder[i]);
            const Slot& slot = slots[i % perScreen];
            EXPECT_EQ(BoxOf(button), slot.button);
            const TestCtrlRecord* record = TestRecordOf(button);
            ASSERT_NE(record, nullptr);
            auto last = std::find_if(record->calls.rbegin(), record->calls.rend(),
                                     [](const std::string& call) { return call.rfind("SetTextRect", 0) == 0; });
            ASSERT_NE(last, record->calls.rend());
            EXPECT_EQ(*last, slot.text);
        }
    }
}
