// The local media player page in the host with the media player parser's
// double: the start-up, the strip and its exchanged button, the sub pages and
// the refresh a second after a switch, the media state, play states, times
// and the track, the list and its pages, rows chosen, seeking, the typed
// number, the video lock, keys, bad records, a close while the parser reports
// from another thread, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KVTArmPlayDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

namespace {

enum : UINT {
    kPlay = 32769, kPrev = 32773, kNext = 32774, kStop = 32775, kRandomBtn = 32776, kFolders = 32777, kMusic = 32778,
    kVideo = 32779, kPictures = 32780, kRepeatBtn = 32781, kVideoBtn = 32782, kVideoNote = 32783, kFirst = 32816,
    kMediaBtn = 32818, kState = 32833, kTrack = 32834, kLcd = 32835, kFolder = 32836, kFileName = 32837,
    kAlbum = 32838, kArtist = 32839, kSects = 32841, kList = 32847, kListSlider = 32848, kUp = 32849, kDown = 32850,
    kRepeatIcon = 32856, kRandomIcon = 32857, kStripBack = 32881, kStripNext = 32882, kTotal = 32896,
    kProgress = 32897, kElapsed = 32898, kNumber = 32899,
};
const UINT kStrip[] = {kPrev, kPlay, kNext, kRepeatBtn, kRandomBtn, kStop};
const UINT kLogos[] = {32851, 32853, 32854, 32889, 32890};

// The bytes of a record, as the double records a pointer argument.
template <class Record>
std::vector<unsigned char> Bytes(const Record& record) {
    std::vector<unsigned char> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

ARMMEDIASTATE Media(BYTE media1, BYTE media2) {
    ARMMEDIASTATE state = {};
    state.byMedia1 = media1;
    state.byMedia2 = media2;
    return state;
}

// A list page with rows {index, kind, playing, name}.
struct Entry {
    int index, kind, playing;
    std::u16string name;
};
std::unique_ptr<ARMLISTPAGE> ListPage(int page, const std::vector<Entry>& entries, int count = -2) {
    auto record = std::make_unique<ARMLISTPAGE>();
    *record = {};
    record->nPage = page;
    record->nCount = count == -2 ? static_cast<int>(entries.size()) : count;
    for (size_t i = 0; i < entries.size() && i < ARM_LIST_ROWS; ++i) {
        ARMLISTROW& row = record->rows[i];
        row.nIndex = entries[i].index;
        row.nKind = entries[i].kind;
        row.bPlaying = entries[i].playing;
        std::copy_n(entries[i].name.begin(), std::min(entries[i].name.size(), std::size(row.szName)), row.szName);
    }
    return record;
}

std::unique_ptr<ARMPLAYINFO> PlayInfo(int current, int files, ARMTIME elapsed, ARMTIME total) {
    auto info = std::make_unique<ARMPLAYINFO>();
    *info = {};
    info->nCurFile = current;
    info->nFileCount = files;
    info->tmElapsed = elapsed;
    info->tmTotal = total;
    return info;
}

class LocalMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"DVD.lng", 42));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LocalMediaView.xml", u"Mp3Page.KSkin"}));
    }
    void TearDown() override {
        if (m_page && kvtframe::IsLivePage(m_page)) m_page->ClosePage();
    }
    // The page shown on a sub page (0: none chosen), its first refresh done.
    // A page closed before is made anew by the host.
    CKVTPage* Load(UINT sub = 1, bool parser = true) {
        if (m_loaded) {
            m_page = m_kit.Host().ShowPage(128, sub) ? m_kit.Page() : nullptr;
        } else {
            if (parser) m_kit.AddParser<CKVTArmPlayDouble>();
            m_page = m_kit.Load(u"LocalMediaView.dll", sub);
            m_loaded = true;
        }
        if (m_page) {
            m_page->AddInterfacePointer(&m_head, KVT_IFACE_HEADPAGE);
            m_kit.Advance(1000);
        }
        return m_page;
    }
    // Shown with a medium and playing: the list takes rows.
    CKVTPage* LoadPlaying(UINT sub = 1) {
        if (!Load(sub)) return nullptr;
        Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 1));
        State(1);
        return m_page;
    }
    CKVTArmPlayDouble* Arm() { return m_kit.Parser<CKVTArmPlayDouble>(); }
    std::vector<ParserCall> ArmCalls(const std::string& name) {
        return Arm() ? Arm()->Calls(name) : std::vector<ParserCall>();
    }
    std::vector<ParserCall> CommCalls(const std::string& name) { return m_kit.Host().Comm().Calls(name); }
    LRESULT Info(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTARMPLAYINFO, code, value); }
    template <class Record>
    LRESULT Report(UINT code, const Record& record) {
        return Info(code, reinterpret_cast<LPARAM>(&record));
    }
    void State(int play, int repeat = 0, int random = 0) {
        Report(WPARAM_ARMPLAY_PLAYSTATE, ARMPLAYSTATE{play, repeat, random, 0});
    }
    void Notify(UINT msg, WPARAM w, LPARAM l) { m_kit.Send(msg, w, l); }

    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    LRESULT Cmd(UINT id, UINT cmd, WPARAM w = 0, LPARAM l = 0) {
        IKVTCtrlBase* ctrl = Ctrl(id);
        return ctrl ? ctrl->BaseMsgEx(cmd, w, l) : -1;
    }
    int Get(UINT id, UINT cmd) {
        int value = -2;
        Cmd(id, cmd, reinterpret_cast<WPARAM>(&value));
        return value;
    }
    std::vector<int> Range(UINT slider) {
        int lo = -1, hi = -1;
        Cmd(slider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        return {lo, hi};
    }
    std::vector<ListRow> Rows() { return ListRows(Ctrl(kList)); }
    // The strip's buttons left to right by x, with the place of each.
    std::vector<UINT> StripShown() {
        std::vector<std::pair<LONG, UINT>> shown;
        for (UINT id : {kFirst, kPrev, kPlay, kNext, kRepeatBtn, kRandomBtn, kStop, kMediaBtn})
            if (Visible(Ctrl(id)) && BoxOf(Ctrl(id)).w > 0) shown.emplace_back(BoxOf(Ctrl(id)).x, id);
        std::sort(shown.begin(), shown.end());
        std::vector<UINT> ids;
        for (const auto& s : shown) ids.push_back(s.second);
        return ids;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
    bool m_loaded = false;
    CHeadRecorder m_head;
};

// ---- Start-up

TEST_F(LocalMediaTest, InitPageBindsTheParserLaysOutTheStripAndHidesTheLogos) {
    ASSERT_NE(Load(), nullptr);
    std::vector<ParserCall> calls = Arm()->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().name, "RegisterCallBack");
    const RECT video = {483, 158, 788, 341};
    std::vector<ParserCall> sends = ArmCalls("SendData");
    ASSERT_FALSE(sends.empty());
    EXPECT_EQ(sends.front(), ParserCall("SendData", {ARMCMD_VIDEORECT, 0, 0}, {Bytes(video)}));
    EXPECT_EQ(std::u16string(m_page->m_szSkinPath), u"Mp3Page.KSkin");
    EXPECT_EQ(std::u16string(m_page->m_szLanguagePath), u"DVD.lng");
    EXPECT_EQ(std::u16string(m_page->m_szXMLPath), u"LocalMediaView.xml");

    // 32816 first at x 169, then the six buttons, each the size of 32769.
    const Box size = BoxOf(Ctrl(kPlay));
    const LONG w = size.w, h = size.h;
    EXPECT_EQ(BoxOf(Ctrl(kFirst)), (Box{169, 65, w, h}));
    for (size_t i = 0; i < std::size(kStrip); ++i) {
        EXPECT_EQ(BoxOf(Ctrl(kStrip[i])), (Box{169 + w * static_cast<LONG>(i + 1), 65, w, h})) << kStrip[i];
        EXPECT_TRUE(Visible(Ctrl(kStrip[i]))) << kStrip[i];
    }
    EXPECT_LE(169 + 7 * w, 800) << "the strip fits the screen";
    EXPECT_EQ(BoxOf(Ctrl(kMediaBtn)).w, 0) << "out of sight";
    for (UINT id : {kStripBack, kStripNext, kRepeatIcon, kRandomIcon}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    for (UINT id : kLogos) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    // The category buttons' texts 3-6.
    EXPECT_EQ(Text(kFolders), u"T37");
    EXPECT_EQ(Text(kMusic), u"T34");
    EXPECT_EQ(Text(kVideo), u"T35");
    EXPECT_EQ(Text(kPictures), u"T36");
}

TEST_F(LocalMediaTest, WithoutTheParserThePageIsADisplay) {
    ASSERT_NE(Load(1, false), nullptr);
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_TRUE(Visible(Ctrl(kPlay)));
    // Requests and keys for the parser are dropped.
    Cmd(kProgress, SLDCMD_SETRANGE, 0, 100);
    Notify(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kProgress), 0);
    Notify(WM_BTNSTATE, kPlay, BTNSTATE_PRESSED);
    Notify(WM_COMMAND, kVideoBtn, 0);
    m_page->SwitchSubPage(2);
    m_kit.Advance(1000);
    EXPECT_EQ(CommCalls("RequestCommInfo").size(), 2u) << "the host is still asked for the video lock";
}

// ---- Sub pages and the refresh

TEST_F(LocalMediaTest, ASwitchSetsTheTitleAndAsksHostAndParserOnceASecondLater) {
    ASSERT_NE(Load(), nullptr);
    const size_t comm = CommCalls("RequestCommInfo").size(), info = ArmCalls("RequestInfo").size();
    EXPECT_EQ(comm, 1u);
    EXPECT_EQ(info, 1u);
    EXPECT_EQ(CommCalls("RequestCommInfo").back().args, (std::vector<long long>{WPARAM_COMM_VIDEOLOCK}));
    EXPECT_EQ(ArmCalls("RequestInfo").back().args, (std::vector<long long>{WPARAM_ARMPLAY_ALLITEMS, 0}));

    m_page->SwitchSubPage(1);
    EXPECT_EQ(m_head.calls, (std::vector<std::string>{"text 'T40'"}));
    m_page->SwitchSubPage(2);
    m_page->SwitchSubPage(3);
    EXPECT_EQ(m_head.calls, (std::vector<std::string>{"text 'T40'", "text 'T41'", "text 'T41'"}));
    m_page->SwitchSubPage(9);
    EXPECT_EQ(m_head.calls.size(), 3u) << "no title for another sub page";
    m_kit.Advance(1000);
    EXPECT_EQ(CommCalls("RequestCommInfo").size(), comm + 1);
    EXPECT_EQ(ArmCalls("RequestInfo").size(), info + 1);

    // A second switch 500 ms after the first: one refresh, 1000 ms after it.
    m_page->SwitchSubPage(1);
    m_kit.Advance(500);
    m_page->SwitchSubPage(2);
    m_kit.Advance(999);
    EXPECT_EQ(ArmCalls("RequestInfo").size(), info + 1);
    m_kit.Advance(1);
    EXPECT_EQ(ArmCalls("RequestInfo").size(), info + 2);
    EXPECT_EQ(CommCalls("RequestCommInfo").size(), comm + 2);
    m_kit.Advance(5000);
    EXPECT_EQ(ArmCalls("RequestInfo").size(), info + 2) << "no timer stays armed";
}

// ---- Media state

TEST_F(LocalMediaTest, AMediaStateCountsOnlyWhenItChangesAndAfterASubPageIsChosen) {
    ASSERT_NE(Load(0), nullptr);
    ARMLISTSTATE counts = {1, 1, 1, 1, 0};
    Report(WPARAM_ARMPLAY_LISTSTATE, counts);
    EXPECT_TRUE(Enabled(Ctrl(kMusic)));
    Ctrl(kMusic)->EnableWindow(FALSE);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    EXPECT_FALSE(Enabled(Ctrl(kMusic))) << "ignored before the first switch";

    m_page->SwitchSubPage(1);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    EXPECT_TRUE(Enabled(Ctrl(kMusic))) << "a change: the categories again";
    Ctrl(kMusic)->EnableWindow(FALSE);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    EXPECT_FALSE(Enabled(Ctrl(kMusic))) << "the same record does nothing";
    m_kit.Advance(1000);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    EXPECT_TRUE(Enabled(Ctrl(kMusic))) << "after the refresh it counts again";

    // No medium for the card: the notice, the categories disabled.
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(0, 1));
    EXPECT_EQ(Text(kState), u"T26 T2");
    EXPECT_FALSE(Enabled(Ctrl(kMusic)));
    EXPECT_FALSE(Visible(Ctrl(kFileName)));
}

TEST_F(LocalMediaTest, OnTheUsbPageSeveralMediaPutTheMediaButtonInTheStrip) {
    ASSERT_NE(Load(2), nullptr);
    const std::vector<UINT> usual = {kFirst, kPrev, kPlay, kNext, kRepeatBtn, kRandomBtn, kStop};
    const std::vector<UINT> several = {kFirst, kPrev, kPlay, kNext, kRepeatBtn, kRandomBtn, kMediaBtn};
    struct Case {
        BYTE media2;
        std::vector<UINT> strip;
    };
    const Case cases[] = {{0x03, several}, {0x05, several}, {0x01, usual}, {0x0E, several}, {0x00, usual}};
    for (const Case& c : cases) {
        Report(WPARAM_ARMPLAY_MEDIASTATE, Media(0, c.media2));
        EXPECT_EQ(StripShown(), c.strip) << int(c.media2);
    }
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(0, 0x03));
    const LONG w = BoxOf(Ctrl(kPlay)).w;
    EXPECT_EQ(BoxOf(Ctrl(kMediaBtn)), (Box{169 + 6 * w, 65, w, BoxOf(Ctrl(kPlay)).h}));
    EXPECT_EQ(BoxOf(Ctrl(kStop)), (Box{0, 0, 0, 0}));
    // The card page always puts 32775 back.
    m_page->SwitchSubPage(1);
    EXPECT_EQ(StripShown(), usual);
    // Code 35 changes the media button's images (drawn by the skin).
    Info(WPARAM_ARMPLAY_BUTTONSTATE, 1);
    Info(WPARAM_ARMPLAY_BUTTONSTATE, 0);
}

// ---- Play state

TEST_F(LocalMediaTest, PlayStatesShowTheirTextsAndStopsClearTheList) {
    ASSERT_NE(LoadPlaying(), nullptr);
    struct Case {
        int state;
        std::u16string text;
        bool clears;
    };
    const Case cases[] = {{0, u"T12", true},  {1, u"T13", false}, {2, u"T14", false}, {3, u"T15", false},
                          {4, u"T16", false}, {5, u"T17", false}, {6, u"T20", true},  {7, u"T21", false}};
    for (const Case& c : cases) {
        Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 0, u"a.mp3"}}));
        Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(1, 3, {0, 1, 2}, {0, 4, 0}));
        State(c.state);
        EXPECT_EQ(Text(kState), c.text) << c.state;
        EXPECT_EQ(Rows().empty(), c.clears) << c.state;
        EXPECT_EQ(Text(kTrack).empty(), c.clears) << c.state;
        EXPECT_TRUE(Visible(Ctrl(kRepeatIcon)) && Visible(Ctrl(kRandomIcon))) << c.state;
    }
    // A state outside the table keeps the label.
    State(9);
    EXPECT_EQ(Text(kState), u"T21");
    // The language again: the last state's text.
    Ctrl(kState)->SetWindowText(u"");
    m_page->InitLanguage();
    EXPECT_EQ(Text(kState), u"T21");
}

TEST_F(LocalMediaTest, NoDeviceHidesTheIconsEmptiesTheListAndNamesTheSource) {
    ASSERT_NE(Load(), nullptr);
    for (UINT sub : {1u, 2u, 3u}) {
        SCOPED_TRACE(sub);
        m_page->SwitchSubPage(sub);
        m_kit.Advance(1000);
        Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 1));
        State(1);
        Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 1, u"a.mp3"}}));
        ASSERT_EQ(Rows().size(), 1u);
        Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(1, 3, {0, 1, 2}, {0, 4, 0}));
        State(255, 1, 1);
        EXPECT_FALSE(Visible(Ctrl(kRepeatIcon)));
        EXPECT_FALSE(Visible(Ctrl(kRandomIcon)));
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(Text(kElapsed), u"00:00:00");
        EXPECT_EQ(Text(kTotal), u"00:00:00");
        EXPECT_EQ(Text(kState), sub == 1 ? u"T26 T2" : u"T26 T1");
        // A list page now leaves the list empty.
        Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 0, u"a.mp3"}}));
        EXPECT_TRUE(Rows().empty());
    }
}

// The icons' images on the screen: the repeat modes' (103-105) and the
// random modes' (116, 77) are drawn on a plate of their own colour; a random
// mode takes the repeat image away.
TEST_F(LocalMediaTest, ARandomModeTakesTheRepeatImageAway) {
    ASSERT_NE(LoadPlaying(), nullptr);
    const COLORREF plate = RGB(0x2A, 0x3A, 0x4C);
    struct Case {
        int repeat, random;
        bool repeatShown, randomShown;
    };
    const Case cases[] = {{1, 0, true, false}, {3, 0, true, false}, {2, 1, false, true},
                          {2, 2, false, true}, {0, 0, false, false}, {4, 3, false, false}};
    for (const Case& c : cases) {
        State(1, c.repeat, c.random);
        m_kit.Advance(100);
        CKVTScreen screen(m_kit.Host());
        EXPECT_EQ(screen.InkIn(604, 117, 36, 36, plate), c.repeatShown) << c.repeat << " " << c.random;
        EXPECT_EQ(screen.InkIn(644, 117, 36, 36, plate), c.randomShown) << c.repeat << " " << c.random;
    }
}

TEST_F(LocalMediaTest, WithoutTheMediumAStateShowsTheNotice) {
    ASSERT_NE(Load(2), nullptr);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    State(1, 2, 0);
    EXPECT_EQ(Text(kState), u"T26 T1");
    EXPECT_FALSE(Visible(Ctrl(kRepeatIcon)));
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 0, u"a.mp3"}}));
    EXPECT_TRUE(Rows().empty()) << "no medium on this sub page";
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 1));
    State(1, 2, 0);
    EXPECT_EQ(Text(kState), u"T13");
    EXPECT_TRUE(Visible(Ctrl(kRepeatIcon)));
}

// A sub page switched to without its medium names the medium missing, as
// it shows and as its texts are set again, never the play state heard for
// the sub page before; play information meanwhile shows no time of a file.
TEST_F(LocalMediaTest, WithoutTheMediumNeitherStateNorTimesOfAnotherShow) {
    ASSERT_NE(Load(1), nullptr);
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 0));
    State(1);
    ASSERT_EQ(Text(kState), u"T13");
    ASSERT_TRUE(m_kit.Host().ShowPage(128, 2));
    EXPECT_EQ(Text(kState), u"T26 T1");
    m_page->InitLanguage();
    EXPECT_EQ(Text(kState), u"T26 T1");
    const std::u16string total = Text(kTotal), track = Text(kTrack);
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {0, 4, 0}));
    EXPECT_EQ(Text(kTotal), total);
    EXPECT_EQ(Text(kTrack), track);
    // The medium there: its state and times.
    Report(WPARAM_ARMPLAY_MEDIASTATE, Media(1, 1));
    State(1);
    m_page->InitLanguage();
    EXPECT_EQ(Text(kState), u"T13");
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {0, 4, 0}));
    EXPECT_EQ(Text(kTotal), u"00:04:00");
}

// With nothing to play (the card out, no device) the player's and the list's
// keys do nothing: each is disabled, its face greyed (no light ink), under
// the state label's "No SD Card"; they answer again with the card back.
TEST_F(LocalMediaTest, WithNothingToPlayItsKeysAreGreyed) {
    ASSERT_NE(LoadPlaying(1), nullptr);
    // A list page with pages before and after it: both list keys have one their way.
    ARMLISTINFO info = {};
    info.nCount = 30;
    Report(WPARAM_ARMPLAY_LISTINFO, info);
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, {{12, 2, 0, u"a.mp3"}}));
    const UINT kFaced[] = {kPlay, kPrev, kNext, kStop, kRandomBtn, 32781, 32849, 32850};
    const UINT kOthers[] = {32782, 32848};  // the video window's area, the list's slider
    const struct {
        const char* what;
        ARMMEDIASTATE media;
        int state;
        bool offered;
    } cases[] = {
        {"the card in, playing", Media(1, 0), 1, true},
        {"the card out", Media(0, 0), 1, false},
        {"the card back", Media(1, 0), 1, true},
        {"no device", Media(1, 0), 255, false},
        {"the device back", Media(1, 0), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report(WPARAM_ARMPLAY_MEDIASTATE, c.media);
        State(c.state);
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        for (UINT id : kFaced) {
            EXPECT_EQ(Enabled(Ctrl(id)), c.offered) << id;
            if (!Visible(Ctrl(id))) continue;  // on another page of the strip
            const Box box = BoxOf(Ctrl(id));
            EXPECT_EQ(screen.LightIn(box.x, box.y, box.w, box.h), c.offered) << id;
        }
        for (UINT id : kOthers) EXPECT_EQ(Enabled(Ctrl(id)), c.offered) << id;
    }
}

// A list key with no page its way would do nothing: the page before is
// greyed at the list's first page, the page after at its last. The video's
// touch area is greyed while video is locked (there is no video to touch)
// and answers again once it is not.
TEST_F(LocalMediaTest, AListKeyWithNoPageItsWayAndTheLockedVideoAreaAreGreyed) {
    ASSERT_NE(LoadPlaying(), nullptr);
    const struct {
        int count, page;
        bool up, down;
    } cases[] = {
        {30, 0, false, true}, {30, 2, true, true}, {30, 4, true, false}, {6, 0, false, false}, {7, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " entries, page " + std::to_string(c.page));
        ARMLISTINFO info = {};
        info.nCount = c.count;
        Report(WPARAM_ARMPLAY_LISTINFO, info);
        Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(c.page, {{c.page * 6, 2, 0, u"a.mp3"}}));
        EXPECT_EQ(Enabled(Ctrl(kUp)), c.up);
        EXPECT_EQ(Enabled(Ctrl(kDown)), c.down);
    }
    EXPECT_TRUE(Enabled(Ctrl(kVideoBtn)));
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 1);
    EXPECT_FALSE(Enabled(Ctrl(kVideoBtn)));
    State(2);
    EXPECT_FALSE(Enabled(Ctrl(kVideoBtn))) << "a play state while locked";
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0);
    EXPECT_TRUE(Enabled(Ctrl(kVideoBtn)));
}

// A row's name too long for it is shortened with dots where the row ends:
// no capital is cut at the list's edge.
TEST_F(LocalMediaTest, ALongNameEndsInDotsWithinItsRow) {
    ASSERT_NE(LoadPlaying(2), nullptr);
    Report(WPARAM_ARMPLAY_LISTPAGE,
           *ListPage(0, {{0, 2, 0, u"a.mp3"}, {1, 3, 0, u"HOLIDAY VIDEO RECORDED ON THE COAST ROAD.MP4"}}));
    m_kit.Host().Pump();
    const Box list = BoxOf(Ctrl(kList));
    const int rowHeight = list.h / 6, rowTop = list.y + rowHeight;
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    // No ink at the list's edge; where the name's ink ends, only the dots'
    // ink, low on the row.
    const int right = list.x + list.w;
    EXPECT_FALSE(screen.LightIn(right - 14, rowTop, 14, rowHeight));
    int inkEnd = -1;
    for (int x = list.x; x < right; ++x)
        if (screen.LightIn(x, rowTop, 1, rowHeight)) inkEnd = x;
    ASSERT_GT(inkEnd, list.x + list.w / 2);
    EXPECT_FALSE(screen.LightIn(inkEnd - 10, rowTop, 11, rowHeight * 11 / 20));
    EXPECT_TRUE(screen.LightIn(inkEnd - 10, rowTop + rowHeight * 11 / 20, 11, rowHeight * 9 / 20));
}

// ---- Times and the track

TEST_F(LocalMediaTest, PlayInformationShowsTimesTheProgressAndTheTrack) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {1, 0, 5}));
    EXPECT_EQ(Text(kElapsed), u"00:01:02");
    EXPECT_EQ(Text(kLcd), u"00:01:02");
    EXPECT_EQ(Text(kTotal), u"01:00:05");
    EXPECT_EQ(Range(kProgress), (std::vector<int>{0, 3605}));
    EXPECT_EQ(Get(kProgress, SLDCMD_GETPOS), 62);
    EXPECT_EQ(Text(kTrack), u" 3/12");

    struct Case {
        int current, files;
        std::u16string track;
    };
    for (const Case& c : {Case{3, 0, u" 3 "}, Case{0, 5, u""}, Case{-2, 0, u""}}) {
        Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(c.current, c.files, {0, 1, 2}, {1, 0, 5}));
        EXPECT_EQ(Text(kTrack), c.track) << c.current;
    }

    // A total below the elapsed time leaves the slider; a field of 60 or
    // more shows dashes.
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 5, 1}, {0, 4, 60}));
    EXPECT_EQ(Text(kTotal), u"--:--:--");
    EXPECT_EQ(Range(kProgress), (std::vector<int>{0, 3605}));
    EXPECT_EQ(Get(kProgress, SLDCMD_GETPOS), 62);
    // Times beyond the int range in seconds are no time for the slider.
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 0, 1}, {INT32_MAX, 0, 0}));
    EXPECT_EQ(Range(kProgress), (std::vector<int>{0, 3605}));

    // The elapsed time alone: the label and the slider; past the total, 0.
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {1, 0, 5}));
    Report(WPARAM_ARMPLAY_PLAYTIME, ARMTIME{0, 2, 0});
    EXPECT_EQ(Text(kElapsed), u"00:02:00");
    EXPECT_EQ(Text(kLcd), u"00:01:02") << "the LCD follows the play information only";
    EXPECT_EQ(Get(kProgress, SLDCMD_GETPOS), 120);
    Report(WPARAM_ARMPLAY_PLAYTIME, ARMTIME{2, 0, 0});
    EXPECT_EQ(Get(kProgress, SLDCMD_GETPOS), 0);
}

TEST_F(LocalMediaTest, DraggingTheProgressSliderSeeks) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Cmd(kProgress, SLDCMD_SETRANGE, 0, 7200);
    Cmd(kProgress, SLDCMD_SETPOSNOW, 3725);
    Notify(WM_HSCROLL, MAKEWPARAM(5, kProgress), 0);
    const ARMTIME at = {1, 2, 5};
    ASSERT_FALSE(ArmCalls("SendData").empty());
    EXPECT_EQ(ArmCalls("SendData").back(), ParserCall("SendData", {ARMCMD_SEEK, 0, 0}, {Bytes(at)}));
    // Another slider's scroll is not a seek.
    const size_t sends = ArmCalls("SendData").size();
    Notify(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kListSlider), 0);
    EXPECT_EQ(ArmCalls("SendData").size(), sends);
}

// ---- Texts, the typed number and the video lock

TEST_F(LocalMediaTest, TrackTextsAndTheTypedNumber) {
    ASSERT_NE(LoadPlaying(), nullptr);
    const WCHAR folder[] = u"Music", file[] = u"a.mp3", album[] = u"Album", artist[] = u"Artist", genre[] = u"Rock";
    Info(WPARAM_ARMPLAY_FOLDER, reinterpret_cast<LPARAM>(folder));
    Info(WPARAM_ARMPLAY_FILENAME, reinterpret_cast<LPARAM>(file));
    Info(WPARAM_ARMPLAY_ALBUM, reinterpret_cast<LPARAM>(album));
    Info(WPARAM_ARMPLAY_ARTIST, reinterpret_cast<LPARAM>(artist));
    Info(WPARAM_ARMPLAY_SECTS, reinterpret_cast<LPARAM>(genre));
    EXPECT_EQ(Text(kFolder), u"Music");
    EXPECT_EQ(Text(kFileName), u"a.mp3");
    EXPECT_EQ(Text(kAlbum), u"Album");
    EXPECT_EQ(Text(kArtist), u"Artist");
    EXPECT_EQ(Text(kSects), u"Rock");
    EXPECT_TRUE(Visible(Ctrl(kFileName)) && Visible(Ctrl(kAlbum)) && Visible(Ctrl(kArtist)));
    // A null text leaves the label.
    for (UINT code : {5u, 6u, 7u, 8u, 10u}) Info(code, 0);
    EXPECT_EQ(Text(kFileName), u"a.mp3");
    EXPECT_EQ(Text(kSects), u"Rock");

    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {1, 0, 5}));
    Info(WPARAM_ARMPLAY_NUMBERINPUT, 12);
    EXPECT_EQ(Text(kNumber), u"  12-");
    EXPECT_TRUE(Visible(Ctrl(kNumber)));
    EXPECT_FALSE(Visible(Ctrl(kTrack)));
    Info(WPARAM_ARMPLAY_NUMBERINPUT, -1);
    EXPECT_EQ(Text(kNumber), u"--");
    EXPECT_FALSE(Visible(Ctrl(kNumber)));
    EXPECT_TRUE(Visible(Ctrl(kTrack)));
    EXPECT_EQ(Text(kTrack), u" 3/12");
}

TEST_F(LocalMediaTest, TheVideoLockHidesTheTagsAndShowsTheNotices) {
    ASSERT_NE(LoadPlaying(), nullptr);
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 1);
    EXPECT_EQ(Text(kVideoBtn), u"T28");
    EXPECT_EQ(Text(kVideoNote), u"T27");
    for (UINT id : {kFileName, kAlbum, kArtist}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    // A file name while locked stays hidden.
    const WCHAR file[] = u"b.avi";
    Info(WPARAM_ARMPLAY_FILENAME, reinterpret_cast<LPARAM>(file));
    EXPECT_FALSE(Visible(Ctrl(kFileName)));
    // No device: the notices go.
    State(255);
    EXPECT_EQ(Text(kVideoBtn), u"");
    EXPECT_EQ(Text(kVideoNote), u"");
    State(1);
    EXPECT_EQ(Text(kVideoBtn), u"T28");

    Notify(WM_COMMAND, kVideoBtn, 0);
    EXPECT_EQ(ArmCalls("SendData").back(), ParserCall("SendData", {ARMCMD_BUTTON, 1, 0}));

    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 0);
    EXPECT_EQ(Text(kVideoBtn), u"");
    EXPECT_EQ(Text(kVideoNote), u"");
    for (UINT id : {kFileName, kAlbum, kArtist}) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    // Other host items are not the lock.
    m_page->WindowProc(WM_KVTCOMMINFO, 9, 1);
    EXPECT_EQ(Text(kVideoBtn), u"");
}

// ---- The list

TEST_F(LocalMediaTest, AListPageFillsItsRowsAndMarksTheEntryPlayed) {
    ASSERT_NE(LoadPlaying(), nullptr);
    ARMLISTINFO info = {};
    info.nCount = 30;
    Report(WPARAM_ARMPLAY_LISTINFO, info);
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, {{12, 1, 0, u"Folder"}, {13, 2, 1, u"a.mp3"}, {14, 3, 0, u"b.avi"},
                                                 {15, 4, 0, u"c.jpg"}, {16, 9, 0, u"d.xyz"}}));
    EXPECT_EQ(Rows(), (std::vector<ListRow>{
                          {u"Folder", 1}, {u"a.mp3", 2}, {u"b.avi", 3}, {u"c.jpg", 4}, {u"d.xyz", 0}}));
    EXPECT_EQ(Get(kList, LSTCMD_GETMARK), 1);
    EXPECT_EQ(Get(kList, LSTCMD_GETSEL), 1);
    EXPECT_EQ(Get(kListSlider, SLDCMD_GETPOS), 2);
    for (UINT id = 883; id <= 887; ++id) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_TRUE(Visible(Ctrl(888)));

    // Entry 13 alone fills row 1; the row before it stays empty.
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, {{13, 2, 0, u"a.mp3"}}));
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"", 0}, {u"a.mp3", 2}}));
    EXPECT_TRUE(Visible(Ctrl(883)));
    EXPECT_FALSE(Visible(Ctrl(884)));
    EXPECT_EQ(Get(kList, LSTCMD_GETMARK), -1) << "the entry played's row is not marked any more";

    // The entry played on the page shown.
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, {{12, 1, 0, u"x"}, {13, 2, 0, u"y"}, {14, 2, 0, u"z"}}));
    Info(WPARAM_ARMPLAY_PLAYINDEX, 14);
    EXPECT_EQ(Get(kList, LSTCMD_GETMARK), 2);
    Info(WPARAM_ARMPLAY_PLAYINDEX, 20);
    EXPECT_EQ(Get(kList, LSTCMD_GETMARK), 2) << "not on the page shown";
}

// The entry played is marked only while it lies on the page shown (entries
// 12 to 17 of page 2): the entries just before and just after it leave the
// mark where it was.
TEST_F(LocalMediaTest, OnlyAnEntryOfThePageShownIsMarkedPlayed) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, {{12, 2, 0, u"a"}, {13, 2, 0, u"b"}, {14, 2, 0, u"c"},
                                                 {15, 2, 0, u"d"}, {16, 2, 0, u"e"}, {17, 2, 0, u"f"}}));
    struct Case {
        int index;
        int mark;  // the list's marked row after it
    } cases[] = {{14, 2}, {18, 2}, {12, 0}, {11, 0}, {17, 5}, {18, 5}, {6, 5}, {13, 1}, {24, 1}};
    for (const Case& c : cases) {
        Info(WPARAM_ARMPLAY_PLAYINDEX, c.index);
        EXPECT_EQ(Get(kList, LSTCMD_GETMARK), c.mark) << c.index;
    }
}

TEST_F(LocalMediaTest, TheListCountSetsThePageSliderRange) {
    ASSERT_NE(LoadPlaying(), nullptr);
    struct Case {
        int count;
        std::vector<int> range;
    };
    for (const Case& c : {Case{6, {0, 0}}, Case{7, {0, 1}}, Case{600, {0, 99}}, Case{-4, {0, 0}}, Case{0, {0, 0}}}) {
        ARMLISTINFO info = {};
        info.nCount = c.count;
        Report(WPARAM_ARMPLAY_LISTINFO, info);
        EXPECT_EQ(Range(kListSlider), c.range) << c.count;
    }
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 0, u"a.mp3"}}));
    ARMLISTINFO none = {};
    Report(WPARAM_ARMPLAY_LISTINFO, none);
    EXPECT_TRUE(Rows().empty()) << "a count of 0 removes the rows";
}

TEST_F(LocalMediaTest, ARowClickPlaysItsEntryAndPagingAsksForPages) {
    ASSERT_NE(LoadPlaying(), nullptr);
    ARMLISTINFO info = {};
    info.nCount = 30;
    Report(WPARAM_ARMPLAY_LISTINFO, info);
    std::vector<Entry> entries;
    for (int i = 12; i < 18; ++i) entries.push_back({i, 2, 0, u"f" + std::u16string(1, u'0' + (i - 12))});
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(2, entries));

    const size_t keys = m_kit.KeyCalls().size();
    Cmd(kList, LSTCMD_SETSEL, 4);
    Notify(WM_LISTITEMCLICK, kList, 4);
    EXPECT_EQ(ArmCalls("SendData").back(), ParserCall("SendData", {ARMCMD_PLAYROW, 4, 0}));
    std::vector<ParserCall> hostKeys = m_kit.KeyCalls();
    ASSERT_EQ(hostKeys.size(), keys + 2);
    EXPECT_EQ(hostKeys[keys], ParserCall("OnKeyDown", {0}));
    EXPECT_EQ(hostKeys[keys + 1], ParserCall("OnKeyUp", {0}));

    // The page buttons ask for the pages next to the one shown.
    Notify(WM_COMMAND, kUp, 0);
    Notify(WM_COMMAND, kDown, 0);
    EXPECT_EQ(ArmCalls("RequestListPage"),
              (std::vector<ParserCall>{ParserCall("RequestListPage", {1}), ParserCall("RequestListPage", {3})}));
    // Releasing the page slider's thumb on another page asks for it.
    Cmd(kListSlider, SLDCMD_SETPOS, 4);
    Notify(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kListSlider), 0);
    EXPECT_EQ(ArmCalls("RequestListPage").back(), ParserCall("RequestListPage", {4}));
    EXPECT_EQ(m_kit.KeyCalls().size(), keys + 4);

    // On the last page there is no next one; on the first no previous one.
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(4, {{24, 2, 0, u"y"}}));
    Notify(WM_COMMAND, kDown, 0);
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, {{0, 2, 0, u"x"}}));
    Notify(WM_COMMAND, kUp, 0);
    EXPECT_EQ(ArmCalls("RequestListPage").size(), 3u);
}

// ---- Categories

TEST_F(LocalMediaTest, CategoriesAreEnabledByTheirCountsAndTheCurrentOneSelected) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Report(WPARAM_ARMPLAY_LISTSTATE, ARMLISTSTATE{2, 0, 5, 1, 1});
    EXPECT_TRUE(Enabled(Ctrl(kFolders)));
    EXPECT_FALSE(Enabled(Ctrl(kMusic)));
    EXPECT_TRUE(Enabled(Ctrl(kVideo)));
    EXPECT_TRUE(Enabled(Ctrl(kPictures)));
    Report(WPARAM_ARMPLAY_LISTSTATE, ARMLISTSTATE{0, 3, 0, 0, 7});
    EXPECT_FALSE(Enabled(Ctrl(kFolders)));
    EXPECT_TRUE(Enabled(Ctrl(kMusic)));
}

// One category key is lit, the chosen one: a key touched looks plain until
// the player reports its category chosen, then it alone is lit.
TEST_F(LocalMediaTest, OnlyTheCategoryChosenIsLitNotTheOneTouched) {
    ASSERT_NE(LoadPlaying(), nullptr);
    const UINT keys[] = {kFolders, kMusic, kVideo, kPictures};
    auto lit = [&] {
        CKVTScreen screen(m_kit.Host());
        std::vector<UINT> on;
        for (UINT id : keys) {
            const Box box = BoxOf(Ctrl(id));
            if (GetBValue(screen.At(box.x + 8, box.y + 8)) > 0x80) on.push_back(id);
        }
        return on;
    };
    const struct {
        UINT touched;
        int chosen;  // the category the player reports then (0 music, 1 video, 2 pictures, 3 folders)
        std::vector<UINT> litTouched, litChosen;
    } cases[] = {
        {kVideo, 1, {kMusic}, {kVideo}},
        {kFolders, 3, {kVideo}, {kFolders}},
        {kPictures, 0, {kFolders}, {kMusic}},  // the player keeps to another category
    };
    Report(WPARAM_ARMPLAY_LISTSTATE, ARMLISTSTATE{1, 3, 1, 1, 0});
    for (const auto& c : cases) {
        const Box box = BoxOf(Ctrl(c.touched));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(100);
        EXPECT_EQ(lit(), c.litTouched) << "touched " << c.touched;
        Report(WPARAM_ARMPLAY_LISTSTATE, ARMLISTSTATE{1, 3, 1, 1, c.chosen});
        m_kit.Advance(100);
        EXPECT_EQ(lit(), c.litChosen) << "touched " << c.touched;
    }
}

// ---- Keys

TEST_F(LocalMediaTest, KeysGoToTheParserOrTheHostAsTheLayoutBindsThem) {
    ASSERT_NE(LoadPlaying(), nullptr);
    const size_t hostKeys = m_kit.KeyCalls().size();
    for (int state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED, 3})
        Notify(WM_BTNSTATE, kPlay, state);
    EXPECT_EQ(ArmCalls("OnKeyDown"), (std::vector<ParserCall>{ParserCall("OnKeyDown", {1})}));
    EXPECT_EQ(ArmCalls("OnKeyHold"), (std::vector<ParserCall>{ParserCall("OnKeyHold", {1})}));
    EXPECT_EQ(ArmCalls("OnKeyUp"), (std::vector<ParserCall>{ParserCall("OnKeyUp", {1})}));
    EXPECT_EQ(m_kit.KeyCalls().size(), hostKeys);
    Notify(WM_BTNSTATE, kFirst, BTNSTATE_PRESSED);
    Notify(WM_BTNSTATE, kFirst, BTNSTATE_RELEASED);
    std::vector<ParserCall> keys = m_kit.KeyCalls();
    ASSERT_EQ(keys.size(), hostKeys + 2);
    EXPECT_EQ(keys[hostKeys], ParserCall("OnKeyDown", {68}));
    EXPECT_EQ(keys[hostKeys + 1], ParserCall("OnKeyUp", {68}));
    // A control without a key sends none.
    Notify(WM_BTNSTATE, kUp, BTNSTATE_PRESSED);
    EXPECT_EQ(m_kit.KeyCalls().size(), hostKeys + 2);
    EXPECT_EQ(ArmCalls("OnKeyDown").size(), 1u);
}

// ---- Bad input

TEST_F(LocalMediaTest, BadRecordsAreIgnoredOrReadWithinTheirBounds) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(3, 12, {0, 1, 2}, {1, 0, 5}));
    for (UINT code : {2u, 4u, 13u, 14u, 16u, 17u, 19u, 21u}) EXPECT_EQ(Info(code, 0), 1) << code;
    EXPECT_EQ(Text(kState), u"T13");
    EXPECT_EQ(Text(kTrack), u" 3/12");
    const ARMKEYEVENT key = {13, 1};
    Report(WPARAM_ARMPLAY_KEYEVENT, key);
    EXPECT_TRUE(ArmCalls("OnKeyDown").empty()) << "a key event has no receiver";
    Info(99, 1);

    // Row counts beyond the record's rows and below 0.
    std::vector<Entry> seven;
    for (int i = 0; i < 6; ++i) seven.push_back({i, 2, 0, u"r"});
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, seven, 7));
    EXPECT_EQ(Rows().size(), 6u);
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, seven, -1));
    EXPECT_TRUE(Rows().empty());
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(0, seven, INT32_MAX));
    EXPECT_EQ(Rows().size(), 6u);
    // A name filling its row without a NUL is read to the row's end; a
    // negative index has no row.
    auto page = ListPage(0, {{0, 2, 0, u""}, {-7, 2, 0, u"neg"}});
    std::fill(std::begin(page->rows[0].szName), std::end(page->rows[0].szName), u'N');
    Report(WPARAM_ARMPLAY_LISTPAGE, *page);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].text, std::u16string(ARM_NAME_CHARS, u'N'));
    // A page number below 0 shows page 0; entry indexes near the int range.
    Report(WPARAM_ARMPLAY_LISTPAGE, *ListPage(-3, {{INT32_MAX, 2, 1, u"last"}}));
    EXPECT_EQ(Get(kListSlider, SLDCMD_GETPOS), 0);
    Info(WPARAM_ARMPLAY_PLAYINDEX, INT32_MIN);
    Info(WPARAM_ARMPLAY_PLAYINDEX, static_cast<LPARAM>(1) << 40);
    // A list click beside the rows chooses nothing.
    const size_t sends = ArmCalls("SendData").size();
    Cmd(kList, LSTCMD_DELETEITEM, static_cast<WPARAM>(-1));
    Notify(WM_LISTITEMCLICK, kList, static_cast<LPARAM>(-1));
    EXPECT_EQ(ArmCalls("SendData").size(), sends);
    // Texts by pointer are read to 1024 characters at most.
    std::u16string longText(5000, u'x');
    Info(WPARAM_ARMPLAY_FILENAME, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_EQ(Text(kFileName).size(), 1024u);
}

// ---- Closing

TEST_F(LocalMediaTest, ClosingDeletesThePageAndANewOneStartsAfresh) {
    ASSERT_NE(Load(), nullptr);
    CKVTArmPlayDouble* arm = Arm();
    arm->AddRef();
    auto held = plat::ComPtr<CKVTArmPlayDouble>::Adopt(arm);
    m_page->SwitchSubPage(2);
    EXPECT_FALSE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    m_page = nullptr;
    EXPECT_EQ(held->RegisteredCount(), 0);
    // The pending refresh finds no page.
    const size_t asked = held->Calls().size();
    m_kit.Advance(2000);
    EXPECT_EQ(held->Calls().size(), asked);
    // Reports sent to the released parser's registrations reach nobody.
    EXPECT_EQ(held->SendEvent(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_NUMBERINPUT, 3), 0);
}

// The parser reports from its own thread while the page closes on the
// user-interface thread: reports before the close are handled, none reaches
// the deleted page (the sanitizers see any touch of it).
TEST_F(LocalMediaTest, AReportFromAnotherThreadWhileClosingReachesNoDeletedPage) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_NE(LoadPlaying(), nullptr);
        CKVTArmPlayDouble* arm = Arm();
        arm->AddRef();
        auto parser = plat::ComPtr<CKVTArmPlayDouble>::Adopt(arm);
        static const ARMTIME time = {0, 1, 2};
        std::atomic<bool> stop{false}, done{false};
        std::atomic<int> sent{0};
        std::thread reporter([&] {
            while (!stop) {
                parser->SendEvent(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYTIME, reinterpret_cast<LPARAM>(&time));
                ++sent;
            }
            done = true;
        });
        while (sent < 3) PlatPumpMessages();
        EXPECT_EQ(Text(kElapsed), u"00:01:02");
        EXPECT_FALSE(m_page->ClosePage());
        m_page = nullptr;
        EXPECT_EQ(parser->RegisteredCount(), 0);
        const int sentAtClose = sent;
        while (sent < sentAtClose + 50) PlatPumpMessages();
        stop = true;
        while (!done) PlatPumpMessages();
        reporter.join();
    }
}

// ---- The screen

TEST_F(LocalMediaTest, TheHostShowsTheFilesAsRowsAndTheStrip) {
    ASSERT_NE(LoadPlaying(), nullptr);
    Report(WPARAM_ARMPLAY_LISTPAGE,
           *ListPage(0, {{0, 2, 1, u"01 Open Road.mp3"}, {1, 2, 0, u"02 City Lights.mp3"}, {2, 3, 0, u"Coast.avi"}}));
    Report(WPARAM_ARMPLAY_PLAYINFO, *PlayInfo(1, 3, {0, 1, 2}, {0, 4, 0}));
    m_kit.Advance(100);
    CKVTScreen screen(m_kit.Host());
    // Row texts in the list's colour, the rows without a file keep their
    // background.
    EXPECT_TRUE(screen.InkIn(210, 126, 200, 32, RGB(0xE5, 0xE5, 0xE5)) ||
                screen.InkIn(210, 126, 200, 32, RGB(0xFF, 0xFF, 0xFF)));
    EXPECT_TRUE(screen.InkIn(210, 174, 200, 32, RGB(0xE5, 0xE5, 0xE5)));
    EXPECT_FALSE(screen.InkIn(210, 270, 200, 32, RGB(0xE5, 0xE5, 0xE5)));
    // The strip's frames, the page ground and the time in the bottom row.
    EXPECT_TRUE(screen.InkIn(169, 51, 4, 62, RGB(0x3A, 0x5A, 0x7C)));
    EXPECT_TRUE(screen.InkIn(169 + 6 * 90, 51, 90, 62, RGB(0x3A, 0x5A, 0x7C)));
    EXPECT_TRUE(screen.InkIn(600, 200, 40, 40, RGB(0x0A, 0x10, 0x18)));
    EXPECT_TRUE(screen.InkIn(483, 350, 100, 26, RGB(0xE5, 0xE5, 0xE5)));
}

}  // namespace
