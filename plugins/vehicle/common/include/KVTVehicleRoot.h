// The root of a vehicle plug-in, plug-in wide: its page object, what its
// host hands it (for the sub pages) and its one sub page at a time. The
// root's page object answers CreatePage thus: an out pointer that holds a
// page already gives 1 and nothing else; the root made or handed out again
// gives 0; a root that cannot be made, 1 with nothing written.
//
// A switch deletes the shown sub page before anything of the next is made;
// the next is set up as the host sets up a page (the interfaces the root was
// handed, InitPage, ShowPage(1)). The root's close deletes the sub page and
// forgets what the host handed (the plug-in stays loaded: a root made later
// is handed what its own host has, never an earlier head page).
//
//   CKVTVehicleRoot<CMyPage> s_plugin;
//   KVT_PAGE_EXPORTS(s_plugin, PAGEID_MINE)
//   CMyPage::CMyPage() : CKVTRootPage(s_plugin.HandOver()) {}
//   BOOL CMyPage::ShowSubPage(UINT id) { s_plugin.DeleteSubPage(); ...; s_plugin.ShowSubPage(MakeSubPage(id)); return FALSE; }
//   BOOL CMyPage::CloseRoot() { return s_plugin.Close(); }
#pragma once

#include <memory>

#include "KVTRootPage.h"
#include "KVTSinglePage.h"

template <class Page>
class CKVTVehicleRoot {
public:
    CKVTVehicleRoot() : m_root(kvtpage::CreateRules().RefuseSetOut().Existing(KVT_PAGE_CREATED)), m_handed(m_root) {}
    CKVTVehicleRoot(const CKVTVehicleRoot&) = delete;
    CKVTVehicleRoot& operator=(const CKVTVehicleRoot&) = delete;

    // The CreatePage export.
    int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return m_root.CreatePage(ppPage, uSubPageID); }
    // The root, or null.
    Page* Get() const { return m_root.Get(); }
    CKVTHandOver& HandOver() { return m_handed; }

    // The sub page shown, or null (also while it is being deleted).
    Page* SubPage() const { return m_pSubPage.get(); }
    // Deletes the sub page shown, when there is one.
    void DeleteSubPage() { m_pSubPage.reset(); }
    // Shows pNew, a sub page just made (null: none), in place of the shown one.
    void ShowSubPage(Page* pNew) {
        DeleteSubPage();
        m_pSubPage.reset(pNew);
        if (!pNew) return;
        m_handed.HandInterfaces(*pNew);
        pNew->InitPage();
        pNew->ShowPage(TRUE);
    }

    // The root's close: the sub page, what the host handed, the framework's
    // close and the root itself; the framework's result.
    BOOL Close() {
        DeleteSubPage();
        m_handed.Forget();
        return m_root.CloseAndDelete();
    }

private:
    CKVTSinglePage<Page> m_root;
    CKVTHandOver m_handed;
    std::unique_ptr<Page> m_pSubPage;
};
