// A recording double of the parking radar parser: one object answering
// IKVTRadar, IKVTRadarInfo and IKVTEventSource; "OnKeyDown", "OnKeyHold",
// "OnKeyUp" (key), "Start" (value).
//
//   kit.AddParser<CKVTRadarDouble>();
#pragma once

#include "KVTRadarParser.h"
#include "KVTTypedDouble.h"

class CKVTRadarDouble : public CKVTTypedDouble<IKVTRadar, IKVTRadarInfo> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTRadarParser;
    CKVTRadarDouble() : CKVTTypedDouble(kClassId, IID_IKVTRadar, IID_IKVTRadarInfo) {}

    KVT_DOUBLE_KEYS
    HRESULT Start(int nStart) override { return Recorded("Start", {nStart}); }
};
