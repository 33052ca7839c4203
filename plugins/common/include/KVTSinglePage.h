// The one page object of a plug-in: CreatePage makes it on first use and hands
// out the same object afterwards; ClosePage deletes it, and the next
// CreatePage makes a new one. However the object is deleted (a page whose
// ClosePage only hides it ends with the host), it is forgotten.
//
//   static CKVTSinglePage<CMyPage> s_page;  // plug-in wide
//   KVT_EXPORT int CreatePage(CKVTPage** pp, UINT sub) { return s_page.Create(pp, sub); }
//   BOOL CMyPage::ClosePage() { return s_page.Close(); }
#pragma once

#include <new>

#include "KVTPage.h"

// Page: the page class (default-constructible); Base: the class whose
// ClosePage closes it (CKVTPage, or the plug-in's own page base class).
template <class Page, class Base = CKVTPage>
class CKVTSinglePage {
public:
    CKVTSinglePage() = default;
    CKVTSinglePage(const CKVTSinglePage&) = delete;
    CKVTSinglePage& operator=(const CKVTSinglePage&) = delete;

    // The page object, or null.
    Page* Get() const { return m_pPage; }

    // Makes the page object when there is none (KVT_PAGE_CREATED), else hands
    // out the existing one (nExisting); either way the page gets the sub-page
    // id and *ppPage (when given) the page. When it cannot be made:
    // KVT_PAGE_NOMEMORY, and *ppPage is left alone.
    int Create(CKVTPage** ppPage, UINT uSubPageID, int nExisting = KVT_PAGE_EXISTING) {
        int nResult = nExisting;
        if (!m_pPage) {
            m_pPage = new (std::nothrow) Made(*this);
            if (!m_pPage) return KVT_PAGE_NOMEMORY;
            nResult = KVT_PAGE_CREATED;
        }
        m_pPage->m_uSubPageID = uSubPageID;
        if (ppPage) *ppPage = m_pPage;
        return nResult;
    }

    // Forgets the page object and deletes it, without a ClosePage: for pages
    // whose own ClosePage is only their end. TRUE.
    BOOL Delete() {
        Page* pPage = m_pPage;
        m_pPage = nullptr;
        delete pPage;
        return TRUE;
    }

    // Runs Base's ClosePage on the page object, forgets the object and
    // deletes it; ClosePage's result, FALSE when there is no page object.
    // Safe from the page's own ClosePage: nothing of the page is touched
    // after the deletion.
    BOOL Close() {
        Page* pPage = m_pPage;
        if (!pPage) return FALSE;
        BOOL bResult = static_cast<Base*>(pPage)->Base::ClosePage();
        m_pPage = nullptr;
        delete pPage;
        return bResult;
    }

    // Forgets the page object when it is this one, so the next Create makes a
    // new one; the object's deletion calls it.
    void Forget(const Page* pPage) {
        if (m_pPage == pPage) m_pPage = nullptr;
    }

private:
    // The page as made here: its deletion makes the next Create make a new one.
    class Made final : public Page {
    public:
        explicit Made(CKVTSinglePage& owner) : m_owner(owner) {}
        ~Made() override { m_owner.Forget(this); }

    private:
        CKVTSinglePage& m_owner;
    };

    Page* m_pPage = nullptr;
};
