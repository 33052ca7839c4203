// The root's cache of what the host hands it: kept only when non-null, never
// cleared, lent to a new page's window fields and handed on in the host's order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KVTRootStatics.h"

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

TEST(RootStatics, KeepsOnlyNonNullValuesAndLendsThem) {
    CKVTRootStatics cache;
    int context = 0;
    HWND window = reinterpret_cast<HWND>(0x1234);
    cache.KeepCallBack(&CallBack, &context, window);
    cache.KeepCallBack(nullptr, nullptr, nullptr);  // a later call with nulls clears nothing

    CNotingPage page;
    cache.LendWindow(page);
    EXPECT_EQ(page.m_hWndParent, window);
    EXPECT_EQ(page.m_pFnCreateCallBack, &CallBack);
    EXPECT_EQ(page.m_lpVoid, &context);
}

TEST(RootStatics, KeepsInterfacesZeroToTwoAndHandsThemOnInOrder) {
    CKVTRootStatics cache;
    int manager = 0, commNew = 0, other = 0;
    CNotingPage head;
    cache.KeepInterface(&manager, KVT_IFACE_CTRLMANAGER);
    cache.KeepInterface(&head, KVT_IFACE_HEADPAGE);
    cache.KeepInterface(&commNew, KVT_IFACE_COMMNEW);
    cache.KeepInterface(nullptr, KVT_IFACE_COMMNEW);  // kept as it was
    cache.KeepInterface(&other, 255);                 // not one of the three

    CNotingPage page;
    cache.HandInterfaces(page);
    std::vector<std::pair<int, void*>> expected{{0, &manager}, {1, static_cast<CKVTPage*>(&head)}, {2, &commNew}};
    EXPECT_EQ(page.handed, expected);
}

TEST(RootStatics, AnEmptyCacheLeavesThePageAsItWas) {
    CKVTRootStatics cache;
    CNotingPage page;
    HWND window = reinterpret_cast<HWND>(0x99);
    page.m_hWndParent = window;
    cache.LendWindow(page);
    EXPECT_EQ(page.m_hWndParent, window);
    cache.HandInterfaces(page);
    for (const auto& [id, pInterface] : page.handed) EXPECT_EQ(pInterface, nullptr) << "id " << id;
}

}  // namespace
