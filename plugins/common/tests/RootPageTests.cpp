// The root page kit: what the host hands the root is kept only when non-null,
// lent to a new page's window fields and handed on in the host's order, and
// forgotten on request; the root (and no other page) closes and switches as
// its plug-in says.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KVTRootPage.h"
#include "KVTSinglePage.h"

namespace {

int CallBack(IKVTCtrlBase*, UINT, UINT, void*) { return 0; }

// A page that notes the interfaces it is handed, in order.
class CNotingPage : public CKVTPage {
public:
    BOOL AddInterfacePointer(void* pInterface, int nID) override {
        handed.emplace_back(nID, pInterface);
        return CKVTPage::AddInterfacePointer(pInterface, nID);
    }
    std::vector<std::pair<int, void*>> handed;
};

// A hand-over whose plug-in has no root yet.
struct HandOverTest : testing::Test {
    CKVTSinglePage<CNotingPage> root;
    CKVTHandOver handed{root};
};

TEST_F(HandOverTest, KeepsOnlyNonNullValuesAndLendsThem) {
    int context = 0;
    HWND window = reinterpret_cast<HWND>(0x1234);
    handed.KeepCallBack(&CallBack, &context, window);
    handed.KeepCallBack(nullptr, nullptr, nullptr);  // a later call with nulls clears nothing

    CNotingPage page;
    handed.LendWindow(page);
    EXPECT_EQ(page.m_hWndParent, window);
    EXPECT_EQ(page.m_pFnCreateCallBack, &CallBack);
    EXPECT_EQ(page.m_lpVoid, &context);
    EXPECT_EQ(handed.ParentWindow(), window);
}

TEST_F(HandOverTest, KeepsInterfacesZeroToTwoAndHandsThemOnInOrder) {
    int manager = 0, commNew = 0, other = 0;
    CNotingPage head;
    handed.KeepInterface(&manager, KVT_IFACE_CTRLMANAGER);
    handed.KeepInterface(&head, KVT_IFACE_HEADPAGE);
    handed.KeepInterface(&commNew, KVT_IFACE_COMMNEW);
    handed.KeepInterface(nullptr, KVT_IFACE_COMMNEW);  // kept as it was
    handed.KeepInterface(&other, 255);                 // not one of the three

    CNotingPage page;
    handed.HandInterfaces(page);
    std::vector<std::pair<int, void*>> expected{{0, &manager}, {1, static_cast<CKVTPage*>(&head)}, {2, &commNew}};
    EXPECT_EQ(page.handed, expected);
    EXPECT_EQ(handed.CtrlManager(), reinterpret_cast<ICtrlManger*>(&manager));
}

TEST_F(HandOverTest, AnEmptyOrForgottenHandOverLeavesThePageAsItWas) {
    for (bool bForgotten : {false, true}) {
        if (bForgotten) {
            int manager = 0;
            handed.KeepCallBack(&CallBack, &manager, reinterpret_cast<HWND>(0x1234));
            handed.KeepInterface(&manager, KVT_IFACE_CTRLMANAGER);
            handed.Forget();
        }
        CNotingPage page;
        HWND window = reinterpret_cast<HWND>(0x99);
        page.m_hWndParent = window;
        handed.LendWindow(page);
        EXPECT_EQ(page.m_hWndParent, window) << "forgotten " << bForgotten;
        EXPECT_EQ(page.m_pFnCreateCallBack, nullptr) << "forgotten " << bForgotten;
        handed.HandInterfaces(page);
        for (const auto& [id, pInterface] : page.handed)
            EXPECT_EQ(pInterface, nullptr) << "id " << id << ", forgotten " << bForgotten;
    }
}

// ---- The root page.

class CRootFixture;
CKVTSinglePage<CRootFixture> s_root;
CKVTHandOver s_handed(s_root);

// Notes which of the plug-in's own steps ran.
class CRootFixture : public CKVTRootPage {
public:
    CRootFixture() : CKVTRootPage(s_handed) {}
    bool Root() const { return IsRoot(); }

    static inline std::vector<UINT> s_shown;
    static inline int s_nClosed = 0;

protected:
    BOOL CloseRoot() override {
        ++s_nClosed;
        s_handed.Forget();
        return s_root.CloseAndDelete();
    }
    BOOL ShowSubPage(UINT uSubPageID) override {
        s_shown.push_back(uSubPageID);
        return FALSE;
    }
};

TEST(RootPage, OnlyTheRootClosesAndSwitchesAsItsPlugInSays) {
    CRootFixture::s_shown.clear();
    CRootFixture::s_nClosed = 0;
    CKVTPage* pRoot = nullptr;
    ASSERT_EQ(s_root.CreatePage(&pRoot, 1), KVT_PAGE_CREATED);
    int context = 0;
    HWND window = reinterpret_cast<HWND>(0x77);
    pRoot->SetCallBackFunAndHWnd(&CallBack, &context, window);

    // A page made later is lent the root's window and is not the root.
    CRootFixture sub;
    EXPECT_TRUE(static_cast<CRootFixture*>(pRoot)->Root());
    EXPECT_FALSE(sub.Root());
    EXPECT_EQ(sub.m_hWndParent, window);
    EXPECT_EQ(sub.m_lpVoid, &context);

    // Another page: the framework's answers (TRUE), none of the root's steps.
    EXPECT_EQ(sub.SwitchSubPage(4), TRUE);
    EXPECT_EQ(sub.ClosePage(), TRUE);
    EXPECT_TRUE(CRootFixture::s_shown.empty());
    EXPECT_EQ(CRootFixture::s_nClosed, 0);

    // The root: its plug-in's steps and results.
    EXPECT_EQ(pRoot->SwitchSubPage(4), FALSE);
    EXPECT_EQ(CRootFixture::s_shown, std::vector<UINT>{4});
    EXPECT_EQ(pRoot->ClosePage(), TRUE);
    EXPECT_EQ(CRootFixture::s_nClosed, 1);
    EXPECT_EQ(s_root.Get(), nullptr);
    EXPECT_EQ(s_handed.ParentWindow(), nullptr);
}

}  // namespace
