/*
 * Keeps the window, callback and interfaces a root page receives, so that they can be handed on to
 * other pages later.
 */
#include "KVTRootPage.h"

// The values may arrive over several calls; a null argument leaves the one kept earlier.
void CKVTHandOver::KeepCallBack(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent) {
    if (pfnCallBack) m_kept.pfnCreateCallBack = pfnCallBack;
    if (lpVoid) m_kept.lpVoid = lpVoid;
    if (hWndParent) m_kept.hWndParent = hWndParent;
}

void CKVTHandOver::KeepInterface(void* pInterface, int nID) {
    if (!pInterface) return;
    switch (nID) {
    // A void pointer carries no type, so the caller must have passed exactly the type its ID
    // stands for here.
    case KVT_IFACE_CTRLMANAGER: m_kept.pICtrlManager = static_cast<ICtrlManger*>(pInterface); break;
    case KVT_IFACE_HEADPAGE: m_kept.pHeadPage = static_cast<CKVTPage*>(pInterface); break;
    case KVT_IFACE_COMMNEW: m_kept.pIKVTCommNew = static_cast<IKVTCommNew*>(pInterface); break;
    default: break;
    }
}

// Values not yet kept leave the page's own untouched, whereas HandInterfaces passes on nulls as
// well.
void CKVTHandOver::LendWindow(CKVTPage& page) const {
    if (m_kept.hWndParent) page.m_hWndParent = m_kept.hWndParent;
    if (m_kept.pfnCreateCallBack) page.m_pFnCreateCallBack = m_kept.pfnCreateCallBack;
    if (m_kept.lpVoid) page.m_lpVoid = m_kept.lpVoid;
}

void CKVTHandOver::HandInterfaces(CKVTPage& page) const {
    page.AddInterfacePointer(m_kept.pICtrlManager, KVT_IFACE_CTRLMANAGER);
    page.AddInterfacePointer(m_kept.pHeadPage, KVT_IFACE_HEADPAGE);
    page.AddInterfacePointer(m_kept.pIKVTCommNew, KVT_IFACE_COMMNEW);
}
