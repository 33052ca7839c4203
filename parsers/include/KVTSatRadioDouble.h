// A recording double of IKVTSatRadio: "OnKeyDown", "OnKeyHold", "OnKeyUp",
// "RequestInfo" (code).
#pragma once

#include "KVTSatRadioParser.h"
#include "KVTTypedDouble.h"

class CKVTSatRadioDouble : public CKVTTypedDouble<IKVTSatRadio> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTSatRadio;
    CKVTSatRadioDouble() : CKVTTypedDouble(kClassId, IID_IKVTSatRadio) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
