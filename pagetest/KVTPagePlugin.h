// A page plug-in opened by itself, without the host: a test calls its two
// entry points straight, as the host would.
//
//   CKVTPagePlugin plugin(u"ChangerView.dll");
//   ASSERT_TRUE(plugin.IsOpen());                   // loaded, both entry points there
//   EXPECT_EQ(plugin.PageId(), 10);                 // what QueryPageId gives
//   CKVTPage* page = nullptr;
//   EXPECT_EQ(plugin.CreatePage(&page, 1), KVT_PAGE_CREATED);
//
// The module is freed when the object goes.
#pragma once

#include "KVTPage.h"

class CKVTPagePlugin {
public:
    explicit CKVTPagePlugin(LPCWSTR plugin);
    ~CKVTPagePlugin();
    CKVTPagePlugin(const CKVTPagePlugin&) = delete;
    CKVTPagePlugin& operator=(const CKVTPagePlugin&) = delete;

    // Whether the module was loaded and exports QueryPageId and CreatePage.
    bool IsOpen() const { return m_queryPageId && m_createPage; }
    // The page id QueryPageId writes; -1 when it does not answer 0 or the
    // plug-in is not open.
    int PageId() const;
    // The plug-in's CreatePage; -1, *ppPage untouched, when it is not open.
    int CreatePage(CKVTPage** ppPage, UINT uSubPageID) const;

private:
    HMODULE m_module = nullptr;
    PFN_QueryPageId m_queryPageId = nullptr;
    PFN_CreatePage m_createPage = nullptr;
};
