// The disc plug-in's MP3 page in the host, with the disc and audio parsers'
// doubles: the strip of function buttons, the list of entries with the one
// played, the list page slider, categories, play state and information with
// the progress slider and seeking, texts, keys, and bad input.
#include <algorithm>

#include "DiscTestKit.h"

namespace {

const UINT kStateLabel = 833, kTrackLabel = 834, kTimeLabel = 835, kList = 847, kSlider = 848;
const UINT kStripBack = 881, kStripNext = 882, kTotal = 903, kProgress = 904, kElapsed = 905, kCategory = 906;
const UINT kStripIds[] = {816, 773, 769, 774, 791, 779, 778, 775, 772, 771, 781, 783};

DVDLISTITEM Entry(int index, int fileType, int selected, const std::u16string& name) {
    DVDLISTITEM item = {index, fileType, selected, {}};
    std::copy_n(name.begin(), std::min(name.size(), std::size(item.szName)), item.szName);
    return item;
}

class Mp3PageTest : public DiscTest {
protected:
    void SetUp() override {
        DiscTest::SetUp();
        InstallPageFiles();
    }
    // The MP3 page of mode 4, made after the host told whether the unit has
    // the virtual disc.
    CKVTPage* LoadWithVirtualDisc(bool virtualDisc, UINT mode = 4) {
        if (!Load(mode)) return nullptr;
        FUNCENABLEINFO info = {};
        info.byFunc[0] = 0;
        reinterpret_cast<BYTE*>(&info)[1] = virtualDisc ? 1 : 0;
        Comm(WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&info));
        m_container->SwitchSubPage(mode);
        return Sub();
    }
    // The strip buttons shown, left to right, each with its x.
    std::vector<std::pair<LONG, UINT>> StripShown() {
        std::vector<std::pair<LONG, UINT>> shown;
        for (UINT id : kStripIds)
            if (Visible(Ctrl(id))) shown.emplace_back(BoxOf(Ctrl(id)).x, id);
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    std::vector<UINT> StripIds() {
        std::vector<UINT> ids;
        for (const auto& s : StripShown()) ids.push_back(s.second);
        return ids;
    }
    int Pos(UINT slider) {
        int pos = -1;
        Cmd(slider, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos));
        return pos;
    }
    std::vector<int> Range(UINT slider) {
        int lo = -1, hi = -1;
        Cmd(slider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        return {lo, hi};
    }
    int Mark() {
        int mark = -2;
        Cmd(kList, LSTCMD_GETMARK, reinterpret_cast<WPARAM>(&mark));
        return mark;
    }
    int Sel() {
        int sel = -2;
        Cmd(kList, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&sel));
        return sel;
    }
    void PlayInfo(const DVDPLAYINFO& info) { Report(WPARAM_DVD_PLAYINFO, info); }
};

TEST_F(Mp3PageTest, TheStripHoldsTwelveButtonsSixAPage) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    const LONG w = BoxOf(Ctrl(769)).w;
    EXPECT_EQ(StripIds(), (std::vector<UINT>{816, 773, 769, 774, 791, 779}));
    std::vector<std::pair<LONG, UINT>> shown = StripShown();
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].first, 169 + w * static_cast<LONG>(i));
    EXPECT_EQ(BoxOf(Ctrl(816)).y, 65);
    EXPECT_FALSE(Visible(Ctrl(kStripBack)));
    EXPECT_TRUE(Visible(Ctrl(kStripNext)));
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(StripIds(), (std::vector<UINT>{778, 775, 772, 771, 781, 783}));
    EXPECT_TRUE(Visible(Ctrl(kStripBack)));
    EXPECT_FALSE(Visible(Ctrl(kStripNext)));
    // Next on the last page lays nothing out.
    Ctrl(783)->MoveWindow(0, 300, 10, 10);
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(BoxOf(Ctrl(783)), (Box{0, 300, 10, 10}));
    Notify(WM_COMMAND, kStripBack, 0);
    EXPECT_EQ(StripIds(), (std::vector<UINT>{816, 773, 769, 774, 791, 779}));
}

TEST_F(Mp3PageTest, WithoutTheVirtualDiscTheStripShows779Twice) {
    ASSERT_NE(LoadWithVirtualDisc(false), nullptr);
    EXPECT_EQ(StripIds(), (std::vector<UINT>{816, 773, 769, 774, 791, 779}));
    Notify(WM_COMMAND, kStripNext, 0);
    EXPECT_EQ(StripIds(), (std::vector<UINT>{778, 779, 775, 772, 771, 783}));
    EXPECT_FALSE(Visible(Ctrl(781)));
    // A new page starts on strip page 0.
    m_container->SwitchSubPage(5);
    EXPECT_EQ(StripIds(), (std::vector<UINT>{816, 773, 769, 774, 791, 779}));
}

// Entry n is row n mod 6; row 0 empties the list first; the entry played is
// marked with kind 5; the others keep the kind of their file type.
TEST_F(Mp3PageTest, ListEntriesFillTheirRows) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    Report(WPARAM_DVD_LISTITEM, Entry(0, 16, 0, u"old"));
    Report(WPARAM_DVD_LISTITEM, Entry(12, 16, 0, u"Music"));
    Report(WPARAM_DVD_LISTITEM, Entry(13, 1, 0, u"a.mp3"));
    Report(WPARAM_DVD_LISTITEM, Entry(14, 9, 1, u"b.mpg"));
    Report(WPARAM_DVD_LISTITEM, Entry(15, 4, 0, u"c.xyz"));  // no kind
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Music", 1}, {u"a.mp3", 2}, {u"b.mpg", 5}, {u"c.xyz", 0}}));
    EXPECT_EQ(Mark(), 2);
    for (UINT id = 883; id <= 886; ++id) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_TRUE(Visible(Ctrl(887)));
    // The same entry again: the same rows (a report may come twice).
    Report(WPARAM_DVD_LISTITEM, Entry(14, 9, 1, u"b.mpg"));
    EXPECT_EQ(Rows().size(), 4u);
    // Row 2 refilled unplayed: no mark.
    Report(WPARAM_DVD_LISTITEM, Entry(14, 7, 0, u"b.wma"));
    EXPECT_EQ(Rows()[2], (ListRow{u"b.wma", 2}));
    EXPECT_EQ(Mark(), -1);
    // An empty name adds no row.
    Report(WPARAM_DVD_LISTITEM, Entry(16, 1, 0, u""));
    EXPECT_EQ(Rows().size(), 4u);
    // The playing row by index: kinds back, the new one marked.
    Report(WPARAM_DVD_LISTITEM, Entry(14, 1, 1, u"b.mp3"));
    Info(WPARAM_DVD_HIGHLIGHT, 13);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Music", 1}, {u"a.mp3", 5}, {u"b.mp3", 2}, {u"c.xyz", 0}}));
    EXPECT_EQ(Mark(), 1);
}

TEST_F(Mp3PageTest, ListPagesAndTheEntryPlayed) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    DVDLISTCOUNT count = {7, 0, 0};
    Report(WPARAM_DVD_LISTCOUNT, count);
    EXPECT_EQ(Range(kSlider), (std::vector<int>{0, 1}));
    count.nCount = 0;
    Report(WPARAM_DVD_LISTCOUNT, count);
    EXPECT_EQ(Range(kSlider), (std::vector<int>{0, 0}));
    count.nCount = 13;
    Report(WPARAM_DVD_LISTCOUNT, count);
    EXPECT_EQ(Range(kSlider), (std::vector<int>{0, 2}));
    // Code 20: the page of an entry, when the slider has it.
    Info(WPARAM_DVD_LISTPAGE, 12);
    EXPECT_EQ(Pos(kSlider), 2);
    Info(WPARAM_DVD_LISTPAGE, 18);
    EXPECT_EQ(Pos(kSlider), 2);
    Info(WPARAM_DVD_LISTPAGE, -1);
    EXPECT_EQ(Pos(kSlider), 2);
    for (int i = 12; i < 16; ++i) Report(WPARAM_DVD_LISTITEM, Entry(i, 1, 0, u"x"));
    // Code 17: the focus moves within the page shown, else stays.
    Info(WPARAM_DVD_PLAYINDEX, 15);
    EXPECT_EQ(Sel(), 3);
    Info(WPARAM_DVD_PLAYINDEX, 4);
    EXPECT_EQ(Sel(), 3);
    Info(WPARAM_DVD_PLAYINDEX, 13);
    EXPECT_EQ(Sel(), 1);
}

// Code 21 marks the row of the entry played only while the rows shown are
// its list page's: played on another page, no row carries the mark and every
// row keeps the kind of its file.
TEST_F(Mp3PageTest, TheEntryPlayedIsMarkedOnlyOnItsListPage) {
    struct Case {
        int firstShown;  // the first entry of the rows shown
        LPARAM played;
        int mark;  // -1: no row
    };
    const Case cases[] = {{0, 3, 3}, {0, 6, -1}, {0, 8, -1}, {6, 8, 2}, {6, 0, -1}, {12, 13, 1}, {12, 1, -1}};
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows from " << c.firstShown << ", playing " << c.played);
        for (int i = c.firstShown; i < c.firstShown + 6; ++i) Report(WPARAM_DVD_LISTITEM, Entry(i, 1, 0, u"x"));
        Info(WPARAM_DVD_HIGHLIGHT, c.played);
        EXPECT_EQ(Mark(), c.mark);
        ASSERT_EQ(Rows().size(), 6u);
        for (int row = 0; row < 6; ++row) EXPECT_EQ(Rows()[row].data, row == c.mark ? 5 : 2) << row;
    }
}

// No disc (play state 10): the last disc's rows, track, times and texts go.
TEST_F(Mp3PageTest, NoDiscClearsTheLastDiscsListTrackTimesAndTexts) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    for (int i = 0; i < 6; ++i) Report(WPARAM_DVD_LISTITEM, Entry(i, 1, i == 2, u"x"));
    PlayInfo(DVDPLAYINFO{3, 20, {0, 4, 0}, {0, 1, 0}});
    const std::u16string name = u"01 Intro.mp3";
    Info(WPARAM_DVD_FILENAME, reinterpret_cast<LPARAM>(name.c_str()));
    Info(WPARAM_DVD_MEDIATYPE, 4);
    ASSERT_EQ(Text(837), name);
    ASSERT_EQ(Pos(kProgress), 60);
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{10, 0, 0, 0});
    EXPECT_TRUE(Rows().empty());
    for (UINT id : {846u, kTrackLabel, kTimeLabel, kTotal, kElapsed, 837u}) EXPECT_EQ(Text(id), u"") << id;
    EXPECT_EQ(Pos(kProgress), 0);
    // The track label's caption shown again for a new language keeps no number.
    Sub()->InitLanguage();
    EXPECT_EQ(Text(kTrackLabel).find(u'3'), std::u16string::npos);
}

TEST_F(Mp3PageTest, ARowClickSendsBothRowCommandsThenAHostKey) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    for (int i = 0; i < 3; ++i) Report(WPARAM_DVD_LISTITEM, Entry(i, 1, 0, u"x"));
    Cmd(kList, LSTCMD_SETSEL, 2);
    HostComm()->ClearCalls();
    Notify(WM_LISTITEMCLICK, kList, 2);
    std::vector<ParserCall> sends = Named(Disc(), "SendData"), keys = Named(HostComm(), "OnKeyDown");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].args, (std::vector<long long>{DVDCMD_ROWCLICK1, 2, 0}));
    EXPECT_EQ(sends[1].args, (std::vector<long long>{DVDCMD_ROWCLICK2, 2, 0}));
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {0}}, {"OnKeyUp", {0}}}));
    EXPECT_GT(keys.at(0).order, sends[1].order);
}

// After a seek the progress slider stays where the user left it for two
// play-information updates, each heard twice as on the host; the third moves
// it again.
TEST_F(Mp3PageTest, ASeekHoldsTheProgressSliderForTwoUpdates) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    PlayInfo(DVDPLAYINFO{1, 9, {2, 0, 0}, {0, 0, 10}});
    EXPECT_EQ(Range(kProgress), (std::vector<int>{0, 7200}));
    EXPECT_EQ(Pos(kProgress), 10);
    Cmd(kProgress, SLDCMD_SETPOS, 3725);
    Notify(WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, kProgress), 0);
    std::vector<ParserCall> seeks = Named(Disc(), "SendData");
    ASSERT_EQ(seeks.size(), 1u);
    DVDTIME at = {1, 2, 5};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&at);
    EXPECT_EQ(seeks[0], ParserCall("SendData", {DVDCMD_SEEK, 0, 0}, {std::vector<BYTE>(bytes, bytes + sizeof at)}));
    PlayInfo(DVDPLAYINFO{1, 9, {2, 0, 0}, {0, 0, 11}});
    PlayInfo(DVDPLAYINFO{1, 9, {2, 0, 0}, {0, 0, 12}});
    EXPECT_EQ(Pos(kProgress), 3725);
    PlayInfo(DVDPLAYINFO{1, 9, {2, 0, 0}, {0, 0, 13}});
    EXPECT_EQ(Pos(kProgress), 13);
    // A total below the elapsed time, or beyond the int range, leaves it.
    PlayInfo(DVDPLAYINFO{1, 9, {0, 0, 5}, {0, 0, 20}});
    PlayInfo(DVDPLAYINFO{1, 9, {2147483647, 0, 0}, {0, 0, 20}});
    EXPECT_EQ(Range(kProgress), (std::vector<int>{0, 7200}));
    EXPECT_EQ(Pos(kProgress), 13);
    // A drag step seeks nothing yet.
    Notify(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, kProgress), 0);
    EXPECT_EQ(Named(Disc(), "SendData").size(), 1u);
}

TEST_F(Mp3PageTest, TimesTrackAndTexts) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    PlayInfo(DVDPLAYINFO{3, 12, {1, 0, 0}, {0, 1, 2}});
    EXPECT_EQ(Text(kTimeLabel), u"00:01:02/01:00:00");
    EXPECT_EQ(Text(kTotal), u"01:00:00");
    EXPECT_EQ(Text(kElapsed), u"00:01:02");
    EXPECT_EQ(Text(kTrackLabel), u"T24 3/12");
    PlayInfo(DVDPLAYINFO{7, 0, {0, 0, 0}, {0, 60, 0}});
    EXPECT_EQ(Text(kTimeLabel), u"00:00:00");
    EXPECT_EQ(Text(kTrackLabel), u"T24 7 ");
    PlayInfo(DVDPLAYINFO{0, 0, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(Text(kTrackLabel), u" ");
    // A new language forms the label again with the new prefix, once.
    PlayInfo(DVDPLAYINFO{7, 0, {0, 0, 0}, {0, 0, 0}});
    std::u16string texts = u"24=Track\r\n";
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"DVD.lng", texts));
    Sub()->InitLanguage();
    EXPECT_EQ(Text(kTrackLabel), u"Track 7 ");
    // Codes 5-12: the file's texts.
    const std::u16string values[] = {u"folder", u"file", u"album", u"artist", u"title", u"genre", u"note", u"1999"};
    for (UINT code = WPARAM_DVD_FOLDER; code <= WPARAM_DVD_YEAR; ++code)
        Info(code, reinterpret_cast<LPARAM>(values[code - WPARAM_DVD_FOLDER].c_str()));
    for (UINT id = 836; id <= 843; ++id) EXPECT_EQ(Text(id), values[id - 836]) << id;
    Info(WPARAM_DVD_ARTIST, reinterpret_cast<LPARAM>(u""));
    EXPECT_EQ(Text(839), u"");
    Info(WPARAM_DVD_ALBUM, 0);
    EXPECT_EQ(Text(838), u"album");
}

TEST_F(Mp3PageTest, PlayStatesAndCategories) {
    ASSERT_NE(LoadWithVirtualDisc(true, 5), nullptr);
    // No medium: "No SD Card", the words apart as on the DVD page.
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{10, 0, 0, 0});
    EXPECT_EQ(Text(kStateLabel), u"T26 T2");
    Report(WPARAM_DVD_LISTITEM, Entry(0, 1, 0, u"x"));
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{0, 0, 0, 0});
    EXPECT_EQ(Text(kStateLabel), u"T12");
    EXPECT_TRUE(Rows().empty());
    // The label's text comes back with the language.
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{3, 0, 0, 2});
    EXPECT_EQ(Text(kStateLabel), u"T15X2");
    Sub()->InitLanguage();
    EXPECT_EQ(Text(kStateLabel), u"T12");
    // The category buttons: folders, music, video, pictures, as the category label names them.
    const std::pair<UINT, std::u16string> buttons[] = {{787, u"T37"}, {788, u"T34"}, {789, u"T35"}, {790, u"T36"}};
    for (const auto& [id, text] : buttons) EXPECT_EQ(Text(id), text) << id;
    // Categories.
    const std::pair<LPARAM, std::u16string> categories[] = {{0, u"T34"}, {3, u"T37"}, {4, u""}, {-1, u""}};
    for (const auto& [category, text] : categories) {
        Info(WPARAM_DVD_CATEGORY, 2);
        Info(WPARAM_DVD_CATEGORY, category);
        EXPECT_EQ(Text(kCategory), text) << category;
    }
    DVDLISTSTATE offered = {1, 0, 1, 0, 1};
    Report(WPARAM_DVD_LISTSTATE, offered);
    EXPECT_TRUE(Enabled(Ctrl(787)));
    EXPECT_FALSE(Enabled(Ctrl(788)));
    EXPECT_TRUE(Enabled(Ctrl(789)));
    EXPECT_FALSE(Enabled(Ctrl(790)));
}

// One category key is lit, the chosen one: a key touched looks plain until
// the disc reports its category chosen, then it alone is lit.
TEST_F(Mp3PageTest, OnlyTheCategoryChosenIsLitNotTheOneTouched) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    const UINT kFolders = 787, kMusic = 788, kVideo = 789, kPictures = 790;
    auto lit = [&] {
        CKVTScreen screen(m_kit.Host());
        std::vector<UINT> on;
        for (UINT id : {kFolders, kMusic, kVideo, kPictures}) {
            const Box box = BoxOf(Ctrl(id));
            if (GetBValue(screen.At(box.x + 8, box.y + 8)) > 0x80) on.push_back(id);
        }
        return on;
    };
    const struct {
        UINT touched;
        int chosen;  // the category the disc reports then (0 music, 1 video, 2 pictures, 3 folders)
        std::vector<UINT> litTouched, litChosen;
    } cases[] = {
        {kVideo, 1, {kMusic}, {kVideo}},
        {kFolders, 3, {kVideo}, {kFolders}},
        {kPictures, 0, {kFolders}, {kMusic}},  // the disc keeps to another category
    };
    Report(WPARAM_DVD_LISTSTATE, DVDLISTSTATE{1, 1, 1, 1, 0});
    for (const auto& c : cases) {
        const Box box = BoxOf(Ctrl(c.touched));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(100);
        EXPECT_EQ(lit(), c.litTouched) << "touched " << c.touched;
        Report(WPARAM_DVD_LISTSTATE, DVDLISTSTATE{1, 1, 1, 1, c.chosen});
        m_kit.Advance(100);
        EXPECT_EQ(lit(), c.litChosen) << "touched " << c.touched;
    }
}

TEST_F(Mp3PageTest, KeysOfTheLayoutAndTheListButtons) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    HostComm()->ClearCalls();
    for (UINT id : {849u, 850u, 769u}) EXPECT_EQ(Notify(WM_BTNSTATE, id, BTNSTATE_PRESSED), 0) << id;
    std::vector<ParserCall> keys = Named(Disc(), "OnKeyDown");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].args, std::vector<long long>{24});
    EXPECT_EQ(keys[1].args, std::vector<long long>{25});
    EXPECT_EQ(keys[2].args, std::vector<long long>{1});
    Notify(WM_BTNSTATE, 816, BTNSTATE_PRESSED);
    Notify(WM_BTNSTATE, 817, BTNSTATE_PRESSED);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {68}}}));
    EXPECT_EQ(Named(Audio(), "OnKeyDown").size(), 1u);
}

TEST_F(Mp3PageTest, BadRecordsAndIndexesAreIgnored) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    for (UINT code : {2u, 4u, 14u, 16u, 19u, 32u}) EXPECT_EQ(Info(code, 0), 1) << code;
    Report(WPARAM_DVD_LISTITEM, Entry(0, 1, 0, u"a"));
    Report(WPARAM_DVD_LISTITEM, Entry(-1, 1, 1, u"before"));
    Report(WPARAM_DVD_LISTITEM, Entry(-2147483647 - 1, 1, 1, u"before"));
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"a", 2}}));
    Report(WPARAM_DVD_LISTITEM, Entry(2147483647, 1, 1, u"far"));  // row 1
    EXPECT_EQ(Rows().size(), 2u);
    for (LPARAM index : {LPARAM(-1), LPARAM(2147483647), LPARAM(1) << 40}) {
        Info(WPARAM_DVD_HIGHLIGHT, index);
        Info(WPARAM_DVD_PLAYINDEX, index);
        Info(WPARAM_DVD_LISTPAGE, index);
    }
    // A name filling its array without a NUL is read to the array's end.
    DVDLISTITEM full = Entry(1, 1, 0, u"");
    std::fill(std::begin(full.szName), std::end(full.szName), u'n');
    Report(WPARAM_DVD_LISTITEM, full);
    EXPECT_EQ(Rows()[1].text.size(), std::size(full.szName));
    DVDLISTCOUNT negative = {-5, 0, -1};
    Report(WPARAM_DVD_LISTCOUNT, negative);
    EXPECT_EQ(Range(kSlider), (std::vector<int>{0, 0}));
    Comm(WPARAM_COMM_FUNCINFO, 0);
}

// The host shows the MP3 page: the rows of the list and the state text.
TEST_F(Mp3PageTest, TheHostShowsTheMp3Page) {
    ASSERT_NE(LoadWithVirtualDisc(true), nullptr);
    CKVTScreen before(m_kit.Host());
    EXPECT_FALSE(before.InkIn(180, 118, 220, 48, RGB(0xE5, 0xE5, 0xE5)));
    Report(WPARAM_DVD_LISTITEM, Entry(0, 1, 0, u"Track one"));
    Report(WPARAM_DVD_PLAYSTATE, DVDPLAYSTATE{1, 0, 0, 0});
    CKVTScreen shown(m_kit.Host());
    EXPECT_TRUE(shown.InkIn(180, 118, 220, 48, RGB(0xE5, 0xE5, 0xE5)));  // row 0
    EXPECT_FALSE(shown.InkIn(180, 166, 220, 48, RGB(0xE5, 0xE5, 0xE5)));  // row 1, empty
    EXPECT_TRUE(shown.InkIn(464, 144, 152, 24, RGB(0xE5, 0xE5, 0xE5)));  // "T13"
}

// A damaged layout gives no control at all; every code is taken.
TEST_F(Mp3PageTest, ADamagedLayoutLeavesAPageWithoutControls) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"Mp3Page.xml", "<Layout><Ctrl id=\"847\" class="));
    ASSERT_NE(Load(4), nullptr);
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Ctrl(kList), nullptr);
    DVDPLAYSTATE state = {3, 1, 1, 2};
    DVDPLAYINFO info = {1, 2, {0, 1, 0}, {0, 0, 1}};
    DVDLISTCOUNT count = {9, 0, 3};
    DVDLISTITEM entry = Entry(3, 1, 1, u"x");
    DVDLISTSTATE offered = {1, 1, 1, 1, 2};
    int flag = 1;
    const std::pair<UINT, LPARAM> reports[] = {
        {2, reinterpret_cast<LPARAM>(&state)},   {3, 4},  {4, reinterpret_cast<LPARAM>(&info)},
        {5, reinterpret_cast<LPARAM>(u"f")},     {14, reinterpret_cast<LPARAM>(&count)},
        {16, reinterpret_cast<LPARAM>(&entry)},  {17, 3}, {19, reinterpret_cast<LPARAM>(&offered)},
        {20, 3}, {21, 3}, {27, 1}, {32, reinterpret_cast<LPARAM>(&flag)}, {224, 1},
    };
    for (const auto& [code, value] : reports) EXPECT_EQ(Info(code, value), 1) << code;
    for (UINT id : {881u, 882u, 849u}) EXPECT_EQ(Notify(WM_COMMAND, id, 0), 1);
    EXPECT_EQ(Notify(WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, kProgress), 0), 1);
    EXPECT_EQ(Notify(WM_LISTITEMCLICK, kList, 0), 1);
    EXPECT_EQ(Named(Disc(), "SendData").at(0).args, (std::vector<long long>{DVDCMD_ROWCLICK1, 0, 0}));
}

}  // namespace
