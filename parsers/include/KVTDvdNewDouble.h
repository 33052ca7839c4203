// A recording double of the disc parser (IKVTDvdNew): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestInfo" (code, param), "SendData" (command,
// value, param; the seek command's DVDTIME recorded as its bytes, the
// value then 0), "RequestListPage" (page), "SetTabPage" (page).
//
//   kit.AddParser<CKVTDvdNewDouble>();
#pragma once

#include "KVTDvdNewParser.h"
#include "KVTTypedDouble.h"

class CKVTDvdNewDouble : public CKVTTypedDouble<IKVTDvdNew> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTDvdNew;
    CKVTDvdNewDouble() : CKVTTypedDouble(kClassId, IID_IKVTDvdNew) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        if (uCmd == DVDCMD_SEEK) return RecordedWith<DVDTIME>("SendData", uCmd, reinterpret_cast<void*>(wParam), lParam);
        return Recorded("SendData", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    HRESULT RequestListPage(UINT uPage) override { return Recorded("RequestListPage", {uPage}); }
    HRESULT SetTabPage(UINT uPage) override { return Recorded("SetTabPage", {uPage}); }
};
