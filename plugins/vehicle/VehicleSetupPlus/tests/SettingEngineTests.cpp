// The setting-list engine on its fixture pages (tests/FixturePages.cpp): rows
// listed and placed, tabs paged, the timed tip under the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "SettingTestKit.h"
#include "TestCtrl.h"

using namespace vehicletest;

namespace {

// The door-lock rows of the fixture pages: row k's four ids, on bit k.
UINT LockLabel(UINT k) { return 0xC2E1 + 4 * k; }
std::vector<UINT> LockLabels() {
    std::vector<UINT> labels;
    for (UINT k = 0; k < 16; ++k) labels.push_back(LockLabel(k));
    return labels;
}
constexpr UINT kPrev = 0xC2DD;
constexpr UINT kNext = 0xC2DE;
constexpr UINT kIndicator = 0xC2DF;

// Enabled states of previous and next, and whether the paging shows.
struct PagingState {
    bool prev, next, shown;
    bool operator==(const PagingState& o) const { return prev == o.prev && next == o.next && shown == o.shown; }
};
std::ostream& operator<<(std::ostream& out, const PagingState& s) {
    return out << "{prev " << s.prev << ", next " << s.next << ", shown " << s.shown << "}";
}

// The fixture pages over the test control library, which records what each
// control is told.
class SettingEngineTest : public SettingTest {
protected:
    SettingEngineTest() : SettingTest({u"KVTTestCtrls.dll"}) {}

    PagingState Paging() {
        return {Enabled(kPrev), Enabled(kNext), Visible(kPrev) && Visible(kNext) && Visible(kIndicator)};
    }
};

// List order, not bit order; four rows a tab; every row placed in its slot,
// those of other tabs too; rows not offered hidden with all four controls.
TEST_F(SettingEngineTest, RowsGoInListOrderFourToATab) {
    ASSERT_NE(Show(2, true), nullptr);
    struct Case {
        CARSETSUBPAGEFUNS support;
        std::vector<UINT> tab0;  // labels shown, top first
        bool paged;
    };
    const Case cases[] = {
        {Support({0, 1, 2, 3}), {LockLabel(3), LockLabel(2), LockLabel(1), LockLabel(0)}, false},
        {Support({0, 2, 9, 15}), {LockLabel(15), LockLabel(9), LockLabel(2), LockLabel(0)}, false},
        {Support({0, 1, 2, 3, 4}), {LockLabel(4), LockLabel(3), LockLabel(2), LockLabel(1)}, true},
        {Support({}), {}, false},
    };
    for (const Case& c : cases) {
        ToPage(5, c.support);
        EXPECT_EQ(ShownLabels(LockLabels()), c.tab0);
        EXPECT_EQ(Paging().shown, c.paged);
    }

    ToPage(5, Support({0, 1, 2, 3, 4}));
    // The fifth row waits in slot 0 of tab 1, moved though hidden.
    const UINT fifth = LockLabel(0);
    EXPECT_FALSE(Visible(fifth));
    EXPECT_EQ(BoxOf(fifth), LabelSlot(0));
    EXPECT_EQ(BoxOf(fifth + 1), MinusSlot(0));
    EXPECT_EQ(BoxOf(fifth + 2), ValueSlot(0));
    EXPECT_EQ(BoxOf(fifth + 3), PlusSlot(0));
    EXPECT_TRUE(Called(fifth + 2, "SetTextRect 485,84,632,139"));
    for (int s = 0; s < 4; ++s) {
        const UINT label = LockLabel(4 - s);
        EXPECT_EQ(BoxOf(label), LabelSlot(s)) << s;
        EXPECT_EQ(BoxOf(label + 2), ValueSlot(s)) << s;
        EXPECT_FALSE(Enabled(label + 2)) << "a value display takes no presses";
    }
    for (UINT id = LockLabel(5); id < LockLabel(5) + 4; ++id) EXPECT_FALSE(Visible(id)) << std::hex << id;

    Command(kNext);
    EXPECT_EQ(ShownLabels(LockLabels()), std::vector<UINT>{fifth});
    for (UINT id = fifth; id < fifth + 4; ++id) EXPECT_TRUE(Visible(id)) << std::hex << id;
}

// A heading is tested and disabled on its label; placed without headings it
// keeps its label slot and font.
TEST_F(SettingEngineTest, AHeadingWithoutHeadingPlacesKeepsItsSlot) {
    ASSERT_NE(Show(7, true), nullptr);
    ToPage(47, Support({0, 1}));
    EXPECT_TRUE(Visible(0xC8E0));
    EXPECT_EQ(BoxOf(0xC8E0), LabelSlot(0));
    EXPECT_EQ(BoxOf(0xC8E4), LabelSlot(1));
    for (const std::string& call : Calls(0xC8E0)) {
        EXPECT_NE(call, "SetFonts Tahoma 30");
        EXPECT_NE(call, "SetTextFormat 4");
    }
}

// The paging buttons' enabled states on first, middle and last tab; next on
// the last tab and previous on tab 0 change nothing; a repeated support
// record keeps the tab; fewer rows than the tab shown show the last tab.
TEST_F(SettingEngineTest, PagingFollowsTheTab) {
    ASSERT_NE(Show(2, true), nullptr);
    ToPage(5, FirstBits(12));  // 3 tabs
    EXPECT_EQ(Paging(), (PagingState{false, true, true}));
    Command(kPrev);
    EXPECT_EQ(ShownLabels(LockLabels()).front(), LockLabel(11));
    EXPECT_EQ(Paging(), (PagingState{false, true, true}));

    Command(kNext);
    EXPECT_EQ(ShownLabels(LockLabels()).front(), LockLabel(7));
    EXPECT_EQ(Paging(), (PagingState{true, true, true}));
    EXPECT_FALSE(Enabled(kIndicator));

    Command(kNext);
    EXPECT_EQ(ShownLabels(LockLabels()), (std::vector<UINT>{LockLabel(3), LockLabel(2), LockLabel(1), LockLabel(0)}));
    EXPECT_EQ(Paging(), (PagingState{true, false, true}));
    Command(kNext);
    EXPECT_EQ(ShownLabels(LockLabels()).front(), LockLabel(3));
    EXPECT_EQ(Paging(), (PagingState{true, false, true}));

    ToPage(5, FirstBits(12));
    EXPECT_EQ(ShownLabels(LockLabels()).front(), LockLabel(3)) << "the tab stays";

    // Two tabs now: the last of them.
    ToPage(5, FirstBits(6));
    EXPECT_EQ(ShownLabels(LockLabels()), (std::vector<UINT>{LockLabel(1), LockLabel(0)}));
    EXPECT_EQ(Paging(), (PagingState{true, false, true}));
    // No row left: tab 0, paging hidden.
    ToPage(5, Support({}));
    EXPECT_TRUE(ShownLabels(LockLabels()).empty());
    EXPECT_EQ(Paging(), (PagingState{false, true, false}));
    ToPage(5, FirstBits(12));
    EXPECT_EQ(ShownLabels(LockLabels()).front(), LockLabel(11));
}

// Keys that set the pressed button's state again, and keys that only turn
// the tab: previous on tab 0 disables itself with the first, not the second.
TEST_F(SettingEngineTest, OnlyTheFullKeysSetThePressedButtonAgain) {
    ASSERT_NE(Show(2, true), nullptr);
    for (UINT page : {2u, 5u}) {
        m_root->SwitchSubPage(page);
        m_page = Sub();
        ToPage(5, FirstBits(8));
        Ctrl(kPrev)->EnableWindow(TRUE);
        Command(kPrev);
        EXPECT_EQ(Enabled(kPrev), page == 5) << page;
        Command(kNext);
        EXPECT_EQ(Paging(), (PagingState{true, false, true})) << page;
    }
}

// The tip under the virtual clock: a second trigger 2 s later keeps it until
// 3 s after that one; another timer id changes nothing; the trigger's key
// still reaches the parser; a support record hides it.
class SettingTipTest : public SettingEngineTest {
protected:
    void SetUp() override {
        SettingEngineTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"FixtureTipPage.Xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout skin="CanBusAirCtrlPage.KSkin" language="CtrlLockLang.lng">
  <Ctrl id="0xC2E1" class="KVTLable" rect="179,74,200,75"/>
  <Ctrl id="0xC2E3" class="KVTButton" rect="485,84,147,55"/>
  <Ctrl id="0xC2E5" class="KVTLable" rect="179,157,200,75"/>
  <Ctrl id="0xC2E9" class="KVTLable" rect="179,240,200,75"/>
  <Ctrl id="0xC2EB" class="KVTButton" rect="485,250,147,55"/>
  <Ctrl id="0xC3E2" class="KVTButton" rect="400,300,85,55"><Key id="0x300" comm="0"/></Ctrl>
  <Ctrl id="0xC3EE" class="KVTButton" rect="250,160,400,140" visible="0"/>
  <Ctrl id="0xC3EF" class="KVTLable" rect="260,170,380,120" visible="0"/>
</Layout>
)"));
    }
    bool TipShown() { return Visible(0xC3EE) && Visible(0xC3EF); }
};

TEST_F(SettingTipTest, TheTipLastsThreeSecondsFromItsLastTrigger) {
    ASSERT_NE(Show(9, true), nullptr);
    EXPECT_FALSE(TipShown());
    Command(0xC3E2);
    EXPECT_TRUE(TipShown());
    EXPECT_TRUE(Enabled(0xC3EE));
    m_kit.Advance(2000);
    Command(0xC3E4);
    m_kit.Advance(2999);
    EXPECT_TRUE(TipShown());
    m_kit.Advance(1);
    EXPECT_FALSE(TipShown());

    // The trigger is a parser key as well.
    m_root->DefWindowProcW(WM_BTNSTATE, 0xC3E2, 1);
    EXPECT_EQ(DoubleOf(m_page)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {9, 0x300}}}));

    Command(0xC3E2);
    CARSETSUBPAGEFUNS one = Support({0});
    ToPage(5, one);
    EXPECT_FALSE(TipShown());
}

// Row 1 of the tip layout has no value display: offered, it is hidden and
// row 2 takes its slot.
TEST_F(SettingTipTest, ARowWithoutItsValueDisplayIsNotListed) {
    ASSERT_NE(Show(9, true), nullptr);
    ToPage(5, Support({0, 1, 2}));
    EXPECT_FALSE(Visible(0xC2E5));
    EXPECT_TRUE(Visible(0xC2E9));
    EXPECT_EQ(BoxOf(0xC2E9), LabelSlot(1));
    EXPECT_EQ(BoxOf(0xC2EB), ValueSlot(1));
}

TEST_F(SettingTipTest, AForeignTimerOrADeletedPageChangesNothing) {
    ASSERT_NE(Show(9, true), nullptr);
    Command(0xC3E2);
    const UINT_PTR foreign = KVT_PAGE_TIMER(94, 2);
    HWND hWnd = m_page->m_hWndParent;
    SetTimer(hWnd, foreign, 100, nullptr);
    m_kit.Advance(500);
    EXPECT_TRUE(TipShown());
    KillTimer(hWnd, foreign);

    // Deleted with its tip running: no call reaches the page after.
    m_root->SwitchSubPage(24);
    m_kit.Advance(5000);
    m_root->SwitchSubPage(9);
    m_page = Sub();
    m_kit.Advance(5000);
    EXPECT_FALSE(TipShown());
}

}  // namespace

namespace {

// The value-rule fixture page (sub page 11): its 24-byte record, a field
// written at its offset.
struct RuleRecord {
    BYTE bytes[24] = {};
    template <class T>
    RuleRecord& At(size_t offset, T value) {
        std::memcpy(bytes + offset, &value, sizeof(value));
        return *this;
    }
};
UINT RuleValue(UINT k) { return 0xC2E3 + 4 * k; }

// Each rule kind on its field: the text shown, or the text left ("before").
TEST_F(SettingTest, ValueRulesOfWiderFieldsAndComputedTexts) {
    ASSERT_NE(Show(11, true), nullptr);
    struct Case {
        const char* what;
        RuleRecord record;
        UINT row;
        std::u16string shown;
    };
    const Case cases[] = {
        {"percentage", RuleRecord().At<BYTE>(0, 30), 0, u"30%"},
        {"percentage of 0", RuleRecord(), 0, u"0%"},
        {"seconds alone", RuleRecord().At<BYTE>(1, 30), 1, u"30 Long"},
        {"whole minutes", RuleRecord().At<BYTE>(1, 60), 1, u"1 Short"},
        {"minutes and seconds", RuleRecord().At<BYTE>(1, 75), 1, u"1 Short 15 Long"},
        {"an unsigned byte", RuleRecord().At<BYTE>(1, 255), 1, u"4 Short 15 Long"},
        {"zero duration", RuleRecord().At<BYTE>(1, 0), 1, u"Other"},
        {"a wide duration not split further", RuleRecord().At<int32_t>(4, 3600), 2, u"60 Short"},
        {"a negative duration", RuleRecord().At<int32_t>(4, -90), 2, u"-1 Short -30 Long"},
        {"a wide zero", RuleRecord().At<int32_t>(4, 0), 2, u"Other"},
        {"level at its maximum", RuleRecord().At<BYTE>(8, 10).At<BYTE>(9, 10), 3, u"MAX"},
        {"level 0", RuleRecord().At<BYTE>(8, 10).At<BYTE>(9, 0), 3, u"OFF"},
        {"maximum 0", RuleRecord().At<BYTE>(8, 0).At<BYTE>(9, 5), 3, u"OFF"},
        {"a share truncated", RuleRecord().At<BYTE>(8, 3).At<BYTE>(9, 1), 3, u"33%"},
        {"above the maximum", RuleRecord().At<BYTE>(8, 2).At<BYTE>(9, 3), 3, u"150%"},
        {"digit 0", RuleRecord(), 4, u"0"},
        {"digit 4", RuleRecord().At<BYTE>(10, 4), 4, u"4"},
        {"digit 5 leaves the text", RuleRecord().At<BYTE>(10, 5), 4, u"before"},
        {"one decimal", RuleRecord().At<float>(12, 2.5f), 5, u"2.5 km/h"},
        {"one decimal of a whole number", RuleRecord().At<float>(12, 12.0f), 5, u"12.0 km/h"},
        {"rounded", RuleRecord().At<float>(16, 12.6f), 6, u"13"},
        {"a field past the record's end", RuleRecord().At<BYTE>(21, 30), 7, u"before"},
        {"a second offset past the record's end", RuleRecord().At<BYTE>(20, 30), 8, u"before"},
    };
    for (const Case& c : cases) {
        for (UINT k = 0; k < 9; ++k) Ctrl(RuleValue(k))->SetWindowText(u"before");
        ToPage(4, c.record);
        EXPECT_EQ(Text(RuleValue(c.row)), c.shown) << c.what;
    }
}

}  // namespace
