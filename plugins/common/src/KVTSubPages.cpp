/*
 * Holds the sub pages of a container page and shows one at a time. Show hides the old page, then
 * finds or makes the new one; kReplace deletes the old page, while kKeep holds it for reuse.
 * Messages reach the shown page through Forward, and m_cs guards the page list and m_pShown
 * against Show and Close.
 */
#include "KVTSubPages.h"

#include <algorithm>

// One pointer is held per ID, the latest winning. Pages already made are not told; Make hands the
// pointers to new ones.
void CKVTSubPages::KeepInterface(void* pInterface, int nID) {
    auto kept = std::find_if(m_interfaces.begin(), m_interfaces.end(), [&](const auto& i) { return i.first == nID; });
    if (kept != m_interfaces.end()) kept->second = pInterface;
    else m_interfaces.emplace_back(nID, pInterface);
}

BOOL CKVTSubPages::Show(CKVTPage& container, UINT uSubPageID, const Maker& make, const Preparer& prepare,
                        const Preparer& reshown) {
    if (CKVTPage* pOld = Shown()) {
        pOld->ShowPage(FALSE);
        CKVTAutoLock lock(&m_cs);
        // Cleared under the lock before the page is deleted, so that Forward cannot reach a page
        // that is gone.
        m_pShown = nullptr;
        if (m_mode == kReplace) {
            m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                                         [&](const SubPage& s) { return s.pPage == pOld; }),
                          m_pages.end());
            delete pOld;
        }
    }
    CKVTPage* pPage = nullptr;
    if (m_mode == kKeep) {
        CKVTAutoLock lock(&m_cs);
        for (const SubPage& s : m_pages)
            if (s.uID == uSubPageID) m_pShown = pPage = s.pPage;
    }
    const bool bKept = pPage != nullptr;
    if (!pPage) pPage = Make(container, uSubPageID, make, prepare);
    BOOL bResult = pPage ? pPage->ShowPage(TRUE) : FALSE;
    // A new page was prepared in Make before it was shown; a kept one gets its callback here,
    // after being shown.
    if (bKept && reshown) reshown(*pPage);
    RECT rcPage{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
    if (container.m_hWndParent) InvalidateRect(container.m_hWndParent, &rcPage, FALSE);
    return bResult;
}

CKVTPage* CKVTSubPages::Make(CKVTPage& container, UINT uSubPageID, const Maker& make, const Preparer& prepare) {
    CKVTPage* pPage = make(uSubPageID);
    if (!pPage) return nullptr;
    {
        CKVTAutoLock lock(&m_cs);
        m_pages.push_back(SubPage{uSubPageID, pPage});
        // The page counts as shown before InitPage runs, so Forward can already pass it messages
        // during its set-up.
        m_pShown = pPage;
    }
    // Window, callback and interfaces are all handed over before InitPage, so they are in place
    // when the page sets itself up.
    pPage->m_hWndParent = container.m_hWndParent;
    pPage->m_pFnCreateCallBack = container.m_pFnCreateCallBack;
    pPage->m_lpVoid = container.m_lpVoid;
    pPage->AddInterfacePointer(container.m_pICtrlManager, 0);
    pPage->AddInterfacePointer(container.m_pHeadPage, 1);
    if (m_handed == kAllInterfaces) {
        pPage->AddInterfacePointer(container.m_pIKVTCommNew, 2);
        for (const auto& kept : m_interfaces) pPage->AddInterfacePointer(kept.second, kept.first);
    }
    pPage->InitPage();
    if (prepare) prepare(*pPage);
    return pPage;
}

LRESULT CKVTSubPages::Forward(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (m_bClosing) return 1;
    CKVTAutoLock lock(&m_cs);
    // Checked again because Close may have run while this call waited for the lock. The lock is
    // held through WindowProc, which keeps the page from being deleted meanwhile.
    if (m_bClosing || !m_pShown) return 1;
    return m_pShown->WindowProc(uMsg, wParam, lParam);
}

void CKVTSubPages::Close() {
    // Set before taking the lock, so that new messages turn back at once instead of queueing
    // behind the deletion.
    m_bClosing = true;
    CKVTAutoLock lock(&m_cs);
    m_pShown = nullptr;
    for (SubPage& s : m_pages) delete s.pPage;
    m_pages.clear();
}

void CKVTSubPages::ForEach(const std::function<void(CKVTPage& page)>& visit) {
    std::vector<SubPage> pages;
    {
        CKVTAutoLock lock(&m_cs);
        // The visitor runs on a copy and without the lock, so it may change the list, but the
        // copied pages must stay alive until the walk ends.
        pages = m_pages;
    }
    for (const SubPage& s : pages) visit(*s.pPage);
}

CKVTPage* CKVTSubPages::Shown() {
    CKVTAutoLock lock(&m_cs);
    return m_pShown;
}
