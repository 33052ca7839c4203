// The TV page in the host with the TV and audio parsers' doubles: the page
// object, its start and fixed controls, the button column a layout builds
// (places, order, pages, the direction pad, sub page 2), paging, the state
// line, the video lock, keys, texts, bad input and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "KVTSetAudioDouble.h"
#include "KVTTVDouble.h"

namespace {

enum : UINT {
    kBase = 1280, kPadUp = 1289, kPadCentre = 1293, kVideoKey = 1330, kHostBtn = 1328, kAudioKey = 1329,
    kToggle = 1331, kColumnBack = 1344, kState = 1345, kChannel = 1346, kName = 1347, kPadBack = 1348,
    kLockTitle = 1349, kLockText = 1350, kPrev = 1377, kNext = 1378, kSeparator1 = 1379, kFrame = 1384,
};
const Box kZero = {0, 0, 0, 0};
// The column's six places.
// The column's six places, below the status bar's strip (y 0-65).
const Box kPlaces[] = {{2, 66, 117, 56},   {21, 124, 117, 56}, {33, 182, 117, 56},
                       {28, 240, 117, 56}, {14, 298, 117, 56}, {4, 356, 117, 56}};

// A layout record: the codes of each sub page and their direction pad flags.
STTVCTRL Layout(std::vector<int> first, int fxp1 = 0, std::vector<int> second = {}, int fxp2 = 0) {
    STTVCTRL layout = {};
    std::copy(first.begin(), first.end(), layout.byCodes1);
    std::copy(second.begin(), second.end(), layout.byCodes2);
    layout.bFxp1 = fxp1;
    layout.bFxp2 = fxp2;
    return layout;
}

// Records the controls the page makes, in order.
int RecordCtrl(IKVTCtrlBase* ctrl, UINT, UINT, void* context) {
    static_cast<std::vector<UINT>*>(context)->push_back(ctrl->GetDlgCtrlID());
    return 0;
}

class TelevisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"TV.lng", u"DVD.lng", u"TelevisionView.KSkin"}));
    }
    CKVTPage* Load(UINT subPage = 1, bool tv = true, bool audio = true) {
        if (tv) m_kit.AddParser<CKVTTVDouble>();
        if (audio) m_kit.AddParser<CKVTSetAudioDouble>();
        m_page = m_kit.Load(u"TelevisionView.dll", subPage);
        return m_page;
    }
    CKVTTVDouble* Tv() { return m_kit.Parser<CKVTTVDouble>(); }
    CKVTSetAudioDouble* Audio() { return m_kit.Parser<CKVTSetAudioDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    LRESULT Info(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTTVINFO, code, value); }
    LRESULT Report(const STTVCTRL& layout) {
        return Info(WPARAM_TV_BUTTONLAYOUT, reinterpret_cast<LPARAM>(&layout));
    }
    void Click(UINT id) { m_page->DefWindowProcW(WM_COMMAND, id, 0); }
    void ClearCalls() {
        if (Tv()) Tv()->ClearCalls();
        if (Audio()) Audio()->ClearCalls();
        m_kit.Host().Comm().ClearCalls();
    }
    // The controls shown in the column's places, by place; 0 for none.
    std::vector<UINT> Column() {
        std::vector<UINT> column(6, 0);
        for (UINT id = kBase + 1; id < kBase + 100; ++id)
            for (size_t p = 0; p < 6; ++p)
                if (Visible(Ctrl(id)) && BoxOf(Ctrl(id)) == kPlaces[p]) column[p] = id;
        return column;
    }
    // The TV double's calls other than its COM bookkeeping.
    std::vector<ParserCall> TvCalls() {
        std::vector<ParserCall> calls;
        for (const ParserCall& c : Tv()->Calls())
            if (c.name == "RequestInfo" || c.name == "SetTabPage" || c.name.rfind("OnKey", 0) == 0) calls.push_back(c);
        return calls;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(TelevisionTest, CreatePageMakesThePageOnceThenHandsItOutWithOne) {
    CKVTPagePlugin plugin(u"TelevisionView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 5);
    CKVTPage *page = nullptr, *again = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), 0);
    EXPECT_EQ(page->GetPageID(), 5u);
    EXPECT_EQ(plugin.CreatePage(&again, 2), 1);
    EXPECT_EQ(again, page);
    EXPECT_EQ(page->m_uSubPageID, 2u);
    page->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(page));
    ASSERT_EQ(plugin.CreatePage(&again, 1), 0) << "closed, the next one is made anew";
    again->ClosePage();
}

// The fixed controls in order, then the TV parser asked for everything; the
// audio parser's effect preset and the host's video lock after them.
TEST_F(TelevisionTest, StartMakesTheFixedControlsInOrderThenAsksTheParsersAndHost) {
    ASSERT_NE(Load(), nullptr);
    auto named = [](const CKVTRecordingParser* parser) {
        std::vector<ParserCall> calls;
        for (const ParserCall& c : parser->Calls())
            if (c.name != "QueryInterface" && c.name != "AddRef" && c.name != "Release") calls.push_back(c);
        return calls;
    };
    std::vector<ParserCall> tv = named(Tv()), audio = named(Audio()), comm;
    for (const ParserCall& c : m_kit.CommCalls())
        if (c.name == "RequestCommInfo") comm.push_back(c);
    ASSERT_EQ(tv.size(), 2u);
    EXPECT_EQ(tv[0].name, "RegisterCallBack");
    EXPECT_EQ(tv[1], ParserCall("RequestInfo", {1, 0}));
    EXPECT_EQ(audio, (std::vector<ParserCall>{{"RequestInfo", {5, 0}}})) << "the audio parser is not registered";
    EXPECT_EQ(comm, (std::vector<ParserCall>{{"RequestCommInfo", {8}}}));
    if (audio.size() == 1 && comm.size() == 1) {
        EXPECT_LT(tv[1].order, audio[0].order);
        EXPECT_LT(audio[0].order, comm[0].order);
    }

    // Made again, in the order of the table.
    std::vector<UINT> made;
    m_page->SetCallBackFunAndHWnd(&RecordCtrl, &made, m_page->m_hWndParent);
    ClearCalls();
    m_page->CreateCtrls();
    EXPECT_EQ(made, (std::vector<UINT>{kColumnBack, 1379, 1380, 1381, 1382, 1383, kFrame, kLockTitle, kLockText,
                                       kVideoKey, kHostBtn, kPrev, kNext, kState, kChannel, kName}));
    EXPECT_EQ(TvCalls(), (std::vector<ParserCall>{{"RequestInfo", {1, 0}}}));

    struct Expected {
        UINT id;
        Box rect;
        bool shown;
    } table[] = {
        {kColumnBack, {0, 65, 171, 349}, true}, {kSeparator1, {0, 121, 143, 4}, true},
        {1381, {23, 237, 136, 4}, true},        {1383, {0, 353, 147, 4}, true},
        {kFrame, {355, 112, 439, 298}, true},   {kLockTitle, {355, 140, 439, 46}, false},
        {kLockText, {365, 190, 419, 160}, false}, {kVideoKey, {355, 112, 439, 298}, true},
        {kHostBtn, {208, 66, 72, 75}, true},    {kState, {355, 65, 110, 40}, true},
        {kChannel, {470, 65, 70, 40}, true},    {kName, {550, 65, 240, 40}, true},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(BoxOf(Ctrl(e.id)), e.rect) << e.id;
        EXPECT_EQ(Visible(Ctrl(e.id)), e.shown) << e.id;
    }
    EXPECT_EQ(BoxOf(Ctrl(kPrev)), kZero) << "out of sight until the column is paged";
    EXPECT_EQ(BoxOf(Ctrl(kNext)), kZero);
    EXPECT_EQ(Text(kLockTitle), u"Video is off while driving.");
    EXPECT_EQ(Text(kLockText), u"For your safety, please park the car to watch video.");
    for (auto [ctrl, key] : {std::pair{kVideoKey, 88u}, {kHostBtn, 68u}}) {
        bool comm = false;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(ctrl, comm), key);
        EXPECT_TRUE(comm) << ctrl;
    }
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kPrev), 0u);
    EXPECT_EQ(Column(), std::vector<UINT>(6, 0)) << "no column before the first layout";
}

TEST_F(TelevisionTest, UpToSixButtonsTakeTheSixPlacesWithoutPageButtons) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1282, 1283, 1284, 1285, 1286}));
    for (UINT id : {kPrev, kNext}) {
        EXPECT_FALSE(Visible(Ctrl(id))) << id;
        EXPECT_EQ(BoxOf(Ctrl(id)), kZero) << id;
    }
    // A column button's keys go to the TV parser with its code.
    for (int code = 1; code <= 6; ++code) {
        bool comm = true;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(kBase + code, comm), UINT(code));
        EXPECT_FALSE(comm);
    }
    RECT text = {};
    Ctrl(1283)->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&text), 0);
    EXPECT_EQ((Box{text.left, text.top, text.right - text.left, text.bottom - text.top}), kPlaces[2]);
}

// Seven buttons: five on the first page, two on the second, the page
// buttons in the sixth place; paging tells the TV parser.
TEST_F(TelevisionTest, SevenButtonsArePagedFiveAtATime) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1282, 1283, 1284, 1285, kNext}));
    EXPECT_EQ(BoxOf(Ctrl(kPrev)), kPlaces[5]);
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
    for (UINT id : {1286u, 1287u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_EQ(BoxOf(Ctrl(1286)), kPlaces[0]);
    EXPECT_EQ(BoxOf(Ctrl(1287)), kPlaces[1]);

    ClearCalls();
    Click(kNext);
    EXPECT_EQ(Column(), (std::vector<UINT>{1286, 1287, 0, 0, 0, kPrev}));
    EXPECT_FALSE(Visible(Ctrl(kNext)));
    Click(kNext);  // on the last page: back to the first
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1282, 1283, 1284, 1285, kNext}));
    Click(kPrev);  // on the first page: stays
    EXPECT_EQ(Column()[0], 1281u);
    EXPECT_EQ(TvCalls(), (std::vector<ParserCall>{{"SetTabPage", {1}}, {"SetTabPage", {0}}, {"SetTabPage", {0}}}));
}

// Thirteen buttons, three pages: a page in between keeps the page button
// it had; a later layout with fewer pages shows its last page rather than
// an empty column.
TEST_F(TelevisionTest, PagesInBetweenKeepTheirPageButtonAndFewerPagesShowTheLast) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    Click(kNext);
    EXPECT_EQ(Column(), (std::vector<UINT>{1286, 1287, 1288, 1289, 1290, kNext}));
    Click(kNext);
    EXPECT_EQ(Column(), (std::vector<UINT>{1291, 1292, 1293, 0, 0, kPrev}));
    Click(kPrev);
    EXPECT_EQ(Column(), (std::vector<UINT>{1286, 1287, 1288, 1289, 1290, kPrev}));
    Click(kNext);
    Report(Layout({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1286, 1287, 0, 0, 0, kPrev}));
}

TEST_F(TelevisionTest, ButtonsKeepTheOrderTheirCodesFirstCameIn) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1282, 1283, 0, 0, 0}));
    Report(Layout({3, 1}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1283, 0, 0, 0, 0}));
    EXPECT_EQ(BoxOf(Ctrl(1282)), kZero) << "code 2 left the column";
    Report(Layout({4, 2, 3}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1282, 1283, 1284, 0, 0, 0}));
}

// With the direction pad, codes 9-13 leave the column for the pad, the pad
// key comes first and opens and closes the pad.
TEST_F(TelevisionTest, TheDirectionPadReplacesCodesNineToThirteen) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 9, 10, 11, 12, 13, 2}, 1));
    EXPECT_EQ(Column(), (std::vector<UINT>{kToggle, 1281, 1282, 0, 0, 0}));
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kToggle), 0u);
    const std::vector<UINT> pad = {kPadBack, 1289, 1290, 1291, 1292, 1293};
    for (UINT id : pad) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_EQ(BoxOf(Ctrl(kPadBack)), (Box{47, 155, 219, 219}));
    EXPECT_EQ(BoxOf(Ctrl(1289)), (Box{120, 155, 73, 73}));
    EXPECT_EQ(BoxOf(Ctrl(1290)), (Box{120, 301, 73, 73}));
    EXPECT_EQ(BoxOf(Ctrl(1291)), (Box{47, 228, 73, 73}));
    EXPECT_EQ(BoxOf(Ctrl(1292)), (Box{193, 228, 73, 73}));
    EXPECT_EQ(BoxOf(Ctrl(1293)), (Box{120, 228, 73, 73}));
    for (UINT id = 1289; id <= 1293; ++id) EXPECT_EQ(m_page->GetPageCtrlKeyID(id), id - kBase);

    Click(kToggle);
    for (UINT id : pad) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    Click(kToggle);
    for (UINT id : pad) EXPECT_FALSE(Visible(Ctrl(id))) << id;

    // Without the pad, the same codes are text buttons in the column, and the
    // pad's key, which would open no pad, leaves it.
    Report(Layout({9, 10, 11, 12, 13}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1289, 1290, 1291, 1292, 1293, 0}));
    EXPECT_FALSE(Visible(Ctrl(kToggle)) && BoxOf(Ctrl(kToggle)) != kZero);
    EXPECT_EQ(Text(1289), u"Up");
    EXPECT_EQ(Text(1293), u"OK");
}

// Code 48 makes the host button a column button with parser key 48; the
// key of 1329 (code 49) goes to the audio parser.
TEST_F(TelevisionTest, CodeFortyEightTakesTheHostButtonAndFortyNineIsTheAudioKey) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({48, 49}));
    EXPECT_EQ(Column(), (std::vector<UINT>{kHostBtn, kAudioKey, 0, 0, 0, 0}));
    bool comm = true;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kHostBtn, comm), 48u);
    EXPECT_FALSE(comm);
    ClearCalls();
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED})
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kAudioKey, state), 0);
    m_page->DefWindowProcW(WM_BTNSTATE, kHostBtn, BTNSTATE_PRESSED);
    std::vector<ParserCall> audio;
    for (const ParserCall& c : Audio()->Calls())
        if (c.name.rfind("OnKey", 0) == 0) audio.push_back(c);
    EXPECT_EQ(audio, (std::vector<ParserCall>{{"OnKeyDown", {49}}, {"OnKeyHold", {49}}, {"OnKeyUp", {49}}}));
    EXPECT_EQ(TvCalls(), (std::vector<ParserCall>{{"OnKeyDown", {48}}}));
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// Sub page 2 takes the second list and the flag at offset 104.
TEST_F(TelevisionTest, SubPageTwoReadsTheSecondListAndFlag) {
    ASSERT_NE(Load(2), nullptr);
    Report(Layout({1, 2}, 0, {14, 15, 9}, 1));
    EXPECT_EQ(Column(), (std::vector<UINT>{kToggle, 1294, 1295, 0, 0, 0}));
    EXPECT_EQ(Ctrl(1281), nullptr);
    EXPECT_EQ(Text(1294), u"System");
    EXPECT_EQ(Text(1295), u"Colour");
}

// The layout the TV device reports: codes 1-13 for sub page 1, 14-23, 48
// and 49 for sub page 2, the pad on sub page 1.
const STTVCTRL kDeviceLayout = Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1,
                                      {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 48, 49});

// A switch shows the sub page's own title and column, as the page started
// on it shows them, in either direction; the pad the first opened closes.
TEST_F(TelevisionTest, ASwitchShowsTheSubPagesOwnTitleAndColumn) {
    const std::vector<UINT> first = {kToggle, 1281, 1282, 1283, 1284, kNext};
    const std::vector<UINT> second = {1294, 1295, 1296, 1297, 1298, kNext};
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    Report(kDeviceLayout);
    EXPECT_EQ(Column(), first);
    Click(kToggle);
    const struct {
        UINT sub;
        std::vector<UINT> column;
        const char* title;
    } steps[] = {{2, second, "TV.lng 1"}, {1, first, "TV.lng 0"}, {2, second, "TV.lng 1"}};
    for (const auto& step : steps) {
        head.calls.clear();
        Click(kNext);
        m_page->SwitchSubPage(step.sub);
        EXPECT_EQ(Column(), step.column) << step.sub << ": the column's first page";
        EXPECT_EQ(head.calls, std::vector<std::string>{step.title}) << step.sub;
        EXPECT_FALSE(Visible(Ctrl(kPadBack))) << step.sub;
        EXPECT_FALSE(Visible(Ctrl(1289))) << step.sub;
        // Sub page 2's code 48 takes the host key into its column; on sub
        // page 1 it stands at its own place, a host key.
        bool comm = false;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(kHostBtn, comm), step.sub == 1 ? 68u : 48u) << step.sub;
        EXPECT_EQ(comm, step.sub == 1) << step.sub;
        if (step.sub == 1) {
            EXPECT_EQ(BoxOf(Ctrl(kHostBtn)), (Box{208, 66, 72, 75}));
            EXPECT_TRUE(Visible(Ctrl(kHostBtn)));
        }
    }
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// Every button of the column shows a caption of the page's (one font for
// the column; the faces carry none), but the mute key's icon, on every
// page of both sub pages' columns.
TEST_F(TelevisionTest, EveryColumnButtonShowsThePagesCaption) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 48, 49}));
    for (UINT sub : {1u, 2u}) {
        m_page->SwitchSubPage(sub);
        for (int page = 0; page < 3; ++page) {
            for (UINT id : Column()) {
                if (id && id != kNext && id != kPrev && id != kBase + 22) {
                    EXPECT_NE(Text(id), u"") << "sub page " << sub << ", control " << id;
                }
            }
            Click(kNext);
        }
    }
    EXPECT_EQ(Text(1296), u"EXIT");
    EXPECT_EQ(Text(kHostBtn), u"AV");
}

// Keys: host keys to the host, the rest to the TV parser; any state of a
// bound control gives 0, a control without a key 1.
TEST_F(TelevisionTest, KeysGoToTheHostOrTheTvParser) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2}));
    ClearCalls();
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED, 3})
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kVideoKey, state), 0) << state;
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kHostBtn, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {88}}, {"OnKeyHold", {88}}, {"OnKeyUp", {88}},
                                                         {"OnKeyDown", {68}}}));
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_RELEASED, 7})
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, 1282, state), 0);
    EXPECT_EQ(TvCalls(), (std::vector<ParserCall>{{"OnKeyDown", {2}}, {"OnKeyUp", {2}}}));
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kState, BTNSTATE_PRESSED), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_LISTITEMCLICK, 1, 1), 1);
    EXPECT_EQ(m_page->WindowProc(WM_KVTSETAUDIOINFO, 5, 1), 1);
}

TEST_F(TelevisionTest, TheStateLineShowsStateChannelAndName) {
    ASSERT_NE(Load(), nullptr);
    struct Step {
        UINT code;
        LPARAM value;
        UINT id;
        std::u16string text;
    } steps[] = {
        {WPARAM_TV_STATE, 0, kState, u"Searching"}, {WPARAM_TV_STATE, 1, kState, u""},
        {WPARAM_TV_STATE, 2, kState, u"No Signal"}, {WPARAM_TV_STATE, 3, kState, u"Scanning"},
        {WPARAM_TV_STATE, 7, kState, u"Scanning"},  {WPARAM_TV_STATE, -1, kState, u"Scanning"},
        {WPARAM_TV_CHANNEL, 12, kChannel, u"12"},   {WPARAM_TV_CHANNEL, -3, kChannel, u"-3"},
        {WPARAM_TV_CHANNEL, 0, kChannel, u""},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Info(s.code, s.value), 1);
        EXPECT_EQ(Text(s.id), s.text) << s.code << " " << s.value;
    }
    Info(WPARAM_TV_NAME, reinterpret_cast<LPARAM>(u"City TV"));
    EXPECT_EQ(Text(kName), u"City TV");
    Info(WPARAM_TV_NAME, 0);
    EXPECT_EQ(Text(kName), u"City TV") << "no name leaves it";
    Info(WPARAM_TV_NAME, reinterpret_cast<LPARAM>(u""));
    EXPECT_EQ(Text(kName), u"");
    EXPECT_EQ(Info(9, 1), 1);
}

TEST_F(TelevisionTest, TheVideoLockShowsTheTwoNotices) {
    ASSERT_NE(Load(), nullptr);
    for (LPARAM lock : {1, 0, 5, 0}) {
        EXPECT_EQ(m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, lock), 1);
        EXPECT_EQ(Visible(Ctrl(kLockTitle)), lock != 0);
        EXPECT_EQ(Visible(Ctrl(kLockText)), lock != 0);
    }
    m_page->WindowProc(WM_KVTCOMMINFO, 9, 1);
    EXPECT_FALSE(Visible(Ctrl(kLockTitle))) << "another item";
}

// The title by sub page and the column buttons' texts.
TEST_F(TelevisionTest, TitlesAndButtonTexts) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({7, 14, 15, 17, 18, 23}));
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->InitLanguage();
    m_page->SwitchSubPage(2);
    m_page->SwitchSubPage(1);
    EXPECT_EQ(head.calls, (std::vector<std::string>{"TV.lng 0", "TV.lng 1", "TV.lng 0"}));
    const std::pair<UINT, std::u16string> texts[] = {{1287, u"Sound"},   {1294, u"System"}, {1295, u"Colour"},
                                                     {1297, u"Picture"}, {1298, u"SW"},     {1303, u"Info"}};
    for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
    EXPECT_EQ(m_page->m_uSubPageID, 1u);
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// Records and layouts the page cannot use change nothing; codes of 50 or
// more are skipped; a list without its end stops at 50 codes.
TEST_F(TelevisionTest, BadLayoutsAreHarmless) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2}));
    EXPECT_EQ(Info(WPARAM_TV_BUTTONLAYOUT, 0), 1);
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1282, 0, 0, 0, 0}));

    Report(Layout({50, 3, 255, 97, 98, 1}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 1283, 0, 0, 0, 0}));
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kPrev), 0u) << "code 97 is not the page button";
    bool comm = false;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kBase + 50, comm), 88u) << "code 50 would be the video key";
    EXPECT_TRUE(comm);

    STTVCTRL full = {};
    std::fill(std::begin(full.byCodes1), std::end(full.byCodes1), 4);
    std::fill(std::begin(full.byCodes2), std::end(full.byCodes2), 5);
    Report(full);
    EXPECT_EQ(Column(), (std::vector<UINT>{1284, 0, 0, 0, 0, 0}));
}

// Started again, the page makes its fixed controls anew, the host button
// among them while it stands in the column: the next layout places the
// new one.
TEST_F(TelevisionTest, StartedAgainTheColumnTakesTheControlsMadeAnew) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({48, 1}));
    EXPECT_EQ(Column(), (std::vector<UINT>{kHostBtn, 1281, 0, 0, 0, 0}));
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(BoxOf(Ctrl(kHostBtn)), (Box{208, 66, 72, 75}));
    Report(Layout({1, 48}));
    EXPECT_EQ(Column(), (std::vector<UINT>{kHostBtn, 1281, 0, 0, 0, 0}));
    Report(Layout({1}));
    EXPECT_EQ(Column(), (std::vector<UINT>{1281, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BoxOf(Ctrl(kHostBtn)), (Box{208, 66, 72, 75})) << "out of the column, at its own place again";
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kHostBtn), 68u);
}

// Without parsers the page still starts; keys to them are dropped, the
// column is not paged, the pad key still works.
TEST_F(TelevisionTest, WithoutParsersKeysAreDroppedAndTheColumnStays) {
    ASSERT_NE(Load(1, false, false), nullptr);
    EXPECT_TRUE(m_page->InitPage());
    Report(Layout({1, 2, 3, 4, 5, 6, 7, 9}, 1));
    EXPECT_EQ(Column(), (std::vector<UINT>{kToggle, 1281, 1282, 1283, 1284, kNext}));
    Click(kNext);
    EXPECT_EQ(Column()[0], kToggle);
    Click(kToggle);
    EXPECT_TRUE(Visible(Ctrl(kPadBack)));
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, 1281, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kVideoKey, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {88}}}));
}

// The screen: the column with its first button, the video frame, the host
// button beside the state line; a touch on the video goes to the host.
// The column's page keys show the paging glyphs of the other pages' page
// keys, a chevron each way: their ends are points, not the bar a track
// skip's glyph stands against.
TEST_F(TelevisionTest, TheColumnsPageKeysShowThePagingChevrons) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6, 7}));
    for (UINT key : {kNext, kPrev}) {
        SCOPED_TRACE(key);
        if (key == kPrev) Click(kNext);
        m_kit.Host().Pump();
        ASSERT_TRUE(Visible(Ctrl(key)));
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        const Box box = BoxOf(Ctrl(key));
        // The glyph's light ink by column: its height in each.
        std::vector<int> heights;
        int top = INT_MAX, bottom = INT_MIN;
        for (int x = box.x; x < box.x + box.w; ++x) {
            int height = 0;
            for (int y = box.y; y < box.y + box.h; ++y)
                if (screen.LightIn(x, y, 1, 1)) {
                    ++height;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            if (height) heights.push_back(height);
        }
        ASSERT_GE(heights.size(), 4u);
        const int glyph = bottom - top + 1;
        // The end the chevron points to is narrow; the other end too.
        const int tip = key == kNext ? heights.back() : heights.front();
        EXPECT_LT(tip * 2, glyph) << "tip " << tip << " of " << glyph;
    }
}

TEST_F(TelevisionTest, TheScreenShowsTheColumnAndTheVideoFrame) {
    ASSERT_NE(Load(), nullptr);
    Report(Layout({1, 2, 3, 4, 5, 6, 7}));
    Info(WPARAM_TV_CHANNEL, 5);
    m_kit.Host().Pump();
    CKVTScreen screen(m_kit.Host());
    EXPECT_TRUE(screen.InkIn(10, 70, 4, 4, RGB(0x1C, 0x2C, 0x3E))) << "the first button";
    EXPECT_TRUE(screen.InkIn(160, 200, 4, 4, RGB(0x12, 0x1A, 0x24))) << "the column's background";
    EXPECT_TRUE(screen.InkIn(500, 250, 4, 4, RGB(0x05, 0x08, 0x0C))) << "the video area";
    EXPECT_TRUE(screen.InkIn(355, 112, 2, 2, RGB(0x3A, 0x5A, 0x7C))) << "its frame";
    EXPECT_TRUE(screen.InkIn(210, 70, 4, 4, RGB(0x1C, 0x2C, 0x3E))) << "the host button";
    EXPECT_TRUE(screen.InkIn(470, 65, 70, 40, RGB(0xFF, 0xFF, 0xFF))) << "the channel";
    m_kit.Host().Comm().ClearCalls();
    m_kit.Touch(500, 250);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {88}}, {"OnKeyUp", {88}}}));
}

}  // namespace
