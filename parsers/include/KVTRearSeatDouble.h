// A recording double of the rear-seat parser (IKVTRearSeat): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestInfo" (code).
//
//   kit.AddParser<CKVTRearSeatDouble>();
#pragma once

#include "KVTRearSeatParser.h"
#include "KVTTypedDouble.h"

class CKVTRearSeatDouble : public CKVTTypedDouble<IKVTRearSeat> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTRearSeat;
    CKVTRearSeatDouble() : CKVTTypedDouble(kClassId, IID_IKVTRearSeat) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
