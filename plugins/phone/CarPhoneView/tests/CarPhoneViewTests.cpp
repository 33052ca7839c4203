// The car phone's root page (its page object, sub pages, tabs, notice, keys
// and parser binding), its dial page and its speed dial page.
#include <cstring>
#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CarPhoneTestKit.h"
#include "KVTHeadRecorder.h"
#include "KVTMcuCommParser.h"
#include "KVTPagePlugin.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

using namespace carphone;

void CopyText(WCHAR (&field)[CARBT_TEXT_MAX], const char16_t* text) {
    std::memcpy(field, text, (std::char_traits<char16_t>::length(text) + 1) * sizeof(WCHAR));
}

bool Overlap(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

const UINT kTabOrder[] = {kTabDial, kTabSpeedDial, kTabCallLog, kTabPhonebook, kTabPair, kTabMusic, kTabSetting};

// A control's key as a layout gives it.
struct LayoutKey {
    long long key;
    bool host;
};
// Every control of a shipped layout with its key (0 for none).
std::map<UINT, LayoutKey> LayoutKeys(const std::u16string& layout) {
    std::ifstream in(CKVTPageKit::HostPathOf(layout));
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    static const std::regex ctrl(R"re(<Ctrl id="(\d+)"[^>]*?(/>|>([\s\S]*?)</Ctrl>))re");
    static const std::regex key(R"re(<Key id="(\w+)"(?: comm="(\d)")?)re");
    std::map<UINT, LayoutKey> keys;
    for (std::sregex_iterator it(xml.begin(), xml.end(), ctrl), end; it != end; ++it) {
        const std::string body = (*it)[3];
        std::smatch k;
        const bool bound = std::regex_search(body, k, key);
        keys[static_cast<UINT>(std::stoul((*it)[1]))] = {bound ? std::stoll(k[1], nullptr, 0) : 0, bound && k[2] == "1"};
    }
    return keys;
}

}  // namespace

// CreatePage: 1 and nothing for a set out pointer, 0 for the new root, then
// 255 and the same one; the page id is 89.
TEST_F(CarPhoneTest, CreatePageMakesOneRoot) {
    CKVTPagePlugin plugin(u"CarPhoneView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), PAGEID_CARPHONE);
    CKVTPage* set = reinterpret_cast<CKVTPage*>(0x1234);
    EXPECT_EQ(plugin.CreatePage(&set, 1), 1);
    EXPECT_EQ(set, reinterpret_cast<CKVTPage*>(0x1234));
    CKVTPage *first = nullptr, *again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(plugin.CreatePage(&again, 3), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->GetPageID(), PAGEID_CARPHONE);
    first->ClosePage();
}

// Sub page 1 is the dial page (3); a new page is handed ids 0 and 1, set up
// and asked for its state once shown; a kept one takes the language, is
// shown and asks again; 11 makes none; the root's title and phone state.
TEST_F(CarPhoneTest, SubPagesAreMadeOnceAndKept) {
    ASSERT_NE(Load(1), nullptr);
    CHeadRecorder head;
    m_root->AddInterfacePointer(&head, 1);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->m_uSubPageID, kDialPage);
    EXPECT_EQ(dial->m_pIKVTCommNew, nullptr);
    EXPECT_EQ(dial->m_pICtrlManager, m_root->m_pICtrlManager);

    ClearParserCalls();
    PlatClearInvalidateLog();
    ASSERT_TRUE(m_root->SwitchSubPage(kSpeedDialPage));
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    EXPECT_NE(speed, dial);
    EXPECT_FALSE(dial->m_bShowPage);
    EXPECT_EQ(speed->m_pHeadPage, &head);
    EXPECT_EQ(head.modes, std::vector<int>{7});
    EXPECT_EQ(head.titles.back(), "text 'Car Phone'");
    // Made: features; shown: phone state; then the page's own questions,
    // the notices; last the root's phone state.
    EXPECT_EQ(Requests(), (std::vector<long long>{WPARAM_CARBTNEW_FEATURES, WPARAM_CARBTNEW_DIALSTATE,
                                                  WPARAM_CARBTNEW_SPEEDDIAL, WPARAM_CARBTNEW_PBSYNC,
                                                  WPARAM_CARBTNEW_SYNCNOTICE, WPARAM_CARBTNEW_CONNECTINFO,
                                                  WPARAM_CARBTNEW_DIALSTATE}));
    bool whole = false;
    for (const PlatInvalidateRecord& r : PlatInvalidateLog())
        whole |= r.rc.left == 0 && r.rc.top == 0 && r.rc.right == 800 && r.rc.bottom == 480;
    EXPECT_TRUE(whole);

    const auto serial = kvtframe::PageSerial(dial);
    ClearParserCalls();
    ASSERT_TRUE(m_root->SwitchSubPage(1));
    EXPECT_TRUE(dial->m_bShowPage);
    EXPECT_EQ(kvtframe::PageSerial(dial), serial);
    EXPECT_EQ(ParserCalls("RegisterCallBack").size(), 0u);  // not made again
    EXPECT_EQ(Requests().at(0), WPARAM_CARBTNEW_DIALSTATE);
    EXPECT_EQ(Requests().at(1), WPARAM_CARBTNEW_CALLSTATE);

    ASSERT_TRUE(m_root->SwitchSubPage(11));
    EXPECT_EQ(ParserCalls("RegisterCallBack").size(), 0u);
    EXPECT_FALSE(dial->m_bShowPage);
    EXPECT_TRUE(m_root->m_bShowPage);
    m_root->AddInterfacePointer(nullptr, 1);
}

// The root's background and tab column pictures show while no sub page
// does; under a sub page, whose own background lies over their place, they
// are not drawn.
TEST_F(CarPhoneTest, TheRootsBackgroundShowsOnlyWithoutASubPage) {
    struct Case {
        UINT sub;
        UINT subBackground;  // the shown sub page's, 0: none shows
    };
    const Case cases[] = {{kDialPage, 22880}, {11, 0}, {kSpeedDialPage, 23100}, {kMusicPage, 22859}, {0, 0}, {1, 22880}};
    ASSERT_NE(Load(1), nullptr);
    const Box place = BoxIn(m_root, kBackground);
    EXPECT_EQ(place, (Box{0, 53, 800, 361}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        m_root->SwitchSubPage(c.sub);
        EXPECT_EQ(Shown(m_root, kBackground), !c.subBackground);
        EXPECT_EQ(Shown(m_root, kTabColumn), !c.subBackground);
        if (!c.subBackground) continue;
        CKVTPage* sub = Sub();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(Shown(sub, c.subBackground));
        EXPECT_EQ(BoxIn(sub, c.subBackground), place);
    }
}

// The tab column by feature mask.
TEST_F(CarPhoneTest, TabsFollowTheFeatureMask) {
    ASSERT_NE(Load(1), nullptr);
    const Box places[] = {{2, 65, 135, 44}, {22, 111, 135, 56}, {32, 172, 135, 56},
                          {32, 232, 135, 56}, {22, 293, 135, 56}, {5, 354, 135, 56}};
    // Seven tabs: five and the forward button on screen 0, the rest and the
    // back button on screen 1.
    Features(m_root, 0x7F);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BoxIn(m_root, kTabOrder[i]), places[i % 5]);
        EXPECT_EQ(Shown(m_root, kTabOrder[i]), i < 5);
    }
    EXPECT_EQ(BoxIn(m_root, kScreenForward), places[5]);
    EXPECT_TRUE(Shown(m_root, kScreenForward));
    EXPECT_FALSE(Shown(m_root, kScreenBack));
    m_root->DefWindowProcW(WM_COMMAND, kScreenForward, 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(m_root, kTabOrder[i]), i >= 5) << i;
    EXPECT_TRUE(Shown(m_root, kScreenBack));

    // Six tabs after screen 1: one screen, shown from 0, no screen buttons.
    Features(m_root, 0x3F);
    EXPECT_EQ(BoxIn(m_root, kScreenBack), (Box{0, 0, 0, 0}));
    EXPECT_EQ(BoxIn(m_root, kScreenForward), (Box{0, 0, 0, 0}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Shown(m_root, kTabOrder[i])) << i;
    EXPECT_TRUE(Shown(m_root, kTabPair));
    EXPECT_EQ(BoxIn(m_root, kTabSetting), places[5]);
    EXPECT_TRUE(Shown(m_root, kTabSetting));
    EXPECT_FALSE(Shown(m_root, kTabMusic));  // no longer offered
}

// A sub page highlights its tab and shows its screen; a screen button
// clicked turns the sub page's column too.
TEST_F(CarPhoneTest, SubPagesHighlightTheirTab) {
    ASSERT_NE(Load(kMusicPage), nullptr);
    Features(m_root, 0x7F);
    // A sub page builds its list at its first InqInfo, from the mask then.
    m_root->SwitchSubPage(kSpeedDialPage);
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(On(speed, kTabSpeedDial));
    EXPECT_TRUE(On(speed, kTabDial));
    EXPECT_TRUE(Shown(speed, kTabDial));
    EXPECT_EQ(BoxIn(speed, kTabSetting), (Box{22, 111, 135, 56}));  // the 7th: second place of screen 1
    // 22793 clicked turns the sub page's column, which lies on top.
    m_root->DefWindowProcW(WM_COMMAND, kScreenForward, 0);
    EXPECT_TRUE(Shown(speed, kTabSetting));
    EXPECT_FALSE(Shown(speed, kTabDial));
    EXPECT_TRUE(Shown(m_root, kTabSetting));
    m_root->DefWindowProcW(WM_COMMAND, kScreenBack, 0);
    EXPECT_TRUE(Shown(speed, kTabDial));
}

// A connect notice's buttons lie apart within its frame, each a key of the
// parser that also closes the notice; other kinds show OK alone.
TEST_F(CarPhoneTest, NoticeButtonsActAndLieApart) {
    ASSERT_NE(Load(1), nullptr);
    const struct {
        UINT button;
        long long key;
    } buttons[] = {{kNoticeButton, 182}, {kConnectButton1, 183}, {kConnectButton2, 184}};
    for (const auto& b : buttons) {
        Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 0, {}, 0});
        const Box frame = BoxIn(m_root, kNoticeFrame);
        for (const auto& other : buttons) {
            const Box box = BoxIn(m_root, other.button);
            EXPECT_TRUE(box.x >= frame.x && box.y >= frame.y && box.x + box.w <= frame.x + frame.w &&
                        box.y + box.h <= frame.y + frame.h)
                << other.button;
            if (other.button != b.button) { EXPECT_FALSE(Overlap(box, BoxIn(m_root, b.button))) << other.button; }
        }
        ClearParserCalls();
        EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, b.button, 1), 0);
        m_root->DefWindowProcW(WM_BTNSTATE, b.button, 0);
        m_root->DefWindowProcW(WM_COMMAND, b.button, 0);
        std::vector<long long> keys;
        for (const ParserCall& call : ParserCalls("OnKeyDown")) keys.push_back(call.args.at(0));
        EXPECT_EQ(keys, std::vector<long long>{b.key}) << b.button;
        EXPECT_FALSE(Shown(m_root, kNoticeFrame)) << b.button;
        EXPECT_FALSE(Shown(m_root, b.button)) << b.button;
    }
}

// A phonebook-sync notice stays, its own text with it, through the connect
// reports that clear (each sub page shown asks for one) and through tab
// changes to pages made while it shows.
TEST_F(CarPhoneTest, APhonebookSyncNoticeOutlivesTabChanges) {
    ASSERT_NE(Load(1), nullptr);
    const std::u16string syncing = u"Synchronising the phonebook...";
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{1});
    ASSERT_TRUE(Shown(m_root, kNoticeFrame));
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{0, 0, {}, 0});
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    EXPECT_EQ(TextIn(m_root, kNoticeText), syncing);
    for (UINT id : {kSpeedDialPage, kPhonebookPage, kDialPage}) {
        ASSERT_TRUE(m_root->SwitchSubPage(id));
        Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{0, 0, {}, 0});  // the answer to its question
        EXPECT_TRUE(Shown(m_root, kNoticeFrame)) << id;
        EXPECT_EQ(TextIn(m_root, kNoticeText), syncing) << id;
    }
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});  // its own clearing report ends it
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 2, {}, 0});
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{0, 2, {}, 0});
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
}

// The notice cuts nothing of the sub page beneath it (the dial pad's keys,
// the number box and CALL were cut in half, and the halves left took no
// touch): what it meets is hidden while it shows, on every sub page shown
// meanwhile, and shown again as it was when it goes.
TEST_F(CarPhoneTest, TheNoticeCutsNothingOfTheSubPage) {
    ASSERT_NE(Load(1), nullptr);
    // The sub page's shown controls.
    auto shown = [&] {
        std::vector<UINT> ids;
        for (UINT id = 22794; id <= 23299; ++id)
            if (Sub() && Shown(Sub(), id)) ids.push_back(id);
        return ids;
    };
    std::map<UINT, std::vector<UINT>> before;
    for (UINT id : {kSpeedDialPage, kPhonebookPage, kPairPage, kDialPage}) {
        ASSERT_TRUE(m_root->SwitchSubPage(id));
        before[id] = shown();
    }
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{1});
    for (UINT id : std::vector<UINT>{0, kSpeedDialPage, kPhonebookPage, kPairPage, kDialPage}) {
        if (!id) id = kDialPage;  // the notice coming over the page shown
        else ASSERT_TRUE(m_root->SwitchSubPage(id));
        ASSERT_TRUE(Shown(m_root, kNoticeFrame)) << id;
        EXPECT_EQ(kvtphonetest::CutBy(PAGEID_CARPHONE, m_root->GetCtrl(kNoticeFrame), kNoticeFrame, kNoticeClose),
                  std::vector<UINT>{})
            << id;
        EXPECT_NE(shown(), before[id]) << id << ": the notice meets some of it";
    }
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});
    EXPECT_EQ(shown(), before[kDialPage]);
    for (UINT id : {kSpeedDialPage, kPhonebookPage, kPairPage}) {
        ASSERT_TRUE(m_root->SwitchSubPage(id));
        EXPECT_EQ(shown(), before[id]) << id;
    }
}

// The notice leaves no key live in the rows it lies across, also after a
// report the sub page takes while it shows: the speed dial's table, which
// shows its entries' CALL keys, left the CALL keys of the rows the sync
// notice hid live beside it. They show again, as the table says, when the
// notice goes.
TEST_F(CarPhoneTest, AReportUnderTheNoticeLeavesItsButtonsCovered) {
    const UINT kEntryCall = 23128, kEntries = 5;
    ASSERT_NE(Load(1), nullptr);
    ASSERT_TRUE(m_root->SwitchSubPage(kSpeedDialPage));
    Info(m_root, WPARAM_CARBTNEW_SYNCNOTICE, 1);
    ASSERT_TRUE(Shown(m_root, kNoticeFrame));
    CARBTSPEEDDIAL table = {};
    for (UINT k = 0; k < kEntries; ++k) {
        table.entries[k].szName[0] = u'A' + static_cast<char16_t>(k);
        table.entries[k].szNumber[0] = u'1' + static_cast<char16_t>(k);
    }
    Report(Sub(), WPARAM_CARBTNEW_SPEEDDIAL, table);
    // The sub page's shown controls that take touches in the rows the
    // notice's frame spans.
    auto under = [&] {
        std::vector<UINT> ids;
        const Box frame = BoxIn(m_root, kNoticeFrame);
        for (UINT id = 22794; id <= 23299; ++id) {
            IKVTCtrlBase* ctrl = Sub()->GetCtrl(id);
            plat::ComPtr<IKVTCtrlEvent> events;
            if (ctrl) ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
            const Box b = BoxIn(Sub(), id);
            if (Shown(Sub(), id) && events && events->GetClassFlag() == 1 && (id < kNoticeFrame || id > kNoticeClose) &&
                b.y < frame.y + frame.h && frame.y < b.y + b.h)
                ids.push_back(id);
        }
        return ids;
    };
    EXPECT_EQ(under(), std::vector<UINT>{});
    Info(m_root, WPARAM_CARBTNEW_SYNCNOTICE, 0);
    ASSERT_FALSE(Shown(m_root, kNoticeFrame));
    for (UINT k = 0; k < kEntries; ++k) EXPECT_TRUE(Shown(Sub(), kEntryCall + k)) << k;
}

// Every caption the pages set is the shipped text of its own function, read
// from the shipped language files: a caption taken from another function's
// text fails. Those a report or a click brings up come with it; the
// notice's texts are the notice test's.
TEST_F(CarPhoneTest, CaptionsAreTheShippedTextsOfTheirFunction) {
    ASSERT_NE(Load(1), nullptr);
    const char16_t* const car = u"CarPhoneView.lng";
    const char16_t* const carBt = u"CarBtPage.lng";
    const char16_t* const bt = u"BluetoothPage.lng";
    const char16_t* const dvd = u"DVD.lng";
    const auto click = [&](std::initializer_list<UINT> ids) {
        return [this, ids](CKVTPage*) {
            for (UINT id : ids) m_root->DefWindowProcW(WM_COMMAND, id, 0);
        };
    };
    const auto pairState = [](BYTE state) {
        return [state](CKVTPage* page) { Report(page, WPARAM_CARBTNEW_PAIRING, CARBTPAIRSTATE{state}); };
    };
    const auto playState = [](int state) {
        return [state](CKVTPage* page) {
            CARUSB_STATE record{};
            record.nPlayState = state;
            page->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_CARBTMUSIC_STATE, reinterpret_cast<LPARAM>(&record));
        };
    };
    const auto devices = [](CKVTPage* page) {
        auto info = std::make_unique<CARBTDEVICEINFO>();
        CopyText(info->szDevice[0], u"Anna");
        Report(page, WPARAM_CARBTNEW_DEVICEINFO, *info);
    };
    const UINT firstDevice = 23045, deleteButton = 23083, tipText = 22991;
    kvtphonetest::ExpectShippedCaptions(
        CLSID_KVTCarBt, m_root,
        {{kPairPage, 23081, carBt, 32, u"Phone calls (HFP)",
          [&](CKVTPage* page) {
              devices(page);
              click({firstDevice})(page);
          }},
         {kPairPage, 23082, carBt, 33, u"Music (A2DP)", click({firstDevice})},
         {kPairPage, 23086, carBt, 34, u"Please confirm.", click({firstDevice, deleteButton})},
         {kPairingPage, 23152, bt, 8, u"Name: "},
         {kPairingPage, 23153, bt, 9, u"PIN: "},
         {kPairingPage, 23155, carBt, 37, u"Ready to pair", pairState(1)},
         {kPairingPage, 23155, carBt, 35, u"Pairing...", pairState(2)},
         {kPairingPage, 23155, carBt, 40, u"Waiting for the phone...", pairState(3)},
         {kPairingPage, 23155, carBt, 41, u"Connecting...", pairState(4)},
         {kPairingPage, 23155, carBt, 38, u"Paired", pairState(6)},
         {kPairingPage, 23155, carBt, 39, u"Pairing failed", pairState(7)},
         {kPairingPage, 23160, carBt, 34, u"Please confirm.", pairState(5)},
         {kSettingPage, tipText, carBt, 30, u"Delete all paired devices?", click({22988})},
         {kSettingPage, tipText, carBt, 31, u"Restore the phone settings?", click({22989})},
         {kMusicPage, 22834, dvd, 13, u"Play", playState(1)},
         {kMusicPage, 22834, dvd, 14, u"Pause", playState(2)}});
    kvtphonetest::ExpectShippedCaptions(
        CLSID_KVTCarBt, m_root,
        {{kDialPage, kTabMusic, car, 6, u"Music"},
         {kDialPage, kTabDial, car, 1, u"Dial"},
         {kDialPage, kTabPhonebook, car, 2, u"Contacts"},
         {kDialPage, kTabCallLog, car, 3, u"Call Log"},
         {kDialPage, kTabSpeedDial, car, 7, u"Speed Dial"},
         {kDialPage, kTabPair, car, 4, u"Pairing"},
         {kDialPage, kTabSetting, car, 8, u"Settings"},
         {kSettingPage, 22982, car, 9, u"Car name"},
         {kSettingPage, 22984, car, 10, u"PIN"},
         {kSettingPage, 22988, car, 11, u"Delete all devices"},
         {kSettingPage, 22989, car, 12, u"Restore settings"},
         {kSpeedDialPage, 23138, car, 24, u"Calling"},
         {kPairPage, 23087, car, 25, u"PAIR A NEW PHONE"}});
}

// The notice pop-up by the reports that show and hide it.
TEST_F(CarPhoneTest, NoticeFollowsItsReports) {
    ASSERT_NE(Load(1), nullptr);
    // Kind 7: the text changes, nothing shown or hidden.
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 7, {}, 2});
    EXPECT_EQ(TextIn(m_root, kNoticeText), u"Connecting the phone...");
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
    // Kind 0: shown with the connect buttons.
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 0, {}, 9});
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    EXPECT_TRUE(Shown(m_root, kConnectButton1));
    EXPECT_TRUE(Shown(m_root, kConnectButton2));
    // A phonebook sync state above 2 leaves a connect notice.
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    // Kinds 1-4: without the connect buttons.
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{1, 4, {}, 0});
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    EXPECT_FALSE(Shown(m_root, kConnectButton1));
    const struct {
        BYTE sync;
        const char16_t* text;
    } syncs[] = {{0, u"Phonebook synchronisation started"}, {1, u"Synchronising the phonebook..."},
                 {2, u"Phonebook synchronised"}};
    for (const auto& s : syncs) {
        Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{s.sync});
        EXPECT_EQ(TextIn(m_root, kNoticeText), s.text);
        EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    }
    Info(m_root, WPARAM_CARBTNEW_SYNCNOTICE, 0);  // kind 0 shown: stays
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
    Info(m_root, WPARAM_CARBTNEW_SYNCNOTICE, 1);
    EXPECT_EQ(TextIn(m_root, kNoticeText), u"Synchronising with the car...");
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    Report(m_root, WPARAM_CARBTNEW_CONNECTINFO, CARBTCONNECTINFO{0, 1, {}, 0});  // keeps its own text
    EXPECT_EQ(TextIn(m_root, kNoticeText), u"Synchronising with the car...");
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});  // kind 1 shown: stays
    EXPECT_TRUE(Shown(m_root, kNoticeFrame));
    Info(m_root, WPARAM_CARBTNEW_SYNCNOTICE, 0x100);
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
    // Null records change nothing.
    for (UINT code : {WPARAM_CARBTNEW_FEATURES, WPARAM_CARBTNEW_PBSYNC, WPARAM_CARBTNEW_CONNECTINFO})
        EXPECT_EQ(Info(m_root, code, 0), 1);
}

// Keys: parser keys to the parser, host keys to the host; key 0 of the call
// buttons answers 0; their clicks send keys 8 and 35.
TEST_F(CarPhoneTest, KeysReachTheParserOrTheHost) {
    ASSERT_NE(Load(1), nullptr);
    ClearParserCalls();
    const UINT pad1 = 22930;  // the dial page's "1": parser key 40
    const struct {
        LPARAM state;
        const char* name;
    } states[] = {{1, "OnKeyDown"}, {2, "OnKeyHold"}, {0, "OnKeyUp"}};
    for (const auto& s : states) {
        EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, pad1, s.state), 0);
        ASSERT_EQ(ParserCalls(s.name).size(), 1u) << s.name;
        EXPECT_EQ(ParserCalls(s.name)[0].args.at(0), 40);
    }
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, pad1, 5), 0);
    EXPECT_EQ(ParserCalls("OnKeyDown").size(), 1u);
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kTabSpeedDial, 1), 0);  // host key 117
    EXPECT_EQ(ParserCalls("OnKeyDown").size(), 1u);
    EXPECT_FALSE(m_kit.KeyCalls().empty());
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kCallButton, 1), 0);
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kHangUpButton, 1), 0);
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, 4242, 1), 1);
    ClearParserCalls();
    EXPECT_EQ(m_root->DefWindowProcW(WM_COMMAND, kCallButton, 0), 1);
    EXPECT_EQ(m_root->DefWindowProcW(WM_COMMAND, kHangUpButton, 0), 1);
    std::vector<std::string> keys;
    for (CKVTRecordingParser* parser : Doubles())
        for (const ParserCall& c : parser->Calls())
            if (c.name.rfind("OnKey", 0) == 0) keys.push_back(c.name + " " + std::to_string(c.args.at(0)));
    EXPECT_EQ(keys, (std::vector<std::string>{"OnKeyDown 8", "OnKeyUp 8", "OnKeyDown 35", "OnKeyUp 35"}));
}

// Every page keeps the keys of its own shipped layout: with every page made,
// a press on each control of the shown page sends the key its layout gives
// it, to the parser or the host, or none, whatever key another page's layout
// gives a control of the same id (the phonebook's letter buttons share the
// dial pad's ids). The music page's transport keys go to the
// microcontroller instead.
TEST_F(CarPhoneTest, EveryPageSendsTheKeysOfItsOwnLayout) {
    ASSERT_NE(Load(1), nullptr);
    const std::pair<UINT, const char16_t*> pages[] = {
        {kMusicPage, u"CarBTMusicPage.Xml"}, {kDialPage, u"CarBTDialPage.Xml"},
        {kPhonebookPage, u"CarBTPBPage.Xml"}, {kCallLogPage, u"CarBTCallLogPage.Xml"},
        {kSpeedDialPage, u"CarBTSpeedDialPage.Xml"}, {kPairPage, u"CarBTPairPage.Xml"},
        {kSettingPage, u"CarBTSetPage.Xml"}, {kPairingPage, u"CarBTPairingPage.Xml"},
        {kVolumePage, u"CarBTVolControlPage.Xml"}};
    for (const auto& [page, layout] : pages) ASSERT_TRUE(m_root->SwitchSubPage(page));
    for (const auto& [page, layout] : pages) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(m_root->SwitchSubPage(page));
        const std::map<UINT, LayoutKey> keys = LayoutKeys(layout);
        ASSERT_FALSE(keys.empty());
        for (const auto& [id, bound] : keys) {
            if (page == kMusicPage && id >= kMusicKeyFirst && id <= kMusicKeyLast) continue;
            const size_t hostKeys = m_kit.KeyCalls().size();
            const long long parserKey = KeySent(id);
            m_root->DefWindowProcW(WM_BTNSTATE, id, BTNSTATE_RELEASED);
            const std::vector<ParserCall> host = m_kit.KeyCalls();
            const long long hostKey = host.size() > hostKeys ? host[hostKeys].args.at(0) : 0;
            EXPECT_EQ(parserKey, bound.host ? 0 : bound.key) << id;
            EXPECT_EQ(hostKey, bound.host ? bound.key : 0) << id;
        }
    }
}

// Without a parser: no page binds, keys are not sent (1).
TEST_F(CarPhoneTest, WithoutAParserNothingIsSent) {
    ASSERT_NE(Load(1, false), nullptr);
    EXPECT_FALSE(m_root->InitPage());
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, 22930, 1), 1);
    EXPECT_EQ(m_root->DefWindowProcW(WM_COMMAND, kCallButton, 0), 1);
}

// Every page registers with the object it bound and unregisters from that
// one; the dial page keeps its reports after a later binding.
TEST_F(CarPhoneTest, EveryPageKeepsItsOwnRegistration) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
    m_root->SwitchSubPage(kSpeedDialPage);
    m_root->SwitchSubPage(kMusicPage);  // a later InitPage binds anew
    EXPECT_EQ(Pages().size(), 4u);
    CARBTCALLSTATE call = {};
    call.byCallState1 = 3;
    call.byCallState2 = 0;
    call.bInCall = 1;
    Report(dial, WPARAM_CARBTNEW_CALLSTATE, call);
    EXPECT_TRUE(Shown(dial, 22900));
    m_root->ClosePage();
    for (CKVTRecordingParser* parser : Doubles())
        for (const ParserCall& c : parser->Calls("RegisterCallBack"))
            EXPECT_FALSE(parser->IsRegistered(reinterpret_cast<void*>(c.args[1])));
}

// The dial page by call state.
TEST_F(CarPhoneTest, DialPageFollowsTheCallStates) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    const Box single1{284, 78, 283, 40}, single2{284, 99, 280, 40};
    struct Case {
        BYTE s1, s2;
        int inCall;
        bool twoCalls, time1, time2;
        Box name2;
    };
    const Case cases[] = {
        {2, 3, 1, true, false, true, {284, 99, 280, 40}},
        {0, 3, 1, false, false, true, {284, 78, 283, 40}},
        {3, 255, 1, false, true, false, {284, 78, 283, 40}},  // moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s1) + "," + std::to_string(c.s2));
        ClearParserCalls();
        CARBTCALLSTATE call = {};
        call.byCallState1 = c.s1;
        call.byCallState2 = c.s2;
        call.bInCall = c.inCall;
        Report(dial, WPARAM_CARBTNEW_CALLSTATE, call);
        EXPECT_EQ(Shown(dial, 22921), c.twoCalls);
        EXPECT_EQ(Shown(dial, 22900), c.time1);
        EXPECT_EQ(Shown(dial, 22894), c.time2);
        EXPECT_EQ(BoxIn(dial, 22892), c.name2);
        for (UINT inCall : {22896u, 22915u, 22919u}) EXPECT_TRUE(Shown(dial, inCall)) << inCall;
        EXPECT_FALSE(Shown(dial, 22916));  // the idle panel
        EXPECT_EQ(Requests(), (std::vector<long long>{WPARAM_CARBTNEW_DIALINFO, WPARAM_CARBTNEW_CALLTIME}));
    }
    (void)single1, (void)single2;
    CARBTDIALINFO info = {};
    CopyText(info.szName1, u"Ann");
    CopyText(info.szNumber1, u"0123");
    std::fill(std::begin(info.szName2), std::end(info.szName2), u'x');  // no end within the field
    Report(dial, WPARAM_CARBTNEW_DIALINFO, info);
    EXPECT_EQ(TextIn(dial, 22898), u"Ann 0123");
    EXPECT_EQ(TextIn(dial, 22892).size(), CARBT_TEXT_MAX + 1u);
    CARBTCALLTIME time = {};
    time.byMinute1 = 2, time.bySecond1 = 5, time.byHour2 = 1;
    Report(dial, WPARAM_CARBTNEW_CALLTIME, time);
    EXPECT_EQ(TextIn(dial, 22900), u"00:02:05");
    EXPECT_EQ(TextIn(dial, 22894), u"01:00:00");

    ClearParserCalls();
    CARBTCALLSTATE idle = {};
    Report(dial, WPARAM_CARBTNEW_CALLSTATE, idle);
    EXPECT_EQ(TextIn(dial, 22898), u"");
    for (UINT inCall : {22896u, 22915u, 22919u}) EXPECT_FALSE(Shown(dial, inCall)) << inCall;  // no IN CALL on NO CALL
    for (UINT idle : {22914u, 22916u}) EXPECT_TRUE(Shown(dial, idle)) << idle;
    EXPECT_EQ(Requests(), std::vector<long long>{WPARAM_CARBTNEW_DIALNUMBYAPP});
    Report(dial, WPARAM_CARBTNEW_CALLTIME, time);
    EXPECT_EQ(TextIn(dial, 22900), u"");
    EXPECT_EQ(TextIn(dial, 22894), u"");
    Info(dial, WPARAM_CARBTNEW_DIALNUMBYAPP, reinterpret_cast<LPARAM>(u"555"));
    EXPECT_EQ(TextIn(dial, 22891), u"555");
}

// A button that has nothing to do in the call state shown is greyed: the
// audio button (22919) moves the sound of a call talking only, not of one
// ringing or being set up; HANG UP (22917) ends a call, or empties the
// number typed, and outside a call with nothing typed has nothing to do;
// CALL (22910) calls outside a call, answers one ringing, swaps two calls and
// takes up a call held, and has nothing to do while one is set up or talks.
TEST_F(CarPhoneTest, DialButtonsAreOfferedOnlyWithSomethingToDo) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    const struct {
        const char* what;
        BYTE s1, s2;
        int inCall;
        const char16_t* typed;
        bool audio, hangUp, call;
    } cases[] = {
        {"no call, nothing typed", 0, 0, 0, u"", false, false, true},
        {"no call, a number typed", 0, 0, 0, u"55", false, true, true},
        {"ringing", 1, 0, 1, u"", false, true, true},
        {"calling out", 2, 0, 1, u"", false, true, false},
        {"talking", 3, 0, 1, u"", true, true, false},
        {"talking, a tone typed", 3, 0, 1, u"5", true, true, false},
        {"two calls, the second talking", 2, 3, 1, u"", true, true, true},
        {"two calls, the first talking", 3, 4, 1, u"", true, true, true},
        {"a call held", 4, 0, 1, u"", false, true, true},
        {"the call ended, the number emptied", 0, 0, 0, u"", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CARBTCALLSTATE call = {};
        call.byCallState1 = c.s1;
        call.byCallState2 = c.s2;
        call.bInCall = c.inCall;
        Report(dial, WPARAM_CARBTNEW_CALLSTATE, call);
        Info(dial, WPARAM_CARBTNEW_DIALNUMBYAPP, reinterpret_cast<LPARAM>(c.typed));
        EXPECT_EQ(On(dial, 22919), c.audio);
        EXPECT_EQ(On(dial, kHangUpButton), c.hangUp);
        EXPECT_EQ(On(dial, kCallButton), c.call);
    }
}

// The hang-up tip group (22924-22927), however it came to show, goes with a
// click on one of its buttons, when the page is shown again and when the
// first call ends; another button's click leaves it.
TEST_F(CarPhoneTest, TheHangUpTipGoesWithItsButtonsAndAShowing) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    const UINT tip[] = {22924, 22925, 22926, 22927};
    CARBTCALLSTATE firstEnds = {};
    firstEnds.byCallState2 = 3;
    firstEnds.bInCall = 1;
    const struct {
        const char* what;
        std::function<void()> act;
        bool hides;
    } cases[] = {
        {"its button 22925", [&] { m_root->DefWindowProcW(WM_COMMAND, 22925, 0); }, true},
        {"its first call 22926", [&] { m_root->DefWindowProcW(WM_COMMAND, 22926, 0); }, true},
        {"its second call 22927", [&] { m_root->DefWindowProcW(WM_COMMAND, 22927, 0); }, true},
        {"shown again", [&] {
             m_root->SwitchSubPage(kSpeedDialPage);
             m_root->SwitchSubPage(kDialPage);
         }, true},
        {"the first call ended", [&] { Report(dial, WPARAM_CARBTNEW_CALLSTATE, firstEnds); }, true},
        {"the pad's 1", [&] { m_root->DefWindowProcW(WM_COMMAND, 22930, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (UINT id : tip) dial->GetCtrl(id)->ShowWindow(SW_SHOW);
        c.act();
        for (UINT id : tip) EXPECT_EQ(Shown(dial, id), !c.hides) << id;
    }
}

// The notice lies in front of the page beneath it: a touch on its OK, where
// the dial pad's 5 lies too, sends the notice's key alone and closes it.
// Below the notice no key of the sub page is live either: the pad's last
// row would type into the number line the notice hides, a speed-dial row's
// CALL would call from a table the notice stands over.
TEST_F(CarPhoneTest, NoKeyBelowTheNoticeIsLive) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT page : {kDialPage, kSpeedDialPage}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(m_root->SwitchSubPage(page));
        Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{1});
        ASSERT_TRUE(Shown(m_root, kNoticeFrame));
        const Box frame = BoxIn(m_root, kNoticeFrame);
        for (UINT id = 22794; id <= 23299; ++id) {
            IKVTCtrlBase* ctrl = Sub()->GetCtrl(id);
            if (!ctrl || !Shown(Sub(), id) || !ctrl->IsWindowEnabled()) continue;
            plat::ComPtr<IKVTCtrlEvent> events;
            ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
            if (!events || events->GetClassFlag() != 1) continue;  // takes no touch
            const Box box = BoxOf(ctrl);
            EXPECT_LE(box.y + box.h, frame.y) << id << " is live beside or below the notice";
        }
        Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{3});
    }
}

TEST_F(CarPhoneTest, TheNoticeTakesTheTouchesOverThePad) {
    ASSERT_NE(Load(1), nullptr);
    m_root->SwitchSubPage(kSpeedDialPage);
    m_root->SwitchSubPage(kDialPage);  // the pad made after the notice
    Report(m_root, WPARAM_CARBTNEW_PBSYNC, CARBTPBSYNC{1});
    const Box ok = BoxIn(m_root, kNoticeButton), pad5 = BoxIn(Sub(), 22934);
    const int x = std::max(ok.x, pad5.x) + 4, y = std::max(ok.y, pad5.y) + 4;
    ASSERT_TRUE(x < ok.x + ok.w && x < pad5.x + pad5.w && y < ok.y + ok.h && y < pad5.y + pad5.h);
    ClearParserCalls();
    m_kit.Touch(x, y);
    m_kit.Advance(0);
    std::vector<long long> keys;
    for (const ParserCall& call : ParserCalls("OnKeyDown")) keys.push_back(call.args.at(0));
    EXPECT_EQ(keys, std::vector<long long>{182});
    EXPECT_FALSE(Shown(m_root, kNoticeFrame));
}

// On the test control library: the dial state picks the audio button's
// images, dialling or not, and hides the state mark.
class CarPhoneImagesTest : public CarPhoneTest {
protected:
    CarPhoneImagesTest() : CarPhoneTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

TEST_F(CarPhoneImagesTest, TheDialStatePicksTheAudioButtonsImages) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    const struct {
        BYTE dialing;
        std::vector<int> images;
    } cases[] = {{1, {33, 32, 33, 41}}, {0, {26, 25, 26, 40}}, {0x80, {33, 32, 33, 41}}};
    for (const auto& c : cases) {
        dial->GetCtrl(22923)->ShowWindow(SW_SHOW);
        CARBTDIALSTATE state = {};
        state.byDialing = c.dialing;
        Report(dial, WPARAM_CARBTNEW_DIALSTATE, state);
        const TestCtrlRecord* record = TestRecordOf(dial->GetCtrl(22919));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->images, c.images) << int(c.dialing);
        EXPECT_FALSE(Shown(dial, 22923)) << int(c.dialing);
    }
}

// The contact dialog cuts none of the rows it meets and leaves the rows
// above and below it in sight, whichever row's call button opened it.
TEST_F(CarPhoneTest, TheContactDialogCutsNoRow) {
    ASSERT_NE(Load(kSpeedDialPage), nullptr);
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    auto table = std::make_unique<CARBTSPEEDDIAL>();
    for (int k = 0; k < CARBT_SPEEDDIAL_TAB; ++k) {
        CopyText(table->entries[k].szName, u"Anna Berg");
        CopyText(table->entries[k].szNumber, u"0171 555 0123");
    }
    Report(speed, WPARAM_CARBTNEW_SPEEDDIAL, *table);
    for (UINT row : {0u, 3u, 7u}) {
        m_root->DefWindowProcW(WM_COMMAND, 23128 + row, 0);
        ASSERT_TRUE(Shown(speed, 23136)) << row;
        for (UINT part = 23136; part <= 23151; ++part) {
            if (Shown(speed, part)) {
                EXPECT_EQ(kvtphonetest::CutBy(PAGEID_CARPHONE, speed->GetCtrl(part), 23136, 23151), std::vector<UINT>{})
                    << row << ": the dialog's " << part;
            }
        }
        for (UINT above : {23104u, 23112u, 23128u}) EXPECT_TRUE(Shown(speed, above)) << row;  // the top row
        m_root->DefWindowProcW(WM_COMMAND, 23139, 0);
    }
}

// The speed dial page: keys bound per tab, tab buttons by the used entries.
TEST_F(CarPhoneTest, SpeedDialBindsTheUsedEntries) {
    ASSERT_NE(Load(kSpeedDialPage), nullptr);
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    auto table = std::make_unique<CARBTSPEEDDIAL>();
    CopyText(table->entries[7].szNumber, u"112");  // a number without a name: used
    Report(speed, WPARAM_CARBTNEW_SPEEDDIAL, *table);
    EXPECT_FALSE(Shown(speed, 23187));
    EXPECT_TRUE(On(speed, 23104 + 7));
    EXPECT_EQ(TextIn(speed, 23104 + 7), u"");
    EXPECT_FALSE(On(speed, 23104));
    m_root->SwitchSubPage(kDialPage);
    m_root->SwitchSubPage(kSpeedDialPage);  // binds at InqInfo
    EXPECT_EQ(KeySent(23104 + 7), 67);
    EXPECT_EQ(KeySent(23128 + 7), 75);

    CopyText(table->entries[11].szName, u"Bob");
    Report(speed, WPARAM_CARBTNEW_SPEEDDIAL, *table);
    EXPECT_TRUE(Shown(speed, 23187));
    EXPECT_TRUE(Shown(speed, 23188));
    speed->DefWindowProcW(WM_COMMAND, 23187, 0);  // the first tab: nothing
    EXPECT_EQ(TextIn(speed, 23104 + 3), u"");
    speed->DefWindowProcW(WM_COMMAND, 23188, 0);
    EXPECT_EQ(TextIn(speed, 23104 + 3), u"Bob");
    EXPECT_EQ(KeySent(23104 + 3), 95);
    EXPECT_EQ(KeySent(23128 + 3), 103);

    // A call button opens the contact dialog naming the entry it calls.
    m_root->DefWindowProcW(WM_COMMAND, 23128 + 3, 0);
    EXPECT_TRUE(Shown(speed, 23136));
    EXPECT_EQ(TextIn(speed, 23138), m_root->GetLanguageFileText(u"CarPhoneView.lng", 24) + u" Bob");
    m_root->DefWindowProcW(WM_COMMAND, 23139, 0);
    EXPECT_FALSE(Shown(speed, 23136));

    // The second tab emptied hides both tab buttons: the first tab comes
    // back, with its keys.
    table->entries[11] = {};
    Report(speed, WPARAM_CARBTNEW_SPEEDDIAL, *table);
    EXPECT_FALSE(Shown(speed, 23188));
    EXPECT_EQ(TextIn(speed, 23112 + 7), u"112");
    EXPECT_EQ(KeySent(23128 + 7), 75);
    m_root->SwitchSubPage(kDialPage);
    m_root->SwitchSubPage(kSpeedDialPage);
    EXPECT_EQ(TextIn(speed, 23112 + 7), u"112");
    m_root->DefWindowProcW(WM_COMMAND, 23128 + 7, 0);  // a number without a name
    EXPECT_EQ(TextIn(speed, 23138), m_root->GetLanguageFileText(u"CarPhoneView.lng", 24) + u" 112");
    m_root->DefWindowProcW(WM_COMMAND, 23139, 0);

    // Code 254: buttons, labels and the keys of the entries it enables.
    CARBTSPEEDDIALENTRY tab[CARBT_SPEEDDIAL_TAB] = {};
    CopyText(tab[0].szName, u"Cy");
    speed->WindowProc(WM_KVTCARBTINFO, WPARAM_CARBTNEW_SPEEDDIALSTATE, reinterpret_cast<LPARAM>(tab));
    EXPECT_EQ(TextIn(speed, 23104), u"Cy");
    EXPECT_TRUE(Shown(speed, 23128));
    EXPECT_TRUE(Shown(speed, 23120));  // the mark stays
    EXPECT_EQ(KeySent(23104), 60);
    EXPECT_EQ(KeySent(23128), 68);
}

// The table the page asks for as it first shows: the entries it enables take
// their keys at once, with no switch of tab or page (a touched name went
// nowhere).
TEST_F(CarPhoneTest, SpeedDialEntriesTakeTheirKeysAsTheTableComes) {
    ASSERT_NE(Load(kSpeedDialPage), nullptr);
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    auto table = std::make_unique<CARBTSPEEDDIAL>();
    CopyText(table->entries[0].szName, u"Ann");
    CopyText(table->entries[2].szNumber, u"112");
    Report(speed, WPARAM_CARBTNEW_SPEEDDIAL, *table);
    const std::pair<UINT, long long> keys[] = {{23104, 60}, {23128, 68}, {23106, 62}, {23130, 70}, {23105, 0}, {23129, 0}};
    for (const auto& [id, key] : keys) EXPECT_EQ(KeySent(id), key) << id;
}
