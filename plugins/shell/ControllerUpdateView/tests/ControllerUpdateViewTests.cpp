// The microcontroller update page in the host with the core controls and the
// update parser's double: binding before any control, the controls made in
// code, the target layout, confirming a target, the status, progress, step,
// error and finish reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTControllerUpdateDouble.h"
#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTPageKit.h"

namespace {

const UINT kProgress = 61457, kProgressLabel = 61458, kTip = 61459, kStart = 61460, kBack = 61461, kTarget = 61462,
           kRetry = 61471;

// Each test loads the page through the kit, feeds it parser reports with Info and reads back the
// tip text, the visible controls and the calls the parser double recorded. The page belongs to the
// fixture while it lives, but ClosePage may delete it earlier.
class ControllerUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"McuUpdate.lng", u"ControllerUpdateView.KSkin"}));
    }
    void TearDown() override {
        // A test that closed the page leaves m_page dangling, so the pointer is checked against
        // the live pages before the delete; without the check the page would be deleted twice.
        if (m_page && kvtframe::IsLivePage(m_page)) delete m_page;
    }
    CKVTPage* Load(bool parser = true) {
        // The double has to be in place before the page loads, because InitPage binds the parser
        // before it makes controls. Load(false) gives the page without a parser.
        if (parser) m_kit.AddParser<CKVTControllerUpdateDouble>();
        m_page = m_kit.Load(u"ControllerUpdateView.dll");
        return m_page;
    }
    CKVTControllerUpdateDouble* Parser() { return m_kit.Parser<CKVTControllerUpdateDouble>(); }
    // Hands a parser report straight to the page: the report code goes in wParam, its value in
    // lParam. A 255 passed as code (finish) is therefore not the 255 passed as a value of code 16
    // (status).
    void Info(UINT code, LPARAM value) { m_page->WindowProc(WM_KVTMCUUPDATEINFO, code, value); }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    // Ids of the shown target buttons in ascending order, so index k is the k-th button from the
    // left in the layout test.
    std::vector<UINT> VisibleTargets() {
        std::vector<UINT> shown;
        for (UINT id = kTarget; id < kTarget + 6; ++id)
            if (Visible(Ctrl(id))) shown.push_back(id);
        return shown;
    }
    std::u16string Tip() { return m_kit.Text(kTip); }
    std::u16string Lng(int n) { return m_page->GetLanguageFileText(nullptr, n); }
    // Keeps only the first argument of the RequestInfo calls, in the order made; other parser
    // calls are left out.
    std::vector<long long> Requests() {
        std::vector<long long> codes;
        for (const ParserCall& c : Parser()->Calls())
            if (c.name == "RequestInfo") codes.push_back(c.args[0]);
        return codes;
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* m_page = nullptr;
};

// The page object still loads, but InitPage fails before any control exists, and a key message
// returns 1 where a page with its parser returns 0.
TEST_F(ControllerUpdateTest, WithoutTheParserNoControl) {
    ASSERT_NE(Load(false), nullptr);
    EXPECT_FALSE(m_page->InitPage());
    EXPECT_EQ(Ctrl(kTip), nullptr);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kStart, BTNSTATE_PRESSED), 1);
}

TEST_F(ControllerUpdateTest, MadeInCodeAndAsksForStatusThenTargets) {
    ASSERT_NE(Load(), nullptr);
    // The order matters here: the status (16) is requested before the target mask (254).
    EXPECT_EQ(Requests(), (std::vector<long long>{16, 254}));
    EXPECT_EQ(Tip(), Lng(0));
    EXPECT_EQ(Lng(0), u"Choose the controller to update.");
    EXPECT_EQ(m_kit.Text(kTarget + 1), u"McuUpdateB");
    for (UINT id : {kStart, kBack, kRetry, kProgress, kProgressLabel}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_FALSE(Enabled(Ctrl(kProgress)));
}

// The expected positions share the 800 pixel width evenly: the gap is (800 - 124n) / (n + 1) for n
// buttons. Six give 56 / 7 = 8 and a step of 132; two give 552 / 3 = 184, so the second starts at
// 184 + 124 + 184 = 492; one gives 676 / 2 = 338.
TEST_F(ControllerUpdateTest, TargetMasksPlaceTheButtons) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        LPARAM mask;
        std::vector<int> xs;
    };
    const Case cases[] = {{0x3F, {8, 140, 272, 404, 536, 668}}, {0x01, {338}}, {0x22, {184, 492}}};
    for (const Case& c : cases) {
        // The masks are sent to one page in turn, so each must also hide the buttons the previous
        // one had shown.
        Info(254, c.mask);
        std::vector<UINT> shown = VisibleTargets();
        ASSERT_EQ(shown.size(), c.xs.size()) << c.mask;
        for (size_t k = 0; k < shown.size(); ++k) {
            Box box = BoxOf(Ctrl(shown[k]));
            EXPECT_EQ(box.x, c.xs[k]) << c.mask;
            EXPECT_EQ(box.y, 257);
            EXPECT_EQ(box.w, 124);
        }
        EXPECT_EQ(Tip(), Lng(8) + u" MCU!");
    }
    // An empty mask leaves no button and switches the tip from text 8 to text 7.
    Info(254, 0);
    EXPECT_TRUE(VisibleTargets().empty());
    EXPECT_EQ(Tip(), Lng(7) + u" MCU!");
}

// Choosing a target sends nothing to the parser by itself; it gives the start button that target's
// key, which goes out on press and release. The last target (index 5) gives key 9, the first
// (index 0) key 4.
TEST_F(ControllerUpdateTest, ConfirmingATargetBindsItsKeyToStart) {
    ASSERT_NE(Load(), nullptr);
    Info(254, 0x3F);
    EXPECT_EQ(m_kit.Send(WM_COMMAND, kTarget + 5, 0), 1);
    EXPECT_TRUE(VisibleTargets().empty());
    EXPECT_TRUE(Visible(Ctrl(kStart)));
    EXPECT_TRUE(Visible(Ctrl(kBack)));
    EXPECT_EQ(Tip(), Lng(29));
    // Drops the calls made while loading and choosing, so that exactly the key down and the key up
    // remain to be counted.
    Parser()->ClearCalls();
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kStart, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kStart, BTNSTATE_RELEASED), 0);
    std::vector<ParserCall> calls = Parser()->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], ParserCall("OnKeyDown", {9}));
    EXPECT_EQ(calls[1], ParserCall("OnKeyUp", {9}));
    m_kit.Send(WM_COMMAND, kTarget, 0);  // hidden now, but a command still binds
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kStart), 4u);
    // Back restores all six targets of the last mask without a new report from the parser.
    m_kit.Send(WM_COMMAND, kBack, 0);
    EXPECT_EQ(VisibleTargets().size(), 6u);
    EXPECT_FALSE(Visible(Ctrl(kStart)));
    EXPECT_FALSE(Visible(Ctrl(kBack)));
}

// The reports run on one page, so each expectation depends on the status before it: the same mask
// report that places buttons when idle is without visible effect under status 2.
TEST_F(ControllerUpdateTest, StatusReports) {
    ASSERT_NE(Load(), nullptr);
    Info(254, 0x3F);
    Info(16, 2);
    EXPECT_EQ(Tip(), Lng(5));
    EXPECT_TRUE(VisibleTargets().empty());
    EXPECT_TRUE(Visible(Ctrl(kProgress)));
    // A mask while updating changes nothing visible.
    Info(254, 0x01);
    EXPECT_TRUE(VisibleTargets().empty());
    EXPECT_EQ(Tip(), Lng(5));
    Info(16, 3);
    EXPECT_EQ(Tip(), Lng(6));
    EXPECT_TRUE(Visible(Ctrl(kProgressLabel)));
    // 255 is kept as -1: a later mask names the controller.
    Info(16, 255);
    EXPECT_EQ(Tip(), Lng(7) + u" MCU!");
    EXPECT_FALSE(Visible(Ctrl(kProgress)));
    Info(254, 0);
    EXPECT_EQ(Tip(), Lng(7) + u" MCU!");
    // Status 6 names a particular controller in the tip, while the unlisted value 77 falls back to
    // text 8 with the general name.
    Info(16, 6);
    EXPECT_EQ(Tip(), Lng(7) + u" McuUpdateB!");
    Info(16, 77);
    EXPECT_EQ(Tip(), Lng(8) + u" MCU!");
}

// While an update runs (status 2) the head has no home key and closing
// only hides the page, which keeps its update; shown again the head stays
// without it; once the update is done the home key is back and closing
// deletes the page.
TEST_F(ControllerUpdateTest, WhileAnUpdateRunsThePageIsNotLeft) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    Info(16, 2);
    // Mode 3 is the head without the home key, mode 7 the head with it.
    EXPECT_EQ(head.modes, std::vector<int>{3});
    EXPECT_FALSE(m_page->ClosePage());
    ASSERT_TRUE(kvtframe::IsLivePage(m_page)) << "closed mid-update, the page only hides";
    EXPECT_FALSE(m_page->m_bShowPage);
    EXPECT_EQ(Tip(), Lng(5)) << "its update kept";
    m_page->ShowPage(TRUE);
    m_page->InitLanguage();
    EXPECT_EQ(head.modes.back(), 3);
    EXPECT_EQ(Tip(), Lng(5)) << "shown again, still updating";
    // Each of these values ends the running state, the stored -1 of 255 included, so the last mode
    // recorded must be 7.
    for (LPARAM status : {3, 255, 0}) {
        Info(16, status);
        EXPECT_EQ(head.modes.back(), 7) << status;
    }
    // The recorder is a local of this test, so the page gives up its pointer before closing.
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
    m_page->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(m_page)) << "the update done, closing deletes the page";
}

// Step reports count only under their own status: code 226 is ignored under status 9 and accepted
// under status 10. Status 9 itself makes the page ask for 224 and 225.
TEST_F(ControllerUpdateTest, StepsAndRetry) {
    ASSERT_NE(Load(), nullptr);
    Parser()->ClearCalls();
    Info(16, 9);
    EXPECT_EQ(Requests(), (std::vector<long long>{224, 225}));
    Info(224, 3);
    EXPECT_EQ(Tip(), Lng(18));
    Info(226, 6);  // not this step's
    EXPECT_EQ(Tip(), Lng(18));
    Info(16, 10);
    Info(226, 6);
    EXPECT_EQ(Tip(), Lng(28));
    EXPECT_TRUE(Visible(Ctrl(kRetry)));
    Parser()->ClearCalls();
    // The retry button has its own key, 10, apart from the keys 4 and 9 seen on the start button.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kRetry, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Parser()->Calls(), (std::vector<ParserCall>{ParserCall("OnKeyDown", {10})}));
    // A progress report replaces the retry offer: the button goes and the bar comes.
    Info(227, 40);
    EXPECT_EQ(Tip(), Lng(23));
    EXPECT_FALSE(Visible(Ctrl(kRetry)));
    EXPECT_TRUE(Visible(Ctrl(kProgress)));
}

TEST_F(ControllerUpdateTest, ErrorsAndFinish) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        LPARAM errors;
        std::u16string tip;
    };
    // The high byte picks the name and the low byte the text: 0x20F is controller 2 (B) with 0x0F,
    // giving text 13. 0x107 and 0x003 give texts without a name, and 9 in 0x908 matches no
    // controller, so the general "MCU" stands in.
    const Case cases[] = {{0x20F, u"McuUpdateB " + Lng(13)}, {0x107, Lng(12)}, {0x003, Lng(11)},
                          {0x108, u"McuUpdataA " + Lng(13)}, {0x908, u"MCU " + Lng(13)}};
    for (const Case& c : cases) {
        Info(18, c.errors);
        EXPECT_EQ(Tip(), c.tip) << c.errors;
    }
    // Code 8 sets the controller that the finish report then names: 4 gives D, and 0 gives the
    // general name.
    Info(8, 4);
    Info(255, 100);
    EXPECT_EQ(Tip(), u"McuUpdateD " + Lng(9));
    EXPECT_TRUE(Visible(Ctrl(kProgress)));
    Info(8, 0);
    Info(255, 100);
    EXPECT_EQ(Tip(), u"MCU " + Lng(9));
}

TEST_F(ControllerUpdateTest, ASecondInitPageUnregistersTheOldParser) {
    ASSERT_NE(Load(), nullptr);
    CKVTControllerUpdateDouble* first = Parser();
    // The extra reference keeps the first double alive, so its calls can still be read after the
    // page has let go of it; the Release below balances it.
    first->AddRef();
    ASSERT_TRUE(m_page->InitPage());
    EXPECT_EQ(first->Calls().back().name, "UnregisterCallBack");
    first->Release();
}

}  // namespace

namespace {

// A layout file "McuUpdate.xml" gives the page instead of the code.
TEST_F(ControllerUpdateTest, ALayoutFileTakesThePlaceOfTheCode) {
    // The file must exist before Load, since the controls are made while the page loads. It lists
    // only the label and the first target, so the missing second target and progress bar show that
    // the code's controls are not added to it.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"McuUpdate.xml",
                                       "<Layout skin=\"ControllerUpdateView.KSkin\" language=\"McuUpdate.lng\">\n"
                                       "  <Ctrl id=\"61459\" class=\"KVTLable\" rect=\"0,100,800,90\"/>\n"
                                       "  <Ctrl id=\"61462\" class=\"KVTButton\" rect=\"0,0,124,68\" images=\"3,2\"/>\n"
                                       "</Layout>\n"));
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Tip(), Lng(0));
    EXPECT_NE(Ctrl(kTarget), nullptr);
    EXPECT_EQ(Ctrl(kTarget + 1), nullptr);
    EXPECT_EQ(Ctrl(kProgress), nullptr);
    Info(16, 3);  // no progress bar: skipped
    EXPECT_EQ(Tip(), Lng(6));
}

}  // namespace
