// The driving-recorder launcher in the host: its controls and title, the
// status line by the program's state, the start button, the page object's
// life and its screen.
#include "KVTPagePlugin.h"
#include "LauncherPageTest.h"

namespace {

const UINT kStart = 61467, kState = 61466;
const std::u16string kProgram = u"\\StorageCard\\XCWY\\S3App.exe";

// The tests that use the kit have a host with a processor that records program starts; two others
// drive the plugin directly to control when the page is created and what it is given.
class DashRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"DashRecorderView.KSkin"}));
    }
    CKVTPage* Load() { return m_kit.Load(u"DashRecorderView.dll"); }
    std::vector<std::u16string> Starts() { return ProgramStarts(m_kit); }

    CKVTPageKit m_kit;
};

TEST_F(DashRecorderTest, AButtonAndAStatusLineInCodeAndTheTitle) {
    CKVTPage* page = Load();
    ASSERT_NE(page, nullptr);
    // The button is centred across the 800 pixel screen: (800 - 180) / 2 = 310.
    EXPECT_EQ(BoxOf(page->GetCtrl(kStart)), (Box{310, 108, 180, 180}));
    EXPECT_EQ(BoxOf(page->GetCtrl(kState)), (Box{0, 285, 800, 60}));
    CHeadRecorder head;
    // The recorder is attached after loading, so InitLanguage is run again to make the title call
    // reach it. It is a local that goes before the kit does, hence the null pointer at the end.
    page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    page->InitLanguage();
    EXPECT_EQ(head.calls, std::vector<std::string>{"text 'Dash Cam'"});
    page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// The status line as of InitLanguage: missing program, not running, running.
TEST_F(DashRecorderTest, TheStatusLineTellsWhetherTheProgramIsMissingStoppedOrRunning) {
    CKVTPage* page = Load();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_kit.Text(kState), u"Please insert the recorder card.");
    // Creating the file changes nothing on screen by itself; the following InitLanguage looks
    // again.
    CKVTPageKit::WriteUnitFile(kProgram, "program");
    page->InitLanguage();
    EXPECT_EQ(m_kit.Text(kState), u"The program is not running yet.");
    ASSERT_NE(PlatOpenProgramWindow(u"S3Main", nullptr, kProgram.c_str()), nullptr);
    page->InitLanguage();
    EXPECT_EQ(m_kit.Text(kState), u"");
}

// The file is looked up at each press, so the same button that did nothing starts the program once
// the file is there, without reloading the page.
TEST_F(DashRecorderTest, TheButtonStartsTheProgramWheneverItsFileExists) {
    ASSERT_NE(Load(), nullptr);
    m_kit.Send(WM_COMMAND, kStart, 0);
    EXPECT_TRUE(Starts().empty()) << "no program file";
    CKVTPageKit::WriteUnitFile(kProgram, "program");
    m_kit.Send(WM_COMMAND, kStart, 0);
    EXPECT_EQ(Starts(), std::vector<std::u16string>{kProgram});
    // Running already: started again, the page does not look.
    m_kit.Host().Processor().SetProgramWindow(kProgram, u"S3Main");
    m_kit.Send(WM_COMMAND, kStart, 0);
    // Makes sure the window really exists before the third start, otherwise the last press would
    // not test a running program.
    ASSERT_NE(FindWindowW(nullptr, u"S3Main"), nullptr);
    m_kit.Send(WM_COMMAND, kStart, 0);
    EXPECT_EQ(Starts().size(), 3u);
    EXPECT_EQ(m_kit.Text(kState), u"Please insert the recorder card.")
        << "the status line shows the state of the last InitLanguage";
}

// A page object made before the host hands in its IProcessor starts nothing.
TEST_F(DashRecorderTest, NothingStartsBeforeTheHostHandsInItsProcessor) {
    CKVTPagePlugin plugin(u"DashRecorderView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage* page = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), KVT_PAGE_CREATED);
    CKVTPageKit::WriteUnitFile(kProgram, "program");
    // The message goes directly to the page, as this page was created through the plugin and not
    // by the host. The file exists already, so the missing processor alone holds back the start.
    page->DefWindowProcW(WM_COMMAND, kStart, 0);
    EXPECT_TRUE(Starts().empty());
    page->AddInterfacePointer(&m_kit.Host().Processor(), KVT_IFACE_PROCESSOR);
    page->DefWindowProcW(WM_COMMAND, kStart, 0);
    EXPECT_EQ(Starts(), std::vector<std::u16string>{kProgram});
    EXPECT_TRUE(page->ClosePage());
}

// While the page lives, a second create hands back the same object and only moves its sub page,
// here from 3 to 4. After ClosePage the old pointers are stale, and the next create reports a new
// page.
TEST_F(DashRecorderTest, ClosingDeletesThePageAndTheNextCreateMakesANewOne) {
    CKVTPagePlugin plugin(u"DashRecorderView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 25);
    CKVTPage* page = nullptr;
    CKVTPage* again = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 3), KVT_PAGE_CREATED);
    EXPECT_EQ(plugin.CreatePage(&again, 4), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, page);
    EXPECT_EQ(page->m_uSubPageID, 4u);
    EXPECT_TRUE(page->ClosePage());
    EXPECT_EQ(plugin.CreatePage(&again, 1), KVT_PAGE_CREATED);
    // The second object is closed too, since no host owns it.
    EXPECT_TRUE(again->ClosePage());
}

// The screen: the button's image and the status line's text.
TEST_F(DashRecorderTest, TheScreenShowsTheButtonAndTheStatusText) {
    ASSERT_NE(Load(), nullptr);
    // Lets the host handle its waiting messages before the screen is read.
    m_kit.Host().Pump();
    CKVTScreen shot(m_kit.Host());
    ASSERT_TRUE(shot.Read());
    // Points are given as the control's corner plus an offset: 310 + 20 and 108 + 90 lie inside
    // the 180 pixel button.
    EXPECT_TRUE(shot.Near(310 + 20, 108 + 90, RGB(0x16, 0x30, 0x4E))) << "the button's plate";
    EXPECT_TRUE(shot.Near(310 + 90, 108 + 95, RGB(0x4A, 0x90, 0xD0))) << "its lens";
    // A point near the left edge of the label's box serves as the background; a different colour
    // elsewhere in the box counts as text.
    COLORREF background = shot.At(5, 290);
    EXPECT_TRUE(shot.OtherThan(0, 285, 800, 60, background)) << "the status text";
}

}  // namespace
