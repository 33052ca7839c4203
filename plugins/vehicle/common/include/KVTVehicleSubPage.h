// The one sub page a vehicle plug-in's root shows at a time, plug-in wide
// beside the root's page object. A switch deletes the shown sub page before
// anything of the next is made; the next is set up as the host sets up a
// page (the interfaces the root was handed, InitPage, ShowPage(1)); the
// root's close deletes it, so none is left once the root is gone.
//
//   CKVTSinglePage<CMyRoot> s_root;
//   CKVTHandOver s_handed(s_root);
//   CKVTVehicleSubPage<CMyRoot> s_sub(s_handed);
//   BOOL CMyRoot::ShowSubPage(UINT id) { s_sub.Delete(); ...; s_sub.Show(MakeSubPage(id)); return FALSE; }
//   BOOL CMyRoot::CloseRoot() { s_sub.Delete(); s_handed.Forget(); return s_root.CloseAndDelete(); }
#pragma once

#include <memory>

#include "KVTRootPage.h"

template <class Page>
class CKVTVehicleSubPage {
public:
    // handed: the plug-in's, which outlives this.
    explicit CKVTVehicleSubPage(const CKVTHandOver& handed) : m_handed(handed) {}
    CKVTVehicleSubPage(const CKVTVehicleSubPage&) = delete;
    CKVTVehicleSubPage& operator=(const CKVTVehicleSubPage&) = delete;

    // The sub page shown, or null (also while it is being deleted).
    Page* Get() const { return m_pPage.get(); }
    // Deletes the sub page shown, when there is one.
    void Delete() { m_pPage.reset(); }
    // Shows pNew, a sub page just made (null: none), in place of the shown one.
    void Show(Page* pNew) {
        Delete();
        m_pPage.reset(pNew);
        if (!pNew) return;
        m_handed.HandInterfaces(*pNew);
        pNew->InitPage();
        pNew->ShowPage(TRUE);
    }

private:
    const CKVTHandOver& m_handed;
    std::unique_ptr<Page> m_pPage;
};
