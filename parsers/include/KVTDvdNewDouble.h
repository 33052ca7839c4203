// A recording double of IKVTDvdNew: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (code, param).
#pragma once

#include "KVTDvdNewParser.h"
#include "KVTTypedDouble.h"

class CKVTDvdNewDouble : public CKVTTypedDouble<IKVTDvdNew> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTDvdNew;
    CKVTDvdNewDouble() : CKVTTypedDouble(kClassId, IID_IKVTDvdNew) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
};
