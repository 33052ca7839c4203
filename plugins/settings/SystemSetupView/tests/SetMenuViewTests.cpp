// The settings menu: which buttons the function-enable block builds, the
// groups of five and their arrows, the highlight and the buttons' looks.
#include <algorithm>
#include <string>

#include "KVTCommRecords.h"
#include "SettingTestKit.h"
#include "KVTPagePlugin.h"
#include "TestCtrl.h"

#include <cstring>

namespace {

// Every button in building order.
const UINT kAllButtons[] = {1537, 1538, 1539, 1540, 1541, 1548, 1543, 1544,
                            1901, 1902, 1545, 1546, 1547, 1551, 1891, 1552};

// A communication object that answers the function-enable block inside
// RequestCommInfo (a unit whose microcontroller answers at once), handing it
// to the root as the host hands its messages.
struct InlineComm : IKVTCommNew {
    // The object is a member of the fixture and frees nothing itself, so AddRef and Release return
    // a constant instead of counting.
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetPageState(UINT, int) override { return S_OK; }
    HRESULT OnKeyDown(UINT) override { return S_OK; }
    HRESULT OnKeyHold(UINT) override { return S_OK; }
    HRESULT OnKeyUp(UINT) override { return S_OK; }
    // Each request is counted, whatever its code, but only WPARAM_COMM_FUNCINFO is answered. The
    // answer comes before this call returns, so the asking code is entered again through the
    // root's WindowProc while still inside its own request. With no blocks set, the request is
    // counted and stays unanswered.
    HRESULT RequestCommInfo(UINT uCode) override {
        ++requests;
        for (const FUNCENABLEINFO& b : blocks)
            if (uCode == WPARAM_COMM_FUNCINFO) root->WindowProc(WM_KVTCOMMINFO, uCode, reinterpret_cast<LPARAM>(&b));
        return S_OK;
    }
    HRESULT SendCommCmd(UINT, WPARAM, LPARAM) override { return S_OK; }
    // Must be set before the object is handed to the root, because an answered request goes
    // straight through this pointer.
    CKVTPage* root = nullptr;
    std::vector<FUNCENABLEINFO> blocks;  // answered in order
    int requests = 0;
};

// Does nothing and answers 0; it gives the root a callback to hold.
int NoCallback(IKVTCtrlBase*, UINT, UINT, void*) { return 0; }

// Builds a block from (byte, bit) pairs, bit 0 being the lowest. For example {2, 7} and {2, 6}
// together make byte 2 equal 0xC0 (0x80 | 0x40). Byte 8 is written last from `valid`, so a pair
// naming byte 8 would be overwritten. A byte index must be below the block's size; nothing checks
// it.
FUNCENABLEINFO Block(std::initializer_list<std::pair<int, int>> bits, BYTE valid = 1) {
    BYTE bytes[sizeof(FUNCENABLEINFO)] = {};
    for (auto [byte, bit] : bits) bytes[byte] |= static_cast<BYTE>(1 << bit);
    bytes[8] = valid;
    FUNCENABLEINFO block;
    // The bytes are copied rather than the array cast, so the block's alignment does not depend on
    // that of a byte array.
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// The root driven as the host drives it, with the inline communication
// object; the menu is made by a switch to an id without a page.
class MenuTest : public SettingTest {
protected:
    using SettingTest::SettingTest;
    // Runs before the fixture's members are destroyed, so the root closes while the plug-in and
    // the communication object still exist. The root is null if Open did not get as far as
    // creating it.
    void TearDown() override {
        if (root) root->ClosePage();
    }
    void Open(std::vector<FUNCENABLEINFO> blocks) {
        ASSERT_TRUE(plugin.IsOpen());
        ASSERT_EQ(plugin.CreatePage(&root, 1), KVT_PAGE_CREATED);
        // The root and the blocks go into the communication object before AddInterfacePointer
        // hands it over: from then on a request may be answered at once, inside InitPage or the
        // switch.
        comm.root = root;
        comm.blocks = std::move(blocks);
        root->SetCallBackFunAndHWnd(&NoCallback, &comm, kit.Host().Window());
        root->AddInterfacePointer(&kit.Host().CtrlManager(), KVT_IFACE_CTRLMANAGER);
        root->AddInterfacePointer(&comm, KVT_IFACE_COMMNEW);
        root->InitPage();
        root->ShowPage(TRUE);
        root->SwitchSubPage(0);
    }
    // Tells which buttons exist, visible or not. The result follows kAllButtons, not the order in
    // which the controls were made, and an id outside that table goes unnoticed.
    std::vector<UINT> Built() {
        std::vector<UINT> built;
        for (UINT id : kAllButtons)
            if (Shown(id)) built.push_back(id);
        return built;
    }
    // An id without a control reaches Visible as null, which has to count as not visible for menus
    // that leave buttons out.
    std::vector<UINT> VisibleButtons() {
        std::vector<UINT> visible;
        for (UINT id : kAllButtons)
            if (Visible(Shown(id))) visible.push_back(id);
        return visible;
    }
    // The separator lines shown, by place (0-4).
    std::vector<bool> Separators() {
        // Relies on the five separator ids being consecutive.
        std::vector<bool> shown;
        for (UINT i = 0; i < 5; ++i) shown.push_back(Visible(Shown(IDC_SETMENU_SEPARATOR1 + i)));
        return shown;
    }
    // An unchecked cast; it holds because the page this plug-in creates as its root is a
    // CKVTSettingBase.
    CKVTSettingBase* Root() { return static_cast<CKVTSettingBase*>(root); }
    // Delivers the arrow's command directly to the root, without a touch on the control.
    void Arrow(UINT id) { root->DefWindowProcW(WM_COMMAND, id, 0); }

    CKVTPagePlugin plugin{u"SystemSetupViewTest.dll"};
    InlineComm comm;
};

// One parameter of the block tests. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits.
struct BlockCase {
    const char* name;
    std::vector<FUNCENABLEINFO> blocks;
    std::vector<UINT> built;
    size_t firstGroup;  // the buttons of the first group
};

class MenuBlockTest : public MenuTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(MenuBlockTest, TheFirstBlockBuildsTheButtonsOfItsBitsInSlotOrder) {
    const BlockCase& c = GetParam();
    Open(c.blocks);
    // One request is made whether no block, one or two come back.
    EXPECT_EQ(comm.requests, 1);
    EXPECT_EQ(Built(), c.built);
    // The arrows exist only when the buttons do not fit the five places: two buttons get none, six
    // get both.
    const bool arrows = c.built.size() > 5;
    EXPECT_EQ(Shown(IDC_SETMENU_NEXT) != nullptr, arrows);
    EXPECT_EQ(Shown(IDC_SETMENU_FIRST) != nullptr, arrows);
    // Slot 0 belongs to whichever button is built first: 1537 with no block, 1891 when a valid
    // block has no bit set. The check for an empty list protects the access to its first element.
    if (!c.built.empty()) { EXPECT_EQ(BoxOf(Shown(c.built[0])), (Box{2, 66, 135, 56})) << "slot 0"; }
    // The arrow takes the place below the five slots. Slots lie 58 apart, so its top is 66 + 5 *
    // 58 = 356.
    if (arrows) { EXPECT_EQ(BoxOf(Shown(IDC_SETMENU_NEXT)), (Box{5, 356, 135, 56})); }
    // A row for each button of the first group, no more.
    std::vector<bool> rows(5, false);
    // With firstGroup 4 the rows are four times true, then false. The count must not exceed 5, the
    // size of the vector.
    std::fill_n(rows.begin(), c.firstGroup, true);
    EXPECT_EQ(Separators(), rows);
}

// All sixteen buttons, which is what the menu builds as long as no valid block has arrived.
const std::vector<UINT> kEvery(std::begin(kAllButtons), std::end(kAllButtons));

// Buttons 1891 and 1552 depend on no bit, so a valid empty block still builds them. Bits in a
// block whose valid byte is 0 are ignored and everything is built. Six buttons would split into 5
// and 1, so FourFunctions expects 4 in the first group and leaves 2 for the last.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MenuBlockTest,
    ::testing::Values(BlockCase{"NoBlock", {}, kEvery, 5},
                      BlockCase{"BitsNotValid", {Block({{2, 7}}, 0)}, kEvery, 5},
                      BlockCase{"NoBit", {Block({})}, {1891, 1552}, 2},
                      BlockCase{"ThreeFunctions", {Block({{2, 7}, {2, 6}, {3, 2}})}, {1537, 1538, 1539, 1891, 1552}, 5},
                      BlockCase{"FourFunctions", {Block({{2, 7}, {2, 6}, {3, 2}, {4, 3}})},
                                {1537, 1538, 1539, 1545, 1891, 1552}, 4},
                      BlockCase{"ASecondBlockChangesNothing", {Block({}), Block({{2, 7}, {2, 6}})}, {1891, 1552}, 2}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Five bits give five buttons and 1891 and 1552 follow, which makes groups of 5 and 2. Bit {7, 2}
// is given last, yet its button 1902 stands before 1545, because the building order decides the
// place.
TEST_F(MenuTest, ArrowsPageThroughGroupsOfFive) {
    Open({Block({{2, 7}, {2, 6}, {3, 2}, {4, 3}, {7, 2}})});
    Root()->HighLightOneBtn(1537);
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1537, 1538, 1539, 1902, 1545}));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_NEXT)));
    EXPECT_FALSE(Visible(Shown(IDC_SETMENU_FIRST)));
    EXPECT_FALSE(Enabled(Shown(1537))) << "highlighted";

    EXPECT_EQ(Separators(), std::vector<bool>(5, true));

    // The last group's places without a button are no rows.
    Arrow(IDC_SETMENU_NEXT);
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1891, 1552}));
    EXPECT_EQ(Separators(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(Visible(Shown(IDC_SETMENU_NEXT)));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_FIRST)));
    Arrow(IDC_SETMENU_NEXT);
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1891, 1552})) << "the last group stays";

    Arrow(IDC_SETMENU_FIRST);
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1537, 1538, 1539, 1902, 1545}));
    EXPECT_EQ(Separators(), std::vector<bool>(5, true));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_NEXT)));
    EXPECT_FALSE(Visible(Shown(IDC_SETMENU_FIRST)));
}

// Without a block there are sixteen buttons in groups of 5, 5, 4 and 2. Highlighting 1546 opens
// the third group; the unknown 1999 leaves no button disabled and falls through to the last one.
// ShowOnePage with 1548, the sixth button, then opens the second group.
TEST_F(MenuTest, HighlightingAnIdWithoutAButtonEnablesAllAndShowsTheLastGroup) {
    Open({});
    Root()->HighLightOneBtn(1546);
    EXPECT_FALSE(Enabled(Shown(1546)));
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1545, 1546, 1547, 1551}));
    Root()->HighLightOneBtn(1999);  // no button has it
    for (UINT id : kAllButtons) EXPECT_TRUE(Enabled(Shown(id))) << id;
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1891, 1552}));
    EXPECT_EQ(Separators(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_FIRST)));
    Root()->ShowOnePage(1548);
    EXPECT_EQ(VisibleButtons(), (std::vector<UINT>{1548, 1543, 1544, 1901, 1902}));
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_NEXT))) << "a middle group";
}

// Stepping through the groups with the arrows: no group shows a single
// button beside empty rows; one that would takes the last button of the
// group before it.
struct GroupsCase {
    const char* name;
    std::vector<FUNCENABLEINFO> blocks;
    // The expected groups from first to last. The first one must not be empty, as the test
    // highlights its first button to start there.
    std::vector<std::vector<UINT>> groups;
};

class MenuGroupsTest : public MenuTest, public ::testing::WithParamInterface<GroupsCase> {};

TEST_P(MenuGroupsTest, NoGroupHoldsASingleButton) {
    const GroupsCase& c = GetParam();
    Open(c.blocks);
    Root()->HighLightOneBtn(c.groups[0][0]);
    for (size_t g = 0; g < c.groups.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        if (g > 0) Arrow(IDC_SETMENU_NEXT);
        EXPECT_EQ(VisibleButtons(), c.groups[g]);
        std::vector<bool> rows(5, false);
        std::fill_n(rows.begin(), c.groups[g].size(), true);
        EXPECT_EQ(Separators(), rows);
        // The first arrow appears on the last group only: with four groups it stays hidden on
        // groups 0 to 2.
        EXPECT_EQ(Visible(Shown(IDC_SETMENU_FIRST)), g + 1 == c.groups.size()) << "the last group";
    }
    // Each button's own group is shown for its sub page.
    for (const std::vector<UINT>& group : c.groups)
        for (UINT id : group) {
            // Each highlight starts from whatever group the one before left on screen, so this
            // also covers jumps between groups without an arrow.
            Root()->HighLightOneBtn(id);
            EXPECT_EQ(VisibleButtons(), group) << id;
        }
}

// Sixteen buttons would leave 5, 5, 5 and 1, so the third group gives up 1891 and the result is 5,
// 5, 4 and 2. Six become 4 and 2 in the same way, while seven divide into 5 and 2 with nothing to
// move.
INSTANTIATE_TEST_SUITE_P(
    Groups, MenuGroupsTest,
    ::testing::Values(GroupsCase{"EveryButton",
                                 {},
                                 {{1537, 1538, 1539, 1540, 1541},
                                  {1548, 1543, 1544, 1901, 1902},
                                  {1545, 1546, 1547, 1551},
                                  {1891, 1552}}},
                      GroupsCase{"SixButtons",
                                 {Block({{2, 7}, {2, 6}, {3, 2}, {4, 3}})},
                                 {{1537, 1538, 1539, 1545}, {1891, 1552}}},
                      GroupsCase{"SevenButtons",
                                 {Block({{2, 7}, {2, 6}, {3, 2}, {4, 3}, {7, 2}})},
                                 {{1537, 1538, 1539, 1902, 1545}, {1891, 1552}}}),
    [](const ::testing::TestParamInfo<GroupsCase>& info) { return std::string(info.param.name); });

// A null block, an unknown setting item and a state for a missing control are each answered with
// 1, and the buttons built before stay as they were.
TEST_F(MenuTest, NullBlocksAndUnknownItemsAreRefusedSafely) {
    Open({});
    EXPECT_EQ(root->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO, 0), 1);
    EXPECT_EQ(root->WindowProc(WM_KVTSETTINGINFO, 999, 0), 1);
    EXPECT_EQ(root->DefWindowProcW(WM_BTNSTATE, 4999, BTNSTATE_PRESSED), 1) << "no control of that id";
    EXPECT_EQ(Built(), kEvery);
}

// Sub pages 1 and 2 share button 1537. An id without a button gives -1, which differs from the 0
// that the root returns before any menu exists.
TEST_F(MenuTest, SubPagesMapToTheirButtons) {
    Open({});
    const std::pair<UINT, int> cases[] = {{1, 1537},  {2, 1537},  {3, 1540},  {4, 1539},  {5, 1547},  {6, 1541},
                                          {7, 1548},  {8, 1543},  {9, 1544},  {10, 1546}, {12, 1551}, {13, 1552},
                                          {14, 1545}, {15, 1538}, {18, 1901}, {20, 1902}, {0, -1},    {11, -1},
                                          {16, -1},   {17, -1},   {19, -1},   {21, -1},   {200, -1}};
    for (auto [sub, button] : cases) EXPECT_EQ(Root()->Subpage2Btnid(sub), button) << sub;
}

class MenuLookTest : public MenuTest {
protected:
    // With these libraries the controls keep a record of the calls made on them, which
    // TestRecordOf reads.
    MenuLookTest() : MenuTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

// The text rectangles are left, top, right, bottom, and their tops follow the slot within the
// group: 1891 in slot 0 at 66, 1552 in slot 1 at 66 + 58 = 124, 1539 and 1544 in slot 2 at 182.
TEST_F(MenuLookTest, ButtonsHaveTheirFontColoursTextsAndKeys) {
    Open({});
    struct {
        UINT id;
        std::string textRect;
        std::u16string text;
    } cases[] = {{1539, "SetTextRect 74,182,184,238", u"Display"}, {1544, "SetTextRect 72,182,182,238", u"Steering"},
                 {1891, "SetTextRect 42,66,152,122", u"Shortcuts"}, {1552, "SetTextRect 62,124,172,180", u"Wallpaper"}};
    for (const auto& c : cases) {
        const TestCtrlRecord* record = TestRecordOf(Shown(c.id));
        ASSERT_NE(record, nullptr) << c.id;
        // Each call has to occur somewhere in the record; its position and repeats do not matter.
        for (const std::string& call : {std::string("SetFonts Tahoma 22"), std::string("SetTextFormat 36"),
                                       std::string("SetTextColor 0xcccbca 0x40a0ff 0xcccbca 0x40a0ff"), c.textRect,
                                       std::string("BaseMsgEx CTRLCMD_USETEXTDIRECTION 0 0")})
            EXPECT_NE(std::find(record->calls.begin(), record->calls.end(), call), record->calls.end()) << c.id << " " << call;
        EXPECT_EQ(CKVTPageKit::TextOf(Shown(c.id)), c.text);
    }
    // Receives the flag that GetPageCtrlKeyID returns beside the key. Inside this test it hides
    // the fixture's member of the same name.
    bool comm = false;
    EXPECT_EQ(root->GetPageCtrlKeyID(1891, comm), 172u);
    EXPECT_TRUE(comm);
    EXPECT_EQ(root->GetPageCtrlKeyID(1552, comm), 71u);
    EXPECT_TRUE(comm);
}

}  // namespace
