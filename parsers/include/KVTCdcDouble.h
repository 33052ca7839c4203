// A recording double of IKVTCdc: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (message, code, param).
#pragma once

#include "KVTCdcParser.h"
#include "KVTTypedDouble.h"

class CKVTCdcDouble : public CKVTTypedDouble<IKVTCdc> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTCdc;
    CKVTCdcDouble() : CKVTTypedDouble(kClassId, IID_IKVTCdc) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        return Recorded("RequestInfo", {uMsg, uCode, uParam});
    }
};
