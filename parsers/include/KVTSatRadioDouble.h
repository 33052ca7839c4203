// A recording double of the satellite radio parser (IKVTSatRadio):
// "OnKeyDown", "OnKeyHold", "OnKeyUp", "Detach", "RequestInfo" (code).
//
//   kit.AddParser<CKVTSatRadioDouble>();
#pragma once

#include "KVTSatRadioParser.h"
#include "KVTTypedDouble.h"

class CKVTSatRadioDouble : public CKVTTypedDouble<IKVTSatRadio> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTSatRadio;
    CKVTSatRadioDouble() : CKVTTypedDouble(kClassId, IID_IKVTSatRadio) {}

    KVT_DOUBLE_KEYS
    HRESULT Detach() override { return Recorded("Detach"); }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
