/*
 * Stores what the host hands over and passes it on to pages made later. Both ways of keeping skip
 * nulls, but the ways out differ: LendWindow writes page fields directly and skips what was not
 * kept, while HandInterfaces calls the page for all three ids.
 */
#include "KVTRootStatics.h"

void CKVTRootStatics::KeepCallBack(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent) {
    if (pfnCallBack) m_spFnCreateCallBack = pfnCallBack;
    if (lpVoid) m_slpVoid = lpVoid;
    if (hWndParent) m_shWndParent = hWndParent;
}

void CKVTRootStatics::KeepInterface(void* pInterface, int nID) {
    if (!pInterface) return;
    // The pointer arrives untyped, so the id alone decides the cast and must match what is passed.
    switch (nID) {
    case KVT_IFACE_CTRLMANAGER: m_spICtrlManager = static_cast<ICtrlManger*>(pInterface); break;
    case KVT_IFACE_HEADPAGE: m_spHeadPage = static_cast<CKVTPage*>(pInterface); break;
    case KVT_IFACE_COMMNEW: m_spIKVTCommNew = static_cast<IKVTCommNew*>(pInterface); break;
    default: break;
    }
}

void CKVTRootStatics::LendWindow(CKVTPage& page) const {
    if (m_shWndParent) page.m_hWndParent = m_shWndParent;
    if (m_spFnCreateCallBack) page.m_pFnCreateCallBack = m_spFnCreateCallBack;
    if (m_slpVoid) page.m_lpVoid = m_slpVoid;
}

void CKVTRootStatics::HandInterfaces(CKVTPage& page) const {
    // An interface not kept is handed on as null.
    page.AddInterfacePointer(m_spICtrlManager, KVT_IFACE_CTRLMANAGER);
    page.AddInterfacePointer(m_spHeadPage, KVT_IFACE_HEADPAGE);
    page.AddInterfacePointer(m_spIKVTCommNew, KVT_IFACE_COMMNEW);
}
