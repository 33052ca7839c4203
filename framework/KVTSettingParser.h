// The settings parser "KVTSettingParse.dll": the system settings. One object
// answers IKVTSetting, IKVTSettingEx and IKVTEventSource; it reports with
// WM_KVTSETTINGINFO (wParam the item code, lParam a value or a record valid
// during the call). Operations in their fixed slot order after IUnknown's
// three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {A289F8E4-F568-42C8-B5EB-B7D6663332C6}
PLAT_GUID(CLSID_KVTSetting, 0xA289F8E4, 0xF568, 0x42C8, 0xB5, 0xEB, 0xB7, 0xD6, 0x66, 0x33, 0x32, 0xC6);
// {594E9632-E4CD-42B2-B48B-9582B2B0A135}
PLAT_GUID(IID_IKVTSetting, 0x594E9632, 0xE4CD, 0x42B2, 0xB4, 0x8B, 0x95, 0x82, 0xB2, 0xB0, 0xA1, 0x35);
// {2F42B6B5-79CD-4B99-8064-D6B73626CC6F}
PLAT_GUID(IID_IKVTSettingEx, 0x2F42B6B5, 0x79CD, 0x4B99, 0x80, 0x64, 0xD6, 0xB7, 0x36, 0x26, 0xCC, 0x6F);

#define KVT_SETTING_DLL u"KVTSettingParse.dll"

struct IKVTSetting : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Sets item uCode: a second value (mostly 0) and a value or a pointer to
    // the caller's record.
    virtual HRESULT SendData(UINT uCode, WPARAM wParam, LPARAM lParam) = 0;
};

struct IKVTSettingEx : IUnknown {
    // Fills the buffer (uSize bytes) with item uCode at once; non-zero when done.
    virtual BOOL ReadData(UINT uCode, void* pBuffer, UINT uSize) = 0;
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTSETTINGINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};
