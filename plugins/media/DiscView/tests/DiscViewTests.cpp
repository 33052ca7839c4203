// The disc plug-in's container and its DVD page in the host, with the disc
// and audio parsers' doubles: page objects, sub pages and their set-up order,
// forwarding and closing; the DVD page's start, modes and strip, CD layout,
// play state and information, audio CD track rows, keys and the video lock,
// its controls in code, and bad input.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include "DiscTestKit.h"
#include "KVTHeadRecorder.h"
#include "KVTPagePlugin.h"
#include "TestCtrl.h"

#include "plat/Testing.h"

namespace {

const UINT kStateLabel = 833, kTrackLabel = 834, kTimeLabel = 835, kMediaLabel = 846, kList = 847, kSlider = 848;
const UINT kBack = 849, kForward = 850, kStripBack = 881, kStripNext = 882, kLogo = 889, kLockGround = 899, kLock = 900;
const UINT kLockText = 901;
const UINT kCdShifted[] = {858, 859, 861, 862, 864, 865, 860, 863, 838, 839, 840, 857, 856, 833, 834};

DVDPLAYINFO PlayInfo(int current, int total, DVDTIME totalTime, DVDTIME elapsed) {
    return DVDPLAYINFO{current, total, totalTime, elapsed};
}

class DiscViewTest : public DiscTest {
protected:
    using DiscTest::DiscTest;
    void SetUp() override {
        DiscTest::SetUp();
        InstallPageFiles();
    }
    // An audio CD of so many tracks, its list slider at a page.
    void AudioCd(int tracks, int page) {
        Info(WPARAM_DVD_MEDIATYPE, 3);
        Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, tracks, {0, 40, 0}, {0, 0, 5}));
        Cmd(kSlider, SLDCMD_SETPOS, page);
    }
    // The strip buttons shown, left to right.
    std::vector<UINT> StripShown() {
        std::vector<std::pair<LONG, UINT>> shown;
        for (UINT id : {785u, 781u, 782u, 786u, 777u, 778u, 779u, 791u, 780u, 783u})
            if (Visible(Ctrl(id))) shown.emplace_back(BoxOf(Ctrl(id)).x, id);
        std::sort(shown.begin(), shown.end());
        std::vector<UINT> ids;
        for (const auto& s : shown) ids.push_back(s.second);
        return ids;
    }
};

// CreatePage: a container made (0) or handed out again (255), the sub-page
// id stored each time; after ClosePage a new one.
TEST_F(DiscViewTest, CreatePageMakesOneContainerUntilItIsClosed) {
    CKVTPagePlugin plugin(u"DiscView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage *first = nullptr, *again = nullptr, *fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 0), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_uSubPageID, 0u);
    EXPECT_EQ(first->GetPageID(), 3u);
    EXPECT_EQ(plugin.CreatePage(&again, 4), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 4u);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    EXPECT_EQ(plugin.CreatePage(&fresh, 2), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_uSubPageID, 2u);
    // The new container passes messages on again (none shown yet: 1).
    EXPECT_EQ(fresh->WindowProc(WM_KVTDVDINFO, WPARAM_DVD_MEDIATYPE, 3), 1);
    fresh->ClosePage();
}

// SwitchSubPage(2) then (5): the DVD page goes (unregistered, released,
// destroyed); the MP3 page gets the container's interfaces, InitPage, its
// mode, then ShowPage(1).
TEST_F(DiscViewTest, ASubPageReplacesTheOneBeforeInTheHostsOrder) {
    ASSERT_NE(Load(2), nullptr);
    CHeadRecorder head;
    m_container->AddInterfacePointer(&head, 1);
    CKVTPage* dvd = Sub();
    ASSERT_NE(dvd, nullptr);
    EXPECT_EQ(dvd->m_uSubPageID, 2u);
    CKVTDvdNewDouble* dvdParser = Disc();
    dvdParser->AddRef();
    CKVTSetAudioDouble* dvdAudio = Audio();
    dvdAudio->AddRef();
    // The DVD page's going is seen by its serial and its controls let go,
    // not by its address: the MP3 page may be given the same one.
    const unsigned long long dvdSerial = kvtframe::PageSerial(dvd);
    ASSERT_NE(dvdSerial, 0u);
    IKVTCtrlBase* dvdLabel = dvd->GetCtrl(kStateLabel);
    ASSERT_NE(dvdLabel, nullptr);
    dvdLabel->AddRef();
    HostComm()->ClearCalls();

    EXPECT_TRUE(m_container->SwitchSubPage(5));
    EXPECT_NE(kvtframe::PageSerial(dvd), dvdSerial);
    EXPECT_EQ(dvdLabel->Release(), 0u);
    std::vector<ParserCall> gone = dvdParser->Calls();
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(gone.back(), ParserCall("UnregisterCallBack", {0, reinterpret_cast<long long>(dvd)}));
    EXPECT_EQ(dvdParser->RegisteredCount(), 0);
    dvdParser->Release();
    dvdAudio->Release();

    CKVTPage* mp3 = Sub();
    ASSERT_NE(mp3, nullptr);
    EXPECT_EQ(mp3->m_uSubPageID, 5u);
    EXPECT_TRUE(mp3->m_bShowPage);
    EXPECT_EQ(mp3->m_pHeadPage, &head);
    EXPECT_EQ(mp3->m_pIKVTCommNew, m_container->m_pIKVTCommNew);
    EXPECT_EQ(mp3->m_pICtrlManager, m_container->m_pICtrlManager);
    EXPECT_EQ(m_container->m_uSubPageID, 2u);  // the container keeps CreatePage's
    // Interfaces before InitPage (its host request), then the mode: the
    // title and the disc's start request.
    std::vector<ParserCall> asked = Named(HostComm(), "RequestCommInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args, std::vector<long long>{WPARAM_COMM_FUNCINFO});
    std::vector<ParserCall> requests = Named(Disc(), "RequestInfo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].args, (std::vector<long long>{WPARAM_DVD_CATEGORY, 0}));  // InitLanguage
    EXPECT_EQ(requests[1].args, (std::vector<long long>{WPARAM_DVD_START, 0}));     // the mode
    EXPECT_LT(asked[0].order, requests[1].order);
    EXPECT_EQ(head.titles, std::vector<std::string>{"DVD.lng 2"});
    m_container->AddInterfacePointer(nullptr, 1);
}

// The drive's modes (1 and 4) are titled as the launcher's key to the page
// reads, whatever the disc holds: a CD or a disc of files is no DVD.
TEST_F(DiscViewTest, TheDrivesModesAreTitledAsTheLaunchersKey) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DVD.lng", u"LauncherLang.lng"}));
    ASSERT_NE(Load(1), nullptr);
    CHeadRecorder head;
    m_container->AddInterfacePointer(&head, 1);
    for (UINT mode : {1u, 4u}) {
        m_container->SwitchSubPage(mode);
        EXPECT_EQ(head.titles.back(), "DVD.lng 0") << mode;
    }
    EXPECT_EQ(Sub()->GetLanguageFileText(u"DVD.lng", 0), Sub()->GetLanguageFileText(u"LauncherLang.lng", 111));
    m_container->AddInterfacePointer(nullptr, 1);
}

TEST_F(DiscViewTest, NoSubPageForModesOutsideOneToSix) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT mode : {0u, 7u}) {
        EXPECT_FALSE(m_container->SwitchSubPage(mode)) << mode;
        EXPECT_EQ(Sub(), nullptr);
        DVDPLAYSTATE state{1, 0, 0, 0};
        EXPECT_EQ(Report(WPARAM_DVD_PLAYSTATE, state), 1);
        EXPECT_EQ(Comm(WPARAM_COMM_VIDEOLOCK, 1), 1);
        EXPECT_EQ(Notify(WM_BTNSTATE, 769, BTNSTATE_PRESSED), 1);
    }
    EXPECT_TRUE(Named(Disc(), "OnKeyDown").empty());
}

// Once the container closes, its parser and the sub page's are unregistered,
// so nothing a parser sends afterwards reaches a page.
TEST_F(DiscViewTest, NothingIsPassedOnOnceTheContainerCloses) {
    ASSERT_NE(Load(1), nullptr);
    std::vector<CKVTRecordingParser*> discs = kvtparsers::FindParsers(CLSID_KVTDvdNew);
    ASSERT_EQ(discs.size(), 2u);  // the container's and the DVD page's
    for (CKVTRecordingParser* d : discs) d->AddRef();
    CKVTPage* dvd = Sub();
    m_kit.Host().ClosePage(3);
    EXPECT_FALSE(kvtframe::IsLivePage(dvd));
    DVDPLAYSTATE state{1, 0, 0, 0};
    for (CKVTRecordingParser* d : discs) {
        EXPECT_EQ(d->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_PLAYSTATE, reinterpret_cast<LPARAM>(&state)), 0);
        d->Release();
    }
}

TEST_F(DiscViewTest, TheAudioParserIsBoundWithoutTheDiscParser) {
    ASSERT_NE(Load(1, false, true), nullptr);
    std::vector<CKVTRecordingParser*> audio = kvtparsers::FindParsers(CLSID_KVTSetAudio);
    ASSERT_EQ(audio.size(), 2u);  // the container's and the DVD page's
    for (CKVTRecordingParser* a : audio) EXPECT_EQ(a->RegisteredCount(), 0);
    EXPECT_EQ(Named(audio[1], "RequestInfo").at(0).args, (std::vector<long long>{WPARAM_AUDIO_EQPRESET, 0}));
}

TEST_F(DiscViewTest, StartRequestsAndHiddenPictures) {
    ASSERT_NE(Load(1), nullptr);
    EXPECT_EQ(Named(HostComm(), "RequestCommInfo").at(0).args, std::vector<long long>{WPARAM_COMM_VIDEOLOCK});
    std::vector<ParserCall> requests = Named(Disc(), "RequestInfo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].args, (std::vector<long long>{WPARAM_DVD_START, 0}));
    EXPECT_EQ(requests[1].args, (std::vector<long long>{WPARAM_DVD_PLAYSTATE, 0}));
    EXPECT_EQ(Named(Audio(), "RequestInfo").at(0).args, (std::vector<long long>{WPARAM_AUDIO_EQPRESET, 0}));
    for (UINT id : {855u, 851u, 852u, 853u, 854u, 896u, 897u, 898u, kLogo, kLock, kLockText})
        EXPECT_FALSE(Visible(Ctrl(id))) << id;
    // The list has its column: a row takes its text.
    CKVTListItem item(0, 0, u"row");
    Cmd(kList, LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"row", -1}}));
}

TEST_F(DiscViewTest, TheStripPagesFourButtonsAtATime) {
    ASSERT_NE(Load(2), nullptr);
    EXPECT_FALSE(Visible(Ctrl(781)));
    EXPECT_EQ(StripShown(), (std::vector<UINT>{785, 782, 786, 777}));
    EXPECT_FALSE(Visible(Ctrl(kStripBack)));
    EXPECT_TRUE(Visible(Ctrl(kStripNext)));
    // The parser's strip page 2, the last: the last four buttons.
    Info(WPARAM_DVD_TABPAGE, 2);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{779, 791, 780, 783}));
    const LONG x[] = {272, 376, 480, 584};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BoxOf(Ctrl(StripShown()[i])), (Box{x[i], 65, 104, 47}));
    EXPECT_TRUE(Visible(Ctrl(kStripBack)));
    EXPECT_FALSE(Visible(Ctrl(kStripNext)));
    // Next on the last page: page 0, and the parser is told.
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(Named(Disc(), "SetTabPage").back().args, std::vector<long long>{0});
    EXPECT_EQ(StripShown(), (std::vector<UINT>{785, 782, 786, 777}));
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{778, 779, 791, 780}));
    Notify(WM_COMMAND, kStripBack, 0);
    EXPECT_EQ(Named(Disc(), "SetTabPage").back().args, std::vector<long long>{0});
    EXPECT_EQ(StripShown(), (std::vector<UINT>{785, 782, 786, 777}));

    // Mode 1: ten buttons, 781 among them.
    m_container->SwitchSubPage(1);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{785, 781, 782, 786}));
    Info(WPARAM_DVD_TABPAGE, 1);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{777, 778, 779, 791}));
}

// Every strip page draws its keys within the strip, each face centred on
// its key: nothing of a plate below the strip's row or under the arrow key
// beside it.
TEST_F(DiscViewTest, TheStripsKeysStayOnTheStripWithTheirFacesCentred) {
    ASSERT_NE(Load(1), nullptr);
    const COLORREF kGround = RGB(0x0A, 0x10, 0x18);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        Info(WPARAM_DVD_TABPAGE, page);
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        // Under the strip's row, from the first key to the arrow key: the page's ground.
        EXPECT_FALSE(screen.OtherThan(355, 112, 688 - 355, 6, kGround));
        for (UINT id : StripShown()) {
            const Box box = BoxOf(Ctrl(id));
            // The face's light ink, its left and right ends.
            int left = INT_MAX, right = INT_MIN;
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x)
                    if (screen.LightIn(x, y, 1, 1)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_LE(left, right) << id;
            EXPECT_LE(std::abs((left - box.x) - (box.x + box.w - 1 - right)), 6) << id;
        }
    }
}

// A page below 0 or far beyond the last shows the first or the last page.
TEST_F(DiscViewTest, StripPagesOutOfRange) {
    ASSERT_NE(Load(2), nullptr);
    struct Case {
        LPARAM page;
        std::vector<UINT> shown;
    } cases[] = {
        {-1, {785, 782, 786, 777}},
        {-2147483647 - 1, {785, 782, 786, 777}},
        {2147483647, {779, 791, 780, 783}},
        {LPARAM(1) << 40, {779, 791, 780, 783}},
    };
    for (const Case& c : cases) {
        Info(WPARAM_DVD_TABPAGE, c.page);
        EXPECT_EQ(StripShown(), c.shown) << c.page;
    }
}

TEST_F(DiscViewTest, TheCdLayoutMovesFifteenControlsLeftOnTheirPanel) {
    ASSERT_NE(Load(3), nullptr);
    std::vector<Box> layout;
    for (UINT id : kCdShifted) layout.push_back(BoxOf(Ctrl(id)));
    Box background = BoxOf(Ctrl(832));
    for (int round = 0; round < 2; ++round) {  // a second type 3 changes nothing
        Info(WPARAM_DVD_MEDIATYPE, 3);
        for (size_t i = 0; i < std::size(kCdShifted); ++i) {
            Box moved = layout[i];
            moved.x -= 14;  // as far as the information panel allows
            EXPECT_EQ(BoxOf(Ctrl(kCdShifted[i])), moved) << kCdShifted[i];
        }
        EXPECT_EQ(BoxOf(Ctrl(832)), (Box{0, background.y, 800, background.h}));
        for (UINT id : {787u, 788u, 789u, 790u}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
        EXPECT_EQ(Text(kMediaLabel), u"CD");
    }
    Info(WPARAM_DVD_MEDIATYPE, 4);
    for (size_t i = 0; i < std::size(kCdShifted); ++i) EXPECT_EQ(BoxOf(Ctrl(kCdShifted[i])), layout[i]);
    EXPECT_EQ(BoxOf(Ctrl(832)), background);
    for (UINT id : {787u, 788u, 789u, 790u}) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    EXPECT_EQ(Text(kMediaLabel), u"MP3");
    // Media texts of the language file and none.
    const std::pair<int, std::u16string> media[] = {{6, u"T6"}, {7, u"T5"}, {8, u"T22"}, {0, u""}, {10, u""}};
    for (const auto& [type, text] : media) {
        Info(WPARAM_DVD_MEDIATYPE, type);
        EXPECT_EQ(Text(kMediaLabel), text) << type;
    }
}

TEST_F(DiscViewTest, PlayStateTextsAndPictures) {
    ASSERT_NE(Load(3), nullptr);
    struct Case {
        DVDPLAYSTATE state;
        std::u16string text;
    } cases[] = {
        {{3, 0, 0, 4}, u"T15X4"}, {{3, 0, 0, 0}, u"T15"}, {{4, 0, 0, 2}, u"T16X2"}, {{0, 0, 0, 0}, u"T12"},
        {{9, 0, 0, 0}, u"T21"},   {{10, 0, 0, 0}, u"T26 T1"}, {{13, 0, 0, 0}, u"T32"},
        {{14, 0, 0, 0}, u"T32"},  // outside the table: the text stays
        {{-1, 0, 0, 0}, u"T32"},
    };
    for (const Case& c : cases) {
        Report(WPARAM_DVD_PLAYSTATE, c.state);
        EXPECT_EQ(Text(kStateLabel), c.text) << c.state.nState;
    }
    // State 8 in mode 3: picture 897 alone; the next state hides it.
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{8, 0, 0, 0});
    EXPECT_EQ(Text(kStateLabel), u"T20");
    EXPECT_TRUE(Visible(Ctrl(897)));
    EXPECT_FALSE(Visible(Ctrl(896)));
    EXPECT_FALSE(Visible(Ctrl(898)));
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{1, 0, 0, 0});
    EXPECT_FALSE(Visible(Ctrl(897)));
}

TEST_F(DiscViewTest, PlayInformationTimesAndTrack) {
    ASSERT_NE(Load(1), nullptr);
    struct Case {
        DVDPLAYINFO info;
        std::u16string time, track;
    } cases[] = {
        {PlayInfo(7, 0, {0, 0, 0}, {0, 1, 2}), u"00:01:02", u"T24 7 "},
        {PlayInfo(3, 12, {1, 0, 0}, {0, 1, 2}), u"00:01:02 01:00:00", u"T24 3/12"},
        {PlayInfo(1, 2, {0, 0, 0}, {0, 60, 0}), u"--:--:--", u"T24 1/2"},
        {PlayInfo(1, 2, {59, 59, 59}, {-1, 0, 0}), u"-1:00:00 59:59:59", u"T24 1/2"},
    };
    for (const Case& c : cases) {
        Report(WPARAM_DVD_PLAYINFO, c.info);
        EXPECT_EQ(Text(kTimeLabel), c.time);
        EXPECT_EQ(Text(kTrackLabel), c.track);
    }
}

// No disc (play state 10): the last disc's rows, track and time go; the
// next disc's are shown anew, even the same information as before.
TEST_F(DiscViewTest, NoDiscClearsTheLastDiscsListTrackAndTime) {
    ASSERT_NE(Load(1), nullptr);
    AudioCd(12, 0);
    ASSERT_EQ(Rows().size(), 6u);
    ASSERT_EQ(Text(kTrackLabel), u"T24 1/12");
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{10, 0, 0, 0});
    EXPECT_TRUE(Rows().empty());
    for (UINT id : {kMediaLabel, kTrackLabel, kTimeLabel}) EXPECT_EQ(Text(id), u"") << id;
    EXPECT_EQ(Text(kStateLabel), u"T26 T0");
    Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, 12, {0, 40, 0}, {0, 0, 5}));
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(Text(kTrackLabel), u"T24 1/12");
    EXPECT_EQ(Text(kTimeLabel), u"00:00:05 00:40:00");
}

// An audio CD's track rows follow the list page: "Track n", kind 2.
TEST_F(DiscViewTest, AudioCdTrackRowsFollowTheListPage) {
    ASSERT_NE(Load(3), nullptr);
    // The count of tracks shows the first page's rows at once; the same count
    // again leaves the list as it is.
    AudioCd(14, 0);
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(Rows()[0], (ListRow{u"Track 1", 2}));
    Notify(WM_COMMAND, kForward, 0);
    Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, 14, {0, 40, 0}, {0, 0, 9}));
    EXPECT_EQ(Rows()[0], (ListRow{u"Track 7", 2}));
    Cmd(kSlider, SLDCMD_SETPOS, 1);
    Notify(WM_COMMAND, kForward, 0);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Track 13", 2}, {u"Track 14", 2}}));
    EXPECT_EQ(Named(Disc(), "RequestListPage").back().args, std::vector<long long>{2});
    int pos = -1;
    Cmd(kSlider, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos));
    EXPECT_EQ(pos, 2);
    // Forward on the last page and back on the first do nothing.
    size_t requests = Named(Disc(), "RequestListPage").size();
    Notify(WM_COMMAND, kForward, 0);
    EXPECT_EQ(Named(Disc(), "RequestListPage").size(), requests);
    Notify(WM_COMMAND, kBack, 0);
    Notify(WM_COMMAND, kBack, 0);
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(Rows()[0], (ListRow{u"Track 1", 2}));
    EXPECT_EQ(Named(Disc(), "RequestListPage").size(), requests + 2);
    Notify(WM_COMMAND, kBack, 0);
    EXPECT_EQ(Named(Disc(), "RequestListPage").size(), requests + 2);

    // A slider release on the page shown: only a key 0 to the host.
    HostComm()->ClearCalls();
    Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {0}}, {"OnKeyUp", {0}}}));
    EXPECT_EQ(Named(Disc(), "RequestListPage").size(), requests + 2);
    // Moved to page 1: its rows, asked for.
    Cmd(kSlider, SLDCMD_SETPOS, 1);
    Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
    EXPECT_EQ(Rows()[0], (ListRow{u"Track 7", 2}));
    EXPECT_EQ(Named(Disc(), "RequestListPage").back().args, std::vector<long long>{1});

    // The slider's range is the tracks' list pages: moved to its end, it
    // shows the last page's rows, for 14 tracks and for 12.
    for (const auto& [tracks, last, first] : {std::tuple{14, 2, u"Track 13"}, {12, 1, u"Track 7"}}) {
        Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, tracks, {0, 40, 0}, {0, 0, 5}));
        int nMin = -1, nMax = -1;
        Cmd(kSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
        EXPECT_EQ(nMin, 0) << tracks;
        EXPECT_EQ(nMax, last) << tracks;
        Cmd(kSlider, SLDCMD_SETPOS, nMax);
        Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
        ASSERT_FALSE(Rows().empty()) << tracks;
        EXPECT_EQ(Rows()[0].text, first) << tracks;
        Notify(WM_COMMAND, kForward, 0);
        ASSERT_FALSE(Rows().empty()) << tracks << " after forward on the last page";
        EXPECT_EQ(Rows()[0].text, first) << tracks;
    }

    // Another medium: the CD's track rows go, and the page builds none.
    Info(WPARAM_DVD_MEDIATYPE, 1);
    Notify(WM_COMMAND, kForward, 0);
    EXPECT_TRUE(Rows().empty());
}

// A DVD's or VCD's list (any medium but an audio CD): the disc player's
// entries of the list page shown, asked for as the medium arrives and as the
// list pages; its count bounds the slider. An audio CD's list stays the page's.
TEST_F(DiscViewTest, ADvdsListShowsTheEntriesTheDiscPlayerGives) {
    auto entry = [](int index, const std::u16string& name) {
        DVDLISTITEM item = {index, 11, 0, {}};
        std::copy(name.begin(), name.end(), item.szName);
        return item;
    };
    auto names = [&] {
        std::vector<std::u16string> texts;
        for (const ListRow& row : Rows()) texts.push_back(row.text);
        return texts;
    };
    auto requested = [&] {
        std::vector<ParserCall> calls = Named(Disc(), "RequestListPage");
        return calls.empty() ? -1LL : calls.back().args.at(0);
    };
    ASSERT_NE(Load(1), nullptr);
    for (const auto& [mode, media] : {std::pair{1u, 1}, {2u, 2}, {3u, 1}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " media " + std::to_string(media));
        ASSERT_TRUE(m_container->SwitchSubPage(mode));
        const size_t asked = Named(Disc(), "RequestListPage").size();
        Info(WPARAM_DVD_MEDIATYPE, media);
        Info(WPARAM_DVD_MEDIATYPE, media);  // heard again: asked once
        ASSERT_EQ(Named(Disc(), "RequestListPage").size(), asked + 1);
        EXPECT_EQ(requested(), 0);
        Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{20, 0, 0});
        for (int i = 0; i < 6; ++i) Report(WPARAM_DVD_LISTITEM, entry(i, u"Chapter " + std::u16string(1, char16_t(u'1' + i))));
        Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, 20, {2, 0, 0}, {0, 0, 1}));
        EXPECT_EQ(Text(kTrackLabel), media == 1 ? u"T43 1/20" : u"T24 1/20");  // a DVD's chapter, a VCD's track
        EXPECT_EQ(names(), (std::vector<std::u16string>{u"Chapter 1", u"Chapter 2", u"Chapter 3", u"Chapter 4",
                                                         u"Chapter 5", u"Chapter 6"}));
        for (UINT id = 883; id <= 888; ++id) EXPECT_FALSE(Visible(Ctrl(id))) << id;
        // The slider pages through the count's four pages and no further.
        int nMin = -1, nMax = -1;
        Cmd(kSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
        EXPECT_EQ(nMax, 3);
        Notify(WM_COMMAND, kForward, 0);
        EXPECT_EQ(requested(), 1);
        Report(WPARAM_DVD_LISTITEM, entry(6, u"Chapter 7"));
        EXPECT_EQ(names(), std::vector<std::u16string>{u"Chapter 7"});
        Cmd(kSlider, SLDCMD_SETPOS, 3);
        Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
        EXPECT_EQ(requested(), 3);
        // A shorter list: the page past its end goes to its last.
        Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{8, 0, 0});
        EXPECT_EQ(requested(), 1);
        // An audio CD: its tracks, whatever entries the disc player lists.
        Info(WPARAM_DVD_MEDIATYPE, 3);
        Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, 8, {0, 40, 0}, {0, 0, 5}));
        Report(WPARAM_DVD_LISTITEM, entry(6, u"Chapter 7"));
        Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{20, 0, 0});
        EXPECT_EQ(names(), (std::vector<std::u16string>{u"Track 7", u"Track 8"}));
        Cmd(kSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
        EXPECT_EQ(nMax, 1);
        // The DVD again: the CD's rows go until the disc player's come.
        Info(WPARAM_DVD_MEDIATYPE, media);
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(requested(), 1);
    }
}

// The row of what plays is marked (lit as a touched row) while the list shows
// its page, and no row else: a DVD's or VCD's entry as the disc player marks
// it (an entry listed as played, code 21 after a skip), an audio CD's track
// by the play information's number. Another entry played on another page
// turns the list to it; a page the user turned to stays until then. The
// caption names a DVD's chapter.
TEST_F(DiscViewTest, TheRowPlayedIsMarkedOnItsListPage) {
    auto entry = [](int index, bool played) {
        DVDLISTITEM item = {index, 11, played ? 1 : 0, {}};
        item.szName[0] = u'C';
        return item;
    };
    auto mark = [&] {
        int row = -2;
        Cmd(kList, LSTCMD_GETMARK, reinterpret_cast<WPARAM>(&row));
        return row;
    };
    ASSERT_NE(Load(1), nullptr);
    // A disc of chapters: the disc player's rows and its reports.
    struct Step {
        const char* what;
        std::function<void()> act;
        int mark;
    };
    Info(WPARAM_DVD_MEDIATYPE, 1);
    Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{20, 0, 0});
    const Step chapters[] = {
        {"page 0, entry 0 played", [&] { for (int i = 0; i < 6; ++i) Report(WPARAM_DVD_LISTITEM, entry(i, i == 0)); }, 0},
        {"next: code 21 for entry 1", [&] { Info(WPARAM_DVD_HIGHLIGHT, 1); }, 1},
        {"entry 7 played, on page 1: its page asked for, the rows still page 0's",
         [&] {
             Info(WPARAM_DVD_HIGHLIGHT, 7);
             EXPECT_EQ(Named(Disc(), "RequestListPage").back().args, std::vector<long long>{1});
         },
         -1},
        {"page 1 listed", [&] { for (int i = 6; i < 12; ++i) Report(WPARAM_DVD_LISTITEM, entry(i, i == 7)); }, 1},
        {"page 0 listed again", [&] { for (int i = 0; i < 6; ++i) Report(WPARAM_DVD_LISTITEM, entry(i, false)); }, -1},
        {"entry 5 played: page 0 asked for again", [&] {
             Info(WPARAM_DVD_HIGHLIGHT, 5);
             EXPECT_EQ(Named(Disc(), "RequestListPage").back().args, std::vector<long long>{0});
         }, 5},
        {"an index out of range", [&] { Info(WPARAM_DVD_HIGHLIGHT, -1); }, -1},
    };
    for (const Step& step : chapters) {
        step.act();
        EXPECT_EQ(mark(), step.mark) << step.what;
    }
    Report(WPARAM_DVD_PLAYINFO, PlayInfo(2, 20, {0, 6, 0}, {0, 0, 1}));
    EXPECT_EQ(Text(kTrackLabel), u"T43 2/20");

    // An audio CD of 14 tracks: the page's own rows, the track played by number.
    AudioCd(14, 0);
    const Step tracks[] = {
        {"track 1", [&] { Report(WPARAM_DVD_PLAYINFO, PlayInfo(1, 14, {0, 4, 0}, {0, 0, 2})); }, 0},
        {"next: track 2", [&] { Report(WPARAM_DVD_PLAYINFO, PlayInfo(2, 14, {0, 4, 0}, {0, 0, 1})); }, 1},
        {"track 9, on page 1: the list turns to it", [&] { Report(WPARAM_DVD_PLAYINFO, PlayInfo(9, 14, {0, 4, 0}, {0, 0, 1})); }, 2},
        {"back to page 0", [&] { Notify(WM_COMMAND, kBack, 0); }, -1},
        {"track 9 still: the page turned to stays", [&] { Report(WPARAM_DVD_PLAYINFO, PlayInfo(9, 14, {0, 4, 0}, {0, 0, 2})); }, -1},
        {"previous to track 6", [&] { Report(WPARAM_DVD_PLAYINFO, PlayInfo(6, 14, {0, 4, 0}, {0, 0, 1})); }, 5},
        {"a DVD's code 21 is no CD track", [&] { Info(WPARAM_DVD_HIGHLIGHT, 2); }, 5},
        {"no disc", [&] { Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{10, 0, 0, 0}); }, -1},
    };
    for (const Step& step : tracks) {
        step.act();
        EXPECT_EQ(mark(), step.mark) << step.what;
    }
    AudioCd(14, 0);
    EXPECT_EQ(Text(kTrackLabel), u"T24 1/14");
}

// Another category lists from its top: the slider and the page follow the
// list page the disc player shows, so the slider moved to the page shown
// before asks for it again; a page outside the slider's range moves nothing.
TEST_F(DiscViewTest, TheSliderFollowsTheListPageTheDiscPlayerShows) {
    auto position = [&] {
        int pos = -1;
        Cmd(kSlider, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos));
        return pos;
    };
    ASSERT_NE(Load(1), nullptr);
    Info(WPARAM_DVD_MEDIATYPE, 4);
    Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{22, 0, 0});
    Cmd(kSlider, SLDCMD_SETPOS, 2);
    Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
    ASSERT_EQ(Named(Disc(), "RequestListPage").back().args.at(0), 2);

    Report(WPARAM_DVD_LISTCOUNT, DVDLISTCOUNT{20, 0, 0});
    Info(WPARAM_DVD_LISTPAGE, 0);
    EXPECT_EQ(position(), 0);
    const size_t asked = Named(Disc(), "RequestListPage").size();
    Cmd(kSlider, SLDCMD_SETPOS, 2);
    Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0);
    ASSERT_EQ(Named(Disc(), "RequestListPage").size(), asked + 1);
    EXPECT_EQ(Named(Disc(), "RequestListPage").back().args.at(0), 2);

    Info(WPARAM_DVD_LISTPAGE, 6 * 9);
    Info(WPARAM_DVD_LISTPAGE, -6);
    EXPECT_EQ(position(), 2);
}

TEST_F(DiscViewTest, ARowClickSendsAHostKeyThenBothRowCommands) {
    ASSERT_NE(Load(3), nullptr);
    AudioCd(8, 1);
    Notify(WM_COMMAND, kBack, 0);
    Cmd(kList, LSTCMD_SETSEL, 3);
    HostComm()->ClearCalls();
    Notify(WM_LISTITEMCLICK, kList, 3);
    std::vector<ParserCall> keys = Named(HostComm(), "OnKeyUp"), sends = Named(Disc(), "SendData");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].args, (std::vector<long long>{DVDCMD_ROWCLICK1, 3, 0}));
    EXPECT_EQ(sends[1].args, (std::vector<long long>{DVDCMD_ROWCLICK2, 3, 0}));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_LT(keys[0].order, sends[0].order);
}

TEST_F(DiscViewTest, KeysGoToTheAudioParserTheHostOrTheDisc) {
    ASSERT_NE(Load(1), nullptr);
    HostComm()->ClearCalls();
    EXPECT_EQ(Notify(WM_BTNSTATE, 817, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, 817, BTNSTATE_HELD), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, 817, BTNSTATE_RELEASED), 0);
    EXPECT_EQ(Named(Audio(), "OnKeyDown").size(), 1u);
    EXPECT_EQ(Named(Audio(), "OnKeyHold").size(), 1u);
    EXPECT_EQ(Named(Audio(), "OnKeyUp").size(), 1u);
    for (UINT id : {816u, 818u, 819u}) Notify(WM_BTNSTATE, id, BTNSTATE_PRESSED);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {68}}, {"OnKeyDown", {67}}, {"OnKeyDown", {88}}}));
    EXPECT_EQ(Notify(WM_BTNSTATE, 769, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, 785, BTNSTATE_RELEASED), 0);
    EXPECT_EQ(Named(Disc(), "OnKeyDown").at(0).args, std::vector<long long>{1});
    EXPECT_EQ(Named(Disc(), "OnKeyUp").at(0).args, std::vector<long long>{17});
    // A control without a key: ignored.
    EXPECT_EQ(Notify(WM_BTNSTATE, kStripNext, BTNSTATE_PRESSED), 1);
}

TEST_F(DiscViewTest, TheVideoLockShowsTheWarningsAndItem13EmptiesTheList) {
    ASSERT_NE(Load(1), nullptr);
    Comm(WPARAM_COMM_VIDEOLOCK, 1);
    EXPECT_TRUE(Visible(Ctrl(kLock)));
    EXPECT_TRUE(Visible(Ctrl(kLockText)));
    EXPECT_TRUE(Visible(Ctrl(kLockGround)));
    EXPECT_EQ(Text(kLock), u"T27");
    EXPECT_FALSE(Visible(Ctrl(kLogo)));
    Comm(WPARAM_COMM_VIDEOLOCK, 0);
    for (UINT id : {kLock, kLockText, kLockGround, kLogo}) EXPECT_FALSE(Visible(Ctrl(id))) << id;

    CKVTListItem item(0, 0, u"row");
    Cmd(kList, LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    for (UINT id = 883; id <= 888; ++id) Ctrl(id)->ShowWindow(SW_HIDE);
    Comm(13, 0);
    EXPECT_EQ(Rows().size(), 1u);
    Comm(13, 1);
    EXPECT_TRUE(Rows().empty());
    for (UINT id = 883; id <= 888; ++id) EXPECT_TRUE(Visible(Ctrl(id))) << id;
}

// While video is locked the notices stand whole on a ground of their own,
// between the status bar's strip and its shortcut row, over the list and its
// page keys: a row's text no longer shows through, and shows again after.
TEST_F(DiscViewTest, TheVideoLockNoticeCoversTheListOnAGroundOfItsOwn) {
    ASSERT_NE(Load(1), nullptr);
    auto inside = [](const Box& in, const Box& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    };
    const Box ground = BoxOf(Ctrl(kLockGround));
    EXPECT_TRUE(inside(ground, Box{0, 65, 800, 414 - 65})) << ground;
    for (UINT id : {kLock, kLockText, kList, kSlider, kBack, kForward})
        EXPECT_TRUE(inside(BoxOf(Ctrl(id)), ground)) << id << " " << BoxOf(Ctrl(id));

    CKVTListItem item(0, 0, u"WWWWWWWWWWWWWWWWWWWW");
    Cmd(kList, LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    const RECT row = {362, 118, 728, 156};
    const COLORREF rowInk = RGB(0xE5, 0xE5, 0xE5);
    Comm(WPARAM_COMM_VIDEOLOCK, 1);
    CKVTScreen locked(m_kit.Host());
    EXPECT_FALSE(locked.InkIn(row.left, row.top, row.right - row.left, row.bottom - row.top, rowInk));
    Comm(WPARAM_COMM_VIDEOLOCK, 0);
    CKVTScreen unlocked(m_kit.Host());
    EXPECT_TRUE(unlocked.InkIn(row.left, row.top, row.right - row.left, row.bottom - row.top, rowInk));
}

// Both deliveries of one report, the sub page's own registration and the
// container's forwarding, give the same page.
TEST_F(DiscViewTest, AReportDeliveredTwiceShowsTheSame) {
    ASSERT_NE(Load(1), nullptr);
    Info(WPARAM_DVD_MEDIATYPE, 3);
    DVDPLAYINFO info = PlayInfo(2, 9, {0, 3, 0}, {0, 1, 0});
    Disc()->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_PLAYINFO, reinterpret_cast<LPARAM>(&info));
    Report(WPARAM_DVD_PLAYINFO, info);
    DVDPLAYSTATE state{3, 1, 1, 2};
    Disc()->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_PLAYSTATE, reinterpret_cast<LPARAM>(&state));
    Report(WPARAM_DVD_PLAYSTATE, state);
    EXPECT_EQ(Text(kTrackLabel), u"T24 2/9");
    EXPECT_EQ(Text(kStateLabel), u"T15X2");
    Info(WPARAM_DVD_MEDIATYPE, 3);
    EXPECT_EQ(BoxOf(Ctrl(833)).x, 189 - 14);
}

// The repeat and random icons on screen follow the play state, also back to
// what they showed before and after a state that left them as they were.
TEST_F(DiscViewTest, ThePlayModeIconsFollowThePlayState) {
    ASSERT_NE(Load(2), nullptr);
    auto icons = [&] {
        CKVTScreen screen(m_kit.Host());
        std::vector<COLORREF> pixels;
        for (const Box& box : {BoxOf(Ctrl(856)), BoxOf(Ctrl(857))})
            for (LONG y = box.y; y < box.y + box.h; ++y)
                for (LONG x = box.x; x < box.x + box.w; ++x) pixels.push_back(screen.At(x, y));
        return pixels;
    };
    std::map<std::pair<int, int>, std::vector<COLORREF>> seen;  // by repeat and random
    const DVDPLAYSTATE states[] = {{1, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {2, 3, 0, 0},
                                   {2, 3, 1, 0}, {1, 1, 0, 0}, {2, 9, 1, 0}, {2, 9, 0, 0}};
    for (const DVDPLAYSTATE& state : states) {
        Report(WPARAM_DVD_PLAYSTATE, state);
        const std::pair<int, int> shown{state.nRepeat, state.nRandom};
        const std::vector<COLORREF> now = icons();
        if (seen.count(shown)) {
            EXPECT_EQ(now, seen[shown]) << state.nRepeat << " " << state.nRandom;
            continue;
        }
        for (const auto& [other, pixels] : seen) EXPECT_NE(now, pixels) << state.nRepeat << " " << state.nRandom;
        seen[shown] = now;
    }
}

// The host shows the DVD page: its panels, and the play state's text.
TEST_F(DiscViewTest, TheHostShowsTheDvdPage) {
    ASSERT_NE(Load(1), nullptr);
    CKVTScreen before(m_kit.Host());
    EXPECT_TRUE(before.InkIn(340, 300, 3, 3, RGB(0x14, 0x1C, 0x28)));  // the information panel
    EXPECT_FALSE(before.InkIn(192, 248, 160, 30, RGB(0xE5, 0xE5, 0xE5)));
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{1, 0, 0, 0});
    CKVTScreen shown(m_kit.Host());
    EXPECT_TRUE(shown.InkIn(192, 248, 160, 30, RGB(0xE5, 0xE5, 0xE5)));  // "T13"
}

// On the recording controls: what a report heard again (each reaches the
// sub page twice) would show anew is left as it is, and a change is seen.
class DiscCallsTest : public DiscViewTest {
protected:
    DiscCallsTest() : DiscViewTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    // How many calls the control got that start so ("LoadImage").
    size_t Count(UINT id, const std::string& call) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? std::count_if(record->calls.begin(), record->calls.end(),
                                      [&](const std::string& c) { return c.rfind(call, 0) == 0; })
                      : 0;
    }
};

TEST_F(DiscCallsTest, TheStripIsLaidOutAgainOnlyForAnotherPage) {
    ASSERT_NE(Load(2), nullptr);
    Info(WPARAM_DVD_TABPAGE, 2);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{779, 791, 780, 783}));
    const size_t moves = Count(783, "MoveWindow");
    Info(WPARAM_DVD_TABPAGE, 2);
    EXPECT_EQ(Count(783, "MoveWindow"), moves);
    // Paged meanwhile: the parser's page 2 again is laid out again.
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{785, 782, 786, 777}));
    Info(WPARAM_DVD_TABPAGE, 2);
    EXPECT_EQ(StripShown(), (std::vector<UINT>{779, 791, 780, 783}));
    EXPECT_TRUE(Visible(Ctrl(kStripBack)));
    EXPECT_FALSE(Visible(Ctrl(kStripNext)));
}

TEST_F(DiscCallsTest, PlayInformationIsShownAgainOnlyWhenItOrTheCaptionChanges) {
    ASSERT_NE(Load(1), nullptr);
    DVDPLAYINFO info = PlayInfo(3, 12, {1, 0, 0}, {0, 1, 2});
    Report(WPARAM_DVD_PLAYINFO, info);
    const size_t sets = Count(kTimeLabel, "SetWindowText") + Count(kTrackLabel, "SetWindowText");
    Report(WPARAM_DVD_PLAYINFO, info);
    EXPECT_EQ(Count(kTimeLabel, "SetWindowText") + Count(kTrackLabel, "SetWindowText"), sets);
    info.tmElapsed.nSecond = 3;
    Report(WPARAM_DVD_PLAYINFO, info);
    EXPECT_EQ(Text(kTimeLabel), u"00:01:03 01:00:00");
    EXPECT_EQ(Text(kTrackLabel), u"T24 3/12");
    // The language file rewritten: the same information shows the new caption.
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"DVD.lng", u"24=Track\r\n"));
    Report(WPARAM_DVD_PLAYINFO, info);
    EXPECT_EQ(Text(kTrackLabel), u"Track 3/12");
}

class DiscViewInCodeTest : public DiscTest {};

// Without a layout the page makes the 51 controls of its table.
TEST_F(DiscViewInCodeTest, WithoutALayoutThePageMakesItsControls) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DiscView.KSkin"}));
    ASSERT_NE(Load(2), nullptr);
    const UINT ids[] = {907, 908, 909, 910, 911, 912, 832, 913, 889, 900, 901, 819, 855, 851, 852, 853, 854,
                        773, 774, 769, 775, 771, 772, 816, 785, 781, 782, 786, 777, 778, 779, 791, 780, 818,
                        784, 783, 881, 882, 846, 834, 835, 833, 842, 843, 836, 837, 838, 839, 840, 841, 866};
    ASSERT_EQ(std::size(ids), 51u);
    for (UINT id : ids) EXPECT_NE(Ctrl(id), nullptr) << id;
    EXPECT_EQ(Ctrl(847), nullptr);
    bool comm = false;
    EXPECT_EQ(Sub()->GetPageCtrlKeyID(819, comm), 88u);
    EXPECT_TRUE(comm);
    EXPECT_EQ(BoxOf(Ctrl(819)), (Box{301, 81, 480, 336}));
    EXPECT_EQ(Sub()->GetPageCtrlKeyID(785, comm), 17u);
    EXPECT_FALSE(comm);
    EXPECT_FALSE(Visible(Ctrl(900)));
    EXPECT_EQ(Text(900), u"T27");
    EXPECT_EQ(Text(782), u"JPEG");
    // As made, before the strip lays it out.
    Sub()->CreateCtrls();
    EXPECT_EQ(BoxOf(Ctrl(785)), (Box{170, 65, 0, 0}));
    // The CD layout finds no layout rectangles: only the categories hide.
    Info(WPARAM_DVD_MEDIATYPE, 3);
    EXPECT_EQ(BoxOf(Ctrl(833)), (Box{192, 248, 160, 30}));
}

// The keys a person can use with what the player holds, in each mode (the
// MP3 page in 4-6): a key that would do nothing is disabled and greyed (its
// face without light ink), the touch area over the video there only with a
// picture. Before the player reports anything, nothing is held back.
TEST_F(DiscViewTest, OnlyTheKeysThatDoSomethingWithWhatThePlayerHoldsAreOffered) {
    const UINT kKeys[] = {769, 771, 772, 773, 774, 775, 777, 778, 779, 780, 782, 783, 785, 786, 791};
    const std::vector<UINT> kEvery(std::begin(kKeys), std::end(kKeys));
    const std::vector<UINT> kPlayKeys = {769, 771, 772, 773, 774, 775, 783};
    // A DVD's picture keys: all but the slide show, which only pictures have.
    const std::vector<UINT> kDvdKeys = {769, 771, 772, 773, 774, 775, 777, 778, 779, 780, 783, 785, 786, 791};
    const struct {
        const char* what;
        UINT mode;
        int media, state;  // -1: not reported
        std::vector<UINT> offered;
        bool videoArea;
        bool locked = false;  // the driving video lock on
    } cases[] = {
        {"nothing reported yet", 1, -1, -1, kEvery, true},
        {"a DVD playing", 1, 1, 1, kDvdKeys, true},
        {"a DVD playing under the video lock: nothing that shows video", 1, 1, 1, kPlayKeys, false, true},
        {"a picture CD: its slide show too", 1, 7, 1, kEvery, true},
        {"an audio CD playing: no picture", 1, 3, 1, kPlayKeys, false},
        {"an audio CD stopped", 3, 3, 0, {769, 772, 773, 774, 775, 783}, false},
        {"a DVD out of the drive: play and eject take it back", 1, 1, 6, {769, 771}, false},
        {"no disc", 1, 1, 10, {}, false},
        {"a VCD from the card: no eject", 2, 2, 2, {769, 772, 773, 774, 775, 777, 778, 779, 780, 783, 785, 786, 791},
         true},
        {"music files in the drive", 4, 4, 1, kPlayKeys, false},
        {"music files on the stick: no eject", 6, 4, 1, {769, 772, 773, 774, 775, 783}, false},
        {"no card", 5, 4, 10, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!m_container) ASSERT_NE(Load(c.mode), nullptr);
        else ASSERT_TRUE(m_container->SwitchSubPage(c.mode));
        if (c.media >= 0) Info(WPARAM_DVD_MEDIATYPE, c.media);
        if (c.state >= 0) Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{c.state, 0, 0, 0});
        m_container->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, c.locked);
        // The DVD page's list and its page keys, where the video lies, while
        // a medium is in and no lock hides them; the MP3 page's slider only
        // shows the list page, its keys page the list while a medium is in.
        const bool bMedium = c.state != 6 && c.state != 10, bList = bMedium && !c.locked;
        for (UINT id : {847u, 848u, 849u, 850u})
            EXPECT_EQ(Enabled(Ctrl(id)), c.mode <= 3 ? bList : id != 848 && (id == 847 || bMedium)) << id;
        CKVTScreen screen(m_kit.Host());
        ASSERT_TRUE(screen.Read());
        for (UINT id : kKeys) {
            IKVTCtrlBase* key = Ctrl(id);
            if (!key) continue;  // not on the MP3 page
            const bool offered = std::count(c.offered.begin(), c.offered.end(), id) > 0;
            EXPECT_EQ(Enabled(key), offered) << id;
            if (!Visible(key)) continue;  // on another page of the strip
            const Box box = BoxOf(key);
            EXPECT_EQ(screen.LightIn(box.x, box.y, box.w, box.h), offered) << id;
        }
        if (c.mode <= 3) {
            EXPECT_EQ(Visible(Ctrl(819)), c.videoArea);
        }
    }
}

// The category keys offer the categories the medium has (a DVD none) and
// light the one shown; while video is locked the list they choose is
// hidden, and none is offered.
TEST_F(DiscViewTest, TheCategoriesOfferWhatTheMediumHasAndLightTheOneShown) {
    ASSERT_NE(Load(2), nullptr);
    const UINT kFolders = 787, kMusic = 788, kVideo = 789, kPictures = 790;
    auto shown = [&](std::vector<UINT> ids) {
        CKVTScreen screen(m_kit.Host());
        EXPECT_TRUE(screen.Read());
        std::vector<UINT> lit, offered;
        for (UINT id : ids) {
            const Box box = BoxOf(Ctrl(id));
            if (GetBValue(screen.At(box.x + 8, box.y + 8)) > 0x80) lit.push_back(id);
            if (Enabled(Ctrl(id)) && screen.LightIn(box.x, box.y, box.w, box.h)) offered.push_back(id);
        }
        return std::pair{offered, lit};
    };
    const std::vector<UINT> kAll = {kFolders, kMusic, kVideo, kPictures};
    Info(WPARAM_DVD_MEDIATYPE, 4);
    EXPECT_EQ(shown(kAll).first, kAll);  // nothing said yet: every one
    const struct {
        const char* what;
        DVDLISTSTATE state;
        bool locked;
        std::vector<UINT> offered, lit;
    } cases[] = {
        {"music files in folders", {1, 1, 0, 0, 3}, false, {kFolders, kMusic}, {kFolders}},
        {"their music chosen", {1, 1, 0, 0, 0}, false, {kFolders, kMusic}, {kMusic}},
        {"a DVD: no category", {0, 0, 0, 0, 3}, false, {}, {}},
        {"every category, video locked", {1, 1, 1, 1, 1}, true, {}, {kVideo}},
        {"every category, unlocked", {1, 1, 1, 1, 1}, false, kAll, {kVideo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Comm(WPARAM_COMM_VIDEOLOCK, c.locked);
        Report(WPARAM_DVD_LISTSTATE, c.state);
        m_kit.Advance(100);
        const auto [offered, lit] = shown(kAll);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(lit, c.lit);
    }
}

// The player's on-screen note of a picture choice shows under the medium,
// and goes with the disc.
TEST_F(DiscViewTest, ThePlayersNoteShowsUnderTheMediumUntilTheDiscGoes) {
    ASSERT_NE(Load(1), nullptr);
    Info(WPARAM_DVD_MEDIATYPE, 1);
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{1, 0, 0, 0});
    EXPECT_EQ(Text(842), u"");
    Info(WPARAM_DVD_NOTE, reinterpret_cast<LPARAM>(u"Subtitle 1/2"));
    EXPECT_EQ(Text(842), u"Subtitle 1/2");
    EXPECT_TRUE(Visible(Ctrl(842)));
    const Box note = BoxOf(Ctrl(842)), medium = BoxOf(Ctrl(kMediaLabel));
    EXPECT_GE(note.y, medium.y + medium.h);  // under the medium, on the information panel
    EXPECT_LE(note.x + note.w, 345);
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{10, 0, 0, 0});
    EXPECT_EQ(Text(842), u"");
}

TEST_F(DiscViewTest, BadInputIsIgnored) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT code : {2u, 4u, 32u, 19u, 14u, 16u}) EXPECT_EQ(Info(code, 0), 1) << code;
    EXPECT_EQ(Info(999, 5), 1);
    EXPECT_EQ(m_container->WindowProc(WM_KVTCOMMINFO, 999, 0), 1);
    int flag = 7;
    Info(WPARAM_DVD_FLAG32, reinterpret_cast<LPARAM>(&flag));
    Report(WPARAM_DVD_PLAYINFO, PlayInfo(-5, -2147483647 - 1, {2147483647, 0, 0}, {-2147483647 - 1, 0, 0}));
    EXPECT_EQ(Text(kTimeLabel), u"-2147483648:00:00 --:--:--");
}

class DiscViewWithoutDiscTest : public DiscViewTest {};

TEST_F(DiscViewWithoutDiscTest, WithoutTheDiscParserTheListAndStripStay) {
    ASSERT_NE(Load(2, false, false), nullptr);
    // No registration to find the page by: the shown one answers through
    // the container, and nothing fails.
    EXPECT_EQ(Notify(WM_COMMAND, kStripNext, 0), 1);
    EXPECT_EQ(Notify(WM_COMMAND, kForward, 0), 1);
    EXPECT_EQ(Notify(WM_COMMAND, kBack, 0), 1);
    EXPECT_EQ(Notify(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kSlider), 0), 1);
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kList, 0), 1);
    EXPECT_EQ(Notify(WM_BTNSTATE, 769, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Notify(WM_BTNSTATE, 817, BTNSTATE_PRESSED), 0);
    Info(WPARAM_DVD_MEDIATYPE, 3);
    Info(WPARAM_DVD_TABPAGE, 1);
}

}  // namespace
