// A recording double of the iPod parser (IKVTIPodNew): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "RequestInfo" (code), "SendCmd" (command, two
// values), "SetListRows" (rows), "PlayListItem" (row), "SetListTop" (row).
//
//   kit.AddParser<CKVTIPodNewDouble>();
#pragma once

#include "KVTIpodParser.h"
#include "KVTTypedDouble.h"

class CKVTIPodNewDouble : public CKVTTypedDouble<IKVTIPodNew> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTIPodNew;
    CKVTIPodNewDouble() : CKVTTypedDouble(kClassId, IID_IKVTIPodNew) {}

    KVT_DOUBLE_KEYS
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
    HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) override {
        return Recorded("SendCmd", {uCmd, nValue1, nValue2});
    }
    HRESULT SetListRows(int nRows) override { return Recorded("SetListRows", {nRows}); }
    HRESULT PlayListItem(int nRow) override { return Recorded("PlayListItem", {nRow}); }
    HRESULT SetListTop(int nRow) override { return Recorded("SetListTop", {nRow}); }
};
