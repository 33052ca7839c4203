// The two exports every page plug-in has, in one line after its page object:
//
//   CKVTSinglePage<CMyPage> s_page;
//   KVT_PAGE_EXPORTS(s_page, PAGEID_MINE)
//
// QueryPageId writes the page id and answers 0; CreatePage is the page
// object's (a CKVTSinglePage, CKVTContainerPage or CKVTPagePerCall of
// KVTSinglePage.h), with the results its rules give.
#pragma once

#include "KVTPage.h"

#define KVT_PAGE_EXPORTS(pageObject, pageId)                                                        \
    KVT_EXPORT int QueryPageId(int* pnPageID) {                                                     \
        if (pnPageID) *pnPageID = (pageId);                                                         \
        return 0;                                                                                   \
    }                                                                                               \
    KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {                                 \
        return (pageObject).CreatePage(ppPage, uSubPageID);                                         \
    }
