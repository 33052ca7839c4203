// The root page of a plug-in with sub pages, and what its host hands it.
//
// The host hands only the root (the page CreatePage gives it) the parent
// window, control-creation callback and context (SetCallBackFunAndHWnd) and
// its interfaces (AddInterfacePointer: 0 the control manager, 1 the head
// page with the status bar, 2 IKVTCommNew). A CKVTHandOver, plug-in wide,
// keeps them for the pages the plug-in makes later and knows which page is
// the root. Every page of the plug-in's class is a CKVTRootPage over it: the
// root closes and switches as the plug-in says (CloseRoot, ShowSubPage),
// every other page as the framework does.
//
//   CKVTSinglePage<CMyPage> s_root;                         // or a CKVTContainerPage
//   CKVTHandOver s_handed(s_root);
//   CMyPage::CMyPage() : CKVTRootPage(s_handed) {}
//   BOOL CMyPage::ShowSubPage(UINT id) { ...; s_handed.HandInterfaces(*pSub); pSub->InitPage(); ... }
//   BOOL CMyPage::CloseRoot() { ...its sub pages...; s_handed.Forget(); return s_root.CloseAndDelete(); }
#pragma once

#include "KVTPage.h"

class CKVTHandOver {
public:
    // root: the plug-in's page object (CKVTSinglePage, CKVTContainerPage),
    // whose Get() is the root while there is one; it outlives this.
    template <class PageObject>
    explicit CKVTHandOver(const PageObject& root) : m_pRootObject(&root), m_pfnRootOf(&RootOf<PageObject>) {}
    CKVTHandOver(const CKVTHandOver&) = delete;
    CKVTHandOver& operator=(const CKVTHandOver&) = delete;

    // Whether pPage is the root.
    bool IsRoot(const CKVTPage* pPage) const { return pPage && pPage == m_pfnRootOf(m_pRootObject); }

    // Keeps each non-null argument.
    void KeepCallBack(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent);
    // Keeps a non-null interface of id 0 (ICtrlManger), 1 (the head page) or
    // 2 (IKVTCommNew); other ids are not kept.
    void KeepInterface(void* pInterface, int nID);
    // The page's parent window, creation callback and context from the kept
    // ones, each where kept.
    void LendWindow(CKVTPage& page) const;
    // AddInterfacePointer with the kept interfaces, ids 0, 1 and 2 in order.
    void HandInterfaces(CKVTPage& page) const;
    // Forgets all that was kept, so a root made later gets only what its own
    // host hands it.
    void Forget() { m_kept = {}; }

    HWND ParentWindow() const { return m_kept.hWndParent; }
    ICtrlManger* CtrlManager() const { return m_kept.pICtrlManager; }

private:
    template <class PageObject>
    static const CKVTPage* RootOf(const void* pRootObject) {
        return static_cast<const PageObject*>(pRootObject)->Get();
    }

    struct Kept {
        HWND hWndParent = nullptr;
        pfnCreateCtrlCallBackEx pfnCreateCallBack = nullptr;
        void* lpVoid = nullptr;
        ICtrlManger* pICtrlManager = nullptr;
        CKVTPage* pHeadPage = nullptr;
        IKVTCommNew* pIKVTCommNew = nullptr;
    };
    Kept m_kept;
    const void* m_pRootObject;
    const CKVTPage* (*m_pfnRootOf)(const void*);
};

// A page of a plug-in whose root has sub pages: made with the parent window,
// creation callback and context the plug-in keeps, and keeping what its host
// hands it before the framework takes it.
class CKVTRootPage : public CKVTPage {
public:
    BOOL AddInterfacePointer(void* pInterface, int nID) override {
        m_handed.KeepInterface(pInterface, nID);
        return CKVTPage::AddInterfacePointer(pInterface, nID);
    }
    BOOL SetCallBackFunAndHWnd(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent) override {
        m_handed.KeepCallBack(pfnCallBack, lpVoid, hWndParent);
        return CKVTPage::SetCallBackFunAndHWnd(pfnCallBack, lpVoid, hWndParent);
    }
    // The root: CloseRoot. Another page: the framework's close.
    BOOL ClosePage() override { return IsRoot() ? CloseRoot() : CKVTPage::ClosePage(); }
    // The root: ShowSubPage. Another page: the framework's (TRUE, nothing).
    BOOL SwitchSubPage(UINT uSubPageID) override {
        return IsRoot() ? ShowSubPage(uSubPageID) : CKVTPage::SwitchSubPage(uSubPageID);
    }

protected:
    explicit CKVTRootPage(CKVTHandOver& handed) : m_handed(handed) { handed.LendWindow(*this); }

    bool IsRoot() const { return m_handed.IsRoot(this); }
    CKVTHandOver& HandOver() const { return m_handed; }

    // The root's close: its sub pages, then itself through its page object
    // (the object is gone afterwards); the result the host gets.
    virtual BOOL CloseRoot() = 0;
    // The root's switch to the sub page of the id; the result the host gets.
    virtual BOOL ShowSubPage(UINT uSubPageID) = 0;

private:
    CKVTHandOver& m_handed;  // the plug-in's, which outlives its pages
};
