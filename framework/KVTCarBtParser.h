// The car phone's parser "KVTCarBtParser.dll": the car's own Bluetooth phone
// behind the microcontroller. One object answers IKVTCarBt and
// IKVTEventSource; it reports with WM_KVTCARBTINFO (codes and records:
// KVTCommRecords.h). Operations in their fixed slot order after IUnknown's
// three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {ABEA4DD6-DA33-45FB-812E-B742A047C927}
PLAT_GUID(CLSID_KVTCarBt, 0xABEA4DD6, 0xDA33, 0x45FB, 0x81, 0x2E, 0xB7, 0x42, 0xA0, 0x47, 0xC9, 0x27);
// {0ACB3797-7E64-4809-AF09-017DD4B4E07F}
PLAT_GUID(IID_IKVTCarBt, 0x0ACB3797, 0x7E64, 0x4809, 0xAF, 0x09, 0x01, 0x7D, 0xD4, 0xB4, 0xE0, 0x7F);

#define KVT_CARBT_DLL u"KVTCarBtParser.dll"

struct IKVTCarBt : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // A command with a value (uLength 0) or a pointer to the caller's record
    // of uLength bytes.
    virtual HRESULT SendData(UINT uCmd, LPARAM lData, UINT uLength) = 0;
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTCARBTINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
    // The top row now shown of a list (0 phonebook, 1-3 call lists).
    virtual HRESULT SetListPos(UINT uList, UINT uRow) = 0;
    // The user chose a row of a list.
    virtual HRESULT SelectListItem(UINT uList, UINT uRow) = 0;
};
