// A recording double of IKVTRadio: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (code).
#pragma once

#include "KVTRadioParser.h"
#include "KVTTypedDouble.h"

class CKVTRadioDouble : public CKVTTypedDouble<IKVTRadio> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTRadio;
    CKVTRadioDouble() : CKVTTypedDouble(kClassId, IID_IKVTRadio) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
