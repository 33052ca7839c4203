// A recording double of the Bluetooth parser (IBluetooth): "OnKeyDown",
// "OnKeyHold", "OnKeyUp", "SendCmd" (command), "SetCurSubPage" (sub page),
// "SelectListItem" (row, sub page), "RequestInfo" (code), "SendCmdEx" (three
// values; a number text for command 1 recorded by its UTF-16 bytes with its
// terminating zero, the value then 0; a speed-dial entry handed with
// (WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, entry) by its 1040 bytes,
// the value then 0; commands 38 and 39 by their index). Once told to (AnswerPortRelease), it
// answers the request to give up the module's serial port,
// SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCLOSE, 0), with
// WPARAM_BT_COMMCCLOSE, posted to the user-interface thread.
//
//   kit.AddParser<CKVTBluetoothDouble>();
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "KVTBluetoothParser.h"
#include "KVTCommRecords.h"
#include "KVTTypedDouble.h"

class CKVTBluetoothDouble : public CKVTTypedDouble<IBluetooth> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTBluetooth;
    CKVTBluetoothDouble() : CKVTTypedDouble(kClassId, IID_IBluetooth) {}

    KVT_DOUBLE_KEYS
    HRESULT SendCmd(UINT uCmd) override { return Recorded("SendCmd", {uCmd}); }
    HRESULT SetCurSubPage(UINT uSubPageID) override { return Recorded("SetCurSubPage", {uSubPageID}); }
    HRESULT SelectListItem(UINT uRow, UINT uSubPageID) override {
        return Recorded("SelectListItem", {uRow, uSubPageID});
    }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
    HRESULT SendCmdEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        if (uCmd == 1 && wParam) {
            const WCHAR* text = reinterpret_cast<const WCHAR*>(wParam);
            return Recorded("SendCmdEx", {uCmd, 0, static_cast<long long>(lParam)},
                            {Bytes(text, (std::char_traits<WCHAR>::length(text) + 1) * sizeof(WCHAR))});
        }
        if (uCmd == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_SPEEDDIALADD && lParam)
            return Recorded("SendCmdEx", {uCmd, static_cast<long long>(wParam), 0},
                            {Bytes(reinterpret_cast<const void*>(lParam), sizeof(SPEEDDIALENTRY))});
        Recorded("SendCmdEx", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
        if (uCmd == WM_KVTBLUETOOTHINFO && wParam == WPARAM_BT_COMMCLOSE && m_bAnswerPortRelease)
            kvtparsers::PostEvent(this, WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCCLOSE, KVTItem::Value(0));
        return S_OK;
    }

    // Whether the port release request is answered.
    void AnswerPortRelease(bool bAnswer) { m_bAnswerPortRelease = bAnswer; }

private:
    static std::vector<BYTE> Bytes(const void* p, size_t size) {
        const BYTE* bytes = static_cast<const BYTE*>(p);
        return std::vector<BYTE>(bytes, bytes + size);
    }

    std::atomic<bool> m_bAnswerPortRelease{false};
};
