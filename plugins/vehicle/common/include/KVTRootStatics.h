// What a vehicle plug-in's root page keeps for its sub pages, class-wide:
// the parent window, control-creation callback and context handed to
// SetCallBackFunAndHWnd, and the interfaces handed in with ids 0, 1 and 2.
// Each is overwritten only by a non-null value, so a sub page made later
// still gets them; the root's close forgets them all (s_root = {}), so a root
// made again gets only what its own host hands it.
//
//   static CKVTRootStatics s_root;                       // one set per plug-in
//   s_root.KeepCallBack(pfn, lpVoid, hWnd);              // root's SetCallBackFunAndHWnd
//   s_root.KeepInterface(p, nID);                        // root's AddInterfacePointer
//   s_root.LendWindow(*this);                            // every page's constructor
//   s_root.HandInterfaces(*pSubPage);                    // a new sub page, before InitPage
//
// CKVTHandedPage does the first three for every page of a plug-in's class:
//
//   class CKVTTireBassPage : public CKVTHandedPage { ... };
//   CKVTTireBassPage::CKVTTireBassPage() : CKVTHandedPage(s_handed) { ... }
#pragma once

#include "KVTPage.h"

class CKVTRootStatics {
public:
    // Keeps each non-null argument.
    void KeepCallBack(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent);
    // Keeps a non-null interface of id 0 (ICtrlManger), 1 (the status-bar
    // page) or 2 (IKVTCommNew); other ids are not kept.
    void KeepInterface(void* pInterface, int nID);
    // The page's parent window, creation callback and context from the kept
    // ones, each where kept.
    void LendWindow(CKVTPage& page) const;
    // AddInterfacePointer with the kept interfaces, ids 0, 1 and 2 in order.
    void HandInterfaces(CKVTPage& page) const;

    HWND m_shWndParent = nullptr;
    pfnCreateCtrlCallBackEx m_spFnCreateCallBack = nullptr;
    void* m_slpVoid = nullptr;
    ICtrlManger* m_spICtrlManager = nullptr;
    CKVTPage* m_spHeadPage = nullptr;
    IKVTCommNew* m_spIKVTCommNew = nullptr;
};

// A page of a vehicle plug-in's class: made with the parent window,
// creation callback and context the plug-in keeps, and keeping what its host
// hands it (through SetCallBackFunAndHWnd and AddInterfacePointer) before the
// framework takes it.
class CKVTHandedPage : public CKVTPage {
public:
    BOOL AddInterfacePointer(void* pInterface, int nID) override {
        m_handed.KeepInterface(pInterface, nID);
        return CKVTPage::AddInterfacePointer(pInterface, nID);
    }
    BOOL SetCallBackFunAndHWnd(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent) override {
        m_handed.KeepCallBack(pfnCallBack, lpVoid, hWndParent);
        return CKVTPage::SetCallBackFunAndHWnd(pfnCallBack, lpVoid, hWndParent);
    }

protected:
    explicit CKVTHandedPage(CKVTRootStatics& handed) : m_handed(handed) { handed.LendWindow(*this); }

private:
    CKVTRootStatics& m_handed;  // the plug-in's, which outlives its pages
};
