// A recording double of the voice-link parser (IKVTSync): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "SendData" (message, code, record; a SYNCLISTINFO
// sent with WPARAM_SYNC_LIST recorded by its bytes, the value then 0) and
// "RequestInfo" (message, code, param).
//
//   kit.AddParser<CKVTSyncDouble>();
#pragma once

#include "KVTSyncParser.h"
#include "KVTTypedDouble.h"

class CKVTSyncDouble : public CKVTTypedDouble<IKVTSync> {
public:
    static constexpr const CLSID& kClassId = CLSID_CKVTSyncParser;
    CKVTSyncDouble() : CKVTTypedDouble(kClassId, IID_IKVTSync) {}

    KVT_DOUBLE_KEYS
    HRESULT SendData(UINT uMsg, UINT uCode, LPARAM lRecord) override {
        if (uCode == WPARAM_SYNC_LIST && lRecord)
            return Recorded("SendData", {uMsg, uCode, 0}, {RecordOf(reinterpret_cast<const SYNCLISTINFO*>(lRecord))});
        return Recorded("SendData", {uMsg, uCode, static_cast<long long>(lRecord)});
    }
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        return Recorded("RequestInfo", {uMsg, uCode, uParam});
    }
};
