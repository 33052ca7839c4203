// The sub pages of a container: made in the host's order, parser messages
// forwarded to the shown one, closed in order; and a message from another
// thread while the container closes reaches no deleted page.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KVTPageKit.h"
#include "KVTParserLink.h"
#include "KVTSinglePage.h"
#include "KVTSubPages.h"
#include "plat/Testing.h"

namespace {

const UINT kMsg = WM_KVTDVDINFO;
const UINT kAlive = 0xA11CE;

std::vector<std::string> g_life;

// A sub page that notes its life and counts the messages it handles.
class CSubPage : public CKVTPage {
public:
    explicit CSubPage(UINT id) {
        m_uSubPageID = id;
        Note("made");
    }
    ~CSubPage() override {
        Note("deleted");
        m_uAlive = 0;
    }
    BOOL AddInterfacePointer(void* p, int id) override {
        Note("AddInterfacePointer " + std::to_string(id) + (p ? "" : " null"));
        return CKVTPage::AddInterfacePointer(p, id);
    }
    BOOL InitPage() override {
        Note("InitPage");
        return CKVTPage::InitPage();
    }
    BOOL ShowPage(BOOL show) override {
        Note("ShowPage " + std::to_string(show));
        return CKVTPage::ShowPage(show);
    }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        EXPECT_EQ(m_uAlive, kAlive);
        ++handled;
        return 0;
    }
    std::atomic<int> handled{0};

private:
    void Note(const std::string& what) { g_life.push_back(std::to_string(m_uSubPageID) + " " + what); }
    UINT m_uAlive = kAlive;
};

CKVTPage* MakeSubPage(UINT id) { return id ? new CSubPage(id) : nullptr; }

class SubPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_life.clear();
        m_container.SetCallBackFunAndHWnd(nullptr, &m_container, m_kit.Host().Window());
        m_container.AddInterfacePointer(static_cast<IKVTCommNew*>(&m_kit.Host().Comm()), 2);
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll"}};
    CKVTPage m_container;
};

TEST_F(SubPagesTest, ASubPageIsMadeInTheHostsOrderAndReplacesTheShownOne) {
    CKVTSubPages subPages;
    int processor = 0;
    subPages.KeepInterface(&processor, 255);
    PlatClearInvalidateLog();
    ASSERT_TRUE(subPages.Show(m_container, 2, MakeSubPage));
    CKVTPage* pFirst = subPages.Shown();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_hWndParent, m_kit.Host().Window());
    EXPECT_EQ(pFirst->m_lpVoid, &m_container);
    EXPECT_EQ(pFirst->m_pIKVTCommNew, m_container.m_pIKVTCommNew);
    std::vector<PlatInvalidateRecord> redrawn = PlatInvalidateLog();
    ASSERT_FALSE(redrawn.empty());
    EXPECT_EQ(redrawn.back().hwnd, m_kit.Host().Window());
    EXPECT_EQ(redrawn.back().rc.right, KVT_PAGE_WIDTH);
    EXPECT_EQ(redrawn.back().rc.bottom, KVT_PAGE_HEIGHT);

    // The same id again makes a fresh page; no sub page for id 0.
    ASSERT_TRUE(subPages.Show(m_container, 2, MakeSubPage));
    EXPECT_NE(subPages.Shown(), nullptr);
    EXPECT_FALSE(subPages.Show(m_container, 0, MakeSubPage));
    EXPECT_EQ(subPages.Shown(), nullptr);
    EXPECT_EQ(subPages.Forward(kMsg, 1, 0), 1);

    std::vector<std::string> made = {"2 made",          "2 AddInterfacePointer 0 null", "2 AddInterfacePointer 1 null",
                                     "2 AddInterfacePointer 2", "2 AddInterfacePointer 255",   "2 InitPage",
                                     "2 ShowPage 1"};
    std::vector<std::string> expected = made;
    expected.insert(expected.end(), {"2 ShowPage 0", "2 deleted"});
    expected.insert(expected.end(), made.begin(), made.end());
    expected.insert(expected.end(), {"2 ShowPage 0", "2 deleted"});
    EXPECT_EQ(g_life, expected);
}

// A container that lays a sub page out per mode does so between the sub
// page's InitPage and its ShowPage(1); a page shown again is not prepared.
TEST_F(SubPagesTest, APreparedSubPageIsPreparedAfterInitPageBeforeItIsShown) {
    CKVTSubPages subPages(CKVTSubPages::kKeep);
    auto prepare = [](CKVTPage& page) { g_life.push_back(std::to_string(page.m_uSubPageID) + " prepared"); };
    ASSERT_TRUE(subPages.Show(m_container, 4, MakeSubPage, prepare));
    ASSERT_TRUE(subPages.Show(m_container, 6, MakeSubPage, prepare));
    ASSERT_TRUE(subPages.Show(m_container, 4, MakeSubPage, prepare));
    std::vector<std::string> prepared;
    for (const std::string& step : g_life)
        if (step.find("InitPage") != std::string::npos || step.find("prepared") != std::string::npos ||
            step.find("ShowPage 1") != std::string::npos)
            prepared.push_back(step);
    EXPECT_EQ(prepared, (std::vector<std::string>{"4 InitPage", "4 prepared", "4 ShowPage 1", "6 InitPage",
                                                  "6 prepared", "6 ShowPage 1", "4 ShowPage 1"}));
}

// A container that hands its sub pages ids 0 and 1 only; a kept sub page
// shown again gets its own step after its ShowPage(1), a new one none.
TEST_F(SubPagesTest, ManagerAndHeadOnlyAndTheStepOfAPageShownAgain) {
    CKVTSubPages subPages(CKVTSubPages::kKeep, CKVTSubPages::kManagerAndHead);
    subPages.KeepInterface(&m_container, 4);
    auto reshown = [](CKVTPage& page) { g_life.push_back(std::to_string(page.m_uSubPageID) + " shown again"); };
    ASSERT_TRUE(subPages.Show(m_container, 7, MakeSubPage, nullptr, reshown));
    EXPECT_EQ(subPages.Shown()->m_pIKVTCommNew, nullptr);
    ASSERT_TRUE(subPages.Show(m_container, 8, MakeSubPage, nullptr, reshown));
    g_life.erase(g_life.begin(), g_life.begin() + 5);  // 7 made to 7 ShowPage 1, seen below for 8
    ASSERT_TRUE(subPages.Show(m_container, 7, MakeSubPage, nullptr, reshown));
    EXPECT_EQ(g_life, (std::vector<std::string>{"7 ShowPage 0", "8 made", "8 AddInterfacePointer 0 null",
                                                "8 AddInterfacePointer 1 null", "8 InitPage", "8 ShowPage 1",
                                                "8 ShowPage 0", "7 ShowPage 1", "7 shown again"}));
}

TEST_F(SubPagesTest, KeptSubPagesAreShownAgainAndClosedInTheOrderMade) {
    CKVTSubPages subPages(CKVTSubPages::kKeep);
    ASSERT_TRUE(subPages.Show(m_container, 5, MakeSubPage));
    auto* pFive = static_cast<CSubPage*>(subPages.Shown());
    ASSERT_TRUE(subPages.Show(m_container, 3, MakeSubPage));
    auto* pThree = static_cast<CSubPage*>(subPages.Shown());
    ASSERT_TRUE(subPages.Show(m_container, 5, MakeSubPage));
    EXPECT_EQ(subPages.Shown(), pFive);

    EXPECT_EQ(subPages.Forward(kMsg, 1, 0), 0);
    EXPECT_EQ(pFive->handled, 1);
    EXPECT_EQ(pThree->handled, 0);

    g_life.clear();
    subPages.Close();
    EXPECT_TRUE(subPages.IsClosing());
    EXPECT_EQ(g_life, (std::vector<std::string>{"5 deleted", "3 deleted"}));
    EXPECT_EQ(subPages.Shown(), nullptr);
    EXPECT_EQ(subPages.Forward(kMsg, 1, 0), 1);

    // A new container forwards again.
    subPages.Reopen();
    ASSERT_TRUE(subPages.Show(m_container, 3, MakeSubPage));
    EXPECT_EQ(subPages.Forward(kMsg, 1, 0), 0);
}

// Messages forwarded from another thread while the user-interface thread
// replaces sub pages and closes: each reaches a live page or none, and after
// the close none at all (the sanitizers see any touch of a deleted page).
TEST_F(SubPagesTest, AMessageFromAnotherThreadWhileClosingReachesNoDeletedPage) {
    for (int round = 0; round < 20; ++round) {
        CKVTSubPages subPages;
        std::atomic<bool> closed{false}, stop{false};
        std::atomic<int> tries{0}, forwarded{0}, afterClose{0};
        std::thread parser([&] {
            while (!stop) {
                bool wasClosed = closed;
                if (subPages.Forward(kMsg, 1, 0) == 0) {
                    ++forwarded;
                    if (wasClosed) ++afterClose;
                }
                ++tries;
            }
        });
        for (UINT id = 1; id <= 6; ++id) subPages.Show(m_container, id, MakeSubPage);
        while (forwarded == 0) std::this_thread::yield();
        subPages.Close();
        closed = true;
        int triesAtClose = tries;
        while (tries < triesAtClose + 100) std::this_thread::yield();
        stop = true;
        parser.join();
        EXPECT_EQ(afterClose, 0);
    }
}


// {7E57AA11-0000-4000-8000-0000000000C3}
PLAT_GUID(CLSID_DiscParser, 0x7E57AA11, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC3);

// A container as a plug-in writes it with the kit: one container page object
// bound to its parser, whose messages go to the shown sub page; ClosePage
// closes the sub pages and deletes the container.
class CContainer;
CKVTContainerPage<CContainer> g_container;

class CContainer : public CKVTPage {
public:
    BOOL InitPage() override {
        BOOL bResult = CKVTPage::InitPage();
        m_parser.Bind(this, u"KVTParserDouble.dll", CLSID_DiscParser, IID_IKVTEventSource);
        return bResult;
    }
    BOOL SwitchSubPage(UINT uSubPageID) override { return g_container.SubPages().Show(*this, uSubPageID, MakeSubPage); }
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        return g_container.SubPages().Forward(uMsg, wParam, lParam);
    }
    BOOL ClosePage() override {
        return g_container.CloseAndDelete();
    }

private:
    CKVTParserLink<IKVTEventSource> m_parser;
};

// The parser reports from its own thread while the container closes on the
// user-interface thread: reports before the close reach the sub page, none
// after it reaches a deleted page.
TEST_F(SubPagesTest, AContainerClosingWhileItsParserReportsFromAnotherThread) {
    ASSERT_TRUE(m_kit.AddParser(CLSID_DiscParser));
    for (int round = 0; round < 5; ++round) {
        CKVTPage* pContainer = nullptr;
        ASSERT_EQ(g_container.CreatePage(&pContainer, 1), KVT_PAGE_CREATED);
        pContainer->SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
        pContainer->AddInterfacePointer(static_cast<IKVTCommNew*>(&m_kit.Host().Comm()), 2);
        pContainer->InitPage();
        ASSERT_TRUE(pContainer->SwitchSubPage(4));
        auto* pSubPage = static_cast<CSubPage*>(g_container.SubPages().Shown());
        CKVTRecordingParser* pParser = m_kit.Parser(CLSID_DiscParser);
        ASSERT_NE(pParser, nullptr);
        pParser->AddRef();  // kept past the container
        auto parser = plat::ComPtr<CKVTRecordingParser>::Adopt(pParser);

        std::atomic<bool> stop{false}, done{false};
        std::atomic<int> sent{0};
        std::thread reporter([&] {
            while (!stop) {
                parser->SendEvent(kMsg, 1, 0);
                ++sent;
            }
            done = true;
        });
        while (pSubPage->handled < 3) PlatPumpMessages();
        EXPECT_TRUE(pContainer->ClosePage());
        EXPECT_EQ(parser->RegisteredCount(), 0);
        int sentAtClose = sent;
        while (sent < sentAtClose + 50) PlatPumpMessages();
        stop = true;
        while (!done) PlatPumpMessages();
        reporter.join();
    }
}

}  // namespace
