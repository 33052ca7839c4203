/*
 * Takes its own reference to a processor interface it is handed, then passes each interface on to
 * the base page.
 */
#include "KVTProcessorPage.h"

BOOL CKVTProcessorPage::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_PROCESSOR && pInterface) {
        auto* pProcessor = static_cast<IProcessor*>(pInterface);
        pProcessor->AddRef();
        m_pProcessor = plat::ComPtr<IProcessor>::Adopt(pProcessor);
    }
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}
