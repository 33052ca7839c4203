// A recording double of the microcontroller communication parser
// (IKVTMcuComm): "OnKeyDown", "OnKeyHold", "OnKeyUp", "SendData" (command,
// two values; a command that carries a record, the volume style 249, with 0
// in place of the pointer and the record's bytes), "RequestInfo" (code).
//
//   kit.AddParser<CKVTMcuCommDouble>();
#pragma once

#include "KVTMcuCommParser.h"
#include "KVTTypedDouble.h"

class CKVTMcuCommDouble : public CKVTTypedDouble<IKVTMcuComm> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTMcuComm;
    CKVTMcuCommDouble() : CKVTTypedDouble(kClassId, IID_IKVTMcuComm) {}
    // The command whose first value points to a record of the second's size.
    static constexpr UINT kRecordCmd = 249;

    KVT_DOUBLE_KEYS
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        if (uCmd == kRecordCmd && wParam && lParam > 0) {
            const BYTE* record = reinterpret_cast<const BYTE*>(wParam);
            return Recorded("SendData", {uCmd, 0, static_cast<long long>(lParam)}, {{record, record + lParam}});
        }
        return Recorded("SendData", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
};
