// The tyre monitor: the root (CreatePage, the sub-page switch, key routing,
// the close path), the 5-second tip of results on the virtual clock, the six
// sub pages and bad input. Pages run on the test control library, whose
// controls record what they are asked, over numbered texts ("T23" is text 23
// of "Tire.lng").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KVTRootCreation.h"
#include "KVTSubPageTest.h"
#include "KVTTirePresDouble.h"
#include "plat/Com.h"

namespace {

constexpr UINT kPageId = 16;

// Base layout controls.
constexpr UINT kPresMenu = 0x1001, kPairMenu = 0x1003, kViewMenu = 0x1006;
// The six menu buttons, the frame 0x1010 and the five decorations 0x10C8-0x10CC of the base
// layout. The root must have none of these, while each sub page must have them all.
const UINT kBassCtrls[] = {0x1004, 0x1005, 0x1003, 0x1001, 0x1002, 0x1006,
                           0x1010, 0x10C8, 0x10C9, 0x10CA, 0x10CB, 0x10CC};
// The overview.
constexpr UINT kPres1 = 0x10B0, kTemp1 = 0x10B5, kPresUnit1 = 0x10BC, kTempUnit1 = 0x10C0;
constexpr UINT kWarning = 0x10BA, kViewTip = 0x10BB;
// The limit pages.
constexpr UINT kHighPres = 0x1020, kLowPres = 0x1024, kPresUnit = 0x1028, kPresTip = 0x102E, kPresPlus = 0x1022;
constexpr UINT kTempLimit = 0x1040, kTempUnit = 0x1044, kTempTip = 0x1048;
// Pairing and exchange.
constexpr UINT kTire1 = 0x1060, kTire5 = 0x1064, kPairTip = 0x1071, kFirstId = 0x1075;
// Most significant digit first, so index i here lines up with character i of a four-digit sensor
// id.
const UINT kDigits[] = {0x1065, 0x1068, 0x106B, 0x106E};
constexpr UINT kChangeTip = 0x108F;
// Assist.
constexpr UINT kAssistLine = 0x10A2, kAssistImage = 0x10A4, kAssistTip = 0x10A5;

// "Tire.lng" is left out because SetUp writes a numbered one in its place.
const std::vector<std::u16string> kFiles = {u"TireBass.Xml",   u"TireView.Xml",   u"TirePress.Xml",
                                            u"TireTemp.Xml",   u"TirePairId.Xml", u"TireChange.Xml",
                                            u"TireAssist.Xml", u"TirePage.KSkin", u"LauncherLang.lng"};

// The unit is copied without a terminator and without a length check: the zeroed record supplies
// the ending zero, and the text must fit the field's 21 characters.
TIREPRESLIMIT PresLimit(float fHigh, float fLow, uint8_t byUnit, const std::u16string& unit) {
    TIREPRESLIMIT limit = {};
    limit.fHighLimit = fHigh;
    limit.fLowLimit = fLow;
    limit.byUnit = byUnit;
    std::memcpy(limit.szUnit, unit.data(), unit.size() * sizeof(WCHAR));
    return limit;
}

// Works like PresLimit, with a whole-number limit and a unit field of 23 characters.
TIRETEMPLIMIT TempLimit(int32_t nHigh, const std::u16string& unit) {
    TIRETEMPLIMIT limit = {};
    limit.nHighLimit = nHigh;
    std::memcpy(limit.szUnit, unit.data(), unit.size() * sizeof(WCHAR));
    return limit;
}

// Four tyres at 2.5 and 30 within limits 3.0 / 1.8 and 80, unit 0 "bar".
CURALLTIREINFO AllInfo() {
    // Zeroing leaves byWarning at 0, a kind without a text, so tests that only look at tyre values
    // get an empty warning line.
    CURALLTIREINFO info = {};
    info.presLimit = PresLimit(3.0f, 1.8f, 0, u"bar");
    info.tempLimit = TempLimit(80, u"C");
    for (TIREVALUE& tire : info.tires) tire = {2.5f, 30, 0};
    return info;
}

// Fixture of the tests that need a running page. Load makes the root with a first sub page, Info
// reports a code with a plain number, and Record reports a code with a whole record.
class TyreTest : public CKVTSubPageTest<CKVTTirePresDouble, WM_KVTTIREPRESINFO> {
protected:
    TyreTest() : CKVTSubPageTest(u"TyreMonitorView.dll", kPageId, kFiles) {}

    void SetUp() override {
        CKVTSubPageTest::SetUp();
        // Written before any test calls Load, since pages read their texts while they are being
        // set up. The highest text a test expects is T37, which the 41 entries cover.
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"Tire.lng", 41));
    }

    // The text colour a control was given last (the layout's first).
    std::string Colour(UINT id) {
        // The prefix "SetTextColor " is 13 characters long, so substr(13) leaves just the value,
        // such as "0xff". The empty case is taken out first because substr(13) on an empty string
        // throws.
        const std::string call = Last(id, "SetTextColor ");
        return call.empty() ? std::string() : call.substr(13);
    }
};

// Root.

TEST(TyreCreatePage, HandsOutTheOneRootAndRefusesASetOutPointer) {
    ExpectOneRootRefusingSetOut(u"TyreMonitorView.dll", 16);
}

// Walks one root through the ids in a row, so each step also checks that the page before it is
// replaced. Sub page 1 is stored as 7, and ids 8 and 0 leave the root without a sub page.
TEST_F(TyreTest, SwitchSubPageMakesThePageOfTheIdTheRootHasNoBaseControls) {
    struct Case {
        UINT id;
        UINT stored;  // 0: no sub page
        UINT menu;    // the disabled menu button
        std::vector<long long> requests;
    };
    const Case cases[] = {
        {1, 7, kViewMenu, {255}},
        {7, 7, kViewMenu, {255}},
        {2, 2, kPresMenu, {1}},
        {3, 3, 0x1002, {2}},
        {4, 4, kPairMenu, {3, 4, 5, 6, 9}},
        {5, 5, 0x1004, {}},
        {6, 6, 0x1005, {8}},
        {8, 0, 0, {}},
        {0, 0, 0, {}},
    };
    ASSERT_NE(Load(1), nullptr);
    // The root binds a parser but skips CreateXMLCtrls, so looking up a base control on it finds
    // nothing.
    for (UINT id : kBassCtrls) EXPECT_EQ(m_root->GetCtrl(id), nullptr) << id;
    EXPECT_TRUE(Requests(DoubleOf(m_root)).empty()) << "the root asks for nothing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_root->SwitchSubPage(c.id);
        CKVTPage* sub = Sub();
        if (!c.stored) {
            EXPECT_EQ(sub, nullptr);
            // Without a sub page there is no second parser double to question, so the remaining
            // checks are left out for this row.
            continue;
        }
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_uSubPageID, c.stored);
        EXPECT_EQ(sub->GetPageID(), kPageId);
        EXPECT_EQ(Requests(SubDouble()), c.requests);
        for (UINT id : kBassCtrls) EXPECT_NE(sub->GetCtrl(id), nullptr) << id;
        // The menu ids run without a gap from 0x1001 to 0x1006. HighLightOneBtn enables all six
        // and then disables the page's own, so exactly one is off.
        for (UINT menu = kPresMenu; menu <= kViewMenu; ++menu) EXPECT_EQ(On(menu), menu != c.menu) << menu;
        // One binding belongs to the root and one to the current sub page. ShowSubPage deletes the
        // old page before it makes the next, so a third would be a leaked page or link.
        EXPECT_EQ(Doubles().size(), 2u) << "the old page's binding is gone";
    }
}

// Every sub page's menu buttons, of the base layout it makes before its
// own, carry the menu texts 0-5.
TEST_F(TyreTest, EverySubPagesMenuCarriesItsTexts) {
    ASSERT_NE(Load(1), nullptr);
    // Begins at 2 and ends at 7, so the page Load made is replaced first and the overview is still
    // covered.
    for (UINT id = 2; id <= 7; ++id) {
        SCOPED_TRACE(id);
        m_root->SwitchSubPage(id);
        for (UINT i = 0; i < 6; ++i) EXPECT_EQ(Text(kPresMenu + i), u"T" + std::u16string(1, u'0' + i)) << i;
    }
}

TEST_F(TyreTest, ThePagesTitlesAreTheStatusBarsAndTheLaunchersTexts) {
    ASSERT_NE(Load(1), nullptr);
    // The head page is attached after Load, so the sub page made by Load set no title on it. Only
    // pages made from here on are handed it.
    m_root->AddInterfacePointer(&m_head, 1);
    m_root->SwitchSubPage(7);
    // The overview's texts (set once, when both its layouts are made) name
    // the status bar's text 5, then the menu the launcher's "Tyres".
    EXPECT_EQ(m_head.titles, (std::vector<std::string>{" 5", "text 'Tyres'"}));
    // Emptied so that the next comparison holds only the limit page's titles: it names the
    // launcher's text but not the status bar's text 5.
    m_head.titles.clear();
    m_root->SwitchSubPage(2);
    EXPECT_EQ(m_head.titles, (std::vector<std::string>{"text 'Tyres'"}));
}

// What the host handed a root lives as long as that root: a root made again,
// here by a host without a status bar, hands its sub pages no head page the
// earlier root was handed (the plug-in stays loaded, the head page too).
TEST_F(TyreTest, ARootMadeAgainHandsItsSubPagesNoHeadPageOfAClosedRoot) {
    ASSERT_NE(Load(1), nullptr);
    m_root->AddInterfacePointer(&m_head, KVT_IFACE_HEADPAGE);
    m_root->ClosePage();
    // Copied after ClosePage, so whatever closing itself calls is already included and the final
    // comparison catches only calls made for the new root.
    const std::vector<std::string> before = m_head.calls;
    ASSERT_TRUE(m_kit.Host().ShowPage(kPageId, 7));
    // ClosePage ended the earlier root, so m_root has to be pointed at the new one before it is
    // used again.
    m_root = m_kit.Page();
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 7u);
    EXPECT_EQ(m_head.calls, before);
}

TEST_F(TyreTest, KeysGoToTheirReceiversThenToTheSubPage) {
    ASSERT_NE(Load(4), nullptr);
    CKVTTirePresDouble* root = DoubleOf(m_root);
    ASSERT_NE(root, nullptr);
    // Earlier host calls are dropped so that the exact comparison with KeyCalls below sees only
    // the keys sent by this test.
    m_kit.Host().Comm().ClearCalls();
    // The pairing page's tyre button is a parser key of the root's binding,
    // which then reaches the pairing page; a menu button is a host key.
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kTire1 + 1, 1), 0);
    // The last argument is the button state: 1 is a press, 2 a hold and 0 a release, which arrive
    // as OnKeyDown, OnKeyHold and OnKeyUp.
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kTire1 + 1, 2), 0);
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kTire1 + 1, 0), 0);
    // The parser is given the key id that belongs to the control, here 11 for button 0x1061, and
    // not the control id itself.
    EXPECT_EQ(root->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {11}}}));
    EXPECT_EQ(root->Calls("OnKeyHold"), (std::vector<ParserCall>{{"OnKeyHold", {11}}}));
    EXPECT_EQ(root->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {11}}}));
    EXPECT_TRUE(SubDouble()->Calls("OnKeyDown").empty()) << "only the root sends keys";
    // The released digit reached the sub page: it is marked.
    m_kit.Send(WM_BTNSTATE, kDigits[2], 0);
    EXPECT_FALSE(On(kDigits[2]));
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kPresMenu, 1), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {181}}}));
    // The page only sends key 181. The switch to sub page 2 is made by the host in answer to it,
    // so the virtual clock has to move before the result can be seen.
    m_kit.Advance(10);  // the host's key table: the pressure limits
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 2u);
    // Without a sub page a key still goes out; a control without a key gives 1.
    m_root->SwitchSubPage(8);
    // With no sub page to answer, the root's own result comes back: 0 once a key was pumped, 1 for
    // a control without a key or for another message.
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kPresMenu, 1), 0);
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, 0x10B0, 1), 1);
    EXPECT_EQ(m_root->DefWindowProcW(WM_COMMAND, kPresMenu, 0), 1);
}

TEST_F(TyreTest, TheRootsWindowProcAnswersOneWithoutEffect) {
    ASSERT_NE(Load(2), nullptr);
    const TIREPRESLIMIT limit = PresLimit(3.2f, 1.8f, 0, u"bar");
    // Called on the root directly, not through the parser, so the sub page hears of it only if the
    // root wrongly passes it on. The limit page's empty value and hidden tip show that it does
    // not.
    EXPECT_EQ(m_root->WindowProc(WM_KVTTIREPRESINFO, WPARAM_TIRE_PRESLIMIT, reinterpret_cast<LPARAM>(&limit)), 1);
    EXPECT_EQ(m_root->WindowProc(WM_KVTTIREPRESINFO, WPARAM_TIRE_RESULT, 0), 1);
    EXPECT_EQ(Text(kHighPres), u"");
    EXPECT_FALSE(Shown(kPresTip));
}

TEST_F(TyreTest, ClosePageLetsEveryPageAndBindingGo) {
    ASSERT_NE(Load(3), nullptr);
    // Kept now, because the sub page can no longer be looked up once the root is closed.
    CKVTPage* sub = Sub();
    // Extra references keep the parser doubles alive after the pages have released theirs, so
    // their recorded calls can still be read.
    std::vector<plat::ComPtr<CKVTTirePresDouble>> held;
    for (CKVTTirePresDouble* parser : Doubles()) {
        // This AddRef supplies the reference that Adopt takes over on the next line; without it
        // the page's own reference would be released twice.
        parser->AddRef();
        held.push_back(plat::ComPtr<CKVTTirePresDouble>::Adopt(parser));
    }
    ASSERT_EQ(held.size(), 2u);
    Info(WPARAM_TIRE_RESULT, 0);  // a tip timer running
    m_root->ClosePage();
    // Both pointers are stale by now and serve only as values to look up; nothing may be called
    // through them.
    EXPECT_FALSE(kvtframe::IsLivePage(m_root));
    EXPECT_FALSE(kvtframe::IsLivePage(sub));
    for (auto& parser : held) {
        // Each link must unregister exactly once: a missing call would leave a callback to a page
        // that is gone, and a second would mean it was undone twice.
        EXPECT_EQ(parser->RegisteredCount(), 0);
        EXPECT_EQ(parser->Calls("UnregisterCallBack").size(), 1u);
    }
    // Goes past the 5000 ms at which the tip started above would have ended, had the page's
    // destructor not stopped its timer.
    m_kit.Advance(6000);  // the stopped timer calls nothing
}

// The tip.

TEST_F(TyreTest, TheTipHidesAtFiveSecondsAndASecondResultRestartsIt) {
    ASSERT_NE(Load(2), nullptr);
    EXPECT_FALSE(Shown(kPresTip));
    Info(WPARAM_TIRE_PRESRESULT, 0);
    EXPECT_TRUE(Shown(kPresTip));
    EXPECT_EQ(Text(kPresTip), u"T11");
    // Stops one millisecond short of the end, so the next step of 1 ms pins the limit at exactly
    // 5000 ms.
    m_kit.Advance(4999);
    EXPECT_TRUE(Shown(kPresTip));
    m_kit.Advance(1);
    EXPECT_FALSE(Shown(kPresTip));

    Info(WPARAM_TIRE_RESULT, 1);
    m_kit.Advance(3000);
    // Replaces the tip at 3000 ms. The first timer would have ended at 5000 and the new one ends
    // at 3000 + 5000 = 8000, so the check at 7999 fails if the first was not stopped.
    Info(WPARAM_TIRE_PRESRESULT, 2);
    EXPECT_EQ(Text(kPresTip), u"T32");
    m_kit.Advance(4999);
    EXPECT_TRUE(Shown(kPresTip)) << "7999 ms";
    m_kit.Advance(1);
    EXPECT_FALSE(Shown(kPresTip)) << "8000 ms";

    // Kind 9 lies outside the eight entries of the text table, so ShowResultTip takes kNoText. The
    // tip is still shown and timed like one with a text.
    Info(WPARAM_TIRE_RESULT, 9);  // a kind without a text
    EXPECT_TRUE(Shown(kPresTip));
    EXPECT_EQ(Text(kPresTip), u"");
    m_kit.Advance(5000);
    EXPECT_FALSE(Shown(kPresTip));
}

TEST_F(TyreTest, SwitchingOrClosingWhileATipIsDueCallsNoFreedPage) {
    ASSERT_NE(Load(2), nullptr);
    // Each switch comes 1 ms before the old page's tip is due, and the 4999 ms of the next round
    // run past that moment. Ending on 2 brings back the page whose tip is checked below.
    for (UINT sub : {3u, 4u, 5u, 6u, 7u, 2u}) {
        Info(WPARAM_TIRE_RESULT, 0);
        m_kit.Advance(4999);
        m_root->SwitchSubPage(sub);
    }
    Info(WPARAM_TIRE_RESULT, 0);
    m_kit.Advance(5000);
    EXPECT_FALSE(Shown(kPresTip));
    Info(WPARAM_TIRE_RESULT, 0);
    m_root->ClosePage();
    // Nothing is expected after this: the test passes if the clock gets past the closed page's due
    // time without a call into it.
    m_kit.Advance(10000);
}

// Overview.

TEST_F(TyreTest, OverviewShowsEachTyreWithItsUnitsAndStarsForAnEmptyOne) {
    ASSERT_NE(Load(1), nullptr);
    CURALLTIREINFO info = AllInfo();
    info.tires[0] = {2.34f, 31, 0};
    // A tyre with both values zero counts as empty. It is the third one, hence the offset of 2 in
    // the check for stars.
    info.tires[2] = {0.0f, 0, 0};
    Record(WPARAM_TIRE_ALLINFO, info);
    EXPECT_EQ(Text(kPres1), u"2.3");
    EXPECT_EQ(Text(kTemp1), u"31");
    EXPECT_EQ(Text(kPresUnit1), u"bar");
    EXPECT_EQ(Text(kTempUnit1), u"C");
    for (UINT id : {kPres1 + 2, kTemp1 + 2, kPresUnit1 + 2, kTempUnit1 + 2}) EXPECT_EQ(Text(id), u"***") << id;
    EXPECT_EQ(Text(kPres1 + 3), u"2.5");

    struct Case {
        uint8_t unit;
        const char16_t* shown;
    };
    // Units 0 and 2 show one decimal, unit 1 none: 2.34 becomes "2.3" or "2". Only byUnit changes
    // between the rows, so the format hangs on it and not on the unit's text.
    for (const Case& c : {Case{0, u"2.3"}, Case{2, u"2.3"}, Case{1, u"2"}}) {
        info.presLimit.byUnit = c.unit;
        Record(WPARAM_TIRE_ALLINFO, info);
        EXPECT_EQ(Text(kPres1), c.shown) << int(c.unit);
    }
}

TEST_F(TyreTest, OverviewTurnsValuesOutsideTheLimitsRedAndKeepsThemRed) {
    ASSERT_NE(Load(1), nullptr);
    CURALLTIREINFO info = AllInfo();
    // The first two tyres sit exactly on limits: 3.0, 1.8 and 80 are still inside. Just past them,
    // 3.01, 1.79 and 81 turn red.
    info.tires[0] = {3.0f, 80, 0};
    info.tires[1] = {1.8f, 81, 0};
    info.tires[2] = {3.01f, 30, 0};
    info.tires[3] = {1.79f, 30, 0};
    Record(WPARAM_TIRE_ALLINFO, info);
    // Colours are recorded in hexadecimal without leading zeros, and red is the low byte of a
    // COLORREF, so 0x0000FF reads "0xff".
    const std::string white = "0xffffff", red = "0xff";  // the layout's, and red 0x0000FF
    EXPECT_EQ(Colour(kPres1), white);
    EXPECT_EQ(Colour(kPres1 + 1), white);
    EXPECT_EQ(Colour(kPres1 + 2), red);
    EXPECT_EQ(Colour(kPres1 + 3), red);
    EXPECT_EQ(Colour(kTemp1), white);
    EXPECT_EQ(Colour(kTemp1 + 1), red);
    // Only the third tyre returns to normal. Its text must follow the new value while its colour
    // stays.
    info.tires[2] = {2.5f, 30, 0};
    Record(WPARAM_TIRE_ALLINFO, info);
    EXPECT_EQ(Colour(kPres1 + 2), red) << "back inside: still red";
    EXPECT_EQ(Text(kPres1 + 2), u"2.5");
}

TEST_F(TyreTest, OverviewWarningsAndResults) {
    ASSERT_NE(Load(7), nullptr);
    // Kind 3 has no text, so the numbering shifts after it: 1 and 2 give 24 + kind (25, 26), while
    // 4 and 8 give 23 + kind (27, 31). Kinds 0, 9 and -1 empty the line.
    const std::pair<LPARAM, const char16_t*> warnings[] = {{1, u"T25"}, {2, u"T26"}, {3, u""}, {4, u"T27"},
                                                           {8, u"T31"}, {0, u""},    {9, u""}, {-1, u""}};
    for (const auto& [kind, text] : warnings) {
        // Another warning is reported before each row, so a row that expects an empty line shows
        // that the line was cleared and not merely left alone.
        Info(WPARAM_TIRE_WARNING, 5);
        Info(WPARAM_TIRE_WARNING, kind);
        EXPECT_EQ(Text(kWarning), text) << kind;
    }
    CURALLTIREINFO info = AllInfo();
    // The full record carries a warning kind too, and it must lead to the same text as the
    // separate warning report.
    info.byWarning = 8;
    Record(WPARAM_TIRE_ALLINFO, info);
    EXPECT_EQ(Text(kWarning), u"T31");

    const std::pair<LPARAM, const char16_t*> results[] = {{0, u"T23"}, {1, u"T22"}, {2, u"T32"}, {3, u""},
                                                          {7, u"T37"}, {8, u""}};
    for (const auto& [kind, text] : results) {
        Info(WPARAM_TIRE_RESULT, kind);
        EXPECT_TRUE(Shown(kViewTip));
        EXPECT_EQ(Text(kViewTip), text) << kind;
    }
    // Kind 8 just left the tip empty, so a text appearing now would mean the overview had taken
    // the pressure page's result code as its own.
    Info(WPARAM_TIRE_PRESRESULT, 0);  // not the overview's code
    EXPECT_EQ(Text(kViewTip), u"");
}

// Limits.

TEST_F(TyreTest, LimitPagesShowTheValuesWithTheirUnits) {
    ASSERT_NE(Load(2), nullptr);
    for (UINT id : {kHighPres, kLowPres, kPresUnit}) EXPECT_FALSE(On(id)) << id;
    Record(WPARAM_TIRE_PRESLIMIT, PresLimit(3.2f, 1.8f, 0, u"bar"));
    EXPECT_EQ(Text(kHighPres), u"3.2 bar");
    EXPECT_EQ(Text(kLowPres), u"1.8 bar");
    EXPECT_EQ(Text(kPresUnit), u"bar");
    // Unit 1 drops the decimals by rounding, not by cutting: 3.2 becomes "3" and 1.8 becomes "2".
    Record(WPARAM_TIRE_PRESLIMIT, PresLimit(3.2f, 1.8f, 1, u"psi"));
    EXPECT_EQ(Text(kHighPres), u"3 psi");
    EXPECT_EQ(Text(kLowPres), u"2 psi");
    // A unit text without its terminator: the field's 21 characters.
    TIREPRESLIMIT full = PresLimit(3.2f, 1.8f, 0, u"");
    // Fills every character, so no ending zero is left and the page has to stop at the field's
    // size by itself.
    for (WCHAR& c : full.szUnit) c = u'p';
    Record(WPARAM_TIRE_PRESLIMIT, full);
    EXPECT_EQ(Text(kPresUnit), std::u16string(21, u'p'));

    m_root->SwitchSubPage(3);
    for (UINT id : {kTempLimit, kTempUnit}) EXPECT_FALSE(On(id)) << id;
    Record(WPARAM_TIRE_TEMPLIMIT, TempLimit(80, u"\u2103"));
    EXPECT_EQ(Text(kTempLimit), u"80 \u2103");
    EXPECT_EQ(Text(kTempUnit), u"\u2103");
    TIRETEMPLIMIT temp = TempLimit(80, u"");
    for (WCHAR& c : temp.szUnit) c = u't';
    Record(WPARAM_TIRE_TEMPLIMIT, temp);
    EXPECT_EQ(Text(kTempUnit), std::u16string(23, u't'));
}

TEST_F(TyreTest, LimitPagesTipsAndLanguage) {
    struct Case {
        UINT sub, tip, pageCode;
    };
    ASSERT_NE(Load(2), nullptr);
    for (const Case& c : {Case{2, kPresTip, WPARAM_TIRE_PRESRESULT}, Case{3, kTempTip, WPARAM_TIRE_TEMPRESULT}}) {
        SCOPED_TRACE(c.sub);
        m_root->SwitchSubPage(c.sub);
        EXPECT_FALSE(Shown(c.tip));
        // Each limit page answers its own result code and the general one on the same tip. Kind 3
        // of its own code has no text, so the tip appears empty.
        Info(c.pageCode, 3);
        EXPECT_TRUE(Shown(c.tip));
        EXPECT_EQ(Text(c.tip), u"");
        Info(WPARAM_TIRE_RESULT, 1);
        EXPECT_EQ(Text(c.tip), u"T10");
        Info(WPARAM_TIRE_PAIRRESULT, 0);  // another page's code
        EXPECT_EQ(Text(c.tip), u"T10");
        // New texts during a tip hide it at once; its timer is stopped.
        m_kit.Advance(2000);
        Sub()->InitLanguage();
        EXPECT_FALSE(Shown(c.tip));
        // Shown again by hand so that a leftover timer would give itself away: it would hide the
        // tip 3000 ms from now, within the 5000 ms that follow.
        Sub()->GetCtrl(c.tip)->ShowWindow(SW_SHOW);
        m_kit.Advance(5000);
        EXPECT_TRUE(Shown(c.tip)) << "no timer left to hide it";
    }
}

// Pairing and exchange.

TEST_F(TyreTest, PairingShowsSensorIdsAndMarksTyresAndDigits) {
    ASSERT_NE(Load(4), nullptr);
    for (UINT digit : kDigits) EXPECT_TRUE(On(digit));
    struct Case {
        UINT code;
        LPARAM id;
        const char16_t* label;
        std::vector<std::u16string> digits;
        UINT marked;
    };
    // Ids are written in hexadecimal, padded to four digits. The label keeps a longer id whole
    // (10000) while the digit buttons show only its last four (0000), and -1 is shown as zero.
    const Case cases[] = {
        {WPARAM_TIRE_SENSORID2, 0x1A2B, u"1A2B", {u"1", u"A", u"2", u"B"}, kTire1 + 1},
        {WPARAM_TIRE_SENSORID5, 0x10000, u"10000", {u"0", u"0", u"0", u"0"}, kTire5},
        {WPARAM_TIRE_SENSORID3, -1, u"0000", {u"0", u"0", u"0", u"0"}, kTire1 + 2},
        {WPARAM_TIRE_SENSORID1, 0xF, u"000F", {u"0", u"0", u"0", u"F"}, kTire1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Info(c.code, c.id);
        // The sensor codes of tyres 1-5 follow each other as the labels do, so the distance from
        // the first code picks the label.
        EXPECT_EQ(Text(kFirstId + c.code - WPARAM_TIRE_SENSORID1), c.label);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(kDigits[i]), c.digits[i]);
        for (UINT tire = kTire1; tire <= kTire5; ++tire) EXPECT_EQ(On(tire), tire != c.marked) << tire;
    }
    // The last row left tyre 1 marked, so tyre 2 and its digits are set again before the resets.
    // Value 2 must keep both; value 0 sets the digits to 0 and clears the mark.
    Info(WPARAM_TIRE_SENSORID2, 0x1A2B);
    Info(WPARAM_TIRE_SENSORRESET, 2);
    EXPECT_EQ(Text(kDigits[1]), u"A") << "2 keeps the digits";
    EXPECT_FALSE(On(kTire1 + 1));
    Info(WPARAM_TIRE_SENSORRESET, 0);
    for (UINT digit : kDigits) EXPECT_EQ(Text(digit), u"0");
    for (UINT tire = kTire1; tire <= kTire5; ++tire) EXPECT_TRUE(On(tire));

    // A press alone must not mark the digit; the page acts on state 0, the release.
    m_kit.Send(WM_BTNSTATE, kDigits[2], 1);
    EXPECT_TRUE(On(kDigits[2])) << "marked on release";
    m_kit.Send(WM_BTNSTATE, kDigits[2], 0);
    for (UINT digit : kDigits) EXPECT_EQ(On(digit), digit != kDigits[2]);
}

TEST_F(TyreTest, PairingAndExchangeTips) {
    ASSERT_NE(Load(4), nullptr);
    Info(WPARAM_TIRE_PAIRRESULT, 3);
    EXPECT_TRUE(Shown(kPairTip));
    EXPECT_EQ(Text(kPairTip), u"T33");
    // This is the button of tyre 4. Releasing it hides the tip at once, without waiting for the 5
    // seconds.
    m_kit.Send(WM_BTNSTATE, kTire1 + 3, 0);  // a tyre button released
    EXPECT_FALSE(Shown(kPairTip));
    Info(WPARAM_TIRE_RESULT, 0);
    m_kit.Send(WM_BTNSTATE, kTire5, 0);  // the fifth is not among them
    EXPECT_TRUE(Shown(kPairTip));

    m_root->SwitchSubPage(5);
    EXPECT_EQ((std::vector<std::u16string>{Text(0x1080), Text(0x1081), Text(0x1082), Text(0x1083)}),
              (std::vector<std::u16string>{u"2", u"3", u"4", u"1"}));
    EXPECT_FALSE(Shown(kChangeTip));
    Info(WPARAM_TIRE_CHANGERESULT, 3);
    EXPECT_EQ(Text(kChangeTip), u"T33");
    Info(WPARAM_TIRE_RESULT, 0);
    EXPECT_EQ(Text(kChangeTip), u"T11");
    m_kit.Advance(5000);
    EXPECT_FALSE(Shown(kChangeTip));
}

// Control 0x102F on the exchange page (a layout of the test's own holds
// one): placed at the tip caption's client rectangle (origin 0, 0) by the
// language set-up, which at the page's start runs before that rectangle is
// kept; at the right end (770 less its width) when a result comes while a
// tip is shown.
TEST_F(TyreTest, TheExchangePagePlacesControl102F) {
    // Replaces the kit's layout for this test and has to come before Load, because the page reads
    // its layout while it is being made.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TireChange.Xml", R"(<Layout skin="TirePage.KSkin" language="Tire.lng">
  <Ctrl id="0x1090" class="KVTLable" rect="150,345,120,56"/>
  <Ctrl id="0x108F" class="KVTLable" rect="270,345,290,56"/>
  <Ctrl id="0x102F" class="KVTLable" rect="10,10,20,20"/>
</Layout>)"));
    ASSERT_NE(Load(5), nullptr);
    EXPECT_EQ(BoxOf(Ctrl(0x102F)), (Box{0, 0, 0, 0}));
    // The second language set-up finds the caption's rectangle stored by the page's start, so the
    // control takes its size of 120 by 56 at 0, 0.
    Sub()->InitLanguage();
    EXPECT_EQ(BoxOf(Ctrl(0x102F)), (Box{0, 0, 120, 56}));
    Info(WPARAM_TIRE_CHANGERESULT, 0);
    EXPECT_EQ(BoxOf(Ctrl(0x102F)), (Box{0, 0, 120, 56})) << "no tip was shown";
    // The result just before started a tip, so this one finds it shown and moves the control to
    // 770 - 120 = 650.
    Info(WPARAM_TIRE_RESULT, 0);
    EXPECT_EQ(BoxOf(Ctrl(0x102F)), (Box{650, 0, 120, 56}));
    m_kit.Advance(5000);
    Info(WPARAM_TIRE_CHANGERESULT, 0);
    EXPECT_EQ(BoxOf(Ctrl(0x102F)), (Box{650, 0, 120, 56})) << "the tip had gone: left where it was";
}

// Assist.

TEST_F(TyreTest, AssistShowsItsStateImageAndResults) {
    ASSERT_NE(Load(6), nullptr);
    EXPECT_EQ(Text(kAssistLine), u"T21");
    EXPECT_FALSE(On(kAssistLine));
    Info(WPARAM_TIRE_ASSISTSTATE, 1);
    // Both recorded images must be the one of the current state: 2 when the function is on, 3 when
    // it is off.
    EXPECT_EQ(TestRecordOf(Ctrl(kAssistImage))->images, (std::vector<int>{2, 2}));
    Info(WPARAM_TIRE_ASSISTSTATE, 0);
    EXPECT_EQ(TestRecordOf(Ctrl(kAssistImage))->images, (std::vector<int>{3, 3}));

    Info(WPARAM_TIRE_ASSISTRESULT, 0);
    EXPECT_EQ(Text(kAssistLine), u"T23");
    EXPECT_TRUE(Shown(kAssistTip));
    m_kit.Advance(4999);
    EXPECT_EQ(Text(kAssistLine), u"T23");
    m_kit.Advance(1);
    EXPECT_EQ(Text(kAssistLine), u"T21");

    Info(WPARAM_TIRE_RESULT, 2);
    EXPECT_EQ(Text(kAssistTip), u"T32");
    m_kit.Advance(3000);
    // Arrives 3000 ms into the first tip. Without a restart the line would fall back to T21 after
    // 2000 ms more, well before the check at 4999.
    Info(WPARAM_TIRE_ASSISTRESULT, 1);
    EXPECT_EQ(Text(kAssistLine), u"T22");
    m_kit.Advance(4999);
    EXPECT_EQ(Text(kAssistLine), u"T22") << "restarted";
    m_kit.Advance(1);
    EXPECT_EQ(Text(kAssistTip), u"");
    EXPECT_EQ(Text(kAssistLine), u"T21");
    EXPECT_TRUE(Shown(kAssistTip)) << "stays shown, empty";
}

// Bad input.

TEST_F(TyreTest, NullRecordsAndCodesOutOfRangeChangeNothing) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT sub : {7u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(sub);
        m_root->SwitchSubPage(sub);
        // The value 0 doubles as a null record for the codes that carry a pointer, and the codes
        // reach beyond both ends of the known range.
        for (UINT code : {0u, 1u, 2u, 17u, 254u, 255u, 256u, 0xFFFFFFFFu}) Info(code, 0);
        // These codes get a huge number instead. As a result kind it lies far outside 0-7, so it
        // must not be used to index a text table.
        for (UINT code = 3; code <= 16; ++code) Info(code, LPARAM(0x7FFFFFFF) << 8);
        EXPECT_NE(Sub(), nullptr);
    }
}

TEST_F(TyreTest, WithoutTheParserThePagesStillBuildAndDropKeys) {
    // The second argument leaves the parser out. InitPage still returns TRUE then, and Request
    // does nothing while the link is empty.
    ASSERT_NE(Load(1, false), nullptr);
    EXPECT_TRUE(Doubles().empty());
    for (UINT sub : {7u, 2u, 3u, 4u, 5u, 6u}) {
        m_root->SwitchSubPage(sub);
        EXPECT_NE(kvtframe::FindShownCtrl({kPageId}, kPresMenu), nullptr) << "the sub page is built";
    }
    m_kit.Host().Comm().ClearCalls();
    // With no parser to receive it the key is dropped and not handed to the host instead, yet the
    // message still counts as handled and gives 0.
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kPresPlus, 1), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

}  // namespace
