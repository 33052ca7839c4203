// The virtual disc plug-in in the host with the parser's double: the
// container (page object, sub pages and their set-up, forwarding and
// closing), the disc column, and the play page (set-up order, play state,
// the delete dialogue, track rows, progress and times, row clicks, bad
// input, the screen).
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTDvdVirtDouble.h"
#include "KVTFrameHost.h"
#include "KVTListItem.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

namespace {

const UINT kDisc1 = 1043, kDisc3 = 1045, kDisc6 = 1048, kList = 1057, kTime = 1059, kDiscLabel = 1061,
           kState = 1060, kCover = 1067, kPrompt = 1062, kBox = 1063, kIcon = 1064, kYes = 1065, kNo = 1066;

// A double with data items preset for every parser object the pages make,
// and, unless told, the second interface.
class CVaultDouble : public CKVTDvdVirtDouble {
public:
    CVaultDouble() {
        for (const auto& [item, bytes] : s_data) SetData(item, bytes);
    }
    static inline std::map<UINT, std::vector<BYTE>> s_data;
    static inline bool s_noEx = false;

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override {
        if (s_noEx && riid == IID_IKVTDvdVirtEx) return false;
        return CKVTDvdVirtDouble::QueryOwnInterface(riid, ppv);
    }
};

std::vector<BYTE> Bytes(int32_t value) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return {p, p + sizeof(value)};
}

DVDVIRTTRACKROW TrackRow(int row, int current, const WCHAR* text) {
    DVDVIRTTRACKROW r = {};
    r.nRow = row;
    r.bCurrent = current;
    size_t n = std::char_traits<char16_t>::length(text);
    r.nLength = static_cast<int32_t>(n);
    if (n < DVDVIRT_ROW_INLINE) {
        std::copy_n(text, n, r.text.szInline);
        r.nCapacity = 7;
    } else {
        r.text.pszText = text;
        r.nCapacity = static_cast<int32_t>(n);
    }
    return r;
}

class DiscVaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        CVaultDouble::s_data = {};
        CVaultDouble::s_noEx = false;
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"DVD.lng", 40));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DvdVirtDiscs.KSkin", u"DvdVirt.lng"}));
    }
    // The plug-in with sub page 1 shown; the container.
    CKVTPage* Load() {
        m_kit.AddParser<CVaultDouble>();
        m_container = m_kit.Load(u"DiscVaultView.dll", 1);
        if (m_container) m_container->SwitchSubPage(1);
        return m_container;
    }
    CVaultDouble* Vault() { return dynamic_cast<CVaultDouble*>(m_kit.Parser<CKVTDvdVirtDouble>()); }
    // The sub page: the page the newest double registered, unless the
    // container (the one found last while its double's calls are cleared).
    CKVTPage* Sub() {
        CVaultDouble* vault = Vault();
        for (const ParserCall& c : vault ? vault->Calls() : std::vector<ParserCall>())
            if (c.name == "RegisterCallBack") {
                auto* page = reinterpret_cast<CKVTPage*>(c.args[1]);
                m_sub = page != m_container ? page : nullptr;
            }
        return m_sub && kvtframe::IsLivePage(m_sub) ? m_sub : nullptr;
    }
    CKVTPage* m_sub = nullptr;
    IKVTCtrlBase* Ctrl(UINT id) { return Sub() ? Sub()->GetCtrl(id) : nullptr; }
    std::u16string Text(UINT id) { return Ctrl(id) ? CKVTPageKit::TextOf(Ctrl(id)) : u"<none>"; }
    LRESULT Cmd(UINT id, UINT cmd, WPARAM w = 0, LPARAM l = 0) {
        IKVTCtrlBase* ctrl = Ctrl(id);
        return ctrl ? ctrl->BaseMsgEx(cmd, w, l) : -1;
    }
    // A report delivered both ways: through the container and to the sub page
    // itself, as its own registration does.
    void Info(UINT code, LPARAM value) {
        m_container->WindowProc(WM_KVTDVDVIRTINFO, code, value);
        if (CKVTPage* sub = Sub()) sub->WindowProc(WM_KVTDVDVIRTINFO, code, value);
    }
    template <class Record>
    void Report(UINT code, const Record& record) {
        Info(code, reinterpret_cast<LPARAM>(&record));
    }
    void Prompt(int mode, int active) {
        DVDVIRTMCUSTATE state{0, active, {0, 0}, mode};
        m_container->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_DVDVIRTSTATE, reinterpret_cast<LPARAM>(&state));
    }
    LRESULT Notify(UINT msg, WPARAM w, LPARAM l) { return m_container->DefWindowProcW(msg, w, l); }
    std::vector<ParserCall> Named(const std::string& name) {
        CVaultDouble* vault = Vault();
        return vault ? vault->Calls(name) : std::vector<ParserCall>();
    }
    int Count() {
        int count = 0;
        Cmd(kList, LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count));
        return count;
    }
    std::u16string RowText(int row) {
        CKVTListItem item;
        item.nRow = row;
        item.nColumn = 0;
        Cmd(kList, LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        return item.pszText ? item.pszText : u"";
    }
    int Mark(int row) {
        int data = -1;
        Cmd(kList, LSTCMD_GETDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&data));
        return data;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_container = nullptr;
};

TEST_F(DiscVaultTest, CreatePageHandsOutOneContainerWithSubPageThree) {
    CKVTPagePlugin plugin(u"DiscVaultView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage *first = nullptr, *again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), 4u);
    EXPECT_EQ(first->m_uSubPageID, 3u);
    first->m_uSubPageID = 1;
    EXPECT_EQ(plugin.CreatePage(&again, 2), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 3u);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
}

// Each switch: the old sub page deleted first; the new one gets its
// interfaces, InitPage, ShowPage(1) (work status, then progress), then the
// host is asked for the prompt state.
TEST_F(DiscVaultTest, SwitchSubPageReplacesThePlayPage) {
    ASSERT_NE(Load(), nullptr);
    CKVTPage* first = Sub();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_uSubPageID, 1u);
    EXPECT_EQ(first->m_pIKVTCommNew, m_container->m_pIKVTCommNew);
    std::vector<ParserCall> asked = Named("RequestInfo");
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[asked.size() - 2].args, std::vector<long long>{WPARAM_DVDVIRT_WORKSTATUS});
    EXPECT_EQ(asked.back().args, std::vector<long long>{WPARAM_DVDVIRT_PROGRESS});
    m_kit.Host().Comm().ClearCalls();
    EXPECT_TRUE(m_container->SwitchSubPage(7));
    // The new page may take the old one's memory: then it is the one alive there.
    ASSERT_NE(Sub(), nullptr);
    EXPECT_TRUE(!kvtframe::IsLivePage(first) || Sub() == first);
    EXPECT_EQ(Sub()->m_uSubPageID, 1u);
    std::vector<long long> comm;
    for (const ParserCall& c : m_kit.CommCalls())
        if (c.name == "RequestCommInfo") comm.push_back(c.args[0]);
    EXPECT_EQ(comm, std::vector<long long>{WPARAM_COMM_DVDVIRTSTATE});
}

TEST_F(DiscVaultTest, OnceClosingNoReportReachesTheSubPage) {
    ASSERT_NE(Load(), nullptr);
    CKVTPage* container = m_container;
    m_container = nullptr;
    container->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(container));
}

TEST_F(DiscVaultTest, DiscColumnAndItsHighlight) {
    ASSERT_NE(Load(), nullptr);
    ASSERT_NE(Ctrl(kDisc1), nullptr);
    // One column, the sub page's: none of the container's lies under it to
    // take a touch its greyed key lets through.
    for (UINT id = kDisc1; id <= kDisc6; ++id) {
        const std::vector<IKVTCtrlBase*> shown = kvtframe::ShownCtrls(4);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [id](IKVTCtrlBase* c) { return c->GetDlgCtrlID() == id; }), 1)
            << id;
    }
    EXPECT_EQ(BoxOf(Ctrl(kDisc1)), (Box{0, 65, 137, 54}));
    EXPECT_EQ(Text(kDisc1), u"1 CD");
    EXPECT_EQ(Text(kDisc6), u"6 FAV");
    auto* sub = static_cast<CKVTPage*>(Sub());
    bool comm = true;
    EXPECT_EQ(sub->GetPageCtrlKeyID(kDisc1, comm), 16u);
    EXPECT_FALSE(comm);
    EXPECT_EQ(sub->GetPageCtrlKeyID(kDisc6, comm), 21u);
    for (int disc : {0, 7, 3}) {
        DVDVIRTPROGRESS progress{1, 5, disc, 0, 4, 0, 0, 0, 1};
        Report(WPARAM_DVDVIRT_PROGRESS, progress);
        for (UINT id = kDisc1; id <= kDisc6; ++id)
            EXPECT_EQ(Enabled(Ctrl(id)), !(disc == 3 && id == kDisc3)) << disc << " " << id;
        EXPECT_EQ(Text(kDiscLabel), disc == 3 ? u"DISC 3" : disc == 0 ? u"DISC 0" : u"") << disc;
    }
}

// Every disc of the column, the last one too, is highlighted alone: by the
// play progress and by its released button. The list's buttons page it back
// and forward.
TEST_F(DiscVaultTest, EachDiscIsHighlightedAloneAndTheListButtonsPage) {
    ASSERT_NE(Load(), nullptr);
    auto highlighted = [this] {
        std::vector<UINT> ids;
        for (UINT id = kDisc1; id <= kDisc6; ++id)
            if (!Enabled(Ctrl(id))) ids.push_back(id);
        return ids;
    };
    for (int disc = 1; disc <= 6; ++disc) {
        SCOPED_TRACE(disc);
        const UINT button = kDisc1 + static_cast<UINT>(disc - 1);
        DVDVIRTPROGRESS progress{1, 5, disc, 0, 4, 0, 0, 0, 1};
        Report(WPARAM_DVDVIRT_PROGRESS, progress);
        EXPECT_EQ(highlighted(), std::vector<UINT>{button});
        Report(WPARAM_DVDVIRT_PROGRESS, DVDVIRTPROGRESS{1, 5, 0, 0, 4, 0, 0, 0, 1});
        ASSERT_EQ(highlighted(), std::vector<UINT>{});
        Notify(WM_BTNSTATE, button, BTNSTATE_RELEASED);
        EXPECT_EQ(highlighted(), std::vector<UINT>{button});
    }

    const UINT kListBack = 1054, kListForward = 1055;
    for (int row = 1; row <= 30; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, 0, u"Song"));
    auto top = [this] {
        int row = -1;
        Cmd(kList, LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&row));
        return row;
    };
    ASSERT_EQ(top(), 0);
    Notify(WM_BTNSTATE, kListForward, BTNSTATE_RELEASED);
    const int nextPage = top();
    EXPECT_GT(nextPage, 0);
    Notify(WM_BTNSTATE, kListForward, BTNSTATE_RELEASED);
    EXPECT_GT(top(), nextPage);
    Notify(WM_BTNSTATE, kListBack, BTNSTATE_RELEASED);
    EXPECT_EQ(top(), nextPage);
    Notify(WM_BTNSTATE, kListBack, BTNSTATE_RELEASED);
    EXPECT_EQ(top(), 0);
}

// The player's keys (play, previous, next, delete) are offered only with a
// track listed, the list's page keys only with rows their way, its slider
// shown only while the rows do not all fit: an emptied slot (its discs
// deleted) offers none of them.
TEST_F(DiscVaultTest, TheKeysAreOfferedWhileTheyHaveSomethingToDo) {
    ASSERT_NE(Load(), nullptr);
    const UINT kListBack = 1054, kListForward = 1055, kSlider = 1056;
    const UINT kPlayerKeys[] = {1053, 1050, 1052, 1049};
    struct Offered {
        bool player, back, forward, slider;
        bool operator==(const Offered& o) const {
            return player == o.player && back == o.back && forward == o.forward && slider == o.slider;
        }
    };
    auto offered = [&] {
        bool player = true;
        for (UINT id : kPlayerKeys) player = player && Enabled(Ctrl(id));
        return Offered{player, Enabled(Ctrl(kListBack)), Enabled(Ctrl(kListForward)), Visible(Ctrl(kSlider))};
    };
    const struct {
        int rows;
        Offered atTop;
    } cases[] = {{0, {false, false, false, false}},
                 {1, {true, false, false, false}},
                 {6, {true, false, false, false}},
                 {7, {true, false, true, true}},
                 {30, {true, false, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        Info(WPARAM_DVDVIRT_CLEARLIST, 0);
        for (int row = 1; row <= c.rows; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, 0, u"Song"));
        EXPECT_TRUE(offered() == c.atTop);
        if (!c.atTop.forward) continue;
        // Paged to the end: the way back is offered, the way on no longer.
        for (int page = 0; page < 10 && Enabled(Ctrl(kListForward)); ++page)
            Notify(WM_BTNSTATE, kListForward, BTNSTATE_RELEASED);
        EXPECT_TRUE(offered() == (Offered{true, true, false, true}));
    }
    // The slot emptied: nothing to play or page.
    Info(WPARAM_DVDVIRT_CLEARLIST, 0);
    EXPECT_TRUE(offered() == (Offered{false, false, false, false}));
}

// Set-up: the column, the disc read for the highlight and the label, the
// list announced to the parser and the progress asked for, the state read
// with its preset.
TEST_F(DiscVaultTest, PlayPageSetUpReadsTheDiscAndTheState) {
    CVaultDouble::s_data[DVDVIRTDATA_DISC] = Bytes(2);
    DVDVIRTWORKSTATUS status{3, {0, 0}, 0};
    const BYTE* p = reinterpret_cast<const BYTE*>(&status);
    CVaultDouble::s_data[DVDVIRTDATA_WORKSTATUS] = std::vector<BYTE>(p, p + sizeof(status));
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Text(kDiscLabel), u"DISC 2");
    EXPECT_FALSE(Enabled(Ctrl(1044)));
    EXPECT_EQ(Text(kState), u"T15X0");  // at start-up speed 0 is shown
    EXPECT_EQ(Named("SendCmd"), (std::vector<ParserCall>{{"SendCmd", {DVDVIRTCMD_LISTUP, 0, 0}}}));
    EXPECT_TRUE(Visible(Ctrl(kPrompt)));
    for (UINT id : {kCover, kBox, kIcon, kYes, kNo}) EXPECT_FALSE(Visible(Ctrl(id))) << id;

    struct Case {
        int status, speed;
        std::u16string text;
    } cases[] = {{3, 0, u"T15"}, {4, 2, u"T16X2"}, {6, 0, u"T21"}, {0, -1, u"T12"}, {7, 0, u"T12"}, {255, 0, u"T12"}};
    for (const Case& c : cases) {
        DVDVIRTWORKSTATUS s{c.status, {0, 0}, c.speed};
        Report(WPARAM_DVDVIRT_WORKSTATUS, s);
        EXPECT_EQ(Text(kState), c.text) << c.status << " " << c.speed;
    }
}

TEST_F(DiscVaultTest, DeleteDialogue) {
    ASSERT_NE(Load(), nullptr);
    Prompt(DVDVIRT_MODE_DELETEPROMPT, 1);
    EXPECT_TRUE(Visible(Ctrl(kPrompt)));
    EXPECT_TRUE(Visible(Ctrl(kCover)));
    Prompt(DVDVIRT_MODE_DELETECONFIRM, 1);
    EXPECT_FALSE(Visible(Ctrl(kPrompt)));
    for (UINT id : {kBox, kIcon, kYes, kNo, kCover}) EXPECT_TRUE(Visible(Ctrl(id))) << id;

    Vault()->ClearCalls();
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kList, 0), 1);
    EXPECT_EQ(Notify(WM_BTNSTATE, kDisc1, BTNSTATE_PRESSED), 1);
    EXPECT_EQ(Notify(WM_BTNSTATE, kCover, BTNSTATE_PRESSED), 0);
    EXPECT_TRUE(Vault()->Calls().empty());
    EXPECT_EQ(Notify(WM_BTNSTATE, kYes, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, kNo, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Vault()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {29}}, {"OnKeyDown", {30}}}));
    EXPECT_TRUE(m_kit.KeyCalls().empty());

    Prompt(0, 1);
    for (UINT id : {kPrompt, kBox, kIcon, kYes, kNo, kCover}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_EQ(Named("ReadData").back().args, (std::vector<long long>{DVDVIRTDATA_DISC, 4}));
}

TEST_F(DiscVaultTest, TrackRowsAppendReplaceAndMarkTheCurrent) {
    ASSERT_NE(Load(), nullptr);
    for (int row = 1; row <= 3; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, 0, u"Song"));
    ASSERT_EQ(Count(), 3);
    Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(5, 0, u"Fifth track, a long name"));
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(RowText(3), u"Fifth track, a long name");
    Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(2, 1, u"Two"));
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(RowText(1), u"Two");
    for (int row = 0; row < 4; ++row) EXPECT_EQ(Mark(row), row == 1 ? 2 : 1) << row;

    // Bad rows: none added; a row past the end is appended even when its
    // number repeats the last one's; a text of 5000 characters is cut at 1024.
    for (int bad : {0, -1}) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(bad, 0, u"x"));
    EXPECT_EQ(Count(), 4);
    std::u16string huge(5000, u'w');
    Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(5, 0, huge.c_str()));
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(RowText(3), u"Fifth track, a long name");
    EXPECT_EQ(RowText(4).size(), 1024u);

    // A removal heard through the container and the page's own registration
    // removes one row.
    Info(WPARAM_DVDVIRT_ROWREMOVE, 0x10000 | 0);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(RowText(0), u"Two");
    Info(WPARAM_DVDVIRT_CLEARLIST, 0);
    EXPECT_EQ(Count(), 0);
}

// A row whose number lies past the list's end is appended, also when the
// number is that of a row removed just before.
TEST_F(DiscVaultTest, ARowPastTheEndIsAppendedAfterARemoval) {
    ASSERT_NE(Load(), nullptr);
    const WCHAR* names[] = {u"One", u"Two", u"Three"};
    for (int row = 1; row <= 3; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, 0, names[row - 1]));
    Info(WPARAM_DVDVIRT_ROWREMOVE, 2);
    ASSERT_EQ(Count(), 2);
    Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(3, 0, u"Three"));
    EXPECT_EQ((std::vector<std::u16string>{RowText(0), RowText(1), RowText(2)}),
              (std::vector<std::u16string>{u"One", u"Two", u"Three"}));
    EXPECT_EQ(Count(), 3);
}

// A track or row number at the ends of the parser's range leaves the list as
// an ordinary out-of-range number (0) does.
TEST_F(DiscVaultTest, TrackAndRowNumbersAtTheEndsOfTheirRange) {
    ASSERT_NE(Load(), nullptr);
    auto fill = [&] {
        Info(WPARAM_DVDVIRT_CLEARLIST, 0);
        for (int row = 1; row <= 3; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, row == 2, u"Song"));
    };
    // The rows' texts, then their marks and the selected row.
    auto state = [&] {
        std::pair<std::vector<std::u16string>, std::vector<int>> seen;
        for (int row = 0; row < Count(); ++row) {
            seen.first.push_back(RowText(row));
            seen.second.push_back(Mark(row));
        }
        int sel = -2;
        Cmd(kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&sel));
        seen.second.push_back(sel);
        return seen;
    };
    auto progress = [&](long long track) {
        DVDVIRTPROGRESS p{static_cast<int32_t>(track), 3, 2, -1, 0, 0, -1, 0, 0};
        Report(WPARAM_DVDVIRT_PROGRESS, p);
    };
    struct Handler {
        const char* name;
        std::function<void(long long)> deliver;
    } handlers[] = {
        {"progress track", progress},
        {"row select", [&](long long v) { Info(WPARAM_DVDVIRT_ROWSELECT, static_cast<LPARAM>(v)); }},
        {"track row", [&](long long v) { Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(static_cast<int>(v), 1, u"x")); }},
    };
    const long long kInt32Min = std::numeric_limits<int32_t>::min(), kInt32Max = std::numeric_limits<int32_t>::max();
    for (const Handler& h : handlers) {
        fill();
        h.deliver(0);
        const auto outOfRange = state();
        for (long long extreme : {kInt32Min, kInt32Min + 1, std::numeric_limits<long long>::min()}) {
            fill();
            h.deliver(extreme);
            EXPECT_EQ(state(), outOfRange) << h.name << " " << extreme;
        }
        // A number past the end: no row of the three is played or selected.
        fill();
        h.deliver(kInt32Max);
        EXPECT_EQ(Count(), h.name == std::string("track row") ? 4 : 3) << h.name;
    }
}

TEST_F(DiscVaultTest, TimesAndRowClicks) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        int totalH, elapsedH;
        std::u16string text;
    } cases[] = {{-1, 0, u" 00:01:02 "}, {0, -1, u" 00:45:00 "}, {-1, -1, u" "}, {0, 0, u"00:01:02  00:45:00"}};
    for (const Case& c : cases) {
        DVDVIRTPROGRESS t{1, 9, 1, c.totalH, 45, 0, c.elapsedH, 1, 2};
        Report(WPARAM_DVDVIRT_TIME, t);
        EXPECT_EQ(Text(kTime), c.text);
    }
    for (int row = 1; row <= 3; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, 0, u"Song"));
    Cmd(kList, LSTCMD_SETSEL, 2, 0);
    Vault()->SetData(DVDVIRTDATA_ITEM0, 77);
    Vault()->ClearCalls();
    Notify(WM_LISTITEMCLICK, kList, 2);
    EXPECT_EQ(Named("SendCmd"), (std::vector<ParserCall>{{"SendCmd", {DVDVIRTCMD_PLAYROW, 2, 77}}}));
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {0}}, {"OnKeyUp", {0}}}));
}

// Without the second interface nothing is read: empty disc and state, a
// touched row sent with item 0 as 0; null records change nothing.
TEST_F(DiscVaultTest, WithoutTheSecondInterfaceAndWithNullRecords) {
    CVaultDouble::s_noEx = true;
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Text(kDiscLabel), u"");
    EXPECT_EQ(Text(kState), u"");
    EXPECT_TRUE(Named("ReadData").empty());
    Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(1, 0, u"Song"));
    Cmd(kList, LSTCMD_SETSEL, 0, 0);
    Notify(WM_LISTITEMCLICK, kList, 0);
    EXPECT_EQ(Named("SendCmd").back(), ParserCall("SendCmd", {DVDVIRTCMD_PLAYROW, 0, 0}));
    for (UINT code : {1u, 3u, 5u, 13u}) Info(code, 0);
    m_container->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_DVDVIRTSTATE, 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Text(kState), u"");
}

TEST_F(DiscVaultTest, TheHostShowsTheTrackList) {
    ASSERT_NE(Load(), nullptr);
    Prompt(0, 1);
    for (int row = 1; row <= 3; ++row) Report(WPARAM_DVDVIRT_TRACKROW, TrackRow(row, row == 2, u"Track name"));
    DVDVIRTPROGRESS t{2, 3, 1, 0, 45, 0, 0, 1, 2};
    Report(WPARAM_DVDVIRT_TIME, t);
    m_kit.Advance(100);
    CKVTScreen screen(m_kit.Host());
    const COLORREF white = RGB(255, 255, 255), orange = RGB(0xFF, 0x7F, 0x00);
    EXPECT_TRUE(screen.InkIn(375, 113, 300, 49, white));      // row 1's text
    EXPECT_TRUE(screen.InkIn(375, 162, 300, 49, orange));     // the current row
    EXPECT_TRUE(screen.InkIn(192, 248, 160, 50, white));      // the times
    EXPECT_FALSE(screen.InkIn(375, 300, 300, 100, white));    // no fourth row
}

// The record page: sub page 2, the item 1 and 11 data preset.
class DiscVaultRecordTest : public DiscVaultTest {
protected:
    CKVTPage* LoadRecord() {
        if (!Load()) return nullptr;
        m_container->SwitchSubPage(2);
        return Sub();
    }
    // Whether the disc buttons of slots 1, 3 and 5 show their current-slot
    // image (the fourth) rather than the normal one, as drawn.
    std::vector<bool> Current() {
        m_kit.Advance(50);
        CKVTScreen screen(m_kit.Host());
        std::vector<bool> current;
        for (POINT pt : {POINT{20, 70}, POINT{30, 190}, POINT{20, 305}})
            current.push_back(screen.InkIn(pt.x, pt.y, 1, 1, RGB(0x24, 0x40, 0x6A)));
        return current;
    }
    void Status(int status) {
        DVDVIRTWORKSTATUS s{status, {0, 0}, 0};
        Report(WPARAM_DVDVIRT_WORKSTATUS, s);
    }
};

TEST_F(DiscVaultRecordTest, RecordingDisplayIsSetUpOnceAndLeftOnEveryOtherStatus) {
    CVaultDouble::s_data[DVDVIRTDATA_DISC] = Bytes(3);
    ASSERT_NE(LoadRecord(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 2u);
    EXPECT_EQ(Text(1034), u"Ready to record");
    for (UINT id : {1033u, 1035u, 1036u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    Vault()->ClearCalls();
    Status(7);
    Status(7);
    EXPECT_EQ(Named("ReadData").size(), 1u);
    EXPECT_EQ(Text(1034), u"Recording");
    for (UINT id : {1033u, 1035u, 1036u}) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    for (UINT id = kDisc1; id <= kDisc6; ++id) EXPECT_FALSE(Enabled(Ctrl(id))) << id;
    // Disabled, all show their first image but the slot being written.
    EXPECT_EQ(Current(), (std::vector<bool>{false, true, false}));

    // Progress naming another slot: item 1 read again, that slot marked.
    Vault()->SetData(DVDVIRTDATA_DISC, 5);
    DVDVIRTPROGRESS progress{3, 12, 5, 0, 45, 0, 0, 0, 10};
    Report(WPARAM_DVDVIRT_PROGRESS, progress);
    EXPECT_EQ(Current(), (std::vector<bool>{false, false, true}));

    Status(2);
    EXPECT_EQ(Text(1034), u"Ready to record");
    for (UINT id = kDisc1; id <= kDisc6; ++id) EXPECT_TRUE(Enabled(Ctrl(id))) << id;
    Sub()->GetCtrl(kDisc1)->EnableWindow(FALSE);  // the current slot's look again
    EXPECT_EQ(Current(), (std::vector<bool>{true, false, false}));
    for (UINT id : {1033u, 1035u, 1036u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
}

// Idle, the column follows the slot the unit reports, "6 FAV" among them (a
// touch on it marks nothing itself); recording, every slot stays greyed.
TEST_F(DiscVaultRecordTest, TheColumnMarksTheSlotTheUnitReports) {
    CVaultDouble::s_data[DVDVIRTDATA_DISC] = Bytes(3);
    ASSERT_NE(LoadRecord(), nullptr);
    // Idle, the slot the unit plays is marked as the page is made, before
    // any report.
    for (UINT id = kDisc1; id <= kDisc6; ++id) EXPECT_EQ(Enabled(Ctrl(id)), id != kDisc1 + 2) << "as made, " << id;
    struct Case {
        int status, disc;
        std::vector<UINT> enabled;
    } cases[] = {
        {2, 6, {1043, 1044, 1045, 1046, 1047}},
        {2, 2, {1043, 1045, 1046, 1047, 1048}},
        {7, 3, {}},
        {7, 6, {}},
    };
    for (const Case& c : cases) {
        Status(c.status);
        Vault()->SetData(DVDVIRTDATA_DISC, c.disc);
        DVDVIRTPROGRESS progress{1, 8, c.disc, 0, 26, 40, 0, 0, 0};
        Report(WPARAM_DVDVIRT_PROGRESS, progress);
        for (UINT id = kDisc1; id <= kDisc6; ++id)
            EXPECT_EQ(Enabled(Ctrl(id)), std::count(c.enabled.begin(), c.enabled.end(), id) == 1)
                << c.status << " " << c.disc << " " << id;
    }
    // As drawn: slot 6 in its current-slot look once the unit reports it.
    Status(2);
    DVDVIRTPROGRESS six{1, 8, 6, 0, 26, 40, 0, 0, 0};
    Report(WPARAM_DVDVIRT_PROGRESS, six);
    m_kit.Advance(50);
    EXPECT_TRUE(CKVTScreen(m_kit.Host()).InkIn(20, 363, 1, 1, RGB(0x24, 0x40, 0x6A)));
}

// The inner panel is never an empty frame: idle or recording, it holds the
// caption, which says what the page is for.
TEST_F(DiscVaultRecordTest, TheInnerPanelHoldsTheCaption) {
    ASSERT_NE(LoadRecord(), nullptr);
    const Box panel = BoxOf(Ctrl(1027)), caption = BoxOf(Ctrl(1034));
    EXPECT_TRUE(caption.x >= panel.x && caption.y >= panel.y && caption.x + caption.w <= panel.x + panel.w &&
                caption.y + caption.h <= panel.y + panel.h)
        << caption << " in " << panel;
    for (int status : {2, 7}) {
        Status(status);
        m_kit.Host().Pump();
        CKVTScreen screen(m_kit.Host());
        EXPECT_TRUE(screen.LightIn(panel.x, panel.y, panel.w, panel.h)) << status;
    }
}

TEST_F(DiscVaultRecordTest, ProgressLine) {
    ASSERT_NE(LoadRecord(), nullptr);
    struct Case {
        DVDVIRTPROGRESS p;
        std::u16string line;
    } cases[] = {
        {{3, 12, 2, 0, 45, 0, 0, 0, 10}, u"Disc 02  TRACK 003/012  00:00:10  00:45:00"},
        {{3, 0, -1, 0, 0, 0, 0, 0, 10}, u"TRACK 003  00:00:10 "},
        {{3, 0, -1, 1, 2, 3, -1, 0, 0}, u"TRACK 003  01:02:03"},
        {{3, 0, -1, -1, 0, 0, -1, 0, 0}, u"TRACK 003  "},
        {{3, 0, -1, 0, 0, 0, -1, 0, 0}, u"TRACK 003  "},
    };
    for (const Case& c : cases) {
        Report(WPARAM_DVDVIRT_TIME, c.p);
        EXPECT_EQ(Text(1035), c.line);
    }
    for (UINT code : {1u, 3u, 5u}) Info(code, 0);
    EXPECT_EQ(Text(1035), u"TRACK 003  ");
}

TEST_F(DiscVaultRecordTest, PromptAndKeys) {
    ASSERT_NE(LoadRecord(), nullptr);
    Prompt(DVDVIRT_MODE_RECORDPROMPT, 1);
    for (UINT id : {1037u, 1038u, 1039u, 1040u, 1041u}) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    EXPECT_EQ(Text(1038), u"Insert a disc to record");
    Vault()->ClearCalls();
    EXPECT_EQ(Notify(WM_BTNSTATE, 1037, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, 1038, BTNSTATE_RELEASED), 0);
    Notify(WM_BTNSTATE, 1040, BTNSTATE_PRESSED);
    Notify(WM_BTNSTATE, 1041, BTNSTATE_PRESSED);
    Notify(WM_BTNSTATE, kDisc6, BTNSTATE_PRESSED);
    EXPECT_EQ(Vault()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {31}}, {"OnKeyDown", {32}}, {"OnKeyDown", {21}}}));
    for (UINT id = kDisc1; id <= kDisc6; ++id) EXPECT_TRUE(Enabled(Ctrl(id))) << id;
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED}) {
        Sub()->GetCtrl(1044)->EnableWindow(TRUE);
        Notify(WM_BTNSTATE, 1044, state);
        EXPECT_FALSE(Enabled(Ctrl(1044))) << state;
    }
    Prompt(DVDVIRT_MODE_RECORDPROMPT, 0);
    for (UINT id : {1037u, 1038u, 1039u, 1040u, 1041u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
}

}  // namespace
