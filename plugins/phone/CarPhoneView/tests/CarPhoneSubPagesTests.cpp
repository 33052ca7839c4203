// The car phone's music, phonebook and call log pages.
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "CarPhoneTestKit.h"
#include "KVTCommItems.h"
#include "KVTListItem.h"
#include "KVTMcuCommDouble.h"
#include "KVTScreen.h"
#include "TestCtrl.h"

namespace {

using namespace carphone;

// The transport keys in display order, with their byte of the key set.
struct KeyByte {
    int byte;
    UINT ctrl;
};
const KeyByte kKeys[] = {{4, 22821},  {0, 22847},  {14, 22848}, {5, 22822}, {2, 22820},  {15, 22851},
                         {16, 22852}, {6, 22818},  {7, 22819},  {11, 22853}, {12, 22854}, {13, 22817},
                         {1, 22849},  {3, 22850},  {8, 22823},  {9, 22824},  {10, 22825}};
const UINT kKeyBack = 22826, kKeyForward = 22827, kKeyBar = 22855;

template <size_t N>
void CopyText(WCHAR (&field)[N], const char16_t* text) {
    std::memcpy(field, text, (std::char_traits<char16_t>::length(text) + 1) * sizeof(WCHAR));
}

// The first n keys of the display order present.
CARMEDIAKEYSTATE KeySet(int n) {
    CARMEDIAKEYSTATE keys{};
    for (int i = 0; i < n; ++i) keys.byKeys[kKeys[i].byte] = 1;
    return keys;
}

PLAYTIME Time(BYTE h, BYTE m, BYTE s) { return PLAYTIME{h, m, s}; }

CARBTLISTITEM Row(int row, const char16_t* name) {
    CARBTLISTITEM item{};
    item.nRow = row;
    CopyText(item.szText[0], name);
    return item;
}

// A cell's text as the list holds it.
std::u16string Cell(IKVTCtrlBase* list, int row, int column) {
    if (!list) return u"<no list>";
    CKVTListItem item;
    item.nRow = row;
    item.nColumn = column;
    list->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    return item.pszText ? std::u16string(item.pszText) : std::u16string();
}

int ListInt(IKVTCtrlBase* list, UINT cmd) {
    int value = -99;
    if (list) list->BaseMsgEx(cmd, reinterpret_cast<WPARAM>(&value), sizeof(value));
    return value;
}

}  // namespace

class CarPhoneSubPagesTest : public CarPhoneTest {
protected:
    using CarPhoneTest::CarPhoneTest;
    // The plug-in shown with a sub page, the microcontroller's double too
    // unless told otherwise; the sub page.
    CKVTPage* Show(UINT subPageId, bool mcu = true) {
        if (mcu) m_kit.AddParser<CKVTMcuCommDouble>();
        if (!Load(subPageId)) return nullptr;
        Features(m_root, 0x7F);
        return Sub();
    }
    static std::vector<ParserCall> McuCalls(const std::string& name) {
        return kvtphonetest::ParserCalls(CLSID_KVTMcuComm, name);
    }
    // A music report as the microcontroller's registration delivers it.
    template <class Record>
    static void Music(CKVTPage* page, UINT code, const Record& record) {
        page->WindowProc(WM_KVTMCUCOMMINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    // The (list, row) pairs of a call of that name, oldest first.
    static std::vector<std::pair<long long, long long>> ListCalls(const std::string& name) {
        std::vector<std::pair<long long, long long>> pairs;
        for (const ParserCall& call : ParserCalls(name)) pairs.emplace_back(call.args.at(0), call.args.at(1));
        return pairs;
    }
};

// ---- Music

// The key set laid out: up to six keys share one page, spread evenly; from
// seven on five a page with the page buttons in the sixth place, both on a
// page between the first and the last; the keys keep the display order.
TEST_F(CarPhoneSubPagesTest, MusicKeysLayOutOnPages) {
    CKVTPage* music = Show(kMusicPage);
    ASSERT_NE(music, nullptr);
    const struct {
        int keys;
        int page;  // pages turned forward
        std::vector<int> xs;  // of the keys shown, in order
        bool back, forward;
    } cases[] = {
        {3, 0, {236, 436, 636}, false, false},
        {6, 0, {186, 286, 386, 486, 586, 686}, false, false},
        {8, 0, {186, 286, 386, 486, 586}, false, true},
        {8, 1, {186, 286, 386}, true, false},
        {11, 1, {186, 286, 386, 486, 586}, true, true},
        {11, 2, {186}, true, false},
        {0, 0, {}, false, false},
    };
    for (const auto& c : cases) {
        Music(music, WPARAM_CARBTMUSIC_KEYSHOW, KeySet(c.keys));
        for (int i = 0; i < c.page; ++i) m_root->DefWindowProcW(WM_COMMAND, kKeyForward, 0);
        std::vector<int> xs;
        std::vector<size_t> shown;
        for (size_t i = 0; i < std::size(kKeys); ++i)
            if (Shown(music, kKeys[i].ctrl)) {
                shown.push_back(i);
                xs.push_back(BoxIn(music, kKeys[i].ctrl).x);
                EXPECT_EQ(BoxIn(music, kKeys[i].ctrl), (Box{xs.back(), 330, 100, 83}));
            }
        EXPECT_EQ(xs, c.xs) << c.keys << " keys, page " << c.page;
        // The keys shown are the page's share of the display order.
        for (size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], c.page * 5 + k) << c.keys;
        EXPECT_EQ(Shown(music, kKeyBack), c.back) << c.keys << " keys, page " << c.page;
        EXPECT_EQ(Shown(music, kKeyForward), c.forward) << c.keys << " keys, page " << c.page;
        EXPECT_EQ(Shown(music, kKeyBar), c.keys > 0) << c.keys;
        if (c.keys > 6) { EXPECT_EQ(BoxIn(music, kKeyForward), (Box{686, 330, 100, 83})); }
    }
}

// Times, progress, track counter, play state, texts and device names.
TEST_F(CarPhoneSubPagesTest, MusicShowsWhatThePlayerReports) {
    CKVTPage* music = Show(kMusicPage);
    ASSERT_NE(music, nullptr);
    const UINT timeAlone = 22837, curTime = 22846, total = 22838, bar = 22845, counter = 22829;

    CARUSB_PlayInfo info{};
    info.tmCurrent = Time(0, 1, 2);
    info.tmTotal = Time(255, 0, 0);
    info.nTrack = 3;
    info.nTracks = 12;
    Music(music, WPARAM_CARBTMUSIC_PLAYINFO, info);
    EXPECT_TRUE(Shown(music, timeAlone));
    EXPECT_EQ(TextIn(music, timeAlone), u"00:01:02");
    EXPECT_FALSE(Shown(music, total));
    EXPECT_FALSE(Shown(music, curTime));
    EXPECT_FALSE(Shown(music, bar));
    const std::u16string prefix = music->GetLanguageFileText(u"DVD.lng", 24);
    EXPECT_FALSE(prefix.empty());
    EXPECT_EQ(TextIn(music, counter), prefix + u" 3/12");

    info.tmTotal = Time(0, 4, 0);
    info.nProgress = 25;
    info.nTracks = CARUSB_NONE;
    Music(music, WPARAM_CARBTMUSIC_PLAYINFO, info);
    EXPECT_FALSE(Shown(music, timeAlone));
    EXPECT_TRUE(Shown(music, curTime));
    EXPECT_EQ(TextIn(music, total), u"00:04:00");
    EXPECT_TRUE(Shown(music, bar));
    EXPECT_FALSE(On(music, bar));
    int lo = -1, hi = -1, pos = -1;
    music->GetCtrl(bar)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(TextIn(music, counter), prefix + u" 3 ");
    info.nTrack = CARUSB_NONE;
    Music(music, WPARAM_CARBTMUSIC_PLAYINFO, info);
    EXPECT_EQ(TextIn(music, counter), u"");

    // Progress 101 leaves the bar; the times still change.
    info.nProgress = 101;
    info.tmCurrent = Time(0, 2, 0);
    Music(music, WPARAM_CARBTMUSIC_PLAYTIME, info);
    music->GetCtrl(bar)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
    EXPECT_EQ(pos, 25);
    EXPECT_EQ(TextIn(music, curTime), u"00:02:00");
    for (PLAYTIME bad : {Time(255, 0, 0), Time(0, 60, 0)}) {
        info.tmCurrent = bad;
        Music(music, WPARAM_CARBTMUSIC_PLAYTIME, info);
        EXPECT_EQ(TextIn(music, curTime), u"");
        EXPECT_EQ(TextIn(music, timeAlone), u"");
    }

    // The play state's text; stopped hides repeat and shuffle.
    const struct {
        int state;
        int text;
        bool modes;
    } states[] = {{0, 17, false}, {1, 13, true}, {2, 14, true}, {7, -1, true}};
    for (const auto& s : states) {
        CARUSB_STATE state{};
        state.nPlayState = s.state;
        Music(music, WPARAM_CARBTMUSIC_STATE, state);
        EXPECT_EQ(TextIn(music, 22834),
                  s.text < 0 ? std::u16string() : music->GetLanguageFileText(u"DVD.lng", s.text))
            << s.state;
        EXPECT_EQ(Shown(music, 22835), s.modes) << s.state;
        EXPECT_EQ(Shown(music, 22836), s.modes) << s.state;
    }

    // The texts: 22816 only with the second or the third.
    CARUSB_PlayInfo texts{};
    CopyText(texts.szText1, u"Title");
    Music(music, WPARAM_CARBTMUSIC_ID3, texts);
    EXPECT_EQ(TextIn(music, 22832), u"Title");
    EXPECT_FALSE(Shown(music, 22816));
    CopyText(texts.szText3, u"Album");
    Music(music, WPARAM_CARBTMUSIC_ID3, texts);
    EXPECT_EQ(TextIn(music, 22831), u"Album");
    EXPECT_TRUE(Shown(music, 22816));
    // A text filling its field is read within it.
    for (WCHAR& c : texts.szText1) c = u'x';
    Music(music, WPARAM_CARBTMUSIC_ID3, texts);
    EXPECT_EQ(TextIn(music, 22832).size(), static_cast<size_t>(CARUSB_TEXT_CHARS));

    CARBTDEVICENAME names{};
    CopyText(names.szHandsFreeName, u"Phone A");
    Music(music, WPARAM_CARBTMUSIC_DEVICENAME, names);
    EXPECT_EQ(TextIn(music, 22828), u"HFP: Phone A");
    EXPECT_EQ(TextIn(music, 22830), u"");
    CopyText(names.szMusicName, u"Phone B");
    Music(music, WPARAM_CARBTMUSIC_DEVICENAME, names);
    EXPECT_EQ(TextIn(music, 22830), u"Music: Phone B");

    // Null records change nothing and do not fail.
    for (UINT code : {6u, 12u, 27u, 39u, 40u, 267u, 282u}) EXPECT_EQ(music->WindowProc(WM_KVTMCUCOMMINFO, code, 0), 1);
}

// On the test control library: the images the indicators and the call icon
// load.
class CarMusicImagesTest : public CarPhoneSubPagesTest {
protected:
    CarMusicImagesTest() : CarPhoneSubPagesTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    static std::vector<int> Images(CKVTPage* page, UINT id) {
        const TestCtrlRecord* record = TestRecordOf(page->GetCtrl(id));
        return record ? record->images : std::vector<int>{-1};
    }
};

// Each mode picks an image id of its indicator's layout entry (10000 for
// none); an entry of fewer than three ids keeps the indicator's image; the
// call icon's byte picks the second image of its entry.
TEST_F(CarMusicImagesTest, IndicatorsTakeTheirLayoutImages) {
    // The pictures made as buttons of the test control library, which record
    // the images they load; the shuffle indicator's entry cut to two ids.
    std::ifstream in(CKVTPageKit::HostPathOf(u"CarBTMusicPage.Xml"));
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = xml.find(from);
        if (at != std::string::npos) xml.replace(at, from.size(), to);
        return at != std::string::npos;
    };
    for (const char* id : {"22835", "22836", "22839", "22882"})
        ASSERT_TRUE(replace("id=\"" + std::string(id) + "\" class=\"KVTPicture\"",
                            "id=\"" + std::string(id) + "\" class=\"KVTButton\""));
    ASSERT_TRUE(replace("images=\"10000,44,45\"", "images=\"10000,44\""));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CarBTMusicPage.Xml", xml));

    CKVTPage* music = Show(kMusicPage);
    ASSERT_NE(music, nullptr);
    const std::vector<int> shuffle = Images(music, 22836);
    const struct {
        BYTE repeat, third;
        int repeatImage, thirdImage;
    } cases[] = {{0, 1, 40, 46}, {3, 2, 43, 47}, {4, 0, 10000, 10000}, {2, 3, 42, 10000}};
    for (const auto& c : cases) {
        CARUSB_STATE state{};
        state.nPlayState = 1;
        state.m_byRepeat = c.repeat;
        state.byShuffle = 1;
        state.bySecondState = c.third;
        Music(music, WPARAM_CARBTMUSIC_STATE, state);
        EXPECT_EQ(Images(music, 22835), std::vector<int>{c.repeatImage}) << int(c.repeat);
        EXPECT_EQ(Images(music, 22839), std::vector<int>{c.thirdImage}) << int(c.third);
        EXPECT_EQ(Images(music, 22836), shuffle);
    }
    BYTE icon[CARBTMUSIC_ICON_SIZE] = {};
    Music(music, WPARAM_CARBTMUSIC_ICON, icon);
    EXPECT_EQ(Images(music, 22882), std::vector<int>{60});
    icon[9] = 1;
    Music(music, WPARAM_CARBTMUSIC_ICON, icon);
    EXPECT_EQ(Images(music, 22882), std::vector<int>{61});
}

// The page binds the microcontroller's parser and asks it for the music;
// a transport key's press, hold and release reach it as (26, key, state)
// through the root; without the parser they are dropped; the page goes
// unregistered.
TEST_F(CarPhoneSubPagesTest, MusicKeysReachTheMicrocontroller) {
    CKVTPage* music = Show(kMusicPage);
    ASSERT_NE(music, nullptr);
    std::vector<long long> asked;
    for (const ParserCall& call : McuCalls("RequestInfo")) asked.push_back(call.args.at(0));
    EXPECT_EQ(asked, (std::vector<long long>{282, 12, 40, 27, 267}));
    Music(music, WPARAM_CARBTMUSIC_KEYSHOW, KeySet(3));
    const UINT key = kKeys[0].ctrl;  // byte 4: parser key 124
    for (LPARAM state : {1, 2, 0, 5}) EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, key, state), 0);
    std::vector<std::vector<long long>> sent;
    for (const ParserCall& call : McuCalls("SendData")) sent.push_back(call.args);
    EXPECT_EQ(sent, (std::vector<std::vector<long long>>{{26, 124, 1}, {26, 124, 2}, {26, 124, 0}}));
    EXPECT_TRUE(ParserCalls("OnKeyDown").empty());  // nothing for the car phone

    std::vector<CKVTRecordingParser*> doubles = kvtparsers::FindParsers(CLSID_KVTMcuComm);
    ASSERT_EQ(doubles.size(), 1u);
    auto* mcu = dynamic_cast<CKVTMcuCommDouble*>(doubles[0]);
    ASSERT_NE(mcu, nullptr);
    EXPECT_TRUE(mcu->IsRegistered(music));
    mcu->AddRef();
    m_root->ClosePage();
    m_root = nullptr;
    EXPECT_FALSE(mcu->IsRegistered(music));
    mcu->Release();
}

TEST_F(CarPhoneSubPagesTest, MusicWithoutTheMicrocontrollerDropsItsKeys) {
    CKVTPage* music = Show(kMusicPage, false);
    ASSERT_NE(music, nullptr);
    Music(music, WPARAM_CARBTMUSIC_KEYSHOW, KeySet(3));
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kKeys[0].ctrl, 1), 0);
    EXPECT_TRUE(ParserCalls("OnKeyDown").empty());
    EXPECT_TRUE(kvtparsers::FindParsers(CLSID_KVTMcuComm).empty());
}

// Every page, each made and shown in turn, takes the items of both parsers
// that are plain values as values: none is read as a record, and a row
// count is bounded before the page appends rows.
TEST_F(CarPhoneSubPagesTest, PlainValuesStayValuesOnEveryPage) {
    ASSERT_NE(Show(kMusicPage), nullptr);
    for (UINT id = kMusicPage; id <= kVolumePage; ++id) {
        ASSERT_TRUE(m_root->SwitchSubPage(id));
        kvtphonetest::SendPlainValues(CLSID_KVTCarBt, WM_KVTCARBTINFO, kCarBtItems);
        kvtphonetest::SendPlainValues(CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, kMcuCommItems);
    }
    ASSERT_TRUE(m_root->SwitchSubPage(kPhonebookPage));
    kvtparsers::SendClassEvent(CLSID_KVTCarBt, WM_KVTCARBTINFO, WPARAM_CARBTNEW_LISTCOUNT0, INT_MAX);
    EXPECT_EQ(ListInt(Sub()->GetCtrl(22928), LSTCMD_GETCOUNT), kMaxListRows);
}

// Nothing a person touches on any page, with its notice, keyboard or dialog
// open, reaches into the shortcut row.
TEST_F(CarPhoneSubPagesTest, EveryPageLiesAboveTheShortcutRow) {
    ASSERT_NE(Show(kMusicPage), nullptr);
    Music(Sub(), WPARAM_CARBTMUSIC_KEYSHOW, KeySet(8));
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 0, {}, 0});
    const struct {
        UINT page, opener;  // a control whose click opens a keyboard or dialog; 0 none
    } pages[] = {{kMusicPage, 0},     {kDialPage, 0},     {kPhonebookPage, 0}, {kCallLogPage, 0}, {kSpeedDialPage, 23128},
                 {kPairPage, 23045},  {kSettingPage, 22987}, {kSettingPage, 22988}, {kPairingPage, 0}, {kVolumePage, 0}};
    for (const auto& p : pages) {
        ASSERT_TRUE(m_root->SwitchSubPage(p.page));
        if (p.opener) m_root->DefWindowProcW(WM_COMMAND, p.opener, 0);
        EXPECT_EQ(kvtphonetest::TouchableUnderShortcutRow(PAGEID_CARPHONE), std::vector<UINT>{})
            << "sub page " << p.page << " opened by " << p.opener;
    }
}

// A refresh of the root gives the music page its own captions again, and
// the tabs theirs.
TEST_F(CarPhoneSubPagesTest, ARefreshGivesTheMusicPageItsCaptionsAgain) {
    CKVTPage* music = Show(kMusicPage);
    ASSERT_NE(music, nullptr);
    const struct {
        UINT id;
        std::u16string text;
    } captions[] = {{22883, u"Call..."}, {22825, u"ESC"}, {22853, u"LEFT"}, {22854, u"RIGHT"},
                    {kTabMusic, m_root->GetLanguageFileText(u"CarPhoneView.lng", 6)}};
    for (const auto& c : captions) music->GetCtrl(c.id)->SetWindowText(u"?");
    EXPECT_EQ(m_root->DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0), 0);
    for (const auto& c : captions) EXPECT_EQ(TextIn(music, c.id), c.text) << c.id;
}

// ---- Phonebook

class CarPhonebookTest : public CarPhoneSubPagesTest {
protected:
    void SetUp() override {
        CarPhoneSubPagesTest::SetUp();
        m_page = Show(kPhonebookPage, false);
        ASSERT_NE(m_page, nullptr);
        m_list = m_page->GetCtrl(22928);
        ASSERT_NE(m_list, nullptr);
    }
    void Count(LPARAM rows) { Info(m_page, WPARAM_CARBTNEW_LISTCOUNT0, rows); }
    // Groups as (group, first row, contacts).
    void Index(std::initializer_list<std::tuple<int, int, int>> groups) {
        CARBTPBINDEX index{};
        for (const auto& [g, first, count] : groups) {
            index.nFirst[g] = first;
            index.nCount[g] = count;
        }
        Report(m_page, WPARAM_CARBTNEW_LISTCOUNT5, index);
    }
    int Top() { return ListInt(m_list, LSTCMD_GETTOP); }
    int Rows() { return ListInt(m_list, LSTCMD_GETCOUNT); }
    void SetTop(int row) { m_list->BaseMsgEx(LSTCMD_SETTOP, static_cast<WPARAM>(row), 0); }

    CKVTPage* m_page = nullptr;
    IKVTCtrlBase* m_list = nullptr;
};

// A phonebook with no contacts says so over the empty list (an empty black
// area told nothing); one with contacts shows them.
TEST_F(CarPhonebookTest, NoContactsAreSaidOverTheList) {
    const UINT kNoContacts = 22958;
    const std::u16string said = m_page->GetLanguageFileText(u"CarPhoneView.lng", 26);
    ASSERT_FALSE(said.empty());
    EXPECT_FALSE(Shown(m_page, kNoContacts)) << "before any count";
    const struct {
        LPARAM count;
        bool said;
    } cases[] = {{0, true}, {40, false}, {-1, true}, {3, false}, {0, true}};
    for (const auto& c : cases) {
        Count(c.count);
        EXPECT_EQ(Shown(m_page, kNoContacts), c.said) << c.count;
        EXPECT_EQ(TextIn(m_page, kNoContacts), said) << c.count;
    }
}

// A letter button tries its groups from the one after the group at the top
// (or its first), wrapping, and scrolls to the first that holds contacts.
TEST_F(CarPhonebookTest, LetterButtonsScrollToTheirGroups) {
    Count(200);
    const struct {
        std::initializer_list<std::tuple<int, int, int>> index;
        int top;
        UINT button;
        int expected;
    } cases[] = {
        {{{0, 0, 10}, {1, 10, 10}, {2, 20, 10}}, 10, 22932, 20},    // at B: C
        {{{0, 0, 10}, {1, 10, 10}, {2, 20, 0}}, 10, 22932, 0},      // C empty: A
        {{{0, 0, 0}, {1, 10, 10}, {2, 20, 0}}, 10, 22932, 10},      // A too: B
        {{{15, 40, 5}, {16, 45, 5}, {17, 50, 5}}, 43, 22937, 40},   // not at a group: P
        {{{15, 40, 0}, {16, 45, 0}, {17, 50, 5}}, 43, 22937, 50},   // P, Q empty: R
        {{{27, 60, 0}}, 7, 22941, 7},                               // group 27 empty: stays
        {{{26, 60, 4}}, 7, 22940, 60},
        {{{3, 250, 4}}, 7, 22933, 7},                               // first row beyond the count: stays
        {{{3, -4, 4}}, 7, 22933, 7},                                // a first row below 0 counts as empty
    };
    for (const auto& c : cases) {
        Index(c.index);
        SetTop(c.top);
        ClearParserCalls();
        m_root->DefWindowProcW(WM_COMMAND, c.button, 0);
        EXPECT_EQ(Top(), c.expected) << "button " << c.button << " from " << c.top;
        if (c.expected != c.top) { EXPECT_EQ(ListCalls("SetListPos"), (std::vector<std::pair<long long, long long>>{{0, c.expected}})); }
    }
}

// A button is enabled when one of its groups holds contacts.
TEST_F(CarPhonebookTest, LetterButtonsFollowTheIndex) {
    Index({{26, 0, 3}, {27, 3, 2}});
    for (UINT id = 22932; id <= 22941; ++id) EXPECT_EQ(On(m_page, id), id >= 22940) << id;
    Index({{25, 0, 1}});
    for (UINT id = 22932; id <= 22941; ++id) EXPECT_EQ(On(m_page, id), id == 22939) << id;
}

// The row count follows the reports; rows come row by row, each read within
// its field, the name or else the first text that is not empty.
TEST_F(CarPhonebookTest, RowsFollowTheParser) {
    const struct {
        int before;
        LPARAM count;
        int after;
    } sizes[] = {{40, 0, 0}, {0, 40, 40}, {10, 12, 12}, {12, 3, 3}, {10, -5, 0}, {10, INT_MIN, 0}, {10, INT_MAX, kMaxListRows}};
    for (const auto& s : sizes) {
        Count(s.before);
        ASSERT_EQ(Rows(), s.before);
        Count(s.count);
        EXPECT_EQ(Rows(), s.after) << s.before << " to " << s.count;
    }
    Count(3);
    Report(m_page, WPARAM_CARBTNEW_LISTITEM1, Row(1, u"Anna"));
    CARBTLISTITEM noName = Row(2, u"");
    CopyText(noName.szText[3], u"0123");  // +1568
    CopyText(noName.szText[1], u"9999");  // +528: later in the order
    Report(m_page, WPARAM_CARBTNEW_LISTITEM1, noName);
    Report(m_page, WPARAM_CARBTNEW_LISTITEM1, Row(3, u"Beyond"));
    Report(m_page, WPARAM_CARBTNEW_LISTITEM1, Row(-1, u"Before"));
    EXPECT_EQ(ListRows(m_list), (std::vector<ListRow>{{u"", 0}, {u"Anna", -1}, {u"0123", -1}}));
    CARBTLISTITEM full = Row(0, u"");
    for (WCHAR& c : full.szText[0]) c = u'n';
    Report(m_page, WPARAM_CARBTNEW_LISTITEM1, full);
    EXPECT_EQ(Cell(m_list, 0, 0), std::u16string(CARBT_TEXT_MAX, u'n'));
    EXPECT_EQ(Info(m_page, WPARAM_CARBTNEW_LISTITEM1, 0), 1);
}

// The selected row's text stands out from its row: light on the selected
// row's colour, on the phonebook and each call list.
TEST_F(CarPhonebookTest, TheSelectedRowsTextCanBeRead) {
    const struct {
        UINT page, list;
        UINT rowCode, countCode;
    } lists[] = {{kPhonebookPage, 22928, WPARAM_CARBTNEW_LISTITEM1, WPARAM_CARBTNEW_LISTCOUNT0},
                 {kCallLogPage, 22968, WPARAM_CARBTNEW_LISTITEM2, WPARAM_CARBTNEW_LISTCOUNT1}};
    for (const auto& l : lists) {
        ASSERT_TRUE(m_root->SwitchSubPage(l.page));
        CKVTPage* page = Sub();
        Info(page, l.countCode, 2);
        Report(page, l.rowCode, Row(0, u"MMMMMMMM"));
        IKVTCtrlBase* list = page->GetCtrl(l.list);
        ASSERT_NE(list, nullptr);
        list->BaseMsgEx(LSTCMD_SETSEL, 0, 0);
        const Box box = BoxOf(list);
        CKVTScreen screen(m_kit.Host());
        EXPECT_TRUE(screen.LightIn(box.x, box.y, box.w / 2, 40)) << "list " << l.list;
    }
}

// Every page step, scroll release and showing reports the top row; a tap
// chooses the row, a drag reports the top; details fill the pop-up.
TEST_F(CarPhonebookTest, ScreenAndChoiceReachTheParser) {
    Count(100);
    ClearParserCalls();
    m_root->DefWindowProcW(WM_COMMAND, 22931, 0);
    const int afterStep = Top();
    EXPECT_GT(afterStep, 0);
    m_root->DefWindowProcW(WM_COMMAND, 22929, 0);
    SetTop(30);
    m_root->DefWindowProcW(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 22930), 0);
    m_root->DefWindowProcW(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 4242), 0);  // not its scroll bar
    m_root->DefWindowProcW(WM_LISTITEMCLICK, 22928, -1);
    m_root->SwitchSubPage(kDialPage);
    m_root->SwitchSubPage(kPhonebookPage);
    EXPECT_EQ(ListCalls("SetListPos"), (std::vector<std::pair<long long, long long>>{
                                           {0, afterStep}, {0, 0}, {0, 30}, {0, 30}, {0, 30}}));
    m_list->BaseMsgEx(LSTCMD_SETSEL, 33, 0);
    m_root->DefWindowProcW(WM_LISTITEMCLICK, 22928, 33);
    EXPECT_EQ(ListCalls("SelectListItem"), (std::vector<std::pair<long long, long long>>{{0, 33}}));

    CARBTLISTITEM details = Row(33, u"Anna");
    const char16_t* texts[] = {u"", u"t528", u"t1048", u"t1568", u"t2088"};
    for (int i = 1; i < 5; ++i) CopyText(details.szText[i], texts[i]);
    Report(m_page, WPARAM_CARBTNEW_LISTITEM6, details);
    EXPECT_TRUE(Shown(m_page, 22942));
    EXPECT_EQ(TextIn(m_page, 22944), u"Anna");
    EXPECT_EQ(TextIn(m_page, 22949), u"t1568");
    EXPECT_EQ(TextIn(m_page, 22950), u"t1048");
    EXPECT_EQ(TextIn(m_page, 22951), u"t528");
    EXPECT_EQ(TextIn(m_page, 22952), u"t2088");
    m_root->DefWindowProcW(WM_COMMAND, 22943, 0);
    EXPECT_FALSE(Shown(m_page, 22942));
}

// The letter buttons share ids with the dial pad: on the phonebook they
// send no dial key.
TEST_F(CarPhonebookTest, LetterButtonsSendNoDialKeys) {
    m_root->SwitchSubPage(kDialPage);
    m_root->SwitchSubPage(kPhonebookPage);
    ClearParserCalls();
    for (UINT id = 22930; id <= 22941; ++id) EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, id, 1), 0) << id;
    EXPECT_TRUE(ParserCalls("OnKeyDown").empty());
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kTabDial, 1), 0);  // the tabs still switch
    EXPECT_FALSE(m_kit.KeyCalls().empty());
}

// ---- Call log

class CarCallLogTest : public CarPhoneSubPagesTest {
protected:
    void SetUp() override {
        CarPhoneSubPagesTest::SetUp();
        m_page = Show(kCallLogPage, false);
        ASSERT_NE(m_page, nullptr);
    }
    IKVTCtrlBase* List(int k) { return m_page->GetCtrl(22967 + static_cast<UINT>(k)); }

    CKVTPage* m_page = nullptr;
};

// The date column: the day's ordinal, the month's text, hours and minutes,
// a minute of 0 with seconds shown as 1.
TEST_F(CarCallLogTest, RowsShowTheCallsDate) {
    Info(m_page, WPARAM_CARBTNEW_LISTCOUNT1, 1);
    const struct {
        BYTE month, day, hour, minute, second;
        std::u16string text;
    } cases[] = {
        {1, 21, 8, 5, 0, u"21st Jan. 08:05"}, {2, 1, 0, 0, 0, u"1st Feb. 00:00"},  {3, 2, 0, 0, 0, u"2nd Mar. 00:00"},
        {4, 3, 0, 0, 0, u"3rd Apr. 00:00"},   {5, 11, 0, 0, 0, u"11th May. 00:00"}, {6, 12, 0, 0, 0, u"12th Jun. 00:00"},
        {7, 13, 0, 0, 0, u"13th Jul. 00:00"}, {8, 22, 0, 0, 0, u"22nd Aug. 00:00"}, {9, 23, 0, 0, 0, u"23rd Sep. 00:00"},
        {12, 31, 0, 0, 0, u"31st Dec. 00:00"}, {10, 4, 9, 0, 30, u"4th Oct. 09:01"}, {11, 4, 9, 0, 0, u"4th Nov. 09:00"},
        {0, 5, 1, 2, 0, u"5th  01:02"},       {13, 5, 1, 2, 0, u"5th  01:02"},
    };
    for (const auto& c : cases) {
        CARBTLISTITEM item = Row(0, u"Anna");
        item.byMonth = c.month;
        item.byDay = c.day;
        item.byHour = c.hour;
        item.byMinute = c.minute;
        item.bySecond = c.second;
        Report(m_page, WPARAM_CARBTNEW_LISTITEM2, item);
        EXPECT_EQ(Cell(List(1), 0, 1), c.text);
    }
    EXPECT_EQ(ListRows(List(1)), (std::vector<ListRow>{{u"Anna", 0}}));  // a row sets data word 0
}

// A scroll of the list shown let go (the scroll bar's or a list's) reports
// its top row; another control's, or a scroll not let go, reports nothing.
TEST_F(CarCallLogTest, AScrollLetGoReportsTheTopRow) {
    m_root->DefWindowProcW(WM_COMMAND, 22966, 0);
    Info(m_page, WPARAM_CARBTNEW_LISTCOUNT2, 40);
    List(2)->BaseMsgEx(LSTCMD_SETTOP, 12, 0);
    const struct {
        WORD code;
        UINT from;
        bool reported;
    } cases[] = {{SB_THUMBPOSITION, 22972, true},  {SB_THUMBPOSITION, 22968, true}, {SB_THUMBPOSITION, 22969, true},
                 {SB_THUMBPOSITION, 22970, true},  {SB_THUMBPOSITION, 22971, false}, {SB_THUMBTRACK, 22972, false},
                 {SB_THUMBPOSITION, 22928, false}};
    using Positions = std::vector<std::pair<long long, long long>>;
    for (const auto& c : cases) {
        ClearParserCalls();
        m_root->DefWindowProcW(WM_VSCROLL, MAKELONG(c.code, c.from), 0);
        const Positions expected = c.reported ? Positions{{2, 12}} : Positions{};
        EXPECT_EQ(ListCalls("SetListPos"), expected) << c.from << " " << c.code;
    }
}

// The page keys and scroll bar of a list show only while it has rows to
// move (no phone: every list empty); on the call log those of the list
// shown, after a count report and after a list is chosen. A call list shown
// empty says so, once its count came (as the phonebook says it has no
// contacts).
TEST_F(CarPhoneSubPagesTest, ScrollingIsOfferedOnlyOverRows) {
    const UINT kPhonebookScroll[] = {22929, 22930, 22931}, kCallLogScroll[] = {22971, 22972, 22973};
    auto offered = [&](CKVTPage* page, const UINT (&ids)[3]) {
        std::vector<bool> shown;
        for (UINT id : ids) shown.push_back(Shown(page, id));
        return shown;
    };
    using Three = std::vector<bool>;
    const Three none{false, false, false}, all{true, true, true};
    CKVTPage* pb = Show(kPhonebookPage, false);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(offered(pb, kPhonebookScroll), none) << "before any count";
    const struct {
        LPARAM count;
        bool rows;
    } cases[] = {{40, true}, {0, false}, {1, true}, {-1, false}};
    for (const auto& c : cases) {
        Info(pb, WPARAM_CARBTNEW_LISTCOUNT0, c.count);
        EXPECT_EQ(offered(pb, kPhonebookScroll), c.rows ? all : none) << c.count;
    }

    m_root->SwitchSubPage(kCallLogPage);
    CKVTPage* log = Sub();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(offered(log, kCallLogScroll), none) << "before any count";
    const UINT kNoCalls = 22976;
    const std::u16string said = log->GetLanguageFileText(u"CarPhoneView.lng", 27);
    ASSERT_FALSE(said.empty());
    EXPECT_FALSE(Shown(log, kNoCalls)) << "before any count";
    const struct {
        const char* what;
        std::function<void()> act;
        bool rows, empty;
    } steps[] = {
        {"a list not shown counted", [&] { Info(log, WPARAM_CARBTNEW_LISTCOUNT2, 6); }, false, false},
        {"list 1 counted", [&] { Info(log, WPARAM_CARBTNEW_LISTCOUNT1, 3); }, true, false},
        {"list 3 chosen", [&] { m_root->DefWindowProcW(WM_COMMAND, 22967, 0); }, false, false},
        {"list 3 counted empty", [&] { Info(log, WPARAM_CARBTNEW_LISTCOUNT3, 0); }, false, true},
        {"list 2 chosen", [&] { m_root->DefWindowProcW(WM_COMMAND, 22966, 0); }, true, false},
        {"list 2 emptied", [&] { Info(log, WPARAM_CARBTNEW_LISTCOUNT2, 0); }, false, true},
        {"list 2 with a call", [&] { Info(log, WPARAM_CARBTNEW_LISTCOUNT2, 1); }, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(offered(log, kCallLogScroll), step.rows ? all : none);
        EXPECT_EQ(Shown(log, kNoCalls), step.empty);
        if (step.empty) {
            EXPECT_EQ(TextIn(log, kNoCalls), said);
        }
    }
}

// Selecting a list shows it alone with the scroll bar, asks for its count
// and reports its top; showing the page again selects the current list. The
// selector of the list shown is told apart as the tab of the page shown is:
// not offered (its own look), the others offered.
TEST_F(CarCallLogTest, SelectorsSwitchTheList) {
    auto offered = [&] { return std::vector<bool>{On(m_page, 22965), On(m_page, 22966), On(m_page, 22967)}; };
    EXPECT_EQ(offered(), (std::vector<bool>{false, true, true}));
    for (int k = 1; k <= 3; ++k) {
        Info(m_page, WPARAM_CARBTNEW_LISTCOUNT0 + static_cast<UINT>(k), 5 * k);
        EXPECT_EQ(ListInt(List(k), LSTCMD_GETCOUNT), 5 * k);
    }
    ClearParserCalls();
    m_root->DefWindowProcW(WM_COMMAND, 22966, 0);
    EXPECT_EQ(offered(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Shown(m_page, 22969));
    EXPECT_FALSE(Shown(m_page, 22968));
    EXPECT_FALSE(Shown(m_page, 22970));
    IKVTCtrlBase* bar = nullptr;
    List(2)->BaseMsgEx(LSTCMD_GETSCROLLBAR, reinterpret_cast<WPARAM>(&bar), 0);
    EXPECT_EQ(bar, m_page->GetCtrl(22972));
    EXPECT_EQ(Requests(), (std::vector<long long>{WPARAM_CARBTNEW_LISTCOUNT2}));
    EXPECT_EQ(ListCalls("SetListPos"), (std::vector<std::pair<long long, long long>>{{2, 0}}));

    m_root->DefWindowProcW(WM_COMMAND, 22967, 0);
    m_root->SwitchSubPage(kDialPage);
    ClearParserCalls();
    m_root->SwitchSubPage(kCallLogPage);
    EXPECT_TRUE(Shown(m_page, 22970));
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ListCalls("SetListPos"), (std::vector<std::pair<long long, long long>>{{3, 0}}));
    List(3)->BaseMsgEx(LSTCMD_SETSEL, 4, 0);
    m_root->DefWindowProcW(WM_LISTITEMCLICK, 22970, 4);
    EXPECT_EQ(ListCalls("SelectListItem"), (std::vector<std::pair<long long, long long>>{{3, 4}}));
    // Rows of a list not shown still land on theirs.
    Report(m_page, WPARAM_CARBTNEW_LISTITEM3, Row(9, u"Bob"));
    EXPECT_EQ(Cell(List(2), 9, 0), u"Bob");
    Report(m_page, WPARAM_CARBTNEW_LISTITEM3, Row(10, u"Beyond"));
    EXPECT_EQ(ListInt(List(2), LSTCMD_GETCOUNT), 10);
}
