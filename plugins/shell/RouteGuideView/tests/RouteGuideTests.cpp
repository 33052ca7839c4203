// The navigation launcher in the host: the page notice, the check timer and
// head mode, the run thread and its page state, the wait for the program, the
// missing program file and its key, the page deleted while the program runs,
// the layout path, and its screen.
#include <thread>

#include "KVTPagePlugin.h"
#include "LauncherPageTest.h"

namespace {

const UINT kStart = 61454, kState = 61456;
const char16_t kWaiting[] = u"The program is not running yet.";
const char16_t kMissing[] = u"The navigation program cannot be found. Please check the map card.";
const std::u16string kNavi = u"\\StorageCard\\Navi\\Navi.exe";

class RouteGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"RouteGuideView.KSkin"}));
    }
    void TearDown() override {
        // A run thread still blocked goes on with the test's host: let it end.
        Processor().ReleaseNaviSoft(0);
        PlatWaitForThreads(5000);
    }
    CKVTPage* Load() { return m_page = m_kit.Load(u"RouteGuideView.dll"); }
    CHostProcessor& Processor() { return m_kit.Host().Processor(); }
    void Set(const char* field, const std::u16string& value) {
        std::string why;
        ASSERT_TRUE(Processor().Set(field, value, why)) << why;
    }
    void Press() { m_kit.Send(WM_COMMAND, kStart, 0); }
    // Waits until a run thread blocks in RunNaviSoft.
    void AwaitBlocked() {
        while (Processor().BlockedNaviSoftCalls() == 0) std::this_thread::yield();
    }
    // Lets every run thread end and counts the page states it sent.
    int PageStatesAfterTheRun() {
        EXPECT_EQ(PlatWaitForThreads(5000), 0);
        int states = 0;
        for (const ParserCall& call : m_kit.CommCalls())
            if (call.name == "SetPageState") {
                EXPECT_EQ(call.args, (std::vector<long long>{12, 1}));
                ++states;
            }
        return states;
    }
    int RunCalls() {
        int runs = 0;
        for (const std::u16string& r : Processor().Requests()) runs += r == u"RunNaviSoft";
        return runs;
    }
    std::vector<ParserCall> KeysOfAPress() {
        m_kit.Host().Comm().ClearCalls();
        m_kit.Send(WM_BTNSTATE, kStart, 1);
        m_kit.Send(WM_BTNSTATE, kStart, 0);
        return m_kit.KeyCalls();
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(RouteGuideTest, InitPageTellsTheHostAndShowingRunsTheCheckInHeadMode7) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<std::u16string> requests = Processor().Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), u"NotifyPageEvent 1002"), requests.end());
    EXPECT_EQ(BoxOf(m_page->GetCtrl(kStart)), (Box{310, 168, 180, 180}));
    EXPECT_EQ(BoxOf(m_page->GetCtrl(kState)), (Box{0, 345, 800, 60}));

    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->InitLanguage();
    EXPECT_EQ(head.calls, std::vector<std::string>{"text 'Navi'"});
    m_page->ShowPage(TRUE);
    EXPECT_EQ(head.calls.back(), "mode 7");

    // The check runs every second while shown: it follows the run state.
    Set("runstate", u"1");
    m_page->GetCtrl(kState)->SetWindowText(u"x");
    m_kit.Advance(1000);
    EXPECT_EQ(m_kit.Text(kState), u"");
    m_page->ShowPage(FALSE);
    m_page->GetCtrl(kState)->SetWindowText(u"x");
    m_kit.Advance(3000);
    EXPECT_EQ(m_kit.Text(kState), u"x") << "hidden: no check";
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

TEST_F(RouteGuideTest, WithoutThePageNoticeOrProcessorInitPageStillWorks) {
    Processor().Withhold(IID_IKVTPageNotify);
    ASSERT_NE(Load(), nullptr);
    for (const std::u16string& r : Processor().Requests()) EXPECT_NE(r, u"NotifyPageEvent 1002");

    // A page object the host never handed its IProcessor.
    CKVTPagePlugin plugin(u"RouteGuideView.dll");
    ASSERT_TRUE(m_kit.Host().ClosePage(12));
    CKVTPage* page = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), KVT_PAGE_CREATED);
    page->SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
    EXPECT_TRUE(page->InitPage());
    page->DefWindowProcW(WM_COMMAND, kStart, 0);
    EXPECT_TRUE(page->ClosePage());
    EXPECT_EQ(RunCalls(), 0);
}

// The run thread's end: 10 (it ran already) sends no page state, any other
// result SetPageState(12, 1). Each press after the thread ended starts a new one.
TEST_F(RouteGuideTest, TheRunThreadSendsThePageStateUnlessTheProgramRanAlready) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        int result;
        int states;
    } cases[] = {{10, 0}, {0, 1}, {3, 2}};
    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Processor().HoldNaviSoft();
        Press();
        AwaitBlocked();
        Processor().ReleaseNaviSoft(c.result);
        EXPECT_EQ(PageStatesAfterTheRun(), c.states);
        EXPECT_EQ(RunCalls(), ++runs);
    }
}

// A second press while the thread blocks starts none but asks for the run
// state afresh and arms the wait timer.
TEST_F(RouteGuideTest, ASecondPressWhileTheProgramRunsRenewsTheRunStateOnly) {
    Processor().Withhold(IID_IKVTRunState);
    ASSERT_NE(Load(), nullptr);
    Processor().HoldNaviSoft();
    Press();
    AwaitBlocked();
    m_kit.Advance(8500);
    EXPECT_EQ(m_kit.Text(kState), u"") << "without a run state the wait ends at the 17th tick";

    Processor().Withhold(IID_IKVTRunState, false);
    Set("runstate", u"1");
    m_page->GetCtrl(kState)->SetWindowText(u"x");
    Press();
    m_kit.Advance(500);
    EXPECT_EQ(m_kit.Text(kState), u"") << "the renewed run state ends the wait at its first tick";
    Processor().ReleaseNaviSoft(0);
    EXPECT_EQ(PageStatesAfterTheRun(), 1);
    EXPECT_EQ(RunCalls(), 1);
}

TEST_F(RouteGuideTest, TheWaitTextClearsAtThe17thTickOrWhenTheProgramRuns) {
    ASSERT_NE(Load(), nullptr);  // not running: InitLanguage arms the wait
    EXPECT_EQ(m_kit.Text(kState), kWaiting);
    m_kit.Advance(8000);
    EXPECT_EQ(m_kit.Text(kState), kWaiting) << "16 ticks";
    m_kit.Advance(500);
    EXPECT_EQ(m_kit.Text(kState), u"");
    m_kit.Advance(2000);
    EXPECT_EQ(m_kit.Text(kState), u"") << "the check no longer shows it";

    m_page->InitLanguage();
    EXPECT_EQ(m_kit.Text(kState), kWaiting);
    m_kit.Advance(400);
    Set("runstate", u"1");
    m_kit.Advance(100);
    EXPECT_EQ(m_kit.Text(kState), u"");
}

// A navigation path whose file is missing: text 9, and key 70 while a card
// is in; without a card the binding stays as it was.
TEST_F(RouteGuideTest, AMissingProgramFileShowsText9AndBindsKey70WithACard) {
    Set("navipath", kNavi);
    ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(m_kit.Text(kState), kMissing);
    EXPECT_EQ(KeysOfAPress(), (std::vector<ParserCall>{{"OnKeyDown", {70}}, {"OnKeyUp", {70}}}));
    Press();
    EXPECT_EQ(PlatWaitForThreads(5000), 0);
    EXPECT_EQ(RunCalls(), 0) << "a missing program is not run";

    ASSERT_TRUE(RemoveDirectoryW(u"\\StorageCard"));
    m_page->InitLanguage();
    m_kit.Advance(1000);
    EXPECT_EQ(m_kit.Text(kState), kMissing);
    EXPECT_EQ(KeysOfAPress().size(), 2u) << "the binding stays";

    // The file appears: key 0 again, and the button runs it.
    CKVTPageKit::WriteUnitFile(kNavi, "navi");
    Set("runstate", u"1");
    m_kit.Advance(1000);
    EXPECT_EQ(m_kit.Text(kState), u"");
    EXPECT_TRUE(KeysOfAPress().empty());
    Press();
    EXPECT_EQ(PageStatesAfterTheRun(), 1);
}

TEST_F(RouteGuideTest, APathSetToAMissingFileWithoutACardLeavesTheBindingInInitLanguage) {
    Set("navipath", kNavi);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(m_kit.Text(kState), kMissing);
    EXPECT_TRUE(KeysOfAPress().empty());
    m_page->SetPageCtrlKeyID(kStart, 33, true);
    m_page->InitLanguage();
    EXPECT_EQ(KeysOfAPress().size(), 2u);
}

// The page goes while RunNaviSoft blocks; the thread, released later, ends on
// its own state and sends nothing for the page.
TEST_F(RouteGuideTest, DeletingThePageWhileTheProgramRunsIsClean) {
    ASSERT_NE(Load(), nullptr);
    Processor().HoldNaviSoft();
    Press();
    AwaitBlocked();
    ASSERT_TRUE(m_kit.Host().ClosePage(12));
    EXPECT_EQ(m_kit.Host().Page(12), nullptr);
    Processor().ReleaseNaviSoft(0);
    EXPECT_EQ(PageStatesAfterTheRun(), 0);
    m_kit.Advance(2000);  // no timer of the page is left
}

// A layout file, when one is there, gives the controls.
TEST_F(RouteGuideTest, ALayoutFileGivesTheControlsWhenThere) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"RouteGuideView.xml", R"(<Layout>
  <Ctrl id="61454" class="KVTButton" rect="10,20,180,180" images="1,0"/>
  <Ctrl id="61456" class="KVTLable" rect="0,400,800,60"/>
</Layout>)"));
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(BoxOf(m_page->GetCtrl(kStart)), (Box{10, 20, 180, 180}));
    EXPECT_EQ(BoxOf(m_page->GetCtrl(kState)), (Box{0, 400, 800, 60}));
    EXPECT_EQ(m_kit.Text(kState), kWaiting);
}

TEST_F(RouteGuideTest, TheScreenShowsTheButtonAndTheStatusText) {
    ASSERT_NE(Load(), nullptr);
    m_kit.Host().Pump();
    CKVTScreen shot(m_kit.Host());
    ASSERT_TRUE(shot.Read());
    EXPECT_TRUE(shot.Near(310 + 20, 168 + 90, RGB(0x18, 0x40, 0x2C))) << "the button's plate";
    EXPECT_TRUE(shot.Near(310 + 115, 168 + 26, RGB(0xD0, 0x40, 0x30))) << "its pin";
    EXPECT_TRUE(shot.OtherThan(0, 345, 800, 60, shot.At(5, 350))) << "the status text";
}

}  // namespace
