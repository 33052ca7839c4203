// The AUX input page in the host with the AUX parser's double: the page
// object's life, the controls in code and from the layout, what InitPage
// asks for, the video lock, the function enable record, the work status and
// active input, the keys and the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTAuxDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KVTPagePlugin.h"
#include "plat/Testing.h"

namespace {

// The ids are written out as numbers, so renumbering an IDC_LINEIN_* constant in the page makes
// the lookups of the controls made in code fail here.
const UINT kBackground = 306, kInput1 = 305, kInput2 = 263, kVideoKey = 496, kNoSignal = 61455;
const UINT kLockTitle = 755, kLockBody = 754, kExtra = 757;
// What texts 27 and 28 of DVD.lng must read; InitLanguage puts them on the two notices.
const std::u16string kLockTitleText = u"Video is off while driving.";
const std::u16string kLockBodyText = u"For your safety, please park the car to watch video.";

// Every test gets a new fixture and so a page in its starting state. Reports are passed straight
// to the page's WindowProc, so their effect can be checked on the next line without pumping
// messages.
class LineInTest : public ::testing::Test {
protected:
    // The page with its layout or with the controls it makes in code.
    // With the built layout, without one, or with another written in its
    // place.
    CKVTPage* Load(bool layout = true, bool parser = true, const char* otherLayout = nullptr) {
        std::vector<std::u16string> files = {u"LauncherLang.lng", u"DVD.lng", u"LineInView.KSkin"};
        if (layout) files.push_back(u"LineInView.Xml");
        if (!CKVTPageKit::InstallBuiltFiles(files)) return nullptr;
        // Written after the built files, so it replaces the built layout while the skin and
        // language files stay in place.
        if (otherLayout && !CKVTPageKit::WriteFile(u"LineInView.Xml", otherLayout)) return nullptr;
        // The double has to be there before the page loads, because InitPage binds the parser and
        // sends it requests only if that worked.
        if (parser) m_kit.AddParser<CKVTAuxDouble>();
        m_page = m_kit.Load(u"LineInView.dll");
        m_kit.Host().Pump();  // the answers to what InitPage asked
        return m_page;
    }
    CKVTAuxDouble* Aux() { return m_kit.Parser<CKVTAuxDouble>(); }
    // m_page is null until Load succeeds, so a test asserts Load before it uses this or the report
    // helpers.
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    // A record's address travels in value. OnFuncEnable reads it before WindowProc returns, so a
    // record on the test's stack is enough.
    void Comm(UINT code, LPARAM value) { m_page->WindowProc(WM_KVTCOMMINFO, code, value); }
    void AuxInfo(UINT code, LPARAM value) { m_page->WindowProc(WM_KVTAUXINFO, code, value); }
    // The answers keep the order of ids, so one comparison covers a group of controls and a
    // failure prints the whole group.
    std::vector<bool> Shown(const std::vector<UINT>& ids) {
        std::vector<bool> shown;
        for (UINT id : ids) shown.push_back(Visible(Ctrl(id)));
        return shown;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(LineInTest, OnePageObjectHandedOutUntilClosed) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LineInView.Xml"}));
    CKVTPagePlugin plugin(u"LineInView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 8);
    CKVTPage* page = nullptr;
    CKVTPage* again = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), KVT_PAGE_CREATED);
    EXPECT_EQ(page->m_uSubPageID, 1u);
    // The second call makes no object but still hands its sub page id to the live one, which goes
    // from 1 to 2.
    EXPECT_EQ(plugin.CreatePage(&again, 2), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, page);
    EXPECT_EQ(page->m_uSubPageID, 2u);
    // FALSE is the normal answer here, not a failure: DeleteOnly has removed the object. Both page
    // and again now point at it and may only be compared, not used.
    EXPECT_FALSE(page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(page));
    // Closed, the next CreatePage makes a new one.
    ASSERT_EQ(plugin.CreatePage(&again, 1), KVT_PAGE_CREATED);
    EXPECT_FALSE(again->ClosePage());
}

// With no layout file the controls come from kCtrls. The "No Signal!" label has no Hidden() there,
// so it is visible until a work status or video lock report decides otherwise; the two notices
// start hidden.
TEST_F(LineInTest, WithoutALayoutTheSevenControlsAreMadeInCode) {
    ASSERT_NE(Load(false), nullptr);
    struct Expected {
        UINT id;
        Box rect;
        bool visible;
    } table[] = {
        {kBackground, {0, 0, 800, 480}, true},   {kInput1, {57, 131, 128, 78}, true},
        {kInput2, {57, 287, 128, 78}, true},     {kVideoKey, {299, 82, 482, 337}, true},
        {kNoSignal, {299, 82, 482, 337}, true},  {kLockTitle, {299, 98, 488, 59}, false},
        {kLockBody, {358, 168, 376, 231}, false},
    };
    for (const Expected& e : table) {
        ASSERT_NE(Ctrl(e.id), nullptr) << e.id;
        EXPECT_EQ(BoxOf(Ctrl(e.id)), e.rect) << e.id;
        EXPECT_EQ(Visible(Ctrl(e.id)), e.visible) << e.id;
    }
    // kCtrls has no row for this id, so only a layout can supply it, and the page must cope with
    // its absence when it shows or hides the second input.
    EXPECT_EQ(Ctrl(kExtra), nullptr);
    EXPECT_EQ(m_kit.Text(kLockTitle), kLockTitleText);
    EXPECT_EQ(m_kit.Text(kLockBody), kLockBodyText);
    // This text is a literal in the page, while the two input captions below come from texts 237
    // and 238 of LauncherLang.lng.
    EXPECT_EQ(m_kit.Text(kNoSignal), u"No Signal!");
    EXPECT_EQ(m_kit.Text(kInput1), u"AUX 1");
    EXPECT_EQ(m_kit.Text(kInput2), u"AUX 2");
    // Every key is the host's.
    for (auto [ctrl, key] : {std::pair{kInput1, 11u}, {kInput2, 65u}, {kVideoKey, 88u}}) {
        // Starts false so that only the lookup can make it true. DefWindowProcW passes a key on to
        // the host only when this flag is set.
        bool comm = false;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(ctrl, comm), key);
        EXPECT_TRUE(comm) << ctrl;
    }
}

TEST_F(LineInTest, TheLayoutGivesTheSameControlsAndTheSecondInputsMark) {
    ASSERT_NE(Load(), nullptr);
    for (UINT id : {kBackground, kInput1, kInput2, kVideoKey, kNoSignal, kLockTitle, kLockBody, kExtra})
        EXPECT_NE(Ctrl(id), nullptr) << id;
    EXPECT_EQ(BoxOf(Ctrl(kInput2)), (Box{57, 287, 128, 78}));
    EXPECT_EQ(m_kit.Text(kLockBody), kLockBodyText);
    bool comm = false;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kVideoKey, comm), 88u);
    EXPECT_TRUE(comm);
}

// InitPage: "No Signal!", the host's items 8 and 160, then the parser's work
// status and active input, in that order.
TEST_F(LineInTest, InitPageAsksTheHostThenTheParser) {
    ASSERT_NE(Load(), nullptr);
    std::vector<ParserCall> asked;
    for (const ParserCall& c : m_kit.CommCalls())
        if (c.name == "RequestCommInfo") asked.push_back(c);
    for (const ParserCall& c : Aux()->Calls())
        if (c.name == "RequestInfo") asked.push_back(c);
    // The host's and the parser's calls are recorded in two lists; their order numbers let them be
    // merged into the one sequence in which InitPage made them.
    std::stable_sort(asked.begin(), asked.end(), [](auto& a, auto& b) { return a.order < b.order; });
    // 0xB4C2 is WM_KVTAUXINFO, the message the parser is to answer with; 2 asks for the work
    // status and 3 for the active input.
    EXPECT_EQ(asked, (std::vector<ParserCall>{{"RequestCommInfo", {8}},
                                              {"RequestCommInfo", {160}},
                                              {"RequestInfo", {0xB4C2, 2, 0}},
                                              {"RequestInfo", {0xB4C2, 3, 0}}}));
    // This runs InitPage a second time, after the calls were collected, so its repeated requests
    // do not disturb the comparison above.
    EXPECT_TRUE(m_page->InitPage()) << "the parser is bound";
}

TEST_F(LineInTest, WithoutTheParserInitPageFailsAndKeysStillGoToTheHost) {
    ASSERT_NE(Load(true, false), nullptr);
    // The result only tells whether the parser was bound. InitPage sets the label before binding
    // and still asks the host afterwards, so the page stays usable.
    EXPECT_FALSE(m_page->InitPage());
    EXPECT_EQ(m_kit.Text(kNoSignal), u"No Signal!");
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kInput1, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {11}}}));
}

TEST_F(LineInTest, TheSecondInputFollowsTheFunctionEnableRecord) {
    ASSERT_NE(Load(), nullptr);
    const Box home = {57, 131, 128, 78};
    // Null, or not valid: nothing changes.
    Comm(WPARAM_COMM_FUNCINFO, 0);
    // Bit 15 is set but the last field, bValid, is 0. Both second input controls are visible
    // already, so the unmoved first input is what proves the record was ignored.
    FUNCENABLEINFO invalid = {1u << 15, {}, 0};
    Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&invalid));
    EXPECT_EQ(Shown({kInput2, kExtra}), (std::vector<bool>{true, true}));
    EXPECT_EQ(BoxOf(Ctrl(kInput1)), home);

    // Every bit except 15 is set, and the array too: 0xFFFF7FFF & 0x8000 is 0, so no other bit can
    // stand in for the second input.
    FUNCENABLEINFO without = {~(1u << 15), {0xFF, 0xFF, 0xFF, 0xFF}, 1};
    Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&without));
    EXPECT_EQ(Shown({kInput2, kExtra}), (std::vector<bool>{false, false}));
    EXPECT_EQ(BoxOf(Ctrl(kInput1)), home);

    FUNCENABLEINFO with = {1u << 15, {}, 1};
    Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&with));
    EXPECT_EQ(Shown({kInput2, kExtra}), (std::vector<bool>{true, true}));
    EXPECT_EQ(BoxOf(Ctrl(kInput1)), (Box{0, 65, 138, 156}));
    RECT text = {};
    // SetTextRect takes a position and a size, while this command returns edges: 30 + 108 = 138
    // and 171 + 40 = 211.
    Ctrl(kInput1)->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&text), 0);
    EXPECT_EQ((std::vector<LONG>{text.left, text.top, text.right, text.bottom}),
              (std::vector<LONG>{30, 171, 138, 211}));
    // Cleared again: the first input stays where it went.
    Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&without));
    EXPECT_EQ(Shown({kInput2, kExtra}), (std::vector<bool>{false, false}));
    EXPECT_EQ(BoxOf(Ctrl(kInput1)), (Box{0, 65, 138, 156}));
}

// The label follows the last work status; the video lock covers it and,
// once over, shows it again while the status is still "no signal".
TEST_F(LineInTest, NoSignalFollowsTheWorkStatusAndTheVideoLock) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<UINT> ids = {kNoSignal, kLockTitle, kLockBody};
    // The steps run on one page and build on each other, since the last work status is remembered
    // between them. A work status sets the label from its value alone, even during a lock, and
    // only 2 shows it. A lock report weighs both: after status 1, lock 5 then 0 leaves the label
    // hidden. Any lock value but 0 counts as locked.
    struct Step {
        UINT message;
        UINT code;
        LPARAM value;
        std::vector<bool> shown;
    } steps[] = {
        {WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0, {false, false, false}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 2, {true, false, false}},
        {WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 1, {false, true, true}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 2, {true, true, true}},
        {WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0, {true, false, false}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 1, {false, false, false}},
        {WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 5, {false, true, true}},
        {WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0, {false, false, false}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 3, {false, false, false}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, 0, {false, false, false}},
        {WM_KVTAUXINFO, WPARAM_AUX_WORKSTATUS, -2, {false, false, false}},
    };
    int n = 0;
    for (const Step& s : steps) {
        m_page->WindowProc(s.message, s.code, s.value);
        EXPECT_EQ(Shown(ids), s.shown) << "step " << n++;
    }
}

TEST_F(LineInTest, TheActiveInputsButtonIsTheDisabledOne) {
    ASSERT_NE(Load(), nullptr);
    // Sub page changes and the parser's input reports both end in ShowActiveInput, so either route
    // must leave exactly one of the two buttons enabled.
    m_page->SwitchSubPage(2);
    EXPECT_TRUE(Enabled(Ctrl(kInput1)));
    EXPECT_FALSE(Enabled(Ctrl(kInput2)));
    AuxInfo(WPARAM_AUX_INPUTSTATE, 1);
    EXPECT_FALSE(Enabled(Ctrl(kInput1)));
    EXPECT_TRUE(Enabled(Ctrl(kInput2)));
    // Input 1 is active at this point, so a value wrongly taken as the second input would flip
    // both buttons. SwitchSubPage is looser: there anything but 1 means the second.
    for (LPARAM other : {0, 3, 5, -1}) {
        AuxInfo(WPARAM_AUX_INPUTSTATE, other);
        EXPECT_FALSE(Enabled(Ctrl(kInput1))) << other;
        EXPECT_TRUE(Enabled(Ctrl(kInput2))) << other;
    }
    AuxInfo(WPARAM_AUX_INPUTSTATE, 2);
    EXPECT_TRUE(Enabled(Ctrl(kInput1)));
    EXPECT_FALSE(Enabled(Ctrl(kInput2)));
    m_page->SwitchSubPage(1);
    EXPECT_FALSE(Enabled(Ctrl(kInput1)));
    EXPECT_TRUE(Enabled(Ctrl(kInput2)));
}

// States 1, 2 and 0 of each button reach the host's key operations with its
// key; another state, or a control without a key, sends nothing.
TEST_F(LineInTest, EveryKeyGoesToTheHost) {
    ASSERT_NE(Load(), nullptr);
    for (auto [ctrl, key] : {std::pair{kInput1, 11LL}, {kInput2, 65LL}, {kVideoKey, 88LL}}) {
        m_kit.KeyCalls();
        // Clears the record for each control, so the list compared below holds only that control's
        // calls.
        m_kit.Host().Comm().ClearCalls();
        for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED})
            EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, ctrl, state), 0);
        // The answer 1 means no key operation was called, 0 that one was. The comparison below
        // would also show a fourth call if state 3 had sent one.
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, ctrl, 3), 1);
        EXPECT_EQ(m_kit.KeyCalls(),
                  (std::vector<ParserCall>{{"OnKeyDown", {key}}, {"OnKeyHold", {key}}, {"OnKeyUp", {key}}}))
            << ctrl;
    }
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kNoSignal, BTNSTATE_PRESSED), 1);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
    // No key ever goes to the parser.
    for (const ParserCall& c : Aux()->Calls()) EXPECT_EQ(c.name.rfind("OnKey", 0), std::string::npos);
}

// A layout that lacks the page's controls: every report and key is taken
// without them.
TEST_F(LineInTest, ALayoutWithoutThePagesControlsIsNoHarm) {
    ASSERT_NE(Load(true, true,
                   "<?xml version=\"1.0\"?>\n<Layout skin=\"LineInView.KSkin\">\n"
                   "  <Ctrl id=\"306\" class=\"KVTPicture\" rect=\"0,0,800,480\" images=\"2\"/>\n</Layout>\n"),
              nullptr);
    // A layout replaces the controls made in code as a whole; kCtrls does not fill in what it
    // leaves out.
    EXPECT_EQ(Ctrl(kInput1), nullptr);
    FUNCENABLEINFO with = {1u << 15, {}, 1};
    Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&with));
    for (LPARAM lock : {1, 0}) Comm(WPARAM_COMM_VIDEOLOCK, lock);
    // Each value serves both reports: 2 is "no signal" and the second input, 1 another status and
    // the first input, so both branches run against missing controls.
    for (LPARAM value : {2, 1}) {
        AuxInfo(WPARAM_AUX_WORKSTATUS, value);
        AuxInfo(WPARAM_AUX_INPUTSTATE, value);
    }
    EXPECT_TRUE(m_page->SwitchSubPage(1));
    EXPECT_TRUE(m_page->InitLanguage());
    // The key number belongs to the control, so without the button the lookup finds nothing to
    // send.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kInput1, BTNSTATE_PRESSED), 1) << "no control, no key";
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// The screen shows the page with "No Signal!" over the video area; a touch
// on the first input goes through the button to the host.
TEST_F(LineInTest, TheScreenShowsTheInputsAndNoSignal) {
    ASSERT_NE(Load(), nullptr);
    AuxInfo(WPARAM_AUX_WORKSTATUS, 2);
    // Makes the second input active, which disables its button and leaves the first enabled for
    // the touch below. The two buttons must then differ in colour on the screen.
    AuxInfo(WPARAM_AUX_INPUTSTATE, 2);
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    EXPECT_TRUE(screen.Near(20, 20, RGB(0x12, 0x1A, 0x24))) << "background";
    EXPECT_TRUE(screen.Near(60, 140, RGB(0x1C, 0x2C, 0x3E))) << "the first input";
    EXPECT_TRUE(screen.Near(60, 290, RGB(0x2E, 0x6E, 0xA8))) << "the active input";
    // The text is centred in the label's 482 by 337 area at 299, 82, whose middle is near 540,
    // 250.
    EXPECT_TRUE(screen.LightIn(400, 250, 300, 1)) << "No Signal! in the video area";
    m_kit.Host().Comm().ClearCalls();
    // The point lies inside the first input, which spans 57 to 185 across and 131 to 209 down. A
    // short touch gives a press and a release with no hold between them.
    m_kit.Touch(100, 170);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {11}}, {"OnKeyUp", {11}}}));
}

}  // namespace
