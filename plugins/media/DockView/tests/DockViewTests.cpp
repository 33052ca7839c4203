// The iPod page in the host with the iPod parser's double: page objects, its
// start and controls, play state and information, the list and menus,
// paging, the keypad, artwork, the top-row layout and video, keys, bad input
// and the screen.
#include <climits>
#include <cmath>

#include "DiscTestKit.h"
#include "KVTIpodDouble.h"
#include "KVTPagePlugin.h"
#include "KVTSkinManager.h"

namespace {

enum : UINT {
    kKeypadBtn = 2071, kTop8 = 2057, kTop7 = 2056, kTop6 = 2054, kList = 2058, kProgress = 2060,
    kTotal = 2061, kElapsed = 2062, kTrack = 2063, kRepeat = 2065, kShuffle = 2066, kText1 = 2067,
    kText2 = 2068, kText3 = 2069, kPageUp = 2072, kPageDown = 2073, kState = 2075, kNumber = 2083,
    kDelete = 2082, kDigit0 = 2084, kSend = 2094, kVideoArea = 2095, kArtwork = 2096, kNotice = 2097,
};

class DockViewTest : public DiscTest {
protected:
    void SetUp() override {
        DiscTest::SetUp();
        std::u16string texts;
        for (int n = 0; n < 40; ++n) {
            std::string line = std::to_string(n) + "=I" + std::to_string(n) + "\r\n";
            texts += std::u16string(line.begin(), line.end());
        }
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"iPod.lng", texts));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DockView.KSkin"}));
    }
    CKVTPage* LoadDock(bool parser = true) {
        if (parser) m_kit.AddParser<CKVTIPodNewDouble>();
        m_page = m_kit.Load(u"DockView.dll");
        return m_page;
    }
    CKVTIPodNewDouble* IPod() { return m_kit.Parser<CKVTIPodNewDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) override { return m_page ? m_page->GetCtrl(id) : nullptr; }
    IKVTCtrlBase* C(UINT id) { return Ctrl(id); }
    std::u16string T(UINT id) { return m_kit.Text(id); }
    LRESULT Do(UINT id, UINT cmd, WPARAM w = 0, LPARAM l = 0) { return C(id) ? C(id)->BaseMsgEx(cmd, w, l) : -1; }
    LRESULT Ipod(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTIPODINFO, code, value); }
    template <class Record>
    LRESULT Rec(UINT code, const Record& r) {
        return Ipod(code, reinterpret_cast<LPARAM>(&r));
    }
    LRESULT Note(UINT msg, WPARAM w, LPARAM l = 0) { return m_page->DefWindowProcW(msg, w, l); }
    void Click(UINT id) { Note(WM_COMMAND, id); }
    std::vector<ParserCall> Calls(const std::string& name) { return Named(IPod(), name); }
    void Clear() {
        if (IPod()) IPod()->ClearCalls();
        HostComm()->ClearCalls();
    }
    int Pos(UINT id) {
        int p = -1;
        Do(id, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&p));
        return p;
    }
    int Top() {
        int t = -1;
        Do(kList, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&t));
        return t;
    }
    int Sel() {
        int s = -2;
        Do(kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&s));
        return s;
    }
    std::vector<ListRow> ListRows() { return Rows(kList); }
    // Rows added by code 5 and given texts by code 6.
    void FillList(int rows) {
        Rec(WPARAM_IPOD_LISTSIZE, IPODLISTSIZE{rows});
    }

    CKVTPage* m_page = nullptr;
};

TEST_F(DockViewTest, CreatePageHandsOutOnePageAndRefusesASetOut) {
    CKVTPagePlugin plugin(u"DockView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage *first = nullptr, *again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), 7u);
    EXPECT_EQ(plugin.CreatePage(&again, 1), 0);
    EXPECT_EQ(again, first);
    CKVTPage* set = first;
    EXPECT_EQ(plugin.CreatePage(&set, 1), 1);
    EXPECT_EQ(set, first);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
}

TEST_F(DockViewTest, WithoutAParserInitPageFailsAndMakesNoControls) {
    LoadDock(false);
    if (m_page) {
        EXPECT_EQ(C(kList), nullptr);
    }
    CKVTPagePlugin plugin(u"DockView.dll");
    CKVTPage* page = nullptr;
    plugin.CreatePage(&page, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->InitPage());
    EXPECT_EQ(page->GetCtrl(kList), nullptr);
    page->ClosePage();
}

// A double that notes, when it goes, how many callbacks were still registered.
class CCheckedIPod : public CKVTIPodNewDouble {
public:
    ~CCheckedIPod() override { s_registeredAtEnd.push_back(RegisteredCount()); }
    static inline std::vector<int> s_registeredAtEnd;
};

TEST_F(DockViewTest, ASecondInitPageUnregistersTheFormerParserBeforeReleasingIt) {
    CCheckedIPod::s_registeredAtEnd.clear();
    m_kit.AddParser<CCheckedIPod>();
    ASSERT_NE(LoadDock(false), nullptr);
    ASSERT_TRUE(IPod() && IPod()->IsRegistered(m_page));
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(CCheckedIPod::s_registeredAtEnd, std::vector<int>{0});
    ASSERT_NE(IPod(), nullptr);
    EXPECT_TRUE(IPod()->IsRegistered(m_page));
}

TEST_F(DockViewTest, InitPageRegistersMakesTheControlsAndAsksForTheState) {
    ASSERT_NE(LoadDock(), nullptr);
    std::vector<std::string> names;
    for (const ParserCall& c : IPod()->Calls())
        if (c.name != "QueryInterface" && c.name != "AddRef" && c.name != "Release")
            names.push_back(c.name + (c.args.empty() || c.name == "RegisterCallBack" ? "" : " " + std::to_string(c.args[0])));
    // All items asked for once: the answer to a second request is the same, sent twice.
    EXPECT_EQ(names, (std::vector<std::string>{"RegisterCallBack", "SetListRows 6", "RequestInfo 255",
                                                "RequestInfo 32"}));
    EXPECT_EQ(Named(HostComm(), "RequestCommInfo").size(), 1u);
    EXPECT_EQ(Named(HostComm(), "RequestCommInfo")[0].args[0], 8);
    // The keypad: made last, hidden.
    EXPECT_EQ(BoxOf(C(kDigit0 + 1)), (Box{10, 132, 106, 65}));
    EXPECT_EQ(BoxOf(C(kDigit0 + 5)), (Box{125, 202, 106, 65}));
    EXPECT_EQ(BoxOf(C(kDigit0)), (Box{10, 342, 106, 65}));
    EXPECT_EQ(BoxOf(C(kSend)), (Box{125, 342, 216, 65}));
    for (UINT id : std::vector<UINT>{2081u, kNumber, kDelete, kDigit0, kDigit0 + 9, kSend})
        EXPECT_FALSE(Visible(C(id))) << id;
    EXPECT_TRUE(Visible(C(kList)));
    EXPECT_FALSE(Visible(C(kArtwork)));
    EXPECT_FALSE(Visible(C(kVideoArea)));
}

TEST_F(DockViewTest, PlayInformationShowsTrackTimesAndProgressAndSeeks) {
    ASSERT_NE(LoadDock(), nullptr);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    Rec(WPARAM_IPOD_PLAYINFO, IPODPLAYINFO{3, 12, 0, 1, 30, 0, 4, 0});
    EXPECT_EQ(T(kTrack), u"T24 3/12");
    EXPECT_EQ(T(kElapsed), u"00:01:30");
    EXPECT_EQ(T(kTotal), u"00:04:00");
    EXPECT_EQ(T(kState), u"I9");
    EXPECT_EQ(Pos(kProgress), 37);
    Clear();
    Do(kProgress, SLDCMD_SETPOSNOW, 50);
    Note(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kProgress));
    ASSERT_EQ(Calls("SendCmd").size(), 1u);
    EXPECT_EQ(Calls("SendCmd")[0].args, (std::vector<long long>{264, 120, 120}));
    // The track number alone when the total is below it; nothing below 1.
    Rec(WPARAM_IPOD_PLAYINFO, IPODPLAYINFO{13, 12, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(T(kTrack), u"T24 13");
    EXPECT_EQ(Pos(kProgress), 0);
    Rec(WPARAM_IPOD_PLAYINFO, IPODPLAYINFO{0, 12, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(T(kTrack), u"");
    EXPECT_EQ(T(kState), u"");
    // A total of 0: no seek.
    Clear();
    Note(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kProgress));
    EXPECT_TRUE(Calls("SendCmd").empty());
}

TEST_F(DockViewTest, PlayStatesSetIconsAndTexts) {
    ASSERT_NE(LoadDock(), nullptr);
    Rec(WPARAM_IPOD_PLAYINFO, IPODPLAYINFO{3, 12, 0, 0, 0, 0, 4, 0});
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{2, 1, 2});
    EXPECT_TRUE(Visible(C(kRepeat)));
    EXPECT_TRUE(Visible(C(kShuffle)));
    EXPECT_EQ(T(kState), u"I10");
    struct Case {
        BYTE state;
        std::u16string text;
    };
    for (const Case& c : {Case{0, u"I13"}, {1, u"I9"}, {2, u"I10"}, {3, u"I8"}, {5, u""}})  {
        Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{c.state, 1, 1});
        EXPECT_EQ(T(kState), c.text) << int(c.state);
    }
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{4, 1, 1});
    EXPECT_FALSE(Visible(C(kRepeat)));
    EXPECT_FALSE(Visible(C(kShuffle)));
    EXPECT_EQ(T(kState), u"I19");
    EXPECT_EQ(T(kTrack), u"");
    EXPECT_EQ(BoxOf(C(kArtwork)), (Box{0, 0, 0, 0}));
}

TEST_F(DockViewTest, TrackTextsGoToTheirLabelsAndANullTextIsEmpty) {
    ASSERT_NE(LoadDock(), nullptr);
    Rec(WPARAM_IPOD_TRACKTEXT, IPODTRACKTEXT{{0, 0}, u"Artist", u"Album", u"Title"});
    EXPECT_EQ(T(kText1), u"Title");
    EXPECT_EQ(T(kText2), u"Artist");
    EXPECT_EQ(T(kText3), u"Album");
    Rec(WPARAM_IPOD_TRACKTEXT, IPODTRACKTEXT{{0, 0}, nullptr, u"B", nullptr});
    EXPECT_EQ(T(kText1), u"");
    EXPECT_EQ(T(kText2), u"");
    EXPECT_EQ(T(kText3), u"B");
}

TEST_F(DockViewTest, ListRowsMenusAndThePlayingRow) {
    ASSERT_NE(LoadDock(), nullptr);
    FillList(3);
    EXPECT_EQ(ListRows(), (std::vector<ListRow>{{u"", -1}, {u"", -1}, {u"", -1}}));
    IPODLISTITEM item = {1, 1, u"Song"};
    Rec(WPARAM_IPOD_LISTITEM, item);
    EXPECT_EQ(ListRows()[1], (ListRow{u"Song", -1}));
    item.pszText = nullptr;  // an empty text
    Rec(WPARAM_IPOD_LISTITEM, item);
    EXPECT_EQ(ListRows()[1], (ListRow{u"", -1}));
    item.nRow = 7;  // no such row
    Rec(WPARAM_IPOD_LISTITEM, item);
    EXPECT_EQ(ListRows().size(), 3u);
    Ipod(WPARAM_IPOD_MODE, 2);
    FillList(2);
    EXPECT_EQ(ListRows(), (std::vector<ListRow>{{u"", 1}, {u"", 1}}));
    // Menus: texts t - 1 of "iPod.lng"; kind 2 one row.
    IPODMENU menu = {};
    menu.nKind = 1;
    menu.nCount = 3;
    menu.nCurrent = 0;
    menu.nTexts[0] = 1;
    menu.nTexts[1] = 4;
    menu.nTexts[2] = 9;
    Rec(WPARAM_IPOD_MENU, menu);
    EXPECT_EQ(ListRows(), (std::vector<ListRow>{{u"I0", -1}, {u"I3", -1}, {u"I8", -1}}));
    menu.nKind = 2;
    Rec(WPARAM_IPOD_MENU, menu);
    EXPECT_EQ(ListRows(), (std::vector<ListRow>{{u"No files", 3}}));
    // The playing row.
    FillList(10);
    int32_t row = 4;
    Rec(WPARAM_IPOD_PLAYROW, row);
    EXPECT_EQ(Sel(), 4);
    // Code 9 also scrolls the row to the top; -1 scrolls to the start.
    row = 3;
    Rec(WPARAM_IPOD_PLAYROWSCROLL, row);
    EXPECT_EQ(Top(), 3);
    EXPECT_EQ(Sel(), 3);
    row = -1;
    Rec(WPARAM_IPOD_PLAYROW, row);
    EXPECT_EQ(Top(), 0);
    Ipod(WPARAM_IPOD_CLEARLIST, 0);
    EXPECT_TRUE(ListRows().empty());
}

// Code 35 marks a row whose value word is above 0 and scrolls it into view;
// code 33 empties the list, the mark with it.
TEST_F(DockViewTest, MarkRowNeedsAValueAboveZeroAndClearListEmptiesIt) {
    ASSERT_NE(LoadDock(), nullptr);
    struct Case {
        int data;  // the row's value word
        int row;   // the row code 35 names
        int mark;  // the selected row afterwards
    };
    for (const Case& c : {Case{1, 14, 14}, {3, 2, 2}, {0, 14, -1}, {-1, 14, -1}, {1, 20, -1}, {1, -1, -1}}) {
        FillList(20);
        Do(kList, LSTCMD_SETDATA, static_cast<WPARAM>(c.row), c.data);
        Ipod(WPARAM_IPOD_MARKROW, c.row);
        EXPECT_EQ(Sel(), c.mark) << c.data << " " << c.row;
        if (c.mark >= 0) {
            EXPECT_TRUE(Top() <= c.mark && c.mark < Top() + 6) << c.row;
        }
    }
    // The rows of mode 2 carry 1: every one can be marked.
    Ipod(WPARAM_IPOD_MODE, 2);
    FillList(8);
    Ipod(WPARAM_IPOD_MARKROW, 7);
    EXPECT_EQ(Sel(), 7);
    Ipod(WPARAM_IPOD_CLEARLIST, 0);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(Sel(), -1);
    Ipod(WPARAM_IPOD_MARKROW, 7);
    EXPECT_EQ(Sel(), -1);
}

// Letting go of the list slider's thumb tells the parser the list's first
// shown row; dragging it, or another control's scroll, tells nothing.
TEST_F(DockViewTest, ReleasingTheListSliderSendsTheListTop) {
    ASSERT_NE(LoadDock(), nullptr);
    FillList(30);
    Do(kList, LSTCMD_SETTOP, 12);
    struct Case {
        WORD code;
        UINT ctrl;
        bool sent;
    };
    for (const Case& c : {Case{SB_THUMBPOSITION, 2059, true}, {SB_THUMBTRACK, 2059, false},
                          {SB_THUMBPOSITION, kProgress, false}, {SB_THUMBPOSITION, kList, false}}) {
        Clear();
        Note(WM_VSCROLL, MAKEWPARAM(c.code, c.ctrl));
        const std::vector<ParserCall> expected =
            c.sent ? std::vector<ParserCall>{{"SetListTop", {12}}} : std::vector<ParserCall>{};
        EXPECT_EQ(Calls("SetListTop"), expected) << c.code << " " << c.ctrl;
    }
}

TEST_F(DockViewTest, PageButtonsMoveTheListTop) {
    ASSERT_NE(LoadDock(), nullptr);
    struct Case {
        int top, rows;
        UINT button;
        int moved;  // -1: nothing sent
    };
    for (const Case& c : {Case{3, 20, kPageUp, 0}, {6, 14, kPageDown, 8}, {0, 20, kPageDown, 6},
                          {0, 6, kPageDown, -1}, {0, 20, kPageUp, -1}}) {
        FillList(c.rows);
        Do(kList, LSTCMD_SETTOP, static_cast<WPARAM>(c.top));
        Clear();
        Click(c.button);
        auto tops = Calls("SetListTop");
        if (c.moved < 0) {
            EXPECT_TRUE(tops.empty()) << c.top << " " << c.rows;
            continue;
        }
        ASSERT_EQ(tops.size(), 1u) << c.top << " " << c.rows;
        EXPECT_EQ(tops[0].args[0], c.moved);
        EXPECT_EQ(Top(), c.moved);
    }
    // Mode 2: the list pages itself.
    Ipod(WPARAM_IPOD_MODE, 2);
    FillList(20);
    Clear();
    Click(kPageDown);
    EXPECT_EQ(Top(), 6);
    Click(kPageUp);
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(Calls("SetListTop").empty());
}

TEST_F(DockViewTest, TheKeypadSendsATypedNumberInMode2) {
    ASSERT_NE(LoadDock(), nullptr);
    Ipod(WPARAM_IPOD_MODE, 2);
    Clear();
    EXPECT_EQ(Note(WM_BTNSTATE, kKeypadBtn, BTNSTATE_PRESSED), 0);
    EXPECT_TRUE(Named(HostComm(), "OnKeyDown").empty());
    Click(kKeypadBtn);
    EXPECT_TRUE(Visible(C(kDigit0 + 1)));
    EXPECT_TRUE(Visible(C(kSend)));
    auto downs = Named(HostComm(), "OnKeyDown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].args[0], 255);
    EXPECT_EQ(Named(HostComm(), "OnKeyUp").size(), 1u);
    for (UINT d : {1u, 2u, 3u}) Click(kDigit0 + d);
    EXPECT_EQ(T(kNumber), u"123");
    Click(kSend);
    ASSERT_EQ(Calls("SendCmd").size(), 1u);
    EXPECT_EQ(Calls("SendCmd")[0].args, (std::vector<long long>{261, 123, 0}));
    EXPECT_FALSE(Visible(C(kDigit0 + 1)));
    // Ten digits at most; a number beyond the int range is sent as the largest.
    Click(kKeypadBtn);
    Clear();
    for (int i = 0; i < 11; ++i) Click(kDigit0 + 9);
    EXPECT_EQ(T(kNumber), u"9999999999");
    Click(kDelete);
    EXPECT_EQ(T(kNumber), u"999999999");
    Click(kDigit0 + 9);
    Click(kSend);
    ASSERT_EQ(Calls("SendCmd").size(), 1u);
    EXPECT_EQ(Calls("SendCmd")[0].args[1], INT_MAX);
    // Nothing typed: nothing sent.
    Click(kKeypadBtn);
    Clear();
    Click(kSend);
    EXPECT_TRUE(Calls("SendCmd").empty());
}

TEST_F(DockViewTest, TopRowLayoutAndTheVideoWindow) {
    ASSERT_NE(LoadDock(), nullptr);
    // The play state is drawn beside the top row's keys, over none of them.
    auto stateClearsTheTopRow = [&] {
        const Box state = BoxOf(C(kState));
        for (UINT id : {kKeypadBtn, kTop8, kTop7, kTop6}) {
            const Box key = BoxOf(C(id));
            EXPECT_TRUE(key.w == 0 || state.x >= key.x + key.w || state.x + state.w <= key.x ||
                        state.y >= key.y + key.h || state.y + state.h <= key.y)
                << "the state over key " << id << ": " << state << ", " << key;
        }
    };
    stateClearsTheTopRow();
    Ipod(WPARAM_IPOD_RELAYOUT, 0);
    stateClearsTheTopRow();
    EXPECT_EQ(BoxOf(C(kKeypadBtn)).x, 310);
    EXPECT_EQ(BoxOf(C(kTop7)).x, 417);
    EXPECT_EQ(BoxOf(C(kTop6)).x, 523);
    EXPECT_EQ(BoxOf(C(kTop8)), (Box{0, 0, 0, 0}));
    Ipod(WPARAM_IPOD_RELAYOUT, 1);
    EXPECT_EQ(BoxOf(C(kKeypadBtn)).x, 257);
    EXPECT_EQ(BoxOf(C(kTop8)), (Box{364, 65, 106, 48}));
    EXPECT_EQ(BoxOf(C(kTop7)).x, 470);
    EXPECT_EQ(BoxOf(C(kTop6)).x, 576);
    // An iPod's video window while driving: the notices instead of the track.
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 1);
    Ipod(WPARAM_IPOD_VIDEOWINDOW, 1);
    EXPECT_TRUE(Visible(C(kVideoArea)));
    for (UINT id : {kText1, kText2, kText3, kArtwork}) EXPECT_FALSE(Visible(C(id))) << id;
    EXPECT_EQ(T(kVideoArea), u"T28");
    EXPECT_EQ(T(kNotice), u"T27");
    EXPECT_EQ(BoxOf(C(kRepeat)), (Box{701, 128, 31, 30}));
    EXPECT_EQ(BoxOf(C(kShuffle)), (Box{660, 128, 31, 30}));
    // The lock lifted: the track texts again.
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0);
    EXPECT_TRUE(Visible(C(kText1)));
    EXPECT_EQ(T(kNotice), u"");
    Ipod(WPARAM_IPOD_VIDEOWINDOW, 0);
    EXPECT_EQ(BoxOf(C(kRepeat)), (Box{551, 188, 31, 30}));
}

// A 120 x 120 bitmap of four colours.
HBITMAP Artwork(void** bits) {
    HBITMAP bitmap = PlatCreateDib16(120, 120, bits);
    plat::MemoryDc dc(bitmap);
    plat::FillSolid(dc.Get(), RECT{0, 0, 60, 120}, RGB(255, 0, 0));
    plat::FillSolid(dc.Get(), RECT{60, 0, 120, 120}, RGB(0, 0, 255));
    return bitmap;
}

TEST_F(DockViewTest, ArtworkIsCopiedIntoAnImageAndZeroShowsTheSkinImage) {
    ASSERT_NE(LoadDock(), nullptr);
    Ipod(WPARAM_IPOD_MODE, 2);
    void* bits = nullptr;
    HBITMAP art = Artwork(&bits);
    ASSERT_NE(art, nullptr);
    Ipod(WPARAM_IPOD_ARTWORK, reinterpret_cast<LPARAM>(art));
    DeleteObject(art);  // the parser's: the page keeps its own copy
    EXPECT_TRUE(Visible(C(kArtwork)));
    {
        CKVTScreen screen(m_kit.Host());
        EXPECT_TRUE(screen.InkIn(681, 119, 50, 105, RGB(255, 0, 0)));
        EXPECT_TRUE(screen.InkIn(736, 119, 50, 105, RGB(0, 0, 255)));
    }
    Ipod(WPARAM_IPOD_ARTWORK, 0);
    EXPECT_EQ(BoxOf(C(kArtwork)), (Box{681, 119, 105, 105}));
    {
        CKVTScreen screen(m_kit.Host());
        EXPECT_FALSE(screen.InkIn(681, 119, 105, 105, RGB(255, 0, 0)));
        EXPECT_TRUE(screen.InkIn(700, 150, 10, 10, RGB(0x20, 0x2A, 0x38)));
    }
    // A handle that is no bitmap counts as none.
    Ipod(WPARAM_IPOD_ARTWORK, 12345);
    EXPECT_EQ(BoxOf(C(kArtwork)), (Box{681, 119, 105, 105}));
}

TEST_F(DockViewTest, KeysGoToTheParserOrTheHostAndARowClickPlaysIt) {
    ASSERT_NE(LoadDock(), nullptr);
    Clear();
    EXPECT_EQ(Note(WM_BTNSTATE, 2049, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Note(WM_BTNSTATE, 2049, BTNSTATE_RELEASED), 0);
    EXPECT_EQ(Calls("OnKeyDown")[0].args[0], 1);
    EXPECT_EQ(Calls("OnKeyUp")[0].args[0], 1);
    EXPECT_EQ(Note(WM_BTNSTATE, kKeypadBtn, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Named(HostComm(), "OnKeyDown")[0].args[0], 68);
    EXPECT_EQ(Note(WM_BTNSTATE, kPageUp, BTNSTATE_PRESSED), 1);  // no key
    FillList(6);
    Do(kList, LSTCMD_SETSEL, 2);
    Clear();
    Note(WM_LISTITEMCLICK, kList, 2);
    ASSERT_EQ(Calls("PlayListItem").size(), 1u);
    EXPECT_EQ(Calls("PlayListItem")[0].args[0], 2);
    EXPECT_EQ(Named(HostComm(), "OnKeyDown")[0].args[0], 0);
    Clear();
    Note(WM_LISTITEMCLICK, kList, -1);
    EXPECT_TRUE(Calls("PlayListItem").empty());
}

TEST_F(DockViewTest, BadInputChangesNothingAndNeverCrashes) {
    ASSERT_NE(LoadDock(), nullptr);
    FillList(2);
    for (UINT code = 2; code <= 9; ++code) Ipod(code, 0);
    EXPECT_EQ(ListRows().size(), 2u);
    FillList(-1);
    EXPECT_TRUE(ListRows().empty());
    FillList(70000);
    EXPECT_EQ(ListRows().size(), 65535u);
    IPODMENU menu = {};
    menu.nKind = 1;
    menu.nCount = 1000;
    for (int& t : menu.nTexts) t = 2;
    Rec(WPARAM_IPOD_MENU, menu);
    EXPECT_EQ(ListRows().size(), static_cast<size_t>(IPOD_MENU_TEXTS));
    Ipod(WPARAM_IPOD_MARKROW, 99);
    Ipod(99, 1);
}

// No iPod (state 4): the last one's list, song, times and progress go, and
// a play information heard meanwhile shows none; an iPod back is asked for
// all it has and shows the song.
TEST_F(DockViewTest, NoIpodClearsTheLastListSongAndTimes) {
    ASSERT_NE(LoadDock(), nullptr);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    FillList(3);
    Rec(WPARAM_IPOD_TRACKTEXT, IPODTRACKTEXT{{0, 0}, u"Artist", u"Album", u"Title"});
    const IPODPLAYINFO info = {3, 12, 0, 1, 30, 0, 4, 0};
    Rec(WPARAM_IPOD_PLAYINFO, info);
    ASSERT_EQ(Pos(kProgress), 37);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{4, 0, 0});
    EXPECT_TRUE(ListRows().empty());
    for (UINT id : {kText1, kText2, kText3, kTrack, kElapsed, kTotal}) EXPECT_EQ(T(id), u"") << id;
    EXPECT_EQ(Pos(kProgress), 0);
    EXPECT_EQ(T(kState), u"I19");
    Rec(WPARAM_IPOD_PLAYINFO, info);
    for (UINT id : {kTrack, kElapsed, kTotal}) EXPECT_EQ(T(id), u"") << id;
    Clear();
    Note(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kProgress));
    EXPECT_TRUE(Calls("SendCmd").empty());

    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    ASSERT_EQ(Calls("RequestInfo").size(), 1u);
    EXPECT_EQ(Calls("RequestInfo")[0].args, std::vector<long long>{WPARAM_IPOD_ALLITEMS});
    EXPECT_EQ(T(kElapsed), u"00:01:30");
    EXPECT_EQ(T(kTrack), u"T24 3/12");
    // Another state of a present iPod asks for nothing.
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{2, 0, 0});
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    EXPECT_EQ(Calls("RequestInfo").size(), 1u);
}

// Without an iPod there is no video to touch: the area over its video window
// goes with the iPod, also for a video window reported meanwhile, and comes
// back with it while the window is up.
TEST_F(DockViewTest, NoIpodHidesTheVideoArea) {
    ASSERT_NE(LoadDock(), nullptr);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    Ipod(WPARAM_IPOD_VIDEOWINDOW, 1);
    ASSERT_TRUE(Visible(C(kVideoArea)));
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{4, 0, 0});
    EXPECT_FALSE(Visible(C(kVideoArea)));
    Ipod(WPARAM_IPOD_VIDEOWINDOW, 1);
    EXPECT_FALSE(Visible(C(kVideoArea)));
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{2, 0, 0});
    EXPECT_TRUE(Visible(C(kVideoArea)));
    Ipod(WPARAM_IPOD_VIDEOWINDOW, 0);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{4, 0, 0});
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    EXPECT_FALSE(Visible(C(kVideoArea)));
}

// Without an iPod its keys have nothing to play or browse: each is disabled
// and drawn greyed (no light ink on its face) beside "No iPod", and answers
// again with an iPod back.
TEST_F(DockViewTest, NoIpodGreysItsKeys) {
    ASSERT_NE(LoadDock(), nullptr);
    const UINT kKeys[] = {2049, 2050, 2052, 2053, kTop6, kTop7, kTop8, kPageUp, kPageDown};
    for (BYTE state : {1, 4, 2}) {
        SCOPED_TRACE(state);
        Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{state, 0, 0});
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        for (UINT id : kKeys) {
            EXPECT_EQ(Enabled(C(id)), state != 4) << id;
            const Box box = BoxOf(C(id));
            EXPECT_EQ(screen.LightIn(box.x, box.y, box.w, box.h), state != 4) << id;
        }
    }
}

// The list's slider answers from the first list on, as its arrows do,
// while the list has more rows than it shows and an iPod is there.
TEST_F(DockViewTest, TheListSliderAnswersWhileTheListHasMoreRowsThanItShows) {
    ASSERT_NE(LoadDock(), nullptr);
    const UINT kSlider = 2059;
    const struct {
        BYTE state;
        int rows;
        bool enabled;
    } cases[] = {{1, 8, true}, {1, 6, false}, {2, 30, true}, {4, 30, false}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + ", " + std::to_string(c.rows) + " rows");
        Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{c.state, 0, 0});
        FillList(c.rows);
        EXPECT_EQ(Enabled(C(kSlider)), c.enabled);
    }
    // An iPod back with its long list: the slider answers again.
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{4, 0, 0});
    FillList(30);
    Rec(WPARAM_IPOD_PLAYSTATE, IPODPLAYSTATE{1, 0, 0});
    EXPECT_TRUE(Enabled(C(kSlider)));
}

// The selected row's text can be read on its bar: a contrast of at least 3:1.
TEST_F(DockViewTest, TheSelectedRowsTextStandsOutFromItsBar) {
    ASSERT_NE(LoadDock(), nullptr);
    FillList(3);
    Rec(WPARAM_IPOD_LISTITEM, IPODLISTITEM{1, 1, u"MMMMMMMM"});
    int32_t row = 1;
    Rec(WPARAM_IPOD_PLAYROW, row);
    ASSERT_EQ(Sel(), 1);
    const Box list = BoxOf(C(kList));
    const int rowTop = list.y + 49, rowHeight = 49;
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    auto luminance = [](COLORREF c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double bar = luminance(screen.At(list.x + 2, rowTop + 2));
    double best = 1.0;
    for (int y = rowTop; y < rowTop + rowHeight; ++y)
        for (int x = list.x; x < list.x + list.w; ++x) {
            const double ink = luminance(screen.At(x, y));
            best = std::max(best, (std::max(ink, bar) + 0.05) / (std::min(ink, bar) + 0.05));
        }
    EXPECT_GE(best, 3.0);
}

TEST_F(DockViewTest, TheScreenShowsThePage) {
    ASSERT_NE(LoadDock(), nullptr);
    CKVTScreen screen(m_kit.Host());
    EXPECT_TRUE(screen.InkIn(20, 100, 100, 200, RGB(0x14, 0x1C, 0x28)));  // left panel
    EXPECT_TRUE(screen.InkIn(257, 65, 107, 48, RGB(0x1C, 0x2C, 0x3E)));   // the 123 button
}

}  // namespace
