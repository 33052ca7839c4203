// The vehicle root page: CreatePage, the parser binding of every page object,
// the sub-page switch, key routing, the function bitmap, the close path and
// bad input.
#include <cstring>

#include "HostDevices.h"
#include "KVTHeadRecorder.h"
#include "KVTRootCreation.h"
#include "VehicleTestKit.h"
#include "plat/Com.h"

using namespace vehicletest;

namespace {

class VehicleRootTest : public VehicleTest {};

std::vector<std::string> Probe(UINT id, std::initializer_list<const char*> steps) {
    std::vector<std::string> lines;
    for (const char* step : steps) lines.push_back("probe " + std::to_string(id) + ": " + step);
    return lines;
}

// A double that answers no IKVTEventSource: no page can register with it.
class CSilentCanBusDouble : public CKVTCanBusSetDouble {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (riid != IID_IKVTEventSource) return CKVTCanBusSetDouble::QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
};

}  // namespace

TEST(VehicleCreatePage, HandsOutTheOneRootAndRefusesASetOutPointer) {
    ExpectOneRootRefusingSetOut(u"VehicleSetupPlus.dll", 94);
}

// Root, menu and sub page each bind their own parser and register with it;
// ClosePage lets each go: unregistered, released, the framework's result.
TEST_F(VehicleRootTest, EveryPageBindsItsOwnParserAndClosePageLetsThemGo) {
    ASSERT_NE(Load(5), nullptr);
    std::vector<CKVTCanBusSetDouble*> doubles = Doubles();
    ASSERT_EQ(doubles.size(), 3u);
    CKVTPage* menu = Menu();
    CKVTPage* sub = Sub();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(DoubleOf(m_root), doubles[0]);
    std::vector<plat::ComPtr<CKVTCanBusSetDouble>> held;
    for (CKVTCanBusSetDouble* parser : doubles) {
        EXPECT_EQ(parser->RegisteredCount(), 1);
        parser->AddRef();
        held.push_back(plat::ComPtr<CKVTCanBusSetDouble>::Adopt(parser));
    }

    EXPECT_EQ(m_root->ClosePage(), TRUE);
    EXPECT_FALSE(kvtframe::IsLivePage(m_root));
    EXPECT_FALSE(kvtframe::IsLivePage(menu));
    EXPECT_FALSE(kvtframe::IsLivePage(sub));
    EXPECT_EQ(ProbeLog().back(), "probe 5: gone");
    for (auto& parser : held) {
        EXPECT_EQ(parser->RegisteredCount(), 0);
        EXPECT_EQ(parser->Calls("UnregisterCallBack").size(), 1u);
        EXPECT_EQ(parser.Get()->AddRef(), 2u) << "only this test holds it";
        parser.Get()->Release();
    }

    // A new CreatePage makes a new root, which works as the first did.
    ASSERT_NE(Reload(7), nullptr);
    EXPECT_NE(Sub(), nullptr);
    EXPECT_EQ(ProbeLog().back(), "probe 7: ShowPage 1");
}

TEST_F(VehicleRootTest, WithoutTheParserEveryPageStillInitialisesAndKeysAreDropped) {
    ASSERT_NE(Load(5, true, false), nullptr);
    EXPECT_TRUE(Doubles().empty());
    EXPECT_EQ(ProbeLog(), Probe(5, {"made", "interface 0", "interface 1", "interface 2", "InitPage", "ShowPage 1"}));
    EXPECT_EQ(m_root->InitPage(), TRUE);
    m_kit.Host().Comm().ClearCalls();
    const UINT kParserKeyCtrl = 0xC902;
    m_root->SetPageCtrlKeyID(kParserKeyCtrl, 5, false);
    m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 1);
    m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(VehicleRootTest, WithoutEventsThePagesInitialiseUnregistered) {
    m_kit.AddParser<CSilentCanBusDouble>();
    ASSERT_NE(Load(5, true, false), nullptr);
    std::vector<CKVTCanBusSetDouble*> doubles = Doubles();
    ASSERT_EQ(doubles.size(), 3u);
    for (CKVTCanBusSetDouble* parser : doubles) EXPECT_EQ(parser->RegisteredCount(), 0);
    EXPECT_EQ(ProbeLog().back(), "probe 5: ShowPage 1");
}

// SwitchSubPage by id and, for 1, by the function bitmap: the old page goes
// before the new one is made; the new one gets the interfaces, InitPage and
// ShowPage(1); the menu is made once and stays.
TEST_F(VehicleRootTest, SwitchSubPageMakesThePageOfTheIdOrNone) {
    struct Case {
        const char* what;
        UINT id;
        CARSETSUBPAGEFUNS funcs;
        UINT page;  // 0: none
        UINT keySubPage;
    };
    const Case cases[] = {
        {"1, no bit set: the first page", 1, Bits({}), 2, 2},
        {"1, bit 3 the first set", 1, Bits({3, 9}), 5, 5},
        {"1, bit 38 the first set", 1, Bits({38}), 40, 40},
        {"1, bit 39 the first set", 1, Bits({39, 40}), 0, 1},
        {"1, bit 127 alone", 1, Bits({127}), 0, 1},
        {"2", 2, Bits({}), 2, 2},
        {"40", 40, Bits({}), 40, 40},
        {"0", 0, Bits({}), 0, 0},
        {"24", 24, Bits({}), 0, 24},
        {"41", 41, Bits({}), 0, 41},
        {"0x102: its low 8 bits", 0x102, Bits({}), 2, 2},
    };
    ASSERT_NE(Load(7), nullptr);
    CKVTPage* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuDouble()->Calls("RequestInfo"), (std::vector<ParserCall>{{"RequestInfo", {255, 0}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_root->WindowProc(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_FUNCBITMAP, reinterpret_cast<LPARAM>(&c.funcs));
        PlatClearDebugLog();
        std::vector<std::string> expected;
        CKVTPage* before = Sub();
        UINT beforeId = before ? before->m_uSubPageID : 0;
        m_root->SwitchSubPage(c.id);

        if (before) expected = Probe(beforeId, {"gone"});
        if (c.page) {
            std::vector<std::string> made =
                Probe(c.page, {"made", "interface 0", "interface 1", "interface 2", "InitPage", "ShowPage 1"});
            expected.insert(expected.end(), made.begin(), made.end());
        }
        EXPECT_EQ(ProbeLog(), expected);
        EXPECT_EQ(Menu(), menu) << "the menu is made once";
        EXPECT_EQ(Doubles().size(), c.page ? 3u : 2u);
        EXPECT_TRUE(menu->m_bShowPage);
        CKVTPage* sub = Sub();
        EXPECT_EQ(sub ? sub->m_uSubPageID : 0u, c.page);

        // A parser key goes with the id last asked for, once; a menu
        // button's key goes to the host alone.
        CKVTCanBusSetDouble* keyParser = sub ? DoubleOf(sub) : DoubleOf(m_root);
        std::vector<size_t> counts = CallCounts();
        const UINT kParserKeyCtrl = 0xC902;
        m_root->SetPageCtrlKeyID(kParserKeyCtrl, 5, false);
        m_kit.Host().Comm().ClearCalls();
        m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 1);
        m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 2);
        m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 0);
        m_kit.Send(WM_BTNSTATE, 0xC10E, 1);
        m_kit.Send(WM_BTNSTATE, 0xC10E, 0);
        EXPECT_EQ(m_kit.KeyCalls(),
                  (std::vector<ParserCall>{{"OnKeyDown", {KEY_CANBUS_MENU + 5}}, {"OnKeyUp", {KEY_CANBUS_MENU + 5}}}));
        std::vector<std::vector<ParserCall>> since = CallsSince(counts);
        std::vector<CKVTCanBusSetDouble*> doubles = Doubles();
        for (size_t i = 0; i < doubles.size(); ++i) {
            std::vector<ParserCall> expected;
            if (doubles[i] == keyParser)
                expected = {{"OnKeyDown", {c.keySubPage, 5}}, {"OnKeyHold", {c.keySubPage, 5}}, {"OnKeyUp", {c.keySubPage, 5}}};
            EXPECT_EQ(since[i], expected) << "double " << i;
        }
    }
}

// Each sub page's InitPage highlights its own menu button, and only it.
TEST_F(VehicleRootTest, EachSubPageHighlightsItsOwnButton) {
    ASSERT_NE(Load(24), nullptr);
    SendBitmap(FirstButtons(kMenuOrder.size()));
    for (size_t i = 0; i < kMenuOrder.size(); ++i) {
        SCOPED_TRACE(kMenuSubPages[i]);
        m_root->SwitchSubPage(kMenuSubPages[i]);
        for (UINT id : kMenuOrder) EXPECT_EQ(::Enabled(MenuCtrl(id)), id != kMenuOrder[i]) << std::hex << id;
        EXPECT_TRUE(Shown(kMenuOrder[i]));
    }
}

// Keys: a host key to IKVTCommNew, a parser key to the sub page's parser
// with the current sub-page id, key 0 to the framework, another state or a
// missing interface sends nothing.
TEST_F(VehicleRootTest, KeysGoToTheHostOrTheSubPagesParser) {
    ASSERT_NE(Load(9), nullptr);
    CKVTPage* sub = Sub();
    ASSERT_NE(sub, nullptr);
    const UINT kHostKeyCtrl = 0xC901, kParserKeyCtrl = 0xC902, kNoKeyCtrl = 0xC903;
    sub->SetPageCtrlKeyID(kHostKeyCtrl, 33, true);
    sub->SetPageCtrlKeyID(kParserKeyCtrl, 44, false);
    CKVTCanBusSetDouble* subParser = DoubleOf(sub);
    std::vector<size_t> counts = CallCounts();
    m_kit.Host().Comm().ClearCalls();

    m_kit.Send(WM_BTNSTATE, kHostKeyCtrl, 1);
    m_kit.Send(WM_BTNSTATE, kHostKeyCtrl, 0);
    m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 1);
    m_kit.Send(WM_BTNSTATE, kParserKeyCtrl, 3);  // no such state
    m_kit.Send(WM_BTNSTATE, kNoKeyCtrl, 1);      // key 0
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {33}}, {"OnKeyUp", {33}}}));
    std::vector<std::vector<ParserCall>> since = CallsSince(counts);
    std::vector<CKVTCanBusSetDouble*> doubles = Doubles();
    const std::vector<ParserCall> subKeys{{"OnKeyDown", {9, 44}}};
    for (size_t i = 0; i < doubles.size(); ++i)
        EXPECT_EQ(since[i], doubles[i] == subParser ? subKeys : std::vector<ParserCall>{}) << "double " << i;

    // The root's own routing without a sub page, and without IKVTCommNew.
    m_root->SwitchSubPage(24);
    m_root->ClearInterfacePointer(KVT_IFACE_COMMNEW);
    m_kit.Host().Comm().ClearCalls();
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kHostKeyCtrl, 1), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
    EXPECT_EQ(m_root->DefWindowProcW(WM_BTNSTATE, kParserKeyCtrl, 1), 0);
    EXPECT_EQ(DoubleOf(m_root)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {24, 44}}}));
}

// Code 255 with a null record keeps the bitmap the root had.
TEST_F(VehicleRootTest, ANullBitmapKeepsTheOldOne) {
    ASSERT_NE(Load(24), nullptr);
    CARSETSUBPAGEFUNS funcs = Bits({4});
    EXPECT_EQ(m_root->WindowProc(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_FUNCBITMAP, reinterpret_cast<LPARAM>(&funcs)), 0);
    EXPECT_EQ(m_root->WindowProc(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_FUNCBITMAP, 0), 0);
    m_root->SwitchSubPage(1);
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 6u);
    EXPECT_TRUE(Shown(0xC113)) << "the menu kept the bitmap as well";
}

// Sub page 1 shown before the car's function bitmap came (a root just made
// has none): the bitmap, when it comes, moves the page to the first the car
// offers, as often as it names another; a page asked for by its own id stays.
TEST_F(VehicleRootTest, AFirstPageShownBeforeTheBitmapMovesToTheFirstOffered) {
    ASSERT_NE(Load(1), nullptr);
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 2u) << "no bitmap yet";
    auto bitmap = [&](std::initializer_list<UINT> bits) {
        const CARSETSUBPAGEFUNS funcs = Bits(bits);
        PlatClearDebugLog();
        m_root->WindowProc(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_FUNCBITMAP, reinterpret_cast<LPARAM>(&funcs));
    };
    const struct {
        const char* what;
        UINT asked;  // 0: none, the bitmap alone
        std::initializer_list<UINT> bits;
        UINT page;
        bool moved;  // by the bitmap
    } steps[] = {
        {"lights alone", 0, {3}, 5, true},
        {"the same again", 0, {3}, 5, false},
        {"air setup as well", 0, {0, 3}, 2, true},
        {"a page by its id", 5, {0, 3}, 5, false},
        {"then another bitmap", 0, {1}, 5, false},
        {"sub page 1 asked for again", 1, {1}, 3, false},
        {"a bitmap whose first bit has no page", 0, {39}, 0, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.asked) m_root->SwitchSubPage(step.asked);
        bitmap(step.bits);
        CKVTPage* sub = Sub();
        EXPECT_EQ(sub ? sub->m_uSubPageID : 0u, step.page);
        EXPECT_EQ(!ProbeLog().empty(), step.moved);
    }
    m_root->SetPageCtrlKeyID(0xC902, 5, false);
    m_kit.Send(WM_BTNSTATE, 0xC902, 1);
    EXPECT_EQ(DoubleOf(m_root)->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {1, 5}}}))
        << "no page: keys go with sub page 1";
}

// The root hands other messages to the sub page, which ends with 1.
TEST_F(VehicleRootTest, OtherMessagesReachTheSubPage) {
    ASSERT_NE(Load(24), nullptr);
    EXPECT_EQ(m_root->WindowProc(WM_KVTMCUCOMMINFO, 2, 0), 1);
    m_root->SwitchSubPage(25);
    EXPECT_EQ(m_root->WindowProc(WM_KVTMCUCOMMINFO, 2, 0), 1);
}

// Sub page 24 has no page: the menu alone.
TEST_F(VehicleRootTest, AnIdWhosePageIsNotBuiltShowsTheMenuAlone) {
    ASSERT_NE(Load(24, false), nullptr);
    EXPECT_EQ(Doubles().size(), 2u);  // root and menu
    EXPECT_EQ(Sub(), nullptr);
    SendBitmap(FirstButtons(3));
    EXPECT_EQ(ShownButtons(), (std::vector<UINT>{0xC102, 0xC10B, 0xC10C}));
}

// Bad input: null and short records, unknown codes, a damaged layout.
TEST_F(VehicleRootTest, BadInputFaultsNothing) {
    ASSERT_NE(Load(5), nullptr);
    const BYTE shortRecord[2] = {0xFF, 0xFF};
    for (CKVTPage* page : {m_root, Menu(), Sub()}) {
        for (UINT code : {0u, 3u, 70u, 254u, 255u, 256u, 0xFFFFFFFFu}) {
            page->WindowProc(WM_KVTCANBUSSETINFO, code, 0);
            if (code != WPARAM_CANBUS_FUNCBITMAP)
                page->WindowProc(WM_KVTCANBUSSETINFO, code, reinterpret_cast<LPARAM>(shortRecord));
        }
        page->DefWindowProcW(WM_COMMAND, 0xFFFF, 0);
        page->DefWindowProcW(WM_BTNSTATE, 0, 0x7FFFFFFF);
    }
    m_root->ClosePage();

    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusPageBass.Xml", "<Layout><Ctrl id=\"0xC102\" class="));
    ASSERT_NE(Reload(5), nullptr);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(MenuCtrl(0xC102), nullptr);
    SendBitmap(FirstButtons(kMenuOrder.size()));
    m_kit.Send(WM_COMMAND, kDown, 0);
    m_root->SwitchSubPage(17);
    EXPECT_EQ(ProbeLog().back(), "probe 17: ShowPage 1");
}

// On the simulated CAN bus: the menu asks for the functions and shows them at
// the next pump; a script changes them; a menu button's touch shows its sub
// page (the host answers its key) and sends the car no key.
TEST_F(VehicleRootTest, TheCanBusDeviceOffersFunctionsAndAMenuTouchShowsItsSubPage) {
    RegisterHostDevices();
    ASSERT_NE(Load(24, false, false), nullptr);
    EXPECT_TRUE(ShownButtons().empty());
    m_kit.Advance(0);
    EXPECT_EQ(ShownButtons(), (std::vector<UINT>(kMenuOrder.begin(), kMenuOrder.begin() + 5)));
    EXPECT_TRUE(Shown(kDown));

    EXPECT_EQ(m_kit.RunScript("set canbus funcs 0x9\nset canbus funcs2 0\nwait 10\n"), 0);
    EXPECT_EQ(ShownButtons(), (std::vector<UINT>{0xC10B, 0xC10E}));
    EXPECT_FALSE(Shown(kDown));

    IKVTCtrlBase* lights = MenuCtrl(0xC10E);
    RECT rc{};
    ASSERT_NE(lights, nullptr);
    lights->GetWindowRect(&rc);
    m_kit.Touch(rc.left + 60, rc.top + 20);
    m_kit.Advance(10);
    EXPECT_EQ(m_kit.Host().CurrentPageId(), 94u);
    ASSERT_NE(Sub(), nullptr);
    EXPECT_EQ(Sub()->m_uSubPageID, 5u);
    EXPECT_FALSE(::Enabled(MenuCtrl(0xC10E)));
    for (CKVTCanBusSetDouble* parser : Doubles()) EXPECT_TRUE(parser->Calls("OnKeyDown").empty());
}

// What the host handed a root lives as long as that root: a root made again,
// by a host without a status bar, hands its pages no head page the earlier
// root was handed (the plug-in stays loaded, the head page too).
TEST_F(VehicleRootTest, ARootMadeAgainHandsItsPagesNoHeadPageOfAClosedRoot) {
    CHeadRecorder head;
    ASSERT_NE(Load(29), nullptr);
    m_root->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_root->ClosePage();
    const std::vector<std::string> before = head.calls;
    ASSERT_TRUE(m_kit.Host().ShowPage(94, 29));
    m_root = m_kit.Page();
    ASSERT_NE(m_root, nullptr);
    EXPECT_EQ(head.calls, before);
}
