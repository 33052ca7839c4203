// A recording double of the microcontroller update parser
// (IControllerUpdate): "OnKeyDown", "OnKeyHold", "OnKeyUp", "RequestInfo"
// (code).
//
//   kit.AddParser<CKVTControllerUpdateDouble>();
#pragma once

#include "KVTControllerUpdateParser.h"
#include "KVTTypedDouble.h"

class CKVTControllerUpdateDouble : public CKVTTypedDouble<IControllerUpdate> {
public:
    static constexpr const CLSID& kClassId = CLSID_ControllerUpdate;
    CKVTControllerUpdateDouble() : CKVTTypedDouble(kClassId, IID_IControllerUpdate) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
