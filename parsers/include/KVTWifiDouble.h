// A recording double of the Wi-Fi parser (IKVTWifiInfo): "SendCmd" (message,
// code, value or record address) and "RequestInfo" (code, param).
//
//   kit.AddParser<CKVTWifiDouble>();
#pragma once

#include "KVTTypedDouble.h"
#include "KVTWifiParser.h"

class CKVTWifiDouble : public CKVTTypedDouble<IKVTWifiInfo> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTWifiInfo;
    CKVTWifiDouble() : CKVTTypedDouble(kClassId, IID_IKVTWifiInfo) {}

    HRESULT SendCmd(UINT uMsg, UINT uCode, LPARAM lData) override {
        return Recorded("SendCmd", {uMsg, uCode, static_cast<long long>(lData)});
    }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
};
