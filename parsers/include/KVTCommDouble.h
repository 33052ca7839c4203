// A recording double of the communication parser "KVTCommParser.dll"
// (IKVTCommNew), for the pages that bind a communication object of their own
// in place of the host's: "SetPageState" (page, state), "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestCommInfo" (code), "SendCommCmd" (command,
// two values).
//
//   kit.AddParser<CKVTCommDouble>();
#pragma once

#include "KVTHostInterfaces.h"
#include "KVTTypedDouble.h"

class CKVTCommDouble : public CKVTTypedDouble<IKVTCommNew> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTCommParser;
    CKVTCommDouble() : CKVTTypedDouble(kClassId, IID_IKVTCommNew) {}

    HRESULT SetPageState(UINT uPageID, int nState) override { return Recorded("SetPageState", {uPageID, nState}); }
    KVT_DOUBLE_KEYS
    HRESULT RequestCommInfo(UINT uCode) override { return Recorded("RequestCommInfo", {uCode}); }
    HRESULT SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        return Recorded("SendCommCmd", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
};
