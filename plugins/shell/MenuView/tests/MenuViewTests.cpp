// The home launcher in the host with the core controls: its page object, the
// order of InitPage, titles, the enable and order records, the grid and its
// paging, the device state and tip, Buttons.cfg, the logo or clock panel, the
// skin-colour rebuild, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KVTCommItems.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "LauncherPageTest.h"
#include "KVTSettingDouble.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const UINT kNavi = 257, kPhone = 264, kRadio = 265, kDisc = 267, kSettings = 295, kDecor1 = 429, kDecor2 = 430;
const UINT kLogo = 419, kLogoBtn = 436, kClockBg = 431, kClockBtn = 439, kDate = 420, kWeekday = 416, kTime = 500;
const UINT kPrev = 290, kNext = 291, kTipBg = 498, kTip = 499;

// Launcher buttons of the rows that word bits select, in table order.
const FUNCENABLEINFO kTenButtons = {
    (1u << 6) | (1u << 5) | (1u << 4) | (1u << 1) | (1u << 10) | (1u << 3) | (1u << 8) | (1u << 9) | (1u << 17) |
        (1u << 19),
    {0, 0, 0, 0},
    1};
const std::vector<UINT> kTenIds = {267, 268, 269, 270, 271, 266, 274, 278, 302, 301};
const FUNCENABLEINFO kElevenButtons = {kTenButtons.dwFunc | (1u << 20), {0, 0, 0, 0}, 1};
const std::vector<UINT> kElevenIds = {267, 268, 269, 270, 271, 266, 274, 278, 302, 301, 300};
const FUNCENABLEINFO kTwentyEightButtons = {0x03FFFFFFu, {0, 0xA1, 0xCF, 0x03}, 1};
const std::vector<UINT> kTwentyEightIds = {267, 268, 269, 322, 323, 297, 270, 271, 266, 274, 278, 303, 298, 302,
                                           299, 301, 300, 296, 272, 292, 308, 313, 311, 310, 309, 320, 321, 314};

// The grid's control rectangles.
const Box kPlaces[10] = {{0, 65, 149, 81},   {651, 65, 149, 81},  {2, 147, 159, 82}, {639, 147, 159, 82},
                         {16, 230, 145, 82}, {639, 230, 145, 82}, {0, 313, 156, 82}, {644, 313, 156, 82},
                         {0, 396, 135, 84},  {665, 396, 135, 84}};

FUNSORDER Order(std::vector<BYTE> keys) {
    FUNSORDER order;
    std::memset(&order, 0, sizeof(order));
    for (size_t i = 0; i < keys.size(); ++i) order.byKeys[i] = keys[i];
    return order;
}

// The settings double, noting whether the page had controls when it
// registered for the parser's events.
class CSettingProbe : public CKVTSettingDouble {
public:
    HRESULT RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfn, void* pContext) override {
        controlsAtRegistration = static_cast<CKVTPage*>(pContext)->GetCtrl(kNavi) != nullptr;
        return CKVTSettingDouble::RegisterCallBack(uReserved, pfn, pContext);
    }
    bool controlsAtRegistration = true;
};

class MenuViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(
            {u"MenuView.Xml", u"LauncherLang.lng", u"MenuView.KSkin", u"CarLogos.KSkin"}));
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash\\$KVT$", nullptr));
    }

    // The launcher shown with the functions (and order) the unit reports.
    CKVTPage* Load(const FUNCENABLEINFO& functions = kTenButtons, const FUNSORDER* order = nullptr) {
        Host().Comm().StoreItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
        if (order) Host().Comm().StoreItem(WPARAM_COMM_FUNSORDER, KVTItem::Record(*order));
        if (!m_loaded) {
            m_page = m_kit.Load(u"MenuView.dll");
            m_loaded = m_page != nullptr;
        } else {
            Host().ShowPage(1);  // a new page object after the last one was deleted
            m_page = Host().Page(1);
        }
        Host().Pump();
        return m_page;
    }
    CKVTHost& Host() { return m_kit.Host(); }
    LRESULT Comm(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTCOMMINFO, code, value); }
    template <class T>
    LRESULT CommRecord(UINT code, const T& record) {
        return Comm(code, reinterpret_cast<LPARAM>(&record));
    }
    // Sends an enable record the page asked for, as after a skin-colour change.
    void Rebuild(const FUNCENABLEINFO& functions) {
        Host().Comm().StoreItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
        Comm(WPARAM_COMM_SKINCOLOR, ++m_skinColor);
        Host().Pump();
    }
    std::vector<UINT> VisibleOf(const std::vector<UINT>& ids) {
        std::vector<UINT> shown;
        for (UINT id : ids)
            if (m_kit.Visible(id)) shown.push_back(id);
        return shown;
    }
    std::vector<long long> Requests() {
        std::vector<long long> codes;
        for (const ParserCall& c : m_kit.CommCalls())
            if (c.name == "RequestCommInfo") codes.push_back(c.args[0]);
        return codes;
    }
    std::u16string Text(UINT id) { return m_kit.Text(id); }

    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* m_page = nullptr;
    bool m_loaded = false;
    int m_skinColor = 0;
};


TEST_F(MenuViewTest, CreatePageGivesOneObjectAndLeavesASetOutAlone) {
    CKVTPagePlugin plugin(u"MenuView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 1);
    CHeadRecorder other;
    CKVTPage* out = &other;
    EXPECT_EQ(plugin.CreatePage(&out, 1), 1);
    EXPECT_EQ(out, &other);
    CKVTPage* first = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    CKVTPage* second = nullptr;
    EXPECT_EQ(plugin.CreatePage(&second, 2), KVT_PAGE_EXISTING);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetPageID(), 1u);
    delete first;  // forgotten: the next one is new
    CKVTPage* third = nullptr;
    EXPECT_EQ(plugin.CreatePage(&third, 1), KVT_PAGE_CREATED);
    delete third;
}

// The settings parser first, then the controls; the host's items in the
// launcher's order; the settings request last.
TEST_F(MenuViewTest, InitPageBindsTheSettingsParserFirstAndAsksInOrder) {
    m_kit.AddParser<CSettingProbe>();
    ASSERT_NE(Load(), nullptr);
    CSettingProbe* settings = dynamic_cast<CSettingProbe*>(m_kit.Parser(CLSID_KVTSetting));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsRegistered(m_page));
    EXPECT_FALSE(settings->controlsAtRegistration);
    std::vector<long long> requests = Requests();
    // InitLanguage inside the framework's InitPage, then the page's own, then
    // the host's ShowPage and InitLanguage; the grid asks for item 7 later.
    std::vector<long long> init = {16, 6, 17, 6, 162, 160, 17, 255, 16};
    ASSERT_GE(requests.size(), init.size());
    EXPECT_EQ(std::vector<long long>(requests.begin(), requests.begin() + 9), init);
    std::vector<ParserCall> expected = {ParserCall("RegisterCallBack", {0, reinterpret_cast<long long>(m_page)}),
                                        ParserCall("RequestInfo", {1, 0})};
    EXPECT_EQ(settings->Calls(), expected);
    EXPECT_EQ(VisibleOf(kTenIds), kTenIds);

    // The page unregisters and releases the parser when it goes.
    settings->AddRef();
    plat::ComPtr<CSettingProbe> kept = plat::ComPtr<CSettingProbe>::Adopt(settings);
    delete m_page;
    EXPECT_FALSE(settings->IsRegistered(m_page));
    m_page = nullptr;
}

TEST_F(MenuViewTest, WithoutTheSettingsParserTheRestRuns) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(m_kit.Parser(CLSID_KVTSetting), nullptr);
    EXPECT_EQ(VisibleOf(kTenIds), kTenIds);
    EXPECT_EQ(Text(kNavi), u"Navi");
    EXPECT_EQ(Text(kPhone), u"Phone");
    EXPECT_EQ(Text(kRadio), u"Radio");
    EXPECT_EQ(Text(kSettings), u"Settings");
    EXPECT_EQ(Text(kDisc), u"Disc");
    EXPECT_FALSE(m_kit.Enabled(kDecor1));
    EXPECT_FALSE(m_kit.Enabled(kDecor2));
}

TEST_F(MenuViewTest, TitleOfTheCurrentSourceGoesToTheHeadPage) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    struct Case {
        LPARAM source;
        std::string title;
    } cases[] = {
        {28, "LauncherLang.lng 128"}, {5, "LauncherLang.lng 128"}, {10, "LauncherLang.lng 144"},
        {1, "LauncherLang.lng 112"},  {0x1B, "LauncherLang.lng 247"}, {0x313, "LauncherLang.lng 240"},
        {12, "text ''"},              {24, "text ''"},
    };
    for (const Case& c : cases) {
        head.calls.clear();
        Comm(WPARAM_COMM_CURSOURCE, c.source);
        EXPECT_EQ(head.calls, std::vector<std::string>{c.title}) << c.source;
    }
    // Hidden, a source only is stored; the next ShowPage(1) titles it and
    // sets head mode 3.
    m_page->ClosePage();
    head.calls.clear();
    Comm(WPARAM_COMM_CURSOURCE, 10);
    EXPECT_TRUE(head.calls.empty());
    m_page->ShowPage(TRUE);
    EXPECT_EQ(head.calls, (std::vector<std::string>{"LauncherLang.lng 144", "mode 3"}));
    head.calls.clear();
    m_page->SwitchSubPage(7);
    EXPECT_EQ(head.calls, std::vector<std::string>{"mode 3"});
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// What the enable and order records make of the grid (launcher buttons shown).
TEST_F(MenuViewTest, RecordsChooseTheLauncherButtons) {
    const FUNCENABLEINFO disc = {1u << 6, {0, 0, 0, 0}, 1};
    const FUNSORDER endsAfterTwo = Order({5, 7, 250, 6});
    const FUNSORDER cleared = Order({14, 3, 0xFF});
    const FUNSORDER startsWithEnd = Order({0xFF, 5});
    struct Case {
        const char* what;
        FUNCENABLEINFO functions;
        const FUNSORDER* order;
        std::vector<UINT> shown;
    } cases[] = {
        {"word bit 6 offers 267", disc, nullptr, {267}},
        {"keys 5, 7, then an unknown key", kTenButtons, &endsAfterTwo, {267, 268}},
        {"keys of cleared rows", kTenButtons, &cleared, {}},
        {"an order starting with 0xFF", kTenButtons, &startsWithEnd, kTenIds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Load(c.functions, c.order), nullptr);
        EXPECT_EQ(VisibleOf(kTwentyEightIds), c.shown);
        for (UINT fixed : {257u, 264u, 265u, 295u}) EXPECT_TRUE(m_kit.Visible(fixed)) << fixed;
        delete m_page;
        m_page = nullptr;
        Host().Comm().StoreItem(WPARAM_COMM_FUNSORDER, KVTItem::Record(Order({0xFF})));
    }
}

TEST_F(MenuViewTest, OnlyRequestedEnableRecordsAreTaken) {
    ASSERT_NE(Load(), nullptr);
    CommRecord(WPARAM_COMM_FUNCINFO, kElevenButtons);  // unrequested, after the first
    EXPECT_EQ(VisibleOf(kElevenIds), kTenIds);

    // An empty row whose bit is set gives no button (no blank one that sends
    // nothing), beside the disc's or alone; every empty row's bit set too.
    Rebuild({1u << 6, {1u << 6, 0, 0, 0}, 1});
    EXPECT_EQ(m_page->GetCtrl(0), nullptr);
    EXPECT_EQ(VisibleOf(kTwentyEightIds), std::vector<UINT>{267});
    EXPECT_EQ(m_kit.BoxOf(267), kPlaces[0]);
    Rebuild({0, {0xC0, 0x5E, 0, 0}, 1});
    EXPECT_EQ(m_page->GetCtrl(0), nullptr);
    EXPECT_TRUE(VisibleOf(kTwentyEightIds).empty());

    // Byte 8 = 0 keeps the enabled values, yet clears the fixed rows.
    Rebuild(kTenButtons);
    Rebuild({0xFFFFFFFFu, {0, 0, 0, 0}, 0});
    EXPECT_EQ(VisibleOf(kTwentyEightIds), kTenIds);
    for (UINT fixedRow : {257u, 264u, 265u, 295u, 263u, 307u}) EXPECT_NE(m_kit.BoxOf(fixedRow), kPlaces[0]) << fixedRow;

    // Null records change nothing.
    for (UINT code : {WPARAM_COMM_DATETIME, WPARAM_COMM_DEVICESTATE, WPARAM_COMM_FUNCINFO, WPARAM_COMM_FUNSORDER})
        Comm(code, 0);
    EXPECT_EQ(VisibleOf(kTwentyEightIds), kTenIds);
}

TEST_F(MenuViewTest, TenButtonsFillTheTenPlaces) {
    ASSERT_NE(Load(), nullptr);
    for (size_t i = 0; i < kTenIds.size(); ++i) EXPECT_EQ(m_kit.BoxOf(kTenIds[i]), kPlaces[i]) << kTenIds[i];
    EXPECT_EQ(Text(268), u"SD Card");
    EXPECT_EQ(Text(301), u"Radar");
    EXPECT_FALSE(m_kit.Visible(kPrev));
    EXPECT_FALSE(m_kit.Visible(kNext));
    EXPECT_FALSE(m_kit.Visible(kTipBg));
    EXPECT_EQ(Text(kTip), u"The device is not connected.");
}

TEST_F(MenuViewTest, ElevenButtonsPageNineAtATime) {
    ASSERT_NE(Load(kElevenButtons), nullptr);
    std::vector<UINT> first(kElevenIds.begin(), kElevenIds.begin() + 9);
    std::vector<UINT> last(kElevenIds.begin() + 2, kElevenIds.end());
    EXPECT_EQ(VisibleOf(kElevenIds), first);
    EXPECT_TRUE(m_kit.Visible(kNext));
    EXPECT_FALSE(m_kit.Visible(kPrev));
    EXPECT_EQ(m_kit.BoxOf(kNext), kPlaces[9]);
    m_page->DefWindowProcW(WM_COMMAND, kNext, 0);
    EXPECT_EQ(VisibleOf(kElevenIds), last);
    for (size_t i = 0; i < last.size(); ++i) EXPECT_EQ(m_kit.BoxOf(last[i]), kPlaces[i]) << last[i];
    EXPECT_TRUE(m_kit.Visible(kPrev));
    EXPECT_FALSE(m_kit.Visible(kNext));
    m_page->DefWindowProcW(WM_COMMAND, kNext, 0);  // no page beyond
    EXPECT_EQ(VisibleOf(kElevenIds), last);
    m_page->DefWindowProcW(WM_COMMAND, kPrev, 0);
    EXPECT_EQ(VisibleOf(kElevenIds), first);
    EXPECT_EQ(m_kit.BoxOf(267), kPlaces[0]);
}

TEST_F(MenuViewTest, TwentyEightButtonsTurnForwardToTheLastPageAndBack) {
    ASSERT_NE(Load(kTwentyEightButtons), nullptr);
    auto slice = [](size_t from, size_t to) {
        return std::vector<UINT>(kTwentyEightIds.begin() + from, kTwentyEightIds.begin() + to);
    };
    std::vector<std::vector<UINT>> pages = {slice(0, 9), slice(9, 18), slice(18, 27), slice(19, 28)};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(VisibleOf(kTwentyEightIds), pages[page]) << page;
        EXPECT_EQ(m_kit.Visible(kNext), page < 3) << page;
        EXPECT_EQ(m_kit.Visible(kPrev), page == 3) << page;
        m_page->DefWindowProcW(WM_COMMAND, kNext, 0);
    }
    for (int page = 3; page >= 0; --page) {
        EXPECT_EQ(VisibleOf(kTwentyEightIds), pages[page]) << page;
        EXPECT_EQ(m_kit.Visible(kPrev), page > 0) << page;
        m_page->DefWindowProcW(WM_COMMAND, kPrev, 0);
    }
    // A second build (InitPage asks for the enable record again) makes the
    // page-turn and tip controls anew: the earlier ones are gone.
    std::vector<IKVTCtrlBase*> before;
    for (UINT id : {kPrev, kNext, kTipBg, kTip}) {
        before.push_back(m_page->GetCtrl(id));
        before.back()->AddRef();
    }
    m_page->InitPage();
    Host().Pump();
    for (IKVTCtrlBase* old : before) {
        EXPECT_NE(m_page->GetCtrl(old->GetDlgCtrlID()), old);
        EXPECT_EQ(old->Release(), 0u);
    }
    EXPECT_EQ(VisibleOf(kTwentyEightIds), pages[0]);
}

// A press on a launcher button reaches the host: pressed, held every 500 ms,
// released, with the row's key.
TEST_F(MenuViewTest, PressOnALauncherButtonReachesTheHost) {
    ASSERT_NE(Load(), nullptr);
    Host().Comm().ClearCalls();
    Host().TouchDown(70, 90);
    PlatAdvanceClock(1200);
    Host().TouchUp(70, 90);
    Host().Pump();
    std::vector<ParserCall> expected = {{"OnKeyDown", {5}}, {"OnKeyHold", {5}}, {"OnKeyHold", {5}}, {"OnKeyUp", {5}}};
    EXPECT_EQ(m_kit.KeyCalls(), expected);
}

TEST_F(MenuViewTest, DeviceStateEnablesButtonsOrShowsTheTip) {
    // Before the first build a record only stores.
    FUNCENABLEINFO none = {0, {0, 0, 0, 0}, 1};
    Host().Comm().StoreItem(WPARAM_COMM_DEVICESTATE, KVTItem::Record(DEVICESTATEINFO{0x00, 1}));
    ASSERT_NE(Load(none), nullptr);
    EXPECT_EQ(m_page->GetCtrl(kDisc), nullptr);

    Rebuild(kTenButtons);  // the grid asks for item 7 again: stored mode 1, no device
    EXPECT_FALSE(m_kit.Enabled(kDisc));
    CommRecord(WPARAM_COMM_DEVICESTATE, DEVICESTATEINFO{0x80, 1});
    EXPECT_TRUE(m_kit.Enabled(kDisc));
    EXPECT_FALSE(m_kit.Enabled(268));

    // Mode 2: a press on a button of a missing device shows the tip, hidden
    // after 3000 ms or by a touch inside it.
    CommRecord(WPARAM_COMM_DEVICESTATE, DEVICESTATEINFO{0x00, 2});
    m_page->DefWindowProcW(WM_COMMAND, 270, 0);
    EXPECT_TRUE(m_kit.Visible(kTipBg));
    EXPECT_TRUE(m_kit.Visible(kTip));
    m_kit.Advance(2999);
    EXPECT_TRUE(m_kit.Visible(kTipBg));
    m_kit.Advance(1);
    EXPECT_FALSE(m_kit.Visible(kTipBg));
    EXPECT_FALSE(m_kit.Visible(kTip));

    m_page->DefWindowProcW(WM_COMMAND, 270, 0);
    m_page->OnLButtonDown(0, POINT{10, 10});  // outside the tip
    EXPECT_TRUE(m_kit.Visible(kTipBg));
    m_page->OnLButtonDown(0, POINT{400, 240});
    EXPECT_FALSE(m_kit.Visible(kTipBg));
    m_page->DefWindowProcW(WM_COMMAND, 300, 0);  // no tip for tyre pressure
    EXPECT_FALSE(m_kit.Visible(kTipBg));

    // A deleted page gets no tick.
    m_page->DefWindowProcW(WM_COMMAND, 270, 0);
    delete m_page;
    m_page = nullptr;
    m_kit.Advance(3000);
}

TEST_F(MenuViewTest, DateAndTimeFillTheClock) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        DATETIMEINFO date;
        std::u16string time, day, weekday;
    } cases[] = {
        {{2024, 3, 5, 14, 7, 0, 1, {}}, u"14.07", u"05-03-2024", u"Tuesday"},
        {{2024, 2, 29, 0, 0, 0, 1, {}}, u"00.00", u"29-02-2024", u"Thursday"},
        {{2023, 1, 1, 9, 30, 0, 1, {}}, u"09.30", u"01-01-2023", u"Sunday"},
        {{2024, 13, 5, 14, 7, 0, 1, {}}, u"14.07", u"05-13-2024", u"--"},
        {{2023, 2, 29, 8, 5, 0, 1, {}}, u"08.05", u"29-02-2023", u"--"},
        // The unit's 12-hour form.
        {{2024, 3, 5, 14, 7, 0, 0, {}}, u"PM 2.07", u"05-03-2024", u"Tuesday"},
        {{2024, 3, 5, 0, 5, 0, 0, {}}, u"AM 12.05", u"05-03-2024", u"Tuesday"},
        {{2024, 3, 5, 12, 30, 0, 0, {}}, u"PM 12.30", u"05-03-2024", u"Tuesday"},
        {{2024, 3, 5, 9, 30, 0, 0, {}}, u"AM 9.30", u"05-03-2024", u"Tuesday"},
    };
    for (const Case& c : cases) {
        CommRecord(WPARAM_COMM_DATETIME, c.date);
        EXPECT_EQ(Text(kTime), c.time);
        EXPECT_EQ(Text(kDate), c.day);
        EXPECT_EQ(Text(kWeekday), c.weekday);
    }
}

TEST_F(MenuViewTest, SkinColourRebuildsOnceForARepeatAndAlwaysAboveAByte) {
    ASSERT_NE(Load(), nullptr);
    CommRecord(WPARAM_COMM_FUNSORDER, Order({7, 5, 0xFF}));
    IKVTCtrlBase* navi = m_page->GetCtrl(kNavi);
    Comm(WPARAM_COMM_SKINCOLOR, 3);
    IKVTCtrlBase* rebuilt = m_page->GetCtrl(kNavi);
    EXPECT_NE(rebuilt, navi);
    EXPECT_EQ(m_page->GetCtrl(kDisc), nullptr);  // until the requested enable record
    Comm(WPARAM_COMM_SKINCOLOR, 3);
    EXPECT_EQ(m_page->GetCtrl(kNavi), rebuilt);
    Host().Pump();
    EXPECT_EQ(VisibleOf(kTenIds), (std::vector<UINT>{267, 268}));  // the order survived
    EXPECT_EQ(m_kit.BoxOf(268), kPlaces[0]);
    EXPECT_EQ(Text(kNavi), u"Navi");

    for (int i = 0; i < 2; ++i) {
        IKVTCtrlBase* before = m_page->GetCtrl(kNavi);
        Comm(WPARAM_COMM_SKINCOLOR, 256 + 3);
        EXPECT_NE(m_page->GetCtrl(kNavi), before) << i;
    }
}

const WCHAR kLogoFile[] = u"\\KVTFlash\\Logo.cfg";
const WCHAR kChoiceFile[] = u"\\KVTFlash\\$KVT$\\LogoShow.cfg";


TEST_F(MenuViewTest, ChosenLogoShowsAndALongPressSwitchesToTheClock) {
    CKVTPageKit::WriteUnitFile(kLogoFile, CKVTPageKit::ListFileBytes({u"7"}));  // as the car-logo page writes it
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(m_kit.Visible(kLogo));
    EXPECT_TRUE(m_kit.Visible(kLogoBtn));
    for (UINT clock : {kClockBg, kClockBtn, kDate, kWeekday, kTime}) EXPECT_FALSE(m_kit.Visible(clock)) << clock;

    m_page->DefWindowProcW(WM_COMMAND, 438, 0);
    EXPECT_FALSE(m_kit.Visible(kLogo));
    EXPECT_TRUE(m_kit.Visible(kTime));
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kChoiceFile), CKVTPageKit::ListFileBytes({u"0", u"0", u"0", u"0"}));

    m_page->DefWindowProcW(WM_COMMAND, 437, 0);
    EXPECT_TRUE(m_kit.Visible(kLogo));
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kChoiceFile), CKVTPageKit::ListFileBytes({u"0", u"0", u"0", u"1"}));
}

TEST_F(MenuViewTest, WithoutALogoTheClockShowsWhateverTheChoice) {
    struct Case {
        const char* what;
        const char16_t* logo;  // null: no Logo.cfg
    } cases[] = {{"no file", nullptr}, {"-1", u"-1"}, {"past the last image", u"12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileW(kLogoFile);
        if (c.logo) CKVTPageKit::WriteUnitFile(kLogoFile, CKVTPageKit::ListFileBytes({c.logo}));
        CKVTPageKit::WriteUnitFile(kChoiceFile, CKVTPageKit::ListFileBytes({u"0", u"0", u"0", u"1"}));
        ASSERT_NE(Load(), nullptr);
        EXPECT_TRUE(m_kit.Visible(kTime));
        EXPECT_FALSE(m_kit.Visible(kLogo));
        // A long press on the clock without a logo changes nothing.
        m_page->DefWindowProcW(WM_COMMAND, 437, 0);
        EXPECT_TRUE(m_kit.Visible(kTime));
        EXPECT_EQ(CKVTPageKit::UnitFileBytes(kChoiceFile), CKVTPageKit::ListFileBytes({u"0", u"0", u"0", u"1"}));
        delete m_page;
        m_page = nullptr;
    }
}

// The device tip lies over the clock: while it shows, the clock's texts are
// hidden, so its message reads alone; they come back with the clock when it
// goes, and stay hidden behind the logo.
TEST_F(MenuViewTest, TheTipHidesTheClocksTextsWhileItShows) {
    ASSERT_NE(Load(), nullptr);
    CommRecord(WPARAM_COMM_DEVICESTATE, DEVICESTATEINFO{0x00, 2});
    const std::vector<UINT> texts = {kTime, kWeekday, kDate};
    EXPECT_EQ(VisibleOf(texts), texts);
    m_page->DefWindowProcW(WM_COMMAND, kDisc, 0);
    ASSERT_TRUE(m_kit.Visible(kTip));
    EXPECT_EQ(VisibleOf(texts), std::vector<UINT>{});
    EXPECT_TRUE(m_kit.Visible(kClockBg));
    m_kit.Advance(3000);
    EXPECT_FALSE(m_kit.Visible(kTip));
    EXPECT_EQ(VisibleOf(texts), texts);

    CKVTPageKit::WriteUnitFile(kLogoFile, CKVTPageKit::ListFileBytes({u"3"}));
    Host().Comm().SendCommCmd(COMMCMD_LOGOCHOSEN, 3, 3);
    Host().Pump();
    ASSERT_TRUE(m_kit.Visible(kLogo));
    m_page->DefWindowProcW(WM_COMMAND, kDisc, 0);
    m_kit.Advance(3000);
    EXPECT_EQ(VisibleOf(texts), std::vector<UINT>{});
}

TEST_F(MenuViewTest, AChangedLogoShowsWhenTheHostAnnouncesIt) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(m_kit.Visible(kTime));
    CKVTPageKit::WriteUnitFile(kLogoFile, CKVTPageKit::ListFileBytes({u"3"}));
    Host().Comm().SendCommCmd(COMMCMD_LOGOCHOSEN, 3, 3);  // as the car-logo page does
    Host().Pump();
    EXPECT_TRUE(m_kit.Visible(kLogo));
    EXPECT_FALSE(m_kit.Visible(kTime));
}

// The rows of a rectangle (x, y, width, height) of the screen holding a
// pixel near the colour: how many pixels, and the first and last such row.
struct Ink {
    int pixels = 0, top = INT32_MAX, bottom = -1;
    int Height() const { return pixels ? bottom - top + 1 : 0; }
};
Ink InkOf(const CKVTScreen& screen, const Box& r, COLORREF c) {
    Ink ink;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (screen.Near(x, y, c)) {
                ++ink.pixels;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The page in the host's screen: a grid image at its place, the clock's ink.
TEST_F(MenuViewTest, ScreenShowsTheGridAndTheClock) {
    ASSERT_NE(Load(), nullptr);
    CommRecord(WPARAM_COMM_DATETIME, DATETIMEINFO{2024, 3, 5, 14, 7, 0, 1, {}});
    CKVTScreen screen(Host());
    ASSERT_TRUE(screen.Read());
    // Place 0's body (normal image) and the corner left transparent.
    EXPECT_TRUE(screen.Near(70, 72, RGB(0x1C, 0x3A, 0x5E)));
    EXPECT_FALSE(screen.Near(0, 65, RGB(0x1C, 0x3A, 0x5E)));
    // The time's light ink over the clock face.
    EXPECT_GT(InkOf(screen, Box{200, 110, 400, 90}, RGB(0xD8, 0xE8, 0xF0)).pixels, 400);
}

// Launcher captions: the 30-unit Tahoma in grey, dark grey once the button is
// disabled.
TEST_F(MenuViewTest, CaptionsUseTheGridFontAndColours) {
    const COLORREF kNormal = RGB(0xBF, 0xBF, 0xBF), kDisabled = RGB(0x6E, 0x6E, 0x6E);
    ASSERT_NE(Load(), nullptr);
    CommRecord(WPARAM_COMM_DEVICESTATE, DEVICESTATEINFO{0x80, 1});
    CKVTScreen shown(Host());
    ASSERT_TRUE(shown.Read());
    Ink caption = InkOf(shown, kPlaces[0], kNormal);
    EXPECT_GT(caption.pixels, 50);
    // A 30-unit font's ink stands between half and four fifths of it.
    EXPECT_GE(caption.Height(), 15);
    EXPECT_LE(caption.Height(), 24);
    EXPECT_EQ(InkOf(shown, kPlaces[0], kDisabled).pixels, 0);

    CommRecord(WPARAM_COMM_DEVICESTATE, DEVICESTATEINFO{0x00, 1});  // no disc: 267 disabled
    Host().Pump();
    CKVTScreen disabled(Host());
    ASSERT_TRUE(disabled.Read());
    EXPECT_EQ(InkOf(disabled, kPlaces[0], kNormal).pixels, 0);
    Ink grey = InkOf(disabled, kPlaces[0], kDisabled);
    EXPECT_NEAR(grey.pixels, caption.pixels, caption.pixels / 5);  // the same text, blended on the body
    EXPECT_EQ(grey.Height(), caption.Height());
}

// Every function offered: on each grid page the captions are drawn whole,
// none of them beyond the screen's left edge (the bottom left place's text
// once began 3 pixels left of it, cutting "Program 3" and "Car Phone"), nor
// touching its plate's left or right edge ("Virtual Disc" and "Dash Cam"
// once began at their plates' left edges).
TEST_F(MenuViewTest, EveryCaptionLiesOnTheScreen) {
    const COLORREF kNormal = RGB(0xBF, 0xBF, 0xBF);
    const LONG kMargin = 8;
    ASSERT_NE(Load(FUNCENABLEINFO{0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}, 1}), nullptr);
    for (int nPage = 0; nPage < 8; ++nPage) {
        SCOPED_TRACE("grid page " + std::to_string(nPage));
        CKVTScreen shown(Host());
        ASSERT_TRUE(shown.Read());
        for (int y = 53; y < 480; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_FALSE(shown.Near(x, y, kNormal)) << "caption ink at " << x << ", " << y;
        for (const Box& place : kPlaces) {
            EXPECT_EQ(InkOf(shown, Box{place.x, place.y, kMargin, place.h}, kNormal).pixels, 0)
                << "caption ink at the left edge of the plate at " << place;
            EXPECT_EQ(InkOf(shown, Box{place.x + place.w - kMargin, place.y, kMargin, place.h}, kNormal).pixels, 0)
                << "caption ink at the right edge of the plate at " << place;
        }
        if (!m_kit.Visible(kNext)) break;
        m_page->DefWindowProcW(WM_COMMAND, kNext, 0);
        Host().Pump();
    }
}

}  // namespace
