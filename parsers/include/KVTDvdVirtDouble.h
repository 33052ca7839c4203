// A recording double of IKVTDvdVirt: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (code).
#pragma once

#include "KVTDvdVirtParser.h"
#include "KVTTypedDouble.h"

class CKVTDvdVirtDouble : public CKVTTypedDouble<IKVTDvdVirt> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTDvdVirt;
    CKVTDvdVirtDouble() : CKVTTypedDouble(kClassId, IID_IKVTDvdVirt) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
