// A recording double of the CD changer parser: one object answering IKVTCdc,
// IKVTCdcInfo (no operations) and IKVTEventSource; "OnKeyDown", "OnKeyHold",
// "OnKeyUp", "RequestInfo" (message, code, param).
//
//   kit.AddParser<CKVTCdcDouble>();
#pragma once

#include "KVTCdcParser.h"
#include "KVTTypedDouble.h"

class CKVTCdcDouble : public CKVTTypedDouble<IKVTCdc, IKVTCdcInfo> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTCdc;
    CKVTCdcDouble() : CKVTTypedDouble(kClassId, IID_IKVTCdc, IID_IKVTCdcInfo) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        return Recorded("RequestInfo", {uMsg, uCode, uParam});
    }
};
