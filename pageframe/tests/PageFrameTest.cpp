// The framework seen from a page plug-in loaded by the host: controls from a
// layout through a control library, texts from a language file, keys to the
// host, parser events on the user-interface thread, closing.
#include <thread>

#include "FrameFixture.h"
#include "KVTPagePlugin.h"

namespace {

TEST_F(FrameTest, PluginHandsOutOnePageObjectUntilClosePageDeletesIt) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll", 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageID(), TESTPAGE_ID);
    EXPECT_EQ(page->m_uSubPageID, 3u);
    EXPECT_EQ(kit.Host().PageIds(), std::vector<UINT>{TESTPAGE_ID});

    CKVTPagePlugin plugin(u"KVTTestPage.dll");
    CKVTPage* again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&again, 5), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, page);
    EXPECT_EQ(page->m_uSubPageID, 5u);

    EXPECT_TRUE(kit.Host().ClosePage(TESTPAGE_ID));
    EXPECT_FALSE(kvtframe::IsLivePage(page));
    EXPECT_EQ(kit.Host().Page(TESTPAGE_ID), nullptr);
    CKVTPage* fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&fresh, 1), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    fresh->ClosePage();
}

TEST_F(FrameTest, LayoutControlsAreMadeAndSetUpInOrder) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    EXPECT_EQ(Calls(100), (std::vector<std::string>{"Create 100", "SetDrawState 1", "SetDrawState 500", "SetScale 1",
                                                    "BaseMsgEx BTNCMD_STATEREPORT 1 0", "LoadImage 1 0 1 2"}));
    std::u16string skin = TestRecordOf(kit.Ctrl(100))->skin;
    EXPECT_EQ(skin, u"\\Windows\\TestPage.KSkin");

    // A label: no state reporting; its layout settings, then its command, then
    // its text from the language file (InitPage's InitLanguage, then the
    // host's after showing the page).
    EXPECT_EQ(Calls(101),
              (std::vector<std::string>{"Create 101", "SetDrawState 1", "SetDrawState 500", "SetScale 1",
                                        "SetTextRect 0,100,800,160", "SetTextColor 0xff00", "SetFonts Tahoma 40",
                                        "SetTextFormat 37", "BaseMsgEx CTRLCMD_TEXTMODE 0 0",
                                        "SetWindowText Screen saver", "SetWindowText Screen saver"}));
    EXPECT_EQ(kit.Text(101), u"Screen saver");
    ASSERT_NE(kit.Ctrl(102), nullptr);
    EXPECT_EQ(kit.Ctrl(999), nullptr);
}

// The framework tells the skin and image ids it made a control with (a
// layout's entry here); a control made without images has none to tell.
TEST_F(FrameTest, TheFrameworkTellsTheImagesItMadeAControlWith) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    std::u16string skin;
    std::vector<int> ids;
    ASSERT_TRUE(kvtframe::CtrlImages(kit.Ctrl(100), skin, ids));
    EXPECT_EQ(skin, u"\\Windows\\TestPage.KSkin");
    EXPECT_EQ(ids, (std::vector<int>{1, 0, 1, 2}));
    EXPECT_FALSE(kvtframe::CtrlImages(kit.Ctrl(101), skin, ids));
}

// The button and its derived classes (animated button, check box) report their
// states only once the framework switched reporting on; no other class gets it.
TEST_F(FrameTest, EveryButtonClassGetsStateReportingAndNoOtherClass) {
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout>
  <Ctrl id="1" class="KVTButton" rect="0,0,50,50"/>
  <Ctrl id="2" class="KVTButtonEx" rect="100,0,50,50"/>
  <Ctrl id="3" class="KVTCheckBox" rect="200,0,50,50"><Key id="14" comm="1"/></Ctrl>
  <Ctrl id="4" class="KVTLable" rect="300,0,50,50"/>
</Layout>)");
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    // The command as each control logs it: a label has no such command, so
    // it would log the number.
    const struct {
        UINT id;
        const char* report;
        int count;
    } cases[] = {{1, "BaseMsgEx BTNCMD_STATEREPORT 1 0", 1},
                 {2, "BaseMsgEx BTNCMD_STATEREPORT 1 0", 1},
                 {3, "BaseMsgEx BTNCMD_STATEREPORT 1 0", 1},
                 {4, "BaseMsgEx 0x2ff 1 0", 0}};
    for (const auto& c : cases) {
        std::vector<std::string> calls = Calls(c.id);
        ASSERT_FALSE(calls.empty()) << c.id;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.report), c.count) << c.id;
    }
    kit.Touch(225, 25);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {14}}, {"OnKeyUp", {14}}}));
}

// The test control library logs a command by its name in the class the
// control was made as: one number is another command in another class, and
// a number the class has no command for stays in hex.
TEST(TestCtrls, ACommandIsLoggedByItsNameInTheControlsClass) {
    HMODULE lib = LoadLibraryW(u"KVTTestCtrls.dll");
    ASSERT_NE(lib, nullptr);
    auto create = reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(lib, "KVTCreateCtrlEx"));
    const struct {
        const CLSID* clsid;
        UINT cmd;
        const char* logged;
    } cases[] = {
        {&CLSID_KVTButton, BTNCMD_SETIMAGE, "BaseMsgEx BTNCMD_SETIMAGE 0 0"},
        {&CLSID_KVTButtonEx, BTNCMD_SETIMAGE, "BaseMsgEx BTNEXCMD_PULSE 0 0"},
        {&CLSID_KVTCheckBox, CHKCMD_SETCHECK, "BaseMsgEx CHKCMD_SETCHECK 0 0"},
        {&CLSID_KVTLable, CHKCMD_SETCHECK, "BaseMsgEx 0x301 0 0"},
        {&CLSID_KVTLable, LBLCMD_HUETEXT, "BaseMsgEx LBLCMD_HUETEXT 0 0"},
        {&CLSID_KVTRadioSlider, CTRLCMD_TEXTMODE, "BaseMsgEx 0x400 0 0"},
        {&CLSID_KVTHistogram, CTRLCMD_ACTIVE, "BaseMsgEx CTRLCMD_ACTIVE 0 0"},
    };
    for (const auto& c : cases) {
        plat::ComPtr<IKVTCtrlBase> ctrl;
        ASSERT_EQ(create(*c.clsid, ctrl.PutVoid()), 0) << c.logged;
        ctrl->BaseMsgEx(c.cmd, 0, 0);
        EXPECT_EQ(TestRecordOf(ctrl.Get())->calls.back(), c.logged);
    }
    FreeLibrary(lib);
}

TEST_F(FrameTest, ButtonStatesOfABoundControlBecomeHostKeys) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    struct Case {
        WPARAM ctrl;
        LPARAM state;
        LRESULT result;
        const char* call;  // null: nothing reaches the host
    };
    const Case cases[] = {
        {100, BTNSTATE_PRESSED, 0, "OnKeyDown"}, {100, BTNSTATE_HELD, 0, "OnKeyHold"},
        {100, BTNSTATE_RELEASED, 0, "OnKeyUp"},  {100, 3, 1, nullptr},
        {102, BTNSTATE_PRESSED, 1, nullptr},     {0, BTNSTATE_HELD, 1, nullptr},
    };
    for (const Case& c : cases) {
        size_t before = kit.KeyCalls().size();
        EXPECT_EQ(kit.Send(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl << " " << c.state;
        std::vector<ParserCall> keys = kit.KeyCalls();
        if (c.call) {
            ASSERT_EQ(keys.size(), before + 1);
            EXPECT_EQ(keys.back(), (ParserCall{c.call, {70}}));
        } else {
            EXPECT_EQ(keys.size(), before) << c.ctrl << " " << c.state;
        }
    }
}

TEST_F(FrameTest, TouchOnABoundButtonPressesHoldsAndReleasesItsKey) {
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    kit.Host().TouchDown(50, 40);
    kit.Advance(1200);
    kit.Host().TouchUp(50, 40);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {70}},
                                                      {"OnKeyHold", {70}},
                                                      {"OnKeyHold", {70}},
                                                      {"OnKeyUp", {70}}}));
    std::vector<std::string> calls = Calls(100);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnLButtonDown 50,40"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnLButtonUp 50,40"), calls.end());
}

TEST_F(FrameTest, ParserEventFromAWorkerThreadRunsOnTheUserInterfaceThreadBeforeTheCallReturns) {
    ASSERT_TRUE(kit.AddParser(CLSID_TestParser));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    CKVTRecordingParser* parser = kit.Parser(CLSID_TestParser);
    ASSERT_NE(parser, nullptr);
    parser->AddRef();  // kept past the page's release
    TestEvents().clear();  // the host's news of the page on screen
    plat::ComPtr<CKVTRecordingParser> hold = plat::ComPtr<CKVTRecordingParser>::Adopt(parser);
    EXPECT_EQ(parser->RegisteredCount(), 1);
    EXPECT_EQ(parser->Calls().front(), (ParserCall{"RegisterCallBack", {0, reinterpret_cast<long long>(page)}}));

    struct Work {
        CKVTRecordingParser* parser;
        TestPageEventLog* events;
        bool handledBeforeReturn = false;
    } work{parser, &TestEvents()};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            Work* w = static_cast<Work*>(p);
            w->parser->SendEvent(WM_KVTAUXINFO, 2, 7);
            w->handledBeforeReturn = !w->events->empty() && w->events->back().msg == WM_KVTAUXINFO;
            return 0;
        },
        &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);

    EXPECT_TRUE(work.handledBeforeReturn);
    ASSERT_EQ(TestEvents().size(), 1u);
    EXPECT_EQ(TestEvents()[0].msg, static_cast<UINT>(WM_KVTAUXINFO));
    EXPECT_EQ(TestEvents()[0].wParam, 2u);
    EXPECT_EQ(TestEvents()[0].lParam, 7);
    EXPECT_TRUE(TestEvents()[0].onUiThread);

    kit.Host().ClosePage(TESTPAGE_ID);
    EXPECT_EQ(parser->RegisteredCount(), 0);
    EXPECT_EQ(parser->Calls().back().name, "UnregisterCallBack");
}

TEST_F(FrameTest, EventForAPageThatIsGoneIsDropped) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    kit.Host().ClosePage(TESTPAGE_ID);
    TestEvents().clear();  // the host's news of the page on screen
    EXPECT_EQ(CKVTPage::OnMcuEventCallBack(WM_KVTAUXINFO, 2, 0, page), 0);
    EXPECT_TRUE(TestEvents().empty());
    EXPECT_TRUE(PlatDebugLogContains(u"for a page that is gone"));
}

TEST_F(FrameTest, AParserThatCannotBeCreatedLeavesThePageWorking) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PlatDebugLogContains(u"KVTTestParser.dll"));
    EXPECT_EQ(kit.Send(WM_BTNSTATE, 100, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(kit.KeyCalls().size(), 1u);
}

}  // namespace
