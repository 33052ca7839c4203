// The creation rule of plug-ins with one root page that refuse a set out
// pointer (kvtpage::CreateRules().RefuseSetOut().Existing(KVT_PAGE_CREATED)),
// checked through the plug-in's own entry points:
//
//   TEST(TyreCreatePage, HandsOutTheOneRootAndRefusesASetOutPointer) {
//       ExpectOneRootRefusingSetOut(u"TyreMonitorView.dll", 16);
//   }
#pragma once

#include <gtest/gtest.h>

#include "KVTPagePlugin.h"

// The first CreatePage makes the root with the sub page asked; an out
// pointer that holds a page gives 1 and changes nothing; the root asked for
// again is the same object, 0 again, with the new sub page. Closes the root.
inline void ExpectOneRootRefusingSetOut(LPCWSTR plugin, int nPageId) {
    CKVTPagePlugin opened(plugin);
    ASSERT_TRUE(opened.IsOpen());
    EXPECT_EQ(opened.PageId(), nPageId);
    CKVTPage* page = nullptr;
    ASSERT_EQ(opened.CreatePage(&page, 4), KVT_PAGE_CREATED);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_uSubPageID, 4u);

    CKVTPage* held = page;
    EXPECT_EQ(opened.CreatePage(&held, 9), 1);
    EXPECT_EQ(held, page);
    EXPECT_EQ(page->m_uSubPageID, 4u);

    CKVTPage* again = nullptr;
    EXPECT_EQ(opened.CreatePage(&again, 3), KVT_PAGE_CREATED);
    EXPECT_EQ(again, page);
    EXPECT_EQ(page->m_uSubPageID, 3u);
    page->ClosePage();
}
