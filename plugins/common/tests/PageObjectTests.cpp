// The plug-in's page object in each of its forms: the results of the two
// exports, each closing a page picks, and timers that reach the page only
// while it lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTPageExports.h"
#include "KVTPageKit.h"
#include "KVTSinglePage.h"

namespace {

const UINT kPageId = 4712;

std::vector<std::string> g_life;

// A page base class of a plug-in, whose ClosePage the closings run.
class CBasePage : public CKVTPage {
public:
    BOOL ClosePage() override {
        g_life.push_back("base ClosePage");
        return CKVTPage::ClosePage();
    }
    BOOL ShowPage(BOOL bShow) override {
        g_life.push_back("ShowPage " + std::to_string(bShow));
        return TRUE;
    }
};

class CPage : public CBasePage {
public:
    ~CPage() override { g_life.push_back("deleted"); }
    void OnTimer(UINT_PTR idEvent) { g_life.push_back("timer " + std::to_string(idEvent)); }
};

CKVTSinglePage<CPage, CBasePage> s_page;
KVT_PAGE_EXPORTS(s_page, kPageId)

TEST(PageExports, QueryPageIdWritesTheIdAndCreatePageIsThePageObjects) {
    int nPageID = 0;
    EXPECT_EQ(QueryPageId(&nPageID), 0);
    EXPECT_EQ(nPageID, static_cast<int>(kPageId));
    EXPECT_EQ(QueryPageId(nullptr), 0);

    CKVTPage* pPage = nullptr;
    EXPECT_EQ(CreatePage(&pPage, 2), KVT_PAGE_CREATED);
    EXPECT_EQ(pPage, s_page.Get());
    EXPECT_EQ(CreatePage(&pPage, 3), KVT_PAGE_EXISTING);
    EXPECT_EQ(pPage->m_uSubPageID, 3u);
    s_page.DeleteOnly();
}

// The CreatePage results of each rule, over three calls: the first makes the
// page, the second finds it, the third comes with a set out pointer.
TEST(SinglePage, CreatePageAnswersAsItsRulesSay) {
    struct Case {
        const char* name;
        kvtpage::CreateRules rules;
        UINT uAsked;
        int nFirst, nSecond, nSetOut;
        UINT uStored;      // the sub-page id the page holds
        bool bSetOutKept;  // the third call leaves a set out pointer alone
    } cases[] = {
        {"usual", {}, 2, KVT_PAGE_CREATED, KVT_PAGE_EXISTING, KVT_PAGE_EXISTING, 2, false},
        {"existing is 1", kvtpage::CreateRules().Existing(1), 2, 0, 1, 1, 2, false},
        {"refuses a set out", kvtpage::CreateRules().RefuseSetOut(), 2, 0, 255, 1, 2, true},
        {"existing is 0", kvtpage::CreateRules().RefuseSetOut().Existing(0).NoMemory(0), 2, 0, 0, 1, 2, true},
        {"fixed sub page", kvtpage::CreateRules().FixedSubPage(3), 5, 0, 255, 255, 3, false},
        {"clears the out", kvtpage::CreateRules().ClearOut(), 2, 0, 255, 255, 2, false},
    };
    for (const Case& c : cases) {
        CKVTSinglePage<CPage, CBasePage> single(c.rules);
        CKVTPage* pPage = nullptr;
        EXPECT_EQ(single.CreatePage(&pPage, c.uAsked), c.nFirst) << c.name;
        ASSERT_NE(pPage, nullptr) << c.name;
        EXPECT_EQ(pPage, single.Get()) << c.name;
        EXPECT_EQ(pPage->m_uSubPageID, c.uStored) << c.name;
        CKVTPage* pAgain = nullptr;
        EXPECT_EQ(single.CreatePage(&pAgain, c.uAsked), c.nSecond) << c.name;
        EXPECT_EQ(pAgain, pPage) << c.name;
        CBasePage other;
        CKVTPage* pSet = &other;
        EXPECT_EQ(single.CreatePage(&pSet, c.uAsked), c.nSetOut) << c.name;
        EXPECT_EQ(pSet, c.bSetOutKept ? &other : pPage) << c.name;
        EXPECT_EQ(single.CreatePage(nullptr, c.uAsked), c.nSecond) << c.name;  // no out pointer
        single.DeleteOnly();
    }
}

TEST(SinglePage, ASubPageItDoesNotMakeGivesNoPage) {
    CKVTSinglePage<CPage, CBasePage> single(kvtpage::CreateRules().OnlySubPage(1, u"kit: no sub page but 1\n"));
    CKVTPage* pPage = nullptr;
    EXPECT_EQ(single.CreatePage(&pPage, 2), 0);
    EXPECT_EQ(pPage, nullptr);
    EXPECT_EQ(single.Get(), nullptr);
    EXPECT_TRUE(PlatDebugLogContains(u"kit: no sub page but 1"));
    EXPECT_EQ(single.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    single.DeleteOnly();
}

// Each closing: what runs on the page, its result, whether the object lives
// on, and the next CreatePage's result.
TEST(SinglePage, EachClosingEndsOrKeepsThePageAsNamed) {
    using Closing = BOOL (CKVTSinglePage<CPage, CBasePage>::*)();
    struct Case {
        const char* name;
        Closing close;
        BOOL bResult;
        std::vector<std::string> life;
        int nNext;
    } cases[] = {
        {"close and delete", &CKVTSinglePage<CPage, CBasePage>::CloseAndDelete, TRUE,
         {"base ClosePage", "ShowPage 0", "deleted"},
         KVT_PAGE_CREATED},
        {"delete only", &CKVTSinglePage<CPage, CBasePage>::DeleteOnly, TRUE, {"deleted"}, KVT_PAGE_CREATED},
        {"hide only", &CKVTSinglePage<CPage, CBasePage>::HideOnly, FALSE, {"ShowPage 0"}, KVT_PAGE_EXISTING},
        {"the framework's", &CKVTSinglePage<CPage, CBasePage>::CloseOnly, TRUE, {"base ClosePage", "ShowPage 0"},
         KVT_PAGE_EXISTING},
    };
    for (const Case& c : cases) {
        CKVTSinglePage<CPage, CBasePage> single;
        CKVTPage* pPage = nullptr;
        ASSERT_EQ(single.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
        g_life.clear();
        EXPECT_EQ((single.*c.close)(), c.bResult) << c.name;
        EXPECT_EQ(g_life, c.life) << c.name;
        EXPECT_EQ(single.Get() != nullptr, c.nNext == KVT_PAGE_EXISTING) << c.name;
        CKVTPage* pNext = nullptr;
        EXPECT_EQ(single.CreatePage(&pNext, 1), c.nNext) << c.name;
        if (c.nNext == KVT_PAGE_EXISTING) {
            EXPECT_EQ(pNext, pPage) << c.name;
        }
        single.DeleteOnly();
    }
    // Without a page object nothing runs.
    CKVTSinglePage<CPage, CBasePage> none;
    g_life.clear();
    EXPECT_FALSE(none.CloseAndDelete());
    EXPECT_FALSE(none.CloseOnly());
    EXPECT_FALSE(none.HideOnly());
    EXPECT_TRUE(none.DeleteOnly());
    EXPECT_TRUE(g_life.empty());
}

// A page deleted some other way (the host's end of a page that only hides)
// is forgotten, and the next CreatePage makes a new one.
TEST(SinglePage, APageDeletedElsewhereIsForgotten) {
    CKVTSinglePage<CPage, CBasePage> single;
    CKVTPage* pPage = nullptr;
    ASSERT_EQ(single.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    delete pPage;
    EXPECT_EQ(single.Get(), nullptr);
    EXPECT_EQ(single.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    single.DeleteOnly();
}

TEST(PagePerCall, EveryCallWithAnEmptyOutMakesAnotherPage) {
    CKVTPagePerCall<CPage> perCall;
    CKVTPage* pFirst = nullptr;
    CKVTPage* pSecond = nullptr;
    EXPECT_EQ(perCall.CreatePage(&pFirst, 4), KVT_PAGE_CREATED);
    EXPECT_EQ(perCall.CreatePage(&pSecond, 5), KVT_PAGE_CREATED);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pSecond->m_uSubPageID, 5u);
    EXPECT_EQ(perCall.CreatePage(&pFirst, 1), 1);  // set out pointer: left alone
    EXPECT_EQ(perCall.CreatePage(nullptr, 1), 1);
    delete pFirst;
    delete pSecond;
}

TEST(ContainerPage, ClosingDeletesTheSubPagesThenTheContainerAndTheNextCreateForwardsAgain) {
    CKVTContainerPage<CPage, CBasePage> container(CKVTSubPages::kReplace, kvtpage::CreateRules().FixedSubPage(3));
    CKVTPage* pPage = nullptr;
    ASSERT_EQ(container.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    EXPECT_EQ(pPage->m_uSubPageID, 3u);
    EXPECT_TRUE(container.IsContainer(pPage));
    CPage other;
    EXPECT_FALSE(container.IsContainer(&other));
    EXPECT_FALSE(container.IsContainer(nullptr));

    g_life.clear();
    EXPECT_TRUE(container.CloseAndDelete());
    EXPECT_TRUE(container.SubPages().IsClosing());
    EXPECT_EQ(g_life, (std::vector<std::string>{"base ClosePage", "ShowPage 0", "deleted"}));
    EXPECT_EQ(container.Get(), nullptr);
    EXPECT_EQ(container.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    EXPECT_FALSE(container.SubPages().IsClosing());
    container.CloseAndDelete();
}

CKVTSinglePage<CPage, CBasePage> s_timed;

TEST(PageTimer, ATimerReachesThePageWhileItLivesAndNeverADeletedOne) {
    CKVTPageKit kit({u"CoreWidgets.dll"});
    CKVTPage* pPage = nullptr;
    ASSERT_EQ(s_timed.CreatePage(&pPage, 1), KVT_PAGE_CREATED);
    const UINT_PTR uTimer = KVT_PAGE_TIMER(kPageId, 1);
    ASSERT_EQ(SetTimer(kit.Host().Window(), uTimer, 100, kvtpage::PageTimerProc<s_timed, &CPage::OnTimer>), uTimer);
    g_life.clear();
    kit.Advance(250);
    EXPECT_EQ(g_life, (std::vector<std::string>{"timer " + std::to_string(uTimer), "timer " + std::to_string(uTimer)}));

    s_timed.DeleteOnly();
    g_life.clear();
    kit.Advance(300);  // the timer still runs; the page is gone
    EXPECT_TRUE(g_life.empty());
    KillTimer(kit.Host().Window(), uTimer);
}

}  // namespace
