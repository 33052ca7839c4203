// A recording double of the radio parser (IKVTRadio): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "SetFrequency" (kHz), "SendCmd" (row, control id),
// "RequestInfo" (code).
//
//   kit.AddParser<CKVTRadioDouble>();
#pragma once

#include "KVTRadioParser.h"
#include "KVTTypedDouble.h"

class CKVTRadioDouble : public CKVTTypedDouble<IKVTRadio> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTRadio;
    CKVTRadioDouble() : CKVTTypedDouble(kClassId, IID_IKVTRadio) {}

    KVT_DOUBLE_KEYS
    HRESULT SetFrequency(UINT uKHz) override { return Recorded("SetFrequency", {uKHz}); }
    HRESULT SendCmd(UINT uRow, UINT uCtrlID) override { return Recorded("SendCmd", {uRow, uCtrlID}); }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
