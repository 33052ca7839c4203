// The one page object of a plug-in: CreatePage makes it on first use and hands
// out the same object afterwards; the page's ClosePage picks one of the named
// closings below, and after a closing that deletes it the next CreatePage
// makes a new one. However the object is deleted (a page whose ClosePage only
// hides it ends with the host), it is forgotten.
//
//   CKVTSinglePage<CMyPage> s_page;                              // plug-in wide
//   KVT_PAGE_EXPORTS(s_page, PAGEID_MINE)                        // KVTPageExports.h
//   BOOL CMyPage::ClosePage() { return s_page.CloseAndDelete(); }
//
// A plug-in whose CreatePage answers otherwise than 0 / 255 / 1 says how with
// kvtpage::CreateRules; a container page with sub pages is a CKVTContainerPage,
// a plug-in that makes a new page object at every call a CKVTPagePerCall.
// A window timer's callback reaches the page through the same object
// (kvtpage::PageTimerProc), so it never calls a page that is gone.
#pragma once

#include <new>

#include "KVTPage.h"
#include "KVTSubPages.h"

namespace kvtpage {

// How a plug-in's CreatePage answers: KVT_PAGE_CREATED when it made the page,
// nExisting when it hands out the existing one, nNoMemory when the page
// cannot be made (the out pointer then left alone). The setters give a
// plug-in's variants by name:
//
//   CKVTSinglePage<CMenuPage> s_page(kvtpage::CreateRules().RefuseSetOut());
struct CreateRules {
    int nExisting = KVT_PAGE_EXISTING;
    int nNoMemory = KVT_PAGE_NOMEMORY;
    bool bRefuseSetOut = false;  // an out pointer that holds a page already: 1, nothing else done
    bool bClearOut = false;      // the out pointer is cleared first, so it is null when nothing was made
    UINT uOnlySubPage = 0;       // another sub page makes no page: result 0 (0: every sub page is made)
    LPCWSTR lpszRefusedSubPage = nullptr;  // the debug text of a refused sub page
    UINT uFixedSubPage = 0;      // the sub-page id every call stores, whatever it is asked (0: the one asked)

    CreateRules Existing(int nResult) const { return With([&](CreateRules& r) { r.nExisting = nResult; }); }
    CreateRules NoMemory(int nResult) const { return With([&](CreateRules& r) { r.nNoMemory = nResult; }); }
    CreateRules RefuseSetOut() const { return With([](CreateRules& r) { r.bRefuseSetOut = true; }); }
    CreateRules ClearOut() const { return With([](CreateRules& r) { r.bClearOut = true; }); }
    CreateRules OnlySubPage(UINT uSubPageID, LPCWSTR lpszDebugText) const {
        return With([&](CreateRules& r) { r.uOnlySubPage = uSubPageID, r.lpszRefusedSubPage = lpszDebugText; });
    }
    CreateRules FixedSubPage(UINT uSubPageID) const {
        return With([&](CreateRules& r) { r.uFixedSubPage = uSubPageID; });
    }

private:
    template <class Change>
    CreateRules With(Change change) const {
        CreateRules r = *this;
        change(r);
        return r;
    }
};

// A timer callback (a window timer's, or a window-less one's) that hands the
// timer's id to a member of the plug-in's page (Single: any plug-in wide
// object whose Get() gives the page or null, e.g. its CKVTSinglePage or
// CKVTContainerPage), and to nothing once the page is gone. A page with
// several timers gives them one member that tells them apart by the id:
//
//   SetTimer(m_hWndParent, KVT_PAGE_TIMER(PAGEID_MINE, 1), 500,
//            kvtpage::PageTimerProc<s_page, &CMyPage::OnTimer>);
template <auto& Single, auto Method>
void CALLBACK PageTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    if (auto* pPage = Single.Get()) (pPage->*Method)(idEvent);
}

}  // namespace kvtpage

// Page: the page class (default-constructible); Base: the class whose
// ClosePage closes it (CKVTPage, or the plug-in's own page base class).
template <class Page, class Base = CKVTPage>
class CKVTSinglePage {
public:
    explicit CKVTSinglePage(const kvtpage::CreateRules& rules = {}) : m_rules(rules) {}
    CKVTSinglePage(const CKVTSinglePage&) = delete;
    CKVTSinglePage& operator=(const CKVTSinglePage&) = delete;

    // The page object, or null.
    Page* Get() const { return m_pPage; }

    // The CreatePage export: makes the page object when there is none, else
    // hands out the existing one; either way the page gets the sub-page id
    // and *ppPage (when given) the page. The result as the rules say.
    int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
        if (m_rules.bRefuseSetOut && ppPage && *ppPage) return 1;
        if (m_rules.bClearOut && ppPage) *ppPage = nullptr;
        if (m_rules.uOnlySubPage && uSubPageID != m_rules.uOnlySubPage) {
            if (m_rules.lpszRefusedSubPage) OutputDebugStringW(m_rules.lpszRefusedSubPage);
            return 0;
        }
        int nResult = m_rules.nExisting;
        if (!m_pPage) {
            m_pPage = new (std::nothrow) Made(*this);
            if (!m_pPage) return m_rules.nNoMemory;
            nResult = KVT_PAGE_CREATED;
        }
        m_pPage->m_uSubPageID = m_rules.uFixedSubPage ? m_rules.uFixedSubPage : uSubPageID;
        if (ppPage) *ppPage = m_pPage;
        return nResult;
    }

    // The closings a page's ClosePage picks from.

    // Runs Base's ClosePage on the page object, then forgets and deletes it;
    // ClosePage's result, FALSE when there is no page object. Safe from the
    // page's own ClosePage: nothing of the page is touched after the deletion.
    BOOL CloseAndDelete() {
        Page* pPage = m_pPage;
        if (!pPage) return FALSE;
        BOOL bResult = static_cast<Base*>(pPage)->Base::ClosePage();
        m_pPage = nullptr;
        delete pPage;
        return bResult;
    }

    // Forgets the page object and deletes it, without the framework's
    // ClosePage: for pages whose ClosePage is only their end. TRUE.
    BOOL DeleteOnly() {
        Page* pPage = m_pPage;
        m_pPage = nullptr;
        delete pPage;
        return TRUE;
    }

    // Only hides the page (its ShowPage(FALSE)); the object lives on until
    // the plug-in is unloaded and is handed out again. FALSE.
    BOOL HideOnly() {
        if (m_pPage) m_pPage->ShowPage(FALSE);
        return FALSE;
    }

    // The framework's own closing (Base's ClosePage); the object is kept.
    // ClosePage's result, FALSE when there is no page object.
    BOOL CloseOnly() { return m_pPage ? static_cast<Base*>(m_pPage)->Base::ClosePage() : FALSE; }

    // Forgets the page object when it is this one, so the next CreatePage
    // makes a new one; the object's deletion calls it.
    void Forget(const Page* pPage) {
        if (m_pPage == pPage) m_pPage = nullptr;
    }

private:
    // The page as made here: its deletion makes the next CreatePage make a new one.
    class Made final : public Page {
    public:
        explicit Made(CKVTSinglePage& owner) : m_owner(owner) {}
        ~Made() override { m_owner.Forget(this); }

    private:
        CKVTSinglePage& m_owner;
    };

    const kvtpage::CreateRules m_rules;
    Page* m_pPage = nullptr;
};

// A container page: the plug-in's one root page with its sub pages, both
// plug-in wide (the sub pages' lock outlives the container, which its own
// ClosePage deletes). Every CreatePage forwards again; the container's
// closing deletes the sub pages in the order made, then the container.
//
//   CKVTContainerPage<CDiscPage> s_container;
//   KVT_PAGE_EXPORTS(s_container, PAGEID_DISC)
//   CKVTHandOver s_handed(s_container);                     // CDiscPage is a CKVTRootPage (KVTRootPage.h)
//   BOOL CDiscPage::ShowSubPage(UINT id) { return s_container.SubPages().Show(*this, id, MakeModePage); }
//   BOOL CDiscPage::CloseRoot() { return s_container.CloseAndDelete(); }
template <class Page, class Base = CKVTPage>
class CKVTContainerPage {
public:
    explicit CKVTContainerPage(CKVTSubPages::Mode mode = CKVTSubPages::kReplace,
                               const kvtpage::CreateRules& rules = {},
                               CKVTSubPages::Handed handed = CKVTSubPages::kAllInterfaces)
        : m_page(rules), m_subPages(mode, handed) {}

    Page* Get() const { return m_page.Get(); }
    // Whether pPage is the container (not one of its sub pages).
    bool IsContainer(const CKVTPage* pPage) const { return pPage && pPage == m_page.Get(); }
    CKVTSubPages& SubPages() { return m_subPages; }

    int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
        m_subPages.Reopen();
        return m_page.CreatePage(ppPage, uSubPageID);
    }

    // Sets the closing flag, deletes the sub pages in the order made, then
    // closes and deletes the container; the container's ClosePage result.
    BOOL CloseAndDelete() {
        m_subPages.Close();
        return m_page.CloseAndDelete();
    }

private:
    CKVTSinglePage<Page, Base> m_page;
    CKVTSubPages m_subPages;
};

// A plug-in that keeps no page object of its own: every call whose out
// pointer is empty makes a new page (KVT_PAGE_CREATED); a set or missing out
// pointer, or a page that cannot be made, gives 1 and nothing. The page's
// ClosePage decides its own end.
template <class Page>
class CKVTPagePerCall {
public:
    int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
        if (!ppPage || *ppPage) return 1;
        Page* pPage = new (std::nothrow) Page;
        if (!pPage) return 1;
        pPage->m_uSubPageID = uSubPageID;
        *ppPage = pPage;
        return KVT_PAGE_CREATED;
    }
};
