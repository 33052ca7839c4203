/*
 * Connects a page to a source's events and disconnects it again, going through the source's
 * IKVTEventSource interface.
 */
#include "KVTParserLink.h"

namespace kvtpage {

namespace {

// Comes back empty when the source is null or does not offer the interface, which both callers
// check.
plat::ComPtr<IKVTEventSource> EventSourceOf(IUnknown* pSource) {
    plat::ComPtr<IKVTEventSource> events;
    if (pSource) pSource->QueryInterface(IID_IKVTEventSource, events.PutVoid());
    return events;
}

}  // namespace

bool RegisterEvents(IUnknown* pSource, CKVTPage* pPage) {
    plat::ComPtr<IKVTEventSource> events = EventSourceOf(pSource);
    if (!events) return false;
    events->RegisterCallBack(0, &CKVTPage::OnMcuEventCallBack, pPage);
    return true;
}

void UnregisterEvents(IUnknown* pSource, CKVTPage* pPage) {
    // Index, function and page match those given on registering.
    if (plat::ComPtr<IKVTEventSource> events = EventSourceOf(pSource))
        events->UnregisterCallBack(0, &CKVTPage::OnMcuEventCallBack, pPage);
}

}  // namespace kvtpage
