// The screen-saver page on our page framework, with the core controls: its
// page object's life, sub pages, texts and keys; and end to end in the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const UINT kPicture = 61600, kTitle = 61601, kHint = 61602, kBlank = 61604;
const long long kWakeKey = 0xF0;
const std::u16string kTitleText = u"Screen saver";
const std::u16string kHintText = u"Touch the screen to return to the previous page.";

// The page's files, as the build made them, in the program folder.
void InstallPageFiles() {
    namespace fs = std::filesystem;
    for (const char16_t* name : {u"ScreenPage.xml", u"Pingbao.lng", u"ScreenSaverView.KSkin"}) {
        fs::path to = CKVTPageKit::HostPathOf(name);
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(SCREENSAVER_FILES) / PlatToUtf8(name), to, fs::copy_options::overwrite_existing);
    }
}

// The host with the screen-saver plug-in loaded and its page shown.
class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPageFiles();
        m_pPage = m_kit.Load(u"ScreenSaverView.dll");
        ASSERT_NE(m_pPage, nullptr);
        m_host.Pump();
        m_host.Comm().ClearCalls();
    }
    IKVTCtrlBase* Ctrl(UINT id) {
        IKVTCtrlBase* p = m_pPage->GetCtrl(id);
        EXPECT_NE(p, nullptr) << id;
        return p;
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll"}};
    CKVTHost& m_host = m_kit.Host();
    CKVTPage* m_pPage = nullptr;
};

TEST_F(ScreenSaverTest, LayoutGivesTheControlsAndTheLanguageFileTheirTexts) {
    for (UINT id : {kPicture, kTitle, kHint, kBlank}) ASSERT_NE(m_pPage->GetCtrl(id), nullptr) << id;
    EXPECT_TRUE(Enabled(Ctrl(kPicture)));
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kTitle)), kTitleText);
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kHint)), kHintText);
    EXPECT_EQ(m_pPage->GetPageID(), 240u);
}

TEST_F(ScreenSaverTest, SubPagesShowTheirOwnControl) {
    // Sub page 1 is shown by the host.
    EXPECT_TRUE(Visible(Ctrl(kPicture)));
    EXPECT_FALSE(Visible(Ctrl(kBlank)));

    m_pPage->SwitchSubPage(2);
    EXPECT_FALSE(Visible(Ctrl(kPicture)));
    EXPECT_TRUE(Visible(Ctrl(kBlank)));
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kTitle)), u"");
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kHint)), u"");

    m_pPage->SwitchSubPage(1);
    EXPECT_TRUE(Visible(Ctrl(kPicture)));
    EXPECT_FALSE(Visible(Ctrl(kBlank)));
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kTitle)), kTitleText);
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kHint)), kHintText);

    m_pPage->SwitchSubPage(3);  // neither sub page: both hidden, texts kept
    EXPECT_FALSE(Visible(Ctrl(kPicture)));
    EXPECT_FALSE(Visible(Ctrl(kBlank)));
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kTitle)), kTitleText);
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kHint)), kHintText);
}

TEST_F(ScreenSaverTest, ButtonStatesBecomeHostKeys) {
    struct Case {
        WPARAM ctrl;
        LPARAM state;
        LRESULT result;
        const char* call;  // null: no call
    } cases[] = {
        {kPicture, 1, 0, "OnKeyDown"},
        {kPicture, 2, 0, "OnKeyHold"},
        {kPicture, 0, 0, "OnKeyUp"},
        {kHint, 1, 1, nullptr},     // a label: no key bound
        {kPicture, 3, 1, nullptr},  // no such state
        {12345, 1, 1, nullptr},     // no key bound
    };
    for (const Case& c : cases) {
        m_host.Comm().ClearCalls();
        EXPECT_EQ(m_pPage->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl << " " << c.state;
        std::vector<ParserCall> expected;
        if (c.call) expected.push_back({c.call, {kWakeKey}});
        EXPECT_EQ(m_kit.KeyCalls(), expected) << c.ctrl << " " << c.state;
    }
}

// The title and the hint are labels: never enabled, so a touch on them
// reaches the picture below and wakes the unit.
TEST_F(ScreenSaverTest, TitleAndHintAreLabelsAndATouchOnThemWakesThroughThePicture) {
    for (UINT id : {kTitle, kHint}) {
        plat::ComPtr<IKVTCtrlEvent> pEvents;
        ASSERT_EQ(Ctrl(id)->QueryInterface(IID_IKVTCtrlEvent, pEvents.PutVoid()), S_OK);
        EXPECT_EQ(pEvents->GetClassFlag(), 0) << id;
        EXPECT_FALSE(Enabled(Ctrl(id))) << id;
    }
    m_host.TouchDown(400, 200);  // on the title
    m_host.TouchUp(400, 200);
    m_host.Pump();
    std::vector<ParserCall> expected = {{"OnKeyDown", {kWakeKey}}, {"OnKeyUp", {kWakeKey}}};
    EXPECT_EQ(m_kit.KeyCalls(), expected);
}

TEST_F(ScreenSaverTest, OtherMessagesGoToTheFramework) {
    EXPECT_EQ(m_pPage->DefWindowProcW(WM_COMMAND, kPicture, 0), m_pPage->CKVTPage::DefWindowProcW(WM_COMMAND, kPicture, 0));
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(ScreenSaverTest, ClosingDeletesThePageAndTheNextOneIsNew) {
    EXPECT_TRUE(m_pPage->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_pPage));
    EXPECT_EQ(m_host.Page(240), nullptr);
    ASSERT_TRUE(m_host.ShowPage(240));
    CKVTPage* pAgain = m_host.Page(240);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(CKVTPageKit::TextOf(pAgain->GetCtrl(kTitle)), kTitleText);
}

// End to end: a touch on a button of the layout reaches the host as the key
// pressed, held twice and released; the screenshot shows the page.
TEST_F(ScreenSaverTest, TouchReachesTheHostAsKeyAndTheScreenShowsThePage) {
    m_host.TouchDown(400, 100);  // on the picture, above the texts
    PlatAdvanceClock(1200);
    m_host.TouchUp(400, 100);
    m_host.Pump();
    std::vector<ParserCall> expected = {
        {"OnKeyDown", {kWakeKey}},
        {"OnKeyHold", {kWakeKey}},
        {"OnKeyHold", {kWakeKey}},
        {"OnKeyUp", {kWakeKey}},
    };
    EXPECT_EQ(m_kit.KeyCalls(), expected);

    std::string shot = PlatGetRoot() + "/ScreenSaver.png";
    ASSERT_TRUE(m_host.Screenshot(shot));
    HBITMAP hShot = PlatLoadPicture(u"\\ScreenSaver.png", nullptr);
    ASSERT_NE(hShot, nullptr);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hShot);
    COLORREF sky = GetPixel(hdc, 20, 200);
    EXPECT_NE(sky, RGB(0, 0, 0));  // the picture, not the empty screen
    int nInk = 0;  // the title's letters over the sky
    for (int x = 250; x < 550; ++x)
        if (GetPixel(hdc, x, 202) != sky) ++nInk;
    EXPECT_GT(nInk, 20);
    int nHintInk = 0;  // the hint's letters, on the label's rows
    for (int y = 250; y < 340; y += 2)
        for (int x = 100; x < 700; x += 2)
            if (GetPixel(hdc, x, y) != GetPixel(hdc, 20, y)) ++nHintInk;
    EXPECT_GT(nHintInk, 100);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    DeleteObject(hShot);
    if (const char* keep = getenv("KVT_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/ScreenSaver.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

// The plug-in's exports alone, without the host.
class ScreenSaverPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPageFiles();
        ASSERT_TRUE(m_plugin.emplace(u"ScreenSaverView.dll").IsOpen());
    }
    void TearDown() override {
        kvtframe::ResetFramework();
        m_plugin.reset();
    }
    std::optional<CKVTPagePlugin> m_plugin;
};

TEST_F(ScreenSaverPluginTest, OnePageObjectUntilItIsClosed) {
    EXPECT_EQ(m_plugin->PageId(), 240);

    CKVTPage* pFirst = nullptr;
    EXPECT_EQ(m_plugin->CreatePage(&pFirst, 1), 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetPageID(), 240u);
    EXPECT_EQ(pFirst->m_uSubPageID, 1u);
    EXPECT_EQ(std::u16string(pFirst->m_szXMLPath).find(u"ScreenPage.xml") != std::u16string::npos, true);

    CKVTPage* pSecond = nullptr;
    EXPECT_EQ(m_plugin->CreatePage(&pSecond, 2), 1);  // the existing page, with the new sub-page id
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(pFirst->m_uSubPageID, 2u);

    pFirst->ClosePage();
    CKVTPage* pThird = nullptr;
    EXPECT_EQ(m_plugin->CreatePage(&pThird, 1), 0);
    ASSERT_NE(pThird, nullptr);
    pThird->ClosePage();
}

TEST_F(ScreenSaverPluginTest, KeysNeedNoHostInterfaceToBeAnswered) {
    CKVTPage* pPage = nullptr;
    ASSERT_EQ(m_plugin->CreatePage(&pPage, 1), 0);
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcW(h, m, w, l); };
    wc.lpszClassName = u"PageParent";
    RegisterClassW(&wc);
    HWND hWnd = CreateWindowExW(0, u"PageParent", u"", 0, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    pPage->SetCallBackFunAndHWnd(nullptr, nullptr, hWnd);
    pPage->InitPage();
    ASSERT_NE(pPage->GetCtrl(kPicture), nullptr);
    EXPECT_EQ(pPage->DefWindowProcW(WM_BTNSTATE, kPicture, 1), 0);  // no IKVTCommNew: nothing to call
    pPage->ClosePage();
    DestroyWindow(hWnd);
}

}  // namespace
