// The vehicle alert page (page 253) in the host, its five parsers' doubles
// bound, on the framework's recording test controls (pictures from the
// control libraries): creation and binding, tip requests, placement,
// requests of a tip's data, keys, touches and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlertTestKit.h"
#include "KVTCommItems.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTRedrawCounter.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

constexpr UINT kAlertPage = 253;
// The message with OK (kind 22) and the question (kind 21).
constexpr UINT kFrame = 0xC0D0, kQuestion = 0xC0D3, kMessage = 0xC0D5, kSign = 0xC0D6, kOk = 0xC0D7;
constexpr UINT kOkKey = 1;
constexpr UINT kWarnText = 0xC022;
// The place of kinds 21 and 22 (row 14, 15): 135, 188, 529 x 202.
constexpr RECT kMessageTip{135, 188, 664, 390};

// The five parsers in the order the page binds them.
struct BoundParser {
    const char* name;
    const CLSID* clsid;
};
const BoundParser kParsers[] = {
    {"comm", &CLSID_KVTCommParser},    {"mcu", &CLSID_KVTMcuComm},        {"canbus", &CLSID_KVTCanBusSet},
    {"carbt", &CLSID_KVTCarBt},        {"sync", &CLSID_CKVTSyncParser},
};

std::string Describe(const char* who, const ParserCall& call) {
    std::string text = std::string(who) + " " + call.name;
    for (long long arg : call.args) text += " " + std::to_string(arg);
    return text;
}

// What the page asked of the given doubles (one of each class), in the order
// asked, across them; registrations by name only.
std::vector<std::string> Asks(const std::vector<CKVTRecordingParser*>& doubles) {
    std::vector<std::pair<long long, std::string>> calls;
    for (size_t i = 0; i < doubles.size(); ++i)
        if (doubles[i])
            for (const ParserCall& call : doubles[i]->Calls())
                calls.emplace_back(call.order, call.name == "RegisterCallBack" ? std::string(kParsers[i].name) + " " + call.name
                                                                                : Describe(kParsers[i].name, call));
    std::sort(calls.begin(), calls.end());
    std::vector<std::string> asks;
    for (auto& call : calls) asks.push_back(call.second);
    return asks;
}

// The live doubles of the class the page is registered with.
std::vector<CKVTRecordingParser*> RegisteredWith(REFCLSID clsid, CKVTPage* page) {
    std::vector<CKVTRecordingParser*> found;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(clsid))
        if (parser->IsRegistered(page)) found.push_back(parser);
    return found;
}

// The host's control manager, recording which controls the page adds to the
// drawing list (and whether each was visible then) and removes from it.
class CCtrlManagerRecorder final : public plat::Uncounted<ICtrlManger> {
public:
    explicit CCtrlManagerRecorder(ICtrlManger& host) : m_host(host) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_host.QueryInterface(riid, ppv); }
    HRESULT AddCtrl(IKVTCtrlBase* pCtrl) override {
        calls.push_back("AddCtrl " + std::to_string(pCtrl->GetDlgCtrlID()) + (pCtrl->IsWindowVisible() ? " shown" : ""));
        return m_host.AddCtrl(pCtrl);
    }
    HRESULT RemoveCtrl(IKVTCtrlBase* pCtrl) override {
        calls.push_back("RemoveCtrl " + std::to_string(pCtrl->GetDlgCtrlID()));
        return m_host.RemoveCtrl(pCtrl);
    }
    HRESULT LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) override {
        return m_host.LoadKSkinImage(lpszSkin, nIndex, ppImage);
    }
    HRESULT CreateImage(IKVTImage** ppImage, int w, int h, int bits, int f1, COLORREF key, int f2, int surface,
                        int f3) override {
        return m_host.CreateImage(ppImage, w, h, bits, f1, key, f2, surface, f3);
    }
    HRESULT CreateDIBImage(int w, int h, HBITMAP* phBitmap, IKVTImage** ppImage, void** ppBits) override {
        return m_host.CreateDIBImage(w, h, phBitmap, ppImage, ppBits);
    }
    HRESULT GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) override {
        return m_host.GetKSkinImageCount(lpszSkin, pnCount);
    }
    std::vector<std::string> calls;

private:
    ICtrlManger& m_host;
};

class VehicleAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin", u"OKOverlayView.xml", u"OKCancelOverlayView.xml"}));
    }
    void Load() {
        AddParsers(kit);
        page = kit.Load(u"VehicleAlertView.dll");
        ASSERT_NE(page, nullptr);
        page->AddInterfacePointer(&manager, KVT_IFACE_CTRLMANAGER);
        kit.Host().Pump();
        ClearCalls();
    }
    void ClearCalls() {
        for (CKVTRecordingParser* parser : Doubles()) parser->ClearCalls();
        manager.calls.clear();
    }
    std::vector<CKVTRecordingParser*> Doubles() const {
        std::vector<CKVTRecordingParser*> doubles;
        for (const BoundParser& parser : kParsers) doubles.push_back(kit.Parser(*parser.clsid));
        return doubles;
    }
    std::vector<std::string> Asks() const { return ::Asks(Doubles()); }

    LRESULT Request(const TIPSHOWINFO& tips, WPARAM mode = 1) {
        return page->WindowProc(WM_KVTCANBUSTIPINFO, mode, reinterpret_cast<LPARAM>(&tips));
    }
    std::vector<std::string> CallsOf(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(kit.Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    bool Keeps(int x, int y) { return page->OnLButtonDown(0, POINT{x, y}) == FALSE; }

    CKVTPageKit kit{{u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CCtrlManagerRecorder manager{kit.Host().CtrlManager()};
    CKVTPage* page = nullptr;
};

// ---- Creation and binding

TEST(VehicleAlertCreation, EveryCallMakesAPageThatBindsItsOwnParsersInOrder) {
    CKVTPageKit kit;
    AddParsers(kit);
    CKVTPagePlugin plugin(u"VehicleAlertView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 253);
    CKVTPage* first = nullptr;
    CKVTPage* second = nullptr;
    ASSERT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    ASSERT_EQ(plugin.CreatePage(&second, 1), KVT_PAGE_CREATED);
    ASSERT_NE(first, second);
    CKVTPage* held = first;
    EXPECT_EQ(plugin.CreatePage(&held, 1), 1);
    EXPECT_EQ(held, first);

    first->InitPage();
    second->InitPage();
    // Layout, InitLanguage (nothing bound yet: no request), the five bindings
    // in order, then one request of item 244.
    for (CKVTPage* page : {first, second}) {
        std::vector<CKVTRecordingParser*> own;
        for (const BoundParser& parser : kParsers) {
            std::vector<CKVTRecordingParser*> mine = RegisteredWith(*parser.clsid, page);
            ASSERT_EQ(mine.size(), 1u) << parser.name;
            EXPECT_EQ(mine[0]->RegisteredCount(), 1) << parser.name;
            own.push_back(mine[0]);
        }
        EXPECT_EQ(Asks(own), (std::vector<std::string>{"comm RegisterCallBack", "mcu RegisterCallBack",
                                                       "canbus RegisterCallBack", "carbt RegisterCallBack",
                                                       "sync RegisterCallBack", "mcu RequestInfo 244"}));
    }
    // A second InitPage binds a new communication object; the old one is
    // unregistered and released. They are told apart by serial, not by
    // address: the new one may be given the old one's.
    const unsigned long long oldComm = RegisteredWith(CLSID_KVTCommParser, first).at(0)->Serial();
    first->InitPage();
    std::vector<CKVTRecordingParser*> newComm = RegisteredWith(CLSID_KVTCommParser, first);
    ASSERT_EQ(newComm.size(), 1u);
    EXPECT_NE(newComm[0]->Serial(), oldComm);
    for (CKVTRecordingParser* comm : kvtparsers::FindParsers(CLSID_KVTCommParser)) EXPECT_NE(comm->Serial(), oldComm);
    delete first;
    delete second;
    for (const BoundParser& parser : kParsers)
        for (CKVTPage* page : {first, second}) EXPECT_TRUE(RegisteredWith(*parser.clsid, page).empty()) << parser.name;
}

TEST_F(VehicleAlertTest, MissingParsersDropTheirRequestsAndKeys) {
    kit.AddParser<CKVTMcuCommDouble>();
    page = kit.Load(u"VehicleAlertView.dll");
    ASSERT_NE(page, nullptr);
    kit.Host().Pump();
    for (int kind : {1, 18, 26, 22}) EXPECT_EQ(Request(Tips(1, kind)), 1);
    EXPECT_TRUE(kit.Visible(kOk));
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, 0xC0CA, 1), 1);  // no voice-link key bound to it
    EXPECT_EQ(kit.KeyCalls(), std::vector<ParserCall>{});
}

TEST_F(VehicleAlertTest, AScriptsShortOrUndeclaredRequestReachesNoPage) {
    Load();
    const std::string event = "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 ";
    for (const char* refused : {"1 hex 01000000 00000000 00000000 16000000", "2 hex 01000000 00000000 00000000 16000000 "
                                                                                  "00000000 00000000",
                                "1 1"})
        EXPECT_NE(kit.RunScript(event + refused), 0) << refused;
    kit.Host().Pump();
    EXPECT_EQ(kit.Ctrl(kOk), nullptr);
    EXPECT_EQ(kit.RunScript(event + "1 hex 01000000 00000000 00000000 16000000 00000000 00000000"), 0);
    kit.Host().Pump();
    EXPECT_TRUE(kit.Visible(kOk));
}

// ---- Full requests

TEST_F(VehicleAlertTest, AFullRequestRebuildsEveryShownPositionAndHidesTheOthers) {
    Load();
    CKVTRedrawCounter redraws(kit.Host().Window());
    ASSERT_EQ(Request(Tips(1, 22)), 1);
    EXPECT_EQ(redraws.Count(), 1);  // sent before the request returns
    EXPECT_TRUE(kit.Visible(kFrame) && kit.Visible(kMessage) && kit.Visible(kOk));
    EXPECT_EQ(kit.BoxOf(kOk), (Box{135 + 182, 188 + 136, 164, 52}));
    EXPECT_TRUE(Keeps(300, 300));
    EXPECT_EQ(Asks(), (std::vector<std::string>{"mcu RequestInfo 500"}));

    // The same again: rebuilt and asked again.
    ClearCalls();
    ASSERT_EQ(Request(Tips(1, 22)), 1);
    EXPECT_EQ(Asks(), (std::vector<std::string>{"mcu RequestInfo 500"}));
    EXPECT_NE(std::find(manager.calls.begin(), manager.calls.end(), "RemoveCtrl " + std::to_string(kOk)),
              manager.calls.end());

    // Kind 256 counts as not shown: its controls leave the drawing list and
    // stop their timer work, its rectangle empties.
    ClearCalls();
    redraws.Reset();
    ASSERT_EQ(Request(Tips(1, 256)), 1);
    EXPECT_EQ(redraws.Count(), 1);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"RemoveCtrl 49360", "RemoveCtrl 49366", "RemoveCtrl 49365",
                                                       "RemoveCtrl 49367"}));
    const std::vector<std::string> ok = CallsOf(kOk);
    EXPECT_EQ(ok.back(), "BaseMsgEx CTRLCMD_ACTIVE 0 9999");
    EXPECT_FALSE(Keeps(300, 300));
    EXPECT_EQ(Asks(), std::vector<std::string>{});
}

// Nothing is loaded for it, so its place takes no touch: a control beneath
// stays usable. Reports of the kinds a position shows look at such a kind
// (255 for -1) without shifting by it.
TEST_F(VehicleAlertTest, AKindOutsideTheTableRemovesTheTipAndItsPlace) {
    Load();
    const CARALLDOORINFO door = {};
    for (int kind : {27, -1, 0x1FF, 31, 32}) {
        Request(Tips(1, 22));
        ASSERT_TRUE(Keeps(300, 300)) << kind;
        ClearCalls();
        ASSERT_EQ(Request(Tips(1, kind)), 1) << kind;
        EXPECT_EQ(Asks(), std::vector<std::string>{}) << kind;
        EXPECT_FALSE(Keeps(300, 300)) << kind;
        EXPECT_EQ(manager.calls.size(), 4u) << kind;  // the message tip's four controls, once
        EXPECT_EQ(page->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_DOORINFO, reinterpret_cast<LPARAM>(&door)), 1)
            << kind;
    }
}

// The framework's close deletes every control; the tips are forgotten with
// them, and requests and reports afterwards touch none of the deleted ones.
TEST_F(VehicleAlertTest, AfterTheLayerClosesRequestsAndReportsReachNoDeletedControl) {
    Load();
    const CARALLDOORINFO door = {};
    Request(Tips(1, 22, 1, 7, 1, 5));
    ASSERT_TRUE(Keeps(300, 300));
    ASSERT_TRUE(page->ClosePage());
    EXPECT_FALSE(Keeps(300, 300));
    page->WindowProc(WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_DOORINFO, reinterpret_cast<LPARAM>(&door));
    Request(Tips(0, 22, 0, 7, 0, 5));
    Request(Tips(1, 22));
    EXPECT_TRUE(kit.Visible(kOk));
    EXPECT_TRUE(Keeps(300, 300));
    ASSERT_TRUE(page->ClosePage());
    Request(Tips(1, 22, 1, 7));
    EXPECT_TRUE(kit.Visible(kOk));
}

TEST_F(VehicleAlertTest, HidingAWarningDoorOrTyreTipBlanksTheWarningText) {
    const struct {
        int kind;
        const char16_t* layout;
        bool blanks;
    } cases[] = {
        {6, u"CarTireOverlayView.xml", true},      {7, u"CanBusDoorOverlayView.xml", true},
        {13, u"CanBusWarnOverlayView.xml", true},  {14, u"CanBusWarnOverlayView2.xml", true},
        {15, u"CanBusWarnOverlayView3.xml", true}, {20, u"GasStationList.xml", false},
    };
    for (const auto& c : cases) ASSERT_TRUE(CKVTPageKit::WriteFile(c.layout, TipLayout(Label(kWarnText, 0, 0))));
    Load();
    for (const auto& c : cases) {
        Request(Tips(1, c.kind));
        page->GetCtrl(kWarnText)->SetWindowText(u"Door open");
        Request(Tips(0, c.kind));
        EXPECT_EQ(kit.Text(kWarnText), c.blanks ? u"  " : u"Door open") << c.kind;
    }
}

TEST_F(VehicleAlertTest, AfterAFullRequestTheCurrentPositionIsTheLast) {
    Load();
    Request(Tips(0, 0, 0, 0, 1, 22));
    ClearCalls();
    CKVTRedrawCounter redraws(kit.Host().Window());
    // Shown flag 0 at position 2: nothing changes, not even the tip shown.
    TIPSHOWINFO none = Tips(1, 21, 1, 21, 0, 21);
    ASSERT_EQ(Request(none, WPARAM_CANBUSTIP_CURRENT), 1);
    EXPECT_EQ(redraws.Count(), 1);
    EXPECT_TRUE(kit.Visible(kMessage));
    EXPECT_EQ(kit.Ctrl(kQuestion), nullptr);
    EXPECT_EQ(manager.calls, std::vector<std::string>{});
    // Shown there: position 2 gets the question at the offset kept.
    ASSERT_EQ(Request(Tips(0, 0, 0, 0, 1, 21), WPARAM_CANBUSTIP_CURRENT), 1);
    EXPECT_TRUE(kit.Visible(kQuestion));
    EXPECT_EQ(kit.BoxOf(kQuestion), (Box{135 + 104, 188 + 44, 401, 80}));
    EXPECT_EQ(Asks(), (std::vector<std::string>{"mcu RequestInfo 500"}));
    // A null record: nothing but the redraw request.
    redraws.Reset();
    ClearCalls();
    EXPECT_EQ(page->WindowProc(WM_KVTCANBUSTIPINFO, 1, 0), 1);
    EXPECT_EQ(page->WindowProc(WM_KVTCANBUSTIPINFO, 0, 0), 1);
    EXPECT_EQ(redraws.Count(), 2);
    EXPECT_EQ(manager.calls, std::vector<std::string>{});
    EXPECT_TRUE(kit.Visible(kQuestion));
}

// ---- Placement and requests of a tip's data

TEST_F(VehicleAlertTest, ATipsControlsArePlacedFromItsKindsRectangle) {
    // Kind 11 at 236, 94; kind 6 created hidden.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"AirWindRateTip.xml", TipLayout(Label(0xC081, 10, 20))));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CarTireOverlayView.xml", TipLayout(Label(0xC0A2, 10, 20))));
    Load();
    Request(Tips(0, 0, 1, 11, 1, 6));
    EXPECT_EQ(kit.BoxOf(0xC081), (Box{246, 114, 100, 30}));
    EXPECT_EQ(CallsOf(0xC081).back(), "ShowWindow 5");
    EXPECT_NE(std::find(CallsOf(0xC081).begin(), CallsOf(0xC081).end(), "SetTextRect 246,114,346,144"),
              CallsOf(0xC081).end());
    EXPECT_EQ(kit.BoxOf(0xC0A2), (Box{157, 208, 100, 30}));
    EXPECT_FALSE(kit.Visible(0xC0A2));
    // Added to the drawing list before being shown.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"AddCtrl 49281", "AddCtrl 49314"}));
}

TEST_F(VehicleAlertTest, EachKindAsksItsParsersInOrder) {
    Load();
    const struct {
        int kind;
        std::vector<std::string> asks;
    } cases[] = {
        {1, {"canbus RequestInfo 72 0", "canbus RequestInfo 30 0"}},
        {2, {"mcu RequestInfo 5", "mcu RequestInfo 2"}},
        {6, {"mcu RequestInfo 500", "mcu RequestInfo 250"}},
        {7, {"mcu RequestInfo 500", "mcu RequestInfo 23"}},
        {17, {"canbus RequestInfo 30 0"}},
        {18, {"carbt RequestInfo 4096 0"}},
        {20, {"mcu RequestInfo 251", "mcu RequestInfo 500"}},
        {23, {"mcu RequestInfo 252"}},
        {26, {"sync RequestInfo 43780 7 0"}},
    };
    for (const auto& c : cases) {
        ClearCalls();
        // Layouts missing here: the position stays empty, the requests go.
        Request(Tips(1, c.kind));
        EXPECT_EQ(Asks(), c.asks) << c.kind;
    }
    ClearCalls();
    Request(Tips(1, 1, 1, 1));  // shown again: asked again, per position
    EXPECT_EQ(Asks(), (std::vector<std::string>{"canbus RequestInfo 72 0", "canbus RequestInfo 30 0",
                                                "canbus RequestInfo 72 0", "canbus RequestInfo 30 0"}));
}

TEST_F(VehicleAlertTest, ADamagedLayoutLeavesThePositionEmpty) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusWarnOverlayView.xml", "<Layout><Ctrl"));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusWarnOverlayView2.xml", TipLayout("")));
    Load();
    Request(Tips(1, 13, 1, 14));
    EXPECT_EQ(manager.calls, std::vector<std::string>{});
    EXPECT_EQ(Asks(), (std::vector<std::string>{"mcu RequestInfo 500", "mcu RequestInfo 500"}));
}

// ---- Controls shared between positions

TEST_F(VehicleAlertTest, ControlsSharedByPositionsAreForgottenBeforeTheyAreDeleted) {
    // Kinds 13 and 14 share the warning text; kind 22 shows at two positions.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusWarnOverlayView.xml", TipLayout(Label(kWarnText, 0, 0))));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"CanBusWarnOverlayView2.xml", TipLayout(Label(kWarnText, 5, 5))));
    Load();
    for (int i = 0; i < 100; ++i) {
        Request(Tips(1, 22, 1, 22, 1, 13 + i % 2));
        Request(Tips(1, 13, 1, 14, i % 3, 22));
        Request(Tips(0, 13, 1, 22, 0, 14));
    }
    EXPECT_TRUE(kit.Visible(kOk));
    Request(Tips(0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Keeps(300, 300));
}

// ---- Keys

TEST_F(VehicleAlertTest, KeysGoToTheReceiverTheirControlNames) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"SyncOverlayView.xml",
                                       TipLayout(Button(0xC0CA, 7, false) + Button(0xC0C0, 9, true) +
                                                 Button(0xC0C1, 11, false) + Button(0xC0C8, 3, false) +
                                                 Button(0xC0CB, 4, false) + Button(0xC0C7, 5, false) +
                                                 Button(0xC0CC, 6, false))));
    Load();
    Request(Tips(1, 26, 1, 22));
    ClearCalls();
    const struct {
        UINT ctrl;
        LPARAM state;
        LRESULT result;
        std::vector<std::string> asks;
    } cases[] = {
        {0xC0CA, 1, 0, {"sync OnKeyDown 7"}},      // a voice-link soft key, though the microcontroller is bound
        {0xC0C8, 1, 0, {"sync OnKeyDown 3"}},      // the first and the last soft key
        {0xC0CB, 0, 0, {"sync OnKeyUp 4"}},
        {0xC0C7, 1, 0, {"mcu OnKeyDown 5"}},       // the ids beside them
        {0xC0CC, 1, 0, {"mcu OnKeyDown 6"}},
        {0xC0C0, 0, 0, {"comm OnKeyUp 9"}},        // the page's own communication object
        {0xC0C1, 2, 0, {"mcu OnKeyHold 11"}},
        {kOk, 1, 0, {"mcu OnKeyDown 1"}},
        {kFrame, 1, 1, {}},                        // key 0
        {kOk, 3, 1, {}},
    };
    for (const auto& c : cases) {
        ClearCalls();
        EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl;
        EXPECT_EQ(Asks(), c.asks) << c.ctrl;
    }
    EXPECT_EQ(kit.KeyCalls(), std::vector<ParserCall>{});  // never the host's IKVTCommNew
    CKVTRedrawCounter redraws(kit.Host().Window());
    for (UINT id : {kOk, 0u, 0xC074u}) EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, id, 0), 1);
    EXPECT_EQ(redraws.Count(), 3);
    EXPECT_EQ(page->DefWindowProcW(WM_HSCROLL, 0, 0), 1);
}

TEST_F(VehicleAlertTest, ATouchOfTheTipPressesItsKey) {
    Load();
    Request(Tips(1, 22));
    kit.Host().Pump();
    ClearCalls();
    kit.Touch(135 + 182 + 80, 188 + 136 + 26);
    kit.Host().Pump();
    EXPECT_EQ(Asks(), (std::vector<std::string>{"mcu OnKeyDown 1", "mcu OnKeyUp 1"}));
}

// ---- Touch

TEST_F(VehicleAlertTest, APressInsideATipKeepsTheTouchUntilAPressOutside) {
    Load();
    Request(Tips(1, 22));
    const struct {
        int x, y;
        bool inside;
    } edges[] = {
        {kMessageTip.left, kMessageTip.top, true},         {kMessageTip.right - 1, kMessageTip.bottom - 1, true},
        {kMessageTip.right, 300, false},                    {300, kMessageTip.bottom, false},
        {kMessageTip.left - 1, 300, false},
    };
    for (const auto& e : edges) EXPECT_EQ(Keeps(e.x, e.y), e.inside) << e.x << "," << e.y;

    ASSERT_TRUE(Keeps(300, 300));
    EXPECT_EQ(page->OnMouseMove(0, POINT{10, 10}), FALSE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{10, 10}), FALSE);
    ASSERT_FALSE(Keeps(10, 10));
    EXPECT_EQ(page->OnMouseMove(0, POINT{10, 10}), TRUE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{10, 10}), TRUE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{300, 300}), FALSE);
}

// ---- Other messages

TEST_F(VehicleAlertTest, ReportsAreRedrawnByTheirRules) {
    Load();
    BYTE record[8192] = {1};  // as long as the longest record a tip reads
    const LPARAM lRecord = reinterpret_cast<LPARAM>(record);
    CKVTRedrawCounter redraws(kit.Host().Window());
    const struct {
        UINT msg, code;
        int shownKind;
        LRESULT result;
        int redraws;
    } cases[] = {
        {WM_KVTCOMMINFO, 3, 22, 1, 0},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO, 22, 1, 0},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO, 11, 1, 1},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_DOORINFO, 22, 1, 0},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_DOORINFO, 7, 1, 1},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_VOLSTYLE, 5, 1, 1},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_TIRETIP, 6, 1, 1},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_GASSTATION, 20, 1, 0},
        {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_MCUCTROLTEXT, 23, 1, 1},
        {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILSHOW, 17, 0, 0},
        {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILSHOW, 1, 1, 0},
        {WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, 22, 1, 0},
        {WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, 26, 1, 1},
        {WM_KVTMCUCOMMINFO, 9999, 22, 1, 0},
    };
    for (const auto& c : cases) {
        Request(Tips(1, c.shownKind));
        redraws.Reset();
        EXPECT_EQ(page->WindowProc(c.msg, c.code, lRecord), c.result) << c.msg << " " << c.code;
        EXPECT_EQ(redraws.Count(), c.redraws) << c.msg << " " << c.code;
        // A report without its record is ignored.
        redraws.Reset();
        EXPECT_EQ(page->WindowProc(c.msg, c.code, 0), 1);
        EXPECT_EQ(redraws.Count(), 0);
    }
}

}  // namespace
