// A recording double of the media player parser (IKVTArmPlay): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestInfo" (code, param), "SendData" (command,
// value, param; the seek command's ARMTIME and the video window's RECT
// recorded as their bytes, the value then 0), "RequestListPage" (page).
//
//   kit.AddParser<CKVTArmPlayDouble>();
#pragma once

#include "KVTArmPlayParser.h"
#include "KVTTypedDouble.h"

class CKVTArmPlayDouble : public CKVTTypedDouble<IKVTArmPlay> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTArmPlay;
    CKVTArmPlayDouble() : CKVTTypedDouble(kClassId, IID_IKVTArmPlay) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        const void* record = reinterpret_cast<const void*>(wParam);
        if (uCmd == ARMCMD_SEEK) return RecordedWith<ARMTIME>("SendData", uCmd, record, lParam);
        if (uCmd == ARMCMD_VIDEORECT) return RecordedWith<RECT>("SendData", uCmd, record, lParam);
        return Recorded("SendData", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    HRESULT RequestListPage(UINT uPage) override { return Recorded("RequestListPage", {uPage}); }
};
