// The older vehicle pages' root: CreatePage, the function menu (offered
// buttons, their rows, the screens and the paging), the sub-page switch, key
// and command routing, both vehicle plug-ins in one host, the close path and
// bad input.
#include <string>
#include <utility>

#include "KVTCanBusSetDouble.h"
#include "KVTRootCreation.h"
#include "LegacyTestKit.h"
#include "plat/Com.h"

using namespace legacytest;

namespace {

const UINT kFunButtons[] = {kAirBtn, kOilBtn, kConSysBtn, kKeyBtn, kWarnBtn, kStateBtn};

// A base layout whose first button stands at (2, top) with that height and
// whose paging buttons lie at the column's foot; without hasFirst it has no
// 0xC102 (whose place is then the default: top 65, height 69, width 200).
std::string BassLayout(int top, int height, bool hasFirst = true) {
    std::string xml = "<Layout skin=\"CanBusPage.KSkin\" language=\"CanBusBase.lng\">\n";
    for (UINT id : kFunButtons) {
        if (id == kAirBtn && !hasFirst) continue;
        xml += "  <Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTButton\" rect=\"2," + std::to_string(top) +
               ",135," + std::to_string(height) + "\" textrect=\"42," + std::to_string(top) + ",110," +
               std::to_string(height) + "\" visible=\"0\"><Key id=\"" + std::to_string(id - kAirBtn + 2) +
               "\" comm=\"0\"/></Ctrl>\n";
    }
    for (UINT id : {kUp, kDown})
        xml += "  <Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTButton\" rect=\"5,420,135,56\" visible=\"0\"/>\n";
    return xml + "</Layout>\n";
}

Box Row(int left, int top, int width, int height, int row) { return Box{left, top + row * height, width, height}; }

class LegacyRootTest : public LegacyTest {
protected:
    // The buttons of the menu shown, in id order.
    std::vector<UINT> ShownMenu() {
        std::vector<UINT> shown;
        for (UINT id : kFunButtons)
            if (Shown(id)) shown.push_back(id);
        return shown;
    }
    LRESULT Command(UINT id) { return m_kit.Send(WM_COMMAND, id, 0); }
};

}  // namespace

TEST(LegacyCreatePage, HandsOutTheOneRootAndRefusesASetOutPointer) {
    ExpectOneRootRefusingSetOut(u"VehicleSetup.dll", 87);
}

// The offered buttons stand in the column from the first button's place,
// the others hidden; a menu of more buttons than rows has screens of one
// row less, the last row the paging button's, and opens on the screen of the
// page's own button.
TEST_F(LegacyRootTest, TheMenuPlacesTheOfferedButtonsOnScreens) {
    struct Case {
        const char* what;
        std::string layout;  // empty: the built one
        BYTE flags;
        UINT sub;
        std::vector<UINT> shown;
        std::vector<Box> boxes;  // of the shown buttons, in id order
        bool up, down;
    };
    const Case cases[] = {
        {"flags 0x05: two buttons in rows 0 and 1", "", 0x05, 2, {kAirBtn, kConSysBtn},
         {Row(2, 65, 135, 56, 0), Row(2, 65, 135, 56, 1)}, false, false},
        {"no 0xC102 described: six rows of the default place", BassLayout(0, 0, false), 0x3E, 3,
         {kOilBtn, kConSysBtn, kKeyBtn, kWarnBtn, kStateBtn},
         {Row(0, 65, 200, 69, 0), Row(0, 65, 200, 69, 1), Row(0, 65, 200, 69, 2), Row(0, 65, 200, 69, 3),
          Row(0, 65, 200, 69, 4)},
         false, false},
        {"top 65, height 100: four rows, the fifth entry's page on screen 2", BassLayout(65, 100), 0x1F, 6,
         {kKeyBtn, kWarnBtn}, {Row(2, 65, 135, 100, 0), Row(2, 65, 135, 100, 1)}, true, false},
        {"the same, the first entry's page on screen 1", BassLayout(65, 100), 0x1F, 2,
         {kAirBtn, kOilBtn, kConSysBtn}, {Row(2, 65, 135, 100, 0), Row(2, 65, 135, 100, 1), Row(2, 65, 135, 100, 2)},
         false, true},
        {"height 0: two rows, one button a screen", BassLayout(65, 0), 0x07, 3, {kOilBtn}, {Box{2, 65, 135, 0}},
         false, true},
        {"height 300: two rows", BassLayout(65, 300), 0x07, 4, {kConSysBtn}, {Row(2, 65, 135, 300, 0)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKVTPageKit::InstallBuiltFiles({u"CanBusPageBass.Xml"});
        if (!c.layout.empty()) { ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusPageBass.Xml", c.layout)); }
        if (!m_root) { ASSERT_NE(Load(c.sub), nullptr); }
        m_root->SwitchSubPage(c.sub);
        SendFlags(c.flags);
        EXPECT_EQ(ShownMenu(), c.shown);
        std::vector<Box> boxes;
        for (UINT id : c.shown) boxes.push_back(BoxOf(Ctrl(id)));
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Shown(kUp), c.up);
        EXPECT_EQ(Shown(kDown), c.down);
    }
}

// The paging buttons turn the menu of the page on screen: up to the first
// screen, down one while there is one more; the root's own menu went with its
// base controls, so no control of it is touched (clean under ASan).
TEST_F(LegacyRootTest, PagingTurnsTheShownPagesMenu) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusPageBass.Xml", BassLayout(65, 100)));
    ASSERT_NE(Load(6), nullptr);
    SendFlags(0x3F);  // six entries, three a screen: screens 1 and 2
    EXPECT_EQ(ShownMenu(), (std::vector<UINT>{kKeyBtn, kWarnBtn, kStateBtn}));
    EXPECT_EQ(Command(kUp), 0) << "the record page's answer";
    EXPECT_EQ(ShownMenu(), (std::vector<UINT>{kAirBtn, kOilBtn, kConSysBtn}));
    EXPECT_TRUE(Shown(kDown));
    EXPECT_FALSE(Shown(kUp));
    Command(kDown);
    EXPECT_EQ(ShownMenu(), (std::vector<UINT>{kKeyBtn, kWarnBtn, kStateBtn}));
    Command(kDown);  // the last screen: nothing
    EXPECT_EQ(ShownMenu(), (std::vector<UINT>{kKeyBtn, kWarnBtn, kStateBtn}));
    EXPECT_TRUE(Shown(kUp));
    EXPECT_FALSE(Shown(kDown));
    // Without a sub page the root's menu turns: it has no controls left.
    m_root->SwitchSubPage(8);
    EXPECT_EQ(Command(kUp), 1);
    EXPECT_EQ(Command(kDown), 1);
}

// Each id makes its page (1 and 2 the climate page), stored as sub page 1,
// after the old page went (the root has no controls of its own); the page
// asks for the flags and its codes twice (the base steps ask through the
// page's own QueryCommInfo) and highlights its button; other ids leave no
// sub page and no menu.
TEST_F(LegacyRootTest, SwitchSubPageMakesThePageOfTheId) {
    struct Case {
        UINT id;
        UINT button;  // 0: no page
        std::vector<long long> requests;
    };
    const Case cases[] = {
        {1, kAirBtn, {247, 2, 5, 247, 2, 5}},
        {2, kAirBtn, {247, 2, 5, 247, 2, 5}},
        {3, kOilBtn, {247, 20, 3, 4, 247, 20, 3, 4}},
        {4, kConSysBtn, {247, 4, 3, 5, 248, 247, 4, 3, 5, 248}},
        {5, kKeyBtn, {247, 247}},
        {6, kWarnBtn, {247, 245, 247, 245}},
        {7, kStateBtn, {247, 246, 247, 246}},
        {8, 0, {}},
        {0, 0, {}},
    };
    ASSERT_NE(Load(1), nullptr);
    EXPECT_EQ(Requests(DoubleOf(m_root)), (std::vector<long long>{247}));
    for (UINT id : kFunButtons) EXPECT_EQ(m_root->GetCtrl(id), nullptr) << "the root has no controls";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_root->SwitchSubPage(c.id);
        CKVTPage* sub = Sub();
        if (!c.button) {
            EXPECT_EQ(sub, nullptr);
            for (UINT id : kFunButtons) EXPECT_EQ(m_kit.Host().Page(kPageId)->GetCtrl(id), nullptr);
            continue;
        }
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->m_uSubPageID, 1u);
        EXPECT_EQ(sub->GetPageID(), kPageId);
        EXPECT_EQ(Requests(SubDouble()), c.requests);
        for (UINT id : kFunButtons) EXPECT_EQ(On(id), id != c.button) << id;
        EXPECT_EQ(Doubles().size(), 2u) << "the old page's binding is gone";
    }
}

// Sub page 1 is the first page the car offers (its lowest function flag):
// shown before the flags came, as the climate page, it moves to the page the
// root's flags name when they come, and again when later flags name another;
// a page asked for by its own id stays.
TEST_F(LegacyRootTest, SubPage1MovesToTheFirstPageTheFlagsOffer) {
    struct Case {
        UINT asked;
        BYTE flags;
        UINT button;  // the page shown after the flags, by its highlighted button
    };
    const Case cases[] = {
        {1, 0x20, kStateBtn},   // the state page alone
        {1, 0x0C, kConSysBtn},  // later flags name another
        {1, 0x00, kAirBtn},     // none offered: the climate page
        {2, 0x20, kAirBtn},     // asked for by its own id
        {6, 0x03, kWarnBtn},
        {1, 0x03, kAirBtn},
    };
    ASSERT_NE(Load(1), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " with flags " << int(c.flags));
        m_root->SwitchSubPage(c.asked);
        const std::vector<BYTE> flags = Flags(c.flags);
        DoubleOf(m_root)->SendEvent(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_FUNCFLAGS, reinterpret_cast<LPARAM>(flags.data()));
        ASSERT_NE(Sub(), nullptr);
        for (UINT id : kFunButtons) EXPECT_EQ(On(id), id != c.button) << id;
    }
}

// A menu button pressed and released: its key to the root's microcontroller
// binding only (the host is asked for no page), then the command the button
// sends on release opens its page from the root, even while another is
// shown; the title is the menu's.
TEST_F(LegacyRootTest, AMenuPressSendsItsKeyThenItsReleaseOpensItsPage) {
    ASSERT_NE(Load(3), nullptr);
    m_root->AddInterfacePointer(&m_head, KVT_IFACE_HEADPAGE);
    SendFlags(0x3F);
    m_kit.Host().Comm().ClearCalls();
    m_kit.Send(WM_BTNSTATE, kKeyBtn, 1);
    m_kit.Send(WM_BTNSTATE, kKeyBtn, 0);
    EXPECT_EQ(DoubleOf(m_root)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {42}}}));
    EXPECT_EQ(DoubleOf(m_root)->Calls("OnKeyUp"), (std::vector<ParserCall>{{"OnKeyUp", {42}}}));
    EXPECT_TRUE(m_kit.CommCalls().empty()) << "nothing to the host";
    EXPECT_EQ(Command(kKeyBtn), 0) << "the new page's answer";
    ASSERT_NE(Sub(), nullptr);
    EXPECT_FALSE(On(kKeyBtn));
    EXPECT_EQ(Requests(SubDouble()), (std::vector<long long>{247, 247}));
    EXPECT_EQ(m_head.titles, (std::vector<std::string>{"CanBusBase.lng 0"}));
}

// A button state goes out by its key: a parser key to this root's
// microcontroller binding only (nothing to the host), a host key to the
// host; key 0 sends nothing. Every state then reaches the sub page.
TEST_F(LegacyRootTest, KeysGoToTheirReceiversThenToTheSubPage) {
    ASSERT_NE(Load(4), nullptr);
    CKVTMcuCommDouble* root = DoubleOf(m_root);
    ASSERT_NE(root, nullptr);
    m_kit.Host().Comm().ClearCalls();
    SendFlags(0x3F);
    // The menu's own button: the newer vehicle menu's host key of the shared
    // layout, which the host answers here with the older page's own sub page
    // of that button (the climate page, 2), as its click does; the parser
    // gets none.
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kAirBtn, 1), 0);
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kAirBtn, 2), 0);
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kAirBtn, 0), 0);
    EXPECT_TRUE(root->Calls("OnKeyDown").empty());
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {KEY_CANBUS_MENU + 25}},
                                                         {"OnKeyHold", {KEY_CANBUS_MENU + 25}},
                                                         {"OnKeyUp", {KEY_CANBUS_MENU + 25}}}));
    m_kit.Host().Pump();
    EXPECT_EQ(m_kit.Host().CurrentPageId(), kPageId) << "the host stays on the older pages";
    EXPECT_EQ(m_kit.Host().CurrentSubPageId(), 2u);
    m_kit.Host().Comm().ClearCalls();
    EXPECT_TRUE(SubDouble()->Calls("OnKeyDown").empty()) << "only the root sends keys";
    // A setting's check box: parser key 54; the release then switches nothing.
    m_kit.Send(WM_BTNSTATE, 0xC1C4, 1);
    EXPECT_EQ(root->Calls("OnKeyDown").back(), (ParserCall{"OnKeyDown", {54}}));
    // A control without a key: nothing sent, and the sub page still answers
    // (the control-system page: 0).
    const size_t before = root->Calls().size();
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, 0xC1D5, 1), 0);
    EXPECT_EQ(root->Calls().size(), before);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
    // Without a sub page a control without a key gives 1.
    m_root->SwitchSubPage(8);
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, 0xC1D5, 1), 1);
}

// Both vehicle plug-ins in one host, each with its own CKVTCanBusBassPage:
// each climate page writes its own text, and page 87's menu is its own.
TEST_F(LegacyRootTest, BothVehiclePlugInsKeepTheirOwnClasses) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"Unit.lng"}));
    m_kit.AddParser<CKVTCanBusSetDouble>();
    ASSERT_NE(Load(1), nullptr);
    ASSERT_TRUE(m_kit.Host().LoadPlugin(u"VehicleSetupPlus.dll"));
    AIRSYSTEMSTU air = {};
    air.nPower = 1;
    air.nAC = 1;
    struct Case {
        UINT page, sub;
        std::u16string ac;
    } cases[] = {{94, 25, u"AC"}, {kPageId, 1, u"ACC ON"}, {94, 25, u"AC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(m_kit.Host().ShowPage(c.page, c.sub));
        EXPECT_EQ(m_kit.Host().Page(c.page)->GetPageID(), c.page);
        for (CKVTMcuCommDouble* parser : Doubles()) parser->SendEvent(WM_KVTMCUCOMMINFO, 2, reinterpret_cast<LPARAM>(&air));
        IKVTCtrlBase* pAc = kvtframe::FindShownCtrl({c.page}, 0xC151);
        EXPECT_EQ(CKVTPageKit::TextOf(pAc), c.ac);
    }
}

// Every sub page twice, then the close: each page object's binding
// unregistered and released once, the root and the sub page gone (clean
// under ASan and LeakSanitizer); a root made again works as the first.
TEST_F(LegacyRootTest, EverySubPageTwiceThenCloseLetsEverythingGo) {
    ASSERT_NE(Load(1), nullptr);
    std::vector<plat::ComPtr<CKVTMcuCommDouble>> held;
    auto hold = [&] {
        for (CKVTMcuCommDouble* parser : Doubles()) {
            bool known = false;
            for (auto& h : held) known = known || h.Get() == parser;
            if (known) continue;
            parser->AddRef();
            held.push_back(plat::ComPtr<CKVTMcuCommDouble>::Adopt(parser));
        }
    };
    hold();
    for (int round = 0; round < 2; ++round)
        for (UINT id = 1; id <= 7; ++id) {
            m_root->SwitchSubPage(id);
            hold();
            SendFlags(0x3F);
        }
    CKVTPage* sub = Sub();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(held.size(), 16u) << "the root and fifteen sub pages, each its own";
    EXPECT_EQ(m_root->ClosePage(), TRUE);
    EXPECT_FALSE(kvtframe::IsLivePage(m_root));
    EXPECT_FALSE(kvtframe::IsLivePage(sub));
    for (auto& parser : held) {
        EXPECT_EQ(parser->RegisteredCount(), 0);
        EXPECT_EQ(parser->Calls("UnregisterCallBack").size(), 1u);
        EXPECT_EQ(parser.Get()->AddRef(), 2u) << "only this test holds it";
        parser.Get()->Release();
    }
    // Let the closed pages' parsers go: a new page may take a freed page's
    // address, and a parser held still would name it.
    held.clear();
    ASSERT_TRUE(m_kit.Host().ShowPage(kPageId, 3));
    m_root = m_kit.Page();
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Requests(SubDouble()), (std::vector<long long>{247, 20, 3, 4, 247, 20, 3, 4}));
}

// Every sub page's keys, the menu column's with them, lie between the status
// bar's strip (y 0-65), drawn above the page, and its shortcut row (414-480):
// the built layouts with all six functions offered.
TEST_F(LegacyRootTest, EveryKeyLiesBetweenTheStripAndTheShortcutRow) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT id = 1; id <= 7; ++id) {
        SCOPED_TRACE("sub page " + std::to_string(id));
        m_root->SwitchSubPage(id);
        SendFlags(0x3F);
        size_t keys = 0;
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(kPageId)) {
            plat::ComPtr<IKVTCtrlEvent> events;
            ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
            if (!events || events->GetClassFlag() != 1 || !ctrl->IsWindowVisible()) continue;
            ++keys;
            const Box box = BoxOf(ctrl);
            EXPECT_TRUE(box.y >= 65 && box.y + box.h <= 414) << "control " << ctrl->GetDlgCtrlID() << " at " << box;
        }
        EXPECT_GE(keys, 6u) << "the menu column at least";
    }
}

// Every sub page's menu buttons carry their captions of the base layout's
// language file, however the page made its controls: the base layout's and
// then its own.
TEST_F(LegacyRootTest, EverySubPagesMenuCarriesTheBaseLayoutsCaptions) {
    // The buttons' text numbers of "CanBusBase.lng", as the built base layout names them.
    const std::pair<UINT, int> captions[] = {{kAirBtn, 1},  {kOilBtn, 19},  {kConSysBtn, 39},
                                             {kKeyBtn, 40}, {kWarnBtn, 22}, {kStateBtn, 21}};
    ASSERT_NE(Load(1), nullptr);
    for (UINT id = 1; id <= 7; ++id) {
        SCOPED_TRACE("sub page " + std::to_string(id));
        m_root->SwitchSubPage(id);
        SendFlags(0x3F);
        for (const auto& [button, text] : captions) {
            const std::u16string caption = m_root->GetLanguageFileText(u"CanBusBase.lng", text);
            ASSERT_FALSE(caption.empty()) << text;
            EXPECT_EQ(Text(button), caption) << button;
        }
    }
}

// Without the parser every page still initialises: its own controls shown,
// no menu button, keys dropped.
TEST_F(LegacyRootTest, WithoutTheParserEveryPageStillInitialisesWithoutAMenu) {
    const UINT pageCtrls[] = {0xC151, 0xC151, 0xC177, 0xC1D5, 0xC301, 0xC202, 0xC207};
    ASSERT_NE(Load(1, false), nullptr);
    EXPECT_TRUE(Doubles().empty());
    for (UINT id = 1; id <= 7; ++id) {
        m_root->SwitchSubPage(id);
        EXPECT_TRUE(Visible(kvtframe::FindShownCtrl({kPageId}, pageCtrls[id - 1]))) << id;
        for (UINT button : kFunButtons) EXPECT_FALSE(Visible(kvtframe::FindShownCtrl({kPageId}, button))) << id;
    }
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(m_kit.Send(WM_BTNSTATE, 0xC1D2, 1), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(LegacyRootTest, NullAndUnknownReportsChangeNothing) {
    ASSERT_NE(Load(2), nullptr);
    SendFlags(0x05);
    const std::vector<UINT> before = ShownMenu();
    for (UINT code : {247u, 2u, 20u, 245u, 246u, 248u}) Info(code, 0);
    Info(999, 5);
    m_kit.Send(WM_COMMAND, 0xC1FF, 0);
    EXPECT_EQ(ShownMenu(), before);
    EXPECT_EQ(Text(0xC151), u"");
}
