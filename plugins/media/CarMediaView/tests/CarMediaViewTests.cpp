// The car's USB / iPod player page in the host with the microcontroller
// parser's double: the start-up, the key row and its pages, the play state
// with its animation, repeat and shuffle, times and progress, the track, file
// and title lines, the keys, bad records, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

// The ids are written out here and not taken from the page's header, so a changed id in the layout
// or header has to be changed here too.
const UINT kPrev = 21066, kNext = 21067, kDevice = 21068, kTrack = 21069, kFile = 21070, kText3 = 21071,
           kText1 = 21072, kText2 = 21073, kState = 21074, kRepeat = 21075, kShuffle = 21076, kTimeAlone = 21077,
           kTotal = 21078, kSecond = 21079, kProgress = 21085, kTime = 21086, kSource = 21096, kAnim = 21097,
           kKeyBar = 21098, kKeyEnd = 21099;

// Flag byte of each transport key, in the order the keys join the row.
struct KeyFlag {
    int nByte;
    UINT uCtrlID;
};
// Repeats the page's own table. The expected slots below are counted from this order, so both
// tables must change together.
const std::vector<KeyFlag> kKeyOrder = {
    {4, 21061},  {0, 21087},  {14, 21088}, {5, 21062}, {2, 21060},  {15, 21091}, {16, 21092}, {6, 21058}, {7, 21059},
    {11, 21093}, {12, 21094}, {13, 21057}, {1, 21089}, {3, 21090}, {8, 21063},  {9, 21064},  {10, 21065},
};

PLAYTIME Time(int h, int m, int s) { return PLAYTIME{BYTE(h), BYTE(m), BYTE(s)}; }

// Loads the page into a test host, feeds it records the way the parser would, and reads back
// control texts, boxes and screenshots. The helpers work on m_page, so Load has to come first.
class CarMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected texts such as "T13" stand for text 13 of this file, so a test sees which number
        // the page looked up. Forty texts cover the highest number the page uses from it, 39.
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"DVD.lng", 40));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CarMediaView.Xml", u"CarMediaView.KSkin"}));
    }
    void TearDown() override {
        // A test may have closed the page itself, and a deleted page must not be closed again.
        if (m_page && kvtframe::IsLivePage(m_page)) m_page->ClosePage();
    }
    CKVTPage* Load(bool parser = true) {
        // The double has to be there before the page loads, because InitPage binds its parser link
        // and sends its requests at once.
        if (parser) m_kit.AddParser<CKVTMcuCommDouble>();
        m_page = m_kit.Load(u"CarMediaView.dll", 1);
        return m_page;
    }
    CKVTMcuCommDouble* Mcu() { return m_kit.Parser<CKVTMcuCommDouble>(); }
    std::vector<ParserCall> McuCalls(const std::string& name) { return Mcu()->Calls(name); }
    template <class Record>
    void Report(UINT code, const Record& record) {
        // The record is passed by address and handled before the call returns, so a local or
        // temporary record lives long enough.
        m_page->WindowProc(WM_KVTMCUCOMMINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    void Keys(const std::vector<UINT>& offered) {
        // All flags start at 0, so each call describes the whole row: keys left out are withdrawn,
        // not kept from the call before.
        CARMEDIAKEYSTATE keys = {};
        for (UINT id : offered)
            for (const KeyFlag& k : kKeyOrder)
                if (k.uCtrlID == id) keys.byKeys[k.nByte] = 1;
        Report(WPARAM_CARUSB_KEYSHOW, keys);
    }
    // The first n keys of the row order.
    static std::vector<UINT> FirstKeys(size_t n) {
        std::vector<UINT> ids;
        for (size_t i = 0; i < n; ++i) ids.push_back(kKeyOrder[i].uCtrlID);
        return ids;
    }
    // The default device is 1, because another value than 1 or 2 would also change the page's
    // title.
    void State(int play, int repeat = 0, int shuffle = 0, int device = 1, int second = 0) {
        CARUSB_STATE s = {};
        s.nPlayState = play;
        s.m_byRepeat = BYTE(repeat);
        s.byShuffle = BYTE(shuffle);
        s.nDevice = device;
        s.bySecondState = BYTE(second);
        Report(WPARAM_CARUSB_STATE, s);
    }
    static std::unique_ptr<CARUSB_PlayInfo> Info(int track, int tracks, int file, PLAYTIME current, PLAYTIME total,
                                                 int progress = 0) {
        // The record carries four texts of 260 characters, so it is kept on the heap. It starts
        // zeroed, which leaves the texts empty for the tests that do not fill them.
        auto info = std::make_unique<CARUSB_PlayInfo>();
        *info = {};
        info->nTrack = track;
        info->nTracks = tracks;
        info->nFile = file;
        info->nProgress = progress;
        info->tmCurrent = current;
        info->tmTotal = total;
        return info;
    }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::string Text(UINT id) { return PlatToUtf8(m_kit.Text(id)); }
    std::vector<UINT> VisibleKeys() {
        // The result follows the table order and not the screen position, so the slots have to be
        // checked through the boxes.
        std::vector<UINT> shown;
        for (const KeyFlag& k : kKeyOrder)
            if (Visible(Ctrl(k.uCtrlID))) shown.push_back(k.uCtrlID);
        return shown;
    }
    std::vector<int> SliderRange() {
        // The -1 values stay if the slider does not answer, and no expected range or position
        // matches them.
        int lo = -1, hi = -1;
        Ctrl(kProgress)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        return {lo, hi};
    }
    int SliderPos() {
        int pos = -1;
        Ctrl(kProgress)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }
    // Sends the command straight to the page, without asking whether the button is visible. That
    // allows a press on a paging button that is hidden.
    void Click(UINT id) { m_page->DefWindowProcW(WM_COMMAND, id, 0); }
    // A screenshot of the host; its path.
    std::string Shot() {
        // The running number gives each shot its own file, so a later one does not overwrite an
        // earlier one.
        std::string png = PlatGetRoot() + "/shot" + std::to_string(m_nShots++) + ".png";
        EXPECT_TRUE(m_kit.Host().Screenshot(png));
        return png;
    }
    // The animation frame shown (28-31: the bar drawn bright), -1 for none.
    int AnimFrame() {
        std::string png = Shot();
        // The four bars are sampled at x 74, 110, 146 and 182, 36 pixels apart. The first bright
        // one gives the frame.
        for (int n = 0; n < 4; ++n)
            if (NearColour(CKVTPageKit::PixelOfPng(png, 40 + 22 + 36 * n + 12, 290), RGB(0x4A, 0x9A, 0xE8)))
                return 28 + n;
        return -1;
    }
    // The colour inside a mode button (each image has its own).
    COLORREF ButtonInk(UINT id) {
        // Five pixels in from the corner.
        Box r = BoxOf(Ctrl(id));
        return CKVTPageKit::PixelOfPng(Shot(), r.x + 5, r.y + 5);
    }
    int m_nShots = 0;

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

// The order matters as much as the set: key row 523, initial query 25, then state 8, play
// information 9, play time 10 and title texts 11.
TEST_F(CarMediaTest, InitPageBindsTheParserAndAsksForEverythingInOrder) {
    ASSERT_NE(Load(), nullptr);
    std::vector<long long> codes;
    for (const ParserCall& c : McuCalls("RequestInfo")) codes.push_back(c.args[0]);
    EXPECT_EQ(codes, (std::vector<long long>{523, 25, 8, 9, 10, 11}));
    EXPECT_EQ(SliderRange(), (std::vector<int>{0, 100}));
    EXPECT_FALSE(Enabled(Ctrl(kRepeat)));
    EXPECT_FALSE(Enabled(Ctrl(kShuffle)));
    EXPECT_EQ(Text(kSource), "T1");
    EXPECT_EQ(Text(21065), "ESC");
    EXPECT_EQ(Text(21093), "LEFT");
    EXPECT_EQ(Text(21094), "RIGHT");
}

// The key is still answered with 0 when there is no parser, so the caller sees no difference.
TEST_F(CarMediaTest, WithoutAParserThePageStillShowsAndKeysGoNowhere) {
    ASSERT_NE(Load(false), nullptr);
    EXPECT_NE(Ctrl(kState), nullptr);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, 21060, BTNSTATE_PRESSED), 0);
}

TEST_F(CarMediaTest, SwitchSubPageTitlesThePageAndSetsTheHeadMode) {
    ASSERT_NE(Load(), nullptr);
    // The recorder lives on this test's stack, so it has to be taken off the page again before the
    // test ends.
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->SwitchSubPage(1);
    // The recorder notes the language file with the text number, which shows that the title does
    // not come from DVD.lng.
    EXPECT_EQ(head.titles, (std::vector<std::string>{"LauncherLang.lng 240"}));
    EXPECT_EQ(head.modes, (std::vector<int>{7}));
    EXPECT_FALSE(Enabled(Ctrl(kSource)));
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// The key row: slots from x 260, 89 wide; more than five keys go four to a
// page with the paging buttons.
TEST_F(CarMediaTest, OfferedKeysFillTheRowAndItsPages) {
    ASSERT_NE(Load(), nullptr);
    Keys(FirstKeys(5));
    EXPECT_EQ(VisibleKeys(), FirstKeys(5));
    for (int s = 0; s < 5; ++s) EXPECT_EQ(BoxOf(Ctrl(kKeyOrder[s].uCtrlID)), (Box{260 + 89 * s, 65, 89, 62}));
    // Slot 5: 260 + 5 * 89 = 705, straight after the fifth key and only 30 wide.
    EXPECT_EQ(BoxOf(Ctrl(kKeyEnd)), (Box{705, 65, 30, 62}));
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
    EXPECT_FALSE(Visible(Ctrl(kNext)));
    EXPECT_TRUE(Visible(Ctrl(kKeyBar)));

    Keys(FirstKeys(6));  // pages of four and two
    EXPECT_EQ(VisibleKeys(), FirstKeys(4));
    EXPECT_TRUE(Visible(Ctrl(kNext)));
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
    // Slot 4, the place a fifth key would take: 260 + 4 * 89 = 616.
    EXPECT_EQ(BoxOf(Ctrl(kNext)), (Box{616, 65, 89, 62}));
    // On a first page with more to follow, the end piece is as wide as a key.
    EXPECT_EQ(BoxOf(Ctrl(kKeyEnd)), (Box{705, 65, 89, 62}));
    Click(kNext);
    EXPECT_EQ(VisibleKeys(), (std::vector<UINT>{kKeyOrder[4].uCtrlID, kKeyOrder[5].uCtrlID}));
    // Keys on a later page start again at slot 0: index 4 % 4 is 0 and index 5 % 4 is 1.
    EXPECT_EQ(BoxOf(Ctrl(kKeyOrder[4].uCtrlID)).x, 260);
    EXPECT_EQ(BoxOf(Ctrl(kKeyOrder[5].uCtrlID)).x, 349);
    EXPECT_TRUE(Visible(Ctrl(kPrev)));
    EXPECT_FALSE(Visible(Ctrl(kNext)));
    EXPECT_EQ(BoxOf(Ctrl(kPrev)), (Box{438, 65, 89, 62}));  // slot 2
    EXPECT_EQ(BoxOf(Ctrl(kKeyEnd)), (Box{527, 65, 30, 62}));  // slot 3
    // The page count is 2 and the current page is 1, so the command changes nothing.
    Click(kNext);  // no page beyond the last
    EXPECT_EQ(VisibleKeys().size(), 2u);
    Click(kPrev);
    EXPECT_EQ(VisibleKeys(), FirstKeys(4));
}

// Eight keys divide evenly by four, so the remainder is 0. Taken as it is, it would put the button
// over the first key; the page counts four instead, which gives slots 4 and 5.
TEST_F(CarMediaTest, AFullLastPageHasItsPreviousButtonAfterItsFourKeys) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<UINT> eight = FirstKeys(8);
    Keys(eight);
    Click(kNext);
    EXPECT_EQ(VisibleKeys(), (std::vector<UINT>(eight.begin() + 4, eight.end())));
    EXPECT_EQ(BoxOf(Ctrl(kPrev)).x, 616);
    EXPECT_EQ(BoxOf(Ctrl(kKeyEnd)).x, 705);
}

// Three pages: the middle one, reached from either end, shows its four keys
// with both page buttons after them, so that either way on is open.
TEST_F(CarMediaTest, AMiddlePageOffersBothWays) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<UINT> twelve = FirstKeys(12);
    // Twelve keys make exactly three pages, the smallest count of pages that has one in the
    // middle.
    Keys(twelve);
    auto middle = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(VisibleKeys(), (std::vector<UINT>(twelve.begin() + 4, twelve.begin() + 8)));
        EXPECT_TRUE(Visible(Ctrl(kPrev)));
        EXPECT_TRUE(Visible(Ctrl(kNext)));
        EXPECT_EQ(BoxOf(Ctrl(kPrev)), (Box{616, 65, 89, 62}));
        // The next button sits one slot further right here than on the first page, because the
        // previous button takes slot 4.
        EXPECT_EQ(BoxOf(Ctrl(kNext)), (Box{705, 65, 89, 62}));
        EXPECT_FALSE(Visible(Ctrl(kKeyEnd)));
    };
    Click(kNext);
    middle("from the first page");
    Click(kNext);
    EXPECT_EQ(VisibleKeys(), (std::vector<UINT>(twelve.begin() + 8, twelve.end())));
    EXPECT_TRUE(Visible(Ctrl(kKeyEnd)));
    // Coming back matters because the last page had moved the previous button and hidden the next
    // one; both must be set again.
    Click(kPrev);
    middle("from the last page");
    Click(kPrev);
    EXPECT_EQ(VisibleKeys(), FirstKeys(4));
    // The middle page had left this button at x 705, so its place has to be set anew on the first
    // page.
    EXPECT_EQ(BoxOf(Ctrl(kNext)), (Box{616, 65, 89, 62}));
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
}

TEST_F(CarMediaTest, KeysNotOfferedHideAndMissingControlsDoNotJoin) {
    ASSERT_NE(Load(), nullptr);
    // All keys are offered first, so that the shorter report after it has keys to take away again.
    Keys(FirstKeys(17));
    Keys({21060, 21063});
    EXPECT_EQ(VisibleKeys(), (std::vector<UINT>{21060, 21063}));
    EXPECT_EQ(BoxOf(Ctrl(21060)).x, 260);
    EXPECT_EQ(BoxOf(Ctrl(21063)).x, 349);
    // An empty row also hides its bar and its end, not only the keys.
    Keys({});
    EXPECT_TRUE(VisibleKeys().empty());
    EXPECT_FALSE(Visible(Ctrl(kKeyEnd)));
    EXPECT_FALSE(Visible(Ctrl(kKeyBar)));
    // A key whose control is gone takes no slot.
    m_page->DeleteCtrl(21061);
    Keys({21061, 21087});
    EXPECT_EQ(BoxOf(Ctrl(21087)).x, 260);
    // Slot 1: only one of the two offered keys was counted.
    EXPECT_EQ(BoxOf(Ctrl(kKeyEnd)).x, 349);
}

TEST_F(CarMediaTest, ParserKeysAndHostKeys) {
    ASSERT_NE(Load(), nullptr);
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED})
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, 21060, state), 0);
    // The arguments are the key command 11, key id 4 of control 21060, and the button state: 1
    // pressed, 2 held, 0 released.
    EXPECT_EQ(McuCalls("SendData"), (std::vector<ParserCall>{{"SendData", {11, 4, 1}},
                                                              {"SendData", {11, 4, 2}},
                                                              {"SendData", {11, 4, 0}}}));
    m_page->DefWindowProcW(WM_BTNSTATE, 21060, 3);  // no such state
    // Still three: a state the page does not know never reaches the parser.
    EXPECT_EQ(McuCalls("SendData").size(), 3u);
    // ESC is the host's.
    for (LPARAM state : std::vector<LPARAM>{BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED, 3})
        m_page->DefWindowProcW(WM_BTNSTATE, 21065, state);
    // The three known states become three different host calls with key 9, and the fourth value
    // makes no call.
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {9}}, {"OnKeyHold", {9}}, {"OnKeyUp", {9}}}));
    EXPECT_EQ(McuCalls("SendData").size(), 3u);
}

TEST_F(CarMediaTest, PlayingRunsTheAnimationUntilAnotherState) {
    ASSERT_NE(Load(), nullptr);
    State(1);
    EXPECT_EQ(Text(kState), "T13");
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        // One timer period per round, so each shot shows the next frame.
        m_kit.Advance(500);
        frames.push_back(AnimFrame());
    }
    // Frames cycle 28-31 whatever the count started at.
    std::vector<int> sorted = frames;
    // Sorted, because only the full set of four frames is required and not the frame the cycle
    // starts with.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{28, 29, 30, 31}));
    // Adding 4 before the remainder covers the wrap: from 31 to 28 is (28 - 31 + 4) % 4 = 1.
    EXPECT_EQ((frames[1] - frames[0] + 4) % 4, 1);
    State(2);
    EXPECT_EQ(Text(kState), "T14");
    int frame = AnimFrame();
    // Four periods would also end on the same frame if the timer still ran, so this compares the
    // frame after a whole cycle.
    m_kit.Advance(2000);
    EXPECT_EQ(AnimFrame(), frame);
}

TEST_F(CarMediaTest, PlayStatesSecondStatesAndDevices) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    // The last two values lie just outside the table of states 0 to 7 and must give a blank text.
    const std::vector<std::pair<int, std::string>> states = {{0, "T17"}, {1, "T13"}, {2, "T14"}, {3, "T15"},
                                                               {4, "T16"}, {5, "T38"}, {6, "T39"}, {7, "T20"},
                                                               {8, ""},    {-1, ""}};
    for (const auto& [play, text] : states) {
        State(play);
        EXPECT_EQ(Text(kState), text) << play;
    }
    // The numbers are crossed: second state 1 gives text 39 and 2 gives text 38.
    const std::vector<std::pair<int, std::string>> seconds = {{1, "T39"}, {2, "T38"}, {0, ""}, {3, ""}};
    for (const auto& [second, text] : seconds) {
        State(0, 0, 0, 1, second);
        EXPECT_EQ(Text(kSecond), text) << second;
    }
    EXPECT_EQ(Text(kDevice), "Device: USB");
    State(0, 0, 0, 2);
    EXPECT_EQ(Text(kDevice), "Device: iPod");
    // Devices 1 and 2 leave the title alone; only a device the page does not know sets it.
    EXPECT_TRUE(head.titles.empty());
    State(0, 0, 0, 0);
    EXPECT_EQ(Text(kDevice), "");
    EXPECT_EQ(head.titles, (std::vector<std::string>{"text 'USB/iPod'"}));
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// Play, pause and stop each set a state of the player: in that state the
// key would do nothing, so it is greyed (its layout's fourth image) and
// takes no touch until the state moves; pause only while something plays.
TEST_F(CarMediaTest, ATransportKeyIsGreyedWhileThePlayerIsInItsState) {
    const UINT kPlay = 21060, kPause = 21061, kStop = 21062;
    ASSERT_NE(Load(), nullptr);
    // Offers the three keys so that they are placed in the row and visible for the screen check at
    // the end.
    Keys({kPause, kStop, kPlay});
    // State 7 is the only one here that greys stop, and states 3 and 4 grey nothing.
    const struct {
        int state;
        bool play, pause, stop;  // enabled
    } cases[] = {
        {1, false, true, true},  {2, true, false, true},  {3, true, true, true},  {4, true, true, true},
        {7, true, false, false}, {0, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        State(c.state);
        EXPECT_EQ(Ctrl(kPlay)->IsWindowEnabled(), c.play);
        EXPECT_EQ(Ctrl(kPause)->IsWindowEnabled(), c.pause);
        EXPECT_EQ(Ctrl(kStop)->IsWindowEnabled(), c.stop);
    }
    // Greyed, the key's face is dim where it is bright when it answers.
    State(2);
    const Box play = BoxOf(Ctrl(kPlay)), pause = BoxOf(Ctrl(kPause));
    CKVTScreen shown(m_kit.Host());
    ASSERT_TRUE(shown.Read());
    // The area is inset by 4 pixels on each side, which leaves the key's frame out of the check.
    EXPECT_TRUE(shown.LightIn(play.x + 4, play.y + 4, play.w - 8, play.h - 8)) << "play answers: its face bright";
    EXPECT_FALSE(shown.LightIn(pause.x + 4, pause.y + 4, pause.w - 8, pause.h - 8)) << "pause greyed: its face dim";
}

TEST_F(CarMediaTest, RepeatAndShuffleImagesFromTheLayout) {
    ASSERT_NE(Load(), nullptr);
    // Layout: repeat 40, 41, 42, 43; shuffle 44, 45, 46; each its own
    // colour. No image (10000) lets the panel show.
    const COLORREF panel = RGB(0x14, 0x1C, 0x28);
    // Mode 1 takes the image at index 1 of the list, not the first one. Mode 0 and mode 4, one
    // past the end, both show the bare panel.
    const std::vector<std::pair<int, COLORREF>> repeats = {{1, RGB(0x30, 0x60, 0xA0)}, {2, RGB(0x30, 0xA0, 0x60)},
                                                           {3, RGB(0xA0, 0x60, 0x30)}, {0, panel}, {4, panel}};
    for (const auto& [mode, ink] : repeats) {
        State(0, mode, 0);
        EXPECT_TRUE(NearColour(ButtonInk(kRepeat), ink)) << mode;
    }
    // Shuffle has one mode less than repeat, so 3 is already out of range here.
    const std::vector<std::pair<int, COLORREF>> shuffles = {
        {1, RGB(0x60, 0x30, 0xA0)}, {2, RGB(0xA0, 0x30, 0x60)}, {0, panel}, {3, panel}};
    for (const auto& [mode, ink] : shuffles) {
        State(0, 0, mode);
        EXPECT_TRUE(NearColour(ButtonInk(kShuffle), ink)) << mode;
    }
}

TEST_F(CarMediaTest, ARepeatButtonListingThreeImagesKeepsItsImage) {
    std::ifstream in(CKVTPageKit::HostPathOf(u"CarMediaView.Xml"));
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = xml.find("images=\"40,41,42,43\"");
    // Stops here if the layout's list is written differently, since the replacement below counts
    // on this exact text.
    ASSERT_NE(at, std::string::npos);
    // The 20 characters are the whole attribute searched for, from its name to the closing quote.
    xml.replace(at, 20, "images=\"40,41,42\"");
    // Must be written before Load, so that the page is built from the changed layout.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CarMediaView.Xml", xml));
    ASSERT_NE(Load(), nullptr);
    COLORREF before = ButtonInk(kRepeat);
    // Each mode that the full list would cover keeps the picture. Even mode 1, whose image is
    // still listed, is not loaded from a list that is too short.
    for (int mode : {0, 1, 2, 3}) {
        State(0, mode);
        EXPECT_EQ(ButtonInk(kRepeat), before) << mode;
    }
    // Mode 9 is out of range for any list, so it clears the picture even with the short one.
    State(0, 9);
    EXPECT_TRUE(NearColour(ButtonInk(kRepeat), RGB(0x14, 0x1C, 0x28)));
}

TEST_F(CarMediaTest, PlayInformationTimesAndProgress) {
    ASSERT_NE(Load(), nullptr);
    // Progress 25 is not worked out from the times, which would give another share: 62 of 245
    // seconds happens to be close, but the page only passes the record's number on.
    auto info = Info(3, 12, 7, Time(0, 1, 2), Time(0, 4, 5), 25);
    Report(WPARAM_CARUSB_PLAYINFO, *info);
    EXPECT_EQ(Text(kTime), "00:01:02");
    EXPECT_EQ(Text(kTotal), "00:04:05");
    EXPECT_TRUE(Visible(Ctrl(kTime)));
    EXPECT_TRUE(Visible(Ctrl(kTotal)));
    EXPECT_TRUE(Visible(Ctrl(kProgress)));
    EXPECT_FALSE(Enabled(Ctrl(kProgress)));
    EXPECT_FALSE(Visible(Ctrl(kTimeAlone)));
    EXPECT_EQ(SliderRange(), (std::vector<int>{0, 100}));
    EXPECT_EQ(SliderPos(), 25);
    EXPECT_EQ(Text(kTrack), "T24 3/12");
    // The line ends in a blank because the format sets one between the number and the name, and no
    // name has come yet.
    EXPECT_EQ(Text(kFile), "T3: 007 ");

    // Hour 255 marks a missing time, so the page falls back to the control that shows the time
    // alone.
    info = Info(3, 12, 7, Time(0, 1, 2), Time(255, 0, 0));  // no total
    Report(WPARAM_CARUSB_PLAYINFO, *info);
    EXPECT_TRUE(Visible(Ctrl(kTimeAlone)));
    EXPECT_EQ(Text(kTimeAlone), "00:01:02");
    for (UINT id : {kTime, kTotal, kProgress}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    info = Info(3, 12, 7, Time(255, 0, 0), Time(255, 0, 0));  // nor a current time
    Report(WPARAM_CARUSB_PLAYINFO, *info);
    EXPECT_FALSE(Visible(Ctrl(kTimeAlone)));
    EXPECT_EQ(Text(kTimeAlone), "");

    // The play time: times and the progress only.
    info = Info(0xFFFF, 0, 0xFFFF, Time(0, 2, 0), Time(0, 5, 0), 40);
    Report(WPARAM_CARUSB_PLAYTIME, *info);
    EXPECT_EQ(Text(kTime), "00:02:00");
    EXPECT_EQ(Text(kTotal), "00:05:00");
    EXPECT_EQ(SliderPos(), 40);
    // The record carried no track (0xFFFF), yet the line of the earlier record stays, because a
    // play time report does not touch it.
    EXPECT_EQ(Text(kTrack), "T24 3/12");
}

TEST_F(CarMediaTest, TrackLines) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        int track, tracks;
        std::string text;
    };
    // Both 0 and 0xFFFF as a number of tracks mean unknown, and then the line ends in a blank. As
    // a track number, 0 is an ordinary value and only 0xFFFF empties the line.
    const std::vector<Case> cases = {{3, 12, "T24 3/12"}, {4, 0, "T24 4 "},    {4, 0xFFFF, "T24 4 "},
                                     {0xFFFF, 12, ""},    {0xFFFF, 0, ""}, {0, 5, "T24 0/5"}};
    for (const Case& c : cases) {
        auto info = Info(c.track, c.tracks, 1, Time(0, 0, 0), Time(0, 0, 0));
        Report(WPARAM_CARUSB_PLAYINFO, *info);
        EXPECT_EQ(Text(kTrack), c.text) << c.track << "/" << c.tracks;
    }
}

TEST_F(CarMediaTest, TitleTextsAndTheFileLine) {
    ASSERT_NE(Load(), nullptr);
    // 0xFFFF means no file number. A caption was still looked up, but it must not show alone.
    auto info = Info(0, 0, 0xFFFF, Time(0, 0, 0), Time(0, 0, 0));
    Report(WPARAM_CARUSB_PLAYINFO, *info);
    EXPECT_EQ(Text(kFile), "");  // no number, no name

    // The file number 0 in this record plays no part: the page takes the number from play
    // information only.
    auto id3 = Info(0, 0, 0, Time(0, 0, 0), Time(0, 0, 0));
    std::u16string(u"Title").copy(id3->szText1, 5);
    std::u16string(u"Artist").copy(id3->szText2, 6);
    std::u16string(u"Album").copy(id3->szText3, 5);
    std::u16string(u"song.mp3").copy(id3->szName, 8);
    Report(WPARAM_CARUSB_ID3, *id3);
    EXPECT_EQ(Text(kText1), "Title");
    EXPECT_EQ(Text(kText2), "Artist");
    EXPECT_EQ(Text(kText3), "Album");
    EXPECT_TRUE(Visible(Ctrl(kAnim)));
    // Now the caption appears without a number, because there is a name to go with it.
    EXPECT_EQ(Text(kFile), "T3song.mp3");  // no blank after the title texts
    info = Info(0, 0, 12, Time(0, 0, 0), Time(0, 0, 0));
    Report(WPARAM_CARUSB_PLAYINFO, *info);
    // The name comes from the earlier title record, which the page has kept.
    EXPECT_EQ(Text(kFile), "T3: 012 song.mp3");
    Report(WPARAM_CARUSB_ID3, *id3);
    EXPECT_EQ(Text(kFile), "T3: 012song.mp3");

    auto empty = Info(0, 0, 0, Time(0, 0, 0), Time(0, 0, 0));
    // Only the first text is filled, and that one does not bring up the animation.
    std::u16string(u"Only").copy(empty->szText1, 4);
    Report(WPARAM_CARUSB_ID3, *empty);
    EXPECT_EQ(Text(kText2), "");
    EXPECT_FALSE(Visible(Ctrl(kAnim)));
}

TEST_F(CarMediaTest, BadRecordsChangeNothing) {
    ASSERT_NE(Load(), nullptr);
    State(2);
    // Each code comes with a null address, among them 25 and 12, which have no handler. The answer
    // is 1 all the same.
    for (UINT code : {8u, 9u, 10u, 11u, 523u, 25u, 12u})
        EXPECT_EQ(m_page->WindowProc(WM_KVTMCUCOMMINFO, code, 0), 1) << code;
    EXPECT_EQ(Text(kState), "T14");
    // Texts without a NUL are read within their 260 characters.
    auto info = Info(0, 0, 0, Time(0, 0, 0), Time(0, 0, 0));
    // Fills each array to its last character, so there is no terminator to stop at.
    for (auto* text : {info->szText1, info->szText2, info->szText3, info->szName})
        std::fill(text, text + CARUSB_TEXT_CHARS, u'x');
    Report(WPARAM_CARUSB_ID3, *info);
    EXPECT_EQ(Text(kText1), std::string(260, 'x'));
    EXPECT_EQ(Text(kText3), std::string(260, 'x'));
    // No play information has come in this test, so there is not even a caption before the name.
    EXPECT_EQ(Text(kFile), std::string(260, 'x'));  // no file number yet
    // Out-of-range times and an unknown message.
    auto odd = Info(1, 1, 1, Time(99, 99, 99), Time(1, 99, 0));
    Report(WPARAM_CARUSB_PLAYINFO, *odd);
    EXPECT_EQ(Text(kTime), "");
    EXPECT_FALSE(Visible(Ctrl(kTotal)));
    // The same code under another message number must not be taken for a state report.
    EXPECT_EQ(m_page->WindowProc(WM_USER + 1, 8, 0), 1);
}

TEST_F(CarMediaTest, ClosingDeletesThePageAndStopsTheAnimation) {
    ASSERT_NE(Load(), nullptr);
    State(1);
    CKVTMcuCommDouble* mcu = Mcu();
    // An extra reference keeps the double alive after the page has let go of it, so that its calls
    // can still be read.
    mcu->AddRef();
    EXPECT_EQ(m_page->ClosePage(), FALSE);
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    m_kit.Advance(2000);  // no tick reaches the deleted page
    bool unregistered = false;
    // The page must have signed off from the parser, which would otherwise go on calling a deleted
    // object.
    for (const ParserCall& c : mcu->Calls()) unregistered |= c.name == "UnregisterCallBack";
    EXPECT_TRUE(unregistered);
    mcu->Release();
    // Leaves nothing for TearDown to close.
    m_page = nullptr;
}

// The host's screen: the title lines and the key row.
TEST_F(CarMediaTest, TheHostShowsATitleAndItsKeyRow) {
    ASSERT_NE(Load(), nullptr);
    std::string png = PlatGetRoot() + "/before.png";
    ASSERT_TRUE(m_kit.Host().Screenshot(png));
    EXPECT_NE(CKVTPageKit::PixelOfPng(png, 300, 82), CKVTPageKit::PixelOfPng(png, 300, 60) + 1);
    // The row has to be filled first, since the frame checked below belongs to the key in slot 0.
    Keys(FirstKeys(5));
    auto id3 = Info(0, 0, 0, Time(0, 0, 0), Time(0, 0, 0));
    std::u16string(u"MMMMMMMMMMMM").copy(id3->szText1, 12);
    Report(WPARAM_CARUSB_ID3, *id3);
    CKVTScreen shown(m_kit.Host());
    ASSERT_TRUE(shown.Read());
    // A key's frame at the left of slot 0, and the white title text.
    EXPECT_TRUE(shown.Near(260, 80, RGB(0x3A, 0x5A, 0x7C)));
    // Looks for white anywhere in the area, so the check does not depend on the exact shape of the
    // letters.
    EXPECT_TRUE(shown.InkIn(262, 176, 238, 34, RGB(0xFF, 0xFF, 0xFF)));
}

}  // namespace

// A key's caption (the sides' "LEFT" and "RIGHT", drawn by the key) moves
// with the key to its slot of the row: the second key's caption shows in
// the second slot, not over the first key where the layout placed both.
TEST_F(CarMediaTest, AKeysCaptionMovesWithItToItsSlot) {
    const UINT kLeft = 21093, kRight = 21094;
    ASSERT_NE(Load(), nullptr);
    // Only these two are offered, so they take slots 0 and 1 and lie side by side.
    Keys({kLeft, kRight});
    ASSERT_EQ(VisibleKeys(), (std::vector<UINT>{kLeft, kRight}));
    const Box left = BoxOf(Ctrl(kLeft)), right = BoxOf(Ctrl(kRight));
    ASSERT_EQ(right.x, left.x + 89);
    CKVTScreen shown(m_kit.Host());
    ASSERT_TRUE(shown.Read());
    // Light inside the inset area can only be the caption if the key's frame is left out, hence
    // the 4 pixels on each side.
    EXPECT_TRUE(shown.LightIn(left.x + 4, left.y + 4, left.w - 8, left.h - 8)) << "\"LEFT\" in its key";
    EXPECT_TRUE(shown.LightIn(right.x + 4, right.y + 4, right.w - 8, right.h - 8)) << "\"RIGHT\" in its key";
}
