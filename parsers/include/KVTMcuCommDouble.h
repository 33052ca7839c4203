// A recording double of the microcontroller communication parser
// (IKVTMcuComm): "OnKeyDown", "OnKeyHold", "OnKeyUp", "SendData" (command,
// two values), "RequestInfo" (code).
//
//   kit.AddParser<CKVTMcuCommDouble>();
#pragma once

#include "KVTMcuCommParser.h"
#include "KVTTypedDouble.h"

class CKVTMcuCommDouble : public CKVTTypedDouble<IKVTMcuComm> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTMcuComm;
    CKVTMcuCommDouble() : CKVTTypedDouble(kClassId, IID_IKVTMcuComm) {}

    KVT_DOUBLE_KEYS
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        return Recorded("SendData", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
