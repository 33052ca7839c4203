// The host program's core: plug-ins from shared objects, the screen written
// as a PNG, scripts, and its system services.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "KVTComObject.h"
#include "KVTPageKit.h"
#include "SkinTestKit.h"
#include "TestPage.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const char kLayout[] = R"(<Layout>
  <Ctrl id="100" class="KVTButton" rect="10,20,100,50"><Key id="70" comm="1"/></Ctrl>
  <Ctrl id="101" class="KVTLable" rect="0,300,800,60" colors="0x0000FF"/>
</Layout>)";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { CKVTPageKit::WriteFile(u"TestPage.xml", kLayout); }

    std::string TempFile(const std::string& name) { return PlatGetRoot() + "/" + name; }

    // The head page plug-in (page id 0) from its own folder; its module, kept
    // loaded until the test ends.
    HMODULE LoadHeadPlugin() {
        std::string modules = PlatGetModuleDir();
        PlatSetModuleDir(modules + "/" TESTHEAD_MODULE_SUBDIR);
        bool loaded = kit.Host().LoadPlugin(u"KVTTestHeadPage.dll");
        HMODULE module = loaded ? LoadLibraryW(u"KVTTestHeadPage.dll") : nullptr;
        PlatSetModuleDir(modules);
        return module;
    }

    CKVTPageKit kit{{u"KVTTestCtrls.dll"}};
};

TEST_F(HostTest, OnlyModulesWithBothPageExportsArePlugins) {
    EXPECT_FALSE(kit.Host().LoadPlugin(u"KVTTestCtrls.dll"));
    EXPECT_TRUE(PlatDebugLogContains(u"KVTTestCtrls.dll has no QueryPageId or CreatePage export"));
    EXPECT_FALSE(kit.Host().LoadPlugin(u"NoSuchPlugin.dll"));
    EXPECT_TRUE(PlatDebugLogContains(u"plug-in NoSuchPlugin.dll cannot be loaded"));
    EXPECT_TRUE(kit.Host().PageIds().empty());

    EXPECT_GE(kit.Host().LoadPlugins(PlatGetModuleDir()), 1);
    std::vector<UINT> ids = kit.Host().PageIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), TESTPAGE_ID), ids.end());
    EXPECT_FALSE(kit.Host().LoadPlugin(u"KVTTestPage.dll"));  // page id taken
}

// The status bar's plug-in (page id 0) is loaded: its page is made first and
// handed to the page as its head page.
TEST_F(HostTest, APageIsDrivenInTheHostsOrderWithTheStatusBarPageAsItsHead) {
    HMODULE headModule = LoadHeadPlugin();
    ASSERT_NE(headModule, nullptr);
    auto headCalls = reinterpret_cast<PFN_TestPageCalls>(GetProcAddress(headModule, "TestHeadCalls"))();
    HMODULE pageModule = LoadLibraryW(u"KVTTestPage.dll");
    auto life = reinterpret_cast<PFN_TestPageCalls>(GetProcAddress(pageModule, "TestPageLife"))();
    life->clear();

    CKVTPage* page = kit.Load(u"KVTTestPage.dll", 3);
    ASSERT_NE(page, nullptr);
    CKVTPage* head = kit.Host().Page(KVT_STATUSBAR_PAGE);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(page->m_pHeadPage, head);
    EXPECT_FALSE(head->m_bShowPage);  // made for the page, not shown
    EXPECT_EQ(*life, (std::vector<std::string>{"QueryPageId", "CreatePage 3", "SetCallBackFunAndHWnd",
                                               "AddInterfacePointer 0", "AddInterfacePointer 1",
                                               "AddInterfacePointer 2", "AddInterfacePointer 4",
                                               "AddInterfacePointer 255", "InitPage",
                                               "InitLanguage", "ShowPage 1", "SwitchSubPage 3", "InitLanguage"}));
    headCalls->clear();
    page->SetTitleText(u"Radio");
    page->SetHeadPageDisplayMode(7);
    EXPECT_EQ(*headCalls, (std::vector<std::string>{"SetTitleText Radio", "SetHeadPageDisplayMode 7"}));

    ASSERT_TRUE(kit.Host().ShowPage(KVT_STATUSBAR_PAGE));  // the page it replaces is closed
    ASSERT_GE(life->size(), 2u);
    EXPECT_EQ(std::vector<std::string>(life->end() - 2, life->end()),
              (std::vector<std::string>{"ClosePage", "ShowPage 0"}));
    EXPECT_EQ(kit.Host().Page(TESTPAGE_ID), nullptr);
    FreeLibrary(pageModule);
    FreeLibrary(headModule);
}

// The head page's ClosePage only hides it: its object would live on with its
// plug-in. It ends with the host that made it, so the plug-in, still loaded,
// makes a new page for the next host instead of handing out the old one.
TEST(HostEnd, APageThatOutlivesClosePageEndsWithTheHost) {
    HMODULE headModule = nullptr;
    CKVTPage* head = nullptr;
    {
        CKVTPageKit kit;
        const std::string modules = PlatGetModuleDir();
        PlatSetModuleDir(modules + "/" TESTHEAD_MODULE_SUBDIR);
        ASSERT_TRUE(kit.Host().LoadPlugin(u"KVTTestHeadPage.dll"));
        headModule = LoadLibraryW(u"KVTTestHeadPage.dll");
        PlatSetModuleDir(modules);
        ASSERT_TRUE(kit.Host().ShowLayer(KVT_STATUSBAR_PAGE));
        head = kit.Host().Page(KVT_STATUSBAR_PAGE);
        ASSERT_NE(head, nullptr);
    }
    EXPECT_FALSE(kvtframe::IsLivePage(head));
    auto create = reinterpret_cast<PFN_CreatePage>(GetProcAddress(headModule, "CreatePage"));
    ASSERT_NE(create, nullptr);
    CKVTPage* next = nullptr;
    EXPECT_EQ(create(&next, 1), KVT_PAGE_CREATED);
    delete next;
    FreeLibrary(headModule);
}

// A button held while its page closes reports its release; no other page
// takes that for one of its own controls.
TEST_F(HostTest, TheReleaseOfAControlWhosePageIsGoneReachesNoOtherPage) {
    HMODULE headModule = LoadHeadPlugin();
    ASSERT_NE(headModule, nullptr);
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    CKVTPage* head = kit.Host().Page(KVT_STATUSBAR_PAGE);
    ASSERT_NE(head, nullptr);
    head->SetPageCtrlKeyID(100, 9, true);  // the head page's own control 100 would be key 9

    kit.Host().TouchDown(50, 40);  // button 100 of the test page, key 70
    ASSERT_TRUE(kit.Host().ShowPage(KVT_STATUSBAR_PAGE));
    EXPECT_EQ(kit.Host().Page(TESTPAGE_ID), nullptr);
    kit.Host().TouchUp(50, 40);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {70}}}));
    EXPECT_TRUE(PlatDebugLogContains(u"notification 0x9A0C of control 100 dropped"));
    FreeLibrary(headModule);
}

// The changer's plug-in makes only sub page 1: asked for sub page 2 it makes
// no page, and the page on screen stays, neither closed nor hidden.
TEST_F(HostTest, APageThatRefusesTheSubPageLeavesTheCurrentPageShown) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(kit.Host().LoadPlugin(u"ChangerView.dll"));
    std::string why;
    EXPECT_FALSE(kit.Host().ShowPage(10, 2, &why));
    EXPECT_EQ(why, "it refused sub page 2 (its plug-in made no page); page 7777 stays");
    EXPECT_TRUE(kit.Host().HasCurrentPage());
    EXPECT_EQ(kit.Host().CurrentPageId(), static_cast<UINT>(TESTPAGE_ID));
    EXPECT_EQ(kit.Host().Page(TESTPAGE_ID), page);
    EXPECT_TRUE(page->m_bShowPage);
    EXPECT_EQ(kit.Host().FindCtrl(101), page->GetCtrl(101));
}

TEST_F(HostTest, TheScreenIsWrittenAsAPngThatShowsThePage) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    std::string png = TempFile("screen.png");
    ASSERT_TRUE(kit.Host().Screenshot(png));
    COLORREF button = CKVTPageKit::PixelOfPng(png, 50, 40);
    COLORREF label = CKVTPageKit::PixelOfPng(png, 400, 330);
    COLORREF empty = CKVTPageKit::PixelOfPng(png, 400, 200);
    EXPECT_GT(GetBValue(button), 200);
    EXPECT_LT(GetRValue(button), 40);
    EXPECT_GT(GetRValue(label), 200);
    EXPECT_LT(GetBValue(label), 40);
    EXPECT_EQ(empty, 0u);
    EXPECT_FALSE(kit.Host().Screenshot(TempFile("no/such/folder/screen.png")));
}

// The status bar, a layer, is drawn over the current page; a control the page
// marks (a dragged image) is drawn over the bar until the mark is taken off.
TEST_F(HostTest, AControlMarkedAboveTheLayersIsDrawnOverTheStatusBar) {
    HMODULE headModule = LoadHeadPlugin();
    ASSERT_NE(headModule, nullptr);
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(kit.Host().ShowLayer(KVT_STATUSBAR_PAGE));
    CKVTPage* bar = kit.Host().Page(KVT_STATUSBAR_PAGE);
    ASSERT_NE(bar, nullptr);
    CKVTPageKit::WriteFile(u"Bar.xml", R"(<Layout>
  <Ctrl id="200" class="KVTLable" rect="0,0,800,480" colors="0x00FF00"/>
</Layout>)");
    bar->SetXMLPath(u"Bar.xml");
    ASSERT_TRUE(bar->CreateXMLCtrls());

    // The page's button 100 and label 101 (red) lie under the bar's green.
    const std::string png = TempFile("screen.png");
    auto shown = [&](int x, int y) {
        EXPECT_TRUE(kit.Host().Screenshot(png));
        return CKVTPageKit::PixelOfPng(png, x, y);
    };
    const COLORREF green = shown(400, 330);
    EXPECT_GT(GetGValue(green), 200);
    EXPECT_LT(GetRValue(green), 40);
    EXPECT_FALSE(page->SetCtrlAboveLayers(999, TRUE));  // no such control

    ASSERT_TRUE(page->SetCtrlAboveLayers(101, TRUE));
    const COLORREF label = shown(400, 330);
    EXPECT_GT(GetRValue(label), 200);
    EXPECT_LT(GetGValue(label), 40);
    EXPECT_EQ(shown(50, 40), green);  // the unmarked button stays beneath
    EXPECT_EQ(shown(400, 200), green);

    ASSERT_TRUE(page->SetCtrlAboveLayers(101, FALSE));
    EXPECT_EQ(shown(400, 330), green);
    FreeLibrary(headModule);
}

// What a control draws through the device context of its parent window (a
// writing pad's ink) shows on the screen until that area is drawn again.
TEST_F(HostTest, DrawingOnTheHostWindowsDeviceContextShowsOnTheScreen) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    std::string png = TempFile("screen.png");
    ASSERT_TRUE(kit.Host().Screenshot(png));
    HDC hdc = GetDC(kit.Host().Window());
    ASSERT_NE(hdc, nullptr);
    plat::FillSolid(hdc, {400, 200, 420, 210}, RGB(255, 0, 0));
    ReleaseDC(kit.Host().Window(), hdc);
    ASSERT_TRUE(kit.Host().Screenshot(png));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 405, 205), RGB(255, 0, 0));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 425, 205), 0u);
    InvalidateRect(kit.Host().Window(), nullptr, FALSE);
    ASSERT_TRUE(kit.Host().Screenshot(png));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 405, 205), 0u);
}

// Pages hand their controls bare skin names; a core control given one draws
// the package of that name in the program folder (not one at the root).
TEST_F(HostTest, ACoreControlDrawsTheBareNamedSkinOfTheProgramFolder) {
    kvtframe::SetControlLibraries({u"CoreWidgets.dll"});
    std::filesystem::copy_file(HOST_TEST_SKIN, CKVTPageKit::HostPathOf(u"HostSkin.KSkin"));
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    IKVTCtrlBase* button = kit.Ctrl(100);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->LoadImage(u"HostSkin.KSkin", 1, 1), 0);
    std::string png = TempFile("screen.png");
    ASSERT_TRUE(kit.Host().Screenshot(png));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 50, 40), RGB(0, 255, 0));
}

// A skin package rewritten between two loads of a page is seen at the second
// (its images are looked at once in a load and once in a repaint, not at
// every image): here cut short, so the button has no image to draw.
TEST_F(HostTest, ASkinPackageRewrittenBetweenTwoPageLoadsIsSeenAtTheSecond) {
    kvtframe::SetControlLibraries({u"CoreWidgets.dll"});
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout skin="HostSkin.KSkin">
  <Ctrl id="100" class="KVTButton" rect="10,20,100,50" images="1"/>
</Layout>)");
    const std::filesystem::path skin = CKVTPageKit::HostPathOf(u"HostSkin.KSkin");
    std::filesystem::copy_file(HOST_TEST_SKIN, skin);
    const std::string png = TempFile("screen.png");
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    ASSERT_TRUE(kit.Host().Screenshot(png));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 50, 40), RGB(0, 255, 0));

    const auto written = std::filesystem::last_write_time(skin);
    std::filesystem::resize_file(skin, std::filesystem::file_size(skin) - 1);
    std::filesystem::last_write_time(skin, written + std::chrono::seconds(1));
    ASSERT_TRUE(kit.Host().ClosePage(TESTPAGE_ID));
    ASSERT_TRUE(kit.Host().ShowPage(TESTPAGE_ID));
    ASSERT_TRUE(kit.Host().Screenshot(png));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(png, 50, 40), 0u);
}

// The control manager counts a package's images and loads them by position,
// as the pages that walk a package expect; a loose picture is position 0.
TEST_F(HostTest, TheControlManagerLoadsPackageImagesByPosition) {
    std::filesystem::copy_file(HOST_TEST_SKIN, CKVTPageKit::HostPathOf(u"HostSkin.KSkin"));
    ICtrlManger& manager = kit.Host().CtrlManager();
    int count = 0;
    ASSERT_EQ(manager.GetKSkinImageCount(u"HostSkin.KSkin", &count), 0);
    EXPECT_EQ(count, 2);

    struct Case {
        int index;
        bool loaded;
        int width;
    } cases[] = {{0, true, 100}, {1, true, 10}, {2, false, 0}, {40, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        IKVTImage* image = reinterpret_cast<IKVTImage*>(1);
        HRESULT hr = manager.LoadKSkinImage(u"HostSkin.KSkin", c.index, &image);
        EXPECT_EQ(hr == 0, c.loaded);
        ASSERT_EQ(image != nullptr, c.loaded);
        if (!image) continue;
        SIZE size{};
        image->GetSize(&size);
        EXPECT_EQ(size.cx, c.width);
        image->Release();
    }
}

TEST_F(HostTest, AScriptPlaysTouchesWaitsItemsEventsAndScreenshots) {
    ASSERT_TRUE(kit.AddParser(CLSID_TestParser));
    ASSERT_TRUE(kit.Host().LoadPlugin(u"KVTTestPage.dll"));
    std::string png = TempFile("scripted.png");
    std::string script = "page 7777 1   # the test page\n"
                         "touch 50 40\n"
                         "down 50 40\n"
                         "wait 500\n"
                         "move 60 45\n"
                         "up 60 45\n"
                         "comm 16 2\n"
                         "event {7E57AA11-0000-4000-8000-000000000077} 0xB4C2 2 5\n"
                         "fly away\n"
                         "page 4242\n"
                         "screenshot " + png + "\n";
    EXPECT_EQ(kit.RunScript(script), 2);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {70}},
                                                      {"OnKeyUp", {70}},
                                                      {"OnKeyDown", {70}},
                                                      {"OnKeyHold", {70}},
                                                      {"OnKeyUp", {70}}}));
    EXPECT_TRUE(PlatDebugLogContains(u"script line 9: not understood: fly away"));
    EXPECT_TRUE(PlatDebugLogContains(u"no plug-in has page 4242"));
    EXPECT_TRUE(std::filesystem::exists(png));

    HMODULE module = LoadLibraryW(u"KVTTestPage.dll");
    auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(module, "TestPageEvents"))();
    ASSERT_GE(events->size(), 2u);
    EXPECT_EQ(events->at(events->size() - 2).msg, static_cast<UINT>(WM_KVTCOMMINFO));
    EXPECT_EQ(events->back().msg, static_cast<UINT>(WM_KVTAUXINFO));
    EXPECT_EQ(events->back().lParam, 5);
}

TEST_F(HostTest, AStoredWallpaperIsLogged) {
    PostMessageW(kit.Host().Window(), WM_KVTWALLPAPERCHANGED, 1, 0);
    PlatPumpMessages();
    EXPECT_TRUE(PlatDebugLogContains(u"wallpaper changed (1, 0)"));
}

TEST_F(HostTest, NothingIsRunFromAPathAPageHandsOver) {
    CHostProcessor& processor = kit.Host().Processor();
    std::string marker = TempFile("ran");
    std::u16string path = PlatFromUtf8("/bin/touch " + marker);
    EXPECT_EQ(processor.StartProgram(path.c_str()), S_OK);
    EXPECT_EQ(processor.RunNaviSoft(), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(processor.Requests(), (std::vector<std::u16string>{u"StartProgram " + path, u"RunNaviSoft"}));
    EXPECT_TRUE(PlatDebugLogContains(u"nothing is run"));

    plat::ComPtr<IKVTPageNotify> notify;
    ASSERT_EQ(processor.QueryInterface(IID_IKVTPageNotify, notify.PutVoid()), S_OK);
    notify->NotifyPageEvent(1002, 0, 0);
    notify->NotifyPage(1003, 0, 0);
    plat::ComPtr<IKVTRunState> runState;
    ASSERT_EQ(processor.QueryInterface(IID_IKVTRunState, runState.PutVoid()), S_OK);
    EXPECT_EQ(runState->GetRunState(), 0);
    const std::vector<std::u16string> requests = processor.Requests();
    EXPECT_EQ(std::vector<std::u16string>(requests.end() - 2, requests.end()),
              (std::vector<std::u16string>{u"NotifyPageEvent 1002", u"NotifyPageEvent 1003"}));
}

TEST_F(HostTest, TheCommunicationParserIsTheHostsOwnObject) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    IKVTCommNew* comm = nullptr;
    ASSERT_EQ(CreateComObject(reinterpret_cast<void**>(&comm), u"KVTCommParser.dll", nullptr, &CLSID_KVTCommParser,
                              &IID_IKVTCommNew),
              1);
    EXPECT_EQ(comm, page->m_pIKVTCommNew);
    comm->OnKeyDown(5);
    comm->Release();
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {5}}}));
}

// A parser interface's double, typed in the page kit: a page binds it the
// COM way and its pointer arguments are recorded by their records.
PLAT_GUID(IID_TestWriter, 0x7E57AA11, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01);
struct ITestWriter : IUnknown {
    virtual HRESULT SendData(UINT code, const RECT* record) = 0;
};
class CWriterDouble : public CKVTRecordingParser, public ITestWriter {
public:
    static constexpr const CLSID& kClassId = CLSID_TestParser;
    CWriterDouble() : CKVTRecordingParser(kClassId) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }
    HRESULT SendData(UINT code, const RECT* record) override {
        Record("SendData", {code}, {RecordOf(record)});
        return S_OK;
    }

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override {
        if (riid != IID_TestWriter) return false;
        *ppv = static_cast<ITestWriter*>(this);
        return true;
    }
};

TEST_F(HostTest, ThePageKitMakesAndFindsTypedParserDoubles) {
    EXPECT_EQ(kit.Parser<CWriterDouble>(), nullptr);
    ASSERT_TRUE(kit.AddParser<CWriterDouble>());
    plat::ComPtr<ITestWriter> writer;
    ASSERT_EQ(CreateComObject(writer.PutVoid(), nullptr, nullptr, &CLSID_TestParser, &IID_TestWriter), 1);
    RECT rc{1, 2, 3, 4};
    writer->SendData(9, &rc);
    CWriterDouble* double_ = kit.Parser<CWriterDouble>();
    ASSERT_NE(double_, nullptr);
    std::vector<BYTE> bytes(sizeof rc);
    std::memcpy(bytes.data(), &rc, sizeof rc);
    EXPECT_EQ(double_->Calls(), (std::vector<ParserCall>{{"SendData", {9}, {bytes}}}));
}

}  // namespace
