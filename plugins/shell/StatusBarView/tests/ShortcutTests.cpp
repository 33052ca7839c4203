// The shortcut row: built from the unit's answer, kept in ShotCup.cfg, the
// list proposed from the file or the offered functions, the mark on the page
// on screen, and the row hidden on the home launcher, the parking radar, the
// CD changer and the satellite radio.
#include "StatusBarTestKit.h"

namespace {

const UINT kFirst = 61474, kBackground = 61473;
const WCHAR kFile[] = u"\\KVTFlash\\$KVT$\\ShotCup.cfg";

void WriteShotCup(const std::vector<std::u16string>& entries) {
    CKVTPageKit::WriteUnitFile(kFile, CKVTPageKit::ListFileBytes(entries));
}

// The row of 31 bytes.
std::vector<BYTE> Row(std::vector<BYTE> head) {
    head.resize(sizeof(SHOTCUPSTATE), 0);
    return head;
}

// Only word bits 6 and 1: entries 3 (key 5) and 10 (key 10).
const FUNCENABLEINFO kTwoFunctions = {(1u << 6) | (1u << 1), {0, 0, 0, 0}, 1};
const FUNCENABLEINFO kAllFunctions = {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}, 1};

class ShortcutTest : public StatusBarTest {
protected:
    // The row the bar last proposed (command 13), as the host kept it.
    std::vector<BYTE> Proposed() {
        KVTItem row;
        return Host().Comm().GetItem(WPARAM_COMM_SHOTCUPSTATE, row) ? row.Data() : std::vector<BYTE>();
    }
    int Proposals() {
        int n = 0;
        for (const ParserCall& c : m_kit.CommCalls())
            if (c.name == "SendCommCmd" && c.args[0] == COMMCMD_SHOTCUPSTATE) ++n;
        return n;
    }
    void Build(const SHOTCUPSTATE& row) { CommRecord(WPARAM_COMM_SHOTCUPSTATE, row); }
    UINT Key(UINT id, bool* pComm = nullptr) {
        bool comm = false;
        UINT key = m_bar->GetPageCtrlKeyID(id, comm);
        if (pComm) *pComm = comm;
        return key;
    }
    std::vector<UINT> Buttons() {
        std::vector<UINT> ids;
        for (UINT id = kFirst; id < kFirst + 30; ++id)
            if (Ctrl(id)) ids.push_back(id);
        return ids;
    }
};

TEST_F(ShortcutTest, ARowIsBuiltFromTheUnitsStateAndKeptInTheFile) {
    ASSERT_NE(Load(), nullptr);
    size_t before = Requests().size();
    Build(SHOTCUPSTATE{4, {15, 3, 5, 7}});
    EXPECT_EQ(Buttons(), (std::vector<UINT>{kFirst, kFirst + 1, kFirst + 2, kFirst + 3}));
    const int keys[] = {15, 3, 5, 7};
    const std::u16string captions[] = {u"Navi", u"Radio", u"Disc", u"SD Card"};
    for (UINT i = 0; i < 4; ++i) {
        EXPECT_EQ(BoxOf(Ctrl(kFirst + i)), (Box{static_cast<LONG>(200 * i), 414, 200, 66}));
        bool comm = false;
        EXPECT_EQ(Key(kFirst + i, &comm), static_cast<UINT>(keys[i]));
        EXPECT_TRUE(comm);
        EXPECT_EQ(Text(kFirst + i), captions[i]);
    }
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kFile), CKVTPageKit::ListFileBytes({u"4", u"15", u"3", u"5", u"7"}));
    ASSERT_EQ(Requests().size(), before + 1);
    EXPECT_EQ(Requests().back(), WPARAM_COMM_CURPAGE2);

    // A press goes to the host as the button's key.
    m_kit.Send(WM_BTNSTATE, kFirst + 1, 1);
    EXPECT_EQ(m_kit.KeyCalls().back(), (ParserCall{"OnKeyDown", {3}}));
}

// The row on screen again (the unit answers every proposal, and pages ask
// for the enable record as they open) is left as it is: no button made anew,
// the file not written, the page on screen not asked for again. Another key
// or another count builds the row anew.
TEST_F(ShortcutTest, TheRowOnScreenAgainIsLeftAsItIs) {
    ASSERT_NE(Load(), nullptr);
    Build(SHOTCUPSTATE{4, {15, 3, 5, 7}});
    Ctrl(kFirst + 1)->SetWindowText(u"Mine");
    WriteShotCup({u"1", u"9"});
    const size_t before = Requests().size();
    Build(SHOTCUPSTATE{4, {15, 3, 5, 7}});
    EXPECT_EQ(Text(kFirst + 1), u"Mine");
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kFile), CKVTPageKit::ListFileBytes({u"1", u"9"}));
    EXPECT_EQ(Requests().size(), before);

    const SHOTCUPSTATE others[] = {{4, {15, 3, 5, 9}}, {5, {15, 3, 5, 9, 7}}};
    for (const SHOTCUPSTATE& row : others) {
        SCOPED_TRACE(row.byCount);
        Ctrl(kFirst + 1)->SetWindowText(u"Mine");
        Build(row);
        EXPECT_EQ(Text(kFirst + 1), u"Radio");
        EXPECT_EQ(Buttons().size(), row.byCount);
        EXPECT_EQ(Key(kFirst + 3), 9u);
    }
}

// No file: the first enable record proposes the first seven offered
// functions (fewer: the places behind keep their keys); the unit's answer
// builds the row.
TEST_F(ShortcutTest, WithoutAFileTheOfferedFunctionsAreProposed) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Proposals(), 0);
    CommRecord(WPARAM_COMM_FUNCINFO, kTwoFunctions);
    EXPECT_EQ(Proposed(), Row({7, 5, 10, 5, 4, 6, 11, 14}));
    CommRecord(WPARAM_COMM_FUNCINFO, kAllFunctions);
    EXPECT_EQ(Proposed(), Row({7, 15, 14, 3, 5, 7, 6, 142}));
    Host().Pump();  // the unit's answer
    EXPECT_EQ(Buttons().size(), 7u);
    EXPECT_EQ(Key(kFirst + 6), 142u);
    // A record without its valid byte keeps what was offered before.
    CommRecord(WPARAM_COMM_FUNCINFO, FUNCENABLEINFO{0, {0, 0, 0, 0}, 0});
    EXPECT_EQ(Proposed(), Row({7, 15, 14, 3, 5, 7, 6, 142}));
}

// A row of the user's own is proposed at start and at every enable record;
// a row of only key 15 is no row of the user's own.
TEST_F(ShortcutTest, TheUsersOwnRowIsProposedAndOnlyKey15IsNone) {
    WriteShotCup({u"3", u"5", u"7", u"9"});
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Proposals(), 1);
    EXPECT_EQ(Proposed(), Row({3, 5, 7, 9, 4, 6, 11, 14}));
    CommRecord(WPARAM_COMM_FUNCINFO, kTwoFunctions);
    EXPECT_EQ(Proposed(), Row({3, 5, 7, 9, 4, 6, 11, 14}));

    Build(SHOTCUPSTATE{7, {15, 15, 15, 15, 15, 15, 15}});
    EXPECT_EQ(Buttons().size(), 7u);
    CommRecord(WPARAM_COMM_FUNCINFO, kTwoFunctions);
    EXPECT_EQ(Proposed(), Row({7, 5, 10, 15, 15, 15, 15, 15}));
}

TEST_F(ShortcutTest, AFileOfOnlyKey15ProposesTheDefault) {
    WriteShotCup({u"2", u"15", u"15"});
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Proposals(), 0);
    CommRecord(WPARAM_COMM_FUNCINFO, kTwoFunctions);
    EXPECT_EQ(Proposed(), Row({7, 5, 10, 5, 4, 6, 11, 14}));
}

// A damaged file counts as missing: nothing of it reaches the row.
TEST_F(ShortcutTest, ADamagedFileCountsAsMissing) {
    const std::vector<std::vector<std::u16string>> files = {
        {u"0", u"5"}, {u"31", u"5"}, {u"300", u"5", u"7"}, {u"3", u"5", u"7"}, {u"2", u"5", u"256"},
        {u"2", u"5", u"x"}, {u"-1", u"5"},
    };
    ASSERT_TRUE(Host().LoadPlugin(u"StatusBarView.dll"));
    for (const auto& file : files) {
        SCOPED_TRACE(PlatToUtf8(file[0]) + " " + PlatToUtf8(file.back()));
        WriteShotCup(file);
        std::vector<BYTE> before = Proposed();
        ASSERT_TRUE(Host().ShowLayer(0));  // a new page object reads the file
        m_bar = Host().Page(0);
        Host().Pump();
        EXPECT_EQ(Proposed(), before);  // nothing proposed at start
        CommRecord(WPARAM_COMM_FUNCINFO, kTwoFunctions);
        EXPECT_EQ(Proposed(), Row({7, 5, 10, 5, 4, 6, 11, 14}));
        delete m_bar;
        m_bar = nullptr;
    }
}

TEST_F(ShortcutTest, ThePageOnScreenIsMarkedAndTheLauncherHidesTheRow) {
    ASSERT_NE(Load(), nullptr);
    Build(SHOTCUPSTATE{4, {15, 3, 5, 7}});
    CommRecord(WPARAM_COMM_CURPAGE, CURPAGEINFO{3, 5});
    std::vector<UINT> disabled;
    for (UINT id : Buttons())
        if (!Enabled(Ctrl(id))) disabled.push_back(id);
    EXPECT_EQ(disabled, std::vector<UINT>{kFirst + 3});

    CommRecord(WPARAM_COMM_CURPAGE2, CURPAGEINFO{1, 1});
    EXPECT_FALSE(Visible(Ctrl(kBackground)));
    EXPECT_EQ(VisibleOf(kFirst, kFirst + 3), std::vector<UINT>{});
    CommRecord(WPARAM_COMM_CURPAGE, CURPAGEINFO{12, 1});  // navigation: key 15
    EXPECT_TRUE(Visible(Ctrl(kBackground)));
    EXPECT_EQ(VisibleOf(kFirst, kFirst + 3), (std::vector<UINT>{kFirst, kFirst + 1, kFirst + 2, kFirst + 3}));
    EXPECT_FALSE(Enabled(Ctrl(kFirst)));
    EXPECT_TRUE(Enabled(Ctrl(kFirst + 3)));
    // The row gives way to the pages whose own keys lie along the bottom.
    const struct {
        int nPage;
        bool bRow;
    } pages[] = {{15, false}, {2, true}, {10, false}, {3, true}, {11, false}, {1, false}, {5, true}};
    for (const auto& page : pages) {
        CommRecord(WPARAM_COMM_CURPAGE, CURPAGEINFO{page.nPage, 1});
        EXPECT_EQ(Visible(Ctrl(kBackground)), page.bRow) << "page " << page.nPage;
        EXPECT_EQ(VisibleOf(kFirst, kFirst + 3).size(), page.bRow ? 4u : 0u) << "page " << page.nPage;
    }
}

// Every page on screen marks the button of its own key, by sub page where the
// key depends on it; any other page marks none.
TEST_F(ShortcutTest, EachPageMarksTheButtonOfItsKey) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<BYTE> keys = {1,  3,  5,  7,  6,   8,   4,   21,  10,  11,  65,  9,   13, 15,
                                    14, 90, 17, 19, 20, 104, 165, 169, 161, 166, 159, 142, 143};
    SHOTCUPSTATE row = {static_cast<BYTE>(keys.size()), {}};
    std::copy(keys.begin(), keys.end(), row.byKeys);
    Build(row);
    ASSERT_EQ(Buttons().size(), keys.size());

    struct Case {
        BYTE page, sub;
        BYTE key;  // 0: no button marked
    };
    const Case cases[] = {
        {1, 1, 1},     {2, 1, 3},     {3, 1, 5},     {3, 4, 5},     {3, 2, 7},     {3, 5, 7},
        {3, 3, 6},     {3, 6, 6},     {3, 0, 0},     {3, 7, 0},     {4, 1, 8},     {4, 2, 0},
        {5, 1, 4},     {5, 2, 21},    {5, 0, 21},    {7, 1, 10},    {8, 1, 11},    {8, 2, 65},
        {10, 1, 9},    {10, 2, 9},    {11, 1, 13},   {12, 1, 15},   {13, 1, 14},   {14, 1, 90},
        {15, 1, 17},   {16, 1, 19},   {17, 1, 20},   {18, 1, 20},   {24, 1, 104},  {82, 1, 165},
        {83, 1, 169},  {87, 1, 161},  {89, 1, 166},  {94, 1, 159},  {128, 1, 142}, {128, 2, 143},
        {128, 0, 143}, {0, 1, 0},     {6, 1, 0},     {9, 1, 0},     {19, 1, 0},    {255, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << int(c.page) << " sub page " << int(c.sub));
        CommRecord(WPARAM_COMM_CURPAGE, CURPAGEINFO{c.page, c.sub});
        std::vector<UINT> marked;
        for (UINT id : Buttons())
            if (!Enabled(Ctrl(id))) marked.push_back(id);
        std::vector<UINT> expected;
        if (c.key != 0)
            expected.push_back(kFirst + static_cast<UINT>(std::find(keys.begin(), keys.end(), c.key) - keys.begin()));
        EXPECT_EQ(marked, expected);
    }
}

// A shorter row deletes the buttons behind it and unbinds their keys; a row
// of none builds nothing.
TEST_F(ShortcutTest, AShorterRowLeavesNoButtonBehindAndNoneBuildsNothing) {
    ASSERT_NE(Load(), nullptr);
    Build(SHOTCUPSTATE{7, {15, 3, 5, 4, 6, 11, 14}});
    EXPECT_EQ(Buttons().size(), 7u);
    Build(SHOTCUPSTATE{2, {20, 90}});
    EXPECT_EQ(Buttons(), (std::vector<UINT>{kFirst, kFirst + 1}));
    EXPECT_EQ(BoxOf(Ctrl(kFirst + 1)), (Box{400, 414, 400, 66}));
    EXPECT_EQ(Key(kFirst + 2), 0u);
    EXPECT_EQ(Key(kFirst + 6), 0u);
    EXPECT_EQ(Text(kFirst + 1), u"Rear Seat");

    size_t before = Requests().size();
    Build(SHOTCUPSTATE{0, {}});
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(Requests().size(), before);
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kFile), CKVTPageKit::ListFileBytes({u"2", u"20", u"90"}));
}

}  // namespace
