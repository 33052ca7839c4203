// A recording double of IKVTIPodNew: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (code).
#pragma once

#include "KVTIpodParser.h"
#include "KVTTypedDouble.h"

class CKVTIPodNewDouble : public CKVTTypedDouble<IKVTIPodNew> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTIPodNew;
    CKVTIPodNewDouble() : CKVTTypedDouble(kClassId, IID_IKVTIPodNew) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
