// A recording double of the audio parser (IKVTSetAudio): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestInfo" (code, param), "SetValue" (setting,
// value).
//
//   kit.AddParser<CKVTSetAudioDouble>();
//   kit.Parser<CKVTSetAudioDouble>()->Calls();
#pragma once

#include "KVTSetAudioParser.h"
#include "KVTTypedDouble.h"

class CKVTSetAudioDouble : public CKVTTypedDouble<IKVTSetAudio> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTSetAudio;
    CKVTSetAudioDouble() : CKVTTypedDouble(kClassId, IID_IKVTSetAudio) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
    HRESULT SetValue(UINT uSetting, int nValue) override { return Recorded("SetValue", {uSetting, nValue}); }
};
