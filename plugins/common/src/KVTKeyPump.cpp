/*
 * Looks up the key the page holds for a control and pumps it to the comm interface.
 */
#include "KVTKeyPump.h"

namespace kvtpage {

LRESULT PumpHostKey(CKVTPage& page, WPARAM wCtrlID, LPARAM lState) {
    bool bComm = false;
    UINT uKey = page.GetPageCtrlKeyID(static_cast<UINT>(wCtrlID), bComm);
    return PumpKey(page.m_pIKVTCommNew, kCommKeyOps, uKey, lState);
}

}  // namespace kvtpage
