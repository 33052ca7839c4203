// A recording double of the vehicle-settings parser (IKVTCanBusSet):
// "OnKeyDown", "OnKeyHold", "OnKeyUp" (sub-page id, key id), "RequestInfo"
// (code, param).
//
//   kit.AddParser<CKVTCanBusSetDouble>();
#pragma once

#include "KVTCanBusSetParser.h"
#include "KVTTypedDouble.h"

class CKVTCanBusSetDouble : public CKVTTypedDouble<IKVTCanBusSet> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTCanBusSet;
    CKVTCanBusSetDouble() : CKVTTypedDouble(kClassId, IID_IKVTCanBusSet) {}

    HRESULT OnKeyDown(UINT uSubPageID, UINT uKeyID) override { return Recorded("OnKeyDown", {uSubPageID, uKeyID}); }
    HRESULT OnKeyHold(UINT uSubPageID, UINT uKeyID) override { return Recorded("OnKeyHold", {uSubPageID, uKeyID}); }
    HRESULT OnKeyUp(UINT uSubPageID, UINT uKeyID) override { return Recorded("OnKeyUp", {uSubPageID, uKeyID}); }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
};
