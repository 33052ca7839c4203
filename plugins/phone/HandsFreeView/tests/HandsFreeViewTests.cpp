// The hands-free container: its page object, the sub pages it makes and
// keeps, the keys it sends, the level icons and header buttons, its end on a
// skin colour change, and the page as the host shows it.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BtListTestRows.h"
#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"
#include "KVTBoundedText.h"
#include "HostDevices.h"
#include "KVTHeadRecorder.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

namespace {

using namespace handsfree;

const UINT kParserKeyCtrl = 5999;  // bound by the tests to parser key 9
const UINT kParserKey = 9;

// A layout of the level icons as buttons of the test control library (which
// records the images they load) and the pairing button at a place of its own.
const char kLevelLayout[] = R"(<Layout skin="BluetoothPage.KSkin" language="BluetoothPage.lng">
  <Ctrl id="5121" class="KVTButton" rect="200,60,100,50"/>
  <Ctrl id="5129" class="KVTButton" rect="364,52,106,62"/>
  <Ctrl id="5329" class="KVTButton" rect="470,52,106,62"/>
  <Ctrl id="5371" class="KVTButton" rect="576,52,108,62"/>
  <Ctrl id="61572" class="KVTButton" rect="700,66,44,36"/>
  <Ctrl id="61573" class="KVTButton" rect="748,66,44,36"/>
</Layout>
)";

std::vector<std::string> OnKeyCalls(const std::vector<ParserCall>& calls) {
    std::vector<std::string> keys;
    for (const ParserCall& c : calls)
        if (c.name.rfind("OnKey", 0) == 0) keys.push_back(c.name + " " + std::to_string(c.args.at(0)));
    return keys;
}

}  // namespace

// CreatePage: 1 and nothing done for a set out pointer, then the container
// (0), the same one again (255); a skin colour change ends it, and the next
// call makes a new one.
TEST_F(HandsFreeTest, CreatePageMakesOneContainerUntilTheSkinColourChanges) {
    CKVTPagePlugin plugin(u"HandsFreeView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 13);
    CKVTPage* set = reinterpret_cast<CKVTPage*>(0x1234);
    EXPECT_EQ(plugin.CreatePage(&set, 1), 1);
    EXPECT_EQ(set, reinterpret_cast<CKVTPage*>(0x1234));
    CKVTPage *first = nullptr, *again = nullptr, *fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 4), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), kPageId);
    EXPECT_EQ(first->m_uSubPageID, 1u);  // whatever it is asked
    EXPECT_EQ(plugin.CreatePage(&again, 5), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->WindowProc(WM_KVTCOMMINFO, 249, 0), 1);  // another host item: nothing
    EXPECT_TRUE(kvtframe::IsLivePage(first));
    EXPECT_EQ(first->WindowProc(WM_KVTCOMMINFO, 250, 0), 1);
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    EXPECT_EQ(plugin.CreatePage(&fresh, 1), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(kvtframe::IsLivePage(fresh));
    fresh->WindowProc(WM_KVTCOMMINFO, 250, 0);
}

// A new sub page gets ids 0 and 1 only, binds its own parser, asks for its
// data before it is shown; sub page 1 is the dial page (2); a page shown
// again is kept, asks again and is refreshed; 11 shows none.
TEST_F(HandsFreeTest, SubPagesAreMadeOnceAndShownAgain) {
    ASSERT_NE(Load(1), nullptr);
    CHeadRecorder head;
    m_container->AddInterfacePointer(&head, 1);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->m_uSubPageID, 2u);
    EXPECT_EQ(dial->GetPageID(), kPageId);
    // The dial page's own: the module type once bound, then what it shows,
    // the number typed last.
    const std::vector<long long> dialAsks = {WPARAM_BT_MODULETYPE,  WPARAM_BT_STATE,        WPARAM_BT_CALLTEXT1,
                                             WPARAM_BT_CALLTEXT2,   WPARAM_BT_MORECALLINFO, WPARAM_BT_DIALSWITCH,
                                             WPARAM_BT_DAILNUM};
    std::vector<long long> firstAsks = {WPARAM_BT_MODULETYPE};
    firstAsks.insert(firstAsks.end(), dialAsks.begin(), dialAsks.end());
    EXPECT_EQ(Requests(ParserOf(dial)), firstAsks);
    EXPECT_EQ(Requests(ParserOf(m_container)), std::vector<long long>{WPARAM_BT_MODULETYPE});

    PlatClearInvalidateLog();
    ASSERT_TRUE(m_container->SwitchSubPage(5));
    CKVTPage* phonebook = Sub();
    ASSERT_NE(phonebook, nullptr);
    EXPECT_NE(phonebook, dial);
    EXPECT_FALSE(dial->m_bShowPage);
    EXPECT_EQ(phonebook->m_uSubPageID, 5u);
    EXPECT_EQ(phonebook->m_pICtrlManager, m_container->m_pICtrlManager);
    EXPECT_EQ(phonebook->m_pHeadPage, &head);
    EXPECT_EQ(phonebook->m_pIKVTCommNew, nullptr);
    EXPECT_EQ(head.modes, std::vector<int>{255});
    std::vector<PlatInvalidateRecord> redrawn = PlatInvalidateLog();
    ASSERT_FALSE(redrawn.empty());
    EXPECT_TRUE(std::any_of(redrawn.begin(), redrawn.end(), [](const PlatInvalidateRecord& r) {
        return r.rc.left == 0 && r.rc.top == 0 && r.rc.right == KVT_PAGE_WIDTH && r.rc.bottom == KVT_PAGE_HEIGHT;
    }));

    const unsigned long long dialSerial = kvtframe::PageSerial(dial);
    const size_t asked = Requests(ParserOf(dial)).size();
    ASSERT_TRUE(m_container->SwitchSubPage(1));
    EXPECT_EQ(Sub(), dial);
    EXPECT_EQ(kvtframe::PageSerial(dial), dialSerial);
    EXPECT_FALSE(phonebook->m_bShowPage);
    const std::vector<long long> askedAgain = Requests(ParserOf(dial));
    EXPECT_EQ(std::vector<long long>(askedAgain.begin() + asked, askedAgain.end()), dialAsks);
    EXPECT_EQ(Pages().size(), 3u);  // the container, the dial and phonebook pages

    EXPECT_TRUE(m_container->SwitchSubPage(11));  // the container's own ShowPage(1)
    EXPECT_EQ(Sub(), nullptr);
    EXPECT_TRUE(m_container->m_bShowPage);
    EXPECT_EQ(Pages().size(), 3u);
    m_container->AddInterfacePointer(nullptr, 1);
}

// The host leaves the page: every page object is hidden and kept, parser
// bindings included; shown again, the same sub page comes back.
TEST_F(HandsFreeTest, ClosingHidesEveryPageAndDeletesNone) {
    ASSERT_NE(Load(5), nullptr);
    CKVTPage* phonebook = Sub();
    ASSERT_NE(phonebook, nullptr);
    m_kit.Host().ClosePage(kPageId);
    EXPECT_FALSE(m_container->m_bShowPage);
    EXPECT_FALSE(phonebook->m_bShowPage);
    EXPECT_TRUE(kvtframe::IsLivePage(phonebook));
    EXPECT_NE(ParserOf(phonebook), nullptr);
    ASSERT_TRUE(m_kit.Host().ShowPage(kPageId, 5));
    EXPECT_EQ(Sub(), phonebook);
}

// The container hands a refresh on to its sub pages: with the container
// itself not shown, the sub page still asks for the window to be drawn.
TEST_F(HandsFreeTest, ARefreshReachesTheSubPages) {
    ASSERT_NE(Load(5), nullptr);
    m_container->m_bShowPage = FALSE;
    PlatClearInvalidateLog();
    m_container->DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0);
    EXPECT_FALSE(PlatInvalidateLog().empty());
}

// Keys: a parser key to the shown sub page's parser (pressed, held,
// released), a host key to the host unless a call is set up or active;
// another state sends nothing, an unbound control gives 1; each key is sent
// once.
TEST_F(HandsFreeTest, KeysGoOnceToTheParserOrTheHost) {
    ASSERT_NE(Load(1), nullptr);
    CKVTBluetoothDouble* dial = ParserOf(Sub());
    ASSERT_NE(dial, nullptr);
    m_container->SetPageCtrlKeyID(kParserKeyCtrl, kParserKey, false);
    struct Case {
        int state;  // WPARAM_BT_STATE reported first; -1 none
        UINT ctrl;
        LPARAM press;
        LRESULT result;
        std::vector<std::string> parserKeys, hostKeys;
    };
    const std::string pressed = "OnKeyDown 9";
    const Case cases[] = {
        {-1, kParserKeyCtrl, BTNSTATE_PRESSED, 0, {pressed}, {}},
        {-1, kParserKeyCtrl, BTNSTATE_HELD, 0, {"OnKeyHold 9"}, {}},
        {-1, kParserKeyCtrl, BTNSTATE_RELEASED, 0, {"OnKeyUp 9"}, {}},
        {-1, kParserKeyCtrl, 3, 0, {}, {}},
        {-1, kTabDial, 3, 0, {}, {}},
        {-1, 4242, BTNSTATE_PRESSED, 1, {}, {}},
        {2, kTabDial, BTNSTATE_PRESSED, 0, {}, {"OnKeyDown 80"}},
        {3, kTabDial, BTNSTATE_PRESSED, 0, {}, {}},
        {7, kTabDial, BTNSTATE_PRESSED, 0, {}, {}},  // still in the call
        {4, kTabDial, BTNSTATE_RELEASED, 0, {}, {}},
        {5, kParserKeyCtrl, BTNSTATE_PRESSED, 0, {pressed}, {}},
        {1, kTabDial, BTNSTATE_HELD, 0, {}, {"OnKeyHold 80"}},
        {2, kTabSetup, BTNSTATE_PRESSED, 0, {}, {"OnKeyDown 85"}},
        {2, kTopSetting, BTNSTATE_PRESSED, 0, {}, {"OnKeyDown 85"}},
    };
    for (const Case& c : cases) {
        if (c.state >= 0) Info(m_container, WPARAM_BT_STATE, c.state);
        ClearParserCalls();
        m_kit.Host().Comm().ClearCalls();
        EXPECT_EQ(Press(c.ctrl, c.press), c.result) << c.ctrl << " " << c.press << " in state " << c.state;
        EXPECT_EQ(OnKeyCalls(dial->Calls()), c.parserKeys) << c.ctrl << " in state " << c.state;
        EXPECT_EQ(OnKeyCalls(ParserCalls("OnKeyDown")).size() + OnKeyCalls(ParserCalls("OnKeyHold")).size() +
                      OnKeyCalls(ParserCalls("OnKeyUp")).size(),
                  c.parserKeys.size());
        EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), c.hostKeys) << c.ctrl << " in state " << c.state;
    }
}

// On every sub page a parser key goes once, to the parser object the page
// told its sub page (all but the speed dial page tell it) and gives its
// commands; the phonebook and call log pages see a button state first.
TEST_F(HandsFreeTest, EverySubPagesKeyGoesOnceToItsOwnParser) {
    ASSERT_NE(Load(1), nullptr);
    m_container->SetPageCtrlKeyID(kParserKeyCtrl, kParserKey, false);
    Info(m_container, WPARAM_BT_STATE, 2);
    for (UINT sub = kDialPage; sub <= kSpeedDialPage; ++sub) ASSERT_TRUE(m_container->SwitchSubPage(sub));
    std::map<UINT, CKVTBluetoothDouble*> parsers;
    for (CKVTPage* page : Pages())
        if (page != m_container) parsers[page->m_uSubPageID] = ParserOf(page);
    for (UINT sub = kDialPage; sub <= kSpeedDialPage; ++sub) {
        CKVTBluetoothDouble* own = parsers[sub];
        ASSERT_NE(own, nullptr) << sub;
        ClearParserCalls();
        ASSERT_TRUE(m_container->SwitchSubPage(sub));
        const std::vector<ParserCall> told = {{"SetCurSubPage", {sub}}};
        EXPECT_EQ(own->Calls("SetCurSubPage"), sub == kSpeedDialPage ? std::vector<ParserCall>{} : told) << sub;
        ClearParserCalls();
        m_kit.Host().Comm().ClearCalls();
        EXPECT_EQ(Press(kParserKeyCtrl, BTNSTATE_PRESSED), 0);
        EXPECT_EQ(Press(kTabDial, BTNSTATE_PRESSED), 0);
        EXPECT_EQ(OnKeyCalls(ParserCalls("OnKeyDown")), std::vector<std::string>{"OnKeyDown 9"}) << sub;
        EXPECT_EQ(own->Calls("OnKeyDown").size(), 1u) << sub;
        EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), std::vector<std::string>{"OnKeyDown 80"}) << sub;
    }
}

// The host's key table: the tabs switch the sub page of page 13 on screen.
TEST_F(HandsFreeTest, TheTabsSwitchTheSubPageThroughTheHost) {
    ASSERT_NE(Load(1), nullptr);
    Info(m_container, WPARAM_BT_STATE, 2);
    const std::pair<UINT, UINT> tabs[] = {{kTabPhonebook, 5}, {kTabSpeedDial, 10}, {kTabSetup, 7}, {kTabDial, 2}};
    for (auto [tab, sub] : tabs) {
        Press(tab, BTNSTATE_PRESSED);
        Press(tab, BTNSTATE_RELEASED);
        m_kit.Advance(0);
        ASSERT_NE(Sub(), nullptr) << tab;
        EXPECT_EQ(Sub()->m_uSubPageID, sub) << tab;
    }
}

class HandsFreeWithoutParserTest : public HandsFreeTest {};

// Without a parser object (its creation refused, retried once after the
// DLL's registration) the pages ask for nothing and send no key.
TEST_F(HandsFreeWithoutParserTest, NothingIsAskedOrSent) {
    PlatClearDebugLog();
    ASSERT_NE(Load(5, false), nullptr);
    const std::vector<std::u16string> log = PlatDebugLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::u16string& line) {
        return line.find(u"KVTBluetoothParser.dll") != std::u16string::npos;
    }));
    m_container->SetPageCtrlKeyID(kParserKeyCtrl, kParserKey, false);
    EXPECT_EQ(Press(kTabDial, BTNSTATE_PRESSED), 1);
    EXPECT_EQ(Press(kParserKeyCtrl, BTNSTATE_PRESSED), 1);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
    EXPECT_TRUE(kvtparsers::FindParsers(CLSID_KVTBluetooth).empty());
    EXPECT_EQ(Info(m_container, WPARAM_BT_PHONELEVELA, 3), 1);
    EXPECT_TRUE(m_container->SwitchSubPage(2));
}

// Code 250 ends every page object from inside the container's WindowProc:
// no double keeps a registration, a report posted to a sub page is dropped,
// and the host makes a fresh container next time.
TEST_F(HandsFreeTest, ASkinColourChangeDeletesEveryPageObject) {
    ASSERT_NE(Load(1), nullptr);
    ASSERT_TRUE(m_container->SwitchSubPage(6));
    std::vector<CKVTPage*> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    std::vector<CKVTRecordingParser*> parsers = kvtparsers::FindParsers(CLSID_KVTBluetooth);
    for (CKVTRecordingParser* p : parsers) p->AddRef();
    const unsigned long long serial = kvtframe::PageSerial(m_container);
    // A call set up, reported to the call log page after its end.
    kvtparsers::PostEvent(ParserOf(Sub()), WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, KVTItem::Value(3));
    ASSERT_TRUE(m_kit.Host().Comm().SetItem(WPARAM_COMM_SKINCOLOR, 1));
    for (CKVTPage* page : pages) EXPECT_FALSE(kvtframe::IsLivePage(page));
    for (CKVTRecordingParser* p : parsers) {
        EXPECT_EQ(p->RegisteredCount(), 0);
        p->Release();
    }
    m_kit.Advance(0);

    ASSERT_TRUE(m_kit.Host().ShowPage(kPageId, 2));
    m_container = m_kit.Host().Page(kPageId);
    ASSERT_NE(m_container, nullptr);
    EXPECT_NE(kvtframe::PageSerial(m_container), serial);
    m_kit.Host().Comm().ClearCalls();
    Press(kTabDial, BTNSTATE_PRESSED);
    EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), std::vector<std::string>{"OnKeyDown 80"});  // no call was set up
}

// InitPage run again unregisters the former parser object before it lets it
// go: one registration a page object.
TEST_F(HandsFreeTest, InitPageAgainLeavesOneRegistration) {
    ASSERT_NE(Load(1), nullptr);
    CKVTBluetoothDouble* former = ParserOf(m_container);
    ASSERT_NE(former, nullptr);
    former->AddRef();
    EXPECT_TRUE(m_container->InitPage());
    EXPECT_EQ(former->RegisteredCount(), 0);
    EXPECT_EQ(former->Calls().back(), ParserCall("UnregisterCallBack", {0, reinterpret_cast<long long>(m_container)}));
    former->Release();
    int registrations = 0;
    for (CKVTRecordingParser* p : kvtparsers::FindParsers(CLSID_KVTBluetooth))
        registrations += p->IsRegistered(m_container);
    EXPECT_EQ(registrations, 1);
}

class HandsFreeLevelTest : public HandsFreeTest {
protected:
    void SetUp() override {
        HandsFreeTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"BluetoothPage.Xml", kLevelLayout));
    }
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = RecordOf(m_container, id);
        return record ? record->images : std::vector<int>{-1};
    }
    bool Shown(UINT id) { return Visible(m_container->GetCtrl(id)); }
};

// Levels 0-5 load their icon's image; shown while connected and not on the
// speed dial page; a state other than connected forgets both levels.
TEST_F(HandsFreeLevelTest, LevelIconsFollowTheLevelsAndTheState) {
    ASSERT_NE(Load(1), nullptr);
    struct Step {
        UINT code;
        int value;
        std::vector<int> imagesA, imagesB;
        bool shownA, shownB;
    };
    const Step steps[] = {
        {WPARAM_BT_STATE, 2, {}, {}, false, false},
        {WPARAM_BT_PHONELEVELA, 3, {187}, {}, true, false},
        {WPARAM_BT_PHONELEVELA, 6, {187}, {}, true, false},
        {WPARAM_BT_PHONELEVELA, -1, {187}, {}, true, false},
        {WPARAM_BT_PHONELEVELB, 2, {187}, {164}, true, true},
        {WPARAM_BT_PHONELEVELB, 0, {187}, {162}, true, true},
        {WPARAM_BT_STATE, 2, {187}, {162}, true, false},  // level 0: hidden
        {WPARAM_BT_STATE, 0, {187}, {162}, false, false},
        {WPARAM_BT_STATE, 2, {187}, {162}, false, false},  // both levels forgotten
        {WPARAM_BT_PHONELEVELA, 5, {189}, {162}, true, false},
        {WPARAM_BT_STATE, 5, {189}, {162}, false, false},
        {WPARAM_BT_PHONELEVELA, 1, {185}, {162}, false, false},  // in a call
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Info(m_container, s.code, s.value), 1);
        SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.value));
        EXPECT_EQ(Images(kLevelA), s.imagesA);
        EXPECT_EQ(Images(kLevelB), s.imagesB);
        EXPECT_EQ(Shown(kLevelA), s.shownA);
        EXPECT_EQ(Shown(kLevelB), s.shownB);
    }
    Info(m_container, WPARAM_BT_STATE, 2);
    ASSERT_TRUE(m_container->SwitchSubPage(10));
    Info(m_container, WPARAM_BT_PHONELEVELA, 4);
    EXPECT_EQ(Images(kLevelA), std::vector<int>{188});
    EXPECT_FALSE(Shown(kLevelA));
}

// The header buttons for module types 5 and 4, from the layout's pairing
// button (its left plus 48 unless the type is 5), on the container and on
// every set-up page shown: no device search but with module type 5.
TEST_F(HandsFreeLevelTest, TheHeaderFollowsTheModuleTypeFromTheLayout) {
    ASSERT_NE(Load(1), nullptr);
    auto boxes = [](CKVTPage* page) {
        std::vector<Box> b;
        for (UINT id : {kTopPair, kTopPairRecord, kTopDeviceSearch, kTopSetting}) b.push_back(BoxOf(page->GetCtrl(id)));
        return b;
    };
    const std::vector<Box> withSearch{{200, 60, 100, 50}, {300, 60, 98, 50}, {398, 60, 98, 50}, {496, 60, 100, 50}};
    const std::vector<Box> withoutSearch{{248, 60, 100, 50}, {348, 60, 98, 50}, {0, 0, 0, 0}, {446, 60, 100, 50}};
    for (const auto& [type, expected] : {std::pair{4, withoutSearch}, std::pair{5, withSearch}}) {
        Info(m_container, WPARAM_BT_MODULETYPE, type);
        EXPECT_EQ(boxes(m_container), expected);
        for (UINT setup : {3u, 4u, 7u, 9u}) {
            ASSERT_TRUE(m_container->SwitchSubPage(setup));
            EXPECT_EQ(boxes(Sub()), expected) << "sub page " << setup << ", module type " << type;
        }
    }
}

// The first set-up page is shown before the module type comes: when it
// comes, the header of the page shown is laid out for it (no device search
// with module type 4).
TEST_F(HandsFreeLevelTest, TheFirstSetupPageShownTakesTheModuleTypeWhenItComes) {
    ASSERT_NE(Load(kPairRecordPage), nullptr);
    CKVTPage* page = Sub();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Visible(page->GetCtrl(kTopDeviceSearch)));
    Info(m_container, WPARAM_BT_MODULETYPE, 4);
    const std::pair<UINT, Box> places[] = {
        {kTopPair, {248, 60, 100, 50}}, {kTopPairRecord, {348, 60, 98, 50}},
        {kTopDeviceSearch, {0, 0, 0, 0}}, {kTopSetting, {446, 60, 100, 50}}};
    for (const auto& [id, box] : places) EXPECT_EQ(BoxOf(page->GetCtrl(id)), box) << id;
}

class HandsFreeInCodeTest : public HandsFreeTest {
protected:
    std::vector<std::u16string> PageFiles() const override { return {u"BluetoothPage.KSkin", u"BluetoothPage.lng"}; }
};

// Without a layout every page object makes its tab bar and header buttons
// (hidden), asks for the level and the state, and lays the header out from
// the defaults; the tabs' captions and the title come from the texts.
TEST_F(HandsFreeInCodeTest, WithoutALayoutThePageMakesItsTabBar) {
    CHeadRecorder head;
    ASSERT_NE(Load(1), nullptr);
    for (UINT id : {5120u, 5330u, 5331u, 5332u, 5333u, 5334u, 5365u, 5122u, 5123u, 5124u, 5125u, 5126u})
        EXPECT_TRUE(Visible(m_container->GetCtrl(id))) << id;
    for (UINT id : {kTopPair, kTopPairRecord, kTopDeviceSearch, kTopSetting})
        EXPECT_FALSE(Visible(m_container->GetCtrl(id))) << id;
    EXPECT_EQ(m_container->GetCtrl(kLevelA), nullptr);
    EXPECT_EQ(Requests(ParserOf(m_container)), (std::vector<long long>{WPARAM_BT_PHONELEVELA, WPARAM_BT_STATE,
                                                                       WPARAM_BT_MODULETYPE}));
    bool host = false;
    EXPECT_EQ(m_container->GetPageCtrlKeyID(kTabSpeedDial, host), 117u);
    EXPECT_TRUE(host);
    EXPECT_EQ(m_container->GetPageCtrlKeyID(kTopDeviceSearch, host), 87u);
    EXPECT_EQ(BoxOf(m_container->GetCtrl(kTabDial)), (Box{22, 111, 135, 56}));
    EXPECT_EQ(CKVTPageKit::TextOf(m_container->GetCtrl(kTabDial)), u"Dial");
    EXPECT_EQ(CKVTPageKit::TextOf(m_container->GetCtrl(kTabSpeedDial)), u"Speed");
    const TestCtrlRecord* tab = RecordOf(m_container, kTabDial);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->images, (std::vector<int>{200, 198, 200, 199}));

    Info(m_container, WPARAM_BT_MODULETYPE, 5);
    auto x = [&](UINT id) { return BoxOf(m_container->GetCtrl(id)); };
    EXPECT_EQ(x(kTopPair), (Box{256, 65, 108, 49}));
    EXPECT_EQ(x(kTopPairRecord), (Box{364, 65, 106, 49}));
    EXPECT_EQ(x(kTopDeviceSearch), (Box{470, 65, 106, 49}));
    EXPECT_EQ(x(kTopSetting), (Box{576, 65, 108, 49}));
    Info(m_container, WPARAM_BT_MODULETYPE, 4);
    EXPECT_EQ(x(kTopPair), (Box{310, 65, 108, 49}));
    EXPECT_EQ(x(kTopPairRecord), (Box{418, 65, 106, 49}));
    EXPECT_EQ(x(kTopDeviceSearch), (Box{0, 0, 0, 0}));
    EXPECT_EQ(x(kTopSetting), (Box{524, 65, 108, 49}));

    m_container->AddInterfacePointer(&head, 1);
    m_container->InitLanguage();
    EXPECT_EQ(head.titles, std::vector<std::string>{"BluetoothPage.lng 0"});
    m_container->AddInterfacePointer(nullptr, 1);
}

// The container draws below its shown sub page, and a touch reaches the
// topmost shown control: the sub page's copy of the tab.
class HandsFreeScreenTest : public HandsFreeTest {
protected:
    HandsFreeScreenTest() : HandsFreeTest({u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

// Every sub page with its shipped layout, on the real controls.
class HandsFreeWholeScreenTest : public HandsFreeScreenTest {
protected:
    std::vector<std::u16string> PageFiles() const override {
        std::vector<std::u16string> files = HandsFreeScreenTest::PageFiles();
        for (const char16_t* file : {u"PhoneBookPage.xml", u"CallLogPage.xml", u"SpeedDialPage.Xml", u"MusicPage.xml",
                                     u"BtSettingPage.xml", u"BluetoothPage_6000.lng", u"CarPhoneView.lng"})
            files.push_back(file);
        return files;
    }
};

// Nothing a person touches on a sub page reaches into the shortcut row or
// under the top strip.
TEST_F(HandsFreeWholeScreenTest, EverySubPageLiesBetweenTheStatusBarsRows) {
    ASSERT_NE(Load(1), nullptr);
    Info(m_container, WPARAM_BT_MODULETYPE, 5);
    for (UINT subPage = 2; subPage <= 10; ++subPage) {
        ASSERT_TRUE(m_container->SwitchSubPage(subPage));
        EXPECT_EQ(kvtphonetest::TouchableUnderShortcutRow(kPageId), std::vector<UINT>{}) << "sub page " << subPage;
        EXPECT_EQ(kvtphonetest::TouchableUnderTopStrip(kPageId), std::vector<UINT>{}) << "sub page " << subPage;
    }
}

// An open panel, keyboard or dialog cuts nothing it meets: what it lies over
// is hidden or lies wholly under it. The microphone panel leaves the name
// and the PIN in sight, the raised keyboard the name's line; the speed
// dial's delete dialog names the entry it deletes.
TEST_F(HandsFreeWholeScreenTest, OpenPanelsCutNothingBeneath) {
    enum : UINT {
        kNameCaption = 5157, kNameField = 5158, kPinField = 5160, kEditName = 5161, kMicToggle = 5355,
        kMicPanel = 5357, kMicLast = 5363, kKeyboardBack = 5197, kTextLine = 5239, kEditButton = 23128,
        kDialog = 23136, kDialogClose = 23137, kDialogEntry = 23140, kDialogLast = 23151,
    };
    ASSERT_NE(Load(1), nullptr);
    ASSERT_TRUE(m_container->SwitchSubPage(kSettingPage));
    CKVTPage* setting = Sub();
    ASSERT_NE(setting, nullptr);
    Command(kMicToggle);
    ASSERT_TRUE(Shown(setting, kMicPanel));
    EXPECT_EQ(kvtphonetest::CutBy(kPageId, setting->GetCtrl(kMicPanel), kMicPanel, kMicLast), std::vector<UINT>{});
    for (UINT id : {kNameField, kPinField}) EXPECT_TRUE(Shown(setting, id)) << id;
    Command(kMicToggle);
    Info(setting, WPARAM_BT_SHOWKEYBD, 1);
    ASSERT_TRUE(Shown(setting, kKeyboardBack));
    EXPECT_EQ(kvtphonetest::CutBy(kPageId, setting->GetCtrl(kKeyboardBack), kKeyboardBack, kTextLine),
              std::vector<UINT>{});
    for (UINT id : {kNameCaption, kNameField, kEditName}) EXPECT_TRUE(Shown(setting, id)) << id;
    Info(setting, WPARAM_BT_SHOWKEYBD, 0);

    ASSERT_TRUE(m_container->SwitchSubPage(kSpeedDialPage));
    CKVTPage* speed = Sub();
    ASSERT_NE(speed, nullptr);
    auto table = std::make_unique<SPEEDDIALTABLE>();
    const auto name = [](UINT i) { return u"Entry " + std::u16string(1, static_cast<char16_t>(u'A' + i)); };
    for (UINT i = 0; i < 9; ++i) {
        name(i).copy(table->entries[i].szName, SPEEDDIAL_TEXT_CHARS - 1);
        std::u16string(u"0700").copy(table->entries[i].szNumber, SPEEDDIAL_TEXT_CHARS - 1);
    }
    Info(speed, WPARAM_BT_SPEEDDIALLIST, reinterpret_cast<LPARAM>(table.get()));
    for (UINT row : {0u, 3u, 7u}) {
        Command(kEditButton + row);
        ASSERT_TRUE(Shown(speed, kDialog)) << row;
        EXPECT_EQ(kvtphonetest::CutBy(kPageId, speed->GetCtrl(kDialog), kDialog, kDialogLast), std::vector<UINT>{})
            << row;
        EXPECT_EQ(TextOf(speed, kDialogEntry), name(row)) << row;
        Command(kDialogClose);
    }
}

// Every caption the pages set is the shipped text of its own function, read
// from the shipped language file: a caption taken from another function's
// text fails.
TEST_F(HandsFreeWholeScreenTest, CaptionsAreTheShippedTextsOfTheirFunction) {
    ASSERT_NE(Load(1), nullptr);
    const char16_t* const bt = BT_LANGUAGE;
    const char16_t* const car = u"CarPhoneView.lng";
    kvtphonetest::ExpectShippedCaptions(
        CLSID_KVTBluetooth, m_container,
        {{2, kTabDial, bt, 1, u"Dial"},          {2, kTabPhonebook, bt, 22, u"Contacts"},
         {2, kTabCallLog, bt, 2, u"Call Log"},   {2, kTabMusic, bt, 24, u"BT Music"},
         {2, kTabSetup, bt, 5, u"Setup"},        {2, kTabSpeedDial, bt, 39, u"Speed"},
         {7, 5157, bt, 8, u"Name: "},            {7, 5159, bt, 9, u"PIN: "},
         {7, 5337, bt, 11, u"Switch 2"},         {7, 5338, bt, 25, u"Auto connect"},
         {7, 5339, bt, 27, u"Switch 3"},         {7, 5355, bt, 41, u"Microphone"},
         {7, 5358, bt, 32, u"Low"},              {7, 5359, bt, 33, u"Medium"},
         {7, 5360, bt, 34, u"High"},             {10, 23138, car, 23, u"Delete this speed dial entry?"},
         {10, 23155, bt, 40, u"No speed dial entries"}});
}

// The tabs' captions on every sub page's own tab bar, the titles the sub
// pages set, and the texts the pages show as their parsers report: each is
// the shipped text of its own function.
TEST_F(HandsFreeWholeScreenTest, EveryTextShownIsTheShippedTextOfItsFunction) {
    ASSERT_NE(Load(1), nullptr);
    CHeadRecorder head;
    m_container->AddInterfacePointer(&head, 1);
    const char16_t* const bt = BT_LANGUAGE;
    std::vector<kvtphonetest::Caption> tabs;
    for (UINT sub = kPairPage; sub <= kSpeedDialPage; ++sub)
        for (const kvtphonetest::Caption& tab :
             std::vector<kvtphonetest::Caption>{{sub, kTabDial, bt, 1, u"Dial"},
                                                {sub, kTabPhonebook, bt, 22, u"Contacts"},
                                                {sub, kTabCallLog, bt, 2, u"Call Log"},
                                                {sub, kTabMusic, bt, 24, u"BT Music"},
                                                {sub, kTabSetup, bt, 5, u"Setup"},
                                                {sub, kTabSpeedDial, bt, 39, u"Speed"}})
            tabs.push_back(tab);
    kvtphonetest::ExpectShippedCaptions(CLSID_KVTBluetooth, m_container, tabs);
    EXPECT_EQ(m_container->GetLanguageFileText(bt, 0), u"Phone");
    // The pages that set a title (the speed dial page keeps the one shown).
    ASSERT_FALSE(head.titles.empty());
    for (const std::string& title : head.titles) EXPECT_EQ(title, "BluetoothPage.lng 0");

    MORECALLINFO two = {};
    two.nCalls = 2;
    two.entries[0] = {1, 1, {}, {}};
    IVT_MORECALLINFO five = {};
    five.nCalls = 1;
    five.entries[0].byInUse = 1;
    struct Report {
        UINT subPage;
        UINT code;
        std::function<LPARAM()> value;
        UINT ctrl;
        const char16_t* file;
        int text;
        std::u16string meaning, before = {}, after = {};  // the text shown: before, the text, after
    };
    auto value = [](LPARAM v) { return [v] { return v; }; };
    auto callState = [&](int state) {
        return [&five, state] {
            five.entries[0].nState = state;
            return reinterpret_cast<LPARAM>(&five);
        };
    };
    const char16_t* const load = u"BluetoothPage_6000.lng";
    const Report reports[] = {
        {kDialPage, WPARAM_BT_MORECALLINFO, value(reinterpret_cast<LPARAM>(&two)), 5351, bt, 35, u"Current", u" "},
        {kDialPage, WPARAM_BT_IVT_MORECALLINFO, callState(0), 5351, bt, 19, u"Incoming", u" "},
        {kDialPage, WPARAM_BT_IVT_MORECALLINFO, callState(2), 5351, bt, 7, u"Dialling", u" "},
        {kDialPage, WPARAM_BT_IVT_MORECALLINFO, callState(5), 5351, bt, 14, u"Active", u" "},
        {kPairPage, WPARAM_BT_DEVICENAME, value(reinterpret_cast<LPARAM>(u"Kit")), 5130, bt, 8, u"Name: ", u"", u"Kit"},
        {kPairPage, WPARAM_BT_PINCODE, value(reinterpret_cast<LPARAM>(u"1234")), 5131, bt, 9, u"PIN: ", u"", u"1234"},
        {kDeviceSearchPage, WPARAM_BT_DEVICENAME, value(reinterpret_cast<LPARAM>(u"Kit")), 5305, bt, 8, u"Name: ", u"",
         u"Kit"},
        {kDeviceSearchPage, WPARAM_BT_PINCODE, value(reinterpret_cast<LPARAM>(u"1234")), 5306, bt, 9, u"PIN: ", u"",
         u"1234"},
        {kPhonebookPage, WPARAM_BT_PHONELOADSTATE, value(0), 5369, load, 29, u"Loading contacts..."},
        {kPhonebookPage, WPARAM_BT_PHONELOADSTATE, value(2), 5369, load, 30, u"No contacts"},
        {kPhonebookPage, WPARAM_BT_SPEEDDIALADD, value(0), 5370, bt, 37, u"Added to speed dial"},
        {kPhonebookPage, WPARAM_BT_SPEEDDIALADD, value(1), 5370, bt, 36, u"Speed dial is full"},
        {kPhonebookPage, WPARAM_BT_SPEEDDIALADD, value(2), 5370, bt, 38, u"Already in speed dial"},
        {kCallLogPage, WPARAM_BT_SPEEDDIALADD, value(0), 5373, bt, 37, u"Added to speed dial"},
        {kCallLogPage, WPARAM_BT_SPEEDDIALADD, value(1), 5373, bt, 36, u"Speed dial is full"},
        {kCallLogPage, WPARAM_BT_SPEEDDIALADD, value(2), 5373, bt, 38, u"Already in speed dial"},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE("sub page " + std::to_string(r.subPage) + ", control " + std::to_string(r.ctrl));
        ASSERT_TRUE(m_container->SwitchSubPage(r.subPage));
        const std::u16string shipped = m_container->GetLanguageFileText(r.file, r.text);
        EXPECT_EQ(shipped, r.meaning);
        Info(Sub(), r.code, r.value());
        EXPECT_EQ(TextOf(Sub(), r.ctrl), r.before + shipped + r.after);
    }
}

// While the phonebook or a call list loads, its tab bar still takes a touch.
TEST_F(HandsFreeWholeScreenTest, TheTabsTakeTouchesWhileAListLoads) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT subPage : {5u, 6u}) {
        ASSERT_TRUE(m_container->SwitchSubPage(subPage));
        Info(Sub(), WPARAM_BT_LISTLOADSTART, 1);
        m_kit.Host().Comm().ClearCalls();
        m_kit.Touch(90, 139);
        EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), (std::vector<std::string>{"OnKeyDown 80", "OnKeyUp 80"})) << subPage;
    }
}

// The sub page draws above the container; its current tab, greyed, takes no
// touch, and the container's tab beneath it is greyed too, so that the touch
// reaches neither (another sub page's dial tab sends its key: above).
TEST_F(HandsFreeScreenTest, TheSubPageDrawsAboveTheContainerAndTakesTheTouch) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* dial = Sub();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(kvtframe::FindShownCtrl({kPageId}, kTabDial), dial->GetCtrl(kTabDial));
    m_kit.Host().Comm().ClearCalls();
    m_kit.Touch(90, 139);
    EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), std::vector<std::string>{});
    ASSERT_TRUE(m_container->SwitchSubPage(5));
    m_kit.Touch(90, 139);
    EXPECT_EQ(OnKeyCalls(m_kit.KeyCalls()), (std::vector<std::string>{"OnKeyDown 80", "OnKeyUp 80"}));
    ASSERT_TRUE(m_container->SwitchSubPage(1));

    CKVTScreen screen(m_kit.Host());
    EXPECT_TRUE(screen.Near(175, 300, RGB(0x14, 0x1C, 0x28)));  // the tab bar
    EXPECT_TRUE(screen.LightIn(74, 179, 100, 50));              // "Contacts" (the dial tab is current)
    ASSERT_TRUE(m_container->SwitchSubPage(11));  // no sub page: the container's own tab bar
    CKVTScreen container(m_kit.Host());
    EXPECT_TRUE(container.LightIn(77, 118, 100, 50));
}

// A list row's texts are read within their fields, up to the first NUL: a
// field without one ends with the field.
TEST(BtListItemTest, TextsAreReadWithinTheirFields) {
    BtListItem item = {};
    std::fill(std::begin(item.m_szDeviceName), std::end(item.m_szDeviceName), u'd');
    std::fill(std::begin(item.m_szNumber), std::end(item.m_szNumber), u'5');
    std::fill(std::begin(item.m_szName), std::end(item.m_szName), u'n');
    EXPECT_EQ(ReadBoundedField(item.m_szDeviceName), std::u16string(66, u'd'));
    EXPECT_EQ(ReadBoundedField(item.m_szNumber), std::u16string(132, u'5'));
    EXPECT_EQ(ReadBoundedField(item.m_szName), std::u16string(132, u'n'));
    item.m_szNumber[3] = 0;
    EXPECT_EQ(ReadBoundedField(item.m_szNumber), u"555");
}

// The simulated module's PIN reaches the pages as four digits and never
// the debug output; its device name is fixed.
std::vector<std::u16string> g_texts;
LRESULT RecordText(UINT msg, UINT code, LPARAM lParam, void*) {
    if (msg == WM_KVTBLUETOOTHINFO && (code == WPARAM_BT_PINCODE || code == WPARAM_BT_DEVICENAME))
        g_texts.push_back(ReadBoundedText(reinterpret_cast<const WCHAR*>(lParam)));
    return 0;
}

TEST_F(HandsFreeTest, ThePinNeverReachesTheDebugOutput) {
    RegisterHostDevices();
    PlatClearDebugLog();
    ASSERT_NE(Load(3, false), nullptr);
    auto* module = dynamic_cast<CKVTBluetoothDouble*>(kvtparsers::FindParsers(CLSID_KVTBluetooth).at(0));
    ASSERT_NE(module, nullptr);
    m_kit.Advance(100);  // the pairing page's own requests answered
    g_texts.clear();
    ASSERT_EQ(module->RegisterCallBack(0, RecordText, &g_texts), S_OK);
    ASSERT_EQ(m_kit.RunScript("set bluetooth pin 42\n"), 0);
    m_kit.Advance(100);
    module->RequestInfo(WPARAM_BT_DEVICENAME);
    m_kit.Advance(100);
    module->UnregisterCallBack(0, RecordText, &g_texts);
    EXPECT_EQ(g_texts, (std::vector<std::u16string>{u"0042", u"KVT Car Kit"}));
    for (const std::u16string& line : PlatDebugLog()) EXPECT_EQ(line.find(u"0042"), std::u16string::npos);
}

// The simulated module sends the phone's second list anew on each load,
// cleared first: a phonebook loaded twice shows each of its contacts once.
TEST_F(HandsFreeTest, TheSimulatedSecondListShowsEachContactOnce) {
    RegisterHostDevices();
    ASSERT_EQ(m_kit.RunScript("set bluetooth contacts2 3\n"), 0);
    ASSERT_NE(Load(5, false), nullptr);
    CKVTPage* book = Sub();
    ASSERT_NE(book, nullptr);
    for (int load = 1; load <= 2; ++load) {
        auto* module = dynamic_cast<CKVTBluetoothDouble*>(kvtparsers::FindParsers(CLSID_KVTBluetooth).at(0));
        ASSERT_NE(module, nullptr);
        module->RequestInfo(WPARAM_BT_PHONELOADSTATE);
        m_kit.Advance(100);
        const std::vector<std::u16string> rows = Cells(book->GetCtrl(5188));
        EXPECT_EQ(rows.size(), 3u) << load;
        EXPECT_EQ(std::set<std::u16string>(rows.begin(), rows.end()).size(), rows.size()) << load;
    }
}

// The Bluetooth double records a speed-dial entry by its bytes, a number to
// dial by its text, the other commands by value.
TEST(BluetoothDoubleTest, CommandsAreRecordedByTheirRecords) {
    plat::ComPtr<CKVTBluetoothDouble> parser = plat::ComPtr<CKVTBluetoothDouble>::Adopt(new CKVTBluetoothDouble);
    SPEEDDIALENTRY entry;
    entry.szNumber[0] = u'7';
    parser->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, reinterpret_cast<LPARAM>(&entry));
    parser->SendCmdEx(1, reinterpret_cast<WPARAM>(u"12"), 5);
    parser->SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALDEL, 3);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&entry);
    const std::vector<ParserCall> expected = {
        {"SendCmdEx", {WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, 0}, {{bytes, bytes + sizeof entry}}},
        {"SendCmdEx", {1, 0, 5}, {{'1', 0, '2', 0, 0, 0}}},
        {"SendCmdEx", {WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALDEL, 3}},
    };
    EXPECT_EQ(parser->Calls(), expected);
}
