// The CD changer page in the host with the changer parser's double: the page
// object, binding and start, controls, keys and the column pages, the
// direction pad, the play state, track, disc and time texts, the driving
// notices, bad input and the screen.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "KVTCdcDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

namespace {

const UINT kVideoPicture = 1282, kPadBtn = 1290, kPage2Btn = 1295, kPage1Btn = 1301, kDisc = 1302, kTime = 1303,
           kTrack = 1304, kState = 1305, kPadBk = 1311, kNoticeTitle = 1313, kNoticeText = 1314;
const UINT kColumnPage1[] = {1289, 1290, 1291, 1292, 1294, 1295};
const UINT kColumnPage2[] = {1297, 1299, 1298, 1296, 1300, 1301};
const UINT kPad[] = {1306, 1307, 1308, 1309, 1310, 1311};

CHANGERPLAYINFO Info(int track, int tracks, int disc, int totalH, int totalM, int totalS, int elapsedH, int elapsedM,
                     int elapsedS) {
    return CHANGERPLAYINFO{track, tracks, disc, totalH, totalM, totalS, elapsedH, elapsedM, elapsedS};
}

class ChangerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"DVD.lng", 43));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CDC.KSkin"}));
    }
    CKVTPage* Load() {
        m_kit.AddParser<CKVTCdcDouble>();
        m_page = m_kit.Load(u"ChangerView.dll", 1);
        return m_page;
    }
    CKVTCdcDouble* Cdc() { return m_kit.Parser<CKVTCdcDouble>(); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    LRESULT Changer(UINT code, const void* record) {
        return m_page->WindowProc(WM_KVTCHANGERINFO, code, reinterpret_cast<LPARAM>(record));
    }
    // A button pressed (1), held (2) or released (0), as the control reports it.
    LRESULT Button(UINT id, LPARAM state) { return m_page->DefWindowProcW(WM_BTNSTATE, id, state); }
    void Click(UINT id) {
        Button(id, BTNSTATE_PRESSED);
        Button(id, BTNSTATE_RELEASED);
    }
    std::vector<ParserCall> Named(const std::string& name) { return Cdc()->Calls(name); }
    bool PadShown() {
        for (UINT id : kPad)
            if (m_kit.Visible(id) != m_kit.Visible(kPad[0])) ADD_FAILURE() << id << " differs from the rest of the pad";
        return m_kit.Visible(kPad[0]);
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

// CreatePage: the page made (0), handed out again (255) while it lives, 1
// when *out is set, nothing for another sub page; ClosePage deletes it.
TEST_F(ChangerViewTest, CreatePageMakesOnePageForSubPageOne) {
    CKVTPagePlugin plugin(u"ChangerView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 10);

    CKVTPage *other = nullptr;
    EXPECT_EQ(plugin.CreatePage(&other, 2), 0);
    EXPECT_EQ(other, nullptr);
    CKVTPage *first = nullptr, *again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), 10u);
    EXPECT_EQ(first->m_uSubPageID, 1u);
    EXPECT_EQ(plugin.CreatePage(&again, 1), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    CKVTPage* held = first;
    EXPECT_EQ(plugin.CreatePage(&held, 1), 1);
    EXPECT_EQ(held, first);
    EXPECT_TRUE(first->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    CKVTPage* fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&fresh, 1), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    fresh->ClosePage();
}

TEST_F(ChangerViewTest, WithoutTheParserInitPageFailsAndMakesNoControl) {
    CKVTPagePlugin plugin(u"ChangerView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage* page = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), KVT_PAGE_CREATED);
    EXPECT_FALSE(page->InitPage());
    EXPECT_EQ(page->GetCtrl(1281), nullptr);
    EXPECT_EQ(page->WindowProc(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, 0), 1);
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, 1285, BTNSTATE_PRESSED), 1);
    page->ClosePage();
}

// InitPage: registered, controls made (notices, picture and pad hidden, the
// column at page 1), then the changer's and the host's start requests.
TEST_F(ChangerViewTest, StartRegistersMakesTheControlsAndAsksForEverything) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(Cdc()->IsRegistered(m_page));
    std::vector<ParserCall> asked = Named("RequestInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args, (std::vector<long long>{WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0}));
    std::vector<long long> comm;
    for (const ParserCall& c : m_kit.CommCalls())
        if (c.name == "RequestCommInfo") comm.push_back(c.args[0]);
    EXPECT_EQ(comm, std::vector<long long>{WPARAM_COMM_VIDEOLOCK});

    for (UINT id : {1281u, 1312u, 1287u, 1284u, kDisc, kTime, kTrack, kState}) EXPECT_TRUE(m_kit.Visible(id)) << id;
    for (UINT id : {kVideoPicture, kNoticeTitle, kNoticeText}) EXPECT_FALSE(m_kit.Visible(id)) << id;
    EXPECT_FALSE(PadShown());
    for (UINT id : kColumnPage1) EXPECT_TRUE(m_kit.Visible(id)) << id;
    for (UINT id : kColumnPage2) EXPECT_FALSE(m_kit.Visible(id)) << id;
    EXPECT_EQ(Text(1297), u"TITLE");
    EXPECT_EQ(Text(kNoticeTitle), u"T27");
    EXPECT_EQ(Text(kNoticeText), u"T28");
    // The status line: two rows at the top of the right side.
    EXPECT_EQ(m_kit.BoxOf(kDisc), (Box{300, 78, 180, 44}));
    EXPECT_EQ(m_kit.BoxOf(kState), (Box{490, 78, 290, 44}));
    EXPECT_EQ(m_kit.BoxOf(kTrack), (Box{300, 124, 180, 44}));
    EXPECT_EQ(m_kit.BoxOf(kTime), (Box{490, 124, 290, 44}));
}

// The direction pad open: no key lies on another (but the pad's keys on its
// ground and every key of the right side on the touch area over the video,
// each wholly), nor the pad on the status line or the notices; the columns'
// keys end above the shortcut row.
TEST_F(ChangerViewTest, TheOpenPadCoversNoKeyNorText) {
    ASSERT_NE(Load(), nullptr);
    Click(kPadBtn);
    ASSERT_TRUE(PadShown());
    auto meet = [](const Box& a, const Box& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto within = [](const Box& in, const Box& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    };
    for (int page : {1, 2}) {
        Click(page == 1 ? kPage1Btn : kPage2Btn);
        std::vector<UINT> keys = {1312, 1287, 1288, 1285, 1286, 1283, 1284};
        for (UINT id : page == 1 ? kColumnPage1 : kColumnPage2) keys.push_back(id);
        keys.insert(keys.end(), std::begin(kPad), std::end(kPad));
        for (UINT a : keys) {
            ASSERT_TRUE(m_kit.Visible(a)) << a;
            const Box box = m_kit.BoxOf(a);
            if (a != 1312) {
                EXPECT_LE(box.y + box.h, 414) << a;
            }
            for (UINT b : keys) {
                if (a < b && meet(box, m_kit.BoxOf(b))) {
                    EXPECT_TRUE(within(box, m_kit.BoxOf(b)) || within(m_kit.BoxOf(b), box)) << a << " and " << b;
                }
            }
        }
        for (UINT text : {kDisc, kTrack, kState, kTime, kNoticeTitle, kNoticeText})
            EXPECT_FALSE(meet(m_kit.BoxOf(kPadBk), m_kit.BoxOf(text))) << text;
    }
}

// A second InitPage binds a new parser: the old one no longer holds the page
// registered and is released.
TEST_F(ChangerViewTest, InitPageAgainUnregistersTheOldParser) {
    ASSERT_NE(Load(), nullptr);
    CKVTCdcDouble* old = Cdc();
    old->AddRef();
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(old->RegisteredCount(), 0);
    EXPECT_NE(Cdc(), old);
    EXPECT_TRUE(Cdc()->IsRegistered(m_page));
    EXPECT_EQ(old->Release(), 0u);
}

// Keys: parser keys to the changer in all three states, host keys to the
// host; the page buttons and the pad's have none of their own.
TEST_F(ChangerViewTest, KeysGoToTheChangerOrTheHost) {
    ASSERT_NE(Load(), nullptr);
    Cdc()->ClearCalls();
    EXPECT_EQ(Button(1285, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Button(1285, BTNSTATE_HELD), 0);
    EXPECT_EQ(Button(1285, BTNSTATE_RELEASED), 0);
    Click(1310);
    std::vector<ParserCall> expected = {{"OnKeyDown", {1}}, {"OnKeyHold", {1}}, {"OnKeyUp", {1}},
                                        {"OnKeyDown", {18}}, {"OnKeyUp", {18}}};
    EXPECT_EQ(Cdc()->Calls(), expected);
    Cdc()->ClearCalls();
    Click(1289);
    Click(1312);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {68}}, {"OnKeyUp", {68}},
                                                         {"OnKeyDown", {88}}, {"OnKeyUp", {88}}}));
    EXPECT_EQ(Button(kPadBtn, BTNSTATE_PRESSED), 1);
    EXPECT_EQ(Button(kPage2Btn, BTNSTATE_RELEASED), 1);
    EXPECT_TRUE(Cdc()->Calls().empty());
}

TEST_F(ChangerViewTest, ColumnPagesAndTheDirectionPad) {
    ASSERT_NE(Load(), nullptr);
    Click(kPage2Btn);
    for (UINT id : kColumnPage1) EXPECT_FALSE(m_kit.Visible(id)) << id;
    for (UINT id : kColumnPage2) EXPECT_TRUE(m_kit.Visible(id)) << id;
    Click(kPage1Btn);
    for (UINT id : kColumnPage1) EXPECT_TRUE(m_kit.Visible(id)) << id;
    for (UINT id : kColumnPage2) EXPECT_FALSE(m_kit.Visible(id)) << id;

    Button(kPadBtn, BTNSTATE_PRESSED);
    EXPECT_FALSE(PadShown());  // only on release
    Button(kPadBtn, BTNSTATE_RELEASED);
    EXPECT_TRUE(PadShown());
    Click(kPadBtn);
    EXPECT_FALSE(PadShown());

    // Touches on the pad and on its button keep it open; elsewhere close it.
    struct Touch {
        POINT pt;
        bool open;
    } touches[] = {{{540, 300}, true}, {{433, 198}, true}, {{200, 150}, true}, {{150, 320}, false}, {{700, 300}, false}};
    for (const Touch& t : touches) {
        Click(kPadBtn);
        if (!PadShown()) Click(kPadBtn);
        ASSERT_TRUE(PadShown());
        m_page->OnLButtonDown(0, t.pt);
        EXPECT_EQ(PadShown(), t.open) << t.pt.x << "," << t.pt.y;
    }
    // The flag went with the touch: the next click opens the pad again.
    Click(kPadBtn);
    EXPECT_TRUE(PadShown());
}

TEST_F(ChangerViewTest, PlayStateTexts) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        int state, speed;
        std::u16string text;
    } cases[] = {{0, 0, u"T12"}, {3, 4, u"T15X4"}, {3, 0, u"T15"},   {4, -2, u"T16X-2"},
                 {1, 4, u"T13"}, {9, 0, u"T21"},   {10, 0, u""},     {-1, 0, u""}};
    for (const Case& c : cases) {
        m_kit.Ctrl(kState)->SetWindowText(u"old");
        CHANGERPLAYSTATE state{c.state, 0, 0, c.speed};
        EXPECT_EQ(Changer(WPARAM_CHANGER_PLAYSTATE, &state), 1);
        EXPECT_EQ(Text(kState), c.text) << c.state << " " << c.speed;
    }
}

// The changer plays audio CDs: the DVD's keys (its titles, subtitles, the
// menu pad) are greyed, the mode line naming the disc a CD; the line adds
// each play mode the changer reports on, and hides with the status line
// while video is locked.
TEST_F(ChangerViewTest, TheDvdsKeysAreGreyedAndTheModeLineNamesTheDiscAndItsModes) {
    ASSERT_NE(Load(), nullptr);
    const UINT kModes = 1315;
    for (UINT id : {kPadBtn, 1297u, 1299u, 1306u, 1307u, 1308u, 1309u, 1310u, kPadBk})
        EXPECT_FALSE(m_kit.Ctrl(id)->IsWindowEnabled()) << id;
    for (UINT id : {1291u, 1292u, 1294u, 1296u, 1298u, 1300u}) EXPECT_TRUE(m_kit.Ctrl(id)->IsWindowEnabled()) << id;
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    RECT rc;
    m_kit.Ctrl(kPadBtn)->GetWindowRect(&rc);
    EXPECT_FALSE(screen.LightIn(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));  // drawn greyed
    m_kit.Ctrl(1294)->GetWindowRect(&rc);
    EXPECT_TRUE(screen.LightIn(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    EXPECT_EQ(Text(kModes), u"CD");
    const struct {
        CHANGERPLAYSTATE state;
        std::u16string line;
    } cases[] = {
        {{1, 1, 0, 0}, u"CD   T7"},
        {{1, 0, 1, 0}, u"CD   T8"},
        {{2, 0, 2, 0}, u"CD   T42"},
        {{1, 1, 3, 0}, u"CD   T7   T8   T42"},
        {{0, 0, 0, 0}, u"CD"},
    };
    for (const auto& c : cases) {
        Changer(WPARAM_CHANGER_PLAYSTATE, &c.state);
        EXPECT_EQ(Text(kModes), c.line);
    }
    EXPECT_TRUE(m_kit.Visible(kModes));
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, 1);
    EXPECT_FALSE(m_kit.Visible(kModes));
}

TEST_F(ChangerViewTest, TrackDiscAndTimeTexts) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        UINT code;
        CHANGERPLAYINFO info;
        std::u16string track, disc, time;  // track: only for code 3
    } cases[] = {
        {3, Info(5, 12, 1, 0, 3, 20, 0, 0, 10), u"T24 5/12", u"T25 1", u"00:00:10  /00:03:20"},
        {3, Info(5, 0, 2, 0, 3, 20, -1, 0, 0), u"T24 5 ", u"T25 2", u" 00:03:20"},
        {3, Info(5, -1, 3, 0, 0, 0, 0, 1, 2), u" ", u"T25 3", u"00:01:02   "},
        {3, Info(5, -1, -1, -1, 0, 0, -1, 0, 0), u" ", u"T25 3", u"  "},
        {13, Info(0, 0, 4, 1, 2, 3, 0, 0, 9), u"", u"T25 4", u"00:00:09  /01:02:03"},
        {13, Info(0, 0, 5, 0, 0, 0, -1, 0, 0), u"", u"T25 5", u"  "},
    };
    for (const Case& c : cases) {
        m_kit.Ctrl(kTrack)->SetWindowText(u"");
        Changer(c.code, &c.info);
        EXPECT_EQ(Text(kTrack), c.track) << c.code << " " << c.info.nTrack << "/" << c.info.nTotalTracks;
        EXPECT_EQ(Text(kDisc), c.disc) << c.code << " disc " << c.info.nDisc;
        EXPECT_EQ(Text(kTime), c.time) << c.code << " " << c.info.nElapsedH << " " << c.info.nTotalH;
    }
}

// The play information (3) and the play time (13) carry the same record:
// the disc and time labels show it in one form, whichever code brings it.
TEST_F(ChangerViewTest, BothCodesShowTheDiscAndTimesInOneForm) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        CHANGERPLAYINFO info;
        std::u16string time;
    } cases[] = {
        {Info(1, 10, 2, 0, 40, 0, 0, 1, 35), u"00:01:35  /00:40:00"},
        {Info(1, 10, 3, 0, 48, 0, -1, 0, 0), u" 00:48:00"},
        {Info(1, 10, 4, 0, 0, 0, 0, 2, 5), u"00:02:05   "},
    };
    for (const Case& c : cases) {
        for (UINT code : {WPARAM_CHANGER_PLAYINFO, WPARAM_CHANGER_PLAYTIME}) {
            CHANGERPLAYINFO info = c.info;
            info.nDisc += code;  // another disc each time: its label is written
            Changer(code, &info);
            EXPECT_EQ(Text(kTime), c.time) << "code " << code;
            EXPECT_EQ(Text(kDisc), u"T25 " + PlatFromUtf8(std::to_string(info.nDisc))) << "code " << code;
        }
    }
}

// The disc label is written only when the number changes.
TEST_F(ChangerViewTest, TheSameDiscWritesTheDiscLabelOnce) {
    ASSERT_NE(Load(), nullptr);
    CHANGERPLAYINFO info = Info(1, 10, 3, 0, 4, 0, 0, 0, 1);
    Changer(WPARAM_CHANGER_PLAYINFO, &info);
    EXPECT_EQ(Text(kDisc), u"T25 3");
    m_kit.Ctrl(kDisc)->SetWindowText(u"mine");
    Changer(WPARAM_CHANGER_PLAYINFO, &info);
    Changer(WPARAM_CHANGER_PLAYTIME, &info);
    EXPECT_EQ(Text(kDisc), u"mine");
    info.nDisc = 4;
    Changer(WPARAM_CHANGER_PLAYTIME, &info);
    EXPECT_EQ(Text(kDisc), u"T25 4");
}

// Texts are cut to their buffers: 31 characters for the track, 127 for the
// disc and times.
TEST_F(ChangerViewTest, LongTextsAreCutToTheirBuffers) {
    std::u16string texts = u"24=" + std::u16string(40, u'a') + u"\r\n25=" + std::u16string(200, u'b') + u"\r\n";
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"DVD.lng", texts));
    ASSERT_NE(Load(), nullptr);
    CHANGERPLAYINFO info = Info(7, 9, 2, 0, 1, 0, 0, 0, 5);
    Changer(WPARAM_CHANGER_PLAYINFO, &info);
    EXPECT_EQ(Text(kTrack), std::u16string(31, u'a'));
    EXPECT_EQ(Text(kDisc), std::u16string(127, u'b'));
}

TEST_F(ChangerViewTest, DrivingNoticesFollowTheVideoLock) {
    ASSERT_NE(Load(), nullptr);
    m_kit.Ctrl(kVideoPicture)->ShowWindow(SW_SHOW);
    for (LPARAM lock : {1, 0, 5, 0}) {
        EXPECT_EQ(m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_VIDEOLOCK, lock), 1);
        EXPECT_EQ(m_kit.Visible(kNoticeTitle), lock != 0) << lock;
        EXPECT_EQ(m_kit.Visible(kNoticeText), lock != 0) << lock;
        EXPECT_FALSE(m_kit.Visible(kVideoPicture)) << lock;
        // The status line stands where the notices do: it makes way for them.
        for (UINT id : {kState, kTrack, kDisc, kTime}) EXPECT_EQ(m_kit.Visible(id), lock == 0) << id << " " << lock;
    }
}

// Null records and codes the page does not show change nothing.
TEST_F(ChangerViewTest, NullRecordsAndOtherCodesAreIgnored) {
    ASSERT_NE(Load(), nullptr);
    for (UINT id : {kState, kTrack, kDisc, kTime}) m_kit.Ctrl(id)->SetWindowText(u"kept");
    for (UINT code : {1u, 3u, 13u, 14u, 2u, 99u}) EXPECT_EQ(Changer(code, nullptr), 1) << code;
    CHANGERPLAYINFO info = Info(1, 2, 3, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(Changer(WPARAM_CHANGER_ALLINFO, &info), 1);
    for (UINT id : {kState, kTrack, kDisc, kTime}) EXPECT_EQ(Text(id), u"kept") << id;
}

// Reports through the parser's registration reach the page as the host
// delivers them, and the status line is drawn in two rows at the top of the
// right side, above the pad's place and the bottom strip the shortcut row
// may take.
TEST_F(ChangerViewTest, TheHostShowsTheStatusLine) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DVD.lng"}));
    ASSERT_NE(Load(), nullptr);
    CHANGERPLAYSTATE state{1, 0, 0, 0};
    CHANGERPLAYINFO info = Info(4, 12, 2, 0, 48, 0, 0, 12, 34);
    Cdc()->SendEvent(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, reinterpret_cast<LPARAM>(&state));
    Cdc()->SendEvent(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYINFO, reinterpret_cast<LPARAM>(&info));
    m_kit.Advance(100);
    EXPECT_EQ(Text(kTime), u"00:12:34  /00:48:00");
    CKVTScreen screen(m_kit.Host());
    const COLORREF white = RGB(255, 255, 255), caption = RGB(0xD9, 0xD9, 0xD9);
    EXPECT_TRUE(screen.InkIn(300, 78, 180, 44, white));    // disc
    EXPECT_TRUE(screen.InkIn(300, 124, 180, 44, white));   // track
    EXPECT_TRUE(screen.InkIn(490, 78, 290, 44, white));    // state
    EXPECT_TRUE(screen.InkIn(490, 124, 290, 44, white));   // times
    EXPECT_FALSE(screen.InkIn(300, 414, 500, 66, white));  // nothing in the bottom strip
    EXPECT_TRUE(screen.InkIn(18, 66, 124, 68, caption));   // a left column button's caption
    EXPECT_FALSE(screen.InkIn(300, 186, 480, 224, white));  // the touch area, where the pad opens
}

}  // namespace
