// The Bluetooth parser "KVTBluetoothParser.dll": the unit's own Bluetooth
// module (hands-free phone, music). One object answers IBluetooth and
// IKVTEventSource; it reports with WM_KVTBLUETOOTHINFO (codes:
// KVTCommRecords.h). Operations in their fixed slot order after IUnknown's
// three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {B7D9B745-F0DD-4540-870F-72E4CC0FAD73}
PLAT_GUID(CLSID_KVTBluetooth, 0xB7D9B745, 0xF0DD, 0x4540, 0x87, 0x0F, 0x72, 0xE4, 0xCC, 0x0F, 0xAD, 0x73);
// {BD64E4CD-7530-4F3C-94B5-F8296E374481}
PLAT_GUID(IID_IBluetooth, 0xBD64E4CD, 0x7530, 0x4F3C, 0x94, 0xB5, 0xF8, 0x29, 0x6E, 0x37, 0x44, 0x81);

#define KVT_BLUETOOTH_DLL u"KVTBluetoothParser.dll"

struct IBluetooth : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // A one-shot command.
    virtual HRESULT SendCmd(UINT uCmd) = 0;
    // The page object that called is now the shown sub page (2-10).
    virtual HRESULT SetCurSubPage(UINT uSubPageID) = 0;
    // The user chose a row (from 0) of the sub page's list.
    virtual HRESULT SelectListItem(UINT uRow, UINT uSubPageID) = 0;
    virtual HRESULT Unused10() { return E_NOTIMPL; }
    virtual HRESULT Unused11() { return E_NOTIMPL; }
    // Asks for item uCode; answered later with WM_KVTBLUETOOTHINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
    virtual HRESULT Unused13() { return E_NOTIMPL; }
    // A command with data: (1, number text, sub page id) dials;
    // (WM_KVTBLUETOOTHINFO, item code, value or record) for the speed dial.
    virtual HRESULT SendCmdEx(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
};
