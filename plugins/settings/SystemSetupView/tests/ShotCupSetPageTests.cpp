// The shortcut-key page (sub page 17): the functions offered by the host's
// block, the grid, and dragging a function onto a slot of the shortcut bar.
#include <cstring>

#include "KVTCommRecords.h"
#include "KVTScreen.h"
#include "SettingTestKit.h"
#include "ShotCupSetPage.h"

namespace {

// The 17 functions offered before any block, in table order.
const std::vector<UINT> kDefaultButtons = {1940, 1942, 1943, 1945, 1946, 1947, 1959, 1948, 1949,
                                           1944, 1952, 1955, 1966, 1965, 1964, 1960, 1950};
// Every function button id the page may make.
const UINT kFirstFunc = 1940, kLastFunc = 1980;

FUNCENABLEINFO Block(DWORD dwFunc, std::array<BYTE, 4> flags = {}, BYTE bValid = 1) {
    FUNCENABLEINFO info = {};
    info.dwFunc = dwFunc;
    std::memcpy(info.byFunc, flags.data(), flags.size());
    info.bValid = bValid;
    return info;
}

SHOTCUPSTATE Bar(BYTE byCount, std::vector<BYTE> keys) {
    SHOTCUPSTATE state = {};
    state.byCount = byCount;
    std::copy(keys.begin(), keys.end(), state.byKeys);
    return state;
}

class ShotCupTest : public SettingTest {
protected:
    // A fresh page: the plug-in loaded, or the page made anew.
    void Open() {
        if (root) Switch(17);
        else ASSERT_NE(Load(u"SystemSetupView.dll", 17), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // The host reports the functions offered, or the bar.
    void Offer(const FUNCENABLEINFO& info) { kit.Host().Comm().SetItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(info)); }
    void SetBar(const SHOTCUPSTATE& state) { kit.Host().Comm().SetItem(WPARAM_COMM_SHOTCUPSTATE, KVTItem::Record(state)); }
    // The function buttons shown, in grid order (top to bottom, left to right).
    static std::vector<UINT> GridButtons() {
        std::vector<std::pair<std::pair<int, int>, UINT>> placed;
        for (UINT id = kFirstFunc; id <= kLastFunc; ++id)
            if (IKVTCtrlBase* pBtn = Shown(id); Visible(pBtn)) placed.push_back({{BoxOf(pBtn).y, BoxOf(pBtn).x}, id});
        std::sort(placed.begin(), placed.end());
        std::vector<UINT> ids;
        for (const auto& p : placed) ids.push_back(p.second);
        return ids;
    }
    // A drag from the middle of a button to pt, as the host hands touches on.
    void Drag(UINT uFrom, POINT pt) {
        const Box box = BoxOf(Shown(uFrom));
        const POINT from = {box.x + box.w / 2, box.y + box.h / 2};
        root->OnLButtonDown(0, from);
        root->OnMouseMove(0, POINT{(from.x + pt.x) / 2, (from.y + pt.y) / 2});
        root->OnMouseMove(0, pt);
        root->OnLButtonUp(0, pt);
        kit.Host().Pump();
    }
    std::vector<ParserCall> BarCommands() {
        std::vector<ParserCall> commands;
        for (const ParserCall& call : kit.Host().Comm().Calls("SendCommCmd"))
            if (call.args[0] == COMMCMD_SHOTCUPSTATE) commands.push_back(call);
        return commands;
    }
    // The bar the host holds, as the last command gave it.
    SHOTCUPSTATE HostBar() {
        KVTItem item;
        SHOTCUPSTATE state = {};
        if (kit.Host().Comm().GetItem(WPARAM_COMM_SHOTCUPSTATE, item)) {
            const std::vector<BYTE> bytes = item.Data();
            std::memcpy(&state, bytes.data(), std::min(bytes.size(), sizeof state));
        }
        return state;
    }
};

// ---- Functions offered and the grid

TEST_F(ShotCupTest, AskedForFunctionsAndBarAndHighlightsItsMenuButton) {
    Open();
    std::vector<long long> asked;
    for (const ParserCall& call : kit.Host().Comm().Calls("RequestCommInfo")) asked.push_back(call.args[0]);
    EXPECT_NE(std::find(asked.begin(), asked.end(), WPARAM_COMM_FUNCINFO), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), WPARAM_COMM_SHOTCUPSTATE), asked.end());
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_SHOTCUP)));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_SHOTCUP)));
}

TEST_F(ShotCupTest, BitsNotValidOfferTheSeventeenDefaultsInTableOrderOnTheGrid) {
    Open();
    Offer(Block(0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}, 0));
    EXPECT_EQ(GridButtons(), kDefaultButtons);
    const struct {
        size_t nIndex;
        Box box;
    } places[] = {{0, {202, 66, 68, 68}}, {6, {706, 66, 68, 68}}, {7, {202, 136, 68, 68}}, {14, {202, 206, 68, 68}},
                  {16, {370, 206, 68, 68}}};
    for (const auto& p : places) EXPECT_EQ(BoxOf(Shown(kDefaultButtons[p.nIndex])), p.box) << p.nIndex;
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(1940)), u"Navigation");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(1943)), u"Radio");
    EXPECT_TRUE(Visible(Shown(IDC_SHOTCUP_GRIDBACK)));
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
    EXPECT_FALSE(Enabled(Shown(IDC_SHOTCUP_DRAG)));
}

// Every function the unit can offer (34 buttons, five rows) lies on the grid's
// background between the status bar's top strip (y 65) and its shortcut row
// (y 414), each with a tile image of its own, and can be dragged onto the bar.
TEST_F(ShotCupTest, EveryOfferedFunctionCanBeSeenAndDragged) {
    Open();
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    Offer(Block(0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}));
    const std::vector<UINT> buttons = GridButtons();
    ASSERT_EQ(buttons.size(), 34u);
    const Box back = BoxOf(Shown(IDC_SHOTCUP_GRIDBACK));
    for (UINT id : buttons) {
        SCOPED_TRACE(id);
        const Box box = BoxOf(Shown(id));
        EXPECT_GE(box.y, 65);
        EXPECT_LE(box.y + box.h, 414);
        EXPECT_GE(box.y, back.y);
        EXPECT_LE(box.y + box.h, back.y + back.h);
        EXPECT_LE(box.x + box.w, back.x + back.w);
    }
    // The tiles of Music, Compass, Parking and Radar (and Satellite's): each
    // drawn, none as another's.
    CKVTScreen screen(kit.Host());
    std::vector<std::string> marks;
    for (UINT id : {1967u, 1963u, 1965u, 1962u, 1961u}) {
        const Box box = BoxOf(Shown(id));
        std::string mark;
        for (int y = box.y + 3; y < box.y + 44; ++y)
            for (int x = box.x + 5; x < box.x + 63; ++x) mark += screen.Near(x, y, RGB(0xE5, 0xE5, 0xE5)) ? '#' : '.';
        EXPECT_NE(mark.find('#'), std::string::npos) << id << " has no tile";
        marks.push_back(mark);
    }
    for (size_t i = 0; i < marks.size(); ++i)
        for (size_t j = i + 1; j < marks.size(); ++j) EXPECT_NE(marks[i], marks[j]) << i << " and " << j;
    for (UINT id : {buttons.front(), buttons.back()}) {
        SCOPED_TRACE(id);
        kit.Host().Comm().ClearCalls();
        Drag(id, POINT{400, 450});
        EXPECT_EQ(BarCommands().size(), 1u);
    }
}

TEST_F(ShotCupTest, ValidBitsOfferTheirEntries) {
    const struct {
        const char* name;
        FUNCENABLEINFO info;
        std::vector<UINT> buttons;
    } cases[] = {
        // Bits 12, 23 and 24 all name the route guide: bit 24 decides.
        {"OnlyBit12", Block(1u << 12), {}},
        {"OnlyBit24", Block(1u << 24), {1940}},
        {"Bit7Tuner", Block(1u << 7), {1943}},
        {"Bits15And22NameEntriesWithoutButtons", Block((1u << 15) | (1u << 22)), {}},
        {"FlagBytes", Block(0, {0, 0x20, 0x01, 0x18}), {1977, 1971, 1979, 1980}},
        // Entries 28-30, 32, 34-36 have no button: nothing is made for them.
        {"FlagsOfEntriesWithoutButtons", Block(0, {0xC0, 0x5E, 0, 0}), {}},
    };
    for (const auto& c : cases) {
        Open();
        Offer(c.info);
        EXPECT_EQ(GridButtons(), c.buttons) << c.name;
        EXPECT_EQ(Shown(0), nullptr) << c.name;
    }
}

TEST_F(ShotCupTest, ALaterBlockHidesAFunctionItNoLongerOffersAndShowsItAgain) {
    Open();
    Offer(Block((1u << 24) | (1u << 7) | (1u << 13)));
    EXPECT_EQ(GridButtons(), (std::vector<UINT>{1940, 1942, 1943}));
    Offer(Block((1u << 24) | (1u << 13)));
    EXPECT_EQ(GridButtons(), (std::vector<UINT>{1940, 1942}));
    EXPECT_FALSE(Visible(Shown(1943)));
    // A press where the hidden button stood picks nothing.
    root->OnLButtonDown(0, POINT{202 + 84 * 2 + 30, 100});
    root->OnMouseMove(0, POINT{300, 440});
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
    Offer(Block((1u << 24) | (1u << 7) | (1u << 13)));
    EXPECT_EQ(GridButtons(), (std::vector<UINT>{1940, 1942, 1943}));
}

TEST_F(ShotCupTest, ShowingThePageAsksForTheFunctionsAgain) {
    Open();
    const size_t nAsked = kit.Host().Comm().Calls("RequestCommInfo").size();
    SubPage()->ShowPage(FALSE);
    SubPage()->ShowPage(TRUE);
    const std::vector<ParserCall> calls = kit.Host().Comm().Calls("RequestCommInfo");
    ASSERT_EQ(calls.size(), nAsked + 1);
    EXPECT_EQ(calls.back().args[0], WPARAM_COMM_FUNCINFO);
}

// ---- Drag and drop

TEST_F(ShotCupTest, ADropOnASlotWritesTheKeyAndSendsTheWholeBar) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    kit.Host().Comm().ClearCalls();
    // Five slots of 160 pixels: (400, 450) is slot 2, byte 3.
    Drag(1943, POINT{400, 450});
    ASSERT_EQ(BarCommands().size(), 1u);
    EXPECT_EQ(BarCommands()[0].args[2], 0);
    const SHOTCUPSTATE sent = HostBar();
    const SHOTCUPSTATE expected = Bar(5, {15, 3, 3, 4, 6, 11, 14});
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0) << "all 31 bytes, the page's copy beyond the count too";
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
}

TEST_F(ShotCupTest, DropsOutsideTheSlotsSendNothingAndHideTheDragImage) {
    const struct {
        const char* name;
        SHOTCUPSTATE bar;
        POINT drop;
        int nSlot;  // the slot written, -1 none
    } cases[] = {
        {"AboveTheBar", Bar(5, {15, 3, 5, 4, 6}), {400, 413}, -1},
        {"TopOfTheBar", Bar(5, {15, 3, 5, 4, 6}), {0, 414}, 0},
        {"OnTheGrid", Bar(5, {15, 3, 5, 4, 6}), {300, 200}, -1},
        // Eight slots of 100 pixels: only the first seven take a drop.
        {"SeventhOfEight", Bar(8, {15, 3, 5, 4, 6, 11, 14, 8}), {650, 450}, 6},
        {"EighthOfEight", Bar(8, {15, 3, 5, 4, 6, 11, 14, 8}), {750, 450}, -1},
    };
    for (const auto& c : cases) {
        Open();
        Offer(Block(0, {}, 0));
        SetBar(c.bar);
        kit.Host().Comm().ClearCalls();
        Drag(1942, c.drop);
        EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG))) << c.name;
        if (c.nSlot < 0) {
            EXPECT_TRUE(BarCommands().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(BarCommands().size(), 1u) << c.name;
        const SHOTCUPSTATE sent = HostBar();
        EXPECT_EQ(sent.byCount, c.bar.byCount) << c.name;
        EXPECT_EQ(sent.byKeys[c.nSlot], 14) << c.name;
    }
}

TEST_F(ShotCupTest, ABarOfNoSlotsLeavesTheSlotsAsTheyWere) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    SetBar(Bar(0, {}));
    kit.Host().Comm().ClearCalls();
    Drag(1942, POINT{400, 450});
    ASSERT_EQ(BarCommands().size(), 1u);
    EXPECT_EQ(HostBar().byKeys[2], 14);
}

TEST_F(ShotCupTest, ALaterBarLaysTheSlotsOutAgain) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(7, {15, 3, 5, 4, 6, 11, 14}));
    SetBar(Bar(2, {15, 3}));
    kit.Host().Comm().ClearCalls();
    Drag(1942, POINT{500, 450});  // slot 4 of seven, slot 1 of two
    ASSERT_EQ(BarCommands().size(), 1u);
    const SHOTCUPSTATE sent = HostBar();
    EXPECT_EQ(sent.byCount, 2);
    EXPECT_EQ(sent.byKeys[1], 14);
    EXPECT_EQ(sent.byKeys[4], 6);
}

TEST_F(ShotCupTest, TheDragImageFollowsTheFingerWithThePickedFunction) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    const Box box = BoxOf(Shown(1943));
    root->OnLButtonDown(0, POINT{box.x + 10, box.y + 10});
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG))) << "shown at the first move";
    root->OnMouseMove(0, POINT{400, 447});
    EXPECT_TRUE(Visible(Shown(IDC_SHOTCUP_DRAG)));
    EXPECT_EQ(BoxOf(Shown(IDC_SHOTCUP_DRAG)), (Box{367, 414, 67, 67}));
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SHOTCUP_DRAG)), u"Radio");
    // Hiding the page ends the drag: a later release drops nothing.
    kit.Host().Comm().ClearCalls();
    SubPage()->ShowPage(FALSE);
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
    SubPage()->ShowPage(TRUE);
    root->OnMouseMove(0, POINT{400, 440});
    root->OnLButtonUp(0, POINT{400, 450});
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
    EXPECT_TRUE(BarCommands().empty());
}

// ---- Bad input

TEST_F(ShotCupTest, NullRecordsAndNoHostChangeNothing) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    for (UINT uCode : {WPARAM_COMM_FUNCINFO, WPARAM_COMM_SHOTCUPSTATE}) root->WindowProc(WM_KVTCOMMINFO, uCode, 0);
    EXPECT_EQ(GridButtons(), kDefaultButtons);
    kit.Host().Comm().ClearCalls();
    Drag(1943, POINT{400, 450});
    EXPECT_EQ(BarCommands().size(), 1u);
}

TEST_F(ShotCupTest, WithoutTheHostsObjectNothingIsAskedOrSent) {
    Open();
    Offer(Block(0, {}, 0));
    SetBar(Bar(5, {15, 3, 5, 4, 6}));
    CKVTPage* page = SubPage();
    page->AddInterfacePointer(nullptr, KVT_IFACE_COMMNEW);
    kit.Host().Comm().ClearCalls();
    page->ShowPage(TRUE);
    Drag(1943, POINT{400, 450});
    EXPECT_TRUE(kit.Host().Comm().Calls().empty());
    EXPECT_FALSE(Visible(Shown(IDC_SHOTCUP_DRAG)));
}

}  // namespace
