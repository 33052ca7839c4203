// A recording double of the tyre-pressure parser: one object answering
// IKVTTirePres and IKVTEventSource; "OnKeyDown", "OnKeyHold", "OnKeyUp"
// (key), "RequestInfo" (code, parameter).
//
//   kit.AddParser<CKVTTirePresDouble>();
#pragma once

#include "KVTTirePresParser.h"
#include "KVTTypedDouble.h"

class CKVTTirePresDouble : public CKVTTypedDouble<IKVTTirePres> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTTirePresParser;
    CKVTTirePresDouble() : CKVTTypedDouble(kClassId, IID_IKVTTirePres) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
};
