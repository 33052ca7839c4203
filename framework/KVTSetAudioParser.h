// The audio parser "KVTSetAudioParser.dll": the sound settings and the
// volume. One object answers IKVTSetAudio and IKVTEventSource; it reports with
// WM_KVTSETAUDIOINFO (codes and records: KVTCommRecords.h). Operations in their
// fixed slot order after IUnknown's three.
#pragma once

#include "KVTEventSource.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DD59D149-BEC6-40F0-8104-B420994AFB99}
PLAT_GUID(CLSID_KVTSetAudio, 0xDD59D149, 0xBEC6, 0x40F0, 0x81, 0x04, 0xB4, 0x20, 0x99, 0x4A, 0xFB, 0x99);
// {F486A452-DA13-4E5B-B248-BFC812D991BE}
PLAT_GUID(IID_IKVTSetAudio, 0xF486A452, 0xDA13, 0x4E5B, 0xB2, 0x48, 0xBF, 0xC8, 0x12, 0xD9, 0x91, 0xBE);

#define KVT_SETAUDIO_DLL u"KVTSetAudioParser.dll"

struct IKVTSetAudio : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (pages pass 0 as uParam; code 255 asks for every
    // item); answered later with WM_KVTSETAUDIOINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
    // Stores a new value of sound setting uSetting (0-16; 14 the volume).
    virtual HRESULT SetValue(UINT uSetting, int nValue) = 0;
};
