// A recording double of the TV parser (IKVTTV): "OnKeyDown", "OnKeyHold",
// "OnKeyUp", "RequestInfo" (code, param), "SetTabPage" (page).
//
//   kit.AddParser<CKVTTVDouble>();
#pragma once

#include "KVTTVParser.h"
#include "KVTTypedDouble.h"

class CKVTTVDouble : public CKVTTypedDouble<IKVTTV> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTTV;
    CKVTTVDouble() : CKVTTypedDouble(kClassId, IID_IKVTTV) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
    HRESULT SetTabPage(UINT uPage) override { return Recorded("SetTabPage", {uPage}); }
};
