// A recording double of the car phone's parser (IKVTCarBt): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "SendData" (command, value, length; a record sent
// by pointer with its bytes; a new PIN, command 1, comes with length 0 and is
// recorded with its 16 bytes), "RequestInfo" (code, param), "SetListPos" and
// "SelectListItem" (list, row).
//
//   kit.AddParser<CKVTCarBtDouble>();
#pragma once

#include "KVTCarBtParser.h"
#include "KVTCommRecords.h"
#include "KVTTypedDouble.h"

class CKVTCarBtDouble : public CKVTTypedDouble<IKVTCarBt> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTCarBt;
    CKVTCarBtDouble() : CKVTTypedDouble(kClassId, IID_IKVTCarBt) {}

    KVT_DOUBLE_KEYS
    // With a length, lData points to the record: its bytes are recorded and
    // the value is recorded as 0. A new PIN points to its record without one.
    HRESULT SendData(UINT uCmd, LPARAM lData, UINT uLength) override {
        if (uCmd == CARBT_CMD_SETPIN && lData) {
            const BYTE* bytes = reinterpret_cast<const BYTE*>(lData);
            return Recorded("SendData", {uCmd, 0, uLength}, {std::vector<BYTE>(bytes, bytes + sizeof(CARBTSETPIN))});
        }
        if (!uLength || !lData) return Recorded("SendData", {uCmd, static_cast<long long>(lData), uLength});
        const BYTE* bytes = reinterpret_cast<const BYTE*>(lData);
        return Recorded("SendData", {uCmd, 0, uLength}, {std::vector<BYTE>(bytes, bytes + uLength)});
    }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
    HRESULT SetListPos(UINT uList, UINT uRow) override { return Recorded("SetListPos", {uList, uRow}); }
    HRESULT SelectListItem(UINT uList, UINT uRow) override { return Recorded("SelectListItem", {uList, uRow}); }
};
