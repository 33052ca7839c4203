// A recording double of the AUX input parser (IKVTAux): "RequestInfo"
// (message, code, param).
//
//   kit.AddParser<CKVTAuxDouble>();
#pragma once

#include "KVTAuxParser.h"
#include "KVTTypedDouble.h"

class CKVTAuxDouble : public CKVTTypedDouble<IKVTAux> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTAux;
    CKVTAuxDouble() : CKVTTypedDouble(kClassId, IID_IKVTAux) {}

    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        return Recorded("RequestInfo", {uMsg, uCode, uParam});
    }
};
